/*
 * Ties a QML item to one system view by registering it with the SystemViewManager, which hands
 * over the view's interaction context through setcontext(). Completion, a change of window and a
 * change of view each lead to registering or unregistering, so QML may set them in any order. The
 * destroyed signals of the view and the context clear the raw pointers kept here.
 */
#include "systemviewcontextquery.h"

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>
#include <TarnelFramework/systemview/systemviewmanager.h>

SystemViewContextQuery::SystemViewContextQuery(QQuickItem* parent)
    : QQuickItem(parent)
{
    _windowChangedConnection =
        connect(this, &QQuickItem::windowChanged, this, &SystemViewContextQuery::_onWindowChanged);
}

SystemViewContextQuery::~SystemViewContextQuery()
{
    // Cut first, so that a window change while the base item is torn down cannot call a slot of
    // this half-destroyed object.
    disconnect(_windowChangedConnection);
    setsystemView(nullptr);
    disconnect(_contextDestroyedConnection);
}

void SystemViewContextQuery::setsystemView(SystemView* view)
{
    if (_systemView == view)
        return;
    disconnect(_systemViewDestroyedConnection);
    _systemView = view;
    if (view != nullptr)
        _systemViewDestroyedConnection =
            connect(view, &QObject::destroyed, this, &SystemViewContextQuery::_onSystemViewDestroyed);
    // Needs the new _systemView in place. In a complete query with a window, going from one view
    // straight to another calls addQuery() again with no removeQuery() between.
    _updateRegistration();
    Q_EMIT systemViewChanged();
}

void SystemViewContextQuery::setcontext(FullSystemViewInteractionContext* context)
{
    if (_context == context)
        return;
    disconnect(_contextDestroyedConnection);
    _context = context;
    if (context != nullptr)
        _contextDestroyedConnection =
            connect(context, &QObject::destroyed, this, &SystemViewContextQuery::_oncontextDestroyed);
    Q_EMIT contextChanged();
}

void SystemViewContextQuery::componentComplete()
{
    QQuickItem::componentComplete();
    _complete = true;
    if (window() != nullptr)
        _register();
}

void SystemViewContextQuery::_onWindowChanged()
{
    _updateRegistration();
}

// Both pointers are null before any signal, so a handler of contextChanged() already sees no view.
// removeQuery() also runs after that and cannot find the query by its systemView().
void SystemViewContextQuery::_onSystemViewDestroyed()
{
    disconnect(_systemViewDestroyedConnection);
    _systemView = nullptr;
    disconnect(_contextDestroyedConnection);
    _context = nullptr;
    _unregister();
    Q_EMIT contextChanged();
    Q_EMIT systemViewChanged();
}

void SystemViewContextQuery::_oncontextDestroyed()
{
    disconnect(_contextDestroyedConnection);
    _context = nullptr;
    Q_EMIT contextChanged();
}

void SystemViewContextQuery::_updateRegistration()
{
    if (_complete && _systemView != nullptr && window() != nullptr)
        _register();
    else
        _unregister();
}

void SystemViewContextQuery::_register()
{
    // The manager registers the query for its view and window and hands it the
    // view's context through setcontext().
    SystemViewManager::instance().addQuery(this);
}

void SystemViewContextQuery::_unregister()
{
    SystemViewManager::instance().removeQuery(this);
}
