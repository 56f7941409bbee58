#ifndef BACKGROUNDGRID_P_H
#define BACKGROUNDGRID_P_H

#include <QColor>
#include <QMatrix4x4>
#include <QSGFlatColorMaterial>
#include <QSGGeometry>
#include <QSGGeometryNode>

/**
 * @brief What the line grid and the point grid share: the translation that makes a
 * pattern drawn over the item plus one step follow its offset, the rounding of their
 * vertices and the filling of their flat-colour geometry.
 */
namespace BackgroundGrid {

/// Steps, sizes and zooms at or below this are degenerate.
constexpr double EPSILON = 1e-12;

/**
 * @brief The translation of a pattern whose marks lie at multiples of @p step so that
 * they come at @p offset + k × step: in [−step, 0), rounded half away from zero with
 * @p snapToPixels. 0 for a degenerate step.
 */
double translation(double offset, double step, bool snapToPixels);

/// @p value rounded half away from zero in single precision when @p snap, else as it is.
float snapped(double value, bool snap);

/// The transform node's matrix: the identity translated by the two translations.
QMatrix4x4 matrix(double offsetX, double offsetY, double step, bool snapToPixels);

/// Resizes @p geometry to @p count vertices, reallocating only when the count changes.
void resize(QSGGeometry& geometry, int count);

/// Appends the two triangles of the rectangle (left, top)–(right, bottom) at @p vertex.
void appendQuad(QSGGeometry::Point2D*& vertex, float left, float top, float right, float bottom);

/// Sets up @p node as a flat-colour triangle geometry without vertices, owned by the node.
void initGeometryNode(QSGGeometryNode& node);

} // namespace BackgroundGrid

#endif // BACKGROUNDGRID_P_H
