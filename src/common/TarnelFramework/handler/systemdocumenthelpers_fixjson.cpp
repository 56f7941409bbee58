// Repair of JSON that comes from outside before it is merged into the open
// document. A whole imported system: its detailed types, packages and classes
// take the UUIDs of the library's elements of the same full name, new ones get
// UUIDs nothing uses. View JSON (a paste, an imported system's views, a class
// pattern) before its instances are created in a target view: fresh instance
// UUIDs where the target view uses them, class references through the imported
// classes' new UUIDs, agent names no agent of the target view bears, and links
// that follow the instances' new UUIDs and the agents' new names.

#include "systemdocumenthelpers.h"
#include "systemdocumenthelpers_p.h"

#include <QStringList>

#include <memory>

#include <algorithm>
#include <cassert>

#include <StaticPlugins/OrvClass/orvclass.h>
#include <StaticPlugins/OrvClass/orvclassio.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/detailedtype.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/package.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/global/tarnelutils.h>

/// What the repair of one view's instances learns and hands on to the repair of its links.
struct SystemDocumentHelpers::FixState
{
    // Set by a class instance that carries the agent key, at any nesting depth; the repair only
    // hands it on to the caller through the result.
    bool containsAgent = false;
    // Handed to the caller, and also read here: without such a tool in the view the second pass
    // over the instances, which follows selected agents, is skipped.
    bool containsServiceCallerOrObserver = false;
    // Final UUIDs given in this view so far, nested instances included and unchanged ones too. The
    // target view does not hold these instances yet, so a clash between two of them shows only
    // here.
    QSet<QString> instanceUuids;
    // Lower-case previous UUID to the UUID the instance has now. A pattern repair starts with the
    // caller's entries, which act as wishes until their instance is reached. An instance that
    // keeps its UUID has no entry, so a failed lookup means that the reference stays as it is.
    QHash<QString, QString> instanceUuidMap;
    /// How many keys of instanceUuidMap give each UUID, to look values up without a walk.
    QHash<QString, int> mappedUuidCounts;
    /// Previous agent name to the name the repair gave the agent; mappings and splits follow it.
    QHash<QString, QString> agentNameMap;
    /// Agent names given out anywhere in the view being repaired, kept or new: an agent of one group
    /// never ends up with the name an agent of another group was given.
    QSet<QString> givenAgentNames;
    /// The subset of givenAgentNames that agents kept as they were.
    QSet<QString> keptAgentNames;
};

namespace {

// Key inside the data object of a service caller or observer tool; its value is the UUID of
// another instance and has to follow that instance's new UUID.
const QString s_systemdocumenthelpersfixjson_selectedAgentUuid = QStringLiteral("selectedAgentUuid");

// A null list means that the caller wants no reports. The repair itself takes the same course with
// or without the list.
void s_systemdocumenthelpersfixjson_error(QList<JsonDocumentError>* errors, const QString& message)
{
    if (errors != nullptr)
        errors->append(JsonDocumentError(message));
}

// Paths serve only the error messages, so without a list no string is built. On a large import
// this saves one formatted string for each element and key visited.
QString s_systemdocumenthelpersfixjson_keyPath(QList<JsonDocumentError>* errors, const QString& path,
                                               const QString& key)
{
    return (errors != nullptr) ? QStringLiteral("%1.%2").arg(path, key) : QString();
}

QString s_systemdocumenthelpersfixjson_indexPath(QList<JsonDocumentError>* errors, const QString& path,
                                                 qsizetype index)
{
    return (errors != nullptr) ? TarnelUtils::indexedPath(path, index) : QString();
}

// The comparison is exact, letter case included. Both the instance pass and the selected agent
// pass ask here, so they agree on which tools count.
bool s_systemdocumenthelpersfixjson_isServiceCallerOrObserver(const QString& tool)
{
    return (tool == ReservedAgentAndToolFamilies::SERVICECALLER) || (tool == ReservedAgentAndToolFamilies::SERVICEOBSERVER);
}

// Rewrites the string under @p key through @p map (as stored, then in lower case); absent keys stay absent.
void s_systemdocumenthelpersfixjson_remap(QJsonObject& object, const QString& key, const QHash<QString, QString>& map)
{
    // A value that is not a string reads as empty here and is left alone, just like an absent key.
    const QString value = object.value(key).toString();
    if (value.isEmpty())
        return;
    // One helper serves two kinds of map. Agent names are stored as written and match at the first
    // lookup; UUID keys are stored in lower case, so a reference written "AB12" misses first and
    // then matches as "ab12".
    auto it = map.constFind(value);
    if (it == map.constEnd())
        it = map.constFind(value.toLower());
    if (it != map.constEnd())
        object.insert(key, it.value());
}

// Walks the instance tree and lays each member's overrides over the instance with the matching
// pattern UUID. The result is a new array; neither the input array nor the overrides change.
QJsonArray s_systemdocumenthelpersfixjson_overrideArray(const QJsonArray& array,
                                                        const QHash<QString, QJsonObject>& overridesByUuid)
{
    QJsonArray result;
    for (const QJsonValue& value : array) {
        // An entry that is not an object also becomes an empty object here, so the next test drops
        // both kinds without a report.
        QJsonObject instance = value.toObject();
        if (instance.isEmpty())
            continue;
        const QString uuid = instance.value(SystemViewBaseInstance::JSON_KEY_UUID).toString().toLower();
        const auto overrides = overridesByUuid.constFind(uuid);
        // The hash keys are lower case as well, so the match ignores case. For a matched instance
        // whose overrides hold a name and an x position, the name replaces the instance's own and
        // the x position is ignored as a protected key.
        if (!uuid.isEmpty() && (overrides != overridesByUuid.constEnd())) {
            for (auto it = overrides->begin(); it != overrides->end(); ++it) {
                if (!SystemDocumentHelpers::isPatternMemberProtectedKey(it.key()))
                    instance.insert(it.key(), it.value());
            }
        }
        // Children is a protected key, so this is still the pattern's own list and not one brought
        // in by an override. Members nested in groups get their overrides through the recursion.
        const QJsonValue children = instance.value(SystemViewBaseGroupInstance::JSON_KEY_CHILDREN);
        if (children.isArray())
            instance.insert(SystemViewBaseGroupInstance::JSON_KEY_CHILDREN,
                            s_systemdocumenthelpersfixjson_overrideArray(children.toArray(), overridesByUuid));
        result.append(instance);
    }
    return result;
}

/// The path of a top-level section of a system's JSON; empty without an error list.
QString s_systemdocumenthelpersfixjson_rootPath(QList<JsonDocumentError>* errors, const QString& key)
{
    return (errors != nullptr) ? key : QString();
}

} // namespace


// Works in the order of the references: detailed types first, then the classes that refer to them,
// then the views that refer to the classes. Each step fills a map of replaced UUIDs which the next
// one reads, so the steps can not change places. The library itself is only queried; the outcome
// is JSON.
SystemDocumentJsonFixResult SystemDocumentHelpers::fixSystemDocumentJson(SystemDocument* document,
                                                                         SystemView* systemView,
                                                                         const QJsonObject& json, bool flag,
                                                                         QList<JsonDocumentError>* errors)
{
    Q_UNUSED(flag)
    assert(document != nullptr && "document");
    // Asserts vanish in a build with NDEBUG, so passing non-null pointers is the caller's duty:
    // the document's library is fetched further down without another test.
    assert(systemView != nullptr && "systemView");
    SystemDocumentJsonFixResult result;
    // Empty input gives an empty result without an error, unlike an empty view, which is reported.
    if (json.isEmpty())
        return result;

    // The repair changes this copy only. Qt's JSON objects share their data until one is written
    // to, so the copy costs little and the caller's object stays as it was.
    QJsonObject copy = json;
    // Both maps lead from the lower-case UUID in the import to the UUID that replaces it, and hold
    // replaced UUIDs only. If the JSON has no library they stay empty, and the views keep their
    // class references unchanged.
    QHash<QString, QString> detailedTypeUuidMap;
    QHash<QString, QString> classUuidMap;
    if (copy.contains(SystemDocument::JSON_KEY_LIBRARY)) {
        const QString libraryPath = s_systemdocumenthelpersfixjson_rootPath(errors, SystemDocument::JSON_KEY_LIBRARY);
        const QJsonValue libraryValue = copy.value(SystemDocument::JSON_KEY_LIBRARY);
        if (libraryValue.isObject()) {
            QJsonObject library = libraryValue.toObject();
            // Replaces the array under @p key by its repaired form; any other value is reported and kept.
            const auto fixSection = [&](const QString& key, const auto& fix) {
                // A section the import does not have is not created, and its absence is no error.
                if (!library.contains(key))
                    return;
                const QString sectionPath = s_systemdocumenthelpersfixjson_keyPath(errors, libraryPath, key);
                const QJsonValue section = library.value(key);
                if (section.isArray())
                    library.insert(key, fix(section.toArray(), sectionPath));
                else
                    s_systemdocumenthelpersfixjson_error(errors, QStringLiteral("%1 must be an array").arg(sectionPath));
            };
            // Has to run before the classes section: it fills the map by which the classes'
            // attributes, inputs and outputs find their types' new UUIDs.
            fixSection(Library::JSON_KEY_DETAILED_TYPES, [&](const QJsonArray& array, const QString& sectionPath) {
                return _fixLibraryDetailedTypes(document, array, detailedTypeUuidMap, errors, sectionPath);
            });
            // Reads the finished detailed type map and fills the class map that the views need
            // afterwards.
            fixSection(Library::JSON_KEY_CLASSES, [&](const QJsonArray& array, const QString& sectionPath) {
                return _fixLibraryClasses(document, array, detailedTypeUuidMap, classUuidMap, errors, sectionPath);
            });
            // The sections were changed in a copy taken out of the JSON, so the library has to be
            // put back for the changes to count.
            copy.insert(SystemDocument::JSON_KEY_LIBRARY, library);
        } else {
            s_systemdocumenthelpersfixjson_error(errors, QStringLiteral("%1 must be an object").arg(libraryPath));
        }
    }

    // Comes after the library on purpose: the class map has to be complete before the first
    // instance looks up its class.
    if (copy.contains(SystemDocument::JSON_KEY_SYSTEMVIEWS)) {
        const QString viewsPath = s_systemdocumenthelpersfixjson_rootPath(errors, SystemDocument::JSON_KEY_SYSTEMVIEWS);
        const QJsonValue views = copy.value(SystemDocument::JSON_KEY_SYSTEMVIEWS);
        if (views.isArray())
            copy.insert(SystemDocument::JSON_KEY_SYSTEMVIEWS,
                        _fixSystemViews(document, systemView, views.toArray(), classUuidMap, errors, viewsPath));
        else
            s_systemdocumenthelpersfixjson_error(errors, QStringLiteral("%1 must be an array").arg(viewsPath));
    }
    result.json = copy;
    return result;
}


// Gives each readable type the UUID of the library's type of the same full name, or else one that
// is free in the library and in this array. Every replaced UUID is noted in the map for the
// classes. The returned array can be shorter than the input, since elements that can not be read
// are left out.
QJsonArray SystemDocumentHelpers::_fixLibraryDetailedTypes(SystemDocument* document, const QJsonArray& array,
                                                           QHash<QString, QString>& detailedTypeUuidMap,
                                                           QList<JsonDocumentError>* errors, const QString& path)
{
    QJsonArray result;
    if (array.isEmpty())
        return result;
    Library* library = document->library();
    // UUIDs given to the new types of this array. The library does not hold them yet, so without
    // this set two imported types with one UUID would both keep it.
    QSet<QString> givenUuids;
    for (qsizetype index = 0; index < array.size(); ++index) {
        QJsonObject element;
        if (!LibraryReader::objectAt(array, index, errors,
                                     s_systemdocumenthelpersfixjson_indexPath(errors, path, index), element))
            continue;
        // The reader reports what it can not build; here such an element is only left out.
        const std::unique_ptr<DetailedType> read(DetailedType::fromJson(element, nullptr, QString()));
        if (read == nullptr)
            continue;
        const QString uuid = read->uuid();
        // The full name decides identity and the UUID follows it. If the library has the type
        // under "b" and the import brings it under "a", the element becomes "b" and the map gets a
        // to b.
        if (DetailedType* existing = library->getDetailedTypeWithFullName(read->fullyQualifiedName())) {
            if (uuid != existing->uuid()) {
                // Keys are put in lower case because the class repair lowers a reference before it
                // looks it up.
                detailedTypeUuidMap.insert(uuid.toLower(), existing->uuid());
                element.insert(DetailedType::JSON_KEY_UUID, existing->uuid());
            }
        } else {
            QString free = uuid;
            // The type's own UUID is tried first; after a clash the library makes new ones until
            // one is free in both places. If "a" is in the library and the fresh "b" was already
            // given in this array, a third one is requested. An empty UUID ends the loop at once.
            while (!free.isEmpty() && (library->hasDetailedTypeWithUUID(free) || givenUuids.contains(free)))
                free = library->generateDetailedTypeUUID(QString());
            if (free != uuid) {
                detailedTypeUuidMap.insert(uuid.toLower(), free);
                element.insert(DetailedType::JSON_KEY_UUID, free);
            }
            // Recorded even when the UUID did not change, so that a later element bearing the same
            // one has to move.
            givenUuids.insert(free);
        }
        result.append(element);
    }
    return result;
}


// Settles the UUIDs of packages and classes in one walk. Classes whose UUID is replaced enter
// classUuidMap, which the view repair uses for instance references. Expects the detailed type map
// to be complete and only reads it.
QJsonArray SystemDocumentHelpers::_fixLibraryClasses(SystemDocument* document, const QJsonArray& array,
                                                     const QHash<QString, QString>& detailedTypeUuidMap,
                                                     QHash<QString, QString>& classUuidMap,
                                                     QList<JsonDocumentError>* errors, const QString& path)
{
    QJsonArray result;
    if (array.isEmpty())
        return result;
    Library* library = document->library();
    // One set for packages and classes: they share their UUIDs' space.
    QSet<QString> givenUuids;
    // Classes this array adds, by full name, with the UUID they ended up with. If the same new
    // class comes twice, with UUIDs u1 and then u2, the second element is rewritten to u1 and the
    // map gets u2 to u1, so instances of either definition meet in one class.
    QHash<QString, QString> newClassUuidsByFullName;
    // Only looks for a free UUID and does not reserve it: the calling branch has to put the result
    // into givenUuids, or the next element could get it too.
    const auto freeUuid = [&](const QString& uuid) {
        QString free = uuid;
        while (library->hasPackageOrClassWithUUID(free) || givenUuids.contains(free))
            free = library->generatePackageOrClassUUID(QString());
        return free;
    };

    for (qsizetype index = 0; index < array.size(); ++index) {
        const QString elementPath = s_systemdocumenthelpersfixjson_indexPath(errors, path, index);
        QJsonObject element;
        if (!LibraryReader::objectAt(array, index, errors, elementPath, element))
            continue;
        const QString uuid = element.value(PackageOrClass::JSON_KEY_UUID).toString();
        // An element without a UUID passes unchanged. There is no old UUID a reference could name,
        // so there is nothing to map, and freeUuid is never asked about an empty one.
        if (uuid.isEmpty()) {
            result.append(element);
            continue;
        }
        const auto [packagePath, name] = Class::getPackageAndClassFromJsonObject(element);
        // A name that cleans to nothing matches nothing: the reader gives such an element a name of its own.
        const QString fullName =
            name.isEmpty() ? QString() : PackageOrElement::buildFullyQualifiedName(packagePath, name);

        // A missing or non-boolean flag counts as false, so such an element is handled as a class.
        if (element.value(PackageOrClass::JSON_KEY_IS_PACKAGE).toBool(false)) {
            // Packages are matched by their whole path. A replaced package UUID enters no map, as
            // the references rewritten in this repair lead to classes, detailed types and
            // instances.
            if (Package* existing = fullName.isEmpty() ? nullptr : library->getPackageWithPath(fullName)) {
                if (uuid != existing->uuid())
                    element.insert(PackageOrClass::JSON_KEY_UUID, existing->uuid());
            } else {
                const QString free = freeUuid(uuid);
                if (free != uuid)
                    element.insert(PackageOrClass::JSON_KEY_UUID, free);
                // Reserved whether it changed or not. A class further on with the same UUID then
                // gets another, as packages and classes must not share one.
                givenUuids.insert(free);
            }
            result.append(element);
            continue;
        }

        // The class the library has under the same package path and name: the import uses it as it is.
        QString target;
        if (Class* existing = library->getClassWithPackageAndName(packagePath, name)) {
            target = existing->uuid();
        } else if (const auto earlier = newClassUuidsByFullName.constFind(fullName);
                   !fullName.isEmpty() && (earlier != newClassUuidsByFullName.constEnd())) {
            // A second definition of a class met earlier in this array names that class.
            target = earlier.value();
        } else {
            // A class new to the library keeps its UUID if that is free. Only in this branch are
            // its detailed type references rewritten; the other two branches point to a class that
            // is already settled.
            target = freeUuid(uuid);
            element = _fixClassDetailedTypes(element, detailedTypeUuidMap, errors, elementPath);
            givenUuids.insert(target);
            if (!fullName.isEmpty())
                newClassUuidsByFullName.insert(fullName, target);
        }
        // Only a real change enters the map. An instance whose class is missing from it therefore
        // keeps its reference, which is still right because that class kept its UUID.
        if (uuid != target) {
            classUuidMap.insert(uuid.toLower(), target);
            element.insert(PackageOrClass::JSON_KEY_UUID, target);
        }
        result.append(element);
    }
    return result;
}


// Returns a copy of the class in which attributes, inputs and outputs name the detailed types by
// their new UUIDs. The map's keys must be lower case. Entries that are no usable objects drop out
// of the lists; everything else in the class is carried over.
QJsonObject SystemDocumentHelpers::_fixClassDetailedTypes(const QJsonObject& json,
                                                          const QHash<QString, QString>& detailedTypeUuidMap,
                                                          QList<JsonDocumentError>* errors, const QString& path)
{
    // With no type UUID replaced there is nothing to rewrite, and the class passes as it came; its
    // lists are then not checked for their shape either.
    if (json.isEmpty() || detailedTypeUuidMap.isEmpty() || !json.contains(PackageOrClass::JSON_KEY_DEFINITION))
        return json;
    QJsonObject result = json;
    const QString definitionPath = s_systemdocumenthelpersfixjson_keyPath(errors, path, PackageOrClass::JSON_KEY_DEFINITION);
    const QJsonValue definitionValue = json.value(PackageOrClass::JSON_KEY_DEFINITION);
    if (!definitionValue.isObject()) {
        s_systemdocumenthelpersfixjson_error(errors, QStringLiteral("%1 must be an object").arg(definitionPath));
        return result;
    }
    QJsonObject definition = definitionValue.toObject();
    for (const QString& key : {OrvClass::JSON_KEY_ATTRIBUTES, OrvClass::JSON_KEY_INPUTS, OrvClass::JSON_KEY_OUTPUTS}) {
        // Each of the three lists is optional, and an absent one is not added as an empty array.
        if (!definition.contains(key))
            continue;
        const QString listPath = s_systemdocumenthelpersfixjson_keyPath(errors, definitionPath, key);
        const QJsonValue list = definition.value(key);
        // A list of the wrong kind is reported and kept as it is; the remaining lists are still
        // repaired.
        if (!list.isArray()) {
            s_systemdocumenthelpersfixjson_error(errors, QStringLiteral("%1 must be an array").arg(listPath));
            continue;
        }
        const QJsonArray ios = list.toArray();
        QJsonArray fixed;
        for (qsizetype index = 0; index < ios.size(); ++index) {
            const QString ioPath = s_systemdocumenthelpersfixjson_indexPath(errors, listPath, index);
            QJsonObject io;
            if (!LibraryReader::objectAt(ios, index, errors, ioPath, io))
                continue;
            if (io.contains(OrvClassIO::JSON_KEY_DETAILEDTYPE)) {
                const QJsonValue reference = io.value(OrvClassIO::JSON_KEY_DETAILEDTYPE);
                if (reference.isString()) {
                    // The UUID is lowered for the lookup only. If it is not in the map, the
                    // reference stays exactly as written, because its type was not given another
                    // UUID.
                    const QString lower = reference.toString().toLower();
                    const auto mapped = detailedTypeUuidMap.constFind(lower);
                    if (mapped != detailedTypeUuidMap.constEnd())
                        io.insert(OrvClassIO::JSON_KEY_DETAILEDTYPE, mapped.value());
                } else {
                    s_systemdocumenthelpersfixjson_error(
                        errors, QStringLiteral("%1 must be a string")
                                    .arg(s_systemdocumenthelpersfixjson_keyPath(errors, ioPath,
                                                                                OrvClassIO::JSON_KEY_DETAILEDTYPE)));
                }
            }
            if (!io.isEmpty())
                fixed.append(io);
        }
        // Replaces the whole list by the rebuilt one, in which the surviving entries keep their
        // order.
        definition.insert(key, fixed);
    }
    result.insert(PackageOrClass::JSON_KEY_DEFINITION, definition);
    return result;
}


// Repairs the views of an imported system one after the other, all against the same target view.
// The links are expected in groups, as a stored view has them, hence the false for flat links.
QJsonArray SystemDocumentHelpers::_fixSystemViews(SystemDocument* document, SystemView* systemView,
                                                  const QJsonArray& array,
                                                  const QHash<QString, QString>& classUuidMap,
                                                  QList<JsonDocumentError>* errors, const QString& path)
{
    assert(document != nullptr && "document");
    assert(systemView != nullptr && "systemView");
    QJsonArray result;
    for (qsizetype index = 0; index < array.size(); ++index) {
        const QString viewPath = s_systemdocumenthelpersfixjson_indexPath(errors, path, index);
        QJsonObject view;
        if (!LibraryReader::objectAt(array, index, errors, viewPath, view))
            continue;
        // Each view is repaired on its own: only the classes' new UUIDs are shared.
        const SystemViewJsonFixResult fixed =
            _fixSystemView(document, systemView, view, false, classUuidMap, {}, errors, viewPath);
        // An empty result comes from a view that was itself an empty object. The view repair has
        // already reported it, so here it is only left out.
        if (!fixed.json.isEmpty())
            result.append(fixed.json);
    }
    return result;
}


// A paste holds its links as one flat array. Both maps are empty: class references stay as copied,
// and no instance has a wished UUID.
SystemViewJsonFixResult SystemDocumentHelpers::fixSystemViewCopyPasteJson(SystemDocument* document,
                                                                          SystemView* systemView,
                                                                          const QJsonObject& json,
                                                                          QList<JsonDocumentError>* errors,
                                                                          const QString& path)
{
    assert(document != nullptr && "document");
    assert(systemView != nullptr && "systemView");
    return _fixSystemView(document, systemView, json, true, {}, {}, errors, path);
}


// Like the paste repair, but for a view in its stored form, with links grouped into mappings,
// splits and others.
SystemViewJsonFixResult SystemDocumentHelpers::fixSystemViewJson(SystemDocument* document, SystemView* systemView,
                                                                 const QJsonObject& json,
                                                                 QList<JsonDocumentError>* errors, const QString& path)
{
    assert(document != nullptr && "document");
    assert(systemView != nullptr && "systemView");
    return _fixSystemView(document, systemView, json, false, {}, {}, errors, path);
}


// The map says which UUID the caller wants for which pattern member. It is only read here; the map
// as it stands after the repair, including UUIDs that had to differ from the wish, comes back in
// the result's instanceUuidMap.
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
    // The overrides have to go in first: they find their instance by its UUID in the pattern,
    // which the repair then replaces.
    return _fixSystemView(document, systemView, _applyPatternMemberOverrides(json, patternMembers), true, {},
                          instanceUuidMap, errors, path);
}


// Common path of all view repairs. The instances come first and leave behind the UUID and name
// maps; the links are rewritten from these maps afterwards. Flat links are one array of UUID
// pairs, grouped links are an object with up to three arrays.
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
    // Without instances no link can have an end, so the links go too. This is no error, and the
    // rest of the view is kept.
    if (!copy.contains(SystemView::JSON_KEY_CHILDREN)) {
        copy.remove(SystemView::JSON_KEY_LINKS);
        result.json = copy;
        return result;
    }

    const QString childrenPath = s_systemdocumenthelpersfixjson_keyPath(errors, path, SystemView::JSON_KEY_CHILDREN);
    const QJsonValue children = copy.value(SystemView::JSON_KEY_CHILDREN);
    // Children of the wrong kind are reported and stay in the result, but the links are removed:
    // no instance was repaired, so there is no map they could follow.
    if (!children.isArray()) {
        s_systemdocumenthelpersfixjson_error(errors, QStringLiteral("%1 must be an array").arg(childrenPath));
        copy.remove(SystemView::JSON_KEY_LINKS);
        result.json = copy;
        return result;
    }

    FixState state;
    state.instanceUuidMap = instanceUuidMap;
    // Iterating a QHash yields its values. A start map of a to x and b to x gives x a count of 2,
    // so x stays reserved until both members have been handled.
    for (const QString& mappedUuid : instanceUuidMap)
        ++state.mappedUuidCounts[mappedUuid];
    // Has to happen before the links are touched: this call fills the state from which they are
    // rewritten.
    copy.insert(SystemView::JSON_KEY_CHILDREN, _fixSystemViewChildren(state, document, systemView, children.toArray(),
                                                                       classUuidMap, errors, childrenPath));
    result.containsAgent = state.containsAgent;
    result.containsServiceCallerOrObserver = state.containsServiceCallerOrObserver;
    result.instanceUuids = state.instanceUuids;
    result.instanceUuidMap = state.instanceUuidMap;

    if (copy.contains(SystemView::JSON_KEY_LINKS)) {
        const QString linksPath = s_systemdocumenthelpersfixjson_keyPath(errors, path, SystemView::JSON_KEY_LINKS);
        const QJsonValue links = copy.value(SystemView::JSON_KEY_LINKS);
        if (flatLinks) {
            if (links.isArray()) {
                copy.insert(SystemView::JSON_KEY_LINKS, _fixLinks(state, links.toArray(), errors, linksPath));
            } else {
                s_systemdocumenthelpersfixjson_error(errors, QStringLiteral("%1 must be an array").arg(linksPath));
                copy.remove(SystemView::JSON_KEY_LINKS);
            }
        } else if (links.isObject()) {
            // Groups under other keys are carried over untouched. A known group that is not an
            // array is reported and removed, without harm to its neighbours.
            QJsonObject grouped = links.toObject();
            for (const QString& key : {SystemView::JSON_KEY_LINKS_MAPPINGS, SystemView::JSON_KEY_LINKS_SPLITS,
                                       SystemView::JSON_KEY_LINKS_OTHERS}) {
                if (!grouped.contains(key))
                    continue;
                const QString groupPath = s_systemdocumenthelpersfixjson_keyPath(errors, linksPath, key);
                const QJsonValue group = grouped.value(key);
                if (!group.isArray()) {
                    s_systemdocumenthelpersfixjson_error(errors, QStringLiteral("%1 must be an array").arg(groupPath));
                    grouped.remove(key);
                    continue;
                }
                // The groups differ in how they name their ends: the others use instance UUIDs on
                // both sides, mappings and splits use agent names as well, and so need the second
                // map.
                if (key == SystemView::JSON_KEY_LINKS_OTHERS)
                    grouped.insert(key, _fixLinks(state, group.toArray(), errors, groupPath));
                else
                    grouped.insert(key, _fixGroupedMappingsOrSplits(state, group.toArray(),
                                                                    key == SystemView::JSON_KEY_LINKS_SPLITS, errors,
                                                                    groupPath));
            }
            copy.insert(SystemView::JSON_KEY_LINKS, grouped);
        } else {
            s_systemdocumenthelpersfixjson_error(errors, QStringLiteral("%1 must be an object").arg(linksPath));
            copy.remove(SystemView::JSON_KEY_LINKS);
        }
    }
    result.json = copy;
    return result;
}


// Two passes over the tree. The first settles UUIDs, class references and names; the second
// corrects the agents selected in tools. It can not be folded into the first, because a tool may
// select an agent that comes later in the array and has no new UUID yet.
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
    // The second pass costs a full walk, so it runs only if a tool concerned was met and at least
    // one UUID changed.
    if (state.containsServiceCallerOrObserver && !state.instanceUuidMap.isEmpty() && !fixed.isEmpty())
        fixed = _fixSelectedAgentUuids(fixed, state.instanceUuidMap);
    return fixed;
}


// Repairs one level of instances and calls itself for the children of groups. All levels share one
// state, so UUIDs and agent names are unique over the whole view and not just within a group. The
// order of the surviving instances is kept.
QJsonArray SystemDocumentHelpers::_fixInstances(FixState& state, Library* library, SystemView* systemView,
                                                const QJsonArray& array, const QHash<QString, QString>& classUuidMap,
                                                QList<JsonDocumentError>* errors, const QString& path)
{
    QJsonArray result;
    if (array.isEmpty())
        return result;

    for (qsizetype index = 0; index < array.size(); ++index) {
        const QString elementPath = s_systemdocumenthelpersfixjson_indexPath(errors, path, index);
        QJsonObject instance;
        if (!LibraryReader::objectAt(array, index, errors, elementPath, instance))
            continue;
        if (instance.isEmpty()) {
            s_systemdocumenthelpersfixjson_error(errors, QStringLiteral("%1 must not be an empty object").arg(elementPath));
            continue;
        }
        const QString previousUuid = instance.value(SystemViewBaseInstance::JSON_KEY_UUID).toString().toLower();
        // Links could not name an instance without a UUID. It is reported and dropped together
        // with its children, which are not looked at.
        if (previousUuid.isEmpty()) {
            s_systemdocumenthelpersfixjson_error(errors,
                                                 QStringLiteral("%1 UUID is empty or not defined").arg(elementPath));
            continue;
        }

        // The instance's own UUID is the first choice, unless the map holds a wish for it, as it
        // does for pattern members.
        QString preferredUuid = previousUuid;
        const auto mapped = state.instanceUuidMap.constFind(previousUuid);
        if (mapped != state.instanceUuidMap.constEnd()) {
            preferredUuid = mapped.value();
            // The instance now claims its wish, so the reservation has to be lifted before the
            // uniqueness check, or the wish would block itself. With p to q in the map, q leaves
            // the counts and p leaves the map; if q is free it is chosen and p to q is entered
            // anew. An entry at 0 must be removed, since the check asks whether the key exists and
            // not how high it counts.
            if (--state.mappedUuidCounts[preferredUuid] <= 0)
                state.mappedUuidCounts.remove(preferredUuid);
            state.instanceUuidMap.remove(previousUuid);
        }
        // The view rules out its own instances; the set, the map and the counts rule out UUIDs
        // that are given or reserved in this repair but unknown to the view.
        const QString uuid = _generateUniqueInstanceUuid(systemView, preferredUuid, state.instanceUuids,
                                                         state.instanceUuidMap, state.mappedUuidCounts);
        // Only changed UUIDs are written and mapped. The map and its counts are updated together,
        // since the next uniqueness check relies on both.
        if (uuid != previousUuid) {
            instance.insert(SystemViewBaseInstance::JSON_KEY_UUID, uuid);
            const auto replaced = state.instanceUuidMap.constFind(previousUuid);
            if (replaced != state.instanceUuidMap.constEnd() && --state.mappedUuidCounts[replaced.value()] <= 0)
                state.mappedUuidCounts.remove(replaced.value());
            state.instanceUuidMap.insert(previousUuid, uuid);
            ++state.mappedUuidCounts[uuid];
        }
        // Done for kept UUIDs as well: a later instance that brings the same one is then sent to a
        // fresh UUID.
        state.instanceUuids.insert(uuid);

        // The tool key is tested first, so an instance with both a tool and a class key is treated
        // as a tool and its class reference is left alone.
        if (instance.contains(SystemViewToolInstance::JSON_KEY_TOOL)) {
            if (s_systemdocumenthelpersfixjson_isServiceCallerOrObserver(
                    instance.value(SystemViewToolInstance::JSON_KEY_TOOL).toString()))
                state.containsServiceCallerOrObserver = true;
        } else if (instance.contains(SystemViewClassInstance::JSON_KEY_CLASS)) {
            const QString classUuid = instance.value(SystemViewClassInstance::JSON_KEY_CLASS).toString();
            if (!classUuid.isEmpty()) {
                // Follows the class to the UUID the library repair gave it. For a paste or a
                // pattern the map is empty and the reference stays.
                const auto newClass = classUuidMap.constFind(classUuid.toLower());
                if (newClass != classUuidMap.constEnd())
                    instance.insert(SystemViewClassInstance::JSON_KEY_CLASS, newClass.value());
            }
            // The presence of this key makes the instance an agent. Names of other class instances
            // and of tools are not touched.
            if (instance.contains(SystemViewClassInstance::JSON_KEY_AGENT)) {
                state.containsAgent = true;
                const QString previousName = instance.value(SystemViewBaseInstance::JSON_KEY_NAME).toString();
                QString name = previousName;
                // A name made only of line breaks and tabs is no agent name: the agent is named as one without name.
                const bool blankName = !name.isEmpty()
                    && systemView->generateValidAgentNameFromPreviousName(QString(), name).isEmpty();
                if (name.isEmpty() || blankName) {
                    const QString reference = instance.value(SystemViewClassInstance::JSON_KEY_CLASS).toString();
                    // The default name is derived from the class, so an agent with neither a
                    // usable name nor a class can not be named. It is reported and dropped with
                    // its children.
                    if (reference.isEmpty()) {
                        s_systemdocumenthelpersfixjson_error(
                            errors, QStringLiteral("%1 class reference is empty or not defined").arg(elementPath));
                        continue;
                    }
                    // The reference has already been mapped to its new UUID. If the library has no
                    // class under it, or there is no library, the plain word "instance" serves as
                    // the name.
                    const Class* classObject = (library != nullptr) ? library->getClassWithUUID(reference) : nullptr;
                    if (classObject == nullptr)
                        name = QStringLiteral("instance");
                    else
                        name = classObject->defaultInstanceName().isEmpty() ? classObject->name()
                                                                            : classObject->defaultInstanceName();
                    // Names taken from the class can also come out empty after cleaning, so they
                    // get the same test as the imported name.
                    if (systemView->generateValidAgentNameFromPreviousName(QString(), name).isEmpty())
                        name = QStringLiteral("instance");
                    if (blankName)
                        s_systemdocumenthelpersfixjson_error(
                            errors, QStringLiteral("%1 agent name is made only of line breaks or tabs; renamed to %2")
                                        .arg(elementPath, name));
                }
                QString validName = systemView->generateValidAgentNameFromPreviousName(QString(), name);
                // If the name splits into "agent" and 2 and is already given, "agent_3" is tried
                // next, then "agent_4". The view cleans each candidate, and the loop ends at the
                // first one not given in this repair. The view can not know those names, because
                // the agents are not created yet.
                const QPair<QString, int> baseAndNumber = TarnelUtils::splitNameAndNumberSuffix(validName);
                // Wider than the int it starts from, so counting on from the largest int suffix
                // does not overflow.
                qint64 number = baseAndNumber.second;
                while (state.givenAgentNames.contains(validName)) {
                    ++number;
                    validName = systemView->generateValidAgentNameFromPreviousName(
                        validName, QStringLiteral("%1_%2").arg(baseAndNumber.first).arg(number));
                }
                state.givenAgentNames.insert(validName);
                if ((validName != name) || blankName) {
                    instance.insert(SystemViewBaseInstance::JSON_KEY_NAME, validName);
                    // Links naming an agent that kept this name stay with that agent.
                    if (!previousName.isEmpty() && !state.agentNameMap.contains(previousName)
                        && !state.keptAgentNames.contains(previousName))
                        state.agentNameMap.insert(previousName, validName);
                } else {
                    // Consulted when a later agent with the same previous name is renamed: links
                    // naming it then still mean this agent.
                    state.keptAgentNames.insert(validName);
                }
            }
        }

        if (instance.contains(SystemViewBaseGroupInstance::JSON_KEY_CHILDREN)) {
            const QString childrenPath =
                s_systemdocumenthelpersfixjson_keyPath(errors, elementPath, SystemViewBaseGroupInstance::JSON_KEY_CHILDREN);
            const QJsonValue children = instance.value(SystemViewBaseGroupInstance::JSON_KEY_CHILDREN);
            if (children.isArray()) {
                // Recurses with the same state. The group's own UUID and name are already settled,
                // so its children can not take them.
                instance.insert(SystemViewBaseGroupInstance::JSON_KEY_CHILDREN,
                                _fixInstances(state, library, systemView, children.toArray(), classUuidMap, errors,
                                              childrenPath));
            } else {
                s_systemdocumenthelpersfixjson_error(errors, QStringLiteral("%1 must be an array").arg(childrenPath));
                // Only the unusable value is removed; the group itself stays in the view.
                instance.remove(SystemViewBaseGroupInstance::JSON_KEY_CHILDREN);
            }
        }
        result.append(instance);
    }
    return result;
}


// Returns the preferred UUID if neither the view nor this repair has a use for it, otherwise a
// fresh one. It changes nothing: the caller records the result, and has to do so before the next
// call.
QString SystemDocumentHelpers::_generateUniqueInstanceUuid(SystemView* systemView, const QString& preferredUuid,
                                                           const QSet<QString>& givenUuids,
                                                           const QHash<QString, QString>& map,
                                                           const QHash<QString, int>& mapValueCounts)
{
    assert(systemView != nullptr && "systemView");
    QString uuid = systemView->generateInstanceUUID(preferredUuid);
    // With nothing given and nothing mapped there is nothing to clash with besides the view, which
    // has just been asked.
    if (givenUuids.isEmpty() && map.isEmpty())
        return uuid;
    // Looked up in sets and hashes kept beside the map, never by walking it:
    // a paste of many instances stays linear.
    const auto taken = [&givenUuids, &map, &mapValueCounts](const QString& candidate) {
        // With a to b in the map, neither may go to a third instance. Bearing a, it would see the
        // links meant for it sent on to b; bearing b, it would take the UUID a pattern member not
        // yet reached is to get.
        return givenUuids.contains(candidate) || map.contains(candidate) || mapValueCounts.contains(candidate);
    };
    // The preference is dropped after the first clash, since asking for it again could give the
    // same answer; from here on the view makes new UUIDs.
    while (taken(uuid))
        uuid = systemView->generateInstanceUUID(QString());
    return uuid;
}


// Walks the repaired tree and sets the selected agent of service callers and observers to that
// agent's new UUID. Needs the complete map, so it may run only after the whole tree has been
// repaired.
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
            // No selection, or one that is not a string, reads as empty and stays. So does a
            // selected agent that has no entry in the map.
            const QString selected = dataObject.value(s_systemdocumenthelpersfixjson_selectedAgentUuid).toString();
            const auto mapped = map.constFind(selected);
            if (!selected.isEmpty() && (mapped != map.constEnd())) {
                dataObject.insert(s_systemdocumenthelpersfixjson_selectedAgentUuid, mapped.value());
                // The data was changed in a copy, so it has to be put back into the instance,
                // which in turn is appended to the new array below.
                instance.insert(SystemViewToolInstance::JSON_KEY_DATA, dataObject);
            }
        }
        // Done for every instance and not just for the tools concerned, since such a tool may sit
        // inside a group.
        const QJsonValue children = instance.value(SystemViewBaseGroupInstance::JSON_KEY_CHILDREN);
        if (children.isArray())
            instance.insert(SystemViewBaseGroupInstance::JSON_KEY_CHILDREN, _fixSelectedAgentUuids(children.toArray(), map));
        result.append(instance);
    }
    return result;
}


// Serves flat links and the group of other links, whose two ends are both instance UUIDs. The
// state is only read.
QJsonArray SystemDocumentHelpers::_fixLinks(const FixState& state, const QJsonArray& links,
                                            QList<JsonDocumentError>* errors, const QString& path)
{
    QJsonArray result;
    for (qsizetype index = 0; index < links.size(); ++index) {
        QJsonObject link;
        if (!LibraryReader::objectAt(links, index, errors,
                                     s_systemdocumenthelpersfixjson_indexPath(errors, path, index), link))
            continue;
        for (const QString& key : {SystemViewBaseLink::JSON_KEY_SOURCE, SystemViewBaseLink::JSON_KEY_DESTINATION}) {
            const QString uuid = link.value(key).toString();
            // An end without an entry belongs to an instance that kept its UUID and is left as it
            // is. Each end is decided on its own, so a link may change at one end only.
            const auto mapped = state.instanceUuidMap.constFind(uuid);
            if (!uuid.isEmpty() && (mapped != state.instanceUuidMap.constEnd()))
                link.insert(key, mapped.value());
        }
        result.append(link);
    }
    return result;
}


// Rewrites the ends of mappings and splits. Each end goes through the map that fits its kind,
// names through agentNameMap and UUIDs through instanceUuidMap, and stays unchanged if the map has
// no entry for it.
QJsonArray SystemDocumentHelpers::_fixGroupedMappingsOrSplits(const FixState& state, const QJsonArray& links,
                                                              bool splits, QList<JsonDocumentError>* errors,
                                                              const QString& path)
{
    const QString& fromKey = SystemViewLink::JSON_KEY_MAPPING_SPLIT_FROM;
    const QString& toKey = SystemViewLink::JSON_KEY_MAPPING_SPLIT_TO;
    QJsonArray result;
    for (qsizetype index = 0; index < links.size(); ++index) {
        // Mappings and splits name agents by name and splitters by UUID: both follow the repair.
        QJsonObject link;
        if (!LibraryReader::objectAt(links, index, errors,
                                     s_systemdocumenthelpersfixjson_indexPath(errors, path, index), link))
            continue;
        if (!splits) {
            // Both ends of a mapping are agent names, so both use the name map.
            s_systemdocumenthelpersfixjson_remap(link, fromKey, state.agentNameMap);
            s_systemdocumenthelpersfixjson_remap(link, toKey, state.agentNameMap);
        } else {
            // In a split, the end that comes with an input or output name is looked up as an agent
            // name, the other end as a splitter's UUID. With only the output at the to end set,
            // the from end goes through the UUIDs; with only the input at the from end set, it is
            // the reverse. If both or neither are set, the kinds can not be told apart and both
            // ends stay.
            const bool intoSplitter = !link.value(SystemViewLink::JSON_KEY_MAPPING_SPLIT_TOOUTPUT).toString().isEmpty();
            const bool fromSplitter = !link.value(SystemViewLink::JSON_KEY_MAPPING_SPLIT_FROMINPUT).toString().isEmpty();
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


// Tells which keys an override may not touch: those that give an instance its identity, kind,
// children, position and size. These come from the pattern itself.
bool SystemDocumentHelpers::isPatternMemberProtectedKey(const QString& key)
{
    // Built once, at the first call and not at program start, when key constants defined in other
    // source files might not be initialised yet.
    static const QSet<QString> keys{SystemViewBaseInstance::JSON_KEY_UUID,    SystemViewClassInstance::JSON_KEY_CLASS,
                                    SystemViewToolInstance::JSON_KEY_TOOL,    SystemViewBaseGroupInstance::JSON_KEY_CHILDREN,
                                    SystemViewBaseInstance::JSON_KEY_X,       SystemViewBaseInstance::JSON_KEY_Y,
                                    SystemViewBaseInstance::JSON_KEY_Z,       SystemViewBaseInstance::JSON_KEY_WIDTH,
                                    SystemViewBaseInstance::JSON_KEY_HEIGHT};
    return keys.contains(key);
}


// Sorts the members' overrides by pattern UUID and has them laid over the pattern's instances.
// Returns a changed copy, in which the instances still bear the pattern's UUIDs.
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
        // Members without a pattern UUID or without overrides have no effect. If two members name
        // the same pattern UUID, the later one replaces the earlier one's overrides as a whole;
        // they are not merged.
        if (!patternUuid.isEmpty() && !overrides.isEmpty())
            overridesByUuid.insert(patternUuid.toLower(), overrides);
    }
    QJsonObject result = json;
    const QJsonValue children = json.value(SystemView::JSON_KEY_CHILDREN);
    // Children that are not an array are passed on unchanged, so that the view repair that follows
    // finds and reports them.
    if (children.isArray())
        result.insert(SystemView::JSON_KEY_CHILDREN,
                      s_systemdocumenthelpersfixjson_overrideArray(children.toArray(), overridesByUuid));
    return result;
}
