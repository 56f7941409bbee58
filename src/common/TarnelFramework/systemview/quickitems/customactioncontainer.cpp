#include "customactioncontainer.h"

#include <QQmlInfo>

#include <TarnelFramework/systemview/model/systemviewaction.h>
#include <TarnelFramework/systemview/model/systemviewinteractioncontext.h>
#include <TarnelFramework/systemview/quickitems/customactionrootitem.h>

CustomActionContainer::CustomActionContainer(QQuickItem* parent)
    : BaseCustomLoader(parent)
{
}

CustomActionContainer::~CustomActionContainer()
{
    disconnect(_actionDestroyedConnection);
    disconnect(_contextDestroyedConnection);
}

void CustomActionContainer::setaction(SystemViewAction* value)
{
    if (_action == value)
        return;
    disconnect(_actionDestroyedConnection);
    _action = value;
    if (value != nullptr)
        _actionDestroyedConnection =
            connect(value, &QObject::destroyed, this, &CustomActionContainer::_onActionDestroyed);
    Q_EMIT actionChanged();
    _updateItem();
}

void CustomActionContainer::setcontext(SystemViewInteractionContext* value)
{
    if (_context == value)
        return;
    disconnect(_contextDestroyedConnection);
    _context = value;
    if (value != nullptr)
        _contextDestroyedConnection =
            connect(value, &QObject::destroyed, this, &CustomActionContainer::_onContextDestroyed);
    Q_EMIT contextChanged();
    _updateItem();
}

void CustomActionContainer::_onItemChanged()
{
    _updateItem();
}

void CustomActionContainer::_onActionDestroyed()
{
    _action = nullptr;
    _updateItem();
    Q_EMIT actionChanged();
}

void CustomActionContainer::_onContextDestroyed()
{
    _context = nullptr;
    _updateItem();
    Q_EMIT contextChanged();
}

void CustomActionContainer::_updateItem()
{
    if (!isComponentComplete())
        return;
    QObject* loaded = item();
    if (loaded == nullptr)
        return;
    if (auto* root = qobject_cast<CustomActionRootItem*>(loaded)) {
        root->setaction(_action);
        root->setcontext(_context);
    } else {
        qmlWarning(this) << "The root QML item of " << source().toString() << " is not a CustomActionRootItem";
    }
}
