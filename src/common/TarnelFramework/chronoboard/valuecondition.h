#ifndef VALUECONDITION_H
#define VALUECONDITION_H

#include <QMetaObject>
#include <QMutex>
#include <QVariant>

#include <TarnelFramework/chronoboard/condition.h>
#include <TarnelFramework/chronoboard/operator.h>
#include <TarnelFramework/document/iovaluetype.h>

class SystemViewBaseIO;
class SystemViewClassInstance;

/**
 * @brief Compares the current value of an output of an agent of the current system
 * view with `value` by `valueOperator`.
 *
 * Valid while both `instance` and `output` are set. Values compare by the output's
 * value type: integers and doubles by number (doubles equal when nearly so), strings
 * by UTF-16 code units, booleans with false before true, data by unsigned bytes with
 * the shorter array first at equal bytes. Any other type is never equal, less or
 * greater. The output's value type and current value are followed on the GUI thread
 * and kept, with the operator and the value, in a copy under a lock that verify()
 * reads.
 */
class TARNELFRAMEWORK_EXPORT ValueCondition : public Condition
{
    Q_OBJECT
    Q_MOC_INCLUDE(<TarnelFramework/document/views/systemviewclassinstance.h>)
    Q_MOC_INCLUDE(<TarnelFramework/document/views/systemviewbaseio.h>)
    Q_PROPERTY(SystemViewClassInstance* instance READ instance WRITE setinstance NOTIFY instanceChanged)
    Q_PROPERTY(QString agentName READ agentName WRITE setagentName NOTIFY agentNameChanged)
    Q_PROPERTY(SystemViewBaseIO* output READ output WRITE setoutput NOTIFY outputChanged)
    Q_PROPERTY(QString outputName READ outputName WRITE setoutputName NOTIFY outputNameChanged)
    Q_PROPERTY(QString outputValueType READ outputValueType WRITE setoutputValueType NOTIFY outputValueTypeChanged)
    Q_PROPERTY(Operator::Value valueOperator READ valueOperator WRITE setvalueOperator NOTIFY valueOperatorChanged)
    Q_PROPERTY(QVariant value READ value WRITE setvalue NOTIFY valueChanged)

public:
    static const QString JSON_KEY_OUTPUT;            // "output"
    static const QString JSON_KEY_OUTPUT_VALUE_TYPE; // "outputValueType"
    static const QString JSON_KEY_OPERATOR;          // "operator"
    static const QString JSON_KEY_VALUE;             // "value"

    /// From names (the timeline data).
    ValueCondition(const QString& agentName, const QString& outputName, const QString& outputValueType,
                   Operator::Value valueOperator, const QVariant& value, QObject* parent = nullptr);
    /// From objects of the current view; their names and the output's value-type key are stored.
    ValueCondition(SystemViewClassInstance* instance, SystemViewBaseIO* output, Operator::Value valueOperator,
                   const QVariant& value, QObject* parent = nullptr);
    ~ValueCondition() override;

    SystemViewClassInstance* instance() const { return _instance; }
    void setinstance(SystemViewClassInstance* value);
    QString agentName() const { return _agentName; }
    void setagentName(const QString& value);
    SystemViewBaseIO* output() const { return _output; }
    void setoutput(SystemViewBaseIO* value);
    QString outputName() const { return _outputName; }
    void setoutputName(const QString& value);
    QString outputValueType() const { return _outputValueType; }
    void setoutputValueType(const QString& value);
    Operator::Value valueOperator() const { return _valueOperator; }
    void setvalueOperator(Operator::Value value);
    QVariant value() const { return _value; }
    void setvalue(const QVariant& value);

    /**
     * @brief Whether @p current compared with @p expected by @p valueOperator holds for
     * values of @p valueType; false for a number that is no operator.
     */
    static bool compare(IOValueType::Value valueType, const QVariant& current, int valueOperator,
                        const QVariant& expected);

    QJsonObject exportToJson() const override;
    /// A condition read from @p json, unresolved; never null.
    static Condition* loadFrom(const QJsonObject& json, QObject* parent = nullptr);

    bool verify() const override;

Q_SIGNALS:
    void instanceChanged();
    void agentNameChanged();
    void outputChanged();
    void outputNameChanged();
    void outputValueTypeChanged();
    void valueOperatorChanged();
    void valueChanged();

private Q_SLOTS:
    void _oninstanceDestroyed(QObject* object);
    void _onoutputDestroyed(QObject* object);
    void _updateShortLabel();

private:
    void _followOutput();
    void _refreshVerifyData();

    SystemViewClassInstance* _instance = nullptr;
    QString _agentName;
    SystemViewBaseIO* _output = nullptr;
    QString _outputName;
    QString _outputValueType;
    Operator::Value _valueOperator = Operator::EQUAL;
    QVariant _value;
    QList<QMetaObject::Connection> _outputConnections;

    // What verify() reads on the player's thread, refreshed on the GUI thread.
    mutable QMutex _verifyMutex;
    bool _verifyComplete = false;
    IOValueType::Value _verifyValueType = IOValueType::UNKNOWN;
    QVariant _verifyCurrentValue;
    int _verifyOperator = Operator::EQUAL;
    QVariant _verifyValue;
};

#endif // VALUECONDITION_H
