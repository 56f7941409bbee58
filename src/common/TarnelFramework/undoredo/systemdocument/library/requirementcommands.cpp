/*
 * Carries out undoable creation, copying, deletion, moving, linking and text editing of
 * requirements and requirement packages. Redo and undo go through shared steps: a snapshot command
 * swaps _restore and _remove, a move calls _moveTo with the new or the old place, and a link
 * command calls _setLinked with opposite values. Constructors read the old state (path, index,
 * text, links) from the live element, so a command has to be built before the change it describes
 * is made. Steps that find no library or no element return without changing anything.
 */
#include "requirementcommands.h"

#include <QDebug>

#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/requirement.h>
#include <TarnelFramework/document/library/requirementpackage.h>
#include <TarnelFramework/document/library/script.h>

#include "librarycommand_p.h"

namespace {

// The variant of currentLibrary() that reports a missing document. Code that has to stay silent,
// or that runs after this check, calls the helper directly. The result may be null, so callers
// test it.
Library* s_requirementCommandsLibrary()
{
    Library* library = LibraryCommandHelpers::currentLibrary();
    if (library == nullptr)
        qWarning() << "No current document";
    return library;
}

// The label opens the warning, so the message names the role the element plays for the caller,
// such as "Derived requirement". Null is passed on after the warning and callers have to test for
// it.
PackageOrRequirement* s_requirementCommandsFind(const Library& library, const QString& uuid, const char* label)
{
    PackageOrRequirement* element = library.getPackageOrRequirementWithUUID(uuid);
    if (element == nullptr)
        qWarning() << label << uuid << "does not exist in library";
    return element;
}

} // namespace

// ---------------------------------------------------------------------------

CreatePackageOrRequirementCommand::CreatePackageOrRequirementCommand(bool isPackage, const QString& type,
                                                                     const QString& name, const QString& packagePath,
                                                                     QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _isPackage(isPackage)
    , _type(type)
    , _name(name)
    , _packagePath(packagePath)
{
}


// The first redo starts with no stored UUID and takes the one the new element reports. Later redos
// pass that UUID back in, so commands further up the undo stack that refer to the element by UUID
// can find it again.
void CreatePackageOrRequirementCommand::_redo()
{
    Library* library = s_requirementCommandsLibrary();
    if (library == nullptr)
        return;
    PackageOrRequirement* element = nullptr;
    if (_isPackage)
        element = library->createRequirementPackage(_type, _uuid);
    else
        element = library->createRequirement(_type, _uuid);
    Q_ASSERT_X(element != nullptr, Q_FUNC_INFO, "element");
    // Stored for _undo, which has nothing else to identify the element by, and for callers of
    // uuid().
    _uuid = element->uuid();
    element->setname(_name);
    element->setpackage(PackageOrElement::cleanPackage(_packagePath));
    // A new element has no former position to return to, so -1 is passed instead of an index. Name
    // and package path are set beforehand, so the library receives an element that already knows
    // where it belongs.
    library->addPackageOrRequirement(element, -1);
}


// Removes by the UUID that _redo stored, through the call that matches the kind created. The name,
// type and path stay in the command for the next redo.
void CreatePackageOrRequirementCommand::_undo()
{
    Library* library = s_requirementCommandsLibrary();
    if (library == nullptr)
        return;
    if (_isPackage)
        library->removeRequirementPackage(_uuid);
    else
        library->removeRequirement(_uuid);
}


// The false fixed here selects createRequirement and removeRequirement in the base for the whole
// life of the command.
CreateRequirementCommand::CreateRequirementCommand(const QString& type, const QString& name,
                                                   const QString& packagePath, QUndoCommand* parent)
    : CreatePackageOrRequirementCommand(false, type, name, packagePath, parent)
{
}


// The true selects the package calls in the base, for redo and undo alike.
CreateRequirementPackageCommand::CreateRequirementPackageCommand(const QString& type, const QString& name,
                                                                 const QString& packagePath, QUndoCommand* parent)
    : CreatePackageOrRequirementCommand(true, type, name, packagePath, parent)
{
}

// ---------------------------------------------------------------------------

RequirementSnapshotCommand::RequirementSnapshotCommand(PackageOrRequirement* source,
                                                       RequirementPackage* destination, const QString& name,
                                                       QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _isPackage(source->isPackage())
    , _isDeletion(false)
    , _type(source->plugin())
    , _name(name)
    , _packagePath(destination->fullyQualifiedName())
    , _snapshot(source->exportToJsonObject())
{
    // The cast gives null for a package, whose list then stays empty. The requirements deriving
    // from the source are kept beside the snapshot because _restore takes them from this list; a
    // copy is thus linked to the same ones as its source.
    if (auto* requirement = qobject_cast<Requirement*>(source))
        _derivedInto = requirement->getAllDerivedInto();
}


// Has to run while the element is still in its package, because its path, index and links are read
// here and serve the later undo. Unlike a copy, a deletion knows its UUID from the start, so
// _remove can work at the first redo.
RequirementSnapshotCommand::RequirementSnapshotCommand(PackageOrRequirement* element, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _isPackage(element->isPackage())
    , _isDeletion(true)
    , _type(element->plugin())
    , _uuid(element->uuid())
    , _name(element->name())
    , _packagePath(element->package())
    , _index(element->indexInParentPackage())
    , _snapshot(element->exportToJsonObject())
{
    if (auto* requirement = qobject_cast<Requirement*>(element))
        _derivedInto = requirement->getAllDerivedInto();
}


// A copy restores at redo and a deletion removes. The copy passes -1 since it has no former index.
void RequirementSnapshotCommand::_redo()
{
    // Without a document a copy changes nothing silently, a deletion says so.
    if (!_isDeletion)
        _restore(-1);
    else if (s_requirementCommandsLibrary() != nullptr)
        _remove();
}


// The mirror of _redo. The stored index fits because an undo stack reverts later commands first:
// an element deleted from index 2 finds its package as it was just after the deletion and goes
// back to 2.
void RequirementSnapshotCommand::_undo()
{
    if (!_isDeletion)
        _remove();
    else if (s_requirementCommandsLibrary() != nullptr)
        _restore(_index);
}


// Serves the redo of a copy and the undo of a deletion. The element is built completely, with
// fields, name, path and links, before it is added to the library.
void RequirementSnapshotCommand::_restore(qint64 index)
{
    // Looked up without a warning: for a deletion the caller has already checked and warned, and a
    // copy is meant to stay silent.
    Library* library = LibraryCommandHelpers::currentLibrary();
    if (library == nullptr)
        return;
    PackageOrRequirement* element = nullptr;
    if (_isPackage)
        element = library->createRequirementPackage(_type, _uuid);
    else
        element = library->createRequirement(_type, _uuid);
    Q_ASSERT_X(element != nullptr, Q_FUNC_INFO, "element");
    // The element has its UUID already: the snapshot's is not read.
    element->initFromJsonObject(_snapshot, nullptr, QString());
    // For a copy this records the UUID at the first redo, which _remove needs. For a deletion it
    // is the UUID the constructor took.
    _uuid = element->uuid();
    // Name and path are set after the snapshot is read, so the copy's own name and destination win
    // over the values of its source. For a deletion they are the element's former ones.
    element->setname(_name);
    element->setpackage(PackageOrElement::cleanPackage(_packagePath));
    // Packages fail this cast and skip the link steps.
    if (auto* requirement = qobject_cast<Requirement*>(element))
    {
        library->addDerivedToRequirementFromJson(requirement, _snapshot);
        library->addDerivedIntoToRequirement(requirement, _derivedInto);
        library->addScriptsToRequirementFromJson(requirement, _snapshot);
    }
    library->addPackageOrRequirement(element, index);
}


// Depends on _uuid, set by the deletion constructor or by an earlier _restore. The snapshot is not
// taken again here, so a later restore brings back the state at construction time.
void RequirementSnapshotCommand::_remove()
{
    Library* library = LibraryCommandHelpers::currentLibrary();
    if (library == nullptr)
        return;
    if (_isPackage)
        library->removeRequirementPackage(_uuid);
    else
        library->removeRequirement(_uuid);
}


// Uses the four-argument base constructor, the one that marks the command as a copy and leaves
// _uuid to be filled by the first redo.
CopyRequirementCommand::CopyRequirementCommand(Requirement* source, RequirementPackage* destination,
                                               const QString& name, QUndoCommand* parent)
    : RequirementSnapshotCommand(source, destination, name, parent)
{
}


CopyRequirementPackageCommand::CopyRequirementPackageCommand(RequirementPackage* source,
                                                             RequirementPackage* destination, const QString& name,
                                                             QUndoCommand* parent)
    : RequirementSnapshotCommand(source, destination, name, parent)
{
}


// Uses the two-argument base constructor, the one that marks the command as a deletion and records
// UUID and index.
DeleteRequirementCommand::DeleteRequirementCommand(Requirement* requirement, QUndoCommand* parent)
    : RequirementSnapshotCommand(requirement, parent)
{
}


DeleteRequirementPackageCommand::DeleteRequirementPackageCommand(RequirementPackage* package, QUndoCommand* parent)
    : RequirementSnapshotCommand(package, parent)
{
}

// ---------------------------------------------------------------------------

MovePackageOrRequirementToPackage::MovePackageOrRequirementToPackage(PackageOrRequirement* element,
                                                                     const QString& newPackagePath, qint64 newIndex,
                                                                     QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _newPackagePath(newPackagePath)
    , _newIndex(newIndex)
{
    // The element's values are read in the body rather than in the initializer list so that this
    // check comes before the first use of the pointer.
    Q_ASSERT_X(element != nullptr, Q_FUNC_INFO, "element");
    _uuid = element->uuid();
    // The place to return to is the one at construction time, so the command has to be built
    // before the element is moved.
    _oldPackagePath = element->package();
    _oldIndex = element->indexInParentPackage();
}


void MovePackageOrRequirementToPackage::_redo()
{
    _moveTo(_newPackagePath, _newIndex);
}


// For a move from index 3 of one package to index 0 of another, redo passes the second path with 0
// and undo the first path with 3.
void MovePackageOrRequirementToPackage::_undo()
{
    _moveTo(_oldPackagePath, _oldIndex);
}


// The element is looked up anew by UUID for either direction. If it is gone, the helper has warned
// and nothing moves.
void MovePackageOrRequirementToPackage::_moveTo(const QString& path, qint64 index)
{
    Library* library = s_requirementCommandsLibrary();
    if (library == nullptr)
        return;
    if (PackageOrRequirement* element = s_requirementCommandsFind(*library, _uuid, "Package or requirement"))
        library->movePackageOrRequirementToPackage(path, element, index);
}

// ---------------------------------------------------------------------------

RequirementLinkCommand::RequirementLinkCommand(bool removesLink, Requirement* requirement, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _removesLink(removesLink)
    , _requirementUuid(requirement->uuid())
{
}


// An adding command has _removesLink false, so redo passes true and undo false. A removing command
// passes the opposite values, which lets both kinds share one _setLinked.
void RequirementLinkCommand::_redo()
{
    _setLinked(!_removesLink);
}


void RequirementLinkCommand::_undo()
{
    _setLinked(_removesLink);
}


// The cast gives null when nothing was found and also when the UUID belongs to a package, so
// callers test the result before using it.
Requirement* RequirementLinkCommand::_findRequirement() const
{
    Library* library = s_requirementCommandsLibrary();
    if (library == nullptr)
        return nullptr;
    return qobject_cast<Requirement*>(s_requirementCommandsFind(*library, _requirementUuid, "Requirement"));
}


AddDerivedFromRequirement::AddDerivedFromRequirement(Requirement* requirement, Requirement* derivedFrom,
                                                     QUndoCommand* parent)
    : AddDerivedFromRequirement(false, requirement, derivedFrom, parent)
{
}


// The flag is passed through to the base so that the removing subclass can reuse this class,
// changing only the direction.
AddDerivedFromRequirement::AddDerivedFromRequirement(bool removesLink, Requirement* requirement,
                                                     Requirement* derivedFrom, QUndoCommand* parent)
    : RequirementLinkCommand(removesLink, requirement, parent)
    , _derivedFromUuid(derivedFrom->uuid())
{
}


void AddDerivedFromRequirement::_setLinked(bool linked)
{
    Requirement* requirement = _findRequirement();
    if (requirement == nullptr)
        return;
    // Needs no null test: _findRequirement returns a requirement only after it has found a current
    // library.
    const Library* library = LibraryCommandHelpers::currentLibrary();
    auto* derivedFrom = qobject_cast<Requirement*>(
        s_requirementCommandsFind(*library, _derivedFromUuid, "Derived requirement"));
    // Both ends have to exist before the link is touched, so a missing one leaves the requirement
    // unchanged.
    if (derivedFrom == nullptr)
        return;
    if (linked)
        requirement->addDerivedFrom(derivedFrom);
    else
        requirement->removeDerivedFrom(derivedFrom);
}


// With true, redo ends in removeDerivedFrom and undo in addDerivedFrom.
RemoveDerivedFromRequirement::RemoveDerivedFromRequirement(Requirement* requirement, Requirement* derivedFrom,
                                                           QUndoCommand* parent)
    : AddDerivedFromRequirement(true, requirement, derivedFrom, parent)
{
}

// ---------------------------------------------------------------------------

AddScriptInRequirement::AddScriptInRequirement(Requirement* requirement, Script* script, QUndoCommand* parent)
    : AddScriptInRequirement(false, requirement, script, parent)
{
}


AddScriptInRequirement::AddScriptInRequirement(bool removesLink, Requirement* requirement, Script* script,
                                               QUndoCommand* parent)
    : RequirementLinkCommand(removesLink, requirement, parent)
    , _scriptUuid(script->uuid())
{
}


// Follows the same pattern as the derivation link, but the other end is a script and is found
// through getScript.
void AddScriptInRequirement::_setLinked(bool linked)
{
    Requirement* requirement = _findRequirement();
    if (requirement == nullptr)
        return;
    // The library can be used directly, because a requirement was found in it just above.
    Script* script = LibraryCommandHelpers::currentLibrary()->getScript(_scriptUuid);
    if (script == nullptr)
    {
        qWarning() << "Script" << _scriptUuid << "does not exist in library";
        return;
    }
    if (linked)
        requirement->addScript(script);
    else
        requirement->removeScript(script);
}


// With true, redo takes the script away from the requirement and undo adds it again.
RemoveScriptInRequirement::RemoveScriptInRequirement(Requirement* requirement, Script* script, QUndoCommand* parent)
    : AddScriptInRequirement(true, requirement, script, parent)
{
}

// ---------------------------------------------------------------------------

UpdatePackageOrRequirementNameCommand::UpdatePackageOrRequirementNameCommand(PackageOrRequirement* element,
                                                                             const QString& name,
                                                                             QUndoCommand* parent)
    : UpdateLibraryElementTextCommand(element->uuid(), element->name(), name, parent)
{
}


// Sets whichever text it is handed. The constructor gave the base both the current and the new
// name, so this one setter serves either direction.
void UpdatePackageOrRequirementNameCommand::_apply(Library& library, const QString& text)
{
    if (PackageOrRequirement* element = s_requirementCommandsFind(library, uuid(), "Package or requirement"))
        element->setname(text);
}


// The current description is read here as the old text, so the command has to be built before the
// description changes.
UpdatePackageOrRequirementDescriptionCommand::UpdatePackageOrRequirementDescriptionCommand(
    PackageOrRequirement* element, const QString& description, QUndoCommand* parent)
    : UpdateLibraryElementTextCommand(element->uuid(), element->description(), description, parent)
{
}


void UpdatePackageOrRequirementDescriptionCommand::_apply(Library& library, const QString& text)
{
    if (PackageOrRequirement* element = s_requirementCommandsFind(library, uuid(), "Package or requirement"))
        element->setdescription(text);
}
