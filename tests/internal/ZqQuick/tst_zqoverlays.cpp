// Overlay items, their attached queries and the registry that matches them.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include <ZqQuick/graphics/misc/zqoverlayitem.h>
#include <ZqQuick/zqquick.h>

namespace {

// Passing true makes the engine create the query when the item has none yet, so this also works
// for items built in C++ that never named a ZqOverlayItem property in QML.
ZqOverlayItemQuery* queryOf(QQuickItem* item)
{
    return qobject_cast<ZqOverlayItemQuery*>(qmlAttachedPropertiesObject<ZqOverlayItem>(item, true));
}

} // namespace

// Each test that needs a scene loads it into a fresh _window, switches the attached queries on and
// off through queryOf() and checks both ends of the match: the query's item() and the overlay's
// target(). Plain QCOMPARE marks effects that must happen at once, QTRY_ macros those that may
// wait for the event loop.
class tst_ZqOverlays : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void keys();
    void latestOverlayServesAndEarlierTakesOver();
    void nestedTargetsPreferTheDeepest();
    void queryWaitsForAWindow();
    void gracePeriodAndOpacity();
    void insets();
    void followModePlacement();
    void destroyedTargetHidesAtOnce();
    void reparentMode();
    void attachedToANonItem();

private:
    // Loads @p qml (an Item) into a fresh window and returns the root item.
    QQuickItem* load(const QByteArray& qml);
    // Searches the whole QObject tree below the content item, not the visual one. It reaches the
    // loaded items because load() also makes the root a QObject child of the content item. Returns
    // null when no object has that name and type.
    template <typename T = QQuickItem>
    T* find(const char* name) const { return _window->contentItem()->findChild<T*>(QString::fromLatin1(name)); }

    // Declared before _window, so it is destroyed after it: the items made by the engine go first.
    QQmlEngine _engine;
    std::unique_ptr<QQuickWindow> _window;
};

void tst_ZqOverlays::initTestCase()
{
    ZqQuick::init(&_engine);
}

void tst_ZqOverlays::cleanup()
{
    // Deletes the content item and with it the loaded root, its overlays and their queries, so no
    // overlay of group "g" is left over for the next test, which often uses the same group.
    _window.reset();
}

QQuickItem* tst_ZqOverlays::load(const QByteArray& qml)
{
    QQmlComponent component(&_engine);
    // The two import lines come first, so an error in a test's QML is reported two lines further
    // down than it stands in the string.
    component.setData("import QtQuick\nimport ZqQuick\n" + qml, QUrl(QStringLiteral("qrc:/tst_zqoverlays.qml")));
    _window = std::make_unique<QQuickWindow>();
    // Creation is split in two so that the root already has its window when completeCreate()
    // finishes the components. With a plain create() they would complete without a window.
    auto* root = qobject_cast<QQuickItem*>(component.beginCreate(_engine.rootContext()));
    if (root == nullptr) {
        qWarning() << component.errors();
        return nullptr;
    }
    // The visual parent puts the root into the window; the QObject parent below makes the window
    // own it and lets find() see it.
    root->setParentItem(_window->contentItem());
    root->setParent(_window->contentItem());
    component.completeCreate();
    return root;
}

void tst_ZqOverlays::keys()
{
    QCOMPARE(ZqOverlayItemUtils::_keyFromPointer(nullptr), QStringLiteral("_"));
    const auto* pointer = reinterpret_cast<const void*>(quintptr(0xabc));
    // Pointers are padded to 16 hex digits: 0xabc becomes thirteen zeros followed by "abc". Null
    // and the empty string both become "_".
    QCOMPARE(ZqOverlayItemUtils::_keyFromPointer(pointer), QStringLiteral("0x0000000000000abc"));
    QCOMPARE(ZqOverlayItemUtils::_keyFromString(QString()), QStringLiteral("_"));

    // "a-b" + tag "c" and "a" + tag "b-c" share one full key: one overlay serves both;
    // an overlay without tag serves the query whose tag is "_".
    load("Item {\n"
         "  ZqOverlayItem { objectName: 'overlay'; group: 'a-b'; tag: 'c' }\n"
         "  ZqOverlayItem { objectName: 'untagged'; group: 'g' }\n"
         "  Item { objectName: 'first'; ZqOverlayItem.group: 'a'; ZqOverlayItem.tag: 'b-c' }\n"
         "  Item { objectName: 'second'; ZqOverlayItem.group: 'g'; ZqOverlayItem.tag: '_' }\n"
         "}");
    auto* overlay = find<ZqOverlayItem>("overlay");
    // Until now the query was not visible and asked for no overlay. The match is made inside the
    // setter, as the next line checks it without running the event loop.
    queryOf(find("first"))->setvisible(true);
    QCOMPARE(overlay->target(), find("first"));
    QCOMPARE(queryOf(find("first"))->item(), overlay);
    queryOf(find("second"))->setvisible(true);
    QCOMPARE(find<ZqOverlayItem>("untagged")->target(), find("second"));
}

void tst_ZqOverlays::latestOverlayServesAndEarlierTakesOver()
{
    load("Item {\n"
         "  ZqOverlayItem { objectName: 'earlier'; group: 'g' }\n"
         "  ZqOverlayItem { objectName: 'later'; group: 'g' }\n"
         "  Item { objectName: 'target'; ZqOverlayItem.group: 'g'; ZqOverlayItem.visible: true }\n"
         "}");
    auto* earlier = find<ZqOverlayItem>("earlier");
    auto* query = queryOf(find("target"));
    // Both overlays have the same key, and a query gets just one of them: the one declared last.
    // The earlier one stays without a target.
    QCOMPARE(query->item(), find<ZqOverlayItem>("later"));
    QCOMPARE(earlier->target(), nullptr);

    // Deleted directly, not with deleteLater(), so the earlier overlay has to take over during the
    // destructor.
    delete find<ZqOverlayItem>("later");
    QCOMPARE(query->item(), earlier);
    QCOMPARE(earlier->target(), find("target"));

    // Hidden without grace period: detached at once.
    query->setvisible(false);
    QCOMPARE(query->item(), nullptr);
    QCOMPARE(earlier->target(), nullptr);
}

void tst_ZqOverlays::nestedTargetsPreferTheDeepest()
{
    // A plain Item stands between outer and inner, so the nesting has to be found through all
    // ancestors and not just the direct parent. The tags differ, so what the targets compete for
    // is the group.
    load("Item {\n"
         "  ZqOverlayItem { objectName: 'outerOverlay'; group: 'g'; tag: 'outer' }\n"
         "  ZqOverlayItem { objectName: 'innerOverlay'; group: 'g'; tag: 'inner' }\n"
         "  ZqOverlayItem { objectName: 'otherOverlay'; group: 'g'; tag: 'other' }\n"
         "  Item { objectName: 'outer'; ZqOverlayItem.group: 'g'; ZqOverlayItem.tag: 'outer'\n"
         "    Item { Item { objectName: 'inner'; ZqOverlayItem.group: 'g'; ZqOverlayItem.tag: 'inner' } } }\n"
         "  Item { objectName: 'unrelated'; ZqOverlayItem.group: 'g'; ZqOverlayItem.tag: 'none' }\n"
         "}");
    auto* outer = queryOf(find("outer"));
    auto* inner = queryOf(find("inner"));
    auto* outerOverlay = find<ZqOverlayItem>("outerOverlay");
    auto* innerOverlay = find<ZqOverlayItem>("innerOverlay");

    // Outer first: its overlay goes away when the inner one activates.
    outer->setvisible(true);
    QCOMPARE(outerOverlay->target(), find("outer"));
    inner->setvisible(true);
    QCOMPARE(innerOverlay->target(), find("inner"));
    QCOMPARE(outerOverlay->target(), nullptr);
    // The inner deactivates: the outer's overlay comes back to the outer.
    inner->setvisible(false);
    // The outer query was never switched off. It only gave way, and gets its overlay back without
    // another setvisible() call.
    QCOMPARE(outerOverlay->target(), find("outer"));
    QCOMPARE(innerOverlay->target(), nullptr);

    // Inner first, outer second: the inner keeps its overlay, the outer gets none.
    outer->setvisible(false);
    inner->setvisible(true);
    outer->setvisible(true);
    QCOMPARE(innerOverlay->target(), find("inner"));
    QCOMPARE(outerOverlay->target(), nullptr);
    // The outer query is visible and has a matching overlay, yet reports none while a target
    // inside its own is served.
    QCOMPARE(outer->item(), nullptr);

    // A query whose tag has no overlay still takes the group's overlays from
    // targets that are not inside its own.
    queryOf(find("unrelated"))->setvisible(true);
    QCOMPARE(innerOverlay->target(), nullptr);
    QCOMPARE(outerOverlay->target(), nullptr);
}

void tst_ZqOverlays::queryWaitsForAWindow()
{
    QQuickItem* root = load("Item { ZqOverlayItem { objectName: 'overlay'; group: 'g' } }");
    auto* overlay = find<ZqOverlayItem>("overlay");
    // Has neither parent nor window. It lives on the stack, so it gets only visual parents below
    // and no QObject parent that would delete it as well.
    QQuickItem loose;
    auto* query = queryOf(&loose);
    query->setgroup(QStringLiteral("g"));
    query->setvisible(true);
    // Group and visible are set and an overlay with that key exists; the window alone is still
    // needed.
    QCOMPARE(query->item(), nullptr);
    loose.setParentItem(root); // windowChanged
    QCOMPARE(query->item(), overlay);
    loose.setParentItem(nullptr); // loses its window: stays registered under the old key
    QCOMPARE(query->item(), overlay);
    // Disabling must find the registration under the old key even though the item no longer has a
    // window.
    query->setenabled(false);
    QCOMPARE(query->item(), nullptr);
}

void tst_ZqOverlays::gracePeriodAndOpacity()
{
    load("Item {\n"
         "  ZqOverlayItem { objectName: 'overlay'; group: 'g' }\n"
         "  Item { objectName: 'target'; ZqOverlayItem.group: 'g'; ZqOverlayItem.visible: true }\n"
         "}");
    auto* overlay = find<ZqOverlayItem>("overlay");
    auto* query = queryOf(find("target"));
    query->sethideGracePeriod(-5);
    // A negative period is stored as 0, which means hiding without delay.
    QCOMPARE(query->hideGracePeriod(), 0);

    query->sethideGracePeriod(25);
    QSignalSpy itemChanged(query, &ZqOverlayItemQuery::itemChanged);
    query->setvisible(false);
    query->setvisible(true);
    QTest::qWait(60); // well past the grace period: the timer must have been stopped
    QCOMPARE(query->item(), overlay);
    // Hiding and showing again within the grace period must go unnoticed: not even a detach
    // followed by a new attach.
    QCOMPARE(itemChanged.count(), 0);

    query->setvisible(false);
    // Still attached right after hiding; the event loop has to run for the 25 ms timer to end it.
    QCOMPARE(query->item(), overlay);
    QTRY_COMPARE(query->item(), nullptr);

    // Disabling detaches at once despite the grace period.
    query->setvisible(true);
    QCOMPARE(query->item(), overlay);
    query->setenabled(false);
    QCOMPARE(query->item(), nullptr);
    // The opacity checks below need the query enabled again. Its visible flag is still true from
    // before, so enabling is enough.
    query->setenabled(true);

    // Values outside 0 to 1 are clamped, so 1.5 is stored as 1 and -1 as 0, and the overlay takes
    // over the stored value, not the given one.
    const QList<std::pair<qreal, qreal>> opacities{{1.5, 1.0}, {-1.0, 0.0}, {0.25, 0.25}};
    for (const auto& [given, stored] : opacities) {
        query->setopacity(given);
        QCOMPARE(query->opacity(), stored);
        QCOMPARE(overlay->opacity(), stored);
    }
}

void tst_ZqOverlays::insets()
{
    ZqOverlayItem item;
    // An explicit 0 differs from "not set": the top keeps 0 when the common inset becomes 10,
    // while the other sides follow it.
    item.settopInset(0);
    item.setinset(10);
    QCOMPARE(item.topInset(), 0.0);
    QCOMPARE(item.bottomInset(), 10.0);
    QCOMPARE(item.leftInset(), 10.0);
    QCOMPARE(item.rightInset(), 10.0);
    // Resetting drops the explicit value, so the top follows the common inset again, here 10.
    item.resettopInset();
    QCOMPARE(item.topInset(), 10.0);
    item.setinset(-4);
    QCOMPARE(item.inset(), 0.0);
    QCOMPARE(item.topInset(), 0.0);
    // Clamped to 0 but still counted as explicit, which the next change of the common inset shows.
    item.setleftInset(-1);
    QCOMPARE(item.leftInset(), 0.0);
    item.setinset(3); // left is explicit now
    QCOMPARE(item.leftInset(), 0.0);
    QCOMPARE(item.rightInset(), 3.0);
}

void tst_ZqOverlays::followModePlacement()
{
    load("Item {\n"
         "  Item { objectName: 'container'; x: 100; scale: 2; transformOrigin: Item.TopLeft\n"
         "    Item { objectName: 'target'; x: 10; y: 20; width: 30; height: 40\n"
         "      ZqOverlayItem.group: 'g'; ZqOverlayItem.visible: true } }\n"
         "  Item { objectName: 'layer'; ZqOverlayItem { objectName: 'overlay'; group: 'g'; inset: 5 } }\n"
         "}");
    auto* overlay = find<ZqOverlayItem>("overlay");
    QCOMPARE(overlay->target(), find("target"));
    QCOMPARE(overlay->parentItem(), find("layer"));
    QTRY_VERIFY(overlay->isVisible());
    // The target's corner (10, 20) is doubled by the scale and moved by 100 to (120, 40), its size
    // doubled to 60 x 80. The inset of 5 is added unscaled on each side: (115, 35) and 70 x 90.
    QCOMPARE(QRectF(overlay->position(), overlay->size()), QRectF(115, 35, 70, 90));
    QVERIFY(overlay->isEnabled());

    // Many changes in one turn: one placement, at the next turn.
    QSignalSpy xChanged(overlay, &QQuickItem::xChanged);
    find("container")->setX(0);
    find("container")->setY(10);
    find("target")->setWidth(20);
    // Still the old place: the changes only scheduled an update.
    QCOMPARE(overlay->x(), 115.0);
    QTRY_COMPARE(overlay->x(), 15.0);
    QCOMPARE(xChanged.count(), 1);
    // x = 0 + 2 * 10 - 5 = 15, y = 10 + 2 * 20 - 5 = 45, width = 2 * 20 + 10 = 50; the height
    // stays 90.
    QCOMPARE(QRectF(overlay->position(), overlay->size()), QRectF(15, 45, 50, 90));
}

void tst_ZqOverlays::destroyedTargetHidesAtOnce()
{
    load("Item {\n"
         "  Item { objectName: 'target'; width: 10; height: 10; ZqOverlayItem.group: 'g'; ZqOverlayItem.visible: true }\n"
         "  ZqOverlayItem { objectName: 'overlay'; group: 'g' }\n"
         "}");
    auto* overlay = find<ZqOverlayItem>("overlay");
    QTRY_VERIFY(overlay->isVisible());
    QSignalSpy targetChanged(overlay, &ZqOverlayItem::targetChanged);
    delete find("target");
    // No waiting here: unlike placement, hiding cannot be put off to the next turn, as the target
    // is already gone.
    QVERIFY(!overlay->isVisible());
    QVERIFY(!overlay->isEnabled());
    QCOMPARE(overlay->size(), QSizeF(0, 0));
    QCOMPARE(targetChanged.count(), 1);
    QCOMPARE(overlay->target(), nullptr);
}

void tst_ZqOverlays::reparentMode()
{
    load("Item {\n"
         "  Item { objectName: 'target'; x: 50; width: 40; height: 30\n"
         "    Item {} ZqOverlayItem.group: 'g' }\n"
         "  Item { objectName: 'layer'; ZqOverlayItem { objectName: 'overlay'; group: 'g'; reparent: true; inset: 4 } }\n"
         "}");
    auto* overlay = find<ZqOverlayItem>("overlay");
    auto* target = find("target");
    auto* query = queryOf(target);
    query->setvisible(true);
    QTRY_COMPARE(overlay->parentItem(), target);
    // The target has a child of its own, so being last shows that the overlay is stacked above
    // what was there.
    QCOMPARE(target->childItems().last(), overlay);
    // Now in the target's own coordinates, so its x of 50 plays no part: -4 on both axes, and 40 +
    // 8 by 30 + 8.
    QCOMPARE(QRectF(overlay->position(), overlay->size()), QRectF(-4, -4, 48, 38));
    QVERIFY(overlay->isVisible());

    // Detached: back under its QObject parent, hidden.
    query->setvisible(false);
    QTRY_COMPARE(overlay->parentItem(), find("layer"));
    QVERIFY(!overlay->isVisible());
    QCOMPARE(overlay->size(), QSizeF(0, 0));

    // Switching the mode while attached moves it into the layer at the next update.
    query->setvisible(true);
    QTRY_COMPARE(overlay->parentItem(), target);
    overlay->setreparent(false);
    QTRY_COMPARE(overlay->parentItem(), find("layer"));
    // Back in the layer's coordinates the target's x counts again: 50 - 4 = 46.
    QCOMPARE(QRectF(overlay->position(), overlay->size()), QRectF(46, -4, 48, 38));
}

void tst_ZqOverlays::attachedToANonItem()
{
    // Has to be announced before the object is created, since the warning comes during creation.
    // The test also fails if it never comes.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("warning: ZqOverlayItem property must be attached to a QQuickItem"));
    QQmlComponent component(&_engine);
    component.setData("import QtQuick\nimport ZqQuick\nQtObject { ZqOverlayItem.group: 'g'; ZqOverlayItem.visible: true }",
                      QUrl(QStringLiteral("qrc:/nonitem.qml")));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY(object);
    // With false nothing is created here: the query must be the one QML attached, which exists
    // even though its owner is not an item.
    auto* query = qobject_cast<ZqOverlayItemQuery*>(qmlAttachedPropertiesObject<ZqOverlayItem>(object.get(), false));
    QVERIFY(query);
    // Without an item there is no window, so the query is never matched although it is visible and
    // has a group.
    QCOMPARE(query->window(), nullptr);
    QCOMPARE(query->item(), nullptr);
}

QTEST_MAIN(tst_ZqOverlays)
#include "tst_zqoverlays.moc"
