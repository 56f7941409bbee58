/*
 * Turns a library node into a folder for classes and other packages. Child handling is passed on
 * to the inherited element methods, with casts that narrow a result to the wanted type. Name
 * checks go by kind, so a class and a package in one folder may share a name. The two protected
 * hooks let the base react first and then tell listeners about the reserved root state. JSON
 * reading and writing extend the base in the same order.
 */
#include "package.h"

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>

const QString Package::FALLBACK_NAME = QStringLiteral("Unnamed package");


Package::Package(const QString& plugin, const QString& uuid, const QString& name, QObject* parent)
    : PackageOrClass(plugin, uuid, true, SystemDocumentIcon::ICON_PACKAGE, parent)
{
    setname(name);
}


Package::Package(const QString& plugin, const QString& uuid, QObject* parent)
    : Package(plugin, uuid, QString(), parent)
{
}


Package::~Package()
{
    // A package that no library lists has a null pointer here and nobody to inform.
    if (_library != nullptr)
        _library->_forgetDestroyedPackage(this);
}


void Package::_onPackageChanged()
{
    PackageOrClass::_onPackageChanged();
    if (_mayHaveListeners())
        Q_EMIT isOrvalinkRootPackageChanged();
}


void Package::_onNameChanged(const QString& previousFullyQualifiedName)
{
    PackageOrClass::_onNameChanged(previousFullyQualifiedName);
    // Compares the state before and after the rename: leaving the reserved name gives true against
    // false and is announced, while a change from "a" to "b" gives false twice and stays silent.
    if ((previousFullyQualifiedName == ReservedAgentAndToolFamilies::ORVALINK_PACKAGE) != isOrvalinkRootPackage())
        Q_EMIT isOrvalinkRootPackageChanged();
}


void Package::addPackageOrClass(PackageOrClass* packageOrClass)
{
    addPackageOrElement(packageOrClass);
}


void Package::removePackageOrClass(PackageOrClass* packageOrClass, bool deleteIt)
{
    removePackageOrElement(packageOrClass, deleteIt);
}


Class* Package::getClassWithName(const QString& name) const
{
    return qobject_cast<Class*>(getElementWithName(name));
}


Package* Package::getClassPackageWithName(const QString& name) const
{
    return qobject_cast<Package*>(getPackageWithName(name));
}


bool Package::isClassNameAlreadyUsed(const QString& name) const
{
    for (PackageOrElement* child : packagesAndElementsList()) {
        if (!child->isPackage() && (child->name() == name))
            return true;
    }
    return false;
}


bool Package::isPackageNameAlreadyUsed(const QString& name) const
{
    for (PackageOrElement* child : packagesAndElementsList()) {
        if (child->isPackage() && (child->name() == name))
            return true;
    }
    return false;
}


bool Package::needsToBeSaved() const
{
    // An empty package has no contents whose paths could bring it back, so it is saved even with
    // default values.
    return isEmpty() || !version().isEmpty() || !description().isEmpty() || (color() != SystemDocumentColor::GREY)
           || (icon() != SystemDocumentIcon::ICON_PACKAGE);
}


QJsonObject Package::exportToJsonObject() const
{
    QJsonObject json = PackageOrClass::exportToJsonObject();
    json.insert(JSON_KEY_IS_PACKAGE, true);
    return json;
}


void Package::initFromJsonObject(const QJsonObject& json, QList<JsonDocumentError>* errors, const QString& path)
{
    PackageOrClass::initFromJsonObject(json, errors, path);
    if ((errors != nullptr) && json.contains(JSON_KEY_DEFINITION))
        errors->append(JsonDocumentError(QStringLiteral("%1.%2 ignored, cannot define custom definition for a package")
                                             .arg(path, JSON_KEY_DEFINITION)));
}
