// The library's creation of classes, packages and requirements through the
// plug-ins of their types, and the reading of single-class files.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/reservedclasstype.h>
#include <TarnelFramework/document/reservedrequirementtype.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

#include <StaticPlugins/OrvClass/orvclass.h>

#include "tarneltestplugins.h"

namespace {

// Checks that creating an element and adding it to the library stay separate steps: the create
// calls hand back parentless objects while the library's own counts and lookups are unchanged. A
// requested UUID is kept if it is free and replaced by a fresh one if the library already holds
// it. Each test works on a new SystemDocument and temporary folder, which init() sets up and
// cleanup() drops. The file tests and the round trip share one JSON helper, so a change to its
// class shows up in the expectations of both.
const QString s_libraryCreationUuid = QStringLiteral("3d6f2c1e-8b3a-4f5e-9c7d-112233445566");

/// An agent class with one element of each kind, as a single-class file holds it.
QJsonObject s_libraryCreationClassJson(const QString& plugin)
{
    // This UUID differs from s_libraryCreationUuid on purpose, so the tests can tell the UUID they
    // ask for from the one the source class had.
    OrvClass source(QStringLiteral("0a1b2c3d-0000-4000-8000-000000000001"));
    source.setname(QStringLiteral("Pump"));
    source.setpackage(QStringLiteral("Plant::Water"));
    source.setdescription(QStringLiteral("<html><body><p>Moves water</p></body></html>"));
    source.createIO(IOType::INPUT, QStringLiteral("speed"), IOValueType::DOUBLE, -1);
    source.createIO(IOType::OUTPUT, QStringLiteral("flow"), IOValueType::INTEGER, -1);
    source.createIO(IOType::ATTRIBUTE, QStringLiteral("label"), IOValueType::STRING, -1);
    source.createService(QStringLiteral("prime"), QJsonArray(), -1, nullptr, QString());
    QJsonObject json = source.exportToJsonObject();
    // Inserting after the export replaces any plug-in value already there, which lets a caller put
    // in an odd spelling or an unknown type.
    json.insert(PackageOrClass::JSON_KEY_PLUGIN, plugin);
    return json;
}

// Keeps the order of the list, so comparisons against the result check order and number as well as
// names.
QStringList s_libraryCreationNames(const QList<IO*>& ios)
{
    QStringList names;
    for (IO* io : ios)
        names.append(io->name());
    return names;
}

} // namespace


// Qt Test calls the private slots by name. A slot ending in _data fills the table for the slot it
// is named after, which then runs once per row, with init() and cleanup() around each row.
class TestLibraryCreation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void classesAndPackagesGetAFreeUuid();
    void requirementElementsGetAFreeUuid();
    void classFromJsonFile_data();
    void classFromJsonFile();
    void unreadableClassFiles_data();
    void unreadableClassFiles();
    void classFromJsonRoundTrip();
    void classFromOrvalinkDefinition_data();
    void classFromOrvalinkDefinition();

private:
    // Not a slot, so Qt Test does not run it as a test. Returns the full path, or an empty string
    // when the file could not be opened or fully written; callers must check for that.
    QString writeFile(const QString& name, const QByteArray& content);

    // Deleting the QTemporaryDir removes the folder and its files, so no file is carried over from
    // one row to the next.
    std::unique_ptr<QTemporaryDir> _folder;
    // Valid only between init() and cleanup(); fetched again for each run because the document is
    // replaced.
    Library* _library = nullptr;
};


// Runs once, before the first init(): the create calls find the implementation through the plug-in
// of the type, so the plug-ins must be there first.
void TestLibraryCreation::initTestCase()
{
    TarnelTestPlugins::ensureLoaded();
}


void TestLibraryCreation::init()
{
    _folder = std::make_unique<QTemporaryDir>();
    QVERIFY(_folder->isValid());
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // The document is set before the library is fetched, so _library is not a pointer taken from
    // the handler before the change.
    handler.setdocument(new SystemDocument());
    _library = handler.library();
    QVERIFY(_library != nullptr);
}


void TestLibraryCreation::cleanup()
{
    SystemDocumentHandler::instance().clearCurrentDocument();
    _library = nullptr;
    _folder.reset();
}


QString TestLibraryCreation::writeFile(const QString& name, const QByteArray& content)
{
    const QString path = _folder->filePath(name);
    QFile file(path);
    // write() returns the number of bytes taken or -1, so a single comparison covers both a short
    // write and an error. The QFile is closed, and its buffer flushed, when it goes out of scope,
    // before the caller opens the path.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}


void TestLibraryCreation::classesAndPackagesGetAFreeUuid()
{
    // Counts are compared with these starting values, not with fixed numbers, so the test holds
    // whatever a new document already contains.
    const qsizetype classCount = _library->classesAsReference().count();
    const qsizetype packageCount = _library->packagesAsReference().count();

    std::unique_ptr<Class> created(_library->createClass(QStringLiteral("orvalink_class"), s_libraryCreationUuid));
    QVERIFY(qobject_cast<OrvClass*>(created.get()) != nullptr);
    QCOMPARE(created->uuid(), s_libraryCreationUuid);
    QCOMPARE(created->plugin(), ReservedClassType::ORV_CLASS);
    // Without a parent no QObject owns the class, so the unique_ptr must delete it.
    QCOMPARE(created->parent(), nullptr);
    QCOMPARE(_library->getClassWithUUID(s_libraryCreationUuid), nullptr);

    // A UUID held by a package is not given to a class, nor to another package.
    const QString packageUuid = _library->addPackage(QStringLiteral("Plant"))->uuid();
    // The leading blank and the capitals must not matter: the type still resolves, and plugin()
    // reports the reserved spelling instead of the text passed in.
    std::unique_ptr<Class> renamed(_library->createClass(QStringLiteral(" ORVALINK_class"), packageUuid));
    QVERIFY(renamed->uuid() != packageUuid);
    // 36 characters is a UUID without braces: 32 hexadecimal digits and 4 hyphens.
    QCOMPARE(renamed->uuid().size(), 36);
    QCOMPARE(renamed->plugin(), ReservedClassType::ORV_CLASS);

    std::unique_ptr<Package> package(_library->createPackage(QStringLiteral("orvalink_class"), packageUuid));
    QVERIFY(qobject_cast<Package*>(package.get()) != nullptr);
    QVERIFY(package->uuid() != packageUuid);
    QCOMPARE(package->plugin(), ReservedClassType::ORV_CLASS);
    QCOMPARE(package->parent(), nullptr);
    // The UUID is still free although the class made first is alive and uses it, because that
    // class was never added to the library.
    std::unique_ptr<Package> freePackage(_library->createPackage(QStringLiteral("orvalink_class"), s_libraryCreationUuid));
    QCOMPARE(freePackage->uuid(), s_libraryCreationUuid);

    QCOMPARE(_library->classesAsReference().count(), classCount);
    // Two classes and two packages were created, yet the package count rises by just one, from
    // addPackage().
    QCOMPARE(_library->packagesAsReference().count(), packageCount + 1);
    QCOMPARE(_library->getPackageWithUUID(s_libraryCreationUuid), nullptr);
}


void TestLibraryCreation::requirementElementsGetAFreeUuid()
{
    const QString type = QStringLiteral("orvalink_requirement");
    std::unique_ptr<Requirement> requirement(_library->createRequirement(type, s_libraryCreationUuid));
    QCOMPARE(requirement->uuid(), s_libraryCreationUuid);
    QCOMPARE(requirement->plugin(), ReservedRequirementType::ORV_REQUIREMENT);
    QCOMPARE(requirement->parent(), nullptr);
    QCOMPARE(_library->getPackageOrRequirementWithUUID(s_libraryCreationUuid), nullptr);

    // Asks for the UUID the requirement above already carries and gets it, since that requirement
    // is not in the library. The trailing blank and capitals test the same tolerant type matching
    // as for classes.
    std::unique_ptr<RequirementPackage> package(
        _library->createRequirementPackage(QStringLiteral("Orvalink_Requirement "), s_libraryCreationUuid));
    QCOMPARE(package->uuid(), s_libraryCreationUuid);
    QCOMPARE(package->plugin(), ReservedRequirementType::ORV_REQUIREMENT);
    QCOMPARE(package->parent(), nullptr);

    // Held by a requirement element (here the root): a fresh UUID for both kinds.
    const QString rootUuid = _library->requirementRootPackage()->uuid();
    std::unique_ptr<Requirement> other(_library->createRequirement(type, rootUuid));
    std::unique_ptr<RequirementPackage> otherPackage(_library->createRequirementPackage(type, rootUuid));
    QVERIFY(other->uuid() != rootUuid);
    QVERIFY(otherPackage->uuid() != rootUuid);
    QCOMPARE(other->uuid().size(), 36);
    QCOMPARE(otherPackage->uuid().size(), 36);
}


// The unknownType column says whether the fallback warning is expected; the resulting class must
// be the same in each row.
void TestLibraryCreation::classFromJsonFile_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<bool>("unknownType");

    QTest::newRow("agent class type, UTF-8") << QStringLiteral("orvalink_class") << QStringLiteral("UTF-8") << false;
    QTest::newRow("type in capitals and blanks") << QStringLiteral(" OrvaLink_Class ") << QStringLiteral("UTF-8")
                                                 << false;
    QTest::newRow("UTF-16 with byte-order mark") << QStringLiteral("orvalink_class") << QStringLiteral("UTF-16LE")
                                                 << false;
    QTest::newRow("empty type") << QString() << QStringLiteral("UTF-8") << true;
    QTest::newRow("type without plug-in") << QStringLiteral("acme_class") << QStringLiteral("UTF-8") << true;
}


void TestLibraryCreation::classFromJsonFile()
{
    QFETCH(QString, plugin);
    QFETCH(QString, encoding);
    QFETCH(bool, unknownType);

    // Puts a non-ASCII letter into the description, so a wrongly decoded file is noticed: "Moves
    // water" becomes "Bewegt Wässer water", the text checked below.
    const QString text =
        QString::fromUtf8(QJsonDocument(s_libraryCreationClassJson(plugin)).toJson()).replace("Moves", "Bewegt Wässer");
    QByteArray content = text.toUtf8();
    // The column is only compared with "UTF-8"; any other value is written as UTF-16LE, so a row
    // for a further encoding needs its own branch here.
    if (encoding != QStringLiteral("UTF-8"))
    {
        QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        content = encoder.encode(text);
    }
    const QString path = writeFile(QStringLiteral("class.json"), content);
    QVERIFY(!path.isEmpty());

    // The expectation must be set before the call that warns, and the test fails if the message
    // does not come. The type is escaped because it becomes part of a pattern; for acme_class the
    // message starts: Unknown class plugin type "acme_class".
    if (unknownType)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Unknown class plugin type \"%1\" \\. Class will be "
                                                               "interpreted with plugin \"orvalink_class\"$")
                                                    .arg(QRegularExpression::escape(plugin))));
    std::unique_ptr<Class> created(Library::createClassFromJson(s_libraryCreationUuid, path));
    auto* orvClass = qobject_cast<OrvClass*>(created.get());
    QVERIFY(orvClass != nullptr);
    QCOMPARE(orvClass->uuid(), s_libraryCreationUuid);
    // Holds for unknown types too: the fallback replaces the type read from the file, so
    // acme_class does not survive in the created class.
    QCOMPARE(orvClass->plugin(), ReservedClassType::ORV_CLASS);
    QCOMPARE(orvClass->name(), QStringLiteral("Pump"));
    QCOMPARE(orvClass->package(), QStringLiteral("Plant::Water"));
    QVERIFY2(orvClass->description().contains(QStringLiteral("Bewegt Wässer water")),
             qPrintable(orvClass->description()));
    QCOMPARE(s_libraryCreationNames(orvClass->getInputs()), QStringList({"speed"}));
    QCOMPARE(s_libraryCreationNames(orvClass->getOutputs()), QStringList({"flow"}));
    QCOMPARE(s_libraryCreationNames(orvClass->getAttributes()), QStringList({"label"}));
    QCOMPARE(orvClass->getServices().size(), 1);
    QCOMPARE(orvClass->parent(), nullptr);
    // A static operation: no library takes the class.
    QCOMPARE(_library->getClassWithUUID(s_libraryCreationUuid), nullptr);
}


void TestLibraryCreation::unreadableClassFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    // Empty content stands for a file that is never written, so this table cannot describe an
    // existing file of zero bytes. The patterns are open at the end, leaving room for details
    // after the fixed start.
    QTest::newRow("missing file") << QByteArray() << QStringLiteral("^Failed to open file  \".*missing\\.json\"");
    QTest::newRow("not JSON") << QByteArray("{\"plugin\": \"orvalink_class\", ") << QStringLiteral("^Failed to parse JSON ");
    // Valid JSON, but the top level must be an object, so it is refused with the same message as
    // broken text.
    QTest::newRow("JSON array") << QByteArray("[{\"plugin\": \"orvalink_class\"}]")
                                << QStringLiteral("^Failed to parse JSON ");
}


void TestLibraryCreation::unreadableClassFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);

    const QString path = content.isEmpty() ? _folder->filePath(QStringLiteral("missing.json"))
                                           : writeFile(QStringLiteral("broken.json"), content);
    QVERIFY(!path.isEmpty());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(message));
    QCOMPARE(Library::createClassFromJson(s_libraryCreationUuid, path), nullptr);
}


void TestLibraryCreation::classFromJsonRoundTrip()
{
    const QJsonObject json = s_libraryCreationClassJson(ReservedClassType::ORV_CLASS);
    // createClass() picks the plug-in and sets the UUID; the content arrives only with
    // initFromJsonObject(), so the order is fixed.
    std::unique_ptr<Class> created(_library->createClass(json.value(PackageOrClass::JSON_KEY_PLUGIN).toString(),
                                                         s_libraryCreationUuid));
    created->initFromJsonObject(json, nullptr, QString());

    QJsonObject exported = created->exportToJsonObject();
    QJsonObject expected = json;
    // The UUID is the one the library handed out; everything else comes back unchanged.
    for (QJsonObject* object : {&exported, &expected})
        object->remove(QStringLiteral("uuid"));
    QCOMPARE(exported, expected);
}


void TestLibraryCreation::classFromOrvalinkDefinition_data()
{
    QTest::addColumn<bool>("registerDetailedTypes");
    QTest::newRow("class for the library") << true;
    QTest::newRow("throw-away class") << false;
}


void TestLibraryCreation::classFromOrvalinkDefinition()
{
    QFETCH(bool, registerDetailedTypes);

    // In a raw string the backslash escape in one key reaches the JSON parser untouched. The
    // definition carries no UUID, so the class must get a generated one.
    const QJsonObject definition = QJsonDocument::fromJson(R"({
        "class": "Pump", "package": "Plant::Water", "version": "2.1",
        "inputs": [{"name": "speed", "type": "DOUBLE"}],
        "outputs": [{"name": "pose", "type": "DATA", "detailed_type": "DATA::PROTOBUF::Pose",
                     "specific\u0061tion": "message Pose {}"}],
        "services": [{"name": "prime", "arguments": [{"name": "volume", "type": "INTEGER"}]}]
    })").object();
    const qsizetype typeCount = _library->detailedTypesAsReference().count();
    const qsizetype classCount = _library->classesAsReference().count();
    const qsizetype packageCount = _library->packagesAsReference().count();

    std::unique_ptr<Class> created(_library->createClassFromOrvalinkDefinition(definition, registerDetailedTypes));
    auto* orvClass = qobject_cast<OrvClass*>(created.get());
    QVERIFY(orvClass != nullptr);
    QCOMPARE(orvClass->uuid().size(), 36);
    QCOMPARE(orvClass->name(), QStringLiteral("Pump"));
    QCOMPARE(orvClass->package(), QStringLiteral("Plant::Water"));
    QCOMPARE(s_libraryCreationNames(orvClass->getInputs()), QStringList({"speed"}));
    QCOMPARE(s_libraryCreationNames(orvClass->getOutputs()), QStringList({"pose"}));
    QCOMPARE(orvClass->getServices().size(), 1);
    QCOMPARE(orvClass->getServices().first()->name(), QStringLiteral("prime"));

    // Only the output "pose" names a detailed type, so registering adds one entry; with false the
    // count stays at typeCount.
    QCOMPARE(_library->detailedTypesAsReference().count(), typeCount + (registerDetailedTypes ? 1 : 0));
    QCOMPARE(_library->classesAsReference().count(), classCount);
    // The class names the package Plant::Water, but creating it must not add that package to the
    // library, whichever flag is passed.
    QCOMPARE(_library->packagesAsReference().count(), packageCount);
    QCOMPARE(_library->getClassWithUUID(orvClass->uuid()), nullptr);
    QCOMPARE(orvClass->parent(), nullptr);
}

// The class with Q_OBJECT is defined in a .cpp file, so the .moc include has to follow that
// definition.
QTEST_MAIN(TestLibraryCreation)
#include "tst_librarycreation.moc"
