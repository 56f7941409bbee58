/*
 * Passes the instance, the zoom and the visible area to whatever content root item is loaded. The
 * setters and _onZoomChanged forward single changes to the current item, while _onItemChanged
 * hands all three to a newly loaded one, so values set before loading are not lost. The zoom is
 * kept by the base loader and read through zoom(); the other two are stored here.
 */
#include "instanceviewcontentloader.h"

#include <QQmlInfo>

#include <TarnelFramework/document/views/systemviewbaseinstance.h>

#include "baseinstanceviewcontentrootitem.h"

InstanceViewContentLoader::InstanceViewContentLoader(QQuickItem* parent)
    : ZoomLoader(parent)
{
    connect(this, &QQuickLoader::itemChanged, this, &InstanceViewContentLoader::_onItemChanged);
    connect(this, &ZoomLoader::zoomChanged, this, &InstanceViewContentLoader::_onZoomChanged);
}

InstanceViewContentLoader::~InstanceViewContentLoader() = default;

void InstanceViewContentLoader::setinstance(SystemViewBaseInstance* instance)
{
    if (_instance == instance)
        return;
    // Otherwise the destruction of an instance no longer shown would reset the current one.
    disconnect(_instanceDestroyedConnection);
    _instance = instance;
    if (instance != nullptr) {
        _instanceDestroyedConnection = connect(instance, &QObject::destroyed, this,
                                               &InstanceViewContentLoader::_onInstanceDestroyed);
    }
    if (auto* root = qobject_cast<BaseInstanceViewContentRootItem*>(item()))
        root->setinstance(instance);
    Q_EMIT instanceChanged();
}

void InstanceViewContentLoader::setparentVisibleArea(const QRectF& value)
{
    if (_parentVisibleArea == value)
        return;
    _parentVisibleArea = value;
    if (auto* root = qobject_cast<BaseInstanceViewContentRootItem*>(item()))
        root->setparentVisibleArea(value);
    Q_EMIT parentVisibleAreaChanged();
}

void InstanceViewContentLoader::_onItemChanged()
{
    QObject* loaded = item();
    // The signal also fires when the item is unloaded, which needs no warning.
    if (loaded == nullptr)
        return;
    auto* root = qobject_cast<BaseInstanceViewContentRootItem*>(loaded);
    if (root == nullptr) {
        qmlWarning(this).noquote() << "the root QML item of " << source().toString()
                                   << " is not a BaseInstanceViewContentRootItem";
        return;
    }
    // The zoom and the visible area go first, so the item already has both when the instance
    // arrives.
    root->setzoom(zoom());
    root->setparentVisibleArea(_parentVisibleArea);
    root->setinstance(_instance);
}

void InstanceViewContentLoader::_onZoomChanged()
{
    if (auto* root = qobject_cast<BaseInstanceViewContentRootItem*>(item()))
        root->setzoom(zoom());
}

void InstanceViewContentLoader::_onInstanceDestroyed()
{
    _instance = nullptr;
    if (auto* root = qobject_cast<BaseInstanceViewContentRootItem*>(item()))
        root->setinstance(nullptr);
    Q_EMIT instanceChanged();
}
