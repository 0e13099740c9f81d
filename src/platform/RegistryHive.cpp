/*
 * Turns ".reg" text into an in-memory hive and back, and answers look-ups and changes on it. Keys
 * and values are numbered by one rising serial and held in ordered tables, while m_names maps an
 * owner's serial plus a case-folded name to the serial of the subkey or value. The public methods
 * normalize the path, find or make its key through locate or ensureKey, and leave table changes to
 * the same private helpers that parsing uses. Every helper that adds or removes something must
 * update all the tables it appears in, since look-ups rely on their agreement.
 */
#include "RegistryHive.h"

#include <QStringDecoder>
#include <QStringTokenizer>

#include <utility>

namespace platform {

namespace {

const QLatin1String kHeader("Windows Registry Editor Version 5.00");
const QLatin1String kOldHeader("REGEDIT4");
const QLatin1String kLineEnd("\r\n");
const QLatin1Char kSeparator('\\');

// Keys and value names are found by this form, so that any letter case finds them.
QString folded(QStringView name)
{
    return name.toString().toCaseFolded();
}

// The text form is read line by line and quoted() has no escape for a line break, so such text
// would not read back.
bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// Expects a normalized path: "A\B" holds one separator and so has depth 2, and the root has depth
// 0.
qsizetype depthOf(const QString &path)
{
    return path.isEmpty() ? 0 : path.count(kSeparator) + 1;
}

bool keyWithinBounds(const QString &path)
{
    return depthOf(path) <= RegistryHive::MaxDepth && path.size() <= RegistryHive::MaxKeyLength;
}

bool valueWithinBounds(const QString &name, const QString &data)
{
    return name.size() + data.size() <= RegistryHive::MaxValueLength;
}

// Exports from the system editor are UTF-16 with a byte-order mark; the store writes UTF-8.
std::optional<QString> decode(const QByteArray &bytes)
{
    auto encoding = QStringConverter::encodingForData(bytes);
    // Without a byte-order mark the bytes are taken as UTF-8. Bytes that do not decode fail the
    // whole text, rather than leaving replacement characters that the next write would store.
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// A quoted ".reg" string starting at text[pos] == '"'; pos ends after the closing quote.
std::optional<QString> readQuoted(QStringView text, qsizetype &pos)
{
    QString out;
    for (++pos; pos < text.size(); ++pos) {
        const QChar c = text.at(pos);
        if (c == QLatin1Char('"')) {
            ++pos;
            return out;
        }
        // A backslash escapes only a backslash or a quote; before another character it is kept as
        // it stands. So a\\b reads as a\b, and a\b reads the same.
        if (c == kSeparator && pos + 1 < text.size()) {
            const QChar next = text.at(pos + 1);
            if (next == kSeparator || next == QLatin1Char('"')) {
                out.append(next);
                ++pos;
                continue;
            }
        }
        out.append(c);
    }
    return std::nullopt;
}

QString quoted(const QString &text)
{
    QString out = text;
    // Backslashes go first: done second, this would also double the ones added in front of quotes.
    out.replace(kSeparator, QLatin1String("\\\\"));
    out.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// Bytes of the text in UTF-8, the encoding the store writes.
qsizetype utf8Size(QStringView text)
{
    qsizetype size = 0;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        // A character beyond U+FFFF is a surrogate pair of two units and takes four bytes in
        // UTF-8, hence two for each half.
        size += unit < 0x80 ? 1 : unit < 0x800 || c.isSurrogate() ? 2 : 3;
    }
    return size;
}

// Matches the length of quoted(): one byte more for each escaped character and two for the
// enclosing quotes. For a"b that is 3 + 1 + 2 = 6.
qsizetype quotedSize(const QString &text)
{
    return utf8Size(text) + text.count(kSeparator) + text.count(QLatin1Char('"')) + 2;
}

// The parentheses let types such as "hex(2)" through.
bool isTypeName(QStringView type)
{
    if (type.isEmpty())
        return false;
    for (QChar c : type) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('(') && c != QLatin1Char(')'))
            return false;
    }
    return true;
}

void skipBlanks(QStringView text, qsizetype &pos)
{
    while (pos < text.size() && (text.at(pos) == QLatin1Char(' ') || text.at(pos) == QLatin1Char('\t')))
        ++pos;
}

// The entries of one key in a table ordered by (key, entry).
template <typename T>
auto entriesOf(const QMap<std::pair<quint64, quint64>, T> &table, quint64 key)
{
    // Gives a half-open range. Entry serials start at 1, so {key, 0} sorts before the key's first
    // entry and {key + 1, 0} after its last.
    return std::pair(table.lowerBound({key, 0}), table.lowerBound({key + 1, 0}));
}

} // namespace

size_t qHash(const RegistryHive::Name &name, size_t seed)
{
    return qHashMulti(seed, name.owner, name.isValue, name.folded);
}

RegistryHive::RegistryHive(QString rootName) : m_root(std::move(rootName))
{
    // The root is an ordinary entry with serial 0, so top-level keys have a parent like the
    // others; removeTree never drops it.
    m_keys.insert(0, Key());
}

QString RegistryHive::normalizedPath(const QString &key)
{
    // Leading, trailing and doubled separators vanish: "\A\\B\" becomes "A\B". locate and
    // ensureKey count on this form.
    return key.split(kSeparator, Qt::SkipEmptyParts).join(kSeparator);
}

bool RegistryHive::storableKey(const QString &key)
{
    const QString path = normalizedPath(key);
    return !hasLineBreak(path) && keyWithinBounds(path);
}

bool RegistryHive::storableValue(const QString &name, const QString &data)
{
    return !hasLineBreak(name) && !hasLineBreak(data) && valueWithinBounds(name, data);
}

std::variant<RegistryHive, RegistryHive::Fault> RegistryHive::parse(const QString &rootName,
                                                                     const QByteArray &bytes)
{
    // Checked before decoding, so an oversized file costs no further memory.
    if (bytes.size() > MaxSize)
        return Fault::OverLimit;
    const std::optional<QString> text = decode(bytes);
    if (!text)
        return Fault::Damaged;
    QList<QStringView> lines;
    for (QStringView line : QStringView(*text).tokenize(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The views point into the decoded text, which has to outlive parseLines.
        lines.append(line);
    }
    RegistryHive hive(rootName);
    if (const std::optional<Fault> fault = hive.parseLines(lines))
        return *fault;
    // Keys named only as part of a deeper key's path get a section of their own when the hive
    // is written: a small file could grow without end on its next write.
    if (hive.textSize(MaxSize) > MaxSize)
        return Fault::OverLimit;
    return hive;
}

std::optional<RegistryHive::Fault> RegistryHive::parseLines(const QList<QStringView> &lines)
{
    qsizetype index = 0;
    while (index < lines.size() && lines.at(index).trimmed().isEmpty())
        ++index;
    // A text of nothing but blank lines counts as an empty hive and needs no header.
    if (index == lines.size())
        return std::nullopt;
    const QStringView header = lines.at(index).trimmed();
    if (header != kHeader && header != kOldHeader)
        return Fault::Damaged;

    Serial section = 0; // the key that value lines belong to, while inSection
    bool inSection = false;
    for (++index; index < lines.size(); ++index) {
        const QStringView line = lines.at(index).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            QStringView name = line.mid(1, line.size() - 2);
            const bool removal = name.startsWith(QLatin1Char('-'));
            if (removal)
                name = name.mid(1);
            QString path;
            // The separator is part of the comparison, so with root "R" the section "[Rx\A]" is
            // refused instead of being taken for a key of R. The bare root name leaves the path
            // empty.
            if (name.startsWith(m_root + kSeparator, Qt::CaseInsensitive))
                path = normalizedPath(name.mid(m_root.size() + 1).toString());
            else if (name.compare(m_root, Qt::CaseInsensitive) != 0)
                return Fault::Damaged;
            if (!keyWithinBounds(path))
                return Fault::OverLimit;
            if (removal) {
                // Removing a key that is not there is no fault.
                if (const std::optional<Serial> found = locate(path))
                    removeTree(*found);
            } else {
                section = ensureKey(path);
            }
            // After a removal no section is open: the serial in section may belong to a key that
            // is gone, so a value line here is Damaged.
            inSection = !removal;
            continue;
        }
        if (!inSection || !(line.startsWith(QLatin1Char('"')) || line.startsWith(QLatin1Char('@'))))
            return Fault::Damaged;
        // The index is passed by reference and moves past the continuation lines the value used
        // up.
        if (const std::optional<Fault> fault = parseValueLine(lines, index, section))
            return fault;
    }
    return std::nullopt;
}

std::optional<RegistryHive::Fault> RegistryHive::parseValueLine(const QList<QStringView> &lines, qsizetype &index,
                                                                Serial key)
{
    const QStringView line = lines.at(index).trimmed();
    qsizetype pos = 0;
    QString name;
    // "@" leaves the name empty, which is how the key's default value is stored.
    if (line.startsWith(QLatin1Char('@'))) {
        pos = 1;
    } else {
        const std::optional<QString> quotedName = readQuoted(line, pos);
        if (!quotedName)
            return Fault::Damaged;
        name = *quotedName;
    }
    skipBlanks(line, pos);
    if (pos >= line.size() || line.at(pos) != QLatin1Char('='))
        return Fault::Damaged;
    ++pos;
    skipBlanks(line, pos);
    if (pos >= line.size())
        return Fault::Damaged;

    if (line.at(pos) == QLatin1Char('"')) {
        const std::optional<QString> data = readQuoted(line, pos);
        // Only blanks may follow the closing quote.
        if (!data || !line.mid(pos).trimmed().isEmpty())
            return Fault::Damaged;
        if (!valueWithinBounds(name, *data))
            return Fault::OverLimit;
        setValueIn(key, {name, true, *data});
        return std::nullopt;
    }
    // "name"=- deletes the value that earlier lines of the file may have set.
    if (line.mid(pos) == QLatin1String("-")) {
        removeValueIn(key, name);
        return std::nullopt;
    }
    const qsizetype colon = line.indexOf(QLatin1Char(':'), pos);
    if (colon < 0 || !isTypeName(line.mid(pos, colon - pos)))
        return Fault::Damaged;
    // Binary values run over several lines, each but the last ending in a backslash.
    QString data = line.mid(pos).toString();
    // "hex:01,\" followed by "  02" is joined to "hex:01,02". The bound is tested in every round,
    // so joining stops as soon as the data is too long, and the check below then reports it.
    while (data.endsWith(kSeparator) && index + 1 < lines.size() && valueWithinBounds(name, data)) {
        data.chop(1);
        data += lines.at(++index).trimmed();
    }
    if (!valueWithinBounds(name, data))
        return Fault::OverLimit;
    setValueIn(key, {name, false, data});
    return std::nullopt;
}

QByteArray RegistryHive::toBytes() const
{
    QString out = kHeader + kLineEnd + kLineEnd;
    QHash<Serial, QString> paths; // "\Key\Subkey" below the root; a parent comes before its keys
    // Walking by serial meets a parent before its subkeys, as ensureKey numbers them in that
    // order; the parent's path is therefore already in paths.
    for (auto key = m_keys.cbegin(); key != m_keys.cend(); ++key) {
        const auto [value, end] = entriesOf(m_values, key.key());
        // A root without values gets no section. Its path is then missing from paths, and the
        // look-up for its subkeys yields the empty string they need.
        if (key.key() == 0 && value == end)
            continue;
        const QString path = key.key() == 0 ? QString() : paths.value(key->parent) + kSeparator + key->name;
        paths.insert(key.key(), path);
        out += QLatin1Char('[') + m_root + path + QLatin1Char(']') + kLineEnd;
        for (auto it = value; it != end; ++it) {
            out += it->name.isEmpty() ? QStringLiteral("@") : quoted(it->name);
            out += QLatin1Char('=') + (it->isText ? quoted(it->data) : it->data);
            out += kLineEnd;
        }
        out += kLineEnd;
    }
    return out.toUtf8();
}

// The size of toBytes() without building it; counting stops once it passes the limit.
qsizetype RegistryHive::textSize(qsizetype limit) const
{
    // The sums below have to follow toBytes step by step: a change to what is written there needs
    // the same change here, or parse applies MaxSize to a wrong figure.
    const qsizetype rootSize = utf8Size(m_root);
    qsizetype size = kHeader.size() + 2 * kLineEnd.size();
    QHash<Serial, qsizetype> pathSizes;
    for (auto key = m_keys.cbegin(); key != m_keys.cend() && size <= limit; ++key) {
        const auto [value, end] = entriesOf(m_values, key.key());
        if (key.key() == 0 && value == end)
            continue;
        const qsizetype pathSize = key.key() == 0 ? 0 : pathSizes.value(key->parent) + 1 + utf8Size(key->name);
        pathSizes.insert(key.key(), pathSize);
        // Brackets, root, path, and the line ends of the header and of the blank line after the
        // section: "[R\A]" with no values takes 1 + 1 + 2 + 1 + 4 = 9 bytes. Naming only A\B\C in
        // a file still costs three sections, one each for A, A\B and A\B\C.
        size += 1 + rootSize + pathSize + 1 + 2 * kLineEnd.size();
        for (auto it = value; it != end; ++it) {
            size += it->name.isEmpty() ? 1 : quotedSize(it->name);
            size += 1 + (it->isText ? quotedSize(it->data) : utf8Size(it->data)) + kLineEnd.size();
        }
    }
    return size;
}

std::optional<RegistryHive::Serial> RegistryHive::locate(const QString &path) const
{
    Serial serial = 0;
    if (path.isEmpty())
        return serial;
    // Each step looks for a subkey of the key found so far. The isValue flag in the look-up keeps
    // a value of the same name from being taken for a key.
    for (const QStringView name : QStringView(path).tokenize(kSeparator)) {
        const auto found = m_names.constFind(Name{serial, false, folded(name)});
        if (found == m_names.cend())
            return std::nullopt;
        serial = *found;
    }
    return serial;
}

RegistryHive::Serial RegistryHive::ensureKey(const QString &path)
{
    Serial serial = 0;
    if (path.isEmpty())
        return serial;
    for (const QStringView name : QStringView(path).tokenize(kSeparator)) {
        Name entry{serial, false, folded(name)};
        const auto found = m_names.constFind(entry);
        if (found != m_names.cend()) {
            serial = *found;
            continue;
        }
        // Missing parents are created on the way down, so a parent's serial is lower than those of
        // its subkeys. Serials are not used again after a removal, and a key made anew goes to the
        // end of the order.
        const Serial created = m_next++;
        const QString spelling = name.toString();
        m_keys.insert(created, {spelling, serial});
        m_subKeys.insert({serial, created}, spelling);
        m_names.insert(std::move(entry), created);
        serial = created;
    }
    return serial;
}

void RegistryHive::setValueIn(Serial key, const Value &value)
{
    Name entry{key, true, folded(value.name)};
    const auto found = m_names.constFind(entry);
    if (found != m_names.cend()) {
        // Only type and data are replaced; the value keeps its place in the order and the spelling
        // of its name.
        Value &existing = m_values[{key, *found}];
        existing.isText = value.isText;
        existing.data = value.data;
        return;
    }
    const Serial serial = m_next++;
    m_values.insert({key, serial}, value);
    m_names.insert(std::move(entry), serial);
}

void RegistryHive::removeValueIn(Serial key, const QString &name)
{
    const auto found = m_names.find(Name{key, true, folded(name)});
    if (found == m_names.end())
        return;
    m_values.remove({key, *found});
    m_names.erase(found);
}

// Removes the key with all keys below it; the root stays, with its values.
void RegistryHive::removeTree(Serial top)
{
    QList<Serial> gone;
    const auto addSubKeys = [&](Serial key) {
        for (auto [it, end] = entriesOf(std::as_const(m_subKeys), key); it != end; ++it)
            gone.append(it.key().second);
    };
    addSubKeys(top);
    // The list grows while it is walked: each key appends its own subkeys, until the whole tree is
    // collected without recursion.
    for (qsizetype i = 0; i < gone.size(); ++i)
        addSubKeys(gone.at(i));
    if (top != 0)
        gone.append(top);
    for (const Serial serial : std::as_const(gone)) {
        // The key's parent and name are needed to find its entries in the other two tables, so it
        // is taken out rather than just removed.
        const Key key = m_keys.take(serial);
        m_subKeys.remove({key.parent, serial});
        m_names.remove(Name{key.parent, false, folded(key.name)});
        auto value = m_values.lowerBound({serial, 0});
        while (value != m_values.end() && value.key().first == serial) {
            // The name entry goes first, because erase destroys the value that holds the name.
            m_names.remove(Name{serial, true, folded(value->name)});
            value = m_values.erase(value);
        }
    }
}

bool RegistryHive::keyExists(const QString &key) const
{
    return locate(normalizedPath(key)).has_value();
}

QStringList RegistryHive::subKeys(const QString &key) const
{
    QStringList names;
    if (const std::optional<Serial> found = locate(normalizedPath(key))) {
        for (auto [it, end] = entriesOf(m_subKeys, *found); it != end; ++it)
            names.append(*it);
    }
    return names;
}

QStringList RegistryHive::valueNames(const QString &key) const
{
    QStringList names;
    if (const std::optional<Serial> found = locate(normalizedPath(key))) {
        for (auto [it, end] = entriesOf(m_values, *found); it != end; ++it)
            names.append(it->name);
    }
    return names;
}

const RegistryHive::Value *RegistryHive::value(const QString &key, const QString &name) const
{
    const std::optional<Serial> found = locate(normalizedPath(key));
    if (!found)
        return nullptr;
    const auto serial = m_names.constFind(Name{*found, true, folded(name)});
    // The serial found by name is looked up in m_values without a check, which holds as long as
    // both tables change together. The pointer is good only until the hive changes.
    return serial == m_names.cend() ? nullptr : &*m_values.constFind({*found, *serial});
}

bool RegistryHive::createKey(const QString &key)
{
    const QString path = normalizedPath(key);
    // Refuses the root too, since locate finds it for an empty path.
    if (!storableKey(path) || locate(path))
        return false;
    ensureKey(path);
    return true;
}

bool RegistryHive::setValue(const QString &key, const QString &name, const QString &data)
{
    const QString path = normalizedPath(key);
    if (!storableKey(path) || !storableValue(name, data))
        return false;
    const Value *existing = value(path, name);
    // The same data in a value of another type still counts as a change, because the value becomes
    // text.
    if (existing && existing->isText && existing->data == data)
        return false;
    // Both checks come before ensureKey, so a refused value leaves no new key behind.
    setValueIn(ensureKey(path), {name, true, data});
    return true;
}

bool RegistryHive::removeValue(const QString &key, const QString &name)
{
    const std::optional<Serial> found = locate(normalizedPath(key));
    // removeValueIn does not tell whether it found anything, so the value is looked up first to
    // report the change.
    if (!found || !value(key, name))
        return false;
    removeValueIn(*found, name);
    return true;
}

bool RegistryHive::removeKey(const QString &key)
{
    const QString path = normalizedPath(key);
    // An empty path is turned away here, as removeTree would otherwise clear all keys below the
    // root.
    const std::optional<Serial> found = path.isEmpty() ? std::nullopt : locate(path);
    if (!found)
        return false;
    removeTree(*found);
    return true;
}

} // namespace platform
