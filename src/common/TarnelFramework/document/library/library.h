#ifndef LIBRARY_H
#define LIBRARY_H

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/detailedtype.h>
#include <TarnelFramework/document/library/package.h>
#include <TarnelFramework/document/library/prehashedstring.h>
#include <TarnelFramework/document/library/requirement.h>
#include <TarnelFramework/document/library/requirementpackage.h>
#include <TarnelFramework/document/library/script.h>
#include <TarnelFramework/document/library/scriptpackage.h>
#include <TarnelFramework/document/library/scriptreport.h>
#include <TarnelFramework/document/library/snippet.h>
#include <TarnelFramework/document/library/variable.h>
#include <TarnelFramework/document/library/variablepackage.h>
#include <TarnelFramework/tarnelframework_export.h>

class IO;

/**
 * @brief The registry of every library element of one system document.
 *
 * Four trees, each under a root package made by the constructor and never
 * replaced: classes (rootPackage), scripts (rootScriptPackage), requirements
 * (requirementRootPackage) and variables (variableRootPackage); plus the flat
 * collections of detailed types and snippets. Every element kind gets its
 * UUID here and is found here by UUID (hash tables), by package path or by name.
 *
 * Ownership: elements of a tree belong to their parent package (QObject
 * parent); a script report belongs to its script; detailed types and snippets
 * have no parent and are deleted by the library. Elements returned by the
 * create operations have no parent and are in no table until they are added.
 * Removals delete at once, except user snippets and script reports, which are
 * deleted from the event loop. Additions and removals are announced by the
 * parent package (packageOrElementAdded/Removed), by the script for its
 * reports, and by the list models; the library's own signals only tell about
 * its four roots.
 *
 * Nothing here counts changes or makes undo steps: the document handler's
 * commands do. Null elements and empty UUIDs given to the registration
 * operations are contract breaches caught by assertions. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT Library : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AbstractZqCustomItemListModel* classes READ classes CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* packages READ packages CONSTANT)
    Q_PROPERTY(Package* rootPackage READ rootPackage NOTIFY rootPackageChanged)
    Q_PROPERTY(AbstractZqCustomItemListModel* detailedTypes READ detailedTypes CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* predefinedSnippets READ predefinedSnippets CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* userSnippets READ userSnippets CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* scripts READ scripts CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* scriptReports READ scriptReports CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* scriptPackages READ scriptPackages CONSTANT)
    Q_PROPERTY(ScriptPackage* rootScriptPackage READ rootScriptPackage NOTIFY rootScriptPackageChanged)
    Q_PROPERTY(RequirementPackage* requirementRootPackage READ requirementRootPackage
                   NOTIFY requirementRootPackageChanged)
    Q_PROPERTY(AbstractZqCustomItemListModel* requirementPackages READ requirementPackages CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* requirements READ requirements CONSTANT)
    Q_PROPERTY(VariablePackage* variableRootPackage READ variableRootPackage NOTIFY variableRootPackageChanged)
    Q_PROPERTY(AbstractZqCustomItemListModel* variablePackages READ variablePackages CONSTANT)
    Q_PROPERTY(QString SUB_PACKAGE_SEPARATOR READ SUB_PACKAGE_SEPARATOR CONSTANT)

public:
    /// Folder of the predefined snippet files in the framework's resources.
    static const QString PREDEFINED_SNIPPETS_DIRECTORY;

    /// Keys of the "library" object of the system file.
    static const QString JSON_KEY_DETAILED_TYPES;
    static const QString JSON_KEY_CLASSES;
    static const QString JSON_KEY_SNIPPETS;
    static const QString JSON_KEY_SCRIPTS;
    static const QString JSON_KEY_REQUIREMENTS;

    /// The empty library: the four roots and the predefined snippets.
    explicit Library(QObject* parent = nullptr);
    /// Deletes every element.
    ~Library() override;

    //
    // Lists and roots.
    //

    AbstractZqCustomItemListModel* classes() { return &_classes; }
    ZqCustomItemListModel<Class>& classesAsReference() { return _classes; }
    /// Every package of the class tree as a list model, made on first use (a
    /// large library is seldom shown as one flat list): from then on it follows
    /// packagesList().
    AbstractZqCustomItemListModel* packages() { return &packagesAsReference(); }
    ZqCustomItemListModel<Package>& packagesAsReference();
    /// Every package of the class tree, root first, in the order they were
    /// registered, without making the list model.
    const QList<Package*>& packagesList() const { return _packageList; }
    AbstractZqCustomItemListModel* detailedTypes() { return &_detailedTypes; }
    ZqCustomItemListModel<DetailedType>& detailedTypesAsReference() { return _detailedTypes; }
    AbstractZqCustomItemListModel* predefinedSnippets() { return &_predefinedSnippets; }
    ZqCustomItemListModel<Snippet>& predefinedSnippetsAsReference() { return _predefinedSnippets; }
    AbstractZqCustomItemListModel* userSnippets() { return &_userSnippets; }
    ZqCustomItemListModel<Snippet>& userSnippetsAsReference() { return _userSnippets; }
    AbstractZqCustomItemListModel* scripts() { return &_scripts; }
    ZqCustomItemListModel<Script>& scriptsAsReference() { return _scripts; }
    AbstractZqCustomItemListModel* scriptReports() { return &_scriptReports; }
    ZqCustomItemListModel<ScriptReport>& scriptReportsAsReference() { return _scriptReports; }
    AbstractZqCustomItemListModel* scriptPackages() { return &_scriptPackages; }
    ZqCustomItemListModel<ScriptPackage>& scriptPackagesAsReference() { return _scriptPackages; }
    AbstractZqCustomItemListModel* requirementPackages() { return &_requirementPackages; }
    ZqCustomItemListModel<RequirementPackage>& requirementPackagesAsReference() { return _requirementPackages; }
    AbstractZqCustomItemListModel* requirements() { return &_requirements; }
    ZqCustomItemListModel<Requirement>& requirementsAsReference() { return _requirements; }
    AbstractZqCustomItemListModel* variablePackages() { return &_variablePackages; }
    ZqCustomItemListModel<VariablePackage>& variablePackagesAsReference() { return _variablePackages; }

    Package* rootPackage() const { return _rootPackage; }
    void setrootPackage(Package* value);
    ScriptPackage* rootScriptPackage() const { return _rootScriptPackage; }
    void setrootScriptPackage(ScriptPackage* value);
    RequirementPackage* requirementRootPackage() const { return _requirementRootPackage; }
    void setrequirementRootPackage(RequirementPackage* value);
    VariablePackage* variableRootPackage() const { return _variableRootPackage; }
    void setvariableRootPackage(VariablePackage* value);

    /// "::".
    QString SUB_PACKAGE_SEPARATOR() const { return _subPackageSeparator; }

    //
    // Registration in the tables (for the readers, the document handler and its
    // commands). Each takes a non-null element with a non-empty UUID; registering
    // a UUID already in the table replaces the entry. Unregistering a UUID absent
    // from the table changes nothing.
    //

    void _registerClass(Class* systemClass);
    void _registerPackage(Package* package);
    void _registerPackageOrRequirement(PackageOrRequirement* element);
    void _registerPackageOrVariable(PackageOrElement* element);
    void _registerScriptPackage(ScriptPackage* package);
    void _registerScript(Script* script);
    void _registerScriptReport(ScriptReport* report);
    void _registerSnippet(Snippet* snippet);

    void _unregisterClass(Class* systemClass);
    void _unregisterPackageOrRequirement(PackageOrRequirement* element);
    void _unregisterPackageOrVariable(PackageOrElement* element);
    void _unregisterScript(Script* script);
    void _unregisterScriptReport(ScriptReport* report);
    void _unregisterSnippet(Snippet* snippet);

    //
    // UUIDs: the seed when no element of the kind carries it, else a fresh
    // random UUID (36 characters, no braces) that none carries.
    //

    /// Shared by classes and packages of classes.
    QString generatePackageOrClassUUID(const QString& seed) const;
    QString generateDetailedTypeUUID(const QString& seed) const;
    /// Shared by requirements and requirement packages.
    QString _generatePackageOrRequirementUUID(const QString& seed) const;
    /// Shared by variables and variable packages.
    QString _generatePackageOrVariableUUID(const QString& seed) const;
    /// Script packages, checked against scripts and script packages.
    QString _generateScriptPackageOrScriptUUID(const QString& seed) const;
    /// Scripts; the seed is trimmed. Checks the scripts only.
    QString _generateScriptUUID(const QString& seed) const;
    /// Script reports; the seed is trimmed. Checks scripts and reports.
    QString _generateScriptReportUUID(const QString& seed) const;
    /// User snippets; the seed is trimmed. Checks predefined and user snippets.
    QString _generateSnippetUUID(const QString& seed) const;

    //
    // Name checks. An empty name is never in use.
    //

    Q_INVOKABLE bool isPackageNameAlreadyUsedIn(const QString& packagePath, const QString& packageName) const;
    Q_INVOKABLE bool isClassNameAlreadyUsedIn(const QString& packagePath, const QString& className) const;
    Q_INVOKABLE bool isScriptPackageNameAlreadyUsedIn(const QString& packagePath, const QString& packageName) const;
    Q_INVOKABLE bool isScriptNameAlreadyUsedIn(const QString& packagePath, const QString& scriptName) const;
    bool isRequirementPackageNameAlreadyUsedIn(const QString& packagePath, const QString& packageName) const;
    /// Requirement names are unique in the whole library, not per package.
    bool isRequirementNameAlreadyUsed(const QString& name) const;
    bool isVariablePackageNameAlreadyUsedIn(const QString& packagePath, const QString& packageName) const;
    bool isVariableNameAlreadyUsedIn(const QString& packagePath, const QString& name) const;
    /// Exact comparison with the plain name (not the full name) of each detailed type.
    bool isDetailedTypeNameAlreadyUsed(const QString& name) const;
    bool packageExists(const QString& path) const;
    bool scriptPackageExists(const QString& path) const;
    /// Whether a class lies directly in the package @p path (sub-packages not counted).
    bool packageHasClasses(const QString& path) const;

    //
    // Name generators: the first free "%1_%2" variant of the name; a name that
    // ends in "_" and digits counts on from that number.
    //

    /// The name is cleaned first; an empty (or emptied) name starts from Class::FALLBACK_NAME.
    QString generateValidClassName(const QString& packagePath, const QString& className) const;
    /// Unique in the whole library; an empty (or emptied) name starts from Requirement::FALLBACK_NAME.
    QString generateValidRequirementName(const QString& name) const;
    /// @p candidate must not be empty; it is not cleaned.
    QString generateValidDetailedTypeName(const QString& candidate) const;
    /// @p name alone for an empty @p package, else package::name.
    QString buildFullQualifiedName(const QString& package, const QString& name) const;

    //
    // Lookups. An empty UUID, path or name gives null or false.
    //

    Class* getClassWithUUID(const QString& uuid) const;
    Package* getPackageWithUUID(const QString& uuid) const;
    bool hasPackageOrClassWithUUID(const QString& uuid) const;
    DetailedType* getDetailedType(const QString& uuid) const;
    bool hasDetailedTypeWithUUID(const QString& uuid) const;
    PackageOrRequirement* getPackageOrRequirementWithUUID(const QString& uuid) const;
    PackageOrElement* getPackageOrVariableWithUUID(const QString& uuid) const;
    Script* getScript(const QString& uuid) const;
    ScriptPackage* getScriptPackageWithUUID(const QString& uuid) const;
    ScriptReport* getScriptReport(const QString& uuid) const;
    /// Predefined or user snippet.
    Snippet* getSnippet(const QString& uuid) const;

    /**
     * @brief The package at the "::"-separated @p path, walked from @p start
     * (null: the tree's root). Segments are cleaned like names; empty ones are
     * skipped with a warning; a path
     * of empty segments only gives the start package; a missing segment gives null.
     */
    Package* getPackageWithPath(const QString& path, Package* start = nullptr) const;
    RequirementPackage* getRequirementPackageWithPath(const QString& path, RequirementPackage* start = nullptr) const;
    ScriptPackage* getScriptPackageWithPath(const QString& path, ScriptPackage* start = nullptr) const;
    VariablePackage* getVariablePackageWithPath(const QString& path, VariablePackage* start = nullptr) const;

    /// The element named @p name directly in the package @p packagePath (empty: the root), of that kind.
    Class* getClassWithPackageAndName(const QString& packagePath, const QString& name) const;
    Script* getScriptWithPackageAndName(const QString& packagePath, const QString& name) const;
    Variable* getVariableWithPackageAndName(const QString& packagePath, const QString& name) const;

    /// The first requirement of `requirements` with exactly that name.
    Requirement* getRequirementWithName(const QString& name) const;
    /// The first detailed type whose full name, or plain name, is @p name.
    DetailedType* getDetailedTypeWithFullName(const QString& name) const;
    /// Every requirement verified by @p script, in the order of `requirements`.
    QList<Requirement*> getRequirementsWithScript(Script* script) const;

    //
    // Classes and packages of classes.
    //

    /// The package at @p path, made with every missing package on the way. Segments are
    /// cleaned like names and those left empty skipped; null when no segment is left.
    Package* _getOrCreatePackage(const QString& path);
    /// _getOrCreatePackage() for a non-empty path, else null.
    Package* addPackage(const QString& path);
    void addPackages(const QSet<QString>& paths);

    //
    // Creation through the plug-in of the element's type. The element comes back
    // with an UUID no element of its kind holds (@p uuid when free), unnamed,
    // unplaced and unregistered; the caller owns it. A type without a plug-in
    // and a plug-in that makes nothing are caught by assertions.
    //

    Class* createClass(const QString& type, const QString& uuid);
    Package* createPackage(const QString& type, const QString& uuid);
    /**
     * @brief The class of a single-class file, with the UUID @p uuid (not empty)
     * unchanged, built by the plug-in of its "plugin" type ("orvalink_class" when
     * no plug-in is known for it). Null, with a warning, when the file cannot be
     * read or is not a JSON object. Uses no library.
     */
    static Class* createClassFromJson(const QString& uuid, const QString& filePath);
    /**
     * @brief An agent class filled from an agent's @p definition, under a fresh UUID.
     * @p registerDetailedTypes is passed on to Class::initFromOrvalinkDefinition():
     * true for classes meant for the library, false for throw-away ones.
     */
    Class* createClassFromOrvalinkDefinition(const QJsonObject& definition, bool registerDetailedTypes);

    /// Registers the class and places it in the package of its `package` path (made when missing).
    void addClass(Class* systemClass);
    void addClasses(const QList<Class*>& classes);
    /// Registers the package and places it; children it already has are not registered.
    void addPackage(Package* package);
    void addPackages(const QList<Package*>& packages);

    /// Removes and deletes the class, unless the document handler refuses its deletion.
    bool removeClass(Class* systemClass);
    bool removeClass(const QString& uuid);
    /// Removes and deletes the package with everything below it, unless the document
    /// handler refuses (the root package is always refused).
    bool removePackageWithUUID(const QString& uuid);
    /// The same without the deletion check.
    bool _removePackage(Package* package);
    /// _removePackage() when @p package (not null) has no children; else false.
    bool tryRemoveEmptyPackage(Package* package);

    /**
     * @brief Moves a class or a package (not null, with a parent) into the
     * package @p packagePath (made when missing).
     *
     * Nothing happens when it is there already. Moving a package into itself
     * or below itself is refused with a warning (false).
     */
    bool movePackageOrClassToPackage(const QString& packagePath, PackageOrClass* packageOrClass);

    //
    // Detailed types.
    //

    void addDetailedType(DetailedType* detailedType);
    void addDetailedTypes(const QList<DetailedType*>& detailedTypes);
    /// Removes and deletes the detailed type; callers first clear the IOs that use it.
    void removeDetailedType(const QString& uuid);
    /// A registered copy of @p detailedType (not null) under a free name.
    Q_INVOKABLE DetailedType* duplicateDetailedType(DetailedType* detailedType);
    /// Whether an input, output or attribute of an agent class uses @p detailedType.
    bool isDetailedTypeUsed(DetailedType* detailedType) const;
    /// Clears the detailed type of @p ioToUpdate (not null).
    Q_INVOKABLE void clearIoDetailedType(IO* ioToUpdate);

    /// The library one of whose trees holds @p node (walked up through its QObject
    /// parents to the top), or null when it lies in no living library's tree.
    static Library* libraryHolding(const QObject* node);
    /// Whether a living library has this very object (not only its UUID) among its detailed types.
    static bool isDetailedTypeHeldByAnyLibrary(const DetailedType* detailedType);

    //
    // Requirements.
    //

    /// Through the plug-in of @p type, as createClass().
    Requirement* createRequirement(const QString& type, const QString& uuid);
    RequirementPackage* createRequirementPackage(const QString& type, const QString& uuid);

    RequirementPackage* _getOrCreateRequirementPackage(const QString& path);
    /**
     * @brief Registers @p element and places it at @p index in the package of its
     * path (made when missing); -1 or an index out of range appends.
     *
     * A UUID already registered is refused with a warning: the element stays with the caller.
     */
    void addPackageOrRequirement(PackageOrRequirement* element, qint64 index);
    void addPackageOrRequirements(const QList<PackageOrRequirement*>& elements);
    /**
     * @brief Moves @p element (not null) to @p index of the package @p packagePath
     * (made when missing); an index out of range appends in another package and
     * does nothing in the same one.
     *
     * Moving a package into itself or below itself is refused with a warning (false).
     */
    bool movePackageOrRequirementToPackage(const QString& packagePath, PackageOrRequirement* element, qint64 index);
    bool removeRequirement(const QString& uuid);
    bool removeRequirementPackage(const QString& uuid);
    bool _removeRequirementPackage(RequirementPackage* package);

    /// Links @p requirement to the requirements named in the "derivedFrom" array of
    /// @p object; a link that would make a cycle is refused with a warning.
    void addDerivedToRequirementFromJson(Requirement* requirement, const QJsonObject& object);
    /// Makes each requirement of @p uuids derive from @p requirement, refusing cycles.
    void addDerivedIntoToRequirement(Requirement* requirement, const QList<QString>& uuids);
    /// Links @p requirement to the scripts named in the "scripts" array of @p object.
    void addScriptsToRequirementFromJson(Requirement* requirement, const QJsonObject& object);

    //
    // Snippets.
    //

    /// A new user snippet (not added) whose UUID is free among all snippets.
    Snippet* createUserSnippet(const QString& uuid, const QString& name, const QString& code);
    void addUserSnippet(Snippet* snippet);
    void addUserSnippets(const QList<Snippet*>& snippets);
    /// @p snippet must be a listed user snippet; it is deleted from the event loop.
    void removeUserSnippet(Snippet* snippet);
    /// False for an empty or unknown UUID and for a predefined snippet, which is never removed.
    bool removeUserSnippet(const QString& uuid);

    //
    // Variables (in memory only).
    //

    Variable* createVariable(const QString& uuid);
    VariablePackage* createVariablePackage(const QString& uuid);
    VariablePackage* _getOrCreateVariablePackage(const QString& path);
    void addVariable(Variable* variable);
    void addVariablePackage(VariablePackage* package);
    bool removeVariable(Variable* variable);
    bool removeVariable(const QString& uuid);
    bool removeVariablePackage(const QString& uuid);
    bool _removeVariablePackage(VariablePackage* package);
    bool tryRemoveEmptyVariablePackage(VariablePackage* package);

    //
    // Scripts, script packages and reports.
    //

    ScriptPackage* _getOrCreateScriptPackage(const QString& path);
    ScriptPackage* addScriptPackage(const QString& path);
    void addScriptPackages(const QSet<QString>& paths);
    /// A new script package (not added).
    ScriptPackage* createScriptPackage(const QString& name, const QString& uuid);
    void addScriptPackage(ScriptPackage* package);
    void addScriptPackages(const QList<ScriptPackage*>& packages);
    /// Removes and deletes the package, its scripts and their reports, unless the
    /// document handler refuses (the root is always refused).
    bool removeScriptPackage(const QString& uuid);
    bool _removeScriptPackage(ScriptPackage* package);
    bool tryRemoveEmptyScriptPackage(ScriptPackage* package);
    /// As movePackageOrClassToPackage(), in the script tree.
    bool movePackageOrScriptToPackage(const QString& packagePath, PackageOrScriptOrReport* element);

    /// A new script (not added).
    Script* createScript(const QString& uuid, const QString& name, const QString& code);
    void addScript(Script* script);
    void addScripts(const QList<Script*>& scripts);
    /// Removes and deletes the script (must be listed) with its reports.
    bool removeScript(Script* script);
    bool removeScript(const QString& uuid);

    /// A new report of @p script (not null), already in the script's reports but not registered.
    ScriptReport* createScriptReport(const QString& uuid, Script* script, const QDateTime& dateTime,
                                     const QString& report);
    /// Registers the report; a report without UUID, or whose UUID is taken, gets a fresh one.
    void addScriptReport(ScriptReport* report);
    void addScriptReports(const QList<ScriptReport*>& reports);
    /// Appends @p data to the text of the report @p uuid.
    void addDataToScriptReport(const QString& uuid, const QString& data);
    /// Takes the report (listed, not null) out of its script and of the library; deleted from the event loop.
    void deleteScriptReport(ScriptReport* report);

Q_SIGNALS:
    void rootPackageChanged(Package* value);
    void rootScriptPackageChanged(ScriptPackage* value);
    void requirementRootPackageChanged(RequirementPackage* value);
    void variableRootPackageChanged(VariablePackage* value);

private Q_SLOTS:
    void _ondetailedTypeDestroyed(QObject* detailedType);
    void _onrootPackageDestroyed();
    void _onrootScriptPackageDestroyed();
    void _onrequirementRootPackageDestroyed();
    void _onvariableRootPackageDestroyed();

private:
    Q_DISABLE_COPY_MOVE(Library)
    friend class Package;

    /// Takes @p package out of the list of packages (and its list model).
    void _unlistPackage(Package* package);
    /// Called by a listed package that is being deleted by someone else than
    /// this library (a library being destroyed has let go of its packages first).
    void _forgetDestroyedPackage(Package* package);

    void _initSnippets();
    void _addScript(Script* script);
    void _addScriptReport(ScriptReport* report);
    void _addUserSnippet(Snippet* snippet);
    /// Takes the reports of @p script out of the report table and list.
    void _unregisterReportsOf(Script* script);

    ZqCustomItemListModel<Class> _classes;
    // The registered packages; the list model of them is made on first use.
    QList<Package*> _packageList;
    std::unique_ptr<ZqCustomItemListModel<Package>> _packages;
    Package* _rootPackage = nullptr;
    ZqCustomItemListModel<DetailedType> _detailedTypes;
    ZqCustomItemListModel<Snippet> _predefinedSnippets;
    ZqCustomItemListModel<Snippet> _userSnippets;
    ZqCustomItemListModel<Script> _scripts;
    ZqCustomItemListModel<ScriptReport> _scriptReports;
    ZqCustomItemListModel<ScriptPackage> _scriptPackages;
    ScriptPackage* _rootScriptPackage = nullptr;
    RequirementPackage* _requirementRootPackage = nullptr;
    ZqCustomItemListModel<RequirementPackage> _requirementPackages;
    ZqCustomItemListModel<Requirement> _requirements;
    VariablePackage* _variableRootPackage = nullptr;
    ZqCustomItemListModel<VariablePackage> _variablePackages;
    const QString _subPackageSeparator;

    QHash<QString, Class*> _classesByUuid;
    QHash<PrehashedString, Package*> _packagesByUuid;
    QHash<QString, Snippet*> _snippetsByUuid;
    QHash<QString, Script*> _scriptsByUuid;
    QHash<QString, ScriptPackage*> _scriptPackagesByUuid;
    QHash<QString, ScriptReport*> _scriptReportsByUuid;
    QHash<QString, DetailedType*> _detailedTypesByUuid;
    QHash<QString, PackageOrRequirement*> _packagesOrRequirementsByUuid;
    QHash<QString, PackageOrElement*> _packagesOrVariablesByUuid;
};

#endif // LIBRARY_H
