#ifndef ZQABSTRACTCUBICBEZIERCURVE_H
#define ZQABSTRACTCUBICBEZIERCURVE_H

#include <utility>

#include <QPointF>
#include <QRectF>

#include <ZqQuick/graphics/shapes/zqabstractshape.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief Base of the items that draw one cubic Bezier curve: the four control points,
 * the item kept fitted to the curve, and points and normals along it.
 *
 * With `automaticallyAdjustGeometry` on (the default) the control points are in the
 * parent's coordinates and the item moves and resizes itself to the curve's bounding
 * box grown by the margin of the concrete curve; `originOffset` is then the item's
 * top-left corner and the adjusted points are the control points in item coordinates.
 * With it off the control points are item coordinates and the item is left alone.
 */
class ZQQUICK_EXPORT ZqAbstractCubicBezierCurve : public ZqAbstractShape
{
    Q_OBJECT
    Q_PROPERTY(bool automaticallyAdjustGeometry READ automaticallyAdjustGeometry WRITE setautomaticallyAdjustGeometry
                   NOTIFY automaticallyAdjustGeometryChanged)
    Q_PROPERTY(QPointF firstPoint READ firstPoint WRITE setfirstPoint NOTIFY firstPointChanged)
    Q_PROPERTY(double firstPointX READ firstPointX WRITE setfirstPointX NOTIFY firstPointXChanged)
    Q_PROPERTY(double firstPointY READ firstPointY WRITE setfirstPointY NOTIFY firstPointYChanged)
    Q_PROPERTY(QPointF firstControlPoint READ firstControlPoint WRITE setfirstControlPoint NOTIFY firstControlPointChanged)
    Q_PROPERTY(double firstControlPointX READ firstControlPointX WRITE setfirstControlPointX NOTIFY firstControlPointXChanged)
    Q_PROPERTY(double firstControlPointY READ firstControlPointY WRITE setfirstControlPointY NOTIFY firstControlPointYChanged)
    Q_PROPERTY(QPointF secondControlPoint READ secondControlPoint WRITE setsecondControlPoint NOTIFY secondControlPointChanged)
    Q_PROPERTY(double secondControlPointX READ secondControlPointX WRITE setsecondControlPointX NOTIFY secondControlPointXChanged)
    Q_PROPERTY(double secondControlPointY READ secondControlPointY WRITE setsecondControlPointY NOTIFY secondControlPointYChanged)
    Q_PROPERTY(QPointF secondPoint READ secondPoint WRITE setsecondPoint NOTIFY secondPointChanged)
    Q_PROPERTY(double secondPointX READ secondPointX WRITE setsecondPointX NOTIFY secondPointXChanged)
    Q_PROPERTY(double secondPointY READ secondPointY WRITE setsecondPointY NOTIFY secondPointYChanged)
    Q_PROPERTY(double hitTestAreaMargin READ hitTestAreaMargin WRITE sethitTestAreaMargin NOTIFY hitTestAreaMarginChanged)
    Q_PROPERTY(QPointF originOffset READ originOffset NOTIFY originOffsetChanged)
    Q_PROPERTY(QPointF adjustedFirstPoint READ adjustedFirstPoint NOTIFY adjustedFirstPointChanged)
    Q_PROPERTY(QPointF adjustedFirstControlPoint READ adjustedFirstControlPoint NOTIFY adjustedFirstControlPointChanged)
    Q_PROPERTY(QPointF adjustedSecondControlPoint READ adjustedSecondControlPoint NOTIFY adjustedSecondControlPointChanged)
    Q_PROPERTY(QPointF adjustedSecondPoint READ adjustedSecondPoint NOTIFY adjustedSecondPointChanged)

public:
    explicit ZqAbstractCubicBezierCurve(QQuickItem* parent = nullptr);

    bool automaticallyAdjustGeometry() const { return _automaticallyAdjustGeometry; }
    const QPointF& firstPoint() const { return _firstPoint; }
    double firstPointX() const { return _firstPoint.x(); }
    double firstPointY() const { return _firstPoint.y(); }
    QPointF adjustedFirstPoint() const { return _firstPoint - _originOffset; }
    const QPointF& firstControlPoint() const { return _firstControlPoint; }
    double firstControlPointX() const { return _firstControlPoint.x(); }
    double firstControlPointY() const { return _firstControlPoint.y(); }
    QPointF adjustedFirstControlPoint() const { return _firstControlPoint - _originOffset; }
    const QPointF& secondControlPoint() const { return _secondControlPoint; }
    double secondControlPointX() const { return _secondControlPoint.x(); }
    double secondControlPointY() const { return _secondControlPoint.y(); }
    QPointF adjustedSecondControlPoint() const { return _secondControlPoint - _originOffset; }
    const QPointF& secondPoint() const { return _secondPoint; }
    double secondPointX() const { return _secondPoint.x(); }
    double secondPointY() const { return _secondPoint.y(); }
    QPointF adjustedSecondPoint() const { return _secondPoint - _originOffset; }
    double hitTestAreaMargin() const { return _hitTestAreaMargin; }
    const QPointF& originOffset() const { return _originOffset; }

    void setautomaticallyAdjustGeometry(bool value);
    void setfirstPoint(const QPointF& value);
    void setfirstPointX(double value);
    void setfirstPointY(double value);
    void setfirstControlPoint(const QPointF& value);
    void setfirstControlPointX(double value);
    void setfirstControlPointY(double value);
    void setsecondControlPoint(const QPointF& value);
    void setsecondControlPointX(double value);
    void setsecondControlPointY(double value);
    void setsecondPoint(const QPointF& value);
    void setsecondPointX(double value);
    void setsecondPointY(double value);
    void sethitTestAreaMargin(double value);
    /// Moves the origin without refitting; QML cannot write it.
    void setoriginOffset(const QPointF& value);

Q_SIGNALS:
    void automaticallyAdjustGeometryChanged();
    void firstPointChanged();
    void firstPointXChanged();
    void firstPointYChanged();
    void firstControlPointChanged();
    void firstControlPointXChanged();
    void firstControlPointYChanged();
    void secondControlPointChanged();
    void secondControlPointXChanged();
    void secondControlPointYChanged();
    void secondPointChanged();
    void secondPointXChanged();
    void secondPointYChanged();
    void hitTestAreaMarginChanged();
    void originOffsetChanged();
    void adjustedFirstPointChanged();
    void adjustedFirstControlPointChanged();
    void adjustedSecondControlPointChanged();
    void adjustedSecondPointChanged();

protected:
    /// Refits the item (with automatic geometry) and marks the vertices stale.
    void needToUpdateBoundingBox();
    /// The raw box grown by the margin on every side.
    QRectF _computeBoundingBox() const;
    /// The point at @p t (clamped to [0, 1]) and the unit normal there, pointing to the
    /// left of the direction of travel (y down); (0, 0) where the curve does not move.
    std::pair<QPointF, QPointF> _computePointAndNormalAt(double t, const QPointF& p0, const QPointF& p1,
                                                          const QPointF& p2, const QPointF& p3) const;

    /// The unit vector of (dy, -dx) of @p derivative, in single precision as QVector2D
    /// normalises; (0, 0) where the curve does not move.
    static QPointF _computeNormal(const QPointF& derivative);

    /// Encloses the curve, from the control points of its four quarters.
    virtual QRectF _computeRawBoundingBox() const;
    /// Added on every side of the raw box: half the stroke, halo and hit-test margin.
    virtual double _computeBoundingBoxMargin() const;

    bool _automaticallyAdjustGeometry = true;
    QPointF _firstPoint;
    QPointF _firstControlPoint;
    QPointF _secondControlPoint;
    QPointF _secondPoint;
    double _hitTestAreaMargin = 0.77;
    QPointF _originOffset;

private:
    void _emitOriginOffsetChanged();
};

#endif // ZQABSTRACTCUBICBEZIERCURVE_H
