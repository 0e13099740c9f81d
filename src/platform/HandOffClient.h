#pragma once

#include "platform/HandOff.h"

#include <QString>

namespace platform {

enum class HandOffResult {
    NoReceiver, // nobody listens (the first copy has no main window yet): nothing was sent
    Delivered,  // the receiver has run its handler
    Unanswered, // sent, but no answer came in time or the receiver dropped the message
    TooLong,    // the text in code page 936 and its zero byte exceed MaxMessageBytes: not sent
};

// Sends text to the first copy's hand-off server and waits, at most timeoutMs, for its answer.
// Blocks the calling thread; meant for a second copy that ends right after.
HandOffResult sendHandOff(const QString &name, const QString &text,
                          int timeoutMs = handoff::ReplyTimeoutMs);

} // namespace platform
