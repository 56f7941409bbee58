#ifndef ZQABSTRACTSIMPLECUBICBEZIERCURVE_H
#define ZQABSTRACTSIMPLECUBICBEZIERCURVE_H

#include <QColor>
#include <QString>
#include <QtGui/private/qtriangulator_p.h>

#include <ZqQuick/graphics/shapes/zqabstractcubicbeziercurve.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief A cubic Bezier curve stroked with one width, optional SVG dashes, a drawn
 * fraction (`value`) and a fuzzy band: a halo outside the stroke (positive
 * `fuzzyRadius`, drawn below it) or an inner shadow (negative, drawn above it, at most
 * half the stroke deep).
 *
 * Polish strokes the centre path with QPainterPathStroker and triangulates the outline
 * at `triangulationScaleFactor` (Qt's triangulator works on a 1/32 grid); the bands
 * run along the outline's polygons. The hit outline ignores dashes and is
 * `hitTestAreaMargin` wider on each side.
 */
class ZQQUICK_EXPORT ZqAbstractSimpleCubicBezierCurve : public ZqAbstractCubicBezierCurve
{
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setvalue NOTIFY valueChanged)
    Q_PROPERTY(double strokeWidth READ strokeWidth WRITE setstrokeWidth NOTIFY strokeWidthChanged)
    Q_PROPERTY(Qt::PenCapStyle strokeLineCap READ strokeLineCap WRITE setstrokeLineCap NOTIFY strokeLineCapChanged)
    Q_PROPERTY(QString strokeDashArray READ strokeDashArray WRITE setstrokeDashArray NOTIFY strokeDashArrayChanged)
    Q_PROPERTY(double strokeDashOffset READ strokeDashOffset WRITE setstrokeDashOffset NOTIFY strokeDashOffsetChanged)
    Q_PROPERTY(QColor fuzzyColor READ fuzzyColor WRITE setfuzzyColor NOTIFY fuzzyColorChanged)
    Q_PROPERTY(double fuzzyRadius READ fuzzyRadius WRITE setfuzzyRadius NOTIFY fuzzyRadiusChanged)
    Q_PROPERTY(double triangulationScaleFactor READ triangulationScaleFactor WRITE settriangulationScaleFactor
                   NOTIFY triangulationScaleFactorChanged)

public:
    static const double DEFAULT_TRIANGULATION_SCALE_FACTOR;

    explicit ZqAbstractSimpleCubicBezierCurve(QQuickItem* parent = nullptr);

    double value() const { return _value; }
    double strokeWidth() const { return _strokeWidth; }
    Qt::PenCapStyle strokeLineCap() const { return _strokeLineCap; }
    const QString& strokeDashArray() const { return _strokeDashArray; }
    double strokeDashOffset() const { return _strokeDashOffset; }
    const QColor& fuzzyColor() const { return _fuzzyColor; }
    double fuzzyRadius() const { return _fuzzyRadius; }
    double triangulationScaleFactor() const { return _triangulationScaleFactor; }

    void setvalue(double value);
    void setstrokeWidth(double strokeWidth);
    void setstrokeLineCap(Qt::PenCapStyle strokeLineCap);
    void setstrokeDashArray(const QString& strokeDashArray);
    void setstrokeDashOffset(double strokeDashOffset);
    void setfuzzyColor(const QColor& fuzzyColor);
    void setfuzzyRadius(double fuzzyRadius);
    void settriangulationScaleFactor(double triangulationScaleFactor);

Q_SIGNALS:
    void valueChanged();
    void strokeWidthChanged();
    void strokeLineCapChanged();
    void strokeDashArrayChanged();
    void strokeDashOffsetChanged();
    void fuzzyColorChanged();
    void fuzzyRadiusChanged();
    void triangulationScaleFactorChanged();

protected:
    void _computeVertices() override;
    double _computeBoundingBoxMargin() const override;

    /// The centre line: the whole cubic, or `value` of it flattened, or only its start.
    QPainterPath _computeCenterPath() const;

    double _value = 1.0;
    double _strokeWidth = 1.0;
    Qt::PenCapStyle _strokeLineCap = Qt::RoundCap;
    QString _strokeDashArray;
    double _strokeDashOffset = 0.0;
    QColor _fuzzyColor = QColor(0, 0, 0, 55);
    double _fuzzyRadius = 0.0;
    double _triangulationScaleFactor = DEFAULT_TRIANGULATION_SCALE_FACTOR;
    /// Stroke triangles in coordinates multiplied by `_verticesScale`.
    QTriangleSet _strokeTriangles;
    double _verticesScale = DEFAULT_TRIANGULATION_SCALE_FACTOR;
    QList<ZqVertexPair> _antialiasingVertices;
    QList<ZqVertexPair> _fuzzyVertices;
};

#endif // ZQABSTRACTSIMPLECUBICBEZIERCURVE_H
