// Feeds the news reader replies made of arbitrary bytes: the first byte picks the
// outcome (a page, "not found" or another error), the rest is the downloaded body.
// Each input is one reply to a reader that may hold a notification already (second
// byte); what the reader then holds is checked against its rules.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QCoreApplication>
#include <QNetworkReply>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <TarnelFramework/global/tarnelsettings.h>

#include "global/corvantanewsreader.h"

namespace {

// A finished reply holding a body, as the access manager hands it over.
class FuzzNewsReply : public QNetworkReply
{
public:
    FuzzNewsReply(NetworkError error, const QByteArray& body)
        : _body(body)
    {
        open(QIODevice::ReadOnly);
        setError(error, QString());
        setFinished(true);
    }

    void abort() override {}
    qint64 bytesAvailable() const override { return _body.size() - _offset + QNetworkReply::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 count = qMin(maxSize, static_cast<qint64>(_body.size() - _offset));
        if (count <= 0)
            return _offset >= _body.size() ? -1 : 0;
        memcpy(data, _body.constData() + _offset, static_cast<size_t>(count));
        _offset += count;
        return count;
    }

private:
    QByteArray _body;
    qint64 _offset = 0;
};

// The reader with its setters open: a notification may be pending before the reply.
class FuzzNewsReader : public CorvantaNewsReader
{
public:
    using CorvantaNewsReader::sethasNewNotification;
    using CorvantaNewsReader::sethtml;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    static QCoreApplication application(*argc, *argv);
    // The reader reads its endpoint from the settings: a store of its own, empty,
    // so that no request is ever sent.
    static QTemporaryDir settingsDir;
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelFuzz"));
    QCoreApplication::setApplicationName(QStringLiteral("fuzz_newsreader"));
    TarnelSettings::instance().setnewsEndpoint(QString());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const QNetworkReply::NetworkError errors[] = {QNetworkReply::NoError, QNetworkReply::ContentNotFoundError,
                                                  QNetworkReply::ConnectionRefusedError,
                                                  QNetworkReply::SslHandshakeFailedError};
    const QNetworkReply::NetworkError error = errors[data[0] % 4];
    const bool pending = (data[1] & 1) != 0;
    const QByteArray body(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2));

    FuzzNewsReader reader;
    const QString earlier = QStringLiteral("<p>earlier</p>");
    if (pending) {
        reader.sethasNewNotification(true);
        reader.sethtml(earlier);
    }
    auto* reply = new FuzzNewsReply(error, body);
    reader.replyFinished(reply);
    delete reply;

    if (error == QNetworkReply::ContentNotFoundError) {
        if (reader.hasNewNotification() || !reader.html().isEmpty())
            std::abort();
    } else if (error == QNetworkReply::NoError && !pending && body.size() <= CorvantaNewsReader::MAXIMUM_PAGE_BYTES) {
        if (!reader.hasNewNotification() || reader.html() != QString::fromUtf8(body))
            std::abort();
        // Decoded text never holds more UTF-16 units than the page had bytes.
        if (reader.html().size() > body.size())
            std::abort();
    } else if (reader.hasNewNotification() != pending || reader.html() != (pending ? earlier : QString())) {
        std::abort();
    }
    return 0;
}
