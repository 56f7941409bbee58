#ifndef TWOSTROKESCUBICBEZIERCURVE_H
#define TWOSTROKESCUBICBEZIERCURVE_H

#include <QColor>
#include <QSGGeometryNode>
#include <QSGNode>

#include <TarnelFramework/tarnelframework_export.h>
#include <ZqQuick/graphics/shapes/zqabstractcubicbeziercurve.h>

/**
 * @brief Scene-graph node of a link curve: an inner strip, and an outer strip drawn
 * below it. A strip that draws nothing is not a child.
 */
class TARNELFRAMEWORK_EXPORT TwoStrokesCubicBezierCurveNode : public QSGNode
{
public:
    TwoStrokesCubicBezierCurveNode();
    ~TwoStrokesCubicBezierCurveNode() override;

    QSGGeometryNode& strokeNode() { return _strokeNode; }
    QSGGeometryNode& outerStrokeNode() { return _outerStrokeNode; }
    bool strokeNodeIsChild() const { return _strokeNodeIsChild; }
    bool outerStrokeNodeIsChild() const { return _outerStrokeNodeIsChild; }

    /// Puts the strips in or out of the scene graph; the outer one always first.
    void setChildren(bool inner, bool outer);

private:
    QSGGeometryNode _strokeNode;
    QSGGeometryNode _outerStrokeNode;
    bool _strokeNodeIsChild = true;
    bool _outerStrokeNodeIsChild = false;
};

/**
 * @brief The curve with which the system-view canvas draws a link: an inner stroke in
 * the link's colour and, around it, an outer stroke (the selection) on both sides.
 *
 * Two plain triangle strips without antialiasing fringes (antialiasing is off from
 * construction), rebuilt in updatePaintNode(): from Qt's adaptive flattening of the
 * curve when that needs no more segments than the budget polish computed, else from
 * that many equal parameter steps.
 */
class TARNELFRAMEWORK_EXPORT TwoStrokesCubicBezierCurve : public ZqAbstractCubicBezierCurve
{
    Q_OBJECT
    Q_PROPERTY(QColor stroke READ stroke WRITE setstroke NOTIFY strokeChanged)
    Q_PROPERTY(double strokeWidth READ strokeWidth WRITE setstrokeWidth NOTIFY strokeWidthChanged)
    Q_PROPERTY(QColor outerStroke READ outerStroke WRITE setouterStroke NOTIFY outerStrokeChanged)
    Q_PROPERTY(double outerStrokeWidth READ outerStrokeWidth WRITE setouterStrokeWidth NOTIFY outerStrokeWidthChanged)
    Q_PROPERTY(double triangulationNumberOfPixelsPerSegment READ triangulationNumberOfPixelsPerSegment WRITE
                   settriangulationNumberOfPixelsPerSegment NOTIFY triangulationNumberOfPixelsPerSegmentChanged)
    Q_PROPERTY(int triangulationMaximumNumberOfSegments READ triangulationMaximumNumberOfSegments WRITE
                   settriangulationMaximumNumberOfSegments NOTIFY triangulationMaximumNumberOfSegmentsChanged)

public:
    explicit TwoStrokesCubicBezierCurve(QQuickItem* parent = nullptr);

    const QColor& stroke() const { return _stroke; }
    double strokeWidth() const { return _strokeWidth; }
    const QColor& outerStroke() const { return _outerStroke; }
    double outerStrokeWidth() const { return _outerStrokeWidth; }
    double triangulationNumberOfPixelsPerSegment() const { return _triangulationNumberOfPixelsPerSegment; }
    int triangulationMaximumNumberOfSegments() const { return _triangulationMaximumNumberOfSegments; }

    void setstroke(const QColor& stroke);
    void setstrokeWidth(double strokeWidth);
    void setouterStroke(const QColor& outerStroke);
    void setouterStrokeWidth(double outerStrokeWidth);
    void settriangulationNumberOfPixelsPerSegment(double pixels);
    void settriangulationMaximumNumberOfSegments(int maximum);

    /// The hit outline meets @p rect (item coordinates): for rubber-band selection.
    bool intersects(const QRectF& rect) const;

Q_SIGNALS:
    void strokeChanged();
    void strokeWidthChanged();
    void outerStrokeChanged();
    void outerStrokeWidthChanged();
    void triangulationNumberOfPixelsPerSegmentChanged();
    void triangulationMaximumNumberOfSegmentsChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void _computeVertices() override;
    double _computeBoundingBoxMargin() const override;

    QColor _stroke = QColor(Qt::white);
    double _strokeWidth = 2.0;
    QColor _outerStroke = QColor(Qt::black);
    double _outerStrokeWidth = 0.0;
    double _triangulationNumberOfPixelsPerSegment = 6.0;
    int _triangulationMaximumNumberOfSegments = 0;
    /// Segment budget of the strips; 0 when nothing is drawn.
    int _numberOfSegments = 0;

private:
    void _changeColor(QColor& member, const QColor& value);
};

#endif // TWOSTROKESCUBICBEZIERCURVE_H
