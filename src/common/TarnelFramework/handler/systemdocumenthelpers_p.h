#ifndef SYSTEMDOCUMENTHELPERS_P_H
#define SYSTEMDOCUMENTHELPERS_P_H

// What the library readers share: messages go to a list that may be null, and
// paths are built only when there is a list to receive them.

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <iterator>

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

/// @p head, @p opening, the decimal digits of @p number and @p closing, built in one allocation:
/// readers make such texts for every element they read.
inline QString withNumber(const QString& head, char16_t opening, qint64 number, QStringView closing = {})
{
    char16_t digits[24];
    qsizetype first = qsizetype(std::size(digits));
    quint64 rest = (number < 0) ? quint64(0) - quint64(number) : quint64(number);
    do
    {
        digits[--first] = char16_t(u'0' + (rest % 10));
        rest /= 10;
    } while (rest != 0);
    if (number < 0)
        digits[--first] = u'-';
    const QStringView text(digits + first, qsizetype(std::size(digits)) - first);
    QString result;
    result.reserve(head.size() + 1 + text.size() + closing.size());
    result.append(head);
    result.append(QChar(opening));
    result.append(text);
    result.append(closing);
    return result;
}

/// "%1[%2]" of a path and an index, or empty without a list.
inline QString indexPath(QList<JsonDocumentError>* errors, const QString& path, qsizetype index)
{
    return (errors != nullptr) ? withNumber(path, u'[', index, u"]") : QString();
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
