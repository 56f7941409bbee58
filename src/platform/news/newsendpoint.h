#ifndef NEWSENDPOINT_H
#define NEWSENDPOINT_H

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

/**
 * @brief A news endpoint on this machine: an HTTP/1.1 server that answers every
 * GET with the page it holds ("200 OK", "text/html; charset=utf-8"), or "404 Not
 * Found" while it holds none. Each connection serves one request and is closed.
 *
 * Listens on 127.0.0.1 only. It keeps the request line and the header names of
 * every request it answered, and counts the connections it accepted. A request
 * whose head exceeds MAXIMUM_REQUEST_HEAD_BYTES is answered "400 Bad Request".
 *
 * Thread of its creation only.
 */
class NewsEndpoint : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype MAXIMUM_REQUEST_HEAD_BYTES = 16384;

    struct Request
    {
        QByteArray requestLine;
        QList<QByteArray> headerNames; // in lower case, in arrival order
    };

    explicit NewsEndpoint(QObject* parent = nullptr);
    ~NewsEndpoint() override;

    /// Starts listening on 127.0.0.1 (any free port when @p port is 0).
    bool listen(quint16 port = 0);
    quint16 port() const;
    /// The page's URL, "http://127.0.0.1:<port>" followed by @p path.
    QString url(const QString& path = QStringLiteral("/news.html")) const;

    /// The page served from now on.
    void setPage(const QByteArray& page);
    /// No page from now on: requests are answered 404.
    void clearPage();
    bool hasPage() const { return _hasPage; }

    /// Whether answers announce their length (default); without it the body ends when the connection closes.
    void setAnnouncesLength(bool announces) { _announcesLength = announces; }

    const QList<Request>& requests() const { return _requests; }
    int connectionCount() const { return _connectionCount; }

Q_SIGNALS:
    /// A request was answered (its record is the last of requests()).
    void requestAnswered();

private:
    void _read(QTcpSocket* socket);
    void _answer(QTcpSocket* socket, const QByteArray& status, const QByteArray& body);

    QTcpServer _server;
    QHash<QTcpSocket*, QByteArray> _buffers;
    QByteArray _page;
    bool _hasPage = false;
    bool _announcesLength = true;
    QList<Request> _requests;
    int _connectionCount = 0;
};

#endif // NEWSENDPOINT_H
