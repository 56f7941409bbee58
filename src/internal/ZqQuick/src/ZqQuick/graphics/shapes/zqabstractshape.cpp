#include "zqabstractshape.h"

#include <algorithm>
#include <cmath>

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


ZqAbstractShape::ZqAbstractShape(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(QQuickItem::ItemHasContents);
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
    if (!QQuickItem::contains(point) || _shapePath.isEmpty())
        return false;
    return _shapePath.contains(point);
}


int ZqAbstractShape::numberOfSegmentsForArc(double radius, double arcAngle)
{
    const double length = std::abs(radius) * std::abs(arcAngle);
    return std::max(MINIMUM_NUMBER_OF_SEGMENTS_FOR_ARC, qRound(length / NUMBER_OF_PIXELS_PER_SEGMENT_FOR_ARC) + 1);
}


int ZqAbstractShape::numberOfSegmentsForArcOnScreen(double radius, double arcAngle, double screenScale)
{
    const double length = std::abs(radius) * std::abs(arcAngle) * std::abs(screenScale);
    if (std::isnan(length))
        return MINIMUM_NUMBER_OF_SEGMENTS_FOR_ARC;
    // Compared before rounding: an arc shown huge (or infinite) stops at the bound.
    if (length >= double(NUMBER_OF_PIXELS_PER_SEGMENT_FOR_ARC) * MAXIMUM_NUMBER_OF_SEGMENTS_FOR_ARC_ON_SCREEN)
        return MAXIMUM_NUMBER_OF_SEGMENTS_FOR_ARC_ON_SCREEN;
    return std::clamp(qRound(length / NUMBER_OF_PIXELS_PER_SEGMENT_FOR_ARC) + 1, MINIMUM_NUMBER_OF_SEGMENTS_FOR_ARC,
                      MAXIMUM_NUMBER_OF_SEGMENTS_FOR_ARC_ON_SCREEN);
}


double ZqAbstractShape::screenScale(const QQuickItem& item)
{
    bool invertible = false;
    const QTransform transform = item.itemTransform(nullptr, &invertible);
    double scale = std::max(std::hypot(transform.m11(), transform.m12()), std::hypot(transform.m21(), transform.m22()));
    if (const QQuickWindow* window = item.window())
        scale *= window->effectiveDevicePixelRatio();
    return std::isfinite(scale) ? scale : 1.0;
}


void ZqAbstractShape::componentComplete()
{
    QQuickItem::componentComplete();
    // The vertices come from the final initial values, once.
    polish();
    Q_EMIT isCompletedChanged();
}


void ZqAbstractShape::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    if (newGeometry.size() != oldGeometry.size())
        needToComputeVertices();
    QQuickItem::geometryChange(newGeometry, oldGeometry);
}


void ZqAbstractShape::itemChange(ItemChange change, const ItemChangeData& value)
{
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
    _verticesDirty = false;
    _computeVertices();
    _geometryNodesDirty = true;
}


void ZqAbstractShape::updateGeometryNodes()
{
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
    const int previousCount = geometry->vertexCount();
    if (previousCount != count)
        geometry->allocate(count, 0);

    const float alpha = color.alphaF();
    const auto premultiplied = [alpha](float component) {
        return static_cast<uchar>(qRound(alpha * component * 255.0f));
    };
    const uchar r = premultiplied(color.redF());
    const uchar g = premultiplied(color.greenF());
    const uchar b = premultiplied(color.blueF());
    const uchar a = static_cast<uchar>(color.alpha());

    QSGGeometry::ColoredPoint2D* vertex = geometry->vertexDataAsColoredPoint2D();
    const auto copy = [&vertex, r, g, b, a](const QList<ZqVertexPair>& list) {
        for (const ZqVertexPair& pair : list) {
            const float x = static_cast<float>(pair.first.x());
            const float y = static_cast<float>(pair.first.y());
            if (pair.second)
                (vertex++)->set(x, y, 0, 0, 0, 0);
            else
                (vertex++)->set(x, y, r, g, b, a);
        }
    };
    copy(vertices);
    if (moreVertices != nullptr)
        copy(*moreVertices);

    if ((previousCount == 0) && (count > 0))
        node.markDirty(QSGNode::DirtyMaterial);
    node.markDirty(QSGNode::DirtyGeometry);
}


QSGNode* ZqAbstractShape::_updateFlatFuzzyOutlineNode(QSGNode* oldNode, const FlatFuzzyOutline& outline)
{
    auto* node = static_cast<ZqQSGFuzzyNode*>(oldNode);
    if ((node != nullptr) && !_geometryNodesDirty && !_materialsDirty)
        return node;
    if (node == nullptr) {
        node = new ZqQSGFuzzyNode;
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
        _geometryNodesDirty = true;
    }

    const bool aa = antialiasing();
    const bool fillDrawn = (fillColor.alpha() != 0);
    const bool borderDrawn = (borderColor != nullptr) && (borderColor->alpha() != 0);
    static const QList<ZqVertexPair> s_noVertices;

    // The fill: a fan from the centre over the closed outline.
    QList<QPointF> fill;
    const QList<QPointF>& contour = *outline.contour;
    const int n = static_cast<int>(contour.size());
    if (fillDrawn && (n > 0)) {
        fill.reserve(3 * n);
        for (int i = 1; i <= n; ++i)
            fill << contour.at(i - 1) << outline.fillCenter << contour.at(i % n);
    }
    _setFlatGeometry(node->fillNode(), fill);
    // Where the border's bands hold the fill's band, an opaque border covers it exactly:
    // drawn under it, the fill's band only blended the edge twice (and cost one more
    // alpha-blended geometry per item).
    const bool fillBandCovered = outline.borderBandsHoldFillBand && borderDrawn && (borderColor->alpha() == 255)
                                 && !outline.borderVertices->isEmpty();
    _setColoredGeometry(node->fillAntialiasingNode(),
                        (aa && fillDrawn && !fillBandCovered) ? *outline.fillAntialiasingVertices : s_noVertices,
                        fillColor);

    QList<QPointF> borderPoints;
    if (borderDrawn) {
        borderPoints.reserve(outline.borderVertices->size());
        for (const ZqVertexPair& pair : *outline.borderVertices)
            borderPoints << pair.first;
    }
    _setFlatGeometry(node->borderNode(), borderPoints);
    _setColoredGeometry(node->borderAntialiasingNode(),
                        (aa && borderDrawn) ? *outline.borderAntialiasingVertices : s_noVertices,
                        borderDrawn ? *borderColor : QColor(Qt::transparent));

    node->setFuzzyContourIsBelowFill(outline.fuzzyRadius >= 0.0);
    // An inner shadow also covers the fill's fringe.
    const bool shadowOverFringe = aa && (outline.fuzzyRadius < 0.0) && !outline.fuzzyVertices->isEmpty();
    if (outline.fuzzyColor.alpha() != 0)
        _setColoredGeometry(node->fuzzyContourNode(), *outline.fuzzyVertices, outline.fuzzyColor,
                            shadowOverFringe ? outline.fillAntialiasingVertices : nullptr);
    else
        _setColoredGeometry(node->fuzzyContourNode(), s_noVertices, outline.fuzzyColor);

    _geometryNodesDirty = false;
    return node;
}
