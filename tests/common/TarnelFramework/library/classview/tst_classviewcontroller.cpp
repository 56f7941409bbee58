// The class views' controller and block model on a real document: every edit of the
// controller is one step of the undo stack that undo takes back, the block model
// follows its class's sections and lets go of them when the class changes or goes.

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <functional>

#include <TarnelFramework/document/library/documentsection.h>
#include <TarnelFramework/document/library/documentsectionemptyblock.h>
#include <TarnelFramework/document/library/documentsectiontextblock.h>
#include <TarnelFramework/document/library/documentsingletextsection.h>
#include <TarnelFramework/document/library/reply.h>
#include <TarnelFramework/document/library/serviceargument.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/libraryclasses/classes.h>
#include <TarnelFramework/plugins/libraryclasses/classviewmodel.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "itemsclass.h"
#include "tarneltestplugins.h"

namespace {

// The class of every edit row: inputs level, speed, flow; output out; services fill
// (arguments volume and rate; replies done with ok and code, and failed) and drain;
// one instance in the current view.
struct EditFixture
{
    // The fixture does not own the class or its instance. Both live in the document that init
    // creates and cleanup clears, so a fixture must not be used past its test function.
    ItemsClass* tank = nullptr;
    SystemViewClassInstance* instance = nullptr;
    Classes controller;

    // Looked up by name at every call instead of being stored, so the result follows deletions,
    // undo and redo. It is null once "fill" is renamed or deleted, and done() may then no longer
    // be called.
    Service* fill() const { return tank->getService(QStringLiteral("fill")); }
    Reply* done() const { return fill()->getReply(QStringLiteral("done")); }
    IO* input(const char* name) const { return tank->getIO(IOType::INPUT, QString::fromLatin1(name)); }
};

QString s_describeArguments(const ServiceCommon* owner)
{
    // Taking the common base lets one function serve services and replies. The arguments stay in
    // list order, so a move changes the text: volume then rate gives
    // "volume:INTEGER,rate:INTEGER". An owner without arguments gives an empty string.
    QStringList names;
    for (ServiceArgument* argument : owner->argumentsAsReference().toList())
        names.append(argument->name() + QLatin1Char(':') + IOValueType::instance().enumToString(argument->valueType()));
    return names.join(QLatin1Char(','));
}

QString s_describeIOs(const QList<IO*>& ios)
{
    // The type is part of the text, so a change of the value type alone is seen by the comparison.
    // The order is that of the class's list.
    QStringList names;
    for (IO* io : ios)
        names.append(io->name() + QLatin1Char(':') + IOValueType::instance().enumToString(io->valueType()));
    return names.join(QLatin1Char(','));
}

// The whole class in one line, and the inputs of its instance.
QString s_describe(const EditFixture& fixture)
{
    // A service reads as name(arguments)[replies], and a reply as name(arguments). So "drain()[]"
    // has neither arguments nor replies, while "failed()" inside the brackets is a reply without
    // arguments.
    QStringList services;
    for (Service* service : fixture.tank->getServices()) {
        QStringList replies;
        for (Reply* reply : service->repliesAsReference().toList())
            replies.append(reply->name() + QLatin1Char('(') + s_describeArguments(reply) + QLatin1Char(')'));
        services.append(service->name() + QLatin1Char('(') + s_describeArguments(service) + QStringLiteral(")[")
                        + replies.join(QLatin1Char(',')) + QLatin1Char(']'));
    }
    // The instance's inputs are read from the instance and not from the class, which shows whether
    // an edit of the class reached it. Only names are listed, so changing the type of "speed"
    // leaves this part as it was.
    QStringList instanceInputs;
    for (SystemViewIO* io : fixture.instance->inputsAsReference().toList())
        instanceInputs.append(io->name());
    // The four texts are passed to one arg() call, which fills all places in a single pass. With
    // chained calls, a "%2" inside a name could be taken for a place to fill.
    return QStringLiteral("in %1 | out %2 | %3 | instance %4")
        .arg(s_describeIOs(fixture.tank->getInputs()), s_describeIOs(fixture.tank->getOutputs()),
             services.join(QLatin1Char(' ')), instanceInputs.join(QLatin1Char(',')));
}

struct EditRow
{
    // Becomes the name of the data row, by which a failure is reported and a single edit can be
    // run.
    const char* name;
    // Receives the fixture as a parameter because it runs later, on a fixture built afresh for its
    // row.
    std::function<void(EditFixture&)> edit;
    // The full text after the edit, not just the changed part, so an edit that also disturbs
    // something else fails the comparison.
    const char* expected;
};

// Must agree with what makeEditFixture builds, order included. It is compared before an edit,
// after its undo and after a refused edit, so a change to the fixture needs a change here and in
// the expected texts of the rows.
const char* const s_initial = "in level:INTEGER,speed:INTEGER,flow:INTEGER | out out:INTEGER | "
                              "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER,code:INTEGER),failed()] drain()[] | "
                              "instance level,speed,flow";

const QList<EditRow>& s_editRows()
{
    // Built on the first call and kept until the program ends, so references to rows and their
    // name pointers stay valid. The expected texts follow a few rules: a new item is named "new_"
    // plus its kind, and a new IO or argument is an INTEGER. Without an index it goes last. A copy
    // stands right after its source, and a taken name gets a suffix, as in "level_1".
    static const QList<EditRow> rows{
        {"createIO appends an input",
         [](EditFixture& f) { f.controller.createIO(f.tank, IOType::INPUT); },
         "in level:INTEGER,speed:INTEGER,flow:INTEGER,new_input:INTEGER | out out:INTEGER | "
         "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER,code:INTEGER),failed()] drain()[] | "
         "instance level,speed,flow,new_input"},
        {"createIO inserts an output at the top",
         [](EditFixture& f) { f.controller.createIO(f.tank, IOType::OUTPUT, 0); },
         "in level:INTEGER,speed:INTEGER,flow:INTEGER | out new_output:INTEGER,out:INTEGER | "
         "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER,code:INTEGER),failed()] drain()[] | "
         "instance level,speed,flow"},
        {"duplicateIO puts the copy right after",
         [](EditFixture& f) { f.controller.duplicateIO(f.tank, f.input("level")); },
         "in level:INTEGER,level_1:INTEGER,speed:INTEGER,flow:INTEGER | out out:INTEGER | "
         "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER,code:INTEGER),failed()] drain()[] | "
         "instance level,level_1,speed,flow"},
        {"updateIOName to a taken name",
         [](EditFixture& f) { f.controller.updateIOName(f.tank, f.input("speed"), QStringLiteral("level")); },
         "in level:INTEGER,level_1:INTEGER,flow:INTEGER | out out:INTEGER | "
         "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER,code:INTEGER),failed()] drain()[] | "
         "instance level,level_1,flow"},
        {"updateIOValueType",
         [](EditFixture& f) { f.controller.updateIOValueType(f.tank, f.input("speed"), IOValueType::DOUBLE); },
         "in level:INTEGER,speed:DOUBLE,flow:INTEGER | out out:INTEGER | "
         "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER,code:INTEGER),failed()] drain()[] | "
         "instance level,speed,flow"},
        {"moveIO from 2 to 0",
         [](EditFixture& f) { f.controller.moveIO(f.tank, f.input("flow"), 2, 0); },
         "in flow:INTEGER,level:INTEGER,speed:INTEGER | out out:INTEGER | "
         "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER,code:INTEGER),failed()] drain()[] | "
         "instance flow,level,speed"},
        {"deleteIO takes the instance's input",
         [](EditFixture& f) { f.controller.deleteIO(f.tank, f.input("level")); },
         "in speed:INTEGER,flow:INTEGER | out out:INTEGER | "
         "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER,code:INTEGER),failed()] drain()[] | "
         "instance speed,flow"},
        {"createService appends",
         [](EditFixture& f) { f.controller.createService(f.tank); },
         "in level:INTEGER,speed:INTEGER,flow:INTEGER | out out:INTEGER | "
         "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER,code:INTEGER),failed()] drain()[] new_service()[] | "
         "instance level,speed,flow"},
        {"createService at the top",
         [](EditFixture& f) { f.controller.createService(f.tank, 0); },
         "in level:INTEGER,speed:INTEGER,flow:INTEGER | out out:INTEGER | new_service()[] "
         "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER,code:INTEGER),failed()] drain()[] | "
         "instance level,speed,flow"},
        {"duplicateService",
         [](EditFixture& f) { f.controller.duplicateService(f.tank, f.tank->getService(QStringLiteral("drain"))); },
         "in level:INTEGER,speed:INTEGER,flow:INTEGER | out out:INTEGER | "
         "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER,code:INTEGER),failed()] drain()[] drain_1()[] | "
         "instance level,speed,flow"},
        {"updateServiceName to a taken name",
         [](EditFixture& f) {
             // "fill" belongs to the first service, so the wanted name becomes "fill_1" instead of
             // being refused. The service stays second and the real "fill" keeps its arguments and
             // replies.
             f.controller.updateServiceName(f.tank, f.tank->getService(QStringLiteral("drain")), QStringLiteral("fill"));
         },
         "in level:INTEGER,speed:INTEGER,flow:INTEGER | out out:INTEGER | "
         "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER,code:INTEGER),failed()] fill_1()[] | "
         "instance level,speed,flow"},
        {"moveService",
         [](EditFixture& f) { f.controller.moveService(f.tank, 1, 0); },
         "in level:INTEGER,speed:INTEGER,flow:INTEGER | out out:INTEGER | drain()[] "
         "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER,code:INTEGER),failed()] | "
         "instance level,speed,flow"},
        {"deleteService",
         [](EditFixture& f) { f.controller.deleteService(f.tank, f.fill()); },
         "in level:INTEGER,speed:INTEGER,flow:INTEGER | out out:INTEGER | drain()[] | instance level,speed,flow"},
        {"createReply appends",
         [](EditFixture& f) { f.controller.createReply(f.tank, f.fill()); },
         "in level:INTEGER,speed:INTEGER,flow:INTEGER | out out:INTEGER | "
         "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER,code:INTEGER),failed(),new_reply()] drain()[] | "
         "instance level,speed,flow"},
        {"createReply at the top",
         [](EditFixture& f) { f.controller.createReply(f.tank, f.fill(), 0); },
         "in level:INTEGER,speed:INTEGER,flow:INTEGER | out out:INTEGER | "
         "fill(volume:INTEGER,rate:INTEGER)[new_reply(),done(ok:INTEGER,code:INTEGER),failed()] drain()[] | "
         "instance level,speed,flow"},
        {"duplicateReply",
         [](EditFixture& f) { f.controller.duplicateReply(f.tank, f.fill(), f.done()); },
         "in level:INTEGER,speed:INTEGER,flow:INTEGER | out out:INTEGER | "
         "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER,code:INTEGER),done_1(ok:INTEGER,code:INTEGER),failed()] "
         "drain()[] | instance level,speed,flow"},
        {"updateReplyName to a taken name",
         [](EditFixture& f) {
             // "done" is taken within the same service, so "failed" becomes "done_1". Its empty
             // argument list tells this result apart from duplicateReply, where "done_1" carries
             // ok and code.
             f.controller.updateReplyName(f.tank, f.fill(), f.fill()->getReply(QStringLiteral("failed")),
                                          QStringLiteral("done"));
         },
         "in level:INTEGER,speed:INTEGER,flow:INTEGER | out out:INTEGER | "
         "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER,code:INTEGER),done_1()] drain()[] | "
         "instance level,speed,flow"},
        {"moveReply",
         [](EditFixture& f) { f.controller.moveReply(f.tank, f.fill(), 0, 1); },
         "in level:INTEGER,speed:INTEGER,flow:INTEGER | out out:INTEGER | "
         "fill(volume:INTEGER,rate:INTEGER)[failed(),done(ok:INTEGER,code:INTEGER)] drain()[] | "
         "instance level,speed,flow"},
        {"deleteReply",
         [](EditFixture& f) { f.controller.deleteReply(f.tank, f.fill(), f.done()); },
         "in level:INTEGER,speed:INTEGER,flow:INTEGER | out out:INTEGER | "
         "fill(volume:INTEGER,rate:INTEGER)[failed()] drain()[] | instance level,speed,flow"},
        {"createServiceArgument at 1",
         [](EditFixture& f) { f.controller.createServiceArgument(f.tank, f.fill(), 1); },
         "in level:INTEGER,speed:INTEGER,flow:INTEGER | out out:INTEGER | "
         "fill(volume:INTEGER,new_argument:INTEGER,rate:INTEGER)[done(ok:INTEGER,code:INTEGER),failed()] drain()[] | "
         "instance level,speed,flow"},
        {"duplicateServiceArgument",
         [](EditFixture& f) {
             // "volume" is at 0, so its copy lands at 1 and pushes "rate" to 2. The copy takes
             // over the type.
             f.controller.duplicateServiceArgument(f.tank, f.fill(), f.fill()->getArgument(QStringLiteral("volume")));
         },
         "in level:INTEGER,speed:INTEGER,flow:INTEGER | out out:INTEGER | "
         "fill(volume:INTEGER,volume_1:INTEGER,rate:INTEGER)[done(ok:INTEGER,code:INTEGER),failed()] drain()[] | "
         "instance level,speed,flow"},
        {"updateServiceArgumentName to a taken name",
         [](EditFixture& f) {
             // The result "volume_1" looks like that of the duplicate row, but there are still two
             // arguments and "rate" is gone, which marks it as a rename.
             f.controller.updateServiceArgumentName(f.tank, f.fill(), f.fill()->getArgument(QStringLiteral("rate")),
                                                    QStringLiteral("volume"));
         },
         "in level:INTEGER,speed:INTEGER,flow:INTEGER | out out:INTEGER | "
         "fill(volume:INTEGER,volume_1:INTEGER)[done(ok:INTEGER,code:INTEGER),failed()] drain()[] | "
         "instance level,speed,flow"},
        {"updateServiceArgumentValueType",
         [](EditFixture& f) {
             // STRING differs from the INTEGER the fixture gives to all its IOs and arguments, so
             // the change is visible in the text. Name and position must stay.
             f.controller.updateServiceArgumentValueType(f.tank, f.fill(), f.fill()->getArgument(QStringLiteral("rate")),
                                                         IOValueType::STRING);
         },
         "in level:INTEGER,speed:INTEGER,flow:INTEGER | out out:INTEGER | "
         "fill(volume:INTEGER,rate:STRING)[done(ok:INTEGER,code:INTEGER),failed()] drain()[] | "
         "instance level,speed,flow"},
        {"moveServiceArgument",
         [](EditFixture& f) { f.controller.moveServiceArgument(f.tank, f.fill(), 1, 0); },
         "in level:INTEGER,speed:INTEGER,flow:INTEGER | out out:INTEGER | "
         "fill(rate:INTEGER,volume:INTEGER)[done(ok:INTEGER,code:INTEGER),failed()] drain()[] | "
         "instance level,speed,flow"},
        {"deleteServiceArgument",
         [](EditFixture& f) {
             // Taking out the first argument moves "rate" from 1 to 0. The replies have argument
             // lists of their own and must not change.
             f.controller.deleteServiceArgument(f.tank, f.fill(), f.fill()->getArgument(QStringLiteral("volume")));
         },
         "in level:INTEGER,speed:INTEGER,flow:INTEGER | out out:INTEGER | "
         "fill(rate:INTEGER)[done(ok:INTEGER,code:INTEGER),failed()] drain()[] | instance level,speed,flow"},
        {"createReplyArgument appends",
         [](EditFixture& f) { f.controller.createReplyArgument(f.tank, f.fill(), f.done()); },
         "in level:INTEGER,speed:INTEGER,flow:INTEGER | out out:INTEGER | "
         "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER,code:INTEGER,new_argument:INTEGER),failed()] drain()[] | "
         "instance level,speed,flow"},
        {"duplicateReplyArgument",
         [](EditFixture& f) {
             // The lookup and the edit both go through "done", so the copy belongs in the reply's
             // list: ok, ok_1, code. The list of "fill" itself stays at volume and rate.
             f.controller.duplicateReplyArgument(f.tank, f.fill(), f.done(), f.done()->getArgument(QStringLiteral("ok")));
         },
         "in level:INTEGER,speed:INTEGER,flow:INTEGER | out out:INTEGER | "
         "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER,ok_1:INTEGER,code:INTEGER),failed()] drain()[] | "
         "instance level,speed,flow"},
        {"updateReplyArgumentName to a taken name",
         [](EditFixture& f) {
             // "code" asks for "ok", which its neighbour holds, and so becomes "ok_1" at its old
             // place 1.
             f.controller.updateReplyArgumentName(f.tank, f.fill(), f.done(), f.done()->getArgument(QStringLiteral("code")),
                                                  QStringLiteral("ok"));
         },
         "in level:INTEGER,speed:INTEGER,flow:INTEGER | out out:INTEGER | "
         "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER,ok_1:INTEGER),failed()] drain()[] | "
         "instance level,speed,flow"},
        {"updateReplyArgumentValueType",
         [](EditFixture& f) {
             // Only "ok" turns into BOOL; "code" beside it must remain INTEGER.
             f.controller.updateReplyArgumentValueType(f.tank, f.fill(), f.done(),
                                                       f.done()->getArgument(QStringLiteral("ok")), IOValueType::BOOL);
         },
         "in level:INTEGER,speed:INTEGER,flow:INTEGER | out out:INTEGER | "
         "fill(volume:INTEGER,rate:INTEGER)[done(ok:BOOL,code:INTEGER),failed()] drain()[] | "
         "instance level,speed,flow"},
        {"moveReplyArgument",
         [](EditFixture& f) { f.controller.moveReplyArgument(f.tank, f.fill(), f.done(), 0, 1); },
         "in level:INTEGER,speed:INTEGER,flow:INTEGER | out out:INTEGER | "
         "fill(volume:INTEGER,rate:INTEGER)[done(code:INTEGER,ok:INTEGER),failed()] drain()[] | "
         "instance level,speed,flow"},
        {"deleteReplyArgument",
         [](EditFixture& f) {
             // Removing the last of two leaves "done(ok:INTEGER)". The reply itself stays, even
             // though one of its arguments went.
             f.controller.deleteReplyArgument(f.tank, f.fill(), f.done(), f.done()->getArgument(QStringLiteral("code")));
         },
         "in level:INTEGER,speed:INTEGER,flow:INTEGER | out out:INTEGER | "
         "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER),failed()] drain()[] | instance level,speed,flow"},
    };
    return rows;
}

} // namespace

// The document handler and the undo stack are single instances shared by all tests, so init and
// cleanup reset them around each test function and each data row. Qt Test runs the private slots
// as tests, apart from the init and cleanup slots and those ending in _data, which supply rows to
// the slot of the same name. Helpers therefore have to stay out of the slots section.
class TestClassViewController : public QObject
{
    Q_OBJECT

private slots:
    // Called by Qt Test once, before the first init, so the plugins are loaded before any document
    // is created.
    void initTestCase() { TarnelTestPlugins::ensureLoaded(); }
    void init();
    void cleanup();

    void blocksFollowTheSections();
    void anotherNodeOrItsDestructionReleasesTheSections();
    void sectionClicks();

    void editsAreOneUndoableStep_data();
    void editsAreOneUndoableStep();
    void refusedEditsPushNothing_data();
    void refusedEditsPushNothing();

    void queries();
    void newItemIncomingInListSignalsRealChanges();

private:
    static SystemDocumentHandler& handler() { return SystemDocumentHandler::instance(); }
    static UndoRedo& stack() { return UndoRedo::instance(); }
    // Asked from the handler at every use, because init puts in a new document for each test and a
    // stored reference would point into an old one. Valid only between init and cleanup.
    static Library& library() { return handler().document()->libraryAsReference(); }

    static ItemsClass* makeClass(const QString& name, const QStringList& inputs)
    {
        ItemsClass* itemsClass = ItemsClass::addTo(library(), name);
        // The class is called directly and not through the controller, so building it leaves no
        // step on the undo stack. Index -1 appends, which keeps the inputs in the order of the
        // list passed in.
        for (const QString& input : inputs)
            itemsClass->createIO(IOType::INPUT, input, IOValueType::INTEGER, -1);
        return itemsClass;
    }

    void makeEditFixture(EditFixture& fixture);
};

void TestClassViewController::init()
{
    // The stack is emptied before the document is replaced, so no step remains that belongs to the
    // old one. The counter is reset last, so that setting up the document does not count as a
    // change.
    stack().clear();
    handler().setdocument(handler().createEmptySystemDocument());
    handler().resetChangesCount();
}

void TestClassViewController::cleanup()
{
    // Same order as in init: first the steps, then the document they worked on.
    stack().clear();
    handler().clearCurrentDocument();
}

void TestClassViewController::makeEditFixture(EditFixture& fixture)
{
    // The calls below build the state written down in s_initial. They append throughout, so their
    // order is the order in the text.
    fixture.tank = makeClass(QStringLiteral("Tank"), {"level", "speed", "flow"});
    fixture.tank->createIO(IOType::OUTPUT, QStringLiteral("out"), IOValueType::INTEGER, -1);
    const QJsonArray fillArguments{QJsonObject{{"name", "volume"}, {"type", "INTEGER"}},
                                   QJsonObject{{"name", "rate"}, {"type", "INTEGER"}}};
    Service* fill = fixture.tank->createService(QStringLiteral("fill"), fillArguments, -1, nullptr, QString());
    const QJsonArray doneArguments{QJsonObject{{"name", "ok"}, {"type", "INTEGER"}},
                                   QJsonObject{{"name", "code"}, {"type", "INTEGER"}}};
    // Replies are added to the service after it has joined the class. Both get their arguments
    // from JSON objects with a name and a type; no error list is passed, as these are well formed.
    fill->createReply(QStringLiteral("done"), doneArguments, -1, nullptr, QString());
    fill->createReply(QStringLiteral("failed"), QJsonArray(), -1, nullptr, QString());
    fixture.tank->createService(QStringLiteral("drain"), QJsonArray(), -1, nullptr, QString());

    // The instance comes after the class has all its inputs, since s_initial expects level, speed
    // and flow on it.
    SystemView* view = handler().document()->currentSystemView();
    const QString uuid =
        handler().createInstanceFromClass(view, view->patternRootInstance(), QPointF(10, 10), false, fixture.tank,
                                          SystemDocumentColor::GREY, SystemDocumentIcon::ICON_CLASS,
                                          QStringLiteral("tank"), false);
    // The cast gives null if no such instance exists. This helper returns nothing and cannot stop
    // the calling test, so the test for undoable edits checks the pointer itself before using it.
    fixture.instance = qobject_cast<SystemViewClassInstance*>(view->getInstanceByUuid(uuid));
    // Whatever the preparation left on the stack or in the counter is dropped here, so that a
    // count of 1 after an edit means that edit alone.
    stack().clear();
    handler().resetChangesCount();
}

// Blocks ---------------------------------------------------------------------------

void TestClassViewController::blocksFollowTheSections()
{
    ItemsClass* tank = makeClass(QStringLiteral("Tank"), {"level", "speed"});
    ClassViewModel model;
    // The spy is connected before the class is set, so the one expected signal is caught.
    QSignalSpy changed(&model, &ClassViewModel::packageOrClassChanged);
    model.setpackageOrClass(tank);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.sectionCount(), 2);

    // The description's placeholder, the items' placeholder, then the items.
    ZqConcatenateListsProxyModel* blocks = model.blocks();
    QCOMPARE(blocks->count(), 4);
    auto* descriptionPlaceholder = qobject_cast<DocumentSectionEmptyBlock*>(blocks->get(0));
    auto* itemsPlaceholder = qobject_cast<DocumentSectionEmptyBlock*>(blocks->get(1));
    // Both casts are checked before the placeholders are used, since a block of another kind would
    // give null.
    QVERIFY(descriptionPlaceholder != nullptr && itemsPlaceholder != nullptr);
    QCOMPARE(descriptionPlaceholder->section(), QStringLiteral("description"));
    QCOMPARE(itemsPlaceholder->section(), QStringLiteral("items"));
    // These compare pointers: the model must hand out the class's own IO objects and not copies.
    QCOMPARE(blocks->get(2), tank->getIO(IOType::INPUT, QStringLiteral("level")));
    QCOMPARE(blocks->get(3), tank->getIO(IOType::INPUT, QStringLiteral("speed")));

    // Files: the module's for placeholders, the class type's for its items.
    QCOMPARE(model.blockUrl(descriptionPlaceholder),
             QUrl(QStringLiteral("qrc:/qml/Tarnel/Library/Classes/ClassView/Blocks/EmptyBlock.qml")));
    QCOMPARE(model.tableOfContentsEntryUrl(itemsPlaceholder),
             QUrl(QStringLiteral("qrc:/qml/Tarnel/Library/Classes/ClassView/BlockEntries/EmptyBlockEntry.qml")));
    // An IO gets the file that ItemsClass names for it, which shows that the model asks the class.
    // A null block must give an empty URL.
    QCOMPARE(model.blockUrl(qobject_cast<DocumentSectionBlock*>(blocks->get(2))), ItemsClass::qmlFile("ItemBlock.qml"));
    QCOMPARE(model.blockUrl(nullptr), QUrl());
    QCOMPARE(model.sectionNamed(QStringLiteral("items"))->title(), QStringLiteral("Items"));
    QCOMPARE(model.sectionNamed(QStringLiteral("nothing")), nullptr);

    // Lists within the blocks: [0, 1) the description, [1, 2) the placeholder, [2, 4) the items.
    QCOMPARE(model.listStart(0), 0);
    // The end is exclusive, and any index within a list gives the bounds of that whole list. Index
    // 3, the second item, therefore starts at 2 and ends at 4.
    QCOMPARE(model.listEnd(0), 1);
    QCOMPARE(model.listStart(1), 1);
    QCOMPARE(model.listEnd(1), 2);
    QCOMPARE(model.listStart(3), 2);
    QCOMPARE(model.listEnd(3), 4);
    // With four blocks, 4 is the first index past the end. It gives -1, as does an index below 0.
    QCOMPARE(model.listStart(4), -1);
    QCOMPARE(model.listEnd(-1), -1);

    // An item added through the controller is one block at its place.
    Classes controller;
    // The controller has no link to the model; the new block can reach it only through the class's
    // list. Index 1 among the inputs is block 2 + 1 = 3, after the two placeholders and "level",
    // and "speed" moves from 3 to 4.
    controller.createIO(tank, IOType::INPUT, 1);
    QCOMPARE(blocks->count(), 5);
    QCOMPARE(qobject_cast<IO*>(blocks->get(3))->name(), QStringLiteral("new_input"));
    QCOMPARE(blocks->get(4), tank->getIO(IOType::INPUT, QStringLiteral("speed")));

    // A description adds its text block after its placeholder.
    tank->setdescription(QStringLiteral("<p>Holds water</p>"));
    // Five blocks plus the text block make 6. It stands at 1, so the items' placeholder and the
    // inputs all move down by one.
    QCOMPARE(blocks->count(), 6);
    QVERIFY(qobject_cast<DocumentSectionTextBlock*>(blocks->get(1)) != nullptr);
    QCOMPARE(model.blockUrl(qobject_cast<DocumentSectionBlock*>(blocks->get(1))),
             QUrl(QStringLiteral("qrc:/qml/Tarnel/Library/Classes/ClassView/Blocks/DescriptionBlock.qml")));
}

void TestClassViewController::anotherNodeOrItsDestructionReleasesTheSections()
{
    ItemsClass* tank = makeClass(QStringLiteral("Tank"), {"level", "speed"});
    ItemsClass* pump = makeClass(QStringLiteral("Pump"), {"rate"});
    ClassViewModel model;
    model.setpackageOrClass(tank);
    // A QPointer becomes null when its object is destroyed, so the deletion can be checked without
    // touching the freed section.
    QList<QPointer<DocumentSection>> tankSections;
    for (DocumentSection* section : model.sections())
        tankSections.append(section);
    // Checked first because an empty list would let the loop below pass without testing anything.
    QCOMPARE(tankSections.size(), 2);

    model.setpackageOrClass(pump);
    for (const QPointer<DocumentSection>& section : tankSections)
        QVERIFY(section.isNull());
    // Two placeholders and the single input of the pump make 3, with "rate" at index 2. Nothing of
    // the tank may remain among them.
    QCOMPARE(model.blocks()->count(), 3);
    QCOMPARE(model.blocks()->get(2), pump->getIO(IOType::INPUT, QStringLiteral("rate")));

    // The class goes: the model is empty and shows nothing.
    QSignalSpy changed(&model, &ClassViewModel::packageOrClassChanged);
    // The pointers are collected before the class is removed, because afterwards the model has no
    // sections left to ask for.
    QList<QPointer<DocumentSection>> pumpSections;
    for (DocumentSection* section : model.sections())
        pumpSections.append(section);
    // No event loop runs between the removal and the checks, so the model has to let go of the
    // class and delete its sections at once, with a single change signal.
    QVERIFY(library().removeClass(pump));
    QCOMPARE(model.packageOrClass(), nullptr);
    QCOMPARE(model.blocks()->count(), 0);
    QCOMPARE(model.sectionCount(), 0);
    QCOMPARE(changed.count(), 1);
    for (const QPointer<DocumentSection>& section : pumpSections)
        QVERIFY(section.isNull());

    // A model destroyed with its node deletes the sections too (the sanitizers see leaks).
    auto* last = new ClassViewModel;
    // The tank is still in the library, so here the sections go because of the model's end and not
    // because of the class's.
    last->setpackageOrClass(tank);
    QPointer<DocumentSection> section = last->sections().constFirst();
    delete last;
    QVERIFY(section.isNull());
}

void TestClassViewController::sectionClicks()
{
    ItemsClass* tank = makeClass(QStringLiteral("Tank"), {"level"});
    ClassViewModel model;
    model.setpackageOrClass(tank);
    Classes controller;
    QSignalSpy unhandled(&controller, &Classes::unhandledSectionClicked);

    // The empty description opens a text block to type into.
    DocumentSection* description = model.sectionNamed(QStringLiteral("description"));
    // Two placeholders and "level" make 3 blocks; the description has no text yet and so no text
    // block.
    QCOMPARE(model.blocks()->count(), 3);
    controller.sectionClicked(QStringLiteral("description"), description);
    // The click gives the section a block although the description is still empty. It shows up in
    // the model right after the placeholder, and the controller must not report the click as
    // unhandled.
    QCOMPARE(description->count(), 1);
    QCOMPARE(model.blocks()->count(), 4);
    QVERIFY(qobject_cast<DocumentSectionTextBlock*>(model.blocks()->get(1)) != nullptr);
    QCOMPARE(unhandled.count(), 0);

    // A list section goes to the view's owner, once.
    DocumentSection* items = model.sectionNamed(QStringLiteral("items"));
    // The list section has no block to open by itself, so the controller passes the click on with
    // the section's name and pointer, in that order.
    controller.sectionClicked(QStringLiteral("items"), items);
    QCOMPARE(unhandled.count(), 1);
    QCOMPARE(unhandled.at(0).at(0).toString(), QStringLiteral("items"));
    QCOMPARE(unhandled.at(0).at(1).value<DocumentSection*>(), items);

    // A text section that does not open on a click goes there as well.
    auto* textSection = qobject_cast<DocumentSingleTextSection*>(description);
    // With this switched off, the same click that was handled above has to be reported. The spy
    // keeps the earlier signal, so the total is 2.
    textSection->setforceBlockOnClick(false);
    controller.sectionClicked(QStringLiteral("description"), description);
    QCOMPARE(unhandled.count(), 2);

    // The expected warning must be announced before the call that causes it, and the test fails if
    // it does not come. The count staying at 2 shows that a null section is not passed on.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("sectionClicked.*warning: null argument"));
    controller.sectionClicked(QStringLiteral("items"), nullptr);
    QCOMPARE(unhandled.count(), 2);
    // None of the clicks, not even the one that opened a text block, may leave a step to undo.
    QCOMPARE(stack().count(), 0);
}

// Edits ----------------------------------------------------------------------------

void TestClassViewController::editsAreOneUndoableStep_data()
{
    // The column carries only the position in s_editRows; the test fetches the function and the
    // expected text from there.
    QTest::addColumn<int>("row");
    for (int i = 0; i < s_editRows().size(); ++i)
        QTest::newRow(s_editRows().at(i).name) << i;
}

void TestClassViewController::editsAreOneUndoableStep()
{
    QFETCH(int, row);
    const EditRow& edit = s_editRows().at(row);
    EditFixture fixture;
    makeEditFixture(fixture);
    // Stops the test here if the instance is missing, because s_describe uses it without a check.
    QVERIFY(fixture.instance != nullptr);
    // Makes sure the fixture and s_initial agree, so that a later difference can be blamed on the
    // edit.
    QCOMPARE(s_describe(fixture), QString::fromLatin1(s_initial));

    edit.edit(fixture);
    QCOMPARE(s_describe(fixture), QString::fromLatin1(edit.expected));
    // An edit such as duplicateReply touches a reply and its two arguments, yet it must be one
    // step, so that a single undo takes it all back.
    QCOMPARE(stack().count(), 1);
    QVERIFY(handler().changesCount() > 0);

    // The same tank and instance pointers are used after undo and redo, so these two objects must
    // survive both. The items inside are read afresh by s_describe.
    stack().undo();
    QCOMPARE(s_describe(fixture), QString::fromLatin1(s_initial));
    // The counter must return to exactly 0, the value makeEditFixture left, so an undone edit does
    // not count as a change of the document.
    QCOMPARE(handler().changesCount(), 0);
    stack().redo();
    QCOMPARE(s_describe(fixture), QString::fromLatin1(edit.expected));
}

void TestClassViewController::refusedEditsPushNothing_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("row");
    // The position in this list is the case number in refusedEditsPushNothing: "createReply" is at
    // 2 and is handled by case 2. A new operation goes at the end with a new case; inserting one
    // earlier would shift the rows after it.
    const QStringList operations{"createIO", "createService", "createReply", "createServiceArgument",
                                 "createReplyArgument", "deleteIO", "deleteService", "deleteReply",
                                 "deleteServiceArgument", "deleteReplyArgument", "duplicateIO", "duplicateReply",
                                 "updateIOName", "updateServiceName", "updateDescription", "moveIO", "moveService",
                                 "moveReplyArgument"};
    for (int i = 0; i < operations.size(); ++i)
        QTest::newRow(qPrintable(operations.at(i) + QStringLiteral(" with a null argument"))) << operations.at(i) << i;
    // These rows pass a class and, where one is needed, an IO, and are refused for another reason.
    // Their numbers start at 100 to stay clear of the positions counted above.
    QTest::newRow("moveIO outside the list") << QStringLiteral("moveIO") << 100;
    QTest::newRow("moveService outside the list") << QStringLiteral("moveService") << 101;
    QTest::newRow("updateIOName with nothing valid") << QStringLiteral("updateIOName") << 102;
    QTest::newRow("createIO of no kind") << QStringLiteral("createIO") << 103;
}

void TestClassViewController::refusedEditsPushNothing()
{
    QFETCH(QString, operation);
    QFETCH(int, row);
    EditFixture fixture;
    makeEditFixture(fixture);
    Classes& c = fixture.controller;
    ItemsClass* tank = fixture.tank;
    Service* fill = fixture.fill();
    // The pattern demands a warning that names the refused operation, for instance
    // "Classes::moveIO" followed later by "warning:". A silent refusal fails the test as well.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Classes::%1.*warning:").arg(operation)));
    switch (row) {
    case 0: c.createIO(nullptr, IOType::INPUT); break;
    case 1: c.createService(nullptr); break;
    case 2: c.createReply(tank, nullptr); break;
    case 3: c.createServiceArgument(nullptr, fill); break;
    case 4: c.createReplyArgument(tank, fill, nullptr, 0); break;
    case 5: c.deleteIO(tank, nullptr); break;
    case 6: c.deleteService(tank, nullptr); break;
    case 7: c.deleteReply(nullptr, fill, fixture.done()); break;
    case 8: c.deleteServiceArgument(tank, fill, nullptr); break;
    case 9: c.deleteReplyArgument(tank, fill, fixture.done(), nullptr); break;
    case 10: c.duplicateIO(nullptr, fixture.input("level")); break;
    case 11: c.duplicateReply(tank, nullptr, fixture.done()); break;
    case 12: c.updateIOName(tank, nullptr, QStringLiteral("x")); break;
    case 13: c.updateServiceName(tank, nullptr, QStringLiteral("x")); break;
    case 14: c.updateDescription(nullptr, QStringLiteral("x")); break;
    case 15: c.moveIO(tank, nullptr, 0, 1); break;
    case 16: c.moveService(nullptr, 0, 1); break;
    case 17: c.moveReplyArgument(tank, fill, nullptr, 0, 1); break;
    // The tank has three inputs, so valid positions are 0 to 2 and 3 is the first one outside.
    case 100: c.moveIO(tank, fixture.input("level"), 0, 3); break;
    case 101: c.moveService(tank, -1, 0); break;
    // Cleaning drops control characters, so nothing is left of this name and there is nothing to
    // rename to.
    case 102: c.updateIOName(tank, fixture.input("level"), QStringLiteral("\t\n")); break;
    // The cast yields a value meant as neither input nor output, so there is no list for the new
    // IO.
    case 103: c.createIO(tank, IOType::Value(0)); break;
    default: QFAIL("unknown row");
    }
    // An empty stack alone would not show a change made without a step, so the whole description
    // is compared too.
    QCOMPARE(stack().count(), 0);
    QCOMPARE(s_describe(fixture), QString::fromLatin1(s_initial));
}

// Queries --------------------------------------------------------------------------

void TestClassViewController::queries()
{
    EditFixture fixture;
    makeEditFixture(fixture);
    // This second class has an input of the same name as the tank's, which lets the position
    // checks below tell a search by object from a search by name.
    ItemsClass* pump = makeClass(QStringLiteral("Pump"), {"level"});
    Classes& c = fixture.controller;
    ItemsClass* tank = fixture.tank;
    Service* fill = fixture.fill();

    // Names are cleaned (control characters dropped) before they are looked up, within their kind.
    QVERIFY(c.isIONameAlreadyUsed(tank, IOType::INPUT, QStringLiteral("le\tvel")));
    // The cleaned name is "level", taken among the inputs but free among the outputs.
    QVERIFY(!c.isIONameAlreadyUsed(tank, IOType::OUTPUT, QStringLiteral("le\tvel")));
    QVERIFY(c.isServiceNameAlreadyUsed(tank, QStringLiteral("drain")));
    // "done" is a reply of "fill", and replies do not use up service names.
    QVERIFY(!c.isServiceNameAlreadyUsed(tank, QStringLiteral("done")));
    QVERIFY(c.isReplyNameAlreadyUsed(fill, QStringLiteral("failed")));
    QVERIFY(c.isArgumentNameAlreadyUsed(fill, QStringLiteral("rate")));
    QVERIFY(c.isArgumentNameAlreadyUsed(fixture.done(), QStringLiteral("code")));
    // "rate" is an argument of the service; the reply's own list holds only ok and code.
    QVERIFY(!c.isArgumentNameAlreadyUsed(fixture.done(), QStringLiteral("rate")));

    // Free names; the element's own name counts as free.
    QCOMPARE(c.generateValidIOName(tank, IOType::INPUT, QStringLiteral("level"), QStringLiteral("speed")),
             QStringLiteral("level_1"));
    // The last parameter is the element's present name. "level" asking for "level" keeps it, while
    // "speed" asking for it above got "level_1".
    QCOMPARE(c.generateValidIOName(tank, IOType::INPUT, QStringLiteral("level"), QStringLiteral("level")),
             QStringLiteral("level"));
    // "\n" is empty once cleaned, so the default name for an output is used, not the present name
    // "out".
    QCOMPARE(c.generateValidIOName(tank, IOType::OUTPUT, QStringLiteral("\n"), QStringLiteral("out")),
             QStringLiteral("new_output"));
    QCOMPARE(c.generateValidServiceName(tank, QStringLiteral("fill"), QStringLiteral("drain")),
             QStringLiteral("fill_1"));
    QCOMPARE(c.generateValidReplyName(fill, QStringLiteral("done"), QStringLiteral("failed")),
             QStringLiteral("done_1"));
    QCOMPARE(c.generateValidArgumentName(fixture.done(), QStringLiteral("ok"), QStringLiteral("code")),
             QStringLiteral("ok_1"));

    // Positions; an element of another owner has none.
    QCOMPARE(c.getIOIndex(tank, fixture.input("flow")), 2);
    // The tank has a "level" at 0, but this IO is the pump's, so the answer must be -1.
    QCOMPARE(c.getIOIndex(tank, pump->getIO(IOType::INPUT, QStringLiteral("level"))), -1);
    QCOMPARE(c.getServiceIndex(tank, tank->getService(QStringLiteral("drain"))), 1);
    QCOMPARE(c.getReplyIndex(fill, fill->getReply(QStringLiteral("failed"))), 1);
    QCOMPARE(c.getArgumentIndex(fixture.done(), fixture.done()->getArgument(QStringLiteral("code"))), 1);
    QCOMPARE(c.getArgumentIndex(fill, fixture.done()->getArgument(QStringLiteral("code"))), -1);

    // A null owner brings a warning and a neutral answer: -1 for a position, an empty string for a
    // name, false for a question. Each warning is announced right before its call.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("getIOIndex.*warning: null argument"));
    QCOMPARE(c.getIOIndex(nullptr, fixture.input("flow")), -1);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("generateValidServiceName.*warning: null argument"));
    QCOMPARE(c.generateValidServiceName(nullptr, QStringLiteral("x"), QString()), QString());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("isReplyNameAlreadyUsed.*warning: null argument"));
    QVERIFY(!c.isReplyNameAlreadyUsed(nullptr, QStringLiteral("done")));
    // Queries must not push a step, whatever they are asked.
    QCOMPARE(stack().count(), 0);
}

void TestClassViewController::newItemIncomingInListSignalsRealChanges()
{
    Classes controller;
    QSignalSpy changed(&controller, &Classes::newItemIncomingInListChanged);
    controller.setnewItemIncomingInList(true);
    // Setting the same value again must stay silent: to true, true again, then false makes two
    // changes out of three calls. This relies on the property starting as false.
    controller.setnewItemIncomingInList(true);
    controller.setnewItemIncomingInList(false);
    QCOMPARE(changed.count(), 2);
}

// Supplies main with the application object and runs the slots. The moc include after it is needed
// because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestClassViewController)

#include "tst_classviewcontroller.moc"
