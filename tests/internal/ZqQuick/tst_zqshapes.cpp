// Vector-shape core: the shape enums and the stateless geometry helpers.

#include <cstdio>
#include <cstdlib>
#include <limits>

#include <QPolygonF>
#include <QSGFlatColorMaterial>
#include <QSGVertexColorMaterial>
#include <QSet>

#include <QPainterPath>
#include <QRegularExpression>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <memory>

#include <ZqQuick/graphics/shapes/zqabstractshape.h>
#include <ZqQuick/graphics/shapes/zqcornerposition.h>
#include <ZqQuick/graphics/shapes/zqfillrule.h>
#include <ZqQuick/graphics/shapes/zqgraphicshelpers.h>
#include <ZqQuick/graphics/shapes/zqitemorientation.h>
#include <ZqQuick/graphics/shapes/zqlinecap.h>
#include <ZqQuick/graphics/shapes/zqlinejoin.h>
#include <ZqQuick/graphics/shapes/zqqsgfuzzynode.h>
#include <ZqQuick/graphics/shapes/zqqsgqpainterpathgeometrynode.h>
#include <ZqQuick/graphics/shapes/zqtriangulationhelpers.h>

namespace {

// --- Use of a shape enum after exit-time destruction -------------------------
//
// Registered during static initialisation, before the singleton exists, so that
// it runs after the singleton's destructor: a late caller gets a warning and a
// usable object, and the QML factory gets nothing.

const void* s_liveLineCap = nullptr;
// Has to be defined above the exit handler's registration in this file. Static objects and exit
// handlers are unwound in reverse order, so the list is still alive when the handler fills and
// reads it.
QStringList s_lateShapeEnumWarnings;

// Keeps warnings alone and drops other messages. It is installed while the process is ending, so
// the previous handler is not put back.
void s_collectLateShapeEnumWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        s_lateShapeEnumWarnings.append(message);
}

// Runs from std::exit(), when QtTest has already reported its totals. It therefore prints its own
// result line and, on failure, sets the exit status itself.
void s_checkShapeEnumAfterDestruction()
{
    if (s_liveLineCap == nullptr)
        return; // the test function that records the live object did not run
    // Installed before the late accesses below, because their warnings are part of what is
    // checked.
    qInstallMessageHandler(s_collectLateShapeEnumWarnings);
    QStringList failures;
    if (ZqLineCap::exists() || !ZqLineCap::isDestroyed())
        failures << "destroyed flag not set";
    // QML gets null where C++ gets a reference: the factory can refuse, but instance() has to
    // return some object.
    if (ZqLineCap::qmlSingleton(nullptr, nullptr) != nullptr)
        failures << "qmlSingleton did not return null";
    ZqLineCap& late = ZqLineCap::instance();
    // The address recorded by enumValues() belongs to the object whose destructor has run. Getting
    // it back would mean using a dead object.
    if (static_cast<const void*>(&late) == s_liveLineCap)
        failures << "instance() handed out the destroyed object";
    if (late.enumToKey(ZqLineCap::ROUND) != QLatin1String("ROUND"))
        failures << "the late object is not usable";
    // Counts entries that equal this text exactly: one from qmlSingleton() and one from
    // instance(). The flag queries further up must not warn, or the count would not be 2.
    if (s_lateShapeEnumWarnings.count(QStringLiteral("Trying to access destroyed singleton ZqLineCap")) != 2)
        failures << "no warning for each late access";
    if (!failures.isEmpty()) {
        std::fprintf(stderr, "FAIL! shape enum after exit: %s\n", qPrintable(failures.join("; ")));
        // The process is already exiting and std::exit() must not be called again from an exit
        // handler. _Exit() replaces the status at once and skips the remaining handlers; the
        // message is out by then because stderr is not buffered.
        std::_Exit(EXIT_FAILURE);
    }
    std::fprintf(stdout, "PASS   : shape enum after exit\n");
}

// The comma expression registers the handler and yields 0, which turns the registration into the
// initialiser of a constant. That is what makes it run during static initialisation, ahead of
// main().
const int s_shapeEnumAfterDestructionCheck = (std::atexit(s_checkShapeEnumAfterDestruction), 0);

// A cubic curve takes three elements in a QPainterPath, two control points and the end point, and
// each shows up here. A move followed by one curve thus gives four points.
QList<QPointF> pointsOf(const QPainterPath& path)
{
    QList<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i)
        points << QPointF(path.elementAt(i));
    return points;
}

// Matches pointsOf() index by index. A curve appears as one CurveToElement followed by two
// CurveToDataElement entries.
QList<QPainterPath::ElementType> typesOf(const QPainterPath& path)
{
    QList<QPainterPath::ElementType> types;
    for (int i = 0; i < path.elementCount(); ++i)
        types << path.elementAt(i).type;
    return types;
}

// Five points for four edges: the helpers and checks here take outlines whose last point repeats
// the first. The order is clockwise on screen, where y grows downwards.
QList<QPointF> closedRectangle(double width, double height)
{
    return {{0, 0}, {width, 0}, {width, height}, {0, height}, {0, 0}};
}

// Projects p onto the line through a and b and clamps the position t to the segment. For a (0, 0)
// and b (10, 0), the point (5, 3) gives t = 0.5 and distance 3; (13, 4) gives t = 1.3, clamped to
// 1, so the distance is measured to b and is 5. If a equals b, t is 0, which avoids a division by
// zero.
double distanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF ab = b - a;
    const double squared = QPointF::dotProduct(ab, ab);
    const double t = (squared > 0) ? std::clamp(QPointF::dotProduct(p - a, ab) / squared, 0.0, 1.0) : 0.0;
    const QPointF closest = a + t * ab;
    return std::hypot(p.x() - closest.x(), p.y() - closest.y());
}

// Takes the smallest distance over the edges between neighbouring points. The closing edge counts
// only because the list repeats its first point. A list of fewer than two points has no edge and
// yields the largest double.
double distanceToOutline(const QPointF& p, const QList<QPointF>& closedOutline)
{
    double distance = std::numeric_limits<double>::max();
    for (qsizetype i = 0; i + 1 < closedOutline.size(); ++i)
        distance = std::min(distance, distanceToSegment(p, closedOutline.at(i), closedOutline.at(i + 1)));
    return distance;
}

// Opaque vertices lie on the outline, transparent ones @p width away on the side
// @p outside tells. Returns the first failing vertex as text, or nothing.
QString checkBand(const QList<ZqVertexPair>& vertices, const QList<QPointF>& closedOutline, double width, bool outside)
{
    // Distance alone cannot tell the two sides of the outline apart, so a polygon is kept for the
    // inside test.
    const QPolygonF polygon(closedOutline);
    for (const ZqVertexPair& vertex : vertices) {
        // Opaque vertices are expected on the outline itself, hence the tight 1e-9. Transparent
        // ones are computed offsets and get 1e-3. With outside set, containsPoint() has to be
        // false for a transparent vertex; without it, true.
        const double distance = distanceToOutline(vertex.first, closedOutline);
        const bool ok = vertex.second ? (std::abs(distance - width) < 1e-3)
                                            && (polygon.containsPoint(vertex.first, Qt::OddEvenFill) != outside)
                                      : (distance < 1e-9);
        if (!ok)
            return QStringLiteral("(%1, %2) %3 at %4").arg(vertex.first.x()).arg(vertex.first.y())
                .arg(vertex.second ? "transparent" : "opaque").arg(distance);
    }
    // Callers test for an empty string, and print the text if there is one.
    return QString();
}

// The order is part of the result: the scene graph draws siblings first to last, so later nodes
// cover earlier ones.
QList<QSGNode*> childrenOf(QSGNode& node)
{
    QList<QSGNode*> children;
    for (QSGNode* child = node.firstChild(); child != nullptr; child = child->nextSibling())
        children << child;
    return children;
}

// Reads vertices as plain x, y pairs, so it suits geometry with the Point2D layout and not the
// coloured bands. Each point becomes a rectangle of side 1e-9, because a QRectF of zero width and
// height is null and would be ignored when united.
QRectF boundsOf(const QSGGeometry& geometry)
{
    QRectF bounds;
    const QSGGeometry::Point2D* points = geometry.vertexDataAsPoint2D();
    for (int i = 0; i < geometry.vertexCount(); ++i)
        bounds |= QRectF(points[i].x, points[i].y, 1e-9, 1e-9);
    return bounds;
}

QPainterPath rectanglePath(const QRectF& rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

} // namespace


// A shape that counts its vertex computations and remembers the colour its last
// paint applied.
class CountingShape : public ZqAbstractShape
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setcolor NOTIFY colorChanged)

public:
    using ZqAbstractShape::ZqAbstractShape;

    // Read back by QML; the colour that was really applied by a paint is kept apart in
    // paintedColor.
    QColor color() const { return _color; }
    void setcolor(const QColor& value)
    {
        // An equal colour neither schedules a paint nor emits the signal.
        if (_color == value)
            return;
        // Stored before the update and the signal, so that whoever reacts to either reads the new
        // colour.
        _color = value;
        updateMaterials();
        Q_EMIT colorChanged();
    }

    // Makes the protected updatePolish() callable, so that a shape without a window can get its
    // outline computed.
    void polishNow() { updatePolish(); }

    // Counts calls of _computeVertices(). The tests compare it before and after a change to see
    // whether the change cost a computation.
    int computeCount = 0;
    // Stays invalid until the first paint. It trails color() until a frame has been drawn, which
    // is why the tests wait for it.
    QColor paintedColor;

Q_SIGNALS:
    void colorChanged();

protected:
    // The outline is cleared first, so an item of zero width or height ends up with an empty path
    // and not with its previous one. The ellipse leaves the corners of the item's box uncovered,
    // which the hit test relies on.
    void _computeVertices() override
    {
        ++computeCount;
        _shapePath.clear();
        if ((width() > 0) && (height() > 0))
            _shapePath.addEllipse(QRectF(0, 0, width(), height()));
    }

    // With neither flag set the existing node is handed back untouched. Otherwise the pending
    // colour is taken over and both flags are cleared; if they stayed set, the early return could
    // not be reached again.
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData*) override
    {
        if ((node != nullptr) && !_geometryNodesDirty && !_materialsDirty)
            return node;
        // A missing node means the first paint, or a scene graph that dropped the old one. The
        // colour must then be applied anew even if it has not changed since, so the flag is forced
        // on.
        if (node == nullptr) {
            node = new QSGNode;
            _materialsDirty = true;
        }
        if (_materialsDirty)
            paintedColor = _color;
        _materialsDirty = false;
        _geometryNodesDirty = false;
        return node;
    }

private:
    // The initial red is what hiddenShapeAppliesChangesWhenShown() expects from the first paint.
    QColor _color = Qt::red;
};


// The first tests drive a CountingShape through polish and paint; the others call static helpers
// or build scene graph nodes directly, without a window. The private slots run in the order of
// declaration. enumValues() also leaves the address that the exit handler needs.
class TestZqShapes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void shapeComputesOnceAtCompletion();
    void shapeRecomputesOnlyWhenItsOutlineMayChange();
    void hiddenShapeAppliesChangesWhenShown();
    void shapeHitTest();
    void arcSegments();
    void enumValues();
    void safeEnumFromKey();
    void numberLists_data();
    void numberLists();
    void svgPaths();
    void svgPoints();
    void strokeDasharray_data();
    void strokeDasharray();
    void cornerRadii();
    void roundedRectangles();
    void pathOperations();
    void subpaths();
    void anglesAlongPaths();
    void interpolationAndAntialiasing();
    void exteriorBandOfRectangle();
    void bandsIgnoreOrientationRepeatsAndSign();
    void degenerateOutlines();
    void interiorBandWithContours();
    void exteriorBandOfConcaveOutline();
    void roundJoinSegments();
    void fuzzyNodeTree();
    void pathNodeBand();
    void pathNodeWithoutBand_data();
    void pathNodeWithoutBand();
    void pathNodeIndexTypesAndScale();
    void pathNodeColors();
};


// The scenes below import this module, so it has to be registered before the first of them is
// created.
void TestZqShapes::initTestCase()
{
    qmlRegisterType<CountingShape>("ZqShapesTest", 1, 0, "CountingShape");
}


namespace {

// A window showing the shape made from @p qml (a CountingShape with id "shape").
struct ShapeScene
{
    // Creates the document, puts it into the window and shows it. Showing starts rendering
    // asynchronously, so a test has to wait for the polish or the paint before reading results.
    explicit ShapeScene(const QByteArray& qml)
    {
        QQmlComponent component(&engine);
        // The alias makes the shape reachable from C++ as a property of the root. It needs the id
        // "shape" in the inserted text; without it the document does not compile and the pointer
        // stays null.
        component.setData("import QtQuick\nimport ZqShapesTest 1.0\nItem { width: 300; height: 300\n"
                          "property alias shape: shape\n" + qml + "\n}",
                          QUrl(QStringLiteral("qrc:/shape-test.qml")));
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        // A constructor cannot fail the test, so the reason is logged and each test checks the
        // shape for null before use.
        if (!root)
            qWarning() << component.errorString();
        else
            shape = qobject_cast<CountingShape*>(root->property("shape").value<QObject*>());
        window.resize(300, 300);
        // Sets the visual parent, which puts the item on screen. Ownership stays with the
        // unique_ptr.
        if (root)
            root->setParentItem(window.contentItem());
        window.show();
    }

    // The member order matters. Members are destroyed in reverse, so the item tree goes first,
    // then the window that showed it, and the engine last.
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
    // Points into the tree owned by root; null if the document could not be created.
    CountingShape* shape = nullptr;
};

} // namespace


// The document sets size, position and colour, yet the vertices have to be computed once, after
// the component is complete, and not once per property.
void TestZqShapes::shapeComputesOnceAtCompletion()
{
    ShapeScene scene("CountingShape { id: shape; width: 100; height: 50; x: 10; color: \"blue\"\n"
                     "    property var seen: []\n"
                     "    property bool tracker: { seen.push(isCompleted); return true }\n"
                     "    property bool completedInOnCompleted: false\n"
                     "    Component.onCompleted: completedInOnCompleted = isCompleted }");
    QVERIFY(scene.shape != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
    QVERIFY(QQuickTest::qWaitForPolish(scene.shape));
    QCOMPARE(scene.shape->computeCount, 1);
    // The polish is over at this point, but painting happens with a later frame, so the colour is
    // polled.
    QTRY_COMPARE_WITH_TIMEOUT(scene.shape->paintedColor, QColor(Qt::blue), 5000);
    QVERIFY(scene.shape->isCompleted());
    // Read false by the initialiser, then true once its change is announced.
    QCOMPARE(scene.shape->property("seen").toList(), (QVariantList{false, true}));
    // The flag must already be true when the component's own completion handler runs, so that QML
    // code there can depend on it.
    QVERIFY(scene.shape->property("completedInOnCompleted").toBool());
    QVERIFY(scene.shape->antialiasing());
    // Without this flag Qt Quick would not call updatePaintNode() and nothing would be drawn.
    QVERIFY(scene.shape->flags() & QQuickItem::ItemHasContents);
}


// Separates changes that affect the outline from those that do not: the former schedule a polish,
// the latter at most a repaint.
void TestZqShapes::shapeRecomputesOnlyWhenItsOutlineMayChange()
{
    ShapeScene scene("CountingShape { id: shape; width: 100; height: 50 }");
    QVERIFY(scene.shape != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
    QVERIFY(QQuickTest::qWaitForPolish(scene.shape));
    CountingShape& shape = *scene.shape;
    QCOMPARE(shape.computeCount, 1);

    // A move, a resize within the fuzzy tolerance and a colour change compute nothing.
    shape.setPosition(QPointF(40, 30));
    // The two widths really differ as doubles, but by a relative 1e-15, well below the 1e-12 at
    // which qFuzzyCompare() tells numbers apart.
    shape.setWidth(100 + 1e-13);
    shape.setcolor(Qt::green);
    // Checked directly after the three changes, before a frame could have carried out a scheduled
    // polish and hidden it.
    QVERIFY(!QQuickTest::qIsPolishScheduled(&shape));
    QTRY_COMPARE_WITH_TIMEOUT(shape.paintedColor, QColor(Qt::green), 5000);
    QCOMPARE(shape.computeCount, 1);

    // Several changes before the polish compute once.
    shape.setWidth(120);
    // Width and height are separate changes, but a polish that is already scheduled covers the
    // second one, so the count rises from 1 to 2 and not to 3.
    shape.setHeight(70);
    QVERIFY(QQuickTest::qIsPolishScheduled(&shape));
    QVERIFY(QQuickTest::qWaitForPolish(&shape));
    QCOMPARE(shape.computeCount, 2);

    // Switching antialiasing counts as a change of outline and costs a computation, although the
    // size is the same.
    shape.setAntialiasing(false);
    QVERIFY(QQuickTest::qWaitForPolish(&shape));
    QCOMPARE(shape.computeCount, 3);
}


// A hidden shape has to put off its work without losing it: one computation and the latest colour
// when it is shown again.
void TestZqShapes::hiddenShapeAppliesChangesWhenShown()
{
    ShapeScene scene("CountingShape { id: shape; width: 100; height: 50 }");
    QVERIFY(scene.shape != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
    CountingShape& shape = *scene.shape;
    // Waits for the first paint, so that the red on record comes from before the shape was hidden.
    QTRY_COMPARE_WITH_TIMEOUT(shape.paintedColor, QColor(Qt::red), 5000);
    const int computed = shape.computeCount;

    shape.setVisible(false);
    shape.setcolor(Qt::blue);
    shape.setWidth(150);
    QVERIFY(!QQuickTest::qIsPolishScheduled(&shape));
    QCOMPARE(shape.computeCount, computed);

    shape.setVisible(true);
    QVERIFY(QQuickTest::qWaitForPolish(&shape));
    // The width changed while hidden, so one computation is due. The colour set in the same period
    // arrives with the paint that follows.
    QCOMPARE(shape.computeCount, computed + 1);
    QTRY_COMPARE_WITH_TIMEOUT(shape.paintedColor, QColor(Qt::blue), 5000);
}


// Works without a window: the size is set from C++ and polishNow() stands in for the frame that
// would compute the outline.
void TestZqShapes::shapeHitTest()
{
    CountingShape shape;
    shape.setSize(QSizeF(100, 50));
    QSignalSpy advancedChanged(&shape, &ZqAbstractShape::useAdvancedContainsChanged);
    // For the 100 by 50 ellipse this point gives (48/50)² + (23/25)² = 1.77, which is above 1 and
    // so outside.
    const QPointF corner(2, 2);   // inside the box, outside the ellipse
    const QPointF centre(50, 25);

    QVERIFY(shape.contains(corner));
    shape.setuseAdvancedContains(true);
    shape.setuseAdvancedContains(true);
    // The second call sets the value that is already there and must not emit the signal again.
    QCOMPARE(advancedChanged.count(), 1);
    // No outline computed yet: nothing is inside.
    QVERIFY(!shape.contains(centre));

    shape.polishNow(); // what a window's polish does
    QCOMPARE(shape.computeCount, 1);
    QVERIFY(shape.contains(centre));
    QVERIFY(!shape.contains(corner));
    QVERIFY(!shape.contains(QPointF(150, 25)));

    // Clipping hit-tests against the outline whatever the setting says.
    shape.setuseAdvancedContains(false);
    QVERIFY(shape.contains(corner));
    shape.setClip(true);
    QVERIFY(!shape.contains(corner));
    QVERIFY(shape.contains(centre));
}


// A quarter circle of radius 10 is 15.7 units long and gets 5 segments; one of radius 100 is 157
// units long and gets 40. That makes segments of three to four units. The signs of radius and
// angle do not matter.
void TestZqShapes::arcSegments()
{
    QCOMPARE(ZqAbstractShape::numberOfSegmentsForArc(ZqAbstractShape::ANTIALIASING_RADIUS, M_PI / 2), 2);
    QCOMPARE(ZqAbstractShape::numberOfSegmentsForArc(10, M_PI / 2), 5);
    QCOMPARE(ZqAbstractShape::numberOfSegmentsForArc(100, M_PI / 2), 40);
    QCOMPARE(ZqAbstractShape::numberOfSegmentsForArc(-10, -M_PI / 2), 5);
}


// Pins the order in which values and keys are listed, and that the numbers equal Qt's, so a value
// can be passed on to Qt by a plain cast.
void TestZqShapes::enumValues()
{
    // Recorded for the exit handler, which compares it with what instance() returns later. Without
    // this line the handler returns without checking.
    s_liveLineCap = &ZqLineCap::instance();
    QCOMPARE(ZqItemOrientation::instance().allValues(),
             (QList<ZqItemOrientation::Value>{ZqItemOrientation::NONE, ZqItemOrientation::TOP_FIRST,
                                              ZqItemOrientation::RIGHT_FIRST, ZqItemOrientation::BOTTOM_FIRST,
                                              ZqItemOrientation::LEFT_FIRST}));
    QCOMPARE(int(ZqItemOrientation::LEFT_FIRST), 4);
    QCOMPARE(ZqLineJoin::instance().allValues(),
             (QList<ZqLineJoin::Value>{ZqLineJoin::MITER, ZqLineJoin::BEVEL, ZqLineJoin::ROUND}));
    // The counterpart is SvgMiterJoin and not Qt's plain MiterJoin; the two treat joins beyond the
    // miter limit differently.
    QCOMPARE(int(ZqLineJoin::MITER), int(Qt::SvgMiterJoin));
    QCOMPARE(ZqLineCap::instance().allValues(),
             (QList<ZqLineCap::Value>{ZqLineCap::BUTT, ZqLineCap::SQUARE, ZqLineCap::ROUND}));
    QCOMPARE(int(ZqLineCap::ROUND), int(Qt::RoundCap));
    QCOMPARE(int(ZqFillRule::EVENODD), int(Qt::OddEvenFill));
    QCOMPARE(int(ZqCornerPosition::BottomLeftCorner), int(Qt::BottomLeftCorner));
    QCOMPARE(ZqCornerPosition::instance().allKeys(),
             (QStringList{"TopLeftCorner", "TopRightCorner", "BottomLeftCorner", "BottomRightCorner"}));
}


// An unknown key yields the fallback given by the caller, and ok tells whether the key was found.
void TestZqShapes::safeEnumFromKey()
{
    bool ok = false;
    QCOMPARE(ZqLineCap::safeEnumFromKey(QStringLiteral("ROUND"), ZqLineCap::BUTT, &ok), ZqLineCap::ROUND);
    QVERIFY(ok);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("enumFromKey warning: key.*WIDE.*does not exist")));
    // The fallback differs from the one used above, which shows that the argument is returned and
    // not some fixed default.
    QCOMPARE(ZqLineCap::safeEnumFromKey(QStringLiteral("WIDE"), ZqLineCap::SQUARE, &ok), ZqLineCap::SQUARE);
    QVERIFY(!ok);

    // An empty key is no mistake: no message.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    // Preset to true, so that a false afterwards must have been written by the call.
    ok = true;
    QCOMPARE(ZqLineCap::safeEnumFromKey(QString(), ZqLineCap::BUTT, &ok), ZqLineCap::BUTT);
    QVERIFY(!ok);
}


// The lists follow SVG habits: commas and spaces separate, and a sign or a second dot starts the
// next number without a separator. So "30-5" is 30 and -5, and "1.5.5" is 1.5 and 0.5. Parsing
// stops at the first thing that is no number: the 4 after the x is not read, and "abc 1" gives an
// empty list.
void TestZqShapes::numberLists_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<double>>("numbers");

    QTest::newRow("separators and signs") << "10,20 30-5" << QList<double>{10, 20, 30, -5};
    QTest::newRow("second dot starts a number") << "1.5.5" << QList<double>{1.5, 0.5};
    QTest::newRow("exponents, then a letter") << "  1e2,-3.5E-1 x 4" << QList<double>{100, -0.35};
    QTest::newRow("plus and fractions") << "+3 .25 -0.5" << QList<double>{3, 0.25, -0.5};
    // The whole part has eleven digits, more than a 32-bit integer holds, and the second number is
    // tiny; both must keep their value.
    QTest::newRow("long numbers") << "12345678901.5 -0.000000001" << QList<double>{12345678901.5, -1e-9};
    QTest::newRow("empty") << "" << QList<double>();
    QTest::newRow("no number") << "abc 1" << QList<double>();
}


void TestZqShapes::numberLists()
{
    QFETCH(QString, text);
    QFETCH(QList<double>, numbers);

    const QList<double> parsed = ZqGraphicsHelpers::parseNumbersList(text);
    // Compared first, because the loop indexes both lists with the same i.
    QCOMPARE(parsed.size(), numbers.size());
    // qFuzzyCompare() is relative and works here because no row expects a 0, which would have to
    // match exactly.
    for (qsizetype i = 0; i < parsed.size(); ++i)
        QVERIFY2(qFuzzyCompare(parsed.at(i), numbers.at(i)), qPrintable(QString::number(parsed.at(i))));
}


// Checks the path commands by their effect on points, element types and the current position.
void TestZqShapes::svgPaths()
{
    // A close returns to the subpath start; relative commands go on from there.
    QCOMPARE(ZqGraphicsHelpers::convertSVGPath(QStringLiteral("m10 10 l5 0 z h5")).currentPosition(), QPointF(15, 10));

    // Further coordinate pairs after a move are taken as lines, not as more moves.
    const QPainterPath implicitLines = ZqGraphicsHelpers::convertSVGPath(QStringLiteral("M10 10 20 20 30 30"));
    QCOMPARE(typesOf(implicitLines), (QList<QPainterPath::ElementType>{QPainterPath::MoveToElement,
                                                                      QPainterPath::LineToElement,
                                                                      QPainterPath::LineToElement}));
    QCOMPARE(pointsOf(implicitLines), (QList<QPointF>{{10, 10}, {20, 20}, {30, 30}}));

    QPainterPath stopped;
    // The parser reports the unknown character by returning false, but keeps what it had built up
    // to there.
    QVERIFY(!ZqGraphicsHelpers::parsePathDataFast(QStringLiteral("M0 0 L10 10 #"), stopped));
    QCOMPARE(pointsOf(stopped), (QList<QPointF>{{0, 0}, {10, 10}}));

    QPainterPath blank;
    // Blank data is valid and means an empty path, unlike data with an unknown character.
    QVERIFY(ZqGraphicsHelpers::parsePathDataFast(QStringLiteral("  \n\t "), blank));
    QVERIFY(blank.isEmpty());
    QVERIFY(ZqGraphicsHelpers::convertSVGPath(QString()).isEmpty());

    // A smooth curve reflects the previous control point about the current point;
    // after a line it starts at the current point.
    const QPainterPath smooth = ZqGraphicsHelpers::convertSVGPath(QStringLiteral("M0 0 C10 0 10 10 0 10 S-10 20 0 20"));
    QCOMPARE(pointsOf(smooth), (QList<QPointF>{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {-10, 10}, {-10, 20}, {0, 20}}));
    // The first control point is the current point (5, 5), which is why that pair appears twice.
    // The relative numbers are added to it: (10, 10) and (15, 5).
    const QPainterPath afterLine = ZqGraphicsHelpers::convertSVGPath(QStringLiteral("M0 0 L5 5 s5 5 10 0"));
    QCOMPARE(pointsOf(afterLine), (QList<QPointF>{{0, 0}, {5, 5}, {5, 5}, {10, 10}, {15, 5}}));
    // The control point (5, 5) mirrored about (10, 0) is (15, -5). The second curve therefore
    // rises to y = -2.5 in its middle, and (15, -1) lies between it and the straight closing edge.
    const QPainterPath quads = ZqGraphicsHelpers::convertSVGPath(QStringLiteral("M0 0 Q5 5 10 0 T20 0"));
    QCOMPARE(quads.currentPosition(), QPointF(20, 0));
    QVERIFY(quads.contains(QPointF(15, -1))); // the reflected control point bends it upwards

    // Arcs end where asked, relative to the current point; too few numbers drop the group.
    QCOMPARE(ZqGraphicsHelpers::convertSVGPath(QStringLiteral("M10 0 a10 10 0 0 1 20 0")).currentPosition(),
             QPointF(30, 0));
    // A cubic curve needs six numbers and gets three, so the group adds nothing and the position
    // stays where H7 and v3 left it.
    QCOMPARE(ZqGraphicsHelpers::convertSVGPath(QStringLiteral("M0 0 H7 v3 C1 2 3")).currentPosition(), QPointF(7, 3));
}


// The first pair becomes a move and the others lines. The trailing 5 has no partner and is
// dropped.
void TestZqShapes::svgPoints()
{
    const QPainterPath path = ZqGraphicsHelpers::convertSVGPoints(QStringLiteral("0,0 10,0 10,10 5"));
    QCOMPARE(pointsOf(path), (QList<QPointF>{{0, 0}, {10, 0}, {10, 10}}));
    QCOMPARE(path.elementAt(0).type, QPainterPath::MoveToElement);
    QVERIFY(ZqGraphicsHelpers::convertSVGPoints(QString()).isEmpty());
}


// The cleaned list has an even count: an odd list is written twice, as in 5 3 2 5 3 2. Zeros are
// dropped in pairs of dash and gap. "0, 0, 4, 2" loses its first pair, whereas "4 0 0 2" consists
// of the pairs 4 0 and 0 2 and is kept. Numbers are printed with six significant digits, and a
// list with nothing left becomes an empty string.
void TestZqShapes::strokeDasharray_data()
{
    QTest::addColumn<QString>("dasharray");
    QTest::addColumn<QString>("cleaned");

    QTest::newRow("odd count doubles") << "5" << "5 5";
    QTest::newRow("odd list repeated") << "5 3 2" << "5 3 2 5 3 2";
    QTest::newRow("zero pair dropped") << "0, 0, 4, 2" << "4 2";
    QTest::newRow("only zeros") << "0 0" << "";
    QTest::newRow("six digits") << "1.23456789 2" << "1.23457 2";
    QTest::newRow("blank") << "  " << "";
    QTest::newRow("no numbers") << "none" << "";
    QTest::newRow("odd position zeros kept") << "4 0 0 2" << "4 0 0 2";
}


void TestZqShapes::strokeDasharray()
{
    QFETCH(QString, dasharray);
    QFETCH(QString, cleaned);
    QCOMPARE(ZqGraphicsHelpers::cleanStrokeDasharray(dasharray), cleaned);
}


// Radii are reduced where two neighbouring corners would need more room than their common side
// has.
void TestZqShapes::cornerRadii()
{
    // The left and right sides are 40 long, but 30 + 30 is asked for, so the radii are scaled by
    // 40/60 to 20. The top and bottom have 100 for 60 and set no limit.
    const ZqGraphicsHelpers::CornerRadii fitted = ZqGraphicsHelpers::computeSafeCornerRadii(100, 40, 30, 30, 30, 30);
    for (double radius : {fitted.topLeft, fitted.topRight, fitted.bottomRight, fitted.bottomLeft})
        QCOMPARE(radius, 20.0);

    // A side of length 0 leaves no room, and the scaling gives radii of 0 instead of an undefined
    // number.
    const ZqGraphicsHelpers::CornerRadii empty = ZqGraphicsHelpers::computeSafeCornerRadii(0, 40, 5, 5, 5, 5);
    for (double radius : {empty.topLeft, empty.topRight, empty.bottomRight, empty.bottomLeft})
        QCOMPARE(radius, 0.0);

    // Each corner takes the stricter of its two sides; radii that fit are kept.
    const ZqGraphicsHelpers::CornerRadii mixed =
        ZqGraphicsHelpers::computeSafeCornerRadii(QRectF(5, 5, 100, 40), 80, 40, 0, 10);
    // The top side would allow 100 * 80 / 120 = 66.7, but the left side allows 35.6, and the
    // smaller one wins. The position of the rectangle plays no part.
    QCOMPARE(mixed.topLeft, 40.0 * 80 / 90);      // left side: 80 + 10 over 40
    QCOMPARE(mixed.topRight, 100.0 * 40 / 120);   // top side: 80 + 40 over 100
    QCOMPARE(mixed.bottomRight, 0.0);
    QCOMPARE(mixed.bottomLeft, 40.0 * 10 / 90);
}


// Covers the filled rectangle first and then the border, a band running inwards from the same
// outline.
void TestZqShapes::roundedRectangles()
{
    const QRectF rect(2, 3, 100, 40);
    QPainterPath plain;
    plain.addRect(rect);
    // Equal element by element, so with no radius at all the path is the one addRect() builds and
    // has no arcs of size 0.
    QCOMPARE(ZqGraphicsHelpers::roundedRectangle(rect, 0, 0, 0, 0), plain);
    QVERIFY(ZqGraphicsHelpers::roundedRectangle(QRectF(0, 0, 10, 0), 1, 1, 1, 1).isEmpty());

    const QPainterPath rounded = ZqGraphicsHelpers::roundedRectangle(rect, 10, 0, 0, 0);
    QCOMPARE(rounded.boundingRect(), rect);
    // The arc's centre is (12, 13) and this point is 12.7 away from it, beyond the radius of 10.
    QVERIFY(!rounded.contains(QPointF(3, 4)));   // cut off by the top-left arc
    QVERIFY(rounded.contains(QPointF(101, 4)));  // square top-right corner
    // The path starts where the top-left arc meets the top side: x = 2 + 10, y = 3.
    QCOMPARE(QPointF(rounded.elementAt(0)), QPointF(12, 3));

    const QPointF centre = rect.center();
    // The band covers y from 3 to 7 along the top side, so (50, 4) is in it and the centre at y =
    // 23 is not.
    const QPainterPath band = ZqGraphicsHelpers::roundedRectangleBorder(rect, 5, 5, 5, 5, 4);
    QVERIFY(band.contains(QPointF(50, 4)));
    QVERIFY(!band.contains(centre));
    // Half the shorter side or more fills the whole rectangle.
    for (double width : {20.0, 35.0}) {
        const QPainterPath full = ZqGraphicsHelpers::roundedRectangleBorder(rect, 0, 0, 0, 0, width);
        QVERIFY(full.contains(centre));
        QVERIFY(full.contains(QPointF(52, 10)));
    }
    QVERIFY(ZqGraphicsHelpers::roundedRectangleBorder(rect, 5, 5, 5, 5, -1).isEmpty());
}


void TestZqShapes::pathOperations()
{
    QPainterPath square;
    square.addRect(0, 0, 10, 10);
    // Grows by 2 on each side; the miter joins keep the corners square, so the bounds go from 10
    // to 14.
    QCOMPARE(ZqGraphicsHelpers::expandPath(square, 2, Qt::FlatCap, Qt::MiterJoin).boundingRect(), QRectF(-2, -2, 14, 14));
    // A negative amount returns the path as it is; it does not shrink it.
    QCOMPARE(ZqGraphicsHelpers::expandPath(square, -1, Qt::FlatCap, Qt::MiterJoin), square);

    QPainterPath curve;
    curve.moveTo(0, 0);
    curve.cubicTo(10, 0, 10, 10, 0, 10);
    // Curves are replaced by lines. The unchanged path has four elements, a move and three for the
    // curve, so more than four shows a real subdivision. The end point must not drift.
    const QPainterPath flat = ZqGraphicsHelpers::optimizePath(curve);
    QVERIFY(!typesOf(flat).contains(QPainterPath::CurveToElement));
    QVERIFY(flat.elementCount() > 4);
    QCOMPARE(QPointF(flat.elementAt(flat.elementCount() - 1)), QPointF(0, 10));

    QPainterPath tall;
    tall.addRect(0, 0, 10, 20);
    // With the ratio kept, 10 by 20 is scaled by 2.5 to 25 by 50 and centred in the 50 wide
    // target, so it starts at 100 + 12.5. Without it both directions are stretched separately and
    // the target is filled.
    QCOMPARE(ZqGraphicsHelpers::resizeQPainterPath(tall, 100, 100, 50, 50, true).boundingRect(),
             QRectF(112.5, 100, 25, 50));
    QCOMPARE(ZqGraphicsHelpers::resizeQPainterPath(tall, 100, 100, 50, 50, false).boundingRect(),
             QRectF(100, 100, 50, 50));
    // Resizing moves the points but keeps the kinds of elements: the curve stays a curve. Its
    // height goes from 10 to 20, which takes the end point from (0, 10) to (0, 20).
    const QPainterPath resizedCurve = ZqGraphicsHelpers::resizeQPainterPath(curve, 0, 0, 15, 20, false);
    QCOMPARE(typesOf(resizedCurve), typesOf(curve));
    QCOMPARE(resizedCurve.currentPosition(), QPointF(0, 20));
}


// A part of a path comes back as short lines of equal length, cut by fraction or by length.
void TestZqShapes::subpaths()
{
    QPainterPath line;
    line.moveTo(0, 0);
    line.lineTo(100, 0);
    // From 25% to 50% of 100 units is a stretch of 25 units. At about 10 units a segment that is
    // 2.5, rounded up to 3 segments of 8.33.
    const QPainterPath part = ZqGraphicsHelpers::subpathBasedOnPercents(line, 0.25, 0.5);
    // ceil(2.5) segments of equal length.
    QCOMPARE(pointsOf(part), (QList<QPointF>{{25, 0}, {25 + 25.0 / 3, 0}, {25 + 50.0 / 3, 0}, {50, 0}}));
    QCOMPARE(ZqGraphicsHelpers::subpathBasedOnLengths(line, 25, 50), part);
    // Beyond the ends counts as the ends.
    QCOMPARE(ZqGraphicsHelpers::subpathBasedOnPercents(line, -1, 0.5).currentPosition(), QPointF(50, 0));

    QPainterPath curve;
    curve.moveTo(0, 0);
    curve.cubicTo(10, 0, 10, 10, 0, 10);
    // The full range returns the path itself, so its curve is not turned into lines.
    QCOMPARE(ZqGraphicsHelpers::subpathBasedOnPercents(curve, 0, 1), curve);

    // A start beyond the end is reported and gives an empty path; the two values are not swapped.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("startPercent should be less than or equal to endPercent")));
    QVERIFY(ZqGraphicsHelpers::subpathBasedOnPercents(line, 0.6, 0.5).isEmpty());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("startLength should be less than or equal to endLength")));
    QVERIFY(ZqGraphicsHelpers::subpathBasedOnLengths(line, 60, 50).isEmpty());

    // Long paths are cut into at most 150 segments.
    QPainterPath longLine;
    longLine.moveTo(0, 0);
    longLine.lineTo(10000, 0);
    // Half of the path is 5000 units, which at 10 units a segment would be 500 segments. The limit
    // of 150 gives 151 elements, counting the initial move.
    QCOMPARE(ZqGraphicsHelpers::subpathBasedOnPercents(longLine, 0, 0.5).elementCount(), 151);
    // Half of 1e13 units would ask for about 5e11 segments, so the limit has to be applied before
    // the number becomes an int.
    longLine.lineTo(1e13, 0); // more segments than an int counts
    QCOMPARE(ZqGraphicsHelpers::subpathBasedOnPercents(longLine, 0, 0.5).elementCount(), 151);
}


void TestZqShapes::anglesAlongPaths()
{
    // The result is an angle to rotate to, not a difference: of the angles equivalent to 10, 370
    // is closest to 350, a turn of 20 degrees instead of 340. In the same way 350 becomes -10 when
    // coming from 10, and 0 becomes 720 when already there.
    QCOMPARE(ZqGraphicsHelpers::shortestRotationInDegrees(350, 10), 370.0);
    QCOMPARE(ZqGraphicsHelpers::shortestRotationInDegrees(10, 350), -10.0);
    QCOMPARE(ZqGraphicsHelpers::shortestRotationInDegrees(720, 0), 720.0);
    QCOMPARE(ZqGraphicsHelpers::normalizeAngleInDegrees(-90), 270.0);

    // The line runs towards smaller y, so it goes up on screen. An item that leads with its top
    // needs no rotation on it, one that leads with its bottom needs 180, and one that leads with
    // its right side -90. NONE leaves the item unrotated whatever the direction.
    QPainterPath up;
    up.moveTo(0, 100);
    up.lineTo(0, 0);
    const auto bottomFirst = ZqGraphicsHelpers::positionAndAngleInDegreesAtPercent(up, 0.5, ZqItemOrientation::BOTTOM_FIRST);
    QCOMPARE(bottomFirst.first, QPointF(0, 50));
    QCOMPARE(bottomFirst.second, 180.0);
    QCOMPARE(ZqGraphicsHelpers::positionAndAngleInDegreesAtPercent(up, 0.5, ZqItemOrientation::TOP_FIRST).second, 0.0);
    QCOMPARE(ZqGraphicsHelpers::positionAndAngleInDegreesAtPercent(up, 0.5, ZqItemOrientation::NONE).second, 0.0);
    // A fraction above 1 is taken as the end of the path.
    QCOMPARE(ZqGraphicsHelpers::positionAndAngleInDegreesAtPercent(up, 2, ZqItemOrientation::NONE).first, QPointF(0, 0));
    QCOMPARE(ZqGraphicsHelpers::positionAndAngleInDegreesAtLength(up, 25, ZqItemOrientation::RIGHT_FIRST),
             std::make_pair(QPointF(0, 75), -90.0));
}


// The four values belong to the corners in circular order: (0, 0), (1, 0), (1, 1), (0, 1). The
// middle gives their mean, 2.5 for 1 to 4.
void TestZqShapes::interpolationAndAntialiasing()
{
    QCOMPARE(ZqGraphicsHelpers::smoothQuadInterpolation(0, 0, 1, 2, 3, 4), 1.0);
    QCOMPARE(ZqGraphicsHelpers::smoothQuadInterpolation(1, 1, 1, 2, 3, 4), 3.0);
    QCOMPARE(ZqGraphicsHelpers::smoothQuadInterpolation(0.5, 0.5, 1, 2, 3, 4), 2.5);
    QCOMPARE(ZqGraphicsHelpers::smoothQuadInterpolation(1, 0, QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue),
                                                        QColor(Qt::transparent)),
             QColor(Qt::green));
    // Each channel is averaged and rounded separately: red 510/4 = 127.5 becomes 128, green
    // likewise, blue 255/4 = 63.75 becomes 64 and alpha 765/4 = 191.25 becomes 191.
    QCOMPARE(ZqGraphicsHelpers::smoothQuadInterpolation(0.5, 0.5, QColor(0, 0, 0, 0), QColor(255, 0, 0, 255),
                                                        QColor(255, 255, 0, 255), QColor(0, 255, 255, 255)),
             QColor(128, 128, 64, 191));

    QCOMPARE(ZqGraphicsHelpers::computeAntialiasingParameters(0.5), QPointF(0.05, 0.768));
    QCOMPARE(ZqGraphicsHelpers::computeAntialiasingParameters(1.5), QPointF(0.215, 0.924));
    QCOMPARE(ZqGraphicsHelpers::computeAntialiasingParameters(8), QPointF(3.5, 1.08));
    // Continuous at each bound.
    for (int bound = 1; bound <= 6; ++bound) {
        const QPointF below = ZqGraphicsHelpers::computeAntialiasingParameters(bound - 1e-9);
        const QPointF at = ZqGraphicsHelpers::computeAntialiasingParameters(bound);
        QVERIFY2(std::abs(below.x() - at.x()) < 1e-6 && std::abs(below.y() - at.y()) < 1e-6,
                 qPrintable(QString::number(bound)));
    }
}


// Checks the band outside a rectangle by triangle count, by the position of each vertex and by its
// corners.
void TestZqShapes::exteriorBandOfRectangle()
{
    const QList<QPointF> outline = closedRectangle(100, 50);
    const QList<ZqVertexPair> band = ZqTriangulationHelpers::computeVerticesForExteriorOffsetContour(outline, 0.77, true);
    // Per corner: two triangles for each half edge and a 4-segment fan.
    QCOMPARE(band.size(), 4 * 8 * 3);
    QVERIFY2(checkBand(band, outline, 0.77, true).isEmpty(), qPrintable(checkBand(band, outline, 0.77, true)));
    // The two triangles of a half edge have six vertices, three of them on the outline. Each fan
    // triangle adds the corner itself once, so a corner has 10 opaque vertices and the rectangle
    // 40.
    const auto opaque = std::count_if(band.cbegin(), band.cend(), [](const ZqVertexPair& v) { return !v.second; });
    // Per corner: 3 outline vertices in the triangles of each half edge, 4 fan centres.
    QCOMPARE(opaque, qsizetype(4 * (3 + 4 + 3)));
    // Every corner is covered by its fan.
    for (const QPointF corner : {QPointF(0, 0), QPointF(100, 0), QPointF(100, 50), QPointF(0, 50)}) {
        // Looks for a transparent vertex at the full distance that lies beyond both sides of the
        // corner. A fan that only joined the two edges by a straight cut would have none.
        QVERIFY(std::any_of(band.cbegin(), band.cend(), [corner](const ZqVertexPair& v) {
            return v.second && std::abs(std::hypot(v.first.x() - corner.x(), v.first.y() - corner.y()) - 0.77) < 1e-3
                   && (v.first.x() < 0 || v.first.x() > 100) && (v.first.y() < 0 || v.first.y() > 50);
        }));
    }

    // A solid band has no transparent vertex.
    const QList<ZqVertexPair> solid = ZqTriangulationHelpers::computeVerticesForExteriorOffsetContour(outline, 3, false);
    QCOMPARE(solid.size(), band.size());
    QVERIFY(std::none_of(solid.cbegin(), solid.cend(), [](const ZqVertexPair& v) { return v.second; }));
}


// The direction of the points, repeated points and the sign of the offset must not influence the
// result. The vertex lists are compared whole, so even their order has to be the same.
void TestZqShapes::bandsIgnoreOrientationRepeatsAndSign()
{
    const QList<QPointF> clockwise = closedRectangle(100, 50);
    QList<QPointF> counterClockwise = clockwise;
    std::reverse(counterClockwise.begin(), counterClockwise.end());
    // Repeats at the start, in the middle and in front of the closing point. Such an edge has
    // length 0 and no direction, so it has to be skipped.
    const QList<QPointF> repeated{{0, 0}, {0, 0}, {100, 0}, {100, 50}, {100, 50}, {100, 50}, {0, 50}, {0, 0}};

    const auto band = [](const QList<QPointF>& outline, double offset) {
        return ZqTriangulationHelpers::computeVerticesForExteriorOffsetContour(outline, offset, true);
    };
    QCOMPARE(band(counterClockwise, 0.77), band(clockwise, 0.77));
    QCOMPARE(band(repeated, 0.77), band(clockwise, 0.77));
    // Whether the band lies outside or inside is chosen by the function called, not by the sign.
    QCOMPARE(band(clockwise, -3), band(clockwise, 3));
    QCOMPARE(ZqTriangulationHelpers::computeVerticesForInteriorOffsetContour(counterClockwise, 2, true),
             ZqTriangulationHelpers::computeVerticesForInteriorOffsetContour(clockwise, 2, true));
}


// Outlines with fewer than three distinct points enclose no area. They yield empty lists, for the
// contours as well as for the vertices.
void TestZqShapes::degenerateOutlines()
{
    for (const QList<QPointF>& outline : {QList<QPointF>(), QList<QPointF>{{1, 1}, {1, 1}, {5, 5}, {5, 5}},
                                          QList<QPointF>{{0, 0}, {10, 0}}}) {
        const ZqOffsetContourResult result =
            ZqTriangulationHelpers::computeContourAndVerticesForInteriorOffsetContour(outline, 2, false);
        QVERIFY(result.vertices.isEmpty());
        QVERIFY(result.exteriorContour.isEmpty());
        QVERIFY(result.interiorContour.isEmpty());
    }
    // An offset this small counts as 0, and a band without width has no triangles.
    QVERIFY(ZqTriangulationHelpers::computeVerticesForExteriorOffsetContour(closedRectangle(10, 10), 1e-13, true)
                .isEmpty());
    // Plain points are marked opaque, the meaning of false in the second member.
    QCOMPARE(ZqTriangulationHelpers::convertVerticesListToVerticesPairList({{1, 2}, {3, 4}}),
             (QList<ZqVertexPair>{{{1, 2}, false}, {{3, 4}, false}}));
}


// Besides the triangles, this function returns the two edges of the band, so that a border's
// antialiasing can be built on them.
void TestZqShapes::interiorBandWithContours()
{
    const QList<QPointF> outline = closedRectangle(100, 50);
    const ZqOffsetContourResult border =
        ZqTriangulationHelpers::computeContourAndVerticesForInteriorOffsetContour(outline, 5, false);

    // Per corner A', Mi, B' inside and A, V, B on the outline; the band starts in the
    // middle of the first edge.
    const QList<QPointF> inner{{50, 5},  {95, 5},  {95, 25}, {95, 25}, {95, 45}, {50, 45},
                               {50, 45}, {5, 45},  {5, 25},  {5, 25},  {5, 5},  {50, 5}};
    const QList<QPointF> outer{{50, 0},  {100, 0},  {100, 25}, {100, 25}, {100, 50}, {50, 50},
                               {50, 50}, {0, 50},   {0, 25},   {0, 25},   {0, 0},    {50, 0}};
    QCOMPARE(border.interiorContour, inner);
    QCOMPARE(border.exteriorContour, outer);
    // Four triangles per corner and no fan: towards the inside of a convex corner the two offset
    // edges meet, so there is no gap to fill.
    QCOMPARE(border.vertices.size(), 4 * 4 * 3);
    QVERIFY(std::none_of(border.vertices.cbegin(), border.vertices.cend(), [](const ZqVertexPair& v) { return v.second; }));

    // Its inner edge fed back gives the inner antialiasing, inside the border.
    QList<QPointF> innerEdge = border.interiorContour;
    innerEdge.append(innerEdge.first());
    // The check gets the bare rectangle instead of the contour with its extra points in the middle
    // of the edges; the outline is the same.
    const QList<QPointF> innerRectangle{{5, 5}, {95, 5}, {95, 45}, {5, 45}, {5, 5}};
    const QList<ZqVertexPair> fringe = ZqTriangulationHelpers::computeVerticesForInteriorOffsetContour(innerEdge, 0.77, true);
    QVERIFY2(checkBand(fringe, innerRectangle, 0.77, false).isEmpty(),
             qPrintable(checkBand(fringe, innerRectangle, 0.77, false)));
}


// At the concave corner the roles are swapped: the outer band has to be cut where its edges meet
// and the inner one needs the fan. Both sides are therefore checked, each at two widths.
void TestZqShapes::exteriorBandOfConcaveOutline()
{
    // An L: five convex corners and one concave one.
    const QList<QPointF> outline{{0, 0}, {60, 0}, {60, 20}, {20, 20}, {20, 60}, {0, 60}, {0, 0}};
    for (double width : {0.77, 3.0}) {
        const QList<ZqVertexPair> halo = ZqTriangulationHelpers::computeVerticesForExteriorOffsetContour(outline, width, true);
        QVERIFY2(checkBand(halo, outline, width, true).isEmpty(), qPrintable(checkBand(halo, outline, width, true)));
        const QList<ZqVertexPair> shadow =
            ZqTriangulationHelpers::computeVerticesForInteriorOffsetContour(outline, width, true);
        QVERIFY2(checkBand(shadow, outline, width, false).isEmpty(), qPrintable(checkBand(shadow, outline, width, false)));
    }

    // Inner offset edges that cross before the corner are clipped where they meet:
    // a thin spike, wider than its own half edges.
    const QList<QPointF> spike{{0, 0}, {100, 0}, {0, 2}, {0, 0}};
    const QList<ZqVertexPair> thick = ZqTriangulationHelpers::computeVerticesForInteriorOffsetContour(spike, 5, true);
    QVERIFY(!thick.isEmpty());
    QCOMPARE(thick.size() % 3, 0);
}


// A turn to the left and one to the right by the same angle get the same number of segments.
void TestZqShapes::roundJoinSegments()
{
    QCOMPARE(ZqTriangulationHelpers::numberOfSegmentsForRoundArc(1, 12), 4);
    QCOMPARE(ZqTriangulationHelpers::numberOfSegmentsForRoundArc(M_PI, 10), 7);
    QCOMPARE(ZqTriangulationHelpers::numberOfSegmentsForRoundArc(-M_PI, 10), 7);
}


// The order of the children is the order of drawing: fill, its band, border, its band, with the
// fuzzy contour either below or above them.
void TestZqShapes::fuzzyNodeTree()
{
    ZqQSGFuzzyNode node;
    QSGNode* fuzzy = &node.fuzzyContourNode();
    QSGNode* fill = &node.fillNode();
    QSGNode* fillBand = &node.fillAntialiasingNode();
    QSGNode* border = &node.borderNode();
    QSGNode* borderBand = &node.borderAntialiasingNode();
    QCOMPARE(childrenOf(node), (QList<QSGNode*>{fuzzy, fill, fillBand, border, borderBand}));

    node.setFuzzyContourIsBelowFill(false);
    QCOMPARE(childrenOf(node), (QList<QSGNode*>{fill, fillBand, border, borderBand, fuzzy}));
    // Setting the same value again must leave the tree as it is, without a second insertion of the
    // node.
    node.setFuzzyContourIsBelowFill(false);
    QCOMPARE(childrenOf(node), (QList<QSGNode*>{fill, fillBand, border, borderBand, fuzzy}));
    node.setFuzzyContourIsBelowFill(true);
    QCOMPARE(childrenOf(node).first(), fuzzy);

    // Flat colours for fill and border, vertex colours for the bands; all empty triangle lists.
    for (QSGGeometryNode* child : {&node.fillNode(), &node.borderNode()}) {
        QCOMPARE(child->geometry()->sizeOfVertex(), int(sizeof(QSGGeometry::Point2D)));
        QVERIFY(dynamic_cast<QSGFlatColorMaterial*>(child->material()) != nullptr);
    }
    for (QSGGeometryNode* child : {&node.fillAntialiasingNode(), &node.borderAntialiasingNode(), &node.fuzzyContourNode()}) {
        QCOMPARE(child->geometry()->sizeOfVertex(), int(sizeof(QSGGeometry::ColoredPoint2D)));
        QVERIFY(dynamic_cast<QSGVertexColorMaterial*>(child->material()) != nullptr);
        QCOMPARE(child->geometry()->vertexCount(), 0);
        QCOMPARE(child->geometry()->drawingMode(), uint(QSGGeometry::DrawTriangles));
        QCOMPARE(child->geometry()->indexType(), uint(QSGGeometry::UnsignedShortType));
        // The children are handed out by reference and belong to the fuzzy node itself. With this
        // flag the scene graph would delete them a second time.
        QVERIFY(!(child->flags() & QSGNode::OwnedByParent));
    }
}


// Follows one node from no band, through a filled path with a band, to an empty path.
void TestZqShapes::pathNodeBand()
{
    const QRectF rect(0, 0, 100, 50);
    ZqQSGQPainterPathGeometryNode node(false);
    // Set before the geometry, so that the band's vertices are built with this colour.
    node.setColor(QColor(255, 0, 0, 255), false);
    // Just the fill at first; the band's node joins the tree when a path needs it.
    QCOMPARE(node.childCount(), 1);
    node.setGeometryFromPath(rectanglePath(rect), 1, true, 0.77);

    QVERIFY(node.hasAntialiasingNode());
    QCOMPARE(childrenOf(node), (QList<QSGNode*>{&node.mainNode(), &node.antialiasingNode()}));
    // The fill stops half the band inside the outline (to the triangulator's grid of
    // 1/32 unit); the band fades across the outline.
    const QRectF fill = boundsOf(node.mainGeometry());
    // Half of 0.77 is 0.385, so the fill reaches from 0.385 to 99.615. The tolerance is one step
    // of the grid.
    QVERIFY2(std::abs(fill.left() - 0.385) <= 1.0 / 32 && std::abs(fill.right() - 99.615) <= 1.0 / 32,
             qPrintable(QStringLiteral("%1 %2").arg(fill.left()).arg(fill.right())));
    const QSGGeometry& band = node.antialiasingGeometry();
    QVERIFY(band.vertexCount() > 0);
    QVERIFY(band.indexCount() > 0);
    const QSGGeometry::ColoredPoint2D* vertices = band.vertexDataAsColoredPoint2D();
    int opaque = 0;
    for (int i = 0; i < band.vertexCount(); ++i) {
        // The band straddles the outline, so its vertices inside the rectangle are the opaque
        // ones. Outside, red is 0 as well as alpha, because vertex colours are premultiplied.
        const bool inside = rect.contains(QPointF(vertices[i].x, vertices[i].y));
        QCOMPARE(vertices[i].a, uchar(inside ? 255 : 0));
        QCOMPARE(vertices[i].r, uchar(inside ? 255 : 0));
        opaque += inside ? 1 : 0;
    }
    QVERIFY(opaque > 0 && opaque < band.vertexCount());

    // An empty path empties both geometries; the band node keeps its place.
    node.setGeometryFromPath(QPainterPath(), 1, true, 0.77);
    QCOMPARE(node.mainGeometry().vertexCount(), 0);
    QCOMPARE(node.antialiasingGeometry().vertexCount(), 0);
    // Still two children: an empty path does not take the band away, unlike the cases of
    // pathNodeWithoutBand().
    QCOMPARE(node.childCount(), 2);
}


void TestZqShapes::pathNodeWithoutBand_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<bool>("antialiasing");
    QTest::addColumn<double>("width");

    QTest::newRow("antialiasing off") << QRectF(0, 0, 100, 50) << false << 0.77;
    QTest::newRow("no width") << QRectF(0, 0, 100, 50) << true << 0.0;
    QTest::newRow("negative width") << QRectF(0, 0, 100, 50) << true << -2.0;
    QTest::newRow("narrower than the band") << QRectF(0, 0, 0.5, 50) << true << 0.77;
}


void TestZqShapes::pathNodeWithoutBand()
{
    QFETCH(QRectF, rect);
    QFETCH(bool, antialiasing);
    QFETCH(double, width);

    ZqQSGQPainterPathGeometryNode node(false);
    // Starts with a band, so that the second call has to remove one and not merely refrain from
    // adding it.
    node.setGeometryFromPath(rectanglePath(QRectF(0, 0, 100, 50)), 1, true, 0.77);
    QVERIFY(node.hasAntialiasingNode());

    node.setGeometryFromPath(rectanglePath(rect), 1, antialiasing, width);
    QVERIFY(!node.hasAntialiasingNode());
    QCOMPARE(node.childCount(), 1);
    QCOMPARE(node.antialiasingGeometry().vertexCount(), 0);
    // The whole shape is filled.
    const QRectF fill = boundsOf(node.mainGeometry());
    // Without a band nothing blends at the edge, so the fill has to reach the outline itself and
    // must not stop half a band short.
    QVERIFY(std::abs(fill.left() - rect.left()) < 1e-6 && std::abs(fill.right() - rect.right()) < 1e-6);
}


// The constructor's flag chooses the index type for both geometries, and the scale given with a
// path controls how finely curves are cut.
void TestZqShapes::pathNodeIndexTypesAndScale()
{
    for (bool uintIndices : {true, false}) {
        ZqQSGQPainterPathGeometryNode node(uintIndices);
        node.setGeometryFromPath(rectanglePath(QRectF(0, 0, 100, 50)), 1, true, 0.77);
        const uint expected = uintIndices ? QSGGeometry::UnsignedIntType : QSGGeometry::UnsignedShortType;
        QCOMPARE(node.mainGeometry().indexType(), expected);
        QCOMPARE(node.antialiasingGeometry().indexType(), expected);
        QVERIFY(node.mainGeometry().indexCount() > 0);
        // Indices come in threes, one triangle each; a remainder would mean an incomplete
        // triangle.
        QCOMPARE(node.mainGeometry().indexCount() % 3, 0);
    }

    // A scale of 0 or less counts as 1; a larger one flattens curves more finely and
    // keeps item units.
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, 40, 40));
    // Antialiasing is off, so the bounds are those of the whole circle and not of a fill pulled in
    // for the band.
    const auto fill = [&circle](double scale) {
        ZqQSGQPainterPathGeometryNode node(true);
        node.setGeometryFromPath(circle, scale, false, 0);
        return std::make_pair(node.mainGeometry().vertexCount(), boundsOf(node.mainGeometry()));
    };
    QCOMPARE(fill(0), fill(1));
    QCOMPARE(fill(-3), fill(1));
    const auto enlarged = fill(10);
    QVERIFY(enlarged.first > fill(1).first);
    // The right edge is still at 40 and not at 400: the scale refines the outline and is taken out
    // of the coordinates again.
    QVERIFY(std::abs(enlarged.second.right() - 40) < 0.1);
}


// Tells the colour of the fill, held by its material, from the colour of the band, which is
// written into each vertex and has to be rewritten on request.
void TestZqShapes::pathNodeColors()
{
    ZqQSGQPainterPathGeometryNode node(false);
    node.setColor(Qt::red, false);
    node.setGeometryFromPath(rectanglePath(QRectF(0, 0, 100, 50)), 1, true, 0.77);

    // Collects the distinct colours as stored, that is, premultiplied. A band of one colour gives
    // two entries: the colour itself and fully transparent.
    const auto bandColors = [&node]() {
        QSet<QRgb> colors;
        const QSGGeometry::ColoredPoint2D* vertices = node.antialiasingGeometry().vertexDataAsColoredPoint2D();
        for (int i = 0; i < node.antialiasingGeometry().vertexCount(); ++i)
            colors << qRgba(vertices[i].r, vertices[i].g, vertices[i].b, vertices[i].a);
        return colors;
    };
    QCOMPARE(bandColors(), (QSet<QRgb>{qRgba(255, 0, 0, 255), qRgba(0, 0, 0, 0)}));

    // Without the flag only the fill takes the colour; with it the band's opaque
    // vertices do too, premultiplied, and the transparent ones stay at 0.
    node.setColor(QColor(0, 0, 255, 128), false);
    QCOMPARE(node.color(), QColor(0, 0, 255, 128));
    // The band keeps the red from before, although color() already returns the new blue.
    QCOMPARE(bandColors(), (QSet<QRgb>{qRgba(255, 0, 0, 255), qRgba(0, 0, 0, 0)}));
    node.setColor(QColor(0, 0, 255, 128), true);
    // Blue is multiplied by alpha, 255 * 128 / 255 = 128, so both channels hold 128.
    QCOMPARE(bandColors(), (QSet<QRgb>{qRgba(0, 0, 128, 128), qRgba(0, 0, 0, 0)}));
}


// The tests need a GUI application for their windows. When the main() made here returns, static
// destruction begins and the exit check registered at the top runs, after QtTest has printed its
// totals.
QTEST_MAIN(TestZqShapes)
#include "tst_zqshapes.moc"
