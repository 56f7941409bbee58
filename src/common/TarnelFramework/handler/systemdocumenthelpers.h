#ifndef SYSTEMDOCUMENTHELPERS_H
#define SYSTEMDOCUMENTHELPERS_H

#include <QFlags>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/libraryparsingresult.h>
#include <TarnelFramework/systemview/systemviewparentgroupfilter.h>
#include <TarnelFramework/tarnelframework_export.h>

class Class;
class DetailedType;
class IO;
class Library;
class NumberedNameSearch;
class Snippet;
class SystemDocument;
class SystemView;
class SystemViewBaseInstance;
class SystemViewClassInstance;
class SystemViewLink;

/// The sections of a library object that parseLibrary() reads.
enum class LibraryParsingFlag {
    ALL = 1,
    CLASSES = 2,
    SNIPPETS = 4,
    SCRIPTS = 8,
    REQUIREMENTS = 16,
    DETAILED_TYPES = 32,
};
Q_DECLARE_FLAGS(LibraryParsingFlags, LibraryParsingFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(LibraryParsingFlags)

/**
 * @brief What the repair of a view's JSON gives back: the repaired object and
 * what the caller needs to know about it.
 */
struct TARNELFRAMEWORK_EXPORT SystemViewJsonFixResult
{
    /// The repaired view object; empty when the input was empty.
    QJsonObject json;
    /// A class instance with "agent" was met, at any depth.
    bool containsAgent = false;
    /// A service caller or service observer tool was met, at any depth.
    bool containsServiceCallerOrObserver = false;
    /// Every instance UUID the repair gave out.
    QSet<QString> instanceUuids;
    /// Previous instance UUID (lower case) to the UUID the instance now has, for each one that changed.
    QHash<QString, QString> instanceUuidMap;
};

/// What the repair of a whole system's JSON gives back, before it is merged into a document.
struct TARNELFRAMEWORK_EXPORT SystemDocumentJsonFixResult
{
    /// The repaired root object; empty when the input was empty.
    QJsonObject json;
};

/**
 * @brief Readers of system views and their links from system JSON, the agent
 * consistency check of a view just read, and the repair of view JSON that
 * comes from outside (a paste, an import, a class pattern) before its
 * instances are created.
 *
 * Readers collect every problem as a JsonDocumentError in the caller's list
 * (which may be null: then no path and no message is built) and go on.
 * GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT SystemDocumentHelpers
{
public:
    SystemDocumentHelpers() = delete;

    // Views -------------------------------------------------------------------------

    /// Reads every main view of @p array and appends it to the document, in array order.
    static void parseSystemViews(SystemDocument* document, const QJsonArray& array, QList<JsonDocumentError>* errors,
                                 const QString& path);
    /// A new main view read from @p json, with @p uuid (empty: a new one), not added to the document. Never null.
    static SystemView* parseSystemView(SystemDocument* document, const QJsonObject& json, const QString& uuid,
                                       QList<JsonDocumentError>* errors, const QString& path);
    /// Makes the pattern view of @p classObject and reads @p json into it.
    static SystemView* parseClassPatternSystemView(SystemDocument* document, Class* classObject,
                                                   const QJsonObject& json, QList<JsonDocumentError>* errors,
                                                   const QString& path);
    /// The top-level instances read, registered in @p view and added under its root, in array order. A UUID
    /// already used in the view or earlier in @p array is replaced, with a message (see SystemViewUuidClaimsScope).
    static QList<SystemViewBaseInstance*> parseSystemViewInstances(SystemDocument* document, SystemView* view,
                                                                   const QJsonArray& array,
                                                                   QList<JsonDocumentError>* errors,
                                                                   const QString& path);
    /// Tells the instances of a freshly read view that their instances and links are ready.
    static void systemViewParsingPostProcessing(SystemDocument* document, SystemView* view);
    static void systemViewInstanceParsingPostProcessing(SystemDocument* document, SystemViewBaseInstance* instance,
                                                        bool notifyLinksReady);

    // Library ---------------------------------------------------------------------

    /**
     * @brief Reads the sections of a "library" object that @p flags select into the
     * document's library, in the order detailed types, classes with their patterns,
     * scripts, requirements, snippets; each section is added before the next is read.
     * Returns what was added, section by section.
     */
    static LibraryParsingResult parseLibrary(SystemDocument* document, const QJsonObject& library,
                                             LibraryParsingFlags flags, QList<JsonDocumentError>* errors,
                                             const QString& path);
    /// New detailed types read from a "detailedTypes" array, in array order and by UUID; not added.
    static QPair<QList<DetailedType*>, QHash<QString, DetailedType*>> parseLibraryDetailedTypes(
        SystemDocument* document, const QJsonArray& array, QList<JsonDocumentError>* errors, const QString& path);
    /**
     * @brief New script packages and scripts read from a "scripts" array; not added.
     * Script packages (placeholders for missing package paths included) come out
     * shallowest first; a script whose name is taken in its package is renamed.
     */
    static LibraryParsingResult parseLibraryPackagesAndScripts(SystemDocument* document, const QJsonArray& array,
                                                              QList<JsonDocumentError>* errors, const QString& path);
    /**
     * @brief New requirement packages and requirements read from a "requirements"
     * array, not added, in the order in which they are to be added: every package
     * comes before its contents. A requirement whose name is taken anywhere in the
     * library is renamed; a derivation that names the requirement itself or would
     * close a cycle is reported and not made.
     */
    static LibraryParsingResult parseLibraryPackagesAndRequirements(SystemDocument* document,
                                                                   const QJsonArray& array,
                                                                   QList<JsonDocumentError>* errors,
                                                                   const QString& path);
    /// The message for an element read at @p elementPath whose UUID @p holder already holds.
    static QString _uuidClashMessage(const QString& elementPath, const QString& kind, const QString& package,
                                     const QString& name, const QString& uuid, const QString& holderKind,
                                     const QString& holderPackage, const QString& holderName);
    /// New user snippets read from a system file's "snippets" array (UUID under "uuid"), not added.
    static QList<Snippet*> parseLibrarySnippets(SystemDocument* document, const QJsonArray& array,
                                                QList<JsonDocumentError>* errors, const QString& path);
    /// The same for the previous-generation platform file (UUID under "identity").
    static QList<Snippet*> parseTarnelV3Snippets(SystemDocument* document, const QJsonArray& array,
                                                 QList<JsonDocumentError>* errors, const QString& path);
    /**
     * @brief The snippet reader shared by both formats. An element whose UUID is held
     * by a snippet of the library, or by an earlier element of @p array, is reported
     * and skipped (silently when it equals the library's user snippet).
     */
    static QList<Snippet*> _parseSnippets(SystemDocument* document, const QJsonArray& array, bool tarnelV3,
                                          QList<JsonDocumentError>* errors, const QString& path);

    // Links -------------------------------------------------------------------------

    /// Reads the grouped links of a main view; agents are looked up in @p view.
    static void parseSystemViewLinks(SystemView* view, const QJsonObject& json, QList<JsonDocumentError>* errors,
                                     const QString& path);
    /// The same, agents looked up among @p instances and their descendants; returns the links made.
    static QList<SystemViewLink*> parseSystemViewLinks(const QList<SystemViewBaseInstance*>& instances,
                                                       SystemView* view, const QJsonObject& json,
                                                       QList<JsonDocumentError>* errors, const QString& path);
    /// Reads a flat array of links in their plain form; returns the links made when @p collect is true.
    static QList<SystemViewLink*> parseSystemViewLinksArray(bool collect, SystemView* view, const QJsonArray& array,
                                                            QList<JsonDocumentError>* errors, const QString& path);

    // Consistency -------------------------------------------------------------------

    /// One agent per name and no agent below an agent: clears the marks that break it, in one message.
    static void checkSystemViewConsistency(SystemView* view, QList<JsonDocumentError>* errors, const QString& path);
    /// ADD_AGENT_INSTANCE when the view JSON holds an agent instance at any depth, else DEFAULT.
    static SystemViewParentGroupFilter::Value parentGroupFilterForSystemViewJson(const QJsonObject& json);
    /// The pattern members pairing the children of a class pattern with those of one of its instances.
    static QJsonArray computePatternMembers(const QJsonArray& patternChildren, const QJsonArray& instanceChildren);

    // Repairs -----------------------------------------------------------------------

    /// Before a paste: the clipboard JSON ("children" and a flat "links" array) against @p systemView.
    static SystemViewJsonFixResult fixSystemViewCopyPasteJson(SystemDocument* document, SystemView* systemView,
                                                              const QJsonObject& json,
                                                              QList<JsonDocumentError>* errors, const QString& path);
    /// A view object of the system file (grouped links) against @p systemView.
    static SystemViewJsonFixResult fixSystemViewJson(SystemDocument* document, SystemView* systemView,
                                                     const QJsonObject& json, QList<JsonDocumentError>* errors,
                                                     const QString& path);
    /**
     * @brief Before a class pattern is built inside a new instance: the members'
     * overrides are applied, then each pattern instance takes the UUID that
     * @p instanceUuidMap gives it when free.
     */
    static SystemViewJsonFixResult fixSystemViewPatternJson(SystemDocument* document, SystemView* systemView,
                                                            QHash<QString, QString>& instanceUuidMap,
                                                            const QJsonObject& json, const QJsonArray& patternMembers,
                                                            QList<JsonDocumentError>* errors, const QString& path);

    /**
     * @brief Before a system is imported into @p document: its detailed types, packages
     * and classes take the UUIDs of the library's elements of the same full name (new
     * ones get UUIDs the library does not use), and its views are repaired against
     * @p systemView as by fixSystemViewJson(), class references following the classes.
     * Other sections pass unchanged. @p flag has no effect. Neither argument is changed.
     */
    static SystemDocumentJsonFixResult fixSystemDocumentJson(SystemDocument* document, SystemView* systemView,
                                                             const QJsonObject& json, bool flag,
                                                             QList<JsonDocumentError>* errors);

    /// The repair shared by the entry points above and the import of a system.
    static SystemViewJsonFixResult _fixSystemView(SystemDocument* document, SystemView* systemView,
                                                  const QJsonObject& json, bool flatLinks,
                                                  const QHash<QString, QString>& classUuidMap,
                                                  const QHash<QString, QString>& instanceUuidMap,
                                                  QList<JsonDocumentError>* errors, const QString& path);
    /// Identity, kind, content and geometry: keys that pattern members neither record nor override.
    static bool isPatternMemberProtectedKey(const QString& key);
    /// Copies each member's overrides onto the pattern instance it names, geometry and identity aside.
    static QJsonObject _applyPatternMemberOverrides(const QJsonObject& json, const QJsonArray& patternMembers);

private:
    struct FixState;

    /// New packages (placeholders for missing package paths included, shallowest first) and classes; not added.
    static LibraryParsingResult _parseLibraryClasses(SystemDocument* document, const QJsonArray& array,
                                                     QList<JsonDocumentError>* errors, const QString& path);
    /// A class name free in @p packagePath according to @p classesByFullName, which @p search has seen grow only.
    static QString _uniqueClassNameInPackage(const QString& packagePath, const QString& name,
                                             const QHash<QString, Class*>& classesByFullName,
                                             NumberedNameSearch& search);
    /// Links the agent-class IOs of @p ios to the library's detailed types named by their stored UUIDs.
    static void _resolveIODetailedTypes(SystemDocument* document, const QList<IO*>& ios,
                                        QList<JsonDocumentError>* errors, const QString& prefix);
    /**
     * @brief Builds the pattern views of the classes @p classes (just read from
     * @p array and added), each after the patterns of the classes it instantiates;
     * patterns caught in a dependency cycle are reported and not built.
     */
    static void _parseClassPatterns(SystemDocument* document, const QList<Class*>& classes, const QJsonArray& array,
                                    QList<JsonDocumentError>* errors, const QString& path);
    /// The classes among @p patternOwners that the pattern @p json instantiates, at any depth.
    static QSet<QString> _patternDependencies(SystemDocument* document, const QSet<QString>& createdClasses,
                                              const QSet<QString>& patternOwners, const QJsonObject& json,
                                              QList<JsonDocumentError>* errors, const QString& path);

    static void _parseSystemView(SystemDocument* document, SystemView* view, const QJsonObject& json,
                                 QList<JsonDocumentError>* errors, const QString& path);
    /// The agents of a view by name, in the view's order: nearly every name has one agent, and only
    /// the further agents of a name already taken are listed apart.
    struct AgentsByName
    {
        QHash<QString, SystemViewClassInstance*> first;
        QHash<QString, QList<SystemViewClassInstance*>> more;
    };
    static void _checkSystemViewConsistency(SystemView* view, QSet<QString>* uncheckedNames);
    static void _checkSystemViewInstanceConsistency(SystemView* view, SystemViewBaseInstance* instance,
                                                    const AgentsByName& agentsByName, QSet<QString>* uncheckedNames);

    // Steps of fixSystemDocumentJson(); the maps send an imported UUID (lower case) to its new one.
    static QJsonArray _fixLibraryDetailedTypes(SystemDocument* document, const QJsonArray& array,
                                               QHash<QString, QString>& detailedTypeUuidMap,
                                               QList<JsonDocumentError>* errors, const QString& path);
    static QJsonArray _fixLibraryClasses(SystemDocument* document, const QJsonArray& array,
                                         const QHash<QString, QString>& detailedTypeUuidMap,
                                         QHash<QString, QString>& classUuidMap, QList<JsonDocumentError>* errors,
                                         const QString& path);
    static QJsonObject _fixClassDetailedTypes(const QJsonObject& json,
                                              const QHash<QString, QString>& detailedTypeUuidMap,
                                              QList<JsonDocumentError>* errors, const QString& path);
    static QJsonArray _fixSystemViews(SystemDocument* document, SystemView* systemView, const QJsonArray& array,
                                      const QHash<QString, QString>& classUuidMap, QList<JsonDocumentError>* errors,
                                      const QString& path);

    static QJsonArray _fixSystemViewChildren(FixState& state, SystemDocument* document, SystemView* systemView,
                                             const QJsonArray& children, const QHash<QString, QString>& classUuidMap,
                                             QList<JsonDocumentError>* errors, const QString& path);
    static QJsonArray _fixInstances(FixState& state, Library* library, SystemView* systemView, const QJsonArray& array,
                                    const QHash<QString, QString>& classUuidMap, QList<JsonDocumentError>* errors,
                                    const QString& path);
    static QString _generateUniqueInstanceUuid(SystemView* systemView, const QString& preferredUuid,
                                               const QSet<QString>& givenUuids, const QHash<QString, QString>& map,
                                               const QHash<QString, int>& mapValueCounts);
    static QJsonArray _fixSelectedAgentUuids(const QJsonArray& array, const QHash<QString, QString>& map);
    static QJsonArray _fixLinks(const FixState& state, const QJsonArray& links, QList<JsonDocumentError>* errors,
                                const QString& path);
    static QJsonArray _fixGroupedMappingsOrSplits(const FixState& state, const QJsonArray& links, bool splits,
                                                  QList<JsonDocumentError>* errors, const QString& path);
};

#endif // SYSTEMDOCUMENTHELPERS_H
