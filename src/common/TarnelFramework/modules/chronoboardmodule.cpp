#include "chronoboardmodule.h"

#include <QtQml/qqml.h>

#include <TarnelFramework/chronoboard/condition.h>
#include <TarnelFramework/chronoboard/conditiontype.h>
#include <TarnelFramework/chronoboard/effect.h>
#include <TarnelFramework/chronoboard/effecttype.h>
#include <TarnelFramework/chronoboard/eventexecutionstate.h>
#include <TarnelFramework/chronoboard/mappingeffectagentsortfilter.h>
#include <TarnelFramework/chronoboard/operator.h>
#include <TarnelFramework/chronoboard/serviceeffect.h>
#include <TarnelFramework/chronoboard/serviceeffectargument.h>
#include <TarnelFramework/chronoboard/temporality.h>
#include <TarnelFramework/chronoboard/timelineitemtype.h>

void ChronoboardModule::registerQmlTypes()
{
    const char* const uri = "OrvalinkTarnel";

    qmlRegisterSingletonType<ConditionType>(uri, 1, 0, "ConditionType", &ConditionType::qmlSingleton);
    qmlRegisterSingletonType<EffectType>(uri, 1, 0, "EffectType", &EffectType::qmlSingleton);
    qmlRegisterSingletonType<EventExecutionState>(uri, 1, 0, "EventExecutionState",
                                                  &EventExecutionState::qmlSingleton);
    qmlRegisterSingletonType<Operator>(uri, 1, 0, "Operator", &Operator::qmlSingleton);
    qmlRegisterSingletonType<Temporality>(uri, 1, 0, "Temporality", &Temporality::qmlSingleton);
    qmlRegisterSingletonType<TimelineItemType>(uri, 1, 0, "TimelineItemType", &TimelineItemType::qmlSingleton);

    const QString internalClass = QStringLiteral("Internal class");
    qmlRegisterUncreatableType<Condition>(uri, 1, 0, "Condition", internalClass);
    qmlRegisterUncreatableType<Effect>(uri, 1, 0, "Effect", internalClass);
    qmlRegisterUncreatableType<ServiceEffect>(uri, 1, 0, "ServiceEffect", internalClass);
    qmlRegisterUncreatableType<ServiceEffectArgument>(uri, 1, 0, "ServiceEffectArgument", internalClass);

    qmlRegisterType<MappingEffectAgentSortFilter>(uri, 1, 0, "MappingEffectAgentSortFilter");
}
