/*
 * Keeps one interaction context per system view and works out which of them belongs to the focused
 * window. Queries register through addQuery, which records their view and window and creates the
 * context on demand; when the last query of a view is removed, the context is dropped.
 * _updateDataBasedOnFocusWindow goes from window to view to context, and the cut, copy and single
 * selection properties answer from the result. Instances to paste are held here as JSON and handed
 * to the contexts, so that the views share one clipboard. Views, windows and contexts can be
 * destroyed at their own time, so the destroyed handlers must keep the maps in step.
 */
#include "systemviewmanager.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QJSEngine>
#include <QMimeData>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cassert>
#include <cmath>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbaseinstance.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>
#include <TarnelFramework/systemview/quickitems/systemviewcontextquery.h>

const QString SystemViewManager::DRAGNDROP_KEY_AGENT_INSTANCE = QStringLiteral("AGENT_INSTANCE");
const QString SystemViewManager::DRAGNDROP_KEY_BASIC_INSTANCE = QStringLiteral("BASIC_INSTANCE");
const QString SystemViewManager::DRAGNDROP_KEY_IO = QStringLiteral("IO");
const QString SystemViewManager::DRAGNDROP_KEY_SPLITTER = QStringLiteral("SPLITTER");
const QString SystemViewManager::DRAGNDROP_KEY_TRIGGER = QStringLiteral("TRIGGER");

namespace {

/// Delay before a newly selected view is fitted in the canvas, so that the canvas has bound to it.
constexpr int s_systemviewmanager_fitDelayMs = 20;

} // namespace


SystemViewManager& SystemViewManager::instance()
{
    // Built on the first call and destroyed at program exit, in reverse order of construction
    // relative to other such statics.
    static SystemViewManager manager;
    return manager;
}

QObject* SystemViewManager::qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(engine)
    Q_UNUSED(scriptEngine)
    return &instance();
}

SystemViewManager::SystemViewManager(QObject* parent)
    : QObject(parent)
{
    // A QML engine takes ownership of the object a singleton provider returns unless C++ ownership
    // is set explicitly; it would then delete this static object.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    // Built first so that they are destroyed after the manager, whose contexts refer to their views.
    SystemDocumentHandler::instance();
    connect(&NetworkConfiguration::instance(), &NetworkConfiguration::isConnectedChanged, this,
            &SystemViewManager::isConnectedChanged);
    connect(&SystemDocumentHandler::instance(), &SystemDocumentHandler::documentChanged, this,
            &SystemViewManager::_onDocumentChanged);
    // A document that is already set will not send documentChanged, so the handler is run once by
    // hand.
    _onDocumentChanged();
    if (qGuiApp == nullptr) {
        qWarning() << Q_FUNC_INFO
                   << "warning: qGuiApp does not exist yet, SystemViewSelectionManager will not be able to track "
                      "focus window changes";
        return;
    }
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &SystemViewManager::canPasteFromClipboardChanged);
    _focusWindowConnection = connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
                                     &SystemViewManager::_updateDataBasedOnFocusWindow);
    _updateDataBasedOnFocusWindow();
}

SystemViewManager::~SystemViewManager()
{
    // Focus changes must not reach the manager while clearAll takes its maps apart.
    disconnect(_focusWindowConnection);
    clearAll();
}


// Properties ------------------------------------------------------------------------

bool SystemViewManager::singleInstanceSelected() const
{
    return (_focusWindowInteractionContext != nullptr) && _focusWindowInteractionContext->singleInstanceSelected();
}

bool SystemViewManager::canCut() const
{
    // Cutting needs at least something deletable, whereas copying below is content with instances
    // of whatever kind.
    return (_focusWindowInteractionContext != nullptr) && _focusWindowInteractionContext->hasDeletableInstances();
}

bool SystemViewManager::canCopy() const
{
    return (_focusWindowInteractionContext != nullptr) && _focusWindowInteractionContext->hasInstances();
}

bool SystemViewManager::canPasteFromClipboard() const
{
    // The clipboard belongs to the GUI application and cannot be asked for without one. Only image
    // data counts here; instances waiting in _jsonToPaste play no part.
    if (qGuiApp == nullptr)
        return false;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return (data != nullptr) && data->hasImage();
}

bool SystemViewManager::isConnected() const
{
    return NetworkConfiguration::instance().isConnected();
}

void SystemViewManager::setshowLinks(bool value)
{
    if (_showLinks == value)
        return;
    _showLinks = value;
    Q_EMIT showLinksChanged();
}

void SystemViewManager::setlinkDragInProgress(bool value)
{
    if (_linkDragInProgress == value)
        return;
    _linkDragInProgress = value;
    Q_EMIT linkDragInProgressChanged();
}

void SystemViewManager::setallowAppearAnimation(bool value)
{
    if (_allowAppearAnimation == value)
        return;
    _allowAppearAnimation = value;
    Q_EMIT allowAppearAnimationChanged();
}

void SystemViewManager::_setjsonToPaste(const QJsonObject& json, qsizetype numberOfInstances)
{
    // The JSON alone decides whether there is something new to store; the count is not compared
    // here.
    if (json == _jsonToPaste)
        return;
    numberOfInstances = std::max<qsizetype>(numberOfInstances, 0);
    // Both comparisons need the old state, so they are prepared before the members are
    // overwritten.
    const bool couldPaste = canPasteInstances();
    const bool countChanged = _numberOfInstancesToPaste != numberOfInstances;
    _jsonToPaste = json;
    _numberOfInstancesToPaste = numberOfInstances;
    // The contexts are updated before the signals go out, so that a slot reacting to them finds
    // contexts and manager in agreement.
    for (FullSystemViewInteractionContext* context : std::as_const(_contextsByView))
        context->setClipboard(_jsonToPaste, _numberOfInstancesToPaste);
    if (couldPaste != canPasteInstances())
        Q_EMIT canPasteInstancesChanged();
    if (countChanged)
        Q_EMIT numberOfInstancesToPasteChanged();
}


// Contexts ------------------------------------------------------------------------

quintptr SystemViewManager::_pointerToKey(QObject* object)
{
    assert(object != nullptr && "object");
    // The address is used only as a map key and is not turned back into a pointer, so a key can be
    // formed for an object that is being destroyed.
    return reinterpret_cast<quintptr>(object);
}

FullSystemViewInteractionContext* SystemViewManager::_getContextForSystemView(SystemView* systemView) const
{
    assert(systemView != nullptr && "systemView");
    return _getContextForSystemViewKey(_pointerToKey(systemView));
}

FullSystemViewInteractionContext* SystemViewManager::_getContextForSystemViewKey(quintptr key) const
{
    return _contextsByView.value(key, nullptr);
}

FullSystemViewInteractionContext* SystemViewManager::_getOrCreateContextForSystemView(SystemView* systemView)
{
    assert(systemView != nullptr && "systemView");
    const quintptr key = _pointerToKey(systemView);
    if (FullSystemViewInteractionContext* existing = _getContextForSystemViewKey(key))
        return existing;

    // The context has no QObject parent: it is the manager that deletes it, later in _dropContext
    // or directly in clearAll.
    auto* context = new FullSystemViewInteractionContext(systemView, nullptr);
    // Catches up with what _setjsonToPaste has already given to the contexts that existed at the
    // time.
    context->setClipboard(_jsonToPaste, _numberOfInstancesToPaste);
    // Dropping a context leaves the connection to its view in place, so when the same view gets
    // another context, the unique connection type used below keeps _onSystemViewDestroyed from
    // being connected twice.
    connect(context, &QObject::destroyed, this, &SystemViewManager::_onContextDestroyed, Qt::UniqueConnection);
    // Keys are addresses: a later view at the same address must not find this context.
    connect(systemView, &QObject::destroyed, this, &SystemViewManager::_onSystemViewDestroyed,
            Qt::UniqueConnection);
    _contextsByView.insert(key, context);
    _viewsByContext.insert(context, systemView);
    // Must come after the inserts: the lookup goes through _contextsByView, and the focused window
    // may have been waiting for this very context.
    _updateDataBasedOnFocusWindow();
    return context;
}

bool SystemViewManager::_dropContext(quintptr key)
{
    // Callers still have to run _updateDataBasedOnFocusWindow, since the dropped context may be
    // the focused one.
    FullSystemViewInteractionContext* context = _contextsByView.take(key);
    if (context == nullptr)
        return false;
    // The maps are put in order right here, so the later deletion has nothing to report.
    disconnect(context, &QObject::destroyed, this, &SystemViewManager::_onContextDestroyed);
    _viewsByContext.remove(context);
    // Deferred deletion keeps the object alive while the caller switches the focus context, which
    // disconnects signals from the old one.
    context->deleteLater();
    return true;
}

void SystemViewManager::_forgetWindowsOfView(QObject* systemView)
{
    // Example: window W registers for view A and then for view B. _viewsByWindow now maps W to B,
    // but the set of A still contains W, so forgetting A must leave the entry of W alone.
    const QSet<QQuickWindow*> windows = _windowsByView.take(systemView);
    for (QQuickWindow* window : windows) {
        // A window that shows another view since keeps that one.
        if (_viewsByWindow.value(window, nullptr) == systemView)
            _viewsByWindow.remove(window);
    }
}

void SystemViewManager::_onContextDestroyed(QObject* context)
{
    // When destroyed is emitted only the QObject part is left and qobject_cast would return null.
    // The pointer serves purely as a key and must not be dereferenced; the same holds in the view
    // and window handlers below.
    auto* key = static_cast<FullSystemViewInteractionContext*>(context);
    if (QObject* systemView = _viewsByContext.take(key))
        _contextsByView.remove(_pointerToKey(systemView));
    _updateDataBasedOnFocusWindow();
}

void SystemViewManager::_onSystemViewDestroyed(QObject* systemView)
{
    _dropContext(_pointerToKey(systemView));
    // The queries may outlive their view. With their entries gone, a later removeQuery for one of
    // them returns at once instead of looking up a dead view.
    const QSet<SystemViewContextQuery*> queries = _queriesByView.take(systemView);
    for (SystemViewContextQuery* query : queries)
        _viewsByQuery.remove(query);
    _forgetWindowsOfView(systemView);
    _updateDataBasedOnFocusWindow();
}

void SystemViewManager::_onWindowDestroyed(QObject* window)
{
    auto* key = static_cast<QQuickWindow*>(window);
    QObject* systemView = _viewsByWindow.take(key);
    // Checked first because operator[] would otherwise add an empty set for a view that is already
    // forgotten.
    if ((systemView != nullptr) && _windowsByView.contains(systemView)) {
        QSet<QQuickWindow*>& windows = _windowsByView[systemView];
        windows.remove(key);
        if (windows.isEmpty())
            _windowsByView.remove(systemView);
    }
    _updateDataBasedOnFocusWindow();
}


// Queries ---------------------------------------------------------------------------

void SystemViewManager::addQuery(SystemViewContextQuery* query)
{
    assert(query != nullptr && "query");
    // A query registers again after its view or window changed, so its old entries go first. If it
    // was the last query of its view, that context is dropped as well and a new one is made below,
    // even for the same view.
    removeQuery(query);
    SystemView* systemView = query->systemView();
    // A query without a view ends up unregistered.
    if (systemView == nullptr)
        return;
    _viewsByQuery.insert(query, systemView);
    _queriesByView[systemView].insert(query);
    if (QQuickWindow* window = query->window()) {
        // Several queries can share a window, and a query can register repeatedly, hence the
        // unique connection.
        connect(window, &QObject::destroyed, this, &SystemViewManager::_onWindowDestroyed, Qt::UniqueConnection);
        _windowsByView[systemView].insert(window);
        // The latest registration wins: a window maps to one view, though a view may have several
        // windows.
        _viewsByWindow.insert(window, systemView);
    }
    FullSystemViewInteractionContext* context = _getOrCreateContextForSystemView(systemView);
    query->setcontext(context);
    _updateDataBasedOnFocusWindow();

    // A window now shows the current view: the fit asked for before is done, once the
    // view's items are laid out.
    SystemDocument* document = SystemDocumentHandler::instance().document();
    // NaN means that no fit is pending. A query without a window, or for a view other than the
    // current one, leaves the request waiting for a later registration.
    if (!std::isnan(_pendingFitPercentage) && query->window() != nullptr && document != nullptr
        && document->currentSystemView() == systemView) {
        const double percentage = _pendingFitPercentage;
        // Reset before the timer starts, so that the next query to register does not schedule the
        // same fit again.
        _pendingFitPercentage = std::numeric_limits<double>::quiet_NaN();
        // The context is also the timer's receiver: if it is destroyed before the delay ends, the
        // lambda does not run and its captured pointer is not used.
        QTimer::singleShot(s_systemviewmanager_fitDelayMs, context,
                           [context, percentage] { Q_EMIT context->fitAllInView(percentage); });
    }
}

void SystemViewManager::removeQuery(SystemViewContextQuery* query)
{
    assert(query != nullptr && "query");
    if (!_viewsByQuery.contains(query))
        return;
    QObject* systemView = _viewsByQuery.take(query);
    auto queries = _queriesByView.find(systemView);
    if (queries == _queriesByView.end())
        return;
    queries->remove(query);
    // With two queries on one view, removing the first stops here and keeps the context for the
    // second; removing the second goes on to drop it.
    if (!queries->isEmpty())
        return;
    _queriesByView.erase(queries);
    _dropContext(_pointerToKey(systemView));
    _forgetWindowsOfView(systemView);
    _updateDataBasedOnFocusWindow();
}


// Focus window ----------------------------------------------------------------------

void SystemViewManager::_updateDataBasedOnFocusWindow()
{
    FullSystemViewInteractionContext* context = nullptr;
    if (qGuiApp != nullptr) {
        // A focused window that is not a Quick window, or no focused window at all, gives a null
        // context, and the selection properties become false.
        if (auto* window = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow())) {
            if (QObject* systemView = _viewsByWindow.value(window, nullptr))
                context = _getContextForSystemViewKey(_pointerToKey(systemView));
        }
    }
    _setfocusWindowInteractioncontext(context);
}

void SystemViewManager::_setfocusWindowInteractioncontext(FullSystemViewInteractionContext* context)
{
    // Callers may update as often as they like, because an unchanged context sends no signals.
    if (_focusWindowInteractionContext == context)
        return;
    if (FullSystemViewInteractionContext* previous = _focusWindowInteractionContext) {
        disconnect(previous, &QObject::destroyed, this, &SystemViewManager::_onFocusWindowInteractionContextDestroyed);
        disconnect(previous, &SystemViewInteractionContext::singleInstanceSelectedChanged, this,
                   &SystemViewManager::singleInstanceSelectedChanged);
        disconnect(previous, &SystemViewInteractionContext::canCutChanged, this, &SystemViewManager::canCutChanged);
        disconnect(previous, &SystemViewInteractionContext::canCopyChanged, this, &SystemViewManager::canCopyChanged);
    }
    // Replaced before the signals are sent, so that listeners who read the properties get the new
    // context's answers.
    _focusWindowInteractionContext = context;
    if (context != nullptr) {
        connect(context, &QObject::destroyed, this, &SystemViewManager::_onFocusWindowInteractionContextDestroyed);
        connect(context, &SystemViewInteractionContext::singleInstanceSelectedChanged, this,
                &SystemViewManager::singleInstanceSelectedChanged);
        connect(context, &SystemViewInteractionContext::canCutChanged, this, &SystemViewManager::canCutChanged);
        connect(context, &SystemViewInteractionContext::canCopyChanged, this, &SystemViewManager::canCopyChanged);
    }
    _emitFocusWindowSignals();
}

void SystemViewManager::_onFocusWindowInteractionContextDestroyed()
{
    // Nothing to disconnect here: Qt removes the connections of a destroyed sender itself.
    _focusWindowInteractionContext = nullptr;
    _emitFocusWindowSignals();
}

void SystemViewManager::_emitFocusWindowSignals()
{
    // Sent without comparing old and new values, so a listener may be notified although its
    // property reads the same.
    Q_EMIT focusWindowInteractionContextChanged();
    Q_EMIT singleInstanceSelectedChanged();
    Q_EMIT canCutChanged();
    Q_EMIT canCopyChanged();
}


// Clearing and the current view -----------------------------------------------------

void SystemViewManager::clear(SystemViewBaseInstance* instance)
{
    assert(instance != nullptr && "instance");
    // An instance that is in no view has nothing to unselect, but the paste data is still emptied,
    // for the contexts of the other views too.
    if (SystemView* systemView = instance->systemView())
        _getOrCreateContextForSystemView(systemView)->unselectAll();
    _setjsonToPaste(QJsonObject(), 0);
}

void SystemViewManager::clearAll()
{
    // Live queries register again when their window, view or completion changes.
    for (const QSet<SystemViewContextQuery*>& queries : std::as_const(_queriesByView)) {
        for (SystemViewContextQuery* query : queries)
            query->setcontext(nullptr);
    }
    _queriesByView.clear();
    _viewsByQuery.clear();
    // Queries and focus let go of the contexts before these are deleted further down, so that
    // neither keeps a dangling pointer.
    _setfocusWindowInteractioncontext(nullptr);

    const QList<FullSystemViewInteractionContext*> contexts = _contextsByView.values();
    // Without this, each deletion below would call back into _onContextDestroyed and update the
    // focus data in the middle of the teardown.
    for (FullSystemViewInteractionContext* context : contexts)
        disconnect(context, &QObject::destroyed, this, &SystemViewManager::_onContextDestroyed);
    // The list above keeps the pointers, so the maps can be emptied first and no lookup made
    // during the deletion finds a half-destroyed context.
    _contextsByView.clear();
    _viewsByContext.clear();
    qDeleteAll(contexts);

    _windowsByView.clear();
    _viewsByWindow.clear();
    _setjsonToPaste(QJsonObject(), 0);
}

void SystemViewManager::doSelectSystemView(SystemView* systemView)
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    SystemDocument* document = handler.document();
    SystemView* current = (document != nullptr) ? document->currentSystemView() : nullptr;
    // Without a document the current view counts as null, so selecting null returns here, while
    // selecting a real view requires a document.
    if (current == systemView)
        return;
    assert(document != nullptr && "document");

    // Must precede the switch, while the view being left is still the current one.
    if (current != nullptr)
        _getOrCreateContextForSystemView(current)->closeAllPalettes();

    // Switched off only for the duration of the switch, so it affects what reacts to the new view
    // synchronously. Afterwards it is on, whatever it was before.
    setallowAppearAnimation(false);
    document->setcurrentSystemView(systemView);
    setallowAppearAnimation(true);

    if (systemView != nullptr) {
        // The context may be created here before a query has registered for the view; addQuery
        // then finds and reuses it, so the fit scheduled below reaches the canvas that has bound
        // to it meanwhile.
        FullSystemViewInteractionContext* context = _getOrCreateContextForSystemView(systemView);
        QTimer::singleShot(s_systemviewmanager_fitDelayMs, context,
                           [context] { Q_EMIT context->fitAllInView(1.0); });
    }
}
