#ifndef ACTIONSTESTPLUGINS_H
#define ACTIONSTESTPLUGINS_H

// The actions-factory plug-in of the actions tests and the actions it makes. The plug-in
// is a static plug-in that the test executables import and the plug-in manager loads.

#include <QList>
#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <TarnelFramework/document/views/systemviewbaseinstance.h>
#include <TarnelFramework/plugins/systemviewactionsfactoryplugin.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>
#include <TarnelFramework/systemview/model/systemviewaction.h>

/// An action that records its runs and returns the post-execute behaviour it was made with.
class ActionsTestAction : public SystemViewAction
{
    Q_OBJECT

public:
    ActionsTestAction(SystemViewActionWidgetType::Value widgetType,
                      SystemViewActionPostExecuteBehavior::Value behavior)
        : SystemViewAction(widgetType)
        , behavior(behavior)
    {
    }

    SystemViewActionPostExecuteBehavior::Value behavior;
    /// Selected too (keeping the selection) when the action runs.
    QPointer<SystemViewBaseInstance> alsoSelect;
    int runs = 0;
    QVariant lastData;
    QPointer<SystemViewInteractionContext> lastContext;

protected:
    SystemViewActionPostExecuteBehavior::Value _execute(SystemViewInteractionContext* context,
                                                        const QVariant& qmlData) override
    {
        ++runs;
        lastData = qmlData;
        lastContext = context;
        auto* full = qobject_cast<FullSystemViewInteractionContext*>(context);
        if ((full != nullptr) && (alsoSelect != nullptr))
            full->selectInstance(alsoSelect, true);
        return behavior;
    }
};

/**
 * @brief Offers, for every selection, one new action per entry of `specs`: a map with
 * "widgetType", "behavior", "name", "text", "tooltip", "preferredIndex", "qmlUrl",
 * "qmlImplicitWidth" and "alsoSelect" (an instance), each optional.
 */
class ActionsTestFactoryPlugin : public SystemViewActionsFactoryPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SystemViewActionsFactoryPlugin_iid)

public:
    ActionsTestFactoryPlugin() { setname(QStringLiteral("Test actions")); }

    QList<QVariantMap> specs;
    /// Every action made so far, in creation order (null once deleted).
    QList<QPointer<ActionsTestAction>> made;
    int calls = 0;

    QList<SystemViewAction*> createActions(FullSystemViewInteractionContext* context,
                                           const QList<SystemViewAction*>& currentActions) override
    {
        Q_UNUSED(context)
        Q_UNUSED(currentActions)
        ++calls;
        QList<SystemViewAction*> result;
        for (const QVariantMap& spec : std::as_const(specs)) {
            auto* action = new ActionsTestAction(
                static_cast<SystemViewActionWidgetType::Value>(
                    spec.value(QStringLiteral("widgetType"), int(SystemViewActionWidgetType::TextButton)).toInt()),
                static_cast<SystemViewActionPostExecuteBehavior::Value>(
                    spec.value(QStringLiteral("behavior"), int(SystemViewActionPostExecuteBehavior::NONE)).toInt()));
            action->setname(spec.value(QStringLiteral("name")).toString());
            action->settext(spec.value(QStringLiteral("text"), action->name()).toString());
            action->settooltip(spec.value(QStringLiteral("tooltip")).toString());
            action->setpreferredIndex(
                spec.value(QStringLiteral("preferredIndex"), SystemViewAction::NORMAL_PRIORITY_INDEX).toInt());
            action->setqmlUrl(spec.value(QStringLiteral("qmlUrl")).toUrl());
            action->setqmlImplicitWidth(spec.value(QStringLiteral("qmlImplicitWidth"), 0).toDouble());
            action->alsoSelect = qobject_cast<SystemViewBaseInstance*>(spec.value(QStringLiteral("alsoSelect")).value<QObject*>());
            made.append(action);
            result.append(action);
        }
        return result;
    }
};

#endif // ACTIONSTESTPLUGINS_H
