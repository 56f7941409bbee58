/*
 * Adds a bounded content scale to an instance and ties it to corner resizing. New scales pass
 * through _getValidContentScale(), and changing a bound clamps the current scale again. A resize
 * is a sequence: _startResize() saves size, limits and scale and may adjust the limits, _resize()
 * derives geometry and scale from those saved values on each step, and _finishResize() restores
 * the limits. A valid _sizeAtResizeStart is the mark that such a scaling resize is under way;
 * without it _resize() only sets the rectangle.
 */
#include "systemviewbaseleafinstance.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include <TarnelFramework/document/views/systemviewnumbers_p.h>
#include <TarnelFramework/global/tarnelutils.h>

namespace {
constexpr double s_leafSmallestContentScale = 0.01;
} // namespace


SystemViewBaseLeafInstance::SystemViewBaseLeafInstance(const QString& uuid, QObject* parent)
    : SystemViewBaseInstance(uuid, parent)
    , _maximumContentScale(std::numeric_limits<double>::quiet_NaN())
{
}


SystemViewBaseLeafInstance::~SystemViewBaseLeafInstance() = default;


// The maximum is applied last and so wins over the minimum: with a minimum of 1 and a maximum of
// 0.5, a value of 2 passes the minimum and ends at 0.5.
double SystemViewBaseLeafInstance::_getValidContentScale(double value) const
{
    value = std::max(value, s_leafSmallestContentScale);
    if (SystemViewNumbers::isSet(_minimumContentScale))
        value = std::max(value, _minimumContentScale);
    if (SystemViewNumbers::isSet(_maximumContentScale))
        value = std::min(value, _maximumContentScale);
    return value;
}


void SystemViewBaseLeafInstance::setcontentScale(double value)
{
    // NaN is handled first because std::max(NaN, x) returns the NaN, which would then pass through
    // the bounds too.
    value = std::isnan(value) ? 1.0 : std::max(value, s_leafSmallestContentScale);
    if (SystemViewNumbers::areEqual(value, _contentScale))
        return;
    const double previous = _contentScale;
    _contentScale = _getValidContentScale(value);
    // Compared again after clamping: at a scale and maximum of 2, asking for 3 gives 2 once more
    // and emits nothing.
    if (!SystemViewNumbers::areEqual(_contentScale, previous))
        Q_EMIT contentScaleChanged();
}


void SystemViewBaseLeafInstance::_clampContentScale()
{
    const double clamped = _getValidContentScale(_contentScale);
    if (SystemViewNumbers::areEqual(clamped, _contentScale))
        return;
    _contentScale = clamped;
    Q_EMIT contentScaleChanged();
}


void SystemViewBaseLeafInstance::setminimumContentScale(double value)
{
    if (SystemViewNumbers::isSet(value)) {
        value = std::max(value, s_leafSmallestContentScale);
        // A minimum above the maximum is lowered to it: 3 becomes 2 when the maximum is 2.
        if (SystemViewNumbers::isSet(_maximumContentScale))
            value = std::min(value, _maximumContentScale);
    }
    if (SystemViewNumbers::areEqual(value, _minimumContentScale))
        return;
    _minimumContentScale = value;
    Q_EMIT minimumContentScaleChanged();
    // Comes last so that the clamp sees the new bound; receivers of minimumContentScaleChanged()
    // still read the unclamped scale.
    _clampContentScale();
}


void SystemViewBaseLeafInstance::setmaximumContentScale(double value)
{
    // The minimum is not consulted here. With a minimum of 1, a maximum of 0.5 is accepted and the
    // clamp below brings the scale to 0.5.
    if (SystemViewNumbers::isSet(value))
        value = std::max(value, s_leafSmallestContentScale);
    if (SystemViewNumbers::areEqual(value, _maximumContentScale))
        return;
    _maximumContentScale = value;
    Q_EMIT maximumContentScaleChanged();
    _clampContentScale();
}


void SystemViewBaseLeafInstance::setcornerResizingPreservesAspectRatio(bool value)
{
    if (_cornerResizingPreservesAspectRatio == value)
        return;
    _cornerResizingPreservesAspectRatio = value;
    Q_EMIT cornerResizingPreservesAspectRatioChanged();
}


bool SystemViewBaseLeafInstance::_restoreSystemViewData(const QRectF& rect, double z, double contentScale)
{
    const bool rectChanged = SystemViewBaseInstance::_restoreSystemViewData(rect, z, contentScale);
    // NaN keeps the current scale, where setcontentScale() would turn it into 1. The returned flag
    // speaks of the rectangle only.
    if (!std::isnan(contentScale))
        setcontentScale(contentScale);
    return rectChanged;
}


// Cuts the side that is too long for the ratio and enlarges neither. At ratio 2, 300 by 100
// becomes 200 by 100 and 150 by 100 becomes 150 by 75. The height must not be 0.
QSizeF SystemViewBaseLeafInstance::_shrinkToAspectRatio(double width, double height) const
{
    const double ratio = _aspectRatioAtResizeStart;
    if (ratio < width / height)
        width = height * ratio;
    else
        height = width / ratio;
    return QSizeF(width, height);
}


void SystemViewBaseLeafInstance::_startResize(QQuickItem::TransformOrigin origin)
{
    if (!TarnelUtils::isCorner(origin) || !_cornerResizingPreservesAspectRatio)
        return;
    // Saved before the zero-height exit because _finishResize() puts these limits back whenever
    // the start size is valid.
    _sizeAtResizeStart = size();
    _minimumSizeBeforeResize = minimumSize();
    _maximumSizeBeforeResize = maximumSize();
    _contentScaleAtResizeStart = _contentScale;
    if (SystemViewNumbers::isZero(height()))
        return;

    _resizingWithAspectRatio = true;
    const double ratio = width() / height();
    assert(ratio > 0 && "aspectRatio > 0");
    _aspectRatioAtResizeStart = ratio;

    // The limits must allow the ratio: the minimum grows to it...
    double minimumWidth = _minimumSizeBeforeResize.width();
    double minimumHeight = _minimumSizeBeforeResize.height();
    if (SystemViewNumbers::isSet(minimumWidth) && SystemViewNumbers::isSet(minimumHeight)
        && !SystemViewNumbers::isZero(minimumHeight)) {
        // At ratio 2 a minimum of 100 by 100 becomes 200 by 100, at ratio 0.5 it becomes 100 by
        // 200; neither side drops below the old minimum.
        if (ratio < minimumWidth / minimumHeight)
            minimumHeight = minimumWidth / ratio;
        else
            minimumWidth = minimumHeight * ratio;
        setminimumSize(minimumWidth, minimumHeight);
    }
    // ... and the box may grow until its content reaches the maximum content scale.
    if (!SystemViewNumbers::isZero(_contentScaleAtResizeStart) && SystemViewNumbers::isSet(_maximumContentScale)) {
        // A 200 by 100 box at scale 1 with a maximum scale of 2 may grow to 400 by 200.
        const double factor = _maximumContentScale / _contentScaleAtResizeStart;
        setmaximumSize(_shrinkToAspectRatio(_sizeAtResizeStart.width() * factor, _sizeAtResizeStart.height() * factor));
    }
}


void SystemViewBaseLeafInstance::_resize(QQuickItem::TransformOrigin origin, double x, double y, double width,
                                         double height)
{
    if (!TarnelUtils::isCorner(origin) || !_sizeAtResizeStart.isValid()) {
        _setGeometry(x, y, width, height);
        return;
    }
    if (_resizingWithAspectRatio && SystemViewNumbers::isSet(width) && SystemViewNumbers::isSet(height)
        && !SystemViewNumbers::isZero(height)) {
        const QSizeF fixed = _shrinkToAspectRatio(width, height);
        // What the ratio takes off each side. When the left edge is dragged, a cut from 300 to 200
        // moves x by 100, which keeps the right edge where it was.
        const double dw = width - fixed.width();
        const double dh = height - fixed.height();
        // The corner opposite to the dragged one stays in place.
        if ((origin == QQuickItem::TopLeft) || (origin == QQuickItem::BottomLeft))
            x += dw;
        if ((origin == QQuickItem::TopLeft) || (origin == QQuickItem::TopRight))
            y += dh;
        width = fixed.width();
        height = fixed.height();
    }
    _setGeometry(x, y, width, height);
    // Ratios are taken from the start size, not from the last step, so rounding does not add up
    // over a drag. A side that started at 0 counts as unchanged.
    const double widthRatio =
        SystemViewNumbers::isZero(_sizeAtResizeStart.width()) ? 1.0 : width / _sizeAtResizeStart.width();
    const double heightRatio =
        SystemViewNumbers::isZero(_sizeAtResizeStart.height()) ? 1.0 : height / _sizeAtResizeStart.height();
    // From 200 by 100 at scale 1.5, a box of 300 by 150 gives 1.5 times 1.5, or 2.25, before the
    // bounds apply. Should the sides differ, the smaller ratio counts.
    setcontentScale(std::min(widthRatio, heightRatio) * _contentScaleAtResizeStart);
}


void SystemViewBaseLeafInstance::_finishResize(QQuickItem::TransformOrigin origin)
{
    Q_UNUSED(origin)
    if (!_sizeAtResizeStart.isValid())
        return;
    setminimumSize(_minimumSizeBeforeResize);
    setmaximumSize(_maximumSizeBeforeResize);
    // The invalid size marks the resize as over; a second call then returns early and leaves the
    // limits alone.
    _sizeAtResizeStart = QSizeF();
    _minimumSizeBeforeResize = QSizeF();
    _maximumSizeBeforeResize = QSizeF();
    _contentScaleAtResizeStart = 1;
    _resizingWithAspectRatio = false;
    _aspectRatioAtResizeStart = 1;
}
