#pragma once

#include "pages/browser/WebBrowser.h"

#include <QString>
#include <QUrl>

// How the engine's reports and switches map onto what the control says and does. Plain
// decisions, kept apart from the engine so that they read in one place.

// One OnProgressChange report.
struct ProgressReport
{
    int progress;
    int progressMax;
    bool operator==(const ProgressReport &) const = default;
};

// A load in progress at the engine's percentage. Progress 0 means idle to the page, so a load
// whose amount is not known yet reports 1 of an unknown maximum: the clock without progress.
ProgressReport loadingProgress(int percent);
// Loading has ended.
ProgressReport idleProgress();

// Lock level of a loaded document: 6 for https with a certificate the engine trusted, 1 for
// https after a certificate error, 0 for anything else.
int secureLockLevel(const QUrl &url, bool certificateError);

// What the download options switch in the engine.
struct ContentSettings
{
    bool autoLoadImages;
    bool javascript;
    bool plugins;
    bool audioMuted;
    bool mediaAllowed;
    bool operator==(const ContentSettings &) const = default;
};
ContentSettings contentSettingsFor(WebBrowser::DownloadOptions options);

// Only documents fetched from somewhere are history; about: and data: pages are not.
bool recordsHistory(const QUrl &url);

// The text form of an address that the control reports (LocationURL and the events).
QString addressText(const QUrl &url);
