#ifndef ZQFASTLINEARGRADIENTBORDER_H
#define ZQFASTLINEARGRADIENTBORDER_H

#include <ZqQuick/graphics/shapes/zqabstractgradientborder.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief A rounded border ring coloured along the whole width (horizontal `Gradient`)
 * or height (otherwise): the ring's triangles are clipped to the slabs between stops.
 *
 * Each corner gets its own segment count; a mesh past 65,535 vertices is truncated
 * with a warning.
 */
class ZQQUICK_EXPORT ZqFastLinearGradientBorder : public ZqAbstractGradientBorder
{
    Q_OBJECT
    Q_PROPERTY(bool debug READ debug WRITE setdebug NOTIFY debugChanged)

public:
    explicit ZqFastLinearGradientBorder(QQuickItem* parent = nullptr);
    ~ZqFastLinearGradientBorder() override;

    bool debug() const { return _debug; }
    /// Rebuilds the mesh: the wireframe has its own index list.
    void setdebug(bool value);

Q_SIGNALS:
    void debugChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    void _buildMesh(ZqGradientMesh::Mesh& mesh) const;

    bool _debug = false;
    bool _rebuildNeeded = false;
};

#endif // ZQFASTLINEARGRADIENTBORDER_H
