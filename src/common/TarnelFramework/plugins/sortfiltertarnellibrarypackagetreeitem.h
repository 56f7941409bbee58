#ifndef SORTFILTERTARNELLIBRARYPACKAGETREEITEM_H
#define SORTFILTERTARNELLIBRARYPACKAGETREEITEM_H

#include <ZqQuick/base/zqsortfilterproxymodel.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief The rows of a library package tree in tree order: a package before its
 * content, sub-packages and their content before the package's own elements
 * (TarnelLibraryPackageTreeItem::isLessThan). Objects that are not tree items are
 * left out and keep their source order among themselves.
 */
class TARNELFRAMEWORK_EXPORT SortFilterTarnelLibraryPackageTreeItem : public ZqSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit SortFilterTarnelLibraryPackageTreeItem(QObject* parent = nullptr);
    ~SortFilterTarnelLibraryPackageTreeItem() override;

    /**
     * @brief Tells that the source rows [@p first, @p first + @p count) hold tree items
     * already in tree order (none sorts before the row above it), until it is called
     * again with @p count 0: two of those rows are then compared by their rows alone.
     *
     * For whoever inserts many rows that it sorted itself: the sort of the insertion
     * then reads none of their items.
     */
    void setRowsInOrder(int first, int count);

protected:
    bool filterAccepts(QObject* item, int sourceRow) const override;
    bool isLessThan(QObject* left, int leftRow, QObject* right, int rightRow) const override;

private:
    int _rowsInOrderBegin = 0;
    int _rowsInOrderEnd = 0;
};

#endif // SORTFILTERTARNELLIBRARYPACKAGETREEITEM_H
