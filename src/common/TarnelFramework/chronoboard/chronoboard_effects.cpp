// The editing of the effects and conditions of events: the public methods that push
// one undo command each, and the do...() changes that the commands run.

#include "chronoboard.h"

#include <QDebug>

#include <TarnelFramework/chronoboard/condition.h>
#include <TarnelFramework/chronoboard/effect.h>
#include <TarnelFramework/undoredo/chronoboard/effectcondition_commands.h>
#include <TarnelFramework/undoredo/undoredo.h>

void Chronoboard::createEmptyValueCondition(Event* event)
{
    if (event != nullptr)
        UndoRedo::instance().push(new CreateEmptyValueConditionCommand(event->orderId()));
}

void Chronoboard::createEmptyAgentCondition(Event* event)
{
    if (event != nullptr)
        UndoRedo::instance().push(new CreateEmptyAgentConditionCommand(event->orderId()));
}

void Chronoboard::deleteEffect(Event* event, Effect* effect)
{
    if ((event != nullptr) && (effect != nullptr))
        UndoRedo::instance().push(new DeleteEffectCommand(event->orderId(), effect->order()));
}

void Chronoboard::deleteCondition(Event* event, Condition* condition)
{
    if ((event != nullptr) && (condition != nullptr))
        UndoRedo::instance().push(new DeleteConditionCommand(event->orderId(), condition->order()));
}

void Chronoboard::moveEffectInList(Event* event, int from, int to)
{
    if ((event != nullptr) && (from != to))
        UndoRedo::instance().push(new MoveEffectInListCommand(event->orderId(), from, to));
}

qint64 Chronoboard::doAddEffect(qint64 eventId, const QJsonObject& json)
{
    Event* event = getEvent(eventId);
    if (event == nullptr)
        return 0;
    const qint64 order = event->addEffect(json);
    if (order != 0)
        updateEffectReferences(event->getEffect(order));
    return order;
}

void Chronoboard::doRemoveEffect(qint64 eventId, qint64 order)
{
    if (Event* event = getEvent(eventId))
        event->removeEffect(order);
}

void Chronoboard::doMoveEffectInList(qint64 eventId, int from, int to)
{
    Event* event = getEvent(eventId);
    if (event == nullptr) {
        // An undo or redo may run after the event went: it changes nothing then.
        qWarning() << "Cannot move an effect of the missing event #" << eventId;
        return;
    }
    if (from == to)
        return;
    qDebug() << "Moving effect in event #" << event->orderId() << "from" << from << "to" << to;
    Effect* moved = event->getEffect(from);
    if (moved == nullptr)
        return;
    const bool down = from < to;
    qDebug() << (down ? "FROM < TO (item is moving down the list)" : "FROM > TO (item is moving up the list)");
    for (Effect* effect : event->effectsAsReference()) {
        if (effect == moved)
            continue;
        const qint64 order = effect->order();
        const bool inRange = down ? ((order > from) && (order <= to)) : ((order >= to) && (order < from));
        if (!inRange)
            continue;
        const qint64 newOrder = down ? order - 1 : order + 1;
        qDebug() << "Effect" << order << "is now" << newOrder;
        effect->setorder(newOrder);
    }
    moved->setorder(to);
}

qint64 Chronoboard::doCreateEmptyValueCondition(qint64 eventId)
{
    Event* event = getEvent(eventId);
    if (event == nullptr)
        return 0;
    return event->addValueCondition(nullptr, nullptr, Operator::EQUAL, QVariant());
}

qint64 Chronoboard::doCreateEmptyAgentCondition(qint64 eventId)
{
    Event* event = getEvent(eventId);
    return (event != nullptr) ? event->addAgentCondition(nullptr, false) : 0;
}

qint64 Chronoboard::doAddCondition(qint64 eventId, const QJsonObject& json)
{
    Event* event = getEvent(eventId);
    if (event == nullptr)
        return 0;
    const qint64 order = event->addCondition(json);
    if (order != 0)
        updateConditionsReferences(event->getCondition(order));
    return order;
}

void Chronoboard::doDeleteCondition(qint64 eventId, qint64 order)
{
    if (Event* event = getEvent(eventId))
        event->removeCondition(order);
}
