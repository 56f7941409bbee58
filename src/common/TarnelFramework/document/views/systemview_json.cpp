// JSON form of a system view: the view object written to system files, class
// patterns and the clipboard; the readers that build instances and links back
// from it; the pattern members of pattern instances; and the instantiation of
// a class pattern inside a new instance of its class.

#include "systemview.h"

#include <QCborMap>
#include <QCborValue>
#include <QDebug>
#include <QRegularExpression>

#include <algorithm>
#include <cassert>
#include <cmath>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewjsonmembers_p.h>
#include <TarnelFramework/document/views/systemviewpatternjsoncache_p.h>
#include <TarnelFramework/document/views/systemviewuuidclaims_p.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/handler/systemdocumenthelpers.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/plugins/basetarnelsystemviewtoolplugin.h>
#include <TarnelFramework/plugins/pluginmanager.h>

// Turns a view's live instances and links into JSON and back. Reading needs a fixed order:
// instances are built first, depth first through createInstanceFromJson and
// _parseChildrenFromJson, and links follow, because createLinkFromJson finds their ends by UUID
// among the registered instances. The readers answer a bad entry with null and a message in an
// optional error list, so the other entries can still be read. A class with a pattern leads from
// the instance reader into _instantiatePattern, which calls the same readers again with
// _patternInstantiationDepth raised. Scope objects on the stack share exported patterns and
// claimed UUIDs between these nested calls.
const QString SystemView::JSON_KEY_NAME = QStringLiteral("name");
const QString SystemView::JSON_KEY_CHILDREN = QStringLiteral("children");
const QString SystemView::JSON_KEY_LINKS = QStringLiteral("links");
const QString SystemView::JSON_KEY_LINKS_MAPPINGS = QStringLiteral("mappings");
const QString SystemView::JSON_KEY_LINKS_SPLITS = QStringLiteral("splits");
const QString SystemView::JSON_KEY_LINKS_OTHERS = QStringLiteral("others");

namespace {

void s_systemviewjson_error(QList<JsonDocumentError>* errors, const QString& message)
{
    // Collecting is optional: with a null list the message is dropped. The caller has built its
    // text by then, which is why costly paths are guarded separately.
    if (errors != nullptr)
        errors->append(JsonDocumentError(message));
}

// "%1.%2" of a path and a key, built only when errors are collected.
QString s_systemviewjson_keyPath(QList<JsonDocumentError>* errors, const QString& path, const QString& key)
{
    // Without a list the result is empty, so it may go into messages only and must not steer the
    // reading. Path "view" and key "uuid" give "view.uuid".
    return (errors != nullptr) ? QStringLiteral("%1.%2").arg(path, key) : QString();
}

// Runs of line breaks and other control blanks, dropped from stored IO names.
const QRegularExpression& s_systemviewjson_ioNameBreaks()
{
    // Compiled once, on first use, and shared by later calls. A run is removed, not replaced by a
    // blank: "in\r\nput" becomes "input".
    static const QRegularExpression expression(QStringLiteral("[\r\n\t\v\f]+"));
    return expression;
}

// One end of a stored link: its instance and IO, or an error.
struct SystemViewJsonLinkEnd
{
    SystemViewBaseInstance* instance = nullptr;
    SystemViewBaseIO* io = nullptr;
    // Stays UNKNOWN until the stored type has been recognised.
    SystemViewIOSubType::Value subType = SystemViewIOSubType::UNKNOWN;
    // The stored name without line breaks; empty for subtypes other than INPUT and OUTPUT.
    QString name;
    // Tells a name that was read, even an empty one, from a subtype that has none. Only named ends
    // are compared with the IO found for them.
    bool hasName = false;
};

} // namespace


// Writing ---------------------------------------------------------------------------

QJsonObject SystemView::exportToJsonObject() const
{
    // Each class pattern met by this export is exported once.
    const SystemViewPatternJsonScope patternScope;
    // A pattern view has another shape than a plain view: the root instance's own object is the
    // top level, and "links" is one flat array. _instantiatePattern relies on this and accepts
    // links as an array only.
    if (_isPatternView) {
        assert(_patternRootInstance != nullptr && "_patternRootInstance");
        QJsonObject json = _patternRootInstance->exportToJsonObject(true);
        QJsonArray links;
        for (SystemViewLink* link : _links) {
            // Pattern links are left out because instantiating the nested pattern creates them
            // again. The qualified call writes the base class's form of the link, even if
            // SystemViewLink overrides the method.
            if ((link != nullptr) && !link->isPatternLink())
                links.append(link->SystemViewBaseLink::exportToJsonObject());
        }
        if (!links.isEmpty())
            json.insert(JSON_KEY_LINKS, links);
        return json;
    }

    QJsonObject json;
    json.insert(JSON_KEY_NAME, _name);
    if (_rootInstance.hasInstances())
        json.insert(JSON_KEY_CHILDREN, _rootInstance.exportInstancesToJsonArray(true));

    QJsonArray mappings;
    QJsonArray splits;
    QJsonArray others;
    for (SystemViewLink* link : _links) {
        if ((link == nullptr) || link->isPatternLink())
            continue;
        // The update comes before type() is asked, since the type decides which of the three
        // arrays takes the link.
        link->update();
        switch (link->type()) {
        case SystemViewLinkType::MAPPING:
            mappings.append(link->exportToJsonObject());
            break;
        case SystemViewLinkType::SPLIT:
            splits.append(link->exportToJsonObject());
            break;
        // Every type other than MAPPING and SPLIT goes here, so a newly added link type is still
        // written.
        default:
            others.append(link->exportToJsonObject());
            break;
        }
    }
    // Empty groups are not written. A view with two mappings and nothing else gets "links" with
    // "mappings" alone, and a view without links gets no "links" key.
    QJsonObject links;
    if (!mappings.isEmpty())
        links.insert(JSON_KEY_LINKS_MAPPINGS, mappings);
    if (!splits.isEmpty())
        links.insert(JSON_KEY_LINKS_SPLITS, splits);
    if (!others.isEmpty())
        links.insert(JSON_KEY_LINKS_OTHERS, others);
    if (!links.isEmpty())
        json.insert(JSON_KEY_LINKS, links);
    return json;
}


// Reading instances -----------------------------------------------------------------

SystemViewUuidClaimsScope::SystemViewUuidClaimsScope(const SystemView* view, qsizetype expected)
    : _view(view)
    , _outer(s_innermost)
{
    _seen.reserve(expected);
    // Scopes form a stack: s_innermost is its top and _outer leads to the scope opened before.
    s_innermost = this;
}


// Puts the former scope back on top, so scopes must end in the reverse order of their creation, as
// local objects do.
SystemViewUuidClaimsScope::~SystemViewUuidClaimsScope()
{
    s_innermost = _outer;
}


// The first entry to claim a UUID keeps it and later ones get a new one. This catches duplicates
// among instances that are still being read and not yet registered. With entries "A1" and "a1",
// the first returns "A1" as written; the second collides on "a1", is renewed and leaves a message.
// Without an open scope for the view the UUID passes unchanged.
QString SystemViewUuidClaimsScope::claim(const SystemView* view, const QString& uuid, const QJsonObject& json,
                                         QList<JsonDocumentError>* errors, const QString& path)
{
    SystemViewUuidClaimsScope* scope = s_innermost;
    // An inner scope may belong to another view; its claims say nothing about this one and are
    // passed over.
    while ((scope != nullptr) && (scope->_view != view))
        scope = scope->_outer;
    if (scope == nullptr)
        return uuid;
    const QString lowered = TarnelUtils::trimmedLower(uuid);
    // A blank UUID is not claimed; generateInstanceUUID replaces it by a random one when the
    // instance is built.
    if (lowered.isEmpty())
        return uuid;
    // Two sources are asked: what this read has claimed so far, and what the view already holds.
    if (!scope->_seen.contains(lowered) && (view->getInstanceByUuid(lowered) == nullptr)) {
        scope->_seen.insert(lowered);
        return uuid;
    }
    QString renewed;
    // generateInstanceUUID avoids registered instances only, so the claims of this read are
    // checked here as well.
    do
        renewed = view->generateInstanceUUID();
    while (scope->_seen.contains(renewed));
    s_systemviewjson_error(
        errors,
        QStringLiteral("%1 UUID '%2' is already used by another instance; instance '%3' gets the UUID '%4'")
            .arg(path, lowered,
                 SystemViewJsonMembersScope::value(json, SystemViewBaseInstance::JSON_KEY_NAME).toString(), renewed));
    // The new UUID is claimed too, so a later entry that happens to bear it is renewed in turn.
    scope->_seen.insert(renewed);
    return renewed;
}


// Checks the UUID first, then decides by the "class" or the "tool" member; with both present,
// "class" wins. The instance is returned with its children but in no group: adding it to one is
// left to the caller. Null means that the entry was rejected, with the reason in errors.
SystemViewBaseInstance* SystemView::createInstanceFromJson(SystemDocument* document, const QJsonObject& json,
                                                           QList<JsonDocumentError>* errors, const QString& jsonPath)
{
    // The patterns of the classes instantiated here do not change meanwhile: each is exported once.
    const SystemViewPatternJsonScope patternScope;
    assert(document != nullptr && "doc");
    Library* library = document->library();
    assert(library != nullptr && "library");

    // Built for a message only.
    const auto uuidPath = [errors, &jsonPath]() {
        return s_systemviewjson_keyPath(errors, jsonPath, SystemViewBaseInstance::JSON_KEY_UUID);
    };
    // The instance's members are taken once for all its readers, below and in the instance: every look-up
    // in the object searches its keys, comparing strings.
    const SystemViewJsonMembersScope members(json);
    const QJsonValue uuidValue = SystemViewJsonMembersScope::value(json, SystemViewBaseInstance::JSON_KEY_UUID);
    if (uuidValue.isUndefined()) {
        s_systemviewjson_error(errors,
                               QStringLiteral("%1 is not defined. An instance must have an UUID").arg(uuidPath()));
        return nullptr;
    }
    if (!uuidValue.isString()) {
        s_systemviewjson_error(errors, QStringLiteral("%1 must be a string").arg(uuidPath()));
        return nullptr;
    }
    QString uuid = uuidValue.toString();
    if (uuid.isEmpty()) {
        s_systemviewjson_error(errors,
                               QStringLiteral("%1 is empty. An instance must have a non-empty UUID").arg(uuidPath()));
        return nullptr;
    }
    // The copies a class pattern makes inside a new instance get their own new UUIDs.
    if (_patternInstantiationDepth == 0)
        uuid = SystemViewUuidClaimsScope::claim(this, uuid, json, errors, jsonPath);

    // Only a missing member leads on to the tool branch. A "class" of null or of a number is
    // present, so it is reported as not being a string.
    if (const QJsonValue classValue = SystemViewJsonMembersScope::value(json, SystemViewClassInstance::JSON_KEY_CLASS);
        !classValue.isUndefined()) {
        const auto classPath = [errors, &jsonPath]() {
            return s_systemviewjson_keyPath(errors, jsonPath, SystemViewClassInstance::JSON_KEY_CLASS);
        };
        if (!classValue.isString()) {
            s_systemviewjson_error(errors, QStringLiteral("%1 must be a string").arg(classPath()));
            return nullptr;
        }
        const QString classUuid = classValue.toString();
        if (classUuid.isEmpty()) {
            s_systemviewjson_error(errors, QStringLiteral("%1 can not be empty").arg(classPath()));
            return nullptr;
        }
        Class* classObject = library->getClassWithUUID(classUuid);
        if (classObject == nullptr) {
            s_systemviewjson_error(
                errors, QStringLiteral("%1 class with UUID '%2' does not exist").arg(classPath(), classUuid));
            return nullptr;
        }
        // A filtered class is turned down before anything is built, and its children are not read
        // either.
        if (!ReservedAgentAndToolFamilies::filterAcceptsAgent(classObject->package(), classObject->name())) {
            s_systemviewjson_error(errors, QStringLiteral("%1 Agent with package '%2' and class '%3' has been filtered.")
                                               .arg(classPath(), classObject->package(), classObject->name()));
            return nullptr;
        }
        // The two false arguments leave the name and the agent record to the stored values. The
        // json goes along so that a class with a pattern finds its stored members; the pattern's
        // children exist once this returns.
        SystemViewClassInstance* instance =
            createInstanceFromClass(document, classObject, false, json, uuid, false, QString());
        if (instance == nullptr) {
            s_systemviewjson_error(errors, QStringLiteral("%1 failed to create instance of class with UUID '%2'")
                                               .arg(classPath(), classUuid));
            return nullptr;
        }
        // Runs after the pattern root's values were applied in _instantiatePattern, so the values
        // stored for this instance come on top of them.
        instance->initFromJsonObject(json, errors, jsonPath);
        // The running agent records are collected only after the stored values have been read. The
        // back references below are updated after the records are registered.
        for (RunningAgentInfo* agentInfo : instance->getAllRunningAgentInfo())
            _registerRunningAgentInfo(instance, agentInfo);
        instance->updateEncounteredAgentsOnHostAttachedToTarnelBackrefs(document);
        // For a pattern instance this returns at once, as its children were copied from the
        // pattern.
        _parseChildrenFromJson(document, instance, json, errors, jsonPath);
        return instance;
    }

    if (const QJsonValue toolValue = SystemViewJsonMembersScope::value(json, SystemViewToolInstance::JSON_KEY_TOOL);
        !toolValue.isUndefined()) {
        const auto toolPath = [errors, &jsonPath]() {
            return s_systemviewjson_keyPath(errors, jsonPath, SystemViewToolInstance::JSON_KEY_TOOL);
        };
        if (!toolValue.isString()) {
            s_systemviewjson_error(errors, QStringLiteral("%1 must be a string").arg(toolPath()));
            return nullptr;
        }
        const QString toolUuid = toolValue.toString();
        if (toolUuid.isEmpty()) {
            s_systemviewjson_error(errors, QStringLiteral("%1 can not be empty").arg(toolPath()));
            return nullptr;
        }
        // The plug-in is looked up here and not through createInstanceForTool, so that a missing
        // one is reported in errors with its path and not just in the log.
        BaseTarnelSystemViewToolPlugin* plugin = PluginManager::instance().getSystemViewToolPlugin(toolUuid);
        if (plugin == nullptr) {
            s_systemviewjson_error(
                errors, QStringLiteral("%1 No plugin available to handle tool '%2'").arg(toolPath(), toolUuid));
            return nullptr;
        }
        // The instance starts from the plug-in's default data; the stored values are read over it
        // by initFromJsonObject.
        SystemViewBaseInstance* instance = createInstanceFromToolPlugin(plugin, uuid, true, QJsonObject());
        if (instance == nullptr) {
            s_systemviewjson_error(
                errors, QStringLiteral("%1 failed to create instance of tool '%2'").arg(toolPath(), toolUuid));
            return nullptr;
        }
        instance->initFromJsonObject(json, errors, jsonPath);
        _parseChildrenFromJson(document, instance, json, errors, jsonPath);
        return instance;
    }

    s_systemviewjson_error(errors, QStringLiteral("%1 - unsupported instance type. '%2' or '%3' must be defined")
                                       .arg(jsonPath, SystemViewClassInstance::JSON_KEY_CLASS,
                                            SystemViewToolInstance::JSON_KEY_TOOL));
    return nullptr;
}


// Entries that are no objects are skipped without a message and rejected ones are left out, so the
// result can be shorter than the array and positions need not match. Each entry gets the same
// jsonPath, without an index.
QList<SystemViewBaseInstance*> SystemView::createInstancesFromJson(SystemDocument* document, const QJsonArray& array,
                                                                   QList<JsonDocumentError>* errors,
                                                                   const QString& jsonPath)
{
    // The patterns of the classes instantiated here do not change meanwhile: each is exported once.
    const SystemViewPatternJsonScope patternScope;
    QList<SystemViewBaseInstance*> instances;
    for (const QJsonValue& value : array) {
        if (!value.isObject())
            continue;
        if (SystemViewBaseInstance* instance = createInstanceFromJson(document, value.toObject(), errors, jsonPath))
            instances.append(instance);
    }
    return instances;
}


void SystemView::_parseChildrenFromJson(SystemDocument* document, SystemViewBaseInstance* instance,
                                        const QJsonObject& json, QList<JsonDocumentError>* errors,
                                        const QString& jsonPath)
{
    // The patterns of the classes instantiated here do not change meanwhile: each is exported once.
    const SystemViewPatternJsonScope patternScope;
    assert(document != nullptr && "document");
    assert(instance != nullptr && "instance");
    auto* group = qobject_cast<SystemViewBaseGroupInstance*>(instance);
    // The children of a pattern instance come from its class's pattern; reading "children" as well
    // would add them a second time.
    if ((group == nullptr) || group->isPatternInstance())
        return;
    const QJsonValue value = SystemViewJsonMembersScope::value(json, SystemViewBaseGroupInstance::JSON_KEY_CHILDREN);
    if (value.isUndefined())
        return;

    const QString childrenPath = s_systemviewjson_keyPath(errors, jsonPath, SystemViewBaseGroupInstance::JSON_KEY_CHILDREN);
    if (!value.isArray()) {
        s_systemviewjson_error(errors, QStringLiteral("%1 must be an array").arg(childrenPath));
        return;
    }
    const QJsonArray array = value.toArray();
    if (!group->canHaveInstances()) {
        // An empty array is accepted silently, as nothing is lost by ignoring it.
        if (!array.isEmpty())
            s_systemviewjson_error(
                errors, QStringLiteral("%1 Instance can not define any children. Children will be ignored").arg(childrenPath));
        return;
    }

    QList<SystemViewBaseInstance*> children;
    // Supplies a z to children that have none, rising by 0.01 in file order. Each child built
    // advances it, even one with its own z; rejected entries do not. Three children of which only
    // the second stores a z, 5, end up with 0, 5 and 0.02.
    double z = 0;
    for (qsizetype index = 0; index < array.size(); ++index) {
        // Handed down to the child's reader, which writes it only into messages: made only when collected.
        const QString elementPath = (errors != nullptr) ? TarnelUtils::indexedPath(childrenPath, index) : QString();
        const QJsonValue element = array.at(index);
        if (!element.isObject()) {
            s_systemviewjson_error(errors, QStringLiteral("%1 must be an object").arg(elementPath));
            continue;
        }
        SystemViewBaseInstance* child = createInstanceFromJson(document, element.toObject(), errors, elementPath);
        if (child == nullptr)
            continue;
        // NaN marks a child whose z was not set by the stored values.
        if (std::isnan(child->z()))
            child->setz(z);
        z += 0.01;
        children.append(child);
    }
    // The children join the group in one call, after all of them were read with their own
    // descendants.
    if (!children.isEmpty())
        group->addInstances(children);
}


// Fills the root instance that the pattern view already has and does not create one. The root is
// registered after its children were added. Links are not read here, and a caller that passes
// postProcess as false leaves the post-processing out.
void SystemView::configurePatternRootInstanceFromJson(SystemDocument* document, const QJsonObject& json,
                                                      bool postProcess, QList<JsonDocumentError>* errors,
                                                      const QString& jsonPath)
{
    assert(isPatternView() && "isPatternView()");
    assert(_patternRootInstance != nullptr && "_patternRootInstance");
    assert(document != nullptr && "doc");
    _patternRootInstance->initFromJsonObject(json, errors, jsonPath);
    _parseChildrenFromJson(document, _patternRootInstance, json, errors, jsonPath);
    _registerInstance(_patternRootInstance);
    if (postProcess)
        SystemDocumentHelpers::systemViewParsingPostProcessing(document, this);
}


// Reading links ---------------------------------------------------------------------

SystemViewLink* SystemView::createLinkFromJson(const QJsonObject& json, QList<JsonDocumentError>* errors,
                                               const QString& jsonPath)
{
    // An empty object counts as no link and leaves no message.
    if (json.isEmpty())
        return nullptr;

    // In all the arrays below index 0 is the source and index 1 the destination.
    SystemViewJsonLinkEnd ends[2];
    const QString instanceKeys[2] = {SystemViewBaseLink::JSON_KEY_SOURCE, SystemViewBaseLink::JSON_KEY_DESTINATION};
    const QString ioKeys[2] = {SystemViewBaseLink::JSON_KEY_SOURCE_IO, SystemViewBaseLink::JSON_KEY_DESTINATION_IO};
    QString uuids[2];
    // The link and its ends are read as CBOR (sharing the object's data): a member is found by comparing the
    // keys where they are held, where a JSON look-up makes a value of each key it passes.
    const QCborMap members = QCborMap::fromJsonObject(json);

    // Both instances are found before any IO is asked for, so a link to a missing destination does
    // not touch the source's IOs.
    for (int end = 0; end < 2; ++end) {
        uuids[end] = members.value(instanceKeys[end]).toString();
        // A value that is not a string converts to an empty one, so it is reported like a missing
        // member.
        if (uuids[end].isEmpty()) {
            s_systemviewjson_error(errors, QStringLiteral("%1.%2 is not defined").arg(jsonPath, instanceKeys[end]));
            return nullptr;
        }
        ends[end].instance = _instancesByUuid.value(uuids[end]);
        // Instance UUIDs are kept in lower case; a file may name them in any case.
        if (ends[end].instance == nullptr)
            ends[end].instance = _instancesByUuid.value(uuids[end].trimmed().toLower());
        if (ends[end].instance == nullptr) {
            s_systemviewjson_error(errors, QStringLiteral("%1.%2 Instance with UUID '%3' not found")
                                               .arg(jsonPath, instanceKeys[end], uuids[end]));
            return nullptr;
        }
    }

    for (int end = 0; end < 2; ++end) {
        const QString& key = ioKeys[end];
        SystemViewJsonLinkEnd& linkEnd = ends[end];
        const QCborValue ioValue = members.value(key);
        if (ioValue.isUndefined()) {
            s_systemviewjson_error(errors, QStringLiteral("%1.%2 is not defined").arg(jsonPath, key));
            return nullptr;
        }
        if (!ioValue.isMap()) {
            s_systemviewjson_error(errors, QStringLiteral("%1.%2 must be an object").arg(jsonPath, key));
            return nullptr;
        }
        const QCborMap io = ioValue.toMap();
        const QCborValue typeValue = io.value(SystemViewBaseLink::JSON_KEY_IO_TYPE);
        if (typeValue.isUndefined()) {
            s_systemviewjson_error(
                errors, QStringLiteral("%1.%2.%3 is not defined").arg(jsonPath, key, SystemViewBaseLink::JSON_KEY_IO_TYPE));
            return nullptr;
        }
        const QString typeText = typeValue.toString();
        bool known = false;
        // An empty or non-string type skips the look-up and leaves known false, which ends in the
        // error below.
        const int type = typeText.isEmpty() ? -1 : SystemViewIOSubType::instance().enumFromKey(typeText, &known);
        if (!known) {
            s_systemviewjson_error(errors, QStringLiteral("%1.%2.%3 has an unknown type '%4")
                                               .arg(jsonPath, key, SystemViewBaseLink::JSON_KEY_IO_TYPE, typeText));
            return nullptr;
        }
        linkEnd.subType = static_cast<SystemViewIOSubType::Value>(type);
        // Only these two subtypes carry a name; for the others the IO is looked up by subtype,
        // with an empty name.
        if ((linkEnd.subType == SystemViewIOSubType::INPUT) || (linkEnd.subType == SystemViewIOSubType::OUTPUT)) {
            const QCborValue nameValue = io.value(SystemViewBaseLink::JSON_KEY_IO_NAME);
            if (nameValue.isUndefined()) {
                s_systemviewjson_error(errors, QStringLiteral("%1.%2.%3 is not defined")
                                                   .arg(jsonPath, key, SystemViewBaseLink::JSON_KEY_IO_NAME));
                return nullptr;
            }
            linkEnd.name = nameValue.toString();
            // Nearly every name has no break: the expression runs only for those that do.
            const auto isBreak = [](QChar c) {
                return (c == u'\r') || (c == u'\n') || (c == u'\t') || (c == u'\v') || (c == u'\f');
            };
            if (std::any_of(linkEnd.name.cbegin(), linkEnd.name.cend(), isBreak))
                linkEnd.name.remove(s_systemviewjson_ioNameBreaks());
            linkEnd.hasName = true;
        }
        // The IO found may bear another name than the stored one; the loop after the link's
        // creation detects that.
        linkEnd.io = linkEnd.instance->getIO(linkEnd.subType, linkEnd.name, true);
        if (linkEnd.io == nullptr) {
            s_systemviewjson_error(errors,
                                   QStringLiteral("%1.%2 (%3, %4) not found").arg(jsonPath, key, typeText, linkEnd.name));
            return nullptr;
        }
    }

    SystemViewLink* link =
        _createLinkWithConditionalConnect(ends[0].instance, ends[0].io, ends[1].instance, ends[1].io, true);
    if (link == nullptr) {
        SystemViewIOSubType& subTypes = SystemViewIOSubType::instance();
        s_systemviewjson_error(errors, QStringLiteral("%1 failed to create link between (%2, (%3, %4)) and (%5, (%6, %7))")
                                           .arg(jsonPath, uuids[0], subTypes.enumToString(ends[0].subType), ends[0].name,
                                                uuids[1], subTypes.enumToString(ends[1].subType), ends[1].name));
        return nullptr;
    }
    // Names are compared only once the link exists, so a link that failed does not mark the
    // document as changed. A stored "speed" answered by an IO "velocity" does.
    for (const SystemViewJsonLinkEnd& linkEnd : ends) {
        // An IO supplied by a controller's fallback under another name: saving writes the repaired link.
        if (linkEnd.hasName && (linkEnd.io->name() != linkEnd.name))
            SystemDocumentHandler::instance().sethasNonUndoableChanges(true);
    }
    return link;
}


// Class patterns --------------------------------------------------------------------

void SystemView::_instantiatePattern(SystemDocument* document, SystemViewClassInstance* instance, Class* classObject,
                                     const QJsonObject& json)
{
    assert(instance != nullptr && "instance");
    assert(classObject != nullptr && "classObject");
    // Works in this order: the root's values, a map from pattern UUIDs to instance UUIDs, the
    // children, and at last the links, which need the children.
    SystemView* pattern = classObject->pattern();
    if (pattern == nullptr)
        return;

    // While this is above zero, createInstanceFromJson claims no UUIDs. It is a counter because
    // patterns nest: a pattern inside a pattern raises it to 2, and on its return to 1 the outer
    // copy is still under way. Code added between here and the end must not return early, or the
    // count stays raised.
    ++_patternInstantiationDepth;
    assert(pattern->patternRootInstance() != nullptr && "patternRootInstance");
    // The nested patterns met while this one is copied are exported once each.
    const SystemViewPatternJsonScope patternScope;
    const QJsonObject patternJson = SystemViewPatternJsonScope::patternJson(pattern);

    // The pattern root's own values become the instance's; its name stays its own.
    QJsonObject rootValues = patternJson;
    rootValues.remove(SystemViewBaseInstance::JSON_KEY_NAME);
    instance->initFromJsonObject(rootValues, nullptr, QString());

    QHash<QString, QString> uuidMap;
    // The pattern's root has no copy of its own: the new instance stands in its place, so links of
    // the pattern that end at the root end at the instance.
    uuidMap.insert(pattern->patternRootInstance()->uuid(), instance->uuid());
    // A saved instance lists which UUID stands for which pattern child. An instance that was just
    // created has no such list, and the array is empty.
    const QJsonArray members = json.value(SystemViewClassInstance::JSON_KEY_PATTERN_MEMBERS).toArray();
    for (const QJsonValue& value : members) {
        if (!value.isObject())
            continue;
        const QJsonObject member = value.toObject();
        const QJsonValue patternUuid = member.value(SystemViewClassInstance::JSON_KEY_PATTERN_MEMBER_PATTERN_UUID);
        const QJsonValue instanceUuid = member.value(SystemViewClassInstance::JSON_KEY_PATTERN_MEMBER_INSTANCE_UUID);
        // Incomplete pairs are ignored, and their children get new UUIDs below. Of two pairs with
        // the same pattern UUID the later one counts. Keeping the stored UUIDs lets links saved in
        // the file find the same children again.
        if (patternUuid.isString() && instanceUuid.isString() && !patternUuid.toString().isEmpty()
            && !instanceUuid.toString().isEmpty())
            uuidMap.insert(patternUuid.toString(), instanceUuid.toString());
    }

    // A pattern instance no member names is a new copy: it never bears the pattern's own UUID.
    QList<QJsonArray> pending{patternJson.value(JSON_KEY_CHILDREN).toArray()};
    // Visits the pattern's children at every depth with a list in place of recursion. takeLast()
    // takes the array out before the loop appends to the list, so the walk is not disturbed. The
    // visiting order is free, as only the map is filled.
    while (!pending.isEmpty()) {
        for (const QJsonValue& value : pending.takeLast()) {
            const QJsonObject child = value.toObject();
            const QString childUuid = child.value(SystemViewBaseInstance::JSON_KEY_UUID).toString().toLower();
            // UUIDs that a stored member has already mapped keep their mapping.
            if (!childUuid.isEmpty() && !uuidMap.contains(childUuid))
                uuidMap.insert(childUuid, generateInstanceUUID());
            pending.append(child.value(SystemViewBaseGroupInstance::JSON_KEY_CHILDREN).toArray());
        }
    }

    // Takes the map together with the stored members. From here on only the resulting JSON is
    // used, not the pattern's.
    const SystemViewJsonFixResult fixed = SystemDocumentHelpers::fixSystemViewPatternJson(
        document, this, uuidMap, patternJson, members, nullptr, QString());

    if (fixed.json.contains(JSON_KEY_CHILDREN)) {
        QList<JsonDocumentError> errors;
        // A child whose class has a pattern comes back to _instantiatePattern through this call.
        // The errors stay local and end as warnings in the log, since this method has no list to
        // hand them to.
        const QList<SystemViewBaseInstance*> children =
            createInstancesFromJson(document, fixed.json.value(JSON_KEY_CHILDREN).toArray(), &errors, QString());
        if (!children.isEmpty()) {
            instance->addInstances(children);
            if (fixed.json.contains(JSON_KEY_LINKS)) {
                const QJsonValue links = fixed.json.value(JSON_KEY_LINKS);
                if (!links.isArray()) {
                    qWarning() << "Pattern JSON contains a" << JSON_KEY_LINKS << "key but it is not an array";
                } else if (!links.toArray().isEmpty()) {
                    // createLinkFromJson looks its ends up in _instancesByUuid. Without this step
                    // the new children would not be found and their links would be rejected.
                    _registerInstance(instance);
                    for (const QJsonValue& entry : links.toArray()) {
                        if (!entry.isObject())
                            continue;
                        // The mark keeps the link out of the view's export; it comes back whenever
                        // the pattern is instantiated. A link that could not be made is null, with
                        // its reason in errors.
                        if (SystemViewLink* link = createLinkFromJson(entry.toObject(), &errors, QString()))
                            link->setisPatternLink(true);
                    }
                }
            }
        }
        for (const JsonDocumentError& error : std::as_const(errors))
            qWarning().noquote() << error.message;
    }
    // Reached on each path that raised the depth, so the two stay balanced.
    --_patternInstantiationDepth;
}


// Pattern members ---------------------------------------------------------------------

QJsonObject s_computePatternMemberOverrides(const QJsonObject& patternChild, const QJsonObject& instanceChild)
{
    // Collects what the instance child added or changed. If no key is protected, a pattern child
    // {"a":1,"b":2} and an instance child {"a":1,"b":3,"c":4} give {"b":3,"c":4}.
    QJsonObject overrides;
    for (auto it = instanceChild.begin(); it != instanceChild.end(); ++it) {
        // Protected keys stay out even when their values differ.
        if (SystemDocumentHelpers::isPatternMemberProtectedKey(it.key()))
            continue;
        if (!patternChild.contains(it.key()) || (patternChild.value(it.key()) != it.value()))
            overrides.insert(it.key(), it.value());
    }
    return overrides;
}


// Pairs the children by position, so both arrays must have the same order. The members form one
// flat list with a parent before its descendants: a child A containing B, followed by C, gives A,
// B, C.
void s_computePatternMembersRecursively(const QJsonArray& patternChildren, const QJsonArray& instanceChildren,
                                        QJsonArray& members)
{
    // With unequal counts positions no longer tell which child belongs to which, so nothing is
    // recorded for this level or below it. Members collected elsewhere are kept.
    if (patternChildren.size() != instanceChildren.size()) {
        qWarning() << "JSON structure mismatch: pattern has" << patternChildren.size() << "children, instance has"
                   << instanceChildren.size();
        return;
    }
    for (qsizetype index = 0; index < patternChildren.size(); ++index) {
        const QJsonObject patternChild = patternChildren.at(index).toObject();
        const QJsonObject instanceChild = instanceChildren.at(index).toObject();
        const QString patternUuid = patternChild.value(SystemViewBaseInstance::JSON_KEY_UUID).toString();
        const QString instanceUuid = instanceChild.value(SystemViewBaseInstance::JSON_KEY_UUID).toString();
        // Skips the children of this entry as well, but goes on with its siblings.
        if (patternUuid.isEmpty() || instanceUuid.isEmpty()) {
            qWarning() << "JSON structure mismatch: pattern or instance child has empty UUID at index" << index;
            continue;
        }
        // _instantiatePattern reads these two UUIDs back to give the copy its former UUID.
        QJsonObject member{{SystemViewClassInstance::JSON_KEY_PATTERN_MEMBER_PATTERN_UUID, patternUuid},
                           {SystemViewClassInstance::JSON_KEY_PATTERN_MEMBER_INSTANCE_UUID, instanceUuid}};
        const QJsonObject overrides = s_computePatternMemberOverrides(patternChild, instanceChild);
        // An unchanged child is still recorded, with its two UUIDs alone.
        if (!overrides.isEmpty())
            member.insert(SystemViewClassInstance::JSON_KEY_PATTERN_MEMBER_OVERRIDES, overrides);
        members.append(member);
        // Appends to the same array, which keeps the list flat. A child without children yields
        // two empty arrays and ends the recursion.
        s_computePatternMembersRecursively(patternChild.value(SystemViewBaseGroupInstance::JSON_KEY_CHILDREN).toArray(),
                                           instanceChild.value(SystemViewBaseGroupInstance::JSON_KEY_CHILDREN).toArray(),
                                           members);
    }
}
