// Sort/filter proxy and concatenating proxy over item list models.

#include <QAbstractItemModelTester>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>

#include <memory>

#include <ZqQuick/base/zqconcatenatelistsproxymodel.h>
#include <ZqQuick/base/zqcustomitemlistmodel.h>
#include <ZqQuick/base/zqlambdasortfilterproxymodel.h>
#include <ZqQuick/base/zqsortfilterproxymodel.h>

// Checks a sort/filter proxy, its variant driven by callables and a concatenating proxy against
// small lists of named items. A test attaches lists as sources, edits the lists, the items or the
// proxy settings, and compares names, counts and recorded signals with literal expectations. A
// rename travels from an item's nameChanged through its list's dataChanged into the proxies, which
// may then filter or sort again. Unexpected warnings fail a test, so a test that provokes one
// either announces its text beforehand or mutes the library's logging category.
class TestItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setname NOTIFY nameChanged)

public:
    explicit TestItem(const QString& name, QObject* parent = nullptr)
        : QObject(parent)
        , _name(name)
    {
    }
    QString name() const { return _name; }
    void setname(const QString& name)
    {
        // An unchanged name returns before the signal, so a rename that changes nothing causes no
        // dataChanged further up. Tests that expect exactly one dataChanged rely on one emission
        // per real change.
        if (_name == name)
            return;
        // The new name is stored before the signal, because filters and comparators that run in
        // response read the property again.
        _name = name;
        Q_EMIT nameChanged();
    }

Q_SIGNALS:
    void nameChanged();

private:
    QString _name;
};

using TestModel = ZqCustomItemListModel<TestItem>;

namespace
{
// Gives the text QDebug prints for an object, which includes its address. The address differs from
// run to run, so expected warnings that mention a model have to be built with this instead of a
// literal.
QString debugText(const QObject* object)
{
    QString text;
    // QDebug normally puts a blank after a streamed value; nospace() turns that off, so the
    // expected messages spell out their own blanks around the object.
    QDebug(&text).nospace().noquote() << object;
    return text;
}

// Reads the names through the property system, so it works on the QObject pointers that the models
// return. A null entry becomes "<null>", which makes a comparison fail with a readable list
// instead of crashing.
QStringList namesOf(const QList<QObject*>& items)
{
    QStringList result;
    for (QObject* item : items)
        result.append(item ? item->property("name").toString() : QStringLiteral("<null>"));
    return result;
}

// A list model with its own items, named after the given texts.
struct Fixture
{
    // Creates one item per name and appends it at once, so row i of the fresh model holds item(i).
    explicit Fixture(const QStringList& names)
        : model(std::make_unique<TestModel>())
    {
        for (const QString& name : names)
        {
            items.append(std::make_shared<TestItem>(name));
            model->append(items.last().get());
        }
    }
    // Indexes the fixture's own list, not the model's rows. After a move, insertion or removal in
    // the model, item(0) is still the item made from the first name.
    TestItem* item(int i) const { return items.at(i).get(); }

    // Declared before the model: members are destroyed in reverse order, so the items outlive the
    // model that refers to them. It also keeps them alive when a test destroys just the model with
    // model.reset().
    QList<std::shared_ptr<TestItem>> items;
    std::unique_ptr<TestModel> model;
};

// Mutes the component library's warnings while QAbstractItemModelTester
// probes roles that the list models report on purpose.
class MutedLibraryWarnings
{
public:
    // Filter rules are process-wide and a new call replaces the rules set before. A muted warning
    // never reaches the message handler, so the check set up in init() does not fail on it. Tests
    // create this object before their model tester, so it also outlives the tester.
    MutedLibraryWarnings() { QLoggingCategory::setFilterRules(QStringLiteral("zqquick.general.warning=false")); }
    ~MutedLibraryWarnings() { QLoggingCategory::setFilterRules(QString()); }
};

// Records the order of the count signals of a sort/filter proxy, with the
// counts as they are seen while each signal is delivered.
struct CountRecorder
{
    // The proxy is both sender and context, so the connections end with it. The lambdas hold the
    // recorder's address, so a recorder must not be copied or moved once it is connected.
    explicit CountRecorder(ZqSortFilterProxyModel* proxy)
    {
        // The counts are read inside the slot, during the emission. "previous 3" followed by
        // "count 4 (previous 3)" therefore proves that previousCount was already updated when
        // countChanged went out.
        QObject::connect(proxy, &ZqSortFilterProxyModel::previousCountChanged, proxy,
                         [this, proxy] { events << QStringLiteral("previous %1").arg(proxy->previousCount()); });
        QObject::connect(proxy, &ZqSortFilterProxyModel::countChanged, proxy, [this, proxy] {
            events << QStringLiteral("count %1 (previous %2)").arg(proxy->count()).arg(proxy->previousCount());
        });
    }
    QStringList events;
};

// Builds a pattern for a warning that starts with the function's signature. The argument list may
// be anything and " const" is optional, so "...::get(...) const warning: ..." matches as well as a
// non-const function. The text is escaped because messages contain parentheses, and both values go
// into one arg() call so that a percent sign in the text is not taken for a placeholder.
const QRegularExpression concatenationWarning(const QString& function, const QString& text)
{
    return QRegularExpression(QStringLiteral("^.*ZqConcatenateListsProxyModel::%1\\(.*\\)( const)? warning: %2$")
                                  .arg(function, QRegularExpression::escape(text)));
}
} // namespace

// Qt Test runs the private slots in the order declared here, which is not quite the order of their
// definitions. The class has no fields and each test builds its own models, so tests do not depend
// on each other.
class TestProxies : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    // Sort/filter proxy
    void newProxy();
    void attachSource();
    void filterChangeCounts();
    void attachEmptySource();
    void refusedSource();
    void detachAndDestroySource();
    void itemAccess();
    void sortOrder();
    void lambdaCallables();
    void proxyOverProxy();
    void concatenatedSourceInsertions();
    void heldSorting();
    void proxyIterators();
    void proxyModelTester();

    // Concatenating proxy
    void concatenation();
    void concatenationRowsFollowEveryChange();
    void concatenationRefusals();
    void concatenationRoleNamesAndData();
    void destroyedSources();
    void sourceInTwoConcatenations();
    void concatenationIterators();
    void concatenationModelTester();
    void concatenationFollowsSortedAndResetSources();
};

// Qt Test calls this before each test function. It has to be repeated that often because the
// patterns given to failOnWarning() are dropped when a test function ends.
void TestProxies::init()
{
    // Messages announced with ignoreMessage() are taken out first and do not count as failures
    // here.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

// A proxy that never had a source must still answer each query: counts are 0, lookups give -1 or
// false, and lists are empty.
void TestProxies::newProxy()
{
    ZqSortFilterProxyModel proxy;
    QCOMPARE(proxy.count(), 0);
    QCOMPARE(proxy.previousCount(), 0);
    QCOMPARE(proxy.className(), QStringLiteral("ZqSortFilterProxyModel"));
    // The announcement must come before the call that warns. It covers one message, and the test
    // also fails if that message never arrives.
    QTest::ignoreMessage(QtWarningMsg, "\"ZqSortFilterProxyModel\" warning: can not get item at index 0 (index is out of bounds)");
    QCOMPARE(proxy.get(0), nullptr);
    // Looking up null is an ordinary miss and must stay silent, unlike get() with a bad index: no
    // warning is announced here, so one would fail the test.
    QCOMPARE(proxy.indexOf(nullptr), -1);
    QVERIFY(!proxy.contains(nullptr));
    QVERIFY(proxy.toQObjectList().isEmpty());
    QVERIFY(proxy.isEmpty());
}

void TestProxies::attachSource()
{
    Fixture fixture({"a", "b", "c"});
    ZqSortFilterProxyModel proxy;
    CountRecorder recorder(&proxy);
    proxy.setSourceModel(fixture.model.get());
    // On the first attachment countChanged comes first, with the count already 3 and previousCount
    // still 0. previousCountChanged follows although its value is still 0.
    QCOMPARE(recorder.events, (QStringList{"count 3 (previous 0)", "previous 0"}));
    QCOMPARE(proxy.property("count").toLongLong(), 3);

    // Setting the same source again changes nothing.
    recorder.events.clear();
    proxy.setSourceModel(fixture.model.get());
    QVERIFY(recorder.events.isEmpty());

    // The proxy follows the source's count.
    TestItem d(QStringLiteral("d"));
    fixture.model->append(&d);
    // The proxy's own row signal and the source's countChanged each run a
    // refresh: the second one only brings previousCount level.
    QCOMPARE(proxy.count(), 4);
    // Traced: the first refresh moves previousCount from 0 to 3 and then announces count 4. The
    // second finds the count still 4, so it raises previousCount to 4 and sends no further
    // countChanged.
    QCOMPARE(recorder.events, (QStringList{"previous 3", "count 4 (previous 3)", "previous 4"}));
}

void TestProxies::filterChangeCounts()
{
    Fixture fixture({"a", "b", "c"});
    ZqLambdaSortFilterProxyModel proxy;
    // The source is attached before the recorder exists, so the events of the attachment are not
    // in the list and index 0 is the first event of the filter change.
    proxy.setSourceModel(fixture.model.get());
    CountRecorder recorder(&proxy);

    proxy.setfilterAcceptsFunction([](QObject* item, int) { return item->property("name") != QStringLiteral("b"); });
    // Just the first two events are pinned down; further refreshes may add more. What matters is
    // that previousCount is set to 3 before the count drops to 2.
    QVERIFY(recorder.events.size() >= 2);
    QCOMPARE(recorder.events.at(0), QStringLiteral("previous 3"));
    QCOMPARE(recorder.events.at(1), QStringLiteral("count 2 (previous 3)"));
    QCOMPARE(proxy.count(), 2);
    QCOMPARE(namesOf(proxy.toQObjectList()), (QStringList{"a", "c"}));
}

// Attaching an empty source leaves the count at 0, yet both signals must be sent exactly once:
// attaching a source is announced even when the number does not change.
void TestProxies::attachEmptySource()
{
    TestModel empty;
    ZqSortFilterProxyModel proxy;
    QSignalSpy countSpy(&proxy, &ZqSortFilterProxyModel::countChanged);
    QSignalSpy previousSpy(&proxy, &ZqSortFilterProxyModel::previousCountChanged);
    proxy.setSourceModel(&empty);
    QCOMPARE(countSpy.size(), 1);
    QCOMPARE(previousSpy.size(), 1);
    QCOMPARE(proxy.count(), 0);
}

// A source of an unsupported type is not merely ignored: the proxy also lets go of the source it
// had and ends up with none.
void TestProxies::refusedSource()
{
    Fixture fixture({"a"});
    QStringListModel plain(QStringList{"x", "y"});
    ZqSortFilterProxyModel proxy;
    proxy.setSourceModel(fixture.model.get());
    CountRecorder recorder(&proxy);

    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("\"ZqSortFilterProxyModel\" warning: sourceModel  %1  does not "
                                                                 "inherit ZqCommonItemListInterface")
                                                      .arg(debugText(&plain))));
    proxy.setSourceModel(&plain);
    QCOMPARE(proxy.sourceModel(), nullptr);
    QCOMPARE(proxy.count(), 0);
    // previousCount is cleared to 0 and not set to the old count of 1, and here its signal comes
    // before countChanged, the reverse of a first attachment.
    QCOMPARE(recorder.events, (QStringList{"previous 0", "count 0 (previous 0)"}));

    // No source any more: fixture changes do not reach the proxy.
    TestItem b(QStringLiteral("b"));
    fixture.model->append(&b);
    QCOMPARE(proxy.count(), 0);
    // Still the two events compared above, so the append to the former source produced no signal
    // at all.
    QCOMPARE(recorder.events.size(), 2);
}

void TestProxies::detachAndDestroySource()
{
    Fixture fixture({"a", "b"});
    ZqSortFilterProxyModel proxy;
    proxy.setSourceModel(fixture.model.get());
    CountRecorder recorder(&proxy);
    proxy.setSourceModel(nullptr);
    QCOMPARE(proxy.count(), 0);
    // Only the last two events are compared, since row changes during the detachment may be
    // announced before them. The end state must be 0 for both counts.
    QCOMPARE(recorder.events.mid(recorder.events.size() - 2), (QStringList{"previous 0", "count 0 (previous 0)"}));

    proxy.setSourceModel(fixture.model.get());
    recorder.events.clear();
    // Destroys the list while the proxy still uses it. The proxy must drop it by itself and end in
    // the same state as after setSourceModel(nullptr).
    fixture.model.reset();
    QCOMPARE(proxy.count(), 0);
    QCOMPARE(proxy.previousCount(), 0);
    QCOMPARE(recorder.events.mid(recorder.events.size() - 2), (QStringList{"previous 0", "count 0 (previous 0)"}));
    QCOMPARE(proxy.sourceModel(), nullptr);
}

void TestProxies::itemAccess()
{
    Fixture fixture({"a", "b", "c"});
    ZqLambdaSortFilterProxyModel proxy;
    proxy.setSourceModel(fixture.model.get());
    proxy.setfilterAcceptsFunction([](QObject* item, int) { return item->property("name") != QStringLiteral("b"); });
    // A "greater than" comparison under the default ascending order puts the larger names first.
    // With "b" filtered out, the proxy rows are c, a, so row 0 is item(2) and row 1 is item(0).
    proxy.setisLessThanFunction([](QObject* left, int, QObject* right, int) {
        return left->property("name").toString() > right->property("name").toString();
    });

    QCOMPARE(proxy.get(0), fixture.item(2));
    QCOMPARE(proxy.get(1), fixture.item(0));
    QCOMPARE(proxy.indexOf(fixture.item(0)), 1);
    // An item hidden by the filter counts as absent, even though the source still holds it.
    QCOMPARE(proxy.indexOf(fixture.item(1)), -1);
    QVERIFY(proxy.contains(fixture.item(2)));
    QVERIFY(!proxy.contains(fixture.item(1)));
    QCOMPARE(proxy.toList(), (QList<QObject*>{fixture.item(2), fixture.item(0)}));
    const QVariantList variants = proxy.toVariantList();
    QCOMPARE(variants.size(), 2);
    QCOMPARE(variants.at(0).value<QObject*>(), fixture.item(2));

    // Two rows are visible, so 2 is the first index past the end. The message carries the name of
    // the derived class, unlike the same warning in newProxy().
    QTest::ignoreMessage(QtWarningMsg,
                         "\"ZqLambdaSortFilterProxyModel\" warning: can not get item at index 2 (index is out of bounds)");
    QCOMPARE(proxy.get(2), nullptr);
    QTest::ignoreMessage(QtWarningMsg,
                         "\"ZqLambdaSortFilterProxyModel\" warning: can not get item at index -1 (index is out of bounds)");
    QCOMPARE(proxy.get(-1), nullptr);

    QCOMPARE(proxy.roleNames(), fixture.model->roleNames());
    // Role numbers are pinned as literals, and other tests read data with 259 directly. An unknown
    // name gives -1.
    QCOMPARE(proxy.roleForName(QStringLiteral("name")), 259);
    QCOMPARE(proxy.roleForName(QStringLiteral("nothing")), -1);
    // These two methods differ only in the case of their first letter but return different roles,
    // 256 and 257. They are not interchangeable.
    QCOMPARE(proxy.QtObjectRole(), 256);
    QCOMPARE(proxy.qtObjectRole(), 257);
}

void TestProxies::sortOrder()
{
    Fixture fixture({"b", "c", "a"});
    ZqSortFilterProxyModel proxy;
    proxy.setSourceModel(fixture.model.get());
    QCOMPARE(namesOf(proxy.toQObjectList()), (QStringList{"b", "c", "a"}));

    QSignalSpy orderSpy(&proxy, &ZqSortFilterProxyModel::sortOrderChanged);
    proxy.setSortOrder(Qt::DescendingOrder);
    // Without a comparison of its own the proxy orders by source position, so descending means the
    // source reversed: b, c, a becomes a, c, b. Sorting by name would have given c, b, a.
    QCOMPARE(namesOf(proxy.toQObjectList()), (QStringList{"a", "c", "b"}));
    QCOMPARE(orderSpy.size(), 1);
    proxy.setSortOrder(Qt::DescendingOrder);
    // Setting the order it already has must not emit again, so the spy still holds the one signal.
    QCOMPARE(orderSpy.size(), 1);
    QCOMPARE(proxy.property("sortOrder").value<Qt::SortOrder>(), Qt::DescendingOrder);
}

void TestProxies::lambdaCallables()
{
    Fixture fixture({"b", "c", "a"});
    ZqLambdaSortFilterProxyModel proxy;
    proxy.setSourceModel(fixture.model.get());
    // With no callable set, all rows are accepted and keep their source order.
    QVERIFY(!proxy.filterAcceptsFunction());
    QCOMPARE(namesOf(proxy.toQObjectList()), (QStringList{"b", "c", "a"}));

    proxy.setisLessThanFunction([](QObject* left, int, QObject* right, int) {
        return left->property("name").toString() < right->property("name").toString();
    });
    QCOMPARE(namesOf(proxy.toQObjectList()), (QStringList{"a", "b", "c"}));

    // The number passed to the filter is the row in the source, not in the proxy. Source row 0 is
    // "b", so "b" disappears although the proxy shows "a" first.
    proxy.setfilterAcceptsFunction([](QObject*, int sourceRow) { return sourceRow != 0; });
    QCOMPARE(namesOf(proxy.toQObjectList()), (QStringList{"a", "c"}));

    // Dynamic filtering follows item changes through the source's dataChanged.
    proxy.setfilterAcceptsFunction([](QObject* item, int) { return item->property("name") != QStringLiteral("x"); });
    // item(1) was "c". Its new name fails the filter, so the row leaves the proxy without any call
    // on the proxy itself.
    fixture.item(1)->setname(QStringLiteral("x"));
    QCOMPARE(namesOf(proxy.toQObjectList()), (QStringList{"a", "b"}));
    QCOMPARE(proxy.count(), 2);

    // Null clears a callable: all three rows come back in source order. The renamed item shows up
    // as "x", since filtering never touched the source.
    proxy.setfilterAcceptsFunction(nullptr);
    proxy.setisLessThanFunction(nullptr);
    QCOMPARE(namesOf(proxy.toQObjectList()), (QStringList{"b", "x", "a"}));
}

// A sort/filter proxy can itself be a source. Dropping the first row in the inner proxy must reach
// the outer one, whose row 0 then leads through both to item(1).
void TestProxies::proxyOverProxy()
{
    Fixture fixture({"a", "b", "c"});
    ZqLambdaSortFilterProxyModel inner;
    inner.setSourceModel(fixture.model.get());
    ZqSortFilterProxyModel outer;
    outer.setSourceModel(&inner);
    QCOMPARE(outer.count(), 3);

    inner.setfilterAcceptsFunction([](QObject*, int sourceRow) { return sourceRow > 0; });
    QCOMPARE(outer.count(), 2);
    QCOMPARE(outer.get(0), fixture.item(1));
}

void TestProxies::concatenatedSourceInsertions()
{
    Fixture first({"a"});
    Fixture second({"b"});
    ZqConcatenateListsProxyModel concatenation;
    concatenation.addSourceModel(first.model.get());
    concatenation.addSourceModel(second.model.get());

    ZqLambdaSortFilterProxyModel proxy;
    proxy.setisLessThanFunction([](QObject* left, int, QObject* right, int) {
        return left->property("name").toString() < right->property("name").toString();
    });
    proxy.setSourceModel(&concatenation);
    QCOMPARE(proxy.count(), 2);

    // The name "0" sorts before the letters, so this last item of the second source must become
    // the first row of the proxy.
    TestItem c(QStringLiteral("0"));
    second.model->append(&c);
    // QTRY_COMPARE runs the event loop until the value fits or a timeout passes, which lets queued
    // work of the proxy take place.
    QTRY_COMPARE(proxy.count(), 3);
    QCOMPARE(namesOf(proxy.toQObjectList()), (QStringList{"0", "a", "b"}));
    QCOMPARE(proxy.get(0), &c);

    // Insertions made in a row, as while a document is read, are sorted again once, not once each.
    QSignalSpy layouts(&proxy, &QAbstractItemModel::layoutChanged);
    QList<std::shared_ptr<TestItem>> more;
    // Counts down and alternates between the sources, odd numbers to the first and even to the
    // second, so the rows arrive neither in name order nor in one block.
    for (int i = 49; i >= 0; --i) {
        // Padded to two digits so that text order equals number order; unpadded, "m10" would sort
        // before "m9".
        more.append(std::make_shared<TestItem>(QStringLiteral("m%1").arg(i, 2, 10, QChar('0'))));
        (i % 2 ? first : second).model->append(more.last().get());
    }
    // Three rows from before plus fifty new ones.
    QTRY_COMPARE(proxy.count(), 53);
    QTRY_COMPARE(layouts.count(), 1);
    // The extra wait gives a second queued re-sort the chance to run; checking right after the
    // first one would miss it.
    QTest::qWait(20);
    QCOMPARE(layouts.count(), 1);
    const QStringList names = namesOf(proxy.toQObjectList());
    QCOMPARE(names.mid(0, 5), (QStringList{"0", "a", "b", "m00", "m01"}));
    QCOMPARE(names.last(), QStringLiteral("m49"));
}

void TestProxies::heldSorting()
{
    const auto byName = [](QObject* left, int, QObject* right, int) {
        return left->property("name").toString() < right->property("name").toString();
    };

    // Over a concatenation: rows read while sorting is held come in arrival order and are
    // sorted once by the re-sort already queued for the insertions, with one layout change.
    {
        Fixture first({"k"});
        Fixture second({"c"});
        ZqConcatenateListsProxyModel concatenation;
        concatenation.addSourceModel(first.model.get());
        concatenation.addSourceModel(second.model.get());
        ZqLambdaSortFilterProxyModel proxy;
        proxy.setisLessThanFunction(byName);
        proxy.setSourceModel(&concatenation);
        QCOMPARE(namesOf(proxy.toQObjectList()), (QStringList{"c", "k"}));

        QSignalSpy layouts(&proxy, &QAbstractItemModel::layoutChanged);
        proxy.holdSorting();
        QList<std::shared_ptr<TestItem>> more;
        // Odd positions go to the first source and even ones to the second, so x and m land in the
        // first list, b and a in the second.
        for (const QString& name : {"x", "b", "m", "a"}) {
            more.append(std::make_shared<TestItem>(name));
            (more.size() % 2 ? first : second).model->append(more.last().get());
        }
        // Holding delays the order only: the four new rows are counted at once.
        QCOMPARE(proxy.count(), 6);
        // A name changed while held (an agent renamed as it is read) is sorted too.
        more.at(0)->setname(QStringLiteral("d"));
        QCoreApplication::processEvents(); // the queued re-sort waits for the release
        QCOMPARE(layouts.count(), 0);
        proxy.releaseSorting();
        // The sort is awaited rather than expected on return from releaseSorting(), because over a
        // concatenation the queued re-sort does the work.
        QTRY_COMPARE(layouts.count(), 1);
        // The item added as "x" sorts as "d", between c and k, which shows that the sort used the
        // name it has at the release.
        QCOMPARE(namesOf(proxy.toQObjectList()), (QStringList{"a", "b", "c", "d", "k", "m"}));
        QTest::qWait(20);
        QCOMPARE(layouts.count(), 1);
        QVERIFY(proxy.dynamicSortFilter());

        // Sorting follows each insertion and change again.
        TestItem late(QStringLiteral("e"));
        first.model->append(&late);
        // No event loop runs in between: the insertion itself must find the place, after a, b, c
        // and d.
        QCOMPARE(namesOf(proxy.toQObjectList()).indexOf(QStringLiteral("e")), 4);
        late.setname(QStringLiteral("0"));
        QCOMPARE(proxy.get(0), &late);
        // late is declared after the models and so is destroyed before them; its row is taken out
        // while the item still exists.
        first.model->remove(&late);
    }

    // Over a plain list (no queued re-sort): the release sorts at once; a filter that
    // changed its verdict while held is applied.
    {
        Fixture fixture({"b", "a"});
        ZqLambdaSortFilterProxyModel proxy;
        proxy.setisLessThanFunction(byName);
        proxy.setfilterAcceptsFunction([](QObject* item, int) { return item->property("name") != QStringLiteral("x"); });
        proxy.setSourceModel(fixture.model.get());
        proxy.holdSorting();
        TestItem c(QStringLiteral("0"));
        fixture.model->append(&c);
        // item(0) is "b", which was accepted when the source was attached. The filter must be
        // asked again at the release, not just the order.
        fixture.item(0)->setname(QStringLiteral("x"));
        proxy.releaseSorting();
        // Compared directly after the release, without the event loop, unlike the case above. "x"
        // is gone and "0" comes before "a".
        QCOMPARE(namesOf(proxy.toQObjectList()), (QStringList{"0", "a"}));
        QCOMPARE(proxy.count(), 2);
        fixture.model->remove(&c);
    }
}

void TestProxies::proxyIterators()
{
    // A proxy without source has no column: an empty range, not a failure.
    ZqSortFilterProxyModel sourceless;
    QVERIFY(sourceless.begin() == sourceless.end());
    QVERIFY(sourceless.cbegin() == sourceless.cend());

    Fixture fixture({"a", "b", "c"});
    ZqSortFilterProxyModel proxy;
    proxy.setSourceModel(fixture.model.get());
    // With no comparison set, descending order reverses the source. The iterators must follow
    // proxy rows, not source rows, and give c, b, a.
    proxy.setSortOrder(Qt::DescendingOrder);

    QList<QObject*> items;
    for (QObject* item : proxy)
        items.append(item);
    QCOMPARE(namesOf(items), (QStringList{"c", "b", "a"}));

    QList<QObject*> reversed;
    for (auto it = proxy.rbegin(); it != proxy.rend(); ++it)
        reversed.append(*it);
    QCOMPARE(namesOf(reversed), (QStringList{"a", "b", "c"}));

    const ZqSortFilterProxyModel& constProxy = proxy;
    // Subtracting iterators needs random access; the result must agree with the number of rows.
    QCOMPARE(constProxy.end() - constProxy.begin(), 3);
    QCOMPARE(*constProxy.begin(), fixture.item(2));
    int reverseCount = 0;
    for (auto it = proxy.crbegin(); it != proxy.crend(); ++it)
        ++reverseCount;
    QCOMPARE(reverseCount, 3);
}

void TestProxies::proxyModelTester()
{
    MutedLibraryWarnings muted;
    Fixture fixture({"a", "b", "c"});
    ZqLambdaSortFilterProxyModel proxy;
    // Runs Qt's own consistency checks as the model signals its changes and reports a violation as
    // a failure of this test. It is created before the source is attached, so the attachment is
    // checked too.
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(fixture.model.get());
    proxy.setfilterAcceptsFunction([](QObject* item, int) { return item->property("name") != QStringLiteral("b"); });
    TestItem d(QStringLiteral("d"));
    fixture.model->append(&d);
    // Moves one row from position 0 to 3, turning the source a, b, c, d into b, c, d, a. Removing
    // two rows from position 1 below then leaves b, a.
    fixture.model->move(0, 3, 1);
    proxy.setSortOrder(Qt::DescendingOrder);
    fixture.model->remove(qsizetype(1), 2);
    proxy.setSourceModel(nullptr);
    QCOMPARE(proxy.count(), 0);
}

// --- Concatenating proxy ---------------------------------------------------

void TestProxies::concatenationRowsFollowEveryChange()
{
    // Rows are looked up through a table of where each source starts: every change of rows, of sources
    // (empty ones included) and of order must be seen through index() and data() at once.
    Fixture first({"a", "b"});
    // An empty source starts at the same row as the source after it: the starts are 0, 2 and 2.
    // Row 2 must lead to "c" of the last source and not into the empty one.
    Fixture empty(QStringList{});
    Fixture second({"c", "d", "e"});
    MutedLibraryWarnings muted;
    ZqConcatenateListsProxyModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Reads the rows the way a view does, through index() and data(). A row without an item would
    // be dereferenced as null here, so each row in range must deliver one.
    const auto rows = [&proxy] {
        QStringList names;
        for (int row = 0; row < proxy.rowCount(); ++row)
            names.append(proxy.index(row, 0).data(proxy.qtObjectRole()).value<QObject*>()->property("name").toString());
        return names;
    };
    // Compares the view's path with the direct list access, so the two cannot drift apart
    // unnoticed. A failing QCOMPARE returns from this lambda alone; the test marks the failure and
    // goes on with the next step.
    const auto check = [&](const QStringList& expected) {
        QCOMPARE(rows(), expected);
        QCOMPARE(namesOf(proxy.toQObjectList()), expected);
        QCOMPARE(proxy.count(), expected.size());
        // The row just past the end must give an invalid index, which catches a total that is
        // still too large after a removal.
        QVERIFY(!proxy.index(int(expected.size()), 0).isValid());
    };

    proxy.addSourceModel(first.model.get());
    proxy.addSourceModel(empty.model.get());
    proxy.addSourceModel(second.model.get());
    check({"a", "b", "c", "d", "e"});
    TestItem x(QStringLiteral("x"));
    // The formerly empty source now fills row 2, so the start of the last source must move from 2
    // to 3.
    empty.model->append(&x);
    check({"a", "b", "x", "c", "d", "e"});
    // The typed index picks the overload that takes a position and a number of rows. A bare 0
    // would also convert to a null item pointer, and remove() accepts items too.
    first.model->remove(qsizetype(0), 1);
    check({"b", "x", "c", "d", "e"});
    second.model->move(0, 2, 1);
    check({"b", "x", "d", "e", "c"});
    proxy.removeSourceModel(first.model.get());
    check({"x", "d", "e", "c"});
    proxy.removeSourceModel(empty.model.get());
    check({"d", "e", "c"});
    // An empty source at the end starts at row 3, equal to the total. Its first item must then
    // appear as row 3.
    Fixture later(QStringList{});
    proxy.addSourceModel(later.model.get());
    TestItem y(QStringLiteral("y"));
    later.model->append(&y);
    check({"d", "e", "c", "y"});
    proxy.removeAllSourceModels();
    check({});
}

void TestProxies::concatenation()
{
    Fixture first({"a", "b"});
    Fixture second({"c", "d", "e"});
    ZqConcatenateListsProxyModel proxy;
    QSignalSpy countSpy(&proxy, &ZqConcatenateListsProxyModel::countChanged);
    proxy.addSourceModel(first.model.get());
    proxy.addSourceModel(second.model.get());

    QCOMPARE(proxy.count(), 5);
    QCOMPARE(proxy.property("count").toLongLong(), 5);
    QCOMPARE(countSpy.size(), 2);
    // Row 3 lies past the two rows of the first source, so it is row 3 - 2 = 1 of the second, "d".
    QCOMPARE(proxy.get(3), second.item(1));
    QCOMPARE(proxy.indexOf(second.item(1)), 3);
    QCOMPARE(proxy.indexOf(nullptr), -1);
    QVERIFY(proxy.contains(first.item(1)));
    QVERIFY(!proxy.contains(nullptr));
    QCOMPARE(namesOf(proxy.toQObjectList()), (QStringList{"a", "b", "c", "d", "e"}));
    QCOMPARE(proxy.toList(), proxy.toQObjectList());
    const QVariantList variants = proxy.toVariantList();
    QCOMPARE(variants.size(), 5);
    QCOMPARE(variants.at(4).value<TestItem*>(), second.item(2));

    QTest::ignoreMessage(QtWarningMsg, concatenationWarning(QStringLiteral("get"),
                                                            QStringLiteral("can not get item at index 5 (index is out of bounds)")));
    QCOMPARE(proxy.get(5), nullptr);
    QTest::ignoreMessage(QtWarningMsg, concatenationWarning(QStringLiteral("get"),
                                                            QStringLiteral("can not get item at index -1 (index is out of bounds)")));
    QCOMPARE(proxy.get(-1), nullptr);

    // Rows added to a source appear at their place in the concatenation.
    TestItem f(QStringLiteral("f"));
    first.model->append(&f);
    QCOMPARE(proxy.count(), 6);
    QCOMPARE(proxy.get(2), &f);
    // One countChanged for each change of the total so far: two added sources and one appended
    // row.
    QCOMPARE(countSpy.size(), 3);

    // A change of a watched property arrives as dataChanged only.
    QSignalSpy dataSpy(&proxy, &QAbstractItemModel::dataChanged);
    second.item(0)->setname(QStringLiteral("c2"));
    QCOMPARE(dataSpy.size(), 1);
    // The first source has grown to three rows, so row 0 of the second is now row 3 here. The row
    // in the signal must be shifted by that offset.
    QCOMPARE(dataSpy.at(0).at(0).toModelIndex().row(), 3);
    QCOMPARE(countSpy.size(), 3);

    proxy.removeSourceModel(first.model.get());
    QCOMPARE(proxy.count(), 3);
    QCOMPARE(countSpy.size(), 4);
    proxy.removeAllSourceModels();
    QVERIFY(proxy.isEmpty());
    QVERIFY(proxy.sourceModels().isEmpty());
}

void TestProxies::concatenationRefusals()
{
    Fixture first({"a", "b"});
    ZqConcatenateListsProxyModel proxy;
    proxy.addSourceModel(first.model.get());

    QTest::ignoreMessage(QtWarningMsg, concatenationWarning(QStringLiteral("addSourceModel"),
                                                            QStringLiteral("sourceModel %1 is already in our proxy. You can not "
                                                                           "add it more than once")
                                                                .arg(debugText(first.model.get()))));
    proxy.addSourceModel(first.model.get());
    QCOMPARE(proxy.count(), 2);

    QStringListModel plain(QStringList{"x"});
    QTest::ignoreMessage(QtWarningMsg, concatenationWarning(QStringLiteral("addSourceModel"),
                                                            QStringLiteral("can not add sourceModel  %1  because it does not "
                                                                           "inherit ZqItemModelInterface")
                                                                .arg(debugText(&plain))));
    // A refused model leaves the existing sources alone, unlike the sort/filter proxy, which gives
    // up its current source in that case.
    proxy.addSourceModel(&plain);
    QCOMPARE(proxy.sourceModels().size(), 1);

    TestModel other;
    QTest::ignoreMessage(QtWarningMsg, concatenationWarning(QStringLiteral("removeSourceModel"),
                                                            QStringLiteral("sourceModel %1 is not in our proxy. You can not "
                                                                           "remove a source model that was not previously added")
                                                                .arg(debugText(&other))));
    proxy.removeSourceModel(&other);

    // Null sources (possible from QML) change nothing.
    QTest::ignoreMessage(QtWarningMsg, concatenationWarning(QStringLiteral("addSourceModel"),
                                                            QStringLiteral("can not add a null sourceModel")));
    proxy.addSourceModel(nullptr);
    QTest::ignoreMessage(QtWarningMsg, concatenationWarning(QStringLiteral("removeSourceModel"),
                                                            QStringLiteral("can not remove a null sourceModel")));
    proxy.removeSourceModel(nullptr);
    QCOMPARE(proxy.count(), 2);
}

void TestProxies::concatenationRoleNamesAndData()
{
    ZqConcatenateListsProxyModel proxy;
    // Without a source the default role names of Qt apply and the item role 257 is missing. Once a
    // source is added, its role names are taken over.
    QCOMPARE(proxy.roleNames().value(Qt::DisplayRole), QByteArray("display"));
    QVERIFY(!proxy.roleNames().contains(257));
    QCOMPARE(proxy.count(), 0);

    Fixture first({"a"});
    proxy.addSourceModel(first.model.get());
    QCOMPARE(proxy.roleNames(), first.model->roleNames());
    QCOMPARE(proxy.data(proxy.index(0, 0), 259).toString(), QStringLiteral("a"));
    QCOMPARE(proxy.data(proxy.index(0, 0), proxy.qtObjectRole()).value<QObject*>(), first.item(0));

    // A sort/filter proxy and another concatenation are accepted as sources.
    Fixture second({"b", "c"});
    ZqLambdaSortFilterProxyModel filtered;
    filtered.setSourceModel(second.model.get());
    // Keeps source row 1 alone, so "c" is what this proxy contributes. Below, "b" must count as
    // not contained although its list still holds it.
    filtered.setfilterAcceptsFunction([](QObject*, int sourceRow) { return sourceRow == 1; });
    ZqConcatenateListsProxyModel nested;
    Fixture third({"d"});
    nested.addSourceModel(third.model.get());
    proxy.addSourceModel(&filtered);
    proxy.addSourceModel(&nested);
    QCOMPARE(namesOf(proxy.toQObjectList()), (QStringList{"a", "c", "d"}));
    QCOMPARE(proxy.get(1), second.item(1));
    QCOMPARE(proxy.get(2), third.item(0));
    QVERIFY(proxy.contains(third.item(0)));
    QVERIFY(!proxy.contains(second.item(0)));
    // The later sources are declared after the proxy and so are destroyed before it; this detaches
    // them while they still exist.
    proxy.removeAllSourceModels();
}

void TestProxies::destroyedSources()
{
    Fixture first({"a", "b"});
    auto second = std::make_unique<Fixture>(QStringList{"c", "d", "e"});
    ZqConcatenateListsProxyModel proxy;
    proxy.addSourceModel(first.model.get());
    proxy.addSourceModel(second->model.get());

    QList<qsizetype> counts;
    // Records the count as seen during each signal, so the list shows both how many signals came
    // and whether the rows were already gone.
    connect(&proxy, &ZqConcatenateListsProxyModel::countChanged, this, [&] { counts.append(proxy.count()); });
    second->model.reset();
    // Five rows fall to two in one step: a destroyed source leaves with a single signal, not one
    // for each row.
    QCOMPARE(counts, QList<qsizetype>{2});
    QCOMPARE(proxy.sourceModels().size(), 1);

    // Sort/filter proxies and concatenations are dropped just as well, rows first.
    auto filtered = std::make_unique<ZqSortFilterProxyModel>();
    Fixture third({"f"});
    filtered->setSourceModel(third.model.get());
    proxy.addSourceModel(filtered.get());
    auto nested = std::make_unique<ZqConcatenateListsProxyModel>();
    Fixture fourth({"g", "h"});
    nested->addSourceModel(fourth.model.get());
    proxy.addSourceModel(nested.get());
    QCOMPARE(proxy.count(), 5);

    counts.clear();
    filtered.reset();
    nested.reset();
    // From 2 + 1 + 2 = 5 rows the filtered proxy takes one away and the nested concatenation two,
    // in the order they are destroyed.
    QCOMPARE(counts, (QList<qsizetype>{4, 2}));
    QCOMPARE(proxy.sourceModels(), QList<QAbstractItemModel*>{first.model.get()});

    // A destroyed concatenation announces itself first.
    auto outer = std::make_unique<ZqConcatenateListsProxyModel>();
    QSignalSpy willBeDestroyedSpy(outer.get(), &ZqConcatenateListsProxyModel::willBeDestroyed);
    outer->addSourceModel(first.model.get());
    outer.reset();
    QCOMPARE(willBeDestroyedSpy.size(), 1);
    // Destroying a concatenation does not affect its sources: the list keeps both rows.
    QCOMPARE(first.model->count(), 2);
}

void TestProxies::sourceInTwoConcatenations()
{
    // The first concatenation holding an item list is told of its changes by
    // direct calls, a later one through connections: both follow rows, moves,
    // resets, data and the source's end; a concatenation destroyed first is
    // told nothing more, and the next one to hold the list is told directly.
    Fixture shared({"a", "b"});
    auto other = std::make_unique<Fixture>(QStringList{"c"});
    MutedLibraryWarnings muted;
    // Held by pointer so that it can be destroyed halfway through the test while the other
    // concatenation lives on.
    auto direct = std::make_unique<ZqConcatenateListsProxyModel>();
    ZqConcatenateListsProxyModel connected;
    // The order of these calls decides the roles: this concatenation gets both lists first and is
    // told directly, the other one comes second and uses connections.
    direct->addSourceModel(shared.model.get());
    direct->addSourceModel(other->model.get());
    connected.addSourceModel(shared.model.get());
    connected.addSourceModel(other->model.get());
    auto directTester = std::make_unique<QAbstractItemModelTester>(direct.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester connectedTester(&connected, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const auto check = [](const ZqConcatenateListsProxyModel& proxy, const QStringList& expected) {
        QCOMPARE(namesOf(proxy.toQObjectList()), expected);
        QCOMPARE(proxy.rowCount(), expected.size());
    };

    TestItem x(QStringLiteral("x"));
    shared.model->append(&x);
    check(*direct, {"a", "b", "x", "c"});
    check(connected, {"a", "b", "x", "c"});
    QSignalSpy directData(direct.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy connectedData(&connected, &QAbstractItemModel::dataChanged);
    shared.item(1)->setname(QStringLiteral("B"));
    QCOMPARE(directData.size(), 1);
    QCOMPARE(directData.at(0).at(0).toModelIndex().row(), 1);
    QCOMPARE(connectedData.size(), 1);
    other->item(0)->setname(QStringLiteral("C"));
    QCOMPARE(directData.size(), 2);
    // The shared list has three rows by now, so row 0 of the other list is row 3 here.
    QCOMPARE(directData.at(1).at(0).toModelIndex().row(), 3);
    shared.model->move(0, 2, 1);
    check(*direct, {"B", "x", "a", "C"});
    check(connected, {"B", "x", "a", "C"});
    QSignalSpy directReset(direct.get(), &QAbstractItemModel::modelReset);
    shared.model->forceRefresh();
    QCOMPARE(directReset.size(), 1);
    check(*direct, {"B", "x", "a", "C"});
    shared.model->remove(qsizetype(0), 1);
    check(*direct, {"x", "a", "C"});
    check(connected, {"x", "a", "C"});

    // The direct concatenation goes first: the list must not call it again.
    directTester.reset();
    direct.reset();
    TestItem y(QStringLiteral("y"));
    shared.model->append(&y);
    check(connected, {"x", "a", "y", "C"});
    ZqConcatenateListsProxyModel again;
    again.addSourceModel(shared.model.get());
    QSignalSpy againInserted(&again, &QAbstractItemModel::rowsInserted);
    // The same item is now in the list twice, at the front and at the end; duplicates are allowed
    // and each takes its own row.
    shared.model->insert(0, &y);
    // Exactly one insertion must arrive. Two would mean that the list reports both by direct call
    // and through a connection.
    QCOMPARE(againInserted.size(), 1);
    check(again, {"y", "x", "a", "y"});
    check(connected, {"y", "x", "a", "y", "C"});

    // The sources go: each concatenation drops them, rows first.
    other.reset();
    check(connected, {"y", "x", "a", "y"});
    shared.model.reset();
    check(connected, {});
    check(again, {});
    QVERIFY(again.sourceModels().isEmpty());
    QVERIFY(connected.sourceModels().isEmpty());
}

void TestProxies::concatenationIterators()
{
    ZqConcatenateListsProxyModel proxy;
    QVERIFY(proxy.begin() == proxy.end());
    // Both ends of an empty concatenation must also be a distance of 0 apart, not merely compare
    // equal.
    QCOMPARE(proxy.end() - proxy.begin(), 0);

    Fixture first({"a"});
    Fixture second({"b", "c"});
    proxy.addSourceModel(first.model.get());
    proxy.addSourceModel(second.model.get());

    QList<QObject*> items;
    for (QObject* item : proxy)
        items.append(item);
    QCOMPARE(namesOf(items), (QStringList{"a", "b", "c"}));

    QList<QObject*> reversed;
    for (auto it = proxy.crbegin(); it != proxy.crend(); ++it)
        reversed.append(const_cast<QObject*>(*it));
    QCOMPARE(namesOf(reversed), (QStringList{"c", "b", "a"}));
    // One step from the start crosses from the first source, which has a single row, into the
    // second.
    QCOMPARE(*(proxy.cbegin() + 1), second.item(0));
    QCOMPARE(*proxy.rbegin(), second.item(1));
    proxy.removeAllSourceModels();
}

void TestProxies::concatenationModelTester()
{
    MutedLibraryWarnings muted;
    ZqConcatenateListsProxyModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    Fixture first({"a", "b"});
    auto second = std::make_unique<Fixture>(QStringList{"c"});
    proxy.addSourceModel(first.model.get());
    proxy.addSourceModel(second->model.get());
    TestItem d(QStringLiteral("d"));
    // The first list goes from a, b to a, d, b and then, by the move, to d, b, a. After "d" is
    // removed and the second list is destroyed, two rows remain.
    first.model->insert(1, &d);
    first.model->move(0, 2, 1);
    second->model.reset();
    first.model->remove(&d);
    QCOMPARE(proxy.count(), 2);
    proxy.removeAllSourceModels();
}

void TestProxies::concatenationFollowsSortedAndResetSources()
{
    // A sorted source reorders its rows by a layout change and a list can be reset: the concatenation's
    // persistent indexes follow their items, and the rows of later sources stay where they were.
    Fixture first({"b", "a", "c"});
    ZqLambdaSortFilterProxyModel sorted;
    sorted.setisLessThanFunction([](QObject* left, int, QObject* right, int) {
        return left->property("name").toString() < right->property("name").toString();
    });
    sorted.setSourceModel(first.model.get());
    Fixture second({"x"});
    MutedLibraryWarnings muted;
    ZqConcatenateListsProxyModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.addSourceModel(&sorted);
    proxy.addSourceModel(second.model.get());
    QCOMPARE(namesOf(proxy.toQObjectList()), (QStringList{"a", "b", "c", "x"}));

    // The persistent indexes are taken before the order changes: "a" is row 0 and "x" row 3,
    // behind the three sorted rows.
    const QPersistentModelIndex a = proxy.index(0, 0);
    const QPersistentModelIndex x = proxy.index(3, 0);
    sorted.setSortOrder(Qt::DescendingOrder);
    QCOMPARE(namesOf(proxy.toQObjectList()), (QStringList{"c", "b", "a", "x"}));
    QCOMPARE(a.row(), 2);
    // The row number alone is not enough: after the reversal the index must still deliver the same
    // item, item(1), which is "a" in the unsorted list.
    QCOMPARE(a.data(proxy.qtObjectRole()).value<QObject*>(), first.item(1));
    QCOMPARE(x.row(), 3);

    QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
    first.model->forceRefresh();
    // The reset passes through the sorting proxy and must reach the concatenation as one reset,
    // not several.
    QCOMPARE(resets.size(), 1);
    QCOMPARE(proxy.count(), 4);
    QCOMPARE(proxy.get(3), second.item(0));

    // Rows map both ways; a model that is no source maps to nothing.
    QCOMPARE(proxy.mapFromSource(second.model->index(0, 0)).row(), 3);
    QCOMPARE(proxy.mapToSource(proxy.index(3, 0)), second.model->index(0, 0));
    Fixture stranger({"s"});
    QVERIFY(!proxy.mapFromSource(stranger.model->index(0, 0)).isValid());

    // Data changes of a source added after the first receiver of dataChanged() arrive too, at their row.
    QSignalSpy dataSpy(&proxy, &QAbstractItemModel::dataChanged);
    Fixture third({"y", "z"});
    proxy.addSourceModel(third.model.get());
    third.item(1)->setname(QStringLiteral("z2"));
    QCOMPARE(dataSpy.size(), 1);
    // Four rows come before this source, three sorted and one from the second list, so its row 1
    // is row 5.
    QCOMPARE(dataSpy.at(0).at(0).toModelIndex().row(), 5);
    proxy.removeAllSourceModels();
    QCOMPARE(proxy.count(), 0);
}

// Creates a QCoreApplication without any GUI, which is enough for the event loop that the queued
// re-sorts need. The moc output is included below because classes with Q_OBJECT are defined in
// this source file.
QTEST_GUILESS_MAIN(TestProxies)
#include "tst_proxies.moc"
