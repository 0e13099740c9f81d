#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Pomelo needs.
# Idempotent: asks apt only for what is missing, and refreshes the package lists only then.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache lld
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6svg6
  qt6-webengine-dev qt6-webengine-dev-tools libqt6webenginecore6-bin qt6-declarative-dev qt6-pdf-dev
  qt6-translations-l10n
  libgl-dev libxkbcommon-dev
  fonts-arphic-uming fonts-noto-cjk
  tango-icon-theme
  xvfb xauth x11-utils xdotool imagemagick openbox
  xdg-utils openssl dbus-daemon
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
