// Repair of view JSON that comes from outside (a paste, an imported system, a
// class pattern) before its instances are created in a target view: fresh
// instance UUIDs where the target view uses them, class references through the
// imported classes' new UUIDs, agent names no agent of the target view bears,
// and links that follow the instances' new UUIDs and the agents' new names.

#include "systemdocumenthelpers.h"

#include <QStringList>

#include <cassert>

#include <TarnelFramework/document/system/class.h>
#include <TarnelFramework/document/system/library.h>
#include <TarnelFramework/document/system/systemview.h>
#include <TarnelFramework/document/system/systemviewclassinstance.h>
#include <TarnelFramework/document/system/systemviewlink.h>
#include <TarnelFramework/document/system/systemviewtoolinstance.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/global/tarnelutils.h>

/// What the repair of one view's instances learns and hands on to the repair of its links.
struct SystemDocumentHelpers::FixState
{
    // Set as soon as one class instance, at whatever depth, has the agent key; it is only passed
    // on to the result.
    bool containsAgent = false;
    // Passed on to the result, and also decides whether the second pass over the selected agents
    // runs at all.
    bool containsServiceCallerOrObserver = false;
    // UUIDs given out so far in this repair, over all nesting levels, including those that did not
    // change.
    QSet<QString> instanceUuids;
    // Previous UUID in lower case to the new one. It may start with entries chosen by the caller;
    // the repair adds an entry only for a UUID that changed, so a failed lookup means "leave the
    // reference as it is".
    QHash<QString, QString> instanceUuidMap;
    /// Previous agent name to the name the repair gave the agent; mappings and splits follow it.
    QHash<QString, QString> agentNameMap;
};

namespace {

const QString s_systemdocumenthelpersfixjson_selectedAgentUuid = QStringLiteral("selectedAgentUuid");

// The error list is optional: with nullptr the repair runs the same way and the messages are
// dropped.
void s_systemdocumenthelpersfixjson_error(QList<JsonDocumentError>* errors, const QString& message)
{
    if (errors != nullptr)
        errors->append(JsonDocumentError(message));
}

// Paths serve the error messages only, so without an error list an empty string is returned and no
// formatting is done on the way down the tree.
QString s_systemdocumenthelpersfixjson_keyPath(QList<JsonDocumentError>* errors, const QString& path,
                                               const QString& key)
{
    return (errors != nullptr) ? QStringLiteral("%1.%2").arg(path, key) : QString();
}

QString s_systemdocumenthelpersfixjson_indexPath(QList<JsonDocumentError>* errors, const QString& path,
                                                 qsizetype index)
{
    // Element 3 of "view.children" gives "view.children[3]".
    return (errors != nullptr) ? QStringLiteral("%1[%2]").arg(path).arg(index) : QString();
}

bool s_systemdocumenthelpersfixjson_isServiceCallerOrObserver(const QString& tool)
{
    return (tool == ReservedAgentAndToolFamilies::SERVICECALLER) || (tool == ReservedAgentAndToolFamilies::SERVICEOBSERVER);
}

// Rewrites the string under @p key through @p map (as stored, then in lower case); absent keys stay absent.
void s_systemdocumenthelpersfixjson_remap(QJsonObject& object, const QString& key, const QHash<QString, QString>& map)
{
    const QString value = object.value(key).toString();
    if (value.isEmpty())
        return;
    // The two lookups serve two kinds of map. Agent names are keyed as they were written, so
    // "Writer" is found by the first; instance UUIDs are keyed in lower case, so one written in
    // capitals is found by the second.
    auto it = map.constFind(value);
    if (it == map.constEnd())
        it = map.constFind(value.toLower());
    if (it != map.constEnd())
        object.insert(key, it.value());
}

// Returns a copy of the array in which each instance with an entry in the map has its values
// replaced by the overrides, at every nesting level. The map's keys must be in lower case, because
// the instance's UUID is lowered before the lookup.
QJsonArray s_systemdocumenthelpersfixjson_overrideArray(const QJsonArray& array,
                                                        const QHash<QString, QJsonObject>& overridesByUuid)
{
    QJsonArray result;
    for (const QJsonValue& value : array) {
        QJsonObject instance = value.toObject();
        // toObject() gives an empty object for a value of another type, so such values are dropped
        // here together with empty objects, without a message.
        if (instance.isEmpty())
            continue;
        const QString uuid = instance.value(SystemViewBaseInstance::JSON_KEY_UUID).toString().toLower();
        const auto overrides = overridesByUuid.constFind(uuid);
        if (!uuid.isEmpty() && (overrides != overridesByUuid.constEnd())) {
            for (auto it = overrides->begin(); it != overrides->end(); ++it) {
                // Protected keys are skipped one by one; the other overrides of the same member
                // still apply.
                if (!SystemDocumentHelpers::isPatternMemberProtectedKey(it.key()))
                    instance.insert(it.key(), it.value());
            }
        }
        // Read after the overrides, which cannot have replaced the children because that key is
        // protected. The recursion therefore walks the pattern's own children and gives each its
        // own overrides.
        const QJsonValue children = instance.value(SystemViewBaseGroupInstance::JSON_KEY_CHILDREN);
        if (children.isArray())
            instance.insert(SystemViewBaseGroupInstance::JSON_KEY_CHILDREN,
                            s_systemdocumenthelpersfixjson_overrideArray(children.toArray(), overridesByUuid));
        result.append(instance);
    }
    return result;
}

} // namespace


SystemViewJsonFixResult SystemDocumentHelpers::fixSystemViewCopyPasteJson(SystemDocument* document,
                                                                          SystemView* systemView,
                                                                          const QJsonObject& json,
                                                                          QList<JsonDocumentError>* errors,
                                                                          const QString& path)
{
    assert(document != nullptr && "document");
    assert(systemView != nullptr && "systemView");
    // Pasted JSON holds its links in one flat array. No class map and no UUID map are given, so
    // class references stay as they are and each instance first tries to keep its own UUID.
    return _fixSystemView(document, systemView, json, true, {}, {}, errors, path);
}


SystemViewJsonFixResult SystemDocumentHelpers::fixSystemViewJson(SystemDocument* document, SystemView* systemView,
                                                                 const QJsonObject& json,
                                                                 QList<JsonDocumentError>* errors, const QString& path)
{
    assert(document != nullptr && "document");
    assert(systemView != nullptr && "systemView");
    // Differs from the paste only in the links, which are expected as an object of groups instead
    // of one array.
    return _fixSystemView(document, systemView, json, false, {}, {}, errors, path);
}


SystemViewJsonFixResult SystemDocumentHelpers::fixSystemViewPatternJson(SystemDocument* document,
                                                                        SystemView* systemView,
                                                                        QHash<QString, QString>& instanceUuidMap,
                                                                        const QJsonObject& json,
                                                                        const QJsonArray& patternMembers,
                                                                        QList<JsonDocumentError>* errors,
                                                                        const QString& path)
{
    assert(document != nullptr && "document");
    assert(systemView != nullptr && "systemView");
    // The overrides must go in before the repair: they are matched by the pattern's UUIDs, which
    // the repair may replace. An agent name set by an override then also passes through the name
    // check. The caller's map proposes the UUIDs to use for the instances.
    return _fixSystemView(document, systemView, _applyPatternMemberOverrides(json, patternMembers), true, {},
                          instanceUuidMap, errors, path);
}


// Common route of the three public functions. It works on a copy of the JSON, repairs the children
// first and then the links, and returns the copy with the flags and maps collected on the way. A
// part of the wrong type is reported and does not stop the rest, except that without a usable
// children array the links are removed and the work ends there.
SystemViewJsonFixResult SystemDocumentHelpers::_fixSystemView(SystemDocument* document, SystemView* systemView,
                                                              const QJsonObject& json, bool flatLinks,
                                                              const QHash<QString, QString>& classUuidMap,
                                                              const QHash<QString, QString>& instanceUuidMap,
                                                              QList<JsonDocumentError>* errors, const QString& path)
{
    assert(document != nullptr && "document");
    assert(systemView != nullptr && "systemView");
    SystemViewJsonFixResult result;
    if (json.isEmpty()) {
        s_systemdocumenthelpersfixjson_error(errors, QStringLiteral("%1 must not be an empty object").arg(path));
        return result;
    }

    QJsonObject copy = json;
    // Links join instances, so without children there is nothing for them to refer to and they are
    // taken out. This is not reported as an error.
    if (!copy.contains(SystemView::JSON_KEY_CHILDREN)) {
        copy.remove(SystemView::JSON_KEY_LINKS);
        result.json = copy;
        return result;
    }

    const QString childrenPath = s_systemdocumenthelpersfixjson_keyPath(errors, path, SystemView::JSON_KEY_CHILDREN);
    const QJsonValue children = copy.value(SystemView::JSON_KEY_CHILDREN);
    if (!children.isArray()) {
        s_systemdocumenthelpersfixjson_error(errors, QStringLiteral("%1 must be an array").arg(childrenPath));
        copy.remove(SystemView::JSON_KEY_LINKS);
        result.json = copy;
        return result;
    }

    FixState state;
    // The state gets its own copy of the map, so the changes made during the repair reach the
    // caller through the result and not through the argument.
    state.instanceUuidMap = instanceUuidMap;
    // This has to come before the links: it fills the UUID and agent name maps that the link
    // repair reads. In the reverse order the links would keep the previous UUIDs and names.
    copy.insert(SystemView::JSON_KEY_CHILDREN, _fixSystemViewChildren(state, document, systemView, children.toArray(),
                                                                       classUuidMap, errors, childrenPath));
    result.containsAgent = state.containsAgent;
    result.containsServiceCallerOrObserver = state.containsServiceCallerOrObserver;
    result.instanceUuids = state.instanceUuids;
    result.instanceUuidMap = state.instanceUuidMap;

    if (copy.contains(SystemView::JSON_KEY_LINKS)) {
        const QString linksPath = s_systemdocumenthelpersfixjson_keyPath(errors, path, SystemView::JSON_KEY_LINKS);
        const QJsonValue links = copy.value(SystemView::JSON_KEY_LINKS);
        // The caller states which layout to expect, and the other one is refused: an object where
        // a flat array is expected, or an array where groups are expected, is reported and the
        // links are removed.
        if (flatLinks) {
            if (links.isArray()) {
                copy.insert(SystemView::JSON_KEY_LINKS, _fixLinks(state, links.toArray(), errors, linksPath));
            } else {
                s_systemdocumenthelpersfixjson_error(errors, QStringLiteral("%1 must be an array").arg(linksPath));
                copy.remove(SystemView::JSON_KEY_LINKS);
            }
        } else if (links.isObject()) {
            QJsonObject grouped = links.toObject();
            for (const QString& key : {SystemView::JSON_KEY_LINKS_MAPPINGS, SystemView::JSON_KEY_LINKS_SPLITS,
                                       SystemView::JSON_KEY_LINKS_OTHERS}) {
                // A group that is absent is no error and is not added. One that is not an array is
                // removed by itself, and the remaining groups are still repaired.
                if (!grouped.contains(key))
                    continue;
                const QString groupPath = s_systemdocumenthelpersfixjson_keyPath(errors, linksPath, key);
                const QJsonValue group = grouped.value(key);
                if (!group.isArray()) {
                    s_systemdocumenthelpersfixjson_error(errors, QStringLiteral("%1 must be an array").arg(groupPath));
                    grouped.remove(key);
                    continue;
                }
                // The links under "others" name both ends by instance UUID. Mappings and splits
                // also use agent names and need the other routine.
                if (key == SystemView::JSON_KEY_LINKS_OTHERS)
                    grouped.insert(key, _fixLinks(state, group.toArray(), errors, groupPath));
                else
                    grouped.insert(key, _fixGroupedMappingsOrSplits(state, group.toArray(),
                                                                    key == SystemView::JSON_KEY_LINKS_SPLITS, errors,
                                                                    groupPath));
            }
            // The groups were changed in a copy, since JSON objects are values in Qt; without this
            // insert the changes would be lost.
            copy.insert(SystemView::JSON_KEY_LINKS, grouped);
        } else {
            s_systemdocumenthelpersfixjson_error(errors, QStringLiteral("%1 must be an object").arg(linksPath));
            copy.remove(SystemView::JSON_KEY_LINKS);
        }
    }
    result.json = copy;
    return result;
}


// Repairs the instances in two passes. The second follows the selected agents of service callers
// and observers, and can start only when the whole tree is done, because such a tool may stand
// before the agent it names, whose new UUID is then not yet known. It is left out if there is no
// such tool or the UUID map is empty.
QJsonArray SystemDocumentHelpers::_fixSystemViewChildren(FixState& state, SystemDocument* document,
                                                         SystemView* systemView, const QJsonArray& children,
                                                         const QHash<QString, QString>& classUuidMap,
                                                         QList<JsonDocumentError>* errors, const QString& path)
{
    assert(document != nullptr && "document");
    assert(systemView != nullptr && "systemView");
    if (children.isEmpty())
        return children;
    QJsonArray fixed = _fixInstances(state, document->library(), systemView, children, classUuidMap, errors, path);
    if (state.containsServiceCallerOrObserver && !state.instanceUuidMap.isEmpty() && !fixed.isEmpty())
        fixed = _fixSelectedAgentUuids(fixed, state.instanceUuidMap);
    return fixed;
}


// Repairs one array of instances and calls itself for nested children with the same state, so
// UUIDs stay unique over the whole tree. An element that is no object, is empty or has no UUID is
// reported and left out together with its children; the others keep their order.
QJsonArray SystemDocumentHelpers::_fixInstances(FixState& state, Library* library, SystemView* systemView,
                                                const QJsonArray& array, const QHash<QString, QString>& classUuidMap,
                                                QList<JsonDocumentError>* errors, const QString& path)
{
    QJsonArray result;
    if (array.isEmpty())
        return result;
    // Agent names given out in this array, so that two of its agents never end up with the same one.
    QStringList changedNames;

    for (qsizetype index = 0; index < array.size(); ++index) {
        const QString elementPath = s_systemdocumenthelpersfixjson_indexPath(errors, path, index);
        if (!array.at(index).isObject()) {
            s_systemdocumenthelpersfixjson_error(errors, QStringLiteral("%1 must be an object").arg(elementPath));
            continue;
        }
        QJsonObject instance = array.at(index).toObject();
        if (instance.isEmpty()) {
            s_systemdocumenthelpersfixjson_error(errors, QStringLiteral("%1 must not be an empty object").arg(elementPath));
            continue;
        }
        // Lowered so that it matches the keys of the UUID map, whatever the case in the JSON.
        const QString previousUuid = instance.value(SystemViewBaseInstance::JSON_KEY_UUID).toString().toLower();
        if (previousUuid.isEmpty()) {
            s_systemdocumenthelpersfixjson_error(errors,
                                                 QStringLiteral("%1 UUID is empty or not defined").arg(elementPath));
            continue;
        }

        QString preferredUuid = previousUuid;
        // An entry in the map proposes the UUID to use, but must be removed before one is
        // generated, because the generator refuses each key and value still in the map. With a
        // mapped to b, leaving the entry in would make b count as taken and a random UUID would
        // replace it. Once b is accepted, the entry from a to b is put back below.
        const auto mapped = state.instanceUuidMap.constFind(previousUuid);
        if (mapped != state.instanceUuidMap.constEnd()) {
            preferredUuid = mapped.value();
            state.instanceUuidMap.remove(previousUuid);
        }
        const QString uuid =
            _generateUniqueInstanceUuid(systemView, preferredUuid, state.instanceUuids, state.instanceUuidMap);
        if (uuid != previousUuid) {
            instance.insert(SystemViewBaseInstance::JSON_KEY_UUID, uuid);
            state.instanceUuidMap.insert(previousUuid, uuid);
        }
        // Recorded even if unchanged. If the same UUID occurs twice in the input, the second
        // instance finds it taken and gets another.
        state.instanceUuids.insert(uuid);

        // The tool key decides first: an instance that has it is not looked at as a class
        // instance, so neither a class reference nor an agent name is repaired for it.
        if (instance.contains(SystemViewToolInstance::JSON_KEY_TOOL)) {
            if (s_systemdocumenthelpersfixjson_isServiceCallerOrObserver(
                    instance.value(SystemViewToolInstance::JSON_KEY_TOOL).toString()))
                state.containsServiceCallerOrObserver = true;
        } else if (instance.contains(SystemViewClassInstance::JSON_KEY_CLASS)) {
            // The reference is renewed before the name is dealt with, because an unnamed agent is
            // named after the class that this reference finds in the library. A class without an
            // entry in the map keeps its reference.
            const QString classUuid = instance.value(SystemViewClassInstance::JSON_KEY_CLASS).toString();
            if (!classUuid.isEmpty()) {
                const auto newClass = classUuidMap.constFind(classUuid.toLower());
                if (newClass != classUuidMap.constEnd())
                    instance.insert(SystemViewClassInstance::JSON_KEY_CLASS, newClass.value());
            }
            // The presence of the key is enough to make the instance an agent; its value is not
            // read here.
            if (instance.contains(SystemViewClassInstance::JSON_KEY_AGENT)) {
                state.containsAgent = true;
                const QString previousName = instance.value(SystemViewBaseInstance::JSON_KEY_NAME).toString();
                QString name = previousName;
                // An unnamed agent takes the default instance name of its class, or the class name
                // if that default is empty, or "instance" if the class is not found or there is no
                // library.
                if (name.isEmpty()) {
                    const QString reference = instance.value(SystemViewClassInstance::JSON_KEY_CLASS).toString();
                    if (reference.isEmpty()) {
                        s_systemdocumenthelpersfixjson_error(
                            errors, QStringLiteral("%1 class reference is empty or not defined").arg(elementPath));
                        continue;
                    }
                    const Class* classObject = (library != nullptr) ? library->getClassWithUUID(reference) : nullptr;
                    if (classObject == nullptr)
                        name = QStringLiteral("instance");
                    else
                        name = classObject->defaultInstanceName().isEmpty() ? classObject->name()
                                                                            : classObject->defaultInstanceName();
                }
                // The view proposes a valid name first; the loop then rejects names already handed
                // out in this array. If the proposal splits into "writer" and 2 and is taken, the
                // next candidates are "writer_3" and "writer_4". Each candidate goes through the
                // view again, so a name that leaves the loop has passed both checks.
                QString validName = systemView->generateValidAgentNameFromPreviousName(QString(), name);
                const QPair<QString, int> baseAndNumber = TarnelUtils::splitNameAndNumberSuffix(validName);
                int number = baseAndNumber.second;
                while (changedNames.contains(validName)) {
                    ++number;
                    validName = systemView->generateValidAgentNameFromPreviousName(
                        validName, QStringLiteral("%1_%2").arg(baseAndNumber.first).arg(number));
                }
                if (validName != name) {
                    changedNames.append(validName);
                    instance.insert(SystemViewBaseInstance::JSON_KEY_NAME, validName);
                    // Mappings and splits know agents by name only. If several agents had the same
                    // previous name, the entry of the first one renamed is kept and the links
                    // follow that one. An empty previous name gets no entry, as no link can refer
                    // to it.
                    if (!previousName.isEmpty() && !state.agentNameMap.contains(previousName))
                        state.agentNameMap.insert(previousName, validName);
                }
            }
        }

        if (instance.contains(SystemViewBaseGroupInstance::JSON_KEY_CHILDREN)) {
            const QString childrenPath =
                s_systemdocumenthelpersfixjson_keyPath(errors, elementPath, SystemViewBaseGroupInstance::JSON_KEY_CHILDREN);
            const QJsonValue children = instance.value(SystemViewBaseGroupInstance::JSON_KEY_CHILDREN);
            if (children.isArray()) {
                instance.insert(SystemViewBaseGroupInstance::JSON_KEY_CHILDREN,
                                _fixInstances(state, library, systemView, children.toArray(), classUuidMap, errors,
                                              childrenPath));
            } else {
                // Only the faulty children key is removed; the instance itself stays in the
                // result.
                s_systemdocumenthelpersfixjson_error(errors, QStringLiteral("%1 must be an array").arg(childrenPath));
                instance.remove(SystemViewBaseGroupInstance::JSON_KEY_CHILDREN);
            }
        }
        result.append(instance);
    }
    return result;
}


// Asks the view for a UUID, starting from the preferred one, and then makes sure that it does not
// clash with this repair, whose instances are still only JSON. UUIDs given out count as taken, and
// so do both sides of the map: a value may be meant for an instance still to come, and a key is
// the previous UUID of another one.
QString SystemDocumentHelpers::_generateUniqueInstanceUuid(SystemView* systemView, const QString& preferredUuid,
                                                           const QSet<QString>& givenUuids,
                                                           const QHash<QString, QString>& map)
{
    assert(systemView != nullptr && "systemView");
    QString uuid = systemView->generateInstanceUUID(preferredUuid);
    // Nothing has been given out or reserved yet, so the view's answer is enough.
    if (givenUuids.isEmpty() && map.isEmpty())
        return uuid;
    QSet<QString> taken(givenUuids);
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        taken.insert(it.key());
        taken.insert(it.value());
    }
    // The preferred UUID has just been refused, so the view is asked without one until its answer
    // is free.
    while (taken.contains(uuid))
        uuid = systemView->generateInstanceUUID(QString());
    return uuid;
}


// Walks the repaired tree and replaces the selected agent in the data of service callers and
// observers by its new UUID. Tools whose selection is empty or has no entry in the map keep their
// data unchanged.
QJsonArray SystemDocumentHelpers::_fixSelectedAgentUuids(const QJsonArray& array, const QHash<QString, QString>& map)
{
    QJsonArray result;
    for (const QJsonValue& value : array) {
        if (!value.isObject())
            continue;
        QJsonObject instance = value.toObject();
        const QJsonValue data = instance.value(SystemViewToolInstance::JSON_KEY_DATA);
        if (s_systemdocumenthelpersfixjson_isServiceCallerOrObserver(
                instance.value(SystemViewToolInstance::JSON_KEY_TOOL).toString())
            && data.isObject()) {
            QJsonObject dataObject = data.toObject();
            const QString selected = dataObject.value(s_systemdocumenthelpersfixjson_selectedAgentUuid).toString();
            const auto mapped = map.constFind(selected);
            if (!selected.isEmpty() && (mapped != map.constEnd())) {
                // Each level is a copy: the new UUID goes into the data, the data into the
                // instance, and the instance into the result. Leaving out one of these steps would
                // lose the change.
                dataObject.insert(s_systemdocumenthelpersfixjson_selectedAgentUuid, mapped.value());
                instance.insert(SystemViewToolInstance::JSON_KEY_DATA, dataObject);
            }
        }
        const QJsonValue children = instance.value(SystemViewBaseGroupInstance::JSON_KEY_CHILDREN);
        // Tools can also stand inside groups, so nested children get the same pass.
        if (children.isArray())
            instance.insert(SystemViewBaseGroupInstance::JSON_KEY_CHILDREN, _fixSelectedAgentUuids(children.toArray(), map));
        result.append(instance);
    }
    return result;
}


// Moves both ends of each link to the new instance UUIDs. With a mapped to b, a link from a to c
// becomes one from b to c. An end without an entry stays as it is, and whether an instance with
// that UUID exists is not checked. Elements that are not objects are reported and dropped.
QJsonArray SystemDocumentHelpers::_fixLinks(const FixState& state, const QJsonArray& links,
                                            QList<JsonDocumentError>* errors, const QString& path)
{
    QJsonArray result;
    for (qsizetype index = 0; index < links.size(); ++index) {
        if (!links.at(index).isObject()) {
            s_systemdocumenthelpersfixjson_error(
                errors,
                QStringLiteral("%1 must be an object").arg(s_systemdocumenthelpersfixjson_indexPath(errors, path, index)));
            continue;
        }
        QJsonObject link = links.at(index).toObject();
        for (const QString& key : {SystemViewBaseLink::JSON_KEY_SOURCE, SystemViewBaseLink::JSON_KEY_DESTINATION}) {
            const QString uuid = link.value(key).toString();
            const auto mapped = state.instanceUuidMap.constFind(uuid);
            if (!uuid.isEmpty() && (mapped != state.instanceUuidMap.constEnd()))
                link.insert(key, mapped.value());
        }
        result.append(link);
    }
    return result;
}


// Repairs one group of mappings or splits, and must run after the instances, which fill both maps.
// The flag tells the two apart, as they share the same from and to keys but not what these hold.
// The other fields of a link pass through unchanged.
QJsonArray SystemDocumentHelpers::_fixGroupedMappingsOrSplits(const FixState& state, const QJsonArray& links,
                                                              bool splits, QList<JsonDocumentError>* errors,
                                                              const QString& path)
{
    const QString& fromKey = SystemViewLink::JSON_KEY_MAPPING_SPLIT_FROM;
    const QString& toKey = SystemViewLink::JSON_KEY_MAPPING_SPLIT_TO;
    QJsonArray result;
    for (qsizetype index = 0; index < links.size(); ++index) {
        if (!links.at(index).isObject()) {
            s_systemdocumenthelpersfixjson_error(
                errors,
                QStringLiteral("%1 must be an object").arg(s_systemdocumenthelpersfixjson_indexPath(errors, path, index)));
            continue;
        }
        // Mappings and splits name agents by name and splitters by UUID: both follow the repair.
        QJsonObject link = links.at(index).toObject();
        // Both ends of a mapping are agents, so both are looked up by name. A name without an
        // entry belongs to an agent that was not renamed and stays.
        if (!splits) {
            s_systemdocumenthelpersfixjson_remap(link, fromKey, state.agentNameMap);
            s_systemdocumenthelpersfixjson_remap(link, toKey, state.agentNameMap);
        } else {
            const bool intoSplitter = !link.value(SystemViewLink::JSON_KEY_MAPPING_SPLIT_TOOUTPUT).toString().isEmpty();
            const bool fromSplitter = !link.value(SystemViewLink::JSON_KEY_MAPPING_SPLIT_FROMINPUT).toString().isEmpty();
            // The filled output or input field tells which end holds a UUID. With only the "to
            // output" field set, "from" goes through the UUID map and "to" through the agent
            // names: given u1 to u2 and "writer" to "writer_2", a split from u1 to "writer"
            // becomes one from u2 to "writer_2". With only the "from input" field set, the maps
            // change places. If both or neither are set, the ends stay unchanged.
            if (intoSplitter && !fromSplitter) {
                s_systemdocumenthelpersfixjson_remap(link, fromKey, state.instanceUuidMap);
                s_systemdocumenthelpersfixjson_remap(link, toKey, state.agentNameMap);
            } else if (fromSplitter && !intoSplitter) {
                s_systemdocumenthelpersfixjson_remap(link, fromKey, state.agentNameMap);
                s_systemdocumenthelpersfixjson_remap(link, toKey, state.instanceUuidMap);
            }
        }
        result.append(link);
    }
    return result;
}


// Keys of an instance that an override must not replace: its identity, its kind, its children, and
// its position and size. The instance name is not among them, so a pattern member can be renamed
// by its overrides. The set is built once, on the first call.
bool SystemDocumentHelpers::isPatternMemberProtectedKey(const QString& key)
{
    static const QSet<QString> keys{SystemViewBaseInstance::JSON_KEY_UUID,    SystemViewClassInstance::JSON_KEY_CLASS,
                                    SystemViewToolInstance::JSON_KEY_TOOL,    SystemViewBaseGroupInstance::JSON_KEY_CHILDREN,
                                    SystemViewBaseInstance::JSON_KEY_X,       SystemViewBaseInstance::JSON_KEY_Y,
                                    SystemViewBaseInstance::JSON_KEY_Z,       SystemViewBaseInstance::JSON_KEY_WIDTH,
                                    SystemViewBaseInstance::JSON_KEY_HEIGHT};
    return keys.contains(key);
}


// Indexes the members' overrides by pattern UUID, then applies them to the children at every
// level. Without members the JSON is returned as it came. Only the children are rewritten; links
// and other keys of the view are carried over.
QJsonObject SystemDocumentHelpers::_applyPatternMemberOverrides(const QJsonObject& json,
                                                                const QJsonArray& patternMembers)
{
    if (patternMembers.isEmpty())
        return json;
    QHash<QString, QJsonObject> overridesByUuid;
    for (const QJsonValue& value : patternMembers) {
        if (!value.isObject())
            continue;
        const QJsonObject member = value.toObject();
        const QString patternUuid = member.value(SystemViewClassInstance::JSON_KEY_PATTERN_MEMBER_PATTERN_UUID).toString();
        const QJsonObject overrides = member.value(SystemViewClassInstance::JSON_KEY_PATTERN_MEMBER_OVERRIDES).toObject();
        // Members without a pattern UUID or without overrides have nothing to apply. The key is
        // lowered to match the lookup in the instances; if two members name the same UUID, the
        // later one replaces the earlier.
        if (!patternUuid.isEmpty() && !overrides.isEmpty())
            overridesByUuid.insert(patternUuid.toLower(), overrides);
    }
    QJsonObject result = json;
    const QJsonValue children = json.value(SystemView::JSON_KEY_CHILDREN);
    if (children.isArray())
        result.insert(SystemView::JSON_KEY_CHILDREN,
                      s_systemdocumenthelpersfixjson_overrideArray(children.toArray(), overridesByUuid));
    return result;
}
