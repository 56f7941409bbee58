// The controls tooltip: a Templates ToolTip per engine in the window's popup
// overlay, placed by the shared tooltip core and kept inside the overlay
// while it follows the mouse.

#include <QCursor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtQuickTemplates2/private/qquickoverlay_p.h>
#include <QtQuickTemplates2/private/qquickpopup_p.h>
#include <QtTest>

#include <memory>

#include <ZqQuick/graphics/misc/zqcontrolstooltip.h>
#include <ZqQuick/graphics/shapes/zqrectangle.h>
#include <ZqQuick/zqquick.h>

#include "requestcounter.h"

namespace {

// One engine with a 400 × 300 window holding the items "a" and "edge".
struct ControlsScene
{
    // QML errors leave root null and the window unshown, since the constructor only logs them and
    // returns; item() and tooltipOf() dereference root, so a scene must have loaded before they
    // are called.
    ControlsScene()
    {
        ZqQuick::init(&engine);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport ZqQuick\n"
                          "Item { width: 400; height: 300\n"
                          "  Item { objectName: 'a'; x: 50; y: 100; width: 80; height: 30\n"
                          "         ZqControlsTooltip.text: 'tooltip A'; ZqControlsTooltip.delay: 0 }\n"
                          "  Item { objectName: 'edge'; x: 300; y: 100; width: 100; height: 30\n"
                          "         ZqControlsTooltip.text: 'edge tooltip'; ZqControlsTooltip.delay: 0 }\n"
                          "}",
                          QUrl(QStringLiteral("qrc:/tst_zqcontrolstooltip.qml")));
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        if (root == nullptr) {
            qWarning() << component.errors();
            return;
        }
        window.resize(400, 300);
        // This sets the visual parent only. Ownership stays with the unique_ptr, so the content
        // item does not delete the root.
        root->setParentItem(window.contentItem());
        window.show();
    }

    // The style is a singleton that outlives the scene, so its current item is cleared first,
    // while the item still exists. Otherwise it could keep naming an item of a destroyed scene,
    // and the next test would start with that state.
    ~ControlsScene()
    {
        ZqControlsTooltipStyle::instance().setcurrentItem(nullptr);
        root.reset();
    }

    QQuickItem* item(const char* name) const { return root->findChild<QQuickItem*>(QString::fromLatin1(name)); }
    // Passing true creates the attached object if the item has none yet, so a null result is not
    // simply a sign of an item without tooltip settings.
    ZqControlsTooltipAttachedProperty* tooltipOf(const char* name) const
    {
        return qobject_cast<ZqControlsTooltipAttachedProperty*>(
            qmlAttachedPropertiesObject<ZqControlsTooltipAttachedProperty>(item(name), true));
    }
    // The popup is found through a dynamic property of the engine, which is why two scenes give
    // two popups. An unset property yields null, so the tests ask for it only after
    // setvisible(true).
    QQuickPopup* popup() const
    {
        return qobject_cast<QQuickPopup*>(qvariant_cast<QObject*>(engine.property("__private__ZqControlsTooltip")));
    }

    // Members are destroyed in reverse order, so the engine, declared first, outlives the window
    // and the items created from it.
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
};

} // namespace

// Test slots run in declaration order. Each builds its own scene, but the style singleton is
// shared, so whatever a test changes there reaches the later ones.
class tst_ZqControlsTooltip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultsAndEngineId();
    void shownTooltipStaysUntilWithdrawn();
    void placedExactlyWhenNotFollowing();
    void followingTheMouseStaysInsideTheOverlay();
    void onlyTheCurrentEnginesPopupOpens();
    void noPictureIsFetched();
};

void tst_ZqControlsTooltip::defaultsAndEngineId()
{
    // These checks come before any scene exists: the engine id is empty only while no item is
    // current.
    ZqControlsTooltipStyle& style = ZqControlsTooltipStyle::instance();
    QCOMPARE(ZqControlsTooltipStyle::DEFAULT_FONT_FAMILY, QStringLiteral("Helvetica"));
    QCOMPARE(style.font().family(), QStringLiteral("Helvetica"));
    QCOMPARE(style.forcedValueTimeout(), -1);
    QCOMPARE(style.currentItemQmlEngineId(), QString());

    ControlsScene scene;
    QVERIFY(scene.root);
    auto* tooltip = scene.tooltipOf("a");
    QCOMPARE(tooltip->timeout(), -1);
    QCOMPARE(tooltip->delay(), 0);
    // The spy is attached before the tooltip is shown, so the single change from the empty id to
    // this engine's id is counted.
    QSignalSpy idChanged(&style, &ZqControlsTooltipStyle::currentItemQmlEngineIdChanged);
    tooltip->setvisible(true);
    // The id is zero-padded to a fixed width: "0x" and 16 lowercase digits, 18 characters in all.
    QVERIFY(QRegularExpression(QStringLiteral("^0x[0-9a-f]{16}$")).match(style.currentItemQmlEngineId()).hasMatch());
    QCOMPARE(style.currentItemQmlEngineId(), ZqControlsTooltipStyle::engineId(&scene.engine));
    QCOMPARE(idChanged.count(), 1);

    // The background is a ZqRectangle with the style's colour.
    QQuickPopup* popup = scene.popup();
    QVERIFY(popup);
    auto* background = qobject_cast<ZqRectangle*>(popup->background());
    QVERIFY(background);
    QCOMPARE(background->color(), style.color());
}

void tst_ZqControlsTooltip::shownTooltipStaysUntilWithdrawn()
{
    ControlsScene scene;
    auto* tooltip = scene.tooltipOf("a");
    tooltip->setvisible(true);
    QQuickPopup* popup = scene.popup();
    QVERIFY(popup);
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(popup->parentItem(), scene.item("a"));
    QTest::qWait(300); // no timeout of its own: still shown afterwards
    QVERIFY(popup->isVisible());
    tooltip->setvisible(false);
    QTRY_VERIFY(!popup->isVisible());
}

void tst_ZqControlsTooltip::placedExactlyWhenNotFollowing()
{
    ControlsScene scene;
    auto* tooltip = scene.tooltipOf("a");
    tooltip->setvisible(true);
    QQuickPopup* popup = scene.popup();
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(popup->width() > 0);
    // Popup coordinates are relative to the parent item, here 80 wide. By default the tooltip is
    // centred above it: a popup 50 wide and 20 high would be at (15, -20), its bottom edge
    // touching the item's top.
    QCOMPARE(popup->x(), (80 - popup->width()) / 2);
    QCOMPARE(popup->y(), -popup->height());
    tooltip->sethorizontalAlignment(Qt::AlignRight);
    tooltip->setverticalAlignment(Qt::AlignBottom);
    tooltip->setverticalAlignmentOffset(6);
    // Right and bottom alignment start at the item's far edges: x is its width, 80, and y its
    // height plus the offset, 30 + 6 = 36. The plain comparison also requires the setters to move
    // an open popup at once.
    QCOMPARE(popup->x(), 80.0);
    QCOMPARE(popup->y(), 36.0);
}

void tst_ZqControlsTooltip::followingTheMouseStaysInsideTheOverlay()
{
    ControlsScene scene;
    QQuickItem* edge = scene.item("edge");
    auto* tooltip = scene.tooltipOf("edge");
    tooltip->sethorizontalAlignment(Qt::AlignRight);
    tooltip->setverticalAlignment(Qt::AlignBottom);
    tooltip->setfollowMouse(true);
    tooltip->setvisible(true);
    QQuickPopup* popup = scene.popup();
    QTRY_VERIFY(popup->isVisible());
    QTRY_VERIFY(QQuickOverlay::overlay(&scene.window)->width() > 0);

    // The system cursor and the delivered event are given the same point, so the position agrees
    // whichever of them is read.
    const auto moveMouseTo = [&](const QPoint& scenePoint) {
        QCursor::setPos(scene.window.mapToGlobal(scenePoint));
        QTest::mouseMove(&scene.window, scenePoint);
    };
    // The popup's position is in the coordinates of "edge", which starts at x 300: a popup x of
    // -20 is 280 in the scene.
    const auto sceneX = [&] { return edge->mapToScene(QPointF(popup->x(), popup->y())).x(); };

    // Right of the pointer it would be cut: mirrored to the left of it.
    moveMouseTo(QPoint(390, 150));
    const qreal pw = popup->width();
    // The bounds make the mirroring checkable: above 10 the popup overflows to the right of 390 in
    // a 400 wide window, below 380 it still fits on the left. With a width of 120 it would end at
    // 510, so it goes to 270.
    QVERIFY(pw > 10 && pw < 380);
    QTRY_COMPARE(sceneX(), 390 - pw);

    // Larger than the overlay: at 0 on that axis (no margins of the popup's own here).
    ZqControlsTooltipStyle::instance().setmargins(0);
    tooltip->settext(QStringLiteral("a tooltip text far too long to fit into the window of this test, "
                                    "even without any wrapping at all, so it is wider than the overlay"));
    tooltip->setwrapMode(0); // Text.NoWrap
    // The new text must be laid out before the pointer moves. Beyond 400 neither side can hold it:
    // at pointer x 380, a width of 500 would end at 880 or, mirrored, start at -120.
    QTRY_VERIFY(popup->implicitWidth() > 400);
    moveMouseTo(QPoint(380, 150));
    QTRY_COMPARE(sceneX(), 0.0);
    // Without this the margin of 0 would carry over into the tests that follow.
    ZqControlsTooltipStyle::instance().setmargins(5);
}

void tst_ZqControlsTooltip::onlyTheCurrentEnginesPopupOpens()
{
    ControlsScene first;
    ControlsScene second;
    auto* secondTooltip = second.tooltipOf("a");
    secondTooltip->setvisible(true);
    QQuickPopup* secondPopup = second.popup();
    QTRY_VERIFY(secondPopup->isVisible());

    // The second tooltip is never withdrawn; its popup has to close merely because the current
    // item now belongs to the first engine.
    first.tooltipOf("a")->setvisible(true);
    QQuickPopup* firstPopup = first.popup();
    QVERIFY(firstPopup != secondPopup);
    QTRY_VERIFY(firstPopup->isVisible());
    QTRY_VERIFY(!secondPopup->isVisible());
    QCOMPARE(secondPopup->property("currentItemInSameQmlEngine").toBool(), false);
    QCOMPARE(firstPopup->property("currentItemInSameQmlEngine").toBool(), true);
}

void tst_ZqControlsTooltip::noPictureIsFetched()
{
    // Declared before the scene, the counter is destroyed after it and can register requests for
    // as long as the scene lives.
    RequestCounter counter;
    ControlsScene scene;
    auto* tooltip = scene.tooltipOf("a");
    tooltip->settext(QStringLiteral("<b>bold</b><img src=\"%1\">").arg(counter.url()));
    tooltip->setvisible(true);
    QQuickPopup* popup = scene.popup();
    QTRY_VERIFY(popup->isVisible());
    const QString shown = popup->contentItem()->property("text").toString();
    // The remaining word shows that only the picture was dropped; an empty text would pass the
    // next check as well.
    QVERIFY(shown.contains(QLatin1String("bold")));
    QVERIFY(!shown.contains(QLatin1String("127.0.0.1")));
    // The wait runs the event loop. Counting at once could give 0 even with a request already
    // under way.
    QTest::qWait(100); // time for a fetch that must not happen
    QCOMPARE(counter.requests(), 0);
}

QTEST_MAIN(tst_ZqControlsTooltip)
#include "tst_zqcontrolstooltip.moc"
