#ifndef ABSTRACTTIMELINEINSTANCE_H
#define ABSTRACTTIMELINEINSTANCE_H

#include <QObject>

#include <TarnelFramework/chronoboard/timelineitemtype.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Base of the placements of events and patterns on a line of a timeline, at
 * `startTime` ms of the timeline clock.
 *
 * Owned by the line (or pattern instance, or pattern) that holds it; native ownership
 * towards QML. GUI thread.
 */
class TARNELFRAMEWORK_EXPORT AbstractTimelineInstance : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TimelineItemType::Value type READ type WRITE settype NOTIFY typeChanged)
    Q_PROPERTY(bool selected READ selected WRITE setselected NOTIFY selectedChanged)
    Q_PROPERTY(qint64 startTime READ startTime WRITE setstartTime NOTIFY startTimeChanged)

public:
    static const QString JSON_KEY_START_TIME; // "startTime"
    static const QString JSON_KEY_REF_ID;     // "refId"

    AbstractTimelineInstance(TimelineItemType::Value type, qint64 startTime, QObject* parent = nullptr);
    ~AbstractTimelineInstance() override;

    TimelineItemType::Value type() const { return _type; }
    void settype(TimelineItemType::Value value);
    bool selected() const { return _selected; }
    void setselected(bool value);
    qint64 startTime() const { return _startTime; }
    void setstartTime(qint64 value);

Q_SIGNALS:
    void typeChanged();
    void selectedChanged();
    void startTimeChanged();
    /// The player ran the execution at @p time (may be emitted on the player's thread).
    void executionRan(qint64 time);

private:
    TimelineItemType::Value _type = TimelineItemType::EVENT;
    bool _selected = false;
    qint64 _startTime = 0;
};

#endif // ABSTRACTTIMELINEINSTANCE_H
