/*
 * Stores a record's time and text and emits a change signal only when a setter receives a
 * different value.
 */
#include "abstractlog.h"

#include <QJSEngine>

AbstractLog::AbstractLog(QObject* parent)
    : AbstractLog(QDateTime(), QString(), parent)
{
}


AbstractLog::AbstractLog(const QDateTime& dateTime, const QString& content, QObject* parent)
    : QObject(parent)
    , _dateTime(dateTime)
    , _content(content)
{
    // Without this, the QML engine could garbage collect a parentless record returned to it from
    // an invokable call.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}


AbstractLog::~AbstractLog() = default;


void AbstractLog::setdateTime(const QDateTime& value)
{
    if (_dateTime == value)
        return;
    _dateTime = value;
    Q_EMIT dateTimeChanged();
}


void AbstractLog::setcontent(const QString& value)
{
    if (_content == value)
        return;
    _content = value;
    Q_EMIT contentChanged();
}
