#ifndef SERVICECOMMON_H
#define SERVICECOMMON_H

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/library/documentsectionblock.h>
#include <TarnelFramework/document/library/serviceargument.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief What services and replies share: name, rich-text description and
 * ordered arguments with unique names, their JSON and their reading from JSON.
 *
 * Owns its arguments: removing one deletes it later, destroying the service or
 * reply deletes them at once. `recomputeConflicts` fires on every change of
 * name, description (just before the change's own signal) or arguments (an
 * argument's own changes included).
 *
 * Readers take a nullable error list and the JSON path of what they read; with
 * a null list they build no path and no message and otherwise behave the same.
 */
class TARNELFRAMEWORK_EXPORT ServiceCommon : public DocumentSectionBlock
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(AbstractZqCustomItemListModel* arguments READ arguments CONSTANT)
    Q_PROPERTY(QString description READ description NOTIFY descriptionChanged)

public:
    static const QString JSON_KEY_NAME;
    static const QString JSON_KEY_DESCRIPTION;
    static const QString JSON_KEY_ARGUMENTS;

    ServiceCommon(const QString& name, bool isReply, QObject* parent = nullptr);
    ~ServiceCommon() override;

    const QString& name() const { return _name; }
    /// Stores the name without CR, LF, TAB, VT and FF (':' stays).
    void setname(const QString& value);

    const QString& description() const { return _description; }
    void setdescription(const QString& value);

    bool isReply() const { return _isReply; }

    AbstractZqCustomItemListModel* arguments() { return &_arguments; }
    ZqCustomItemListModel<ServiceArgument>& argumentsAsReference() { return _arguments; }
    const ZqCustomItemListModel<ServiceArgument>& argumentsAsReference() const { return _arguments; }

    /// The cleaning setname() applies.
    static QString cleanName(const QString& name);

    /**
     * @brief Creates an argument at @p index (appended when negative or past the end).
     *
     * @p name must not be empty and @p valueType must be a kind a user may pick
     * (neither IMPULSION nor UNKNOWN), both asserted. Returns null, creating
     * nothing, when an argument already has the cleaned name.
     */
    ServiceArgument* createArgument(IOValueType::Value valueType, const QString& name, qsizetype index);

    /// Removes @p argument (not null) and deletes it later.
    void removeArgument(ServiceArgument* argument);

    /// The argument named exactly @p name; null for an empty name or when none is.
    ServiceArgument* getArgument(const QString& name) const;
    /// Index of @p argument (not null) in the list, -1 when it is not listed.
    qsizetype getArgumentIndex(ServiceArgument* argument) const;

    /// Moves one argument; both indexes must lie within the list (asserted).
    void moveArgument(qsizetype fromIndex, qsizetype toIndex);

    /// A free argument name made from @p name (the default name when empty): the first
    /// of name, name_1, name_2... (counting on from a numeric suffix) that no argument has.
    QString generateValidArgumentName(const QString& name) const;
    /// The same, where @p previousName (the argument's own name) always counts as free.
    QString generateValidArgumentNameFromPreviousName(const QString& previousName, const QString& name) const;

    QJsonArray exportArgumentsToJson() const;
    /// "name"; "description" and "arguments" only when not empty.
    virtual QJsonObject exportToJsonObject() const;
    /// "name" and, when the description is not empty, its C-safe and plain-text forms.
    QHash<QString, QString> exportToCodeGen() const;

    /// Appends the arguments of @p array; elements that are not objects are reported and skipped.
    void loadArgumentsFromJson(const QJsonArray& array, QList<JsonDocumentError>* errors, const QString& path);
    /// Reads one argument into @p index, repairing its name (made unique) and its value
    /// type (UNKNOWN when missing or not allowed); an empty object is reported and skipped.
    void loadArgumentFromJson(const QJsonObject& json, qsizetype index, QList<JsonDocumentError>* errors,
                              const QString& path);

Q_SIGNALS:
    void nameChanged(const QString& value);
    void descriptionChanged(const QString& value);
    void recomputeConflicts();

protected:
    /// Makes the argument object; class types return their own subclass. The base makes
    /// a plain ServiceArgument without parent.
    virtual ServiceArgument* _createCustomArgument(const QString& name, IOValueType::Value valueType);

private:
    ServiceArgument* _insertArgument(IOValueType::Value valueType, const QString& name, qsizetype index);

    QString _name;
    ZqCustomItemListModel<ServiceArgument> _arguments;
    QString _description;
    const bool _isReply;
};

#endif // SERVICECOMMON_H
