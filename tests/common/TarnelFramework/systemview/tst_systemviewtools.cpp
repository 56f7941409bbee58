#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <TarnelFramework/document/system/systemviewclassinstance.h>
#include <TarnelFramework/document/system/systemviewlink.h>
#include <TarnelFramework/document/system/systemviewtoolinstance.h>
#include <TarnelFramework/document/system/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/document/system/systemviewwildcardio.h>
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

    QList<QUrl> openedUrls;
    int fallbackCalls = 0;
    bool assumeExpanded = true;
    QJsonObject exported;

    void openUrls(const QList<QUrl>& urls) override { openedUrls += urls; }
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
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override
    {
        return new RecordingToolController(instance);
    }
};

class PlainClassPlugin : public TarnelSystemViewClassPlugin
{
    Q_OBJECT

public:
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
    void pluginsOpenUrls();
};

void TestSystemViewTools::reservedPredicates_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<bool>("expected");
    const QList<QPair<int, QString>> identifiers{{0, ReservedAgentAndToolFamilies::BRANCH},
                                                 {1, ReservedAgentAndToolFamilies::SPLITTER},
                                                 {2, ReservedAgentAndToolFamilies::SYNCHRO}};
    for (const auto& [which, identifier] : identifiers) {
        QTest::addRow("%d exact", which) << which << identifier << true;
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
    TestClassType type(identifier);
    std::unique_ptr<SystemViewBaseInstance> instance;
    if (identifier.isEmpty()) {
        instance.reset(new SystemViewClassInstance(TarnelUtils::generateUUID(), &type));
        instance->setname(ReservedAgentAndToolFamilies::SPLITTER);
    } else if (identifier != QStringLiteral("null")) {
        instance.reset(new SystemViewToolInstance(TarnelUtils::generateUUID(), identifier, "tool"));
    }
    const auto predicate = std::array{&ReservedAgentAndToolFamilies::isBranch, &ReservedAgentAndToolFamilies::isSplitter,
                                      &ReservedAgentAndToolFamilies::isSynchro}[which];
    QCOMPARE(predicate(instance.get()), expected);
}

void TestSystemViewTools::splitLinks()
{
    TestClassType type;
    type.addIO(IOType::OUTPUT, "flow");
    type.addIO(IOType::INPUT, "level");
    SystemViewClassInstance pump(TarnelUtils::generateUUID(), &type);
    pump.setname("pump");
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
    QCOMPARE(into.exportToJsonObject(),
             QJsonObject({{"to", "pump"}, {"toOutput", "flow"}, {"from", splitter.uuid()}}));
    SystemViewLink outOf(&splitter, splitOut, &tank, tank.getClassIO(IOType::INPUT, "level"));
    QCOMPARE(outOf.type(), SystemViewLinkType::SPLIT);
    QCOMPARE(outOf.exportToJsonObject(),
             QJsonObject({{"to", splitter.uuid()}, {"from", "tank"}, {"fromInput", "level"}}));
    tank.setisAgent(false);
    QCOMPARE(outOf.type(), SystemViewLinkType::LINK);
}

void TestSystemViewTools::creatingIOs()
{
    SystemViewToolInstance tool(TarnelUtils::generateUUID(), "test.tool", "Tool");
    auto* controller = new RecordingToolController(&tool);
    tool.setcontroller(controller);
    QVERIFY(controller->createInput("a", IOValueType::INTEGER) != nullptr);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("already exists with type"));
    QCOMPARE(controller->createInput("a", IOValueType::DOUBLE), nullptr);
    controller->setwarningWhenIOExists(false);
    QTest::failOnWarning(QRegularExpression(".*"));
    QCOMPARE(controller->createInput("a", IOValueType::DOUBLE), nullptr);
    QVERIFY(controller->createOutput("a", IOValueType::DOUBLE) != nullptr); // other type, same name

    QVERIFY(qobject_cast<SystemViewWildcardIO*>(controller->createInput("w", IOValueType::WILDCARD_SINGLE_MAPPING)));
    SystemViewIO* trigger = controller->createInput("t", IOValueType::TRIGGER);
    QVERIFY(trigger != nullptr && qobject_cast<SystemViewWildcardIO*>(trigger) == nullptr);
    SystemViewIO* first = controller->createInput("first", IOValueType::INTEGER, 0);
    QCOMPARE(controller->inputsAsReference().indexOf(first), 0);

    QCOMPARE(tool.getIO(SystemViewIOSubType::INPUT, "", true), nullptr);
    QCOMPARE(controller->fallbackCalls, 0);
    QCOMPARE(tool.getIO(SystemViewIOSubType::INPUT, "missing", true), nullptr);
    QCOMPARE(controller->fallbackCalls, 1);
    QCOMPARE(tool.getIO(SystemViewIOSubType::INPUT, "t", false), trigger);

    controller->setHasTriggerIn(true);
    QCOMPARE(tool.getIO(SystemViewIOSubType::TRIGGER_IN, QString(), false), controller->triggerIn());
    controller->deleteIO(trigger);
    QCOMPARE(controller->getInput("t"), nullptr);
}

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

    QSignalSpy expanded(controller, &SystemViewToolInstanceController::isExpandedChanged);
    controller->expandOrCollapse(false);
    QCOMPARE(expanded.count(), 1);
    QCOMPARE(tool.getPaintPositionOfTriggerOrIO(b), QPointF(0, 50));
    QVERIFY(tool.isPaintedIOCollapsed(a));
}

void TestSystemViewTools::jsonExport()
{
    SystemViewToolInstance tool(TarnelUtils::generateUUID(), "test.tool", "Tool");
    tool.initdata(QJsonObject{{"stored", 1}});
    QJsonObject json = tool.exportToJsonObject(false);
    QCOMPARE(json.value("tool").toString(), QStringLiteral("test.tool"));
    QVERIFY(!json.contains("contentScale"));
    QCOMPARE(json.value("isExpanded"), QJsonValue(true));
    QCOMPARE(json.value("data").toObject(), QJsonObject({{"stored", 1}}));

    auto* controller = new RecordingToolController(&tool);
    tool.setcontroller(controller);
    controller->exported = QJsonObject{{"fromController", true}};
    QCOMPARE(tool.exportToJsonObject(false).value("data").toObject(), controller->exported);

    // Saving data directly reaches the instance; the controller is told unless silent.
    controller->saveData(QJsonObject{{"stored", 2}}, SystemViewToolInstanceController::DIRECT_SILENT);
    QCOMPARE(tool.data(), QJsonObject({{"stored", 2}}));
}

void TestSystemViewTools::pluginsOpenUrls()
{
    const QList<QUrl> urls{QUrl("file:///a.txt"), QUrl("file:///b.txt")};
    RecordingToolPlugin toolPlugin;
    SystemViewToolInstance tool(TarnelUtils::generateUUID(), "test.tool", "Tool");
    auto* controller = static_cast<RecordingToolController*>(toolPlugin.createController(&tool));
    tool.setcontroller(controller);
    toolPlugin.openUrls(&tool, urls);
    QCOMPARE(controller->openedUrls, urls);

    TestClassType type;
    SystemViewClassInstance classInstance(TarnelUtils::generateUUID(), &type);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Instance is not a common tool"));
    toolPlugin.openUrls(&classInstance, urls);
    QCOMPARE(controller->openedUrls.count(), 2);

    PlainClassPlugin classPlugin;
    classPlugin.openUrls(&classInstance, urls); // no controller: nothing
    QTest::ignoreMessage(QtWarningMsg, "Instance is not a class instance");
    classPlugin.openUrls(&tool, urls);
    QCOMPARE(controller->openedUrls.count(), 2);
}

QTEST_MAIN(TestSystemViewTools)
#include "tst_systemviewtools.moc"
