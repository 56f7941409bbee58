/*
 * Checks system view tools in memory: reserved tool kinds, links, inputs and outputs, positions,
 * JSON reading and writing, and URLs opened through plug-ins. Tests build an instance, usually
 * install a recording controller on it, call the instance, controller or plug-in, and then compare
 * the results with what the controller noted down. The recorder's fields work both ways: some are
 * answers that a test sets before the call, others are logs read after it. Tests that read JSON
 * need the controller and its answers in place before initFromJsonObject, because corrections and
 * notifications happen during that call.
 */
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <limits>

#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/document/views/systemviewwildcardio.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/plugins/tarnelsystemviewclassplugin.h>
#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>

#include "systemviewtestinstances.h"

/// What a tool plug-in attaches: records what it is asked.
class RecordingToolController : public SystemViewToolInstanceController
{
    Q_OBJECT

public:
    using SystemViewToolInstanceController::SystemViewToolInstanceController;

    // Grows with each call and is not cleared, so an unchanged count shows that no further URLs
    // arrived.
    QList<QUrl> openedUrls;
    int fallbackCalls = 0;
    // The answer given when the JSON has no isExpanded flag; false leaves a collapsed tool
    // collapsed.
    bool assumeExpanded = true;
    // While this is empty, exportData falls back to the base class, so a test that doesn't set it
    // sees the normal export.
    QJsonObject exported;
    bool forceSquare = false;
    bool allowsCorrectionMark = true;
    // Each pair holds the new value and then the initializing flag; dataUpdates uses the same
    // order.
    QList<QPair<bool, bool>> expandedUpdates;
    QList<QPair<QJsonObject, bool>> dataUpdates;

    // With forceSquare, both sides take the longer one, so 120 x 60 becomes 120 x 120. The content
    // scale passes through unchanged, which lets a test correct the size independently of the
    // scale.
    QPair<QSizeF, double> getValidSizeAndContentScale(double width, double height, double contentScale) override
    {
        const double side = std::max(width, height);
        return forceSquare ? qMakePair(QSizeF(side, side), contentScale)
                           : SystemViewToolInstanceController::getValidSizeAndContentScale(width, height, contentScale);
    }
    // Whether a correction made while reading may flag the document as having non-undoable
    // changes. A refusal suppresses the flag, not the correction.
    bool canSetNonUndoableChangesOnInvalidSizeAndContentScale() const override { return allowsCorrectionMark; }
    void updateFromIsExpanded(bool isExpanded, bool initializing) override
    {
        expandedUpdates.append({isExpanded, initializing});
    }
    void updateFromData(const QJsonObject& data, bool initializing) override { dataUpdates.append({data, initializing}); }
    void openUrls(const QList<QUrl>& urls) override { openedUrls += urls; }
    // Counts the request and supplies no replacement, so the lookup still ends in null and the
    // counter alone shows whether the fallback was consulted.
    SystemViewIO* fallbackMissingInput(const QString&) override
    {
        ++fallbackCalls;
        return nullptr;
    }
    bool canAssumeMissingIsExpandedFlagMeansTrue() const override { return assumeExpanded; }
    QJsonObject exportData() const override
    {
        return exported.isEmpty() ? SystemViewToolInstanceController::exportData() : exported;
    }
};

class RecordingToolPlugin : public TarnelSystemViewToolPlugin
{
    Q_OBJECT

public:
    QString uuid() const override { return QStringLiteral("test.tool"); }

protected:
    // The concrete type matters: pluginsOpenUrls casts the result of createController statically
    // to RecordingToolController.
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override
    {
        return new RecordingToolController(instance);
    }
};

// A class plug-in whose instances get no controller, for checking that opening URLs on such an
// instance is harmless.
class PlainClassPlugin : public TarnelSystemViewClassPlugin
{
    Q_OBJECT

public:
    // The method is const but must hand out a mutable Class, hence the cast. The object is a
    // member of the plug-in, so the pointer is valid only as long as the plug-in lives.
    Class* classObject() const override { return const_cast<TestClassType*>(&type); }
    TestClassType type;

protected:
    SystemViewClassInstanceController* _createController(SystemDocument*, SystemViewClassInstance*) override
    {
        return nullptr;
    }
};

class TestSystemViewTools : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reservedPredicates_data();
    void reservedPredicates();
    void splitLinks();
    void creatingIOs();
    void ioPositions();
    void jsonExport();
    void readingSizeAndContentScale_data();
    void readingSizeAndContentScale();
    void readingDataAndExpandedFlag_data();
    void readingDataAndExpandedFlag();
    void pluginsOpenUrls();
};

// Adds five rows for each of three predicates, 15 in all. The identifier column also selects the
// kind of instance: an empty string stands for a class instance, the text "null" for no instance,
// and anything else for a tool with that identifier.
void TestSystemViewTools::reservedPredicates_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<bool>("expected");
    // The numbers index the predicate array in reservedPredicates, so both lists must keep the
    // same order.
    const QList<QPair<int, QString>> identifiers{{0, ReservedAgentAndToolFamilies::BRANCH},
                                                 {1, ReservedAgentAndToolFamilies::SPLITTER},
                                                 {2, ReservedAgentAndToolFamilies::SYNCHRO}};
    for (const auto& [which, identifier] : identifiers) {
        QTest::addRow("%d exact", which) << which << identifier << true;
        // Identifiers are compared case-sensitively, so the upper-case form must not match.
        QTest::addRow("%d upper case", which) << which << identifier.toUpper() << false;
        QTest::addRow("%d other tool", which) << which << ReservedAgentAndToolFamilies::TIMER << false;
        QTest::addRow("%d class instance", which) << which << QString() << false;
        QTest::addRow("%d null", which) << which << QStringLiteral("null") << false;
    }
}

void TestSystemViewTools::reservedPredicates()
{
    QFETCH(int, which);
    QFETCH(QString, identifier);
    QFETCH(bool, expected);
    // Declared before the instance, so it is destroyed after it; a class instance is built with a
    // pointer to this type.
    TestClassType type(identifier);
    std::unique_ptr<SystemViewBaseInstance> instance;
    if (identifier.isEmpty()) {
        instance.reset(new SystemViewClassInstance(TarnelUtils::generateUUID(), &type));
        // The name is deliberately that of a reserved tool: a class instance must not pass for a
        // splitter because of what it is called.
        instance->setname(ReservedAgentAndToolFamilies::SPLITTER);
    } else if (identifier != QStringLiteral("null")) {
        // The "null" rows skip both branches and leave the pointer empty, so the predicate
        // receives nullptr and must answer false.
        instance.reset(new SystemViewToolInstance(TarnelUtils::generateUUID(), identifier, "tool"));
    }
    const auto predicate = std::array{&ReservedAgentAndToolFamilies::isBranch, &ReservedAgentAndToolFamilies::isSplitter,
                                      &ReservedAgentAndToolFamilies::isSynchro}[which];
    QCOMPARE(predicate(instance.get()), expected);
}

// Links an agent to a splitter in both directions, then shows that the link type depends on the
// other end being an agent.
void TestSystemViewTools::splitLinks()
{
    TestClassType type;
    type.addIO(IOType::OUTPUT, "flow");
    type.addIO(IOType::INPUT, "level");
    SystemViewClassInstance pump(TarnelUtils::generateUUID(), &type);
    pump.setname("pump");
    // Needed for the SPLIT type: with the flag off, the same kind of connection is an ordinary
    // LINK, as the end of this test shows.
    pump.setisAgent(true);
    SystemViewClassInstance tank(TarnelUtils::generateUUID(), &type);
    tank.setname("tank");
    tank.setisAgent(true);
    SystemViewToolInstance splitter(TarnelUtils::generateUUID(), ReservedAgentAndToolFamilies::SPLITTER, "Splitter");
    auto* controller = new RecordingToolController(&splitter);
    SystemViewIO* splitIn = controller->createInput("in", IOValueType::INTEGER);
    SystemViewIO* splitOut = controller->createOutput("out", IOValueType::INTEGER);
    splitter.setcontroller(controller);

    SystemViewLink into(&pump, pump.getClassIO(IOType::OUTPUT, "flow"), &splitter, splitIn);
    QCOMPARE(into.type(), SystemViewLinkType::SPLIT);
    // In the JSON the keys run against the constructor's order: the source, pump, is under "to"
    // and the splitter under "from". The agent is given by name together with its IO, the splitter
    // by uuid without one.
    QCOMPARE(into.exportToJsonObject(),
             QJsonObject({{"to", "pump"}, {"toOutput", "flow"}, {"from", splitter.uuid()}}));
    SystemViewLink outOf(&splitter, splitOut, &tank, tank.getClassIO(IOType::INPUT, "level"));
    QCOMPARE(outOf.type(), SystemViewLinkType::SPLIT);
    QCOMPARE(outOf.exportToJsonObject(),
             QJsonObject({{"to", splitter.uuid()}, {"from", "tank"}, {"fromInput", "level"}}));
    // The link already exists when the flag changes, so type() has to follow the current state of
    // its ends rather than the state at construction.
    tank.setisAgent(false);
    QCOMPARE(outOf.type(), SystemViewLinkType::LINK);
}

// Covers name clashes, the kind of IO created for a value type, insertion order, lookup with and
// without the fallback, and deletion.
void TestSystemViewTools::creatingIOs()
{
    SystemViewToolInstance tool(TarnelUtils::generateUUID(), "test.tool", "Tool");
    auto* controller = new RecordingToolController(&tool);
    tool.setcontroller(controller);
    QVERIFY(controller->createInput("a", IOValueType::INTEGER) != nullptr);
    // Must come before the call that warns. The test also fails if the announced message never
    // appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("already exists with type"));
    QCOMPARE(controller->createInput("a", IOValueType::DOUBLE), nullptr);
    controller->setwarningWhenIOExists(false);
    // From here to the end of this test function any warning is a failure, which proves that the
    // second refused creation is silent and that the later calls don't warn either.
    QTest::failOnWarning(QRegularExpression(".*"));
    QCOMPARE(controller->createInput("a", IOValueType::DOUBLE), nullptr);
    QVERIFY(controller->createOutput("a", IOValueType::DOUBLE) != nullptr); // other type, same name

    // A wildcard value type yields the wildcard subclass, whereas TRIGGER below yields a plain IO
    // although it is a special type too.
    QVERIFY(qobject_cast<SystemViewWildcardIO*>(controller->createInput("w", IOValueType::WILDCARD_SINGLE_MAPPING)));
    SystemViewIO* trigger = controller->createInput("t", IOValueType::TRIGGER);
    QVERIFY(trigger != nullptr && qobject_cast<SystemViewWildcardIO*>(trigger) == nullptr);
    // The last argument is the position: 0 puts the new input ahead of "a", "w" and "t", which
    // were created earlier.
    SystemViewIO* first = controller->createInput("first", IOValueType::INTEGER, 0);
    QCOMPARE(controller->inputsAsReference().indexOf(first), 0);

    // An empty name is rejected before the fallback is asked, so the counter stays at 0; the
    // unknown name "missing" below raises it to 1.
    QCOMPARE(tool.getIO(SystemViewIOSubType::INPUT, "", true), nullptr);
    QCOMPARE(controller->fallbackCalls, 0);
    QCOMPARE(tool.getIO(SystemViewIOSubType::INPUT, "missing", true), nullptr);
    QCOMPARE(controller->fallbackCalls, 1);
    QCOMPARE(tool.getIO(SystemViewIOSubType::INPUT, "t", false), trigger);

    controller->setHasTriggerIn(true);
    // The trigger is found by its sub-type alone, so the empty name that gives null for an
    // ordinary input works here.
    QCOMPARE(tool.getIO(SystemViewIOSubType::TRIGGER_IN, QString(), false), controller->triggerIn());
    // The local pointer must not be used after this; the check that follows looks the input up by
    // name instead.
    controller->deleteIO(trigger);
    QCOMPARE(controller->getInput("t"), nullptr);
}

// Rows are 22 apart: the trigger is at 28, "a" at 28 + 22 = 50 and "b" at 50 + 22 = 72. Inputs sit
// at x 0 and outputs at x 100, and the first output lines up with the first input, not with the
// trigger.
void TestSystemViewTools::ioPositions()
{
    SystemViewToolInstance tool(TarnelUtils::generateUUID(), "test.tool", "Tool");
    auto* controller = new RecordingToolController(&tool);
    tool.setcontroller(controller);
    QCOMPARE(tool.height(), 100.0);
    controller->setHasTriggerIn(true);
    SystemViewIO* a = controller->createInput("a", IOValueType::INTEGER);
    SystemViewIO* b = controller->createInput("b", IOValueType::INTEGER);
    SystemViewIO* out = controller->createOutput("out", IOValueType::INTEGER);
    QCOMPARE(tool.getPaintPositionOfTriggerOrIO(controller->triggerIn()), QPointF(0, 28));
    QCOMPARE(tool.getPaintPositionOfTriggerOrIO(a), QPointF(0, 50));
    QCOMPARE(tool.getPaintPositionOfTriggerOrIO(b), QPointF(0, 72));
    QCOMPARE(tool.getPaintPositionOfTriggerOrIO(out), QPointF(100, 50));
    QVERIFY(!tool.isPaintedIOCollapsed(a));

    // The spy has to exist before the save, or the signal would be missed.
    QSignalSpy expanded(controller, &SystemViewToolInstanceController::isExpandedChanged);
    // DIRECT applies the change within the call, so the signal and the new positions can be
    // checked without running an event loop. Collapsing moves "b" from 72 up to 50.
    controller->saveIsExpanded(false, SystemViewToolInstanceController::DIRECT);
    QCOMPARE(expanded.count(), 1);
    QCOMPARE(tool.getPaintPositionOfTriggerOrIO(b), QPointF(0, 50));
    QVERIFY(tool.isPaintedIOCollapsed(a));
}

// Shows which values are written and where "data" comes from: the instance's own stored object
// while there is no controller, the controller's exportData once one is installed.
void TestSystemViewTools::jsonExport()
{
    SystemViewToolInstance tool(TarnelUtils::generateUUID(), "test.tool", "Tool");
    tool.initdata(QJsonObject{{"stored", 1}});
    QJsonObject json = tool.exportToJsonObject(false);
    QCOMPARE(json.value("tool").toString(), QStringLiteral("test.tool"));
    // An untouched content scale is left out of the JSON, while isExpanded is written even at its
    // starting value.
    QVERIFY(!json.contains("contentScale"));
    QCOMPARE(json.value("isExpanded"), QJsonValue(true));
    QCOMPARE(json.value("data").toObject(), QJsonObject({{"stored", 1}}));
    // NaN means no lower bound, set first so that the 0.5 below is kept as given.
    tool.setminimumContentScale(std::numeric_limits<double>::quiet_NaN());
    tool.setcontentScale(0.5);
    QCOMPARE(tool.exportToJsonObject(false).value("contentScale"), QJsonValue(0.5));

    auto* controller = new RecordingToolController(&tool);
    tool.setcontroller(controller);
    controller->exported = QJsonObject{{"fromController", true}};
    QCOMPARE(tool.exportToJsonObject(false).value("data").toObject(), controller->exported);

    // Saving data directly reaches the instance; the controller is told unless silent.
    controller->saveData(QJsonObject{{"stored", 2}}, SystemViewToolInstanceController::DIRECT_SILENT);
    // data() reads the stored object, so it shows the saved value even though the controller's
    // export still overrides what would be written.
    QCOMPARE(tool.data(), QJsonObject({{"stored", 2}}));
}

// Each row gives a JSON object and the scale, size and mark expected after reading it. A scale of
// 0 is raised to 0.01, or to the minimum if there is one (0.5 in the second row); a missing scale
// counts as 1.0 and is no correction.
void TestSystemViewTools::readingSizeAndContentScale_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<double>("minimumScale"); // NaN: no bound
    QTest::addColumn<bool>("forceSquare");
    QTest::addColumn<bool>("allowsMark");
    QTest::addColumn<double>("expectedScale");
    QTest::addColumn<QSizeF>("expectedSize");
    QTest::addColumn<bool>("expectedMark");
    const double none = std::numeric_limits<double>::quiet_NaN();
    const QJsonObject size{{"width", 120}, {"height", 60}};
    // Works on a copy of the base size, so the scale of one row does not leak into the others.
    const auto withScale = [&size](const QJsonValue& scale) {
        QJsonObject json = size;
        json.insert("contentScale", scale);
        return json;
    };
    QTest::newRow("scale 0") << withScale(0) << none << false << true << 0.01 << QSizeF(120, 60) << true;
    QTest::newRow("scale 0, minimum") << withScale(0) << 0.5 << false << true << 0.5 << QSizeF(120, 60) << true;
    QTest::newRow("scale not a number") << withScale("big") << none << false << true << 0.01 << QSizeF(120, 60)
                                        << true;
    QTest::newRow("valid scale") << withScale(0.5) << none << false << true << 0.5 << QSizeF(120, 60) << false;
    QTest::newRow("no scale") << size << none << false << true << 1.0 << QSizeF(120, 60) << false;
    QTest::newRow("size corrected") << size << none << true << true << 1.0 << QSizeF(120, 120) << true;
    // A width of 10 is raised to 30 while the height of 60 stays, and that counts as a correction.
    QTest::newRow("below the minimum size") << QJsonObject{{"width", 10}, {"height", 60}} << none << false << true
                                            << 1.0 << QSizeF(30, 60) << true;
    // Both scale and size are corrected here, to 0.01 and 120 x 120, yet the document stays
    // unmarked because the controller refuses.
    QTest::newRow("controller refuses the mark") << withScale(0) << none << true << false << 0.01 << QSizeF(120, 120)
                                                 << false;
}

void TestSystemViewTools::readingSizeAndContentScale()
{
    QFETCH(QJsonObject, json);
    QFETCH(double, minimumScale);
    QFETCH(bool, forceSquare);
    QFETCH(bool, allowsMark);
    QFETCH(double, expectedScale);
    QFETCH(QSizeF, expectedSize);
    QFETCH(bool, expectedMark);

    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // The handler is a singleton shared by all rows, and a failed comparison leaves the function
    // before the reset at its end, so each row clears the flag itself first.
    handler.sethasNonUndoableChanges(false);
    // Compared as a difference, since the shared counter need not start at 0.
    const qint64 changesBefore = handler.changesCount();
    SystemViewToolInstance tool(TarnelUtils::generateUUID(), "test.tool", "Tool");
    tool.setminimumContentScale(minimumScale);
    auto* controller = new RecordingToolController(&tool);
    controller->forceSquare = forceSquare;
    controller->allowsCorrectionMark = allowsMark;
    tool.setcontroller(controller);

    QList<JsonDocumentError> errors;
    // "p" is the path prefix that would appear in error messages. A corrected value is not an
    // error, so the list must stay empty even for the text scale "big".
    tool.initFromJsonObject(json, &errors, "p");
    QVERIFY(errors.isEmpty());
    QCOMPARE(tool.contentScale(), expectedScale);
    QCOMPARE(tool.size(), expectedSize);
    QCOMPARE(handler.hasNonUndoableChanges(), expectedMark);
    QCOMPARE(handler.changesCount(), changesBefore); // never an undo entry
    handler.sethasNonUndoableChanges(false);
}

// Separates a missing value from one of the wrong type. A missing flag means expanded unless a
// controller objects; a flag that is not a boolean reports an error and keeps the current state,
// even if the controller would assume expanded.
void TestSystemViewTools::readingDataAndExpandedFlag_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<bool>("startsExpanded");
    QTest::addColumn<bool>("hasController");
    QTest::addColumn<bool>("assumeExpanded");
    QTest::addColumn<bool>("expectedExpanded");
    QTest::addColumn<QJsonObject>("expectedData");
    QTest::addColumn<QStringList>("expectedErrors");
    // Must equal the default data that the test body installs, because rows expecting it mean that
    // reading left the data alone.
    const QJsonObject defaults{{"default", true}};
    QTest::newRow("missing flag means expanded") << QJsonObject() << false << true << true << true << defaults
                                                 << QStringList();
    QTest::newRow("controller keeps it collapsed") << QJsonObject() << false << true << false << false << defaults
                                                   << QStringList();
    QTest::newRow("missing flag without controller") << QJsonObject() << false << false << false << true << defaults
                                                     << QStringList();
    QTest::newRow("flag read") << QJsonObject{{"isExpanded", false}} << true << true << true << false << defaults
                               << QStringList();
    QTest::newRow("flag of another type") << QJsonObject{{"isExpanded", "yes"}} << false << true << true << false
                                          << defaults << QStringList{"p.isExpanded must be a boolean"};
    QTest::newRow("data read") << QJsonObject{{"data", QJsonObject{{"x", 1}}}, {"isExpanded", true}} << true << true
                               << true << true << QJsonObject{{"x", 1}} << QStringList();
    // The number 3 is reported and the default data survives instead of being replaced by an empty
    // object.
    QTest::newRow("data of another type") << QJsonObject{{"data", 3}, {"isExpanded", true}} << true << true << true
                                          << true << defaults << QStringList{"p.data must be an object"};
}

void TestSystemViewTools::readingDataAndExpandedFlag()
{
    QFETCH(QJsonObject, json);
    QFETCH(bool, startsExpanded);
    QFETCH(bool, hasController);
    QFETCH(bool, assumeExpanded);
    QFETCH(bool, expectedExpanded);
    QFETCH(QJsonObject, expectedData);
    QFETCH(QStringList, expectedErrors);

    // As the system view builds it: the plug-in's default data, then its controller.
    SystemViewToolInstance tool(TarnelUtils::generateUUID(), "test.tool", "Tool");
    tool.initdata(QJsonObject{{"default", true}});
    tool.initisExpanded(startsExpanded);
    RecordingToolController* controller = nullptr;
    if (hasController) {
        controller = new RecordingToolController(&tool);
        controller->assumeExpanded = assumeExpanded;
        tool.setcontroller(controller);
        // Discards whatever installing the controller may have recorded, so the logs hold just the
        // notifications caused by reading the JSON.
        controller->expandedUpdates.clear();
        controller->dataUpdates.clear();
    }

    QList<JsonDocumentError> errors;
    tool.initFromJsonObject(json, &errors, "p");
    QStringList messages;
    for (const JsonDocumentError& error : std::as_const(errors))
        messages.append(error.message);
    // Compares the whole list, so an unexpected extra message fails as well as a missing one.
    QCOMPARE(messages, expectedErrors);
    QCOMPARE(tool.isExpanded(), expectedExpanded);
    QCOMPARE(tool.data(), expectedData);
    if (controller != nullptr) {
        // Installed values reach the controller as initializing.
        const auto expandedTold = (expectedExpanded != startsExpanded)
            ? QList<QPair<bool, bool>>{{expectedExpanded, true}}
            : QList<QPair<bool, bool>>();
        // The controller hears of the flag only if reading changed it: starting at false and
        // ending at true gives one entry (true, true), while true read over true gives none.
        QCOMPARE(controller->expandedUpdates, expandedTold);
        const auto dataTold = (expectedData != QJsonObject{{"default", true}})
            ? QList<QPair<QJsonObject, bool>>{{expectedData, true}}
            : QList<QPair<QJsonObject, bool>>();
        // Same rule for the data: {"x": 1} replaces the defaults and is reported once, whereas
        // rows that keep the defaults report nothing.
        QCOMPARE(controller->dataUpdates, dataTold);
    }

    // What is written reads back the same.
    SystemViewToolInstance copy(TarnelUtils::generateUUID(), "test.tool", "Tool");
    // The copy has neither default data nor a controller, so equal results must have come through
    // the JSON. A collapsed tool relies on the flag being written, since a missing one would read
    // as expanded here. No error list is passed.
    copy.initFromJsonObject(tool.exportToJsonObject(false), nullptr, QString());
    QCOMPARE(copy.isExpanded(), tool.isExpanded());
    QCOMPARE(copy.exportData(), tool.exportData());
}

// Checks that each plug-in kind forwards URLs to the controller of its own kind of instance and
// otherwise warns without forwarding.
void TestSystemViewTools::pluginsOpenUrls()
{
    const QList<QUrl> urls{QUrl("file:///a.txt"), QUrl("file:///b.txt")};
    RecordingToolPlugin toolPlugin;
    SystemViewToolInstance tool(TarnelUtils::generateUUID(), "test.tool", "Tool");
    // createController returns the base type and the test still installs the result itself, so
    // that openUrls can reach it through the instance.
    auto* controller = static_cast<RecordingToolController*>(toolPlugin.createController(&tool));
    tool.setcontroller(controller);
    toolPlugin.openUrls(&tool, urls);
    QCOMPARE(controller->openedUrls, urls);

    TestClassType type;
    SystemViewClassInstance classInstance(TarnelUtils::generateUUID(), &type);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Instance is not a common tool"));
    toolPlugin.openUrls(&classInstance, urls);
    // Still the two URLs from the first call: the class instance was refused with a warning and
    // nothing was added.
    QCOMPARE(controller->openedUrls.count(), 2);

    PlainClassPlugin classPlugin;
    classPlugin.openUrls(&classInstance, urls); // no controller: nothing
    // Expected for the next call alone, in which a class plug-in is given a tool instance. The
    // call just above must pass without this message.
    QTest::ignoreMessage(QtWarningMsg, "Instance is not a class instance");
    classPlugin.openUrls(&tool, urls);
    QCOMPARE(controller->openedUrls.count(), 2);
}

// Supplies main with an application object and runs the private slots as tests. The moc include
// after it must stay, because the Q_OBJECT classes are defined in a source file rather than a
// header.
QTEST_MAIN(TestSystemViewTools)
#include "tst_systemviewtools.moc"
