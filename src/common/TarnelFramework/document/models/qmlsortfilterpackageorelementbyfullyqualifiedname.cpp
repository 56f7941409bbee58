#include "qmlsortfilterpackageorelementbyfullyqualifiedname.h"

#include <TarnelFramework/document/library/packageorelement.h>

QmlSortFilterPackageOrElementByFullyQualifiedName::QmlSortFilterPackageOrElementByFullyQualifiedName(QObject* parent)
    : QmlSearchSortFilterProxyModel(parent)
{
}

QmlSortFilterPackageOrElementByFullyQualifiedName::~QmlSortFilterPackageOrElementByFullyQualifiedName() = default;

QString QmlSortFilterPackageOrElementByFullyQualifiedName::_getString(QObject* object) const
{
    const PackageOrElement* element = qobject_cast<PackageOrElement*>(object);
    return (element != nullptr) ? element->fullyQualifiedName() : QString();
}
