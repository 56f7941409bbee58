/*
 * Draws the root instance of a system view, scaled to fit and centred, into a painted Quick item,
 * and derives the sizes a layout needs from the same drawing. A change of view or padding first
 * recomputes the implicit size, then the constrained height and bottom edge, and then schedules a
 * repaint; a palette change only repaints. The order matters because the constrained height falls
 * back to the implicit height when there is no drawing or no width. The view and the palette are
 * held as plain pointers, cleared through their destroyed signals. Painting may run on the render
 * thread, so its one result, the bottom edge, is handed back to the item's own thread.
 */
#include "systemviewpreview.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <QPainter>
#include <QThread>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewnumbers_p.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>

namespace {

constexpr double s_preview_maximumSize = 16384;

// An empty extent gives 1 instead of a division by zero, so the scales built from it stay finite.
double s_preview_ratio(double numerator, double denominator)
{
    return SystemViewNumbers::isZero(denominator) ? 1.0 : numerator / denominator;
}

// The drawn instance's content at its maximum zoom, in whole units.
QSizeF s_preview_contentAtMaximumZoom(const SystemViewBaseInstance* drawn)
{
    // Both extents are multiplied by the zoom before rounding up: a viewport 100.2 wide at zoom 2
    // gives 201, not 202.
    const double zoom = drawn->maximumZoomLevel();
    const QRectF viewport = drawn->paintingViewport(0);
    return QSizeF(std::ceil(viewport.width() * zoom), std::ceil(viewport.height() * zoom));
}

} // namespace

SystemViewPreview::SystemViewPreview(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setFlag(ItemHasContents, true);
    setAntialiasing(true);
    setImplicitSize(1, 1);
}

SystemViewPreview::~SystemViewPreview() = default;


void SystemViewPreview::setsystemView(SystemView* view)
{
    if (_systemView == view)
        return;
    // Without this disconnect, the later destruction of the previous view would clear the pointer
    // to the new one.
    if (_systemView != nullptr)
        disconnect(_systemView, &QObject::destroyed, this, &SystemViewPreview::_onSystemViewDestroyed);
    _systemView = view;
    if (_systemView != nullptr)
        connect(_systemView, &QObject::destroyed, this, &SystemViewPreview::_onSystemViewDestroyed);
    _onDrawnObjectChanged(&SystemViewPreview::systemViewChanged);
}


void SystemViewPreview::setpalette(SystemViewThemePalette* palette)
{
    if (_palette == palette)
        return;
    if (_palette != nullptr)
        disconnect(_palette, &QObject::destroyed, this, &SystemViewPreview::_onPaletteDestroyed);
    _palette = palette;
    if (_palette != nullptr)
        connect(_palette, &QObject::destroyed, this, &SystemViewPreview::_onPaletteDestroyed);
    update();
    Q_EMIT paletteChanged();
}


void SystemViewPreview::settopPadding(double value)
{
    _setPadding(_topPadding, value, &SystemViewPreview::topPaddingChanged);
}


void SystemViewPreview::setbottomPadding(double value)
{
    _setPadding(_bottomPadding, value, &SystemViewPreview::bottomPaddingChanged);
}


void SystemViewPreview::setleftPadding(double value)
{
    _setPadding(_leftPadding, value, &SystemViewPreview::leftPaddingChanged);
}


void SystemViewPreview::setrightPadding(double value)
{
    _setPadding(_rightPadding, value, &SystemViewPreview::rightPaddingChanged);
}


// The setters connect only to destroyed, so a caller uses this after the view's content has
// changed: it measures again as well as repainting.
void SystemViewPreview::refresh()
{
    _updateImplicitSize();
    _updateConstrainedHeight();
    update();
}


void SystemViewPreview::paint(QPainter* painter)
{
    if ((painter == nullptr) || !_canPaint())
        return;
    const double itemWidth = width();
    const double itemHeight = height();
    if (SystemViewNumbers::isZero(itemWidth) || SystemViewNumbers::isZero(itemHeight))
        return;
    SystemViewBaseInstance* drawn = _drawnInstance();

    painter->save();
    // Only a fully transparent window colour skips the background; a translucent one is still
    // painted.
    if (_palette->windowColor().alpha() >= 1) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(_palette->windowColor());
        painter->drawRect(QRectF(0, 0, itemWidth, itemHeight));
    }

    const double zoom = drawn->maximumZoomLevel();
    const QSizeF content = s_preview_contentAtMaximumZoom(drawn);
    const double scaleX = s_preview_ratio(std::max(itemWidth - (_leftPadding + _rightPadding), 1.0), content.width());
    const double scaleY =
        s_preview_ratio(std::max(itemHeight - (_topPadding + _bottomPadding), 1.0), content.height());
    // The smaller ratio keeps the proportions and fits both directions. With no padding, an item
    // of 200 x 100 and content of 400 x 100 give ratios 0.5 and 1, so the scale is 0.5, ty is 25
    // and the bottom ends at 75.
    const double scale = std::min(scaleX, scaleY);
    // Centred in the whole item: the paddings only reduce the scale.
    const double ty = std::ceil((itemHeight - scale * content.height()) / 2);
    const double tx = std::ceil((itemWidth - scale * content.width()) / 2);
    painter->translate(tx, ty);
    // The scale was measured against content already multiplied by the zoom, so the zoom is
    // applied again here to get from the instance's units to pixels.
    painter->scale(scale * zoom, scale * zoom);
    painter->setRenderHint(QPainter::Antialiasing, true);
    SystemView::renderToPainter(drawn, *painter, *_palette, 0);
    painter->restore();

    // With a threaded render loop, painting runs on the render thread while the
    // GUI thread waits: the new bottom reaches QML from the GUI thread.
    const double bottom = std::round(scale * content.height() + ty);
    // The queued call captures the value, not painter state, and Qt drops it if this item is
    // destroyed before it is delivered.
    if (QThread::currentThread() == thread())
        _setbottomY(bottom);
    else
        QMetaObject::invokeMethod(this, [this, bottom]() { _setbottomY(bottom); }, Qt::QueuedConnection);
}


void SystemViewPreview::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // The constrained height depends on the width alone. Ignoring height changes lets a layout
    // bind the item's height to it without triggering another computation.
    if (!SystemViewNumbers::areEqual(newGeometry.width(), oldGeometry.width()))
        _updateConstrainedHeight();
}


void SystemViewPreview::_updateImplicitSize()
{
    const SystemViewBaseInstance* drawn = _drawnInstance();
    if (drawn == nullptr) {
        setImplicitSize(1, 1);
        return;
    }
    const QRectF viewport = drawn->paintingViewport(0);
    double a = std::ceil(viewport.width());
    double b = std::ceil(viewport.height());
    const double horizontalPadding = _leftPadding + _rightPadding;
    const double verticalPadding = _topPadding + _bottomPadding;
    const double availableWidth = std::max(s_preview_maximumSize - horizontalPadding, 1.0);
    const double availableHeight = std::max(s_preview_maximumSize - verticalPadding, 1.0);
    // One factor shrinks both sides, so the proportions survive. Without padding, a viewport of
    // 32768 x 8192 gives ratios 0.5 and 2, hence a shrink of 0.5 and a size of 16384 x 4096.
    if ((a > availableWidth) || (b > availableHeight)) {
        const double shrink = std::min(s_preview_ratio(availableWidth, a), s_preview_ratio(availableHeight, b));
        a = std::ceil(viewport.width() * shrink);
        b = std::ceil(viewport.height() * shrink);
    }
    setImplicitSize(horizontalPadding + a, verticalPadding + b);
}


// Finds the height at which the drawing fills the current width. With a width of 220, paddings of
// 10 left and right and 5 above and below, and content of 400 x 100, the ratio is 0.5, the drawing
// 50 high, the constrained height 60 and the bottom 55.
void SystemViewPreview::_updateConstrainedHeight()
{
    const SystemViewBaseInstance* drawn = _drawnInstance();
    const double itemWidth = width();
    double constrained = implicitHeight();
    double bottom = implicitHeight();
    if ((drawn != nullptr) && !SystemViewNumbers::isZero(itemWidth)) {
        const QSizeF content = s_preview_contentAtMaximumZoom(drawn);
        const double ratio =
            s_preview_ratio(std::max(itemWidth - (_leftPadding + _rightPadding), 1.0), content.width());
        const double drawingHeight = ratio * content.height();
        constrained = std::ceil(drawingHeight + _topPadding + _bottomPadding);
        bottom = std::ceil(drawingHeight + _topPadding);
    }
    if (!SystemViewNumbers::areEqual(_constrainedHeight, constrained)) {
        _constrainedHeight = constrained;
        Q_EMIT constrainedHeightChanged();
    }
    _setbottomY(bottom);
}


SystemViewBaseInstance* SystemViewPreview::_drawnInstance() const
{
    return (_systemView != nullptr) ? _systemView->rootInstance() : nullptr;
}


bool SystemViewPreview::_canPaint() const
{
    return (_systemView != nullptr) && (_palette != nullptr);
}


// Takes the change signal as a member pointer and emits it last, so handlers already see the new
// sizes.
void SystemViewPreview::_onDrawnObjectChanged(void (SystemViewPreview::*changed)())
{
    _updateImplicitSize();
    _updateConstrainedHeight();
    update();
    Q_EMIT(this->*changed)();
}


void SystemViewPreview::_onSystemViewDestroyed()
{
    // Cleared before the sizes are recomputed, since that looks up the root instance and must not
    // reach into an object being destroyed.
    _systemView = nullptr;
    _onDrawnObjectChanged(&SystemViewPreview::systemViewChanged);
}


void SystemViewPreview::_onPaletteDestroyed()
{
    _palette = nullptr;
    update();
    Q_EMIT paletteChanged();
}


void SystemViewPreview::_setPadding(double& stored, double value, void (SystemViewPreview::*changed)())
{
    // Negative paddings are stored as 0, so they cannot enlarge the drawing beyond the item;
    // setting -5 over 0 changes nothing and emits nothing.
    value = std::max(value, 0.0);
    if (SystemViewNumbers::areEqual(stored, value))
        return;
    stored = value;
    _updateImplicitSize();
    _updateConstrainedHeight();
    update();
    Q_EMIT(this->*changed)();
}


void SystemViewPreview::_setbottomY(double value)
{
    if (SystemViewNumbers::areEqual(_bottomY, value))
        return;
    _bottomY = value;
    Q_EMIT bottomYChanged();
}
