/*
 * Keeps the elements of a document in four trees (classes, scripts, requirements and variables),
 * with tables by UUID and flat lists beside them. The trees own their nodes, and the tables and
 * lists that index them only borrow them; snippets and detailed types are owned through their
 * lists. UUID lookups use the tables, path lookups walk down from a root, and the remaining name
 * lookups scan a list. UUID generation tests the same tables, so an element has to be registered
 * before its UUID counts as taken. A list of living libraries lets an element find its holder.
 */
#include "library.h"

#include <QJSEngine>
#include <QRegularExpression>

#include <algorithm>
#include <cassert>

#include <TarnelFramework/document/reservedclasstype.h>
#include <TarnelFramework/document/reservedrequirementtype.h>
#include <TarnelFramework/global/tarnelutils.h>

#include "library_p.h"

// The ":/" prefix makes this a Qt resource path, not a directory on disk.
const QString Library::PREDEFINED_SNIPPETS_DIRECTORY = QStringLiteral(":/com.orvalink.tarnel.snippets");

namespace {

/// Every living library, for libraryHolding() (GUI thread only). Never
/// destroyed: a library owned by a singleton may die after the statics of
/// this file at exit.
QList<Library*>& s_livingLibraries()
{
    static QList<Library*>* libraries = new QList<Library*>;
    return *libraries;
}

} // namespace

Library::Library(QObject* parent)
    : QObject(parent)
    , _subPackageSeparator(PackageOrElement::SUB_PACKAGE_SEPARATOR)
{
    s_livingLibraries().append(this);

    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);

    // A registered element appears once in its flat list; a second row would be a stale twin.
    for (AbstractZqCustomItemListModel* list :
         std::initializer_list<AbstractZqCustomItemListModel*>{&_classes, &_detailedTypes,
                                                              &_predefinedSnippets, &_userSnippets, &_scripts,
                                                              &_scriptReports, &_scriptPackages,
                                                              &_requirementPackages, &_requirements,
                                                              &_variablePackages})
        list->setallowDuplicateItems(false);

    // Each root follows the same steps: generate a UUID, mark it as root, set it, register it. The
    // UUID is tested against the tables of its own kind only, so uniqueness holds within a kind
    // and not across the whole library.
    auto* classRoot = new Package(ReservedClassType::ORV_CLASS, generatePackageOrClassUUID(QString()));
    // Of the four roots made here, only the class root is set immutable.
    classRoot->setimmutable(true);
    classRoot->setisRootPackage(true);
    setrootPackage(classRoot);
    _registerPackage(classRoot);

    auto* scriptRoot = new ScriptPackage(_generateScriptPackageOrScriptUUID(QString()), QString());
    scriptRoot->setisRootPackage(true);
    setrootScriptPackage(scriptRoot);
    _registerScriptPackage(scriptRoot);

    _initSnippets();

    auto* requirementRoot = new RequirementPackage(ReservedRequirementType::ORV_REQUIREMENT,
                                                   _generatePackageOrRequirementUUID(QString()));
    requirementRoot->setisRootPackage(true);
    setrequirementRootPackage(requirementRoot);
    _registerPackageOrRequirement(requirementRoot);

    auto* variableRoot = new VariablePackage(_generatePackageOrVariableUUID(QString()));
    variableRoot->setisRootPackage(true);
    setvariableRootPackage(variableRoot);
    _registerPackageOrVariable(variableRoot);
}

Library::~Library()
{
    // A root deleted from outside has nulled its pointer through its destroyed slot; debug builds
    // stop here in that case.
    assert(_rootPackage != nullptr);
    assert(_rootScriptPackage != nullptr);
    assert(_requirementRootPackage != nullptr);
    assert(_variableRootPackage != nullptr);

    // Packages deleted from here on (or outliving the library) no longer know it.
    for (Package* package : std::as_const(_packageList))
        package->_library = nullptr;
    // Emptied before the tree is deleted, so that code running during the deletion cannot reach a
    // dying class or package through them. Clearing only drops borrowed pointers; the objects go
    // with their root.
    _packagesByUuid.clear();
    if (_packages)
        _packages->clear();
    _packageList.clear();
    _classesByUuid.clear();
    _classes.clear();
    // The destroyed connection is still in place, so this also runs _onrootPackageDestroyed: the
    // pointer becomes null and rootPackageChanged is emitted in the middle of the destructor.
    delete _rootPackage;

    _snippetsByUuid.clear();
    // No root owns the snippets, so they are deleted through their lists, unlike the tree nodes,
    // whose lists are just cleared.
    _predefinedSnippets.deleteAllItems();
    _userSnippets.deleteAllItems();

    _packagesOrRequirementsByUuid.clear();
    _requirementPackages.clear();
    _requirements.clear();
    delete _requirementRootPackage;

    _scriptPackagesByUuid.clear();
    _scriptPackages.clear();
    _scriptReportsByUuid.clear();
    _scriptReports.clear();
    _scriptsByUuid.clear();
    _scripts.clear();
    delete _rootScriptPackage;

    _packagesOrVariablesByUuid.clear();
    delete _variableRootPackage;

    // Has to come after the class tree is deleted. IO::~IO asks isDetailedTypeHeldByAnyLibrary
    // about its linked type; with this table already empty, the IO could take the type for its own
    // and delete it, and deleteAllItems would then delete it a second time.
    _detailedTypesByUuid.clear();
    _detailedTypes.deleteAllItems();
    // Only now: the elements deleted above still ask which library holds them.
    s_livingLibraries().removeAll(this);
}

bool Library::isDetailedTypeHeldByAnyLibrary(const DetailedType* detailedType)
{
    if (detailedType == nullptr)
        return false;
    for (Library* library : std::as_const(s_livingLibraries()))
    {
        // Compares the pointer and not just the UUID. If a library holds type A under some UUID, a
        // separate object B with the same UUID is not held, and the answer for B is false.
        if (library->_detailedTypesByUuid.value(detailedType->uuid(), nullptr) == detailedType)
            return true;
    }
    return false;
}

Library* Library::libraryHolding(const QObject* node)
{
    if (node == nullptr)
        return nullptr;
    // Climbs the QObject parents to the topmost object and compares it with the four roots of each
    // living library. The node may itself be a root. One that is not attached yet, such as an IO
    // made without a parent, ends its climb at itself and gives null.
    const QObject* top = node;
    while (top->parent() != nullptr)
        top = top->parent();
    for (Library* library : std::as_const(s_livingLibraries()))
    {
        if ((top == library->_rootPackage) || (top == library->_rootScriptPackage)
            || (top == library->_requirementRootPackage) || (top == library->_variableRootPackage))
            return library;
    }
    return nullptr;
}

//
// Roots
//

void Library::setrootPackage(Package* value)
{
    // The four root setters work alike: they move the destroyed connection from the old root to
    // the new one and emit the change. They neither delete the old root nor touch the tables, so
    // both are left to the caller.
    if (_rootPackage == value)
        return;
    if (_rootPackage != nullptr)
        disconnect(_rootPackage, &QObject::destroyed, this, &Library::_onrootPackageDestroyed);
    _rootPackage = value;
    if (_rootPackage != nullptr)
        connect(_rootPackage, &QObject::destroyed, this, &Library::_onrootPackageDestroyed);
    Q_EMIT rootPackageChanged(value);
}

void Library::setrootScriptPackage(ScriptPackage* value)
{
    if (_rootScriptPackage == value)
        return;
    if (_rootScriptPackage != nullptr)
        disconnect(_rootScriptPackage, &QObject::destroyed, this, &Library::_onrootScriptPackageDestroyed);
    _rootScriptPackage = value;
    if (_rootScriptPackage != nullptr)
        connect(_rootScriptPackage, &QObject::destroyed, this, &Library::_onrootScriptPackageDestroyed);
    Q_EMIT rootScriptPackageChanged(value);
}

void Library::setrequirementRootPackage(RequirementPackage* value)
{
    if (_requirementRootPackage == value)
        return;
    if (_requirementRootPackage != nullptr)
        disconnect(_requirementRootPackage, &QObject::destroyed, this, &Library::_onrequirementRootPackageDestroyed);
    _requirementRootPackage = value;
    if (_requirementRootPackage != nullptr)
        connect(_requirementRootPackage, &QObject::destroyed, this, &Library::_onrequirementRootPackageDestroyed);
    Q_EMIT requirementRootPackageChanged(value);
}

void Library::setvariableRootPackage(VariablePackage* value)
{
    if (_variableRootPackage == value)
        return;
    if (_variableRootPackage != nullptr)
        disconnect(_variableRootPackage, &QObject::destroyed, this, &Library::_onvariableRootPackageDestroyed);
    _variableRootPackage = value;
    if (_variableRootPackage != nullptr)
        connect(_variableRootPackage, &QObject::destroyed, this, &Library::_onvariableRootPackageDestroyed);
    Q_EMIT variableRootPackageChanged(value);
}

void Library::_onrootPackageDestroyed()
{
    // Cleared first, so that a listener asking for the root gets null. The three slots below do
    // the same for their roots.
    _rootPackage = nullptr;
    Q_EMIT rootPackageChanged(nullptr);
}

void Library::_onrootScriptPackageDestroyed()
{
    _rootScriptPackage = nullptr;
    Q_EMIT rootScriptPackageChanged(nullptr);
}

void Library::_onrequirementRootPackageDestroyed()
{
    _requirementRootPackage = nullptr;
    Q_EMIT requirementRootPackageChanged(nullptr);
}

void Library::_onvariableRootPackageDestroyed()
{
    _variableRootPackage = nullptr;
    Q_EMIT variableRootPackageChanged(nullptr);
}

//
// Registration
//

void Library::_registerClass(Class* systemClass)
{
    assert(systemClass != nullptr);
    // An entry under an empty UUID could not be found again, because the getters answer null for
    // an empty UUID without looking in the table.
    assert(!systemClass->uuid().isEmpty());
    // Inserting under a UUID already in the table replaces the earlier entry, so the caller must
    // bring one that is free.
    _classesByUuid.insert(systemClass->uuid(), systemClass);
    _classes.append(systemClass);
}

void Library::_registerPackage(Package* package)
{
    assert(package != nullptr);
    assert(!package->uuid().isEmpty());
    // Done before the check below, so registering a package again still points its current UUID to
    // it; only a second row is refused.
    _packagesByUuid.insert(PrehashedString(package->uuid()), package);
    // The back pointer shows without a search whether the package has a row here. It is also what
    // keeps _packageList free of duplicates, since that plain list does not refuse them itself.
    if (package->_library == this)
    {
        qWarning() << "Package" << package->fullyQualifiedName() << "is registered already";
        return;
    }
    package->_library = this;
    _packageList.append(package);
    // The model exists only once packagesAsReference() has been called; from then on it has to
    // follow each change of _packageList.
    if (_packages)
        _packages->append(package);
}

void Library::_unlistPackage(Package* package)
{
    assert(package != nullptr);
    // A package of another library, or one already unlisted, has no row here, so a second call
    // does nothing.
    if (package->_library != this)
        return;
    package->_library = nullptr;
    const qsizetype row = _packageList.indexOf(package);
    // Packages removed in the order they were made cost the same whatever the
    // length of the list: a row in the first half is taken out by moving the
    // rows before it, and the first row leaves without moving any.
    if ((row >= 0) && (row < _packageList.size() / 2))
    {
        Package** rows = _packageList.data();
        // With rows A B C D E F and row 2 (C), A and B move one place right, giving A A B D E F,
        // and removing the first row leaves A B D E F. For row 0 the moved range is empty. A list
        // of one package takes the other branch, since 0 is not below 1 / 2 = 0.
        std::move_backward(rows, rows + row, rows + row + 1);
        _packageList.removeFirst();
    }
    else if (row >= 0)
    {
        _packageList.removeAt(row);
    }
    if (_packages)
        _packages->remove(package);
}

void Library::_forgetDestroyedPackage(Package* package)
{
    // The package's UUID is read after this, so the call must come while the Package part of the
    // object is still alive, not from a QObject::destroyed slot.
    _unlistPackage(package);
    const auto entry = _packagesByUuid.constFind(PrehashedString(package->uuid()));
    // Another package may have been registered under the same UUID since; its entry must stay.
    if ((entry != _packagesByUuid.constEnd()) && (entry.value() == package))
        _packagesByUuid.erase(entry);
}

ZqCustomItemListModel<Package>& Library::packagesAsReference()
{
    // Builds the model on the first request and fills it with the packages registered so far; a
    // library whose packages are never shown as a list does not pay for it. Rows changed directly
    // through the returned reference do not reach _packageList.
    if (!_packages)
    {
        _packages = std::make_unique<ZqCustomItemListModel<Package>>();
        _packages->setallowDuplicateItems(false);
        _packages->append(_packageList);
    }
    return *_packages;
}

void Library::_registerPackageOrRequirement(PackageOrRequirement* element)
{
    assert(element != nullptr);
    assert(!element->uuid().isEmpty());
    // Packages and requirements share one table, so a UUID identifies one or the other and never
    // both. The cast below chooses the flat list.
    _packagesOrRequirementsByUuid.insert(element->uuid(), element);
    if (auto* package = qobject_cast<RequirementPackage*>(element))
    {
        _requirementPackages.append(package);
        return;
    }
    auto* requirement = qobject_cast<Requirement*>(element);
    assert(requirement != nullptr);
    _requirements.append(requirement);
}

void Library::_registerPackageOrVariable(PackageOrElement* element)
{
    assert(element != nullptr);
    assert(!element->uuid().isEmpty());
    _packagesOrVariablesByUuid.insert(element->uuid(), element);
    // Variables themselves get no flat list here: they are reached by UUID or through their
    // package.
    if (auto* package = qobject_cast<VariablePackage*>(element))
        _variablePackages.append(package);
}

void Library::_registerScriptPackage(ScriptPackage* package)
{
    assert(package != nullptr);
    assert(!package->uuid().isEmpty());
    _scriptPackagesByUuid.insert(package->uuid(), package);
    _scriptPackages.append(package);
}

void Library::_registerScript(Script* script)
{
    assert(script != nullptr);
    assert(!script->uuid().isEmpty());
    // Fills the UUID table only and leaves the flat list of scripts untouched, unlike
    // _registerClass. Reports and snippets below are handled the same way.
    _scriptsByUuid.insert(script->uuid(), script);
}

void Library::_registerScriptReport(ScriptReport* report)
{
    assert(report != nullptr);
    assert(!report->uuid().isEmpty());
    _scriptReportsByUuid.insert(report->uuid(), report);
}

void Library::_registerSnippet(Snippet* snippet)
{
    assert(snippet != nullptr);
    assert(!snippet->uuid().isEmpty());
    _snippetsByUuid.insert(snippet->uuid(), snippet);
}

void Library::_unregisterClass(Class* systemClass)
{
    assert(systemClass != nullptr);
    assert(!systemClass->uuid().isEmpty());
    // The entry is found by the UUID the class has now, so unregister it before changing its UUID
    // or the old entry stays behind. The class is not deleted. The same holds for the other
    // unregister methods.
    _classesByUuid.remove(systemClass->uuid());
    _classes.remove(systemClass);
}

void Library::_unregisterPackageOrRequirement(PackageOrRequirement* element)
{
    assert(element != nullptr);
    assert(!element->uuid().isEmpty());
    // Must mirror _registerPackageOrRequirement: one shared table, then the list that fits the
    // type.
    _packagesOrRequirementsByUuid.remove(element->uuid());
    if (auto* package = qobject_cast<RequirementPackage*>(element))
    {
        _requirementPackages.remove(package);
        return;
    }
    auto* requirement = qobject_cast<Requirement*>(element);
    assert(requirement != nullptr);
    _requirements.remove(requirement);
}

void Library::_unregisterPackageOrVariable(PackageOrElement* element)
{
    assert(element != nullptr);
    assert(!element->uuid().isEmpty());
    _packagesOrVariablesByUuid.remove(element->uuid());
    if (auto* package = qobject_cast<VariablePackage*>(element))
        _variablePackages.remove(package);
}

void Library::_unregisterScript(Script* script)
{
    assert(script != nullptr);
    assert(!script->uuid().isEmpty());
    _scriptsByUuid.remove(script->uuid());
}

void Library::_unregisterScriptReport(ScriptReport* report)
{
    assert(report != nullptr);
    assert(!report->uuid().isEmpty());
    // Only the report's own entry goes: another report may hold the UUID after a repair.
    const auto entry = _scriptReportsByUuid.constFind(report->uuid());
    if ((entry != _scriptReportsByUuid.constEnd()) && (entry.value() == report))
        _scriptReportsByUuid.remove(report->uuid());
}

void Library::_unregisterSnippet(Snippet* snippet)
{
    assert(snippet != nullptr);
    assert(!snippet->uuid().isEmpty());
    _snippetsByUuid.remove(snippet->uuid());
}

//
// UUIDs
//

QString Library::generatePackageOrClassUUID(const QString& seed) const
{
    // The lambda tells the generator which UUIDs are taken. Classes and packages are tested
    // together because hasPackageOrClassWithUUID treats them as one space. The result is not
    // reserved until the new element is registered.
    return Internal::generateLibraryUuid(seed, false, [this](const QString& uuid) {
        return _classesByUuid.contains(uuid) || _packagesByUuid.contains(PrehashedString(uuid));
    });
}

QString Library::generateDetailedTypeUUID(const QString& seed) const
{
    return Internal::generateLibraryUuid(seed, false,
                                         [this](const QString& uuid) { return _detailedTypesByUuid.contains(uuid); });
}

QString Library::_generatePackageOrRequirementUUID(const QString& seed) const
{
    return Internal::generateLibraryUuid(
        seed, false, [this](const QString& uuid) { return _packagesOrRequirementsByUuid.contains(uuid); });
}

QString Library::_generatePackageOrVariableUUID(const QString& seed) const
{
    return Internal::generateLibraryUuid(
        seed, false, [this](const QString& uuid) { return _packagesOrVariablesByUuid.contains(uuid); });
}

QString Library::_generateScriptPackageOrScriptUUID(const QString& seed) const
{
    // The UUID may end up on either a script or a script package, so it has to be free in both
    // tables.
    return Internal::generateLibraryUuid(seed, false, [this](const QString& uuid) {
        return _scriptsByUuid.contains(uuid) || _scriptPackagesByUuid.contains(uuid);
    });
}

QString Library::_generateScriptUUID(const QString& seed) const
{
    return Internal::generateLibraryUuid(seed, true,
                                         [this](const QString& uuid) { return _scriptsByUuid.contains(uuid); });
}

QString Library::_generateScriptReportUUID(const QString& seed) const
{
    // A report must not share a UUID with a script either, so both tables are tested.
    return Internal::generateLibraryUuid(seed, true, [this](const QString& uuid) {
        return _scriptsByUuid.contains(uuid) || _scriptReportsByUuid.contains(uuid);
    });
}

QString Library::_generateSnippetUUID(const QString& seed) const
{
    return Internal::generateLibraryUuid(seed, true,
                                         [this](const QString& uuid) { return _snippetsByUuid.contains(uuid); });
}

//
// Name checks
//

bool Library::isPackageNameAlreadyUsedIn(const QString& packagePath, const QString& packageName) const
{
    // An empty name has no full name at all (and QML may well ask with one).
    if (PackageOrElement::cleanName(packageName).isEmpty())
        return false;
    // Builds the full path the package would have and walks to it, so only a package at that very
    // place is a clash; the same name under another parent is not.
    return getPackageWithPath(PackageOrElement::buildFullyQualifiedName(packagePath, packageName)) != nullptr;
}

bool Library::isClassNameAlreadyUsedIn(const QString& packagePath, const QString& className) const
{
    // An empty class name needs no test of its own here, since the lookup answers null for it and
    // the name counts as unused.
    return getClassWithPackageAndName(packagePath, className) != nullptr;
}

bool Library::isScriptPackageNameAlreadyUsedIn(const QString& packagePath, const QString& packageName) const
{
    if (PackageOrElement::cleanName(packageName).isEmpty())
        return false;
    return getScriptPackageWithPath(PackageOrElement::buildFullyQualifiedName(packagePath, packageName)) != nullptr;
}

bool Library::isScriptNameAlreadyUsedIn(const QString& packagePath, const QString& scriptName) const
{
    return getScriptWithPackageAndName(packagePath, scriptName) != nullptr;
}

bool Library::isRequirementPackageNameAlreadyUsedIn(const QString& packagePath, const QString& packageName) const
{
    if (PackageOrElement::cleanName(packageName).isEmpty())
        return false;
    return getRequirementPackageWithPath(PackageOrElement::buildFullyQualifiedName(packagePath, packageName))
           != nullptr;
}

bool Library::isRequirementNameAlreadyUsed(const QString& name) const
{
    // Takes no package path: requirement names are compared across the whole library, not within
    // one package.
    return getRequirementWithName(name) != nullptr;
}

bool Library::isVariablePackageNameAlreadyUsedIn(const QString& packagePath, const QString& packageName) const
{
    if (PackageOrElement::cleanName(packageName).isEmpty())
        return false;
    return getVariablePackageWithPath(PackageOrElement::buildFullyQualifiedName(packagePath, packageName)) != nullptr;
}

bool Library::isVariableNameAlreadyUsedIn(const QString& packagePath, const QString& name) const
{
    return getVariableWithPackageAndName(packagePath, name) != nullptr;
}

bool Library::isDetailedTypeNameAlreadyUsed(const QString& name) const
{
    for (DetailedType* detailedType : _detailedTypes.toList())
    {
        // Compares the short name exactly, case included, by going through the whole list.
        if (detailedType->name() == name)
            return true;
    }
    return false;
}

bool Library::packageExists(const QString& path) const
{
    return getPackageWithPath(path) != nullptr;
}

bool Library::scriptPackageExists(const QString& path) const
{
    return getScriptPackageWithPath(path) != nullptr;
}

bool Library::packageHasClasses(const QString& path) const
{
    for (Class* systemClass : _classes.toList())
    {
        // Whole paths are compared, so a class that sits in a sub-package does not make its parent
        // path count as having classes.
        if (systemClass->package() == path)
            return true;
    }
    return false;
}

//
// Name generators
//

QString Library::generateValidClassName(const QString& packagePath, const QString& className) const
{
    // Imported files may carry a name with nothing left once cleaned; it must
    // still give a usable name.
    QString candidate = TarnelUtils::cleanPackageOrClassName(className);
    if (candidate.isEmpty())
        candidate = Class::FALLBACK_NAME;
    // Only names in packagePath count as taken, so two packages may each hold a class of the same
    // name. If the path leads to no package, the lookup gives null for each candidate and the
    // first one is free.
    return TarnelUtils::firstFreeNumberedName(candidate, [this, &packagePath](const QString& name) {
        return getClassWithPackageAndName(packagePath, name) != nullptr;
    });
}

QString Library::generateValidRequirementName(const QString& name) const
{
    assert(_requirementRootPackage != nullptr);
    QString candidate = TarnelUtils::cleanPackageOrRequirementName(name);
    if (candidate.isEmpty())
        candidate = Requirement::FALLBACK_NAME;
    // Numbered against the requirements of the whole library, in line with
    // isRequirementNameAlreadyUsed.
    return TarnelUtils::firstFreeNumberedName(candidate,
                           [this](const QString& other) { return getRequirementWithName(other) != nullptr; });
}

QString Library::generateValidDetailedTypeName(const QString& candidate) const
{
    // Unlike the two generators above, this one neither cleans the name nor falls back to a
    // default, so an empty candidate is the caller's error.
    assert(!candidate.isEmpty());
    return TarnelUtils::firstFreeNumberedName(candidate, [this](const QString& name) { return isDetailedTypeNameAlreadyUsed(name); });
}

QString Library::buildFullQualifiedName(const QString& package, const QString& name) const
{
    // Without a package the name stands alone, with no leading separator.
    if (package.isEmpty())
        return name;
    // The three values are passed in a single arg() call, which replaces all the markers in one
    // pass. With chained calls, a package name that contains "%2" would itself be filled in.
    return QStringLiteral("%1%2%3").arg(package, PackageOrElement::SUB_PACKAGE_SEPARATOR, name);
}

//
// Lookups
//

Class* Library::getClassWithUUID(const QString& uuid) const
{
    // An empty UUID means no reference and gives null, as in the UUID getters below; an unknown
    // UUID gives null too.
    return uuid.isEmpty() ? nullptr : _classesByUuid.value(uuid, nullptr);
}

Package* Library::getPackageWithUUID(const QString& uuid) const
{
    return uuid.isEmpty() ? nullptr : _packagesByUuid.value(PrehashedString(uuid), nullptr);
}

bool Library::hasPackageOrClassWithUUID(const QString& uuid) const
{
    return !uuid.isEmpty() && (_classesByUuid.contains(uuid) || _packagesByUuid.contains(PrehashedString(uuid)));
}

DetailedType* Library::getDetailedType(const QString& uuid) const
{
    return uuid.isEmpty() ? nullptr : _detailedTypesByUuid.value(uuid, nullptr);
}

bool Library::hasDetailedTypeWithUUID(const QString& uuid) const
{
    return !uuid.isEmpty() && _detailedTypesByUuid.contains(uuid);
}

PackageOrRequirement* Library::getPackageOrRequirementWithUUID(const QString& uuid) const
{
    // Returns the common base class because the table mixes both types; the caller casts to the
    // one it needs.
    return uuid.isEmpty() ? nullptr : _packagesOrRequirementsByUuid.value(uuid, nullptr);
}

PackageOrElement* Library::getPackageOrVariableWithUUID(const QString& uuid) const
{
    return uuid.isEmpty() ? nullptr : _packagesOrVariablesByUuid.value(uuid, nullptr);
}

Script* Library::getScript(const QString& uuid) const
{
    return uuid.isEmpty() ? nullptr : _scriptsByUuid.value(uuid, nullptr);
}

ScriptPackage* Library::getScriptPackageWithUUID(const QString& uuid) const
{
    return uuid.isEmpty() ? nullptr : _scriptPackagesByUuid.value(uuid, nullptr);
}

ScriptReport* Library::getScriptReport(const QString& uuid) const
{
    return uuid.isEmpty() ? nullptr : _scriptReportsByUuid.value(uuid, nullptr);
}

Snippet* Library::getSnippet(const QString& uuid) const
{
    return uuid.isEmpty() ? nullptr : _snippetsByUuid.value(uuid, nullptr);
}

Package* Library::getPackageWithPath(const QString& path, Package* start) const
{
    // The walk begins at start when one is given, so path is then relative to that package; null
    // means the root. The three methods below follow the same rule with their own roots.
    return Internal::walkPackagePath(path, (start != nullptr) ? start : _rootPackage);
}

RequirementPackage* Library::getRequirementPackageWithPath(const QString& path, RequirementPackage* start) const
{
    return Internal::walkPackagePath(path, (start != nullptr) ? start : _requirementRootPackage);
}

ScriptPackage* Library::getScriptPackageWithPath(const QString& path, ScriptPackage* start) const
{
    return Internal::walkPackagePath(path, (start != nullptr) ? start : _rootScriptPackage);
}

VariablePackage* Library::getVariablePackageWithPath(const QString& path, VariablePackage* start) const
{
    return Internal::walkPackagePath(path, (start != nullptr) ? start : _variableRootPackage);
}

Class* Library::getClassWithPackageAndName(const QString& packagePath, const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    // An empty path stands for the root package itself, so it is handled here instead of being
    // walked.
    Package* package = packagePath.isEmpty() ? _rootPackage : getPackageWithPath(packagePath);
    // The cast gives null when the element found is of another type, so the caller gets a class or
    // nothing.
    return (package != nullptr) ? qobject_cast<Class*>(package->getElementWithName(name)) : nullptr;
}

Script* Library::getScriptWithPackageAndName(const QString& packagePath, const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    // Same rules as for classes: an empty path is the script root, and an unknown path gives null.
    ScriptPackage* package = packagePath.isEmpty() ? _rootScriptPackage : getScriptPackageWithPath(packagePath);
    return (package != nullptr) ? qobject_cast<Script*>(package->getElementWithName(name)) : nullptr;
}

Variable* Library::getVariableWithPackageAndName(const QString& packagePath, const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    VariablePackage* package = packagePath.isEmpty() ? _variableRootPackage : getVariablePackageWithPath(packagePath);
    // A package path that leads nowhere and a name that is not a variable both end in null; the
    // caller cannot tell them apart.
    return (package != nullptr) ? qobject_cast<Variable*>(package->getElementWithName(name)) : nullptr;
}

Requirement* Library::getRequirementWithName(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    // A scan of the flat list, so the cost grows with the number of requirements.
    // generateValidRequirementName repeats it for each candidate it tries.
    for (Requirement* requirement : _requirements.toList())
    {
        if (requirement->name() == name)
            return requirement;
    }
    return nullptr;
}

DetailedType* Library::getDetailedTypeWithFullName(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (DetailedType* detailedType : _detailedTypes.toList())
    {
        // Either form matches and the first type in list order wins, so an earlier type whose
        // short name equals the text is returned before a later one whose full name does.
        if ((detailedType->fullyQualifiedName() == name) || (detailedType->name() == name))
            return detailedType;
    }
    return nullptr;
}

QList<Requirement*> Library::getRequirementsWithScript(Script* script) const
{
    QList<Requirement*> result;
    // No script gives an empty list, not the requirements that lack a script.
    if (script == nullptr)
        return result;
    for (Requirement* requirement : _requirements.toList())
    {
        // Matches are kept in list order. The pointers are borrowed from the library, so the
        // caller must not delete them.
        if (requirement->hasScript(script))
            result.append(requirement);
    }
    return result;
}
