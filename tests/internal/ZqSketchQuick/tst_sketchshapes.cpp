/*
 * Checks the outlines, hit areas, scene graph meshes and shadow triangles that the sketch
 * primitives produce. Primitive tests follow one path: setters change the state, updatePolish()
 * rebuilds the paths or vertices, and updatePaintNode() carries them into nodes, whose geometry is
 * then measured. A setter alone is not enough, so updatePolish() has to come before paths, hits or
 * nodes are checked. Expected areas are worked out by hand, and the helpers reduce point sets to
 * bounds that can be compared within a tolerance. The path and shape nodes are also tested
 * directly, without a primitive.
 */
#include <QPainterPath>
#include <QSGGeometry>
#include <QSignalSpy>
#include <QTest>
#include <QtGui/private/qtriangulator_p.h>

#include <ZqSketchQuick/geometry/zqsketchqpainterpathgeometrynode.h>
#include <ZqSketchQuick/geometry/zqsketchshapenode.h>
#include <ZqSketchQuick/shapes/sketchlineprimitive.h>
#include <ZqSketchQuick/shapes/sketchovalprimitive.h>
#include <ZqSketchQuick/shapes/sketchrectangleprimitive.h>
#include <ZqSketchQuick/shapes/sketchshadowrectangleprimitive.h>

#include <memory>

namespace {

// The triangulator rounds vertices to a 1/32 grid of the scaled space.
constexpr double meshTolerance = 1.0 / 32.0 + 1e-6;

// Bounds of points (QRectF::united ignores the empty rectangle of one point).
QRectF pointBounds(const QList<QPointF>& points)
{
    // first() needs at least one point. The null rectangle returned here is also what the shadow
    // row without triangles expects as its bounds.
    if (points.isEmpty())
        return QRectF();
    // Starting from the first point rather than from 0 keeps the origin out of the bounds when no
    // point lies there.
    double left = points.first().x(), right = left, top = points.first().y(), bottom = top;
    for (const QPointF& p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Reads the vertices as plain x/y pairs, so it fits the path nodes but not the shadow, whose
// vertices also carry a colour.
QRectF meshBounds(const QSGGeometry& geometry)
{
    const QSGGeometry::Point2D* points = geometry.vertexDataAsPoint2D();
    QList<QPointF> list;
    for (int i = 0; i < geometry.vertexCount(); ++i)
        list.append(QPointF(points[i].x, points[i].y));
    return pointBounds(list);
}

// Compares the four edges, not position and size, so the tolerance holds for each edge by itself.
// The width may therefore differ by up to twice the tolerance: 0 to 100 matches 0.03 to 99.97 at
// 1/32.
bool sameRect(const QRectF& a, const QRectF& b, double tolerance)
{
    return std::abs(a.left() - b.left()) <= tolerance && std::abs(a.top() - b.top()) <= tolerance
           && std::abs(a.right() - b.right()) <= tolerance
           && std::abs(a.bottom() - b.bottom()) <= tolerance;
}

// Prints x, y, width and height for failure messages, while sameRect() compares edges. (-4, -4,
// 108, 48) has its right edge at 104.
QString rectText(const QRectF& r)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The result is already polished, so its paths can be read at once. A caller that changes a
// property afterwards has to call updatePolish() again.
std::unique_ptr<SketchRectanglePrimitive> makeRectangle(double w, double h, double border,
                                                        SketchBorderPosition::Value position)
{
    auto rectangle = std::make_unique<SketchRectanglePrimitive>();
    rectangle->setSize(QSizeF(w, h));
    rectangle->setborderWidth(border);
    rectangle->setborderPosition(position);
    rectangle->updatePolish();
    return rectangle;
}

} // namespace

// Each test builds its own primitives and nodes, so the tests share no state and can run alone or
// in any order. QTest runs a function once for each row of the _data slot with the same name.
class TestSketchShapes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pathNodeMeshes();
    void shapeNodeKeepsStrokeAboveFill();

    void borderPositions_data();
    void borderPositions();
    void borderOffRemovesNodeAndComesBackWithCurrentOutline_data();
    void borderOffRemovesNodeAndComesBackWithCurrentOutline();
    void dashPatterns_data();
    void dashPatterns();
    void numberLists_data();
    void numberLists();

    void hitTesting();
    void transparentFillIsNotHitAndShowsAgain();
    void lineWithCoincidentEndsIsClosed();

    void rectangleCornerRadii();
    void rectangleRadiiClampToHalfTheSmallerSide();
    void ovalInsideBorderStaysInTheEllipse();

    void shadowTessellation_data();
    void shadowTessellation();
    void shadowColours();
};

// Compares the node's mesh with a direct call of Qt's triangulator, so the expected numbers come
// from the Qt in use and not from a stored list.
void TestSketchShapes::pathNodeMeshes()
{
    // A lone moveTo has no area.
    ZqSketchQPainterPathGeometryNode node;
    QPainterPath point;
    point.moveTo(3, 4);
    node.setPath(point, 2.0);
    QCOMPARE(node.geometry().vertexCount(), 0);
    QCOMPARE(node.geometry().indexCount(), 0);
    // A node built without an argument uses 16-bit indices, even while its mesh is empty.
    QCOMPARE(node.geometry().indexType(), int(QSGGeometry::UnsignedShortType));

    QPainterPath ellipse;
    // The uneven origin and the unequal sides make a dropped offset or swapped axes show up in the
    // comparison.
    ellipse.addEllipse(QRectF(0.3, 0.7, 40, 20));
    // The last argument forbids 32-bit indices, so the reference holds 16-bit ones like the node's
    // and the two can be compared byte by byte.
    const QTriangleSet reference = qTriangulate(ellipse, QTransform(), 1.0, false);

    // Scale 1 copies the triangulator's coordinates unchanged; 0 and negative count as 1.
    for (double factor : {1.0, 0.0, -3.0}) {
        ZqSketchQPainterPathGeometryNode mesh;
        mesh.setPath(ellipse, factor);
        // The triangulator returns a flat list x0, y0, x1, y1 and so on, hence two numbers for one
        // vertex.
        QCOMPARE(mesh.geometry().vertexCount(), int(reference.vertices.size() / 2));
        QCOMPARE(mesh.geometry().indexCount(), reference.indices.size());
        const QSGGeometry::Point2D* points = mesh.geometry().vertexDataAsPoint2D();
        for (int i = 0; i < mesh.geometry().vertexCount(); ++i) {
            // The reference holds doubles and the mesh floats. Narrowing the reference the same
            // way allows a comparison without a tolerance of our own.
            QCOMPARE(points[i].x, float(reference.vertices.at(2 * i)));
            QCOMPARE(points[i].y, float(reference.vertices.at(2 * i + 1)));
        }
        // The index counts were found equal above, so this reads no further than the end of either
        // array.
        QCOMPARE(std::memcmp(mesh.geometry().indexData(), reference.indices.data(),
                             size_t(reference.indices.size()) * sizeof(quint16)),
                 0);
    }

    // A larger factor gives a finer mesh, still in item coordinates.
    ZqSketchQPainterPathGeometryNode fine;
    fine.setPath(ellipse, 4.0);
    // Curves are flattened in the scaled space, where the ellipse is four times as large and needs
    // more segments.
    QVERIFY(fine.geometry().vertexCount() > int(reference.vertices.size() / 2));
    // The outermost points of the ellipse are end points of its four curves, so flattening does
    // not pull the bounds inwards.
    QVERIFY(sameRect(meshBounds(fine.geometry()), ellipse.boundingRect(), meshTolerance));

    // 32-bit indices when asked for.
    ZqSketchQPainterPathGeometryNode wide(true);
    wide.setPath(ellipse, 1.0);
    QCOMPARE(wide.geometry().indexType(), int(QSGGeometry::UnsignedIntType));
    // The index width changes the storage, not the triangles, so the count still matches the
    // 16-bit reference.
    QCOMPARE(wide.geometry().indexCount(), reference.indices.size());
}

// The scene graph draws children in order, so the fill has to be the first child for the stroke to
// lie on top. The test detaches and attaches both in several orders to see that this holds.
void TestSketchShapes::shapeNodeKeepsStrokeAboveFill()
{
    ZqSketchShapeNode node;
    QCOMPARE(node.childCount(), 2);
    QCOMPARE(node.firstChild(), &node.fillNode());
    QCOMPARE(node.lastChild(), &node.strokeNode());

    QPainterPath square;
    square.addRect(0, 0, 10, 10);
    node.setFillPath(square, 1.0);
    node.setFillColor(Qt::red);
    node.setFillOpacity(0.5);

    // Hiding takes the child out of the tree but does not destroy it: colour, opacity and mesh are
    // checked again after it returns.
    node.setFillVisible(false);
    QVERIFY(!node.fillAttached());
    QCOMPARE(node.childCount(), 1);
    // With both children gone, the stroke comes back first. Simply appending the fill afterwards
    // would draw it over the stroke.
    node.setStrokeVisible(false);
    QCOMPARE(node.childCount(), 0);
    node.setStrokeVisible(true);
    // Re-attached after the stroke, the fill still comes first and kept its mesh.
    node.setFillVisible(true);
    QCOMPARE(node.firstChild(), &node.fillNode());
    QCOMPARE(node.lastChild(), &node.strokeNode());
    QCOMPARE(node.fillNode().color(), QColor(Qt::red));
    QCOMPARE(node.fillNode().opacity(), 0.5);
    QVERIFY(node.fillNode().geometry().vertexCount() > 0);

    // A fill operation re-attaches a detached fill, below the stroke.
    node.setFillVisible(false);
    // Setting the colour is enough to attach the fill again. Code that wants the fill hidden
    // therefore has to call setFillVisible(false) after its other fill calls, not before them.
    node.setFillColor(Qt::blue);
    QVERIFY(node.fillAttached());
    QCOMPARE(node.firstChild(), &node.fillNode());
}

// All rows use a 100 × 40 rectangle with a border of 4. interiorCovered tells whether the band
// reaches (1, 20), a point just inside the left edge; onBorder and offBorder lie on either side of
// an edge of the band.
void TestSketchShapes::borderPositions_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QRectF>("bounds");
    QTest::addColumn<bool>("interiorCovered");
    QTest::addColumn<QPointF>("onBorder");
    QTest::addColumn<QPointF>("offBorder");
    // The band runs from x 0 to 4 on the left side, so 3 is on it and -1 is not, and the outer
    // bounds stay those of the item.
    QTest::newRow("inside") << int(SketchBorderPosition::Inside) << QRectF(0, 0, 100, 40) << true
                            << QPointF(3, 20) << QPointF(-1, 20);
    // The band runs from -4 to 0 on the left side. The bounds grow by 4 on each side: 100 + 2 × 4
    // = 108 and 40 + 2 × 4 = 48.
    QTest::newRow("outside") << int(SketchBorderPosition::Outside) << QRectF(-4, -4, 108, 48)
                             << false << QPointF(-3, 20) << QPointF(1, 20);
    // Half of the border lies on each side of the edge, from -2 to 2. The point at 2.5 is just
    // past the inner limit.
    QTest::newRow("center") << int(SketchBorderPosition::Center) << QRectF(-2, -2, 104, 44) << true
                            << QPointF(-1.5, 20) << QPointF(2.5, 20);
}

void TestSketchShapes::borderPositions()
{
    QFETCH(int, position);
    QFETCH(QRectF, bounds);
    QFETCH(bool, interiorCovered);
    QFETCH(QPointF, onBorder);
    QFETCH(QPointF, offBorder);

    auto rectangle = makeRectangle(100, 40, 4, SketchBorderPosition::Value(position));
    // strokePath() is the outline of the painted band, not its centre line, so its bounds already
    // include the border width and contains() tests the band itself.
    const QRectF strokeBounds = rectangle->strokePath().boundingRect();
    QVERIFY2(sameRect(strokeBounds, bounds, 1e-6), qPrintable(rectText(strokeBounds)));
    // The border is a band 4 wide, nothing more.
    QVERIFY(!rectangle->strokePath().contains(QPointF(50, 20)));
    QCOMPARE(rectangle->strokePath().contains(QPointF(1, 20)), interiorCovered);
    QVERIFY(rectangle->strokePath().contains(onBorder));
    QVERIFY(!rectangle->strokePath().contains(offBorder));

    // The mesh is the same area.
    std::unique_ptr<QSGNode> node(rectangle->updatePaintNode(nullptr, nullptr));
    auto* shape = static_cast<ZqSketchShapeNode*>(node.get());
    QVERIFY(shape->strokeAttached());
    QVERIFY(sameRect(meshBounds(shape->strokeNode().geometry()), bounds, meshTolerance));
    // The fill covers the whole item whatever the border position is; only the stroke moves.
    QVERIFY(sameRect(meshBounds(shape->fillNode().geometry()), QRectF(0, 0, 100, 40), meshTolerance));
}

// The strings select the branch in setBorderOn. A row with an unknown string would test the
// opacity, as that is the final else.
void TestSketchShapes::borderOffRemovesNodeAndComesBackWithCurrentOutline_data()
{
    QTest::addColumn<QString>("off");
    QTest::newRow("width 0") << "width";
    QTest::newRow("transparent colour") << "colour";
    QTest::newRow("opacity 0") << "opacity";
}

void TestSketchShapes::borderOffRemovesNodeAndComesBackWithCurrentOutline()
{
    QFETCH(QString, off);
    // Switches the border off and on through a single property, so each row shows that this
    // property alone is enough to remove the stroke.
    auto setBorderOn = [&off](SketchShapePrimitive& shape, bool on) {
        if (off == "width")
            shape.setborderWidth(on ? 4 : 0);
        else if (off == "colour")
            shape.setborderColor(on ? QColor(Qt::black) : QColor(Qt::transparent));
        else
            shape.setborderOpacity(on ? 1 : 0);
    };

    // Fillable shape: the stroke member is detached, then rebuilt.
    auto rectangle = makeRectangle(100, 40, 4, SketchBorderPosition::Center);
    std::unique_ptr<QSGNode> node(rectangle->updatePaintNode(nullptr, nullptr));
    auto* shape = static_cast<ZqSketchShapeNode*>(node.get());
    QVERIFY(shape->strokeAttached());
    setBorderOn(*rectangle, false);
    // The width changes while no stroke exists. The stroke that comes back has to be built from
    // the current outline: 120 + 2 × 2 = 124 wide, not the earlier 104.
    rectangle->setSize(QSizeF(120, 40));
    rectangle->updatePolish();
    // Passing the old node in must return the same one. The unique_ptr still owns it, so a
    // replaced node would leave that pointer dangling.
    QCOMPARE(rectangle->updatePaintNode(shape, nullptr), shape);
    QVERIFY(!shape->strokeAttached());
    QVERIFY(shape->fillAttached());
    setBorderOn(*rectangle, true);
    rectangle->updatePolish();
    QCOMPARE(rectangle->updatePaintNode(shape, nullptr), shape);
    QVERIFY(shape->strokeAttached());
    QVERIFY(sameRect(meshBounds(shape->strokeNode().geometry()), QRectF(-2, -2, 124, 44), meshTolerance));

    // Stroke-only shape: the node itself goes and comes back.
    SketchLinePrimitive line;
    line.setSize(QSizeF(100, 10));
    line.setborderWidth(4);
    line.updatePolish();
    // A raw pointer on purpose: the line deletes this node when its border is off, and a
    // unique_ptr would then delete it a second time.
    QSGNode* lineNode = line.updatePaintNode(nullptr, nullptr);
    QVERIFY(lineNode);
    setBorderOn(line, false);
    line.setSize(QSizeF(50, 10));
    line.updatePolish();
    QCOMPARE(line.updatePaintNode(lineNode, nullptr), nullptr); // deletes lineNode
    setBorderOn(line, true);
    line.updatePolish();
    // The former node is gone, so the old node passed in is null and a new one is created.
    std::unique_ptr<QSGNode> newLineNode(line.updatePaintNode(nullptr, nullptr));
    QVERIFY(newLineNode);
    // A line's node is the path geometry node itself, not a shape node with fill and stroke
    // children, so the cast differs from the rectangle's.
    const auto* mesh = static_cast<ZqSketchQPainterPathGeometryNode*>(newLineNode.get());
    QVERIFY(mesh->geometry().vertexCount() > 0);
    // The line now ends at x 50, and one border width is allowed for the cap. A mesh left over
    // from the width of 100 would fail.
    QVERIFY(meshBounds(mesh->geometry()).right() <= 50 + 4);
}

// sameAs is a plain spelling that must give the same stroke as the pattern.
void TestSketchShapes::dashPatterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("sameAs");
    QTest::newRow("comma") << "4,2" << "4 2";
    QTest::newRow("comma between spaces") << "4 , 2" << "4 2";
    // Dashes and gaps alternate, so an odd count swaps their roles on the second round: dash 4,
    // gap 2, dash 1, then gap 4, dash 2, gap 1.
    QTest::newRow("three numbers repeat to six") << "4 2 1" << "4 2 1 4 2 1";
    QTest::newRow("letters: solid") << "abc" << "";
    // Reading stops at the x. The 4 and the 2 are kept, and the 1 behind the x is not read.
    QTest::newRow("cut short keeps the numbers before") << "4,2x1" << "4 2";
}

void TestSketchShapes::dashPatterns()
{
    QFETCH(QString, pattern);
    QFETCH(QString, sameAs);
    // Builds a fresh line for each pattern, so no dash setting carries over from one call to the
    // next. The path is returned by value because the line ends with the call.
    auto stroke = [](const QString& dashes) {
        SketchLinePrimitive line;
        line.setSize(QSizeF(100, 0));
        line.setborderWidth(2);
        line.setborderDashPattern(dashes);
        line.updatePolish();
        return line.strokePath();
    };
    const QPainterPath solid = stroke(QString());
    const QPainterPath dashed = stroke(pattern);
    QCOMPARE(dashed, stroke(sameAs));
    // Two patterns that were both ignored would also be equal. The comparison with the solid line
    // shows that dashes were really applied.
    if (!sameAs.isEmpty())
        QVERIFY(dashed != solid);
}

// The expected numbers all have an exact binary form, so no row depends on a tolerance.
void TestSketchShapes::numberLists_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<double>>("numbers");
    QTest::newRow("empty") << "" << QList<double>{};
    // A tab separates numbers as well as a space does, and blanks before the first number are
    // skipped.
    QTest::newRow("leading spaces") << "  4\t2" << QList<double>{4, 2};
    QTest::newRow("signs and fractions") << "-1.5,+.25" << QList<double>{-1.5, 0.25};
    QTest::newRow("exponent") << "1e2 2.5E-1" << QList<double>{100, 0.25};
    // A float has steps of 1 at this size and would lose the .125, so the row fails if the parser
    // works in single precision.
    QTest::newRow("long number") << "12345678.125" << QList<double>{12345678.125};
    // An empty place between commas ends the list, and the numbers read before it are kept.
    QTest::newRow("two commas stop") << "1,,2" << QList<double>{1};
}

void TestSketchShapes::numberLists()
{
    QFETCH(QString, text);
    QFETCH(QList<double>, numbers);
    QCOMPARE(SketchShapePrimitive::parseNumbersList(text), numbers);
}

void TestSketchShapes::hitTesting()
{
    SketchLinePrimitive line;
    line.setSize(QSizeF(100, 10));
    // Start and end are fractions of the item size: 0.5 × 10 puts the line at y 5, in the middle
    // of the item.
    line.setstartY(0.5);
    line.setendY(0.5);
    line.updatePolish();

    // Without the flag: the bounding rectangle.
    QVERIFY(line.contains(QPointF(50, 0)));
    // The item is 10 high, so y 11 is outside the rectangle.
    QVERIFY(!line.contains(QPointF(50, 11)));

    // With it and a margin of 5: a band 5 px on each side of the 1-px line.
    line.setuseAdvancedContains(true);
    line.sethitTestAreaMargin(5);
    line.updatePolish();
    // The band reaches 0.5 + 5 from y 5, that is from -0.5 to 10.5. So 0 and 10 hit and 11 misses.
    QVERIFY(line.contains(QPointF(50, 10)));
    QVERIFY(line.contains(QPointF(50, 0)));
    QVERIFY(!line.contains(QPointF(50, 11)));
    // The line starts at x 0, and -6 is further away than the margin of 5.
    QVERIFY(!line.contains(QPointF(-6, 5)));
    // An invisible border is never hit.
    line.setborderOpacity(0);
    line.updatePolish();
    QVERIFY(!line.contains(QPointF(50, 5)));
}

void TestSketchShapes::transparentFillIsNotHitAndShowsAgain()
{
    auto rectangle = makeRectangle(100, 40, 4, SketchBorderPosition::Inside);
    rectangle->setfillColor(Qt::transparent);
    rectangle->setuseAdvancedContains(true);
    rectangle->updatePolish();
    // The centre belongs to the fill alone, which is transparent, while (2, 20) below lies on the
    // inside border from x 0 to 4.
    QVERIFY(!rectangle->contains(QPointF(50, 20)));
    QVERIFY(rectangle->contains(QPointF(2, 20)));

    std::unique_ptr<QSGNode> node(rectangle->updatePaintNode(nullptr, nullptr));
    auto* shape = static_cast<ZqSketchShapeNode*>(node.get());
    QVERIFY(!shape->fillAttached());
    QVERIFY(shape->strokeAttached());

    // The size changes together with the colour, so bounds of 60 × 30 show that the fill appears
    // with a mesh of the current outline.
    rectangle->setSize(QSizeF(60, 30));
    rectangle->setfillColor(Qt::white);
    rectangle->updatePolish();
    QVERIFY(rectangle->contains(QPointF(30, 15)));
    QCOMPARE(rectangle->updatePaintNode(shape, nullptr), shape);
    QVERIFY(shape->fillAttached());
    QCOMPARE(shape->fillNode().color(), QColor(Qt::white));
    QVERIFY(sameRect(meshBounds(shape->fillNode().geometry()), QRectF(0, 0, 60, 30), meshTolerance));
}

void TestSketchShapes::lineWithCoincidentEndsIsClosed()
{
    SketchLinePrimitive line;
    line.setSize(QSizeF(100, 10));
    line.updatePolish();
    // By default the two ends lie apart, so the outline is open.
    QVERIFY(!SketchShapePrimitive::isClosedPath(line.fillPath()));
    // An open line ignores the border position.
    const QPainterPath centred = line.strokePath();
    line.setborderPosition(SketchBorderPosition::Outside);
    line.updatePolish();
    QCOMPARE(line.strokePath(), centred);

    // Moving the end onto the start at (0, 0) makes the outline count as closed, although it has
    // no area.
    line.setendX(0);
    line.setendY(0);
    line.updatePolish();
    QVERIFY(SketchShapePrimitive::isClosedPath(line.fillPath()));

    // Outlines ending in an arc are closed too, despite rounding in the arc.
    SketchRectanglePrimitive rounded;
    // These odd sizes let the arc end a rounding error away from the start, so isClosedPath()
    // cannot demand exactly equal points.
    rounded.setSize(QSizeF(33.3, 17.1));
    rounded.setradius(7.7);
    rounded.updatePolish();
    QVERIFY(SketchShapePrimitive::isClosedPath(rounded.fillPath()));
    SketchOvalPrimitive oval;
    oval.setSize(QSizeF(31.7, 12.9));
    oval.updatePolish();
    QVERIFY(SketchShapePrimitive::isClosedPath(oval.fillPath()));
}

// radius() supplies each corner that has no value of its own. An explicit 0 is such a value and
// differs from a corner that was left unset.
void TestSketchShapes::rectangleCornerRadii()
{
    SketchRectanglePrimitive rectangle;
    rectangle.setSize(QSizeF(100, 40));
    rectangle.setradius(10);
    rectangle.settopLeftRadius(0);
    rectangle.updatePolish();
    QCOMPARE(rectangle.topLeftRadius(), 0.0);
    QCOMPARE(rectangle.topRightRadius(), 10.0);
    // With a radius of 10 the point (0.5, 0.5) would be about 13.4 from the arc's centre (10, 10)
    // and thus cut off. It is inside because this corner is square.
    QVERIFY(rectangle.fillPath().contains(QPointF(0.5, 0.5)));
    QVERIFY(!rectangle.fillPath().contains(QPointF(99.5, 0.5)));

    QSignalSpy resetSpy(&rectangle, &SketchRectanglePrimitive::topLeftRadiusChanged);
    // The reset changes the effective value from 0 to 10, which is why it has to send the signal.
    rectangle.resettopLeftRadius();
    QCOMPARE(resetSpy.count(), 1);
    QCOMPARE(rectangle.topLeftRadius(), 10.0);
    rectangle.updatePolish();
    QVERIFY(!rectangle.fillPath().contains(QPointF(0.5, 0.5)));

    // A corner set to the value it already has is explicit all the same.
    QSignalSpy bottomSpy(&rectangle, &SketchRectanglePrimitive::bottomRightRadiusChanged);
    // The corner already showed 10 through radius(), so no signal is due, but the value is now its
    // own. With radius 4 it stays at 10, while the unset bottom-left corner follows to 4.
    rectangle.setbottomRightRadius(10);
    QCOMPARE(bottomSpy.count(), 0);
    rectangle.setradius(4);
    QCOMPARE(rectangle.bottomRightRadius(), 10.0);
    QCOMPARE(rectangle.bottomLeftRadius(), 4.0);

    // Negative radii act as 0.
    rectangle.setradius(-5);
    QCOMPARE(rectangle.radius(), 0.0);
    rectangle.settopRightRadius(-3);
    QCOMPARE(rectangle.topRightRadius(), 0.0);
}

// Half the smaller side is 20 / 2 = 10, so a radius of 30 has to give the same path as 10. From
// the arc's centre (10, 10), the point (5, 5) is about 7.1 away and inside, and (2, 2) is about
// 11.3 away and outside.
void TestSketchShapes::rectangleRadiiClampToHalfTheSmallerSide()
{
    SketchRectanglePrimitive large;
    large.setSize(QSizeF(40, 20));
    large.setradius(30);
    large.updatePolish();
    SketchRectanglePrimitive ten;
    ten.setSize(QSizeF(40, 20));
    ten.setradius(10);
    ten.updatePolish();
    QCOMPARE(large.fillPath(), ten.fillPath());
    QVERIFY(large.fillPath().contains(QPointF(5, 5)));
    QVERIFY(!large.fillPath().contains(QPointF(2, 2)));
}

void TestSketchShapes::ovalInsideBorderStaysInTheEllipse()
{
    SketchOvalPrimitive oval;
    oval.setSize(QSizeF(100, 50));
    oval.setborderWidth(2);
    oval.setborderPosition(SketchBorderPosition::Inside);
    oval.updatePolish();
    const QPainterPath& stroke = oval.strokePath();
    QVERIFY(!stroke.isEmpty());
    QVERIFY(!stroke.contains(QPointF(50, 25)));
    // The band at the bottom runs from y 48 to 50, so 49 is in its middle.
    QVERIFY(stroke.contains(QPointF(50, 49)));
    for (const QPolygonF& polygon : stroke.toFillPolygons()) {
        for (const QPointF& p : polygon) {
            // Dividing by the half axes 50 and 25 maps the ellipse to the unit circle, so a sum of
            // squares up to 1 means inside. The slack is needed because Bézier curves only
            // approximate an ellipse; it amounts to about 0.025 along the long axis.
            const double dx = (p.x() - 50) / 50;
            const double dy = (p.y() - 25) / 25;
            QVERIFY2(dx * dx + dy * dy <= 1.0 + 1e-3,
                     qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
        }
    }
}

// A square corner is a fan around one point, with one triangle a segment. A rounded corner joins
// an inner and an outer arc, with two triangles a segment. The last rounded row thus has 8 + 9 +
// 18 = 35 triangles. The bounds are the rectangle grown by the fuzzy radius on each side.
void TestSketchShapes::shadowTessellation_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QList<double>>("radii"); // top-left, top-right, bottom-right, bottom-left
    QTest::addColumn<double>("fuzzyRadius");
    QTest::addColumn<int>("triangles");
    QTest::addColumn<QRectF>("bounds");
    // Four bands of 2 and four fans of round(5π/8) + 1 = 3 triangles.
    QTest::newRow("square corners") << QSizeF(100, 50) << QList<double>{0, 0, 0, 0} << 5.0 << 20
                                    << QRectF(-5, -5, 110, 60);
    // Radii 30 on 40 × 20 shrink to 10 (5 segments each); the sides 20 high
    // have no straight part left.
    QTest::newRow("shrunk corners") << QSizeF(40, 20) << QList<double>{30, 30, 30, 30} << 5.0
                                    << 2 * 2 + 4 * 5 * 2 << QRectF(-5, -5, 50, 30);
    // A corner of 20: round(20π/8) + 1 = 9 segments; the others stay fans of 3.
    QTest::newRow("one rounded corner") << QSizeF(100, 100) << QList<double>{20, 0, 0, 0} << 5.0
                                        << 4 * 2 + 3 * 3 + 9 * 2 << QRectF(-5, -5, 110, 110);
    // A negative fuzzy radius leaves no band to draw, so there are no vertices and the bounds are
    // the null rectangle.
    QTest::newRow("no fuzzy radius") << QSizeF(100, 50) << QList<double>{0, 0, 0, 0} << -1.0 << 0
                                     << QRectF();
}

void TestSketchShapes::shadowTessellation()
{
    QFETCH(QSizeF, size);
    QFETCH(QList<double>, radii);
    QFETCH(double, fuzzyRadius);
    QFETCH(int, triangles);
    QFETCH(QRectF, bounds);

    SketchShadowRectanglePrimitive shadow;
    shadow.setSize(size);
    shadow.settopLeftRadius(radii.at(0));
    shadow.settopRightRadius(radii.at(1));
    shadow.setbottomRightRadius(radii.at(2));
    shadow.setbottomLeftRadius(radii.at(3));
    shadow.setfuzzyRadius(fuzzyRadius);
    shadow.updatePolish();
    // The triangles are separate and share no vertices, hence three for each.
    QCOMPARE(shadow.vertices().size(), 3 * triangles);

    // The shadow never covers the inside: no vertex lies within the rectangle
    // less the largest corner.
    QList<QPointF> points;
    // The largest radius is limited to half the smaller side, as the shape does it. The extra 0.5
    // keeps vertices on the inner edge out of the core, since QRectF::contains() counts its edges
    // as inside.
    const double corner = std::min(*std::max_element(radii.begin(), radii.end()),
                                   std::min(size.width(), size.height()) / 2) + 0.5;
    const QRectF core = QRectF(QPointF(0, 0), size).adjusted(corner, corner, -corner, -corner);
    for (const SketchShadowRectanglePrimitive::Vertex& vertex : shadow.vertices()) {
        points.append(vertex.point);
        // For 40 × 20 with corners of 10 the core would be 20 - 2 × 10.5 = -1 high. Such a
        // rectangle is not valid and has no inside to test.
        QVERIFY(!core.isValid() || !core.contains(vertex.point));
    }
    const QRectF all = pointBounds(points);
    QVERIFY2(sameRect(all, bounds, 1e-6), qPrintable(rectText(all)));

    std::unique_ptr<QSGNode> node(shadow.updatePaintNode(nullptr, nullptr));
    // The node exists even without triangles; its geometry then has 0 vertices.
    QCOMPARE(static_cast<QSGGeometryNode*>(node.get())->geometry()->vertexCount(), 3 * triangles);
}

void TestSketchShapes::shadowColours()
{
    SketchShadowRectanglePrimitive shadow;
    shadow.setSize(QSizeF(100, 50));
    shadow.setfuzzyColor(QColor(255, 64, 0, 128));
    shadow.updatePolish();
    std::unique_ptr<QSGNode> node(shadow.updatePaintNode(nullptr, nullptr));
    // This pointer is read again after later updates, so the node has to keep the same geometry
    // object and change its vertex count in place.
    QSGGeometry* geometry = static_cast<QSGGeometryNode*>(node.get())->geometry();
    // The default corners and fuzzy radius give 20 triangles here, as in the row with square
    // corners: 3 × 20 = 60.
    QCOMPARE(geometry->vertexCount(), 60);
    const QSGGeometry::ColoredPoint2D* points = geometry->vertexDataAsColoredPoint2D();
    for (int i = 0; i < geometry->vertexCount(); ++i) {
        // The geometry keeps the order of vertices(), so index i means the same vertex in both.
        // Outer vertices are fully transparent and the others have the full colour, which makes
        // the shadow fade outwards.
        const bool outer = shadow.vertices().at(i).outer;
        // Premultiplied: round(component × alpha × 255), alpha 128/255.
        QCOMPARE(points[i].r, uchar(outer ? 0 : 128));
        // 64 × 128 / 255 is about 32.1 and rounds to 32.
        QCOMPARE(points[i].g, uchar(outer ? 0 : 32));
        QCOMPARE(points[i].b, uchar(0));
        QCOMPARE(points[i].a, uchar(outer ? 0 : 128));
    }

    // Fully transparent: nothing; made visible: the shadow shows at once.
    shadow.setfuzzyColor(Qt::transparent);
    shadow.updatePolish();
    // Unlike the line, the shadow keeps its node when there is nothing to draw and empties the
    // geometry, so node stays the valid owner.
    QCOMPARE(shadow.updatePaintNode(node.get(), nullptr), node.get());
    QCOMPARE(geometry->vertexCount(), 0);
    shadow.setfuzzyColor(QColor(0, 0, 0, 55));
    shadow.updatePolish();
    QCOMPARE(shadow.updatePaintNode(node.get(), nullptr), node.get());
    QCOMPARE(geometry->vertexCount(), 60);
}

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included after
// it for the slots to be found and linked.
QTEST_MAIN(TestSketchShapes)
#include "tst_sketchshapes.moc"
