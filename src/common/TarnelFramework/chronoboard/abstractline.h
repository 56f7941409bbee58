#ifndef ABSTRACTLINE_H
#define ABSTRACTLINE_H

#include <QObject>

#include <TarnelFramework/chronoboard/timelineitemtype.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Base of the lines of a timeline: one per event, one per pattern and, under
 * each pattern line, one per reference event of the pattern.
 *
 * Views order lines by orderId(), the order id of the line's item, and re-sort them on
 * forceUpdateChanged, which is emitted whenever that id changes. Owned by its
 * timeline; native ownership towards QML. GUI thread.
 */
class TARNELFRAMEWORK_EXPORT AbstractLine : public QObject
{
    Q_OBJECT
    Q_PROPERTY(quint64 startTime READ startTime WRITE setstartTime NOTIFY startTimeChanged)
    Q_PROPERTY(quint64 duration READ duration WRITE setduration NOTIFY durationChanged)
    Q_PROPERTY(bool forceUpdate READ forceUpdate NOTIFY forceUpdateChanged)
    Q_PROPERTY(TimelineItemType::Value type READ type CONSTANT)

public:
    AbstractLine(TimelineItemType::Value type, QObject* parent = nullptr);
    ~AbstractLine() override;

    quint64 startTime() const { return _startTime; }
    void setstartTime(quint64 value);
    quint64 duration() const { return _duration; }
    void setduration(quint64 value);
    bool forceUpdate() const { return _forceUpdate; }
    void setforceUpdate(bool value);
    TimelineItemType::Value type() const { return _type; }

    /// The order id of the line's item, or the last one copied from it.
    virtual qint64 orderId() const = 0;

Q_SIGNALS:
    void startTimeChanged();
    void durationChanged();
    void forceUpdateChanged();

private:
    quint64 _startTime = 0;
    quint64 _duration = 0;
    bool _forceUpdate = false;
    TimelineItemType::Value _type;
};

#endif // ABSTRACTLINE_H
