#ifndef CORVANTANEWSREADER_H
#define CORVANTANEWSREADER_H

#include <optional>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

class QNetworkAccessManager;
class QNetworkReply;

/**
 * @brief Polls the maker's news page and tells QML when there is news.
 *
 * The page's address is the setting TarnelSettings::newsEndpoint, read at each
 * poll: empty by default, and then no request is ever sent. An address is used
 * only under the rule of the usage-tracking endpoint (Analytics::isUsableEndpoint:
 * "https", or "http" to this machine). The first poll is sent at construction,
 * then one every POLL_INTERVAL_MS.
 *
 * The first page taken sets hasNewNotification, puts the page in html (decoded
 * as UTF-8, invalid bytes replaced) and emits newNotification. While that
 * notification is pending, further pages change nothing; an answer "not found"
 * (HTTP 404) withdraws it and empties html. Other failures, certificate errors
 * (the reply is aborted) and pages over MAXIMUM_PAGE_BYTES (the download is
 * aborted) change nothing: the next poll tries again.
 *
 * Creatable QML type "CorvantaNewsReader" of the program's module. GUI thread only.
 */
class CorvantaNewsReader : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString html READ html NOTIFY htmlChanged)
    Q_PROPERTY(bool hasNewNotification READ hasNewNotification NOTIFY hasNewNotificationChanged)

public:
    /// Interval between two polls (one hour).
    static constexpr int POLL_INTERVAL_MS = 3600000;
    /// Largest page taken; a longer download is aborted.
    static constexpr qint64 MAXIMUM_PAGE_BYTES = 1024 * 1024;

    explicit CorvantaNewsReader(QObject* parent = nullptr);
    ~CorvantaNewsReader() override;

    QString html() const { return _html; }
    bool hasNewNotification() const { return _hasNewNotification; }

    /// The text of a downloaded page: @p body decoded as UTF-8 (invalid bytes replaced);
    /// nothing when it holds more than MAXIMUM_PAGE_BYTES.
    static std::optional<QString> pageFromBody(const QByteArray& body);

public Q_SLOTS:
    void replyFinished(QNetworkReply* reply);

Q_SIGNALS:
    void htmlChanged();
    void hasNewNotificationChanged();
    void newNotification();

protected:
    /// The repeating poll timer (tests shorten its interval).
    QTimer& pollTimer() { return _pollTimer; }
    /// Sends one request for the page, when the endpoint setting holds a usable address.
    void sendRequest();

    void sethtml(const QString& html);
    void sethasNewNotification(bool hasNewNotification);

private:
    Q_DISABLE_COPY_MOVE(CorvantaNewsReader)

    QNetworkAccessManager* _networkAccessManager = nullptr;
    QTimer _pollTimer;
    QString _html;
    bool _hasNewNotification = false;
};

#endif // CORVANTANEWSREADER_H
