// Search and sort proxies: the search-pattern rules, the QML proxies over
// object lists and the proxy over plain string lists.

#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/document/models/qmlsortfilter.h>
#include <TarnelFramework/document/models/qmlsortfilterintlistmodel.h>
#include <TarnelFramework/document/models/qmlsortfilterpackageorelementbyfullyqualifiedname.h>
#include <TarnelFramework/document/models/qmlsortfilterqstringlistmodel.h>
#include <TarnelFramework/document/models/sortfilterservice.h>
#include <TarnelFramework/document/library/packageorelement.h>

// Smallest object the proxies can work on: they reach its text through the Qt property "name". It
// is neither a library element nor a service, which two of the tests depend on.
class Item : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)

public:
    explicit Item(const QString& name, QObject* parent = nullptr)
        : QObject(parent)
        , _name(name)
    {
    }
    QString name() const { return _name; }

private:
    QString _name;
};

namespace {

// Goes through the property system rather than a cast, so it works for objects of any class; one
// without a "name" gives an empty string.
QStringList s_names(const ZqSortFilterProxyModel& proxy)
{
    QStringList names;
    for (QObject* object : proxy.toQObjectList())
        names.append(object->property("name").toString());
    return names;
}

// For models whose rows are plain values: reads the display role of column 0, in the order in
// which the model shows the rows.
QStringList s_rows(const QAbstractItemModel& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.append(model.data(model.index(row, 0)).toString());
    return rows;
}

} // namespace

class TestSearchProxies : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void searchPatterns_data();
    void searchPatterns();
    void samePatternTwiceChangesNothing();
    void emptyPropertyShowsNothing();
    void resetClearsThePattern();
    void sortsByText();
    void libraryElementsByFullyQualifiedName();
    void plainListModels();
    void servicesProxyLeavesOtherObjects();

private:
    // Made anew for each test. The proxies are local to the test functions, so they are gone
    // before cleanup() deletes their source.
    ZqCustomItemListModel<Item>* _items = nullptr;
};

void TestSearchProxies::init()
{
    _items = new ZqCustomItemListModel<Item>();
    // The names serve particular rules: two blanks in "xcla  insy", a dot against an x in "A.B"
    // and "axb", accents in "Ete" and "été". The items are children of the model and are deleted
    // with it. The last test also depends on their order and number.
    for (const char* name : {"Class", "ClassInstance", "InstClass", "xcla  insy", "A.B", "axb", "b", "Ete", "été"})
        _items->append(new Item(name, _items));
}

void TestSearchProxies::cleanup()
{
    delete _items;
    _items = nullptr;
}

void TestSearchProxies::searchPatterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("splitInTokens");
    QTest::addColumn<QStringList>("shown");

    // The pattern splits into "cla" and "ins", and a name must hold both, in whichever order.
    // "Class" lacks "ins" and is left out.
    QTest::newRow("words, any order") << "cla  ins" << true << QStringList{"ClassInstance", "InstClass", "xcla  insy"};
    // Unsplit, the two blanks count as text, so only the name with exactly "cla  ins" in it
    // remains.
    QTest::newRow("whole pattern") << "cla  ins" << false << QStringList{"xcla  insy"};
    // If the dot were taken as a wildcard, "axb" would be shown as well.
    QTest::newRow("dot matches itself") << "a.b" << true << QStringList{"A.B"};
    // Read as "any number of a, then b", zero included, so the bare "b" matches too. With
    // file-name wildcards it would not.
    QTest::newRow("star is a regular expression") << "a*b" << true << QStringList{"A.B", "axb", "b"};
    QTest::newRow("accents ignored") << "éte" << true << QStringList{"Ete", "été"};
    QTest::newRow("spaces only") << "   " << true
                                 << QStringList{"Class", "ClassInstance", "InstClass", "xcla  insy", "A.B", "axb",
                                                "b", "Ete", "été"};
    // An expression that does not compile shows nothing, as opposed to an empty pattern, which
    // shows everything.
    QTest::newRow("invalid expression") << "[" << true << QStringList{};
}

void TestSearchProxies::searchPatterns()
{
    QFETCH(QString, pattern);
    QFETCH(bool, splitInTokens);
    QFETCH(QStringList, shown);

    QmlSortFilter proxy;
    proxy.setSourceModel(_items);
    // The blanks are there on purpose: the setter trims the property name.
    proxy.setproperty(" name ");
    QCOMPARE(proxy.property(), QStringLiteral("name"));
    proxy.setsplitInTokens(splitInTokens);
    proxy.setsearchPattern(pattern);

    QStringList expected = shown;
    // The proxy sorts its rows, so the expected names, written in source order, are sorted the
    // same way before comparing.
    expected.sort(Qt::CaseInsensitive);
    QStringList names = s_names(proxy);
    QCOMPARE(names, expected);
    // Blanks alone do not count as a pattern, while the invalid "[" does, even though it shows no
    // rows.
    QCOMPARE(proxy.hasSearchPattern(), !pattern.trimmed().isEmpty());
    QCOMPARE(proxy.count(), shown.size());
}

void TestSearchProxies::samePatternTwiceChangesNothing()
{
    QmlSortFilter proxy;
    proxy.setSourceModel(_items);
    proxy.setproperty("name");
    QSignalSpy patternChanged(&proxy, &BaseSearchSortFilterProxyModel::searchPatternChanged);
    QSignalSpy layoutChanged(&proxy, &QAbstractItemModel::layoutChanged);
    QSignalSpy rowsRemoved(&proxy, &QAbstractItemModel::rowsRemoved);

    proxy.setsearchPattern("class");
    // Taken as a baseline because one filtering can emit several removals, one for each run of
    // neighbouring rows.
    const int removals = rowsRemoved.count();
    proxy.setsearchPattern("class");
    QCOMPARE(patternChanged.count(), 1);
    QCOMPARE(rowsRemoved.count(), removals);

    // A pattern that prepares to the same rules does not re-filter either.
    proxy.setsearchPattern("  class ");
    // The text differs, so its change signal comes a second time, but it trims to the same rule
    // and no further row is removed.
    QCOMPARE(patternChanged.count(), 2);
    QCOMPARE(rowsRemoved.count(), removals);
}

void TestSearchProxies::emptyPropertyShowsNothing()
{
    QmlSortFilter proxy;
    proxy.setSourceModel(_items);
    QCOMPARE(proxy.count(), 0);
    proxy.setproperty("name");
    QCOMPARE(proxy.count(), _items->count());
    proxy.setproperty("");
    // Clearing the property hides the rows again; without a property to read there is nothing to
    // show.
    QCOMPARE(proxy.count(), 0);
}

void TestSearchProxies::resetClearsThePattern()
{
    QmlSortFilter proxy;
    proxy.setSourceModel(_items);
    proxy.setproperty("name");
    QSignalSpy patternChanged(&proxy, &BaseSearchSortFilterProxyModel::searchPatternChanged);

    proxy.reset();
    // A reset with no pattern set has nothing to change and stays silent.
    QCOMPARE(patternChanged.count(), 0);

    proxy.setsearchPattern("ete");
    QCOMPARE(proxy.count(), 2);
    proxy.reset();
    // One signal from setting the pattern and one from the reset that cleared it.
    QCOMPARE(patternChanged.count(), 2);
    QVERIFY(proxy.searchPattern().isEmpty());
    QCOMPARE(proxy.count(), _items->count());
}

void TestSearchProxies::sortsByText()
{
    QmlSortFilter proxy;
    proxy.setSourceModel(_items);
    proxy.setproperty("name");
    const QStringList names = s_names(proxy);
    QStringList expected = names;
    std::sort(expected.begin(), expected.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    QCOMPARE(names, expected);
    // Fixes the direction of the sort and makes sure that the list compared above was not simply
    // empty.
    QCOMPARE(names.first(), QStringLiteral("A.B"));
}

void TestSearchProxies::libraryElementsByFullyQualifiedName()
{
    ZqCustomItemListModel<QObject> objects;
    PackageOrElement root("root", true);
    auto* zeta = new PackageOrElement("z", true);
    zeta->setname("zeta");
    root.addPackageOrElement(zeta);
    auto* inner = new PackageOrElement("i", false);
    inner->setname("Alpha");
    zeta->addPackageOrElement(inner);
    auto* beta = new PackageOrElement("b", false);
    beta->setname("beta");
    root.addPackageOrElement(beta);
    // Its name would match the search below if the proxy read the plain property, so it shows that
    // only library elements supply a text.
    Item notAnElement("zeta::Alpha");
    objects.append(QList<QObject*>{zeta, inner, beta, &notAnElement});

    QmlSortFilterPackageOrElementByFullyQualifiedName proxy;
    proxy.setSourceModel(&objects);
    QCOMPARE(proxy.get(0), &notAnElement); // searched and sorted as an empty text
    QCOMPARE(proxy.get(1), beta);
    QCOMPARE(proxy.get(2), zeta);
    // By its short name "Alpha" it would come before "beta"; as "zeta::Alpha" it comes right after
    // its package "zeta".
    QCOMPARE(proxy.get(3), inner);

    proxy.setsearchPattern("zeta::al");
    QCOMPARE(proxy.count(), 1);
    QCOMPARE(proxy.get(0), inner);
}

void TestSearchProxies::plainListModels()
{
    // On the heap, so that it can be deleted further down while the proxy is still attached to it.
    auto* strings = new QStringListModel({"Été", "other", "été bis", "Autre"});
    QmlSortFilterQStringListModel proxy;
    QSignalSpy countChanged(&proxy, &QmlSortFilterQStringListModel::countChanged);
    proxy.setSourceModel(strings);
    QCOMPARE(countChanged.count(), 1);
    QCOMPARE(proxy.count(), 4);
    // Without a pattern this proxy keeps the source order; it does not sort.
    QCOMPARE(s_rows(proxy), (QStringList{"Été", "other", "été bis", "Autre"}));

    proxy.setsearchPattern("bis ete");
    QCOMPARE(s_rows(proxy), QStringList{"été bis"});
    QCOMPARE(proxy.count(), 1);
    proxy.setsplitInTokens(false);
    // As one piece "bis ete" occurs nowhere, whereas its two words were both found in "été bis".
    QCOMPARE(proxy.count(), 0);
    proxy.setsearchPattern("ete");
    QCOMPARE(proxy.count(), 2);

    strings->insertRows(0, 1);
    strings->setData(strings->index(0), "ete again");
    // The row is inserted empty and matches only after setData(), so the proxy has to filter again
    // when data changes.
    QCOMPARE(proxy.count(), 3);

    delete strings;
    // Losing the source must leave an empty proxy.
    QCOMPARE(proxy.count(), 0);

    QStringListModel numbers({"10", "250", "1000"});
    QmlSortFilterIntListModel intProxy;
    intProxy.setSourceModel(&numbers);
    // The numbers are searched as text: 10 and 1000 hold both a 0 and a 1, while 250 has no 1.
    intProxy.setsearchPattern("0 1");
    QCOMPARE(s_rows(intProxy), (QStringList{"10", "1000"}));
}

void TestSearchProxies::servicesProxyLeavesOtherObjects()
{
    // Objects that are not services of a system view: all shown, in source
    // order, without a pattern; none while a pattern is set.
    SortFilterService proxy;
    proxy.setSourceModel(_items);
    QCOMPARE(proxy.splitInTokens(), true);
    QCOMPARE(s_names(proxy).size(), 9);
    // "Class" is first in the source but would not be first if sorted, since "A.B" comes before
    // it.
    QCOMPARE(s_names(proxy).first(), QStringLiteral("Class"));
    QCOMPARE(s_names(proxy).last(), QStringLiteral("été"));
    proxy.setsearchPattern("Class");
    // There are items named "Class", yet none is shown, because their names are not searched when
    // they are not services.
    QCOMPARE(proxy.count(), 0);
    proxy.setsearchPattern(" ");
    QCOMPARE(proxy.count(), 9);
}

QTEST_MAIN(TestSearchProxies)
#include "tst_searchproxies.moc"
