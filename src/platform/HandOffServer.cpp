#include "HandOffServer.h"

#include "platform/Codepage.h"
#include "platform/HandOff.h"

#include <QLocalSocket>
#include <QTimer>

namespace platform {

namespace {
// Any byte will do: the sender only waits for one to arrive.
constexpr char Acknowledgement = '\x06';
} // namespace

HandOffServer::HandOffServer(QObject *parent)
    : QObject(parent)
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &HandOffServer::acceptPending);
}

HandOffServer::~HandOffServer()
{
    // Sockets still open close while the server goes; none of that may reach this object.
    for (QLocalSocket *socket : m_server.findChildren<QLocalSocket *>())
        socket->disconnect(this);
}

bool HandOffServer::listen(const QString &name)
{
    const QString path = handoff::serverPath(name);
    if (path.isEmpty())
        return false;
    QLocalServer::removeServer(path);
    return m_server.listen(path);
}

bool HandOffServer::isListening() const
{
    return m_server.isListening();
}

void HandOffServer::acceptPending()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!handoff::peerIsSameUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Bounds what a client can make this process hold; one byte more than a message
        // may take tells an oversize message apart.
        socket->setReadBufferSize(handoff::MaxMessageBytes + 1);
        auto *deadline = new QTimer(socket);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, this, [this, socket, deadline] { drop(socket, deadline); });
        connect(socket, &QLocalSocket::readyRead, this,
                [this, socket, deadline] { readMessage(socket, deadline); });
        deadline->start(handoff::MessageTimeoutMs);
    }
}

void HandOffServer::readMessage(QLocalSocket *socket, QTimer *deadline)
{
    const QByteArray pending = socket->peek(socket->bytesAvailable());
    const qsizetype end = pending.indexOf('\0');
    if (end < 0) {
        if (pending.size() >= handoff::MaxMessageBytes)
            drop(socket, deadline);
        return;
    }
    if (end >= handoff::MaxMessageBytes) {
        drop(socket, deadline);
        return;
    }

    // From here on this connection is answered or dropped, whatever else arrives.
    socket->disconnect(this);
    deadline->stop();
    const QString text = fromCp936(pending.left(end));
    // The text is in this process's hands now: the sender may end before the page is built.
    socket->write(&Acknowledgement, 1);
    socket->flush();
    socket->disconnectFromServer();
    emit received(text);
}

// Without an answer: the sender sees the connection close.
void HandOffServer::drop(QLocalSocket *socket, QTimer *deadline)
{
    socket->disconnect(this);
    deadline->stop();
    socket->abort();
    socket->deleteLater();
}

} // namespace platform
