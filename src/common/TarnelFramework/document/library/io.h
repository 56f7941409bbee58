#ifndef IO_H
#define IO_H

#include <QHash>
#include <QJsonObject>
#include <QString>

#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/library/detailedtype.h>
#include <TarnelFramework/document/library/documentsectionblock.h>
#include <TarnelFramework/tarnelframework_export.h>

class SystemViewIOFollowers;

/**
 * @brief One input, output or attribute of a library class: a named, typed port.
 *
 * Holds what every class type shares; class types subclass it for their own
 * data, keep IOs in their lists and create them. An IO is also a block of the
 * class details view: its section ("inputs", "outputs" or "attributes") is fixed
 * by the kind given at construction.
 *
 * `recomputeConflicts` fires on every change of name, kind, value type or
 * detailed type, just before the change's own signal, and when the linked
 * detailed type's description text changes.
 * The linked detailed type is observed: it becomes null when destroyed, while
 * `detailedTypeUuid` keeps the reference.
 */
class TARNELFRAMEWORK_EXPORT IO : public DocumentSectionBlock
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(IOType::Value type READ type NOTIFY typeChanged)
    Q_PROPERTY(IOValueType::Value valueType READ valueType NOTIFY valueTypeChanged)
    Q_PROPERTY(DetailedType* detailedType READ detailedType NOTIFY detailedTypeChanged)

public:
    static const QString DEFAULT_INPUT_NAME;
    static const QString DEFAULT_OUTPUT_NAME;
    static const QString DEFAULT_ATTRIBUTE_NAME;
    static const QString JSON_KEY_NAME;
    static const QString JSON_KEY_TYPE;

    IO(IOType::Value type, const QString& name, IOValueType::Value valueType, QObject* parent = nullptr);
    ~IO() override;

    const QString& name() const { return _name; }
    /// Stores the name without CR, LF, TAB, VT and FF (':' stays).
    void setname(const QString& value);

    IOType::Value type() const { return _type; }
    /// Does not move the IO to another section.
    void settype(IOType::Value value);

    IOValueType::Value valueType() const { return _valueType; }
    void setvalueType(IOValueType::Value value);

    const QString& detailedTypeUuid() const { return _detailedTypeUuid; }
    void setdetailedTypeUuid(const QString& value);

    DetailedType* detailedType() const { return _detailedType; }
    /// Links @p value (or nothing); changes of its description text then raise recomputeConflicts.
    void setdetailedType(DetailedType* value);
    /// Unlinks the detailed type and forgets its UUID.
    void resetDetailedType();

    bool isMuted() const { return _isMuted; }
    void setisMuted(bool value);

    /// The cleaning setname() applies.
    static QString cleanName(const QString& name);

    /// {"name", "type": the value type's key} plus the class type's keys. The kind is not
    /// written: class types keep inputs, outputs and attributes in separate lists.
    QJsonObject exportToJsonObject() const;

    /// Values for the code generator: "name", "type" and, with a detailed type, its full
    /// name, name, category key and C-safe description text; plus the class type's entries.
    QHash<QString, QString> exportToCodeGen() const;

Q_SIGNALS:
    void nameChanged(const QString& value);
    void typeChanged(IOType::Value value);
    void valueTypeChanged(IOValueType::Value value);
    void detailedTypeUuidChanged(const QString& value);
    void detailedTypeChanged(DetailedType* value);
    void isMutedChanged(bool value);
    void recomputeConflicts();

protected:
    /// Lets a class type add its own keys to the IO's JSON; the base adds nothing.
    virtual void _customExportToJsonObject(QJsonObject& json) const;
    /// Lets a class type add its own code-generation values; the base adds nothing.
    virtual void _customExportToCodeGen(QHash<QString, QString>& values) const;

private Q_SLOTS:
    void _ondetailedTypeDestroyed();

private:
    friend class SystemViewIOFollowers;

    QString _name;
    IOType::Value _type;
    IOValueType::Value _valueType;
    QString _detailedTypeUuid;
    DetailedType* _detailedType = nullptr;
    bool _isMuted = false;
    /// The view IOs showing this IO, made with the first of them (a child of this IO): found without a
    /// search, as a view makes one view IO for each linked IO of each instance.
    SystemViewIOFollowers* _viewFollowers = nullptr;
};

#endif // IO_H
