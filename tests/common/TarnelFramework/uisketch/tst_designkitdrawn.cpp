// Pixels that the design kit draws, read from grabToImage() of a scene on a white
// background. The kit draws with the sketch kit's meshes, which Qt Quick draws only with
// an OpenGL renderer: the test runs under Xvfb with Mesa's OpenGL and fails when the
// window's graphics API is anything else. Expected colours are computed from the kit's
// colours, never read from stored images.

#include <QColor>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QTest>
#include <QProcess>
#include <QtMath>

#include <memory>

#include "designkitregistration.h"

namespace {

// Each test hands a small QML scene to show(), which puts it in a fresh window, then takes the
// window's picture with grab() and reads single points from it with pixel(). Points are given
// relative to an item and mapped to the scene first, so they follow the item when the layout
// changes. Colours are compared with a tolerance, and translucent ones are worked out with
// s_drawnBlend(). Where a change needs time to reach the screen, the test grabs again until the
// colour fits or the wait runs out.
const QColor s_drawnWhite(0xff, 0xff, 0xff);
const QColor s_drawnOrange(0xf3, 0x92, 0x00);             // orvColorOrangeOrv
const QColor s_drawnGrey7bis(0x2e, 0x30, 0x37);           // orvGreyGrey7bisDark1Bkg2
// Same value as s_drawnGrey9; this one stands for the hover fill, the other for the dimming behind
// a popup.
const QColor s_drawnHoverFill(0x1c, 0x1d, 0x26);          // missingSwatch1C1D26
const QColor s_drawnValid(0x93, 0xc0, 0x20);              // orvColorValidOrv
const QColor s_drawnGrey9(0x1c, 0x1d, 0x26);              // orvGreyGrey9
const QColor s_drawnError(0xff, 0x00, 0x00);              // orvColorErrorOrv
const QColor s_drawnGrey6(0x4e, 0x51, 0x56);              // orvGreyGrey6
const QColor s_drawnCheckMark(0x12, 0x12, 0x12);          // the check box's mark

/// @p over at @p alpha composited on an opaque @p under.
QColor s_drawnBlend(const QColor& over, double alpha, const QColor& under)
{
    // Plain "over" compositing per channel, rounded to the nearest step. Orange (243, 146, 0) at
    // 0.5 on white gives (249, 201, 128).
    auto channel = [alpha](int top, int bottom) { return qRound(top * alpha + bottom * (1.0 - alpha)); };
    return QColor(channel(over.red(), under.red()), channel(over.green(), under.green()),
                  channel(over.blue(), under.blue()));
}

// The largest difference of the three channels, from 0 to 255; orange to white is 255 because of
// blue. It serves to ask which of two colours a pixel is nearer to, and for limits looser than
// s_drawnClose().
int s_drawnDistance(const QColor& a, const QColor& b)
{
    return qMax(qAbs(a.red() - b.red()), qMax(qAbs(a.green() - b.green()), qAbs(a.blue() - b.blue())));
}

// Allows 3 steps per channel for rounding in the renderer. The margin cannot grow much: the
// hovered dark button differs from its plain colour by just 4 or 5 steps per channel, so a limit
// of 5 would accept a button without its hover fill.
bool s_drawnClose(const QColor& actual, const QColor& expected)
{
    return qAbs(actual.red() - expected.red()) <= 3 && qAbs(actual.green() - expected.green()) <= 3
           && qAbs(actual.blue() - expected.blue()) <= 3;
}

// Failure text for QVERIFY2, as a QByteArray so that callers can put a prefix before it.
QByteArray s_drawnDescribe(const QColor& actual, const QColor& expected)
{
    return QStringLiteral("drawn %1, expected %2").arg(actual.name(), expected.name()).toUtf8();
}

} // namespace

// Holds one scene at a time: a call of show() replaces the engine, window and scene of the test
// before, so item pointers must not be kept across calls.
class TestDesignKitDrawn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void orangeButton();
    void hoveredDarkButton();
    void validIcon();
    void modalDimming();
    void fieldErrorRing();
    void checkBoxIndicator();
    void checkedTextToggle();
    void buttonTextAndCorners();
    void errorMessagesScrolledOutAreHidden();
    void updateButtonLogoBesideItsText();

private:
    /// Shows @p qml (a scene whose root is white) in a window of @p size.
    bool show(const QByteArray& qml, QSize size);
    /// The window's content as drawn, in logical pixels.
    QImage grab();
    QColor pixel(const QImage& image, QPointF point) const;

    // Members are destroyed in reverse order, so the scene goes first, then the window, then the
    // engine that the scene's objects depend on. Keep the engine declared first.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QObject> m_scene;
};

// Type registration is process-wide, so once is enough although show() creates a new engine for
// every scene.
void TestDesignKitDrawn::initTestCase()
{
    registerDesignKitTestTypes();
}

// Returns false, with the QML errors or the graphics API logged where these are the cause, so
// callers wrap it in QVERIFY. The root of the scene must be a visual item, since it is placed in
// the window and resized to fill it.
bool TestDesignKitDrawn::show(const QByteArray& qml, QSize size)
{
    // The old scene and window go before the assignment below destroys the old engine.
    m_scene.reset();
    m_window.reset();
    m_engine = std::make_unique<QQmlEngine>();
    QQmlComponent component(m_engine.get());
    component.setData("import QtQuick 2.15\nimport Tarnel.UI.Sketch 1.0\n" + qml, QUrl("qrc:/drawn.qml"));
    m_scene.reset(component.create());
    if (!m_scene) {
        qWarning() << component.errorString();
        return false;
    }
    m_window = std::make_unique<QQuickWindow>();
    m_window->setColor(Qt::white);
    m_window->resize(size);
    auto* root = qobject_cast<QQuickItem*>(m_scene.get());
    // Sets the visual parent so that the window draws the scene; ownership stays with m_scene.
    root->setParentItem(m_window->contentItem());
    root->setSize(size);
    m_window->show();
    // Grabbing needs a window that is really shown, so nothing is read before it is exposed.
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        return false;
    // The kit's meshes need OpenGL: another graphics API is a broken set-up, not a skip.
    if (m_window->rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL) {
        qWarning() << "graphics API is not OpenGL:" << m_window->rendererInterface()->graphicsApi();
        return false;
    }
    return true;
}

// Grabs the window's content item rather than the scene's root, which brings in popups too: Qt
// Quick Controls puts them on an overlay above the scene. Returns a null image if the grab cannot
// start or is not ready within 5 seconds.
QImage TestDesignKitDrawn::grab()
{
    QSharedPointer<QQuickItemGrabResult> result = m_window->contentItem()->grabToImage();
    if (!result)
        return {};
    // The grab completes in a later frame, so the spy, connected before the event loop runs again,
    // cannot miss the signal.
    QSignalSpy ready(result.data(), &QQuickItemGrabResult::ready);
    if (!ready.wait(5000))
        return {};
    return result->image().convertToFormat(QImage::Format_RGB32);
}

QColor TestDesignKitDrawn::pixel(const QImage& image, QPointF point) const
{
    // An image twice as wide as the window gives a scale of 2, so point (2.5, 10) reads pixel (5,
    // 20). Coordinates are cut, not rounded, which is why callers add 0.5 to aim at a pixel's
    // centre. The point has to lie inside the window.
    const qreal scale = image.width() / qreal(m_window->width());
    return QColor(image.pixel(int(point.x() * scale), int(point.y() * scale)));
}

void TestDesignKitDrawn::orangeButton()
{
    QVERIFY(show(R"(
        Rectangle {
            color: "white"
            ButtonTextOrange { objectName: "enabled"; x: 20; y: 20; text: "Apply" }
            ButtonTextOrange { objectName: "disabled"; x: 20; y: 80; text: "Apply"; enabled: false }
        })", QSize(200, 140)));
    auto* enabled = m_scene->findChild<QQuickItem*>("enabled");
    auto* disabled = m_scene->findChild<QQuickItem*>("disabled");
    QVERIFY(enabled && disabled);

    const QImage image = grab();
    QVERIFY(!image.isNull());
    // A disabled button is expected at half opacity, so the white behind it shows through.
    const QColor halfOrange = s_drawnBlend(s_drawnOrange, 0.5, s_drawnWhite);
    for (auto [button, expected] : {std::pair{enabled, s_drawnOrange}, std::pair{disabled, halfOrange}}) {
        // Two pixels in at mid-height is filled background: left of the label and away from the
        // rounded corners.
        const QColor drawn = pixel(image, button->mapToItem(m_window->contentItem(), QPointF(2, button->height() / 2)));
        QVERIFY2(s_drawnClose(drawn, expected), s_drawnDescribe(drawn, expected));
    }
}

void TestDesignKitDrawn::hoveredDarkButton()
{
    QVERIFY(show(R"(
        Rectangle {
            color: "white"
            ButtonTextDark { objectName: "button"; x: 20; y: 20; text: "Open" }
        })", QSize(160, 80)));
    auto* button = m_scene->findChild<QQuickItem*>("button");
    QVERIFY(button);
    const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
    // Moves the pointer over the button's centre; the event takes effect later, hence the wait for
    // "hovered".
    QTest::mouseMove(m_window.get(), centre.toPoint());
    QTRY_VERIFY(button->property("hovered").toBool());

    // A quarter of the hover fill on the button's own grey: (28, 29, 38) over (46, 48, 55) gives
    // (42, 43, 51).
    const QColor expected = s_drawnBlend(s_drawnHoverFill, 0.25, s_drawnGrey7bis);
    const QPointF point = button->mapToScene(QPointF(2, button->height() / 2));
    QColor drawn;
    // The comma expression takes a new picture on every try, as the fill may be drawn after
    // "hovered" is set. The colour is kept outside the macro so that the message can name the last
    // one seen.
    QTRY_VERIFY2((drawn = pixel(grab(), point), s_drawnClose(drawn, expected)), s_drawnDescribe(drawn, expected));
}

void TestDesignKitDrawn::validIcon()
{
    // The icon's text is hidden so that nothing but the icon itself can colour the sampled points.
    QVERIFY(show(R"(
        Rectangle {
            color: "white"
            UIElementsIconValid { objectName: "icon"; x: 10; y: 10; defaultText.visible: false }
        })", QSize(40, 40)));
    auto* icon = m_scene->findChild<QQuickItem*>("icon");
    QVERIFY(icon);
    const QImage image = grab();
    QVERIFY(!image.isNull());
    const QColor centre = pixel(image, icon->mapToScene(QPointF(10, 10)));
    QVERIFY2(s_drawnClose(centre, s_drawnValid), s_drawnDescribe(centre, s_drawnValid));
    // A point near the corner must stay white, so a fill that covers the icon's whole square
    // fails.
    const QColor outside = pixel(image, icon->mapToScene(QPointF(1, 1)));
    QVERIFY2(s_drawnClose(outside, s_drawnWhite), s_drawnDescribe(outside, s_drawnWhite));
}

void TestDesignKitDrawn::modalDimming()
{
    QVERIFY(show(R"(
        Rectangle {
            color: "white"
            PopupMessage {
                objectName: "popup"
                x: (parent.width - width) / 2
                y: (parent.height - height) / 2
                text: "Saved"
                visible: true
            }
        })", QSize(600, 400)));
    // A popup is not an Item, so it is looked up as a plain QObject.
    auto* popup = m_scene->findChild<QObject*>("popup");
    QVERIFY(popup);
    // "opened" turns true once the opening transition is over, so the dimming is not judged
    // halfway through a fade.
    QTRY_VERIFY(popup->property("opened").toBool());

    // (28, 29, 38) at 0.4 on white gives (164, 165, 168).
    const QColor expected = s_drawnBlend(s_drawnGrey9, 0.4, s_drawnWhite);
    QColor drawn;
    // (3, 396) is in the bottom left corner of the 600 x 400 window, away from the centred popup,
    // so it shows the dimmed background.
    QTRY_VERIFY2((drawn = pixel(grab(), QPointF(3, 396)), s_drawnClose(drawn, expected)),
                 s_drawnDescribe(drawn, expected));
}


void TestDesignKitDrawn::fieldErrorRing()
{
    // The ring is 1 wide, inside the field: its leftmost column at mid-height is red only in error.
    QVERIFY(show(R"(
        Rectangle {
            color: "white"
            TextfieldSmall {
                objectName: "field"; x: 20; y: 20; text: "12"
                validator: RegularExpressionValidator { regularExpression: /[0-9]+/ }
            }
        })", QSize(260, 120)));
    auto* field = m_scene->findChild<QQuickItem*>("field");
    QVERIFY(field);
    // With the field at x 20, 0.5 maps to 20.5 and reads column 20, the field's first.
    const QPointF point = field->mapToScene(QPointF(0.5, field->height() / 2));
    QColor drawn = pixel(grab(), point);
    QVERIFY2(!s_drawnClose(drawn, s_drawnError), s_drawnDescribe(drawn, QColor("#ffffff")));

    field->setProperty("text", QStringLiteral("not a number"));
    // The state follows the text at once and is checked directly; the ring appears with a later
    // frame and is polled.
    QVERIFY(field->property("errorState").toBool());
    QTRY_VERIFY2((drawn = pixel(grab(), point), s_drawnClose(drawn, s_drawnError)), s_drawnDescribe(drawn, s_drawnError));
    field->setProperty("text", QStringLiteral("7"));
    QTRY_VERIFY2((drawn = pixel(grab(), point), !s_drawnClose(drawn, s_drawnError)), s_drawnDescribe(drawn, s_drawnWhite));
}

void TestDesignKitDrawn::errorMessagesScrolledOutAreHidden()
{
    // A field in error and a message shown on its own (as the gallery shows one), both in a
    // clipped view that the pointer's wheel scrolls until they left it upwards: neither message is
    // drawn, neither pinned at the window's top edge above the view.
    QVERIFY(show(R"(
        Rectangle {
            color: "white"
            Flickable {
                objectName: "view"; x: 0; y: 120; width: 400; height: 180
                clip: true; contentHeight: 3000
                TextfieldSmall {
                    objectName: "field"; x: 20; y: 20; text: "not a number"
                    validator: RegularExpressionValidator { regularExpression: /[0-9]+/ }
                }
                Item {
                    x: 220; y: 20; width: 150; height: 40
                    UIElementsError { objectName: "shown"; visible: true }
                }
            }
        })", QSize(400, 300)));
    auto* view = m_scene->findChild<QQuickItem*>("view");
    auto* field = m_scene->findChild<QQuickItem*>("field");
    QObject* shown = m_scene->findChild<QObject*>("shown");
    QVERIFY(view && field && shown);
    // The field supplies its own message object, so the test gets it through the property instead
    // of by object name.
    QObject* fieldMessage = field->property("errorMessage").value<QObject*>();
    QVERIFY(fieldMessage);
    // Both messages must be open before scrolling, or finding them hidden later would prove
    // nothing.
    QTRY_VERIFY(fieldMessage->property("opened").toBool());
    QVERIFY(shown->property("opened").toBool());

    // Red pixels of the messages' frames above the view (the white band at the top).
    const auto redAboveTheView = [this]() {
        const QImage image = grab();
        int red = 0;
        // The view starts at y 120; stopping at 110 leaves a margin of 10 rows above its edge.
        for (int y = 0; y < 110; ++y) {
            for (int x = 0; x < 400; ++x)
                red += s_drawnClose(pixel(image, QPointF(x, y)), s_drawnError) ? 1 : 0;
        }
        return red;
    };
    // Baseline with both messages open: the band holds no red yet, so red found there after
    // scrolling would come from a message that moved up.
    QCOMPARE(redAboveTheView(), 0);

    // The wheel of the X server's pointer (XTEST), over the view.
    const QPoint inside = m_window->mapToGlobal(QPoint(200, 210));
    // xdotool moves the real pointer and therefore needs global coordinates; (200, 210) is the
    // middle of the view, which spans y 120 to 300.
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(inside.x()),
                                                   QString::number(inside.y())});
    // Button 5 is one wheel step down in X11. The loop ends at a contentY of 400 or after 40
    // steps, so a view that ignores the wheel fails below instead of hanging. At 400 the field's
    // top is at 120 + 20 - 400 = -260, well above the window.
    for (int step = 0; step < 40 && view->property("contentY").toDouble() < 400; ++step) {
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("5")});
        QTest::qWait(40);
    }
    QTRY_VERIFY2(view->property("contentY").toDouble() >= 400, "the wheel scrolls the view");
    QTRY_VERIFY(!fieldMessage->property("visible").toBool());
    QTRY_VERIFY(!shown->property("visible").toBool());
    // Polled because the items can report being hidden before a frame without them has been drawn.
    QTRY_COMPARE(redAboveTheView(), 0);

    // Scrolled back: both messages show beside their items again.
    view->setProperty("contentY", 0);
    // The test moves just the content here, so the messages have to reopen by themselves.
    QTRY_VERIFY(fieldMessage->property("opened").toBool());
    QTRY_VERIFY(shown->property("opened").toBool());
}

void TestDesignKitDrawn::updateButtonLogoBesideItsText()
{
    // The header's "Update available" button on the header's dark grey: the columns that
    // hold the orange logo and those that hold the white text do not meet.
    QVERIFY(show(R"(
        Rectangle {
            color: "#1c1d26"
            Component.onCompleted: TarnelUISketchFontLoaders.load()
            ButtonUpdateTarnel { objectName: "button"; x: 20; y: 20 }
        })", QSize(260, 80)));
    auto* button = m_scene->findChild<QQuickItem*>("button");
    QVERIFY(button);
    // Waits for the button to get a size; with a width of 0 the scan below would visit no column.
    QTRY_VERIFY(button->width() > 0);
    const QImage image = grab();
    const QRectF area = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
    // The left limits start beyond any column and the right ones at -1, so a right limit still at
    // -1 means that nothing was found.
    int logoLeft = 1 << 20, logoRight = -1, textLeft = 1 << 20, textRight = -1;
    for (int x = int(area.left()); x < int(area.right()); ++x) {
        for (int y = int(area.top()); y < int(area.bottom()); ++y) {
            const QColor drawn = pixel(image, QPointF(x + 0.5, y + 0.5));
            // Up to 40 steps from orange counts as logo, which takes in slightly smoothed edges.
            // Orange cannot pass for text below, as its green of 146 and blue of 0 are under the
            // limit of 180.
            if (s_drawnDistance(drawn, s_drawnOrange) <= 40) {
                logoLeft = qMin(logoLeft, x);
                logoRight = qMax(logoRight, x);
            } else if (drawn.red() > 180 && drawn.green() > 180 && drawn.blue() > 180) {
                textLeft = qMin(textLeft, x);
                textRight = qMax(textRight, x);
            }
        }
    }
    // Needed before the comparison: with no logo drawn, -1 < textLeft would pass.
    QVERIFY2(logoRight >= 0 && textRight >= 0, "the logo and the text are drawn");
    // Either side is accepted for the logo, but a shared column fails: logo 24-40 with text 48-130
    // passes, with text 40-130 it does not.
    QVERIFY2(logoRight < textLeft || textRight < logoLeft,
             qPrintable(QStringLiteral("logo %1-%2, text %3-%4").arg(logoLeft).arg(logoRight).arg(textLeft).arg(textRight)));
}

// Needs just the class declaration, so the tests defined below run as well; their order is that of
// the slots in the class.
QTEST_MAIN(TestDesignKitDrawn)
void TestDesignKitDrawn::checkBoxIndicator()
{
    QVERIFY(show(R"(
        Rectangle {
            color: "white"
            CheckboxDark { objectName: "checked"; x: 20; y: 20; checked: true }
            CheckboxDark { objectName: "unchecked"; x: 20; y: 60 }
        })", QSize(120, 100)));
    const QImage image = grab();
    QVERIFY(!image.isNull());
    for (auto [name, expected] : {std::pair{"checked", s_drawnWhite}, std::pair{"unchecked", s_drawnGrey7bis}}) {
        auto* box = m_scene->findChild<QQuickItem*>(name);
        QVERIFY(box);
        auto* indicator = box->property("indicator").value<QQuickItem*>();
        QVERIFY(indicator);
        // (8, 2) is near the top edge, halfway across the 16 pixel box. For the checked box the
        // expected white is also the scene's background, so the search for the mark below is what
        // shows that something is drawn.
        const QColor drawn = pixel(image, indicator->mapToScene(QPointF(8, 2)));
        QVERIFY2(s_drawnClose(drawn, expected), name + (" " + s_drawnDescribe(drawn, expected)));
    }

    // The checked box holds its mark: the darkest pixel inside is the mark's colour, and
    // the mark's stroke covers a good part of the box.
    auto* indicator = m_scene->findChild<QQuickItem*>("checked")->property("indicator").value<QQuickItem*>();
    // Starts at the lightest possible colour, so any darker pixel replaces it.
    QColor darkest = s_drawnWhite;
    int markPixels = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QColor drawn = pixel(image, indicator->mapToScene(QPointF(x + 0.5, y + 0.5)));
            if (drawn.lightness() < darkest.lightness())
                darkest = drawn;
            // A limit of 24 takes in smoothed pixels of the stroke but not the unchecked box's
            // grey, which is 37 steps away in blue.
            if (s_drawnDistance(drawn, s_drawnCheckMark) <= 24)
                ++markPixels;
        }
    }
    QVERIFY2(s_drawnClose(darkest, s_drawnCheckMark), s_drawnDescribe(darkest, s_drawnCheckMark));
    // At least 12 of the box's 256 sampled points must belong to the mark, so a stray dark dot is
    // not enough.
    QVERIFY2(markPixels >= 12, QByteArray::number(markPixels) + " pixels of the mark");
}

void TestDesignKitDrawn::buttonTextAndCorners()
{
    QVERIFY(show(R"(
        Rectangle {
            color: "white"
            ButtonTextOrange { objectName: "button"; x: 20; y: 20; width: 120; text: "MWMW" }
        })", QSize(200, 80)));
    auto* button = m_scene->findChild<QQuickItem*>("button");
    QVERIFY(button);
    auto* text = button->property("contentItem").value<QQuickItem*>();
    QVERIFY(text);
    const QImage image = grab();
    QVERIFY(!image.isNull());

    // Text: the pixel that stands out most from the orange is the text's white (glyph
    // edges are smoothed per colour channel, so within a few steps).
    QColor farthest = s_drawnOrange;
    const QRectF box = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
    // Rounding the start up and the end down keeps the scan to pixels wholly inside the text's
    // box.
    for (int y = qCeil(box.top()); y < int(box.bottom()); ++y)
        for (int x = qCeil(box.left()); x < int(box.right()); ++x) {
            const QColor drawn = pixel(image, QPointF(x + 0.5, y + 0.5));
            if (s_drawnDistance(drawn, s_drawnOrange) > s_drawnDistance(farthest, s_drawnOrange))
                farthest = drawn;
        }
    QVERIFY2(s_drawnDistance(farthest, s_drawnWhite) <= 8, s_drawnDescribe(farthest, s_drawnWhite));

    // Corners of radius 3: each corner pixel shows the white behind, the pixel one in
    // diagonally is orange, and so is the edge three pixels along.
    const qreal w = button->width();
    const qreal h = button->height();
    const QPointF corners[] = {{0.5, 0.5}, {w - 0.5, 0.5}, {0.5, h - 0.5}, {w - 0.5, h - 0.5}};
    for (const QPointF& corner : corners) {
        // One step towards the button's middle: the top right corner gives (-1, 1).
        const QPointF inward(corner.x() < w / 2 ? 1 : -1, corner.y() < h / 2 ? 1 : -1);
        const QColor outside = pixel(image, button->mapToScene(corner));
        // The corner pixel may be partly covered by the smoothed curve, so it has to be nearer to
        // white than to orange rather than plain white.
        QVERIFY2(s_drawnDistance(outside, s_drawnWhite) < s_drawnDistance(outside, s_drawnOrange),
                 "corner " + s_drawnDescribe(outside, s_drawnWhite));
        const QColor inside = pixel(image, button->mapToScene(corner + inward));
        QVERIFY2(s_drawnClose(inside, s_drawnOrange), "one in " + s_drawnDescribe(inside, s_drawnOrange));
        // 0.5 + 3.5 puts the point 4 from the side, past the curve of radius 3; with the width of
        // 120 these are x 4 and x 116.
        const QColor edge = pixel(image, button->mapToScene(corner + QPointF(inward.x() * 3.5, 0)));
        QVERIFY2(s_drawnClose(edge, s_drawnOrange), "edge " + s_drawnDescribe(edge, s_drawnOrange));
    }
}

void TestDesignKitDrawn::checkedTextToggle()
{
    QVERIFY(show(R"(
        Rectangle {
            color: "white"
            ToggleTextDark { objectName: "checked"; x: 20; y: 20; checked: true }
            ToggleTextDark { objectName: "unchecked"; x: 20; y: 60 }
        })", QSize(120, 100)));
    const QImage image = grab();
    QVERIFY(!image.isNull());
    auto* checked = m_scene->findChild<QQuickItem*>("checked");
    auto* unchecked = m_scene->findChild<QQuickItem*>("unchecked");
    QVERIFY(checked && unchecked);
    const QColor on = pixel(image, checked->mapToScene(QPointF(2, checked->height() / 2)));
    QVERIFY2(s_drawnClose(on, s_drawnGrey6), s_drawnDescribe(on, s_drawnGrey6));
    // The unchecked toggle is required just to differ from the checked fill, so its own colour can
    // change without breaking this test.
    const QColor off = pixel(image, unchecked->mapToScene(QPointF(2, unchecked->height() / 2)));
    QVERIFY2(!s_drawnClose(off, s_drawnGrey6), s_drawnDescribe(off, s_drawnWhite));
}

#include "tst_designkitdrawn.moc"
