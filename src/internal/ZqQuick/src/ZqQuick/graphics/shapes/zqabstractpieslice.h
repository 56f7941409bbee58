#ifndef ZQABSTRACTPIESLICE_H
#define ZQABSTRACTPIESLICE_H

#include <QColor>
#include <QList>
#include <QPointF>

#include <ZqQuick/graphics/shapes/zqabstractshape.h>
#include <ZqQuick/graphics/shapes/zqtriangulationhelpers.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief A sector of the ellipse inscribed in the item, from `startAngle` over
 * `sweepAngle` (degrees, clockwise on screen from 3 o'clock; a negative sweep runs the
 * other way), optionally hollowed by a concentric inner ellipse (`innerRadiusX`,
 * `innerRadiusY`), with an antialiasing band and a fuzzy contour.
 *
 * Any sweep is reduced into one turn (720 is a full ellipse, 400 a 40-degree slice);
 * `endAngle` is start + sweep as given. Each vertex computation publishes the bounding
 * box of the outline and a middle point halfway between the inner and outer ellipses on
 * the slice's bisecting angle. A zero sweep draws only a soft mark along the start
 * angle when `fuzzyRadius` is positive. Not a QML element itself.
 */
class ZQQUICK_EXPORT ZqAbstractPieSlice : public ZqAbstractShape
{
    Q_OBJECT
    Q_PROPERTY(double startAngle READ startAngle WRITE setstartAngle NOTIFY startAngleChanged)
    Q_PROPERTY(double sweepAngle READ sweepAngle WRITE setsweepAngle NOTIFY sweepAngleChanged)
    Q_PROPERTY(double endAngle READ endAngle NOTIFY endAngleChanged)
    Q_PROPERTY(double innerRadiusX READ innerRadiusX WRITE setinnerRadiusX NOTIFY innerRadiusXChanged)
    Q_PROPERTY(double innerRadiusY READ innerRadiusY WRITE setinnerRadiusY NOTIFY innerRadiusYChanged)
    Q_PROPERTY(QColor fuzzyColor READ fuzzyColor WRITE setfuzzyColor NOTIFY fuzzyColorChanged)
    Q_PROPERTY(double fuzzyRadius READ fuzzyRadius WRITE setfuzzyRadius NOTIFY fuzzyRadiusChanged)
    Q_PROPERTY(double boundingBoxX READ boundingBoxX NOTIFY boundingBoxXChanged)
    Q_PROPERTY(double boundingBoxY READ boundingBoxY NOTIFY boundingBoxYChanged)
    Q_PROPERTY(double boundingBoxWidth READ boundingBoxWidth NOTIFY boundingBoxWidthChanged)
    Q_PROPERTY(double boundingBoxHeight READ boundingBoxHeight NOTIFY boundingBoxHeightChanged)
    Q_PROPERTY(double middlePointX READ middlePointX NOTIFY middlePointXChanged)
    Q_PROPERTY(double middlePointY READ middlePointY NOTIFY middlePointYChanged)

public:
    explicit ZqAbstractPieSlice(QQuickItem* parent = nullptr);
    ~ZqAbstractPieSlice() override;

    double startAngle() const { return _startAngle; }
    void setstartAngle(double value);
    double sweepAngle() const { return _sweepAngle; }
    void setsweepAngle(double value);
    double endAngle() const { return _endAngle; }
    double innerRadiusX() const { return _innerRadiusX; }
    /// Stores max(@p value, 0); likewise the Y radius.
    void setinnerRadiusX(double value);
    double innerRadiusY() const { return _innerRadiusY; }
    void setinnerRadiusY(double value);
    const QColor& fuzzyColor() const { return _fuzzyColor; }
    void setfuzzyColor(const QColor& color);
    double fuzzyRadius() const { return _fuzzyRadius; }
    void setfuzzyRadius(double value);
    double boundingBoxX() const { return _boundingBoxX; }
    double boundingBoxY() const { return _boundingBoxY; }
    double boundingBoxWidth() const { return _boundingBoxWidth; }
    double boundingBoxHeight() const { return _boundingBoxHeight; }
    double middlePointX() const { return _middlePointX; }
    double middlePointY() const { return _middlePointY; }

    // Publishers of the read-only results: store and emit on a change, nothing else.
    void setendAngle(double value);
    void setboundingBoxX(double value);
    void setboundingBoxY(double value);
    void setboundingBoxWidth(double value);
    void setboundingBoxHeight(double value);
    void setmiddlePointX(double value);
    void setmiddlePointY(double value);

Q_SIGNALS:
    void startAngleChanged();
    void sweepAngleChanged();
    void endAngleChanged();
    void innerRadiusXChanged();
    void innerRadiusYChanged();
    void fuzzyColorChanged();
    void fuzzyRadiusChanged();
    void boundingBoxXChanged();
    void boundingBoxYChanged();
    void boundingBoxWidthChanged();
    void boundingBoxHeightChanged();
    void middlePointXChanged();
    void middlePointYChanged();

protected:
    void _computeVertices() override;

    double _startAngle = 0.0;
    double _sweepAngle = 360.0;
    double _endAngle = 360.0;
    double _innerRadiusX = 0.0;
    double _innerRadiusY = 0.0;
    QColor _fuzzyColor = QColor(0, 0, 0, 55);
    double _fuzzyRadius = 0.0;
    double _boundingBoxX = 0.0;
    double _boundingBoxY = 0.0;
    double _boundingBoxWidth = 0.0;
    double _boundingBoxHeight = 0.0;
    double _middlePointX = 0.0;
    double _middlePointY = 0.0;
    /// The fill as a triangle list.
    QList<QPointF> _fillVertices;
    QList<ZqVertexPair> _antialiasingVertices;
    QList<ZqVertexPair> _fuzzyVertices;

private:
    /// Stores @p value into @p member unless equal; true when it changed.
    static bool _store(double& member, double value);
    /// Keeps `endAngle` at start + sweep after one of them changed.
    void _updateEndAngle();
    /// The soft mark of a zero sweep from @p outer to @p inner, of width @p f.
    void _computeZeroSweepMark(const QPointF& outer, const QPointF& inner, double f);
    void _publishResults(const QPointF& middle);
};

#endif // ZQABSTRACTPIESLICE_H
