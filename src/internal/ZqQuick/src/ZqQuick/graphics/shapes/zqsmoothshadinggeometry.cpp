/*
 * Writes a whole smooth-shaded shape into one unindexed triangle list, each part as a run of
 * vertices with premultiplied colours. fill() first counts the vertices of all parts, sizes the
 * geometry, then lets the helpers move one write pointer through it. The order of the runs is the
 * order of painting, so the halo comes first and the inner shadow last.
 */
#include "zqsmoothshadinggeometry.h"

#include <QSGGeometry>
#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>

namespace {

void s_zqSmoothShadingSet(QSGGeometry::ColoredPoint2D*& vertex, const QPointF& point, const QColor& color)
{
    const float alpha = color.alphaF();
    const auto premultiplied = [alpha](float component) {
        return static_cast<uchar>(qRound(alpha * component * 255.0f));
    };
    (vertex++)->set(static_cast<float>(point.x()), static_cast<float>(point.y()), premultiplied(color.redF()),
                    premultiplied(color.greenF()), premultiplied(color.blueF()), static_cast<uchar>(color.alpha()));
}

// A pair holds a position and a flag; a set flag makes the vertex transparent, which gives the
// band its fade.
void s_zqSmoothShadingBand(QSGGeometry::ColoredPoint2D*& vertex, const QList<ZqVertexPair>& band,
                           const std::function<QColor(const QPointF&)>& colorAt)
{
    for (const ZqVertexPair& pair : band)
        s_zqSmoothShadingSet(vertex, pair.first, pair.second ? QColor(0, 0, 0, 0) : colorAt(pair.first));
}

} // namespace


QSGGeometryNode* ZqSmoothShadingGeometry::createNode()
{
    auto* node = new QSGGeometryNode;
    auto* geometry =
        new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0, QSGGeometry::UnsignedShortType);
    geometry->setDrawingMode(QSGGeometry::DrawTriangles);
    node->setGeometry(geometry);
    node->setMaterial(new QSGVertexColorMaterial);
    node->setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
    return node;
}


void ZqSmoothShadingGeometry::fill(QSGGeometryNode& node, const Parts& parts)
{
    static const QList<ZqVertexPair> s_none;
    // The contour and fuzzy lists must be set even when empty, while the antialiasing list is read
    // only with antialiasing on.
    const QList<QPointF>& contour = *parts.contour;
    const QList<ZqVertexPair>& band = parts.antialiasing ? *parts.antialiasingVertices : s_none;
    const QList<ZqVertexPair>& fuzzy = *parts.fuzzyVertices;
    // The sign of the radius picks the kind: 0 and above is a halo, below 0 an inner shadow.
    const bool halo = (parts.fuzzyRadius >= 0.0);
    const bool shadowOverFringe = !halo && !fuzzy.isEmpty();

    // This must match the vertices written below exactly, as the write pointer is not checked. A
    // fan of 40 points with a band of 240 and an inner shadow of 240 takes 120 + 240 + 240 + 240 =
    // 840.
    const qsizetype count = (parts.fan ? 3 * contour.size() : contour.size()) + fuzzy.size() + band.size()
        + (shadowOverFringe ? band.size() : 0);
    QSGGeometry* geometry = node.geometry();
    const int previousCount = geometry->vertexCount();
    if (previousCount != count)
        geometry->allocate(static_cast<int>(count), 0);

    const std::function<QColor(const QPointF&)> fuzzyColorAt = [&parts](const QPointF&) { return parts.fuzzyColor; };
    QSGGeometry::ColoredPoint2D* vertex = geometry->vertexDataAsColoredPoint2D();
    if (halo)
        s_zqSmoothShadingBand(vertex, fuzzy, fuzzyColorAt);
    if (parts.fan) {
        const int n = static_cast<int>(contour.size());
        // The modulo closes the fan: with n = 4 the last triangle joins point 3, the centre and
        // point 0.
        for (int i = 1; i <= n; ++i) {
            s_zqSmoothShadingSet(vertex, contour.at(i - 1), parts.colorAt(contour.at(i - 1)));
            s_zqSmoothShadingSet(vertex, parts.center, parts.centerColor);
            s_zqSmoothShadingSet(vertex, contour.at(i % n), parts.colorAt(contour.at(i % n)));
        }
    } else {
        for (const QPointF& point : contour)
            s_zqSmoothShadingSet(vertex, point, parts.colorAt(point));
    }
    s_zqSmoothShadingBand(vertex, band, parts.colorAt);
    if (!halo) {
        s_zqSmoothShadingBand(vertex, fuzzy, fuzzyColorAt);
        // The band is drawn a second time in the shadow's colour, so the fill's soft edge is
        // shaded too.
        if (shadowOverFringe)
            s_zqSmoothShadingBand(vertex, band, fuzzyColorAt);
    }

    if ((count > 0) && (previousCount == 0))
        node.markDirty(QSGNode::DirtyMaterial);
    node.markDirty(QSGNode::DirtyGeometry);
}
