#include "FileReplace.h"

#include <QSaveFile>

namespace platform {

std::optional<QString> replaceFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // commit() does not see a failure of the buffered data's last flush (a full disk, a file
    // size limit) and would put a cut-off file in place: flush first and check.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace platform
