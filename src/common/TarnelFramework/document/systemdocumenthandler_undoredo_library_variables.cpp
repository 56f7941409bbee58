// SystemDocumentHandler: creation of variables and variable packages.

#include "systemdocumenthandler.h"

#include <QDebug>

#include <cassert>

#include <TarnelFramework/document/system/library.h>
#include <TarnelFramework/document/system/variable.h>
#include <TarnelFramework/document/system/variablepackage.h>
#include <TarnelFramework/undoredo/systemdocument/library/variablecommands.h>
#include <TarnelFramework/undoredo/undoredo.h>

// Creates each missing package along the path, outermost first, and returns true if it opened an
// undo macro. In that case the caller must push its own command and then call endMacro(), so that
// packages and command form one undo step. With the parts a, b and c, of which only a exists, the
// loop pushes b with parent a, then c with the path of a and b as parent.
bool SystemDocumentHandler::_createItermediaryVariablePackages(const QString& path)
{
    assert(_library != nullptr);
    const QStringList parts = path.split(PackageOrElement::SUB_PACKAGE_SEPARATOR, Qt::KeepEmptyParts);
    bool macroOpened = false;
    for (qsizetype i = 0; i < parts.size(); ++i)
    {
        const QString prefix = parts.mid(0, i + 1).join(PackageOrElement::SUB_PACKAGE_SEPARATOR);
        if (_library->getVariablePackageWithPath(prefix) != nullptr)
            continue;
        // The macro is opened at the first missing package only, so for a path that already exists
        // the caller's command stays a plain undo step.
        if (!macroOpened)
        {
            UndoRedo::instance().beginMacro(tr("Create variable package"));
            macroOpened = true;
        }
        UndoRedo::instance().push(
            new CreateVariablePackageCommand(parts.at(i), parts.mid(0, i).join(PackageOrElement::SUB_PACKAGE_SEPARATOR)));
    }
    return macroOpened;
}


Variable* SystemDocumentHandler::createVariable(const QString& name, const QString& packagePath)
{
    assert(_library != nullptr);
    const bool macroOpened = !packagePath.isEmpty() && _createItermediaryVariablePackages(packagePath);
    auto* command = new CreateVariableCommand(name, packagePath);
    UndoRedo::instance().push(command);
    // Closed before the result is checked, so the failure return below leaves no macro open.
    if (macroOpened)
        UndoRedo::instance().endMacro();
    // Read after the push; an empty UUID counts as a failed creation.
    const QString uuid = command->uuid();
    if (uuid.isEmpty() || (_library == nullptr))
    {
        qWarning() << "Failed to create variable named '" << name << "' in package '" << packagePath << "'";
        return nullptr;
    }
    // The cast gives nullptr if the UUID belongs to something other than a variable.
    return qobject_cast<Variable*>(_library->getPackageOrVariableWithUUID(uuid));
}


// Follows the same steps as createVariable(). The path names the parent only, so the new package
// itself is not created by the intermediate step.
VariablePackage* SystemDocumentHandler::createVariablePackage(const QString& name, const QString& packagePath)
{
    assert(_library != nullptr);
    const bool macroOpened = !packagePath.isEmpty() && _createItermediaryVariablePackages(packagePath);
    auto* command = new CreateVariablePackageCommand(name, packagePath);
    UndoRedo::instance().push(command);
    if (macroOpened)
        UndoRedo::instance().endMacro();
    const QString uuid = command->uuid();
    if (uuid.isEmpty() || (_library == nullptr))
    {
        qWarning() << "Failed to create package named '" << name << "' in package '" << packagePath << "'";
        return nullptr;
    }
    return qobject_cast<VariablePackage*>(_library->getPackageOrVariableWithUUID(uuid));
}
