/*
 * Keeps an IO's description and constraint and turns them into the text that the JSON and
 * code-generator exports carry. The setters ignore an equal value; otherwise they store the new
 * one, raise recomputeConflicts and then their own change signal. Constraint type and value are
 * separate fields that can disagree for a while, and formatConstraint, which both exports go
 * through, gives no text for such a pair.
 */
#include "orvclassio.h"

#include <QPoint>
#include <QPointF>

#include "orvclassdescription_p.h"

const QString OrvClassIO::JSON_KEY_CONSTRAINT = QStringLiteral("constraint");
const QString OrvClassIO::JSON_KEY_DESCRIPTION = QStringLiteral("description");
const QString OrvClassIO::JSON_KEY_DETAILEDTYPE = QStringLiteral("detailed_type");


OrvClassIO::OrvClassIO(IOType::Value type, const QString& name, IOValueType::Value valueType, QObject* parent)
    : IO(type, name, valueType, parent)
{
}


OrvClassIO::~OrvClassIO() = default;


ZqEnumListModel<IOConstraintType>& OrvClassIO::possibleConstraintsAsReference()
{
    // The model is created before the connection because _updatePossibleConstraints dereferences
    // it without a check. Both happen once, so each change of value type refills the list a single
    // time.
    if (_possibleConstraints == nullptr) {
        _possibleConstraints = std::make_unique<ZqEnumListModel<IOConstraintType>>();
        _updatePossibleConstraints();
        connect(this, &IO::valueTypeChanged, this, &OrvClassIO::_updatePossibleConstraints);
    }
    return *_possibleConstraints;
}


void OrvClassIO::setdescription(const QString& value)
{
    if (_description == value)
        return;
    _description = value;
    Q_EMIT recomputeConflicts();
    Q_EMIT descriptionChanged(value);
}


// Going from MIN 5 to MAX keeps the 5, while going to REGEXP clears it. The clearing happens while
// the old type is still set, so a receiver of constraintValueChanged sees the old type with an
// invalid value. MIN to RANGE keeps the plain number, which has no text form until a point
// replaces it.
void OrvClassIO::setconstraintType(IOConstraintType::Value value)
{
    if (_constraintType == value)
        return;
    // A bound means nothing to a pattern and the other way round.
    if (!_sameCategoryOfConstraintType(value))
        setconstraintValue(QVariant());
    _constraintType = value;
    Q_EMIT recomputeConflicts();
    Q_EMIT constraintTypeChanged(value);
}


void OrvClassIO::setconstraintValue(const QVariant& value)
{
    // QVariant compares numbers by value, so setting 5.0 over a stored 5 changes nothing and
    // raises no signal.
    if ((_constraintValue.isValid() == value.isValid()) && (_constraintValue == value))
        return;
    _constraintValue = value;
    Q_EMIT recomputeConflicts();
    Q_EMIT constraintValueChanged(value);
}


bool OrvClassIO::_sameCategoryOfConstraintType(IOConstraintType::Value value) const
{
    if (value == _constraintType)
        return true;
    const auto isBound = [](IOConstraintType::Value type) {
        return (type == IOConstraintType::MIN) || (type == IOConstraintType::MAX) || (type == IOConstraintType::RANGE);
    };
    return isBound(value) && isBound(_constraintType);
}


QString OrvClassIO::_formatBound(const QVariant& bound) const
{
    if (valueType() == IOValueType::INTEGER)
        return QString::number(bound.toInt());
    // For example, 0.1234567 gives 0.123457 and 1234567.0 gives 1.23457e+06.
    return QString::number(bound.toDouble(), 'g', 6);
}


QString OrvClassIO::formatConstraint(bool forCodeGen) const
{
    if (!_constraintValue.isValid())
        return QString();

    // The type actually stored decides, not what it could be converted to: the string "5" under
    // MIN gives no text.
    const int valueTypeId = _constraintValue.typeId();
    const bool isNumber = (valueTypeId == QMetaType::Int) || (valueTypeId == QMetaType::Double);
    const bool isRange = (valueTypeId == QMetaType::QPoint) || (valueTypeId == QMetaType::QPointF);

    switch (_constraintType) {
    case IOConstraintType::MIN:
        return isNumber ? QStringLiteral("min %1").arg(_formatBound(_constraintValue)) : QString();
    case IOConstraintType::MAX:
        return isNumber ? QStringLiteral("max %1").arg(_formatBound(_constraintValue)) : QString();
    case IOConstraintType::RANGE: {
        if (!isRange || ((valueType() != IOValueType::INTEGER) && (valueType() != IOValueType::DOUBLE)))
            return QString();
        // A QPoint converts to QPointF, so one path serves both value types. An INTEGER range of 1
        // to 5 gives [1,5], or range [1,5] for the code generator.
        const QPointF range = _constraintValue.toPointF();
        const QString text = QStringLiteral("[%1,%2]").arg(_formatBound(range.x()), _formatBound(range.y()));
        return forCodeGen ? QStringLiteral("range %1").arg(text) : text;
    }
    case IOConstraintType::REGEXP: {
        if (valueTypeId != QMetaType::QString)
            return QString();
        const QString pattern = _constraintValue.toString();
        return pattern.isEmpty() ? QString() : QStringLiteral("~ %1").arg(pattern);
    }
    case IOConstraintType::NONE:
        break;
    }
    return QString();
}


void OrvClassIO::_customExportToJsonObject(QJsonObject& json) const
{
    if (!_description.isEmpty())
        json.insert(JSON_KEY_DESCRIPTION, _description);
    if (!detailedTypeUuid().isEmpty())
        json.insert(JSON_KEY_DETAILEDTYPE, detailedTypeUuid());
    // Only the text is written, without a separate key for the constraint type. A constraint whose
    // value is not set yet leaves the key out.
    if (_constraintType != IOConstraintType::NONE) {
        const QString constraint = formatConstraint(false);
        if (!constraint.isEmpty())
            json.insert(JSON_KEY_CONSTRAINT, constraint);
    }
}


void OrvClassIO::_customExportToCodeGen(QHash<QString, QString>& values) const
{
    Internal::orvClassAddDescriptionCodeGenValues(_description, values);
    const QString constraint = formatConstraint(true);
    if (!constraint.isEmpty())
        values.insert(JSON_KEY_CONSTRAINT, constraint);
}


void OrvClassIO::_updatePossibleConstraints()
{
    // Emptied first, or a change from INTEGER to DOUBLE would list the three bounds twice. The
    // IO's current constraint type and value are left as they are.
    _possibleConstraints->deleteAllItems();
    switch (valueType()) {
    case IOValueType::INTEGER:
    case IOValueType::DOUBLE:
        _possibleConstraints->appendEnumValues({IOConstraintType::MIN, IOConstraintType::MAX, IOConstraintType::RANGE});
        break;
    case IOValueType::STRING:
        _possibleConstraints->appendEnumValue(IOConstraintType::REGEXP);
        break;
    default:
        break;
    }
}
