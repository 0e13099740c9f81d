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
bool isUrl(const QString &item)
{
    const QUrl url(item, QUrl::StrictMode);
    return url.isValid() && url.scheme().size() > 1;
}

// A bare file name ("thunderbird") is looked up on the search path, as the shell's
// registered application paths would find it.
QString programPath(const QString &item)
{
    const QFileInfo info(item);
    if (info.isFile())
        return info.isExecutable() ? info.absoluteFilePath() : QString();
    if (item.contains(QLatin1Char('/')))
        return {};
    return QStandardPaths::findExecutable(item);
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
    if (isUrl(item))
        return QDesktopServices::openUrl(QUrl(item, QUrl::StrictMode));
    const QString program = programPath(item);
    if (!program.isEmpty())
        return QProcess::startDetached(program, {});
    if (!QFileInfo::exists(item))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(item).absoluteFilePath()));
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
