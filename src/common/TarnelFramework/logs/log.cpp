/*
 * Stores a log record's level, answers it as a number or as text, and announces a change through
 * three signals.
 */
#include "log.h"

Log::Log(const QDateTime& dateTime, LogTWrapper::Value type, const QString& content, QObject* parent)
    : AbstractLog(dateTime, content, parent)
    , _type(type)
{
    // Forwarding signal to signal lets settype() emit typeChanged alone and still notify users of
    // AbstractLog.
    connect(this, &Log::typeChanged, this, &AbstractLog::typeAsIntChanged);
    connect(this, &Log::typeChanged, this, &AbstractLog::typeAsStringChanged);
}


Log::~Log() = default;


int Log::typeAsInt() const
{
    return _type;
}


QString Log::typeAsString() const
{
    return LogTWrapper::instance().enumToString(_type);
}


void Log::settype(LogTWrapper::Value value)
{
    if (_type == value)
        return;
    _type = value;
    Q_EMIT typeChanged();
}
