#ifndef TIMELINETICKMARK_H
#define TIMELINETICKMARK_H

#include <QObject>

#include "chronoboard_export.h"

/**
 * @brief One graduation of the timeline's ruler: its horizontal position in the
 * ruler item's pixels, the time it stands for (ms of the timeline clock) and
 * whether it is a major tick (a multiple of the current step).
 *
 * Created by the ruler and held by its tick list, which deletes it when the ticks
 * are computed again; native ownership towards QML. GUI thread.
 */
class CHRONOBOARD_EXPORT TimelineTickmark : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double position READ position WRITE setposition NOTIFY positionChanged)
    Q_PROPERTY(qint64 dateTime READ dateTime WRITE setdateTime NOTIFY dateTimeChanged)
    Q_PROPERTY(bool isMajorMark READ isMajorMark WRITE setisMajorMark NOTIFY isMajorMarkChanged)

public:
    TimelineTickmark(double position, qint64 dateTime, bool isMajorMark, QObject* parent = nullptr);
    ~TimelineTickmark() override;

    double position() const { return _position; }
    void setposition(double value);
    qint64 dateTime() const { return _dateTime; }
    void setdateTime(qint64 value);
    bool isMajorMark() const { return _isMajorMark; }
    void setisMajorMark(bool value);

Q_SIGNALS:
    void positionChanged();
    void dateTimeChanged();
    void isMajorMarkChanged();

private:
    Q_DISABLE_COPY_MOVE(TimelineTickmark)

    double _position = 0.0;
    qint64 _dateTime = 0;
    bool _isMajorMark = false;
};

#endif // TIMELINETICKMARK_H
