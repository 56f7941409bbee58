// Quick tests of the log view inside a log-stream window's content: the clear
// button, the level filter, the rows, following new records and the tooltip.
// The streams are real ones, subscribed to an endpoint where nobody publishes;
// the tests raise their records through the stream's own logReceived signal.

#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuickTest/quicktest.h>

#include "logstestregistration.h"
#include "orvtestports.h"

// Makes streams for the QML tests and owns them.
class LogsViewTestStreams : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE LogStream* newStream()
    {
        return new LogStream(QStringLiteral("agent"), QStringLiteral("uuid"), QStringLiteral("host"),
                             QStringLiteral("tcp://127.0.0.1:%1").arg(orvtest::freeTcpPort()), this);
    }
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        registerLogsTestQmlTypes();
        engine->rootContext()->setContextProperty(QStringLiteral("logsViewTestStreams"), &_streams);
    }

private:
    LogsViewTestStreams _streams;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_logsview, Setup)

#include "tst_logsview.moc"
