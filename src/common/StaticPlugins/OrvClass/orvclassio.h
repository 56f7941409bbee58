#ifndef ORVCLASSIO_H
#define ORVCLASSIO_H

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QVariant>

#include <memory>

#include <ZqQuick/base/zqenumlistmodel.h>

#include <TarnelFramework/document/ioconstrainttype.h>
#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Input, output or attribute of an agent class: an IO with a rich-text
 * description and an optional constraint on its values.
 *
 * The constraint value depends on the constraint and on the value type: `int`
 * (INTEGER) or `double` (DOUBLE) for MIN and MAX, `QPoint` or `QPointF` (x the
 * lower bound, y the upper one) for RANGE, the pattern (`QString`) for REGEXP;
 * invalid for NONE. `possibleConstraints` lists the constraints the current
 * value type offers: MIN, MAX, RANGE for INTEGER and DOUBLE, REGEXP for STRING,
 * none otherwise (NONE is never listed).
 *
 * Created and owned by OrvClass. Changes of description and constraint raise
 * `recomputeConflicts`.
 */
class TARNELFRAMEWORK_EXPORT OrvClassIO : public IO
{
    Q_OBJECT
    Q_PROPERTY(QString description READ description WRITE setdescription NOTIFY descriptionChanged)
    Q_PROPERTY(IOConstraintType::Value constraintType READ constraintType WRITE setconstraintType
                   NOTIFY constraintTypeChanged)
    Q_PROPERTY(QVariant constraintValue READ constraintValue WRITE setconstraintValue NOTIFY constraintValueChanged)
    Q_PROPERTY(AbstractZqEnumListModel* possibleConstraints READ possibleConstraints CONSTANT)

public:
    static const QString JSON_KEY_CONSTRAINT;
    static const QString JSON_KEY_DESCRIPTION;
    static const QString JSON_KEY_DETAILEDTYPE;

    OrvClassIO(IOType::Value type, const QString& name, IOValueType::Value valueType, QObject* parent = nullptr);
    ~OrvClassIO() override;

    const QString& description() const { return _description; }
    void setdescription(const QString& value);

    IOConstraintType::Value constraintType() const { return _constraintType; }
    /**
     * @brief Changes the kind of constraint. MIN, MAX and RANGE keep the value between
     * them (they bound numbers); any other change first clears it.
     */
    void setconstraintType(IOConstraintType::Value value);

    const QVariant& constraintValue() const { return _constraintValue; }
    void setconstraintValue(const QVariant& value);

    /// Made when first asked for (then the same object every time), following the value type from then on.
    AbstractZqEnumListModel* possibleConstraints() { return &possibleConstraintsAsReference(); }
    ZqEnumListModel<IOConstraintType>& possibleConstraintsAsReference();

    /**
     * @brief The constraint as text: "min %1", "max %1", "[%1,%2]" ("range [%1,%2]" for
     * the code generator) or "~ %1".
     *
     * Bounds of an INTEGER IO are written as integers, others with six significant
     * digits. Empty without constraint, for an invalid value or one that does not fit
     * the constraint, for a RANGE of a value type other than INTEGER and DOUBLE and for
     * an empty pattern.
     */
    Q_INVOKABLE QString formatConstraint(bool forCodeGen) const;

Q_SIGNALS:
    void descriptionChanged(const QString& value);
    void constraintTypeChanged(IOConstraintType::Value value);
    void constraintValueChanged(const QVariant& value);
    // Ask the IO's view to open or hide one of its editors.
    void forceDescriptionTextAreaVisible();
    void forceConstraintTextfieldVisible();
    void forceDetailedTypeEditionItemVisible();
    void forceDetailedTypeDefinitionTextAreaVisible();
    void hideIODetailedTypeEditionItem();

protected:
    /// "description" when not empty, "detailed_type" (the UUID) when set, "constraint"
    /// when it has a text form.
    void _customExportToJsonObject(QJsonObject& json) const override;
    /// "description" (C-safe), "plainTextDescription" and "constraint" (code-generator
    /// form), each when not empty.
    void _customExportToCodeGen(QHash<QString, QString>& values) const override;

private Q_SLOTS:
    void _updatePossibleConstraints();

private:
    bool _sameCategoryOfConstraintType(IOConstraintType::Value value) const;
    QString _formatBound(const QVariant& bound) const;

    QString _description;
    IOConstraintType::Value _constraintType = IOConstraintType::NONE;
    QVariant _constraintValue;
    // Only the IO editor asks for it: a library holds many IOs nobody edits.
    std::unique_ptr<ZqEnumListModel<IOConstraintType>> _possibleConstraints;
};

#endif // ORVCLASSIO_H
