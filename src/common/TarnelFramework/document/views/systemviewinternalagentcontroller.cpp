#include "systemviewinternalagentcontroller.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cassert>
#include <utility>

#include <TarnelFramework/document/network/encounteredagentsonhost.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewinternalagentconfig.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/systemview/systemviewmanager.h>

namespace {

// The canonical path of @p path, resolved against the working directory when relative; empty when no file is there.
QString s_internalAgentControllerCanonicalPath(const QString& path)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo info(QDir::current(), path);
    return info.exists() ? info.canonicalFilePath() : QString();
}

} // namespace

SystemViewInternalAgentController::SystemViewInternalAgentController(SystemDocument* document,
                                                                     SystemViewClassInstance* instance,
                                                                     const QString& defaultExecutablePath,
                                                                     QObject* parent)
    : SystemViewClassInstanceController(document, instance, parent)
    , _defaultExecutablePath(defaultExecutablePath)
{
    assert(instance != nullptr && "instance");
    _connections << connect(instance, &SystemViewClassInstance::encounteredAgentInfoCreated, this,
                            &SystemViewInternalAgentController::_encounteredAgentInfoCreated);
    _connections << connect(instance, &SystemViewClassInstance::encounteredAgentsOnHostAttachedToTarnelDeleted, this,
                            &SystemViewInternalAgentController::_onEncounteredAgentsOnHostAttachedToTarnelDeleted);
    _connections << connect(instance->allEncounteredAgentsOnHost(), &AbstractZqCustomItemListModel::countChanged, this,
                            &SystemViewInternalAgentController::_onAllEncounteredAgentOnHostCountChanged);
    NetworkConfiguration& network = NetworkConfiguration::instance();
    _connections << connect(&network, &NetworkConfiguration::tarnelNetworkInformationChanged, this,
                            &SystemViewInternalAgentController::_updateCommandLineOfAgentsAttachedToTarnel);
    _connections << connect(&network, &NetworkConfiguration::currentPortChanged, this,
                            &SystemViewInternalAgentController::_updateCommandLineOfAgentsAttachedToTarnel);
}

SystemViewInternalAgentController::~SystemViewInternalAgentController()
{
    for (const QMetaObject::Connection& connection : std::as_const(_connections))
        disconnect(connection);
    _connections.clear();
    for (const QList<QMetaObject::Connection>& connections : std::as_const(_configConnections)) {
        for (const QMetaObject::Connection& connection : connections)
            disconnect(connection);
    }
    _configConnections.clear();
    const QHash<EncounteredAgentInfo*, SystemViewInternalAgentConfig*> configs = std::exchange(_configs, {});
    qDeleteAll(configs);
}

void SystemViewInternalAgentController::setdefaultSecurityDirectoryPath(const QString& value)
{
    if (_defaultSecurityDirectoryPath == value)
        return;
    _defaultSecurityDirectoryPath = value;
    Q_EMIT defaultSecurityDirectoryPathChanged();
}

void SystemViewInternalAgentController::setdefaultExecutablePath(const QString& value)
{
    if (_defaultExecutablePath == value)
        return;
    _defaultExecutablePath = value;
    Q_EMIT defaultExecutablePathChanged();
}

void SystemViewInternalAgentController::_ondefaultSecurityDirectoryPathDestroyed(QObject* object)
{
    Q_UNUSED(object)
}

void SystemViewInternalAgentController::_ondefaultExecutablePathDestroyed(QObject* object)
{
    Q_UNUSED(object)
}

SystemViewInternalAgentConfig* SystemViewInternalAgentController::getConfigFromEncounteredAgentInfo(
    EncounteredAgentInfo* encounteredAgentInfo, QVariant qmlExtraFlagToForceUpdate) const
{
    Q_UNUSED(qmlExtraFlagToForceUpdate)
    assert(encounteredAgentInfo != nullptr && "encounteredAgentInfo");
    return _configs.value(encounteredAgentInfo);
}

bool SystemViewInternalAgentController::canBeLaunched() const
{
    return std::any_of(_configs.cbegin(), _configs.cend(),
                       [](const SystemViewInternalAgentConfig* config) { return config->canBeLaunched(); });
}

void SystemViewInternalAgentController::updateInstanceDefinitionFromV3Json(const QJsonObject& json)
{
    Q_UNUSED(json)
}

// Configurations -------------------------------------------------------------------

void SystemViewInternalAgentController::_encounteredAgentInfoCreated(EncounteredAgentsOnHost* encounteredAgentsOnHost,
                                                                     EncounteredAgentInfo* encounteredAgentInfo)
{
    if (SystemViewInternalAgentConfig* existing = _configs.value(encounteredAgentInfo)) {
        qDebug() << ((instance() != nullptr) ? instance()->name() : QString())
                 << "has already a configuration for command line"
                 << TarnelUtils::maskedCommandLine(existing->commandLine());
        return;
    }
    _createAndRegisterConfig(encounteredAgentsOnHost, encounteredAgentInfo);
}

SystemViewInternalAgentConfig* SystemViewInternalAgentController::_createAndRegisterConfig(
    EncounteredAgentsOnHost* encounteredAgentsOnHost, EncounteredAgentInfo* encounteredAgentInfo)
{
    assert(encounteredAgentsOnHost != nullptr && "encounteredAgentsOnHost");
    assert(encounteredAgentInfo != nullptr && "encounteredAgentInfo");
    SystemViewInternalAgentConfig* config = _createConfig(encounteredAgentsOnHost, encounteredAgentInfo);
    if (config == nullptr)
        return nullptr;
    config->load();
    _configs.insert(encounteredAgentInfo, config);
    qDebug() << "New config created for command line" << TarnelUtils::maskedCommandLine(config->commandLine());
    Q_EMIT agentConfigListChanged();

    QList<QMetaObject::Connection>& connections = _configConnections[encounteredAgentInfo];
    connections << connect(config, &SystemViewInternalAgentConfig::canBeLaunchedChanged, this,
                           &SystemViewClassInstanceController::canBeLaunchedChanged);
    connections << connect(encounteredAgentInfo, &QObject::destroyed, this, [this, encounteredAgentInfo]() {
        if (!_configs.contains(encounteredAgentInfo))
            return;
        _unregisterConfig(encounteredAgentInfo);
        qDebug() << "Config removed";
        Q_EMIT agentConfigListChanged();
        Q_EMIT canBeLaunchedChanged();
    });
    Q_EMIT canBeLaunchedChanged();
    return config;
}

void SystemViewInternalAgentController::_unregisterConfig(EncounteredAgentInfo* encounteredAgentInfo)
{
    SystemViewInternalAgentConfig* config = _configs.take(encounteredAgentInfo);
    for (const QMetaObject::Connection& connection : _configConnections.take(encounteredAgentInfo))
        disconnect(connection);
    if (config != nullptr)
        config->deleteLater();
}

// Keeping the attached group ------------------------------------------------------------

void SystemViewInternalAgentController::_onAllEncounteredAgentOnHostCountChanged()
{
    SystemViewClassInstance* classInstance = instance();
    if (classInstance == nullptr)
        return;
    if (classInstance->allEncounteredAgentsOnHostAsReference().isEmpty()
        && (classInstance->getExistingEncounteredAgentsOnHostAttachedToTarnel() == nullptr))
        _attachInstanceToTarnel();
}

void SystemViewInternalAgentController::_onEncounteredAgentsOnHostAttachedToTarnelDeleted()
{
    _attachInstanceToTarnelIfNeeded();
}

void SystemViewInternalAgentController::_attachInstanceToTarnelIfNeeded()
{
    SystemViewClassInstance* classInstance = instance();
    if ((classInstance != nullptr) && (classInstance->getExistingEncounteredAgentsOnHostAttachedToTarnel() == nullptr))
        _attachInstanceToTarnel();
}

// Following the network settings ------------------------------------------------------

void SystemViewInternalAgentController::_updateCommandLineOfAgentsAttachedToTarnel()
{
    SystemViewClassInstance* classInstance = instance();
    if (_configs.isEmpty() || (classInstance == nullptr))
        return;
    EncounteredAgentsOnHost* group = classInstance->getExistingEncounteredAgentsOnHostAttachedToTarnel();
    if (group == nullptr)
        return;
    const QList<EncounteredAgentInfo*> records = group->encounteredAgentsInfoAsReference().toList();
    for (EncounteredAgentInfo* record : records) {
        SystemViewInternalAgentConfig* config = _configs.value(record);
        if (config == nullptr)
            continue;
        const QString wanted = config->buildCommandLine(record->commandLine());
        // Settings of this computer, not of the system: the document is not changed.
        if (!wanted.isEmpty() && (wanted != record->commandLine()))
            group->updateEncounteredAgentInfoCommandLine(record, wanted);
        Q_EMIT config->commandLineChanged();
    }
}

// Starting agents ----------------------------------------------------------------------

void SystemViewInternalAgentController::turnOn(SystemViewInternalAgentConfig* agentConfig)
{
    SystemViewClassInstance* classInstance = instance();
    assert(classInstance != nullptr && "instance");
    assert(agentConfig != nullptr && "agentConfig");
    const EncounteredAgentsOnHost* group = agentConfig->encounteredAgentsOnHost();
    const bool onThisComputer =
        (group != nullptr)
        && (group->isAttachedToTarnel()
            || ((group->host() != nullptr)
                && (group->host()->ipAddress() == NetworkConfiguration::instance().currentIpAddress())));
    if (onThisComputer)
        startLocally(agentConfig);
    else if (agentConfig->agentInfo() != nullptr)
        classInstance->requestAgentStart(agentConfig->agentInfo());
}

void SystemViewInternalAgentController::turnOn(EncounteredAgentInfo* agentInfo)
{
    assert(agentInfo != nullptr && "agentInfo");
    if (SystemViewInternalAgentConfig* config = _configs.value(agentInfo)) {
        turnOn(config);
        return;
    }
    qWarning() << "Cannot turn agent instance on. No associated configuration with instance"
               << TarnelUtils::maskedCommandLine(agentInfo->commandLine());
}

void SystemViewInternalAgentController::turnOn()
{
    const QList<SystemViewInternalAgentConfig*> configs = _configs.values();
    for (SystemViewInternalAgentConfig* config : configs)
        turnOn(config);
}

void SystemViewInternalAgentController::startLocally(SystemViewInternalAgentConfig* agentConfig)
{
    assert(instance() != nullptr && "instance");
    assert(agentConfig != nullptr && "agentConfig");
    const QString commandLine = agentConfig->commandLine();
    QStringList arguments = QProcess::splitCommand(commandLine);
    if (arguments.isEmpty()) {
        qWarning() << "Cannot start agent instance locally: its command line is empty";
        return;
    }
    const QString program = arguments.takeFirst();
    const QString canonicalProgram = s_internalAgentControllerCanonicalPath(program);
    if (canonicalProgram.isEmpty()) {
        qCritical() << program << "not found.";
        return;
    }
    // Command lines come from system files and from peers: only this controller's own program is run.
    const QString canonicalExecutable = s_internalAgentControllerCanonicalPath(_defaultExecutablePath);
    if (canonicalExecutable.isEmpty() || (canonicalProgram != canonicalExecutable)) {
        qCritical() << "Cannot start agent instance locally:" << program << "is not the program of"
                    << instance()->name() << "(" << _defaultExecutablePath << ")";
        return;
    }
    qDebug() << "Start agent instance locally with command line" << TarnelUtils::maskedCommandLine(commandLine);
    // The program by its full path as written (never looked for along the search path), so that the
    // agent announces the command line the editor knows it by.
    const QString absoluteProgram = QFileInfo(QDir::current(), program).absoluteFilePath();
    if (!QProcess::startDetached(absoluteProgram, arguments, QDir::currentPath()))
        qCritical() << "Cannot start agent instance locally:" << absoluteProgram << "could not be started";
}

// Deleting encountered agents ---------------------------------------------------------

void SystemViewInternalAgentController::deleteEncounteredAgentInfo(EncounteredAgentsOnHost* encounteredAgentsOnHost,
                                                                   EncounteredAgentInfo* encounteredAgentInfo)
{
    SystemViewClassInstance* classInstance = instance();
    assert(classInstance != nullptr && "instance");
    assert(encounteredAgentsOnHost != nullptr && "encounteredAgentsOnHost");
    assert(encounteredAgentInfo != nullptr && "encounteredAgentInfo");
    if (_configs.contains(encounteredAgentInfo)) {
        _unregisterConfig(encounteredAgentInfo);
        Q_EMIT canBeLaunchedChanged();
    } else {
        qWarning() << "No config exists for" << TarnelUtils::maskedCommandLine(encounteredAgentInfo->commandLine());
    }
    SystemViewManager::instance().deleteEncounteredAgentInfo(classInstance, encounteredAgentsOnHost,
                                                             encounteredAgentInfo);
}
