#ifndef EVENT_H
#define EVENT_H

#include <QJsonObject>
#include <QList>
#include <QVariant>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/chronoboard/abstracttimelineitem.h>
#include <TarnelFramework/chronoboard/condition.h>
#include <TarnelFramework/chronoboard/effect.h>
#include <TarnelFramework/chronoboard/eventexecution.h>
#include <TarnelFramework/chronoboard/operator.h>
#include <TarnelFramework/chronoboard/triggering.h>

class JsonDocumentError;
class ServiceEffectArgument;
class SystemViewBaseIO;
class SystemViewClassInstance;
class SystemViewService;

/**
 * @brief The reusable action of the timeline: ordered effects applied together,
 * conditions that must all hold for a scheduled run, and a triggering that says when
 * and how often an instance of the event runs.
 *
 * Effects and conditions each carry an `order` 1, 2, ... without gaps, which is what
 * the editor shows and sorts by; their position in the list is their insertion
 * position and is what run() follows. The event owns its triggering, effects,
 * conditions and free executions.
 *
 * Edited on the GUI thread. During playback run() is called on the player's thread,
 * which reads the effect list and the triggering without a lock: the views are
 * read-only while the player runs.
 */
class TARNELFRAMEWORK_EXPORT Event : public AbstractTimelineItem
{
    Q_OBJECT
    Q_PROPERTY(Triggering* triggering READ triggering NOTIFY triggeringChanged)
    Q_PROPERTY(AbstractZqCustomItemListModel* effects READ effects CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* conditions READ conditions CONSTANT)
    Q_PROPERTY(bool hasConditions READ hasConditions NOTIFY hasConditionsChanged)
    Q_PROPERTY(AbstractZqCustomItemListModel* freeExecutions READ freeExecutions CONSTANT)
    Q_PROPERTY(QJsonObject data READ data CONSTANT)

public:
    static const QString DATA_KEY_EVENT_IDENTITY; // "event"
    static const QString JSON_KEY_TRIGGERING;     // "triggering"
    static const QString JSON_KEY_EFFECTS;        // "effects"
    static const QString JSON_KEY_CONDITIONS;     // "conditions"

    /// Adopts @p triggering, or makes a default one when it is null.
    Event(const QString& name, qint64 orderId, Triggering* triggering = nullptr, QObject* parent = nullptr);
    ~Event() override;

    Triggering* triggering() const { return _triggering; }
    /// Points to @p value without taking it over; the old triggering stays where it is.
    void settriggering(Triggering* value);

    AbstractZqCustomItemListModel* effects() { return &_effects; }
    ZqCustomItemListModel<Effect>& effectsAsReference() { return _effects; }
    const ZqCustomItemListModel<Effect>& effectsAsReference() const { return _effects; }
    AbstractZqCustomItemListModel* conditions() { return &_conditions; }
    ZqCustomItemListModel<Condition>& conditionsAsReference() { return _conditions; }
    const ZqCustomItemListModel<Condition>& conditionsAsReference() const { return _conditions; }
    bool hasConditions() const { return _conditions.count() > 0; }
    AbstractZqCustomItemListModel* freeExecutions() { return &_freeExecutions; }
    ZqCustomItemListModel<EventExecution>& freeExecutionsAsReference() { return _freeExecutions; }
    const ZqCustomItemListModel<EventExecution>& freeExecutionsAsReference() const { return _freeExecutions; }
    /// {"event": orderId}: what a drag of the event carries.
    const QJsonObject& data() const { return _data; }

    // New effects and conditions get the next order, open in the editor and go last;
    // each returns that order (0 when nothing was added).
    qint64 addIOPEffect(SystemViewClassInstance* instance, SystemViewBaseIO* input, const QVariant& value);
    qint64 addAgentOnOffEffect(SystemViewClassInstance* instance, bool on);
    qint64 addMappingEffect(SystemViewClassInstance* instance, SystemViewBaseIO* input,
                            SystemViewClassInstance* otherInstance, SystemViewBaseIO* otherOutput, bool map);
    /// Takes over @p arguments.
    qint64 addServiceEffect(SystemViewClassInstance* instance, SystemViewService* service,
                            const QList<ServiceEffectArgument*>& arguments);
    qint64 addValueCondition(SystemViewClassInstance* instance, SystemViewBaseIO* io, Operator::Value valueOperator,
                             const QVariant& value);
    qint64 addAgentCondition(SystemViewClassInstance* instance, bool on);

    /**
     * @brief Puts back a serialised effect (condition) at its stored order: the items
     * at that order or after move one order on, the new item goes at row @p position of
     * the list (which `run` follows), or last when @p position is out of range.
     * @return its order; 0 and nothing added when @p json has no known "type" or its
     * reader refuses it.
     */
    qint64 addEffect(const QJsonObject& json, qsizetype position = -1);
    qint64 addCondition(const QJsonObject& json, qsizetype position = -1);

    /// Deletes the item of @p order and closes the gap; nothing for an unknown order.
    void removeEffect(qint64 order);
    void removeCondition(qint64 order);
    /// The item of @p order, or null.
    Effect* getEffect(qint64 order) const;
    Condition* getCondition(qint64 order) const;

    /// Records a run made by hand, EXECUTED at @p time.
    void addFreeExecution(qint64 time);
    /// Deletes the free executions at @p time or later; every one for 0.
    void clearFreeExecutions(qint64 time);

    QJsonObject exportToJson() const override;
    /**
     * @brief An event read from @p json (name, order id, triggering, effects and
     * conditions, unresolved); never null, the caller owns it. @p errors is left as it
     * is: elements without a known "type" are skipped.
     */
    static Event* loadFrom(const QJsonObject& json, QList<JsonDocumentError>& errors, QObject* parent = nullptr);

    /// Reader of the effect (condition) type named by "type" of @p json; null when
    /// there is no such type.
    static Effect* effectFromJson(const QJsonObject& json);
    static Condition* conditionFromJson(const QJsonObject& json);

Q_SIGNALS:
    void triggeringChanged();
    void justRan();
    void hasConditionsChanged();
    /// Any property of the current triggering changed.
    void triggeringUpdated();

public Q_SLOTS:
    void closeAllEffectsInEditionMode();
    void closeAllConditionsInEditionMode();
    /// Applies every effect in list order on the calling thread, then emits justRan.
    /// Conditions are the caller's business.
    void run();

protected:
    qint64 _addCreatedEffect(Effect* effect);
    qint64 _addCreatedCondition(Condition* condition);
    qint64 _nextEffectId() const;
    qint64 _nextConditionId() const;

private Q_SLOTS:
    void _ontriggeringDestroyed(QObject* object);
    void _updateData();

private:
    void _connectTriggering();

    Triggering* _triggering = nullptr;
    ZqCustomItemListModel<Effect> _effects;
    ZqCustomItemListModel<Condition> _conditions;
    ZqCustomItemListModel<EventExecution> _freeExecutions;
    QJsonObject _data;
};

#endif // EVENT_H
