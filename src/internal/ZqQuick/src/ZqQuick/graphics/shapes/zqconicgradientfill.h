#ifndef ZQCONICGRADIENTFILL_H
#define ZQCONICGRADIENTFILL_H

#include <ZqQuick/graphics/shapes/zqabstractgradientfill.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief A rounded rectangle coloured with a conic gradient around the centre,
 * clockwise on screen from `angle` degrees (only its value modulo 360 matters).
 */
class ZQQUICK_EXPORT ZqConicGradientFill : public ZqAbstractGradientFill
{
    Q_OBJECT
    Q_PROPERTY(int angle READ angle WRITE setangle NOTIFY angleChanged)
    Q_PROPERTY(bool debug READ debug WRITE setdebug NOTIFY debugChanged)

public:
    explicit ZqConicGradientFill(QQuickItem* parent = nullptr);
    ~ZqConicGradientFill() override;

    int angle() const { return _angle; }
    bool debug() const { return _debug; }
    void setangle(int value);
    void setdebug(bool value);

Q_SIGNALS:
    void angleChanged();
    void debugChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    void _buildMesh(ZqGradientMesh::Mesh& mesh) const;

    int _angle = 0;
    bool _debug = false;
    bool _drawingModeDirty = false;
};

#endif // ZQCONICGRADIENTFILL_H
