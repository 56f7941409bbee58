// Document model: value conversions and enumerations (including their use
// after exit-time destruction), the library element tree, classes and their
// JSON, inputs/outputs, services, detailed types and the details sections.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <ZqQuick/base/zqconcatenatelistsproxymodel.h>
#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/document/detailedtypecategory.h>
#include <TarnelFramework/document/ioconstrainttype.h>
#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/packagescripttype.h>
#include <TarnelFramework/document/reservedclasstype.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/detailedtype.h>
#include <TarnelFramework/document/library/documentlistsection.h>
#include <TarnelFramework/document/library/documentsectionemptyblock.h>
#include <TarnelFramework/document/library/documentsectiontextblock.h>
#include <TarnelFramework/document/library/documentsingletextsection.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/requirementpackage.h>
#include <TarnelFramework/document/library/package.h>
#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/document/library/systemdocumentcolor.h>
#include <TarnelFramework/document/library/systemdocumenticon.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

namespace {

// --- Use of the enum singletons after exit-time destruction ---------------
//
// Registered before any wrapper exists (static initialisation of this file),
// so that it runs after their destructors. A late caller must get a warning
// and a usable object, never the destroyed one.

const void* s_liveIOValueType = nullptr;
// These addresses are kept to be compared and never to be read through, because by the time they
// are used the objects are gone. They are void pointers to make that plain. initTestCase fills
// them in.
const void* s_liveIOType = nullptr;
const void* s_liveColor = nullptr;
// Has to stay above s_useAfterDestructionCheck. Static objects and exit handlers are undone in
// reverse order of registration, so this list is still alive while the handler registered after it
// appends to it.
QStringList s_lateWarnings;

// Replaces Qt's own message output during the exit check. Warnings are kept for comparison, and
// messages of other kinds are dropped.
void s_collectLateWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        s_lateWarnings.append(message);
}

// Runs after main has returned, when Qt Test has already given its verdict. Findings are therefore
// gathered as text and reported through the exit status, since QVERIFY and QCOMPARE no longer have
// a running test to fail.
void s_checkUseAfterDestruction()
{
    if (s_liveIOValueType == nullptr)
        return; // the test function that records the live objects did not run
    qInstallMessageHandler(s_collectLateWarnings);
    QStringList failures;

    if (IOValueType::exists() || !IOValueType::isDestroyed())
        failures << "IOValueType destroyed flag not set";
    // The entry point for QML answers null once the singleton is destroyed. C++ callers of
    // instance() get a reference, which can't be null, so they must receive a working replacement
    // object instead.
    if (IOType::qmlSingleton(nullptr, nullptr) != nullptr)
        failures << "IOType::qmlSingleton did not return null";

    IOValueType& lateValueType = IOValueType::instance();
    // If the address were the same, the caller would be holding the destroyed object. The check
    // after it makes sure that the replacement can also translate keys.
    if (static_cast<const void*>(&lateValueType) == s_liveIOValueType)
        failures << "IOValueType::instance() handed out the destroyed object";
    if (lateValueType.enumToString(IOValueType::DATA) != QLatin1String("DATA"))
        failures << "late IOValueType is not usable";
    if (IOValueType::enumFromString(QStringLiteral("BOOL")) != IOValueType::BOOL)
        failures << "IOValueType::enumFromString fails after exit";

    if (static_cast<const void*>(&IOType::instance()) == s_liveIOType)
        failures << "IOType::instance() handed out the destroyed object";
    SystemDocumentColor& lateColor = SystemDocumentColor::instance();
    if (static_cast<const void*>(&lateColor) == s_liveColor)
        failures << "SystemDocumentColor::instance() handed out the destroyed object";
    if (lateColor.enumToKey(SystemDocumentColor::BLUE) != QLatin1String("BLUE"))
        failures << "late SystemDocumentColor is not usable";

    // Each of the three classes must have warned under its own name. The texts are compared whole,
    // so a change of the wording in the singleton code has to be repeated here.
    for (const char* name : {"IOValueType", "IOType", "SystemDocumentColor"}) {
        const QString expected = QStringLiteral("Trying to access destroyed singleton %1").arg(QLatin1String(name));
        if (!s_lateWarnings.contains(expected))
            failures << "no late warning for " + QString::fromLatin1(name);
    }

    if (!failures.isEmpty()) {
        // Written with fprintf because a message sent through Qt would end up in s_lateWarnings
        // while the collecting handler is installed.
        std::fprintf(stderr, "FAIL! use of enum singletons after exit: %s\n", qPrintable(failures.join("; ")));
        // The status from main is already settled, and calling exit again from inside an exit
        // handler is undefined behaviour. _Exit ends the process at once with a failing status and
        // runs no further handlers.
        std::_Exit(EXIT_FAILURE);
    }
    std::fprintf(stdout, "PASS   : use of enum singletons after exit\n");
}

// The comma expression registers the handler while static objects are being initialised and then
// stores 0, so the value itself means nothing. The singletons are created later, in initTestCase,
// and are therefore destroyed before the handler runs.
const int s_useAfterDestructionCheck = (std::atexit(s_checkUseAfterDestruction), 0);

// --- Helpers ---------------------------------------------------------------

QStringList messagesOf(const QList<JsonDocumentError>& errors)
{
    // Keeps the order in which the errors were reported, so comparing the result checks the
    // sequence as well as the texts.
    QStringList messages;
    for (const JsonDocumentError& error : errors)
        messages.append(error.message);
    return messages;
}

// The raw memory of the number, in the byte order of the machine. The expected values of the
// conversion tests are built on the same machine, so they agree whatever that order is.
QByteArray bytesOf(int number)
{
    return QByteArray(reinterpret_cast<const char*>(&number), sizeof(number));
}

// The literal decides between the two overloads: bytesOf(7) gives the bytes of an int,
// bytesOf(1.5) those of a double. A whole number meant as a double needs its decimal point.
QByteArray bytesOf(double number)
{
    return QByteArray(reinterpret_cast<const char*>(&number), sizeof(number));
}

// A class type that keeps its IOs and services, so that name generation and
// lookups have something to look at.
class TestClass : public Class
{
    Q_OBJECT
public:
    // Nodes made without an argument share one UUID. Tests that have to tell several of them apart
    // pass their own. The type name "test_class" comes back as "plugin" in the exported JSON.
    explicit TestClass(const QString& uuid = QStringLiteral("c0ffee00-0000-4000-8000-000000000001"))
        : Class(QStringLiteral("test_class"), uuid)
    {
    }
    // The listed IOs and services are made without a QObject parent, so nothing else would delete
    // them. IOs that a test creates with the class as parent are left out of the list and go with
    // the QObject children.
    ~TestClass() override
    {
        qDeleteAll(ios);
        qDeleteAll(services);
    }

    // Both the kind and the name have to match, so an input and an output may share a name. With
    // duplicates the first one added is found, and null means that the name is free.
    IO* getIO(IOType::Value type, const QString& name) const override
    {
        for (IO* io : ios) {
            if ((io->type() == type) && (io->name() == name))
                return io;
        }
        return nullptr;
    }
    Service* getService(const QString& name) const override
    {
        for (Service* service : services) {
            if (service->name() == name)
                return service;
        }
        return nullptr;
    }

    // Appends without checking for a duplicate or sending any signal, which lets a test put the
    // class into exactly the state it needs.
    void addIO(IOType::Value type, const QString& name) { ios.append(new IO(type, name, IOValueType::INTEGER)); }

    QList<IO*> ios;
    QList<Service*> services;

protected:
    // Hands back what the last read delivered, so a test can follow "definition" through reading
    // and writing without a real class type behind it.
    QJsonObject _customExportToJson() const override { return lastDefinition; }
    void _customInitFromJson(const QJsonObject& definition, QList<JsonDocumentError>*, const QString& path) override
    {
        lastDefinition = definition;
        lastDefinitionPath = path;
        ++customInitCalls;
    }

public:
    QJsonObject lastDefinition;
    QString lastDefinitionPath;
    // Tells a definition that was never passed on from one that was passed on empty, which
    // lastDefinition alone could not.
    int customInitCalls = 0;
};

// Makes the protected setter of the count callable, so that listSection can feed it values no list
// would produce, such as -5.
class CountingSection : public DocumentListSection
{
    Q_OBJECT
public:
    using DocumentListSection::DocumentListSection;
    void forceCount(qsizetype value) { _setcount(value); }
};

} // namespace

// Qt Test runs these slots in order within one process. The singletons, among them
// SystemDocumentHandler with its current library and its count of changes, carry over from one
// function to the next, so functions that use them reset what they touched.
class TestDocumentModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    // Value types and enumerations.
    void convertQVariantToType_data();
    void convertQVariantToType();
    void valueTypeKeysAndLists();
    void otherEnumerations();
    void coloursAndIcons();

    // Library element tree.
    void cleanPackage_data();
    void cleanPackage();
    void renamePropagatesThroughTheTree();
    void attachAndDetach();
    void compare_data();
    void compare();
    void runningInstancesCountInEveryAncestor();
    void destroyingAPackageSparesImmutableChildren();
    void deepAndWideTreesAreDestroyedWithoutRecursion();
    void treeDeletedWhileAnotherIsDeleted();
    void childLookupsFollowTheChildren();
    void packageNeedsToBeSaved();

    // Class-library JSON.
    void readPackageOrClass_data();
    void readPackageOrClass();
    void readingWithoutErrorListGivesTheSameNode();
    void classJson();
    void classDefaultsAndDefinition();
    void packageAndClassDesignatedByJson_data();
    void packageAndClassDesignatedByJson();
    void agentDefinition();
    void descriptionsConvertedWhileReadingAreUnsavedChanges();
    void validIOAndServiceNames();

    // Inputs, outputs, services.
    void ioBasics();
    void ioDetailedTypeLink();
    void ioDeletesOnlyTheDetailedTypeNoLibraryHolds();
    void ioOfAClassInAnotherLibraryKeepsThatLibrarysTypes();
    void readArguments_data();
    void readArguments();
    void readReplies();
    void serviceEditing();
    void serviceJson();

    // Detailed types.
    void detailedTypeFullName_data();
    void detailedTypeFullName();
    void detailedTypeJson();
    void detailedTypeComparison();

    // Details sections.
    void descriptionSection();
    void listSection();
    void sectionBlockUrls();
};


void TestDocumentModel::initTestCase()
{
    // Creates the three singletons if they don't exist yet and notes where they live. This has to
    // happen during the run: the exit handler can only show that a destroyed object isn't handed
    // out again if there was one.
    s_liveIOValueType = &IOValueType::instance();
    s_liveIOType = &IOType::instance();
    s_liveColor = &SystemDocumentColor::instance();
    QVERIFY(IOValueType::exists());
    QVERIFY(!IOValueType::isDestroyed());
}

// --- Value types and enumerations -----------------------------------------

void TestDocumentModel::convertQVariantToType_data()
{
    // "ok" is the success flag the conversion must report and "warning" a pattern for the message
    // it must print. An empty pattern means that any warning at all fails the row.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("warning");

    // The explicit length keeps the terminating zero as a fourth byte. Built from the literal
    // alone, the array would end at the "c" and count as unterminated.
    const QByteArray abcWithZero("abc\0", 4);
    const QByteArray notHexWithZero("zz-top\0", 7);

    // An empty value converts to every type tried here without an error. Numbers and booleans get
    // zero or false, while strings and data stay an invalid QVariant, so a caller can't use
    // validity as a sign of success.
    QTest::newRow("empty to integer") << QVariant() << int(IOValueType::INTEGER) << QVariant(0) << true << QString();
    QTest::newRow("empty to string") << QVariant() << int(IOValueType::STRING) << QVariant() << true << QString();
    QTest::newRow("empty to bool") << QVariant() << int(IOValueType::BOOL) << QVariant(false) << true << QString();
    QTest::newRow("empty to data") << QVariant() << int(IOValueType::DATA) << QVariant() << true << QString();
    // Parsing stops at the first character that doesn't belong to the number: "12abc" gives 12,
    // and text without leading digits gives 0. Both count as success, without a warning.
    QTest::newRow("string with trailing text to integer")
        << QVariant(QStringLiteral("12abc")) << int(IOValueType::INTEGER) << QVariant(12) << true << QString();
    QTest::newRow("text to integer") << QVariant(QStringLiteral("abc")) << int(IOValueType::INTEGER) << QVariant(0)
                                     << true << QString();
    // Raw bytes are copied into the number and not parsed, so they must have exactly the size of
    // an int. Three bytes fail, with an invalid result and a warning.
    QTest::newRow("3 bytes to integer") << QVariant(QByteArray("abc")) << int(IOValueType::INTEGER) << QVariant()
                                        << false << QStringLiteral("^Raw data .* does not have proper size for integer");
    QTest::newRow("4 bytes to integer") << QVariant(bytesOf(-123456)) << int(IOValueType::INTEGER)
                                        << QVariant(-123456) << true << QString();
    // An empty array counts as an empty value and not as data of the wrong size, so it gives 0 and
    // success.
    QTest::newRow("no bytes to integer") << QVariant(QByteArray()) << int(IOValueType::INTEGER) << QVariant(0) << true
                                         << QString();
    // A failure that still returns a valid 0, unlike the raw data of the wrong size above, which
    // returns an invalid value. The success flag is what tells this 0 from a real one.
    QTest::newRow("list to integer") << QVariant(QVariantList{1, 2}) << int(IOValueType::INTEGER) << QVariant(0)
                                     << false << QStringLiteral("^Failed to convert .* to integer$");
    // The exponent is understood and the trailing letter ignored: 2.5e1 is 25.
    QTest::newRow("exponent to double") << QVariant(QStringLiteral("2.5e1x")) << int(IOValueType::DOUBLE)
                                        << QVariant(25.0) << true << QString();
    QTest::newRow("8 bytes to double") << QVariant(bytesOf(3.25)) << int(IOValueType::DOUBLE) << QVariant(3.25) << true
                                       << QString();
    QTest::newRow("5 bytes to double") << QVariant(QByteArray("abcde")) << int(IOValueType::DOUBLE) << QVariant()
                                       << false << QStringLiteral("^Raw data .* does not have proper size for double");
    QTest::newRow("zero-terminated bytes to string")
        << QVariant(abcWithZero) << int(IOValueType::STRING) << QVariant(QStringLiteral("abc")) << true << QString();
    // Six bytes with a zero in the middle and one at the end. The final zero makes the data
    // acceptable, and the first one ends the text, so "cd" is lost.
    QTest::newRow("text stops at the first zero")
        << QVariant(QByteArray("ab\0cd\0", 6)) << int(IOValueType::STRING) << QVariant(QStringLiteral("ab")) << true
        << QString();
    QTest::newRow("unterminated bytes to string") << QVariant(QByteArray("abc")) << int(IOValueType::STRING)
                                                  << QVariant() << false
                                                  << QStringLiteral("^Non NULL-terminated data is not allowed");
    QTest::newRow("integer to string") << QVariant(42) << int(IOValueType::STRING)
                                       << QVariant(QStringLiteral("42")) << true << QString();
    // "tRuE" gives false while "TRUE" gives true, so case is not simply ignored. An odd spelling
    // is not an error either: the conversion reports success.
    QTest::newRow("mixed-case true to bool") << QVariant(QStringLiteral("tRuE")) << int(IOValueType::BOOL)
                                             << QVariant(false) << true << QString();
    QTest::newRow("TRUE to bool") << QVariant(QStringLiteral("TRUE")) << int(IOValueType::BOOL) << QVariant(true)
                                  << true << QString();
    QTest::newRow("False to bool") << QVariant(QStringLiteral("False")) << int(IOValueType::BOOL) << QVariant(false)
                                   << true << QString();
    // Text holding a number is true when the number isn't zero, and the next row shows that a
    // leading space doesn't get in the way.
    QTest::newRow("number 2 to bool") << QVariant(QStringLiteral("2")) << int(IOValueType::BOOL) << QVariant(true)
                                      << true << QString();
    QTest::newRow("leading space 1 to bool") << QVariant(QStringLiteral(" 1")) << int(IOValueType::BOOL)
                                             << QVariant(true) << true << QString();
    QTest::newRow("zero byte to bool") << QVariant(QByteArray(1, '\0')) << int(IOValueType::BOOL) << QVariant(false)
                                       << true << QString();
    // A boolean takes a single raw byte. Two bytes are refused like any other wrong size, even
    // though neither of them is zero.
    QTest::newRow("2 bytes to bool") << QVariant(QByteArray("ab")) << int(IOValueType::BOOL) << QVariant() << false
                                     << QStringLiteral("^Raw data .* does not have proper size for bool");
    // Text that isn't hexadecimal is still accepted, with a warning. It is stored as its
    // characters plus a terminating zero, so the six characters of "zz-top" become 7 bytes.
    QTest::newRow("non-hex text to data")
        << QVariant(QStringLiteral("zz-top")) << int(IOValueType::DATA) << QVariant(notHexWithZero) << true
        << QStringLiteral("is not a valid hexadecimal-encoded string and will be encoded as raw data$");
    // Two digits make one byte, in either case, so four characters give the 2 bytes 0a and ff,
    // with no terminator added.
    QTest::newRow("hex text to data") << QVariant(QStringLiteral("0aFF")) << int(IOValueType::DATA)
                                      << QVariant(QByteArray("\x0a\xff", 2)) << true << QString();
    // The string is 6 characters long with a NUL as its third. Reading stops there, which leaves
    // "0a" and a single byte, and the rest is dropped without a warning.
    QTest::newRow("hex text cut by a NUL to data")
        << QVariant(QString::fromLatin1("0a\0bcd", 6)) << int(IOValueType::DATA) << QVariant(QByteArray("\x0a", 1))
        << true << QString();
    // A boolean becomes one byte, where the integer and the double below take up their full size
    // in memory.
    QTest::newRow("bool to data") << QVariant(true) << int(IOValueType::DATA) << QVariant(QByteArray(1, '\1')) << true
                                  << QString();
    QTest::newRow("integer to data") << QVariant(7) << int(IOValueType::DATA) << QVariant(bytesOf(7)) << true
                                     << QString();
    QTest::newRow("double to data") << QVariant(1.5) << int(IOValueType::DATA) << QVariant(bytesOf(1.5)) << true
                                    << QString();
    // An impulsion carries no value. Whatever was given is dropped, and the invalid result is the
    // right one, with success reported.
    QTest::newRow("anything to impulsion") << QVariant(QStringLiteral("x")) << int(IOValueType::IMPULSION)
                                           << QVariant() << true << QString();
    QTest::newRow("anything to trigger") << QVariant(3) << int(IOValueType::TRIGGER) << QVariant() << true << QString();
    QTest::newRow("wildcard keeps the value") << QVariant(QStringLiteral("x")) << int(IOValueType::WILDCARD)
                                              << QVariant(QStringLiteral("x")) << true << QString();
    // There is nothing to convert to, so it fails even for a plain integer. The next row expects
    // the same message for a number that names no type.
    QTest::newRow("to unknown") << QVariant(5) << int(IOValueType::UNKNOWN) << QVariant() << false
                                << QStringLiteral("^Can not convert .* to \"UNKNOWN\"$");
    // 7 fits the enumeration's range of values (an int beyond it would be undefined
    // behaviour once cast) without naming any of its values.
    QTest::newRow("to a number outside the enum") << QVariant(5) << 7 << QVariant() << false
                                                  << QStringLiteral("^Can not convert .* to \"UNKNOWN\"$");
}


void TestDocumentModel::convertQVariantToType()
{
    QFETCH(QVariant, value);
    QFETCH(int, type);
    QFETCH(QVariant, expected);
    QFETCH(bool, ok);
    QFETCH(QString, warning);

    // Announced before the general ban below. An ignored message is used up when it arrives, so a
    // second copy of the same warning would run into the ban and fail the row.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));

    // Starts as the opposite of what is expected, so a conversion that returns without writing the
    // flag fails the comparison below.
    bool success = !ok;
    const QVariant result =
        IOValueType::convertQVariantToType(value, static_cast<IOValueType::Value>(type), &success);
    QCOMPARE(success, ok);
    // Compared first, because some rows expect an invalid result and for those there is neither a
    // type nor a value to look at.
    QCOMPARE(result.isValid(), expected.isValid());
    if (expected.isValid()) {
        // QVariant may call values of different numeric types equal, so an int 0 could pass for
        // false or 0.0. Comparing the types first rules that out.
        QCOMPARE(result.metaType(), expected.metaType());
        QCOMPARE(result, expected);
    }
}


void TestDocumentModel::valueTypeKeysAndLists()
{
    IOValueType& valueType = IOValueType::instance();
    QCOMPARE(valueType.enumToString(IOValueType::WILDCARD_SINGLE_MAPPING), QStringLiteral("WILDCARD_SINGLE_MAPPING"));
    // A number that names no type is written as UNKNOWN and doesn't give an empty string. The
    // labels for tooltips do the same in lower case, for numbers below the range as well as above
    // it.
    QCOMPARE(valueType.enumToString(42), QStringLiteral("UNKNOWN"));
    QCOMPARE(valueType.tooltipLabel(IOValueType::TRIGGER), QStringLiteral("trigger"));
    QCOMPARE(valueType.tooltipLabel(-2), QStringLiteral("unknown"));
    QCOMPARE(valueType.tooltipLabel(99), QStringLiteral("unknown"));

    QCOMPARE(IOValueType::enumFromString(QStringLiteral("DATA")), IOValueType::DATA);
    // Keys must be given exactly: neither lower case nor a name with its scope in front is
    // recognised, and both yield UNKNOWN.
    QCOMPARE(IOValueType::enumFromString(QStringLiteral("integer")), IOValueType::UNKNOWN);
    QCOMPARE(IOValueType::enumFromString(QStringLiteral("IOValueType::INTEGER")), IOValueType::UNKNOWN);
    // The C library has no counterpart for the wildcard and trigger types, so both map to its
    // unknown type. DATA and STRING map one to one.
    QCOMPARE(int(IOValueType::toC_enum(IOValueType::WILDCARD)), int(ORV_UNKNOWN_T));
    QCOMPARE(int(IOValueType::toC_enum(IOValueType::DATA)), int(ORV_DATA_T));
    QCOMPARE(int(IOValueType::c_enumFromString(QStringLiteral("TRIGGER"))), int(ORV_UNKNOWN_T));
    QCOMPARE(int(IOValueType::c_enumFromString(QStringLiteral("STRING"))), int(ORV_STRING_T));

    // The order counts as well, since the lists are compared whole. IMPULSION leads for inputs and
    // outputs, while attributes and service arguments have the other five types without it.
    const QList<int> ioKinds = {IOValueType::IMPULSION, IOValueType::BOOL, IOValueType::INTEGER,
                                IOValueType::DOUBLE, IOValueType::STRING, IOValueType::DATA};
    QCOMPARE(IOValueType::typesForClassIO(IOType::INPUT), ioKinds);
    QCOMPARE(IOValueType::typesForClassIO(IOType::OUTPUT), ioKinds);
    const QList<QString> attributeKeys = {"BOOL", "INTEGER", "DOUBLE", "STRING", "DATA"};
    QCOMPARE(IOValueType::typesForClassIOAsStrings(IOType::ATTRIBUTE), attributeKeys);
    QCOMPARE(IOValueType::typesForClassIOAsStrings(IOType::INPUT).first(), QStringLiteral("IMPULSION"));
    QCOMPARE(IOValueType::typesForClassServiceArgumentAsStrings(), attributeKeys);
    QCOMPARE(IOValueType::typesForClassServiceArgument().size(), 5);

    const QList<IOValueType::Value> all = valueType.allValues();
    QCOMPARE(all.size(), 10);
    QCOMPARE(all.first(), IOValueType::TRIGGER);
    QCOMPARE(all.last(), IOValueType::DATA);

    bool ok = true;
    // The flag starts as true to prove that it gets written. An empty key yields the fallback
    // passed in and reports failure, which is the one way to tell it from a key that really names
    // the fallback.
    QCOMPARE(IOValueType::safeEnumFromKey(QString(), IOValueType::STRING, &ok), IOValueType::STRING);
    QVERIFY(!ok);
}


void TestDocumentModel::otherEnumerations()
{
    QCOMPARE(IOType::instance().allValues(), (QList<IOType::Value>{IOType::INPUT, IOType::OUTPUT, IOType::ATTRIBUTE}));
    QCOMPARE(PackageScriptType::instance().allValues(),
             (QList<PackageScriptType::Value>{PackageScriptType::PACKAGE, PackageScriptType::SCRIPT,
                                              PackageScriptType::REPORT}));
    // Here the text for display and the key differ, "ZeroMQ" against "ZEROMQ". What gets parsed
    // again has to use the key.
    QCOMPARE(DetailedTypeCategory::instance().enumToString(DetailedTypeCategory::ZEROMQ), QStringLiteral("ZeroMQ"));
    QCOMPARE(DetailedTypeCategory::instance().enumToString(9), QStringLiteral("Unknown"));
    QCOMPARE(DetailedTypeCategory::instance().enumToKey(DetailedTypeCategory::ZEROMQ), QStringLiteral("ZEROMQ"));
    QCOMPARE(IOConstraintType::instance().enumToString(4), QStringLiteral("REGEXP"));
    // Numbers without a name are treated differently from class to class: an empty string here,
    // "Unknown" for the category above.
    QCOMPARE(IOConstraintType::instance().enumToString(9), QString());

    bool ok = true;
    QCOMPARE(IOType::safeEnumFromKey(QString(), IOType::OUTPUT, &ok), IOType::OUTPUT);
    QVERIFY(!ok);
    // The flag is false from the call before, so this shows that success sets it too. The fallback
    // OUTPUT is ignored because the key is known.
    QCOMPARE(IOType::safeEnumFromKey(QStringLiteral("ATTRIBUTE"), IOType::OUTPUT, &ok), IOType::ATTRIBUTE);
    QVERIFY(ok);

    QCOMPARE(ReservedClassType::ORV_CLASS, QStringLiteral("orvalink_class"));
}


void TestDocumentModel::coloursAndIcons()
{
    const QList<int> allColors = SystemDocumentColor::allColors();
    QCOMPARE(allColors.size(), 10);
    QCOMPARE(allColors.at(0), int(SystemDocumentColor::NONE));
    QCOMPARE(allColors.at(2), int(SystemDocumentColor::DARK_GREY));
    // The palette is the first 8 of the 10 colours. Reading a class applies the same limit: colour
    // 7 is kept, and colour 8 is replaced by grey.
    const QList<int> palette = SystemDocumentColor::defaultColorPalette();
    QCOMPARE(palette, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    bool ok = true;
    QCOMPARE(SystemDocumentColor::safeEnumFromKey(QString(), SystemDocumentColor::GREY, &ok),
             SystemDocumentColor::GREY);
    QVERIFY(!ok);
    QCOMPARE(SystemDocumentColor::safeEnumFromKey(QStringLiteral("BLUE"), SystemDocumentColor::GREY, &ok),
             SystemDocumentColor::BLUE);
    QVERIFY(ok);

    // There are 58 icons in the enumeration but 45 on offer. ICON_ORV is one of those held back.
    QCOMPARE(SystemDocumentIcon::instance().allValues().size(), 58);
    const QList<int> icons = SystemDocumentIcon::allIcons();
    QCOMPARE(icons.size(), 45);
    // The list has an order of its own, with the class and package icons in front. ICON_0 stands
    // at 2, but ICON_8 at 9 and not at 10, so an index can't be worked out from the number of the
    // icon.
    QCOMPARE(icons.at(0), int(SystemDocumentIcon::ICON_CLASS));
    QCOMPARE(icons.at(1), int(SystemDocumentIcon::ICON_PACKAGE));
    QCOMPARE(icons.at(2), int(SystemDocumentIcon::ICON_0));
    QCOMPARE(icons.at(9), int(SystemDocumentIcon::ICON_8));
    // The last run has no gaps: it starts at 26 and its final member, number 18, is at 26 + 18 =
    // 44, the last index of a list of 45.
    QCOMPARE(icons.at(26), int(SystemDocumentIcon::ICON_CAPELLA_0));
    QCOMPARE(icons.last(), int(SystemDocumentIcon::ICON_CAPELLA_18));
    // The package icon was moved to the front and not copied there, so it must not turn up a
    // second time further down.
    QVERIFY(icons.count(SystemDocumentIcon::ICON_PACKAGE) == 1);
    QVERIFY(!icons.contains(SystemDocumentIcon::ICON_ORV));

    QCOMPARE(SystemDocumentIcon::nameInFont(SystemDocumentIcon::ICON_PACKAGE), QStringLiteral("iconFolder"));
    QCOMPARE(SystemDocumentIcon::nameInFont(SystemDocumentIcon::ICON_ORV_DATA), QStringLiteral("iconorv-data"));
    // An icon number that isn't known still gets a glyph, that of a class, so a view always has
    // something to draw.
    QCOMPARE(SystemDocumentIcon::nameInFont(42), QStringLiteral("iconClass"));
}

// --- Library element tree --------------------------------------------------

void TestDocumentModel::cleanPackage_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << QString() << QString();
    // Segments that are empty from the start vanish, whether at the ends or in the middle.
    QTest::newRow("empty segments dropped") << QStringLiteral("::a::::b::") << QStringLiteral("a::b");
    // Empty segments are dropped before the characters are cleaned. The tab segment isn't empty at
    // that moment and becomes so only afterwards, so it stays and leaves four colons in a row.
    QTest::newRow("segment of forbidden characters kept empty") << QStringLiteral("a::\t::b")
                                                                << QStringLiteral("a::::b");
    QTest::newRow("single colon removed") << QStringLiteral("a:b::c") << QStringLiteral("ab::c");
    // The first two colons separate, and the third belongs to the segment ":q", from which it is
    // then removed like any single colon.
    QTest::newRow("three colons") << QStringLiteral("p:::q") << QStringLiteral("p::q");
    QTest::newRow("clean path kept") << QStringLiteral("a b::c_1::d") << QStringLiteral("a b::c_1::d");
    // Single colons at the ends are forbidden characters and not separators, so they disappear
    // without creating a segment.
    QTest::newRow("colon at either end") << QStringLiteral(":a::b:") << QStringLiteral("a::b");
    QTest::newRow("only a separator") << QStringLiteral("::") << QString();
    QTest::newRow("line feed in the last segment") << QStringLiteral("a::b\nc") << QStringLiteral("a::bc");
}


void TestDocumentModel::cleanPackage()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(PackageOrElement::cleanPackage(path), expected);
}


void TestDocumentModel::renamePropagatesThroughTheTree()
{
    Package root(QStringLiteral("test_class"), QStringLiteral("root"));
    // A root package adds nothing to the names below it: the child "a" is called "a" and not
    // "root::a".
    root.setisRootPackage(true);
    auto* a = new Package(QStringLiteral("test_class"), QStringLiteral("pa"), QStringLiteral("a"));
    auto* c = new Package(QStringLiteral("test_class"), QStringLiteral("pc"), QStringLiteral("c"));
    auto* k = new TestClass();
    k->setname(QStringLiteral("K"));
    root.addPackageOrClass(a);
    a->addPackageOrClass(c);
    c->addPackageOrClass(k);
    QCOMPARE(a->fullyQualifiedName(), QStringLiteral("a"));
    QCOMPARE(k->package(), QStringLiteral("a::c"));
    QCOMPARE(k->fullyQualifiedName(), QStringLiteral("a::c::K"));
    // The depth equals the number of packages in the path: "a::c" has two.
    QCOMPARE(k->depth(), 2);

    QSignalSpy aName(a, &PackageOrElement::nameChanged);
    QSignalSpy aFqn(a, &PackageOrElement::fullyQualifiedNameChanged);
    QSignalSpy aPackage(a, &PackageOrElement::packageChanged);
    QSignalSpy cPackage(c, &PackageOrElement::packageChanged);
    QSignalSpy cFqn(c, &PackageOrElement::fullyQualifiedNameChanged);
    QSignalSpy kPackage(k, &PackageOrElement::packageChanged);
    QSignalSpy kFqn(k, &PackageOrElement::fullyQualifiedNameChanged);
    QSignalSpy kConflicts(k, &Class::recomputeConflicts);

    // One rename at the top has to reach two levels down. The renamed package signals its name and
    // full name but not its own path, which is unchanged. Everything below signals a new path and
    // a new full name, once each, and the class asks once for its conflicts to be computed again.
    a->setname(QStringLiteral("b"));

    QCOMPARE(a->fullyQualifiedName(), QStringLiteral("b"));
    QCOMPARE(c->fullyQualifiedName(), QStringLiteral("b::c"));
    QCOMPARE(k->package(), QStringLiteral("b::c"));
    QCOMPARE(k->fullyQualifiedName(), QStringLiteral("b::c::K"));
    QCOMPARE(aName.count(), 1);
    QCOMPARE(aFqn.count(), 1);
    QCOMPARE(aPackage.count(), 0);
    QCOMPARE(cPackage.count(), 1);
    QCOMPARE(cFqn.count(), 1);
    QCOMPARE(kPackage.count(), 1);
    QCOMPARE(kFqn.count(), 1);
    QCOMPARE(kConflicts.count(), 1);

    // Cleaning happens before the comparison: an equivalent name changes nothing.
    a->setname(QStringLiteral("b:"));
    QCOMPARE(aName.count(), 1);
    k->setname(QStringLiteral("a:b\tc"));
    QCOMPARE(k->name(), QStringLiteral("abc"));
}


void TestDocumentModel::attachAndDetach()
{
    Package root(QStringLiteral("test_class"), QStringLiteral("root"));
    root.setisRootPackage(true);
    auto* k = new TestClass();
    k->setname(QStringLiteral("K"));
    // A path set by hand lasts until the node is attached. Adding it to a parent replaces the path
    // by that of the parent, which is empty directly below a root.
    k->setpackage(QStringLiteral("stale::path"));
    QSignalSpy added(&root, &PackageOrElement::packageOrElementAdded);
    root.addPackageOrClass(k);
    QCOMPARE(added.count(), 1);
    QCOMPARE(k->package(), QString());
    QCOMPARE(k->fullyQualifiedName(), QStringLiteral("K"));
    QCOMPARE(k->parentPackage(), &root);
    QCOMPARE(root.getClassWithName(QStringLiteral("K")), k);
    // Classes and packages are looked up separately, so the name "K" is taken for classes but
    // still free for packages.
    QVERIFY(root.getClassPackageWithName(QStringLiteral("K")) == nullptr);
    QVERIFY(root.isClassNameAlreadyUsed(QStringLiteral("K")));
    QVERIFY(!root.isPackageNameAlreadyUsed(QStringLiteral("K")));

    auto* p = new Package(QStringLiteral("test_class"), QStringLiteral("pp"), QStringLiteral("p"));
    root.addPackageOrClass(p);

    // A move is a removal without deletion followed by an addition.
    QSignalSpy removed(&root, &PackageOrElement::packageOrElementRemoved);
    // With false the node is handed back to the caller, who has to attach it somewhere or delete
    // it.
    root.removePackageOrClass(k, false);
    QCOMPARE(removed.count(), 1);
    QVERIFY(k->parentPackage() == nullptr);
    QCOMPARE(k->fullyQualifiedName(), QStringLiteral("K")); // a detached node keeps its names
    p->addPackageOrClass(k);
    QCOMPARE(k->fullyQualifiedName(), QStringLiteral("p::K"));

    // Moving it out again must not follow its former parent any more.
    p->removePackageOrClass(k, false);
    root.addPackageOrClass(k);
    // The class sits directly under the root again. Had its link to the former parent survived,
    // this rename would turn its full name into "q::K".
    p->setname(QStringLiteral("q"));
    QCOMPARE(k->fullyQualifiedName(), QStringLiteral("K"));

    QPointer<PackageOrElement> guard(k);
    // With true the node is deleted during the call, without waiting for the event loop, as the
    // guard shows right away. One child remains, the package now named "q".
    root.removePackageOrClass(k, true);
    QVERIFY(guard.isNull());
    QCOMPARE(root.packagesAndElementsAsReference().count(), 1);

    // The split is made at the last separator, and a name without one has an empty package.
    QCOMPARE(PackageOrElement::getPackageAndName(QStringLiteral("a::b::C")),
             (QPair<QString, QString>(QStringLiteral("a::b"), QStringLiteral("C"))));
    QCOMPARE(PackageOrElement::getPackageAndName(QStringLiteral("C")),
             (QPair<QString, QString>(QString(), QStringLiteral("C"))));
    // Splitting keeps empty segments, unlike cleaning a path, which drops them. Text from outside
    // should therefore be cleaned before it is split.
    QCOMPARE(PackageOrElement::getParts(QStringLiteral("a::::b")), (QStringList{"a", "", "b"}));
    // Both parts are cleaned first: the outer separators and the single colon go from the path,
    // and the tab goes from the name.
    QCOMPARE(PackageOrElement::buildFullyQualifiedName(QStringLiteral("::x:y::"), QStringLiteral("N\t1")),
             QStringLiteral("xy::N1"));
}


void TestDocumentModel::compare_data()
{
    QTest::addColumn<QString>("packageA");
    QTest::addColumn<QString>("nameA");
    QTest::addColumn<bool>("isPackageA");
    QTest::addColumn<QString>("packageB");
    QTest::addColumn<QString>("nameB");
    QTest::addColumn<bool>("isPackageB");
    // Just the sign matters, -1 when the first node belongs before the second and 1 when it
    // belongs after it.
    QTest::addColumn<int>("expectedSign");

    // Within one package the kind outranks the name: package "z" comes before class "a".
    QTest::newRow("package before class of the same package") << "p" << "z" << true << "p" << "a" << false << -1;
    QTest::newRow("class after package of the same package") << "p" << "a" << false << "p" << "z" << true << 1;
    QTest::newRow("names without regard to case") << "" << "Alpha" << false << "" << "beta" << false << -1;
    // Both names are equal without regard to case, so they are compared again with it, and "A"
    // sorts ahead of "a". Without this second step two different nodes would count as equal.
    QTest::newRow("case decides a tie") << "" << "A" << false << "" << "a" << false << -1;
    // What lies in the sub-package p::q comes before the classes lying directly in p, as in a tree
    // view that lists folders ahead of files.
    QTest::newRow("deeper element first") << "p::q" << "K" << false << "p" << "L" << false << -1;
    // A package comes before its own content. Its full name p::q is here the same as the path of
    // the class.
    QTest::newRow("sub-package before element") << "p" << "q" << true << "p::q" << "K" << false << -1;
    QTest::newRow("shorter package path first") << "p" << "q" << true << "p::q" << "r" << true << -1;
    // Paths are compared segment by segment, so "a" against "b" settles it, and the greater depth
    // of a::z plays no part.
    QTest::newRow("segments decide") << "a::z" << "K" << false << "b" << "L" << false << -1;
}


void TestDocumentModel::compare()
{
    QFETCH(QString, packageA);
    QFETCH(QString, nameA);
    QFETCH(bool, isPackageA);
    QFETCH(QString, packageB);
    QFETCH(QString, nameB);
    QFETCH(bool, isPackageB);
    QFETCH(int, expectedSign);

    const auto make = [](const QString& package, const QString& name, bool isPackage) -> PackageOrElement* {
        PackageOrElement* node = isPackage ? static_cast<PackageOrElement*>(new Package(QStringLiteral("t"), "u", name))
                                           : new TestClass();
        node->setname(name);
        // The nodes have no parent. Their path is set directly, which is all the comparison needs
        // and saves building a tree for each row.
        node->setpackage(package);
        return node;
    };
    std::unique_ptr<PackageOrElement> a(make(packageA, nameA, isPackageA));
    std::unique_ptr<PackageOrElement> b(make(packageB, nameB, isPackageB));

    const int result = PackageOrElement::compare(a.get(), b.get());
    // Turns the result into -1, 0 or 1, since the size of the number is of no interest.
    QCOMPARE((result > 0) - (result < 0), expectedSign);
    // Swapping the nodes must turn the sign round. A sort that uses the function relies on this.
    const int reversed = PackageOrElement::compare(b.get(), a.get());
    QCOMPARE((reversed > 0) - (reversed < 0), -expectedSign);
}


void TestDocumentModel::runningInstancesCountInEveryAncestor()
{
    Package root(QStringLiteral("t"), QStringLiteral("root"));
    root.setisRootPackage(true);
    auto* a = new Package(QStringLiteral("t"), QStringLiteral("pa"), QStringLiteral("a"));
    auto* b = new Package(QStringLiteral("t"), QStringLiteral("pb"), QStringLiteral("b"));
    auto* k = new TestClass();
    k->setname(QStringLiteral("K"));
    root.addPackageOrClass(a);
    a->addPackageOrClass(b);
    b->addPackageOrClass(k);

    QSignalSpy aRunning(a, &PackageOrClass::hasRunningClassInstancesChanged);
    // The count of the class goes 1, 2, 1 and never returns to zero, so all its ancestors go on
    // reporting a running instance.
    k->incrementRunningClassInstances();
    k->incrementRunningClassInstances();
    k->decrementRunningClassInstances();
    for (PackageOrClass* node : std::initializer_list<PackageOrClass*>{k, b, a, &root})
        QVERIFY2(node->hasRunningClassInstances(), qPrintable(node->uuid()));
    // The three changes above cause a single signal, because it reports the step between none and
    // some and not each change of the count. The last decrement below brings the second one.
    QCOMPARE(aRunning.count(), 1);

    k->decrementRunningClassInstances();
    QVERIFY(!a->hasRunningClassInstances());
    QVERIFY(!k->hasRunningClassInstances());
    QCOMPARE(aRunning.count(), 2);
}


// A deep chain and a wide package are built and destroyed on a thread with a
// small stack: a destructor that deleted its children from inside itself
// would overflow it on the chain. Built-in nodes inside are detached, the
// others all destroyed, deepest first.
void TestDocumentModel::deepAndWideTreesAreDestroyedWithoutRecursion()
{
    constexpr int depth = 3000;
    constexpr int width = 20000;
    bool chainBuilt = false;
    int destroyedInChain = 0;
    bool deepestFirst = true;
    int destroyedInWide = 0;
    bool builtInDetached = false;
    QThread worker;
    // 128 KiB shared by 3000 levels leaves about 43 bytes for each, far less than nested
    // destructor calls would need. The size has to be set before the thread starts.
    worker.setStackSize(128 * 1024);
    // The direct connection makes the function run in the new thread, where the signal is emitted.
    // An automatic one would bring it to the main thread, where the worker object lives, and the
    // small stack would play no part.
    QObject::connect(&worker, &QThread::started, &worker, [&] {
        auto* top = new Package(QStringLiteral("t"), QStringLiteral("top"), QStringLiteral("a"));
        Package* parent = top;
        // Guards and not plain pointers, because the handlers below ask whether the next package
        // in the chain is already gone.
        QList<QPointer<Package>> chain{top};
        for (int i = 1; i < depth; ++i) {
            auto* package = new Package(QStringLiteral("t"), QStringLiteral("c%1").arg(i), QStringLiteral("a"));
            parent->addPackageOrClass(package);
            parent = package;
            chain.append(package);
        }
        auto* builtIn = new TestClass(QStringLiteral("built-in"));
        builtIn->setname(QStringLiteral("BuiltIn"));
        // Immutable nodes are not the tree's to delete. This one hangs from the deepest package,
        // so it must be let go in the middle of the destruction.
        builtIn->setimmutable(true);
        parent->addPackageOrClass(builtIn);
        // The top has depth 0, so the last of 3000 packages has depth 2999. This confirms that a
        // chain was built and not a flat list.
        chainBuilt = (parent->depth() == depth - 1);
        for (int i = 0; i < depth; ++i) {
            // The last package has none below it and passes by its index alone. For any other, the
            // guard of the package below must already be null.
            QObject::connect(chain.at(i), &QObject::destroyed, [&, i] {
                // Every package below this one is gone already.
                deepestFirst = deepestFirst && ((i + 1 >= depth) || chain.at(i + 1).isNull());
                ++destroyedInChain;
            });
        }
        delete top;
        builtInDetached = (builtIn->parent() == nullptr) && (builtIn->name() == QStringLiteral("BuiltIn"));
        // Having been detached, it belongs to the test again. If the tree had deleted it, the line
        // above would already have been reading a destroyed object.
        delete builtIn;

        // The second shape to try: 20000 children at a single level, each of which must be
        // destroyed exactly once.
        auto* wide = new Package(QStringLiteral("t"), QStringLiteral("wide"), QStringLiteral("w"));
        for (int i = 0; i < width; ++i) {
            auto* package = new Package(QStringLiteral("t"), QStringLiteral("w%1").arg(i), QStringLiteral("p%1").arg(i));
            wide->addPackageOrClass(package);
            QObject::connect(package, &QObject::destroyed, [&] { ++destroyedInWide; });
        }
        delete wide;
        // Ends the worker's event loop. Without it, the wait below would run to its limit and
        // fail.
        QThread::currentThread()->quit();
    }, Qt::DirectConnection);
    worker.start();
    // The limit is ten minutes. The results are checked after the wait, so the two threads never
    // use the variables at the same time. The checks also have to be made here, since a failing
    // QVERIFY inside the lambda would return from the lambda alone.
    QVERIFY(worker.wait(600000));
    QVERIFY(chainBuilt);
    QCOMPARE(destroyedInChain, depth);
    QVERIFY(deepestFirst);
    QCOMPARE(destroyedInWide, width);
    QVERIFY(builtInDetached);
}

void TestDocumentModel::treeDeletedWhileAnotherIsDeleted()
{
    // A package named @p name with three children, each with three children.
    QStringList destroyed;
    const auto makeTree = [this, &destroyed](const QString& name) {
        // The name is captured by value, because when destroyed is emitted the object is no longer
        // a package that could be asked for it.
        const auto make = [this, &destroyed](const QString& packageName) {
            auto* package = new Package(QStringLiteral("t"), QStringLiteral("uuid-") + packageName, packageName);
            connect(package, &QObject::destroyed, this, [&destroyed, packageName] { destroyed << packageName; });
            return package;
        };
        Package* top = make(name);
        for (int i = 0; i < 3; ++i) {
            Package* child = make(name + QString::number(i));
            top->addPackageOrClass(child);
            for (int j = 0; j < 3; ++j)
                child->addPackageOrClass(make(name + QString::number(i) + QString::number(j)));
        }
        return top;
    };
    // The order expected for a whole tree: the 9 grandchildren, then the 3 children, then the top,
    // 13 in all. For "a" that is a00 to a22, a0 to a2 and a.
    const auto deletionOrder = [](const QString& name) {
        QStringList order;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                order << name + QString::number(i) + QString::number(j);
        }
        for (int i = 0; i < 3; ++i)
            order << name + QString::number(i);
        return order << name;
    };

    // The first child of one tree deletes another tree as it goes: each is
    // deleted whole, deepest level first, in its own order.
    Package* first = makeTree(QStringLiteral("a"));
    Package* second = makeTree(QStringLiteral("b"));
    // Connected after the recording handler, and slots run in the order of connection, so "a0" is
    // noted before the deletion of the other tree starts.
    connect(first->packagesAndElementsList().first(), &QObject::destroyed, this, [second] { delete second; });
    delete first;
    const QStringList expected = deletionOrder(QStringLiteral("a"));
    // The first 10 names are the 9 grandchildren and a0. Then come the 13 of the second tree,
    // followed by a1, a2 and a. A deletion that mixed both trees into one worklist would
    // interleave them.
    QCOMPARE(destroyed, expected.mid(0, 10) + deletionOrder(QStringLiteral("b")) + expected.mid(10));

    // The next deletion finds nothing left of the earlier ones.
    destroyed.clear();
    delete makeTree(QStringLiteral("c"));
    QCOMPARE(destroyed, deletionOrder(QStringLiteral("c")));
}

void TestDocumentModel::destroyingAPackageSparesImmutableChildren()
{
    auto* package = new Package(QStringLiteral("t"), QStringLiteral("pp"), QStringLiteral("p"));
    auto* builtIn = new TestClass(QStringLiteral("built-in"));
    builtIn->setname(QStringLiteral("BuiltIn"));
    builtIn->setimmutable(true);
    auto* own = new TestClass(QStringLiteral("own"));
    own->setname(QStringLiteral("Own"));
    package->addPackageOrClass(builtIn);
    package->addPackageOrClass(own);

    QPointer<TestClass> ownGuard(own);
    // The spy isn't part of the node, so its count can be read after the node is gone. The signal
    // comes while the object is still whole, in time for others to let go of it.
    QSignalSpy willBeDestroyed(own, &PackageOrClass::willBeDestroyed);
    delete package;
    QVERIFY(ownGuard.isNull());
    QCOMPARE(willBeDestroyed.count(), 1);
    // Detached and not merely spared: a parent pointer to the destroyed package would break the
    // next use of the node.
    QVERIFY(builtIn->parent() == nullptr);
    QCOMPARE(builtIn->name(), QStringLiteral("BuiltIn"));

    // Shown again in another tree, it is found there by name.
    Package other(QStringLiteral("t"), QStringLiteral("po"), QStringLiteral("o"));
    other.addPackageOrClass(builtIn);
    QCOMPARE(other.getClassWithName(QStringLiteral("BuiltIn")), builtIn);
    // Taken out without deletion first, so that the package holds no reference to the class when
    // the next line deletes it.
    other.removePackageOrClass(builtIn, false);
    delete builtIn;
}


void TestDocumentModel::childLookupsFollowTheChildren()
{
    Package root(QStringLiteral("test_class"), QStringLiteral("root"));
    root.setisRootPackage(true);
    auto* first = new Package(QStringLiteral("test_class"), QStringLiteral("p1"), QStringLiteral("Twin"));
    auto* second = new Package(QStringLiteral("test_class"), QStringLiteral("p2"), QStringLiteral("Other"));
    auto* k = new TestClass();
    k->setname(QStringLiteral("Twin"));
    root.addPackageOrClass(first);
    root.addPackageOrClass(second);
    root.addPackageOrClass(k);

    // A package and a class may share a name: each lookup finds its own kind.
    QCOMPARE(root.getPackageWithName(QStringLiteral("Twin")), first);
    QCOMPARE(root.getElementWithName(QStringLiteral("Twin")), k);

    // Renamed: found under the new name only; two packages of one name give the first listed.
    second->setname(QStringLiteral("Twin"));
    QVERIFY(root.getPackageWithName(QStringLiteral("Other")) == nullptr);
    QCOMPARE(root.getPackageWithName(QStringLiteral("Twin")), first);
    // With the first one out, the second of the same name must appear. A lookup that had kept a
    // single entry for each name would find nothing here.
    root.removePackageOrClass(first, false);
    QCOMPARE(root.getPackageWithName(QStringLiteral("Twin")), second);
    // Detached, it is no longer found and follows nothing.
    first->setname(QStringLiteral("Moved"));
    QVERIFY(root.getPackageWithName(QStringLiteral("Moved")) == nullptr);
    second->addPackageOrClass(first);
    QCOMPARE(second->getPackageWithName(QStringLiteral("Moved")), first);
    // Its new parent was renamed to "Twin" above, and that current name is the one that goes into
    // the path.
    QCOMPARE(first->fullyQualifiedName(), QStringLiteral("Twin::Moved"));

    // Deleted by someone else: gone from the lookups too.
    delete k;
    QVERIFY(root.getElementWithName(QStringLiteral("Twin")) == nullptr);

    // Requirement packages insert at a place: the first listed still wins.
    RequirementPackage requirements(QStringLiteral("orv"), QStringLiteral("rroot"));
    requirements.setisRootPackage(true);
    auto* appended = new RequirementPackage(QStringLiteral("orv"), QStringLiteral("r1"));
    appended->setname(QStringLiteral("R"));
    auto* placed = new RequirementPackage(QStringLiteral("orv"), QStringLiteral("r2"));
    placed->setname(QStringLiteral("R"));
    requirements.addPackageOrRequirement(appended);
    // Placed ahead of the one added earlier. The position in the list decides which of two
    // namesakes is found, not the time of adding.
    requirements.insertPackageOrRequirement(placed, 0);
    QCOMPARE(requirements.getRequirementPackageWithName(QStringLiteral("R")), placed);
}


void TestDocumentModel::packageNeedsToBeSaved()
{
    Package package(QStringLiteral("t"), QStringLiteral("pp"), QStringLiteral("p"));
    QVERIFY(package.needsToBeSaved()); // empty packages are kept
    auto* child = new TestClass();
    child->setname(QStringLiteral("K"));
    package.addPackageOrClass(child);
    // Once a class lies inside, its own path names the package, which need not be written for its
    // own sake any more.
    QVERIFY(!package.needsToBeSaved());

    package.setdescription(QStringLiteral("<html>d</html>"));
    // From here on one property at a time is moved off its default and put back, so each check
    // depends on a single property. The defaults are an empty description and version, grey and
    // the package icon.
    QVERIFY(package.needsToBeSaved());
    package.setdescription(QString());
    package.setversion(QStringLiteral("1"));
    QVERIFY(package.needsToBeSaved());
    package.setversion(QString());
    package.setcolor(SystemDocumentColor::RED);
    QVERIFY(package.needsToBeSaved());
    package.setcolor(SystemDocumentColor::GREY);
    package.seticon(SystemDocumentIcon::ICON_2);
    QVERIFY(package.needsToBeSaved());
    package.seticon(SystemDocumentIcon::ICON_PACKAGE);
    QVERIFY(!package.needsToBeSaved());
}

// --- Class-library JSON ----------------------------------------------------

void TestDocumentModel::readPackageOrClass_data()
{
    QTest::addColumn<bool>("isPackage");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("package");
    QTest::addColumn<int>("color");
    QTest::addColumn<int>("icon");
    // The exact error texts in the order they are reported. "lib[3]" is the path the test passes
    // in, and it opens each message, so a reader of the file can find the entry.
    QTest::addColumn<QStringList>("messages");

    const int grey = SystemDocumentColor::GREY;
    const int classIcon = SystemDocumentIcon::ICON_CLASS;

    // Both values are repaired and used, not refused. In the message the tab is written as \t so
    // that it can be seen.
    QTest::newRow("forbidden characters in name and package")
        << false << QByteArray(R"({"className": "x\ty", "package": "p:::q"})") << "xy" << "p::q" << grey << classIcon
        << QStringList{"lib[3].className contains forbidden characters. Value 'x\\ty' is replaced by 'xy'",
                       "lib[3].package is illformed. Value 'p:::q' is replaced by 'p::q'"};
    // 8 is one past the end of the palette. The colour falls back to grey without a message, like
    // the colour given as text in the next row.
    QTest::newRow("colour outside the palette") << false << QByteArray(R"({"className": "K", "color": 8})") << "K"
                                                << "" << grey << classIcon << QStringList();
    QTest::newRow("colour given as text") << false << QByteArray(R"({"className": "K", "color": "RED"})") << "K" << ""
                                          << grey << classIcon << QStringList();
    // 7 is the last colour of the palette. The icon number is kept although it is far outside the
    // list.
    QTest::newRow("colour of the palette")
        << false << QByteArray(R"({"className": "K", "color": 7, "icon": 12345})") << "K" << "" << 7 << 12345
        << QStringList();
    // Kept as it is, whatever the number: a later version may know the glyph.
    QTest::newRow("icon far outside the known glyphs")
        << false << QByteArray(R"({"className": "K", "icon": 2000000000})") << "K" << "" << grey << 2000000000
        << QStringList();
    QTest::newRow("no name") << false << QByteArray(R"({"version": "1"})") << "Unnamed class" << "" << grey
                             << classIcon
                             << QStringList{"lib[3] does not have a name. Its name is set to 'Unnamed class'"};
    // A name of the wrong type leads to two messages, one for the type and one for the name that
    // is then missing. Packages get a placeholder of their own, "Unnamed package".
    QTest::newRow("name that is not a string")
        << true << QByteArray(R"({"className": 12, "package": ["p"]})") << "Unnamed package" << "" << grey
        << int(SystemDocumentIcon::ICON_PACKAGE)
        << QStringList{"lib[3].className must be a string",
                       "lib[3] does not have a name. Its name is set to 'Unnamed package'",
                       "lib[3].package must be a string"};
    // Name and package may also stand inside "definition", the name under the key "class". The
    // messages then give the inner path, so that they point to where the text really is.
    QTest::newRow("older form inside definition")
        << false << QByteArray(R"({"definition": {"class": "a\tb", "package": "::p"}})") << "ab" << "p" << grey
        << classIcon
        << QStringList{"lib[3].definition.class contains forbidden characters. Value 'a\\tb' is replaced by 'ab'",
                       "lib[3].definition.package is illformed. Value '::p' is replaced by 'p'"};
    // A package has no class type to pass the definition to, so it is reported and ignored.
    // Everything else in the entry is still read.
    QTest::newRow("package with a definition")
        << true << QByteArray(R"({"className": "P", "definition": {}})") << "P" << "" << grey
        << int(SystemDocumentIcon::ICON_PACKAGE)
        << QStringList{"lib[3].definition ignored, cannot define custom definition for a package"};
    // The values contain %1 and %2 themselves. A message filled in by several arg() calls in a row
    // would replace them with parts of the message.
    QTest::newRow("placeholders in values are not expanded")
        << false << QByteArray(R"({"className": "a%2:b", "package": "%1::"})") << "a%2b" << "%1" << grey << classIcon
        << QStringList{"lib[3].className contains forbidden characters. Value 'a%2:b' is replaced by 'a%2b'",
                       "lib[3].package is illformed. Value '%1::' is replaced by '%1'"};
    // Both are left out and reported, while the name next to them is read as usual, so a single
    // bad value doesn't cost the whole entry.
    QTest::newRow("description and version of the wrong type")
        << false << QByteArray(R"({"className": "K", "description": 1, "version": false})") << "K" << "" << grey
        << classIcon << QStringList{"lib[3].description must be a string", "lib[3].version must be a string"};
}


void TestDocumentModel::readPackageOrClass()
{
    QFETCH(bool, isPackage);
    QFETCH(QByteArray, json);
    QFETCH(QString, name);
    QFETCH(QString, package);
    QFETCH(int, color);
    QFETCH(int, icon);
    QFETCH(QStringList, messages);

    std::unique_ptr<PackageOrClass> node;
    if (isPackage)
        node = std::make_unique<Package>(QStringLiteral("t"), QStringLiteral("uuid"));
    else
        node = std::make_unique<TestClass>();

    QList<JsonDocumentError> errors;
    node->initFromJsonObject(QJsonDocument::fromJson(json).object(), &errors, QStringLiteral("lib[3]"));
    QCOMPARE(messagesOf(errors), messages);
    QCOMPARE(node->name(), name);
    QCOMPARE(node->package(), package);
    QCOMPARE(int(node->color()), color);
    QCOMPARE(int(node->icon()), icon);
}


// Reporting must not influence reading. The same object is read once with a list of errors and
// once with none, and the exported results are compared.
void TestDocumentModel::readingWithoutErrorListGivesTheSameNode()
{
    const QJsonObject json = QJsonDocument::fromJson(R"({"uuid": "from-file", "className": "x\ty",
        "package": "p:::q", "description": "plain", "version": "2", "definition": {"k": 1}})")
                                 .object();

    // Built with an empty UUID, which is what allows the one in the file to be taken over.
    Package withList(QStringLiteral("t"), QString());
    Package withoutList(QStringLiteral("t"), QString());
    QList<JsonDocumentError> errors;
    QSignalSpy uuidChanged(&withoutList, &PackageOrElement::uuidChanged);
    withList.initFromJsonObject(json, &errors, QStringLiteral("p"));
    withoutList.initFromJsonObject(json, nullptr, QStringLiteral("p"));

    // One for the name, one for the path and one for the definition, which a package can't have.
    QCOMPARE(errors.size(), 3);
    QCOMPARE(withoutList.uuid(), QStringLiteral("from-file"));
    // Taking the UUID from the file sends no signal, so a listener that tracks nodes by UUID must
    // look it up after reading.
    QCOMPARE(uuidChanged.count(), 0);
    QCOMPARE(withoutList.exportToJsonObject(), withList.exportToJsonObject());
    QVERIFY(withoutList.description().contains(QStringLiteral("<html>")));
    QCOMPARE(withoutList.version(), QStringLiteral("2"));

    // A node that already has a UUID keeps it; an empty one in the file is reported.
    TestClass named;
    named.initFromJsonObject(QJsonObject{{"uuid", "other"}, {"className", "K"}}, nullptr, QString());
    QCOMPARE(named.uuid(), QStringLiteral("c0ffee00-0000-4000-8000-000000000001"));
    Package unnamed(QStringLiteral("t"), QString());
    errors.clear();
    unnamed.initFromJsonObject(QJsonObject{{"uuid", ""}, {"className", "P"}}, &errors, QStringLiteral("p"));
    QCOMPARE(messagesOf(errors), QStringList{"p.uuid can not be empty"});
}


void TestDocumentModel::classJson()
{
    TestClass k;
    k.setname(QStringLiteral("K"));
    k.setpackage(QStringLiteral("a::b"));
    k.setdescription(QStringLiteral("<html>d</html>"));

    const QJsonObject json = k.exportToJsonObject();
    // QJsonObject keeps its keys sorted, so the list is alphabetical. An added or missing property
    // changes it and fails here.
    QCOMPARE(json.keys(), (QStringList{"className", "color", "definition", "description", "icon", "package", "plugin",
                                       "uuid", "version"}));
    QCOMPARE(json.value("color"), QJsonValue(0));
    // The class icon is stored as -1 and the package icon as 7. These numbers are in saved files,
    // so changing the enumeration would change how older files look.
    QCOMPARE(json.value("icon"), QJsonValue(-1));
    QCOMPARE(json.value("definition"), QJsonValue(QJsonObject()));
    QCOMPARE(json.value("package"), QJsonValue("a::b"));
    QCOMPARE(json.value("plugin"), QJsonValue("test_class"));

    Package package(QStringLiteral("t"), QStringLiteral("pu"), QStringLiteral("P"));
    const QJsonObject packageJson = package.exportToJsonObject();
    QCOMPARE(packageJson.value("isPackage"), QJsonValue(true));
    QCOMPARE(packageJson.value("icon"), QJsonValue(7));
    QCOMPARE(packageJson.value("className"), QJsonValue("P"));

    // What is written reads back into the same class.
    TestClass copy(QStringLiteral("copy"));
    QList<JsonDocumentError> errors;
    copy.initFromJsonObject(json, &errors, QStringLiteral("c"));
    QVERIFY(errors.isEmpty());
    QCOMPARE(copy.fullyQualifiedName(), QStringLiteral("a::b::K"));
    QCOMPARE(copy.description(), k.description());
}


void TestDocumentModel::classDefaultsAndDefinition()
{
    TestClass k;
    QCOMPARE(k.defaultInstanceName(), QString());
    QVERIFY(k.instanceCanHaveChildren());
    QVERIFY(!k.instanceIsAgentByDefault());
    QVERIFY(k.instanceCanChangeIsAgent());
    QVERIFY(k.instanceHasTriggers());
    QVERIFY(!k.instanceIsPureAgent());
    QCOMPARE(k.icon(), SystemDocumentIcon::ICON_CLASS);
    QCOMPARE(k.color(), SystemDocumentColor::GREY);
    k.setinstanceIsAgentByDefault(true);
    k.setinstanceCanChangeIsAgent(false);
    // Follows from the two properties set above: an agent by default that is not allowed to change
    // this.
    QVERIFY(k.instanceIsPureAgent());

    // "definition" goes to the class type, with its own path.
    QList<JsonDocumentError> errors;
    k.initFromJsonObject(QJsonObject{{"className", "K"}, {"definition", QJsonObject{{"inputs", 1}}}}, &errors,
                         QStringLiteral("c[0]"));
    // Shows that the base class takes care of the common properties and hands "definition" on
    // once, with the path extended to "c[0].definition".
    QCOMPARE(k.customInitCalls, 1);
    QCOMPARE(k.lastDefinitionPath, QStringLiteral("c[0].definition"));
    QCOMPARE(k.lastDefinition.value("inputs"), QJsonValue(1));
    QVERIFY(errors.isEmpty());

    // A definition that isn't an object never reaches the class type. The count stays at 1, and
    // the export below still holds the 1 read before.
    k.initFromJsonObject(QJsonObject{{"className", "K"}, {"definition", 3}}, &errors, QStringLiteral("c[0]"));
    QCOMPARE(k.customInitCalls, 1);
    QCOMPARE(messagesOf(errors), QStringList{"c[0].definition must be an object"});
    QCOMPARE(k.exportToJsonObject().value("definition").toObject().value("inputs"), QJsonValue(1));

    // A base class answers every class-type operation with an empty result.
    Class base(QStringLiteral("t"), QStringLiteral("base"));
    QVERIFY(base.getInputs().isEmpty());
    QVERIFY(base.getIO(IOType::INPUT, QStringLiteral("x")) == nullptr);
    QVERIFY(base.createIO(IOType::INPUT, QStringLiteral("x"), IOValueType::INTEGER, 0) == nullptr);
    QVERIFY(base.createService(QStringLiteral("s"), QJsonArray(), 0, nullptr, QString()) == nullptr);
    QCOMPARE(base.getServiceIndex(nullptr), qsizetype(-1));
    QVERIFY(!base.hasUndoRedoCommandsWhenUpdatingIOValueType());
}


void TestDocumentModel::packageAndClassDesignatedByJson_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("package");
    QTest::addColumn<QString>("className");

    // The result is cleaned like a name that is read: the colon goes from "A:B", and the empty
    // segment goes from the path.
    QTest::newRow("current form") << QByteArray(R"({"className": "A:B", "package": "p::::q"})") << "p::q" << "AB";
    QTest::newRow("agent name") << QByteArray(R"({"definition": {"name": "agent1"}})") << "" << "agent1";
    // "class" takes precedence over "name", and the latter counts only when no class is given, as
    // in the row above.
    QTest::newRow("class before agent name")
        << QByteArray(R"({"definition": {"class": "K", "name": "agent1", "package": "p"}})") << "p" << "K";
    QTest::newRow("nothing") << QByteArray("{}") << "" << "";
}


void TestDocumentModel::packageAndClassDesignatedByJson()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, package);
    QFETCH(QString, className);
    // The package comes first in the pair and the class name second.
    const QPair<QString, QString> result = Class::getPackageAndClassFromJsonObject(QJsonDocument::fromJson(json).object());
    QCOMPARE(result.first, package);
    QCOMPARE(result.second, className);
}


void TestDocumentModel::agentDefinition()
{
    TestClass unnamed;
    QList<JsonDocumentError> errors;
    unnamed.initFromOrvalinkDefinition(QJsonObject(), false, &errors, QStringLiteral("definition"));
    QCOMPARE(unnamed.name(), QStringLiteral("Unnamed class"));
    QCOMPARE(messagesOf(errors), QStringList{"definition does not have a name. Its name is set to 'Unnamed class'"});

    TestClass agent;
    agent.initFromOrvalinkDefinition(
        QJsonObject{{"name", "agent:1"}, {"package", "a::::b"}, {"description", "text"}, {"version", 3}}, false,
        nullptr, QString());
    // An agent definition uses "name" where the class library has "className", but the cleaning is
    // the same: "agent:1" becomes "agent1" and the empty segments of the path are dropped.
    QCOMPARE(agent.fullyQualifiedName(), QStringLiteral("a::b::agent1"));
    QVERIFY(agent.description().contains(QStringLiteral("<html>")));
    // The version is the number 3 and not a string, so it is left empty. The missing error list
    // must not matter, and the plain description is still converted to HTML.
    QCOMPARE(agent.version(), QString());
}


void TestDocumentModel::descriptionsConvertedWhileReadingAreUnsavedChanges()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // The same plain description in the two forms the readers expect, one with "className" and one
    // with "name".
    const QJsonObject plainClass{{"className", "K"}, {"description", "plain"}};
    const QJsonObject plainAgent{{"name", "agent"}, {"description", "plain"}};

    // Every reader that has to convert a description marks the document, once.
    const QList<std::pair<QString, std::function<QString()>>> converting = {
        {"class", [&] {
             TestClass k;
             k.initFromJsonObject(plainClass, nullptr, QString());
             return k.description();
         }},
        {"package", [&] {
             Package package(QStringLiteral("t"), QString());
             package.initFromJsonObject(plainClass, nullptr, QString());
             return package.description();
         }},
        {"agent definition", [&] {
             TestClass k;
             k.initFromOrvalinkDefinition(plainAgent, false, nullptr, QString());
             return k.description();
         }},
        {"reply", [] {
             Service service(QStringLiteral("s"));
             service.loadRepliesFromJson(QJsonArray{QJsonObject{{"name", "r"}, {"description", "plain"}}}, nullptr,
                                         QStringLiteral("s.replies"));
             // The lookup is checked for null, so a reply that wasn't made gives an empty
             // description and a failed check instead of a crash.
             Reply* reply = service.getReply(QStringLiteral("r"));
             return (reply != nullptr) ? reply->description() : QString();
         }},
    };
    for (const auto& [what, read] : converting) {
        // The handler is shared, so each case starts from a clean state. The spy is created after
        // the reset and therefore doesn't count a signal the reset itself may send.
        handler.resetChangesCount();
        QSignalSpy nonUndoableChanged(&handler, &SystemDocumentHandler::hasNonUndoableChangesChanged);
        QVERIFY2(read().contains(QStringLiteral("<html>")), qPrintable(what));
        QVERIFY2(handler.hasNonUndoableChanges(), qPrintable(what));
        QVERIFY2(handler.hasChanges(), qPrintable(what));
        // Such a conversion can't be undone. It makes the document count as changed, while the
        // number of changes that undo can take back stays at 0.
        QCOMPARE(nonUndoableChanged.count(), 1);
        QCOMPARE(handler.changesCount(), qint64(0));
    }

    // Nothing to convert: the document is as its file says.
    handler.resetChangesCount();
    TestClass html;
    // A description that is HTML already and one that is empty need no conversion, so neither
    // marks the document.
    html.initFromJsonObject({{"className", "K"}, {"description", "<html>d</html>"}}, nullptr, QString());
    html.initFromOrvalinkDefinition({{"name", "agent"}, {"description", ""}}, false, nullptr, QString());
    Service service(QStringLiteral("s"));
    service.loadRepliesFromJson(QJsonArray{QJsonObject{{"name", "r"}, {"description", "<html>r</html>"}}}, nullptr,
                                QStringLiteral("s.replies"));
    QVERIFY(!handler.hasNonUndoableChanges());

    // Built-in classes and packages are never saved: converting theirs changes no document.
    TestClass builtIn;
    // Has to be set before reading, since the reader looks at it when it converts. The description
    // is still converted, but the document stays unmarked.
    builtIn.setimmutable(true);
    builtIn.initFromJsonObject(plainClass, nullptr, QString());
    builtIn.initFromOrvalinkDefinition(plainAgent, false, nullptr, QString());
    QVERIFY(builtIn.description().contains(QStringLiteral("<html>")));
    Package builtInPackage(QStringLiteral("t"), QString());
    builtInPackage.setimmutable(true);
    builtInPackage.initFromJsonObject(plainClass, nullptr, QString());
    QVERIFY(!handler.hasNonUndoableChanges());
    QVERIFY(!handler.hasChanges());
}


void TestDocumentModel::validIOAndServiceNames()
{
    TestClass k;
    QCOMPARE(k.generateValidIOName(IOType::INPUT, QString()), QStringLiteral("new_input"));
    k.addIO(IOType::INPUT, QStringLiteral("new_input"));
    k.addIO(IOType::INPUT, QStringLiteral("new_input_1"));
    // "new_input" and "new_input_1" are both taken, so the search goes on to the first free
    // number, 2.
    QCOMPARE(k.generateValidIOName(IOType::INPUT, QString()), QStringLiteral("new_input_2"));
    // Names have to be unique within one kind, so an output may use the name of an input
    // unchanged.
    QCOMPARE(k.generateValidIOName(IOType::OUTPUT, QStringLiteral("new_input")), QStringLiteral("new_input"));
    QCOMPARE(k.generateValidIOName(IOType::ATTRIBUTE, QString()), QStringLiteral("new_attribute"));

    k.addIO(IOType::INPUT, QStringLiteral("a"));
    // The name is taken, but by the IO being renamed. Passing its previous name keeps it from
    // colliding with itself and turning into "a_1".
    QCOMPARE(k.generateValidIONameFromPreviousName(IOType::INPUT, QStringLiteral("a"), QStringLiteral("a")),
             QStringLiteral("a"));
    k.addIO(IOType::OUTPUT, QStringLiteral("Level_3"));
    // A name that already ends in a number is counted up, "Level_3" to "Level_4", and doesn't grow
    // into "Level_3_1".
    QCOMPARE(k.generateValidIOName(IOType::OUTPUT, QStringLiteral("Level_3")), QStringLiteral("Level_4"));
    // The tab is removed, while %1 passes through as ordinary text and is not treated as a
    // placeholder.
    QCOMPARE(k.generateValidIOName(IOType::OUTPUT, QStringLiteral("x\t%1")), QStringLiteral("x%1"));

    QCOMPARE(k.generateValidServiceName(QStringLiteral("s\tx")), QStringLiteral("sx"));
    k.services.append(new Service(QStringLiteral("sx")));
    // The name is cleaned first and then compared. Compared as typed, with its tab, it would have
    // looked free.
    QCOMPARE(k.generateValidServiceName(QStringLiteral("s\tx")), QStringLiteral("sx_1"));
    QCOMPARE(k.generateValidServiceName(QString()), QStringLiteral("new_service"));
}

// --- Inputs, outputs, services ---------------------------------------------

void TestDocumentModel::ioBasics()
{
    IO input(IOType::INPUT, QStringLiteral("a\tb:c"), IOValueType::INTEGER);
    // The tab goes but the colon stays: the name of an IO is not part of a path, unlike the name
    // of a class.
    QCOMPARE(input.name(), QStringLiteral("ab:c"));
    QCOMPARE(input.section(), QStringLiteral("inputs"));
    input.settype(IOType::OUTPUT);
    // The section is fixed when the IO is made and does not follow a later change of its kind.
    QCOMPARE(input.section(), QStringLiteral("inputs"));
    QCOMPARE(IO(IOType::ATTRIBUTE, QStringLiteral("x"), IOValueType::BOOL).section(), QStringLiteral("attributes"));

    QSignalSpy conflicts(&input, &IO::recomputeConflicts);
    input.setname(QStringLiteral("ab:c"));
    input.setvalueType(IOValueType::INTEGER);
    // Setting a value again that is already there must not start a new search for conflicts. The
    // two real changes below count one each.
    QCOMPARE(conflicts.count(), 0);
    input.setvalueType(IOValueType::STRING);
    input.setname(QStringLiteral("x"));
    QCOMPARE(conflicts.count(), 2);

    QCOMPARE(input.exportToJsonObject(), (QJsonObject{{"name", "x"}, {"type", "STRING"}}));
    const QHash<QString, QString> codeGen = input.exportToCodeGen();
    // Without a detailed type, the map for code generation has two entries. The ones about the
    // detailed type are added when one is linked.
    QCOMPARE(codeGen.size(), 2);
    QCOMPARE(codeGen.value("type"), QStringLiteral("STRING"));
}


void TestDocumentModel::ioDetailedTypeLink()
{
    IO output(IOType::OUTPUT, QStringLiteral("pose"), IOValueType::DATA);
    auto* pose = new DetailedType(QStringLiteral("dt-1"));
    pose->loadFullName(QStringLiteral("DATA::PROTOBUF::Pose"));
    pose->setdefinitionText(QStringLiteral("line \"1\"\nline 2"));
    // The UUID and the pointer are stored separately, and both are needed for a full link. The
    // UUID says which type is meant even while no object is there for it.
    output.setdetailedTypeUuid(pose->uuid());
    output.setdetailedType(pose);

    const QHash<QString, QString> codeGen = output.exportToCodeGen();
    QCOMPARE(codeGen.value("detailedTypeFullName"), QStringLiteral("DATA::PROTOBUF::Pose"));
    QCOMPARE(codeGen.value("detailedTypeName"), QStringLiteral("Pose"));
    QCOMPARE(codeGen.value("detailedTypeCategory"), QStringLiteral("PROTOBUF"));
    // The text is meant to go inside a string literal of generated code, so quotes and line breaks
    // are escaped.
    QCOMPARE(codeGen.value("detailedTypeSpecific\x61tion"), QStringLiteral("line \\\"1\\\"\\nline 2"));
    QCOMPARE(output.exportToJsonObject().keys(), (QStringList{"name", "type"}));

    QSignalSpy conflicts(&output, &IO::recomputeConflicts);
    // A new name of the detailed type causes no search for conflicts, but a new definition text
    // does, since the text is what decides whether two types agree.
    pose->setname(QStringLiteral("Other"));
    QCOMPARE(conflicts.count(), 0);
    pose->setdefinitionText(QStringLiteral("changed"));
    QCOMPARE(conflicts.count(), 1);

    QSignalSpy detailedTypeChanged(&output, &IO::detailedTypeChanged);
    // The IO doesn't hold on to the deleted type. The pointer becomes null with one signal, but
    // the UUID stays, so the link can be made again when a type with that UUID comes back.
    delete pose;
    QVERIFY(output.detailedType() == nullptr);
    QCOMPARE(detailedTypeChanged.count(), 1);
    QCOMPARE(output.detailedTypeUuid(), QStringLiteral("dt-1"));

    output.resetDetailedType();
    QCOMPARE(output.detailedTypeUuid(), QString());
}


void TestDocumentModel::ioDeletesOnlyTheDetailedTypeNoLibraryHolds()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // Makes an IO with both halves of the link. Whoever destroys the returned pointer destroys the
    // IO, and that is the moment the tests below are about.
    const auto linkedIO = [](DetailedType* detailedType) {
        auto io = std::make_unique<IO>(IOType::OUTPUT, QStringLiteral("o"), IOValueType::DATA);
        io->setdetailedTypeUuid(detailedType->uuid());
        io->setdetailedType(detailedType);
        return io;
    };

    // Without a current library nobody can tell who owns the type: it is kept.
    handler._setlibrary(nullptr);
    QPointer<DetailedType> kept = new DetailedType(QStringLiteral("dt-kept"));
    // The IO is created and destroyed within this one statement.
    linkedIO(kept).reset();
    QVERIFY(!kept.isNull());

    Library library;
    handler._setlibrary(&library);
    QPointer<DetailedType> registered = new DetailedType(QStringLiteral("dt-registered"));
    library.addDetailedType(registered);
    QPointer<DetailedType> own = new DetailedType(QStringLiteral("dt-own"));
    // Another object than the library's, under a UUID the library holds.
    QPointer<DetailedType> sameUuid = new DetailedType(QStringLiteral("dt-registered"));

    // Four IOs with three types: one in the library, one in no library and shared by two IOs, and
    // one that merely has the UUID of the first.
    auto ofRegistered = linkedIO(registered);
    auto ofOwn = linkedIO(own);
    auto ofSameUuid = linkedIO(sameUuid);
    auto alsoOfOwn = linkedIO(own);
    QSignalSpy unlinked(ofOwn.get(), &IO::detailedTypeChanged);
    // The IO goes and takes the type with it, because the library doesn't know its UUID. The other
    // IO linked to the same type has to learn of this, or it would keep a pointer to a destroyed
    // object.
    ofOwn.reset();
    QVERIFY(own.isNull());
    QCOMPARE(unlinked.count(), 1);
    // An IO left with the deleted type drops its link.
    QVERIFY(alsoOfOwn->detailedType() == nullptr);
    ofRegistered.reset();
    ofSameUuid.reset();
    QVERIFY(!registered.isNull());
    QCOMPARE(library.getDetailedType(QStringLiteral("dt-registered")), registered.data());
    // Kept as well: the library is asked about the UUID and not about the object, and it does know
    // that one. When in doubt the type is spared, and the test deletes it below.
    QVERIFY(!sameUuid.isNull());

    // The library is a local variable. The handler, which lives on, must let go of it before the
    // function ends.
    handler._setlibrary(nullptr);
    delete kept;
    delete sameUuid;
}


void TestDocumentModel::ioOfAClassInAnotherLibraryKeepsThatLibrarysTypes()
{
    // The current library is not the one being edited.
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // Empty on purpose. An IO that asked this library alone would find its type unknown and delete
    // it, although the other library holds it.
    Library current;
    handler._setlibrary(&current);
    Library other;

    auto* registered = new DetailedType(QStringLiteral("dt-other"));
    registered->setname(QStringLiteral("Frame"));
    other.addDetailedType(registered);
    QPointer<DetailedType> registeredGuard = registered;
    QPointer<DetailedType> own = new DetailedType(QStringLiteral("dt-own"));

    auto* systemClass = new TestClass();
    systemClass->addIO(IOType::OUTPUT, QStringLiteral("listed"));
    // Held by the class's own list, and as a QObject child.
    auto* child = new IO(IOType::INPUT, QStringLiteral("child"), IOValueType::DATA, systemClass);
    auto* owning = new IO(IOType::INPUT, QStringLiteral("owning"), IOValueType::DATA, systemClass);
    // Two ways for a class to hold an IO, both linked to the type in the library. They are
    // destroyed at different moments, the listed one in the derived destructor and the child
    // later, in that of QObject.
    for (IO* io : {systemClass->ios.first(), child}) {
        io->setdetailedTypeUuid(registered->uuid());
        io->setdetailedType(registered);
    }
    owning->setdetailedTypeUuid(own->uuid());
    owning->setdetailedType(own);

    other.addClass(systemClass);
    // The class and its IOs are destroyed during the call, as the guard on "own" shows below. By
    // then the IOs must still be able to find out which library they belonged to.
    QVERIFY(other.removeClass(systemClass));
    QVERIFY(!registeredGuard.isNull());
    QCOMPARE(other.getDetailedType(QStringLiteral("dt-other")), registered);
    QCOMPARE(other.getDetailedType(QStringLiteral("dt-other"))->name(), QStringLiteral("Frame"));
    // A type no library holds belonged to its IO.
    QVERIFY(own.isNull());

    // Whoever deletes a registered type, the library keeps no pointer to it.
    delete registered;
    QVERIFY(other.getDetailedType(QStringLiteral("dt-other")) == nullptr);
    QCOMPARE(other.detailedTypesAsReference().count(), 0);
    handler._setlibrary(nullptr);
}


void TestDocumentModel::readArguments_data()
{
    QTest::addColumn<bool>("isReply");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QStringList>("messages");

    // The second argument isn't refused but renamed to the next free name, and the message says
    // so. createArgument is stricter and returns null for the same case.
    QTest::newRow("duplicate names in a service")
        << false << QByteArray(R"([{"name": "a", "type": "INTEGER"}, {"name": "a", "type": "STRING"}])")
        << QStringList{"a", "a_1"} << QStringList{"INTEGER", "STRING"}
        << QStringList{"p[1].name Service 's' already contains an argument named 'a'. Argument is renamed 'a_1"};
    // A number at the end is counted up, so "a_3" leads to "a_4". The message names the kind of
    // its owner, here Reply instead of Service.
    QTest::newRow("duplicate names in a reply")
        << true << QByteArray(R"([{"name": "a_3", "type": "BOOL"}, {"name": "a_3", "type": "BOOL"}])")
        << QStringList{"a_3", "a_4"} << QStringList{"BOOL", "BOOL"}
        << QStringList{"p[1].name Reply 's' already contains an argument named 'a_3'. Argument is renamed 'a_4"};
    QTest::newRow("no name") << false << QByteArray(R"([{"type": "BOOL"}])") << QStringList{"new_argument"}
                             << QStringList{"BOOL"}
                             << QStringList{"p[0].name does not have a name. Its name is set to 'new_argument'"};
    // IMPULSION is a real type, but not one for arguments. The argument is kept with UNKNOWN, so
    // the number of arguments stays as in the file.
    QTest::newRow("kind a user can not pick")
        << false << QByteArray(R"([{"name": "x", "type": "IMPULSION"}])") << QStringList{"x"}
        << QStringList{"UNKNOWN"} << QStringList{"p[0].type Invalid value 'IMPULSION'. Value is set to UNKNOWN"};
    // Both end as UNKNOWN, but the messages tell a missing type from one that isn't a string.
    QTest::newRow("missing and wrongly typed kinds")
        << false << QByteArray(R"([{"name": "y"}, {"name": "z", "type": 3}])") << QStringList{"y", "z"}
        << QStringList{"UNKNOWN", "UNKNOWN"}
        << QStringList{"p[0].type is missing. Value is set to UNKNOWN",
                       "p[1].type must be a string. Value is set to UNKNOWN"};
    QTest::newRow("forbidden characters")
        << false << QByteArray(R"([{"name": "b\tc:d", "type": "DATA"}])") << QStringList{"bc:d"}
        << QStringList{"DATA"}
        << QStringList{"p[0].name contains forbidden characters. Value 'b\\tc:d' is replaced by 'bc:d'"};
    // Neither entry makes an argument. An empty object is refused as well and doesn't become a
    // "new_argument", unlike an object that has at least a type.
    QTest::newRow("elements that are not objects")
        << false << QByteArray(R"([7, {}])") << QStringList() << QStringList()
        << QStringList{"[p[0]] must be an object", "p[1] must not be an empty object"};
}


void TestDocumentModel::readArguments()
{
    QFETCH(bool, isReply);
    QFETCH(QByteArray, json);
    QFETCH(QStringList, names);
    QFETCH(QStringList, types);
    QFETCH(QStringList, messages);

    // Services and replies load their arguments through the same base class. Both are named "s"
    // here, since the name appears in the messages.
    std::unique_ptr<ServiceCommon> owner;
    if (isReply)
        owner = std::make_unique<Reply>(QStringLiteral("s"));
    else
        owner = std::make_unique<Service>(QStringLiteral("s"));
    const QJsonArray array = QJsonDocument::fromJson(json).array();

    QList<JsonDocumentError> errors;
    owner->loadArgumentsFromJson(array, &errors, QStringLiteral("p"));
    QCOMPARE(messagesOf(errors), messages);
    QStringList readNames;
    QStringList readTypes;
    for (ServiceArgument* argument : owner->argumentsAsReference()) {
        readNames.append(argument->name());
        readTypes.append(IOValueType::instance().enumToString(argument->valueType()));
    }
    QCOMPARE(readNames, names);
    QCOMPARE(readTypes, types);

    // Without a list the same arguments are made.
    std::unique_ptr<ServiceCommon> silent = std::make_unique<Service>(QStringLiteral("s"));
    silent->loadArgumentsFromJson(array, nullptr, QStringLiteral("p"));
    // The errors are optional. Without a list nothing may be dropped or added compared with the
    // read above.
    QCOMPARE(silent->argumentsAsReference().count(), qsizetype(names.size()));
}


void TestDocumentModel::readReplies()
{
    Service service(QStringLiteral("s"));
    const QJsonArray replies = QJsonDocument::fromJson(R"([
        {"name": "r", "description": "plain", "arguments": [{"name": "v", "type": "INTEGER"}, 5]},
        "not an object",
        {"name": "r", "arguments": {"v": 1}},
        {"description": 4}])")
                                   .array();
    QList<JsonDocumentError> errors;
    service.loadRepliesFromJson(replies, &errors, QStringLiteral("s.replies"));

    // The numbers are the positions in the JSON and not those of the replies made. The last one is
    // called replies[3] in its messages but has index 2 in the service, because the text entry
    // before it was skipped.
    QCOMPARE(messagesOf(errors),
             (QStringList{"[s.replies[0][1]] must be an object", "s.replies[1] must be an object",
                          "s.replies[2].name Service 's' already contains a reply named 'r'. Reply is renamed 'r_1",
                          "s.replies[2].arguments must be an array",
                          "s.replies[3].name does not have a name. Its name is set to 'new_reply'",
                          "s.replies[3].description must be a string"}));
    QCOMPARE(service.repliesAsReference().count(), 3);
    Reply* first = service.getReply(QStringLiteral("r"));
    QVERIFY(first != nullptr);
    QCOMPARE(first->section(), QStringLiteral("replies"));
    // The 5 in its list of arguments was reported and skipped, while "v" and the reply itself were
    // kept.
    QCOMPARE(first->argumentsAsReference().count(), 1);
    QVERIFY(first->description().contains(QStringLiteral("<html>")));
    QVERIFY(service.getReply(QStringLiteral("r_1")) != nullptr);
    QCOMPARE(service.getReplyIndex(service.getReply(QStringLiteral("new_reply"))), qsizetype(2));
}


void TestDocumentModel::serviceEditing()
{
    Service service(QStringLiteral("s"));
    QCOMPARE(service.section(), QStringLiteral("services"));
    QSignalSpy conflicts(&service, &ServiceCommon::recomputeConflicts);

    // An index of -1 appends, and 0 inserts at the front, as "b" shows below.
    ServiceArgument* a = service.createArgument(IOValueType::INTEGER, QStringLiteral("a"), -1);
    QVERIFY(a != nullptr);
    QCOMPARE(conflicts.count(), 1);
    // Created from code, a second "a" is refused with null and without a signal. Callers should
    // ask generateValidArgumentName for a free name first.
    QVERIFY(service.createArgument(IOValueType::INTEGER, QStringLiteral("a"), 0) == nullptr);
    QCOMPARE(conflicts.count(), 1);
    ServiceArgument* b = service.createArgument(IOValueType::BOOL, QStringLiteral("b"), 0);
    QCOMPARE(service.getArgumentIndex(b), qsizetype(0));
    QCOMPARE(service.generateValidArgumentName(QStringLiteral("a")), QStringLiteral("a_1"));
    // The same name is allowed when it is the previous name of the argument being renamed.
    QCOMPARE(service.generateValidArgumentNameFromPreviousName(QStringLiteral("a"), QStringLiteral("a")),
             QStringLiteral("a"));

    conflicts.clear();
    a->setvalueType(IOValueType::DOUBLE); // an argument's own change reaches its service
    QCOMPARE(conflicts.count(), 1);
    // The order was b, a and is now a, b. The order belongs to the signature of the service, so
    // moving an argument counts as a change for the search for conflicts.
    service.moveArgument(1, 0);
    QCOMPARE(service.getArgumentIndex(a), qsizetype(0));
    QCOMPARE(conflicts.count(), 2);

    Reply* r1 = service.createReply(QStringLiteral("r"), QJsonArray(), -1, nullptr, QString());
    // Unlike createArgument, this doesn't refuse a name already in use: a second reply is made and
    // put in front.
    Reply* r2 = service.createReply(QStringLiteral("r"), QJsonArray(), 0, nullptr, QString());
    QVERIFY((r1 != nullptr) && (r2 != nullptr) && (r1 != r2));
    QCOMPARE(service.repliesAsReference().count(), 2);
    QCOMPARE(service.getReplyIndex(r2), qsizetype(0));
    conflicts.clear();
    service.moveReply(0, 1);
    QCOMPARE(service.getReplyIndex(r2), qsizetype(1));
    // The order of the replies has no bearing on conflicts, in contrast to that of the arguments.
    QCOMPARE(conflicts.count(), 0);
    r2->createArgument(IOValueType::STRING, QStringLiteral("x"), -1); // a reply's change reaches its service
    QCOMPARE(conflicts.count(), 1);

    // Looks the reply up by its old name. If there is none, as in the call after it, a warning is
    // printed and nothing is renamed.
    service.updateReplyName(QStringLiteral("r"), QStringLiteral("renamed"));
    QCOMPARE(r1->name(), QStringLiteral("renamed"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Reply not found")));
    service.updateReplyName(QStringLiteral("missing"), QStringLiteral("other"));

    QPointer<Reply> deleted(r1);
    service.deleteReply(r1);
    QCOMPARE(service.repliesAsReference().count(), 1);
    // The reply leaves the service at once but is destroyed later. No event loop runs here, so the
    // pending deletions are carried out by hand. The argument removed below needs the same.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(deleted.isNull());

    QPointer<ServiceArgument> removed(b);
    service.removeArgument(b);
    QCOMPARE(service.argumentsAsReference().count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(removed.isNull());
}


void TestDocumentModel::serviceJson()
{
    Service bare(QStringLiteral("s"));
    // Empty parts are left out completely, so a service with nothing but a name is written with a
    // single key.
    QCOMPARE(bare.exportToJsonObject(), (QJsonObject{{"name", "s"}}));
    QCOMPARE(bare.exportToCodeGen().keys(), QStringList{"name"});

    Service service(QStringLiteral("s"));
    service.setdescription(QStringLiteral("<html><body>say \"hi\"</body></html>"));
    service.createArgument(IOValueType::INTEGER, QStringLiteral("a"), -1);
    // The reply takes its arguments straight from a JSON array, and the export below must give the
    // same array back.
    service.createReply(QStringLiteral("r"), QJsonArray{QJsonObject{{"name", "v"}, {"type", "BOOL"}}}, -1, nullptr,
                        QString());
    const QJsonObject json = service.exportToJsonObject();
    QCOMPARE(json.value("arguments"), QJsonValue(QJsonArray{QJsonObject{{"name", "a"}, {"type", "INTEGER"}}}));
    QCOMPARE(json.value("replies"),
             QJsonValue(QJsonArray{QJsonObject{{"name", "r"}, {"arguments", QJsonArray{QJsonObject{{"name", "v"}, {"type", "BOOL"}}}}}}));
    QVERIFY(json.contains("description"));

    const QHash<QString, QString> codeGen = service.exportToCodeGen();
    // The plain text has its quotes as typed. The other entry is escaped for use inside a string
    // literal, so the two can't be exchanged.
    QCOMPARE(codeGen.value("plainTextDescription"), QStringLiteral("say \"hi\""));
    QVERIFY(codeGen.value("description").contains(QStringLiteral("say \\\"hi\\\"")));
}

// --- Detailed types ----------------------------------------------------------

void TestDocumentModel::detailedTypeFullName_data()
{
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<int>("valueType");
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("rebuilt");
    // How many failed key lookups the name causes. Each prints a warning that the test has to
    // expect.
    QTest::addColumn<int>("keyWarnings");

    // The parts are tried from the left: first a value type, then a category, and what remains is
    // the name. Both keys are found, so no warning comes.
    QTest::newRow("all parts") << "DATA::JSON::Pose" << int(IOValueType::DATA) << int(DetailedTypeCategory::JSON)
                               << "Pose" << "DATA::JSON::Pose" << 0;
    // JSON is first tried as a value type, which fails with one warning, and is then found as a
    // category.
    QTest::newRow("category only") << "JSON::Cfg" << int(IOValueType::UNKNOWN) << int(DetailedTypeCategory::JSON)
                                   << "Cfg" << "JSON::Cfg" << 1;
    // "Foo" is neither a value type nor a category, which makes two warnings. It is put back, so
    // the name keeps its separator and reads "Foo::Bar".
    QTest::newRow("no keys") << "Foo::Bar" << int(IOValueType::UNKNOWN) << int(DetailedTypeCategory::CUSTOM)
                             << "Foo::Bar" << "Foo::Bar" << 2;
    QTest::newRow("value type only") << "DATA::Foo::Bar" << int(IOValueType::DATA)
                                     << int(DetailedTypeCategory::CUSTOM) << "Foo::Bar" << "DATA::Foo::Bar" << 1;
    QTest::newRow("leading separator") << "::STRING::Id" << int(IOValueType::STRING)
                                       << int(DetailedTypeCategory::CUSTOM) << "Id" << "STRING::Id" << 0;
    // Without a separator there is nothing to look up, so there is no warning, and the whole text
    // is the name.
    QTest::newRow("plain name") << "T" << int(IOValueType::UNKNOWN) << int(DetailedTypeCategory::CUSTOM) << "T"
                                << "T" << 0;
    // The key for the default is understood and then left out when the name is put together again,
    // so the text doesn't survive the round trip.
    QTest::newRow("default key consumed") << "UNKNOWN::X" << int(IOValueType::UNKNOWN)
                                          << int(DetailedTypeCategory::CUSTOM) << "X" << "X" << 0;
    QTest::newRow("empty name") << "DATA::" << int(IOValueType::DATA) << int(DetailedTypeCategory::CUSTOM) << ""
                                << "DATA::" << 0;
}


void TestDocumentModel::detailedTypeFullName()
{
    QFETCH(QString, fullName);
    QFETCH(int, valueType);
    QFETCH(int, category);
    QFETCH(QString, name);
    QFETCH(QString, rebuilt);
    QFETCH(int, keyWarnings);

    // Each call expects one message, so it is repeated as often as warnings should come. A missing
    // warning fails the row.
    for (int i = 0; i < keyWarnings; ++i)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("::enumFromKey warning")));

    DetailedType type;
    QSignalSpy propertyChanged(&type, &DetailedType::propertyChanged);
    type.loadFullName(fullName);
    QCOMPARE(int(type.ioValueType()), valueType);
    QCOMPARE(int(type.category()), category);
    QCOMPARE(type.name(), name);
    QCOMPARE(type.fullyQualifiedName(), rebuilt);
    // Loading a full name sets three properties but sends none of the general change signals, so a
    // listener must be told about the load in another way.
    QCOMPARE(propertyChanged.count(), 0);
}


void TestDocumentModel::detailedTypeJson()
{
    QList<JsonDocumentError> errors;
    // The result belongs to the caller, or is null when the entry can't be used.
    std::unique_ptr<DetailedType> pose(DetailedType::fromJson(
        QJsonObject{{"uuid", "u1"}, {"name", "DATA::JSON::Pose"}, {"specific\x61tion", "<b>x</b>"}}, &errors,
        QStringLiteral("library.detailedTypes[0]")));
    QVERIFY(pose != nullptr);
    QVERIFY(errors.isEmpty());
    QCOMPARE(pose->uuid(), QStringLiteral("u1"));
    QCOMPARE(pose->ioValueType(), IOValueType::DATA);
    QCOMPARE(pose->category(), DetailedTypeCategory::JSON);
    // The markup in the text comes back unchanged, so writing after reading doesn't alter a file.
    QCOMPARE(pose->exportToJson(),
             (QJsonObject{{"uuid", "u1"}, {"name", "DATA::JSON::Pose"}, {"specific\x61tion", "<b>x</b>"}}));

    // A type without a UUID or without a name can't be linked or found, so no object is made. A
    // missing UUID is reported in the same words as an empty one would be.
    QVERIFY(DetailedType::fromJson(QJsonObject{{"name", "T"}}, &errors, QStringLiteral("d[1]")) == nullptr);
    QVERIFY(DetailedType::fromJson(QJsonObject{{"uuid", "u"}, {"name", ""}}, &errors, QStringLiteral("d[2]"))
            == nullptr);
    QCOMPARE(messagesOf(errors), (QStringList{"d[1].uuid can not be empty", "d[2].name can not be empty"}));

    DetailedType fresh;
    // Without an argument the type gives itself a UUID, written without braces, which makes 36
    // characters.
    QCOMPARE(fresh.uuid().size(), 36);
    QVERIFY(!fresh.uuid().contains(QLatin1Char('{')));

    QSignalSpy definitionTextChanged(&fresh, &DetailedType::definitionTextChanged);
    QSignalSpy propertyChanged(&fresh, &DetailedType::propertyChanged);
    // The text is already empty, so this is no change and sends no signal.
    fresh.setdefinitionText(QString());
    QCOMPARE(definitionTextChanged.count(), 0);
    fresh.setdefinitionText(QStringLiteral("s"));
    QCOMPARE(definitionTextChanged.count(), 1);
    QCOMPARE(propertyChanged.count(), 1);
    fresh.setname(QStringLiteral("n"));
    // Still 1 from the text above: the general signal is not sent for a name, in line with the IO
    // test, where renaming a type causes no search for conflicts.
    QCOMPARE(propertyChanged.count(), 1);
}


void TestDocumentModel::detailedTypeComparison()
{
    DetailedType bold(QStringLiteral("a"));
    bold.loadFullName(QStringLiteral("STRING::Id"));
    bold.setdefinitionText(QStringLiteral("<html><body><b>x</b></body></html>"));
    DetailedType plain(QStringLiteral("b"));
    plain.setioValueType(IOValueType::STRING);
    plain.setname(QStringLiteral("Id"));
    plain.setdefinitionText(QStringLiteral("x"));
    // The UUIDs differ, and one text has markup where the other has none. Value type and name
    // agree and so does the text once the markup is taken away, and that is what counts.
    QVERIFY(DetailedType::areSame(&bold, &plain));

    QVERIFY(DetailedType::areSame(&bold, QJsonObject{{"uuid", "c"}, {"name", "STRING::Id"}, {"specific\x61tion", "x"}}));
    // The text agrees but the value type doesn't, which is enough to make them different.
    QVERIFY(!DetailedType::areSame(&bold, QJsonObject{{"uuid", "c"}, {"name", "DATA::Id"}, {"specific\x61tion", "x"}}));
    QVERIFY(!DetailedType::areSame(&bold, QJsonObject{{"name", "STRING::Id"}}));
    // This looks at the text alone: the other name makes no difference here, while areSame would
    // refuse it.
    QVERIFY(DetailedType::haveSameDefinitionText(&bold, QJsonObject{{"uuid", "c"}, {"name", "Other"},
                                                                   {"specific\x61tion", "x"}}));
    QVERIFY(!DetailedType::haveSameDefinitionText(&bold, QJsonObject{{"uuid", "c"}, {"name", "Other"},
                                                                    {"specific\x61tion", "y"}}));
}

// --- Details sections ------------------------------------------------------

void TestDocumentModel::descriptionSection()
{
    TestClass k;
    // The sections are made for the caller, who has to delete them, so the test takes them into
    // unique pointers.
    const QList<DocumentSection*> sections = k.getSections();
    QCOMPARE(sections.size(), 1);
    std::unique_ptr<DocumentSingleTextSection> section(qobject_cast<DocumentSingleTextSection*>(sections.first()));
    QVERIFY(section != nullptr);
    QCOMPARE(section->name(), QStringLiteral("description"));
    QCOMPARE(section->title(), QStringLiteral("Description"));
    QCOMPARE(section->listAsReference().count(), 1);
    // The first block is an empty one that is always there. It isn't counted, so a list of 1 block
    // goes with a count of 0, and after a description is set 2 blocks go with a count of 1.
    QVERIFY(qobject_cast<DocumentSectionEmptyBlock*>(section->listAsReference().get(0)) != nullptr);
    QCOMPARE(section->count(), 0);
    QVERIFY(section->isEmpty());
    QVERIFY(!section->displayCount());

    QSignalSpy isEmptyChanged(section.get(), &DocumentSection::isEmptyChanged);
    QSignalSpy countChanged(section.get(), &DocumentSection::countChanged);
    k.setdescription(QStringLiteral("<html>d</html>"));
    QCOMPARE(section->listAsReference().count(), 2);
    auto* textBlock = qobject_cast<DocumentSectionTextBlock*>(section->listAsReference().get(1));
    QVERIFY(textBlock != nullptr);
    QCOMPARE(textBlock->section(), QStringLiteral("description"));
    QCOMPARE(section->count(), 1);
    QCOMPARE(isEmptyChanged.count(), 1);
    QCOMPARE(countChanged.count(), 1);

    QPointer<DocumentSectionTextBlock> removedBlock(textBlock);
    // The text block leaves the list at once and the count falls to 0, but the block itself is
    // destroyed later, when the deferred deletions are carried out.
    k.setdescription(QString());
    QCOMPARE(section->listAsReference().count(), 1);
    QCOMPARE(section->count(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(removedBlock.isNull());

    // A forced block stays until an update finds the property still empty.
    section->forceBlock();
    QCOMPARE(section->count(), 1);
    k.setdescription(QStringLiteral("typed"));
    QCOMPARE(section->listAsReference().count(), 2);
    k.setdescription(QString());
    QCOMPARE(section->count(), 0);

    // The title can be changed for display, while the name stays and goes on identifying the
    // section.
    section->settitle(QStringLiteral("About"));
    QCOMPARE(section->name(), QStringLiteral("description"));

    // The section outlives the class it shows.
    auto* doomed = new TestClass(QStringLiteral("doomed"));
    std::unique_ptr<DocumentSection> orphan(doomed->getSections().first());
    QSignalSpy packageOrClassChanged(orphan.get(), &DocumentSection::packageOrClassChanged);
    // The section notices that its class is gone and clears both the class and the object whose
    // text it shows, with one signal.
    delete doomed;
    QVERIFY(orphan->packageOrClass() == nullptr);
    QCOMPARE(packageOrClassChanged.count(), 1);
    QVERIFY(qobject_cast<DocumentSingleTextSection*>(orphan.get())->object() == nullptr);
}


void TestDocumentModel::listSection()
{
    TestClass k;
    auto* inputs = new ZqCustomItemListModel<IO>();
    // The IOs are children of the model, so they go with it even if nobody removes them first.
    for (const char* name : {"a", "b", "c"})
        inputs->append(new IO(IOType::INPUT, QString::fromLatin1(name), IOValueType::INTEGER, inputs));

    CountingSection section(QStringLiteral("inputs"), &k, inputs);
    QCOMPARE(section.count(), 3);
    QVERIFY(section.displayCount());
    QCOMPARE(section.title(), QStringLiteral("inputs"));

    ZqConcatenateListsProxyModel shown;
    section.addBlocksToList(&shown);
    // The three inputs plus the empty block in front of them, which is again not part of the count
    // of 3.
    QCOMPARE(shown.count(), 4);
    QVERIFY(qobject_cast<DocumentSectionEmptyBlock*>(shown.get(0)) != nullptr);
    QCOMPARE(qobject_cast<IO*>(shown.get(1))->name(), QStringLiteral("a"));

    QSignalSpy countChanged(&section, &DocumentSection::countChanged);
    inputs->append(new IO(IOType::INPUT, QStringLiteral("d"), IOValueType::INTEGER, inputs));
    QCOMPARE(section.count(), 4);
    QCOMPARE(countChanged.count(), 1);

    QSignalSpy isEmptyChanged(&section, &DocumentSection::isEmptyChanged);
    // First the items go, then the list itself. The section must survive the loss of its model,
    // and since it is already empty by then, the second step sends no further signal.
    inputs->deleteAllItems();
    delete inputs;
    QCOMPARE(section.count(), 0);
    QCOMPARE(isEmptyChanged.count(), 1);
    ZqConcatenateListsProxyModel shownAfter;
    section.addBlocksToList(&shownAfter);
    // Without a model the section still gives its leading empty block.
    QCOMPARE(shownAfter.count(), 1);

    // A negative count is raised to 0, so listeners never see one. The value 2 below is then taken
    // as it is.
    section.forceCount(-5);
    QCOMPARE(section.count(), 0);
    section.forceCount(2);
    QCOMPARE(section.count(), 2);
}


void TestDocumentModel::sectionBlockUrls()
{
    TestClass k;
    DocumentSectionEmptyBlock empty;
    DocumentSectionTextBlock description;
    // Both text blocks have the same class. The name of the section alone decides between the view
    // for a description and the general one for rich text.
    description.setsection(QStringLiteral("description"));
    DocumentSectionTextBlock other;
    other.setsection(QStringLiteral("notes"));
    IO io(IOType::INPUT, QStringLiteral("x"), IOValueType::INTEGER);

    const QString blocks = QStringLiteral("qrc:/qml/Tarnel/Library/Classes/ClassView/Blocks/");
    const QString entries = QStringLiteral("qrc:/qml/Tarnel/Library/Classes/ClassView/BlockEntries/");
    QCOMPARE(k.getSectionBlockUrl(&empty).toString(), blocks + "EmptyBlock.qml");
    QCOMPARE(k.getSectionBlockUrl(&description).toString(), blocks + "DescriptionBlock.qml");
    QCOMPARE(k.getSectionBlockUrl(&other).toString(), blocks + "RichTextAreaBlock.qml");
    // An IO is not one of the blocks the class knows, so the URL is empty and the caller has to
    // handle that case.
    QVERIFY(k.getSectionBlockUrl(&io).isEmpty());
    QCOMPARE(k.getSectionBlockTableOfContentsEntryUrl(&empty).toString(), entries + "EmptyBlockEntry.qml");
    // The table of contents makes fewer distinctions: a text block of any other section shares the
    // entry of the description.
    QCOMPARE(k.getSectionBlockTableOfContentsEntryUrl(&other).toString(), entries + "DescriptionBlockEntry.qml");
    QVERIFY(k.getSectionBlockTableOfContentsEntryUrl(&io).isEmpty());
}

// The application object is a local variable of main and is gone once main returns. The check of
// the singletons after exit runs later still and must do without it.
QTEST_MAIN(TestDocumentModel)
#include "tst_documentmodel.moc"
