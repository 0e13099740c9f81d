#!/usr/bin/env bash
# Rebuilds ilMain/NN.png, the 16 x 16 command images, from Debian's tango-icon-theme
# (public domain). Most positions are a Tango icon as it is; a few are two Tango icons
# laid over each other (a small badge in a corner). Run by hand after changing the table.
set -euo pipefail
tango=/usr/share/icons/Tango/16x16
out="$(dirname "$0")/ilMain"
mkdir -p "$out"

# position  base icon                          badge (optional, drawn 9 x 9 in the corner)
table=(
  "00 actions/window-new.png"
  "01 actions/go-previous.png"
  "02 actions/go-next.png"
  "03 actions/process-stop.png"
  "04 actions/view-refresh.png"
  "05 actions/go-home.png"
  "06 actions/system-search.png"
  "07 emblems/emblem-favorite.png"
  "08 actions/appointment.png                 actions/go-previous.png"
  "09 actions/view-fullscreen.png"
  "10 actions/document-print.png"
  "11 apps/internet-mail.png"
  "12 mimetypes/image-x-generic.png"
  "13 actions/window-new.png                  emblems/emblem-unreadable.png"
  "14 actions/go-up.png"
  "15 actions/go-down.png"
  "16 actions/go-jump.png"
  "17 mimetypes/text-html.png"
  "18 actions/bookmark-new.png"
  "19 places/folder.png                       emblems/emblem-favorite.png"
  "20 categories/preferences-system.png"
  "21 apps/preferences-desktop-theme.png"
  "22 categories/preferences-desktop.png"
  "23 apps/internet-web-browser.png"
  "24 places/user-trash.png"
  "25 actions/edit-clear.png"
  "26 actions/edit-find.png"
  "27 actions/folder-new.png"
  "28 actions/system-log-out.png"
  "29 status/network-offline.png"
  "30 emblems/emblem-symbolic-link.png        actions/list-add.png"
  "31 places/folder.png                       emblems/emblem-symbolic-link.png"
  "32 places/folder.png"
  "33 mimetypes/x-office-calendar.png"
  "34 places/folder.png                       actions/appointment.png"
  "35 apps/preferences-system-windows.png"
  "36 actions/go-bottom.png"
  "37 actions/go-top.png"
  "38 actions/gtk-cancel.png"
  "39 status/dialog-information.png"
  "40 status/audio-volume-high.png"
  "41 categories/applications-internet.png"
  "42 mimetypes/video-x-generic.png"
  "43 apps/help-browser.png"
  "44 apps/internet-group-chat.png"
  "45 actions/edit-undo.png"
  "46 categories/applications-internet.png    actions/system-search.png"
)

for row in "${table[@]}"; do
  read -r index base badge <<<"$row"
  if [[ -n "${badge:-}" ]]; then
    convert "$tango/$base" \( "$tango/$badge" -resize 9x9 \) -gravity southeast -composite \
      -strip "PNG32:$out/$index.png"
  else
    convert "$tango/$base" -strip "PNG32:$out/$index.png"
  fi
done

app="$(dirname "$0")/app"
mkdir -p "$app"
for size in 16 22 32; do
  convert "/usr/share/icons/Tango/${size}x${size}/apps/internet-web-browser.png" -strip \
    "PNG32:$app/pomelo-$size.png"
done
