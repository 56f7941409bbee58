#ifndef LIBRARY_P_H
#define LIBRARY_P_H

#include <QDebug>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <cassert>

#include <TarnelFramework/document/library/packageorelement.h>

// Algorithms shared by the four trees of the library, which differ only in
// their package type and in how a missing package is made.
namespace Internal {

/// The seed (trimmed when asked), or a fresh random UUID, redrawn while @p isTaken holds.
template <typename IsTaken>
QString generateLibraryUuid(const QString& seed, bool trimSeed, IsTaken isTaken)
{
    QString uuid = trimSeed ? seed.trimmed() : seed;
    if (uuid.isEmpty())
        uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    while (isTaken(uuid))
        uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return uuid;
}

/// Why @p path, beyond the limits of package paths, is refused (its start only is quoted).
inline QString packagePathRefusal(const QString& path)
{
    return QStringLiteral("Package path refused: it has more than %1 packages or %2 characters "
                          "(%3 characters, starting with '%4')")
        .arg(PackageOrElement::MAX_PACKAGE_PATH_DEPTH)
        .arg(PackageOrElement::MAX_PACKAGE_PATH_LENGTH)
        .arg(path.size())
        .arg(path.left(64));
}

/// The package reached by following @p path from @p start (not null); see Library::getPackageWithPath().
template <typename PackageType>
PackageType* walkPackagePath(const QString& path, PackageType* start)
{
    if (path.isEmpty())
        return nullptr;
    assert(start != nullptr);

    PackageType* current = start;
    const QStringList parts = path.split(PackageOrElement::SUB_PACKAGE_SEPARATOR, Qt::KeepEmptyParts,
                                         Qt::CaseSensitive);
    for (const QString& part : parts)
    {
        // Names are stored cleaned: a segment is looked up the same way.
        const QString name = PackageOrElement::cleanName(part);
        if (name.isEmpty())
        {
            qWarning() << "Empty sub-package in :" << path << "; ignore it";
            continue;
        }
        current = qobject_cast<PackageType*>(current->getPackageWithName(name));
        if (current == nullptr)
            return nullptr;
    }
    return current;
}

/**
 * @brief The package at @p path below @p root, each missing package made by
 * @p makeChild(name, parent), which registers and attaches it.
 *
 * Segments are cleaned like names; those left empty are skipped with a
 * warning. Null for an empty path or one with no segment left.
 */
template <typename PackageType, typename MakeChild>
PackageType* getOrCreatePackagePath(const QString& path, PackageType* root, MakeChild makeChild)
{
    if (path.isEmpty())
        return nullptr;
    assert(root != nullptr);
    if (!PackageOrElement::isPackagePathWithinLimits(path))
    {
        qWarning().noquote() << packagePathRefusal(path);
        return nullptr;
    }

    PackageType* current = nullptr;
    const QStringList parts = path.split(PackageOrElement::SUB_PACKAGE_SEPARATOR, Qt::KeepEmptyParts,
                                         Qt::CaseSensitive);
    for (const QString& part : parts)
    {
        // A segment made only of characters that names may not hold names nothing.
        const QString name = PackageOrElement::cleanName(part);
        if (name.isEmpty())
        {
            qWarning() << "Empty sub-package in :" << path << "; ignore it";
            continue;
        }
        PackageType* parent = (current != nullptr) ? current : root;
        auto* found = qobject_cast<PackageType*>(parent->getPackageWithName(name));
        current = (found != nullptr) ? found : makeChild(name, parent);
    }
    return current;
}

/// The path that the walks above follow: every segment cleaned, the empty ones dropped.
inline QString normalizedPackagePath(const QString& path)
{
    QStringList names;
    const QStringList parts = path.split(PackageOrElement::SUB_PACKAGE_SEPARATOR, Qt::SkipEmptyParts);
    for (const QString& part : parts)
    {
        const QString name = PackageOrElement::cleanName(part);
        if (!name.isEmpty())
            names.append(name);
    }
    return names.join(PackageOrElement::SUB_PACKAGE_SEPARATOR);
}

/// Whether moving @p element into @p targetPath would put a package inside itself.
inline bool isMoveIntoItself(const PackageOrElement* element, const QString& targetPath)
{
    if (!element->isPackage())
        return false;
    const QString target = normalizedPackagePath(targetPath);
    const QString& own = element->fullyQualifiedName();
    return (target == own) || target.startsWith(own + PackageOrElement::SUB_PACKAGE_SEPARATOR);
}

/**
 * @brief Whether every package path below @p element stays within the limits of
 * package paths once @p element is moved into the package at @p targetPath.
 *
 * A path beyond them would be refused when the saved file is read again, so the
 * first one found is warned about with the readers' refusal.
 */
inline bool isMoveWithinPathLimits(const PackageOrElement* element, const QString& targetPath)
{
    const QString target = normalizedPackagePath(targetPath);
    // A target beyond the limits itself is refused where it would be made.
    if (!element->isPackage() || !PackageOrElement::isPackagePathWithinLimits(target))
        return true;
    const PackageOrElement* oldParent = element->parentPackage();
    const qsizetype oldPrefix = (oldParent == nullptr || oldParent->fullyQualifiedName().isEmpty())
                                    ? 0
                                    : oldParent->fullyQualifiedName().size() + PackageOrElement::SUB_PACKAGE_SEPARATOR.size();
    QList<const PackageOrElement*> pending{element};
    while (!pending.isEmpty())
    {
        const PackageOrElement* package = pending.takeLast();
        const QString below = package->fullyQualifiedName().mid(oldPrefix);
        const QString moved = target.isEmpty() ? below : target + PackageOrElement::SUB_PACKAGE_SEPARATOR + below;
        if (!PackageOrElement::isPackagePathWithinLimits(moved))
        {
            qWarning().noquote() << "Can not move" << element->fullyQualifiedName() << "into" << target << ":"
                                 << packagePathRefusal(moved);
            return false;
        }
        for (const PackageOrElement* child : package->packagesAndElementsList())
        {
            if (child->isPackage())
                pending.append(child);
        }
    }
    return true;
}

} // namespace Internal

#endif // LIBRARY_P_H
