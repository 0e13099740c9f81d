#include "ShellOpen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

namespace {

struct Recording
{
    bool on = false;
    QStringList items;
};

Recording &recording()
{
    static Recording instance;
    return instance;
}

// A scheme of one letter would be a drive letter of a foreign path, not a URL.
bool isUrl(const QUrl &url)
{
    return url.isValid() && url.scheme().size() > 1;
}

} // namespace

bool shellOpen(const QString &item)
{
    Recording &r = recording();
    if (r.on) {
        r.items.append(item);
        return true;
    }
    if (item.trimmed().isEmpty())
        return false;
    if (item.compare(QLatin1String("msimn.exe"), Qt::CaseInsensitive) == 0)
        return QProcess::startDetached(QStringLiteral("xdg-email"), {});
    const QFileInfo file(item);
    if (file.exists()) {
        if (file.isFile() && file.isExecutable())
            return QProcess::startDetached(file.absoluteFilePath(), {});
        return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
    }
    const QUrl url(item);
    if (isUrl(url))
        return QDesktopServices::openUrl(url);
    // A bare file name ("thunderbird") is looked up on the search path, as the shell's
    // registered application paths would find it.
    if (item.contains(QLatin1Char('/')))
        return false;
    const QString program = QStandardPaths::findExecutable(item);
    return !program.isEmpty() && QProcess::startDetached(program, {});
}

void ShellOpenRecorder::start()
{
    recording() = {true, {}};
}

QStringList ShellOpenRecorder::items()
{
    return recording().items;
}

void ShellOpenRecorder::stop()
{
    recording() = {};
}

} // namespace platform
