#ifndef IMPORTSYSTEMCOMMANDS_H
#define IMPORTSYSTEMCOMMANDS_H

#include <QJsonDocument>
#include <QList>
#include <QPointF>
#include <QString>

#include <utility>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/systemview/systemviewparentgroupfilter.h>
#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/instance_createdelete_commands.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/link_commands.h>

/**
 * @brief What one import of a system created: the library elements that the
 * library reader added, the container group that holds the imported view, and
 * the links made in it. Elements that the import matched to existing ones are
 * not listed.
 */
struct TARNELFRAMEWORK_EXPORT SystemImportResult
{
    /// The JSON was an object: the container group was then created.
    bool succeeded = false;
    /// Classes created, in creation order.
    QList<QString> classUuids;
    /// Class packages created, in creation order (parents first).
    QList<QString> packageUuids;
    /// Requirements created, in creation order.
    QList<QString> requirementUuids;
    /// Requirement packages created, the last created first.
    QList<QString> requirementPackageUuids;
    QList<QString> scriptUuids;
    QList<QString> scriptPackageUuids;
    QList<QString> snippetUuids;
    QList<QString> detailedTypeUuids;
    /// The new container group.
    QString rootInstanceUuid;
    /// One record for each link created.
    QList<LinkCommandLinkInfo> links;

    void clear();
};

/**
 * @brief Imports a saved system into a view: the system's JSON is repaired
 * against the document, its library merged into the document's library when
 * asked, and its first view's instances and links put into one new container
 * group placed at the position in the parent.
 *
 * Every redo imports again from scratch the JSON as the first execution repaired
 * it, under the group UUID of the first execution: the instances and library
 * elements get back the UUIDs that execution gave them, so later steps that
 * name them still find them. Errors are collected by the first execution only. Undo
 * deletes the links, the group with its content, and the library elements that
 * the import created.
 */
class TARNELFRAMEWORK_EXPORT ImportSystemCommand : public BaseCreateSingleRootInstanceCommand
{
public:
    /// @p flag has no effect; @p parent null stands for the view's root; the group's top-left corner goes to @p position.
    ImportSystemCommand(SystemView* view, const QJsonDocument& json, bool flag, const QString& name,
                        SystemViewBaseGroupInstance* parent, const QPointF& position, bool importLibrary,
                        QUndoCommand* parentCommand = nullptr);
    ~ImportSystemCommand() override;

    /// The problems met by the first execution.
    QList<JsonDocumentError> errors() const { return _errors; }
    void clearErrors() { _errors.clear(); }
    bool succeeded() const { return _result.succeeded; }
    QString rootInstanceUuid() const { return _result.rootInstanceUuid; }

    /// The import without an undo command: the group goes into @p parent (null: the view's root) at @p position.
    static SystemImportResult doAction(SystemDocument* document, SystemView* view, const QJsonDocument& json,
                                       bool flag, const QString& name, SystemViewBaseGroupInstance* parent,
                                       const QPointF& position, bool importLibrary, QList<JsonDocumentError>* errors);

    /// Where the imported system may go: the filter of its first view, DEFAULT when it has none.
    static SystemViewParentGroupFilter::Value parentGroupFilterForJson(const QJsonDocument& json);

protected:
    void _performDelete(SystemDocument* document, SystemView* view) override;
    SystemViewBaseInstance* _createInstance(SystemDocument* document, SystemView* view, const QString& uuid) override;

    /**
     * @brief The import itself. The new group (UUID @p rootUuid when free, any when
     * empty) is neither registered in @p view nor placed in a parent; it is null
     * when the JSON is not an object.
     */
    static std::pair<SystemImportResult, SystemViewBaseInstance*> s_doAction(SystemDocument* document,
                                                                             SystemView* view,
                                                                             const QJsonDocument& json, bool flag,
                                                                             const QString& name,
                                                                             const QString& rootUuid,
                                                                             bool importLibrary,
                                                                             QList<JsonDocumentError>* errors);

    /// The import of a system's JSON that fixSystemDocumentJson() repaired already.
    static std::pair<SystemImportResult, SystemViewBaseInstance*> s_doActionRepaired(
        SystemDocument* document, SystemView* view, const QJsonObject& repaired, const QString& name,
        const QString& rootUuid, bool importLibrary, QList<JsonDocumentError>* errors);

private:
    QJsonDocument _json;
    bool _repairFlag = false;
    QString _name;
    bool _importLibrary = false;
    /// The JSON as the first execution repaired it; empty when it was not an object.
    QJsonObject _repairedJson;
    SystemImportResult _result;
    bool _isFirstExecution = true;
    QList<JsonDocumentError> _errors;
};

#endif // IMPORTSYSTEMCOMMANDS_H
