/*
 * Makes the timeline classes available to QML files that import OrvalinkTarnel 1.0. The method
 * hands each class to Qt's type registry, which the whole process shares, so one call also serves
 * engines created later. The document, drag-and-drop, logs, plug-in and snippet modules register
 * under the same import, so a new type name must not be in use there either.
 */
#include "chronoboardmodule.h"

#include <QtQml/qqml.h>

#include <TarnelFramework/chronoboard/abstractline.h>
#include <TarnelFramework/chronoboard/abstracttimelineinstance.h>
#include <TarnelFramework/chronoboard/abstracttimelineitem.h>
#include <TarnelFramework/chronoboard/condition.h>
#include <TarnelFramework/chronoboard/conditiontype.h>
#include <TarnelFramework/chronoboard/effect.h>
#include <TarnelFramework/chronoboard/effecttype.h>
#include <TarnelFramework/chronoboard/event.h>
#include <TarnelFramework/chronoboard/eventexecution.h>
#include <TarnelFramework/chronoboard/eventexecutionstate.h>
#include <TarnelFramework/chronoboard/eventinstance.h>
#include <TarnelFramework/chronoboard/eventline.h>
#include <TarnelFramework/chronoboard/mappingeffectagentsortfilter.h>
#include <TarnelFramework/chronoboard/operator.h>
#include <TarnelFramework/chronoboard/pattern.h>
#include <TarnelFramework/chronoboard/patterninstance.h>
#include <TarnelFramework/chronoboard/patternline.h>
#include <TarnelFramework/chronoboard/referenceevent.h>
#include <TarnelFramework/chronoboard/referenceeventinstance.h>
#include <TarnelFramework/chronoboard/referenceeventline.h>
#include <TarnelFramework/chronoboard/serviceeffect.h>
#include <TarnelFramework/chronoboard/serviceeffectargument.h>
#include <TarnelFramework/chronoboard/temporality.h>
#include <TarnelFramework/chronoboard/timeline.h>
#include <TarnelFramework/chronoboard/timelineitemtype.h>
#include <TarnelFramework/chronoboard/triggering.h>

// Works through three kinds of registration, which differ in what QML may do with a type: use a
// singleton, only name the type, or create objects of it. No call depends on the result of
// another.
void ChronoboardModule::registerQmlTypes()
{
    const char* const uri = "OrvalinkTarnel";

    // Qt only stores the callback here and runs it when an engine first needs the singleton, once
    // for each engine. QML goes through the type name, as in Operator.someMember, and does not
    // create the object itself.
    qmlRegisterSingletonType<ConditionType>(uri, 1, 0, "ConditionType", &ConditionType::qmlSingleton);
    qmlRegisterSingletonType<EffectType>(uri, 1, 0, "EffectType", &EffectType::qmlSingleton);
    qmlRegisterSingletonType<EventExecutionState>(uri, 1, 0, "EventExecutionState",
                                                  &EventExecutionState::qmlSingleton);
    qmlRegisterSingletonType<Operator>(uri, 1, 0, "Operator", &Operator::qmlSingleton);
    qmlRegisterSingletonType<Temporality>(uri, 1, 0, "Temporality", &Temporality::qmlSingleton);
    qmlRegisterSingletonType<TimelineItemType>(uri, 1, 0, "TimelineItemType", &TimelineItemType::qmlSingleton);

    // Qt reports this text as the error when a QML file tries to create one of the types below,
    // for example with Timeline {}.
    const QString internalClass = QStringLiteral("Internal class");
    // An uncreatable type can still serve in QML as a property type and for its enums, while its
    // objects come from C++. The class needs no default constructor and may be abstract.
    qmlRegisterUncreatableType<AbstractLine>(uri, 1, 0, "AbstractLine", internalClass);
    qmlRegisterUncreatableType<AbstractTimelineInstance>(uri, 1, 0, "AbstractTimelineInstance", internalClass);
    qmlRegisterUncreatableType<AbstractTimelineItem>(uri, 1, 0, "AbstractTimelineItem", internalClass);
    qmlRegisterUncreatableType<Condition>(uri, 1, 0, "Condition", internalClass);
    qmlRegisterUncreatableType<Effect>(uri, 1, 0, "Effect", internalClass);
    qmlRegisterUncreatableType<Event>(uri, 1, 0, "Event", internalClass);
    qmlRegisterUncreatableType<EventExecution>(uri, 1, 0, "EventExecution", internalClass);
    qmlRegisterUncreatableType<EventInstance>(uri, 1, 0, "EventInstance", internalClass);
    qmlRegisterUncreatableType<EventLine>(uri, 1, 0, "EventLine", internalClass);
    qmlRegisterUncreatableType<Pattern>(uri, 1, 0, "Pattern", internalClass);
    qmlRegisterUncreatableType<PatternInstance>(uri, 1, 0, "PatternInstance", internalClass);
    qmlRegisterUncreatableType<PatternLine>(uri, 1, 0, "PatternLine", internalClass);
    qmlRegisterUncreatableType<ReferenceEvent>(uri, 1, 0, "ReferenceEvent", internalClass);
    qmlRegisterUncreatableType<ReferenceEventInstance>(uri, 1, 0, "ReferenceEventInstance", internalClass);
    qmlRegisterUncreatableType<ReferenceEventLine>(uri, 1, 0, "ReferenceEventLine", internalClass);
    qmlRegisterUncreatableType<ServiceEffect>(uri, 1, 0, "ServiceEffect", internalClass);
    qmlRegisterUncreatableType<ServiceEffectArgument>(uri, 1, 0, "ServiceEffectArgument", internalClass);
    qmlRegisterUncreatableType<Timeline>(uri, 1, 0, "Timeline", internalClass);
    qmlRegisterUncreatableType<Triggering>(uri, 1, 0, "Triggering", internalClass);

    // QML creates this one itself, so the class must keep a constructor that can be called without
    // arguments; otherwise this line does not compile.
    qmlRegisterType<MappingEffectAgentSortFilter>(uri, 1, 0, "MappingEffectAgentSortFilter");
}
