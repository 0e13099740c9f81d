#pragma once

#include <QString>
#include <QtGlobal>

// The single-instance hand-off: a second copy passes its command-line text to the copy that
// already runs, over a local socket. A message is the text in code page 936 and one zero
// byte; the receiver answers with one byte as soon as it has taken the text.
namespace platform::handoff {

// Larger messages (the zero byte included) are refused by the sender and dropped unread by
// the receiver.
inline constexpr qsizetype MaxMessageBytes = 64 * 1024;
// A client must have sent its whole message within this time.
inline constexpr int MessageTimeoutMs = 2000;
// How long a second copy waits for the first copy's answer.
inline constexpr int ReplyTimeoutMs = 5000;

// The socket lives beside the one-instance lock in the user's private instance folder, so that
// copies run by different users never meet; empty when that folder is refused.
QString serverPath(const QString &name);

// The other end of a connected local socket runs under this user.
bool peerIsSameUser(qintptr socketDescriptor);

} // namespace platform::handoff
