#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include <memory>

#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewrootinstance.h>
#include <TarnelFramework/document/views/systemviewtriggerio.h>
#include <TarnelFramework/document/views/systemviewwildcardio.h>
#include <TarnelFramework/systemview/cubicbezierutils.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>

#include "paintrecorder.h"
#include "systemviewtestinstances.h"

// Every colour of the palette that painting reads, each one distinct.
static void s_fillPalette(SystemViewThemePalette& palette)
{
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

// A box whose IO point is its middle, so that link ends are easy to place.
static TestInstance* s_box(double x, double y, double width = 20, double height = 20)
{
    auto* box = new TestInstance;
    box->setposition(x, y);
    box->setsize(width, height);
    return box;
}

static QList<PaintedItem> s_paint(const SystemViewBaseInstance& instance, const SystemViewThemePalette& palette)
{
    PaintRecorder recorder;
    {
        QPainter painter(&recorder);
        instance.renderToPainter(painter, palette);
    }
    return recorder.items();
}

// The control points of the one cubic segment of a recorded link.
static std::pair<QPointF, QPointF> s_controlPoints(const PaintedItem& item)
{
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
};

void TestSystemViewPainting::controlPoints_data()
{
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QPointF>("first");
    QTest::addColumn<QPointF>("second");

    QTest::newRow("forward") << QPointF(0, 0) << QPointF(300, 40) << true << QPointF(150, 0) << QPointF(150, 40);
    QTest::newRow("short pull is 25") << QPointF(0, 0) << QPointF(20, 0) << true << QPointF(25, 0) << QPointF(-5, 0);
    QTest::newRow("backward, close: loop down")
        << QPointF(0, 0) << QPointF(-200, 100) << true << QPointF(100, 187.5) << QPointF(-300, 287.5);
    QTest::newRow("backward, far: half the distance")
        << QPointF(0, 0) << QPointF(-200, -300) << true << QPointF(150, -150) << QPointF(-350, -150);
    QTest::newRow("backward, level: loop up")
        << QPointF(0, 0) << QPointF(-200, 0) << true << QPointF(100, -187.5) << QPointF(-300, -187.5);
    QTest::newRow("backward, far below")
        << QPointF(10, 10) << QPointF(-190, 210) << true << QPointF(110, 110) << QPointF(-290, 110);
    QTest::newRow("vertical forward") << QPointF(0, 0) << QPointF(40, 300) << false << QPointF(0, 150)
                                      << QPointF(40, 150);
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
    QCOMPARE(CubicBezierUtils::computeControlPoints(QPointF(0, 0), Qt::LeftEdge, QPointF(300, 40), Qt::RightEdge),
             CubicBezierUtils::computeControlPoints(QPointF(300, 40), QPointF(0, 0), true));
    QCOMPARE(CubicBezierUtils::computeControlPoints(QPointF(0, 0), Qt::TopEdge, QPointF(40, 300), Qt::BottomEdge),
             CubicBezierUtils::computeControlPoints(QPointF(40, 300), QPointF(0, 0), false));
    // Mixed edges push each point straight out of its own edge.
    QCOMPARE(CubicBezierUtils::computeControlPoints(QPointF(0, 0), Qt::RightEdge, QPointF(100, 50), Qt::TopEdge),
             CubicBezierControlPoints(QPointF(100, 0), QPointF(100, 0)));
    QCOMPARE(CubicBezierUtils::computeControlPoints(QPointF(0, 0), Qt::BottomEdge, QPointF(-100, 50), Qt::LeftEdge),
             CubicBezierControlPoints(QPointF(0, 50), QPointF(-200, 50)));
}

void TestSystemViewPainting::controlPointsFromQml()
{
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
    QVERIFY2(object, qPrintable(component.errorString()));
    const auto implicitMode = object->property("implicitMode").value<CubicBezierControlPoints>();
    QCOMPARE(implicitMode, object->property("horizontal").value<CubicBezierControlPoints>());
    QCOMPARE(implicitMode, CubicBezierControlPoints(QPointF(100, 187.5), QPointF(-300, 287.5)));
    QVERIFY(implicitMode != object->property("vertical").value<CubicBezierControlPoints>());
}

void TestSystemViewPainting::emptyGroupPaintsItsRectangle()
{
    SystemViewThemePalette palette;
    s_fillPalette(palette);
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
    QVERIFY(s_paint(root, palette).isEmpty());
    TestInstance unplaced;
    unplaced.setsize(30, 10);
    QCOMPARE(s_paint(unplaced, palette).first().bounds, QRectF(0, 0, 30, 10));
}

void TestSystemViewPainting::childrenInZOrderInsideContentArea()
{
    SystemViewThemePalette palette;
    TestImplicitIOsGroup group;
    auto* top = s_box(0, 0, 40, 40);
    auto* bottom = s_box(20, 10, 40, 40);
    group.addInstances({top, bottom});
    top->setz(2);
    bottom->setz(1);
    group.setposition(100, 200);
    QVERIFY(group.contentScale() < 1);

    const QList<PaintedItem> rects = s_paint(group, palette);
    QCOMPARE(rects.size(), 3);
    QCOMPARE(rects.at(0).bounds, QRectF(100, 200, group.width(), group.height()));
    // Children follow the group's content mapping: margins first, then the scale.
    const QRectF bottomBox = group.mapFromContent(bottom->geometry()).translated(100, 200);
    const QRectF topBox = group.mapFromContent(top->geometry()).translated(100, 200);
    QCOMPARE(rects.at(1).bounds, bottomBox);
    QCOMPARE(rects.at(2).bounds, topBox);
}

void TestSystemViewPainting::ioColors_data()
{
    QTest::addColumn<int>("valueType");
    QTest::addColumn<int>("resolvedType"); // -100: a plain IO
    QTest::addColumn<QColor>("color");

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
    if (resolvedType == -100) {
        io = std::make_unique<SystemViewIO>(IOType::INPUT, "in", IOValueType::Value(valueType), false);
    } else {
        auto* wildcard = new SystemViewWildcardIO(IOType::INPUT, "in", IOValueType::Value(valueType));
        wildcard->setresolvedValueType(IOValueType::Value(resolvedType));
        io.reset(wildcard);
    }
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
    SystemViewIO implicit(IOType::INPUT, QString(), IOValueType::INTEGER, true);
    PaintRecorder recorder;
    {
        QPainter painter(&recorder);
        instance.paintIO(painter, palette, &plain, QPointF(50, 50), 2);
        instance.paintIO(painter, palette, &implicit, QPointF(50, 50), 2);
        instance.paintCollapsedIO(painter, palette, QPointF(0, 0), 1);
        instance.paintTrigger(painter, palette, true, QPointF(10, 10), 1);
        instance.paintTrigger(painter, palette, false, QPointF(10, 10), 2);
        palette.setioNumeric(Qt::transparent);
        instance.paintIO(painter, palette, &plain, QPointF(50, 50), 1);
    }
    const QList<PaintedItem>& items = recorder.items();
    QCOMPARE(items.size(), 6);
    QCOMPARE(items.at(0).kind, PaintedItem::Ellipse);
    QCOMPARE(items.at(0).bounds, QRectF(38, 38, 24, 24));
    QVERIFY(!items.at(0).pen.isValid());
    QCOMPARE(items.at(1).bounds, QRectF(48, 38, 4, 24));
    QCOMPARE(items.at(2).brush, QColor(7, 0, 0));
    QCOMPARE(items.at(2).bounds, QRectF(-6, -6, 12, 12));

    // Triggers: a lozenge through the middles of a 14 × 16 box; hollow ones are outlined.
    QCOMPARE(items.at(3).kind, PaintedItem::Polygon);
    QCOMPARE(items.at(3).bounds, QRectF(3, 2, 14, 16));
    QVERIFY(items.at(3).path.contains(QPointF(10, 10)));
    QVERIFY(!items.at(3).path.contains(QPointF(4, 3)));
    QCOMPARE(items.at(3).brush, QColor(5, 0, 0));
    QVERIFY(!items.at(3).pen.isValid());
    QCOMPARE(items.at(4).bounds, QRectF(-4, -6, 28, 32));
    QCOMPARE(items.at(4).brush, QColor(8, 0, 0));
    QCOMPARE(items.at(4).pen, QColor(120, 125, 134));
    QCOMPARE(items.at(4).penWidth, 3.0);

    // A transparent IO colour leaves the disc without brush.
    QVERIFY(!items.at(5).brush.isValid());
}

void TestSystemViewPainting::backwardLinksBend_data()
{
    QTest::addColumn<double>("dy");
    QTest::addColumn<QPointF>("sourceOffset");
    QTest::addColumn<QPointF>("destinationOffset");

    // The destination lies 200 left of the source.
    QTest::newRow("100 lower") << 100.0 << QPointF(100, 187.5) << QPointF(-100, 187.5);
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
    QVERIFY(root.addLink(new SystemViewLink(source, &out, destination, &in)));

    QList<PaintedItem> curves;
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
    QCOMPARE(curves.at(0).pen, QColor(0, 1, 0)); // the back link comes first
    QCOMPARE(curves.at(1).pen, QColor(0, 4, 0));
    QCOMPARE(curves.at(2).pen, QColor(0, 5, 0));

    // The inner input sits at (20, 50) of the middle group's content.
    const QPointF innerPoint = middle->mapFromContentToParentContent(QPointF(20, 50));
    QCOMPARE(curves.at(1).path.elementAt(0), QPointF(0, 200));
    QCOMPARE(curves.at(1).path.elementAt(3), innerPoint);
    QCOMPARE(discs.size(), 2);
    QCOMPARE(discs.at(0).bounds, QRectF(-6, 194, 12, 12));
    QCOMPARE(discs.at(0).brush, QColor(4, 0, 0));
    // A point inside the middle group is painted at that group's scale.
    const double r = 6 * middleScale;
    QCOMPARE(discs.at(1).bounds, QRectF(innerPoint - QPointF(r, r), QSizeF(2 * r, 2 * r)));

    QCOMPARE(lozenges.size(), 2);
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
    const QRectF withLink = root.paintingViewport(0);
    QVERIFY(withLink.right() > root.geometry().right());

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
    QCOMPARE(viewport.bottom(), 120.0 + 15);
    // The curve's extreme lies between its ends and its control points.
    QVERIFY(viewport.top() < 110 - 100 && viewport.top() > 110 - 187.5 - 15);
    QVERIFY(viewport.left() < 100 - 15 && viewport.right() > 300 + 15);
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
    fromBorder->setonFront(true);
    QVERIFY(group.addLink(fromBorder));
    QCOMPARE(group.paintingViewport(0), group.geometry());
    auto* inside = new SystemViewLink(a, &out, b, &in);
    QVERIFY(group.addLink(inside));
    // The inner loop stays within the box; once b is at its top the loop leaves it.
    QCOMPARE(group.paintingViewport(0), group.geometry());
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
    const QString longName = QString(60, QLatin1Char('i'));
    SystemViewIO input(IOType::INPUT, longName, IOValueType::INTEGER, false);
    SystemViewIO output(IOType::OUTPUT, longName, IOValueType::INTEGER, false);
    SystemViewIO unnamed(IOType::INPUT, QString(), IOValueType::INTEGER, false);
    SystemViewIO implicit(IOType::INPUT, QString(), IOValueType::INTEGER, true);
    const QPointF anchor(200, 50);

    PaintRecorder recorder;
    {
        QPainter painter(&recorder);
        instance.paintIOLabel(painter, palette, &unnamed, anchor, 100, false, false, 0);
        instance.paintIOLabel(painter, palette, &implicit, anchor, 100, false, false, 0);
        QCOMPARE(recorder.items().size(), 0);

        instance.paintIOLabel(painter, palette, &input, anchor, 100, false, false, 0);
        instance.paintIOLabel(painter, palette, &input, anchor, 100, true, true, 0);
        instance.paintIOLabel(painter, palette, &output, anchor, 100, false, false, 5);
    }
    const QList<PaintedItem> texts = recorder.engine.ofKind(PaintedItem::Text);
    QCOMPARE(texts.size(), 3);

    // The label box of an input starts 14 right of the anchor and is 84 wide (72 with the large inset).
    QCOMPARE(SystemViewBaseInstance::ioLabelRect(true, anchor, 100, false, 0), QRectF(214, 39, 84, 22));
    QCOMPARE(SystemViewBaseInstance::ioLabelRect(true, anchor, 100, true, 0), QRectF(214, 39, 72, 22));
    QCOMPARE(SystemViewBaseInstance::ioLabelRect(false, anchor, 100, false, 5), QRectF(107, 39, 84, 22));
    const PaintedItem& wide = texts.at(0);
    const PaintedItem& narrow = texts.at(1);
    QCOMPARE(wide.bounds.left(), 214.0);
    QVERIFY(wide.text.endsWith(QChar(0x2026)));
    QVERIFY(wide.bounds.width() <= 84 && wide.bounds.width() > 72);
    QVERIFY(narrow.bounds.width() <= 72 && narrow.bounds.width() > 60);
    QCOMPARE(wide.pen, QColor(9, 0, 0));
    QCOMPARE(narrow.pen, QColor(10, 0, 0)); // dimmed: the IO is in no running instance

    // An output's name is right-aligned against 14 left of the anchor and elided at its start.
    const PaintedItem& right = texts.at(2);
    QVERIFY(right.text.startsWith(QChar(0x2026)));
    QVERIFY(qAbs(right.bounds.right() - (200 - 14 + 5)) < 0.5);
}

QTEST_MAIN(TestSystemViewPainting)
#include "tst_systemviewpainting.moc"
