// Launch configurations of agents the editor starts itself: the command lines
// built from the instance's name and the editor's network settings, and the
// verbosity and security options read from and written into them.
#include "systemviewtestinstances.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/network/encounteredagentsonhost.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewinternalagentconfig.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

class TestInternalAgentConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void commandLines_data();
    void commandLines();
    void readingOptions_data();
    void readingOptions();
    void writingOptions();
    void renameRewritesTheName();
    void canBeLaunched();

private:
    // A configuration of a new encountered agent with @p commandLine, on @p host
    // (a host on another computer when null), of an instance named "tank".
    SystemViewInternalAgentConfig* _config(const QString& commandLine, Host* host = nullptr);

    SystemViewClassInstance* _instance = nullptr;
    std::unique_ptr<SystemViewInternalAgentConfig> _configuration;
};

void TestInternalAgentConfig::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_internalagentconfig"));
    NetworkConfiguration& network = NetworkConfiguration::instance();
    network.setcurrentPort(5671);
    network.setcurrentNetworkDevice(QStringLiteral("lo"));
    network.setcurrentIpAddress(QStringLiteral("127.0.0.1"));
}

void TestInternalAgentConfig::init()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.setdocument(handler.createEmptySystemDocument());
    SystemDocument* document = handler.document();
    auto* type = new TestClassType(QStringLiteral("Tank"));
    document->library()->addClass(type);
    _instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), type);
    _instance->setname(QStringLiteral("tank"));
    _instance->setisAgent(true);
    document->currentSystemView()->addInstance(_instance);
    handler.sethasNonUndoableChanges(false);
}

void TestInternalAgentConfig::cleanup()
{
    _configuration.reset();
    SystemDocumentHandler::instance().clearCurrentDocument();
}

SystemViewInternalAgentConfig* TestInternalAgentConfig::_config(const QString& commandLine, Host* host)
{
    SystemDocument* document = SystemDocumentHandler::instance().document();
    if (host == nullptr)
        host = document->createHost(QStringLiteral("10.1.2.3"), QStringLiteral("remote"));
    EncounteredAgentsOnHost* group = _instance->getOrCreateEncounteredAgentsOnHost(host);
    EncounteredAgentInfo* agentInfo = _instance->createEncounteredAgentInfo(group, commandLine);
    _configuration = std::make_unique<SystemViewInternalAgentConfig>(_instance, group, agentInfo);
    _configuration->load();
    SystemDocumentHandler::instance().sethasNonUndoableChanges(false);
    return _configuration.get();
}

void TestInternalAgentConfig::commandLines_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    QTest::newRow("default, network") << "default" << "tank" << "tank --name \"Tank 2\" --port 5671 --device lo";
    QTest::newRow("default, no network") << "default-" << "tank" << "tank --name \"Tank 2\"";
    QTest::newRow("default, options replaced")
        << "default" << "tank -p 5670 --name old -d eth0 -v" << "tank -p 5671 --name \"Tank 2\" -d lo -v";
    QTest::newRow("from a program with a blank")
        << "exe" << "/opt/my tools/tank" << "\"/opt/my tools/tank\" --name \"Tank 2\" --port 5671 --device lo";
    QTest::newRow("from a quoted program")
        << "exe" << "\"/opt/my tools/tank\"" << "\"/opt/my tools/tank\" --name \"Tank 2\" --port 5671 --device lo";
    QTest::newRow("custom arguments")
        << "custom" << "tank -n T --port 5670 -d lo --verbose -6 /c/k.pem" << "--verbose -6 /c/k.pem";
    QTest::newRow("custom arguments of the program alone") << "custom" << "tank" << "";
}

void TestInternalAgentConfig::commandLines()
{
    QFETCH(QString, kind);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    const QString name = QStringLiteral("Tank 2");
    QString result;
    if (kind == QLatin1String("default"))
        result = SystemViewInternalAgentConfig::defaultCommandLine(input, name, true);
    else if (kind == QLatin1String("default-"))
        result = SystemViewInternalAgentConfig::defaultCommandLine(input, name, false);
    else if (kind == QLatin1String("exe"))
        result = SystemViewInternalAgentConfig::defaultCommandLineFromExe(input, name, true);
    else
        result = SystemViewInternalAgentConfig::getCommandLineCustomArguments(input);
    QCOMPARE(result, expected);
}

void TestInternalAgentConfig::readingOptions_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<bool>("verbose");
    QTest::addColumn<bool>("security");
    QTest::addColumn<QString>("certificate");
    QTest::addColumn<QString>("publicCertificates");

    QTest::newRow("nothing") << "tank --name tank" << false << false << "" << "";
    QTest::newRow("verbose") << "tank --verbose" << true << false << "" << "";
    QTest::newRow("short verbose") << "tank -v --other x" << true << false << "" << "";
    QTest::newRow("public certificates only") << "tank -9 /certs" << false << true << "" << "/certs";
    QTest::newRow("private certificate only") << "tank -6 /k.pem" << false << true << "/k.pem" << "";
    QTest::newRow("both, long") << "tank --orvCert /k.pem --publicCerts \"/my certs\"" << false << true << "/k.pem"
                                << "/my certs";
}

void TestInternalAgentConfig::readingOptions()
{
    QFETCH(QString, commandLine);
    QFETCH(bool, verbose);
    QFETCH(bool, security);
    QFETCH(QString, certificate);
    QFETCH(QString, publicCertificates);
    SystemViewInternalAgentConfig* config = _config(commandLine);
    QCOMPARE(config->isVerbose(), verbose);
    QCOMPARE(config->isOrvalinkSecurityActivated(), security);
    QCOMPARE(config->privateAgentCertificateFilePath(), certificate);
    QCOMPARE(config->publicCertificatesDirectoryPath(), publicCertificates);
    QCOMPARE(config->commandLine(), commandLine);
}

void TestInternalAgentConfig::writingOptions()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    SystemViewInternalAgentConfig* config =
        _config(QStringLiteral("tank --name tank -x 1 --orvCert /k.pem --publicCerts /certs --verbose"));
    QVERIFY(config->isOrvalinkSecurityActivated());
    QSignalSpy commandLines(config, &SystemViewInternalAgentConfig::commandLineChanged);

    // Security off: both options go with their values, the rest stays in place.
    config->updateIsOrvalinkSecurityActivated(false);
    QCOMPARE(config->commandLine(), QStringLiteral("tank --name tank -x 1 --verbose"));
    QVERIFY(!config->isOrvalinkSecurityActivated());
    QVERIFY(handler.hasNonUndoableChanges());
    QVERIFY(!commandLines.isEmpty());

    // Unchanged: nothing happens.
    commandLines.clear();
    config->updateIsOrvalinkSecurityActivated(false);
    QVERIFY(commandLines.isEmpty());

    config->markVerbose(false);
    QCOMPARE(config->commandLine(), QStringLiteral("tank --name tank -x 1"));
    // Security on again, then a key: the option is written, quoted; the
    // public certificates were forgotten with the security.
    config->updateIsOrvalinkSecurityActivated(true);
    config->updatePrivateAgentCertificateFilePath(QStringLiteral("/new key.pem"));
    QCOMPARE(config->commandLine(), QStringLiteral("tank --name tank -x 1 --orvCert \"/new key.pem\""));
    QCOMPARE(config->privateAgentCertificateFilePath(), QStringLiteral("/new key.pem"));
    QVERIFY(config->isOrvalinkSecurityActivated());
    config->updatePublicCertificatesDirectoryPath(QStringLiteral("/certs"));
    QCOMPARE(config->commandLine(),
             QStringLiteral("tank --name tank -x 1 --orvCert \"/new key.pem\" --publicCerts /certs"));
}

void TestInternalAgentConfig::renameRewritesTheName()
{
    SystemViewInternalAgentConfig* config = _config(QStringLiteral("tank --name tank --port 5670"));
    QVERIFY(!SystemDocumentHandler::instance().hasNonUndoableChanges());
    _instance->setname(QStringLiteral("tank2"));
    // A remote agent keeps its own network options.
    QCOMPARE(config->commandLine(), QStringLiteral("tank --name tank2 --port 5670"));
    QVERIFY(SystemDocumentHandler::instance().hasNonUndoableChanges());
}

void TestInternalAgentConfig::canBeLaunched()
{
    SystemViewInternalAgentConfig* config = _config(QStringLiteral("tank --name tank"));
    QVERIFY(!config->isOnLocalMachine());
    QVERIFY(!config->canBeLaunched());
    QSignalSpy changes(config, &SystemViewInternalAgentConfig::canBeLaunchedChanged);
    config->encounteredAgentsOnHost()->setisAttachedToTarnel(true);
    QVERIFY(!changes.isEmpty());
    QVERIFY(config->isOnLocalMachine());
    QVERIFY(config->canBeLaunched());

    // A host with the editor's address is this computer.
    Host* local = SystemDocumentHandler::instance().document()->createHost(QStringLiteral("127.0.0.1"),
                                                                           QStringLiteral("here"));
    SystemViewInternalAgentConfig* here = _config(QStringLiteral("tank --name tank"), local);
    QVERIFY(here->isOnLocalMachine());
    QVERIFY(here->canBeLaunched());
}

QTEST_GUILESS_MAIN(TestInternalAgentConfig)
#include "tst_internalagentconfig.moc"
