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

protected:
    bool filterAccepts(QObject* item, int sourceRow) const override;
    bool isLessThan(QObject* left, int leftRow, QObject* right, int rightRow) const override;
};

#endif // SORTFILTERTARNELLIBRARYPACKAGETREEITEM_H
