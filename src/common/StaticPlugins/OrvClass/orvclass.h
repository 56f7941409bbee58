#ifndef ORVCLASS_H
#define ORVCLASS_H

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/tarnelframework_export.h>

class DocumentSection;
class DocumentSectionBlock;
class Library;

/**
 * @brief The class type of every agent of the agent framework ("orvalink_class"):
 * ordered inputs, outputs, attributes and services.
 *
 * Its items are OrvClassIO and OrvClassService objects, created without parent and
 * owned by the class: removed one by one they are deleted on the next event-loop
 * turn, all at once when the class is cleared or destroyed. Names are unique within
 * a kind and looked up exactly (case-sensitive); creation refuses a name in use,
 * callers make names unique first (generateValidIOName(), generateValidServiceName()).
 *
 * Its "definition" JSON holds "inputs", "outputs", "attributes" and "services", each
 * only when not empty. The definition an agent publishes is read the same way, plus
 * "parameters" (more attributes) and detailed types named by full name, which are
 * found in the current document's library or made anew.
 *
 * GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT OrvClass : public Class
{
    Q_OBJECT
    Q_PROPERTY(AbstractZqCustomItemListModel* inputs READ inputs CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* outputs READ outputs CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* attributes READ attributes CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* services READ services CONSTANT)

public:
    static const QString JSON_KEY_INPUTS;
    static const QString JSON_KEY_OUTPUTS;
    static const QString JSON_KEY_ATTRIBUTES;
    static const QString JSON_KEY_PARAMETERS;
    static const QString JSON_KEY_SERVICES;

    /// @p uuid must not be empty (asserted).
    explicit OrvClass(const QString& uuid, QObject* parent = nullptr);
    ~OrvClass() override;

    AbstractZqCustomItemListModel* inputs() { return &_inputs; }
    ZqCustomItemListModel<IO>& inputsAsReference() { return _inputs; }
    AbstractZqCustomItemListModel* outputs() { return &_outputs; }
    ZqCustomItemListModel<IO>& outputsAsReference() { return _outputs; }
    AbstractZqCustomItemListModel* attributes() { return &_attributes; }
    ZqCustomItemListModel<IO>& attributesAsReference() { return _attributes; }
    AbstractZqCustomItemListModel* services() { return &_services; }
    ZqCustomItemListModel<Service>& servicesAsReference() { return _services; }

    /// The base sections, then "inputs", "outputs", "attributes" and "services"; the caller owns them.
    QList<DocumentSection*> getSections() override;
    QUrl getSectionBlockUrl(DocumentSectionBlock* block) override;
    QUrl getSectionBlockTableOfContentsEntryUrl(DocumentSectionBlock* block) override;

    QList<IO*> getInputs() const override;
    QList<IO*> getOutputs() const override;
    QList<IO*> getAttributes() const override;
    QList<Service*> getServices() const override;
    IO* getIO(IOType::Value type, const QString& name) const override;
    qsizetype getIOIndex(IO* io) override;
    void removeIO(IOType::Value type, const QString& name) override;
    /**
     * @brief A new OrvClassIO named @p name (not empty; cleaned), at @p index of its list
     * (appended when negative or past the end).
     *
     * Null, changing nothing, when an IO of that kind already has the name, for an
     * attribute of value type IMPULSION or UNKNOWN, and for a kind other than input,
     * output and attribute (the last two with a warning).
     */
    IO* createIO(IOType::Value type, const QString& name, IOValueType::Value valueType, qsizetype index) override;
    /**
     * @brief Reads one IO object into @p index, repairing and reporting what it can:
     * name cleaned and made unique, value type UNKNOWN when missing or not allowed,
     * description turned into HTML, constraint dropped when invalid.
     */
    void loadIOFromJson(IOType::Value type, const QJsonObject& json, qsizetype index,
                        QList<JsonDocumentError>* errors, const QString& path) override;
    /// Both indexes must lie within the list (asserted) unless they are equal.
    void moveIO(IOType::Value type, qsizetype fromIndex, qsizetype toIndex) override;
    /// Renames the IO found under @p previousName; a warning when there is none.
    void updateIOName(IOType::Value type, const QString& previousName, const QString& newName) override;
    Service* getService(const QString& name) const override;
    qsizetype getServiceIndex(Service* service) override;
    void deleteService(Service* service) override;
    /// As createIO(); the arguments are read from @p arguments with @p errors and @p path.
    Service* createService(const QString& name, const QJsonArray& arguments, qsizetype index,
                           QList<JsonDocumentError>* errors, const QString& path) override;
    void loadServiceFromJson(const QJsonObject& json, qsizetype index, QList<JsonDocumentError>* errors,
                             const QString& path) override;
    /// Both indexes must lie within the list (asserted) unless they are equal.
    void moveService(qsizetype fromIndex, qsizetype toIndex) override;
    /// Renames the service found under @p previousName; a warning when there is none.
    void updateServiceName(const QString& previousName, const QString& newName) override;
    /// After a change of @p io's value type, inside the caller's macro: one undoable
    /// clearing of its constraint, which no longer fits.
    void applyUndoRedoCommandsAfterUpdatingIOValueType(IO* io, IOValueType::Value valueType) override;
    /// True: the value-type change of an IO also clears its constraint.
    bool hasUndoRedoCommandsWhenUpdatingIOValueType() const override;

protected:
    QJsonObject _customExportToJson() const override;
    /// Replaces the whole content by @p definition.
    void _customInitFromJson(const QJsonObject& definition, QList<JsonDocumentError>* errors,
                             const QString& path) override;
    /**
     * @brief Reads an agent's definition: the content as _customInitFromJson() does,
     * then "parameters" as further attributes, then the detailed types named by the IOs.
     *
     * With @p registerDetailedTypes, detailed types the library lacks (or holds under the
     * same full name with another definition text, then under a free name) are added to the
     * library. Without it the library is left unchanged: the types made here belong to
     * this class and have no UUID.
     */
    void _customInitFromOrvalinkDefinition(const QJsonObject& definition, bool registerDetailedTypes,
                                           QList<JsonDocumentError>* errors, const QString& path) override;

    // The agent class type's own differences with a running agent's class
    // (orvclassconflicts.cpp): descriptions, constraints and detailed types. Each
    // gives nothing unless both items it compares are of this class type.
    QList<Conflict*> _computeCustomIOAConflicts(IO* thisClassIO, IO* otherClassIO) const override;
    QList<Conflict*> _computeCustomServiceConflicts(Service* thisClassService,
                                                    Service* otherClassService) const override;
    QList<Conflict*> _computeCustomReplyConflicts(Service* parentService, Reply* thisClassReply,
                                                  Reply* otherClassReply) const override;
    QList<Conflict*> _computeCustomServiceArgumentsConflicts(Service* thisClassService,
                                                             ServiceArgument* thisClassArgument,
                                                             Service* otherClassService,
                                                             ServiceArgument* otherClassArgument) const override;
    QList<Conflict*> _computeCustomReplyArgumentsConflicts(Service* parentService, Reply* thisClassReply,
                                                           ServiceArgument* thisClassArgument,
                                                           Reply* otherClassReply,
                                                           ServiceArgument* otherClassArgument) const override;

    /// One IO read from a definition entry, with that entry.
    using IOEntry = QPair<QPointer<IO>, QJsonObject>;

    /// Reads the IO list under @p key (a missing key reads nothing); returns the IOs made,
    /// each with its entry.
    QList<IOEntry> _loadIOsFromJson(const QJsonObject& json, const QString& key, IOType::Value type,
                                    QList<JsonDocumentError>* errors, const QString& path);
    /// Links each IO to the detailed type that its entry names by full name and
    /// definition text; an IO whose entry names none is left without detailed type.
    void _loadDetailedTypesFromOrvDefinition(const QList<IOEntry>& entries, bool registerDetailedTypes);

private:
    ZqCustomItemListModel<IO>* _listOf(IOType::Value type);
    const ZqCustomItemListModel<IO>* _listOf(IOType::Value type) const;
    QHash<QString, IO*>* _indexOf(IOType::Value type);
    const QHash<QString, IO*>* _indexOf(IOType::Value type) const;
    /// Reads the IO at @p path, or at element @p element of the list at @p path when not negative (the path of
    /// the element is only made for a message).
    IO* _loadIO(IOType::Value type, const QJsonObject& json, qsizetype index, QList<JsonDocumentError>* errors,
                const QString& path, qsizetype element = -1);
    struct DetailedTypeReadIndex;
    void _linkDetailedType(IO* io, const QJsonObject& entry, bool registerDetailedTypes, Library* library,
                           DetailedTypeReadIndex& index);
    // generateValidIOName() and generateValidServiceName() while a definition is read:
    // the same names, found without trying again the numbers already found taken.
    QString _generateReadIOName(IOType::Value type, const QString& name);
    QString _generateReadServiceName(const QString& name);
    void _beginNameReading();
    void _endNameReading();
    void _clear();

    ZqCustomItemListModel<IO> _inputs;
    ZqCustomItemListModel<IO> _outputs;
    ZqCustomItemListModel<IO> _attributes;
    ZqCustomItemListModel<Service> _services;
    QHash<QString, IO*> _inputsByName;
    QHash<QString, IO*> _outputsByName;
    QHash<QString, IO*> _attributesByName;
    QHash<QString, Service*> _servicesByName;
    // While an agent's definition is read: the IOs that _customInitFromJson() made, with
    // their entries, whose detailed types are resolved afterwards.
    bool _keepIOEntriesRead = false;
    QList<IOEntry> _ioEntriesRead;
    // While a definition is read (nothing is removed meanwhile): per kind (the three IO
    // kinds, then services) and candidate name, the last number suffix found taken.
    int _nameReadingDepth = 0;
    QHash<QString, qint64> _takenNameNumbers[4];
};

#endif // ORVCLASS_H
