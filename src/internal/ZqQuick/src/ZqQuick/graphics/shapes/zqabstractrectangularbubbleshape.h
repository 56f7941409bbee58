#ifndef ZQABSTRACTRECTANGULARBUBBLESHAPE_H
#define ZQABSTRACTRECTANGULARBUBBLESHAPE_H

#include <QtCore/qnamespace.h>

#include <ZqQuick/graphics/shapes/zqabstractrectangle.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief The rectangle with a triangular tail standing out of one edge (a speech bubble).
 *
 * The tail is `tailBase` wide where it meets `tailEdge` and its tip lies `tailLength`
 * outside it; `tailOffset` is the wished position of its middle along the edge (x for
 * the top and bottom edges, y for the left and right ones). The tail stays on the
 * straight part of its edge: a base wider than that part is narrowed, an offset outside
 * it clamped. Without base or length the bubble is the plain rectangle. The fill fan's
 * centre moves onto the tail's axis so that the fan covers the tail. Not a QML element
 * itself.
 */
class ZQQUICK_EXPORT ZqAbstractRectangularBubbleShape : public ZqAbstractRectangle
{
    Q_OBJECT
    Q_PROPERTY(Qt::Edge tailEdge READ tailEdge WRITE settailEdge NOTIFY tailEdgeChanged)
    Q_PROPERTY(double tailBase READ tailBase WRITE settailBase NOTIFY tailBaseChanged)
    Q_PROPERTY(double tailLength READ tailLength WRITE settailLength NOTIFY tailLengthChanged)
    Q_PROPERTY(double tailOffset READ tailOffset WRITE settailOffset NOTIFY tailOffsetChanged)

public:
    explicit ZqAbstractRectangularBubbleShape(QQuickItem* parent = nullptr);
    ~ZqAbstractRectangularBubbleShape() override;

    Qt::Edge tailEdge() const { return _tailEdge; }
    void settailEdge(Qt::Edge edge);
    double tailBase() const { return _tailBase; }
    /// Stores max(@p value, 0); likewise the length and the offset.
    void settailBase(double value);
    double tailLength() const { return _tailLength; }
    void settailLength(double value);
    double tailOffset() const { return _tailOffset; }
    void settailOffset(double value);

Q_SIGNALS:
    void tailEdgeChanged();
    void tailBaseChanged();
    void tailLengthChanged();
    void tailOffsetChanged();

protected:
    void _computeVertices() override;

private:
    /// Stores max(@p value, 0) into @p member; true when that changed it.
    bool _setTailLength(double& member, double value);

    Qt::Edge _tailEdge = Qt::LeftEdge;
    double _tailBase = 20.0;
    double _tailLength = 15.0;
    double _tailOffset = 0.0;
};

#endif // ZQABSTRACTRECTANGULARBUBBLESHAPE_H
