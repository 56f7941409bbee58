/*
 * Turns a zoom (contentWidth), a scroll position (contentX) and a total time (endTimeModel) into a
 * list of ticks and the triangles of their dashes. A change of contentWidth first chooses the step
 * and the ms per pixel in _updateTimeStep; that and the other geometry changes then set _recompute
 * and ask for a polish. updatePolish derives the visible time range, rebuilds _tickmarks from it
 * and sets _repaint, and updatePaintNode fills the vertices from the list. The order matters,
 * since each stage reads what the one before it stored.
 */
#include "timelinebackgrounditem.h"

#include <QSGGeometry>
#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>
#include <QtMath>

#include <cmath>
#include <cstdlib>
#include <limits>

#include <TarnelFramework/chronoboard/timeformatutils.h>

namespace {

// @p value rounded halves away from zero, in 64 bits (held at the bounds; not a number
// gives 0). Times past 2^31 ms (about 25 days, within the steps the ruler offers) must not wrap.
qint64 s_timelineBackgroundRound(double value)
{
    // Converting NaN to an integer is undefined, and NaN would pass both bound checks below.
    if (std::isnan(value))
        return 0;
    const double rounded = std::trunc(value >= 0.0 ? value + 0.5 : value - 0.5);
    // 2^63 as a double; anything at or past it does not fit.
    constexpr double limit = 9223372036854775808.0;
    if (rounded >= limit)
        return std::numeric_limits<qint64>::max();
    // The lower bound is exactly -2^63, which does fit, so this test is strict while the upper one
    // is not.
    if (rounded < -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(rounded);
}

// @p value rounded down, in 64 bits, held at the bounds as above.
qint64 s_timelineBackgroundFloor(double value)
{
    if (std::isnan(value))
        return 0;
    const double floored = std::floor(value);
    constexpr double limit = 9223372036854775808.0;
    if (floored >= limit)
        return std::numeric_limits<qint64>::max();
    if (floored < -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(floored);
}

// Absolute value that cannot overflow at the lower bound.
qint64 s_timelineBackgroundAbs(qint64 value)
{
    if (value == std::numeric_limits<qint64>::min())
        return std::numeric_limits<qint64>::max();
    return std::llabs(value);
}

// Dashes of the major ticks: 5 px drawn, 5 px left out, from the top.
constexpr double s_timelineBackgroundDashPeriod = 10.0;
constexpr float s_timelineBackgroundDashLength = 5.0F;
// A dash is a rectangle made of two triangles, without an index buffer.
constexpr int s_timelineBackgroundVerticesPerDash = 6;
// Minor ticks per step.
constexpr qint64 s_timelineBackgroundMinorTicksPerStep = 10;

} // namespace

TimelineBackgroundItem::TimelineBackgroundItem(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Without this flag the scene graph does not call updatePaintNode.
    setFlag(QQuickItem::ItemHasContents, true);

    constexpr qint64 second = 1000;
    constexpr qint64 minute = 60 * second;
    constexpr qint64 hour = 60 * minute;
    constexpr qint64 day = 24 * hour;
    // Months count as 30 days and their fractions as whole days, so a quarter is 7 and an eighth
    // 3. Each positive duration divides evenly by the ten minor ticks; the shortest, 1000 ms,
    // gives 100 ms.
    _durations = {
        {TimeStep::NONE, -1},
        {TimeStep::SEC, second},
        {TimeStep::FIVE_SECS, 5 * second},
        {TimeStep::TEN_SECS, 10 * second},
        {TimeStep::HALF_MINUTE, 30 * second},
        {TimeStep::MINUTE, minute},
        {TimeStep::FIVE_MINUTES, 5 * minute},
        {TimeStep::QUARTER_HOUR, 15 * minute},
        {TimeStep::HALF_HOUR, 30 * minute},
        {TimeStep::HOUR, hour},
        {TimeStep::THREE_HOURS, 3 * hour},
        {TimeStep::SIX_HOURS, 6 * hour},
        {TimeStep::HALF_DAY, 12 * hour},
        {TimeStep::DAY, day},
        {TimeStep::EIGHTH_MONTH, 3 * day},
        {TimeStep::QUARTER_MONTH, 7 * day},
        {TimeStep::HALF_MONTH, 15 * day},
        {TimeStep::MONTH, 30 * day},
    };
    // The order of this list is the search order of _updateTimeStep, which takes the first step
    // that fits.
    _steps = TimeStep::instance().allValues();

    connect(this, &QQuickItem::widthChanged, this, &TimelineBackgroundItem::_onWidthChanged);
    connect(this, &TimelineBackgroundItem::contentWidthChanged, this, &TimelineBackgroundItem::_onContentWidthChanged);
    connect(this, &TimelineBackgroundItem::contentXChanged, this, &TimelineBackgroundItem::_onContentXChanged);

    setcurrentTimeStep(TimeStep::MINUTE);
}

TimelineBackgroundItem::~TimelineBackgroundItem()
{
    _tickmarks.deleteAllItems();
}

void TimelineBackgroundItem::setviewPortStartDateTime(qint64 value)
{
    if (_viewPortStartDateTime == value)
        return;
    _viewPortStartDateTime = value;
    Q_EMIT viewPortStartDateTimeChanged();
}

void TimelineBackgroundItem::setviewPortEndDateTime(qint64 value)
{
    if (_viewPortEndDateTime == value)
        return;
    _viewPortEndDateTime = value;
    Q_EMIT viewPortEndDateTimeChanged();
}

void TimelineBackgroundItem::setendTimeModel(qint64 value)
{
    if (_endTimeModel == value)
        return;
    _endTimeModel = value;
    _updateTimeStep();
    if (_viewPortEndDateTime < 0)
        _requestRecompute();
    Q_EMIT endTimeModelChanged();
}

void TimelineBackgroundItem::setticksColor(const QColor& value)
{
    if (_ticksColor == value)
        return;
    _ticksColor = value;
    // Colour and width leave the tick positions alone, so the vertices are refilled without a new
    // polish.
    _requestRepaint();
    Q_EMIT ticksColorChanged();
}

void TimelineBackgroundItem::setticksWidth(double value)
{
    const double width = (value < 0.0) ? 0.0 : value;
    if (qFuzzyCompare(_ticksWidth, width))
        return;
    _ticksWidth = width;
    _requestRepaint();
    Q_EMIT ticksWidthChanged();
}

void TimelineBackgroundItem::setdistanceMinBetweenTwoTicks(double value)
{
    if (qFuzzyCompare(_distanceMinBetweenTwoTicks, value))
        return;
    // The new minimum counts from the next choice of a step, on a change of contentWidth or
    // endTimeModel.
    _distanceMinBetweenTwoTicks = value;
    Q_EMIT distanceMinBetweenTwoTicksChanged();
}

void TimelineBackgroundItem::setcurrentDistanceBetweenTwoTicks(double value)
{
    if (qFuzzyCompare(_currentDistanceBetweenTwoTicks, value))
        return;
    _currentDistanceBetweenTwoTicks = value;
    Q_EMIT currentDistanceBetweenTwoTicksChanged();
}

void TimelineBackgroundItem::setcurrentTimeStep(TimeStep::Value value)
{
    if (_currentTimeStep == value)
        return;
    _currentTimeStep = value;
    Q_EMIT currentTimeStepChanged();
}

void TimelineBackgroundItem::setcontentWidth(double value)
{
    if (qFuzzyCompare(_contentWidth, value))
        return;
    _contentWidth = value;
    Q_EMIT contentWidthChanged();
}

void TimelineBackgroundItem::setcontentX(double value)
{
    // The comparison is relative, so arriving at exactly 0 from another value counts as a change;
    // _onContentXChanged relies on that to reset the start of the view.
    if (qFuzzyCompare(_contentX, value))
        return;
    _contentX = value;
    Q_EMIT contentXChanged();
}

void TimelineBackgroundItem::setcurrentMSecsPerPixel(double value)
{
    if (qFuzzyCompare(_currentMSecsPerPixel, value))
        return;
    _currentMSecsPerPixel = value;
    Q_EMIT currentMSecsPerPixelChanged();
}

QString TimelineBackgroundItem::displayTimeMarkLabel(qint64 dateTime) const
{
    return TimeFormatUtils::formatTime(dateTime, false);
}

qint64 TimelineBackgroundItem::convertPixelsToMSecs(double pixels, double currentMSecsPerPixel) const
{
    // Negating the comparison refuses NaN as well as zero and negative scales. At 60 ms per pixel,
    // 250 pixels give 15000 ms.
    if (!(currentMSecsPerPixel > 0.0))
        return -1;
    return s_timelineBackgroundRound(pixels * currentMSecsPerPixel);
}

double TimelineBackgroundItem::convertMSecsToPixels(qint64 msecs, double currentMSecsPerPixel) const
{
    // The argument is checked too, which keeps a zero scale out of the division.
    if (!(_currentMSecsPerPixel > 0.0) || !(currentMSecsPerPixel > 0.0))
        return -1.0;
    return static_cast<double>(msecs) / currentMSecsPerPixel;
}

qint64 TimelineBackgroundItem::roundTimeDownWithCurrentTimeStep(qint64 time) const
{
    const qint64 duration = durationOf(_currentTimeStep);
    if ((time < 0) || (duration <= 0))
        return -1;
    // With a step of one minute a minor tick is 6000 ms, so a time of 20500 becomes 18000. The
    // check below keeps a duration under 10 ms from causing a modulo by zero.
    const qint64 minor = duration / s_timelineBackgroundMinorTicksPerStep;
    if (minor <= 0)
        return -1;
    return time - (time % minor);
}

void TimelineBackgroundItem::componentComplete()
{
    QQuickItem::componentComplete();
    // This polish does work only if a recompute was requested by then, for instance by a binding
    // that set the size or contentX.
    polish();
}

void TimelineBackgroundItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // Requests made while the item is hidden only set flags; becoming visible is what gets them
    // carried out.
    if ((change == ItemVisibleHasChanged) && value.boolValue)
        _requestRecompute();
    else if ((change == ItemAntialiasingHasChanged) && isVisible())
        update();
}

void TimelineBackgroundItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move changes no tick. The height counts as well as the width because it sets the
    // number of dashes.
    if (newGeometry.size() != oldGeometry.size())
        _requestRecompute();
}

void TimelineBackgroundItem::updatePolish()
{
    QQuickItem::updatePolish();
    if (!_recompute)
        return;
    // Cleared before the work, so that a request made by a handler of the signals emitted below
    // stays set for the next polish.
    _recompute = false;
    // The ticks start from the view's start time, so the boundaries have to be updated first.
    _updateViewDateTimeBoundaries();
    _computeTimeTicks();
    _repaint = true;
}

QSGNode* TimelineBackgroundItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data)
{
    Q_UNUSED(data)
    auto* node = static_cast<QSGGeometryNode*>(oldNode);
    // Qt Quick blocks the GUI thread during this call, so the ticks and colours can be read
    // without a lock. The node is created once and owns its geometry and material.
    if (node == nullptr) {
        node = new QSGGeometryNode;
        auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0,
                                         QSGGeometry::UnsignedShortType);
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        node->setGeometry(geometry);
        node->setFlag(QSGNode::OwnsGeometry);
        node->setMaterial(new QSGVertexColorMaterial);
        node->setFlag(QSGNode::OwnsMaterial);
    } else if (!_repaint) {
        return node;
    }

    // This count sizes the vertex buffer, so it must select the same ticks as the filling loop
    // below; a difference would write past the end or leave vertices unset.
    qsizetype majors = 0;
    for (const TimelineTickmark* tick : _tickmarks.toList())
        if (tick->isMajorMark())
            ++majors;
    // Rounding to the nearest counts a last dash only when its 5 px fit: a height of 195 gives 20
    // dashes, the last from 190 to 195, and 194 gives 19. Three major ticks at height 195 need 3 *
    // 20 * 6 = 360 vertices.
    const qint64 dashesPerTick = qMax<qint64>(0, s_timelineBackgroundRound(height() / s_timelineBackgroundDashPeriod));
    const qint64 wanted = majors * dashesPerTick * s_timelineBackgroundVerticesPerDash;
    // One node draws them all; far beyond any screen, nothing is drawn rather than a wrapped count.
    const int vertexCount = (wanted <= std::numeric_limits<int>::max()) ? static_cast<int>(wanted) : 0;

    QSGGeometry* geometry = node->geometry();
    const int previousCount = geometry->vertexCount();
    if (previousCount != vertexCount)
        geometry->allocate(vertexCount);

    // The vertex colour material expects colours premultiplied by alpha: pure red at alpha 128 is
    // stored as red 128, opacity 128.
    const double alpha = _ticksColor.alphaF();
    const auto red = static_cast<uchar>(qRound(_ticksColor.redF() * alpha * 255.0));
    const auto green = static_cast<uchar>(qRound(_ticksColor.greenF() * alpha * 255.0));
    const auto blue = static_cast<uchar>(qRound(_ticksColor.blueF() * alpha * 255.0));
    const auto opacity = static_cast<uchar>(_ticksColor.alpha());

    if (vertexCount > 0) {
        QSGGeometry::ColoredPoint2D* vertex = geometry->vertexDataAsColoredPoint2D();
        const auto width = static_cast<float>(_ticksWidth);
        for (const TimelineTickmark* tick : _tickmarks.toList()) {
            if (!tick->isMajorMark())
                continue;
            const auto x0 = static_cast<float>(tick->position());
            const float x1 = x0 + width;
            for (qint64 i = 0; i < dashesPerTick; ++i) {
                const auto y = static_cast<float>(s_timelineBackgroundDashPeriod * static_cast<double>(i));
                const float y1 = y + s_timelineBackgroundDashLength;
                (vertex++)->set(x0, y, red, green, blue, opacity);
                (vertex++)->set(x1, y, red, green, blue, opacity);
                (vertex++)->set(x0, y1, red, green, blue, opacity);
                (vertex++)->set(x1, y, red, green, blue, opacity);
                (vertex++)->set(x1, y1, red, green, blue, opacity);
                (vertex++)->set(x0, y1, red, green, blue, opacity);
            }
        }
    }
    // The vertices are rewritten in place, which the renderer notices only through this mark.
    node->markDirty(QSGNode::DirtyGeometry);
    if (previousCount == 0)
        node->markDirty(QSGNode::DirtyMaterial);
    _repaint = false;
    return node;
}

void TimelineBackgroundItem::_onWidthChanged()
{
    _requestRecompute();
}

void TimelineBackgroundItem::_onContentWidthChanged()
{
    _updateTimeStep();
    _requestRecompute();
}

void TimelineBackgroundItem::_onContentXChanged()
{
    // Scrolled back to the start: the ruler starts at 0 at once, before the next polish.
    if (qFuzzyIsNull(_contentX) && (_viewPortStartDateTime != 0))
        setviewPortStartDateTime(0);
    _requestRecompute();
}

void TimelineBackgroundItem::_requestRecompute()
{
    // The flag is set even while hidden. Both calls are needed when visible: polish() rebuilds the
    // ticks and update() gets them painted.
    _recompute = true;
    if (isVisible()) {
        polish();
        update();
    }
}

void TimelineBackgroundItem::_requestRepaint()
{
    _repaint = true;
    if (isVisible())
        update();
}

// Takes the first step whose major ticks would lie more than the minimum distance apart. For a
// model of 3600000 ms, a width of 1000 and a minimum of 40, one minute needs 60 * 40 = 2400 px and
// is refused, while five minutes need 480 px and fit. Major ticks then lie about 83.3 px apart, at
// 3600 ms per pixel.
void TimelineBackgroundItem::_updateTimeStep()
{
    if (!(_contentWidth > 0.0))
        return;
    TimeStep::Value chosen = TimeStep::NONE;
    qint64 chosenDuration = 0;
    for (const TimeStep::Value step : std::as_const(_steps)) {
        const qint64 duration = durationOf(step);
        if ((duration <= 0) || (_endTimeModel <= 0))
            continue;
        // Width the whole model would need with major ticks exactly the minimum distance apart.
        const double need = static_cast<double>(_endTimeModel) / static_cast<double>(duration)
                          * _distanceMinBetweenTwoTicks;
        // A need equal to the minimum distance means a step as long as the whole model, which is
        // passed over.
        if (qFuzzyIsNull(need) || qFuzzyCompare(need, _distanceMinBetweenTwoTicks) || !(_contentWidth > need))
            continue;
        chosen = step;
        chosenDuration = duration;
        break;
    }
    // When no step fits, or the model has no length, the previous step and scale stay in force.
    if (chosen == TimeStep::NONE)
        return;

    setcurrentDistanceBetweenTwoTicks(static_cast<double>(chosenDuration) / static_cast<double>(_endTimeModel)
                                      * _contentWidth);
    setcurrentTimeStep(chosen);
    // The scale must be stored before the two boundaries below, which are computed from it. After
    // a change of contentWidth they are provisional: the next polish replaces them with floored
    // values.
    setcurrentMSecsPerPixel(static_cast<double>(_endTimeModel) / _contentWidth);
    setviewPortStartDateTime(s_timelineBackgroundAbs(s_timelineBackgroundRound(_contentX * _currentMSecsPerPixel)));
    setviewPortEndDateTime(
        s_timelineBackgroundAbs(s_timelineBackgroundRound((width() + _contentX) * _currentMSecsPerPixel)));
}

void TimelineBackgroundItem::_updateViewDateTimeBoundaries()
{
    setviewPortStartDateTime(s_timelineBackgroundFloor(_contentX * _currentMSecsPerPixel));
    setviewPortEndDateTime(s_timelineBackgroundFloor((width() + _contentX) * _currentMSecsPerPixel));
}

void TimelineBackgroundItem::_computeTimeTicks()
{
    _tickmarks.deleteAllItems();
    // A contentX below 0 with a positive scale gives a negative start; the list, already emptied,
    // then stays empty.
    if (_viewPortStartDateTime < 0) {
        qWarning("viewStartDateTime not valid %s", Q_FUNC_INFO);
        return;
    }
    qint64 time = roundTimeDownWithCurrentTimeStep(_viewPortStartDateTime);
    const qint64 duration = durationOf(_currentTimeStep);
    // A step without duration (only settable from outside) has no ticks.
    if ((time < 0) || (duration <= 0))
        return;
    const qint64 minor = duration / s_timelineBackgroundMinorTicksPerStep;
    // Position of the minor tick at or before the left edge, so x is usually negative here. At
    // 3600 ms per pixel, five-minute steps and contentX 105, the view starts at 378000 ms, time is
    // 360000 and x is -5; the first listed tick is 390000 ms at about 3.3 px.
    double x = (_currentMSecsPerPixel > 0.0) ? static_cast<double>(time) / _currentMSecsPerPixel - _contentX
                                             : -1.0 - _contentX;
    double dx = (_currentMSecsPerPixel > 0.0) ? static_cast<double>(minor) / _currentMSecsPerPixel : 0.0;
    if (!(dx > 0.0))
        dx = _currentDistanceBetweenTwoTicks;
    // Without a positive spacing the ticks would never leave the item.
    if (!(dx > 0.0) || !std::isfinite(dx) || !std::isfinite(x))
        return;

    QList<TimelineTickmark*> ticks;
    const double right = width();
    while (true) {
        // The position advances before a tick is made, so a mark exactly on the left edge, such as
        // time 0 at contentX 0, is not listed.
        x += dx;
        if ((x < 0.0) || (x > right))
            break;
        // Tested before the addition, because signed overflow is undefined.
        if (time > std::numeric_limits<qint64>::max() - minor)
            break;
        time += minor;
        // A tick is major when its time is a multiple of the whole step: with five minutes, 600000
        // is major and 630000 is minor.
        ticks.append(new TimelineTickmark(x, time, (time % duration) == 0));
    }
    _tickmarks.append(ticks);
}
