/*
 * Checks what the painting code of views draws, by running renderToPainter() or the single paint
 * helpers on a PaintRecorder and comparing the recorded shapes, texts, pens and brushes with
 * expected geometry and palette entries. Where blending matters, as for gradients, hatching and
 * glow, the instance is painted into a QImage and pixels are read instead. The palettes give
 * distinct colours to the entries being told apart, so a recorded colour shows which entry was
 * used. The Bézier control points are tested on their own first, and the same offsets are then
 * looked for in painted links. The remaining tests go through classes, tools and groups, whose IO
 * points and labels must lie where links and label boxes expect them.
 */
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <thread>
#include <utility>

#include <TarnelFramework/document/library/conflict.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewrootinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/document/views/systemviewtriggerio.h>
#include <TarnelFramework/document/views/systemviewwildcardio.h>
#include <TarnelFramework/systemview/cubicbezierutils.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>

#include "paintrecorder.h"
#include "systemviewtestinstances.h"

// Every colour of the palette that painting reads, each one distinct.
static void s_fillPalette(SystemViewThemePalette& palette)
{
    // IO and text colours differ in the red channel, link colours in the green one. A string IO is
    // (2, 0, 0) and a string link (0, 2, 0), so mixing up the two families shows as clearly as
    // mixing up two types.
    palette.setioNumeric(QColor(1, 0, 0));
    palette.setioString(QColor(2, 0, 0));
    palette.setioImpulsion(QColor(3, 0, 0));
    palette.setioData(QColor(4, 0, 0));
    palette.setioTrigger(QColor(5, 0, 0));
    palette.setioUnknown(QColor(6, 0, 0));
    palette.setcollapsedIOsFeedbackColor(QColor(7, 0, 0));
    palette.settriggerHollowedColor(QColor(8, 0, 0));
    palette.setioTextColor(QColor(9, 0, 0));
    palette.setmissingIoTextColor(QColor(10, 0, 0));
    palette.setlinkNumericDefaultColor(QColor(0, 1, 0));
    palette.setlinkStringDefaultColor(QColor(0, 2, 0));
    palette.setlinkImpulsionDefaultColor(QColor(0, 3, 0));
    palette.setlinkDataDefaultColor(QColor(0, 4, 0));
    palette.setlinkTriggerDefaultColor(QColor(0, 5, 0));
    palette.setlinkUnknownDefaultColor(QColor(0, 6, 0));
}

// The colours and opacities that class and tool bodies read, in the dark or light scheme.
static void s_fillBodyPalette(SystemViewThemePalette& palette, bool dark)
{
    s_fillPalette(palette);
    palette.setisDark(dark);
    palette.setwindowColor(dark ? QColor(20, 20, 30) : QColor(240, 240, 240));
    // Grey is pure green, dark grey pure blue, and yellow has no blue at all. classInstanceGlow()
    // depends on this: it tells from the channels of one blended pixel which of the three colours
    // was used.
    palette.setgrey(QColor(0, 200, 0));
    palette.setdarkGrey(QColor(0, 0, 200));
    palette.setyellow(QColor(200, 180, 0));
    palette.settextColor(QColor(11, 0, 0));
    palette.setactiveTextColor(QColor(12, 0, 0));
    palette.setclassAgentOnHeaderColor(QColor(13, 0, 0));
    palette.settoolDefaultFillColor(QColor(14, 0, 0));
    // The two fill opacities must stay different, otherwise a body painted with the opacity of the
    // wrong level would pass unnoticed.
    palette.setclassFillOpacityAtFirstLevel(0.25f);
    palette.setclassFillOpacityAtOtherLevels(0.35f);
    palette.setclassDefaultHeaderOpacity(0.5f);
    palette.setclassAgentOnShadowOpacity(1.0f);
}

// The order of the list is kept, and that is the painting order. Several tests compare positions
// or colours as ordered lists and rely on it.
static QList<PaintedItem> s_ofKind(const QList<PaintedItem>& items, PaintedItem::Kind kind)
{
    QList<PaintedItem> result;
    for (const PaintedItem& item : items) {
        if (item.kind == kind)
            result.append(item);
    }
    return result;
}

// Painted texts but the icon glyphs (private use characters) and empty ones.
static QList<PaintedItem> s_texts(const QList<PaintedItem>& items)
{
    QList<PaintedItem> result;
    for (const PaintedItem& item : s_ofKind(items, PaintedItem::Text)) {
        // The check for an empty text has to come first, since at(0) needs at least one character.
        if (!item.text.isEmpty() && (item.text.at(0).unicode() < 0xE000 || item.text.at(0).unicode() > 0xF8FF))
            result.append(item);
    }
    return result;
}

// Returns the first match, or null. The pointer goes into the given list, so that list must be a
// variable that outlives the use of the result; a temporary such as a direct s_paint() result
// would leave it dangling.
static const PaintedItem* s_findText(const QList<PaintedItem>& items, const QString& text)
{
    for (const PaintedItem& item : items) {
        if ((item.kind == PaintedItem::Text) && (item.text == text))
            return &item;
    }
    return nullptr;
}

// The tolerance is absolute, so it also works for values at or near 0, such as the zero height of
// the header line at y 60.
static bool s_sameRect(const QRectF& a, const QRectF& b)
{
    return (qAbs(a.x() - b.x()) < 0.01) && (qAbs(a.y() - b.y()) < 0.01) && (qAbs(a.width() - b.width()) < 0.01)
           && (qAbs(a.height() - b.height()) < 0.01);
}

// Blending in 8-bit premultiplied pixels rounds per channel, so computed and painted colours may
// differ by a step or two. Alpha is not compared.
static bool s_closeColor(const QColor& a, const QColor& b, int tolerance = 2)
{
    return (qAbs(a.red() - b.red()) <= tolerance) && (qAbs(a.green() - b.green()) <= tolerance)
           && (qAbs(a.blue() - b.blue()) <= tolerance);
}

// The image starts out filled with the window colour, so translucent fills blend over the
// background that the expected colours are computed from. The instance is painted at its own
// position; what lies outside the given size is cut off.
static QImage s_paintImage(const SystemViewBaseInstance& instance, const SystemViewThemePalette& palette,
                           const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(palette.windowColor());
    QPainter painter(&image);
    instance.renderToPainter(painter, palette);
    painter.end();
    return image;
}

// Two running agents, two class inputs, one agent input and two class outputs as asked.
struct ClassInstanceFixture
{
    // The instance starts without running agents or IOs; host and peer are there for the tests
    // that call createRunningAgentInfo(). Its size is the source of many expected numbers: right
    // edge at 200, middle at 100, bottom at 160.
    explicit ClassInstanceFixture(const QString& className = QStringLiteral("Boiler"))
        : classObject(std::make_unique<TestClassType>(className))
        , instance(TarnelUtils::generateUUID(), classObject.get())
    {
        instance.setsize(200, 160);
        instance.setcolor(SystemDocumentColor::YELLOW);
    }

    // Destroyed in reverse order: the instance before the agents' peer and host, the class last.
    std::unique_ptr<TestClassType> classObject;
    // The peer takes the host's address, so the host has to be declared before it.
    Host host{QStringLiteral("127.0.0.1"), QStringLiteral("box")};
    Peer peer{&host, QStringLiteral("agent")};
    SystemViewClassInstance instance;
};

// The inputs are integers and there are no outputs. What matters to the tests is the names: an
// input the instance declares but this definition lacks counts as missing in the running agent. An
// empty list describes an agent without any IO.
static QJsonObject s_agentDefinition(const QStringList& inputs)
{
    QJsonArray inputArray;
    for (const QString& name : inputs)
        inputArray.append(QJsonObject{{"name", name}, {"type", "INTEGER"}});
    return QJsonObject{{"inputs", inputArray}, {"outputs", QJsonArray()}};
}

// A tool controller whose IOs the test builds and whose painting it can take over.
class PaintingToolController : public SystemViewToolInstanceController
{
public:
    using SystemViewToolInstanceController::SystemViewToolInstanceController;

    bool customPaint = false;
    // paintInstance() is const in the base class, so the counter has to be mutable to be raised
    // from it.
    mutable int paintCalls = 0;

    // With false, the tool falls back to its default painting, so one controller class serves both
    // kinds of test.
    bool hasCustomPaint() const override { return customPaint; }
    void paintInstance(QPainter& painter, const SystemViewThemePalette&) const override
    {
        ++paintCalls;
        // One ellipse of a known kind: if anything else is recorded, it came from the tool and not
        // from this controller.
        painter.drawEllipse(QRectF(1, 2, 3, 4));
    }
};

// A box whose IO point is its middle, so that link ends are easy to place.
static TestInstance* s_box(double x, double y, double width = 20, double height = 20)
{
    // Inputs meet the box at the middle of its left side and outputs at the middle of its right
    // side. A 20 × 20 box at (280, 100) thus has its output at (300, 110) and its input at (280,
    // 110). The caller hands the box to a parent instance.
    auto* box = new TestInstance;
    box->setposition(x, y);
    box->setsize(width, height);
    return box;
}

static QList<PaintedItem> s_paint(const SystemViewBaseInstance& instance, const SystemViewThemePalette& palette)
{
    PaintRecorder recorder;
    {
        // The painter lives in a scope of its own so that it has ended before the items are read
        // and before the recorder, its paint device, is destroyed.
        QPainter painter(&recorder);
        instance.renderToPainter(painter, palette);
    }
    return recorder.items();
}

// The control points of the one cubic segment of a recorded link.
static std::pair<QPointF, QPointF> s_controlPoints(const PaintedItem& item)
{
    // A path with one cubic has four elements: the start, the first control point marked
    // CurveToElement, the second control point and the end. Another shape gives two points at (0,
    // 0), which then fail the caller's comparison.
    const QPainterPath& path = item.path;
    if ((path.elementCount() != 4) || (path.elementAt(1).type != QPainterPath::CurveToElement))
        return {};
    return {path.elementAt(1), path.elementAt(2)};
}

class TestSystemViewPainting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void controlPoints_data();
    void controlPoints();
    void controlPointsOfEdges();
    void controlPointsFromQml();
    void emptyGroupPaintsItsRectangle();
    void childrenInZOrderInsideContentArea();
    void ioColors_data();
    void ioColors();
    void ioShapes();
    void backwardLinksBend_data();
    void backwardLinksBend();
    void frontLinksGetConnectionPoints();
    void linkWithMissingEnd();
    void paintingViewportFollowsLinks();
    void ioLabels();
    void classInstanceTitles_data();
    void classInstanceTitles();
    void classInstanceBadgesAndReserves();
    void classInstanceHeader_data();
    void classInstanceHeader();
    void classInstancePixels_data();
    void classInstancePixels();
    void classInstanceGlow_data();
    void classInstanceGlow();
    void classInstanceIconGlyphs();
    void classInstanceIOLabelsAndPoints();
    void classIOsPaintedBeforeBeingMade();
    void classInstanceTriggersAndTaskLabel_data();
    void classInstanceTriggersAndTaskLabel();
    void toolDefaultBody();
    void toolCollapsedMarkers();
    void toolExpandedRows();
    void toolCustomPaint();
    void groupToolBackgroundAndImplicitIOs();
};

void TestSystemViewPainting::controlPoints_data()
{
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QPointF>("first");
    QTest::addColumn<QPointF>("second");

    // Going forward, each control point is pulled along the axis by half the distance: 300 / 2 =
    // 150, so the first is at 0 + 150 and the second at 300 - 150. The y values stay those of the
    // ends.
    QTest::newRow("forward") << QPointF(0, 0) << QPointF(300, 40) << true << QPointF(150, 0) << QPointF(150, 40);
    // Half of 20 would be 10, which would make the curve almost a straight line. The pull stays at
    // 25 instead, so the control points overshoot each other: 25 for the first and 20 - 25 = -5
    // for the second.
    QTest::newRow("short pull is 25") << QPointF(0, 0) << QPointF(20, 0) << true << QPointF(25, 0) << QPointF(-5, 0);
    // The pull is 200 / 2 = 100, away from both ends, and both points are also moved down by
    // 187.5. That gives (0 + 100, 0 + 187.5) and (-200 - 100, 100 + 187.5), a loop that passes
    // below the lower end.
    QTest::newRow("backward, close: loop down")
        << QPointF(0, 0) << QPointF(-200, 100) << true << QPointF(100, 187.5) << QPointF(-300, 287.5);
    // With enough height between the ends no sideways loop is needed: both points sit at half the
    // height, -300 / 2 = -150. The pull follows the larger distance, 300 / 2 = 150, giving x
    // values of 150 and -200 - 150 = -350.
    QTest::newRow("backward, far: half the distance")
        << QPointF(0, 0) << QPointF(-200, -300) << true << QPointF(150, -150) << QPointF(-350, -150);
    // With no height difference there is no natural side, and the loop goes up: the same 187.5 as
    // for the close case, with the sign reversed.
    QTest::newRow("backward, level: loop up")
        << QPointF(0, 0) << QPointF(-200, 0) << true << QPointF(100, -187.5) << QPointF(-300, -187.5);
    // The start is not the origin here, which shows that the result moves with the ends. The pull
    // is 100 and half the height is (10 + 210) / 2 = 110, so the points are (10 + 100, 110) and
    // (-190 - 100, 110).
    QTest::newRow("backward, far below")
        << QPointF(10, 10) << QPointF(-190, 210) << true << QPointF(110, 110) << QPointF(-290, 110);
    // The vertical mode swaps the roles of the axes: the pull of 300 / 2 = 150 acts on y, and x
    // stays that of each end.
    QTest::newRow("vertical forward") << QPointF(0, 0) << QPointF(40, 300) << false << QPointF(0, 150)
                                      << QPointF(40, 150);
    // Backward now means upward. The pull of 100 acts on y, giving 0 + 100 and -200 - 100, and the
    // loop of 187.5 goes sideways to x 187.5 and 100 + 187.5.
    QTest::newRow("vertical backward, close")
        << QPointF(0, 0) << QPointF(100, -200) << false << QPointF(187.5, 100) << QPointF(287.5, -300);
}

void TestSystemViewPainting::controlPoints()
{
    QFETCH(QPointF, start);
    QFETCH(QPointF, end);
    QFETCH(bool, horizontal);
    QFETCH(QPointF, first);
    QFETCH(QPointF, second);
    QCOMPARE(CubicBezierUtils::computeControlPoints(start, end, horizontal), CubicBezierControlPoints(first, second));
}

void TestSystemViewPainting::controlPointsOfEdges()
{
    // Right to left edges: plain horizontal mode; left to right: the ends swap.
    QCOMPARE(CubicBezierUtils::computeControlPoints(QPointF(0, 0), Qt::RightEdge, QPointF(300, 40), Qt::LeftEdge),
             CubicBezierUtils::computeControlPoints(QPointF(0, 0), QPointF(300, 40), true));
    // A link from a left edge to a right edge is computed as one that starts at the right edge.
    // The result comes in that order too: its first point belongs to (300, 40), the second end
    // passed in.
    QCOMPARE(CubicBezierUtils::computeControlPoints(QPointF(0, 0), Qt::LeftEdge, QPointF(300, 40), Qt::RightEdge),
             CubicBezierUtils::computeControlPoints(QPointF(300, 40), QPointF(0, 0), true));
    QCOMPARE(CubicBezierUtils::computeControlPoints(QPointF(0, 0), Qt::TopEdge, QPointF(40, 300), Qt::BottomEdge),
             CubicBezierUtils::computeControlPoints(QPointF(40, 300), QPointF(0, 0), false));
    // Mixed edges push each point straight out of its own edge.
    QCOMPARE(CubicBezierUtils::computeControlPoints(QPointF(0, 0), Qt::RightEdge, QPointF(100, 50), Qt::TopEdge),
             CubicBezierControlPoints(QPointF(100, 0), QPointF(100, 0)));
    // From a bottom edge the point goes down by the height between the ends, 0 + 50. From a left
    // edge it goes left by their width, -100 - 100 = -200. In the pair checked before, the same
    // rule makes both points fall on (100, 0).
    QCOMPARE(CubicBezierUtils::computeControlPoints(QPointF(0, 0), Qt::BottomEdge, QPointF(-100, 50), Qt::LeftEdge),
             CubicBezierControlPoints(QPointF(0, 50), QPointF(-200, 50)));
}

void TestSystemViewPainting::controlPointsFromQml()
{
    // The type is registered under a URI used by this test, so the QML below can import it without
    // the application's own module being loaded.
    qmlRegisterSingletonType<CubicBezierUtils>("Tarnel.SystemView.PaintingTest", 1, 0, "CubicBezierUtils",
                                               &CubicBezierUtils::qmlSingleton);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Tarnel.SystemView.PaintingTest\nQtObject {\n"
                      "  property var implicitMode: CubicBezierUtils.controlPoints(Qt.point(0, 0), Qt.point(-200, 100))\n"
                      "  property var horizontal: CubicBezierUtils.controlPoints(Qt.point(0, 0), Qt.point(-200, 100), true)\n"
                      "  property var vertical: CubicBezierUtils.controlPoints(Qt.point(0, 0), Qt.point(-200, 100), false)\n"
                      "}",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    // A syntax error, an unknown import or a failed registration makes create() return null; the
    // message then carries the component's own error text.
    QVERIFY2(object, qPrintable(component.errorString()));
    const auto implicitMode = object->property("implicitMode").value<CubicBezierControlPoints>();
    // Leaving out the third argument from QML has to mean the horizontal mode. Comparing with the
    // literal points as well rules out that both properties are equal because both are empty.
    QCOMPARE(implicitMode, object->property("horizontal").value<CubicBezierControlPoints>());
    QCOMPARE(implicitMode, CubicBezierControlPoints(QPointF(100, 187.5), QPointF(-300, 287.5)));
    QVERIFY(implicitMode != object->property("vertical").value<CubicBezierControlPoints>());
}

void TestSystemViewPainting::emptyGroupPaintsItsRectangle()
{
    SystemViewThemePalette palette;
    s_fillPalette(palette);
    // A group without children still paints one shape, its geometry as a black outline 1 wide. An
    // invalid brush colour in the record stands for a shape that is not filled.
    TestGroup group;
    group.setposition(10, 20);
    group.setsize(100, 50);
    const QList<PaintedItem> items = s_paint(group, palette);
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().kind, PaintedItem::Rect);
    QCOMPARE(items.first().bounds, QRectF(10, 20, 100, 50));
    QCOMPARE(items.first().pen, QColor(Qt::black));
    QCOMPARE(items.first().penWidth, 1.0);
    QVERIFY(!items.first().brush.isValid());

    // The root has no box of its own; an unset position counts as 0.
    SystemViewRootInstance root;
    // Nothing at all is recorded for the root, so a stray rectangle in the link tests further down
    // can be put down to one of the boxes.
    QVERIFY(s_paint(root, palette).isEmpty());
    TestInstance unplaced;
    unplaced.setsize(30, 10);
    QCOMPARE(s_paint(unplaced, palette).first().bounds, QRectF(0, 0, 30, 10));
}

void TestSystemViewPainting::childrenInZOrderInsideContentArea()
{
    SystemViewThemePalette palette;
    TestImplicitIOsGroup group;
    // The boxes are added in the order opposite to their z values, and they overlap. Painting in
    // the order of insertion would therefore swap the two last rectangles and fail.
    auto* top = s_box(0, 0, 40, 40);
    auto* bottom = s_box(20, 10, 40, 40);
    group.addInstances({top, bottom});
    top->setz(2);
    bottom->setz(1);
    group.setposition(100, 200);
    // This is a precondition of the test: at a scale of 1, painting that forgot to apply the scale
    // would give the same rectangles.
    QVERIFY(group.contentScale() < 1);

    const QList<PaintedItem> rects = s_paint(group, palette);
    QCOMPARE(rects.size(), 3);
    // The group's own rectangle comes first, so that the children lie over it.
    QCOMPARE(rects.at(0).bounds, QRectF(100, 200, group.width(), group.height()));
    // Children follow the group's content mapping: margins first, then the scale.
    const QRectF bottomBox = group.mapFromContent(bottom->geometry()).translated(100, 200);
    // mapFromContent() gives coordinates relative to the group's top left corner, so the group's
    // position (100, 200) still has to be added to compare with what was painted.
    const QRectF topBox = group.mapFromContent(top->geometry()).translated(100, 200);
    QCOMPARE(rects.at(1).bounds, bottomBox);
    QCOMPARE(rects.at(2).bounds, topBox);
}

void TestSystemViewPainting::ioColors_data()
{
    QTest::addColumn<int>("valueType");
    QTest::addColumn<int>("resolvedType"); // -100: a plain IO
    QTest::addColumn<QColor>("color");

    // Integer, double and bool share one numeric colour. Unknown and both forms of a wildcard
    // without a real type share another.
    QTest::newRow("integer") << int(IOValueType::INTEGER) << -100 << QColor(1, 0, 0);
    QTest::newRow("double") << int(IOValueType::DOUBLE) << -100 << QColor(1, 0, 0);
    QTest::newRow("bool") << int(IOValueType::BOOL) << -100 << QColor(1, 0, 0);
    QTest::newRow("string") << int(IOValueType::STRING) << -100 << QColor(2, 0, 0);
    QTest::newRow("impulsion") << int(IOValueType::IMPULSION) << -100 << QColor(3, 0, 0);
    QTest::newRow("data") << int(IOValueType::DATA) << -100 << QColor(4, 0, 0);
    QTest::newRow("unknown") << int(IOValueType::UNKNOWN) << -100 << QColor(6, 0, 0);
    QTest::newRow("plain wildcard") << int(IOValueType::WILDCARD) << -100 << QColor(6, 0, 0);
    QTest::newRow("unresolved wildcard") << int(IOValueType::WILDCARD) << int(IOValueType::WILDCARD)
                                         << QColor(6, 0, 0);
    // Once a wildcard has a resolved type, that type decides the colour, although its declared
    // value type is still WILDCARD.
    QTest::newRow("wildcard resolved to string")
        << int(IOValueType::WILDCARD) << int(IOValueType::STRING) << QColor(2, 0, 0);
}

void TestSystemViewPainting::ioColors()
{
    QFETCH(int, valueType);
    QFETCH(int, resolvedType);
    QFETCH(QColor, color);
    SystemViewThemePalette palette;
    s_fillPalette(palette);
    TestInstance instance;

    std::unique_ptr<SystemViewIO> io;
    // The marker lies outside the values used as types in this table, so it can stand for an IO
    // that has no resolved type at all. Such rows use the base class; the others need the wildcard
    // class, which has the setter.
    if (resolvedType == -100) {
        io = std::make_unique<SystemViewIO>(IOType::INPUT, "in", IOValueType::Value(valueType), false);
    } else {
        auto* wildcard = new SystemViewWildcardIO(IOType::INPUT, "in", IOValueType::Value(valueType));
        wildcard->setresolvedValueType(IOValueType::Value(resolvedType));
        io.reset(wildcard);
    }
    // The colour is checked twice: as returned by the helper and, below, as the brush that really
    // reaches the painter.
    QCOMPARE(instance.paintIOColor(palette, io.get()), color);

    PaintRecorder recorder;
    {
        QPainter painter(&recorder);
        instance.paintIO(painter, palette, io.get(), QPointF(50, 50), 2);
    }
    QCOMPARE(recorder.items().size(), 1);
    QCOMPARE(recorder.items().first().brush, color);
}

void TestSystemViewPainting::ioShapes()
{
    SystemViewThemePalette palette;
    s_fillPalette(palette);
    TestInstance instance;
    SystemViewIO plain(IOType::INPUT, "in", IOValueType::INTEGER, false);
    // An IO flagged as implicit, without a name, is painted as a narrow bar instead of a disc.
    SystemViewIO implicit(IOType::INPUT, QString(), IOValueType::INTEGER, true);
    PaintRecorder recorder;
    {
        QPainter painter(&recorder);
        instance.paintIO(painter, palette, &plain, QPointF(50, 50), 2);
        instance.paintIO(painter, palette, &implicit, QPointF(50, 50), 2);
        instance.paintCollapsedIO(painter, palette, QPointF(0, 0), 1);
        instance.paintTrigger(painter, palette, true, QPointF(10, 10), 1);
        instance.paintTrigger(painter, palette, false, QPointF(10, 10), 2);
        // The palette changes while the painter is still active. Calls above were already recorded
        // with the old colour, so the last item alone shows what a transparent IO colour does.
        palette.setioNumeric(Qt::transparent);
        instance.paintIO(painter, palette, &plain, QPointF(50, 50), 1);
    }
    const QList<PaintedItem>& items = recorder.items();
    // One recorded item per call, so the indexes below follow the order of the six calls.
    QCOMPARE(items.size(), 6);
    QCOMPARE(items.at(0).kind, PaintedItem::Ellipse);
    // The disc has a radius of 6 at scale 1, so 12 at scale 2: from 50 - 12 = 38, 24 wide. The
    // implicit bar keeps the height of 24 but is 4 wide, from 48 to 52.
    QCOMPARE(items.at(0).bounds, QRectF(38, 38, 24, 24));
    QVERIFY(!items.at(0).pen.isValid());
    QCOMPARE(items.at(1).bounds, QRectF(48, 38, 4, 24));
    QCOMPARE(items.at(2).brush, QColor(7, 0, 0));
    QCOMPARE(items.at(2).bounds, QRectF(-6, -6, 12, 12));

    // Triggers: a lozenge through the middles of a 14 × 16 box; hollow ones are outlined.
    QCOMPARE(items.at(3).kind, PaintedItem::Polygon);
    // Centred on (10, 10) at scale 1: x from 10 - 7 to 10 + 7 and y from 10 - 8 to 10 + 8. The
    // bounds alone would also fit a rectangle, so the path is asked as well: the centre lies
    // inside it, and (4, 3), close to a corner of the box, does not.
    QCOMPARE(items.at(3).bounds, QRectF(3, 2, 14, 16));
    QVERIFY(items.at(3).path.contains(QPointF(10, 10)));
    QVERIFY(!items.at(3).path.contains(QPointF(4, 3)));
    QCOMPARE(items.at(3).brush, QColor(5, 0, 0));
    QVERIFY(!items.at(3).pen.isValid());
    // At scale 2 the box is 28 × 32 around the same centre, which puts its corner at (10 - 14, 10
    // - 16).
    QCOMPARE(items.at(4).bounds, QRectF(-4, -6, 28, 32));
    QCOMPARE(items.at(4).brush, QColor(8, 0, 0));
    QCOMPARE(items.at(4).pen, QColor(120, 125, 134));
    QCOMPARE(items.at(4).penWidth, 3.0);

    // A transparent IO colour leaves the disc without brush.
    QVERIFY(!items.at(5).brush.isValid());
}

void TestSystemViewPainting::backwardLinksBend_data()
{
    // Offsets are given relative to the ends, so these rows can be set beside those of
    // controlPoints_data(), which start from (0, 0).
    QTest::addColumn<double>("dy");
    QTest::addColumn<QPointF>("sourceOffset");
    QTest::addColumn<QPointF>("destinationOffset");

    // The destination lies 200 left of the source.
    QTest::newRow("100 lower") << 100.0 << QPointF(100, 187.5) << QPointF(-100, 187.5);
    // Both offsets lead to the same height: the first point is 100 below the source, the second
    // 100 above a destination that is itself 200 lower.
    QTest::newRow("200 lower") << 200.0 << QPointF(100, 100) << QPointF(-100, -100);
    QTest::newRow("100 higher") << -100.0 << QPointF(100, -187.5) << QPointF(-100, -187.5);
}

void TestSystemViewPainting::backwardLinksBend()
{
    QFETCH(double, dy);
    QFETCH(QPointF, sourceOffset);
    QFETCH(QPointF, destinationOffset);
    SystemViewThemePalette palette;
    s_fillPalette(palette);

    SystemViewRootInstance root;
    // Source output at (300, 110): right side of the box; destination input at (100, 110 + dy).
    auto* source = s_box(280, 100);
    auto* destination = s_box(100, 100 + dy);
    root.addInstances({source, destination});
    SystemViewIO out(IOType::OUTPUT, "out", IOValueType::STRING, false);
    SystemViewIO in(IOType::INPUT, "in", IOValueType::STRING, false);
    // The link is painted by the root, the common parent of both boxes. addLink() reports whether
    // the link was accepted, and without it the test would find no curve to measure.
    QVERIFY(root.addLink(new SystemViewLink(source, &out, destination, &in)));

    QList<PaintedItem> curves;
    // Boxes are recorded as Rect and links as Path, so the kind is enough to pick out the curve.
    for (const PaintedItem& item : s_paint(root, palette)) {
        if (item.kind == PaintedItem::Path)
            curves.append(item);
    }
    QCOMPARE(curves.size(), 1);
    QCOMPARE(curves.first().pen, QColor(0, 2, 0));
    QCOMPARE(curves.first().penWidth, 3.0);
    QVERIFY(!curves.first().brush.isValid());
    const QPointF start(300, 110);
    const QPointF end(100, 110 + dy);
    QCOMPARE(curves.first().path.elementAt(0), start);
    QCOMPARE(curves.first().path.elementAt(3), end);
    // For the row with dy 100 the ends are (300, 110) and (100, 210), so the control points must
    // be (400, 297.5) and (0, 397.5).
    const auto [first, second] = s_controlPoints(curves.first());
    QCOMPARE(first, start + sourceOffset);
    QCOMPARE(second, end + destinationOffset);
}

void TestSystemViewPainting::frontLinksGetConnectionPoints()
{
    SystemViewThemePalette palette;
    s_fillPalette(palette);
    TestGroup group;
    group.setsize(600, 400);
    // This group scales its content, so a point inside it is painted smaller than the same point
    // on its border. The rest of the test measures that difference.
    auto* middle = new TestImplicitIOsGroup;
    auto* inner = s_box(20, 40);
    middle->addInstance(inner);
    middle->setposition(100, 0);
    auto* other = s_box(0, 300);
    group.addInstances({middle, other});
    const double middleScale = middle->contentScale();
    QVERIFY(middleScale < 1);

    // From the group's own input (its left middle) to an input two levels down, drawn in front.
    SystemViewIO groupIn(IOType::INPUT, "in", IOValueType::DATA, false);
    SystemViewIO innerIn(IOType::INPUT, "in", IOValueType::DATA, false);
    auto* dataLink = new SystemViewLink(&group, &groupIn, inner, &innerIn);
    // The flag is set before the link is added. One of the three links goes without it, and the
    // count of back links below confirms that this one alone is filed behind.
    dataLink->setonFront(true);
    QVERIFY(group.addLink(dataLink));
    // A trigger link in front, from the middle group's trigger output.
    SystemViewTriggerIO triggerOut(false);
    SystemViewTriggerIO triggerIn(true);
    auto* triggerLink = new SystemViewLink(middle, &triggerOut, inner, &triggerIn);
    triggerLink->setonFront(true);
    QVERIFY(group.addLink(triggerLink));
    // A link behind gets no connection points.
    SystemViewIO otherOut(IOType::OUTPUT, "out", IOValueType::INTEGER, false);
    SystemViewIO innerIn2(IOType::INPUT, "in2", IOValueType::INTEGER, false);
    QVERIFY(group.addLink(new SystemViewLink(other, &otherOut, inner, &innerIn2)));
    QCOMPARE(group.backLinksAsReference().count(), 1);

    QList<PaintedItem> curves;
    QList<PaintedItem> discs;
    QList<PaintedItem> lozenges;
    for (const PaintedItem& item : s_paint(group, palette)) {
        if (item.kind == PaintedItem::Path)
            curves.append(item);
        else if (item.kind == PaintedItem::Ellipse)
            discs.append(item);
        else if (item.kind == PaintedItem::Polygon)
            lozenges.append(item);
    }
    QCOMPARE(curves.size(), 3);
    // The link behind was added last and still comes first, so the layer decides before the order
    // of insertion. The colours tell the three curves apart: numeric, data and trigger.
    QCOMPARE(curves.at(0).pen, QColor(0, 1, 0)); // the back link comes first
    QCOMPARE(curves.at(1).pen, QColor(0, 4, 0));
    QCOMPARE(curves.at(2).pen, QColor(0, 5, 0));

    // The inner input sits at (20, 50) of the middle group's content.
    const QPointF innerPoint = middle->mapFromContentToParentContent(QPointF(20, 50));
    QCOMPARE(curves.at(1).path.elementAt(0), QPointF(0, 200));
    QCOMPARE(curves.at(1).path.elementAt(3), innerPoint);
    // Both discs belong to the data link and both lozenges to the trigger link, one for each end.
    // The link behind adds none, although both its ends exist.
    QCOMPARE(discs.size(), 2);
    // A radius of 6 around (0, 200), the left middle of the 600 × 400 group. This end lies on the
    // painted group itself, so it has full size.
    QCOMPARE(discs.at(0).bounds, QRectF(-6, 194, 12, 12));
    QCOMPARE(discs.at(0).brush, QColor(4, 0, 0));
    // A point inside the middle group is painted at that group's scale.
    const double r = 6 * middleScale;
    QCOMPARE(discs.at(1).bounds, QRectF(innerPoint - QPointF(r, r), QSizeF(2 * r, 2 * r)));

    QCOMPARE(lozenges.size(), 2);
    // The trigger output lies on the right border of the middle group, at half its height. Its x
    // is the group's position 100 plus its width. Being on the border and not in the content, it
    // is painted unscaled.
    const QPointF middleOut(100 + middle->width(), middle->height() / 2);
    QCOMPARE(lozenges.at(0).bounds, QRectF(middleOut - QPointF(7, 8), QSizeF(14, 16)));
    QCOMPARE(lozenges.at(1).bounds.size(), QSizeF(14 * middleScale, 16 * middleScale));
    QCOMPARE(lozenges.at(1).brush, QColor(5, 0, 0));
}

void TestSystemViewPainting::linkWithMissingEnd()
{
    SystemViewThemePalette palette;
    s_fillPalette(palette);
    SystemViewRootInstance root;
    auto* source = s_box(280, 100);
    auto* destination = s_box(100, 400);
    root.addInstances({source, destination});
    SystemViewIO out(IOType::OUTPUT, "out", IOValueType::INTEGER, false);
    SystemViewIO in(IOType::INPUT, "in", IOValueType::INTEGER, false);
    auto* link = new SystemViewLink(source, &out, destination, &in);
    QVERIFY(root.addLink(link));
    // A margin of 0 gives the bare extent. The backward link bulges to the right of its source, so
    // the extent is wider than the boxes.
    const QRectF withLink = root.paintingViewport(0);
    QVERIFY(withLink.right() > root.geometry().right());

    // Without an IO at one end there is no point to draw to. The link object stays in the root,
    // but it neither counts for the viewport nor gets painted, so only the rectangles of the boxes
    // are left.
    link->setdestinationIO(nullptr);
    QCOMPARE(root.paintingViewport(0), root.geometry());
    for (const PaintedItem& item : s_paint(root, palette))
        QCOMPARE(item.kind, PaintedItem::Rect);
}

void TestSystemViewPainting::paintingViewportFollowsLinks()
{
    // A level backward link loops 187.5 above its ends, far outside the boxes.
    SystemViewRootInstance root;
    auto* source = s_box(280, 100);
    auto* destination = s_box(100, 100);
    root.addInstances({source, destination});
    SystemViewIO out(IOType::OUTPUT, "out", IOValueType::INTEGER, false);
    SystemViewIO in(IOType::INPUT, "in", IOValueType::INTEGER, false);
    QVERIFY(root.addLink(new SystemViewLink(source, &out, destination, &in)));
    const QRectF viewport = root.paintingViewport(15);
    // Nothing hangs below the boxes because the loop goes up: their lower edge is 100 + 20 = 120,
    // and the margin comes on top.
    QCOMPARE(viewport.bottom(), 120.0 + 15);
    // The curve's extreme lies between its ends and its control points.
    QVERIFY(viewport.top() < 110 - 100 && viewport.top() > 110 - 187.5 - 15);
    // The pull of 100 at both ends carries the curve out sideways as well, past 100 on the left
    // and 300 on the right, by more than the margin of 15.
    QVERIFY(viewport.left() < 100 - 15 && viewport.right() > 300 + 15);
    // A negative margin counts as 0 and does not shrink the result.
    QCOMPARE(root.paintingViewport(-5), root.paintingViewport(0));

    // In a group, only links between its descendants count: not those from its own IOs.
    TestGroup group;
    group.setposition(1000, 1000);
    group.setsize(400, 400);
    auto* a = s_box(280, 250);
    auto* b = s_box(100, 250);
    group.addInstances({a, b});
    SystemViewIO groupIn(IOType::INPUT, "in", IOValueType::INTEGER, false);
    auto* fromBorder = new SystemViewLink(&group, &groupIn, b, &in);
    // This link runs from the group's own border to a child. The viewport stays equal to the
    // geometry with it in place.
    fromBorder->setonFront(true);
    QVERIFY(group.addLink(fromBorder));
    QCOMPARE(group.paintingViewport(0), group.geometry());
    // Its ends are at y 260 in the group. The curve rises by 3/4 of the control offset, 0.75 ×
    // 187.5 = 140.625, to about 119, which is still inside the 400 high box.
    auto* inside = new SystemViewLink(a, &out, b, &in);
    QVERIFY(group.addLink(inside));
    // The inner loop stays within the box; once b is at its top the loop leaves it.
    QCOMPARE(group.paintingViewport(0), group.geometry());
    // With both boxes at the top the ends are at y 10 and the loop reaches about -131 in the
    // group, hence about 869 in the parent. That is well above the limit of 950, while the lower
    // edge stays at 1000 + 400.
    a->setposition(280, 0);
    b->setposition(100, 0);
    const QRectF grown = group.paintingViewport(0);
    QVERIFY(grown.top() < 1000 - 50);
    QCOMPARE(grown.bottom(), 1400.0);
}

void TestSystemViewPainting::ioLabels()
{
    SystemViewThemePalette palette;
    s_fillPalette(palette);
    TestInstance instance;
    // Sixty letters are too long for any label box used here, so each painted name has to be cut
    // and its width shows how much room it was given.
    const QString longName = QString(60, QLatin1Char('i'));
    SystemViewIO input(IOType::INPUT, longName, IOValueType::INTEGER, false);
    SystemViewIO output(IOType::OUTPUT, longName, IOValueType::INTEGER, false);
    SystemViewIO unnamed(IOType::INPUT, QString(), IOValueType::INTEGER, false);
    SystemViewIO implicit(IOType::INPUT, QString(), IOValueType::INTEGER, true);
    const QPointF anchor(200, 50);

    PaintRecorder recorder;
    {
        QPainter painter(&recorder);
        // Neither an IO without a name nor an implicit one leaves anything in the record, not even
        // an empty text.
        instance.paintIOLabel(painter, palette, &unnamed, anchor, 100, false, false, 0);
        instance.paintIOLabel(painter, palette, &implicit, anchor, 100, false, false, 0);
        QCOMPARE(recorder.items().size(), 0);

        instance.paintIOLabel(painter, palette, &input, anchor, 100, false, false, 0);
        // Same name and same anchor as the call before, but dimmed and with the large inset. The
        // two results can therefore be compared directly, in width and in colour.
        instance.paintIOLabel(painter, palette, &input, anchor, 100, true, true, 0);
        instance.paintIOLabel(painter, palette, &output, anchor, 100, false, false, 5);
    }
    const QList<PaintedItem> texts = recorder.engine.ofKind(PaintedItem::Text);
    QCOMPARE(texts.size(), 3);

    // The label box of an input starts 14 right of the anchor and is 84 wide (72 with the large inset).
    QCOMPARE(SystemViewBaseInstance::ioLabelRect(true, anchor, 100, false, 0), QRectF(214, 39, 84, 22));
    QCOMPARE(SystemViewBaseInstance::ioLabelRect(true, anchor, 100, true, 0), QRectF(214, 39, 72, 22));
    // For an output the box is laid out from its right end: 200 - 14 + 5 = 191, and 191 - 84 = 107
    // on the left. The last argument moves the whole box by 5. Its height of 22 is centred on the
    // anchor, from 50 - 11 = 39.
    QCOMPARE(SystemViewBaseInstance::ioLabelRect(false, anchor, 100, false, 5), QRectF(107, 39, 84, 22));
    const PaintedItem& wide = texts.at(0);
    const PaintedItem& narrow = texts.at(1);
    QCOMPARE(wide.bounds.left(), 214.0);
    QVERIFY(wide.text.endsWith(QChar(0x2026)));
    // The lower limits matter as much as the upper ones: a name cut for the narrow box would also
    // fit into 84, but it would fall below 72.
    QVERIFY(wide.bounds.width() <= 84 && wide.bounds.width() > 72);
    QVERIFY(narrow.bounds.width() <= 72 && narrow.bounds.width() > 60);
    QCOMPARE(wide.pen, QColor(9, 0, 0));
    QCOMPARE(narrow.pen, QColor(10, 0, 0)); // dimmed: the IO is in no running instance

    // An output's name is right-aligned against 14 left of the anchor and elided at its start.
    const PaintedItem& right = texts.at(2);
    QVERIFY(right.text.startsWith(QChar(0x2026)));
    QVERIFY(qAbs(right.bounds.right() - (200 - 14 + 5)) < 0.5);
}

void TestSystemViewPainting::classInstanceTitles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("destroyClass");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");

    // The subtitle shows the class name when the instance has a name of its own that differs from
    // it. In the other rows the class name is already the title, or there is no class, and one
    // text is expected.
    QTest::newRow("named like its class") << "Boiler" << false << "Boiler" << "";
    QTest::newRow("renamed") << "Boiler 2" << false << "Boiler 2" << "Boiler";
    QTest::newRow("unnamed") << "" << false << "Boiler" << "";
    QTest::newRow("class destroyed") << "" << true << "N/A" << "";
}

void TestSystemViewPainting::classInstanceTitles()
{
    QFETCH(QString, name);
    QFETCH(bool, destroyClass);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);

    SystemViewThemePalette palette;
    s_fillBodyPalette(palette, true);
    ClassInstanceFixture fixture;
    fixture.instance.setname(name);
    if (destroyClass) {
        // The message has to be announced before the class is destroyed. QTest also fails the test
        // if it does not come, so this line checks the warning as well as hiding it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("class of instance .* has been destroyed"));
        // The instance outlives its class here. It must drop its pointer and paint without the
        // class, which is the case the N/A title stands for.
        fixture.classObject.reset();
        QCOMPARE(fixture.instance.classObject(), nullptr);
    }

    const QList<PaintedItem> texts = s_texts(s_paint(fixture.instance, palette));
    QCOMPARE(texts.count(), subtitle.isEmpty() ? 1 : 2);
    QCOMPARE(texts.at(0).text, title);
    // The icon box starts at 14 and is 16 wide; the title follows 6 further, at 36. The subtitle
    // has no icon and starts at 14. Other tests use these two left edges to recognise title and
    // subtitle.
    QCOMPARE(texts.at(0).bounds.left(), 36.0);
    QCOMPARE(texts.at(0).pen, palette.textColor());
    if (!subtitle.isEmpty()) {
        QCOMPARE(texts.at(1).text, subtitle);
        QCOMPARE(texts.at(1).bounds.left(), 14.0);
    }
}

void TestSystemViewPainting::classInstanceBadgesAndReserves()
{
    SystemViewThemePalette palette;
    s_fillBodyPalette(palette, true);
    const QString longName = QStringLiteral("Boiler of the third floor with a name far too long for any header");
    ClassInstanceFixture fixture(longName);
    // A short name of its own puts the long class name in the subtitle, which is the text whose
    // right limit is measured first.
    fixture.instance.setname(QStringLiteral("B"));
    const double w = fixture.instance.width();

    // Neither running agents nor conflicts: the subtitle may run up to 12 from the right edge.
    QList<PaintedItem> items = s_paint(fixture.instance, palette);
    QList<PaintedItem> texts = s_texts(items);
    QCOMPARE(texts.count(), 2);
    // The ellipsis shows that the text was really cut. Together with the limits from w - 40 to w -
    // 12, here 160 to 188, it proves that the free width was used and not just respected.
    QVERIFY(texts.at(1).text.endsWith(QChar(0x2026)));
    QVERIFY2(texts.at(1).bounds.right() <= w - 12 + 0.01, qPrintable(QString::number(texts.at(1).bounds.right())));
    QVERIFY(texts.at(1).bounds.right() > w - 40);

    fixture.instance.createRunningAgentInfo(&fixture.peer, &fixture.host, "U1", "a", s_agentDefinition({}), false);
    fixture.instance.createRunningAgentInfo(&fixture.peer, &fixture.host, "U2", "b", s_agentDefinition({}), false);
    QVERIFY(!fixture.instance.hasConflicts());
    items = s_paint(fixture.instance, palette);
    texts = s_texts(items);

    // The count badge, outlined in the active text colour at alpha 102, holds "2".
    const QRectF badge(w - 36, 30, 24, 20);
    bool outlined = false;
    for (const PaintedItem& item : items) {
        // With w at 200 the badge is (164, 30, 24, 20). Other paths are painted too, so it is
        // found by its rectangle, and the flag makes sure it was there.
        if ((item.kind == PaintedItem::Path) && s_sameRect(item.bounds, badge)) {
            QColor outline = palette.activeTextColor();
            outline.setAlpha(102);
            QCOMPARE(item.pen, outline);
            QVERIFY(!item.brush.isValid());
            outlined = true;
        }
    }
    QVERIFY(outlined);
    const PaintedItem* count = s_findText(items, QStringLiteral("2"));
    QVERIFY(count != nullptr);
    QVERIFY(badge.contains(count->bounds.center()));
    QCOMPARE(count->pen, palette.activeTextColor());

    // The subtitle now stops 40 from the right edge; the title keeps its 12.
    const PaintedItem* subtitle = nullptr;
    // Texts are recognised by position because the subtitle is cut and its wording depends on the
    // font.
    for (const PaintedItem& item : texts) {
        if (item.bounds.left() == 14.0)
            subtitle = &item;
    }
    QVERIFY(subtitle != nullptr);
    QVERIFY2(subtitle->bounds.right() <= w - 40 + 0.01, qPrintable(QString::number(subtitle->bounds.right())));

    // A conflict puts the warning badge in (w - 34, 11, 20, 18); a long title then stops 38 from the edge.
    fixture.instance.setname(longName + QStringLiteral(" 2"));
    const auto titleOf = [](const QList<PaintedItem>& painted) {
        for (const PaintedItem& item : s_texts(painted)) {
            if (item.bounds.left() == 36.0)
                return item;
        }
        // If no title is found, an empty item is returned and the check for the ellipsis fails.
        // Items are returned by value because the painted list may be a temporary.
        return PaintedItem{};
    };
    const PaintedItem before = titleOf(s_paint(fixture.instance, palette));
    QVERIFY(before.text.endsWith(QChar(0x2026)));
    // Still without a conflict, the title has to reach past 162, the place where it will stop
    // later. Otherwise the last check of this test would hold without any badge.
    QVERIFY(before.bounds.right() > w - 38);
    QVERIFY(before.bounds.right() <= w - 12 + 0.01);
    const QRectF warning(w - 34, 11, 20, 18);
    const auto badgeShapes = [&](const QList<PaintedItem>& painted) {
        int count = 0;
        // The badge is recognised by its fill inside its rectangle, widened by 1 on each side.
        // Texts are left out, so a glyph inside the badge does not count.
        for (const PaintedItem& item : painted) {
            if ((item.kind != PaintedItem::Text) && warning.adjusted(-1, -1, 1, 1).contains(item.bounds)
                && (item.brush == QColor(0xF5, 0xA6, 0x23)))
                ++count;
        }
        return count;
    };
    // The count of 0 before the conflict makes the later count meaningful: nothing else in that
    // corner has this colour.
    QCOMPARE(badgeShapes(s_paint(fixture.instance, palette)), 0);
    fixture.instance.registerConflicts(QStringLiteral("U1"), {new Conflict()});
    QVERIFY(fixture.instance.hasConflicts());
    items = s_paint(fixture.instance, palette);
    QVERIFY(badgeShapes(items) > 0);
    const PaintedItem after = titleOf(items);
    QVERIFY(after.text.endsWith(QChar(0x2026)));
    QVERIFY2(after.bounds.right() <= w - 38 + 0.01, qPrintable(QString::number(after.bounds.right())));
}

void TestSystemViewPainting::classInstanceHeader_data()
{
    QTest::addColumn<bool>("agent");
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("pattern");

    // An agent gets a filled band, which changes colour while it runs. A plain instance gets a
    // line under the header instead, and a pattern instance gets neither unless it is an agent
    // too.
    QTest::newRow("agent, not running") << true << false << false;
    QTest::newRow("agent, running") << true << true << false;
    QTest::newRow("plain instance") << false << false << false;
    QTest::newRow("pattern instance") << false << false << true;
    QTest::newRow("pattern instance that is an agent") << true << false << true;
}

void TestSystemViewPainting::classInstanceHeader()
{
    QFETCH(bool, agent);
    QFETCH(bool, running);
    QFETCH(bool, pattern);

    SystemViewThemePalette palette;
    s_fillBodyPalette(palette, true);
    ClassInstanceFixture fixture;
    if (pattern)
        fixture.classObject->setpattern(new SystemView(TarnelUtils::generateUUID(), QStringLiteral("Inside")));
    QCOMPARE(fixture.instance.isPatternInstance(), pattern);
    fixture.instance.setisAgent(agent);
    QCOMPARE(fixture.instance.isAgent(), agent);
    if (running)
        fixture.instance.createRunningAgentInfo(&fixture.peer, &fixture.host, "U1", "a", s_agentDefinition({}), false);
    const QColor headerColor =
        palette.colorWithOpacity(SystemDocumentColor::YELLOW, palette.classDefaultHeaderOpacity());
    const QList<PaintedItem> items = s_paint(fixture.instance, palette);

    QList<PaintedItem> bands;
    QList<PaintedItem> lines;
    for (const PaintedItem& item : items) {
        // The band is the full width of 200 and 60 high. The line under the header is recorded as
        // a polygon without height at y 60, so the two cannot be mistaken for each other.
        if ((item.kind == PaintedItem::Path) && s_sameRect(item.bounds, QRectF(0, 0, 200, 60)))
            bands.append(item);
        if ((item.kind == PaintedItem::Polygon) && s_sameRect(item.bounds, QRectF(0, 60, 200, 0)))
            lines.append(item);
    }
    if (agent) {
        QCOMPARE(bands.count(), 1);
        // A running agent replaces the header colour altogether; the colour of the instance no
        // longer shows in the band.
        QCOMPARE(bands.at(0).brush, running ? palette.classAgentOnHeaderColor() : headerColor);
        QVERIFY(lines.isEmpty());
    } else if (pattern) {
        QVERIFY(bands.isEmpty());
        QVERIFY(lines.isEmpty());
    } else {
        QVERIFY(bands.isEmpty());
        QCOMPARE(lines.count(), 1);
        QCOMPARE(lines.at(0).pen, headerColor);
        QCOMPARE(lines.at(0).penWidth, 2.0);
    }
    // The body under it, in the colour at the fill opacity of instances below the first level.
    bool body = false;
    for (const PaintedItem& item : items) {
        // More than one path can cover the whole instance. Those with a pen are outlines and are
        // skipped, and the fill is compared for the rest.
        if ((item.kind == PaintedItem::Path) && s_sameRect(item.bounds, QRectF(0, 0, 200, 160)) && !item.pen.isValid())
            body = (item.brush
                    == palette.colorWithOpacity(SystemDocumentColor::YELLOW, palette.classFillOpacityAtOtherLevels()));
    }
    QVERIFY(body);

    if (pattern) {
        // Below the header of a pattern instance, a vertical gradient from the class colour down to
        // the pattern's base colour.
        palette.setpatternFillGradientBaseColor(QColor(0, 0, 255));
        // At full opacity the gradient can be read from two pixels: near the top the yellow accent
        // has high red and no blue, near the bottom the base colour is pure blue.
        palette.setpatternFillGradientAccentColorOpacity(1);
        const QImage image = s_paintImage(fixture.instance, palette, QSize(200, 160));
        // y 65 is just under the header that ends at 60, and y 152 is close to the lower edge at
        // 160. Blending lets neither be the pure colour, hence limits instead of exact values.
        const QColor top = image.pixelColor(100, 65);
        const QColor bottom = image.pixelColor(100, 152);
        QVERIFY2(top.red() > 150 && top.blue() < 60, qPrintable(top.name()));
        QVERIFY2(bottom.red() < 60 && bottom.blue() > 190, qPrintable(bottom.name()));
    }
}

void TestSystemViewPainting::classInstancePixels_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("dark") << true;
    QTest::newRow("light") << false;
}

void TestSystemViewPainting::classInstancePixels()
{
    QFETCH(bool, dark);

    SystemViewThemePalette palette;
    s_fillBodyPalette(palette, dark);
    ClassInstanceFixture fixture;
    const QColor raw = palette.rawColor(SystemDocumentColor::YELLOW);
    // The expected colours follow the layers: first the body over the window, then the header
    // colour over the body. In the dark scheme (200, 180, 0) at 0.35 over (20, 20, 30) gives about
    // (83, 76, 20).
    const QColor bodyColor = SystemViewThemePalette::alphaCompositing(palette.windowColor(), raw,
                                                                      palette.classFillOpacityAtOtherLevels());
    const QColor overBody =
        SystemViewThemePalette::alphaCompositing(bodyColor, raw, palette.classDefaultHeaderOpacity());

    // A plain instance: the body everywhere, the header colour on the line at y 60 only.
    QImage image = s_paintImage(fixture.instance, palette, QSize(200, 160));
    QVERIFY2(s_closeColor(image.pixelColor(100, 120), bodyColor), qPrintable(image.pixelColor(100, 120).name()));
    // This point lies in the header area but off the texts. For a plain instance it has to show
    // the body colour; for an agent, the same point shows the band.
    QVERIFY2(s_closeColor(image.pixelColor(180, 45), bodyColor), qPrintable(image.pixelColor(180, 45).name()));
    QVERIFY2(s_closeColor(image.pixelColor(100, 60), overBody), qPrintable(image.pixelColor(100, 60).name()));

    // An agent: the whole header band in the header colour, the line is gone.
    fixture.instance.setisAgent(true);
    image = s_paintImage(fixture.instance, palette, QSize(200, 160));
    QVERIFY2(s_closeColor(image.pixelColor(180, 45), overBody), qPrintable(image.pixelColor(180, 45).name()));
    // y 62 is just below the place of the line, so a line still painted for the agent, or a band
    // that is too high, would be seen here.
    QVERIFY2(s_closeColor(image.pixelColor(100, 62), bodyColor), qPrintable(image.pixelColor(100, 62).name()));

    // An active simulation hatches the header. The strongest stripe shows the pattern's opacity: light
    // stripes at 0.7 on a light header that runs no agent, at 0.2 in the dark scheme; dark stripes at
    // 0.2 once an agent runs. Measured on the blue channel, in a part of the band without text or badge.
    const auto blueRange = [](const QImage& painted) {
        int low = 255;
        int high = 0;
        for (int y = 3; y < 28; ++y) {
            for (int x = 150; x < 190; ++x) {
                low = std::min(low, painted.pixelColor(x, y).blue());
                high = std::max(high, painted.pixelColor(x, y).blue());
            }
        }
        return std::pair<int, int>(low, high);
    };
    const int plainBlue = image.pixelColor(170, 15).blue();
    // Without a simulation the lowest and highest blue are the same, so any later spread comes
    // from the stripes and not from something else in this part.
    QVERIFY(blueRange(image) == std::make_pair(plainBlue, plainBlue));
    fixture.instance.setsimulationActive(true);
    const int lightest = blueRange(s_paintImage(fixture.instance, palette, QSize(200, 160))).second;
    // White at opacity a turns a blue of b into b + a × (255 - b), so this quotient gives back a.
    // The maximum is used because smoothed edges of the stripes are weaker than their middle.
    const double brightening = double(lightest - plainBlue) / (255 - plainBlue);
    if (dark)
        QVERIFY2(brightening > 0.15 && brightening < 0.25, qPrintable(QString::number(brightening)));
    else
        QVERIFY2(brightening > 0.6 && brightening < 0.8, qPrintable(QString::number(brightening)));

    // An opaque, known header colour makes the second half independent of the scheme: the blue is
    // 200 before any stripe is drawn.
    palette.setclassAgentOnHeaderColor(QColor(200, 200, 200));
    fixture.instance.createRunningAgentInfo(&fixture.peer, &fixture.host, "U1", "a", s_agentDefinition({}), false);
    fixture.instance.setsimulationActive(false);
    QCOMPARE(s_paintImage(fixture.instance, palette, QSize(200, 160)).pixelColor(170, 15), QColor(200, 200, 200));
    fixture.instance.setsimulationActive(true);
    const std::pair<int, int> running = blueRange(s_paintImage(fixture.instance, palette, QSize(200, 160)));
    // The brightest value has not moved, so there are no light stripes any more once an agent
    // runs.
    QCOMPARE(running.second, 200);
    // Black at opacity a turns 200 into 200 × (1 - a). An opacity of 0.2 gives 160 as the darkest
    // value and 40 / 200 = 0.2 here.
    const double darkening = double(200 - running.first) / 200;
    QVERIFY2(darkening > 0.15 && darkening < 0.25, qPrintable(QString::number(darkening)));
}

void TestSystemViewPainting::classInstanceGlow_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("agent");
    QTest::addColumn<int>("color");
    QTest::addColumn<bool>("firstLevel");
    QTest::addColumn<bool>("colorAsWindow"); // the raw colour of YELLOW is the window colour
    QTest::addColumn<int>("channel"); // 1 green (GREY), 2 blue (DARK_GREY), 3 red (YELLOW), 0 none

    const int none = int(SystemDocumentColor::NONE);
    const int yellow = int(SystemDocumentColor::YELLOW);
    // Without a colour of its own the instance glows in a grey that depends on the scheme, so the
    // glow shows in both.
    QTest::newRow("no colour, dark: GREY") << true << false << none << false << false << 1;
    QTest::newRow("no colour, light: DARK_GREY") << false << false << none << false << false << 2;
    QTest::newRow("own colour") << true << false << yellow << false << false << 3;
    QTest::newRow("own colour at the first level") << true << false << yellow << true << false << 3;
    QTest::newRow("an agent never glows") << true << true << yellow << false << false << 0;
    // At the first level a glow in the colour of the window could not be seen, so the same greys
    // step in. Deeper down the colour is kept, and black on a black window leaves the pixel black,
    // hence channel 0 in the last row.
    QTest::newRow("first level, colour of the window, dark: GREY") << true << false << yellow << true << true << 1;
    QTest::newRow("first level, colour of the window, light: DARK_GREY")
        << false << false << yellow << true << true << 2;
    QTest::newRow("deeper, colour of the window: kept") << true << false << yellow << false << true << 0;
}

void TestSystemViewPainting::classInstanceGlow()
{
    QFETCH(bool, dark);
    QFETCH(bool, agent);
    QFETCH(int, color);
    QFETCH(bool, firstLevel);
    QFETCH(bool, colorAsWindow);
    QFETCH(int, channel);

    SystemViewThemePalette palette;
    s_fillBodyPalette(palette, dark);
    // On a black window any channel above 0 must come from the glow. This has to be set before the
    // yellow below copies the window colour.
    palette.setwindowColor(QColor(0, 0, 0));
    if (colorAsWindow)
        palette.setyellow(palette.windowColor());
    TestClassType classObject(QStringLiteral("Boiler"));
    SystemView view(TarnelUtils::generateUUID(), QStringLiteral("Glow"));
    auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), &classObject);
    std::unique_ptr<SystemViewClassInstance> owned;
    // At the first level the root of the view takes the instance; otherwise the smart pointer owns
    // it. It is declared after the view and the class, so the instance is destroyed before both.
    if (firstLevel)
        view.rootInstance()->addInstances({instance});
    else
        owned.reset(instance);
    QCOMPARE(instance->isAtFirstLevel(), firstLevel);
    instance->setsize(200, 160);
    instance->setcolor(SystemDocumentColor::Value(color));
    instance->setisAgent(agent);
    // The offset of 20 leaves room in the 240 × 200 image for a contour of 12 on every side. The
    // pixel at x 17 is 3 left of the edge, inside that contour and outside the body.
    instance->setposition(20, 20);
    instance->setcontainsRunningAgents(true);

    // Just outside the left edge, inside the 12-unit contour.
    const QColor outside = s_paintImage(*instance, palette, QSize(240, 200)).pixelColor(17, 100);
    switch (channel) {
    case 0:
        QCOMPARE(outside, QColor(0, 0, 0));
        break;
    case 1:
        QVERIFY2(outside.green() > 0 && outside.blue() == 0 && outside.red() == 0, qPrintable(outside.name()));
        break;
    case 2:
        QVERIFY2(outside.blue() > 0 && outside.green() == 0 && outside.red() == 0, qPrintable(outside.name()));
        break;
    // For yellow only red is checked: the colour has a green part too, so green cannot be ruled
    // out as it is for dark grey.
    default:
        QVERIFY2(outside.red() > 0, qPrintable(outside.name()));
        break;
    }
}

void TestSystemViewPainting::classInstanceIconGlyphs()
{
    QVERIFY(!SystemViewClassInstance::iconGlyphInFont(SystemDocumentIcon::nameInFont(SystemDocumentIcon::ICON_CLASS))
                 .isEmpty());
    // The name in the warning is in lower case although the one asked for is not: the lookup
    // ignores case by lowering the name first. An unknown name gives an empty string and not a
    // substitute glyph.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^Icon \"icondoesnotexist\" not found in orvsystem-icons font$"));
    QVERIFY(SystemViewClassInstance::iconGlyphInFont(QStringLiteral("iconDoesNotExist")).isEmpty());

    // The instance's icon is drawn in the text colour, centred in (14, 10, 16, 16).
    SystemViewThemePalette palette;
    s_fillBodyPalette(palette, true);
    ClassInstanceFixture fixture;
    const QString glyph =
        SystemViewClassInstance::iconGlyphInFont(SystemDocumentIcon::nameInFont(fixture.instance.icon()));
    const QList<PaintedItem> items = s_paint(fixture.instance, palette);
    // The search runs over the full list, since s_texts() drops glyphs from the private use range.
    const PaintedItem* icon = s_findText(items, glyph);
    QVERIFY(icon != nullptr);
    // The bounds of a text come from the font and need not be centred exactly on the visible
    // glyph, hence the tolerance of 4 across and 8 down.
    QVERIFY(QRectF(14, 10, 16, 16).adjusted(-4, -8, 4, 8).contains(icon->bounds.center()));
    QCOMPARE(icon->pen, palette.textColor());
}

void TestSystemViewPainting::classInstanceIOLabelsAndPoints()
{
    SystemViewThemePalette palette;
    s_fillBodyPalette(palette, true);
    const QString longText = QStringLiteral("a name long enough to be cut in any column of the box");
    ClassInstanceFixture fixture;
    SystemViewClassInstance& instance = fixture.instance;
    for (const QString& name : {QStringLiteral("A"), QStringLiteral("B")}) {
        // An IO is declared in the class first and then added to the instance under the same name.
        // The first letter identifies the label later, since the rest of the name gets cut.
        fixture.classObject->addIO(IOType::INPUT, name + longText);
        instance.addClassIO(IOType::INPUT, name + longText, -1);
    }
    for (const QString& name : {QStringLiteral("D"), QStringLiteral("E")}) {
        fixture.classObject->addIO(IOType::OUTPUT, name + longText);
        instance.addClassIO(IOType::OUTPUT, name + longText, -1);
    }
    instance.setsize(300, 220);
    // The agent's input comes after the two class inputs, on the third row. With two outputs
    // nothing stands opposite, so its label may use the full width.
    instance.addAgentIO(instance.createAgentIO(IOType::INPUT, QStringLiteral("C") + longText, IOValueType::STRING), -1);
    SystemViewIO in(IOType::INPUT, "in", IOValueType::INTEGER, false);
    SystemViewIO out(IOType::OUTPUT, "out", IOValueType::INTEGER, false);
    SystemViewIO* implicit = instance.addImplicitIO(&in, &out);
    QVERIFY(implicit != nullptr);
    QVERIFY(implicit->isInput());
    // The count of 2 covers the class inputs; the agent input and the implicit one are kept apart
    // from them.
    QCOMPARE(instance.inputsAsReference().count(), 2);
    QCOMPARE(instance.outputsAsReference().count(), 2);

    const double w = 300;
    const QList<PaintedItem> items = s_paint(instance, palette);
    const QList<PaintedItem> texts = s_texts(items);
    QCOMPARE(texts.count(), 1 + 5); // the title and the five labels
    QHash<QChar, PaintedItem> labels;
    // A later text replaces an earlier one with the same first character. That matters for B,
    // since the title begins with it too: the label is painted after the title and wins. Outputs
    // are cut at their start and begin with the ellipsis, so they are not looked up here.
    for (const PaintedItem& item : texts)
        labels.insert(item.text.at(0), item);
    QVERIFY(labels.contains('A') && labels.contains('B') && labels.contains('C'));
    // With a width of 300, half a row ends at 14 + 150 - 16 = 148 and a full one at 14 + 272 =
    // 286. A and B face the outputs D and E and must stop at 148; C is alone and must go past it.
    const double halfRight = 14 + (w / 2 - 16);
    QVERIFY(labels.value('A').bounds.right() <= halfRight + 0.01);
    QVERIFY(labels.value('B').bounds.right() <= halfRight + 0.01);
    QVERIFY(labels.value('C').bounds.right() > halfRight);
    QVERIFY(labels.value('C').bounds.right() <= 14 + (w - 28) + 0.01);
    // The implicit IO has a connection point on the fourth row and no label.
    const double row3 = instance.iosTopMargin() + instance.contentTopMargin() + 11 + 3 * 22;
    bool implicitPoint = false;
    int ellipses = 0;
    for (const PaintedItem& item : items) {
        // The bar of an implicit IO is recorded as a rectangle centred on the left edge. Rows are
        // 22 high, so the fourth centre is 11 + 66 = 77 below the margins.
        if ((item.kind == PaintedItem::Rect) && qAbs(item.bounds.center().x()) < 0.01
            && qAbs(item.bounds.center().y() - row3) < 0.01)
            implicitPoint = true;
        if (item.kind == PaintedItem::Ellipse)
            ++ellipses;
    }
    QVERIFY(implicitPoint);
    // Five discs: three inputs with a name and two outputs. The implicit input is not among them.
    QCOMPARE(ellipses, 5);

    // With a running agent, the label of a declared input that no running agent has shows as missing.
    instance.createRunningAgentInfo(&fixture.peer, &fixture.host, "U1", "a",
                                    s_agentDefinition({QStringLiteral("A") + longText}), false);
    QVERIFY(instance.inputsAsReference().toList().at(0)->isInRunningInstance());
    QVERIFY(!instance.inputsAsReference().toList().at(1)->isInRunningInstance());
    labels.clear();
    for (const PaintedItem& item : s_texts(s_paint(instance, palette)))
        labels.insert(item.text.at(0), item);
    QCOMPARE(labels.value('A').pen, palette.ioTextColor());
    QCOMPARE(labels.value('B').pen, palette.missingIoTextColor());
}

// The class IOs an instance has not made yet are painted as made ones, and painting makes none, on whichever
// thread it runs (previews are painted on the scene graph's render thread).
void TestSystemViewPainting::classIOsPaintedBeforeBeingMade()
{
    // An object made on the painting thread for the instance would be refused as its child, with this warning.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("different thread")));
    // The class declares two inputs and one output, but neither instance has IO objects at first.
    // One instance is left that way, the other serves as the reference.
    SystemViewThemePalette palette;
    s_fillBodyPalette(palette, true);
    TestClassType type(QStringLiteral("Boiler"));
    type.addIO(IOType::INPUT, QStringLiteral("level"), IOValueType::INTEGER);
    type.addIO(IOType::INPUT, QStringLiteral("label"), IOValueType::STRING);
    type.addIO(IOType::OUTPUT, QStringLiteral("alarm"), IOValueType::IMPULSION);
    SystemViewClassInstance unmade(TarnelUtils::generateUUID(), &type);
    SystemViewClassInstance made(TarnelUtils::generateUUID(), &type);
    for (SystemViewClassInstance* instance : {&unmade, &made}) {
        instance->setsize(300, 200);
        instance->setcolor(SystemDocumentColor::YELLOW);
    }
    // Asking for the IOs is what makes them, so these two checks also prepare the second instance.
    // The same call on the first one would spoil the test.
    QCOMPARE(made.classIOs(IOType::INPUT).count(), 2);
    QCOMPARE(made.classIOs(IOType::OUTPUT).count(), 1);
    const auto sameItems = [](const QList<PaintedItem>& actual, const QList<PaintedItem>& expected) {
        // Inside a lambda a failed QCOMPARE() leaves just the lambda. The count comes first so
        // that the loop does not run past the end of the shorter list.
        QCOMPARE(actual.count(), expected.count());
        for (qsizetype index = 0; index < actual.count(); ++index) {
            const PaintedItem& a = actual.at(index);
            const PaintedItem& e = expected.at(index);
            QCOMPARE(a.kind, e.kind);
            QVERIFY2(s_sameRect(a.bounds, e.bounds), qPrintable(QStringLiteral("item %1").arg(index)));
            QCOMPARE(a.pen, e.pen);
            QCOMPARE(a.brush, e.brush);
            QCOMPARE(a.text, e.text);
        }
    };
    const auto paintedOnAnotherThread = [&palette](const SystemViewClassInstance& instance) {
        QList<PaintedItem> items;
        // The calling thread waits in join() while the other one paints, so the instance and the
        // list are not used by two threads at once.
        std::thread painting([&]() { items = s_paint(instance, palette); });
        painting.join();
        return items;
    };

    const QList<PaintedItem> items = paintedOnAnotherThread(unmade);
    // IO objects of an instance are its QObject children, so an empty result shows that painting
    // made none.
    QVERIFY(unmade.findChildren<SystemViewIO*>().isEmpty());
    QCOMPARE(s_texts(items).count(), 1 + 3); // the title and the three labels
    sameItems(items, s_paint(made, palette));
    // The test goes on after a failure inside the lambda unless it is asked here; the second half
    // would then report follow-up errors.
    if (QTest::currentTestFailed())
        return;

    // With a running agent (its outputs are then made), an input no running agent has is dimmed the same way.
    Host host(QStringLiteral("127.0.0.1"), QStringLiteral("box"));
    Peer peer(&host, QStringLiteral("agent"));
    for (SystemViewClassInstance* instance : {&unmade, &made})
        instance->createRunningAgentInfo(&peer, &host, "U1", "a", s_agentDefinition({QStringLiteral("level")}), false);
    const QList<PaintedItem> running = paintedOnAnotherThread(unmade);
    // The count is known without the IO objects: two inputs are reported, while the next line
    // finds the output as the sole IO child.
    QCOMPARE(unmade.classIOCount(IOType::INPUT), 2);
    QCOMPARE(unmade.findChildren<SystemViewIO*>().count(), 1); // the output
    sameItems(running, s_paint(made, palette));
    // The agent has the input "level" but not "label". Each must get its text colour from names
    // alone, since this instance has no input objects that could carry the state.
    const PaintedItem* missing = s_findText(running, QStringLiteral("label"));
    QVERIFY(missing != nullptr);
    QCOMPARE(missing->pen, palette.missingIoTextColor());
    QCOMPARE(s_findText(running, QStringLiteral("level"))->pen, palette.ioTextColor());
}

void TestSystemViewPainting::classInstanceTriggersAndTaskLabel_data()
{
    QTest::addColumn<bool>("withOut");
    QTest::addColumn<bool>("inLinked");
    QTest::addColumn<bool>("outLinked");
    QTest::addColumn<bool>("bothToDescendants");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("label");

    // The label needs a trigger output and a linked input, and it is left out when both triggers
    // are linked to descendants. A linked output is not required, as the second row shows.
    QTest::newRow("unlinked triggers") << true << false << false << false << false << false;
    QTest::newRow("linked input, idle") << true << true << false << false << false << true;
    QTest::newRow("linked input, running") << true << true << true << false << true << true;
    QTest::newRow("both linked to descendants") << true << true << true << true << false << false;
    QTest::newRow("no trigger output") << false << true << false << false << false << false;
}

void TestSystemViewPainting::classInstanceTriggersAndTaskLabel()
{
    QFETCH(bool, withOut);
    QFETCH(bool, inLinked);
    QFETCH(bool, outLinked);
    QFETCH(bool, bothToDescendants);
    QFETCH(bool, active);
    QFETCH(bool, label);

    SystemViewThemePalette palette;
    s_fillBodyPalette(palette, true);
    ClassInstanceFixture fixture;
    SystemViewClassInstance& instance = fixture.instance;
    auto* triggerIn = new SystemViewTriggerIO(true, &instance);
    instance.settriggerIn(triggerIn);
    SystemViewTriggerIO* triggerOut = nullptr;
    if (withOut) {
        triggerOut = new SystemViewTriggerIO(false, &instance);
        instance.settriggerOut(triggerOut);
    } else {
        instance.settriggerOut(nullptr);
    }
    // Raising the counters stands in for real links, so no second instance is needed. Rows that
    // ask for a linked output, or for links to descendants, must also have withOut set, because
    // triggerOut is null otherwise.
    if (inLinked)
        triggerIn->incrementLinksCountAsDestination();
    if (outLinked)
        triggerOut->incrementLinksCountAsSource();
    if (bothToDescendants) {
        triggerIn->incrementLinksToDescendantCount();
        triggerOut->incrementLinksToDescendantCount();
    }
    instance.setsimulationDurationStr(QStringLiteral("00:05.000"));
    instance.setsimulationCountdownStr(QStringLiteral("00:02.500"));
    instance.setsimulationActive(active);

    const QList<PaintedItem> items = s_paint(instance, palette);
    QList<QPointF> triggers;
    for (const PaintedItem& item : s_ofKind(items, PaintedItem::Polygon)) {
        // The fill tells trigger points from other polygons, such as the line under the header. An
        // unlinked trigger is expected to leave nothing in this colour.
        if (item.brush == palette.ioTrigger())
            triggers.append(item.bounds.center());
    }
    QList<QPointF> expected;
    if (inLinked)
        expected.append(QPointF(0, 60));
    if (outLinked)
        expected.append(QPointF(200, 60));
    // Both triggers sit at y 60, where the header ends, on the left and right edges. The lists are
    // compared in order, so the input has to be painted before the output.
    QCOMPARE(triggers, expected);

    // The box is centred across the instance: 50 + 100 / 2 = 100, half of 200.
    const QRectF box(50, 49, 100, 20);
    const PaintedItem* boxItem = nullptr;
    for (const PaintedItem& item : items) {
        if ((item.kind == PaintedItem::Path) && s_sameRect(item.bounds, box))
            boxItem = &item;
    }
    // While the simulation runs the countdown is shown, otherwise the full duration. The two
    // strings differ, so finding the right one also proves the other was not used.
    const PaintedItem* text = s_findText(items, active ? QStringLiteral("00:02.500") : QStringLiteral("00:05.000"));
    // Box and text are compared with the expectation separately, so neither may appear without the
    // other. The pointers are not used until the label is known to exist.
    QCOMPARE(boxItem != nullptr, label);
    QCOMPARE(text != nullptr, label);
    if (label) {
        QCOMPARE(boxItem->brush, active ? QColor(228, 228, 228) : QColor(28, 29, 38));
        QCOMPARE(boxItem->pen, QColor(55, 57, 64, 153));
        QCOMPARE(text->pen, active ? QColor(55, 57, 64) : QColor(Qt::white));
        QVERIFY(box.contains(text->bounds.center()));
    }
}

void TestSystemViewPainting::toolDefaultBody()
{
    SystemViewThemePalette palette;
    s_fillBodyPalette(palette, true);
    SystemViewToolInstance tool(TarnelUtils::generateUUID(), "tool-uuid", "Splitter");
    tool.setsize(120, 80);

    // Without controller: the filled body and the name, no IO.
    QList<PaintedItem> items = s_paint(tool, palette);
    QCOMPARE(s_ofKind(items, PaintedItem::Ellipse).count(), 0);
    QCOMPARE(s_ofKind(items, PaintedItem::Polygon).count(), 0);
    const QList<PaintedItem> paths = s_ofKind(items, PaintedItem::Path);
    // A single path means the default call paints the body without an outline; the outline is
    // asked for further down.
    QCOMPARE(paths.count(), 1);
    QVERIFY(s_sameRect(paths.at(0).bounds, QRectF(0, 0, 120, 80)));
    QCOMPARE(paths.at(0).brush, palette.toolDefaultFillColor());
    QVERIFY(!paths.at(0).pen.isValid());
    const PaintedItem* name = s_findText(items, QStringLiteral("Splitter"));
    QVERIFY(name != nullptr);
    QCOMPARE(name->pen, palette.textColor());

    // The outline lies 0.5 outside the body, in the window colour.
    PaintRecorder recorder;
    {
        QPainter painter(&recorder);
        tool.defaultPaintInstance(painter, palette, false, true, true, true);
    }
    const QList<PaintedItem> outlined = s_ofKind(recorder.items(), PaintedItem::Path);
    QCOMPARE(outlined.count(), 2);
    // Half a unit on each side turns 120 × 80 into 121 × 81. The outline is recorded first and the
    // body after it.
    QVERIFY(s_sameRect(outlined.at(0).bounds, QRectF(-0.5, -0.5, 121, 81)));
    QCOMPARE(outlined.at(0).pen, palette.windowColor());
    QVERIFY(!outlined.at(0).brush.isValid());
    QCOMPARE(s_ofKind(recorder.items(), PaintedItem::Text).count(), 0);
}

void TestSystemViewPainting::toolCollapsedMarkers()
{
    SystemViewThemePalette palette;
    s_fillBodyPalette(palette, true);
    SystemViewToolInstance tool(TarnelUtils::generateUUID(), "tool-uuid", "Tool");
    tool.setsize(100, 60);
    // Its custom painting is off by default, so the tool paints itself and the controller merely
    // supplies the IOs.
    auto* controller = new PaintingToolController(&tool);
    tool.setcontroller(controller);
    controller->createInput("a", IOValueType::INTEGER);
    controller->createInput("b", IOValueType::INTEGER);
    controller->setHasTriggerOut(true);
    tool.setisExpanded(false, true);
    QVERIFY(!tool.isExpanded());

    // Two inputs: one gathered marker; a trigger output alone: that trigger.
    QList<PaintedItem> items = s_paint(tool, palette);
    const QList<PaintedItem> ellipses = s_ofKind(items, PaintedItem::Ellipse);
    // Two collapsed inputs share one marker at half the height, 60 / 2 = 30, in a colour that
    // belongs to no IO type. On the other side a single IO has nothing to be gathered with, so its
    // own shape is kept.
    QCOMPARE(ellipses.count(), 1);
    QCOMPARE(ellipses.at(0).bounds.center(), QPointF(0, 30));
    QCOMPARE(ellipses.at(0).brush, palette.collapsedIOsFeedbackColor());
    const QList<PaintedItem> polygons = s_ofKind(items, PaintedItem::Polygon);
    QCOMPARE(polygons.count(), 1);
    QCOMPARE(polygons.at(0).bounds.center(), QPointF(100, 30));
    QCOMPARE(s_texts(items).count(), 1); // the name only

    // Without connection points there is nowhere to put the labels.
    PaintRecorder recorder;
    // The warning is announced before the call that causes it, and it has to come. The call asks
    // for labels but not for connection points, so a collapsed tool has no place for them.
    QTest::ignoreMessage(QtWarningMsg, "SystemViewToolInstance::defaultPaintInstance: tool is collapsed and we don't "
                                       "know where to paint IOs labels");
    {
        QPainter painter(&recorder);
        tool.defaultPaintInstance(painter, palette, true, false, true, false);
    }
    QCOMPARE(s_ofKind(recorder.items(), PaintedItem::Ellipse).count(), 0);
    QCOMPARE(s_ofKind(recorder.items(), PaintedItem::Polygon).count(), 0);
}

void TestSystemViewPainting::toolExpandedRows()
{
    SystemViewThemePalette palette;
    s_fillBodyPalette(palette, true);
    SystemViewToolInstance tool(TarnelUtils::generateUUID(), "tool-uuid", "Tool");
    tool.setsize(100, 100);
    auto* controller = new PaintingToolController(&tool);
    tool.setcontroller(controller);
    SystemViewIO* a = controller->createInput("a", IOValueType::INTEGER);
    SystemViewIO* b = controller->createInput("b", IOValueType::STRING);
    controller->setHasTriggerIn(true);
    QVERIFY(tool.isExpanded());

    // Trigger row first, then the inputs, where links meet them (y 28, 50, 72).
    const QList<PaintedItem> items = s_paint(tool, palette);
    QList<std::pair<PaintedItem::Kind, QPointF>> points;
    for (const PaintedItem& item : items) {
        if ((item.kind == PaintedItem::Polygon) || (item.kind == PaintedItem::Ellipse))
            points.append({item.kind, item.bounds.center()});
    }
    // Rows are 22 apart: 28 for the trigger, then 28 + 22 = 50 and 50 + 22 = 72 for the inputs in
    // the order they were created.
    const QList<std::pair<PaintedItem::Kind, QPointF>> expected = {{PaintedItem::Polygon, QPointF(0, 28)},
                                                                    {PaintedItem::Ellipse, QPointF(0, 50)},
                                                                    {PaintedItem::Ellipse, QPointF(0, 72)}};
    QCOMPARE(points, expected);
    // Links ask this method for their end points, so it has to agree with the places where the
    // discs were really painted.
    QCOMPARE(tool.getPaintPositionOfTriggerOrIO(a), QPointF(0, 50));
    QCOMPARE(tool.getPaintPositionOfTriggerOrIO(b), QPointF(0, 72));
    // Both labels, alone on their rows.
    QVERIFY(s_findText(items, "a") != nullptr);
    QVERIFY(s_findText(items, "b") != nullptr);

    // A label that shares its row index (the trigger row counts) with a row of the other column gets
    // half the width; one alone on its row, the whole width.
    const QString longText = QStringLiteral("a name long enough to be cut in any column of the box");
    SystemViewToolInstance wide(TarnelUtils::generateUUID(), "tool-uuid", "Tool");
    wide.setsize(300, 160);
    auto* wideController = new PaintingToolController(&wide);
    wide.setcontroller(wideController);
    // The trigger input takes row 0 on the left, which moves A and B to rows 1 and 2. On the right
    // there is no trigger, so C and D start at row 0. C therefore faces the trigger, A faces D,
    // and B is alone.
    wideController->setHasTriggerIn(true);
    QList<SystemViewIO*> ios;
    for (const QString& name : {QStringLiteral("A"), QStringLiteral("B")})
        ios.append(wideController->createInput(name + longText, IOValueType::INTEGER)); // rows 1 and 2
    for (const QString& name : {QStringLiteral("C"), QStringLiteral("D")})
        ios.append(wideController->createOutput(longText + name, IOValueType::INTEGER)); // rows 0 and 1
    // Input labels keep their start, output labels their end.
    QHash<QChar, PaintedItem> labels;
    for (const PaintedItem& item : s_texts(s_paint(wide, palette))) {
        // A leading ellipsis marks an output label, which keeps its last letter; an input label
        // keeps its first. The names were built with the letter at the end that survives.
        if (item.text != QStringLiteral("Tool"))
            labels.insert(item.text.startsWith(QChar(0x2026)) ? item.text.back() : item.text.front(), item);
    }
    QCOMPARE(labels.count(), 4);
    const auto halfBox = [&](int k) {
        // The first two entries are the inputs. Half of the 300 wide tool is 150, which gives
        // label boxes that end at 14 + 134 = 148 on the left and begin at 286 - 134 = 152 on the
        // right.
        return SystemViewBaseInstance::ioLabelRect(k < 2, wide.getPaintPositionOfTriggerOrIO(ios.at(k)), 150, false,
                                                   0);
    };
    QVERIFY(labels.value('A').bounds.right() <= halfBox(0).right() + 0.01);
    // Being longer than the half box shows that B really got more room. The upper limit is the
    // full width with the large inset, 14 + 272 = 286.
    QVERIFY(labels.value('B').bounds.right() > halfBox(1).right());
    QVERIFY(labels.value('B').bounds.right()
            <= SystemViewBaseInstance::ioLabelRect(true, wide.getPaintPositionOfTriggerOrIO(ios.at(1)), 300, true, 0)
                       .right()
                   + 0.01);
    QVERIFY(labels.value('C').bounds.left() >= halfBox(2).left() - 0.01);
    QVERIFY(labels.value('D').bounds.left() >= halfBox(3).left() - 0.01);
}

void TestSystemViewPainting::toolCustomPaint()
{
    SystemViewThemePalette palette;
    s_fillBodyPalette(palette, true);
    SystemViewToolInstance tool(TarnelUtils::generateUUID(), "tool-uuid", "Tool");
    tool.setsize(100, 100);
    auto* controller = new PaintingToolController(&tool);
    // The flag is set before the controller is handed over, so the tool sees a custom painter from
    // the start.
    controller->customPaint = true;
    tool.setcontroller(controller);

    const QList<PaintedItem> items = s_paint(tool, palette);
    QCOMPARE(controller->paintCalls, 1);
    // The one item is the controller's ellipse: neither the body nor the name of the default
    // painting is added to it.
    QCOMPARE(items.count(), 1);
    QCOMPARE(items.at(0).kind, PaintedItem::Ellipse);
}

void TestSystemViewPainting::groupToolBackgroundAndImplicitIOs()
{
    SystemViewThemePalette palette;
    s_fillBodyPalette(palette, true);
    SystemViewGroupToolInstance group(TarnelUtils::generateUUID(), "container-uuid", "Container");
    group.setsize(160, 200);
    SystemViewIO in(IOType::INPUT, "in", IOValueType::INTEGER, false);
    SystemViewIO out(IOType::OUTPUT, "out", IOValueType::INTEGER, false);
    group.addImplicitIO(&in, &out);
    group.addImplicitIO(&in, &out);
    // The ends are given the other way round in the third call. Which side an implicit IO lands on
    // is left open here; the test reads the counts from the group and requires a total of 3.
    group.addImplicitIO(&out, &in);
    const qsizetype inputs = group.implicitInputsAsReference().count();
    const qsizetype outputs = group.implicitOutputsAsReference().count();
    QCOMPARE(inputs + outputs, 3);

    const QList<PaintedItem> items = s_paint(group, palette);
    // Without controller: a black outline, 1 wide, no fill.
    QVERIFY(!items.isEmpty());
    QCOMPARE(items.at(0).kind, PaintedItem::Rect);
    QVERIFY(s_sameRect(items.at(0).bounds, QRectF(0, 0, 160, 200)));
    QCOMPARE(items.at(0).pen, QColor(Qt::black));
    QVERIFY(!items.at(0).brush.isValid());

    // The first row is centred 11 below the margins, half of the row height of 22, which is the
    // same layout as for the rows of a class instance.
    const double first = group.iosTopMargin() + group.contentTopMargin() + 11;
    QList<QPointF> expected;
    for (qsizetype k = 0; k < inputs; ++k)
        expected.append(QPointF(0, first + double(k) * 22));
    // Outputs come after the inputs and start again from the first row, on the right edge at x
    // 160.
    for (qsizetype k = 0; k < outputs; ++k)
        expected.append(QPointF(160, first + double(k) * 22));
    QList<QPointF> points;
    // The outline is skipped, and whatever follows must be connection points. A name or a label in
    // the list would make it longer than expected and fail the comparison.
    for (const PaintedItem& item : items.mid(1))
        points.append(item.bounds.center());
    QCOMPARE(points, expected);
}

// The moc output included below contains the slot table through which QTest finds the tests and
// their _data() functions.
QTEST_MAIN(TestSystemViewPainting)
#include "tst_systemviewpainting.moc"
