// Enum wrappers and the enum list model: key/value/text conversions, the
// singleton life cycle (including use after exit-time destruction) and the
// rows, roles, notifications and warnings of ZqEnumListModel.

#include <cstdio>
#include <cstdlib>

#include <QJSEngine>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <ZqQuick/base/zqabstractqmlenumclass.h>
#include <ZqQuick/base/zqenumlistmodel.h>

// Shaped like the constraints an agent input may take.
class TestConstraintType : public ZqAbstractQmlEnumClass
{
    Q_OBJECT
public:
    // The values run from 0 to 4 in declaration order, so fillWithAllValues() can compare a row
    // number with an item's value. The numbers 9 and 42 and the failure result -1 lie outside the
    // enum, and other tests use them as unknown values.
    enum Value { NONE, MIN, MAX, RANGE, REGEXP };
    Q_ENUM(Value)
    ZQ_QML_ENUM_MEMBERS(TestConstraintType)
};
ZQ_QML_ENUM_DEFINITIONS(TestConstraintType)

// Sparse and negative values in non-numeric declaration order, plus an alias.
class TestValueType : public ZqAbstractQmlEnumClass
{
    Q_OBJECT
public:
    // INTEGER and NUMBER are both 1, so a lookup by value can give just one of the two keys, while
    // a lookup by key finds 1 for either. The number 4 has to stay unused, because the "undefined
    // value" row of keysAndValues_data() relies on it having no key.
    enum Value { UNKNOWN = 0, INTEGER = 1, DATA = 6, TRIGGER = -3, WILDCARD = -2, NUMBER = 1 };
    Q_ENUM(Value)
    ZQ_QML_ENUM_MEMBERS(TestValueType)
};
ZQ_QML_ENUM_DEFINITIONS(TestValueType)

// Display texts instead of keys; two values share one text.
class TestLabelledType : public ZqAbstractQmlEnumClass
{
    Q_OBJECT
public:
    enum Value { SMALL = 10, MEDIUM = 20, LARGE = 30 };
    Q_ENUM(Value)
    ZQ_QML_ENUM_MEMBERS(TestLabelledType)
public:
    // MEDIUM and LARGE both give "Big", so the way back from text to value is ambiguous.
    // displayTexts() pins the answer of enumFromString("Big") to LARGE, the later of the two.
    Q_INVOKABLE QString enumToString(int value) override
    {
        switch (value) {
        case SMALL:
            return QStringLiteral("Small");
        case MEDIUM:
        case LARGE:
            return QStringLiteral("Big");
        default:
            return QStringLiteral("?");
        }
    }
};
ZQ_QML_ENUM_DEFINITIONS(TestLabelledType)

namespace {

// Checked after the test functions, once exit-time destruction has run: a
// late caller must get a warning and a usable object, never the destroyed
// one. Registered before the first instance() so that it runs after the
// singleton's destructor.
const void* s_liveInstanceAddress = nullptr;
// Constructed before main() and therefore destroyed after the exit handler that initTestCase()
// registers, since exit handlers and static destructors run in reverse order. The handler can
// still append to the list and read it.
QStringList s_lateWarnings;

// Keeps warnings and drops every other message type. Nothing is printed while this handler is
// installed, so the list is the one trace of what was reported.
void s_collectLateWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        s_lateWarnings.append(message);
}

// Runs from exit(), when QTest has already printed its totals, so QVERIFY and QCOMPARE can no
// longer record a failure. The findings are gathered in a list and reported through stderr and the
// exit status instead.
void s_checkUseAfterDestruction()
{
    // Installed before the first access below, because the warnings of all of them are counted at
    // the end.
    qInstallMessageHandler(s_collectLateWarnings);
    QStringList failures;
    // Asked before instance() is called again, so the answers describe the state that the
    // singleton's destructor left behind.
    if (TestConstraintType::exists() || !TestConstraintType::isDestroyed())
        failures << "destroyed flag not set";
    if (TestConstraintType::qmlSingleton(nullptr, nullptr) != nullptr)
        failures << "qmlSingleton did not return null";
    TestConstraintType& late = TestConstraintType::instance();
    // Compares addresses and nothing more: the object behind s_liveInstanceAddress is gone and
    // must not be dereferenced.
    if (static_cast<const void*>(&late) == s_liveInstanceAddress)
        failures << "instance() handed out the destroyed object";
    if (late.enumToKey(TestConstraintType::RANGE) != QLatin1String("RANGE"))
        failures << "late object is not usable";
    // A second late caller must share the object of the first one instead of getting a fresh one
    // per call.
    if (&TestConstraintType::instance() != &late)
        failures << "late object is not stable";
    if (!TestConstraintType::isDestroyed())
        failures << "late object cleared the destroyed flag";
    const QString expected = QStringLiteral("Trying to access destroyed singleton TestConstraintType");
    // The three accesses above are one qmlSingleton() call and two instance() calls. Adding
    // another access to this function means raising the number here.
    if (s_lateWarnings.count(expected) != 3)
        failures << "expected three late warnings, got: " + s_lateWarnings.join(" | ");

    if (!failures.isEmpty()) {
        std::fprintf(stderr, "FAIL! use after destruction: %s\n", qPrintable(failures.join("; ")));
        // Calling exit() again from within an exit handler is undefined behaviour. _Exit() ends
        // the process at once with the failing status, which replaces the one main() returned, and
        // skips the remaining handlers and static destructors.
        std::_Exit(EXIT_FAILURE);
    }
    std::fprintf(stdout, "PASS   : use after destruction of an enum wrapper\n");
}

QString keyWarning(const char* className, const QString& key)
{
    // The spaces and the quotes round the key belong to the expected text, since ignoreMessage()
    // compares a string in full. For "range" it reads: TestConstraintType ::enumFromKey warning:
    // key ' "range" ' does not exist. The arg() overload with two arguments replaces both markers
    // in one pass, so a key containing %1 would stay as it is.
    return QStringLiteral("%1 ::enumFromKey warning: key ' \"%2\" ' does not exist").arg(className, key);
}

} // namespace

// The functions share nothing but the wrapper singletons. Each model test builds its own model, so
// a single function can be run alone from the command line.
class TestZqEnums : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void keysAndValues_data();
    void keysAndValues();
    void unknownKeysWarn();
    void displayTexts();
    void declarationOrder();
    void singleton();

    void fillWithAllValues();
    void refillWarnsAndReplaces();
    void rolesAndData();
    void appendValuesAndKeys();
    void removeKeepsItemDeleteDestroys();
    void removeRows();
    void externalDeletionDropsRow();
    void destructorDeletesItems();
};

void TestZqEnums::initTestCase()
{
    // exists() has to answer true even though this function has not called instance() yet.
    QVERIFY(TestConstraintType::exists());
    // With this line and the next one swapped, the handler would run while the singleton is still
    // alive, and its first check would report that the destroyed flag is not set.
    std::atexit(s_checkUseAfterDestruction);
    s_liveInstanceAddress = &TestConstraintType::instance();
}

// QTest forgets the failOnWarning() patterns when a test function ends, so the pattern is set here
// before every function and data row rather than once in initTestCase(). It also turns each call
// without a matching ignoreMessage() into a check that the call is silent.
void TestZqEnums::init()
{
    // Every warning a case expects is declared with ignoreMessage(); any
    // other one is a fault.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void TestZqEnums::keysAndValues_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("key");

    QTest::newRow("first") << int(TestValueType::UNKNOWN) << "UNKNOWN";
    QTest::newRow("negative") << int(TestValueType::TRIGGER) << "TRIGGER";
    // Both INTEGER and NUMBER are 1; the one declared first supplies the key.
    QTest::newRow("shared value gives first key") << 1 << "INTEGER";
    // An empty key stands for "no key". keysAndValues() then stops after the enumToKey() check.
    QTest::newRow("undefined value") << 4 << "";
}

void TestZqEnums::keysAndValues()
{
    QFETCH(int, value);
    QFETCH(QString, key);

    TestValueType& wrapper = TestValueType::instance();
    QCOMPARE(wrapper.enumToKey(value), key);
    // Looking up an empty key would emit a warning, which init() has turned into a failure.
    if (key.isEmpty())
        return;

    bool ok = false;
    // Enum values may be negative, as the TRIGGER row with -3 shows, so the result alone does not
    // tell a hit from the failure value -1. The ok flag does.
    QCOMPARE(wrapper.enumFromKey(key, &ok), value);
    QVERIFY(ok);
    // Without an override, display texts are keys, and the reverse lookup
    // finds the value silently.
    QCOMPARE(wrapper.enumToString(value), key);
    // Reset before each lookup, so that a true left over from the previous call cannot hide a
    // lookup that fails to set the flag.
    ok = false;
    QCOMPARE(wrapper.enumFromString(key, &ok), value);
    QVERIFY(ok);
    ok = false;
    // DATA is the default because no row uses it: if the lookup fell back, the result would be 6
    // and differ from the expected 0, -3 or 1.
    QCOMPARE(TestValueType::safeEnumFromKey(key, TestValueType::DATA, &ok), TestValueType::Value(value));
    QVERIFY(ok);
}

void TestZqEnums::unknownKeysWarn()
{
    TestConstraintType& wrapper = TestConstraintType::instance();
    // The flag starts as true before each failing lookup, so the lookup itself has to clear it. An
    // announced message that does not arrive fails the test too, which makes each ignoreMessage()
    // here an assertion.
    bool ok = true;

    // Keys are stored in documents: another case is another key.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(keyWarning("TestConstraintType", "range")));
    QCOMPARE(wrapper.enumFromKey(QStringLiteral("range"), &ok), -1);
    QVERIFY(!ok);

    ok = true;
    // A null key is reported as "" by enumFromKey(). The same input to safeEnumFromKey() below
    // must stay silent.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(keyWarning("TestConstraintType", "")));
    QCOMPARE(wrapper.enumFromKey(QString(), &ok), -1);
    QVERIFY(!ok);

    // A missing entry in a document is normal: the default, silently.
    ok = true;
    // The default MAX (2) comes back instead of -1, while ok still says that nothing was found. No
    // message is announced, so a warning here would fail the test.
    QCOMPARE(TestConstraintType::safeEnumFromKey(QString(), TestConstraintType::MAX, &ok), TestConstraintType::MAX);
    QVERIFY(!ok);

    // A damaged entry falls back to the default but is reported.
    ok = true;
    QTest::ignoreMessage(QtWarningMsg, qPrintable(keyWarning("TestConstraintType", "BOGUS")));
    QCOMPARE(TestConstraintType::safeEnumFromKey(QStringLiteral("BOGUS"), TestConstraintType::MIN, &ok),
             TestConstraintType::MIN);
    QVERIFY(!ok);

    // Reverse lookup of texts never warns.
    ok = true;
    QCOMPARE(wrapper.enumFromString(QStringLiteral("BOGUS"), &ok), -1);
    QVERIFY(!ok);
    // The ok argument may be left out. REGEXP (4) differs from the default NONE (0), so a fallback
    // would be noticed.
    QCOMPARE(TestConstraintType::safeEnumFromKey(QStringLiteral("REGEXP"), TestConstraintType::NONE),
             TestConstraintType::REGEXP);
}

void TestZqEnums::displayTexts()
{
    TestLabelledType& wrapper = TestLabelledType::instance();
    // One entry per declared key: the two equal texts are not merged, and the positions match
    // those in allKeys().
    QCOMPARE(wrapper.allValuesAsString(), QStringList({"Small", "Big", "Big"}));
    QCOMPARE(wrapper.allStrings(), wrapper.allValuesAsString());
    QCOMPARE(wrapper.allKeys(), QStringList({"SMALL", "MEDIUM", "LARGE"}));

    // The override is what QML calls too.
    QString text;
    // The call goes by name through the meta-object, the way QML reaches an invokable method.
    // Getting "Small" rather than the key "SMALL" proves that it ends in the override.
    QVERIFY(QMetaObject::invokeMethod(&wrapper, "enumToString", Q_RETURN_ARG(QString, text),
                                      Q_ARG(int, TestLabelledType::SMALL)));
    QCOMPARE(text, QStringLiteral("Small"));

    bool ok = false;
    // "Big" belongs to 20 and 30, and the later declared 30 is returned.
    QCOMPARE(wrapper.enumFromString(QStringLiteral("Big"), &ok), int(TestLabelledType::LARGE));
    QVERIFY(ok);
    QCOMPARE(wrapper.enumFromString(QStringLiteral("Small")), int(TestLabelledType::SMALL));
    // Keys are not display texts once they are overridden.
    QCOMPARE(wrapper.enumFromString(QStringLiteral("SMALL"), &ok), -1);
    QVERIFY(!ok);
}

void TestZqEnums::declarationOrder()
{
    TestValueType& wrapper = TestValueType::instance();
    // Sorted by value the list would begin with -3. The expected order is that of the declaration,
    // and the alias counts as a sixth entry, which gives 0, 1, 6, -3, -2, 1.
    const QList<TestValueType::Value> expected = {TestValueType::UNKNOWN, TestValueType::INTEGER, TestValueType::DATA,
                                                  TestValueType::TRIGGER, TestValueType::WILDCARD,
                                                  TestValueType::NUMBER};
    QCOMPARE(wrapper.allValues(), expected);
    QCOMPARE(wrapper.allKeys(), QStringList({"UNKNOWN", "INTEGER", "DATA", "TRIGGER", "WILDCARD", "NUMBER"}));
    // The alias shares INTEGER's value, hence its key.
    QCOMPARE(wrapper.allValuesAsString(),
             QStringList({"UNKNOWN", "INTEGER", "DATA", "TRIGGER", "WILDCARD", "INTEGER"}));
}

void TestZqEnums::singleton()
{
    TestConstraintType& wrapper = TestConstraintType::instance();
    QCOMPARE(&TestConstraintType::instance(), &wrapper);
    // Two null arguments are enough to get the live object. After the singleton's destruction the
    // same call returns null, as s_checkUseAfterDestruction() verifies.
    QCOMPARE(TestConstraintType::qmlSingleton(nullptr, nullptr), static_cast<QObject*>(&wrapper));
    QVERIFY(TestConstraintType::exists());
    QVERIFY(!TestConstraintType::isDestroyed());
    // The QML engine must never collect a wrapper.
    QCOMPARE(QJSEngine::objectOwnership(&wrapper), QJSEngine::CppOwnership);
    // Each wrapper class has its own singleton.
    QVERIFY(static_cast<QObject*>(&TestValueType::instance()) != static_cast<QObject*>(&wrapper));
}

void TestZqEnums::fillWithAllValues()
{
    ZqEnumListModel<TestConstraintType> model;
    // The spies are attached while the model is empty, so their counts cover the whole fill.
    QSignalSpy countSpy(&model, &AbstractZqEnumListModel::countChanged);
    QSignalSpy insertSpy(&model, &QAbstractItemModel::rowsInserted);
    QCOMPARE(QJSEngine::objectOwnership(&model), QJSEngine::CppOwnership);
    QVERIFY(model.isEmpty());
    QVERIFY(model.toVariantList().isEmpty());

    model.fillWithAllEnumValues();

    QCOMPARE(model.count(), 5);
    QCOMPARE(model.size(), 5);
    QCOMPARE(model.rowCount(), 5);
    // Reads the count through the property system, as a QML binding does, and with the property's
    // own type qsizetype.
    QCOMPARE(model.property("count").value<qsizetype>(), 5);
    // The five rows arrive as one insertion with one count change, not row by row.
    QCOMPARE(countSpy.count(), 1);
    QCOMPARE(insertSpy.count(), 1);
    // The arguments of rowsInserted are parent, first and last, so positions 1 and 2 hold the
    // range 0 to 4.
    QCOMPARE(insertSpy.at(0).at(1).toInt(), 0);
    QCOMPARE(insertSpy.at(0).at(2).toInt(), 4);

    const QStringList keys = {"NONE", "MIN", "MAX", "RANGE", "REGEXP"};
    const QVariantList variants = model.toVariantList();
    QCOMPARE(variants.size(), 5);
    for (int row = 0; row < 5; ++row) {
        const ZqEnumListItemData* item = model.get(row);
        QVERIFY(item);
        QCOMPARE(item->key(), keys.at(row));
        QCOMPARE(item->value(), row);
        QCOMPARE(item->name(), keys.at(row));
        // The variants carry pointers to the model's own items, not copies of them.
        QCOMPARE(variants.at(row).value<ZqEnumListItemData*>(), item);
    }
    QCOMPARE(model.toEnumValuesList(), QList<int>({0, 1, 2, 3, 4}));
    QCOMPARE(model.indexOfEnumKey(QStringLiteral("RANGE")), 3);
    QCOMPARE(model.indexOfEnumKey(QStringLiteral("range")), -1);
    QCOMPARE(model.getItemWithValue(TestConstraintType::MAX)->key(), QStringLiteral("MAX"));
    QCOMPARE(model.getItemWithKey(QStringLiteral("MIN"))->value(), 1);
    QVERIFY(!model.getItemWithKey(QStringLiteral("min")));
    QVERIFY(model.containsEnumValue(TestConstraintType::REGEXP));

    // Out-of-range queries answer quietly.
    QVERIFY(!model.get(5));
    QVERIFY(!model.get(-1));
    // The fallback 0 is also the value of NONE, so a caller who needs to tell them apart has to
    // compare the row with count() first.
    QCOMPARE(model.getValue(7), 0);
    QCOMPARE(model.getKey(-2), QString());

    // Aliases are declared keys: one row each.
    ZqEnumListModel<TestValueType> valueTypes;
    valueTypes.fillWithAllEnumValues();
    QCOMPARE(valueTypes.count(), 6);
    // The row keeps its declared key NUMBER, although enumToKey(1) would answer INTEGER.
    QCOMPARE(valueTypes.getKey(5), QStringLiteral("NUMBER"));
    QCOMPARE(valueTypes.getValue(5), 1);
    QCOMPARE(valueTypes.toEnumValuesList(), QList<int>({0, 1, 6, -3, -2, 1}));

    // Rows carry display texts, not keys.
    ZqEnumListModel<TestLabelledType> labelled;
    labelled.fillWithAllEnumValues();
    QCOMPARE(labelled.get(1)->name(), QStringLiteral("Big"));
    QCOMPARE(labelled.get(1)->key(), QStringLiteral("MEDIUM"));
}

void TestZqEnums::refillWarnsAndReplaces()
{
    ZqEnumListModel<TestConstraintType> model;
    model.appendEnumValue(TestConstraintType::MAX);
    // A QPointer turns null when its object is destroyed, which is how the model tests tell a
    // deleted item from one that was merely taken out.
    QPointer<ZqEnumListItemData> oldItem = model.get(0);
    QSignalSpy countSpy(&model, &AbstractZqEnumListModel::countChanged);
    QSignalSpy removeSpy(&model, &QAbstractItemModel::rowsRemoved);

    QTest::ignoreMessage(QtWarningMsg,
                         "ZqEnumListModel< TestConstraintType > warning: list is not empty, deleteAllItems() "
                         "should have been called before fillWithAllEnumValues()");
    model.fillWithAllEnumValues();

    // The refill deletes the old item and does not reuse it for the new MAX row.
    QVERIFY(oldItem.isNull());
    QCOMPARE(removeSpy.count(), 1);
    QCOMPARE(countSpy.count(), 2); // down to 0, then up to 5
    QCOMPARE(model.count(), 5);
    QCOMPARE(model.getKey(0), QStringLiteral("NONE"));
}

void TestZqEnums::rolesAndData()
{
    ZqEnumListModel<TestConstraintType> model;
    model.fillWithAllEnumValues();

    const QHash<int, QByteArray> roles = model.roleNames();
    // The tests below use the bare role numbers, so inserting or reordering a role in the model
    // shows up here. 256 is Qt::UserRole, and both 256 and 257 deliver the item object itself.
    QCOMPARE(roles.size(), 6);
    QCOMPARE(roles.value(256), QByteArray("QtObject"));
    QCOMPARE(roles.value(257), QByteArray("qtObject"));
    QCOMPARE(roles.value(258), QByteArray("objectName"));
    QCOMPARE(roles.value(259), QByteArray("key"));
    QCOMPARE(roles.value(260), QByteArray("value"));
    QCOMPARE(roles.value(261), QByteArray("name"));
    QCOMPARE(model.roleForName(QStringLiteral("name")), 261);
    QCOMPARE(model.roleForName(QStringLiteral("label")), -1);

    const QModelIndex range = model.index(3);
    QCOMPARE(model.data(range, 259).toString(), QStringLiteral("RANGE"));
    QCOMPARE(model.data(range, 260).toInt(), 3);
    QCOMPARE(model.data(range, 261).toString(), QStringLiteral("RANGE"));
    QCOMPARE(model.data(range, 256).value<QObject*>(), static_cast<QObject*>(model.get(3)));
    QCOMPARE(model.data(range, 257).value<QObject*>(), static_cast<QObject*>(model.get(3)));
    // Items are read-only through the model: setData() returns false and the key stays RANGE.
    QVERIFY(!model.setData(range, QStringLiteral("X"), 259));
    QCOMPARE(model.getKey(3), QStringLiteral("RANGE"));

    // Views ask for the display role on their own: no warning for it.
    QVERIFY(!model.data(range, Qt::DisplayRole).isValid());

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                           "^ZqEnumListModel warning in data\\(\\): invalid role 1 for item at index  "
                                           "3 \\( ZqEnumListItemData\\(0x[0-9a-f]+\\) \\)$")));
    // DecorationRole is 1, the number in the announced message. The item's address differs from
    // run to run, hence the regular expression.
    QVERIFY(!model.data(range, Qt::DecorationRole).isValid());

    // An index kept across a removal points past the end.
    const QModelIndex stale = model.index(4);
    // Four rows remain, numbered 0 to 3, so the index kept for row 4 must be refused.
    model.deleteEnumValue(TestConstraintType::REGEXP);
    QTest::ignoreMessage(QtWarningMsg, "ZqEnumListModel warning in data(): invalid index  4");
    QVERIFY(!model.data(stale, 259).isValid());
    QTest::ignoreMessage(QtWarningMsg, "ZqEnumListModel warning in data(): invalid index  -1");
    // A default-constructed index has row -1, which is the number in the announced warning.
    QVERIFY(!model.data(QModelIndex(), 259).isValid());
}

void TestZqEnums::appendValuesAndKeys()
{
    ZqEnumListModel<TestConstraintType> model;
    QSignalSpy countSpy(&model, &AbstractZqEnumListModel::countChanged);
    QSignalSpy insertSpy(&model, &QAbstractItemModel::rowsInserted);

    model.appendEnumValue(TestConstraintType::RANGE);
    QTest::ignoreMessage(QtWarningMsg, "ZqEnumListModel warning: enum value 3 is already in our list");
    model.appendEnumValue(TestConstraintType::RANGE);
    QTest::ignoreMessage(QtWarningMsg, "ZqEnumListModel warning: enum TestConstraintType  does not define value ' 9 '");
    model.appendEnumValue(9);
    // The repeated 3 and the undefined 9 left no row behind, and the single countChanged comes
    // from the first append.
    QCOMPARE(model.toEnumValuesList(), QList<int>({3}));
    QCOMPARE(countSpy.count(), 1);

    // Listed values are passed over silently, unknown ones with a warning,
    // the rest arrive together in the given order.
    insertSpy.clear();
    QTest::ignoreMessage(QtWarningMsg, "ZqEnumListModel warning: enum  TestConstraintType  does not define value ' 42 '");
    // Traced through: REGEXP (4) is new, RANGE (3) is listed, 42 is undefined, NONE (0) is new,
    // and the second REGEXP repeats one from the same call. The list grows from 3 to 3, 4, 0.
    model.appendEnumValues({TestConstraintType::REGEXP, TestConstraintType::RANGE, 42, TestConstraintType::NONE,
                            TestConstraintType::REGEXP});
    QCOMPARE(model.toEnumValuesList(), QList<int>({3, 4, 0}));
    QCOMPARE(insertSpy.count(), 1);
    QCOMPARE(insertSpy.at(0).at(1).toInt(), 1);
    QCOMPARE(insertSpy.at(0).at(2).toInt(), 2);
    QCOMPARE(countSpy.count(), 2);

    // Nothing new: no notification at all.
    model.appendEnumValues({});
    model.appendEnumValues({TestConstraintType::NONE, TestConstraintType::RANGE});
    QCOMPARE(insertSpy.count(), 1);
    QCOMPARE(countSpy.count(), 2);

    QTest::ignoreMessage(QtWarningMsg, "ZqEnumListModel warning: enum \"MAX\" is already in our list");
    // The first MAX is appended and the second one finds it listed. Unlike appendEnumValues(),
    // this method warns about a duplicate.
    model.appendEnumKeys({QStringLiteral("MAX"), QStringLiteral("MAX")});
    QTest::ignoreMessage(QtWarningMsg, "ZqEnumListModel warning: enum  TestConstraintType  does not define key ' \"Max\" '");
    model.appendEnumKey(QStringLiteral("Max"));
    QCOMPARE(model.toEnumValuesList(), QList<int>({3, 4, 0, 2}));
    QCOMPARE(model.getItemWithKey(QStringLiteral("MAX"))->name(), QStringLiteral("MAX"));
    QCOMPARE(model.count(), 4);
}

void TestZqEnums::removeKeepsItemDeleteDestroys()
{
    ZqEnumListModel<TestConstraintType> model;
    model.fillWithAllEnumValues();
    QSignalSpy removeSpy(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy countSpy(&model, &AbstractZqEnumListModel::countChanged);

    // Fetched before the removal, because afterwards the model offers no way to reach the item.
    QPointer<ZqEnumListItemData> removed = model.getItemWithValue(TestConstraintType::MIN);
    model.removeEnumValue(TestConstraintType::MIN);
    QVERIFY(!removed.isNull());
    QCOMPARE(removeSpy.count(), 1);
    QCOMPARE(removeSpy.at(0).at(1).toInt(), 1);

    // The removed item is the caller's now: deleting it no longer touches
    // the model.
    delete removed.data();
    // Deleting a listed item drops its row, as externalDeletionDropsRow() shows. The count staying
    // at 1 proves that the model has let go of this one.
    QCOMPARE(removeSpy.count(), 1);

    QPointer<ZqEnumListItemData> deleted = model.getItemWithKey(QStringLiteral("REGEXP"));
    model.deleteEnumKey(QStringLiteral("REGEXP"));
    QVERIFY(deleted.isNull());

    QPointer<ZqEnumListItemData> removedByKey = model.getItemWithKey(QStringLiteral("NONE"));
    model.removeEnumKey(QStringLiteral("NONE"));
    QVERIFY(!removedByKey.isNull());
    // Items taken out by a remove method have to be deleted by the caller; the delete methods
    // destroy them.
    delete removedByKey.data();

    model.deleteEnumValue(TestConstraintType::MAX);
    QCOMPARE(model.toEnumValuesList(), QList<int>({3}));
    // MIN, REGEXP, NONE and MAX left one after the other, so both signals came four times and
    // RANGE (3) remains.
    QCOMPARE(removeSpy.count(), 4);
    QCOMPARE(countSpy.count(), 4);

    QTest::ignoreMessage(QtWarningMsg,
                         "ZqEnumListModel warning: enum value 1 can not be removed because it is not in our list");
    // A miss warns and changes nothing. Each of the four methods has its own wording, by value or
    // key and for removing or deleting.
    model.removeEnumValue(TestConstraintType::MIN);
    QTest::ignoreMessage(QtWarningMsg,
                         "ZqEnumListModel warning: enum value 1 can not be deleted because it is not in our list");
    model.deleteEnumValue(TestConstraintType::MIN);
    QTest::ignoreMessage(QtWarningMsg,
                         "ZqEnumListModel warning: enum key \"MIN\" can not be removed because it is not in our list");
    model.removeEnumKey(QStringLiteral("MIN"));
    QTest::ignoreMessage(QtWarningMsg,
                         "ZqEnumListModel warning: enum key \"MIN\" can not be deleted because it is not in our list");
    model.deleteEnumKey(QStringLiteral("MIN"));
    QCOMPARE(model.count(), 1);
    QCOMPARE(removeSpy.count(), 4);

    QPointer<ZqEnumListItemData> last = model.get(0);
    model.deleteAllItems();
    QVERIFY(last.isNull());
    QVERIFY(model.isEmpty());
    // Four single removals plus deleteAllItems().
    QCOMPARE(countSpy.count(), 5);
}

void TestZqEnums::removeRows()
{
    ZqEnumListModel<TestConstraintType> model;
    model.fillWithAllEnumValues();
    QSignalSpy countSpy(&model, &AbstractZqEnumListModel::countChanged);

    QTest::ignoreMessage(QtWarningMsg, "ZqEnumListModel< TestConstraintType > warning: can not remove items in range "
                                       "[ 0 , -1 ] (invalid range)");
    // The reported range runs from row to row + count - 1, so a count of 0 gives [ 0 , -1 ]. An
    // empty request is refused rather than treated as a success.
    QVERIFY(!model.removeRows(0, 0));
    QTest::ignoreMessage(QtWarningMsg, "ZqEnumListModel< TestConstraintType > warning: can not remove items in range "
                                       "[ 4 , 5 ] (invalid range)");
    // Row 4 exists and row 5 does not. The range is refused as a whole and not cut down to its
    // valid part.
    QVERIFY(!model.removeRows(4, 2));
    QTest::ignoreMessage(QtWarningMsg, "ZqEnumListModel< TestConstraintType > warning: can not remove items in range "
                                       "[ -1 , 0 ] (invalid range)");
    QVERIFY(!model.removeRows(-1, 2));
    QCOMPARE(model.count(), 5);
    QCOMPARE(countSpy.count(), 0);

    QPointer<ZqEnumListItemData> min = model.get(1);
    QPointer<ZqEnumListItemData> max = model.get(2);
    QVERIFY(model.removeRows(1, 2));
    QCOMPARE(model.toEnumValuesList(), QList<int>({0, 3, 4}));
    // Both rows leave with one count change.
    QCOMPARE(countSpy.count(), 1);
    // Taken out, not destroyed, and no longer watched.
    QVERIFY(!min.isNull() && !max.isNull());
    delete min.data();
    delete max.data();
    QCOMPARE(model.count(), 3);
}

void TestZqEnums::externalDeletionDropsRow()
{
    ZqEnumListModel<TestConstraintType> model;
    model.fillWithAllEnumValues();
    QSignalSpy countSpy(&model, &AbstractZqEnumListModel::countChanged);
    QSignalSpy removeSpy(&model, &QAbstractItemModel::rowsRemoved);

    // Deleting an item directly, without telling the model, must take its row out with the usual
    // notifications. Otherwise the model would keep a dangling pointer.
    delete model.get(2);

    QCOMPARE(model.toEnumValuesList(), QList<int>({0, 1, 3, 4}));
    QCOMPARE(removeSpy.count(), 1);
    QCOMPARE(removeSpy.at(0).at(1).toInt(), 2);
    QCOMPARE(countSpy.count(), 1);
    QCOMPARE(model.property("count").value<qsizetype>(), 4);
}

void TestZqEnums::destructorDeletesItems()
{
    QPointer<ZqEnumListItemData> item;
    int countChanges = 0;
    {
        ZqEnumListModel<TestConstraintType> model;
        model.fillWithAllEnumValues();
        item = model.get(4);
        // The counter lives outside the block and outlives the model. A QSignalSpy declared after
        // the model would be destroyed before it and miss the signal sent during the model's
        // destruction.
        connect(&model, &AbstractZqEnumListModel::countChanged, this, [&countChanges] { ++countChanges; });
    }
    QVERIFY(item.isNull());
    // The five items go with a single count change.
    QCOMPARE(countChanges, 1);
}

// A QCoreApplication is enough, since nothing here needs a GUI. The exit-time check runs once the
// generated main() has returned.
QTEST_GUILESS_MAIN(TestZqEnums)
#include "tst_zqenums.moc"
