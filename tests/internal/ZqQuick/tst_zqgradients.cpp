// The meshes that the gradient fills and borders hand to the scene graph: vertex
// colours against the gradient, vertex and index counts, covered areas.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSGGeometryNode>
#include <QSignalSpy>
#include <QTest>
#include <QtMath>
#include <QtQuick/private/qquickrectangle_p.h>

#include <cmath>
#include <memory>

#include <ZqQuick/graphics/shapes/zqconicgradientborder.h>
#include <ZqQuick/graphics/shapes/zqconicgradientfill.h>
#include <ZqQuick/graphics/shapes/zqfastlineargradientborder.h>
#include <ZqQuick/graphics/shapes/zqgradientmesh.h>
#include <ZqQuick/graphics/shapes/zqlineargradientborder.h>
#include <ZqQuick/graphics/shapes/zqlineargradientfill.h>

namespace {

// Exposes the paint of a gradient shape without a window.
template <class Shape>
class Painted : public Shape
{
public:
    // Size and gradient are set without a parent item or a window. The members are reached through
    // this-> because Shape is a template parameter, whose members the compiler does not look up
    // otherwise.
    Painted(double w, double h, QQuickGradient* gradient)
    {
        this->setSize(QSizeF(w, h));
        this->setgradient(gradient);
    }
    // No scene graph takes over the node, so it is deleted here. Deleting null is fine if the last
    // paint drew nothing.
    ~Painted() override { delete node; }

    /// Paints like the scene graph does, keeping the node; the returned node may be null.
    QSGGeometryNode* paint()
    {
        // The previous node is handed back, and the shape may reuse it, replace it or return null.
        // The member takes whatever comes back, so a node pointer kept from an earlier paint is
        // valid only if the same node is returned.
        node = static_cast<QSGGeometryNode*>(this->updatePaintNode(node, nullptr));
        return node;
    }
    void markStale() { this->updateMaterialsAndGeometryNodes(); }
    bool contains(const QPointF& point) const override { return Shape::contains(point); }
    // Hides QQuickItem::polish(), which merely schedules the work for a window's next frame. There
    // is no window here, so updatePolish() is called directly, and tests call this after changing
    // a size or a border width.
    void polish() { this->updatePolish(); }

    // Owned by this object, and null after a paint with nothing to draw.
    QSGGeometryNode* node = nullptr;
};

// A copy of one mesh vertex, independent of the node. The point is in item coordinates, and the
// colour channels are already multiplied by alpha, as the scene graph's vertex colours are.
struct GradientsMeshVertex
{
    QPointF point;
    QRgb premultiplied;
};

// The node must not be null, so callers verify the result of paint() first. The vertices must also
// have the ColoredPoint2D layout, because the data are read as such without conversion.
QList<GradientsMeshVertex> s_gradientsVertices(const QSGGeometryNode* node)
{
    QList<GradientsMeshVertex> out;
    const QSGGeometry* g = node->geometry();
    const QSGGeometry::ColoredPoint2D* v = g->vertexDataAsColoredPoint2D();
    for (int i = 0; i < g->vertexCount(); ++i)
        out.append({QPointF(v[i].x, v[i].y), qRgba(v[i].r, v[i].g, v[i].b, v[i].a)});
    return out;
}

quint32 s_gradientsIndex(const QSGGeometry* g, int i)
{
    // Meshes may use 16-bit or 32-bit indices, and both are widened to quint32 so the callers need
    // not care. Any type other than UnsignedIntType is read as 16-bit.
    return g->indexType() == QSGGeometry::UnsignedIntType ? g->indexDataAsUInt()[i] : g->indexDataAsUShort()[i];
}

// Sum of the triangles' areas (unsigned).
double s_gradientsArea(const QSGGeometryNode* node)
{
    const QSGGeometry* g = node->geometry();
    const QSGGeometry::ColoredPoint2D* v = g->vertexDataAsColoredPoint2D();
    double area = 0.0;
    // Takes three indices per triangle, so the result has a meaning for DrawTriangles only and not
    // for the debug wireframe.
    for (int i = 0; i + 2 < g->indexCount(); i += 3) {
        const auto& a = v[s_gradientsIndex(g, i)];
        const auto& b = v[s_gradientsIndex(g, i + 1)];
        const auto& c = v[s_gradientsIndex(g, i + 2)];
        // Half the cross product of two edges. The absolute value makes the winding irrelevant,
        // and overlapping triangles count twice, so a mesh that covers a spot twice comes out
        // larger than the expected area.
        area += std::abs((b.x - a.x) * double(c.y - a.y) - (c.x - a.x) * double(b.y - a.y)) / 2.0;
    }
    return area;
}

// Area of a w x h rectangle whose corners are arcs of radius r drawn with n chords each.
double s_gradientsRoundedArea(double w, double h, double r, int n)
{
    // The four corner squares are taken off and replaced by n triangles each, with two sides r and
    // the angle 90/n degrees between them. For 100 x 100, r = 10 and n = 5 this is 10000 - 400 +
    // 1000 * sin(18 degrees), about 9909.
    return w * h - 4 * r * r + 4 * (n / 2.0) * r * r * std::sin(M_PI / (2 * n));
}

// Sends the colour through appendColoredVertex(), so the expected value is rounded and
// premultiplied just like a mesh vertex. The two routines behind it are checked against fixed
// colours in colorAt() and sharedRoutines().
QRgb s_gradientsExpected(const QQuickGradient* gradient, double position, bool after = false)
{
    QList<QSGGeometry::ColoredPoint2D> one;
    ZqGradientMesh::appendColoredVertex(one, QPointF(), ZqGradientMesh::colorAt(gradient, position, after));
    return qRgba(one[0].r, one[0].g, one[0].b, one[0].a);
}

QString s_gradientsDescribe(QRgb c)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)).arg(qAlpha(c));
}

// Every vertex has the colour of the gradient at position(vertex point).
template <class Position>
bool s_gradientsColoursFollow(const QSGGeometryNode* node, const QQuickGradient* gradient, Position position)
{
    // The position callback turns a point of the item into a gradient position, so every shape
    // under test brings its own geometry and shares the comparison.
    for (const GradientsMeshVertex& v : s_gradientsVertices(node)) {
        const QRgb expected = s_gradientsExpected(gradient, position(v.point));
        // Where stops share a position, the colour leaving it is right too (a hard edge).
        const QRgb leaving = s_gradientsExpected(gradient, position(v.point), true);
        // Float vertex coordinates: allow one step of rounding.
        const auto near = [&v](QRgb colour) {
            return std::abs(qRed(v.premultiplied) - qRed(colour)) <= 1
                && std::abs(qBlue(v.premultiplied) - qBlue(colour)) <= 1 && qAlpha(v.premultiplied) == qAlpha(colour);
        };
        if (!near(expected) && !near(leaving)) {
            // QCOMPARE cannot be used in a function that returns a value, so the first vertex that
            // is off is printed here and the caller's QVERIFY records the failure.
            qWarning() << "vertex" << v.point << s_gradientsDescribe(v.premultiplied) << "expected"
                       << s_gradientsDescribe(expected);
            return false;
        }
    }
    return true;
}

} // namespace


// The shapes are painted by hand through Painted and their meshes read back, so no window is
// shown. The QML engine serves to build the gradients.
class tst_ZqGradients : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void colorAt_data();
    void colorAt();
    void sharedRoutines();
    void rayIntersectorMatchesTheScan();
    void gradientProperty();
    void linearFill_data();
    void linearFill();
    void linearFillCutsAndCorners();
    void debugSwitchesDrawingMode();
    void nothingToDraw();
    void linearBorder_data();
    void linearBorder();
    void fastBorder();
    void fastBorderTruncates();
    void conicShapes();
    void hugeMeshesUseWideIndices();
    void advancedContains();

private:
    QQuickGradient* _gradient(const QByteArray& stops, bool horizontal = false);

    QQmlEngine _engine;
    // Owns the gradients in the order of their creation, which gradientProperty() uses to destroy
    // the latest one. Declared after the engine, so the gradients are destroyed before it.
    QList<std::shared_ptr<QObject>> _keep;
};

// Builds a Gradient from QML source, with the stops in the order in which they are written. The
// returned pointer is borrowed: _keep holds the object until the entry is removed or the test
// object dies.
QQuickGradient* tst_ZqGradients::_gradient(const QByteArray& stops, bool horizontal)
{
    QQmlComponent component(&_engine);
    component.setData("import QtQuick\nGradient { " + QByteArray(horizontal ? "orientation: Gradient.Horizontal; " : "")
                          + stops + " }",
                      QUrl());
    // create() leaves the ownership to the caller, and the object outlives the local component.
    // Broken QML gives null, in which case the error is printed and null is returned as well.
    QObject* object = component.create();
    if (!object)
        qWarning() << component.errorString();
    _keep.append(std::shared_ptr<QObject>(object));
    return qobject_cast<QQuickGradient*>(object);
}

// Tests append further stops to this text, so their written order can differ from the order of
// their positions.
static const QByteArray s_redToBlue = "GradientStop { position: 0; color: \"red\" } "
                                      "GradientStop { position: 1; color: \"blue\" }";

void tst_ZqGradients::colorAt_data()
{
    QTest::addColumn<QByteArray>("stops");
    QTest::addColumn<bool>("hasGradient");
    QTest::addColumn<double>("position");
    QTest::addColumn<bool>("after");
    QTest::addColumn<QColor>("expected");

    // Red and blue share the position 0.3. The "after" column picks the side: false asks for the
    // colour on arrival at a position, true for the colour on leaving it.
    const QByteArray hardEdge = "GradientStop { position: 0.3; color: \"red\" } "
                                "GradientStop { position: 0.3; color: \"blue\" } "
                                "GradientStop { position: 1; color: \"lime\" }";
    // This row passes a null gradient, the next one an existing gradient without stops. Both must
    // give transparent.
    QTest::newRow("no gradient") << QByteArray() << false << 0.5 << false << QColor(Qt::transparent);
    QTest::newRow("no stops") << QByteArray() << true << 0.5 << false << QColor(Qt::transparent);
    // A single stop colours everything, including the position 0.1 below it.
    QTest::newRow("one stop") << QByteArray("GradientStop { position: 0.7; color: \"red\" }") << true << 0.1 << false
                              << QColor(Qt::red);
    // Positions outside the stops are held at the nearest end: -2 gives the first colour, 3 the
    // last.
    QTest::newRow("below first") << s_redToBlue << true << -2.0 << false << QColor(Qt::red);
    QTest::newRow("above last") << s_redToBlue << true << 3.0 << true << QColor(Qt::blue);
    QTest::newRow("half way") << s_redToBlue << true << 0.5 << false << QColor::fromRgbF(0.5f, 0.0f, 0.5f, 1.0f);
    QTest::newRow("half way, leaving") << s_redToBlue << true << 0.5 << true << QColor::fromRgbF(0.5f, 0.0f, 0.5f, 1.0f);
    // Two stops at one position make a hard edge: the first written is reached from below,
    // the second leaves upwards (Qt's own stop list puts them the other way round).
    QTest::newRow("hard edge, reached") << hardEdge << true << 0.3 << false << QColor(Qt::red);
    QTest::newRow("hard edge, leaving") << hardEdge << true << 0.3 << true << QColor(Qt::blue);
    QTest::newRow("hard edge, below") << hardEdge << true << 0.1 << true << QColor(Qt::red);
    // The mix already contains some lime, but 0.0000001 out of 0.7 is far below the tolerance in
    // colorAt(), so plain blue is expected.
    QTest::newRow("hard edge, just above") << hardEdge << true << 0.3000001 << false << QColor(Qt::blue);
    // At position 0 there is nothing to arrive from, yet leaving it must still pick the second
    // stop.
    QTest::newRow("hard edge at the start")
        << QByteArray("GradientStop { position: 0; color: \"red\" } GradientStop { position: 0; color: \"blue\" } "
                      "GradientStop { position: 1; color: \"lime\" }")
        << true << 0.0 << true << QColor(Qt::blue);
}

void tst_ZqGradients::colorAt()
{
    QFETCH(QByteArray, stops);
    QFETCH(bool, hasGradient);
    QFETCH(double, position);
    QFETCH(bool, after);
    QFETCH(QColor, expected);
    QQuickGradient* gradient = hasGradient ? _gradient(stops) : nullptr;
    const QColor color = ZqGradientMesh::colorAt(gradient, position, after);
    // QColor keeps each channel as a 16-bit integer, so mixed colours are compared with a
    // tolerance and not for equality.
    QVERIFY2(std::abs(color.redF() - expected.redF()) < 1e-3 && std::abs(color.blueF() - expected.blueF()) < 1e-3
                 && std::abs(color.greenF() - expected.greenF()) < 1e-3
                 && std::abs(color.alphaF() - expected.alphaF()) < 1e-3,
             qPrintable(color.name(QColor::HexArgb) + " vs " + expected.name(QColor::HexArgb)));
}

void tst_ZqGradients::rayIntersectorMatchesTheScan()
{
    // A rounded rectangle, a star (a ray crosses it several times: the first edge in
    // order wins) and a square; centres inside, outside, on a vertex and on an edge.
    QList<QPointF> star;
    // Ten vertices, 36 degrees apart, with the radius alternating between 50 and 20. The outline
    // is concave, so a ray from a centre away from the middle can cross several edges.
    for (int k = 0; k < 10; ++k) {
        const double radius = (k % 2 == 0) ? 50.0 : 20.0;
        star.append(QPointF(radius * std::cos(k * M_PI / 5), radius * std::sin(k * M_PI / 5)));
    }
    // Four different radii, one of them 0, so the outline has a sharp corner besides its arcs.
    const QList<QPointF> rounded =
        ZqGradientMesh::computeRoundedRectanglePolygon(QRectF(-80, -30, 160, 60), 25, 0, 30, 5, 12);
    const QList<QPointF> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The special centres are the star's first vertex (50, 0), the square's corner (0, 0) and the
    // point (10, 5) in the middle of its right edge. These are the cases where a ray starts on the
    // outline itself.
    const QList<std::pair<QList<QPointF>, QPointF>> cases = {
        {rounded, {0, 0}}, {rounded, {-70, 20}}, {rounded, {200, 5}}, {star, {0, 0}}, {star, {5, -3}},
        {star, {50, 0}},   {star, {-100, 0}},    {square, {5, 5}},    {square, {10, 5}}, {square, {0, 0}},
    };
    for (const auto& [polygon, centre] : cases) {
        // Built once per polygon and centre and then asked for every angle, whereas
        // computeRayIntersection() gets the whole polygon each time and serves as the reference.
        const ZqGradientMesh::RayIntersector rays(polygon, centre);
        // Steps of a quarter of a degree from -180 to 360 degrees. This covers negative angles,
        // the full turn and, every 144 steps, the exact direction of a star vertex as seen from
        // its middle.
        for (int step = -720; step <= 1440; ++step) {
            const double angle = step * M_PI / 720.0;
            const QPointF expected = ZqGradientMesh::computeRayIntersection(polygon, centre, angle);
            const QPointF actual = rays.intersection(angle);
            QVERIFY2(std::abs(actual.x() - expected.x()) < 1e-9 && std::abs(actual.y() - expected.y()) < 1e-9,
                     qPrintable(QStringLiteral("centre (%1, %2), angle %3: (%4, %5) instead of (%6, %7)")
                                    .arg(centre.x())
                                    .arg(centre.y())
                                    .arg(angle)
                                    .arg(actual.x())
                                    .arg(actual.y())
                                    .arg(expected.x())
                                    .arg(expected.y())));
        }
    }
    // Nothing to cross.
    QCOMPARE(ZqGradientMesh::RayIntersector({}, QPointF(3, 4)).intersection(1.0), QPointF(3, 4));
}

void tst_ZqGradients::sharedRoutines()
{
    // Two chords per corner mean three points, hence twelve in all. With a radius of 0 the three
    // coincide but are not merged, so the number of points does not depend on the radii.
    const QList<QPointF> square = ZqGradientMesh::computeRoundedRectanglePolygon(QRectF(0, 0, 100, 50), 0, 0, 0, 0, 2);
    const QList<QPointF> expected{{0, 0}, {0, 0}, {0, 0}, {100, 0}, {100, 0}, {100, 0},
                                  {100, 50}, {100, 50}, {100, 50}, {0, 50}, {0, 50}, {0, 50}};
    QCOMPARE(square.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(QLineF(square[i], expected[i]).length() < 1e-9, qPrintable(QString::number(i)));

    // A line through a vertex meets both edges that end there, so its x appears twice. At y = 5
    // the diamond is crossed at its left and right tips, which gives 0, 0, 10, 10. The square at y
    // = 0, cut along its top edge, must give the same.
    const QList<double> edges{0, 0, 10, 10};
    QCOMPARE(ZqGradientMesh::computeHorizontalIntersections({{5, 0}, {10, 5}, {5, 10}, {0, 5}}, 5), edges);
    QCOMPARE(ZqGradientMesh::computeHorizontalIntersections({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0), edges);

    QList<QSGGeometry::ColoredPoint2D> vertices;
    // The return value is the index of the new vertex, ready for use in an index list. White at
    // alpha 128 is stored as 128 in all four channels.
    QCOMPARE(ZqGradientMesh::appendColoredVertex(vertices, QPointF(1, 2), QColor(255, 255, 255, 128)), 0u);
    // With alpha 0 the red is multiplied away, so a fully transparent vertex becomes all zeros
    // whatever its colour.
    QCOMPARE(ZqGradientMesh::appendColoredVertex(vertices, QPointF(3, 4), QColor(255, 0, 0, 0)), 1u);
    QCOMPARE(s_gradientsDescribe(qRgba(vertices[0].r, vertices[0].g, vertices[0].b, vertices[0].a)),
             QStringLiteral("(128, 128, 128, 128)"));
    QCOMPARE(s_gradientsDescribe(qRgba(vertices[1].r, vertices[1].g, vertices[1].b, vertices[1].a)),
             QStringLiteral("(0, 0, 0, 0)"));
    QCOMPARE(vertices[1].x, 3.0f);

    // The result must be sorted and free of duplicates, whatever the order of the input.
    QList<double> positions{1, 0.5, 0, 0.5, 1, 0};
    ZqGradientMesh::normalizePositions(positions);
    QCOMPARE(positions, (QList<double>{0, 0.5, 1}));
}

void tst_ZqGradients::gradientProperty()
{
    QQuickGradient* gradient = _gradient(s_redToBlue);
    // Has to be the last gradient created in this test, because _keep.removeLast() below destroys
    // whichever came last.
    auto* stopOwner = _gradient(s_redToBlue);
    Painted<ZqLinearGradientFill> fill(100, 100, gradient);
    QSignalSpy changed(&fill, &ZqAbstractGradientFill::gradientChanged);
    // Setting the gradient that is already set is not a change and sends no signal.
    fill.setgradient(gradient);
    QCOMPARE(changed.count(), 0);
    QVERIFY(fill.paint());

    // A stop's colour changes: the next paint rebuilds with it.
    QQmlListReference stops(gradient, "stops");
    // The stop is changed in place and setgradient() is not called again, so the shape has to
    // notice the change through the gradient itself.
    stops.at(0)->setProperty("color", QColor(Qt::green));
    QVERIFY(fill.paint());
    QVERIFY(s_gradientsColoursFollow(fill.node, gradient, [](const QPointF& p) { return p.y() / 100.0; }));
    // Full green on the first vertex shows that it lies at position 0 and that the former red is
    // gone.
    QCOMPARE(qGreen(s_gradientsVertices(fill.node).first().premultiplied), 255);

    fill.setgradient(nullptr);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!fill.paint());

    // Destroying the gradient leaves the property null and stops the drawing.
    fill.setgradient(stopOwner);
    QVERIFY(fill.paint());
    changed.clear();
    // Drops the last shared pointer to stopOwner and thereby deletes the gradient while the shape
    // still uses it.
    _keep.removeLast();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(fill.gradient(), nullptr);
    QVERIFY(!fill.paint());
}

void tst_ZqGradients::linearFill_data()
{
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<QByteArray>("stops");

    QTest::newRow("vertical") << QPointF(0, 0) << QPointF(0, 1) << s_redToBlue;
    // Points above the start get a negative position: at y = 0 it is (0 - 30) / 30 = -1, which
    // must be drawn in the colour of the first stop.
    QTest::newRow("lower half") << QPointF(0, 0.5) << QPointF(0, 1) << s_redToBlue;
    QTest::newRow("horizontal") << QPointF(0, 0) << QPointF(1, 0) << s_redToBlue;
    QTest::newRow("diagonal") << QPointF(0, 0) << QPointF(1, 1) << s_redToBlue;
    // The stop at 0.25 is written last, so the mesh has to put the stops in order of position
    // itself.
    QTest::newRow("three stops") << QPointF(0, 0) << QPointF(0, 1)
                                 << QByteArray(s_redToBlue + " GradientStop { position: 0.25; color: \"lime\" }");
}

void tst_ZqGradients::linearFill()
{
    QFETCH(QPointF, start);
    QFETCH(QPointF, end);
    QFETCH(QByteArray, stops);
    QQuickGradient* gradient = _gradient(stops);
    const double w = 100.0;
    const double h = 60.0;
    Painted<ZqLinearGradientFill> fill(w, h, gradient);
    // Start and end are fractions of the item's size, which is why they are multiplied by w and h
    // below.
    fill.setgradientStart(start);
    fill.setgradientEnd(end);
    QVERIFY(fill.paint());
    // The colour of a point is that of its projection on the gradient vector.
    const QPointF s(start.x() * w, start.y() * h);
    const QPointF d(end.x() * w - s.x(), end.y() * h - s.y());
    QVERIFY(s_gradientsColoursFollow(fill.node, gradient, [&](const QPointF& p) {
        // Projects the point on the vector from start to end. In the diagonal row the vector is
        // (100, 60), so the corner (100, 0) is at 10000 / 13600, about 0.74.
        return QPointF::dotProduct(p - s, d) / QPointF::dotProduct(d, d);
    }));
    const int vertices = fill.node->geometry()->vertexCount();
    QCOMPARE(vertices % 2, 0);
    // Vertices come in pairs, one pair per cut across the shape, and two triangles join each pair
    // to the next. Four vertices give 6 indices, six give 12.
    QCOMPARE(fill.node->geometry()->indexCount(), 6 * (vertices / 2 - 1));
    QCOMPARE(fill.node->geometry()->indexType(), int(QSGGeometry::UnsignedShortType));
    QVERIFY(qFuzzyCompare(s_gradientsArea(fill.node), w * h));
}

void tst_ZqGradients::linearFillCutsAndCorners()
{
    // Two stops at 0.5 make a hard edge: one cut drawn twice, lime reached from above and
    // yellow leaving downwards, in the order written.
    QQuickGradient* edge = _gradient(s_redToBlue + " GradientStop { position: 0.5; color: \"lime\" }"
                                                   " GradientStop { position: 0.5; color: \"yellow\" }");
    Painted<ZqLinearGradientFill> fill(100, 100, edge);
    QVERIFY(fill.paint());
    // States the two edge colours as plain numbers, so the comparison further down does not rest
    // on the helper alone.
    QCOMPARE(s_gradientsExpected(edge, 0.5), qRgba(0, 255, 0, 255));
    QCOMPARE(s_gradientsExpected(edge, 0.5, true), qRgba(255, 255, 0, 255));
    QList<double> cuts;
    QList<QString> atTheEdge;
    for (const GradientsMeshVertex& v : s_gradientsVertices(fill.node)) {
        // Collapses neighbouring vertices of equal height, so the cut that is drawn twice at 50 is
        // listed once.
        if (cuts.isEmpty() || cuts.last() != v.point.y())
            cuts.append(v.point.y());
        // The exact comparison works because half of 100 has no rounding error, neither as a float
        // nor as a double.
        if (v.point.y() == 50.0)
            atTheEdge.append(s_gradientsDescribe(v.premultiplied));
    }
    QCOMPARE(cuts, (QList<double>{0, 50, 100}));
    // Four vertices lie at the edge, two per row: the upper band ends in lime and the lower one
    // begins in yellow.
    QCOMPARE(atTheEdge, (QList<QString>{s_gradientsDescribe(qRgba(0, 255, 0, 255)), s_gradientsDescribe(qRgba(0, 255, 0, 255)),
                                        s_gradientsDescribe(qRgba(255, 255, 0, 255)),
                                        s_gradientsDescribe(qRgba(255, 255, 0, 255))}));
    // Nothing is drawn between the two rows.
    QVERIFY(qFuzzyCompare(s_gradientsArea(fill.node), 100.0 * 100.0));

    // A stop beyond 1 cuts at 1 only.
    fill.setgradient(_gradient(s_redToBlue + " GradientStop { position: 1.5; color: \"lime\" }"));
    QVERIFY(fill.paint());
    // Just the cuts at 0 and 1 remain, with two vertices each.
    QCOMPARE(fill.node->geometry()->vertexCount(), 4);

    // Rounded corners: every vertex stays inside the rounded outline.
    Painted<ZqLinearGradientFill> rounded(100, 60, edge);
    rounded.setradius(20);
    QVERIFY(rounded.paint());
    for (const GradientsMeshVertex& v : s_gradientsVertices(rounded.node)) {
        // The nearest point of the inner rectangle from (20, 20) to (80, 40). The rounded outline
        // is the set of points at a distance of 20 from that rectangle, so for the vertex (0, 30)
        // the centre is (20, 30) and the distance is exactly 20.
        const QPointF centre(std::clamp(v.point.x(), 20.0, 80.0), std::clamp(v.point.y(), 20.0, 40.0));
        QVERIFY2(QLineF(centre, v.point).length() <= 20.0 + 1e-3, qPrintable(QString("%1,%2").arg(v.point.x()).arg(v.point.y())));
    }
    // Radius 20: 9 chords per corner.
    QVERIFY(std::abs(s_gradientsArea(rounded.node) - s_gradientsRoundedArea(100, 60, 20, 9)) < 1e-2);
}

void tst_ZqGradients::debugSwitchesDrawingMode()
{
    QQuickGradient* gradient = _gradient(s_redToBlue);
    Painted<ZqConicGradientBorder> conic(100, 100, gradient);
    conic.setborderWidth(10);
    QSGGeometryNode* node = conic.paint();
    QVERIFY(node);
    QSGGeometry* geometry = node->geometry();
    const int indices = geometry->indexCount();
    conic.setdebug(true);
    // The conic border keeps node, geometry and index count, and just the drawing mode and the
    // line width differ. Lines read the same indices in pairs instead of threes.
    QCOMPARE(conic.paint(), node);
    QCOMPARE(node->geometry(), geometry);
    QCOMPARE(geometry->drawingMode(), uint(QSGGeometry::DrawLines));
    QCOMPARE(geometry->lineWidth(), 1.0f);
    QCOMPARE(geometry->indexCount(), indices);
    conic.setdebug(false);
    QCOMPARE(conic.paint(), node);
    QCOMPARE(geometry->drawingMode(), uint(QSGGeometry::DrawTriangles));

    // The fast border rebuilds a wireframe: each fan triangle as three lines.
    Painted<ZqFastLinearGradientBorder> fast(100, 100, gradient);
    fast.setborderWidth(10);
    QVERIFY(fast.paint());
    const int triangleIndices = fast.node->geometry()->indexCount();
    fast.setdebug(true);
    QVERIFY(fast.paint());
    // Three indices per triangle become three lines with two indices each, which is twice as many.
    QCOMPARE(fast.node->geometry()->indexCount(), 2 * triangleIndices);
    QCOMPARE(fast.node->geometry()->drawingMode(), uint(QSGGeometry::DrawLines));
    fast.setdebug(false);
    QVERIFY(fast.paint());
    QCOMPARE(fast.node->geometry()->indexCount(), triangleIndices);
}

void tst_ZqGradients::nothingToDraw()
{
    QQuickGradient* gradient = _gradient(s_redToBlue);
    Painted<ZqLinearGradientFill> fill(100, 100, gradient);
    QVERIFY(fill.paint());
    fill.setWidth(0);
    // The new size is followed by a polish before painting, the order in which a window would run
    // them.
    fill.polish();
    QVERIFY(!fill.paint());
    fill.setWidth(100);
    fill.polish();
    QVERIFY(fill.paint());

    Painted<ZqLinearGradientBorder> linear(100, 100, gradient);
    Painted<ZqFastLinearGradientBorder> fast(100, 100, gradient);
    Painted<ZqConicGradientBorder> conic(100, 100, gradient);
    Painted<ZqConicGradientFill> conicFill(100, 100, nullptr);
    // A border whose width has not been set draws nothing, even with a size and a gradient. The
    // conic fill has a size but no gradient.
    QVERIFY(!linear.paint());
    QVERIFY(!fast.paint());
    QVERIFY(!conic.paint());
    QVERIFY(!conicFill.paint());
    linear.setborderWidth(4);
    fast.setborderWidth(4);
    conic.setborderWidth(4);
    linear.polish();
    fast.polish();
    conic.polish();
    QVERIFY(linear.paint());
    QVERIFY(fast.paint());
    QVERIFY(conic.paint());
    // Each shape loses a different requirement: height, gradient or border width. The fast border
    // is not polished afterwards, so losing the gradient must take effect on paint alone.
    linear.setHeight(0);
    fast.setgradient(nullptr);
    conic.setborderWidth(0);
    linear.polish();
    conic.polish();
    QVERIFY(!linear.paint());
    QVERIFY(!fast.paint());
    QVERIFY(!conic.paint());
}

void tst_ZqGradients::linearBorder_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<double>("borderWidth");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<double>("area");
    QTest::addColumn<int>("maxPointsInBand");

    // The outer rectangle minus the hole, which is smaller by the border width on all sides: 5000
    // - 90 * 40 = 1400.
    QTest::newRow("defaults") << QSizeF(100, 50) << 5.0 << QPointF(0, 1) << 100.0 * 50 - 90 * 40 << 4;
    // A border of 40 exceeds half the height of 50, so no hole is left and the whole rectangle is
    // covered.
    QTest::newRow("no hole") << QSizeF(100, 50) << 40.0 << QPointF(0, 1) << 100.0 * 50 << 2;
    QTest::newRow("horizontal on a square") << QSizeF(80, 80) << 10.0 << QPointF(1, 0) << 80.0 * 80 - 60 * 60 << 4;
}

void tst_ZqGradients::linearBorder()
{
    QFETCH(QSizeF, size);
    QFETCH(double, borderWidth);
    QFETCH(QPointF, end);
    QFETCH(double, area);
    QQuickGradient* gradient = _gradient(s_redToBlue);
    Painted<ZqLinearGradientBorder> border(size.width(), size.height(), gradient);
    border.setborderWidth(borderWidth);
    border.setgradientEnd(end);
    QVERIFY(border.paint());
    // The rows use either (0, 1) or (1, 0) as the end, so the position is simply the fraction
    // along one axis.
    const bool horizontal = end.x() > 0;
    QVERIFY(s_gradientsColoursFollow(border.node, gradient, [&](const QPointF& p) {
        return horizontal ? p.x() / size.width() : p.y() / size.height();
    }));
    QVERIFY2(std::abs(s_gradientsArea(border.node) - area) < 1e-3, qPrintable(QString::number(s_gradientsArea(border.node))));

    // Start and end at one point: nothing with an area.
    border.setgradientEnd(QPointF(0, 0));
    // Both a null node and a mesh whose triangles have collapsed are accepted, since a gradient
    // vector without length gives no direction.
    border.paint();
    QVERIFY(!border.node || s_gradientsArea(border.node) < 1e-6);
}

void tst_ZqGradients::fastBorder()
{
    // This shape takes its direction from the gradient's orientation, where the other linear
    // shapes have start and end points. Both directions are run on an item that is not square, so
    // mixing up the axes would show.
    for (const bool horizontal : {false, true}) {
        QQuickGradient* gradient = _gradient(s_redToBlue + " GradientStop { position: 0.4; color: \"lime\" }"
                                                           " GradientStop { position: 0.4000000001; color: \"yellow\" }",
                                             horizontal);
        Painted<ZqFastLinearGradientBorder> border(200, 100, gradient);
        border.setborderWidth(10);
        QVERIFY(border.paint());
        QVERIFY(s_gradientsColoursFollow(border.node, gradient, [&](const QPointF& p) {
            return std::clamp(horizontal ? p.x() / 200.0 : p.y() / 100.0, 0.0, 1.0);
        }));
        // The frame covers 20000 - 180 * 80 = 5600.
        QVERIFY(std::abs(s_gradientsArea(border.node) - (200.0 * 100 - 180 * 80)) < 1e-3);
        // Cuts at 0, 0.4 (the close stops merge) and 1 only: no vertex elsewhere inside.
        for (const GradientsMeshVertex& v : s_gradientsVertices(border.node)) {
            const double c = horizontal ? v.point.x() / 200.0 : v.point.y() / 100.0;
            // Besides the cuts, vertices may lie on the inner outline: 10 of 100 gives 0.1 and 0.9
            // for the vertical gradient, 10 of 200 gives 0.05 and 0.95 for the horizontal one. One
            // is added for the comparison with zero because qFuzzyCompare() is of no use there.
            QVERIFY2(qFuzzyCompare(c + 1, 1.0) || qFuzzyCompare(c, 1.0) || std::abs(c - 0.4) < 1e-5
                         || std::abs(c - 0.1) < 1e-5 || std::abs(c - 0.9) < 1e-5 || std::abs(c - 0.05) < 1e-5
                         || std::abs(c - 0.95) < 1e-5,
                     qPrintable(QString::number(c)));
        }
        // Square corners: no triangle without area.
        const QSGGeometry* g = border.node->geometry();
        const auto* v = g->vertexDataAsColoredPoint2D();
        for (int i = 0; i < g->indexCount(); i += 3) {
            const auto& a = v[s_gradientsIndex(g, i)];
            const auto& b = v[s_gradientsIndex(g, i + 1)];
            const auto& c = v[s_gradientsIndex(g, i + 2)];
            // The cross product is twice the triangle's area, and zero would mean that its corners
            // lie on one line.
            QVERIFY(std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) > 1e-6);
        }
    }
    // Without a hole: a fan from the centre covers the rounded rectangle.
    Painted<ZqFastLinearGradientBorder> full(100, 100, _gradient(s_redToBlue));
    // 60 is more than half of 100, so the border closes over the middle. The expected area with
    // radius 10 and five chords per corner is about 9909.
    full.setborderWidth(60);
    full.setradius(10);
    QVERIFY(full.paint());
    QVERIFY2(std::abs(s_gradientsArea(full.node) - s_gradientsRoundedArea(100, 100, 10, 5)) < 1e-2,
             qPrintable(QString::number(s_gradientsArea(full.node))));
}

void tst_ZqGradients::fastBorderTruncates()
{
    Painted<ZqFastLinearGradientBorder> border(20000, 20000, _gradient(s_redToBlue));
    border.setborderWidth(10);
    border.setradius(10000);
    // The message is also required: the test fails if the large radius does not lead to
    // truncation.
    QTest::ignoreMessage(QtWarningMsg, "ZqFastLinearGradientBorder: too many vertices, geometry truncated");
    QVERIFY(border.paint());
    QVERIFY(border.node->geometry()->vertexCount() <= 65535);
    // The lower bound makes sure that the mesh is filled nearly up to the limit and not dropped or
    // cut short early.
    QVERIFY(border.node->geometry()->vertexCount() > 60000);
}

void tst_ZqGradients::conicShapes()
{
    QQuickGradient* gradient = _gradient(s_redToBlue + " GradientStop { position: 0.3; color: \"lime\" }"
                                                       " GradientStop { position: 0.3; color: \"yellow\" }");
    // 450 and -270 both point the same way as 90, which checks that the angle wraps round in
    // either direction.
    for (const int angle : {0, 90, 450, -270}) {
        // -1 stands for the conic fill, 10 for a border with a hole and 60 for a border so wide
        // that no hole is left.
        for (const double borderWidth : {-1.0, 10.0, 60.0}) {
            const QString label = QStringLiteral("angle %1, border %2").arg(angle).arg(borderWidth);
            std::unique_ptr<ZqAbstractShape> owner;
            QSGGeometryNode* node = nullptr;
            if (borderWidth < 0) {
                auto* fill = new Painted<ZqConicGradientFill>(100, 100, gradient);
                // The owner deletes the shape, and with it the node, at the end of each pass and
                // also when a failing check returns early.
                owner.reset(fill);
                fill->setangle(angle);
                node = fill->paint();
            } else {
                auto* border = new Painted<ZqConicGradientBorder>(100, 100, gradient);
                owner.reset(border);
                border->setangle(angle);
                border->setborderWidth(borderWidth);
                node = border->paint();
            }
            QVERIFY2(node, qPrintable(label));
            const bool hole = borderWidth > 0 && borderWidth < 50;
            const int vertices = node->geometry()->vertexCount();
            const int indices = node->geometry()->indexCount();
            if (hole) {
                QCOMPARE(vertices % 2, 0);
                // Each ray has an outer and an inner vertex, and two triangles join neighbouring
                // rays. The start ray is there twice, once per end colour, so n pairs make n - 1
                // segments and the strip needs no closing indices.
                QCOMPARE(indices, 6 * (vertices / 2 - 1));
                QVERIFY(std::abs(s_gradientsArea(node) - (100.0 * 100 - 80 * 80)) < 1.0);
            } else {
                QCOMPARE(vertices % 2, 1);
                // One centre vertex plus two rim vertices per triangle. Nine vertices give four
                // triangles and 12 indices.
                QCOMPARE(indices, 3 * (vertices - 1) / 2);
                QVERIFY(std::abs(s_gradientsArea(node) - 100.0 * 100) < 1e-2);
            }
            // Rim vertices (not the centre) take the colour of their direction; the start
            // ray carries both end colours.
            bool rayAtStop = false;
            bool startRed = false;
            bool startBlue = false;
            for (const GradientsMeshVertex& v : s_gradientsVertices(node)) {
                const QPointF offset = v.point - QPointF(50, 50);
                // Skips the centre vertices, which have no direction. In the ring the nearest
                // vertices are 40 units away, so none is skipped there.
                if (QLineF(QPointF(), offset).length() < 5.0)
                    continue;
                // The direction is measured from the start ray. fmod() keeps the sign, so negative
                // results are lifted by a full turn: with an angle of 90, a vertex straight to the
                // right gives 0 - 90 = -90 and so 270 degrees.
                double degrees = std::fmod(qRadiansToDegrees(std::atan2(offset.y(), offset.x())) - angle, 360.0);
                if (degrees < 0)
                    degrees += 360.0;
                // Rounding can put a vertex of the start ray just above 0 or just below 360
                // degrees, and both count.
                if (degrees < 1e-3 || degrees > 360 - 1e-3) {
                    // The start ray: the hard edge between the last and the first colour.
                    startRed = startRed || v.premultiplied == qRgba(255, 0, 0, 255);
                    startBlue = startBlue || v.premultiplied == qRgba(0, 0, 255, 255);
                    continue;
                }
                // 108 degrees is 0.3 of a full turn, where lime and yellow meet.
                if (std::abs(degrees - 108.0) < 1e-3) {
                    rayAtStop = true; // the hard edge: either colour
                    continue;
                }
                const QRgb expected = s_gradientsExpected(gradient, degrees / 360.0);
                QVERIFY2(std::abs(qRed(v.premultiplied) - qRed(expected)) <= 1
                             && std::abs(qGreen(v.premultiplied) - qGreen(expected)) <= 1
                             && std::abs(qBlue(v.premultiplied) - qBlue(expected)) <= 1,
                         qPrintable(label + QStringLiteral(" at %1 degrees: ").arg(degrees)
                                    + s_gradientsDescribe(v.premultiplied) + " expected " + s_gradientsDescribe(expected)));
            }
            // The vertices on these two rays were passed over without a colour check, so their
            // presence has to be proved here. A mesh lacking them would otherwise pass.
            QVERIFY2(rayAtStop && startRed && startBlue, qPrintable(label));
        }
    }
}

void tst_ZqGradients::hugeMeshesUseWideIndices()
{
    // Corner radii of tens of thousands of units: more vertices than 16-bit indices reach.
    Painted<ZqConicGradientBorder> border(44000, 44000, _gradient(s_redToBlue));
    border.setborderWidth(100);
    // Half the side length, which makes the border a circular ring.
    border.setradius(22000);
    QVERIFY(border.paint());
    const QSGGeometry* g = border.node->geometry();
    QVERIFY(g->vertexCount() > 65536);
    QCOMPARE(g->indexType(), int(QSGGeometry::UnsignedIntType));
    quint32 highest = 0;
    for (int i = 0; i < g->indexCount(); ++i)
        highest = std::max(highest, s_gradientsIndex(g, i));
    // The last vertex must be used and no index may lie beyond it. Indices cut down to 16 bits
    // would stay below 65536 and fail this.
    QCOMPARE(highest, quint32(g->vertexCount() - 1));
    // A ring with the diameters 44000 and 43800 covers about 13.8 million square units. The
    // tolerance of 44000, some 0.3 percent, leaves room for the chords in place of the arcs.
    QVERIFY(std::abs(s_gradientsArea(border.node) - (44000.0 * 44000 - 43800.0 * 43800) * M_PI / 4) < 44000.0);
}

void tst_ZqGradients::advancedContains()
{
    QQuickGradient* gradient = _gradient(s_redToBlue);
    Painted<ZqLinearGradientFill> fill(100, 100, gradient);
    fill.setradius(30);
    fill.setuseAdvancedContains(true);
    // The checks come after the polish, once radius and mode are both set.
    fill.polish();
    // (2, 2) is inside the bounding rectangle but about 39.6 away from the corner's centre (30,
    // 30), which is more than the radius of 30.
    QVERIFY(!fill.contains(QPointF(2, 2)));
    QVERIFY(fill.contains(QPointF(50, 50)));
    Painted<ZqConicGradientBorder> ring(100, 100, gradient);
    ring.setborderWidth(10);
    ring.setuseAdvancedContains(true);
    ring.polish();
    // The hole spans 10 to 90 on both axes, so the middle is not part of the ring, while (5, 50)
    // lies in the middle of its left side.
    QVERIFY(!ring.contains(QPointF(50, 50)));
    QVERIFY(ring.contains(QPointF(5, 50)));
}

// The Quick items and the colours in QML need a GUI application object, which this main() creates.
QTEST_MAIN(tst_ZqGradients)
#include "tst_zqgradients.moc"
