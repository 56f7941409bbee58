// Library: the variable tree, kept in memory only.

#include "library.h"

#include <cassert>

#include "library_p.h"

Variable* Library::createVariable(const QString& uuid)
{
    // Creates a detached variable; addVariable() registers it and places it in the tree.
    return new Variable(_generatePackageOrVariableUUID(uuid));
}

VariablePackage* Library::createVariablePackage(const QString& uuid)
{
    return new VariablePackage(_generatePackageOrVariableUUID(uuid));
}

VariablePackage* Library::_getOrCreateVariablePackage(const QString& path)
{
    return Internal::getOrCreatePackagePath(
        path, _variableRootPackage, [this](const QString& name, VariablePackage* parent) {
            // Used for each level of the path that is missing. The constructor takes no name, so
            // the name is set separately, before the package is registered and attached.
            auto* package = new VariablePackage(_generatePackageOrVariableUUID(QString()));
            package->setname(name);
            _registerPackageOrVariable(package);
            parent->addPackageOrElement(package);
            return package;
        });
}

void Library::addVariable(Variable* variable)
{
    assert(_variableRootPackage != nullptr);
    assert(variable != nullptr);
    // The variable is registered first and then placed by its own package path. Missing packages
    // on that path are created, and an empty or unusable path means the root package.
    _registerPackageOrVariable(variable);
    VariablePackage* parent = variable->package().isEmpty() ? nullptr
                                                            : _getOrCreateVariablePackage(variable->package());
    ((parent != nullptr) ? parent : _variableRootPackage)->addPackageOrElement(variable);
}

void Library::addVariablePackage(VariablePackage* package)
{
    assert(_variableRootPackage != nullptr);
    assert(package != nullptr);
    // Same placing rule as for variables. Packages and variables go into one shared UUID table,
    // which is why the lookups by UUID further down have to check the type.
    _registerPackageOrVariable(package);
    VariablePackage* parent = package->package().isEmpty() ? nullptr
                                                           : _getOrCreateVariablePackage(package->package());
    ((parent != nullptr) ? parent : _variableRootPackage)->addPackageOrElement(package);
}

bool Library::removeVariable(Variable* variable)
{
    assert(variable != nullptr);
    _unregisterPackageOrVariable(variable);
    // The parent is found by path, not by pointer, so the packages on the variable's path must
    // still be in the tree at this point.
    VariablePackage* parent = variable->package().isEmpty() ? _variableRootPackage
                                                            : getVariablePackageWithPath(variable->package());
    if (parent == nullptr)
    {
        qCritical() << "Variable with UUID" << variable->uuid()
                    << "can't exist in our package tree structure without all its packages in it";
        return false;
    }
    // The true makes the parent delete the variable, so it must not be used after this line.
    parent->removePackageOrElement(variable, true);
    return true;
}

bool Library::removeVariable(const QString& uuid)
{
    // The UUID may belong to a package. The cast then gives null and the call returns false
    // without touching that package.
    auto* variable = qobject_cast<Variable*>(getPackageOrVariableWithUUID(uuid));
    if (variable == nullptr)
        return false;
    return removeVariable(variable);
}

bool Library::removeVariablePackage(const QString& uuid)
{
    if (uuid.isEmpty())
        return false;
    auto* package = qobject_cast<VariablePackage*>(getPackageOrVariableWithUUID(uuid));
    if (package == nullptr)
    {
        qWarning() << "Variable package with UUID" << uuid << "doesn't exist";
        return false;
    }
    return _removeVariablePackage(package);
}

bool Library::_removeVariablePackage(VariablePackage* package)
{
    if (package == nullptr)
        return false;

    // The loop needs its own copy, because each recursive call takes a sub-package out of this
    // package's list. Children go before their package: a sub-package finds its parent by path,
    // which works only while that parent is still in the tree. Variables are just unregistered
    // here, not detached.
    const QList<PackageOrElement*> children = package->packagesAndElementsList();
    for (PackageOrElement* child : children)
    {
        if (auto* subPackage = qobject_cast<VariablePackage*>(child))
            _removeVariablePackage(subPackage);
        else
            _unregisterPackageOrVariable(child);
    }

    VariablePackage* parent = package->package().isEmpty() ? _variableRootPackage
                                                           : getVariablePackageWithPath(package->package());
    // An empty path leads to the root package. For the root itself that would make it its own
    // parent, and the second test keeps it from being removed from itself.
    if ((parent != nullptr) && (parent != package))
        parent->removePackageOrElement(package, false);
    // Unregistering reads the package, so it has to come before the deletion.
    _unregisterPackageOrVariable(package);
    delete package;
    return true;
}

bool Library::tryRemoveEmptyVariablePackage(VariablePackage* package)
{
    assert(package != nullptr);
    if (!package->isEmpty())
        return false;
    // Reached only for a package without children, so the loop over children has nothing to do and
    // no contents are lost.
    return _removeVariablePackage(package);
}
