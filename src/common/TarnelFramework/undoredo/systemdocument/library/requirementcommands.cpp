#include "requirementcommands.h"

#include <QDebug>

#include <TarnelFramework/document/system/library.h>
#include <TarnelFramework/document/system/requirement.h>
#include <TarnelFramework/document/system/requirementpackage.h>
#include <TarnelFramework/document/system/script.h>

#include "librarycommand_p.h"

namespace {

Library* s_requirementCommandsLibrary()
{
    Library* library = LibraryCommandHelpers::currentLibrary();
    if (library == nullptr)
        qWarning() << "No current document";
    return library;
}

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
    _uuid = element->uuid();
    element->setname(_name);
    element->setpackage(PackageOrElement::cleanPackage(_packagePath));
    library->addPackageOrRequirement(element, -1);
}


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


CreateRequirementCommand::CreateRequirementCommand(const QString& type, const QString& name,
                                                   const QString& packagePath, QUndoCommand* parent)
    : CreatePackageOrRequirementCommand(false, type, name, packagePath, parent)
{
}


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
    if (auto* requirement = qobject_cast<Requirement*>(source))
        _derivedInto = requirement->getAllDerivedInto();
}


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


void RequirementSnapshotCommand::_redo()
{
    // Without a document a copy changes nothing silently, a deletion says so.
    if (!_isDeletion)
        _restore(-1);
    else if (s_requirementCommandsLibrary() != nullptr)
        _remove();
}


void RequirementSnapshotCommand::_undo()
{
    if (!_isDeletion)
        _remove();
    else if (s_requirementCommandsLibrary() != nullptr)
        _restore(_index);
}


void RequirementSnapshotCommand::_restore(qint64 index)
{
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
    _uuid = element->uuid();
    element->setname(_name);
    element->setpackage(PackageOrElement::cleanPackage(_packagePath));
    if (auto* requirement = qobject_cast<Requirement*>(element))
    {
        library->addDerivedToRequirementFromJson(requirement, _snapshot);
        library->addDerivedIntoToRequirement(requirement, _derivedInto);
        library->addScriptsToRequirementFromJson(requirement, _snapshot);
    }
    library->addPackageOrRequirement(element, index);
}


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
    Q_ASSERT_X(element != nullptr, Q_FUNC_INFO, "element");
    _uuid = element->uuid();
    _oldPackagePath = element->package();
    _oldIndex = element->indexInParentPackage();
}


void MovePackageOrRequirementToPackage::_redo()
{
    _moveTo(_newPackagePath, _newIndex);
}


void MovePackageOrRequirementToPackage::_undo()
{
    _moveTo(_oldPackagePath, _oldIndex);
}


void MovePackageOrRequirementToPackage::_moveTo(const QString& path, qint64 index)
{
    Library* library = s_requirementCommandsLibrary();
    if (library == nullptr)
        return;
    if (PackageOrRequirement* element = s_requirementCommandsFind(*library, _uuid, "Package or requirement"))
        library->movePackageOrRequirementToPackage(path, element, index);
}

// ---------------------------------------------------------------------------

AddDerivedFromRequirement::AddDerivedFromRequirement(Requirement* requirement, Requirement* derivedFrom,
                                                     QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
{
    Q_ASSERT_X(requirement != nullptr, Q_FUNC_INFO, "requirement");
    Q_ASSERT_X(derivedFrom != nullptr, Q_FUNC_INFO, "derivedFrom");
    _requirementUuid = requirement->uuid();
    _derivedFromUuid = derivedFrom->uuid();
}


void AddDerivedFromRequirement::_redo()
{
    _link();
}


void AddDerivedFromRequirement::_undo()
{
    _unlink();
}


bool AddDerivedFromRequirement::_find(Requirement** requirement, Requirement** derivedFrom) const
{
    Library* library = s_requirementCommandsLibrary();
    if (library == nullptr)
        return false;
    *requirement = qobject_cast<Requirement*>(s_requirementCommandsFind(*library, _requirementUuid, "Requirement"));
    *derivedFrom = qobject_cast<Requirement*>(
        s_requirementCommandsFind(*library, _derivedFromUuid, "Derived requirement"));
    return (*requirement != nullptr) && (*derivedFrom != nullptr);
}


void AddDerivedFromRequirement::_link()
{
    Requirement* requirement = nullptr;
    Requirement* derivedFrom = nullptr;
    if (_find(&requirement, &derivedFrom))
        requirement->addDerivedFrom(derivedFrom);
}


void AddDerivedFromRequirement::_unlink()
{
    Requirement* requirement = nullptr;
    Requirement* derivedFrom = nullptr;
    if (_find(&requirement, &derivedFrom))
        requirement->removeDerivedFrom(derivedFrom);
}


RemoveDerivedFromRequirement::RemoveDerivedFromRequirement(Requirement* requirement, Requirement* derivedFrom,
                                                           QUndoCommand* parent)
    : AddDerivedFromRequirement(requirement, derivedFrom, parent)
{
}


void RemoveDerivedFromRequirement::_redo()
{
    _unlink();
}


void RemoveDerivedFromRequirement::_undo()
{
    _link();
}

// ---------------------------------------------------------------------------

AddScriptInRequirement::AddScriptInRequirement(Requirement* requirement, Script* script, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
{
    Q_ASSERT_X(requirement != nullptr, Q_FUNC_INFO, "requirement");
    Q_ASSERT_X(script != nullptr, Q_FUNC_INFO, "script");
    _requirementUuid = requirement->uuid();
    _scriptUuid = script->uuid();
}


void AddScriptInRequirement::_redo()
{
    _link();
}


void AddScriptInRequirement::_undo()
{
    _unlink();
}


bool AddScriptInRequirement::_find(Requirement** requirement, Script** script) const
{
    Library* library = s_requirementCommandsLibrary();
    if (library == nullptr)
        return false;
    *requirement = qobject_cast<Requirement*>(s_requirementCommandsFind(*library, _requirementUuid, "Requirement"));
    *script = library->getScript(_scriptUuid);
    if (*script == nullptr)
        qWarning() << "Script" << _scriptUuid << "does not exist in library";
    return (*requirement != nullptr) && (*script != nullptr);
}


void AddScriptInRequirement::_link()
{
    Requirement* requirement = nullptr;
    Script* script = nullptr;
    if (_find(&requirement, &script))
        requirement->addScript(script);
}


void AddScriptInRequirement::_unlink()
{
    Requirement* requirement = nullptr;
    Script* script = nullptr;
    if (_find(&requirement, &script))
        requirement->removeScript(script);
}


RemoveScriptInRequirement::RemoveScriptInRequirement(Requirement* requirement, Script* script, QUndoCommand* parent)
    : AddScriptInRequirement(requirement, script, parent)
{
}


void RemoveScriptInRequirement::_redo()
{
    _unlink();
}


void RemoveScriptInRequirement::_undo()
{
    _link();
}

// ---------------------------------------------------------------------------

UpdatePackageOrRequirementNameCommand::UpdatePackageOrRequirementNameCommand(PackageOrRequirement* element,
                                                                             const QString& name,
                                                                             QUndoCommand* parent)
    : UpdateLibraryElementTextCommand(element->uuid(), element->name(), name, parent)
{
}


void UpdatePackageOrRequirementNameCommand::_apply(Library& library, const QString& text)
{
    if (PackageOrRequirement* element = s_requirementCommandsFind(library, uuid(), "Package or requirement"))
        element->setname(text);
}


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
