#ifndef ZQCONICGRADIENTBORDER_H
#define ZQCONICGRADIENTBORDER_H

#include <ZqQuick/graphics/shapes/zqabstractgradientborder.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief A rounded border ring coloured with a conic gradient around the centre,
 * clockwise on screen from `angle` degrees (only its value modulo 360 matters).
 */
class ZQQUICK_EXPORT ZqConicGradientBorder : public ZqAbstractGradientBorder
{
    Q_OBJECT
    Q_PROPERTY(int angle READ angle WRITE setangle NOTIFY angleChanged)
    Q_PROPERTY(bool debug READ debug WRITE setdebug NOTIFY debugChanged)

public:
    explicit ZqConicGradientBorder(QQuickItem* parent = nullptr);
    ~ZqConicGradientBorder() override;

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

#endif // ZQCONICGRADIENTBORDER_H
