/*
 * Keeps the properties that describe an action to QML and runs it. The setters with a change
 * signal emit it only when the stored value differs. Running goes through execute, which reports
 * the use, calls the subclass's _execute and then lets the returned behaviour decide what happens
 * to the selection or the list of actions.
 */
#include "systemviewaction.h"

#include <QJSEngine>
#include <QPointer>
#include <QtMath>

#include <TarnelFramework/global/analytics.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>

ZQ_QML_ENUM_DEFINITIONS(SystemViewActionWidgetType)
ZQ_QML_ENUM_DEFINITIONS(SystemViewActionPostExecuteBehavior)

SystemViewAction::SystemViewAction(SystemViewActionWidgetType::Value widgetType, QObject* parent)
    : QObject(parent)
    , _widgetType(widgetType)
{
    // Keeps the QML engine from garbage-collecting an action that the C++ side still lists.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

SystemViewAction::~SystemViewAction() = default;

void SystemViewAction::setpreferredIndex(int value)
{
    if (_preferredIndex == value)
        return;
    _preferredIndex = value;
    Q_EMIT preferredIndexChanged();
}

void SystemViewAction::settooltip(const QString& value)
{
    if (_tooltip == value)
        return;
    _tooltip = value;
    Q_EMIT tooltipChanged();
}

void SystemViewAction::settext(const QString& value)
{
    if (_text == value)
        return;
    _text = value;
    Q_EMIT textChanged();
}

void SystemViewAction::seticon(const QUrl& value)
{
    if (_icon == value)
        return;
    _icon = value;
    Q_EMIT iconChanged();
}

void SystemViewAction::setqmlUrl(const QUrl& value)
{
    if (_qmlUrl == value)
        return;
    _qmlUrl = value;
    Q_EMIT qmlUrlChanged();
}

void SystemViewAction::setqmlImplicitWidth(double value)
{
    // NaN is not a width either.
    if (!(value > 0))
        value = 0;
    // The comparison is relative, so 0 equals only 0 and a change from 0 to 50 is always
    // signalled. A NaN would never compare equal, hence its replacement by 0 above: -5 and NaN
    // both end as 0.
    if (qFuzzyCompare(_qmlImplicitWidth, value))
        return;
    _qmlImplicitWidth = value;
    Q_EMIT qmlImplicitWidthChanged();
}

bool SystemViewAction::isReusableFor(SystemViewInteractionContext* context)
{
    Q_ASSERT(context != nullptr);
    Q_UNUSED(context)
    return false;
}

void SystemViewAction::execute(SystemViewInteractionContext* context, const QVariant& qmlData)
{
    if (context == nullptr) {
        qWarning() << "Can not execute action without a context";
        return;
    }

    // Reported before the action runs, while _name can surely still be read.
    Analytics::instance().trackEvent(Analytics::SYSTEMVIEW_ACTIONS_CATEGORY,
                                     _name.isEmpty() ? QStringLiteral("unnamed") : _name, QString());

    // An action may close the document and with it the context. Once the selection
    // empties, the context deletes its actions, this one included: nothing below
    // touches this object after _execute.
    const QPointer<SystemViewInteractionContext> guardedContext(context);
    // The result is kept in a local variable because the switch below may run after this object is
    // gone.
    const SystemViewActionPostExecuteBehavior::Value behavior = _execute(context, qmlData);
    if (guardedContext.isNull())
        return;

    // Another kind of context still gets its action executed; only the step afterwards is skipped,
    // with a warning.
    auto* fullContext = qobject_cast<FullSystemViewInteractionContext*>(context);
    if (fullContext == nullptr) {
        qWarning() << "context is not a FullSystemViewInteractionContext, can not perform post-execute behavior";
        return;
    }
    switch (behavior) {
    case SystemViewActionPostExecuteBehavior::CLEAR_SELECTION:
        fullContext->unselectAll();
        break;
    case SystemViewActionPostExecuteBehavior::UPDATE_ACTIONS:
        fullContext->updateActions();
        break;
    case SystemViewActionPostExecuteBehavior::NONE:
        break;
    }
}
