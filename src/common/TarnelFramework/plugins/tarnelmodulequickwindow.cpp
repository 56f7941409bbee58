/*
 * Ties a QML root item, a C++ module and a Quick window together. The module is stored at
 * construction; once the source is loaded, the root item gets the module, its settings are copied
 * to the window, and its change signals are connected to the same update slots. Openings and
 * life-cycle calls go the other way, from the window to the module. A close is offered to the root
 * item unless a quit was requested, and the destructor deletes the module.
 */
#include "tarnelmodulequickwindow.h"

#include <QJSEngine>

#include <TarnelFramework/plugins/tarnelmoduleitem.h>

TarnelModuleQuickWindow::TarnelModuleQuickWindow(TarnelModule* module, QWindow* parent)
    : TarnelApplicationWindow(parent)
{
    // Keeps the QML engine's garbage collector from deleting the window when QML gets hold of it.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    setResizeMode(QQuickView::SizeRootObjectToView);
    // Stored before a source can be set, because _onSourceLoaded() hands this module to the root
    // item.
    settarnelModule(module);
    connect(this, &QQuickWindow::closing, this, &TarnelModuleQuickWindow::_onClosing);
}


TarnelModuleQuickWindow::~TarnelModuleQuickWindow()
{
    disconnect(this, &QQuickWindow::closing, this, &TarnelModuleQuickWindow::_onClosing);
    // These three were taken from the root item and are let go before the base destructors take
    // the view down.
    setHeader(nullptr);
    setFooter(nullptr);
    setMenuBar(nullptr);
    // The local copy is needed because settarnelModule(nullptr) clears the member before the
    // delete.
    if (TarnelModule* module = _tarnelModule) {
        // Disconnects the module first, so its deletion does not come back through
        // _ontarnelModuleDestroyed() and emit the change signal a second time.
        settarnelModule(nullptr);
        delete module;
    }
}


// Swaps the watched module and its connections. The former module is only disconnected, not
// deleted; that is left to the caller, as in the destructor.
void TarnelModuleQuickWindow::settarnelModule(TarnelModule* module)
{
    if (_tarnelModule == module)
        return;
    if (_tarnelModule != nullptr) {
        disconnect(_tarnelModule, &QObject::destroyed, this, &TarnelModuleQuickWindow::_ontarnelModuleDestroyed);
        disconnect(_tarnelModule, &TarnelModule::closeWindow, this, &QWindow::close);
    }
    _tarnelModule = module;
    if (_tarnelModule != nullptr) {
        // If something else deletes the module, the pointer is cleared and the destructor does not
        // delete it again.
        connect(_tarnelModule, &QObject::destroyed, this, &TarnelModuleQuickWindow::_ontarnelModuleDestroyed);
        // Not while the module is still emitting: the close deletes it.
        connect(_tarnelModule, &TarnelModule::closeWindow, this, &QWindow::close, Qt::QueuedConnection);
    }
    Q_EMIT tarnelModuleChanged();
}


// Without a module the opening is dropped silently, as are the life-cycle notifications below.
void TarnelModuleQuickWindow::onOpened(QObject* object, const QVariantList& customArguments)
{
    if (_tarnelModule != nullptr)
        _tarnelModule->onOpened(object, customArguments);
}


void TarnelModuleQuickWindow::onApplicationAboutToQuit()
{
    if (_tarnelModule != nullptr)
        _tarnelModule->onApplicationAboutToQuit();
}


void TarnelModuleQuickWindow::onApplicationCrashed()
{
    if (_tarnelModule != nullptr)
        _tarnelModule->onApplicationCrashed();
}


void TarnelModuleQuickWindow::onApplicationKilled()
{
    if (_tarnelModule != nullptr)
        _tarnelModule->onApplicationKilled();
}


void TarnelModuleQuickWindow::onSystemSleep()
{
    if (_tarnelModule != nullptr)
        _tarnelModule->onSystemSleep();
}


void TarnelModuleQuickWindow::onSystemWake()
{
    if (_tarnelModule != nullptr)
        _tarnelModule->onSystemWake();
}


// Runs when the source is ready. Without a TarnelModuleItem as root the window keeps its own
// settings and nothing is connected.
void TarnelModuleQuickWindow::_onSourceLoaded()
{
    TarnelModuleItem* item = _rootItem();
    if (item == nullptr)
        return;

    // Comes before the settings are read, so that QML bindings that use the module can already see
    // it.
    item->settarnelModule(_tarnelModule);

    // The size limits go before width and height, so the size the item asks for is applied last.
    _updateMinimumSize();
    _updateMaximumSize();
    _updateWidth();
    _updateHeight();
    _updateTitle();
    _updateColor();
    _updateHeader();
    _updateFooter();
    _updateMenuBar();

    // Unique: the hook runs at every transition to Ready of the same item.
    const auto follow = [this, item](auto signal, auto slot) { connect(item, signal, this, slot, Qt::UniqueConnection); };
    // Qt can only recognise a duplicate connection when the slot is a member function; a lambda as
    // slot would defeat the unique check. With it, a second Ready still leaves one connection per
    // signal.
    follow(&TarnelModuleItem::windowColorChanged, &TarnelModuleQuickWindow::_updateColor);
    follow(&TarnelModuleItem::windowTitleChanged, &TarnelModuleQuickWindow::_updateTitle);
    follow(&TarnelModuleItem::windowMinimumWidthChanged, &TarnelModuleQuickWindow::_updateMinimumSize);
    follow(&TarnelModuleItem::windowMinimumHeightChanged, &TarnelModuleQuickWindow::_updateMinimumSize);
    follow(&TarnelModuleItem::windowMaximumWidthChanged, &TarnelModuleQuickWindow::_updateMaximumSize);
    follow(&TarnelModuleItem::windowMaximumHeightChanged, &TarnelModuleQuickWindow::_updateMaximumSize);
    follow(&TarnelModuleItem::windowWidthChanged, &TarnelModuleQuickWindow::_updateWidth);
    follow(&TarnelModuleItem::windowHeightChanged, &TarnelModuleQuickWindow::_updateHeight);
    follow(&TarnelModuleItem::headerChanged, &TarnelModuleQuickWindow::_updateHeader);
    follow(&TarnelModuleItem::footerChanged, &TarnelModuleQuickWindow::_updateFooter);
    follow(&TarnelModuleItem::menuBarChanged, &TarnelModuleQuickWindow::_updateMenuBar);
    follow(&TarnelModuleItem::quit, &TarnelModuleQuickWindow::_onQuit);
}


// Null both when no root is loaded and when the root is of another type, so callers need a single
// check.
TarnelModuleItem* TarnelModuleQuickWindow::_rootItem() const
{
    return qobject_cast<TarnelModuleItem*>(rootObject());
}


void TarnelModuleQuickWindow::_onQuit()
{
    // Must be set before close(), since _onClosing() reads it to decide whether the item is asked.
    _qtQuitOrExitRequested = true;
    close();
}


void TarnelModuleQuickWindow::_onClosing(QQuickCloseEvent* close)
{
    // After a quit the close can not be refused.
    if (_qtQuitOrExitRequested)
        return;
    // The item gets the same event object, so a handler that sets accepted to false keeps the
    // window open. Without an item the event stays as it came.
    if (TarnelModuleItem* item = _rootItem())
        Q_EMIT item->closing(close);
}


// Like the other update slots, reads the current value from the item instead of taking it from the
// signal, so the same slot serves the first load and later changes.
void TarnelModuleQuickWindow::_updateColor()
{
    if (TarnelModuleItem* item = _rootItem())
        setColor(item->windowColor());
}


void TarnelModuleQuickWindow::_updateTitle()
{
    if (TarnelModuleItem* item = _rootItem())
        setTitle(item->windowTitle());
}


// Serves the width and the height signal, so both values are read each time: when the minimum
// width goes from 400 to 500 with a height of 300, the window gets 500 x 300.
void TarnelModuleQuickWindow::_updateMinimumSize()
{
    if (TarnelModuleItem* item = _rootItem())
        setMinimumSize(QSize(item->windowMinimumWidth(), item->windowMinimumHeight()));
}


void TarnelModuleQuickWindow::_updateMaximumSize()
{
    if (TarnelModuleItem* item = _rootItem())
        setMaximumSize(QSize(item->windowMaximumWidth(), item->windowMaximumHeight()));
}


void TarnelModuleQuickWindow::_updateWidth()
{
    if (TarnelModuleItem* item = _rootItem())
        setWidth(item->windowWidth());
}


void TarnelModuleQuickWindow::_updateHeight()
{
    if (TarnelModuleItem* item = _rootItem())
        setHeight(item->windowHeight());
}


void TarnelModuleQuickWindow::_updateHeader()
{
    if (TarnelModuleItem* item = _rootItem())
        setHeader(item->header());
}


void TarnelModuleQuickWindow::_updateFooter()
{
    if (TarnelModuleItem* item = _rootItem())
        setFooter(item->footer());
}


void TarnelModuleQuickWindow::_updateMenuBar()
{
    if (TarnelModuleItem* item = _rootItem())
        setMenuBar(item->menuBar());
}


// The argument is not needed: only the current module is connected, so it is the one being
// destroyed. By now just its QObject part is left, so it must not be used as a TarnelModule.
void TarnelModuleQuickWindow::_ontarnelModuleDestroyed(QObject* module)
{
    Q_UNUSED(module)
    _tarnelModule = nullptr;
    Q_EMIT tarnelModuleChanged();
}
