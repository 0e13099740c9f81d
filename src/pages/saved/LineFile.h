#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The plain line files Pomelo keeps in its program folder (pages.dat, recents.dat): code page
// 936 bytes, every line ended by CR LF, no header. Lines are kept as bytes so that a file
// written by another copy, or by hand, goes back to disk exactly as it came.
namespace saved {

// Outcome of a file rewrite. On failure the previous file is still in place, untouched.
struct WriteResult
{
    bool ok = true;
    QString error;

    explicit operator bool() const { return ok; }
};

// Splits file bytes into lines. CR LF, a lone LF and a lone CR each end a line; a last line
// without an end counts; nothing is trimmed and empty lines count.
QList<QByteArray> SplitLines(const QByteArray &bytes);

// The file form of a list: every line followed by CR LF; an empty list is no bytes at all.
QByteArray JoinLines(const QList<QByteArray> &lines);

// A text as one file line in code page 936. A line break inside the text would split it into
// two lines and shift every record after it, so each CR and LF becomes a blank.
QByteArray ToFileLine(const QString &text);

// The lines of the file, or nothing when it does not exist or cannot be read.
std::optional<QList<QByteArray>> ReadLineFile(const QString &path);

// Replaces the file by the lines in one step: the new content goes to a temporary file that
// is renamed over the old one only once it is complete.
WriteResult WriteLineFile(const QString &path, const QList<QByteArray> &lines);

} // namespace saved
