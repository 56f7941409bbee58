#ifndef TST_REQUESTCOUNTER_H
#define TST_REQUESTCOUNTER_H

#include <QTcpServer>
#include <QTcpSocket>

// A loopback HTTP server that counts the requests it receives and answers
// each with a tiny picture; a tooltip must never reach it.
class RequestCounter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int requests READ requests NOTIFY requestsChanged)
    Q_PROPERTY(QString url READ url CONSTANT)

public:
    RequestCounter()
    {
        _server.listen(QHostAddress::LocalHost);
        connect(&_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = _server.nextPendingConnection()) {
                ++_requests;
                Q_EMIT requestsChanged();
                socket->write("HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n");
                socket->disconnectFromHost();
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    int requests() const { return _requests; }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/picture.png").arg(_server.serverPort()); }

Q_SIGNALS:
    void requestsChanged();

private:
    QTcpServer _server;
    int _requests = 0;
};

#endif // TST_REQUESTCOUNTER_H
