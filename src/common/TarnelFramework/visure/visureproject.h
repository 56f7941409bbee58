#ifndef VISUREPROJECT_H
#define VISUREPROJECT_H

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>

class Library;
class PackageOrRequirement;
class QNetworkReply;
class Requirement;
class RequirementPackage;

/// A top-level document of a project waiting for its requirements.
struct VisureDocumentEntry
{
    QPointer<RequirementPackage> package;
    int id = 0;
    int parentId = -1;
};

/**
 * @brief One project of the requirements server, and the import of its
 * documents, headings and requirements into a requirement package.
 *
 * Created by Visure from an authentication reply and owned by its projects
 * model. The import is a chain of requests (hierarchy, then load and items of
 * one document at a time, descriptions and linked items of every element).
 * Replies are checked whole before anything is made: one of the wrong shape,
 * or nesting packages beyond the library's limits, is refused with a message
 * (logged, and in Visure::lastErrorMsg), and what it carried is not imported;
 * elements the server leaves unnamed take the fallback names. Each import has
 * a generation number: a reply of an earlier import, or one
 * that arrives after Visure::clearReqs(), has no effect, and replies whose
 * target was deleted meanwhile are dropped. Descriptions that come from the
 * server are never sent back; the user's later edits are.
 */
class TARNELFRAMEWORK_EXPORT VisureProject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int projId READ projId NOTIFY projIdChanged)
    Q_PROPERTY(int groupId READ groupId NOTIFY groupIdChanged)
    Q_PROPERTY(QString code READ code NOTIFY codeChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(RequirementPackage* importInto READ importInto NOTIFY importIntoChanged)
    Q_PROPERTY(bool busyImporting READ busyImporting NOTIFY busyImportingChanged)

public:
    VisureProject(int projId, int groupId, const QString& code, const QString& name, QObject* parent = nullptr);
    ~VisureProject() override;

    int projId() const { return _projId; }
    int groupId() const { return _groupId; }
    const QString& code() const { return _code; }
    const QString& name() const { return _name; }
    RequirementPackage* importInto() const;
    void setimportInto(RequirementPackage* value);
    bool busyImporting() const { return _busyImporting; }
    void setbusyImporting(bool value);

    /// A new import starts: replies of earlier imports are dropped from now on.
    void _beginImport();
    /// Stops the import: no further document is loaded and every outstanding reply is dropped.
    void _stopImport();
    /// Tags @p reply (not null) with the current import.
    void _tagReply(QNetworkReply* reply) const;
    /// Whether @p reply (not null) belongs to the import that runs now.
    bool _isCurrentReply(const QNetworkReply* reply) const;

public Q_SLOTS:
    void documentHierarchyReceived();
    void _onNextDocumentLoaded();
    void _onReqsFromNextDocumentLoaded();
    void _descriptionReceived(PackageOrRequirement* req, QNetworkReply* reply);
    void _linkedIdsReceived(PackageOrRequirement* req, QNetworkReply* reply);

Q_SIGNALS:
    void projIdChanged(int value);
    void groupIdChanged(int value);
    void codeChanged(const QString& value);
    void nameChanged(const QString& value);
    void importIntoChanged(RequirementPackage* value);
    void busyImportingChanged(bool value);

private:
    Library* _library() const;
    void _requestDocumentLoad();
    void _nextDocument();
    void _skipDocument(QNetworkReply* reply);
    /// @p reason logged and in Visure::lastErrorMsg.
    void _reportBadReply(const QString& reason);
    /// A hierarchy that cannot be imported whole: @p reason logged and in
    /// Visure::lastErrorMsg, nothing imported, and the import ends.
    void _refuseImport(const QString& reason);
    /// Items of the current document that cannot be imported whole: @p reason
    /// logged and in Visure::lastErrorMsg, none imported; the next document follows.
    void _refuseDocument(const QString& reason);
    void _requestDescription(PackageOrRequirement* element, int id);
    void _requestLinkedItems();
    void _linkScriptsToRequirements();
    void _sendDescriptionUpdate(Requirement* requirement);

    int _projId = 0;
    int _groupId = 0;
    QString _code;
    QString _name;
    QPointer<RequirementPackage> _importInto;
    bool _busyImporting = false;

    quint64 _importGeneration = 0;
    // Set while a description from the server is written, so that it is not sent back.
    bool _applyingServerDescription = false;
    QList<VisureDocumentEntry> _documentsToLoad;
    QHash<QString, QPointer<Requirement>> _requirementsByCode;
    QHash<int, QPointer<Requirement>> _requirementsById;
    QList<QPointer<Requirement>> _requirementsAwaitingLinks;
};

#endif // VISUREPROJECT_H
