/*
 * Keeps a palette's root item in step with one instance, in both directions. The instance goes
 * down through _updateItemProperties, while size limits and resize permissions come up through
 * _copyLimitsFrom, first in _initItem and later on the root item's change signals. An item of
 * another type draws a warning in _initItem and is skipped elsewhere, because the casts yield
 * null. The instance is watched, not owned: its destruction clears it here and in the item.
 */
#include "instancepalettecontainer.h"

#include <QQmlInfo>

#include <TarnelFramework/document/views/systemviewbaseinstance.h>

#include "baseinstancepaletterootitem.h"

InstancePaletteContainer::InstancePaletteContainer(QQuickItem* parent)
    : BaseViewContainer(parent)
{
}

InstancePaletteContainer::~InstancePaletteContainer() = default;

void InstancePaletteContainer::setinstance(SystemViewBaseInstance* instance)
{
    if (_instance == instance)
        return;
    // The previous instance may outlive its time here; left connected, its later destruction would
    // clear the new instance.
    disconnect(_instanceDestroyedConnection);
    _instance = instance;
    if (instance != nullptr) {
        _instanceDestroyedConnection = connect(instance, &QObject::destroyed, this,
                                               &InstancePaletteContainer::_onInstanceDestroyed);
    }
    // Without an item, or with one of another type, the cast gives null and the call does nothing;
    // _initItem hands the instance over later.
    _updateItemProperties(qobject_cast<BaseInstancePaletteRootItem*>(item()));
    Q_EMIT instanceChanged();
}

QVariantMap InstancePaletteContainer::_initialProperties()
{
    return {{QStringLiteral("instance"), QVariant::fromValue(_instance.data())}};
}

void InstancePaletteContainer::_initItem(QQuickItem* item)
{
    auto* root = qobject_cast<BaseInstancePaletteRootItem*>(item);
    if (root == nullptr) {
        qmlWarning(this).noquote() << "the root QML item of " << source().toString()
                                   << " is not a BaseInstancePaletteRootItem";
        return;
    }
    // Running this again for the same item adds no second connection: Qt::UniqueConnection refuses
    // duplicates, which works here because the targets are member functions and not lambdas.
    connect(root, &BaseInstancePaletteRootItem::close, this, &InstancePaletteContainer::close, Qt::UniqueConnection);
    // Limits bound in the palette's QML keep reaching the popup.
    for (auto signal : {&BaseInstancePaletteRootItem::allowsHorizontalResizingChanged,
                        &BaseInstancePaletteRootItem::allowsVerticalResizingChanged,
                        &BaseInstancePaletteRootItem::minimumWidthChanged,
                        &BaseInstancePaletteRootItem::maximumWidthChanged,
                        &BaseInstancePaletteRootItem::minimumHeightChanged,
                        &BaseInstancePaletteRootItem::maximumHeightChanged}) {
        connect(root, signal, this, &InstancePaletteContainer::_updateSelfFromItem, Qt::UniqueConnection);
    }
    _updateItemProperties(root);
    // Needed besides the connections above, since _updateSelfFromItem drops changes that arrive
    // before the container is complete.
    _copyLimitsFrom(root);
}

void InstancePaletteContainer::_itemReady(QQuickItem* item)
{
    if (auto* root = qobject_cast<BaseInstancePaletteRootItem*>(item))
        Q_EMIT root->ready();
}

void InstancePaletteContainer::_onInstanceDestroyed()
{
    _instance = nullptr;
    if (auto* root = qobject_cast<BaseInstancePaletteRootItem*>(item()))
        root->updateInstance(nullptr);
    Q_EMIT instanceChanged();
}

void InstancePaletteContainer::_updateItem()
{
    if ((item() != nullptr) && isComplete())
        _updateItemProperties(qobject_cast<BaseInstancePaletteRootItem*>(item()));
}

void InstancePaletteContainer::_updateSelfFromItem()
{
    if ((item() == nullptr) || !isComplete())
        return;
    if (auto* root = qobject_cast<BaseInstancePaletteRootItem*>(item()))
        _copyLimitsFrom(root);
}

void InstancePaletteContainer::_updateItemProperties(BaseInstancePaletteRootItem* item)
{
    if (item != nullptr)
        item->updateInstance(_instance);
}

void InstancePaletteContainer::_copyLimitsFrom(BaseInstancePaletteRootItem* item)
{
    setallowsHorizontalResizing(item->allowsHorizontalResizing());
    setallowsVerticalResizing(item->allowsVerticalResizing());
    setminimumWidth(item->minimumWidth());
    setmaximumWidth(item->maximumWidth());
    setminimumHeight(item->minimumHeight());
    setmaximumHeight(item->maximumHeight());
}
