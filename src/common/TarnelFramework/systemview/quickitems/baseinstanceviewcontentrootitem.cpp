/*
 * Stores what the content is to show and signals real changes; the instance is watched so that its
 * destruction clears it, and componentComplete() raises isComplete by itself.
 */
#include "baseinstanceviewcontentrootitem.h"

#include <TarnelFramework/document/views/systemviewbaseinstance.h>

BaseInstanceViewContentRootItem::BaseInstanceViewContentRootItem(QQuickItem* parent)
    : QQuickItem(parent)
{
}

BaseInstanceViewContentRootItem::~BaseInstanceViewContentRootItem() = default;

void BaseInstanceViewContentRootItem::setinstance(SystemViewBaseInstance* instance)
{
    if (_instance == instance)
        return;
    // _onInstanceDestroyed() clears whatever is stored, so a connection left to the old instance
    // would wipe the new one.
    disconnect(_instanceDestroyedConnection);
    _instance = instance;
    if (instance != nullptr) {
        _instanceDestroyedConnection = connect(instance, &QObject::destroyed, this,
                                               &BaseInstanceViewContentRootItem::_onInstanceDestroyed);
    }
    Q_EMIT instanceChanged();
}

void BaseInstanceViewContentRootItem::setisComplete(bool value)
{
    if (_isComplete != value) {
        _isComplete = value;
        Q_EMIT isCompleteChanged();
    }
}

void BaseInstanceViewContentRootItem::setzoom(double value)
{
    // The comparison is relative: from zoom 1, a value of 1 + 1e-13 is dropped without a signal.
    if (!qFuzzyCompare(_zoom, value)) {
        _zoom = value;
        Q_EMIT zoomChanged();
    }
}

void BaseInstanceViewContentRootItem::setparentVisibleArea(const QRectF& value)
{
    if (_parentVisibleArea != value) {
        _parentVisibleArea = value;
        Q_EMIT parentVisibleAreaChanged();
    }
}

void BaseInstanceViewContentRootItem::componentComplete()
{
    QQuickItem::componentComplete();
    setisComplete(true);
}

void BaseInstanceViewContentRootItem::_onInstanceDestroyed()
{
    _instance = nullptr;
    Q_EMIT instanceChanged();
}
