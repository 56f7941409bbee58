#ifndef ZQLINEARGRADIENTBORDER_H
#define ZQLINEARGRADIENTBORDER_H

#include <ZqQuick/graphics/shapes/zqabstractgradientborder.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief A rounded border ring coloured with a linear gradient from `gradientStart` to
 * `gradientEnd` (fractions of the width and height); the gradient's orientation is ignored.
 *
 * The ring is cut across the gradient through every stop and every point of both
 * contours; between two cuts it is one or two trapezoids (beside or across the hole).
 */
class ZQQUICK_EXPORT ZqLinearGradientBorder : public ZqAbstractGradientBorder
{
    Q_OBJECT
    Q_PROPERTY(QPointF gradientStart READ gradientStart WRITE setgradientStart NOTIFY gradientStartChanged)
    Q_PROPERTY(QPointF gradientEnd READ gradientEnd WRITE setgradientEnd NOTIFY gradientEndChanged)
    Q_PROPERTY(bool debug READ debug WRITE setdebug NOTIFY debugChanged)

public:
    explicit ZqLinearGradientBorder(QQuickItem* parent = nullptr);
    ~ZqLinearGradientBorder() override;

    const QPointF& gradientStart() const { return _gradientStart; }
    const QPointF& gradientEnd() const { return _gradientEnd; }
    bool debug() const { return _debug; }
    void setgradientStart(const QPointF& value);
    void setgradientEnd(const QPointF& value);
    void setdebug(bool value);

Q_SIGNALS:
    void gradientStartChanged();
    void gradientEndChanged();
    void debugChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    void _buildMesh(ZqGradientMesh::Mesh& mesh) const;

    QPointF _gradientStart = QPointF(0.0, 0.0);
    QPointF _gradientEnd = QPointF(0.0, 1.0);
    bool _debug = false;
    bool _drawingModeDirty = false;
};

#endif // ZQLINEARGRADIENTBORDER_H
