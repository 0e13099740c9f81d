#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The plain line files Pomelo keeps in its program folder (pages.dat, recents.dat): code page
// 936 bytes, every line ended by CR LF, no header. Lines are kept as bytes so that a file
// written by another copy, or by hand, goes back to disk exactly as it came.
namespace saved {

// Outcome of a file rewrite. On failure the previous file is still in place, untouched. The
// path is empty when nothing was written.
struct WriteResult
{
    bool ok = true;
    QString path;

    explicit operator bool() const { return ok; }
};

// Splits bytes that arrive piece by piece into lines. CR LF, a lone LF and a lone CR each end
// a line, also when a piece ends between the CR and the LF; a last line without an end counts
// once finish() is called; nothing is trimmed and empty lines count. A line longer than
// `maxLineBytes` is passed over without ever being held whole, so that a file of any size
// costs little memory.
class LineSplitter
{
public:
    static constexpr qsizetype NoLimit = -1;

    explicit LineSplitter(qsizetype maxLineBytes = NoLimit);

    void feed(QByteArrayView bytes);
    // The end of the bytes: a last line without its end is complete now.
    void finish();
    // The lines completed since the last call.
    QList<QByteArray> takeLines();

private:
    void endLine();

    qsizetype m_maxLineBytes;
    QByteArray m_line;
    bool m_overlong = false;
    bool m_afterCr = false;
    QList<QByteArray> m_lines;
};

// Splits file bytes into lines, as LineSplitter does.
QList<QByteArray> SplitLines(const QByteArray &bytes);

// The file form of a list: every line followed by CR LF; an empty list is no bytes at all.
QByteArray JoinLines(const QList<QByteArray> &lines);

// A text as one file line in code page 936. A line break inside the text would split it into
// two lines and shift every record after it, so each CR and LF becomes a blank.
QByteArray ToFileLine(const QString &text);

// The lines of the file, or nothing when it does not exist or cannot be read.
std::optional<QList<QByteArray>> ReadLineFile(const QString &path);

// Reads the file piece by piece and hands its lines, in order, to `take` until it returns
// false; lines longer than `maxLineBytes` are left out. Returns false when the file does not
// exist or cannot be read.
bool ReadLines(const QString &path, qsizetype maxLineBytes,
               const std::function<bool(const QByteArray &line)> &take);

// Replaces the file by the lines in one step: the new content goes to a temporary file that
// is renamed over the old one only once it is complete.
WriteResult WriteLineFile(const QString &path, const QList<QByteArray> &lines);

} // namespace saved
