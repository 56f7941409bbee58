// Service calls of snippets against a real agent on the loopback device: typed
// arguments arrive as sent, numbers beyond 32 bits are not cut, and arguments
// the bus cannot carry are reported at the caller's line with nothing called.
#include "networktestsupport.h"
#include "orvtestports.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <orvalink.h>

#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/orvalinkinterface.h>
#include <TarnelFramework/snippets/customjsengine.h>

namespace {

// Written to a file and given to the agent as its definition. "twice" has one argument of each
// plain type, and "big" takes a DOUBLE so that it can receive a number an INTEGER might not hold.
const char* const s_echoDefinition = R"({"definition":{"name":"echo","family":"test","services":[
  {"name":"twice","arguments":[{"name":"flag","type":"BOOL"},{"name":"count","type":"INTEGER"},
   {"name":"ratio","type":"DOUBLE"},{"name":"label","type":"STRING"}]},
  {"name":"big","arguments":[{"name":"number","type":"DOUBLE"}]}]}})";

// One report of the script engine, kept without its stack.
struct ServiceCallProblem
{
    int line;
    QJSValue::ErrorType type;
    QString message;
};

} // namespace

// All tests share one agent process and one connection, made in initTestCase(), while each test
// uses a script engine of its own. What the agent received is read from the lines it prints.
class TestSnippetServiceCalls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void argumentsArriveTyped();
    void refusedArguments_data();
    void refusedArguments();

private:
    std::unique_ptr<nettest::LogCapture> _logs;
    QTemporaryDir _dir;
    nettest::LineProcess _agent;
};


void TestSnippetServiceCalls::initTestCase()
{
    // QSettings finds its default place from these two names, so they are set before the
    // configuration singleton is used.
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_snippetservicecalls"));
    _logs = std::make_unique<nettest::LogCapture>();
    QVERIFY(_dir.isValid());
    const QString definitionFile = _dir.filePath(QStringLiteral("echo.json"));
    QFile definition(definitionFile);
    QVERIFY(definition.open(QIODevice::WriteOnly));
    definition.write(s_echoDefinition);
    // Closing writes the buffered text to disk before the agent process opens the file.
    definition.close();

    orv_agent_set_name(OrvalinkInterface::TARNEL_AGENT_NAME);
    // This side and the agent get the same free port, which keeps the test apart from other agents
    // on the machine.
    const unsigned int port = orvtest::freeUdpPort();
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    configuration.setcurrentNetworkDevice(QStringLiteral("lo"));
    configuration.setcurrentPort(port);
    QCOMPARE(configuration.connectToOrvalink(), ORV_SUCCESS);

    // The spy exists before the agent starts, so its definition cannot arrive unnoticed.
    QSignalSpy definitions(&OrvalinkInterface::instance(), &OrvalinkInterface::definitionReceived);
    QVERIFY(_agent.start(QStringLiteral(ORV_TESTAGENT), {"--name", "echo", "--definition", definitionFile, "--device",
                                                         "lo", "--port", QString::number(port), "--verbose"}));
    // No test calls the agent before its definition has been received; starting the process may
    // take a while, hence the long wait.
    QTRY_VERIFY_WITH_TIMEOUT(!definitions.isEmpty(), 15000);
}


void TestSnippetServiceCalls::cleanupTestCase()
{
    _agent.stop();
    NetworkConfiguration::instance().disconnectFromOrvalink();
}


void TestSnippetServiceCalls::argumentsArriveTyped()
{
    CustomJSEngine engine;
    QList<ServiceCallProblem> problems;
    connect(&engine, &CustomJSEngine::javascriptOutput, this,
            [&problems](int line, QJSValue::ErrorType type, const QString& message, const QStringList&) {
                problems.append({line, type, message});
            });

    // The compiler turns the escape into the character itself, so the script holds a letter
    // outside ASCII and the text is checked beyond plain characters.
    engine.evaluateGuarded(QStringLiteral("Orv.callService('echo', 'twice', true, 12, 2.5, 'text \u00e9')"));
    QVERIFY(problems.isEmpty());
    const QString call = _agent.waitForLine(QStringLiteral("echo;INFO;onService;"));
    QVERIFY2(call.contains(QLatin1String("called twice with 4 argument(s): true, 12, 2.5")), qPrintable(call));
    QVERIFY2(call.contains(QStringLiteral("text \u00e9")), qPrintable(call));
    // Drops the line just read. Otherwise the next wait would find this call again, and the
    // refusal tests would take it for one of their own.
    _agent.forget(QStringLiteral("echo;INFO;onService;"));

    // A number beyond 32 bits goes out whole (as a decimal number), not cut.
    engine.evaluateGuarded(QStringLiteral("Orv.callService('echo', 'big', 1099511627776)"));
    QVERIFY(problems.isEmpty());
    const QString big = _agent.waitForLine(QStringLiteral("echo;INFO;onService;"));
    // The number is 2 to the power of 40. Its lower 32 bits are all zero, so a cut value would
    // show as 0.
    QVERIFY2(big.contains(QLatin1String("called big with 1 argument(s): 1099511627776")), qPrintable(big));
    _agent.forget(QStringLiteral("echo;INFO;onService;"));
}


// The first column is script text that is pasted behind the service name, so it may hold several
// arguments.
void TestSnippetServiceCalls::refusedArguments_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<int>("errorType");
    QTest::addColumn<QString>("message");

    // Arguments are counted from 0: the number 1 is argument 0 and is accepted, the object is
    // argument 1.
    QTest::newRow("object") << QStringLiteral("1, {a: 1}") << int(QJSValue::TypeError)
                            << QStringLiteral("Argument 1 has an unsupported type 'QVariantMap");
    // An empty buffer is of a supported type but has no content, so it is a generic error and not
    // a type error.
    QTest::newRow("empty data") << QStringLiteral("new ArrayBuffer(0)") << int(QJSValue::GenericError)
                                << QStringLiteral("Argument 0 of type data is null or empty");
}


void TestSnippetServiceCalls::refusedArguments()
{
    QFETCH(QString, arguments);
    QFETCH(int, errorType);
    QFETCH(QString, message);

    CustomJSEngine engine;
    QList<ServiceCallProblem> problems;
    connect(&engine, &CustomJSEngine::javascriptOutput, this,
            [&problems](int line, QJSValue::ErrorType type, const QString& text, const QStringList&) {
                problems.append({line, type, text});
            });
    engine.evaluateGuarded(QStringLiteral("var a = 1;\nOrv.callService('echo', 'twice', %1)").arg(arguments));
    // The report is made during the evaluation, so it is there without waiting, and exactly one
    // comes for each refused call.
    QCOMPARE(problems.size(), 1);
    QCOMPARE(problems.first().message, message);
    QCOMPARE(int(problems.first().type), errorType);
    QCOMPARE(problems.first().line, 2);
    // Nothing reached the agent.
    QVERIFY(_agent.waitForLine(QStringLiteral("echo;INFO;onService;"), 500).isEmpty());
}

QTEST_MAIN(TestSnippetServiceCalls)

#include "tst_snippetservicecalls.moc"
