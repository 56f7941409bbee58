/*
 * Follows a gradient it does not own and turns its changes into rebuilds of the fill's node. Both
 * gradient slots end in updateMaterialsAndGeometryNodes(), and _updateGradientNode() reads the
 * resulting flags to keep, delete or refill the node it is given.
 */
#include "zqabstractgradientfill.h"

#include <QtQuick/private/qquickrectangle_p.h>

#include <cmath>


ZqAbstractGradientFill::ZqAbstractGradientFill(QQuickItem* parent)
    : ZqAbstractFill(parent)
{
}


ZqAbstractGradientFill::~ZqAbstractGradientFill() = default;


void ZqAbstractGradientFill::setgradient(QQuickGradient* value)
{
    if (value == _gradient)
        return;
    if (_gradient) {
        // Both connections must go before the pointer changes, or the old gradient would keep
        // triggering rebuilds and could clear its successor.
        disconnect(_gradient, &QObject::destroyed, this, &ZqAbstractGradientFill::_onGradientDestroyed);
        disconnect(_gradient, &QQuickGradient::updated, this, &ZqAbstractGradientFill::updateMaterialsAndGeometryNodes);
    }
    _gradient = value;
    if (_gradient) {
        connect(_gradient, &QObject::destroyed, this, &ZqAbstractGradientFill::_onGradientDestroyed);
        connect(_gradient, &QQuickGradient::updated, this, &ZqAbstractGradientFill::updateMaterialsAndGeometryNodes);
    }
    updateMaterialsAndGeometryNodes();
    Q_EMIT gradientChanged();
}


QColor ZqAbstractGradientFill::_colorAt(double position, bool after) const
{
    return ZqGradientMesh::colorAt(_gradient, position, after);
}


QSGNode* ZqAbstractGradientFill::_updateGradientNode(QSGNode* oldNode, bool debug, bool& drawingModeDirty,
                                                   const std::function<void(ZqGradientMesh::Mesh&)>& build)
{
    // With clean flags the mesh is kept, and a debug change costs only a switch of drawing mode.
    if (oldNode && !_geometryNodesDirty && !_materialsDirty) {
        if (drawingModeDirty)
            ZqGradientMesh::setDrawingMode(oldNode, debug);
        drawingModeDirty = false;
        return oldNode;
    }
    // Nothing can be drawn, so the old node is deleted and null is returned in its place.
    if (!_gradient || width() <= 0.0 || height() <= 0.0) {
        delete oldNode;
        _geometryNodesDirty = true;
        _materialsDirty = true;
        // Left set, like the two flags above, so the next drawable state starts with a full build.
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


void ZqAbstractGradientFill::_onGradientDestroyed()
{
    // Cleared before the signal, so handlers read null and not a dangling pointer.
    _gradient = nullptr;
    updateMaterialsAndGeometryNodes();
    Q_EMIT gradientChanged();
}
