#include "systemdocumenthelpers.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

#include <cassert>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/detailedtype.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/package.h>
#include <TarnelFramework/document/library/packageorrequirement.h>
#include <TarnelFramework/document/library/script.h>
#include <TarnelFramework/document/library/scriptpackage.h>
#include <TarnelFramework/document/library/snippet.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/document/systemdocument.h>

#include "systemdocumenthelpers_p.h"

namespace {

/// The message for @p json clashing with @p existing on @p uuid; @p doubled marks a clash within one array.
QString s_libraryreader_detailedTypeClash(DetailedType* existing, const QJsonObject& json, const QString& elementPath,
                                           const QString& uuid, bool doubled)
{
    if (DetailedType::haveSameDefinitionText(existing, json))
        return QStringLiteral("%1.%2 a detailed type with the same UUID (%3) and specific\x61tion is already defined "
                              "with another name (%4)")
            .arg(elementPath, DetailedType::JSON_KEY_UUID, uuid, existing->name());
    // The doubled article is the message users of the earlier program know.
    return QStringLiteral("%1.%2 %3detailed type with the same UUID (%4) and a different specific\x61tion is already "
                          "defined")
        .arg(elementPath, DetailedType::JSON_KEY_UUID, doubled ? QStringLiteral("a a ") : QStringLiteral("a "), uuid);
}

} // namespace

LibraryParsingResult SystemDocumentHelpers::parseLibrary(SystemDocument* document, const QJsonObject& library,
                                                         LibraryParsingFlags flags, QList<JsonDocumentError>* errors,
                                                         const QString& path)
{
    assert(document != nullptr);
    LibraryParsingResult result;
    if (library.isEmpty())
        return result;
    Library* target = document->library();
    const bool all = flags.testFlag(LibraryParsingFlag::ALL);
    // The array of a section to read, or an empty one; sets @p sectionPath.
    const auto section = [&](LibraryParsingFlag flag, const QString& key, QString& sectionPath) -> QJsonArray {
        if ((!all && !flags.testFlag(flag)) || !library.contains(key))
            return {};
        sectionPath = LibraryReader::keyPath(errors, path, key);
        const QJsonValue value = library.value(key);
        if (!value.isArray())
        {
            LibraryReader::error(errors, QStringLiteral("%1 must be an array").arg(sectionPath));
            return {};
        }
        return value.toArray();
    };
    QString sectionPath;

    // Classes are read after detailed types: their IOs look their types up in the library.
    const QJsonArray detailedTypes = section(LibraryParsingFlag::DETAILED_TYPES, Library::JSON_KEY_DETAILED_TYPES,
                                             sectionPath);
    if (!detailedTypes.isEmpty())
    {
        const auto read = parseLibraryDetailedTypes(document, detailedTypes, errors, sectionPath);
        if (!read.first.isEmpty())
        {
            target->addDetailedTypes(read.first);
            result.detailedTypes = read.second;
        }
    }

    const QJsonArray classes = section(LibraryParsingFlag::CLASSES, Library::JSON_KEY_CLASSES, sectionPath);
    if (!classes.isEmpty())
    {
        const LibraryParsingResult read = _parseLibraryClasses(document, classes, errors, sectionPath);
        if (!read.packages.isEmpty())
        {
            target->addPackages(read.packages);
            result.packages = read.packages;
        }
        if (!read.classes.isEmpty())
        {
            target->addClasses(read.classes);
            result.classes = read.classes;
        }
        _parseClassPatterns(document, read.classes, classes, errors, sectionPath);
    }

    // Scripts come before requirements, whose links to scripts are looked up in the library.
    const QJsonArray scripts = section(LibraryParsingFlag::SCRIPTS, Library::JSON_KEY_SCRIPTS, sectionPath);
    if (!scripts.isEmpty())
    {
        const LibraryParsingResult read = parseLibraryPackagesAndScripts(document, scripts, errors, sectionPath);
        if (!read.scriptPackages.isEmpty())
        {
            target->addScriptPackages(read.scriptPackages);
            result.scriptPackages = read.scriptPackages;
        }
        if (!read.scripts.isEmpty())
        {
            target->addScripts(read.scripts);
            result.scripts = read.scripts;
            for (Script* script : read.scripts)
                target->addScriptReports(script->reportsAsReference().toList());
        }
    }

    const QJsonArray requirements =
        section(LibraryParsingFlag::REQUIREMENTS, Library::JSON_KEY_REQUIREMENTS, sectionPath);
    if (!requirements.isEmpty())
    {
        const LibraryParsingResult read =
            parseLibraryPackagesAndRequirements(document, requirements, errors, sectionPath);
        for (PackageOrRequirement* element : read.packagesAndRequirements)
        {
            assert(element != nullptr);
            target->addPackageOrRequirement(element, -1);
        }
        result.packagesAndRequirements = read.packagesAndRequirements;
    }

    const QJsonArray snippets = section(LibraryParsingFlag::SNIPPETS, Library::JSON_KEY_SNIPPETS, sectionPath);
    if (!snippets.isEmpty())
    {
        const QList<Snippet*> read = _parseSnippets(document, snippets, false, errors, sectionPath);
        if (!read.isEmpty())
        {
            target->addUserSnippets(read);
            result.snippets = read;
        }
    }
    return result;
}

QPair<QList<DetailedType*>, QHash<QString, DetailedType*>> SystemDocumentHelpers::parseLibraryDetailedTypes(
    SystemDocument* document, const QJsonArray& array, QList<JsonDocumentError>* errors, const QString& path)
{
    assert(document != nullptr);
    Library* library = document->library();
    QList<DetailedType*> created;
    QHash<QString, DetailedType*> byUuid;
    for (qsizetype index = 0; index < array.size(); ++index)
    {
        const QString elementPath = LibraryReader::indexPath(errors, path, index);
        QJsonObject element;
        if (!LibraryReader::objectAt(array, index, errors, elementPath, element))
            continue;
        const QString uuid = element.value(DetailedType::JSON_KEY_UUID).toString();
        if (uuid.isEmpty())
        {
            LibraryReader::error(errors,
                                   QStringLiteral("%1.%2 must not be empty. A detailed type must have an UUID")
                                       .arg(elementPath, DetailedType::JSON_KEY_UUID));
            continue;
        }
        DetailedType* existing = library->getDetailedType(uuid);
        const bool doubled = (existing == nullptr);
        if (existing == nullptr)
            existing = byUuid.value(uuid);
        if (existing != nullptr)
        {
            DetailedType* probe = DetailedType::fromJson(element, nullptr, QString());
            const bool same = (probe != nullptr) && DetailedType::areSame(existing, probe);
            delete probe;
            if (!same && (errors != nullptr))
                LibraryReader::error(errors,
                                       s_libraryreader_detailedTypeClash(existing, element, elementPath, uuid, doubled));
            continue;
        }
        DetailedType* detailedType = DetailedType::fromJson(element, errors, elementPath);
        if (detailedType == nullptr)
        {
            LibraryReader::error(
                errors, QStringLiteral("%1 failed to create detailed type with UUID %2").arg(elementPath, uuid));
            continue;
        }
        created.append(detailedType);
        byUuid.insert(detailedType->uuid(), detailedType);
    }
    return {created, byUuid};
}

QList<Snippet*> SystemDocumentHelpers::parseLibrarySnippets(SystemDocument* document, const QJsonArray& array,
                                                            QList<JsonDocumentError>* errors, const QString& path)
{
    return _parseSnippets(document, array, false, errors, path);
}

QList<Snippet*> SystemDocumentHelpers::parseTarnelV3Snippets(SystemDocument* document, const QJsonArray& array,
                                                             QList<JsonDocumentError>* errors, const QString& path)
{
    return _parseSnippets(document, array, true, errors, path);
}

QList<Snippet*> SystemDocumentHelpers::_parseSnippets(SystemDocument* document, const QJsonArray& array,
                                                      bool tarnelV3, QList<JsonDocumentError>* errors,
                                                      const QString& path)
{
    assert(document != nullptr);
    QList<Snippet*> snippets;
    if (array.isEmpty())
        return snippets;
    Library* library = document->library();
    const QString uuidKey = tarnelV3 ? QStringLiteral("identity") : Snippet::JSON_KEY_UUID;
    QSet<QString> readUuids;
    for (qsizetype index = 0; index < array.size(); ++index)
    {
        const QString elementPath = LibraryReader::indexPath(errors, path, index);
        QJsonObject element;
        if (!LibraryReader::objectAt(array, index, errors, elementPath, element))
            continue;
        const QString uuid = element.value(uuidKey).toString();
        if (uuid.isEmpty())
        {
            LibraryReader::error(
                errors, QStringLiteral("%1.%2 must not be empty. A snippet must have an UUID").arg(elementPath, uuidKey));
            continue;
        }
        if (Snippet* existing = library->getSnippet(uuid))
        {
            if (existing->isPredefined())
            {
                LibraryReader::error(errors, QStringLiteral("%1.%2 UUID %3 is reserved to a predefined snippet")
                                                   .arg(elementPath, uuidKey, uuid));
            }
            else if (!Snippet::areSame(existing, element))
            {
                const QString code = element.value(Snippet::JSON_KEY_CODE).toString();
                if (code == existing->code())
                    LibraryReader::error(
                        errors,
                        QStringLiteral("%1.%2 a snippet with the same UUID (%3) and code is already defined with "
                                       "another name (%4)")
                            .arg(elementPath, uuidKey, uuid, existing->name()));
                else
                    LibraryReader::error(
                        errors,
                        QStringLiteral("%1.%2 a snippet with the same UUID (%3) and a different code is already defined")
                            .arg(elementPath, uuidKey, uuid));
            }
            continue;
        }
        // Two snippets of one file with one UUID would share an identity: the first one wins.
        if (readUuids.contains(uuid))
        {
            LibraryReader::error(
                errors, QStringLiteral("%1.%2 UUID %3 is already used by an earlier snippet; this one is not loaded")
                            .arg(elementPath, uuidKey, uuid));
            continue;
        }
        if (Snippet* snippet = Snippet::fromJson(element, false, uuid, errors, elementPath))
        {
            readUuids.insert(uuid);
            snippets.append(snippet);
        }
    }
    return snippets;
}

QString SystemDocumentHelpers::_uuidClashMessage(const QString& elementPath, const QString& kind,
                                                 const QString& package, const QString& name, const QString& uuid,
                                                 const QString& holderKind, const QString& holderPackage,
                                                 const QString& holderName)
{
    const QString head = QStringLiteral("%1 can not create %2 (%3, %4) with UUID %5. This UUID is already used by a %6")
                             .arg(elementPath, kind, package, name, uuid, holderKind);
    const bool samePackage = (package == holderPackage);
    const bool sameName = (name == holderName);
    if (samePackage && sameName)
        return QString();
    if (!samePackage && !sameName)
        return QStringLiteral("%1 with a different package (%2) and a different name (%3)")
            .arg(head, holderPackage, holderName);
    if (sameName)
        return QStringLiteral("%1 with the same name and a different package (%2)").arg(head, holderPackage);
    return QStringLiteral("%1 with the same package and a different name (%2)").arg(head, holderName);
}

LibraryParsingResult SystemDocumentHelpers::parseLibraryPackagesAndScripts(SystemDocument* document,
                                                                           const QJsonArray& array,
                                                                           QList<JsonDocumentError>* errors,
                                                                           const QString& path)
{
    assert(document != nullptr);
    Library* library = document->library();
    QHash<QString, PackageOrScriptOrReport*> byUuid;
    QHash<QString, Script*> scriptsByName;
    QHash<QString, ScriptPackage*> packagesByName;
    QHash<QString, ScriptPackage*> placeholders;
    QStringList placeholderOrder;
    QList<ScriptPackage*> createdPackages;
    QList<Script*> createdScripts;
    for (Script* script : library->scriptsAsReference())
    {
        byUuid.insert(script->uuid(), script);
        scriptsByName.insert(script->fullyQualifiedName(), script);
    }
    for (ScriptPackage* package : library->scriptPackagesAsReference())
    {
        byUuid.insert(package->uuid(), package);
        packagesByName.insert(package->fullyQualifiedName(), package);
    }

    const auto makePlaceholders = [&](const QString& packagePath) {
        LibraryReader::forEachPackagePrefix(packagePath, [&](const QString& prefix, const QString& segment,
                                                             const QString& parentPath) {
            if (packagesByName.contains(prefix) || placeholders.contains(prefix))
                return;
            ScriptPackage* placeholder = library->createScriptPackage(segment, QString());
            placeholder->setpackage(PackageOrElement::cleanPackage(parentPath));
            placeholders.insert(prefix, placeholder);
            placeholderOrder.append(prefix);
        });
    };

    for (qsizetype index = 0; index < array.size(); ++index)
    {
        const QString elementPath = LibraryReader::indexPath(errors, path, index);
        QJsonObject element;
        if (!LibraryReader::objectAt(array, index, errors, elementPath, element))
            continue;
        const QString uuid = element.value(PackageOrScriptOrReport::JSON_KEY_UUID).toString();
        if (uuid.isEmpty())
        {
            LibraryReader::error(errors, QStringLiteral("%1 script does not have an UUID").arg(elementPath));
            continue;
        }
        const bool isPackage = element.value(PackageOrScriptOrReport::JSON_KEY_IS_PACKAGE).toBool(false);
        if (PackageOrScriptOrReport* holder = byUuid.value(uuid))
        {
            if (errors != nullptr)
            {
                const auto [package, name] = Script::getPackageAndScriptFromJsonObject(element);
                const QString message = _uuidClashMessage(
                    elementPath, isPackage ? QStringLiteral("package") : QStringLiteral("script"), package, name,
                    uuid, holder->isPackage() ? QStringLiteral("package") : QStringLiteral("script"),
                    holder->package(), holder->name());
                if (!message.isEmpty())
                    LibraryReader::error(errors, message);
            }
            continue;
        }
        if (isPackage)
        {
            ScriptPackage* package = library->createScriptPackage(QString(), uuid);
            package->initFromJsonObject(element, errors, elementPath);
            if (!LibraryReader::packagePathWithinLimits(errors, elementPath, package->package(), QStringLiteral("Package"),
                                                        uuid))
            {
                delete package;
                continue;
            }
            const QString fullName = package->fullyQualifiedName();
            if (ScriptPackage* placeholder = placeholders.take(fullName))
                delete placeholder;
            if (packagesByName.contains(fullName))
            {
                LibraryReader::error(errors, QStringLiteral("%1 Package '%2' already contains a package named '%3'. "
                                                             "Package with UUID (%4) is ignored")
                                                  .arg(elementPath, package->package(), package->name(), uuid));
                delete package;
                continue;
            }
            createdPackages.append(package);
            byUuid.insert(uuid, package);
            packagesByName.insert(fullName, package);
            makePlaceholders(package->package());
            continue;
        }
        auto* script = new Script(library->_generateScriptUUID(uuid), QString(), QString());
        script->initFromJsonObject(element, errors, elementPath);
        const QString packagePath = script->package();
        if (!LibraryReader::packagePathWithinLimits(errors, elementPath, packagePath, QStringLiteral("Script"), uuid))
        {
            delete script;
            continue;
        }
        const QString nameRead = script->name();
        const auto fullNameOf = [&packagePath](const QString& name) {
            return packagePath.isEmpty() ? name : packagePath + PackageOrElement::SUB_PACKAGE_SEPARATOR + name;
        };
        static const QRegularExpression s_libraryreader_forbidden(QStringLiteral("[\\r\\n\\t\\v\\f:]+"));
        QString cleaned = nameRead;
        cleaned.remove(s_libraryreader_forbidden);
        const QString unique = TarnelUtils::firstFreeNumberedName(
            cleaned.isEmpty() ? nameRead : cleaned,
            [&](const QString& candidate) { return scriptsByName.contains(fullNameOf(candidate)); });
        if (unique != nameRead)
        {
            script->setname(unique);
            LibraryReader::error(errors, QStringLiteral("%1 Package '%2' already contains a script named '%3'. "
                                                         "script with UUID (%4) is renamed '%5'")
                                              .arg(elementPath, packagePath, nameRead, uuid, unique));
        }
        createdScripts.append(script);
        byUuid.insert(uuid, script);
        scriptsByName.insert(script->fullyQualifiedName(), script);
        makePlaceholders(packagePath);
    }

    // Packages keep the file's order within a depth (placeholders that of their first mention), so
    // saving what was read writes the same file again.
    for (const QString& prefix : std::as_const(placeholderOrder))
    {
        if (ScriptPackage* placeholder = placeholders.take(prefix))
            createdPackages.append(placeholder);
    }
    std::stable_sort(createdPackages.begin(), createdPackages.end(), [](const ScriptPackage* a, const ScriptPackage* b) {
        return LibraryReader::depth(a->fullyQualifiedName()) < LibraryReader::depth(b->fullyQualifiedName());
    });
    LibraryParsingResult result;
    result.scriptPackages = createdPackages;
    result.scripts = createdScripts;
    return result;
}
