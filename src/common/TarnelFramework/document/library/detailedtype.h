#ifndef DETAILEDTYPE_H
#define DETAILEDTYPE_H

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <TarnelFramework/document/detailedtypecategory.h>
#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief A named data type that refines the value type of an input, output or
 * attribute (a JSON schema, a protocol message...), described by rich text.
 *
 * Identified by its UUID, and for users and files by its full name, which
 * folds the value type and the category into the name: the key of the value
 * type unless UNKNOWN, then the key of the category unless CUSTOM, then the
 * name, joined by TYPE_NAME_SEPARATOR ("DATA::PROTOBUF::Pose", "JSON::Cfg", "T").
 *
 * Ownership: registered detailed types belong to the library; one linked to an
 * IO but not registered belongs to that IO; one returned by fromJson() belongs
 * to the caller. Native ownership towards QML. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT DetailedType : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString uuid READ uuid WRITE setuuid NOTIFY uuidChanged)
    Q_PROPERTY(IOValueType::Value ioValueType READ ioValueType WRITE setioValueType NOTIFY ioValueTypeChanged)
    Q_PROPERTY(DetailedTypeCategory::Value category READ category WRITE setcategory NOTIFY categoryChanged)
    Q_PROPERTY(QString name READ name WRITE setname NOTIFY nameChanged)
    Q_PROPERTY(QString definitionText READ definitionText WRITE setdefinitionText NOTIFY definitionTextChanged)

public:
    static const QString JSON_KEY_UUID;
    static const QString JSON_KEY_NAME;
    static const QString JSON_KEY_DEFINITION_TEXT;
    static const QString TYPE_NAME_SEPARATOR;

    /// An empty @p uuid draws a random one (not checked against the library's UUIDs).
    explicit DetailedType(const QString& uuid = QString(), QObject* parent = nullptr);
    ~DetailedType() override;

    const QString& uuid() const { return _uuid; }
    void setuuid(const QString& value);

    IOValueType::Value ioValueType() const { return _ioValueType; }
    void setioValueType(IOValueType::Value value);

    DetailedTypeCategory::Value category() const { return _category; }
    void setcategory(DetailedTypeCategory::Value value);

    /// Stored unchanged (no cleaning).
    const QString& name() const { return _name; }
    void setname(const QString& value);

    const QString& definitionText() const { return _definitionText; }
    /// Emits definitionTextChanged then propertyChanged on a real change.
    void setdefinitionText(const QString& value);

    /// The full name described above.
    QString fullyQualifiedName() const;

    /// Sets value type, category and name from a full name; leading keys that are
    /// not keys of their enumeration stay part of the name.
    void loadFullName(const QString& fullName);

    /// {"uuid", "name" (the full name), and the definition text under JSON_KEY_DEFINITION_TEXT}.
    QJsonObject exportToJson() const;

    /// A new detailed type without parent, or null (with a message when @p errors is
    /// not null) when "uuid" or "name" is missing or empty.
    static DetailedType* fromJson(const QJsonObject& json, QList<JsonDocumentError>* errors, const QString& path);

    /// Same full name and same plain text of the definition texts; UUIDs are ignored.
    /// Both must not be null.
    static bool areSame(DetailedType* typeA, DetailedType* typeB);
    /// areSame() against the detailed type that @p json describes; false when it describes none.
    static bool areSame(DetailedType* existingDetailedType, const QJsonObject& json);
    /// Whether @p json describes a detailed type whose description text reads the same as plain text.
    static bool haveSameDefinitionText(DetailedType* existingDetailedType, const QJsonObject& json);

Q_SIGNALS:
    void uuidChanged(const QString& value);
    void ioValueTypeChanged(IOValueType::Value value);
    void categoryChanged(DetailedTypeCategory::Value value);
    void nameChanged(const QString& value);
    void definitionTextChanged(const QString& value);
    /// A change that may change conflicts with running agents (its description text).
    void propertyChanged();

private:
    QString _uuid;
    IOValueType::Value _ioValueType = IOValueType::UNKNOWN;
    DetailedTypeCategory::Value _category = DetailedTypeCategory::CUSTOM;
    QString _name;
    QString _definitionText;
};

#endif // DETAILEDTYPE_H
