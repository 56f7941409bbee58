/*
 * Tests the current value of an output against an expected value with one of six operators.
 * Setters and change signals of the instance and output feed two results: the short label and a
 * snapshot guarded by a mutex. verify() works from that snapshot alone and does not touch the two
 * pointers, so it can run on another thread than the setters. The names kept beside the pointers
 * let a condition without its instance or output still be exported.
 */
#include "valuecondition.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <QByteArray>
#include <QJsonValue>

#include <TarnelFramework/chronoboard/iopeffect.h>
#include <TarnelFramework/document/network/trackedpointer_p.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>

const QString ValueCondition::JSON_KEY_OUTPUT = QStringLiteral("output");
const QString ValueCondition::JSON_KEY_OUTPUT_VALUE_TYPE = QStringLiteral("outputValueType");
const QString ValueCondition::JSON_KEY_OPERATOR = QStringLiteral("operator");
const QString ValueCondition::JSON_KEY_VALUE = QStringLiteral("value");

namespace {

// QVariant's conversion to int, except that a floating-point value beyond the int
// range is clamped first (its plain conversion is undefined) and NaN gives 0.
int s_valueConditionToInt(const QVariant& value)
{
    // Looks at the stored type, because only floating-point values need the special path; a text,
    // for example, goes to toInt(), which gives 0 if it is no number.
    const int typeId = value.metaType().id();
    if (typeId == QMetaType::Double || typeId == QMetaType::Float) {
        const double number = value.toDouble();
        // NaN must be caught first, since std::clamp would pass it on to qRound().
        if (std::isnan(number))
            return 0;
        // 2.5 gives 3, and 1e12 is held at INT_MAX, 2147483647.
        return qRound(std::clamp(number, double(INT_MIN), double(INT_MAX)));
    }
    return value.toInt();
}

// -1, 0 or 1 as @p left is below, equal to or above @p right, bytes taken unsigned
// and, at equal bytes, the shorter array first.
int s_valueConditionCompareBytes(const QByteArray& left, const QByteArray& right)
{
    // As unsigned bytes, 0x80 sorts above 0x7f; with a signed char it would be negative and sort
    // below.
    const auto* leftBytes = reinterpret_cast<const unsigned char*>(left.constData());
    const auto* rightBytes = reinterpret_cast<const unsigned char*>(right.constData());
    if (std::lexicographical_compare(leftBytes, leftBytes + left.size(), rightBytes, rightBytes + right.size()))
        return -1;
    // The same test with the sides swapped finds "above"; if neither holds, the arrays are equal.
    // For example, 01 against 01 00 gives -1, the reverse 1.
    if (std::lexicographical_compare(rightBytes, rightBytes + right.size(), leftBytes, leftBytes + left.size()))
        return 1;
    return 0;
}

QString s_valueConditionOperatorText(Operator::Value valueOperator)
{
    switch (valueOperator) {
    case Operator::EQUAL:
        return QStringLiteral(" = ");
    case Operator::NOT_EQUAL:
        return QStringLiteral(" != ");
    case Operator::LESS:
        return QStringLiteral(" < ");
    case Operator::LESS_OR_EQUAL:
        return QStringLiteral(" <= ");
    case Operator::GREATER:
        return QStringLiteral(" > ");
    case Operator::GREATER_OR_EQUAL:
        return QStringLiteral(" >= ");
    }
    // Reached for a number that is none of the six operators, which a cast to the enum can
    // produce.
    return QStringLiteral(" ");
}

} // namespace

ValueCondition::ValueCondition(const QString& agentName, const QString& outputName, const QString& outputValueType,
                               Operator::Value valueOperator, const QVariant& value, QObject* parent)
    : Condition(parent)
    , _agentName(agentName)
    , _outputName(outputName)
    , _outputValueType(outputValueType)
    , _valueOperator(valueOperator)
    , _value(value)
{
    // These four signals cover a change of the label's parts; a rename of the instance or output
    // itself is connected in setinstance() and _followOutput().
    connect(this, &ValueCondition::instanceChanged, this, &ValueCondition::_updateShortLabel);
    connect(this, &ValueCondition::outputChanged, this, &ValueCondition::_updateShortLabel);
    connect(this, &ValueCondition::valueOperatorChanged, this, &ValueCondition::_updateShortLabel);
    connect(this, &ValueCondition::valueChanged, this, &ValueCondition::_updateShortLabel);
    // The initialisers above emit no signals, so the label and the snapshot get their first state
    // here.
    _updateShortLabel();
    _refreshVerifyData();
}

ValueCondition::ValueCondition(SystemViewClassInstance* instance, SystemViewBaseIO* output,
                               Operator::Value valueOperator, const QVariant& value, QObject* parent)
    : ValueCondition(instance != nullptr ? instance->name() : QString(),
                     output != nullptr ? output->name() : QString(),
                     output != nullptr ? IOValueType::instance().enumToString(output->valueType()) : QString(),
                     valueOperator, value, parent)
{
    // The delegated constructor has made the connections by now, so these setters also update the
    // label. A null pointer leaves the condition invalid, with an empty stored name.
    setinstance(instance);
    setoutput(output);
}

ValueCondition::~ValueCondition() = default;

void ValueCondition::setinstance(SystemViewClassInstance* value)
{
    if (!TarnelInternal::setTrackedPointer(this, _instance, value, &ValueCondition::_oninstanceDestroyed))
        return;
    // Qt::UniqueConnection prevents a second connection, and so a double update, if this instance
    // is already connected.
    if (_instance != nullptr)
        connect(_instance, &SystemViewBaseInstance::nameChanged, this, &ValueCondition::_updateShortLabel,
                Qt::UniqueConnection);
    // The snapshot is renewed before the signal, so a listener that calls verify() gets the new
    // state. The other setters keep this order.
    _refreshVerifyData();
    Q_EMIT instanceChanged();
}

void ValueCondition::setagentName(const QString& value)
{
    // The stored names and type text affect neither the label nor verify(); the names serve as a
    // fallback in exportToJson().
    if (_agentName == value)
        return;
    _agentName = value;
    Q_EMIT agentNameChanged();
}

void ValueCondition::setoutput(SystemViewBaseIO* value)
{
    if (!TarnelInternal::setTrackedPointer(this, _output, value, &ValueCondition::_onoutputDestroyed))
        return;
    // Moves the connections to the new output and also renews the snapshot.
    _followOutput();
    Q_EMIT outputChanged();
}

void ValueCondition::setoutputName(const QString& value)
{
    if (_outputName == value)
        return;
    _outputName = value;
    Q_EMIT outputNameChanged();
}

void ValueCondition::setoutputValueType(const QString& value)
{
    if (_outputValueType == value)
        return;
    _outputValueType = value;
    Q_EMIT outputValueTypeChanged();
}

void ValueCondition::setvalueOperator(Operator::Value value)
{
    if (_valueOperator == value)
        return;
    _valueOperator = value;
    _refreshVerifyData();
    Q_EMIT valueOperatorChanged();
}

void ValueCondition::setvalue(const QVariant& value)
{
    // QVariant compares numbers across types: an int 1 replaced by a double 1.0 counts as
    // unchanged and keeps its old type.
    if (_value == value)
        return;
    _value = value;
    _refreshVerifyData();
    Q_EMIT valueChanged();
}

void ValueCondition::_oninstanceDestroyed(QObject* object)
{
    // The object is being destroyed, so it must not be asked for its name any more; with the
    // pointer null, the label turns invalid and verify() gives false.
    Q_UNUSED(object)
    _instance = nullptr;
    _refreshVerifyData();
    Q_EMIT instanceChanged();
}

void ValueCondition::_onoutputDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _output = nullptr;
    // Drops the handles of the old connections and marks the snapshot incomplete.
    _followOutput();
    Q_EMIT outputChanged();
}

void ValueCondition::_followOutput()
{
    // Disconnects by handle, which removes just the connections made below and leaves others to
    // the same output alone.
    for (const QMetaObject::Connection& connection : std::as_const(_outputConnections))
        QObject::disconnect(connection);
    _outputConnections.clear();
    if (_output != nullptr) {
        // A name matters only to the label, a current value only to the snapshot, and a value type
        // to both.
        _outputConnections.append(
            connect(_output, &SystemViewBaseIO::nameChanged, this, &ValueCondition::_updateShortLabel));
        _outputConnections.append(
            connect(_output, &SystemViewBaseIO::valueTypeChanged, this, &ValueCondition::_updateShortLabel));
        _outputConnections.append(
            connect(_output, &SystemViewBaseIO::valueTypeChanged, this, &ValueCondition::_refreshVerifyData));
        _outputConnections.append(
            connect(_output, &SystemViewBaseIO::currentValueChanged, this, &ValueCondition::_refreshVerifyData));
    }
    // Runs for a null output too, so that verify() stops using the values of the previous one.
    _refreshVerifyData();
}

void ValueCondition::_refreshVerifyData()
{
    // The output is read before the lock is taken, so the mutex is held only for the copies.
    const bool complete = (_instance != nullptr && _output != nullptr);
    const IOValueType::Value valueType = (_output != nullptr) ? _output->valueType() : IOValueType::UNKNOWN;
    const QVariant currentValue = (_output != nullptr) ? _output->currentValue() : QVariant();

    // All five fields change under one lock, so verify() cannot see a mixture of two refreshes.
    const QMutexLocker lock(&_verifyMutex);
    _verifyComplete = complete;
    _verifyValueType = valueType;
    _verifyCurrentValue = currentValue;
    _verifyOperator = _valueOperator;
    _verifyValue = _value;
}

void ValueCondition::_updateShortLabel()
{
    const bool valid = (_instance != nullptr && _output != nullptr);
    setisValid(valid);
    if (!valid) {
        setshortLabel(INVALID_SHORT_LABEL());
        return;
    }
    QString label = _instance->name() + QLatin1Char('.') + _output->name();
    // An impulsion has no value to show: the label is then "pump.start", while another type may
    // give "pump.level > 5".
    if (_output->valueType() != IOValueType::IMPULSION)
        label += s_valueConditionOperatorText(_valueOperator) + _value.toString();
    setshortLabel(label);
}

bool ValueCondition::compare(IOValueType::Value valueType, const QVariant& current, int valueOperator,
                             const QVariant& expected)
{
    // Each type only sets these three flags; the operator is applied to them afterwards, the same
    // way for every type.
    bool equal = false;
    bool less = false;
    bool greater = false;
    switch (valueType) {
    case IOValueType::INTEGER: {
        // Both sides are rounded to int, so a current 2.6 equals an expected 3.
        const int left = s_valueConditionToInt(current);
        const int right = s_valueConditionToInt(expected);
        equal = (left == right);
        less = (left < right);
        greater = (left > right);
        break;
    }
    case IOValueType::DOUBLE: {
        // 1000000 and 1000000.0000001 count as equal: the difference of 1e-7 times 1e12 is 1e5,
        // below 1e6. With 1000000.00001 the product is 1e7 and they differ.
        const double left = current.toDouble();
        const double right = expected.toDouble();
        // Nearly equal: the difference is at most a 10^12th of the smaller magnitude,
        // so that 0 equals only 0.
        equal = (std::fabs(left - right) * 1e12 <= std::min(std::fabs(left), std::fabs(right)));
        less = (left < right);
        greater = (left > right);
        break;
    }
    case IOValueType::STRING: {
        // Compares text, not numbers: "10" is less than "9", and "a" differs from "A".
        const int order = QString::compare(current.toString(), expected.toString(), Qt::CaseSensitive);
        equal = (order == 0);
        less = (order < 0);
        greater = (order > 0);
        break;
    }
    case IOValueType::BOOL: {
        const bool left = current.toBool();
        const bool right = expected.toBool();
        equal = (left == right);
        // false ranks below true.
        less = (!left && right);
        greater = (left && !right);
        break;
    }
    case IOValueType::DATA: {
        const int order = s_valueConditionCompareBytes(current.toByteArray(), expected.toByteArray());
        equal = (order == 0);
        less = (order < 0);
        greater = (order > 0);
        break;
    }
    // Types without a comparison, such as IMPULSION and UNKNOWN, keep all three flags false.
    default:
        break;
    }

    switch (valueOperator) {
    case Operator::EQUAL:
        return equal;
    case Operator::NOT_EQUAL:
        return !equal;
    case Operator::LESS:
        return less;
    case Operator::GREATER_OR_EQUAL:
        return !less;
    case Operator::GREATER:
        return greater;
    case Operator::LESS_OR_EQUAL:
        return !greater;
    // The operator comes in as a plain int; a number outside the enum makes the condition false.
    default:
        return false;
    }
}

bool ValueCondition::verify() const
{
    IOValueType::Value valueType;
    QVariant currentValue;
    int valueOperator;
    QVariant value;
    {
        // Only the copies are made under the lock; the conversions in compare() then do not hold
        // up a setter waiting for it.
        const QMutexLocker lock(&_verifyMutex);
        // Without both an instance and an output the condition does not hold, whatever its
        // operator.
        if (!_verifyComplete)
            return false;
        valueType = _verifyValueType;
        currentValue = _verifyCurrentValue;
        valueOperator = _verifyOperator;
        value = _verifyValue;
    }
    return compare(valueType, currentValue, valueOperator, value);
}

QJsonObject ValueCondition::exportToJson() const
{
    QJsonObject json;
    json.insert(JSON_KEY_TYPE, ConditionType::instance().enumToKey(ConditionType::VALUE));
    json.insert(JSON_KEY_ORDER, order());
    // The live name wins, so a rename since loading is exported; the stored name is used only
    // without an instance.
    json.insert(JSON_KEY_AGENT, _instance != nullptr ? _instance->name() : _agentName);
    json.insert(JSON_KEY_OUTPUT, _output != nullptr ? _output->name() : _outputName);
    // The type is known only from the output, so the key is left out without one.
    if (_output != nullptr)
        json.insert(JSON_KEY_OUTPUT_VALUE_TYPE, IOValueType::instance().enumToKey(_output->valueType()));
    json.insert(JSON_KEY_OPERATOR, Operator::instance().enumToKey(_valueOperator));
    json.insert(JSON_KEY_VALUE, IOPEffect::valueToJson(_value, _output != nullptr ? _output->valueType()
                                                                                  : IOValueType::UNKNOWN,
                                                       _output != nullptr));
    return json;
}

// Sets names only: the condition stays invalid and verify() gives false until setinstance() and
// setoutput() supply the objects.
Condition* ValueCondition::loadFrom(const QJsonObject& json, QObject* parent)
{
    const QString valueType = json.value(JSON_KEY_OUTPUT_VALUE_TYPE).toString();
    Operator::Value valueOperator = Operator::EQUAL;
    // A missing operator means EQUAL; the test keeps an absent key from being looked up as an
    // empty string.
    if (json.contains(JSON_KEY_OPERATOR))
        valueOperator = static_cast<Operator::Value>(
            Operator::instance().enumFromKey(json.value(JSON_KEY_OPERATOR).toString()));

    // The type text is stored and also tells valueFromJson() how to read the value.
    auto* condition = new ValueCondition(json.value(JSON_KEY_AGENT).toString(),
                                         json.value(JSON_KEY_OUTPUT).toString(), valueType, valueOperator,
                                         IOPEffect::valueFromJson(json.value(JSON_KEY_VALUE), valueType), parent);
    // A missing order, or one that is not a whole number, gives 0.
    condition->setorder(json.value(JSON_KEY_ORDER).toInteger(0));
    return condition;
}
