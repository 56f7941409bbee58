// The sketch kit's tooltip pair: defaults, the popup's make-up, Escape and
// outside clicks, independence from the shared tooltip, the hide trace and
// pictures that must not be fetched.

#include <QtQuickTemplates2/private/qquickpopup_p.h>
#include <QtTest>

#include <ZqQuick/graphics/misc/zqcontrolstooltip.h>
#include <ZqQuick/graphics/misc/zqsharedtooltip.h>
#include <ZqQuick/zqquick.h>

#include "../ZqQuick/requestcounter.h"
#include "sketchcontrolscene.h"
#include "sketchtestregistration.h"

namespace {

// The delays are 0 so that the popups appear without a pause. The TextInput holds the focus and
// counts the Escape presses that reach it. hideA finds its item by position, so 'a' has to stay
// the first child.
const QByteArray s_tooltipSceneQml =
    "Item { objectName: 'a'; x: 50; y: 100; width: 80; height: 30\n"
    "       SketchSharedTooltip.text: 'tooltip A'; SketchSharedTooltip.delay: 0 }\n"
    "Item { objectName: 'b'; x: 250; y: 100; width: 80; height: 30\n"
    "       ZqSharedTooltip.text: 'shared B'; ZqSharedTooltip.delay: 0 }\n"
    "TextInput { objectName: 'input'; y: 250; width: 80; height: 20; focus: true\n"
    "            property int escapes: 0; Keys.onEscapePressed: escapes++ }\n"
    "function hideA() { children[0].SketchSharedTooltip.hide(0) }";

// The true argument creates the attached object when the item has none yet, so the result does not
// depend on the QML having used the type before.
SketchSharedTooltipAttachedProperty* s_sketchTooltipOf(QQuickItem* item)
{
    return qobject_cast<SketchSharedTooltipAttachedProperty*>(
        qmlAttachedPropertiesObject<SketchSharedTooltipAttachedProperty>(item, true));
}

// The popup is kept as a dynamic property of the engine, so each scene, having its own engine, is
// asked for its own popup. The result is null while the property is unset, which is why the tests
// read it only after showing a tooltip.
QQuickPopup* s_sketchTooltipPopup(QQmlEngine& engine)
{
    return qobject_cast<QQuickPopup*>(qvariant_cast<QObject*>(engine.property("__private__SketchSharedTooltip")));
}

// The scene with the Quick library's own types known to its engine.
struct TooltipScene : SketchControlScene
{
    // quickImport() is evaluated as an argument of the base constructor, so the types are
    // registered before the base gets the QML that needs them. It is static because no object
    // exists yet at that point.
    TooltipScene()
        : SketchControlScene(s_tooltipSceneQml, QSize(400, 300), quickImport())
    {
    }
    // Both styles are singletons that outlive the scene. They let go of their current item first,
    // and only then is the root destroyed, while the engine and window of the base still exist.
    // Otherwise the next test would start with a style pointing at a deleted item.
    ~TooltipScene()
    {
        SketchSharedTooltipStyle::instance().setcurrentItem(nullptr);
        ZqSharedTooltipStyle::instance().setcurrentItem(nullptr);
        root.reset();
    }
    static QByteArray quickImport()
    {
        ZqQuick::registerTypes();
        return "import ZqQuick";
    }
};

} // namespace

class tst_SketchTooltip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void defaultsAndMakeUp();
    void escapeClosesButOutsideClickDoesNot();
    void independentOfTheSharedTooltip();
    void hideWritesItsTrace();
    void noPictureIsFetched();
};

void tst_SketchTooltip::initTestCase()
{
    registerSketchTestTypes();
}

void tst_SketchTooltip::defaultsAndMakeUp()
{
    // The style is one object for all test functions, so these defaults hold only as long as every
    // test puts back what it changes.
    SketchSharedTooltipStyle& style = SketchSharedTooltipStyle::instance();
    QCOMPARE(SketchSharedTooltipStyle::DEFAULT_DELAY_IN_MS, 500);
    QCOMPARE(SketchSharedTooltipStyle::DEFAULT_TIMEOUT_IN_MS, -1);
    QCOMPARE(SketchSharedTooltipStyle::DEFAULT_FONT_FAMILY, QStringLiteral("Helvetica"));
    QCOMPARE(style.forcedValueDelay(), 500);
    QCOMPARE(style.forcedValueTimeout(), -1);
    QCOMPARE(style.color(), QColor(QStringLiteral("#ECECEC")));
    QCOMPARE(style.radius(), 0.0);
    QCOMPARE(style.textColor(), QColor(QStringLiteral("#3C3C3C")));
    QCOMPARE(style.font().family(), QStringLiteral("Helvetica"));
    QCOMPARE(style.font().pixelSize(), 12);

    TooltipScene scene;
    QVERIFY(scene.isReady());
    QQuickItem* a = scene.item<QQuickItem>("a");
    SketchSharedTooltipAttachedProperty* tooltip = s_sketchTooltipOf(a);
    QVERIFY(tooltip);
    // Item 'a' sets its delay to 0 in the QML, so the default of 500 is read from an attached
    // object without an item.
    QCOMPARE(SketchSharedTooltipAttachedProperty(nullptr).delay(), 500);
    QCOMPARE(tooltip->timeout(), -1);
    QCOMPARE(tooltip->horizontalAlignment(), int(Qt::AlignHCenter));
    QCOMPARE(tooltip->verticalAlignment(), int(Qt::AlignTop));

    QSignalSpy radiusChanged(&style, &SketchSharedTooltipStyle::radiusChanged);
    style.setradius(3);
    tooltip->setvisible(true);
    QCOMPARE(style.currentItemQmlEngineId(), ZqControlsTooltipStyle::engineId(&scene.engine));
    QQuickPopup* popup = s_sketchTooltipPopup(scene.engine);
    QVERIFY(popup);
    // Showing need not be finished when setvisible returns, so the state is polled.
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(popup->parentItem(), a);
    QCOMPARE(popup->z(), 666.0);
    QCOMPARE(popup->closePolicy(), QQuickPopup::CloseOnEscape);
    QCOMPARE(popup->contentItem()->property("text").toString(), QStringLiteral("tooltip A"));

    // A shadow under a plain rectangle, both with the style's radius.
    const QList<QQuickItem*> layers = popup->background()->childItems();
    QCOMPARE(layers.size(), 2);
    auto* shadow = qobject_cast<SketchShadowRectanglePrimitive*>(layers.at(0));
    QVERIFY(shadow);
    QCOMPARE(shadow->fuzzyRadius(), style.fuzzyRadius());
    QCOMPARE(shadow->bottomLeftRadius(), 3.0);
    // The two C strings are compared by content. The exact class name also rules out a type
    // derived from the rectangle.
    QCOMPARE(layers.at(1)->metaObject()->className(), "QQuickRectangle");
    QCOMPARE(layers.at(1)->property("color").value<QColor>(), style.color());
    QCOMPARE(layers.at(1)->property("radius").toReal(), 3.0);
    // Puts back the default for the tests that follow. Going from 0 to 3 and back to 0 makes the
    // two signals counted below.
    style.setradius(0);
    QCOMPARE(radiusChanged.count(), 2);
}

void tst_SketchTooltip::escapeClosesButOutsideClickDoesNot()
{
    TooltipScene scene;
    QVERIFY(scene.isReady());
    s_sketchTooltipOf(scene.item<QQuickItem>("a"))->setvisible(true);
    QQuickPopup* popup = s_sketchTooltipPopup(scene.engine);
    // Waits for isOpened rather than isVisible, so that an enter transition is over before the
    // input events are sent.
    QTRY_VERIFY(popup->isOpened());

    // The point lies inside the 400 by 300 window but outside all three items: 'a', for instance,
    // ends at x 130 and y 130. With CloseOnEscape as the only policy the press must leave the
    // popup open.
    QTest::mouseClick(&scene.window, Qt::LeftButton, Qt::NoModifier, QPoint(380, 280));
    QVERIFY(popup->isVisible());

    // Escape closes it, and the focused item still gets the key.
    QTest::keyClick(&scene.window, Qt::Key_Escape);
    QTRY_VERIFY(!popup->isVisible());
    QCOMPARE(scene.item<QQuickItem>("input")->property("escapes").toInt(), 1);
}

// Shows both tooltips at once. Each style must keep its own current item, and hiding one must not
// touch the popup of the other.
void tst_SketchTooltip::independentOfTheSharedTooltip()
{
    TooltipScene scene;
    QVERIFY(scene.isReady());
    auto* sketch = s_sketchTooltipOf(scene.item<QQuickItem>("a"));
    auto* shared = qobject_cast<ZqSharedTooltipAttachedProperty*>(
        qmlAttachedPropertiesObject<ZqSharedTooltipAttachedProperty>(scene.item<QQuickItem>("b"), true));
    QVERIFY(shared);
    sketch->setvisible(true);
    shared->setvisible(true);
    QCOMPARE(SketchSharedTooltipStyle::instance().currentItem(), sketch);
    QCOMPARE(ZqSharedTooltipStyle::instance().currentItem(), shared);
    QQuickPopup* popup = s_sketchTooltipPopup(scene.engine);
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(popup->parentItem(), scene.item<QQuickItem>("a"));

    shared->setvisible(false);
    QVERIFY(popup->isVisible());
    QCOMPARE(SketchSharedTooltipStyle::instance().currentItem(), sketch);
}

void tst_SketchTooltip::hideWritesItsTrace()
{
    TooltipScene scene;
    QVERIFY(scene.isReady());
    auto* tooltip = s_sketchTooltipOf(scene.item<QQuickItem>("a"));
    // The text given to show takes the place of the item's own 'tooltip A'.
    tooltip->show(QStringLiteral("forced"), 0);
    QQuickPopup* popup = s_sketchTooltipPopup(scene.engine);
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(popup->contentItem()->property("text").toString(), QStringLiteral("forced"));

    // Has to be set before the call that logs. The test fails if the message does not come, and
    // the trailing space is part of the text to match.
    QTest::ignoreMessage(QtDebugMsg, "hide tooltip ");
    QVERIFY(QMetaObject::invokeMethod(scene.root.get(), "hideA"));
    QTRY_VERIFY(!popup->isVisible());
}

void tst_SketchTooltip::noPictureIsFetched()
{
    // Declared before the scene and so destroyed after it: the counter still listens while the
    // scene is torn down.
    RequestCounter counter;
    TooltipScene scene;
    QVERIFY(scene.isReady());
    auto* tooltip = s_sketchTooltipOf(scene.item<QQuickItem>("a"));
    tooltip->settext(QStringLiteral("<b>bold</b><img src=\"%1\">").arg(counter.url()));
    tooltip->setvisible(true);
    QQuickPopup* popup = s_sketchTooltipPopup(scene.engine);
    QTRY_VERIFY(popup->isVisible());
    const QString shown = popup->contentItem()->property("text").toString();
    // The words must survive while the picture's address must be gone from the text handed to the
    // content item. Looking for parts leaves the remaining markup open.
    QVERIFY(shown.contains(QLatin1String("bold")));
    QVERIFY(!shown.contains(QLatin1String("127.0.0.1")));
    QTest::qWait(100); // time for a fetch that must not happen
    QCOMPARE(counter.requests(), 0);
}

QTEST_MAIN(tst_SketchTooltip)
#include "tst_sketchtooltip.moc"
