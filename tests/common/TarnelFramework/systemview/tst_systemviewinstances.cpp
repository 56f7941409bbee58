// The instance tree of system views: base instances, their geometry and JSON,
// groups, resizable groups, the root and leaves, and the coordinate spaces
// between them.

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <algorithm>
#include <memory>
#include <vector>

#include <TarnelFramework/document/views/systemviewbaseleafinstance.h>
#include <TarnelFramework/document/views/systemviewbaseresizablegroupinstance.h>
#include <TarnelFramework/document/views/systemviewrootinstance.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

#include "systemviewtestinstances.h"

namespace {

/// Records, in order, the names of the geometry and state signals of an instance.
class SignalLog : public QObject
{
public:
    // The log is the receiver of its connections, so they end with it. It must be created after
    // the setup whose signals a test does not want to see.
    explicit SignalLog(SystemViewBaseInstance* instance)
    {
        // The lambda returned for each name takes no arguments, so it also fits signals that carry
        // some, such as geometryChanged(). It keeps only the pointer, which is valid because the
        // names are string literals.
        const auto record = [this](const char* name) { return [this, name]() { names.append(QString::fromLatin1(name)); }; };
        connect(instance, &SystemViewBaseInstance::xChanged, this, record("x"));
        connect(instance, &SystemViewBaseInstance::yChanged, this, record("y"));
        connect(instance, &SystemViewBaseInstance::zChanged, this, record("z"));
        connect(instance, &SystemViewBaseInstance::widthChanged, this, record("width"));
        connect(instance, &SystemViewBaseInstance::heightChanged, this, record("height"));
        connect(instance, &SystemViewBaseInstance::minimumWidthChanged, this, record("minimumWidth"));
        connect(instance, &SystemViewBaseInstance::maximumWidthChanged, this, record("maximumWidth"));
        connect(instance, &SystemViewBaseInstance::minimumHeightChanged, this, record("minimumHeight"));
        connect(instance, &SystemViewBaseInstance::maximumHeightChanged, this, record("maximumHeight"));
        connect(instance, &SystemViewBaseInstance::minimumOrMaximumGeometryChanged, this, record("limits"));
        connect(instance, &SystemViewBaseInstance::geometryChangesStarted, this, record("started"));
        connect(instance, &SystemViewBaseInstance::geometryChanged, this, record("changed"));
        connect(instance, &SystemViewBaseInstance::geometryChangesFinished, this, record("finished"));
        connect(instance, &SystemViewBaseInstance::selectedChanged, this, record("selected"));
        connect(instance, &SystemViewBaseInstance::lockedChanged, this, record("locked"));
        connect(instance, &SystemViewBaseInstance::canBeMovedChanged, this, record("canBeMoved"));
        connect(instance, &SystemViewBaseInstance::canBeResizedChanged, this, record("canBeResized"));
        connect(instance, &SystemViewBaseInstance::canBeDeletedChanged, this, record("canBeDeleted"));
        connect(instance, &SystemViewBaseInstance::canBeRaisedChanged, this, record("canBeRaised"));
        connect(instance, &SystemViewBaseInstance::canBeSelectedChanged, this, record("canBeSelected"));
    }

    // Emptying the log on each read makes the next comparison cover only what happened since.
    QStringList takeNames()
    {
        QStringList result = names;
        names.clear();
        return result;
    }

    QStringList names;
};

// NaN stands for a position, z or limit that is not set. It is unequal to itself, so == can not be
// used to ask for it.
bool isNaN(double value)
{
    return std::isnan(value);
}

// A z left at its default is not passed to setz(), so the child keeps an unset z. The child has no
// parent; it belongs to the caller until a group takes it.
TestInstance* makeChild(double x, double y, double width, double height, double z = std::nan(""))
{
    auto* child = new TestInstance();
    child->setposition(x, y);
    child->setsize(width, height);
    if (!std::isnan(z))
        child->setz(z);
    return child;
}

} // namespace

class TestSystemViewInstances : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void newInstanceDefaults();
    void creationIndexFollowsTheHandler();
    void readingJson_data();
    void readingJson();
    void exportAndReadBack();
    void lockingAndSelection();
    void minimumWidthSignalOrder();
    void sizeLimits_data();
    void sizeLimits();
    void dragAndResizeEntryPoints();
    void qmlItemsCount();

    void addingAndRemovingChildren();
    void addingSeveralChildren();
    void childrenDeletedWhileListed_data();
    void childrenDeletedWhileListed();
    void exportingChildren();
    void maximumZoomLevel();
    void treeQueries();
    void patternFlagsReachDescendants();
    void groupsFollowTheirChildGroups();
    void groupsFollowOnlyTheirCurrentChildren();
    void childrenListMadeOnFirstUse_data();
    void childrenListMadeOnFirstUse();
    void childrenDeletedWithTheirGroup_data();
    void childrenDeletedWithTheirGroup();
    void zOrderKeepsUnsetValuesInPlace();

    void coordinateSpaces();
    void rootInstance();

    void newResizableGroup();
    void resizableGroupGrowsForItsContent();
    void draggingAChildOutAndBack();
    void droppingAChildNearTheTopLeftCorner();
    void resizingFromTheLeftEdgeKeepsChildrenInPlace();
    void cornerResizeZoomsTheContent_data();
    void cornerResizeZoomsTheContent();
    void childrenViewportFromJson_data();
    void childrenViewportFromJson();
    void fitToContent();

    void leafCornerResize();
    void leafContentScaleBounds();
};


// Clearing the document also restarts the creation index, so the tests that look at the index or
// at the order it gives do not depend on the ones run before.
void TestSystemViewInstances::init()
{
    SystemDocumentHandler::instance().clearCurrentDocument();
}


void TestSystemViewInstances::newInstanceDefaults()
{
    TestInstance instance(QStringLiteral("abc"));
    QCOMPARE(instance.uuid(), QStringLiteral("abc"));
    QVERIFY(isNaN(instance.x()));
    QVERIFY(isNaN(instance.y()));
    QVERIFY(isNaN(instance.z()));
    QCOMPARE(instance.size(), QSizeF(0, 0));
    QVERIFY(isNaN(instance.minimumWidth()) && isNaN(instance.maximumWidth()));
    QVERIFY(isNaN(instance.minimumHeight()) && isNaN(instance.maximumHeight()));
    QVERIFY(instance.canDisplayName());
    // The flags are joined into one value, so a failure tells that one of them is set but not
    // which.
    const bool anyFlag = instance.simulationActive() || instance.canBeLocked() || instance.canOpenCodeGeneration()
        || instance.canOpenLibrary() || instance.canOpenPalette() || instance.isAtFirstLevel()
        || instance.isInPatternInstance() || instance.selected() || instance.locked() || instance.isDisplayedInSystemView();
    QVERIFY(!anyFlag);
    // geometry() gives 0 for the unset x and y, so it can not tell an instance without a position
    // from one placed at the origin.
    QCOMPARE(instance.geometry(), QRectF(0, 0, 0, 0));
    QVERIFY(instance.name().isEmpty());
    QCOMPARE(instance.parentGroup(), nullptr);
    QCOMPARE(instance.getInput(QStringLiteral("in")), nullptr);
}


void TestSystemViewInstances::creationIndexFollowsTheHandler()
{
    TestInstance first;
    TestInstance second;
    QCOMPARE(first.creationIndex(), quint64(1));
    QCOMPARE(second.creationIndex(), quint64(2));
    SystemDocumentHandler::instance().clearCurrentDocument();
    TestInstance afterReset;
    // The index is unique only between two resets: first still holds 1 as well.
    QCOMPARE(afterReset.creationIndex(), quint64(1));
}


void TestSystemViewInstances::readingJson_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<bool>("cleansNames");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<QStringList>("expectedErrors");
    QTest::addColumn<QRectF>("expectedGeometry");
    QTest::addColumn<bool>("expectedLocked");

    QTest::newRow("name is a number") << QJsonObject{{"name", 5}} << false << QString() << QStringList{"view.child.name must be a string"}
                                      << QRectF(0, 0, 0, 0) << false;
    QTest::newRow("name cleaned by the instance")
        << QJsonObject{{"name", "a\tb"}} << true << QStringLiteral("ab")
        << QStringList{"view.child.name contains forbidden characters. Value 'a\\tb' is replaced by 'ab'"}
        << QRectF(0, 0, 0, 0) << false;
    // A position is taken only as a pair. Here x is dropped for want of y, while the complete
    // width and height pair is still read.
    QTest::newRow("x without y is ignored")
        << QJsonObject{{"name", "n"}, {"x", 10}, {"width", 30}, {"height", 20}} << false << QStringLiteral("n")
        << QStringList() << QRectF(0, 0, 30, 20) << false;
    // A value of the wrong type does not break its pair: "left" becomes 0 beside y 4, and true
    // becomes 0 beside height 8. No error is reported for it.
    QTest::newRow("wrong types read as 0")
        << QJsonObject{{"x", "left"}, {"y", 4}, {"width", true}, {"height", 8}} << false << QString() << QStringList()
        << QRectF(0, 4, 0, 8) << false;
    // The flag is dropped because this instance has not been made lockable, the same rule lock()
    // follows.
    QTest::newRow("locked before it can be locked")
        << QJsonObject{{"locked", true}, {"x", 1}, {"y", 2}} << false << QString() << QStringList()
        << QRectF(1, 2, 0, 0) << false;
}


void TestSystemViewInstances::readingJson()
{
    QFETCH(QJsonObject, json);
    QFETCH(bool, cleansNames);
    QFETCH(QString, expectedName);
    QFETCH(QStringList, expectedErrors);
    QFETCH(QRectF, expectedGeometry);
    QFETCH(bool, expectedLocked);

    TestInstance instance(QStringLiteral("kept-uuid"));
    instance.cleansNames = cleansNames;
    // The uuid in the JSON must lose against the one given to the constructor, which is checked at
    // the end.
    json.insert(QStringLiteral("uuid"), QStringLiteral("other-uuid"));
    QList<JsonDocumentError> errors;
    instance.initFromJsonObject(json, &errors, QStringLiteral("view.child"));

    QStringList messages;
    for (const JsonDocumentError& error : std::as_const(errors))
        messages.append(error.message);
    QCOMPARE(messages, expectedErrors);
    QCOMPARE(instance.name(), expectedName);
    QCOMPARE(instance.geometry(), expectedGeometry);
    QCOMPARE(instance.locked(), expectedLocked);
    QCOMPARE(instance.uuid(), QStringLiteral("kept-uuid"));

    // Without an error list the same reading reports nothing and gives the same result.
    TestInstance silent;
    // The cleaning flag has to match the first instance, or the names would differ for a reason
    // other than the missing error list.
    silent.cleansNames = cleansNames;
    silent.initFromJsonObject(json, nullptr, QString());
    QCOMPARE(silent.name(), expectedName);
}


void TestSystemViewInstances::exportAndReadBack()
{
    TestInstance instance;
    instance.setname(QStringLiteral("motor"));
    instance.setposition(3, 4);
    instance.setsize(50, 60);
    QJsonObject json = instance.exportToJsonObject(true);
    // An unset z and an unlocked state are left out rather than written as NaN or false, and
    // reading then leaves z unset instead of making it 0.
    QVERIFY(!json.contains(QStringLiteral("z")));
    QVERIFY(!json.contains(QStringLiteral("locked")));
    QCOMPARE(json.value(QStringLiteral("uuid")).toString(), instance.uuid());

    TestInstance copy;
    copy.initFromJsonObject(json, nullptr, QString());
    QVERIFY(isNaN(copy.z()));
    QCOMPARE(copy.geometry(), QRectF(3, 4, 50, 60));
    QCOMPARE(copy.name(), QStringLiteral("motor"));

    instance.setz(2);
    // lock() does nothing on an instance that is not lockable, so this call has to come first.
    instance.makeLockable();
    instance.lock();
    json = instance.exportToJsonObject(true);
    QCOMPARE(json.value(QStringLiteral("z")).toDouble(), 2.0);
    QCOMPARE(json.value(QStringLiteral("locked")).toBool(), true);
    TestInstance lockable;
    // The reading side must be lockable before it reads, or the locked flag in the JSON would be
    // ignored.
    lockable.makeLockable();
    lockable.initFromJsonObject(json, nullptr, QString());
    QVERIFY(lockable.locked());
    QCOMPARE(lockable.z(), 2.0);
}


void TestSystemViewInstances::lockingAndSelection()
{
    TestInstance instance;
    SignalLog log(&instance);
    // Without makeLockable() the call changes nothing and emits nothing.
    instance.lock();
    QVERIFY(!instance.locked());
    QVERIFY(log.takeNames().isEmpty());

    instance.makeLockable();
    instance.lock();
    // The lock state is announced first, then the five permissions that depend on it.
    QCOMPARE(log.takeNames(), (QStringList{"locked", "canBeMoved", "canBeResized", "canBeDeleted", "canBeRaised",
                                           "canBeSelected"}));
    QVERIFY(!instance.canBeMoved() && !instance.canBeResized() && !instance.canBeDeleted());
    QVERIFY(!instance.canBeRaised() && !instance.canBeSelected());

    instance.select();
    QVERIFY(!instance.selected());
    instance.unlock();
    QVERIFY(!instance.locked());
    // The selection refused while locked is not remembered, so unlocking does not bring it back.
    QVERIFY(!instance.selected());
    // Throws away the signals of unlocking, so that the next comparison sees those of the
    // selection alone.
    log.takeNames();

    instance.select();
    // Selecting twice announces the selection once.
    instance.select();
    QCOMPARE(log.takeNames(), QStringList{"selected"});
    instance.unselect();
    QVERIFY(!instance.selected());
}


void TestSystemViewInstances::minimumWidthSignalOrder()
{
    TestInstance instance;
    instance.setwidth(30);
    SignalLog log(&instance);
    // The limit of 50 lifts the width from 30. The new width is announced before the new limit,
    // and the started, changed and finished signals of the geometry come last.
    instance.setminimumWidth(50);
    QCOMPARE(instance.width(), 50.0);
    QCOMPARE(log.takeNames(),
             (QStringList{"width", "minimumWidth", "limits", "started", "changed", "finished"}));

    // A limit that does not move the size changes only the limit.
    instance.setminimumWidth(40);
    QCOMPARE(instance.width(), 50.0);
    QCOMPARE(log.takeNames(), (QStringList{"minimumWidth", "limits"}));
}


void TestSystemViewInstances::sizeLimits_data()
{
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("requestedWidth");
    QTest::addColumn<double>("expectedMinimum");
    QTest::addColumn<double>("expectedMaximum");
    QTest::addColumn<double>("expectedWidth");

    // NaN means no limit, both for a limit to set and for one expected back.
    const double none = std::nan("");
    QTest::newRow("maximum caps the width") << none << 80.0 << 100.0 << none << 80.0 << 80.0;
    QTest::newRow("negative minimum is 0") << -5.0 << none << 10.0 << 0.0 << none << 10.0;
    // The maximum of -5 becomes 0, which leaves room for no width at all.
    QTest::newRow("negative maximum is 0") << none << -5.0 << 10.0 << none << 0.0 << 0.0;
    QTest::newRow("minimum grows the width") << 40.0 << none << 10.0 << 40.0 << none << 40.0;
    // The minimum is set first, so the later maximum of 20 gives way to it. Both end at 50, and
    // the width is pinned there whatever is requested.
    QTest::newRow("maximum below the minimum becomes the minimum") << 50.0 << 20.0 << 10.0 << 50.0 << 50.0 << 50.0;
}


void TestSystemViewInstances::sizeLimits()
{
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, requestedWidth);
    QFETCH(double, expectedMinimum);
    QFETCH(double, expectedMaximum);
    QFETCH(double, expectedWidth);

    TestInstance instance;
    instance.setwidth(30);
    // Setting a limit can already move the width from 30, so the spies are created only afterwards
    // and count the effect of the last setwidth() alone.
    instance.setminimumWidth(minimum);
    instance.setmaximumWidth(maximum);
    QSignalSpy widthSpy(&instance, &SystemViewBaseInstance::widthChanged);
    QSignalSpy geometrySpy(&instance, &SystemViewBaseInstance::geometryChanged);
    instance.setwidth(requestedWidth);

    QCOMPARE(isNaN(instance.minimumWidth()), isNaN(expectedMinimum));
    if (!isNaN(expectedMinimum))
        QCOMPARE(instance.minimumWidth(), expectedMinimum);
    QCOMPARE(isNaN(instance.maximumWidth()), isNaN(expectedMaximum));
    if (!isNaN(expectedMaximum))
        QCOMPARE(instance.maximumWidth(), expectedMaximum);
    QCOMPARE(instance.width(), expectedWidth);
    // No signal is right as well: with a minimum of 40 the width is 40 before the request for 10,
    // which is raised to 40 again and changes nothing.
    QVERIFY(widthSpy.count() <= 1);
    QCOMPARE(geometrySpy.count(), widthSpy.count());

    // A minimum above the maximum is stored as the maximum.
    TestInstance capped;
    capped.setmaximumWidth(20);
    // Set in the opposite order to the data rows, the minimum is the one that gives way: whichever
    // limit comes second yields to the one already there.
    capped.setminimumWidth(70);
    QCOMPARE(capped.minimumWidth(), 20.0);
}


void TestSystemViewInstances::dragAndResizeEntryPoints()
{
    TestInstance instance;
    instance.setposition(10, 10);
    instance.setsize(20, 20);
    SignalLog log(&instance);

    instance.setx(5);
    instance.setx(5);
    // A plain setter announces just its own coordinate, without the geometry signals, and setting
    // the same value again is silent.
    QCOMPARE(log.takeNames(), QStringList{"x"});

    instance.dragBy(0, 0);
    instance.dragBy(1e-13, 0);
    QVERIFY(log.takeNames().isEmpty());

    instance.startDrag();
    instance.dragBy(3, 0);
    // dragBy() has moved x from 5 to 8 already, so this call goes to where the instance is. That
    // is why the log shows one x and one changed for two calls.
    instance.dragTo(8, 10);
    instance.finishDrag();
    QCOMPARE(log.takeNames(), (QStringList{"started", "x", "changed", "finished"}));
    QCOMPARE(instance.position(), QPointF(8, 10));

    // The rectangle is the current one, so the call neither counts in resizeCalls nor emits a
    // signal.
    instance.resize(QQuickItem::BottomRight, 8, 10, 20, 20);
    QCOMPARE(instance.resizeCalls, 0);
    QVERIFY(log.takeNames().isEmpty());
    instance.startResize(QQuickItem::BottomRight);
    instance.resize(QQuickItem::BottomRight, 8, 10, 30, 20);
    instance.finishResize(QQuickItem::BottomRight);
    QCOMPARE(instance.resizeCalls, 1);
    QCOMPARE(log.takeNames(), (QStringList{"started", "width", "changed", "finished"}));

    // Restoring notifies only when asked and only for a rectangle change.
    instance.restoreGeometryAndZ(QRectF(8, 10, 30, 20), 4, true);
    // Notification was asked for, but the rectangle is the same as before, so only z is announced.
    QCOMPARE(log.takeNames(), QStringList{"z"});
    instance.restoreGeometry(QRectF(0, 0, 30, 20), false);
    // The position does change here from (8, 10) to (0, 0). With notification off, the coordinates
    // are announced but none of the geometry signals.
    QCOMPARE(log.takeNames(), (QStringList{"x", "y"}));
}


void TestSystemViewInstances::qmlItemsCount()
{
    TestInstance instance;
    QSignalSpy spy(&instance, &SystemViewBaseInstance::isDisplayedInSystemViewChanged);
    instance.increaseSystemViewQmlItems();
    QCOMPARE(spy.count(), 1);
    instance.increaseSystemViewQmlItems();
    instance.increaseSystemViewQmlItems();
    // Forgets the increases, so the counts below belong to the decreases.
    spy.clear();
    instance.decreaseSystemViewQmlItems(); // 3 to 2
    QCOMPARE(spy.count(), 0);
    instance.decreaseSystemViewQmlItems();
    instance.decreaseSystemViewQmlItems(); // 1 to 0
    QVERIFY(!instance.isDisplayedInSystemView());
    // Going from 3 to 2 was silent, while the two decreases down to 0 account for two signals.
    QCOMPARE(spy.count(), 2);
}


void TestSystemViewInstances::addingAndRemovingChildren()
{
    SystemViewRootInstance root;
    // Declared after the root on purpose of lifetime: locals are destroyed in reverse order, so
    // the group leaves the root's list first. The other way round, the root would try to delete an
    // object on the stack.
    TestGroup group;
    QVERIFY(root.addInstance(&group));
    QVERIFY(group.isAtFirstLevel());

    auto* child = new TestInstance();
    QVERIFY(group.addInstance(child));
    // Adding a child to the group that already holds it is refused, and the list keeps a single
    // entry.
    QVERIFY(!group.addInstance(child));
    QCOMPARE(group.instancesAsReference().count(), 1);
    QCOMPARE(child->parentGroup(), &group);
    QVERIFY(!child->isAtFirstLevel());
    // The depth counts the groups above: the root is at 0, the group at 1 and the child at 2.
    QCOMPARE(child->depth(), 2);

    // Moving the child to another group takes it out of the first one without deleting it.
    TestGroup other;
    QPointer<TestInstance> guard(child);
    QVERIFY(root.addInstance(&other));
    QVERIFY(other.addInstance(child));
    QVERIFY(!guard.isNull());
    QVERIFY(group.isEmpty());
    QCOMPARE(child->parent(), &other);

    // With false the child survives without a parent, and the caller is responsible for it until
    // another group takes it.
    QVERIFY(other.removeInstance(child, false));
    QVERIFY(!guard.isNull());
    QCOMPARE(child->parent(), nullptr);
    QVERIFY(!child->isAtFirstLevel());
    QVERIFY(!other.removeInstance(child, false));

    QVERIFY(root.addInstanceAt(child, QPointF(7, 8)));
    QVERIFY(child->isAtFirstLevel());
    // The root adds no margin or scale, so the given position is stored unchanged.
    QCOMPARE(child->position(), QPointF(7, 8));
    // With true the group deletes the child it takes out.
    QVERIFY(root.removeInstance(child, true));
    QVERIFY(guard.isNull());

    // setParentGroup re-parents without listing.
    TestInstance loose;
    loose.setParentGroup(&group);
    QCOMPARE(loose.parentGroup(), &group);
    QVERIFY(!group.hasInstance(&loose));
    loose.setParentGroup(nullptr);

    auto* named = new TestInstance();
    // The unnamed child gives the search for an empty name something it could match; the last
    // check shows that it does not.
    group.addInstance(new TestInstance());
    group.addInstance(named);
    // The name is given after the child was added, so the lookup has to use the current name and
    // not one noted on adding.
    named->setname(QStringLiteral("pump"));
    QVERIFY(group.hasInstanceNamed(QStringLiteral("pump")));
    QVERIFY(!group.hasInstanceNamed(QStringLiteral("Pump")));
    QVERIFY(!group.hasInstanceNamed(QString()));
}


void TestSystemViewInstances::addingSeveralChildren()
{
    TestGroup group;
    // Nothing to add counts as failure.
    QVERIFY(!group.addInstances({}));

    // Into an empty group: sorted by z, z kept.
    TestInstance* high = makeChild(0, 0, 10, 10, 5);
    TestInstance* low = makeChild(0, 0, 10, 10, 1);
    // high is passed twice but listed once, and low comes first because 1 is below 5.
    QVERIFY(group.addInstances({high, low, high}));
    QCOMPARE(group.instancesAsReference().toList(), (QList<SystemViewBaseInstance*>{low, high}));
    QCOMPARE(high->z(), 5.0);

    // Into a non-empty group: z reset.
    TestInstance* third = makeChild(0, 0, 10, 10, 9);
    // One new child is enough for success. low is in the group already, so it is skipped and keeps
    // its z of 1, while the 9 of the new child is discarded.
    QVERIFY(group.addInstances({third, low}));
    QCOMPARE(group.instancesAsReference().count(), 3);
    QVERIFY(isNaN(third->z()));
    QCOMPARE(low->z(), 1.0);

    // Placed together: their bounding box starts at the given position.
    TestGroup target;
    TestInstance* a = makeChild(10, 10, 5, 5);
    TestInstance* b = makeChild(30, 20, 5, 5);
    // The bounding box of both starts at (10, 10), so each child moves by (90, 190) and their
    // distance stays (20, 10).
    QVERIFY(target.addInstancesAt({a, b}, QPointF(100, 200)));
    QCOMPARE(a->position(), QPointF(100, 200));
    QCOMPARE(b->position(), QPointF(120, 210));
    QCOMPARE(a->parentGroup(), &target);
}


void TestSystemViewInstances::childrenDeletedWhileListed_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("resizable");
    // Up to 32 children a list is searched, beyond it indexed; a resizable group follows its count itself.
    QTest::newRow("few children") << 5 << false;
    QTest::newRow("many children") << 40 << false;
    QTest::newRow("resizable group") << 5 << true;
}


void TestSystemViewInstances::childrenDeletedWhileListed()
{
    QFETCH(int, count);
    QFETCH(bool, resizable);

    SystemViewRootInstance root;
    // The casts give both branches of the conditional operator the same type, which they would
    // lack as two unrelated subclasses.
    SystemViewBaseGroupInstance* group = resizable ? static_cast<SystemViewBaseGroupInstance*>(new TestImplicitIOsGroup())
                                                   : static_cast<SystemViewBaseGroupInstance*>(new TestGroup());
    QVERIFY(root.addInstance(group));

    // Given several times over, each child is listed once.
    QList<SystemViewBaseInstance*> children;
    for (int i = 0; i < count; ++i)
        children.append(makeChild(0, 0, 10, 10, i));
    // Each child appears twice and the first one a third time. Their z is their index, so sorting
    // by z on adding leaves them in the order of children.
    QList<SystemViewBaseInstance*> given = children + children;
    given.append(children.first());
    QVERIFY(group->addInstances(given));
    QCOMPARE(group->instancesAsReference().toList(), children);

    // A child deleted behind the group's back leaves the list once, announced to the model's receivers, and the
    // group has already followed the new count when countChanged() reaches anyone.
    QSignalSpy aboutToRemove(group->instances(), &QAbstractItemModel::rowsAboutToBeRemoved);
    QSignalSpy removed(group->instances(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy counted(group->instances(), &AbstractZqCustomItemListModel::countChanged);
    QStringList order;
    QObject context;
    connect(group->instances(), &AbstractZqCustomItemListModel::countChanged, &context,
            [&order]() { order.append(QStringLiteral("count")); });
    connect(group, &SystemViewBaseInstance::cornerResizingPreservesAspectRatioChanged, &context,
            [&order]() { order.append(QStringLiteral("aspect")); });
    // The order expected for one deletion. A resizable group announces its aspect-ratio flag on
    // every change of the count, before countChanged() reaches the receivers here.
    const QStringList onePass =
        resizable ? QStringList{QStringLiteral("aspect"), QStringLiteral("count")} : QStringList{QStringLiteral("count")};
    const int victim = count / 2;
    // The pointer leaves the expected list before the object is deleted, so the later comparison
    // holds living children only.
    delete children.takeAt(victim);
    QCOMPARE(aboutToRemove.count(), 1);
    // Argument 1 of rowsAboutToBeRemoved() is the first removed row: 2 for 5 children, 20 for 40.
    QCOMPARE(aboutToRemove.first().at(1).toInt(), victim);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(counted.count(), 1);
    QCOMPARE(order, onePass);
    QCOMPARE(group->instancesAsReference().toList(), children);
    for (SystemViewBaseInstance* child : std::as_const(children))
        QVERIFY(group->hasInstance(child));

    // Deferred deletion, and the first child.
    children.first()->deleteLater();
    // deleteLater() needs a running event loop, and the QTRY macro spins one while it waits. Two
    // children are gone by then, the victim and this one.
    QTRY_COMPARE_WITH_TIMEOUT(group->instancesAsReference().count(), count - 2, 10000);
    children.removeFirst();
    QCOMPARE(group->instancesAsReference().toList(), children);

    // Deleted one by one to the last: the group is told each time, and a resizable group without children is free.
    while (!children.isEmpty())
        delete children.takeLast();
    QVERIFY(group->isEmpty());
    // One deletion in the middle, one deferred and the rest in the loop add up to one count change
    // for each child.
    QCOMPARE(counted.count(), count);
    QStringList expected;
    for (int i = 0; i < count; ++i)
        expected += onePass;
    QCOMPARE(order, expected);

    // An instance that only has the group as parent (setParentGroup() lists nothing) leaves the list untouched.
    auto* listed = new TestInstance();
    QVERIFY(group->addInstance(listed));
    auto* loose = new TestInstance();
    loose->setParentGroup(group);
    // The loose instance is no row of the model, so its destruction must not remove the row of the
    // listed child.
    delete loose;
    QCOMPARE(group->instancesAsReference().toList(), (QList<SystemViewBaseInstance*>{listed}));

    // A group deleted while listed in the root takes its children with it and leaves the root's list.
    QPointer<TestInstance> guard(listed);
    // The group is on the heap and still listed in the root, which has to forget it or it would
    // keep a dangling pointer.
    delete group;
    QVERIFY(guard.isNull());
    QVERIFY(root.isEmpty());
}


void TestSystemViewInstances::exportingChildren()
{
    TestGroup group;
    TestInstance* first = makeChild(0, 0, 10, 10, 2);
    TestInstance* second = makeChild(0, 0, 10, 10, -4);
    // Listed in the opposite order to the creation order.
    group.addInstance(second);
    group.addInstance(first);
    // Children are written in creation order, so first leads although it is listed second. Their z
    // is replaced by the rank times 0.01: -4 is the lowest and becomes 0, 2 becomes 0.01.
    QJsonArray children = group.exportToJsonObject(true).value(QStringLiteral("children")).toArray();
    QCOMPARE(children.size(), 2);
    QCOMPARE(children.at(0).toObject().value(QStringLiteral("uuid")).toString(), first->uuid());
    QCOMPARE(children.at(0).toObject().value(QStringLiteral("z")).toDouble(), 0.01);
    QCOMPARE(children.at(1).toObject().value(QStringLiteral("z")).toDouble(), 0.0);
    // With false as argument the group is written without its children.
    QVERIFY(!group.exportToJsonObject(false).contains(QStringLiteral("children")));

    TestGroup single;
    single.addInstance(makeChild(0, 0, 1, 1, 7));
    children = single.exportInstancesToJsonArray(true);
    // A single child has no order to keep, so its z is written as it is.
    QCOMPARE(children.at(0).toObject().value(QStringLiteral("z")).toDouble(), 7.0);

    // A pattern instance's children are still exported; a group that can not hold any is refused.
    TestGroup pattern;
    pattern.addInstance(new TestInstance());
    pattern.setPattern(true);
    QCOMPARE(pattern.exportInstancesToJsonArray(true).size(), 1);
    QVERIFY(!pattern.canHaveInstances());
}


void TestSystemViewInstances::maximumZoomLevel()
{
    TestGroup outer;
    outer.scale = 0.5;
    // Without children the scale of the group does not count, and the level is 1.
    QCOMPARE(outer.maximumZoomLevel(), 1.0);
    auto* inner = new TestGroup();
    inner->scale = 0.5;
    outer.addInstance(inner);
    // The level is 1 divided by the smallest product of scales that applies to a child: 1 / 0.5
    // here. The scale of inner joins in only when inner has a child itself, giving 1 / (0.5 × 0.5)
    // = 4.
    QCOMPARE(outer.maximumZoomLevel(), 2.0);
    inner->addInstance(new TestInstance());
    QCOMPARE(outer.maximumZoomLevel(), 4.0);

    inner->scale = 0;
    // The expected message has to be registered before the call that prints it, and the test fails
    // if it does not appear. A scale of 0 would divide by zero, so the level falls back to 1.
    QTest::ignoreMessage(QtWarningMsg,
                         "Something went wrong while computing maximum zoom level. Smallest effective scale is 0");
    QCOMPARE(outer.maximumZoomLevel(), 1.0);
}


void TestSystemViewInstances::treeQueries()
{
    // The tree is root with a and b, a with a1 and a2, and a1 with a1x.
    SystemViewRootInstance root;
    auto* a = new TestGroup();
    auto* b = new TestGroup();
    auto* a1 = new TestGroup();
    auto* a1x = new TestInstance();
    auto* a2 = new TestInstance();
    root.addInstance(a);
    root.addInstance(b);
    a->addInstance(a1);
    a->addInstance(a2);
    a1->addInstance(a1x);

    // An ancestor is strictly above both instances, so the common ancestor of an instance with
    // itself is its parent.
    QCOMPARE(a1x->lowestCommonAncestor(a1x), a1);
    QCOMPARE(a1x->lowestCommonAncestor(a2), a);
    QCOMPARE(a2->lowestCommonAncestor(a1x), a);
    QCOMPARE(a1x->lowestCommonAncestor(b), &root);
    // Nothing lies above the root, so no instance has a common ancestor with it.
    QCOMPARE(a1x->lowestCommonAncestor(&root), nullptr);
    QCOMPARE(a1x->firstLevelAncestor(), a);
    // An instance directly under the root is not its own first-level ancestor.
    QCOMPARE(a->firstLevelAncestor(), nullptr);
    QVERIFY(a1x->isDescendantOf(a) && a->isAncestorOf(a1x) && !a2->isAncestorOf(a1x));
    QVERIFY(a1->isChildOf(a) && a->isParentOf(a1) && a1->isSiblingOf(a2) && !a1->isSiblingOf(b));
    QCOMPARE(a1x->depth(), 3);

    a->setPattern(true);
    QCOMPARE(a1x->getTopMostPatternAncestor(), a);
    // Here, unlike in the ancestor queries above, the instance itself counts.
    QCOMPARE(a->getTopMostPatternAncestor(), a);
    QCOMPARE(b->getTopMostPatternAncestor(), nullptr);

    // Overlap: a sibling at the same z or above, within 11 units horizontally.
    TestGroup group;
    TestInstance* left = makeChild(0, 0, 10, 10, 1);
    TestInstance* near = makeChild(30, 0, 10, 10, 1);
    TestInstance* far = makeChild(60, 0, 10, 10, 1);
    group.addInstances({left, near, far});
    // left ends at 10 and near starts at 30; this gap of 20 still counts as overlapping at equal
    // z.
    QVERIFY(left->isOverlappedBySiblings());
    near->setz(0);
    // near is now below left, and far, still at the same z, is 50 away, which is too far to count.
    QVERIFY(!left->isOverlappedBySiblings());
    QVERIFY(near->isOverlappedBySiblings());

    group.raiseInstance(near, 1);
    // The raised instance ends one above the highest sibling, which is at 1.
    QCOMPARE(near->z(), 2.0);
}


void TestSystemViewInstances::patternFlagsReachDescendants()
{
    SystemViewRootInstance root;
    auto* pattern = new TestGroup();
    auto* inner = new TestGroup();
    auto* leaf = new TestInstance();
    root.addInstance(pattern);
    pattern->addInstance(inner);
    inner->addInstance(leaf);
    QVERIFY(!leaf->isInPatternInstance());
    QVERIFY(inner->canBeMoved());

    QSignalSpy resizable(pattern, &SystemViewBaseInstance::canBeResizedChanged);
    // The flag is set when the tree is already built, so it has to travel down to the existing
    // descendants, leaf included, two levels below.
    pattern->setPattern(true);
    QVERIFY(resizable.count() >= 1);
    QVERIFY(!pattern->canBeResized());
    QVERIFY(inner->isInPatternInstance() && leaf->isInPatternInstance());
    QVERIFY(!leaf->canBeMoved() && !leaf->canBeDeleted());

    // Taken out of the pattern, an instance no longer is in one.
    pattern->removeInstance(inner, false);
    // Taken out but not deleted, inner belongs to the test until the root takes it, and it loses
    // the pattern flag at once.
    QVERIFY(!inner->isInPatternInstance());
    root.addInstance(inner);
    // The flag has to be cleared below inner too, not just on the instance that was removed.
    QVERIFY(!leaf->isInPatternInstance());
    QVERIFY(root.removeInstance(inner, true));
}


void TestSystemViewInstances::groupsFollowTheirChildGroups()
{
    TestGroup outer;
    auto* inner = new TestGroup();
    auto* leaf = new TestInstance();
    outer.addInstance(inner);
    inner->addInstance(leaf);
    QSignalSpy simulations(&outer, &SystemViewBaseGroupInstance::containsActiveSimulationsChanged);
    inner->setcontainsActiveSimulations(true);
    inner->setcontainsRunningAgents(true);
    // The flags were set on inner only; the outer group takes them over from its child.
    QVERIFY(outer.containsActiveSimulations());
    QVERIFY(outer.containsRunningAgents());

    // A running-agent change of a group reaches every descendant.
    QSignalSpy leafAncestor(leaf, &SystemViewBaseInstance::hasARunningAgentAncestorChanged);
    outer.notifyHasARunningAgentAncestorChanged();
    // The notification passes through inner to leaf and reaches it once.
    QCOMPARE(leafAncestor.count(), 1);

    // Children that do not hold the simulation leave the flag alone; the last one that does clears it.
    auto* second = new TestGroup();
    auto* plain = new TestInstance();
    outer.addInstances({second, plain});
    second->setcontainsActiveSimulations(true);
    QVERIFY(outer.removeInstance(plain, true));
    // inner held an active simulation, but second still does, so the flag of outer has to be
    // worked out from the remaining children and not simply cleared.
    QVERIFY(outer.removeInstance(inner, true));
    QVERIFY(outer.containsActiveSimulations());
    // A second child with a simulation did not change the flag, so it was not announced again.
    QCOMPARE(simulations.count(), 1);
    QVERIFY(outer.removeInstance(second, true));
    QVERIFY(!outer.containsActiveSimulations());
    QCOMPARE(simulations.count(), 2);
}


void TestSystemViewInstances::groupsFollowOnlyTheirCurrentChildren()
{
    // A resizable group follows the geometry and the state of a child while it holds it, told by the child
    // directly (no connection to the child's signals): a child added twice is followed once, one moved to
    // another group tells only that group, and one taken out tells no group.
    SystemViewRootInstance root;
    auto* first = new SystemViewBaseResizableGroupInstance(TarnelUtils::generateUUID());
    auto* second = new SystemViewBaseResizableGroupInstance(TarnelUtils::generateUUID());
    QVERIFY(root.addInstanceAt(first, QPointF(0, 0)));
    QVERIFY(root.addInstanceAt(second, QPointF(1000, 0)));
    auto* child = new TestGroup();
    child->setposition(10, 10);
    child->setsize(20, 20);
    // The signals are given as SIGNAL() strings because receiverCount() looks them up by that
    // form.
    const QList<const char*> followed{SIGNAL(geometryChangesStarted()), SIGNAL(geometryChanged(QRectF)),
                                      SIGNAL(geometryChangesFinished()), SIGNAL(containsRunningAgentsChanged()),
                                      SIGNAL(containsActiveSimulationsChanged())};
    const auto followerCounts = [&followed, child]() {
        QList<int> counts;
        for (const char* signal : followed)
            counts.append(child->receiverCount(signal));
        return counts;
    };
    // No receiver is expected at any stage, so a group that connected to its child's signals would
    // show as a count other than 0.
    const QList<int> none(followed.size(), 0);
    QCOMPARE(followerCounts(), none);

    QVERIFY(first->addInstance(child));
    QVERIFY(!first->addInstance(child));
    QCOMPARE(followerCounts(), none);
    {
        // The block ends the life of the spies early. They would otherwise go on counting through
        // the later moves.
        QSignalSpy started(first, &SystemViewBaseInstance::geometryChangesStarted);
        QSignalSpy finished(first, &SystemViewBaseInstance::geometryChangesFinished);
        child->startDrag();
        child->finishDrag();
        // The refused second adding must not lead to a second notification.
        QCOMPARE(started.count(), 1);
        QCOMPARE(finished.count(), 1);
    }
    child->setcontainsRunningAgents(true);
    QVERIFY(first->containsRunningAgents());
    child->setcontainsRunningAgents(false);
    QVERIFY(!first->containsRunningAgents());

    QVERIFY(second->addInstance(child));
    QVERIFY(first->isEmpty());
    QCOMPARE(followerCounts(), none);
    // These spies stay until the child has been used in the second group, and must remain at 0 the
    // whole time.
    QSignalSpy firstGeometry(first, &SystemViewBaseInstance::geometryChanged);
    QSignalSpy firstAgents(first, &SystemViewBaseGroupInstance::containsRunningAgentsChanged);
    QSignalSpy firstSimulations(first, &SystemViewBaseGroupInstance::containsActiveSimulationsChanged);
    const QRectF secondStart = second->geometry();
    child->startDrag();
    child->dragTo(500, 10);
    child->finishDrag();
    // At content scale 0.5 a child 20 wide at x 500 needs (500 + 20) × 0.5 + 10 = 270, more than
    // the 250 the group starts with.
    QVERIFY(second->geometry().width() > secondStart.width());
    // The group is told before the child's receivers hear of the change.
    bool groupToldFirst = false;
    // The lambda reads the group's flag at the moment the child's signal arrives. It would still
    // be false if the group learned of the change later than the receivers.
    const QMetaObject::Connection heard = connect(child, &SystemViewBaseGroupInstance::containsRunningAgentsChanged,
                                                  this, [&]() { groupToldFirst = second->containsRunningAgents(); });
    child->setcontainsRunningAgents(true);
    QVERIFY(groupToldFirst);
    // Ends the connection before the child's flag changes again, which would overwrite the answer
    // already checked.
    disconnect(heard);
    child->setcontainsActiveSimulations(true);
    QVERIFY(second->containsRunningAgents());
    QVERIFY(second->containsActiveSimulations());
    QCOMPARE(firstGeometry.count(), 0);
    QCOMPARE(firstAgents.count(), 0);
    QCOMPARE(firstSimulations.count(), 0);

    // The child is not deleted, and no group owns it until it is added again below. The group
    // drops at once the flag that came from it.
    QVERIFY(second->removeInstance(child, false));
    QCOMPARE(followerCounts(), none);
    QVERIFY(!second->containsActiveSimulations());
    const QRectF secondAfter = second->geometry();
    QSignalSpy secondAgents(second, &SystemViewBaseGroupInstance::containsRunningAgentsChanged);
    child->setcontainsRunningAgents(false);
    child->setposition(900, 900);
    QCOMPARE(secondAgents.count(), 0);
    // Neither the flag change nor the move to (900, 900) may reach the group the child has left.
    QCOMPARE(second->geometry(), secondAfter);

    // Added again, it is followed once more.
    QVERIFY(first->addInstance(child));
    QCOMPARE(followerCounts(), none);
    child->setcontainsRunningAgents(true);
    QVERIFY(first->containsRunningAgents());
    // Measured after the child was added, because a child at (900, 900) can enlarge the group by
    // itself.
    const QRectF firstStart = first->geometry();
    child->startDrag();
    child->dragTo(child->x() + 2000, child->y());
    child->finishDrag();
    QVERIFY(first->geometry().width() > firstStart.width());
}


void TestSystemViewInstances::childrenDeletedWithTheirGroup_data()
{
    QTest::addColumn<bool>("oneParentedElsewhere");
    // In the second row one child stays listed but has another QObject parent, so deleting only
    // the group's QObject children would miss it.
    QTest::newRow("all children of the group") << false;
    QTest::newRow("one listed child parented elsewhere") << true;
}

void TestSystemViewInstances::childrenDeletedWithTheirGroup()
{
    // A group going deletes each listed child once, in their order, after one removal of every row, also when
    // one child's deletion deletes another listed child, and when a listed child has another parent.
    QFETCH(bool, oneParentedElsewhere);
    auto* group = new SystemViewBaseResizableGroupInstance(TarnelUtils::generateUUID());
    // QPointer turns null when its object is deleted, which lets the end of the test prove that
    // all five are gone.
    QList<QPointer<TestInstance>> children;
    for (int i = 0; i < 5; ++i)
        children.append(new TestInstance);
    QVERIFY(group->addInstances({children.at(0), children.at(1), children.at(2), children.at(3), children.at(4)}));
    QObject elsewhere;
    if (oneParentedElsewhere)
        children.at(4)->setParent(&elsewhere);
    QStringList deleted;
    for (int i = 0; i < 5; ++i)
        connect(children.at(i).data(), &QObject::destroyed, this, [&deleted, i] { deleted << QString::number(i); });
    // Deleting the second child deletes the fourth.
    connect(children.at(1).data(), &QObject::destroyed, children.at(3).data(), [&children] { delete children.at(3).data(); });
    QSignalSpy removed(group->instances(), &QAbstractItemModel::rowsRemoved);
    delete group;
    // All rows leave the model in one removal, so receivers do not see the list shrink child by
    // child.
    QCOMPARE(removed.count(), 1);
    // The receivers of child 1 run in the order they were connected: its number is logged, then
    // child 3 is deleted. So 3 comes before 2, and the group has to pass over it when its turn
    // comes.
    QCOMPARE(deleted, (QStringList{"0", "1", "3", "2", "4"}));
    for (const QPointer<TestInstance>& child : std::as_const(children))
        QVERIFY(child.isNull());
}

void TestSystemViewInstances::childrenListMadeOnFirstUse_data()
{
    QTest::addColumn<bool>("readFirst");
    QTest::newRow("model read before the first child") << true;
    QTest::newRow("model first read once filled") << false;
}

void TestSystemViewInstances::childrenListMadeOnFirstUse()
{
    // A group's list of children is made when first used: a model read before any child is the one that
    // then announces the rows, the group still hears of each change of the count, and a child deleted
    // behind the group's back leaves it.
    QFETCH(bool, readFirst);
    SystemViewBaseResizableGroupInstance group(TarnelUtils::generateUUID());
    // Both questions are asked before anything requests the model, so they have to work without a
    // list.
    QVERIFY(group.instancesList().isEmpty() && !group.hasInstances());
    // Calling instances() is what makes the list, so the second data row must not call it before
    // the children are added.
    AbstractZqCustomItemListModel* const early = readFirst ? group.instances() : nullptr;
    std::unique_ptr<QSignalSpy> inserted;
    if (early != nullptr) {
        QCOMPARE(early->rowCount(), 0);
        inserted = std::make_unique<QSignalSpy>(early, &QAbstractItemModel::rowsInserted);
    }
    // The group emits this signal on every change of the number of children, which makes it a
    // measure of how often it was told.
    QSignalSpy countTold(&group, &SystemViewBaseResizableGroupInstance::cornerResizingPreservesAspectRatioChanged);

    auto* first = new TestInstance;
    auto* second = new TestInstance;
    auto* third = new TestInstance;
    QVERIFY(group.addInstance(first));
    QVERIFY(group.addInstances({second, third}));
    // One adding of a single child and one of two together make two notifications, not three.
    QCOMPARE(countTold.count(), 2);
    if (early != nullptr) {
        QCOMPARE(group.instances(), early);
        QCOMPARE(inserted->count(), 2);
    }
    QCOMPARE(group.instances(), group.instances());
    QCOMPARE(group.instances()->rowCount(), 3);
    QCOMPARE(group.instancesList(), QList<SystemViewBaseInstance*>({first, second, third}));
    QCOMPARE(group.instancesAsReference().toList(), group.instancesList());

    QSignalSpy removed(group.instances(), &QAbstractItemModel::rowsRemoved);
    QVERIFY(group.removeInstance(second, true));
    delete third;
    QCOMPARE(removed.count(), 2);
    // Removal through the group and deletion behind its back are each told once, on top of the two
    // addings.
    QCOMPARE(countTold.count(), 4);
    QCOMPARE(group.instancesList(), QList<SystemViewBaseInstance*>({first}));
    QVERIFY(group.hasInstance(first) && !group.hasInstance(third));

    // Membership stays right once the list is long enough to be looked up through a table, and after it
    // shrinks back.
    QList<SystemViewBaseInstance*> many;
    for (int index = 0; index < 40; ++index)
        many.append(new TestInstance);
    // With the one that is left this makes 41 children, above the 32 up to which the list is
    // searched directly.
    QVERIFY(group.addInstances(many));
    TestInstance outsider;
    QVERIFY(!group.hasInstance(&outsider));
    QVERIFY(std::all_of(many.cbegin(), many.cend(), [&group](SystemViewBaseInstance* child) { return group.hasInstance(child); }));
    // removeInstance() with false hands the children back without a parent, so this vector takes
    // over deleting them.
    std::vector<std::unique_ptr<SystemViewBaseInstance>> takenOut;
    for (qsizetype index = 0; index < 35; ++index) {
        QVERIFY(group.removeInstance(many.at(index), false));
        takenOut.emplace_back(many.at(index));
    }
    // These are the first and the last of the 35 that were taken out.
    QVERIFY(!group.hasInstance(many.at(0)) && !group.hasInstance(many.at(34)));
    QVERIFY(group.hasInstance(many.last()) && group.hasInstance(first));
    // Of the 41 children 35 are gone, which brings the list back below the 32.
    QCOMPARE(group.instancesList().count(), 6);
}


void TestSystemViewInstances::zOrderKeepsUnsetValuesInPlace()
{
    // Equal z keep their order; an instance without z yet (NaN) stays where it
    // is and nothing passes it, in either direction.
    const double unset = std::numeric_limits<double>::quiet_NaN();
    // The unset values at 4 and 8 split the list into the runs 0 to 3, 5 to 7 and 9, and each run
    // is sorted by itself.
    const QList<double> zs{3, 1, 2, 1, unset, 5, 0, 4, unset, 2};
    TestGroup group;
    QList<SystemViewBaseInstance*> children;
    for (qsizetype i = 0; i < zs.size(); ++i) {
        TestInstance* child = makeChild(20.0 * double(i), 0, 10, 10, 0);
        child->setname(QString::number(i));
        children.append(child);
    }
    // The children are added with a z of 0 and get their real z afterwards. addInstances() sorts
    // by z, so adding them with the final values would change the starting order.
    group.addInstances(children);
    for (qsizetype i = 0; i < zs.size(); ++i)
        children.at(i)->setz(zs.at(i));
    const auto names = [](const QList<SystemViewBaseInstance*>& instances) {
        QStringList result;
        for (const SystemViewBaseInstance* instance : instances)
            result.append(instance->name());
        return result.join(QLatin1Char(' '));
    };
    // In the first run the z are 3, 1, 2, 1, which gives 1 3 2 0, with 1 before 3 as in the list.
    // In the second run 5, 0, 4 gives 6 7 5.
    QCOMPARE(names(group.instancesByZOrder(false)), QStringLiteral("1 3 2 0 4 6 7 5 8 9"));
    // Not the reverse of the line above: the children 1 and 3 share a z and keep their list order
    // in this direction too.
    QCOMPARE(names(group.instancesByZOrder(true)), QStringLiteral("0 2 1 3 4 5 7 6 8 9"));
}


void TestSystemViewInstances::coordinateSpaces()
{
    SystemViewRootInstance root;
    auto* group = new SystemViewBaseResizableGroupInstance(TarnelUtils::generateUUID());
    QVERIFY(root.addInstanceAt(group, QPointF(100, 40)));
    auto* child = makeChild(20, 10, 40, 20);
    QVERIFY(group->addInstance(child));
    QCOMPARE(group->position(), QPointF(100, 40));

    // The group's origin, its margin of 5 and the position at scale 0.5 add up: 100 + 5 + 20 × 0.5
    // = 115 and 40 + 5 + 10 × 0.5 = 50.
    QCOMPARE(child->mapToSystem(0, 0), QPointF(115, 50));
    QCOMPARE(child->mapFromSystem(115, 50), QPointF(0, 0));
    QCOMPARE(child->mapFromSystemToParentContent(115, 50), QPointF(20, 10));
    // Sizes are scaled as well, without the margin: 40 × 20 in the child is 20 × 10 in the system.
    QCOMPARE(child->mapToSystem(QRectF(0, 0, 40, 20)), QRectF(115, 50, 20, 10));
    QCOMPARE(group->mapFromContentToSystem(QPointF(20, 10)), QPointF(115, 50));
    QCOMPARE(group->mapFromSystemToContent(QPointF(115, 50)), QPointF(20, 10));
    QCOMPARE(child->mapToAncestorContent(&root, QPointF(0, 0)), QPointF(115, 50));

    // Nested scales multiply.
    auto* inner = new SystemViewBaseResizableGroupInstance(TarnelUtils::generateUUID());
    group->addInstanceAt(inner, QPointF(5, 5)); // local position: content (0, 0)
    auto* deep = makeChild(10, 10, 4, 4);
    inner->addInstance(deep);
    const QPointF innerOrigin = inner->mapToSystem(0, 0);
    // The margin of inner is drawn at the outer scale, 5 × 0.5. The position of deep passes
    // through both scales, 10 × 0.5 × 0.5. Together that is 5 units each way.
    QCOMPARE(deep->mapToSystem(0, 0), innerOrigin + QPointF(5 * 0.5 + 10 * 0.25, 5 * 0.5 + 10 * 0.25));
    QCOMPARE(deep->mapFromSystem(deep->mapToSystem(1, 2)), QPointF(1, 2));

    root.setx(300);
    root.sety(300);
    // The root is the system's coordinate space itself, so a position given to it shifts neither
    // its own mapping nor that of its descendants.
    QCOMPARE(root.mapToSystem(1, 2), QPointF(1, 2));
    QCOMPARE(root.mapFromSystem(1, 2), QPointF(1, 2));
    QCOMPARE(child->mapToSystem(0, 0), QPointF(115, 50));

    // Content at scale 0 can not be mapped into.
    group->setcontentScale(0);
    // Mapping into the content divides by the scale. At 0 the results are the origin and a null
    // rectangle instead of infinite values.
    QCOMPARE(group->mapToContent(QPointF(50, 50)), QPointF(0, 0));
    QVERIFY(group->mapToContent(QRectF(0, 0, 10, 10)).isNull());
    // The viewport would divide by 0 as well and falls back to a 1 × 1 rectangle.
    QCOMPARE(group->getContentAreaViewport(), QRectF(0, 0, 1, 1));
}


void TestSystemViewInstances::rootInstance()
{
    SystemViewRootInstance root;
    QVERIFY(root.uuid().isEmpty());
    QCOMPARE(root.position(), QPointF(0, 0));
    QVERIFY(root.geometry().isNull());
    QVERIFY(root.isRoot() && root.canHaveInstances());

    SignalLog log(&root);
    root.startResize(QQuickItem::BottomRight);
    root.resize(QQuickItem::BottomRight, 0, 0, 10, 10);
    root.finishResize(QQuickItem::BottomRight);
    root.fitToContent();
    // A resize runs through all three signals though the root's size stays 0 × 0. Fitting an empty
    // root starts and finishes without reporting a change.
    QCOMPARE(log.takeNames(), (QStringList{"started", "changed", "finished", "started", "finished"}));
    QCOMPARE(root.size(), QSizeF(0, 0));

    root.addInstance(makeChild(10, 10, 50, 20));
    root.addInstance(makeChild(100, 0, 30, 30));
    // The root's rectangle is the union of its children: x from 10 to 130 and y from 0 to 30.
    QCOMPARE(root.geometry(), QRectF(10, 0, 120, 30));
    QCOMPARE(root.boundingRect(), QRectF(10, 0, 120, 30));

    // The root does not aggregate its children's state.
    auto* group = new TestGroup();
    root.addInstance(group);
    group->setcontainsRunningAgents(true);
    QVERIFY(!root.containsRunningAgents());

    QPointer<SystemViewBaseInstance> guard(group);
    // Clearing deletes the children as well as taking them out of the list.
    root.clear();
    QVERIFY(guard.isNull());
    QVERIFY(root.isEmpty());
}


void TestSystemViewInstances::newResizableGroup()
{
    SystemViewBaseResizableGroupInstance group(TarnelUtils::generateUUID());
    QCOMPARE(group.size(), QSizeF(250, 100));
    QCOMPARE(group.minimumSize(), QSizeF(80, 80));
    QCOMPARE(group.contentScale(), 0.5);
    QCOMPARE(group.contentScaleRelativeCoefficient(), 1.0);
    // The margins of 5 on each side leave 240 × 90 of the 250 × 100, and at scale 0.5 that shows
    // 480 × 180 content units.
    QCOMPARE(group.getContentAreaViewport(), QRectF(0, 0, 480, 180));
    QCOMPARE(group.contentLeftMargin(), 5.0);
    QVERIFY(!group.cornerResizingPreservesAspectRatio());

    group.setcontentScale(2);
    QCOMPARE(group.contentScale(), 1.0);
    // The coefficient is the default scale divided by the current one: 0.5 / 1 here, and 0.5 /
    // 0.25 = 2 further down.
    QCOMPARE(group.contentScaleRelativeCoefficient(), 0.5);
    group.setcontentScale(0.25);
    QCOMPARE(group.contentScaleRelativeCoefficient(), 2.0);
    // The smaller the scale, the more content the same area shows: 240 / 0.25 = 960 and 90 / 0.25
    // = 360.
    QCOMPARE(group.getContentAreaViewport(), QRectF(0, 0, 960, 360));
}


void TestSystemViewInstances::resizableGroupGrowsForItsContent()
{
    SystemViewBaseResizableGroupInstance group(TarnelUtils::generateUUID());
    QSignalSpy geometrySpy(&group, &SystemViewBaseInstance::geometryChanged);
    auto* wide = makeChild(0, 0, 600, 100);
    QVERIFY(group.addInstance(wide));
    QVERIFY(group.width() >= 310);
    // The content needs 600 × 0.5 plus 10 for the margins. The group grows by having its minimum
    // raised to that, so it can not be made narrower than its content.
    QCOMPARE(group.minimumWidth(), 310.0);
    QVERIFY(geometrySpy.count() >= 1);
    QVERIFY(group.cornerResizingPreservesAspectRatio());

    const QJsonObject json = group.exportToJsonObject(false);
    const QJsonObject viewport = json.value(QStringLiteral("childrenViewport")).toObject();
    // The viewport is written in content units: the area of 300 at scale 0.5 is 600 again.
    QCOMPARE(viewport.value(QStringLiteral("width")).toDouble(), 600.0);

    group.setcontentScale(0.3);
    QVERIFY(group.removeInstance(wide, true));
    // With the last child gone, the scale and the minimum size go back to their defaults, whatever
    // was set before.
    QCOMPARE(group.contentScale(), 0.5);
    QCOMPARE(group.minimumSize(), QSizeF(80, 80));
    QVERIFY(!group.exportToJsonObject(false).contains(QStringLiteral("childrenViewport")));
}


void TestSystemViewInstances::draggingAChildOutAndBack()
{
    SystemViewRootInstance root;
    auto* group = new SystemViewBaseResizableGroupInstance(TarnelUtils::generateUUID());
    root.addInstanceAt(group, QPointF(100, 100));
    TestInstance* moving = makeChild(10, 10, 20, 20);
    TestInstance* other = makeChild(100, 50, 20, 20);
    group->addInstance(moving);
    group->addInstance(other);
    const QRectF start = group->geometry();
    QCOMPARE(start, QRectF(100, 100, 250, 100));

    QSignalSpy started(group, &SystemViewBaseInstance::geometryChangesStarted);
    QSignalSpy finished(group, &SystemViewBaseInstance::geometryChangesFinished);
    moving->startDrag();
    moving->dragTo(-40, 10);
    // The child lies 40 content units beyond the edge, which is 20 outside, so x drops from 100 to
    // 80 and the width grows from 250 to 270.
    QCOMPARE(group->geometry(), QRectF(80, 100, 270, 100));
    QCOMPARE(moving->position(), QPointF(0, 10));
    // The content origin moved left with the edge, so every child gains 40 to stay where it is on
    // the screen.
    QCOMPARE(other->position(), QPointF(140, 50));
    QCOMPARE(moving->mapToSystem(0, 0), QPointF(80 + 5, 100 + 5 + 5));

    // Back to its place in the parent within the same drag: the growth is given back.
    moving->dragTo(50, 10);
    // The 50 was given in the shifted coordinates and means 10 in the original ones. The growth is
    // measured from the start of the drag, so it can be undone in full.
    QCOMPARE(group->geometry(), start);
    QCOMPARE(moving->position(), QPointF(10, 10));
    QCOMPARE(other->position(), QPointF(100, 50));
    moving->finishDrag();
    // The group opens one series of changes for the whole drag, although it grew and shrank in
    // between.
    QCOMPARE(started.count(), 1);
    QCOMPARE(finished.count(), 1);

    // Past the right edge: the group widens through its minimum, shrinks back while
    // the drag lasts, and keeps its size once the drag is over.
    moving->startDrag();
    moving->dragTo(500, 10);
    QCOMPARE(group->width(), (500 + 20) * 0.5 + 10);
    moving->dragTo(10, 10);
    // While the drag lasts, the raised minimum comes down again as soon as the child is back.
    QCOMPARE(group->geometry(), start);
    moving->dragTo(500, 10);
    moving->finishDrag();
    // The last position needs (500 + 20) × 0.5 + 10 = 270, and finishing the drag keeps it.
    QCOMPARE(group->width(), 270.0);
}


void TestSystemViewInstances::droppingAChildNearTheTopLeftCorner()
{
    SystemViewRootInstance root;
    auto* group = new SystemViewBaseResizableGroupInstance(TarnelUtils::generateUUID());
    root.addInstanceAt(group, QPointF(100, 100));
    QSignalSpy finished(group, &SystemViewBaseInstance::geometryChangesFinished);

    // Dropped on the box's corner, inside the margins: the box grows so that the
    // child stays where it was dropped, and the content origin follows.
    auto* child = makeChild(0, 0, 20, 20);
    // The position counts in the group's own coordinates, margins included. Its corner (0, 0) is 5
    // to the left of and above the content origin.
    QVERIFY(group->addInstanceAt(child, QPointF(0, 0)));
    QCOMPARE(child->position(), QPointF(0, 0));
    // The group grows by that 5 to the left and to the top, which makes room for its margin around
    // the child.
    QCOMPARE(group->geometry(), QRectF(95, 95, 255, 105));
    QCOMPARE(child->mapToSystem(0, 0), QPointF(100, 100));
    QCOMPARE(finished.count(), 1);
    QVERIFY(!group->addInstanceAt(child, QPointF(50, 50)));

    // Several at once keep their arrangement and start at the given position.
    auto* a = makeChild(0, 0, 10, 10);
    auto* b = makeChild(30, 20, 10, 10);
    // mapFromContent() turns the wanted content position into the local one that addInstancesAt()
    // takes. The bounding box starts at a, so b keeps its distance of (30, 20).
    QVERIFY(group->addInstancesAt({a, b}, group->mapFromContent(QPointF(100, 40))));
    QCOMPARE(a->position(), QPointF(100, 40));
    QCOMPARE(b->position(), QPointF(130, 60));
}


void TestSystemViewInstances::resizingFromTheLeftEdgeKeepsChildrenInPlace()
{
    SystemViewBaseResizableGroupInstance group(TarnelUtils::generateUUID());
    // A new group has an unset position, and places in the system could not be compared with that.
    group.setposition(100, 0);
    TestInstance* a = makeChild(10, 10, 20, 20);
    TestInstance* b = makeChild(50, 20, 20, 20);
    group.addInstances({a, b});
    const QPointF aInSystem = a->mapToSystem(0, 0);

    group.startResize(QQuickItem::Left);
    group.resize(QQuickItem::Left, 70, 0, 280, 100);
    group.finishResize(QQuickItem::Left);
    QCOMPARE(group.geometry(), QRectF(70, 0, 280, 100));
    // The edge moved 30 outwards, which is 60 content units at scale 0.5: a goes from 10 to 70 and
    // b from 50 to 110.
    QCOMPARE(a->position(), QPointF(70, 10));
    QCOMPARE(b->position(), QPointF(110, 20));
    QCOMPARE(a->mapToSystem(0, 0), aInSystem);
    // A resize must not leave a maximum behind, or the group could not grow later.
    QVERIFY(isNaN(group.maximumWidth()));
}


void TestSystemViewInstances::cornerResizeZoomsTheContent_data()
{
    QTest::addColumn<double>("startScale");
    QTest::addColumn<double>("expectedScale");
    QTest::newRow("doubles") << 0.25 << 0.5;
    // The content area doubles here too, but 0.75 × 2 = 1.5 is above the largest scale a group
    // accepts.
    QTest::newRow("stops at 1") << 0.75 << 1.0;
}


void TestSystemViewInstances::cornerResizeZoomsTheContent()
{
    QFETCH(double, startScale);
    QFETCH(double, expectedScale);

    SystemViewBaseResizableGroupInstance group(TarnelUtils::generateUUID());
    // Without a child the group would not keep its ratio on a corner resize.
    group.addInstance(makeChild(0, 0, 10, 10));
    group.setcontentScale(startScale);
    QCOMPARE(group.size(), QSizeF(250, 100)); // content area 240 × 90
    group.startResize(QQuickItem::BottomRight);
    // The new content area is 480 × 180, exactly twice 240 × 90 in both directions, so the ratio
    // does not alter the proposal.
    group.resize(QQuickItem::BottomRight, 0, 0, 490, 190);
    group.finishResize(QQuickItem::BottomRight);
    QCOMPARE(group.contentScale(), expectedScale);
    // The rectangle is taken in full even when the scale has stopped at 1.
    QCOMPARE(group.size(), QSizeF(490, 190));
    QVERIFY(isNaN(group.maximumWidth()) && isNaN(group.maximumHeight()));

    // The content's aspect ratio is kept: a wider proposal is shrunk around the fixed corner.
    group.startResize(QQuickItem::TopLeft);
    group.resize(QQuickItem::TopLeft, -490, 0, 980, 190);
    group.finishResize(QQuickItem::TopLeft);
    // The proposed content area of 970 × 180 is too wide for the ratio, so the width shrinks to
    // 480 plus margins. The bottom-right corner at (490, 190) is the fixed one, which puts the
    // group back at x 0.
    QCOMPARE(group.geometry(), QRectF(0, 0, 490, 190));
}


void TestSystemViewInstances::childrenViewportFromJson_data()
{
    QTest::addColumn<QJsonValue>("viewport");
    QTest::addColumn<double>("expectedScale");
    // The scale is the one at which the viewport fills the content area: 240 / 960 and 90 / 360
    // are both 0.25.
    QTest::newRow("fits the area") << QJsonValue(QJsonObject{{"width", 960}, {"height", 360}}) << 0.25;
    QTest::newRow("zero width keeps the scale") << QJsonValue(QJsonObject{{"width", 0}, {"height", 100}}) << 0.5;
    QTest::newRow("negative keeps the scale") << QJsonValue(QJsonObject{{"width", -5}, {"height", 100}}) << 0.5;
    QTest::newRow("not an object keeps the scale") << QJsonValue(12) << 0.5;
    // Here the area would allow 240 / 10 = 24 across and 90 / 10 = 9 down, and the upper bound of
    // 1 applies.
    QTest::newRow("never above 1") << QJsonValue(QJsonObject{{"width", 10}, {"height", 10}}) << 1.0;
}


void TestSystemViewInstances::childrenViewportFromJson()
{
    QFETCH(QJsonValue, viewport);
    QFETCH(double, expectedScale);

    SystemViewBaseResizableGroupInstance group(TarnelUtils::generateUUID());
    QList<JsonDocumentError> errors;
    // The size comes in the same object, since the scale is worked out from the viewport and the
    // size of the group.
    group.initFromJsonObject(
        QJsonObject{{"x", 0}, {"y", 0}, {"width", 250}, {"height", 100}, {"childrenViewport", viewport}}, &errors,
        QStringLiteral("view"));
    QCOMPARE(group.contentScale(), expectedScale);
    // An unusable viewport is passed over without an error, even when it is not an object.
    QVERIFY(errors.isEmpty());
}


void TestSystemViewInstances::fitToContent()
{
    SystemViewBaseResizableGroupInstance empty(TarnelUtils::generateUUID());
    empty.setposition(0, 0);
    empty.fitToContent();
    // An empty group shrinks to its minimum of 80 × 80 around its centre: (250 - 80) / 2 = 85 and
    // (100 - 80) / 2 = 10.
    QCOMPARE(empty.geometry(), QRectF(85, 10, 80, 80));

    SystemViewBaseResizableGroupInstance group(TarnelUtils::generateUUID());
    group.setposition(0, 0);
    TestInstance* child = makeChild(100, 40, 200, 100);
    group.addInstance(child);
    const QPointF childInSystem = child->mapToSystem(0, 0);
    QSignalSpy changed(&group, &SystemViewBaseInstance::geometryChanged);
    group.fitToContent();
    QVERIFY(changed.count() >= 1);
    QCOMPARE(child->position(), QPointF(0, 0));
    // The width is 200 × 0.5 + 10 = 110. The height would be 100 × 0.5 + 10 = 60 and is held at
    // the minimum of 80.
    QCOMPARE(group.size(), QSizeF(110, 80)); // content 100 × 50, height at its group minimum
    // The child lost (100, 40) in the content, which is (50, 20) outside, so the group has to move
    // by that much to keep it in place.
    QCOMPARE(child->mapToSystem(0, 0), childInSystem);
}


void TestSystemViewInstances::leafCornerResize()
{
    SystemViewBaseLeafInstance leaf(TarnelUtils::generateUUID());
    leaf.setsize(100, 50);
    leaf.setposition(0, 0);

    // Without the aspect-ratio flag a corner resize only changes the rectangle.
    leaf.startResize(QQuickItem::BottomRight);
    leaf.resize(QQuickItem::BottomRight, 0, 0, 200, 60);
    leaf.finishResize(QQuickItem::BottomRight);
    QCOMPARE(leaf.size(), QSizeF(200, 60));
    QCOMPARE(leaf.contentScale(), 1.0);

    leaf.setsize(100, 50);
    leaf.setcornerResizingPreservesAspectRatio(true);
    leaf.startResize(QQuickItem::BottomRight);
    leaf.resize(QQuickItem::BottomRight, 0, 0, 200, 60);
    // The proposal asks for a factor of 2 across and 1.2 down. The smaller one wins for both
    // sides, and the content scale grows by the same 1.2.
    QCOMPARE(leaf.size(), QSizeF(120, 60));
    QCOMPARE(leaf.contentScale(), 1.2);
    leaf.finishResize(QQuickItem::BottomRight);

    // From the top-left corner the bottom-right corner stays in place.
    leaf.startResize(QQuickItem::TopLeft);
    leaf.resize(QQuickItem::TopLeft, -120, -10, 240, 70);
    leaf.finishResize(QQuickItem::TopLeft);
    // The height sets the factor, 70 / 60, which makes the width 140. With the bottom-right corner
    // fixed at (120, 60), the top-left one lands on (-20, -10).
    QCOMPARE(leaf.geometry(), QRectF(-20, -10, 140, 70));

    // The maximum content scale bounds the growth while the resize lasts.
    leaf.setmaximumContentScale(2);
    const QSizeF before = leaf.size();
    const double scaleBefore = leaf.contentScale();
    leaf.startResize(QQuickItem::BottomRight);
    // The size may grow as far as the scale may. The scale is 1.4 by now, so 140 × 70 can become
    // 200 × 100 before the scale reaches 2.
    QCOMPARE(leaf.maximumSize(), before * (2 / scaleBefore));
    leaf.finishResize(QQuickItem::BottomRight);
    // The maximum size exists only between start and finish of the resize and is unset again
    // afterwards.
    QVERIFY(isNaN(leaf.maximumWidth()));
}


void TestSystemViewInstances::leafContentScaleBounds()
{
    SystemViewBaseLeafInstance leaf(TarnelUtils::generateUUID());
    leaf.setcontentScale(0);
    QCOMPARE(leaf.contentScale(), 1.0); // default minimum content scale
    // NaN takes the minimum away, yet a scale of 0 is still not accepted: 0.01 remains as the
    // lowest value.
    leaf.setminimumContentScale(std::nan(""));
    leaf.setcontentScale(0);
    QCOMPARE(leaf.contentScale(), 0.01);
    // NaN is no scale to keep, so it gives 1.
    leaf.setcontentScale(std::nan(""));
    QCOMPARE(leaf.contentScale(), 1.0);

    leaf.setminimumContentScale(2);
    // Raising the minimum above the current scale of 1 lifts the scale at once, without a call to
    // setcontentScale().
    QCOMPARE(leaf.contentScale(), 2.0);
    leaf.setminimumContentScale(1);
    QSignalSpy scaleSpy(&leaf, &SystemViewBaseInstance::contentScaleChanged);
    leaf.setmaximumContentScale(0.5);
    // The new maximum lies below the minimum of 1, and the scale follows the maximum.
    QCOMPARE(leaf.contentScale(), 0.5);
    QCOMPARE(scaleSpy.count(), 1);

    leaf.restoreGeometryAndContentScale(QRectF(1, 2, 3, 4), 0.3, false);
    // Restoring passes through the same bounds, so the 0.3 comes out as 0.5, while the rectangle
    // is taken as given.
    QCOMPARE(leaf.contentScale(), 0.5);
    QCOMPARE(leaf.geometry(), QRectF(1, 2, 3, 4));
}


// No window is shown here, so an application object without a GUI is enough. It still provides the
// event loop that the deferred deletion above waits for.
QTEST_GUILESS_MAIN(TestSystemViewInstances)
#include "tst_systemviewinstances.moc"
