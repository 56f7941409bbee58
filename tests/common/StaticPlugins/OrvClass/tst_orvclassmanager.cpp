// The class manager of the agent class type and its undo commands, pushed on
// the real undo stack with a document installed in the handler.

#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>
#include <QPointF>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <functional>

#include <TarnelFramework/document/reservedclasstype.h>
#include <TarnelFramework/document/library/detailedtype.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/package.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include <StaticPlugins/OrvClass/orvclass.h>
#include <StaticPlugins/OrvClass/orvclassio.h>
#include <StaticPlugins/OrvClass/orvclassmanager.h>
#include <StaticPlugins/OrvClass/orvclassreply.h>
#include <StaticPlugins/OrvClass/orvclassservice.h>
#include <StaticPlugins/OrvClass/orvclassserviceargument.h>
#include <StaticPlugins/OrvClass/qmlsortfilterdetailedtype.h>
#include <StaticPlugins/OrvClass/undoredo/orvclassdetailedtypecommands.h>

#include "tarneltestplugins.h"

namespace {

// The using-declaration makes _getString callable from outside, so categoriesAndSearchProxy() can
// check the string that the filter gives for a single object without going through the model.
class OrvClassManagerTestSortFilter : public QmlSortFilterDetailedType
{
public:
    using QmlSortFilterDetailedType::_getString;
};

} // namespace


// Qt Test runs init() before and cleanup() after each test function, and once per data row, so a
// row starts with a fresh document, an empty undo stack and a change count of zero. The undo stack
// and the document handler are singletons shared by the tests, which is why those two slots reset
// them. Tests prepare objects with direct setters, which leave the history alone, then call the
// manager and compare the undo count with the number of real changes.
class TestOrvClassManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void constraintTypeChanges_data();
    void constraintTypeChanges();
    void constraintTypeWithoutValueIsDirect();
    void constraintValueTexts_data();
    void constraintValueTexts();
    void descriptions_data();
    void descriptions();
    void createAndRegisterDetailedType();
    void detailedTypeEdits();
    void commandsFindTheirObjectsAgain_data();
    void commandsFindTheirObjectsAgain();
    void duplicates();
    void valueTypeHookClearsTheConstraint();
    void categoriesAndSearchProxy();
    void classFromDefinitionUndoRedo_data();
    void classFromDefinitionUndoRedo();

private:
    // Makes the IO directly on the class, so that it adds nothing to the undo stack. The result is
    // null if the class hands back something that is not an OrvClassIO.
    OrvClassIO* addIO(IOType::Value type, const QString& name, IOValueType::Value valueType);
    DetailedType* addType(const QString& fullName, const QString& definitionText);

    // Both pointers are valid only between init() and cleanup(). A test that removes the class
    // from the library must not use _class afterwards; it copies the UUID first.
    OrvClass* _class = nullptr;
    Library* _library = nullptr;
};


void TestOrvClassManager::initTestCase()
{
    // This has to come before the first init(), which asks the library for a class of a reserved
    // type and fails the test if it gets none.
    TarnelTestPlugins::ensureLoaded();
}


void TestOrvClassManager::init()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // The document goes in before library() is asked for, since the library under test is the one
    // the handler gives for this new document.
    handler.setdocument(new SystemDocument());
    _library = handler.library();
    QVERIFY(_library != nullptr);
    // The cast gives null for a class of another type as well as for no class at all, so the check
    // below covers both. A failed check in init() makes Qt Test skip the test function.
    _class = qobject_cast<OrvClass*>(_library->createClass(ReservedClassType::ORV_CLASS, QString()));
    QVERIFY(_class != nullptr);
    _class->setname(QStringLiteral("Tank"));
    // descriptions() looks up "fill", "volume", "filled" and "ok" by these names, so a change to
    // this definition has to be made there too.
    _class->loadServiceFromJson(
        QJsonDocument::fromJson(R"({"name": "fill", "arguments": [{"name": "volume", "type": "DOUBLE"}],
            "replies": [{"name": "filled", "arguments": [{"name": "ok", "type": "BOOL"}]}]})")
            .object(),
        -1, nullptr, QString());
    _library->addClass(_class);
    // This comes last, so that nothing done while building the class counts. The tests compare
    // undoRedo.count() and changesCount() with absolute numbers such as 1 or 5, which hold only if
    // both start at zero.
    UndoRedo::instance().clear();
    handler.resetChangesCount();
}


void TestOrvClassManager::cleanup()
{
    // The stack outlives the document. Clearing it first keeps commands that refer to this
    // document's objects from being undone against the next one.
    UndoRedo::instance().clear();
    SystemDocumentHandler::instance().clearCurrentDocument();
    _class = nullptr;
    _library = nullptr;
}


OrvClassIO* TestOrvClassManager::addIO(IOType::Value type, const QString& name, IOValueType::Value valueType)
{
    return qobject_cast<OrvClassIO*>(_class->createIO(type, name, valueType, -1));
}


// The full name has the form value type, category, name: "STRING::JSON::Payload" gives a type
// whose category detailedTypeEdits() reads as JSON. The type is filled in before it joins the
// library, and no command is pushed. The returned pointer is the library's own object, so tests
// may compare it with what getDetailedType() returns.
DetailedType* TestOrvClassManager::addType(const QString& fullName, const QString& definitionText)
{
    auto* detailedType = new DetailedType();
    detailedType->loadFullName(fullName);
    detailedType->setdefinitionText(definitionText);
    _library->addDetailedType(detailedType);
    return detailedType;
}


void TestOrvClassManager::constraintTypeChanges_data()
{
    // Enum values travel through the table as int and are cast back in the test. A null toValue
    // means that the new constraint type keeps no value.
    QTest::addColumn<int>("ioType");
    QTest::addColumn<int>("valueType");
    QTest::addColumn<int>("fromType");
    QTest::addColumn<QVariant>("fromValue");
    QTest::addColumn<int>("toType");
    QTest::addColumn<bool>("pushed");
    QTest::addColumn<QVariant>("toValue");

    // A range is stored as a point, and going to a single bound keeps its x: QPoint(3, 9) becomes
    // 3.
    QTest::newRow("integer range to min") << int(IOType::INPUT) << int(IOValueType::INTEGER)
                                          << int(IOConstraintType::RANGE) << QVariant(QPoint(3, 9))
                                          << int(IOConstraintType::MIN) << true << QVariant(3);
    // Here too x is the part that is kept, so QPoint(2, 8) becomes 2.
    QTest::newRow("integer range to max") << int(IOType::INPUT) << int(IOValueType::INTEGER)
                                          << int(IOConstraintType::RANGE) << QVariant(QPoint(2, 8))
                                          << int(IOConstraintType::MAX) << true << QVariant(2);
    // A single bound fills both ends of the new range, so 2.5 becomes QPointF(2.5, 2.5). DOUBLE
    // IOs use QPointF, while INTEGER ones use QPoint, as in the next row.
    QTest::newRow("double max to range") << int(IOType::OUTPUT) << int(IOValueType::DOUBLE)
                                         << int(IOConstraintType::MAX) << QVariant(2.5)
                                         << int(IOConstraintType::RANGE) << true << QVariant(QPointF(2.5, 2.5));
    QTest::newRow("integer min to range") << int(IOType::INPUT) << int(IOValueType::INTEGER)
                                          << int(IOConstraintType::MIN) << QVariant(4)
                                          << int(IOConstraintType::RANGE) << true << QVariant(QPoint(4, 4));
    QTest::newRow("double min to none") << int(IOType::OUTPUT) << int(IOValueType::DOUBLE)
                                        << int(IOConstraintType::MIN) << QVariant(1.5)
                                        << int(IOConstraintType::NONE) << true << QVariant();
    // A numeric range has no counterpart as a pattern, so the value is dropped rather than turned
    // into text.
    QTest::newRow("integer range to regexp") << int(IOType::INPUT) << int(IOValueType::INTEGER)
                                             << int(IOConstraintType::RANGE) << QVariant(QPoint(1, 2))
                                             << int(IOConstraintType::REGEXP) << true << QVariant();
    QTest::newRow("string regexp to none") << int(IOType::ATTRIBUTE) << int(IOValueType::STRING)
                                           << int(IOConstraintType::REGEXP) << QVariant(QStringLiteral("^a+$"))
                                           << int(IOConstraintType::NONE) << true << QVariant();
    // Choosing the type that is already set must leave the value 4 alone and add no step to the
    // history.
    QTest::newRow("same type") << int(IOType::INPUT) << int(IOValueType::INTEGER) << int(IOConstraintType::MIN)
                               << QVariant(4) << int(IOConstraintType::MIN) << false << QVariant(4);
}


void TestOrvClassManager::constraintTypeChanges()
{
    QFETCH(int, ioType);
    QFETCH(int, valueType);
    QFETCH(int, fromType);
    QFETCH(QVariant, fromValue);
    QFETCH(int, toType);
    QFETCH(bool, pushed);
    QFETCH(QVariant, toValue);

    OrvClassIO* io = addIO(IOType::Value(ioType), QStringLiteral("level"), IOValueType::Value(valueType));
    QVERIFY(io != nullptr);
    // The starting constraint is set directly, so that the only command on the stack can be the
    // one from the manager. The type is set before its value.
    io->setconstraintType(IOConstraintType::Value(fromType));
    io->setconstraintValue(fromValue);
    UndoRedo& undoRedo = UndoRedo::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();

    OrvClassManager::instance().updateIOConstraintType(_class, io, IOConstraintType::Value(toType));
    // Type and value change together in one command; two commands would leave a state between them
    // where the value does not fit the type.
    QCOMPARE(undoRedo.count(), pushed ? 1 : 0);
    QCOMPARE(handler.changesCount(), pushed ? 1 : 0);
    QCOMPARE(int(io->constraintType()), toType);
    QCOMPARE(io->constraintValue(), toValue);
    QCOMPARE(io->constraintValue().isNull(), toValue.isNull());
    // The row without a command ends here, as there is nothing on the stack to undo.
    if (!pushed)
        return;

    // Undo needs the old value from the command itself, since it cannot be worked out from the new
    // one: after QPoint(3, 9) has become 3, the 9 is no longer on the IO.
    undoRedo.undo();
    QCOMPARE(handler.changesCount(), 0);
    QCOMPARE(int(io->constraintType()), fromType);
    QCOMPARE(io->constraintValue(), fromValue);
    undoRedo.redo();
    QCOMPARE(handler.changesCount(), 1);
    QCOMPARE(int(io->constraintType()), toType);
    QCOMPARE(io->constraintValue(), toValue);
}


void TestOrvClassManager::constraintTypeWithoutValueIsDirect()
{
    OrvClassManager& manager = OrvClassManager::instance();
    UndoRedo& undoRedo = UndoRedo::instance();
    OrvClassIO* input = addIO(IOType::INPUT, QStringLiteral("count"), IOValueType::INTEGER);
    OrvClassIO* attribute = addIO(IOType::ATTRIBUTE, QStringLiteral("tag"), IOValueType::STRING);

    // With no value yet, the change of type is written straight to the IO and leaves the history
    // empty. It becomes undoable only together with the first value.
    manager.updateIOConstraintType(_class, input, IOConstraintType::MAX);
    QCOMPARE(input->constraintType(), IOConstraintType::MAX);
    QCOMPARE(undoRedo.count(), 0);
    // The text "7" is turned into the integer 7 because the IO is an INTEGER. The last argument
    // matters only for ranges, so it is empty here.
    manager.updateIOConstraintValue(_class, input, QStringLiteral("7"), QString());
    QCOMPARE(undoRedo.count(), 1);
    QCOMPARE(input->constraintValue(), QVariant(7));
    // This single undo goes back to NONE, not to MAX: the command for the value also covers the
    // type that was chosen directly before it. Redo likewise brings back both MAX and 7.
    undoRedo.undo();
    QCOMPARE(input->constraintType(), IOConstraintType::NONE);
    QVERIFY(input->constraintValue().isNull());
    undoRedo.redo();
    QCOMPARE(input->constraintType(), IOConstraintType::MAX);
    QCOMPARE(input->constraintValue(), QVariant(7));

    // Showing the constraint editor picks a type that fits, outside the history.
    undoRedo.clear();
    // The redo above left the type at MAX. It is put back to NONE so that the manager has to pick
    // one itself.
    input->setconstraintType(IOConstraintType::NONE);
    // A spy records only signals sent after it is made, so both must exist before the calls below.
    QSignalSpy inputShown(input, &OrvClassIO::forceConstraintTextfieldVisible);
    QSignalSpy attributeShown(attribute, &OrvClassIO::forceConstraintTextfieldVisible);
    manager.forceIOConstraintVisible(input);
    manager.forceIOConstraintVisible(attribute);
    // The pick follows the value type: the INTEGER input gets MIN and the STRING attribute gets
    // REGEXP.
    QCOMPARE(input->constraintType(), IOConstraintType::MIN);
    QCOMPARE(attribute->constraintType(), IOConstraintType::REGEXP);
    QCOMPARE(inputShown.count(), 1);
    QCOMPARE(attributeShown.count(), 1);
    QCOMPARE(undoRedo.count(), 0);
}


void TestOrvClassManager::constraintValueTexts_data()
{
    QTest::addColumn<int>("valueType");
    QTest::addColumn<int>("constraintType");
    QTest::addColumn<QString>("text");
    // The second text, used as the upper end of a range and left empty in the other rows.
    QTest::addColumn<QString>("bonus");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("integer min") << int(IOValueType::INTEGER) << int(IOConstraintType::MIN) << "12" << ""
                                 << QVariant(12);
    // Text that is not a number becomes 0 rather than no value. The result is not null, so this
    // row still expects a command.
    QTest::newRow("integer max, not a number") << int(IOValueType::INTEGER) << int(IOConstraintType::MAX) << "abc"
                                               << "" << QVariant(0);
    QTest::newRow("double min") << int(IOValueType::DOUBLE) << int(IOConstraintType::MIN) << "-0.75" << ""
                                << QVariant(-0.75);
    // The first text gives x and the second gives y, so "-2" and "5" become QPoint(-2, 5).
    QTest::newRow("integer range") << int(IOValueType::INTEGER) << int(IOConstraintType::RANGE) << "-2" << "5"
                                   << QVariant(QPoint(-2, 5));
    QTest::newRow("double range") << int(IOValueType::DOUBLE) << int(IOConstraintType::RANGE) << "0.5" << "1.25"
                                  << QVariant(QPointF(0.5, 1.25));
    QTest::newRow("regexp") << int(IOValueType::STRING) << int(IOConstraintType::REGEXP) << "^[a-z]+ (x)$" << ""
                            << QVariant(QStringLiteral("^[a-z]+ (x)$"));
    // Without a constraint type the text "12" is ignored: the value stays null and nothing is
    // pushed.
    QTest::newRow("none") << int(IOValueType::INTEGER) << int(IOConstraintType::NONE) << "12" << "" << QVariant();
}


void TestOrvClassManager::constraintValueTexts()
{
    QFETCH(int, valueType);
    QFETCH(int, constraintType);
    QFETCH(QString, text);
    QFETCH(QString, bonus);
    QFETCH(QVariant, expected);

    OrvClassIO* io = addIO(IOType::INPUT, QStringLiteral("value"), IOValueType::Value(valueType));
    // Setting the type directly leaves the value empty, so the value update below is the first
    // change the manager sees.
    io->setconstraintType(IOConstraintType::Value(constraintType));
    OrvClassManager::instance().updateIOConstraintValue(_class, io, text, bonus);
    // A null expected value also stands for "no command", which spares the table a separate
    // column.
    QCOMPARE(UndoRedo::instance().count(), expected.isNull() ? 0 : 1);
    QCOMPARE(io->constraintValue(), expected);
    // The type is compared as well because QVariant treats equal numbers of different types as
    // equal: an integer 12 and a double 12.0 would both pass the line above.
    QCOMPARE(io->constraintValue().typeId(), expected.typeId());
    QCOMPARE(int(io->constraintType()), constraintType);

    // These two checks do not depend on the row. "(a" has an unclosed group and is refused, while
    // an empty pattern counts as valid.
    QVERIFY(!OrvClassManager::instance().isRegexValid(QStringLiteral("(a")));
    QVERIFY(OrvClassManager::instance().isRegexValid(QString()));
}


void TestOrvClassManager::descriptions_data()
{
    // The kind selects a branch in descriptions(). The last branch there is a plain else, so a new
    // or misspelt kind would silently test the reply argument.
    QTest::addColumn<QString>("kind");
    QTest::newRow("input") << "io";
    QTest::newRow("service") << "service";
    QTest::newRow("service argument") << "serviceArgument";
    QTest::newRow("reply") << "reply";
    QTest::newRow("reply argument") << "replyArgument";
}


void TestOrvClassManager::descriptions()
{
    QFETCH(QString, kind);

    OrvClassManager& manager = OrvClassManager::instance();
    OrvClassIO* io = addIO(IOType::INPUT, QStringLiteral("speed"), IOValueType::DOUBLE);
    auto* service = qobject_cast<OrvClassService*>(_class->getService(QStringLiteral("fill")));
    auto* serviceArgument = qobject_cast<OrvClassServiceArgument*>(service->getArgument(QStringLiteral("volume")));
    auto* reply = qobject_cast<OrvClassReply*>(service->getReply(QStringLiteral("filled")));
    auto* replyArgument = qobject_cast<OrvClassServiceArgument*>(reply->getArgument(QStringLiteral("ok")));
    QVERIFY(io && service && serviceArgument && reply && replyArgument);

    // Two functions, one that writes and one that reads, let the same undo sequence below run on
    // all five kinds of object. The lambdas that write capture local variables by reference, so
    // they must not outlive this method.
    std::function<void(const QString&)> update;
    std::function<QString()> current;
    if (kind == "io")
    {
        update = [&](const QString& text) { manager.updateIODescription(_class, io, text); };
        current = [io] { return io->description(); };
    }
    else if (kind == "service")
    {
        update = [&](const QString& text) { manager.updateServiceDescription(_class, service, text); };
        current = [service] { return service->description(); };
    }
    else if (kind == "serviceArgument")
    {
        update = [&](const QString& text) {
            manager.updateServiceArgumentDescription(_class, service, serviceArgument, text);
        };
        current = [serviceArgument] { return serviceArgument->description(); };
    }
    else if (kind == "reply")
    {
        update = [&](const QString& text) { manager.updateReplyDescription(_class, service, reply, text); };
        current = [reply] { return reply->description(); };
    }
    else
    {
        update = [&](const QString& text) {
            manager.updateReplyArgumentDescription(_class, service, reply, replyArgument, text);
        };
        current = [replyArgument] { return replyArgument->description(); };
    }

    UndoRedo& undoRedo = UndoRedo::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    const QString original = current();
    // Writing back the text that is already there must not create a step or mark the document as
    // changed.
    update(original);
    QCOMPARE(undoRedo.count(), 0);
    QCOMPARE(handler.hasChanges(), false);

    // Two edits in a row on the same object stay two commands. If they were merged, the first undo
    // would skip "first" and land on the original text.
    update(QStringLiteral("<p>first</p>"));
    update(QStringLiteral("<p>second</p>"));
    QCOMPARE(undoRedo.count(), 2);
    QCOMPARE(handler.changesCount(), 2);
    QCOMPARE(current(), QStringLiteral("<p>second</p>"));
    undoRedo.undo();
    QCOMPARE(current(), QStringLiteral("<p>first</p>"));
    undoRedo.undo();
    QCOMPARE(current(), original);
    // Undo also takes back the count of changes, so a document that is fully undone counts as
    // unchanged.
    QCOMPARE(handler.changesCount(), 0);
    undoRedo.redo();
    QCOMPARE(current(), QStringLiteral("<p>first</p>"));
}


void TestOrvClassManager::createAndRegisterDetailedType()
{
    OrvClassIO* io = addIO(IOType::OUTPUT, QStringLiteral("pose"), IOValueType::DATA);
    const qsizetype typeCount = _library->detailedTypesAsReference().count();
    UndoRedo& undoRedo = UndoRedo::instance();

    // Making the type, adding it to the library and setting it on the IO form one step, so a
    // single undo has to reverse all of it.
    OrvClassManager::instance().createAndRegisterDetailedType(_class, io, DetailedTypeCategory::PROTOBUF,
                                                              QStringLiteral("Pose"), QStringLiteral("message Pose {}"));
    QCOMPARE(undoRedo.count(), 1);
    QCOMPARE(undoRedo.text(0), QStringLiteral("Create & register detailed type"));
    DetailedType* created = io->detailedType();
    QVERIFY(created != nullptr);
    // The UUID is copied now because undo takes the type out of the library; from there on the
    // test no longer touches the created pointer.
    const QString uuid = created->uuid();
    QCOMPARE(_library->getDetailedType(uuid), created);
    // The first part comes from the IO, whose value type is DATA; the category and the name come
    // from the arguments.
    QCOMPARE(created->fullyQualifiedName(), QStringLiteral("DATA::PROTOBUF::Pose"));
    QCOMPARE(created->definitionText(), QStringLiteral("message Pose {}"));

    undoRedo.undo();
    QCOMPARE(io->detailedType(), nullptr);
    QCOMPARE(_library->getDetailedType(uuid), nullptr);
    QCOMPARE(_library->detailedTypesAsReference().count(), typeCount);

    undoRedo.redo();
    QVERIFY(io->detailedType() != nullptr);
    // Redo must bring the type back under the same UUID, since that is how it is looked up in the
    // library. The test compares UUIDs rather than pointers, so the object itself may be a new
    // one.
    QCOMPARE(io->detailedType()->uuid(), uuid);
    QCOMPARE(_library->getDetailedType(uuid), io->detailedType());
    QCOMPARE(io->detailedType()->fullyQualifiedName(), QStringLiteral("DATA::PROTOBUF::Pose"));
}


void TestOrvClassManager::detailedTypeEdits()
{
    OrvClassManager& manager = OrvClassManager::instance();
    UndoRedo& undoRedo = UndoRedo::instance();
    OrvClassIO* io = addIO(IOType::INPUT, QStringLiteral("payload"), IOValueType::STRING);
    DetailedType* json = addType(QStringLiteral("STRING::JSON::Payload"), QStringLiteral("v1"));
    DetailedType* other = addType(QStringLiteral("STRING::XML::Other"), QString());

    // Eight calls follow but only five change something: the type is set, its category goes from
    // JSON to ZEROMQ, its text from "v1" to "v2", the type is replaced, and the type is cleared.
    // The other three must leave no command.
    manager.updateIODetailedType(_class, io, json);
    manager.updateIODetailedTypeCategory(_class, io, json, DetailedTypeCategory::JSON); // unchanged
    manager.updateIODetailedTypeCategory(_class, io, json, DetailedTypeCategory::ZEROMQ);
    manager.updateIODetailedTypeDefinitionText(_class, io, json, QStringLiteral("v1")); // unchanged
    manager.updateIODetailedTypeDefinitionText(_class, io, json, QStringLiteral("v2"));
    manager.updateIODetailedType(_class, io, other);
    manager.clearIODetailedType(_class, io);
    manager.clearIODetailedType(_class, io); // nothing left to clear
    QCOMPARE(undoRedo.count(), 5);
    QCOMPARE(io->detailedType(), nullptr);
    // Clearing only unlinks the type from the IO; the type itself stays in the library.
    QCOMPARE(_library->getDetailedType(other->uuid()), other);

    // The five steps are taken back last first. Category and text belong to the type and not to
    // the IO, so they are read from json.
    undoRedo.undo();
    QCOMPARE(io->detailedType(), other);
    undoRedo.undo();
    QCOMPARE(io->detailedType(), json);
    undoRedo.undo();
    QCOMPARE(json->definitionText(), QStringLiteral("v1"));
    undoRedo.undo();
    QCOMPARE(json->category(), DetailedTypeCategory::JSON);
    undoRedo.undo();
    QCOMPARE(io->detailedType(), nullptr);
    QCOMPARE(SystemDocumentHandler::instance().changesCount(), 0);
    // Redoing everything ends with the IO cleared, yet json keeps the edits made while it was
    // linked: ZEROMQ and "v2".
    while (undoRedo.canRedo())
        undoRedo.redo();
    QCOMPARE(json->category(), DetailedTypeCategory::ZEROMQ);
    QCOMPARE(json->definitionText(), QStringLiteral("v2"));
    QCOMPARE(io->detailedType(), nullptr);
    QCOMPARE(SystemDocumentHandler::instance().changesCount(), 5);
}


void TestOrvClassManager::commandsFindTheirObjectsAgain_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::newRow("description of a removed output") << "removedOutput";
    QTest::newRow("class removed from the library") << "removedClass";
    QTest::newRow("output removed and made again") << "recreatedOutput";
    QTest::newRow("clear undone after the type left the library") << "clearedTypeGone";
}


// Objects are changed behind the back of the undo stack here, so a command must look up its class,
// IO and type again when it runs, and cope when one of them is gone. A pointer kept from the time
// of the push would fail these scenarios.
void TestOrvClassManager::commandsFindTheirObjectsAgain()
{
    QFETCH(QString, scenario);

    OrvClassManager& manager = OrvClassManager::instance();
    UndoRedo& undoRedo = UndoRedo::instance();
    OrvClassIO* flow = addIO(IOType::OUTPUT, QStringLiteral("flow"), IOValueType::INTEGER);
    // Copied up front because one scenario removes the class, and the expected warnings need its
    // UUID.
    const QString classUuid = _class->uuid();

    if (scenario == "removedOutput")
    {
        manager.updateIODescription(_class, flow, QStringLiteral("<p>litres</p>"));
        // The output is removed directly, so the stack still holds a description command whose
        // target no longer exists.
        _class->removeIO(IOType::OUTPUT, QStringLiteral("flow"));
        // The expected warning has to be announced before the undo that prints it. Qt Test fails
        // the test if the message never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\"OUTPUT\" \"flow\" doesn't exist in "
                                                                             "class \"%1\"$")
                                                                  .arg(classUuid)));
        undoRedo.undo();
        // The step counts as undone although there was no output to change.
        QCOMPARE(SystemDocumentHandler::instance().changesCount(), 0);
    }
    else if (scenario == "removedClass")
    {
        manager.updateIODescription(_class, flow, QStringLiteral("<p>litres</p>"));
        QVERIFY(_library->removeClass(classUuid));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Class \"%1\" does not exist in library$").arg(classUuid)));
        undoRedo.undo();
    }
    else if (scenario == "recreatedOutput")
    {
        // A command on an IO that had no detailed type; the IO is then made again under its name.
        DetailedType* type = addType(QStringLiteral("INTEGER::CUSTOM::Litres"), QString());
        manager.updateIODetailedType(_class, flow, type);
        _class->removeIO(IOType::OUTPUT, QStringLiteral("flow"));
        OrvClassIO* again = addIO(IOType::OUTPUT, QStringLiteral("flow"), IOValueType::INTEGER);
        // The new output gets the type directly. Without that it would start with no type, and the
        // undo below would have nothing to show.
        again->setdetailedType(type);
        undoRedo.undo();
        // The command reaches the new object, which has the same IO type and name as the one it
        // was pushed for. Going back to "no type" must clear it rather than do nothing.
        QCOMPARE(again->detailedType(), nullptr);
        undoRedo.redo();
        QCOMPARE(again->detailedType(), type);
    }
    else
    {
        DetailedType* type = addType(QStringLiteral("INTEGER::CUSTOM::Litres"), QString());
        const QString typeUuid = type->uuid();
        // Set directly, so that the clear is the only command on the stack.
        flow->setdetailedType(type);
        manager.clearIODetailedType(_class, flow);
        QCOMPARE(flow->detailedType(), nullptr);
        _library->removeDetailedType(typeUuid);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(
                                 QStringLiteral("^Detailed type \"%1\" does not exist in library$").arg(typeUuid)));
        undoRedo.undo();
        // When the type to put back is missing, undoing a clear warns and leaves the IO without
        // one. Undoing a duplication differs: duplicates() expects it to bring the missing type
        // back.
        QCOMPARE(flow->detailedType(), nullptr);
    }
}


void TestOrvClassManager::duplicates()
{
    OrvClassManager& manager = OrvClassManager::instance();
    UndoRedo& undoRedo = UndoRedo::instance();
    OrvClassIO* io = addIO(IOType::INPUT, QStringLiteral("image"), IOValueType::DATA);
    DetailedType* frame = addType(QStringLiteral("DATA::PROTOBUF::frame"), QStringLiteral("message Frame {}"));
    io->setdetailedType(frame);

    manager.duplicateIODetailedType(_class, io, frame);
    DetailedType* first = io->detailedType();
    QVERIFY(first != nullptr && first != frame);
    // The copy gets a number after the name: "frame" gives "frame_1".
    QCOMPARE(first->name(), QStringLiteral("frame_1"));
    QCOMPARE(first->category(), DetailedTypeCategory::PROTOBUF);
    QCOMPARE(first->definitionText(), QStringLiteral("message Frame {}"));
    // Copying a copy counts on from its number, giving "frame_2" and not "frame_1_1".
    manager.duplicateIODetailedType(_class, io, first);
    QCOMPARE(io->detailedType()->name(), QStringLiteral("frame_2"));
    // Both UUIDs are taken while the copies are still in the library, as the undos below remove
    // them.
    const QString secondUuid = io->detailedType()->uuid();
    const QString firstUuid = first->uuid();

    // Undo takes each copy out of the library; redo brings back the same copy.
    const qsizetype withCopies = _library->detailedTypesAsReference().count();
    undoRedo.undo();
    QCOMPARE(io->detailedType(), first);
    QCOMPARE(_library->getDetailedType(secondUuid), nullptr);
    undoRedo.undo();
    QCOMPARE(io->detailedType(), frame);
    QCOMPARE(_library->getDetailedType(firstUuid), nullptr);
    QCOMPARE(_library->detailedTypesAsReference().count(), withCopies - 2);
    undoRedo.redo();
    undoRedo.redo();
    QCOMPARE(_library->detailedTypesAsReference().count(), withCopies);
    // The same UUIDs and names must return. Making the copies afresh on redo would give the right
    // count but other identities.
    QCOMPARE(io->detailedType()->uuid(), secondUuid);
    QCOMPARE(io->detailedType()->name(), QStringLiteral("frame_2"));
    QCOMPARE(_library->getDetailedType(firstUuid)->name(), QStringLiteral("frame_1"));

    // A source that left the library comes back on undo.
    undoRedo.undo();
    undoRedo.undo();
    QCOMPARE(io->detailedType(), frame);
    // One redo puts the IO back on "frame_1", with "frame" as the type that the next undo has to
    // restore.
    undoRedo.redo();
    // Unlinks the IO directly, so that a type found on it after the undo can only have been set by
    // the command.
    io->setdetailedType(nullptr);
    // Taken before the removal, after which frame is no longer used.
    const QString frameUuid = frame->uuid();
    _library->removeDetailedType(frameUuid);
    // The command must hold enough to rebuild the source, because the library no longer has it:
    // UUID, full name and definition text are all checked below.
    undoRedo.undo();
    QVERIFY(io->detailedType() != nullptr);
    QCOMPARE(io->detailedType()->uuid(), frameUuid);
    QCOMPARE(io->detailedType()->fullyQualifiedName(), QStringLiteral("DATA::PROTOBUF::frame"));
    QCOMPARE(io->detailedType()->definitionText(), QStringLiteral("message Frame {}"));
}


void TestOrvClassManager::valueTypeHookClearsTheConstraint()
{
    OrvClassIO* io = addIO(IOType::INPUT, QStringLiteral("level"), IOValueType::INTEGER);
    io->setconstraintType(IOConstraintType::MIN);
    io->setconstraintValue(4);
    QVERIFY(_class->hasUndoRedoCommandsWhenUpdatingIOValueType());

    // The hook is called directly with a new value type, while the IO itself stays INTEGER. What
    // is tested is only that MIN and 4 are dropped in one step that undo can bring back.
    _class->applyUndoRedoCommandsAfterUpdatingIOValueType(io, IOValueType::DOUBLE);
    QCOMPARE(UndoRedo::instance().count(), 1);
    QCOMPARE(io->constraintType(), IOConstraintType::NONE);
    QVERIFY(io->constraintValue().isNull());
    UndoRedo::instance().undo();
    QCOMPARE(io->constraintType(), IOConstraintType::MIN);
    QCOMPARE(io->constraintValue(), QVariant(4));
}


void TestOrvClassManager::categoriesAndSearchProxy()
{
    const ZqEnumListModel<DetailedTypeCategory>& categories =
        OrvClassManager::instance().allDetailedTypeCategoriesAsReference();
    QCOMPARE(categories.rowCount(), 5);
    // The role is looked up by its name, so the test does not depend on the number that the model
    // gives it.
    const int valueRole = categories.roleNames().key("value");
    QList<int> values;
    for (int row = 0; row < categories.rowCount(); ++row)
        values.append(categories.data(categories.index(row, 0), valueRole).toInt());
    // The order is checked along with the content, so a reordered list fails too.
    QCOMPARE(values, QList<int>({DetailedTypeCategory::CUSTOM, DetailedTypeCategory::JSON,
                                 DetailedTypeCategory::PROTOBUF, DetailedTypeCategory::ZEROMQ,
                                 DetailedTypeCategory::XML}));

    addType(QStringLiteral("STRING::JSON::Alpha"), QString());
    addType(QStringLiteral("STRING::JSON::Beta"), QString());
    OrvClassManagerTestSortFilter proxy;
    proxy.setSourceModel(_library->detailedTypes());
    // The lower-case pattern finds "Alpha", so the search ignores case; "Beta" does not contain
    // it, which leaves one row.
    proxy.setsearchPattern(QStringLiteral("alp"));
    QCOMPARE(proxy.rowCount(), 1);
    // The filter works on the short name and not on "STRING::JSON::Alpha". If it used the full
    // name, a pattern such as "json" would match both types.
    QCOMPARE(proxy._getString(_library->detailedTypesAsReference().toList().first()), QStringLiteral("Alpha"));
    // An object that is not a detailed type gives an empty string.
    QCOMPARE(proxy._getString(_class), QString());
}

namespace {

// The library's detailed types, classes and packages, by UUID, with what identifies them.
QStringList s_orvClassManagerLibraryState(Library& library)
{
    QStringList state;
    for (DetailedType* detailedType : library.detailedTypesAsReference())
        state << QStringLiteral("type %1 %2 %3").arg(detailedType->uuid(), detailedType->fullyQualifiedName(),
                                                     detailedType->definitionText());
    for (Class* systemClass : library.classesAsReference()) {
        QString ios;
        // Only an OrvClass adds its IOs to the line; any other class is listed by UUID and name
        // alone.
        if (auto* orvClass = qobject_cast<OrvClass*>(systemClass)) {
            // Writing the type's UUID next to each IO makes a broken or changed link show up as a
            // difference, even when the set of types is the same.
            for (IO* io : orvClass->getInputs() + orvClass->getOutputs() + orvClass->getAttributes())
                ios += QStringLiteral(" %1=%2").arg(io->name(), io->detailedTypeUuid());
        }
        state << QStringLiteral("class %1 %2%3").arg(systemClass->uuid(), systemClass->fullyQualifiedName(), ios);
    }
    for (Package* package : library.packagesAsReference())
        state << QStringLiteral("package %1 %2").arg(package->uuid(), package->fullyQualifiedName());
    // Undo and redo may put objects back in another order, so the lines are sorted and two states
    // differ only by content.
    state.sort();
    return state;
}

} // namespace


void TestOrvClassManager::classFromDefinitionUndoRedo_data()
{
    QTest::addColumn<QByteArray>("definition");
    QTest::addColumn<int>("typesAdded");
    QTest::addColumn<int>("packagesAdded");

    // The library holds "STRING::JSON::Payload" with the text "v1" (see below).
    QTest::newRow("no detailed type") << QByteArray(R"({"name": "Valve", "inputs": [{"name": "open", "type": "BOOL"}]})")
                                      << 0 << 0;
    // Full name and text both match the type already there, so it is reused and nothing is added.
    QTest::newRow("type the library holds") << QByteArray(R"({"name": "Valve",
        "inputs": [{"name": "in", "type": "STRING", "detailed_type": "STRING::JSON::Payload", "specific\u0061tion": "v1"}]})")
                                            << 0 << 0;
    // The name alone is not enough to share a type: "v2" differs from "v1", so a second type with
    // the same full name is added.
    QTest::newRow("same type name, other text") << QByteArray(R"({"name": "Valve",
        "inputs": [{"name": "in", "type": "STRING", "detailed_type": "STRING::JSON::Payload", "specific\u0061tion": "v2"}]})")
                                                << 1 << 0;
    // Three types are new: the payloads "v3" and "v4", and Pose. Both payloads count although
    // their inputs share the name "in". "Plant::Water" adds two packages, one for each part of the
    // path.
    QTest::newRow("new types in new packages") << QByteArray(R"({"class": "Pump", "package": "Plant::Water",
        "inputs": [{"name": "in", "type": "STRING", "detailed_type": "STRING::JSON::Payload", "specific\u0061tion": "v3"},
                   {"name": "in", "type": "STRING", "detailed_type": "STRING::JSON::Payload", "specific\u0061tion": "v4"}],
        "outputs": [{"name": "pose", "type": "DATA", "detailed_type": "DATA::PROTOBUF::Pose",
                     "specific\u0061tion": "message Pose {}"}]})")
                                               << 3 << 2;
}


void TestOrvClassManager::classFromDefinitionUndoRedo()
{
    QFETCH(QByteArray, definition);
    QFETCH(int, typesAdded);
    QFETCH(int, packagesAdded);

    // Added before the first snapshot and without a command, so this type belongs to the state
    // that undo must return to.
    addType(QStringLiteral("STRING::JSON::Payload"), QStringLiteral("v1"));
    const QStringList before = s_orvClassManagerLibraryState(*_library);
    const qsizetype typeCount = _library->detailedTypesAsReference().count();
    const qsizetype packageCount = _library->packagesAsReference().count();

    Class* created = SystemDocumentHandler::instance().createClassWithOrvalinkDefinition(
        QJsonDocument::fromJson(definition).object(), nullptr);
    QVERIFY(created != nullptr);
    // The UUID is kept because the class is looked up again after the cycles, when the created
    // pointer may no longer be the object in the library.
    const QString createdUuid = created->uuid();
    const QStringList after = s_orvClassManagerLibraryState(*_library);
    QCOMPARE(_library->detailedTypesAsReference().count(), typeCount + typesAdded);
    QCOMPARE(_library->packagesAsReference().count(), packageCount + packagesAdded);

    // Undo leaves the library as it was; redo gives back the very same objects.
    for (int cycle = 0; cycle < 5; ++cycle) {
        // One undo has to take back the class together with the types and packages that came with
        // it.
        UndoRedo::instance().undo();
        QCOMPARE(s_orvClassManagerLibraryState(*_library), before);
        UndoRedo::instance().redo();
        QCOMPARE(s_orvClassManagerLibraryState(*_library), after);
    }

    // Every IO of the class names a type of the library, and the type is set on it.
    auto* redone = qobject_cast<OrvClass*>(_library->getClassWithUUID(createdUuid));
    QVERIFY(redone != nullptr);
    for (IO* io : redone->getInputs() + redone->getOutputs()) {
        // An IO without a detailed type, such as "open" in the first row, has nothing to look up.
        if (io->detailedTypeUuid().isEmpty())
            continue;
        QVERIFY(_library->getDetailedType(io->detailedTypeUuid()) != nullptr);
        // The pointers are compared, so an equal copy of the type would not do: the IO must refer
        // to the library's own object.
        QCOMPARE(io->detailedType(), _library->getDetailedType(io->detailedTypeUuid()));
    }
}


// Generates main() with an application object and runs the private slots. The .moc file is
// included after it because a class with Q_OBJECT that is declared in a .cpp file needs its
// generated code in the same file.
QTEST_MAIN(TestOrvClassManager)
#include "tst_orvclassmanager.moc"
