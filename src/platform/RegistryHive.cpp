#include "RegistryHive.h"

#include <QStringDecoder>

namespace platform {

namespace {

const QLatin1String kHeader("Windows Registry Editor Version 5.00");
const QLatin1String kOldHeader("REGEDIT4");
const QLatin1Char kSeparator('\\');

bool samePath(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isBelow(const QString &path, const QString &ancestor)
{
    if (ancestor.isEmpty())
        return !path.isEmpty();
    return path.size() > ancestor.size() && path.at(ancestor.size()) == kSeparator
           && path.startsWith(ancestor, Qt::CaseInsensitive);
}

QString parentOf(const QString &path)
{
    const qsizetype cut = path.lastIndexOf(kSeparator);
    return cut < 0 ? QString() : path.left(cut);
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
    m_keys.append({QString(), {}});
}

QString RegistryHive::normalizedPath(const QString &key)
{
    return key.split(kSeparator, Qt::SkipEmptyParts).join(kSeparator);
}

bool RegistryHive::storable(const QString &text)
{
    return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
}

std::optional<RegistryHive> RegistryHive::parse(const QString &rootName, const QByteArray &bytes)
{
    const std::optional<QString> text = decode(bytes);
    if (!text)
        return std::nullopt;
    QStringList lines = text->split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    RegistryHive hive(rootName);
    if (!hive.parseLines(lines))
        return std::nullopt;
    return hive;
}

bool RegistryHive::parseLines(const QStringList &lines)
{
    qsizetype index = 0;
    while (index < lines.size() && lines.at(index).trimmed().isEmpty())
        ++index;
    if (index == lines.size())
        return true;
    const QString header = lines.at(index).trimmed();
    if (header != kHeader && header != kOldHeader)
        return false;

    std::optional<QString> section; // the key that value lines belong to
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
            else if (!samePath(name, m_root))
                return false;
            if (removal) {
                removeTree(path);
                section.reset();
            } else {
                ensureKey(path);
                section = path;
            }
            continue;
        }
        if (!section || !(line.startsWith(QLatin1Char('"')) || line.startsWith(QLatin1Char('@'))))
            return false;
        if (!parseValueLine(lines, index, m_keys[indexOf(*section)]))
            return false;
    }
    return true;
}

bool RegistryHive::parseValueLine(const QStringList &lines, qsizetype &index, Key &key)
{
    const QString line = lines.at(index).trimmed();
    qsizetype pos = 0;
    QString name;
    if (line.startsWith(QLatin1Char('@'))) {
        pos = 1;
    } else {
        const std::optional<QString> quotedName = readQuoted(line, pos);
        if (!quotedName)
            return false;
        name = *quotedName;
    }
    skipBlanks(line, pos);
    if (pos >= line.size() || line.at(pos) != QLatin1Char('='))
        return false;
    ++pos;
    skipBlanks(line, pos);
    if (pos >= line.size())
        return false;

    if (line.at(pos) == QLatin1Char('"')) {
        const std::optional<QString> data = readQuoted(line, pos);
        if (!data || !line.mid(pos).trimmed().isEmpty())
            return false;
        setValueIn(key, {name, true, *data});
        return true;
    }
    if (line.mid(pos) == QLatin1String("-")) {
        removeValueIn(key, name);
        return true;
    }
    const qsizetype colon = line.indexOf(QLatin1Char(':'), pos);
    if (colon < 0 || !isTypeName(QStringView(line).mid(pos, colon - pos)))
        return false;
    // Binary values run over several lines, each but the last ending in a backslash.
    QString data = line.mid(pos);
    while (data.endsWith(kSeparator) && index + 1 < lines.size()) {
        data.chop(1);
        data += lines.at(++index).trimmed();
    }
    setValueIn(key, {name, false, data});
    return true;
}

QByteArray RegistryHive::toBytes() const
{
    QString out = kHeader + QLatin1String("\r\n\r\n");
    for (const Key &key : m_keys) {
        if (key.path.isEmpty() && key.values.isEmpty())
            continue;
        out += QLatin1Char('[') + m_root;
        if (!key.path.isEmpty())
            out += kSeparator + key.path;
        out += QLatin1String("]\r\n");
        for (const Value &value : key.values) {
            out += value.name.isEmpty() ? QStringLiteral("@") : quoted(value.name);
            out += QLatin1Char('=') + (value.isText ? quoted(value.data) : value.data);
            out += QLatin1String("\r\n");
        }
        out += QLatin1String("\r\n");
    }
    return out.toUtf8();
}

qsizetype RegistryHive::indexOf(const QString &path) const
{
    for (qsizetype i = 0; i < m_keys.size(); ++i) {
        if (samePath(m_keys.at(i).path, path))
            return i;
    }
    return -1;
}

RegistryHive::Key *RegistryHive::ensureKey(const QString &path)
{
    const qsizetype found = indexOf(path);
    if (found >= 0)
        return &m_keys[found];
    ensureKey(parentOf(path));
    m_keys.append({path, {}});
    return &m_keys.last();
}

void RegistryHive::setValueIn(Key &key, Value value)
{
    for (Value &existing : key.values) {
        if (samePath(existing.name, value.name)) {
            existing.isText = value.isText;
            existing.data = value.data;
            return;
        }
    }
    key.values.append(std::move(value));
}

void RegistryHive::removeValueIn(Key &key, const QString &name)
{
    key.values.removeIf([&](const Value &v) { return samePath(v.name, name); });
}

void RegistryHive::removeTree(const QString &path)
{
    m_keys.removeIf([&](const Key &k) {
        return !k.path.isEmpty() && (samePath(k.path, path) || isBelow(k.path, path));
    });
}

bool RegistryHive::keyExists(const QString &key) const
{
    return indexOf(normalizedPath(key)) >= 0;
}

QStringList RegistryHive::subKeys(const QString &key) const
{
    const QString path = normalizedPath(key);
    QStringList names;
    for (const Key &k : m_keys) {
        if (isBelow(k.path, path) && parentOf(k.path).size() == path.size())
            names.append(k.path.mid(path.isEmpty() ? 0 : path.size() + 1));
    }
    return names;
}

QStringList RegistryHive::valueNames(const QString &key) const
{
    QStringList names;
    const qsizetype found = indexOf(normalizedPath(key));
    if (found >= 0) {
        for (const Value &value : m_keys.at(found).values)
            names.append(value.name);
    }
    return names;
}

const RegistryHive::Value *RegistryHive::value(const QString &key, const QString &name) const
{
    const qsizetype found = indexOf(normalizedPath(key));
    if (found < 0)
        return nullptr;
    for (const Value &value : m_keys.at(found).values) {
        if (samePath(value.name, name))
            return &value;
    }
    return nullptr;
}

bool RegistryHive::createKey(const QString &key)
{
    const QString path = normalizedPath(key);
    if (!storable(path) || indexOf(path) >= 0)
        return false;
    ensureKey(path);
    return true;
}

bool RegistryHive::setValue(const QString &key, const QString &name, const QString &data)
{
    const QString path = normalizedPath(key);
    if (!storable(path) || !storable(name) || !storable(data))
        return false;
    const Value *existing = value(path, name);
    if (existing && existing->isText && existing->data == data)
        return false;
    setValueIn(*ensureKey(path), {name, true, data});
    return true;
}

bool RegistryHive::removeValue(const QString &key, const QString &name)
{
    const qsizetype found = indexOf(normalizedPath(key));
    if (found < 0 || !value(key, name))
        return false;
    removeValueIn(m_keys[found], name);
    return true;
}

bool RegistryHive::removeKey(const QString &key)
{
    const QString path = normalizedPath(key);
    if (path.isEmpty() || indexOf(path) < 0)
        return false;
    removeTree(path);
    return true;
}

} // namespace platform
