#include "sortfiltertarnellibrarypackagetreeitem.h"

#include <TarnelFramework/plugins/tarnellibrarypackagetreeitem.h>


SortFilterTarnelLibraryPackageTreeItem::SortFilterTarnelLibraryPackageTreeItem(QObject* parent)
    : ZqSortFilterProxyModel(parent)
{
}


SortFilterTarnelLibraryPackageTreeItem::~SortFilterTarnelLibraryPackageTreeItem() = default;


bool SortFilterTarnelLibraryPackageTreeItem::filterAccepts(QObject* item, int sourceRow) const
{
    Q_UNUSED(sourceRow)
    return qobject_cast<TarnelLibraryPackageTreeItem*>(item) != nullptr;
}


bool SortFilterTarnelLibraryPackageTreeItem::isLessThan(QObject* left, int leftRow, QObject* right, int rightRow) const
{
    auto* leftItem = qobject_cast<TarnelLibraryPackageTreeItem*>(left);
    auto* rightItem = qobject_cast<TarnelLibraryPackageTreeItem*>(right);
    if ((leftItem != nullptr) && (rightItem != nullptr))
        return leftItem->isLessThan(rightItem);
    return leftRow < rightRow;
}
