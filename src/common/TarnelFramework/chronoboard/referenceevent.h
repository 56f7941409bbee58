#ifndef REFERENCEEVENT_H
#define REFERENCEEVENT_H

#include <TarnelFramework/chronoboard/abstracttimelineitem.h>

class Event;
class Pattern;

/**
 * @brief Stands inside a pattern for one distinct event of its master pattern.
 *
 * Its name is the base event's, followed while the event is set and empty otherwise.
 * `baseEventOrderId` and `patternOrderId` are what survive saving: reference events
 * are never stored, but derived again from the master pattern when a pattern is read.
 * While an object is set, its order id is followed, so that id and pointer name the
 * same item; once the object is gone the last id stays.
 * Owned by its pattern; neither pointer is owned, and each becomes null when its
 * object is destroyed. GUI thread.
 */
class TARNELFRAMEWORK_EXPORT ReferenceEvent : public AbstractTimelineItem
{
    Q_OBJECT
    Q_MOC_INCLUDE(<TarnelFramework/chronoboard/event.h>)
    Q_PROPERTY(Event* baseEvent READ baseEvent WRITE setbaseEvent NOTIFY baseEventChanged)
    Q_PROPERTY(qint64 baseEventOrderId READ baseEventOrderId WRITE setbaseEventOrderId NOTIFY baseEventOrderIdChanged)
    Q_PROPERTY(AbstractTimelineItem* pattern READ qml_pattern WRITE qml_setpattern NOTIFY patternChanged)
    Q_PROPERTY(qint64 patternOrderId READ patternOrderId WRITE setpatternOrderId NOTIFY patternOrderIdChanged)
    Q_PROPERTY(bool hovered READ hovered WRITE sethovered NOTIFY hoveredChanged)

public:
    ReferenceEvent(qint64 baseEventOrderId, qint64 orderId, qint64 patternOrderId, QObject* parent = nullptr);
    /// The two order ids come from the objects (0 for null).
    ReferenceEvent(Event* baseEvent, qint64 orderId, Pattern* pattern, QObject* parent = nullptr);
    ~ReferenceEvent() override;

    Event* baseEvent() const { return _baseEvent; }
    /// Takes the event's name (empty for null); leaves `baseEventOrderId` as it is until the event's order id changes.
    void setbaseEvent(Event* value);
    qint64 baseEventOrderId() const { return _baseEventOrderId; }
    void setbaseEventOrderId(qint64 value);
    Pattern* pattern() const { return _pattern; }
    void setpattern(Pattern* value);
    AbstractTimelineItem* qml_pattern() const;
    /// Null for anything that is not a pattern.
    void qml_setpattern(AbstractTimelineItem* value);
    qint64 patternOrderId() const { return _patternOrderId; }
    void setpatternOrderId(qint64 value);
    bool hovered() const { return _hovered; }
    void sethovered(bool value);

    /// An empty object: reference events are not stored.
    QJsonObject exportToJson() const override;

Q_SIGNALS:
    void baseEventChanged();
    void baseEventOrderIdChanged();
    void patternChanged();
    void patternOrderIdChanged();
    void hoveredChanged();

private Q_SLOTS:
    void _onBaseEventDestroyed(QObject* object);
    void _onPatternDestroyed(QObject* object);
    void _onBaseEventNameChanged();
    void _onBaseEventOrderIdChanged();
    void _onPatternOrderIdChanged();

private:
    Event* _baseEvent = nullptr;
    qint64 _baseEventOrderId = 0;
    Pattern* _pattern = nullptr;
    qint64 _patternOrderId = 0;
    bool _hovered = false;
};

#endif // REFERENCEEVENT_H
