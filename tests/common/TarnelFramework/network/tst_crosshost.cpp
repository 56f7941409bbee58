// The editor and its agents on three hosts: three network namespaces made by
// the test, each with its own device on one bridge of the test's own, with
// addresses only inside them. The editor (a tarnel_testeditor process) runs in
// the first, a real orvtestagent in each of the two others; the device of the
// last was given no broadcast address, as an address added without one is.
// The editor must see both definitions, impose its mapping between the agents,
// and a value written to the source output must reach the mapped input on the
// third host. Skipped, with a message, only where namespaces cannot be made.
#include "networktestsupport.h"
#include "networktestsystem.h"
#include "orvtestports.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <unistd.h>

#include <TarnelFramework/plugins/pluginmanager.h>

namespace {

const char* const s_crossHostSensorDefinition = R"({"definition":{"name":"sensor","family":"test",)"
                                                R"("outputs":[{"name":"out","type":"DOUBLE"}]}})";
const char* const s_crossHostPumpDefinition = R"({"definition":{"name":"pump","family":"test",)"
                                              R"("inputs":[{"name":"in","type":"DOUBLE"}]}})";

// Runs `ip` with @p arguments, bounded in time; its exit code, or -1.
int s_crossHostIp(const QStringList& arguments, QString* errors = nullptr)
{
    QProcess ip;
    ip.start(QStringLiteral("ip"), arguments);
    if (!ip.waitForFinished(10000)) {
        ip.kill();
        ip.waitForFinished(2000);
        return -1;
    }
    if (errors != nullptr)
        *errors = QString::fromLocal8Bit(ip.readAllStandardError()).trimmed();
    return ip.exitStatus() == QProcess::NormalExit ? ip.exitCode() : -1;
}

// Three namespaces on one bridge; each has a device of its own, named in it
// device(i), with the address 10.79.0.(i + 1)/24. The last one's address has
// no broadcast address. Everything is removed on destruction, and whatever a
// crashed run of the same process id left is removed first.
class CrossHostNet
{
public:
    static constexpr int Hosts = 3;

    CrossHostNet()
        : _suffix(QString::number(::getpid() % 100000))
    {
    }
    ~CrossHostNet() { remove(); }
    Q_DISABLE_COPY_MOVE(CrossHostNet)

    QString nameSpace(int host) const { return QStringLiteral("tg%1%2").arg(QChar(u'A' + host)).arg(_suffix); }
    QString device(int host) const { return QStringLiteral("tgv%1%2").arg(QChar(u'A' + host)).arg(_suffix); }
    QString bridge() const { return QStringLiteral("tgbr%1").arg(_suffix); }

    // Empty when made; otherwise why not.
    QString make()
    {
        remove();
        QString errors;
        const auto step = [&errors](const QStringList& arguments) {
            if (s_crossHostIp(arguments, &errors) == 0)
                return true;
            errors = QStringLiteral("ip %1: %2").arg(arguments.join(QLatin1Char(' ')), errors);
            return false;
        };
        if (!step({"link", "add", bridge(), "type", "bridge"}))
            return errors;
        _made = true;
        if (!step({"link", "set", bridge(), "up"}))
            return errors;
        for (int host = 0; host < Hosts; ++host) {
            const QString ns = nameSpace(host);
            const QString inside = device(host);
            const QString outside = QStringLiteral("tgw%1%2").arg(QChar(u'A' + host)).arg(_suffix);
            const QString address = QStringLiteral("10.79.0.%1/24").arg(host + 1);
            QStringList addressArguments{"-n", ns, "addr", "add", address};
            if (host + 1 < Hosts)
                addressArguments << "brd" << "+";
            addressArguments << "dev" << inside;
            if (!step({"netns", "add", ns}) || !step({"link", "add", inside, "type", "veth", "peer", "name", outside})
                || !step({"link", "set", inside, "netns", ns}) || !step({"link", "set", outside, "master", bridge()})
                || !step({"link", "set", outside, "up"}) || !step(addressArguments)
                || !step({"-n", ns, "link", "set", inside, "up"}) || !step({"-n", ns, "link", "set", "lo", "up"}))
                return errors;
        }
        return QString();
    }
    void remove()
    {
        // Deleting a namespace deletes its end of the pair, and the other end with it.
        for (int host = 0; host < Hosts; ++host)
            s_crossHostIp({"netns", "del", nameSpace(host)});
        s_crossHostIp({"link", "del", bridge()});
        _made = false;
    }

private:
    QString _suffix;
    bool _made = false;
};

} // namespace

class TestCrossHost : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void editorMapsAgentsOfOtherHosts();

private:
    // Starts @p program with @p arguments in host @p host's namespace.
    bool _startIn(nettest::LineProcess& process, int host, const QString& program, const QStringList& arguments);
    // Asks the editor for its running agents: each one's mapping JSON by name.
    QHash<QString, QString> _editorAgents();

    QTemporaryDir _dir;
    CrossHostNet _net;
    nettest::LineProcess _editor;
};

void TestCrossHost::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_crosshost"));
    if (::geteuid() != 0)
        QSKIP("network namespaces need root: not run");
    const QString why = _net.make();
    if (!why.isEmpty())
        QSKIP(qPrintable(QStringLiteral("network namespaces cannot be made here (%1): not run").arg(why)));
    QVERIFY(_dir.isValid());
    for (const auto& [name, text] :
         {std::pair{"sensor", s_crossHostSensorDefinition}, std::pair{"pump", s_crossHostPumpDefinition}}) {
        QFile file(_dir.filePath(QString::fromLatin1(name) + QStringLiteral(".json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
}

void TestCrossHost::cleanupTestCase()
{
    _editor.stop();
    _net.remove();
}

bool TestCrossHost::_startIn(nettest::LineProcess& process, int host, const QString& program,
                             const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), _dir.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), _dir.filePath(QStringLiteral(".config")));
    environment.remove(QStringLiteral("ORV_TEST_NET_DEVICES"));
    process.process().setProcessEnvironment(environment);
    return process.start(QStringLiteral("ip"), QStringList{"netns", "exec", _net.nameSpace(host), program} + arguments);
}

QHash<QString, QString> TestCrossHost::_editorAgents()
{
    _editor.forget(QStringLiteral("AGENT"));
    _editor.write("agents");
    QHash<QString, QString> agents;
    if (_editor.waitForLine(QStringLiteral("AGENTS ")).isEmpty())
        return agents;
    for (const QString& line : _editor.lines(QStringLiteral("AGENT ")))
        agents.insert(line.section(QLatin1Char(' '), 1, 1), line.section(QLatin1Char(' '), 2));
    return agents;
}

void TestCrossHost::editorMapsAgentsOfOtherHosts()
{
    const nettest::MappingEnds mapping{"sensor", "out", "pump", "in"};
    const QString system =
        nettest::writeAgentSystem(QDir(_dir.path()), QStringLiteral("hosts.json"), {"sensor", "pump"}, {mapping});
    QVERIFY(!system.isEmpty());
    SystemDocumentHandler::instance().clearCurrentDocument();

    const unsigned int port = orvtest::freeUdpPort();
    const QString portText = QString::number(port);
    QVERIFY(_startIn(_editor, 0, QStringLiteral(TEST_EDITOR),
                     {"--system", system, "--port", portText, "--device", _net.device(0)}));
    QVERIFY2(!_editor.waitForLine(QStringLiteral("READY "), 30000).isEmpty(), "the editor did not connect");

    nettest::LineProcess sensor;
    nettest::LineProcess pump;
    QVERIFY(_startIn(sensor, 1, QStringLiteral(ORV_TESTAGENT),
                     {"--name", "sensor", "--definition", _dir.filePath(QStringLiteral("sensor.json")), "--device",
                      _net.device(1), "--port", portText, "--verbose"}));
    QVERIFY(_startIn(pump, 2, QStringLiteral(ORV_TESTAGENT),
                     {"--name", "pump", "--definition", _dir.filePath(QStringLiteral("pump.json")), "--device",
                      _net.device(2), "--port", portText, "--verbose"}));

    // The device without a broadcast address beacons to its network's.
    const QString computed = pump.waitForLine(QStringLiteral("pump;INFO;orv_start_with_device;"), 10000);
    QVERIFY2(computed.contains(QStringLiteral("no broadcast address: beacons go to 10.79.0.255")),
             qPrintable(computed));

    // Both definitions reach the editor; its mapping, as the lone editor's,
    // is imposed on the pump, which reports it back.
    QHash<QString, QString> agents;
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        agents = _editorAgents();
        if (agents.contains(QStringLiteral("sensor")) && agents.value(QStringLiteral("pump")).contains(u"\"out\""))
            break;
        QTest::qWait(200);
    }
    QVERIFY2(agents.contains(QStringLiteral("sensor")), qPrintable(QStringList(agents.keys()).join(u',')));
    QVERIFY2(agents.contains(QStringLiteral("pump")), qPrintable(QStringList(agents.keys()).join(u',')));
    const QString pumpMappings = agents.value(QStringLiteral("pump"));
    QVERIFY2(pumpMappings.contains(u"\"toAgent\":\"sensor\"") && pumpMappings.contains(u"\"toOutput\":\"out\"")
                 && pumpMappings.contains(u"\"fromInput\":\"in\""),
             qPrintable(pumpMappings));

    // A value the editor writes to the sensor's output reaches the pump's
    // input across the bridge. The sensor may meet the pump's mapping only
    // after the first writes: each write bears a value of its own.
    static const QRegularExpression received(QStringLiteral("input in \\(DOUBLE\\) = ([-+.0-9eE]+)"));
    QString arrived;
    deadline.setRemainingTime(20000);
    for (int value = 1; arrived.isEmpty() && !deadline.hasExpired(); ++value) {
        _editor.forget(QStringLiteral("RC set"));
        _editor.write(QStringLiteral("set sensor out %1.5").arg(value).toUtf8());
        QCOMPARE(_editor.waitForLine(QStringLiteral("RC set ")), QStringLiteral("RC set 0"));
        for (const QString& line : pump.lines(QStringLiteral("pump;INFO;onInput;"))) {
            const QRegularExpressionMatch match = received.match(line);
            if (match.hasMatch())
                arrived = match.captured(1);
        }
        QTest::qWait(250);
    }
    QVERIFY2(!arrived.isEmpty(), "no value reached the pump's input");
    QVERIFY2(std::fmod(arrived.toDouble(), 1.0) == 0.5, qPrintable(arrived));

    _editor.write("quit");
    sensor.stop();
    pump.stop();
}

QTEST_GUILESS_MAIN(TestCrossHost)
#include "tst_crosshost.moc"
