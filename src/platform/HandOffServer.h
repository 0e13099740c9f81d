#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

class QLocalSocket;
class QTimer;

namespace platform {

// The first copy's end of the hand-off. Runs on the thread that owns it (the user-interface
// thread) and never blocks it: a message is taken in as its bytes arrive.
class HandOffServer : public QObject
{
    Q_OBJECT

public:
    explicit HandOffServer(QObject *parent = nullptr);
    ~HandOffServer() override;

    // Starts listening at handoff::serverPath(name), replacing a socket file left behind by a
    // copy that has died. Only the holder of the instance lock may call this. False when the
    // instance folder is refused or the socket cannot be made.
    bool listen(const QString &name);
    bool isListening() const;

signals:
    // The text of one complete message. The sender gets its answer once every handler
    // connected here has returned.
    void received(const QString &text);

private:
    void acceptPending();
    void readMessage(QLocalSocket *socket, QTimer *deadline);
    void drop(QLocalSocket *socket, QTimer *deadline);

    QLocalServer m_server;
};

} // namespace platform
