/*
 * Keeps a package hierarchy as a flat list of row items, opens and closes packages by adding and
 * removing rows, and handles selection and drop targets. _listViewModel holds the items in
 * insertion order and _currentList presents them sorted; the selection code counts in rows of
 * _currentList, translated by _rowOf() and _itemAtRow(). A document change rebuilds the list from
 * the root package. Expanding a package subscribes to its signals, and rows then come and go
 * through _appendItems() and _deletePackageTreeItem(), which keep the element lookups in step with
 * the list. Selection state is the current element, the selected items in row order and the anchor
 * _selectionStart, and these must change together.
 */
#include "tarnellibrarypackagetreecontroller.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cassert>
#include <vector>

#include <TarnelFramework/document/library/packageorelement.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>


namespace {

// The children of one package in the order of tree views (packages first, then names without regard to case,
// then with), each name folded once instead of at every comparison.
void s_sortChildrenByName(QList<PackageOrElement*>& children)
{
    // Sort record of one child. The node is borrowed, so the records may be dropped after the sort
    // without touching the elements.
    struct Key
    {
        bool isElement;
        QString folded;
        PackageOrElement* node;
    };
    std::vector<Key> keys;
    keys.reserve(size_t(children.size()));
    // Every child is dereferenced here, so the list must hold no null pointer;
    // expandPackageTreeItem() filters them out before the call.
    for (PackageOrElement* child : std::as_const(children))
        keys.push_back({!child->isPackage(), child->name().toCaseFolded(), child});
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        // When the kinds differ, a comes first exactly when b is the element, which puts packages
        // on top.
        if (a.isElement != b.isElement)
            return b.isElement;
        // Both names are already folded, so a case-sensitive comparison is enough to ignore case.
        if (const int folded = QString::compare(a.folded, b.folded, Qt::CaseSensitive); folded != 0)
            return folded < 0;
        // Names that differ in case alone still get a fixed order: a package "Zoo" with elements
        // "alpha" and "Alpha" gives Zoo, Alpha, alpha, since 'A' sorts before 'a'.
        return QString::compare(a.node->name(), b.node->name(), Qt::CaseSensitive) < 0;
    });
    for (size_t index = 0; index < keys.size(); ++index)
        children[qsizetype(index)] = keys[index].node;
}

} // namespace


TarnelLibraryPackageTreeController::TarnelLibraryPackageTreeController(bool isPrimaryWindow, bool leftPanelVisible,
                                                                       QObject* parent)
    : BaseTarnelLibraryController(isPrimaryWindow, leftPanelVisible, parent)
    , _hasTree(leftPanelVisible)
{
    // Without a tree the models stay unlinked and documentChanged is not connected;
    // _initiateListViewModel() tests the same flag, so a direct call does nothing either.
    if (!_hasTree)
        return;
    _currentList.setSourceModel(&_listViewModel);
    // The tree itself is built by the plug-in once its own constructor has run:
    // _rootPackage() cannot be called from here.
    connect(&SystemDocumentHandler::instance(), &SystemDocumentHandler::documentChanged, this,
            &TarnelLibraryPackageTreeController::_initiateListViewModel);
}


// Takes everything apart without going through _deletePackageTreeItem(), so neither the removal
// hook nor the change signals run during destruction. The items have no QObject parent and must be
// deleted here.
TarnelLibraryPackageTreeController::~TarnelLibraryPackageTreeController()
{
    disconnect(&SystemDocumentHandler::instance(), &SystemDocumentHandler::documentChanged, this,
               &TarnelLibraryPackageTreeController::_initiateListViewModel);
    if (_selectedPackageOrElement != nullptr)
        disconnect(_selectedPackageOrElement, nullptr, this, nullptr);
    // A copy, because the model is cleared before the items are deleted and the pointers are still
    // needed then.
    const QList<TarnelLibraryPackageTreeItem*> items = _listViewModel.toList();
    for (TarnelLibraryPackageTreeItem* item : items)
    {
        if ((item->packageOrElement() != nullptr) && item->packageOrElement()->isPackage())
            _unsubscribeFromPackage(item->packageOrElement());
        // This also cuts the destroyed signal of the root item, so deleting it below does not call
        // back into this object.
        disconnect(item, nullptr, this, nullptr);
    }
    _rootPackageTreeItem = nullptr;
    _selectionStart = nullptr;
    _selectedPackageTreeItems.clear();
    // The sorted list lets go of its source first, so that it does not have to follow the clearing
    // of the rows.
    _currentList.setSourceModel(nullptr);
    _listViewModel.clear();
    // Deletion comes last, when neither model can hand out one of these pointers any more.
    qDeleteAll(items);
}


//
// Properties
//

void TarnelLibraryPackageTreeController::setrootPackageTreeItem(TarnelLibraryPackageTreeItem* value)
{
    // Setting the same item again must not connect destroyed a second time or announce a change
    // that did not happen.
    if (_rootPackageTreeItem == value)
        return;
    if (_rootPackageTreeItem != nullptr)
        disconnect(_rootPackageTreeItem, &QObject::destroyed, this,
                   &TarnelLibraryPackageTreeController::_onRootPackageTreeItemDestroyed);
    _rootPackageTreeItem = value;
    if (_rootPackageTreeItem != nullptr)
        connect(_rootPackageTreeItem, &QObject::destroyed, this,
                &TarnelLibraryPackageTreeController::_onRootPackageTreeItemDestroyed);
    Q_EMIT rootPackageTreeItemChanged();
}


// Changes the current element and its connections, and opens the packages above it. It does not
// mark a row as selected: _selectPackageOrElementAndResetMultiSelection() does that afterwards.
void TarnelLibraryPackageTreeController::setselectedPackageOrElement(PackageOrElement* value)
{
    if (_selectedPackageOrElement == value)
        return;
    if (_selectedPackageOrElement != nullptr)
    {
        // The hook runs while the member still holds the old element, so an override can compare
        // or save its state.
        _onSelectedPackageOrElementAboutToChange(_selectedPackageOrElement);
        disconnect(_selectedPackageOrElement, &PackageOrElement::nameChanged, this,
                   &TarnelLibraryPackageTreeController::_updateDetachedWindowTitle);
        disconnect(_selectedPackageOrElement, &QObject::destroyed, this,
                   &TarnelLibraryPackageTreeController::_onSelectedPackageOrElementDestroyed);
    }
    // From here on the member names the new element; the hook below already sees it, but rows and
    // listeners follow later.
    _selectedPackageOrElement = value;
    if (_selectedPackageOrElement != nullptr)
    {
        _onSelectedPackageOrElementChanged(_selectedPackageOrElement);
        connect(_selectedPackageOrElement, &PackageOrElement::nameChanged, this,
                &TarnelLibraryPackageTreeController::_updateDetachedWindowTitle);
        connect(_selectedPackageOrElement, &QObject::destroyed, this,
                &TarnelLibraryPackageTreeController::_onSelectedPackageOrElementDestroyed);
        // The element has a row only if each package on its path is open, so the path is expanded
        // before the change is announced.
        _expandPackageAndParentPackages(_selectedPackageOrElement->package());
    }
    // The primary window keeps its title; a detached one is named after its selected element.
    if (!isPrimaryWindow())
        Q_EMIT setwindowTitle(_detachedWindowTitle());
    Q_EMIT selectedPackageOrElementChanged();
}


//
// Building, expanding and collapsing
//

void TarnelLibraryPackageTreeController::_initiateListViewModel()
{
    if (!_hasTree)
        return;
    // The selection is reset while its items still exist, because the reset calls setisSelected()
    // on each of them.
    _resetMultipleSelection();
    if (_listViewModel.count() > 0)
        _deletePackageTreeItem(_listViewModel.toList());

    // With no document the tree simply stays empty, the old rows being gone already.
    SystemDocument* document = SystemDocumentHandler::instance().document();
    if (document == nullptr)
        return;
    PackageOrElement* rootPackage = _rootPackage(document);
    assert(rootPackage != nullptr && "rootPackage");
    TarnelLibraryPackageTreeItem* vmRootPackage = _createPackageTreeItem(true, rootPackage);
    assert(vmRootPackage != nullptr && "vmRootPackage");
    // The root item is registered and listed before it is expanded, because expanding adds rows
    // for the children, not for the item itself.
    setrootPackageTreeItem(vmRootPackage);
    _appendItems({vmRootPackage});
    expandPackageTreeItem(vmRootPackage);
}


// Adds one level of rows below a package. Does nothing if the item is already expanded; the item
// must stand for a package, as the asserts demand.
void TarnelLibraryPackageTreeController::expandPackageTreeItem(TarnelLibraryPackageTreeItem* item)
{
    assert(item != nullptr && "packageTreeItem");
    if (item->isExpanded())
        return;
    PackageOrElement* package = item->packageOrElement();
    assert(package != nullptr && "package");
    assert(package->isPackage() && "package->isPackage()");

    // A package is followed only while it is open: a child added to a closed one creates no row,
    // and is picked up from the package's list at the next expansion.
    _subscribeToPackage(package);
    // The rows come in tree order, sorted here, so that the current list's sort of the insertion reads no item: a
    // sort through the list compares items scattered in memory, many times each.
    QList<PackageOrElement*> shown;
    for (PackageOrElement* child : package->packagesAndElementsList())
    {
        // A child may have a row already, for instance one that _isKeptWhenRootIsCollapsed()
        // spared when the root was closed; a second item for it would break the one-to-one lookup.
        if ((child != nullptr) && (_getPackageTreeItem(child) == nullptr))
            shown.append(child);
    }
    s_sortChildrenByName(shown);
    QList<TarnelLibraryPackageTreeItem*> newItems;
    newItems.reserve(shown.size());
    for (PackageOrElement* child : std::as_const(shown))
    {
        if (TarnelLibraryPackageTreeItem* childItem = _createPackageTreeItem(false, child))
            newItems.append(childItem);
    }
    // The order of the items is theirs to say: the sort by name above is the usual one, checked.
    const auto itemLessThan = [](TarnelLibraryPackageTreeItem* a, TarnelLibraryPackageTreeItem* b) {
        return a->isLessThan(b);
    };
    // A list is sorted when no item is less than its predecessor, so 4000 children cost 3999
    // comparisons; the full sort runs only when the first misplaced pair is found.
    for (qsizetype index = 1; index < newItems.size(); ++index)
    {
        if (itemLessThan(newItems.at(index), newItems.at(index - 1)))
        {
            std::stable_sort(newItems.begin(), newItems.end(), itemLessThan);
            break;
        }
    }
    // Announces the rows about to be appended. With 120 rows present and 30 new items the call
    // passes 120 and 30, which covers source rows 120 to 149.
    _currentList.setRowsInOrder(static_cast<int>(_listViewModel.count()), static_cast<int>(newItems.size()));
    _appendItems(newItems);
    // The announcement holds for this one insertion; left in place, it would also vouch for later
    // rows that nobody has sorted.
    _currentList.setRowsInOrder(0, 0);
    item->setisExpanded(true);
}


// Deletes all rows below a package, however deep, and not just its direct children. Item pointers
// held by a caller for rows in that subtree are invalid afterwards.
void TarnelLibraryPackageTreeController::collapsePackageTreeItem(TarnelLibraryPackageTreeItem* item)
{
    assert(item != nullptr && "packageTreeItem");
    if (!item->isExpanded())
        return;
    PackageOrElement* package = item->packageOrElement();
    assert(package != nullptr && "package");
    assert(package->isPackage() && "package->isPackage()");

    // Packages that are open further down lose their subscriptions in _deletePackageTreeItem(),
    // when their own rows go.
    _unsubscribeFromPackage(package);
    const bool isRoot = (item == _rootPackageTreeItem);
    QList<TarnelLibraryPackageTreeItem*> toRemove;
    // Rows are collected first and deleted after the loop, so the list does not change while it is
    // walked.
    for (TarnelLibraryPackageTreeItem* candidate : _listViewModel.toList())
    {
        PackageOrElement* element = candidate->packageOrElement();
        if ((candidate == item) || (element == nullptr))
            continue;
        // For the root the hook decides alone and names are not compared; for other packages the
        // qualified name tells what lies below.
        if (isRoot ? !_isKeptWhenRootIsCollapsed(element) : _isDescendantOf(element, package))
            toRemove.append(candidate);
    }
    _deletePackageTreeItem(toRemove);
    item->setisExpanded(false);
    // The row is computed after the removal, since taking rows out can shift the position of the
    // item.
    Q_EMIT ensurePackageTreeItemVisibilityAndFocus(_rowOf(item));
}


// Judges by qualified names, without walking up the parents, so it needs no row and no parent
// link. An element is not its own descendant.
bool TarnelLibraryPackageTreeController::_isDescendantOf(PackageOrElement* element, PackageOrElement* ancestor) const
{
    assert(element != nullptr && "element");
    assert(ancestor != nullptr && "ancestor");
    if (!ancestor->isPackage())
        return false;
    const QString& name = element->fullyQualifiedName();
    const QString& prefix = ancestor->fullyQualifiedName();
    const QString& separator = PackageOrElement::SUB_PACKAGE_SEPARATOR;
    // The separator must follow the prefix directly and at least one character must come after it.
    // For an ancestor "Lib", the name "Library" starts with the prefix, but the text from index 3
    // on is not the separator, so it is refused.
    return (name.size() > prefix.size() + separator.size()) && name.startsWith(prefix, Qt::CaseSensitive)
           && QStringView(name).mid(prefix.size(), separator.size()) == separator;
}


// UniqueConnection makes a repeated call harmless: without it one added or removed child would be
// reported twice. _unsubscribeFromPackage() must name the same three pairs.
void TarnelLibraryPackageTreeController::_subscribeToPackage(PackageOrElement* package)
{
    connect(package, &PackageOrElement::packageOrElementAdded, this,
            &TarnelLibraryPackageTreeController::_addPackageOrElementToListViewModel, Qt::UniqueConnection);
    connect(package, &PackageOrElement::packageOrElementRemoved, this,
            &TarnelLibraryPackageTreeController::_removePackageOrElementFromListViewModel, Qt::UniqueConnection);
    connect(package, &PackageOrElement::packageOrElementMoved, this,
            &TarnelLibraryPackageTreeController::_onPackageOrElementMoved, Qt::UniqueConnection);
}


void TarnelLibraryPackageTreeController::_unsubscribeFromPackage(PackageOrElement* package)
{
    disconnect(package, &PackageOrElement::packageOrElementAdded, this,
               &TarnelLibraryPackageTreeController::_addPackageOrElementToListViewModel);
    disconnect(package, &PackageOrElement::packageOrElementRemoved, this,
               &TarnelLibraryPackageTreeController::_removePackageOrElementFromListViewModel);
    disconnect(package, &PackageOrElement::packageOrElementMoved, this,
               &TarnelLibraryPackageTreeController::_onPackageOrElementMoved);
}


// The single way for items to enter the list. Both lookups are filled before the model announces
// the rows, so code reacting to the insertion already finds them.
void TarnelLibraryPackageTreeController::_appendItems(const QList<TarnelLibraryPackageTreeItem*>& items)
{
    if (items.isEmpty())
        return;
    for (TarnelLibraryPackageTreeItem* item : items)
    {
        const PackageOrElement* key = item->packageOrElement();
        _itemsByElement.insert(key, item);
        // The key is remembered per item because the item may later lose its element, and the
        // entry in _itemsByElement could then no longer be found from the item.
        _elementKeyOfItem.insert(item, key);
        connect(item, &TarnelLibraryPackageTreeItem::packageOrElementChanged, this,
                &TarnelLibraryPackageTreeController::_onPackageTreeItemElementChanged);
    }
    _listViewModel.append(items);
}


void TarnelLibraryPackageTreeController::_onPackageTreeItemElementChanged()
{
    // An element destroyed under its row: its address may be reused by a new element.
    auto* item = qobject_cast<TarnelLibraryPackageTreeItem*>(sender());
    if (item == nullptr)
        return;
    // The item already reports its new element, so the former address has to come from the reverse
    // lookup.
    const auto key = _elementKeyOfItem.find(item);
    if (key == _elementKeyOfItem.end())
        return;
    const auto entry = _itemsByElement.find(key.value());
    // Erased only if the entry still belongs to this item: a new element at the same address may
    // already have registered its own item under that key.
    if ((entry != _itemsByElement.end()) && (entry.value() == item))
        _itemsByElement.erase(entry);
    // The remembered key may become null here; the item then stays listed but is reachable through
    // no element until it gets one again.
    key.value() = item->packageOrElement();
    if (item->packageOrElement() != nullptr)
        _itemsByElement.insert(item->packageOrElement(), item);
}


void TarnelLibraryPackageTreeController::_addPackageOrElementToListViewModel(PackageOrElement* child)
{
    assert(child != nullptr && "child");
    // An element that already has a row is left alone, so repeated signals do not produce
    // duplicates.
    if (_getPackageTreeItem(child) != nullptr)
        return;
    // The item goes to the end of _listViewModel; its place on screen is a matter for the sorted
    // _currentList.
    if (TarnelLibraryPackageTreeItem* item = _createPackageTreeItem(false, child))
        _appendItems({item});
}


void TarnelLibraryPackageTreeController::_removePackageOrElementFromListViewModel(PackageOrElement* child)
{
    assert(child != nullptr && "child");
    QList<TarnelLibraryPackageTreeItem*> toRemove;
    for (TarnelLibraryPackageTreeItem* item : _listViewModel.toList())
    {
        PackageOrElement* element = item->packageOrElement();
        // If the child is an open package, its subtree has rows too, and they must go with it. The
        // match uses the child's qualified name, so the child must still be readable.
        if ((element != nullptr) && ((element == child) || _isDescendantOf(element, child)))
            toRemove.append(item);
    }
    _deletePackageTreeItem(toRemove);
}


// The single way for items to leave the list while the controller lives: it drops them from the
// selection, the subscriptions, the lookups and the model, and finally deletes them.
void TarnelLibraryPackageTreeController::_deletePackageTreeItem(const QList<TarnelLibraryPackageTreeItem*>& itemsToDelete)
{
    if (itemsToDelete.isEmpty())
        return;
    // A copy: the caller may pass the list model's own list, which the removals below change.
    const QList<TarnelLibraryPackageTreeItem*> items = itemsToDelete;
    // The hook comes before any change, so an override still finds the items alive, listed and
    // selected as they were.
    _onPackageTreeItemsAboutToBeRemoved(items);

    // A set, because the loop over the rows below asks for membership once or twice per row.
    QSet<const TarnelLibraryPackageTreeItem*> removed;
    removed.reserve(items.size());
    for (TarnelLibraryPackageTreeItem* item : items)
    {
        removed.insert(item);
        // The anchor must not outlive its item; the next shift selection would otherwise read a
        // deleted one.
        if (item == _selectionStart)
            _selectionStart = nullptr;
        _selectedPackageTreeItems.removeOne(item);
        if ((item->packageOrElement() != nullptr) && item->packageOrElement()->isPackage())
            _unsubscribeFromPackage(item->packageOrElement());
        disconnect(item, nullptr, this, nullptr);
        const auto key = _elementKeyOfItem.constFind(item);
        if (key != _elementKeyOfItem.constEnd())
        {
            const auto entry = _itemsByElement.find(key.value());
            // Same ownership test as in _onPackageTreeItemElementChanged(): the address may
            // meanwhile belong to another item.
            if ((entry != _itemsByElement.end()) && (entry.value() == item))
                _itemsByElement.erase(entry);
            _elementKeyOfItem.erase(key);
        }
    }

    // Rows go out from the bottom up, each run of neighbouring rows in one removal:
    // a package of thousands of elements closes in a few steps instead of one per row.
    const QList<TarnelLibraryPackageTreeItem*>& rows = _listViewModel.toList();
    // Going upwards keeps the indexes still to be visited valid. With rows 0 to 6 and 2, 3 and 5
    // to be removed, the calls are remove(5, 1) and then remove(2, 2).
    qsizetype row = rows.size() - 1;
    while (row >= 0)
    {
        if (!removed.contains(rows.at(row)))
        {
            --row;
            continue;
        }
        qsizetype first = row;
        while ((first > 0) && removed.contains(rows.at(first - 1)))
            --first;
        _listViewModel.remove(first, row - first + 1);
        row = first - 1;
    }

    if (removed.contains(_rootPackageTreeItem))
        setrootPackageTreeItem(nullptr);
    // The items are deleted after their rows are out of the model, so a view reacting to the
    // removal does not meet a dangling pointer.
    qDeleteAll(items);
    Q_EMIT nbSelectedPackageTreeItemChanged();
}


// Finds the row item of an element by hash instead of scanning the list. Returns null for an
// element without a row, such as one inside a closed package.
TarnelLibraryPackageTreeItem* TarnelLibraryPackageTreeController::_getPackageTreeItem(
    PackageOrElement* packageOrElement) const
{
    assert(packageOrElement != nullptr && "packageOrElement");
    if (_listViewModel.count() == 0)
        return nullptr;
    TarnelLibraryPackageTreeItem* item = _itemsByElement.value(packageOrElement, nullptr);
    // The item is asked as well, so an entry whose item has moved on to another element does not
    // count as a hit.
    return ((item != nullptr) && (item->packageOrElement() == packageOrElement)) ? item : nullptr;
}


// The item is created without a parent, so this controller owns it: it has to go through
// _appendItems() and is deleted by _deletePackageTreeItem() or the destructor.
TarnelLibraryPackageTreeItem* TarnelLibraryPackageTreeController::_createPackageTreeItem(
    bool isRootPackage, PackageOrElement* packageOrElement)
{
    assert(packageOrElement != nullptr && "packageOrElement");
    return new TarnelLibraryPackageTreeItem(isRootPackage, packageOrElement, nullptr);
}


// Opens a path from the top down, because the row of a package exists only once the one above it
// is expanded. For a path of parts A, B and C the prefixes looked up are A, then A and B joined,
// then all three.
void TarnelLibraryPackageTreeController::_expandPackageAndParentPackages(const QString& packagePath)
{
    if (packagePath.isEmpty())
        return;
    const QString& separator = PackageOrElement::SUB_PACKAGE_SEPARATOR;
    QString prefix;
    for (const QString& part : packagePath.split(separator))
    {
        // Empty parts, as a leading or doubled separator leaves them, are dropped, and the rebuilt
        // prefix does not contain them.
        if (part.isEmpty())
            continue;
        prefix = prefix.isEmpty() ? part : prefix + separator + part;
        const QList<TarnelLibraryPackageTreeItem*>& items = _listViewModel.toList();
        const auto found = std::find_if(items.cbegin(), items.cend(), [&prefix](TarnelLibraryPackageTreeItem* item) {
            PackageOrElement* element = item->packageOrElement();
            return (element != nullptr) && element->isPackage() && (element->fullyQualifiedName() == prefix);
        });
        // Expanding adds rows: the item is taken out of the list before.
        TarnelLibraryPackageTreeItem* package = (found != items.cend()) ? *found : nullptr;
        // A level without a row is passed over silently, and the search goes on with the next,
        // longer prefix.
        if ((package != nullptr) && !package->isExpanded())
            expandPackageTreeItem(package);
    }
}


//
// Rows of the current list
//

qsizetype TarnelLibraryPackageTreeController::_rowOf(TarnelLibraryPackageTreeItem* item) const
{
    // Gives the position in the sorted list, or -1 if the item is not in the model or has no row
    // in _currentList. It searches the source list linearly, so avoid calling it needlessly in
    // loops.
    const qsizetype sourceRow = _listViewModel.toList().indexOf(item);
    if (sourceRow < 0)
        return -1;
    return _currentList.mapFromSource(_listViewModel.index(static_cast<int>(sourceRow), 0)).row();
}


TarnelLibraryPackageTreeItem* TarnelLibraryPackageTreeController::_itemAtRow(qsizetype row) const
{
    // Callers may pass any row; outside the list the answer is null. The number returned by
    // _rowOf() leads back to the same item.
    if ((row < 0) || (row >= _currentList.count()))
        return nullptr;
    const QModelIndex source = _currentList.mapToSource(_currentList.index(static_cast<int>(row), 0));
    return _listViewModel.toList().value(source.row(), nullptr);
}


//
// Selection
//

void TarnelLibraryPackageTreeController::_resetMultipleSelection()
{
    // Works on a copy, so that code reacting to the flag of an item may change the selection
    // without disturbing the loop. The current element is left as it is.
    const QList<TarnelLibraryPackageTreeItem*> selected = _selectedPackageTreeItems;
    for (TarnelLibraryPackageTreeItem* item : selected)
        item->setisSelected(false);
    _selectedPackageTreeItems.clear();
    _selectionStart = nullptr;
    Q_EMIT nbSelectedPackageTreeItemChanged();
}


// The basic step of all row selection: it keeps the flag of the item and _selectedPackageTreeItems
// in agreement. It does not move the anchor and, when selecting, does not change the current
// element.
void TarnelLibraryPackageTreeController::_selectPackageTreeItem(TarnelLibraryPackageTreeItem* item, bool selected)
{
    assert(item != nullptr && "packageTreeItem");
    if (item->isSelected() == selected)
        return;
    item->setisSelected(selected);
    if (selected)
    {
        if (_selectedPackageTreeItems.contains(item))
            return;
        // The list is kept in screen order: with rows 2 and 6 selected, an item at row 4 goes in
        // before the one at row 6. If no later row is selected, find_if() yields the end and the
        // item is appended.
        const qsizetype row = _rowOf(item);
        const auto after = std::find_if(_selectedPackageTreeItems.begin(), _selectedPackageTreeItems.end(),
                                        [this, row](TarnelLibraryPackageTreeItem* other) { return _rowOf(other) > row; });
        _selectedPackageTreeItems.insert(after, item);
    }
    else
    {
        _selectedPackageTreeItems.removeOne(item);
        // When the current element loses its row selection, the element of the anchor takes over,
        // or none if there is no anchor.
        if ((item->packageOrElement() != nullptr) && (_selectedPackageOrElement == item->packageOrElement()))
            setselectedPackageOrElement((_selectionStart != nullptr) ? _selectionStart->packageOrElement() : nullptr);
    }
    Q_EMIT nbSelectedPackageTreeItemChanged();
}


void TarnelLibraryPackageTreeController::selectPackageTreeItem(TarnelLibraryPackageTreeItem* item)
{
    assert(item != nullptr && "packageTreeItem");
    assert(item->packageOrElement() != nullptr && "packageOrElement");
    _selectPackageOrElementAndResetMultiSelection(item->packageOrElement());
}


void TarnelLibraryPackageTreeController::_selectPackageOrElementAndResetMultiSelection(
    PackageOrElement* packageOrElement)
{
    // The order counts: the old selection is cleared first, then the setter opens the path, and
    // only then can the row be looked up.
    _resetMultipleSelection();
    setselectedPackageOrElement(packageOrElement);
    if (packageOrElement == nullptr)
        return;
    // Selecting may have opened the packages above the element and so created its row.
    if (TarnelLibraryPackageTreeItem* item = _getPackageTreeItem(packageOrElement))
    {
        // A plain selection becomes the anchor from which later shift selections are measured.
        _selectionStart = item;
        _selectPackageTreeItem(item, true);
        Q_EMIT ensurePackageTreeItemVisibilityAndFocus(_rowOf(item));
    }
}


void TarnelLibraryPackageTreeController::multipleControlSelectPackageTreeItem(TarnelLibraryPackageTreeItem* item)
{
    assert(item != nullptr && "packageTreeItem");
    // With no anchor there is nothing to add to, so the click counts as a plain selection, which
    // sets one.
    if (_selectionStart == nullptr)
    {
        selectPackageTreeItem(item);
        return;
    }
    // Toggled before the anchor moves: if this deselects the current element, the fallback is the
    // previous anchor and not the item just switched off.
    _selectPackageTreeItem(item, !item->isSelected());
    _selectionStart = item;
    Q_EMIT ensurePackageTreeItemVisibilityAndFocus(_rowOf(item));
}


// Both ends are included. The root row, at depth 0, is passed over because range selection leaves
// it out; counted, it would make a range look incomplete forever. An empty range, with start above
// end, gives false.
bool TarnelLibraryPackageTreeController::_hasUnselectedRow(qsizetype start, qsizetype end) const
{
    for (qsizetype row = start; row <= end; ++row)
    {
        TarnelLibraryPackageTreeItem* item = _itemAtRow(row);
        if ((item != nullptr) && (item->depth() > 0) && !item->isSelected())
            return true;
    }
    return false;
}


// Both ends must be valid rows. Rows already selected are left alone, so a range can be extended
// over a part that is selected.
void TarnelLibraryPackageTreeController::_selectRange(qsizetype start, qsizetype end)
{
    [[maybe_unused]] const qsizetype currentListCount = _currentList.count();
    assert(start >= 0 && "start >= 0");
    assert(start < currentListCount && "start < currentListCount");
    assert(end >= 0 && "end >= 0");
    assert(end < currentListCount && "end < currentListCount");
    for (qsizetype row = start; row <= end; ++row)
    {
        TarnelLibraryPackageTreeItem* item = _itemAtRow(row);
        if ((item != nullptr) && (item->depth() > 0) && !item->isSelected())
            _selectPackageTreeItem(item, true);
    }
}


void TarnelLibraryPackageTreeController::_deselectRow(TarnelLibraryPackageTreeItem* item)
{
    _selectPackageTreeItem(item, false);
}


// Clears the unbroken run of selected rows that ends at fromIndex. With rows 2 to 4 selected and a
// call from 4, rows 4, 3 and 2 are cleared and row 1 stops the loop; selected rows beyond that gap
// stay.
void TarnelLibraryPackageTreeController::_deselectRunUpwards(qsizetype fromIndex)
{
    [[maybe_unused]] const qsizetype currentListCount = _currentList.count();
    assert(fromIndex >= 0 && "fromIndex >= 0");
    assert(fromIndex < currentListCount && "fromIndex < currentListCount");
    for (qsizetype row = fromIndex; row >= 0; --row)
    {
        TarnelLibraryPackageTreeItem* item = _itemAtRow(row);
        // The root row neither belongs to a run nor ends it.
        if ((item == nullptr) || (item->depth() == 0))
            continue;
        if (!item->isSelected())
            break;
        _deselectRow(item);
    }
}


// Counterpart of _deselectRunUpwards() towards the end of the list, with the same rule for gaps.
void TarnelLibraryPackageTreeController::_deselectRunDownwards(qsizetype fromIndex)
{
    const qsizetype currentListCount = _currentList.count();
    assert(fromIndex >= 0 && "fromIndex >= 0");
    assert(fromIndex < _currentList.count() && "fromIndex < _currentList.count()");
    for (qsizetype row = fromIndex; row < currentListCount; ++row)
    {
        TarnelLibraryPackageTreeItem* item = _itemAtRow(row);
        if ((item == nullptr) || (item->depth() == 0))
            continue;
        if (!item->isSelected())
            break;
        _deselectRow(item);
    }
}


// Fits the selection to the range between the anchor and the clicked row; the anchor itself does
// not move, so further shift clicks measure from the same place.
void TarnelLibraryPackageTreeController::multipleShiftSelectPackageTreeItem(TarnelLibraryPackageTreeItem* item)
{
    assert(item != nullptr && "packageTreeItem");
    // Stays 0 when there is no anchor: the item is then selected and made the anchor, and the
    // range reaches from the top of the list down to it.
    qsizetype a = 0;
    if (_selectionStart != nullptr)
    {
        a = _rowOf(item);
        Q_EMIT ensurePackageTreeItemVisibilityAndFocus(a);
    }
    else
    {
        selectPackageTreeItem(item);
    }
    assert(_selectionStart != nullptr && "_selectionStart");
    // A negative row means that the clicked item is not shown, so there is no range to build.
    if ((_selectionStart == nullptr) || (a < 0))
        return;

    const qsizetype s = _rowOf(_selectionStart);
    const qsizetype n = _currentList.count();
    const bool last = (s >= n - 1);
    // Clicking the anchor shrinks the selection to it: the runs touching it on both sides are
    // cleared.
    if (a == s)
    {
        if (s > 0)
            _deselectRunUpwards(s - 1);
        if (!last)
            _deselectRunDownwards(s + 1);
    }
    else if (s < a)
    {
        // An unselected row in between means the range grows or changes sides. The run on the
        // other side of the anchor is cleared, then the gap is filled.
        if (_hasUnselectedRow(s + 1, a))
        {
            if (s > 0)
                _deselectRunUpwards(s - 1);
            if (!last)
                _selectRange(s + 1, a);
        }
        else if (a < n - 1)
        {
            // The whole range was selected, so the click shortens it. With anchor 3 and rows 3 to
            // 6 selected, a click on row 5 clears from row 6 on and leaves 3 to 5.
            _deselectRunDownwards(a + 1);
        }
    }
    else
    {
        // Mirror case above the anchor. With anchor 5 and rows 5 to 7 selected, a click on row 3
        // clears 6 and 7, then selects 3 and 4, leaving 3 to 5.
        if (_hasUnselectedRow(a, s - 1))
        {
            if (!last)
                _deselectRunDownwards(s + 1);
            if (s > 0)
                _selectRange(a, s - 1);
        }
        else if (a > 0)
        {
            _deselectRunUpwards(a - 1);
        }
    }
}


void TarnelLibraryPackageTreeController::selectPreviousPackageTreeItem(TarnelLibraryPackageTreeItem* item,
                                                                       bool multiSelection)
{
    assert(item != nullptr && "packageTreeItem");
    // An item without a row gives -1, the loop starts at -2 and nothing happens. Reaching the top
    // without a candidate leaves the selection unchanged, and the root row is not selected by key.
    for (qsizetype row = _rowOf(item) - 1; row >= 0; --row)
    {
        TarnelLibraryPackageTreeItem* candidate = _itemAtRow(row);
        if ((candidate != nullptr) && (candidate->depth() > 0))
        {
            _selectByKey(row, multiSelection);
            return;
        }
    }
}


void TarnelLibraryPackageTreeController::selectNextPackageTreeItem(TarnelLibraryPackageTreeItem* item,
                                                                   bool multiSelection)
{
    assert(item != nullptr && "packageTreeItem");
    const qsizetype row = _rowOf(item);
    // This test is needed here: -1 + 1 is row 0, and the search would start at the top of the
    // list.
    if (row < 0)
        return;
    for (qsizetype next = row + 1; next < _currentList.count(); ++next)
    {
        TarnelLibraryPackageTreeItem* candidate = _itemAtRow(next);
        if ((candidate != nullptr) && (candidate->depth() > 0))
        {
            _selectByKey(next, multiSelection);
            return;
        }
    }
}


// The row must hold an item, as both callers have checked, because the item is used without a null
// test.
void TarnelLibraryPackageTreeController::_selectByKey(qsizetype row, bool multiSelection)
{
    TarnelLibraryPackageTreeItem* item = _itemAtRow(row);
    if (multiSelection)
    {
        multipleShiftSelectPackageTreeItem(item);
        return;
    }
    _selectPackageOrElementAndResetMultiSelection(item->packageOrElement());
}


void TarnelLibraryPackageTreeController::expandSelectedTreeItem()
{
    // Iterates over a copy, so the loop does not depend on the selection staying unchanged while
    // rows are added.
    const QList<TarnelLibraryPackageTreeItem*> selected = _selectedPackageTreeItems;
    for (TarnelLibraryPackageTreeItem* item : selected)
    {
        if (item->isExpandable())
            expandPackageTreeItem(item);
    }
}


void TarnelLibraryPackageTreeController::collapseSelectedTreeItem()
{
    if (_selectedPackageTreeItems.isEmpty())
        return;
    // Collapsing a package deletes the items below it, so a selected item nested in another
    // selected package must not be visited itself.
    const QList<TarnelLibraryPackageTreeItem*> topMost = topMostSelectedTreeItem();
    for (TarnelLibraryPackageTreeItem* item : topMost)
    {
        if (item->isExpandable())
            collapsePackageTreeItem(item);
    }
}


// Reduces the selection to items that have no selected ancestor. For a package, one of its
// elements and an element elsewhere, the result is the package and the outside element.
QList<TarnelLibraryPackageTreeItem*> TarnelLibraryPackageTreeController::topMostSelectedTreeItem() const
{
    QList<TarnelLibraryPackageTreeItem*> result;
    for (TarnelLibraryPackageTreeItem* item : _selectedPackageTreeItems)
    {
        PackageOrElement* element = item->packageOrElement();
        assert(element != nullptr && "packageOrElement");
        if (element == nullptr)
            continue;
        const bool hasSelectedAncestor = std::any_of(result.cbegin(), result.cend(), [this, element](auto* kept) {
            return _isDescendantOf(element, kept->packageOrElement());
        });
        if (hasSelectedAncestor)
            continue;
        // The opposite order is covered too: if a descendant was kept before its ancestor came up,
        // it is dropped now, so the result does not depend on the order of the selection.
        result.removeIf([this, element](TarnelLibraryPackageTreeItem* kept) {
            return _isDescendantOf(kept->packageOrElement(), element);
        });
        result.append(item);
    }
    return result;
}


bool TarnelLibraryPackageTreeController::doesPackageOrElementBelongToSelectedItems(PackageOrElement* packageOrElement,
                                                                                   const QVariant& qmlFlag)
{
    // The flag is not read. A QML binding that passes a property here is evaluated again when that
    // property changes, which a plain method call would not bring about.
    Q_UNUSED(qmlFlag)
    if (packageOrElement == nullptr)
        return false;
    TarnelLibraryPackageTreeItem* item = _getPackageTreeItem(packageOrElement);
    return (item != nullptr) && item->isSelected();
}


void TarnelLibraryPackageTreeController::_updateDetachedWindowTitle()
{
    if (!isPrimaryWindow())
        Q_EMIT setwindowTitle(_detachedWindowTitle());
}


void TarnelLibraryPackageTreeController::_onSelectedPackageOrElementDestroyed()
{
    // The element is being destroyed: nothing of it may be read any more.
    _selectedPackageOrElement = nullptr;
    // The member is cleared directly and not through the setter, which would call the hook and
    // disconnect signals with the dying element.
    Q_EMIT selectedPackageOrElementChanged();
    if (!isPrimaryWindow())
        Q_EMIT closeWindow();
}


void TarnelLibraryPackageTreeController::_onRootPackageTreeItemDestroyed()
{
    // The setter is bypassed for the same reason: it would still work with the item being
    // destroyed.
    _rootPackageTreeItem = nullptr;
    Q_EMIT rootPackageTreeItemChanged();
}


//
// Drops
//

PackageOrElement* TarnelLibraryPackageTreeController::_targetPackageOf(TarnelLibraryPackageTreeItem* item) const
{
    PackageOrElement* targetPackageOrElement = item->packageOrElement();
    assert(targetPackageOrElement != nullptr && "targetPackageOrElement");
    // Asserts vanish in builds with NDEBUG, so the null case is handled as well.
    if (targetPackageOrElement == nullptr)
        return nullptr;
    PackageOrElement* targetPackage = targetPackageOrElement;
    // A package is its own target; for an element the walk goes up to the nearest enclosing
    // package. Dropping on an element therefore means dropping beside it.
    while ((targetPackage != nullptr) && !targetPackage->isPackage())
        targetPackage = targetPackage->parentPackage();
    assert(targetPackage != nullptr && "targetPackage");
    return targetPackage;
}


bool TarnelLibraryPackageTreeController::canHandleDragNDropFormats(const QStringList& formats) const
{
    const QString mimeType = _dragNDropMimeType();
    // An empty type from _dragNDropMimeType() refuses all formats.
    return !formats.isEmpty() && !mimeType.isEmpty() && formats.contains(mimeType, Qt::CaseSensitive);
}


// Answers whether a drop is possible and moves nothing. The rules run from the cheap general ones
// to the name comparison needed for packages alone.
bool TarnelLibraryPackageTreeController::canHandleDragNDropPackageOrElement(TarnelLibraryPackageTreeItem* target,
                                                                            PackageOrElement* dragged)
{
    assert(target != nullptr && "target");
    assert(dragged != nullptr && "dragged");
    if ((target == nullptr) || (dragged == nullptr))
        return false;
    PackageOrElement* targetPackage = _targetPackageOf(target);
    if (targetPackage == nullptr)
        return false;
    if (dragged->immutable())
        return false;
    // An immutable root package still accepts drops; other immutable packages do not.
    if (targetPackage->immutable() && !targetPackage->isRootPackage())
        return false;
    // The dragged object already lies directly in the target, so the move would change nothing.
    if (dragged->parentPackage() == targetPackage)
        return false;
    if (!_packageOrElementCanBeMoved(dragged))
        return false;
    if (!dragged->isPackage())
        return true;
    // A package may go neither into itself nor into one of its own descendants, which would cut
    // the branch off from the tree.
    return (dragged != targetPackage) && !_isDescendantOf(targetPackage, dragged);
}


bool TarnelLibraryPackageTreeController::canHandleDragNDropSelectedItems(TarnelLibraryPackageTreeItem* target)
{
    const QList<TarnelLibraryPackageTreeItem*> selected = _selectedPackageTreeItems;
    // One refused item refuses the whole selection. With nothing selected the loop does not run
    // and the answer is true.
    for (TarnelLibraryPackageTreeItem* item : selected)
    {
        if ((item->packageOrElement() == nullptr) || !canHandleDragNDropPackageOrElement(target, item->packageOrElement()))
            return false;
    }
    return true;
}


void TarnelLibraryPackageTreeController::updateHighlightForDrag(TarnelLibraryPackageTreeItem* item, bool highlight)
{
    assert(item != nullptr && "item");
    if (item == nullptr)
        return;
    PackageOrElement* targetPackage = _targetPackageOf(item);
    if (targetPackage == nullptr)
        return;
    TarnelLibraryPackageTreeItem* itemToHighlight = item;
    // While the pointer is over an element, the row of its package is highlighted, since that is
    // where the drop would land. The same resolution applies when the highlight is switched off.
    if (targetPackage != item->packageOrElement())
        itemToHighlight = _getPackageTreeItem(targetPackage);
    assert(itemToHighlight != nullptr && "itemToHighlight");
    if (itemToHighlight != nullptr)
        itemToHighlight->sethighlightForDrag(highlight);
}


//
// Names
//

QString TarnelLibraryPackageTreeController::_generateValidNameIn(const QString& packagePath, const QString& candidate,
                                                                 bool isPackage, const QString& acceptedName) const
{
    // Strips the candidate and then has a free name chosen within the package. The candidate must
    // keep at least one character; if nothing is left, the empty string is returned and no
    // numbering is tried.
    assert(!candidate.isEmpty() && "!candidate.isEmpty()");
    // Static, so the pattern is built once. Line breaks, tabs, form feeds and colons are cut out
    // without replacement: "My:Part" becomes "MyPart".
    static const QRegularExpression s_packageTreeUnwantedCharacters(QStringLiteral("[\\r\\n\\t\\v\\f:]+"));
    QString validCandidate = candidate;
    validCandidate.remove(s_packageTreeUnwantedCharacters);
    assert(!validCandidate.isEmpty() && "!validCandidate.isEmpty()");
    if (validCandidate.isEmpty())
        return validCandidate;
    // The function answers true for a name that is taken. acceptedName counts as free even when in
    // use, so an object being renamed can keep its present name.
    return TarnelUtils::firstFreeNumberedName(validCandidate, [&](const QString& name) {
        if (!acceptedName.isEmpty() && (name == acceptedName))
            return false;
        return _isNameUsedIn(packagePath, name, isPackage);
    });
}


//
// Default answers of the virtual operations
//

bool TarnelLibraryPackageTreeController::canHandleDragNDropUrls(const QList<QUrl>& urls) const
{
    Q_UNUSED(urls)
    return false;
}


void TarnelLibraryPackageTreeController::handleExternalDrop(PackageOrElement* target, const QList<QUrl>& urls)
{
    Q_UNUSED(target)
    Q_UNUSED(urls)
}


void TarnelLibraryPackageTreeController::moveSelectedPackageTreeItem(const QString& packagePath)
{
    Q_UNUSED(packagePath)
}


void TarnelLibraryPackageTreeController::movePackageOrElementToPackage(PackageOrElement* packageOrElement,
                                                                       const QString& packagePath)
{
    Q_UNUSED(packageOrElement)
    Q_UNUSED(packagePath)
}


bool TarnelLibraryPackageTreeController::_isKeptWhenRootIsCollapsed(PackageOrElement* packageOrElement) const
{
    // By default no row is spared, so closing the root removes each other row that has an element.
    Q_UNUSED(packageOrElement)
    return false;
}


void TarnelLibraryPackageTreeController::_onPackageTreeItemsAboutToBeRemoved(
    const QList<TarnelLibraryPackageTreeItem*>& items)
{
    // Called from _deletePackageTreeItem() for non-empty lists only, and not from the destructor.
    Q_UNUSED(items)
}


void TarnelLibraryPackageTreeController::_onSelectedPackageOrElementAboutToChange(PackageOrElement* previous)
{
    // Called only for a non-null previous element, and not when that element was destroyed.
    Q_UNUSED(previous)
}


void TarnelLibraryPackageTreeController::_onSelectedPackageOrElementChanged(PackageOrElement* current)
{
    Q_UNUSED(current)
}


bool TarnelLibraryPackageTreeController::_packageOrElementCanBeMoved(PackageOrElement* packageOrElement) const
{
    // By default there is no restriction beyond the rules in canHandleDragNDropPackageOrElement().
    Q_UNUSED(packageOrElement)
    return true;
}


// Connected for each open package; by default a move leaves the rows as they are.
void TarnelLibraryPackageTreeController::_onPackageOrElementMoved()
{
}
