#include "InternetShortcut.h"

#include "platform/Codepage.h"

#include <QFile>
#include <QFileInfo>

namespace platform {

namespace {
// A shortcut file is a few lines; a path naming something huge or endless (a device, a
// pipe) must not make the program read it all.
constexpr qint64 MaxShortcutBytes = 1024 * 1024;
} // namespace

QString readInternetShortcutUrl(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = fromCp936(file.read(MaxShortcutBytes));

    bool inSection = false;
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringView trimmed = line.trimmed();
        if (trimmed.startsWith(u'[')) {
            const qsizetype close = trimmed.indexOf(u']');
            inSection = close > 0
                && trimmed.mid(1, close - 1).trimmed().compare(u"InternetShortcut", Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        if (line.left(equals).trimmed().compare(u"URL", Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1).trimmed().toString();
    }
    return {};
}

} // namespace platform
