// Instance property edits through the document handler: what is skipped, what
// is one step, and the tool controllers' undoable expanded state.
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <functional>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/classinstance_io_commands.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/link_commands.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/toolinstance_io_commands.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "instanceeditfixture.h"

// Requests property edits through the document handler and judges each by its trace on the undo
// stack: no step for a value already held, one step for a change, one macro when several parts
// change together. The inherited fixture supplies the document, its view, the handler, the stack
// and the makers of instances. Each test starts on a freshly opened document, so step counts begin
// at zero; values set directly on an instance bypass the stack and serve as starting state.
// Undoing then shows whether the step recorded enough to restore that state.
class TestInstancePropertyEdits : public QObject, private InstanceEditFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void unchangedValuesPushNothing();
    void colourOfOneOrSeveralInstances();
    void firstZIsNotAnUndoStep();
    void requestsThatDoNotFitTheInstanceOnlyWarn();
    void toolControllerExpandsThroughTheStack();
    void liveGeometryChangeIsRecordedForUndo();
    void agentIOTypeAndName();
    void removingAnAgentInputTakesItsLinksInOneStep();
    void deletingAToolIOTakesItsLinksInOneStep();

private:
    // Writes the link's address as "0x" and 16 zero-padded hex digits, the form
    // DeleteLinkCommand::key() is compared with: address 0x7f10 gives "0x0000000000007f10". Take
    // it while the link still exists.
    static QString keyOf(const SystemViewLink* link)
    {
        return QStringLiteral("0x%1").arg(reinterpret_cast<quintptr>(link), 16, 16, QLatin1Char('0'));
    }
    /// The key of the link deleted by child @p index of the macro on top of the stack.
    static QString deletedKey(int index)
    {
        // Index 0 is the oldest step, so the macro must be the only one on the stack. A child of
        // another command type fails the cast and gives an empty key, which matches no link.
        const auto* command = dynamic_cast<const DeleteLinkCommand*>(stack().command(0)->child(index));
        return (command != nullptr) ? command->key() : QString();
    }
};


void TestInstancePropertyEdits::initTestCase()
{
    // Default-constructed QSettings objects find their storage through these two names, so they
    // are set before init() opens the first document.
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_instancepropertyedits"));
}


void TestInstancePropertyEdits::init()
{
    openDocument();
    // The colour test relies on this blue as the colour an instance shows until it gets its own.
    _type->setcolor(SystemDocumentColor::BLUE);
    // Each instance of the class gets this output, the source end of the links in the removal
    // tests.
    _type->addIO(IOType::OUTPUT, QStringLiteral("out"));
    QVERIFY(_view != nullptr);
    // The pattern matches any non-empty warning, so a test fails on each one it has not announced
    // with ignoreMessage(). Qt drops the pattern after every test function, hence the call here
    // and not in initTestCase().
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
}


void TestInstancePropertyEdits::cleanup()
{
    closeDocument();
}


void TestInstancePropertyEdits::unchangedValuesPushNothing()
{
    SystemViewClassInstance* a = make("a");
    // The setters store the values without a step, so the requests below meet equal values on an
    // otherwise untouched stack.
    a->setcomment("note");
    a->setsimulationDuration(200);
    a->seticon(SystemDocumentIcon::ICON_CLASS);
    SystemViewToolInstance* tool = makeTool();

    handler().updateInstanceName(a, "a");
    handler().updateInstanceComment(a, "note");
    handler().updateInstanceSimulationDuration(a, 200);
    handler().updateInstanceIcon(a, SystemDocumentIcon::ICON_CLASS);
    handler().updateInstanceLocked(a, false);
    handler().updateInstanceLocked(a, true); // can not be locked
    handler().updateInstanceIsExpanded(tool, tool->isExpanded());
    handler().updateInstanceIsExpanded(a, false); // not a tool
    handler().updateInstanceData(a, QJsonObject{{"k", 1}}); // not a tool
    // An empty list must not leave an empty macro behind, which would be an undo step without
    // effect.
    handler().updateMultipleInstancesGeometry({}, true);
    handler().updateMultipleInstancesGeometryAndZ({}, true);
    handler().updateMultipleInstancesGeometryAndContentScale({}, true);
    QCOMPARE(stack().count(), 0);
    QCOMPARE(handler().changesCount(), 0);

    handler().updateInstanceName(a, "b");
    handler().updateInstanceComment(a, "other");
    // The same lock request was dropped above; with this permission it becomes the third step,
    // after name and comment.
    a->setcanBeLocked(true);
    handler().updateInstanceLocked(a, true);
    QCOMPARE(stack().count(), 3);
    QCOMPARE(a->name(), QStringLiteral("b"));
    QCOMPARE(a->comment(), QStringLiteral("other"));
    QVERIFY(a->locked());
}


void TestInstancePropertyEdits::colourOfOneOrSeveralInstances()
{
    SystemViewClassInstance* inherited = make("inherited"); // shows the class's blue
    SystemViewClassInstance* pink = make("pink");
    pink->setcolor(SystemDocumentColor::PINK);
    QVERIFY(!inherited->colorIsExplicit());

    // Choosing the inherited colour explicitly is a change; choosing it again is not.
    handler().updateInstanceColor(inherited, SystemDocumentColor::BLUE);
    QCOMPARE(stack().count(), 1);
    // The colour shown was blue before and after; only this flag tells the change. Comparing the
    // shown colours alone would have skipped the request.
    QVERIFY(inherited->colorIsExplicit());
    handler().updateInstanceColor(inherited, SystemDocumentColor::BLUE);
    QCOMPARE(stack().count(), 1);
    stack().clear();

    // Only pink changes: one command, no macro.
    handler().updateMultipleInstancesColor({inherited, pink}, SystemDocumentColor::BLUE);
    QCOMPARE(stack().count(), 1);
    // No children and an empty text tell a plain command from a macro, which carries a title. The
    // inherited instance is already explicitly blue from the first part, so it adds nothing.
    QCOMPARE(stack().command(0)->childCount(), 0);
    QCOMPARE(stack().text(0), QString());
    QCOMPARE(pink->color(), SystemDocumentColor::BLUE);

    // Nothing changes: nothing pushed.
    handler().updateMultipleInstancesColor({inherited, pink}, SystemDocumentColor::BLUE);
    QCOMPARE(stack().count(), 1);

    // Two changes (a tool without colour is skipped): one macro, undone at once.
    SystemViewToolInstance* tool = makeTool();
    handler().updateMultipleInstancesColor({inherited, tool, pink}, SystemDocumentColor::GREEN);
    // Pink's earlier step keeps index 0, so the macro is at index 1. Its two children belong to
    // the two class instances.
    QCOMPARE(stack().count(), 2);
    QCOMPARE(stack().text(1), QStringLiteral("Change color of multiple instances"));
    QCOMPARE(stack().command(1)->childCount(), 2);
    QCOMPARE(inherited->color(), SystemDocumentColor::GREEN);
    stack().undo();
    QCOMPARE(inherited->color(), SystemDocumentColor::BLUE);
    QCOMPARE(pink->color(), SystemDocumentColor::BLUE);
}


void TestInstancePropertyEdits::firstZIsNotAnUndoStep()
{
    SystemViewClassInstance* a = make("a");
    // NaN marks a z that was never set. The first value replaces it and emits the signal, but
    // pushes no step, so undo can't lead back to NaN.
    QVERIFY(std::isnan(a->z()));
    QSignalSpy zChanged(a, &SystemViewBaseInstance::zChanged);
    handler().updateInstanceZ(a, 2);
    QCOMPARE(a->z(), 2.0);
    QCOMPARE(zChanged.count(), 1);
    QCOMPARE(stack().count(), 0);

    // The two values differ by about 1e-15, which a double can still tell apart, so an exact
    // comparison would push a step here.
    handler().updateInstanceZ(a, 2.000000000000001); // equal under the fuzzy rule
    QCOMPARE(stack().count(), 0);
    handler().updateInstanceZ(a, 3);
    QCOMPARE(stack().count(), 1);
    QCOMPARE(a->z(), 3.0);
    stack().undo();
    QCOMPARE(a->z(), 2.0);
}


void TestInstancePropertyEdits::requestsThatDoNotFitTheInstanceOnlyWarn()
{
    SystemViewToolInstance* tool = makeTool();
    // Each request runs inside the loop, while the tool it captures by reference is still in
    // scope. The message is matched as literal text anywhere in the warning.
    const struct
    {
        const char* message;
        std::function<void()> request;
    } cases[] = {
        {"Only a class instance can have a comment", [&] { handler().updateInstanceComment(tool, "note"); }},
        {"Only a class instance can have an icon",
         [&] { handler().updateInstanceIcon(tool, SystemDocumentIcon::ICON_CLASS); }},
        {"Only a class instance can have a simulatiopn duration",
         [&] { handler().updateInstanceSimulationDuration(tool, 10); }},
        {"does not support color", [&] { handler().updateInstanceColor(tool, SystemDocumentColor::RED); }},
    };
    for (const auto& entry : cases) {
        // Must precede the request: it exempts the warning from failOnWarning() and also fails the
        // test if the warning never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(entry.message)));
        // The QByteArray makes this a comparison of text; two plain char pointers would compare
        // addresses.
        if (QByteArray(entry.message) == "does not support color") // and a tool without controller has no command
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression("does not have an undo/redo command to set its color"));
        entry.request();
    }
    QCOMPARE(stack().count(), 0);
    QCOMPARE(handler().changesCount(), 0);
}


void TestInstancePropertyEdits::toolControllerExpandsThroughTheStack()
{
    SystemViewToolInstance* tool = makeTool();
    auto* controller = new SystemViewToolInstanceController(tool);
    tool->setcontroller(controller);
    QVERIFY(tool->isExpanded());
    // Created after the controller is attached, so it counts only the changes requested below.
    QSignalSpy expanded(controller, &SystemViewToolInstanceController::isExpandedChanged);

    controller->expandOrCollapse(true); // already expanded
    QCOMPARE(stack().count(), 0);
    controller->expandOrCollapse(false);
    QCOMPARE(stack().count(), 1);
    QVERIFY(!tool->isExpanded());
    QCOMPARE(expanded.count(), 1);
    stack().undo();
    QVERIFY(tool->isExpanded());

    controller->saveIsExpanded(false, SystemViewToolInstanceController::UNDOABLE);
    QCOMPARE(stack().count(), 1); // the undone step is replaced
    QVERIFY(!tool->isExpanded());
    // The undone collapse no longer counts: one change went, one came, which leaves 1 and not 2.
    QCOMPARE(handler().changesCount(), 1);
}


void TestInstancePropertyEdits::liveGeometryChangeIsRecordedForUndo()
{
    SystemViewClassInstance* a = make("a");
    a->restoreGeometry(QRectF(0, 0, 200, 150), true);
    // Read back from the instance, so the undo check compares with what it really held.
    const QRectF before = a->geometry();
    a->restoreGeometry(QRectF(40, 30, 220, 160), true); // a live resize
    // With false, the rectangle passed is the old geometry and the instance already has the new
    // one. The step keeps both: undo returns to the old rectangle, redo to the resized one. With
    // true, as further down, the rectangle is the new geometry to apply.
    handler().updateInstanceGeometry(a, before, false);
    QCOMPARE(stack().count(), 1);
    QCOMPARE(a->geometry(), QRectF(40, 30, 220, 160));
    stack().undo();
    QCOMPARE(a->geometry(), before);
    stack().redo();
    QCOMPARE(a->geometry(), QRectF(40, 30, 220, 160));

    handler().updateInstanceGeometryAndZ(a, QRectF(5, 5, 200, 150), 4, true);
    QCOMPARE(a->geometry(), QRectF(5, 5, 200, 150));
    QCOMPARE(a->z(), 4.0);
}


void TestInstancePropertyEdits::agentIOTypeAndName()
{
    SystemViewClassInstance* a = make("a");
    handler().addAgentIO(a, IOType::INPUT, "speed", IOValueType::INTEGER, -1);
    QCOMPARE(a->agentInputsAsReference().count(), 1);
    SystemViewIO* speed = a->agentInputsAsReference().toList().at(0);

    handler().updateAgentIOType(a, speed, IOValueType::INTEGER);
    // Still the step of addAgentIO(): asking for the type the input already has adds none. The
    // type and name changes below bring the count to 3.
    QCOMPARE(stack().count(), 1);
    handler().updateAgentIOType(a, speed, IOValueType::DOUBLE);
    handler().updateAgentIOName(a, speed, "rate");
    QCOMPARE(stack().count(), 3);
    QCOMPARE(speed->valueType(), IOValueType::DOUBLE);
    QCOMPARE(speed->name(), QStringLiteral("rate"));
    // Two undos take back the name, then the type; the step that added the input stays, so the
    // list still has an entry to read.
    stack().undo();
    stack().undo();
    QCOMPARE(a->agentInputsAsReference().toList().at(0)->name(), QStringLiteral("speed"));
    QCOMPARE(a->agentInputsAsReference().toList().at(0)->valueType(), IOValueType::INTEGER);
}

void TestInstancePropertyEdits::removingAnAgentInputTakesItsLinksInOneStep()
{
    SystemViewClassInstance* a = make("a");
    SystemViewClassInstance* b = make("b");
    SystemViewClassInstance* c = make("c");
    handler().addAgentIO(a, IOType::INPUT, "speed", IOValueType::INTEGER, -1);
    // Drops the step that added the input, so the removal macro lands at index 0, where
    // deletedKey() looks.
    stack().clear();
    QCOMPARE(a->agentInputsAsReference().count(), 1);
    SystemViewIO* speed = a->agentInputsAsReference().toList().at(0);
    // Links made directly on the view push no step. Both end in the same input, so removing it
    // must take two links along.
    QVERIFY(_view->createLink(b, b->getOutput("out"), a, speed));
    QVERIFY(_view->createLink(c, c->getOutput("out"), a, speed));
    const QList<SystemViewLink*> links = _view->getLinksForInstanceIO(speed);
    QCOMPARE(links.size(), 2);
    const QStringList keys{keyOf(links.at(0)), keyOf(links.at(1))};

    handler().removeAgentIO(a, speed);
    QCOMPARE(stack().count(), 1);
    QCOMPARE(stack().text(0), QStringLiteral("Remove Agent IO from instance"));
    // Two link deletions and the removal of the input itself. Undo runs children in reverse, so
    // the input is back before the links that need it.
    QCOMPARE(stack().command(0)->childCount(), 3);
    QCOMPARE(deletedKey(0), keys.at(1)); // last link first
    QCOMPARE(deletedKey(1), keys.at(0));
    QVERIFY(dynamic_cast<const ClassInstanceAgentIORemovedCommand*>(stack().command(0)->child(2)));
    QCOMPARE(a->agentInputsAsReference().count(), 0);

    stack().undo();
    QCOMPARE(a->agentInputsAsReference().count(), 1);
    // Looked up again, so the check does not depend on the old pointer surviving removal and undo.
    SystemViewIO* restored = a->agentInputsAsReference().toList().at(0);
    QCOMPARE(restored->name(), QStringLiteral("speed"));
    QCOMPARE(_view->getLinksForInstanceIO(restored).size(), 2);
}


void TestInstancePropertyEdits::deletingAToolIOTakesItsLinksInOneStep()
{
    SystemViewClassInstance* source = make("source");
    SystemViewToolInstance* tool = makeTool();
    auto* controller = new SystemViewToolInstanceController(tool);
    tool->setcontroller(controller);
    SystemViewIO* value = controller->createInput("value", IOValueType::INTEGER);
    QVERIFY(_view->createLink(source, source->getOutput("out"), tool, value));

    // The JSON object is the tool's data after the deletion; it is applied within the same step as
    // the removal of the input.
    handler().deleteToolInstanceSystemViewIO(tool, value, QJsonObject{{"inputs", 0}}, 0);
    QCOMPARE(stack().count(), 1);
    QCOMPARE(stack().text(0), QStringLiteral("Delete tool instance system view io and associated links"));
    // One link deletion, then the deletion of the input at index 1, so that undo restores the
    // input first and can attach the link to it.
    QCOMPARE(stack().command(0)->childCount(), 2);
    QVERIFY(dynamic_cast<const ToolInstanceDeleteIOCommand*>(stack().command(0)->child(1)));
    QCOMPARE(controller->getInput("value"), nullptr);
    QCOMPARE(tool->data(), QJsonObject({{"inputs", 0}}));

    stack().undo();
    SystemViewIO* restored = controller->getInput("value");
    QVERIFY(restored != nullptr);
    QCOMPARE(_view->getLinksForInstanceIO(restored).size(), 1);
}

QTEST_MAIN(TestInstancePropertyEdits)
#include "tst_instancepropertyedits.moc"
