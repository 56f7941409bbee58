/*
 * Turns the outline that a subclass builds into three things in turn: a border area, a band for
 * hit testing and a scene-graph mesh. Each stage marks the next one stale, so a changed outline
 * reaches the stroke path and its hit-test band in one polish, and the mesh at the following
 * paint. Property changes enter this chain at the stage they affect: a new width rebuilds the
 * stroke, while a new colour touches only the node. Hit tests read the paths left by the last
 * polish. The helpers at the top parse the dash pattern, whose lengths are rescaled to the
 * stroker's width.
 */
#include "sketchshapeprimitive.h"

#include <QByteArray>
#include <QPainterPathStroker>

#include <ZqSketchQuick/geometry/zqsketchqpainterpathgeometrynode.h>
#include <ZqSketchQuick/misc/sketchnumbers_p.h>

namespace {

// Limited to ASCII because the reader narrows each accepted character to a char; QChar::isDigit()
// would also accept digits of other scripts.
bool sketchShapeIsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Reads one number of the SVG number syntax at @p pos and moves past it.
double sketchShapeReadNumber(const QString& text, qsizetype& pos)
{
    constexpr int maxLength = 255;
    QByteArray buffer;
    bool negative = false;
    bool hasExponent = false;
    const qsizetype size = text.size();
    auto take = [&]() {
        // The position advances even when the buffer is full, so the tail of an overlong number is
        // skipped and not read as the next number.
        if (buffer.size() < maxLength)
            buffer.append(char(text.at(pos).unicode()));
        ++pos;
    };
    if (pos < size && (text.at(pos) == QLatin1Char('-') || text.at(pos) == QLatin1Char('+'))) {
        negative = text.at(pos) == QLatin1Char('-');
        take();
    }
    while (pos < size && sketchShapeIsAsciiDigit(text.at(pos)))
        take();
    // Digits are optional on both sides of the point: ".5" gives 0.5 and "5." gives 5.
    if (pos < size && text.at(pos) == QLatin1Char('.')) {
        take();
        while (pos < size && sketchShapeIsAsciiDigit(text.at(pos)))
            take();
    }
    if (pos < size && (text.at(pos) == QLatin1Char('e') || text.at(pos) == QLatin1Char('E'))) {
        hasExponent = true;
        take();
        if (pos < size && (text.at(pos) == QLatin1Char('-') || text.at(pos) == QLatin1Char('+')))
            take();
        while (pos < size && sketchShapeIsAsciiDigit(text.at(pos)))
            take();
    }

    // The length counts sign and point too, so the loop below sees at most nine characters and its
    // digit sums stay exact in a double. It has no notion of an exponent, hence the flag.
    if (hasExponent || buffer.size() > 9)
        return buffer.toDouble();

    // Short plain numbers: cheaper than the general conversion.
    double integerPart = 0.0;
    double fraction = 0.0;
    double divisor = 1.0;
    bool inFraction = false;
    // The sign matches neither branch and is applied at the end. "-12.75" gives integerPart 12,
    // fraction 75 and divisor 100, so 12 + 75 / 100 = 12.75, then -12.75.
    for (char c : std::as_const(buffer)) {
        if (c == '.') {
            inFraction = true;
        } else if (c >= '0' && c <= '9') {
            if (inFraction) {
                fraction = fraction * 10.0 + (c - '0');
                divisor *= 10.0;
            } else {
                integerPart = integerPart * 10.0 + (c - '0');
            }
        }
    }
    const double value = integerPart + fraction / divisor;
    return negative ? -value : value;
}

void sketchShapeSkipSpaces(const QString& text, qsizetype& pos)
{
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
}

} // namespace

SketchShapePrimitive::SketchShapePrimitive(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Without this flag the scene graph does not call updatePaintNode() and no border appears.
    setFlag(ItemHasContents, true);
}

SketchShapePrimitive::~SketchShapePrimitive() = default;

// The factor only matters when the node receives the path, so the stroke path stays valid and a
// repaint without a polish is enough.
void SketchShapePrimitive::setborderTriangulationScaleFactor(double value)
{
    value = std::max(value, 0.1);
    if (qFuzzyCompare(m_borderTriangulationScaleFactor, value))
        return;
    m_borderTriangulationScaleFactor = value;
    updateStrokeGeometryNodes();
    emit borderTriangulationScaleFactorChanged();
}

void SketchShapePrimitive::setborderPosition(SketchBorderPosition::Value value)
{
    if (m_borderPosition == value)
        return;
    m_borderPosition = value;
    updateStrokePath();
    emit borderPositionChanged();
}

void SketchShapePrimitive::setborderColor(const QColor& value)
{
    if (m_borderColor == value)
        return;
    // A border that was invisible has no stroke path: it must be built again.
    const bool wasInvisible = !m_borderColor.isValid() || m_borderColor.alpha() == 0;
    // Visibility has to be read before this assignment. Going from visible to invisible needs no
    // rebuild, because isStroked() makes painting and hit testing ignore the path that is left.
    m_borderColor = value;
    updateStrokeMaterials();
    if (wasInvisible)
        updateStrokePath();
    emit borderColorChanged();
}

void SketchShapePrimitive::setborderOpacity(double value)
{
    value = ZqSketchQuickInternal::clampUnit(value);
    if (qFuzzyCompare(m_borderOpacity, value))
        return;
    // While the opacity was negligible a rebuild produced an empty stroke path, so a new node
    // opacity alone would show nothing.
    const bool wasInvisible = ZqSketchQuickInternal::isNegligible(m_borderOpacity);
    m_borderOpacity = value;
    updateStrokeOpacity();
    if (wasInvisible)
        updateStrokePath();
    emit borderOpacityChanged();
}

void SketchShapePrimitive::setborderWidth(double value)
{
    value = std::max(value, 0.0);
    // qFuzzyCompare() is relative: when the stored width is 0, only another 0 counts as equal, so
    // even a tiny first width gets through.
    if (qFuzzyCompare(m_borderWidth, value))
        return;
    m_borderWidth = value;
    updateStrokePath();
    emit borderWidthChanged();
}

void SketchShapePrimitive::setborderLineCap(Qt::PenCapStyle value)
{
    if (m_borderLineCap == value)
        return;
    m_borderLineCap = value;
    updateStrokePath();
    emit borderLineCapChanged();
}

void SketchShapePrimitive::setborderLineJoin(Qt::PenJoinStyle value)
{
    if (m_borderLineJoin == value)
        return;
    m_borderLineJoin = value;
    updateStrokePath();
    emit borderLineJoinChanged();
}

void SketchShapePrimitive::setborderMiterLimit(double value)
{
    value = std::max(value, 0.0);
    if (qFuzzyCompare(m_borderMiterLimit, value))
        return;
    m_borderMiterLimit = value;
    updateStrokePath();
    emit borderMiterLimitChanged();
}

void SketchShapePrimitive::setborderDashPattern(const QString& value)
{
    if (m_borderDashPattern == value)
        return;
    m_borderDashPattern = value;
    updateStrokePath();
    emit borderDashPatternChanged();
}

// Not clamped: a negative offset is passed on and shifts the dashes the other way.
void SketchShapePrimitive::setborderDashOffset(double value)
{
    if (qFuzzyCompare(m_borderDashOffset, value))
        return;
    m_borderDashOffset = value;
    updateStrokePath();
    emit borderDashOffsetChanged();
}

void SketchShapePrimitive::setuseAdvancedContains(bool value)
{
    if (m_useAdvancedContains == value)
        return;
    m_useAdvancedContains = value;
    // The hit-test bands depend on the flag: rebuild them with the next polish.
    updateFillHitTestPath();
    updateStrokeHitTestPath();
    emit useAdvancedContainsChanged();
}

void SketchShapePrimitive::sethitTestAreaMargin(double value)
{
    value = std::max(value, 0.0);
    if (qFuzzyCompare(m_hitTestAreaMargin, value))
        return;
    m_hitTestAreaMargin = value;
    updateFillHitTestPath();
    updateStrokeHitTestPath();
    emit hitTestAreaMarginChanged();
}

// The shared gate for building, painting and hitting the border. The width check also keeps a zero
// width from reaching the dash division in _applyStrokerStyle().
bool SketchShapePrimitive::isStroked() const
{
    return m_borderColor.isValid() && m_borderColor.alpha() > 0
           && !ZqSketchQuickInternal::isNegligible(m_borderOpacity)
           && !ZqSketchQuickInternal::isNegligible(m_borderWidth);
}

// Brings only the outline up to date, for instance to read length() before a polish. The stroke
// path is marked stale and waits for the next polish.
void SketchShapePrimitive::computeGeometry()
{
    if (!m_fillPathDirty)
        return;
    _updateFillPath();
    _postUpdateFillPath();
}

bool SketchShapePrimitive::contains(const QPointF& point) const
{
    if (!m_useAdvancedContains)
        return QQuickItem::contains(point);
    // The cheap box test goes first, so the path test runs only for points near the item.
    return _isInsideExtendedBoundingBox(point) && _advancedContains(point);
}

bool SketchShapePrimitive::advancedContains(const QPointF& point) const
{
    return _isInsideExtendedBoundingBox(point) && _advancedContains(point);
}

// Grows the item's rectangle by the hit margin plus the part of the border lying outside the
// outline. With margin 3, border width 4 and item width 100, x runs from -7 to 107 for Outside, -5
// to 105 for Center and -3 to 103 for Inside.
bool SketchShapePrimitive::_isInsideExtendedBoundingBox(const QPointF& point) const
{
    double margin = m_hitTestAreaMargin;
    switch (m_borderPosition) {
    case SketchBorderPosition::Center:
        margin += m_borderWidth / 2.0;
        break;
    case SketchBorderPosition::Inside:
        break;
    case SketchBorderPosition::Outside:
        margin += m_borderWidth;
        break;
    }
    return point.x() >= -margin && point.x() <= width() + margin && point.y() >= -margin
           && point.y() <= height() + margin;
}

// Tests the border band only, so a point in the interior misses unless the band covers it.
// isStroked() is asked again because hiding the border by colour or opacity leaves the old band in
// place.
bool SketchShapePrimitive::_advancedContains(const QPointF& point) const
{
    return !m_strokeHitTestPath.isEmpty() && isStroked() && m_strokeHitTestPath.contains(point);
}

void SketchShapePrimitive::updatePolish()
{
    _updatePolish();
    QQuickItem::updatePolish();
}

void SketchShapePrimitive::_updatePolish()
{
    // The order matters: building the outline sets the stroke flag, and building the stroke sets
    // the hit-test flag. Checked in another order, later stages would keep results from the old
    // outline until another polish.
    if (m_fillPathDirty) {
        _updateFillPath();
        _postUpdateFillPath();
    }
    if (m_strokePathDirty)
        _rebuildStrokePath();
    if (m_strokeHitTestPathDirty)
        _rebuildStrokeHitTestPath();
}

void SketchShapePrimitive::_postUpdateFillPath()
{
    m_fillPathDirty = false;
    m_strokePathDirty = true;
    // Sent after the new outline is in place, since length() measures it directly. It is sent for
    // each rebuild, even when the length comes out the same.
    emit lengthChanged();
}

void SketchShapePrimitive::componentComplete()
{
    QQuickItem::componentComplete();
    // Setters that ran during creation only set flags; this polish works them off. The outline
    // flag starts as false, so the outline is built only if something has marked it by then.
    polish();
}

void SketchShapePrimitive::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // Catches up on changes made while the item was hidden, when the setters recorded them without
    // scheduling anything.
    if (change == ItemVisibleHasChanged && value.boolValue) {
        polish();
        update();
    }
}

QSGNode* SketchShapePrimitive::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    // The item owns the node it returned earlier, so it must delete it before returning null to
    // remove the border from the scene.
    if (m_strokePath.isEmpty() || !isStroked()) {
        delete oldNode;
        return nullptr;
    }
    auto* node = static_cast<ZqSketchQPainterPathGeometryNode*>(oldNode);
    if (!node) {
        node = new ZqSketchQPainterPathGeometryNode(false);
        // A fresh node holds none of the current state, while the flags may have been cleared for
        // an earlier node, so all three parts are sent again.
        m_strokeGeometryDirty = m_strokeMaterialDirty = m_strokeOpacityDirty = true;
    } else if (!m_strokeGeometryDirty && !m_strokeMaterialDirty && !m_strokeOpacityDirty) {
        return node;
    }
    if (m_strokeOpacityDirty) {
        node->setOpacity(m_borderOpacity);
        node->markDirty(QSGNode::DirtyOpacity);
        m_strokeOpacityDirty = false;
    }
    if (m_strokeMaterialDirty) {
        node->setColor(m_borderColor);
        m_strokeMaterialDirty = false;
    }
    if (m_strokeGeometryDirty) {
        node->setPath(m_strokePath, m_borderTriangulationScaleFactor);
        m_strokeGeometryDirty = false;
    }
    return node;
}

// Skipping the schedule loses nothing: the flags stay set until componentComplete() or the next
// change to visible asks for a polish.
bool SketchShapePrimitive::updateIsUseful() const
{
    return isComponentComplete() && isVisible();
}

void SketchShapePrimitive::updateFillPath()
{
    m_fillPathDirty = true;
    m_fillHitTestPathDirty = true;
    if (updateIsUseful()) {
        // Both calls are needed: polish() gets the paths rebuilt, update() gets updatePaintNode()
        // called to pick them up. Hit-test changes need only the first, as nothing drawn differs.
        polish();
        update();
    }
}

void SketchShapePrimitive::updateFillHitTestPath()
{
    m_fillHitTestPathDirty = true;
    if (updateIsUseful())
        polish();
}

void SketchShapePrimitive::updateStrokePath()
{
    m_strokePathDirty = true;
    m_strokeHitTestPathDirty = true;
    if (updateIsUseful()) {
        polish();
        update();
    }
}

void SketchShapePrimitive::updateStrokeHitTestPath()
{
    m_strokeHitTestPathDirty = true;
    if (updateIsUseful())
        polish();
}

void SketchShapePrimitive::updateStrokeGeometryNodes()
{
    m_strokeGeometryDirty = true;
    if (updateIsUseful())
        update();
}

void SketchShapePrimitive::updateStrokeMaterials()
{
    m_strokeMaterialDirty = true;
    if (updateIsUseful())
        update();
}

void SketchShapePrimitive::updateStrokeOpacity()
{
    m_strokeOpacityDirty = true;
    if (updateIsUseful())
        update();
}

// The width must not be 0 when there is a dash pattern, because the dashes are divided by it. Both
// callers check for a negligible width or margin first.
void SketchShapePrimitive::_applyStrokerStyle(QPainterPathStroker& stroker, double width) const
{
    stroker.setWidth(width);
    stroker.setCapStyle(m_borderLineCap);
    stroker.setJoinStyle(m_borderLineJoin);
    if (m_borderLineJoin == Qt::MiterJoin || m_borderLineJoin == Qt::SvgMiterJoin)
        stroker.setMiterLimit(m_borderMiterLimit);
    if (m_borderDashPattern.isEmpty())
        return;
    QList<double> dashes = parseNumbersList(m_borderDashPattern);
    // A pattern that does not start with a number yields an empty list and leaves the stroker on
    // its default solid line.
    if (dashes.isEmpty())
        return;
    // An odd count repeats once, as in SVG, so that dashes and gaps alternate.
    if (dashes.size() % 2 != 0)
        dashes.append(QList<double>(dashes));
    // The stroker measures dashes in units of its width.
    for (double& dash : dashes)
        dash /= width;
    // Dividing by the stroker's width keeps dashes in item units even when that width is doubled
    // for clipping. Pattern "6" becomes 6, 6; a border of 2 gives 3, 3 at stroker width 2 and 1.5,
    // 1.5 at width 4, both 6 units long.
    stroker.setDashPattern(dashes);
    stroker.setDashOffset(m_borderDashOffset / width);
}

void SketchShapePrimitive::_rebuildStrokePath()
{
    // Reset first, so an empty outline or invisible border leaves an empty path, for which
    // updatePaintNode() drops the node.
    m_strokePath = QPainterPath();
    if (!m_fillPath.isEmpty() && isStroked()) {
        // An open outline has no inside to clip against, so its border is centred whatever the
        // position. For a closed one with border width 3, the stroker draws 6, 3 on each side, and
        // clipping keeps the inner or outer 3.
        const bool closed = isClosedPath(m_fillPath);
        const bool clipped = closed && m_borderPosition != SketchBorderPosition::Center;
        // A clipped border keeps one half of a band twice as wide.
        const double strokerWidth = clipped ? 2.0 * m_borderWidth : m_borderWidth;
        QPainterPathStroker stroker;
        _applyStrokerStyle(stroker, strokerWidth);
        m_strokePath = stroker.createStroke(m_fillPath);
        if (clipped) {
            if (m_borderPosition == SketchBorderPosition::Inside)
                m_strokePath = m_strokePath.intersected(m_fillPath);
            else
                m_strokePath = m_strokePath.subtracted(m_fillPath);
        }
    }
    m_strokePathDirty = false;
    // The hit-test path may be a copy of the stroke path, and the node still holds the old mesh,
    // so both must follow.
    m_strokeHitTestPathDirty = true;
    m_strokeGeometryDirty = true;
}

void SketchShapePrimitive::_rebuildStrokeHitTestPath()
{
    if (!m_fillPath.isEmpty() && !ZqSketchQuickInternal::isNegligible(m_hitTestAreaMargin)
        && m_useAdvancedContains) {
        // A band centred on the outline, whatever the border position.
        QPainterPathStroker stroker;
        // With margin 5 and border width 2 the band is 12 wide and reaches 6 to each side of the
        // outline: half the border plus the margin.
        _applyStrokerStyle(stroker, 2.0 * m_hitTestAreaMargin + m_borderWidth);
        m_strokeHitTestPath = stroker.createStroke(m_fillPath);
    } else {
        // Without a margin or the flag, exactly the drawn border area is hit.
        m_strokeHitTestPath = m_strokePath;
    }
    m_strokeHitTestPathDirty = false;
}

QPainterPath SketchShapePrimitive::_expandPath(const QPainterPath& path, double distance)
{
    const double d = std::max(distance, 0.0);
    if (path.isEmpty() || ZqSketchQuickInternal::isNegligible(d))
        return path;
    QPainterPathStroker stroker;
    stroker.setWidth(2.0 * d);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // The stroke is 2 * d wide and centred on the path, so it reaches d outwards; the union fills
    // the interior again. Distance 3 gives a band 6 wide whose inner half disappears into the
    // shape.
    return stroker.createStroke(path).united(path).simplified();
}

// Compares coordinates within a tolerance. Only the first and last elements count, so several
// subpaths are judged as one, and a path with a single element counts as closed.
bool SketchShapePrimitive::isClosedPath(const QPainterPath& path)
{
    const int count = path.elementCount();
    if (count == 0)
        return false;
    const QPainterPath::Element first = path.elementAt(0);
    const QPainterPath::Element last = path.elementAt(count - 1);
    return ZqSketchQuickInternal::sameValue(first.x, last.x)
           && ZqSketchQuickInternal::sameValue(first.y, last.y);
}

// Each pass consumes at least one character, because the test admits only characters the reader
// takes, so the loop ends. "4, 2-1" gives 4, 2, -1, as a sign starts a new number; "4,,2" gives
// just 4, as the second comma stops parsing.
QList<double> SketchShapePrimitive::parseNumbersList(const QString& text)
{
    QList<double> numbers;
    qsizetype pos = 0;
    sketchShapeSkipSpaces(text, pos);
    while (pos < text.size()) {
        const QChar c = text.at(pos);
        if (!sketchShapeIsAsciiDigit(c) && c != QLatin1Char('-') && c != QLatin1Char('+')
            && c != QLatin1Char('.'))
            break;
        numbers.append(sketchShapeReadNumber(text, pos));
        sketchShapeSkipSpaces(text, pos);
        if (pos < text.size() && text.at(pos) == QLatin1Char(','))
            ++pos;
        sketchShapeSkipSpaces(text, pos);
    }
    return numbers;
}
