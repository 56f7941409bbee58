// The vector SVG building blocks (the SVG matrix transform, the scene-graph node holding
// a shape's fill and stroke) and the vector shape items: the fill, stroke and hit-test
// paths they compute and the nodes their updatePaintNode returns.

#include <memory>
#include <vector>

#include <QMatrix4x4>
#include <QSignalSpy>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>
#include <QtQuick/private/qsgabstractrenderer_p.h>

#include <ZqQuick/graphics/shapes/zqgraphicshelpers.h>
#include <ZqQuick/graphics/svg/zqqsgsvgvectorshapenode.h>
#include <ZqQuick/graphics/svg/zqsvgtransform.h>
#include <ZqQuick/graphics/svg/zqsvgvectorbasicshapeitems.h>
#include <ZqQuick/graphics/svg/zqsvgvectorpathitems.h>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuick/private/qquickwindow_p.h>

// Opens the polish phase, the dirty flags and the paint-node update of a shape to the test.
template<class Shape>
class ZqSvgShapeProbe : public Shape
{
public:
    using Shape::_fillPathDirty;
    using Shape::_strokeGeometryDirty;
    using Shape::_strokeMaterialDirty;
    using Shape::_strokePathDirty;
    using Shape::updatePolish;

    // Plays the scene graph's part: pass null for a first paint, or the node of the previous call
    // for an update. The caller holds what comes back. When null comes back for an old node,
    // deleting that node was the shape's task under the contract of QQuickItem::updatePaintNode,
    // so it must not be used again.
    QSGNode* paint(QSGNode* old) { return Shape::updatePaintNode(old, nullptr); }
    // QQuickItem::polish() sets this private flag and polishing clears it, so it shows whether a
    // change has asked for updatePolish() without running it.
    bool polishScheduled() const { return QQuickItemPrivate::get(this)->polishScheduled; }
};
using ZqSvgRectangleProbe = ZqSvgShapeProbe<ZqSvgVectorRectangleItem>;
using ZqSvgLineProbe = ZqSvgShapeProbe<ZqSvgVectorLineItem>;

// A rectangle of 100 x 60 with its paths computed.
static std::unique_ptr<ZqSvgRectangleProbe> s_zqsvgshapesRectangle()
{
    auto rectangle = std::make_unique<ZqSvgRectangleProbe>();
    rectangle->setSize(QSizeF(100, 60));
    // The item is in no window, so no render loop polishes it. Setters only mark what has changed,
    // and the paths keep their previous state until updatePolish() is called by hand.
    rectangle->updatePolish();
    return rectangle;
}

// A horizontal line from (0, 50) to (100, 50) in an item of 100 x 100, painted red.
static std::unique_ptr<ZqSvgLineProbe> s_zqsvgshapesLine()
{
    auto line = std::make_unique<ZqSvgLineProbe>();
    // Without SVG geometry the line runs across the item at half its height, so this height of 100
    // is what puts it at y 50.
    line->setSize(QSizeF(100, 100));
    // The colour has to be set before the polish below, because an invisible stroke gets no stroke
    // path.
    line->setstroke(Qt::red);
    line->updatePolish();
    return line;
}

// Each slot builds its own objects, so slots can run alone or in any order. Apart from
// nothingComputedWhileHidden, the shapes live outside a window and are driven by hand in the order
// of a frame: set properties, call updatePolish() for the paths, then paint() for the nodes.
class TestZqSvgShapes : public QObject
{
    Q_OBJECT

private slots:
    void transformValuesAndMatrixAgree();
    void transformFromQTransformEmitsAllValues();
    void transformAppliesToMatrix();
    void shapeNodeShowsAndHidesChildren();
    void shapeNodeOpacity();
    // Qt Test finds this slot by its _data suffix, runs it first and then repeats invisibleStrokes
    // for each row.
    void invisibleStrokes_data();
    void invisibleStrokes();
    void strokeColourRebuildsPathOnlyFromInvisible();
    void dashListOfOddLengthRepeats();
    void hitTestMargin();
    void pointAtClamps();
    void fillRuleReachesFillPathOnly();
    void nothingComputedWhileHidden();
    void paintNodes();
    void hugeOutlinesAreRefused();
    void circleModes();
    void ellipseAndLine();
    void pathCommands();
    void pathRefusesCommandsWithoutStart();
    void pathNumbers();
    void pathGeometryModes();
    void polylineClosedInBothModes();
    void polylinePoints();
};

void TestZqSvgShapes::transformValuesAndMatrixAgree()
{
    ZqSvgTransform transform;
    QVERIFY(transform.transform().isIdentity());
    QCOMPARE(transform.a(), 1.0);
    QCOMPARE(transform.d(), 1.0);

    // Three spies, to show that a setter notifies its own value and the whole transform but not a
    // neighbouring value.
    QSignalSpy transformSpy(&transform, &ZqSvgTransform::transformChanged);
    QSignalSpy eSpy(&transform, &ZqSvgTransform::eChanged);
    QSignalSpy aSpy(&transform, &ZqSvgTransform::aChanged);
    transform.sete(10);
    QCOMPARE(transform.transform(), QTransform::fromTranslate(10, 0));
    QCOMPARE(transformSpy.count(), 1);
    QCOMPARE(eSpy.count(), 1);
    QCOMPARE(aSpy.count(), 0);

    transform.sete(10); // unchanged: nothing
    QCOMPARE(transformSpy.count(), 1);
    QCOMPARE(eSpy.count(), 1);

    // b and c are the off-diagonal terms of the SVG matrix(a b c d e f).
    transform.setb(2);
    transform.setc(3);
    transform.setf(4);
    QCOMPARE(transform.transform(), QTransform(1, 2, 3, 1, 10, 4));
    // With the arguments above, x = 1 * 1 + 3 * 0 + 10 = 11 and y = 2 * 1 + 1 * 0 + 4 = 6. With
    // the 2 and the 3 exchanged, y would be 7.
    QCOMPARE(transform.transform().map(QPointF(1, 0)), QPointF(11, 6));
}

void TestZqSvgShapes::transformFromQTransformEmitsAllValues()
{
    ZqSvgTransform transform;
    // A QSignalSpy can not be copied, so the vector holds pointers to them.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (auto signal : {&ZqSvgTransform::aChanged, &ZqSvgTransform::bChanged, &ZqSvgTransform::cChanged,
                        &ZqSvgTransform::dChanged, &ZqSvgTransform::eChanged, &ZqSvgTransform::fChanged,
                        &ZqSvgTransform::transformChanged})
        spies.push_back(std::make_unique<QSignalSpy>(&transform, signal));

    // A scale changes just the two diagonal terms, yet all seven spies count one signal: setting
    // the whole transform notifies each value, changed or not.
    transform.settransform(QTransform::fromScale(2, 2));
    QCOMPARE(transform.a(), 2.0);
    QCOMPARE(transform.d(), 2.0);
    QCOMPARE(transform.b(), 0.0);
    QCOMPARE(transform.e(), 0.0);
    for (const auto& spy : spies)
        QCOMPARE(spy->count(), 1);

    // An equal transform is no change, so the counts stay at 1.
    transform.settransform(QTransform::fromScale(2, 2));
    for (const auto& spy : spies)
        QCOMPARE(spy->count(), 1);

    // Six different values, so that any two exchanged ones would show.
    transform.settransform(QTransform(1, 2, 3, 4, 5, 6));
    QCOMPARE(QList<double>({transform.a(), transform.b(), transform.c(), transform.d(), transform.e(), transform.f()}),
             QList<double>({1, 2, 3, 4, 5, 6}));
}

void TestZqSvgShapes::transformAppliesToMatrix()
{
    ZqSvgTransform transform;
    transform.applyTo(nullptr); // must not crash

    // QTransform::scale() acts before the translation already there: (1, 1) becomes (2, 3), then
    // (7, 10), and the matrix moves it to (107, 10). Applied on the left instead, the point would
    // first go to (101, 1) and end at (207, 10).
    transform.settransform(QTransform::fromTranslate(5, 7).scale(2, 3));
    QMatrix4x4 matrix;
    matrix.translate(100, 0);
    transform.applyTo(&matrix);
    // Applied on the right: the SVG transform acts first, the existing matrix after.
    QCOMPARE(matrix.map(QPointF(1, 1)), QPointF(107, 10));
}

// Siblings are listed in drawing order, so comparing this list checks both which children are
// shown and which one lies on top.
static QList<QSGNode*> s_zqsvgshapesChildren(QSGNode& node)
{
    QList<QSGNode*> children;
    for (QSGNode* child = node.firstChild(); child; child = child->nextSibling())
        children.append(child);
    return children;
}

void TestZqSvgShapes::shapeNodeShowsAndHidesChildren()
{
    ZqQSGSvgVectorShapeNode node;
    // The addresses are kept for the whole test, because hiding and showing must move the same two
    // nodes out of the list and back in, not create new ones.
    QSGNode* fill = &node.fillNode();
    QSGNode* stroke = &node.strokeNode();
    QCOMPARE(s_zqsvgshapesChildren(node), QList<QSGNode*>({fill, stroke}));
    // A QSGNode deletes the children flagged OwnedByParent when it is destroyed. These two must
    // stay usable while they are out of the list, so their lifetime can not hang on being a child.
    QVERIFY(!(fill->flags() & QSGNode::OwnedByParent));
    QVERIFY(!(stroke->flags() & QSGNode::OwnedByParent));

    // Disabling takes the child out of the list, so the renderer has nothing to visit, instead of
    // drawing it invisibly.
    node.setFillEnabled(false);
    node.setStrokeEnabled(false);
    QVERIFY(s_zqsvgshapesChildren(node).isEmpty());

    // The stroke comes back first, the fill is still placed before it.
    node.setStroke(Qt::blue, false);
    // Setting a colour shows a hidden child again. Simply appending the fill here would paint it
    // over the stroke.
    node.setFill(Qt::red, false);
    QCOMPARE(s_zqsvgshapesChildren(node), QList<QSGNode*>({fill, stroke}));
    QCOMPARE(node.fillNode().color(), QColor(Qt::red));
    QCOMPARE(node.strokeNode().color(), QColor(Qt::blue));

    // A hidden child keeps its geometry and shows it again.
    QPainterPath square;
    square.addRect(0, 0, 10, 10);
    node.setFillPath(square, 1, false, 0);
    const int vertexCount = node.fillNode().mainGeometry().vertexCount();
    QVERIFY(vertexCount > 0);
    node.setFillEnabled(false);
    QCOMPARE(s_zqsvgshapesChildren(node), QList<QSGNode*>({stroke}));
    node.setFillEnabled(true);
    QCOMPARE(s_zqsvgshapesChildren(node), QList<QSGNode*>({fill, stroke}));
    QCOMPARE(node.fillNode().mainGeometry().vertexCount(), vertexCount);

    // Setting the stroke's path shows it.
    node.setStrokeEnabled(false);
    node.setStrokePath(square, 1, true, 0.77);
    QCOMPARE(s_zqsvgshapesChildren(node), QList<QSGNode*>({fill, stroke}));
}

// Records the changes that reach the root of a tree, as a renderer sees them.
class ZqSvgShapesRecordingRenderer : public QSGAbstractRenderer
{
public:
    // In order of arrival. The test clears the list after its preparations, so that what remains
    // comes from the step being checked.
    QList<QPair<QSGNode*, QSGNode::DirtyState>> changes;
    void renderScene() override {}

protected:
    // A dirty mark climbs from the changed node through its parents to the root node, which passes
    // it on to here. A mark set on a detached node therefore does not arrive.
    void nodeChanged(QSGNode* node, QSGNode::DirtyState state) override { changes.append({node, state}); }
};

void TestZqSvgShapes::shapeNodeOpacity()
{
    QSGRootNode root;
    ZqSvgShapesRecordingRenderer renderer;
    renderer.setRootNode(&root);
    // Allocated on the heap because the root node owns it once it is appended and deletes it with
    // itself.
    auto* node = new ZqQSGSvgVectorShapeNode;
    root.appendChildNode(node);
    QCOMPARE(node->strokeNode().opacity(), 1.0);
    // Appending the node was reported as a change too.
    renderer.changes.clear();

    // The opacity is 1.0 already, so this must not dirty the tree and cause a repaint.
    node->setStrokeOpacity(1.0);
    QVERIFY(renderer.changes.isEmpty());

    // The stroke node is detached first, which is the difficult case: if the opacity were set
    // before the node is back in the tree, the mark would not reach the renderer.
    node->setStrokeEnabled(false);
    renderer.changes.clear();
    node->setStrokeOpacity(0.5);
    QVERIFY(node->isStrokeShown());
    QCOMPARE(node->strokeNode().opacity(), 0.5);
    // The state is a set of bits and showing the node reports changes of its own, so the list is
    // searched for the one bit rather than compared as a whole.
    bool opacityMarked = false;
    for (const auto& change : std::as_const(renderer.changes))
        opacityMarked |= change.first == &node->strokeNode() && (change.second & QSGNode::DirtyOpacity);
    QVERIFY(opacityMarked);

    node->setFillOpacity(0.25);
    QCOMPARE(node->fillNode().opacity(), 0.25);
    // Locals are destroyed in reverse order, the renderer before the root. Detached here, it is no
    // longer registered with the root when the root goes.
    renderer.setRootNode(nullptr);
}

void TestZqSvgShapes::invisibleStrokes_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<QColor>("colour");
    // Each later row switches off visibility through one property and leaves the other two as they
    // are here.
    QTest::newRow("visible") << 2.0 << 1.0 << QColor(Qt::red);
    QTest::newRow("width 0") << 0.0 << 1.0 << QColor(Qt::red);
    QTest::newRow("opacity 0") << 2.0 << 0.0 << QColor(Qt::red);
    QTest::newRow("transparent") << 2.0 << 1.0 << QColor(Qt::transparent);
}

void TestZqSvgShapes::invisibleStrokes()
{
    QFETCH(double, width);
    QFETCH(double, opacity);
    QFETCH(QColor, colour);
    // The expectation hangs on the row's name, so renaming this row or adding another visible one
    // needs a change here.
    const bool visible = QByteArray(QTest::currentDataTag()) == "visible";

    // The line arrives with a stroke path already built, so the invisible rows also check that an
    // existing path is dropped.
    auto line = s_zqsvgshapesLine();
    line->setuseAdvancedContains(true);
    line->setstrokeWidth(width);
    line->setstrokeOpacity(opacity);
    line->setstroke(colour);
    line->updatePolish();
    QCOMPARE(line->isStroked(), visible);
    QCOMPARE(line->strokePath().isEmpty(), !visible);
    // The point lies in the item's box in all rows. That it is missed in the invisible ones shows
    // that the stroke decides, not the box.
    QCOMPARE(line->contains(QPointF(50, 50)), visible);
    QSGNode* node = line->paint(nullptr);
    QCOMPARE(node != nullptr, visible);
    // A node made by paint(nullptr) has no parent that would delete it. In the invisible rows it
    // is null and the delete does nothing.
    delete node;
}

void TestZqSvgShapes::strokeColourRebuildsPathOnlyFromInvisible()
{
    auto rectangle = s_zqsvgshapesRectangle();
    QCOMPARE(rectangle->stroke().alpha(), 0); // transparent by default
    QVERIFY(rectangle->strokePath().isEmpty());

    rectangle->setstroke(Qt::red);
    // Nothing was stroked while the colour was transparent, so becoming visible needs a path and
    // not merely a new colour.
    QVERIFY(rectangle->_strokePathDirty);
    rectangle->updatePolish();
    QVERIFY(!rectangle->strokePath().isEmpty());
    // The stroke is centred on the outline, so the middle of the left edge is covered by it.
    QVERIFY(rectangle->strokePath().contains(QPointF(0, 30)));

    // Painted only to clear the flags, which happens when the changes are written to a node. The
    // node itself is not needed.
    delete rectangle->paint(nullptr);
    QVERIFY(!rectangle->_strokeMaterialDirty && !rectangle->_strokeGeometryDirty);
    // From one visible colour to another the outline stays the same, so neither the stroking nor
    // the triangulation is repeated.
    rectangle->setstroke(Qt::blue);
    QVERIFY(!rectangle->_strokePathDirty);
    QVERIFY(!rectangle->_strokeGeometryDirty);
    QVERIFY(rectangle->_strokeMaterialDirty);
}

void TestZqSvgShapes::dashListOfOddLengthRepeats()
{
    auto line = s_zqsvgshapesLine();
    line->setstrokeWidth(2);
    // The lengths are in the units of the item, while QPainterPathStroker counts them in stroke
    // widths. The width of 2 tells the two apart: counted in widths, the first dash would run to 8
    // and cover the sample at 5.
    line->setstrokeDashArray(QStringLiteral("4, 2, 1"));
    line->updatePolish();
    // On 0-4, off 4-6, on 6-7, off 7-11, on 11-13, off 13-14, then again from 14.
    const QList<QPair<double, bool>> samples = {{2, true},   {5, false},  {6.5, true}, {9, false},
                                                {12, true},  {13.5, false}, {16, true}, {19, false}};
    // The odd list is doubled to 4, 2, 1, 4, 2, 1, a period of 14. So 16 falls on the place of 2,
    // which is on, and 19 on that of 5, which is off.
    for (const auto& [x, dashed] : samples)
        QVERIFY2(line->strokePath().contains(QPointF(x, 50)) == dashed, qPrintable(QString::number(x)));

    // An empty list gives a solid stroke: x 5 lay in a gap before.
    line->setstrokeDashArray(QString());
    line->updatePolish();
    QVERIFY(line->strokePath().contains(QPointF(5, 50)));
}

void TestZqSvgShapes::hitTestMargin()
{
    auto rectangle = s_zqsvgshapesRectangle();
    rectangle->sethitTestAreaMargin(5);
    rectangle->updatePolish();
    // Without advanced hit testing the item's box decides and the margin is unused.
    QVERIFY(!rectangle->contains(QPointF(-3, 30)));
    // The polish above already knew the margin of 5, yet no widened outline is built as long as
    // the advanced test is off.
    QCOMPARE(rectangle->fillHitTestPath(), rectangle->fillPath());

    rectangle->setuseAdvancedContains(true);
    QCOMPARE(rectangle->fillHitTestPath(), rectangle->fillPath()); // only stored until the path is rebuilt
    // Going to 4 and back makes a real change of the margin, which marks the path for rebuilding.
    // The value in force is 5 again.
    rectangle->sethitTestAreaMargin(4);
    rectangle->sethitTestAreaMargin(5);
    rectangle->updatePolish();
    // The margin widens the rectangle by 5 all round, with round corners: (-3, -3) is 4.2 away
    // from the corner and inside, (-4, -4) is 5.7 away and outside, although a square corner would
    // include it.
    const QList<QPair<QPointF, bool>> samples = {{{50, 30}, true},  {{-4.5, 30}, true},  {{-5.5, 30}, false},
                                                 {{50, 64.5}, true}, {{50, 65.5}, false}, {{-3, -3}, true},
                                                 {{-4, -4}, false}};
    for (const auto& [point, inside] : samples) {
        QVERIFY2(rectangle->contains(point) == inside, qPrintable(QStringLiteral("%1,%2").arg(point.x()).arg(point.y())));
        QCOMPARE(rectangle->advancedContains(point), inside);
    }
    // Not filled: no fill hit.
    rectangle->setfill(Qt::transparent);
    // No polish ran after the change of colour, so the fill is looked at when the point is tested
    // and is not built into the path.
    QVERIFY(!rectangle->contains(QPointF(50, 30)));

    auto line = s_zqsvgshapesLine();
    line->setstrokeWidth(2);
    line->setuseAdvancedContains(true);
    line->sethitTestAreaMargin(5);
    line->updatePolish();
    // The hit band reaches half the stroke width plus the margin, 1 + 5 = 6, to each side of y 50,
    // so it runs from 44 to 56.
    QVERIFY(line->contains(QPointF(50, 55.5)));
    QVERIFY(line->contains(QPointF(50, 44.5)));
    QVERIFY(!line->contains(QPointF(50, 56.5)));
    QVERIFY(!line->contains(QPointF(50, 43.5)));
    // The drawn stroke keeps its half width of 1 and ends at 51: the margin must not widen what is
    // painted.
    QVERIFY(line->strokePath().contains(QPointF(50, 50.9)));
    QVERIFY(!line->strokePath().contains(QPointF(50, 51.5)));
}

void TestZqSvgShapes::pointAtClamps()
{
    auto line = s_zqsvgshapesLine();
    QCOMPARE(line->length(), 100.0);
    // Fractions of the length outside 0 to 1 give the nearer end.
    QCOMPARE(line->pointAt(1.5), QPointF(100, 50));
    QCOMPARE(line->pointAt(-1), QPointF(0, 50));
    QCOMPARE(line->pointAt(0.25), QPointF(25, 50));
    // NaN compares false with every number, so a plain range check can let it through. It has to
    // count as the start.
    QCOMPARE(line->pointAt(qQNaN()), QPointF(0, 50));
    // Without size or polish there is no path to walk along, which gives the origin.
    ZqSvgLineProbe empty;
    QCOMPARE(empty.pointAt(0.5), QPointF(0, 0));
}

void TestZqSvgShapes::fillRuleReachesFillPathOnly()
{
    auto rectangle = s_zqsvgshapesRectangle();
    QCOMPARE(rectangle->fillPath().fillRule(), Qt::WindingFill);
    rectangle->setfillRule(Qt::OddEvenFill);
    // This polish sets the new rule on the existing fill path. The outline is not rebuilt, so the
    // hit-test path, a copy from the last rebuild, keeps the old rule.
    rectangle->updatePolish();
    QCOMPARE(rectangle->fillPath().fillRule(), Qt::OddEvenFill);
    QCOMPARE(rectangle->fillHitTestPath().fillRule(), Qt::WindingFill);

    rectangle->setradiusX(2); // a new fill path: its hit-test copy follows
    rectangle->updatePolish();
    QCOMPARE(rectangle->fillPath().fillRule(), Qt::OddEvenFill);
    QCOMPARE(rectangle->fillHitTestPath().fillRule(), Qt::OddEvenFill);
}

void TestZqSvgShapes::nothingComputedWhileHidden()
{
    QQuickWindow window;
    // polishItems() is the part of a frame that runs the scheduled polishes, and it works without
    // showing the window.
    QQuickWindowPrivate* windowPrivate = QQuickWindowPrivate::get(&window);
    auto rectangle = std::make_unique<ZqSvgRectangleProbe>(); // destroyed before the window
    rectangle->setParentItem(window.contentItem());
    rectangle->setSize(QSizeF(100, 60));
    QVERIFY(rectangle->polishScheduled());
    windowPrivate->polishItems();
    QCOMPARE(rectangle->fillPath().boundingRect(), QRectF(0, 0, 100, 60));

    rectangle->setVisible(false);
    QVERIFY(!rectangle->polishScheduled());
    rectangle->setSize(QSizeF(50, 50));
    rectangle->setstrokeWidth(3);
    QVERIFY(!rectangle->polishScheduled());
    // While the item is hidden, a change leaves just this flag behind. Without it, showing the
    // item again would bring back the old 100 x 60 path.
    QVERIFY(rectangle->_fillPathDirty);
    QCOMPARE(rectangle->fillPath().boundingRect(), QRectF(0, 0, 100, 60));

    // Showing the item schedules the polish that the flags have been waiting for, and both changes
    // are worked off at once.
    rectangle->setVisible(true);
    QVERIFY(rectangle->polishScheduled());
    windowPrivate->polishItems();
    QCOMPARE(rectangle->fillPath().boundingRect(), QRectF(0, 0, 50, 50));
}

static QList<QSGNode*> s_zqsvgshapesNodeChildren(QSGNode* node)
{
    QList<QSGNode*> children;
    for (QSGNode* child = node->firstChild(); child; child = child->nextSibling())
        children.append(child);
    return children;
}

void TestZqSvgShapes::paintNodes()
{
    auto rectangle = s_zqsvgshapesRectangle();
    rectangle->setfill(Qt::green);
    // The cast checks the type too: a shape that can be filled paints through the node that holds
    // fill and stroke together.
    auto* node = dynamic_cast<ZqQSGSvgVectorShapeNode*>(rectangle->paint(nullptr));
    QVERIFY(node);
    QCOMPARE(s_zqsvgshapesNodeChildren(node), QList<QSGNode*>({&node->fillNode()}));
    QCOMPARE(node->fillNode().color(), QColor(Qt::green));
    QVERIFY(node->fillNode().mainGeometry().vertexCount() > 0);
    // The node handed in must be updated and returned, since the scene graph replaces a node when
    // it gets another pointer.
    QCOMPARE(rectangle->paint(node), node);

    // The stroke shows once it is visible; the pending fill colour waits while the fill is hidden.
    rectangle->setstroke(Qt::blue);
    rectangle->setfill(Qt::transparent);
    rectangle->updatePolish();
    QCOMPARE(rectangle->paint(node), node);
    QCOMPARE(s_zqsvgshapesNodeChildren(node), QList<QSGNode*>({&node->strokeNode()}));
    QCOMPARE(node->strokeNode().color(), QColor(Qt::blue));
    // No polish follows, because colour and opacity reach the node in paint() and the fill's
    // geometry has outlived being hidden.
    rectangle->setfill(Qt::red);
    rectangle->setfillOpacity(0.5);
    QCOMPARE(rectangle->paint(node), node);
    QCOMPARE(s_zqsvgshapesNodeChildren(node), QList<QSGNode*>({&node->fillNode(), &node->strokeNode()}));
    QCOMPARE(node->fillNode().color(), QColor(Qt::red));
    QCOMPARE(node->fillNode().opacity(), 0.5);

    // An empty shape has no node.
    rectangle->setSize(QSizeF(0, 0));
    rectangle->updatePolish();
    QCOMPARE(rectangle->paint(node), nullptr);

    auto line = s_zqsvgshapesLine();
    line->setstrokeOpacity(0.25);
    // A line has nothing to fill, so it paints with a single path node, which carries the opacity
    // itself.
    auto* strokeNode = dynamic_cast<ZqQSGQPainterPathGeometryNode*>(line->paint(nullptr));
    QVERIFY(strokeNode);
    QCOMPARE(strokeNode->color(), QColor(Qt::red));
    QCOMPARE(strokeNode->opacity(), 0.25);
    line->setstrokeWidth(0);
    line->updatePolish();
    QCOMPARE(line->paint(strokeNode), nullptr);
}

void TestZqSvgShapes::hugeOutlinesAreRefused()
{
    // A rectangle of 1e9 x 1e9 stroked 2 wide: Qt's triangulator would overflow on it. The
    // shape draws nothing, with a warning naming it, and draws again once back in range.
    auto rectangle = s_zqsvgshapesRectangle();
    rectangle->setObjectName(QStringLiteral("huge"));
    rectangle->setfill(Qt::green);
    rectangle->setstroke(Qt::blue);
    rectangle->setstrokeWidth(2);
    rectangle->setSize(QSizeF(1e9, 1e9));
    // The expected message has to be registered before it is emitted. Qt Test fails the test if it
    // does not come, so this line also demands the warning.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\"huge\".*has an outline beyond")));
    rectangle->updatePolish();
    // The fill and the stroke follow the same huge outline, so both are refused and no node is
    // left.
    QCOMPARE(rectangle->paint(nullptr), nullptr);

    // A stroke far wider than its outline: the fill stays, the stroke goes.
    rectangle->setSize(QSizeF(100, 60));
    // Half the width reaches 5e7 beyond an outline of 100 x 60, so the stroke alone is out of
    // range.
    rectangle->setstrokeWidth(1e8);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\"huge\".*has a stroke beyond")));
    rectangle->updatePolish();
    auto* node = dynamic_cast<ZqQSGSvgVectorShapeNode*>(rectangle->paint(nullptr));
    QVERIFY(node);
    QVERIFY(node->fillNode().mainGeometry().vertexCount() > 0);
    QCOMPARE(node->strokeNode().mainGeometry().vertexCount(), 0);

    rectangle->setstrokeWidth(2);
    // A refusal is not remembered: the next polish with a width in range fills the same stroke
    // node again.
    rectangle->updatePolish();
    QCOMPARE(rectangle->paint(node), node);
    QCOMPARE(s_zqsvgshapesNodeChildren(node), QList<QSGNode*>({&node->fillNode(), &node->strokeNode()}));
    QVERIFY(node->strokeNode().mainGeometry().vertexCount() > 0);
    delete node;

    // The node itself refuses such a path from any other caller.
    ZqQSGQPainterPathGeometryNode pathNode(true);
    QPainterPath far;
    far.addEllipse(QPointF(0, 0), 1e8, 1e8);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("outline beyond")));
    pathNode.setGeometryFromPath(far, 1, true, 0.77);
    QCOMPARE(pathNode.mainGeometry().vertexCount(), 0);
}

void TestZqSvgShapes::circleModes()
{
    ZqSvgShapeProbe<ZqSvgVectorCircleItem> svgCircle;
    // With SVG geometry the item places itself at centre minus radius, (50 - 10, 40 - 10) = (40,
    // 30), and is twice the radius wide. The path is moved to start at (0, 0) in the item.
    svgCircle.setuseSvgGeometry(true);
    svgCircle.setcenterX(50);
    svgCircle.setcenterY(40);
    svgCircle.setradius(10);
    svgCircle.updatePolish();
    QCOMPARE(svgCircle.position(), QPointF(40, 30));
    QCOMPARE(svgCircle.implicitWidth(), 20.0);
    QCOMPARE(svgCircle.implicitHeight(), 20.0);
    QCOMPARE(svgCircle.fillPath().boundingRect(), QRectF(0, 0, 20, 20));

    svgCircle.setradius(-3);
    QCOMPARE(svgCircle.radius(), 0.0);

    ZqSvgShapeProbe<ZqSvgVectorCircleItem> circle;
    QVERIFY(!circle.useSvgGeometry());
    // Without SVG geometry the size decides: the radius is half the shorter side, min(100, 60) / 2
    // = 30, and the centred circle starts at x 50 - 30 = 20.
    circle.setSize(QSizeF(100, 60));
    circle.updatePolish();
    QCOMPARE(circle.centerX(), 50.0);
    QCOMPARE(circle.centerY(), 30.0);
    QCOMPARE(circle.radius(), 30.0);
    QCOMPARE(circle.fillPath().boundingRect(), QRectF(20, 0, 60, 60));

    circle.setcenterX(10); // stored, moves nothing
    QCOMPARE(circle.centerX(), 10.0);
    QVERIFY(!circle._fillPathDirty);
    circle.updatePolish();
    QCOMPARE(circle.fillPath().boundingRect(), QRectF(20, 0, 60, 60));
    // A new size computes centre and radius afresh and overwrites the stored centre of 10.
    circle.setSize(QSizeF(40, 60));
    circle.updatePolish();
    QCOMPARE(circle.centerX(), 20.0);
    QCOMPARE(circle.radius(), 20.0);
}

void TestZqSvgShapes::ellipseAndLine()
{
    ZqSvgShapeProbe<ZqSvgVectorLineItem> svgLine;
    svgLine.setuseSvgGeometry(true);
    svgLine.setx1(10);
    svgLine.sety1(45);
    svgLine.setx2(10);
    svgLine.sety2(5);
    // The line is vertical and runs upwards from (10, 45) to (10, 5). The item sits at the smaller
    // coordinates of both ends, and its width is kept just above zero.
    svgLine.updatePolish();
    QCOMPARE(svgLine.position(), QPointF(10, 5));
    QCOMPARE(svgLine.implicitWidth(), 0.0001);
    QCOMPARE(svgLine.implicitHeight(), 40.0);
    QCOMPARE(svgLine.fillPath().elementAt(0), QPointF(0, 40)); // keeps its direction
    QCOMPARE(svgLine.fillPath().elementAt(1), QPointF(0, 0));

    ZqSvgShapeProbe<ZqSvgVectorEllipseItem> svgEllipse;
    svgEllipse.setuseSvgGeometry(true);
    svgEllipse.setcenterX(50);
    svgEllipse.setcenterY(40);
    svgEllipse.setradiusX(20);
    svgEllipse.setradiusY(-1);
    QCOMPARE(svgEllipse.radiusY(), 0.0);
    svgEllipse.setradiusY(10);
    svgEllipse.updatePolish();
    // Centre minus radii: 50 - 20 = 30 and 40 - 10 = 30.
    QCOMPARE(svgEllipse.position(), QPointF(30, 30));
    QCOMPARE(QSizeF(svgEllipse.implicitWidth(), svgEllipse.implicitHeight()), QSizeF(40, 20));

    ZqSvgShapeProbe<ZqSvgVectorEllipseItem> ellipse;
    // Unlike the circle, the ellipse fills the box with two radii, 100 / 2 and 60 / 2.
    ellipse.setSize(QSizeF(100, 60));
    ellipse.updatePolish();
    QCOMPARE(ellipse.fillPath().boundingRect(), QRectF(0, 0, 100, 60));
    QCOMPARE(QList<double>({ellipse.centerX(), ellipse.centerY(), ellipse.radiusX(), ellipse.radiusY()}),
             QList<double>({50, 30, 50, 30}));

    ZqSvgShapeProbe<ZqSvgVectorLineItem> line;
    line.setSize(QSizeF(80, 20));
    line.updatePolish();
    QCOMPARE(QList<double>({line.x1(), line.y1(), line.x2(), line.y2()}), QList<double>({0, 10, 80, 10}));
}

void TestZqSvgShapes::pathCommands()
{
    ZqSvgShapeProbe<ZqSvgVectorPathItem> item;
    item.setuseSvgGeometry(true);
    QSignalSpy pathSpy(&item, &ZqSvgVectorPathItem::pathChanged);
    item.moveTo(10, 10);
    item.lineTo(5, 0, false);
    item.closePath();
    // The text grows with the commands, in upper case for absolute coordinates and in lower case
    // when the last argument is false.
    QCOMPARE(item.path(), QStringLiteral(" M10,10 l5,0Z"));
    QCOMPARE(pathSpy.count(), 3);
    const QPainterPath& source = item.sourcePath();
    // Closing adds a line back to the start, so a move, a line and a close make three elements.
    QCOMPARE(source.elementCount(), 3);
    QCOMPARE(QPointF(source.elementAt(1)), QPointF(15, 10));
    QCOMPARE(QPointF(source.elementAt(2)), QPointF(10, 10)); // closed back
    // The text describes what is drawn.
    QCOMPARE(ZqGraphicsHelpers::convertSVGPath(item.path()).boundingRect(), source.boundingRect());

    item.clearPath();
    QVERIFY(item.path().isEmpty());
    QVERIFY(item.sourcePath().isEmpty());
    item.moveTo(0, 5);
    item.horizontalLineTo(20);
    QCOMPARE(item.sourcePath().currentPosition(), QPointF(20, 5));
    item.verticalLineTo(-5, false);
    QCOMPARE(item.sourcePath().currentPosition(), QPointF(20, 0));
    item.quadraticCurveTo(5, 5, 10, 0, false);
    QCOMPARE(item.sourcePath().currentPosition(), QPointF(30, 0));
    item.smoothQuadraticCurveTo(40, 0);
    QCOMPARE(item.sourcePath().currentPosition(), QPointF(40, 0));
    // Radii of 5 over a distance of 10 make a half circle whose top lies at y -5. The height
    // checked at the end of this test depends on it.
    item.arcTo(5, 5, 0, false, true, 10, 0, false);
    QCOMPARE(item.sourcePath().currentPosition(), QPointF(50, 0));
    item.smoothBezierCurveTo(60, 10, 70, 0);
    QCOMPARE(item.sourcePath().currentPosition(), QPointF(70, 0));
    QCOMPARE(item.path(), QStringLiteral(" M0,5 H20 v-5 q5,5 10,0 T40,0 a5,5 0 0,1 10,0 S60,10 70,0"));

    item.addPath(QStringLiteral("M100,100 L110,110"));
    QVERIFY(item.path().endsWith(QStringLiteral(" M100,100 L110,110")));
    QCOMPARE(item.sourcePath().currentPosition(), QPointF(110, 110));

    // Frozen: the source and text change, the drawing and bindings wait for unfreezing.
    item.updatePolish();
    const QRectF drawn = item.fillPath().boundingRect();
    pathSpy.clear();
    item.freezePath();
    item.lineTo(200, 200);
    item.lineTo(210, 200);
    QVERIFY(item.path().endsWith(QStringLiteral(" L200,200 L210,200")));
    // The flag stays clear while the path is frozen, so the polish below finds nothing to do.
    QVERIFY(!item._fillPathDirty);
    item.updatePolish();
    QCOMPARE(item.fillPath().boundingRect(), drawn);
    QCOMPARE(pathSpy.count(), 0);
    item.unfreezePath();
    // One signal stands for both lines added while frozen.
    QCOMPARE(pathSpy.count(), 1);
    item.updatePolish();
    // x runs from 0 to 210 and y from the top of the arc at -5 to 200. Only the size is compared,
    // because the drawn path is moved to the item's origin.
    QCOMPARE(item.fillPath().boundingRect().size(), QSizeF(210, 205));
}

void TestZqSvgShapes::pathRefusesCommandsWithoutStart()
{
    ZqSvgVectorPathItem item;
    QSignalSpy pathSpy(&item, &ZqSvgVectorPathItem::pathChanged);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("lineTo.*warning: Path can not can not start with a lineTo command"));
    item.lineTo(1, 1);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("warning: can not close an empty path"));
    item.closePath();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("warning: Path can not start with an arcTo command"));
    item.arcTo(1, 1, 0, false, false, 2, 2);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("warning: Path can not start with a smoothBezierCurveTo command"));
    item.smoothBezierCurveTo(1, 1, 2, 2);
    // None of the four refused commands may leave a trace in the text, the source path or the
    // signals.
    QVERIFY(item.path().isEmpty());
    QVERIFY(item.sourcePath().isEmpty());
    QCOMPARE(pathSpy.count(), 0);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("warning: invalid SVG path ' *\"?nonsense"));
    item.addPath(QStringLiteral("nonsense"));
    item.addPath(QString());
    QVERIFY(item.path().isEmpty());

    // A relative first move is taken as absolute.
    item.moveTo(3, 4, false);
    // The text keeps the lower-case letter as it was called. SVG reads a relative first move as
    // absolute, so text and path still agree.
    QCOMPARE(item.path(), QStringLiteral(" m3,4"));
    QCOMPARE(item.sourcePath().currentPosition(), QPointF(3, 4));
}

void TestZqSvgShapes::pathNumbers()
{
    ZqSvgVectorPathItem item;
    item.moveTo(0, 0);
    item.bezierCurveTo(0.123456789, 0, 1, 0.987654321, 2, 2);
    // Curve coordinates keep all nine decimals, whereas the arc below is written with six
    // significant digits.
    QCOMPARE(item.path(), QStringLiteral(" M0,0 C0.123456789,0 1,0.987654321 2,2"));
    item.arcTo(0.123456789, 1, 30, true, false, 0.123456789, 3);
    QVERIFY2(item.path().endsWith(QStringLiteral(" A0.123457,1 30 1,0 0.123457,3")), qPrintable(item.path()));
}

void TestZqSvgShapes::pathGeometryModes()
{
    ZqSvgShapeProbe<ZqSvgVectorPathItem> svgPath;
    QVERIFY(svgPath.keepAspectRatio());
    QVERIFY(!svgPath.useSvgGeometry());
    svgPath.setuseSvgGeometry(true);
    svgPath.setpath(QStringLiteral("M10,20 L30,60"));
    svgPath.updatePolish();
    QCOMPARE(svgPath.position(), QPointF(10, 20));
    QCOMPARE(QSizeF(svgPath.implicitWidth(), svgPath.implicitHeight()), QSizeF(20, 40));
    QCOMPARE(svgPath.fillPath().boundingRect(), QRectF(0, 0, 20, 40));

    // Fitted into the item: evenly scaled and centred, or stretched.
    ZqSvgShapeProbe<ZqSvgVectorPathItem> fitted;
    fitted.setpath(QStringLiteral("M10,20 L30,60"));
    fitted.setSize(QSizeF(100, 40));
    fitted.updatePolish();
    QCOMPARE(fitted.position(), QPointF(0, 0));
    // The bounds are 20 x 40, so the even scale is min(100 / 20, 40 / 40) = 1 and the path is
    // centred at x (100 - 20) / 2 = 40. Stretched, it is scaled by 5 and 1.
    QCOMPARE(fitted.fillPath().boundingRect(), QRectF(40, 0, 20, 40));
    fitted.setkeepAspectRatio(false);
    fitted.updatePolish();
    QCOMPARE(fitted.fillPath().boundingRect(), QRectF(0, 0, 100, 40));
}

void TestZqSvgShapes::polylineClosedInBothModes()
{
    for (const bool useSvgGeometry : {true, false}) {
        ZqSvgShapeProbe<ZqSvgVectorPolylineItem> polyline;
        polyline.setuseSvgGeometry(useSvgGeometry);
        polyline.setpoints(QStringLiteral("0,0 60,0 0,40"));
        // The size equals the bounds of the points, so fitting changes nothing and both modes can
        // share the expectations.
        polyline.setSize(QSizeF(60, 40));
        polyline.updatePolish();
        QCOMPARE(polyline.fillPath().elementCount(), 3);
        polyline.setisClosed(true);
        polyline.updatePolish();
        const QPainterPath& path = polyline.fillPath();
        QCOMPARE(path.elementCount(), 4);
        // The fourth element is the closing line, which ends on the first point.
        QCOMPARE(QPointF(path.elementAt(3)), QPointF(path.elementAt(0)));
        QCOMPARE(path.boundingRect(), QRectF(0, 0, 60, 40));
    }
}

void TestZqSvgShapes::polylinePoints()
{
    ZqSvgVectorPolylineItem polyline;
    QVERIFY(polyline.keepAspectRatio());
    QSignalSpy pointsSpy(&polyline, &ZqSvgVectorPolylineItem::pointsChanged);
    polyline.freezePoints();
    polyline.addPoint(0, 0);
    polyline.addPoint(10, 0.5);
    polyline.addPoint(0, 10);
    QCOMPARE(pointsSpy.count(), 0);
    polyline.unfreezePoints();
    QCOMPARE(pointsSpy.count(), 1);
    QCOMPARE(polyline.points(), QStringLiteral(" 0,0 10,0.5 0,10"));
    QCOMPARE(polyline.sourcePath().elementCount(), 3);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("warning: index \\( *3 *\\) is out of bounds"));
    // Three points have the indices 0 to 2, so 3 is refused without a change or a signal.
    polyline.setPointAt(3, 0, 0);
    QCOMPARE(polyline.points(), QStringLiteral(" 0,0 10,0.5 0,10"));
    QCOMPARE(pointsSpy.count(), 1);

    polyline.setPointAt(1, 20, 0);
    // Replacing a point writes the whole text anew, which is why the leading space left by
    // addPoint() is gone.
    QCOMPARE(polyline.points(), QStringLiteral("0,0 20,0 0,10"));
    QCOMPARE(QPointF(polyline.sourcePath().elementAt(1)), QPointF(20, 0));

    polyline.addPoints(QStringLiteral("30,30 40,40"));
    QCOMPARE(polyline.points(), QStringLiteral("0,0 20,0 0,10 30,30 40,40"));
    QCOMPARE(polyline.sourcePath().elementCount(), 5);
    QCOMPARE(polyline.sourcePath().elementAt(3).type, QPainterPath::MoveToElement); // a subpath of its own

    polyline.clearPoints();
    QVERIFY(polyline.points().isEmpty());
    QVERIFY(polyline.sourcePath().isEmpty());
}

QTEST_MAIN(TestZqSvgShapes)
#include "tst_zqsvgshapes.moc"
