// Item list model, item model iterators and numeric list model.

#include <QAbstractItemModelTester>
#include <QJSEngine>
#include <QLoggingCategory>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

#include <ZqQuick/base/zqabstractitemmodeliterator.h>
#include <ZqQuick/base/zqcustomitemlistmodel.h>
#include <ZqQuick/base/zqnumericlistmodel.h>
#include <ZqQuick/base/zqqobjectitemmodelconstiterator.h>
#include <ZqQuick/base/zqqobjectitemmodeliterator.h>

#include <QtCore/private/qobject_p.h>

// name is watched, value is not.
class TestItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setname NOTIFY nameChanged)
    Q_PROPERTY(int value READ value WRITE setvalue)

public:
    // The name has a default, so an item can be made without one. The parent matters in
    // deleteAllItemsWithOwnedItem(), where one listed item owns another.
    explicit TestItem(const QString& name = QString(), QObject* parent = nullptr)
        : QObject(parent)
        , _name(name)
    {
    }
    QString name() const { return _name; }
    // Emits only for a real change. A test that counts dataChanged must therefore write a name the
    // item does not have yet, which is why the names go "a", "a1", "a2".
    void setname(const QString& name)
    {
        if (_name == name)
            return;
        _name = name;
        Q_EMIT nameChanged();
    }
    int value() const { return _value; }
    // Silent on purpose: a model can learn of a new value only when the write goes through its own
    // setData().
    void setvalue(int value) { _value = value; }
    /// Connections made to destroyed() and to nameChanged(), whoever made them.
    int destroyedReceivers() const { return receivers(SIGNAL(destroyed(QObject*))); }
    // receivers() is protected in QObject, hence these wrappers. It counts connections and not
    // receiving objects, so a model that connected twice to one item would show up as 2.
    int nameChangedReceivers() const { return receivers(SIGNAL(nameChanged())); }

Q_SIGNALS:
    void nameChanged();

private:
    QString _name;
    int _value = 0;
};

// Writing name also changes label: both are watched.
class LinkedItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setname NOTIFY nameChanged)
    Q_PROPERTY(QString label READ label NOTIFY labelChanged)

public:
    QString name() const { return _name; }
    // Emits both signals on each call, even for an unchanged name. One write thus gives a watching
    // model two changes to announce, which setDataAndLock() uses to tell a muted write from a
    // plain one.
    void setname(const QString& name)
    {
        _name = name;
        Q_EMIT nameChanged();
        Q_EMIT labelChanged();
    }
    QString label() const { return QStringLiteral("<") + _name + QStringLiteral(">"); }

Q_SIGNALS:
    void nameChanged();
    void labelChanged();

private:
    QString _name;
};

// Two properties told by one signal, and one by a signal of its own.
class SharedSignalItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int low READ low NOTIFY boundsChanged)
    Q_PROPERTY(int high READ high NOTIFY boundsChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)

public:
    // The values never change. The test emits the signals by hand, since what matters is which
    // roles the model announces for them.
    int low() const { return 0; }
    int high() const { return 1; }
    QString text() const { return QString(); }

Q_SIGNALS:
    void boundsChanged();
    void textChanged();
};

// Has one property name the model refuses and one it merely warns about. The order of the
// Q_PROPERTY lines matters, as the role numbers expected in reservedPropertyNames() follow it.
class ReservedItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString display READ display CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(int index READ index CONSTANT)

public:
    QString display() const { return QString(); }
    QString name() const { return QString(); }
    int index() const { return 0; }
};

// A QObject that is not a TestItem, for the calls that take any QObject and have to check its
// type.
class OtherObject : public QObject
{
    Q_OBJECT
};

using TestModel = ZqCustomItemListModel<TestItem>;

// Hands models to a script engine the ways QML sees them: returned by methods
// and read from a property (the way documents publish their lists).
class ModelGiver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* held READ held CONSTANT)
public:
    // Stores plain pointers and owns none of them; the caller keeps the three models alive for as
    // long as a script can reach them.
    ModelGiver(QObject* first, QObject* second, QObject* held)
        : _first(first)
        , _second(second)
        , _held(held)
    {
    }
    // States no ownership, so the object returned here is kept from the engine by its parent
    // alone. The test passes a model that has one.
    Q_INVOKABLE QObject* first() const { return _first; }
    /// A method handing out a model without parent states C++ ownership first.
    Q_INVOKABLE QObject* second() const
    {
        QJSEngine::setObjectOwnership(_second, QJSEngine::CppOwnership);
        return _second;
    }
    QObject* held() const { return _held; }

private:
    QObject* _first;
    QObject* _second;
    QObject* _held;
};

namespace
{
// Gives the text that debug output prints for an object. It contains the address, so an expected
// warning cannot be written as a literal and is put together at run time. Without nospace() a
// blank would follow the text and the comparison with the warning would fail.
QString debugText(const QObject* object)
{
    QString text;
    QDebug(&text).nospace().noquote() << object;
    return text;
}

// The common start of the warnings that the list methods print. The ones from data() and setData()
// begin differently and are spelled out where they are expected.
QString listPrefix()
{
    return QStringLiteral("ZqCustomItemListModel< TestItem > warning: ");
}

// Rows taken out by one removal: (first, last).
using Removals = QList<QPair<int, int>>;

// Item names in row order, to compare whole lists at once.
QStringList names(const TestModel& model)
{
    // Reads the rows through the model's own iterators. An item on two rows contributes its name
    // twice, so rows a, b, a give three entries.
    QStringList result;
    for (TestItem* item : model)
        result.append(item->name());
    return result;
}

// Mutes the component library's warnings while QAbstractItemModelTester
// probes invalid indexes, which our models report on purpose.
class MutedLibraryWarnings
{
public:
    // Filter rules hold for the whole process and replace those set before. The guard is needed
    // because init() turns an unannounced warning into a failure. Declare it before the model and
    // the tester, so that it is still in force while they are destroyed.
    MutedLibraryWarnings() { QLoggingCategory::setFilterRules(QStringLiteral("zqquick.general.warning=false")); }
    // Sets empty rules instead of bringing back earlier ones. Of two guards alive at once, the
    // first to end would therefore end the muting for both.
    ~MutedLibraryWarnings() { QLoggingCategory::setFilterRules(QString()); }
};
} // namespace

// Each private slot is a test, run in the order of declaration, and a slot ending in _data fills
// the rows of the slot it is named after. Items and models live on the stack in many tests, so
// their order of declaration decides which goes first. An item on two rows has to outlive its
// model or be taken out before it dies: its destruction would print a warning, and init() makes
// that a failure.
class TestItemModels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    // Item list model
    void rolesAndWatchedSignals();
    void signalOfSeveralProperties();
    void reservedPropertyNames();
    void duplicates();
    void appendList();
    void insertOutOfRange();
    void changeOnDuplicatedRows();
    void itemsListedBeforeTheFirstObserver();
    void destroyedItem();
    void removalKeepsWatchingRemainingRows();
    void connectionsFollowListedItems_data();
    void connectionsFollowListedItems();
    void longUnwatchedListSearchedLate_data();
    void longUnwatchedListSearchedLate();
    void longListRowsFoundInAnyOrder();
    void ownerFollowsItemDestruction_data();
    void ownerFollowsItemDestruction();
    void scriptsNeverDeleteModels();
    void rowChangesWithoutReceivers();
    void countReachesLateObservers();
    void setDataAndLock();
    void dataRoles();
    void replace();
    void removeByIndex();
    void removeAllOfASet_data();
    void removeAllOfASet();
    void moveRows_data();
    void moveRows();
    void moveRefusals();
    void typedMoves();
    void wrongTypeObjectForms_data();
    void wrongTypeObjectForms();
    void readAccess();
    void clearAndDelete();
    void deleteAllItemsWithOwnedItem();
    void deleteAllIndependentItems();
    void refresh();
    void destruction();
    void modelTester();

    // Iterators
    void iteratorsOnEmptyModel();
    void iteratorsOnThreeRows();
    void iteratorsWithoutInterface();

    // Numeric list model
    void numericSetValues();
    void numericInsertRemove();
    void numericSetData();
    void numericItemData();
    void numericMoveRows();
    void numericSort();
    void numericModelTester();
};

// Runs before each test function, because failOnWarning() holds for the running one and has to be
// set again for the next.
void TestItemModels::init()
{
    // Every warning a test does not announce with ignoreMessage is a failure,
    // so the "silent" refusals are checked too.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

// A signal telling of two properties is one dataChanged with both roles, on every row of the
// item, so that a view bound to either role sees the change.
void TestItemModels::signalOfSeveralProperties()
{
    // Declared before the model and therefore destroyed after it, since it will sit on two rows.
    SharedSignalItem item;
    ZqCustomItemListModel<SharedSignalItem> model;
    model.append(&item);
    model.append(&item);
    QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
    const int low = model.roleForName(QStringLiteral("low"));
    const int high = model.roleForName(QStringLiteral("high"));
    QVERIFY(low >= 0 && high >= 0 && low != high);

    Q_EMIT item.boundsChanged();
    QCOMPARE(spy.size(), 2);
    for (const QList<QVariant>& arguments : std::as_const(spy)) {
        // The order of the roles inside one announcement is not part of the contract, so they are
        // sorted before the comparison.
        QList<int> roles = arguments.at(2).value<QList<int>>();
        std::sort(roles.begin(), roles.end());
        QCOMPARE(roles, (QList<int>{std::min(low, high), std::max(low, high)}));
    }
    // Two announcements on the rows 0 and 1 add up to 1, and no other pair of rows does. The sum
    // leaves open which row is told first.
    QCOMPARE(spy.at(0).at(0).value<QModelIndex>().row() + spy.at(1).at(0).value<QModelIndex>().row(), 1);

    spy.clear();
    Q_EMIT item.textChanged();
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(0).at(2).value<QList<int>>(), QList<int>{model.roleForName(QStringLiteral("text"))});
}

void TestItemModels::rolesAndWatchedSignals()
{
    TestModel model;
    // Roles start at Qt::UserRole, which is 256. Two of them give the item itself; after that the
    // role is 258 plus the property's number: objectName is property 0, name 1 and value 2.
    const QHash<int, QByteArray> expected{
        {256, "QtObject"}, {257, "qtObject"}, {258, "objectName"}, {259, "name"}, {260, "value"}};
    QCOMPARE(model.roleNames(), expected);
    QCOMPARE(model.roleForName(QStringLiteral("name")), 259);
    QCOMPARE(model.roleForName(QStringLiteral("missing")), -1);

    TestItem item(QStringLiteral("a"));
    model.append(&item);
    QSignalSpy dataSpy(&model, &QAbstractItemModel::dataChanged);

    item.setObjectName(QStringLiteral("renamed"));
    item.setname(QStringLiteral("b"));
    item.setvalue(3); // no NOTIFY signal: not announced
    // Three writes but two announcements: the object name and the name have a change signal, the
    // value has none.
    QCOMPARE(dataSpy.size(), 2);
    QCOMPARE(dataSpy.at(0).at(2).value<QList<int>>(), QList<int>{258});
    QCOMPARE(dataSpy.at(1).at(2).value<QList<int>>(), QList<int>{259});
    QCOMPARE(dataSpy.at(1).at(0).toModelIndex().row(), 0);
}

void TestItemModels::reservedPropertyNames()
{
    // Both messages come from the constructor of the model, so they must be announced before it is
    // declared.
    QTest::ignoreMessage(QtCriticalMsg,
                         "ZqCustomItemListModel error: class  ReservedItem  must not have a property named  display , it "
                         "is a reserved keyword and can create issues with QML");
    QTest::ignoreMessage(QtWarningMsg,
                         "ZqCustomItemListModel warning: class  ReservedItem  should not have a property named  index , "
                         "it can create issues with QML");
    ZqCustomItemListModel<ReservedItem> model;

    // "display" is property 1: its number 259 stays unused.
    const QHash<int, QByteArray> expected{
        {256, "QtObject"}, {257, "qtObject"}, {258, "objectName"}, {260, "name"}, {261, "index"}};
    QCOMPARE(model.roleNames(), expected);
    // The refused property must not end up under Qt::DisplayRole either, although Qt's default
    // name for that role is "display". "index" is merely warned about and keeps its role 261.
    QVERIFY(!model.roleNames().contains(Qt::DisplayRole));
}

void TestItemModels::duplicates()
{
    TestItem item(QStringLiteral("a"));
    TestModel model;
    QVERIFY(model.allowDuplicateItems());

    model.append(&item);
    model.append(&item);
    QCOMPARE(model.count(), 2);

    QSignalSpy flagSpy(&model, &AbstractZqCustomItemListModel::allowDuplicateItemsChanged);
    model.setallowDuplicateItems(false);
    model.setallowDuplicateItems(false);
    // The flag is cleared twice but announced once: setting the value it already has is no change.
    QCOMPARE(flagSpy.size(), 1);
    QCOMPARE(flagSpy.at(0).at(0).toBool(), false);

    QSignalSpy insertSpy(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy countSpy(&model, &AbstractZqCustomItemListModel::countChanged);
    // The two places are filled by one arg() call, so a percent sign in the item's text could not
    // be taken for a place. The doubled blank before %2 belongs to the message, which is compared
    // as a whole.
    const QString refusal = QStringLiteral("can not %1 item  %2 because our list does not allow duplicate items");
    QTest::ignoreMessage(QtWarningMsg, qPrintable(listPrefix() + refusal.arg(QStringLiteral("append"), debugText(&item))));
    model.append(&item);
    QTest::ignoreMessage(QtWarningMsg, qPrintable(listPrefix() + refusal.arg(QStringLiteral("prepend"), debugText(&item))));
    model.prepend(&item);
    QTest::ignoreMessage(QtWarningMsg, qPrintable(listPrefix() + refusal.arg(QStringLiteral("insert"), debugText(&item))));
    model.insert(1, &item);
    // The two rows listed before the flag was cleared stay: the flag stops new duplicates and does
    // not remove old ones. A refused call sends neither a row signal nor a count.
    QCOMPARE(model.count(), 2);
    QCOMPARE(insertSpy.size(), 0);
    QCOMPARE(countSpy.size(), 0);
}

void TestItemModels::appendList()
{
    TestItem a(QStringLiteral("a")), b(QStringLiteral("b")), c(QStringLiteral("c"));
    TestModel model;
    QSignalSpy insertSpy(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy countSpy(&model, &AbstractZqCustomItemListModel::countChanged);

    // The null entry is skipped, which leaves three rows. They arrive as one insertion of rows 0
    // to 2 with a single countChanged, so a view updates once for the whole list.
    model.append(QList<TestItem*>{&a, nullptr, &b, &a});
    QCOMPARE(names(model), (QStringList{"a", "b", "a"}));
    QCOMPARE(insertSpy.size(), 1);
    QCOMPARE(insertSpy.at(0).at(1).toInt(), 0);
    QCOMPARE(insertSpy.at(0).at(2).toInt(), 2);
    QCOMPARE(countSpy.size(), 1);

    // Without duplicates: listed entries and repeats within the call are
    // refused one by one; the rest still comes in one insertion.
    model.setallowDuplicateItems(false);
    insertSpy.clear();
    const QString refusal = listPrefix() + QStringLiteral("can not append item  %1 because our list does not allow duplicate items");
    QTest::ignoreMessage(QtWarningMsg, qPrintable(refusal.arg(debugText(&b))));
    QTest::ignoreMessage(QtWarningMsg, qPrintable(refusal.arg(debugText(&c))));
    // Item b is listed already and is refused. The first c is taken and the second is refused,
    // because by then the call itself has brought one in.
    model.append(QList<TestItem*>{&b, &c, &c});
    QCOMPARE(names(model), (QStringList{"a", "b", "a", "c"}));
    QCOMPARE(insertSpy.size(), 1);

    insertSpy.clear();
    model.append(QList<TestItem*>{});
    model.append(QList<TestItem*>{nullptr});
    // A list that is empty, or has nothing but null in it, inserts no row and prints no warning,
    // since init() would have made one a failure.
    QCOMPARE(insertSpy.size(), 0);
}

void TestItemModels::insertOutOfRange()
{
    TestModel model;
    TestItem a(QStringLiteral("a")), b(QStringLiteral("b"));
    // The valid positions run from 0 up to the count itself. Position 0 in an empty list and
    // position 1 behind one row both append; with two rows, position 3 is one too far.
    model.insert(0, &a);
    model.insert(1, &b);
    QCOMPARE(names(model), (QStringList{"a", "b"}));

    TestItem c(QStringLiteral("c"));
    QTest::ignoreMessage(QtWarningMsg, qPrintable(listPrefix() + QStringLiteral("can not insert item  %1 at position 3 "
                                                                                 "(index is out of bounds)")
                                                                      .arg(debugText(&c))));
    model.insert(3, &c);
    // The message carries the item's address in the middle, so the pattern checks its end only.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("at position -1 \\(index is out of bounds\\)$")));
    model.insert(-1, &c);
    QCOMPARE(model.count(), 2);
}

void TestItemModels::changeOnDuplicatedRows()
{
    TestItem item(QStringLiteral("x")), other(QStringLiteral("o"));
    TestModel model;
    // The item takes rows 0 and 2 with another one between them, so the two announcements cannot
    // be merged into one range of rows.
    model.append(QList<TestItem*>{&item, &other, &item});

    QSignalSpy dataSpy(&model, &QAbstractItemModel::dataChanged);
    item.setname(QStringLiteral("y"));
    QCOMPARE(dataSpy.size(), 2);
    QCOMPARE(dataSpy.at(0).at(0).toModelIndex().row(), 0);
    QCOMPARE(dataSpy.at(1).at(0).toModelIndex().row(), 2);
    QCOMPARE(dataSpy.at(0).at(2).value<QList<int>>(), QList<int>{259});
    QCOMPARE(dataSpy.at(1).at(2).value<QList<int>>(), QList<int>{259});

    // Row 2 (now 1) still holds it: still watched.
    model.remove(qsizetype(0), 1);
    dataSpy.clear();
    item.setname(QStringLiteral("z"));
    QCOMPARE(dataSpy.size(), 1);
    QCOMPARE(dataSpy.at(0).at(0).toModelIndex().row(), 1);

    // Takes the last row that held the item. From here on its changes must not reach the model,
    // which the next rename checks.
    model.remove(&item);
    dataSpy.clear();
    item.setname(QStringLiteral("w"));
    QCOMPARE(dataSpy.size(), 0);
    QCOMPARE(names(model), QStringList{"o"});
}

void TestItemModels::itemsListedBeforeTheFirstObserver()
{
    // Item changes reach every observer of dataChanged, whenever it arrives:
    // items listed, repeated, replaced or removed before it came included.
    TestItem a(QStringLiteral("a")), b(QStringLiteral("b")), gone(QStringLiteral("g")), c(QStringLiteral("c"));
    TestModel model;
    model.append(QList<TestItem*>{&a, &b, &a, &gone});
    model.remove(&gone);
    // Nobody listens to dataChanged yet, so this change goes unseen. The spies created below are
    // connected after the rows were filled, repeated and partly removed.
    a.setname(QStringLiteral("a1"));

    QSignalSpy first(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy second(&model, &QAbstractItemModel::dataChanged);
    a.setname(QStringLiteral("a2"));
    // Both spies must see the same two announcements. A second observer must neither double them
    // for the first one nor miss them itself.
    for (const QSignalSpy* spy : {&first, &second})
    {
        QCOMPARE(spy->size(), 2);
        QCOMPARE(spy->at(0).at(0).toModelIndex().row(), 0);
        QCOMPARE(spy->at(1).at(0).toModelIndex().row(), 2);
        QCOMPARE(spy->at(1).at(2).value<QList<int>>(), QList<int>{259});
    }

    // replace() hands back the item that was on the row, so the caller can go on using or delete
    // it. The model must drop its watch on b and begin one on c.
    QCOMPARE(model.replace(1, &c), &b);
    first.clear();
    c.setname(QStringLiteral("c2"));
    b.setname(QStringLiteral("b2"));
    gone.setname(QStringLiteral("g2"));
    // Three items were renamed, but only c is listed. The replaced b and the removed item must
    // stay silent.
    QCOMPARE(first.size(), 1);
    QCOMPARE(first.at(0).at(0).toModelIndex().row(), 1);

    // A model observed from its start watches what it lists afterwards.
    TestModel observed;
    QSignalSpy observedSpy(&observed, &QAbstractItemModel::dataChanged);
    observed.append(&b);
    b.setname(QStringLiteral("b3"));
    QCOMPARE(observedSpy.size(), 1);
}

void TestItemModels::destroyedItem()
{
    TestModel model;
    TestItem keep(QStringLiteral("k"));
    auto* twice = new TestItem(QStringLiteral("t"));
    // The doomed item sits on rows 0 and 2, around the one that stays.
    model.append(QList<TestItem*>{twice, &keep, twice});

    QSignalSpy resetSpy(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removeSpy(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy countSpy(&model, &AbstractZqCustomItemListModel::countChanged);
    QTest::ignoreMessage(QtWarningMsg, qPrintable(listPrefix() + QStringLiteral("removing 2 occurrences of a deleted item")));
    delete twice;
    // Two rows vanish as one model reset and not as two removals, yet the count is announced once.
    // The warning appears for repeated rows alone: the single row further down goes without one.
    QCOMPARE(resetSpy.size(), 1);
    QCOMPARE(removeSpy.size(), 0);
    QCOMPARE(countSpy.size(), 1);
    QCOMPARE(names(model), QStringList{"k"});

    // A single row goes away as a plain row removal.
    auto* once = new TestItem(QStringLiteral("o"));
    model.prepend(once);
    resetSpy.clear();
    countSpy.clear();
    delete once;
    QCOMPARE(resetSpy.size(), 0);
    QCOMPARE(removeSpy.size(), 1);
    // The item was put in front of the remaining one, so the removal is told for row 0.
    QCOMPARE(removeSpy.at(0).at(1).toInt(), 0);
    QCOMPARE(countSpy.size(), 1);
    QCOMPARE(names(model), QStringList{"k"});
}

void TestItemModels::removalKeepsWatchingRemainingRows()
{
    // Rows added while duplicates were allowed keep the item watched after
    // the flag is cleared, so that destroying it cannot leave a dangling row.
    TestModel model;
    auto* item = new TestItem(QStringLiteral("d"));
    model.append(item);
    model.append(item);
    model.setallowDuplicateItems(false);

    // Removal by item takes the first of its rows and leaves the second. With the flag off, a
    // model that took this for the only row would stop watching too early.
    model.remove(item);
    QCOMPARE(model.count(), 1);
    delete item;
    QCOMPARE(model.count(), 0);

    // Same for replace(): the replaced item still sits in another row.
    TestItem other(QStringLiteral("o"));
    auto* replaced = new TestItem(QStringLiteral("r"));
    model.setallowDuplicateItems(true);
    model.append(replaced);
    model.append(replaced);
    model.setallowDuplicateItems(false);
    // After this call the rows are the other item and then the replaced one, which was appended
    // twice. Deleting it next must still empty row 1.
    QCOMPARE(model.replace(0, &other), replaced);
    delete replaced;
    QCOMPARE(names(model), QStringList{"o"});
}

void TestItemModels::connectionsFollowListedItems_data()
{
    // A list of more than 32 rows keeps a count per item instead of searching
    // its rows: the same steps run with other items listed first.
    QTest::addColumn<bool>("observed");
    QTest::addColumn<int>("others");
    QTest::newRow("no observer of dataChanged") << false << 0;
    QTest::newRow("dataChanged observed") << true << 0;
    QTest::newRow("long list, no observer") << false << 40;
    QTest::newRow("long list, dataChanged observed") << true << 40;
    // The rows of one append take the list past the limit.
    QTest::newRow("list outgrown by one append") << false << 31;
    // With 31 other items one more row makes 32, still a short list. The append of the item twice
    // makes 33, so the limit of 32 is crossed in the middle of one call.
    QTest::newRow("list outgrown by one append, observed") << true << 31;
}

void TestItemModels::connectionsFollowListedItems()
{
    // An item is connected once to a model however often it comes and goes
    // and however many rows hold it, and not at all once no row holds it;
    // another model listing the same item keeps its own connections.
    QFETCH(bool, observed);
    QFETCH(int, others);
    TestModel model;
    TestModel other;
    // The spy is created only for the observed rows, because its connection is what makes the
    // model watch nameChanged. That is why one connection per item is expected with it and none
    // without.
    std::unique_ptr<QSignalSpy> dataSpy;
    if (observed)
        dataSpy = std::make_unique<QSignalSpy>(&model, &QAbstractItemModel::dataChanged);
    auto* item = new TestItem(QStringLiteral("i"));
    const int watchedSignals = observed ? 1 : 0;
    std::vector<std::unique_ptr<TestItem>> fillers;
    for (int i = 0; i < others; ++i)
    {
        fillers.push_back(std::make_unique<TestItem>(QStringLiteral("f%1").arg(i)));
        model.append(fillers.back().get());
    }
    // The others take rows 0 to f - 1, so f is the first row the item gets. The same row
    // arithmetic then holds for f = 0, 31 and 40.
    const int f = others;

    other.append(item);
    // Measured after the other model has listed the item, so the numbers already include that
    // model's connections. The checks below compare with these values and not with zero.
    const int destroyedBefore = item->destroyedReceivers();
    const int nameChangedBefore = item->nameChangedReceivers();
    for (int turn = 0; turn < 3; ++turn)
    {
        model.append(item);
        model.remove(item);
    }
    QCOMPARE(item->destroyedReceivers(), destroyedBefore);
    QCOMPARE(item->nameChangedReceivers(), nameChangedBefore);

    model.append(QList<TestItem*>{item, item});
    // The item now holds rows f, f + 1 and f + 2. Three rows mean one connection for each watched
    // signal, but three announcements for one rename.
    model.insert(f + 1, item);
    QCOMPARE(item->destroyedReceivers(), destroyedBefore + 1);
    QCOMPARE(item->nameChangedReceivers(), nameChangedBefore + watchedSignals);
    if (observed)
    {
        item->setname(QStringLiteral("j"));
        QCOMPARE(dataSpy->size(), 3);
        dataSpy->clear();
    }

    // Two of three rows go: still connected once; the last one goes: not at all.
    model.remove(qsizetype(f), 2);
    QCOMPARE(item->destroyedReceivers(), destroyedBefore + 1);
    TestItem replacement(QStringLiteral("r"));
    // Replacing a row by its own item changes nothing.
    QCOMPARE(model.replace(f, item), item);
    QCOMPARE(item->destroyedReceivers(), destroyedBefore + 1);
    QCOMPARE(item->nameChangedReceivers(), nameChangedBefore + watchedSignals);
    // The last row that held the item gets another one, so both counts fall back to what the other
    // model alone accounts for.
    QCOMPARE(model.replace(f, &replacement), item);
    QCOMPARE(item->destroyedReceivers(), destroyedBefore);
    QCOMPARE(item->nameChangedReceivers(), nameChangedBefore);
    if (observed)
    {
        dataSpy->clear();
        item->setname(QStringLiteral("k"));
        QCOMPARE(dataSpy->size(), 0);
    }

    // Listed again, then cleared with a repeated row.
    model.append(QList<TestItem*>{item, item});
    QVERIFY(model.contains(item));
    model.clear();
    QVERIFY(!model.contains(item));
    QCOMPARE(item->destroyedReceivers(), destroyedBefore);
    QCOMPARE(item->nameChangedReceivers(), nameChangedBefore);
    for (const auto& filler : fillers)
        QCOMPARE(filler->destroyedReceivers(), 0);

    // A long list shrinking to a short one and growing again: each item stays
    // connected once while listed, and a destroyed item leaves its rows.
    if (others > 0)
    {
        for (const auto& filler : fillers)
            model.append(filler.get());
        // The first of the others goes in again at the end. Of 40 others plus this row, taking out
        // the first 35 leaves six: numbers 35 to 39 and then number 0.
        model.append(fillers.front().get());
        model.remove(qsizetype(0), qsizetype(others - 5));
        QCOMPARE(model.count(), 6);
        // Exactly the six rows left may hold a connection. Number 0 lost its first row but is
        // still on the last one, so it counts as listed.
        for (int i = 0; i < others; ++i)
            QCOMPARE(fillers.at(i)->destroyedReceivers(), ((i == 0) || (i >= others - 5)) ? 1 : 0);
        fillers.back().reset();
        QCOMPARE(model.count(), 5);
        // Appends numbers 1 to others - 2, leaving out number 0, which is still listed, and the
        // last one, which has just been destroyed. With 40 others that adds 38 rows to 5, which
        // makes 43. Numbers 35 to 38 are now on two rows.
        for (int i = 1; i < others - 1; ++i)
            model.append(fillers.at(i).get());
        QCOMPARE(model.count(), 5 + others - 2);
        QCOMPARE(fillers.at(10)->destroyedReceivers(), 1);
        fillers.at(10).reset();
        QCOMPARE(model.count(), 5 + others - 2 - 1);
        // The appended run starts at row 5 with number 1, so number 11 was on row 15. The
        // destroyed number 10 stood in front of it, which moves it up to 14, that is 5 + 9.
        QCOMPARE(model.indexOf(fillers.at(11).get()), 5 + 9);
        // Needed before the test ends as well: some of the others are on two rows and die before
        // the model, which would print the warning about repeated rows.
        model.clear();
        QCOMPARE(fillers.front()->destroyedReceivers(), 0);
    }

    // Destroyed while only the other model lists it: this one is left alone.
    model.append(&replacement);
    QSignalSpy countSpy(&model, &AbstractZqCustomItemListModel::countChanged);
    // The item dies while the other model still lists it. That model loses its row, and this one
    // must not announce a count for an item it no longer holds.
    delete item;
    QCOMPARE(countSpy.size(), 0);
    QCOMPARE(model.count(), 1);
    QCOMPARE(other.count(), 0);
}

// A long list finds an item's row from the row it found last: whatever the order of the changes and
// of the rows moved in between, every change reaches the rows that hold the item, and indexOf(),
// remove() and a destroyed item find the first of them.
void TestItemModels::longListRowsFoundInAnyOrder()
{
    TestModel model;
    std::vector<std::unique_ptr<TestItem>> items;
    for (int i = 0; i < 60; ++i)
        items.push_back(std::make_unique<TestItem>(QStringLiteral("i%1").arg(i)));
    QList<TestItem*> rows;
    for (const auto& item : items)
        rows.append(item.get());
    rows.append(items.at(10).get()); // i10 on rows 10 and 60
    model.append(rows);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    // Finds the rows by walking the whole list and comparing addresses. It uses nothing of the
    // search under test, so it can serve as the reference for it.
    const auto rowsOf = [&model](const TestItem* item) {
        QList<int> found;
        for (qsizetype row = 0; row < model.count(); ++row) {
            if (model.toList().at(row) == item)
                found.append(int(row));
        }
        return found;
    };
    // Every listed item changed in the given order, each change told on exactly its rows.
    const auto changeAll = [&](const std::vector<int>& order) {
        for (const int i : order) {
            TestItem* item = items.at(std::size_t(i)).get();
            const QList<int> expected = rowsOf(item);
            changes.clear();
            // Adding a sign makes the name new on each visit; without a change setname() would
            // emit nothing and the check would compare empty lists.
            item->setname(item->name() + QLatin1Char('+'));
            QList<int> told;
            for (const QList<QVariant>& change : std::as_const(changes))
                told.append(change.at(0).toModelIndex().row());
            // The rows must be told from the first to the last, as rowsOf() lists them. For an
            // item that is not listed both lists are empty, and indexOf() must give -1.
            QCOMPARE(told, expected);
            QCOMPARE(model.indexOf(item), expected.isEmpty() ? -1 : expected.first());
        }
    };
    std::vector<int> forward(60);
    for (int i = 0; i < 60; ++i)
        forward[std::size_t(i)] = i;
    std::vector<int> backward(forward.rbegin(), forward.rend());
    std::vector<int> scattered;
    // 37 and 60 have no common factor, so the products modulo 60 reach each number from 0 to 59
    // once, in a jumping order: 0, 37, 14, 51 and so on.
    for (int i = 0; i < 60; ++i)
        scattered.push_back((i * 37) % 60);

    changeAll(forward);
    changeAll(backward);
    // Rows taken from the front and put back in the middle move every row the search last saw.
    model.remove(qsizetype(0), 5);
    // The first five rows held i0 to i4. Putting back i2 and i3 leaves i0, i1 and i4 unlisted, so
    // the next rounds also rename items that must not be announced at all.
    model.insert(20, items.at(2).get());
    model.insert(40, items.at(3).get());
    changeAll(scattered);
    changeAll(forward);

    // Removal by item takes the first of its rows; an item listed nowhere is not found.
    model.remove(items.at(10).get());
    // The first row of i10 is gone, and the one left is the very last of the list. From here on no
    // item is on two rows, so the items can die before the model without a warning.
    QCOMPARE(rowsOf(items.at(10).get()), QList<int>{int(model.count()) - 1});
    model.remove(items.at(30).get());
    QCOMPARE(model.indexOf(items.at(30).get()), -1);
    changeAll(backward);

    // A destroyed item leaves its row, and only its row.
    const qsizetype before = model.count();
    const QList<int> doomed = rowsOf(items.at(45).get());
    QCOMPARE(doomed.size(), 1);
    // Reading the next row is valid because i45 is not the last one; the end of the list is still
    // held by i10.
    TestItem* follower = model.toList().at(doomed.first() + 1);
    items.at(45).reset();
    QCOMPARE(model.count(), before - 1);
    // The neighbour has moved up into the freed row, which shows that no other row was taken.
    QCOMPARE(model.toList().at(doomed.first()), follower);
}

void TestItemModels::longUnwatchedListSearchedLate_data()
{
    // A list that connects nothing and takes duplicates counts its rows per item only
    // once it is searched: every way of growing it first, then each kind of search.
    QTest::addColumn<bool>("oneByOne");
    QTest::addColumn<QString>("firstSearch");
    // Two ways of filling and three kinds of first search give six rows, and the name of each says
    // which pair it is.
    for (const bool oneByOne : {true, false})
    {
        for (const char* search : {"contains", "refusal", "watch"})
            QTest::addRow("%s, %s first", oneByOne ? "one by one" : "as a list", search) << oneByOne << QString(search);
    }
}

void TestItemModels::longUnwatchedListSearchedLate()
{
    QFETCH(bool, oneByOne);
    QFETCH(QString, firstSearch);
    TestModel model;
    // Without this the model would connect to destroyed() of each listed item. Switching it off
    // gives the list that has made no connections and has not been searched.
    model.setFollowsItemDestruction(false);
    std::vector<std::unique_ptr<TestItem>> items;
    for (int i = 0; i < 40; ++i)
        items.push_back(std::make_unique<TestItem>(QStringLiteral("i%1").arg(i)));
    const auto item = [&items](int i) { return items.at(std::size_t(i)).get(); };

    // Rows i0 .. i39, then i5 again.
    QList<TestItem*> rows;
    for (int i = 0; i < 40; ++i)
        rows.append(item(i));
    rows.append(item(5));
    if (oneByOne)
    {
        for (TestItem* row : std::as_const(rows))
            model.append(row);
    }
    else
    {
        // The first part has 20 rows and the second 21, so the second append carries the list past
        // 32 in one step.
        model.append(rows.mid(0, 20));
        model.append(rows.mid(20));
    }
    QCOMPARE(model.count(), 41);
    // One row of i7 goes before anything is searched.
    model.remove(item(7));
    // The rows are now i0 to i6, then i8 to i39 on rows 7 to 38, then i5 again on row 39. The
    // three branches below have to leave this same arrangement behind for the checks after them.
    QCOMPARE(model.count(), 40);

    TestItem absent(QStringLiteral("x"));
    if (firstSearch == QLatin1String("contains"))
    {
        QVERIFY(model.contains(item(39)));
        QVERIFY(!model.contains(item(7)));
        QVERIFY(!model.contains(&absent));
    }
    else if (firstSearch == QLatin1String("refusal"))
    {
        // Refusing duplicates makes the append look for the item, which is the first search in
        // this branch. i39 is found and refused; i7 was removed earlier, so it is accepted and
        // then taken out again.
        model.setallowDuplicateItems(false);
        QTest::ignoreMessage(QtWarningMsg, qPrintable(listPrefix()
                                                      + QStringLiteral("can not append item  %1 because our list does not allow duplicate items")
                                                            .arg(debugText(item(39)))));
        model.append(item(39));
        QCOMPARE(model.count(), 40);
        model.append(item(7));
        QCOMPARE(model.count(), 41);
        model.remove(item(7));
        model.setallowDuplicateItems(true);
    }
    else
    {
        // Watched from now on: each listed item once, however many rows hold it.
        model.setFollowsItemDestruction(true);
        // i5 is on two rows but must get one connection, and i7, which no row holds, must get
        // none.
        QCOMPARE(item(5)->destroyedReceivers(), 1);
        QCOMPARE(item(39)->destroyedReceivers(), 1);
        QCOMPARE(item(7)->destroyedReceivers(), 0);
        items.at(39).reset();
        QCOMPARE(model.count(), 39);
        items.at(39) = std::make_unique<TestItem>(QStringLiteral("i39"));
        // The old i39 was on row 38 when it died. A new one goes onto the same row, so the branch
        // ends with the arrangement it started from.
        model.insert(38, item(39));
        model.setFollowsItemDestruction(false);
        QCOMPARE(item(5)->destroyedReceivers(), 0);
    }

    // The same answers afterwards, through every change: i5 on two rows, i7 on none.
    QVERIFY(model.contains(item(5)));
    QVERIFY(!model.contains(item(7)));
    QCOMPARE(model.indexOf(item(5)), 5);
    // i7 is missing in front of it, so i38 is one row higher than its number, and so is i39.
    QCOMPARE(model.indexOf(item(38)), 37);
    QCOMPARE(model.indexOf(item(39)), 38);
    model.remove(item(5));
    QVERIFY(model.contains(item(5)));
    // Row 5 is gone, so the second row of i5 has moved from 39 to 38, and it is now the first one
    // that holds it.
    QCOMPARE(model.indexOf(item(5)), 38);
    model.remove(item(5));
    QVERIFY(!model.contains(item(5)));
    model.append(item(7));
    QVERIFY(model.contains(item(7)));
    QCOMPARE(model.indexOf(item(7)), 38);
    // Shrunk to a short list, and long again.
    model.remove(qsizetype(0), qsizetype(30));
    // Of 39 rows the first 30 went. What stays is i32 to i39 and, on row 8, the i7 appended last.
    QCOMPARE(model.count(), 9);
    QVERIFY(model.contains(item(7)));
    QVERIFY(!model.contains(item(1)));
    for (int i = 0; i < 30; ++i)
        model.append(item(i));
    QCOMPARE(model.count(), 39);
    QVERIFY(model.contains(item(1)));
    // i7 is among the 30 items added again and now holds two rows; the search must still answer
    // with the first one, row 8.
    QCOMPARE(model.indexOf(item(7)), 8);
    QVERIFY(!model.contains(&absent));
}

void TestItemModels::removeAllOfASet_data()
{
    // Rows a b a c d e f g (a twice), after 0 or 40 other items ("F"): a list
    // of more than 32 rows keeps a count per item instead of searching.
    QTest::addColumn<int>("others");
    // One letter stands for one item: x and z exist but are never listed, and F stands for the
    // other items all together.
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QString>("left");
    // Each removal as (first, last) of the list as it was at that removal.
    QTest::addColumn<Removals>("removals");
    QTest::newRow("nothing") << 0 << "xz" << "abacdefg" << Removals{};
    QTest::newRow("one row") << 0 << "d" << "abacefg" << Removals{{4, 4}};
    // The rows are a0 b1 a2 c3 d4 e5 f6 g7. Taking b, c, e and f gives the runs 5 to 6, 3 and 1,
    // and z changes nothing. Going from the back keeps the numbers of the earlier runs valid.
    QTest::newRow("runs, last first") << 0 << "bcefz" << "aadg" << Removals{{5, 6}, {3, 3}, {1, 1}};
    QTest::newRow("an item on two rows") << 0 << "a" << "bcdefg" << Removals{{2, 2}, {0, 0}};
    QTest::newRow("every row") << 0 << "abcdefg" << "" << Removals{{0, 7}};
    QTest::newRow("long list, runs") << 40 << "bcefz" << "Faadg" << Removals{{45, 46}, {43, 43}, {41, 41}};
    // The 40 others are rows 0 to 39 and b is row 41, kept apart from them by the a on row 40.
    // Seven rows remain, so the list also falls below the limit of 32 during the removal.
    QTest::newRow("long list left short") << 40 << "Fb" << "aacdefg" << Removals{{41, 41}, {0, 39}};
    QTest::newRow("long list, every row") << 40 << "Fabcdefg" << "" << Removals{{0, 47}};
}

void TestItemModels::removeAllOfASet()
{
    // One pass takes out every row of the given items, each run of rows in
    // one removal from the last run to the first; the items no row holds any
    // more are no longer watched, the others still are, and the count is
    // announced once.
    QFETCH(int, others);
    QFETCH(QString, taken);
    QFETCH(QString, left);
    QFETCH(Removals, removals);
    TestModel model;
    std::vector<std::unique_ptr<TestItem>> fillers;
    QList<TestItem*> batch;
    for (int i = 0; i < others; ++i)
    {
        fillers.push_back(std::make_unique<TestItem>(QStringLiteral("F")));
        batch.append(fillers.back().get());
    }
    model.append(batch);
    QHash<QChar, TestItem*> items;
    for (const QChar name : QStringLiteral("abcdefgxz"))
        items.insert(name, new TestItem(QString(name)));
    // Runs on each way out, including the early return of a failed comparison. The list is emptied
    // before the items are deleted, because a may still be on two rows and would print the
    // warning.
    const auto cleanup = qScopeGuard([&model, &items] {
        model.clear();
        qDeleteAll(items);
    });
    for (const QChar name : QStringLiteral("abacdefg"))
        model.append(items.value(name));
    // The rows' names, the fillers' once.
    const auto rowNames = [&model] {
        QString result;
        for (TestItem* item : model)
        {
            // A run of the other items is written as one F, while letters are kept for each row,
            // so two neighbouring a's stay "aa" in the expected text.
            if (!result.endsWith(item->name()) || (item->name() != QStringLiteral("F")))
                result.append(item->name());
        }
        return result;
    };

    QSet<const QObject*> set;
    for (const QChar name : taken)
    {
        if (name != QChar('F'))
            set.insert(items.value(name));
        // The letter F puts all the other items into the set, so one letter in the table can ask
        // for a run of 40 rows.
        for (const auto& filler : fillers)
        {
            if (name == QChar('F'))
                set.insert(filler.get());
        }
    }
    QSignalSpy aboutToRemove(&model, &QAbstractItemModel::rowsAboutToBeRemoved);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy counted(&model, &AbstractZqCustomItemListModel::countChanged);
    const qsizetype before = model.count();
    // The count after the removal is read once removeAll() has returned: the
    // order in which a call's arguments are evaluated is the compiler's.
    const qsizetype removedRows = model.removeAll(set);
    QCOMPARE(removedRows, before - model.count());
    QCOMPARE(rowNames(), left);
    QCOMPARE(removed.size(), removals.size());
    QCOMPARE(aboutToRemove.size(), removals.size());
    for (qsizetype i = 0; i < removals.size(); ++i)
    {
        // The numbers are those of the list at the moment of that removal. They agree with the
        // original row numbers because the runs further down were taken out first.
        QCOMPARE(removed.at(i).at(1).toInt(), removals.at(i).first);
        QCOMPARE(removed.at(i).at(2).toInt(), removals.at(i).second);
    }
    // One announcement however many runs went, and none if the set held no listed item.
    QCOMPARE(counted.size(), removals.isEmpty() ? 0 : 1);
    for (auto it = items.cbegin(); it != items.cend(); ++it)
    {
        const bool listed = left.contains(it.key());
        QCOMPARE(model.contains(it.value()), listed);
        QCOMPARE(it.value()->destroyedReceivers(), listed ? 1 : 0);
    }

    // An item still listed and then deleted still leaves its rows.
    if (!left.isEmpty() && (left.back() != QChar('F')))
    {
        const QChar last = left.back();
        // take() also removes the item from the table of items, so the cleanup does not delete it
        // again. The last letter left is g in each of these rows, and g has a single row, so no
        // warning about repeated rows is due.
        delete items.take(last);
        QCOMPARE(rowNames(), QString(left).remove(last));
    }
}

void TestItemModels::ownerFollowsItemDestruction_data()
{
    QTest::addColumn<bool>("observed");
    QTest::addColumn<int>("others");
    QTest::newRow("short list") << false << 0;
    QTest::newRow("short list, dataChanged observed") << true << 0;
    QTest::newRow("long list") << false << 40;
    QTest::newRow("long list, dataChanged observed") << true << 40;
}

void TestItemModels::ownerFollowsItemDestruction()
{
    // A list whose owner follows its items' destruction makes no destroyed()
    // connection per item, keeps its rows, membership and property watch as
    // usual, and takes out an item when the owner says it is being destroyed.
    QFETCH(bool, observed);
    QFETCH(int, others);
    TestModel model;
    model.setFollowsItemDestruction(false);
    QVERIFY(!model.followsItemDestruction());
    std::unique_ptr<QSignalSpy> dataSpy;
    if (observed)
        dataSpy = std::make_unique<QSignalSpy>(&model, &QAbstractItemModel::dataChanged);
    const int watchedSignals = observed ? 1 : 0;

    std::vector<std::unique_ptr<TestItem>> fillers;
    QList<TestItem*> batch;
    for (int i = 0; i < others; ++i)
    {
        fillers.push_back(std::make_unique<TestItem>(QStringLiteral("f%1").arg(i)));
        batch.append(fillers.back().get());
    }
    model.append(batch);
    auto* a = new TestItem(QStringLiteral("a"));
    auto* b = new TestItem(QStringLiteral("b"));
    auto* c = new TestItem(QStringLiteral("c"));
    model.append(QList<TestItem*>{a, b, a});
    // Goes in front of the three rows just appended, so the order after the others is c, a, b, a.
    model.insert(others, c);
    QCOMPARE(model.count(), others + 4);
    for (TestItem* item : {a, b, c})
    {
        QVERIFY(model.contains(item));
        // No connection to destroyed() is made here, while nameChanged is still watched as soon as
        // someone observes dataChanged. The switch governs the first kind alone.
        QCOMPARE(item->destroyedReceivers(), 0);
        QCOMPARE(item->nameChangedReceivers(), watchedSignals);
    }
    if (observed)
    {
        a->setname(QStringLiteral("a2"));
        QCOMPARE(dataSpy->size(), 2);
    }

    // The owner's own watch tells the list (here through the item's signal,
    // as an owner's slot would): one row goes as a row removal, two rows as a
    // reset; an item the list does not hold changes nothing.
    QObject owner;
    // destroyed() is emitted from the destructor of QObject, when the TestItem part no longer
    // exists. The pointer given on is therefore good for comparing addresses and not for calling
    // the item.
    QObject::connect(a, &QObject::destroyed, &owner, [&model](QObject* item) { model.itemDestroyed(item); });
    QObject::connect(c, &QObject::destroyed, &owner, [&model](QObject* item) { model.itemDestroyed(item); });
    QSignalSpy removeSpy(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy resetSpy(&model, &QAbstractItemModel::modelReset);
    delete c;
    QCOMPARE(removeSpy.size(), 1);
    QCOMPARE(removeSpy.at(0).at(1).toInt(), others);
    QTest::ignoreMessage(QtWarningMsg, qPrintable(listPrefix() + QStringLiteral("removing 2 occurrences of a deleted item")));
    delete a;
    QCOMPARE(resetSpy.size(), 1);
    // c took one row with it and a two, so b is the single one left after the others.
    QCOMPARE(model.count(), others + 1);
    TestItem stranger(QStringLiteral("s"));
    // The stranger was never listed. The call must leave the rows alone and print nothing.
    model.itemDestroyed(&stranger);
    QCOMPARE(model.count(), others + 1);
    QCOMPARE(model.indexOf(b), others);

    // The owner's usual path: out of the list, then deleted.
    model.remove(b);
    // The item was taken out of the list before its deletion. Nobody tells the list about this
    // one, so the order of the two steps is what keeps a dead item out of the rows.
    delete b;
    QCOMPARE(model.count(), others);

    // Switched on with items listed (one of them twice): each is watched once
    // and leaves the list by itself; switched off again, no watch is left
    // while the property watch stays.
    auto* d = new TestItem(QStringLiteral("d"));
    // The item goes on two rows, so that switching the watch on later has a repeated item to deal
    // with.
    model.append(d);
    model.append(d);
    model.setFollowsItemDestruction(true);
    QCOMPARE(d->destroyedReceivers(), 1);
    for (const auto& filler : fillers)
        QCOMPARE(filler->destroyedReceivers(), 1);
    if (others > 0)
    {
        fillers.back().reset();
        // One of the others has died and left by itself, and the 2 are the rows of d.
        QCOMPARE(model.count(), others - 1 + 2);
    }
    model.setFollowsItemDestruction(false);
    QCOMPARE(d->destroyedReceivers(), 0);
    QCOMPARE(d->nameChangedReceivers(), watchedSignals);
    for (const auto& filler : fillers)
    {
        if (filler)
            QCOMPARE(filler->destroyedReceivers(), 0);
    }

    // Rows taken out and the list's end leave no connection on its items.
    model.remove(d);
    // d was on two rows and one is gone, so the property watch has to stay. It ends with the
    // second removal.
    QCOMPARE(d->nameChangedReceivers(), watchedSignals);
    model.remove(d);
    QCOMPARE(d->nameChangedReceivers(), 0);
    model.append(d);
    {
        TestModel shortLived;
        shortLived.setFollowsItemDestruction(false);
        // Makes the short-lived list watch nameChanged, whatever the outer one does. The extra
        // connection has to be gone when the block ends and the list is destroyed with d still on
        // it.
        QSignalSpy shortLivedSpy(&shortLived, &QAbstractItemModel::dataChanged);
        shortLived.append(d);
        QCOMPARE(d->nameChangedReceivers(), watchedSignals + 1);
    }
    QCOMPARE(d->nameChangedReceivers(), watchedSignals);
    model.clear();
    QCOMPARE(d->nameChangedReceivers(), 0);
    QCOMPARE(d->destroyedReceivers(), 0);
    delete d;
}

void TestItemModels::scriptsNeverDeleteModels()
{
    // An object a method returns to a script engine is the engine's to delete
    // once unreferenced, unless it has a parent or C++ ownership; a property
    // never hands its object over. A model with a parent is left to it, a
    // model without one is read through a property or given C++ ownership by
    // the method that returns it. Models make no script data of their own:
    // a document holds several per instance.
    QObject owner;
    // A QPointer turns null when its object is deleted, so it shows a deletion by the engine
    // without touching a dead object.
    QPointer<TestModel> parented = new TestModel(&owner);
    auto returned = std::make_unique<TestModel>();
    auto held = std::make_unique<TestModel>();
    QPointer<TestModel> returnedGuard = returned.get();
    QPointer<TestModel> heldGuard = held.get();
    // This private field holds what the QML engine keeps for an object. It must still be empty, so
    // a model may not set its script ownership in its constructor, as that would create such data.
    for (const TestModel* model : {parented.data(), returned.get(), held.get()})
        QCOMPARE(QObjectPrivate::get(model)->declarativeData, nullptr);
    TestItem item(QStringLiteral("a"));
    held->append(&item);
    {
        QJSEngine engine;
        // Declared after the engine, so it is gone before the engine ends. It has no parent and
        // could count as the engine's to delete; until then the global property keeps it
        // referenced through the garbage collection.
        ModelGiver giver(parented.data(), returned.get(), held.get());
        engine.globalObject().setProperty(QStringLiteral("giver"), engine.newQObject(&giver));
        const QJSValue result = engine.evaluate(
            QStringLiteral("giver.first().count + giver.second().count + giver.held.count"));
        QVERIFY2(!result.isError(), qPrintable(result.toString()));
        // The first two models are empty and the held one has a row, so 0 + 0 + 1. The sum makes
        // the script touch all three.
        QCOMPARE(result.toInt(), 1);
        engine.collectGarbage();
        // A deletion by the engine may be posted instead of done at once. With no event loop
        // running, it has to be delivered by hand, or the checks below would pass too early.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!parented.isNull());
        QVERIFY(!returnedGuard.isNull());
        QVERIFY(!heldGuard.isNull());
    }
    // The engine's end deletes what it owns at once: the models (a deletion
    // of the ones held by unique_ptr would be caught as a double free).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!parented.isNull());
    QVERIFY(!returnedGuard.isNull());
    QVERIFY(!heldGuard.isNull());
    QCOMPARE(held->count(), 1);
}

void TestItemModels::rowChangesWithoutReceivers()
{
    // Without a receiver of its row signals the model skips Qt's record of
    // the change: persistent indexes must still follow their rows, and a
    // receiver connected later sees every later change in full.
    TestItem a(QStringLiteral("a")), b(QStringLiteral("b")), c(QStringLiteral("c")), d(QStringLiteral("d"));
    TestModel model;
    model.append(QList<TestItem*>{&a, &b});
    // Follows item b from row 1. The prepend moves it to 2, and removing the row in front brings
    // it back to 1. An index that was not kept up to date would point at another item.
    QPersistentModelIndex atB(model.index(1));
    model.prepend(&c);
    QCOMPARE(atB.row(), 2);
    model.remove(&a);
    QCOMPARE(atB.row(), 1);
    QCOMPARE(atB.data(model.qtObjectRole()).value<QObject*>(), &b);
    model.remove(&b);
    // Its own row was removed, so the persistent index must become invalid and not slide to a
    // neighbour.
    QVERIFY(!atB.isValid());

    // Nothing follows the rows now: changes go unrecorded, then receivers come.
    model.append(&a);
    QCOMPARE(names(model), (QStringList{"c", "a"}));
    // Both halves of an insertion are watched, because a view needs the announcement before the
    // change as well as the one after it.
    QSignalSpy aboutToInsert(&model, &QAbstractItemModel::rowsAboutToBeInserted);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.append(QList<TestItem*>{&b, &d});
    QCOMPARE(aboutToInsert.size(), 1);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 2);
    QCOMPARE(inserted.at(0).at(2).toInt(), 3);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    model.remove(&c);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.at(0).at(1).toInt(), 0);
    {
        MutedLibraryWarnings muted;
        // The tester connects to the model's signals and checks that the announcements before and
        // after a change fit together. The steps below run an insertion, a move, a removal and a
        // clear past it.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.insert(1, &c);
        model.move(0, 3, 1);
        model.remove(qsizetype(0), 2);
        model.clear();
    }
    QCOMPARE(model.count(), 0);
}

void TestItemModels::countReachesLateObservers()
{
    // Filled before anyone observes them, the models announce no count: a receiver connected later, and a
    // QML binding made later (which reaches a model without a connection of its own), both see the count
    // then and every change from then on.
    TestItem a(QStringLiteral("a")), b(QStringLiteral("b")), c(QStringLiteral("c"));
    TestModel connectedLater;
    TestModel boundLater;
    for (TestModel* model : {&connectedLater, &boundLater}) {
        // Not following its items either: nothing at all is connected to the model yet.
        model->setFollowsItemDestruction(false);
        // Happens while neither model has a receiver, so the two rows are in place without any
        // count having been seen.
        model->append(QList<TestItem*>{&a, &b});
    }

    QSignalSpy counted(&connectedLater, &AbstractZqCustomItemListModel::countChanged);
    connectedLater.append(&c);
    connectedLater.remove(&a);
    QCOMPARE(counted.size(), 2);
    QCOMPARE(connectedLater.count(), 2);

    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The binding gives -1 as long as it has no list, so a property that was not set cannot be
    // mistaken for an empty list.
    component.setData("import QtQml\nQtObject { property QtObject list; property int shown: list ? list.count : -1 }",
                      QUrl());
    std::unique_ptr<QObject> view(
        component.createWithInitialProperties({{QStringLiteral("list"), QVariant::fromValue<QObject*>(&boundLater)}}));
    QVERIFY2(view != nullptr, qPrintable(component.errorString()));
    // The first value shows the rows added before the view existed. The 3, 2 and 0 after it show
    // that the binding is evaluated again on each change.
    QCOMPARE(view->property("shown").toInt(), 2);
    boundLater.append(&c);
    QCOMPARE(view->property("shown").toInt(), 3);
    boundLater.remove(&a);
    QCOMPARE(view->property("shown").toInt(), 2);
    boundLater.clear();
    QCOMPARE(view->property("shown").toInt(), 0);
}

void TestItemModels::setDataAndLock()
{
    TestModel model;
    TestItem item(QStringLiteral("a"));
    model.append(&item);
    const QModelIndex index = model.index(0);

    QSignalSpy dataSpy(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setData(index, QStringLiteral("b"), 259));
    QCOMPARE(item.name(), QStringLiteral("b"));
    // The write makes the item emit nameChanged, which the model watches, but it must lead to a
    // single announcement and not to one from the signal and one from setData().
    QCOMPARE(dataSpy.size(), 1);
    QCOMPARE(dataSpy.at(0).at(2).value<QList<int>>(), QList<int>{259});

    // Unwatched property: announced once by setData itself.
    dataSpy.clear();
    QVERIFY(model.setData(index, 7, 260));
    QCOMPARE(item.value(), 7);
    // The value has no change signal, so this announcement can come only from setData() itself.
    QCOMPARE(dataSpy.size(), 1);

    // The lock also mutes a second property that the write changes.
    ZqCustomItemListModel<LinkedItem> linkedModel;
    LinkedItem linked;
    linkedModel.append(&linked);
    QSignalSpy linkedSpy(&linkedModel, &QAbstractItemModel::dataChanged);
    QVERIFY(linkedModel.setData(linkedModel.index(0), QStringLiteral("n"), linkedModel.roleForName(QStringLiteral("name"))));
    // The write emits nameChanged and then labelChanged. Were the second one passed on, the count
    // would be 2, as it is for the direct write further down.
    QCOMPARE(linkedSpy.size(), 1);
    QCOMPARE(linked.label(), QStringLiteral("<n>"));

    // Outside setData both changes are announced again.
    linkedSpy.clear();
    linked.setname(QStringLiteral("m"));
    QCOMPARE(linkedSpy.size(), 2);

    // Refusals.
    dataSpy.clear();
    // Three refusals without a message: the display role, which the model does not serve, and the
    // two roles that give the item itself. An unknown role or an invalid index is refused with a
    // warning.
    QVERIFY(!model.setData(index, QStringLiteral("x"), Qt::DisplayRole));
    QVERIFY(!model.setData(index, QStringLiteral("x"), 256));
    QVERIFY(!model.setData(index, QStringLiteral("x"), 257));
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("ZqCustomItemListModel< TestItem > warning in setData(): "
                                                                 "invalid role 999 for item at index  0 ( %1 )")
                                                      .arg(debugText(&item))));
    QVERIFY(!model.setData(index, QStringLiteral("x"), 999));
    QTest::ignoreMessage(QtWarningMsg, "ZqCustomItemListModel< TestItem > warning in setData(): invalid index  -1");
    QVERIFY(!model.setData(QModelIndex(), QStringLiteral("x"), 259));
    QCOMPARE(dataSpy.size(), 0);
    QCOMPARE(item.name(), QStringLiteral("b"));
}

void TestItemModels::dataRoles()
{
    TestModel model;
    TestItem item(QStringLiteral("a")), removed(QStringLiteral("r"));
    item.setvalue(5);
    model.append(QList<TestItem*>{&item, &removed});
    const QModelIndex index = model.index(0);
    // A plain model index is not updated when rows go. After the removal it still says row 1 in a
    // list of one row, which data() has to notice.
    const QModelIndex staleIndex = model.index(1);
    model.remove(&removed);

    QVERIFY(!model.data(index, Qt::DisplayRole).isValid());
    QCOMPARE(model.data(index, 256).value<QObject*>(), &item);
    QCOMPARE(model.data(index, 257).value<QObject*>(), &item);
    QCOMPARE(model.data(index, 259).toString(), QStringLiteral("a"));
    QCOMPARE(model.data(index, 260).toInt(), 5);

    QTest::ignoreMessage(QtWarningMsg, "ZqCustomItemListModel< TestItem > warning in data(): invalid index  1");
    QVERIFY(!model.data(staleIndex, 259).isValid());
    QTest::ignoreMessage(QtWarningMsg, "ZqCustomItemListModel< TestItem > warning in data(): invalid index  -1");
    QVERIFY(!model.data(QModelIndex(), 259).isValid());
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("ZqCustomItemListModel< TestItem > warning in data(): "
                                                                 "invalid role 1 for item at index  0 ( %1 )")
                                                      .arg(debugText(&item))));
    // Qt::DecorationRole has the value 1, which is the number in the message. Reading an unknown
    // role warns, while the display role gives an empty value in silence.
    QVERIFY(!model.data(index, Qt::DecorationRole).isValid());
}

void TestItemModels::replace()
{
    TestModel model;
    TestItem a(QStringLiteral("a")), b(QStringLiteral("b")), c(QStringLiteral("c"));
    model.append(QList<TestItem*>{&a, &b});

    QTest::ignoreMessage(QtWarningMsg, qPrintable(listPrefix() + QStringLiteral("invalid index position  2 in call to "
                                                                                 "replace(index, item) - index out of range")));
    // Index 2 is just past the two rows. insert() would accept it, but replace() needs a row that
    // exists. Null is returned on each refusal, so a caller can tell it from a replaced item.
    QCOMPARE(model.replace(2, &c), nullptr);
    QTest::ignoreMessage(QtWarningMsg, qPrintable(listPrefix() + QStringLiteral("invalid parameter in call to replace(index, "
                                                                                 "item) - can not replace an item by nullptr")));
    QCOMPARE(model.replace(0, nullptr), nullptr);

    model.setallowDuplicateItems(false);
    QTest::ignoreMessage(QtWarningMsg, qPrintable(listPrefix() + QStringLiteral("can not replace item at position  0 by %1 "
                                                                                 "because our list does not allow duplicate items")
                                                                      .arg(debugText(&b))));
    // b is already on row 1, so putting it on row 0 as well would make a duplicate.
    QCOMPARE(model.replace(0, &b), nullptr);

    QSignalSpy dataSpy(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy countSpy(&model, &AbstractZqCustomItemListModel::countChanged);
    QCOMPARE(model.replace(0, &c), &a);
    QCOMPARE(names(model), (QStringList{"c", "b"}));
    QCOMPARE(dataSpy.size(), 1);
    // An empty list of roles means in Qt that all of them may have changed, which is right when
    // the whole item is another one. The number of rows is the same, so no count follows.
    QVERIFY(dataSpy.at(0).at(2).value<QList<int>>().isEmpty());
    QCOMPARE(countSpy.size(), 0);

    // The replaced item is no longer watched, the new one is.
    dataSpy.clear();
    a.setname(QStringLiteral("a2"));
    QCOMPARE(dataSpy.size(), 0);
    c.setname(QStringLiteral("c2"));
    QCOMPARE(dataSpy.size(), 1);

    // Replacing an item by itself keeps it watched.
    model.setallowDuplicateItems(true);
    // Old and new item are the same here. Ending the old watch after starting the new one would
    // leave the item unwatched, which the rename below would reveal.
    QCOMPARE(model.replace(1, &b), &b);
    dataSpy.clear();
    b.setname(QStringLiteral("b2"));
    QCOMPARE(dataSpy.size(), 1);

    OtherObject other;
    QTest::ignoreMessage(QtWarningMsg, qPrintable(listPrefix() + QStringLiteral("invalid parameter in call to replace(index, "
                                                                                 "item) -  %1 does not match the type of our list")
                                                                      .arg(debugText(&other))));
    QCOMPARE(model.replaceObject(0, &other), nullptr);
    QTest::ignoreMessage(QtWarningMsg, qPrintable(listPrefix() + QStringLiteral("invalid parameter in call to replace(index, "
                                                                                 "item) - can not replace an item by nullptr")));
    QCOMPARE(model.replaceObject(0, nullptr), nullptr);
    // The form that takes any QObject gives the same result for a matching type: it returns c, the
    // item that row 0 held until now.
    QCOMPARE(model.replaceObject(0, &a), &c);
}

void TestItemModels::removeByIndex()
{
    TestModel model;
    TestItem a(QStringLiteral("a")), b(QStringLiteral("b")), c(QStringLiteral("c")), d(QStringLiteral("d"));
    model.append(QList<TestItem*>{&a, &b, &c, &d});
    QSignalSpy removeSpy(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy countSpy(&model, &AbstractZqCustomItemListModel::countChanged);

    // A start just past the end, a negative start and a length of 0 all do nothing and warn of
    // nothing. The casts on the calls below pick the form that takes an index, since a bare 0
    // could also stand for a null pointer.
    model.remove(model.count(), 1);
    model.remove(qsizetype(-1), 1);
    model.remove(qsizetype(0), 0);
    QCOMPARE(removeSpy.size(), 0);

    model.remove(1, 2);
    QCOMPARE(names(model), (QStringList{"a", "d"}));
    QCOMPARE(removeSpy.size(), 1);
    QCOMPARE(countSpy.size(), 1);

    // Impossible ranges are refused silently, a too long one is cut.
    QVERIFY(!model.removeRows(2, 1));
    QVERIFY(!model.removeRows(0, 0));
    // Two rows are left, so of the ten asked for from row 1 a single one exists and goes. The call
    // still succeeds, unlike removeRows() of the numeric model, which refuses a range that is too
    // long.
    QVERIFY(model.removeRows(1, 10));
    QCOMPARE(names(model), QStringList{"a"});

    // Removing never deletes.
    TestItem e(QStringLiteral("e"));
    // The item is not listed, so the call changes nothing, and the same holds for null below.
    model.removeObject(&e);
    model.removeObject(nullptr);
    model.removeObject(&a);
    QVERIFY(model.isEmpty());
    QCOMPARE(a.name(), QStringLiteral("a"));
}

void TestItemModels::moveRows_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("n");
    QTest::addColumn<QStringList>("expected");

    // "to" is a row of the finished list. For a move down it is where the block ends: a and b
    // moved from 0 to 3 take rows 2 and 3. For a move up it is where the block starts.
    QTest::newRow("one row down") << 1 << 3 << 1 << QStringList{"a", "c", "d", "b", "e"};
    QTest::newRow("one row up") << 3 << 1 << 1 << QStringList{"a", "d", "b", "c", "e"};
    QTest::newRow("to last row") << 0 << 4 << 1 << QStringList{"b", "c", "d", "e", "a"};
    QTest::newRow("block down ends at target") << 0 << 3 << 2 << QStringList{"c", "d", "a", "b", "e"};
    QTest::newRow("block up starts at target") << 3 << 0 << 2 << QStringList{"d", "e", "a", "b", "c"};
}

void TestItemModels::moveRows()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, n);
    QFETCH(QStringList, expected);

    MutedLibraryWarnings muted; // the tester probes roles we do not have
    TestModel model;
    // Shared pointers, because a QList needs entries that can be copied, which a unique_ptr is
    // not.
    QList<std::shared_ptr<TestItem>> items;
    for (const char* name : {"a", "b", "c", "d", "e"})
    {
        items.append(std::make_shared<TestItem>(QString::fromLatin1(name)));
        model.append(items.last().get());
    }
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy moveSpy(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy countSpy(&model, &AbstractZqCustomItemListModel::countChanged);

    model.move(from, to, n);
    QCOMPARE(names(model), expected);
    QCOMPARE(moveSpy.size(), 1);
    QCOMPARE(countSpy.size(), 0);

    // Moved items stay watched at their new rows.
    QSignalSpy dataSpy(&model, &QAbstractItemModel::dataChanged);
    // The item taken here is the first of the moved block. Its change must be told for the new
    // row, so the item found on the reported row must be the one renamed.
    items.at(from)->setname(QStringLiteral("moved"));
    QCOMPARE(dataSpy.size(), 1);
    QCOMPARE(model.get(dataSpy.at(0).at(0).toModelIndex().row()), items.at(from).get());
}

void TestItemModels::moveRefusals()
{
    TestModel model;
    TestItem a(QStringLiteral("a")), b(QStringLiteral("b")), c(QStringLiteral("c"));
    model.append(QList<TestItem*>{&a, &b, &c});
    QSignalSpy moveSpy(&model, &QAbstractItemModel::rowsMoved);

    // Rows 0 and 1 cannot go to a place that lies inside the block itself. This is the one refusal
    // in this test that comes with a warning.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(listPrefix() + QStringLiteral("unhandle case, can not move  2 item(s) from 0 to 1")));
    QVERIFY(!model.moveRows(QModelIndex(), 0, 2, QModelIndex(), 1));

    // Silent refusals.
    QVERIFY(!model.moveRows(QModelIndex(), 0, 0, QModelIndex(), 1));
    QVERIFY(!model.moveRows(QModelIndex(), -1, 1, QModelIndex(), 1));
    QVERIFY(!model.moveRows(QModelIndex(), 2, 2, QModelIndex(), 0));
    QVERIFY(!model.moveRows(QModelIndex(), 1, 1, QModelIndex(), 1));
    // Three rows, and destination 3 is refused: here the destination is a row of the finished
    // list, so 2 is the last one. The numeric model follows Qt's rule instead and accepts its size
    // as destination.
    QVERIFY(!model.moveRows(QModelIndex(), 0, 1, QModelIndex(), 3));
    QVERIFY(!model.moveRows(QModelIndex(), 0, 1, QModelIndex(), -1));
    QCOMPARE(moveSpy.size(), 0);
    QCOMPARE(names(model), (QStringList{"a", "b", "c"}));
}

void TestItemModels::typedMoves()
{
    TestModel model;
    TestItem a(QStringLiteral("a")), b(QStringLiteral("b")), c(QStringLiteral("c"));
    model.append(QList<TestItem*>{&a, &b, &c});

    // A destination of -1 stands for the last row. The form that takes a row number in
    // moveRefusals() refuses -1.
    model.move(&a, -1);
    QCOMPARE(names(model), (QStringList{"b", "c", "a"}));
    model.move(&a, 0);
    QCOMPARE(names(model), (QStringList{"a", "b", "c"}));

    QSignalSpy removeSpy(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy insertSpy(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy countSpy(&model, &AbstractZqCustomItemListModel::countChanged);
    // Reaches the same order as a move but tells it as one removal and one insertion. The number
    // of rows is the same before and after, so no count is announced in between.
    model.moveByReinserting(0, 2);
    QCOMPARE(names(model), (QStringList{"b", "c", "a"}));
    QCOMPARE(removeSpy.size(), 1);
    QCOMPARE(insertSpy.size(), 1);
    QCOMPARE(countSpy.size(), 0);
    QSignalSpy dataSpy(&model, &QAbstractItemModel::dataChanged);
    a.setname(QStringLiteral("a2"));
    QCOMPARE(dataSpy.size(), 1);

    // erase() removes [first, last) and points at the first removed row.
    const auto next = model.erase(model.constBegin(), model.constBegin() + 2);
    // The rows before b and c's removal were b, c and a2. The first removed row now holds a2, so
    // the returned position equals the new beginning.
    QCOMPARE(names(model), QStringList{"a2"});
    QVERIFY(next == model.constBegin());
}

void TestItemModels::wrongTypeObjectForms_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("message");

    QTest::newRow("append") << "append" << "can not add item %1  because it has an invalid type";
    QTest::newRow("prepend") << "prepend" << "can not prepend item %1  because it has an invalid type";
    QTest::newRow("insert") << "insert" << "can not insert item %1  at position 0 because it has an invalid type";
    QTest::newRow("remove") << "remove" << "can not remove item %1  because it has an invalid type";
}

void TestItemModels::wrongTypeObjectForms()
{
    QFETCH(QString, operation);
    QFETCH(QString, message);

    TestModel model;
    TestItem item(QStringLiteral("a"));
    model.appendObject(&item);
    OtherObject other;
    QSignalSpy countSpy(&model, &AbstractZqCustomItemListModel::countChanged);

    // The item's text fills the one place in the message. The texts in the table are compared in
    // full, so their doubled blanks must stay as they are.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(listPrefix() + message.arg(debugText(&other))));
    if (operation == QLatin1String("append"))
        model.appendObject(&other);
    else if (operation == QLatin1String("prepend"))
        model.prependObject(&other);
    else if (operation == QLatin1String("insert"))
        model.insertObject(0, &other);
    else
        model.removeObject(&other);
    QCOMPARE(model.count(), 1);
    QCOMPARE(countSpy.size(), 0);

    // Null objects are ignored without a message.
    model.appendObject(nullptr);
    model.prependObject(nullptr);
    model.insertObject(0, nullptr);
    model.removeObject(nullptr);
    QCOMPARE(model.count(), 1);
}

void TestItemModels::readAccess()
{
    TestItem a(QStringLiteral("a")), b(QStringLiteral("b"));
    OtherObject other;
    TestModel model;
    model.append(QList<TestItem*>{&a, &b, &a});

    QCOMPARE(model.get(1), &b);
    // Positions outside the list give null without a warning, so a caller can ask first and check
    // the result.
    QCOMPARE(model.get(-1), nullptr);
    QCOMPARE(model.get(3), nullptr);
    QVERIFY(model.contains(&b));
    QVERIFY(!model.contains(nullptr));
    QVERIFY(!model.contains(&other));
    // The item is on rows 0 and 2, and the first one is the answer.
    QCOMPARE(model.indexOf(&a), 0);
    QCOMPARE(model.indexOf(&other), -1);
    QCOMPARE(model.indexOf(nullptr), -1);
    QCOMPARE(model.size(), 3);

    // A long list answers from its count per item; both answer by address.
    std::vector<std::unique_ptr<TestItem>> many;
    TestModel longModel;
    // 40 rows are above the limit of 32, so this list answers by the other way of searching. The
    // checks are the same kind as for the short list, because a caller must not notice the
    // difference.
    for (int i = 0; i < 40; ++i)
    {
        many.push_back(std::make_unique<TestItem>(QString::number(i)));
        longModel.append(many.back().get());
    }
    TestItem unlisted(QStringLiteral("u"));
    QObject* lastItem = many.back().get();
    QVERIFY(longModel.contains(lastItem));
    QCOMPARE(longModel.indexOf(lastItem), 39);
    // The casts give the three entries one common type, which the list in braces needs. One
    // stranger has the right type, one the wrong type and one is null.
    for (QObject* stranger : {static_cast<QObject*>(&unlisted), static_cast<QObject*>(&other), static_cast<QObject*>(nullptr)})
    {
        QVERIFY(!longModel.contains(stranger));
        QCOMPARE(longModel.indexOf(stranger), -1);
    }
    QVERIFY(!model.contains(&unlisted));
    longModel.remove(many.back().get());
    // The item is removed but alive, so the count kept for it must have gone down to nothing.
    QVERIFY(!longModel.contains(lastItem));
    QCOMPARE(longModel.indexOf(lastItem), -1);
    QCOMPARE(model.toQObjectList(), (QList<QObject*>{&a, &b, &a}));

    const QVariantList variants = model.toVariantList();
    QCOMPARE(variants.size(), 3);
    // The entries carry the item's own type and not a plain QObject pointer, so the exact type can
    // be read back from the variant.
    QCOMPARE(variants.at(1).metaType(), QMetaType::fromType<TestItem*>());
    QCOMPARE(variants.at(1).value<TestItem*>(), &b);

    // The QML-visible base answers through the template.
    AbstractZqCustomItemListModel* base = &model;
    // Reads the count as QML does, by the name of the property, through a pointer to the base
    // class.
    QCOMPARE(base->property("count").toLongLong(), 3);
    QCOMPARE(base->get(2), &a);
    QCOMPARE(base->QtObjectRole(), 256);
    QCOMPARE(base->qtObjectRole(), 257);
}

void TestItemModels::clearAndDelete()
{
    // Declared before the model: the lambdas below still run while it is destroyed.
    QStringList events;
    QList<QPointer<TestItem>> watched;
    TestModel model;
    QSignalSpy removeSpy(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy countSpy(&model, &AbstractZqCustomItemListModel::countChanged);
    model.clear();
    model.deleteAllItems();
    // An empty model sends neither a removal nor a count, so a listener is not woken for nothing.
    QCOMPARE(removeSpy.size(), 0);
    QCOMPARE(countSpy.size(), 0);

    QPointer<TestItem> a = new TestItem(QStringLiteral("a"));
    QPointer<TestItem> b = new TestItem(QStringLiteral("b"));
    // Item a is on two rows but is one object: deleteAllItems() has to delete it once.
    model.append(QList<TestItem*>{a, b, a});
    watched = {a, b};

    // Signals of the removal come first; the items are deleted afterwards and
    // their destruction does not reach the model.
    connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [&](const QModelIndex&, int first, int last) {
        events << QStringLiteral("aboutToRemove %1-%2").arg(first).arg(last);
    });
    connect(&model, &QAbstractItemModel::rowsRemoved, this, [&] { events << QStringLiteral("removed"); });
    connect(&model, &AbstractZqCustomItemListModel::countChanged, this, [&] {
        // Looks at the items at the very moment the count is announced, which shows whether a
        // receiver may still use them then.
        const bool alive = std::none_of(watched.cbegin(), watched.cend(), [](const auto& item) { return item.isNull(); });
        events << QStringLiteral("count %1 alive %2").arg(model.count()).arg(alive ? "true" : "false");
    });
    connect(&model, &QAbstractItemModel::modelReset, this, [&] { events << QStringLiteral("reset"); });
    model.deleteAllItems();
    QCOMPARE(events, (QStringList{"aboutToRemove 0-2", "removed", "count 0 alive true"}));
    QVERIFY(a.isNull());
    QVERIFY(b.isNull());

    // deleteRows() removes at once and deletes later.
    QPointer<TestItem> c = new TestItem(QStringLiteral("c"));
    QPointer<TestItem> d = new TestItem(QStringLiteral("d"));
    TestItem e(QStringLiteral("e"));
    model.append(QList<TestItem*>{c, d, &e});
    watched = {c, d};
    events.clear();
    // Three rows, so row 3 does not exist. The call refuses it and deletes nothing.
    QVERIFY(!model.deleteRows(3, 1));
    // Covers c and d only. The third item lives on the stack and must not be part of a range that
    // is deleted.
    QVERIFY(model.deleteRows(0, 2));
    QCOMPARE(names(model), QStringList{"e"});
    // Out of the list but still alive, because the deletion is posted as an event. Delivering that
    // event below finishes it, as no event loop runs here.
    QVERIFY(!c.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(c.isNull());
    QVERIFY(d.isNull());
    QCOMPARE(events, (QStringList{"aboutToRemove 0-1", "removed", "count 1 alive true"}));

    // clear() keeps the items.
    model.clear();
    QVERIFY(model.isEmpty());
    QCOMPARE(e.name(), QStringLiteral("e"));
}

void TestItemModels::deleteAllItemsWithOwnedItem()
{
    // A listed item owned by another listed item is destroyed with its owner
    // and must not be deleted a second time.
    TestModel model;
    auto* owner = new TestItem(QStringLiteral("owner"));
    QPointer<TestItem> child = new TestItem(QStringLiteral("child"), owner);
    // The owner comes first, so deleting it destroys the child while the model still has the child
    // to deal with.
    model.append(QList<TestItem*>{owner, child});
    model.deleteAllItems();
    QVERIFY(child.isNull());
    QVERIFY(model.isEmpty());
}

void TestItemModels::deleteAllIndependentItems()
{
    // Empty: nothing announced.
    TestModel model;
    QSignalSpy countSpy(&model, &AbstractZqCustomItemListModel::countChanged);
    model.deleteAllIndependentItems();
    QCOMPARE(countSpy.size(), 0);

    // As deleteAllItems(): the rows go first, in one removal, while the items are alive; then each is deleted.
    QStringList events;
    // No item owns another here, unlike in the test before, so each one has to be deleted on its
    // own.
    QList<QPointer<TestItem>> watched{new TestItem(QStringLiteral("a")), new TestItem(QStringLiteral("b")),
                                      new TestItem(QStringLiteral("c"))};
    model.append(QList<TestItem*>{watched.at(0), watched.at(1), watched.at(2)});
    connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [&](const QModelIndex&, int first, int last) { events << QStringLiteral("remove %1-%2").arg(first).arg(last); });
    connect(&model, &AbstractZqCustomItemListModel::countChanged, this, [&] {
        const bool alive = std::none_of(watched.cbegin(), watched.cend(), [](const auto& item) { return item.isNull(); });
        events << QStringLiteral("count %1 alive %2").arg(model.count()).arg(alive ? "true" : "false");
    });
    model.deleteAllIndependentItems();
    // The count is already 0 while the three items still live. Their deletion afterwards adds no
    // event, so it does not reach the model.
    QCOMPARE(events, (QStringList{"remove 0-2", "count 0 alive true"}));
    QVERIFY(std::all_of(watched.cbegin(), watched.cend(), [](const auto& item) { return item.isNull(); }));
    QVERIFY(model.isEmpty());
}

void TestItemModels::refresh()
{
    QStringList events;
    TestItem a(QStringLiteral("a"));
    TestModel model;
    model.append(&a);

    QTest::ignoreMessage(QtWarningMsg, qPrintable(debugText(&model) + QStringLiteral(" : endRefresh() called while no refresh is in "
                                                                                     "progress. You must call startRefresh() first")));
    // No refresh was started. The call prints its warning and does nothing else.
    model.endRefresh();

    connect(&model, &QAbstractItemModel::modelAboutToBeReset, this, [&] { events << QStringLiteral("aboutToReset"); });
    connect(&model, &QAbstractItemModel::modelReset, this, [&] { events << QStringLiteral("reset"); });
    connect(&model, &AbstractZqCustomItemListModel::countChanged, this, [&] { events << QStringLiteral("count"); });
    connect(&model, &QAbstractItemModel::dataChanged, this, [&] { events << QStringLiteral("data"); });
    model.forceRefresh();
    // The count is announced after the reset even though the number of rows is the same, and no
    // dataChanged is sent.
    QCOMPARE(events, (QStringList{"aboutToReset", "reset", "count"}));

    // Item changes are muted during a refresh; a second start only warns.
    events.clear();
    model.startRefresh();
    QTest::ignoreMessage(QtWarningMsg, qPrintable(debugText(&model) + QStringLiteral(" : startRefresh() called while a refresh is "
                                                                                     "already in progress. You must call endRefresh() first")));
    model.startRefresh();
    // Renamed between start and end. The missing "data" event shows that the change is swallowed;
    // the reset makes views read the item anew anyway.
    a.setname(QStringLiteral("b"));
    model.endRefresh();
    // One pair of reset signals for two starts: the second start did not open a nested refresh, so
    // a single end closes it.
    QCOMPARE(events, (QStringList{"aboutToReset", "reset", "count"}));
}

void TestItemModels::destruction()
{
    TestItem a(QStringLiteral("a")), b(QStringLiteral("b"));
    // On the heap, so that the test can end its life at a chosen point and look at what was told.
    auto* model = new TestModel;
    model->append(QList<TestItem*>{&a, &b});

    QStringList events;
    connect(model, &QAbstractItemModel::rowsRemoved, this, [&](const QModelIndex&, int first, int last) {
        events << QStringLiteral("removed %1-%2").arg(first).arg(last);
    });
    connect(model, &AbstractZqCustomItemListModel::countChanged, this, [&] { events << QStringLiteral("count"); });
    connect(model, &AbstractZqCustomItemListModel::willBeDestroyed, this, [&] { events << QStringLiteral("willBeDestroyed"); });
    delete model;
    // The rows are taken out and the count is told before the last signal. A receiver of
    // willBeDestroyed therefore meets a list that is already empty.
    QCOMPARE(events, (QStringList{"removed 0-1", "count", "willBeDestroyed"}));

    // The items survive and are no longer connected to anything.
    QSignalSpy nameSpy(&a, &TestItem::nameChanged);
    a.setname(QStringLiteral("a2"));
    QCOMPARE(nameSpy.size(), 1);
}

void TestItemModels::modelTester()
{
    MutedLibraryWarnings muted;
    TestModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    QList<std::shared_ptr<TestItem>> items;
    for (int i = 0; i < 6; ++i)
        items.append(std::make_shared<TestItem>(QString::number(i)));
    model.append(items.at(0).get());
    model.prepend(items.at(1).get());
    model.insert(1, items.at(2).get());
    // Item 3 goes in twice on purpose, so that the steps below also move, rename and destroy a
    // repeated item.
    model.append(QList<TestItem*>{items.at(3).get(), items.at(4).get(), items.at(3).get()});
    model.replace(0, items.at(5).get());
    model.move(0, 4, 1);
    // The rows are 2, 0, 3, 4, 5, 3 by now. Moving the last two up to row 1 gives 2, 5, 3, 0, 3,
    // 4, which brings the two rows of item 3 apart from where they began.
    model.move(4, 1, 2);
    model.moveByReinserting(1, 3);
    items.at(3)->setname(QStringLiteral("changed"));
    // Item 3 is on rows 1 and 4 at this point, so its end is a model reset. The warning about
    // repeated rows is silenced by the guard at the top.
    items[3].reset();
    model.remove(qsizetype(0), 2);
    model.forceRefresh();
    model.clear();
    QVERIFY(model.isEmpty());
}

// --- Iterators -------------------------------------------------------------

void TestItemModels::iteratorsOnEmptyModel()
{
    TestModel model;
    const auto begin = ZqQObjectItemModelIterator::begin(&model);
    const auto end = ZqQObjectItemModelIterator::end(&model);
    QVERIFY(begin == end);
    QCOMPARE(end - begin, 0);
    // Reading the end position gives null and is allowed, so a loop over an empty model cannot run
    // into an invalid row.
    QCOMPARE(*begin, nullptr);

    const auto indexBegin = ZqAbstractItemModelIterator::begin(&model);
    QVERIFY(!(*indexBegin).isValid());
    QVERIFY(indexBegin == ZqAbstractItemModelIterator::end(&model));
    QVERIFY(ZqQObjectItemModelIterator::rbegin(&model) == ZqQObjectItemModelIterator::rend(&model));
}

void TestItemModels::iteratorsOnThreeRows()
{
    TestModel model;
    TestItem a(QStringLiteral("a")), b(QStringLiteral("b")), c(QStringLiteral("c"));
    model.append(QList<TestItem*>{&a, &b, &c});

    auto begin = ZqQObjectItemModelIterator::begin(&model);
    const auto end = ZqQObjectItemModelIterator::end(&model);
    QCOMPARE(end - begin, 3);
    QVERIFY(begin + 3 == end);
    QVERIFY(begin != end);
    QCOMPARE(*(end - 1), &c);
    QCOMPARE(*end, nullptr);
    // The arrow works on the item directly. The item has no object name, so the result is an empty
    // string.
    QCOMPARE((end - 1)->objectName(), QString());
    QVERIFY(begin < end);
    QVERIFY(end > end - 1);
    QVERIFY(end - 1 <= end - 1);
    QVERIFY(end >= begin);

    // Subscripting does not move the iterator; post-increment returns the old position.
    QCOMPARE(begin[2], &c);
    QCOMPARE(*begin, &a);
    const auto old = begin++;
    QCOMPARE(*old, &a);
    QCOMPARE(*begin, &b);
    // The old position is read and then the iterator steps back, so the line sees b and the next
    // one a.
    QCOMPARE(*begin--, &b);
    QCOMPARE(*begin, &a);
    begin += 2;
    QCOMPARE(*begin, &c);
    begin -= 1;
    QCOMPARE(*begin, &b);
    // From row 1 two steps lead to 3, which is one past the last row and so equals the end. A step
    // back from there must give the last item again.
    ++begin;
    ++begin;
    QVERIFY(begin == end);
    --begin;
    QCOMPARE(*begin, &c);

    // Standard algorithms and the reverse adaptor.
    const auto found = std::find_if(ZqQObjectItemModelIterator::begin(&model), end,
                                    [&](QObject* item) { return item == &b; });
    // The distance from the beginning is the row of the item found, which is 1 for b.
    QCOMPARE(std::distance(ZqQObjectItemModelIterator::begin(&model), found), 1);
    QList<QObject*> reversed;
    for (auto it = ZqQObjectItemModelIterator::rbegin(&model); it != ZqQObjectItemModelIterator::rend(&model); ++it)
        reversed.append(*it);
    QCOMPARE(reversed, (QList<QObject*>{&c, &b, &a}));

    QList<const QObject*> constItems;
    const TestModel& constModel = model;
    // A const model gives const items: the list filled here holds pointers that do not allow a
    // change.
    for (auto it = ZqQObjectItemModelConstIterator::begin(&constModel); it != ZqQObjectItemModelConstIterator::end(&constModel); ++it)
        constItems.append(*it);
    QCOMPARE(constItems, (QList<const QObject*>{&a, &b, &c}));

    auto indexIt = ZqAbstractItemModelIterator::begin(&model);
    QCOMPARE(indexIt->row(), 0);
    // The second iterator type yields model indexes instead of items, so its values can be
    // compared with index() of the model.
    QCOMPARE(indexIt[1], model.index(1));
    QVERIFY(!(*ZqAbstractItemModelIterator::end(&model)).isValid());
    QCOMPARE(*(ZqAbstractItemModelIterator::end(&model) - 1), model.index(2));

    // One row: begin is below end.
    TestModel single;
    single.append(&a);
    // The smallest list that is not empty: begin is row 0 and end is row 1, so neither may be
    // treated as equal to the other.
    QVERIFY(ZqQObjectItemModelIterator::begin(&single) < ZqQObjectItemModelIterator::end(&single));
    QCOMPARE(ZqQObjectItemModelIterator::end(&single) - ZqQObjectItemModelIterator::begin(&single), 1);
}

void TestItemModels::iteratorsWithoutInterface()
{
    // A plain Qt model is read through its "QtObject" role.
    QStandardItemModel model;
    QObject first, second;
    for (QObject* object : {&first, &second})
    {
        auto* row = new QStandardItem;
        // 256 is the role the item list gives to "QtObject", so this plain model can offer its
        // objects the same way. The casts to QObject in the variant matter, as that is the type
        // read back.
        row->setData(QVariant::fromValue<QObject*>(object), 256);
        model.appendRow(row);
    }
    // A row without an object is not skipped: it yields null, so positions and rows still agree.
    // The model owns the appended rows and deletes them.
    auto* empty = new QStandardItem;
    model.appendRow(empty);

    QList<QObject*> items;
    for (auto it = ZqQObjectItemModelIterator::begin(&model); it != ZqQObjectItemModelIterator::end(&model); ++it)
        items.append(*it);
    QCOMPARE(items, (QList<QObject*>{&first, &second, nullptr}));
}

// --- Numeric list model ----------------------------------------------------

void TestItemModels::numericSetValues()
{
    ZqNumericListModel<int, int> model;
    QSignalSpy resetSpy(&model, &QAbstractItemModel::modelReset);
    QSignalSpy countSpy(&model, &AbstractZqNumericListModel::countChanged);

    model.setValues({1, 2, 3});
    QCOMPARE(resetSpy.size(), 1);
    QCOMPARE(countSpy.size(), 1);
    QCOMPARE(model.count(), 3);
    QCOMPARE(model.property("count").toLongLong(), 3);

    // The same values again change nothing and send nothing. Other values of the same length, as
    // below, cause a reset but no count.
    model.setValues({1, 2, 3});
    QCOMPARE(resetSpy.size(), 1);
    QCOMPARE(countSpy.size(), 1);

    model.setValues({4, 5, 6});
    QCOMPARE(resetSpy.size(), 2);
    QCOMPARE(countSpy.size(), 1);
    QCOMPARE(model.data(model.index(1), Qt::DisplayRole), QVariant(5));
    QCOMPARE(model.roleNames().value(Qt::DisplayRole), QByteArray("display"));
}

void TestItemModels::numericInsertRemove()
{
    ZqNumericListModel<int, int> model;
    model.setValues({7});
    QSignalSpy countSpy(&model, &AbstractZqNumericListModel::countChanged);
    QSignalSpy insertSpy(&model, &QAbstractItemModel::rowsInserted);

    // Inserting at the size appends. The new rows hold 0, so the list reads 7, 0, 0.
    QVERIFY(model.insertRows(model.size(), 2));
    QCOMPARE(countSpy.size(), 1);
    QCOMPARE(insertSpy.size(), 1);
    QCOMPARE(model.data(model.index(2)), QVariant(0));

    QVERIFY(!model.insertRows(0, 0));
    QVERIFY(!model.insertRows(-1, 1));
    // Three rows allow positions 0 to 3, so 4 is out of range. The same strictness holds for
    // removal: two rows from row 2 on would need a row 3, and the call is refused instead of cut
    // short.
    QVERIFY(!model.insertRows(4, 1));
    QVERIFY(!model.removeRows(2, 2));
    QVERIFY(!model.removeRows(0, 0));
    QVERIFY(model.removeRows(0, 2));
    QCOMPARE(model.size(), 1);
    QCOMPARE(countSpy.size(), 2);
    QVERIFY(!model.isEmpty());
}

void TestItemModels::numericSetData()
{
    ZqNumericListModel<int, int> model;
    model.setValues({3, 4});
    const QModelIndex index = model.index(0);
    QSignalSpy dataSpy(&model, &QAbstractItemModel::dataChanged);

    // Text that is no number is taken as 0, and the call still reports success. A caller cannot
    // tell a failed conversion from a written 0.
    QVERIFY(model.setData(index, QStringLiteral("not a number")));
    QCOMPARE(model.data(index), QVariant(0));
    QCOMPARE(dataSpy.size(), 1);
    // Both roles show the same number, so a change is announced for the two together, whichever of
    // them was written.
    QCOMPARE(dataSpy.at(0).at(2).value<QList<int>>(), (QList<int>{Qt::DisplayRole, Qt::EditRole}));

    // The row already holds 0 from the failed conversion. The write succeeds but is not announced,
    // so the spy stays at one.
    QVERIFY(model.setData(index, 0));
    QCOMPARE(dataSpy.size(), 1);

    QVERIFY(model.setData(index, QStringLiteral("12"), Qt::DisplayRole));
    QCOMPARE(model.data(index, Qt::EditRole), QVariant(12));
    QVERIFY(!model.setData(index, 5, Qt::DecorationRole));
    QVERIFY(!model.setData(QModelIndex(), 5));
    QVERIFY(!model.data(index, Qt::DecorationRole).isValid());
}

void TestItemModels::numericItemData()
{
    ZqNumericListModel<int, int> model;
    model.setValues({3, 4});
    const QModelIndex index = model.index(1);

    QCOMPARE(model.itemData(index), (QMap<int, QVariant>{{Qt::DisplayRole, 4}, {Qt::EditRole, 4}}));
    QVERIFY(model.itemData(QModelIndex()).isEmpty());

    QVERIFY(!model.setItemData(index, {}));
    // One role the model does not know makes it refuse the whole set, although the edit role alone
    // would have been accepted.
    QVERIFY(!model.setItemData(index, {{Qt::EditRole, 9}, {Qt::ToolTipRole, 1}}));
    // Given both roles with different numbers, the edit role wins: 9 is stored and not 8.
    QVERIFY(model.setItemData(index, {{Qt::DisplayRole, 8}, {Qt::EditRole, 9}}));
    QCOMPARE(model.data(index), QVariant(9));
    QVERIFY(model.setItemData(index, {{Qt::DisplayRole, 8}}));
    QCOMPARE(model.data(index), QVariant(8));

    // Clearing cannot remove a number, so it writes 0 and keeps the row.
    QVERIFY(model.clearItemData(index));
    QCOMPARE(model.data(index), QVariant(0));

    QCOMPARE(model.sibling(0, 0, index), model.index(0));
    QVERIFY(!model.sibling(0, 1, index).isValid());
    QVERIFY(!model.sibling(2, 0, index).isValid());
    QVERIFY(!model.sibling(0, 0, QModelIndex()).isValid());

    QVERIFY(model.flags(index).testFlag(Qt::ItemIsEditable));
    QVERIFY(model.flags(index).testFlag(Qt::ItemIsDragEnabled));
    // The invalid index stands for the space outside the rows. Dropping there is allowed, while
    // editing needs a real row.
    QVERIFY(model.flags(QModelIndex()).testFlag(Qt::ItemIsDropEnabled));
    QVERIFY(!model.flags(QModelIndex()).testFlag(Qt::ItemIsEditable));
    QVERIFY(model.supportedDropActions().testFlag(Qt::MoveAction));
    // A row has no children, so asking for its row count gives 0; a tree view would otherwise find
    // the list again below each row.
    QCOMPARE(model.rowCount(index), 0);
}

void TestItemModels::numericMoveRows()
{
    ZqNumericListModel<int, int> model;
    model.setValues({1, 2, 3, 4});
    QSignalSpy countSpy(&model, &AbstractZqNumericListModel::countChanged);

    // The destination is the row in front of which the block goes, as in Qt's own models. Row 1
    // put in front of row 2 or of itself would stay where it is, and both count as refused.
    QVERIFY(!model.moveRows(QModelIndex(), 1, 1, QModelIndex(), 2));
    QVERIFY(!model.moveRows(QModelIndex(), 1, 1, QModelIndex(), 1));
    QVERIFY(!model.moveRows(QModelIndex(), 3, 2, QModelIndex(), 0));
    QVERIFY(!model.moveRows(QModelIndex(), 0, 1, QModelIndex(), 5));
    // A list has no parent rows, so a valid parent index is refused.
    QVERIFY(!model.moveRows(model.index(0), 0, 1, QModelIndex(), 3));

    auto values = [&] {
        QList<int> result;
        for (int row = 0; row < model.rowCount(); ++row)
            result.append(model.data(model.index(row)).toInt());
        return result;
    };
    // Destination 4 is the end of the four rows. Taking 1 and 2 there gives 3, 4, 1, 2; the second
    // call brings the block back to the front.
    QVERIFY(model.moveRows(QModelIndex(), 0, 2, QModelIndex(), 4));
    QCOMPARE(values(), (QList<int>{3, 4, 1, 2}));
    QVERIFY(model.moveRows(QModelIndex(), 2, 2, QModelIndex(), 0));
    QCOMPARE(values(), (QList<int>{1, 2, 3, 4}));
    QCOMPARE(countSpy.size(), 0);
}

void TestItemModels::numericSort()
{
    ZqNumericListModel<int, int> model;
    // Chosen so that sorting as text would show: by characters the descending order would be 8,
    // 12, 10, by number it is 12, 10, 8.
    model.setValues({12, 8, 10});
    // Persistent indexes must follow their values through the sort: the one on 8 starts at row 1
    // and has to end at row 2, then at row 0 once the order is reversed.
    const QPersistentModelIndex eight(model.index(1));
    const QPersistentModelIndex ten(model.index(2));
    QSignalSpy layoutSpy(&model, &QAbstractItemModel::layoutChanged);

    model.sort(0, Qt::DescendingOrder);
    QCOMPARE(model.data(model.index(0)), QVariant(12));
    QCOMPARE(model.data(model.index(1)), QVariant(10));
    QCOMPARE(model.data(model.index(2)), QVariant(8));
    QCOMPARE(eight.row(), 2);
    QCOMPARE(ten.row(), 1);
    QCOMPARE(layoutSpy.size(), 1);
    // The second argument of the signal says that only the order of rows changed, which lets a
    // view keep its columns as they are.
    QCOMPARE(layoutSpy.at(0).at(1).value<QAbstractItemModel::LayoutChangeHint>(), QAbstractItemModel::VerticalSortHint);

    model.sort(0, Qt::AscendingOrder);
    QCOMPARE(model.data(model.index(0)), QVariant(8));
    QCOMPARE(eight.row(), 0);
}

void TestItemModels::numericModelTester()
{
    ZqNumericListModel<int, int> model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setValues({5, 1, 3});
    model.insertRows(1, 2);
    model.setData(model.index(1), 9);
    // The rows are 5, 9, 0, 1, 3 here, and destination 5 is the end, so 5 goes last. Sorted they
    // read 0, 1, 3, 5, 9, and taking out the middle three leaves 0 and 9.
    model.moveRows(QModelIndex(), 0, 1, QModelIndex(), 5);
    model.sort(0);
    model.removeRows(1, 3);
    QCOMPARE(model.count(), 2);
}

// A core application is enough: the QML used here creates no visual item, and the posted deletions
// need nothing more than the event system.
QTEST_GUILESS_MAIN(TestItemModels)
#include "tst_itemmodels.moc"
