#include "newsendpoint.h"

#include <QHostAddress>
#include <QTcpSocket>


NewsEndpoint::NewsEndpoint(QObject* parent)
    : QObject(parent)
{
    connect(&_server, &QTcpServer::newConnection, this, [this]() {
        while (QTcpSocket* socket = _server.nextPendingConnection()) {
            ++_connectionCount;
            connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { _read(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket]() {
                _buffers.remove(socket);
                socket->deleteLater();
            });
        }
    });
}


NewsEndpoint::~NewsEndpoint() = default;


bool NewsEndpoint::listen(quint16 port)
{
    return _server.listen(QHostAddress::LocalHost, port);
}


quint16 NewsEndpoint::port() const
{
    return _server.serverPort();
}


QString NewsEndpoint::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}


void NewsEndpoint::setPage(const QByteArray& page)
{
    _page = page;
    _hasPage = true;
}


void NewsEndpoint::clearPage()
{
    _page.clear();
    _hasPage = false;
}


void NewsEndpoint::_read(QTcpSocket* socket)
{
    QByteArray& buffer = _buffers[socket];
    buffer.append(socket->readAll());
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        if (buffer.size() > MAXIMUM_REQUEST_HEAD_BYTES)
            _answer(socket, QByteArrayLiteral("400 Bad Request"), QByteArray());
        return;
    }

    Request request;
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    request.requestLine = lines.value(0).trimmed();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headerNames.append(lines[i].left(colon).trimmed().toLower());
    }
    _requests.append(request);

    if (!request.requestLine.startsWith("GET "))
        _answer(socket, QByteArrayLiteral("405 Method Not Allowed"), QByteArray());
    else if (_hasPage)
        _answer(socket, QByteArrayLiteral("200 OK"), _page);
    else
        _answer(socket, QByteArrayLiteral("404 Not Found"), QByteArrayLiteral("no news"));
    Q_EMIT requestAnswered();
}


void NewsEndpoint::_answer(QTcpSocket* socket, const QByteArray& status, const QByteArray& body)
{
    _buffers.remove(socket);
    socket->disconnect(this);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QByteArray head = "HTTP/1.1 " + status + "\r\nContent-Type: text/html; charset=utf-8\r\n";
    if (_announcesLength)
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    socket->write(head + "Connection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
}
