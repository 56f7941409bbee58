/*
 * Keeps each outline twice, as a QPainterPath in SVG coordinates and as the SVG text that QML
 * reads, and derives the fill path in item coordinates from the first. Setters that receive text
 * parse it into the source; a drawing command changes the source first and then stores the longer
 * text, which refreshes the fill path and emits the change signal unless the item is frozen. That
 * order matters, since the refresh reads the source and not the text. Path and polyline share the
 * fitting step, which either moves and sizes the item to the source bounds or scales the source
 * into the item.
 */
#include "zqsvgvectorpathitems.h"

#include <algorithm>

#include <ZqQuick/graphics/shapes/zqgraphicshelpers.h>
#include <ZqQuick/zqquickgeneral.h>

namespace {
// The fill path of a free-form item: the source placed by its SVG coordinates (the item
// moves and sizes itself) or fitted into the item.
QPainterPath s_zqsvgpathFit(QQuickItem& item, const QPainterPath& source, bool useSvgGeometry, bool keepAspectRatio)
{
    // QPainterPath also counts a lone move as empty. The item then keeps the position and implicit
    // size of its last non-empty outline.
    if (source.isEmpty())
        return QPainterPath();
    if (!useSvgGeometry)
        return ZqGraphicsHelpers::resizeQPainterPath(source, 0, 0, item.width(), item.height(), keepAspectRatio);
    const QRectF bounds = source.boundingRect();
    // The item takes over the offset that the translation below removes from the path: bounds at
    // 10,20 put the item at 10,20 and let the outline start at 0,0.
    item.setPosition(bounds.topLeft());
    // The minimums keep a flat outline, such as a horizontal line with bounds of height 0, from
    // dropping below the base class's smallest implicit size.
    item.setImplicitWidth(std::max(bounds.width(), ZqSvgVectorShapeItem::VECTOR_SHAPE_MINIMUM_IMPLICIT_WIDTH));
    item.setImplicitHeight(std::max(bounds.height(), ZqSvgVectorShapeItem::VECTOR_SHAPE_MINIMUM_IMPLICIT_HEIGHT));
    return source.translated(-bounds.topLeft());
}

// Compares sizes only, so a pure move of the item does not cause a refit.
bool s_zqsvgpathSizeChanged(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    return !qFuzzyCompare(newGeometry.width(), oldGeometry.width())
           || !qFuzzyCompare(newGeometry.height(), oldGeometry.height());
}

QString s_zqsvgpathNumber(double value)
{
    // Ten significant digits hide binary rounding noise, so 0.1 + 0.2 is written as 0.3. The text
    // can therefore be slightly less precise than the source path.
    return QString::number(value, 'g', 10);
}

QString s_zqsvgpathPoint(double x, double y)
{
    return s_zqsvgpathNumber(x) + QLatin1Char(',') + s_zqsvgpathNumber(y);
}

QString s_zqsvgpathLetter(char absolute, bool isAbsolute)
{
    // SVG marks relative commands by lower case: 'M' with isAbsolute false gives " m". The leading
    // space separates the command from the text before it.
    return QStringLiteral(" ") + QLatin1Char(isAbsolute ? absolute : char(absolute - 'A' + 'a'));
}
} // namespace

// A command needs a current point: on an empty source path it only warns.
#define ZQ_SVG_PATH_REQUIRE_START(message)                                                                             \
    if (_sourcePath.elementCount() == 0) {                                                                             \
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << message;                                                           \
        return;                                                                                                        \
    }

// --- path ---

ZqSvgVectorPathItem::ZqSvgVectorPathItem(QQuickItem* parent) : ZqSvgVectorFillableShapeItem(parent) {}

QString ZqSvgVectorPathItem::_realToString(double value)
{
    return s_zqsvgpathNumber(value);
}

void ZqSvgVectorPathItem::setpath(const QString& value)
{
    if (_path == value)
        return;
    _path = value;
    // Parses and applies at once, even while frozen; only the incremental commands wait for
    // unfreezePath.
    _sourcePath = ZqGraphicsHelpers::convertSVGPath(value);
    updateFillPath();
    emit pathChanged();
}

void ZqSvgVectorPathItem::setuseSvgGeometry(bool value)
{
    if (_useSvgGeometry == value)
        return;
    _useSvgGeometry = value;
    updateFillPath();
    emit useSvgGeometryChanged();
}

void ZqSvgVectorPathItem::setkeepAspectRatio(bool value)
{
    if (_keepAspectRatio == value)
        return;
    _keepAspectRatio = value;
    updateFillPath();
    emit keepAspectRatioChanged();
}

void ZqSvgVectorPathItem::_innerSetPath(const QString& value)
{
    _path = value;
    // The text is already stored at this point, so a frozen item loses nothing: unfreezePath
    // rebuilds from the source and emits the signal that is skipped here.
    if (_frozen)
        return;
    updateFillPath();
    emit pathChanged();
}

void ZqSvgVectorPathItem::_appendText(const QString& text)
{
    _innerSetPath(_path + text);
}

QPointF ZqSvgVectorPathItem::_origin(bool isAbsolute) const
{
    // A zero origin lets callers add it unconditionally. It also makes a relative move on an empty
    // path act as an absolute one, as SVG requires.
    if (isAbsolute || _sourcePath.elementCount() == 0)
        return QPointF();
    // A curve stores its control points before its end point, so the last element is the current
    // point after curves too.
    return _sourcePath.elementAt(_sourcePath.elementCount() - 1);
}

void ZqSvgVectorPathItem::freezePath()
{
    _frozen = true;
}

void ZqSvgVectorPathItem::unfreezePath()
{
    if (!_frozen)
        return;
    _frozen = false;
    // One refresh covers all commands given while frozen. It runs before the signal so that
    // handlers see the item already updated.
    updateFillPath();
    emit pathChanged();
}

void ZqSvgVectorPathItem::closePath()
{
    ZQ_SVG_PATH_REQUIRE_START("warning: can not close an empty path")
    _sourcePath.closeSubpath();
    // Needs no separating space, as a letter ends the number before it: a move to 0,0, a line to
    // 10,5 and a close give " M0,0 L10,5Z".
    _appendText(QStringLiteral("Z"));
}

void ZqSvgVectorPathItem::moveTo(double x, double y, bool isAbsolute)
{
    // The one drawing command without a start check, because it creates the current point. The
    // origin is read before moveTo changes the last element.
    _sourcePath.moveTo(_origin(isAbsolute) + QPointF(x, y));
    _appendText(s_zqsvgpathLetter('M', isAbsolute) + s_zqsvgpathPoint(x, y));
}

void ZqSvgVectorPathItem::lineTo(double x, double y, bool isAbsolute)
{
    ZQ_SVG_PATH_REQUIRE_START("warning: Path can not can not start with a lineTo command")
    _sourcePath.lineTo(_origin(isAbsolute) + QPointF(x, y));
    _appendText(s_zqsvgpathLetter('L', isAbsolute) + s_zqsvgpathPoint(x, y));
}

void ZqSvgVectorPathItem::horizontalLineTo(double x, bool isAbsolute)
{
    ZQ_SVG_PATH_REQUIRE_START("warning: Path can not start with an horizontalLineTo command")
    const QPointF last = _sourcePath.elementAt(_sourcePath.elementCount() - 1);
    // Only x depends on the mode, while y stays that of the current point: from 10,20 a relative 5
    // leads to 15,20 and an absolute 5 to 5,20.
    _sourcePath.lineTo(x + _origin(isAbsolute).x(), last.y());
    _appendText(s_zqsvgpathLetter('H', isAbsolute) + s_zqsvgpathNumber(x));
}

void ZqSvgVectorPathItem::verticalLineTo(double y, bool isAbsolute)
{
    ZQ_SVG_PATH_REQUIRE_START("warning: Path can not start with a verticalLineTo command")
    const QPointF last = _sourcePath.elementAt(_sourcePath.elementCount() - 1);
    _sourcePath.lineTo(last.x(), y + _origin(isAbsolute).y());
    _appendText(s_zqsvgpathLetter('V', isAbsolute) + s_zqsvgpathNumber(y));
}

void ZqSvgVectorPathItem::bezierCurveTo(double x1, double y1, double x2, double y2, double x, double y,
                                        bool isAbsolute)
{
    // The origin is read once, before the curve is added, because all three points of a relative
    // curve are offsets from its start. From 10,10 the offsets 1,2 3,4 5,6 give the control points
    // 11,12 and 13,14 and the end 15,16.
    ZQ_SVG_PATH_REQUIRE_START("warning: Path can not start with a bezierCurveTo command")
    const QPointF origin = _origin(isAbsolute);
    _sourcePath.cubicTo(origin + QPointF(x1, y1), origin + QPointF(x2, y2), origin + QPointF(x, y));
    _appendText(s_zqsvgpathLetter('C', isAbsolute) + s_zqsvgpathPoint(x1, y1) + QLatin1Char(' ')
                + s_zqsvgpathPoint(x2, y2) + QLatin1Char(' ') + s_zqsvgpathPoint(x, y));
}

void ZqSvgVectorPathItem::quadraticCurveTo(double x1, double y1, double x, double y, bool isAbsolute)
{
    ZQ_SVG_PATH_REQUIRE_START("warning: Path can not start with a quadraticCurveTo command")
    const QPointF origin = _origin(isAbsolute);
    // QPainterPath stores this as a cubic curve, so the quadratic control point survives in the
    // text but not as an element of the source.
    _sourcePath.quadTo(origin + QPointF(x1, y1), origin + QPointF(x, y));
    _appendText(s_zqsvgpathLetter('Q', isAbsolute) + s_zqsvgpathPoint(x1, y1) + QLatin1Char(' ')
                + s_zqsvgpathPoint(x, y));
}

// The smooth curves mirror the previous control point: the whole text is parsed again.
void ZqSvgVectorPathItem::smoothBezierCurveTo(double x2, double y2, double x, double y, bool isAbsolute)
{
    ZQ_SVG_PATH_REQUIRE_START("warning: Path can not start with a smoothBezierCurveTo command")
    const QString text = _path + s_zqsvgpathLetter('S', isAbsolute) + s_zqsvgpathPoint(x2, y2) + QLatin1Char(' ')
                         + s_zqsvgpathPoint(x, y);
    // Replaces the whole source, so earlier coordinates take on the rounding of the text, and the
    // cost grows with the length of the path.
    _sourcePath = ZqGraphicsHelpers::convertSVGPath(text);
    _innerSetPath(text);
}

void ZqSvgVectorPathItem::smoothQuadraticCurveTo(double x, double y, bool isAbsolute)
{
    ZQ_SVG_PATH_REQUIRE_START("warning: Path can not start with a smoothQuadraticCurveTo command")
    const QString text = _path + s_zqsvgpathLetter('T', isAbsolute) + s_zqsvgpathPoint(x, y);
    _sourcePath = ZqGraphicsHelpers::convertSVGPath(text);
    _innerSetPath(text);
}

void ZqSvgVectorPathItem::arcTo(double rx, double ry, double xAxisRotation, bool largeArcFlag, bool sweepFlag,
                                double x, double y, bool isAbsolute)
{
    // The current point is copied before the arc is appended, since pathArc needs both ends and
    // changes the path it is given.
    ZQ_SVG_PATH_REQUIRE_START("warning: Path can not start with an arcTo command")
    const QPointF last = _sourcePath.elementAt(_sourcePath.elementCount() - 1);
    const QPointF end = _origin(isAbsolute) + QPointF(x, y);
    ZqGraphicsHelpers::pathArc(_sourcePath, rx, ry, xAxisRotation, largeArcFlag ? 1 : 0, sweepFlag ? 1 : 0, end.x(),
                               end.y(), last.x(), last.y());
    // Arc numbers keep 6 significant digits where the other commands keep 10: 1234.5678 is written
    // as 1234.57. The text holds x and y as passed in, relative or not, while the source received
    // the absolute end.
    const auto number6 = [](double value) { return QString::number(value, 'g', 6); };
    _appendText(s_zqsvgpathLetter('A', isAbsolute) + number6(rx) + QLatin1Char(',') + number6(ry) + QLatin1Char(' ')
                + number6(xAxisRotation) + QLatin1Char(' ') + QLatin1Char(largeArcFlag ? '1' : '0')
                + QLatin1Char(',') + QLatin1Char(sweepFlag ? '1' : '0') + QLatin1Char(' ') + number6(x)
                + QLatin1Char(',') + number6(y));
}

void ZqSvgVectorPathItem::clearPath()
{
    // With an empty source the refresh yields an empty fill path, but the item's position and
    // implicit size stay as they were.
    _sourcePath.clear();
    _innerSetPath(QString());
}

void ZqSvgVectorPathItem::addPath(const QString& svgPath)
{
    if (svgPath.isEmpty())
        return;
    // Parsed on its own first, so that text without a usable element is rejected before the source
    // or the stored text is touched.
    const QPainterPath added = ZqGraphicsHelpers::convertSVGPath(svgPath);
    if (added.elementCount() == 0) {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: invalid SVG path '" << svgPath << "'";
        return;
    }
    _sourcePath.addPath(added);
    _appendText(QLatin1Char(' ') + svgPath);
}

void ZqSvgVectorPathItem::_updateFillPath()
{
    // Starts from the unscaled source each time, so repeated resizes do not add up rounding
    // errors.
    _fillPath = s_zqsvgpathFit(*this, _sourcePath, _useSvgGeometry, _keepAspectRatio);
}

void ZqSvgVectorPathItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    // With SVG geometry the size follows from the path, and the fitting step itself resizes the
    // item; refitting here would re-enter it from its own resize.
    if (!_useSvgGeometry && s_zqsvgpathSizeChanged(newGeometry, oldGeometry))
        updateFillPath();
    QQuickItem::geometryChange(newGeometry, oldGeometry);
}

#undef ZQ_SVG_PATH_REQUIRE_START

// --- polyline ---

ZqSvgVectorPolylineItem::ZqSvgVectorPolylineItem(QQuickItem* parent) : ZqSvgVectorFillableShapeItem(parent) {}

QString ZqSvgVectorPolylineItem::_realToString(double value)
{
    return s_zqsvgpathNumber(value);
}

QString ZqSvgVectorPolylineItem::_pathToString(const QPainterPath& path)
{
    QStringList positions;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        // Moves and lines are written alike, one pair per element: 0,0 and 10,5 become "0,0 10,5".
        positions.append(s_zqsvgpathPoint(element.x, element.y));
    }
    return positions.join(QLatin1Char(' '));
}

void ZqSvgVectorPolylineItem::setpoints(const QString& value)
{
    if (_points == value)
        return;
    _points = value;
    _sourcePath = ZqGraphicsHelpers::convertSVGPoints(value);
    updateFillPath();
    emit pointsChanged();
}

void ZqSvgVectorPolylineItem::setisClosed(bool value)
{
    if (_isClosed == value)
        return;
    _isClosed = value;
    // Only the fill path is rebuilt; the points text and the source do not depend on closing.
    updateFillPath();
    emit isClosedChanged();
}

void ZqSvgVectorPolylineItem::setuseSvgGeometry(bool value)
{
    if (_useSvgGeometry == value)
        return;
    _useSvgGeometry = value;
    updateFillPath();
    emit useSvgGeometryChanged();
}

void ZqSvgVectorPolylineItem::setkeepAspectRatio(bool value)
{
    if (_keepAspectRatio == value)
        return;
    _keepAspectRatio = value;
    updateFillPath();
    emit keepAspectRatioChanged();
}

void ZqSvgVectorPolylineItem::_innerSetPoints(const QString& value)
{
    _points = value;
    _changed();
}

void ZqSvgVectorPolylineItem::_changed()
{
    // Callers have already changed source and text, so returning here only postpones the refresh
    // to unfreezePoints.
    if (_frozen)
        return;
    updateFillPath();
    emit pointsChanged();
}

void ZqSvgVectorPolylineItem::freezePoints()
{
    _frozen = true;
}

void ZqSvgVectorPolylineItem::unfreezePoints()
{
    if (!_frozen)
        return;
    _frozen = false;
    _changed();
}

void ZqSvgVectorPolylineItem::addPoints(const QString& points)
{
    if (points.isEmpty())
        return;
    const QPainterPath added = ZqGraphicsHelpers::convertSVGPoints(points);
    // Checked before merging, so rejected text leaves the existing points unchanged.
    if (added.elementCount() == 0) {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: invalid SVG points value '" << points << "'";
        return;
    }
    _sourcePath.addPath(added);
    _innerSetPoints(_points + QLatin1Char(' ') + points);
}

void ZqSvgVectorPolylineItem::addPoint(double x, double y)
{
    // A line added to a path without elements would make QPainterPath start at 0,0 and draw an
    // extra segment from there, hence the move.
    if (_sourcePath.elementCount() == 0)
        _sourcePath.moveTo(x, y);
    else
        _sourcePath.lineTo(x, y);
    _innerSetPoints(_points + QLatin1Char(' ') + s_zqsvgpathPoint(x, y));
}

void ZqSvgVectorPolylineItem::setPointAt(int index, double x, double y)
{
    // Valid indexes run from 0 to the element count minus 1. Closing adds no index, as it never
    // reaches the source.
    if (index < 0 || index >= _sourcePath.elementCount()) {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: index (" << index << ") is out of bounds";
        return;
    }
    _sourcePath.setElementPositionAt(index, x, y);
    // The text is written anew from the source, which normalises its format: "0 0 10 5" with point
    // 1 set to 10,8 becomes "0,0 10,8".
    _innerSetPoints(_pathToString(_sourcePath));
}

void ZqSvgVectorPolylineItem::clearPoints()
{
    _sourcePath.clear();
    _innerSetPoints(QString());
}

void ZqSvgVectorPolylineItem::_updateFillPath()
{
    _fillPath = s_zqsvgpathFit(*this, _sourcePath, _useSvgGeometry, _keepAspectRatio);
    // Closes the derived path and not the source, so the closing segment shows up neither in the
    // points nor in later additions.
    if (_isClosed && !_fillPath.isEmpty())
        _fillPath.closeSubpath();
}

void ZqSvgVectorPolylineItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    if (!_useSvgGeometry && s_zqsvgpathSizeChanged(newGeometry, oldGeometry))
        updateFillPath();
    QQuickItem::geometryChange(newGeometry, oldGeometry);
}
