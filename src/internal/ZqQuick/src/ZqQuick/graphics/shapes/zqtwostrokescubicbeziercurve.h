#ifndef ZQTWOSTROKESCUBICBEZIERCURVE_H
#define ZQTWOSTROKESCUBICBEZIERCURVE_H

#include <QColor>
#include <QSGNode>

#include <ZqQuick/graphics/shapes/zqabstractcubicbeziercurve.h>
#include <ZqQuick/graphics/shapes/zqqsgantialiasednode.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief A cubic Bezier curve drawn as a cased line: an inner stroke and an outer
 * stroke bordering it on both sides.
 *
 * The curve is sampled at equal parameter steps (one segment per
 * `triangulationNumberOfPixelsPerSegment` of length, at least 3, at most
 * `triangulationMaximumNumberOfSegments` when that is set) and the strips and their
 * antialiasing fringes are built from the samples and their normals; the strips have
 * flat ends, `strokeLineCap` only shapes the hit outline.
 */
class ZQQUICK_EXPORT ZqAbstractTwoStrokesCubicBezierCurve : public ZqAbstractCubicBezierCurve
{
    Q_OBJECT
    Q_PROPERTY(Qt::PenCapStyle strokeLineCap READ strokeLineCap WRITE setstrokeLineCap NOTIFY strokeLineCapChanged)
    Q_PROPERTY(double strokeWidth READ strokeWidth WRITE setstrokeWidth NOTIFY strokeWidthChanged)
    Q_PROPERTY(double outerStrokeWidth READ outerStrokeWidth WRITE setouterStrokeWidth NOTIFY outerStrokeWidthChanged)
    Q_PROPERTY(double triangulationNumberOfPixelsPerSegment READ triangulationNumberOfPixelsPerSegment WRITE
                   settriangulationNumberOfPixelsPerSegment NOTIFY triangulationNumberOfPixelsPerSegmentChanged)
    Q_PROPERTY(int triangulationMaximumNumberOfSegments READ triangulationMaximumNumberOfSegments WRITE
                   settriangulationMaximumNumberOfSegments NOTIFY triangulationMaximumNumberOfSegmentsChanged)

public:
    static const double DEFAULT_TRIANGULATION_NUMBER_OF_PIXELS_PER_SEGMENT;

    explicit ZqAbstractTwoStrokesCubicBezierCurve(QQuickItem* parent = nullptr);

    Qt::PenCapStyle strokeLineCap() const { return _strokeLineCap; }
    double strokeWidth() const { return _strokeWidth; }
    double outerStrokeWidth() const { return _outerStrokeWidth; }
    double triangulationNumberOfPixelsPerSegment() const { return _triangulationNumberOfPixelsPerSegment; }
    int triangulationMaximumNumberOfSegments() const { return _triangulationMaximumNumberOfSegments; }

    void setstrokeLineCap(Qt::PenCapStyle strokeLineCap);
    void setstrokeWidth(double strokeWidth);
    void setouterStrokeWidth(double outerStrokeWidth);
    void settriangulationNumberOfPixelsPerSegment(double pixels);
    void settriangulationMaximumNumberOfSegments(int maximum);

Q_SIGNALS:
    void strokeLineCapChanged();
    void strokeWidthChanged();
    void outerStrokeWidthChanged();
    void triangulationNumberOfPixelsPerSegmentChanged();
    void triangulationMaximumNumberOfSegmentsChanged();

protected:
    void _computeVertices() override;
    double _computeBoundingBoxMargin() const override;

    Qt::PenCapStyle _strokeLineCap = Qt::RoundCap;
    double _strokeWidth = 1.0;
    double _outerStrokeWidth = 0.0;
    double _triangulationNumberOfPixelsPerSegment = DEFAULT_TRIANGULATION_NUMBER_OF_PIXELS_PER_SEGMENT;
    int _triangulationMaximumNumberOfSegments = 0;
    QList<QPointF> _innerStrokeVertices;
    QList<ZqVertexPair> _innerStrokeAntialiasingVertices;
    QList<QPointF> _outerStrokeVertices;
    QList<ZqVertexPair> _outerStrokeAntialiasingVertices;
    /// The outer colour's fringe reaching into the inner stroke along its edges.
    QList<ZqVertexPair> _outerStrokeInnerAntialiasingVertices;
};

/// Scene-graph node of the two-strokes curve: the inner stroke drawn above the outer one.
class ZQQUICK_EXPORT ZqTwoStrokesCubicBezierCurveNode : public QSGNode
{
public:
    ZqTwoStrokesCubicBezierCurveNode();
    ~ZqTwoStrokesCubicBezierCurveNode() override;

    ZqQSGAntialiasedNode& strokeNode() { return _strokeNode; }
    ZqQSGAntialiasedNode& outerStrokeNode() { return _outerStrokeNode; }

private:
    ZqQSGAntialiasedNode _strokeNode;
    ZqQSGAntialiasedNode _outerStrokeNode;
};

/**
 * @brief QML element "ZqTwoStrokesCubicBezierCurve": the cased curve in `stroke`
 * (white by default) and `outerStroke` (black) colours.
 */
class ZQQUICK_EXPORT ZqTwoStrokesCubicBezierCurve : public ZqAbstractTwoStrokesCubicBezierCurve
{
    Q_OBJECT
    Q_PROPERTY(QColor stroke READ stroke WRITE setstroke NOTIFY strokeChanged)
    Q_PROPERTY(QColor outerStroke READ outerStroke WRITE setouterStroke NOTIFY outerStrokeChanged)

public:
    explicit ZqTwoStrokesCubicBezierCurve(QQuickItem* parent = nullptr);

    const QColor& stroke() const { return _stroke; }
    const QColor& outerStroke() const { return _outerStroke; }
    void setstroke(const QColor& stroke);
    void setouterStroke(const QColor& outerStroke);

Q_SIGNALS:
    void strokeChanged();
    void outerStrokeChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    /// Stores @p value and asks for what a change from the old colour needs.
    void _changeColor(QColor& member, const QColor& value);

    QColor _stroke = QColor(Qt::white);
    QColor _outerStroke = QColor(Qt::black);
};

#endif // ZQTWOSTROKESCUBICBEZIERCURVE_H
