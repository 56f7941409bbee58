#ifndef EFFECT_H
#define EFFECT_H

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <TarnelFramework/chronoboard/effecttype.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief One action of a timeline event: the base of the IOP, service, mapping and
 * agent on/off effects.
 *
 * An effect refers to what it acts on both by pointer into the current system view
 * (what apply() uses) and by name (what the timeline data stores). Effects live on
 * the GUI thread and are edited there; apply() runs on the thread that runs the
 * event: the player's thread during playback, the GUI thread for a run by hand. It
 * therefore reads only a copy of what it sends, which each effect keeps under a
 * lock and refreshes on the GUI thread whenever its references or values change.
 *
 * Native ownership towards QML: the event that holds an effect deletes it.
 */
class TARNELFRAMEWORK_EXPORT Effect : public QObject
{
    Q_OBJECT
    Q_PROPERTY(EffectType::Value type READ type WRITE settype NOTIFY typeChanged)
    Q_PROPERTY(QString shortLabel READ shortLabel WRITE setshortLabel NOTIFY shortLabelChanged)
    Q_PROPERTY(qint64 order READ order WRITE setorder NOTIFY orderChanged)
    Q_PROPERTY(bool inEditionMode READ inEditionMode WRITE setinEditionMode NOTIFY inEditionModeChanged)
    Q_PROPERTY(bool isValid READ isValid WRITE setisValid NOTIFY isValidChanged)

public:
    static const QString JSON_KEY_TYPE;  // "type"
    static const QString JSON_KEY_ORDER; // "order"
    static const QString JSON_KEY_AGENT; // "agent"

    explicit Effect(QObject* parent = nullptr);
    ~Effect() override;

    /// Translation of "Invalid effect": the label of an effect that misses a reference.
    static QString INVALID_SHORT_LABEL();

    EffectType::Value type() const { return _type; }
    void settype(EffectType::Value value);
    QString shortLabel() const { return _shortLabel; }
    void setshortLabel(const QString& value);
    qint64 order() const { return _order; }
    void setorder(qint64 value);
    bool inEditionMode() const { return _inEditionMode; }
    void setinEditionMode(bool value);
    bool isValid() const { return _isValid; }
    void setisValid(bool value);

    /// The effect's object of the timeline data ("type", "order", "agent" and its own keys).
    virtual QJsonObject exportToJson() const = 0;

Q_SIGNALS:
    void typeChanged();
    void shortLabelChanged();
    void orderChanged();
    void inEditionModeChanged();
    void isValidChanged();

public Q_SLOTS:
    /// Carries the effect out; may run on any thread (see the class comment).
    virtual void apply();

private:
    EffectType::Value _type = EffectType::IOP;
    QString _shortLabel;
    qint64 _order = 0;
    bool _inEditionMode = false;
    bool _isValid = false;
};

#endif // EFFECT_H
