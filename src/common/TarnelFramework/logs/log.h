#ifndef LOG_H
#define LOG_H

#include <TarnelFramework/logs/abstractlog.h>
#include <TarnelFramework/logs/logtwrapper.h>

/// A record of an agent's log stream: its level is one of LogTWrapper's.
class TARNELFRAMEWORK_EXPORT Log : public AbstractLog
{
    Q_OBJECT
    Q_PROPERTY(LogTWrapper::Value type READ type WRITE settype NOTIFY typeChanged)

public:
    Log(const QDateTime& dateTime, LogTWrapper::Value type, const QString& content, QObject* parent = nullptr);
    ~Log() override;

    int typeAsInt() const override;
    QString typeAsString() const override;

    LogTWrapper::Value type() const { return _type; }
    /// Emits typeChanged, typeAsIntChanged and typeAsStringChanged on a real change only.
    void settype(LogTWrapper::Value value);

Q_SIGNALS:
    void typeChanged();

private:
    Q_DISABLE_COPY_MOVE(Log)

    LogTWrapper::Value _type;
};

#endif // LOG_H
