/*
 * Stateless helpers for the frames: some append triangles to a caller's list, some normalise
 * lengths and corner radii, one turns a closed contour into its fuzzy band and one creates an
 * empty scene graph node. The append functions only add, so several pieces can be collected in one
 * list and drawn together.
 */
#include "framegeometry.h"

#include <algorithm>
#include <cmath>

#include <QSGFlatColorMaterial>
#include <QSGGeometry>
#include <QSGGeometryNode>
#include <QtCore/qmath.h>

#include <ZqQuick/graphics/shapes/zqabstractroundedshape.h>

void FrameGeometry::appendBand(QList<QPointF>& triangles, double x1, double x2, double y1, double y2)
{
    triangles << QPointF(x1, y1) << QPointF(x2, y1) << QPointF(x1, y2);
    triangles << QPointF(x1, y2) << QPointF(x2, y1) << QPointF(x2, y2);
}


void FrameGeometry::appendQuad(QList<QPointF>& triangles, const QPointF& p1, const QPointF& p2, const QPointF& p3,
                               const QPointF& p4)
{
    // Split along p1-p3, so the points must come in order around the quad.
    triangles << p1 << p2 << p3;
    triangles << p3 << p4 << p1;
}


void FrameGeometry::appendCornerRing(QList<QPointF>& triangles, const QPointF& center, double startAngle,
                                     double radius, double width)
{
    const double quarterTurn = M_PI / 2.0;
    const int n = ZqAbstractShape::numberOfSegmentsForArc(radius, quarterTurn);
    const double step = quarterTurn / n;
    // Negative when the width exceeds the radius: radius 4 and width 6 give -2, which puts the
    // inner points 2 units past the centre on the opposite side.
    const double innerRadius = radius - width;
    // The same table-based sines as the rectangle's outline, so that the ring sits on it.
    QPointF outerPrevious = center + radius * QPointF(qFastCos(startAngle), qFastSin(startAngle));
    QPointF innerPrevious = center + innerRadius * QPointF(qFastCos(startAngle), qFastSin(startAngle));
    for (int k = 1; k <= n; ++k) {
        // Computed from k instead of summed up, so rounding errors do not grow along the arc.
        const double angle = startAngle + k * step;
        const QPointF direction(qFastCos(angle), qFastSin(angle));
        const QPointF outer = center + radius * direction;
        const QPointF inner = center + innerRadius * direction;
        triangles << outerPrevious << innerPrevious << outer;
        triangles << outer << innerPrevious << inner;
        outerPrevious = outer;
        innerPrevious = inner;
    }
}


bool FrameGeometry::isZero(double value)
{
    // An absolute bound, because a relative one is useless next to 0. NaN does not count as zero.
    return std::abs(value) <= 1e-12;
}


bool FrameGeometry::storeLength(double& member, double value)
{
    // NaN also fails the test and becomes 0.
    const double length = (value > 0.0) ? value : 0.0;
    if (qFuzzyCompare(length, member))
        return false;
    member = length;
    return true;
}


ZqGraphicsHelpers::CornerRadii FrameGeometry::safeCornerRadii(const ZqAbstractRoundedShape& shape)
{
    return ZqGraphicsHelpers::computeSafeCornerRadii(shape.width(), shape.height(), shape.topLeftRadius(),
                                                     shape.topRightRadius(), shape.bottomRightRadius(),
                                                     shape.bottomLeftRadius());
}


bool FrameGeometry::isSharp(const ZqGraphicsHelpers::CornerRadii& radii)
{
    return isZero(radii.topLeft) && isZero(radii.topRight) && isZero(radii.bottomRight) && isZero(radii.bottomLeft);
}


QList<ZqVertexPair> FrameGeometry::fuzzyContourVertices(const QList<QPointF>& contour, double fuzzyRadius,
                                                        double width, double height)
{
    if (isZero(fuzzyRadius))
        return {};
    if (fuzzyRadius >= 0.0)
        return ZqTriangulationHelpers::computeVerticesForExteriorOffsetContour(contour, fuzzyRadius, true);
    // Order matters: a halo is wanted for an empty shape too, so the size is checked only for the
    // inner shadow.
    if (isZero(width) || isZero(height))
        return {};
    // A radius of -30 on a 40 x 20 shape gives a depth of 10.
    const double depth = std::min(-fuzzyRadius, std::min(width, height) / 2.0);
    return ZqTriangulationHelpers::computeVerticesForInteriorOffsetContour(contour, depth, true);
}


QSGGeometryNode* FrameGeometry::createFlatTrianglesNode()
{
    auto* node = new QSGGeometryNode;
    auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 0, 0, QSGGeometry::UnsignedShortType);
    geometry->setDrawingMode(QSGGeometry::DrawTriangles);
    node->setGeometry(geometry);
    node->setMaterial(new QSGFlatColorMaterial);
    // Without these flags, deleting the node would leave the geometry and material behind.
    node->setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
    return node;
}
