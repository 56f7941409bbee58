#ifndef REQUIREMENTPACKAGE_H
#define REQUIREMENTPACKAGE_H

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <TarnelFramework/document/library/packageorrequirement.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Package of the requirement tree. Its children are requirement
 * packages and requirements, in a user-chosen order that it keeps in each
 * child's `indexInParentPackage`.
 */
class TARNELFRAMEWORK_EXPORT RequirementPackage : public PackageOrRequirement
{
    Q_OBJECT

public:
    static const QString JSON_KEY_IS_PACKAGE;
    static const QString FALLBACK_NAME;

    RequirementPackage(const QString& plugin, const QString& uuid, QObject* parent = nullptr);
    ~RequirementPackage() override;

    /// The common keys plus "isPackage": true.
    QJsonObject exportToJsonObject() const override;

    /// The whole sub-tree flattened depth first, each package before its
    /// contents, without this package itself.
    QJsonArray exportChilrenToJsonArray() const;

    /// Appends @p child (not null) and announces it with packageOrElementAdded.
    void addPackageOrRequirement(PackageOrRequirement* child);
    /// Inserts @p child (not null) at @p index (0 <= index < number of children, asserted),
    /// renumbers the children after it, then emits packageOrElementMoved and packageOrElementAdded.
    void insertPackageOrRequirement(PackageOrRequirement* child, qsizetype index);
    /// Moves a child to @p index (0 <= index < number of children, asserted), renumbers
    /// the children in between and emits packageOrElementMoved; nothing when it is there.
    void movePackageOrRequirement(PackageOrRequirement* child, qsizetype index);
    /// Takes @p child (not null) out, emits packageOrElementRemoved, then deletes it at once
    /// (@p deleteIt) or detaches it; the children after it are renumbered.
    void removePackageOrRequirement(PackageOrRequirement* child, bool deleteIt);

    /// The direct child package named exactly @p name, or null.
    RequirementPackage* getRequirementPackageWithName(const QString& name) const;

private:
    void _renumberChildren(qsizetype from, qsizetype to);
};

#endif // REQUIREMENTPACKAGE_H
