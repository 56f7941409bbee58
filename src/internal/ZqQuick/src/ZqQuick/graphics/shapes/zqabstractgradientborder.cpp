/*
 * Follows a gradient it does not own, derives the ring's rectangles and radii, and decides when
 * the scene graph node is rebuilt. A changed, replaced or destroyed gradient marks materials and
 * geometry stale; _updateGradientNode() then reuses, drops or refills the node according to those
 * flags.
 */
#include "zqabstractgradientborder.h"

#include <QtQuick/private/qquickrectangle_p.h>

#include <algorithm>
#include <cmath>


ZqAbstractGradientBorder::ZqAbstractGradientBorder(QQuickItem* parent)
    : ZqAbstractBorder(parent)
{
}


ZqAbstractGradientBorder::~ZqAbstractGradientBorder() = default;


void ZqAbstractGradientBorder::setgradient(QQuickGradient* value)
{
    if (value == _gradient)
        return;
    if (_gradient) {
        // Without this, the old gradient's later destruction would clear the pointer to the new
        // one.
        disconnect(_gradient, &QObject::destroyed, this, &ZqAbstractGradientBorder::_onGradientDestroyed);
        disconnect(_gradient, &QQuickGradient::updated, this, &ZqAbstractGradientBorder::updateMaterialsAndGeometryNodes);
    }
    _gradient = value;
    if (_gradient) {
        connect(_gradient, &QObject::destroyed, this, &ZqAbstractGradientBorder::_onGradientDestroyed);
        connect(_gradient, &QQuickGradient::updated, this, &ZqAbstractGradientBorder::updateMaterialsAndGeometryNodes);
    }
    updateMaterialsAndGeometryNodes();
    Q_EMIT gradientChanged();
}


ZqAbstractGradientBorder::Ring ZqAbstractGradientBorder::_ring() const
{
    Ring ring;
    ring.outer = QRectF(0.0, 0.0, width(), height());
    // Limited to half the shorter side so the inner rectangle cannot turn inside out: a width of
    // 15 on a 100 x 20 item becomes 10, leaving an inner 80 x 0.
    ring.borderWidth = std::min(borderWidth(), 0.5 * std::min(width(), height()));
    const double b = ring.borderWidth;
    ring.inner = ring.outer.adjusted(b, b, -b, -b);
    ring.outerRadii = ZqGraphicsHelpers::computeSafeCornerRadii(ring.outer, topLeftRadius(), topRightRadius(),
                                                                 bottomRightRadius(), bottomLeftRadius());
    const ZqGraphicsHelpers::CornerRadii& r = ring.outerRadii;
    // Subtracting the width keeps the corner arcs concentric: with width 5, an outer radius of 12
    // gives 7 inside, and one of 4 gives a square corner.
    ring.innerRadii = ZqGraphicsHelpers::computeSafeCornerRadii(
        ring.inner, std::max(r.topLeft - b, 0.0), std::max(r.topRight - b, 0.0), std::max(r.bottomRight - b, 0.0),
        std::max(r.bottomLeft - b, 0.0));
    return ring;
}


QColor ZqAbstractGradientBorder::_colorAt(double position, bool after) const
{
    return ZqGradientMesh::colorAt(_gradient, position, after);
}


QSGNode* ZqAbstractGradientBorder::_updateGradientNode(QSGNode* oldNode, bool debug, bool& drawingModeDirty,
                                                   const std::function<void(ZqGradientMesh::Mesh&)>& build)
{
    // A missing node is built even when no flag is set.
    if (oldNode && !_geometryNodesDirty && !_materialsDirty) {
        if (drawingModeDirty)
            ZqGradientMesh::setDrawingMode(oldNode, debug);
        drawingModeDirty = false;
        return oldNode;
    }
    if (!_gradient || width() <= 0.0 || height() <= 0.0 || std::abs(borderWidth()) <= 1e-12) {
        delete oldNode;
        // The flags stay set so that the next call tries again instead of treating the ring as up
        // to date.
        _geometryNodesDirty = true;
        _materialsDirty = true;
        drawingModeDirty = true;
        return nullptr;
    }
    ZqGradientMesh::Mesh mesh;
    build(mesh);
    _geometryNodesDirty = false;
    _materialsDirty = false;
    drawingModeDirty = false;
    return ZqGradientMesh::commitMesh(oldNode, mesh, debug);
}


void ZqAbstractGradientBorder::_onGradientDestroyed()
{
    // The gradient is already being destroyed, so the pointer is dropped without using it.
    _gradient = nullptr;
    updateMaterialsAndGeometryNodes();
    Q_EMIT gradientChanged();
}
