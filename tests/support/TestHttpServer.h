#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QSslConfiguration>
#include <QTcpServer>

#include <memory>

// A small HTTP/1.1 server on 127.0.0.1 for tests: serves fixed bodies by path and
// records every path requested, so a test can tell what the browser fetched. Given a TLS
// configuration it serves https instead.
class TestHttpServer : public QObject
{
    Q_OBJECT
public:
    explicit TestHttpServer(QObject *parent = nullptr);
    explicit TestHttpServer(const QSslConfiguration &tls, QObject *parent = nullptr);

    // Serves `body` for `path` (with its query, if any) with the given content type.
    void route(const QString &path, const QByteArray &body,
               const QByteArray &contentType = "text/html; charset=utf-8");
    // Serves `body` for `path` only to a request that logs in as user:password with HTTP basic
    // authentication; any other gets 401, the realm and `refusal` as its body.
    void routeWithLogin(const QString &path, const QByteArray &body, const QByteArray &userAndPassword,
                        const QByteArray &realm, const QByteArray &refusal);
    QString url(const QString &path) const;
    quint16 port() const;

    QStringList requests() const { return m_requests; }
    bool wasRequested(const QString &path) const { return m_requests.contains(path); }
    void clearRequests() { m_requests.clear(); }
    // The named header's value in each request so far, in order; empty where one lacked it.
    QList<QByteArray> headerValues(const QByteArray &name) const;

signals:
    void requested(const QString &path);

private:
    struct Route
    {
        QByteArray body;
        QByteArray contentType;
        QByteArray login;       // "user:password" that the route asks for; empty when none
        QByteArray realm;
        QByteArray refusal;
    };
    void listen();
    void serve(class QTcpSocket *socket);

    std::unique_ptr<QTcpServer> m_server;
    bool m_tls = false;
    QHash<QString, Route> m_routes;
    QStringList m_requests;
    QList<QByteArray> m_heads;
};
