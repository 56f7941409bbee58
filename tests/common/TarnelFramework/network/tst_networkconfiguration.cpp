// The editor's network configuration: the device chosen at start-up (one child
// process per case, the configuration being a process singleton), the setters
// and their persistence, broker addresses, connecting on the loopback device
// and the reaction to the network monitor.
#include "networktestsupport.h"
#include "orvtestports.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include <orvalink.h>

#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/tarnelsettings.h>

namespace {

// Names the environment variable that turns a started copy of this executable into the
// device-choice child. main() tests for its presence and ignores the value, so "1" is as good as
// anything else.
const char* const s_childVariable = "TARNEL_NETTEST_DEVICE_CHOICE";
// Carries the device name the child must store before it builds the configuration. Left unset it
// means nothing was saved, which differs from an empty name.
const char* const s_savedDeviceVariable = "TARNEL_NETTEST_SAVED_DEVICE";

// Gives QSettings the organisation and application names it uses to locate its storage. It has to
// run before the first access to the settings, which is why the test process and both child
// processes call it early.
void s_setApplicationNames()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_networkconfiguration"));
}

// Child process: builds the configuration over the device list of
// ORV_TEST_NET_DEVICES and prints what it chose.
int s_runDeviceChoiceChild(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    s_setApplicationNames();
    // The saved device must be in the settings before the first NetworkConfiguration::instance()
    // call below, because the choice under test is made while that object is being built.
    if (qEnvironmentVariableIsSet(s_savedDeviceVariable))
        TarnelSettings::instance().setnetworkDevice(qEnvironmentVariable(s_savedDeviceVariable));
    const NetworkConfiguration& configuration = NetworkConfiguration::instance();
    // A default-constructed QSettings reads the storage named by s_setApplicationNames(), so the
    // "setting" line shows what was stored rather than what the configuration holds in memory.
    const QSettings stored;
    // One key=value pair goes on each line, because the parent compares whole lines. When no
    // device was chosen the first line is just "device=".
    std::printf("device=%s\nsetting=%s\nip=%s\n", qPrintable(configuration.currentNetworkDevice()),
                qPrintable(stored.value(TarnelSettings::KEY_NETWORK_DEVICE).toString()),
                qPrintable(configuration.currentIpAddress()));
    return 0;
}

// Child process: connects on the loopback device at the port of
// TARNEL_NETTEST_TERM_CHILD, says so, then runs its event loop until a signal ends it.
const char* const s_termChildVariable = "TARNEL_NETTEST_TERM_CHILD";

// Reports through its exit code and one line of output: 2 means the connection failed, and
// "connected" means the parent may send its signal.
int s_runTermChild(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    s_setApplicationNames();
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    configuration.setcurrentNetworkDevice(QStringLiteral("lo"));
    configuration.setcurrentPort(qEnvironmentVariable(s_termChildVariable).toUInt());
    if ((configuration.connectToOrvalink() != ORV_SUCCESS) || !configuration.isConnected())
        return 2;
    std::printf("connected\n");
    // Standard output is a pipe here and therefore block-buffered. Without the flush the line
    // would stay in the buffer while the event loop runs, and the parent would wait until its
    // deadline.
    std::fflush(stdout);
    return app.exec();
}

// After the configuration is destroyed at exit, the library may still call the
// monitor callback with it: the call must find nothing to use.
const void* s_destroyedConfiguration = nullptr;
// Set by the message handler below when the callback logs a lost device. That line serves as
// evidence that the callback still worked with the configuration.
bool s_lateMonitorLineSeen = false;

// A plain function that writes one static flag, so it relies on no object that may already be gone
// during exit.
void s_lateMonitorMessages(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (message.contains(QLatin1String("became unavailable")))
        s_lateMonitorLineSeen = true;
}

// Runs during process exit and plays the part of a library thread that reports late. It passes the
// address of the former configuration and expects the callback to return without logging. The
// device is "lo", the one cleanup() leaves as current.
void s_checkMonitorCallbackAfterExit()
{
    // The address is recorded in initTestCase(), so in the two child processes it stays null and
    // the check does nothing.
    if (s_destroyedConfiguration == nullptr)
        return;
    // Takes the place of whichever handler is installed at this point, so that a line logged by
    // the callback reaches the flag.
    qInstallMessageHandler(s_lateMonitorMessages);
    networkMonitorCallback(ORV_NETWORK_DEVICE_NOT_AVAILABLE, "lo", "127.0.0.1",
                           const_cast<void*>(s_destroyedConfiguration));
    if (s_lateMonitorLineSeen) {
        std::fprintf(stderr, "FAIL! the monitor callback used the destroyed configuration\n");
        // The exit status was already fixed when main() returned, and calling exit() again from an
        // exit handler is undefined. _Exit() ends the process at once with the failure status.
        std::_Exit(EXIT_FAILURE);
    }
    std::fprintf(stdout, "PASS   : monitor callback after exit\n");
}

// Registered before the configuration exists, so that it runs after its destructor.
const int s_monitorAfterExitCheck = (std::atexit(s_checkMonitorCallbackAfterExit), 0);

} // namespace

// The slots share one NetworkConfiguration, the process singleton, and run in declaration order.
// initTestCase() puts it on the loopback device at _port, and cleanup() brings back that state
// after each test function and data row. Tests therefore start disconnected, with security and
// broker mode off. Certificate paths and the broker address are not reset there, so a test that
// depends on them sets them itself.
class TestNetworkConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void deviceChosenAtStartUp_data();
    void deviceChosenAtStartUp();
    void portSetterWritesOnlyChanges();
    void brokerEndpointFollowsAddressAndPort();
    void securityConfiguredFollowsItsThreeInputs();
    void brokerAddressIsNormalised();
    void isValidTCPURL_data();
    void isValidTCPURL();
    void isValidTCPURLFollowsItsGrammar();

    void connectAndDisconnectOnLoopback();
    void securityFailureClearsMissingCertificate();
    void brokerModeWithoutEndpointFails();
    void servingAsBrokerStartsWithoutMonitor();
    void monitorEventsFromLibraryThread_data();
    void monitorEventsFromLibraryThread();
    void connectedProcessEndsOnSigterm();

private:
    void _connectOnLoopback();

    // Installed once the test runner has installed its own handler.
    std::unique_ptr<nettest::LogCapture> _logs;
    // An existing folder for the security test, which needs a valid directory beside a missing
    // file. It is removed together with the test object.
    QTemporaryDir _dir;
    // The base port, 0 until initTestCase() picks a free one. Tests that change the port get this
    // value back through cleanup().
    unsigned int _port = 0;
};

void TestNetworkConfiguration::initTestCase()
{
    s_setApplicationNames();
    _logs = std::make_unique<nettest::LogCapture>();
    QVERIFY(_dir.isValid());
    _port = orvtest::freeUdpPort();
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    // Arms the check that runs at exit. Only the address is kept, and it is not dereferenced here.
    s_destroyedConfiguration = &configuration;
    configuration.setcurrentNetworkDevice(QStringLiteral("lo"));
    configuration.setcurrentPort(_port);
}

// Runs after failed tests too, so a connection left open by an early return is closed before the
// next test. Disconnecting comes first, so that the settings below are changed on an idle
// configuration.
void TestNetworkConfiguration::cleanup()
{
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    configuration.disconnectFromOrvalink();
    configuration.setisOrvalinkSecurityActivated(false);
    configuration.setisBrokerActivated(false);
    configuration.setserveAsBroker(false);
    configuration.setcurrentIpAddress(QStringLiteral("127.0.0.1"));
    // Needed after the monitor tests, where losing the current device leaves this name empty.
    configuration.setcurrentNetworkDevice(QStringLiteral("lo"));
    configuration.setcurrentPort(_port);
    // Drops the captured lines, so that a later search cannot be satisfied by a message from an
    // earlier row.
    nettest::LogCapture::clear();
}

// Each row gives the device list and the saved name, then the three values the child must print.
// With nothing usable saved, a lone device or the one device beside the loopback is taken. If
// several remain, none is chosen and the address falls back to 127.0.0.1.
void TestNetworkConfiguration::deviceChosenAtStartUp_data()
{
    QTest::addColumn<QString>("devices");
    QTest::addColumn<QString>("savedDevice"); // null: nothing saved
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("ip");

    const QString two = QStringLiteral("lo=127.0.0.1,tst0=10.9.8.7");
    const QString three = QStringLiteral("lo=127.0.0.1,tst0=10.9.8.7,tst1=10.9.8.8");
    QTest::newRow("loopback and one other, nothing saved: the other")
        << two << QString() << "tst0" << "tst0" << "10.9.8.7";
    QTest::newRow("one device, nothing saved: that one") << "tst1=10.9.8.8" << QString() << "tst1" << "tst1"
                                                         << "10.9.8.8";
    // The child first stores "gone0", yet the expected setting is empty: a saved name that is
    // missing from the list is also erased from the settings.
    QTest::newRow("three devices, saved one gone: none") << three << "gone0" << "" << "" << "127.0.0.1";
    // Both tst0 and tst1 could be meant here, so neither is picked, unlike the first row where
    // tst0 is the single candidate beside lo.
    QTest::newRow("three devices, nothing saved: none") << three << QString() << "" << "" << "127.0.0.1";
    QTest::newRow("saved device listed among three: kept") << three << "tst1" << "tst1" << "tst1" << "10.9.8.8";
    // The same list gives tst0 in the first row. Here the saved name wins, even though it is the
    // loopback device.
    QTest::newRow("saved loopback kept over the other one") << two << "lo" << "lo" << "lo" << "127.0.0.1";
}

// Starts this same executable again with the row's values in its environment, since a second
// choice cannot be made inside a process whose singleton already exists.
void TestNetworkConfiguration::deviceChosenAtStartUp()
{
    QFETCH(QString, devices);
    QFETCH(QString, savedDevice);

    // A fresh home folder per row keeps the child's settings apart from the user's own and from
    // those stored by other rows.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(s_childVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("ORV_TEST_NET_DEVICES"), devices);
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    // The copied environment might already contain this variable. Removing it keeps "nothing
    // saved" true for rows with a null name.
    environment.remove(QString::fromLatin1(s_savedDeviceVariable));
    // Tests for null, not for empty: QString() means nothing is stored, while "" would store an
    // empty name.
    if (!savedDevice.isNull())
        environment.insert(QString::fromLatin1(s_savedDeviceVariable), savedDevice);

    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
    // Splitting into lines makes contains() below compare complete entries. An expected "device="
    // then matches an empty choice and not "device=tst0".
    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'));

    QFETCH(QString, device);
    QFETCH(QString, setting);
    QFETCH(QString, ip);
    QVERIFY2(lines.contains(QStringLiteral("device=") + device), qPrintable(lines.join(QLatin1Char('|'))));
    QVERIFY2(lines.contains(QStringLiteral("setting=") + setting), qPrintable(lines.join(QLatin1Char('|'))));
    QVERIFY2(lines.contains(QStringLiteral("ip=") + ip), qPrintable(lines.join(QLatin1Char('|'))));
}

void TestNetworkConfiguration::portSetterWritesOnlyChanges()
{
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    TarnelSettings& settings = TarnelSettings::instance();
    QSignalSpy portChanged(&configuration, &NetworkConfiguration::currentPortChanged);

    // Stored behind the configuration's back: an unchanged port must not write.
    settings.setValue(TarnelSettings::KEY_NETWORK_PORT, 1234);
    // The port already equals _port, so the 1234 written directly to the settings has to survive.
    // If the setter wrote regardless, it would be replaced by _port.
    configuration.setcurrentPort(_port);
    QCOMPARE(portChanged.count(), 0);
    QCOMPARE(settings.value(TarnelSettings::KEY_NETWORK_PORT).toInt(), 1234);

    // A real change gives one signal carrying the new value, and one write. With _port at 40000,
    // both the signal and the settings must show 40001.
    configuration.setcurrentPort(_port + 1);
    QCOMPARE(portChanged.count(), 1);
    QCOMPARE(portChanged.first().first().toUInt(), _port + 1);
    QCOMPARE(settings.networkPort(), int(_port + 1));
}

void TestNetworkConfiguration::brokerEndpointFollowsAddressAndPort()
{
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    QCOMPARE(configuration.brokerEndpoint(), QStringLiteral("tcp://127.0.0.1:%1").arg(_port));
    QSignalSpy endpointChanged(&configuration, &NetworkConfiguration::brokerEndpointChanged);

    configuration.setcurrentIpAddress(QStringLiteral("10.1.2.3"));
    configuration.setcurrentPort(5671);
    QCOMPARE(configuration.brokerEndpoint(), QStringLiteral("tcp://10.1.2.3:5671"));
    QCOMPARE(endpointChanged.count(), 2);
    // Not persisted: only the port is.
    QCOMPARE(TarnelSettings::instance().networkPort(), 5671);
}

// Security counts as configured when it is activated and both certificate paths are non-empty. The
// paths used here lie under /nowhere, so the property follows from the texts and not from files
// being present.
void TestNetworkConfiguration::securityConfiguredFollowsItsThreeInputs()
{
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    // Both paths are emptied before the spy is created, so that signals from this preparation are
    // not counted.
    configuration.setprivateCertificateFilePath(QString());
    configuration.setpublicCertificatesDirPath(QString());
    QSignalSpy configuredChanged(&configuration, &NetworkConfiguration::isOrvalinkSecurityConfiguredChanged);

    // One change to one input, with the value the combined property must have afterwards.
    struct Step
    {
        std::function<void()> change;
        bool configured;
    };
    const QList<Step> steps = {
        {[&] { configuration.setisOrvalinkSecurityActivated(true); }, false},
        {[&] { configuration.setprivateCertificateFilePath(QStringLiteral("/nowhere/tarnel_secret")); }, false},
        {[&] { configuration.setpublicCertificatesDirPath(QStringLiteral("/nowhere/public")); }, true},
        {[&] { configuration.setisOrvalinkSecurityActivated(false); }, false},
        {[&] { configuration.setisOrvalinkSecurityActivated(true); }, true},
        {[&] { configuration.setpublicCertificatesDirPath(QString()); }, false},
    };
    for (int i = 0; i < steps.size(); ++i) {
        steps[i].change();
        QCOMPARE(configuration.isOrvalinkSecurityConfigured(), steps[i].configured);
        // The signal accompanies every change of an input, even when the result stays the same.
        // The first two steps both end in false, yet the count goes to 1 and then to 2.
        QCOMPARE(configuredChanged.count(), i + 1);
    }
    // Persisted under their keys.
    TarnelSettings& settings = TarnelSettings::instance();
    QCOMPARE(settings.isOrvalinkSecurityActivated(), true);
    QCOMPARE(settings.tarnelPrivateCertificateFilePath(), QStringLiteral("/nowhere/tarnel_secret"));
    // cleanup() leaves the certificate paths alone, so the invented one is removed here. The
    // public path was already emptied by the last step.
    configuration.setprivateCertificateFilePath(QString());
}

void TestNetworkConfiguration::brokerAddressIsNormalised()
{
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    QSignalSpy addressChanged(&configuration, &NetworkConfiguration::brokerAddressChanged);

    configuration.parseURLEndpoint(QStringLiteral("   "));
    // Blank input yields a null string, which is stricter than an empty one: isNull() is false for
    // "".
    QVERIFY(configuration.brokerAddress().isNull());
    configuration.parseURLEndpoint(QStringLiteral("10.4.4.4:6000"));
    QCOMPARE(configuration.brokerAddress(), QStringLiteral("tcp://10.4.4.4:6000"));
    configuration.parseURLEndpoint(QStringLiteral(" tcp://10.4.4.5:6001 "));
    QCOMPARE(configuration.brokerAddress(), QStringLiteral("tcp://10.4.4.5:6001"));
    // Three calls to parseURLEndpoint() have changed the address by now, and none has emitted the
    // signal.
    QCOMPARE(addressChanged.count(), 0);

    configuration.updateBrokerAddress(QStringLiteral(" 10.4.4.6:6002 "));
    QCOMPARE(configuration.brokerAddress(), QStringLiteral("tcp://10.4.4.6:6002"));
    QCOMPARE(TarnelSettings::instance().brokerAddress(), QStringLiteral("tcp://10.4.4.6:6002"));
    QCOMPARE(addressChanged.count(), 1);

    configuration.setbrokerAddress(QStringLiteral("10.4.4.7:6003"));
    QCOMPARE(TarnelSettings::instance().brokerAddress(), QStringLiteral("tcp://10.4.4.7:6003"));
    QCOMPARE(addressChanged.count(), 2);
}

void TestNetworkConfiguration::isValidTCPURL_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("valid");
    QTest::newRow("tcp and IPv4, port 1") << "tcp://10.1.2.3:1" << true;
    QTest::newRow("host name, port 65535") << "plant-a.lab:65535" << true;
    QTest::newRow("dotted host") << "myhost.local:80" << true;
    // An IPv4 number may have up to three digits with leading zeros, so 007 is read as a number no
    // greater than 255.
    QTest::newRow("leading zeros in IPv4") << "007.7.07.0:5670" << true;
    // Falling back to a host name does not help, because the last part of a name has to begin with
    // a letter and 256 does not.
    QTest::newRow("IPv4 number 256") << "10.0.0.256:80" << false;
    QTest::newRow("port 65536") << "lab.example:65536" << false;
    QTest::newRow("port 0") << "host:0" << false;
    QTest::newRow("port with leading zero") << "host:080" << false;
    QTest::newRow("seven-digit port") << "host:1234567" << false;
    QTest::newRow("path after the port") << "lab.example:80/x" << false;
    QTest::newRow("no port") << "lab.example" << false;
    // A host needs at least one letter or digit followed by a final part of its own, so two
    // characters are the minimum.
    QTest::newRow("one-character host") << "a:1" << false;
    // The final part consists of letters and hyphens, so a digit just before the colon rules the
    // name out.
    QTest::newRow("host ending with a digit") << "host1:5670" << false;
    QTest::newRow("other scheme") << "udp://host:5670" << false;
    // Very long names that fail at their last character would be costly for a reader that goes
    // back and tries other splits. These rows exercise the input sizes at which that would show.
    QTest::newRow("long name ending with a digit") << QString(4000, QLatin1Char('a')) + "1:1" << false;
    QTest::newRow("long name") << QString(4000, QLatin1Char('a')) + ":1" << true;
    QTest::newRow("64 000 characters ending with a digit") << QString(64000, QLatin1Char('a')) + "1:1" << false;
    // The replacement puts a dot at index 7, giving a label of seven letters, then a very long
    // label ending in "-b", then the final part "a".
    QTest::newRow("64 000 characters of labels") << QString(64000, QLatin1Char('a')).replace(7, 1, QLatin1Char('.'))
                                                        + "-b.a:1" << true;
    QTest::newRow("dot then final part") << "ab1.c:1" << true;
    QTest::newRow("label with inner hyphen") << "a-1.host:1" << true;
    QTest::newRow("label ending with a hyphen") << "a-.host:1" << false;
    QTest::newRow("label starting with a hyphen") << "-a.host:1" << false;
    QTest::newRow("two dots") << "a..host:1" << false;
    QTest::newRow("trailing dot") << "host.:1" << false;
    // Valid because "a" can be read as the label and "b-" as the final part. A hyphen may end the
    // final part but not a label, which is why "a-.host" is refused.
    QTest::newRow("final part ending with a hyphen") << "ab-:1" << true;
    QTest::newRow("five IPv4 numbers") << "1.2.3.4.5:1" << false;
    // The text must end right after the port digits. A pattern closed with "$" would accept this
    // row, since "$" also matches before a final newline.
    QTest::newRow("newline after the port") << "host.local:80\n" << false;
}

// Compares isValidTCPURL() with the pattern instead of with a written list of results, so a change
// to the address rules has to be made in both places.
void TestNetworkConfiguration::isValidTCPURLFollowsItsGrammar()
{
    // The address grammar as a pattern, checked against the one-pass reader on
    // every short text over the characters that matter (and a few longer ones).
    const QRegularExpression grammar(QStringLiteral(
        "\\A(?:tcp://)?"
        "(?:(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9]?[0-9])\\.){3}(?:25[0-5]|2[0-4][0-9]|[01]?[0-9]?[0-9])"
        "|(?:[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?\\.)*[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?\\.?"
        "[A-Za-z][A-Za-z-]*)"
        ":(?:[1-9][0-9]{0,3}|[1-5][0-9]{4}|6[0-4][0-9]{3}|65[0-4][0-9]{2}|655[0-2][0-9]|6553[0-5])\\z"));
    QVERIFY(grammar.isValid());
    const NetworkConfiguration& configuration = NetworkConfiguration::instance();
    // One character for each class the grammar distinguishes: letter, digit, dot and hyphen.
    const QString alphabet = QStringLiteral("a1.-");
    int checked = 0;
    for (int length = 0; length <= 7; ++length) {
        int combinations = 1;
        for (int i = 0; i < length; ++i)
            combinations *= int(alphabet.size());
        for (int n = 0; n < combinations; ++n) {
            // Reads n as a number in base 4 whose digits pick characters, lowest digit first. For
            // length 2 and n = 6, the digits are 2 and then 1, which gives ".1". Counting n up to
            // 4 to the power of the length produces each text once.
            QString host;
            for (int i = 0, rest = n; i < length; ++i, rest /= int(alphabet.size()))
                host.append(alphabet.at(rest % alphabet.size()));
            // Both forms are tried on each host, so the optional scheme is covered, as are the
            // lowest and the highest port.
            for (const QString& url : {host + QStringLiteral(":1"), QStringLiteral("tcp://") + host + QStringLiteral(":65535")}) {
                const bool expected = grammar.match(url).hasMatch();
                if (configuration.isValidTCPURL(url) != expected)
                    QFAIL(qPrintable(QStringLiteral("'%1' should be %2").arg(url, expected ? "valid" : "invalid")));
                ++checked;
            }
        }
    }
    // Crosses port texts around the limits with hosts of both kinds, among them an address that is
    // out of range and one with too few numbers. The pattern supplies the expected result for each
    // pair.
    for (const char* port : {"", "0", "1", "9", "10", "099", "6553", "65535", "65536", "70000", "99999", "100000", "1x"}) {
        for (const char* host : {"1.2.3.4", "255.255.255.255", "256.1.1.1", "01.002.3.4", "1.2.3", "ab", "a.b.cd"}) {
            const QString url = QStringLiteral("%1:%2").arg(QLatin1String(host), QLatin1String(port));
            QCOMPARE(configuration.isValidTCPURL(url), grammar.match(url).hasMatch());
            ++checked;
        }
    }
    // Guards against loops that silently check too little. There are 21845 hosts of length 0 to 7,
    // two URLs for each, and 13 ports times 7 hosts: 43690 + 91 = 43781 checks.
    QVERIFY(checked > 40000);
}

void TestNetworkConfiguration::isValidTCPURL()
{
    QFETCH(QString, url);
    QFETCH(bool, valid);
    QCOMPARE(NetworkConfiguration::instance().isValidTCPURL(url), valid);
}

// Connects with the settings in force at the time of the call and checks the result twice: through
// the configuration's own flag and through the library's state, which must agree.
void TestNetworkConfiguration::_connectOnLoopback()
{
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    QCOMPARE(configuration.connectToOrvalink(), ORV_SUCCESS);
    QVERIFY(configuration.isConnected());
    QVERIFY(orv_is_started());
}

void TestNetworkConfiguration::connectAndDisconnectOnLoopback()
{
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    QSignalSpy connectedChanged(&configuration, &NetworkConfiguration::isConnectedChanged);
    QSignalSpy failed(&configuration, &NetworkConfiguration::orvConnectionFailed);

    _connectOnLoopback();
    QCOMPARE(connectedChanged.count(), 1);
    QCOMPARE(connectedChanged.first().first().toBool(), true);
    QVERIFY(orv_monitor_is_running());

    // Connecting while already connected reports success but must not announce the connection
    // again, so the count stays at 1.
    QCOMPARE(configuration.connectToOrvalink(), ORV_SUCCESS);
    QCOMPARE(connectedChanged.count(), 1);

    configuration.disconnectFromOrvalink();
    QVERIFY(!orv_is_started());
    QVERIFY(!orv_monitor_is_running());
    QVERIFY(!configuration.isConnected());
    QCOMPARE(connectedChanged.count(), 2);
    QCOMPARE(connectedChanged.last().first().toBool(), false);
    QCOMPARE(failed.count(), 0);

    // Disconnecting again, or without stopping, changes nothing.
    configuration.disconnectFromOrvalink();
    configuration.disconnectFromOrvalinkWithoutStop();
    QCOMPARE(connectedChanged.count(), 2);
}

// A failed start with security on makes the configuration forget a private certificate file that
// does not exist, in memory and in the settings. The public folder is kept because _dir is really
// there.
void TestNetworkConfiguration::securityFailureClearsMissingCertificate()
{
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    const QString missingFile = _dir.filePath(QStringLiteral("missing_secret"));
    configuration.setisOrvalinkSecurityActivated(true);
    configuration.setprivateCertificateFilePath(missingFile);
    configuration.setpublicCertificatesDirPath(_dir.path());
    QSignalSpy failed(&configuration, &NetworkConfiguration::orvConnectionFailed);
    QSignalSpy connectedChanged(&configuration, &NetworkConfiguration::isConnectedChanged);

    QCOMPARE(configuration.connectToOrvalink(), ORV_FAILURE);
    QCOMPARE(failed.count(), 1);
    // The connection was never established, so its state did not change. The failure is announced
    // through orvConnectionFailed alone.
    QCOMPARE(connectedChanged.count(), 0);
    QVERIFY(!orv_is_started());
    QVERIFY(configuration.privateCertificateFilePath().isEmpty());
    QVERIFY(TarnelSettings::instance().tarnelPrivateCertificateFilePath().isEmpty());
    // The folder exists: it stays.
    QCOMPARE(configuration.publicCertificatesDirPath(), _dir.path());
    // Emptied by hand because cleanup() does not do it. The private path was already cleared by
    // the failed connection.
    configuration.setpublicCertificatesDirPath(QString());
}

void TestNetworkConfiguration::brokerModeWithoutEndpointFails()
{
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    configuration.setisBrokerActivated(true);
    configuration.setbrokerAddress(QStringLiteral("tcp://127.0.0.1:%1").arg(orvtest::freeTcpPort()));
    // Done last, since setting the address or the port builds the endpoint again. With a broker
    // address present, the empty endpoint is the one thing missing.
    configuration.setbrokerEndpoint(QString());
    QSignalSpy failed(&configuration, &NetworkConfiguration::orvConnectionFailed);

    QCOMPARE(configuration.connectToOrvalink(), ORV_FAILURE);
    QCOMPARE(failed.count(), 1);
    QVERIFY(!orv_is_started());
    QVERIFY(!configuration.isConnected());
}

// When the process serves as the broker, its endpoint comes from its own address and port and not
// from the broker address set here. The library starts, but its network monitor does not, in
// contrast to the plain loopback connection.
void TestNetworkConfiguration::servingAsBrokerStartsWithoutMonitor()
{
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    // The endpoint is a TCP address, so a free TCP port is taken in place of _port, which was
    // chosen among UDP ports.
    configuration.setcurrentPort(orvtest::freeTcpPort());
    configuration.setisBrokerActivated(true);
    configuration.setserveAsBroker(true);
    configuration.setbrokerAddress(QStringLiteral("127.0.0.1:%1").arg(orvtest::freeTcpPort()));
    QCOMPARE(configuration.brokerEndpoint(), QStringLiteral("tcp://127.0.0.1:%1").arg(configuration.currentPort()));

    _connectOnLoopback();
    QVERIFY(!orv_monitor_is_running());
    configuration.disconnectFromOrvalink();
    QVERIFY(!orv_is_started());
}

// The device column decides whether an event concerns the current device, "lo". Losing it or its
// address must end the connection, while the same event for "eth9" is logged and reported without
// disconnecting.
void TestNetworkConfiguration::monitorEventsFromLibraryThread_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("logLine");
    QTest::addColumn<bool>("disconnects");
    QTest::newRow("current device gone") << int(ORV_NETWORK_DEVICE_NOT_AVAILABLE) << "lo"
                                         << "became unavailable" << true;
    QTest::newRow("current device readdressed") << int(ORV_NETWORK_ADDRESS_CHANGED) << "lo"
                                                << "IP address changed" << true;
    QTest::newRow("another device gone") << int(ORV_NETWORK_DEVICE_NOT_AVAILABLE) << "eth9"
                                         << "became unavailable" << false;
    QTest::newRow("current device back") << int(ORV_NETWORK_OK) << "lo" << "is available again" << false;
}

// Calls the callback from a second thread, as the library would. The log line appears at once, but
// the configuration must change only when this thread processes its events. The checks are
// therefore made twice, before and after delivery.
void TestNetworkConfiguration::monitorEventsFromLibraryThread()
{
    QFETCH(int, event);
    QFETCH(QString, device);
    QFETCH(QString, logLine);
    QFETCH(bool, disconnects);

    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    _connectOnLoopback();
    QSignalSpy openPanel(&configuration, &NetworkConfiguration::openNetworkConfiguration);
    // Delivered queued, after the configuration's own reaction.
    int reported = 0;
    // Lives in the test thread, so the lambda runs there. It is declared after the counter and
    // destroyed before it, which ends the connection while the captured reference is still valid.
    QObject receiver;
    connect(&configuration, &NetworkConfiguration::deviceNoMoreAvailable, &receiver, [&reported]() { ++reported; });

    const QByteArray deviceBytes = device.toLocal8Bit();
    std::thread library([&] {
        networkMonitorCallback(orv_monitor_event_t(event), deviceBytes.constData(), "127.0.0.1", &configuration);
    });
    // Waiting here means the callback has returned, while its queued work is still pending because
    // this thread has not run its events yet. The device name's bytes also stay alive for the
    // whole call.
    library.join();
    QVERIFY(nettest::LogCapture::find({QStringLiteral("Network device"), device, logLine}));
    // Nothing was touched on the library's thread.
    QCOMPARE(configuration.currentNetworkDevice(), QStringLiteral("lo"));
    QVERIFY(configuration.isConnected());

    const bool reportsLoss = event == ORV_NETWORK_DEVICE_NOT_AVAILABLE || event == ORV_NETWORK_ADDRESS_CHANGED;
    // A loss can be waited for through its signal. The "available again" event has none, so
    // pending events are processed once and the count must still be 0.
    if (reportsLoss)
        QTRY_COMPARE_WITH_TIMEOUT(reported, 1, 5000);
    else
        QCoreApplication::processEvents();
    // The row for "eth9" also expects 1 here: the signal tells of a lost device whether or not it
    // is the one in use.
    QCOMPARE(reported, reportsLoss ? 1 : 0);
    QCOMPARE(configuration.isConnected(), !disconnects);
    QCOMPARE(orv_is_started(), !disconnects);
    // After the loss the current device is cleared and the user is asked to choose again, which is
    // the single openNetworkConfiguration signal checked next.
    QCOMPARE(configuration.currentNetworkDevice(), disconnects ? QString() : QStringLiteral("lo"));
    QCOMPARE(openPanel.count(), disconnects ? 1 : 0);
}

void TestNetworkConfiguration::connectedProcessEndsOnSigterm()
{
    // The bus library must leave SIGTERM to the program: once connected, the
    // process still ends on it at once.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // main() looks at this variable first, so an inherited one would start the device-choice child
    // instead.
    environment.remove(QString::fromLatin1(s_childVariable));
    environment.insert(QString::fromLatin1(s_termChildVariable), QString::number(orvtest::freeUdpPort()));
    environment.insert(QStringLiteral("ORV_TEST_NET_DEVICES"), QStringLiteral("lo=127.0.0.1"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));

    QProcess child;
    child.setProcessEnvironment(environment);
    // Sends the child's error output straight to the test's own, which keeps it out of the text
    // searched for "connected".
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted(30000));
    QByteArray output;
    QDeadlineTimer deadline(30000);
    // Output may arrive in pieces, so it is gathered until the line is complete. The loop also
    // stops after 30 seconds, or when the child has ended, as it does with code 2 if it could not
    // connect.
    while (!output.contains("connected\n") && !deadline.hasExpired() && (child.state() == QProcess::Running)) {
        child.waitForReadyRead(100);
        output += child.readAllStandardOutput();
    }
    QVERIFY2(output.contains("connected\n"), output.constData());

    child.terminate(); // SIGTERM
    const bool ended = child.waitForFinished(1000);
    // A child that outlives its second is killed before the verdict, so that the failing check
    // does not leave it running. The result was saved beforehand, since the process is gone after
    // kill() either way.
    if (!ended) {
        child.kill();
        child.waitForFinished(10000);
    }
    QVERIFY2(ended, "the connected process ignored SIGTERM");
}

// Chooses the role of the process before a QCoreApplication exists, because each role creates its
// own and a process may have just one. In the normal role the test object, and the log capture it
// owns, is destroyed when main() returns, ahead of the exit check.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(s_childVariable))
        return s_runDeviceChoiceChild(argc, argv);
    if (qEnvironmentVariableIsSet(s_termChildVariable))
        return s_runTermChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestNetworkConfiguration test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_networkconfiguration.moc"
