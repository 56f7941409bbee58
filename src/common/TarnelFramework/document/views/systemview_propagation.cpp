// Connected links of a system view: values carried along links, and the mapping,
// split and value requests that links turn into for running agents.

#include "systemview.h"

#include <QPointer>

#include <cassert>

#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>

namespace {

// The running agents of @p instance when it is a class instance that has some.
QList<RunningAgentInfo*> s_systemviewpropagation_runningAgents(const SystemViewBaseInstance* instance)
{
    // qobject_cast gives null for a null instance too, so callers can loop over the empty result
    // with no test of their own.
    const auto* classInstance = qobject_cast<const SystemViewClassInstance*>(instance);
    if (classInstance == nullptr)
        return {};
    return classInstance->getAllRunningAgentInfo();
}

} // namespace


// Enters the link in the chain that starts at _firstWrittenLink and records how its value is to be
// carried. In the three calls made by _connectLink(), @p copy is true exactly when the destination
// is a tool.
void SystemView::_connectWritten(SystemViewLink* link, bool copy)
{
    // The link already follows its source IO's written() (queued from another thread, dropped with the
    // link): it calls the view after lighting up, rather than the view making a connection of its own.
    // Only the view's own links are connected here; one connected again keeps its place.
    assert(((link->_writtenView == nullptr) || (link->_writtenView == this)) && "one of the view's links");
    if (link->_writtenView == nullptr) {
        link->_writtenView = this;
        link->_writtenWatch.enterChain(_firstWrittenLink, link);
    }
    // Set outside the test above, so connecting a link again still updates the flag while its
    // place in the chain stays.
    link->_writtenCopies = copy;
}


void SystemView::_forgetWrittenLink(SystemViewLink* link)
{
    // A link that was not entered here has another _writtenView, or none. Returning lets
    // _disconnectLink() call this for links that turned into requests and never joined the chain.
    if (link->_writtenView != this)
        return;
    link->_writtenWatch.leaveChain(_firstWrittenLink);
    link->_writtenView = nullptr;
}


// Handles a change on the feeding side of a splitter: asks the running agents behind its outputs
// to take, or give up, a split of @p sourceIO. A splitter leading to two class instances with 3
// and 1 running agents gives 4 requests. The source comes from the caller, so the feeding link is
// not looked up.
void SystemView::_requestSplitsOfReceivers(const SystemViewBaseInstance* splitter,
                                           const SystemViewBaseInstance* source, const SystemViewBaseIO* sourceIO,
                                           bool split)
{
    const QList<SystemViewLink*> destinationLinks = getDestinationLinksOfSplitter(splitter);
    for (SystemViewLink* destinationLink : destinationLinks) {
        assert(destinationLink != nullptr && "destinationLink");
        // An end may have been destroyed before its link. Its name is read below, so such a link
        // is skipped.
        if ((destinationLink->destination() == nullptr) || (destinationLink->destinationIO() == nullptr))
            continue;
        const QList<RunningAgentInfo*> agents = s_systemviewpropagation_runningAgents(destinationLink->destination());
        for (RunningAgentInfo* agent : agents)
            Q_EMIT splitRequest(agent, destinationLink->destinationIO()->name(), source->name(), sourceIO->name(),
                                split);
    }
}


// Turns a link into either requests to running agents or a value carried by the view. The order of
// the tests matters. createSplit() makes splitters as tool instances, so a splitter source is
// tested before the general tool source, and a splitter destination before the general tool
// destination. All four ends must exist here, unlike in _disconnectLink().
void SystemView::_connectLink(SystemViewLink* link)
{
    assert(link != nullptr && "link");
    SystemViewBaseInstance* source = link->source();
    SystemViewBaseIO* sourceIO = link->sourceIO();
    SystemViewBaseInstance* destination = link->destination();
    SystemViewBaseIO* destinationIO = link->destinationIO();
    assert(source != nullptr && "source");
    assert(sourceIO != nullptr && "sourceIO");
    assert(destination != nullptr && "destination");
    assert(destinationIO != nullptr && "destinationIO");

    if (ReservedAgentAndToolFamilies::isSplitter(source)) {
        // The receiver must learn the real source, not the splitter. If nothing feeds the splitter
        // yet, there is nothing to name: when an agent is linked to its input later,
        // _requestSplitsOfReceivers() makes the request instead, so the two sides can be connected
        // in either order.
        SystemViewLink* feeding = getSourceLinkOfSplitter(source);
        const QList<RunningAgentInfo*> agents = s_systemviewpropagation_runningAgents(destination);
        if ((feeding == nullptr) || agents.isEmpty())
            return;
        assert(qobject_cast<SystemViewClassInstance*>(feeding->source()) != nullptr && "splitterSourceInstance");
        assert(feeding->sourceIO() != nullptr && "splitterSourceIO");
        for (RunningAgentInfo* agent : agents)
            Q_EMIT splitRequest(agent, destinationIO->name(), feeding->source()->name(), feeding->sourceIO()->name(),
                                true);
        return;
    }
    if (source->isTool()) {
        _connectWritten(link, destination->isTool());
        return;
    }
    if (ReservedAgentAndToolFamilies::isSplitter(destination)) {
        _requestSplitsOfReceivers(destination, source, sourceIO, true);
        return;
    }
    if (destination->isTool()) {
        _connectWritten(link, true);
        // needToPropagateValueToIO() reads the count under the same mutex. _toolLinkSources
        // remembers which IO was counted, because link->sourceIO() may be null by the time the
        // link is disconnected.
        QMutexLocker locker(&_toolLinksCountMutex);
        ++_toolLinksCountBySourceIO[sourceIO];
        _toolLinkSources.insert(link, sourceIO);
        return;
    }
    if (source->isAgent() && destination->isAgent()) {
        const QList<RunningAgentInfo*> agents = s_systemviewpropagation_runningAgents(destination);
        if (!agents.isEmpty()) {
            assert(!destinationIO->name().isEmpty() && "!destinationInputName.isEmpty()");
            assert(!source->name().isEmpty() && "!sourceName.isEmpty()");
            assert(!sourceIO->name().isEmpty() && "!sourceOutputName.isEmpty()");
        }
        for (RunningAgentInfo* agent : agents)
            Q_EMIT mappingRequest(agent, destinationIO->name(), source->name(), sourceIO->name(), true);
    }
    // Agent to agent links come here as well, after their mapping requests. The view still follows
    // the value for its own IOs, and _propagateToAgent() does not send it to the running agents
    // when the source is an agent.
    _connectWritten(link, false);
}


// Undoes what _connectLink() did. The requests carry the names the ends have now, so an end
// renamed before this call would have the undo ask for a name that was not the one mapped or
// split.
void SystemView::_disconnectLink(SystemViewLink* link)
{
    // Done before any return below, so that a link with a destroyed end also leaves the chain.
    _forgetWrittenLink(link);

    SystemViewBaseInstance* source = link->source();
    SystemViewBaseIO* sourceIO = link->sourceIO();
    SystemViewBaseInstance* destination = link->destination();
    SystemViewBaseIO* destinationIO = link->destinationIO();
    {
        // The IO the link counted when it was connected, even if an end is gone since.
        QMutexLocker locker(&_toolLinksCountMutex);
        const auto counted = _toolLinkSources.constFind(link);
        if (counted != _toolLinkSources.constEnd()) {
            // The stored IO may be gone. Its address serves as a key here and is not followed.
            const auto count = _toolLinksCountBySourceIO.find(counted.value());
            // A count of 2 becomes 1, and a count of 1 loses its entry. An IO without an entry
            // counts as 0 in needToPropagateValueToIO(), and no stale entry waits for a new IO at
            // the same address.
            if ((count != _toolLinksCountBySourceIO.end()) && (count.value() > 1))
                --count.value();
            else if (count != _toolLinksCountBySourceIO.end())
                _toolLinksCountBySourceIO.erase(count);
            _toolLinkSources.erase(counted);
        }
    }
    // An end destroyed before its link (the IOs of a deleted class) leaves no request to undo.
    if ((source == nullptr) || (sourceIO == nullptr) || (destination == nullptr) || (destinationIO == nullptr))
        return;

    if (ReservedAgentAndToolFamilies::isSplitter(source)) {
        if (!destination->isAgent())
            return;
        const QList<RunningAgentInfo*> agents = s_systemviewpropagation_runningAgents(destination);
        // Without a feeding link in _links there is no source to name, so no request is made.
        SystemViewLink* feeding = agents.isEmpty() ? nullptr : getSourceLinkOfSplitter(source);
        if (feeding == nullptr)
            return;
        assert(qobject_cast<SystemViewClassInstance*>(feeding->source()) != nullptr && "splitterSourceInstance");
        assert(feeding->sourceIO() != nullptr && "splitterSourceIO");
        for (RunningAgentInfo* agent : agents)
            Q_EMIT splitRequest(agent, destinationIO->name(), feeding->source()->name(), feeding->sourceIO()->name(),
                                false);
        return;
    }
    if (ReservedAgentAndToolFamilies::isSplitter(destination)) {
        _requestSplitsOfReceivers(destination, source, sourceIO, false);
        return;
    }
    // Links with a tool end made no request. Leaving the chain and the count above has already
    // undone them.
    if (source->isTool() || destination->isTool())
        return;
    if ((qobject_cast<SystemViewClassInstance*>(source) != nullptr) && source->isAgent()) {
        const QList<RunningAgentInfo*> agents = s_systemviewpropagation_runningAgents(destination);
        for (RunningAgentInfo* agent : agents)
            Q_EMIT mappingRequest(agent, destinationIO->name(), source->name(), sourceIO->name(), false);
    }
}


void SystemView::_propagateCopy(SystemViewLink* link)
{
    SystemViewBaseIO* sourceIO = link->sourceIO();
    SystemViewBaseIO* destinationIO = link->destinationIO();
    if ((sourceIO == nullptr) || (destinationIO == nullptr))
        return;
    // The context goes first, so that whatever write() sets off finds the context belonging to
    // this value and not the previous one.
    destinationIO->setcurrentSimulationContext(sourceIO->currentSimulationContext());
    destinationIO->write(sourceIO->currentValue(), sourceIO->currentTimestamp());
}


// Carries a value to a destination that is not a tool. With running agents and a tool source, a
// non-trigger input has the value sent to the agents; the view's own IO is then written only if
// further links start from it.
void SystemView::_propagateToAgent(SystemViewLink* link)
{
    SystemViewBaseInstance* source = link->source();
    SystemViewBaseIO* sourceIO = link->sourceIO();
    SystemViewBaseInstance* destination = link->destination();
    SystemViewBaseIO* destinationIO = link->destinationIO();
    if ((source == nullptr) || (sourceIO == nullptr) || (destination == nullptr) || (destinationIO == nullptr))
        return;
    const qint64 furtherLinks = destinationIO->linksCountAsSource();
    auto* agentInput = qobject_cast<SystemViewIO*>(destinationIO);
    const QList<RunningAgentInfo*> agents = s_systemviewpropagation_runningAgents(destination);
    // An agent source is left out because its value reaches the destination through the mapping
    // requested in _connectLink().
    if (!destinationIO->isTrigger() && !source->isAgent() && destination->isAgent() && !agents.isEmpty()
        && (agentInput != nullptr)) {
        for (RunningAgentInfo* agent : agents)
            Q_EMIT sendIoValueToSystemAgentRequest(agent, agentInput, sourceIO->resolvedValueType(),
                                                   sourceIO->currentValue());
        // The running agent gets the value through the network.
        if (furtherLinks < 1)
            return;
    }
    destinationIO->setcurrentSimulationContext(sourceIO->currentSimulationContext());
    // Links starting from this IO read its current value, so it has to be stored. With none, the
    // signal alone announces the write and the value is not copied.
    if (furtherLinks > 0)
        destinationIO->write(sourceIO->currentValue(), sourceIO->currentTimestamp());
    else
        destinationIO->emitWrittenSignal();
}


// Tells whether a value of @p io has anywhere to go: a connected link to a tool, counted by
// _connectLink(), or a link counted by the IO itself. Null gives false.
bool SystemView::needToPropagateValueToIO(const SystemViewBaseIO* io) const
{
    if (io == nullptr)
        return false;
    {
        // Held for the lookup alone and released before the IO is asked. value() with a default
        // adds no entry for an unknown IO.
        QMutexLocker locker(&_toolLinksCountMutex);
        if (_toolLinksCountBySourceIO.value(io, 0) > 0)
            return true;
    }
    return io->linksCountAsSource() > 0;
}
