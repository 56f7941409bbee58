#ifndef PATTERN_H
#define PATTERN_H

#include <QJsonObject>
#include <QList>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/chronoboard/abstracttimelineitem.h>
#include <TarnelFramework/chronoboard/eventinstance.h>
#include <TarnelFramework/chronoboard/referenceevent.h>

class Event;
class JsonDocumentError;

/**
 * @brief A reusable group of events laid out in time: the master pattern holds event
 * instances whose start times are relative to the pattern's start.
 *
 * Each distinct event of the master pattern is represented once by a reference event;
 * the reference events take the order ids right after the pattern's own, in the order
 * of their events' first occurrence. The base events of both are resolved by order id
 * after loading, by the timeline's owner. Owns its master-pattern instances and its
 * reference events. GUI thread.
 */
class TARNELFRAMEWORK_EXPORT Pattern : public AbstractTimelineItem
{
    Q_OBJECT
    Q_PROPERTY(AbstractZqCustomItemListModel* masterPattern READ masterPattern CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* referenceEvents READ referenceEvents CONSTANT)
    Q_PROPERTY(QJsonObject data READ data CONSTANT)
    Q_PROPERTY(qint64 duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(bool referenceEventIndexMayHaveChanged READ referenceEventIndexMayHaveChanged NOTIFY
                   referenceEventIndexMayHaveChangedChanged)
    Q_PROPERTY(bool nameEditing READ nameEditing WRITE setnameEditing NOTIFY nameEditingChanged)

public:
    static const QString DATA_KEY_PATTERN_IDENTITY; // "pattern"
    static const QString JSON_KEY_MASTER_PATTERN;   // "masterPattern"

    Pattern(const QString& name, qint64 orderId, QObject* parent = nullptr);
    ~Pattern() override;

    /**
     * @brief A pattern made of clones of @p instances, grouped by event in event order,
     * moved so that the earliest starts at 0, with its reference events; null for an
     * empty list. The instances themselves stay where they are. The caller owns it.
     */
    static Pattern* fromEventInstanceList(const QString& name, qint64 orderId, QList<EventInstance*> instances);

    /// Adds a reference event for each event of the master pattern not seen before.
    void initReferenceEvents();
    /// A new reference event after the last one (order id 1 for the first), base event unresolved.
    ReferenceEvent* addReferenceEvent(qint64 baseEventOrderId);
    /// The first reference event standing for @p event, or null.
    ReferenceEvent* getReferenceEventFromBaseEvent(Event* event) const;
    /// The row of @p referenceEvent, -1 for null or an unlisted one; the flag only makes
    /// QML bindings re-evaluate.
    Q_INVOKABLE qsizetype indexOfReferenceEvent(ReferenceEvent* referenceEvent,
                                                bool referenceEventIndexMayHaveChanged) const;
    Q_INVOKABLE bool referenceEventIndexMayHaveChanged() const { return false; }

    /// The latest end among the master pattern's IMMEDIATE and DURATION instances (0 at least).
    qint64 duration() const;
    const QJsonObject& data() const { return _data; }
    AbstractZqCustomItemListModel* masterPattern() { return &_masterPattern; }
    ZqCustomItemListModel<EventInstance>& masterPatternAsReference() { return _masterPattern; }
    const ZqCustomItemListModel<EventInstance>& masterPatternAsReference() const { return _masterPattern; }
    AbstractZqCustomItemListModel* referenceEvents() { return &_referenceEvents; }
    ZqCustomItemListModel<ReferenceEvent>& referenceEventsAsReference() { return _referenceEvents; }
    const ZqCustomItemListModel<ReferenceEvent>& referenceEventsAsReference() const { return _referenceEvents; }
    bool nameEditing() const { return _nameEditing; }
    void setnameEditing(bool value);

    /// Does nothing: a pattern runs through the instances of its events.
    Q_INVOKABLE void run() {}

    QJsonObject exportToJson() const override;
    /// A pattern read from @p json with its reference events, unresolved; never null, the caller owns it.
    static Pattern* loadFrom(const QJsonObject& json, QList<JsonDocumentError>& errors, QObject* parent = nullptr);

Q_SIGNALS:
    void nameEditingChanged();
    void justRan();
    void durationChanged();
    void referenceEventIndexMayHaveChangedChanged();

private Q_SLOTS:
    void _updateData();

private:
    ZqCustomItemListModel<EventInstance> _masterPattern;
    ZqCustomItemListModel<ReferenceEvent> _referenceEvents;
    QJsonObject _data;
    bool _nameEditing = false;
};

#endif // PATTERN_H
