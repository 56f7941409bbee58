/*
 * Turns an SVG outline into a stroke, an optional fill and hit-test areas for a Qt Quick item.
 * Setters store a value, raise dirty flags and ask for a polish, a repaint or both through
 * _request(). The polish step builds the fill path first, then the paths derived from it, and
 * rebuilding one path raises the flags of those that depend on it. updatePaintNode() then hands
 * colours, opacities and finished paths to the scene graph node and clears the render flags. With
 * fine-grained hit testing, contains() reads the paths of the last polish.
 */
#include "zqsvgvectorshapeitem.h"

#include <cmath>

#include <algorithm>

#include <QPainterPathStroker>

#include <ZqQuick/graphics/shapes/zqgraphicshelpers.h>
#include <ZqQuick/graphics/shapes/zqqsgqpainterpathgeometrynode.h>
#include <ZqQuick/graphics/svg/zqqsgsvgvectorshapenode.h>
#include <ZqQuick/graphics/svg/zqsvgutils.h>
#include <ZqQuick/zqquickgeneral.h>

const double ZqSvgVectorShapeItem::VECTOR_SHAPE_MINIMUM_IMPLICIT_WIDTH = 0.0001;
const double ZqSvgVectorShapeItem::VECTOR_SHAPE_MINIMUM_IMPLICIT_HEIGHT = 0.0001;
const double ZqSvgVectorShapeItem::VECTOR_SHAPE_DEFAULT_TRIANGULATION_SCALE_FACTOR = 2.0;

namespace {
// Opacities, stroke widths and hit-test margins at or below this count as zero.
const double ZQSVGSHAPE_EPSILON = 1e-12;
const double ZQSVGSHAPE_ANTIALIASING_WIDTH = 0.77;

double s_zqsvgshapeClampOpacity(double value)
{
    // NaN is mapped to 0 first, so the setters store a value within 0..1; a stored NaN would
    // compare unequal to everything and make each later assignment look like a change.
    return std::isnan(value) ? 0.0 : qBound(0.0, value, 1.0);
}
} // namespace

ZqSvgVectorShapeItem::ZqSvgVectorShapeItem(QQuickItem* parent)
    : QQuickItem(parent), _stroke(ZqSvgUtils::DEFAULT_STROKE), _strokeDashArray(ZqSvgUtils::DEFAULT_STROKE_DASHARRAY)
{
    // Without this flag Qt Quick does not call updatePaintNode() for the item.
    setFlag(ItemHasContents, true);
    // clip() decides whether the hit-test paths include the margin, so they must be rebuilt when
    // it changes.
    connect(this, &QQuickItem::clipChanged, this, &ZqSvgVectorShapeItem::_onClipChanged);
}

bool ZqSvgVectorShapeItem::updateIsUseful() const
{
    return isComponentComplete() && isVisible();
}

// Callers raise their dirty flags before calling this. When the item is hidden or incomplete the
// request is dropped but the flags stay up, and componentComplete() or itemChange() schedules the
// work later.
void ZqSvgVectorShapeItem::_request(bool polishItem, bool updateItem)
{
    if (!updateIsUseful())
        return;
    if (polishItem)
        polish();
    if (updateItem)
        update();
}

// A stroke counts only with a valid, not fully transparent colour, a nonzero opacity and a nonzero
// width. Path building, painting and hit testing all ask this method, so they agree on whether a
// stroke exists.
bool ZqSvgVectorShapeItem::isStroked() const
{
    return _stroke.isValid() && _stroke.alpha() != 0 && std::abs(_strokeOpacity) > ZQSVGSHAPE_EPSILON
           && std::abs(_strokeWidth) > ZQSVGSHAPE_EPSILON;
}

void ZqSvgVectorShapeItem::setstroke(const QColor& value)
{
    if (_stroke == value)
        return;
    // _updateStrokePath() leaves the path empty while the stroke is invisible, so a stroke that
    // becomes visible needs its path built. Going from red to blue needs just the material; going
    // from transparent to red needs both.
    const bool wasInvisible = !_stroke.isValid() || _stroke.alpha() == 0;
    _stroke = value;
    _strokeMaterialDirty = true;
    if (wasInvisible)
        updateStrokePath();
    _request(false, true);
    emit strokeChanged();
}

void ZqSvgVectorShapeItem::setstrokeOpacity(double value)
{
    // Clamping comes before the comparison, so setting 1.5 on an item already at 1 is no change
    // and emits nothing.
    value = s_zqsvgshapeClampOpacity(value);
    if (qFuzzyCompare(_strokeOpacity, value))
        return;
    // As in setstroke(), a stroke coming back from zero opacity has no path yet and must get one.
    const bool wasInvisible = std::abs(_strokeOpacity) <= ZQSVGSHAPE_EPSILON;
    _strokeOpacity = value;
    _strokeOpacityDirty = true;
    if (wasInvisible)
        updateStrokePath();
    _request(false, true);
    emit strokeOpacityChanged();
}

void ZqSvgVectorShapeItem::setstrokeWidth(double value)
{
    // A negative width becomes 0, which isStroked() treats as no stroke.
    value = std::max(value, 0.0);
    if (qFuzzyCompare(_strokeWidth, value))
        return;
    _strokeWidth = value;
    updateStrokePath();
    emit strokeWidthChanged();
}

void ZqSvgVectorShapeItem::setstrokeLineCap(Qt::PenCapStyle value)
{
    if (_strokeLineCap == value)
        return;
    _strokeLineCap = value;
    updateStrokePath();
    emit strokeLineCapChanged();
}

void ZqSvgVectorShapeItem::setstrokeLineJoin(Qt::PenJoinStyle value)
{
    if (_strokeLineJoin == value)
        return;
    _strokeLineJoin = value;
    updateStrokePath();
    emit strokeLineJoinChanged();
}

void ZqSvgVectorShapeItem::setstrokeMiterLimit(double value)
{
    value = std::max(value, 0.0);
    if (qFuzzyCompare(_strokeMiterLimit, value))
        return;
    _strokeMiterLimit = value;
    updateStrokePath();
    emit strokeMiterLimitChanged();
}

void ZqSvgVectorShapeItem::setstrokeDashArray(const QString& value)
{
    if (_strokeDashArray == value)
        return;
    _strokeDashArray = value;
    updateStrokePath();
    emit strokeDashArrayChanged();
}

void ZqSvgVectorShapeItem::setstrokeDashOffset(double value)
{
    if (qFuzzyCompare(_strokeDashOffset, value))
        return;
    _strokeDashOffset = value;
    updateStrokePath();
    emit strokeDashOffsetChanged();
}

void ZqSvgVectorShapeItem::setstrokeTriangulationScaleFactor(double value)
{
    // The floor of 0.1 keeps the scale positive when 0 or a negative factor is passed.
    value = std::max(value, 0.1);
    if (qFuzzyCompare(_strokeTriangulationScaleFactor, value))
        return;
    _strokeTriangulationScaleFactor = value;
    updateStrokeGeometryNodes();
    emit strokeTriangulationScaleFactorChanged();
}

void ZqSvgVectorShapeItem::setuseAdvancedContains(bool value)
{
    if (_useAdvancedContains == value)
        return;
    _useAdvancedContains = value;
    // The hit-test paths take the margin only while fine-grained hit testing is on.
    _fillHitTestPathDirty = true;
    _strokeHitTestPathDirty = true;
    _request(true, false);
    emit useAdvancedContainsChanged();
}

void ZqSvgVectorShapeItem::sethitTestAreaMargin(double value)
{
    value = std::max(value, 0.0);
    if (qFuzzyCompare(_hitTestAreaMargin, value))
        return;
    _hitTestAreaMargin = value;
    _fillHitTestPathDirty = true;
    _strokeHitTestPathDirty = true;
    _request(true, false);
    emit hitTestAreaMarginChanged();
}

// To be called when the shape's geometry changes. The stroke flag is not raised here, because
// _postUpdateFillPath() does that once the new outline exists.
void ZqSvgVectorShapeItem::updateFillPath()
{
    _fillPathDirty = true;
    _fillHitTestPathDirty = true;
    _request(true, true);
}

void ZqSvgVectorShapeItem::updateFillHitTestPath()
{
    _fillHitTestPathDirty = true;
    _request(true, false);
}

// Needs both phases: the polish builds the path and the repaint uploads it.
void ZqSvgVectorShapeItem::updateStrokePath()
{
    _strokePathDirty = true;
    _strokeHitTestPathDirty = true;
    _request(true, true);
}

void ZqSvgVectorShapeItem::updateStrokeHitTestPath()
{
    _strokeHitTestPathDirty = true;
    _request(true, false);
}

void ZqSvgVectorShapeItem::updateStrokeGeometryNodes()
{
    _strokeGeometryDirty = true;
    _request(false, true);
}

void ZqSvgVectorShapeItem::updateStrokeMaterials()
{
    _strokeMaterialDirty = true;
    _request(false, true);
}

void ZqSvgVectorShapeItem::updateStrokeOpacity()
{
    _strokeOpacityDirty = true;
    _request(false, true);
}

bool ZqSvgVectorShapeItem::_needToComputeFineGrainedHitTestPaths() const
{
    return clip() || _useAdvancedContains;
}

double ZqSvgVectorShapeItem::length() const
{
    return _fillPath.length();
}

// Despite its name, percent is a fraction from 0 to 1, and 50 is clamped to the end of the path.
// The unnamed argument is ignored; a QML binding can pass updatePointAt there to be evaluated
// again when updatePointAtChanged() fires.
QPointF ZqSvgVectorShapeItem::pointAt(double percent, QVariant) const
{
    const double p = std::isnan(percent) ? 0.0 : qBound(0.0, percent, 1.0);
    if (_fillPath.isEmpty())
        return QPointF(0, 0);
    // pointAtPercent() does not advance evenly along curves, so the distance is converted first.
    // With a length of 200 and a percent of 0.25, percentAtLength(50) gives the parameter of the
    // point 50 units along the path.
    return _fillPath.pointAtPercent(_fillPath.percentAtLength(_fillPath.length() * p));
}

void ZqSvgVectorShapeItem::computeGeometry()
{
    if (!_fillPathDirty)
        return;
    _updateFillPath();
    // The check uses the largest scale in use, since the same outline may be triangulated for both
    // fill and stroke. Clearing the path before _postUpdateFillPath() makes listeners see a length
    // of 0 and leaves the derived paths empty too.
    if (!ZqGraphicsHelpers::isWithinTriangulationRange(_fillPath, 0.0, _largestTriangulationScaleFactor())) {
        // Qt's triangulator would overflow (or take minutes): the item draws nothing.
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning:" << this << "has an outline beyond"
                                  << ZqGraphicsHelpers::MAXIMUM_TRIANGULATED_COORDINATE << "units, not drawn";
        _fillPath = QPainterPath();
    }
    _postUpdateFillPath();
}

void ZqSvgVectorShapeItem::updatePolish()
{
    _updatePolish();
    QQuickItem::updatePolish();
}

// The order matters: computeGeometry() can raise _strokePathDirty, and _updateStrokePath() raises
// _strokeHitTestPathDirty, so one pass from top to bottom settles everything.
void ZqSvgVectorShapeItem::_updatePolish()
{
    computeGeometry();
    if (_strokePathDirty)
        _updateStrokePath();
    if (_strokeHitTestPathDirty)
        _updateStrokeHitTestPath();
}

void ZqSvgVectorShapeItem::_postUpdateFillPath()
{
    // The flag is lowered before the signals go out, so a slot that calls computeGeometry()
    // returns at once instead of building the path again from inside this call.
    _fillPathDirty = false;
    _strokePathDirty = true;
    emit lengthChanged();
    emit updatePointAtChanged();
}

// Strokes _fillPath with the current cap, join, miter and dash settings and overwrites target. It
// serves both the drawn stroke and the wider hit-test stroke, which is why the width is a
// parameter.
void ZqSvgVectorShapeItem::_strokeFromPath(QPainterPath& target, double width) const
{
    // The dash values below are divided by the width, so it must not be zero.
    if (std::abs(width) <= ZQSVGSHAPE_EPSILON)
        width = 0.01;
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(_strokeLineCap);
    stroker.setJoinStyle(_strokeLineJoin);
    if (_strokeLineJoin == Qt::MiterJoin || _strokeLineJoin == Qt::SvgMiterJoin)
        stroker.setMiterLimit(_strokeMiterLimit);
    if (!_strokeDashArray.isEmpty()) {
        const QList<double> numbers = ZqGraphicsHelpers::parseNumbersList(_strokeDashArray);
        // A dash string that yields no numbers leaves the stroke solid.
        if (!numbers.isEmpty()) {
            // Qt measures dashes in multiples of the pen width, SVG in user units. With width 2,
            // "5,3,1" becomes 2.5, 1.5, 0.5, and the odd list is doubled to six entries. For a
            // hit-test width of 8 the same dash of 5 becomes 0.625, so the dashes keep their
            // length along the outline.
            QList<qreal> pattern;
            for (double number : numbers)
                pattern.append(number / width);
            // SVG repeats a list of odd length.
            if (pattern.size() % 2 == 1)
                pattern.append(QList<qreal>(pattern));
            stroker.setDashPattern(pattern);
            // The offset is converted to pen widths in the same way: 4 units at width 2 is an
            // offset of 2.
            stroker.setDashOffset(_strokeDashOffset / width);
        }
    }
    target = stroker.createStroke(_fillPath);
}

void ZqSvgVectorShapeItem::_updateStrokePath()
{
    // A miter reaches at most half the width times the limit from the outline, a square cap
    // half the width times the square root of 2.
    const bool mitered = _strokeLineJoin == Qt::MiterJoin || _strokeLineJoin == Qt::SvgMiterJoin;
    // Width 10 with a miter limit of 4 reaches 10 * 0.5 * 4 = 20 units beyond the outline; with a
    // round join it is about 7.07. The maximum keeps room for square caps when the miter limit is
    // below 1.41.
    const double strokeReach = _strokeWidth * 0.5 * (mitered ? std::max(_strokeMiterLimit, M_SQRT2) : M_SQRT2);
    if (_fillPath.isEmpty() || !isStroked()) {
        _strokePath = QPainterPath();
    } else if (!ZqGraphicsHelpers::isWithinTriangulationRange(_fillPath, strokeReach,
                                                              _strokeTriangulationScaleFactor)) {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning:" << this << "has a stroke beyond"
                                  << ZqGraphicsHelpers::MAXIMUM_TRIANGULATED_COORDINATE << "units, not drawn";
        _strokePath = QPainterPath();
    } else {
        _strokeFromPath(_strokePath, _strokeWidth);
    }
    // The hit-test path and the node geometry both come from this path, so both are marked even
    // when it has just been emptied; otherwise the old stroke would stay in use.
    _strokePathDirty = false;
    _strokeHitTestPathDirty = true;
    _strokeGeometryDirty = true;
}

void ZqSvgVectorShapeItem::_updateStrokeHitTestPath()
{
    // Without a margin, or with plain rectangle hit testing, a copy of the drawn stroke is enough
    // and a second stroking is saved.
    if (_fillPath.isEmpty() || std::abs(_hitTestAreaMargin) <= ZQSVGSHAPE_EPSILON || (!clip() && !_useAdvancedContains))
        _strokeHitTestPath = _strokePath;
    else
        _strokeFromPath(_strokeHitTestPath, std::max(2 * _hitTestAreaMargin + _strokeWidth, 0.0));
    _strokeHitTestPathDirty = false;
}

bool ZqSvgVectorShapeItem::contains(const QPointF& point) const
{
    // With neither clipping nor advanced testing on, the plain item rectangle decides.
    if (!clip() && !_useAdvancedContains)
        return QQuickItem::contains(point);
    // The cheap box tests come first, so the path test runs just for points near the shape.
    // Clipping alone limits hits to the item rectangle, while advanced testing also accepts points
    // in the border around it.
    if ((clip() && QQuickItem::contains(point)) || (_useAdvancedContains && _isInsideExtendedBoundingBox(point)))
        return _advancedContains(point);
    return false;
}

bool ZqSvgVectorShapeItem::advancedContains(const QPointF& point) const
{
    return _isInsideExtendedBoundingBox(point) && _advancedContains(point);
}

bool ZqSvgVectorShapeItem::_isInsideExtendedBoundingBox(const QPointF& point) const
{
    // Half the stroke lies outside the outline. With width 2 and margin 3, c is 4, so x may run
    // from -4 to width() + 4.
    const double c = _strokeWidth * 0.5 + _hitTestAreaMargin;
    return point.x() >= -c && point.x() <= width() + c && point.y() >= -c && point.y() <= height() + c;
}

bool ZqSvgVectorShapeItem::_advancedContains(const QPointF& point) const
{
    // isStroked() is asked as well because the hit-test path is kept when the stroke becomes
    // transparent.
    return !_strokeHitTestPath.isEmpty() && isStroked() && _strokeHitTestPath.contains(point);
}

void ZqSvgVectorShapeItem::updateAntialiasing()
{
    // Antialiasing is an input of the geometry built in updatePaintNode(), so the geometry is made
    // anew while the paths stay.
    updateStrokeGeometryNodes();
}

void ZqSvgVectorShapeItem::_onClipChanged()
{
    if (!updateIsUseful())
        return;
    _fillHitTestPathDirty = true;
    _strokeHitTestPathDirty = true;
    polish();
}

void ZqSvgVectorShapeItem::componentComplete()
{
    QQuickItem::componentComplete();
    // Requests made while the properties were being set were dropped by _request(), so this polish
    // picks up their flags.
    polish();
}

void ZqSvgVectorShapeItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // Makes up for the requests that were dropped while the item was hidden.
    if (change == ItemVisibleHasChanged && value.boolValue) {
        polish();
        update();
    } else if (change == ItemAntialiasingHasChanged) {
        updateAntialiasing();
    }
}

// The cast relies on oldNode being the node type this method created. An override that uses
// another node type must therefore replace this method, not call it.
QSGNode* ZqSvgVectorShapeItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    // Returning null tells the scene graph that the item has no node any more, so the old one has
    // to be deleted here.
    if (_strokePath.isEmpty() || !isStroked()) {
        delete oldNode;
        return nullptr;
    }
    auto* node = static_cast<ZqQSGQPainterPathGeometryNode*>(oldNode);
    if (!node) {
        node = new ZqQSGQPainterPathGeometryNode(_useUIntIndices);
        // A new node has received nothing yet, so all three values must be sent whatever the flags
        // said before.
        _strokeOpacityDirty = _strokeMaterialDirty = _strokeGeometryDirty = true;
    } else if (!_strokeOpacityDirty && !_strokeMaterialDirty && !_strokeGeometryDirty) {
        return node;
    }
    if (_strokeOpacityDirty) {
        node->setOpacity(_strokeOpacity);
        node->markDirty(QSGNode::DirtyOpacity);
        _strokeOpacityDirty = false;
    }
    if (_strokeMaterialDirty) {
        // The second argument is true when no geometry rebuild follows in this pass. The colour
        // must be handled before _strokeGeometryDirty is lowered below, or the argument would be
        // wrong.
        node->setColor(_stroke, !_strokeGeometryDirty);
        _strokeMaterialDirty = false;
    }
    if (_strokeGeometryDirty) {
        node->setGeometryFromPath(_strokePath, _strokeTriangulationScaleFactor, antialiasing(),
                                  ZQSVGSHAPE_ANTIALIASING_WIDTH);
        _strokeGeometryDirty = false;
    }
    return node;
}

// --- fillable shape ---

ZqSvgVectorFillableShapeItem::ZqSvgVectorFillableShapeItem(QQuickItem* parent)
    : ZqSvgVectorShapeItem(parent), _fill(ZqSvgUtils::DEFAULT_FILL)
{
}

bool ZqSvgVectorFillableShapeItem::isFilled() const
{
    // The counterpart of isStroked(); a shape that is not filled is neither painted nor hit inside
    // its outline.
    return _fill.isValid() && _fill.alpha() != 0 && std::abs(_fillOpacity) > ZQSVGSHAPE_EPSILON;
}

void ZqSvgVectorFillableShapeItem::setfill(const QColor& value)
{
    if (_fill == value)
        return;
    _fill = value;
    // Unlike setstroke(), no path has to be rebuilt: the fill path is kept while the fill is
    // invisible, because the stroke is derived from it.
    updateFillMaterials();
    emit fillChanged();
}

void ZqSvgVectorFillableShapeItem::setfillOpacity(double value)
{
    value = s_zqsvgshapeClampOpacity(value);
    if (qFuzzyCompare(_fillOpacity, value))
        return;
    _fillOpacity = value;
    updateFillOpacity();
    emit fillOpacityChanged();
}

void ZqSvgVectorFillableShapeItem::setfillRule(Qt::FillRule value)
{
    if (_fillRule == value)
        return;
    _fillRule = value;
    updateFillRule();
    emit fillRuleChanged();
}

void ZqSvgVectorFillableShapeItem::setfillTriangulationScaleFactor(double value)
{
    value = std::max(value, 0.1);
    if (qFuzzyCompare(_fillTriangulationScaleFactor, value))
        return;
    _fillTriangulationScaleFactor = value;
    updateFillGeometryNodes();
    emit fillTriangulationScaleFactorChanged();
}

void ZqSvgVectorFillableShapeItem::updateFillGeometryNodes()
{
    _fillGeometryDirty = true;
    _request(false, true);
}

void ZqSvgVectorFillableShapeItem::updateFillMaterials()
{
    _fillMaterialDirty = true;
    _request(false, true);
}

void ZqSvgVectorFillableShapeItem::updateFillOpacity()
{
    _fillOpacityDirty = true;
    _request(false, true);
}

void ZqSvgVectorFillableShapeItem::updateFillRule()
{
    _fillRuleDirty = true;
    _request(true, true);
}

// Replaces the base version instead of calling it, since the fill steps have to run between
// building the outline and stroking it.
void ZqSvgVectorFillableShapeItem::_updatePolish()
{
    computeGeometry();
    // QPainterPath carries its own fill rule, so the rule is set before the hit-test path is taken
    // from _fillPath.
    if (_fillRuleDirty) {
        _fillPath.setFillRule(_fillRule);
        _fillRuleDirty = false;
    }
    if (_fillHitTestPathDirty)
        _updateFillHitTestPath();
    if (_strokePathDirty)
        _updateStrokePath();
    if (_strokeHitTestPathDirty)
        _updateStrokeHitTestPath();
}

void ZqSvgVectorFillableShapeItem::_postUpdateFillPath()
{
    _fillPathDirty = false;
    _fillHitTestPathDirty = true;
    // A newly constructed QPainterPath starts with the odd-even rule, so the chosen rule has to be
    // applied again after each build.
    _fillRuleDirty = true;
    _fillGeometryDirty = true;
    _strokePathDirty = true;
    emit lengthChanged();
    emit updatePointAtChanged();
}

void ZqSvgVectorFillableShapeItem::_updateFillHitTestPath()
{
    // As for the stroke, a plain copy serves when there is no margin to add or no fine-grained
    // test to answer.
    if (_fillPath.isEmpty() || std::abs(_hitTestAreaMargin) <= ZQSVGSHAPE_EPSILON
        || !_needToComputeFineGrainedHitTestPaths())
        _fillHitTestPath = _fillPath;
    else
        _fillHitTestPath = ZqGraphicsHelpers::expandPath(_fillPath, _hitTestAreaMargin, Qt::RoundCap, Qt::RoundJoin);
    _fillHitTestPathDirty = false;
}

bool ZqSvgVectorFillableShapeItem::_advancedContains(const QPointF& point) const
{
    if (_fillPath.isEmpty())
        return false;
    // The fill area counts just while a fill is visible; an unfilled shape can be hit on its
    // stroke alone.
    if (isFilled() && _fillHitTestPath.contains(point))
        return true;
    return isStroked() && _strokeHitTestPath.contains(point);
}

void ZqSvgVectorFillableShapeItem::updateAntialiasing()
{
    // Raised before the base call, which marks the stroke geometry and makes the single update
    // request for both.
    _fillGeometryDirty = true;
    ZqSvgVectorShapeItem::updateAntialiasing();
}

QSGNode* ZqSvgVectorFillableShapeItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    // Without an outline there is neither fill nor stroke, so the node is dropped. With an outline
    // the node stays, even if both parts are switched off.
    if (_fillPath.isEmpty()) {
        delete oldNode;
        return nullptr;
    }
    auto* node = static_cast<ZqQSGSvgVectorShapeNode*>(oldNode);
    if (!node) {
        node = new ZqQSGSvgVectorShapeNode(_useUIntIndices);
        _fillOpacityDirty = _fillMaterialDirty = _fillGeometryDirty = true;
        _strokeOpacityDirty = _strokeMaterialDirty = _strokeGeometryDirty = true;
    } else if (!_fillOpacityDirty && !_fillMaterialDirty && !_fillGeometryDirty && !_strokeOpacityDirty
               && !_strokeMaterialDirty && !_strokeGeometryDirty) {
        return node;
    }
    // A part that is switched off keeps its flags raised, so whatever changed meanwhile is sent
    // when it is switched on again.
    const bool filled = isFilled();
    const bool stroked = isStroked();
    node->setFillEnabled(filled);
    if (filled) {
        if (_fillOpacityDirty) {
            node->setFillOpacity(_fillOpacity);
            _fillOpacityDirty = false;
        }
        if (_fillMaterialDirty) {
            // The flag passed on tells the node whether its fill geometry stays as it is in this
            // pass, so the geometry step has to come after this one.
            node->setFill(_fill, !_fillGeometryDirty);
            _fillMaterialDirty = false;
        }
        if (_fillGeometryDirty) {
            node->setFillPath(_fillPath, _fillTriangulationScaleFactor, antialiasing(), ZQSVGSHAPE_ANTIALIASING_WIDTH);
            _fillGeometryDirty = false;
        }
    }
    node->setStrokeEnabled(stroked);
    if (stroked) {
        if (_strokeOpacityDirty) {
            node->setStrokeOpacity(_strokeOpacity);
            _strokeOpacityDirty = false;
        }
        if (_strokeMaterialDirty) {
            node->setStroke(_stroke, !_strokeGeometryDirty);
            _strokeMaterialDirty = false;
        }
        if (_strokeGeometryDirty) {
            node->setStrokePath(_strokePath, _strokeTriangulationScaleFactor, antialiasing(),
                                ZQSVGSHAPE_ANTIALIASING_WIDTH);
            _strokeGeometryDirty = false;
        }
    }
    return node;
}
