/*
 * Builds the path, lock and set-aside names of the registry store from plain strings, and touches
 * the disk only to make the folder.
 */
#include "RegistryFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

QString registryFilePath(const QString &rootName)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QLatin1String("/pomelo/registry/") + rootName + QLatin1String(".reg");
}

QString registryLockPath(const QString &storeFile)
{
    return storeFile + QLatin1String(".lock");
}

bool makeRegistryFolder(const QString &storeFile)
{
    const QString folder = QFileInfo(storeFile).absolutePath();
    // A folder that already exists keeps its permissions; they are set below only on one made
    // here.
    if (QFileInfo::exists(folder))
        return true;
    if (!QDir().mkpath(folder))
        return false;
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

QString setAsideName(const QString &storeFile, const QDateTime &when,
                     const std::function<bool(const QString &)> &taken)
{
    const QString stem = storeFile + QLatin1String(".damaged-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = stem;
    // The plain stem is tried first, so the second file of the same second gets "-2".
    for (int n = 2; taken(name); ++n)
        name = stem + QLatin1Char('-') + QString::number(n);
    return name;
}

} // namespace platform
