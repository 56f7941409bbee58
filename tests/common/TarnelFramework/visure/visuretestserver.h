// A recording HTTP/1.1 server on 127.0.0.1 that plays the requirements
// server: answers per path, or from a queue in the order requests arrive.
#ifndef VISURETESTSERVER_H
#define VISURETESTSERVER_H

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <utility>

struct TstVisureRequest
{
    QByteArray method;
    QByteArray path;
    QHash<QByteArray, QByteArray> headers; // lower-case names
    QByteArray body;
};

struct TstVisureAnswer
{
    int status = 200;
    QByteArray reason = "OK";
    QByteArray body;
    bool close = false; // closes the connection without answering
    bool hold = false;  // answers only on release()
};

/// HTTP/1.1 server on 127.0.0.1 that records every request and answers per path.
class TstVisureServer : public QTcpServer
{
public:
    // Drains all pending connections on each signal. Both lambdas and the deletion are tied to the
    // socket, so they end with it. The constructor does not listen; the caller must call listen()
    // first.
    TstVisureServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket* socket = nextPendingConnection())
            {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket]() { _read(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    // Valid only while listening, because serverPort() is 0 otherwise.
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }
    QByteArrayList paths() const
    {
        QByteArrayList result;
        for (const TstVisureRequest& request : requests)
            result.append(request.path);
        return result;
    }
    // Matches the whole request target, so a query string is part of the path.
    int count(const QByteArray& path) const { return paths().count(path); }

    /// Answers every held request.
    void release()
    {
        // The list is taken and cleared first, so a request held from here on waits for the next
        // release(). The answer is looked up now, which lets a test set it in answers while the
        // request waits.
        const auto held = _held;
        _held.clear();
        for (const auto& [socket, path] : held)
            if (socket != nullptr)
                _answer(socket, answers.value(path));
    }

    // Looked up by exact path and not used up; a path found here leaves the queue untouched.
    QHash<QByteArray, TstVisureAnswer> answers;
    /// Answers of the paths not in answers, in the order requests arrive.
    QList<TstVisureAnswer> queued;
    /// The answer when neither gives one.
    TstVisureAnswer fallback{404, "Not Found", "{}"};
    QList<TstVisureRequest> requests;

private:
    void _read(QTcpSocket* socket)
    {
        // One signal may bring part of a request or several, so bytes collect per socket and the
        // loop cuts off complete requests until the rest is too short.
        QByteArray& buffer = _buffers[socket];
        buffer += socket->readAll();
        while (true)
        {
            const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            TstVisureRequest request;
            const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
            const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
            request.method = requestLine.value(0);
            request.path = requestLine.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i)
            {
                const qsizetype colon = lines.at(i).indexOf(':');
                if (colon > 0)
                    request.headers.insert(lines.at(i).left(colon).trimmed().toLower(),
                                           lines.at(i).mid(colon + 1).trimmed());
            }
            // A missing Content-Length converts to 0, meaning no body. For "POST /a HTTP/1.1" with
            // the single header "Content-Length: 5", headerEnd is 35, the body starts at 39 and
            // the request is complete at 44 bytes.
            const qsizetype length = request.headers.value("content-length").toLongLong();
            if (buffer.size() < headerEnd + 4 + length)
                return;
            request.body = buffer.mid(headerEnd + 4, length);
            buffer.remove(0, headerEnd + 4 + length);
            // Recorded before an answer is chosen, so closed and held requests count too.
            requests.append(request);

            TstVisureAnswer answer = fallback;
            if (answers.contains(request.path))
                answer = answers.value(request.path);
            else if (!queued.isEmpty())
                answer = queued.takeFirst();
            if (answer.close)
            {
                // Leaves the loop as well, so further requests already buffered are neither
                // recorded nor answered.
                socket->disconnectFromHost();
                return;
            }
            if (answer.hold)
                _held.append({QPointer<QTcpSocket>(socket), request.path});
            else
                _answer(socket, answer);
        }
    }

    // Content-Length tells the client where the body ends, since the connection stays open for
    // more requests.
    static void _answer(QTcpSocket* socket, const TstVisureAnswer& answer)
    {
        QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + answer.reason + "\r\n";
        response += "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(answer.body.size())
                    + "\r\n\r\n" + answer.body;
        socket->write(response);
    }

    QHash<QTcpSocket*, QByteArray> _buffers;
    // QPointer turns null when a client disconnects and its socket is deleted, which release()
    // checks before writing.
    QList<std::pair<QPointer<QTcpSocket>, QByteArray>> _held;
};

#endif // VISURETESTSERVER_H
