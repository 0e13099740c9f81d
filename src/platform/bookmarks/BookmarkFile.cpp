#include "BookmarkFile.h"

#include "platform/Codepage.h"

#include <QHash>
#include <QStringDecoder>

#include <cctype>

namespace bookmarks {

namespace {

const QByteArray DocumentType("<!doctype netscape-bookmark-file-1>");
// Lists nested deeper than this are read into the list that holds them, so that a hostile file
// cannot exhaust the stack.
constexpr int MaxDepth = 64;

struct Token
{
    enum Kind { Open, Close, Text };

    Kind kind;
    QString name; // capitals, for tags
    QHash<QString, QString> attributes; // names in capitals
    QString text;
};

QString decodeEntities(QStringView text)
{
    static const QHash<QString, QChar> Named{
        {QStringLiteral("amp"), u'&'},  {QStringLiteral("lt"), u'<'},   {QStringLiteral("gt"), u'>'},
        {QStringLiteral("quot"), u'"'}, {QStringLiteral("apos"), u'\''}, {QStringLiteral("nbsp"), QChar(0xA0)},
    };
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype semicolon = text[i] == u'&' ? text.indexOf(u';', i) : -1;
        if (semicolon < 0 || semicolon - i > 10) {
            out += text[i];
            continue;
        }
        const QStringView name = text.mid(i + 1, semicolon - i - 1);
        if (name.startsWith(u'#')) {
            bool ok = false;
            const uint code = name.startsWith(u"#x", Qt::CaseInsensitive) ? name.mid(2).toUInt(&ok, 16)
                                                                            : name.mid(1).toUInt(&ok, 10);
            if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
                out += QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
                i = semicolon;
                continue;
            }
        } else if (const auto found = Named.constFind(name.toString().toLower()); found != Named.cend()) {
            out += *found;
            i = semicolon;
            continue;
        }
        out += text[i];
    }
    return out;
}

// The markup as tags and texts. A tag cut off by the end of the file ends the list.
QList<Token> tokenize(const QString &text)
{
    QList<Token> tokens;
    const qsizetype size = text.size();
    qsizetype i = 0;
    const auto isSpace = [&](qsizetype at) { return at < size && text[at].isSpace(); };
    while (i < size) {
        if (text[i] != u'<') {
            const qsizetype next = text.indexOf(u'<', i);
            const qsizetype end = next < 0 ? size : next;
            tokens.append({Token::Text, {}, {}, decodeEntities(QStringView(text).mid(i, end - i))});
            i = end;
            continue;
        }
        if (QStringView(text).mid(i, 4) == u"<!--") {
            const qsizetype end = text.indexOf(QLatin1String("-->"), i + 4);
            if (end < 0)
                break;
            i = end + 3;
            continue;
        }
        const bool closing = i + 1 < size && text[i + 1] == u'/';
        qsizetype at = i + (closing ? 2 : 1);
        const qsizetype nameStart = at;
        while (at < size && !text[at].isSpace() && text[at] != u'>' && text[at] != u'/')
            ++at;
        Token token{closing ? Token::Close : Token::Open, text.mid(nameStart, at - nameStart).toUpper(), {}, {}};
        bool ended = false;
        while (at < size) {
            while (isSpace(at) || (at < size && text[at] == u'/'))
                ++at;
            if (at >= size)
                break;
            if (text[at] == u'>') {
                ended = true;
                ++at;
                break;
            }
            const qsizetype attributeStart = at;
            while (at < size && !text[at].isSpace() && text[at] != u'=' && text[at] != u'>')
                ++at;
            const QString attribute = text.mid(attributeStart, at - attributeStart).toUpper();
            QString value;
            if (at < size && text[at] == u'=') {
                ++at;
                if (at < size && (text[at] == u'"' || text[at] == u'\'')) {
                    const qsizetype close = text.indexOf(text[at], at + 1);
                    if (close < 0) {
                        at = size;
                        break;
                    }
                    value = decodeEntities(QStringView(text).mid(at + 1, close - at - 1));
                    at = close + 1;
                } else {
                    const qsizetype valueStart = at;
                    while (at < size && !text[at].isSpace() && text[at] != u'>')
                        ++at;
                    value = decodeEntities(QStringView(text).mid(valueStart, at - valueStart));
                }
            }
            token.attributes.insert(attribute, value);
        }
        if (!ended)
            break;
        tokens.append(token);
        i = at;
    }
    return tokens;
}

bool startsEntry(const Token &token)
{
    return token.kind == Token::Open
        && (token.name == u"DT" || token.name == u"DL" || token.name == u"A" || token.name == u"H3"
            || token.name == u"DD");
}

// The text up to the end of the element that started before `i`; an entry that starts first
// ends it too, as a file cut short or written carelessly leaves some elements open.
QString textOf(const QList<Token> &tokens, qsizetype &i, const QString &element)
{
    QString text;
    while (i < tokens.size()) {
        const Token &token = tokens[i];
        if (token.kind == Token::Close && token.name == element) {
            ++i;
            break;
        }
        if (startsEntry(token) || (token.kind == Token::Close && token.name == u"DL"))
            break;
        if (token.kind == Token::Text)
            text += token.text;
        ++i;
    }
    return text.simplified();
}

qint64 addDateOf(const Token &token)
{
    bool ok = false;
    const qint64 date = token.attributes.value(QStringLiteral("ADD_DATE")).toLongLong(&ok);
    return ok && date > 0 ? date : 0;
}

QList<BookmarkItem> readList(const QList<Token> &tokens, qsizetype &i, int depth)
{
    QList<BookmarkItem> items;
    while (i < tokens.size()) {
        const Token &token = tokens[i++];
        if (token.kind == Token::Close && token.name == u"DL")
            break;
        if (token.kind != Token::Open)
            continue;
        if (token.name == u"H3") {
            BookmarkItem folder;
            folder.folder = true;
            folder.addDate = addDateOf(token);
            folder.title = textOf(tokens, i, QStringLiteral("H3"));
            // The folder's entries are the list that follows its heading (and its description),
            // before any other entry.
            qsizetype next = i;
            while (next < tokens.size() && !(startsEntry(tokens[next]) && tokens[next].name != u"DD")
                   && !(tokens[next].kind == Token::Close && tokens[next].name == u"DL"))
                ++next;
            if (next < tokens.size() && tokens[next].kind == Token::Open && tokens[next].name == u"DL") {
                i = next + 1;
                folder.children = depth < MaxDepth ? readList(tokens, i, depth + 1) : QList<BookmarkItem>();
            }
            items.append(folder);
        } else if (token.name == u"A") {
            const QString url = token.attributes.value(QStringLiteral("HREF")).trimmed();
            const QString title = textOf(tokens, i, QStringLiteral("A"));
            if (!url.isEmpty())
                items.append({false, title.isEmpty() ? url : title, url, addDateOf(token), {}});
        } else if (token.name == u"DL" && depth < MaxDepth) {
            // A list without a heading: its entries belong to the list around it.
            items.append(readList(tokens, i, depth + 1));
        }
    }
    return items;
}

QString decode(const QByteArray &bytes)
{
    const QByteArray head = bytes.left(4096).toLower();
    const qsizetype at = head.indexOf("charset=");
    QByteArray charset;
    if (at >= 0) {
        qsizetype end = at + 8;
        while (end < head.size() && (std::isalnum(uchar(head[end])) || head[end] == '-' || head[end] == '_'))
            ++end;
        charset = head.mid(at + 8, end - at - 8);
    }
    if (charset == "gbk" || charset == "gb2312" || charset == "gb18030" || charset == "cp936")
        return platform::fromCp936(bytes);
    if (charset == "iso-8859-1" || charset == "latin1" || charset == "windows-1252")
        return QString::fromLatin1(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (charset == "utf-8" || !utf8.hasError())
        return text;
    return platform::fromCp936(bytes);
}

void writeList(QByteArray &out, const QList<BookmarkItem> &items, int depth)
{
    const QByteArray indent(4 * depth, ' ');
    out += indent + "<DL><p>\n";
    for (const BookmarkItem &item : items) {
        const QByteArray date = item.addDate > 0 ? " ADD_DATE=\"" + QByteArray::number(item.addDate) + '"' : "";
        if (item.folder) {
            out += indent + "    <DT><H3" + date + '>' + item.title.toHtmlEscaped().toUtf8() + "</H3>\n";
            writeList(out, item.children, depth + 1);
        } else {
            out += indent + "    <DT><A HREF=\"" + item.url.toHtmlEscaped().toUtf8() + '"' + date + '>'
                + item.title.toHtmlEscaped().toUtf8() + "</A>\n";
        }
    }
    out += indent + "</DL><p>\n";
}

} // namespace

std::optional<QList<BookmarkItem>> ParseBookmarkFile(const QByteArray &bytes)
{
    if (!bytes.left(1024).toLower().contains(DocumentType))
        return std::nullopt;
    const QList<Token> tokens = tokenize(decode(bytes));
    qsizetype i = 0;
    while (i < tokens.size() && !(tokens[i].kind == Token::Open && tokens[i].name == u"DL"))
        ++i;
    if (i == tokens.size())
        return QList<BookmarkItem>();
    ++i;
    return readList(tokens, i, 0);
}

QByteArray WriteBookmarkFile(const QList<BookmarkItem> &items)
{
    QByteArray out = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                     "<!-- This is an automatically generated file.\n"
                     "     It will be read and overwritten.\n"
                     "     DO NOT EDIT! -->\n"
                     "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n";
    out += QStringLiteral("<TITLE>收藏夹</TITLE>\n<H1>收藏夹</H1>\n").toUtf8();
    writeList(out, items, 0);
    return out;
}

} // namespace bookmarks
