// SystemDocumentHandler: editing of classes and packages of the library.

#include "systemdocumenthandler.h"

#include <cassert>

#include <TarnelFramework/document/system/class.h>
#include <TarnelFramework/document/system/package.h>

namespace {

// Decides whether a class or a package of the library may be deleted, and reports the reasons
// against it through optional flags. The package check flattens the package and its subpackages
// into a list of classes, runs the class check on each and translates the reasons found into
// package reasons.
void s_collectClasses(PackageOrElement* package, QList<Class*>& classes)
{
    for (PackageOrElement* child : package->packagesAndElementsAsReference().toList())
    {
        if (auto* systemClass = qobject_cast<Class*>(child))
            classes.append(systemClass);
        else if (child->isPackage())
            s_collectClasses(child, classes);
    }
}

} // namespace

bool SystemDocumentHandler::canDeleteClass(Class* systemClass, CanDeleteClassFlags* reasons) const
{
    assert(systemClass != nullptr);
    CanDeleteClassFlags found;
    if (systemClass->immutable())
        found |= CanDeleteClassFlag::IsImmutable;
    // Instances of the class in the current system view are checked here once
    // the system view model is part of the framework.
    const bool canDelete = !found.testFlag(CanDeleteClassFlag::IsImmutable);
    // Merged into the flags the caller already holds, so a variable reused for several classes
    // accumulates their reasons.
    if (reasons != nullptr)
        *reasons |= found;
    return canDelete;
}

bool SystemDocumentHandler::canDeletePackage(Package* package, CanDeletePackageFlags* reasons) const
{
    assert(package != nullptr);
    // An empty qualified name marks the root package, refused whatever it contains.
    if (package->fullyQualifiedName().isEmpty())
    {
        if (reasons != nullptr)
            *reasons = CanDeletePackageFlag::IsRootPackage;
        return false;
    }

    QList<Class*> classes;
    s_collectClasses(package, classes);

    bool canDelete = true;
    CanDeletePackageFlags found;
    for (Class* classToDelete : std::as_const(classes))
    {
        assert(classToDelete != nullptr);
        CanDeleteClassFlags classReasons;
        // A refused class does not end the loop, so the reasons cover the whole tree. With three
        // classes of which the second is immutable, the result is false with HasImmutableClass; a
        // package without classes gives true.
        if (canDeleteClass(classToDelete, &classReasons))
            continue;
        canDelete = false;
        if (classReasons.testFlag(CanDeleteClassFlag::IsImmutable))
            found |= CanDeletePackageFlag::HasImmutableClass;
        if (classReasons.testFlag(CanDeleteClassFlag::HasRunningInstance))
            found |= CanDeletePackageFlag::HasClassWithRunningInstance;
        if (classReasons.testFlag(CanDeleteClassFlag::HasInstanceContainingRunningAgents))
            found |= CanDeletePackageFlag::HasClassWithInstanceContainingRunningAgents;
    }
    if (reasons != nullptr)
        *reasons |= found;
    return canDelete;
}
