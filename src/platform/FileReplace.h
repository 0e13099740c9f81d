#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// Puts `bytes` in place of the file at `path` in one step: written aside and flushed to the
// disk, then renamed over it, so that a reader, a crash or a power loss sees the old file or the
// new one, never a part of it. An existing file keeps its permissions. Returns the reason when
// the file could not be replaced (nothing has changed then), or nothing on success.
std::optional<QString> replaceFile(const QString &path, const QByteArray &bytes);

} // namespace platform
