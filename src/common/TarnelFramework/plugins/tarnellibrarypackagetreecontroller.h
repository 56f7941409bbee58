#ifndef TARNELLIBRARYPACKAGETREECONTROLLER_H
#define TARNELLIBRARYPACKAGETREECONTROLLER_H

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/plugins/basetarnellibrarycontroller.h>
#include <TarnelFramework/plugins/sortfiltertarnellibrarypackagetreeitem.h>
#include <TarnelFramework/plugins/tarnellibrarypackagetreeitem.h>
#include <TarnelFramework/tarnelframework_export.h>

class PackageOrElement;
class SystemDocument;

/**
 * @brief Ready-made controller of a library view that shows one section of the
 * library as a tree: lazy expansion, selection by mouse and keyboard, drop rules
 * and unique names.
 *
 * The visible rows are a flat list of TarnelLibraryPackageTreeItem objects
 * (`listViewModel`, in insertion order; the controller creates and deletes them)
 * shown in tree order through `currentList`. Only expanded packages have their
 * content listed; the controller follows additions and removals in them.
 *
 * A plug-in derives from it, answers the pure virtual questions (root package,
 * drag MIME type, name test, detached title, deletion), gives its items their
 * depth and expandability in its _createPackageTreeItem() override (root row
 * depth 0, every other row depth > 0), and calls _initiateListViewModel() at the
 * end of its own constructor; later document changes rebuild the tree by
 * themselves. The controller never edits the library: moves, deletions and
 * creations are the plug-in's, through the document handler's undoable edits.
 *
 * Without a left panel the controller never has rows. GUI thread only; native
 * ownership towards QML.
 */
class TARNELFRAMEWORK_EXPORT TarnelLibraryPackageTreeController : public BaseTarnelLibraryController
{
    Q_OBJECT
    Q_PROPERTY(TarnelLibraryPackageTreeItem* rootPackageTreeItem READ rootPackageTreeItem
                   NOTIFY rootPackageTreeItemChanged)
    Q_PROPERTY(PackageOrElement* selectedPackageOrElement READ selectedPackageOrElement
                   NOTIFY selectedPackageOrElementChanged)
    Q_PROPERTY(AbstractZqCustomItemListModel* listViewModel READ listViewModel CONSTANT)
    Q_PROPERTY(SortFilterTarnelLibraryPackageTreeItem* currentList READ currentList CONSTANT)
    Q_PROPERTY(qsizetype nbSelectedPackageTreeItem READ nbSelectedPackageTreeItem
                   NOTIFY nbSelectedPackageTreeItemChanged)

public:
    TarnelLibraryPackageTreeController(bool isPrimaryWindow, bool leftPanelVisible, QObject* parent = nullptr);
    /// Deletes every item.
    ~TarnelLibraryPackageTreeController() override;

    TarnelLibraryPackageTreeItem* rootPackageTreeItem() const { return _rootPackageTreeItem; }
    void setrootPackageTreeItem(TarnelLibraryPackageTreeItem* value);

    PackageOrElement* selectedPackageOrElement() const { return _selectedPackageOrElement; }
    /// Also opens the packages of the element's path; a detached window asks for a new title.
    void setselectedPackageOrElement(PackageOrElement* value);

    AbstractZqCustomItemListModel* listViewModel() { return &_listViewModel; }
    const ZqCustomItemListModel<TarnelLibraryPackageTreeItem>& listViewModelAsReference() const
    {
        return _listViewModel;
    }
    SortFilterTarnelLibraryPackageTreeItem* currentList() { return &_currentList; }

    qsizetype nbSelectedPackageTreeItem() const { return _selectedPackageTreeItems.size(); }
    /// The selected items in the order of their rows in the current list.
    const QList<TarnelLibraryPackageTreeItem*>& selectedPackageTreeItems() const { return _selectedPackageTreeItems; }
    TarnelLibraryPackageTreeItem* selectionStart() const { return _selectionStart; }

    /// The selected items without a selected ancestor, in selection order; empty without a selection.
    QList<TarnelLibraryPackageTreeItem*> topMostSelectedTreeItem() const;

    //
    // Selection, by click and by keyboard.
    //

    Q_INVOKABLE void selectPackageTreeItem(TarnelLibraryPackageTreeItem* item);
    Q_INVOKABLE void multipleControlSelectPackageTreeItem(TarnelLibraryPackageTreeItem* item);
    Q_INVOKABLE void multipleShiftSelectPackageTreeItem(TarnelLibraryPackageTreeItem* item);
    Q_INVOKABLE void selectPreviousPackageTreeItem(TarnelLibraryPackageTreeItem* item, bool multiSelection);
    Q_INVOKABLE void selectNextPackageTreeItem(TarnelLibraryPackageTreeItem* item, bool multiSelection);
    Q_INVOKABLE void expandSelectedTreeItem();
    Q_INVOKABLE void collapseSelectedTreeItem();
    /// Whether the item of @p packageOrElement is selected; @p qmlFlag is ignored and only lets
    /// a QML binding evaluate again when the value it passes changes.
    Q_INVOKABLE bool doesPackageOrElementBelongToSelectedItems(PackageOrElement* packageOrElement,
                                                               const QVariant& qmlFlag = QVariant());

    //
    // Drops: every answer is for the target row under the pointer.
    //

    Q_INVOKABLE bool canHandleDragNDropFormats(const QStringList& formats) const;
    Q_INVOKABLE bool canHandleDragNDropPackageOrElement(TarnelLibraryPackageTreeItem* target,
                                                        PackageOrElement* dragged);
    Q_INVOKABLE bool canHandleDragNDropSelectedItems(TarnelLibraryPackageTreeItem* target);
    /// Highlights (or not) the row of the package that would receive a drop on @p item.
    Q_INVOKABLE void updateHighlightForDrag(TarnelLibraryPackageTreeItem* item, bool highlight);

    //
    // Virtual operations, after the three of the controller base.
    //

    Q_INVOKABLE virtual void expandPackageTreeItem(TarnelLibraryPackageTreeItem* item);
    Q_INVOKABLE virtual void collapsePackageTreeItem(TarnelLibraryPackageTreeItem* item);
    /// Deletes the selected elements through the document handler.
    Q_INVOKABLE virtual void deleteSelectedPackageTreeItem() = 0;
    /// Whether dropped @p urls can be imported here; false by default.
    Q_INVOKABLE virtual bool canHandleDragNDropUrls(const QList<QUrl>& urls) const;
    Q_INVOKABLE virtual void handleExternalDrop(PackageOrElement* target, const QList<QUrl>& urls);
    /// Moves the selected elements into @p packagePath (empty: the root package).
    Q_INVOKABLE virtual void moveSelectedPackageTreeItem(const QString& packagePath);
    Q_INVOKABLE virtual void movePackageOrElementToPackage(PackageOrElement* packageOrElement,
                                                           const QString& packagePath);

Q_SIGNALS:
    void rootPackageTreeItemChanged();
    void selectedPackageOrElementChanged();
    void nbSelectedPackageTreeItemChanged();
    /// Asks the view to scroll to row @p index of the current list and give it the focus.
    void ensurePackageTreeItemVisibilityAndFocus(qsizetype index);

protected:
    /// The root package of this view in @p document; never null.
    virtual PackageOrElement* _rootPackage(SystemDocument* document) = 0;
    /// Whether the row of @p packageOrElement stays when the root row is collapsed; false by default.
    virtual bool _isKeptWhenRootIsCollapsed(PackageOrElement* packageOrElement) const;
    /// Called before @p items leave the list and are deleted.
    virtual void _onPackageTreeItemsAboutToBeRemoved(const QList<TarnelLibraryPackageTreeItem*>& items);
    /// The title asked for by a detached window.
    virtual QString _detachedWindowTitle() = 0;
    virtual void _onSelectedPackageOrElementAboutToChange(PackageOrElement* previous);
    virtual void _onSelectedPackageOrElementChanged(PackageOrElement* current);
    /// Whether @p element lies below the package @p ancestor (both not null).
    virtual bool _isDescendantOf(PackageOrElement* element, PackageOrElement* ancestor) const;
    /// Whether @p name is taken in the package @p packagePath, among packages or among elements.
    virtual bool _isNameUsedIn(const QString& packagePath, const QString& name, bool isPackage) const = 0;
    /// The item of a row; the base gives depth 0 and no expander. Null leaves the element without a row.
    virtual TarnelLibraryPackageTreeItem* _createPackageTreeItem(bool isRootPackage,
                                                                 PackageOrElement* packageOrElement);
    /// The MIME type that this tree's own drags carry.
    virtual QString _dragNDropMimeType() const = 0;
    virtual bool _packageOrElementCanBeMoved(PackageOrElement* packageOrElement) const;

    /// The item of @p packageOrElement (not null), or null.
    TarnelLibraryPackageTreeItem* _getPackageTreeItem(PackageOrElement* packageOrElement) const;
    void _selectPackageOrElementAndResetMultiSelection(PackageOrElement* packageOrElement);
    void _resetMultipleSelection();
    void _selectPackageTreeItem(TarnelLibraryPackageTreeItem* item, bool selected);
    /// Takes @p items out of the list and deletes them at once.
    void _deletePackageTreeItem(const QList<TarnelLibraryPackageTreeItem*>& items);
    /// Opens every package of @p packagePath that has a row, outermost first.
    void _expandPackageAndParentPackages(const QString& packagePath);
    /// @p candidate cleaned and, when taken, numbered with the next free "_N" suffix;
    /// @p acceptedName lets an element keep its own current name.
    QString _generateValidNameIn(const QString& packagePath, const QString& candidate, bool isPackage,
                                 const QString& acceptedName = QString()) const;

protected Q_SLOTS:
    /// Rebuilds the tree from the current document's root package (nothing without a left panel).
    void _initiateListViewModel();
    virtual void _onPackageOrElementMoved();

private Q_SLOTS:
    void _addPackageOrElementToListViewModel(PackageOrElement* child);
    void _removePackageOrElementFromListViewModel(PackageOrElement* child);
    void _updateDetachedWindowTitle();
    void _onSelectedPackageOrElementDestroyed();
    void _onRootPackageTreeItemDestroyed();
    void _onPackageTreeItemElementChanged();

private:
    Q_DISABLE_COPY_MOVE(TarnelLibraryPackageTreeController)

    void _subscribeToPackage(PackageOrElement* package);
    void _unsubscribeFromPackage(PackageOrElement* package);
    void _appendItems(const QList<TarnelLibraryPackageTreeItem*>& items);
    /// The package that receives a drop on @p item: its element or the nearest package above it.
    PackageOrElement* _targetPackageOf(TarnelLibraryPackageTreeItem* item) const;
    qsizetype _rowOf(TarnelLibraryPackageTreeItem* item) const;
    TarnelLibraryPackageTreeItem* _itemAtRow(qsizetype row) const;
    /// Selection moved by the arrow keys to @p row, a row of depth > 0.
    void _selectByKey(qsizetype row, bool multiSelection);
    void _selectRange(qsizetype start, qsizetype end);
    void _deselectRunUpwards(qsizetype fromIndex);
    void _deselectRunDownwards(qsizetype fromIndex);
    void _deselectRow(TarnelLibraryPackageTreeItem* item);
    bool _hasUnselectedRow(qsizetype start, qsizetype end) const;

    const bool _hasTree;
    TarnelLibraryPackageTreeItem* _rootPackageTreeItem = nullptr;
    PackageOrElement* _selectedPackageOrElement = nullptr;
    ZqCustomItemListModel<TarnelLibraryPackageTreeItem> _listViewModel;
    SortFilterTarnelLibraryPackageTreeItem _currentList;
    QList<TarnelLibraryPackageTreeItem*> _selectedPackageTreeItems;
    TarnelLibraryPackageTreeItem* _selectionStart = nullptr;
    // Items by element, so that finding the row of an element does not scan the
    // whole list when a package of thousands of elements opens.
    QHash<const PackageOrElement*, TarnelLibraryPackageTreeItem*> _itemsByElement;
    // The key under which each item is indexed, kept because an item's element
    // becomes null when the element is destroyed.
    QHash<const TarnelLibraryPackageTreeItem*, const PackageOrElement*> _elementKeyOfItem;
};

#endif // TARNELLIBRARYPACKAGETREECONTROLLER_H
