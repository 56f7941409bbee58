/*
 * Carries out undoable creation, copying, moving and text editing of scripts and script packages,
 * finding elements again by UUID. Placing something at a path can make the library create packages
 * along the way. Creating and moving commands therefore note the missing paths before the library
 * call, turn them into package UUIDs after it, and check at undo whether such packages are still
 * there. If one is, the document is flagged as having changes that undo does not cover.
 */
#include "scriptcommands.h"

#include <QDebug>

#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/script.h>
#include <TarnelFramework/document/library/scriptpackage.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

#include "librarycommand_p.h"

namespace {

// The variant that reports a missing document. Copies and moves call currentLibrary() directly and
// stay silent.
Library* s_scriptCommandsLibrary()
{
    Library* library = LibraryCommandHelpers::currentLibrary();
    if (library == nullptr)
        qWarning() << "No current document";
    return library;
}

// The last argument ends the warning, so callers choose its wording. Null is returned after the
// warning and has to be tested.
Script* s_scriptCommandsFindScript(const Library& library, const QString& uuid, const char* missing)
{
    Script* script = library.getScript(uuid);
    if (script == nullptr)
        qWarning() << "Script" << uuid << missing;
    return script;
}

ScriptPackage* s_scriptCommandsFindPackage(const Library& library, const QString& uuid, const char* missing)
{
    ScriptPackage* package = library.getScriptPackageWithUUID(uuid);
    if (package == nullptr)
        qWarning() << "Script package" << uuid << missing;
    return package;
}

// The paths along @p path (outermost first) that name no script package yet: the
// library makes those packages when something is placed at @p path.
QStringList s_scriptCommandsMissingPaths(const Library& library, const QString& path)
{
    QStringList missing;
    const QString cleaned = PackageOrElement::cleanPackage(path);
    // An empty path names no package that would have to be made.
    if (cleaned.isEmpty())
        return missing;
    QString prefix;
    for (const QString& part : PackageOrElement::getParts(cleaned))
    {
        // Builds the path one level at a time: parts a, b and c give a, then a and b joined, then
        // all three.
        prefix = prefix.isEmpty() ? part : prefix + PackageOrElement::SUB_PACKAGE_SEPARATOR + part;
        // Once one level is missing, the deeper ones are added without a lookup, since they lie
        // inside it. If a exists but b does not, the result holds the paths of b and c.
        if (!missing.isEmpty() || (library.getScriptPackageWithPath(prefix) == nullptr))
            missing.append(prefix);
    }
    return missing;
}

// The UUIDs of the packages now at @p paths.
QStringList s_scriptCommandsPackageUuids(const Library& library, const QStringList& paths)
{
    // Has to run after the library has placed the element, when the missing packages have been
    // made. UUIDs are kept rather than paths because a package can be renamed or moved before the
    // undo.
    QStringList uuids;
    for (const QString& path : paths)
    {
        // A path that still names no package is skipped, so the result can be shorter than the
        // input, or empty if the placement did not happen.
        if (const ScriptPackage* package = library.getScriptPackageWithPath(path))
            uuids.append(package->uuid());
    }
    return uuids;
}

// Packages that a redo made on the way stay when it is undone: the document then
// differs from its file even where the undo history is back at its saved point.
void s_scriptCommandsNoteImpliedPackagesLeft(const Library& library, const QStringList& uuids)
{
    for (const QString& uuid : uuids)
    {
        if (library.getScriptPackageWithUUID(uuid) != nullptr)
        {
            SystemDocumentHandler::instance().sethasNonUndoableChanges(true);
            // One remaining package is enough to set the flag. If none remains, the flag is left
            // as it was, not cleared.
            return;
        }
    }
}

} // namespace

// ---------------------------------------------------------------------------

CreateScriptCommand::CreateScriptCommand(const QString& uuid, const QString& name, const QString& packagePath,
                                         const QString& code, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _uuid(uuid)
    , _name(name)
    , _packagePath(packagePath)
    , _code(code)
{
}


// Creates the script, sets its package path and adds it to the library, recording the packages
// made on the way. Without a library or a script it returns early and keeps the values stored
// before.
void CreateScriptCommand::_redo()
{
    // A plain creation warns when there is no document. CopyScriptCommand turns the warning off
    // through the flag.
    Library* library = _warnsWithoutDocument ? s_scriptCommandsLibrary() : LibraryCommandHelpers::currentLibrary();
    if (library == nullptr)
        return;
    Script* script = library->createScript(_uuid, _name, _code);
    if (script == nullptr)
    {
        qWarning() << "Failed to create script" << _name << "(" << _uuid << ")";
        return;
    }
    script->setpackage(PackageOrElement::cleanPackage(_packagePath));
    // Read back from the script, because _undo finds it by this value and the next redo passes it
    // in again.
    _uuid = script->uuid();
    // Has to come before addScript: afterwards the packages exist and the list would be empty.
    const QStringList missing = s_scriptCommandsMissingPaths(*library, _packagePath);
    library->addScript(script);
    _impliedPackageUuids = s_scriptCommandsPackageUuids(*library, missing);
}


// The check for remaining packages comes last, so that it sees the library after the script is
// removed. It also runs when the script was not found.
void CreateScriptCommand::_undo()
{
    Library* library = _warnsWithoutDocument ? s_scriptCommandsLibrary() : LibraryCommandHelpers::currentLibrary();
    if (library == nullptr)
        return;
    if (Script* script = s_scriptCommandsFindScript(*library, _uuid, "does not exist"))
        library->removeScript(script);
    s_scriptCommandsNoteImpliedPackagesLeft(*library, _impliedPackageUuids);
}


// Name, destination path and code are taken by value here, so later edits of the source do not
// alter what a redo creates. The source's UUID is the starting value, and _redo replaces it with
// the one the created script reports.
CopyScriptCommand::CopyScriptCommand(Script* source, ScriptPackage* destination, const QString& name,
                                     QUndoCommand* parent)
    : CreateScriptCommand(source->uuid(), name, destination->fullyQualifiedName(), source->code(), parent)
{
    // Assigned in the body because the member belongs to the base class and cannot appear in this
    // initializer list.
    _warnsWithoutDocument = false;
}

// ---------------------------------------------------------------------------

CreateScriptPackageCommand::CreateScriptPackageCommand(const QString& uuid, const QString& name,
                                                       const QString& packagePath, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _uuid(uuid)
    , _name(name)
    , _packagePath(packagePath)
{
}


void CreateScriptPackageCommand::_redo()
{
    Library* library = s_scriptCommandsLibrary();
    if (library == nullptr)
        return;
    // An undo that left the package (it had received content) leaves nothing to make again.
    if (!_uuid.isEmpty() && (library->getScriptPackageWithUUID(_uuid) != nullptr))
        return;
    // The name comes first here, whereas createScript takes the UUID first. Both are strings, so
    // the compiler would not notice a swap.
    ScriptPackage* package = library->createScriptPackage(_name, _uuid);
    if (package == nullptr)
    {
        qWarning() << "Failed to create script package" << _name << "(" << _uuid << ")";
        return;
    }
    // Kept so that undo can find the package and the next redo can tell whether it is still there.
    _uuid = package->uuid();
    package->setpackage(PackageOrElement::cleanPackage(_packagePath));
    // Checks the parent path, so the package being created is not counted among the implied ones.
    // As with scripts, this has to come before the package is added.
    const QStringList missing = s_scriptCommandsMissingPaths(*library, _packagePath);
    library->addScriptPackage(package);
    _impliedPackageUuids = s_scriptCommandsPackageUuids(*library, missing);
}


// Implied parent packages are checked after the removal attempt, whether or not the package itself
// went away.
void CreateScriptPackageCommand::_undo()
{
    Library* library = s_scriptCommandsLibrary();
    if (library == nullptr)
        return;
    // A package that received content in the meantime stays.
    if (ScriptPackage* package = s_scriptCommandsFindPackage(*library, _uuid, "does not exist"))
        library->tryRemoveEmptyScriptPackage(package);
    s_scriptCommandsNoteImpliedPackagesLeft(*library, _impliedPackageUuids);
}

// ---------------------------------------------------------------------------

CopyScriptPackageCommand::CopyScriptPackageCommand(ScriptPackage* source, ScriptPackage* destination,
                                                   const QString& name, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _name(name)
    , _destination(destination->fullyQualifiedName())
    , _snapshot(source->exportToJsonObject())
{
}


// Rebuilds the package from the snapshot taken at construction, so each redo gives the source as
// it was then, even if it has changed since.
void CopyScriptPackageCommand::_redo()
{
    Library* library = LibraryCommandHelpers::currentLibrary();
    if (library == nullptr)
        return;
    ScriptPackage* package = library->createScriptPackage(_name, _uuid);
    Q_ASSERT_X(package != nullptr, Q_FUNC_INFO, "package");
    // The package has its UUID already: the snapshot's is not read.
    package->initFromJsonObject(_snapshot, nullptr, QString());
    // The UUID is kept for undo and for later redos. Name and path are set after the snapshot is
    // read, so that the copy's own values replace those of the source.
    _uuid = package->uuid();
    package->setname(_name);
    package->setpackage(PackageOrElement::cleanPackage(_destination));
    library->addScriptPackage(package);
}


// Hands the stored UUID straight to the library, and does nothing without a document.
void CopyScriptPackageCommand::_undo()
{
    if (Library* library = LibraryCommandHelpers::currentLibrary())
        library->removeScriptPackage(_uuid);
}

// ---------------------------------------------------------------------------

MovePackageOrScriptToPackageCommand::MovePackageOrScriptToPackageCommand(PackageOrScriptOrReport* element,
                                                                         const QString& newPackagePath,
                                                                         QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _uuid(element->uuid())
    , _isPackage(element->isPackage())
    , _oldPackagePath(element->package())
    , _newPackagePath(newPackagePath)
{
}


// The missing paths have to be collected before the move and resolved after it. If the element is
// not found, nothing moves, the paths stay missing and the list ends up empty.
void MovePackageOrScriptToPackageCommand::_redo()
{
    // A null library is tolerated rather than returned on, since _moveTo makes its own check. The
    // list of implied packages is then emptied.
    Library* library = LibraryCommandHelpers::currentLibrary();
    const QStringList missing =
        (library != nullptr) ? s_scriptCommandsMissingPaths(*library, _newPackagePath) : QStringList();
    _moveTo(_newPackagePath);
    _impliedPackageUuids = (library != nullptr) ? s_scriptCommandsPackageUuids(*library, missing) : QStringList();
}


// Moves the element back first, then looks for packages that the redo made and that are still
// there.
void MovePackageOrScriptToPackageCommand::_undo()
{
    _moveTo(_oldPackagePath);
    if (Library* library = LibraryCommandHelpers::currentLibrary())
        s_scriptCommandsNoteImpliedPackagesLeft(*library, _impliedPackageUuids);
}


// Shared by both directions. The kind recorded at construction decides which lookup is used,
// because scripts and packages are found through different library calls.
void MovePackageOrScriptToPackageCommand::_moveTo(const QString& path)
{
    Library* library = LibraryCommandHelpers::currentLibrary();
    if (library == nullptr)
        return;
    PackageOrScriptOrReport* element = nullptr;
    if (_isPackage)
        element = s_scriptCommandsFindPackage(*library, _uuid, "does not exist in library");
    else
        element = s_scriptCommandsFindScript(*library, _uuid, "does not exist in library");
    // A null element has already been reported by the lookup.
    if (element != nullptr)
        library->movePackageOrScriptToPackage(path, element);
}


// Fixes the element type for callers; the base asks the element itself whether it is a package.
MoveScriptToPackageCommand::MoveScriptToPackageCommand(Script* script, const QString& newPackagePath,
                                                       QUndoCommand* parent)
    : MovePackageOrScriptToPackageCommand(script, newPackagePath, parent)
{
}


MoveScriptPackageToScriptPackageCommand::MoveScriptPackageToScriptPackageCommand(ScriptPackage* package,
                                                                                 const QString& newPackagePath,
                                                                                 QUndoCommand* parent)
    : MovePackageOrScriptToPackageCommand(package, newPackagePath, parent)
{
}

// ---------------------------------------------------------------------------

UpdateScriptCodeCommand::UpdateScriptCodeCommand(Script* script, const QString& code, QUndoCommand* parent)
    : UpdateLibraryElementTextCommand(script->uuid(), script->code(), code, parent)
{
}


// Sets the text it is given, old or new, since the constructor passed both to the base. A script
// that no longer exists gives a warning and no change.
void UpdateScriptCodeCommand::_apply(Library& library, const QString& text)
{
    if (Script* script = s_scriptCommandsFindScript(library, uuid(), "does not exist"))
        script->setcode(text);
}


// The current name is read here as the old text, so the command has to be built before the script
// is renamed.
UpdateScriptNameCommand::UpdateScriptNameCommand(Script* script, const QString& name, QUndoCommand* parent)
    : UpdateLibraryElementTextCommand(script->uuid(), script->name(), name, parent)
{
}


void UpdateScriptNameCommand::_apply(Library& library, const QString& text)
{
    if (Script* script = s_scriptCommandsFindScript(library, uuid(), "does not exist"))
        script->setname(text);
}


UpdateScriptPackageNameCommand::UpdateScriptPackageNameCommand(ScriptPackage* package, const QString& name,
                                                               QUndoCommand* parent)
    : UpdateLibraryElementTextCommand(package->uuid(), package->name(), name, parent)
{
}


// Sets the name on the package found by UUID, so the lookup does not depend on the name being
// changed.
void UpdateScriptPackageNameCommand::_apply(Library& library, const QString& text)
{
    if (ScriptPackage* package = s_scriptCommandsFindPackage(library, uuid(), "does not exist in library"))
        package->setname(text);
}


// Reads the present description as the text to return to, and so has to be built before it
// changes.
UpdateScriptPackageDescriptionCommand::UpdateScriptPackageDescriptionCommand(ScriptPackage* package,
                                                                             const QString& description,
                                                                             QUndoCommand* parent)
    : UpdateLibraryElementTextCommand(package->uuid(), package->description(), description, parent)
{
}


// As with the name, a missing package is reported by the lookup and the text is dropped.
void UpdateScriptPackageDescriptionCommand::_apply(Library& library, const QString& text)
{
    if (ScriptPackage* package = s_scriptCommandsFindPackage(library, uuid(), "does not exist in library"))
        package->setdescription(text);
}
