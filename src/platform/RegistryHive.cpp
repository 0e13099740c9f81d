#include "RegistryHive.h"

#include <QStringDecoder>
#include <QStringTokenizer>

#include <algorithm>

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

bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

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
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// A quoted ".reg" string starting at text[pos] == '"'; pos ends after the closing quote.
std::optional<QString> readQuoted(const QString &text, qsizetype &pos)
{
    QString out;
    for (++pos; pos < text.size(); ++pos) {
        const QChar c = text.at(pos);
        if (c == QLatin1Char('"')) {
            ++pos;
            return out;
        }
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
        size += unit < 0x80 ? 1 : unit < 0x800 || c.isSurrogate() ? 2 : 3;
    }
    return size;
}

qsizetype quotedSize(const QString &text)
{
    return utf8Size(text) + text.count(kSeparator) + text.count(QLatin1Char('"')) + 2;
}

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

void skipBlanks(const QString &text, qsizetype &pos)
{
    while (pos < text.size() && (text.at(pos) == QLatin1Char(' ') || text.at(pos) == QLatin1Char('\t')))
        ++pos;
}

} // namespace

RegistryHive::RegistryHive(QString rootName) : m_root(std::move(rootName))
{
    m_keys.insert(0, Key());
}

QString RegistryHive::normalizedPath(const QString &key)
{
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
    if (bytes.size() > MaxSize)
        return Fault::OverLimit;
    const std::optional<QString> text = decode(bytes);
    if (!text)
        return Fault::Damaged;
    QStringList lines = text->split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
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

std::optional<RegistryHive::Fault> RegistryHive::parseLines(const QStringList &lines)
{
    qsizetype index = 0;
    while (index < lines.size() && lines.at(index).trimmed().isEmpty())
        ++index;
    if (index == lines.size())
        return std::nullopt;
    const QString header = lines.at(index).trimmed();
    if (header != kHeader && header != kOldHeader)
        return Fault::Damaged;

    Serial section = 0; // the key that value lines belong to, while inSection
    bool inSection = false;
    for (++index; index < lines.size(); ++index) {
        const QString line = lines.at(index).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            QString name = line.mid(1, line.size() - 2);
            const bool removal = name.startsWith(QLatin1Char('-'));
            if (removal)
                name.remove(0, 1);
            QString path;
            if (name.startsWith(m_root + kSeparator, Qt::CaseInsensitive))
                path = normalizedPath(name.mid(m_root.size() + 1));
            else if (name.compare(m_root, Qt::CaseInsensitive) != 0)
                return Fault::Damaged;
            if (!keyWithinBounds(path))
                return Fault::OverLimit;
            if (removal) {
                if (const std::optional<Serial> found = locate(path))
                    removeTree(*found);
            } else {
                section = ensureKey(path);
            }
            inSection = !removal;
            continue;
        }
        if (!inSection || !(line.startsWith(QLatin1Char('"')) || line.startsWith(QLatin1Char('@'))))
            return Fault::Damaged;
        if (const std::optional<Fault> fault = parseValueLine(lines, index, section))
            return fault;
    }
    return std::nullopt;
}

std::optional<RegistryHive::Fault> RegistryHive::parseValueLine(const QStringList &lines, qsizetype &index,
                                                                Serial key)
{
    const QString line = lines.at(index).trimmed();
    qsizetype pos = 0;
    QString name;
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
        if (!data || !line.mid(pos).trimmed().isEmpty())
            return Fault::Damaged;
        if (!valueWithinBounds(name, *data))
            return Fault::OverLimit;
        setValueIn(m_keys[key], {name, true, *data});
        return std::nullopt;
    }
    if (line.mid(pos) == QLatin1String("-")) {
        removeValueIn(m_keys[key], name);
        return std::nullopt;
    }
    const qsizetype colon = line.indexOf(QLatin1Char(':'), pos);
    if (colon < 0 || !isTypeName(QStringView(line).mid(pos, colon - pos)))
        return Fault::Damaged;
    // Binary values run over several lines, each but the last ending in a backslash.
    QString data = line.mid(pos);
    while (data.endsWith(kSeparator) && index + 1 < lines.size() && valueWithinBounds(name, data)) {
        data.chop(1);
        data += lines.at(++index).trimmed();
    }
    if (!valueWithinBounds(name, data))
        return Fault::OverLimit;
    setValueIn(m_keys[key], {name, false, data});
    return std::nullopt;
}

QByteArray RegistryHive::toBytes() const
{
    QString out = kHeader + kLineEnd + kLineEnd;
    QHash<Serial, QString> paths; // "\Key\Subkey" below the root; a parent comes before its keys
    for (auto it = m_keys.cbegin(); it != m_keys.cend(); ++it) {
        const Key &key = it.value();
        if (it.key() == 0 && key.values.isEmpty())
            continue;
        const QString path = it.key() == 0 ? QString() : paths.value(key.parent) + kSeparator + key.name;
        if (!key.subKeys.isEmpty())
            paths.insert(it.key(), path);
        out += QLatin1Char('[') + m_root + path + QLatin1Char(']') + kLineEnd;
        for (const Value &value : key.values) {
            out += value.name.isEmpty() ? QStringLiteral("@") : quoted(value.name);
            out += QLatin1Char('=') + (value.isText ? quoted(value.data) : value.data);
            out += kLineEnd;
        }
        out += kLineEnd;
    }
    return out.toUtf8();
}

// The size of toBytes() without building it; counting stops once it passes the limit.
qsizetype RegistryHive::textSize(qsizetype limit) const
{
    const qsizetype rootSize = utf8Size(m_root);
    qsizetype size = kHeader.size() + 2 * kLineEnd.size();
    QHash<Serial, qsizetype> pathSizes;
    for (auto it = m_keys.cbegin(); it != m_keys.cend() && size <= limit; ++it) {
        const Key &key = it.value();
        if (it.key() == 0 && key.values.isEmpty())
            continue;
        const qsizetype pathSize = it.key() == 0 ? 0 : pathSizes.value(key.parent) + 1 + utf8Size(key.name);
        if (!key.subKeys.isEmpty())
            pathSizes.insert(it.key(), pathSize);
        size += 1 + rootSize + pathSize + 1 + 2 * kLineEnd.size();
        for (const Value &value : key.values) {
            size += value.name.isEmpty() ? 1 : quotedSize(value.name);
            size += 1 + (value.isText ? quotedSize(value.data) : utf8Size(value.data)) + kLineEnd.size();
        }
    }
    return size;
}

std::optional<RegistryHive::Serial> RegistryHive::locate(const QString &path) const
{
    Serial serial = 0;
    if (path.isEmpty())
        return serial;
    for (const QStringView name : QStringView(path).tokenize(kSeparator)) {
        const QHash<QString, Serial> &subKeys = m_keys.constFind(serial)->subKeys;
        const auto found = subKeys.constFind(folded(name));
        if (found == subKeys.cend())
            return std::nullopt;
        serial = *found;
    }
    return serial;
}

const RegistryHive::Key *RegistryHive::find(const QString &path) const
{
    const std::optional<Serial> serial = locate(path);
    return serial ? &*m_keys.constFind(*serial) : nullptr;
}

RegistryHive::Serial RegistryHive::ensureKey(const QString &path)
{
    Serial serial = 0;
    if (path.isEmpty())
        return serial;
    for (const QStringView name : QStringView(path).tokenize(kSeparator)) {
        const QString nameKey = folded(name);
        Key &key = m_keys[serial];
        const auto found = key.subKeys.constFind(nameKey);
        if (found != key.subKeys.cend()) {
            serial = *found;
            continue;
        }
        const Serial created = m_next++;
        key.subKeys.insert(nameKey, created);
        m_keys.insert(created, Key{name.toString(), serial, {}, {}, {}});
        serial = created;
    }
    return serial;
}

void RegistryHive::setValueIn(Key &key, Value value)
{
    const QString nameKey = folded(value.name);
    const auto found = key.valueIndex.constFind(nameKey);
    if (found != key.valueIndex.cend()) {
        Value &existing = key.values[*found];
        existing.isText = value.isText;
        existing.data = value.data;
        return;
    }
    const Serial serial = m_next++;
    key.valueIndex.insert(nameKey, serial);
    key.values.insert(serial, std::move(value));
}

void RegistryHive::removeValueIn(Key &key, const QString &name)
{
    const auto found = key.valueIndex.find(folded(name));
    if (found == key.valueIndex.end())
        return;
    key.values.remove(*found);
    key.valueIndex.erase(found);
}

// Removes the key with all keys below it; the root stays, with its values.
void RegistryHive::removeTree(Serial top)
{
    QList<Serial> pending;
    if (top == 0) {
        Key &root = m_keys[0];
        pending = root.subKeys.values();
        root.subKeys.clear();
    } else {
        const Serial parent = m_keys.value(top).parent;
        m_keys[parent].subKeys.remove(folded(m_keys.value(top).name));
        pending.append(top);
    }
    while (!pending.isEmpty()) {
        const auto key = m_keys.find(pending.takeLast());
        pending.append(key->subKeys.values());
        m_keys.erase(key);
    }
}

bool RegistryHive::keyExists(const QString &key) const
{
    return locate(normalizedPath(key)).has_value();
}

QStringList RegistryHive::subKeys(const QString &key) const
{
    const Key *found = find(normalizedPath(key));
    if (!found)
        return {};
    QList<Serial> serials = found->subKeys.values();
    std::sort(serials.begin(), serials.end());
    QStringList names;
    for (const Serial serial : serials)
        names.append(m_keys.constFind(serial)->name);
    return names;
}

QStringList RegistryHive::valueNames(const QString &key) const
{
    QStringList names;
    if (const Key *found = find(normalizedPath(key))) {
        for (const Value &value : found->values)
            names.append(value.name);
    }
    return names;
}

const RegistryHive::Value *RegistryHive::value(const QString &key, const QString &name) const
{
    const Key *found = find(normalizedPath(key));
    if (!found)
        return nullptr;
    const auto serial = found->valueIndex.constFind(folded(name));
    return serial == found->valueIndex.cend() ? nullptr : &*found->values.constFind(*serial);
}

bool RegistryHive::createKey(const QString &key)
{
    const QString path = normalizedPath(key);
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
    if (existing && existing->isText && existing->data == data)
        return false;
    setValueIn(m_keys[ensureKey(path)], {name, true, data});
    return true;
}

bool RegistryHive::removeValue(const QString &key, const QString &name)
{
    const std::optional<Serial> found = locate(normalizedPath(key));
    if (!found || !value(key, name))
        return false;
    removeValueIn(m_keys[*found], name);
    return true;
}

bool RegistryHive::removeKey(const QString &key)
{
    const QString path = normalizedPath(key);
    const std::optional<Serial> found = path.isEmpty() ? std::nullopt : locate(path);
    if (!found)
        return false;
    removeTree(*found);
    return true;
}

} // namespace platform
