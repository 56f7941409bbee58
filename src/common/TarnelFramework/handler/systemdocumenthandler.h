#ifndef SYSTEMDOCUMENTHANDLER_H
#define SYSTEMDOCUMENTHANDLER_H

#include <QDateTime>
#include <QFlags>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <utility>

#include <ZqQuick/base/zqenumlistmodel.h>

#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/library/systemdocumentcolor.h>
#include <TarnelFramework/document/library/systemdocumenticon.h>
#include <TarnelFramework/document/network/electionresult.h>
#include <TarnelFramework/document/views/systemviewlinktype.h>
#include <TarnelFramework/systemview/systemviewparentgroupfilter.h>
#include <TarnelFramework/tarnelframework_export.h>

class BaseTarnelSystemViewPlugin;
class Class;
class EncounteredAgentInfo;
class EncounteredAgentsOnHost;
class PackageOrClass;
class Peer;
class Host;
class IO;
class Package;
class QJSEngine;
class QQmlEngine;
class PackageOrRequirement;
class Reply;
class Requirement;
class RequirementPackage;
class RunningAgentInfo;
class Script;
class Snippet;
class ScriptPackage;
class Service;
class ServiceArgument;
class SystemView;
class SystemViewBaseGroupInstance;
class SystemViewBaseInstance;
class SystemViewBaseIO;
class SystemViewClassInstance;
class SystemViewIO;
class SystemViewLink;
class SystemViewThemePalette;
class SystemViewToolInstance;
class Variable;
class VariablePackage;

/// What a drop of library classes and tools would create, examined before anything is created.
struct TARNELFRAMEWORK_EXPORT CreateInstancesFromDragNDropInfo
{
    /// The object elements examined.
    qint64 instancesCount = 0;
    /// A dropped class would put a pattern inside itself (drops on a pattern view).
    bool createsRecursivePattern = false;
    /// A dropped class makes agent instances by default.
    bool containsAgentInstances = false;
    /// A dropped class makes agent instances that can not give up the agent flag.
    bool containsPureAgentInstances = false;
};

/**
 * @brief Owner of the one open system document and entry point of every edit of it.
 *
 * Unsaved changes: `hasChanges` is true exactly when `hasNonUndoableChanges`
 * is true or the signed change count is not 0. Every undoable command moves
 * the count (+1 when done or redone, -1 when undone), so undoing past the last
 * save shows changes again; changes made outside the undo stack set
 * `hasNonUndoableChanges`. Only the plain setter sethasChanges() may break the
 * rule.
 *
 * The handler owns the installed document (created without parent) and
 * deletes it in clearCurrentDocument(); setdocument() never deletes. The
 * document's requests to the network side are relayed signal to signal.
 * Process-wide singleton, native ownership towards QML. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT SystemDocumentHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(SystemDocument* document READ document NOTIFY documentChanged)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY hasChangesChanged)
    Q_PROPERTY(bool hasNonUndoableChanges READ hasNonUndoableChanges NOTIFY hasNonUndoableChangesChanged)
    Q_PROPERTY(ElectionResult::Value electionResult READ electionResult NOTIFY electionResultChanged)
    Q_PROPERTY(AbstractZqEnumListModel* defaultColorPalette READ defaultColorPalette CONSTANT)
    Q_PROPERTY(AbstractZqEnumListModel* allColors READ allColors CONSTANT)
    Q_PROPERTY(AbstractZqEnumListModel* allIcons READ allIcons CONSTANT)
    Q_PROPERTY(AbstractZqEnumListModel* inputTypes READ inputTypes CONSTANT)
    Q_PROPERTY(AbstractZqEnumListModel* outputTypes READ outputTypes CONSTANT)
    Q_PROPERTY(AbstractZqEnumListModel* attributeTypes READ attributeTypes CONSTANT)
    Q_PROPERTY(AbstractZqEnumListModel* serviceArgumentTypes READ serviceArgumentTypes CONSTANT)

public:
    /// Why a class may not be deleted (0: no reason).
    enum class CanDeleteClassFlag {
        IsImmutable = 2,
        HasRunningInstance = 4,
        HasInstanceContainingRunningAgents = 8,
    };
    Q_DECLARE_FLAGS(CanDeleteClassFlags, CanDeleteClassFlag)

    /// Why a package of classes may not be deleted.
    enum class CanDeletePackageFlag {
        IsRootPackage = 2,
        HasImmutableClass = 4,
        HasClassWithRunningInstance = 8,
        HasClassWithInstanceContainingRunningAgents = 16,
    };
    Q_DECLARE_FLAGS(CanDeletePackageFlags, CanDeletePackageFlag)

    /// Why a script may not be deleted (IsUsedByRequirement only informs).
    enum class CanDeleteScriptFlag {
        IsRunning = 2,
        IsUsedByRequirement = 4,
    };
    Q_DECLARE_FLAGS(CanDeleteScriptFlags, CanDeleteScriptFlag)

    /// Why a script package may not be deleted (HasScriptUsedByRequirement only informs).
    enum class CanDeleteScriptPackageFlag {
        IsRootPackage = 2,
        HasRunningScript = 4,
        HasScriptUsedByRequirement = 8,
    };
    Q_DECLARE_FLAGS(CanDeleteScriptPackageFlags, CanDeleteScriptPackageFlag)

    /// The singleton, created on first use and destroyed at process exit.
    static SystemDocumentHandler& instance();
    /// QML singleton factory: instance(), never deleted by the engine.
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    /// Clears (and deletes) the current document.
    ~SystemDocumentHandler() override;

    /// The installed document, or null.
    SystemDocument* document() const { return _document; }
    /// The library of the installed document (or of the one a loader is building), or null.
    Library* library() const { return _library; }

    /**
     * @brief Installs @p document (may be null) as the current document.
     *
     * The previous one is disconnected but neither deleted nor reparented.
     * Emits documentChanged, currentSystemViewChanged and
     * currentSystemViewNameChanged; installing the current document again does nothing.
     */
    void setdocument(SystemDocument* document);
    /// Uninstalls and deletes the current document and forgets every change.
    void clearCurrentDocument();
    /// A new document named "new_system" with its first view; not installed.
    SystemDocument* createEmptySystemDocument();
    /// Renames the current document (which must exist); not undoable, not counted.
    void setDocumentName(const QString& name);

    /// The system file of the current document (which must exist); changes nothing.
    QJsonDocument toJsonDocument() const;
    /**
     * @brief Writes toJsonDocument() indented, in UTF-8, to @p filePath through an
     * atomic save; returns the error text, empty on success. A failed save leaves
     * the previous file as it was.
     */
    QString saveToFile(const QString& filePath) const;
    /**
     * @brief Reads and parses the system file @p filePath; on failure returns an
     * empty object and sets @p error to a text naming the path (and the parser's
     * message and offset). Changes nothing in the handler.
     */
    static QJsonObject readSystemFile(const QString& filePath, QString* error);

    /**
     * @brief A new document read from the system file @p json, or null (with one
     * message) when its root is not an object. Problems are appended to @p errors
     * and reading goes on. The view named @p systemViewName becomes current (else
     * the first one; a document without views gets a new first view). The document
     * has no parent and is not installed: the current document is left untouched,
     * and library() is the same before and after the call.
     */
    SystemDocument* loadDocumentFromSystemJson(const QJsonDocument& json, QList<JsonDocumentError>& errors,
                                               const QString& systemViewName);
    /**
     * @brief A new, unsaved document read from a previous-generation platform file
     * @p json (see OrvPlatformReader), or null (with one message) when its root is
     * not an object. Problems are appended to @p errors and reading goes on; the
     * change count rises by one. The document has no parent and is not installed,
     * and library() is the same before and after the call.
     */
    SystemDocument* loadDocumentFromTarnelV3PlatformJson(const QJsonDocument& json, QList<JsonDocumentError>& errors);

    /// Points library() at @p library, which document loaders do before reading a library.
    void _setlibrary(Library* library);

    bool hasChanges() const { return _hasChanges; }
    /// Plain setter: does not look at the change count.
    void sethasChanges(bool value);
    bool hasNonUndoableChanges() const { return _hasNonUndoableChanges; }
    /// Marks (or clears) changes made outside the undo stack.
    void sethasNonUndoableChanges(bool value);

    /// One more counted change (undoable commands do this in their redo).
    void increaseChangesCount();
    /// One counted change less (undoable commands do this in their undo).
    void decreaseChangesCount();
    /// Back to no changes, after a save; emits no hasNonUndoableChangesChanged.
    void resetChangesCount();
    /// The signed number of undoable changes since the last save.
    qint64 changesCount() const { return _changesCount; }

    /// The number of the next new system-view instance (1 after a reset).
    quint64 getNewSystemViewInstanceIndex();

    // Main system views: undoable creation, duplication, deletion, selection and renaming.

    /// The current document's current view, or null without a document.
    SystemView* currentSystemView() const;
    /// Its name, or an empty string.
    QString currentSystemViewName() const;
    /// Appends a new main view; it becomes current only in a document without main views.
    Q_INVOKABLE void createSystemView();
    /// Inserts a copy of @p systemView right after it; returns the copy's UUID.
    Q_INVOKABLE QString duplicateSystemView(SystemView* systemView);
    /// Nothing while the document has fewer than two main views; the current view is replaced first.
    Q_INVOKABLE void deleteSystemView(SystemView* systemView);
    /// One undo step for a run of selections; never counted as a change.
    Q_INVOKABLE void selectSystemView(SystemView* systemView);
    /// Another main view's name gives a numbered variant of it.
    Q_INVOKABLE void updateSystemViewName(SystemView* systemView, const QString& name);
    Q_INVOKABLE bool isMainSystemViewNameAlreadyUsed(const QString& name) const;

    // Import of a saved system into the current view.

    /**
     * @brief Imports the system file @p json into a new container group of the
     * current document's current view (both must exist): its library is merged
     * when @p importLibrary, its first view's content goes into the group, named
     * @p name, whose top-left corner goes to @p position in @p parent (null: the
     * view's root). @p undoable pushes one undo command; @p ensureVisible scrolls
     * to the group after a success. @p flag has no effect. Problems are appended
     * to @p errors when given. False when @p json is not an object (nothing is
     * imported then and no undo step is left).
     */
    bool createInstanceWithContentOfSystemJson(const QJsonDocument& json, bool flag, const QString& name,
                                               SystemViewBaseGroupInstance* parent, const QPointF& position,
                                               bool importLibrary, bool undoable, bool ensureVisible,
                                               QList<JsonDocumentError>* errors);
    /// The kind of group that may receive the system file @p json (see createInstanceWithContentOfSystemJson()).
    static SystemViewParentGroupFilter::Value parentGroupFilterForSystemJson(const QJsonDocument& json);

    /**
     * @brief Exports the current system view, drawn with @p palette, as a PDF (or
     * SVG) file. False for an empty path. A document with a current view and a
     * palette must exist. May run on a worker thread while the GUI thread runs
     * its event loop (see SystemView::exportAsPDF).
     */
    bool exportCurrentSystemViewAsPDF(const QString& filePath, SystemViewThemePalette* palette);
    bool exportCurrentSystemViewAsSVG(const QString& filePath, SystemViewThemePalette* palette);

    /**
     * @brief Writes a drawing recorded earlier to @p filePath; true when the file
     * was written. Reads nothing of the model: callable from any thread, also
     * after the document it was recorded from has changed or gone.
     */
    using RecordedExportWriter = std::function<bool(const QString& filePath)>;
    /**
     * @brief Records the current system view, drawn with @p palette, now (on the
     * handler's thread) for a PDF (or SVG) file; the returned writer encodes and
     * writes that recording later (see exportCurrentSystemViewAsPDF() for the file
     * names). Null when there is no document, no current view or no palette.
     */
    RecordedExportWriter recordCurrentSystemViewForPDF(SystemViewThemePalette* palette);
    RecordedExportWriter recordCurrentSystemViewForSVG(SystemViewThemePalette* palette);

    /**
     * @brief Whether @p systemClass (not null) may be deleted; the reasons of a
     * refusal are OR-ed into @p reasons when given.
     */
    bool canDeleteClass(Class* systemClass, CanDeleteClassFlags* reasons = nullptr) const;
    /**
     * @brief Whether @p package (not null) may be deleted: never the root package
     * (then @p reasons is set to exactly IsRootPackage), nor a package holding a
     * class that may not be deleted.
     */
    bool canDeletePackage(Package* package, CanDeletePackageFlags* reasons = nullptr) const;
    /// Whether @p script (not null) may be deleted: not while it runs. Needs a current document.
    bool canDeleteScript(Script* script, CanDeleteScriptFlags* reasons = nullptr) const;
    /// Whether @p package (not null) may be deleted: never the root, nor while one of its scripts runs.
    bool canDeleteScriptPackage(ScriptPackage* package, CanDeleteScriptPackageFlags* reasons = nullptr) const;

    // Undoable editing of classes and packages. inMacro tells that the caller has
    // opened an undo macro already, so that the operation opens none of its own.

    /// A class of @p type (empty: an agent class) in @p packagePath, made with its missing packages.
    Class* createClass(const QString& type, const QString& name, const QString& packagePath,
                       SystemDocumentColor::Value color, SystemDocumentIcon::Value icon, bool inMacro = false);
    Class* createClass(const QString& type, const QString& fullyQualifiedName, SystemDocumentColor::Value color,
                       SystemDocumentIcon::Value icon, bool inMacro = false);
    Package* createPackage(const QString& type, const QString& name, const QString& packagePath,
                           SystemDocumentColor::Value color, SystemDocumentIcon::Value icon, bool inMacro = false);
    Package* createPackage(const QString& type, const QString& fullyQualifiedName, SystemDocumentColor::Value color,
                           SystemDocumentIcon::Value icon, bool inMacro = false);
    /// An agent class read from an agent definition; null (and a message in @p errors) without a document.
    Class* createClassWithOrvalinkDefinition(const QJsonObject& definition, QList<QString>* errors = nullptr);
    Class* copyClassInto(Class* source, Package* destination, const QString& name);
    /// Copies @p source with everything below it; a destination in the source itself is refused (null).
    Package* copyPackageInto(Package* source, Package* destination, const QString& name, bool inMacro = false);
    Class* duplicateClass(Class* systemClass, const QString& name);
    Package* duplicatePackage(Package* package, const QString& name);

    void moveClassToPackage(Class* systemClass, const QString& packagePath);
    /// A destination in the package itself is refused with a warning.
    void movePackageToPackage(Package* package, const QString& packagePath);
    void updateClassName(Class* systemClass, const QString& name);
    void updatePackageName(Package* package, const QString& name);
    void updatePackageOrClassColor(PackageOrClass* packageOrClass, SystemDocumentColor::Value color);
    void updatePackageOrClassIcon(PackageOrClass* packageOrClass, SystemDocumentIcon::Value icon);
    void updatePackageOrClassDescription(PackageOrClass* packageOrClass, const QString& description);
    void updatePackageOrClassVersion(PackageOrClass* packageOrClass, const QString& version);
    /// Always true: a pattern may always be deleted.
    bool canDeleteClassPattern(Class* systemClass, CanDeleteClassFlags* reasons = nullptr) const;
    /// One step: the class's instances in every view (with their links), then the class.
    void deleteClass(Class* systemClass);
    /// One step: every class below @p package (with its instances), then the packages, innermost first.
    void deletePackage(Package* package);
    void createClassPattern(Class* systemClass);
    void deleteClassPattern(Class* systemClass);

    // Undoable editing of the IOs of a class; inputs and outputs follow on every
    // instance of the class in every view, in the same step. A name that is taken
    // or not clean is first made valid among the IOs of its kind.

    void createIO(Class* systemClass, IOType::Value type, const QString& name, IOValueType::Value valueType,
                  qint64 index);
    /// Appends the IO of @p json under a free name made from its "name".
    void createIOFromJson(Class* systemClass, IOType::Value type, const QJsonObject& json);
    /// The copy goes right after @p io.
    void duplicateIO(Class* systemClass, IO* io, const QString& name);
    void moveIO(Class* systemClass, IO* io, qint64 fromIndex, qint64 toIndex);
    /// Deletes the links of the instances' copies (last first) with them; @p inMacro: the caller opened the macro.
    void deleteIO(Class* systemClass, IO* io, bool inMacro = false);
    void updateIOName(Class* systemClass, IO* io, const QString& name);
    /// The class type may add its own commands around the change, in one macro.
    void updateIOValueType(Class* systemClass, IO* io, IOValueType::Value valueType);

    // Undoable editing of services (followed by the class's instances), replies and
    // arguments (library only). Names are made valid and free among their siblings first.

    void createService(Class* systemClass, const QString& name, qint64 index);
    void createServiceFromJson(Class* systemClass, const QJsonObject& json);
    /// The copy goes right after @p service, on the instances too.
    void duplicateService(Class* systemClass, Service* service, const QString& name);
    /// The instances keep the order of their services.
    void moveService(Class* systemClass, qint64 fromIndex, qint64 toIndex);
    void deleteService(Class* systemClass, Service* service);
    void updateServiceName(Class* systemClass, Service* service, const QString& name);
    void createServiceArgument(Class* systemClass, Service* service, const QString& name,
                               IOValueType::Value valueType, qint64 index);
    void createServiceArgumentFromJson(Class* systemClass, Service* service, const QJsonObject& json);
    void duplicateServiceArgument(Class* systemClass, Service* service, ServiceArgument* argument,
                                  const QString& name);
    void moveServiceArgument(Class* systemClass, Service* service, qint64 fromIndex, qint64 toIndex);
    void deleteServiceArgument(Class* systemClass, Service* service, ServiceArgument* argument);
    void updateServiceArgumentName(Class* systemClass, Service* service, ServiceArgument* argument,
                                   const QString& name);
    void updateServiceArgumentValueType(Class* systemClass, Service* service, ServiceArgument* argument,
                                        IOValueType::Value valueType);
    void createReply(Class* systemClass, Service* service, const QString& name, qint64 index);
    void createReplyFromJson(Class* systemClass, Service* service, const QJsonObject& json);
    void duplicateReply(Class* systemClass, Service* service, Reply* reply, const QString& name);
    void moveReply(Class* systemClass, Service* service, qint64 fromIndex, qint64 toIndex);
    void deleteReply(Class* systemClass, Service* service, Reply* reply);
    void updateReplyName(Class* systemClass, Service* service, Reply* reply, const QString& name);
    void createReplyArgument(Class* systemClass, Service* service, Reply* reply, const QString& name,
                             IOValueType::Value valueType, qint64 index);
    void createReplyArgumentFromJson(Class* systemClass, Service* service, Reply* reply, const QJsonObject& json);
    void duplicateReplyArgument(Class* systemClass, Service* service, Reply* reply, ServiceArgument* argument,
                                const QString& name);
    void moveReplyArgument(Class* systemClass, Service* service, Reply* reply, qint64 fromIndex, qint64 toIndex);
    void deleteReplyArgument(Class* systemClass, Service* service, Reply* reply, ServiceArgument* argument);
    void updateReplyArgumentName(Class* systemClass, Service* service, Reply* reply, ServiceArgument* argument,
                                 const QString& name);
    void updateReplyArgumentValueType(Class* systemClass, Service* service, Reply* reply, ServiceArgument* argument,
                                      IOValueType::Value valueType);

    /// A variable (a package of variables) in @p packagePath, made with its missing packages.
    Variable* createVariable(const QString& name, const QString& packagePath);
    VariablePackage* createVariablePackage(const QString& name, const QString& packagePath);

    /**
     * @brief Records @p report as a new report of @p script (a run's result) and
     * counts one change that no undo takes back; an empty text records nothing.
     * Returns the new report's UUID, or an empty string.
     */
    QString createScriptReport(Script* script, const QDateTime& dateTime, const QString& report);

    /// Whether @p destination is the package path @p source itself or lies below it.
    static bool isSamePackageOrBelow(const QString& destination, const QString& source);

    // Undoable editing of requirements, verification scripts and their packages.

    /// Why a requirement package may not be deleted.
    enum class CanDeleteRequirementPackageFlag {
        IsRootPackage = 2,
    };
    Q_DECLARE_FLAGS(CanDeleteRequirementPackageFlags, CanDeleteRequirementPackageFlag)

    /// A requirement of @p type (empty: the default type) in @p packagePath, made with its missing packages.
    Requirement* createRequirement(const QString& type, const QString& name, const QString& packagePath);
    RequirementPackage* createRequirementPackage(const QString& type, const QString& name,
                                                 const QString& packagePath);
    /// A copy of @p requirement, with its links, named @p name (unchanged) in @p destination.
    Requirement* copyRequirementInto(Requirement* requirement, RequirementPackage* destination, const QString& name);
    /// Copies @p source with everything below it; a destination in the source itself is refused (null).
    RequirementPackage* copyRequirementPackageInto(RequirementPackage* source, RequirementPackage* destination,
                                                   const QString& name, bool inMacro = false);
    Requirement* duplicateRequirement(Requirement* requirement, const QString& name);
    RequirementPackage* duplicateRequirementPackage(RequirementPackage* package, const QString& name);
    /// A package is never moved into itself or below itself (warning, nothing pushed).
    void movePackageOrRequirementToPackage(PackageOrRequirement* element, const QString& packagePath,
                                           qint64 index);
    void deleteRequirement(Requirement* requirement);
    /// Deletes @p package with its content as one undo step; the root package is refused.
    void deleteRequirementPackage(RequirementPackage* package);
    bool canDeleteRequirementPackage(RequirementPackage* package,
                                     CanDeleteRequirementPackageFlags* reasons = nullptr) const;
    /// A requirement never derives from itself, and no link may close a cycle (warning, nothing pushed).
    void addDerivedFromRequirement(Requirement* requirement, Requirement* derivedFrom);
    void removeDerivedFromRequirement(Requirement* requirement, Requirement* derivedFrom);
    void addScriptInRequirement(Requirement* requirement, Script* script);
    void removeScriptInRequirement(Requirement* requirement, Script* script);
    void updatePackageOrRequirementName(PackageOrRequirement* element, const QString& name);
    void updatePackageOrRequirementDescription(PackageOrRequirement* element, const QString& description);

    /// A script holding the example code for @p name; returns its UUID (empty on failure).
    QString createEmptyScript(const QString& name, const QString& packagePath);
    QString createScriptPackage(const QString& name, const QString& packagePath);
    QString createScriptPackage(const QString& fullyQualifiedName);
    Script* copyScriptInto(Script* script, ScriptPackage* destination, const QString& name);
    /// Copies @p source with everything below it; a destination in the source itself is refused (null).
    ScriptPackage* copyScriptPackageInto(ScriptPackage* source, ScriptPackage* destination, const QString& name);
    Script* duplicateScript(Script* script, const QString& name);
    ScriptPackage* duplicateScriptPackage(ScriptPackage* package, const QString& name);
    void moveScriptToScriptPackage(Script* script, const QString& packagePath);
    /// A package is never moved into itself or below itself (warning, nothing pushed).
    void moveScriptPackageToScriptPackage(ScriptPackage* package, const QString& packagePath);
    void updateScriptCode(Script* script, const QString& code);
    void updateScriptName(Script* script, const QString& name);
    void updateScriptPackageName(ScriptPackage* package, const QString& name);
    void updateScriptPackageDescription(ScriptPackage* package, const QString& description);
    /// Appends @p data to the report @p uuid: not undoable, no change counted.
    void addDataToScriptReport(const QString& uuid, const QString& data);

    // Undoable editing of user snippets. Creations return the UUID of the new
    // snippet (empty when none was created). The edits need an editable snippet.
    QString createEmptySnippet(const QString& name);
    /// A copy named "<name>_copy" with the same code.
    QString duplicateSnippet(Snippet* snippet);
    /// Reads an XML snippet file; a UUID already used gives a new one. @p errors may be null.
    QString importSnippetFromXml(const QString& filePath, QStringList* errors);
    void updateSnippetName(Snippet* snippet, const QString& name);
    /// Cuts the links of the tool instances that run @p snippet, changes the code, then
    /// re-creates the links whose IOs still exist, in one undo step.
    void updateSnippetCode(Snippet* snippet, const QString& code);
    /// Deletes the tool instances that run @p snippet (with their links) and the snippet, in one undo step.
    void deleteSnippet(Snippet* snippet);
    /// Whether a tool instance of any view of the document runs @p snippet. Needs a current document.
    bool isSnippetUsed(Snippet* snippet) const;

    // Undoable edits of the properties of system-view instances. Requests that
    // change nothing push nothing. The geometry operations take newValues: true
    // applies the given values; false records a change that the model already
    // holds (a drag, a resize, a fit), the given values being those from before
    // it, which undo restores.

    void updateInstanceName(SystemViewBaseInstance* instance, const QString& name);
    /// Choosing a class instance's inherited colour explicitly is a change.
    void updateInstanceColor(SystemViewBaseInstance* instance, SystemDocumentColor::Value color);
    /// One step for the instances whose colour changes ("Change color of multiple instances" when two or more).
    void updateMultipleInstancesColor(const QList<SystemViewBaseInstance*>& instances,
                                      SystemDocumentColor::Value color);
    /// Class instances only (a warning otherwise), as are the icon and the simulation duration.
    void updateInstanceComment(SystemViewBaseInstance* instance, const QString& comment);
    void updateInstanceIcon(SystemViewBaseInstance* instance, SystemDocumentIcon::Value icon);
    void updateInstanceSimulationDuration(SystemViewBaseInstance* instance, int duration);
    void updateInstanceLocked(SystemViewBaseInstance* instance, bool locked);
    /// Tool instances only; anything else pushes an obsolete command.
    void updateInstanceIsExpanded(SystemViewBaseInstance* instance, bool expanded);
    /// Tool and group-tool instances only.
    void updateInstanceData(SystemViewBaseInstance* instance, const QJsonObject& data);
    void updateInstanceGeometry(SystemViewBaseInstance* instance, const QRectF& geometry, bool newValues);
    void updateInstanceGeometryAndZ(SystemViewBaseInstance* instance, const QRectF& geometry, double z,
                                    bool newValues);
    void updateInstanceGeometryAndContentScale(SystemViewBaseInstance* instance, const QRectF& geometry,
                                               double contentScale, bool newValues);
    /// The first z of a new instance is set directly, without an undo step.
    void updateInstanceZ(SystemViewBaseInstance* instance, double z);
    void updateMultipleInstancesGeometry(const QList<std::pair<SystemViewBaseInstance*, QRectF>>& geometries,
                                         bool newValues);
    void updateMultipleInstancesGeometryAndZ(
        const QList<std::pair<SystemViewBaseInstance*, std::pair<QRectF, double>>>& geometriesAndZ,
        bool newValues);
    void updateMultipleInstancesGeometryAndContentScale(
        const QList<std::pair<SystemViewBaseInstance*, std::pair<QRectF, double>>>& geometriesAndContentScales,
        bool newValues);

    // Agent IOs of class instances and IOs of tool instances.

    void addAgentIO(SystemViewClassInstance* instance, IOType::Value type, const QString& name,
                    IOValueType::Value valueType, qint64 index);
    /// One step: the IO's links (last first), then the IO.
    void removeAgentIO(SystemViewClassInstance* instance, SystemViewIO* agentIO);
    void updateAgentIOName(SystemViewClassInstance* instance, SystemViewIO* agentIO, const QString& name);
    void updateAgentIOType(SystemViewClassInstance* instance, SystemViewIO* agentIO, IOValueType::Value valueType);
    /// One step: the IO's links, then the IO; @p data is the tool's data without it.
    void deleteToolInstanceSystemViewIO(SystemViewToolInstance* instance, SystemViewIO* io, const QJsonObject& data,
                                        qint64 index);
    void renameToolInstanceSystemViewIO(SystemViewToolInstance* instance, SystemViewBaseIO* io, const QString& name,
                                        const QJsonObject& data);

    /**
     * @brief Deletes @p encounteredAgentInfo of @p encounteredAgentsOnHost, undoably; the
     * group goes with its last record, in one step, so that no group stays empty.
     */
    void deleteEncounteredAgentInfo(SystemViewClassInstance* instance,
                                    EncounteredAgentsOnHost* encounteredAgentsOnHost,
                                    EncounteredAgentInfo* encounteredAgentInfo);

    // Undoable editing of the instances and links of system views. Creations
    // return the UUID of the new instance (empty when nothing was created); the
    // position is in the content space of the parent group (null: the view's
    // root); centred puts the centre of the new instance on it, otherwise its
    // top-left corner, or the point the alignments name (vertical, then horizontal).

    QString createInstanceFromClass(SystemView* view, SystemViewBaseGroupInstance* parent, const QPointF& position,
                                    bool centered, Class* classObject, SystemDocumentColor::Value color,
                                    SystemDocumentIcon::Value icon, const QString& name, bool isAgent);
    /// With the class's own colour, icon, default instance name and agent flag; empty for an unknown class.
    QString createInstanceFromClassUuid(SystemView* view, SystemViewBaseGroupInstance* parent, const QPointF& position,
                                        bool centered, const QString& classUuid);
    QString createClassAndInstance(SystemView* view, SystemViewBaseGroupInstance* parent, const QPointF& position,
                                   bool centered, const QString& classType, const QString& classFullyQualifiedName,
                                   SystemDocumentColor::Value color, SystemDocumentIcon::Value icon,
                                   const QString& name, bool isAgent);
    /// @p useDefaultData: a tool instance starts from its plug-in's default data instead of @p data.
    QString createInstanceFromPlugin(SystemView* view, SystemViewBaseGroupInstance* parent, const QPointF& position,
                                     bool centered, BaseTarnelSystemViewPlugin* plugin, bool useDefaultData,
                                     const QJsonObject& data);
    QString createInstanceFromPlugin(SystemView* view, SystemViewBaseGroupInstance* parent, const QPointF& position,
                                     Qt::AlignmentFlag verticalAlignment, Qt::AlignmentFlag horizontalAlignment,
                                     BaseTarnelSystemViewPlugin* plugin, bool useDefaultData, const QJsonObject& data);
    /// The new instance opens @p urls.
    QString createInstanceFromPluginWithUrls(SystemView* view, SystemViewBaseGroupInstance* parent,
                                             const QPointF& position, Qt::AlignmentFlag verticalAlignment,
                                             Qt::AlignmentFlag horizontalAlignment, BaseTarnelSystemViewPlugin* plugin,
                                             bool useDefaultData, const QList<QUrl>& urls);
    /// Empty when no tool plug-in has the UUID @p toolUuid.
    QString createInstanceFromToolUuid(SystemView* view, SystemViewBaseGroupInstance* parent, const QPointF& position,
                                       bool centered, const QString& toolUuid, const QJsonObject& data);

    /// Links two IOs, the output (or the outer end of two inputs or two outputs) as source;
    /// a link the view refuses pushes nothing.
    void createLink(SystemViewBaseInstance* instance1, SystemViewBaseIO* io1, SystemViewBaseInstance* instance2,
                    SystemViewBaseIO* io2);

    void deleteInstance(SystemViewBaseInstance* instance);
    void deleteInstances(const QList<SystemViewBaseInstance*>& instances, bool alreadyInMacro = false);
    void deleteLink(SystemViewLink* link);
    void deleteLinks(const QList<SystemViewLink*>& links);
    /// The links first, then the instances, as one undo step.
    void deleteLinksAndInstances(const QList<SystemViewLink*>& links, const QList<SystemViewBaseInstance*>& instances);
    /// Replaces a class instance by a container holding its children; its links are made again where possible.
    void convertInstanceIntoContainer(SystemViewBaseInstance* instance);

    /// Makes a class instance an agent (renaming it and clearing conflicting agents) or a plain instance.
    void updateInstanceIsAgent(SystemViewBaseInstance* instance, bool isAgent);
    /// (true, the agent ancestor or the agent descendants) when a class instance is in the way of @p instance.
    std::pair<bool, QList<SystemViewClassInstance*>> ancestorOrDescendantsIsAlreadyAgent(
        SystemViewBaseInstance* instance) const;
    /// (true, the agent) when another agent of the view bears the name of @p instance.
    std::pair<bool, SystemViewClassInstance*> instanceWithSameNameIsAlreadyAgent(
        SystemViewBaseInstance* instance) const;

    // Drops of library classes and tools, and pastes. Both creations return the zoom
    // at which the parent's content shows at its natural size and the area of the new
    // instances in system coordinates (a null rectangle when nothing was created).

    CreateInstancesFromDragNDropInfo getCreateInstancesFromDragNDropInfo(SystemView* view,
                                                                         const QJsonArray& items) const;
    std::pair<double, QRectF> createInstancesFromDragNDrop(SystemView* view, SystemViewBaseGroupInstance* parentGroup,
                                                           const QPointF& position, const QJsonArray& items);
    std::pair<double, QRectF> createLinksAndInstancesFromJson(SystemView* view,
                                                              SystemViewBaseGroupInstance* parentGroup,
                                                              const QPointF& position, const QJsonObject& json);

    AbstractZqEnumListModel* defaultColorPalette() { return &_defaultColorPalette; }
    ZqEnumListModel<SystemDocumentColor>& defaultColorPaletteAsReference() { return _defaultColorPalette; }
    AbstractZqEnumListModel* allColors() { return &_allColors; }
    ZqEnumListModel<SystemDocumentColor>& allColorsAsReference() { return _allColors; }
    AbstractZqEnumListModel* allIcons() { return &_allIcons; }
    ZqEnumListModel<SystemDocumentIcon>& allIconsAsReference() { return _allIcons; }
    AbstractZqEnumListModel* inputTypes() { return &_inputTypes; }
    ZqEnumListModel<IOValueType>& inputTypesAsReference() { return _inputTypes; }
    AbstractZqEnumListModel* outputTypes() { return &_outputTypes; }
    ZqEnumListModel<IOValueType>& outputTypesAsReference() { return _outputTypes; }
    AbstractZqEnumListModel* attributeTypes() { return &_attributeTypes; }
    ZqEnumListModel<IOValueType>& attributeTypesAsReference() { return _attributeTypes; }
    AbstractZqEnumListModel* serviceArgumentTypes() { return &_serviceArgumentTypes; }
    ZqEnumListModel<IOValueType>& serviceArgumentTypesAsReference() { return _serviceArgumentTypes; }

    /**
     * @brief Brings a running agent's definition into the current view.
     *
     * Makes the class in the library when it is new, the agent instance named
     * @p agentName with the definition's inputs and outputs, the running
     * record of @p agentUuid and the encountered record that starts it
     * again, observes its outputs and joins its channels; an instance of
     * that name of another class gets a conflicting record instead. Clears
     * the undo stack unless the definition is refused.
     */
    void createOrUpdateAgentInstanceWithOrvDefinition(const QString& peerUuid, const QString& agentName,
                                                      const QString& agentUuid, const QJsonObject& definition);

    // State, flags and exits of running agents, as the bus interface reports
    // them. A report for an agent whose definition has not arrived yet finds
    // no running record: it is logged and dropped.

    void updateAgentInstanceState(const QString& agentUuid, const QString& state);
    void updateAgentInstanceIsMuted(const QString& agentUuid, bool isMuted);
    void updateAgentInstanceOutputIsMuted(const QString& agentUuid, const QString& outputName, bool isMuted);
    void updateAgentInstanceIsFrozen(const QString& agentUuid, bool isFrozen);
    void updateAgentInstanceDefinitionFilePath(const QString& agentUuid, const QString& filePath);
    void updateAgentInstanceMappingFilePath(const QString& agentUuid, const QString& filePath);
    void updateAgentInstanceLogFilePath(const QString& agentUuid, const QString& filePath);
    void updateAgentInstanceLogInFile(const QString& agentUuid, bool logInFile);
    void updateAgentInstanceLogInStream(const QString& agentUuid, bool logInStream);
    /**
     * @brief Deletes the running record of @p agentUuid from the current view.
     *
     * When it was its instance's last running agent, the editor leaves the
     * agent's channels and stops observing the instance's outputs.
     */
    void stopRunningAgentInfo(const QString& agentUuid);
    /// Deletes every running record of the current view (the editor disconnected); channels are not touched.
    void stopAllRunningAgentInfo();

    /// This editor's copy of the last election between the editors on the bus; NONE at start.
    ElectionResult::Value electionResult() const { return _electionResult; }

    /**
     * @brief Brings the links of the running agent @p agentUuid and those of
     * its instance in the current view into agreement.
     *
     * Stores @p links (the agent's mappings or splits, by @p linkType) on its
     * running record and draws what the agent reports and the view lacks.
     * Then the links that only the view holds are imposed on the agent when
     * this editor leads (NO_ANSWER, WON) and deleted from the view when it
     * follows another editor (LOST), or whatever the result for a recorder;
     * with NONE they stay. Deleting them sends nothing: the agent has none of
     * them.
     */
    void _updateAgentInstanceSplitsOrMappingWithOrvMappings(SystemViewLinkType::Value linkType,
                                                            const QString& agentUuid, const QJsonArray& links);
    /// _updateAgentInstanceSplitsOrMappingWithOrvMappings() for the mappings, then for the splits.
    void updateAgentInstanceMappingsAndSplitsWithOrvMappings(const QString& agentUuid, const QJsonArray& mappings,
                                                             const QJsonArray& splits);

public Q_SLOTS:
    /// Stores a changed result, applies the leader's or the follower's rule to every running agent, and signals.
    void setelectionResult(ElectionResult::Value value);

    // Requests relayed by another editor on the coordination channel. Removals
    // are carried out only by the elected leader (WON), which deletes its own
    // link and so sends the removal to the agent; mutes by any editor that
    // does not follow another one. What the view does not hold is logged.

    void deleteMappingFromExternalTarnel(const QString& agentUuid, const QString& inputName,
                                         const QString& outputAgentName, const QString& outputName);
    void deleteSplitFromExternalTarnel(const QString& agentUuid, const QString& inputName,
                                       const QString& outputAgentName, const QString& outputName);
    void muteAgentFromExternalTarnel(const QString& agentUuid, bool isMuted);
    void muteAgentOutputFromExternalTarnel(const QString& agentUuid, const QString& outputName, bool isMuted);
    /// Highlights the split link named by an agent's "<agent>(<part>).<output> to <agent>(<part>).<input>".
    void splitWorkEmitted(const QString& message);

    // What the user asks of a running agent (the instance panels, and requests
    // relayed by other editors). Each decides whether a command is needed and
    // emits the matching request, which the bus interface sends; the record
    // itself changes only when the agent reports its new state.

    /// Mutes or unmutes the agent; muting it also unmutes each of its outputs, unless this editor follows another.
    void updateAgentIsMutedFlag(RunningAgentInfo* agentInstance, bool isMuted);
    /// Mutes or unmutes one output; unmuting one output of a muted agent mutes the others and unmutes the agent.
    void updateOutputIsMutedFlag(RunningAgentInfo* agent, IO* output, bool mute);
    void updateAgentInstanceIsFrozenFlag(RunningAgentInfo* agentInstance, bool isFrozen);
    void updateAgentInstanceLogInFileFlag(RunningAgentInfo* instance, bool logInFile);
    void updateAgentInstanceLogInStreamFlag(RunningAgentInfo* instance, bool logInStream);
    void saveAgentInstanceDefinitionOnHost(RunningAgentInfo* instance);
    void saveAgentInstanceMappingOnHost(RunningAgentInfo* instance);

    // Peers and launchers announced by the bus interface. Without a current
    // document they are not recorded. Bus data is never trusted to be
    // complete: a peer without IP address is logged and not recorded, one
    // without host name is named by its IP address.

    /// Records the peer @p uuid and its host (found by IP address, renamed when its name changed).
    void peerEntered(const QString& ipAddress, const QString& hostname, const QString& uuid,
                     const QString& tcpEndpoint, const QString& commandLine, const QString& protocol,
                     const QString& libraryVersion, const QString& logPort);
    /// Forgets the peer's running agents in the current view and the launcher it was; the peer stays listed.
    void peerExited(const QString& uuid);
    /// Makes @p uuid the launcher of the host of @p ipAddress, and of this computer when both address and name match.
    void setLauncherForHost(const QString& ipAddress, const QString& hostname, const QString& uuid);

Q_SIGNALS:
    void documentChanged();
    void hasChangesChanged();
    void hasNonUndoableChangesChanged();
    void electionResultChanged();
    void currentSystemViewChanged();
    void currentSystemViewNameChanged();
    void newSystemAgentOutput(const QString& classInstanceUuid, const QString& agentName, const QString& outputName,
                              IOValueType::Value outputType);
    void updateSystemAgentOutputType(const QString& classInstanceUuid, const QString& agentName,
                                     const QString& outputName, IOValueType::Value outputType);
    void mappingRequest(RunningAgentInfo* fromAgent, const QString& fromInput, const QString& toAgentName,
                        const QString& toOutput, bool map);
    void splitRequest(RunningAgentInfo* fromAgent, const QString& fromInput, const QString& toAgentName,
                      const QString& toOutput, bool map);
    void sendIoValueToSystemAgentRequest(RunningAgentInfo* agentFrom, SystemViewIO* io,
                                         IOValueType::Value sourceValueType, const QVariant& value);
    void stopAgentRequested(RunningAgentInfo* agentInfo);
    void startAgentRequested(EncounteredAgentInfo* agentInfo);
    void serviceEmitted(const QString& agentName, const QString& message);
    void serviceEmittedWithArgs(const QString& agentUUID, const QString& replyName, const QString& token,
                                const QList<QByteArray>& args);
    void saveAgentInstanceDefinitionOnHostRequest(RunningAgentInfo* agent);
    void saveAgentInstanceMappingOnHostRequest(RunningAgentInfo* agent);
    void updateAgentInstanceIsMutedRequest(RunningAgentInfo* agent, bool isMuted);
    void updateAgentInstanceIsFrozenRequest(RunningAgentInfo* agent, bool isFrozen);
    void updateAgentInstanceOutputIsMutedRequest(RunningAgentInfo* agent, IO* output, bool isMuted);
    void updateAgentInstanceLogInFileRequest(RunningAgentInfo* agent, bool logInFile);
    void updateAgentInstanceLogInStreamRequest(RunningAgentInfo* agent, bool logInStream);
    /// Asks the application shell to save the current file.
    void requestFileSave();

private Q_SLOTS:
    void _ondocumentDestroyed(QObject* document);
    void _onAgentInstanceDestroyed(QObject* instance);
    void _tarnelConnectionChanged(bool connected);
    void _updateHostsWithTarnelNetInfoIfNecessary();
    void _onLibraryDestroyed();
    void _updateHasChanges();
    void _onelectionResultDestroyed();

private:
    explicit SystemDocumentHandler(QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(SystemDocumentHandler)

    /// Pushes the creation of the missing packages of @p path; true when it opened a macro.
    bool _createItermediaryPackages(const QString& path, const QString& type, bool openMacro);

    bool _createItermediaryVariablePackages(const QString& path);
    bool _createItermediaryRequirementPackages(const QString& path, const QString& type);
    void _deleteRequirement(Requirement* requirement, bool inMacro);
    void _deleteClass(Class* systemClass, bool inMacro);
    void _deleteClassPattern(Class* systemClass);

    /// Deletes @p instance with its links; @p inMacro: the caller has opened the macro.
    void _deleteInstance(SystemViewBaseInstance* instance, bool inMacro);
    /// Deletes @p link and records the data change it causes on a tool at either end.
    void _deleteLink(SystemViewLink* link);

    // Mapping and split synchronisation with running agents.
    void _imposeSystemMappingsOrSplitsToRunningAgent(SystemViewLinkType::Value linkType,
                                                     SystemViewClassInstance* instance, RunningAgentInfo* record);
    void _removeSystemOnlyMappingsOrSplits(SystemViewLinkType::Value linkType, SystemViewClassInstance* instance,
                                           RunningAgentInfo* record);
    void _removeSystemOnlySplitters(SystemViewClassInstance* instance, RunningAgentInfo* record);
    void _createMissingMappingsOrSplitsFromRunningAgent(SystemViewLinkType::Value linkType, RunningAgentInfo* record);
    /// Relays, or stops relaying, the view's mapping and split requests to the bus.
    void _setLinkRequestsRelayed(bool relayed);

    /// Whether the agent of @p peer runs as the local application's own agent of @p classObject.
    bool _runningAgentIsAttachedToTarnel(Class* classObject, Peer* peer, Host* host) const;

    void _connectDocument(SystemDocument* document);
    void _disconnectDocument(SystemDocument* document);

    SystemDocument* _document = nullptr;
    bool _hasChanges = false;
    bool _hasNonUndoableChanges = false;
    qint64 _changesCount = 0;
    ElectionResult::Value _electionResult = ElectionResult::NONE;
    Library* _library = nullptr;
    quint64 _newSystemViewInstanceIndex = 0;
    ZqEnumListModel<SystemDocumentColor> _defaultColorPalette;
    ZqEnumListModel<SystemDocumentColor> _allColors;
    ZqEnumListModel<SystemDocumentIcon> _allIcons;
    ZqEnumListModel<IOValueType> _inputTypes;
    ZqEnumListModel<IOValueType> _outputTypes;
    ZqEnumListModel<IOValueType> _attributeTypes;
    ZqEnumListModel<IOValueType> _serviceArgumentTypes;
    // Agent instance -> its outputValueTypeChanged connection, made by its
    // first definition; dropped when the editor disconnects.
    QHash<QObject*, QMetaObject::Connection> _outputTypeConnections;
    // Agents whose definition is dropped by design (a launcher, a reserved
    // family): what they report next (mapping, state, flags) has no record
    // to go to and is dropped without an error. Until they exit or the
    // editor disconnects.
    QSet<QString> _agentsIgnoredByDesign;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SystemDocumentHandler::CanDeleteClassFlags)
Q_DECLARE_OPERATORS_FOR_FLAGS(SystemDocumentHandler::CanDeletePackageFlags)
Q_DECLARE_OPERATORS_FOR_FLAGS(SystemDocumentHandler::CanDeleteScriptFlags)
Q_DECLARE_OPERATORS_FOR_FLAGS(SystemDocumentHandler::CanDeleteScriptPackageFlags)
Q_DECLARE_OPERATORS_FOR_FLAGS(SystemDocumentHandler::CanDeleteRequirementPackageFlags)

#endif // SYSTEMDOCUMENTHANDLER_H
