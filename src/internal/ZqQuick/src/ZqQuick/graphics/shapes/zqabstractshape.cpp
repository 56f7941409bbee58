/*
 * Carries a vector shape from property changes to scene-graph triangles. Setters and item events
 * raise stale flags, the polish step recomputes the vertex lists, and the paint step copies them
 * into nodes. The flags are the shared state between these steps: they are raised even while the
 * item is hidden or incomplete, but work is scheduled only once it is complete and visible. The
 * geometry helpers write plain or indexed triangle lists, and _updateFlatFuzzyOutlineNode()
 * combines them into one node holding fill, border, antialiasing bands and fuzzy contour.
 */
#include "zqabstractshape.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <QColor>
#include <QQuickWindow>
#include <QTransform>
#include <QSGGeometry>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>

#include <ZqQuick/graphics/shapes/zqborder.h>
#include <ZqQuick/graphics/shapes/zqqsgfuzzynode.h>

const double ZqAbstractShape::ANTIALIASING_RADIUS = 0.77;
const int ZqAbstractShape::NUMBER_OF_PIXELS_PER_SEGMENT_FOR_ARC = 4;
const int ZqAbstractShape::MINIMUM_NUMBER_OF_SEGMENTS_FOR_ARC = 2;
const int ZqAbstractShape::MAXIMUM_NUMBER_OF_SEGMENTS_FOR_ARC_ON_SCREEN = 128;

namespace {

// How many of the latest distinct vertices a vertex of a triangle list is compared with
// when the list is stored indexed: fans, bands and rings repeat each shared vertex within
// the next two triangles.
const int s_zqShapeSharedVertexWindow = 8;

// The triangle list @p triangles (three vertices per triangle) stored in @p geometry as
// indexed triangles: a vertex equal, bit for bit, to one of the latest distinct ones is
// stored once and drawn through its index (the same triangles, far fewer vertices to
// copy, transform and upload). A list of more distinct vertices than 16-bit indices
// reach is stored as it is. Reallocates only when a count changes.
template <typename Vertex>
void s_zqShapeStoreIndexed(QSGGeometry& geometry, const std::vector<Vertex>& triangles)
{
    // Scratch buffers that keep their capacity between calls, one set per thread and vertex type.
    // They still hold the previous list on entry, hence the clear() calls.
    thread_local std::vector<Vertex> distinct;
    thread_local std::vector<quint16> indices;
    distinct.clear();
    indices.clear();
    bool indexed = true;
    for (const Vertex& vertex : triangles) {
        // Is -1 while nothing is stored, so the search below does not run. With last = 9 the
        // search compares entries 9 down to 2, eight in all.
        const int last = static_cast<int>(distinct.size()) - 1;
        int found = -1;
        for (int k = last; (k >= 0) && (k > last - s_zqShapeSharedVertexWindow); --k) {
            // A bitwise comparison needs a vertex type without padding bytes. It treats 0.0 and
            // -0.0 as different, which costs one more stored vertex but draws the same triangle.
            if (std::memcmp(&distinct[k], &vertex, sizeof(Vertex)) == 0) {
                found = k;
                break;
            }
        }
        if (found < 0) {
            // At 65536 distinct vertices the indices 0 to 65535 are all taken. The indices
            // gathered so far are then incomplete, so the index count below becomes 0 and the full
            // list is used.
            if (distinct.size() > 0xFFFF) {
                indexed = false;
                break;
            }
            found = last + 1;
            distinct.push_back(vertex);
        }
        // Triangles A B C and C B D give the distinct vertices A B C D and the indices 0 1 2 2 1
        // 3: four stored vertices instead of six.
        indices.push_back(static_cast<quint16>(found));
    }
    const std::vector<Vertex>& stored = indexed ? distinct : triangles;
    const int vertexCount = static_cast<int>(stored.size());
    const int indexCount = indexed ? static_cast<int>(indices.size()) : 0;
    // An empty list ends with both counts at 0, which is how callers clear a part that is no
    // longer drawn. After a reallocation the old contents are gone, so everything is copied again
    // below.
    if ((geometry.vertexCount() != vertexCount) || (geometry.indexCount() != indexCount))
        geometry.allocate(vertexCount, indexCount);
    if (vertexCount > 0)
        std::memcpy(geometry.vertexData(), stored.data(), stored.size() * sizeof(Vertex));
    if (indexCount > 0)
        std::memcpy(geometry.indexDataAsUShort(), indices.data(), indices.size() * sizeof(quint16));
}

// Writes @p vertices from @p vertex on: unflagged ones in @p color premultiplied by its
// alpha, flagged ones fully transparent.
void s_zqShapeWriteColored(QSGGeometry::ColoredPoint2D* vertex, const QList<ZqVertexPair>& vertices,
                           const QColor& color)
{
    // The scene graph blends premultiplied colours: a pure red with alpha 128 is written as r =
    // 128, g = 0, b = 0, a = 128. Flagged vertices get four zeros, so a triangle joining both
    // kinds fades out across its width.
    const float alpha = color.alphaF();
    const auto premultiplied = [alpha](float component) {
        return static_cast<uchar>(qRound(alpha * component * 255.0f));
    };
    const uchar r = premultiplied(color.redF());
    const uchar g = premultiplied(color.greenF());
    const uchar b = premultiplied(color.blueF());
    const uchar a = static_cast<uchar>(color.alpha());
    for (const ZqVertexPair& pair : vertices) {
        const float x = static_cast<float>(pair.first.x());
        const float y = static_cast<float>(pair.first.y());
        if (pair.second)
            (vertex++)->set(x, y, 0, 0, 0, 0);
        else
            (vertex++)->set(x, y, r, g, b, a);
    }
}

} // namespace


ZqAbstractShape::ZqAbstractShape(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Without this flag the scene graph does not ask the item for a paint node.
    setFlag(QQuickItem::ItemHasContents);
    // The change reaches itemChange(), which marks the vertices stale, so a shape has an outline
    // to compute at its first polish even if no property is ever set.
    setAntialiasing(true);
}


ZqAbstractShape::~ZqAbstractShape()
{
    // The border outlives this part of the object (its QObject parent deletes it later):
    // nothing it emits may reach this item any more.
    if (_border != nullptr) {
        disconnect(_borderWidthConnection);
        disconnect(_borderMaterialsConnection);
        disconnect(_borderMaterialsAndGeometryConnection);
        _border = nullptr;
    }
}


ZqBorder* ZqAbstractShape::_groupedBorder()
{
    if (_border == nullptr) {
        _border = new ZqBorder(this);
        // A connection to a lambda cannot be named again by its function, so the handles are kept
        // for the destructor to cut.
        _borderWidthConnection = connect(_border, &ZqBorder::widthChanged, this, [this]() { needToComputeVertices(); });
        _borderMaterialsConnection = connect(_border, &ZqBorder::updateMaterials, this, [this]() { updateMaterials(); });
        _borderMaterialsAndGeometryConnection = connect(_border, &ZqBorder::updateMaterialsAndGeometryNodes, this,
                                                        [this]() { updateMaterialsAndGeometryNodes(); });
    }
    return _border;
}


void ZqAbstractShape::setuseAdvancedContains(bool value)
{
    if (_useAdvancedContains == value)
        return;
    _useAdvancedContains = value;
    Q_EMIT useAdvancedContainsChanged(value);
}


bool ZqAbstractShape::contains(const QPointF& point) const
{
    if (!clip() && !_useAdvancedContains)
        return QQuickItem::contains(point);
    // The path dates from the last _computeVertices(): between a change and the next polish, or
    // while the item is hidden, the test still answers for the previous outline.
    if (!QQuickItem::contains(point) || _shapePath.isEmpty())
        return false;
    return _shapePath.contains(point);
}


int ZqAbstractShape::numberOfSegmentsForArc(double radius, double arcAngle)
{
    // Radius 10 over a quarter turn is 15.7 long: 15.7 / 4 rounds to 4, plus 1 gives 5 segments.
    // Radius 1 would give 1 and is raised to the minimum of 2.
    const double length = std::abs(radius) * std::abs(arcAngle);
    return std::max(MINIMUM_NUMBER_OF_SEGMENTS_FOR_ARC, qRound(length / NUMBER_OF_PIXELS_PER_SEGMENT_FOR_ARC) + 1);
}


int ZqAbstractShape::numberOfSegmentsForArcOnScreen(double radius, double arcAngle, double screenScale)
{
    const double length = std::abs(radius) * std::abs(arcAngle) * std::abs(screenScale);
    // NaN arises for example from a zero radius times an infinite scale. It would pass the
    // comparison below as false and reach qRound(), which has no meaningful result for it.
    if (std::isnan(length))
        return MINIMUM_NUMBER_OF_SEGMENTS_FOR_ARC;
    // Compared before rounding: an arc shown huge (or infinite) stops at the bound.
    if (length >= double(NUMBER_OF_PIXELS_PER_SEGMENT_FOR_ARC) * MAXIMUM_NUMBER_OF_SEGMENTS_FOR_ARC_ON_SCREEN)
        return MAXIMUM_NUMBER_OF_SEGMENTS_FOR_ARC_ON_SCREEN;
    // The upper limit still matters just below that bound: a length of 511 rounds to 128, and the
    // added 1 would give 129.
    return std::clamp(qRound(length / NUMBER_OF_PIXELS_PER_SEGMENT_FOR_ARC) + 1, MINIMUM_NUMBER_OF_SEGMENTS_FOR_ARC,
                      MAXIMUM_NUMBER_OF_SEGMENTS_FOR_ARC_ON_SCREEN);
}


double ZqAbstractShape::screenScale(const QQuickItem& item)
{
    bool invertible = false;
    // Maps item coordinates to the scene. (m11, m12) and (m21, m22) are the images of the unit x
    // and y axes, so hypot() gives their lengths whatever the rotation: scaled by 2 and turned by
    // 90 degrees, the x axis becomes (0, 2), still of length 2.
    const QTransform transform = item.itemTransform(nullptr, &invertible);
    double scale = std::max(std::hypot(transform.m11(), transform.m12()), std::hypot(transform.m21(), transform.m22()));
    if (const QQuickWindow* window = item.window())
        scale *= window->effectiveDevicePixelRatio();
    return std::isfinite(scale) ? scale : 1.0;
}


void ZqAbstractShape::componentComplete()
{
    // The base call comes first because it makes isComponentComplete() true. Marks made earlier
    // returned without scheduling a polish, so the one requested here picks them up.
    QQuickItem::componentComplete();
    // The vertices come from the final initial values, once.
    polish();
    Q_EMIT isCompletedChanged();
}


void ZqAbstractShape::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    // The vertices are in item coordinates, so a position change alone leaves them valid.
    if (newGeometry.size() != oldGeometry.size())
        needToComputeVertices();
    QQuickItem::geometryChange(newGeometry, oldGeometry);
}


void ZqAbstractShape::itemChange(ItemChange change, const ItemChangeData& value)
{
    // Hiding the item marks nothing. Marks made while it was hidden scheduled no work, so showing
    // it has to request the polish and repaint again.
    QQuickItem::itemChange(change, value);
    // Showing the item applies what changed while it was hidden.
    if (((change == QQuickItem::ItemVisibleHasChanged) && value.boolValue)
        || (change == QQuickItem::ItemAntialiasingHasChanged))
        needToComputeVertices();
}


void ZqAbstractShape::updatePolish()
{
    QQuickItem::updatePolish();
    if (!_verticesDirty)
        return;
    // Cleared before the computation, so a mark made while _computeVertices() runs is kept for a
    // later polish instead of being lost.
    _verticesDirty = false;
    _computeVertices();
    // Hands the new lists on to the paint step, which would otherwise find nothing stale and keep
    // the old triangles.
    _geometryNodesDirty = true;
}


void ZqAbstractShape::updateGeometryNodes()
{
    // Raised before the visibility check, so a change to a hidden item is remembered and applied
    // at the first paint after it is shown.
    _geometryNodesDirty = true;
    if (_isCompleteAndVisible())
        update();
}


void ZqAbstractShape::updateMaterials()
{
    _materialsDirty = true;
    if (_isCompleteAndVisible())
        update();
}


void ZqAbstractShape::updateMaterialsAndGeometryNodes()
{
    _materialsDirty = true;
    _geometryNodesDirty = true;
    if (_isCompleteAndVisible())
        update();
}


void ZqAbstractShape::needToComputeVertices()
{
    _verticesDirty = true;
    if (!_isCompleteAndVisible())
        return;
    // Both requests are needed: polish() leads to new vertex lists, update() leads to the paint
    // step that copies them into the nodes.
    polish();
    update();
}


bool ZqAbstractShape::_isCompleteAndVisible() const
{
    return isComponentComplete() && isVisible();
}


bool ZqAbstractShape::_setColor(QColor& member, const QColor& value)
{
    if (value == member)
        return false;
    // Read before the member is overwritten. Opaque red to opaque blue refreshes only the
    // materials, while alpha 255 to 0, or back, also refreshes the geometries.
    const bool wasTransparent = (member.alpha() == 0);
    member = value;
    if (wasTransparent == (value.alpha() == 0))
        updateMaterials();
    else
        updateMaterialsAndGeometryNodes();
    return true;
}


void ZqAbstractShape::_setFlatGeometry(QSGGeometryNode& node, const QList<QPointF>& points)
{
    QSGGeometry* geometry = node.geometry();
    const int count = static_cast<int>(points.size());
    // Each vertex is rewritten below, so a buffer of the right size can be reused as it is.
    if (geometry->vertexCount() != count)
        geometry->allocate(count, 0);
    QSGGeometry::Point2D* vertex = geometry->vertexDataAsPoint2D();
    for (const QPointF& point : points)
        (vertex++)->set(static_cast<float>(point.x()), static_cast<float>(point.y()));
    node.markDirty(QSGNode::DirtyGeometry);
}


void ZqAbstractShape::_setColoredGeometry(QSGGeometryNode& node, const QList<ZqVertexPair>& vertices,
                                          const QColor& color, const QList<ZqVertexPair>* moreVertices)
{
    QSGGeometry* geometry = node.geometry();
    const int count = static_cast<int>(vertices.size() + ((moreVertices != nullptr) ? moreVertices->size() : 0));
    // Read before allocate() changes it, since the test for a formerly empty geometry further down
    // depends on it.
    const int previousCount = geometry->vertexCount();
    if (previousCount != count)
        geometry->allocate(count, 0);
    QSGGeometry::ColoredPoint2D* vertex = geometry->vertexDataAsColoredPoint2D();
    s_zqShapeWriteColored(vertex, vertices, color);
    if (moreVertices != nullptr)
        s_zqShapeWriteColored(vertex + vertices.size(), *moreVertices, color);

    if ((previousCount == 0) && (count > 0))
        node.markDirty(QSGNode::DirtyMaterial);
    node.markDirty(QSGNode::DirtyGeometry);
}


void ZqAbstractShape::_setIndexedColoredGeometry(QSGGeometryNode& node, const QList<ZqVertexPair>& vertices,
                                                 const QColor& color, const QList<ZqVertexPair>* moreVertices)
{
    // Per-thread scratch list. resize() may leave old vertices in it, but the two writes below
    // cover the whole length: the first list, then the second right behind it.
    thread_local std::vector<QSGGeometry::ColoredPoint2D> triangles;
    triangles.resize(static_cast<size_t>(vertices.size() + ((moreVertices != nullptr) ? moreVertices->size() : 0)));
    s_zqShapeWriteColored(triangles.data(), vertices, color);
    if (moreVertices != nullptr)
        s_zqShapeWriteColored(triangles.data() + vertices.size(), *moreVertices, color);
    // Has to be taken before the store, which replaces the count.
    const int previousCount = node.geometry()->vertexCount();
    s_zqShapeStoreIndexed(*node.geometry(), triangles);
    if ((previousCount == 0) && !triangles.empty())
        node.markDirty(QSGNode::DirtyMaterial);
    node.markDirty(QSGNode::DirtyGeometry);
}


QSGNode* ZqAbstractShape::_updateFlatFuzzyOutlineNode(QSGNode* oldNode, const FlatFuzzyOutline& outline)
{
    // The cast relies on the old node being one that this method returned earlier.
    auto* node = static_cast<ZqQSGFuzzyNode*>(oldNode);
    if ((node != nullptr) && !_geometryNodesDirty && !_materialsDirty)
        return node;
    if (node == nullptr) {
        node = new ZqQSGFuzzyNode;
        // A new node holds neither colours nor triangles, so both steps must run whatever the
        // flags said.
        _materialsDirty = true;
        _geometryNodesDirty = true;
    }

    const QColor& fillColor = outline.fillColor;
    const QColor* borderColor = outline.borderColor;
    if (_materialsDirty) {
        static_cast<QSGFlatColorMaterial*>(node->fillNode().material())->setColor(fillColor);
        node->fillNode().markDirty(QSGNode::DirtyMaterial);
        if (borderColor != nullptr) {
            static_cast<QSGFlatColorMaterial*>(node->borderNode().material())->setColor(*borderColor);
            node->borderNode().markDirty(QSGNode::DirtyMaterial);
        }
        _materialsDirty = false;
        // The bands, the fuzzy contour and the opaque node carry their colour in the vertices, so
        // a colour change has to rewrite the geometries too. From here on every geometry is
        // refilled.
        _geometryNodesDirty = true;
    }

    const bool aa = antialiasing();
    const bool fillDrawn = (fillColor.alpha() != 0);
    const bool borderDrawn = (borderColor != nullptr) && (borderColor->alpha() != 0);
    static const QList<ZqVertexPair> s_noVertices;

    // An opaque fill inside an opaque border: both in the opaque node, one element for the
    // renderer's opaque pass instead of two.
    const bool bordered = borderDrawn && !outline.borderVertices->isEmpty();
    // A border colour that is not fully transparent requires a border vertex list. If either alpha
    // is 254, for example, fill and border stay in their own nodes.
    const bool opaqueTogether = (outline.fillInsideBorder != nullptr) && fillDrawn && bordered
                                && (fillColor.alpha() == 255) && (borderColor->alpha() == 255);
    {
        thread_local std::vector<QSGGeometry::ColoredPoint2D> opaque;
        opaque.clear();
        if (opaqueTogether) {
            const auto append = [](const QColor& color, float x, float y) {
                opaque.emplace_back();
                opaque.back().set(x, y, static_cast<uchar>(color.red()), static_cast<uchar>(color.green()),
                                  static_cast<uchar>(color.blue()), 255);
            };
            // The fill goes first, then the border. At alpha 255 premultiplying changes nothing,
            // so the colour components are copied directly, and the flags of the border vertices
            // are not looked at.
            for (const QPointF& point : *outline.fillInsideBorder)
                append(fillColor, static_cast<float>(point.x()), static_cast<float>(point.y()));
            for (const ZqVertexPair& pair : *outline.borderVertices)
                append(*borderColor, static_cast<float>(pair.first.x()), static_cast<float>(pair.first.y()));
        }
        QSGGeometryNode& opaqueNode = node->opaqueNode();
        const int previousCount = opaqueNode.geometry()->vertexCount();
        // Runs even when nothing was appended: the empty list removes the triangles of an earlier
        // paint in which both parts were opaque.
        s_zqShapeStoreIndexed(*opaqueNode.geometry(), opaque);
        if ((previousCount == 0) && !opaque.empty())
            opaqueNode.markDirty(QSGNode::DirtyMaterial);
        opaqueNode.markDirty(QSGNode::DirtyGeometry);
    }

    // The fill: a fan from the centre over the closed outline. Every part is stored as
    // indexed triangles (a fan or a band shares most of its vertices).
    thread_local std::vector<QSGGeometry::Point2D> flat;
    flat.clear();
    const QList<QPointF>& contour = *outline.contour;
    const qsizetype n = contour.size();
    if (fillDrawn && !opaqueTogether && (n > 0)) {
        // One triangle per contour edge. A contour of 4 points gives 12 list entries, stored as 5
        // vertices and 12 indices. On a long contour the centre drops out of the search window and
        // is stored again from time to time.
        flat.resize(static_cast<size_t>(3 * n));
        QSGGeometry::Point2D* vertex = flat.data();
        const float cx = static_cast<float>(outline.fillCenter.x());
        const float cy = static_cast<float>(outline.fillCenter.y());
        for (qsizetype i = 1; i <= n; ++i) {
            const QPointF& from = contour.at(i - 1);
            // At i = n the index wraps to 0, so the last triangle closes the outline back to its
            // first point.
            const QPointF& to = contour.at(i % n);
            (vertex++)->set(static_cast<float>(from.x()), static_cast<float>(from.y()));
            (vertex++)->set(cx, cy);
            (vertex++)->set(static_cast<float>(to.x()), static_cast<float>(to.y()));
        }
    }
    // The list is empty when the fill is transparent, is drawn in the opaque node or has no
    // contour; storing it then clears the fill node.
    s_zqShapeStoreIndexed(*node->fillNode().geometry(), flat);
    node->fillNode().markDirty(QSGNode::DirtyGeometry);
    // Where the border's bands follow the fill's band, an opaque border covers it exactly:
    // drawn under it, the fill's band only blended the edge twice (and cost one more
    // alpha-blended geometry per item).
    const bool fillBandCovered =
        outline.borderBandsFollowFillBand && bordered && (borderColor->alpha() == 255);
    // The opaque node takes over only the solid triangles, so the bands are handled here and below
    // in either case. Under a translucent border the fill keeps its own band.
    _setIndexedColoredGeometry(node->fillAntialiasingNode(),
                               (aa && fillDrawn && !fillBandCovered) ? *outline.fillAntialiasingVertices
                                                                     : s_noVertices,
                               fillColor);

    flat.clear();
    if (borderDrawn && !opaqueTogether) {
        flat.resize(static_cast<size_t>(outline.borderVertices->size()));
        QSGGeometry::Point2D* vertex = flat.data();
        for (const ZqVertexPair& pair : *outline.borderVertices)
            (vertex++)->set(static_cast<float>(pair.first.x()), static_cast<float>(pair.first.y()));
    }
    // As with the fill, an empty list clears whatever the node drew before.
    s_zqShapeStoreIndexed(*node->borderNode().geometry(), flat);
    node->borderNode().markDirty(QSGNode::DirtyGeometry);
    // The border's bands: the fill's band (in the border colour) first where they follow it.
    const QColor drawnBorderColor = borderDrawn ? *borderColor : QColor(Qt::transparent);
    if (aa && borderDrawn && outline.borderBandsFollowFillBand)
        _setIndexedColoredGeometry(node->borderAntialiasingNode(), *outline.fillAntialiasingVertices,
                                   drawnBorderColor, outline.borderAntialiasingVertices);
    else
        _setIndexedColoredGeometry(node->borderAntialiasingNode(),
                                   (aa && borderDrawn) ? *outline.borderAntialiasingVertices : s_noVertices,
                                   drawnBorderColor);

    // A radius of 0 counts as a halo below the fill; only a negative one puts the contour above
    // it.
    node->setFuzzyContourIsBelowFill(outline.fuzzyRadius >= 0.0);
    // An inner shadow also covers the fill's fringe.
    const bool shadowOverFringe = aa && (outline.fuzzyRadius < 0.0) && !outline.fuzzyVertices->isEmpty();
    // The fringe vertices are written in the fuzzy colour behind the shadow's own, in the same
    // geometry. With a transparent fuzzy colour the node is emptied.
    if (outline.fuzzyColor.alpha() != 0)
        _setIndexedColoredGeometry(node->fuzzyContourNode(), *outline.fuzzyVertices, outline.fuzzyColor,
                                   shadowOverFringe ? outline.fillAntialiasingVertices : nullptr);
    else
        _setIndexedColoredGeometry(node->fuzzyContourNode(), s_noVertices, outline.fuzzyColor);
    node->showOnlyDrawnParts();

    // Cleared last, once all parts are filled. Until something is marked stale again, the early
    // return at the top hands back the node untouched.
    _geometryNodesDirty = false;
    return node;
}
