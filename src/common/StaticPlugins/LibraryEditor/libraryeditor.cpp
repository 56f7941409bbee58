/*
 * Runs one library window: it keeps a current plug-in, owns the controller made by that plug-in
 * and passes the window's geometry on to it. init(), selectPlugin() and open() choose the plug-in
 * through _setcurrentPlugin(), which closes the old controller before it lets the old plug-in go.
 * _setcurrentController() is the place where a controller is connected, given its first values and
 * deleted. The plug-in, the left panel's window and the last requester are only borrowed, so their
 * destroyed signals are watched to clear the pointers.
 */
#include "libraryeditor.h"

#include <QJSEngine>

#include <TarnelFramework/global/analytics.h>
#include <TarnelFramework/plugins/pluginmanager.h>

namespace {

// The plug-in's name as event text, with a stand-by word so that a nameless plug-in does not send
// an empty one. The plug-in must not be null.
QString s_libraryEditorPluginAction(const BaseTarnelLibraryPlugin* plugin)
{
    return plugin->name().isEmpty() ? QStringLiteral("Unnamed") : plugin->name();
}

} // namespace


LibraryEditor::LibraryEditor(QObject* parent)
    : QObject(parent)
    , _windowTitle(tr("Library"))
{
    // Keeps the QML engine from garbage-collecting the editor when it reaches QML without a
    // parent.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    // isVisible() is computed from these two properties, so a change of either announces it, even
    // when the result stays the same.
    connect(this, &LibraryEditor::isActiveWindowChanged, this, &LibraryEditor::isVisibleChanged);
    connect(this, &LibraryEditor::windowStateChanged, this, &LibraryEditor::isVisibleChanged);
}


LibraryEditor::~LibraryEditor()
{
    // The borrowed objects are let go before the controller closes, so that none of their slots
    // runs during the teardown.
    if (_currentPlugin != nullptr)
        disconnect(_currentPlugin, &QObject::destroyed, this, &LibraryEditor::_onCurrentPluginDestroyed);
    if (_leftPanelWindow != nullptr)
        disconnect(_leftPanelWindow, &QObject::destroyed, this, &LibraryEditor::_onLeftPanelWindowDestroyed);
    if (_expandQmlViewLastRequester != nullptr)
        disconnect(_expandQmlViewLastRequester, &QObject::destroyed, this,
                   &LibraryEditor::_onExpandQmlViewLastRequesterDestroyed);
    // Done here, while the editor's members still exist, because closing a controller runs plug-in
    // code and emits currentControllerChanged.
    _setcurrentController(nullptr);
}


void LibraryEditor::setisPrimaryWindow(bool value)
{
    if (_isPrimaryWindow == value)
        return;
    _isPrimaryWindow = value;
    Q_EMIT isPrimaryWindowChanged();
}


void LibraryEditor::setwindowWidth(int value)
{
    // Passed on before the comparison, as in the other geometry setters: setting 900 twice tells
    // the controller twice but emits the signal once.
    if (_currentController != nullptr)
        _currentController->setwindowWidth(value);
    if (_windowWidth == value)
        return;
    _windowWidth = value;
    Q_EMIT windowWidthChanged();
}


void LibraryEditor::setwindowHeight(int value)
{
    if (_currentController != nullptr)
        _currentController->setwindowHeight(value);
    if (_windowHeight == value)
        return;
    _windowHeight = value;
    Q_EMIT windowHeightChanged();
}


void LibraryEditor::setwindowTitle(const QString& value)
{
    if (_windowTitle == value)
        return;
    _windowTitle = value;
    Q_EMIT windowTitleChanged(value);
}


void LibraryEditor::setxPosition(int value)
{
    if (_currentController != nullptr)
        _currentController->setxPosition(value);
    if (_xPosition == value)
        return;
    _xPosition = value;
    Q_EMIT xPositionChanged();
}


void LibraryEditor::setyPosition(int value)
{
    if (_currentController != nullptr)
        _currentController->setyPosition(value);
    if (_yPosition == value)
        return;
    _yPosition = value;
    Q_EMIT yPositionChanged();
}


void LibraryEditor::setisActiveWindow(bool value)
{
    if (_isActiveWindow == value)
        return;
    _isActiveWindow = value;
    Q_EMIT isActiveWindowChanged();
}


void LibraryEditor::setwindowState(Qt::WindowStates value)
{
    if (_windowState == value)
        return;
    _windowState = value;
    Q_EMIT windowStateChanged();
}


void LibraryEditor::setleftPanelVisible(bool value)
{
    if (_leftPanelVisible == value)
        return;
    _leftPanelVisible = value;
    Q_EMIT leftPanelVisibleChanged();
}


void LibraryEditor::setleftPanelWidth(int value)
{
    if (_currentController != nullptr)
        _currentController->setleftPanelWidth(value);
    if (_leftPanelWidth == value)
        return;
    _leftPanelWidth = value;
    Q_EMIT leftPanelWidthChanged();
}


void LibraryEditor::setleftPanelWindow(QQuickWindow* value)
{
    if (_leftPanelWindow == value)
        return;
    // The watch has to move with the pointer: the slot does not look at its sender, so the end of
    // a former window would otherwise clear the new one.
    if (_leftPanelWindow != nullptr)
        disconnect(_leftPanelWindow, &QObject::destroyed, this, &LibraryEditor::_onLeftPanelWindowDestroyed);
    _leftPanelWindow = value;
    if (_leftPanelWindow != nullptr)
        connect(_leftPanelWindow, &QObject::destroyed, this, &LibraryEditor::_onLeftPanelWindowDestroyed);
    Q_EMIT leftPanelWindowChanged();
}


bool LibraryEditor::displaysQWidget() const
{
    return (_currentPlugin != nullptr) && (_currentPlugin->type() == TarnelLibraryPluginType::QWIDGET);
}


bool LibraryEditor::isVisible() const
{
    // A window that is open but not active counts as not visible.
    return !_windowState.testFlag(Qt::WindowMinimized) && _isActiveWindow;
}


void LibraryEditor::setexpandQmlViewLastRequester(QObject* value)
{
    if (_expandQmlViewLastRequester == value)
        return;
    // Same hand-over as for the left panel's window, and for the same reason.
    if (_expandQmlViewLastRequester != nullptr)
        disconnect(_expandQmlViewLastRequester, &QObject::destroyed, this,
                   &LibraryEditor::_onExpandQmlViewLastRequesterDestroyed);
    _expandQmlViewLastRequester = value;
    if (_expandQmlViewLastRequester != nullptr)
        connect(_expandQmlViewLastRequester, &QObject::destroyed, this,
                &LibraryEditor::_onExpandQmlViewLastRequesterDestroyed);
    Q_EMIT expandQmlViewLastRequesterChanged();
}


int LibraryEditor::windowMinimumWidth() const
{
    return _isPrimaryWindow ? PRIMARY_WINDOW_MINIMUM_WIDTH : SECONDARY_WINDOW_MINIMUM_WIDTH;
}


void LibraryEditor::init(bool isPrimaryWindow)
{
    // All of these come before the plug-in is chosen: its controller is created from the primary
    // and panel flags and then receives the sizes.
    setisPrimaryWindow(isPrimaryWindow);
    setleftPanelVisible(isPrimaryWindow);
    setleftPanelWidth(isPrimaryWindow ? DEFAULT_LEFT_PANEL_WIDTH : 0);
    setwindowWidth(_leftPanelVisible ? DEFAULT_WINDOW_WIDTH : DEFAULT_WINDOW_WIDTH - _leftPanelWidth);

    const ZqCustomItemListModel<BaseTarnelLibraryPlugin>& plugins = PluginManager::instance().libraryPluginsAsReference();
    // The first plug-in of the list is the default; with an empty list the editor stays without
    // one.
    if (plugins.count() > 0)
        _setcurrentPlugin(plugins.toList().first(), true);
}


void LibraryEditor::selectPlugin(BaseTarnelLibraryPlugin* plugin)
{
    // Choosing the current plug-in again changes nothing but is still counted as an event; null
    // leaves the editor without plug-in and sends no event.
    _setcurrentPlugin(plugin, true);
    if (plugin != nullptr)
        Analytics::instance().trackEvent(Analytics::LIBRARY_CATEGORY, s_libraryEditorPluginAction(plugin),
                                         QStringLiteral("combobox"), 0);
}


void LibraryEditor::open(QObject* object, const QVariantList& arguments)
{
    // A copy: canOpen() runs plug-in code.
    const QList<BaseTarnelLibraryPlugin*> plugins = PluginManager::instance().libraryPluginsAsReference().toList();
    BaseTarnelLibraryPlugin* chosen = nullptr;
    // List order decides: the first plug-in that accepts the object wins and later ones are not
    // asked. When none accepts, the current one stays.
    for (BaseTarnelLibraryPlugin* plugin : plugins) {
        if ((plugin != nullptr) && plugin->canOpen(object, arguments)) {
            chosen = plugin;
            break;
        }
    }
    if (chosen == nullptr)
        return;

    // False, because the controller is opened just below with the object; true would first open it
    // empty. If the chosen plug-in is already current, its controller is kept and simply opens the
    // object.
    _setcurrentPlugin(chosen, false);
    if (_currentController != nullptr)
        _currentController->open(object, arguments);
    Analytics::instance().trackEvent(Analytics::LIBRARY_CATEGORY, s_libraryEditorPluginAction(chosen),
                                     QStringLiteral("openInstance"), 0);
}


void LibraryEditor::expandQmlView(QObject* requester)
{
    // Stored before the signal, so that a handler already sees who asked.
    setexpandQmlViewLastRequester(requester);
    Q_EMIT expandLeftPanelOverQWidget();
}


void LibraryEditor::resetQmlView(QObject* requester)
{
    // Only the latest requester can fold the panel back: after A and then B expanded it, a reset
    // from A is ignored and one from B goes through. Without a known requester anyone may reset.
    if ((_expandQmlViewLastRequester == nullptr) || (_expandQmlViewLastRequester == requester))
        Q_EMIT resetLeftPanel();
}


void LibraryEditor::clear()
{
    if (_currentPlugin == nullptr)
        return;
    // The controller closes while its plug-in is still the current one, the order
    // _setcurrentPlugin() follows too.
    _setcurrentController(nullptr);
    disconnect(_currentPlugin, &QObject::destroyed, this, &LibraryEditor::_onCurrentPluginDestroyed);
    _currentPlugin = nullptr;
    Q_EMIT currentPluginChanged();
    Q_EMIT displaysQWidgetChanged();
}


void LibraryEditor::_setcurrentPlugin(BaseTarnelLibraryPlugin* plugin, bool openController)
{
    if (_currentPlugin == plugin)
        return;

    if (_currentPlugin != nullptr) {
        // Announces a null controller on the way, so a switch emits currentControllerChanged twice
        // when the new plug-in supplies a controller.
        _setcurrentController(nullptr);
        disconnect(_currentPlugin, &QObject::destroyed, this, &LibraryEditor::_onCurrentPluginDestroyed);
    }

    _currentPlugin = plugin;
    if (_currentPlugin != nullptr) {
        connect(_currentPlugin, &QObject::destroyed, this, &LibraryEditor::_onCurrentPluginDestroyed);
        BaseTarnelLibraryController* controller = _currentPlugin->createController(_isPrimaryWindow, _leftPanelVisible);
        if (controller != nullptr) {
            // Installed before it is opened: by then it knows the window's geometry, and a title
            // it sets while opening reaches the editor. A plug-in that returns no controller still
            // becomes current.
            _setcurrentController(controller);
            if (openController)
                controller->open(nullptr, QVariantList());
        }
    }

    Q_EMIT currentPluginChanged();
    Q_EMIT displaysQWidgetChanged();
}


void LibraryEditor::_setcurrentController(BaseTarnelLibraryController* controller)
{
    // Also protects the current controller, which would otherwise be deleted below and then
    // installed again.
    if (_currentController == controller)
        return;

    if (_currentController != nullptr) {
        BaseTarnelLibraryController* previous = _currentController;
        // Forgotten first: nothing the controller does while it closes reaches this editor.
        _currentController = nullptr;
        // Cuts both directions, including the destroyed signal, so the delete below does not come
        // back through _onCurrentControllerDestroyed().
        disconnect(previous, nullptr, this, nullptr);
        disconnect(this, nullptr, previous, nullptr);
        previous->aboutToBeReplaced();
        previous->aboutToBeDeleted();
        // Immediate, not deferred: both notices have been handled by now, and no caller further up
        // may still be using the controller.
        delete previous;
    }

    _currentController = controller;
    if (_currentController != nullptr) {
        QJSEngine::setObjectOwnership(_currentController, QJSEngine::CppOwnership);
        connect(_currentController, &QObject::destroyed, this, &LibraryEditor::_onCurrentControllerDestroyed);
        connect(_currentController, &BaseTarnelLibraryController::setwindowTitle, this, &LibraryEditor::setwindowTitle);
        connect(_currentController, &BaseTarnelLibraryController::closeWindow, this, &LibraryEditor::closeWindow);
        // The setters forward only what is set from now on, so a new controller has to be given
        // the present values once.
        _currentController->setleftPanelWidth(_leftPanelWidth);
        _currentController->setwindowWidth(_windowWidth);
        _currentController->setwindowHeight(_windowHeight);
        _currentController->setxPosition(_xPosition);
        _currentController->setyPosition(_yPosition);
    }

    Q_EMIT currentControllerChanged();
}


void LibraryEditor::_onCurrentPluginDestroyed()
{
    // Cleared first: closing the controller emits a signal, and a handler that calls
    // displaysQWidget() would otherwise ask a half-destroyed plug-in for its type.
    _currentPlugin = nullptr;
    _setcurrentController(nullptr);
    Q_EMIT currentPluginChanged();
    Q_EMIT displaysQWidgetChanged();
}


void LibraryEditor::_onCurrentControllerDestroyed()
{
    // Ignores the end of a controller that is no longer the current one.
    if (sender() != _currentController)
        return;
    // Only forgotten, with no closing notices, since the object is already going. The plug-in
    // stays current without a controller.
    _currentController = nullptr;
    Q_EMIT currentControllerChanged();
}


void LibraryEditor::_onLeftPanelWindowDestroyed()
{
    // Cleared before the signal, so that handlers read null rather than a dead window.
    _leftPanelWindow = nullptr;
    Q_EMIT leftPanelWindowChanged();
}


void LibraryEditor::_onExpandQmlViewLastRequesterDestroyed()
{
    // From here on resetQmlView() accepts any requester, so the panel can still be folded back
    // after the one that expanded it is gone.
    _expandQmlViewLastRequester = nullptr;
    Q_EMIT expandQmlViewLastRequesterChanged();
}
