#include "instance_createdelete_commands.h"

#include <QDebug>
#include <QJsonArray>

#include <cassert>
#include <cmath>

#include <TarnelFramework/document/system/systemview.h>
#include <TarnelFramework/document/system/systemviewclassinstance.h>
#include <TarnelFramework/document/system/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/system/systemviewgrouptoolinstancecontroller.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/systemdocumenthandler.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/systemviewundocommand.h>

namespace {

/// UUID of the parent of @p instance when it is a group other than the root; empty otherwise.
QString s_createDeleteParentGroupUuid(const SystemViewBaseInstance* instance)
{
    SystemViewBaseGroupInstance* parent = instance->parentGroup();
    return (parent != nullptr && !parent->isRoot()) ? parent->uuid() : QString();
}

/// The group that receives the re-created instance; null after a warning when the recorded parent is gone.
SystemViewBaseGroupInstance* s_createDeleteTargetGroup(SystemView* view, const QString& parentUuid)
{
    if (parentUuid.isEmpty())
        return view->rootInstance();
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
    SystemViewBaseInstance* instance = view->createInstanceFromJson(document, snapshot, nullptr, QString());
    if (instance == nullptr) {
        qWarning() << "Failed to create instance from JSON in SystemView" << view->uuid();
        return nullptr;
    }
    instance->setz(z);
    view->_registerInstance(instance);
    parent->addInstance(instance);
    instance->onAllInstancesReady();
    // Launch configurations on hosts wait for their class instances to come back.
    s_systemdocumenthelpers_updateEncounteredAgentsOnHostBackrefsRecursively(document, instance);
    return instance;
}

} // namespace

// DeleteInstanceCommand ------------------------------------------------------

DeleteInstanceCommand::DeleteInstanceCommand(SystemViewBaseInstance* instance, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
{
    assert(instance != nullptr && "instance");
    SystemView* view = instance->systemView();
    assert(view != nullptr && "systemView");
    _systemViewUUID = view->uuid();
    _parentGroupUUID = s_createDeleteParentGroupUuid(instance);
    _instanceUUID = instance->uuid();
    _z = instance->z();
    _snapshot = instance->exportToJsonObject(true);
}

void DeleteInstanceCommand::_redo()
{
    if (SystemDocumentHandler::instance().document() == nullptr)
        return;
    SystemView* view = SystemViewUndoCommand::findSystemView(_systemViewUUID);
    if (view == nullptr)
        return;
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
    SystemViewBaseGroupInstance* parentGroup = s_createDeleteTargetGroup(view, _parentGroupUUID);
    if (parentGroup == nullptr)
        return;
    s_createDeleteRestoreSnapshot(document, view, parentGroup, _snapshot, _z);
}

// ConvertInstanceIntoContainerCommand ----------------------------------------

ConvertInstanceIntoContainerCommand::ConvertInstanceIntoContainerCommand(SystemViewBaseInstance* instance,
                                                                         QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
{
    assert(instance != nullptr && "instance");
    auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance);
    // A class instance whose class was destroyed can not be converted either.
    if (classInstance == nullptr || classInstance->classObject() == nullptr) {
        setObsolete(true);
        return;
    }
    SystemView* view = instance->systemView();
    assert(view != nullptr && "systemView");
    _systemViewUUID = view->uuid();
    _parentGroupUUID = s_createDeleteParentGroupUuid(instance);
    _instanceUUID = instance->uuid();
    _containerName = instance->name().isEmpty() ? classInstance->classObject()->name() : instance->name();
    _fillColor = classInstance->color();
    _fillOpacity = instance->isAtFirstLevel() ? 0.08 : 0.15;
    _size = QSizeF(instance->width(), instance->height());
    _z = instance->z();
    _contentScale = instance->contentScale();
    _snapshot = instance->exportToJsonObject(true);
    _hasChildren = classInstance->instancesAsReference().count() > 0;

    const QPointF rawPosition(instance->x(), instance->y());
    SystemViewBaseGroupInstance* parentGroup = instance->parentGroup();
    _position = (parentGroup != nullptr) ? parentGroup->mapFromContent(rawPosition) : rawPosition;
    if (_hasChildren) {
        const QRectF box = classInstance->instancesBoundingBoxInContent();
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
    SystemViewBaseGroupInstance* parentGroup = s_createDeleteTargetGroup(view, _parentGroupUUID);
    if (parentGroup == nullptr)
        return;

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
    SystemViewBaseInstance* created = view->createInstanceFromToolPlugin(plugin, _containerUUID, true, QJsonObject());
    auto* container = qobject_cast<SystemViewGroupToolInstance*>(created);
    if (container == nullptr) {
        qWarning() << "Failed to create a container in SystemView" << view->uuid();
        delete created;
        return;
    }

    _containerUUID = container->uuid();
    container->setname(_containerName);
    container->setposition(0, 0);
    container->setsize(_size);
    container->setz(_z);

    QJsonObject data = container->data();
    data.insert(QStringLiteral("fillColor"), static_cast<int>(_fillColor));
    data.insert(QStringLiteral("fillOpacity"), _fillOpacity);
    if (data != container->data())
        container->setdata(data, true);

    view->_registerInstance(container);
    parentGroup->addInstanceAt(container, _position);

    if (_hasChildren) {
        if (container->contentScale() != _contentScale)
            container->restoreGeometryAndContentScale(container->geometry(), _contentScale, true);
        const QJsonArray childrenJson =
            _snapshot.value(SystemViewBaseGroupInstance::JSON_KEY_CHILDREN).toArray();
        QList<SystemViewBaseInstance*> children;
        for (const QJsonValue& value : childrenJson) {
            if (!value.isObject())
                continue;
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
            const QPointF point = container->mapFromContent(_contentPosition);
            view->_registerInstances(children);
            container->addInstancesAt(children, point);
        }
    }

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
    SystemViewBaseInstance* container = view->getInstanceByUuid(_containerUUID);
    if (container == nullptr || !view->deleteInstance(container))
        qWarning() << "Failed to delete container instance (" + _containerUUID + ") in SystemView" << view->uuid();
    s_createDeleteRestoreSnapshot(document, view, parentGroup, _snapshot, _z);
}
