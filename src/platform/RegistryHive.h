#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// One hive of the registry store held in memory, with its text form: the ".reg" export format
// ("Windows Registry Editor Version 5.00", [ROOT\Key] sections, "Name"="text" and @="text"
// lines). Key paths are relative to the hive's root, "\" separated, "" being the root itself;
// keys and value names match regardless of letter case and keep the spelling they were
// created with. Values of other types than text (dword:, hex:) are kept as they stand.
class RegistryHive
{
public:
    struct Value
    {
        QString name;        // "" is the key's default value
        bool isText = true;
        QString data;        // the text, or for other types their ".reg" form ("dword:00000001")
    };

    explicit RegistryHive(QString rootName);

    // Parses a store file; nullopt when the text is not in the ".reg" format of this root.
    // An empty file is an empty hive.
    static std::optional<RegistryHive> parse(const QString &rootName, const QByteArray &bytes);
    QByteArray toBytes() const;

    bool keyExists(const QString &key) const;
    QStringList subKeys(const QString &key) const;
    QStringList valueNames(const QString &key) const;
    const Value *value(const QString &key, const QString &name) const;

    // Changes report whether the hive changed. Names and text holding a line break cannot be
    // stored in this format and are refused (no change).
    bool createKey(const QString &key);
    bool setValue(const QString &key, const QString &name, const QString &data);
    bool removeValue(const QString &key, const QString &name);
    bool removeKey(const QString &key);

    static QString normalizedPath(const QString &key);
    static bool storable(const QString &text);

private:
    struct Key
    {
        QString path;
        QList<Value> values;
    };

    qsizetype indexOf(const QString &path) const;
    Key *ensureKey(const QString &path);
    bool parseLines(const QStringList &lines);
    bool parseValueLine(const QStringList &lines, qsizetype &index, Key &key);
    void setValueIn(Key &key, Value value);
    void removeValueIn(Key &key, const QString &name);
    void removeTree(const QString &path);

    QString m_root;
    QList<Key> m_keys; // the root key first, every key after its parent
};

} // namespace platform
