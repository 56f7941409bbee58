#ifndef BORDER_H
#define BORDER_H

#include <QColor>
#include <QQuickItem>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Solid bands of one `color`, `borderWidth` thick (at most half the shorter
 * side), along any of the four sides inside the item: no rounded corners, no
 * antialiasing.
 *
 * The top and bottom bands span the whole width and the side bands stop where they
 * begin, so no two bands overlap and a translucent colour is not darkened at the
 * corners. The geometry is rebuilt at every paint from the current size.
 */
class TARNELFRAMEWORK_EXPORT Border : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool leftEdge READ leftEdge WRITE setleftEdge NOTIFY leftEdgeChanged)
    Q_PROPERTY(bool rightEdge READ rightEdge WRITE setrightEdge NOTIFY rightEdgeChanged)
    Q_PROPERTY(bool topEdge READ topEdge WRITE settopEdge NOTIFY topEdgeChanged)
    Q_PROPERTY(bool bottomEdge READ bottomEdge WRITE setbottomEdge NOTIFY bottomEdgeChanged)
    Q_PROPERTY(QColor color READ color WRITE setcolor NOTIFY colorChanged)
    Q_PROPERTY(double borderWidth READ borderWidth WRITE setborderWidth NOTIFY borderWidthChanged)

public:
    explicit Border(QQuickItem* parent = nullptr);
    ~Border() override;

    bool leftEdge() const { return _leftEdge; }
    bool rightEdge() const { return _rightEdge; }
    bool topEdge() const { return _topEdge; }
    bool bottomEdge() const { return _bottomEdge; }
    const QColor& color() const { return _color; }
    double borderWidth() const { return _borderWidth; }

    void setleftEdge(bool value);
    void setrightEdge(bool value);
    void settopEdge(bool value);
    void setbottomEdge(bool value);
    void setcolor(const QColor& color);
    /// Stores 0 for a value that is not positive.
    void setborderWidth(double value);

Q_SIGNALS:
    void leftEdgeChanged();
    void rightEdgeChanged();
    void topEdgeChanged();
    void bottomEdgeChanged();
    void colorChanged();
    void borderWidthChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

    bool _leftEdge = true;
    bool _rightEdge = true;
    bool _topEdge = true;
    bool _bottomEdge = true;
    QColor _color = QColor(Qt::black);
    double _borderWidth = 1.0;
    bool _colorDirty = true;

private:
    /// Stores @p value into @p member and repaints; false when it was already there.
    bool _setEdge(bool& member, bool value);
};

#endif // BORDER_H
