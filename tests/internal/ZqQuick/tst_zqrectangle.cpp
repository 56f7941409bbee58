// The fill and border bases (corner radii, ZqBorder), the rectangle shape and the flat
// shapes beside it (bubble, triangles, pie slice, smooth shading): their vertex lists and the scene-graph node
// their updatePaintNode() fills.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGFlatColorMaterial>
#include <QSGGeometry>
#include <QSignalSpy>
#include <QTest>

#include <ZqQuick/graphics/shapes/zqabstractborder.h>
#include <ZqQuick/graphics/shapes/zqabstractfill.h>
#include <ZqQuick/graphics/shapes/zqborder.h>
#include <ZqQuick/graphics/shapes/zqqsgfuzzynode.h>
#include <ZqQuick/graphics/shapes/zqpieslice.h>
#include <ZqQuick/graphics/shapes/zqrectangle.h>
#include <ZqQuick/graphics/shapes/zqisoscelestriangle.h>
#include <ZqQuick/graphics/shapes/zqrectangularbubbleshape.h>
#include <ZqQuick/graphics/shapes/zqscreenscalenotifier.h>
#include <ZqQuick/graphics/shapes/zqrighttriangle.h>
#include <ZqQuick/graphics/shapes/zqsmoothshadingrectangle.h>
#include <ZqQuick/graphics/shapes/zqsmoothshadingrectangularbubbleshape.h>
#include <ZqQuick/graphics/shapes/zqsmoothshadingrighttriangle.h>
#include <ZqQuick/zqquick.h>

// The bands of a rectangular shape as drawn: built from the outline for a plain
// rounded rectangle, else the kept lists.
template <typename Shape>
class DrawnBandsProbe : public Shape
{
public:
    QList<ZqVertexPair> fillBand() const
    {
        QList<ZqVertexPair> scratch;
        return this->_fillBandTriangles(scratch);
    }
    QList<ZqVertexPair> borderTriangles() const
    {
        QList<ZqVertexPair> scratch;
        return this->_borderTriangles(scratch);
    }
    QList<ZqVertexPair> borderBands() const
    {
        QList<ZqVertexPair> scratch;
        return this->_borderBandTriangles(scratch);
    }
    void polishNow() { this->updatePolish(); }
    ZqQSGFuzzyNode* paint(QSGNode* node)
    {
        return static_cast<ZqQSGFuzzyNode*>(this->updatePaintNode(node, nullptr));
    }
};

// Opens the protected state of the shapes to the test.
class RectangleProbe : public DrawnBandsProbe<ZqRectangle>
{
public:
    using ZqRectangle::_borderAntialiasingVertices;
    using ZqRectangle::_borderVertices;
    using ZqRectangle::_contour;
    using ZqRectangle::_fillAntialiasingVertices;
    using ZqRectangle::_fuzzyVertices;
    using ZqRectangle::_geometryNodesDirty;
    using ZqRectangle::_materialsDirty;
    using ZqRectangle::_verticesDirty;

    RectangleProbe(double w, double h)
    {
        setSize(QSizeF(w, h));
    }
};

class BubbleProbe : public DrawnBandsProbe<ZqRectangularBubbleShape>
{
public:
    using ZqRectangularBubbleShape::_borderAntialiasingVertices;
    using ZqRectangularBubbleShape::_borderVertices;
    using ZqRectangularBubbleShape::_contour;
    using ZqRectangularBubbleShape::_fillAntialiasingVertices;
    using ZqRectangularBubbleShape::_fillCenter;
    using ZqRectangularBubbleShape::_fuzzyVertices;

    BubbleProbe(double w, double h)
    {
        setSize(QSizeF(w, h));
    }
};

template <typename Triangle>
class TriangleProbe : public Triangle
{
public:
    using Triangle::_antialiasingVertices;
    using Triangle::_contour;
    using Triangle::_fuzzyVertices;
    using Triangle::_shapePath;

    TriangleProbe(double w, double h)
    {
        this->setSize(QSizeF(w, h));
    }
    void polishNow() { this->updatePolish(); }
    ZqQSGFuzzyNode* paint(QSGNode* node)
    {
        return static_cast<ZqQSGFuzzyNode*>(this->updatePaintNode(node, nullptr));
    }
};

class PieProbe : public ZqPieSlice
{
public:
    using ZqPieSlice::_antialiasingVertices;
    using ZqPieSlice::_fillVertices;
    using ZqPieSlice::_fuzzyVertices;

    PieProbe(double w, double h)
    {
        setSize(QSizeF(w, h));
    }
    void polishNow() { updatePolish(); }
    ZqQSGFuzzyNode* paint(QSGNode* node) { return static_cast<ZqQSGFuzzyNode*>(updatePaintNode(node, nullptr)); }
    QRectF box() const { return QRectF(boundingBoxX(), boundingBoxY(), boundingBoxWidth(), boundingBoxHeight()); }
    QPointF middle() const { return QPointF(middlePointX(), middlePointY()); }
};

// Paints a smooth-shading shape into a geometry node that it owns.
template <typename Shape>
class ShadingProbe : public Shape
{
public:
    using Shape::_contour;

    ShadingProbe(double w, double h)
    {
        this->setSize(QSizeF(w, h));
    }
    ~ShadingProbe() override { delete node; }
    void polishNow() { this->updatePolish(); }
    QSGGeometryNode* paint()
    {
        node = static_cast<QSGGeometryNode*>(this->updatePaintNode(node, nullptr));
        return node;
    }
    bool geometryDirty() const { return this->_geometryNodesDirty; }
    /// Position and premultiplied colour of each vertex.
    QList<std::pair<QPointF, QColor>> vertices() const
    {
        QList<std::pair<QPointF, QColor>> list;
        const QSGGeometry* geometry = node->geometry();
        const auto* data = geometry->vertexDataAsColoredPoint2D();
        for (int i = 0; i < geometry->vertexCount(); ++i)
            list.append({QPointF(data[i].x, data[i].y), QColor(data[i].r, data[i].g, data[i].b, data[i].a)});
        return list;
    }
    /// The colour of the last vertex at @p point (a halo, drawn first, is skipped that way).
    QColor colorAt(const QPointF& point) const
    {
        QColor found;
        for (const auto& [position, color] : vertices()) {
            if (QLineF(position, point).length() < 1e-4)
                found = color;
        }
        return found;
    }

    QSGGeometryNode* node = nullptr;
};

class FillProbe : public ZqAbstractFill
{
public:
    using ZqAbstractFill::_verticesDirty;
    void polishNow() { updatePolish(); }
};

class BorderProbe : public ZqAbstractBorder
{
public:
    using ZqAbstractBorder::_verticesDirty;
    void polishNow() { updatePolish(); }
};

namespace {

// The radius bookkeeping is shared: the same checks run on each kind of shape.
std::unique_ptr<ZqAbstractRoundedShape> s_rectangleTestShape(const QString& kind)
{
    if (kind == QLatin1String("fill"))
        return std::make_unique<FillProbe>();
    if (kind == QLatin1String("border"))
        return std::make_unique<BorderProbe>();
    return std::make_unique<RectangleProbe>(0.0, 0.0);
}

void s_rectangleTestPolish(ZqAbstractRoundedShape* shape)
{
    if (auto* fill = dynamic_cast<FillProbe*>(shape))
        fill->polishNow();
    else if (auto* border = dynamic_cast<BorderProbe*>(shape))
        border->polishNow();
    else
        static_cast<RectangleProbe*>(shape)->polishNow();
}

bool s_rectangleTestVerticesDirty(ZqAbstractRoundedShape* shape)
{
    if (auto* fill = dynamic_cast<FillProbe*>(shape))
        return fill->_verticesDirty;
    if (auto* border = dynamic_cast<BorderProbe*>(shape))
        return border->_verticesDirty;
    return static_cast<RectangleProbe*>(shape)->_verticesDirty;
}

QList<double> s_rectangleTestCorners(const ZqAbstractRoundedShape* shape)
{
    return {shape->topLeftRadius(), shape->topRightRadius(), shape->bottomLeftRadius(), shape->bottomRightRadius()};
}

// Counts of the five change signals, in the order radius, top-left, top-right,
// bottom-left, bottom-right.
struct RadiusSpies
{
    explicit RadiusSpies(ZqAbstractRoundedShape* shape)
        : radius(shape, &ZqAbstractRoundedShape::radiusChanged)
        , topLeft(shape, &ZqAbstractRoundedShape::topLeftRadiusChanged)
        , topRight(shape, &ZqAbstractRoundedShape::topRightRadiusChanged)
        , bottomLeft(shape, &ZqAbstractRoundedShape::bottomLeftRadiusChanged)
        , bottomRight(shape, &ZqAbstractRoundedShape::bottomRightRadiusChanged)
    {
    }
    QList<int> counts() const
    {
        return {int(radius.count()), int(topLeft.count()), int(topRight.count()), int(bottomLeft.count()),
                int(bottomRight.count())};
    }
    QSignalSpy radius, topLeft, topRight, bottomLeft, bottomRight;
};

QRectF s_rectangleTestBounds(const QList<ZqVertexPair>& vertices)
{
    if (vertices.isEmpty())
        return QRectF();
    QPointF low = vertices.first().first;
    QPointF high = low;
    for (const ZqVertexPair& vertex : vertices) {
        low = QPointF(std::min(low.x(), vertex.first.x()), std::min(low.y(), vertex.first.y()));
        high = QPointF(std::max(high.x(), vertex.first.x()), std::max(high.y(), vertex.first.y()));
    }
    return QRectF(low, high);
}

QList<QPointF> s_rectangleTestPoints(const QList<ZqVertexPair>& vertices, bool flagged)
{
    QList<QPointF> points;
    for (const ZqVertexPair& vertex : vertices) {
        if (vertex.second == flagged)
            points << vertex.first;
    }
    return points;
}

bool s_rectangleTestNear(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}

// The index of the @p i-th vertex a triangle geometry draws (through its indices when it has some).
int s_rectangleTestDrawnIndex(const QSGGeometry* geometry, int i)
{
    return geometry->indexCount() > 0 ? int(geometry->indexDataAsUShort()[i]) : i;
}

int s_rectangleTestDrawnCount(const QSGGeometry* geometry)
{
    return geometry->indexCount() > 0 ? geometry->indexCount() : geometry->vertexCount();
}

// The points a flat-colour geometry draws, in drawing order.
QList<QPointF> s_rectangleTestDrawnPoints(const QSGGeometry* geometry)
{
    QList<QPointF> points;
    const QSGGeometry::Point2D* vertex = geometry->vertexDataAsPoint2D();
    for (int i = 0; i < s_rectangleTestDrawnCount(geometry); ++i) {
        const QSGGeometry::Point2D& drawn = vertex[s_rectangleTestDrawnIndex(geometry, i)];
        points << QPointF(drawn.x, drawn.y);
    }
    return points;
}

// The vertices a vertex-colour geometry draws, in drawing order, flagged where transparent.
QList<ZqVertexPair> s_rectangleTestDrawnPairs(const QSGGeometry* geometry)
{
    QList<ZqVertexPair> pairs;
    const QSGGeometry::ColoredPoint2D* vertex = geometry->vertexDataAsColoredPoint2D();
    for (int i = 0; i < s_rectangleTestDrawnCount(geometry); ++i) {
        const QSGGeometry::ColoredPoint2D& drawn = vertex[s_rectangleTestDrawnIndex(geometry, i)];
        pairs << ZqVertexPair(QPointF(drawn.x, drawn.y), drawn.a == 0);
    }
    return pairs;
}

// @p vertices as a geometry holds them (single-precision positions).
QList<ZqVertexPair> s_rectangleTestAsDrawn(const QList<ZqVertexPair>& vertices)
{
    QList<ZqVertexPair> pairs;
    for (const ZqVertexPair& vertex : vertices)
        pairs << ZqVertexPair(QPointF(float(vertex.first.x()), float(vertex.first.y())), vertex.second);
    return pairs;
}

// The children of @p node, in drawing order.
QList<QSGNode*> s_rectangleTestChildren(QSGNode& node)
{
    QList<QSGNode*> children;
    for (QSGNode* child = node.firstChild(); child != nullptr; child = child->nextSibling())
        children << child;
    return children;
}

} // namespace

class tst_ZqRectangle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void radii_data();
    void radii();
    void borderGroup();
    void hitTestOutlines();

    void outlines();
    void zeroWidthHalo();
    void innerShadowDepth();
    void borderBands();
    void roundedBorderFromCorners();
    void arcSegmentsOnScreen_data();
    void arcSegmentsOnScreen();
    void cornersFollowTheScaleOnScreen();
    void antialiasingOff();
    void paintNode();
    void opaqueFillAndBorderTogether();
    void colorChanges();
    void qmlBindings();

    void bubbleOutline();
    void bubbleWithoutTailIsARectangle_data();
    void bubbleWithoutTailIsARectangle();
    void bubbleTailPlacement_data();
    void bubbleTailPlacement();
    void bubbleTailProperties();
    void bubbleCornersAndColor();

    void triangleOutlines_data();
    void triangleOutlines();
    void triangleBands();
    void triangleNode();

    void pieSlices_data();
    void pieSlices();
    void pieSliceAngles();
    void pieSliceZeroSweepAndNode();

    void smoothShadingRectangle();
    void smoothShadingBubbleAndTriangle();
};

void tst_ZqRectangle::radii_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("rectangle") << QStringLiteral("rectangle");
    QTest::newRow("fill") << QStringLiteral("fill");
    QTest::newRow("border") << QStringLiteral("border");
}

void tst_ZqRectangle::radii()
{
    QFETCH(QString, kind);
    using Counts = QList<int>;

    {
        // Only the common radius: every corner follows it, each signal once.
        auto shape = s_rectangleTestShape(kind);
        RadiusSpies spies(shape.get());
        shape->setradius(8.0);
        QCOMPARE(s_rectangleTestCorners(shape.get()), QList<double>({8.0, 8.0, 8.0, 8.0}));
        QCOMPARE(spies.counts(), Counts({1, 1, 1, 1, 1}));
        QVERIFY(s_rectangleTestVerticesDirty(shape.get()));
        shape->setradius(8.0);
        QCOMPARE(spies.counts(), Counts({1, 1, 1, 1, 1}));
    }
    {
        // A corner written with the value it has emits nothing but stops following.
        auto shape = s_rectangleTestShape(kind);
        s_rectangleTestPolish(shape.get());
        RadiusSpies spies(shape.get());
        shape->settopLeftRadius(0.0);
        QCOMPARE(spies.counts(), Counts({0, 0, 0, 0, 0}));
        QVERIFY(!s_rectangleTestVerticesDirty(shape.get()));
        shape->setradius(8.0);
        QCOMPARE(s_rectangleTestCorners(shape.get()), QList<double>({0.0, 8.0, 8.0, 8.0}));
        QCOMPARE(spies.counts(), Counts({1, 0, 1, 1, 1}));

        // A reset that differs copies the radius and emits; one that does not is silent.
        shape->resettopLeftRadius();
        QCOMPARE(shape->topLeftRadius(), 8.0);
        QCOMPARE(spies.counts(), Counts({1, 1, 1, 1, 1}));
        shape->resettopRightRadius();
        QCOMPARE(spies.counts(), Counts({1, 1, 1, 1, 1}));
        // Following again after the reset.
        shape->setradius(3.0);
        QCOMPARE(s_rectangleTestCorners(shape.get()), QList<double>({3.0, 3.0, 3.0, 3.0}));
    }
    {
        // Negative and NaN values store 0; the same value again is silent.
        auto shape = s_rectangleTestShape(kind);
        RadiusSpies spies(shape.get());
        shape->setradius(-5.0);
        QCOMPARE(shape->radius(), 0.0);
        QCOMPARE(spies.counts(), Counts({0, 0, 0, 0, 0}));
        shape->setbottomRightRadius(-2.0);
        shape->setbottomLeftRadius(std::numeric_limits<double>::quiet_NaN());
        QCOMPARE(s_rectangleTestCorners(shape.get()), QList<double>({0.0, 0.0, 0.0, 0.0}));
        QCOMPARE(spies.counts(), Counts({0, 0, 0, 0, 0}));
        shape->setbottomRightRadius(4.0);
        QCOMPARE(spies.counts(), Counts({0, 0, 0, 0, 1}));
    }
    {
        // All corners explicit: the common radius changes alone, nothing to recompute.
        auto shape = s_rectangleTestShape(kind);
        shape->settopLeftRadius(1.0);
        shape->settopRightRadius(2.0);
        shape->setbottomLeftRadius(3.0);
        shape->setbottomRightRadius(4.0);
        s_rectangleTestPolish(shape.get());
        QVERIFY(!s_rectangleTestVerticesDirty(shape.get()));
        RadiusSpies spies(shape.get());
        shape->setradius(20.0);
        QCOMPARE(spies.counts(), Counts({1, 0, 0, 0, 0}));
        QVERIFY(!s_rectangleTestVerticesDirty(shape.get()));
        QCOMPARE(s_rectangleTestCorners(shape.get()), QList<double>({1.0, 2.0, 3.0, 4.0}));
    }
}

void tst_ZqRectangle::borderGroup()
{
    ZqBorder border;
    QVERIFY(border.isValid()); // black, width 1
    QSignalSpy materials(&border, &ZqBorder::updateMaterials);
    QSignalSpy both(&border, &ZqBorder::updateMaterialsAndGeometryNodes);
    QStringList order;
    connect(&border, &ZqBorder::updateMaterials, this, [&order]() { order << "materials"; });
    connect(&border, &ZqBorder::updateMaterialsAndGeometryNodes, this, [&order]() { order << "both"; });
    connect(&border, &ZqBorder::colorChanged, this, [&order]() { order << "color"; });

    const struct
    {
        QColor color;
        const char* expected;
    } steps[] = {
        {QColor(Qt::red), "materials"},
        {QColor(Qt::blue), "materials"},
        {QColor(Qt::transparent), "both"},
        {QColor(Qt::red), "both"},
        {QColor(255, 0, 0, 0), "both"},
        {QColor(0, 0, 255, 0), "materials"}, // stays invisible
    };
    for (const auto& step : steps) {
        order.clear();
        border.setcolor(step.color);
        QCOMPARE(order, QStringList({QString::fromLatin1(step.expected), QStringLiteral("color")}));
    }
    order.clear();
    border.setcolor(QColor(0, 0, 255, 0));
    QVERIFY(order.isEmpty());
    QVERIFY(!border.isValid()); // alpha 0

    border.setcolor(Qt::black);
    QSignalSpy widthSpy(&border, &ZqBorder::widthChanged);
    border.setwidth(-3.0);
    QCOMPARE(border.width(), 0.0);
    QVERIFY(!border.isValid()); // width 0
    border.setwidth(0.0);
    QCOMPARE(widthSpy.count(), 1);
}

void tst_ZqRectangle::hitTestOutlines()
{
    FillProbe fill;
    fill.setSize(QSizeF(100.0, 100.0));
    fill.setradius(40.0);
    fill.setuseAdvancedContains(true);
    fill.polishNow();
    QVERIFY(fill.contains(QPointF(50.0, 50.0)));
    QVERIFY(!fill.contains(QPointF(3.0, 3.0))); // cut off by the round corner

    BorderProbe ring;
    ring.setSize(QSizeF(100.0, 100.0));
    ring.setborderWidth(-4.0);
    QCOMPARE(ring.borderWidth(), 0.0);
    ring.setborderWidth(10.0);
    ring.setuseAdvancedContains(true);
    ring.polishNow();
    QVERIFY(ring.contains(QPointF(5.0, 50.0)));
    QVERIFY(!ring.contains(QPointF(50.0, 50.0))); // the hole
}

void tst_ZqRectangle::outlines()
{
    {
        // Radii too large for the size become safe: 80 x 100 / 160 = 50, a circle.
        RectangleProbe shape(100.0, 100.0);
        shape.setradius(80.0);
        shape.polishNow();
        const int perCorner = ZqAbstractShape::numberOfSegmentsForArc(50.0, M_PI / 2.0);
        // One point per side, the inner points of each arc, the repeated first point.
        QCOMPARE(shape._contour.size(), 4 + 4 * (perCorner - 1) + 1);
        QCOMPARE(shape._contour.first(), shape._contour.last());
        for (const QPointF& point : std::as_const(shape._contour))
            QVERIFY2(std::abs(QLineF(point, QPointF(50.0, 50.0)).length() - 50.0) < 0.01,
                     qPrintable(QStringLiteral("%1, %2").arg(point.x()).arg(point.y())));
        // The fringe hugs the circle from outside.
        for (const QPointF& point : s_rectangleTestPoints(shape.fillBand(), true))
            QVERIFY(std::abs(QLineF(point, QPointF(50.0, 50.0)).length() - 50.77) < 0.01);
        // Built when drawn: the item keeps no triangle list of it.
        QVERIFY(shape._fillAntialiasingVertices.isEmpty());
        QVERIFY(shape._fuzzyVertices.isEmpty());
    }
    {
        // All radii 0: the five-point rectangle, no fill fringe; a border keeps its bands.
        RectangleProbe shape(100.0, 40.0);
        shape.border()->setwidth(2.0);
        shape.polishNow();
        QCOMPARE(shape._contour, QList<QPointF>({QPointF(0, 0), QPointF(100, 0), QPointF(100, 40), QPointF(0, 40),
                                                 QPointF(0, 0)}));
        QVERIFY(shape.fillBand().isEmpty());
        QVERIFY(!shape.borderTriangles().isEmpty());
        QVERIFY(!shape.borderBands().isEmpty());
        QCOMPARE(s_rectangleTestBounds(shape.borderTriangles()), QRectF(0, 0, 100, 40));
    }
    {
        // One sharp corner in a rounded rectangle: the outline passes through it and
        // its fringe is a small fan around it.
        RectangleProbe shape(100.0, 40.0);
        shape.setradius(10.0);
        shape.settopLeftRadius(0.0);
        shape.polishNow();
        QVERIFY(shape._contour.contains(QPointF(0.0, 0.0)));
        const QRectF fringe = s_rectangleTestBounds(shape.fillBand());
        QVERIFY(s_rectangleTestNear(fringe.left(), -0.77) && s_rectangleTestNear(fringe.top(), -0.77));
        // With a border (rounded and sharp corners): the bands and the border are built
        // from the outline when drawn, none is kept by the item.
        RectangleProbe twoSharp(60.0, 30.0);
        twoSharp.setradius(4.0);
        twoSharp.setbottomRightRadius(0.0);
        twoSharp.setbottomLeftRadius(0.0);
        twoSharp.border()->setwidth(1.5);
        twoSharp.polishNow();
        QVERIFY(twoSharp._fillAntialiasingVertices.isEmpty() && twoSharp._borderVertices.isEmpty()
                && twoSharp._borderAntialiasingVertices.isEmpty());
        QVERIFY(!twoSharp.fillBand().isEmpty() && !twoSharp.borderTriangles().isEmpty()
                && !twoSharp.borderBands().isEmpty());
        QCOMPARE(s_rectangleTestBounds(twoSharp.borderTriangles()), QRectF(0, 0, 60, 30));
    }
}

void tst_ZqRectangle::zeroWidthHalo()
{
    RectangleProbe shape(0.0, 40.0);
    shape.border()->setwidth(3.0);
    shape.setfuzzyRadius(6.0);
    shape.polishNow();
    QVERIFY(shape._contour.isEmpty());
    QVERIFY(shape.fillBand().isEmpty());
    QVERIFY(shape.borderTriangles().isEmpty());
    QVERIFY(!shape._fuzzyVertices.isEmpty());
    // Two half-round ends of radius 6 joined by bands: every faded point lies 6 from
    // the zero-width segment.
    for (const QPointF& point : s_rectangleTestPoints(shape._fuzzyVertices, true)) {
        const double y = std::clamp(point.y(), 0.0, 40.0);
        QVERIFY(std::abs(QLineF(point, QPointF(0.0, y)).length() - 6.0) < 0.01);
    }
    const QRectF bounds = s_rectangleTestBounds(shape._fuzzyVertices);
    QVERIFY(s_rectangleTestNear(bounds.left(), -6.0) && s_rectangleTestNear(bounds.top(), -6.0));
    QVERIFY(s_rectangleTestNear(bounds.right(), 6.0) && s_rectangleTestNear(bounds.bottom(), 46.0));

    // Without a halo nothing at all; NaN counts as no fuzzy contour.
    shape.setfuzzyRadius(-6.0);
    shape.polishNow();
    QVERIFY(shape._fuzzyVertices.isEmpty());
    shape.setfuzzyRadius(std::numeric_limits<double>::quiet_NaN());
    QCOMPARE(shape.fuzzyRadius(), 0.0);
}

void tst_ZqRectangle::innerShadowDepth()
{
    {
        // Sharp: mitred trapezoids 20 deep (half the height), fading inwards.
        RectangleProbe shape(100.0, 40.0);
        shape.setfuzzyRadius(-1000.0);
        shape.polishNow();
        QCOMPARE(shape._fuzzyVertices.size(), 24);
        QSet<QPair<double, double>> faded;
        for (const QPointF& point : s_rectangleTestPoints(shape._fuzzyVertices, true))
            faded.insert({point.x(), point.y()});
        QCOMPARE(faded, (QSet<QPair<double, double>>{{20.0, 20.0}, {80.0, 20.0}}));
    }
    {
        // Rounded: every outline point moves 20 towards the centre.
        RectangleProbe shape(100.0, 40.0);
        shape.setradius(6.0);
        shape.setfuzzyRadius(-1000.0);
        shape.polishNow();
        QVERIFY(!shape._fuzzyVertices.isEmpty());
        for (int i = 0; i < shape._fuzzyVertices.size(); i += 3) {
            // Each triangle holds an outline point and a moved one of the same pair.
            const ZqVertexPair& a = shape._fuzzyVertices.at(i);
            const ZqVertexPair& c = shape._fuzzyVertices.at(i + 2);
            if (!a.second && c.second)
                QVERIFY(std::abs(QLineF(a.first, c.first).length() - 20.0) < 1e-4);
        }
    }
}

void tst_ZqRectangle::borderBands()
{
    RectangleProbe wide(100.0, 40.0);
    wide.setradius(8.0);
    wide.border()->setwidth(500.0);
    wide.polishNow();
    RectangleProbe limited(100.0, 40.0);
    limited.setradius(8.0);
    limited.border()->setwidth(20.0);
    limited.polishNow();
    QVERIFY(!wide.borderTriangles().isEmpty());
    QCOMPARE(wide.borderTriangles(), limited.borderTriangles());

    // Width 0 builds no border; the width change alone recomputes.
    wide.border()->setwidth(0.0);
    QVERIFY(wide._verticesDirty);
    wide.polishNow();
    QVERIFY(wide.borderTriangles().isEmpty());
    QVERIFY(wide.borderBands().isEmpty());

    // A transparent colour keeps the triangles but draws none of them.
    limited.border()->setcolor(Qt::transparent);
    limited.polishNow();
    QVERIFY(!limited.borderTriangles().isEmpty());
    std::unique_ptr<ZqQSGFuzzyNode> node(limited.paint(nullptr));
    QCOMPARE(node->borderNode().geometry()->vertexCount(), 0);
    QCOMPARE(node->borderAntialiasingNode().geometry()->vertexCount(), 0);
    QVERIFY(node->fillNode().geometry()->vertexCount() > 0);
}

void tst_ZqRectangle::roundedBorderFromCorners()
{
    // Sum of the unsigned areas of the triangles of @p vertices.
    const auto area = [](const QList<ZqVertexPair>& vertices) {
        double sum = 0.0;
        for (qsizetype i = 0; i + 2 < vertices.size(); i += 3) {
            const QPointF a = vertices.at(i).first;
            const QPointF b = vertices.at(i + 1).first;
            const QPointF c = vertices.at(i + 2).first;
            sum += std::abs((b.x() - a.x()) * (c.y() - a.y()) - (c.x() - a.x()) * (b.y() - a.y())) / 2.0;
        }
        return sum;
    };
    const double corner = 4.0 - M_PI; // a square of side 1 less its quarter disc, four times

    // 80 x 40, radius 8, border 1: the ring between the outline and the outline inset by 1
    // (radius 7), in a few hundred vertices (offsetting the contour with round joins at
    // every point took 1 227).
    RectangleProbe thin(80.0, 40.0);
    thin.setradius(8.0);
    thin.border()->setwidth(1.0);
    thin.polishNow();
    const double thinRing = (80.0 * 40.0 - corner * 64.0) - (78.0 * 38.0 - corner * 49.0);
    QVERIFY2(std::abs(area(thin.borderTriangles()) - thinRing) < 0.02 * thinRing,
             qPrintable(QString::number(area(thin.borderTriangles()))));
    const qsizetype total = 3 * (thin._contour.size() - 1) + thin.fillBand().size()
                            + thin.borderTriangles().size() + thin.borderBands().size();
    QVERIFY2(total <= 600, qPrintable(QString::number(total)));
    // Outside, the border fades as the fill does (with the fill's band, drawn before this
    // list); inside, its inner edge fades too.
    QVERIFY(!thin.fillBand().isEmpty());
    QVERIFY(!thin.borderBands().isEmpty());

    // A border wider than the radius: the inner edge has sharp corners (a 56 x 16 hole).
    RectangleProbe wide(80.0, 40.0);
    wide.setradius(8.0);
    wide.border()->setwidth(12.0);
    wide.polishNow();
    const double wideRing = (80.0 * 40.0 - corner * 64.0) - 56.0 * 16.0;
    QVERIFY2(std::abs(area(wide.borderTriangles()) - wideRing) < 0.02 * wideRing,
             qPrintable(QString::number(area(wide.borderTriangles()))));
}

void tst_ZqRectangle::arcSegmentsOnScreen_data()
{
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("segments");
    const double infinity = std::numeric_limits<double>::infinity();
    // At scale 1 the arc rule as it is: 8 gives qRound(12.57 / 4) + 1 = 4, 50 gives 21.
    QTest::newRow("8 at 1") << 8.0 << 1.0 << 4;
    QTest::newRow("50 at 1") << 50.0 << 1.0 << 21;
    QTest::newRow("8 at 0.25") << 8.0 << 0.25 << 2;
    QTest::newRow("2 at 4") << 2.0 << 4.0 << 4;
    QTest::newRow("8 at 6") << 8.0 << 6.0 << 20;
    QTest::newRow("8 hidden at 0") << 8.0 << 0.0 << 2;
    QTest::newRow("huge radius") << 1e9 << 1.0 << 128;
    QTest::newRow("huge scale") << 8.0 << 1e12 << 128;
    QTest::newRow("infinite") << 8.0 << infinity << 128;
    QTest::newRow("NaN") << std::nan("") << 1.0 << 2;
}

void tst_ZqRectangle::arcSegmentsOnScreen()
{
    QFETCH(double, radius);
    QFETCH(double, scale);
    QFETCH(int, segments);
    QCOMPARE(ZqAbstractShape::numberOfSegmentsForArcOnScreen(radius, M_PI / 2.0, scale), segments);
}

void tst_ZqRectangle::cornersFollowTheScaleOnScreen()
{
    // The points of a rounded outline besides the 8 side ends and the repeated first
    // point are the inner points of its corners: n - 1 each.
    const auto cornerSegments = [](const RectangleProbe& shape) {
        return int(shape._contour.size() - 9) / 4 + 1;
    };
    // Every outline point lies on its corner's arc or on a side: checks a recomputed
    // outline is whole, not only of the right size.
    const auto onOutline = [](const RectangleProbe& shape) {
        for (const QPointF& point : shape._contour) {
            const QPointF center(std::clamp(point.x(), 8.0, 72.0), std::clamp(point.y(), 8.0, 32.0));
            if (std::abs(QLineF(point, center).length() - 8.0) > 1e-3)
                return false;
        }
        return true;
    };

    // A huge radius stops at the bound (the arc rule in item units gave it some 1.6e8
    // segments per corner).
    {
        RectangleProbe huge(1e9, 1e9);
        huge.setradius(4e8);
        huge.polishNow();
        QCOMPARE(cornerSegments(huge), ZqAbstractShape::MAXIMUM_NUMBER_OF_SEGMENTS_FOR_ARC_ON_SCREEN);
    }

    QQuickWindow window;
    window.resize(400, 300);
    QQuickItem zoom(window.contentItem());
    zoom.setTransformOrigin(QQuickItem::TopLeft);
    zoom.setScale(0.25);
    RectangleProbe shape(80.0, 40.0);
    shape.setradius(8.0);
    shape.border()->setwidth(1.0);
    shape.setParentItem(&zoom);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Radius 2 on screen: the least count; the border follows the outline's corners.
    QTRY_VERIFY(!shape._contour.isEmpty());
    QCOMPARE(cornerSegments(shape), 2);
    QCOMPARE(shape.borderTriangles().size(), 6 * 4 * (2 + 1));

    // An ancestor's zoom reaches the corners at the next frames.
    zoom.setScale(6.0);
    QTRY_COMPARE(cornerSegments(shape), 20);
    QVERIFY(onOutline(shape));
    QCOMPARE(shape.borderTriangles().size(), 6 * 4 * (20 + 1));

    // A scale that keeps every count computes nothing again (the list is not rebuilt).
    const QList<QPointF> contour = shape._contour;
    zoom.setScale(6.01);
    window.update();
    QTest::qWait(100);
    QVERIFY(!shape._verticesDirty);
    QCOMPARE(shape._contour.constData(), contour.constData());

    // A zoom announced by whoever made it is followed before the next frame is polished:
    // the first frame after it shows the new corners (without the notice only the frame
    // after that one would).
    QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
    zoom.setScale(0.25);
    ZqScreenScaleNotifier::notify(&window);
    QVERIFY(shape._verticesDirty);
    QTRY_VERIFY(swapped.count() >= 1);
    QCOMPARE(cornerSegments(shape), 2);
    QVERIFY(onOutline(shape));
    // A notice for another window, or one that changes no count, computes nothing.
    const QList<QPointF> announced = shape._contour;
    QQuickWindow other;
    zoom.setScale(0.26);
    ZqScreenScaleNotifier::notify(&other);
    ZqScreenScaleNotifier::notify(&window);
    QVERIFY(!shape._verticesDirty);
    QCOMPARE(shape._contour.constData(), announced.constData());
    zoom.setScale(6.01);
    QTRY_COMPARE(cornerSegments(shape), 20);

    // The item's own scale counts too, in a window or out of one (where only a
    // recomputation reads it).
    shape.setScale(1.0 / 6.01);
    QTRY_COMPARE(cornerSegments(shape), 4);
    QVERIFY(onOutline(shape));
    shape.setParentItem(nullptr);
    shape.setScale(0.5);
    shape.setWidth(81.0);
    shape.polishNow();
    QCOMPARE(cornerSegments(shape), 3);
}

void tst_ZqRectangle::antialiasingOff()
{
    RectangleProbe shape(100.0, 40.0);
    shape.setradius(8.0);
    shape.border()->setwidth(2.0);
    shape.polishNow();
    QVERIFY(!shape.fillBand().isEmpty());
    QVERIFY(!shape.borderBands().isEmpty());
    shape.setAntialiasing(false);
    QVERIFY(shape._verticesDirty);
    shape.polishNow();
    QVERIFY(shape.fillBand().isEmpty());
    QVERIFY(shape.borderBands().isEmpty());
    QVERIFY(!shape.borderTriangles().isEmpty());
}

void tst_ZqRectangle::paintNode()
{
    RectangleProbe shape(100.0, 40.0);
    shape.setradius(8.0);
    shape.setcolor(QColor(255, 0, 0, 128));
    shape.border()->setwidth(2.0);
    const QColor translucentBlue(0, 0, 255, 200);
    shape.border()->setcolor(translucentBlue);
    shape.setfuzzyRadius(4.0);
    shape.setfuzzyColor(QColor(0, 0, 0, 128));
    shape.polishNow();
    std::unique_ptr<ZqQSGFuzzyNode> node(shape.paint(nullptr));
    QVERIFY(node != nullptr);
    QVERIFY(!shape._geometryNodesDirty && !shape._materialsDirty);

    // Every part draws the triangles of its list, stored indexed: fans, bands and rings
    // share their vertices (a wrong index draws a wrong picture).
    QList<QPointF> fan;
    for (qsizetype i = 1; i <= shape._contour.size(); ++i) {
        const QPointF& from = shape._contour.at(i - 1);
        const QPointF& to = shape._contour.at(i % shape._contour.size());
        fan << QPointF(float(from.x()), float(from.y())) << QPointF(50, 20) << QPointF(float(to.x()), float(to.y()));
    }
    QCOMPARE(s_rectangleTestDrawnPoints(node->fillNode().geometry()), fan);
    QCOMPARE(s_rectangleTestDrawnPairs(node->fillAntialiasingNode().geometry()),
             s_rectangleTestAsDrawn(shape.fillBand()));
    QList<QPointF> ring;
    for (const ZqVertexPair& vertex : s_rectangleTestAsDrawn(shape.borderTriangles()))
        ring << vertex.first;
    QCOMPARE(s_rectangleTestDrawnPoints(node->borderNode().geometry()), ring);
    QCOMPARE(s_rectangleTestDrawnPairs(node->borderAntialiasingNode().geometry()),
             s_rectangleTestAsDrawn(shape.fillBand() + shape.borderBands()));
    QCOMPARE(s_rectangleTestDrawnPairs(node->fuzzyContourNode().geometry()),
             s_rectangleTestAsDrawn(shape._fuzzyVertices));
    for (QSGGeometryNode* part : {&node->fillNode(), &node->fillAntialiasingNode(), &node->borderNode(),
                                  &node->borderAntialiasingNode(), &node->fuzzyContourNode()})
        QVERIFY2(3 * part->geometry()->vertexCount() <= 2 * part->geometry()->indexCount(),
                 qPrintable(QString::number(part->geometry()->vertexCount())));
    QCOMPARE(static_cast<QSGFlatColorMaterial*>(node->fillNode().material())->color(), QColor(255, 0, 0, 128));
    QCOMPARE(static_cast<QSGFlatColorMaterial*>(node->borderNode().material())->color(), translucentBlue);
    // The halo lies below the fill; every part draws, in order.
    QCOMPARE(s_rectangleTestChildren(*node),
             (QList<QSGNode*>{&node->fuzzyContourNode(), &node->fillNode(), &node->fillAntialiasingNode(),
                              &node->borderNode(), &node->borderAntialiasingNode()}));

    // Band colours are premultiplied; the faded edge is fully transparent.
    const QSGGeometry* fringe = node->fillAntialiasingNode().geometry();
    const auto* colored = fringe->vertexDataAsColoredPoint2D();
    for (int i = 0; i < s_rectangleTestDrawnCount(fringe); ++i) {
        const bool faded = shape.fillBand().at(i).second;
        const QSGGeometry::ColoredPoint2D& vertex = colored[s_rectangleTestDrawnIndex(fringe, i)];
        QCOMPARE(int(vertex.r), faded ? 0 : 128);
        QCOMPARE(int(vertex.g), 0);
        QCOMPARE(int(vertex.a), faded ? 0 : 128);
    }

    // Nothing stale: the same node comes back untouched.
    QCOMPARE(shape.paint(node.get()), node.get());

    // An opaque border's outer band covers the fill's band (its bands start with that
    // band): the fill's band is left out; a translucent border shows it again.
    // An empty part is no child (the renderer never sees it) and comes back in its place.
    shape.border()->setcolor(Qt::blue);
    shape.paint(node.get());
    QCOMPARE(node->fillAntialiasingNode().geometry()->vertexCount(), 0);
    QCOMPARE(s_rectangleTestDrawnPairs(node->borderAntialiasingNode().geometry()),
             s_rectangleTestAsDrawn(shape.fillBand() + shape.borderBands()));
    QCOMPARE(s_rectangleTestChildren(*node), (QList<QSGNode*>{&node->fuzzyContourNode(), &node->fillNode(),
                                                              &node->borderNode(), &node->borderAntialiasingNode()}));
    shape.border()->setcolor(translucentBlue);
    shape.paint(node.get());
    QCOMPARE(s_rectangleTestDrawnPairs(node->fillAntialiasingNode().geometry()),
             s_rectangleTestAsDrawn(shape.fillBand()));
    QCOMPARE(s_rectangleTestChildren(*node),
             (QList<QSGNode*>{&node->fuzzyContourNode(), &node->fillNode(), &node->fillAntialiasingNode(),
                              &node->borderNode(), &node->borderAntialiasingNode()}));

    // An inner shadow goes above the border and also covers the fill's fringe.
    shape.setfuzzyRadius(-5.0);
    shape.polishNow();
    QCOMPARE(shape.paint(node.get()), node.get());
    QCOMPARE(node->lastChild(), &node->fuzzyContourNode());
    QCOMPARE(s_rectangleTestDrawnPairs(node->fuzzyContourNode().geometry()),
             s_rectangleTestAsDrawn(shape._fuzzyVertices + shape.fillBand()));

    // A transparent fuzzy colour draws no fuzzy contour.
    shape.setfuzzyColor(Qt::transparent);
    QVERIFY(shape._geometryNodesDirty);
    shape.paint(node.get());
    QCOMPARE(node->fuzzyContourNode().geometry()->vertexCount(), 0);
    QCOMPARE(s_rectangleTestChildren(*node), (QList<QSGNode*>{&node->fillNode(), &node->fillAntialiasingNode(),
                                                              &node->borderNode(), &node->borderAntialiasingNode()}));
    // Moved below the fill while it is no child: shown again first.
    shape.setfuzzyRadius(4.0);
    shape.polishNow();
    shape.paint(node.get());
    QCOMPARE(node->childCount(), 4);
    shape.setfuzzyColor(QColor(0, 0, 0, 128));
    shape.paint(node.get());
    QCOMPARE(node->firstChild(), &node->fuzzyContourNode());
    QCOMPARE(node->childCount(), 5);
}

void tst_ZqRectangle::opaqueFillAndBorderTogether()
{
    // An opaque fill inside an opaque border: one opaque node (no blending) holds the fill,
    // up to the border's inner edge, and the border; the bands follow in the blended node.
    RectangleProbe shape(80.0, 40.0);
    shape.setradius(8.0);
    shape.setcolor(QColor(64, 128, 192));
    shape.border()->setwidth(2.0);
    shape.border()->setcolor(Qt::black);
    shape.polishNow();
    std::unique_ptr<ZqQSGFuzzyNode> node(shape.paint(nullptr));
    QCOMPARE(s_rectangleTestChildren(*node),
             (QList<QSGNode*>{&node->opaqueNode(), &node->borderAntialiasingNode()}));
    QVERIFY(!node->opaqueNode().material()->flags().testFlag(QSGMaterial::Blending));
    QCOMPARE(s_rectangleTestDrawnPairs(node->borderAntialiasingNode().geometry()),
             s_rectangleTestAsDrawn(shape.fillBand() + shape.borderBands()));

    // Fill and border tile the outline: their areas add up to the outline's, none
    // overlaps the other (a fill under the border would add the ring's area) and no gap
    // is left between them.
    const auto area = [](const QPointF& a, const QPointF& b, const QPointF& c) {
        return std::abs((b.x() - a.x()) * (c.y() - a.y()) - (c.x() - a.x()) * (b.y() - a.y())) / 2.0;
    };
    const QSGGeometry* opaque = node->opaqueNode().geometry();
    const QSGGeometry::ColoredPoint2D* vertex = opaque->vertexDataAsColoredPoint2D();
    double fillArea = 0.0;
    double borderArea = 0.0;
    for (int i = 0; i + 2 < s_rectangleTestDrawnCount(opaque); i += 3) {
        QPointF points[3];
        QColor colors[3];
        for (int k = 0; k < 3; ++k) {
            const QSGGeometry::ColoredPoint2D& drawn = vertex[s_rectangleTestDrawnIndex(opaque, i + k)];
            points[k] = QPointF(drawn.x, drawn.y);
            colors[k] = QColor(drawn.r, drawn.g, drawn.b, drawn.a);
        }
        QVERIFY(colors[0] == colors[1] && colors[1] == colors[2]);
        if (colors[0] == QColor(64, 128, 192))
            fillArea += area(points[0], points[1], points[2]);
        else if (colors[0] == QColor(Qt::black))
            borderArea += area(points[0], points[1], points[2]);
        else
            QFAIL(qPrintable(colors[0].name(QColor::HexArgb)));
    }
    double outlineArea = 0.0;
    for (qsizetype i = 1; i < shape._contour.size(); ++i)
        outlineArea += area(QPointF(40, 20), shape._contour.at(i - 1), shape._contour.at(i));
    double ringArea = 0.0;
    const QList<ZqVertexPair> ring = shape.borderTriangles();
    for (qsizetype i = 0; i < ring.size(); i += 3)
        ringArea += area(ring.at(i).first, ring.at(i + 1).first, ring.at(i + 2).first);
    QVERIFY2(std::abs(borderArea - ringArea) < 0.01, qPrintable(QString::number(borderArea)));
    QVERIFY2(std::abs(fillArea + borderArea - outlineArea) < 0.01,
             qPrintable(QStringLiteral("%1 + %2 vs %3").arg(fillArea).arg(borderArea).arg(outlineArea)));

    // A translucent fill or border is drawn as before, in its own node over the other.
    shape.setcolor(QColor(64, 128, 192, 128));
    shape.paint(node.get());
    QCOMPARE(node->opaqueNode().geometry()->vertexCount(), 0);
    QCOMPARE(s_rectangleTestChildren(*node),
             (QList<QSGNode*>{&node->fillNode(), &node->borderNode(), &node->borderAntialiasingNode()}));
    shape.setcolor(QColor(64, 128, 192));
    shape.border()->setcolor(QColor(0, 0, 0, 200));
    shape.paint(node.get());
    QCOMPARE(s_rectangleTestChildren(*node),
             (QList<QSGNode*>{&node->fillNode(), &node->fillAntialiasingNode(), &node->borderNode(),
                              &node->borderAntialiasingNode()}));
    // Opaque again: back in one node, in the new colour.
    shape.border()->setcolor(Qt::white);
    shape.paint(node.get());
    QCOMPARE(s_rectangleTestChildren(*node),
             (QList<QSGNode*>{&node->opaqueNode(), &node->borderAntialiasingNode()}));
    QCOMPARE(int(node->opaqueNode().geometry()->vertexDataAsColoredPoint2D()[s_rectangleTestDrawnIndex(
                 node->opaqueNode().geometry(), opaque->indexCount() - 1)].g),
             255);
}

void tst_ZqRectangle::colorChanges()
{
    RectangleProbe shape(60.0, 30.0);
    shape.setradius(5.0);
    shape.polishNow();
    std::unique_ptr<ZqQSGFuzzyNode> node(shape.paint(nullptr));
    const int fillCount = node->fillNode().geometry()->vertexCount();
    QVERIFY(fillCount > 0);

    // Opaque to opaque: materials only.
    QSignalSpy colorSpy(&shape, &ZqRectangle::colorChanged);
    shape.setcolor(Qt::red);
    shape.setcolor(Qt::blue);
    QCOMPARE(colorSpy.count(), 2);
    QVERIFY(shape._materialsDirty);
    QVERIFY(!shape._geometryNodesDirty);
    QVERIFY(!shape._verticesDirty);
    shape.paint(node.get());
    QCOMPARE(static_cast<QSGFlatColorMaterial*>(node->fillNode().material())->color(), QColor(Qt::blue));

    // To transparent the fill goes; back to opaque it returns in the same paint.
    shape.setcolor(Qt::transparent);
    QVERIFY(shape._geometryNodesDirty);
    shape.paint(node.get());
    QCOMPARE(node->fillNode().geometry()->vertexCount(), 0);
    QCOMPARE(node->fillAntialiasingNode().geometry()->vertexCount(), 0);
    shape.setcolor(Qt::green);
    QVERIFY(shape._materialsDirty && shape._geometryNodesDirty);
    shape.paint(node.get());
    QCOMPARE(node->fillNode().geometry()->vertexCount(), fillCount);
    QCOMPARE(static_cast<QSGFlatColorMaterial*>(node->fillNode().material())->color(), QColor(Qt::green));

    // A border colour change reaches the rectangle through its signals.
    shape.border()->setcolor(Qt::red);
    QVERIFY(shape._materialsDirty && !shape._geometryNodesDirty);
    shape.paint(node.get());
    shape.border()->setcolor(Qt::transparent);
    QVERIFY(shape._materialsDirty && shape._geometryNodesDirty);
}

void tst_ZqRectangle::qmlBindings()
{
    QQmlEngine engine;
    ZqQuick::init(&engine);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport ZqQuick 1.0\n"
                      "ZqRectangle { width: 50; height: 20; radius: 6; topLeftRadius: 2\n"
                      "  border.width: 3; border.color: \"red\"; color: \"blue\"\n"
                      "  function resetCorner() { topLeftRadius = undefined } }",
                      QUrl(QStringLiteral("qrc:/rectangle.qml")));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object != nullptr, qPrintable(component.errorString()));
    auto* shape = qobject_cast<ZqRectangle*>(object.get());
    QCOMPARE(shape->topLeftRadius(), 2.0);
    QCOMPARE(shape->bottomRightRadius(), 6.0);
    QCOMPARE(shape->border()->width(), 3.0);
    QCOMPARE(shape->border()->color(), QColor(Qt::red));
    QCOMPARE(shape->color(), QColor(Qt::blue));
    QCOMPARE(shape->fuzzyColor(), QColor(0, 0, 0, 55));
    // Assigning undefined is the reset: the corner follows `radius` again.
    QMetaObject::invokeMethod(shape, "resetCorner");
    QCOMPARE(shape->topLeftRadius(), 6.0);
    shape->setradius(9.0);
    QCOMPARE(shape->topLeftRadius(), 9.0);
}

void tst_ZqRectangle::bubbleOutline()
{
    BubbleProbe bubble(100.0, 50.0);
    bubble.polishNow();
    QCOMPARE(bubble._contour, QList<QPointF>({QPointF(0, 0), QPointF(100, 0), QPointF(100, 50), QPointF(0, 50),
                                                QPointF(0, 20), QPointF(-15, 10), QPointF(0, 0)}));
    // The fan's centre sits on the tail's axis, so that the fan covers the tail.
    QCOMPARE(bubble._fillCenter, QPointF(50, 10));
    QVERIFY(!bubble.fillBand().isEmpty());
    QVERIFY(bubble._fuzzyVertices.isEmpty());

    // A value that is none of the four edges draws no tail.
    bubble.settailEdge(Qt::Edge(0));
    bubble.polishNow();
    QCOMPARE(bubble._contour, QList<QPointF>({QPointF(0, 0), QPointF(100, 0), QPointF(100, 50), QPointF(0, 50),
                                                QPointF(0, 0)}));

    // A zero-sized bubble: nothing, or only its fuzzy band.
    BubbleProbe empty(0.0, 50.0);
    empty.border()->setwidth(2.0);
    empty.polishNow();
    QVERIFY(empty._contour.isEmpty() && empty.fillBand().isEmpty());
    empty.setfuzzyRadius(4.0);
    empty.polishNow();
    QVERIFY(!empty._fuzzyVertices.isEmpty());
    QVERIFY(empty.borderTriangles().isEmpty());
}

void tst_ZqRectangle::bubbleWithoutTailIsARectangle_data()
{
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("borderWidth");
    QTest::addColumn<double>("fuzzyRadius");
    QTest::addColumn<bool>("noLength"); // else no base

    QTest::newRow("sharp, no length") << 0.0 << 0.0 << 0.0 << true;
    QTest::newRow("rounded, border, halo, no base") << 8.0 << 2.0 << 3.0 << false;
    QTest::newRow("rounded, inner shadow, no length") << 6.0 << 1.0 << -4.0 << true;
}

void tst_ZqRectangle::bubbleWithoutTailIsARectangle()
{
    QFETCH(double, radius);
    QFETCH(double, borderWidth);
    QFETCH(double, fuzzyRadius);
    QFETCH(bool, noLength);

    BubbleProbe bubble(100.0, 50.0);
    RectangleProbe rectangle(100.0, 50.0);
    for (ZqAbstractRectangle* shape : {static_cast<ZqAbstractRectangle*>(&bubble),
                                       static_cast<ZqAbstractRectangle*>(&rectangle)}) {
        shape->setradius(radius);
        shape->border()->setwidth(borderWidth);
        shape->setfuzzyRadius(fuzzyRadius);
    }
    if (noLength)
        bubble.settailLength(0.0);
    else
        bubble.settailBase(0.0);
    bubble.polishNow();
    rectangle.polishNow();
    QCOMPARE(bubble._contour, rectangle._contour);
    QCOMPARE(bubble.fillBand(), rectangle.fillBand());
    QCOMPARE(bubble.borderTriangles(), rectangle.borderTriangles());
    QCOMPARE(bubble.borderBands(), rectangle.borderBands());
    QCOMPARE(bubble._fuzzyVertices, rectangle._fuzzyVertices);
    QCOMPARE(bubble._fillCenter, QPointF(50, 25));

    // Corners that take the whole tail edge leave no room for a tail either.
    BubbleProbe round(100.0, 50.0);
    round.setradius(25.0);
    rectangle.setradius(25.0);
    round.polishNow();
    rectangle.polishNow();
    QCOMPARE(round._contour, rectangle._contour);

    // Given its tail again, the bubble draws its own bands, not the rectangle's of before.
    bubble.settailLength(15.0);
    bubble.settailBase(20.0);
    bubble.polishNow();
    QVERIFY(!bubble._fillAntialiasingVertices.isEmpty());
    QCOMPARE(bubble.fillBand(), bubble._fillAntialiasingVertices);
    QCOMPARE(bubble.borderTriangles(), bubble._borderVertices);
    QCOMPARE(bubble.borderBands(), bubble._borderAntialiasingVertices);
}

void tst_ZqRectangle::bubbleTailPlacement_data()
{
    QTest::addColumn<int>("edge");
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("base");
    QTest::addColumn<QPointF>("tip");

    // 100 x 50, tail 15 long.
    QTest::newRow("left, far beyond the edge") << int(Qt::LeftEdge) << 0.0 << 1000.0 << 20.0 << QPointF(-15, 40);
    QTest::newRow("left, rounded, near corner") << int(Qt::LeftEdge) << 5.0 << 0.0 << 20.0 << QPointF(-15, 15);
    QTest::newRow("top, middle") << int(Qt::TopEdge) << 0.0 << 50.0 << 20.0 << QPointF(50, -15);
    QTest::newRow("right, rounded") << int(Qt::RightEdge) << 10.0 << 30.0 << 20.0 << QPointF(115, 30);
    QTest::newRow("bottom, far") << int(Qt::BottomEdge) << 10.0 << 1000.0 << 20.0 << QPointF(80, 65);
    // A base wider than the straight part is narrowed to it: centred between the corners.
    QTest::newRow("left, base too wide") << int(Qt::LeftEdge) << 10.0 << 0.0 << 100.0 << QPointF(-15, 25);
}

void tst_ZqRectangle::bubbleTailPlacement()
{
    QFETCH(int, edge);
    QFETCH(double, radius);
    QFETCH(double, offset);
    QFETCH(double, base);
    QFETCH(QPointF, tip);

    BubbleProbe bubble(100.0, 50.0);
    bubble.settailEdge(Qt::Edge(edge));
    bubble.setradius(radius);
    bubble.settailOffset(offset);
    bubble.settailBase(base);
    bubble.polishNow();
    QVERIFY2(bubble._contour.contains(tip), qPrintable(QStringLiteral("%1 points").arg(bubble._contour.size())));
    QCOMPARE(bubble._contour.first(), bubble._contour.last());
    // The tip is the only point outside the item.
    int outside = 0;
    for (const QPointF& point : std::as_const(bubble._contour))
        outside += QRectF(0, 0, 100, 50).adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(point) ? 0 : 1;
    QCOMPARE(outside, 1);
    const bool horizontalAxis = (edge == Qt::LeftEdge) || (edge == Qt::RightEdge);
    QCOMPARE(horizontalAxis ? bubble._fillCenter.y() : bubble._fillCenter.x(), horizontalAxis ? tip.y() : tip.x());
}

void tst_ZqRectangle::bubbleTailProperties()
{
    BubbleProbe bubble(100.0, 50.0);
    QSignalSpy base(&bubble, &ZqAbstractRectangularBubbleShape::tailBaseChanged);
    QSignalSpy length(&bubble, &ZqAbstractRectangularBubbleShape::tailLengthChanged);
    QSignalSpy offset(&bubble, &ZqAbstractRectangularBubbleShape::tailOffsetChanged);
    QSignalSpy edge(&bubble, &ZqAbstractRectangularBubbleShape::tailEdgeChanged);
    bubble.settailBase(-5.0);
    bubble.settailLength(-5.0);
    bubble.settailOffset(-5.0); // already 0
    QCOMPARE(bubble.tailBase(), 0.0);
    QCOMPARE(bubble.tailLength(), 0.0);
    QCOMPARE(bubble.tailOffset(), 0.0);
    bubble.settailBase(-5.0);
    bubble.settailLength(0.0);
    bubble.settailEdge(Qt::LeftEdge);
    QCOMPARE(QList<int>({int(base.count()), int(length.count()), int(offset.count()), int(edge.count())}),
             QList<int>({1, 1, 0, 0}));
    bubble.settailEdge(Qt::TopEdge);
    QCOMPARE(edge.count(), 1);
}

void tst_ZqRectangle::bubbleCornersAndColor()
{
    // Arc segments follow the arc rule: radius 2 gives 2 (one inner point), 10 gives 5.
    for (const auto& [radius, innerPoints] : {std::pair<double, int>(2.0, 1), std::pair<double, int>(10.0, 4)}) {
        BubbleProbe bubble(100.0, 50.0);
        bubble.settopRightRadius(radius);
        bubble.polishNow();
        // (0,0), (w - r, 0), inner points, (w, r), (w, h), (0, h), three tail points, (0, 0).
        QCOMPARE(bubble._contour.size(), 2 + innerPoints + 1 + 2 + 3);
        QCOMPARE(bubble._contour.at(2 + innerPoints), QPointF(100, radius));
    }

    BubbleProbe bubble(100.0, 50.0);
    bubble.setradius(6.0);
    bubble.setcolor(Qt::red);
    bubble.border()->setwidth(2.0);
    bubble.border()->setcolor(Qt::blue);
    bubble.setfuzzyRadius(3.0);
    bubble.polishNow();
    std::unique_ptr<ZqQSGFuzzyNode> node(bubble.paint(nullptr));
    QCOMPARE(s_rectangleTestDrawnCount(node->fillNode().geometry()), 3 * bubble._contour.size());
    // Transparent: no fill and no fill band, the border and the halo stay.
    bubble.setcolor(Qt::transparent);
    bubble.paint(node.get());
    QCOMPARE(node->fillNode().geometry()->vertexCount(), 0);
    QCOMPARE(node->fillAntialiasingNode().geometry()->vertexCount(), 0);
    QCOMPARE(s_rectangleTestDrawnCount(node->borderNode().geometry()), bubble.borderTriangles().size());
    QVERIFY(node->borderNode().geometry()->vertexCount() > 0);
    QCOMPARE(s_rectangleTestDrawnPairs(node->fuzzyContourNode().geometry()),
             s_rectangleTestAsDrawn(bubble._fuzzyVertices));
    QVERIFY(node->fuzzyContourNode().geometry()->vertexCount() > 0);
}

void tst_ZqRectangle::triangleOutlines_data()
{
    QTest::addColumn<bool>("isosceles");
    QTest::addColumn<int>("position");
    QTest::addColumn<QList<QPointF>>("outline");

    using P = QPointF;
    QTest::newRow("right, default") << false << -1 << QList<P>({P(0, 0), P(40, 0), P(0, 30)});
    QTest::newRow("right, top right") << false << int(ZqCornerPosition::TopRightCorner)
                                      << QList<P>({P(0, 0), P(40, 0), P(40, 30)});
    QTest::newRow("right, bottom right") << false << int(ZqCornerPosition::BottomRightCorner)
                                         << QList<P>({P(40, 0), P(40, 30), P(0, 30)});
    QTest::newRow("right, bottom left") << false << int(ZqCornerPosition::BottomLeftCorner)
                                        << QList<P>({P(0, 0), P(40, 30), P(0, 30)});
    QTest::newRow("isosceles, default") << true << -1 << QList<P>({P(0, 0), P(40, 0), P(20, 30)});
    QTest::newRow("isosceles, top") << true << int(Qt::TopEdge) << QList<P>({P(0, 30), P(40, 30), P(20, 0)});
    QTest::newRow("isosceles, left") << true << int(Qt::LeftEdge) << QList<P>({P(40, 0), P(40, 30), P(0, 15)});
    QTest::newRow("isosceles, right") << true << int(Qt::RightEdge) << QList<P>({P(0, 0), P(0, 30), P(40, 15)});
    QTest::newRow("isosceles, no edge") << true << 0 << QList<P>({P(0, 0), P(0, 30), P(40, 15)});
}

void tst_ZqRectangle::triangleOutlines()
{
    QFETCH(bool, isosceles);
    QFETCH(int, position);
    QFETCH(QList<QPointF>, outline);

    if (isosceles) {
        TriangleProbe<ZqIsoscelesTriangle> triangle(40.0, 30.0);
        if (position >= 0)
            triangle.settipPosition(Qt::Edge(position));
        triangle.polishNow();
        QCOMPARE(triangle._contour, outline);
    } else {
        TriangleProbe<ZqRightTriangle> triangle(40.0, 30.0);
        if (position >= 0)
            triangle.setrightAnglePosition(ZqCornerPosition::Value(position));
        triangle.polishNow();
        QCOMPARE(triangle._contour, outline);
        triangle.setuseAdvancedContains(true);
        // (2, 2) lies in the top-left and bottom-left triangles only.
        QCOMPARE(triangle.contains(QPointF(2, 2)),
                 position < 0 || position == int(ZqCornerPosition::BottomLeftCorner));
    }
}

void tst_ZqRectangle::triangleBands()
{
    // Zero width: nothing without a halo; with one, the degenerate outline and its bands.
    TriangleProbe<ZqRightTriangle> flat(0.0, 30.0);
    for (double fuzzy : {0.0, -5.0}) {
        flat.setfuzzyRadius(fuzzy);
        flat.polishNow();
        QVERIFY(flat._contour.isEmpty() && flat._antialiasingVertices.isEmpty() && flat._fuzzyVertices.isEmpty());
        QVERIFY(flat._shapePath.isEmpty());
    }
    flat.setfuzzyRadius(5.0);
    flat.polishNow();
    QCOMPARE(flat._contour, QList<QPointF>({QPointF(0, 0), QPointF(0, 0), QPointF(0, 30)}));
    QVERIFY(!flat._fuzzyVertices.isEmpty());
    QVERIFY(!flat._antialiasingVertices.isEmpty());

    // An inner band as wide as asked, whatever the size.
    TriangleProbe<ZqIsoscelesTriangle> small(10.0, 10.0);
    small.setfuzzyRadius(-100.0);
    small.polishNow();
    const QList<QPointF> closed = {QPointF(0, 0), QPointF(10, 0), QPointF(5, 10), QPointF(0, 0)};
    QCOMPARE(small._fuzzyVertices, ZqTriangulationHelpers::computeVerticesForInteriorOffsetContour(closed, 100, true));
    QCOMPARE(small._antialiasingVertices,
             ZqTriangulationHelpers::computeVerticesForExteriorOffsetContour(closed, ZqAbstractShape::ANTIALIASING_RADIUS,
                                                                             true));

    small.setAntialiasing(false);
    small.polishNow();
    QVERIFY(small._antialiasingVertices.isEmpty());
    std::unique_ptr<ZqQSGFuzzyNode> node(small.paint(nullptr));
    QCOMPARE(node->fuzzyContourNode().geometry()->vertexCount(), small._fuzzyVertices.size());
    QCOMPARE(node->lastChild(), &node->fuzzyContourNode());
}

void tst_ZqRectangle::triangleNode()
{
    TriangleProbe<ZqRightTriangle> triangle(40.0, 30.0);
    triangle.setcolor(QColor(0, 0, 255, 128));
    triangle.setfuzzyRadius(-4.0);
    triangle.polishNow();
    std::unique_ptr<ZqQSGFuzzyNode> node(triangle.paint(nullptr));
    QCOMPARE(node->fillNode().geometry()->vertexCount(), 3);
    QCOMPARE(node->fillAntialiasingNode().geometry()->vertexCount(), triangle._antialiasingVertices.size());
    QCOMPARE(node->borderNode().geometry()->vertexCount(), 0);
    // An inner band also covers the fill's fringe.
    QCOMPARE(node->fuzzyContourNode().geometry()->vertexCount(),
             triangle._fuzzyVertices.size() + triangle._antialiasingVertices.size());
    const auto* vertex = node->fillNode().geometry()->vertexDataAsPoint2D();
    QCOMPARE(QPointF(vertex[2].x, vertex[2].y), QPointF(0, 30));

    // Transparent: the fill and its band go, the fuzzy contour stays.
    QSignalSpy colorSpy(&triangle, &ZqRightTriangle::colorChanged);
    triangle.setcolor(Qt::transparent);
    QCOMPARE(colorSpy.count(), 1);
    triangle.paint(node.get());
    QCOMPARE(node->fillNode().geometry()->vertexCount(), 0);
    QCOMPARE(node->fillAntialiasingNode().geometry()->vertexCount(), 0);
    QVERIFY(node->fuzzyContourNode().geometry()->vertexCount() > 0);
}

void tst_ZqRectangle::pieSlices_data()
{
    QTest::addColumn<double>("sweep");
    QTest::addColumn<double>("innerRadius");
    QTest::addColumn<int>("fillPoints");
    QTest::addColumn<QPointF>("middle");
    QTest::addColumn<QRectF>("box");

    // 100 x 100, start 0; a full turn has 80 segments, a quarter 21.
    const double diagonal = 50.0 + 25.0 * std::sqrt(0.5);
    const double at200 = qDegreesToRadians(200.0);
    QTest::newRow("default full disc") << 360.0 << 0.0 << 3 * 81 << QPointF(50, 50) << QRectF(0, 0, 100, 100);
    QTest::newRow("quarter clockwise") << 90.0 << 0.0 << 3 * 21 << QPointF(diagonal, diagonal)
                                       << QRectF(50, 50, 50, 50);
    QTest::newRow("quarter anticlockwise") << -90.0 << 0.0 << 3 * 21 << QPointF(diagonal, 100 - diagonal)
                                           << QRectF(50, 0, 50, 50);
    QTest::newRow("two turns") << 720.0 << 0.0 << 3 * 81 << QPointF(50, 50) << QRectF(0, 0, 100, 100);
    QTest::newRow("400 degrees") << 400.0 << 0.0 << 3 * 10
                                 << QPointF(50 + 25 * std::cos(at200), 50 + 25 * std::sin(at200)) << QRectF();
    QTest::newRow("ring") << 360.0 << 25.0 << 6 * 81 << QPointF(50, 12.5) << QRectF(0, 0, 100, 100);
    QTest::newRow("ring without thickness") << 360.0 << 50.0 << 0 << QPointF(50, 0) << QRectF(0, 0, 0, 0);
}

void tst_ZqRectangle::pieSlices()
{
    QFETCH(double, sweep);
    QFETCH(double, innerRadius);
    QFETCH(int, fillPoints);
    QFETCH(QPointF, middle);
    QFETCH(QRectF, box);

    PieProbe pie(100.0, 100.0);
    pie.setsweepAngle(sweep);
    pie.setinnerRadiusX(innerRadius);
    pie.setinnerRadiusY(innerRadius);
    pie.polishNow();
    QCOMPARE(pie._fillVertices.size(), fillPoints);
    QVERIFY2(QLineF(pie.middle(), middle).length() < 0.01,
             qPrintable(QStringLiteral("%1, %2").arg(pie.middle().x()).arg(pie.middle().y())));
    if (!box.isNull()) {
        const QRectF actual = pie.box();
        QVERIFY2(std::abs(actual.x() - box.x()) < 1e-6 && std::abs(actual.y() - box.y()) < 1e-6
                     && std::abs(actual.width() - box.width()) < 1e-6
                     && std::abs(actual.height() - box.height()) < 1e-6,
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(actual.x()).arg(actual.y()).arg(actual.width())
                                .arg(actual.height())));
    }
    // The fill stays in the sector the sweep gives.
    for (const QPointF& point : std::as_const(pie._fillVertices)) {
        if (sweep == 90.0)
            QVERIFY(point.x() >= 50 - 1e-9 && point.y() >= 50 - 1e-9);
        if (sweep == -90.0)
            QVERIFY(point.x() >= 50 - 1e-9 && point.y() <= 50 + 1e-9);
        if (innerRadius == 25.0)
            QVERIFY(QLineF(point, QPointF(50, 50)).length() >= 25 - 1e-6);
    }
    QCOMPARE(pie._antialiasingVertices.isEmpty(), fillPoints == 0 && innerRadius == 0.0);
}

void tst_ZqRectangle::pieSliceAngles()
{
    PieProbe pie(100.0, 100.0);
    pie.setsweepAngle(90.0);
    QStringList order;
    connect(&pie, &ZqAbstractPieSlice::endAngleChanged, this,
            [&order, &pie]() { order << QStringLiteral("end %1").arg(pie.endAngle()); });
    connect(&pie, &ZqAbstractPieSlice::startAngleChanged, this, [&order]() { order << QStringLiteral("start"); });
    pie.setstartAngle(30.0);
    QCOMPARE(order, QStringList({QStringLiteral("end 120"), QStringLiteral("start")}));
    pie.setsweepAngle(400.0);
    QCOMPARE(pie.endAngle(), 430.0);

    QSignalSpy inner(&pie, &ZqAbstractPieSlice::innerRadiusXChanged);
    pie.setinnerRadiusX(-3.0);
    QCOMPARE(pie.innerRadiusX(), 0.0);
    QCOMPARE(inner.count(), 0);
    // One inner radius alone leaves the slice solid.
    PieProbe solid(100.0, 100.0);
    solid.setinnerRadiusX(20.0);
    solid.polishNow();
    QCOMPARE(solid._fillVertices.size(), 3 * 81);
}

void tst_ZqRectangle::pieSliceZeroSweepAndNode()
{
    // A zero sweep with a halo: a soft stadium from the centre to the rim at 3 o'clock.
    PieProbe mark(100.0, 100.0);
    mark.setsweepAngle(0.0);
    mark.setfuzzyRadius(5.0);
    mark.polishNow();
    QVERIFY(mark._fillVertices.isEmpty());
    QVERIFY(mark._antialiasingVertices.isEmpty());
    QVERIFY(!mark._fuzzyVertices.isEmpty());
    for (const ZqVertexPair& vertex : std::as_const(mark._fuzzyVertices)) {
        const QPointF& point = vertex.first;
        const double distance = QLineF(point, QPointF(std::clamp(point.x(), 50.0, 100.0), 50.0)).length();
        QVERIFY(std::abs(distance - (vertex.second ? 5.0 : 0.0)) < 0.01);
    }
    QCOMPARE(mark.box(), QRectF(0, 0, 0, 0));

    // A transparent colour still uploads the fill.
    PieProbe pie(60.0, 40.0);
    pie.setcolor(Qt::transparent);
    pie.setfuzzyRadius(-3.0);
    pie.polishNow();
    std::unique_ptr<ZqQSGFuzzyNode> node(pie.paint(nullptr));
    QCOMPARE(node->fillNode().geometry()->vertexCount(), pie._fillVertices.size());
    QVERIFY(!pie._fillVertices.isEmpty());
    QCOMPARE(node->fuzzyContourNode().geometry()->vertexCount(),
             pie._fuzzyVertices.size() + pie._antialiasingVertices.size());
    QCOMPARE(node->lastChild(), &node->fuzzyContourNode());
}

void tst_ZqRectangle::smoothShadingRectangle()
{
    {
        // One black corner: the centre takes the mean (three quarters white).
        ShadingProbe<ZqSmoothShadingRectangle> shape(100.0, 50.0);
        shape.settopLeftColor(Qt::black);
        shape.polishNow();
        shape.paint();
        const auto vertices = shape.vertices();
        QCOMPARE(vertices.size(), 3 * 5); // the sharp outline's fan; no fill band without radii
        QCOMPARE(vertices.at(0), std::make_pair(QPointF(0, 0), QColor(0, 0, 0)));
        QCOMPARE(vertices.at(1), std::make_pair(QPointF(50, 25), QColor(191, 191, 191)));
        QCOMPARE(shape.colorAt(QPointF(100, 50)), QColor(Qt::white));
        QCOMPARE(shape.colorAt(QPointF(100, 0)), QColor(Qt::white));
    }
    {
        // Equal corners: one colour over the fill and the inner edge of its band; a border
        // draws nothing; a transparent corner gives that corner all zeros.
        ShadingProbe<ZqSmoothShadingRectangle> shape(100.0, 50.0);
        shape.setradius(6.0);
        for (const auto setter : {&ZqSmoothShadingRectangle::settopLeftColor, &ZqSmoothShadingRectangle::settopRightColor,
                                  &ZqSmoothShadingRectangle::setbottomRightColor,
                                  &ZqSmoothShadingRectangle::setbottomLeftColor})
            (shape.*setter)(QColor(0, 0, 255, 128));
        shape.polishNow();
        shape.paint();
        const int plainCount = int(shape.vertices().size());
        QVERIFY(plainCount > 3 * 5);
        for (const auto& [position, color] : shape.vertices())
            QVERIFY(color == QColor(0, 0, 128, 128) || color == QColor(0, 0, 0, 0));
        shape.border()->setwidth(4.0);
        shape.polishNow();
        shape.paint();
        QCOMPARE(int(shape.vertices().size()), plainCount);

        // Antialiasing off: only the fan.
        shape.setAntialiasing(false);
        shape.polishNow();
        shape.paint();
        QCOMPARE(shape.vertices().size(), 3 * shape._contour.size());
    }
    {
        ShadingProbe<ZqSmoothShadingRectangle> shape(40.0, 40.0);
        shape.settopRightColor(QColor(255, 0, 0, 0));
        shape.setfuzzyRadius(3.0);
        shape.polishNow();
        shape.paint();
        QCOMPARE(shape.colorAt(QPointF(40, 0)), QColor(0, 0, 0, 0));
        // The halo comes first, under the fill, in the fuzzy colour.
        QCOMPARE(shape.vertices().first().second.alpha(), 55);
        QVERIFY(!shape.geometryDirty());
        shape.setfuzzyColor(Qt::red);
        QVERIFY(shape.geometryDirty());
    }
}

void tst_ZqRectangle::smoothShadingBubbleAndTriangle()
{
    {
        // Left tail 20 long on 100 x 50: the tip at u 0, the right edge at u 1.
        ShadingProbe<ZqSmoothShadingRectangularBubbleShape> bubble(100.0, 50.0);
        bubble.settailLength(20.0);
        bubble.settopLeftColor(Qt::black);
        bubble.setbottomLeftColor(Qt::black);
        bubble.polishNow();
        bubble.paint();
        QCOMPARE(bubble.colorAt(QPointF(-20, 10)), QColor(Qt::black));
        QCOMPARE(bubble.colorAt(QPointF(100, 0)), QColor(Qt::white));
        QCOMPARE(bubble.colorAt(QPointF(100, 50)), QColor(Qt::white));
        // The fan's centre is the item's middle, shaded through the extended rectangle.
        const int mean = qRound(70.0 / 120.0 * 255.0);
        QCOMPARE(bubble.colorAt(QPointF(50, 25)), QColor(mean, mean, mean));
    }
    {
        ShadingProbe<ZqSmoothShadingRightTriangle> triangle(40.0, 30.0);
        triangle.settopLeftColor(Qt::red);
        triangle.settopRightColor(Qt::green);
        triangle.setbottomLeftColor(Qt::blue);
        triangle.setAntialiasing(false);
        triangle.polishNow();
        triangle.paint();
        QCOMPARE(triangle.vertices(), (QList<std::pair<QPointF, QColor>>{{QPointF(0, 0), QColor(Qt::red)},
                                                                         {QPointF(40, 0), QColor(Qt::green)},
                                                                         {QPointF(0, 30), QColor(Qt::blue)}}));
        // The fourth corner takes no part, but its change refills the geometry.
        QSignalSpy spy(&triangle, &ZqSmoothShadingRightTriangle::bottomRightColorChanged);
        triangle.setbottomRightColor(Qt::yellow);
        QCOMPARE(spy.count(), 1);
        QVERIFY(triangle.geometryDirty());
        triangle.paint();
        QCOMPARE(triangle.vertices().at(2).second, QColor(Qt::blue));
    }
}

QTEST_MAIN(tst_ZqRectangle)
#include "tst_zqrectangle.moc"
