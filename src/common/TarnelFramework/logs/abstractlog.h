#ifndef ABSTRACTLOG_H
#define ABSTRACTLOG_H

#include <QDateTime>
#include <QObject>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief One record of a log view: a time, a text and a level.
 *
 * The level's form is left to subclasses (an agent's log level, a script's
 * message kind): views read it through typeAsInt and typeAsString only.
 * Native ownership towards QML: the list that shows a record owns it.
 * GUI thread.
 */
class TARNELFRAMEWORK_EXPORT AbstractLog : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QDateTime dateTime READ dateTime WRITE setdateTime NOTIFY dateTimeChanged)
    Q_PROPERTY(QString content READ content WRITE setcontent NOTIFY contentChanged)
    Q_PROPERTY(int typeAsInt READ typeAsInt NOTIFY typeAsIntChanged)
    Q_PROPERTY(QString typeAsString READ typeAsString NOTIFY typeAsStringChanged)

public:
    /// A record with an invalid time and an empty text.
    explicit AbstractLog(QObject* parent = nullptr);
    AbstractLog(const QDateTime& dateTime, const QString& content, QObject* parent = nullptr);
    ~AbstractLog() override;

    /// The level as a number, the value a log view filters on.
    virtual int typeAsInt() const = 0;
    /// The level as the text a log view shows.
    virtual QString typeAsString() const = 0;

    QDateTime dateTime() const { return _dateTime; }
    void setdateTime(const QDateTime& value);
    QString content() const { return _content; }
    void setcontent(const QString& value);

Q_SIGNALS:
    void dateTimeChanged();
    void contentChanged();
    void typeAsIntChanged();
    void typeAsStringChanged();

private:
    Q_DISABLE_COPY_MOVE(AbstractLog)

    QDateTime _dateTime;
    QString _content;
};

#endif // ABSTRACTLOG_H
