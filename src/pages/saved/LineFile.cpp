/*
 * Reads and writes files of byte lines. Both ways of reading go through LineSplitter: feed
 * collects lines across pieces, finish completes the last one and takeLines hands them over.
 * Writing joins the lines and replaces the file whole.
 */
#include "LineFile.h"

#include "platform/Codepage.h"
#include "platform/FileReplace.h"

#include <QFile>

#include <utility>

namespace saved {

namespace {
constexpr qint64 ReadPiece = 64 * 1024;
} // namespace

LineSplitter::LineSplitter(qsizetype maxLineBytes) : m_maxLineBytes(maxLineBytes)
{
}

void LineSplitter::feed(QByteArrayView bytes)
{
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    // The last piece ended in a CR, so a leading LF belongs to that line end: "a\r" then "\nb"
    // gives "a" and an open "b", with no empty line between.
    if (m_afterCr && size > 0) {
        m_afterCr = false;
        if (bytes.front() == '\n')
            start = 1;
    }
    for (qsizetype i = start; i < size; ++i) {
        const char c = bytes.at(i);
        if (c != '\r' && c != '\n')
            continue;
        if (!m_overlong)
            m_line.append(bytes.sliced(start, i - start));
        endLine();
        if (c == '\r') {
            if (i + 1 == size)
                m_afterCr = true;
            else if (bytes.at(i + 1) == '\n')
                ++i;
        }
        start = i + 1;
    }
    if (start < size && !m_overlong)
        m_line.append(bytes.sliced(start));
    // With a limit of 4, "abcdef" is dropped here and the flag set; a following "gh\nij" then
    // skips "gh", and the LF ends the long line, leaving "ij" open.
    if (m_maxLineBytes != NoLimit && m_line.size() > m_maxLineBytes) {
        m_overlong = true;
        m_line.clear();
    }
}

void LineSplitter::finish()
{
    // Bytes ending in a line break add no empty line: "a\r\n" is one line.
    if (!m_line.isEmpty())
        endLine();
    m_overlong = m_afterCr = false;
}

QList<QByteArray> LineSplitter::takeLines()
{
    return std::exchange(m_lines, {});
}

void LineSplitter::endLine()
{
    // The length is tested again because a line that ends within a piece never reaches the test in
    // feed. A line of exactly the limit is kept.
    if (!m_overlong && (m_maxLineBytes == NoLimit || m_line.size() <= m_maxLineBytes))
        m_lines.append(m_line);
    m_line.clear();
    m_overlong = false;
}

QList<QByteArray> SplitLines(const QByteArray &bytes)
{
    LineSplitter splitter;
    splitter.feed(bytes);
    splitter.finish();
    return splitter.takeLines();
}

QByteArray JoinLines(const QList<QByteArray> &lines)
{
    QByteArray bytes;
    // Two more bytes a line for CR LF: "a" and "bc" need 7.
    qsizetype total = 0;
    for (const QByteArray &line : lines)
        total += line.size() + 2;
    bytes.reserve(total);
    for (const QByteArray &line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

QByteArray ToFileLine(const QString &text)
{
    QByteArray line = platform::toCp936(text);
    // Replacing after the conversion is sound because no second byte of a code page 936 character
    // is as low as CR or LF.
    line.replace('\r', ' ');
    line.replace('\n', ' ');
    return line;
}

std::optional<QList<QByteArray>> ReadLineFile(const QString &path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // An empty file gives an empty list, which differs from no list at all.
    return SplitLines(file.readAll());
}

bool ReadLines(const QString &path, qsizetype maxLineBytes,
               const std::function<bool(const QByteArray &line)> &take)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    LineSplitter splitter(maxLineBytes);
    const auto handOver = [&] {
        for (const QByteArray &line : splitter.takeLines()) {
            if (!take(line))
                return false;
        }
        return true;
    };
    while (!file.atEnd()) {
        const QByteArray piece = file.read(ReadPiece);
        if (piece.isEmpty())
            break;
        splitter.feed(piece);
        // `take` has had enough. That is no failure, so the answer is still true.
        if (!handOver())
            return true;
    }
    splitter.finish();
    handOver();
    return true;
}

WriteResult WriteLineFile(const QString &path, const QList<QByteArray> &lines)
{
    return {!platform::replaceFile(path, JoinLines(lines)).has_value(), path};
}

} // namespace saved
