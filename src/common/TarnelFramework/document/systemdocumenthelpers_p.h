#ifndef SYSTEMDOCUMENTHELPERS_P_H
#define SYSTEMDOCUMENTHELPERS_P_H

// What the library readers share: messages go to a list that may be null, and
// paths are built only when there is a list to receive them.

#include <QList>
#include <QString>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/system/packageorelement.h>

namespace LibraryReader {

inline void error(QList<JsonDocumentError>* errors, const QString& message)
{
    if (errors != nullptr)
        errors->append(JsonDocumentError(message));
}

/// "%1.%2" of a path and a key, or empty without a list.
inline QString keyPath(QList<JsonDocumentError>* errors, const QString& path, const QString& key)
{
    return (errors != nullptr) ? QStringLiteral("%1.%2").arg(path, key) : QString();
}

/// "%1[%2]" of a path and an index, or empty without a list.
inline QString indexPath(QList<JsonDocumentError>* errors, const QString& path, qsizetype index)
{
    return (errors != nullptr) ? QStringLiteral("%1[%2]").arg(path).arg(index) : QString();
}

/// The number of package separators in @p fullyQualifiedName: 0 at the top of a tree.
inline qsizetype depth(const QString& fullyQualifiedName)
{
    return fullyQualifiedName.count(PackageOrElement::SUB_PACKAGE_SEPARATOR);
}

} // namespace LibraryReader

#endif // SYSTEMDOCUMENTHELPERS_P_H
