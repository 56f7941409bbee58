// Agents of a system view: the agent list and its services, agent names, the
// running-agent tables, agent IOs and the comparison with running agents.

#include "systemview.h"

#include <QDebug>
#include <QJsonValue>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentFilter>
#include <QtConcurrent/QtConcurrentMap>

#include <cassert>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/library/snippet.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>
#include <TarnelFramework/systemview/systemviewmanager.h>

namespace {

// The local static is built on the first call and shared by later ones. A run of breaks counts as
// one match and spaces are not in the set, so removing the matches turns "Order\r\nDesk 2" into
// "OrderDesk 2".
const QRegularExpression& s_systemview_agentNameBreaks()
{
    static const QRegularExpression expression(QStringLiteral("[\r\n\t\v\f]+"));
    return expression;
}

// Whether @p elements (a running agent's mappings or splits) hold one with these three names.
bool s_systemview_runningAgentReports(const QJsonArray& elements, const QString& toAgent, const QString& toOutput,
                                      const QString& fromInput)
{
    // The scan stops at the first match. An element that is not an object reads as an empty object
    // and a missing key as an empty string, so such entries can match only when the name sought is
    // empty too.
    return std::any_of(elements.begin(), elements.end(), [&](const QJsonValue& value) {
        const QJsonObject element = value.toObject();
        return (element.value(SystemViewLink::JSON_KEY_MAPPING_SPLIT_TOAGENT).toString() == toAgent)
            && (element.value(SystemViewLink::JSON_KEY_MAPPING_SPLIT_TOOUTPUT).toString() == toOutput)
            && (element.value(SystemViewLink::JSON_KEY_MAPPING_SPLIT_FROMINPUT).toString() == fromInput);
    });
}

// Tool instances of a view's instance table kept by @p keep, in no particular order.
QList<SystemViewToolInstance*> s_systemview_toolInstances(const QList<SystemViewBaseInstance*>& instances,
                                                          const std::function<bool(SystemViewToolInstance*)>& keep)
{
    if (instances.isEmpty())
        return {};
    // The keep function runs on pool threads, several at a time, so it may only read. The call
    // blocks until the reduction is done, which keeps the references captured by the callers'
    // lambdas valid.
    return QtConcurrent::blockingMappedReduced<QList<SystemViewToolInstance*>>(
        instances,
        [&keep](SystemViewBaseInstance* instance) -> SystemViewToolInstance* {
            // The cast gives null for other kinds of instance and for a null entry, so the keep
            // function is handed real tools only.
            auto* tool = qobject_cast<SystemViewToolInstance*>(instance);
            return ((tool != nullptr) && keep(tool)) ? tool : nullptr;
        },
        [](QList<SystemViewToolInstance*>& result, SystemViewToolInstance* tool) {
            // Rejected instances arrive here as null and are dropped. SequentialReduce lets one
            // thread at a time run this step, so the shared result list needs no lock.
            if (tool != nullptr)
                result.append(tool);
        },
        QtConcurrent::UnorderedReduce | QtConcurrent::SequentialReduce);
}

} // namespace


// Agent list ------------------------------------------------------------------------

void SystemView::_addAgent(SystemViewClassInstance* instance)
{
    // Adding an agent twice has no effect. Without this test its services model would be joined to
    // the combined model a second time.
    if (_agentInstances.contains(instance))
        return;
    _agentInstances.append(instance);
    // Until the services have been gathered, the agent is only put in the list and the combined
    // model stays untouched.
    if (_allServicesGathered)
        _allServices.addSourceModel(instance->services());
}


void SystemView::_removeAgent(SystemViewClassInstance* instance)
{
    // Mirrors _addAgent: the services model is taken out under the same flag that governs putting
    // it in.
    if (_allServicesGathered)
        _allServices.removeSourceModel(instance->services());
    _agentInstances.remove(instance);
}


void SystemView::_onClassInstanceIsAgentToggled(SystemViewClassInstance* instance, bool previous, bool current)
{
    // The instance must already have its new state when it reports the change. With previous false
    // and current true while isAgent() still says false, the call is refused and the agent list
    // stays as it was.
    if ((previous == current) || (current != instance->isAgent())) {
        qWarning() << "Improper use of SystemViewClassInstance::isAgentToggled()";
        return;
    }
    // _addAgent copes with an instance that is already listed. _removeAgent makes no such check,
    // so membership is tested here before it is called.
    if (current)
        _addAgent(instance);
    else if (_agentInstances.contains(instance))
        _removeAgent(instance);
}


SystemViewClassInstance* SystemView::getAgentByName(const QString& name) const
{
    if (name.isEmpty() || _classInstances.isEmpty())
        return nullptr;
    // Walks all class instances and asks each whether it is an agent now, instead of relying on
    // the agent list. Names are compared exactly, case included, and if two agents share a name
    // the first one in the list is returned.
    for (SystemViewClassInstance* instance : _classInstances) {
        if ((instance != nullptr) && instance->isAgent() && (instance->name() == name))
            return instance;
    }
    return nullptr;
}


bool SystemView::isAgentNameAlreadyUsed(const QString& name) const
{
    // An empty name counts as unused, because the lookup answers null for it.
    return getAgentByName(name) != nullptr;
}


QSet<QString> SystemView::getAllAgentInstanceNames() const
{
    QSet<QString> names;
    for (SystemViewClassInstance* instance : _agentInstances) {
        assert(instance != nullptr && "agentInstance");
        // Unnamed agents are left out, and agents sharing a name give one entry, so the size of
        // the set can be smaller than the number of agents.
        if (instance->isAgent() && !instance->name().isEmpty())
            names.insert(instance->name());
    }
    return names;
}


QList<SystemViewClassInstance*> SystemView::getAllAgentInstancesWithName(const QString& name) const
{
    if (name.isEmpty() || _agentInstances.isEmpty())
        return {};
    // The filter runs on pool threads over a list made for this call, and the result keeps that
    // list's order. Unlike getAgentByName, it returns every bearer of the name, not just the
    // first.
    return QtConcurrent::blockingFiltered(_agentInstances.toList(), [name](const SystemViewClassInstance* instance) {
        return (instance != nullptr) && (instance->name() == name);
    });
}


QString SystemView::generateValidAgentName(const QString& candidate) const
{
    // With an empty previous name no existing name is exempt, so a candidate that any agent
    // already bears counts as taken.
    return generateValidAgentNameFromPreviousName(QString(), candidate);
}


QString SystemView::generateValidAgentName() const
{
    return generateValidAgentName(QString());
}


QString SystemView::generateValidAgentNameFromPreviousName(const QString& previousName,
                                                           const QString& candidate) const
{
    QString validCandidate = candidate;
    // Breaks are removed, not replaced by a space: "Orders\n2" becomes "Orders2". The check for a
    // free name then works on this cleaned text.
    validCandidate.remove(s_systemview_agentNameBreaks());
    // A name made only of line breaks and tabs (from a file or a caller) names no agent: callers fall back.
    if (validCandidate.isEmpty())
        return QString();
    // The names are collected once, so each numbered name tried below costs a single set lookup.
    const QSet<QString> names = getAllAgentInstanceNames();
    if (names.isEmpty())
        return validCandidate;
    // The function passed here answers whether a name is taken, and the helper searches for one
    // that is not.
    return TarnelUtils::firstFreeNumberedName(validCandidate, [&names, &previousName](const QString& name) {
        // The name the agent already bears counts as free. When "Orders" is renamed to "Orders",
        // the set holds that name because of the agent itself, and without this test it would be
        // treated as a clash.
        if (!previousName.isEmpty() && (name == previousName))
            return false;
        return names.contains(name);
    });
}


// Instance queries ---------------------------------------------------------------------

QList<SystemViewClassInstance*> SystemView::getAllInstancesOfClass(Class* classObject) const
{
    assert(classObject != nullptr && "classObject");
    if (_classInstances.isEmpty())
        return {};
    // Classes are compared by pointer, so an equal but separate Class object does not match.
    // Instances that are not agents are included as well.
    return QtConcurrent::blockingFiltered(_classInstances.toList(),
                                          [classObject](const SystemViewClassInstance* instance) {
                                              return (instance != nullptr) && (instance->classObject() == classObject);
                                          });
}


QList<SystemViewToolInstance*> SystemView::getAllInstancesOfSnippet(Snippet* snippet) const
{
    assert(snippet != nullptr && "snippet");
    // The UUID is read once before the parallel search, and the worker threads share this local
    // string by reference while the call blocks.
    const QString snippetUuid = snippet->uuid();
    return s_systemview_toolInstances(_instancesByUuid.values(), [&snippetUuid](SystemViewToolInstance* tool) {
        // All snippet tools carry the same tool UUID, so that test cannot tell one snippet from
        // another; the tool's data does. The cheap comparison comes first, so the data of other
        // tools is not examined.
        return (tool->toolUuid() == ReservedAgentAndToolFamilies::SNIPPET)
            && Snippet::isReferencedByData(snippetUuid, tool->data());
    });
}


QList<SystemViewToolInstance*> SystemView::getAllInstancesOfTool(const QString& toolUuid) const
{
    assert(!toolUuid.isEmpty() && "!toolUuid.isEmpty()");
    // Matches on the tool UUID alone. Given the UUID reserved for snippets, it returns the tools
    // of all snippets, where getAllInstancesOfSnippet narrows them down to one.
    return s_systemview_toolInstances(_instancesByUuid.values(), [&toolUuid](SystemViewToolInstance* tool) {
        return tool->toolUuid() == toolUuid;
    });
}


SystemViewClassInstance* SystemView::getClassInstanceFromAgentUuid(const QString& agentUuid) const
{
    // This table is filled when a running agent is registered, so an agent that is merely drawn in
    // the view, with no running agent behind it, is not found here and gives null.
    return _agentsByUuid.value(agentUuid, nullptr);
}


QList<EncounteredAgentsOnHost*> SystemView::getAllEncounteredAgentsOnHost() const
{
    QList<EncounteredAgentsOnHost*> result;
    // The lists are joined in the order of the class instances, without merging or removing
    // duplicates.
    for (SystemViewClassInstance* instance : _classInstances) {
        if (instance != nullptr)
            result += instance->getAllEncounteredAgentsOnHost();
    }
    return result;
}


// Running agents --------------------------------------------------------------------------

void SystemView::setrunningAgentsCount(int value)
{
    // Setting the same value again emits nothing, so listeners are notified of real changes only.
    if (_runningAgentsCount == value)
        return;
    _runningAgentsCount = value;
    Q_EMIT runningAgentsCountChanged();
}


void SystemView::_updateRunningAgentsCount()
{
    // The count is derived from the table rather than kept by adding and subtracting, so it has to
    // be refreshed after each insertion or removal. The cast narrows the container's size type to
    // the property's int.
    setrunningAgentsCount(static_cast<int>(_runningAgentsByUuid.size()));
}


void SystemView::addRunningAgentInfo(SystemViewClassInstance* instance, RunningAgentInfo* agentInfo)
{
    assert(instance != nullptr && "classInstance");
    assert(agentInfo != nullptr && "runningAgentInfo");
    // The check comes before the instance is touched, so a refused record appears neither in the
    // instance nor in the tables, and the record first registered for the UUID stays in force.
    if (_runningAgentsByUuid.contains(agentInfo->agentUuid())) {
        qWarning() << "Agent info for UUID" << agentInfo->agentUuid()
                   << "already exists. Running agent info won't be added to agent" << instance->name();
        return;
    }
    instance->addRunningAgentInfo(agentInfo);
    _registerRunningAgentInfo(instance, agentInfo);
}


RunningAgentInfo* SystemView::getExistingRunningAgentInfo(const QString& agentUuid) const
{
    // An empty UUID identifies no agent and is answered with null without consulting the table.
    if (agentUuid.isEmpty())
        return nullptr;
    return _runningAgentsByUuid.value(agentUuid, nullptr);
}


RunningAgentInfo* SystemView::getOrCreateRunningAgentInfo(SystemViewClassInstance* instance, Peer* peer, Host* host,
                                                          const QString& agentUuid, const QString& agentName,
                                                          const QJsonObject& definition, bool attachedToApplication)
{
    assert(instance != nullptr && "classInstance");
    assert(peer != nullptr && "peer");
    assert(host != nullptr && "host");
    // A known UUID returns its record unchanged: the peer, host, name and definition passed in are
    // ignored, and the record may belong to an instance other than the one given.
    if (RunningAgentInfo* existing = getExistingRunningAgentInfo(agentUuid))
        return existing;
    RunningAgentInfo* agentInfo =
        instance->createRunningAgentInfo(peer, host, agentUuid, agentName, definition, attachedToApplication);
    assert(agentInfo != nullptr && "agentInfo");
    // The instance creates the record, and the view then indexes it by UUID. Without this step
    // later lookups would miss it and a second record would be created for the same agent.
    _registerRunningAgentInfo(instance, agentInfo);
    return agentInfo;
}


RunningAgentInfo* SystemView::getOrCreateConflictingRunningAgentInfo(SystemViewClassInstance* instance, Peer* peer,
                                                                     Host* host, const QString& agentUuid,
                                                                     const QString& agentName,
                                                                     const QJsonObject& definition,
                                                                     bool attachedToApplication, Class* classObject,
                                                                     bool ownsClass)
{
    assert(instance != nullptr && "classInstance");
    assert(peer != nullptr && "peer");
    assert(host != nullptr && "host");
    // Returning here also skips opening the palette, so a further report of the same UUID does not
    // bring it up again.
    if (RunningAgentInfo* existing = getExistingRunningAgentInfo(agentUuid))
        return existing;
    RunningAgentInfo* agentInfo = instance->createConflictingRunningAgentInfo(
        peer, host, agentUuid, agentName, definition, attachedToApplication, classObject, ownsClass);
    assert(agentInfo != nullptr && "agentInfo");
    _registerRunningAgentInfo(instance, agentInfo);
    // The instance's palette shows the conflict to the user.
    FullSystemViewInteractionContext* context = SystemViewManager::instance()._getOrCreateContextForSystemView(this);
    assert(context != nullptr && "context");
    context->openPalette(instance);
    return agentInfo;
}


bool SystemView::deleteRunningAgentInfo(const QString& agentUuid)
{
    SystemViewClassInstance* instance = _agentsByUuid.value(agentUuid, nullptr);
    if (instance == nullptr)
        return false;
    // The owner is found through one table and the record is then requested from that owner. If
    // either is missing the answer is false and the tables are left alone.
    RunningAgentInfo* agentInfo = instance->getRunningAgentInfo(agentUuid);
    if (agentInfo == nullptr)
        return false;
    // Unregistering reads the UUID from the record and compares its pointer with the table entry,
    // so it has to happen before the instance deletes the record.
    _unregisterRunningAgentInfo(agentInfo);
    instance->deleteRunningAgentInfo(agentInfo);
    return true;
}


void SystemView::stopAllRunningAgentInfo()
{
    // Each deletion takes an entry out of the table, so the loop runs over a separate list of its
    // values and not over the table itself.
    const QList<RunningAgentInfo*> records = _runningAgentsByUuid.values();
    for (RunningAgentInfo* record : records) {
        assert(record != nullptr && "runningAgent");
        const QString agentUuid = record->agentUuid();
        if (!agentUuid.isEmpty())
            deleteRunningAgentInfo(agentUuid);
    }
}


void SystemView::_registerRunningAgentInfo(SystemViewClassInstance* instance, RunningAgentInfo* agentInfo)
{
    assert(agentInfo != nullptr && "agentInfo");
    // Both tables use the same key, and inserting replaces an entry already there. The callers
    // therefore look for an existing record before they come here.
    _runningAgentsByUuid.insert(agentInfo->agentUuid(), agentInfo);
    _agentsByUuid.insert(agentInfo->agentUuid(), instance);
    // Refreshing the count emits a signal, so it comes last: a directly connected listener finds
    // the new agent in both tables.
    _updateRunningAgentsCount();
}


void SystemView::_unregisterRunningAgentInfo(RunningAgentInfo* agentInfo)
{
    assert(agentInfo != nullptr && "agentInfo");
    // Only this record's entries: another record may hold the UUID.
    const QString agentUuid = agentInfo->agentUuid();
    if (_runningAgentsByUuid.value(agentUuid, nullptr) != agentInfo)
        return;
    _runningAgentsByUuid.remove(agentUuid);
    // The count changes while the link from UUID to instance is still in place. A directly
    // connected listener no longer finds the record but can still ask which instance it belonged
    // to.
    _updateRunningAgentsCount();
    _agentsByUuid.remove(agentUuid);
}


// Agent IOs ---------------------------------------------------------------------------------

void SystemView::removeAgentIO(SystemViewClassInstance* instance, SystemViewIO* agentIO)
{
    assert(instance != nullptr && "instance");
    assert(agentIO != nullptr && "agentIO");
    // Links go before the IO they are attached to, so that none is left pointing at an IO that has
    // been removed.
    if (agentIO->hasLinks()) {
        const QList<SystemViewLink*> links = getLinksForInstanceIO(agentIO);
        for (SystemViewLink* link : links)
            deleteLink(link);
    }
    // The type of the underlying IO object takes precedence, and the view IO's own type serves
    // when there is none. The instance then removes by type and name, not by pointer.
    const IOType::Value type = (agentIO->io() != nullptr) ? agentIO->io()->type() : agentIO->type();
    instance->removeAgentIO(type, agentIO->name());
}


void SystemView::removeAllAgentIOs(SystemViewClassInstance* instance)
{
    assert(instance != nullptr && "instance");
    // Inputs are handled first, then outputs. Holding pointers to the two lists avoids copying
    // both just to loop over them.
    for (const QList<SystemViewIO*>* list : {&instance->agentInputsList(), &instance->agentOutputsList()}) {
        // Works on a copy, so the loop stays valid should deleting a link change the instance's
        // own list.
        const QList<SystemViewIO*> ios = *list;
        for (SystemViewIO* io : ios) {
            if ((io == nullptr) || !io->hasLinks())
                continue;
            // Links are looked up IO by IO, after those of earlier IOs were deleted, so a link
            // joining two IOs of this instance is not held in a list made beforehand.
            const QList<SystemViewLink*> links = getLinksForInstanceIO(io);
            for (SystemViewLink* link : links)
                deleteLink(link);
        }
    }
    instance->removeAllAgentIOs();
}


// Comparison with running agents --------------------------------------------------------------

QList<SystemViewLink*> SystemView::getExtraMappings(SystemViewClassInstance* instance,
                                                    RunningAgentInfo* runningAgent) const
{
    assert(instance != nullptr && "classInstance");
    assert(runningAgent != nullptr && "runningAgent");
    const QJsonArray reported = runningAgent->mappingsJson();
    QList<SystemViewLink*> result;
    const QList<SystemViewLink*> links = getLinksForInstance(instance);
    for (SystemViewLink* link : links) {
        // Only complete mapping links that end at this instance count. Links leaving it are
        // skipped, because a mapping is reported by the agent that receives the data.
        if ((link->source() == nullptr) || (link->sourceIO() == nullptr) || (link->destination() != instance)
            || (link->destinationIO() == nullptr) || (link->type() != SystemViewLinkType::MAPPING))
            continue;
        // The report describes the link from the receiving end. A link from output "x" of agent A
        // to input "y" of agent B matches B's element with agent "A", output "x" and input "y";
        // without such an element the link is extra.
        if (!s_systemview_runningAgentReports(reported, link->source()->name(), link->sourceIO()->name(),
                                              link->destinationIO()->name()))
            result.append(link);
    }
    return result;
}


QList<std::pair<SystemViewLink*, SystemViewLink*>> SystemView::getExtraSplits(SystemViewClassInstance* instance,
                                                                              RunningAgentInfo* runningAgent) const
{
    assert(instance != nullptr && "classInstance");
    assert(runningAgent != nullptr && "runningAgent");
    const QJsonArray reported = runningAgent->splitsJson();
    QList<std::pair<SystemViewLink*, SystemViewLink*>> result;
    const QList<SystemViewLink*> links = getLinksForInstance(instance);
    for (SystemViewLink* link : links) {
        if ((link->source() == nullptr) || (link->sourceIO() == nullptr) || (link->destination() != instance)
            || (link->destinationIO() == nullptr) || (link->type() != SystemViewLinkType::SPLIT))
            continue;
        // A split link starts at a splitter tool, while the running agent reports the agent behind
        // it. The comparison therefore has to go one link further back.
        SystemViewBaseInstance* splitter = link->source();
        assert(ReservedAgentAndToolFamilies::isSplitter(splitter)
               && "ReservedAgentAndToolFamilies::isSplitter(splitter)");
        SystemViewLink* feeding = getSourceLinkOfSplitter(splitter);
        // A splitter that nothing feeds has no agent to compare with, so its links are passed over
        // and not listed as extra.
        if ((feeding == nullptr) || (feeding->source() == nullptr) || (feeding->sourceIO() == nullptr))
            continue;
        // For A's output "x" feeding a splitter that feeds input "y" here, the names compared are
        // "A", "x" and "y". The pair holds the feeding link first and the link to this instance
        // second, so one feeding link can occur in several pairs.
        if (!s_systemview_runningAgentReports(reported, feeding->source()->name(), feeding->sourceIO()->name(),
                                              link->destinationIO()->name()))
            result.append(std::make_pair(feeding, link));
    }
    return result;
}


void SystemView::addMissingMappingsOrSplits(SystemViewLinkType::Value type, RunningAgentInfo* runningAgent)
{
    // The counterpart of the two queries above: it starts from what the running agent reports and
    // creates what the view lacks. A type other than mapping or split leaves the view unchanged.
    assert(runningAgent != nullptr && "runningAgent");
    QJsonArray elements;
    if (type == SystemViewLinkType::MAPPING)
        elements = runningAgent->mappingsJson();
    else if (type == SystemViewLinkType::SPLIT)
        elements = runningAgent->splitsJson();
    else
        return;

    for (const QJsonValue& value : std::as_const(elements)) {
        const QJsonObject element = value.toObject();
        const QString fromInput = element.value(SystemViewLink::JSON_KEY_MAPPING_SPLIT_FROMINPUT).toString();
        const QString toAgent = element.value(SystemViewLink::JSON_KEY_MAPPING_SPLIT_TOAGENT).toString();
        const QString toOutput = element.value(SystemViewLink::JSON_KEY_MAPPING_SPLIT_TOOUTPUT).toString();
        // An element lacking one of its three names cannot be placed in the view, so it is skipped
        // and the loop goes on with the next.
        if (fromInput.isEmpty() || toAgent.isEmpty() || toOutput.isEmpty())
            continue;
        // The receiving end is the instance registered for the running agent's UUID. When none is
        // registered, no element can be applied.
        SystemViewClassInstance* instance = _agentsByUuid.value(runningAgent->agentUuid(), nullptr);
        if (instance == nullptr)
            continue;
        if (type == SystemViewLinkType::SPLIT)
            assert(instance->classObject() != nullptr && "classObj");
        SystemViewBaseIO* input = instance->getIO(SystemViewIOSubType::INPUT, fromInput, false);
        // The sending end is known by name only, so the first agent of that name in the view is
        // taken.
        SystemViewClassInstance* source = getAgentByName(toAgent);
        SystemViewBaseIO* output =
            (source != nullptr) ? source->getIO(SystemViewIOSubType::OUTPUT, toOutput, false) : nullptr;
        // Neither end is created here: an element whose agent, input or output is absent from the
        // view is passed over.
        if ((input == nullptr) || (output == nullptr))
            continue;
        if (type == SystemViewLinkType::MAPPING) {
            // The view's own rule decides whether the link is allowed, and a refusal is silent.
            // The source was found as an agent already, so the last test matters for the receiving
            // instance, which came from the UUID table.
            if (canCreateLink(source, output, instance, input) && source->isAgent() && instance->isAgent()) {
                qDebug() << "Missing mapping detected" << element;
                createMapping(source, output, instance, input);
            }
        } else if (canCreateOrvSplit(source, output, instance, input)) {
            qDebug() << "Missing split detected" << element;
            // The caller passes the two agents' ends and no splitter, just as the running agent
            // reports the split.
            createSplit(source, output, instance, input);
        }
    }
}
