/*
 * Gives the search proxy the name of a DetailedType; a null pointer or another kind of object
 * fails the cast and yields an empty string.
 */
#include "qmlsortfilterdetailedtype.h"

#include <TarnelFramework/document/library/detailedtype.h>

QmlSortFilterDetailedType::QmlSortFilterDetailedType(QObject* parent)
    : QmlSearchSortFilterProxyModel(parent)
{
}


QmlSortFilterDetailedType::~QmlSortFilterDetailedType() = default;


QString QmlSortFilterDetailedType::_getString(QObject* object) const
{
    if (const auto* detailedType = qobject_cast<const DetailedType*>(object))
        return detailedType->name();
    return QString();
}
