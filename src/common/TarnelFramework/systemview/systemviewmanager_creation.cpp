// Creation of instances and links at a canvas position.

#include "systemviewmanager.h"

#include <QDebug>
#include <QQuickItem>

#include <cassert>
#include <cmath>

#include <ZqQuick/graphics/misc/zqobjectassociation.h>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbasegroupinstance.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/plugins/basetarnelsystemviewplugin.h>
#include <TarnelFramework/plugins/basetarnelsystemviewtoolplugin.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelsystemviewclassplugin.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>
#include <TarnelFramework/systemview/quickitems/systemviewoverviewitem.h>
#include <TarnelFramework/undoredo/undoredo.h>

namespace {

// Picks the group that receives an instance when no position is given: the pattern root in a
// pattern view, the root instance otherwise. The cast gives both branches of the conditional the
// same base pointer type. A view without that group trips the assertion, so callers use the result
// without a null test.
SystemViewBaseGroupInstance* systemviewmanagercreation_defaultParent(SystemView* systemView)
{
    SystemViewBaseGroupInstance* group = systemView->isPatternView()
                                             ? static_cast<SystemViewBaseGroupInstance*>(systemView->patternRootInstance())
                                             : systemView->rootInstance();
    assert(group != nullptr && "defaultParentGroup");
    return group;
}

/// The refusal for a drop that found no parent group.
CanNotAddSystemViewInstance::Flags systemviewmanagercreation_noParentRefusal(SystemView* systemView)
{
    // In a pattern view a missed search means the point lies outside the pattern root, which gets
    // its own flag. Elsewhere parentGroupAt falls back to the root instance, so Unknown covers a
    // case the search is not expected to produce.
    return systemView->isPatternView() ? CanNotAddSystemViewInstance::OutsidePatternRoot
                                       : CanNotAddSystemViewInstance::Unknown;
}

// Circularity matters only in pattern views, where a class could end up containing an instance of
// itself. In other views the result is false without asking the view about the class. Callers
// answer true by emitting CreateCircularClassReference and creating nothing.
bool systemviewmanagercreation_isCircular(SystemView* systemView, Class* classObject)
{
    return systemView->isPatternView() && !systemView->canAddInstanceOfClass(classObject);
}

/// The current document's copy of the class of @p classPlugin, or null.
Class* systemviewmanagercreation_documentClassOf(const TarnelSystemViewClassPlugin* classPlugin)
{
    // The plugin and the document's class share a UUID, which is the lookup key. With no document
    // open the result is null as well, so null does not by itself prove that the library lacks the
    // class.
    SystemDocument* document = SystemDocumentHandler::instance().document();
    return (document != nullptr) ? document->library()->getClassWithUUID(classPlugin->uuid()) : nullptr;
}

// Turns "will this create an agent?" into the search filter. With ADD_AGENT_INSTANCE, groups that
// refuse agents are passed over during the hit test instead of being returned and rejected later.
SystemViewParentGroupFilter::Value systemviewmanagercreation_filter(bool agent)
{
    return agent ? SystemViewParentGroupFilter::ADD_AGENT_INSTANCE : SystemViewParentGroupFilter::DEFAULT;
}

} // namespace


// Parent-group search -----------------------------------------------------------------------

SystemViewBaseGroupInstance* SystemViewManager::parentGroupAt(SystemView* systemView, QQuickItem* rootItem, double x,
                                                              double y, SystemViewParentGroupFilter::Value filter)
{
    return parentGroupAt(systemView, rootItem, QPointF(x, y), filter);
}

// Finds the innermost group under a point by trying the root's group children and letting
// _parentGroupAt descend into them. The result may be null, but only for a miss in a pattern view,
// so callers that place by point must handle it.
SystemViewBaseGroupInstance* SystemViewManager::parentGroupAt(SystemView* systemView, QQuickItem* rootItem,
                                                              const QPointF& position,
                                                              SystemViewParentGroupFilter::Value filter)
{
    assert(systemView != nullptr && "systemView");
    SystemViewRootInstance* root = systemView->rootInstance();
    // Answered before anything looks at the position or the item, so with this filter rootItem may
    // be null and the position may be NaN.
    if (filter == SystemViewParentGroupFilter::FORCE_ROOT_INSTANCE)
        return root;
    SystemViewBaseGroupInstance* defaultParent = systemviewmanagercreation_defaultParent(systemView);
    // NaN in either coordinate stands for "no position". This test has to stay ahead of the
    // rootItem assertion and the mapping below, since a caller without a position need not have an
    // item to map from.
    if (std::isnan(position.x()) || std::isnan(position.y()))
        return defaultParent;
    assert(rootItem != nullptr && "rootItem");
    const QList<SystemViewBaseInstance*> children = root->instancesByZOrder(true);
    // The first child that yields a group ends the search, so the order of this list decides which
    // of two overlapping groups receives the instance.
    for (SystemViewBaseInstance* child : children) {
        auto* group = qobject_cast<SystemViewBaseGroupInstance*>(child);
        if (group == nullptr)
            continue;
        if (SystemViewBaseGroupInstance* found = _parentGroupAt(rootItem, position, filter, group))
            return found;
    }
    // A point that hits no group lands on the root instance in an ordinary view. In a pattern view
    // it is refused with null, because content must stay inside the pattern root.
    return systemView->isPatternView() ? nullptr : root;
}

// Recursive hit test. The point is given in the coordinates of rootItem, and each level passes its
// own item and the mapped point down, so both arguments must change together. Null means that
// neither this group nor its descendants accept the point, and the caller then tries the next
// sibling.
SystemViewBaseGroupInstance* SystemViewManager::_parentGroupAt(QQuickItem* rootItem, const QPointF& point,
                                                               SystemViewParentGroupFilter::Value filter,
                                                               SystemViewBaseGroupInstance* currentGroup) const
{
    // A group that cannot hold instances is rejected before its geometry is looked at, and its
    // descendants are rejected with it.
    if ((filter == SystemViewParentGroupFilter::FORCE_ROOT_INSTANCE) || !currentGroup->canHaveInstances())
        return nullptr;
    // Refusing here lets the point fall through to an enclosing group. If group A refuses agents
    // and sits inside group G that accepts them, a point over A gives A with the DEFAULT filter
    // but G with ADD_AGENT_INSTANCE.
    if ((filter == SystemViewParentGroupFilter::ADD_AGENT_INSTANCE) && !currentGroup->canHaveAgentInstances())
        return nullptr;
    QQuickItem* item = ZqObjectAssociation::instance().quickitemForObject(currentGroup, QString());
    QPointF mapped;
    if ((item == nullptr) || !item->isVisible()) {
        // Below the overview zoom a group may be drawn without an item: the overview that
        // draws it knows where, and draws its children too.
        SystemViewOverviewItem* overview = SystemViewOverviewItem::overviewDrawing(currentGroup);
        // With neither a visible item nor an overview drawing it, the group has no area on screen
        // to hit, so it and its subtree are skipped.
        if (overview == nullptr)
            return nullptr;
        mapped = rootItem->mapToItem(overview, point);
        // The drawn rectangle is compared with a point in the overview's coordinates, not in
        // coordinates local to the group as in the other branch.
        if (!overview->drawnRectangleOf(currentGroup).contains(mapped))
            return nullptr;
        // The overview becomes the reference item for the children, matching the coordinates of
        // the mapped point. A child drawn by the same overview then maps from the overview to
        // itself, which leaves the point unchanged.
        item = overview;
    } else {
        // Maps into the group's own coordinates. For an unscaled item at (100, 50) in rootItem,
        // the point (130, 70) becomes (30, 20), and a child item at (10, 5) inside it would then
        // see (20, 15).
        mapped = rootItem->mapToItem(item, point);
        if (!item->boundingRect().contains(mapped))
            return nullptr;
    }
    const QList<SystemViewBaseInstance*> children = currentGroup->instancesByZOrder(true);
    for (SystemViewBaseInstance* child : children) {
        auto* group = qobject_cast<SystemViewBaseGroupInstance*>(child);
        if (group == nullptr)
            continue;
        if (SystemViewBaseGroupInstance* found = _parentGroupAt(item, mapped, filter, group))
            return found;
    }
    // The point is inside this group and no child group claimed it, so this is the deepest match.
    return currentGroup;
}

// Returns the group together with the position in that group's coordinates. The same point is read
// in rootItem coordinates by the hit test and in system coordinates by mapFromSystem, so rootItem
// must be an item whose local coordinates are those of the system.
std::pair<SystemViewBaseGroupInstance*, QPointF> SystemViewManager::getParentGroupAndRelativePositionAt(
    SystemView* systemView, QQuickItem* rootItem, const QPointF& position, SystemViewParentGroupFilter::Value filter)
{
    SystemViewBaseGroupInstance* group = parentGroupAt(systemView, rootItem, position, filter);
    // The point in this pair is only a placeholder, so callers must test the group before using
    // the position.
    if (group == nullptr)
        return {nullptr, QPointF()};
    return {group, group->mapFromSystem(position)};
}

std::pair<SystemViewBaseGroupInstance*, QPointF> SystemViewManager::getParentGroupAndRelativePositionAtWindowPosition(
    SystemView* systemView, QQuickItem* rootItem, const QPointF& windowPosition,
    SystemViewParentGroupFilter::Value filter)
{
    assert(rootItem != nullptr && "rootItem");
    // Window coordinates are converted to rootItem coordinates once, here. Passing an already
    // converted point to this overload would map it twice.
    return getParentGroupAndRelativePositionAt(systemView, rootItem, rootItem->mapFromScene(windowPosition), filter);
}

std::pair<SystemViewBaseGroupInstance*, QPointF> SystemViewManager::getParentGroupAndRelativePositionAtWindowPosition(
    SystemView* systemView, const QPointF& windowPosition, SystemViewParentGroupFilter::Value filter)
{
    assert(systemView != nullptr && "systemView");
    // Uses the scene item held by the view's interaction context as the root item, for callers
    // that know only the view. That item must already be set when this runs.
    QQuickItem* sceneItem = _getOrCreateContextForSystemView(systemView)->sceneItem();
    assert(sceneItem != nullptr && "sceneItem");
    return getParentGroupAndRelativePositionAtWindowPosition(systemView, sceneItem, windowPosition, filter);
}

// Placement for requests without coordinates: the default parent plus a point supplied by the
// context, converted to the parent's coordinates. The size passed is 0 by 0 because the instance
// does not exist yet. Callers hand the result on with the centering argument set to true.
std::pair<SystemViewBaseGroupInstance*, QPointF> SystemViewManager::_defaultPlacement(SystemView* systemView)
{
    SystemViewBaseGroupInstance* group = systemviewmanagercreation_defaultParent(systemView);
    const QPointF centre = _getOrCreateContextForSystemView(systemView)->randomInitialPosition(0, 0);
    return {group, group->mapFromSystem(centre)};
}

// Common last step of the single-instance creators. The document handler returns only a UUID, so
// the instance is looked up again before it is scrolled into view, and the result doubles as the
// success value of the caller. An empty UUID means nothing was created and gives false without a
// warning.
bool SystemViewManager::_showCreatedInstance(SystemView* systemView, const QString& uuid)
{
    if (uuid.isEmpty())
        return false;
    SystemViewBaseInstance* instance = systemView->getInstanceByUuid(uuid);
    if (instance == nullptr) {
        qWarning() << Q_FUNC_INFO << "warning: Instance" << uuid << "not found";
        return false;
    }
    ensureInstanceIsVisible(instance);
    return true;
}


// Creation ---------------------------------------------------------------------------------

bool SystemViewManager::createInstanceFromClassAt(SystemView* systemView, QQuickItem* rootItem, double x, double y,
                                                  Class* classObject, SystemDocumentColor::Value color,
                                                  SystemDocumentIcon::Value icon, const QString& name, bool isAgent)
{
    assert(systemView != nullptr && "systemView");
    assert(classObject != nullptr && "classObject");
    FullSystemViewInteractionContext* context = _getOrCreateContextForSystemView(systemView);
    // Checked before the parent search, so a circular class is reported as such even when the
    // point also lies outside the pattern root.
    if (systemviewmanagercreation_isCircular(systemView, classObject)) {
        Q_EMIT context->canNotAddInstance(CanNotAddSystemViewInstance::CreateCircularClassReference);
        return false;
    }
    // One NaN coordinate is enough to drop the other: x = 40 with y = NaN uses the default
    // placement, and the 40 is ignored.
    const bool centered = std::isnan(x) || std::isnan(y);
    auto [group, position] = centered ? _defaultPlacement(systemView)
                                      : getParentGroupAndRelativePositionAt(systemView, rootItem, QPointF(x, y),
                                                                            systemviewmanagercreation_filter(isAgent));
    // Reached with null only after a search by point, since the default placement asserts that its
    // group exists.
    if (group == nullptr) {
        Q_EMIT context->canNotAddInstance(systemviewmanagercreation_noParentRefusal(systemView));
        return false;
    }
    const QString uuid = SystemDocumentHandler::instance().createInstanceFromClass(
        systemView, group, position, centered, classObject, color, icon, name, isAgent);
    return _showCreatedInstance(systemView, uuid);
}

bool SystemViewManager::createClassAndInstanceAt(SystemView* systemView, QQuickItem* rootItem, double x, double y,
                                                 const QString& classTypeUuid,
                                                 const QString& classFullyQualifiedName,
                                                 SystemDocumentColor::Value color, SystemDocumentIcon::Value icon,
                                                 const QString& name, bool isAgent)
{
    assert(systemView != nullptr && "systemView");
    _getOrCreateContextForSystemView(systemView);
    const bool centered = std::isnan(x) || std::isnan(y);
    // The search uses the DEFAULT filter even when an agent is requested. The group under the
    // point is kept, and the agent flag is adapted to it below, rather than moving the instance to
    // an enclosing group.
    auto [group, position] = centered ? _defaultPlacement(systemView)
                                      : getParentGroupAndRelativePositionAt(systemView, rootItem, QPointF(x, y),
                                                                            SystemViewParentGroupFilter::DEFAULT);
    if (group == nullptr)
        return false;
    // Downgrades the request where agents are not accepted: isAgent = true over a group that
    // refuses them creates a plain instance in that group. Passing isAgent straight through would
    // ignore the group's restriction.
    const bool agent = isAgent && group->canHaveAgentInstances();
    const QString uuid = SystemDocumentHandler::instance().createClassAndInstance(
        systemView, group, position, centered, classTypeUuid, classFullyQualifiedName, color, icon, name, agent);
    return _showCreatedInstance(systemView, uuid);
}

bool SystemViewManager::createInstanceFromClassUuidAt(SystemView* systemView, QQuickItem* rootItem, double x,
                                                      double y, const QString& classUuid,
                                                      const QString& instanceName)
{
    // Surrounding whitespace is removed before the lookup, so a padded UUID still matches. One
    // made of whitespace alone becomes empty and trips the assertion.
    const QString uuid = classUuid.trimmed();
    assert(!uuid.isEmpty() && "classUuid");
    SystemDocument* document = SystemDocumentHandler::instance().document();
    assert(document != nullptr && "document");
    Class* classObject = document->library()->getClassWithUUID(uuid);
    if (classObject == nullptr) {
        qWarning() << Q_FUNC_INFO << "warning: Class with UUID" << uuid << "does not exist";
        return false;
    }
    // Everything the caller did not specify comes from the class itself: color, icon, agent
    // default and, for an empty name, the default instance name. The circularity and placement
    // checks are left to createInstanceFromClassAt.
    return createInstanceFromClassAt(systemView, rootItem, x, y, classObject, classObject->color(),
                                     classObject->icon(),
                                     instanceName.isEmpty() ? classObject->defaultInstanceName() : instanceName,
                                     classObject->instanceIsAgentByDefault());
}

bool SystemViewManager::createInstanceFromToolUuidAt(SystemView* systemView, QQuickItem* rootItem, double x, double y,
                                                     const QString& toolUuid, const QJsonObject& data)
{
    BaseTarnelSystemViewToolPlugin* plugin = PluginManager::instance().getSystemViewToolPlugin(toolUuid);
    if (plugin == nullptr) {
        qWarning() << Q_FUNC_INFO << "warning: No plugin available for tool with uuid" << toolUuid;
        return false;
    }
    // The false argument turns off the plugin's own data, and the caller's data object is passed
    // along in its place.
    return createInstanceFromPluginAt(systemView, rootItem, x, y, plugin, false, data);
}

// Resolves where a plugin's instance goes, then either refuses, reports a conflict or hands over
// to forceCreateInstanceFromPluginAt. True means the request was accepted, which includes the
// conflict case where nothing has been created yet.
bool SystemViewManager::createInstanceFromPluginAt(SystemView* systemView, QQuickItem* rootItem, double x, double y,
                                                   BaseTarnelSystemViewPlugin* plugin, bool usePluginData,
                                                   const QJsonObject& data)
{
    assert(systemView != nullptr && "systemView");
    assert(plugin != nullptr && "plugin");
    FullSystemViewInteractionContext* context = _getOrCreateContextForSystemView(systemView);
    if (std::isnan(x) || std::isnan(y)) {
        auto [group, position] = _defaultPlacement(systemView);
        return forceCreateInstanceFromPluginAt(systemView, group, position, true, plugin, usePluginData, data);
    }
    auto [group, position] = getParentGroupAndRelativePositionAt(
        systemView, rootItem, QPointF(x, y), systemviewmanagercreation_filter(plugin->willCreateAgentInstance()));
    if (group == nullptr) {
        Q_EMIT context->canNotAddInstance(systemviewmanagercreation_noParentRefusal(systemView));
        return false;
    }
    // Plugins that are not class plugins, such as tools, have no document class to examine and go
    // straight to creation.
    if (auto* classPlugin = qobject_cast<TarnelSystemViewClassPlugin*>(plugin)) {
        Class* classObject = systemviewmanagercreation_documentClassOf(classPlugin);
        // The checks below need the document's own class object, so a class that is absent from
        // the library ends the request with a warning.
        if (classObject == nullptr) {
            qWarning() << Q_FUNC_INFO << "warning: Class" << classPlugin->uuid() << "of plugin" << classPlugin->name()
                       << "is not in the library of the document";
            return false;
        }
        if (systemviewmanagercreation_isCircular(systemView, classObject)) {
            Q_EMIT context->canNotAddInstance(CanNotAddSystemViewInstance::CreateCircularClassReference);
            return false;
        }
        if (classObject->instanceIsAgentByDefault()) {
            // An agent dropped on or below another agent is not created directly. The signal
            // carries the resolved group, position and data along with the name of the enclosing
            // agent, so that its receiver can settle the conflict.
            if (SystemViewBaseGroupInstance* agent = group->getSelfIfAgentOrAgentAncestor()) {
                Q_EMIT context->conflictsInCreateInstanceFromPluginAt(group, position, false, plugin, usePluginData,
                                                                      data, agent->name());
                // True although no instance exists yet: the request has been passed on through the
                // signal, not refused.
                return true;
            }
        }
    }
    return forceCreateInstanceFromPluginAt(systemView, group, position, false, plugin, usePluginData, data);
}

// Creates without searching for a parent or checking for conflicts. The position must already be
// in parentGroup's coordinates. Apart from the view, the parameters are those sent with
// conflictsInCreateInstanceFromPluginAt, so a receiver can resume the creation with them.
bool SystemViewManager::forceCreateInstanceFromPluginAt(SystemView* systemView,
                                                        SystemViewBaseGroupInstance* parentGroup,
                                                        const QPointF& positionInParent, bool centerInstance,
                                                        BaseTarnelSystemViewPlugin* plugin, bool usePluginData,
                                                        const QJsonObject& data)
{
    assert(systemView != nullptr && "systemView");
    assert(parentGroup != nullptr && "parentGroup");
    assert(plugin != nullptr && "plugin");
    const QString uuid = SystemDocumentHandler::instance().createInstanceFromPlugin(
        systemView, parentGroup, positionInParent, centerInstance, plugin, usePluginData, data);
    return _showCreatedInstance(systemView, uuid);
}

bool SystemViewManager::createInstancesFromDragNDrop(SystemView* systemView, QQuickItem* rootItem, double x, double y,
                                                     const QJsonArray& instancesData)
{
    assert(systemView != nullptr && "systemView");
    if (instancesData.isEmpty())
        return false;
    FullSystemViewInteractionContext* context = _getOrCreateContextForSystemView(systemView);
    // Summarises the dropped data before anything is created: whether it would make a pattern
    // recursive, whether it contains agents, and how many instances it holds. These values drive
    // the refusal, the filter and the choice of signal below.
    const CreateInstancesFromDragNDropInfo info =
        SystemDocumentHandler::instance().getCreateInstancesFromDragNDropInfo(systemView, instancesData);
    // Starts as the circular refusal and is replaced only when the parent search ran and found
    // nothing, so the shared exit below reports the right reason for both failures.
    CanNotAddSystemViewInstance::Flags refusal = CanNotAddSystemViewInstance::CreateCircularClassReference;
    if (!info.createsRecursivePattern) {
        auto [group, position] = getParentGroupAndRelativePositionAt(
            systemView, rootItem, QPointF(x, y), systemviewmanagercreation_filter(info.containsAgentInstances));
        if (group != nullptr) {
            // One agent among the dropped instances is enough to raise the conflict for the whole
            // drop. The signal carries the complete data, and true is returned with nothing
            // created yet.
            if (info.containsAgentInstances) {
                if (SystemViewBaseGroupInstance* agent = group->getSelfIfAgentOrAgentAncestor()) {
                    Q_EMIT context->conflictsInCreateInstancesFromDragNDrop(group, position, instancesData,
                                                                            agent->name());
                    return true;
                }
            }
            return forceCreateInstancesFromDragNDrop(group, position, instancesData);
        }
        refusal = systemviewmanagercreation_noParentRefusal(systemView);
    }
    // The plural signal is used from two instances up; a count of 1 or 0 uses the singular one.
    if (info.instancesCount > 1)
        Q_EMIT context->canNotAddInstances(refusal);
    else
        Q_EMIT context->canNotAddInstance(refusal);
    return false;
}

// Second half of the drop, without the circularity and agent checks. It takes no view argument
// because the parent group determines it, and the position must be relative to that group.
bool SystemViewManager::forceCreateInstancesFromDragNDrop(SystemViewBaseGroupInstance* parentGroup,
                                                          const QPointF& positionInParent,
                                                          const QJsonArray& instancesData)
{
    assert(parentGroup != nullptr && "parentGroup");
    if (instancesData.isEmpty())
        return false;
    SystemView* systemView = parentGroup->systemView();
    assert(systemView != nullptr && "systemView");
    // Creation reports a scale and the area covered by the new instances instead of their UUIDs.
    // An invalid area is treated as failure.
    const auto [scale, area] = SystemDocumentHandler::instance().createInstancesFromDragNDrop(
        systemView, parentGroup, positionInParent, instancesData);
    if (!area.isValid())
        return false;
    // A single request covers the whole area, so several instances are brought into view together
    // rather than one after another.
    Q_EMIT _getOrCreateContextForSystemView(systemView)->ensureAreaIsVisible(scale, area);
    return true;
}

bool SystemViewManager::createInstancesFromUrls(SystemView* systemView, QQuickItem* qmlRootItem, double sceneX,
                                                double sceneY, const QList<QUrl>& urls)
{
    assert(systemView != nullptr && "systemView");
    if (urls.isEmpty())
        return false;
    FullSystemViewInteractionContext* context = _getOrCreateContextForSystemView(systemView);
    QStringList failed;
    // Groups the URLs by the plugin that opens them, giving one pair and so one instance per
    // entry, and collects in failed the URLs that could not be handled.
    const QList<PluginManager::UrlsOfPlugin> pairs =
        PluginManager::instance().getSystemViewPluginsToOpenUrls(urls, failed);
    // A partial failure is reported but does not stop the rest. With three URLs of which one
    // fails, the popup lists that one and the others are still created.
    if (!failed.isEmpty())
        Q_EMIT context->openDetailedErrorPopup(QStringLiteral("Failed to open the following elements"), QString(),
                                               failed.join(QStringLiteral("\n\n")));
    if (pairs.isEmpty())
        return false;

    bool agents = false;
    // This pass finishes before anything is created. One circular class therefore refuses the
    // entire drop, instead of leaving the instances of earlier pairs behind.
    for (const PluginManager::UrlsOfPlugin& pair : pairs) {
        agents = agents || pair.first->willCreateAgentInstance();
        auto* classPlugin = qobject_cast<TarnelSystemViewClassPlugin*>(pair.first);
        Class* classObject = (classPlugin != nullptr) ? systemviewmanagercreation_documentClassOf(classPlugin) : nullptr;
        if ((classObject != nullptr) && systemviewmanagercreation_isCircular(systemView, classObject)) {
            Q_EMIT context->canNotAddInstance(CanNotAddSystemViewInstance::CreateCircularClassReference);
            return false;
        }
    }
    // All instances share one parent, so a single plugin that creates an agent makes the search
    // demand a group that accepts agents for every pair.
    auto [group, position] = getParentGroupAndRelativePositionAt(systemView, qmlRootItem, QPointF(sceneX, sceneY),
                                                                 systemviewmanagercreation_filter(agents));
    if (group == nullptr) {
        Q_EMIT context->canNotAddInstance(systemviewmanagercreation_noParentRefusal(systemView));
        return false;
    }
    UndoRedo& stack = UndoRedo::instance();
    // Two or more creations are wrapped into one undo step; a single creation needs no wrapper.
    // The macro opens only after the last early return, so it is always matched by endMacro.
    const bool macro = pairs.size() > 1;
    if (macro)
        stack.beginMacro(QStringLiteral("Create instances from plugins and urls"));
    for (const PluginManager::UrlsOfPlugin& pair : pairs) {
        const QString uuid = SystemDocumentHandler::instance().createInstanceFromPluginWithUrls(
            systemView, group, position, Qt::AlignVCenter, Qt::AlignHCenter, pair.first, false, pair.second);
        if (SystemViewBaseInstance* created = uuid.isEmpty() ? nullptr : systemView->getInstanceByUuid(uuid))
            context->ensureInstanceIsVisible(created);
    }
    if (macro)
        stack.endMacro();
    return true;
}

// Creates a tool at the given point and links it to an input or output of an instance: an observer
// for an output, a writer for an input. All the conditions that can cancel the operation are
// tested before the undo macro is opened.
void SystemViewManager::createToolFromIORelativeToItem(QQuickItem* item, SystemViewBaseInstance* instance,
                                                       SystemViewIO* io, double x, double y)
{
    assert(item != nullptr && "item");
    assert(instance != nullptr && "instance");
    assert(io != nullptr && "io");
    IOValueType::Value valueType = io->valueType();
    const IOType::Value ioType = io->type();
    // Triggers, IOs of unknown type and splitters get no tool, and the call ends without a
    // message.
    if ((valueType == IOValueType::TRIGGER) || (valueType == IOValueType::UNKNOWN)
        || ReservedAgentAndToolFamilies::isSplitter(instance))
        return;
    SystemView* systemView = instance->systemView();
    if (systemView == nullptr)
        return;
    SystemViewBaseGroupInstance* group =
        parentGroupAt(systemView, item, QPointF(x, y), SystemViewParentGroupFilter::DEFAULT);
    if (group == nullptr)
        return;

    QString family;
    QJsonObject data;
    if (ioType == IOType::OUTPUT) {
        family = ReservedAgentAndToolFamilies::OBSERVER;
    } else if (ioType == IOType::INPUT) {
        family = ReservedAgentAndToolFamilies::WRITER;
        // A writer has to be given a concrete value type, and a wildcard names none, so both
        // wildcard kinds become IMPULSION. Other types are passed unchanged. Only the local copy
        // is altered; the IO keeps its type.
        if ((valueType == IOValueType::WILDCARD) || (valueType == IOValueType::WILDCARD_SINGLE_MAPPING))
            valueType = IOValueType::IMPULSION;
        data.insert(QStringLiteral("value_type"), IOValueType::instance().enumToString(valueType));
    } else {
        // An IO that is neither input nor output has no matching tool family.
        return;
    }
    BaseTarnelSystemViewToolPlugin* plugin = PluginManager::instance().getSystemViewToolPlugin(family);
    if (plugin == nullptr)
        return;

    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    UndoRedo& stack = UndoRedo::instance();
    // Groups the new tool and its link, so that one undo removes both. No path between here and
    // endMacro may return, or the macro would stay open.
    stack.beginMacro(QStringLiteral("Create tool instance and mapping to/from io"));
    const bool isInput = ioType == IOType::INPUT;
    // The horizontal alignment follows the direction of the link: right for a writer that feeds
    // the input, left for an observer that reads the output.
    const QString uuid = handler.createInstanceFromPlugin(systemView, group, QPointF(x, y), Qt::AlignVCenter,
                                                          isInput ? Qt::AlignRight : Qt::AlignLeft, plugin, false,
                                                          data);
    SystemViewBaseInstance* tool = uuid.isEmpty() ? nullptr : systemView->getInstanceByUuid(uuid);
    if (tool != nullptr) {
        ensureInstanceIsVisible(tool);
        // The order of the link's ends depends on the direction. A writer's "value" output is the
        // source and the given input the target; for an observer the given output is the source
        // and the tool's "wildcard" input the target.
        if (isInput) {
            SystemViewBaseIO* toolOutput = tool->getIO(SystemViewIOSubType::OUTPUT, QStringLiteral("value"), false);
            // The tool is kept even when it lacks the expected IO or the link is not allowed; only
            // the link is left out.
            if ((toolOutput != nullptr) && canCreateLink(tool, toolOutput, instance, io))
                handler.createLink(tool, toolOutput, instance, io);
        } else {
            SystemViewBaseIO* toolInput = tool->getIO(SystemViewIOSubType::INPUT, QStringLiteral("wildcard"), false);
            if ((toolInput != nullptr) && canCreateLink(instance, io, tool, toolInput))
                handler.createLink(instance, io, tool, toolInput);
        }
    } else {
        qWarning() << Q_FUNC_INFO << "warning: Instance" << uuid << "not found";
    }
    stack.endMacro();
}


// Links --------------------------------------------------------------------------------------

bool SystemViewManager::canCreateLink(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1,
                                      SystemViewBaseInstance* instance2, SystemViewBaseIO* io2)
{
    assert(instance1 != nullptr && "instance1");
    assert(instance2 != nullptr && "instance2");
    SystemView* systemView = instance1->systemView();
    assert(systemView != nullptr && "systemView");
    // Links cannot cross views, so both ends must belong to the same one. The view's own rules are
    // consulted only after that.
    if (instance2->systemView() != systemView) {
        qWarning() << Q_FUNC_INFO << "warning: Instances are not in the same system view";
        return false;
    }
    // A splitter at either end switches to the split rules, which replace the ordinary link rules
    // instead of adding to them.
    if (ReservedAgentAndToolFamilies::isSplitter(instance1) || ReservedAgentAndToolFamilies::isSplitter(instance2))
        return systemView->canCreateSplit(instance1, io1, instance2, io2);
    return systemView->canCreateLink(instance1, io1, instance2, io2);
}

// Rechecks the rules itself, so it can be called without canCreateLink first. A refused link
// leaves the document unchanged and returns nothing to the caller.
void SystemViewManager::createLink(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1,
                                   SystemViewBaseInstance* instance2, SystemViewBaseIO* io2)
{
    if (canCreateLink(instance1, io1, instance2, io2))
        SystemDocumentHandler::instance().createLink(instance1, io1, instance2, io2);
}

// Chooses which of instance1's two IOs can pair with io2. It selects by direction only; whether
// the link is allowed remains a question for canCreateLink.
SystemViewIO* SystemViewManager::getCandidateIOForLink(SystemViewBaseInstance* instance1, SystemViewIO* inputIo1,
                                                       SystemViewIO* outputIo1, SystemViewBaseInstance* instance2,
                                                       SystemViewBaseIO* io2)
{
    assert(instance1 != nullptr && instance2 != nullptr && io2 != nullptr && "arguments");
    assert(inputIo1 != nullptr && inputIo1->isInput() && "inputIo1");
    assert(outputIo1 != nullptr && !outputIo1->isInput() && "outputIo1");
    // Between unrelated instances an output meets an input. When one contains the other, the link
    // runs through the container's border and equal directions pair up: a group's input feeds the
    // input of an instance inside it, and an inner output feeds the group's output.
    const bool nested = instance1->isAncestorOf(instance2) || instance2->isAncestorOf(instance1);
    if (nested)
        return io2->isInput() ? inputIo1 : outputIo1;
    return io2->isInput() ? outputIo1 : inputIo1;
}

// Applies the same direction rule as getCandidateIOForLink to triggers, but fetches them from
// instance1. For example, if io2 is an input on a sibling, the result is instance1's trigger
// output; if io2 belongs to a child of instance1, it is the trigger input.
SystemViewBaseIO* SystemViewManager::getCandidateTriggerForLink(SystemViewBaseInstance* instance1,
                                                                SystemViewBaseInstance* instance2,
                                                                SystemViewBaseIO* io2)
{
    assert(instance1 != nullptr && instance2 != nullptr && io2 != nullptr && "arguments");
    const bool nested = instance1->isAncestorOf(instance2) || instance2->isAncestorOf(instance1);
    if (nested)
        return io2->isInput() ? instance1->getTriggerInput() : instance1->getTriggerOutput();
    return io2->isInput() ? instance1->getTriggerOutput() : instance1->getTriggerInput();
}


// Placement ----------------------------------------------------------------------------------

QPointF SystemViewManager::randomInitialPosition(SystemView* systemView, double instanceWidth, double instanceHeight)
{
    assert(systemView != nullptr && "systemView");
    // The context makes the choice, as it also does for _defaultPlacement, but here the real
    // instance size is passed instead of zero.
    return _getOrCreateContextForSystemView(systemView)->randomInitialPosition(instanceWidth, instanceHeight);
}

void SystemViewManager::initInstanceZ(SystemViewBaseInstance* instance, double value)
{
    assert(instance != nullptr && "instance");
    // NaN marks an instance whose z was never set. One that already has a value, even 0, keeps it,
    // so repeated calls do not disturb the stacking order.
    if (std::isnan(instance->z()))
        SystemDocumentHandler::instance().updateInstanceZ(instance, value);
}
