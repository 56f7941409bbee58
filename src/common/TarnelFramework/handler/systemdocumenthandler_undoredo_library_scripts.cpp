// SystemDocumentHandler: editing of scripts, script packages and reports.

#include "systemdocumenthandler.h"

#include <QDebug>

#include <cassert>

#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/script.h>
#include <TarnelFramework/document/library/scriptpackage.h>
#include <TarnelFramework/document/library/scriptreport.h>
#include <TarnelFramework/undoredo/systemdocument/library/scriptcommands.h>
#include <TarnelFramework/undoredo/undoredo.h>

namespace {

// Gathers the scripts of package and of all packages below it, depth first. Children that are
// neither scripts nor packages are passed over. The parameter is the common base type, so the
// recursion needs no cast to a script package.
void s_collectScripts(PackageOrElement* package, QList<Script*>& scripts)
{
    for (PackageOrElement* child : package->packagesAndElementsList())
    {
        if (auto* script = qobject_cast<Script*>(child))
            scripts.append(script);
        else if (child->isPackage())
            s_collectScripts(child, scripts);
    }
}

// Gives the package in which a duplicate is placed. The element must have a script package as its
// parent.
ScriptPackage* s_scriptsParentOf(PackageOrScriptOrReport* element)
{
    auto* parent = qobject_cast<ScriptPackage*>(element->parentPackage());
    assert(parent != nullptr);
    return parent;
}

} // namespace

// Only a running script blocks the deletion. Use by a requirement is reported in reasons but
// leaves the result true, so a caller that wants to warn about it must read the flags even on
// success.
bool SystemDocumentHandler::canDeleteScript(Script* script, CanDeleteScriptFlags* reasons) const
{
    assert(script != nullptr);

    // Collected in a local first, because reasons may be null.
    CanDeleteScriptFlags found;
    if (script->isRunning())
        found |= CanDeleteScriptFlag::IsRunning;
    // The requirements that count are those of the library the script is in,
    // which need not be the current document's; a script in no library is
    // checked against the current one, when there is one.
    Library* library = Library::libraryHolding(script);
    if ((library == nullptr) && (_document != nullptr))
        library = &_document->libraryAsReference();
    // With neither a holding library nor a current document there are no requirements to check,
    // and only the running state counts.
    if (library != nullptr)
    {
        for (Requirement* requirement : library->requirementsAsReference().toList())
        {
            if (requirement->hasScript(script))
            {
                found |= CanDeleteScriptFlag::IsUsedByRequirement;
                // One requirement is enough to set the flag, so the search stops at the first.
                break;
            }
        }
    }
    // Written whatever the result, so flags left over from an earlier call are replaced, by an
    // empty set if nothing was found.
    if (reasons != nullptr)
        *reasons = found;
    return !script->isRunning();
}

// Applies canDeleteScript() to the scripts at every depth and sums up the answers. A package
// without scripts can be deleted and yields no reasons.
bool SystemDocumentHandler::canDeleteScriptPackage(ScriptPackage* package, CanDeleteScriptPackageFlags* reasons) const
{
    assert(package != nullptr);
    // The root package, known by its empty fully qualified name, is refused before its scripts are
    // looked at, so IsRootPackage is then the only reason given.
    if (package->fullyQualifiedName().isEmpty())
    {
        if (reasons != nullptr)
            *reasons = CanDeleteScriptPackageFlag::IsRootPackage;
        return false;
    }

    QList<Script*> scripts;
    s_collectScripts(package, scripts);

    bool canDelete = true;
    CanDeleteScriptPackageFlags found;
    // The loop does not stop at the first running script, so later scripts can still add their
    // flags. With one script running and another, idle one used by a requirement, the result is
    // false and both package flags are set.
    for (Script* script : std::as_const(scripts))
    {
        CanDeleteScriptFlags scriptReasons;
        if (canDeleteScript(script, &scriptReasons))
        {
            if (scriptReasons.testFlag(CanDeleteScriptFlag::IsUsedByRequirement))
                found |= CanDeleteScriptPackageFlag::HasScriptUsedByRequirement;
        }
        else
        {
            canDelete = false;
            if (scriptReasons.testFlag(CanDeleteScriptFlag::IsRunning))
                found |= CanDeleteScriptPackageFlag::HasRunningScript;
        }
    }
    if (reasons != nullptr)
        *reasons = found;
    return canDelete;
}


// Writes straight to the library, without an undo command. Returns the UUID under which
// addDataToScriptReport() can extend the report, or an empty string when there is no script, no
// report text or no library.
QString SystemDocumentHandler::createScriptReport(Script* script, const QDateTime& dateTime, const QString& report)
{
    if ((script == nullptr) || report.isEmpty())
        return {};
    // The library that holds the script comes first, and the current one serves only for a script
    // held by none.
    Library* library = Library::libraryHolding(script);
    if (library == nullptr)
        library = _library;
    if (library == nullptr)
        return {};
    ScriptReport* scriptReport = library->createScriptReport(QString(), script, dateTime, report);
    library->addScriptReport(scriptReport);
    // A recorded run is a change of the document that no undo takes back.
    increaseChangesCount();
    return scriptReport->uuid();
}


// Appends to a report already recorded, also outside the undo stack. Both arguments must be
// non-empty, and without a current library the data is dropped with a warning.
void SystemDocumentHandler::addDataToScriptReport(const QString& uuid, const QString& data)
{
    assert(!uuid.isEmpty());
    assert(!data.isEmpty());
    if (_library == nullptr)
    {
        qWarning() << "No current document";
        return;
    }
    _library->addDataToScriptReport(uuid, data);
}


// The script is not blank: it starts with example code generated for its name. The UUID is read
// after the push, once the command has run.
QString SystemDocumentHandler::createEmptyScript(const QString& name, const QString& packagePath)
{
    auto* command = new CreateScriptCommand(QString(), name, packagePath, Script::generateExampleCode(name));
    UndoRedo::instance().push(command);
    return command->uuid();
}


QString SystemDocumentHandler::createScriptPackage(const QString& name, const QString& packagePath)
{
    auto* command = new CreateScriptPackageCommand(QString(), name, packagePath);
    UndoRedo::instance().push(command);
    return command->uuid();
}


// Convenience form that splits the full name into the parent package and the last name.
QString SystemDocumentHandler::createScriptPackage(const QString& fullyQualifiedName)
{
    assert(!fullyQualifiedName.isEmpty());
    const QPair<QString, QString> packageAndName = PackageOrElement::getPackageAndName(fullyQualifiedName);
    // The pair holds the package first and the name second, the reverse of the parameter order.
    return createScriptPackage(packageAndName.second, packageAndName.first);
}


// Pushes one command without a macro of its own, so copyScriptPackageInto() can call it within its
// macro. Returns null, with a warning, when no copy was made.
Script* SystemDocumentHandler::copyScriptInto(Script* script, ScriptPackage* destination, const QString& name)
{
    assert(_library != nullptr);
    assert(script != nullptr);
    assert(destination != nullptr);
    auto* command = new CopyScriptCommand(script, destination, name);
    UndoRedo::instance().push(command);
    // The command starts from the source's UUID: the copy is found only under a new one.
    Script* copy = (command->uuid() != script->uuid()) ? _library->getScript(command->uuid()) : nullptr;
    if (copy == nullptr)
        qWarning() << "Failed to copy script" << script->fullyQualifiedName() << "into"
                   << destination->fullyQualifiedName() << "with the name" << name;
    return copy;
}


// Copies the package with one command and then its content by recursion. Each level opens and
// closes its own macro, nested in that of the level above, so the outermost one makes the whole
// copy a single undo step.
ScriptPackage* SystemDocumentHandler::copyScriptPackageInto(ScriptPackage* source, ScriptPackage* destination,
                                                            const QString& name)
{
    assert(_library != nullptr);
    assert(source != nullptr);
    assert(destination != nullptr);
    assert(!name.isEmpty());
    // A copy into the source itself would grow the tree it walks.
    if (isSamePackageOrBelow(destination->fullyQualifiedName(), source->fullyQualifiedName()))
    {
        qWarning() << "Cannot copy script package" << source->fullyQualifiedName() << "into itself or below itself"
                   << destination->fullyQualifiedName();
        return nullptr;
    }

    // Opened only after the check above, whose early return would otherwise leave the macro open.
    UndoRedo::instance().beginMacro(tr("Copy script package"));
    auto* command = new CopyScriptPackageCommand(source, destination, name);
    UndoRedo::instance().push(command);
    ScriptPackage* newPackage = command->uuid().isEmpty() ? nullptr
                                                          : _library->getScriptPackageWithUUID(command->uuid());
    if (newPackage == nullptr)
    {
        qWarning() << "Failed to copy script package" << source->fullyQualifiedName() << "into"
                   << destination->fullyQualifiedName() << "with the name" << name;
    }
    else
    {
        // The source list can be walked while copies are made, because the destination is neither
        // the source nor below it, so new elements land elsewhere.
        for (PackageOrElement* child : source->packagesAndElementsList())
        {
            if (auto* subPackage = qobject_cast<ScriptPackage*>(child))
                copyScriptPackageInto(subPackage, newPackage, subPackage->name());
            else if (auto* script = qobject_cast<Script*>(child))
                copyScriptInto(script, newPackage, script->name());
        }
    }
    // Also closes the macro after a failed copy, when the content was skipped.
    UndoRedo::instance().endMacro();
    return newPackage;
}


// The copy is placed beside the original, in the same package.
Script* SystemDocumentHandler::duplicateScript(Script* script, const QString& name)
{
    assert(script != nullptr);
    assert(!name.isEmpty());
    return copyScriptInto(script, s_scriptsParentOf(script), name);
}


// Copies the content too. The destination is the parent, which is above the package and so passes
// the check against copying into itself.
ScriptPackage* SystemDocumentHandler::duplicateScriptPackage(ScriptPackage* package, const QString& name)
{
    assert(package != nullptr);
    assert(!name.isEmpty());
    return copyScriptPackageInto(package, s_scriptsParentOf(package), name);
}


// Moves a script, creating the target package first if the library does not have it. Creation and
// move then share a macro, so one undo reverts both.
void SystemDocumentHandler::moveScriptToScriptPackage(Script* script, const QString& packagePath)
{
    assert(_library != nullptr);
    assert(script != nullptr);
    UndoRedo& undoRedo = UndoRedo::instance();
    // An empty path names no package that could be created, so it goes directly to the move, as an
    // existing package does.
    if (packagePath.isEmpty() || (_library->getScriptPackageWithPath(packagePath) != nullptr))
    {
        undoRedo.push(new MoveScriptToPackageCommand(script, packagePath));
        return;
    }
    undoRedo.beginMacro(tr("Move to new script package"));
    // The creation stands outside the assert so that it still runs in builds where NDEBUG removes
    // asserts; the UUID is needed only for the check.
    [[maybe_unused]] const QString packageUuid = createScriptPackage(packagePath);
    assert(!packageUuid.isEmpty());
    undoRedo.push(new MoveScriptToPackageCommand(script, packagePath));
    undoRedo.endMacro();
}


// A package moved into itself or one of its subpackages would be cut off from the tree, so such a
// move is refused with a warning. The path is cleaned for this comparison.
void SystemDocumentHandler::moveScriptPackageToScriptPackage(ScriptPackage* package, const QString& packagePath)
{
    assert(package != nullptr);
    const QString cleanPath = PackageOrElement::cleanPackage(packagePath);
    if (isSamePackageOrBelow(cleanPath, package->fullyQualifiedName()))
    {
        qWarning() << "Cannot move script package" << package->fullyQualifiedName() << "into itself or below itself"
                   << cleanPath;
        return;
    }
    UndoRedo::instance().push(new MoveScriptPackageToScriptPackageCommand(package, packagePath));
}


// Setting the code a script already has pushes nothing, so the undo stack gets no step without
// effect. The name and description setters below follow the same rule.
void SystemDocumentHandler::updateScriptCode(Script* script, const QString& code)
{
    assert(_library != nullptr);
    assert(script != nullptr);
    if (script->code() != code)
        UndoRedo::instance().push(new UpdateScriptCodeCommand(script, code));
}


void SystemDocumentHandler::updateScriptName(Script* script, const QString& name)
{
    assert(script != nullptr);
    if (script->name() != name)
        UndoRedo::instance().push(new UpdateScriptNameCommand(script, name));
}


void SystemDocumentHandler::updateScriptPackageName(ScriptPackage* package, const QString& name)
{
    assert(package != nullptr);
    if (package->name() != name)
        UndoRedo::instance().push(new UpdateScriptPackageNameCommand(package, name));
}


void SystemDocumentHandler::updateScriptPackageDescription(ScriptPackage* package, const QString& description)
{
    assert(package != nullptr);
    if (package->description() != description)
        UndoRedo::instance().push(new UpdateScriptPackageDescriptionCommand(package, description));
}
