#include "RegistryStore.h"

#include "FileReplace.h"
#include "RegistryHive.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <functional>

#include <sys/file.h>

namespace platform {

namespace {

QString rootName(Hive hive)
{
    return hive == Hive::CurrentUser ? QStringLiteral("HKEY_CURRENT_USER")
                                     : QStringLiteral("HKEY_CLASSES_ROOT");
}

QString storeFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QLatin1String("/pomelo/registry");
}

// Holds an exclusive advisory lock on a side file for as long as it lives.
class StoreLock
{
public:
    explicit StoreLock(const QString &storeFile) : m_file(storeFile + QLatin1String(".lock"))
    {
        if (m_file.open(QIODevice::ReadWrite)) {
            while (::flock(m_file.handle(), LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }

private:
    QFile m_file; // closing the file releases the lock
};

void setAside(const QString &path)
{
    const QString stem = path + QLatin1String(".damaged-")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = stem;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = stem + QLatin1Char('-') + QString::number(n);
    QFile::rename(path, target);
}

// Called with the lock held.
RegistryHive load(const QString &root, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return RegistryHive(root);
    std::optional<RegistryHive> hive = RegistryHive::parse(root, file.readAll());
    file.close();
    if (hive)
        return *hive;
    setAside(path);
    return RegistryHive(root);
}

bool save(const RegistryHive &hive, const QString &path)
{
    return !replaceFile(path, hive.toBytes());
}


RegistryHive readHive(const QString &root, const QString &path)
{
    if (!QFileInfo::exists(path))
        return RegistryHive(root);
    StoreLock lock(path);
    return load(root, path);
}

// Runs one change on the hive as it is on disk; the file is replaced only when it changed.
bool changeHive(const QString &root, const QString &path,
                const std::function<bool(RegistryHive &)> &change)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder))
            return false;
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    StoreLock lock(path);
    RegistryHive hive = load(root, path);
    if (!change(hive))
        return true;
    return save(hive, path);
}

} // namespace

RegistryStore::RegistryStore(Hive hive) : m_hive(hive) {}

QString RegistryStore::filePath() const
{
    return storeFolder() + QLatin1Char('/') + rootName(m_hive) + QLatin1String(".reg");
}

bool RegistryStore::keyExists(const QString &key) const
{
    return readHive(rootName(m_hive), filePath()).keyExists(key);
}

bool RegistryStore::createKey(const QString &key)
{
    if (!RegistryHive::storable(key))
        return false;
    return changeHive(rootName(m_hive), filePath(),
                      [&](RegistryHive &hive) { return hive.createKey(key); });
}

std::optional<QString> RegistryStore::readValue(const QString &key, const QString &name) const
{
    const RegistryHive hive = readHive(rootName(m_hive), filePath());
    const RegistryHive::Value *value = hive.value(key, name);
    if (!value || !value->isText)
        return std::nullopt;
    return value->data;
}

bool RegistryStore::valueExists(const QString &key, const QString &name) const
{
    return readHive(rootName(m_hive), filePath()).value(key, name) != nullptr;
}

bool RegistryStore::writeValue(const QString &key, const QString &name, const QString &data)
{
    if (!RegistryHive::storable(key) || !RegistryHive::storable(name)
        || !RegistryHive::storable(data))
        return false;
    return changeHive(rootName(m_hive), filePath(),
                      [&](RegistryHive &hive) { return hive.setValue(key, name, data); });
}

bool RegistryStore::writeValues(const QString &key, const QList<std::pair<QString, QString>> &namesAndData)
{
    if (!RegistryHive::storable(key))
        return false;
    for (const auto &[name, data] : namesAndData) {
        if (!RegistryHive::storable(name) || !RegistryHive::storable(data))
            return false;
    }
    return changeHive(rootName(m_hive), filePath(), [&](RegistryHive &hive) {
        bool changed = false;
        for (const auto &[name, data] : namesAndData)
            changed = hive.setValue(key, name, data) || changed;
        return changed;
    });
}

bool RegistryStore::deleteValue(const QString &key, const QString &name)
{
    return changeHive(rootName(m_hive), filePath(),
                      [&](RegistryHive &hive) { return hive.removeValue(key, name); });
}

bool RegistryStore::deleteKey(const QString &key)
{
    if (RegistryHive::normalizedPath(key).isEmpty())
        return false;
    return changeHive(rootName(m_hive), filePath(),
                      [&](RegistryHive &hive) { return hive.removeKey(key); });
}

QStringList RegistryStore::valueNames(const QString &key) const
{
    return readHive(rootName(m_hive), filePath()).valueNames(key);
}

QStringList RegistryStore::subKeys(const QString &key) const
{
    return readHive(rootName(m_hive), filePath()).subKeys(key);
}

} // namespace platform
