/*
 * Holds one ruler tick, its position, time and major flag, as a QObject whose setters signal only
 * real changes.
 */
#include "timelinetickmark.h"

#include <QJSEngine>
#include <QtMath>

TimelineTickmark::TimelineTickmark(double position, qint64 dateTime, bool isMajorMark, QObject* parent)
    : QObject(parent)
    , _position(position)
    , _dateTime(dateTime)
    , _isMajorMark(isMajorMark)
{
    // TimelineBackgroundItem makes ticks without a parent; C++ ownership keeps the QML engine from
    // garbage-collecting one while the list still holds it.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

TimelineTickmark::~TimelineTickmark() = default;

void TimelineTickmark::setposition(double value)
{
    if (qFuzzyCompare(_position, value))
        return;
    _position = value;
    Q_EMIT positionChanged();
}

void TimelineTickmark::setdateTime(qint64 value)
{
    if (_dateTime == value)
        return;
    _dateTime = value;
    Q_EMIT dateTimeChanged();
}

void TimelineTickmark::setisMajorMark(bool value)
{
    if (_isMajorMark == value)
        return;
    _isMajorMark = value;
    Q_EMIT isMajorMarkChanged();
}
