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


void SortFilterTarnelLibraryPackageTreeItem::setRowsInOrder(int first, int count)
{
    _rowsInOrderBegin = first;
    _rowsInOrderEnd = first + count;
}


bool SortFilterTarnelLibraryPackageTreeItem::isLessThan(QObject* left, int leftRow, QObject* right, int rightRow) const
{
    if ((leftRow >= _rowsInOrderBegin) && (leftRow < _rowsInOrderEnd) && (rightRow >= _rowsInOrderBegin)
        && (rightRow < _rowsInOrderEnd))
        return leftRow < rightRow;
    // Only rows that filterAccepts() let in are sorted: both are tree items. A sort of many rows compares
    // each item many times, and a cast that asks the item's meta-object would read its private part every time.
    if ((left != nullptr) && (right != nullptr))
        return static_cast<TarnelLibraryPackageTreeItem*>(left)->isLessThan(static_cast<TarnelLibraryPackageTreeItem*>(right));
    return leftRow < rightRow;
}
