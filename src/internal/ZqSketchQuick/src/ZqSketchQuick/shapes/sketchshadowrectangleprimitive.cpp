/*
 * Draws a soft shadow as a ring of triangles around a rounded rectangle, whose inside gets no
 * triangles. Vertices on the outline carry the full colour and those fuzzyRadius further out are
 * transparent, so interpolation makes the fade. Work is split in two: updatePolish() tessellates
 * into m_vertices when shape or size changed, and updatePaintNode() turns those into coloured
 * vertices. A change between visible colours therefore needs only the second step.
 */
#include "sketchshadowrectangleprimitive.h"

#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>

#include <cmath>

namespace {

// Segments of a quarter-turn arc of radius @p radius: one per 4 px, at least 2.
int sketchShadowSegments(double radius)
{
    // A quarter turn is radius * pi / 2 long, and a quarter of that is radius * pi / 8. Radius 20
    // gives 7.85, rounded to 8, plus 1 makes 9 segments.
    return std::max(2, int(std::round(radius * M_PI / 8.0)) + 1);
}

// Effective radius of a corner scaled by its own horizontal and vertical sides.
double sketchShadowCornerRadius(double radius, double width, double horizontalSum, double height,
                                double verticalSum)
{
    auto candidate = [radius](double side, double sum) {
        if (side >= sum)
            return radius;
        // Radii of 100 and 50 on a side of 100 shrink to 66.7 and 33.3, which just fill it. The
        // zero test prevents a division by zero when the side is negative and both radii are 0.
        return sum == 0.0 ? 0.0 : radius * side / sum;
    };
    return std::min(candidate(width, horizontalSum), candidate(height, verticalSum));
}

} // namespace

SketchShadowRectanglePrimitive::SketchShadowRectanglePrimitive(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

SketchShadowRectanglePrimitive::~SketchShadowRectanglePrimitive() = default;

bool SketchShadowRectanglePrimitive::_setRadius(double& member, double value)
{
    // Negative radii act as 0, and are compared as such, so setting -5 on a radius of 0 changes
    // nothing.
    value = std::max(value, 0.0);
    if (qFuzzyCompare(member, value))
        return false;
    member = value;
    needToComputeVertices();
    return true;
}

void SketchShadowRectanglePrimitive::settopLeftRadius(double value)
{
    if (_setRadius(m_topLeftRadius, value))
        emit topLeftRadiusChanged();
}

void SketchShadowRectanglePrimitive::settopRightRadius(double value)
{
    if (_setRadius(m_topRightRadius, value))
        emit topRightRadiusChanged();
}

void SketchShadowRectanglePrimitive::setbottomLeftRadius(double value)
{
    if (_setRadius(m_bottomLeftRadius, value))
        emit bottomLeftRadiusChanged();
}

void SketchShadowRectanglePrimitive::setbottomRightRadius(double value)
{
    if (_setRadius(m_bottomRightRadius, value))
        emit bottomRightRadiusChanged();
}

void SketchShadowRectanglePrimitive::setfuzzyColor(const QColor& value)
{
    if (m_fuzzyColor == value)
        return;
    // A transparent shadow has no vertices: tessellate once it becomes visible.
    const bool wasTransparent = m_fuzzyColor.alpha() == 0;
    m_fuzzyColor = value;
    updateGeometryNodes();
    if (wasTransparent)
        needToComputeVertices();
    emit fuzzyColorChanged();
}

void SketchShadowRectanglePrimitive::setfuzzyRadius(double value)
{
    if (qFuzzyCompare(m_fuzzyRadius, value))
        return;
    m_fuzzyRadius = value;
    needToComputeVertices();
    emit fuzzyRadiusChanged();
}

void SketchShadowRectanglePrimitive::needToComputeVertices()
{
    m_verticesDirty = true;
    // A hidden item only keeps the flag; itemChange() asks for the work again when it is shown.
    if (isVisible()) {
        polish();
        update();
    }
}

void SketchShadowRectanglePrimitive::updateGeometryNodes()
{
    m_geometryNodesDirty = true;
    if (isVisible())
        update();
}

void SketchShadowRectanglePrimitive::componentComplete()
{
    QQuickItem::componentComplete();
    polish();
}

void SketchShadowRectanglePrimitive::geometryChange(const QRectF& newGeometry,
                                                    const QRectF& oldGeometry)
{
    // Vertices are in item coordinates, so moving the item does not call for new ones.
    if (newGeometry.size() != oldGeometry.size())
        needToComputeVertices();
    QQuickItem::geometryChange(newGeometry, oldGeometry);
}

void SketchShadowRectanglePrimitive::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged && value.boolValue)
        needToComputeVertices();
    else if (change == ItemAntialiasingHasChanged && isVisible())
        update();
}

void SketchShadowRectanglePrimitive::updatePolish()
{
    QQuickItem::updatePolish();
    if (!m_verticesDirty)
        return;
    m_verticesDirty = false;
    _computeVertices();
    // Without this, updatePaintNode() would return early and keep showing the old mesh.
    m_geometryNodesDirty = true;
}

void SketchShadowRectanglePrimitive::_computeVertices()
{
    // Cleared ahead of the early return, so a shadow without radius or colour leaves no stale
    // triangles behind.
    m_vertices.clear();
    const double r = m_fuzzyRadius;
    if (r <= 0.0 || m_fuzzyColor.alpha() == 0)
        return;

    const double w = width();
    const double h = height();
    const double top = m_topLeftRadius + m_topRightRadius;
    const double bottom = m_bottomLeftRadius + m_bottomRightRadius;
    const double left = m_topLeftRadius + m_bottomLeftRadius;
    const double right = m_topRightRadius + m_bottomRightRadius;
    // Each corner is scaled by the two sides it touches and takes the smaller result, so neither
    // side is overfilled.
    const double tl = sketchShadowCornerRadius(m_topLeftRadius, w, top, h, left);
    const double tr = sketchShadowCornerRadius(m_topRightRadius, w, top, h, right);
    const double br = sketchShadowCornerRadius(m_bottomRightRadius, w, bottom, h, right);
    const double bl = sketchShadowCornerRadius(m_bottomLeftRadius, w, bottom, h, left);

    const int squareSegments = sketchShadowSegments(r);
    const bool allSquare = tl == 0.0 && tr == 0.0 && br == 0.0 && bl == 0.0;
    // A side used up by its corners, such as 20 + 20 on a length of 40, has no straight part and
    // gets no band.
    auto band = [&](double straightLength, const QPointF& a, const QPointF& b, const QPointF& offset) {
        if (allSquare || straightLength > 0.0)
            _addBand(a, b, offset);
    };
    auto corner = [&](double cornerRadius, const QPointF& point, const QPointF& centre,
                      double startAngle) {
        if (cornerRadius == 0.0)
            _addSquareCorner(point, startAngle, squareSegments, r);
        else
            _addRoundedCorner(centre, cornerRadius, startAngle, r);
    };

    // The walk goes clockwise from the top edge. As y points down, growing angles also turn
    // clockwise: 3 pi / 2 is up, 0 right, pi / 2 down and pi left. Each corner thus starts in the
    // direction of the band before it and ends in that of the band after it, so the outer edges
    // meet.
    band(w - tl - tr, QPointF(tl, 0), QPointF(w - tr, 0), QPointF(0, -r));
    corner(tr, QPointF(w, 0), QPointF(w - tr, tr), 3.0 * M_PI / 2.0);
    band(h - tr - br, QPointF(w, tr), QPointF(w, h - br), QPointF(r, 0));
    corner(br, QPointF(w, h), QPointF(w - br, h - br), 0.0);
    band(w - bl - br, QPointF(bl, h), QPointF(w - br, h), QPointF(0, r));
    corner(bl, QPointF(0, h), QPointF(bl, h - bl), M_PI / 2.0);
    band(h - tl - bl, QPointF(0, tl), QPointF(0, h - bl), QPointF(-r, 0));
    corner(tl, QPointF(0, 0), QPointF(tl, tl), M_PI);
}

void SketchShadowRectanglePrimitive::_addBand(const QPointF& inner1, const QPointF& inner2,
                                              const QPointF& outerOffset)
{
    const QPointF outer1 = inner1 + outerOffset;
    const QPointF outer2 = inner2 + outerOffset;
    // Two triangles sharing the diagonal from outer1 to inner2; shared points are repeated because
    // the mesh has no index list.
    m_vertices.append({inner1, false});
    m_vertices.append({outer1, true});
    m_vertices.append({inner2, false});
    m_vertices.append({inner2, false});
    m_vertices.append({outer1, true});
    m_vertices.append({outer2, true});
}

void SketchShadowRectanglePrimitive::_addSquareCorner(const QPointF& corner, double startAngle,
                                                      int segments, double radius)
{
    // The quarter turn is cut evenly: 9 segments give steps of 10 degrees. The triangles fan out
    // from the corner point itself.
    const double step = M_PI / (2.0 * segments);
    for (int i = 0; i < segments; ++i) {
        const double a1 = startAngle + i * step;
        const double a2 = startAngle + (i + 1) * step;
        m_vertices.append({corner, false});
        m_vertices.append({corner + QPointF(radius * std::cos(a1), radius * std::sin(a1)), true});
        m_vertices.append({corner + QPointF(radius * std::cos(a2), radius * std::sin(a2)), true});
    }
}

void SketchShadowRectanglePrimitive::_addRoundedCorner(const QPointF& centre, double cornerRadius,
                                                       double startAngle, double radius)
{
    // The count follows the corner's own radius, not the wider outer arc. A corner of 10 with a
    // fuzzy radius of 5 fills the ring between 10 and 15.
    const int segments = sketchShadowSegments(cornerRadius);
    const double step = M_PI / (2.0 * segments);
    const double outerRadius = cornerRadius + radius;
    auto pointAt = [&centre](double distance, double angle) {
        return centre + QPointF(distance * std::cos(angle), distance * std::sin(angle));
    };
    for (int i = 0; i < segments; ++i) {
        const double a1 = startAngle + i * step;
        const double a2 = startAngle + (i + 1) * step;
        const QPointF inner1 = pointAt(cornerRadius, a1);
        const QPointF inner2 = pointAt(cornerRadius, a2);
        const QPointF outer1 = pointAt(outerRadius, a1);
        const QPointF outer2 = pointAt(outerRadius, a2);
        m_vertices.append({inner1, false});
        m_vertices.append({outer1, true});
        m_vertices.append({inner2, false});
        m_vertices.append({inner2, false});
        m_vertices.append({outer1, true});
        m_vertices.append({outer2, true});
    }
}

QSGNode* SketchShadowRectanglePrimitive::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    auto* node = static_cast<QSGGeometryNode*>(oldNode);
    if (!node) {
        node = new QSGGeometryNode;
        auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0);
        // The vertex list consists of separate triples; the default strip mode would join
        // unrelated triangles.
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        node->setGeometry(geometry);
        node->setFlag(QSGNode::OwnsGeometry);
        node->setMaterial(new QSGVertexColorMaterial);
        // A second instance is needed, because the node owns both materials and deletes each of
        // them.
        node->setOpaqueMaterial(new QSGVertexColorMaterial);
        node->setFlag(QSGNode::OwnsMaterial);
        node->setFlag(QSGNode::OwnsOpaqueMaterial);
        // The new geometry is empty even if the flag was lowered for an earlier node.
        m_geometryNodesDirty = true;
    } else if (!m_geometryNodesDirty) {
        return node;
    }

    QSGGeometry* geometry = node->geometry();
    const int previousCount = geometry->vertexCount();
    // A colour that has turned transparent empties the mesh here, though m_vertices may still hold
    // the old triangles.
    const int count = m_fuzzyColor.alpha() > 0 ? int(m_vertices.size()) : 0;
    if (count != previousCount)
        geometry->allocate(count);

    if (count > 0) {
        const double alpha = m_fuzzyColor.alphaF();
        // The vertex colour material expects premultiplied colours: full red at alpha 128 is
        // stored as 128, not 255.
        const auto premultiplied = [alpha](float component) {
            return uchar(std::lround(component * alpha * 255.0));
        };
        const uchar red = premultiplied(m_fuzzyColor.redF());
        const uchar green = premultiplied(m_fuzzyColor.greenF());
        const uchar blue = premultiplied(m_fuzzyColor.blueF());
        const uchar alpha8 = uchar(m_fuzzyColor.alpha());
        QSGGeometry::ColoredPoint2D* data = geometry->vertexDataAsColoredPoint2D();
        // Rewrites all vertices, since allocate() does not preserve the former contents.
        for (int i = 0; i < count; ++i) {
            const Vertex& vertex = m_vertices.at(i);
            // Zero in all four channels is premultiplied transparency, so the fade does not darken
            // towards the edge.
            if (vertex.outer)
                data[i].set(float(vertex.point.x()), float(vertex.point.y()), 0, 0, 0, 0);
            else
                data[i].set(float(vertex.point.x()), float(vertex.point.y()), red, green, blue, alpha8);
        }
        if (previousCount == 0)
            node->markDirty(QSGNode::DirtyMaterial);
    }
    node->markDirty(QSGNode::DirtyGeometry);
    m_geometryNodesDirty = false;
    return node;
}
