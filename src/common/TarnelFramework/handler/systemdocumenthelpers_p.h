#ifndef SYSTEMDOCUMENTHELPERS_P_H
#define SYSTEMDOCUMENTHELPERS_P_H

// What the library readers share: messages go to a list that may be null, and
// paths are built only when there is a list to receive them.

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/library/packageorelement.h>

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

/// The element @p index of @p array as @p object; false, with "%1 must be an object", when it is none.
inline bool objectAt(const QJsonArray& array, qsizetype index, QList<JsonDocumentError>* errors,
                     const QString& elementPath, QJsonObject& object)
{
    if (!array.at(index).isObject())
    {
        error(errors, QStringLiteral("%1 must be an object").arg(elementPath));
        return false;
    }
    object = array.at(index).toObject();
    return true;
}

/**
 * @brief Calls @p visit(prefix, segment, parentPath) for each prefix of the
 * "::"-separated @p packagePath, shortest first: the first segment, then the
 * first two joined, and so on (empty segments are kept).
 */
template <typename Visit>
void forEachPackagePrefix(const QString& packagePath, Visit visit)
{
    if (packagePath.isEmpty())
        return;
    const QStringList segments = packagePath.split(PackageOrElement::SUB_PACKAGE_SEPARATOR);
    QString parentPath;
    for (qsizetype index = 0; index < segments.size(); ++index)
    {
        const QString prefix =
            (index == 0) ? segments.at(0) : parentPath + PackageOrElement::SUB_PACKAGE_SEPARATOR + segments.at(index);
        visit(prefix, segments.at(index), parentPath);
        parentPath = prefix;
    }
}

/// Whether @p packagePath (cleaned) lies within the limits of package paths; else false, with
/// "%1 package path has more than ... %4 with UUID (%5) is ignored" (@p kind: "Class", "Package"...).
inline bool packagePathWithinLimits(QList<JsonDocumentError>* errors, const QString& elementPath,
                                    const QString& packagePath, const QString& kind, const QString& uuid)
{
    if (PackageOrElement::isPackagePathWithinLimits(packagePath))
        return true;
    error(errors, QStringLiteral("%1 package path has more than %2 packages or %3 characters. "
                                 "%4 with UUID (%5) is ignored")
                      .arg(elementPath)
                      .arg(PackageOrElement::MAX_PACKAGE_PATH_DEPTH)
                      .arg(PackageOrElement::MAX_PACKAGE_PATH_LENGTH)
                      .arg(kind, uuid));
    return false;
}

/// The number of package separators in @p fullyQualifiedName: 0 at the top of a tree.
inline qsizetype depth(const QString& fullyQualifiedName)
{
    return fullyQualifiedName.count(PackageOrElement::SUB_PACKAGE_SEPARATOR);
}

} // namespace LibraryReader

#endif // SYSTEMDOCUMENTHELPERS_P_H
