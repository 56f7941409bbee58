/*
 * Stores what an extension's root item asks of its window and signals each real change, so a
 * listener can follow it. Header, footer, menu bar and module are borrowed pointers, each watched
 * through destroyed() and reset to null when its object dies. Activity is not stored but read from
 * the window the item is currently in, whose signal is forwarded.
 */
#include "tarnelmoduleitem.h"

#include <QQuickWindow>

TarnelModuleItem::TarnelModuleItem(QQuickItem* parent)
    : QQuickItem(parent)
{
    // The item can enter a window after construction, so the activity signal is hooked up when
    // that happens.
    connect(this, &QQuickItem::windowChanged, this, &TarnelModuleItem::_onWindowChanged);
}


TarnelModuleItem::~TarnelModuleItem()
{
    // The base destructor may still take the item out of its window, and the slot must not run by
    // then.
    disconnect(this, &QQuickItem::windowChanged, this, &TarnelModuleItem::_onWindowChanged);
    // Stops watching the module without deleting it, while this object is still whole.
    settarnelModule(nullptr);
}


void TarnelModuleItem::setwindowTitle(const QString& value)
{
    if (_windowTitle == value)
        return;
    _windowTitle = value;
    Q_EMIT windowTitleChanged();
}


void TarnelModuleItem::setwindowColor(const QColor& value)
{
    if (_windowColor == value)
        return;
    _windowColor = value;
    Q_EMIT windowColorChanged();
}


void TarnelModuleItem::setwindowMinimumWidth(int value)
{
    if (_windowMinimumWidth == value)
        return;
    _windowMinimumWidth = value;
    Q_EMIT windowMinimumWidthChanged();
}


void TarnelModuleItem::setwindowMinimumHeight(int value)
{
    if (_windowMinimumHeight == value)
        return;
    _windowMinimumHeight = value;
    Q_EMIT windowMinimumHeightChanged();
}


void TarnelModuleItem::setwindowMaximumWidth(int value)
{
    // The field starts at 16777215: writing that value again emits nothing, while writing 800
    // stores it and emits once.
    if (_windowMaximumWidth == value)
        return;
    _windowMaximumWidth = value;
    Q_EMIT windowMaximumWidthChanged();
}


void TarnelModuleItem::setwindowMaximumHeight(int value)
{
    if (_windowMaximumHeight == value)
        return;
    _windowMaximumHeight = value;
    Q_EMIT windowMaximumHeightChanged();
}


void TarnelModuleItem::setwindowWidth(int value)
{
    if (_windowWidth == value)
        return;
    _windowWidth = value;
    Q_EMIT windowWidthChanged();
}


void TarnelModuleItem::setwindowHeight(int value)
{
    if (_windowHeight == value)
        return;
    _windowHeight = value;
    Q_EMIT windowHeightChanged();
}


void TarnelModuleItem::setheader(QQuickItem* value)
{
    if (_header == value)
        return;
    // The old header may outlive its use here; if still connected, its later destruction would
    // clear the new header.
    if (_header != nullptr)
        disconnect(_header, &QObject::destroyed, this, &TarnelModuleItem::_onheaderDestroyed);
    _header = value;
    if (_header != nullptr)
        connect(_header, &QObject::destroyed, this, &TarnelModuleItem::_onheaderDestroyed);
    Q_EMIT headerChanged();
}


void TarnelModuleItem::setfooter(QQuickItem* value)
{
    if (_footer == value)
        return;
    if (_footer != nullptr)
        disconnect(_footer, &QObject::destroyed, this, &TarnelModuleItem::_onfooterDestroyed);
    _footer = value;
    if (_footer != nullptr)
        connect(_footer, &QObject::destroyed, this, &TarnelModuleItem::_onfooterDestroyed);
    Q_EMIT footerChanged();
}


void TarnelModuleItem::setmenuBar(QQuickItem* value)
{
    if (_menuBar == value)
        return;
    // Must come before the assignment, because the field still names the sender to disconnect.
    if (_menuBar != nullptr)
        disconnect(_menuBar, &QObject::destroyed, this, &TarnelModuleItem::_onmenuBarDestroyed);
    _menuBar = value;
    // Null is accepted and simply leaves no menu bar to watch.
    if (_menuBar != nullptr)
        connect(_menuBar, &QObject::destroyed, this, &TarnelModuleItem::_onmenuBarDestroyed);
    Q_EMIT menuBarChanged();
}


bool TarnelModuleItem::windowActive() const
{
    // An item outside any window has a null window and counts as inactive.
    const QQuickWindow* itemWindow = window();
    return itemWindow != nullptr && itemWindow->isActive();
}


void TarnelModuleItem::settarnelModule(TarnelModule* value)
{
    if (_tarnelModule == value)
        return;
    if (_tarnelModule != nullptr)
        disconnect(_tarnelModule, &QObject::destroyed, this, &TarnelModuleItem::_ontarnelModuleDestroyed);
    _tarnelModule = value;
    if (_tarnelModule != nullptr)
        connect(_tarnelModule, &QObject::destroyed, this, &TarnelModuleItem::_ontarnelModuleDestroyed);
    Q_EMIT tarnelModuleChanged();
}


void TarnelModuleItem::_onWindowChanged(QQuickWindow* itemWindow)
{
    // Null means the item has left its window, so there is no sender to connect.
    if (itemWindow == nullptr)
        return;
    // Once per window, however often the item enters it.
    connect(itemWindow, &QWindow::activeChanged, this, &TarnelModuleItem::windowActiveChanged, Qt::UniqueConnection);
}


void TarnelModuleItem::_onheaderDestroyed()
{
    // Cleared directly, since the setter would first disconnect from an object already being
    // destroyed; Qt drops those connections itself.
    _header = nullptr;
    Q_EMIT headerChanged();
}


void TarnelModuleItem::_onfooterDestroyed()
{
    _footer = nullptr;
    Q_EMIT footerChanged();
}


void TarnelModuleItem::_onmenuBarDestroyed()
{
    _menuBar = nullptr;
    Q_EMIT menuBarChanged();
}


void TarnelModuleItem::_ontarnelModuleDestroyed()
{
    // Cleared before the signal, so bindings that read the module again get null and not a
    // dangling pointer.
    _tarnelModule = nullptr;
    Q_EMIT tarnelModuleChanged();
}
