#ifndef SERVICEARGUMENT_H
#define SERVICEARGUMENT_H

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief One named, typed argument of a service or reply.
 *
 * Names are unique within their service or reply (the owner enforces it).
 * Class types may subclass it for their own data. `recomputeConflicts` fires
 * on every change of name or value type, just before the change's own signal,
 * and reaches the owner.
 */
class TARNELFRAMEWORK_EXPORT ServiceArgument : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(IOValueType::Value valueType READ valueType NOTIFY valueTypeChanged)

public:
    static const QString DEFAULT_NAME;
    static const QString JSON_KEY_NAME;
    static const QString JSON_KEY_TYPE;

    ServiceArgument(const QString& name, IOValueType::Value valueType, QObject* parent = nullptr);
    ~ServiceArgument() override;

    const QString& name() const { return _name; }
    /// Stores the name without CR, LF, TAB, VT and FF (':' stays).
    void setname(const QString& value);

    IOValueType::Value valueType() const { return _valueType; }
    void setvalueType(IOValueType::Value value);

    /// The cleaning setname() applies.
    static QString cleanName(const QString& name);

    /// {"name", "type": the value type's key} plus the class type's keys.
    QJsonObject exportToJsonObject() const;
    /// "name" and "type" plus the class type's code-generation values.
    QHash<QString, QString> exportToCodeGen() const;

    /// Lets a class type read its own keys of the argument's JSON; the base reads nothing.
    virtual void customLoadFromJson(const QJsonObject& json, QList<JsonDocumentError>* errors, const QString& path);

Q_SIGNALS:
    void nameChanged(const QString& value);
    void valueTypeChanged(IOValueType::Value value);
    void recomputeConflicts();

protected:
    virtual void _customExportToJsonObject(QJsonObject& json) const;
    virtual void _customExportToCodeGen(QHash<QString, QString>& values) const;

private:
    QString _name;
    IOValueType::Value _valueType;
};

#endif // SERVICEARGUMENT_H
