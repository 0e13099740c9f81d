#include "WriteFailure.h"

#include "Application.h"
#include "MessageBox.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSet>

namespace platform {

namespace {

QSet<QString> &failing()
{
    static QSet<QString> files;
    return files;
}

QString fullPath(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

QString writeFailureText(const QString &path)
{
    return QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(fullPath(path));
}

void reportWriteFailure(const QString &path)
{
    const QString file = fullPath(path);
    if (failing().contains(file))
        return;
    failing().insert(file);
    messageBox(applicationTitle(), writeFailureText(file), MessageIcon::Error,
               MessageButtons::Ok);
}

void reportWriteSuccess(const QString &path)
{
    failing().remove(fullPath(path));
}

} // namespace platform
