#include "framegeometry.h"

#include <cmath>

#include <QtCore/qmath.h>

#include <ZqQuick/graphics/shapes/zqabstractshape.h>

void FrameGeometry::appendBand(QList<QPointF>& triangles, double x1, double x2, double y1, double y2)
{
    triangles << QPointF(x1, y1) << QPointF(x2, y1) << QPointF(x1, y2);
    triangles << QPointF(x1, y2) << QPointF(x2, y1) << QPointF(x2, y2);
}


void FrameGeometry::appendQuad(QList<QPointF>& triangles, const QPointF& p1, const QPointF& p2, const QPointF& p3,
                               const QPointF& p4)
{
    triangles << p1 << p2 << p3;
    triangles << p3 << p4 << p1;
}


void FrameGeometry::appendCornerRing(QList<QPointF>& triangles, const QPointF& center, double startAngle,
                                     double radius, double width)
{
    const double quarterTurn = M_PI / 2.0;
    const int n = ZqAbstractShape::numberOfSegmentsForArc(radius, quarterTurn);
    const double step = quarterTurn / n;
    const double innerRadius = radius - width;
    // The same table-based sines as the rectangle's outline, so that the ring sits on it.
    QPointF outerPrevious = center + radius * QPointF(qFastCos(startAngle), qFastSin(startAngle));
    QPointF innerPrevious = center + innerRadius * QPointF(qFastCos(startAngle), qFastSin(startAngle));
    for (int k = 1; k <= n; ++k) {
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
    return std::abs(value) <= 1e-12;
}
