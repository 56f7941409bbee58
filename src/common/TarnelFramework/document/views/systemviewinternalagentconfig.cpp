#include "systemviewinternalagentconfig.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDebug>
#include <QProcess>

#include <cassert>

#include <TarnelFramework/document/network/encounteredagentsonhost.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/systemview/systemviewmanager.h>

namespace {

// Long and short forms of the options the configuration writes or reads.
const QString s_internalAgentConfigName = QStringLiteral("--name");
const QString s_internalAgentConfigNameShort = QStringLiteral("-n");
const QString s_internalAgentConfigPort = QStringLiteral("--port");
const QString s_internalAgentConfigPortShort = QStringLiteral("-p");
const QString s_internalAgentConfigDevice = QStringLiteral("--device");
const QString s_internalAgentConfigDeviceShort = QStringLiteral("-d");
const QString s_internalAgentConfigVerbose = QStringLiteral("--verbose");
const QString s_internalAgentConfigVerboseShort = QStringLiteral("-v");
const QString s_internalAgentConfigCertificate = QStringLiteral("--orvCert");
const QString s_internalAgentConfigCertificateShort = QStringLiteral("-6");
const QString s_internalAgentConfigPublicCertificates = QStringLiteral("--publicCerts");
const QString s_internalAgentConfigPublicCertificatesShort = QStringLiteral("-9");

} // namespace

SystemViewInternalAgentConfig::SystemViewInternalAgentConfig(SystemViewClassInstance* instance,
                                                             EncounteredAgentsOnHost* group,
                                                             EncounteredAgentInfo* encounteredAgent, QObject* parent)
    : QObject(parent)
{
    assert(instance != nullptr && "instance");
    assert(group != nullptr && "group");
    assert(encounteredAgent != nullptr && "encounteredAgent");
    setinstance(instance);
    setencounteredAgentsOnHost(group);
    setagentInfo(encounteredAgent);
    connect(this, &SystemViewInternalAgentConfig::commandLineChanged, this,
            &SystemViewInternalAgentConfig::_recomputeDependentParameters);
}

SystemViewInternalAgentConfig::~SystemViewInternalAgentConfig()
{
    setinstance(nullptr);
    setagentInfo(nullptr);
    setencounteredAgentsOnHost(nullptr);
}

void SystemViewInternalAgentConfig::setinstance(SystemViewClassInstance* value)
{
    if (_instance == value)
        return;
    if (_instance != nullptr)
        disconnect(_instance, nullptr, this, nullptr);
    _instance = value;
    if (_instance != nullptr) {
        connect(_instance, &QObject::destroyed, this, &SystemViewInternalAgentConfig::_oninstanceDestroyed);
        connect(_instance, &SystemViewBaseInstance::nameChanged, this,
                &SystemViewInternalAgentConfig::updateNameInCommandLine);
    }
    Q_EMIT instanceChanged();
}

void SystemViewInternalAgentConfig::setagentInfo(EncounteredAgentInfo* value)
{
    if (_agentInfo == value)
        return;
    if (_agentInfo != nullptr)
        disconnect(_agentInfo, nullptr, this, nullptr);
    _agentInfo = value;
    if (_agentInfo != nullptr) {
        connect(_agentInfo, &QObject::destroyed, this, &SystemViewInternalAgentConfig::_onagentInfoDestroyed);
        connect(_agentInfo, &EncounteredAgentInfo::canBeLaunchedChanged, this,
                &SystemViewInternalAgentConfig::canBeLaunchedChanged);
        connect(_agentInfo, &EncounteredAgentInfo::commandLineChanged, this,
                &SystemViewInternalAgentConfig::commandLineChanged);
    }
    Q_EMIT agentInfoChanged();
}

void SystemViewInternalAgentConfig::setencounteredAgentsOnHost(EncounteredAgentsOnHost* value)
{
    if (_encounteredAgentsOnHost == value)
        return;
    if (_encounteredAgentsOnHost != nullptr)
        disconnect(_encounteredAgentsOnHost, nullptr, this, nullptr);
    _encounteredAgentsOnHost = value;
    if (_encounteredAgentsOnHost != nullptr) {
        connect(_encounteredAgentsOnHost, &QObject::destroyed, this,
                &SystemViewInternalAgentConfig::_onencounteredAgentsOnHostDestroyed);
        connect(_encounteredAgentsOnHost, &EncounteredAgentsOnHost::isAttachedToTarnelChanged, this,
                &SystemViewInternalAgentConfig::canBeLaunchedChanged);
    }
    Q_EMIT encounteredAgentsOnHostChanged();
}

void SystemViewInternalAgentConfig::_oninstanceDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _instance = nullptr;
    Q_EMIT instanceChanged();
}

void SystemViewInternalAgentConfig::_onagentInfoDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _agentInfo = nullptr;
    Q_EMIT agentInfoChanged();
}

void SystemViewInternalAgentConfig::_onencounteredAgentsOnHostDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _encounteredAgentsOnHost = nullptr;
    Q_EMIT encounteredAgentsOnHostChanged();
}

bool SystemViewInternalAgentConfig::isOnLocalMachine() const
{
    if (_encounteredAgentsOnHost == nullptr)
        return false;
    if (_encounteredAgentsOnHost->isAttachedToTarnel())
        return true;
    const Host* host = _encounteredAgentsOnHost->host();
    return host != nullptr && host->ipAddress() == NetworkConfiguration::instance().currentIpAddress();
}

bool SystemViewInternalAgentConfig::canBeLaunched() const
{
    return isOnLocalMachine() || (_agentInfo != nullptr && _agentInfo->canBeLaunched());
}

QString SystemViewInternalAgentConfig::commandLine() const
{
    return (_agentInfo != nullptr) ? _agentInfo->commandLine() : QString();
}

void SystemViewInternalAgentConfig::_setisVerbose(bool value)
{
    if (_isVerbose == value)
        return;
    _isVerbose = value;
    Q_EMIT isVerboseChanged();
}

void SystemViewInternalAgentConfig::_setisOrvalinkSecurityActivated(bool value)
{
    if (_isOrvalinkSecurityActivated == value)
        return;
    _isOrvalinkSecurityActivated = value;
    Q_EMIT isOrvalinkSecurityActivatedChanged();
}

void SystemViewInternalAgentConfig::_setprivateAgentCertificateFilePath(const QString& value)
{
    if (_privateAgentCertificateFilePath == value)
        return;
    _privateAgentCertificateFilePath = value;
    Q_EMIT privateAgentCertificateFilePathChanged();
}

void SystemViewInternalAgentConfig::_setpublicCertificatesDirectoryPath(const QString& value)
{
    if (_publicCertificatesDirectoryPath == value)
        return;
    _publicCertificatesDirectoryPath = value;
    Q_EMIT publicCertificatesDirectoryPathChanged();
}

void SystemViewInternalAgentConfig::load()
{
    assert(_agentInfo != nullptr && "agentInfo");
    QCommandLineParser parser;
    const QCommandLineOption verbose(QStringList{QStringLiteral("v"), QStringLiteral("verbose")});
    const QCommandLineOption certificate(QStringList{QStringLiteral("6"), QStringLiteral("orvCert")}, QString(),
                                         QStringLiteral("filePath"));
    const QCommandLineOption publicCertificates(QStringList{QStringLiteral("9"), QStringLiteral("publicCerts")},
                                                QString(), QStringLiteral("directoryPath"));
    parser.addOption(verbose);
    parser.addOption(certificate);
    parser.addOption(publicCertificates);
    // Options of the agent's own are not ours to judge: the result is not examined.
    (void)parser.parse(QProcess::splitCommand(_agentInfo->commandLine()));

    _setisVerbose(parser.isSet(verbose));
    const QString certificatePath = parser.value(certificate);
    const QString publicCertificatesPath = parser.value(publicCertificates);
    _setprivateAgentCertificateFilePath(certificatePath);
    _setpublicCertificatesDirectoryPath(publicCertificatesPath);
    _setisOrvalinkSecurityActivated(!certificatePath.isEmpty() || !publicCertificatesPath.isEmpty());
    _loadSpecificCommandLineParameters();
    Q_EMIT commandLineChanged();
}

QString SystemViewInternalAgentConfig::defaultCommandLine(const QString& commandLine, const QString& agentName,
                                                          bool withNetworkOptions)
{
    QString result = TarnelUtils::updateCommandLineWithArgumentOptionFor(
        commandLine, s_internalAgentConfigName, s_internalAgentConfigNameShort, agentName);
    if (withNetworkOptions) {
        const NetworkConfiguration& network = NetworkConfiguration::instance();
        result = TarnelUtils::updateCommandLineWithArgumentOptionFor(
            result, s_internalAgentConfigPort, s_internalAgentConfigPortShort, QString::number(network.currentPort()));
        result = TarnelUtils::updateCommandLineWithArgumentOptionFor(
            result, s_internalAgentConfigDevice, s_internalAgentConfigDeviceShort, network.currentNetworkDevice());
    }
    return result;
}

QString SystemViewInternalAgentConfig::defaultCommandLineFromExe(const QString& executablePath,
                                                                 const QString& agentName, bool withNetworkOptions)
{
    return defaultCommandLine(TarnelUtils::ensureIsInQuotes(executablePath), agentName, withNetworkOptions);
}

QString SystemViewInternalAgentConfig::getCommandLineCustomArguments(const QString& commandLine)
{
    QString result = commandLine;
    result = TarnelUtils::updateCommandLineWithArgumentOptionFor(result, s_internalAgentConfigPort,
                                                                 s_internalAgentConfigPortShort, QString());
    result = TarnelUtils::updateCommandLineWithArgumentOptionFor(result, s_internalAgentConfigDevice,
                                                                 s_internalAgentConfigDeviceShort, QString());
    result = TarnelUtils::updateCommandLineWithArgumentOptionFor(result, s_internalAgentConfigName,
                                                                 s_internalAgentConfigNameShort, QString());
    return TarnelUtils::removeCommandLineExe(result);
}

QString SystemViewInternalAgentConfig::buildCommandLine(const QString& baseCommandLine) const
{
    assert(_instance != nullptr && "instance");
    assert(_agentInfo != nullptr && "agentInfo");
    const QString name = _instance->name();
    QString result = defaultCommandLine(baseCommandLine, name, isOnLocalMachine());
    result = TarnelUtils::updateCommandLineWithArgumentOptionFor(result, s_internalAgentConfigName,
                                                                 s_internalAgentConfigNameShort, name);
    result = TarnelUtils::updateCommandLineWithNoArgumentOptionFor(result, s_internalAgentConfigVerbose,
                                                                   s_internalAgentConfigVerboseShort, _isVerbose);
    if (_isOrvalinkSecurityActivated) {
        result = TarnelUtils::updateCommandLineWithArgumentOptionFor(result, s_internalAgentConfigCertificate,
                                                                     s_internalAgentConfigCertificateShort,
                                                                     _privateAgentCertificateFilePath);
        result = TarnelUtils::updateCommandLineWithArgumentOptionFor(result, s_internalAgentConfigPublicCertificates,
                                                                     s_internalAgentConfigPublicCertificatesShort,
                                                                     _publicCertificatesDirectoryPath);
    } else {
        result = TarnelUtils::updateCommandLineWithArgumentOptionFor(result, s_internalAgentConfigCertificate,
                                                                     s_internalAgentConfigCertificateShort, QString());
        result = TarnelUtils::updateCommandLineWithArgumentOptionFor(result, s_internalAgentConfigPublicCertificates,
                                                                     s_internalAgentConfigPublicCertificatesShort,
                                                                     QString());
    }
    return result;
}

void SystemViewInternalAgentConfig::_updateConfigCommandLineNoUndoRedo(const QString& commandLine)
{
    if (_agentInfo == nullptr || _instance == nullptr || _encounteredAgentsOnHost == nullptr)
        return;
    if (commandLine == _agentInfo->commandLine())
        return;
    SystemViewManager::instance().udapteEncounteredAgentInfoCommandLineNoUndoRedo(
        _instance, _encounteredAgentsOnHost, _agentInfo, commandLine, false);
    load();
    Q_EMIT commandLineChanged();
}

void SystemViewInternalAgentConfig::_applyWantedCommandLine()
{
    if (_agentInfo == nullptr || _instance == nullptr)
        return;
    _updateConfigCommandLineNoUndoRedo(buildCommandLine(_agentInfo->commandLine()));
}

void SystemViewInternalAgentConfig::updateNameInCommandLine()
{
    _applyWantedCommandLine();
}

void SystemViewInternalAgentConfig::markVerbose(bool verbose)
{
    _setisVerbose(verbose);
    _applyWantedCommandLine();
}

void SystemViewInternalAgentConfig::updateIsOrvalinkSecurityActivated(bool isOrvalinkSecurityActivated)
{
    if (_isOrvalinkSecurityActivated == isOrvalinkSecurityActivated)
        return;
    _setisOrvalinkSecurityActivated(isOrvalinkSecurityActivated);
    _applyWantedCommandLine();
}

void SystemViewInternalAgentConfig::updatePrivateAgentCertificateFilePath(QString newFilePath)
{
    if (_privateAgentCertificateFilePath == newFilePath)
        return;
    _setprivateAgentCertificateFilePath(newFilePath);
    _applyWantedCommandLine();
}

void SystemViewInternalAgentConfig::updatePublicCertificatesDirectoryPath(QString newDirectoryPath)
{
    if (_publicCertificatesDirectoryPath == newDirectoryPath)
        return;
    _setpublicCertificatesDirectoryPath(newDirectoryPath);
    _applyWantedCommandLine();
}

void SystemViewInternalAgentConfig::_recomputeDependentParameters()
{
    _recomputeSpecificDependentParameters();
}
