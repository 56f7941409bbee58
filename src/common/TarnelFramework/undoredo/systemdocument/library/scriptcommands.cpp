#include "scriptcommands.h"

#include <QDebug>

#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/script.h>
#include <TarnelFramework/document/library/scriptpackage.h>

#include "librarycommand_p.h"

namespace {

Library* s_scriptCommandsLibrary()
{
    Library* library = LibraryCommandHelpers::currentLibrary();
    if (library == nullptr)
        qWarning() << "No current document";
    return library;
}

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


void CreateScriptCommand::_redo()
{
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
    _uuid = script->uuid();
    library->addScript(script);
}


void CreateScriptCommand::_undo()
{
    Library* library = _warnsWithoutDocument ? s_scriptCommandsLibrary() : LibraryCommandHelpers::currentLibrary();
    if (library == nullptr)
        return;
    if (Script* script = s_scriptCommandsFindScript(*library, _uuid, "does not exist"))
        library->removeScript(script);
}


CopyScriptCommand::CopyScriptCommand(Script* source, ScriptPackage* destination, const QString& name,
                                     QUndoCommand* parent)
    : CreateScriptCommand(source->uuid(), name, destination->fullyQualifiedName(), source->code(), parent)
{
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
    ScriptPackage* package = library->createScriptPackage(_name, _uuid);
    if (package == nullptr)
    {
        qWarning() << "Failed to create script package" << _name << "(" << _uuid << ")";
        return;
    }
    _uuid = package->uuid();
    package->setpackage(PackageOrElement::cleanPackage(_packagePath));
    library->addScriptPackage(package);
}


void CreateScriptPackageCommand::_undo()
{
    Library* library = s_scriptCommandsLibrary();
    if (library == nullptr)
        return;
    // A package that received content in the meantime stays.
    if (ScriptPackage* package = s_scriptCommandsFindPackage(*library, _uuid, "does not exist"))
        library->tryRemoveEmptyScriptPackage(package);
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


void CopyScriptPackageCommand::_redo()
{
    Library* library = LibraryCommandHelpers::currentLibrary();
    if (library == nullptr)
        return;
    ScriptPackage* package = library->createScriptPackage(_name, _uuid);
    Q_ASSERT_X(package != nullptr, Q_FUNC_INFO, "package");
    // The package has its UUID already: the snapshot's is not read.
    package->initFromJsonObject(_snapshot, nullptr, QString());
    _uuid = package->uuid();
    package->setname(_name);
    package->setpackage(PackageOrElement::cleanPackage(_destination));
    library->addScriptPackage(package);
}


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


void MovePackageOrScriptToPackageCommand::_redo()
{
    _moveTo(_newPackagePath);
}


void MovePackageOrScriptToPackageCommand::_undo()
{
    _moveTo(_oldPackagePath);
}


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
    if (element != nullptr)
        library->movePackageOrScriptToPackage(path, element);
}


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


void UpdateScriptCodeCommand::_apply(Library& library, const QString& text)
{
    if (Script* script = s_scriptCommandsFindScript(library, uuid(), "does not exist"))
        script->setcode(text);
}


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


void UpdateScriptPackageNameCommand::_apply(Library& library, const QString& text)
{
    if (ScriptPackage* package = s_scriptCommandsFindPackage(library, uuid(), "does not exist in library"))
        package->setname(text);
}


UpdateScriptPackageDescriptionCommand::UpdateScriptPackageDescriptionCommand(ScriptPackage* package,
                                                                             const QString& description,
                                                                             QUndoCommand* parent)
    : UpdateLibraryElementTextCommand(package->uuid(), package->description(), description, parent)
{
}


void UpdateScriptPackageDescriptionCommand::_apply(Library& library, const QString& text)
{
    if (ScriptPackage* package = s_scriptCommandsFindPackage(library, uuid(), "does not exist in library"))
        package->setdescription(text);
}
