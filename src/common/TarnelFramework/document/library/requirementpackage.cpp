/*
 * Keeps a package's children in order and flattens its sub-tree to JSON. The order lives twice, in
 * the inherited child list and in the index each child stores, so the methods that change the list
 * also number the children whose position is new. Inserting and moving do so before they emit
 * their signals, so receivers see indexes that match the list.
 */
#include "requirementpackage.h"

#include <cassert>

const QString RequirementPackage::JSON_KEY_IS_PACKAGE = QStringLiteral("isPackage");
const QString RequirementPackage::FALLBACK_NAME = QStringLiteral("Unnamed package");

RequirementPackage::RequirementPackage(const QString& plugin, const QString& uuid, QObject* parent)
    : PackageOrRequirement(plugin, uuid, true, parent)
{
}

RequirementPackage::~RequirementPackage() = default;

QJsonObject RequirementPackage::exportToJsonObject() const
{
    QJsonObject json = PackageOrRequirement::exportToJsonObject();
    json.insert(JSON_KEY_IS_PACKAGE, true);
    return json;
}

QJsonArray RequirementPackage::exportChilrenToJsonArray() const
{
    QJsonArray array;
    for (PackageOrElement* child : packagesAndElementsList())
    {
        auto* element = qobject_cast<PackageOrRequirement*>(child);
        if (element == nullptr)
            continue;
        array.append(element->exportToJsonObject());
        // A nested package's array is spliced in value by value, so a package P holding R1 and
        // followed by R2 comes out as P, R1, R2.
        if (auto* subPackage = qobject_cast<RequirementPackage*>(element))
        {
            const QJsonArray subArray = subPackage->exportChilrenToJsonArray();
            for (const QJsonValue& value : subArray)
                array.append(value);
        }
    }
    return array;
}

void RequirementPackage::addPackageOrRequirement(PackageOrRequirement* child)
{
    assert(child != nullptr);
    // The count before the append is the position the child is about to take, so its index is set
    // before packageOrElementAdded goes out.
    child->setindexInParentPackage(packagesAndElementsAsReference().count());
    addPackageOrElement(child);
}

void RequirementPackage::insertPackageOrRequirement(PackageOrRequirement* child, qsizetype index)
{
    assert(child != nullptr);
    auto& children = packagesAndElementsAsReference();
    // The bound is strict and tested before the insertion, so an index equal to the count is
    // refused; a child for the end goes through addPackageOrRequirement.
    assert((index >= 0) && (index < children.count()));

    children.insert(index, child);
    child->setParentPackage(this);
    _indexChild(child);
    child->setindexInParentPackage(index);
    // With three children and index 1, the count is now 4 and positions 2 and 3 are renumbered.
    _renumberChildren(index + 1, children.count() - 1);
    Q_EMIT packageOrElementMoved();
    Q_EMIT packageOrElementAdded(child);
}

void RequirementPackage::movePackageOrRequirement(PackageOrRequirement* child, qsizetype index)
{
    assert(child != nullptr);
    auto& children = packagesAndElementsAsReference();
    assert((index >= 0) && (index < children.count()));

    const qsizetype from = children.indexOf(child);
    assert(from >= 0);
    if (from == index)
        return;
    children.move(from, index);
    _renumberChildren(qMin(from, index), qMax(from, index));
    Q_EMIT packageOrElementMoved();
}

void RequirementPackage::removePackageOrRequirement(PackageOrRequirement* child, bool deleteIt)
{
    assert(child != nullptr);
    // The position is read first because the child may be deleted by the removal. It is -1 when
    // the child is not in the list, and then nothing is renumbered.
    const qsizetype from = packagesAndElementsAsReference().indexOf(child);
    removePackageOrElement(child, deleteIt);
    if (from >= 0)
        _renumberChildren(from, packagesAndElementsAsReference().count() - 1);
}

RequirementPackage* RequirementPackage::getRequirementPackageWithName(const QString& name) const
{
    return qobject_cast<RequirementPackage*>(getPackageWithName(name));
}

void RequirementPackage::_renumberChildren(qsizetype from, qsizetype to)
{
    const auto& children = packagesAndElementsList();
    // Both ends are inclusive. After the last of four children is removed the range is 3 to 2, so
    // the loop does nothing.
    for (qsizetype i = qMax(qsizetype(0), from); (i <= to) && (i < children.size()); ++i)
    {
        if (auto* element = qobject_cast<PackageOrRequirement*>(children.at(i)))
            element->setindexInParentPackage(i);
    }
}
