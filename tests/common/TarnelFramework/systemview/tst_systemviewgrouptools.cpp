/*
 * Checks how a group tool gets its minimum height, keeps its aspect ratio, places link ends, goes
 * through JSON and shares data with its controller. Groups start without a controller; a test
 * attaches one with setcontroller(), and from then on the group owns it. Calls run both ways: the
 * group calls the controller's overrides, which record what they are told, while the tests drive
 * the controller's setters and read the effect on the group. The plug-in class only serves to
 * create such a controller through the factory method.
 */
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstancecontroller.h>
#include <TarnelFramework/plugins/tarnelsystemviewgrouptoolplugin.h>

#include "systemviewtestinstances.h"

/// What a group-tool plug-in attaches: a minimum height of its own when asked, and what it is told.
class RecordingGroupToolController : public SystemViewGroupToolInstanceController
{
    Q_OBJECT

public:
    // The instance is passed to the base class, but that does not attach the controller: the group
    // follows it only after setcontroller().
    RecordingGroupToolController(SystemViewGroupToolInstance* instance, bool definesHeight = false)
        : SystemViewGroupToolInstanceController(instance)
        , definesHeight(definesHeight)
    {
    }

    const bool definesHeight;
    // Each entry pairs the data with the initializing flag, in call order, so tests can tell the
    // first hand-over from later updates.
    QList<QPair<QJsonObject, bool>> updates;
    QJsonObject exported;
    int linksReadyCalls = 0;

    bool definesMinimumHeight() const override { return definesHeight; }
    void updateFromData(const QJsonObject& data, bool initializing) override { updates.append({data, initializing}); }
    // An empty object means that nothing was prepared, and the base class answers. A test can
    // therefore not make this controller export an empty object of its own.
    QJsonObject exportData() const override
    {
        return exported.isEmpty() ? SystemViewGroupToolInstanceController::exportData() : exported;
    }
    void onAllLinksReady() override { ++linksReadyCalls; }
    // Lets a test act as a controller whose content needs more room.
    void growTo(double height) { setminimumHeight(height); }
};

class ContainerLikePlugin : public TarnelSystemViewGroupToolPlugin
{
    Q_OBJECT

public:
    QString uuid() const override { return QStringLiteral("test.group"); }

protected:
    // The static_cast in controllerLifetimeAndData() depends on this concrete type being returned.
    SystemViewGroupToolInstanceController* _createController(SystemViewGroupToolInstance* instance) override
    {
        return new RecordingGroupToolController(instance);
    }
};

class TestSystemViewGroupTools : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void minimumHeightFromImplicitIOs();
    void minimumHeightFromController();
    void aspectRatioOnCornerResize();
    void linkEndPositions();
    void json();
    void controllerLifetimeAndData();

private:
    // The group has no parent, so the caller has to delete it.
    static SystemViewGroupToolInstance* newGroupTool()
    {
        return new SystemViewGroupToolInstance(TarnelUtils::generateUUID(), QStringLiteral("test.group"),
                                               QStringLiteral("Container"));
    }
};


void TestSystemViewGroupTools::minimumHeightFromImplicitIOs()
{
    std::unique_ptr<SystemViewGroupToolInstance> group(newGroupTool());
    QCOMPARE(group->groupMinimumHeight(), 80.0);
    QCOMPARE(group->minimumHeight(), 80.0);

    // Chains need real IOs to tag the implicit ones with.
    SystemViewIO in(IOType::INPUT, "in", IOValueType::INTEGER, false);
    SystemViewIO out(IOType::OUTPUT, "out", IOValueType::INTEGER, false);
    QList<SystemViewIO*> implicit;
    implicit.append(group->addImplicitIO(&in, &out));
    QCOMPARE(group->groupMinimumHeight(), 80.0); // one row fits in the default
    // Two rounds add two inputs and two outputs to the first input, which makes three rows on the
    // left and two on the right.
    for (int i = 0; i < 2; ++i) {
        implicit.append(group->addImplicitIO(&in, &out));
        implicit.append(group->addImplicitIO(&out, &in));
    }
    // Three input rows beside two output rows.
    const double expected = group->iosTopMargin() + group->contentTopMargin() + 66 + group->iosBottomMargin()
        + group->contentBottomMargin();
    // The taller side counts: 3 rows of 22 are the 66 above. Were the sum not above 80, the
    // default would hide whether the rows count at all.
    QVERIFY(expected > 80);
    QCOMPARE(group->groupMinimumHeight(), expected);
    QCOMPARE(group->minimumHeight(), expected);

    // Rows going away never lower it again.
    for (SystemViewIO* io : std::as_const(implicit))
        group->removeImplicitIO(io);
    QCOMPARE(group->implicitInputsAsReference().count(), 0);
    QCOMPARE(group->groupMinimumHeight(), expected);
}


void TestSystemViewGroupTools::minimumHeightFromController()
{
    std::unique_ptr<SystemViewGroupToolInstance> group(newGroupTool());
    auto* controller = new RecordingGroupToolController(group.get(), true);
    group->setcontroller(controller);
    QCOMPARE(group->groupMinimumHeight(), 80.0);

    controller->growTo(300);
    QCOMPARE(group->groupMinimumHeight(), 300.0);
    // The height was below 300 and is pulled up with the minimum.
    QCOMPARE(group->height(), 300.0);
    controller->growTo(200);
    QCOMPARE(group->groupMinimumHeight(), 300.0);

    // Implicit IO rows no longer count.
    SystemViewIO in(IOType::INPUT, "in", IOValueType::INTEGER, false);
    // At 22 a row, 20 rows would need 440, so counting them would show above the 300.
    for (int i = 0; i < 20; ++i)
        group->addImplicitIO(&in, &in);
    QCOMPARE(group->groupMinimumHeight(), 300.0);

    // A controller that defines no minimum height is not followed.
    std::unique_ptr<SystemViewGroupToolInstance> other(newGroupTool());
    auto* plain = new RecordingGroupToolController(other.get(), false);
    other->setcontroller(plain);
    plain->growTo(300);
    QCOMPARE(other->groupMinimumHeight(), 80.0);
}


void TestSystemViewGroupTools::aspectRatioOnCornerResize()
{
    // The proposal of 490 × 100 has a content area of 480 × 90, twice as wide as the ratio allows,
    // so a group that keeps its ratio can not accept it as it is.
    const auto cornerResize = [](SystemViewGroupToolInstance& group) {
        group.startResize(QQuickItem::BottomRight);
        group.resize(QQuickItem::BottomRight, 0, 0, 490, 100);
        group.finishResize(QQuickItem::BottomRight);
    };
    // 250 × 100 with margins of 5: content area 240 × 90.
    const double contentRatio = 240.0 / 90.0;
    const auto keptRatio = [contentRatio](const SystemViewGroupToolInstance& group) {
        return qFuzzyCompare((group.width() - 10) / (group.height() - 10), contentRatio);
    };

    std::unique_ptr<SystemViewGroupToolInstance> filled(newGroupTool());
    filled->setcontroller(new RecordingGroupToolController(filled.get()));
    auto* child = new TestInstance();
    child->setsize(10, 10);
    QVERIFY(filled->addInstance(child));
    QVERIFY(filled->cornerResizingPreservesAspectRatio());
    // The ratio above was worked out for this size, so adding the small child must not have
    // changed it.
    QCOMPARE(filled->size(), QSizeF(250, 100));
    cornerResize(*filled);
    QVERIFY(keptRatio(*filled));

    std::unique_ptr<SystemViewGroupToolInstance> empty(newGroupTool());
    auto* controller = new RecordingGroupToolController(empty.get());
    empty->setcontroller(controller);
    QVERIFY(!empty->cornerResizingPreservesAspectRatio());
    cornerResize(*empty);
    QCOMPARE(empty->size(), QSizeF(490, 100));

    QSignalSpy ratioSpy(empty.get(), &SystemViewBaseInstance::cornerResizingPreservesAspectRatioChanged);
    // The free resize left 490 × 100. The size goes back so that contentRatio applies again.
    empty->setsize(250, 100);
    controller->setforceCornerResizingPreservesAspectRatio(true);
    QCOMPARE(ratioSpy.count(), 1);
    // The flag set on the controller makes even a group without children keep its ratio.
    QVERIFY(empty->cornerResizingPreservesAspectRatio());
    cornerResize(*empty);
    QVERIFY(keptRatio(*empty));

    QVERIFY(!empty->otherResizingPreservesAspectRatio());
    controller->setotherResizingPreservesAspectRatio(true);
    QVERIFY(empty->otherResizingPreservesAspectRatio());
}


void TestSystemViewGroupTools::linkEndPositions()
{
    std::unique_ptr<SystemViewGroupToolInstance> group(newGroupTool());
    SystemViewIO in(IOType::INPUT, "in", IOValueType::INTEGER, false);
    SystemViewIO out(IOType::OUTPUT, "out", IOValueType::INTEGER, false);
    group->addImplicitIO(&in, &out);
    SystemViewIO* second = group->addImplicitIO(&in, &out);
    SystemViewIO* output = group->addImplicitIO(&out, &in);
    const double top = group->iosTopMargin() + group->contentTopMargin();
    // Rows are 22 high and a link ends at the middle of its row: the second input lies one row and
    // a half, 33, below the top.
    QCOMPARE(group->getPaintPositionOfTriggerOrIO(second), QPointF(0, top + 22 + 11));
    // Outputs count their rows apart from the inputs, so the first output is at row 0 although it
    // was added third.
    QCOMPARE(group->getPaintPositionOfTriggerOrIO(output), QPointF(group->width(), top + 11));
    // Not one of its implicit IOs: the middle of a side.
    QCOMPARE(group->getPaintPositionOfTriggerOrIO(&out), QPointF(group->width(), group->height() / 2));
    QCOMPARE(group->getPaintPositionOfTriggerOrIO(&in), QPointF(0, group->height() / 2));
}


void TestSystemViewGroupTools::json()
{
    std::unique_ptr<SystemViewGroupToolInstance> group(newGroupTool());
    group->initdata(QJsonObject{{"stored", 1}});
    group->setname("box");
    // Exported while no controller is attached, so the data comes from the instance. The same
    // object is read back further down.
    QJsonObject json = group->exportToJsonObject(false);
    QCOMPARE(json.value("tool").toString(), QStringLiteral("test.group"));
    QCOMPARE(json.value("data").toObject(), QJsonObject({{"stored", 1}}));
    QVERIFY(!json.contains("isExpanded"));
    QVERIFY(!json.contains("contentScale"));

    auto* controller = new RecordingGroupToolController(group.get());
    group->setcontroller(controller);
    controller->exported = QJsonObject{{"fromController", true}};
    QCOMPARE(group->exportToJsonObject(false).value("data").toObject(), controller->exported);

    // Read back into a fresh instance whose plug-in gave default data.
    std::unique_ptr<SystemViewGroupToolInstance> copy(newGroupTool());
    copy->initdata(QJsonObject{{"default", true}});
    auto* copyController = new RecordingGroupToolController(copy.get());
    copy->setcontroller(copyController);
    // Attaching the controller already handed it the default data. Clearing that leaves only what
    // the reading reports.
    copyController->updates.clear();
    QList<JsonDocumentError> errors;
    copy->initFromJsonObject(json, &errors, "p");
    QVERIFY(errors.isEmpty());
    QCOMPARE(copy->name(), QStringLiteral("box"));
    // The stored data replaces the default data and is not merged with it.
    QCOMPARE(copy->data(), QJsonObject({{"stored", 1}}));
    QCOMPARE(copyController->updates, (QList<QPair<QJsonObject, bool>>{{QJsonObject{{"stored", 1}}, true}}));

    // Data of the wrong type: an error, and the plug-in's default data stays.
    std::unique_ptr<SystemViewGroupToolInstance> wrong(newGroupTool());
    wrong->initdata(QJsonObject{{"default", true}});
    wrong->initFromJsonObject(QJsonObject{{"data", 3}}, &errors, "p");
    // The list is the one used above, which was checked to be empty, so the count covers this
    // reading alone.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().message, QStringLiteral("p.data must be an object"));
    QCOMPARE(wrong->data(), QJsonObject({{"default", true}}));
}


void TestSystemViewGroupTools::controllerLifetimeAndData()
{
    ContainerLikePlugin plugin;
    auto* group = newGroupTool();
    group->initdata(QJsonObject{{"a", 1}});
    auto* controller = static_cast<RecordingGroupToolController*>(plugin.createController(group));
    QSignalSpy controllerSpy(group, &SystemViewGroupToolInstance::controllerChanged);
    group->setcontroller(controller);
    QCOMPARE(controllerSpy.count(), 1);
    QCOMPARE(controller->updates, (QList<QPair<QJsonObject, bool>>{{QJsonObject{{"a", 1}}, true}}));
    QVERIFY(group->isTool());

    // Direct saves change the instance at once; only DIRECT tells the controller.
    controller->saveData(QJsonObject{{"a", 2}}, SystemViewGroupToolInstanceController::DIRECT);
    // The controller hears its own save back, this time with the initializing flag off.
    QCOMPARE(controller->updates.last(), qMakePair(QJsonObject{{"a", 2}}, false));
    controller->saveData(QJsonObject{{"a", 3}}, SystemViewGroupToolInstanceController::DIRECT_SILENT);
    QCOMPARE(group->data(), QJsonObject({{"a", 3}}));
    // The two updates are the initial hand-over and the DIRECT save; the silent one changed the
    // data without adding a third.
    QCOMPARE(controller->updates.count(), 2);

    group->onAllLinksReady();
    QCOMPARE(controller->linksReadyCalls, 1);

    // The instance deletes its controller; a controller deleted first is simply forgotten.
    QPointer<SystemViewGroupToolInstanceController> guard(controller);
    delete group;
    QVERIFY(guard.isNull());

    std::unique_ptr<SystemViewGroupToolInstance> other(newGroupTool());
    other->setcontroller(new RecordingGroupToolController(other.get()));
    // The group has to drop its pointer here, or its own destructor would delete the controller a
    // second time.
    delete other->controller();
    QCOMPARE(other->controller(), nullptr);
    QCOMPARE(other->exportData(), QJsonObject());
}

QTEST_MAIN(TestSystemViewGroupTools)
#include "tst_systemviewgrouptools.moc"
