// Links of a system view: creation, insertion into the tree (owner group or a
// chain of sub-links through implicit IOs), deletion and queries.

#include "systemview.h"

#include <QDebug>
#include <QtConcurrent/QtConcurrentFilter>

#include <algorithm>
#include <cassert>

#include <TarnelFramework/document/views/systemviewbaseresizablegroupwithimplicitiosinstance.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>

namespace {

// Yields null both for a null instance and for one of another type. The climbing loops in
// _addLink() rely on this to stop at the first parent that carries no implicit IOs.
SystemViewBaseResizableGroupWithImplicitIOsInstance* s_systemviewlinks_implicitGroup(SystemViewBaseInstance* instance)
{
    return qobject_cast<SystemViewBaseResizableGroupWithImplicitIOsInstance*>(instance);
}

} // namespace


// Creating and adding ---------------------------------------------------------------------

SystemViewLink* SystemView::createLink(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1,
                                       SystemViewBaseInstance* instance2, SystemViewBaseIO* io2)
{
    return _createLinkWithConditionalConnect(instance1, io1, instance2, io2, true);
}


// The returned link is already listed, indexed and placed in the tree as with createLink(). Only
// the final _connectLink() step is left out, so the caller has to see to it when the link must be
// live.
SystemViewLink* SystemView::createLinkWithoutConnect(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1,
                                                     SystemViewBaseInstance* instance2, SystemViewBaseIO* io2)
{
    return _createLinkWithConditionalConnect(instance1, io1, instance2, io2, false);
}


// Builds a link from two checked ends and registers it through _addLink(). Null means that the
// rules refused the pair or that the owning group already has such a link; in both cases nothing
// is left behind. The asserts make null ends a caller error, not a refusal.
SystemViewLink* SystemView::_createLinkWithConditionalConnect(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1,
                                                              SystemViewBaseInstance* instance2, SystemViewBaseIO* io2,
                                                              bool connectLink)
{
    assert(instance1 != nullptr && "instance1");
    assert(io1 != nullptr && "io1");
    assert(instance2 != nullptr && "instance2");
    assert(io2 != nullptr && "io2");
    // Applies the link rules only. The choice between split rules and link rules exists in
    // addLink(), which receives a link whose type is already known.
    if (!canCreateLink(instance1, io1, instance2, io2)) {
        qWarning().nospace() << "Can not create link between (" << instance1->uuid() << "," << io1->name()
                             << ") and (" << instance2->uuid() << "," << io2->name() << ")";
        return nullptr;
    }
    SystemViewLink* link = SystemViewLink::createLink(instance1, io1, instance2, io2);
    // A refusal comes before the link gets a parent, a place in the lists or a count at its ends,
    // so a plain delete is enough here and _deleteLink() is not needed.
    if (!_addLink(link)) {
        delete link;
        return nullptr;
    }
    // Connecting comes last, once the link has its owner or its chain and can be found in the
    // index.
    if (connectLink)
        _connectLink(link);
    return link;
}


// Takes over a link that was built elsewhere. On false the link is neither listed nor deleted, so
// it still belongs to the caller, unlike in createLink(), which deletes a link that it could not
// add.
bool SystemView::addLink(SystemViewLink* link)
{
    assert(link != nullptr && "link");
    // The index holds exactly the listed links: no walk over thousands of them per link read.
    if (_linkIndex.contains(link))
        return false;
    SystemViewBaseInstance* source = link->source();
    SystemViewBaseInstance* destination = link->destination();
    // Links read from files are checked like drawn ones before they reach the tree: a
    // split (a splitter and an agent) by the split rules, any other link by the link rules.
    const bool allowed = (link->type() == SystemViewLinkType::SPLIT)
        ? canCreateSplit(source, link->sourceIO(), destination, link->destinationIO())
        : canCreateLink(source, link->sourceIO(), destination, link->destinationIO());
    if (!allowed) {
        qWarning() << "Can not add link" << link->key() << "to SystemView" << _uuid << ": it is not allowed";
        return false;
    }
    if (!_addLink(link))
        return false;
    _connectLink(link);
    return true;
}


// Adds nothing to addLink(): the type stored in the link selects the rules, so a link of another
// type passed here is checked by the link rules.
bool SystemView::addSplit(SystemViewLink* link)
{
    return addLink(link);
}


// Finds or creates the IO through which a chain crosses the border of a group. mainIO is the real
// end the climb started from, secondaryIO the real end on the far side. An existing IO is
// modified: it is reduced to one tag, because a further link now passes through it.
SystemViewIO* SystemView::_implicitIOForChain(SystemViewBaseResizableGroupWithImplicitIOsInstance* group,
                                              SystemViewBaseIO* mainIO, SystemViewBaseIO* secondaryIO)
{
    SystemViewIO* implicitIO = group->getImplicitIO(mainIO, secondaryIO);
    if (implicitIO == nullptr) {
        implicitIO = group->addImplicitIO(mainIO, secondaryIO);
        assert(implicitIO != nullptr && "parentGroupIo");
        return implicitIO;
    }
    // Shared by several links: it stands for the one end they have in common.
    SystemViewBaseIO* kept = implicitIO->hasImplicitTag(secondaryIO) ? secondaryIO : mainIO;
    // Clearing first leaves exactly one tag. The value type is then taken from that same end, so
    // that tag and type keep describing the same IO.
    implicitIO->clearImplicitTags();
    implicitIO->addImplicitTag(kept);
    implicitIO->setvalueType(kept->resolvedValueType());
    return implicitIO;
}


// Adds one stretch of a chained link to the given group, reusing the sub-link that already joins
// these two ends if there is one. The ends may come in either order, since the direction is worked
// out here. An existing link that is not a sub-link cannot be part of a chain and stops the
// program with failureMessage.
void SystemView::_addChainSegment(SystemViewLink* link, SystemViewBaseGroupInstance* group,
                                  SystemViewBaseInstance* end1, SystemViewBaseIO* io1, SystemViewBaseInstance* end2,
                                  SystemViewBaseIO* io2, const char* failureMessage)
{
    assert(group != nullptr && "parentGroup");
    // Links sharing a stretch share its sub-link, found through the group's index of ends.
    SystemViewBaseLink* existing = group->findLinkBetween(end1, io1, end2, io2);
    if (existing != nullptr) {
        auto* subLink = qobject_cast<SystemViewSubLink*>(existing);
        if (subLink == nullptr)
            qFatal("%s", failureMessage);
        // The counts at both ends stay as they are: a shared sub-link was counted when it was
        // created, however many links run through it.
        link->addSubLink(subLink);
        return;
    }
    SystemViewSubLink* subLink = nullptr;
    // The chains are built by climbing from an inner end outwards, which for a destination runs
    // against the flow. The ends are therefore swapped where needed, so that the sub-link is built
    // with its source first.
    if (SystemViewBaseLink::firstInstanceIsSource(end1, io1, end2, io2))
        subLink = new SystemViewSubLink(end1, io1, end2, io2);
    else
        subLink = new SystemViewSubLink(end2, io2, end1, io1);
    group->addNewLink(subLink);
    link->addSubLink(subLink);
    subLink->incrementLinksCountAtBothEnds();
}


// Places a link in the tree, then lists, indexes and counts it. Either one group owns the whole
// link, or the view owns it and a chain of sub-links represents it in the groups it crosses. False
// is returned only for a duplicate in the owning group; ends whose positions fit no case stop the
// program through qFatal.
bool SystemView::_addLink(SystemViewLink* link)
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

    SystemViewBaseGroupInstance* sourceParent = source->parentGroup();
    SystemViewBaseGroupInstance* destinationParent = destination->parentGroup();
    SystemViewBaseGroupInstance* owner = nullptr;
    // Two instances side by side: their common parent owns the link. Equal parents may also both
    // be null, which is why null is tested inside this branch.
    if (sourceParent == destinationParent) {
        if (sourceParent == nullptr)
            qFatal("SystemView::_addLink: instances are orphan or have invalid parents");
        owner = sourceParent;
    } else if (source->isGroup() && (destinationParent == source)) {
        // Group and direct child: the group itself owns the link. A deeper descendant does not
        // match this test and needs a chain, unless trigger IOs are used.
        owner = qobject_cast<SystemViewBaseGroupInstance*>(source);
        if (owner == nullptr)
            qFatal("SystemView::_addLink: parent is null or invalid");
    } else if (destination->isGroup() && (sourceParent == destination)) {
        owner = qobject_cast<SystemViewBaseGroupInstance*>(destination);
        if (owner == nullptr)
            qFatal("SystemView::_addLink: parent is null or invalid");
    } else if (link->useTriggerIOs()) {
        // A link using trigger IOs is never cut into sub-links. It stays whole, is put on front,
        // and belongs to whichever end is an ancestor of the other, or else to their lowest common
        // ancestor.
        link->setonFront(true);
        if (source->isAncestorOf(destination)) {
            owner = qobject_cast<SystemViewBaseGroupInstance*>(source);
            if (owner == nullptr)
                qFatal("SystemView::_addLink: (link involving a trigger) source is not a group");
        } else if (destination->isAncestorOf(source)) {
            owner = qobject_cast<SystemViewBaseGroupInstance*>(destination);
            if (owner == nullptr)
                qFatal("SystemView::_addLink: (link involving a trigger) destination is not a group");
        } else {
            owner = source->lowestCommonAncestor(destination);
            if (owner == nullptr)
                qFatal("SystemView::_addLink: (link involving a trigger) instances don't have a common ancestor");
        }
    }

    if (owner != nullptr) {
        // A group refuses a second link between the same ends (and deletes it): the
        // refusal is found here first, so that the caller keeps its link and nothing is counted.
        if (owner->hasLink(source, sourceIO, destination, destinationIO)) {
            qWarning() << "SystemView::_addLink: link already exists in its group";
            return false;
        }
        owner->addNewLink(link);
    } else if (sourceIO->isInput() == destinationIO->isInput()) {
        // Two inputs or two outputs: from the inner end up to the outer one.
        const bool sourceIsAncestor = source->isAncestorOf(destination);
        // One end has to lie within the other here, because two IOs of the same direction in
        // separate branches cannot be joined by a single climb.
        if (!sourceIsAncestor && !destination->isAncestorOf(source))
            qFatal("SystemView::_addLink: (link between 2 inputs or 2 outputs) instances are not ancestor and "
                   "descendant");
        // A chained link crosses several groups, so the view becomes its parent and the groups own
        // just the sub-links.
        link->setParent(this);
        SystemViewBaseInstance* inner = sourceIsAncestor ? destination : source;
        SystemViewBaseIO* innerIO = sourceIsAncestor ? destinationIO : sourceIO;
        SystemViewBaseInstance* outer = sourceIsAncestor ? source : destination;
        SystemViewBaseIO* outerIO = sourceIsAncestor ? sourceIO : destinationIO;
        // Example: agent A is in group G2, itself in group G1, and A is linked to an IO of G1. The
        // loop adds A to G2 inside G2 and then stops, since the next group is the outer end. The
        // last segment, G2 to G1, goes into G1: two sub-links in all.
        SystemViewBaseInstance* currentEnd = inner;
        SystemViewBaseIO* currentIO = innerIO;
        auto* group = s_systemviewlinks_implicitGroup(inner->parentGroup());
        // Ends at the outer instance, or earlier at a parent without implicit IOs. In the second
        // case the last segment joins the end reached so far directly to the outer one.
        while ((group != nullptr) && (group != outer)) {
            // The real ends are passed at every level, not currentIO, so that the tags name the
            // IOs of the link and not the implicit IO one level below.
            SystemViewIO* implicitIO = _implicitIOForChain(group, innerIO, outerIO);
            _addChainSegment(link, group, currentEnd, currentIO, group, implicitIO,
                             "SystemView::_addLink: (link between 2 inputs or 2 outputs) Failed to create "
                             "intermediate link (descendant -> ancestor)");
            // Advances only after the segment is added, because that segment starts from the
            // previous end. The implicit IO just used becomes the start of the next one.
            currentEnd = group;
            currentIO = implicitIO;
            group = s_systemviewlinks_implicitGroup(group->parentGroup());
        }
        _addChainSegment(link, qobject_cast<SystemViewBaseGroupInstance*>(outer), currentEnd, currentIO, outer,
                         outerIO,
                         "SystemView::_addLink: (link between 2 inputs or 2 outputs) Failed to create last "
                         "intermediate link (descendant -> ancestor)");
    } else {
        // An input and an output: both ends climb to their lowest common ancestor.
        if (source->isAncestorOf(destination) || destination->isAncestorOf(source))
            qFatal("SystemView::_addLink: (link between input and output) instances are ancestor and descendant");
        SystemViewBaseGroupInstance* common = source->lowestCommonAncestor(destination);
        if (common == nullptr)
            qFatal("SystemView::_addLink: (link between input and output) instances don't have a common ancestor");
        link->setParent(this);
        // Moves one end upwards, adding a sub-link in each group it leaves. end and endIO are
        // references: afterwards they hold the outermost point reached, from which the closing
        // segment is built. The common ancestor gets no implicit IO, since the link does not cross
        // its border.
        const auto climb = [this, link, common](SystemViewBaseInstance*& end, SystemViewBaseIO*& endIO,
                                                SystemViewBaseIO* mainIO, SystemViewBaseIO* secondaryIO,
                                                const char* failureMessage) {
            SystemViewBaseGroupInstance* parent = end->parentGroup();
            while ((parent != nullptr) && (parent != common)) {
                auto* group = s_systemviewlinks_implicitGroup(parent);
                if (group == nullptr)
                    break;
                SystemViewIO* implicitIO = _implicitIOForChain(group, mainIO, secondaryIO);
                _addChainSegment(link, group, end, endIO, group, implicitIO, failureMessage);
                end = group;
                endIO = implicitIO;
                parent = group->parentGroup();
            }
        };
        // Example: the source is in G1 and the destination in G2 within G3, with G1 and G3 both in
        // the root group. The source climb adds one sub-link in G1, the destination climb one in
        // G2 and one in G3, and the closing segment joins G1 to G3 in the root: four in all.
        SystemViewBaseInstance* sourceEnd = source;
        SystemViewBaseIO* sourceEndIO = sourceIO;
        climb(sourceEnd, sourceEndIO, sourceIO, destinationIO,
              "SystemView::_addLink: (link between input and output) Failed to create intermediate link (source -> "
              "common ancestor)");
        SystemViewBaseInstance* destinationEnd = destination;
        SystemViewBaseIO* destinationEndIO = destinationIO;
        // The two IOs trade places compared with the source climb, because the main IO is the one
        // on the side being climbed.
        climb(destinationEnd, destinationEndIO, destinationIO, sourceIO,
              "SystemView::_addLink: (link between input and output) Failed to create intermediate link "
              "(destination -> common ancestor)");
        _addChainSegment(link, common, sourceEnd, sourceEndIO, destinationEnd, destinationEndIO,
                         "SystemView::_addLink: (link between input and output) Failed to create last intermediate "
                         "link (source -> destination)");
    }

    // Reached by owned and chained links alike. List and index must change together, since
    // addLink() and getLink() trust the index to match the list. The count concerns the real ends
    // and is separate from the counts made for the sub-links.
    _links.append(link);
    _linkIndex.insert(link);
    link->incrementLinksCountAtBothEnds();
    return true;
}


// Deleting ----------------------------------------------------------------------------------

bool SystemView::deleteLink(SystemViewLink* link)
{
    return _deleteLink(link);
}


// Disconnects and unlists the link before releasing it, as the pointer is no longer valid
// afterwards. Whether the link was listed is not checked, and the result is always true.
bool SystemView::_deleteLink(SystemViewLink* link)
{
    assert(link != nullptr && "link");
    _disconnectLink(link);
    _linkIndex.remove(link);
    _links.removeOne(link);
    _releaseAndDeleteLink(link, [](SystemViewSubLink* subLink) {
        SystemViewBaseGroupInstance* group = subLink->parentAsGroup();
        assert(group != nullptr && "parentGroup");
        group->removeLink(subLink);
    });
    return true;
}


// Frees a link and hands dropSubLink the sub-links that no other link uses. The callback decides
// when these go: _deleteLink() removes them at once, while _deleteAllLinksOfDestroyedView()
// collects them. Lists and connections are left to the caller.
void SystemView::_releaseAndDeleteLink(SystemViewLink* link, const std::function<void(SystemViewSubLink*)>& dropSubLink)
{
    if (link->hasSubLinks()) {
        // The copy is needed because the link gives up its chain before the loop. Only then does
        // isInLinkchain() tell about other links: with two links sharing a sub-link, deleting the
        // first keeps it and deleting the second drops it.
        const SystemViewLink::SubLinks subLinks = link->subLinks();
        link->clear();
        for (SystemViewSubLink* subLink : subLinks) {
            if ((subLink != nullptr) && !subLink->isInLinkchain())
                dropSubLink(subLink);
        }
    }

    if (SystemViewBaseGroupInstance* group = link->parentAsGroup()) {
        // On true the group has dealt with the link completely, so the pointer must not be used
        // again.
        if (group->removeLink(link))
            return;
        // A group that does not list the link no longer owns it in any sense: the
        // deletion is finished here rather than leaving a half-released link behind.
        link->setParent(nullptr);
    }
    link->clear();
    delete link;
}


// Deletes the links found among the given children in bulk. _links and _linkIndex are not updated,
// so neither may be used to reach these links afterwards; this suits only a view that is going
// away.
void SystemView::_deleteAllLinksOfDestroyedView(const QObjectList& children)
{
    // Sub-links (most of them in the root group) would each be looked up in their group's lists
    // as long as the group's: they are gathered per group, in the order _deleteLink() meets them.
    QList<SystemViewBaseGroupInstance*> groups;
    QHash<SystemViewBaseGroupInstance*, QList<SystemViewBaseLink*>> subLinksOfGroup;
    // A sub-link arrives here once, when the last link using it lets go. It is only noted, so it
    // stays valid until its group removes it below.
    const auto gather = [&groups, &subLinksOfGroup](SystemViewSubLink* subLink) {
        SystemViewBaseGroupInstance* group = subLink->parentAsGroup();
        assert(group != nullptr && "parentGroup");
        QList<SystemViewBaseLink*>& ofGroup = subLinksOfGroup[group];
        // An empty list means that the group is met for the first time. The separate list of
        // groups keeps that order, which a QHash does not.
        if (ofGroup.isEmpty())
            groups.append(group);
        ofGroup.append(subLink);
    };
    for (QObject* child : children) {
        if (auto* link = qobject_cast<SystemViewLink*>(child)) {
            _disconnectLink(link);
            _releaseAndDeleteLink(link, gather);
        }
    }
    for (SystemViewBaseGroupInstance* group : std::as_const(groups))
        group->removeLinks(subLinksOfGroup.value(group));
}


// Null entries are skipped. A link must not appear twice, since the first pass deletes it, and
// _links itself must not be passed, because _deleteLink() shortens it during the loop.
void SystemView::_deleteLinks(const QList<SystemViewLink*>& links)
{
    for (SystemViewLink* link : links) {
        if (link != nullptr)
            _deleteLink(link);
    }
}


// Finding links ------------------------------------------------------------------------------

bool SystemView::linkExists(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1,
                            SystemViewBaseInstance* instance2, SystemViewBaseIO* io2) const
{
    return getLink(instance1, io1, instance2, io2) != nullptr;
}


// Null ends are accepted here and simply find nothing, unlike in the creating methods, which
// assert on them. The lookup goes through the index and does not walk the list.
SystemViewLink* SystemView::getLink(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1,
                                    SystemViewBaseInstance* instance2, SystemViewBaseIO* io2) const
{
    if (_links.isEmpty() || (instance1 == nullptr) || (io1 == nullptr) || (instance2 == nullptr) || (io2 == nullptr))
        return nullptr;
    return _linkIndex.find(instance1, io1, instance2, io2);
}


// count is the number of links still to come, not the total: with 200 listed and 50 expected, room
// is made for 250 in both the list and the index.
void SystemView::reserveLinks(qsizetype count)
{
    if (count <= 0)
        return;
    const qsizetype total = _links.size() + count;
    _links.reserve(total);
    _linkIndex.reserve(total);
}


// index is the position the link has after the move: moving A to 2 in A, B, C, D gives B, C, A, D.
// An unlisted link or an index outside the list changes nothing. The link index needs no update,
// as the same links stay listed; sortLinks() follows the new order.
void SystemView::moveLink(SystemViewLink* link, qsizetype index)
{
    const qsizetype from = _links.indexOf(link);
    if ((from < 0) || (index < 0) || (index >= _links.size()) || (from == index))
        return;
    _links.move(from, index);
}


// Compares keys one link after the other and returns the first match, so its cost grows with the
// number of links, unlike the lookup by ends.
SystemViewLink* SystemView::getLink(const QString& id) const
{
    if (id.isEmpty() || _links.isEmpty())
        return nullptr;
    for (SystemViewLink* link : _links) {
        if (link->key() == id)
            return link;
    }
    return nullptr;
}


// Resolves each end in two steps, the instance by its uuid and then its IO by subtype and name,
// and leaves the search to the lookup by ends. Any part that cannot be resolved gives null.
SystemViewLink* SystemView::getLink(const QString& sourceUuid, SystemViewIOSubType::Value sourceSubType,
                                    const QString& sourceIOName, const QString& destinationUuid,
                                    SystemViewIOSubType::Value destinationSubType,
                                    const QString& destinationIOName) const
{
    if (_links.isEmpty() || sourceUuid.isEmpty() || destinationUuid.isEmpty())
        return nullptr;
    SystemViewBaseInstance* source = getInstanceByUuid(sourceUuid);
    SystemViewBaseInstance* destination = getInstanceByUuid(destinationUuid);
    if ((source == nullptr) || (destination == nullptr))
        return nullptr;
    SystemViewBaseIO* sourceIO = source->getIO(sourceSubType, sourceIOName, false);
    SystemViewBaseIO* destinationIO = destination->getIO(destinationSubType, destinationIOName, false);
    if ((sourceIO == nullptr) || (destinationIO == nullptr))
        return nullptr;
    return getLink(source, sourceIO, destination, destinationIO);
}


// Queries -------------------------------------------------------------------------------------

QList<SystemViewLink*> SystemView::_filterLinks(const std::function<bool(const SystemViewLink*)>& keep) const
{
    if (_links.isEmpty())
        return {};
    // The test runs on several threads at once, so it must only read the links and must not touch
    // shared state without protection. The call blocks until all are tested, which keeps the
    // captured pointers in use no longer than the query, and the result has the order of _links.
    return QtConcurrent::blockingFiltered(_links, keep);
}


// A link with both ends on this instance is returned once, as each link is tested once.
QList<SystemViewLink*> SystemView::getLinksForInstance(const SystemViewBaseInstance* instance) const
{
    assert(instance != nullptr && "instance");
    return _filterLinks([instance](const SystemViewLink* link) {
        return (link->source() == instance) || (link->destination() == instance);
    });
}


QList<SystemViewLink*> SystemView::getLinksForInstanceAsSource(const SystemViewBaseInstance* instance) const
{
    assert(instance != nullptr && "instance");
    return _filterLinks([instance](const SystemViewLink* link) { return link->source() == instance; });
}


QList<SystemViewLink*> SystemView::getLinksForInstanceAsDestination(const SystemViewBaseInstance* instance) const
{
    assert(instance != nullptr && "instance");
    return _filterLinks([instance](const SystemViewLink* link) { return link->destination() == instance; });
}


QList<SystemViewLink*> SystemView::getLinksForInstanceIO(const SystemViewBaseIO* io) const
{
    assert(io != nullptr && "io");
    return _filterLinks([io](const SystemViewLink* link) {
        return (link->sourceIO() == io) || (link->destinationIO() == io);
    });
}


QList<SystemViewLink*> SystemView::getLinksForInstanceIOAsSource(const SystemViewBaseIO* io) const
{
    assert(io != nullptr && "io");
    return _filterLinks([io](const SystemViewLink* link) { return link->sourceIO() == io; });
}


QList<SystemViewLink*> SystemView::getLinksForInstanceIOAsDestination(const SystemViewBaseIO* io) const
{
    assert(io != nullptr && "io");
    return _filterLinks([io](const SystemViewLink* link) { return link->destinationIO() == io; });
}


// An instance that is not a group is answered by the plain comparison of ends, which spares the
// test on descendants for each link.
QList<SystemViewLink*> SystemView::getLinksForInstanceAndDescendants(const SystemViewBaseInstance* instance) const
{
    assert(instance != nullptr && "instance");
    if (!instance->isGroup())
        return getLinksForInstance(instance);
    return _filterLinks([instance](const SystemViewLink* link) { return link->useInstanceOrDescendants(instance); });
}


// Both ends must be inside, and the group itself counts as inside. For a group G holding A and B,
// the links A to B and A to G are returned, but not one from A to an instance outside G. An
// instance that is not a group gives an empty list.
QList<SystemViewLink*> SystemView::getInnerLinksForInstance(const SystemViewBaseInstance* instance) const
{
    assert(instance != nullptr && "instance");
    if (!instance->isGroup())
        return {};
    return _filterLinks([instance](const SystemViewLink* link) {
        const auto inside = [instance](const SystemViewBaseInstance* end) {
            return (end == instance) || ((end != nullptr) && end->isDescendantOf(instance));
        };
        return inside(link->source()) && inside(link->destination());
    });
}


QList<SystemViewLink*> SystemView::mappings() const
{
    return _filterLinks([](const SystemViewLink* link) { return link->type() == SystemViewLinkType::MAPPING; });
}


QList<SystemViewLink*> SystemView::splits() const
{
    return _filterLinks([](const SystemViewLink* link) { return link->type() == SystemViewLinkType::SPLIT; });
}


// Tests for LINK itself, not for whatever is neither a mapping nor a split.
QList<SystemViewLink*> SystemView::otherLinks() const
{
    return _filterLinks([](const SystemViewLink* link) { return link->type() == SystemViewLinkType::LINK; });
}


// Puts the given links in the order they have in the view, or the reverse. A link not listed in
// the view has position -1, so it comes first when ascending and last when descending; several of
// these keep their relative order because the sort is stable.
void SystemView::sortLinks(QList<SystemViewLink*>& links, bool descending) const
{
    if (links.isEmpty())
        return;
    std::stable_sort(links.begin(), links.end(), [this, descending](SystemViewLink* a, SystemViewLink* b) {
        if ((a == nullptr) || (b == nullptr))
            return false;
        // Both positions are searched anew in each comparison, so sorting a long list in a view
        // with many links is costly.
        const qsizetype positionA = _links.indexOf(a);
        const qsizetype positionB = _links.indexOf(b);
        return descending ? (positionA > positionB) : (positionA < positionB);
    });
}
