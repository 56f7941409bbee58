// The library package tree controller over the class section of a real library:
// building, lazy expansion following the library, selection by mouse and keys,
// drop rules with their highlight, unique names and the detached window.

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/package.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "classpackagetreecontroller.h"
#include "tarneltestplugins.h"

#include <algorithm>

// Rows that order themselves by name backwards: an item's own order is the tree's.
class BackwardsTreeItem : public TarnelLibraryPackageTreeItem
{
    Q_OBJECT

public:
    using TarnelLibraryPackageTreeItem::TarnelLibraryPackageTreeItem;
    // Sorting is by name alone, so packages and classes mix instead of packages coming first. Kept
    // in step with the comparator that expansionShowsChildrenInTheItemsOrder uses to build its
    // expected rows.
    bool isLessThan(TarnelLibraryPackageTreeItem* other) const override
    {
        // The root row is made by the base factory and is not a BackwardsTreeItem, so a comparison
        // against such an item falls back to the inherited order.
        if (qobject_cast<const BackwardsTreeItem*>(other) == nullptr)
            return TarnelLibraryPackageTreeItem::isLessThan(other);
        // The operands are swapped to reverse the order: for this row "b" and the other row "a"
        // the test is "a" < "b", so "b" counts as less and comes first. Equal names give false
        // both ways, as a strict ordering must.
        return other->packageOrElement()->name() < packageOrElement()->name();
    }
};

// Swaps in the reversed rows through the item factory alone; building, expansion and selection
// stay those of the base controller.
class BackwardsTreeController : public ClassPackageTreeController
{
    Q_OBJECT

protected:
    TarnelLibraryPackageTreeItem* _createPackageTreeItem(bool isRootPackage, PackageOrElement* packageOrElement) override
    {
        // The root keeps the base item, since it has no siblings to be ordered against.
        if (isRootPackage)
            return ClassPackageTreeController::_createPackageTreeItem(isRootPackage, packageOrElement);
        // This path does not go through the base factory, so the depth and the expandable flag
        // have to be set here by hand.
        auto* item = new BackwardsTreeItem(false, packageOrElement);
        // One more than the element's own depth, because depth 0 belongs to the root row.
        item->setdepth(packageOrElement->depth() + 1);
        // Classes have nothing to open, so their rows are not expandable.
        item->setisExpandable(packageOrElement->isPackage());
        return item;
    }
};

// Qt Test runs the private slots in declaration order. A slot whose name ends in _data is not a
// test itself but fills the table for the slot it is named after, which then runs once per row.
class TestLibraryPackageTree : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test, so the plug-ins are loaded before a document or a
    // controller is made.
    void initTestCase() { TarnelTestPlugins::ensureLoaded(); }
    // init and cleanup surround each test function, and each row of a data-driven one, so classes
    // made for one row of drops or uniqueNames are not there for the next.
    void init();
    void cleanup();

    void buildsTheRootAndItsFirstLevelInTreeOrder();
    void withoutLeftPanelThereIsNoTree();
    void documentChangeRebuildsAndClearsTheSelection();
    void collapseRemovesEveryLevelAndExpandShowsOneLevel();
    void expansionShowsChildrenInTheItemsOrder();
    void followsAdditionsAndRemovalsInOpenPackages();
    void selectingADeepElementOpensItsPath();
    void shiftAndControlSelection();
    void deletingTheSelectionStartRestartsShiftFromTheTop();
    void arrowKeysAndExpandCollapseKeys();
    void topMostSelectionLeavesOutDescendants();
    void drops_data();
    void drops();
    void selectedItemsDropOnlyWhenEachOneMay();
    void uniqueNames_data();
    void uniqueNames();
    void uniqueNamesOfPackagesAndElementsAreApart();
    void detachedWindowFollowsTheSelectedElement();

private:
    // The handler is a single instance shared by all tests and by the controllers under test; that
    // is why a change made here reaches a controller without being passed to it.
    SystemDocumentHandler& handler() { return SystemDocumentHandler::instance(); }
    // Looked up again on each call, because a test may replace the document and with it the
    // library.
    Library* library() { return handler().library(); }
    // Packages named in the path come into being with the class: "beta::inner" also yields a
    // package "beta". The tests build their package trees this way.
    Class* createClass(const QString& fullyQualifiedName)
    {
        return handler().createClass(QString(), fullyQualifiedName, SystemDocumentColor::GREY,
                                     SystemDocumentIcon::ICON_CLASS);
    }
    Package* createPackage(const QString& fullyQualifiedName)
    {
        return handler().createPackage(QString(), fullyQualifiedName, SystemDocumentColor::GREY,
                                       SystemDocumentIcon::ICON_PACKAGE);
    }
    // Splits the path before the lookup, so "plant::pump" is searched as "pump" in package
    // "plant". The lookup goes to the library, not to the rows, and so finds classes inside closed
    // packages too.
    Class* classOf(const QString& fullyQualifiedName)
    {
        const auto [package, name] = PackageOrElement::getPackageAndName(fullyQualifiedName);
        return library()->getClassWithPackageAndName(package, name);
    }
};


// The undo history goes before the document is replaced, so no edit recorded on the earlier
// document can be undone on the new one.
void TestLibraryPackageTree::init()
{
    UndoRedo::instance().clear();
    handler().setdocument(new SystemDocument());
}


// Leaves neither history nor document behind. Controllers are locals of the tests, so they are
// already destroyed when this runs.
void TestLibraryPackageTree::cleanup()
{
    UndoRedo::instance().clear();
    handler().clearCurrentDocument();
}


// The classes exist before the controller does, so this covers the initial build and not the
// following of later additions.
void TestLibraryPackageTree::buildsTheRootAndItsFirstLevelInTreeOrder()
{
    for (const char* name : {"zeta", "Apple", "beta::inner", "Alpha::x", "banana"})
        QVERIFY(createClass(QString::fromLatin1(name)) != nullptr);

    ClassPackageTreeController controller;
    // Packages come first, then classes, each group without regard to case: "Alpha", "beta", then
    // "Apple", "banana", "zeta". The row "orvalink" is not made by the test; it is there in a new
    // document and sorts among the packages.
    QCOMPARE(controller.rowNames(), QStringList({"<root>", "Alpha", "beta", "orvalink", "Apple", "banana", "zeta"}));
    TarnelLibraryPackageTreeItem* root = controller.rootPackageTreeItem();
    QVERIFY(root != nullptr);
    QCOMPARE(controller.itemAt(0), root);
    QVERIFY(root->isRootPackage());
    QCOMPARE(root->depth(), 0);
    QVERIFY(root->isExpanded());
    QCOMPARE(root->packageOrElement(), library()->rootPackage());
    // The root row is 0, so the first level is 1. "Alpha" starts closed, which is why "Alpha::x"
    // has no row.
    QCOMPARE(controller.itemOf("Alpha")->depth(), 1);
    QVERIFY(!controller.itemOf("Alpha")->isExpanded());
    // One root, three packages and three classes. The count is read through the model the view
    // uses, which must agree with the controller's own list.
    QCOMPARE(controller.listViewModelAsReference().count(), 7);
    QCOMPARE(controller.nbSelectedPackageTreeItem(), 0);
}


void TestLibraryPackageTree::withoutLeftPanelThereIsNoTree()
{
    QVERIFY(createClass("a") != nullptr);
    // The second argument turns the left panel off. Without it the controller must stay empty
    // although the library has a class.
    ClassPackageTreeController controller(true, false);
    QCOMPARE(controller.currentList()->count(), 0);
    QVERIFY(controller.rootPackageTreeItem() == nullptr);
    // Three things that could fill the list are tried in turn: an explicit initialisation, a new
    // document and an added class. None may create a row.
    controller._initiateListViewModel();
    handler().setdocument(new SystemDocument());
    QVERIFY(createClass("b") != nullptr);
    QCOMPARE(controller.listViewModelAsReference().count(), 0);
    QCOMPARE(controller.currentList()->count(), 0);
}


void TestLibraryPackageTree::documentChangeRebuildsAndClearsTheSelection()
{
    QVERIFY(createClass("first") != nullptr);
    ClassPackageTreeController controller;
    controller.selectPackageTreeItem(controller.itemOf("first"));
    QCOMPARE(controller.nbSelectedPackageTreeItem(), 1);
    // A guarded pointer, because the item is expected to be deleted by the document change; a
    // plain pointer would dangle and could not be tested.
    QPointer<TarnelLibraryPackageTreeItem> oldRoot = controller.rootPackageTreeItem();
    QSignalSpy rootChanged(&controller, &TarnelLibraryPackageTreeController::rootPackageTreeItemChanged);

    auto* next = new SystemDocument();
    handler().setdocument(next);
    // Added after the switch, so its row shows that the controller now follows the new library and
    // not just that it rebuilt once.
    QVERIFY(createClass("second") != nullptr);
    QVERIFY(oldRoot.isNull());
    // At least one signal is asked for, not an exact number, as a rebuild may pass through a null
    // root before the new one is set.
    QVERIFY(rootChanged.count() >= 1);
    QCOMPARE(controller.rowNames(), QStringList({"<root>", "orvalink", "second"}));
    QCOMPARE(controller.rootPackageTreeItem()->packageOrElement(), next->library()->rootPackage());
    // The selected row belonged to the old tree. The count, and the start used by Shift, must be
    // emptied with it, or they would refer to deleted items.
    QCOMPARE(controller.nbSelectedPackageTreeItem(), 0);
    QVERIFY(controller.selectionStart() == nullptr);

    // With no document there is not even a root row, unlike an empty document, which still shows
    // one.
    handler().clearCurrentDocument();
    QCOMPARE(controller.currentList()->count(), 0);
    QVERIFY(controller.rootPackageTreeItem() == nullptr);
}


void TestLibraryPackageTree::collapseRemovesEveryLevelAndExpandShowsOneLevel()
{
    for (const char* name : {"plant::line::cell::robot", "plant::line::conveyor", "plant::pump", "other"})
        QVERIFY(createClass(QString::fromLatin1(name)) != nullptr);
    ClassPackageTreeController controller;
    // Opened from the outside in: the row of "plant::line" does not exist until "plant" is open,
    // so itemOf could not find it earlier.
    controller.expandPackageTreeItem(controller.itemOf("plant"));
    controller.expandPackageTreeItem(controller.itemOf("plant::line"));
    controller.expandPackageTreeItem(controller.itemOf("plant::line::cell"));
    QCOMPARE(controller.rowNames(),
             QStringList({"<root>", "orvalink", "plant", "plant::line", "plant::line::cell",
                          "plant::line::cell::robot", "plant::line::conveyor", "plant::pump", "other"}));
    QCOMPARE(controller.itemOf("plant::line::cell::robot")->depth(), 4);

    // Guarded pointers to rows from three levels below "plant", taken while the rows exist, to
    // show later that collapsing deletes the items and does not merely hide them.
    QList<QPointer<TarnelLibraryPackageTreeItem>> below;
    for (const char* name : {"plant::line", "plant::line::cell", "plant::line::cell::robot"})
        below.append(controller.itemOf(QString::fromLatin1(name)));
    QSignalSpy focus(&controller, &TarnelLibraryPackageTreeController::ensurePackageTreeItemVisibilityAndFocus);
    // The items must be gone when this call returns: no event loop runs before the checks, so a
    // deferred deletion would leave the pointers set.
    controller.collapsePackageTreeItem(controller.itemOf("plant"));
    QCOMPARE(controller.rowNames(), QStringList({"<root>", "orvalink", "plant", "other"}));
    for (const QPointer<TarnelLibraryPackageTreeItem>& item : below)
        QVERIFY(item.isNull());
    QVERIFY(!controller.itemOf("plant")->isExpanded());
    // Collapsing asks the view once to show the collapsed row, here row 2 after the root and
    // "orvalink".
    QCOMPARE(focus.count(), 1);
    QCOMPARE(focus.at(0).at(0).value<qsizetype>(), 2);

    controller.expandPackageTreeItem(controller.itemOf("plant"));
    QCOMPARE(controller.rowNames(),
             QStringList({"<root>", "orvalink", "plant", "plant::line", "plant::pump", "other"}));
    // Nested packages do not remember that they were open. Their old items were deleted, and the
    // new ones start closed.
    QVERIFY(!controller.itemOf("plant::line")->isExpanded());

    // Collapsing the root keeps only the root row; the library no longer reaches the closed packages.
    controller.collapsePackageTreeItem(controller.rootPackageTreeItem());
    QCOMPARE(controller.rowNames(), QStringList({"<root>"}));
    // Neither a class directly under the closed root nor one deeper inside may add a row; they
    // would appear when their package is next opened.
    QVERIFY(createClass("late") != nullptr);
    QVERIFY(createClass("plant::late") != nullptr);
    QCOMPARE(controller.rowNames(), QStringList({"<root>"}));
}


// An opened package shows its children in tree order, between its own row and the next one, whatever the order
// in which they were made: packages first, names without regard to case, then with, names beyond ASCII too; and
// rows that order themselves otherwise are shown in their own order.
void TestLibraryPackageTree::expansionShowsChildrenInTheItemsOrder()
{
    // Chosen to separate orderings that agree on plain names: pairs differing in case alone,
    // accented letters, and characters around the surrogates. The pair D83D DE00 is U+1F600, above
    // U+FFFD as a code point, yet its first unit D83D is below E000 as UTF-16, so the two ways of
    // comparing disagree.
    const QStringList names{QStringLiteral("delta"), QStringLiteral("Bravo"), QStringLiteral("bravo"),
                            QStringLiteral("alpha"), QStringLiteral("Alpha"), QStringLiteral("_under"),
                            QStringLiteral("Zulu"), QStringLiteral("\u00e9cho"), QStringLiteral("Echo"),
                            QStringLiteral("\u00c9cho"), QStringLiteral("x") + QChar(0xD83D) + QChar(0xDE00),
                            QStringLiteral("x\uFFFD"), QStringLiteral("x\uE000"), QStringLiteral("charlie")};
    for (const QString& name : names) {
        // Each name gives a class and, with the suffix, a sibling package, so the 14 names make 28
        // children of "box" of both kinds.
        QVERIFY(createClass(QStringLiteral("box::") + name) != nullptr);
        QVERIFY(createClass(QStringLiteral("box::") + name + QStringLiteral("Pkg::leaf")) != nullptr);
    }
    // Gives a top-level row that sorts after "box", so children placed past the end of their
    // package would show up as a wrong order.
    QVERIFY(createClass("zbox::last") != nullptr);
    Package* box = library()->getPackageWithPath("box");
    QList<PackageOrElement*> children = box->packagesAndElementsList();
    // The expected order comes from the library's own comparison instead of a written list, which
    // ties the rows to that comparison. The sort is stable, so elements comparing equal keep the
    // library's order.
    std::stable_sort(children.begin(), children.end(),
                     [](PackageOrElement* a, PackageOrElement* b) { return PackageOrElement::compare(a, b) < 0; });
    // The children go directly after "box" and before the next top-level packages, as the rows
    // must.
    QStringList expected{"<root>", "box"};
    for (PackageOrElement* child : std::as_const(children))
        expected.append(child->fullyQualifiedName());
    expected << "orvalink" << "zbox";

    ClassPackageTreeController controller;
    controller.expandPackageTreeItem(controller.itemOf("box"));
    QCOMPARE(controller.rowNames(), expected);

    BackwardsTreeController backwards;
    backwards.expandPackageTreeItem(backwards.itemOf("box"));
    // The same comparison as BackwardsTreeItem::isLessThan. The names under "box" all differ, so
    // there are no ties to settle.
    std::stable_sort(children.begin(), children.end(),
                     [](PackageOrElement* a, PackageOrElement* b) { return b->name() < a->name(); });
    QStringList boxRows;
    for (PackageOrElement* child : std::as_const(children))
        boxRows.append(child->fullyQualifiedName());
    const QStringList rows = backwards.rowNames();
    // Looked up and not assumed, since the top-level rows are reversed items as well and "box"
    // need not be at row 1.
    const qsizetype boxRow = rows.indexOf("box");
    // Without this check a missing row would give -1, and the slice below would quietly start at
    // row 0.
    QVERIFY(boxRow >= 0);
    QCOMPARE(rows.mid(boxRow + 1, boxRows.size()), boxRows);
}


void TestLibraryPackageTree::followsAdditionsAndRemovalsInOpenPackages()
{
    for (const char* name : {"plant::line::cell::robot", "plant::line::b", "plant::z", "other"})
        QVERIFY(createClass(QString::fromLatin1(name)) != nullptr);
    ClassPackageTreeController controller;
    controller.expandPackageTreeItem(controller.itemOf("plant"));
    controller.expandPackageTreeItem(controller.itemOf("plant::line"));
    controller.expandPackageTreeItem(controller.itemOf("plant::line::cell"));

    // Spies on the list itself, so that a full rebuild, which could end in the same rows, is told
    // apart from a single insertion.
    QSignalSpy inserted(controller.currentList(), &QAbstractItemModel::rowsInserted);
    QVERIFY(createClass("plant::line::a") != nullptr);
    QCOMPARE(inserted.count(), 1);
    // "a" sorts before "b" but after the package "cell", and must also pass the open row below
    // "cell". It therefore lands at row 6, not directly under "cell".
    QCOMPARE(controller.rowNames(),
             QStringList({"<root>", "orvalink", "plant", "plant::line", "plant::line::cell",
                          "plant::line::cell::robot", "plant::line::a", "plant::line::b", "plant::z", "other"}));

    // Taken out of the library while open: its row and every row below it go in one pass.
    controller.removalPasses.clear();
    // Removed directly on the library and not through the handler, so the controller has to react
    // to the library's own change.
    Package* line = library()->getPackageWithPath("plant::line");
    // Has to be fetched before the removal; afterwards there is no row left to find.
    QPointer<TarnelLibraryPackageTreeItem> robot = controller.itemOf("plant::line::cell::robot");
    line->parentPackage()->removePackageOrElement(line, true);
    // One pass of five rows: line, cell, robot, a and b. Several smaller passes would give the
    // same final rows but fail here.
    QCOMPARE(controller.removalPasses, QList<qsizetype>({5}));
    QVERIFY(robot.isNull());
    QCOMPARE(controller.rowNames(), QStringList({"<root>", "orvalink", "plant", "plant::z", "other"}));
}


void TestLibraryPackageTree::selectingADeepElementOpensItsPath()
{
    for (const char* name : {"plant::line::cell::robot", "plant::line::cell::arm", "plant::pump"})
        QVERIFY(createClass(QString::fromLatin1(name)) != nullptr);
    ClassPackageTreeController controller;
    // Cleared after construction, so the log holds just the packages that the selection opens.
    controller.expansions.clear();
    QSignalSpy focus(&controller, &TarnelLibraryPackageTreeController::ensurePackageTreeItemVisibilityAndFocus);
    QSignalSpy selected(&controller, &TarnelLibraryPackageTreeController::selectedPackageOrElementChanged);

    Class* robot = classOf("plant::line::cell::robot");
    controller._selectPackageOrElementAndResetMultiSelection(robot);
    // The order is outermost first, because each package gets its row only when the one around it
    // is open.
    QCOMPARE(controller.expansions, QStringList({"plant", "plant::line", "plant::line::cell"}));
    QCOMPARE(controller.selectedPackageOrElement(), robot);
    // Opening three packages on the way must not announce intermediate selections; one change is
    // reported for the whole call.
    QCOMPARE(selected.count(), 1);
    TarnelLibraryPackageTreeItem* robotItem = controller.itemOf("plant::line::cell::robot");
    QVERIFY(robotItem != nullptr && robotItem->isSelected());
    QCOMPARE(controller.selectionStart(), robotItem);
    const qsizetype robotRow = controller.currentList()->indexOf(robotItem);
    QCOMPARE(robotRow, 6);
    QCOMPARE(focus.count(), 1);
    QCOMPARE(focus.at(0).at(0).value<qsizetype>(), robotRow);
    QVERIFY(controller.doesPackageOrElementBelongToSelectedItems(robot, 3));
    QVERIFY(!controller.doesPackageOrElementBelongToSelectedItems(classOf("plant::pump")));

    // The undoable delete of the whole open package takes every row below it, and undo brings its row back.
    handler().deletePackage(library()->getPackageWithPath("plant"));
    QCOMPARE(controller.rowNames(), QStringList({"<root>", "orvalink"}));
    QVERIFY(controller.selectedPackageOrElement() == nullptr);
    QCOMPARE(controller.nbSelectedPackageTreeItem(), 0);
    UndoRedo::instance().undo();
    QCOMPARE(controller.rowNames(), QStringList({"<root>", "orvalink", "plant"}));
    // Undo restores the element, not the state of the tree: the new row is closed although the
    // package was open when deleted.
    QVERIFY(!controller.itemOf("plant")->isExpanded());
}


void TestLibraryPackageTree::shiftAndControlSelection()
{
    // With the root and "orvalink" above them, c1 to c8 take rows 2 to 9, ten rows in all.
    for (int i = 1; i <= 8; ++i)
        QVERIFY(createClass(QStringLiteral("c%1").arg(i)) != nullptr);
    ClassPackageTreeController controller;
    QCOMPARE(controller.currentList()->count(), 10);

    controller.selectPackageTreeItem(controller.itemAt(3));
    QCOMPARE(controller.selectedRows(), QList<qsizetype>({3}));
    QSignalSpy focus(&controller, &TarnelLibraryPackageTreeController::ensurePackageTreeItemVisibilityAndFocus);
    // The range runs from the start, row 3, to the clicked row, with both ends included. Focus
    // goes to the clicked end.
    controller.multipleShiftSelectPackageTreeItem(controller.itemAt(6));
    QCOMPARE(controller.selectedRows(), QList<qsizetype>({3, 4, 5, 6}));
    QCOMPARE(focus.last().at(0).value<qsizetype>(), 6);
    // The range is measured again from the same start and replaces the earlier one: 3 to 6 becomes
    // 1 to 3, and rows 4 to 6 are deselected.
    controller.multipleShiftSelectPackageTreeItem(controller.itemAt(1));
    QCOMPARE(controller.selectedRows(), QList<qsizetype>({1, 2, 3}));
    for (qsizetype row = 4; row <= 6; ++row)
        QVERIFY(!controller.itemAt(row)->isSelected());
    // Shift moves neither the start nor the selected element; both stay with row 3, so the next
    // Shift-click pivots there too.
    QCOMPARE(controller.selectionStart(), controller.itemAt(3));
    QCOMPARE(controller.selectedPackageOrElement(), controller.itemAt(3)->packageOrElement());

    // A Shift-click on the start keeps only the start.
    controller.multipleShiftSelectPackageTreeItem(controller.itemAt(3));
    QCOMPARE(controller.selectedRows(), QList<qsizetype>({3}));

    // Control toggles a row, makes it the start, and the selected list stays in row order.
    controller.multipleControlSelectPackageTreeItem(controller.itemAt(7));
    // Clicked in the order 3, 7, 1 but listed as 1, 3, 7.
    controller.multipleControlSelectPackageTreeItem(controller.itemAt(1));
    QCOMPARE(controller.selectedRows(), QList<qsizetype>({1, 3, 7}));
    QCOMPARE(controller.selectionStart(), controller.itemAt(1));
    QCOMPARE(controller.nbSelectedPackageTreeItem(), 3);
    // Row 3 leaves the selection and yet becomes the start. Rows 1 and 7 stay selected, and the
    // selected element is then that of row 1.
    controller.multipleControlSelectPackageTreeItem(controller.itemAt(3));
    QCOMPARE(controller.selectedRows(), QList<qsizetype>({1, 7}));
    QCOMPARE(controller.selectionStart(), controller.itemAt(3));
    // The deselected row held the selected element: it moves to the start's element.
    QCOMPARE(controller.selectedPackageOrElement(), controller.itemAt(1)->packageOrElement());

    // Without a start, Control behaves as a plain click; the root row never joins a range.
    controller._selectPackageOrElementAndResetMultiSelection(nullptr);
    QVERIFY(controller.selectedPackageOrElement() == nullptr);
    controller.multipleControlSelectPackageTreeItem(controller.itemAt(2));
    QCOMPARE(controller.selectedRows(), QList<qsizetype>({2}));
    // First selects rows 2 to 8; the next Shift-click pivots on row 2 again and leaves 1 and 2.
    controller.multipleShiftSelectPackageTreeItem(controller.itemAt(8));
    controller.multipleShiftSelectPackageTreeItem(controller.itemAt(1));
    QCOMPARE(controller.selectedRows(), QList<qsizetype>({1, 2}));
    QVERIFY(!controller.itemAt(0)->isSelected());
}


void TestLibraryPackageTree::deletingTheSelectionStartRestartsShiftFromTheTop()
{
    for (int i = 1; i <= 6; ++i)
        QVERIFY(createClass(QStringLiteral("c%1").arg(i)) != nullptr);
    ClassPackageTreeController controller;
    controller.selectPackageTreeItem(controller.itemOf("c3"));
    // Deletes through the handler while the row is selected; the start must be dropped with the
    // row, or the next Shift-click would use a deleted item.
    handler().deleteClass(classOf("c3"));
    QVERIFY(controller.selectionStart() == nullptr);
    QCOMPARE(controller.nbSelectedPackageTreeItem(), 0);
    QVERIFY(controller.selectedPackageOrElement() == nullptr);

    QCOMPARE(controller.rowNames(), QStringList({"<root>", "orvalink", "c1", "c2", "c4", "c5", "c6"}));
    controller.multipleShiftSelectPackageTreeItem(controller.itemOf("c5"));
    // With no start the range begins at row 1, the first row below the root, and ends at "c5" in
    // row 5. The row "orvalink" is part of it.
    QCOMPARE(controller.selectedRows(), QList<qsizetype>({1, 2, 3, 4, 5}));
    // As there was no start to keep, the clicked row becomes one; in shiftAndControlSelection an
    // existing start stays put.
    QCOMPARE(controller.selectionStart(), controller.itemOf("c5"));
}


void TestLibraryPackageTree::arrowKeysAndExpandCollapseKeys()
{
    for (const char* name : {"p::inner::x", "p::y", "a", "b"})
        QVERIFY(createClass(QString::fromLatin1(name)) != nullptr);
    ClassPackageTreeController controller;
    QCOMPARE(controller.rowNames(), QStringList({"<root>", "orvalink", "p", "a", "b"}));

    // Up from the first row passes over the root row and finds nothing.
    controller.selectPackageTreeItem(controller.itemOf("orvalink"));
    // The flag says whether the selection is extended: false moves it, true adds the row found.
    // Nothing lies above row 1 but the root, so the selection stays as it was.
    controller.selectPreviousPackageTreeItem(controller.itemOf("orvalink"), false);
    QCOMPARE(controller.selectedRows(), QList<qsizetype>({1}));
    controller.selectNextPackageTreeItem(controller.itemOf("orvalink"), false);
    QCOMPARE(controller.selectedRows(), QList<qsizetype>({2}));
    controller.selectNextPackageTreeItem(controller.itemOf("p"), false);
    QCOMPARE(controller.selectedRows(), QList<qsizetype>({3}));
    QCOMPARE(controller.selectedPackageOrElement(), classOf("a"));
    // Extends from "a" at row 3 to "b" at row 4 and keeps both.
    controller.selectNextPackageTreeItem(controller.itemOf("a"), true);
    QCOMPARE(controller.selectedRows(), QList<qsizetype>({3, 4}));
    // "b" is the last row, so there is nothing to add and the selection is unchanged, not cleared.
    controller.selectNextPackageTreeItem(controller.itemOf("b"), true);
    QCOMPARE(controller.selectedRows(), QList<qsizetype>({3, 4}));
    // From the root row itself, Down finds the first row.
    controller.selectNextPackageTreeItem(controller.rootPackageTreeItem(), false);
    QCOMPARE(controller.selectedRows(), QList<qsizetype>({1}));

    // Right opens every selected package, Left closes the top-most ones.
    controller.selectPackageTreeItem(controller.itemOf("p"));
    controller.expandSelectedTreeItem();
    QCOMPARE(controller.rowNames(), QStringList({"<root>", "orvalink", "p", "p::inner", "p::y", "a", "b"}));
    // Both "p", already open, and "p::inner" are now selected. Expanding must leave the first
    // alone and open the second, which adds the row "p::inner::x" and makes eight.
    controller.multipleControlSelectPackageTreeItem(controller.itemOf("p::inner"));
    controller.expandSelectedTreeItem();
    QCOMPARE(controller.currentList()->count(), 8);
    // "p::inner" lies below the selected "p", so just "p" is collapsed. The inner row disappears
    // with it and leaves the selection, so row 2 alone remains.
    controller.collapseSelectedTreeItem();
    QCOMPARE(controller.rowNames(), QStringList({"<root>", "orvalink", "p", "a", "b"}));
    QCOMPARE(controller.selectedRows(), QList<qsizetype>({2}));
}


void TestLibraryPackageTree::topMostSelectionLeavesOutDescendants()
{
    for (const char* name : {"p::q::deep", "p::x", "pp::y", "z"})
        QVERIFY(createClass(QString::fromLatin1(name)) != nullptr);
    ClassPackageTreeController controller;
    // Opens "p" and "p::q" on the way, so the rows of "p::x" and "p::q::deep" exist for the clicks
    // that follow.
    controller._selectPackageOrElementAndResetMultiSelection(classOf("p::q::deep"));
    controller.expandPackageTreeItem(controller.itemOf("pp"));
    controller.multipleControlSelectPackageTreeItem(controller.itemOf("p::x"));
    controller.multipleControlSelectPackageTreeItem(controller.itemOf("pp::y"));
    // "p" is added after two of its descendants, so the result cannot depend on an ancestor having
    // been selected first.
    controller.multipleControlSelectPackageTreeItem(controller.itemOf("p"));
    controller.multipleControlSelectPackageTreeItem(controller.itemOf("z"));

    // Expected in row order: "p" stands for "p::q::deep" and "p::x", while "pp::y" and "z" have no
    // selected ancestor.
    QStringList topMost;
    for (TarnelLibraryPackageTreeItem* item : controller.topMostSelectedTreeItem())
        topMost.append(ClassPackageTreeController::rowName(item));
    // "pp" is not below "p": the separator counts, not a shared beginning.
    QCOMPARE(topMost, QStringList({"p", "pp::y", "z"}));

    // Delete goes through the plug-in's undoable edits, once for the whole selection.
    controller.deleteSelectedPackageTreeItem();
    QCOMPARE(controller.rowNames(), QStringList({"<root>", "orvalink", "pp"}));
    // A single undo has to bring back "z", the last of the three deleted elements. It is looked up
    // by name again, so no pointer from before the deletion is used.
    UndoRedo::instance().undo();
    QVERIFY(classOf("z") != nullptr);
}


// The highlight is given for refused drops too: the package that would receive the element is lit
// whether or not it may. A class row stands for its package, so "p::c" lights "p" and "top" lights
// the root.
void TestLibraryPackageTree::drops_data()
{
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("immutable");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("highlighted");

    // Library: p, p::q, p::q::r (packages), p::c and top (classes). "<root>" is the root row.
    QTest::newRow("package on itself") << "p::q" << "p::q" << "" << false << "p::q";
    QTest::newRow("package on its sub-package") << "p" << "p::q::r" << "" << false << "p::q::r";
    // Refused because nothing would change: "p" is already the parent of "p::q". The same rule
    // refuses a class on its own package.
    QTest::newRow("package on its parent") << "p::q" << "p" << "" << false << "p";
    QTest::newRow("package on the root") << "p::q" << "<root>" << "" << true << "<root>";
    QTest::newRow("package on a sibling's class") << "p::q::r" << "top" << "" << true << "<root>";
    QTest::newRow("class on a class row targets its package") << "top" << "p::c" << "" << true << "p";
    QTest::newRow("class on its own package") << "p::c" << "p" << "" << false << "p";
    QTest::newRow("class on another package") << "p::c" << "p::q" << "" << true << "p::q";
    // An immutable element cannot be moved, although the target itself would take it.
    QTest::newRow("immutable element") << "top" << "p" << "top" << false << "p";
    // Immutability blocks a target package but not the root, as the next row shows by contrast.
    QTest::newRow("immutable root accepts") << "p::c" << "<root>" << "<root>" << true << "<root>";
    QTest::newRow("immutable package refuses") << "top" << "p::q" << "p::q" << false << "p::q";
}


void TestLibraryPackageTree::drops()
{
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(QString, immutable);
    QFETCH(bool, accepted);
    QFETCH(QString, highlighted);

    // These three classes create the whole tree: p, p::q and p::q::r come from the first path.
    QVERIFY(createClass("p::q::r::inside") != nullptr);
    QVERIFY(createClass("p::c") != nullptr);
    QVERIFY(createClass("top") != nullptr);
    ClassPackageTreeController controller;
    // Both packages must be open before the lookups below, as the rows of "p::q" and "p::q::r"
    // appear only then.
    controller.expandPackageTreeItem(controller.itemOf("p"));
    controller.expandPackageTreeItem(controller.itemOf("p::q"));

    // Takes the element from its row, without a check, so each name in the table must have a row
    // by now. The root is taken from the library instead.
    const auto elementOf = [&](const QString& name) -> PackageOrElement* {
        return (name == QLatin1String("<root>")) ? static_cast<PackageOrElement*>(library()->rootPackage())
                                                 : controller.itemOf(name)->packageOrElement();
    };
    if (!immutable.isEmpty())
        elementOf(immutable)->setimmutable(true);

    TarnelLibraryPackageTreeItem* targetItem = controller.itemOf(target);
    QVERIFY(targetItem != nullptr);
    QCOMPARE(controller.canHandleDragNDropPackageOrElement(targetItem, elementOf(dragged)), accepted);

    controller.updateHighlightForDrag(targetItem, true);
    // Collects all lit rows and not just the expected one, so a second highlighted row would fail
    // the comparison.
    QStringList lit;
    for (qsizetype row = 0; row < controller.currentList()->count(); ++row)
    {
        if (controller.itemAt(row)->highlightForDrag())
            lit.append(ClassPackageTreeController::rowName(controller.itemAt(row)));
    }
    QCOMPARE(lit, QStringList({highlighted}));
    // Switching off is called with the same target row, which for a class is not the lit row; it
    // must reach the package's row just as switching on did.
    controller.updateHighlightForDrag(targetItem, false);
    QVERIFY(!controller.itemOf(highlighted)->highlightForDrag());
    // Built-in nodes are only borrowed by their package: the library deletes this one again.
    if (!immutable.isEmpty())
        elementOf(immutable)->setimmutable(false);
}


void TestLibraryPackageTree::selectedItemsDropOnlyWhenEachOneMay()
{
    QVERIFY(createClass("p::q::inside") != nullptr);
    QVERIFY(createClass("a") != nullptr);
    QVERIFY(createClass("b") != nullptr);
    ClassPackageTreeController controller;
    TarnelLibraryPackageTreeItem* p = controller.itemOf("p");
    // With nothing selected there is no element to refuse, so the answer is true.
    QVERIFY(controller.canHandleDragNDropSelectedItems(p));

    controller.selectPackageTreeItem(controller.itemOf("a"));
    controller.multipleControlSelectPackageTreeItem(controller.itemOf("b"));
    QVERIFY(controller.canHandleDragNDropSelectedItems(p));
    // "a" and "b" already sit directly under the root, so dropping them there is refused.
    QVERIFY(!controller.canHandleDragNDropSelectedItems(controller.rootPackageTreeItem()));
    // Adds "p" to the selection and with it a package dropped on itself. That one refusal
    // outweighs the two classes that could go there.
    controller.multipleControlSelectPackageTreeItem(p);
    QVERIFY(!controller.canHandleDragNDropSelectedItems(p));

    // One matching format among several is enough. The comparison respects case, and an empty list
    // is refused.
    QVERIFY(controller.canHandleDragNDropFormats({"text/plain", ClassPackageTreeController::MIME_TYPE}));
    QVERIFY(!controller.canHandleDragNDropFormats({ClassPackageTreeController::MIME_TYPE.toUpper()}));
    QVERIFY(!controller.canHandleDragNDropFormats({}));
}


// The column "accepted" holds a name that may be returned even if it is taken, such as the one an
// element already has.
void TestLibraryPackageTree::uniqueNames_data()
{
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<QString>("accepted");
    QTest::addColumn<QString>("expected");

    // The colon is removed before the check for duplicates, so "pumpx" is what gets compared, and
    // it is free although "pump" is taken.
    QTest::newRow("colon removed") << QStringList({"pump"}) << "pump:x" << "" << "pumpx";
    QTest::newRow("control characters removed") << QStringList() << "a\tb\n\r:c" << "" << "abc";
    // "valve" and "valve_1" are both taken, so counting goes on to 2.
    QTest::newRow("next free suffix") << QStringList({"valve", "valve_1"}) << "valve" << "" << "valve_2";
    // An existing number is counted up, giving "tank_8" and not "tank_7_1".
    QTest::newRow("numbered name goes on") << QStringList({"tank_7"}) << "tank_7" << "" << "tank_8";
    QTest::newRow("accepted name kept") << QStringList({"motor"}) << "motor" << "motor" << "motor";
    // "motor" is taken, so the search moves to "motor_1". That is taken as well but accepted, so
    // it is returned instead of "motor_2".
    QTest::newRow("accepted name of another") << QStringList({"motor", "motor_1"}) << "motor" << "motor_1"
                                              << "motor_1";
    QTest::newRow("free name as it is") << QStringList({"other"}) << "fresh" << "" << "fresh";
}


void TestLibraryPackageTree::uniqueNames()
{
    QFETCH(QStringList, taken);
    QFETCH(QString, candidate);
    QFETCH(QString, accepted);
    QFETCH(QString, expected);

    // A row with nothing taken never creates the package "line", so that row also covers a package
    // that does not exist.
    for (const QString& name : taken)
        QVERIFY(createClass(QStringLiteral("line::") + name) != nullptr);
    ClassPackageTreeController controller;
    // "line" is never opened, so its names have no rows; a duplicate has to be found in the
    // library and not in the tree.
    QCOMPARE(controller._generateValidNameIn(QStringLiteral("line"), candidate, false, accepted), expected);
}


void TestLibraryPackageTree::uniqueNamesOfPackagesAndElementsAreApart()
{
    QVERIFY(createClass("line::valve") != nullptr);
    ClassPackageTreeController controller;
    // The flag asks for a package name, so the class "valve" in the same place does not count as a
    // duplicate.
    QCOMPARE(controller._generateValidNameIn(QStringLiteral("line"), QStringLiteral("valve"), true),
             QStringLiteral("valve"));
    // No package "other" exists; that means no names are taken, not a failure.
    QCOMPARE(controller._generateValidNameIn(QStringLiteral("other"), QStringLiteral("valve"), false),
             QStringLiteral("valve"));
    // An empty path means the top level. There "line" is taken by a package, so a new package
    // becomes "line_1", while a class may still be called "line".
    QCOMPARE(controller._generateValidNameIn(QString(), QStringLiteral("line"), true), QStringLiteral("line_1"));
    QCOMPARE(controller._generateValidNameIn(QString(), QStringLiteral("line"), false), QStringLiteral("line"));
}


void TestLibraryPackageTree::detachedWindowFollowsTheSelectedElement()
{
    QVERIFY(createClass("plant::boiler") != nullptr);
    // The first argument tells the main window's controller from that of a detached one. Both
    // watch the same element, so each reaction below can be checked on one and ruled out on the
    // other.
    ClassPackageTreeController primary(true);
    ClassPackageTreeController detached(false);
    QSignalSpy primaryTitles(&primary, &BaseTarnelLibraryController::setwindowTitle);
    QSignalSpy titles(&detached, &BaseTarnelLibraryController::setwindowTitle);
    QSignalSpy closes(&detached, &BaseTarnelLibraryController::closeWindow);
    QSignalSpy primaryCloses(&primary, &BaseTarnelLibraryController::closeWindow);

    Class* boiler = classOf("plant::boiler");
    detached.open(boiler, {});
    primary.open(boiler, {});
    QCOMPARE(titles.count(), 1);
    // The title is the bare name "boiler", without the package path.
    QCOMPARE(titles.last().at(0).toString(), QStringLiteral("boiler"));

    // Renamed through the handler and not through the controller, so the title must follow the
    // element itself. The primary controller sends no title at all.
    handler().updateClassName(boiler, QStringLiteral("heater"));
    QCOMPARE(titles.last().at(0).toString(), QStringLiteral("heater"));
    QCOMPARE(primaryTitles.count(), 0);

    // Created after open, so it counts the change caused by the deletion and not the one made by
    // opening.
    QSignalSpy selectionChanged(&detached, &TarnelLibraryPackageTreeController::selectedPackageOrElementChanged);
    // Both controllers must let go of the deleted element, but just the detached one asks for its
    // window to be closed; the main window has to survive the loss of its selection.
    handler().deleteClass(boiler);
    QVERIFY(detached.selectedPackageOrElement() == nullptr);
    QVERIFY(primary.selectedPackageOrElement() == nullptr);
    QCOMPARE(selectionChanged.count(), 1);
    QCOMPARE(closes.count(), 1);
    QCOMPARE(primaryCloses.count(), 0);
}


// Supplies main with the application object and runs the slots. The .moc include after it is
// needed because the Q_OBJECT classes are declared in this source and not in a header.
QTEST_MAIN(TestLibraryPackageTree)

#include "tst_librarypackagetree.moc"
