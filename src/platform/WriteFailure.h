#pragma once

#include <QString>

namespace platform {

// "Unable to write to <full path>", the one text for a file the program could not write.
QString writeFailureText(const QString &path);

// The one way a failed write reaches the user: an error box with that text, once for a file
// until a write to it succeeds again, so a read-only file does not bring a box for every
// change. The caller goes on; nothing is thrown.
void reportWriteFailure(const QString &path);
// A write to the file succeeded: its next failure is told again.
void reportWriteSuccess(const QString &path);

} // namespace platform
