/*
 * Builds, edits, runs and serialises a timeline event. Effects and conditions are handled alike
 * through shared templates that keep two things apart: the order number stored in an item and its
 * row in the list. New items come from the typed add methods, stored ones from JSON through a
 * reader chosen by "type". The current triggering is watched through signals, which are forwarded
 * as a single one and must be disconnected before it is replaced or deleted.
 */
#include "event.h"

#include <QJsonArray>
#include <QMetaEnum>

#include <TarnelFramework/chronoboard/agentcondition.h>
#include <TarnelFramework/chronoboard/agentonoffeffect.h>
#include <TarnelFramework/chronoboard/conditiontype.h>
#include <TarnelFramework/chronoboard/effecttype.h>
#include <TarnelFramework/chronoboard/iopeffect.h>
#include <TarnelFramework/chronoboard/mappingeffect.h>
#include <TarnelFramework/chronoboard/serviceeffect.h>
#include <TarnelFramework/chronoboard/valuecondition.h>
#include <TarnelFramework/document/jsondocumenterror.h>

const QString Event::DATA_KEY_EVENT_IDENTITY = QStringLiteral("event");
const QString Event::JSON_KEY_TRIGGERING = QStringLiteral("triggering");
const QString Event::JSON_KEY_EFFECTS = QStringLiteral("effects");
const QString Event::JSON_KEY_CONDITIONS = QStringLiteral("conditions");

namespace {

// The value of the key "type" of @p json in the enum @p E, matched exactly and
// without the wrapper's warning: a misspelt type is skipped silently.
template <typename E>
bool s_eventTypeFromJson(const QJsonObject& json, int* value)
{
    // Conditions are read through this key too; both base classes use "type".
    const QByteArray key = json.value(Effect::JSON_KEY_TYPE).toString().toLatin1();
    bool ok = false;
    *value = QMetaEnum::fromType<E>().keyToValue(key.constData(), &ok);
    // The output is written even on failure, so callers must test the result before using the
    // value.
    return ok && !key.isEmpty();
}

// Removes and deletes the item of @p order and moves the later ones one order back.
template <typename T>
void s_eventRemoveByOrder(ZqCustomItemListModel<T>& list, qint64 order)
{
    T* found = nullptr;
    for (T* item : list)
        if (item->order() == order) {
            found = item;
            break;
        }
    if (found == nullptr)
        return;
    // The found item keeps its own order, as only greater ones move. Removing 2 from 1, 2, 3 turns
    // 3 into 2 and leaves 1, 2.
    for (T* item : list)
        if (item->order() > order)
            item->setorder(item->order() - 1);
    // Taken out of the list before deletion, so that the model never exposes a dangling pointer.
    list.remove(found);
    delete found;
}

// Makes room at the stored order of @p item and puts it at row @p position (last when
// out of range).
template <typename T>
qint64 s_eventReinsert(ZqCustomItemListModel<T>& list, T* item, qsizetype position)
{
    const qint64 order = item->order();
    // Must run before the insertion, or the new item would be shifted too. Putting 2 back into 1,
    // 2 moves the present 2 to 3 and gives 1, 2, 3.
    for (T* other : list)
        if (other->order() >= order)
            other->setorder(other->order() + 1);
    // A position equal to the count falls through to append, which gives the same row.
    if ((position >= 0) && (position < list.count()))
        list.insert(position, item);
    else
        list.append(item);
    return order;
}

// Starting from 0 makes the first order of an empty list 1, so 0 stays free to mean "nothing
// added". With orders 1, 3, 2 the result is 4, whatever the rows.
template <typename T>
qint64 s_eventNextOrder(const ZqCustomItemListModel<T>& list)
{
    qint64 highest = 0;
    for (T* item : list)
        highest = qMax(highest, item->order());
    return highest + 1;
}

} // namespace

Event::Event(const QString& name, qint64 orderId, Triggering* triggering, QObject* parent)
    : AbstractTimelineItem(name, orderId, TimelineItemType::EVENT, parent)
{
    if (triggering == nullptr)
        triggering = new Triggering();
    // The parent marks ownership: the destructor deletes the current triggering only if its parent
    // is this event.
    triggering->setParent(this);
    _triggering = triggering;
    _connectTriggering();

    // Fires on each change of the count, even when hasConditions() stays true, as from 2 to 3.
    connect(&_conditions, &AbstractZqCustomItemListModel::countChanged, this, &Event::hasConditionsChanged);
    connect(this, &AbstractTimelineItem::orderIdChanged, this, &Event::_updateData);
    // The base constructor set the order id before the connection above existed, so the first
    // value has to be built by hand.
    _updateData();
}

Event::~Event()
{
    // Deleting the conditions below would otherwise emit hasConditionsChanged from an event that
    // is being destroyed.
    disconnect(&_conditions, nullptr, this, nullptr);
    if (_triggering != nullptr) {
        // Otherwise the delete would call _ontriggeringDestroyed and emit triggeringChanged during
        // destruction.
        disconnect(_triggering, nullptr, this, nullptr);
        // Triggerings pointed to by settriggering() belong to someone else.
        if (_triggering->parent() == this)
            delete _triggering;
        _triggering = nullptr;
    }
    _effects.deleteAllItems();
    _conditions.deleteAllItems();
    _freeExecutions.deleteAllItems();
}

void Event::settriggering(Triggering* value)
{
    if (_triggering == value)
        return;
    // This also drops the link to destroyed. If it stayed, the later deletion of the old
    // triggering would reset the pointer to the new one.
    if (_triggering != nullptr)
        disconnect(_triggering, nullptr, this, nullptr);
    _triggering = value;
    _connectTriggering();
    Q_EMIT triggeringChanged();
}

// Expects that the current triggering is not connected yet; a second call on the same one would
// double each triggeringUpdated.
void Event::_connectTriggering()
{
    if (_triggering == nullptr)
        return;
    connect(_triggering, &QObject::destroyed, this, &Event::_ontriggeringDestroyed);
    connect(_triggering, &Triggering::temporalityChanged, this, &Event::triggeringUpdated);
    connect(_triggering, &Triggering::durationChanged, this, &Event::triggeringUpdated);
    connect(_triggering, &Triggering::randomChanged, this, &Event::triggeringUpdated);
    connect(_triggering, &Triggering::randomMinChanged, this, &Event::triggeringUpdated);
    connect(_triggering, &Triggering::randomMaxChanged, this, &Event::triggeringUpdated);
    connect(_triggering, &Triggering::repeatChanged, this, &Event::triggeringUpdated);
    connect(_triggering, &Triggering::repeatIntervalChanged, this, &Event::triggeringUpdated);
}

// When destroyed is emitted, the Triggering part of the object is already gone, so the pointer is
// only cleared and never followed.
void Event::_ontriggeringDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _triggering = nullptr;
    Q_EMIT triggeringChanged();
}

// Runs again at each orderIdChanged; order id 7 gives {"event": 7}.
void Event::_updateData()
{
    _data = QJsonObject{{DATA_KEY_EVENT_IDENTITY, orderId()}};
}

qint64 Event::addIOPEffect(SystemViewClassInstance* instance, SystemViewBaseIO* input, const QVariant& value)
{
    return _addCreatedEffect(new IOPEffect(instance, input, value));
}

qint64 Event::addAgentOnOffEffect(SystemViewClassInstance* instance, bool on)
{
    return _addCreatedEffect(new AgentOnOffEffect(instance, on));
}

qint64 Event::addMappingEffect(SystemViewClassInstance* instance, SystemViewBaseIO* input,
                               SystemViewClassInstance* otherInstance, SystemViewBaseIO* otherOutput, bool map)
{
    return _addCreatedEffect(new MappingEffect(instance, input, otherInstance, otherOutput, map));
}

qint64 Event::addServiceEffect(SystemViewClassInstance* instance, SystemViewService* service,
                               const QList<ServiceEffectArgument*>& arguments)
{
    return _addCreatedEffect(new ServiceEffect(instance, service, arguments));
}

qint64 Event::addValueCondition(SystemViewClassInstance* instance, SystemViewBaseIO* io,
                                Operator::Value valueOperator, const QVariant& value)
{
    return _addCreatedCondition(new ValueCondition(instance, io, valueOperator, value));
}

qint64 Event::addAgentCondition(SystemViewClassInstance* instance, bool on)
{
    return _addCreatedCondition(new AgentCondition(instance, on));
}

// The order is computed while the effect is still outside the list and set before the append, so
// views that react to the insertion already see the final number and the open editor state.
qint64 Event::_addCreatedEffect(Effect* effect)
{
    if (effect == nullptr)
        return 0;
    effect->setorder(_nextEffectId());
    effect->setinEditionMode(true);
    _effects.append(effect);
    return effect->order();
}

// Conditions are numbered separately from effects: the first condition gets 1 even if the event
// already has three effects.
qint64 Event::_addCreatedCondition(Condition* condition)
{
    if (condition == nullptr)
        return 0;
    condition->setorder(_nextConditionId());
    condition->setinEditionMode(true);
    _conditions.append(condition);
    return condition->order();
}

qint64 Event::_nextEffectId() const
{
    return s_eventNextOrder(_effects);
}

qint64 Event::_nextConditionId() const
{
    return s_eventNextOrder(_conditions);
}

// The key only selects the reader. A null from that reader is passed on, so callers cannot tell an
// unknown type from refused content.
Effect* Event::effectFromJson(const QJsonObject& json)
{
    int type = -1;
    if (!s_eventTypeFromJson<EffectType::Value>(json, &type))
        return nullptr;
    switch (type) {
    case EffectType::IOP:
        return IOPEffect::loadFrom(json);
    case EffectType::SERVICE:
        return ServiceEffect::loadFrom(json);
    case EffectType::MAPPING:
        return MappingEffect::loadFrom(json);
    case EffectType::AGENTONOFF:
        return AgentOnOffEffect::loadFrom(json);
    default:
        return nullptr;
    }
}

Condition* Event::conditionFromJson(const QJsonObject& json)
{
    int type = -1;
    if (!s_eventTypeFromJson<ConditionType::Value>(json, &type))
        return nullptr;
    switch (type) {
    case ConditionType::VALUE:
        return ValueCondition::loadFrom(json);
    case ConditionType::AGENT:
        return AgentCondition::loadFrom(json);
    default:
        return nullptr;
    }
}

// Undoes removeEffect when given the exported object and the former row. Row and order are
// independent: an effect of order 3 may go to row 0 and then runs first while still numbered 3.
qint64 Event::addEffect(const QJsonObject& json, qsizetype position)
{
    Effect* effect = effectFromJson(json);
    if (effect == nullptr)
        return 0;
    // The JSON is parsed before any order is shifted, so a refused object leaves the list
    // unchanged.
    return s_eventReinsert(_effects, effect, position);
}

qint64 Event::addCondition(const QJsonObject& json, qsizetype position)
{
    Condition* condition = conditionFromJson(json);
    if (condition == nullptr)
        return 0;
    return s_eventReinsert(_conditions, condition, position);
}

void Event::removeEffect(qint64 order)
{
    s_eventRemoveByOrder(_effects, order);
}

void Event::removeCondition(qint64 order)
{
    s_eventRemoveByOrder(_conditions, order);
}

// Searches by the stored order, not by row, as the two may differ.
Effect* Event::getEffect(qint64 order) const
{
    for (Effect* effect : _effects)
        if (effect->order() == order)
            return effect;
    return nullptr;
}

Condition* Event::getCondition(qint64 order) const
{
    for (Condition* condition : _conditions)
        if (condition->order() == order)
            return condition;
    return nullptr;
}

void Event::closeAllEffectsInEditionMode()
{
    for (Effect* effect : _effects)
        effect->setinEditionMode(false);
}

void Event::closeAllConditionsInEditionMode()
{
    for (Condition* condition : _conditions)
        condition->setinEditionMode(false);
}

void Event::run()
{
    // A copy of the list: an effect's apply may reach the GUI thread, never this list.
    const QList<Effect*> effects = _effects.toList();
    for (Effect* effect : effects)
        effect->apply();
    // Emitted on the thread that ran the effects, after the last apply() has returned; it also
    // fires when the event has no effects.
    Q_EMIT justRan();
}

// The list owns the new execution until clearFreeExecutions or the destructor deletes it.
void Event::addFreeExecution(qint64 time)
{
    _freeExecutions.append(new EventExecution(time, EventExecutionState::EXECUTED));
}

void Event::clearFreeExecutions(qint64 time)
{
    // Collected first, because removing while iterating would invalidate the loop. With runs at
    // 200, 500 and 900, a time of 500 drops the last two.
    QList<EventExecution*> dropped;
    for (EventExecution* execution : _freeExecutions)
        if ((time == 0) || (execution->time() >= time))
            dropped.append(execution);
    for (EventExecution* execution : std::as_const(dropped)) {
        _freeExecutions.remove(execution);
        delete execution;
    }
}

QJsonObject Event::exportToJson() const
{
    QJsonObject json;
    json.insert(JSON_KEY_NAME, name());
    json.insert(JSON_KEY_ORDER_ID, orderId());
    if (_triggering != nullptr)
        json.insert(JSON_KEY_TRIGGERING, _triggering->exportToJson());
    QJsonArray effects;
    // Written in list order, which run() follows, so the sequence of application survives a save
    // and a load.
    for (const Effect* effect : _effects)
        effects.append(effect->exportToJson());
    json.insert(JSON_KEY_EFFECTS, effects);
    QJsonArray conditions;
    for (const Condition* condition : _conditions)
        conditions.append(condition->exportToJson());
    json.insert(JSON_KEY_CONDITIONS, conditions);
    return json;
}

Event* Event::loadFrom(const QJsonObject& json, QList<JsonDocumentError>& errors, QObject* parent)
{
    Triggering* triggering = Triggering::loadFrom(json.value(JSON_KEY_TRIGGERING).toObject(), errors);
    // The constructor adopts the triggering. A missing order id becomes -1.
    auto* event = new Event(json.value(JSON_KEY_NAME).toString(), json.value(JSON_KEY_ORDER_ID).toInteger(-1),
                            triggering, parent);

    QList<Effect*> effects;
    for (const QJsonValue& value : json.value(JSON_KEY_EFFECTS).toArray())
        if (Effect* effect = effectFromJson(value.toObject()))
            effects.append(effect);
    // Appended in one go with the orders their readers gave them; unlike addEffect, nothing is
    // renumbered here.
    event->_effects.append(effects);

    QList<Condition*> conditions;
    for (const QJsonValue& value : json.value(JSON_KEY_CONDITIONS).toArray())
        if (Condition* condition = conditionFromJson(value.toObject()))
            conditions.append(condition);
    // The constructor has already connected the count, so this append can emit
    // hasConditionsChanged before the caller receives the event.
    event->_conditions.append(conditions);
    return event;
}
