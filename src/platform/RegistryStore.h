#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

enum class Hive { CurrentUser, ClassesRoot };

// The registry of the system browser and of the file-type handlers, kept as one ".reg" text
// file per hive in the user's data folder ("pomelo/registry/HKEY_CURRENT_USER.reg", ...).
// Every operation opens the file, works and closes it again; every change replaces the file
// as a whole (written aside, then renamed over it) under an advisory lock, so that Pomelo and
// setup can share it. A store file that cannot be parsed is set aside under a new name
// ("….damaged-<time>") and the hive starts empty. Key paths are "\" separated below the
// hive's root and match regardless of letter case; value name "" is the default value.
class RegistryStore
{
public:
    explicit RegistryStore(Hive hive);

    QString filePath() const;

    bool keyExists(const QString &key) const;
    // Creates the key and every missing key above it; true when the key exists afterwards.
    bool createKey(const QString &key);
    // Text values only; a value of another type reads as absent text.
    std::optional<QString> readValue(const QString &key, const QString &name) const;
    bool valueExists(const QString &key, const QString &name) const;
    // Creates the key when missing. Text holding a line break cannot be stored: false.
    bool writeValue(const QString &key, const QString &name, const QString &data);
    // Several values of one key as one change: the file is replaced once, and only when a
    // value differs. False when a text cannot be stored (nothing is written then).
    bool writeValues(const QString &key, const QList<std::pair<QString, QString>> &namesAndData);
    // Deleting what does not exist is no error: false only when the store could not change.
    bool deleteValue(const QString &key, const QString &name);
    // Deletes the key with all its subkeys.
    bool deleteKey(const QString &key);
    QStringList valueNames(const QString &key) const;
    QStringList subKeys(const QString &key) const;

private:
    Hive m_hive;
};

} // namespace platform
