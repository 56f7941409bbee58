// Which links a system view allows, and the mappings, splits and splitters
// that mirror the agent framework.

#include "systemview.h"

#include <QDebug>

#include <cassert>

#include <TarnelFramework/document/views/systemviewclassinstancecontroller.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/plugins/basetarnelsystemviewtoolplugin.h>
#include <TarnelFramework/plugins/pluginmanager.h>

namespace {

// An instance that is not a class instance, or has no controller, refuses nothing.
bool s_systemviewsplits_controllerRefuses(const SystemViewBaseInstance* instance, SystemViewBaseIO* io)
{
    const auto* classInstance = qobject_cast<const SystemViewClassInstance*>(instance);
    return (classInstance != nullptr) && (classInstance->controller() != nullptr)
        && !classInstance->controller()->acceptsLinksOn(io);
}

// True for a pattern itself as well as for what lies inside one.
bool s_systemviewsplits_isInPattern(const SystemViewBaseInstance* instance)
{
    return instance->isPatternInstance() || instance->isInPatternInstance();
}

} // namespace


// The general rule for links, on which the mapping and split tests build. The ends may come in
// either order, since each test below treats both alike.
bool SystemView::canCreateLink(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1,
                               SystemViewBaseInstance* instance2, SystemViewBaseIO* io2) const
{
    if ((instance1 == nullptr) || (io1 == nullptr) || (instance2 == nullptr) || (io2 == nullptr)
        || (instance1 == instance2))
        return false;
    if (linkExists(instance1, io1, instance2, io2))
        return false;
    if (s_systemviewsplits_controllerRefuses(instance1, io1) || s_systemviewsplits_controllerRefuses(instance2, io2))
        return false;
    // Between an instance and its ancestor a link passes a value through the border, so both IOs
    // must have the same direction; otherwise they must differ. A group's input to its child's
    // input passes (true, true), and so does an output to a sibling's input (false, false). Two
    // inputs of siblings (related false, same direction true) are refused.
    const bool sameDirection = io1->isInput() == io2->isInput();
    const bool related = instance1->isAncestorOf(instance2) || instance2->isAncestorOf(instance1);
    if (related != sameDirection)
        return false;
    // Links inside one pattern are closed to change, except while _patternInstantiationDepth is
    // above 0. Comparing the topmost patterns still allows a link between two separate patterns,
    // or from a pattern to the outside.
    if ((_patternInstantiationDepth <= 0) && s_systemviewsplits_isInPattern(instance1)
        && s_systemviewsplits_isInPattern(instance2)
        && (instance1->getTopMostPatternAncestor() == instance2->getTopMostPatternAncestor()))
        return false;
    return true;
}


bool SystemView::canCreateMapping(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1,
                                  SystemViewBaseInstance* instance2, SystemViewBaseIO* io2) const
{
    // canCreateLink() must stay first: it rejects null instances before isAgent() is called on
    // them.
    return canCreateLink(instance1, io1, instance2, io2) && instance1->isAgent() && instance2->isAgent();
}


// Judges one half of a split, either source to splitter or splitter to receiver. createSplit()
// therefore asks twice, once for each link it wants to add.
bool SystemView::canCreateSplit(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1,
                                SystemViewBaseInstance* instance2, SystemViewBaseIO* io2) const
{
    if (!canCreateLink(instance1, io1, instance2, io2))
        return false;
    const bool splitter1 = ReservedAgentAndToolFamilies::isSplitter(instance1);
    const bool splitter2 = ReservedAgentAndToolFamilies::isSplitter(instance2);
    const bool class1 = qobject_cast<SystemViewClassInstance*>(instance1) != nullptr;
    const bool class2 = qobject_cast<SystemViewClassInstance*>(instance2) != nullptr;
    // One end must be a splitter and the other a class instance. Two class instances fail here, as
    // those belong to a mapping.
    if (!((splitter1 && class2) || (class1 && splitter2)))
        return false;

    SystemViewBaseInstance* splitter = splitter1 ? instance1 : instance2;
    SystemViewBaseInstance* other = splitter1 ? instance2 : instance1;
    SystemViewBaseIO* otherIO = splitter1 ? io2 : io1;
    if (!other->isAgent())
        return false;
    // An output feeds one splitter at most, which is what lets getSplitterFromSourceIO() stop at
    // its first match. Further receivers are to be linked to that splitter. Inputs are exempt,
    // because they are the receiving side.
    if (!otherIO->isInput() && (getSplitterFromSourceIO(otherIO) != nullptr))
        return false;
    assert(qobject_cast<SystemViewToolInstance*>(splitter) != nullptr && "splitterInstance");
    // One link per splitter and instance, whichever way it runs: an agent fed by a splitter can't
    // take a second input from it, nor can the agent feeding it also receive from it.
    if (isSplitterLinkedToInstance(splitter, other))
        return false;
    if (otherIO->isTrigger())
        return false;
    return true;
}


// Takes the two agents to be joined, not the splitter. With no splitter on the source yet, being
// agents with non-null IOs is enough for true, and canCreateLink() is not asked.
bool SystemView::canCreateOrvSplit(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1,
                                   SystemViewBaseInstance* instance2, SystemViewBaseIO* io2) const
{
    if ((instance1 == nullptr) || (io1 == nullptr) || (instance2 == nullptr) || (io2 == nullptr)
        || !instance1->isAgent() || !instance2->isAgent())
        return false;
    const bool firstIsSource = SystemViewBaseLink::firstInstanceIsSource(instance1, io1, instance2, io2);
    SystemViewBaseInstance* source = firstIsSource ? instance1 : instance2;
    SystemViewBaseIO* sourceIO = firstIsSource ? io1 : io2;
    SystemViewBaseInstance* destination = firstIsSource ? instance2 : instance1;
    SystemViewBaseIO* destinationIO = firstIsSource ? io2 : io1;
    SystemViewToolInstance* splitter = getSplitterFromSourceIO(sourceIO);
    if (splitter == nullptr)
        return true;
    SystemViewBaseIO* splitterInput = splitter->getIO(SystemViewIOSubType::INPUT, QStringLiteral("input"), false);
    SystemViewBaseIO* splitterOutput = splitter->getIO(SystemViewIOSubType::OUTPUT, QStringLiteral("output"), false);
    assert(splitterInput != nullptr && "splitterInput");
    assert(splitterOutput != nullptr && "splitterOutput");
    // An output that already feeds the splitter is refused in the first call, so for it the answer
    // comes from the splitter's side: the destination must still be free to receive from it.
    return canCreateSplit(source, sourceIO, splitter, splitterInput)
        || canCreateSplit(splitter, splitterOutput, destination, destinationIO);
}


// Returns null when the mapping is not allowed or the view does not take the link. With @p
// connectLink false the link is listed but makes no requests and carries no values until
// _connectLink() is called for it.
SystemViewLink* SystemView::createMapping(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1,
                                          SystemViewBaseInstance* instance2, SystemViewBaseIO* io2, bool connectLink)
{
    if (!canCreateMapping(instance1, io1, instance2, io2))
        return nullptr;
    assert(io1 != io2 && "io1 != io2");
    SystemViewLink* link = SystemViewLink::createMapping(instance1, io1, instance2, io2);
    // A link refused by _addLink() still belongs to the caller and is deleted here.
    // SystemViewBaseGroupInstance::addLink() differs: it deletes the link it refuses.
    if (!_addLink(link)) {
        delete link;
        return nullptr;
    }
    if (connectLink)
        _connectLink(link);
    return link;
}


// Joins source and receiver through a splitter, reusing the one the source output already feeds.
// Splitting an output to three agents gives one splitter and four links: one into it and three
// out. False means that no splitter could be had; true does not promise that a link was added.
bool SystemView::createSplit(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1,
                             SystemViewBaseInstance* instance2, SystemViewBaseIO* io2)
{
    assert(instance1 != nullptr && "instance1");
    assert(io1 != nullptr && "io1");
    assert(instance2 != nullptr && "instance2");
    assert(io2 != nullptr && "io2");
    const bool firstIsSource = SystemViewBaseLink::firstInstanceIsSource(instance1, io1, instance2, io2);
    SystemViewBaseInstance* source = firstIsSource ? instance1 : instance2;
    SystemViewBaseIO* sourceOutput = firstIsSource ? io1 : io2;
    SystemViewBaseInstance* receiver = firstIsSource ? instance2 : instance1;
    SystemViewBaseIO* receiverInput = firstIsSource ? io2 : io1;

    SystemViewToolInstance* splitter = getSplitterFromSourceIO(sourceOutput);
    if (splitter == nullptr) {
        const QString toolUuid = ReservedAgentAndToolFamilies::SPLITTER;
        assert(!toolUuid.isEmpty() && "!toolUuid.isEmpty()");
        BaseTarnelSystemViewToolPlugin* plugin = PluginManager::instance().getSystemViewToolPlugin(toolUuid);
        SystemViewBaseInstance* made = nullptr;
        if (plugin == nullptr)
            qWarning() << "Can not create instance - plugin" << toolUuid << "does not exist";
        else
            made = createInstanceFromToolPlugin(plugin, QString(), true, QJsonObject());
        // Covers both a missing plugin and a plugin that made nothing. Nothing has been added to
        // the view yet.
        if (made == nullptr)
            return false;
        splitter = qobject_cast<SystemViewToolInstance*>(made);
        if (splitter == nullptr) {
            // Never in the tree: deleted directly.
            delete made;
            return false;
        }
        SystemViewBaseGroupInstance* parent = source->parentGroup();
        // The splitter enters the tree before canCreateSplit() is asked, because the ancestor and
        // pattern tests of canCreateLink() depend on its parent. A source without a parent group
        // puts it in the root.
        addInstanceAt(splitter, source->position(), parent != nullptr ? parent : &_rootInstance);
        SystemViewBaseIO* splitterInput = splitter->getIO(SystemViewIOSubType::INPUT, QStringLiteral("input"), false);
        assert(splitterInput != nullptr && "splitterInput");
        if (canCreateSplit(source, sourceOutput, splitter, splitterInput)) {
            SystemViewLink* link = SystemViewLink::createSplit(source, sourceOutput, splitter, splitterInput);
            if (!_addLink(link))
                delete link;
        }
    }

    SystemViewBaseIO* splitterOutput = splitter->getIO(SystemViewIOSubType::OUTPUT, QStringLiteral("output"), false);
    assert(splitterOutput != nullptr && "splitterOutput");
    // Also the way out when the receiver is already linked to this splitter or its input is a
    // trigger. The call still returns true, since the splitter exists.
    if (!canCreateSplit(splitter, splitterOutput, receiver, receiverInput))
        return true;
    SystemViewLink* link = SystemViewLink::createSplit(splitter, splitterOutput, receiver, receiverInput);
    if (!_addLink(link))
        delete link;
    return true;
}


// Walks _links, so a splitter is found once its feeding link has been added, connected or not.
// Null means the output is not split yet, and createSplit() then makes a splitter.
SystemViewToolInstance* SystemView::getSplitterFromSourceIO(const SystemViewBaseIO* io) const
{
    assert(io != nullptr && "io");
    for (SystemViewLink* link : _links) {
        assert(link != nullptr && "link");
        if ((link->sourceIO() == io) && ReservedAgentAndToolFamilies::isSplitter(link->destination()))
            return qobject_cast<SystemViewToolInstance*>(link->destination());
    }
    return nullptr;
}


// Gives the first link into the splitter, or null when nothing feeds it. Callers must pass a
// splitter and test the result, as _connectLink() does when the output side is connected first.
SystemViewLink* SystemView::getSourceLinkOfSplitter(const SystemViewBaseInstance* splitter) const
{
    assert(splitter != nullptr && "splitter");
    assert(ReservedAgentAndToolFamilies::isSplitter(splitter) && "ReservedAgentAndToolFamilies::isSplitter(splitter)");
    for (SystemViewLink* link : _links) {
        if (link->destination() == splitter)
            return link;
    }
    return nullptr;
}


// Matches on the receiving IO as well as the splitter, so it tells apart the several links that
// leave one output.
SystemViewLink* SystemView::getDestinationLinkOfSplitter(const SystemViewBaseInstance* splitter,
                                                         const SystemViewBaseIO* destinationIO) const
{
    assert(splitter != nullptr && "splitter");
    assert(ReservedAgentAndToolFamilies::isSplitter(splitter) && "ReservedAgentAndToolFamilies::isSplitter(splitter)");
    assert(destinationIO != nullptr && "destinationIO");
    for (SystemViewLink* link : _links) {
        if ((link->source() == splitter) && (link->destinationIO() == destinationIO))
            return link;
    }
    return nullptr;
}


QList<SystemViewLink*> SystemView::getDestinationLinksOfSplitter(const SystemViewBaseInstance* splitter) const
{
    assert(splitter != nullptr && "splitter");
    assert(ReservedAgentAndToolFamilies::isSplitter(splitter) && "ReservedAgentAndToolFamilies::isSplitter(splitter)");
    // A new list, empty when the splitter has no receivers.
    return _filterLinks([splitter](const SystemViewLink* link) { return link->source() == splitter; });
}


// Looks both ways, since a splitter is the destination of its feeding link and the source of the
// others. canCreateSplit() relies on this to keep one link per pair.
bool SystemView::isSplitterLinkedToInstance(const SystemViewBaseInstance* splitter,
                                            const SystemViewBaseInstance* instance) const
{
    assert(splitter != nullptr && "splitter");
    assert(instance != nullptr && "instance");
    return std::any_of(_links.cbegin(), _links.cend(), [splitter, instance](const SystemViewLink* link) {
        return ((link->destination() == splitter) && (link->source() == instance))
            || ((link->destination() == instance) && (link->source() == splitter));
    });
}
