#include "DownloadFiles.h"

#include "DownloadNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace downloads {

namespace {

// Tries so many free names before giving up: another program is taking them as fast.
constexpr int RenameAttempts = 5;

// The whole file stays under its temporary name: the user can still rename it.
QString renameFailure(const QString &temporaryPath, const QString &finalPath)
{
    return QStringLiteral("无法把下载的文件“%1”改名为“%2”。")
        .arg(QFileInfo(temporaryPath).fileName(), QFileInfo(finalPath).fileName());
}

} // namespace

Placement placeFinishedFile(const QString &temporaryPath, const QString &finalPath, bool replace)
{
    const QFileInfo final(finalPath);
    if (replace) {
        // One step: the agreed file is either the old one or the new one, never gone or half.
        if (std::rename(QFile::encodeName(temporaryPath).constData(), QFile::encodeName(finalPath).constData()) == 0)
            return {finalPath, QString()};
        return {QString(), renameFailure(temporaryPath, finalPath)};
    }
    const QDir folder = final.dir();
    const auto taken = [&folder](const QString &name) { return QFileInfo::exists(folder.filePath(name)); };
    for (int attempt = 0; attempt < RenameAttempts; ++attempt) {
        const QString path = folder.filePath(uniqueFileName(final.fileName(), taken));
        // The toolkit's rename never replaces a file: a name taken meanwhile only fails it.
        if (QFile::rename(temporaryPath, path))
            return {path, QString()};
        if (!QFileInfo::exists(temporaryPath))
            break;
    }
    return {QString(), renameFailure(temporaryPath, finalPath)};
}

} // namespace downloads
