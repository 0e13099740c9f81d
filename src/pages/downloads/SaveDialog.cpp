/*
 * Asks for a download's path through Qt's file dialog, or through a replacement function while one
 * is set.
 */
#include "SaveDialog.h"

#include <QFileDialog>

namespace downloads {

namespace {

SaveDialogAnswer &replacement()
{
    // One function for the whole program, empty at first, so the dialog is the default.
    static SaveDialogAnswer answer;
    return answer;
}

} // namespace

QString askSavePath(QWidget *parent, const QString &proposedPath)
{
    if (const SaveDialogAnswer &answer = replacement())
        return answer(proposedPath);
    return QFileDialog::getSaveFileName(parent, QStringLiteral("另存为"), proposedPath,
                                        QStringLiteral("所有文件 (*)"));
}

void replaceSaveDialog(SaveDialogAnswer answer)
{
    replacement() = std::move(answer);
}

} // namespace downloads
