/*
 * Holds the selected instances and links of a system view, the actions offered for them, the open
 * palettes and the viewport targets. Selection methods change the two lists together with the
 * selected flags of their items; the lists' count signals announce the derived properties and, for
 * instances, refresh the actions. Larger changes suspend that refresh through _canUpdateActions
 * and a snapshot of the selection, so that the actions are compared once at the end and kept when
 * nothing changed. Deletion, link chains and the rubber band are built on these parts.
 */
#include "fullsystemviewinteractioncontext.h"

#include <algorithm>
#include <cmath>
#include <QRandomGenerator>
#include <QSet>

#include <TarnelFramework/document/views/systemviewbaseresizablegroupinstance.h>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewrootinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/systemviewactionsfactoryplugin.h>
#include <TarnelFramework/systemview/quickitems/systemviewoverviewitem.h>
#include <TarnelFramework/ui/shapes/twostrokescubicbeziercurve.h>
#include <ZqQuick/graphics/misc/zqobjectassociation.h>

namespace {

/// Fuzzy comparison of the viewport targets: |a - b| * 1e12 <= min(|a|, |b|).
bool s_fullContextFuzzyEqual(double a, double b)
{
    // If either value is 0 the right side is 0, so only an exact match counts as equal. For 1000
    // the tolerance is 1e-9.
    return std::abs(a - b) * 1000000000000.0 <= std::min(std::abs(a), std::abs(b));
}

bool s_fullContextIsSplitterTool(const SystemViewBaseInstance* instance)
{
    // The cast gives null for instances of other classes, groups included, so these are not taken
    // for splitters.
    const auto* tool = qobject_cast<const SystemViewToolInstance*>(instance);
    return tool != nullptr && tool->toolUuid() == ReservedAgentAndToolFamilies::SPLITTER;
}

} // namespace

FullSystemViewInteractionContext::FullSystemViewInteractionContext(SystemView* systemView, QObject* parent)
    : SystemViewInteractionContext(systemView, parent)
{
    // The connections are kept so that the destructor can cut them before it empties the lists.
    _constructionConnections.append(connect(&_instances, &AbstractZqCustomItemListModel::countChanged, this,
                                            &FullSystemViewInteractionContext::_onInstancesCountChanged));
    _constructionConnections.append(connect(&_links, &AbstractZqCustomItemListModel::countChanged, this,
                                            &FullSystemViewInteractionContext::_onLinksCountChanged));
    _constructionConnections.append(connect(this, &SystemViewInteractionContext::canPasteInstancesChanged, this,
                                            &FullSystemViewInteractionContext::updateActions));
}

FullSystemViewInteractionContext::~FullSystemViewInteractionContext()
{
    // Emptying the lists below would otherwise run the count handlers and emit property signals
    // from an object that is being destroyed.
    for (const QMetaObject::Connection& connection : std::as_const(_constructionConnections))
        disconnect(connection);
    disconnect(_sceneItemDestroyedConnection);
    // The instances and links are not owned here and may live on, so their selected flags have to
    // be taken back.
    _clearSelectionSuspended();
    // Suspended updating may have kept some.
    _actions.deleteAllItems();
    _palettes.clear();
}

void FullSystemViewInteractionContext::settargetZoom(double value)
{
    // A view that writes back the value it has just been told emits nothing, which ends the round
    // trip of a two-way binding.
    if (s_fullContextFuzzyEqual(_targetZoom, value))
        return;
    _targetZoom = value;
    Q_EMIT targetZoomChanged();
}

void FullSystemViewInteractionContext::settargetOriginX(double value)
{
    if (s_fullContextFuzzyEqual(_targetOriginX, value))
        return;
    _targetOriginX = value;
    Q_EMIT targetOriginXChanged();
}

void FullSystemViewInteractionContext::settargetOriginY(double value)
{
    if (s_fullContextFuzzyEqual(_targetOriginY, value))
        return;
    _targetOriginY = value;
    Q_EMIT targetOriginYChanged();
}

void FullSystemViewInteractionContext::setsceneViewport(const QRectF& value)
{
    if (_sceneViewport == value)
        return;
    _sceneViewport = value;
    Q_EMIT sceneViewportChanged();
}

void FullSystemViewInteractionContext::setsceneItem(QQuickItem* item)
{
    if (_sceneItem == item)
        return;
    // Otherwise the destruction of the old item would clear the pointer to the new one. A
    // default-constructed connection, as before the first item, is simply not disconnected.
    disconnect(_sceneItemDestroyedConnection);
    _sceneItem = item;
    if (item != nullptr) {
        // The item belongs to the scene and can go first; without this handler _sceneItem would
        // dangle.
        _sceneItemDestroyedConnection = connect(item, &QObject::destroyed, this, [this]() {
            _sceneItem = nullptr;
            Q_EMIT sceneItemChanged();
        });
    }
    Q_EMIT sceneItemChanged();
}

bool FullSystemViewInteractionContext::hasDeletableInstances() const
{
    for (SystemViewBaseInstance* instance : _instances) {
        if (instance->canBeDeleted())
            return true;
    }
    return false;
}

// Selection ------------------------------------------------------------------

void FullSystemViewInteractionContext::_removeInstanceFromSelection(SystemViewBaseInstance* instance)
{
    // Flag before list: handlers of the list's count change then meet an instance that already
    // reports itself unselected.
    instance->unselect();
    _instances.remove(instance);
}

void FullSystemViewInteractionContext::_removeLinkFromSelection(SystemViewBaseLink* link)
{
    link->setisSelected(false);
    _links.remove(link);
}

bool FullSystemViewInteractionContext::_addLinkToSelection(SystemViewBaseLink* link)
{
    // The result tells whether the link is new to the selection. _selectLinkChainRecursively()
    // depends on it to stop at links it has already visited.
    if (_links.contains(link))
        return false;
    link->setisSelected(true);
    _links.append(link);
    return true;
}

void FullSystemViewInteractionContext::selectInstance(SystemViewBaseInstance* instance, bool multiple)
{
    Q_ASSERT(instance != nullptr);
    // A locked instance cannot be selected here. A plain selection of it clears everything, like a
    // click beside all instances, while an added one changes nothing.
    if (instance->locked()) {
        if (!multiple)
            unselectAll();
        return;
    }
    // An instance that is already selected changes nothing, even with @p multiple false: the
    // others stay selected. switchInstanceSelection() therefore clears the selection itself before
    // it narrows it to one instance.
    if (_instances.contains(instance))
        return;
    if (!multiple) {
        unselectAll();
    } else {
        // An instance is selected without its ancestors and descendants: they are looked for up the tree and, for
        // an instance holding others, among the selected ones, so that selecting many one by one stays linear.
        QList<SystemViewBaseInstance*> related;
        for (SystemViewBaseGroupInstance* group = instance->parentGroup(); group != nullptr;
             group = group->parentGroup()) {
            if (_instances.contains(group))
                related.append(group);
        }
        // An empty group has no descendants, which spares the walk over the whole selection.
        if (instance->isGroup()
            && (static_cast<const SystemViewBaseGroupInstance*>(instance)->instancesList().count() > 0)) {
            for (SystemViewBaseInstance* other : _instances.toList()) {
                if (other->isDescendantOf(instance))
                    related.append(other);
            }
        }
        // With group G selected, adding its child drops G; with two children of G selected, adding
        // G drops both. The list is collected first because removing changes the selection being
        // searched.
        for (SystemViewBaseInstance* other : std::as_const(related))
            _removeInstanceFromSelection(other);
    }
    instance->select();
    _instances.append(instance);
}

void FullSystemViewInteractionContext::unselectInstance(SystemViewBaseInstance* instance, bool multiple)
{
    Q_ASSERT(instance != nullptr);
    if (!_instances.contains(instance))
        return;
    // Without @p multiple the whole selection goes, links included, not just this instance.
    if (multiple)
        _removeInstanceFromSelection(instance);
    else
        unselectAll();
}

void FullSystemViewInteractionContext::switchInstanceSelection(SystemViewBaseInstance* instance, bool multiple)
{
    Q_ASSERT(instance != nullptr);
    if (instance->locked()) {
        if (!multiple)
            unselectAll();
        return;
    }
    if (!_instances.contains(instance)) {
        selectInstance(instance, multiple);
    } else if (multiple) {
        _removeInstanceFromSelection(instance);
    } else if (_instances.count() > 1) {
        // One of several selected instances was chosen alone: the selection shrinks to it.
        // Suspended, this refreshes the actions once instead of after the clearing and again after
        // the selecting.
        _setcanUpdateActions(false);
        unselectAll();
        selectInstance(instance, false);
        _setcanUpdateActions(true);
    } else {
        unselectAll();
    }
}

void FullSystemViewInteractionContext::unselectInstances()
{
    // The flags are cleared in a loop and the list in one call, instead of removing the instances
    // one by one with a count change for each.
    for (SystemViewBaseInstance* instance : _instances)
        instance->unselect();
    _instances.clear();
}

void FullSystemViewInteractionContext::selectLink(SystemViewBaseLink* link, bool multiple)
{
    Q_ASSERT(link != nullptr);
    if (_links.contains(link))
        return;
    // This clears instances as well, so a link selected alone is the only selected object.
    if (!multiple)
        unselectAll();
    _addLinkToSelection(link);
}

void FullSystemViewInteractionContext::unselectLink(SystemViewBaseLink* link, bool multiple)
{
    Q_ASSERT(link != nullptr);
    if (!_links.contains(link))
        return;
    if (multiple)
        _removeLinkFromSelection(link);
    else
        unselectAll();
}

void FullSystemViewInteractionContext::switchLinkSelection(SystemViewBaseLink* link, bool multiple)
{
    Q_ASSERT(link != nullptr);
    if (!link->isSelected())
        selectLink(link, multiple);
    else if (multiple)
        _removeLinkFromSelection(link);
    else
        unselectAll();
}

void FullSystemViewInteractionContext::unselectLinks()
{
    for (SystemViewBaseLink* link : _links)
        link->setisSelected(false);
    _links.clear();
}

void FullSystemViewInteractionContext::unselectAll()
{
    _clearSelectionSuspended();
}

void FullSystemViewInteractionContext::_clearSelectionSuspended()
{
    // The former state is restored instead of being set to true, so that this can run inside a
    // larger batch: updateActions() then returns at once and the outer batch refreshes the actions
    // when it ends.
    const bool wasAllowed = _suspendActionsUpdates();
    unselectInstances();
    unselectLinks();
    _canUpdateActions = wasAllowed;
    updateActions();
}

void FullSystemViewInteractionContext::selectLinkChain(SystemViewBaseLink* link, bool multiple)
{
    Q_ASSERT(link != nullptr);
    _setcanUpdateActions(false);
    // Only the links are cleared here; selected instances stay selected, unlike in selectLink().
    if (!multiple)
        unselectLinks();
    _selectLinkChainRecursively(link, true, true);
    _setcanUpdateActions(true);
}

// Selects a link and follows the connections at its ends. The first call goes both ways; from
// there, earlier links are followed only upstream and later ones only downstream, so the walk does
// not turn back into side branches. A link that is already selected ends its branch, which also
// ends the walk on a ring of links.
void FullSystemViewInteractionContext::_selectLinkChainRecursively(SystemViewBaseLink* link, bool upstream,
                                                                   bool downstream)
{
    // A link divided into sub-links is represented in the selection by those sub-links and is not
    // added itself.
    if (auto* plainLink = qobject_cast<SystemViewLink*>(link); plainLink != nullptr && plainLink->hasSubLinks()) {
        bool newlySelected = false;
        for (SystemViewSubLink* subLink : plainLink->subLinks())
            newlySelected = _addLinkToSelection(subLink) || newlySelected;
        if (!newlySelected)
            return;
    } else if (link->isInLinkchain()) {
        // This link is a piece shared by whole links. The walk continues with each of those, and
        // they select their sub-links through the branch above.
        for (SystemViewLink* chained : link->linkchains())
            _selectLinkChainRecursively(chained, upstream, downstream);
        return;
    } else if (!_addLinkToSelection(link)) {
        return;
    }

    SystemView* view = _systemView;
    if (view == nullptr)
        return;
    if (upstream) {
        SystemViewBaseInstance* source = link->source();
        SystemViewBaseIO* sourceIO = link->sourceIO();
        Q_ASSERT(source != nullptr && sourceIO != nullptr);
        // Continues with the links that end on the very IO this link starts from.
        for (SystemViewLink* previous : view->getLinksForInstanceIOAsDestination(sourceIO))
            _selectLinkChainRecursively(previous, true, false);
        // At a splitter the walk passes through the tool: links that arrive at any of its IOs
        // belong to the chain. At other tools it does not cross from one IO to another.
        if (s_fullContextIsSplitterTool(source)) {
            for (SystemViewLink* previous : view->getLinksForInstanceAsDestination(source))
                _selectLinkChainRecursively(previous, true, false);
        }
    }
    if (downstream) {
        SystemViewBaseInstance* destination = link->destination();
        SystemViewBaseIO* destinationIO = link->destinationIO();
        Q_ASSERT(destination != nullptr && destinationIO != nullptr);
        for (SystemViewLink* next : view->getLinksForInstanceIOAsSource(destinationIO))
            _selectLinkChainRecursively(next, false, true);
        // The same crossing in the other direction: all links that leave the splitter are
        // followed.
        if (s_fullContextIsSplitterTool(destination)) {
            for (SystemViewLink* next : view->getLinksForInstanceAsSource(destination))
                _selectLinkChainRecursively(next, false, true);
        }
    }
}

// Deletion, palettes and viewport requests ---------------------------------

void FullSystemViewInteractionContext::deleteSelection(bool* ok)
{
    auto report = [ok](bool value) {
        if (ok != nullptr)
            *ok = value;
    };
    // Having nothing to delete counts as success, unlike a selection in which nothing can be
    // deleted.
    if (isEmpty()) {
        report(true);
        return;
    }
    QList<SystemViewBaseInstance*> deletable;
    QList<SystemViewBaseInstance*> staying;
    for (SystemViewBaseInstance* instance : _instances)
        (instance->canBeDeleted() ? deletable : staying).append(instance);

    // A set, because two selected sub-links can belong to the same whole link, which must be
    // deleted only once.
    QSet<SystemViewLink*> linkSet;
    QList<SystemViewBaseLink*> stayingLinks;
    for (SystemViewBaseLink* link : _links) {
        if (auto* plainLink = qobject_cast<SystemViewLink*>(link)) {
            // Pattern links are not deleted; they merely lose their selection below.
            if (plainLink->isPatternLink())
                stayingLinks.append(link);
            else
                linkSet.insert(plainLink);
        } else if (link->isInLinkchain()) {
            // Deleting a sub-link means deleting the whole links that run through it. If one of
            // them is a pattern link, the sub-link remains for it and has to be unselected, while
            // the other links are still deleted.
            bool hasPatternLink = false;
            for (SystemViewLink* chained : link->linkchains()) {
                if (chained->isPatternLink())
                    hasPatternLink = true;
                else
                    linkSet.insert(chained);
            }
            if (hasPatternLink)
                stayingLinks.append(link);
        }
    }
    // Reported through @p ok alone; canNotDeleteSelection() is kept for a refusal by the view.
    if (deletable.isEmpty() && linkSet.isEmpty()) {
        report(false);
        return;
    }
    // Asked before anything is changed, so that a refusal leaves the selection as it was.
    if (_systemView == nullptr || !_systemView->canDeleteInstances(deletable)) {
        report(false);
        Q_EMIT canNotDeleteSelection();
        return;
    }

    // What stays in the document must not keep a selected flag once the lists are empty.
    for (SystemViewBaseInstance* instance : std::as_const(staying))
        instance->unselect();
    for (SystemViewBaseLink* link : std::as_const(stayingLinks))
        link->setisSelected(false);
    // The lists are emptied before the deletion, so that they do not hold pointers to deleted
    // objects while the document changes. Suspending the updates makes one refresh out of the two
    // changes.
    const bool wasAllowed = _suspendActionsUpdates();
    _instances.clear();
    _links.clear();
    _canUpdateActions = wasAllowed;
    updateActions();

    // The set gives its links in no defined order, so they are sorted before they are handed over.
    QList<SystemViewLink*> links = linkSet.values();
    _systemView->sortLinks(links, true);
    // The links first, then the instances, in one undo step.
    SystemDocumentHandler::instance().deleteLinksAndInstances(links, deletable);
    report(true);
}

std::pair<QJsonObject, qint64> FullSystemViewInteractionContext::cut(bool* ok)
{
    // Set at the start, so that each early return below reports failure.
    if (ok != nullptr)
        *ok = false;
    // Links alone cannot be cut: at least one selected instance has to be deletable.
    if (!hasDeletableInstances() || _systemView == nullptr)
        return {QJsonObject(), 0};
    if (!_systemView->canDeleteInstances(_instances.toList())) {
        Q_EMIT canNotCutSelection();
        return {QJsonObject(), 0};
    }
    // The data and the count are taken first, since deleteSelection() empties the lists both are
    // read from.
    const QJsonObject json = toJson();
    const qint64 count = _instances.count();
    deleteSelection(nullptr);
    if (ok != nullptr)
        *ok = true;
    return {json, count};
}

void FullSystemViewInteractionContext::openPalette(SystemViewBaseInstance* instance)
{
    Q_ASSERT(instance != nullptr);
    if (!instance->canOpenPalette()) {
        qWarning() << "Instance" << instance->uuid() << "(" << instance->name() << ") can not open palette";
        return;
    }
    // Keeps an instance from being listed twice when its palette is opened again.
    if (!_palettes.contains(instance))
        _palettes.append(instance);
}

void FullSystemViewInteractionContext::closePalette(SystemViewBaseInstance* instance)
{
    Q_ASSERT(instance != nullptr);
    _palettes.remove(instance);
}

void FullSystemViewInteractionContext::closeAllPalettes()
{
    _palettes.clear();
}

void FullSystemViewInteractionContext::ensureInstanceIsVisible(SystemViewBaseInstance* instance)
{
    Q_ASSERT(instance != nullptr);
    if (instance->systemView() == nullptr)
        return;
    SystemViewBaseGroupInstance* parent = instance->parentGroup();
    Q_ASSERT(parent != nullptr);
    // For an instance placed directly in the root group no request is sent.
    if (parent->isRoot())
        return;
    const double scale = parent->contentScale();
    // The zoom undoes the scales of the groups around the instance: with a parent scaled by 0.5
    // inside a group scaled by 0.25 it is 2 / 0.25 = 8. A parent scale of practically 0 gives 1
    // instead of a division by zero.
    double zoom = (std::abs(scale) <= 1e-12) ? 1 : 1 / scale;
    double product = 1;
    for (SystemViewBaseGroupInstance* group = parent->parentGroup(); group != nullptr; group = group->parentGroup())
        product *= group->contentScale();
    // A product of 0 would divide by zero, so the zoom then follows from the parent's scale alone.
    if (!qFuzzyIsNull(product) && !qFuzzyCompare(product, 1.0))
        zoom /= product;
    Q_EMIT ensureAreaIsVisible(zoom, instance->mapToSystem(instance->boundingRect()));
}

void FullSystemViewInteractionContext::fitViewportToInstance(SystemViewBaseInstance* instance)
{
    Q_ASSERT(instance != nullptr);
    if (instance->systemView() == nullptr)
        return;
    Q_ASSERT(instance->parentGroup() != nullptr);
    Q_EMIT fitToArea(instance->mapToSystem(instance->boundingRect()), 1.0);
}

QPointF FullSystemViewInteractionContext::randomInitialPosition(double width, double height) const
{
    // Between -25 and just under 25 on each axis, so that objects added one after another do not
    // cover each other exactly.
    const double dx = QRandomGenerator::global()->generateDouble() * 50 - 25;
    const double dy = QRandomGenerator::global()->generateDouble() * 50 - 25;
    // Half the size is taken off so that the object's centre, not its top left corner, lands near
    // the target: a width of 100 moves x back by 50. A size that is NaN, 0 or negative counts as
    // 0.
    const double w = (std::isnan(width) || width <= 0) ? 0 : width / 2;
    const double h = (std::isnan(height) || height <= 0) ? 0 : height / 2;
    const QPointF jitter(dx - w, dy - h);
    if (_systemView == nullptr || !_systemView->isPatternView())
        return _sceneViewport.center() + jitter;

    SystemViewBaseResizableGroupInstance* root = _systemView->patternRootInstance();
    Q_ASSERT(root != nullptr);
    const QRectF contentArea = root->getContentAreaViewport();
    // In a pattern view the target is the visible part of the root's content area. The viewport is
    // brought into content coordinates for the intersection, and the result is mapped back by the
    // opposite steps in reverse order.
    QRectF area = contentArea.intersected(root->mapToContent(root->mapFromSystem(_sceneViewport)));
    // The content area is scrolled out of sight: its own centre is used, visible or not.
    if (area.isEmpty())
        area = contentArea;
    return root->mapToSystem(root->mapFromContent(area.center() + jitter));
}

// Rubber band ----------------------------------------------------------------

void FullSystemViewInteractionContext::startRubberBandSelection()
{
    // A new band starts from an empty selection, and the null rectangle makes the first real one
    // count as a change.
    _clearSelectionSuspended();
    _rubberBandRectangle = QRect();
}

void FullSystemViewInteractionContext::updateRubberBandSelection(SystemViewRootInstance* systemViewRoot,
                                                                 QQuickItem* qmlRootItem, const QRectF& rectangle)
{
    Q_ASSERT(systemViewRoot != nullptr && qmlRootItem != nullptr);
    // Only the comparison uses whole numbers, to skip the search for tiny moves; the hit tests
    // below get the exact rectangle.
    const QRect integerRectangle = rectangle.toRect();
    if (integerRectangle == _rubberBandRectangle)
        return;
    _rubberBandRectangle = integerRectangle;

    RubberBandHits hits;
    for (SystemViewBaseLink* link : systemViewRoot->linksList()) {
        if (_rubberBandHitsLink(link, qmlRootItem, rectangle, false) && !hits.links.contains(link))
            hits.links.append(link);
    }
    // Instances have to lie completely inside the band, links need only be touched, and locked
    // instances are left out. The root is not tested itself.
    for (SystemViewBaseInstance* instance : systemViewRoot->instancesList())
        _rubberBandHitInstance(instance, qmlRootItem, rectangle, true, false, true, hits);
    const QList<SystemViewBaseInstance*>& foundInstances = hits.instances;
    const QList<SystemViewBaseLink*>& foundLinks = hits.links;

    _setcanUpdateActions(false);
    if (!foundInstances.isEmpty()) {
        // The selection is adjusted by its differences to the hits instead of being rebuilt, so
        // that instances that stay in the band keep their selection while it moves. A copy is
        // walked because removing changes the list.
        const QList<SystemViewBaseInstance*> selected = _instances.toList();
        const QSet<SystemViewBaseInstance*> found(foundInstances.cbegin(), foundInstances.cend());
        for (SystemViewBaseInstance* instance : selected) {
            if (!found.contains(instance))
                _removeInstanceFromSelection(instance);
        }
        // The hits list children before their group. When a group and its children are all inside
        // the band, selecting the group last therefore removes the children, and the group is what
        // remains selected.
        for (SystemViewBaseInstance* instance : foundInstances) {
            if (!_instances.contains(instance))
                selectInstance(instance, true);
        }
    } else {
        unselectInstances();
    }
    if (!foundLinks.isEmpty()) {
        const QList<SystemViewBaseLink*> selected = _links.toList();
        const QSet<SystemViewBaseLink*> found(foundLinks.cbegin(), foundLinks.cend());
        for (SystemViewBaseLink* link : selected) {
            if (!found.contains(link))
                _removeLinkFromSelection(link);
        }
        // Links have no nesting to respect, so they are added directly; those already selected are
        // ignored.
        for (SystemViewBaseLink* link : foundLinks)
            _addLinkToSelection(link);
    } else {
        unselectLinks();
    }
    _setcanUpdateActions(true);
}

void FullSystemViewInteractionContext::finishRubberBandSelection()
{
    // Only the remembered rectangle is dropped; the selection made with the band stays.
    _rubberBandRectangle = QRect();
}

namespace {

/// The visible item that shows @p object on the canvas, or null.
QQuickItem* s_rubberBandVisibleItem(QObject* object)
{
    // A hidden item is treated like a missing one, which sends the callers on to the overviews.
    QQuickItem* item = ZqObjectAssociation::instance().quickitemForObject(object);
    return ((item != nullptr) && item->isVisible()) ? item : nullptr;
}

} // namespace

bool FullSystemViewInteractionContext::_rubberBandHitsLink(SystemViewBaseLink* link, QQuickItem* referenceItem,
                                                           const QRectF& rectangle, bool fullyContained)
{
    QQuickItem* item = s_rubberBandVisibleItem(link);
    if (item == nullptr) {
        // Below the overview zoom a link may be drawn by an overview, without an item.
        for (SystemViewOverviewItem* overview : SystemViewOverviewItem::shownOverviews()) {
            bool drawn = false;
            const bool hit =
                overview->linkHit(link, referenceItem->mapRectToItem(overview, rectangle), fullyContained, drawn);
            // Tells "drawn here but not hit" from "not drawn here": the first is a final answer,
            // the second moves on to the next overview.
            if (drawn)
                return hit;
        }
        return false;
    }
    // boundingRect() is in the item's own coordinates, so the band has to be brought there before
    // the two are compared.
    const QRectF mapped = referenceItem->mapRectToItem(item, rectangle);
    const QRectF bounds = item->boundingRect();
    if (fullyContained)
        return mapped.contains(bounds);
    // A curve is hit by its stroke, not by the rectangle around it.
    if (auto* curve = qobject_cast<TwoStrokesCubicBezierCurve*>(item))
        return curve->intersects(mapped);
    return bounds.intersects(mapped);
}

void FullSystemViewInteractionContext::_rubberBandHitInstance(SystemViewBaseInstance* instance,
                                                              QQuickItem* referenceItem, const QRectF& rectangle,
                                                              bool instancesFullyContained, bool linksFullyContained,
                                                              bool skipLocked, RubberBandHits& hits)
{
    // Skipping a locked group skips its whole content too, since the children are reached only
    // through it.
    if ((instance == nullptr) || (skipLocked && instance->locked()))
        return;
    QQuickItem* item = s_rubberBandVisibleItem(instance);
    QRectF bounds;
    if (item != nullptr) {
        bounds = item->boundingRect();
    } else {
        // Below the overview zoom an instance may be drawn by an overview, without an item;
        // its children are drawn there too, in the same coordinates.
        SystemViewOverviewItem* overview = SystemViewOverviewItem::overviewDrawing(instance);
        if (overview == nullptr)
            return;
        item = overview;
        bounds = overview->drawnRectangleOf(instance);
    }
    const QRectF mapped = referenceItem->mapRectToItem(item, rectangle);
    const bool contained = mapped.contains(bounds);
    const bool touched = contained || mapped.intersects(bounds);

    // Touching is enough to look inside: a band drawn within a large group selects the children it
    // encloses although the group itself is not contained. The content of an untouched group is
    // not searched.
    if (touched && instance->isGroup()) {
        auto* group = static_cast<SystemViewBaseGroupInstance*>(instance);
        for (SystemViewBaseLink* link : group->linksList()) {
            if (_rubberBandHitsLink(link, item, mapped, linksFullyContained) && !hits.links.contains(link))
                hits.links.append(link);
        }
        // The item and the mapped band are passed on together; each level maps from the
        // coordinates of the one above, so the two must not be mixed with those of another level.
        for (SystemViewBaseInstance* child : group->instancesList())
            _rubberBandHitInstance(child, item, mapped, instancesFullyContained, linksFullyContained, skipLocked,
                                   hits);
    }
    // Appended after the children, an order updateRubberBandSelection() depends on to let a group
    // win over its content.
    if (instancesFullyContained ? contained : touched)
        hits.instances.append(instance);
}

// Derived state and actions --------------------------------------------------

void FullSystemViewInteractionContext::_setcanUpdateActions(bool value)
{
    // Allowing updates that are already allowed does not refresh anything, and suspending twice
    // keeps the first snapshot.
    if (_canUpdateActions == value)
        return;
    if (!value) {
        _suspendActionsUpdates();
        return;
    }
    _canUpdateActions = true;
    updateActions();
}

bool FullSystemViewInteractionContext::_suspendActionsUpdates()
{
    const bool wasAllowed = _canUpdateActions;
    // Only the outermost suspension takes the snapshot. A nested one would record a state from the
    // middle of the batch, and the comparison at the end would be made against the wrong
    // selection.
    if (wasAllowed) {
        // The actions match the selection now: what the batch ends with is compared with this, so that a batch
        // that gives back the same selection (a rubber band moved over the same instances) rebuilds nothing.
        _actionsInstances = _instances.toList();
        _actionsLinks = _links.toList();
        _actionsSnapshotTaken = true;
    }
    _canUpdateActions = false;
    // Callers that may run inside another batch restore this value instead of allowing updates
    // outright.
    return wasAllowed;
}

void FullSystemViewInteractionContext::_onInstancesCountChanged()
{
    _selectionChangedSinceActions = true;
    // What follows from the count alone is told when it changes (selecting many instances one by one changes it
    // once); whether the selection can be deleted may change with any instance added or removed.
    const bool hadInstances = _announcedHasInstances;
    const bool wasSingle = _announcedSingleInstance;
    _announcedHasInstances = hasInstances();
    _announcedSingleInstance = singleInstanceSelected();
    if (hadInstances != _announcedHasInstances)
        Q_EMIT hasInstancesChanged();
    Q_EMIT hasDeletableInstancesChanged();
    if (wasSingle != _announcedSingleInstance)
        Q_EMIT singleInstanceSelectedChanged();
    _announceIsEmpty();
    Q_EMIT canCutChanged();
    if (hadInstances != _announcedHasInstances)
        Q_EMIT canCopyChanged();
    // During a batch this returns at once; the end of the batch calls it again.
    updateActions();
}

void FullSystemViewInteractionContext::_onLinksCountChanged()
{
    // A change of links does not refresh the actions from here. It is noted, so that the next
    // updateActions() outside a batch does not take the selection for unchanged.
    _selectionChangedSinceActions = true;
    _announceIsEmpty();
}

void FullSystemViewInteractionContext::_announceIsEmpty()
{
    if (_announcedIsEmpty == isEmpty())
        return;
    // The stored value differs from the current one at this point, so negating it brings it up to
    // date. Adding a link while an instance is selected does not get this far.
    _announcedIsEmpty = !_announcedIsEmpty;
    Q_EMIT isEmptyChanged();
}

namespace {

// Element-wise comparison of two lists. Qt 6.4's QList::operator== hands a
// null pointer to memcmp when a list of pointers is empty (undefined
// behaviour, even with a size of 0).
template<typename T>
bool s_fullsystemviewinteractioncontext_sameItems(const QList<T>& first, const QList<T>& second)
{
    // The sizes are compared first because std::equal() reads as many items from the second list
    // as the first one has. The order counts: the same items in another order are a different
    // selection.
    return first.size() == second.size() && std::equal(first.cbegin(), first.cend(), second.cbegin());
}

} // namespace

void FullSystemViewInteractionContext::updateActions()
{
    if (!_canUpdateActions)
        return;
    const bool canPaste = canPasteInstances();
    // Without a batch the flag set by the count handlers decides. After a batch the snapshot
    // overrules it, since the flag is also set when items were removed and then added again.
    bool sameSelection = !_selectionChangedSinceActions;
    if (_actionsSnapshotTaken) {
        // After a batch, the selection may have come back to what it was.
        sameSelection = s_fullsystemviewinteractioncontext_sameItems(_actionsInstances, _instances.toList())
                        && s_fullsystemviewinteractioncontext_sameItems(_actionsLinks, _links.toList());
        // No copy is kept between batches: the next change of the selection would have to copy the whole list.
        _actionsInstances.clear();
        _actionsLinks.clear();
        _actionsSnapshotTaken = false;
    }
    _selectionChangedSinceActions = false;
    // Whether pasting is possible matters as well: the constructor connects its change to this
    // method, and it must lead to a rebuild although the selection is the same.
    if (sameSelection && _actionsCanPaste == canPaste)
        return;
    _actionsCanPaste = canPaste;
    ++_actionsRebuildCount;

    // Without a selection no factory is asked, not even when pasting is possible.
    if (_instances.count() == 0 && _links.count() == 0) {
        _actions.deleteAllItems();
        return;
    }

    QList<SystemViewAction*> dropped;
    // Collected first and removed afterwards, because removing would change the list this loop
    // walks over. Actions that can serve the new selection stay in place.
    for (SystemViewAction* action : _actions)
        if (!action->isReusableFor(this))
            dropped.append(action);
    for (SystemViewAction* action : std::as_const(dropped)) {
        _actions.remove(action);
        // Deferred, as the action may be the very one whose execution changed the selection and is
        // still running.
        action->deleteLater();
    }

    QList<SystemViewAction*> added;
    const QList<SystemViewActionsFactoryPlugin*> factories =
        PluginManager::instance().systemViewActionsFactoryPluginsAsReference().toList();
    for (SystemViewActionsFactoryPlugin* factory : factories) {
        if (factory == nullptr)
            continue;
        // The factories see the actions that were kept, so that they can take them into account in
        // what they offer.
        const QList<SystemViewAction*> offered = factory->createActions(this, _actions.toList());
        for (SystemViewAction* action : offered) {
            // Guards the list against null entries and against an action that is offered again, by
            // the same factory or by another one.
            if (action == nullptr || _actions.toList().contains(action) || added.contains(action))
                continue;
            // An action without a parent would have no owner; one that already has a parent keeps
            // it.
            if (action->parent() == nullptr)
                action->setParent(this);
            added.append(action);
        }
    }
    // The new actions go in with one call, after those that were kept.
    if (!added.isEmpty())
        _actions.append(added);
}

void FullSystemViewInteractionContext::_onSystemViewDestroyed()
{
    SystemViewInteractionContext::_onSystemViewDestroyed();
    // Without its view the selection has no meaning. Emptying it also removes the actions, unless
    // a batch is still open.
    _clearSelectionSuspended();
}
