// Library: the script tree and script reports.

#include "library.h"

#include <cassert>

#include <TarnelFramework/handler/systemdocumenthandler.h>

#include "library_p.h"

ScriptPackage* Library::_getOrCreateScriptPackage(const QString& path)
{
    // The lambda makes one missing level of the path. Its empty UUID asks for a generated one, and
    // the package enters the library's tables before it is hung under its parent. The result can
    // be null, so callers that go on to use it test it: adding falls back to the root package,
    // moving gives up.
    return Internal::getOrCreatePackagePath(path, _rootScriptPackage, [this](const QString& name, ScriptPackage* parent) {
        auto* package = new ScriptPackage(_generateScriptPackageOrScriptUUID(QString()), name);
        _registerScriptPackage(package);
        parent->addPackageOrScript(package);
        return package;
    });
}

ScriptPackage* Library::addScriptPackage(const QString& path)
{
    return path.isEmpty() ? nullptr : _getOrCreateScriptPackage(path);
}

void Library::addScriptPackages(const QSet<QString>& paths)
{
    for (const QString& path : paths)
    {
        if (!path.isEmpty())
            _getOrCreateScriptPackage(path);
    }
}

ScriptPackage* Library::createScriptPackage(const QString& name, const QString& uuid)
{
    // Only builds the package. It joins the tables and the tree when it is passed to
    // addScriptPackage(ScriptPackage*).
    return new ScriptPackage(_generateScriptPackageOrScriptUUID(uuid), name);
}

void Library::addScriptPackage(ScriptPackage* package)
{
    assert(package != nullptr);
    _registerScriptPackage(package);
    // The package states its own place: with a path of "tools" it goes under that package, which
    // is made if it is missing. An empty path, or one that yields no package, puts it directly
    // under the root, so it is never left outside the tree.
    ScriptPackage* parent = package->package().isEmpty() ? nullptr : _getOrCreateScriptPackage(package->package());
    ((parent != nullptr) ? parent : _rootScriptPackage)->addPackageOrScript(package);
}

void Library::addScriptPackages(const QList<ScriptPackage*>& packages)
{
    for (ScriptPackage* package : packages)
        addScriptPackage(package);
}

bool Library::removeScriptPackage(const QString& uuid)
{
    if (uuid.isEmpty())
        return false;
    ScriptPackage* package = getScriptPackageWithUUID(uuid);
    if (package == nullptr)
    {
        qWarning() << "Package with UUID" << uuid << "doesn't exist";
        return false;
    }
    // This permission check belongs to removal by UUID only. The recursion and
    // tryRemoveEmptyScriptPackage() call _removeScriptPackage() directly and do not ask the
    // handler.
    if (!SystemDocumentHandler::instance().canDeleteScriptPackage(package, nullptr))
    {
        qWarning() << "Can not delete script package" << package->fullyQualifiedName();
        return false;
    }
    return _removeScriptPackage(package);
}

bool Library::_removeScriptPackage(ScriptPackage* package)
{
    if (package == nullptr)
        return false;

    // Works on its own copy of the list, because each recursive call below detaches a sub-package
    // from this package while the loop is still running.
    const QList<PackageOrElement*> children = package->packagesAndElementsList();
    for (PackageOrElement* child : children)
    {
        if (auto* subPackage = qobject_cast<ScriptPackage*>(child))
        {
            _removeScriptPackage(subPackage);
        }
        else if (auto* script = qobject_cast<Script*>(child))
        {
            // Reports go first, since they are found through the script that is about to leave the
            // tables. The script is not detached from the package here, unlike a sub-package,
            // which removes itself from its parent.
            _unregisterReportsOf(script);
            _unregisterScript(script);
        }
    }

    // The cast gives null for a package without a parent package, and the step is skipped. Passing
    // false leaves the deletion to the end of this method, because the table entries below are
    // still removed by means of the package and its UUID.
    if (auto* parent = qobject_cast<ScriptPackage*>(package->parentPackage()))
        parent->removePackageOrScript(package, false);
    _scriptPackagesByUuid.remove(package->uuid());
    _scriptPackages.remove(package);
    delete package;
    return true;
}

bool Library::tryRemoveEmptyScriptPackage(ScriptPackage* package)
{
    assert(package != nullptr);
    if (!package->isEmpty())
        return false;
    return _removeScriptPackage(package);
}

bool Library::movePackageOrScriptToPackage(const QString& packagePath, PackageOrScriptOrReport* element)
{
    assert(element != nullptr);
    auto* oldParent = qobject_cast<ScriptPackage*>(element->parentPackage());
    assert(oldParent != nullptr);

    // A move to the current parent counts as done and changes nothing. The path is normalized
    // first so that two spellings of the same path compare equal.
    if (oldParent->fullyQualifiedName() == Internal::normalizedPackagePath(packagePath))
        return true;
    if (Internal::isMoveIntoItself(element, packagePath))
    {
        qWarning() << "Can not move script package" << element->fullyQualifiedName() << "into" << packagePath
                   << ": it is the package itself or one of its sub-packages";
        return false;
    }
    // Both refusals must come before the target is looked up: _getOrCreateScriptPackage() creates
    // missing levels, and a move refused later would leave new empty packages behind.
    if (!Internal::isMoveWithinPathLimits(element, packagePath))
        return false;

    ScriptPackage* newParent = packagePath.isEmpty() ? _rootScriptPackage : _getOrCreateScriptPackage(packagePath);
    if (newParent == nullptr)
    {
        qWarning() << "Can not move" << element->fullyQualifiedName() << "into" << packagePath
                   << ": the path names no package";
        return false;
    }
    // The false keeps the element alive while it changes parents. The new parent is known to exist
    // by now, so the element cannot end up without one.
    oldParent->removePackageOrScript(element, false);
    newParent->addPackageOrScript(element);
    return true;
}

Script* Library::createScript(const QString& uuid, const QString& name, const QString& code)
{
    return new Script(_generateScriptUUID(uuid), name, code);
}

void Library::_addScript(Script* script)
{
    // Fills the tables only; addScript() is the method that also places the script in the package
    // tree.
    _registerScript(script);
    _scripts.append(script);
}

void Library::addScript(Script* script)
{
    assert(script != nullptr);
    _addScript(script);
    ScriptPackage* parent = script->package().isEmpty() ? nullptr : _getOrCreateScriptPackage(script->package());
    ((parent != nullptr) ? parent : _rootScriptPackage)->addPackageOrScript(script);
}

void Library::addScripts(const QList<Script*>& scripts)
{
    for (Script* script : scripts)
        addScript(script);
}

bool Library::removeScript(Script* script)
{
    // The caller must pass a script that this library holds. The overload taking a UUID looks the
    // script up first and returns false for an unknown one, so it can be called without that
    // knowledge.
    assert(script != nullptr);
    assert(_scripts.contains(script));

    // The reports die with their script: the table must not keep them.
    _unregisterReportsOf(script);
    _unregisterScript(script);
    ScriptPackage* parent = script->package().isEmpty() ? _rootScriptPackage
                                                        : getScriptPackageWithPath(script->package());
    if (parent == nullptr)
    {
        qCritical() << "Script with UUID" << script->uuid()
                    << "can't exist in our package tree structure without all its packages in it";
        return false;
    }
    // Detaching with true also deletes the script, so this has to be the last step: the ones above
    // still read its UUID, package path and reports.
    parent->removePackageOrScript(script, true);
    return true;
}

bool Library::removeScript(const QString& uuid)
{
    Script* script = getScript(uuid);
    if (script == nullptr)
        return false;
    return removeScript(script);
}

ScriptReport* Library::createScriptReport(const QString& uuid, Script* script, const QDateTime& dateTime,
                                          const QString& report)
{
    assert(script != nullptr);
    // The report stores the UUID of its script, which deleteScriptReport() later uses to find the
    // way back. This method gives the report to the script only; _addScriptReport() enters it in
    // the library's own list.
    auto* scriptReport = new ScriptReport(script->uuid(), _generateScriptReportUUID(uuid), dateTime, report);
    script->addScriptReport(scriptReport);
    return scriptReport;
}

void Library::_addScriptReport(ScriptReport* report)
{
    assert(report != nullptr);
    // A report read without UUID, or with one that another report already has,
    // would be unreachable (or hide the other one): it gets a UUID of its own.
    const QString uuid = report->uuid();
    // A report that is already registered under its own UUID is no clash, hence the comparison
    // with the holder. If "r1" belongs to another report, the newcomer gets a generated UUID and
    // the holder keeps "r1". A UUID made only of spaces counts as missing.
    const ScriptReport* holder = _scriptReportsByUuid.value(uuid, nullptr);
    if (uuid.trimmed().isEmpty() || ((holder != nullptr) && (holder != report)))
    {
        const QString newUuid = _generateScriptReportUUID(QString());
        qWarning() << "ScriptReport" << report->name() << "of script" << report->scriptUuid()
                   << (uuid.trimmed().isEmpty() ? "has no UUID." : "has a UUID already in use.") << "New UUID is"
                   << newUuid;
        // The UUID has to be final before the report is registered, because the lookup table is
        // keyed by it.
        report->setuuid(newUuid);
    }
    _registerScriptReport(report);
    _scriptReports.append(report);
}

void Library::addScriptReport(ScriptReport* report)
{
    _addScriptReport(report);
}

void Library::addScriptReports(const QList<ScriptReport*>& reports)
{
    for (ScriptReport* report : reports)
        _addScriptReport(report);
}

void Library::addDataToScriptReport(const QString& uuid, const QString& data)
{
    ScriptReport* report = getScriptReport(uuid);
    if (report == nullptr)
    {
        qWarning() << "ScriptReport with uuid" << uuid << "doesn't exist";
        return;
    }
    // Appends through the setter: a report holding "ab" that receives "cd" then holds "abcd". Data
    // for an unknown UUID is dropped with a warning.
    report->setreport(report->report() + data);
}

void Library::deleteScriptReport(ScriptReport* report)
{
    assert(report != nullptr);
    assert(!report->scriptUuid().isEmpty());
    assert(_scriptReports.contains(report));
    // The script is found through the UUID stored in the report, so the script must still be
    // registered when one of its reports is deleted.
    Script* script = getScript(report->scriptUuid());
    assert(script != nullptr);
    assert(script->reportsAsReference().contains(report));

    script->removeScriptReport(report, false);
    _unregisterScriptReport(report);
    _scriptReports.remove(report);
    // Deletion waits for the event loop, so the pointer stays usable for the rest of the current
    // call, although the script, the table and the list have already let go of the report.
    report->deleteLater();
}

void Library::_unregisterReportsOf(Script* script)
{
    for (ScriptReport* report : script->reportsAsReference().toList())
    {
        // _addScriptReport() replaces a blank UUID, so a report without one has not been entered
        // through it and there is nothing to take out.
        if (report->uuid().isEmpty())
            continue;
        _unregisterScriptReport(report);
        _scriptReports.remove(report);
    }
}
