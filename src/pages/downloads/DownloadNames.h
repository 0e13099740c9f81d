#pragma once

#include <QString>

#include <functional>

// The names downloaded files are saved under.
namespace downloads {

// The longest file name, in UTF-8 bytes, that a download is given, so that " (n)" and the
// temporary ending still fit in the 255 bytes a file system takes.
constexpr int MaxFileNameBytes = 240;

// The name the server proposes is outside input: only its last path part is kept, without
// control and direction-changing characters and blanks at its ends, cut to MaxFileNameBytes
// with its extension kept. A name of nothing or only dots becomes "下载".
QString cleanFileName(const QString &suggested);

// `name` when `taken` says it is free, else the first free of "name (2).ext", "name (3).ext", …
// A compressed tar archive keeps ".tar" with its extension.
QString uniqueFileName(const QString &name, const std::function<bool(const QString &)> &taken);

// The name a transfer writes under until the file is whole.
QString temporaryFileName(const QString &finalName);

} // namespace downloads
