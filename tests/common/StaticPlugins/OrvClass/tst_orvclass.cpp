// The agent class type: creation, lookup, removal, order and renaming of its
// items, its details sections, its JSON and the definitions of running agents,
// the constraints of its IOs and the detailed types those definitions name.

#include <functional>
#include <memory>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <TarnelFramework/document/ioconstrainttype.h>
#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/reservedclasstype.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/detailedtype.h>
#include <TarnelFramework/document/library/documentsection.h>
#include <TarnelFramework/document/library/documentsectionemptyblock.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/tarnelutils.h>

#include <StaticPlugins/OrvClass/orvclass.h>
#include <StaticPlugins/OrvClass/orvclassio.h>
#include <StaticPlugins/OrvClass/orvclassreply.h>
#include <StaticPlugins/OrvClass/orvclassservice.h>
#include <StaticPlugins/OrvClass/orvclassserviceargument.h>

namespace {

// Opens the readers that the document model calls, so that they can be given a
// path of their own.
class ReadableOrvClass : public OrvClass
{
public:
    using OrvClass::OrvClass;
    using OrvClass::_customInitFromJson;
    using OrvClass::_customInitFromOrvalinkDefinition;
};

// The reduction keeps the order of the list and drops what else an error carries, so a test can
// compare a whole reading with a plain QStringList. Because the comparison is of the full list, an
// extra, missing or reordered message fails the test.
QStringList messagesOf(const QList<JsonDocumentError>& errors)
{
    QStringList messages;
    for (const JsonDocumentError& error : errors)
        messages.append(error.message);
    return messages;
}

// Parses a JSON literal whose outermost value is an object. An array would parse without error and
// come back as an empty object, so tests that need an array wrap it in an object and take it out
// by key.
QJsonObject objectOf(const char* json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(json), &error);
    // A typing mistake in a literal stops the run here. Without this check the reader under test
    // would get an empty object, and a test that expects little or no content could pass for the
    // wrong reason.
    if (error.error != QJsonParseError::NoError)
        qFatal("bad JSON in test: %s", json);
    return document.object();
}

// "i:name:TYPE; o:...; a:...; s:name" in list order.
QString contentOf(const OrvClass& orvClass)
{
    // The kinds come in a fixed order, inputs, outputs, attributes, then services, whatever the
    // order of creation. Within a kind the order is that of the class. An output "o" made before
    // an input "i", both BOOL, gives "i:i:BOOL; o:o:BOOL", and a class without items gives an
    // empty string.
    QStringList parts;
    // The lambda appends to the list captured by reference. The arg() overload with three strings
    // fills the places in a single pass, so an IO name that itself contains "%3" is not filled a
    // second time.
    const auto addIOs = [&parts](const char* prefix, const QList<IO*>& ios) {
        for (IO* io : ios)
            parts << QStringLiteral("%1:%2:%3").arg(QLatin1String(prefix), io->name(),
                                                    IOValueType::instance().enumToString(io->valueType()));
    };
    addIOs("i", orvClass.getInputs());
    addIOs("o", orvClass.getOutputs());
    addIOs("a", orvClass.getAttributes());
    for (Service* service : orvClass.getServices())
        parts << QStringLiteral("s:%1").arg(service->name());
    return parts.join(QStringLiteral("; "));
}

// Gives null when the IO is null or is not an OrvClassIO. Most callers dereference the result at
// once, so an IO of another class would crash the test there; createIO() is where this type is
// checked explicitly.
OrvClassIO* orvIO(IO* io)
{
    return qobject_cast<OrvClassIO*>(io);
}

// Shared by the classes of the tests. None of these classes is added to the library, so several
// may carry the same UUID at one time, as the writer and the copy in jsonRoundTrip() do.
const QString s_uuid = QStringLiteral("4a8d3e1c-0000-4000-8000-000000000001");

} // namespace


// Qt Test runs the private slots as tests in the order of their declaration and gives some names a
// meaning: init() and cleanup() run around each test and each data row, and a slot ending in _data
// supplies the rows of the test it is named after. Renaming one half of such a pair breaks the
// link without a compile error.
class TestOrvClass : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void createIO();
    void removeIO();
    void moveAndRenameIOs();
    void lookupIsExactPerKind();
    void sectionsAndBlockUrls();
    void servicesMakeAgentClassItems();
    void jsonRoundTrip();
    void emptyDefinition();
    void plainTextDescriptionsBecomeHtml();
    void readingMessages_data();
    void readingMessages();
    void constraintReading_data();
    void constraintReading();
    void constraintReadingIgnoresUserLocale();
    void constraintTypeCategories();
    void changesRaiseConflictsBeforeTheirSignal();
    void possibleConstraints_data();
    void possibleConstraints();
    void constraintTextForms();
    void detailedTypesOfDefinition();
    void detailedTypeWithOtherDefinitionText();
    void detailedTypesOfTemporaryClass();
    void detailedTypesOfRenamedAndParameterEntries();
    void manyEntriesOfOneName();

private:
    // Asks the handler again on each call, because init() installs a new document for each test. A
    // library pointer kept from one test would not belong to the document of the next.
    Library* library() const { return SystemDocumentHandler::instance().library(); }
    // Returns the added type so that a test can compare pointers with it later. The test does not
    // delete it.
    DetailedType* addLibraryType(const QString& fullName, const QString& definitionText);
};


// Gives each test, and each row of a data-driven test, an empty document of its own, so that
// detailed types and the flag for non-undoable changes do not carry over. When the check here
// fails, Qt Test skips the test function that would have followed.
void TestOrvClass::init()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.setdocument(handler.createEmptySystemDocument());
    QVERIFY(library() != nullptr);
}


// Runs after a failed test as well, so a check that returns early from a test still leaves the
// handler without the document used there.
void TestOrvClass::cleanup()
{
    SystemDocumentHandler::instance().clearCurrentDocument();
}


// Builds a type from a full name such as "STRING::JSON::Payload" and hands it to the library. Name
// and text are set before the type is added, so the library receives it complete.
DetailedType* TestOrvClass::addLibraryType(const QString& fullName, const QString& definitionText)
{
    auto* detailedType = new DetailedType();
    detailedType->loadFullName(fullName);
    detailedType->setdefinitionText(definitionText);
    library()->addDetailedType(detailedType);
    return detailedType;
}


// Covers the rules of createIO(): uniqueness within a kind, the value types an attribute may have,
// the meaning of the index, and the link from a new IO to the class's recomputeConflicts signal.
void TestOrvClass::createIO()
{
    OrvClass orvClass(s_uuid);
    // The spy counts from here on, so the first creation must bring it to 1, and the refused
    // duplicate below must leave it there.
    QSignalSpy classConflicts(&orvClass, &Class::recomputeConflicts);

    IO* level = orvClass.createIO(IOType::INPUT, QStringLiteral("level"), IOValueType::INTEGER, -1);
    QVERIFY(orvIO(level) != nullptr);
    QCOMPARE(level->type(), IOType::INPUT);
    QCOMPARE(classConflicts.count(), 1);

    // A name in use within the kind is refused, the same name of another kind is not.
    QCOMPARE(orvClass.createIO(IOType::INPUT, QStringLiteral("level"), IOValueType::DOUBLE, -1), nullptr);
    // The refused call must leave the first "level" as it was: still the sole input, and still
    // INTEGER although the second call asked for DOUBLE.
    QCOMPARE(orvClass.getInputs(), QList<IO*>{level});
    QCOMPARE(level->valueType(), IOValueType::INTEGER);
    QCOMPARE(classConflicts.count(), 1);
    // Inputs and outputs have separate sets of names. The kind is therefore part of a lookup, and
    // getIO() with OUTPUT must give this object and not the input.
    IO* outputLevel = orvClass.createIO(IOType::OUTPUT, QStringLiteral("level"), IOValueType::INTEGER, -1);
    QVERIFY(outputLevel != nullptr);
    QCOMPARE(orvClass.getIO(IOType::OUTPUT, QStringLiteral("level")), outputLevel);

    // Attributes hold a value: no impulsion, no unknown type. Inputs may be impulsions.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cannot create an Attribute of type.*IMPULSION")));
    QCOMPARE(orvClass.createIO(IOType::ATTRIBUTE, QStringLiteral("a"), IOValueType::IMPULSION, -1), nullptr);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cannot create an Attribute of type.*UNKNOWN")));
    QCOMPARE(orvClass.createIO(IOType::ATTRIBUTE, QStringLiteral("a"), IOValueType::UNKNOWN, -1), nullptr);
    QVERIFY(orvClass.getAttributes().isEmpty());
    // The name "a" is still usable here, since the two refused attributes were not added and an
    // input would not clash with an attribute in any case.
    QVERIFY(orvClass.createIO(IOType::INPUT, QStringLiteral("a"), IOValueType::IMPULSION, -1) != nullptr);

    // Negative, count and beyond append; 0 inserts first.
    IO* end1 = orvClass.createIO(IOType::INPUT, QStringLiteral("end1"), IOValueType::BOOL, 2);
    // There are three inputs at this point, level, a and end1, so index 99 is beyond the end and
    // appends. For end1 the index 2 was equal to the count and appended too.
    IO* end2 = orvClass.createIO(IOType::INPUT, QStringLiteral("end2"), IOValueType::BOOL, 99);
    IO* first = orvClass.createIO(IOType::INPUT, QStringLiteral("first"), IOValueType::BOOL, 0);
    // Index 1 puts the new input between "first" and "level". Starting from level, a, end1, end2,
    // the two inserts give first, second, level, a, end1, end2.
    IO* second = orvClass.createIO(IOType::INPUT, QStringLiteral("second"), IOValueType::BOOL, 1);
    QCOMPARE(contentOf(orvClass), QStringLiteral("i:first:BOOL; i:second:BOOL; i:level:INTEGER; i:a:IMPULSION; "
                                                 "i:end1:BOOL; i:end2:BOOL; o:level:INTEGER"));
    QCOMPARE(orvClass.getIOIndex(first), 0);
    QCOMPARE(orvClass.getIOIndex(end2), 5);
    // An index counts within the kind of the IO, so the single output is at 0 although six inputs
    // exist.
    QCOMPARE(orvClass.getIOIndex(outputLevel), 0);
    Q_UNUSED(end1)
    Q_UNUSED(second)

    // A change of a created IO reaches the class.
    classConflicts.clear();
    // Two changes, a description and a constraint type, must give two signals of the class, one
    // for each. The description setter belongs to OrvClassIO, hence the cast.
    orvIO(level)->setdescription(QStringLiteral("<p>level</p>"));
    orvIO(level)->setconstraintType(IOConstraintType::MIN);
    QCOMPARE(classConflicts.count(), 2);
}


// Covers removal by kind and name, and the life of the removed IO: it leaves the class at once but
// is destroyed later.
void TestOrvClass::removeIO()
{
    OrvClass orvClass(s_uuid);
    orvClass.createIO(IOType::OUTPUT, QStringLiteral("a"), IOValueType::INTEGER, -1);
    // QPointer becomes null when the object is destroyed, which lets the test see the moment of
    // deletion without touching freed memory.
    QPointer<IO> b = orvClass.createIO(IOType::OUTPUT, QStringLiteral("b"), IOValueType::INTEGER, -1);
    QSignalSpy classConflicts(&orvClass, &Class::recomputeConflicts);

    // Both calls find nothing: the first name does not exist, and "b" exists as an output but not
    // as an input. Neither may remove an item or raise a signal.
    orvClass.removeIO(IOType::OUTPUT, QStringLiteral("missing"));
    orvClass.removeIO(IOType::INPUT, QStringLiteral("b"));
    QCOMPARE(orvClass.getOutputs().size(), 2);
    QCOMPARE(classConflicts.count(), 0);

    orvClass.removeIO(IOType::OUTPUT, QStringLiteral("b"));
    QCOMPARE(classConflicts.count(), 1);
    QCOMPARE(contentOf(orvClass), QStringLiteral("o:a:INTEGER"));
    QCOMPARE(orvClass.getIO(IOType::OUTPUT, QStringLiteral("b")), nullptr);
    QVERIFY(!b.isNull()); // still usable by whoever handled the removal
    // Once gone from the class, its changes no longer reach it.
    b->setname(QStringLiteral("c"));
    QCOMPARE(classConflicts.count(), 1);
    // The macro runs the event loop while it waits, and that is what lets the pending deletion
    // take place. Until control returns to the loop the object stays alive, as the check right
    // after the removal shows.
    QTRY_VERIFY_WITH_TIMEOUT(b.isNull(), 5000);
    // The name is free again.
    QVERIFY(orvClass.createIO(IOType::OUTPUT, QStringLiteral("b"), IOValueType::INTEGER, -1) != nullptr);
}


// Covers moves and renames for IOs and services. The destination index of a move is the position
// of the item after the move.
void TestOrvClass::moveAndRenameIOs()
{
    OrvClass orvClass(s_uuid);
    // Inputs and attributes get the same three names, so that a move or rename applied to the
    // wrong kind would show in the content string.
    for (const char* name : {"a", "b", "c"}) {
        orvClass.createIO(IOType::INPUT, QLatin1String(name), IOValueType::INTEGER, -1);
        orvClass.createIO(IOType::ATTRIBUTE, QLatin1String(name), IOValueType::INTEGER, -1);
    }

    // The pattern draws inputs and outputs in their order: moving one of them tells it
    // once; attributes are not drawn.
    orvClass.setpattern(new SystemView(QStringLiteral("4a8d3e1c-0000-4000-8000-0000000000ff"), QStringLiteral("p")));
    // The spy is created after the pattern is set, so any signal raised by setting it is not
    // counted.
    QSignalSpy patternUpdates(&orvClass, &Class::patternUpdated);

    // A move to the same index must be a complete no-op. Watching both removed and moved rows
    // covers a model that moves in place as well as one that takes the row out and inserts it
    // again.
    QSignalSpy inputsRemoved(orvClass.inputs(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inputsMoved(orvClass.inputs(), &QAbstractItemModel::rowsMoved);
    orvClass.moveIO(IOType::INPUT, 2, 2);
    QCOMPARE(inputsRemoved.count() + inputsMoved.count(), 0);
    QCOMPARE(patternUpdates.count(), 0);

    // Taking "a" from 0 to 2 turns a, b, c into b, c, a. The same change of an input or output
    // would have to raise patternUpdated.
    orvClass.moveIO(IOType::ATTRIBUTE, 0, 2);
    QCOMPARE(patternUpdates.count(), 0);
    // Taking "c" from 2 to 0 turns a, b, c into c, a, b, and the pattern is told once for the
    // whole move, not once for a removal and again for an insertion.
    orvClass.moveIO(IOType::INPUT, 2, 0);
    QCOMPARE(patternUpdates.count(), 1);
    QCOMPARE(contentOf(orvClass), QStringLiteral("i:c:INTEGER; i:a:INTEGER; i:b:INTEGER; "
                                                 "a:b:INTEGER; a:c:INTEGER; a:a:INTEGER"));
    QCOMPARE(orvClass.getIOIndex(orvClass.getIO(IOType::ATTRIBUTE, QStringLiteral("a"))), 2);

    orvClass.createIO(IOType::OUTPUT, QStringLiteral("a"), IOValueType::INTEGER, -1);
    IO* output = orvClass.getIO(IOType::OUTPUT, QStringLiteral("a"));
    // The rename works on the existing object. The pointer taken before stays valid, and lookups
    // must follow the name: "a" finds nothing and "b" finds the same object.
    orvClass.updateIOName(IOType::OUTPUT, QStringLiteral("a"), QStringLiteral("b"));
    QCOMPARE(output->name(), QStringLiteral("b"));
    QCOMPARE(orvClass.getIO(IOType::OUTPUT, QStringLiteral("a")), nullptr);
    QCOMPARE(orvClass.getIO(IOType::OUTPUT, QStringLiteral("b")), output);
    // Only the output was renamed.
    QVERIFY(orvClass.getIO(IOType::INPUT, QStringLiteral("a")) != nullptr);

    // An expected warning has to be announced before the call that prints it. Each announcement
    // covers one message, and the test fails if that message never comes, so the warning is part
    // of what is checked.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^IO not found")));
    orvClass.updateIOName(IOType::OUTPUT, QStringLiteral("a"), QStringLiteral("z"));
    QCOMPARE(orvClass.getIO(IOType::OUTPUT, QStringLiteral("z")), nullptr);

    // Services move and rename the same way.
    orvClass.createService(QStringLiteral("s1"), QJsonArray(), -1, nullptr, QString());
    // The arguments after the name are the JSON of the service arguments, the index, the list that
    // collects errors and the path used in messages. A null list with an empty path asks for no
    // messages.
    Service* s2 = orvClass.createService(QStringLiteral("s2"), QJsonArray(), -1, nullptr, QString());
    orvClass.moveService(1, 0);
    QCOMPARE(orvClass.getServiceIndex(s2), 0);
    orvClass.updateServiceName(QStringLiteral("s2"), QStringLiteral("s3"));
    QCOMPARE(orvClass.getService(QStringLiteral("s3")), s2);
    QCOMPARE(orvClass.getService(QStringLiteral("s2")), nullptr);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Service not found")));
    // The name "s2" was given up by the rename above, so this call finds no service and must warn.
    orvClass.updateServiceName(QStringLiteral("s2"), QStringLiteral("s4"));
}


// Names are compared with their case, and an empty name finds nothing. This holds for IOs and for
// services.
void TestOrvClass::lookupIsExactPerKind()
{
    OrvClass orvClass(s_uuid);
    IO* speed = orvClass.createIO(IOType::INPUT, QStringLiteral("Speed"), IOValueType::DOUBLE, -1);
    Service* service = orvClass.createService(QStringLiteral("Start"), QJsonArray(), -1, nullptr, QString());

    QCOMPARE(orvClass.getIO(IOType::INPUT, QStringLiteral("Speed")), speed);
    QCOMPARE(orvClass.getIO(IOType::INPUT, QStringLiteral("speed")), nullptr);
    QCOMPARE(orvClass.getIO(IOType::OUTPUT, QStringLiteral("Speed")), nullptr);
    QCOMPARE(orvClass.getIO(IOType::INPUT, QString()), nullptr);
    QCOMPARE(orvClass.getService(QStringLiteral("Start")), service);
    QCOMPARE(orvClass.getService(QStringLiteral("start")), nullptr);
    QCOMPARE(orvClass.getService(QString()), nullptr);

    // Services are unique by name too.
    QCOMPARE(orvClass.createService(QStringLiteral("Start"), QJsonArray(), -1, nullptr, QString()), nullptr);
    // Deletion takes the service itself, unlike removeIO(), which takes a kind and a name. The
    // pointer must not be used after this call.
    orvClass.deleteService(service);
    QCOMPARE(orvClass.getService(QStringLiteral("Start")), nullptr);
    QVERIFY(orvClass.getServices().isEmpty());
}


// Compares the class with a plain Class, so the test does not depend on how many sections the base
// class has, nor on their names.
void TestOrvClass::sectionsAndBlockUrls()
{
    OrvClass orvClass(s_uuid);
    // The reference object has the same UUID but another class type, so what differs in the
    // sections comes from the agent class.
    Class plainClass(QStringLiteral("other_type"), s_uuid);
    const QList<DocumentSection*> baseSections = plainClass.getSections();
    const QList<DocumentSection*> sections = orvClass.getSections();

    QStringList baseNames;
    for (DocumentSection* section : baseSections)
        baseNames << section->name();
    QStringList names;
    QStringList titles;
    for (DocumentSection* section : sections) {
        names << section->name();
        titles << section->title();
    }
    // The sections of the base class come first and in their own order, and the four of the agent
    // class follow. Inserting one in front or reordering them fails here.
    QCOMPARE(names, baseNames + QStringList({"inputs", "outputs", "attributes", "services"}));
    QCOMPARE(titles.mid(baseNames.size()), (QStringList{"Inputs", "Outputs", "Attributes", "Services"}));
    // getSections() makes new section objects and the caller owns them. The names and titles are
    // copied above, so the sections can go before the comparison of URLs starts.
    qDeleteAll(sections);
    qDeleteAll(baseSections);

    IO* io = orvClass.createIO(IOType::OUTPUT, QStringLiteral("o"), IOValueType::DOUBLE, -1);
    Service* service = orvClass.createService(QStringLiteral("s"), QJsonArray(), -1, nullptr, QString());
    QCOMPARE(orvClass.getSectionBlockUrl(io), QUrl(QStringLiteral("qrc:/qml/OrvClass/Blocks/IOABlock.qml")));
    QCOMPARE(orvClass.getSectionBlockTableOfContentsEntryUrl(io),
             QUrl(QStringLiteral("qrc:/qml/OrvClass/BlockEntries/IOABlockEntry.qml")));
    QCOMPARE(orvClass.getSectionBlockUrl(service), QUrl(QStringLiteral("qrc:/qml/OrvClass/Blocks/ServiceBlock.qml")));
    QCOMPARE(orvClass.getSectionBlockTableOfContentsEntryUrl(service),
             QUrl(QStringLiteral("qrc:/qml/OrvClass/BlockEntries/ServiceBlockEntry.qml")));

    // A block that is neither an IO nor a service of the agent class must get the URL the base
    // class gives. The last check makes sure that the two are not equal merely because both are
    // empty.
    DocumentSectionEmptyBlock otherBlock;
    QCOMPARE(orvClass.getSectionBlockUrl(&otherBlock), plainClass.getSectionBlockUrl(&otherBlock));
    QCOMPARE(orvClass.getSectionBlockTableOfContentsEntryUrl(&otherBlock),
             plainClass.getSectionBlockTableOfContentsEntryUrl(&otherBlock));
    QVERIFY(!orvClass.getSectionBlockUrl(&otherBlock).isEmpty());
}


// The same item classes must come from both ways of making a service, a direct createService()
// with JSON arguments and loadServiceFromJson(). A plain base item would lack the description that
// the agent class adds to arguments.
void TestOrvClass::servicesMakeAgentClassItems()
{
    OrvClass orvClass(s_uuid);
    // objectOf() returns objects, so the array is wrapped under the key "a" and taken out again.
    // The second argument has no description, which must not count as an error.
    const QJsonArray arguments = objectOf(R"({"a": [{"name": "x", "type": "INTEGER", "description": "<html><p>x</p></html>"},
                                                    {"name": "y", "type": "STRING"}]})")
                                     .value("a")
                                     .toArray();
    QList<JsonDocumentError> errors;
    Service* service = orvClass.createService(QStringLiteral("move"), arguments, -1, &errors, QStringLiteral("P"));
    QVERIFY(qobject_cast<OrvClassService*>(service) != nullptr);
    QVERIFY(errors.isEmpty());
    QCOMPARE(service->argumentsAsReference().count(), 2);
    for (ServiceArgument* argument : service->argumentsAsReference())
        QVERIFY(qobject_cast<OrvClassServiceArgument*>(argument) != nullptr);
    auto* x = qobject_cast<OrvClassServiceArgument*>(service->getArgument(QStringLiteral("x")));
    // The text already is HTML and has to be kept character for character.
    QCOMPARE(x->description(), QStringLiteral("<html><p>x</p></html>"));

    // A description change of an argument reaches the class.
    QSignalSpy classConflicts(&orvClass, &Class::recomputeConflicts);
    x->setdescription(QStringLiteral("<p>new</p>"));
    // The change passes from the argument through its service to the class, and must arrive once.
    // A second connection along this path would make the count 2.
    QCOMPARE(classConflicts.count(), 1);

    // Replies read by a service, and their arguments, are of the agent class too.
    orvClass.loadServiceFromJson(objectOf(R"({"name": "stop", "replies": [
                                                 {"name": "done", "arguments": [{"name": "ok", "type": "BOOL"}]}]})"),
                                 -1, nullptr, QString());
    // The service is looked up by name because the reading call is not used for its result here.
    Service* stop = orvClass.getService(QStringLiteral("stop"));
    QVERIFY(qobject_cast<OrvClassService*>(stop) != nullptr);
    // The count is checked first, since first() on an empty list is not allowed.
    QCOMPARE(stop->repliesAsReference().count(), 1);
    Reply* done = stop->repliesAsReference().toList().first();
    QVERIFY(qobject_cast<OrvClassReply*>(done) != nullptr);
    QVERIFY(qobject_cast<OrvClassServiceArgument*>(done->getArgument(QStringLiteral("ok"))) != nullptr);
}


// Writes a class with one item of each kind, reads it into a second class and compares both the
// JSON and the values. The constraints cover the three written forms: a range, a bound and a
// regular expression.
void TestOrvClass::jsonRoundTrip()
{
    OrvClass orvClass(s_uuid);
    orvClass.setname(QStringLiteral("Tank"));
    auto* input = orvIO(orvClass.createIO(IOType::INPUT, QStringLiteral("level"), IOValueType::INTEGER, -1));
    // The constraint type is set before the value. A change between kinds of constraint can clear
    // the value, as constraintTypeCategories() shows, so the reverse order could lose it.
    input->setconstraintType(IOConstraintType::RANGE);
    // An integer range is held in a QPoint, with x as the lower and y as the upper bound, so (-3,
    // 7) is written as "[-3,7]". A range of a DOUBLE uses QPointF in the same way.
    input->setconstraintValue(QPoint(-3, 7));
    input->setdescription(QStringLiteral("<html><body><p>Level <b>now</b></p></body></html>"));
    // This test adds no type with this UUID to the library. The writer and the reader must carry
    // the text through unchanged even so.
    input->setdetailedTypeUuid(QStringLiteral("0b7c2a6e-1111-4222-8333-444455556666"));
    auto* output = orvIO(orvClass.createIO(IOType::OUTPUT, QStringLiteral("e"), IOValueType::DOUBLE, -1));
    output->setconstraintType(IOConstraintType::MAX);
    // More digits than the text form keeps: the constraint is written with six significant digits
    // as "max 2.71828".
    output->setconstraintValue(2.718281828);
    auto* attribute = orvIO(orvClass.createIO(IOType::ATTRIBUTE, QStringLiteral("tag"), IOValueType::STRING, -1));
    attribute->setconstraintType(IOConstraintType::REGEXP);
    attribute->setconstraintValue(QStringLiteral("^[a-z]+$"));
    orvClass.loadServiceFromJson(objectOf(R"({"name": "fill", "description": "<html><p>Fill</p></html>",
        "arguments": [{"name": "volume", "type": "DOUBLE", "description": "<html><p>in litres</p></html>"}],
        "replies": [{"name": "filled", "arguments": [{"name": "ok", "type": "BOOL"}]}]})"),
                                 -1, nullptr, QString());

    const QJsonObject json = orvClass.exportToJsonObject();
    const QJsonObject definition = json.value(QStringLiteral("definition")).toObject();
    const QJsonObject inputJson = definition.value("inputs").toArray().first().toObject();
    QCOMPARE(inputJson.value("constraint").toString(), QStringLiteral("[-3,7]"));
    QCOMPARE(inputJson.value("detailed_type").toString(), input->detailedTypeUuid());
    QCOMPARE(inputJson.value("description").toString(), input->description());
    QCOMPARE(definition.value("outputs").toArray().first().toObject().value("constraint").toString(),
             QStringLiteral("max 2.71828"));
    QCOMPARE(definition.value("attributes").toArray().first().toObject().value("constraint").toString(),
             QStringLiteral("~ ^[a-z]+$"));

    ReadableOrvClass copy(s_uuid);
    QList<JsonDocumentError> errors;
    // Reads the whole class JSON, while _customInitFromJson() in the other tests takes just the
    // object stored under "definition".
    copy.initFromJsonObject(json, &errors, QStringLiteral("P"));
    QCOMPARE(messagesOf(errors), QStringList());
    QCOMPARE(contentOf(copy), QStringLiteral("i:level:INTEGER; o:e:DOUBLE; a:tag:STRING; s:fill"));
    // The rounding happens once. The copy reads 2.71828, and writing that gives "max 2.71828"
    // again, so the two definitions are equal although the bound in memory differs from the first
    // one.
    QCOMPARE(copy.exportToJsonObject().value("definition").toObject(), definition);

    auto* inputCopy = orvIO(copy.getIO(IOType::INPUT, QStringLiteral("level")));
    QCOMPARE(inputCopy->constraintType(), IOConstraintType::RANGE);
    QCOMPARE(inputCopy->constraintValue(), QVariant(QPoint(-3, 7)));
    QCOMPARE(inputCopy->detailedTypeUuid(), input->detailedTypeUuid());
    auto* outputCopy = orvIO(copy.getIO(IOType::OUTPUT, QStringLiteral("e")));
    QCOMPARE(outputCopy->constraintType(), IOConstraintType::MAX);
    // The copy holds the value of the written text, not the 2.718281828 that was set.
    QCOMPARE(outputCopy->constraintValue().toDouble(), 2.71828);
    auto* argument = qobject_cast<OrvClassServiceArgument*>(
        copy.getService(QStringLiteral("fill"))->getArgument(QStringLiteral("volume")));
    QCOMPARE(argument->description(), QStringLiteral("<html><p>in litres</p></html>"));
    QCOMPARE(copy.getService(QStringLiteral("fill"))->repliesAsReference().count(), 1);
}


// An empty class writes an empty object, without empty arrays for its kinds, and reading an empty
// object leaves a class with no items.
void TestOrvClass::emptyDefinition()
{
    OrvClass empty(s_uuid);
    QCOMPARE(empty.exportToJsonObject().value("definition").toObject(), QJsonObject());

    // Reading replaces the whole content.
    ReadableOrvClass orvClass(s_uuid);
    QPointer<IO> io = orvClass.createIO(IOType::INPUT, QStringLiteral("i"), IOValueType::INTEGER, -1);
    orvClass.createService(QStringLiteral("s"), QJsonArray(), -1, nullptr, QString());
    QList<JsonDocumentError> errors;
    // Both kinds of content, an IO and a service, exist before the call, so a reader that only
    // adds to the class would leave them in the content string.
    orvClass._customInitFromJson(QJsonObject(), &errors, QStringLiteral("P"));
    QVERIFY(errors.isEmpty());
    QCOMPARE(contentOf(orvClass), QString());
    // Reading destroys the old items before it returns. This differs from removeIO(), where the
    // object lives on until the event loop runs.
    QVERIFY(io.isNull());
    QCOMPARE(orvClass.getIO(IOType::INPUT, QStringLiteral("i")), nullptr);
}


// Covers the conversion of descriptions while reading and its effect on the document: a converted
// text differs from the saved file, so the handler must report a change that cannot be undone.
void TestOrvClass::plainTextDescriptionsBecomeHtml()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    const QJsonObject html = objectOf(R"({
        "inputs": [{"name": "i", "type": "BOOL", "description": "<html><p>i</p></html>"}],
        "services": [{"name": "s", "description": "<html><p>s</p></html>",
                      "arguments": [{"name": "a", "type": "BOOL", "description": "<html><p>a</p></html>"}]}]})");
    ReadableOrvClass orvClass(s_uuid);
    orvClass._customInitFromJson(html, nullptr, QString());
    // The document is new from init() and the three descriptions are HTML already, so reading them
    // must not set the flag.
    QVERIFY(!handler.hasNonUndoableChanges());

    // Each plain text is stored as HTML, which the file does not hold yet.
    for (const char* json : {R"({"inputs": [{"name": "i", "type": "BOOL", "description": "Level"}]})",
                             R"({"services": [{"name": "s", "description": "Level"}]})",
                             R"({"services": [{"name": "s", "arguments": [{"name": "a", "type": "BOOL",
                                                                           "description": "Level"}]}]})"}) {
        // The flag is cleared before each reading. Otherwise the first conversion would hide a
        // missing report for the service or for its argument.
        handler.sethasNonUndoableChanges(false);
        orvClass._customInitFromJson(objectOf(json), nullptr, QString());
        QVERIFY2(handler.hasNonUndoableChanges(), json);
    }
    // The same class object is read into each time and each reading replaces the content, so it
    // now holds the last literal, the service "s" with the argument "a".
    auto* argument = qobject_cast<OrvClassServiceArgument*>(
        orvClass.getService(QStringLiteral("s"))->getArgument(QStringLiteral("a")));
    QVERIFY(argument->description().contains(QStringLiteral("<html>")));
    // Taking the plain text out of the stored HTML must give back what the JSON held.
    QCOMPARE(TarnelUtils::plainTextFromRichText(argument->description()), QStringLiteral("Level"));

    // A built-in class is never saved: its service descriptions change no document.
    handler.sethasNonUndoableChanges(false);
    // The class has to be immutable before it reads, as the flag is decided during the reading.
    // The text is still converted, which the last check shows.
    orvClass.setimmutable(true);
    orvClass._customInitFromJson(objectOf(R"({"services": [{"name": "s", "description": "Level"}]})"), nullptr,
                                 QString());
    QVERIFY(!handler.hasNonUndoableChanges());
    QVERIFY(orvClass.getService(QStringLiteral("s"))->description().contains(QStringLiteral("<html>")));
}


// Each row gives the JSON to read, the exact list of messages and the content left in the class.
// The values must follow the order of the columns below, and their types must match, as QFETCH
// looks them up by column name at run time.
void TestOrvClass::readingMessages_data()
{
    // True reads the JSON as the definition of a running agent, false as the stored definition of
    // a class. The two go through different readers.
    QTest::addColumn<bool>("isDefinition");
    QTest::addColumn<QString>("json");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("content");

    // Both literals are raw, so the backslash and the t stay two characters. The JSON parser turns
    // them into a tab, the reader drops the tab from the name, and the message shows it as
    // backslash and t again.
    QTest::newRow("forbidden characters") << false << R"({"inputs": [{"name": "flow\trate", "type": "INTEGER"}]})"
        << QStringList{R"(P.inputs[0].name contains forbidden characters. Value 'flow\trate' is replaced by 'flowrate')"}
        << "i:flowrate:INTEGER";
    QTest::newRow("space is allowed") << false << R"({"inputs": [{"name": "flow rate", "type": "INTEGER"}]})"
        << QStringList() << "i:flow rate:INTEGER";
    // A name of the wrong type gives two messages, one for the type and one for the name that is
    // then missing. The default name is made unique like any other, so the second input becomes
    // new_input_1.
    QTest::newRow("no name") << false << R"({"inputs": [{"type": "BOOL"}, {"name": 3, "type": "BOOL"}]})"
        << QStringList{"P.inputs[0].name does not have a name. Its name is set to 'new_input'",
                       "P.inputs[1].name must be a string",
                       "P.inputs[1].name does not have a name. Its name is set to 'new_input_1'"}
        << "i:new_input:BOOL; i:new_input_1:BOOL";
    // The output may share the name of the input. The clash is between the two outputs, and the
    // later one is renamed, which keeps the first reading of a name stable.
    QTest::newRow("duplicate name per kind") << false
        << R"({"inputs": [{"name": "level", "type": "INTEGER"}],
              "outputs": [{"name": "level", "type": "INTEGER"}, {"name": "level", "type": "DOUBLE"}]})"
        << QStringList{"P.outputs[1].name Class already contains an output named 'level'. Output is renamed 'level_1"}
        << "i:level:INTEGER; o:level:INTEGER; o:level_1:DOUBLE";
    // The four bad types lead to two results. Inputs a and b stay in the class as UNKNOWN, but
    // attributes c and d are refused and only e is left. The index in a message is the position in
    // the JSON array, so d is attributes[1] although c was not added.
    QTest::newRow("bad value types") << false
        << R"({"inputs": [{"name": "a", "type": "FLOAT"}, {"name": "b"}],
              "attributes": [{"name": "c", "type": 7}, {"name": "d"}, {"name": "e", "type": "STRING"}]})"
        << QStringList{"P.inputs[0].type Invalid value 'FLOAT'. Value is set to UNKNOWN",
                       "P.inputs[1].type is missing. Value is set to UNKNOWN",
                       "P.attributes[0].type must be a string. Value is set to UNKNOWN",
                       "P.attributes[1].type is missing. Value is set to UNKNOWN"}
        << "i:a:UNKNOWN; i:b:UNKNOWN; a:e:STRING";
    // What the writer stores for an input or output of unknown type reads back as it was, without a
    // message; an attribute of that type is still refused.
    QTest::newRow("stored unknown value type") << false
        << R"({"inputs": [{"name": "a", "type": "UNKNOWN"}], "outputs": [{"name": "b", "type": "UNKNOWN"}],
              "attributes": [{"name": "c", "type": "UNKNOWN"}]})"
        << QStringList{"P.attributes[0].type Invalid value 'UNKNOWN'. Value is set to UNKNOWN"}
        << "i:a:UNKNOWN; o:b:UNKNOWN";
    // A member of the wrong type is reported once by its own path, and none of its content is
    // read.
    QTest::newRow("services not an array") << false << R"({"services": {"name": "s"}})"
        << QStringList{"P.services must be an array"} << "";
    // A bad element is skipped and the good ones around it are kept. The index in the path counts
    // from 0 over the elements of the array.
    QTest::newRow("element not an object") << false
        << R"({"outputs": [{"name": "a", "type": "BOOL"}, {"name": "b", "type": "BOOL"}, "c"], "services": [1]})"
        << QStringList{"P.outputs[2] must be an object", "P.services[0] must be an object"}
        << "o:a:BOOL; o:b:BOOL";
    // The number as description, the object as arguments and the repeated name all give no
    // message. The name is still made unique, so the second service becomes s_1.
    QTest::newRow("service entries are repaired silently") << false
        << R"({"services": [{"name": "s", "description": 5, "arguments": {}}, {"name": "s"}]})"
        << QStringList() << "s:s; s:s_1";
    // The bad description is reported, but the input itself is kept.
    QTest::newRow("bad description") << false
        << R"({"inputs": [{"name": "a", "type": "BOOL", "description": ["x"]}]})"
        << QStringList{"P.inputs[0].description must be a string"} << "i:a:BOOL";
    // The parameters of a running agent become attributes and share their names, so parameter "a"
    // clashes with attribute "a" and becomes a_1. The message gives the path in the JSON,
    // parameters[1], and not the place among the attributes.
    QTest::newRow("parameters follow attributes") << true
        << R"({"name": "Agent", "attributes": [{"name": "a", "type": "INTEGER"}, {"name": "b", "type": "INTEGER"}],
              "parameters": [{"name": "c", "type": "STRING"}, {"name": "a", "type": "DOUBLE"}]})"
        << QStringList{"P.parameters[1].name Class already contains an attribute named 'a'. Attribute is renamed 'a_1"}
        << "a:a:INTEGER; a:b:INTEGER; a:c:STRING; a:a_1:DOUBLE";
    QTest::newRow("parameters not an array") << true << R"({"name": "Agent", "parameters": "p"})"
        << QStringList{"P.parameters must be an array"} << "";
}


// Reads each row twice, with a list for messages and without one. Both readings must leave the
// same content.
void TestOrvClass::readingMessages()
{
    QFETCH(bool, isDefinition);
    QFETCH(QString, json);
    QFETCH(QStringList, messages);
    QFETCH(QString, content);

    // Rows that hold an attribute of unknown type make the class print a warning when the
    // attribute is refused. The row is recognised by its text, so the spelling and spacing of the
    // JSON in the data function matter here.
    if (json.contains(QLatin1String("\"type\": 7"))
        || json.contains(QLatin1String("{\"name\": \"c\", \"type\": \"UNKNOWN\"}")))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cannot create an Attribute of type")));
    // The row with attribute "d" has two refused attributes, "c" and "d". One announcement covers
    // one warning, so it needs this second one.
    if (json.contains(QLatin1String("{\"name\": \"d\"}")))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cannot create an Attribute of type")));

    ReadableOrvClass orvClass(s_uuid);
    QList<JsonDocumentError> errors;
    // QFETCH gives a QString, while objectOf() takes a C string. The temporary byte array lives
    // until the end of the statement, which is long enough for the parse.
    const QJsonObject object = objectOf(json.toUtf8().constData());
    if (isDefinition)
        orvClass._customInitFromOrvalinkDefinition(object, true, &errors, QStringLiteral("P"));
    else
        orvClass._customInitFromJson(object, &errors, QStringLiteral("P"));
    QCOMPARE(messagesOf(errors), messages);
    QCOMPARE(contentOf(orvClass), content);

    // Without a list, the same repairs and no message anywhere.
    ReadableOrvClass silent(s_uuid);
    // The second reading prints its warnings again, and the announcements above are used up by
    // then, so they are made anew.
    if (json.contains(QLatin1String("\"type\": 7"))
        || json.contains(QLatin1String("{\"name\": \"c\", \"type\": \"UNKNOWN\"}")))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cannot create an Attribute of type")));
    if (json.contains(QLatin1String("{\"name\": \"d\"}")))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cannot create an Attribute of type")));
    if (isDefinition)
        silent._customInitFromOrvalinkDefinition(object, true, nullptr, QString());
    else
        silent._customInitFromJson(object, nullptr, QString());
    QCOMPARE(contentOf(silent), content);
}


// Each row gives a value type, a constraint text, and the constraint type, value and message
// expected. A refused text leaves the type at NONE and the value invalid. Messages here start with
// a bare "P", which constraintReading() extends to the path of the constraint.
void TestOrvClass::constraintReading_data()
{
    QTest::addColumn<IOValueType::Value>("valueType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<IOConstraintType::Value>("constraintType");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message");

    // An invalid QVariant, which is how an IO without a constraint value reports it.
    const QVariant none;
    // The return type is spelled out as a reference. With a deduced type the lambda would try to
    // return a copy of the QTestData, which cannot be copied.
    const auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
    row("int min") << IOValueType::INTEGER << "min -4" << IOConstraintType::MIN << QVariant(-4) << "";
    // A decimal bound on an INTEGER is refused and not rounded. The form "max" was understood, so
    // the message quotes just the number.
    row("int max with decimals") << IOValueType::INTEGER << "max 2.5" << IOConstraintType::NONE << none
                                 << "P '2.5' is invalid";
    // One blank separates the word from the number. With two, the text does not have the expected
    // form at all, and the message quotes the whole of it.
    row("two blanks") << IOValueType::INTEGER << "max  3" << IOConstraintType::NONE << none << "P 'max  3' is invalid";
    row("leading blank") << IOValueType::INTEGER << " min 3" << IOConstraintType::NONE << none << "P ' min 3' is invalid";
    row("unknown word") << IOValueType::INTEGER << "least 3" << IOConstraintType::NONE << none
                        << "P 'least 3' is invalid";
    row("double max") << IOValueType::DOUBLE << "max 2.5" << IOConstraintType::MAX << QVariant(2.5) << "";
    row("double range") << IOValueType::DOUBLE << "[0.5,4]" << IOConstraintType::RANGE << QVariant(QPointF(0.5, 4))
                        << "";
    // The bounds have to be in ascending order. Equal bounds are accepted, as "[2,2]" below shows.
    row("double range reversed") << IOValueType::DOUBLE << "[4, 0.5]" << IOConstraintType::NONE << none
                                 << "P '[4, 0.5]' is invalid";
    row("int range of one") << IOValueType::INTEGER << "[2,2]" << IOConstraintType::RANGE << QVariant(QPoint(2, 2))
                            << "";
    row("int range of three") << IOValueType::INTEGER << "[1,2,3]" << IOConstraintType::NONE << none
                              << "P '[1,2,3]' is invalid";
    row("int range of decimals") << IOValueType::INTEGER << "[1.5, 3]" << IOConstraintType::NONE << none
                                 << "P '[1.5, 3]' is invalid";
    // The message writes the range anew with a blank after the comma, so it shows '[1, 3]' for the
    // text "[1,3]".
    row("range on a string") << IOValueType::STRING << "[1,3]" << IOConstraintType::NONE << none
                             << "P '[1, 3]' is invalid";
    // The tilde and the blank after it mark a regular expression and are not part of the stored
    // pattern.
    row("regex") << IOValueType::STRING << "~ ^a+$" << IOConstraintType::REGEXP << QVariant(QStringLiteral("^a+$"))
                 << "";
    row("bad regex") << IOValueType::STRING << "~ [" << IOConstraintType::NONE << none << "P Regex '[' is invalid";
    // An empty pattern compiles as a regular expression but is refused all the same, since it
    // would say nothing about a value.
    row("empty regex") << IOValueType::STRING << "~" << IOConstraintType::NONE << none << "P Regex '' is invalid";
    // Reading accepts a pattern on an INTEGER, although possibleConstraints() does not offer
    // REGEXP for that type.
    row("regex on an integer") << IOValueType::INTEGER << "~ x" << IOConstraintType::REGEXP
                               << QVariant(QStringLiteral("x")) << "";
    row("impulsion") << IOValueType::IMPULSION << "min 1" << IOConstraintType::NONE << none
                     << "P 'IMPULSION' type can't have a constraint";
    // For a type without constraints the message names the type, so the text is not looked at and
    // "whatever" is not reported as invalid.
    row("bool, any text") << IOValueType::BOOL << "whatever" << IOConstraintType::NONE << none
                          << "P 'BOOL' type can't have a constraint";
    // A text of blanks counts as no constraint, so even a BOOL gets no message for it.
    row("blank") << IOValueType::BOOL << "  " << IOConstraintType::NONE << none << "";
    row("min on a string") << IOValueType::STRING << "min 3" << IOConstraintType::NONE << none << "P '3' is invalid";
    // 3000000000 is above 2147483647, the largest 32-bit int, so it is refused and not wrapped to
    // a negative bound.
    row("int out of range") << IOValueType::INTEGER << "max 3000000000" << IOConstraintType::NONE << none
                            << "P '3000000000' is invalid";
}


// Each constraint is read as a member of an input called "io", the way it stands in a file.
void TestOrvClass::constraintReading()
{
    QFETCH(IOValueType::Value, valueType);
    QFETCH(QString, text);
    QFETCH(IOConstraintType::Value, constraintType);
    QFETCH(QVariant, value);
    QFETCH(QString, message);

    OrvClass orvClass(s_uuid);
    QJsonObject json{{"name", "io"}, {"type", IOValueType::instance().enumToString(valueType)}, {"constraint", text}};
    QList<JsonDocumentError> errors;
    orvClass.loadIOFromJson(IOType::INPUT, json, -1, &errors, QStringLiteral("P"));
    auto* io = orvIO(orvClass.getIO(IOType::INPUT, QStringLiteral("io")));
    QVERIFY(io != nullptr);

    // Messages name the member itself: "<IO path>.constraint".
    QCOMPARE(messagesOf(errors), message.isEmpty() ? QStringList()
                                                   : QStringList{QString(message).replace(0, 1, "P.constraint")});
    QCOMPARE(io->constraintType(), constraintType);
    QCOMPARE(io->constraintValue(), value);
    // An accepted text must be written back exactly as it was read. Refused rows have no
    // constraint left to write and are left out.
    if (constraintType != IOConstraintType::NONE)
        QCOMPARE(io->formatConstraint(false), text);
}


void TestOrvClass::constraintReadingIgnoresUserLocale()
{
    // Files are written with a dot whatever the language: a comma locale must not
    // read "2.5" as 25 or refuse it.
    const QLocale previous;
    // The default locale belongs to the whole process. The one in force was saved just above, in a
    // default-constructed QLocale, and has to be taken before this line.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    OrvClass orvClass(s_uuid);
    QList<JsonDocumentError> errors;
    orvClass.loadIOFromJson(IOType::INPUT, QJsonObject{{"name", "a"}, {"type", "DOUBLE"}, {"constraint", "[1.5,2.5]"}},
                            -1, &errors, QStringLiteral("P"));
    // In German "1.000" is one thousand with a group separator. Read without regard to the user's
    // locale it is a decimal number, which an INTEGER refuses. The path "Q" tells its message from
    // those of the first IO.
    orvClass.loadIOFromJson(IOType::INPUT, QJsonObject{{"name", "b"}, {"type", "INTEGER"}, {"constraint", "min 1.000"}},
                            -1, &errors, QStringLiteral("Q"));
    // The locale goes back before the first comparison, because a failing QCOMPARE returns from
    // the test and would leave the German locale to the tests that follow.
    QLocale::setDefault(previous);

    QCOMPARE(orvIO(orvClass.getIO(IOType::INPUT, "a"))->constraintValue(), QVariant(QPointF(1.5, 2.5)));
    QCOMPARE(orvIO(orvClass.getIO(IOType::INPUT, "b"))->constraintType(), IOConstraintType::NONE);
    QCOMPARE(messagesOf(errors), QStringList{"Q.constraint '1.000' is invalid"});
}


// MIN and RANGE both bound a number, so changing between them keeps the value. A pattern or no
// constraint is another category, and going there clears the value, as the old one would have no
// meaning.
void TestOrvClass::constraintTypeCategories()
{
    OrvClassIO io(IOType::INPUT, QStringLiteral("io"), IOValueType::INTEGER);
    QSignalSpy valueChanged(&io, &OrvClassIO::constraintValueChanged);
    QSignalSpy typeChanged(&io, &OrvClassIO::constraintTypeChanged);
    QSignalSpy conflicts(&io, &IO::recomputeConflicts);

    io.setconstraintType(IOConstraintType::MIN);
    io.setconstraintValue(5);
    io.setconstraintType(IOConstraintType::RANGE);
    // The 5 survives the change from MIN to RANGE, and the value signal has fired just once, for
    // the setter.
    QCOMPARE(io.constraintValue(), QVariant(5));
    QCOMPARE(valueChanged.count(), 1);

    // This is the third change of type and the first one to another category, so the clearing of 5
    // raises the second value signal.
    io.setconstraintType(IOConstraintType::REGEXP);
    QVERIFY(!io.constraintValue().isValid());
    QCOMPARE(valueChanged.count(), 2);
    QCOMPARE(typeChanged.count(), 3);

    io.setconstraintValue(QStringLiteral("^a$"));
    io.setconstraintType(IOConstraintType::NONE);
    QVERIFY(!io.constraintValue().isValid());
    // Setting "^a$" was the third value change and clearing it for NONE is the fourth. With four
    // changes of type, recomputeConflicts must have been raised eight times.
    QCOMPARE(valueChanged.count(), 4);
    QCOMPARE(conflicts.count(), typeChanged.count() + valueChanged.count());

    // The same type, or the same value, changes nothing.
    io.setconstraintType(IOConstraintType::NONE);
    io.setconstraintValue(QVariant());
    QCOMPARE(typeChanged.count(), 4);
    QCOMPARE(valueChanged.count(), 4);
}


// Every change of an IO raises recomputeConflicts once, before the change's own signal; a value set again
// raises nothing.
void TestOrvClass::changesRaiseConflictsBeforeTheirSignal()
{
    OrvClassIO io(IOType::INPUT, QStringLiteral("io"), IOValueType::INTEGER);
    DetailedType detailedType;
    QSignalSpy conflicts(&io, &IO::recomputeConflicts);
    // Each entry pairs a change with the signal that belongs to it. The signals have different
    // types, so they are connected inside generic lambdas and the table stores a uniform
    // std::function. Each change goes to a value that differs from the present one, so running it
    // once changes something and running it again does not.
    const struct
    {
        const char* name;
        std::function<QMetaObject::Connection(std::function<void()>)> follow;
        std::function<void()> change;
    } changes[] = {
        {"name", [&](auto slot) { return connect(&io, &IO::nameChanged, slot); },
         [&] { io.setname(QStringLiteral("renamed")); }},
        {"kind", [&](auto slot) { return connect(&io, &IO::typeChanged, slot); },
         [&] { io.settype(IOType::OUTPUT); }},
        {"value type", [&](auto slot) { return connect(&io, &IO::valueTypeChanged, slot); },
         [&] { io.setvalueType(IOValueType::DOUBLE); }},
        {"detailed type", [&](auto slot) { return connect(&io, &IO::detailedTypeChanged, slot); },
         [&] { io.setdetailedType(&detailedType); }},
        {"description", [&](auto slot) { return connect(&io, &OrvClassIO::descriptionChanged, slot); },
         [&] { io.setdescription(QStringLiteral("<p>text</p>")); }},
        {"constraint type", [&](auto slot) { return connect(&io, &OrvClassIO::constraintTypeChanged, slot); },
         [&] { io.setconstraintType(IOConstraintType::MIN); }},
        {"constraint value", [&](auto slot) { return connect(&io, &OrvClassIO::constraintValueChanged, slot); },
         [&] { io.setconstraintValue(2); }},
    };
    for (const auto& change : changes) {
        conflicts.clear();
        // Starts at -1, so a signal that never comes is told apart from one that comes before
        // recomputeConflicts, which would record 0. The expected record is 1.
        qsizetype raisedBeforeSignal = -1;
        const QMetaObject::Connection followed = change.follow([&] { raisedBeforeSignal = conflicts.count(); });
        change.change();
        QVERIFY2(raisedBeforeSignal == 1, change.name);
        QVERIFY2(conflicts.count() == 1, change.name);
        // The same setter with the same value: the conflict count must stay at 1.
        change.change();
        QVERIFY2(conflicts.count() == 1, change.name);
        // The connected slot refers to a local variable of this pass of the loop. Left connected,
        // it would write to a dead variable when the same signal is raised later.
        disconnect(followed);
    }

    // The same of a service and of one of its arguments, whose changes also reach the service and its class.
    OrvClass owner(QStringLiteral("owner"));
    Service* service = owner.createService(QStringLiteral("start"), QJsonArray(), -1, nullptr, QString());
    QVERIFY(service != nullptr);
    auto* argument = qobject_cast<OrvClassServiceArgument*>(service->createArgument(IOValueType::INTEGER,
                                                                                     QStringLiteral("speed"), -1));
    QVERIFY(argument != nullptr);
    QSignalSpy serviceConflicts(service, &ServiceCommon::recomputeConflicts);
    QSignalSpy argumentConflicts(argument, &ServiceArgument::recomputeConflicts);
    QSignalSpy classConflicts(&owner, &Class::recomputeConflicts);
    // This table also names the spy to watch, since a change of a service raises
    // recomputeConflicts on the service and a change of an argument raises it on the argument.
    const struct
    {
        const char* name;
        QSignalSpy* raised;
        std::function<QMetaObject::Connection(std::function<void()>)> follow;
        std::function<void()> change;
    } partChanges[] = {
        {"service name", &serviceConflicts,
         [&](auto slot) { return connect(service, &ServiceCommon::nameChanged, slot); },
         [&] { service->setname(QStringLiteral("stop")); }},
        {"service description", &serviceConflicts,
         [&](auto slot) { return connect(service, &ServiceCommon::descriptionChanged, slot); },
         [&] { service->setdescription(QStringLiteral("<p>stops</p>")); }},
        {"argument name", &argumentConflicts,
         [&](auto slot) { return connect(argument, &ServiceArgument::nameChanged, slot); },
         [&] { argument->setname(QStringLiteral("rate")); }},
        {"argument value type", &argumentConflicts,
         [&](auto slot) { return connect(argument, &ServiceArgument::valueTypeChanged, slot); },
         [&] { argument->setvalueType(IOValueType::DOUBLE); }},
        {"argument description", &argumentConflicts,
         [&](auto slot) { return connect(argument, &OrvClassServiceArgument::descriptionChanged, slot); },
         [&] { argument->setdescription(QStringLiteral("<p>per second</p>")); }},
    };
    for (const auto& change : partChanges) {
        change.raised->clear();
        classConflicts.clear();
        qsizetype raisedBeforeSignal = -1;
        const QMetaObject::Connection followed =
            change.follow([&] { raisedBeforeSignal = change.raised->count(); });
        change.change();
        QVERIFY2(raisedBeforeSignal == 1, change.name);
        QVERIFY2(change.raised->count() == 1, change.name);
        // Whichever part changed, the class must hear of it exactly once. For an argument that
        // means one step through the service and no direct connection beside it.
        QVERIFY2(classConflicts.count() == 1, change.name);
        change.change();
        QVERIFY2(change.raised->count() == 1, change.name);
        disconnect(followed);
    }
    // A linked detailed type deleted: the IO forgets it, and that is a change too.
    auto* deleted = new DetailedType();
    io.setdetailedType(deleted);
    // Linking the new type was itself a change, so the spy is cleared and the count below belongs
    // to the deletion alone.
    conflicts.clear();
    delete deleted;
    QCOMPARE(io.detailedType(), nullptr);
    QCOMPARE(conflicts.count(), 1);
}


// Gives the constraint types offered for each value type. The order in the list counts too, since
// the comparison is of whole lists.
void TestOrvClass::possibleConstraints_data()
{
    QTest::addColumn<IOValueType::Value>("valueType");
    QTest::addColumn<QList<int>>("constraints");

    // INTEGER and DOUBLE take the same three bounds, in the order MIN, MAX, RANGE.
    const QList<int> bounds{IOConstraintType::MIN, IOConstraintType::MAX, IOConstraintType::RANGE};
    QTest::newRow("integer") << IOValueType::INTEGER << bounds;
    QTest::newRow("double") << IOValueType::DOUBLE << bounds;
    QTest::newRow("string") << IOValueType::STRING << QList<int>{IOConstraintType::REGEXP};
    QTest::newRow("bool") << IOValueType::BOOL << QList<int>();
    QTest::newRow("data") << IOValueType::DATA << QList<int>();
}


// Asks for the list in three situations: on a new IO, on one whose value type changes after the
// list was read, and on one whose list is first read after a change.
void TestOrvClass::possibleConstraints()
{
    QFETCH(IOValueType::Value, valueType);
    QFETCH(QList<int>, constraints);

    OrvClassIO io(IOType::OUTPUT, QStringLiteral("io"), valueType);
    QCOMPARE(io.possibleConstraintsAsReference().toEnumValuesList(), constraints);

    // The list follows a change of value type.
    OrvClassIO other(IOType::OUTPUT, QStringLiteral("other"), IOValueType::IMPULSION);
    QVERIFY(other.possibleConstraintsAsReference().toEnumValuesList().isEmpty());
    other.setvalueType(valueType);
    QCOMPARE(other.possibleConstraintsAsReference().toEnumValuesList(), constraints);

    // A list first asked for after a change shows the current type, is the same object every time, and
    // tells of its rows as it follows later changes.
    OrvClassIO late(IOType::OUTPUT, QStringLiteral("late"), IOValueType::IMPULSION);
    late.setvalueType(valueType);
    AbstractZqEnumListModel* model = late.possibleConstraints();
    QCOMPARE(late.possibleConstraints(), model);
    QCOMPARE(&late.possibleConstraintsAsReference(), model);
    QCOMPARE(late.possibleConstraintsAsReference().toEnumValuesList(), constraints);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    late.setvalueType(IOValueType::IMPULSION);
    QCOMPARE(model->rowCount(), 0);
    // A type that has constraints must announce their loss, either by removed rows or by a reset.
    // For BOOL and DATA the list is empty before and after, so no signal may come.
    QCOMPARE(constraints.isEmpty(), (removed.count() + reset.count()) == 0);
    late.setvalueType(valueType);
    QCOMPARE(model->rowCount(), int(constraints.size()));
    QCOMPARE(constraints.isEmpty(), (inserted.count() + reset.count()) == 0);
}


// Covers the text of a constraint in its two forms, the short one for files and the long one, and
// the rule that a constraint without a usable value has no text and no entry in any export.
void TestOrvClass::constraintTextForms()
{
    OrvClassIO range(IOType::INPUT, QStringLiteral("r"), IOValueType::INTEGER);
    range.setconstraintType(IOConstraintType::RANGE);
    range.setconstraintValue(QPoint(-3, 7));
    range.setdescription(QStringLiteral("<html><body><p>Level \"now\"</p></body></html>"));
    QCOMPARE(range.formatConstraint(false), QStringLiteral("[-3,7]"));
    // True asks for the long form. For a range it adds the word "range" in front, and this is the
    // form that exportToCodeGen() uses.
    QCOMPARE(range.formatConstraint(true), QStringLiteral("range [-3,7]"));
    const QHash<QString, QString> values = range.exportToCodeGen();
    QCOMPARE(values.value("constraint"), QStringLiteral("range [-3,7]"));
    QCOMPARE(values.value("plainTextDescription"), QStringLiteral("Level \"now\""));
    // Code generation gets the HTML with its double quotes escaped by a backslash, while the plain
    // text above keeps them as they are.
    QVERIFY(values.value("description").contains(QStringLiteral("\\\"now\\\"")));

    OrvClassIO small(IOType::INPUT, QStringLiteral("d"), IOValueType::DOUBLE);
    small.setconstraintType(IOConstraintType::MIN);
    small.setconstraintValue(1.0 / 3.0);
    QCOMPARE(small.formatConstraint(false), QStringLiteral("min 0.333333"));
    // The number has six significant digits and takes the exponent form when the exponent reaches
    // six, so a million becomes "1e+06".
    small.setconstraintValue(1e6);
    QCOMPARE(small.formatConstraint(false), QStringLiteral("min 1e+06"));

    // A range on a string, an invalid value or an empty pattern has no text and is not written.
    OrvClassIO text(IOType::INPUT, QStringLiteral("t"), IOValueType::STRING);
    text.setconstraintType(IOConstraintType::RANGE);
    text.setconstraintValue(QPoint(1, 2));
    QCOMPARE(text.formatConstraint(false), QString());
    QVERIFY(!text.exportToJsonObject().contains("constraint"));
    text.setconstraintType(IOConstraintType::REGEXP);
    text.setconstraintValue(QString(""));
    QCOMPARE(text.formatConstraint(true), QString());
    QVERIFY(!text.exportToJsonObject().contains("constraint"));
    OrvClassIO noValue(IOType::INPUT, QStringLiteral("n"), IOValueType::INTEGER);
    // A constraint type without a value is the state right after a user picks MIN. It must neither
    // give a text nor be written as a bound of zero.
    noValue.setconstraintType(IOConstraintType::MIN);
    QCOMPARE(noValue.formatConstraint(false), QString());
    QVERIFY(!noValue.exportToJsonObject().contains("constraint"));

    // Nothing to say, no entry.
    const QHash<QString, QString> empty = noValue.exportToCodeGen();
    QVERIFY(!empty.contains("description"));
    QVERIFY(!empty.contains("plainTextDescription"));
    QVERIFY(!empty.contains("constraint"));

    OrvClassServiceArgument argument(QStringLiteral("x"), IOValueType::INTEGER, QStringLiteral("<p>the x</p>"));
    QCOMPARE(argument.exportToCodeGen().value("plainTextDescription"), QStringLiteral("the x"));
    QCOMPARE(argument.exportToJsonObject().value("description").toString(), QStringLiteral("<p>the x</p>"));
}


// Covers the two plain cases of a running agent's definition: a detailed type the library already
// holds is linked, and an unknown one is created and added.
void TestOrvClass::detailedTypesOfDefinition()
{
    DetailedType* payload = addLibraryType(QStringLiteral("STRING::JSON::Payload"), QStringLiteral("v1"));
    // Counted after the payload is added, so the one further type expected below is the new one
    // alone.
    const qsizetype typeCount = library()->detailedTypesAsReference().count();

    ReadableOrvClass orvClass(s_uuid);
    // The definition names a detailed type by its full name, while an IO stores a UUID, so the
    // reader has to translate. The second argument, true, lets it add types to the library. The
    // first input has the text "<p>v1</p>", which must count as equal to the library's "v1".
    orvClass._customInitFromOrvalinkDefinition(objectOf(R"({"name": "Agent",
        "inputs": [{"name": "known", "type": "STRING", "detailed_type": "STRING::JSON::Payload",
                    "specific\u0061tion": "<p>v1</p>"},
                   {"name": "plain", "type": "STRING"}],
        "outputs": [{"name": "new", "type": "DATA", "detailed_type": "DATA::PROTOBUF::Pose",
                     "specific\u0061tion": "message Pose {}"}]})"),
                                                 true, nullptr, QString());

    IO* known = orvClass.getIO(IOType::INPUT, QStringLiteral("known"));
    QCOMPARE(known->detailedType(), payload);
    QCOMPARE(known->detailedTypeUuid(), payload->uuid());
    QCOMPARE(orvClass.getIO(IOType::INPUT, QStringLiteral("plain"))->detailedTypeUuid(), QString());

    IO* created = orvClass.getIO(IOType::OUTPUT, QStringLiteral("new"));
    // One type is added, although two entries name a detailed type, because "known" reuses the
    // payload.
    QCOMPARE(library()->detailedTypesAsReference().count(), typeCount + 1);
    // The lookup goes through the UUID held by the IO, which proves that the library can resolve
    // what a saved file would contain.
    DetailedType* pose = library()->getDetailedType(created->detailedTypeUuid());
    QVERIFY(pose != nullptr);
    QCOMPARE(created->detailedType(), pose);
    QCOMPARE(pose->fullyQualifiedName(), QStringLiteral("DATA::PROTOBUF::Pose"));
    QCOMPARE(pose->definitionText(), QStringLiteral("message Pose {}"));
}


// Here the full name matches a library type but the text does not, "v2" against "v1". Linking the
// existing type would give the IO a wrong definition, and changing it would affect other users of
// that type.
void TestOrvClass::detailedTypeWithOtherDefinitionText()
{
    DetailedType* payload = addLibraryType(QStringLiteral("STRING::JSON::Payload"), QStringLiteral("v1"));

    ReadableOrvClass orvClass(s_uuid);
    orvClass._customInitFromOrvalinkDefinition(objectOf(R"({"name": "Agent",
        "inputs": [{"name": "in", "type": "STRING", "detailed_type": "STRING::JSON::Payload",
                    "specific\u0061tion": "v2"}]})"),
                                                 true, nullptr, QString());

    // The library's type stays; the agent's one joins it under a free name, and the
    // IO names a type the library holds, so that the saved file can be read again.
    IO* io = orvClass.getIO(IOType::INPUT, QStringLiteral("in"));
    QCOMPARE(payload->definitionText(), QStringLiteral("v1"));
    DetailedType* variant = library()->getDetailedType(io->detailedTypeUuid());
    QVERIFY(variant != nullptr);
    QVERIFY(variant != payload);
    QCOMPARE(io->detailedType(), variant);
    // The name is made unique with the same kind of suffix as the names of IOs, added to the last
    // part of the full name.
    QCOMPARE(variant->fullyQualifiedName(), QStringLiteral("STRING::JSON::Payload_1"));
    QCOMPARE(variant->definitionText(), QStringLiteral("v2"));
    // The exported JSON must hold the UUID of the variant, and neither the full name from the
    // agent nor the UUID of the payload.
    QCOMPARE(orvClass.exportToJsonObject().value("definition").toObject().value("inputs").toArray().first()
                 .toObject().value("detailed_type").toString(),
             variant->uuid());
}


void TestOrvClass::detailedTypesOfTemporaryClass()
{
    addLibraryType(QStringLiteral("STRING::JSON::Payload"), QStringLiteral("v1"));
    // The count is compared after the reading and again after the class is gone, so both an
    // addition and a later removal from the library would show.
    const qsizetype typeCount = library()->detailedTypesAsReference().count();

    // Conflict detection reads a running agent into a temporary class: the library
    // stays as it is and the types made for the class go with it.
    auto orvClass = std::make_unique<ReadableOrvClass>(s_uuid);
    // The second argument is false here, so new types may not enter the library. One input names
    // an unknown type and the other a known name with another text, the two cases that would
    // otherwise add one.
    orvClass->_customInitFromOrvalinkDefinition(objectOf(R"({"name": "Agent",
        "inputs": [{"name": "new", "type": "STRING", "detailed_type": "STRING::Other", "specific\u0061tion": "x"},
                   {"name": "changed", "type": "STRING", "detailed_type": "STRING::JSON::Payload",
                    "specific\u0061tion": "v2"}]})"),
                                                  false, nullptr, QString());
    QCOMPARE(library()->detailedTypesAsReference().count(), typeCount);

    QList<QPointer<DetailedType>> madeTypes;
    for (IO* io : orvClass->getInputs()) {
        // The IO points to its type but has no UUID, and the type has none either. A UUID would
        // refer to something the library does not hold.
        QCOMPARE(io->detailedTypeUuid(), QString());
        QVERIFY(io->detailedType() != nullptr);
        QCOMPARE(io->detailedType()->uuid(), QString());
        // The class is the QObject parent of the types made for it, so destroying the class
        // destroys them.
        QCOMPARE(io->detailedType()->parent(), orvClass.get());
        madeTypes << io->detailedType();
        QVERIFY(!orvClass->exportToJsonObject().value("definition").toObject().value("inputs").toArray().first()
                     .toObject().contains("detailed_type"));
    }
    // The inputs keep the order of the definition, so index 1 is "changed". It must carry the
    // agent's text "v2" and not the library's "v1".
    QCOMPARE(madeTypes.at(1)->definitionText(), QStringLiteral("v2"));

    // Destroys the class and its children at once. The QPointers in madeTypes must then be null,
    // which shows that no type was left without an owner.
    orvClass.reset();
    for (const QPointer<DetailedType>& madeType : madeTypes)
        QVERIFY(madeType.isNull());
    QCOMPARE(library()->detailedTypesAsReference().count(), typeCount);
}


// Covers entries whose name changes during the reading. Matching types to IOs by the name in the
// JSON would give the second output "o" the type of the first, or none.
void TestOrvClass::detailedTypesOfRenamedAndParameterEntries()
{
    DetailedType* payload = addLibraryType(QStringLiteral("STRING::JSON::Payload"), QStringLiteral("v1"));

    // Each entry's detailed type goes to the IO read from it, whatever name the IO got;
    // a definition's full names never stay behind as UUIDs.
    ReadableOrvClass orvClass(s_uuid);
    orvClass._customInitFromOrvalinkDefinition(objectOf(R"({"name": "Agent",
        "outputs": [{"name": "o", "type": "STRING", "detailed_type": "STRING::JSON::Payload", "specific\u0061tion": "v1"},
                    {"name": "o", "type": "STRING", "detailed_type": "STRING::A", "specific\u0061tion": "a"},
                    {"name": "o\tx", "type": "STRING", "detailed_type": "STRING::B", "specific\u0061tion": "b"}],
        "attributes": [{"name": "p", "type": "STRING", "detailed_type": "STRING::JSON::Payload", "specific\u0061tion": "v1"}],
        "parameters": [{"name": "q", "type": "STRING", "detailed_type": "STRING::JSON::Payload", "specific\u0061tion": "v1"},
                       {"name": "p", "type": "STRING", "detailed_type": "STRING::C", "specific\u0061tion": "c"},
                       {"name": "r", "type": "STRING", "detailed_type": 12}]})"),
                                                 true, nullptr, QString());
    // The second "o" becomes o_1, the name with a tab becomes ox, and parameter "p" becomes p_1
    // because attribute "p" is already there.
    QCOMPARE(contentOf(orvClass), QStringLiteral("o:o:STRING; o:o_1:STRING; o:ox:STRING; "
                                                 "a:p:STRING; a:q:STRING; a:p_1:STRING; a:r:STRING"));

    // Resolves the UUID stored in an IO through the library and turns the failures into readable
    // text. A full name that stayed in place of a UUID would give "(not in library)". The type
    // must be known to exist in the class, as the result of getIO() is used directly.
    const auto fullNameOf = [&orvClass, this](IOType::Value type, const char* name) {
        const QString uuid = orvClass.getIO(type, QLatin1String(name))->detailedTypeUuid();
        if (uuid.isEmpty())
            return QStringLiteral("(none)");
        DetailedType* detailedType = library()->getDetailedType(uuid);
        return (detailedType != nullptr) ? detailedType->fullyQualifiedName() : QStringLiteral("(not in library)");
    };
    QCOMPARE(fullNameOf(IOType::OUTPUT, "o"), payload->fullyQualifiedName());
    QCOMPARE(fullNameOf(IOType::OUTPUT, "o_1"), QStringLiteral("STRING::A"));
    QCOMPARE(fullNameOf(IOType::OUTPUT, "ox"), QStringLiteral("STRING::B"));
    // The attribute "p" and the parameter "q" name the same type with the same text as the output
    // "o", so the three share one library type.
    QCOMPARE(fullNameOf(IOType::ATTRIBUTE, "p"), payload->fullyQualifiedName());
    QCOMPARE(fullNameOf(IOType::ATTRIBUTE, "q"), payload->fullyQualifiedName());
    QCOMPARE(fullNameOf(IOType::ATTRIBUTE, "p_1"), QStringLiteral("STRING::C"));
    // The number 12 is not a usable type name. The attribute is read even so and has no detailed
    // type.
    QCOMPARE(fullNameOf(IOType::ATTRIBUTE, "r"), QStringLiteral("(none)"));
}


// Checks how free names are found, first on a short mixed list and then on thousands of entries
// that all ask for one name.
void TestOrvClass::manyEntriesOfOneName()
{
    DetailedType* payload = addLibraryType(QStringLiteral("STRING::JSON::Payload"), QStringLiteral("v1"));

    // Names are made unique as one at a time would: each takes the first free number
    // after its own suffix, whatever came before; an IO that is refused takes no name.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cannot create an Attribute of type")));
    ReadableOrvClass orvClass(s_uuid);
    // For the inputs: the second x becomes x_1, so the real x_1 moves on to x_2 and the next x to
    // x_3. x_5 is free and stays, the next x takes 4, and the second x_5 goes on from 5 to x_6.
    // The refused IMPULSION attribute leaves "p" free for the next one, and the parameter becomes
    // p_1.
    orvClass._customInitFromOrvalinkDefinition(objectOf(R"({"name": "Agent",
        "inputs": [{"name": "x", "type": "INTEGER"}, {"name": "x", "type": "INTEGER"},
                   {"name": "x_1", "type": "INTEGER"}, {"name": "x", "type": "INTEGER"},
                   {"name": "x_5", "type": "INTEGER"}, {"name": "x", "type": "INTEGER"},
                   {"name": "x_5", "type": "INTEGER"}],
        "attributes": [{"name": "p", "type": "IMPULSION"}, {"name": "p", "type": "INTEGER"}],
        "parameters": [{"name": "p", "type": "INTEGER"}],
        "services": [{"name": "s"}, {"name": "s"}, {"name": "s_1"}]})"),
                                                 true, nullptr, QString());
    QCOMPARE(contentOf(orvClass), QStringLiteral("i:x:INTEGER; i:x_1:INTEGER; i:x_2:INTEGER; i:x_3:INTEGER; "
                                                 "i:x_5:INTEGER; i:x_4:INTEGER; i:x_6:INTEGER; "
                                                 "a:p:INTEGER; a:p_1:INTEGER; s:s; s:s_1; s:s_2"));

    // Thousands of entries of one name, and of one detailed type with other texts:
    // every IO is read, under its own name, and each text gets a type of its own.
    const int count = 3000;
    // The texts run from v0 to v999 three times over, so each text stands in three entries, and
    // "v1" comes at the positions 1, 1001 and 2001.
    QJsonArray inputs;
    for (int i = 0; i < count; ++i)
        inputs.append(QJsonObject{{"name", "in"}, {"type", "STRING"}, {"detailed_type", "STRING::JSON::Payload"},
                                  {"specific\x61tion", QStringLiteral("v%1").arg(i % 1000)}});
    const qsizetype typeCount = library()->detailedTypesAsReference().count();
    ReadableOrvClass large(s_uuid);
    large._customInitFromOrvalinkDefinition(QJsonObject{{"name", "Agent"}, {"inputs", inputs}}, true, nullptr,
                                            QString());
    const QList<IO*> read = large.getInputs();
    // Entry i is named "in_i" and the first keeps the plain "in", so the last of the 3000 is
    // in_2999.
    QCOMPARE(read.size(), count);
    QCOMPARE(read.first()->name(), QStringLiteral("in"));
    QCOMPARE(read.last()->name(), QStringLiteral("in_%1").arg(count - 1));
    // "v1" is the library's own text; the others are added as Payload_1, Payload_2...
    QCOMPARE(read.at(1)->detailedType(), payload);
    // The three "v1" entries use the payload, and each of the other 2997 entries adds a type, also
    // when its text came up before. The last one added is therefore Payload_2997.
    QCOMPARE(library()->detailedTypesAsReference().count(), typeCount + count - count / 1000);
    QCOMPARE(library()->detailedTypesAsReference().toList().last()->fullyQualifiedName(),
             QStringLiteral("STRING::JSON::Payload_%1").arg(count - count / 1000));
}


// Supplies main(), which creates the application object and runs the test class. The generated
// file included after it is needed because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestOrvClass)
#include "tst_orvclass.moc"
