#ifndef ZQABSTRACTGRADIENTBORDER_H
#define ZQABSTRACTGRADIENTBORDER_H

#include <QtQuick/private/qquickrectangle_p.h>
#include <functional>

#include <ZqQuick/graphics/shapes/zqabstractborder.h>
#include <ZqQuick/graphics/shapes/zqgradientmesh.h>
#include <ZqQuick/graphics/shapes/zqgraphicshelpers.h>
#include <ZqQuick/zqquick_export.h>


/**
 * @brief Base of the gradient-coloured borders: the QML `Gradient` (not owned; a
 * destroyed gradient leaves the property null) and the colour at a gradient position.
 */
class ZQQUICK_EXPORT ZqAbstractGradientBorder : public ZqAbstractBorder
{
    Q_OBJECT
    Q_PROPERTY(QQuickGradient* gradient READ gradient WRITE setgradient NOTIFY gradientChanged)

public:
    explicit ZqAbstractGradientBorder(QQuickItem* parent = nullptr);
    ~ZqAbstractGradientBorder() override;

    QQuickGradient* gradient() const { return _gradient; }
    void setgradient(QQuickGradient* value);

Q_SIGNALS:
    void gradientChanged();

protected:
    /// The ring: outer rectangle and radii, border width used, inner rectangle and radii.
    struct Ring
    {
        QRectF outer;
        double borderWidth = 0.0;
        QRectF inner;
        ZqGraphicsHelpers::CornerRadii outerRadii;
        ZqGraphicsHelpers::CornerRadii innerRadii;
    };
    Ring _ring() const;

    /// With @p after, the colour leaving a position shared by several stops (see ZqGradientMesh::colorAt).
    QColor _colorAt(double position, bool after = false) const;

    /**
     * @brief The node update shared by the gradient shapes: a pure `debug` change
     * switches the drawing mode, otherwise @p build fills a new mesh (none without a
     * gradient or with an empty size) that replaces the node's geometry.
     */
    QSGNode* _updateGradientNode(QSGNode* oldNode, bool debug, bool& drawingModeDirty,
                                 const std::function<void(ZqGradientMesh::Mesh&)>& build);

private Q_SLOTS:
    void _onGradientDestroyed();

private:
    QQuickGradient* _gradient = nullptr;
};

#endif // ZQABSTRACTGRADIENTBORDER_H
