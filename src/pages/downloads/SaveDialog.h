#pragma once

#include <QString>

#include <functional>

class QWidget;

// The question where a downloaded file goes.
namespace downloads {

// Shows the save dialog over `parent` with `proposedPath` filled in. Returns the chosen path,
// or nothing when the user cancelled. The dialog asks before an existing file is replaced.
QString askSavePath(QWidget *parent, const QString &proposedPath);

// Test hook: while set, askSavePath shows nothing and returns what `answer` says to the
// proposed path. An empty function shows the dialog again.
using SaveDialogAnswer = std::function<QString(const QString &proposedPath)>;
void replaceSaveDialog(SaveDialogAnswer answer);

} // namespace downloads
