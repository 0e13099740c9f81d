/*
 * Listens on a loopback port and answers each complete request head from a table of fixed routes,
 * in plain HTTP or over TLS. Both constructors end in listen(), which hands the incoming data of
 * each socket to serve(); that gathers the head, records it with its path, writes one response and
 * closes the connection. Routes are looked up when a request arrives, so they can be added while
 * the server runs.
 */
#include "TestHttpServer.h"

#include <QSslServer>
#include <QTcpSocket>

TestHttpServer::TestHttpServer(QObject *parent) : QObject(parent), m_server(std::make_unique<QTcpServer>())
{
    listen();
}

TestHttpServer::TestHttpServer(const QSslConfiguration &tls, QObject *parent) : QObject(parent), m_tls(true)
{
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(tls);
    // Moved in only once configured, since the member's base type knows nothing of TLS settings.
    m_server = std::move(server);
    listen();
}

void TestHttpServer::listen()
{
    // Port 0 lets the system pick a free port, so port() and url() mean something only after this.
    m_server->listen(QHostAddress::LocalHost, 0);
    // This signal comes once a connection is in the queue, which over TLS is after the handshake,
    // so the loop finds a socket ready to read.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

void TestHttpServer::route(const QString &path, const QByteArray &body, const QByteArray &contentType)
{
    // The empty login marks a route open to everyone; a route already set for the path is
    // replaced.
    m_routes.insert(path, {body, contentType, {}, {}, {}});
}

void TestHttpServer::routeWithLogin(const QString &path, const QByteArray &body, const QByteArray &userAndPassword,
                                    const QByteArray &realm, const QByteArray &refusal)
{
    m_routes.insert(path, {body, "text/html; charset=utf-8", userAndPassword, realm, refusal});
}

QString TestHttpServer::url(const QString &path) const
{
    // The path goes in last: an escape in it such as %20 would be taken for a placeholder by a
    // later arg().
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(m_tls ? QStringLiteral("https") : QStringLiteral("http")).arg(port()).arg(path);
}

quint16 TestHttpServer::port() const
{
    return m_server->serverPort();
}

QList<QByteArray> TestHttpServer::headerValues(const QByteArray &name) const
{
    const QByteArray prefix = name.toLower() + ':';
    QList<QByteArray> values;
    for (const QByteArray &head : m_heads) {
        // Declared per request, so one without the header still adds an empty value and positions
        // keep matching the requests.
        QByteArray value;
        for (const QByteArray &line : head.split('\n')) {
            if (line.toLower().startsWith(prefix))
                value = line.mid(prefix.size()).trimmed();
        }
        values.append(value);
    }
    return values;
}

void TestHttpServer::serve(QTcpSocket *socket)
{
    // Wait for the whole request head; bodies of test requests are ignored.
    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    // A head may arrive in pieces; what came so far is kept on the socket until the blank line
    // that ends it.
    if (!head.contains("\r\n\r\n")) {
        socket->setProperty("head", head);
        return;
    }
    socket->setProperty("head", QByteArray());
    // "GET /a?b=1 HTTP/1.1" gives "/a?b=1": the query stays part of the path and must match the
    // route's.
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QString path = requestLine.size() > 1 ? QString::fromLatin1(requestLine.at(1)) : QString();
    m_requests.append(path);
    m_heads.append(head);
    emit requested(path);

    QByteArray response;
    const auto it = m_routes.constFind(path);
    if (it == m_routes.constEnd()) {
        const QByteArray body = "not found";
        response = "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\nContent-Length: "
                   + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    } else if (!it->login.isEmpty() && !head.contains("\r\nAuthorization: Basic " + it->login.toBase64() + "\r\n")) {
        response = "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"" + it->realm
                   + "\"\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
                   + QByteArray::number(it->refusal.size()) + "\r\nConnection: close\r\n\r\n" + it->refusal;
    } else {
        response = "HTTP/1.1 200 OK\r\nContent-Type: " + it->contentType
                   + "\r\nCache-Control: no-store\r\nContent-Length: " + QByteArray::number(it->body.size())
                   + "\r\nConnection: close\r\n\r\n" + it->body;
    }
    socket->write(response);
    // Closes only after the response is written out; the disconnected signal then deletes the
    // socket.
    socket->disconnectFromHost();
}
