/*
 * Implements undoable commands that delete, convert and create the instances of a system view. The
 * commands hold UUIDs and JSON rather than instance pointers, because undo and redo destroy and
 * re-create the objects, so view, parent group and instances are looked up again on each run. For
 * creation, a base command resolves the parent and calls _performCreate(); its single and multiple
 * variants obtain unplaced instances from a subclass, then register them in the view, add them to
 * the group and announce them as ready, in that order. The UUIDs of the first run are kept, so
 * that commands later in the stack still find what they name after a redo.
 */
#include "instance_createdelete_commands.h"

#include <QDebug>
#include <QJsonArray>

#include <algorithm>
#include <cassert>
#include <cmath>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstancecontroller.h>
#include <TarnelFramework/document/views/systemviewnumbers_p.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/plugins/basetarnelsystemviewplugin.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/systemviewundocommand.h>

namespace {

/// UUID of the parent of @p instance when it is a group other than the root; empty otherwise.
QString s_createDeleteParentGroupUuid(const SystemViewBaseInstance* instance)
{
    // An empty result stands for the root, and s_createDeleteTargetGroup() turns it back into the
    // root. An instance without a parent gives the same result and would therefore come back under
    // the root.
    SystemViewBaseGroupInstance* parent = instance->parentGroup();
    return (parent != nullptr && !parent->isRoot()) ? parent->uuid() : QString();
}

/// The group that receives the re-created instance; null after a warning when the recorded parent is gone.
SystemViewBaseGroupInstance* s_createDeleteTargetGroup(SystemView* view, const QString& parentUuid)
{
    if (parentUuid.isEmpty())
        return view->rootInstance();
    // The cast also gives null when the UUID now belongs to an instance that is not a group, so
    // this case is handled like a missing parent.
    auto* group = qobject_cast<SystemViewBaseGroupInstance*>(view->getInstanceByUuid(parentUuid));
    if (group == nullptr)
        qWarning() << "Instance" << parentUuid << "does not exist in SystemView" << view->uuid();
    return group;
}

/// Re-creates the snapshot under its own UUIDs and puts it into @p parent, with its z.
SystemViewBaseInstance* s_createDeleteRestoreSnapshot(SystemDocument* document, SystemView* view,
                                                      SystemViewBaseGroupInstance* parent,
                                                      const QJsonObject& snapshot, double z)
{
    // No error list is passed here, so a failed re-creation shows only as a null result.
    SystemViewBaseInstance* instance = view->createInstanceFromJson(document, snapshot, nullptr, QString());
    if (instance == nullptr) {
        qWarning() << "Failed to create instance from JSON in SystemView" << view->uuid();
        return nullptr;
    }
    instance->setz(z);
    // The order counts: the instance must be known to the view and lie in its parent before it
    // hears that all instances are ready, since that call may look at its surroundings.
    view->_registerInstance(instance);
    parent->addInstance(instance);
    instance->onAllInstancesReady();
    // Launch configurations on hosts wait for their class instances to come back.
    s_systemdocumenthelpers_updateEncounteredAgentsOnHostBackrefsRecursively(document, instance);
    return instance;
}

// Records @p instance's and its descendants' z, creation index and index in their parent's list under their UUIDs.
void s_createDeleteRecordPlaces(const SystemViewBaseInstance* instance,
                                QHash<QString, SystemViewInstancePlace>& places)
{
    const SystemViewBaseGroupInstance* parent = instance->parentGroup();
    // Without a parent the index is -1. s_createDeleteApplyPlaces() then still restores z and
    // creation index, but does not move the instance.
    const qsizetype listIndex = (parent != nullptr) ? parent->instancesList().indexOf(
                                                          const_cast<SystemViewBaseInstance*>(instance))
                                                    : -1;
    // The UUID is the key because the re-created instance is a new object with the same UUID; a
    // pointer would dangle after the deletion.
    places.insert(instance->uuid(), {instance->z(), instance->creationIndex(), listIndex});
    if (const auto* group = qobject_cast<const SystemViewBaseGroupInstance*>(instance)) {
        // The recursion covers the whole subtree. The order of the visits has no effect on the
        // result, as every descendant stores its own list index.
        for (const SystemViewBaseInstance* child : group->instancesByCreationOrder())
            s_createDeleteRecordPlaces(child, places);
    }
}

// Gives the re-created instances of @p places back their z, creation index and index in their parent's list (siblings
// of equal or unset z stack in their list order): each takes back its index, the lowest first.
void s_createDeleteApplyPlaces(SystemView* view, const QHash<QString, SystemViewInstancePlace>& places)
{
    // The work takes two passes: the hash is walked in no particular order, which does for z and
    // creation index, but the moves within the lists depend on one another and need the sorting
    // below.
    QList<std::pair<SystemViewBaseInstance*, SystemViewInstancePlace>> restoredPlaces;
    for (auto it = places.constBegin(); it != places.constEnd(); ++it) {
        if (SystemViewBaseInstance* restored = view->getInstanceByUuid(it.key())) {
            restored->setz(it.value().z);
            restored->restoreCreationIndex(it.value().creationIndex);
            restoredPlaces.append({restored, it.value()});
        }
    }
    // With the lowest index first, a move can not disturb the siblings already settled below it.
    // For example, [B, C, A] with the indexes A 0, B 1 and C 2 becomes [A, B, C] with the first
    // move, and the other two change nothing. Instances of different groups are mixed in this
    // order, which is harmless because each move stays within one group.
    std::sort(restoredPlaces.begin(), restoredPlaces.end(),
              [](const auto& a, const auto& b) { return a.second.listIndex < b.second.listIndex; });
    for (const auto& [restored, place] : std::as_const(restoredPlaces)) {
        SystemViewBaseGroupInstance* group = restored->parentGroup();
        // An index past the end of the current list is skipped: with a recorded index of 5 and
        // only three siblings now, the instance stays where it was added.
        if ((group != nullptr) && (place.listIndex >= 0) && (place.listIndex < group->instancesList().count()))
            group->instancesAsReference().move(restored, place.listIndex);
    }
}

} // namespace

// DeleteInstanceCommand ------------------------------------------------------

DeleteInstanceCommand::DeleteInstanceCommand(SystemViewBaseInstance* instance, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
{
    // The instance must exist and belong to a view. All that undo needs is captured here, while
    // the instance is still alive and in its place.
    assert(instance != nullptr && "instance");
    SystemView* view = instance->systemView();
    assert(view != nullptr && "systemView");
    _systemViewUUID = view->uuid();
    _parentGroupUUID = s_createDeleteParentGroupUuid(instance);
    _instanceUUID = instance->uuid();
    _z = instance->z();
    _snapshot = instance->exportToJsonObject(true);
    // The places complete the snapshot: undo applies them after the re-creation, which by itself
    // adds the instance to its parent as a new child.
    s_createDeleteRecordPlaces(instance, _places);
    // For a child of the root nothing is recorded about the parent, and _undo() tests isRoot()
    // before it uses these two values.
    if (SystemViewBaseGroupInstance* parentGroup = instance->parentGroup(); (parentGroup != nullptr) && !parentGroup->isRoot()) {
        _parentContentScale = parentGroup->contentScale();
        _parentRect = parentGroup->geometry();
    }
}

void DeleteInstanceCommand::_redo()
{
    if (SystemDocumentHandler::instance().document() == nullptr)
        return;
    SystemView* view = SystemViewUndoCommand::findSystemView(_systemViewUUID);
    if (view == nullptr)
        return;
    // The lookup by UUID makes the command repeatable: after an undo it finds the re-created
    // object. An instance that no longer exists leaves the redo without effect.
    if (SystemViewBaseInstance* instance = SystemViewUndoCommand::findInstance(view, _instanceUUID))
        view->deleteInstance(instance);
}

void DeleteInstanceCommand::_undo()
{
    SystemDocument* document = SystemDocumentHandler::instance().document();
    if (document == nullptr)
        return;
    SystemView* view = SystemViewUndoCommand::findSystemView(_systemViewUUID);
    if (view == nullptr)
        return;
    // The parent is resolved before anything is created, so a vanished group ends the undo with
    // the view unchanged.
    SystemViewBaseGroupInstance* parentGroup = s_createDeleteTargetGroup(view, _parentGroupUUID);
    if (parentGroup == nullptr)
        return;
    if (s_createDeleteRestoreSnapshot(document, view, parentGroup, _snapshot, _z) == nullptr)
        return;
    // The instance and its descendants take back their stacking and their places among their siblings, the parent
    // the content scale it had with them.
    s_createDeleteApplyPlaces(view, _places);
    // This comes last, when the instance is back in the group and has its old place. Only a
    // positive scale is put back, together with the rectangle recorded at construction.
    if (!parentGroup->isRoot() && (_parentContentScale > 0))
        parentGroup->restoreGeometryAndContentScale(_parentRect, _parentContentScale, true);
}

// ConvertInstanceIntoContainerCommand ----------------------------------------

ConvertInstanceIntoContainerCommand::ConvertInstanceIntoContainerCommand(SystemViewBaseInstance* instance,
                                                                         QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
{
    // Only class instances can be converted. The constructor records both the state to return to
    // (snapshot and places) and the look and position that the container will take over.
    assert(instance != nullptr && "instance");
    auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance);
    // A class instance whose class was destroyed can not be converted either.
    if (classInstance == nullptr || classInstance->classObject() == nullptr) {
        // QUndoStack drops an obsolete command instead of keeping it as a step that does nothing.
        // The other members keep their initial values in this case.
        setObsolete(true);
        return;
    }
    SystemView* view = instance->systemView();
    assert(view != nullptr && "systemView");
    _systemViewUUID = view->uuid();
    _parentGroupUUID = s_createDeleteParentGroupUuid(instance);
    _instanceUUID = instance->uuid();
    // A container shows a name of its own, so an unnamed instance passes on the name of its class:
    // an empty name with the class "Pump" gives "Pump".
    _containerName = instance->name().isEmpty() ? classInstance->classObject()->name() : instance->name();
    _fillColor = classInstance->color();
    // A container at the first level gets the fainter fill, a nested one the stronger.
    _fillOpacity = instance->isAtFirstLevel() ? 0.08 : 0.15;
    _size = QSizeF(instance->width(), instance->height());
    _z = instance->z();
    _contentScale = instance->contentScale();
    _snapshot = instance->exportToJsonObject(true);
    // Like the snapshot, the places include the children, so that undo can restore the stacking
    // inside the class instance too.
    s_createDeleteRecordPlaces(instance, _places);
    _hasChildren = classInstance->instancesList().count() > 0;

    const QPointF rawPosition(instance->x(), instance->y());
    SystemViewBaseGroupInstance* parentGroup = instance->parentGroup();
    // x() and y() are content coordinates of the parent, while addInstanceAt() in _redo() takes
    // the point in the parent's own coordinates, hence the mapping. Without a parent there is
    // nothing to map.
    _position = (parentGroup != nullptr) ? parentGroup->mapFromContent(rawPosition) : rawPosition;
    if (_hasChildren) {
        // The top left corner of the children's common box, in content coordinates, is the
        // reference point at which _redo() adds them to the container.
        const QRectF box = classInstance->instancesBoundingBoxInContent();
        // Dividing by the content scale turns the margin into content units: a top margin of 25
        // and a scale of 0.5 give (25 - 5) / 0.5 = 40, so a box that starts at y 100 yields 140. A
        // scale of practically zero gives no margin, which avoids a division by zero.
        const double margin = (std::abs(_contentScale) <= 1e-12)
                                  ? 0
                                  : (classInstance->contentTopMargin() - 5) / _contentScale;
        _contentPosition = QPointF(box.left(), box.top() + margin);
    }
}

void ConvertInstanceIntoContainerCommand::_redo()
{
    SystemDocument* document = SystemDocumentHandler::instance().document();
    if (document == nullptr)
        return;
    SystemView* view = SystemViewUndoCommand::findSystemView(_systemViewUUID);
    if (view == nullptr)
        return;
    // As in the deletion, a missing parent ends the redo before anything in the view has changed.
    SystemViewBaseGroupInstance* parentGroup = s_createDeleteTargetGroup(view, _parentGroupUUID);
    if (parentGroup == nullptr)
        return;

    // The class instance has to go first: the children re-created below carry the same UUIDs as
    // those still inside it, and these must be free by then.
    if (SystemViewBaseInstance* instance = SystemViewUndoCommand::findInstance(view, _instanceUUID)) {
        if (!view->deleteInstance(instance))
            qWarning() << "Failed to delete class instance (" + _instanceUUID + ") in SystemView" << view->uuid();
    }

    BaseTarnelSystemViewToolPlugin* plugin =
        PluginManager::instance().getSystemViewToolPlugin(ReservedAgentAndToolFamilies::CONTAINER);
    if (plugin == nullptr) {
        qWarning() << "Can not create instance - plugin" << ReservedAgentAndToolFamilies::CONTAINER << "does not exist";
        qWarning() << "Failed to create a container in SystemView" << view->uuid();
        return;
    }
    // _containerUUID is empty on the first run, and the view then chooses a UUID, which is stored
    // below. Later runs pass it in again, so that commands after this one still find the
    // container.
    SystemViewBaseInstance* created = view->createInstanceFromToolPlugin(plugin, _containerUUID, true, QJsonObject());
    auto* container = qobject_cast<SystemViewGroupToolInstance*>(created);
    if (container == nullptr) {
        qWarning() << "Failed to create a container in SystemView" << view->uuid();
        // The object was neither registered nor placed at this point, so nothing else would free
        // it. Deleting null does nothing, which covers a failed creation.
        delete created;
        return;
    }

    _containerUUID = container->uuid();
    container->setname(_containerName);
    // The place is reset here and decided by addInstanceAt() further down, which gets the recorded
    // position.
    container->setposition(0, 0);
    container->setsize(_size);
    container->setz(_z);

    // The changes are made on a full copy of the data, so that the plugin's other keys survive
    // when it is written back. setdata() is called only if a value really differs.
    QJsonObject data = container->data();
    data.insert(QStringLiteral("fillColor"), static_cast<int>(_fillColor));
    data.insert(QStringLiteral("fillOpacity"), _fillOpacity);
    if (data != container->data())
        container->setdata(data, true);

    view->_registerInstance(container);
    parentGroup->addInstanceAt(container, _position);

    if (_hasChildren) {
        // The children's sizes and distances are content units, so they look unchanged only under
        // the old content scale. It has to be set before mapFromContent() below, whose result
        // depends on it. The container's geometry is passed in as it stands.
        if (container->contentScale() != _contentScale)
            container->restoreGeometryAndContentScale(container->geometry(), _contentScale, true);
        const QJsonArray childrenJson =
            _snapshot.value(SystemViewBaseGroupInstance::JSON_KEY_CHILDREN).toArray();
        QList<SystemViewBaseInstance*> children;
        for (const QJsonValue& value : childrenJson) {
            if (!value.isObject())
                continue;
            // The list is new for each child, so that a warning names only that child's errors. A
            // child that can not be created is left out, and its siblings are still created.
            QList<JsonDocumentError> errors;
            SystemViewBaseInstance* child =
                view->createInstanceFromJson(document, value.toObject(), &errors, QString());
            if (child == nullptr) {
                qWarning() << "Failed to create instance - invalid JSON";
                for (const JsonDocumentError& error : errors)
                    qWarning() << error.message;
                continue;
            }
            children.append(child);
        }
        if (!children.isEmpty()) {
            // The reference point was recorded in content coordinates, and addInstancesAt()
            // expects the container's own, just as with _position and the parent.
            const QPointF point = container->mapFromContent(_contentPosition);
            view->_registerInstances(children);
            container->addInstancesAt(children, point);
        }
    }

    // These calls wait until the container and its children are registered and placed. Instances
    // are announced before links, because a link needs both of its ends.
    container->onAllInstancesReady();
    container->onAllLinksReady();
    s_systemdocumenthelpers_updateEncounteredAgentsOnHostBackrefsRecursively(document, container);
}

void ConvertInstanceIntoContainerCommand::_undo()
{
    SystemDocument* document = SystemDocumentHandler::instance().document();
    if (document == nullptr)
        return;
    SystemView* view = SystemViewUndoCommand::findSystemView(_systemViewUUID);
    if (view == nullptr)
        return;
    SystemViewBaseGroupInstance* parentGroup = s_createDeleteTargetGroup(view, _parentGroupUUID);
    if (parentGroup == nullptr)
        return;
    // The container is removed before the snapshot is restored, as the children inside it hold the
    // UUIDs that the class instance's children get back.
    SystemViewBaseInstance* container = view->getInstanceByUuid(_containerUUID);
    if (container == nullptr || !view->deleteInstance(container))
        qWarning() << "Failed to delete container instance (" + _containerUUID + ") in SystemView" << view->uuid();
    // The children are not moved out of the container but created anew from the snapshot, within
    // the class instance. The places are applied only if that worked.
    if (s_createDeleteRestoreSnapshot(document, view, parentGroup, _snapshot, _z) != nullptr)
        s_createDeleteApplyPlaces(view, _places);
}

// BaseCreateOneOrModeInstancesInParentCommand --------------------------------

namespace {

/// Rectangles are equal when their corners and sizes compare equal with Qt's fuzzy comparison.
bool s_createDeleteSameGeometry(const QRectF& a, const QRectF& b)
{
    // Qt's comparison is relative: 100 and 100 + 1e-11 count as equal, since 1e-11 * 1e12 = 10 is
    // not above 100. Near zero there is no such tolerance: 0 and 1e-11 differ.
    auto same = [](double x, double y) { return (x == y) || qFuzzyCompare(x, y); };
    return same(a.x(), b.x()) && same(a.y(), b.y()) && same(a.width(), b.width()) && same(a.height(), b.height());
}

/// Lets the instance and the class instances of its subtree find their encountered agents again.
void s_createDeleteInstanceIsReady(SystemDocument* document, SystemViewBaseInstance* instance, bool notifyLinks)
{
    instance->onAllInstancesReady();
    // With @p notifyLinks false this call is left out, and a later step can make it once the links
    // exist, as PostPasteInstancesCommand does.
    if (notifyLinks)
        instance->onAllLinksReady();
    s_systemdocumenthelpers_updateEncounteredAgentsOnHostBackrefsRecursively(document, instance);
}

} // namespace

// @p systemView must not be null. A null parent and the root are treated alike: both are stored as
// an empty UUID.
BaseCreateOneOrModeInstancesInParentCommand::BaseCreateOneOrModeInstancesInParentCommand(
    SystemView* systemView, SystemViewBaseGroupInstance* parentGroup, const QPointF& position, QUndoCommand* parent)
    : SystemViewUndoCommand(systemView, parent)
    , _systemViewUUID(systemView->uuid())
    , _parentGroupUUID((parentGroup != nullptr && !parentGroup->isRoot()) ? parentGroup->uuid() : QString())
    , _position(position)
{
}

BaseCreateOneOrModeInstancesInParentCommand::~BaseCreateOneOrModeInstancesInParentCommand() = default;

void BaseCreateOneOrModeInstancesInParentCommand::_redo()
{
    // The flag is cleared first, so that after a redo that ended early or created nothing, undo
    // deletes nothing and touches no geometry.
    _created = false;
    SystemView* view = SystemViewUndoCommand::findSystemView(_systemViewUUID);
    if (view == nullptr)
        return;
    SystemDocument* document = SystemDocumentHandler::instance().document();

    // Null stays the sign for the root here, and the _performCreate() implementations replace it
    // with the view's root. A recorded group that is gone ends the redo instead, so that nothing
    // lands in the wrong parent.
    SystemViewBaseGroupInstance* parentGroup = nullptr;
    if (!_parentGroupUUID.isEmpty()) {
        parentGroup = qobject_cast<SystemViewBaseGroupInstance*>(view->getInstanceByUuid(_parentGroupUUID));
        if (parentGroup == nullptr) {
            qWarning() << "Instance" << _parentGroupUUID << "does not exist in SystemView" << _systemViewUUID;
            return;
        }
    }

    // Only the first redo records geometries, and later ones reuse its list. Under the root
    // nothing is recorded.
    const bool recordGeometries = isFirstRedo() && (parentGroup != nullptr);
    QList<std::pair<QString, QRectF>> before;
    if (recordGeometries) {
        QList<SystemViewBaseInstance*> candidates;
        // New content can make the parent and other groups change their size. Their rectangles
        // must therefore be copied before the creation; afterwards the old values are lost.
        SystemView::computeCandidateInstancesToUpdateGeometry(candidates, parentGroup);
        for (SystemViewBaseInstance* candidate : std::as_const(candidates))
            before.append({candidate->uuid(), candidate->geometry()});
    }

    if (!_performCreate(document, view, parentGroup))
        return;
    _created = true;

    if (recordGeometries) {
        _restoredGeometries.clear();
        for (const auto& [uuid, geometry] : std::as_const(before)) {
            SystemViewBaseInstance* candidate = view->getInstanceByUuid(uuid);
            // Only the candidates that really changed are kept, with their old rectangle: a group
            // that grew from a width of 200 to 260 is listed with 200, an unchanged one not at
            // all.
            if ((candidate != nullptr) && !s_createDeleteSameGeometry(candidate->geometry(), geometry))
                _restoredGeometries.append({uuid, geometry});
        }
    }
}

void BaseCreateOneOrModeInstancesInParentCommand::_undo()
{
    if (!_created)
        return;
    SystemView* view = SystemViewUndoCommand::findSystemView(_systemViewUUID);
    if (view == nullptr)
        return;
    // The created instances go first, and the old geometries follow. The other way round, a group
    // would get its old size while the instances that made it grow are still inside.
    _performDelete(SystemDocumentHandler::instance().document(), view);
    for (const auto& [uuid, geometry] : std::as_const(_restoredGeometries)) {
        SystemViewBaseInstance* instance = SystemViewUndoCommand::findInstance(view, uuid);
        // A group that the deletion itself brought back to its old rectangle is left alone, and
        // one that no longer exists is skipped.
        if ((instance != nullptr) && !s_createDeleteSameGeometry(instance->geometry(), geometry))
            instance->restoreSystemViewData(geometry, std::nan(""), std::nan(""), false);
    }
}

// BaseCreateSingleRootInstanceCommand ----------------------------------------

BaseCreateSingleRootInstanceCommand::BaseCreateSingleRootInstanceCommand(SystemView* systemView,
                                                                         SystemViewBaseGroupInstance* parentGroup,
                                                                         const QPointF& position, bool centered,
                                                                         QUndoCommand* parent)
    : BaseCreateOneOrModeInstancesInParentCommand(systemView, parentGroup, position, parent)
    , _verticalAlignment(centered ? Qt::AlignVCenter : Qt::AlignTop)
    , _horizontalAlignment(centered ? Qt::AlignHCenter : Qt::AlignLeft)
{
}

// The two alignments say which point of the instance comes to lie on @p position, separately for
// each axis. Values other than right, bottom and the two centers act as left and top in
// _performCreate().
BaseCreateSingleRootInstanceCommand::BaseCreateSingleRootInstanceCommand(SystemView* systemView,
                                                                         SystemViewBaseGroupInstance* parentGroup,
                                                                         const QPointF& position,
                                                                         Qt::AlignmentFlag verticalAlignment,
                                                                         Qt::AlignmentFlag horizontalAlignment,
                                                                         QUndoCommand* parent)
    : BaseCreateOneOrModeInstancesInParentCommand(systemView, parentGroup, position, parent)
    , _verticalAlignment(verticalAlignment)
    , _horizontalAlignment(horizontalAlignment)
{
}

BaseCreateSingleRootInstanceCommand::~BaseCreateSingleRootInstanceCommand() = default;

void BaseCreateSingleRootInstanceCommand::_performDelete(SystemDocument* document, SystemView* systemView)
{
    Q_UNUSED(document)
    if (_instanceUuid.isEmpty())
        return;
    // _instanceUuid is kept after the deletion, so that the next redo creates the instance under
    // the same UUID.
    if (SystemViewBaseInstance* instance = systemView->getInstanceByUuid(_instanceUuid))
        systemView->deleteInstance(instance);
}

bool BaseCreateSingleRootInstanceCommand::_performCreate(SystemDocument* document, SystemView* systemView,
                                                         SystemViewBaseGroupInstance* parentGroup)
{
    // The UUID is empty on the first run, which leaves the choice to the subclass. The instance
    // must come back unregistered and without a place, as both are settled below.
    SystemViewBaseInstance* instance = _createInstance(document, systemView, _instanceUuid);
    if (instance == nullptr)
        return false;
    if (_instanceUuid.isEmpty())
        _instanceUuid = instance->uuid();

    // setposition() emits the geometry triple when the instance moved.
    instance->setposition(0, 0);

    // The size is in the instance's own units, and the parent draws its content scaled, so the
    // offsets below need the scaled size. The root counts as unscaled.
    const double scale = (parentGroup != nullptr) ? parentGroup->contentScale() : 1;
    const double width = instance->width() * scale;
    const double height = instance->height() * scale;
    // For example, an instance of 200 x 100 in a group with scale 0.5 measures 100 x 50 there. At
    // the position (300, 200) it gets its corner at (250, 175) when centered, at (200, 150) when
    // aligned right and bottom, and at (300, 200) itself when aligned left and top.
    QPointF target = position();
    if (_horizontalAlignment == Qt::AlignRight)
        target.rx() -= width;
    else if (_horizontalAlignment == Qt::AlignHCenter)
        target.rx() -= width * 0.5;
    if (_verticalAlignment == Qt::AlignBottom)
        target.ry() -= height;
    else if (_verticalAlignment == Qt::AlignVCenter)
        target.ry() -= height * 0.5;

    systemView->_registerInstance(instance);
    SystemViewBaseGroupInstance* group = (parentGroup != nullptr) ? parentGroup : systemView->rootInstance();
    group->addInstanceAt(instance, target);

    s_createDeleteInstanceIsReady(document, instance, _notifyAllLinksReady);
    return true;
}

// BaseCreateMultipleRootInstancesCommand -------------------------------------

BaseCreateMultipleRootInstancesCommand::BaseCreateMultipleRootInstancesCommand(
    SystemView* systemView, SystemViewBaseGroupInstance* parentGroup, const QPointF& position, QUndoCommand* parent)
    : BaseCreateOneOrModeInstancesInParentCommand(systemView, parentGroup, position, parent)
{
}

BaseCreateMultipleRootInstancesCommand::~BaseCreateMultipleRootInstancesCommand() = default;

void BaseCreateMultipleRootInstancesCommand::_performDelete(SystemDocument* document, SystemView* systemView)
{
    Q_UNUSED(document)
    // Last created first: the instances were added at the end of the lists of the view and of their group, where
    // their removal then finds them without a walk over the others.
    for (auto uuid = _instancesUuids.crbegin(); uuid != _instancesUuids.crend(); ++uuid) {
        // An instance that is already gone is skipped, for example one deleted along with its
        // group. The list itself stays as it is until the next successful creation rebuilds it.
        if (SystemViewBaseInstance* instance = SystemViewUndoCommand::findInstance(systemView, *uuid))
            systemView->deleteInstance(instance);
    }
}

bool BaseCreateMultipleRootInstancesCommand::_performCreate(SystemDocument* document, SystemView* systemView,
                                                            SystemViewBaseGroupInstance* parentGroup)
{
    // An empty result counts as failure: the base command then leaves _created false, and undo has
    // nothing to delete.
    const QList<SystemViewBaseInstance*> instances = _createInstances(document, systemView);
    if (instances.isEmpty())
        return false;
    // Without this, each redo would add the same UUIDs again and the list would grow with every
    // run.
    _instancesUuids.clear();
    systemView->_registerInstances(instances);
    SystemViewBaseGroupInstance* group = (parentGroup != nullptr) ? parentGroup : systemView->rootInstance();
    group->addInstancesAt(instances, position());

    // The box is computed after the placement, so it describes where the instances finally lie,
    // not where their JSON had them.
    _geometry = SystemViewBaseInstance::computeBoundingBox(instances);
    // This loop runs only once all instances are registered and placed, so the first one can
    // already find the last when it is told that all are ready.
    for (SystemViewBaseInstance* instance : instances) {
        _instancesUuids.append(instance->uuid());
        s_createDeleteInstanceIsReady(document, instance, _notifyAllLinksReady);
    }
    return true;
}

// CreateInstanceFromClassCommand ---------------------------------------------

CreateInstanceFromClassCommand::CreateInstanceFromClassCommand(SystemView* systemView,
                                                               SystemViewBaseGroupInstance* parentGroup,
                                                               const QPointF& position, bool centered,
                                                               Class* classObject, SystemDocumentColor::Value color,
                                                               SystemDocumentIcon::Value icon, const QString& name,
                                                               bool isAgent, QUndoCommand* parent)
    : BaseCreateSingleRootInstanceCommand(systemView, parentGroup, position, centered, parent)
    , _instanceName(name)
    , _isAgent(isAgent)
    , _color(color)
    , _icon(icon)
{
    assert(classObject != nullptr && "classObject");
    _classUuid = classObject->uuid();
    // Color and icon are set on the instance only when they differ from those of the class at this
    // moment. Otherwise the instance keeps what it gets from its creation.
    _setColor = (color != classObject->color());
    _setIcon = (icon != classObject->icon());
    // The class is found again by its UUID on each run, so without one the command could never
    // create anything.
    if (_classUuid.isEmpty())
        setObsolete(true);
}

CreateInstanceFromClassCommand::~CreateInstanceFromClassCommand() = default;

SystemViewBaseInstance* CreateInstanceFromClassCommand::_createInstance(SystemDocument* document,
                                                                        SystemView* systemView, const QString& uuid)
{
    assert(document != nullptr && "document");
    assert(systemView != nullptr && "systemView");
    if (_classUuid.isEmpty())
        return nullptr;
    // The class is looked up anew on each run, because it may have been removed from the library
    // since the command was made.
    Class* classObject = document->library()->getClassWithUUID(_classUuid);
    if (classObject == nullptr) {
        qWarning() << "Failed to create instance - class" << _classUuid << "does not exist";
        return nullptr;
    }
    // _instanceJson is filled at the end of this method for classes with a pattern, so a redo
    // creates such an instance from the exported state of the previous run.
    SystemViewClassInstance* instance =
        systemView->createInstanceFromClass(document, classObject, true, _instanceJson, uuid, true, _instanceName);
    if (instance == nullptr) {
        qWarning() << "Failed to create instance with class" << _classUuid;
        return nullptr;
    }
    // A class can fix whether its instances are agents; the requested value is then ignored.
    if (classObject->instanceCanChangeIsAgent())
        instance->setisAgent(_isAgent);
    if (_setColor)
        instance->setcolor(_color);
    if (_setIcon)
        instance->seticon(_icon);
    // The export comes after the agent flag, color and icon are set, so that the JSON used by the
    // next redo includes them.
    if (classObject->hasPattern())
        _instanceJson = instance->exportToJsonObject(true);
    return instance;
}

// CreateInstanceFromPluginCommand --------------------------------------------

CreateInstanceFromPluginCommand::CreateInstanceFromPluginCommand(
    SystemView* systemView, SystemViewBaseGroupInstance* parentGroup, const QPointF& position,
    Qt::AlignmentFlag verticalAlignment, Qt::AlignmentFlag horizontalAlignment, BaseTarnelSystemViewPlugin* plugin,
    bool useDefaultData, const QJsonObject& json, QUndoCommand* parent)
    : BaseCreateSingleRootInstanceCommand(systemView, parentGroup, position, verticalAlignment, horizontalAlignment,
                                          parent)
    , _useDefaultData(useDefaultData)
    , _instanceJson(json)
{
    _init(plugin);
}

CreateInstanceFromPluginCommand::CreateInstanceFromPluginCommand(SystemView* systemView,
                                                                 SystemViewBaseGroupInstance* parentGroup,
                                                                 const QPointF& position, bool centered,
                                                                 BaseTarnelSystemViewPlugin* plugin,
                                                                 bool useDefaultData, const QJsonObject& json,
                                                                 QUndoCommand* parent)
    : BaseCreateSingleRootInstanceCommand(systemView, parentGroup, position, centered, parent)
    , _useDefaultData(useDefaultData)
    , _instanceJson(json)
{
    _init(plugin);
}

CreateInstanceFromPluginCommand::~CreateInstanceFromPluginCommand() = default;

void CreateInstanceFromPluginCommand::_init(BaseTarnelSystemViewPlugin* plugin)
{
    assert(plugin != nullptr && "plugin");
    // Only the UUID is kept, and PluginManager is asked for the plugin on each run, so the command
    // does not rely on the pointer staying valid.
    _pluginUuid = plugin->uuid();
    if (_pluginUuid.isEmpty())
        setObsolete(true);
}

SystemViewBaseInstance* CreateInstanceFromPluginCommand::_createInstance(SystemDocument* document,
                                                                         SystemView* systemView, const QString& uuid)
{
    assert(document != nullptr && "document");
    assert(systemView != nullptr && "systemView");
    if (_pluginUuid.isEmpty())
        return nullptr;
    BaseTarnelSystemViewPlugin* plugin = PluginManager::instance().getSystemViewPlugin(_pluginUuid);
    if (plugin == nullptr) {
        qWarning() << "Failed to create instance - plugin" << _pluginUuid << "does not exist";
        return nullptr;
    }
    // On the first run _instanceJson holds what the caller passed in; for a pattern instance later
    // runs get the export made below.
    SystemViewBaseInstance* instance =
        systemView->createInstanceFromPlugin(document, plugin, uuid, _useDefaultData, _instanceJson);
    if (instance == nullptr) {
        qWarning() << "Failed to create instance - unsupported plugin " << _pluginUuid << "(" << plugin->name()
                   << ")";
        return nullptr;
    }
    // The export replaces the caller's JSON, so that a redo brings back the same pattern content.
    // For other instances the caller's JSON is used again unchanged.
    if (auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance); classInstance != nullptr
        && classInstance->isPatternInstance())
        _instanceJson = classInstance->exportToJsonObject(true);
    return instance;
}

// CreateInstanceFromPluginWithUrlCommand -------------------------------------

CreateInstanceFromPluginWithUrlCommand::CreateInstanceFromPluginWithUrlCommand(
    SystemView* systemView, SystemViewBaseGroupInstance* parentGroup, const QPointF& position,
    Qt::AlignmentFlag verticalAlignment, Qt::AlignmentFlag horizontalAlignment, BaseTarnelSystemViewPlugin* plugin,
    bool useDefaultData, const QList<QUrl>& urls, QUndoCommand* parent)
    : CreateInstanceFromPluginCommand(systemView, parentGroup, position, verticalAlignment, horizontalAlignment,
                                      plugin, useDefaultData, QJsonObject(), parent)
    , _urls(urls)
{
}

CreateInstanceFromPluginWithUrlCommand::~CreateInstanceFromPluginWithUrlCommand() = default;

SystemViewBaseInstance* CreateInstanceFromPluginWithUrlCommand::_createInstance(SystemDocument* document,
                                                                                SystemView* systemView,
                                                                                const QString& uuid)
{
    SystemViewBaseInstance* instance = CreateInstanceFromPluginCommand::_createInstance(document, systemView, uuid);
    // The URLs are opened on every redo too, as they are not part of the stored JSON. This happens
    // before the instance is registered and placed, because _performCreate() does both after this
    // method returns.
    if ((instance != nullptr) && !_urls.isEmpty()) {
        if (BaseTarnelSystemViewPlugin* plugin = PluginManager::instance().getSystemViewPlugin(pluginUuid()))
            plugin->openUrls(instance, _urls);
    }
    return instance;
}

// CreateInstancesFromJsonCommand ---------------------------------------------

CreateInstancesFromJsonCommand::CreateInstancesFromJsonCommand(SystemView* systemView,
                                                               SystemViewBaseGroupInstance* parentGroup,
                                                               const QPointF& position, const QJsonArray& instances,
                                                               bool notifyAllLinksReady, QUndoCommand* parent)
    : BaseCreateMultipleRootInstancesCommand(systemView, parentGroup, position, parent)
    , _instances(instances)
{
    // A caller that creates links afterwards passes false and has the link notification sent
    // later, for example by a PostPasteInstancesCommand.
    setnotifyAllLinksReady(notifyAllLinksReady);
    if (_instances.isEmpty())
        setObsolete(true);
}

CreateInstancesFromJsonCommand::~CreateInstancesFromJsonCommand() = default;

QList<SystemViewBaseInstance*> CreateInstancesFromJsonCommand::_createInstances(SystemDocument* document,
                                                                               SystemView* systemView)
{
    if (_instances.isEmpty())
        return {};
    QList<JsonDocumentError> errors;
    const QList<SystemViewBaseInstance*> instances =
        systemView->createInstancesFromJson(document, _instances, &errors, QString());
    // Errors do not stop the command: they are logged, and the instances that could be created are
    // still returned. Only when there are none does the creation count as failed.
    if (!errors.isEmpty()) {
        qWarning() << "Failed to create instances - invalid JSON";
        for (const JsonDocumentError& error : std::as_const(errors))
            qWarning() << error.message;
    }
    return instances;
}

// PostPasteInstancesCommand --------------------------------------------------

PostPasteInstancesCommand::PostPasteInstancesCommand(SystemView* systemView, const QList<QString>& instanceUuids,
                                                     QUndoCommand* parent)
    : SystemViewUndoCommand(systemView, parent)
    , _systemViewUUID(systemView->uuid())
    , _instanceUuids(instanceUuids)
{
    // With no instances to notify, the command would be an undo step without effect.
    if (_instanceUuids.isEmpty())
        setObsolete(true);
}

PostPasteInstancesCommand::~PostPasteInstancesCommand() = default;

void PostPasteInstancesCommand::_redo()
{
    if (_instanceUuids.isEmpty())
        return;
    SystemView* view = SystemViewUndoCommand::findSystemView(_systemViewUUID);
    if (view == nullptr)
        return;
    // The command has to come after those that create the instances and their links, both on the
    // first run and on redo. Instances that do not exist at this point are passed over.
    for (const QString& uuid : std::as_const(_instanceUuids)) {
        if (SystemViewBaseInstance* instance = SystemViewUndoCommand::findInstance(view, uuid))
            instance->onAllLinksReady();
    }
}

// Nothing is taken back here: this command creates nothing itself, and the instances and links
// disappear with the undo of the commands that made them.
void PostPasteInstancesCommand::_undo()
{
}
