// Reading the "requirements" section of a library: requirement packages and
// requirements in the order in which they are to be added, with placeholder
// packages for package paths that have none yet, names unique in the whole
// library, links to scripts and derivations.

#include "systemdocumenthelpers.h"

#include <QStringBuilder>

#include <cassert>

#include <TarnelFramework/document/reservedrequirementtype.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/requirement.h>
#include <TarnelFramework/document/library/requirementpackage.h>
#include <TarnelFramework/document/library/script.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/plugins/pluginmanager.h>

#include "numberednamesearch_p.h"
#include "systemdocumenthelpers_p.h"

namespace {

/// Appends the requirement tree below @p package, each package before its contents.
void s_requirementreader_preOrder(RequirementPackage* package, QList<PackageOrRequirement*>& list)
{
    // Iterative: requirement trees may be deep.
    QList<std::pair<RequirementPackage*, qsizetype>> stack{std::make_pair(package, qsizetype(0))};
    // Each pass handles one child of the package on top of the stack. The stored index says where
    // to resume, so a parent continues with its next child once a subpackage has been popped. The
    // starting package itself is not added, only what lies below it.
    while (!stack.isEmpty())
    {
        // The binding has to be a reference: the index advanced below is kept in the stack entry,
        // and a copy would start at the first child again on each pass.
        auto& [current, next] = stack.last();
        const QList<PackageOrElement*>& children = current->packagesAndElementsList();
        if (next >= children.size())
        {
            stack.removeLast();
            continue;
        }
        // The index is advanced before the append further down, which may reallocate the stack and
        // leave current and next dangling. Neither may be used after that append.
        auto* child = qobject_cast<PackageOrRequirement*>(children.at(next++));
        if (child == nullptr)
            continue;
        list.append(child);
        if (auto* childPackage = qobject_cast<RequirementPackage*>(child))
            stack.append(std::make_pair(childPackage, qsizetype(0)));
    }
}

QString s_requirementreader_kind(bool isPackage)
{
    return isPackage ? QStringLiteral("package") : QStringLiteral("requirement");
}

// The index is a position in the working list, which also counts the elements the library already
// had, so it can be larger than the position in the returned list.
QString s_requirementreader_insertedMessage(const QString& elementPath, const QString& kind,
                                            PackageOrRequirement* element, qsizetype index)
{
    return QStringLiteral("%1 Package '%2' is created upstream. %3 with UUID (%4) is inserted at the index %5")
        .arg(elementPath, element->package(), kind, element->uuid(), QString::number(index));
}

} // namespace

// Works in two passes. The first creates an element for each usable array entry, finds its place
// among the library's present elements and registers it by UUID and name; the second links
// derivations, once all UUIDs are known. The result holds only what was created here, placeholders
// included, with each package before its contents.
LibraryParsingResult SystemDocumentHelpers::parseLibraryPackagesAndRequirements(SystemDocument* document,
                                                                                const QJsonArray& array,
                                                                                QList<JsonDocumentError>* errors,
                                                                                const QString& path)
{
    assert(document != nullptr);
    LibraryParsingResult result;
    if (array.isEmpty())
        return result;
    Library* library = document->library();
    PluginManager& plugins = PluginManager::instance();

    // Starts as the library's present tree in pre-order, so new elements can be placed relative to
    // the old ones. Positions below are indexes into this list.
    QList<PackageOrRequirement*> ordered;
    s_requirementreader_preOrder(library->requirementRootPackage(), ordered);
    // Taken before anything is added: it is what later separates the library's own elements from
    // the new ones.
    const QSet<PackageOrRequirement*> existing(ordered.begin(), ordered.end());
    QHash<QString, PackageOrRequirement*> byUuid;
    QHash<QString, RequirementPackage*> packagesByName;
    QHash<QString, Requirement*> requirementsByName;
    // Names are only added to requirementsByName while reading: a search goes on from where the last one stopped.
    NumberedNameSearch requirementNames;
    // Packages made only because a path named them. They are found by name but are not entered in
    // byUuid, so neither the UUID clash check nor a derivation sees them. A package leaves this
    // set when the array describes it.
    QSet<RequirementPackage*> placeholders;
    struct PendingDerivation
    {
        Requirement* requirement;
        QStringList uuids;
        QString path;
    };
    // An entry may derive from one that comes later in the array, for example entry 0 from entry
    // 3, so the UUIDs are kept here until the whole array has been read.
    QList<PendingDerivation> pendingDerivations;
    for (RequirementPackage* package : library->requirementPackagesAsReference())
    {
        byUuid.insert(package->uuid(), package);
        // The root package stays out of the name lookup, as no path prefix should resolve to it,
        // but its UUID remains taken.
        if (!package->isRootPackage())
            packagesByName.insert(package->fullyQualifiedName(), package);
    }
    byUuid.reserve(byUuid.size() + array.size());
    requirementsByName.reserve(library->requirementsAsReference().count() + array.size());
    for (Requirement* requirement : library->requirementsAsReference())
    {
        byUuid.insert(requirement->uuid(), requirement);
        requirementsByName.insert(requirement->name(), requirement);
    }

    for (qsizetype index = 0; index < array.size(); ++index)
    {
        const QString elementPath = LibraryReader::indexPath(errors, path, index);
        QJsonObject element;
        if (!LibraryReader::objectAt(array, index, errors, elementPath, element))
            continue;
        const QString uuid = element.value(PackageOrRequirement::JSON_KEY_UUID).toString();
        // A missing UUID and one that is not a string both read as empty, and the entry is skipped
        // without a message.
        if (uuid.isEmpty())
            continue;
        const bool isPackage = element.value(RequirementPackage::JSON_KEY_IS_PACKAGE).toBool(false);
        // The first holder of a UUID keeps it, whether it comes from the library or from an
        // earlier entry. The later entry is dropped before anything is created for it, so there is
        // nothing to undo.
        if (PackageOrRequirement* holder = byUuid.value(uuid))
        {
            if (errors != nullptr)
            {
                const auto [package, name] = PackageOrRequirement::getPackageAndNameFromJsonObject(element);
                const QString message = _uuidClashMessage(
                    elementPath, s_requirementreader_kind(isPackage), package, name, uuid,
                    s_requirementreader_kind(holder->isPackage()), holder->package(), holder->name());
                if (!message.isEmpty())
                    LibraryReader::error(errors, message);
            }
            continue;
        }

        QString type = element.value(PackageOrRequirement::JSON_KEY_PLUGIN).toString();
        if (!plugins.isRequirementPluginKnownForType(type))
        {
            LibraryReader::error(errors, QStringLiteral("%1 Unknown plugin type '%2'. Requirement with UUID (%3) is "
                                                        "interpreted with plugin '%4'")
                                             .arg(elementPath, type, uuid, ReservedRequirementType::ORV_REQUIREMENT));
            type = ReservedRequirementType::ORV_REQUIREMENT;
        }

        // Where the element goes: after the contents of its package, appended unless
        // other elements follow them.
        qsizetype position = ordered.size();
        // Only decides whether an insertion is reported. The element goes to position either way,
        // which equals the list's size when it is simply appended.
        bool insertMode = false;
        const QString packagePath =
            PackageOrElement::cleanPackage(element.value(PackageOrRequirement::JSON_KEY_PACKAGE).toString());
        // Checked before the prefixes are walked, so a refused path leaves no placeholders behind.
        if (!LibraryReader::packagePathWithinLimits(errors, elementPath, packagePath,
                                                    isPackage ? QStringLiteral("Package") : QStringLiteral("Requirement"),
                                                    uuid))
            continue;
        // Prefixes come shortest first, so position moves from the outer package to the innermost.
        // With the list A, A::x, B and the path A::C, prefix A gives position 2, before B; A::C is
        // unknown, so its placeholder goes to 2 and the element to 3.
        LibraryReader::forEachPackagePrefix(packagePath, [&](const QString& prefix, const QString& segment,
                                                             const QString& parentPath) {
            if (RequirementPackage* package = packagesByName.value(prefix))
            {
                const qsizetype packageIndex = ordered.indexOf(package);
                assert(packageIndex >= 0);
                // A package's contents follow it without a gap, so when the list ends
                // inside them the element goes at the end.
                const QString contentsPrefix = prefix + PackageOrElement::SUB_PACKAGE_SEPARATOR;
                // The compared prefix ends with the separator, so package A does not take AB::x
                // for its own content.
                const auto isInside = [&](qsizetype at) {
                    return ordered.at(at)->fullyQualifiedName().startsWith(contentsPrefix);
                };
                if ((ordered.last() == package) || isInside(ordered.size() - 1))
                {
                    position = ordered.size();
                }
                else
                {
                    // Starts just behind the package and steps over its contents, nested ones
                    // included, to stop at the first element outside. This relies on the contents
                    // being contiguous, which each insertion here has to preserve.
                    position = packageIndex + 1;
                    while ((position < ordered.size()) && isInside(position))
                        ++position;
                    insertMode = insertMode || (position < ordered.size());
                }
            }
            else
            {
                // The placeholder takes the plugin type of the entry that needed it, after any
                // fallback, and has no UUID from the file.
                RequirementPackage* placeholder = library->createRequirementPackage(type, QString());
                placeholder->setname(segment);
                placeholder->setpackage(PackageOrElement::cleanPackage(parentPath));
                placeholders.insert(placeholder);
                // Registered under its full path, so later entries with the same path reuse it
                // instead of creating a second one.
                packagesByName.insert(prefix, placeholder);
                // A placeholder always comes before what it will hold, inserted or not.
                ordered.insert(position, placeholder);
                // Moves behind the new placeholder, so that the next level and the element itself
                // follow it. For path A::B in an empty list, A lands at 0, B at 1 and the element
                // at 2.
                ++position;
            }
        });

        if (isPackage)
        {
            RequirementPackage* package = library->createRequirementPackage(type, uuid);
            package->initFromJsonObject(element, errors, elementPath);
            const QString fullName = package->fullyQualifiedName();
            RequirementPackage* named = packagesByName.value(fullName);
            // An earlier entry already needed this package, so its real description takes over the
            // placeholder. The position computed above is not used in this case.
            if ((named != nullptr) && placeholders.contains(named))
            {
                const qsizetype at = ordered.indexOf(named);
                assert(at >= 0);
                placeholders.remove(named);
                // Replaced in place rather than removed and inserted, so that the contents already
                // placed behind the placeholder now follow the real package.
                ordered[at] = package;
                // By now the list and the placeholder set have let go of the old object, and the
                // name entry still pointing to it is overwritten just below without being read.
                delete named;
                byUuid.insert(package->uuid(), package);
                packagesByName.insert(fullName, package);
                LibraryReader::error(errors,
                                     s_requirementreader_insertedMessage(elementPath, QStringLiteral("Package"), package, at));
            }
            else if (named != nullptr)
            {
                LibraryReader::error(errors, QStringLiteral("%1 Package '%2' already contains a package named '%3'. "
                                                            "Package with UUID (%4) is ignored")
                                                 .arg(elementPath, package->package(), package->name(), uuid));
                // Deleted after the message, which reads its package and name. It was not
                // registered anywhere, so a derivation naming its UUID is later reported as
                // unknown.
                delete package;
            }
            else
            {
                byUuid.insert(package->uuid(), package);
                packagesByName.insert(fullName, package);
                ordered.insert(position, package);
                if (insertMode)
                    LibraryReader::error(errors, s_requirementreader_insertedMessage(
                                                     elementPath, QStringLiteral("Package"), package, position));
            }
            continue;
        }

        Requirement* requirement = library->createRequirement(type, uuid);
        requirement->initFromJsonObject(element, errors, elementPath);
        const QString nameRead = requirement->name();
        const QString cleaned = TarnelUtils::cleanPackageOrRequirementName(nameRead);
        assert(!cleaned.isEmpty());
        // The name is checked against the requirements of the whole library and those read so far,
        // whatever their package, so two packages can not hold requirements of the same name.
        const QString unique = requirementNames.firstFree(
            QString(), cleaned, [&](const QString& candidate) { return requirementsByName.contains(candidate); });
        if (unique != nameRead)
        {
            requirement->setname(unique);
            // Built in one piece: a file may hold thousands of requirements of one name.
            if (errors != nullptr)
                LibraryReader::error(errors, QString(elementPath % QLatin1String(" System already contains a requirement named '") % nameRead
                                                 % QLatin1String("'. Requirement with UUID (") % uuid % QLatin1String(") is renamed '") % unique
                                                 % u'\''));
        }
        // Registered after a possible rename, so the name lookup holds the final name and later
        // entries are compared with it.
        byUuid.insert(requirement->uuid(), requirement);
        requirementsByName.insert(requirement->name(), requirement);
        ordered.insert(position, requirement);
        if (insertMode)
            LibraryReader::error(errors, s_requirementreader_insertedMessage(elementPath, QStringLiteral("Requirement"),
                                                                              requirement, position));

        if (element.contains(Requirement::JSON_KEY_DERIVED_FROM))
        {
            const QString derivedPath = LibraryReader::keyPath(errors, elementPath, Requirement::JSON_KEY_DERIVED_FROM);
            const QJsonValue derivedFrom = element.value(Requirement::JSON_KEY_DERIVED_FROM);
            if (!derivedFrom.isArray())
            {
                LibraryReader::error(errors, QStringLiteral("%1 must be an array").arg(derivedPath));
            }
            else
            {
                QStringList uuids;
                const QJsonArray entries = derivedFrom.toArray();
                for (qsizetype entry = 0; entry < entries.size(); ++entry)
                {
                    // Entries that are not strings read as empty too, so one test covers both. A
                    // bad entry is reported and the others are still used.
                    const QString origin = entries.at(entry).toString();
                    if (origin.isEmpty())
                        LibraryReader::error(errors, QStringLiteral("%1[%2] must be a non empty string")
                                                         .arg(derivedPath, QString::number(entry)));
                    else
                        uuids.append(origin);
                }
                if (!uuids.isEmpty())
                    pendingDerivations.append({requirement, uuids, derivedPath});
            }
        }

        // Scripts are looked up in the library at once, unlike derivations, so they must already
        // be there when this section is read.
        if (element.contains(Requirement::JSON_KEY_SCRIPTS))
        {
            const QString scriptsPath = LibraryReader::keyPath(errors, elementPath, Requirement::JSON_KEY_SCRIPTS);
            const QJsonValue scripts = element.value(Requirement::JSON_KEY_SCRIPTS);
            if (!scripts.isArray())
            {
                LibraryReader::error(errors, QStringLiteral("%1 must be an array").arg(scriptsPath));
            }
            else
            {
                const QJsonArray entries = scripts.toArray();
                for (qsizetype entry = 0; entry < entries.size(); ++entry)
                {
                    const QString entryPath = LibraryReader::indexPath(errors, scriptsPath, entry);
                    const QString scriptUuid = entries.at(entry).toString();
                    if (scriptUuid.isEmpty())
                        LibraryReader::error(errors, QStringLiteral("%1 must be a non empty string").arg(entryPath));
                    else if (Script* script = library->getScript(scriptUuid))
                        requirement->addScript(script);
                    else
                        LibraryReader::error(errors, QStringLiteral("%1 Requirement with UUID %2 can not reference "
                                                                    "script with UUID %3. No script has this UUID.")
                                                         .arg(entryPath, requirement->uuid(), scriptUuid));
                }
            }
        }
    }

    for (const PendingDerivation& pending : std::as_const(pendingDerivations))
    {
        Requirement* requirement = pending.requirement;
        for (const QString& origin : pending.uuids)
        {
            // An unknown UUID gives null, and the cast of null is null as well, which leaves three
            // cases: a requirement, a package, or nothing. Requirements the library already had
            // are valid origins too.
            PackageOrRequirement* target = byUuid.value(origin);
            if (auto* targetRequirement = qobject_cast<Requirement*>(target))
            {
                // A requirement derived from itself, or a chain that closes on itself, would
                // make the derivation queries loop: such a link is refused.
                if (!requirement->addDerivedFrom(targetRequirement))
                    LibraryReader::error(
                        errors, (targetRequirement == requirement)
                                    ? QStringLiteral("%1 Requirement with UUID %2 can not be derived from itself.")
                                          .arg(pending.path, requirement->uuid())
                                    : QStringLiteral("%1 Requirement with UUID %2 can not be derived from requirement "
                                                     "with UUID %3. The link would close a derivation cycle.")
                                          .arg(pending.path, requirement->uuid(), origin));
            }
            else if (target != nullptr)
            {
                LibraryReader::error(errors, QStringLiteral("%1 Requirement with UUID %2 can not be derived from the "
                                                            "package with UUID %3. A requirement can only be derived "
                                                            "from another requirement.")
                                                 .arg(pending.path, requirement->uuid(), origin));
            }
            else
            {
                LibraryReader::error(errors, QStringLiteral("%1 Requirement with UUID %2 can not be derived from "
                                                            "requirement with UUID %3. No requirement has this UUID.")
                                                 .arg(pending.path, requirement->uuid(), origin));
            }
        }
    }

    if (existing.isEmpty())
    {
        result.packagesAndRequirements = ordered;
    }
    else
    {
        // Keeps the relative order. If A, A::x and B were present and A::C and A::C::r were placed
        // before B, the result is A::C, A::C::r.
        for (PackageOrRequirement* element : std::as_const(ordered))
        {
            if (!existing.contains(element))
                result.packagesAndRequirements.append(element);
        }
    }
    return result;
}
