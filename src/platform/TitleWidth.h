#pragma once

class QMessageBox;
class QWidget;

// Dialogs wide enough for their titles: a title bar cuts a title short ("Pom... 6.5") where the
// dialog sized itself to a short text.
namespace platform {

// The width the title bar needs for the window's title, in the bar's bold letters, beside the
// bar's picture and buttons.
int shownTitleWidth(const QWidget &window);

// Two thirds of the dialog's screen: wider than that a dialog no longer looks like one.
int largestDialogWidth(const QWidget &dialog);

// A message box sizes itself to its text alone; a row of the title's width, within two thirds
// of the screen, keeps its title whole.
void widenToTitle(QMessageBox &box);

} // namespace platform
