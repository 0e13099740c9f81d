#pragma once

#include "platform/MessageBox.h"

#include <QString>

// Telling the user something from a program that may run without a desktop: a command-line
// start, an installer, a session without a display.
namespace platform {

// A window could be shown: the platform the toolkit would load has a display it can reach.
// The offscreen and minimal platforms show nothing anyone could see or answer.
bool displayAvailable();

// Shows the text in a message box with one OK button when a window can be shown, making the
// application object for it when the process has none; otherwise writes the caption and the
// text to standard error. True when the box was shown and closed (a box scripted through
// MessageBoxScript counts as shown). A process holding a QCoreApplication that is not a
// QApplication, or one drawing offscreen, writes to standard error.
bool tellUser(const QString &caption, const QString &text, MessageIcon icon);

} // namespace platform
