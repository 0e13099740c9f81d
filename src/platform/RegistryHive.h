#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <variant>

namespace platform {

// One hive of the registry store held in memory, with its text form: the ".reg" export format
// ("Windows Registry Editor Version 5.00", [ROOT\Key] sections, "Name"="text" and @="text"
// lines). Key paths are relative to the hive's root, "\" separated, "" being the root itself;
// keys and value names match regardless of letter case and keep the spelling they were
// created with. Values of other types than text (dword:, hex:) are kept as they stand.
//
// Finding a key takes one look-up per name of its path, so reading a file takes time about in
// proportion to its size. A file beyond the bounds below does not read as a hive, and no change
// makes a key or a value beyond them: no file can make the memory, or the file on its next
// write, grow without end.
class RegistryHive
{
public:
    // A key lies at most this many names below the root, its path at most this long.
    static constexpr int MaxDepth = 64;
    static constexpr qsizetype MaxKeyLength = 64 * 1024;
    // A value's name and data together (for other types than text, their ".reg" form).
    static constexpr qsizetype MaxValueLength = 64 * 1024;
    // Bytes of a store file, and of the text form once every key above another is written out.
    static constexpr qsizetype MaxSize = 16 * 1024 * 1024;

    struct Value
    {
        QString name;        // "" is the key's default value
        bool isText = true;
        QString data;        // the text, or for other types their ".reg" form ("dword:00000001")
    };

    // Why a store file could not be read as a hive.
    enum class Fault { Damaged, OverLimit };

    explicit RegistryHive(QString rootName);

    // Parses a store file: a hive, or Damaged when the text is not in the ".reg" format of this
    // root, or OverLimit when it breaks a bound. An empty file is an empty hive.
    static std::variant<RegistryHive, Fault> parse(const QString &rootName, const QByteArray &bytes);
    QByteArray toBytes() const;

    bool keyExists(const QString &key) const;
    QStringList subKeys(const QString &key) const;
    QStringList valueNames(const QString &key) const;
    const Value *value(const QString &key, const QString &name) const;

    // Changes report whether the hive changed. What storableKey or storableValue refuse is
    // refused here too (no change).
    bool createKey(const QString &key);
    bool setValue(const QString &key, const QString &name, const QString &data);
    bool removeValue(const QString &key, const QString &name);
    bool removeKey(const QString &key);

    static QString normalizedPath(const QString &key);
    // Whether a key or a text value fits in this format and in the bounds above: names and
    // text holding a line break cannot be stored.
    static bool storableKey(const QString &key);
    static bool storableValue(const QString &name, const QString &data);

private:
    using Serial = quint64; // the order keys and values were created in; the root key is 0
    using Pair = std::pair<Serial, Serial>;

    struct Key
    {
        QString name; // as spelled when created; "" for the root
        Serial parent = 0;
    };
    // A subkey or a value, found by the key it belongs to and its case-folded name.
    struct Name
    {
        Serial owner;
        bool isValue;
        QString folded;
        bool operator==(const Name &) const = default;
    };
    friend size_t qHash(const Name &name, size_t seed);

    std::optional<Serial> locate(const QString &path) const;
    Serial ensureKey(const QString &path);
    // Both return the fault that stops reading, nothing when the text reads well.
    std::optional<Fault> parseLines(const QList<QStringView> &lines);
    std::optional<Fault> parseValueLine(const QList<QStringView> &lines, qsizetype &index, Serial key);
    void setValueIn(Serial key, const Value &value);
    void removeValueIn(Serial key, const QString &name);
    void removeTree(Serial top);
    qsizetype textSize(qsizetype limit) const;

    // Whole-hive tables rather than containers in every key: most keys hold one value or
    // none, and a container of their own would cost more than the key.
    QString m_root;
    QMap<Serial, Key> m_keys;         // every key in the order created, which the text form keeps
    QMap<Pair, QString> m_subKeys;    // (key, subkey) → the subkey's name: a key's subkeys in order
    QMap<Pair, Value> m_values;       // (key, value): a key's values in the order created
    QHash<Name, Serial> m_names;      // a key's subkeys and values by name
    Serial m_next = 1;
};

} // namespace platform
