// Painting of groups: their box, their content (children and the links they
// hold) and the area that painting covers once links reach outside the box.

#include "systemviewbasegroupinstance.h"
#include "systemviewbaseresizablegroupinstance.h"
#include "systemviewrootinstance.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewpainting_p.h>
#include <TarnelFramework/systemview/cubicbezierutils.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>

namespace {

// In content units: _paintChildrenAndLinks() has scaled the painter before links are drawn, so
// with a content scale of 0.5 a link is 1.5 wide in the group's own coordinates.
constexpr double s_grouppainting_linkWidth = 3;

// The painting and the bounding box code dereference all four pointers without further tests, so
// both skip a link that fails here.
bool s_grouppainting_hasFourEnds(const SystemViewBaseLink* link)
{
    return (link != nullptr) && (link->source() != nullptr) && (link->sourceIO() != nullptr)
           && (link->destination() != nullptr) && (link->destinationIO() != nullptr);
}

// Shared by painting and by the bounding box, so that the area computed for a link follows the
// curve that is drawn.
QPainterPath s_grouppainting_linkCurve(const QPointF& from, const QPointF& to)
{
    const CubicBezierControlPoints controls = CubicBezierUtils::computeControlPoints(from, to, true);
    QPainterPath path(from);
    path.cubicTo(controls.first(), controls.second(), to);
    return path;
}

QColor s_grouppainting_linkColor(const SystemViewThemePalette& palette, const SystemViewBaseIO* sourceIO)
{
    return SystemViewPainting::colorForValueType(
        sourceIO->valueType(), palette.linkNumericDefaultColor(), palette.linkStringDefaultColor(),
        palette.linkImpulsionDefaultColor(), palette.linkDataDefaultColor(), palette.linkTriggerDefaultColor(),
        palette.linkUnknownDefaultColor());
}

// Product of the content scales of the groups strictly between end and group.
double s_grouppainting_scaleBetween(const SystemViewBaseInstance* end, const SystemViewBaseGroupInstance* group)
{
    // The painter already carries the content scale of the group, so it is left out, as is the
    // scale of the end itself. An end inside a group of scale 0.5, itself inside one of scale 0.8
    // that is a child of the group, gives 0.4; a direct child gives 1.
    double scale = 1;
    // Without this test the loop would start above the group, miss it on the way up and multiply
    // the scales of its ancestors.
    if (end == group)
        return scale;
    for (const SystemViewBaseGroupInstance* parent = end->parentGroup(); (parent != nullptr) && (parent != group);
         parent = parent->parentGroup())
        scale *= parent->contentScale();
    return scale;
}

} // namespace

// Starts from the box and grows it by the links. With a box from (100, 50) to (300, 150), a paint
// origin of (100, 50) and links from (-20, 10) to (150, 130) in local coordinates, the links move
// to (80, 60)-(250, 180) and the result is (80, 50)-(300, 180).
QRectF SystemViewBaseGroupInstance::paintingViewport(double margin) const
{
    const QRectF box = geometry();
    double left = box.left();
    double top = box.top();
    double right = box.right();
    double bottom = box.bottom();
    const QPointF origin = isRoot() ? QPointF() : _paintOrigin();
    for (const bool back : {true, false}) {
        if ((back ? _backLinks : _frontLinks).isEmpty())
            continue;
        // Outside the root, links that end on this group itself are left out; just those between
        // two descendants widen the area.
        const QRectF links = _computeLinksBoundingBox(back, !isRoot());
        // The null rectangle returned when no link qualifies must not be merged, or it would pull
        // the area towards the origin.
        if (!links.isValid())
            continue;
        const QRectF moved = links.translated(origin);
        left = std::min(left, moved.left());
        top = std::min(top, moved.top());
        right = std::max(right, moved.right());
        bottom = std::max(bottom, moved.bottom());
    }
    // A negative margin counts as 0, so the result does not shrink below the box and its links.
    const double grow = std::max(margin, 0.0);
    return QRectF(QPointF(left - grow, top - grow), QPointF(right + grow, bottom + grow));
}


// Each layer runs between its own save and restore, so a pen or transform left by one does not
// reach the next. The order puts the foreground over the content and the content over the box.
void SystemViewBaseGroupInstance::_paint(QPainter& painter, const SystemViewThemePalette& palette) const
{
    painter.save();
    _paintSelfBackground(painter, palette);
    painter.restore();
    painter.save();
    _paintChildrenAndLinks(painter, palette);
    painter.restore();
    painter.save();
    _paintSelfForeground(painter, palette);
    painter.restore();
}


void SystemViewBaseGroupInstance::_paintSelfBackground(QPainter& painter, const SystemViewThemePalette& palette) const
{
    // The call names the base class on purpose: a plain _paint() would come back to the method
    // above and recurse without end.
    SystemViewBaseInstance::_paint(painter, palette);
}


void SystemViewBaseGroupInstance::_paintChildrenAndLinks(QPainter& painter,
                                                         const SystemViewThemePalette& palette) const
{
    if (_instances.isEmpty() && _backLinks.isEmpty() && _frontLinks.isEmpty())
        return;
    painter.save();
    // Children and links are placed in content coordinates: at a scale of 0.5, a child at (40, 20)
    // lands at (20, 10) in the group.
    painter.scale(contentScale(), contentScale());
    _paintContent(painter, palette);
    painter.restore();
}


void SystemViewBaseGroupInstance::_paintSelfForeground(QPainter& painter, const SystemViewThemePalette& palette) const
{
    Q_UNUSED(painter)
    Q_UNUSED(palette)
}


// Expects a painter already moved and scaled to content coordinates. Back links come first so that
// children cover them, front links last so that they cover the children.
void SystemViewBaseGroupInstance::_paintContent(QPainter& painter, const SystemViewThemePalette& palette) const
{
    if (!_backLinks.isEmpty())
        _paintLinks(painter, palette, true);
    for (const SystemViewBaseInstance* child : instancesByZOrder(false)) {
        if (child == nullptr)
            continue;
        painter.save();
        child->renderToPainter(painter, palette);
        painter.restore();
    }
    if (!_frontLinks.isEmpty())
        _paintLinks(painter, palette, false);
}


QPointF SystemViewBaseGroupInstance::_linkEndPointInContent(SystemViewBaseInstance* end, SystemViewBaseIO* io) const
{
    // The group's own connection points are given relative to its box and need one step into the
    // content. For a descendant, adding its paint origin gives a point in its parent's content,
    // which is then carried up through the groups in between.
    if (end == this)
        return mapToContent(getPaintPositionOfTriggerOrIO(io));
    return end->mapFromParentContentToAncestorContent(this,
                                                      end->getPaintPositionOfTriggerOrIO(io) + end->_paintOrigin());
}


void SystemViewBaseGroupInstance::_paintLinks(QPainter& painter, const SystemViewThemePalette& palette,
                                              bool back) const
{
    const QList<SystemViewBaseLink*>& links = (back ? _backLinks : _frontLinks).toList();
    if (links.isEmpty())
        return;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A brush left by earlier painting would fill the area between the curve and its chord.
    painter.setBrush(Qt::NoBrush);
    for (const SystemViewBaseLink* link : links) {
        if (!s_grouppainting_hasFourEnds(link))
            continue;
        const QPointF from = _linkEndPointInContent(link->source(), link->sourceIO());
        const QPointF to = _linkEndPointInContent(link->destination(), link->destinationIO());
        // The flat cap ends the stroke at the connection point instead of running past it. The
        // colour depends on the source alone.
        painter.setPen(QPen(s_grouppainting_linkColor(palette, link->sourceIO()), s_grouppainting_linkWidth,
                            Qt::SolidLine, Qt::FlatCap));
        painter.drawPath(s_grouppainting_linkCurve(from, to));

        if (back)
            continue;
        // Connection points go over the ends of links drawn in front.
        const std::pair<SystemViewBaseInstance*, SystemViewBaseIO*> ends[] = {
            {link->source(), link->sourceIO()}, {link->destination(), link->destinationIO()}};
        const QPointF points[] = {from, to};
        for (int i = 0; i < 2; ++i) {
            SystemViewBaseInstance* end = ends[i].first;
            SystemViewBaseIO* io = ends[i].second;
            // The painter stands at the scale of this group, while the end may sit deeper, so its
            // connection point needs the scales in between.
            const double scale = s_grouppainting_scaleBetween(end, this);
            if (io->isTrigger()) {
                end->paintTrigger(painter, palette, true, points[i], scale);
            } else if (auto* plainIO = qobject_cast<SystemViewIO*>(io)) {
                if (end->isPaintedIOCollapsed(plainIO))
                    end->paintCollapsedIO(painter, palette, points[i], scale);
                else
                    end->paintIO(painter, palette, plainIO, points[i], scale);
            }
        }
    }
    painter.restore();
}


// The result is in the group's local coordinates, before any paint origin. It follows the middle
// of the curves, without the pen width, and is a null rectangle when no link counts.
QRectF SystemViewBaseGroupInstance::_computeLinksBoundingBox(bool back, bool onlyDescendantEnds) const
{
    const QList<SystemViewBaseLink*>& links = (back ? _backLinks : _frontLinks).toList();
    if (links.isEmpty())
        return QRectF();

    // NaN also serves as the mark for no link taken, tested after the loop.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    double left = nan;
    double top = nan;
    double right = nan;
    double bottom = nan;
    for (const SystemViewBaseLink* link : links) {
        if (!s_grouppainting_hasFourEnds(link))
            continue;
        // isAncestorOf() is false for the group itself, so a link to its own connection points is
        // dropped here too.
        if (onlyDescendantEnds && (!isAncestorOf(link->source()) || !isAncestorOf(link->destination())))
            continue;
        // Own connection points are already local; those of descendants come back from content to
        // local coordinates.
        const auto localEnd = [this](SystemViewBaseInstance* end, SystemViewBaseIO* io) {
            if (end == this)
                return getPaintPositionOfTriggerOrIO(io);
            return mapFromContent(_linkEndPointInContent(end, io));
        };
        const QRectF bounds =
            s_grouppainting_linkCurve(localEnd(link->source(), link->sourceIO()),
                                      localEnd(link->destination(), link->destinationIO()))
                .toFillPolygon()
                .boundingRect();
        // fmin and fmax skip the NaN of the first link.
        left = std::fmin(left, bounds.left());
        top = std::fmin(top, bounds.top());
        right = std::fmax(right, bounds.right());
        bottom = std::fmax(bottom, bounds.bottom());
    }
    if (std::isnan(left))
        return QRectF();
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}


// Resizable groups and the root ---------------------------------------------

void SystemViewBaseResizableGroupInstance::_paintChildrenAndLinks(QPainter& painter,
                                                                  const SystemViewThemePalette& palette) const
{
    if (instancesList().isEmpty() && backLinksList().isEmpty() && frontLinksList().isEmpty())
        return;
    painter.save();
    // Translating before scaling keeps the margins unscaled: with a margin of 10 and a scale of
    // 0.5, a child at x 40 lands at 10 + 20 = 30, where the reverse order would give 25.
    painter.translate(contentLeftMargin(), contentTopMargin());
    painter.scale(contentScale(), contentScale());
    _paintContent(painter, palette);
    painter.restore();
}


// The root draws no box; its children and links are still painted by the other steps of _paint().
void SystemViewRootInstance::_paintSelfBackground(QPainter& painter, const SystemViewThemePalette& palette) const
{
    Q_UNUSED(painter)
    Q_UNUSED(palette)
}
