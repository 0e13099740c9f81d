#include "SchemeHandler.h"

#include "FileBytes.h"

#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace platform {

namespace {

// xdg-mime answers at once; a desktop that makes it wait longer has no answer to give here.
constexpr int QueryTimeoutMs = 3000;
// A desktop entry is a few kilobytes; one larger than this is not one.
constexpr qsizetype LargestEntry = 1024 * 1024;

QString defaultDesktopEntry(const QString &scheme)
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/") + scheme});
    if (!query.waitForFinished(QueryTimeoutMs)) {
        query.kill();
        query.waitForFinished();
        return {};
    }
    const QString entry = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    // A desktop file id is a file name: nothing that leads out of the applications folder.
    if (!entry.endsWith(QLatin1String(".desktop")) || entry.contains(QLatin1Char('/')))
        return {};
    return entry;
}

} // namespace

QString desktopEntryName(const QByteArray &entry, const QString &locale)
{
    const QString language = locale.section(QLatin1Char('_'), 0, 0);
    QString plain, ofLanguage, ofLocale;
    bool inGroup = false;
    for (const QByteArray &rawLine : entry.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inGroup || equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("Name"))
            plain = value;
        else if (key == QStringLiteral("Name[%1]").arg(locale))
            ofLocale = value;
        else if (key == QStringLiteral("Name[%1]").arg(language))
            ofLanguage = value;
    }
    return !ofLocale.isEmpty() ? ofLocale : !ofLanguage.isEmpty() ? ofLanguage : plain;
}

QString schemeHandlerName(const QString &scheme)
{
    static const QRegularExpression wellFormed(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*$"));
    if (!wellFormed.match(scheme).hasMatch())
        return {};
    const QString entry = defaultDesktopEntry(scheme.toLower());
    if (entry.isEmpty())
        return {};
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry);
    if (path.isEmpty())
        return {};
    const FileBytes file = readFileBytes(path, LargestEntry);
    const QString name = file.bytes ? desktopEntryName(*file.bytes, QLocale().name()) : QString();
    return name.isEmpty() ? entry.chopped(int(qstrlen(".desktop"))) : name;
}

} // namespace platform
