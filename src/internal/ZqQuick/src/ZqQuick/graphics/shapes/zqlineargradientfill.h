#ifndef ZQLINEARGRADIENTFILL_H
#define ZQLINEARGRADIENTFILL_H

#include <ZqQuick/graphics/shapes/zqabstractgradientfill.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief A rounded rectangle filled with a linear gradient from `gradientStart` to
 * `gradientEnd` (fractions of the width and height); the end colours continue beyond.
 *
 * Drawn as a strip cut across the gradient through every stop and every outline point,
 * so the scene graph's interpolation between cuts reproduces the gradient.
 */
class ZQQUICK_EXPORT ZqLinearGradientFill : public ZqAbstractGradientFill
{
    Q_OBJECT
    Q_PROPERTY(QPointF gradientStart READ gradientStart WRITE setgradientStart NOTIFY gradientStartChanged)
    Q_PROPERTY(QPointF gradientEnd READ gradientEnd WRITE setgradientEnd NOTIFY gradientEndChanged)
    Q_PROPERTY(bool debug READ debug WRITE setdebug NOTIFY debugChanged)

public:
    explicit ZqLinearGradientFill(QQuickItem* parent = nullptr);
    ~ZqLinearGradientFill() override;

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

#endif // ZQLINEARGRADIENTFILL_H
