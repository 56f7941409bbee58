// The vector SVG building blocks: the SVG matrix transform and the scene-graph node
// holding a shape's fill and stroke.

#include <memory>
#include <vector>

#include <QMatrix4x4>
#include <QSignalSpy>
#include <QTest>
#include <QtQuick/private/qsgabstractrenderer_p.h>

#include <ZqQuick/graphics/svg/zqqsgsvgvectorshapenode.h>
#include <ZqQuick/graphics/svg/zqsvgtransform.h>

class TestZqSvgShapes : public QObject
{
    Q_OBJECT

private slots:
    void transformValuesAndMatrixAgree();
    void transformFromQTransformEmitsAllValues();
    void transformAppliesToMatrix();
    void shapeNodeShowsAndHidesChildren();
    void shapeNodeOpacity();
};

void TestZqSvgShapes::transformValuesAndMatrixAgree()
{
    ZqSvgTransform transform;
    QVERIFY(transform.transform().isIdentity());
    QCOMPARE(transform.a(), 1.0);
    QCOMPARE(transform.d(), 1.0);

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
    QCOMPARE(transform.transform().map(QPointF(1, 0)), QPointF(11, 6));
}

void TestZqSvgShapes::transformFromQTransformEmitsAllValues()
{
    ZqSvgTransform transform;
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (auto signal : {&ZqSvgTransform::aChanged, &ZqSvgTransform::bChanged, &ZqSvgTransform::cChanged,
                        &ZqSvgTransform::dChanged, &ZqSvgTransform::eChanged, &ZqSvgTransform::fChanged,
                        &ZqSvgTransform::transformChanged})
        spies.push_back(std::make_unique<QSignalSpy>(&transform, signal));

    transform.settransform(QTransform::fromScale(2, 2));
    QCOMPARE(transform.a(), 2.0);
    QCOMPARE(transform.d(), 2.0);
    QCOMPARE(transform.b(), 0.0);
    QCOMPARE(transform.e(), 0.0);
    for (const auto& spy : spies)
        QCOMPARE(spy->count(), 1);

    transform.settransform(QTransform::fromScale(2, 2));
    for (const auto& spy : spies)
        QCOMPARE(spy->count(), 1);

    transform.settransform(QTransform(1, 2, 3, 4, 5, 6));
    QCOMPARE(QList<double>({transform.a(), transform.b(), transform.c(), transform.d(), transform.e(), transform.f()}),
             QList<double>({1, 2, 3, 4, 5, 6}));
}

void TestZqSvgShapes::transformAppliesToMatrix()
{
    ZqSvgTransform transform;
    transform.applyTo(nullptr); // must not crash

    transform.settransform(QTransform::fromTranslate(5, 7).scale(2, 3));
    QMatrix4x4 matrix;
    matrix.translate(100, 0);
    transform.applyTo(&matrix);
    // Applied on the right: the SVG transform acts first, the existing matrix after.
    QCOMPARE(matrix.map(QPointF(1, 1)), QPointF(107, 10));
}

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
    QSGNode* fill = &node.fillNode();
    QSGNode* stroke = &node.strokeNode();
    QCOMPARE(s_zqsvgshapesChildren(node), QList<QSGNode*>({fill, stroke}));
    QVERIFY(!(fill->flags() & QSGNode::OwnedByParent));
    QVERIFY(!(stroke->flags() & QSGNode::OwnedByParent));

    node.setFillEnabled(false);
    node.setStrokeEnabled(false);
    QVERIFY(s_zqsvgshapesChildren(node).isEmpty());

    // The stroke comes back first, the fill is still placed before it.
    node.setStroke(Qt::blue, false);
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
    QList<QPair<QSGNode*, QSGNode::DirtyState>> changes;
    void renderScene() override {}

protected:
    void nodeChanged(QSGNode* node, QSGNode::DirtyState state) override { changes.append({node, state}); }
};

void TestZqSvgShapes::shapeNodeOpacity()
{
    QSGRootNode root;
    ZqSvgShapesRecordingRenderer renderer;
    renderer.setRootNode(&root);
    auto* node = new ZqQSGSvgVectorShapeNode;
    root.appendChildNode(node);
    QCOMPARE(node->strokeNode().opacity(), 1.0);
    renderer.changes.clear();

    node->setStrokeOpacity(1.0);
    QVERIFY(renderer.changes.isEmpty());

    node->setStrokeEnabled(false);
    renderer.changes.clear();
    node->setStrokeOpacity(0.5);
    QVERIFY(node->isStrokeShown());
    QCOMPARE(node->strokeNode().opacity(), 0.5);
    bool opacityMarked = false;
    for (const auto& change : std::as_const(renderer.changes))
        opacityMarked |= change.first == &node->strokeNode() && (change.second & QSGNode::DirtyOpacity);
    QVERIFY(opacityMarked);

    node->setFillOpacity(0.25);
    QCOMPARE(node->fillNode().opacity(), 0.25);
    renderer.setRootNode(nullptr);
}

QTEST_GUILESS_MAIN(TestZqSvgShapes)
#include "tst_zqsvgshapes.moc"
