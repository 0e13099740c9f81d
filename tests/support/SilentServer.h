#pragma once

#include <QHostAddress>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

// A server on 127.0.0.1 that takes every connection and reads its request line, but never
// answers: a page on it stays loading until its own bound gives up.
class SilentServer : public QObject
{
public:
    SilentServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                ++m_connections;
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    if (!socket->canReadLine())
                        return;
                    const QList<QByteArray> request = socket->readLine().split(' ');
                    if (request.size() > 1)
                        requests.append(QString::fromLatin1(request.at(1)));
                });
            }
        });
    }
    // Host and port, as a site name.
    QString site() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }
    QString url(const QString &path) const { return QStringLiteral("http://") + site() + path; }
    bool wasContacted() const { return m_connections > 0; }

    // The paths asked for, in order.
    QStringList requests;

private:
    QTcpServer m_server;
    int m_connections = 0;
};
