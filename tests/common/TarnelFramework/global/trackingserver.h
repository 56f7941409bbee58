#ifndef TRACKINGSERVER_H
#define TRACKINGSERVER_H

#include <QDebug>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>

#include <algorithm>

struct TrackingRequest
{
    QByteArray requestLine;
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QList<QPair<QString, QString>> items;

    bool has(const QString& key) const
    {
        for (const auto& item : items) {
            if (item.first == key)
                return true;
        }
        return false;
    }

    QString value(const QString& key) const
    {
        for (const auto& item : items) {
            if (item.first == key)
                return item.second;
        }
        return QString();
    }
};

// A tracking endpoint on 127.0.0.1 that answers 200 to every request and keeps
// what it received.
class TrackingServer : public QTcpServer
{
public:
    TrackingServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { _read(socket); });
                // A later socket may be given the same address: it starts with a buffer of its own.
                connect(socket, &QTcpSocket::disconnected, this, [this, socket]() { _buffers.remove(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1/matomo.php").arg(serverPort()); }

    /// Waits (at most WAIT_MS) for @p count requests, then QUIET_MS longer to see that no other
    /// comes; whether exactly @p count came. A mismatch is reported in a warning that lists them.
    bool receiveExactly(qsizetype count)
    {
        return _receiveExactly(count, [](const TrackingRequest&) { return true; }, QString());
    }

    /// Waits (at most WAIT_MS) for @p count requests holding @p key with @p value, then QUIET_MS
    /// longer; whether exactly @p count requests came in all, each holding it. Waiting for the
    /// requests themselves, not for a number of any kind: one of an earlier step that comes late
    /// does not stand in for one of these. A mismatch is reported in a warning that lists them.
    bool receiveExactly(qsizetype count, const QString& key, const QString& value)
    {
        return _receiveExactly(
            count, [&](const TrackingRequest& request) { return request.has(key) && request.value(key) == value; },
            QStringLiteral(" holding %1=%2").arg(key, value));
    }

    /// Waits (at most 5 s) until no request has come for QUIET_MS, so that none of an
    /// earlier step arrives later.
    void settle()
    {
        QElapsedTimer timer;
        timer.start();
        qsizetype seen = -1;
        while (seen != requests.size() && timer.elapsed() < 5000) {
            seen = requests.size();
            QTest::qWait(QUIET_MS);
        }
    }

    /// How many requests hold @p key with @p value once none is on its way; first waits (at most WAIT_MS) for
    /// @p atLeast of them: on a busy machine a request can come later than the quiet time settle() waits for.
    qsizetype settledCount(const QString& key, const QString& value, qsizetype atLeast = 0)
    {
        // Too few after the wait: the caller's comparison says so.
        (void)QTest::qWaitFor([&]() { return requestsWith(key, value).size() >= atLeast; }, WAIT_MS);
        settle();
        return requestsWith(key, value).size();
    }

    /// The requests holding @p key with @p value, in arrival order.
    QList<TrackingRequest> requestsWith(const QString& key, const QString& value) const
    {
        QList<TrackingRequest> found;
        for (const TrackingRequest& request : requests) {
            if (request.has(key) && request.value(key) == value)
                found.append(request);
        }
        return found;
    }

    // Time left for a request that should not exist to show up anyway.
    static constexpr int QUIET_MS = 300;
    // Bound of a wait for requests that are due. Generous: a request is the last step of work
    // that may sync a file to disk or open a window first, and a sanitizer build on two busy
    // cores has been seen to take more than 5 s for it; a wait ends as soon as they came.
    static constexpr int WAIT_MS = 30000;

    QList<TrackingRequest> requests;

private:
    template<typename Matches>
    bool _receiveExactly(qsizetype count, const Matches& matches, const QString& what)
    {
        const auto matching = [&]() {
            return std::count_if(requests.cbegin(), requests.cend(), matches);
        };
        QElapsedTimer clock;
        clock.start();
        if (count > 0)
            (void)QTest::qWaitFor([&]() { return matching() >= count; }, WAIT_MS);
        QTest::qWait(QUIET_MS);
        if (requests.size() == count && matching() == count)
            return true;
        QStringList received;
        for (const TrackingRequest& request : std::as_const(requests)) {
            received.append(request.has(QStringLiteral("e_a")) ? QStringLiteral("event %1").arg(request.value(QStringLiteral("e_a")))
                                                                : QStringLiteral("page %1").arg(request.value(QStringLiteral("url"))));
        }
        // One pass: a received text holding "%1" is not substituted again.
        qWarning().noquote() << QStringLiteral("Expected %1 usage request(s)%2, received %3 in %4 ms: [%5]")
                                    .arg(QString::number(count), what, QString::number(requests.size()),
                                         QString::number(clock.elapsed()), received.join(QStringLiteral("; ")));
        return false;
    }

    void _read(QTcpSocket* socket)
    {
        QByteArray& buffer = _buffers[socket];
        buffer.append(socket->readAll());
        for (;;) {
            const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            TrackingRequest request;
            const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
            request.requestLine = lines.value(0).trimmed();
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0)
                    request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
            }
            const qsizetype length = request.headers.value("content-length").toLongLong();
            if (buffer.size() < headerEnd + 4 + length)
                return;
            const QByteArray body = buffer.mid(headerEnd + 4, length);
            buffer.remove(0, headerEnd + 4 + length);
            for (const QByteArray& pair : body.split('&')) {
                const qsizetype equal = pair.indexOf('=');
                request.items.append({QUrl::fromPercentEncoding(pair.left(equal)), QUrl::fromPercentEncoding(pair.mid(equal + 1))});
            }
            requests.append(request);
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
        }
    }

    QHash<QTcpSocket*, QByteArray> _buffers;
};

#endif // TRACKINGSERVER_H
