/*
 * Implements the palette roots: property setters that notify on a real change, and three typed
 * roots that differ in the instance class they hold. updateInstance() narrows the base pointer and
 * passes it to setinstance(), which delegates to one shared template. That template swaps the
 * guarded pointer and the destroyed() connection together, so that instanceChanged also reports an
 * instance that dies while shown.
 */
#include "baseinstancepaletterootitem.h"

#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>

namespace {

/**
 * Shows @p instance on @p root (stored in @p stored), watching its destruction through
 * @p connection; instanceChanged only when the instance changed.
 */
template<typename Root, typename Instance>
void s_paletteRootStoreInstance(Root* root, QPointer<Instance>& stored, Instance* instance,
                                QMetaObject::Connection& connection)
{
    // A stored instance that was destroyed reads as null here, so setting null afterwards returns
    // without a second instanceChanged.
    if (stored == instance)
        return;
    // The previous instance must stop reporting first: its later destruction would otherwise
    // announce a change while another instance is shown. On first use the connection is empty and
    // disconnecting it does nothing.
    QObject::disconnect(connection);
    stored = instance;
    if (instance != nullptr) {
        // The guarded pointer is already null when destroyed() arrives.
        connection = QObject::connect(instance, &QObject::destroyed, root,
                                      [root]() { Q_EMIT root->instanceChanged(); });
    }
    // Emitted once the pointer and the connection are in place, so a handler that reads instance()
    // gets the new value.
    Q_EMIT root->instanceChanged();
}

} // namespace

// BaseInstancePaletteRootItem ------------------------------------------------

BaseInstancePaletteRootItem::BaseInstancePaletteRootItem(QQuickItem* parent)
    : QQuickItem(parent)
{
}

BaseInstancePaletteRootItem::~BaseInstancePaletteRootItem() = default;

void BaseInstancePaletteRootItem::setallowsHorizontalResizing(bool value)
{
    // Unchanged values stay silent, here and in the setters below, which keeps QML bindings from
    // being re-evaluated for nothing.
    if (_allowsHorizontalResizing != value) {
        _allowsHorizontalResizing = value;
        Q_EMIT allowsHorizontalResizingChanged();
    }
}

void BaseInstancePaletteRootItem::setallowsVerticalResizing(bool value)
{
    if (_allowsVerticalResizing != value) {
        _allowsVerticalResizing = value;
        Q_EMIT allowsVerticalResizingChanged();
    }
}

void BaseInstancePaletteRootItem::setminimumWidth(int value)
{
    if (_minimumWidth != value) {
        _minimumWidth = value;
        Q_EMIT minimumWidthChanged();
    }
}

void BaseInstancePaletteRootItem::setmaximumWidth(int value)
{
    if (_maximumWidth != value) {
        _maximumWidth = value;
        Q_EMIT maximumWidthChanged();
    }
}

void BaseInstancePaletteRootItem::setminimumHeight(int value)
{
    if (_minimumHeight != value) {
        _minimumHeight = value;
        Q_EMIT minimumHeightChanged();
    }
}

void BaseInstancePaletteRootItem::setmaximumHeight(int value)
{
    if (_maximumHeight != value) {
        _maximumHeight = value;
        Q_EMIT maximumHeightChanged();
    }
}

void BaseInstancePaletteRootItem::componentComplete()
{
    QQuickItem::componentComplete();
    // The flag is raised once and never lowered, so isCompleteChanged comes at most once in the
    // item's life.
    if (!_isComplete) {
        _isComplete = true;
        Q_EMIT isCompleteChanged();
    }
}

// Typed roots ----------------------------------------------------------------

ClassInstancePaletteRootItem::ClassInstancePaletteRootItem(QQuickItem* parent)
    : BaseInstancePaletteRootItem(parent)
{
}

ClassInstancePaletteRootItem::~ClassInstancePaletteRootItem() = default;

void ClassInstancePaletteRootItem::setinstance(SystemViewClassInstance* instance)
{
    s_paletteRootStoreInstance(this, _instance, instance, _instanceDestroyedConnection);
}

void ClassInstancePaletteRootItem::updateInstance(SystemViewBaseInstance* instance)
{
    // qobject_cast gives null for null and for another kind of instance, so either one clears the
    // palette.
    setinstance(qobject_cast<SystemViewClassInstance*>(instance));
}

ToolInstancePaletteRootItem::ToolInstancePaletteRootItem(QQuickItem* parent)
    : BaseInstancePaletteRootItem(parent)
{
}

ToolInstancePaletteRootItem::~ToolInstancePaletteRootItem() = default;

void ToolInstancePaletteRootItem::setinstance(SystemViewToolInstance* instance)
{
    s_paletteRootStoreInstance(this, _instance, instance, _instanceDestroyedConnection);
}

void ToolInstancePaletteRootItem::updateInstance(SystemViewBaseInstance* instance)
{
    // An instance that is not a SystemViewToolInstance arrives in setinstance() as null and so
    // drops the one shown before.
    setinstance(qobject_cast<SystemViewToolInstance*>(instance));
}

GroupToolInstancePaletteRootItem::GroupToolInstancePaletteRootItem(QQuickItem* parent)
    : BaseInstancePaletteRootItem(parent)
{
}

GroupToolInstancePaletteRootItem::~GroupToolInstancePaletteRootItem() = default;

void GroupToolInstancePaletteRootItem::setinstance(SystemViewGroupToolInstance* instance)
{
    s_paletteRootStoreInstance(this, _instance, instance, _instanceDestroyedConnection);
}

void GroupToolInstancePaletteRootItem::updateInstance(SystemViewBaseInstance* instance)
{
    setinstance(qobject_cast<SystemViewGroupToolInstance*>(instance));
}
