#ifndef REFERENCEEVENTINSTANCE_H
#define REFERENCEEVENTINSTANCE_H

#include <TarnelFramework/chronoboard/eventinstance.h>

class PatternInstance;
class ReferenceEvent;

/**
 * @brief The instance of one event of a pattern inside a pattern instance, at an
 * absolute start time.
 *
 * Its base event follows its reference event's. `duration` is the base event's
 * DURATION length (0 otherwise); `relativeStartTime` is the start within the pattern
 * instance. Owned by its pattern instance. GUI thread.
 */
class TARNELFRAMEWORK_EXPORT ReferenceEventInstance : public EventInstance
{
    Q_OBJECT
    Q_MOC_INCLUDE(<TarnelFramework/chronoboard/referenceevent.h>)
    Q_PROPERTY(AbstractTimelineInstance* patternInstance READ qml_patternInstance WRITE qml_setpatternInstance NOTIFY
                   patternInstanceChanged)
    Q_PROPERTY(ReferenceEvent* referenceEvent READ referenceEvent WRITE setreferenceEvent NOTIFY referenceEventChanged)
    Q_PROPERTY(qint64 duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(qint64 relativeStartTime READ relativeStartTime NOTIFY relativeStartTimeChanged)

public:
    /// Base event and its order id from @p referenceEvent's base event (null and 0 when missing).
    ReferenceEventInstance(ReferenceEvent* referenceEvent, qint64 startTime, PatternInstance* patternInstance,
                           QObject* parent = nullptr);
    ReferenceEventInstance(qint64 baseEventId, qint64 startTime, PatternInstance* patternInstance,
                           QObject* parent = nullptr);
    ~ReferenceEventInstance() override;

    PatternInstance* patternInstance() const { return _patternInstance; }
    void setpatternInstance(PatternInstance* value);
    AbstractTimelineInstance* qml_patternInstance() const;
    /// Null for anything that is not a pattern instance.
    void qml_setpatternInstance(AbstractTimelineInstance* value);
    ReferenceEvent* referenceEvent() const { return _referenceEvent; }
    void setreferenceEvent(ReferenceEvent* value);
    qint64 duration() const;
    qint64 relativeStartTime() const;

    /// A reference-event instance of @p patternInstance read from an event-instance
    /// object; never null, the caller (normally @p patternInstance) owns it.
    static ReferenceEventInstance* loadFrom(PatternInstance* patternInstance, const QJsonObject& json,
                                            QList<JsonDocumentError>& errors, QObject* parent = nullptr);

Q_SIGNALS:
    void referenceEventChanged();
    void patternInstanceChanged();
    void durationChanged();
    void relativeStartTimeChanged();

private Q_SLOTS:
    void _onpatternInstanceDestroyed(QObject* object);
    void _onreferenceEventDestroyed(QObject* object);
    void _takeReferenceEventBaseEvent();

private:
    void _connect();

    PatternInstance* _patternInstance = nullptr;
    ReferenceEvent* _referenceEvent = nullptr;
};

#endif // REFERENCEEVENTINSTANCE_H
