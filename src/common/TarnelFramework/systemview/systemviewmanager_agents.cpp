// Agent operations of the canvas: the agent flag with its confirmation, turning
// agents on and off, and the command lines of the agents met on hosts.

#include "systemviewmanager.h"

#include <QDebug>
#include <QJsonObject>

#include <cassert>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/network/encounteredagentsonhost.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>

namespace {

/// The host of a group of command lines, by name and address.
QString systemviewmanageragents_hostKey(const EncounteredAgentsOnHost* group)
{
    // Name and address together form the key, so a confirmation given for one machine does not
    // carry over to another that shares only its name or only its address.
    return group->hostname() + QLatin1Char('@') + group->ipAddress();
}

} // namespace

// Clearing the flag goes straight to the handler. Setting it does so only when no other agent of
// the view has the instance's name and no ancestor or descendant is an agent. Otherwise the
// document is left untouched and the context gets either a refusal followed by a cancel, or one
// conflict signal with the renames and the agents to untoggle. forceUpdateInstanceIsAgent is the
// variant that skips these checks.
void SystemViewManager::updateInstanceIsAgent(SystemViewBaseInstance* instance, bool isAgent)
{
    assert(instance != nullptr && "instance");
    SystemView* systemView = instance->systemView();
    assert(systemView != nullptr && "systemView");
    if (instance->isAgent() == isAgent)
        return;
    if (qobject_cast<SystemViewClassInstance*>(instance) == nullptr) {
        qWarning() << Q_FUNC_INFO << "warning: Only a class instance can set its isAgent flag";
        return;
    }
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // Removing the flag can neither produce a second agent of the same name nor nest one agent in
    // another, so it needs no conflict check.
    if (!isAgent) {
        handler.updateInstanceIsAgent(instance, false);
        return;
    }
    // The lookup goes by name alone and could return the instance itself, which is not in conflict
    // with its own name.
    SystemViewClassInstance* sameName = systemView->getAgentByName(instance->name());
    if (sameName == instance)
        sameName = nullptr;
    // Both kinds of conflict are looked up before deciding, so that a single signal can report
    // them together.
    const auto [inTree, treeAgents] = handler.ancestorOrDescendantsIsAlreadyAgent(instance);
    if ((sameName == nullptr) && !inTree) {
        handler.updateInstanceIsAgent(instance, true);
        return;
    }

    FullSystemViewInteractionContext* context = _getOrCreateContextForSystemView(systemView);
    assert(context != nullptr && "context");
    // Maps the present name of the other agent to a generated one: the agent that already holds
    // the name is to be renamed, not the instance being toggled. If an agent cam exists and a
    // second cam is toggled, the only key is cam. The object stays empty when the conflict lies
    // only in the tree.
    QJsonObject renames;
    if (sameName != nullptr)
        renames.insert(sameName->name(), systemView->generateValidAgentNameFromPreviousName(QString(), sameName->name()));
    QStringList untoggled;
    QStringList locked;
    for (SystemViewClassInstance* agent : treeAgents) {
        assert(agent != nullptr && "inst");
        // An agent whose class forbids changing the flag is locked. One without a class object has
        // nothing to forbid it and counts as changeable.
        Class* classObject = agent->classObject();
        if ((classObject != nullptr) && !classObject->instanceCanChangeIsAgent())
            locked.append(agent->name());
        else
            untoggled.append(agent->name());
    }
    // One locked agent refuses the whole request. With agents a and b in the tree and only b
    // locked, the message names b, and a is not offered for untoggling.
    if (!locked.isEmpty()) {
        Q_EMIT context->canNotUpdateInstanceIsAgent(
            instance, QStringLiteral("This instance already contains the following agent(s):\n%2")
                          .arg(locked.join(QStringLiteral(", "))));
        Q_EMIT context->cancelUpdateInstanceIsAgent(instance);
        return;
    }
    Q_EMIT context->conflictsInUpdateInstanceIsAgent(instance, renames, untoggled);
}

// Sets the flag without looking for name or tree conflicts, so the caller must have settled them
// first. An unchanged value and an instance that is not a class instance are still turned away.
void SystemViewManager::forceUpdateInstanceIsAgent(SystemViewBaseInstance* instance, bool isAgent)
{
    assert(instance != nullptr && "instance");
    if (instance->isAgent() == isAgent)
        return;
    if (qobject_cast<SystemViewClassInstance*>(instance) == nullptr) {
        qWarning() << Q_FUNC_INFO << "warning: Only a class instance can set its isAgent flag";
        return;
    }
    SystemDocumentHandler::instance().updateInstanceIsAgent(instance, isAgent);
}

// Only passes the cancel on to the instance's context; the flag itself is not touched. A null
// instance, or one no longer in a view, is ignored, so a late cancel does no harm.
void SystemViewManager::cancelUpdateInstanceIsAgent(SystemViewBaseInstance* instance)
{
    if ((instance == nullptr) || (instance->systemView() == nullptr))
        return;
    Q_EMIT _contextOfInstance(instance)->cancelUpdateInstanceIsAgent(instance);
}

// Starts the agent only if none of its hosts has command lines waiting for confirmation. If some
// do, the signals sent by _commandLinesConfirmed are the only effect, and the instance has to be
// turned on again once the hosts are confirmed.
void SystemViewManager::turnOnInstance(SystemViewBaseInstance* instance)
{
    assert(instance != nullptr && "instance");
    assert(instance->systemView() != nullptr && "systemView");
    if (instance->systemView() != SystemDocumentHandler::instance().currentSystemView()) {
        qWarning() << Q_FUNC_INFO << "warning: Can't turn on instance - it is not in the current system view";
        return;
    }
    auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance);
    // The order of the two tests matters: _commandLinesConfirmed emits signals as well as
    // answering, and must not run without a class instance.
    if ((classInstance != nullptr) && _commandLinesConfirmed(classInstance))
        classInstance->turnOn();
}

// Only remembers the host and starts nothing. The confirmation covers the lines of that host for
// every instance, since the key holds no instance, and lasts until _onDocumentChanged clears the
// set.
void SystemViewManager::confirmCommandLinesOnHost(EncounteredAgentsOnHost* encounteredAgentsOnHost)
{
    assert(encounteredAgentsOnHost != nullptr && "encounteredAgentsOnHost");
    _hostsWithConfirmedCommandLines.insert(systemviewmanageragents_hostKey(encounteredAgentsOnHost));
}

// Starts one encountered record rather than the whole instance. The record must belong to the
// given group, and its line must either differ from what the file held or be on a confirmed host.
void SystemViewManager::turnOnEncounteredAgent(SystemViewBaseInstance* instance,
                                               EncounteredAgentsOnHost* encounteredAgentsOnHost,
                                               EncounteredAgentInfo* encounteredAgentInfo)
{
    if ((instance == nullptr) || (encounteredAgentsOnHost == nullptr) || (encounteredAgentInfo == nullptr))
        return;
    if ((instance->systemView() == nullptr)
        || (instance->systemView() != SystemDocumentHandler::instance().currentSystemView())) {
        qWarning() << Q_FUNC_INFO << "warning: Can't turn on instance - it is not in the current system view";
        return;
    }
    auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance);
    if ((classInstance == nullptr)
        || !encounteredAgentsOnHost->encounteredAgentsInfoAsReference().contains(encounteredAgentInfo))
        return;
    // Only this record's own line decides: an edited line goes at once, even beside lines
    // of the same host that still wait.
    if (_isCommandLineFromFile(encounteredAgentInfo)) {
        // The signal lists all waiting lines of the host, not just this record's, because the
        // confirmation will apply to the whole host. On a confirmed host the list is empty and the
        // start goes on below.
        const QStringList waiting = _commandLinesWaitingForConfirmation(encounteredAgentsOnHost);
        if (!waiting.isEmpty()) {
            Q_EMIT _contextOfInstance(classInstance)->confirmCommandLinesOnHost(classInstance, encounteredAgentsOnHost,
                                                                                waiting);
            return;
        }
    }
    classInstance->turnOn(encounteredAgentInfo);
}

bool SystemViewManager::_isCommandLineFromFile(const EncounteredAgentInfo* agentInfo) const
{
    // A line counts as coming from the file only while the record still has the exact text noted
    // for its uuid. If the file held "run a" and the record now says "run b", the result is false,
    // as it is for a record created after loading.
    const auto fromFile = _commandLinesFromFile.constFind(agentInfo->uuid());
    return (fromFile != _commandLinesFromFile.constEnd()) && (fromFile.value() == agentInfo->commandLine());
}

QStringList SystemViewManager::_commandLinesWaitingForConfirmation(EncounteredAgentsOnHost* group) const
{
    QStringList waiting;
    // A confirmed host has nothing waiting, whatever its records hold, so an empty result means
    // the caller may go ahead.
    if (_hostsWithConfirmedCommandLines.contains(systemviewmanageragents_hostKey(group)))
        return waiting;
    // The lines are masked because the list is handed out for display; the comparison above it
    // works on the full text.
    for (EncounteredAgentInfo* agentInfo : group->encounteredAgentsInfoAsReference()) {
        if ((agentInfo != nullptr) && _isCommandLineFromFile(agentInfo))
            waiting.append(TarnelUtils::maskedCommandLine(agentInfo->commandLine()));
    }
    return waiting;
}

// Sends one signal for each group with waiting lines and does not stop at the first. With three
// hosts of which two are waiting, two signals go out and the result is false, so a single
// unconfirmed host holds back the whole instance.
bool SystemViewManager::_commandLinesConfirmed(SystemViewClassInstance* instance)
{
    bool confirmed = true;
    const QList<EncounteredAgentsOnHost*> groups = instance->getAllEncounteredAgentsOnHost();
    for (EncounteredAgentsOnHost* group : groups) {
        if (group == nullptr)
            continue;
        const QStringList waiting = _commandLinesWaitingForConfirmation(group);
        if (waiting.isEmpty())
            continue;
        confirmed = false;
        Q_EMIT _contextOfInstance(instance)->confirmCommandLinesOnHost(instance, group, waiting);
    }
    return confirmed;
}

// Takes a snapshot of the command lines the document holds at this moment; they are the ones that
// need confirmation later. Both containers are emptied before the null test, so nothing confirmed
// for one document is still valid in the next, or when there is none.
void SystemViewManager::_onDocumentChanged()
{
    _commandLinesFromFile.clear();
    _hostsWithConfirmedCommandLines.clear();
    SystemDocument* document = SystemDocumentHandler::instance().document();
    if (document == nullptr)
        return;
    for (SystemView* systemView : document->allSystemViewsAsReference()) {
        if (systemView == nullptr)
            continue;
        for (SystemViewClassInstance* instance : systemView->classInstancesAsReference()) {
            // Also the groups still waiting for their host.
            const QList<EncounteredAgentsOnHost*> groups =
                instance->findChildren<EncounteredAgentsOnHost*>(QString(), Qt::FindDirectChildrenOnly);
            for (EncounteredAgentsOnHost* group : groups) {
                for (EncounteredAgentInfo* agentInfo : group->encounteredAgentsInfoAsReference())
                    _commandLinesFromFile.insert(agentInfo->uuid(), agentInfo->commandLine());
            }
        }
    }
}

// Limited to the current system view like turnOnInstance, but with no confirmation, since stopping
// sends no command line from the file.
void SystemViewManager::turnOffInstance(SystemViewBaseInstance* instance)
{
    assert(instance != nullptr && "instance");
    assert(instance->systemView() != nullptr && "systemView");
    if (instance->systemView() != SystemDocumentHandler::instance().currentSystemView()) {
        qWarning() << Q_FUNC_INFO << "warning: Can't turn off instance - it is not in the current system view";
        return;
    }
    if (auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance))
        classInstance->turnOff();
}

// Each agent goes through turnOnInstance, so the confirmation applies to it singly: agents with
// waiting lines only raise their signals while the others start.
void SystemViewManager::startAllAgents()
{
    if (!isConnected()) {
        qWarning() << Q_FUNC_INFO << "warning: Can't start all agents: Tarnel is not connected";
        return;
    }
    SystemView* current = SystemDocumentHandler::instance().currentSystemView();
    if (current == nullptr) {
        qWarning() << Q_FUNC_INFO << "warning: Can't start all agents: no current system view";
        return;
    }
    // The loop runs over its own list, so changes to the view's instances during a start cannot
    // disturb it.
    const QList<SystemViewClassInstance*> instances = current->classInstancesAsReference().toList();
    for (SystemViewClassInstance* instance : instances) {
        assert(instance != nullptr && "instance");
        if (instance->isAgent() && instance->canBeLaunched())
            turnOnInstance(instance);
    }
}

// Mirrors startAllAgents, but picks the agents by whether they are running instead of whether they
// can be launched.
void SystemViewManager::stopAllAgents()
{
    if (!isConnected()) {
        qWarning() << Q_FUNC_INFO << "warning: Can't stop all agents: Tarnel is not connected";
        return;
    }
    SystemView* current = SystemDocumentHandler::instance().currentSystemView();
    if (current == nullptr) {
        qWarning() << Q_FUNC_INFO << "warning: Can't stop all agents: no current system view";
        return;
    }
    const QList<SystemViewClassInstance*> instances = current->classInstancesAsReference().toList();
    for (SystemViewClassInstance* instance : instances) {
        assert(instance != nullptr && "instance");
        if (instance->isAgent() && instance->agentIsRunning())
            turnOffInstance(instance);
    }
}

void SystemViewManager::deleteEncounteredAgentInfo(SystemViewBaseInstance* instance,
                                                   EncounteredAgentsOnHost* encounteredAgentsOnHost,
                                                   EncounteredAgentInfo* encounteredAgentInfo)
{
    assert(instance != nullptr && "instance");
    assert(encounteredAgentsOnHost != nullptr && "encounteredAgentsOnHost");
    assert(encounteredAgentInfo != nullptr && "encounteredAgentInfo");
    if (auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance))
        SystemDocumentHandler::instance().deleteEncounteredAgentInfo(classInstance, encounteredAgentsOnHost,
                                                                     encounteredAgentInfo);
}

// Replaces the line of one record outside undo and redo. An empty or unchanged line leaves
// everything as it was, and so does a line already present in the group when checkDuplicate is
// set. Afterwards, running agents on the same address whose line has lost its record get one
// again.
void SystemViewManager::udapteEncounteredAgentInfoCommandLineNoUndoRedo(
    SystemViewBaseInstance* instance, EncounteredAgentsOnHost* encounteredAgentsOnHost,
    EncounteredAgentInfo* encounteredAgentInfo, const QString& commandLine, bool checkDuplicate)
{
    assert(instance != nullptr && "instance");
    assert(encounteredAgentsOnHost != nullptr && "encounteredAgentsOnHost");
    assert(encounteredAgentInfo != nullptr && "encounteredAgentInfo");
    if (commandLine.isEmpty()) {
        qWarning() << Q_FUNC_INFO << "warning: Command line for host" << encounteredAgentsOnHost->hostname()
                   << "is empty";
        return;
    }
    if (encounteredAgentInfo->commandLine() == commandLine)
        return;
    if (checkDuplicate && (encounteredAgentsOnHost->getExistingEncounteredAgentInfo(commandLine) != nullptr)) {
        qWarning() << Q_FUNC_INFO << "warning: Command line" << TarnelUtils::maskedCommandLine(commandLine)
                   << "for host"
                   << encounteredAgentsOnHost->hostname() << "already exists";
        return;
    }
    // The document is marked because this edit cannot be undone. The record then leaves the
    // snapshot altogether: if it stayed, typing the file's own text again would match it and ask
    // for confirmation.
    SystemDocumentHandler::instance().sethasNonUndoableChanges(true);
    encounteredAgentInfo->setcommandLine(commandLine);
    // Typed by the user: sent without asking.
    _commandLinesFromFile.remove(encounteredAgentInfo->uuid());

    auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance);
    if (classInstance == nullptr)
        return;
    // The edited record may have been the one describing an agent that is still running. If an
    // agent runs with "run a" and its record is changed to "run b", no record has "run a" any
    // more, and the loop creates it anew.
    const QList<RunningAgentInfo*> running = classInstance->getAllRunningAgentInfo();
    for (RunningAgentInfo* agent : running) {
        Host* host = agent->host();
        // Hosts are compared by address only. Agents without a host or a known command line have
        // nothing to record.
        if ((host == nullptr) || (host->ipAddress() != encounteredAgentsOnHost->ipAddress())
            || agent->commandLine().isEmpty())
            continue;
        if (encounteredAgentsOnHost->getExistingEncounteredAgentInfo(agent->commandLine()) == nullptr)
            classInstance->getOrCreateEncounteredAgentInfo(encounteredAgentsOnHost, agent->commandLine());
    }
}
