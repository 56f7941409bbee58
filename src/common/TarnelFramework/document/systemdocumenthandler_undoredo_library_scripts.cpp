// SystemDocumentHandler: editing of scripts, script packages and reports.

#include "systemdocumenthandler.h"

#include <cassert>

#include <TarnelFramework/document/system/scriptreport.h>

#include <TarnelFramework/document/system/library.h>
#include <TarnelFramework/document/system/script.h>
#include <TarnelFramework/document/system/scriptpackage.h>

namespace {

// Decides whether scripts and script packages may be deleted, and records the reports of script
// runs. The package check gathers the scripts of the whole subtree and puts each through the
// script check, which separates what forbids deletion from what the caller should merely know.
// Recording a report adds it to a library and counts as a document change.
void s_collectScripts(PackageOrElement* package, QList<Script*>& scripts)
{
    for (PackageOrElement* child : package->packagesAndElementsAsReference().toList())
    {
        if (auto* script = qobject_cast<Script*>(child))
            scripts.append(script);
        else if (child->isPackage())
            s_collectScripts(child, scripts);
    }
}

} // namespace

bool SystemDocumentHandler::canDeleteScript(Script* script, CanDeleteScriptFlags* reasons) const
{
    assert(script != nullptr);

    CanDeleteScriptFlags found;
    if (script->isRunning())
        found |= CanDeleteScriptFlag::IsRunning;
    // The requirements that count are those of the library the script is in,
    // which need not be the current document's; a script in no library is
    // checked against the current one, when there is one.
    Library* library = Library::libraryHolding(script);
    if ((library == nullptr) && (_document != nullptr))
        library = &_document->libraryAsReference();
    if (library != nullptr)
    {
        for (Requirement* requirement : library->requirementsAsReference().toList())
        {
            // One requirement using the script is enough to set the flag, hence the early exit.
            if (requirement->hasScript(script))
            {
                found |= CanDeleteScriptFlag::IsUsedByRequirement;
                break;
            }
        }
    }
    if (reasons != nullptr)
        *reasons = found;
    // Only a running script is refused. Use by a requirement is reported in the flags while the
    // result stays true, so a caller that cares must read the reasons even on success.
    return !script->isRunning();
}

bool SystemDocumentHandler::canDeleteScriptPackage(ScriptPackage* package, CanDeleteScriptPackageFlags* reasons) const
{
    assert(package != nullptr);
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
    for (Script* script : std::as_const(scripts))
    {
        CanDeleteScriptFlags scriptReasons;
        // The flags are read on success too, because a deletable script can still be used by a
        // requirement. An idle, required script beside a running one gives false with both
        // HasScriptUsedByRequirement and HasRunningScript.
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


QString SystemDocumentHandler::createScriptReport(Script* script, const QDateTime& dateTime, const QString& report)
{
    if ((script == nullptr) || report.isEmpty())
        return {};
    // The report goes to the library that holds the script; the handler's own library serves only
    // a script that is in none.
    Library* library = Library::libraryHolding(script);
    if (library == nullptr)
        library = _library;
    if (library == nullptr)
        return {};
    ScriptReport* scriptReport = library->createScriptReport(QString(), script, dateTime, report);
    library->addScriptReport(scriptReport);
    // A recorded run is a change of the document that no undo takes back.
    increaseChangesCount();
    // Read back from the new report, since no UUID was passed in. An empty string tells the caller
    // that nothing was recorded and the changes count was left alone.
    return scriptReport->uuid();
}
