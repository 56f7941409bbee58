// Reading the "classes" section of a library: packages and classes with their
// placeholders and name clashes, the detailed types of agent-class IOs, and the
// class patterns, built in dependency order.

#include "systemdocumenthelpers.h"

#include <QDebug>
#include <QStringBuilder>

#include <algorithm>
#include <cassert>

#include <StaticPlugins/OrvClass/orvclass.h>
#include <StaticPlugins/OrvClass/orvclassio.h>
#include <TarnelFramework/document/reservedclasstype.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/detailedtype.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/package.h>
#include <TarnelFramework/document/views/systemviewbasegroupinstance.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewnumbers_p.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/plugins/pluginmanager.h>

#include "numberednamesearch_p.h"
#include "systemdocumenthelpers_p.h"

namespace {

// A pattern at exactly this level is still built; the first refused level is one above it. Level 1
// is a pattern that instantiates none of the other patterns being built in the same call.
constexpr int s_helpersclasses_maxPatternNesting = SystemViewNumbers::MAXIMUM_PATTERN_NESTING;

QString s_classreader_kind(bool isPackage)
{
    return isPackage ? QStringLiteral("package") : QStringLiteral("class");
}

/// The message for a class or package element whose UUID @p holder already carries; empty when none is due.
QString s_classreader_uuidClash(const QString& elementPath, const QJsonObject& element, bool isPackage,
                                const QString& uuid, PackageOrClass* holder, bool readInThisCall)
{
    // Package and name come from the raw JSON, because the clash is found before a Class or
    // Package object is made for the element.
    const auto [package, name] = Class::getPackageAndClassFromJsonObject(element);
    const QString holderKind = s_classreader_kind(holder->isPackage());
    // Tested before the names are compared, so a holder that is immutable gives the plugin message
    // even when package and name are the same.
    if (holder->immutable())
        return QStringLiteral("%1 can not create %2 (%3, %4) with UUID %5. A plugin already defines a %6 (%7, %8) "
                              "with this UUID")
            .arg(elementPath, s_classreader_kind(isPackage), package, name, uuid, holderKind, holder->package(),
                 holder->name());
    // The same UUID and the same full name mean the same element met again. Whether that deserves
    // a message depends on where the holder came from: the library, or an earlier element of the
    // array being read.
    if ((package == holder->package()) && (name == holder->name()))
    {
        // Loading into a library that holds the element already (an import) is no fault.
        if (!readInThisCall)
            return QString();
        return QStringLiteral("%1 %2 (%3, %4) with UUID %5 is duplicated.")
            .arg(elementPath, s_classreader_kind(isPackage), package, name, uuid);
    }
    return SystemDocumentHelpers::_uuidClashMessage(elementPath, s_classreader_kind(isPackage), package, name, uuid,
                                                    holderKind, holder->package(), holder->name());
}

} // namespace

// Works in three passes: index what the library holds, read the elements in array order while
// extending those indexes, then settle the placeholders and sort the packages. The indexes are
// what let a later element see an earlier one, since nothing is added to the library here. A
// refused element is skipped and the reading goes on.
LibraryParsingResult SystemDocumentHelpers::_parseLibraryClasses(SystemDocument* document, const QJsonArray& array,
                                                                 QList<JsonDocumentError>* errors,
                                                                 const QString& path)
{
    assert(document != nullptr);
    LibraryParsingResult result;
    if (array.isEmpty())
        return result;
    Library* library = document->library();
    PluginManager& plugins = PluginManager::instance();

    // Classes and packages share this index, so a package that reuses the UUID of a class is
    // refused just like two classes with one UUID. It covers the library and the elements accepted
    // so far.
    QHash<QString, PackageOrClass*> byUuid;
    // UUIDs accepted from this array only. This separates a real duplicate in the array from an
    // element that the library already held before the call.
    QSet<QString> readUuids;
    QHash<QString, Class*> classesByName;
    // Names are only added to classesByName while reading: a search goes on from where the last one stopped.
    NumberedNameSearch classNames;
    QHash<QString, Package*> packagesByName;
    // Made-up packages for package paths without a package, by full name; the list keeps them in creation order.
    QHash<QString, Package*> placeholders;
    QList<Package*> placeholderOrder;
    for (Class* systemClass : library->classesAsReference())
    {
        byUuid.insert(systemClass->uuid(), systemClass);
        classesByName.insert(systemClass->fullyQualifiedName(), systemClass);
    }
    for (Package* package : library->packagesList())
    {
        // The root package takes part in the UUID check but is left out of the name index.
        byUuid.insert(package->uuid(), package);
        if (!package->isRootPackage())
            packagesByName.insert(package->fullyQualifiedName(), package);
    }

    // Ensures that each level of a package path has a package. For a path of two segments of which
    // only the first exists, one placeholder is made, for the second. It takes the type of the
    // element that needed it.
    const auto makePlaceholders = [&](const QString& packagePath, const QString& type) {
        LibraryReader::forEachPackagePrefix(packagePath, [&](const QString& prefix, const QString& segment,
                                                             const QString& parentPath) {
            // Checks both maps, so a prefix shared by many classes gets a single placeholder, and
            // none when the library or an earlier element provides the package.
            if (packagesByName.contains(prefix) || placeholders.contains(prefix))
                return;
            Package* placeholder = library->createPackage(type, QString());
            placeholder->setname(segment);
            placeholder->setpackage(PackageOrElement::cleanPackage(parentPath));
            placeholders.insert(prefix, placeholder);
            placeholderOrder.append(placeholder);
        });
    };

    for (qsizetype index = 0; index < array.size(); ++index)
    {
        const QString elementPath = LibraryReader::indexPath(errors, path, index);
        QJsonObject element;
        if (!LibraryReader::objectAt(array, index, errors, elementPath, element))
            continue;
        // toString() gives an empty string for a missing key and for a value that is not a string,
        // so both end in the message below.
        const QString uuid = element.value(PackageOrClass::JSON_KEY_UUID).toString();
        if (uuid.isEmpty())
        {
            LibraryReader::error(errors, QStringLiteral("%1 class does not have an UUID").arg(elementPath));
            continue;
        }
        const bool isPackage = element.value(PackageOrClass::JSON_KEY_IS_PACKAGE).toBool(false);
        // The first holder of a UUID wins. The later element leaves no trace: no object, no index
        // entry, and no placeholder for its package path.
        if (PackageOrClass* holder = byUuid.value(uuid))
        {
            // Without an error list the message would be thrown away, so the JSON is not read
            // again just to build it.
            if (errors != nullptr)
            {
                const QString message =
                    s_classreader_uuidClash(elementPath, element, isPackage, uuid, holder, readUuids.contains(uuid));
                if (!message.isEmpty())
                    LibraryReader::error(errors, message);
            }
            continue;
        }

        QString type = element.value(PackageOrClass::JSON_KEY_PLUGIN).toString();
        // This type name is accepted in any letter case and mapped without a message, unlike the
        // unknown types in the next branch.
        if (type.compare(QStringLiteral("capella_class"), Qt::CaseInsensitive) == 0)
        {
            type = ReservedClassType::ORV_CLASS;
        }
        else if (!plugins.isClassPluginKnownForType(type))
        {
            // An unknown type does not cost the element: it is reported and read as ORV_CLASS. The
            // replaced type is also the one used for its placeholders and for the detailed type
            // step further down.
            LibraryReader::error(errors, QStringLiteral("%1 Unknown plugin type '%2'. Class with UUID (%3) is "
                                                        "interpreted with plugin '%4'")
                                             .arg(elementPath, type, uuid, ReservedClassType::ORV_CLASS));
            type = ReservedClassType::ORV_CLASS;
        }

        QString packagePath;
        if (isPackage)
        {
            Package* package = library->createPackage(type, uuid);
            package->initFromJsonObject(element, errors, elementPath);
            // Copied into a local because the package may be deleted below, while the path is
            // still needed for the placeholders at the end of the loop body.
            packagePath = package->package();
            // Checked before the object enters an index or the result, so deleting it leaves no
            // dangling pointer, and no placeholders are made for a path outside the limits.
            if (!LibraryReader::packagePathWithinLimits(errors, elementPath, packagePath, QStringLiteral("Package"), uuid))
            {
                delete package;
                continue;
            }
            const QString fullName = package->fullyQualifiedName();
            // The real package turned up after something inside it, so it takes the place of its
            // placeholder. The pointer must leave both the map and the order list before the
            // delete, or the last pass would use freed memory.
            if (Package* placeholder = placeholders.take(fullName))
            {
                placeholderOrder.removeOne(placeholder);
                delete placeholder;
            }
            // A second package of the same full name but another UUID is dropped, not renamed as a
            // class would be. This cannot follow a replaced placeholder, because a placeholder is
            // made only for names missing from packagesByName.
            if (packagesByName.contains(fullName))
            {
                LibraryReader::error(errors, QStringLiteral("%1 Package '%2' already contains a package named '%3'. "
                                                            "Package with UUID (%4) is ignored")
                                                 .arg(elementPath, packagePath, package->name(), uuid));
                delete package;
            }
            else
            {
                result.packages.append(package);
                byUuid.insert(uuid, package);
                readUuids.insert(uuid);
                packagesByName.insert(fullName, package);
            }
        }
        else
        {
            Class* systemClass = library->createClass(type, uuid);
            systemClass->initFromJsonObject(element, errors, elementPath);
            packagePath = systemClass->package();
            if (!LibraryReader::packagePathWithinLimits(errors, elementPath, packagePath, QStringLiteral("Class"), uuid))
            {
                delete systemClass;
                continue;
            }
            const QString nameRead = systemClass->name();
            // The check covers the library's classes and those read earlier in this call, within
            // the same package only: two classes of one name in different packages both keep it.
            const QString unique = _uniqueClassNameInPackage(packagePath, nameRead, classesByName, classNames);
            if (unique != nameRead)
            {
                // Must come before the full name is used below, so that the IO messages and the
                // name index carry the name the class ends up with.
                systemClass->setname(unique);
                // Built in one piece: a file may hold thousands of classes of one name.
                if (errors != nullptr)
                    LibraryReader::error(errors, QString(elementPath % QLatin1String(" Package '") % packagePath
                                                     % QLatin1String("' already contains a class named '") % nameRead
                                                     % QLatin1String("'. Class with UUID (") % uuid % QLatin1String(") is renamed '") % unique
                                                     % u'\''));
            }
            if (type == ReservedClassType::ORV_CLASS)
            {
                if (auto* agentClass = qobject_cast<OrvClass*>(systemClass))
                {
                    // The IOs are linked to detailed types already in the library, so those have
                    // to be added before the classes are read. The full name only serves as a
                    // prefix for messages.
                    const QString fullName = agentClass->fullyQualifiedName();
                    const auto prefix = [&](const char* kind) {
                        return (errors != nullptr) ? QStringLiteral("%1 %2").arg(QLatin1String(kind), fullName)
                                                   : QString();
                    };
                    _resolveIODetailedTypes(document, agentClass->getInputs(), errors, prefix("Input"));
                    _resolveIODetailedTypes(document, agentClass->getOutputs(), errors, prefix("Output"));
                    _resolveIODetailedTypes(document, agentClass->getAttributes(), errors, prefix("Attribute"));
                }
            }
            result.classes.append(systemClass);
            byUuid.insert(uuid, systemClass);
            readUuids.insert(uuid);
            // Stored under the final name, so a further class of the same name sees both the
            // original and the names given out since, and gets yet another one.
            classesByName.insert(systemClass->fullyQualifiedName(), systemClass);
        }
        // Runs after the element is indexed. A package that appears later in the array replaces
        // its placeholder then, so the array need not list packages before their contents.
        makePlaceholders(packagePath, type);
    }

    // What is left here are the paths for which no element supplied a package. They join the
    // result only now, since until the last element is read any of them could still be replaced.
    for (Package* placeholder : std::as_const(placeholderOrder))
    {
        // Checked only after all elements are read, because a UUID from the array takes precedence
        // over that of a placeholder. The new UUID is drawn again until neither the library, the
        // array nor an earlier placeholder has it.
        if (byUuid.contains(placeholder->uuid()))
        {
            QString uuid = TarnelUtils::generateUUID();
            while (byUuid.contains(uuid))
                uuid = TarnelUtils::generateUUID();
            placeholder->setuuid(uuid);
        }
        byUuid.insert(placeholder->uuid(), placeholder);
        result.packages.append(placeholder);
    }
    // A parent package must precede its contents when they are added.
    std::stable_sort(result.packages.begin(), result.packages.end(), [](const Package* a, const Package* b) {
        // Compares by depth alone. As the sort is stable, packages of equal depth keep their
        // order: those read from the array first, then the placeholders in the order they were
        // made.
        return LibraryReader::depth(a->fullyQualifiedName()) < LibraryReader::depth(b->fullyQualifiedName());
    });
    return result;
}

// Returns the cleaned name itself when it is free in the package, otherwise the first free
// candidate the search offers. The caller must enter the result in the map before asking again, or
// the same name could be handed out twice.
QString SystemDocumentHelpers::_uniqueClassNameInPackage(const QString& packagePath, const QString& name,
                                                         const QHash<QString, Class*>& classesByFullName,
                                                         NumberedNameSearch& search)
{
    assert(!name.isEmpty());
    const QString cleaned = TarnelUtils::cleanPackageOrClassName(name);
    assert(!cleaned.isEmpty());
    return search.firstFree(packagePath, cleaned, [&](const QString& candidate) {
        // Candidates are looked up by full name, so the map has to be keyed by the class's package
        // and name together.
        return classesByFullName.contains(PackageOrElement::buildFullyQualifiedName(packagePath, candidate));
    });
}

void SystemDocumentHelpers::_resolveIODetailedTypes(SystemDocument* document, const QList<IO*>& ios,
                                                    QList<JsonDocumentError>* errors, const QString& prefix)
{
    assert(document != nullptr);
    Library* library = document->library();
    for (IO* io : ios)
    {
        // IOs of another class and IOs that store no detailed type UUID are passed over without a
        // message, since there is nothing to resolve.
        if ((qobject_cast<OrvClassIO*>(io) == nullptr) || io->detailedTypeUuid().isEmpty())
            continue;
        // An unknown UUID is only reported. The IO stays in its class, without a detailed type
        // being set here.
        if (DetailedType* detailedType = library->getDetailedType(io->detailedTypeUuid()))
            io->setdetailedType(detailedType);
        else
            LibraryReader::error(errors, QStringLiteral("%1.%2 has an invalid detailed type. UUID unknown.")
                                             .arg(prefix, io->name()));
    }
}

// Collects the patterns, finds which depend on which, orders them, drops cycles and patterns
// nested too deep, and builds the rest. The classes must already be in the library, because both
// the collecting and the building look them up there by UUID.
void SystemDocumentHelpers::_parseClassPatterns(SystemDocument* document, const QList<Class*>& classes,
                                                const QJsonArray& array, QList<JsonDocumentError>* errors,
                                                const QString& path)
{
    assert(document != nullptr);
    if (classes.isEmpty())
        return;
    Library* library = document->library();
    QSet<QString> createdClasses;
    for (Class* systemClass : classes)
        createdClasses.insert(systemClass->uuid());

    // One pattern waiting to be built. The dependencies are filled in a second step, once the
    // owners of all patterns are known.
    struct PatternEntry
    {
        QJsonObject json;
        QString path;
        QSet<QString> dependencies;
    };
    QHash<QString, PatternEntry> patterns;
    // Keeps the array order next to the hash, whose iteration order is not fixed. Going through
    // this list makes the messages and the build order the same from run to run.
    QStringList patternOrder;
    for (qsizetype index = 0; index < array.size(); ++index)
    {
        // An entry that is not an object becomes an empty object and is skipped silently; the
        // class reader has already gone over the same array and handled it.
        const QJsonObject element = array.at(index).toObject();
        if (element.isEmpty() || element.value(PackageOrClass::JSON_KEY_IS_PACKAGE).toBool(false)
            || !element.contains(Class::JSON_KEY_PATTERN))
            continue;
        const QString uuid = element.value(PackageOrClass::JSON_KEY_UUID).toString();
        // Only the element a class was made from carries its pattern: a later element with that
        // UUID was refused by the class reader, and so is its pattern.
        if (!createdClasses.contains(uuid) || patterns.contains(uuid) || (library->getClassWithUUID(uuid) == nullptr))
            continue;
        const QString patternPath =
            LibraryReader::keyPath(errors, LibraryReader::indexPath(errors, path, index), Class::JSON_KEY_PATTERN);
        const QJsonValue pattern = element.value(Class::JSON_KEY_PATTERN);
        if (!pattern.isObject())
        {
            // Only the pattern is left out. The class itself was created earlier and stays.
            LibraryReader::error(errors, QStringLiteral("%1 must be an object").arg(patternPath));
            continue;
        }
        patterns.insert(uuid, PatternEntry{pattern.toObject(), patternPath, {}});
        patternOrder.append(uuid);
    }
    if (patterns.isEmpty())
        return;

    // Complete before the first dependency is looked up, so a pattern may instantiate a class that
    // stands later in the array.
    const QSet<QString> patternOwners(patternOrder.begin(), patternOrder.end());
    for (const QString& uuid : std::as_const(patternOrder))
    {
        PatternEntry& entry = patterns[uuid];
        entry.dependencies =
            _patternDependencies(document, createdClasses, patternOwners, entry.json, errors, entry.path);
    }

    // Kahn's method: a pattern is ready once every pattern it instantiates is built.
    QHash<QString, qsizetype> inDegree;
    QHash<QString, QStringList> dependents;
    for (const QString& uuid : std::as_const(patternOrder))
    {
        // operator[] also enters patterns without dependencies, with a count of 0. The reference
        // stays valid in the inner loop, which changes only the other hash.
        qsizetype& degree = inDegree[uuid];
        // The dependencies are a set, so a class instantiated five times in one pattern counts
        // once, matching the single decrement it gets later. Example: if B uses A, and C uses A
        // and B, the counts are A 0, B 1, C 2.
        for (const QString& dependency : std::as_const(patterns[uuid].dependencies))
        {
            ++degree;
            dependents[dependency].append(uuid);
        }
    }
    QStringList ready;
    for (const QString& uuid : std::as_const(patternOrder))
    {
        if (inDegree.value(uuid) == 0)
            ready.append(uuid);
    }
    QStringList buildOrder;
    // The list grows while it is walked, hence the index and the fresh size() each round. In the
    // example A starts alone; it brings B to 0 and C to 1, then B brings C to 0, which gives the
    // order A, B, C.
    for (qsizetype next = 0; next < ready.size(); ++next)
    {
        // A copy, not a reference, because the append below may move the list's storage.
        const QString uuid = ready.at(next);
        buildOrder.append(uuid);
        for (const QString& dependent : dependents.value(uuid))
        {
            if (--inDegree[dependent] == 0)
                ready.append(dependent);
        }
    }

    const QSet<QString> built(buildOrder.begin(), buildOrder.end());
    for (const QString& uuid : std::as_const(patternOrder))
    {
        // A count that never reached 0 keeps a pattern out of the build order. That covers a
        // pattern that instantiates its own class, the members of a longer cycle, and patterns
        // that instantiate one of those.
        if (!built.contains(uuid))
            LibraryReader::error(errors,
                                 QStringLiteral("%1 Class with UUID %2 has a pattern that is part of a cycle dependency")
                                     .arg(patterns.value(uuid).path, uuid));
    }

    // A pattern nests one level deeper than the deepest pattern it instantiates; one nested too deep is not
    // built, and neither is any pattern that instantiates it.
    QHash<QString, int> nesting;
    // Follows the build order, so the level of each dependency is known before it is needed. In
    // the example A is 1, B is 2, and C is the larger of 1 + 1 and 2 + 1, so 3.
    for (const QString& uuid : std::as_const(buildOrder))
    {
        int level = 1;
        for (const QString& dependency : std::as_const(patterns[uuid].dependencies))
            level = std::max(level, nesting.value(dependency) + 1);
        nesting.insert(uuid, level);
    }

    for (const QString& uuid : std::as_const(buildOrder))
    {
        // Skipping this one pattern is enough: whatever instantiates it has a higher level still
        // and fails the same test when its turn comes.
        if (nesting.value(uuid) > s_helpersclasses_maxPatternNesting)
        {
            LibraryReader::error(errors, QStringLiteral("%1 Class with UUID %2 has a pattern nested more than %3 levels deep")
                                             .arg(patterns.value(uuid).path, uuid)
                                             .arg(s_helpersclasses_maxPatternNesting));
            continue;
        }
        Class* systemClass = library->getClassWithUUID(uuid);
        if (systemClass == nullptr)
            continue;
        qDebug() << "Building pattern for class" << systemClass->fullyQualifiedName() << "with UUID" << uuid;
        const PatternEntry& entry = patterns[uuid];
        // By now the patterns this one instantiates are built, which is the reason for the whole
        // ordering.
        SystemView* view = parseClassPatternSystemView(document, systemClass, entry.json, errors, entry.path);
        assert(view != nullptr);
        // When assert() is compiled out, view would have no use left and cause a warning.
        Q_UNUSED(view)
    }
}

// Reports bad class references along the way but does not reject the pattern for them: the caller
// still orders and builds it. Each message carries the path of the whole pattern, not that of the
// single instance.
QSet<QString> SystemDocumentHelpers::_patternDependencies(SystemDocument* document,
                                                          const QSet<QString>& createdClasses,
                                                          const QSet<QString>& patternOwners, const QJsonObject& json,
                                                          QList<JsonDocumentError>* errors, const QString& path)
{
    assert(document != nullptr);
    QSet<QString> dependencies;
    // Depth-first over the groups, without recursion: a pattern may nest groups deeply.
    QList<QJsonArray> pending{json.value(SystemViewBaseGroupInstance::JSON_KEY_CHILDREN).toArray()};
    while (!pending.isEmpty())
    {
        // Takes the array added last, so the contents of the last group come first. The order
        // affects only the sequence of messages, since the result is a set.
        const QJsonArray children = pending.takeLast();
        for (const QJsonValue& value : children)
        {
            if (!value.isObject())
                continue;
            const QJsonObject child = value.toObject();
            if (child.contains(SystemViewClassInstance::JSON_KEY_CLASS))
            {
                const QJsonValue classValue = child.value(SystemViewClassInstance::JSON_KEY_CLASS);
                const QString classUuid = classValue.toString();
                // Tested before the empty case, because toString() also gives an empty string for
                // a number or an object and the wrong message would follow.
                if (!classValue.isString())
                    LibraryReader::error(
                        errors,
                        QStringLiteral("%1 contains an invalid class instance (class UUID must be a string)").arg(path));
                else if (classUuid.isEmpty())
                    LibraryReader::error(
                        errors, QStringLiteral("%1 contains an invalid class instance (empty class UUID)").arg(path));
                else if (createdClasses.contains(classUuid))
                {
                    // A class created in this reading but without a pattern needs no ordering:
                    // there is nothing to build before it can be instantiated.
                    if (patternOwners.contains(classUuid))
                        dependencies.insert(classUuid);
                }
                else if (document->library()->getClassWithUUID(classUuid) == nullptr)
                    LibraryReader::error(
                        errors, QStringLiteral("%1 contains an invalid class instance (class with UUID %2 is unknown)")
                                    .arg(path, classUuid));
            }
            // Looked at for each child object, class instance or not, and even after a bad class
            // reference, so one faulty instance does not hide the dependencies below it.
            const QJsonValue grandChildren = child.value(SystemViewBaseGroupInstance::JSON_KEY_CHILDREN);
            if (grandChildren.isArray())
                pending.append(grandChildren.toArray());
        }
    }
    return dependencies;
}
