// The SysML v2 class type, loaded as the program loads it: its plug-in, the inputs and
// outputs of its classes, their JSON (outputs included) through the class and through
// the system file, and the document handler's undoable IO edits on its classes.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/package.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelclassplugin.h>
#include <TarnelFramework/undoredo/undoredo.h>

namespace {

// Checks a plug-in class type end to end: from the plug-in manager that loads it, through direct
// edits of a class's inputs and outputs and their JSON form, to edits made by the document handler
// and undone again. The plug-in is loaded once, and every test then works on a fresh empty
// document held by the handler singleton, with an empty undo stack. Tests compare whole input or
// output lists as one string, so a wrong name, value type or position shows up in the same check.
const QString s_modelweaveType = QStringLiteral("modelweave_class");

// Joins each entry as name:TYPE in list order, for example "altitude:DOUBLE,speed:INTEGER". An
// empty list gives an empty string, which is what the data rows without inputs or outputs expect.
QString s_modelweaveNames(const QList<IO*>& ios)
{
    QStringList names;
    for (IO* io : ios)
        names.append(io->name() + QLatin1Char(':') + IOValueType::instance().enumToString(io->valueType()));
    return names.join(QLatin1Char(','));
}

} // namespace

class TestModelweave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pluginCreatesItsElements();
    void inputsAndOutputs();
    void definitionJson_data();
    void definitionJson();
    void systemFileRoundTrip();
    void handlerEditsAreUndoable();

private:
    static SystemDocumentHandler& handler() { return SystemDocumentHandler::instance(); }
    // Follows the handler's current document, so a reference kept from before init() or cleanup()
    // belongs to a document that has been replaced or cleared.
    static Library& library() { return handler().document()->libraryAsReference(); }
    // The class is not put into the library here: a test that needs it there calls addClass()
    // itself, as the undo test does.
    static Class* newClass() { return library().createClass(s_modelweaveType, QString()); }
};

// Runs once before all tests. The path has to be known before the manager looks for plug-ins and
// loads them; without a loaded plug-in for this type the tests have no class to work on.
void TestModelweave::initTestCase()
{
    PluginManager& manager = PluginManager::instance();
    manager.addPluginPath(QStringLiteral(MODELWEAVE_PLUGIN_DIR));
    manager.initPlugins();
    manager.loadPlugins();
}

void TestModelweave::init()
{
    // The stack is a singleton that outlives a test. It is emptied before the document is
    // exchanged, so no command of the previous test is left behind, and handlerEditsAreUndoable()
    // can count its commands from zero.
    UndoRedo::instance().clear();
    handler().setdocument(handler().createEmptySystemDocument());
    handler().resetChangesCount();
}

void TestModelweave::cleanup()
{
    // Same order as in init(): the commands go first, then the document they were made on.
    UndoRedo::instance().clear();
    handler().clearCurrentDocument();
}

void TestModelweave::pluginCreatesItsElements()
{
    TarnelClassPlugin* plugin = PluginManager::instance().getClassPluginForType(s_modelweaveType);
    QVERIFY(plugin != nullptr);
    QVERIFY(PluginManager::instance().classPluginsAsReference().contains(plugin));
    QCOMPARE(plugin->uuid(), s_modelweaveType);
    QCOMPARE(plugin->name(), QStringLiteral("SysML v2"));

    // The pointer may own the class because the plug-in gives it no parent, which the parent()
    // check below confirms; a parent would delete it as well.
    std::unique_ptr<Class> created(plugin->createClass(QStringLiteral("class-uuid")));
    QVERIFY(created != nullptr);
    // The concrete class is known here only by its meta-object name, since the test includes just
    // the framework's headers.
    QCOMPARE(QLatin1String(created->metaObject()->className()), QLatin1String("ModelweaveClass"));
    QCOMPARE(created->uuid(), QStringLiteral("class-uuid"));
    QCOMPARE(created->plugin(), s_modelweaveType);
    QCOMPARE(created->parent(), nullptr);

    std::unique_ptr<Package> package(plugin->createPackage(QStringLiteral("package-uuid")));
    QVERIFY(package != nullptr);
    QVERIFY(package->isPackage());
    QCOMPARE(package->uuid(), QStringLiteral("package-uuid"));
    QCOMPARE(package->plugin(), s_modelweaveType);
    QCOMPARE(package->parent(), nullptr);
}

void TestModelweave::inputsAndOutputs()
{
    Class* drone = newClass();
    // Counts the requests to recompute conflicts. Creating, renaming and removing an input must
    // each emit exactly one.
    QSignalSpy conflicts(drone, &Class::recomputeConflicts);

    IO* speed = drone->createIO(IOType::INPUT, QStringLiteral("speed"), IOValueType::INTEGER, -1);
    QVERIFY(speed != nullptr);
    QCOMPARE(QLatin1String(speed->metaObject()->className()), QLatin1String("ModelweaveIO"));
    QCOMPARE(speed->section(), QStringLiteral("in"));
    QCOMPARE(conflicts.count(), 1);

    // A taken name, once cleaned, creates nothing.
    QCOMPARE(drone->createIO(IOType::INPUT, QStringLiteral("speed"), IOValueType::DOUBLE, -1), nullptr);
    // The tab is dropped in cleaning, so "spe", tab, "ed" becomes the taken "speed". The refused
    // calls ask for DOUBLE, and the list below still holds the INTEGER input, so nothing was
    // overwritten either.
    QCOMPARE(drone->createIO(IOType::INPUT, QStringLiteral("spe\ted"), IOValueType::DOUBLE, -1), nullptr);
    QCOMPARE(s_modelweaveNames(drone->getInputs()), QStringLiteral("speed:INTEGER"));

    // The expected warning must be announced before the call that emits it; the test also fails if
    // it never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Modelweave::createIO unsupported type.*ATTRIBUTE"));
    QCOMPARE(drone->createIO(IOType::ATTRIBUTE, QStringLiteral("mass"), IOValueType::INTEGER, -1), nullptr);

    // An index inside the list inserts there; others append.
    drone->createIO(IOType::INPUT, QStringLiteral("altitude"), IOValueType::DOUBLE, 0);
    // Index 7 lies past the two inputs present, so "heading" goes to the end.
    drone->createIO(IOType::INPUT, QStringLiteral("heading"), IOValueType::DOUBLE, 7);
    QCOMPARE(s_modelweaveNames(drone->getInputs()), QStringLiteral("altitude:DOUBLE,speed:INTEGER,heading:DOUBLE"));
    // Names are unique per direction only: an output may be called "speed" beside the input of
    // that name.
    IO* thrust = drone->createIO(IOType::OUTPUT, QStringLiteral("speed"), IOValueType::BOOL, -1);
    QVERIFY(thrust != nullptr);
    // Indexes count within the entry's own list: 0 among the outputs, 1 among the inputs behind
    // "altitude".
    QCOMPARE(drone->getIOIndex(thrust), 0);
    QCOMPARE(drone->getIOIndex(speed), 1);
    QCOMPARE(drone->getIO(IOType::INPUT, QString()), nullptr);
    QCOMPARE(drone->getIO(IOType::ATTRIBUTE, QStringLiteral("speed")), nullptr);

    // Moving to its own place does nothing.
    drone->moveIO(IOType::INPUT, 1, 1);
    // Takes the third input to the front and shifts the others down: altitude, speed, heading
    // becomes heading, altitude, speed.
    drone->moveIO(IOType::INPUT, 2, 0);
    QCOMPARE(s_modelweaveNames(drone->getInputs()), QStringLiteral("heading:DOUBLE,altitude:DOUBLE,speed:INTEGER"));

    // A renamed input is found under its new name only.
    conflicts.clear();
    drone->updateIOName(IOType::INPUT, QStringLiteral("speed"), QStringLiteral("velocity"));
    QCOMPARE(drone->getIO(IOType::INPUT, QStringLiteral("velocity")), speed);
    QCOMPARE(drone->getIO(IOType::INPUT, QStringLiteral("speed")), nullptr);
    QCOMPARE(drone->getIO(IOType::OUTPUT, QStringLiteral("speed")), thrust);
    QCOMPARE(conflicts.count(), 1);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("IO not found.*ghost"));
    drone->updateIOName(IOType::INPUT, QStringLiteral("ghost"), QStringLiteral("spirit"));

    // Removing deletes later and asks for the conflicts again.
    conflicts.clear();
    // The guarded pointer turns null once the object is destroyed. It is still set right after
    // removeIO(), and QTRY_VERIFY then runs the event loop until the deferred deletion has
    // happened.
    QPointer<IO> removed = speed;
    drone->removeIO(IOType::INPUT, QStringLiteral("velocity"));
    QCOMPARE(conflicts.count(), 1);
    QCOMPARE(s_modelweaveNames(drone->getInputs()), QStringLiteral("heading:DOUBLE,altitude:DOUBLE"));
    QVERIFY(!removed.isNull());
    QTRY_VERIFY(removed.isNull());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Modelweave::removeIO unsupported type"));
    drone->removeIO(IOType::ATTRIBUTE, QStringLiteral("heading"));
}

// Each row gives a definition object and the two lists expected after reading it, written as
// s_modelweaveNames() writes them. A bad element costs only itself: with "a" of type FLOAT and "b"
// of type BOOL, "b" is still read.
void TestModelweave::definitionJson_data()
{
    QTest::addColumn<QByteArray>("definition");
    QTest::addColumn<QString>("inputs");
    QTest::addColumn<QString>("outputs");
    QTest::newRow("no key") << QByteArray("{}") << QString() << QString();
    QTest::newRow("impulsion input")
        << QByteArray(R"({"in": [{"name": "trigger", "type": "IMPULSION"}]})") << "trigger:IMPULSION" << QString();
    QTest::newRow("unknown value type dropped")
        << QByteArray(R"({"in": [{"name": "a", "type": "FLOAT"}, {"name": "b", "type": "BOOL"}]})") << "b:BOOL"
        << QString();
    QTest::newRow("non-object elements ignored")
        << QByteArray(R"({"in": [3, "x", {"name": "c", "type": "STRING"}, null]})") << "c:STRING" << QString();
    QTest::newRow("in that is no array") << QByteArray(R"({"in": {"name": "c", "type": "STRING"}})") << QString()
                                         << QString();
    QTest::newRow("outputs under out")
        << QByteArray(R"({"in": [{"name": "i", "type": "INTEGER"}], "out": [{"name": "o", "type": "DATA"}]})")
        << "i:INTEGER" << "o:DATA";
}

void TestModelweave::definitionJson()
{
    QFETCH(QByteArray, definition);
    QFETCH(QString, inputs);
    QFETCH(QString, outputs);
    Class* source = newClass();
    // A real export serves as the frame and only its definition is replaced, so the row's
    // definition is the only part that varies.
    QJsonObject json = source->exportToJsonObject();
    json.insert(Class::JSON_KEY_DEFINITION, QJsonDocument::fromJson(definition).object());

    std::unique_ptr<Class> read(newClass());
    QList<JsonDocumentError> errors;
    read->initFromJsonObject(json, &errors, QStringLiteral("class"));
    QCOMPARE(s_modelweaveNames(read->getInputs()), inputs);
    QCOMPARE(s_modelweaveNames(read->getOutputs()), outputs);

    // Written back: each key only with something under it, in the same form.
    const QJsonObject written = read->exportToJsonObject().value(Class::JSON_KEY_DEFINITION).toObject();
    // For the "impulsion input" row this means "in" is written and "out" is absent, not an empty
    // array.
    QCOMPARE(written.contains(QStringLiteral("in")), !inputs.isEmpty());
    QCOMPARE(written.contains(QStringLiteral("out")), !outputs.isEmpty());
    // A second reading shows that what the class writes is also what it reads, with nothing lost
    // or reordered.
    std::unique_ptr<Class> again(newClass());
    again->initFromJsonObject(read->exportToJsonObject(), nullptr, QString());
    QCOMPARE(s_modelweaveNames(again->getInputs()), inputs);
    QCOMPARE(s_modelweaveNames(again->getOutputs()), outputs);
}

void TestModelweave::systemFileRoundTrip()
{
    handler().createPackage(s_modelweaveType, QStringLiteral("uav"), QString(), SystemDocumentColor::GREY,
                            SystemDocumentIcon::ICON_PACKAGE);
    Class* drone = handler().createClass(s_modelweaveType, QStringLiteral("Drone"), QStringLiteral("uav"),
                                         SystemDocumentColor::GREY, SystemDocumentIcon::ICON_CLASS);
    QVERIFY(drone != nullptr);
    drone->createIO(IOType::INPUT, QStringLiteral("speed"), IOValueType::DOUBLE, -1);
    drone->createIO(IOType::INPUT, QStringLiteral("armed"), IOValueType::BOOL, -1);
    drone->createIO(IOType::INPUT, QStringLiteral("label"), IOValueType::STRING, -1);
    drone->createIO(IOType::OUTPUT, QStringLiteral("position"), IOValueType::DATA, -1);

    QList<JsonDocumentError> errors;
    // Loads into a separate document that the test owns, so the class found below is a new object
    // read from the JSON, not the one edited above. It is looked up by its uuid, which therefore
    // has to survive the round trip.
    std::unique_ptr<SystemDocument> loaded(handler().loadDocumentFromSystemJson(handler().toJsonDocument(), errors,
                                                                               QString()));
    QVERIFY(loaded != nullptr);
    QVERIFY2(errors.isEmpty(), qPrintable(QString::number(errors.size())));
    Class* read = loaded->libraryAsReference().getClassWithUUID(drone->uuid());
    QVERIFY(read != nullptr);
    QCOMPARE(read->plugin(), s_modelweaveType);
    QCOMPARE(read->name(), QStringLiteral("Drone"));
    QCOMPARE(read->package(), QStringLiteral("uav"));
    QCOMPARE(s_modelweaveNames(read->getInputs()), QStringLiteral("speed:DOUBLE,armed:BOOL,label:STRING"));
    QCOMPARE(s_modelweaveNames(read->getOutputs()), QStringLiteral("position:DATA"));
}

void TestModelweave::handlerEditsAreUndoable()
{
    Class* drone = newClass();
    drone->setname(QStringLiteral("Drone"));
    library().addClass(drone);
    // Made on the class directly, not through the handler, so it adds no command: the first
    // handler edit below brings the count to 1.
    drone->createIO(IOType::INPUT, QStringLiteral("speed"), IOValueType::INTEGER, -1);
    UndoRedo& stack = UndoRedo::instance();

    const QString before = s_modelweaveNames(drone->getInputs());
    handler().createIO(drone, IOType::INPUT, QStringLiteral("altitude"), IOValueType::DOUBLE, 0);
    QCOMPARE(s_modelweaveNames(drone->getInputs()), QStringLiteral("altitude:DOUBLE,speed:INTEGER"));
    QCOMPARE(stack.count(), 1);

    // Unlike createIO() on the class, which refuses a taken name, the handler's rename makes it
    // unique: "altitude" exists, so "speed" becomes "altitude_1".
    handler().updateIOName(drone, drone->getIO(IOType::INPUT, QStringLiteral("speed")), QStringLiteral("altitude"));
    QCOMPARE(s_modelweaveNames(drone->getInputs()), QStringLiteral("altitude:DOUBLE,altitude_1:INTEGER"));
    QCOMPARE(stack.count(), 2);

    handler().moveIO(drone, drone->getIO(IOType::INPUT, QStringLiteral("altitude_1")), 1, 0);
    QCOMPARE(s_modelweaveNames(drone->getInputs()), QStringLiteral("altitude_1:INTEGER,altitude:DOUBLE"));
    QCOMPARE(stack.count(), 3);

    handler().deleteIO(drone, drone->getIO(IOType::INPUT, QStringLiteral("altitude")));
    QCOMPARE(s_modelweaveNames(drone->getInputs()), QStringLiteral("altitude_1:INTEGER"));
    QCOMPARE(stack.count(), 4);

    // The states from the newest edit back to the oldest. The first undo must bring the deleted
    // "altitude" back with its DOUBLE type and at its old index 1; the fourth ends at the list
    // taken before any handler edit.
    const QStringList expected{QStringLiteral("altitude_1:INTEGER,altitude:DOUBLE"),
                               QStringLiteral("altitude:DOUBLE,altitude_1:INTEGER"),
                               QStringLiteral("altitude:DOUBLE,speed:INTEGER"), before};
    for (const QString& state : expected) {
        stack.undo();
        QCOMPARE(s_modelweaveNames(drone->getInputs()), state);
    }
}

QTEST_MAIN(TestModelweave)

#include "tst_modelweave.moc"
