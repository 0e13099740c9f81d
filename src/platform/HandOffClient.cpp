#include "HandOffClient.h"

#include "platform/Codepage.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

namespace platform {

HandOffResult sendHandOff(const QString &name, const QString &text, int timeoutMs)
{
    QByteArray message = toCp936(text);
    message.append('\0');
    // Told here, where the user started it: the receiver could only drop it.
    if (message.size() > handoff::MaxMessageBytes)
        return HandOffResult::TooLong;

    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(handoff::serverPath(name));
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return HandOffResult::NoReceiver;
    // Whoever listens at that name must be this user's own copy, or it learns nothing.
    if (!handoff::peerIsSameUser(socket.socketDescriptor())) {
        socket.abort();
        return HandOffResult::NoReceiver;
    }

    socket.write(message);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return HandOffResult::Unanswered;
    }
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return HandOffResult::Unanswered;
    }
    socket.disconnectFromServer();
    return HandOffResult::Delivered;
}

} // namespace platform
