#ifndef ZQGRAPHICSHELPERS_H
#define ZQGRAPHICSHELPERS_H

#include <utility>

#include <QColor>
#include <QList>
#include <QObject>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <ZqQuick/graphics/shapes/zqitemorientation.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief Stateless geometry shared by the vector shapes, the SVG support and
 * the application's painting: SVG number lists, points and path data; stroke
 * dash arrays; rounded rectangles with four corner radii; widening, flattening,
 * resizing and cutting paths; angles of items that follow a path; bilinear
 * interpolation of the smooth-shading shapes.
 *
 * Every operation is static and thread-safe. Item coordinates have y pointing
 * down; a length within 1e-12 of 0 counts as 0. Angles read from QPainterPath
 * are degrees counter-clockwise; rotations returned for items are Qt Quick
 * rotations (degrees, clockwise).
 */
class ZQQUICK_EXPORT ZqGraphicsHelpers : public QObject
{
    Q_OBJECT

public:
    /// Radii of the four corners of a rectangle.
    struct CornerRadii
    {
        double topLeft = 0.0;
        double topRight = 0.0;
        double bottomRight = 0.0;
        double bottomLeft = 0.0;
    };

    ZqGraphicsHelpers();
    ~ZqGraphicsHelpers() override;

    /// The numbers of an SVG number list ("10,20 30-5"); the first character that
    /// cannot continue the list ends it.
    static QList<double> parseNumbersList(const QString& text);
    /// Appends SVG path data to @p path; false at an unknown command, whose
    /// predecessors stay drawn.
    static bool parsePathDataFast(const QString& data, QPainterPath& path);
    /// The path of SVG path data (empty for empty data).
    static QPainterPath convertSVGPath(const QString& data);
    /// The open polyline of SVG points ("x,y x,y..."); an odd last number is ignored.
    static QPainterPath convertSVGPoints(const QString& points);
    /// Adds the SVG elliptical arc from (currentX, currentY) to (x, y).
    static void pathArc(QPainterPath& path, double rx, double ry, double xAxisRotation, int largeArcFlag,
                        int sweepFlag, double x, double y, double currentX, double currentY);

    /// An SVG stroke-dasharray with an even count and without zero-length dash-and-gap
    /// pairs, numbers written with six significant digits; empty when nothing is drawn dashed.
    static QString cleanStrokeDasharray(const QString& dasharray);

    /// Radii that fit a @p width x @p height rectangle: two radii that together exceed
    /// a side shrink in proportion, each corner takes the stricter of its two sides.
    /// All 0 for an empty rectangle. Radii are expected to be at least 0.
    static CornerRadii computeSafeCornerRadii(double width, double height, double topLeft, double topRight,
                                              double bottomRight, double bottomLeft);
    static CornerRadii computeSafeCornerRadii(const QRectF& rect, double topLeft, double topRight,
                                              double bottomRight, double bottomLeft);
    /// The outline of @p rect with safe corner radii (addRect() when all are 0; empty for
    /// an empty rectangle), clockwise from the end of the top-left corner.
    static QPainterPath roundedRectangle(const QRectF& rect, double topLeft, double topRight, double bottomRight,
                                         double bottomLeft);
    /// The band of @p borderWidth (at most half the shorter side) inside that outline.
    static QPainterPath roundedRectangleBorder(const QRectF& rect, double topLeft, double topRight,
                                               double bottomRight, double bottomLeft, double borderWidth);

    /// @p path grown by @p width on every side (a copy for a width of 0 or less).
    static QPainterPath expandPath(const QPainterPath& path, double width, Qt::PenCapStyle cap,
                                   Qt::PenJoinStyle join);
    /// @p path with its curves flattened into straight segments.
    static QPainterPath optimizePath(const QPainterPath& path);
    /// @p path scaled and moved into the rectangle (x, y, width, height); with
    /// @p keepAspectRatio scaled evenly and centred in it.
    static QPainterPath resizeQPainterPath(const QPainterPath& path, double x, double y, double width, double height,
                                           bool keepAspectRatio);
    /**
     * @brief The part of @p path between two percents of its length (clamped to [0, 1]),
     * as a polyline of about one segment per 10 units (2 to 150 segments); the path
     * itself from 0 to 1. Empty, with a warning, when the start lies beyond the end.
     */
    static QPainterPath subpathBasedOnPercents(const QPainterPath& path, double startPercent, double endPercent);
    /// The same between two lengths (clamped to the path's length).
    static QPainterPath subpathBasedOnLengths(const QPainterPath& path, double startLength, double endLength);

    /// The point at @p percent (clamped to [0, 1]) of @p path and the rotation that makes
    /// the item side named by @p orientation lead along the path there.
    static std::pair<QPointF, double> positionAndAngleInDegreesAtPercent(const QPainterPath& path, double percent,
                                                                         ZqItemOrientation::Value orientation);
    static std::pair<QPointF, double> positionAndAngleInDegreesAtLength(const QPainterPath& path, double length,
                                                                        ZqItemOrientation::Value orientation);
    /// @p angle in [0, 360).
    static double normalizeAngleInDegrees(double angle);
    /// The angle equivalent to @p targetAngle that @p currentAngle reaches by turning at
    /// most 180 degrees (from 350 to 10: 370).
    static double shortestRotationInDegrees(double currentAngle, double targetAngle);

    /// Bilinear interpolation at (u, v) of the values at the corners top-left, top-right,
    /// bottom-right and bottom-left of a unit square.
    static QColor smoothQuadInterpolation(double u, double v, const QColor& topLeft, const QColor& topRight,
                                          const QColor& bottomRight, const QColor& bottomLeft);
    static double smoothQuadInterpolation(double u, double v, double topLeft, double topRight, double bottomRight,
                                          double bottomLeft);

    /// The two parameters of an antialiasing band for @p value, piecewise linear in it.
    static QPointF computeAntialiasingParameters(double value);

    /// Largest coordinate, in units of the triangulated geometry, that an outline may
    /// reach: Qt's triangulator works in fixed point and overflows beyond, and flattening
    /// and clipping outlines that large takes minutes. Far above any drawing on a screen.
    static const double MAXIMUM_TRIANGULATED_COORDINATE;
    /// Whether @p bounds grown by @p margin on every side and scaled by @p scale is finite
    /// and within MAXIMUM_TRIANGULATED_COORDINATE of the origin (true for an empty rectangle at the origin).
    static bool isWithinTriangulationRange(const QRectF& bounds, double margin, double scale);
    /// The same for the control points of @p path.
    static bool isWithinTriangulationRange(const QPainterPath& path, double margin, double scale);
};

#endif // ZQGRAPHICSHELPERS_H
