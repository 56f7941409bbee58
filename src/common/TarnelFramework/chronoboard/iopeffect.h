#ifndef IOPEFFECT_H
#define IOPEFFECT_H

#include <QJsonValue>
#include <QMutex>
#include <QVariant>

#include <TarnelFramework/chronoboard/effect.h>
#include <TarnelFramework/document/iovaluetype.h>

class SystemViewBaseIO;
class SystemViewClassInstance;
namespace TarnelInternal {
class EffectAgentTargets;
}

/**
 * @brief Writes `value` into the input `io` of every running agent of `instance`.
 *
 * Valid while both `instance` and `io` are set. The value goes out as text (QVariant's
 * own conversion: "0.1", "true", a data value as its hexadecimal text), whatever the
 * input's value type.
 */
class TARNELFRAMEWORK_EXPORT IOPEffect : public Effect
{
    Q_OBJECT
    Q_MOC_INCLUDE(<TarnelFramework/document/views/systemviewclassinstance.h>)
    Q_MOC_INCLUDE(<TarnelFramework/document/views/systemviewbaseio.h>)
    Q_PROPERTY(SystemViewClassInstance* instance READ instance WRITE setinstance NOTIFY instanceChanged)
    Q_PROPERTY(SystemViewBaseIO* io READ io WRITE setio NOTIFY ioChanged)
    Q_PROPERTY(QVariant value READ value WRITE setvalue NOTIFY valueChanged)

public:
    static const QString JSON_KEY_IO;                  // "io"
    static const QString JSON_KEY_IO_VALUE_TYPE;       // "ioValueType"
    static const QString JSON_KEY_VALUE;               // "value"
    static const QString JSON_KEY_LEGACY_IOP;          // "iop", read only
    static const QString JSON_KEY_LEGACY_IOP_VALUE_TYPE; // "iopValueType", read only

    IOPEffect(const QString& agentName, const QString& ioName, const QVariant& value, QObject* parent = nullptr);
    IOPEffect(SystemViewClassInstance* instance, SystemViewBaseIO* io, const QVariant& value,
              QObject* parent = nullptr);
    ~IOPEffect() override;

    SystemViewClassInstance* instance() const { return _instance; }
    void setinstance(SystemViewClassInstance* value);
    QString agentName() const { return _agentName; }
    void setagentName(const QString& value);
    SystemViewBaseIO* io() const { return _io; }
    void setio(SystemViewBaseIO* value);
    QString ioName() const { return _ioName; }
    void setioName(const QString& value);
    /// The value-type key read from the timeline data; empty for effects made in the editor.
    QString ioValueType() const { return _ioValueType; }
    void setioValueType(const QString& value);
    QVariant value() const { return _value; }
    void setvalue(const QVariant& value);

    /// The text a value is sent as: QVariant's conversion, "" for an invalid value.
    static QString valueText(const QVariant& value);

    /**
     * @brief "value" of the timeline data for @p value held by an IO of @p valueType:
     * a JSON integer, number, string or boolean by the type; for DATA, the Base64 form
     * of the bytes that the value spells in hexadecimal; null for any other type and
     * when @p resolved is false (the IO is unknown).
     */
    static QJsonValue valueToJson(const QVariant& value, IOValueType::Value valueType, bool resolved);
    /**
     * @brief The value of "value" of the timeline data: a string gives a text (for
     * @p valueTypeKey "DATA", Base64 decoded into lower-case hexadecimal text), a
     * boolean a boolean, a number a double; anything else no value.
     */
    static QVariant valueFromJson(const QJsonValue& json, const QString& valueTypeKey);

    QJsonObject exportToJson() const override;
    /// An effect read from @p json, unresolved; never null.
    static Effect* loadFrom(const QJsonObject& json, QObject* parent = nullptr);

Q_SIGNALS:
    void instanceChanged();
    void agentNameChanged();
    void ioChanged();
    void ioNameChanged();
    void ioValueTypeChanged();
    void valueChanged();

public Q_SLOTS:
    void apply() override;

private Q_SLOTS:
    void _oninstanceDestroyed(QObject* object);
    void _onioDestroyed(QObject* object);
    void _updateShortLabel();

private:
    void _refreshApplyData();

    SystemViewClassInstance* _instance = nullptr;
    QString _agentName;
    SystemViewBaseIO* _io = nullptr;
    QString _ioName;
    QString _ioValueType;
    QVariant _value;

    // What apply() reads on the player's thread, refreshed on the GUI thread.
    mutable QMutex _applyMutex;
    bool _applyComplete = false;
    QString _applyIOName;
    QString _applyValueText;
    TarnelInternal::EffectAgentTargets* _targets;
};

#endif // IOPEFFECT_H
