/*
 * Relays an action and an interaction context to the root item of a loaded QML file.
 * CustomActionTargets holds both values and calls back on a change; that callback and the arrival
 * of an item both end in _updateItem(), which hands over the pair.
 */
#include "customactioncontainer.h"

#include "customactiontargets_p.h"

#include <QQmlInfo>

#include <TarnelFramework/systemview/model/systemviewaction.h>
#include <TarnelFramework/systemview/model/systemviewinteractioncontext.h>
#include <TarnelFramework/systemview/quickitems/customactionrootitem.h>

CustomActionContainer::CustomActionContainer(QQuickItem* parent)
    : BaseCustomLoader(parent)
    , _targets(std::make_unique<CustomActionTargets>(this, [this](bool isAction) {
        // The root item is updated before the signal, so handlers outside find it already holding
        // the new value.
        _updateItem();
        if (isAction)
            Q_EMIT actionChanged();
        else
            Q_EMIT contextChanged();
    }))
{
}

// Defined here because the unique_ptr needs the complete CustomActionTargets type, which the
// header only forward-declares.
CustomActionContainer::~CustomActionContainer() = default;

SystemViewAction* CustomActionContainer::action() const
{
    return _targets->action();
}

void CustomActionContainer::setaction(SystemViewAction* value)
{
    _targets->setAction(value);
}

SystemViewInteractionContext* CustomActionContainer::context() const
{
    return _targets->context();
}

void CustomActionContainer::setcontext(SystemViewInteractionContext* value)
{
    _targets->setContext(value);
}

void CustomActionContainer::_onItemChanged()
{
    _updateItem();
}

void CustomActionContainer::_updateItem()
{
    if (!isComponentComplete())
        return;
    QObject* loaded = item();
    if (loaded == nullptr)
        return;
    if (auto* root = qobject_cast<CustomActionRootItem*>(loaded)) {
        // Both values are passed even if one changed, the action first.
        root->setaction(_targets->action());
        root->setcontext(_targets->context());
    } else {
        qmlWarning(this) << "The root QML item of " << source().toString() << " is not a CustomActionRootItem";
    }
}
