#include "systemviewbasegroupinstance.h"

#include <QDebug>
#include <QHash>
#include <QSet>
#include <QtCore/private/qobject_p.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewnumbers_p.h>

const QString SystemViewBaseGroupInstance::JSON_KEY_CHILDREN = QStringLiteral("children");

namespace {

// Stable sort by z. An instance without a z value yet (NaN) or a null entry
// compares as equal to everything, so nothing moves across it: the runs
// between such entries are sorted on their own, which is what an insertion
// sort gives, in n log n (std::sort needs a strict weak ordering).
void s_groupSortByZ(QList<SystemViewBaseInstance*>& instances, bool descending)
{
    const auto isBarrier = [](const SystemViewBaseInstance* instance) {
        return (instance == nullptr) || std::isnan(instance->z());
    };
    const auto before = [descending](const SystemViewBaseInstance* a, const SystemViewBaseInstance* b) {
        return descending ? (a->z() > b->z()) : (a->z() < b->z());
    };
    auto runStart = instances.begin();
    while (runStart != instances.end()) {
        const auto runEnd = std::find_if(runStart, instances.end(), isBarrier);
        std::stable_sort(runStart, runEnd, before);
        runStart = (runEnd == instances.end()) ? runEnd : std::next(runEnd);
    }
}

// Smallest product of content scales from @p group down to a descendant group
// that has children, @p scale being the product above @p group.
double s_groupSmallestEffectiveScale(const SystemViewBaseGroupInstance* group, double scale)
{
    const double effectiveScale = scale * group->contentScale();
    double smallest = group->hasInstances() ? effectiveScale : std::numeric_limits<double>::infinity();
    for (const SystemViewBaseInstance* child : group->instancesList()) {
        if ((child != nullptr) && child->isGroup()) {
            const auto* childGroup = static_cast<const SystemViewBaseGroupInstance*>(child);
            smallest = std::min(smallest, s_groupSmallestEffectiveScale(childGroup, effectiveScale));
        }
    }
    return smallest;
}

/// Whether @p child makes its group contain an active simulation.
bool s_groupChildHasActiveSimulation(const SystemViewBaseInstance* child)
{
    if (qobject_cast<const SystemViewClassInstance*>(child) != nullptr && child->simulationActive())
        return true;
    return child->isGroup() && static_cast<const SystemViewBaseGroupInstance*>(child)->containsActiveSimulations();
}

/// Puts those of @p links (each once, all of them in @p linkSet) that are children of @p group first among its
/// children, in their order, and the other children after them in theirs. A child leaving its parent is looked
/// up from the front of the children: links then leaving in that order are each found first, instead of past
/// every instance of a large view (the root holds them all).
void s_groupBringLinksToFront(SystemViewBaseGroupInstance* group, const QList<SystemViewBaseLink*>& links,
                              const QSet<const QObject*>& linkSet)
{
    QObjectPrivate* const d = QObjectPrivate::get(group);
    if (d->isDeletingChildren || (d->children.size() < 2) || links.isEmpty())
        return;
    QList<QObject*> reordered;
    reordered.reserve(d->children.size());
    for (SystemViewBaseLink* link : links) {
        if (link->parent() == group)
            reordered.append(link);
    }
    for (QObject* child : std::as_const(d->children)) {
        if (!linkSet.contains(child))
            reordered.append(child);
    }
    assert((reordered.size() == d->children.size()) && "the same children");
    d->children = std::move(reordered);
}

/// Releases and deletes a link its group no longer lists.
void s_groupDeleteUnlistedLink(SystemViewBaseLink* link)
{
    link->setParent(nullptr);
    link->clear();
    delete link;
}

} // namespace


SystemViewBaseGroupInstance::SystemViewBaseGroupInstance(const QString& uuid, QObject* parent)
    : SystemViewBaseInstance(uuid, parent)
{
}


ZqCustomItemListModel<SystemViewBaseInstance>& SystemViewBaseGroupInstance::_instanceList()
{
    using Counted = SystemViewCountedList<SystemViewBaseInstance, SystemViewBaseGroupInstance>;
    return _instances.model([this]() { return std::make_unique<Counted>(this, &SystemViewBaseGroupInstance::_onInstancesCountChanged); },
                            [](Counted& model) {
                                // A child being destroyed while listed takes itself out (see
                                // ~SystemViewBaseInstance()): no watch per child.
                                model.setFollowsItemDestruction(false);
                            });
}


ZqCustomItemListModel<SystemViewBaseLink>& SystemViewBaseGroupInstance::_linkList(
    SystemViewListOnDemand<SystemViewBaseLink>& list)
{
    // The group takes a held link out of its lists before deleting it, and a held link deleted by anyone
    // else leaves them from its destructor (_forgetLink()): the lists need no connection per link.
    return list.model([](ZqCustomItemListModel<SystemViewBaseLink>& model) { model.setFollowsItemDestruction(false); });
}


SystemViewBaseGroupInstance::~SystemViewBaseGroupInstance()
{
    _unsubscribeFromAllChildren();
    _clearLinks();
    _deleteAllInstances();
}


void SystemViewBaseGroupInstance::_deleteAllInstances()
{
    ZqCustomItemListModel<SystemViewBaseInstance>* model = _instances.madeModel();
    if ((model == nullptr) || model->isEmpty())
        return;
    const QList<SystemViewBaseInstance*> children = model->toList();
    // A child of this group tells it of its destruction (~SystemViewBaseInstance()): the children still to
    // delete are a set they leave, with no guard per child. A listed instance parented elsewhere would not
    // tell: the list's own guarded deletion then.
    QSet<const QObject*> pending;
    pending.reserve(children.size());
    for (SystemViewBaseInstance* child : children) {
        if (child->parent() != this) {
            model->deleteAllItems();
            return;
        }
        pending.insert(child);
    }
    model->clear();
    QSet<const QObject*>* const outer = std::exchange(_instancesBeingDeleted, &pending);
    for (SystemViewBaseInstance* child : children) {
        // Only the address is read: a child deleted meanwhile has left the set.
        if (pending.remove(child))
            delete child;
    }
    _instancesBeingDeleted = outer;
}


void SystemViewBaseGroupInstance::_unsubscribeFromAllChildren()
{
    if (_childrenUnsubscribed)
        return;
    for (SystemViewBaseInstance* child : std::as_const(_instances)) {
        if (child != nullptr)
            _unsubscribeToInstance(child);
    }
    _childrenUnsubscribed = true;
}


void SystemViewBaseGroupInstance::setcontainsRunningAgents(bool value)
{
    if (_containsRunningAgents == value)
        return;
    _containsRunningAgents = value;
    _notifySubscribedGroupOfRunningAgents(this);
    Q_EMIT containsRunningAgentsChanged();
}


void SystemViewBaseGroupInstance::setcontainsActiveSimulations(bool value)
{
    if (_containsActiveSimulations == value)
        return;
    _containsActiveSimulations = value;
    if (_subscribedGroup != nullptr)
        _subscribedGroup->_updateContainsActiveSimulation();
    Q_EMIT containsActiveSimulationsChanged();
}


void SystemViewBaseGroupInstance::sethoveredByExternalDragNDrop(bool value)
{
    if (_hoveredByExternalDragNDrop == value)
        return;
    _hoveredByExternalDragNDrop = value;
    Q_EMIT hoveredByExternalDragNDropChanged();
}


bool SystemViewBaseGroupInstance::hasAnAgentDescendant() const
{
    for (const SystemViewBaseInstance* child : _instances) {
        if (child->isAgent())
            return true;
        if (child->isGroup() && static_cast<const SystemViewBaseGroupInstance*>(child)->hasAnAgentDescendant())
            return true;
    }
    return false;
}


double SystemViewBaseGroupInstance::maximumZoomLevel() const
{
    if (_instances.isEmpty())
        return 1;
    const double smallest = s_groupSmallestEffectiveScale(this, 1);
    if (!(smallest > SystemViewNumbers::EPSILON)) {
        qWarning() << "Something went wrong while computing maximum zoom level. Smallest effective scale is"
                   << smallest;
        return 1;
    }
    return 1 / smallest;
}


QJsonObject SystemViewBaseGroupInstance::exportToJsonObject(bool includeChildren) const
{
    QJsonObject json = SystemViewBaseInstance::exportToJsonObject(includeChildren);
    if (includeChildren && !_instances.isEmpty())
        json.insert(JSON_KEY_CHILDREN, exportInstancesToJsonArray(true));
    return json;
}


QJsonArray SystemViewBaseGroupInstance::exportInstancesToJsonArray(bool includeChildren) const
{
    QJsonArray array;
    if (_instances.isEmpty())
        return array;
    if (!canHaveInstances() && !isRoot() && !isPatternInstance()) {
        qWarning().noquote() << QStringLiteral("Something went wrong: instance named '%1' with UUID '%2' can not "
                                               "have children. It has %3 children")
                                    .arg(name(), uuid())
                                    .arg(_instances.count());
        return array;
    }
    if (_instances.count() == 1) {
        array.append(_instances.toList().first()->exportToJsonObject(includeChildren));
        return array;
    }
    // Saved groups store z as 0, 0.01, 0.02, ... in stacking order.
    QHash<const SystemViewBaseInstance*, qsizetype> stackingIndexes;
    const QList<SystemViewBaseInstance*> byZ = instancesByZOrder(false);
    for (qsizetype i = 0; i < byZ.size(); ++i)
        stackingIndexes.insert(byZ.at(i), i);
    for (const SystemViewBaseInstance* child : instancesByCreationOrder()) {
        QJsonObject json = child->exportToJsonObject(includeChildren);
        json.insert(JSON_KEY_Z, 0.01 * static_cast<double>(stackingIndexes.value(child)));
        array.append(json);
    }
    return array;
}


void SystemViewBaseGroupInstance::onAllLinksReady()
{
    for (SystemViewBaseInstance* child : std::as_const(_instances))
        child->onAllLinksReady();
}


void SystemViewBaseGroupInstance::onAllInstancesReady()
{
    for (SystemViewBaseInstance* child : std::as_const(_instances))
        child->onAllInstancesReady();
}


bool SystemViewBaseGroupInstance::canHaveAgentInstances() const
{
    if (!canHaveInstances())
        return false;
    const SystemViewBaseGroupInstance* agent = getAgentAncestor();
    if (agent == nullptr)
        return true;
    if (agent->isPureAgent())
        return false;
    const auto* classInstance = qobject_cast<const SystemViewClassInstance*>(agent);
    return (classInstance == nullptr) || !classInstance->agentIsRunning();
}


QList<SystemViewClassInstance*> SystemViewBaseGroupInstance::getAgentDescendants() const
{
    QList<SystemViewClassInstance*> result;
    for (SystemViewBaseInstance* child : _instances) {
        assert(child != nullptr && "child");
        if (child->isAgent()) {
            if (auto* classInstance = qobject_cast<SystemViewClassInstance*>(child))
                result.append(classInstance);
        } else if (child->isGroup()) {
            result.append(static_cast<const SystemViewBaseGroupInstance*>(child)->getAgentDescendants());
        }
    }
    return result;
}


QRectF SystemViewBaseGroupInstance::instancesBoundingBoxInContent() const
{
    return computeBoundingBox(_instances.toList());
}


QRectF SystemViewBaseGroupInstance::mapFromContent(const QRectF& rect) const
{
    return rect;
}


QPointF SystemViewBaseGroupInstance::mapFromContent(const QPointF& point) const
{
    return point;
}


QRectF SystemViewBaseGroupInstance::mapFromContentToParentContent(const QRectF& rect) const
{
    return mapToParentContent(mapFromContent(rect));
}


QPointF SystemViewBaseGroupInstance::mapFromContentToParentContent(const QPointF& point) const
{
    return mapToParentContent(mapFromContent(point));
}


QRectF SystemViewBaseGroupInstance::mapFromParentContentToContent(const QRectF& rect) const
{
    return mapToContent(mapFromParentContent(rect));
}


QPointF SystemViewBaseGroupInstance::mapFromParentContentToContent(const QPointF& point) const
{
    return mapToContent(mapFromParentContent(point));
}


QRectF SystemViewBaseGroupInstance::mapToContent(const QRectF& rect) const
{
    return rect;
}


QPointF SystemViewBaseGroupInstance::mapToContent(const QPointF& point) const
{
    return point;
}


QPointF SystemViewBaseGroupInstance::mapFromContentToSystem(const QPointF& point) const
{
    return mapToSystem(mapFromContent(point));
}


QPointF SystemViewBaseGroupInstance::mapFromSystemToContent(const QPointF& point) const
{
    return mapToContent(mapFromSystem(point));
}


void SystemViewBaseGroupInstance::_adoptInstance(SystemViewBaseInstance* instance)
{
    SystemViewBaseGroupInstance* previous = instance->parentGroup();
    if ((previous != nullptr) && (previous != this))
        previous->removeInstance(instance, false);
    instance->_setisAtFirstLevelAndIsInPatternInstance(isRoot(), isPatternInstance() || isInPatternInstance());
    if (instance->systemView() == nullptr)
        instance->setsystemView(systemView());
    if (instance->parent() != this)
        instance->setParent(this);
}


bool SystemViewBaseGroupInstance::addInstance(SystemViewBaseInstance* instance)
{
    assert(instance != nullptr && "instance");
    if (_instances.contains(instance))
        return false;
    _adoptInstance(instance);
    _subscribeToInstance(instance);
    _instanceList().append(instance);
    return true;
}


bool SystemViewBaseGroupInstance::addInstanceAt(SystemViewBaseInstance* instance, const QPointF& position)
{
    if (!addInstance(instance))
        return false;
    if (instance->_setPosition(position))
        instance->_notifyGeometryChanged();
    return true;
}


bool SystemViewBaseGroupInstance::addInstances(const QList<SystemViewBaseInstance*>& instances)
{
    if (instances.isEmpty())
        return false;
    QList<SystemViewBaseInstance*> sorted = instances;
    s_groupSortByZ(sorted, false);
    const bool wasEmpty = _instances.isEmpty();
    QList<SystemViewBaseInstance*> added;
    added.reserve(sorted.size());
    // An instance given twice is added once; the reader hands the root thousands of children at once.
    const bool hashed = sorted.size() > 16;
    QSet<const SystemViewBaseInstance*> seen;
    if (hashed)
        seen.reserve(sorted.size());
    for (SystemViewBaseInstance* instance : std::as_const(sorted)) {
        if ((instance == nullptr) || _instances.contains(instance)
            || (hashed ? seen.contains(instance) : added.contains(instance)))
            continue;
        _adoptInstance(instance);
        if (!wasEmpty)
            instance->setz(std::numeric_limits<double>::quiet_NaN());
        _subscribeToInstance(instance);
        added.append(instance);
        if (hashed)
            seen.insert(instance);
    }
    if (!added.isEmpty())
        _instanceList().append(added);
    return true;
}


bool SystemViewBaseGroupInstance::addInstancesAt(const QList<SystemViewBaseInstance*>& instances,
                                                 const QPointF& position)
{
    if (instances.isEmpty() || !addInstances(instances))
        return false;
    const QRectF box = computeBoundingBox(instances);
    const double dx = position.x() - box.left();
    const double dy = position.y() - box.top();
    if (SystemViewNumbers::isZero(dx) && SystemViewNumbers::isZero(dy))
        return true;
    for (SystemViewBaseInstance* instance : instances) {
        if (instance == nullptr)
            continue;
        const QRectF rect = instance->geometry();
        if (instance->_setPosition(rect.x() + dx, rect.y() + dy))
            instance->_notifyGeometryChanged();
    }
    return true;
}


bool SystemViewBaseGroupInstance::removeInstance(SystemViewBaseInstance* instance, bool deleteInstance)
{
    assert(instance != nullptr && "instance");
    if (!_instances.contains(instance))
        return false;
    _unsubscribeToInstance(instance);
    instance->setParent(nullptr);
    if (!deleteInstance)
        instance->_setisAtFirstLevelAndIsInPatternInstance(false, instance->isPatternInstance());
    // Only a child that made the flag true can make it false by leaving: the
    // other removals skip a walk over every child.
    const bool mayClearActiveSimulation = containsActiveSimulations() && s_groupChildHasActiveSimulation(instance);
    // Looked for from the last row: children taken out in the reverse order of their addition (the undo of a paste
    // or of a drop) are found at once and leave the other rows in place.
    const qsizetype row = _instances.toList().lastIndexOf(instance);
    if (row >= 0)
        _instances.madeModel()->remove(row);
    // The links touching the instance leave every list now; they are deleted later.
    const QList<SystemViewBaseLink*> touching = getLinksForInstance(instance);
    for (SystemViewBaseLink* link : touching)
        _unlistLink(link);
    for (SystemViewBaseLink* link : touching)
        link->deleteLater();
    if (mayClearActiveSimulation)
        _updateContainsActiveSimulation();
    if (deleteInstance)
        delete instance;
    return true;
}


bool SystemViewBaseGroupInstance::hasInstance(SystemViewBaseInstance* instance) const
{
    assert(instance != nullptr && "instance");
    // The list keeps a count of rows per item: no walk over the children.
    return _instances.contains(instance);
}


bool SystemViewBaseGroupInstance::hasInstanceNamed(const QString& name) const
{
    if (name.isEmpty())
        return false;
    return std::any_of(_instances.begin(), _instances.end(),
                       [&name](const SystemViewBaseInstance* child) { return child->name() == name; });
}


QList<SystemViewBaseInstance*> SystemViewBaseGroupInstance::instancesByCreationOrder() const
{
    QList<SystemViewBaseInstance*> result = _instances.toList();
    std::stable_sort(result.begin(), result.end(), [](const SystemViewBaseInstance* a, const SystemViewBaseInstance* b) {
        return a->creationIndex() < b->creationIndex();
    });
    return result;
}


QList<SystemViewBaseInstance*> SystemViewBaseGroupInstance::instancesByZOrder(bool descending) const
{
    QList<SystemViewBaseInstance*> result = _instances.toList();
    s_groupSortByZ(result, descending);
    return result;
}


void SystemViewBaseGroupInstance::raiseInstance(SystemViewBaseInstance* instance, double delta)
{
    assert(instance != nullptr && "instance");
    if ((_instances.count() < 2) || !_instances.contains(instance))
        return;
    SystemViewBaseInstance* topmost = _instances.toList().first();
    for (SystemViewBaseInstance* child : std::as_const(_instances)) {
        if (child->z() > topmost->z())
            topmost = child;
    }
    if (topmost != instance)
        instance->setz(topmost->z() + delta);
}


SystemViewBaseGroupInstance* SystemViewBaseGroupInstance::getSelfIfAgentOrAgentAncestor()
{
    return isAgent() ? this : getAgentAncestor();
}


void SystemViewBaseGroupInstance::_translateInstance(SystemViewBaseInstance* instance, double dx, double dy)
{
    assert(instance != nullptr && "instance");
    instance->_translate(dx, dy);
}


void SystemViewBaseGroupInstance::_subscribeToInstance(SystemViewBaseInstance* child)
{
    assert(child != nullptr && "child");
    child->_subscribedGroup = this;
}


void SystemViewBaseGroupInstance::_unsubscribeToInstance(SystemViewBaseInstance* child)
{
    assert(child != nullptr && "child");
    if (child->_subscribedGroup == this)
        child->_subscribedGroup = nullptr;
}


void SystemViewBaseGroupInstance::_notifySubscribedGroupOfRunningAgents(SystemViewBaseInstance* child)
{
    if (child->_subscribedGroup != nullptr)
        child->_subscribedGroup->_updateContainsRunningAgents();
}


void SystemViewBaseGroupInstance::_updateContainsRunningAgents()
{
    const bool result = std::any_of(_instances.begin(), _instances.end(), [](const SystemViewBaseInstance* child) {
        if (const auto* classInstance = qobject_cast<const SystemViewClassInstance*>(child)) {
            if (classInstance->agentIsRunning())
                return true;
        }
        return child->isGroup() && static_cast<const SystemViewBaseGroupInstance*>(child)->containsRunningAgents();
    });
    setcontainsRunningAgents(result);
}


void SystemViewBaseGroupInstance::_notifyAncestorIsRunningAgent()
{
    for (SystemViewBaseInstance* child : std::as_const(_instances))
        child->notifyHasARunningAgentAncestorChanged();
}


void SystemViewBaseGroupInstance::_onIsPatternInstanceChanged()
{
    SystemViewBaseInstance::_onIsPatternInstanceChanged();
    const bool inPattern = isPatternInstance() || isInPatternInstance();
    for (SystemViewBaseInstance* child : std::as_const(_instances))
        child->_setisInPatternInstance(inPattern);
    _emitLockDependentSignals();
}


void SystemViewBaseGroupInstance::_updateContainsActiveSimulation()
{
    setcontainsActiveSimulations(std::any_of(_instances.begin(), _instances.end(), &s_groupChildHasActiveSimulation));
}


bool SystemViewBaseGroupInstance::_isThisOrChild(const SystemViewBaseInstance* instance) const
{
    return (instance == this) || _instances.contains(const_cast<SystemViewBaseInstance*>(instance));
}


bool SystemViewBaseGroupInstance::addLink(SystemViewBaseLink* link)
{
    assert(link != nullptr && "link");
    if (getLink(link->source(), link->sourceIO(), link->destination(), link->destinationIO()) != nullptr) {
        qWarning() << "SystemViewBaseGroupInstance::addLink: link already exists";
        delete link;
        return false;
    }
    addNewLink(link);
    return true;
}


void SystemViewBaseGroupInstance::addNewLink(SystemViewBaseLink* link)
{
    assert(link != nullptr && "link");
    // Not searched for again, not even in an assertion: assertions stay in this project's release builds, and
    // a large view adds one link per mapping and per segment of a mapping crossing a group.
    link->setParent(this);
    _linkList(_links).append(link);
    _linkIndex.insert(link);
    _linkList(link->onFront() ? _frontLinks : _backLinks).append(link);
}


bool SystemViewBaseGroupInstance::removeLink(SystemViewBaseLink* link)
{
    assert(link != nullptr && "link");
    // The index holds exactly the listed links, and answers without a table of the list's rows.
    if (!_linkIndex.contains(link))
        return false;
    _unlistLink(link);
    s_groupDeleteUnlistedLink(link);
    return true;
}


void SystemViewBaseGroupInstance::removeLinks(const QList<SystemViewBaseLink*>& links)
{
    QList<SystemViewBaseLink*> held;
    QSet<const QObject*> heldSet;
    for (SystemViewBaseLink* link : links) {
        if ((link != nullptr) && _linkIndex.contains(link) && !heldSet.contains(link)) {
            held.append(link);
            heldSet.insert(link);
        }
    }
    if (held.isEmpty())
        return;
    for (SystemViewBaseLink* link : std::as_const(held))
        _linkIndex.remove(link);
    _frontLinks.removeAll(heldSet);
    _backLinks.removeAll(heldSet);
    _links.removeAll(heldSet);

    s_groupBringLinksToFront(this, held, heldSet);
    // The set now holds the links still to delete.
    QSet<const QObject*>* const outer = std::exchange(_linksBeingRemoved, &heldSet);
    for (SystemViewBaseLink* link : std::as_const(held)) {
        if (heldSet.remove(link)) // else deleted meanwhile by another link's deletion
            s_groupDeleteUnlistedLink(link);
    }
    _linksBeingRemoved = outer;
}


void SystemViewBaseGroupInstance::_unlistLink(SystemViewBaseLink* link)
{
    // Both lists: the flag may have changed since the link was added.
    _frontLinks.remove(link);
    _backLinks.remove(link);
    _linkIndex.remove(link);
    _links.remove(link);
}


void SystemViewBaseGroupInstance::_forgetLink(SystemViewBaseLink* link)
{
    // A held link is in the index and in the lists, or in none of them.
    if (_linkIndex.contains(link))
        _unlistLink(link);
    else if (_linksBeingRemoved != nullptr)
        _linksBeingRemoved->remove(link);
}


void SystemViewBaseGroupInstance::_clearLinks()
{
    _frontLinks.clear();
    _backLinks.clear();
    _linkIndex.clear();
    const QList<SystemViewBaseLink*>& links = _links.toList();
    if (!links.isEmpty())
        s_groupBringLinksToFront(this, links, QSet<const QObject*>(links.cbegin(), links.cend()));
    _links.deleteAllItems();
}


SystemViewBaseLink* SystemViewBaseGroupInstance::getLink(const SystemViewBaseInstance* sourceInstance,
                                                         const SystemViewBaseIO* sourceIO,
                                                         const SystemViewBaseInstance* destinationInstance,
                                                         const SystemViewBaseIO* destinationIO) const
{
    if ((sourceInstance == nullptr) || (sourceIO == nullptr) || (destinationInstance == nullptr)
        || (destinationIO == nullptr) || (sourceInstance == destinationInstance))
        return nullptr;
    // The index answers first: most searches (a link about to be added) find nothing, and the ends need
    // not be looked for among the children then.
    SystemViewBaseLink* link = _linkIndex.find(sourceInstance, sourceIO, destinationInstance, destinationIO);
    if ((link == nullptr) || !_isThisOrChild(sourceInstance) || !_isThisOrChild(destinationInstance))
        return nullptr;
    return link;
}


bool SystemViewBaseGroupInstance::hasLink(const SystemViewBaseInstance* sourceInstance,
                                          const SystemViewBaseIO* sourceIO,
                                          const SystemViewBaseInstance* destinationInstance,
                                          const SystemViewBaseIO* destinationIO) const
{
    return getLink(sourceInstance, sourceIO, destinationInstance, destinationIO) != nullptr;
}


QList<SystemViewBaseLink*> SystemViewBaseGroupInstance::getLinksForIO(const SystemViewBaseIO* io) const
{
    assert(io != nullptr && "io");
    QList<SystemViewBaseLink*> result;
    for (SystemViewBaseLink* link : _links) {
        if ((link != nullptr) && ((link->sourceIO() == io) || (link->destinationIO() == io)))
            result.append(link);
    }
    return result;
}


QList<SystemViewBaseLink*> SystemViewBaseGroupInstance::getLinksForInstance(const SystemViewBaseInstance* instance) const
{
    assert(instance != nullptr && "instance");
    QList<SystemViewBaseLink*> result;
    for (SystemViewBaseLink* link : _links) {
        if ((link != nullptr) && ((link->source() == instance) || (link->destination() == instance)))
            result.append(link);
    }
    return result;
}


QList<SystemViewBaseLink*> SystemViewBaseGroupInstance::getInnerLinks(bool recursive) const
{
    QList<SystemViewBaseLink*> result;
    for (SystemViewBaseLink* link : _links) {
        if ((link != nullptr) && _isThisOrChild(link->source()) && _isThisOrChild(link->destination()))
            result.append(link);
    }
    if (recursive) {
        for (SystemViewBaseInstance* child : _instances) {
            if (auto* group = qobject_cast<SystemViewBaseGroupInstance*>(child))
                result.append(group->getInnerLinks(true));
        }
    }
    return result;
}
