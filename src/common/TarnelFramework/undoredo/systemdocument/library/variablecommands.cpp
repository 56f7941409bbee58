/*
 * Creates a variable or a variable package in the current document's library and takes it out
 * again on undo. One base command handles both kinds, told apart by a flag that its two thin
 * subclasses fix at construction. Redo and undo look up the library afresh and find the element by
 * the UUID stored at the first redo, so no element pointer has to survive between them.
 */
#include "variablecommands.h"

#include <QDebug>

#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/variable.h>
#include <TarnelFramework/document/library/variablepackage.h>

#include "librarycommand_p.h"

CreateVariableOrPackageCommand::CreateVariableOrPackageCommand(bool isPackage, const QString& name,
                                                               const QString& packagePath, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _isPackage(isPackage)
    , _name(name)
    , _packagePath(packagePath)
{
}


void CreateVariableOrPackageCommand::_redo()
{
    Library* library = LibraryCommandHelpers::currentLibrary();
    if (library == nullptr)
    {
        qWarning() << "No current document";
        return;
    }
    if (_isPackage)
    {
        // An undo that left the package (it had received content) leaves nothing to make again.
        if (!_uuid.isEmpty() && (library->getPackageOrVariableWithUUID(_uuid) != nullptr))
            return;
        // Empty on the first run. A later redo passes the UUID read back below, so the package
        // made again can be found under the identity that other commands may have stored.
        VariablePackage* package = library->createVariablePackage(_uuid);
        Q_ASSERT_X(package != nullptr, Q_FUNC_INFO, "package");
        _uuid = package->uuid();
        package->setname(_name);
        package->setpackage(PackageOrElement::cleanPackage(_packagePath));
        // Added last, so that the library receives the package with its name and cleaned path
        // already set.
        library->addVariablePackage(package);
    }
    else
    {
        Variable* variable = library->createVariable(_uuid);
        Q_ASSERT_X(variable != nullptr, Q_FUNC_INFO, "variable");
        _uuid = variable->uuid();
        variable->setname(_name);
        variable->setpackage(PackageOrElement::cleanPackage(_packagePath));
        library->addVariable(variable);
    }
}


void CreateVariableOrPackageCommand::_undo()
{
    Library* library = LibraryCommandHelpers::currentLibrary();
    if (library == nullptr)
    {
        qWarning() << "No current document";
        return;
    }
    // Still empty when no redo got as far as creating an element, for instance because there was
    // no document.
    if (_uuid.isEmpty())
        return;
    if (!_isPackage)
    {
        library->removeVariable(_uuid);
        return;
    }
    auto* package = qobject_cast<VariablePackage*>(library->getPackageOrVariableWithUUID(_uuid));
    if (package == nullptr)
    {
        qWarning() << "Package with UUID" << _uuid << "does not exist";
        return;
    }
    // A package that has gained content stays in the library with its UUID, which is the case the
    // redo checks for before creating anything.
    if (!library->tryRemoveEmptyVariablePackage(package))
        qWarning() << "Failed to remove package with uuid" << _uuid << "(FQN=" << package->fullyQualifiedName() << ")";
}


CreateVariableCommand::CreateVariableCommand(const QString& name, const QString& packagePath, QUndoCommand* parent)
    : CreateVariableOrPackageCommand(false, name, packagePath, parent)
{
}


CreateVariablePackageCommand::CreateVariablePackageCommand(const QString& name, const QString& packagePath,
                                                           QUndoCommand* parent)
    : CreateVariableOrPackageCommand(true, name, packagePath, parent)
{
}
