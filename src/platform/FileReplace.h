#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// How far replacing a file waits for the disk. Data the user would miss is flushed before the
// file is replaced; what can be written again at no loss (a default written back) need not be.
enum class Flush { BeforeReplace, Skip };

// Puts `bytes` in place of the file at `path` in one step: written aside, then renamed over it,
// so that a reader or a crash sees the old file or the new one, never a part of it. An existing
// file keeps its permissions; a new file is always created the flushed way. Returns the reason
// when the file could not be replaced (nothing has changed then), or nothing on success.
std::optional<QString> replaceFile(const QString &path, const QByteArray &bytes,
                                   Flush flush = Flush::BeforeReplace);

} // namespace platform
