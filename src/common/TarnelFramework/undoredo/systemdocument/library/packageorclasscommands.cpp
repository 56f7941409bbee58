/*
 * Carries out the creation, copying, deletion, moving and editing of classes and packages as
 * undoable steps on the current document's library. Constructors copy what they need from live
 * elements into plain values; _redo() and _undo() then fetch the library afresh and change nothing
 * when there is no document. Commands that build an element follow one sequence: create it with
 * the stored UUID, fill it in, then add it to the library. Moves and property changes instead look
 * up the existing element by UUID and kind.
 */
#include "packageorclasscommands.h"

#include <QDebug>
#include <QSet>

#include <algorithm>

#include <TarnelFramework/document/reservedclasstype.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/detailedtype.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/package.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/handler/systemdocumenthelpers.h>

#include "librarycommand_p.h"

namespace {

/// Names, places and styles a new class or package before it is added.
template <typename T>
void s_packageOrClassCommandsPlace(T* element, const QString& name, const QString& packagePath,
                                   SystemDocumentColor::Value color, SystemDocumentIcon::Value icon)
{
    // The path goes through cleanPackage() here, so callers can pass it as they hold it.
    element->setname(name);
    element->setpackage(PackageOrElement::cleanPackage(packagePath));
    element->setcolor(color);
    element->seticon(icon);
}

// Classes and packages are looked up by separate calls, so the caller must say which kind the UUID
// belongs to. Returns null after a warning when there is no such element; both callers then change
// nothing.
PackageOrClass* s_packageOrClassCommandsFind(Library& library, const QString& uuid, bool isPackage)
{
    PackageOrClass* element = nullptr;
    if (isPackage)
        element = library.getPackageWithUUID(uuid);
    else
        element = library.getClassWithUUID(uuid);
    if (element == nullptr)
        qWarning() << (isPackage ? "Package" : "Class") << uuid << "does not exist in library";
    return element;
}

/// Removes the package of @p uuid when it is empty; warns when it is missing or not empty.
void s_packageOrClassCommandsRemoveEmptyPackage(Library& library, const QString& uuid)
{
    Package* package = library.getPackageWithUUID(uuid);
    if (package == nullptr)
    {
        qWarning() << "Package with UUID" << uuid << "does not exist";
        return;
    }
    // The package is read for the message only when its removal was refused, so it is still in the
    // library at that point.
    if (!library.tryRemoveEmptyPackage(package))
        qWarning() << "Failed to remove package with uuid" << uuid << "(FQN=" << package->fullyQualifiedName() << ")";
}

} // namespace

// ---------------------------------------------------------------------------

CreateClassCommand::CreateClassCommand(const QString& type, const QString& name, const QString& packagePath,
                                       SystemDocumentColor::Value color, SystemDocumentIcon::Value icon,
                                       QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _type(type)
    , _name(name)
    , _packagePath(packagePath)
    , _color(color)
    , _icon(icon)
{
}


void CreateClassCommand::_redo()
{
    Library* library = LibraryCommandHelpers::currentLibrary();
    if (library == nullptr)
    {
        qWarning() << "No current document";
        return;
    }
    // _uuid is empty at the first redo and is read back just below; later redos pass the same
    // value again, so commands further up the stack that refer to this UUID still find the class.
    Class* newClass = library->createClass(_type, _uuid);
    Q_ASSERT_X(newClass != nullptr, Q_FUNC_INFO, "newClass");
    _uuid = newClass->uuid();
    s_packageOrClassCommandsPlace(newClass, _name, _packagePath, _color, _icon);
    // Added last, so that the class enters the library with its name, package, colour and icon
    // already set.
    library->addClass(newClass);
}


void CreateClassCommand::_undo()
{
    Library* library = LibraryCommandHelpers::currentLibrary();
    if (library == nullptr)
    {
        qWarning() << "No current document";
        return;
    }
    // Removal goes by UUID, so it works on whatever object now stands for the class, even if it
    // was deleted and built again in between.
    library->removeClass(_uuid);
}

// ---------------------------------------------------------------------------

CreatePackageCommand::CreatePackageCommand(const QString& type, const QString& name, const QString& packagePath,
                                           SystemDocumentColor::Value color, SystemDocumentIcon::Value icon,
                                           QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _type(type)
    , _name(name)
    , _packagePath(packagePath)
    , _color(color)
    , _icon(icon)
{
}


// Differs from CreateClassCommand::_redo() in that it may find its package still present, because
// the matching undo removes it only when it is empty.
void CreatePackageCommand::_redo()
{
    Library* library = LibraryCommandHelpers::currentLibrary();
    if (library == nullptr)
    {
        qWarning() << "No current document";
        return;
    }
    // An undo that left the package (it had received content) leaves nothing to make again.
    if (!_uuid.isEmpty() && (library->getPackageWithUUID(_uuid) != nullptr))
        return;
    Package* newPackage = library->createPackage(_type, _uuid);
    Q_ASSERT_X(newPackage != nullptr, Q_FUNC_INFO, "newPackage");
    _uuid = newPackage->uuid();
    s_packageOrClassCommandsPlace(newPackage, _name, _packagePath, _color, _icon);
    // Reached only when no package with this UUID was found, so a redo does not add a second one.
    library->addPackage(newPackage);
}


void CreatePackageCommand::_undo()
{
    Library* library = LibraryCommandHelpers::currentLibrary();
    if (library == nullptr)
    {
        qWarning() << "No current document";
        return;
    }
    // Without this emptiness check, undo would take away a package that still holds other
    // elements.
    s_packageOrClassCommandsRemoveEmptyPackage(*library, _uuid);
}

// ---------------------------------------------------------------------------

CreateClassFromOrvalinkDefinitionCommand::CreateClassFromOrvalinkDefinitionCommand(const QJsonObject& definition,
                                                                                   QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _definition(definition)
{
}


// Works in two ways. The first run reads the definition and records what that added to the
// library; later runs rebuild the same result from the records. The order when rebuilding is
// packages, then detailed types, then the class, since the class's IOs look up their types in the
// library.
void CreateClassFromOrvalinkDefinitionCommand::_redo()
{
    Library* library = LibraryCommandHelpers::currentLibrary();
    if (library == nullptr)
    {
        qWarning() << "No current document";
        return;
    }

    if (_snapshotTaken)
    {
        // Parents before children: the list is kept in that order.
        for (const AddedPackage& added : std::as_const(_addedPackages))
        {
            // Undo keeps a package that has received other content, so it can still be here;
            // making it again would duplicate its UUID.
            if (library->getPackageWithUUID(added.uuid) != nullptr)
                continue;
            Package* package = library->createPackage(added.type, added.uuid);
            Q_ASSERT_X(package != nullptr, Q_FUNC_INFO, "package");
            s_packageOrClassCommandsPlace(package, added.name, added.packagePath, added.color, added.icon);
            library->addPackage(package);
        }
        for (const QJsonObject& json : std::as_const(_addedDetailedTypes))
        {
            // A detailed type that is already in the library is kept as it is and not added twice.
            if (library->hasDetailedTypeWithUUID(json.value(DetailedType::JSON_KEY_UUID).toString()))
                continue;
            // JSON that yields no detailed type is skipped, and the rest of the redo goes on.
            if (DetailedType* detailedType = DetailedType::fromJson(json, nullptr, QString()))
                library->addDetailedType(detailedType);
        }
        // _uuid was set by the first run, so the class comes back with the identity it had before
        // the undo.
        Class* newClass = library->createClass(ReservedClassType::ORV_CLASS, _uuid);
        Q_ASSERT_X(newClass != nullptr, Q_FUNC_INFO, "newClass");
        newClass->initFromJsonObject(_classSnapshot, nullptr, QString());
        // The snapshot names the detailed types by UUID: the IOs get them back.
        for (IO* io : newClass->getInputs() + newClass->getOutputs() + newClass->getAttributes())
        {
            // An IO with an empty type UUID has nothing to look up and keeps the state it got from
            // the snapshot.
            if (!io->detailedTypeUuid().isEmpty())
                io->setdetailedType(library->getDetailedType(io->detailedTypeUuid()));
        }
        library->addClass(newClass);
        return;
    }

    // The UUIDs present beforehand are noted so that the additions can be found by comparison.
    // With types A and B before and A, B and C after, only C is recorded, and undo leaves A and B
    // alone.
    QSet<QString> typesBefore;
    for (DetailedType* detailedType : library->detailedTypesAsReference())
        typesBefore.insert(detailedType->uuid());
    QSet<QString> packagesBefore;
    for (Package* package : library->packagesList())
        packagesBefore.insert(package->uuid());

    Class* newClass = library->createClass(ReservedClassType::ORV_CLASS, _uuid);
    Q_ASSERT_X(newClass != nullptr, Q_FUNC_INFO, "newClass");
    // This runs only in the first redo, so _errors is filled once and a later redo does not add
    // the same problems again.
    newClass->initFromOrvalinkDefinition(_definition, true, &_errors, QStringLiteral("definition"));
    // Read after the definition has been loaded, so that it is the UUID under which the class is
    // then added.
    _uuid = newClass->uuid();
    library->addClass(newClass);

    // The comparison has to wait until the definition is read, as that is the step that may add
    // types and packages.
    for (DetailedType* detailedType : library->detailedTypesAsReference())
    {
        if (!typesBefore.contains(detailedType->uuid()))
            _addedDetailedTypes.append(detailedType->exportToJson());
    }
    for (Package* package : library->packagesList())
    {
        // Only plain values are stored, because the package object itself may be gone after an
        // undo.
        if (!packagesBefore.contains(package->uuid()))
            _addedPackages.append({package->plugin(), package->uuid(), package->name(), package->package(),
                                   package->color(), package->icon()});
    }
    // A nested package's path contains its parent's path and is therefore longer, so sorting by
    // length puts parents first. Paths of 9, 0 and 4 characters become 0, 4, 9 for redo, and undo
    // walks them as 9, 4, 0. Packages with paths of equal length keep the library's order.
    std::stable_sort(_addedPackages.begin(), _addedPackages.end(), [](const AddedPackage& a, const AddedPackage& b) {
        return a.packagePath.size() < b.packagePath.size();
    });
    // Exported after the class has been added, so the snapshot shows it as the first redo left it.
    _classSnapshot = newClass->exportToJsonObject();
    // Set last, once all the records are filled; from here on each redo takes the rebuilding
    // branch.
    _snapshotTaken = true;
}


void CreateClassFromOrvalinkDefinitionCommand::_undo()
{
    Library* library = LibraryCommandHelpers::currentLibrary();
    if (library == nullptr)
    {
        qWarning() << "No current document";
        return;
    }
    // The class goes first because it may sit in one of the added packages, and those can be
    // removed only when empty.
    library->removeClass(_uuid);
    for (const QJsonObject& json : std::as_const(_addedDetailedTypes))
        library->removeDetailedType(json.value(DetailedType::JSON_KEY_UUID).toString());
    // Children before parents; a package that received other content stays.
    for (auto added = _addedPackages.crbegin(); added != _addedPackages.crend(); ++added)
    {
        // A package that is already gone is skipped, and a refused removal is accepted without a
        // warning, since keeping a filled package is an expected outcome here.
        if (Package* package = library->getPackageWithUUID(added->uuid))
            library->tryRemoveEmptyPackage(package);
    }
}

// ---------------------------------------------------------------------------

CopyClassCommand::CopyClassCommand(Class* systemClass, Package* destination, const QString& name,
                                   QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
{
    // Both pointers are needed only during construction; the command keeps values taken from them.
    Q_ASSERT_X(systemClass != nullptr, Q_FUNC_INFO, "systemClass");
    Q_ASSERT_X(destination != nullptr, Q_FUNC_INFO, "destination");
    // plugin() supplies the type string that createClass() is given when the copy is built.
    _type = systemClass->plugin();
    // The destination is kept as a path, so the command does not depend on that Package object
    // staying alive.
    _destination = destination->fullyQualifiedName();
    _name = name;
    _snapshot = systemClass->exportToJsonObject();
}


// Builds a separate class from the snapshot and does not touch the source, which may have changed
// or been deleted since.
void CopyClassCommand::_redo()
{
    Library* library = LibraryCommandHelpers::currentLibrary();
    if (library == nullptr)
        return;
    Class* systemClass = library->createClass(_type, _uuid);
    Q_ASSERT_X(systemClass != nullptr, Q_FUNC_INFO, "systemClass");
    systemClass->initFromJsonObject(_snapshot, nullptr, QString());
    // Taken after the snapshot is loaded, so it is the UUID the copy really has when it is added
    // and the one _undo() removes.
    _uuid = systemClass->uuid();
    // Name and package are set after initFromJsonObject(), so that values loaded from the snapshot
    // cannot replace those chosen for the copy.
    systemClass->setname(_name);
    systemClass->setpackage(PackageOrElement::cleanPackage(_destination));
    library->addClass(systemClass);
}


void CopyClassCommand::_undo()
{
    if (Library* library = LibraryCommandHelpers::currentLibrary())
        library->removeClass(_uuid);
}

// ---------------------------------------------------------------------------

CopyPackageCommand::CopyPackageCommand(Package* source, Package* destination, const QString& newName,
                                       QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
{
    // The caller must supply both packages and a name that is not empty; the command does not make
    // up a name itself.
    Q_ASSERT_X(source != nullptr, Q_FUNC_INFO, "source");
    Q_ASSERT_X(destination != nullptr, Q_FUNC_INFO, "destination");
    Q_ASSERT_X(!newName.isEmpty(), Q_FUNC_INFO, "!newName.isEmpty()");
    _type = source->plugin();
    _name = newName;
    _destination = destination->fullyQualifiedName();
    // Taken once here, so each redo starts from the same state even if the source is edited later.
    _snapshot = source->exportToJsonObject();
}


// Follows the same order as CopyClassCommand::_redo(): load the snapshot, read back the UUID,
// override name and package, then add.
void CopyPackageCommand::_redo()
{
    Library* library = LibraryCommandHelpers::currentLibrary();
    if (library == nullptr)
        return;
    Package* package = library->createPackage(_type, _uuid);
    Q_ASSERT_X(package != nullptr, Q_FUNC_INFO, "package");
    package->initFromJsonObject(_snapshot, nullptr, QString());
    _uuid = package->uuid();
    package->setname(_name);
    package->setpackage(PackageOrElement::cleanPackage(_destination));
    library->addPackage(package);
}


void CopyPackageCommand::_undo()
{
    if (Library* library = LibraryCommandHelpers::currentLibrary())
        library->removePackageWithUUID(_uuid);
}

// ---------------------------------------------------------------------------

DeleteClassCommand::DeleteClassCommand(Class* systemClass, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
{
    // The class must still be in good order here, as everything undo needs is read from it before
    // the first redo removes it.
    Q_ASSERT_X(systemClass != nullptr, Q_FUNC_INFO, "systemClass");
    _type = systemClass->plugin();
    _uuid = systemClass->uuid();
    // The snapshot dates from construction and not from the redo, so a change made to the class
    // between the two is not brought back by undo.
    _snapshot = systemClass->exportToJsonObject();
}


void DeleteClassCommand::_redo()
{
    Library* library = LibraryCommandHelpers::currentLibrary();
    if (library == nullptr)
    {
        qWarning() << "No current document";
        return;
    }
    library->removeClass(_uuid);
}


void DeleteClassCommand::_undo()
{
    // The document itself is fetched, and not just its library, because restoring the pattern
    // below needs both.
    SystemDocument* document = SystemDocumentHandler::instance().document();
    if (document == nullptr)
    {
        qWarning() << "No current document";
        return;
    }
    Library& library = document->libraryAsReference();
    Class* systemClass = library.createClass(_type, _uuid);
    Q_ASSERT_X(systemClass != nullptr, Q_FUNC_INFO, "systemClass");
    // Loading the snapshot fills in the new object; the type and UUID were already given to
    // createClass().
    systemClass->initFromJsonObject(_snapshot, nullptr, QString());
    library.addClass(systemClass);
    // The pattern went with the class: it comes back with it.
    const QJsonValue pattern = _snapshot.value(Class::JSON_KEY_PATTERN);
    // A class without a pattern has no object under this key, so nothing is parsed. The
    // hasPattern() test keeps a pattern that is already there from being parsed a second time. The
    // class has been added to the library before this step.
    if (pattern.isObject() && !systemClass->hasPattern())
        SystemDocumentHelpers::parseClassPatternSystemView(document, systemClass, pattern.toObject(), nullptr,
                                                          QString());
}

// ---------------------------------------------------------------------------

DeletePackageCommand::DeletePackageCommand(Package* package, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
{
    Q_ASSERT_X(package != nullptr, Q_FUNC_INFO, "package");
    // Type and UUID are kept beside the snapshot because createPackage() needs them before the
    // snapshot can be loaded.
    _type = package->plugin();
    _uuid = package->uuid();
    _snapshot = package->exportToJsonObject();
}


void DeletePackageCommand::_redo()
{
    Library* library = LibraryCommandHelpers::currentLibrary();
    if (library == nullptr)
    {
        qWarning() << "No current document";
        return;
    }
    // Emptiness is tested now and not at construction, so commands run earlier in the same macro
    // can empty the package first. If it still has content, it stays and a warning is logged.
    s_packageOrClassCommandsRemoveEmptyPackage(*library, _uuid);
}


void DeletePackageCommand::_undo()
{
    Library* library = LibraryCommandHelpers::currentLibrary();
    if (library == nullptr)
    {
        qWarning() << "No current document";
        return;
    }
    // Passing the old UUID lets other commands on the stack, which refer to the package by UUID,
    // find it again.
    Package* package = library->createPackage(_type, _uuid);
    Q_ASSERT_X(package != nullptr, Q_FUNC_INFO, "package");
    package->initFromJsonObject(_snapshot, nullptr, QString());
    library->addPackage(package);
}

// ---------------------------------------------------------------------------

MovePackageOrClassToPackageCommand::MovePackageOrClassToPackageCommand(PackageOrClass* packageOrClass,
                                                                       const QString& newPackagePath,
                                                                       QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
{
    Q_ASSERT_X(packageOrClass != nullptr, Q_FUNC_INFO, "packageOrClass");
    // The UUID and the kind together are what s_packageOrClassCommandsFind() needs to locate the
    // element later.
    _uuid = packageOrClass->uuid();
    _isPackage = packageOrClass->isPackage();
    // Read before any move takes place, as this is the path undo returns to.
    _oldPackagePath = packageOrClass->package();
    _newPackagePath = newPackagePath;
}


void MovePackageOrClassToPackageCommand::_redo()
{
    _moveTo(_newPackagePath);
}


void MovePackageOrClassToPackageCommand::_undo()
{
    _moveTo(_oldPackagePath);
}


// Shared by both directions: moving from P to Q calls this with Q on redo and P on undo. Without a
// document it returns silently; a missing element is reported by the lookup.
void MovePackageOrClassToPackageCommand::_moveTo(const QString& path)
{
    Library* library = LibraryCommandHelpers::currentLibrary();
    if (library == nullptr)
        return;
    // The library carries out the move, where the creating commands set the package directly on an
    // element not yet added.
    if (PackageOrClass* element = s_packageOrClassCommandsFind(*library, _uuid, _isPackage))
        library->movePackageOrClassToPackage(path, element);
}


// Narrows the accepted type to a class; the base still reads the kind from the object through
// isPackage().
MoveClassToPackageCommand::MoveClassToPackageCommand(Class* systemClass, const QString& newPackagePath,
                                                     QUndoCommand* parent)
    : MovePackageOrClassToPackageCommand(systemClass, newPackagePath, parent)
{
}


// The package counterpart of MoveClassToPackageCommand, relying on the base in the same way.
MovePackageToPackageCommand::MovePackageToPackageCommand(Package* package, const QString& newPackagePath,
                                                         QUndoCommand* parent)
    : MovePackageOrClassToPackageCommand(package, newPackagePath, parent)
{
}

// ---------------------------------------------------------------------------

UpdatePackageOrClassPropertyCommand::UpdatePackageOrClassPropertyCommand(PackageOrClass* packageOrClass,
                                                                         Property property, const QVariant& newValue,
                                                                         QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _property(property)
    , _newValue(newValue)
{
    Q_ASSERT_X(packageOrClass != nullptr, Q_FUNC_INFO, "packageOrClass");
    _uuid = packageOrClass->uuid();
    _isPackage = packageOrClass->isPackage();
    // Read through the same function that callers can use, so the old value has the form that
    // _apply() expects on undo.
    _oldValue = currentValue(packageOrClass, property);
    // The comparison is between QVariants, so the new value should have the type currentValue()
    // returns: int for colour and icon, QString for the rest. A colour stored as 3 and a new value
    // of int 3 compare equal and make the command obsolete.
    if (_oldValue == _newValue)
        setObsolete(true);
}


// Reads a property in the form in which this command stores it. The element must not be null. A
// new Property needs a case here and a matching one in _apply().
QVariant UpdatePackageOrClassPropertyCommand::currentValue(const PackageOrClass* packageOrClass, Property property)
{
    switch (property)
    {
    case Property::Name:
        return packageOrClass->name();
    case Property::Color:
        // The enum is stored as a plain int, which _apply() casts back to
        // SystemDocumentColor::Value.
        return QVariant::fromValue(static_cast<int>(packageOrClass->color()));
    case Property::Icon:
        return QVariant::fromValue(static_cast<int>(packageOrClass->icon()));
    case Property::Description:
        return packageOrClass->description();
    case Property::Version:
        return packageOrClass->version();
    }
    // Reached only for a value outside the enumerators, which gives an invalid QVariant.
    return {};
}


void UpdatePackageOrClassPropertyCommand::_redo()
{
    _apply(_newValue);
}


void UpdatePackageOrClassPropertyCommand::_undo()
{
    _apply(_oldValue);
}


// Serves both undo and redo, which differ only in the value passed. _property is fixed at
// construction, so both write the same property.
void UpdatePackageOrClassPropertyCommand::_apply(const QVariant& value)
{
    Library* library = LibraryCommandHelpers::currentLibrary();
    if (library == nullptr)
    {
        qWarning() << "No current document";
        return;
    }
    // Looked up on each call, because the element may have been deleted and built again as a new
    // object since the last one.
    PackageOrClass* element = s_packageOrClassCommandsFind(*library, _uuid, _isPackage);
    if (element == nullptr)
        return;
    switch (_property)
    {
    case Property::Name:
        element->setname(value.toString());
        break;
    case Property::Color:
        // Reverses the cast to int made in currentValue() and in UpdatePackageOrClassColorCommand.
        element->setcolor(static_cast<SystemDocumentColor::Value>(value.toInt()));
        break;
    case Property::Icon:
        element->seticon(static_cast<SystemDocumentIcon::Value>(value.toInt()));
        break;
    case Property::Description:
        element->setdescription(value.toString());
        break;
    case Property::Version:
        element->setversion(value.toString());
        break;
    }
}


// The name converts to a QVariant holding a QString, the same type currentValue() returns for
// Property::Name.
UpdateClassNameCommand::UpdateClassNameCommand(Class* systemClass, const QString& name, QUndoCommand* parent)
    : UpdatePackageOrClassPropertyCommand(systemClass, Property::Name, name, parent)
{
}


// Same property as UpdateClassNameCommand; the element's own isPackage() makes the later lookup
// search the packages.
UpdatePackageNameCommand::UpdatePackageNameCommand(Package* package, const QString& name, QUndoCommand* parent)
    : UpdatePackageOrClassPropertyCommand(package, Property::Name, name, parent)
{
}


// The cast to int matches what currentValue() returns for a colour, so that choosing the present
// colour is recognised as no change.
UpdatePackageOrClassColorCommand::UpdatePackageOrClassColorCommand(PackageOrClass* packageOrClass,
                                                                   SystemDocumentColor::Value color,
                                                                   QUndoCommand* parent)
    : UpdatePackageOrClassPropertyCommand(packageOrClass, Property::Color, static_cast<int>(color), parent)
{
}


// Cast to int for the same reason as the colour: the old and new values must compare as the same
// type.
UpdatePackageOrClassIconCommand::UpdatePackageOrClassIconCommand(PackageOrClass* packageOrClass,
                                                                 SystemDocumentIcon::Value icon, QUndoCommand* parent)
    : UpdatePackageOrClassPropertyCommand(packageOrClass, Property::Icon, static_cast<int>(icon), parent)
{
}


// Works for classes and packages alike; giving the present description again makes the command
// obsolete.
UpdatePackageOrClassDescriptionCommand::UpdatePackageOrClassDescriptionCommand(PackageOrClass* packageOrClass,
                                                                               const QString& description,
                                                                               QUndoCommand* parent)
    : UpdatePackageOrClassPropertyCommand(packageOrClass, Property::Description, description, parent)
{
}


// The version is handled as plain text and compared as such, so "1.0" and "1.00" count as
// different values.
UpdatePackageOrClassVersionCommand::UpdatePackageOrClassVersionCommand(PackageOrClass* packageOrClass,
                                                                       const QString& version, QUndoCommand* parent)
    : UpdatePackageOrClassPropertyCommand(packageOrClass, Property::Version, version, parent)
{
}
