#ifndef CONDITION_H
#define CONDITION_H

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <TarnelFramework/chronoboard/conditiontype.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief One test of a timeline event: the base of the value and agent conditions.
 * A scheduled run of the event applies its effects only when all its conditions hold.
 *
 * A condition refers to what it tests both by pointer into the current system view
 * and by name (what the timeline data stores). Conditions live on the GUI thread and
 * are edited there; verify() runs on the player's thread. It therefore reads only a
 * copy of what it needs, which each condition keeps under a lock (or in atomics) and
 * refreshes on the GUI thread whenever its references, values or the tested model
 * change.
 *
 * Native ownership towards QML: the event that holds a condition deletes it.
 */
class TARNELFRAMEWORK_EXPORT Condition : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ConditionType::Value type READ type WRITE settype NOTIFY typeChanged)
    Q_PROPERTY(QString shortLabel READ shortLabel WRITE setshortLabel NOTIFY shortLabelChanged)
    Q_PROPERTY(qint64 order READ order WRITE setorder NOTIFY orderChanged)
    Q_PROPERTY(bool inEditionMode READ inEditionMode WRITE setinEditionMode NOTIFY inEditionModeChanged)
    Q_PROPERTY(bool isValid READ isValid WRITE setisValid NOTIFY isValidChanged)

public:
    static const QString JSON_KEY_TYPE;  // "type"
    static const QString JSON_KEY_ORDER; // "order"
    static const QString JSON_KEY_AGENT; // "agent"

    explicit Condition(QObject* parent = nullptr);
    ~Condition() override;

    /// Translation of "Unknown condition": the label of a condition that misses a reference.
    static QString INVALID_SHORT_LABEL();

    ConditionType::Value type() const { return _type; }
    void settype(ConditionType::Value value);
    QString shortLabel() const { return _shortLabel; }
    void setshortLabel(const QString& value);
    qint64 order() const { return _order; }
    void setorder(qint64 value);
    bool inEditionMode() const { return _inEditionMode; }
    void setinEditionMode(bool value);
    bool isValid() const { return _isValid; }
    void setisValid(bool value);

    /// The condition's object of the timeline data ("type", "order", "agent" and its own keys).
    virtual QJsonObject exportToJson() const = 0;
    /// Whether the condition holds now; may run on any thread (see the class comment).
    virtual bool verify() const;

Q_SIGNALS:
    void typeChanged();
    void shortLabelChanged();
    void orderChanged();
    void inEditionModeChanged();
    void isValidChanged();

private:
    ConditionType::Value _type = ConditionType::VALUE;
    QString _shortLabel;
    qint64 _order = -1;
    bool _inEditionMode = false;
    bool _isValid = false;
};

#endif // CONDITION_H
