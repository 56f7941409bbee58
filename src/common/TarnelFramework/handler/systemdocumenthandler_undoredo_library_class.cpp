// SystemDocumentHandler: editing of classes and packages of the library.

#include "systemdocumenthandler.h"
#include "systemdocumenthandler_p.h"

#include <QDebug>
#include <QPointer>

#include <cassert>

#include <TarnelFramework/document/reservedclasstype.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/package.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/library/reply.h>
#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/document/library/serviceargument.h>
#include <TarnelFramework/undoredo/systemdocument/library/class/addclassargumenttoreplycommand.h>
#include <TarnelFramework/undoredo/systemdocument/library/class/addclassargumenttoservicecommand.h>
#include <TarnelFramework/undoredo/systemdocument/library/class/addclassreplycommand.h>
#include <TarnelFramework/undoredo/systemdocument/library/class/addclassservicecommand.h>
#include <TarnelFramework/undoredo/systemdocument/library/class/duplicateclassreplyargumentcommand.h>
#include <TarnelFramework/undoredo/systemdocument/library/class/duplicateclassreplycommand.h>
#include <TarnelFramework/undoredo/systemdocument/library/class/duplicateclassserviceargumentcommand.h>
#include <TarnelFramework/undoredo/systemdocument/library/class/duplicateclassservicecommand.h>
#include <TarnelFramework/undoredo/systemdocument/library/class/moveclassreplyargumentcommand.h>
#include <TarnelFramework/undoredo/systemdocument/library/class/moveclassreplycommand.h>
#include <TarnelFramework/undoredo/systemdocument/library/class/moveclassserviceargumentcommand.h>
#include <TarnelFramework/undoredo/systemdocument/library/class/moveclassservicecommand.h>
#include <TarnelFramework/undoredo/systemdocument/library/class/removeclassargumentfromreplycommand.h>
#include <TarnelFramework/undoredo/systemdocument/library/class/removeclassargumentfromservicecommand.h>
#include <TarnelFramework/undoredo/systemdocument/library/class/removeclassreplycommand.h>
#include <TarnelFramework/undoredo/systemdocument/library/class/removeclassservicecommand.h>
#include <TarnelFramework/undoredo/systemdocument/library/class/updateclassreplyargumentnamecommand.h>
#include <TarnelFramework/undoredo/systemdocument/library/class/updateclassreplyargumentvaluetypecommand.h>
#include <TarnelFramework/undoredo/systemdocument/library/class/updateclassreplynamecommand.h>
#include <TarnelFramework/undoredo/systemdocument/library/class/updateclassserviceargumentnamecommand.h>
#include <TarnelFramework/undoredo/systemdocument/library/class/updateclassserviceargumentvaluetypecommand.h>
#include <TarnelFramework/undoredo/systemdocument/library/class/updateclassservicenamecommand.h>
#include <TarnelFramework/undoredo/systemdocument/library/class/classiocommands.h>
#include <TarnelFramework/undoredo/systemdocument/library/class/classpatterncommands.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/classinstance_io_commands.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/classinstance_service_commands.h>
#include <TarnelFramework/undoredo/systemdocument/library/packageorclasscommands.h>
#include <TarnelFramework/undoredo/undoredo.h>

namespace {

// Appends to classes without clearing it, so a caller that wants only this package passes an empty
// list. Children are visited in their own order, and a sub-package is walked completely before its
// next sibling. A child that is neither a class nor a package is skipped.
void s_collectClasses(PackageOrElement* package, QList<Class*>& classes)
{
    for (PackageOrElement* child : package->packagesAndElementsList())
    {
        if (auto* systemClass = qobject_cast<Class*>(child))
            classes.append(systemClass);
        else if (child->isPackage())
            s_collectClasses(child, classes);
    }
}

/// The classes below @p package (depth first) and its packages in post order, @p package last.
void s_collectClassesAndPackages(Package* package, QList<Class*>& classes, QList<Package*>& packages)
{
    for (PackageOrElement* child : package->packagesAndElementsList())
    {
        if (auto* systemClass = qobject_cast<Class*>(child))
            classes.append(systemClass);
        else if (auto* subPackage = qobject_cast<Package*>(child))
            s_collectClassesAndPackages(subPackage, classes, packages);
    }
    // Added after its children: for A holding B holding C the list reads C, B, A. deletePackage()
    // relies on this to delete from front to back and reach each package after its sub-packages.
    packages.append(package);
}

/// Every instance of @p systemClass, view after view of @p document (main views, then patterns).
QList<SystemViewClassInstance*> s_classMembersInstances(SystemDocument* document, Class* systemClass)
{
    assert(document != nullptr && "_document");
    QList<SystemViewClassInstance*> instances;
    // The instances are gathered into one list first, so callers loop over a fixed list while the
    // commands they push change the document.
    for (SystemView* view : document->allSystemViewsAsReference().toList())
        instances.append(view->getAllInstancesOfClass(systemClass));
    return instances;
}

// Inputs and outputs have a counterpart on each instance, so a change to them needs commands for
// the instances too. createIO(), duplicateIO(), moveIO() and deleteIO() ask here; for other types
// they push the class command alone.
bool s_classMembersIsShownOnInstances(IOType::Value type)
{
    return (type == IOType::INPUT) || (type == IOType::OUTPUT);
}

} // namespace

// A class is refused if it is immutable or if the current view refuses to delete its instances
// there. Without a document or a current view, only immutability counts. This is the check behind
// deleteClass() and, class by class, behind canDeletePackage().
bool SystemDocumentHandler::canDeleteClass(Class* systemClass, CanDeleteClassFlags* reasons) const
{
    assert(systemClass != nullptr);
    CanDeleteClassFlags found;
    if (systemClass->immutable())
        found |= CanDeleteClassFlag::IsImmutable;
    bool canDelete = !found.testFlag(CanDeleteClassFlag::IsImmutable);
    // Instances in the current view that run agents, or hold running agents, keep their class.
    SystemView* view = (_document != nullptr) ? _document->currentSystemView() : nullptr;
    if (view != nullptr) {
        const QList<SystemViewClassInstance*> instances = view->getAllInstancesOfClass(systemClass);
        CanNotDeleteSystemViewInstance::Flags viewReasons;
        // The view is not asked about an empty list. When it refuses, the answer is false even if
        // it sets neither of the two flags translated below, so callers must go by the return
        // value and use the flags for explanation.
        if (!instances.isEmpty() && !view->canDeleteClassInstances(instances, &viewReasons)) {
            if (viewReasons.testFlag(CanNotDeleteSystemViewInstance::IsRunningAgent))
                found |= CanDeleteClassFlag::HasRunningInstance;
            if (viewReasons.testFlag(CanNotDeleteSystemViewInstance::ContainsRunningAgents))
                found |= CanDeleteClassFlag::HasInstanceContainingRunningAgents;
            canDelete = false;
        }
    }
    // Flags are added to what the caller already holds, so a caller that wants only this class's
    // reasons starts with cleared flags.
    if (reasons != nullptr)
        *reasons |= found;
    return canDelete;
}

// A package can go when each class below it, at any depth, can go; one without classes passes. The
// loop does not stop at the first refusal, so the reasons cover all the blocking classes together.
bool SystemDocumentHandler::canDeletePackage(Package* package, CanDeletePackageFlags* reasons) const
{
    assert(package != nullptr);
    // The root package is recognised by its empty qualified name. It is refused before any class
    // is looked at, so this is the only reason reported for it.
    if (package->fullyQualifiedName().isEmpty())
    {
        if (reasons != nullptr)
            *reasons = CanDeletePackageFlag::IsRootPackage;
        return false;
    }

    QList<Class*> classes;
    s_collectClasses(package, classes);

    bool canDelete = true;
    CanDeletePackageFlags found;
    for (Class* classToDelete : std::as_const(classes))
    {
        assert(classToDelete != nullptr);
        // Declared inside the loop because canDeleteClass() only adds flags; each class has to
        // start with none.
        CanDeleteClassFlags classReasons;
        if (canDeleteClass(classToDelete, &classReasons))
            continue;
        canDelete = false;
        // The class reasons are translated into package reasons one by one. A new class reason
        // needs its own line here, or the package is refused without saying why.
        if (classReasons.testFlag(CanDeleteClassFlag::IsImmutable))
            found |= CanDeletePackageFlag::HasImmutableClass;
        if (classReasons.testFlag(CanDeleteClassFlag::HasRunningInstance))
            found |= CanDeletePackageFlag::HasClassWithRunningInstance;
        if (classReasons.testFlag(CanDeleteClassFlag::HasInstanceContainingRunningAgents))
            found |= CanDeletePackageFlag::HasClassWithInstanceContainingRunningAgents;
    }
    if (reasons != nullptr)
        *reasons |= found;
    return canDelete;
}


// The separator is appended to the source before the prefix test, so that siblings with a common
// beginning are kept apart: "abc" is not below "ab", but "ab" plus separator plus "c" is. An empty
// source is the root, and every destination counts as below it.
bool SystemDocumentHandler::isSamePackageOrBelow(const QString& destination, const QString& source)
{
    return (destination == source) || source.isEmpty()
           || destination.startsWith(source + PackageOrElement::SUB_PACKAGE_SEPARATOR);
}


// Pushes a command for each package of the path that the library does not have yet. A true result
// tells the caller that a macro was opened and is still open, so the caller must end it after
// pushing its own command.
bool SystemDocumentHandler::_createItermediaryPackages(const QString& path, const QString& type, bool openMacro)
{
    assert(_library != nullptr);
    // The first function tells which prefixes of the path exist already, the second makes the
    // command for a missing one. Packages made on the way get the caller's type but a fixed grey
    // colour and the package icon.
    return SystemDocumentHandlerInternal::pushMissingPackages(
        path, openMacro, tr("Create package"),
        [this](const QString& prefix) { return _library->packageExists(prefix); },
        [&type](const QString& name, const QString& parentPath) {
            return new CreatePackageCommand(type, name, parentPath, SystemDocumentColor::GREY,
                                            SystemDocumentIcon::ICON_PACKAGE);
        });
}


// Creates the class together with any missing packages of its path, in one macro, so one undo
// removes them all. Pass inMacro when a macro is already open; this method then opens none and
// ends none. Returns null if the command produced no class.
Class* SystemDocumentHandler::createClass(const QString& type, const QString& name, const QString& packagePath,
                                          SystemDocumentColor::Value color, SystemDocumentIcon::Value icon,
                                          bool inMacro)
{
    assert(_document != nullptr);
    const QString classType = type.isEmpty() ? ReservedClassType::ORV_CLASS : type;
    // An empty path means the root, which needs no packages, so the helper is not called and no
    // macro is opened.
    const bool macroOpened = !packagePath.isEmpty() && _createItermediaryPackages(packagePath, classType, !inMacro);
    auto* command = new CreateClassCommand(classType, name, packagePath, color, icon);
    UndoRedo::instance().push(command);
    // The macro is ended before the result is checked, so that the failure return below cannot
    // leave it open.
    if (macroOpened)
        UndoRedo::instance().endMacro();
    // The command has run inside push(). An empty uuid is how it shows that nothing was created.
    const QString uuid = command->uuid();
    if (uuid.isEmpty())
    {
        qWarning() << "Failed to create class named '" << name << "' in package '" << packagePath << "'";
        return nullptr;
    }
    return _document->libraryAsReference().getClassWithUUID(uuid);
}


Class* SystemDocumentHandler::createClass(const QString& type, const QString& fullyQualifiedName,
                                          SystemDocumentColor::Value color, SystemDocumentIcon::Value icon,
                                          bool inMacro)
{
    assert(!fullyQualifiedName.isEmpty());
    // The pair holds the package first and the name second, while the other overload takes the
    // name first, hence the swapped arguments.
    const QPair<QString, QString> packageAndName = PackageOrElement::getPackageAndName(fullyQualifiedName);
    return createClass(type, packageAndName.second, packageAndName.first, color, icon, inMacro);
}


// Works like createClass(): missing parents and the package itself form one undo step, unless
// inMacro says that the caller's macro already collects them. Returns null when the command leaves
// its uuid empty.
Package* SystemDocumentHandler::createPackage(const QString& type, const QString& name, const QString& packagePath,
                                              SystemDocumentColor::Value color, SystemDocumentIcon::Value icon,
                                              bool inMacro)
{
    assert(_document != nullptr);
    const QString packageType = type.isEmpty() ? ReservedClassType::ORV_CLASS : type;
    // The resolved type, not the argument, is handed on, so parents made on the way have the same
    // type as the package itself even when the caller passed an empty one.
    const bool macroOpened = !packagePath.isEmpty() && _createItermediaryPackages(packagePath, packageType, !inMacro);
    auto* command = new CreatePackageCommand(packageType, name, packagePath, color, icon);
    UndoRedo::instance().push(command);
    // Ended before the uuid is examined, so a failed creation still closes the macro that the
    // parents were put in.
    if (macroOpened)
        UndoRedo::instance().endMacro();
    const QString uuid = command->uuid();
    if (uuid.isEmpty())
    {
        qWarning() << "Failed to create package named '" << name << "' in package '" << packagePath << "'";
        return nullptr;
    }
    return _document->libraryAsReference().getPackageWithUUID(uuid);
}


// Takes the whole path in one string and splits off the last part as the name; the rest becomes
// the parent path. moveClassToPackage() uses this form to build a missing target.
Package* SystemDocumentHandler::createPackage(const QString& type, const QString& fullyQualifiedName,
                                              SystemDocumentColor::Value color, SystemDocumentIcon::Value icon,
                                              bool inMacro)
{
    assert(!fullyQualifiedName.isEmpty());
    const QPair<QString, QString> packageAndName = PackageOrElement::getPackageAndName(fullyQualifiedName);
    return createPackage(type, packageAndName.second, packageAndName.first, color, icon, inMacro);
}


// The command gets only the definition, and the new class is found afterwards through the uuid.
// Callers must judge success by the returned pointer, because errors may be filled for a class
// that was created as well.
Class* SystemDocumentHandler::createClassWithOrvalinkDefinition(const QJsonObject& definition, QList<QString>* errors)
{
    auto* command = new CreateClassFromOrvalinkDefinitionCommand(definition);
    UndoRedo::instance().push(command);
    const QString uuid = command->uuid();
    if (uuid.isEmpty() || (_document == nullptr))
    {
        if (errors != nullptr)
            errors->append(tr("Failed to create class. No current document"));
        return nullptr;
    }
    if (errors != nullptr)
    {
        // These errors did not prevent the class from being created. Only their message text is
        // passed on, added to whatever the caller's list already holds.
        for (const JsonDocumentError& error : command->errors())
            errors->append(error.message);
    }
    return _document->libraryAsReference().getClassWithUUID(uuid);
}


// Pushes exactly one command and opens no macro, so it can stand alone, as in duplicateClass(), or
// become part of the macro of copyPackageInto(). Source and destination must not be null, since
// the failure message reads both.
Class* SystemDocumentHandler::copyClassInto(Class* source, Package* destination, const QString& name)
{
    auto* command = new CopyClassCommand(source, destination, name);
    UndoRedo::instance().push(command);
    const QString uuid = command->uuid();
    if (uuid.isEmpty() || (_document == nullptr))
    {
        qWarning() << "Failed to copy class" << source->fullyQualifiedName() << "into"
                   << destination->fullyQualifiedName() << "with the name" << name;
        return nullptr;
    }
    return _document->libraryAsReference().getClassWithUUID(uuid);
}


// Copies the package itself first and then its children into the new package, calling itself for
// sub-packages. The outermost call holds the macro, so the whole tree is one undo step. The root
// cannot be copied, because every destination counts as below it. A child that fails to copy
// leaves a warning, and the new package is still returned.
Package* SystemDocumentHandler::copyPackageInto(Package* source, Package* destination, const QString& name,
                                                bool inMacro)
{
    assert(source != nullptr);
    assert(destination != nullptr);
    assert(!name.isEmpty());
    // A copy into the source itself would grow the tree it walks.
    if (isSamePackageOrBelow(destination->fullyQualifiedName(), source->fullyQualifiedName()))
    {
        qWarning() << "Cannot copy package" << source->fullyQualifiedName() << "into itself or below itself"
                   << destination->fullyQualifiedName();
        return nullptr;
    }

    // Taken before the copy command runs, so the loop below walks the children the source had at
    // the start.
    const QList<PackageOrElement*> children = source->packagesAndElementsList();
    // A package without children needs a single command, which is an undo step by itself. Nested
    // calls have inMacro set and leave the macro to the outermost call.
    const bool macroOpened = !children.isEmpty() && !inMacro;
    if (macroOpened)
        UndoRedo::instance().beginMacro(tr("Copy package"));

    auto* command = new CopyPackageCommand(source, destination, name);
    UndoRedo::instance().push(command);
    const QString uuid = command->uuid();
    Package* newPackage = nullptr;
    // A failure does not return from here, because a macro opened above still has to be ended
    // below.
    if (uuid.isEmpty() || (_document == nullptr))
    {
        qWarning() << "Failed to copy package" << source->fullyQualifiedName() << "into"
                   << destination->fullyQualifiedName() << "with the name" << name;
    }
    else
    {
        newPackage = _document->libraryAsReference().getPackageWithUUID(uuid);
        assert(newPackage != nullptr);
        for (PackageOrElement* child : children)
        {
            // There is a child, so either this call opened a macro or its caller had one open. The
            // last argument is therefore true for each nested call, and none of them opens a macro
            // of its own.
            if (auto* subPackage = qobject_cast<Package*>(child))
                copyPackageInto(subPackage, newPackage, subPackage->name(), macroOpened || inMacro);
            else if (auto* systemClass = qobject_cast<Class*>(child))
                copyClassInto(systemClass, newPackage, systemClass->name());
        }
    }
    if (macroOpened)
        UndoRedo::instance().endMacro();
    return newPackage;
}


// Copies the class next to itself. The caller supplies the new name, and it must not be empty.
Class* SystemDocumentHandler::duplicateClass(Class* systemClass, const QString& name)
{
    assert(systemClass != nullptr);
    assert(!name.isEmpty());
    // The package that holds the class is found through its QObject parent, so the class must
    // already be placed in a package.
    auto* parentPackage = qobject_cast<Package*>(systemClass->parent());
    assert(parentPackage != nullptr);
    return copyClassInto(systemClass, parentPackage, name);
}


// Copies the whole tree next to itself under the new name. The destination is the parent, which is
// neither the package nor below it, so the check in copyPackageInto() lets it pass.
Package* SystemDocumentHandler::duplicatePackage(Package* package, const QString& name)
{
    assert(package != nullptr);
    auto* parentPackage = qobject_cast<Package*>(package->parent());
    assert(parentPackage != nullptr);
    assert(!name.isEmpty());
    // No macro is open at this point, so copyPackageInto() is told to open its own if the package
    // has children.
    return copyPackageInto(package, parentPackage, name, false);
}


// Moves with one command if the target exists, and an empty path stands for the root. Otherwise
// the target is created first and both changes share one macro, so a single undo puts the class
// back and removes the new package.
void SystemDocumentHandler::moveClassToPackage(Class* systemClass, const QString& packagePath)
{
    assert(_library != nullptr);
    assert(systemClass != nullptr);
    UndoRedo& undoRedo = UndoRedo::instance();
    if (packagePath.isEmpty() || _library->packageExists(packagePath))
    {
        undoRedo.push(new MoveClassToPackageCommand(systemClass, packagePath));
        return;
    }
    undoRedo.beginMacro(tr("Move to new package"));
    // The package has to exist before the move command runs; on undo the order is reversed and the
    // class leaves before the package goes. The last argument keeps createPackage() from handling
    // a macro of its own. The variable is read only by the assert, which disappears in builds with
    // NDEBUG, hence the attribute.
    [[maybe_unused]] Package* newPackage = createPackage(systemClass->plugin(), packagePath, SystemDocumentColor::GREY,
                                                         SystemDocumentIcon::ICON_PACKAGE, true);
    assert(newPackage != nullptr);
    undoRedo.push(new MoveClassToPackageCommand(systemClass, packagePath));
    undoRedo.endMacro();
}


// A refused move is only logged; it puts nothing on the undo stack and the caller gets no result
// to check.
void SystemDocumentHandler::movePackageToPackage(Package* package, const QString& packagePath)
{
    assert(package != nullptr);
    const QString cleanPath = PackageOrElement::cleanPackage(packagePath);
    // Moving A to itself or to a package below A would make A its own ancestor. The root has an
    // empty name, so the test is true for each target and the root can never be moved.
    if (isSamePackageOrBelow(cleanPath, package->fullyQualifiedName()))
    {
        qWarning() << "Cannot move package" << package->fullyQualifiedName() << "into itself or below itself"
                   << cleanPath;
        return;
    }
    UndoRedo::instance().push(new MovePackageToPackageCommand(package, packagePath));
}


// An unchanged name pushes nothing, so the undo stack gets no step without an effect. The package,
// colour, icon, description and version setters below follow the same rule.
void SystemDocumentHandler::updateClassName(Class* systemClass, const QString& name)
{
    assert(systemClass != nullptr);
    if (systemClass->name() != name)
        UndoRedo::instance().push(new UpdateClassNameCommand(systemClass, name));
}


// The comparison uses the package's own name, not its qualified path, so name is the last part
// only.
void SystemDocumentHandler::updatePackageName(Package* package, const QString& name)
{
    assert(package != nullptr);
    if (package->name() != name)
        UndoRedo::instance().push(new UpdatePackageNameCommand(package, name));
}


// One command type serves packages and classes alike, because the colour belongs to their common
// base. The icon, description and version setters share this design.
void SystemDocumentHandler::updatePackageOrClassColor(PackageOrClass* packageOrClass, SystemDocumentColor::Value color)
{
    assert(packageOrClass != nullptr);
    if (packageOrClass->color() != color)
        UndoRedo::instance().push(new UpdatePackageOrClassColorCommand(packageOrClass, color));
}


// Setting the icon that is already shown leaves the undo stack as it is.
void SystemDocumentHandler::updatePackageOrClassIcon(PackageOrClass* packageOrClass, SystemDocumentIcon::Value icon)
{
    assert(packageOrClass != nullptr);
    if (packageOrClass->icon() != icon)
        UndoRedo::instance().push(new UpdatePackageOrClassIconCommand(packageOrClass, icon));
}


// The texts are compared exactly, so a difference in spaces or case alone is already a change and
// makes an undo step.
void SystemDocumentHandler::updatePackageOrClassDescription(PackageOrClass* packageOrClass, const QString& description)
{
    assert(packageOrClass != nullptr);
    if (packageOrClass->description() != description)
        UndoRedo::instance().push(new UpdatePackageOrClassDescriptionCommand(packageOrClass, description));
}


// The version is handled as plain text: it is neither parsed nor checked for order, so a lower one
// is accepted like any other.
void SystemDocumentHandler::updatePackageOrClassVersion(PackageOrClass* packageOrClass, const QString& version)
{
    assert(packageOrClass != nullptr);
    if (packageOrClass->version() != version)
        UndoRedo::instance().push(new UpdatePackageOrClassVersionCommand(packageOrClass, version));
}


// Allows the deletion for every class and leaves the caller's flags as they were.
bool SystemDocumentHandler::canDeleteClassPattern(Class* systemClass, CanDeleteClassFlags* reasons) const
{
    assert(systemClass != nullptr && "systemClass");
    Q_UNUSED(reasons)
    return true;
}


// The permission check sits here and not in _deleteClass(). Code that calls the helper directly
// must have made the check already, as deletePackage() does for all its classes together.
void SystemDocumentHandler::deleteClass(Class* systemClass)
{
    assert(systemClass != nullptr && "systemClass");
    if (!canDeleteClass(systemClass))
    {
        qWarning() << "Can not delete class" << systemClass->fullyQualifiedName();
        return;
    }
    _deleteClass(systemClass, false);
}


// Removes the instances view by view and then the class, without asking whether that is allowed.
// With inMacro set, the commands join the caller's macro; otherwise they get their own, so that
// one undo restores the class and its instances.
void SystemDocumentHandler::_deleteClass(Class* systemClass, bool inMacro)
{
    assert(_document != nullptr && "_document");
    assert(systemClass != nullptr && "systemClass");
    if (!inMacro)
        UndoRedo::instance().beginMacro(tr("Delete class"));
    const SystemView* ownPattern = systemClass->pattern();
    // Copied into a list before any command runs, so the loop does not depend on the document's
    // own container while instances are being deleted.
    const QList<SystemView*> views = _document->allSystemViewsAsReference().toList();
    for (SystemView* view : views)
    {
        // The class's own pattern is left alone: instances inside it get no delete commands here.
        if (view == ownPattern)
            continue;
        // An instance may sit inside another instance of the class and go with it.
        QList<QPointer<SystemViewClassInstance>> instances;
        for (SystemViewClassInstance* instance : view->getAllInstancesOfClass(systemClass))
            instances.append(instance);
        for (SystemViewClassInstance* instance : std::as_const(instances))
        {
            // A QPointer becomes null when its object is destroyed, so an instance that went with
            // its container is passed over instead of being deleted a second time. Raw pointers
            // would dangle here.
            if (instance != nullptr)
                _deleteInstance(instance, true);
        }
    }
    // Comes after the instances, and undo runs backwards: the class is restored before the
    // instances that need it.
    UndoRedo::instance().push(new DeleteClassCommand(systemClass));
    if (!inMacro)
        UndoRedo::instance().endMacro();
}


// Either the whole tree goes or nothing does: the check covers all classes before the first
// command is pushed. Then all classes are deleted, and after them the packages from the innermost
// outwards, in a single macro.
void SystemDocumentHandler::deletePackage(Package* package)
{
    assert(package != nullptr && "package");
    if (!canDeletePackage(package))
    {
        qWarning() << "Can not delete package" << package->fullyQualifiedName();
        return;
    }
    QList<Class*> classes;
    QList<Package*> packages;
    // Both lists are complete before the first deletion, because the commands below change the
    // tree that this call walks.
    s_collectClassesAndPackages(package, classes, packages);

    UndoRedo::instance().beginMacro(tr("Delete package"));
    // Each call reads the document's views anew and so works on the state that the classes deleted
    // before it have left. The flag keeps the nested calls inside the macro opened above.
    for (Class* systemClass : std::as_const(classes))
        _deleteClass(systemClass, true);
    // Made as it runs: each package is empty by then, and holds only itself.
    for (Package* emptied : std::as_const(packages))
        UndoRedo::instance().push(new DeletePackageCommand(emptied));
    UndoRedo::instance().endMacro();
}


// A class has at most one pattern. A second request is logged and leaves the existing pattern and
// the undo stack untouched.
void SystemDocumentHandler::createClassPattern(Class* systemClass)
{
    assert(systemClass != nullptr && "systemClass");
    if (systemClass->hasPattern())
    {
        qWarning() << "Class" << systemClass->fullyQualifiedName()
                   << "already has a pattern. Cannot create another one.";
        return;
    }
    UndoRedo::instance().push(new CreateClassPatternCommand(systemClass));
}


void SystemDocumentHandler::deleteClassPattern(Class* systemClass)
{
    assert(systemClass != nullptr && "systemClass");
    if (canDeleteClassPattern(systemClass))
        _deleteClassPattern(systemClass);
}


// Makes no check of its own; deleteClassPattern() asks canDeleteClassPattern() first. One command
// is the whole step, so no macro is needed.
void SystemDocumentHandler::_deleteClassPattern(Class* systemClass)
{
    assert(systemClass != nullptr && "systemClass");
    UndoRedo::instance().push(new DeleteClassPatternCommand(systemClass));
}


// IOs -----------------------------------------------------------------------------

void SystemDocumentHandler::createIO(Class* systemClass, IOType::Value type, const QString& name,
                                     IOValueType::Value valueType, qint64 index)
{
    assert(systemClass != nullptr && "systemClass");
    // The undo removes by name: it must find what the redo made, and only that.
    const QString validName = systemClass->generateValidIONameFromPreviousName(type, QString(), name);
    UndoRedo& undoRedo = UndoRedo::instance();
    // For types without a counterpart on the instances the class command is the whole change and
    // forms an undo step alone. A macro is opened only when more commands can follow.
    const bool shown = s_classMembersIsShownOnInstances(type);
    if (shown)
        undoRedo.beginMacro(tr("Add IO to class"));
    // The class comes first because the instance commands refer to the new IO by type and name, so
    // it must exist by then. Undo runs the other way and clears the instances before the class.
    undoRedo.push(new AddClassIOCommand(systemClass, type, validName, valueType, index));
    if (!shown)
        return;
    // The instances get the corrected name and the same index as the class, so both sides describe
    // the same IO at the same place.
    for (SystemViewClassInstance* instance : s_classMembersInstances(_document, systemClass))
        undoRedo.push(new ClassInstanceClassIOAddedCommand(instance, type, validName, index));
    undoRedo.endMacro();
}


void SystemDocumentHandler::createIOFromJson(Class* systemClass, IOType::Value type, const QJsonObject& json)
{
    assert(systemClass != nullptr && "systemClass");
    // A missing or non-text name in the JSON gives an empty string, so the class always makes the
    // final choice. The empty previous name marks this as a new IO and not as a renaming.
    const QString name =
        systemClass->generateValidIONameFromPreviousName(type, QString(), json.value(IO::JSON_KEY_NAME).toString());
    UndoRedo& undoRedo = UndoRedo::instance();
    undoRedo.beginMacro(tr("Create IO from json"));
    // The corrected name is passed beside the JSON because it may differ from the one inside. The
    // instance commands below use it as well, so they find the IO under the name it really has.
    undoRedo.push(new AddClassIOFromJsonCommand(systemClass, type, name, json, -1));
    for (SystemViewClassInstance* instance : s_classMembersInstances(_document, systemClass))
        undoRedo.push(new ClassInstanceClassIOAddedCommand(instance, type, name, -1));
    undoRedo.endMacro();
}


void SystemDocumentHandler::duplicateIO(Class* systemClass, IO* io, const QString& name)
{
    assert(systemClass != nullptr && "systemClass");
    assert(io != nullptr && "io");
    assert(!name.isEmpty() && "!name.isEmpty()");
    const IOType::Value type = io->type();
    // The name asked for is a wish: the class may return a different one, and from here on only
    // that one is used, for the class and the instances.
    const QString validName = systemClass->generateValidIONameFromPreviousName(type, QString(), name);
    // The copy goes directly behind its original: for an IO at index 2 it is inserted at 3.
    const qint64 index = systemClass->getIOIndex(io) + 1;
    UndoRedo& undoRedo = UndoRedo::instance();
    if (!s_classMembersIsShownOnInstances(type))
    {
        undoRedo.push(new DuplicateClassIOCommand(systemClass, io, validName, index));
        return;
    }
    undoRedo.beginMacro(tr("Duplicate IO"));
    undoRedo.push(new DuplicateClassIOCommand(systemClass, io, validName, index));
    // To an instance a duplicate is simply an added IO, so the command is the one createIO() uses.
    for (SystemViewClassInstance* instance : s_classMembersInstances(_document, systemClass))
        undoRedo.push(new ClassInstanceClassIOAddedCommand(instance, type, validName, index));
    undoRedo.endMacro();
}


void SystemDocumentHandler::moveIO(Class* systemClass, IO* io, qint64 fromIndex, qint64 toIndex)
{
    assert(systemClass != nullptr && "systemClass");
    assert(io != nullptr && "io");
    UndoRedo& undoRedo = UndoRedo::instance();
    // The type is read from the IO itself. Only inputs and outputs have an order on the instances
    // that must follow the class.
    const bool shown = s_classMembersIsShownOnInstances(io->type());
    if (shown)
        undoRedo.beginMacro(tr("Move IO in class"));
    undoRedo.push(new MoveClassIOCommand(systemClass, io, fromIndex, toIndex));
    // No macro was opened for these types, so leaving here skips no endMacro().
    if (!shown)
        return;
    // The instances repeat the move with the same two indices, which keeps their order equal to
    // that of the class.
    for (SystemViewClassInstance* instance : s_classMembersInstances(_document, systemClass))
        undoRedo.push(new ClassInstanceIOMovedCommand(instance, io, fromIndex, toIndex));
    undoRedo.endMacro();
}


// Takes away, for each instance, first the links of the IO and then the IO itself, and only at the
// end the IO of the class. With inMacro set, the caller's macro collects all these commands.
void SystemDocumentHandler::deleteIO(Class* systemClass, IO* io, bool inMacro)
{
    assert(systemClass != nullptr && "systemClass");
    assert(io != nullptr && "io");
    // Read before any command runs, while the IO still has its place. The instance commands and
    // the class command all receive this same position.
    const qint64 index = systemClass->getIOIndex(io);
    UndoRedo& undoRedo = UndoRedo::instance();
    const bool shown = s_classMembersIsShownOnInstances(io->type());
    const bool macroOpened = shown && !inMacro;
    if (macroOpened)
        undoRedo.beginMacro(tr("Remove IO from class"));
    if (shown)
    {
        for (SystemViewClassInstance* instance : s_classMembersInstances(_document, systemClass))
        {
            // Translates the IO of the class into the one this instance shows for it. An instance
            // without such a counterpart has neither links nor an IO to remove.
            SystemViewIO* instanceIO = instance->getClassIO(io);
            if (instanceIO == nullptr)
                continue;
            // A copy with guarded pointers: deleting links changes what the view would return, and
            // a link that is destroyed meanwhile turns null and is skipped below.
            QList<QPointer<SystemViewLink>> links;
            for (SystemViewLink* link : instance->systemView()->getLinksForInstanceIO(instanceIO))
                links.append(link);
            // Links are deleted from last to first, because undo reverses the order again: L1, L2,
            // L3 are deleted as 3, 2, 1 and come back as 1, 2, 3.
            for (auto it = links.crbegin(); it != links.crend(); ++it)
            {
                if (*it != nullptr)
                    _deleteLink(*it);
            }
            // Pushed after the links are gone, so no link is left attached to the IO that this
            // command removes. On undo the IO returns before its links.
            undoRedo.push(new ClassInstanceClassIORemovedCommand(instance, io, index));
        }
    }
    // Last of all, because the lookups and commands above still need the IO as a member of its
    // class.
    undoRedo.push(new RemoveClassIOCommand(systemClass, io, index));
    if (macroOpened)
        undoRedo.endMacro();
}


void SystemDocumentHandler::updateIOName(Class* systemClass, IO* io, const QString& name)
{
    assert(systemClass != nullptr && "systemClass");
    assert(io != nullptr && "io");
    // The current name is passed along so that the class can tell a renaming from a new IO. If the
    // corrected name equals the current one, nothing is pushed.
    const QString validName = systemClass->generateValidIONameFromPreviousName(io->type(), io->name(), name);
    if (validName == io->name())
        return;
    UndoRedo& undoRedo = UndoRedo::instance();
    const QList<SystemViewClassInstance*> instances = s_classMembersInstances(_document, systemClass);
    // Without instances the class command is the only one and needs no macro. The same list
    // decides about opening and ending, so the two always match.
    if (!instances.isEmpty())
        undoRedo.beginMacro(tr("Update IO name"));
    // Here the instances come before the class, the reverse of createIO(): while these commands
    // are made and first run, the IO still has its old name. Undo gives the class its old name
    // back first.
    for (SystemViewClassInstance* instance : instances)
        undoRedo.push(new ClassInstanceUpdateIONameCommand(instance, io, validName));
    undoRedo.push(new UpdateClassIONameCommand(systemClass, io, validName));
    if (!instances.isEmpty())
        undoRedo.endMacro();
}


void SystemDocumentHandler::updateIOValueType(Class* systemClass, IO* io, IOValueType::Value valueType)
{
    assert(systemClass != nullptr && "systemClass");
    assert(io != nullptr && "io");
    // Saved now because the command below changes the IO, and the hook that runs afterwards needs
    // the old type.
    const IOValueType::Value previousValueType = io->valueType();
    if (previousValueType == valueType)
        return;
    UndoRedo& undoRedo = UndoRedo::instance();
    // The class says beforehand whether its hooks push commands. If it pushes some without saying
    // so, they end up as separate undo steps next to the type change.
    const bool macroOpened = systemClass->hasUndoRedoCommandsWhenUpdatingIOValueType();
    if (macroOpened)
        undoRedo.beginMacro(tr("Change IO value type"));
    // The two hooks enclose the change: this one sees the IO with its old type and is told the new
    // one, the later one sees the new type and is told the old one.
    systemClass->applyUndoRedoCommandsBeforeUpdatingIOValueType(io, valueType);
    undoRedo.push(new UpdateClassIOValueTypeCommand(systemClass, io, valueType));
    systemClass->applyUndoRedoCommandsAfterUpdatingIOValueType(io, previousValueType);
    if (macroOpened)
        undoRedo.endMacro();
}


// Services ------------------------------------------------------------------------

void SystemDocumentHandler::createService(Class* systemClass, const QString& name, qint64 index)
{
    assert(_document != nullptr && "_document");
    assert(systemClass != nullptr && "systemClass");
    // The name is settled before the first command, because the class and all its instances must
    // get the same one.
    const QString validName = systemClass->generateValidServiceNameFromPreviousName(QString(), name);
    UndoRedo& undoRedo = UndoRedo::instance();
    undoRedo.beginMacro(tr("Add service to class"));
    undoRedo.push(new AddClassServiceCommand(systemClass, validName, index));
    // Unlike the commands for added IOs, these carry no index: an instance is told only the name
    // of the new service.
    for (SystemViewClassInstance* instance : s_classMembersInstances(_document, systemClass))
        undoRedo.push(new ClassInstanceServiceAddedCommand(instance, validName));
    undoRedo.endMacro();
}


void SystemDocumentHandler::createServiceFromJson(Class* systemClass, const QJsonObject& json)
{
    assert(systemClass != nullptr && "systemClass");
    // As with IOs, a missing name gives an empty string, and the class turns it into a usable
    // name.
    const QString name = systemClass->generateValidServiceNameFromPreviousName(
        QString(), json.value(ServiceCommon::JSON_KEY_NAME).toString());
    UndoRedo& undoRedo = UndoRedo::instance();
    undoRedo.beginMacro(tr("Create service from json"));
    undoRedo.push(new AddClassServiceFromJsonCommand(systemClass, name, json, -1));
    // The instances are told the corrected name and not the one in the JSON, since the service is
    // stored under the corrected one.
    for (SystemViewClassInstance* instance : s_classMembersInstances(_document, systemClass))
        undoRedo.push(new ClassInstanceServiceAddedCommand(instance, name));
    undoRedo.endMacro();
}


void SystemDocumentHandler::duplicateService(Class* systemClass, Service* service, const QString& name)
{
    assert(systemClass != nullptr && "systemClass");
    assert(service != nullptr && "service");
    assert(!name.isEmpty() && "!name.isEmpty()");
    const QString validName = systemClass->generateValidServiceNameFromPreviousName(QString(), name);
    // The copy follows its original: a service at index 0 gets its copy at index 1.
    const qint64 index = systemClass->getServiceIndex(service) + 1;
    // The instances show the copy as well, as they show any new service of their class.
    const QList<SystemViewClassInstance*> instances =
        (_document != nullptr) ? s_classMembersInstances(_document, systemClass) : QList<SystemViewClassInstance*>();
    UndoRedo& undoRedo = UndoRedo::instance();
    if (!instances.isEmpty())
        undoRedo.beginMacro(tr("Duplicate service"));
    undoRedo.push(new DuplicateClassServiceCommand(systemClass, service, validName, index));
    for (SystemViewClassInstance* instance : instances)
        undoRedo.push(new ClassInstanceServiceAddedCommand(instance, validName));
    if (!instances.isEmpty())
        undoRedo.endMacro();
}


// One command for the class is enough, because the service commands of the instances carry no
// position that would have to follow.
void SystemDocumentHandler::moveService(Class* systemClass, qint64 fromIndex, qint64 toIndex)
{
    assert(systemClass != nullptr && "systemClass");
    UndoRedo::instance().push(new MoveClassServiceCommand(systemClass, fromIndex, toIndex));
}


void SystemDocumentHandler::deleteService(Class* systemClass, Service* service)
{
    assert(_document != nullptr && "_document");
    assert(systemClass != nullptr && "systemClass");
    assert(service != nullptr && "service");
    UndoRedo& undoRedo = UndoRedo::instance();
    // The list is built before any command runs and decides both whether a macro opens and whether
    // it ends.
    const QList<SystemViewClassInstance*> instances = s_classMembersInstances(_document, systemClass);
    if (!instances.isEmpty())
        undoRedo.beginMacro(tr("Remove service from class"));
    // The instances go first, while the service is still a member of the class. Undo then returns
    // the service to the class before the instances take it up again.
    for (SystemViewClassInstance* instance : instances)
        undoRedo.push(new ClassInstanceServiceRemovedCommand(instance, service));
    // The index is looked up as the command is made, after the instance commands have run but
    // before the class loses the service.
    undoRedo.push(new RemoveClassServiceCommand(systemClass, service, systemClass->getServiceIndex(service)));
    if (!instances.isEmpty())
        undoRedo.endMacro();
}


void SystemDocumentHandler::updateServiceName(Class* systemClass, Service* service, const QString& name)
{
    assert(systemClass != nullptr && "systemClass");
    assert(service != nullptr && "service");
    // The class may alter the wish, so the result is what gets compared: a wish that ends up as
    // the current name pushes nothing.
    const QString validName = systemClass->generateValidServiceNameFromPreviousName(service->name(), name);
    if (validName == service->name())
        return;
    assert(_document != nullptr && "_document");
    UndoRedo& undoRedo = UndoRedo::instance();
    const QList<SystemViewClassInstance*> instances = s_classMembersInstances(_document, systemClass);
    if (!instances.isEmpty())
        undoRedo.beginMacro(tr("Update service name"));
    // As in updateIOName(), the instances are handled while the service still has its old name,
    // and the class follows.
    for (SystemViewClassInstance* instance : instances)
        undoRedo.push(new ClassInstanceUpdateServiceNameCommand(instance, service, validName));
    undoRedo.push(new UpdateClassServiceNameCommand(systemClass, service, validName));
    if (!instances.isEmpty())
        undoRedo.endMacro();
}


// Service arguments ---------------------------------------------------------------

void SystemDocumentHandler::createServiceArgument(Class* systemClass, Service* service, const QString& name,
                                                  IOValueType::Value valueType, qint64 index)
{
    assert(systemClass != nullptr && "systemClass");
    assert(service != nullptr && "service");
    // The service chooses the final name and not the class, so an argument's name is settled among
    // the arguments of its own service.
    const QString validName = service->generateValidArgumentNameFromPreviousName(QString(), name);
    // Arguments need no commands for the instances: one command on the class is the whole undo
    // step. The same holds for replies and their arguments below.
    UndoRedo::instance().push(new AddClassArgumentToServiceCommand(systemClass, service, validName, valueType, index));
}


void SystemDocumentHandler::createServiceArgumentFromJson(Class* systemClass, Service* service,
                                                          const QJsonObject& json)
{
    assert(systemClass != nullptr && "systemClass");
    assert(service != nullptr && "service");
    // The name is read under the argument's own key, and a missing one arrives as an empty string
    // for the service to replace.
    const QString name = service->generateValidArgumentNameFromPreviousName(
        QString(), json.value(ServiceArgument::JSON_KEY_NAME).toString());
    UndoRedo::instance().push(new AddClassArgumentToServiceFromJsonCommand(systemClass, service, name, json, -1));
}


void SystemDocumentHandler::duplicateServiceArgument(Class* systemClass, Service* service,
                                                     ServiceArgument* argument, const QString& name)
{
    assert(systemClass != nullptr && "systemClass");
    assert(service != nullptr && "service");
    assert(argument != nullptr && "argument");
    assert(!name.isEmpty() && "!name.isEmpty()");
    const QString validName = service->generateValidArgumentNameFromPreviousName(QString(), name);
    // The copy is placed one behind the original, so the argument at index 1 is copied to index 2
    // and later ones shift back.
    UndoRedo::instance().push(new DuplicateClassServiceArgumentCommand(
        systemClass, service, argument, validName, service->getArgumentIndex(argument) + 1));
}


void SystemDocumentHandler::moveServiceArgument(Class* systemClass, Service* service, qint64 fromIndex,
                                                qint64 toIndex)
{
    assert(systemClass != nullptr && "systemClass");
    assert(service != nullptr && "service");
    // Both positions count within this one service, so an argument cannot be moved to another
    // service this way.
    UndoRedo::instance().push(new MoveClassServiceArgumentCommand(systemClass, service, fromIndex, toIndex));
}


void SystemDocumentHandler::deleteServiceArgument(Class* systemClass, Service* service, ServiceArgument* argument)
{
    assert(systemClass != nullptr && "systemClass");
    assert(service != nullptr && "service");
    assert(argument != nullptr && "argument");
    // The position is looked up before the command runs, while the argument is still in the
    // service.
    UndoRedo::instance().push(new RemoveClassArgumentFromServiceCommand(systemClass, service, argument,
                                                                         service->getArgumentIndex(argument)));
}


void SystemDocumentHandler::updateServiceArgumentName(Class* systemClass, Service* service,
                                                      ServiceArgument* argument, const QString& name)
{
    assert(systemClass != nullptr && "systemClass");
    assert(service != nullptr && "service");
    assert(argument != nullptr && "argument");
    // Passing the current name marks a renaming. The comparison that follows uses the corrected
    // name, so a wish that leads back to the old name makes no undo step.
    const QString validName = service->generateValidArgumentNameFromPreviousName(argument->name(), name);
    if (validName != argument->name())
        UndoRedo::instance().push(
            new UpdateClassServiceArgumentNameCommand(systemClass, service, argument, validName));
}


void SystemDocumentHandler::updateServiceArgumentValueType(Class* systemClass, Service* service,
                                                           ServiceArgument* argument, IOValueType::Value valueType)
{
    assert(systemClass != nullptr && "systemClass");
    assert(service != nullptr && "service");
    assert(argument != nullptr && "argument");
    // There are no class hooks around this change, unlike in updateIOValueType(), so a single
    // command without a macro is enough.
    UndoRedo::instance().push(
        new UpdateClassServiceArgumentValueTypeCommand(systemClass, service, argument, valueType));
}


// Replies -------------------------------------------------------------------------

void SystemDocumentHandler::createReply(Class* systemClass, Service* service, const QString& name, qint64 index)
{
    assert(systemClass != nullptr && "systemClass");
    assert(service != nullptr && "service");
    // Replies belong to a service, so the service settles their names. The class is passed on only
    // for the command.
    const QString validName = service->generateValidReplyNameFromPreviousName(QString(), name);
    UndoRedo::instance().push(new AddClassReplyCommand(systemClass, service, validName, index));
}


void SystemDocumentHandler::createReplyFromJson(Class* systemClass, Service* service, const QJsonObject& json)
{
    assert(systemClass != nullptr && "systemClass");
    assert(service != nullptr && "service");
    // Replies share the name key with services, while arguments are read with the key of
    // ServiceArgument.
    const QString name = service->generateValidReplyNameFromPreviousName(
        QString(), json.value(ServiceCommon::JSON_KEY_NAME).toString());
    // The corrected name travels beside the JSON, whose own name may be missing or different.
    UndoRedo::instance().push(new AddClassReplyFromJsonCommand(systemClass, service, name, json, -1));
}


void SystemDocumentHandler::duplicateReply(Class* systemClass, Service* service, Reply* reply, const QString& name)
{
    assert(systemClass != nullptr && "systemClass");
    assert(service != nullptr && "service");
    assert(reply != nullptr && "reply");
    assert(!name.isEmpty() && "!name.isEmpty()");
    const QString validName = service->generateValidReplyNameFromPreviousName(QString(), name);
    // The position comes from the original in the same service: a reply at index 3 is copied to
    // index 4.
    UndoRedo::instance().push(
        new DuplicateClassReplyCommand(systemClass, service, reply, validName, service->getReplyIndex(reply) + 1));
}


void SystemDocumentHandler::moveReply(Class* systemClass, Service* service, qint64 fromIndex, qint64 toIndex)
{
    assert(systemClass != nullptr && "systemClass");
    assert(service != nullptr && "service");
    // The indices are passed on unchanged and refer to the replies of this service, not to its
    // arguments, which have a move command of their own.
    UndoRedo::instance().push(new MoveClassReplyCommand(systemClass, service, fromIndex, toIndex));
}


void SystemDocumentHandler::deleteReply(Class* systemClass, Service* service, Reply* reply)
{
    assert(systemClass != nullptr && "systemClass");
    assert(service != nullptr && "service");
    assert(reply != nullptr && "reply");
    // The index is taken while the reply is still listed, since it could not be found after the
    // removal.
    UndoRedo::instance().push(
        new RemoveClassReplyCommand(systemClass, service, reply, service->getReplyIndex(reply)));
}


void SystemDocumentHandler::updateReplyName(Class* systemClass, Service* service, Reply* reply, const QString& name)
{
    assert(systemClass != nullptr && "systemClass");
    assert(service != nullptr && "service");
    assert(reply != nullptr && "reply");
    // The same steps as for services: the wish is corrected with regard to the current name, and
    // only a real difference is pushed.
    const QString validName = service->generateValidReplyNameFromPreviousName(reply->name(), name);
    if (validName != reply->name())
        UndoRedo::instance().push(new UpdateClassReplyNameCommand(systemClass, service, reply, validName));
}


// Reply arguments -----------------------------------------------------------------

void SystemDocumentHandler::createReplyArgument(Class* systemClass, Service* service, Reply* reply,
                                                const QString& name, IOValueType::Value valueType, qint64 index)
{
    assert(systemClass != nullptr && "systemClass");
    assert(service != nullptr && "service");
    assert(reply != nullptr && "reply");
    // Here the reply settles the name, as its arguments form a list separate from those of the
    // service. Service and class only tell the command where the reply belongs.
    const QString validName = reply->generateValidArgumentNameFromPreviousName(QString(), name);
    UndoRedo::instance().push(
        new AddClassArgumentToReplyCommand(systemClass, service, reply, validName, valueType, index));
}


void SystemDocumentHandler::createReplyArgumentFromJson(Class* systemClass, Service* service, Reply* reply,
                                                        const QJsonObject& json)
{
    assert(systemClass != nullptr && "systemClass");
    assert(service != nullptr && "service");
    assert(reply != nullptr && "reply");
    // The arguments of replies and services are the same type, so both are read with the same name
    // key.
    const QString name = reply->generateValidArgumentNameFromPreviousName(
        QString(), json.value(ServiceArgument::JSON_KEY_NAME).toString());
    UndoRedo::instance().push(new AddClassArgumentToReplyFromJsonCommand(systemClass, service, reply, name, json, -1));
}


void SystemDocumentHandler::duplicateReplyArgument(Class* systemClass, Service* service, Reply* reply,
                                                   ServiceArgument* argument, const QString& name)
{
    assert(systemClass != nullptr && "systemClass");
    assert(service != nullptr && "service");
    assert(reply != nullptr && "reply");
    assert(argument != nullptr && "argument");
    assert(!name.isEmpty() && "!name.isEmpty()");
    const QString validName = reply->generateValidArgumentNameFromPreviousName(QString(), name);
    // The index comes from the reply and not from the service: an argument at index 0 of the reply
    // gets its copy at index 1 there.
    UndoRedo::instance().push(new DuplicateClassReplyArgumentCommand(systemClass, service, reply, argument,
                                                                     validName, reply->getArgumentIndex(argument) + 1));
}


void SystemDocumentHandler::moveReplyArgument(Class* systemClass, Service* service, Reply* reply, qint64 fromIndex,
                                              qint64 toIndex)
{
    assert(systemClass != nullptr && "systemClass");
    assert(service != nullptr && "service");
    assert(reply != nullptr && "reply");
    // Both indices count within the reply. Using positions from the service's own argument list
    // would move the wrong entry.
    UndoRedo::instance().push(new MoveClassReplyArgumentCommand(systemClass, service, reply, fromIndex, toIndex));
}


void SystemDocumentHandler::deleteReplyArgument(Class* systemClass, Service* service, Reply* reply,
                                                ServiceArgument* argument)
{
    assert(systemClass != nullptr && "systemClass");
    assert(service != nullptr && "service");
    assert(reply != nullptr && "reply");
    assert(argument != nullptr && "argument");
    // The reply is asked for the position before the command takes the argument out of it.
    UndoRedo::instance().push(new RemoveClassArgumentFromReplyCommand(systemClass, service, reply, argument,
                                                                       reply->getArgumentIndex(argument)));
}


void SystemDocumentHandler::updateReplyArgumentName(Class* systemClass, Service* service, Reply* reply,
                                                    ServiceArgument* argument, const QString& name)
{
    assert(systemClass != nullptr && "systemClass");
    assert(service != nullptr && "service");
    assert(reply != nullptr && "reply");
    assert(argument != nullptr && "argument");
    // The current name goes in with the wish, so the reply can treat this as a renaming; an
    // unchanged result is dropped.
    const QString validName = reply->generateValidArgumentNameFromPreviousName(argument->name(), name);
    if (validName != argument->name())
        UndoRedo::instance().push(
            new UpdateClassReplyArgumentNameCommand(systemClass, service, reply, argument, validName));
}


void SystemDocumentHandler::updateReplyArgumentValueType(Class* systemClass, Service* service, Reply* reply,
                                                         ServiceArgument* argument, IOValueType::Value valueType)
{
    assert(systemClass != nullptr && "systemClass");
    assert(service != nullptr && "service");
    assert(reply != nullptr && "reply");
    assert(argument != nullptr && "argument");
    // The command gets the whole chain from class through service and reply to the argument, and
    // forms one undo step without touching any instance.
    UndoRedo::instance().push(
        new UpdateClassReplyArgumentValueTypeCommand(systemClass, service, reply, argument, valueType));
}
