// Library: the class tree, detailed types and requirements.

#include "library.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cassert>

#include <TarnelFramework/document/reservedclasstype.h>
#include <TarnelFramework/document/reservedrequirementtype.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelclassplugin.h>
#include <TarnelFramework/plugins/tarnelrequirementplugin.h>

#include <ZqQuick/misc/zqutils.h>

#include "library_p.h"

//
// Package paths
//

Package* Library::_getOrCreatePackage(const QString& path)
{
    // Walks the path from the root and calls this lambda just for segments that have no package
    // yet. With segments A, B and C where A exists, it runs for B under A, then for C under the
    // new B. Each one made gets a fresh UUID. The result is null when no segment survives cleaning
    // or the path is beyond the limits.
    return Internal::getOrCreatePackagePath(path, _rootPackage, [this](const QString& name, Package* parent) {
        auto* package = new Package(ReservedClassType::ORV_CLASS, generatePackageOrClassUUID(QString()), name);
        _registerPackage(package);
        parent->addPackageOrClass(package);
        return package;
    });
}

Package* Library::addPackage(const QString& path)
{
    return path.isEmpty() ? nullptr : _getOrCreatePackage(path);
}

void Library::addPackages(const QSet<QString>& paths)
{
    // A set has no order, and none is needed: a path whose parents come later in the loop creates
    // them on the way, and the later pass then finds them.
    for (const QString& path : paths)
    {
        if (!path.isEmpty())
            _getOrCreatePackage(path);
    }
}

//
// Classes and packages
//

Class* Library::createClass(const QString& type, const QString& uuid)
{
    // The object is built with the id this returns, so read the uuid from the result instead of
    // reusing the argument.
    const QString freeUuid = generatePackageOrClassUUID(uuid);
    TarnelClassPlugin* plugin = PluginManager::instance().getClassPluginForType(type);
    // The type must have a plugin. There is no fallback here, unlike in createClassFromJson.
    assert(plugin != nullptr && "plugin");
    Class* newClass = plugin->createClass(freeUuid);
    assert(newClass != nullptr && "newClass");
    return newClass;
}

Package* Library::createPackage(const QString& type, const QString& uuid)
{
    const QString freeUuid = generatePackageOrClassUUID(uuid);
    TarnelClassPlugin* plugin = PluginManager::instance().getClassPluginForType(type);
    assert(plugin != nullptr && "plugin");
    Package* package = plugin->createPackage(freeUuid);
    assert(package != nullptr && "package");
    return package;
}

Class* Library::createClassFromJson(const QString& uuid, const QString& filePath)
{
    // The uuid is used exactly as given, without going through the generator, so the caller has to
    // supply a usable one.
    assert(!uuid.isEmpty());

    bool read = false;
    QString readError;
    const QByteArray content = ZqUtils::getContentOfUnsafeFileAsUTF8(filePath, &read, &readError);
    if (!read)
    {
        qWarning() << "Failed to open file " << filePath << readError;
        return nullptr;
    }

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(content, &parseError);
    // Valid JSON is not enough: a file holding just an array parses without error but has no
    // object to read, so it is refused with its own message.
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
    {
        qWarning() << "Failed to parse JSON"
                   << ((parseError.error != QJsonParseError::NoError) ? parseError.errorString()
                                                                      : QStringLiteral("not a JSON object"));
        return nullptr;
    }
    const QJsonObject json = document.object();

    // A missing or non-string plugin key yields an empty string here instead of an error, and the
    // check below then decides on it.
    QString type = json.value(PackageOrClass::JSON_KEY_PLUGIN).toString();
    PluginManager& plugins = PluginManager::instance();
    if (!plugins.isClassPluginKnownForType(type))
    {
        qWarning() << "Unknown class plugin type" << type << ". Class will be interpreted with plugin"
                   << ReservedClassType::ORV_CLASS;
        // Falling back keeps a file with an unknown plugin loadable. The substitute type must be
        // set before the plugin lookup below, which asserts on null.
        type = ReservedClassType::ORV_CLASS;
    }
    TarnelClassPlugin* plugin = plugins.getClassPluginForType(type);
    assert(plugin != nullptr && "plugin");
    Class* newClass = plugin->createClass(uuid);
    assert(newClass != nullptr && "newClass");
    // The class is filled in but not put in the tree or the tables here; addClass does that, using
    // the package path the class then reports.
    newClass->initFromJsonObject(json, nullptr, QString());
    return newClass;
}

Class* Library::createClassFromOrvalinkDefinition(const QJsonObject& definition, bool registerDetailedTypes)
{
    // A definition gets a fresh UUID each time, so importing the same one twice gives two separate
    // classes.
    const QString uuid = generatePackageOrClassUUID(QString());
    TarnelClassPlugin* plugin = PluginManager::instance().getClassPluginForType(ReservedClassType::ORV_CLASS);
    assert(plugin != nullptr && "plugin");
    Class* newClass = plugin->createClass(uuid);
    assert(newClass != nullptr && "newClass");
    newClass->initFromOrvalinkDefinition(definition, registerDetailedTypes, nullptr, QString());
    return newClass;
}

void Library::addClass(Class* systemClass)
{
    assert(_rootPackage != nullptr);
    assert(systemClass != nullptr);
    _registerClass(systemClass);
    // Missing packages on the class's path are created here. The class lands in the root package
    // when its path is empty, and also when the path is refused or has no usable segment, since
    // the lookup then returns null.
    Package* parent = systemClass->package().isEmpty() ? nullptr : _getOrCreatePackage(systemClass->package());
    ((parent != nullptr) ? parent : _rootPackage)->addPackageOrClass(systemClass);
}

void Library::addClasses(const QList<Class*>& classes)
{
    for (Class* systemClass : classes)
        addClass(systemClass);
}

void Library::addPackage(Package* package)
{
    assert(_rootPackage != nullptr);
    assert(package != nullptr);
    _registerPackage(package);
    // Follows the same rule as addClass: the parent path is created on demand, with the root as
    // the fallback.
    Package* parent = package->package().isEmpty() ? nullptr : _getOrCreatePackage(package->package());
    ((parent != nullptr) ? parent : _rootPackage)->addPackageOrClass(package);
}

void Library::addPackages(const QList<Package*>& packages)
{
    // List parents before their children. A child whose parent path is not in the tree yet causes
    // a new package with a fresh UUID to be made there, which is not the one that follows in the
    // list.
    for (Package* package : packages)
        addPackage(package);
}

bool Library::removeClass(Class* systemClass)
{
    assert(systemClass != nullptr);
    // The document handler can veto the deletion. Asking first means that a refusal leaves both
    // the tables and the tree untouched.
    if (!SystemDocumentHandler::instance().canDeleteClass(systemClass, nullptr))
    {
        qWarning() << "Can not delete class" << systemClass->fullyQualifiedName();
        return false;
    }

    _unregisterClass(systemClass);
    Package* parent = systemClass->package().isEmpty() ? _rootPackage : getPackageWithPath(systemClass->package());
    if (parent == nullptr)
    {
        qCritical() << "Class with UUID" << systemClass->uuid()
                    << "can't exist in our package tree structure without all its packages in it";
        return false;
    }
    // Passing true deletes the class as well as detaching it, so the caller's pointer is dangling
    // once this returns.
    parent->removePackageOrClass(systemClass, true);
    return true;
}

bool Library::removeClass(const QString& uuid)
{
    assert(_rootPackage != nullptr);
    Class* systemClass = getClassWithUUID(uuid);
    if (systemClass == nullptr)
    {
        qWarning() << "Class with UUID" << uuid << "doesn't exist";
        return false;
    }
    return removeClass(systemClass);
}

bool Library::removePackageWithUUID(const QString& uuid)
{
    Package* package = getPackageWithUUID(uuid);
    if (package == nullptr)
    {
        qWarning() << "Package with UUID" << uuid << "doesn't exist";
        return false;
    }
    // The handler is asked once, for the package at the top; the recursion in _removePackage does
    // not ask again for what lies below.
    if (!SystemDocumentHandler::instance().canDeletePackage(package, nullptr))
    {
        qWarning() << "Can not delete package" << package->fullyQualifiedName();
        return false;
    }
    return _removePackage(package);
}

bool Library::_removePackage(Package* package)
{
    if (package == nullptr)
        return false;

    // Iterates over a separate list because each recursive call removes a sub-package from this
    // package, which would otherwise change the list during the loop.
    const QList<PackageOrElement*> children = package->packagesAndElementsList();
    for (PackageOrElement* child : children)
    {
        // Sub-packages are deleted by the recursion, depth first. Classes are merely unregistered
        // here and stay attached until this package itself is deleted below.
        if (auto* subPackage = qobject_cast<Package*>(child))
            _removePackage(subPackage);
        else if (auto* systemClass = qobject_cast<Class*>(child))
            _unregisterClass(systemClass);
    }

    // Both table entries go while the package is still alive, as its uuid is read for the first
    // one.
    _packagesByUuid.remove(PrehashedString(package->uuid()));
    _unlistPackage(package);
    // Deleted while still in the tree, so that what it holds can tell which
    // library it belongs to while it is destroyed (see IO).
    if (auto* parent = qobject_cast<Package*>(package->parentPackage()))
        parent->removePackageOrClass(package, true);
    else
        delete package;
    return true;
}

bool Library::tryRemoveEmptyPackage(Package* package)
{
    assert(package != nullptr);
    // A package that still has content is left alone and reported as false. An empty one goes
    // straight to _removePackage, without the handler's check made in removePackageWithUUID.
    if (!package->isEmpty())
        return false;
    return _removePackage(package);
}

bool Library::movePackageOrClassToPackage(const QString& packagePath, PackageOrClass* packageOrClass)
{
    assert(packageOrClass != nullptr);
    auto* oldParent = qobject_cast<Package*>(packageOrClass->parentPackage());
    assert(oldParent != nullptr);

    // Compares cleaned paths, so a target written with doubled separators still matches the
    // current parent. Being there already counts as success and changes nothing.
    if (oldParent->fullyQualifiedName() == Internal::normalizedPackagePath(packagePath))
        return true;
    // A package moved below itself would leave the tree with its whole subtree.
    if (Internal::isMoveIntoItself(packageOrClass, packagePath))
    {
        qWarning() << "Can not move package" << packageOrClass->fullyQualifiedName() << "into" << packagePath
                   << ": it is the package itself or one of its sub-packages";
        return false;
    }
    // No message is needed here because the check logs its own. It matters for packages, whose
    // sub-packages all get longer or shorter paths with the move; a class passes at once.
    if (!Internal::isMoveWithinPathLimits(packageOrClass, packagePath))
        return false;

    // An empty path has to be mapped to the root here, since _getOrCreatePackage returns null for
    // it.
    Package* newParent = packagePath.isEmpty() ? _rootPackage : _getOrCreatePackage(packagePath);
    // Null means that the path is beyond the limits or that cleaning left no segment, for instance
    // a path made of separators alone. No package was created in either case.
    if (newParent == nullptr)
    {
        qWarning() << "Can not move" << packageOrClass->fullyQualifiedName() << "into" << packagePath
                   << ": the path names no package";
        return false;
    }
    // The element is detached after the target is known, so a failed move leaves it where it was.
    // Passing false keeps it alive for the new parent.
    oldParent->removePackageOrClass(packageOrClass, false);
    newParent->addPackageOrClass(packageOrClass);
    return true;
}

//
// Detailed types
//

void Library::addDetailedType(DetailedType* detailedType)
{
    assert(detailedType != nullptr);
    // The uuid is the table key and removeDetailedType ignores an empty one, so a type without it
    // could not be removed again.
    assert(!detailedType->uuid().isEmpty());
    _detailedTypesByUuid.insert(detailedType->uuid(), detailedType);
    _detailedTypes.append(detailedType);
    // Whoever deletes it, the table must not keep the pointer.
    connect(detailedType, &QObject::destroyed, this, &Library::_ondetailedTypeDestroyed, Qt::UniqueConnection);
}

void Library::_ondetailedTypeDestroyed(QObject* detailedType)
{
    // Searches by pointer because QObject emits destroyed() from its own destructor: the
    // DetailedType part is already gone by then, and its uuid can't be asked for. The whole table
    // is scanned.
    for (auto entry = _detailedTypesByUuid.begin(); entry != _detailedTypesByUuid.end();)
    {
        if (entry.value() == detailedType)
            entry = _detailedTypesByUuid.erase(entry);
        else
            ++entry;
    }
}

void Library::addDetailedTypes(const QList<DetailedType*>& detailedTypes)
{
    for (DetailedType* detailedType : detailedTypes)
        addDetailedType(detailedType);
}

void Library::removeDetailedType(const QString& uuid)
{
    if (uuid.isEmpty())
        return;
    // Takes the entry out of the table and returns it in one step; an unknown uuid gives null and
    // ends the call.
    DetailedType* detailedType = _detailedTypesByUuid.take(uuid);
    if (detailedType == nullptr)
        return;
    // The table entry is already gone, so the signal sent by the delete below would just cause a
    // pointless scan.
    disconnect(detailedType, &QObject::destroyed, this, &Library::_ondetailedTypeDestroyed);
    _detailedTypes.remove(detailedType);
    delete detailedType;
}

DetailedType* Library::duplicateDetailedType(DetailedType* source)
{
    assert(source != nullptr);
    auto* copy = new DetailedType();
    // Must come before the renaming, which starts from the name loaded here and asks for a valid
    // one, so that the copy does not simply reuse the source's name.
    copy->loadFullName(source->fullyQualifiedName());
    copy->setname(generateValidDetailedTypeName(copy->name()));
    copy->setdefinitionText(source->definitionText());
    // The source's uuid is not copied. The copy is registered under its own, which has to be
    // non-empty by now.
    addDetailedType(copy);
    return copy;
}

bool Library::isDetailedTypeUsed(DetailedType* detailedType) const
{
    // Nothing keeps a use count, so this goes through the classes until the first match; an unused
    // type costs a full pass.
    for (Class* systemClass : _classes.toList())
    {
        // Only agent classes give their inputs, outputs and attributes detailed types.
        if (systemClass->plugin() != ReservedClassType::ORV_CLASS)
            continue;
        for (const QList<IO*>& ios : {systemClass->getInputs(), systemClass->getOutputs(),
                                      systemClass->getAttributes()})
        {
            for (IO* io : ios)
            {
                // Compares pointers, not names or definitions: a duplicate of the type used
                // elsewhere does not count as a use of this one.
                if ((io != nullptr) && (io->detailedType() == detailedType))
                    return true;
            }
        }
    }
    return false;
}

void Library::clearIoDetailedType(IO* ioToUpdate)
{
    assert(ioToUpdate != nullptr);
    // Skips the setter when there is no type to clear.
    if (ioToUpdate->detailedType() != nullptr)
        ioToUpdate->setdetailedType(nullptr);
}

//
// Requirements
//

Requirement* Library::createRequirement(const QString& type, const QString& uuid)
{
    // As with classes, the id used is the one returned here. It comes from the generator for
    // requirements, separate from that of classes and packages.
    const QString freeUuid = _generatePackageOrRequirementUUID(uuid);
    TarnelRequirementPlugin* plugin = PluginManager::instance().getRequirementPluginForType(type);
    assert(plugin != nullptr && "plugin");
    Requirement* requirement = plugin->createRequirement(freeUuid);
    assert(requirement != nullptr && "requirement");
    return requirement;
}

RequirementPackage* Library::createRequirementPackage(const QString& type, const QString& uuid)
{
    const QString freeUuid = _generatePackageOrRequirementUUID(uuid);
    TarnelRequirementPlugin* plugin = PluginManager::instance().getRequirementPluginForType(type);
    assert(plugin != nullptr && "plugin");
    RequirementPackage* package = plugin->createRequirementPackage(freeUuid);
    assert(package != nullptr && "package");
    return package;
}

RequirementPackage* Library::_getOrCreateRequirementPackage(const QString& path)
{
    // Uses the same walk as _getOrCreatePackage, on the requirement tree: existing packages are
    // reused and the lambda makes the missing ones.
    return Internal::getOrCreatePackagePath(
        path, _requirementRootPackage, [this](const QString& name, RequirementPackage* parent) {
            auto* package = new RequirementPackage(ReservedRequirementType::ORV_REQUIREMENT,
                                                   _generatePackageOrRequirementUUID(QString()));
            package->setname(name);
            // The name is set before this point, so the package is already named when it is
            // registered and when its parent receives it, and later walks can find it by name.
            _registerPackageOrRequirement(package);
            parent->addPackageOrRequirement(package);
            return package;
        });
}

void Library::addPackageOrRequirement(PackageOrRequirement* element, qint64 index)
{
    assert(_requirementRootPackage != nullptr);
    assert(element != nullptr);
    // A duplicate uuid is refused before anything changes. The element is neither added nor
    // deleted, so it remains the caller's to dispose of.
    if (_packagesOrRequirementsByUuid.contains(element->uuid()))
    {
        qWarning() << "Package or requirement with UUID" << element->uuid() << "already exists";
        return;
    }
    _registerPackageOrRequirement(element);

    // Missing packages on the path are created. As for classes, an empty or unusable path puts the
    // element in the root package.
    RequirementPackage* parent = element->package().isEmpty()
                                     ? nullptr
                                     : _getOrCreateRequirementPackage(element->package());
    if (parent == nullptr)
        parent = _requirementRootPackage;
    // In a parent with 3 children, an index from 0 to 2 inserts at that position, while -1 or 3
    // appends.
    if ((index >= 0) && (index < parent->packagesAndElementsAsReference().count()))
        parent->insertPackageOrRequirement(element, index);
    else
        parent->addPackageOrRequirement(element);
}

void Library::addPackageOrRequirements(const QList<PackageOrRequirement*>& elements)
{
    // The index -1 appends, so siblings keep the order of the list. Packages should precede their
    // content here too, since a missing one is created with a fresh UUID.
    for (PackageOrRequirement* element : elements)
        addPackageOrRequirement(element, -1);
}

bool Library::movePackageOrRequirementToPackage(const QString& packagePath, PackageOrRequirement* element,
                                                qint64 index)
{
    assert(element != nullptr);
    // Checked before the target is made, so that a refused move leaves no new package behind.
    if (Internal::isMoveIntoItself(element, packagePath))
    {
        qWarning() << "Can not move requirement package" << element->fullyQualifiedName() << "into" << packagePath
                   << ": it is the package itself or one of its sub-packages";
        return false;
    }
    if (!Internal::isMoveWithinPathLimits(element, packagePath))
        return false;

    // An empty path stands for the root and is handled here, because the helper returns null for
    // it.
    RequirementPackage* target = packagePath.isEmpty() ? _requirementRootPackage
                                                       : _getOrCreateRequirementPackage(packagePath);
    if (target == nullptr)
    {
        qWarning() << "Can not move" << element->fullyQualifiedName() << "into" << packagePath
                   << ": the path names no package";
        return false;
    }
    auto* oldParent = qobject_cast<RequirementPackage*>(element->parentPackage());
    assert(oldParent != nullptr);

    const qsizetype targetCount = target->packagesAndElementsAsReference().count();
    // Staying in the same package is a reordering, with no detaching.
    if (oldParent == target)
    {
        // An index out of range leaves the element where it is and still succeeds; it does not
        // move it to the end. With 3 children, index 2 moves it and index 3 does nothing.
        if ((index >= 0) && (index < targetCount))
            target->movePackageOrRequirement(element, index);
        return true;
    }

    // Detaches without deleting, now that the target is known to exist. From here an index out of
    // range appends, unlike in the reordering above.
    oldParent->removePackageOrRequirement(element, false);
    if ((index >= 0) && (index < target->packagesAndElementsAsReference().count()))
        target->insertPackageOrRequirement(element, index);
    else
        target->addPackageOrRequirement(element);
    return true;
}

bool Library::removeRequirement(const QString& uuid)
{
    assert(_requirementRootPackage != nullptr);
    // The table holds packages and requirements together. The cast gives null for the uuid of a
    // package, which is then reported like an unknown one.
    auto* requirement = qobject_cast<Requirement*>(getPackageOrRequirementWithUUID(uuid));
    if (requirement == nullptr)
    {
        qWarning() << "Requirement with UUID" << uuid << "doesn't exist";
        return false;
    }

    _unregisterPackageOrRequirement(requirement);
    RequirementPackage* parent = requirement->package().isEmpty()
                                     ? _requirementRootPackage
                                     : getRequirementPackageWithPath(requirement->package());
    if (parent == nullptr)
    {
        qCritical() << "Requirement with UUID" << uuid
                    << "can't exist in our package tree structure without all its packages in it";
        return false;
    }
    // Passing true also deletes the requirement.
    parent->removePackageOrRequirement(requirement, true);
    return true;
}

bool Library::removeRequirementPackage(const QString& uuid)
{
    assert(_requirementRootPackage != nullptr);
    // The reverse of the cast in removeRequirement: the uuid of a plain requirement is rejected
    // here.
    auto* package = qobject_cast<RequirementPackage*>(getPackageOrRequirementWithUUID(uuid));
    if (package == nullptr)
    {
        qWarning() << "Requirement package with UUID" << uuid << "doesn't exist";
        return false;
    }
    return _removeRequirementPackage(package);
}

bool Library::_removeRequirementPackage(RequirementPackage* package)
{
    if (package == nullptr)
        return false;

    // Kept as a separate list because the recursive calls detach sub-packages from this package
    // during the loop.
    const QList<PackageOrElement*> children = package->packagesAndElementsList();
    for (PackageOrElement* child : children)
    {
        // Sub-packages are deleted by the recursion, while requirements just leave the table and
        // remain attached to this package.
        if (auto* subPackage = qobject_cast<RequirementPackage*>(child))
            _removeRequirementPackage(subPackage);
        else if (auto* requirement = qobject_cast<Requirement*>(child))
            _unregisterPackageOrRequirement(requirement);
    }

    // Passing false detaches without deleting, since the package is still needed for the
    // unregistering below and is deleted explicitly after it. This differs from _removePackage,
    // where the parent does the deleting.
    if (auto* parent = qobject_cast<RequirementPackage*>(package->parentPackage()))
        parent->removePackageOrRequirement(package, false);
    _unregisterPackageOrRequirement(package);
    delete package;
    return true;
}

void Library::addDerivedToRequirementFromJson(Requirement* requirement, const QJsonObject& object)
{
    assert(requirement != nullptr);
    const QJsonValue derivedFrom = object.value(Requirement::JSON_KEY_DERIVED_FROM);
    // Covers a missing key as well, since value() then returns an undefined value, which is not an
    // array.
    if (!derivedFrom.isArray())
        return;
    const QJsonArray uuids = derivedFrom.toArray();
    for (const QJsonValue& value : uuids)
    {
        // Links are resolved through the table, so the requirements they name must be registered
        // before this call. A uuid that is unknown or belongs to a package is skipped silently.
        auto* other = qobject_cast<Requirement*>(getPackageOrRequirementWithUUID(value.toString()));
        // A file may link a requirement to itself or close a cycle: addDerivedFrom refuses those.
        if (other != nullptr)
            requirement->addDerivedFrom(other);
    }
}

void Library::addDerivedIntoToRequirement(Requirement* requirement, const QList<QString>& uuids)
{
    assert(requirement != nullptr);
    for (const QString& uuid : uuids)
    {
        // The link goes the other way round from addDerivedToRequirementFromJson: for requirement
        // A and uuids of B and C, it is B and C that record being derived from A. Unknown uuids
        // are skipped.
        if (auto* other = qobject_cast<Requirement*>(getPackageOrRequirementWithUUID(uuid)))
            other->addDerivedFrom(requirement);
    }
}

void Library::addScriptsToRequirementFromJson(Requirement* requirement, const QJsonObject& object)
{
    assert(requirement != nullptr);
    const QJsonValue scriptsValue = object.value(Requirement::JSON_KEY_SCRIPTS);
    if (!scriptsValue.isArray())
        return;
    const QJsonArray uuids = scriptsValue.toArray();
    for (const QJsonValue& value : uuids)
    {
        // Scripts are looked up by uuid, so they have to be in the library before this runs; one
        // that isn't found is left out without a warning.
        if (Script* script = getScript(value.toString()))
            requirement->addScript(script);
    }
}
