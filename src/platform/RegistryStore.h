#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

enum class Hive { CurrentUser, ClassesRoot };

// The registry of the system browser and of the file-type handlers, kept as one ".reg" text
// file per hive in the user's data folder ("pomelo/registry/HKEY_CURRENT_USER.reg", ...),
// shared with setup. Key paths are "\" separated below the hive's root and match regardless of
// letter case; value name "" is the default value.
//
// Each hive is read once and kept in memory for the process; it is read again only when its
// file changed (another device or inode, size, modification or status-change time). A reader
// holds a shared advisory lock on "<file>.lock" and waits for it at most 300 ms, then goes on
// with the hive it read last; a change holds the lock alone, waits for it at most 1 s, and
// replaces the file as a whole (written aside, then renamed over it).
//
// One thread of the store's own writes every change of the process, in the order made; the
// changes made while it writes go together into the next replacement, and those still waiting
// when the process ends are written before it ends. The changing calls below wait for it and
// return what became of their change; a queued change returns at once, and its outcome is told
// later. Reads in this process see a change from the moment it is made; one that cannot be
// written is gone again once that is known.
//
// A store file that cannot be used (not in the format, over the bounds of RegistryHive, not a
// readable file) is moved aside under a new name ("….damaged-<time>"), never deleted, and the
// hive starts empty; the user is told once, in a message box. One that cannot be moved either
// is never replaced. A change that cannot be written is told through reportWriteFailure and
// returns false; a name, text or key the format or the bounds cannot hold is refused with
// false and nothing written.
class RegistryStore
{
public:
    explicit RegistryStore(Hive hive);

    QString filePath() const;
    // Goes up with every change this process makes to the hive and every version of its file
    // written by another program that a read here finds. A reader may keep what it read for
    // as long as this stays the same, without reading the hive again.
    quint64 changesSeen() const;

    bool keyExists(const QString &key) const;
    // Creates the key and every missing key above it; true when the key exists afterwards.
    bool createKey(const QString &key);
    // Text values only; a value of another type reads as absent text.
    std::optional<QString> readValue(const QString &key, const QString &name) const;
    // Several values of one key from one reading of the hive, in the order named.
    QList<std::optional<QString>> readValues(const QString &key, const QStringList &names) const;
    bool valueExists(const QString &key, const QString &name) const;
    // Creates the key when missing. False when the value cannot be stored or written.
    bool writeValue(const QString &key, const QString &name, const QString &data);
    // Several values of one key as one change: the file is replaced once, and only when a
    // value differs. False when a text cannot be stored (nothing is written then) or the file
    // cannot be written.
    bool writeValues(const QString &key, const QList<std::pair<QString, QString>> &namesAndData);
    // The same change queued: it waits neither for the lock nor for the disk. False only when a
    // text cannot be stored (nothing is queued then). A failure to write is told as above, on
    // the application's thread once its event loop comes round.
    bool writeValuesQueued(const QString &key, const QList<std::pair<QString, QString>> &namesAndData);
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
