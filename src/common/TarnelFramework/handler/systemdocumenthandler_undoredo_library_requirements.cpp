// SystemDocumentHandler: editing of requirements and requirement packages.

#include "systemdocumenthandler.h"
#include "systemdocumenthandler_p.h"

#include <QDebug>

#include <cassert>

#include <TarnelFramework/document/reservedrequirementtype.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/requirement.h>
#include <TarnelFramework/document/library/requirementpackage.h>
#include <TarnelFramework/document/library/script.h>
#include <TarnelFramework/undoredo/systemdocument/library/requirementcommands.h>
#include <TarnelFramework/undoredo/undoredo.h>

namespace {

/// Pushes @p command, closes the macro the caller opened for it, and gives the UUID it made.
QString s_requirementsPushCreation(CreatePackageOrRequirementCommand* command, bool closeMacro)
{
    // The push is what runs the command and makes the element, so callers can look the UUID up in
    // the library as soon as this function returns.
    UndoRedo::instance().push(command);
    // Closing here puts the missing parent packages and the new element into a single undo step.
    // Without an open macro, endMacro() would have no beginMacro() to match.
    if (closeMacro)
        UndoRedo::instance().endMacro();
    return command->uuid();
}

// Looks up what a command has just made. The result is null without a library, for an empty UUID,
// for an unknown one, and when the element found is not a T, so callers need a single null check
// to detect a failed command.
template <typename T>
T* s_requirementsFind(const Library* library, const QString& uuid)
{
    if ((library == nullptr) || uuid.isEmpty())
        return nullptr;
    return qobject_cast<T*>(library->getPackageOrRequirementWithUUID(uuid));
}

/// The content of @p package in post-order: every package after what it holds, @p package last.
void s_requirementsCollectPostOrder(RequirementPackage* package, QList<PackageOrRequirement*>& elements)
{
    // Walks depth first. For a package A that holds requirement r1 and package B, with r2 in B,
    // the list becomes r1, r2, B, A.
    for (PackageOrElement* child : package->packagesAndElementsList())
    {
        if (auto* subPackage = qobject_cast<RequirementPackage*>(child))
            s_requirementsCollectPostOrder(subPackage, elements);
        else if (auto* requirement = qobject_cast<Requirement*>(child))
            elements.append(requirement);
    }
    // Even an empty package adds itself, so the list has at least one entry after the outermost
    // call.
    elements.append(package);
}

// Gives the package a duplicate goes into. The element must have a requirement package as its
// parent, so an element without a parent is not a valid argument.
RequirementPackage* s_requirementsParentOf(PackageOrRequirement* element)
{
    auto* parent = qobject_cast<RequirementPackage*>(element->parentPackage());
    assert(parent != nullptr);
    return parent;
}

} // namespace

// Pushes a creation command for the packages of path that the library does not hold yet. The
// result tells callers whether a macro was opened for them. If so, it is still open on return, and
// the caller must push its own command and then call endMacro().
bool SystemDocumentHandler::_createItermediaryRequirementPackages(const QString& path, const QString& type)
{
    assert(_library != nullptr);
    return SystemDocumentHandlerInternal::pushMissingPackages(
        path, true, tr("Create requirement package"),
        [this](const QString& prefix) { return _library->getRequirementPackageWithPath(prefix) != nullptr; },
        [&type](const QString& name, const QString& parentPath) {
            // A package made on the way gets the same type as the element it is made for.
            return new CreateRequirementPackageCommand(type, name, parentPath);
        });
}


// Creates the missing parent packages first, then the requirement, and finds the result through
// the UUID of the command. Returns null, with a warning, when the library holds no requirement
// under that UUID.
Requirement* SystemDocumentHandler::createRequirement(const QString& type, const QString& name,
                                                      const QString& packagePath)
{
    assert(_library != nullptr);
    // The default is settled before the parent packages are made, so that they and the requirement
    // share one type.
    const QString requirementType = type.isEmpty() ? ReservedRequirementType::ORV_REQUIREMENT : type;
    // An empty path names no package to create, so the helper is skipped and no macro is open.
    // With a path whose packages are missing, their commands come first, because the requirement
    // needs its package to exist.
    const bool macroOpened = !packagePath.isEmpty()
                             && _createItermediaryRequirementPackages(packagePath, requirementType);
    // Passing macroOpened on closes the macro even when the creation fails, since the lookup comes
    // only afterwards.
    const QString uuid = s_requirementsPushCreation(new CreateRequirementCommand(requirementType, name, packagePath),
                                                    macroOpened);
    auto* requirement = s_requirementsFind<Requirement>(_library, uuid);
    if (requirement == nullptr)
        qWarning() << "Failed to create requirement named '" << name << "' in package '" << packagePath << "'";
    return requirement;
}


// Works as createRequirement() does, with packagePath naming the parent and not the new package
// itself. Only the packages along packagePath come from the helper; the one called name has its
// own command.
RequirementPackage* SystemDocumentHandler::createRequirementPackage(const QString& type, const QString& name,
                                                                    const QString& packagePath)
{
    assert(_library != nullptr);
    const QString requirementType = type.isEmpty() ? ReservedRequirementType::ORV_REQUIREMENT : type;
    const bool macroOpened = !packagePath.isEmpty()
                             && _createItermediaryRequirementPackages(packagePath, requirementType);
    const QString uuid = s_requirementsPushCreation(
        new CreateRequirementPackageCommand(requirementType, name, packagePath), macroOpened);
    auto* package = s_requirementsFind<RequirementPackage>(_library, uuid);
    if (package == nullptr)
        qWarning() << "Failed to create package named '" << name << "' in package '" << packagePath << "'";
    return package;
}


// Pushes a single command and opens no macro, so that copyRequirementPackageInto() can call it for
// each requirement inside its own macro. The name is used as given; making it fit the library is
// up to the caller.
Requirement* SystemDocumentHandler::copyRequirementInto(Requirement* requirement, RequirementPackage* destination,
                                                        const QString& name)
{
    assert(_library != nullptr);
    assert(requirement != nullptr);
    assert(destination != nullptr);
    auto* command = new CopyRequirementCommand(requirement, destination, name);
    UndoRedo::instance().push(command);
    auto* copy = s_requirementsFind<Requirement>(_library, command->uuid());
    if (copy == nullptr)
        qWarning() << "Failed to copy requirement" << requirement->fullyQualifiedName() << "into"
                   << destination->fullyQualifiedName() << "with the name" << name;
    return copy;
}


// Copies the package itself with one command, then its content by recursion into the new package.
// Pass inMacro as true when a macro is already open, so that the whole tree stays one undo step.
// Returns null when the destination is refused or the package could not be copied.
RequirementPackage* SystemDocumentHandler::copyRequirementPackageInto(RequirementPackage* source,
                                                                      RequirementPackage* destination,
                                                                      const QString& name, bool inMacro)
{
    assert(_library != nullptr);
    assert(source != nullptr);
    assert(destination != nullptr);
    assert(!name.isEmpty());
    // A copy into the source itself would grow the tree it walks.
    if (isSamePackageOrBelow(destination->fullyQualifiedName(), source->fullyQualifiedName()))
    {
        qWarning() << "Cannot copy requirement package" << source->fullyQualifiedName()
                   << "into itself or below itself" << destination->fullyQualifiedName();
        return nullptr;
    }

    // The list is taken before the copy is pushed, so the loop below runs over what the source
    // held at the start.
    const QList<PackageOrElement*> children = source->packagesAndElementsList();
    // Only the outermost call opens a macro, and only for a package with content, since an empty
    // one takes a single command. For a package with two children and inMacro false, macroOpened
    // is true here, and the nested calls get inMacro true and open none.
    const bool macroOpened = !children.isEmpty() && !inMacro;
    if (macroOpened)
        UndoRedo::instance().beginMacro(tr("Copy requirement package"));

    auto* command = new CopyRequirementPackageCommand(source, destination, name);
    UndoRedo::instance().push(command);
    auto* newPackage = s_requirementsFind<RequirementPackage>(_library, command->uuid());
    // A failure leaves the content uncopied, as there is no package to put it in, but still falls
    // through to the endMacro() below.
    if (newPackage == nullptr)
    {
        qWarning() << "Failed to copy requirement package" << source->fullyQualifiedName() << "into"
                   << destination->fullyQualifiedName() << "with the name" << name;
    }
    else
    {
        for (PackageOrElement* child : children)
        {
            // Subpackages keep their names inside the new package, while requirement names go
            // through generateValidRequirementName() of the library.
            if (auto* subPackage = qobject_cast<RequirementPackage*>(child))
                copyRequirementPackageInto(subPackage, newPackage, subPackage->name(), macroOpened || inMacro);
            else if (auto* requirement = qobject_cast<Requirement*>(child))
                copyRequirementInto(requirement, newPackage, _library->generateValidRequirementName(requirement->name()));
        }
    }
    // Reached on success and on failure alike, so that the beginMacro() above has its match.
    if (macroOpened)
        UndoRedo::instance().endMacro();
    return newPackage;
}


// The copy goes next to the original, into the same parent package. A requirement without a parent
// package cannot be duplicated.
Requirement* SystemDocumentHandler::duplicateRequirement(Requirement* requirement, const QString& name)
{
    assert(requirement != nullptr);
    assert(!name.isEmpty());
    return copyRequirementInto(requirement, s_requirementsParentOf(requirement), name);
}


// Copies the whole content as well. The parent lies above the package, so the check against
// copying into itself does not stand in the way. The call passes inMacro as false and must not be
// made inside a macro that is meant to cover it.
RequirementPackage* SystemDocumentHandler::duplicateRequirementPackage(RequirementPackage* package,
                                                                       const QString& name)
{
    assert(package != nullptr);
    assert(!name.isEmpty());
    return copyRequirementPackageInto(package, s_requirementsParentOf(package), name, false);
}


// Moves an element to another package, or to another place in the same one when only index
// differs.
void SystemDocumentHandler::movePackageOrRequirementToPackage(PackageOrRequirement* element,
                                                              const QString& packagePath, qint64 index)
{
    assert(element != nullptr);
    const QString cleanPath = PackageOrElement::cleanPackage(packagePath);
    // Both must match for the call to be a no-op: the same package with a new index is a
    // reordering and still needs a command. The path is cleaned first so that two spellings of one
    // path compare equal.
    if ((index == element->indexInParentPackage()) && (cleanPath == element->package()))
        return;
    // Only a package can contain the destination, so requirements skip this check. A package moved
    // below itself would be cut off from the tree.
    if (element->isPackage() && isSamePackageOrBelow(cleanPath, element->fullyQualifiedName()))
    {
        qWarning() << "Cannot move requirement package" << element->fullyQualifiedName()
                   << "into itself or below itself" << cleanPath;
        return;
    }
    UndoRedo::instance().push(new MovePackageOrRequirementToPackage(element, packagePath, index));
}


void SystemDocumentHandler::deleteRequirement(Requirement* requirement)
{
    _deleteRequirement(requirement, false);
}


// Shared by the single deletion and by deleteRequirementPackage(). With inMacro true the caller
// has a macro open and must close it.
void SystemDocumentHandler::_deleteRequirement(Requirement* requirement, bool inMacro)
{
    assert(requirement != nullptr);
    if (!inMacro)
        UndoRedo::instance().beginMacro(tr("Delete requirement"));
    UndoRedo::instance().push(new DeleteRequirementCommand(requirement));
    if (!inMacro)
        UndoRedo::instance().endMacro();
}


// Deletes the content before the package that holds it, so each package is already empty when its
// own command is made. Undoing the macro goes backwards, which brings a package back before its
// content.
void SystemDocumentHandler::deleteRequirementPackage(RequirementPackage* package)
{
    assert(package != nullptr);
    // The library cannot live without its root requirement package.
    if (!canDeleteRequirementPackage(package))
    {
        qWarning() << "Cannot delete the root requirement package";
        return;
    }
    QList<PackageOrRequirement*> elements;
    s_requirementsCollectPostOrder(package, elements);
    // The list includes the package itself, so a size of 1 means an empty package, for which one
    // command is enough. With r1, r2, B and A in the list, the four commands share one macro.
    const bool macroOpened = elements.size() > 1;
    if (macroOpened)
        UndoRedo::instance().beginMacro(tr("Delete package"));
    // Each element is deleted by its own command before the next one is made,
    // so that each keeps the index it had just before its removal.
    for (PackageOrRequirement* element : std::as_const(elements))
    {
        // The collected elements are requirements or requirement packages and nothing else, so the
        // cast in the other branch succeeds.
        if (auto* requirement = qobject_cast<Requirement*>(element))
            _deleteRequirement(requirement, true);
        else
            UndoRedo::instance().push(new DeleteRequirementPackageCommand(qobject_cast<RequirementPackage*>(element)));
    }
    if (macroOpened)
        UndoRedo::instance().endMacro();
}


// The root package is recognised by its empty fully qualified name. The reasons are written only
// when the result is false, so a caller that reads them after true sees its own initial value.
bool SystemDocumentHandler::canDeleteRequirementPackage(RequirementPackage* package,
                                                        CanDeleteRequirementPackageFlags* reasons) const
{
    assert(package != nullptr);
    if (!package->fullyQualifiedName().isEmpty())
        return true;
    if (reasons != nullptr)
        *reasons = CanDeleteRequirementPackageFlag::IsRootPackage;
    return false;
}


// Adding a derivation that exists already does nothing, so no empty step lands on the undo stack.
void SystemDocumentHandler::addDerivedFromRequirement(Requirement* requirement, Requirement* derivedFrom)
{
    assert(requirement != nullptr);
    assert(derivedFrom != nullptr);
    if (requirement->derivedFromAsReference().contains(derivedFrom))
        return;
    // Derivations form no cycle: the transitive queries of requirements rely on it.
    if ((requirement == derivedFrom) || derivedFrom->isDerivedFrom(requirement))
    {
        qWarning() << "Requirement" << requirement->fullyQualifiedName() << "can not derive from"
                   << derivedFrom->fullyQualifiedName() << ": the derivation would make a cycle";
        return;
    }
    UndoRedo::instance().push(new AddDerivedFromRequirement(requirement, derivedFrom));
}


// Looks only at the requirement's own derivedFrom list. When derivedFrom is not in it, nothing is
// pushed.
void SystemDocumentHandler::removeDerivedFromRequirement(Requirement* requirement, Requirement* derivedFrom)
{
    assert(requirement != nullptr);
    assert(derivedFrom != nullptr);
    if (requirement->derivedFromAsReference().contains(derivedFrom))
        UndoRedo::instance().push(new RemoveDerivedFromRequirement(requirement, derivedFrom));
}


// A script is linked at most once through this method: a second call finds it and pushes nothing.
void SystemDocumentHandler::addScriptInRequirement(Requirement* requirement, Script* script)
{
    assert(requirement != nullptr);
    assert(script != nullptr);
    if (!requirement->hasScript(script))
        UndoRedo::instance().push(new AddScriptInRequirement(requirement, script));
}


void SystemDocumentHandler::removeScriptInRequirement(Requirement* requirement, Script* script)
{
    assert(requirement != nullptr);
    assert(script != nullptr);
    if (requirement->hasScript(script))
        UndoRedo::instance().push(new RemoveScriptInRequirement(requirement, script));
}


// Works for requirements and packages alike. An unchanged name pushes nothing, so an undo does not
// stop at a step without effect.
void SystemDocumentHandler::updatePackageOrRequirementName(PackageOrRequirement* element, const QString& name)
{
    assert(element != nullptr);
    if (element->name() != name)
        UndoRedo::instance().push(new UpdatePackageOrRequirementNameCommand(element, name));
}


void SystemDocumentHandler::updatePackageOrRequirementDescription(PackageOrRequirement* element,
                                                                  const QString& description)
{
    assert(element != nullptr);
    if (element->description() != description)
        UndoRedo::instance().push(new UpdatePackageOrRequirementDescriptionCommand(element, description));
}
