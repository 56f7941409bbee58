/*
 * Imports the first system view of a system's JSON, and on request its library, into an open
 * document as one new container group. The JSON is repaired first; the library is read next, then
 * the group is created, the instances are placed in it, and the links are made last. What was
 * created is collected by uuid in a SystemImportResult, from which _performDelete() takes
 * everything back in an order that respects dependencies. The static doAction() does the same work
 * without an undo command and places the group itself, while _createInstance() hands the group to
 * its caller.
 */
#include "importsystemcommands.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cassert>

#include <TarnelFramework/document/libraryparsingresult.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/detailedtype.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/package.h>
#include <TarnelFramework/document/library/packageorrequirement.h>
#include <TarnelFramework/document/library/script.h>
#include <TarnelFramework/document/library/scriptpackage.h>
#include <TarnelFramework/document/library/snippet.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthelpers.h>
#include <TarnelFramework/handler/systemdocumenthelpers_p.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/plugins/basetarnelsystemviewtoolplugin.h>
#include <TarnelFramework/plugins/pluginmanager.h>

namespace {

/// The path of a top-level section of a system's JSON; empty without an error list.
QString s_importsystem_rootPath(QList<JsonDocumentError>* errors, const QString& key)
{
    // Paths serve only as text for error messages, so they are not built when nobody collects
    // errors.
    return (errors != nullptr) ? key : QString();
}

/// Records what the library reader reports as created.
void s_importsystem_recordLibrary(SystemImportResult& result, const LibraryParsingResult& read)
{
    // Null entries are tolerated for detailed types and skipped; for the other lists a null entry
    // is a programming error and asserts. The uuids gathered here are all that undo knows about
    // the imported library, so an element missing from them would stay in the document after undo.
    for (DetailedType* detailedType : read.detailedTypes) {
        if (detailedType != nullptr)
            result.detailedTypeUuids.append(detailedType->uuid());
    }
    for (Package* package : read.packages) {
        assert(package != nullptr && "package");
        result.packageUuids.append(package->uuid());
    }
    for (Class* systemClass : read.classes) {
        assert(systemClass != nullptr && "class");
        result.classUuids.append(systemClass->uuid());
    }
    // Requirement packages are removed last created first, so that a package goes after its sub-packages.
    for (PackageOrRequirement* element : read.packagesAndRequirements) {
        assert(element != nullptr && "packageOrRequirement");
        // If package P is created before its sub-package C, prepending gives C, P. Plain
        // requirements need no such order and are appended.
        if (element->isPackage())
            result.requirementPackageUuids.prepend(element->uuid());
        else
            result.requirementUuids.append(element->uuid());
    }
    for (ScriptPackage* package : read.scriptPackages) {
        assert(package != nullptr && "scriptPackage");
        result.scriptPackageUuids.append(package->uuid());
    }
    for (Script* script : read.scripts) {
        assert(script != nullptr && "script");
        result.scriptUuids.append(script->uuid());
    }
    for (Snippet* snippet : read.snippets) {
        assert(snippet != nullptr && "snippet");
        result.snippetUuids.append(snippet->uuid());
    }
}

/**
 * @brief The imported view's links (grouped) without the splits and other links
 * that name an instance of @p view outside @p group: the import links its own
 * instances only, as mappings find their agents among them only. Each link left
 * out is reported as the links reader reports an instance it does not find.
 */
QJsonObject s_importsystem_linksInsideGroup(const QJsonObject& links, SystemView* view,
                                            SystemViewBaseGroupInstance* group, QList<JsonDocumentError>* errors,
                                            const QString& path)
{
    // True only when the uuid belongs to an existing instance of the view that does not lie under
    // the group. An empty or unknown uuid counts as not outside, so the link is kept and the links
    // reader deals with it.
    const auto outside = [view, group](const QJsonObject& link, const QString& key) {
        const QString uuid = link.value(key).toString();
        SystemViewBaseInstance* instance = uuid.isEmpty() ? nullptr : view->getInstanceByUuid(uuid);
        return (instance != nullptr) && !instance->isDescendantOf(group);
    };
    // The key of @p link that names an instance outside the group, with the message's form; empty when none.
    const auto splitEnd = [&](const QJsonObject& link) -> std::pair<QString, const char*> {
        const bool intoSplitter = !link.value(SystemViewLink::JSON_KEY_MAPPING_SPLIT_TOOUTPUT).toString().isEmpty();
        const bool fromSplitter = !link.value(SystemViewLink::JSON_KEY_MAPPING_SPLIT_FROMINPUT).toString().isEmpty();
        // A link with just the output key set goes into a splitter, so its "from" end is the
        // instance to check; with just the input key set it is the "to" end. A link with both or
        // neither has no such end and is kept.
        if (intoSplitter && !fromSplitter && outside(link, SystemViewLink::JSON_KEY_MAPPING_SPLIT_FROM))
            return {SystemViewLink::JSON_KEY_MAPPING_SPLIT_FROM, "%1.%2 Instance '%3' not found"};
        if (fromSplitter && !intoSplitter && outside(link, SystemViewLink::JSON_KEY_MAPPING_SPLIT_TO))
            return {SystemViewLink::JSON_KEY_MAPPING_SPLIT_TO, "%1.%2 '%3' not found"};
        // The message pointer is null in this case. That is fine because the caller looks at it
        // only when the key is not empty.
        return {};
    };
    const auto otherEnd = [&](const QJsonObject& link) -> std::pair<QString, const char*> {
        for (const QString& key : {SystemViewBaseLink::JSON_KEY_SOURCE, SystemViewBaseLink::JSON_KEY_DESTINATION}) {
            if (outside(link, key))
                return {key, "%1.%2 Instance with UUID '%3' not found"};
        }
        return {};
    };

    // Starts from a copy, so link groups other than splits and others reach the links reader
    // unchanged, as does a value that is not an array.
    QJsonObject result = links;
    for (const QString& key : {SystemView::JSON_KEY_LINKS_SPLITS, SystemView::JSON_KEY_LINKS_OTHERS}) {
        const QJsonValue value = links.value(key);
        if (!value.isArray())
            continue;
        const QString arrayPath = LibraryReader::keyPath(errors, path, key);
        const QJsonArray array = value.toArray();
        QJsonArray kept;
        for (qsizetype index = 0; index < array.size(); ++index) {
            const QJsonObject link = array.at(index).toObject();
            const auto [endKey, message] =
                (key == SystemView::JSON_KEY_LINKS_SPLITS) ? splitEnd(link) : otherEnd(link);
            if (endKey.isEmpty()) {
                // The original value is kept, not the converted object. An entry that is no object
                // converts to an empty one, passes the checks and is left for the links reader.
                kept.append(array.at(index));
                continue;
            }
            // The index is the position in the input array, not in the filtered one, so the
            // message points to the right entry. Passing all three texts to one arg() call keeps a
            // "%1" inside a uuid from being replaced as a placeholder.
            LibraryReader::error(errors, QString::fromLatin1(message).arg(LibraryReader::indexPath(errors, arrayPath, index),
                                                                          endKey, link.value(endKey).toString()));
        }
        result.insert(key, kept);
    }
    return result;
}

/**
 * @brief Puts @p instances into @p group below its name (when it has one), centred
 * in the group's default size when they fit in it; the group grows around larger
 * content with its content margins.
 */
void s_importsystem_layOut(SystemViewGroupToolInstance* group, const QList<SystemViewBaseInstance*>& instances,
                           bool named)
{
    // A name takes 40 more units at the top. Content of 200 x 100 gives a box of 250 x 150
    // including its right and bottom margin, which ends at (300, 240) in a named group and at
    // (300, 200) in an unnamed one.
    const QPointF start(50, named ? 90 : 50);
    QRectF box = SystemViewBaseInstance::computeBoundingBox(instances);
    box.moveTopLeft(start);
    box.setWidth(box.width() + 50);
    box.setHeight(box.height() + 50);

    const QRectF mapped = group->mapFromContent(box);
    const double width = mapped.x() + mapped.width() + group->contentRightMargin();
    const double height = mapped.y() + mapped.height() + group->contentBottomMargin();
    // The group only grows here; where the default size is already larger than needed, it stays.
    group->setsize(std::max(width, group->width()), std::max(height, group->height()));

    const QPointF origin = group->mapFromContent(start);
    // Uses the size after the resize. If 300 is needed in a group 400 wide, the content moves
    // right by 50; if the group had to grow to the needed width, the shift is 0. Height works the
    // same way, independently of width.
    const QPointF placement(origin.x() + (group->width() - width) * 0.5, origin.y() + (group->height() - height) * 0.5);
    group->addInstancesAt(instances, placement);
}

} // namespace


void SystemImportResult::clear()
{
    *this = SystemImportResult();
}


ImportSystemCommand::ImportSystemCommand(SystemView* view, const QJsonDocument& json, bool flag, const QString& name,
                                         SystemViewBaseGroupInstance* parent, const QPointF& position,
                                         bool importLibrary, QUndoCommand* parentCommand)
    : BaseCreateSingleRootInstanceCommand(view, parent, position, false, parentCommand)
    , _json(json)
    , _repairFlag(flag)
    , _name(name)
    , _importLibrary(importLibrary)
{
}


ImportSystemCommand::~ImportSystemCommand() = default;


SystemImportResult ImportSystemCommand::doAction(SystemDocument* document, SystemView* view,
                                                 const QJsonDocument& json, bool flag, const QString& name,
                                                 SystemViewBaseGroupInstance* parent, const QPointF& position,
                                                 bool importLibrary, QList<JsonDocumentError>* errors)
{
    assert(document != nullptr && "document");
    assert(view != nullptr && "view");
    // The empty root uuid means that no particular uuid is asked for, as there is no later redo
    // that would have to find the same group.
    auto [result, group] = s_doAction(document, view, json, flag, name, QString(), importLibrary, errors);
    if (result.succeeded && (group != nullptr)) {
        // The group is registered with the view before it is added to its parent. Without a given
        // parent it goes into the view's root instance.
        view->_registerInstance(group);
        SystemViewBaseGroupInstance* target = (parent != nullptr) ? parent : view->rootInstance();
        target->addInstanceAt(group, position);
    }
    return result;
}


// Looks at the first view only, as that is the one an import takes. JSON that is malformed or has
// no views gives the default filter and no error, since the import itself reports such problems.
SystemViewParentGroupFilter::Value ImportSystemCommand::parentGroupFilterForJson(const QJsonDocument& json)
{
    if (!json.isObject())
        return SystemViewParentGroupFilter::DEFAULT;
    const QJsonObject root = json.object();
    const QJsonValue views = root.value(SystemDocument::JSON_KEY_SYSTEMVIEWS);
    if (!views.isArray() || views.toArray().isEmpty() || !views.toArray().at(0).isObject())
        return SystemViewParentGroupFilter::DEFAULT;
    return SystemDocumentHelpers::parentGroupFilterForSystemViewJson(views.toArray().at(0).toObject());
}


std::pair<SystemImportResult, SystemViewBaseInstance*> ImportSystemCommand::s_doAction(
    SystemDocument* document, SystemView* view, const QJsonDocument& json, bool flag, const QString& name,
    const QString& rootUuid, bool importLibrary, QList<JsonDocumentError>* errors)
{
    assert(document != nullptr && "document");
    assert(view != nullptr && "view");
    SystemImportResult result;
    if (!json.isObject()) {
        LibraryReader::error(errors, QStringLiteral("Root value of JSON structure must be an object"));
        // The null group tells callers that there is nothing to place; the document has not been
        // touched yet.
        return {result, nullptr};
    }
    const QJsonObject repaired =
        SystemDocumentHelpers::fixSystemDocumentJson(document, view, json.object(), flag, errors).json;
    return s_doActionRepaired(document, view, repaired, name, rootUuid, importLibrary, errors);
}


// Expects JSON that has already been through fixSystemDocumentJson(). Running that step again here
// could assign other uuids, so redo enters at this point with the stored output.
std::pair<SystemImportResult, SystemViewBaseInstance*> ImportSystemCommand::s_doActionRepaired(
    SystemDocument* document, SystemView* view, const QJsonObject& repaired, const QString& name,
    const QString& rootUuid, bool importLibrary, QList<JsonDocumentError>* errors)
{
    assert(document != nullptr && "document");
    assert(view != nullptr && "view");
    SystemImportResult result;
    // Success is set at the start and not withdrawn. A section of the wrong type is reported and
    // skipped while the rest is still imported, so callers have to read the error list to notice a
    // partial import.
    result.succeeded = true;

    // The library goes first, so that classes and other elements used by the imported instances
    // are already in the document when those are parsed.
    if (importLibrary && repaired.contains(SystemDocument::JSON_KEY_LIBRARY)) {
        const QString libraryPath = s_importsystem_rootPath(errors, SystemDocument::JSON_KEY_LIBRARY);
        const QJsonValue library = repaired.value(SystemDocument::JSON_KEY_LIBRARY);
        if (library.isObject()) {
            const LibraryParsingFlags sections = LibraryParsingFlag::DETAILED_TYPES | LibraryParsingFlag::CLASSES
                                                 | LibraryParsingFlag::SNIPPETS | LibraryParsingFlag::SCRIPTS
                                                 | LibraryParsingFlag::REQUIREMENTS;
            s_importsystem_recordLibrary(result, SystemDocumentHelpers::parseLibrary(document, library.toObject(),
                                                                                     sections, errors, libraryPath));
        } else {
            LibraryReader::error(errors, QStringLiteral("%1 must be an object").arg(libraryPath));
        }
    }

    // The container tool ships with the framework: without it the import can not go on.
    BaseTarnelSystemViewToolPlugin* plugin =
        PluginManager::instance().getSystemViewToolPlugin(ReservedAgentAndToolFamilies::CONTAINER);
    if (plugin == nullptr)
        qWarning() << "Can not create instance - plugin" << ReservedAgentAndToolFamilies::CONTAINER << "does not exist";
    // On redo rootUuid carries the uuid of the earlier group, which lets other commands on the
    // stack that refer to it by uuid find it again.
    SystemViewBaseInstance* created =
        (plugin != nullptr) ? view->createInstanceFromToolPlugin(plugin, rootUuid, true, QJsonObject()) : nullptr;
    assert(created != nullptr && "container");
    auto* group = qobject_cast<SystemViewGroupToolInstance*>(created);
    assert(group != nullptr && "container group");
    group->setname(name);
    // setposition() sends the geometry notifications when the group moved.
    group->setposition(0, 0);
    result.rootInstanceUuid = group->uuid();

    QList<SystemViewBaseInstance*> instances;
    QJsonObject firstView;
    QString firstViewPath;
    if (repaired.contains(SystemDocument::JSON_KEY_SYSTEMVIEWS)) {
        const QString viewsPath = s_importsystem_rootPath(errors, SystemDocument::JSON_KEY_SYSTEMVIEWS);
        const QJsonValue viewsValue = repaired.value(SystemDocument::JSON_KEY_SYSTEMVIEWS);
        // toArray() gives an empty array for any other type, so reading it ahead of the type check
        // is harmless. An array that is present but empty is no error and leaves the group empty.
        const QJsonArray views = viewsValue.toArray();
        if (!viewsValue.isArray()) {
            LibraryReader::error(errors, QStringLiteral("%1 must be an array").arg(viewsPath));
        } else if (!views.isEmpty()) {
            if (views.size() > 1)
                LibraryReader::error(errors, QStringLiteral("%1 contains %2 system view. Only the first one is imported")
                                                 .arg(viewsPath)
                                                 .arg(views.size()));
            firstViewPath = LibraryReader::indexPath(errors, viewsPath, 0);
            // firstView and its path are declared outside this block because the links are read
            // from them further down, after the instances have been placed.
            if (LibraryReader::objectAt(views, 0, errors, firstViewPath, firstView)
                && firstView.contains(SystemView::JSON_KEY_CHILDREN)) {
                const QString childrenPath =
                    LibraryReader::keyPath(errors, firstViewPath, SystemView::JSON_KEY_CHILDREN);
                const QJsonValue children = firstView.value(SystemView::JSON_KEY_CHILDREN);
                if (children.isArray())
                    instances = SystemDocumentHelpers::parseSystemViewInstances(document, view, children.toArray(),
                                                                                errors, childrenPath);
                else
                    LibraryReader::error(errors, QStringLiteral("%1 must be an array").arg(childrenPath));
            }
        }
    }

    // Without instances there is nothing to link, so the view's links are ignored, not reported.
    // The empty group still counts as a successful import.
    if (!instances.isEmpty()) {
        // Placement has to come before the links: the link filter asks whether an instance
        // descends from the group, and before this call the imported instances would all count as
        // outside.
        s_importsystem_layOut(group, instances, !name.isEmpty());

        if (firstView.contains(SystemView::JSON_KEY_LINKS)) {
            const QString linksPath = LibraryReader::keyPath(errors, firstViewPath, SystemView::JSON_KEY_LINKS);
            const QJsonValue links = firstView.value(SystemView::JSON_KEY_LINKS);
            if (links.isObject()) {
                const QList<SystemViewLink*> created = SystemDocumentHelpers::parseSystemViewLinks(
                    instances, view, s_importsystem_linksInsideGroup(links.toObject(), view, group, errors, linksPath),
                    errors, linksPath);
                for (SystemViewLink* link : created) {
                    assert(link != nullptr && "link");
                    // Links are recorded as descriptions instead of pointers, so that undo can
                    // look them up in the view at that time.
                    result.links.append(LinkCommandLinkInfo(link));
                }
            } else {
                LibraryReader::error(errors, QStringLiteral("%1 must be an object").arg(linksPath));
            }
        }

        // The notifications go out when all instances and links exist, instances first, so
        // handlers can rely on the complete content. The host references of encountered agents are
        // then resolved against this document for the group and everything below it.
        group->onAllInstancesReady();
        group->onAllLinksReady();
        s_systemdocumenthelpers_updateEncounteredAgentsOnHostBackrefsRecursively(document, group);
    }
    return {result, group};
}


// The first run repairs the JSON and keeps the output; later runs start from that output. The uuid
// is passed on as the uuid of the container group.
SystemViewBaseInstance* ImportSystemCommand::_createInstance(SystemDocument* document, SystemView* view,
                                                             const QString& uuid)
{
    assert(document != nullptr && "document");
    assert(view != nullptr && "view");
    std::pair<SystemImportResult, SystemViewBaseInstance*> done;
    if (_isFirstExecution) {
        // The repair gives new UUIDs to what clashes with the document: it runs once, and every
        // redo imports its output so that the same instances and elements come back.
        _errors.clear();
        _isFirstExecution = false;
        if (!_json.isObject()) {
            // JSON that is no object can not be repaired; this call merely records the error and
            // returns no group.
            done = s_doAction(document, view, _json, _repairFlag, _name, uuid, _importLibrary, &_errors);
        } else {
            _repairedJson =
                SystemDocumentHelpers::fixSystemDocumentJson(document, view, _json.object(), _repairFlag, &_errors).json;
            done = s_doActionRepaired(document, view, _repairedJson, _name, uuid, _importLibrary, &_errors);
        }
    } else if (_json.isObject()) {
        // A redo passes no error list, so problems reported by the first run are not reported
        // again. For JSON that is no object nothing runs, and both the result and the group stay
        // empty.
        done = s_doActionRepaired(document, view, _repairedJson, _name, uuid, _importLibrary, nullptr);
    }
    auto [result, group] = done;
    // The result is replaced on each run, because the next undo must delete what this run created.
    _result = result;
    return group;
}


// Works purely from _result, so it matches the latest run. When the import left the library out,
// the uuid lists are empty and the loops below do nothing.
void ImportSystemCommand::_performDelete(SystemDocument* document, SystemView* view)
{
    assert(document != nullptr && "document");
    assert(view != nullptr && "view");
    // Links go first, while the instances at their ends still exist.
    for (const LinkCommandLinkInfo& link : std::as_const(_result.links))
        s_link_commands_deleteLink(link, view);

    if (!_result.rootInstanceUuid.isEmpty()) {
        // The imported instances are not recorded one by one; they are removed through their
        // container group. If the group is gone already, a warning is logged and the library
        // elements are still removed.
        if (SystemViewBaseInstance* group = view->getInstanceByUuid(_result.rootInstanceUuid))
            view->deleteInstance(group);
        else
            qWarning() << "Instance" << _result.rootInstanceUuid << "does not exist in SystemView" << view->uuid();
    }

    // Contents before their packages, sub-packages before their parents; a
    // package removed with its parent is gone already.
    Library* library = document->library();
    for (const QString& uuid : std::as_const(_result.snippetUuids))
        library->removeUserSnippet(uuid);
    for (const QString& uuid : std::as_const(_result.requirementUuids))
        library->removeRequirement(uuid);
    for (const QString& uuid : std::as_const(_result.requirementPackageUuids))
        library->removeRequirementPackage(uuid);
    for (const QString& uuid : std::as_const(_result.scriptUuids)) {
        // removeScript() takes the object, so the uuid is resolved first, and a script that no
        // longer exists is skipped.
        if (Script* script = uuid.isEmpty() ? nullptr : library->getScript(uuid))
            library->removeScript(script);
    }
    for (const QString& uuid : std::as_const(_result.scriptPackageUuids)) {
        if (library->getScriptPackageWithUUID(uuid) != nullptr)
            library->removeScriptPackage(uuid);
    }
    for (const QString& uuid : std::as_const(_result.classUuids))
        library->removeClass(uuid);
    for (const QString& uuid : std::as_const(_result.packageUuids)) {
        // Packages were recorded in the order they were reported, so a parent may be removed
        // before its sub-package. The lookup skips a sub-package that went with it.
        if (library->getPackageWithUUID(uuid) != nullptr)
            library->removePackageWithUUID(uuid);
    }
    // Detailed types go last, when the imported classes that may use them have been removed.
    for (const QString& uuid : std::as_const(_result.detailedTypeUuids))
        library->removeDetailedType(uuid);

    // Clearing the result keeps a second call from trying to delete the same elements again. The
    // errors of the first run are dropped too, and a redo does not bring them back.
    _result.clear();
    _errors.clear();
}
