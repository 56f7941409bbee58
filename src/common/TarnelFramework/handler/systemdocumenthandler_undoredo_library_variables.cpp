// SystemDocumentHandler: creation of variables and variable packages.

#include "systemdocumenthandler.h"
#include "systemdocumenthandler_p.h"

#include <QDebug>

#include <cassert>

#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/variable.h>
#include <TarnelFramework/document/library/variablepackage.h>
#include <TarnelFramework/undoredo/systemdocument/library/variablecommands.h>
#include <TarnelFramework/undoredo/undoredo.h>

// Creates library variables and variable packages through undoable commands, after adding any
// package still missing along the destination path. pushMissingPackages gets the path, the macro
// text, a test for existing packages and a factory for the commands that create the absent ones.
// Its result tells both creators whether a macro was left open. They then push their own command
// and close that macro, so the missing packages and the new object undo as one step. The UUID held
// by the command finally leads back to the object in the library.
bool SystemDocumentHandler::_createItermediaryVariablePackages(const QString& path)
{
    assert(_library != nullptr);
    return SystemDocumentHandlerInternal::pushMissingPackages(
        path, true, tr("Create variable package"),
        [this](const QString& prefix) { return _library->getVariablePackageWithPath(prefix) != nullptr; },
        [](const QString& name, const QString& parentPath) {
            return new CreateVariablePackageCommand(name, parentPath);
        });
}


Variable* SystemDocumentHandler::createVariable(const QString& name, const QString& packagePath)
{
    assert(_library != nullptr);
    // With an empty path the package step is skipped, so there is no macro to close after the
    // push.
    const bool macroOpened = !packagePath.isEmpty() && _createItermediaryVariablePackages(packagePath);
    auto* command = new CreateVariableCommand(name, packagePath);
    UndoRedo::instance().push(command);
    if (macroOpened)
        UndoRedo::instance().endMacro();
    const QString uuid = command->uuid();
    if (uuid.isEmpty() || (_library == nullptr))
    {
        qWarning() << "Failed to create variable named '" << name << "' in package '" << packagePath << "'";
        return nullptr;
    }
    // The lookup covers packages and variables alike, so the cast gives null when the UUID belongs
    // to something other than a Variable.
    return qobject_cast<Variable*>(_library->getPackageOrVariableWithUUID(uuid));
}


VariablePackage* SystemDocumentHandler::createVariablePackage(const QString& name, const QString& packagePath)
{
    assert(_library != nullptr);
    const bool macroOpened = !packagePath.isEmpty() && _createItermediaryVariablePackages(packagePath);
    auto* command = new CreateVariablePackageCommand(name, packagePath);
    UndoRedo::instance().push(command);
    if (macroOpened)
        UndoRedo::instance().endMacro();
    const QString uuid = command->uuid();
    // An empty UUID counts as a failed creation: the caller gets a warning and null.
    if (uuid.isEmpty() || (_library == nullptr))
    {
        qWarning() << "Failed to create package named '" << name << "' in package '" << packagePath << "'";
        return nullptr;
    }
    return qobject_cast<VariablePackage*>(_library->getPackageOrVariableWithUUID(uuid));
}
