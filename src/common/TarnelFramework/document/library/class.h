#ifndef CLASS_H
#define CLASS_H

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/library/packageorclass.h>
#include <TarnelFramework/tarnelframework_export.h>

class Conflict;
class IO;
class Reply;
class Service;
class ServiceArgument;
class SystemView;

/**
 * @brief A class of the library, from which system-view instances are made.
 *
 * The base class stores what every class type shares: the instance flags, the
 * default instance name, the class-library JSON envelope and the reading of an
 * agent definition. Inputs, outputs, attributes and services belong to the
 * class types: each class-type plug-in subclasses Class and implements the
 * virtual operations below; the base answers each of them with an empty result
 * (empty list, null, -1 or nothing done), so a class type implements only what
 * it supports.
 *
 * What callers expect of a class type:
 * - getInputs()...getServices(): the items in display order; getIO() and
 *   getService() look up an exact name within the kind; the index operations
 *   answer -1 for an item that is not listed.
 * - createIO() and createService() insert at @p index (appended when negative or
 *   past the end) and emit recomputeConflicts; null when the type does not create
 *   it (kind or value type not supported, name already used).
 * - removeIO() and deleteService() delete the item later and emit recomputeConflicts.
 * - moveIO()/moveService() ignore equal indexes; updateIOName()/updateServiceName()
 *   ignore equal names.
 * - The document handler changes an IO's value type inside an undo macro titled
 *   "Change IO value type" when hasUndoRedoCommandsWhenUpdatingIOValueType() is
 *   true, calling applyUndoRedoCommandsBeforeUpdatingIOValueType() with the new
 *   value type before its own command and applyUndoRedoCommandsAfterUpdatingIOValueType()
 *   with the previous one after it, so that the class type can push its own commands.
 * - _customExportToJson() is what the class JSON stores under "definition";
 *   _customInitFromJson() reads it back; _customInitFromOrvalinkDefinition() reads
 *   the class-type part of an agent definition.
 * - The _computeCustom...Conflicts() operations list the class type's own conflicts
 *   between the given items.
 *
 * `recomputeConflicts` fires on every change of name, package, description or
 * version, and when class types add, remove or change items. `willBeDestroyed`
 * is the last signal of a class.
 */
class TARNELFRAMEWORK_EXPORT Class : public PackageOrClass
{
    Q_OBJECT
    Q_PROPERTY(QString defaultInstanceName READ defaultInstanceName NOTIFY defaultInstanceNameChanged)
    Q_PROPERTY(bool instanceCanHaveChildren READ instanceCanHaveChildren NOTIFY instanceCanHaveChildrenChanged)
    Q_PROPERTY(bool instanceIsAgentByDefault READ instanceIsAgentByDefault NOTIFY instanceIsAgentByDefaultChanged)
    Q_PROPERTY(bool instanceCanChangeIsAgent READ instanceCanChangeIsAgent NOTIFY instanceCanChangeIsAgentChanged)
    Q_PROPERTY(bool instanceHasTriggers READ instanceHasTriggers NOTIFY instanceHasTriggersChanged)
    Q_PROPERTY(QObject* pattern READ patternAsQObject NOTIFY patternChanged)

public:
    static const QString FALLBACK_NAME;
    static const QString JSON_KEY_PATTERN;

    /// @p uuid must not be empty (asserted).
    Class(const QString& plugin, const QString& uuid, QObject* parent = nullptr);
    /// Deletes the pattern view, then emits willBeDestroyed while the class is still whole.
    ~Class() override;

    /// The class's pattern system view (owned), or null.
    SystemView* pattern() const { return _pattern; }
    QObject* patternAsQObject() const;
    bool hasPattern() const { return _pattern != nullptr; }
    /// Holds @p view as the pattern; a replaced pattern is not deleted.
    void setpattern(SystemView* view);
    /// Emits patternUpdated when a pattern is set.
    void notifyPatternUpdated();

    const QString& defaultInstanceName() const { return _defaultInstanceName; }
    void setdefaultInstanceName(const QString& value);

    bool instanceCanHaveChildren() const { return _instanceCanHaveChildren; }
    void setinstanceCanHaveChildren(bool value);

    bool instanceIsAgentByDefault() const { return _instanceIsAgentByDefault; }
    void setinstanceIsAgentByDefault(bool value);

    bool instanceCanChangeIsAgent() const { return _instanceCanChangeIsAgent; }
    void setinstanceCanChangeIsAgent(bool value);

    bool instanceHasTriggers() const { return _instanceHasTriggers; }
    void setinstanceHasTriggers(bool value);

    /// An agent by default that can not stop being one.
    bool instanceIsPureAgent() const;

    /// A free name for an IO of kind @p type made from @p name (the kind's default name
    /// when empty): the first of name, name_1, name_2... (counting on from a numeric
    /// suffix) that getIO() does not find among the IOs of that kind.
    QString generateValidIOName(IOType::Value type, const QString& name) const;
    /// The same, where @p previousName (the IO's own name) always counts as free.
    QString generateValidIONameFromPreviousName(IOType::Value type, const QString& previousName,
                                                const QString& name) const;
    /// A free service name made from @p name (the default name when empty), through getService().
    QString generateValidServiceName(const QString& name) const;
    /// The same, where @p previousName (the service's own name) always counts as free.
    QString generateValidServiceNameFromPreviousName(const QString& previousName, const QString& name) const;

    /// The envelope of PackageOrClass plus "definition" (the class type's object).
    QJsonObject exportToJsonObject() const override;

    /// Reads the envelope, then hands "definition" to the class type. "pattern" is not
    /// read here.
    void initFromJsonObject(const QJsonObject& json, QList<JsonDocumentError>* errors, const QString& path) override;

    /**
     * @brief Fills a new class from an agent definition of the agent framework.
     *
     * Never fails: a missing name becomes FALLBACK_NAME (reported when @p errors is
     * not null); a description or version that is not a string is ignored. The rest of
     * the definition goes to the class type with @p flag unchanged.
     */
    void initFromOrvalinkDefinition(const QJsonObject& definition, bool flag, QList<JsonDocumentError>* errors,
                                    const QString& path);

    /// (package path, class name) that a class-library JSON object designates, cleaned;
    /// empty texts when it designates nothing.
    static QPair<QString, QString> getPackageAndClassFromJsonObject(const QJsonObject& json);

    /// (package path, class name) that an agent definition designates, cleaned; the name
    /// is "class", else "name".
    static QPair<QString, QString> getPackageAndClassFromOrvalinkDefinition(const QJsonObject& definition);

    virtual QList<IO*> getInputs() const;
    virtual QList<IO*> getOutputs() const;
    virtual QList<IO*> getAttributes() const;
    virtual QList<Service*> getServices() const;
    virtual IO* getIO(IOType::Value type, const QString& name) const;
    virtual qsizetype getIOIndex(IO* io);
    virtual void removeIO(IOType::Value type, const QString& name);
    virtual IO* createIO(IOType::Value type, const QString& name, IOValueType::Value valueType, qsizetype index);
    virtual void loadIOFromJson(IOType::Value type, const QJsonObject& json, qsizetype index,
                                QList<JsonDocumentError>* errors, const QString& path);
    virtual void moveIO(IOType::Value type, qsizetype fromIndex, qsizetype toIndex);
    virtual void updateIOName(IOType::Value type, const QString& previousName, const QString& newName);
    virtual void applyUndoRedoCommandsBeforeUpdatingIOValueType(IO* io, IOValueType::Value valueType);
    virtual void applyUndoRedoCommandsAfterUpdatingIOValueType(IO* io, IOValueType::Value valueType);
    virtual bool hasUndoRedoCommandsWhenUpdatingIOValueType() const;
    virtual Service* getService(const QString& name) const;
    virtual qsizetype getServiceIndex(Service* service);
    virtual void deleteService(Service* service);
    virtual Service* createService(const QString& name, const QJsonArray& arguments, qsizetype index,
                                   QList<JsonDocumentError>* errors, const QString& path);
    virtual void loadServiceFromJson(const QJsonObject& json, qsizetype index, QList<JsonDocumentError>* errors,
                                     const QString& path);
    virtual void moveService(qsizetype fromIndex, qsizetype toIndex);
    virtual void updateServiceName(const QString& previousName, const QString& newName);

    /**
     * @brief The differences between this library class and @p otherClass, the class
     * built from a running agent's definition (not null, asserted), in report order:
     * version and description, inputs, outputs, attributes, then services.
     *
     * Changes neither class. The caller owns the conflicts; they hold copies of the
     * other class's items, never the items themselves, so @p otherClass may be deleted
     * right after.
     */
    QList<Conflict*> computeConflictsWith(Class* otherClass) const;

Q_SIGNALS:
    void defaultInstanceNameChanged(const QString& value);
    void instanceCanHaveChildrenChanged(bool value);
    void instanceIsAgentByDefaultChanged(bool value);
    void instanceCanChangeIsAgentChanged(bool value);
    void instanceHasTriggersChanged(bool value);
    /// The class changed in a way that may change its conflicts with running agents.
    void recomputeConflicts();
    void patternChanged();
    /// The pattern, or something shown in it, changed.
    void patternUpdated();

protected:
    virtual QJsonObject _customExportToJson() const;
    virtual void _customInitFromJson(const QJsonObject& definition, QList<JsonDocumentError>* errors,
                                     const QString& path);
    virtual void _customInitFromOrvalinkDefinition(const QJsonObject& definition, bool flag,
                                                   QList<JsonDocumentError>* errors, const QString& path);
    // The generic walk of computeConflictsWith(); each asserts its pointers.
    QList<Conflict*> _computeBaseClassConflicts(Class* otherClass) const;
    QList<Conflict*> _computeIOAConflicts(IOType::Value type, Class* otherClass) const;
    QList<Conflict*> _computeServicesConflicts(Class* otherClass) const;
    QList<Conflict*> _computeServiceArgsConflicts(Service* thisClassService, Service* otherClassService) const;
    QList<Conflict*> _computeReplyArgsConflicts(Service* parentService, Reply* thisClassReply,
                                                Reply* otherClassReply) const;

    // Hooks of the class types, called by the walk with this class's item first and
    // the other class's own item second: whatever a conflict keeps of the other
    // class must be a copy.
    virtual QList<Conflict*> _computeCustomClassConflicts(Class* other) const;
    virtual QList<Conflict*> _computeCustomIOAConflicts(IO* ioA, IO* ioB) const;
    virtual QList<Conflict*> _computeCustomServiceConflicts(Service* serviceA, Service* serviceB) const;
    virtual QList<Conflict*> _computeCustomReplyConflicts(Service* service, Reply* replyA, Reply* replyB) const;
    virtual QList<Conflict*> _computeCustomServiceArgumentsConflicts(Service* serviceA, ServiceArgument* argumentA,
                                                                     Service* serviceB,
                                                                     ServiceArgument* argumentB) const;
    virtual QList<Conflict*> _computeCustomReplyArgumentsConflicts(Service* service, Reply* replyA,
                                                                   ServiceArgument* argumentA, Reply* replyB,
                                                                   ServiceArgument* argumentB) const;

private Q_SLOTS:
    void _onPatternDestroyed();

private:
    void _relayPatternUpdates(bool relay);

    SystemView* _pattern = nullptr;
    QString _defaultInstanceName;
    bool _instanceCanHaveChildren = true;
    bool _instanceIsAgentByDefault = false;
    bool _instanceCanChangeIsAgent = true;
    bool _instanceHasTriggers = true;
};

#endif // CLASS_H
