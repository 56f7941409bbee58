#include "customactionrootitem.h"

#include <QQmlInfo>

#include <TarnelFramework/systemview/model/systemviewaction.h>
#include <TarnelFramework/systemview/model/systemviewinteractioncontext.h>

CustomActionRootItem::CustomActionRootItem(QQuickItem* parent)
    : QQuickItem(parent)
{
}

CustomActionRootItem::~CustomActionRootItem()
{
    disconnect(_actionDestroyedConnection);
    disconnect(_contextDestroyedConnection);
}

void CustomActionRootItem::setaction(SystemViewAction* value)
{
    if (_action == value)
        return;
    disconnect(_actionDestroyedConnection);
    _action = value;
    if (value != nullptr)
        _actionDestroyedConnection =
            connect(value, &QObject::destroyed, this, &CustomActionRootItem::_onActionDestroyed);
    Q_EMIT actionChanged();
}

void CustomActionRootItem::setcontext(SystemViewInteractionContext* value)
{
    if (_context == value)
        return;
    disconnect(_contextDestroyedConnection);
    _context = value;
    if (value != nullptr)
        _contextDestroyedConnection =
            connect(value, &QObject::destroyed, this, &CustomActionRootItem::_onContextDestroyed);
    Q_EMIT contextChanged();
}

void CustomActionRootItem::execute(const QVariant& qmlData)
{
    if ((_action != nullptr) && (_context != nullptr))
        _action->execute(_context, qmlData);
    else if (_action != nullptr)
        qmlWarning(this) << "Cannot execute action: context is null";
    else if (_context != nullptr)
        qmlWarning(this) << "Cannot execute action: action is null";
    else
        qmlWarning(this) << "Cannot execute action: action and context are null";
}

void CustomActionRootItem::_onActionDestroyed()
{
    _action = nullptr;
    Q_EMIT actionChanged();
}

void CustomActionRootItem::_onContextDestroyed()
{
    _context = nullptr;
    Q_EMIT contextChanged();
}
