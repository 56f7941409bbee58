/*
 * Keeps one current configuration, with its group and record, for a class instance. The three are
 * set from two sides: by the first record handed to _encounteredAgentInfoCreated(), and by the
 * running agent when the instance counts exactly one. Both paths have the configuration registered
 * in the base, which owns it, then set group, record and configuration in that order. The pointers
 * held here are borrowed, so each setter follows its object's destruction; when the current
 * configuration goes, a remaining one replaces it.
 */
#include "systemviewinternalagentcontrollerwithuniquecmdline.h"

#include <QDebug>

#include <cassert>

#include <TarnelFramework/document/network/encounteredagentsonhost.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewinternalagentconfig.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>

SystemViewInternalAgentControllerWithUniqueCmdLine::SystemViewInternalAgentControllerWithUniqueCmdLine(
    SystemDocument* document, SystemViewClassInstance* instance, const QString& defaultExecutablePath,
    QObject* parent)
    : SystemViewInternalAgentController(document, instance, defaultExecutablePath, parent)
{
    // The instance must not be null: its count of running agents is what later makes a running
    // agent's command line current.
    connect(instance, &SystemViewClassInstance::numberOfRunningInstancesChanged, this,
            &SystemViewInternalAgentControllerWithUniqueCmdLine::_onNumberOfRunningInstancesChanged);
}

SystemViewInternalAgentControllerWithUniqueCmdLine::~SystemViewInternalAgentControllerWithUniqueCmdLine()
{
    // The base deletes the configurations: none of them may become current on the way.
    setconfig(nullptr);
    // The base destructor still runs after this body; a count change during that time must not
    // reach a slot of a class that is already destroyed.
    if (SystemViewClassInstance* classInstance = instance())
        disconnect(classInstance, &SystemViewClassInstance::numberOfRunningInstancesChanged, this,
                   &SystemViewInternalAgentControllerWithUniqueCmdLine::_onNumberOfRunningInstancesChanged);
    setencounteredAgentInfo(nullptr);
    setencounteredAgentsOnHost(nullptr);
}

void SystemViewInternalAgentControllerWithUniqueCmdLine::setencounteredAgentsOnHost(EncounteredAgentsOnHost* value)
{
    if (_encounteredAgentsOnHost == value)
        return;
    // The destroyed slot clears the field without checking which object died, so the previous
    // group is disconnected first; its later deletion would otherwise wipe the new pointer.
    if (_encounteredAgentsOnHost != nullptr)
        disconnect(_encounteredAgentsOnHost, &QObject::destroyed, this,
                   &SystemViewInternalAgentControllerWithUniqueCmdLine::_onencounteredAgentsOnHostDestroyed);
    _encounteredAgentsOnHost = value;
    if (_encounteredAgentsOnHost != nullptr)
        connect(_encounteredAgentsOnHost, &QObject::destroyed, this,
                &SystemViewInternalAgentControllerWithUniqueCmdLine::_onencounteredAgentsOnHostDestroyed);
    Q_EMIT encounteredAgentsOnHostChanged();
}

void SystemViewInternalAgentControllerWithUniqueCmdLine::setencounteredAgentInfo(EncounteredAgentInfo* value)
{
    if (_encounteredAgentInfo == value)
        return;
    if (_encounteredAgentInfo != nullptr)
        disconnect(_encounteredAgentInfo, &QObject::destroyed, this,
                   &SystemViewInternalAgentControllerWithUniqueCmdLine::_onencounteredAgentInfoDestroyed);
    _encounteredAgentInfo = value;
    if (_encounteredAgentInfo != nullptr)
        connect(_encounteredAgentInfo, &QObject::destroyed, this,
                &SystemViewInternalAgentControllerWithUniqueCmdLine::_onencounteredAgentInfoDestroyed);
    Q_EMIT encounteredAgentInfoChanged();
}

void SystemViewInternalAgentControllerWithUniqueCmdLine::setconfig(SystemViewInternalAgentConfig* value)
{
    if (_config == value)
        return;
    if (_config != nullptr)
        disconnect(_config, &QObject::destroyed, this,
                   &SystemViewInternalAgentControllerWithUniqueCmdLine::_onConfigDestroyed);
    _config = value;
    if (_config != nullptr)
        connect(_config, &QObject::destroyed, this,
                &SystemViewInternalAgentControllerWithUniqueCmdLine::_onConfigDestroyed);
    Q_EMIT configChanged();
}

// Writes the field directly, because the setter would first disconnect from an object that is
// already being destroyed.
void SystemViewInternalAgentControllerWithUniqueCmdLine::_onencounteredAgentsOnHostDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _encounteredAgentsOnHost = nullptr;
    Q_EMIT encounteredAgentsOnHostChanged();
}

void SystemViewInternalAgentControllerWithUniqueCmdLine::_onencounteredAgentInfoDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _encounteredAgentInfo = nullptr;
    Q_EMIT encounteredAgentInfoChanged();
}

void SystemViewInternalAgentControllerWithUniqueCmdLine::_encounteredAgentInfoCreated(
    EncounteredAgentsOnHost* encounteredAgentsOnHost, EncounteredAgentInfo* encounteredAgentInfo)
{
    if (_config != nullptr) {
        qWarning() << ((instance() != nullptr) ? instance()->name() : QString()) << "already has a command line";
        // With records A then B, A stays current and B only gets a configuration of its own,
        // listed in configs(). A record that already has one keeps it.
        if (getConfigFromEncounteredAgentInfo(encounteredAgentInfo) == nullptr)
            _createAndRegisterConfig(encounteredAgentsOnHost, encounteredAgentInfo);
        return;
    }
    if (SystemViewInternalAgentConfig* config = _createAndRegisterConfig(encounteredAgentsOnHost, encounteredAgentInfo)) {
        setencounteredAgentsOnHost(encounteredAgentsOnHost);
        setencounteredAgentInfo(encounteredAgentInfo);
        // Set last, so that whoever reacts to configChanged() reads the matching group and record.
        setconfig(config);
    }
}

void SystemViewInternalAgentControllerWithUniqueCmdLine::_onConfigDestroyed()
{
    SystemViewInternalAgentConfig* destroyed = _config;
    // Cleared before setconfig() runs, which would otherwise disconnect from the dying object. The
    // old address serves only for comparison, since configs() may still list it.
    _config = nullptr;
    SystemViewInternalAgentConfig* next = nullptr;
    // configs() has no defined order, so when several are left, which one takes over is not
    // predictable.
    for (SystemViewInternalAgentConfig* config : configs()) {
        if (config != destroyed) {
            next = config;
            break;
        }
    }
    if (next != nullptr) {
        setconfig(next);
    } else {
        // setconfig(nullptr) would return early, the field being null already, and nobody would
        // learn that the configuration is gone.
        Q_EMIT configChanged();
    }
}

// Makes the command line of the only running agent current. If the count goes 0, 1, 2, 1, this
// acts for the first agent and again for whichever one remains; at 0 and 2 it returns early.
void SystemViewInternalAgentControllerWithUniqueCmdLine::_onNumberOfRunningInstancesChanged()
{
    SystemViewClassInstance* classInstance = instance();
    if ((document() == nullptr) || (classInstance == nullptr))
        return;
    // A current record is required too: a running agent can replace it but does not supply the
    // first one.
    if ((_encounteredAgentInfo == nullptr) || (classInstance->numberOfRunningInstances() != 1))
        return;
    // constFirst() needs a non-empty list, so this relies on the count of 1 tested above.
    RunningAgentInfo* running = classInstance->getAllRunningAgentInfo().constFirst();
    if ((running == nullptr) || ReservedAgentAndToolFamilies::isMockAgentDefinition(running->definitionJson()))
        return;
    const QString commandLine = running->commandLine();
    if (commandLine.isEmpty())
        return;

    EncounteredAgentsOnHost* group = nullptr;
    if (running->isAttachedToTarnel()) {
        group = classInstance->getOrCreateEncounteredAgentsOnHostAttachedToTarnel();
        // A group that has no host yet gets its back references from the document before a record
        // is looked up in it.
        if (group->host() == nullptr)
            classInstance->updateEncounteredAgentsOnHostAttachedToTarnelBackrefs(document());
    } else {
        assert(running->host() != nullptr && "host");
        group = classInstance->getOrCreateEncounteredAgentsOnHost(running->host());
    }
    // Records are found by their exact command line, so restarting an agent with the same one
    // reuses its record instead of adding a duplicate.
    EncounteredAgentInfo* record = group->getExistingEncounteredAgentInfo(commandLine);
    if (record == nullptr)
        record = group->createEncounteredAgentInfo(commandLine);
    SystemViewInternalAgentConfig* config = getConfigFromEncounteredAgentInfo(record);
    if (config == nullptr)
        config = _createAndRegisterConfig(group, record);
    assert(config != nullptr && "config");
    if (config == nullptr)
        return;
    // When the agent already runs with the current command line, these setters find the same
    // pointers and emit nothing.
    setencounteredAgentsOnHost(group);
    setencounteredAgentInfo(record);
    setconfig(config);
    qInfo() << "Configuration for internal agent" << classInstance->name() << "updated";
}
