/*
 * Thin front over a CustomActionTargets helper, which holds both pointers and calls the lambda
 * given in the constructor after a change; the lambda turns its flag into one of the two notify
 * signals. The setters therefore emit nothing themselves. execute() reads both pointers at call
 * time and passes the caller's data on only when both are set.
 */
#include "customactionrootitem.h"

#include "customactiontargets_p.h"

#include <QQmlInfo>

#include <TarnelFramework/systemview/model/systemviewaction.h>
#include <TarnelFramework/systemview/model/systemviewinteractioncontext.h>

CustomActionRootItem::CustomActionRootItem(QQuickItem* parent)
    : QQuickItem(parent)
    , _targets(std::make_unique<CustomActionTargets>(this, [this](bool isAction) {
        if (isAction)
            Q_EMIT actionChanged();
        else
            Q_EMIT contextChanged();
    }))
{
}

CustomActionRootItem::~CustomActionRootItem() = default;

SystemViewAction* CustomActionRootItem::action() const
{
    return _targets->action();
}

void CustomActionRootItem::setaction(SystemViewAction* value)
{
    _targets->setAction(value);
}

SystemViewInteractionContext* CustomActionRootItem::context() const
{
    return _targets->context();
}

void CustomActionRootItem::setcontext(SystemViewInteractionContext* value)
{
    _targets->setContext(value);
}

void CustomActionRootItem::execute(const QVariant& qmlData)
{
    SystemViewAction* action = _targets->action();
    SystemViewInteractionContext* context = _targets->context();
    // A missing target is reported by name, and nothing runs: the call ends after the warning.
    if ((action != nullptr) && (context != nullptr))
        action->execute(context, qmlData);
    else if (action != nullptr)
        qmlWarning(this) << "Cannot execute action: context is null";
    else if (context != nullptr)
        qmlWarning(this) << "Cannot execute action: action is null";
    else
        qmlWarning(this) << "Cannot execute action: action and context are null";
}
