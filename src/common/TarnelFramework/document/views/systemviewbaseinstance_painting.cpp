// Painting of the instance tree into a QPainter: the default box of an
// instance and the connection points and labels of its IOs, which class and
// tool instances reuse for their own bodies.

#include "systemviewbaseinstance.h"

#include <cassert>
#include <cmath>

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewpainting_p.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>

namespace {

// Outline of a hollow trigger.
const QColor s_instancepainting_triggerOutlineColor(120, 125, 134);

// Lengths here are in painter units. The radius is multiplied by the caller's scale, whereas the
// label sizes below are used as they are, so a scaled point keeps an unscaled label.
constexpr double s_instancepainting_ioRadius = 6;
constexpr double s_instancepainting_labelHeight = 22;
constexpr double s_instancepainting_labelGap = 14;
// An inset is the total taken off the available width, and it includes the 14 of the gap. With the
// normal inset 2 units stay free at the far end of the label, with the large one 14.
constexpr double s_instancepainting_labelInset = 16;
constexpr double s_instancepainting_labelLargeInset = 28;

// Colour of a connection point of value type @p valueType.
QColor s_instancepainting_ioColor(const SystemViewThemePalette& palette, IOValueType::Value valueType)
{
    return SystemViewPainting::colorForValueType(valueType, palette.ioNumeric(), palette.ioString(),
                                                 palette.ioImpulsion(), palette.ioData(), palette.ioTrigger(),
                                                 palette.ioUnknown());
}

// A connection point of @p color: a disc of radius 6 × @p scale around @p center, a thin bar when @p bar.
void s_instancepainting_paintPoint(QPainter& painter, const QColor& color, bool bar, const QPointF& center,
                                   double scale)
{
    // The save and restore pair keeps pen, brush and render hint from leaking into whatever the
    // caller paints next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    // A fully transparent colour becomes an empty brush. As there is no pen either, such a point
    // leaves no mark.
    painter.setBrush((color.alpha() > 0) ? QBrush(color) : QBrush(Qt::NoBrush));
    const double radius = s_instancepainting_ioRadius * scale;
    // The bar is as tall as the disc but only 2 × scale wide: at scale 1 it covers 2 by 12 around
    // the centre.
    if (bar)
        painter.drawRect(QRectF(center.x() - scale, center.y() - radius, 2 * scale, 2 * radius));
    else
        painter.drawEllipse(center, radius, radius);
    painter.restore();
}

} // namespace

// Moves the origin to the instance's position first, so _paint() works in local coordinates with
// (0, 0) as the top left corner. The restore also undoes any painter state that _paint() changes.
void SystemViewBaseInstance::renderToPainter(QPainter& painter, const SystemViewThemePalette& palette) const
{
    painter.save();
    painter.translate(_paintOrigin());
    _paint(painter, palette);
    painter.restore();
}


QRectF SystemViewBaseInstance::paintingViewport(double margin) const
{
    // A negative margin counts as zero, so the viewport is never smaller than the geometry.
    const double grow = std::max(margin, 0.0);
    return geometry().adjusted(-grow, -grow, grow, grow);
}


// Gives the middle of the left edge for an input and of the right edge otherwise, in local
// coordinates. In an instance of 200 by 60 that is (0, 30) or (200, 30). The argument must not be
// null.
QPointF SystemViewBaseInstance::getPaintPositionOfTriggerOrIO(SystemViewBaseIO* ioOrTrigger) const
{
    assert(ioOrTrigger != nullptr && "ioOrTrigger");
    return QPointF(ioOrTrigger->isInput() ? 0.0 : width(), height() / 2);
}


QColor SystemViewBaseInstance::paintIOColor(const SystemViewThemePalette& palette, const SystemViewBaseIO* io) const
{
    assert(io != nullptr && "io");
    // resolvedValueType() is the declared type except for a resolved wildcard.
    return s_instancepainting_ioColor(palette, io->resolvedValueType());
}


// An implicit IO is drawn as a bar, any other as a disc. paintIOLabel() tests the same flag and
// gives implicit IOs no label.
void SystemViewBaseInstance::paintIO(QPainter& painter, const SystemViewThemePalette& palette,
                                     const SystemViewBaseIO* io, const QPointF& center, double scale) const
{
    assert(io != nullptr && "io");
    s_instancepainting_paintPoint(painter, paintIOColor(palette, io), io->isImplicit(), center, scale);
}


// Needs only a value type, so a point can be painted without an IO object. It is always a disc.
void SystemViewBaseInstance::paintIODisc(QPainter& painter, const SystemViewThemePalette& palette,
                                         IOValueType::Value valueType, const QPointF& center, double scale) const
{
    s_instancepainting_paintPoint(painter, s_instancepainting_ioColor(palette, valueType), false, center, scale);
}


void SystemViewBaseInstance::paintCollapsedIO(QPainter& painter, const SystemViewThemePalette& palette,
                                              const QPointF& center, double scale) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.collapsedIOsFeedbackColor());
    const double radius = s_instancepainting_ioRadius * scale;
    painter.drawEllipse(center, radius, radius);
    painter.restore();
}


// A trigger that is on is filled and has no outline; otherwise it gets the hollow fill and an
// outline whose width follows the scale.
void SystemViewBaseInstance::paintTrigger(QPainter& painter, const SystemViewThemePalette& palette, bool on,
                                          const QPointF& center, double scale) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (on) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette.ioTrigger());
    } else {
        painter.setPen(QPen(s_instancepainting_triggerOutlineColor, 1.5 * scale, Qt::SolidLine, Qt::SquareCap,
                            Qt::RoundJoin));
        painter.setBrush(palette.triggerHollowedColor());
    }
    const QRectF box(center.x() - 7 * scale, center.y() - 8 * scale, 14 * scale, 16 * scale);
    // The corners run clockwise from the top, and drawPolygon() closes the shape. At scale 1
    // around (50, 50) they are (50, 42), (57, 50), (50, 58) and (43, 50). Another order could make
    // the edges cross.
    const QPointF lozenge[] = {QPointF(box.center().x(), box.top()), QPointF(box.right(), box.center().y()),
                               QPointF(box.center().x(), box.bottom()), QPointF(box.left(), box.center().y())};
    painter.drawPolygon(lozenge, 4, Qt::OddEvenFill);
    painter.restore();
}


// The label starts 14 units from the anchor and extends right for an input, left for an output.
// With 100 available and the normal inset the width is 84: an input anchored at x = 0 spans 14 to
// 98, an output at x = 200 spans 102 to 186. A positive offsetX moves both kinds to the right. The
// width turns negative when less than the inset is available.
QRectF SystemViewBaseInstance::ioLabelRect(bool isInput, const QPointF& anchor, double availableWidth,
                                           bool largeInset, double offsetX)
{
    const double width =
        availableWidth - (largeInset ? s_instancepainting_labelLargeInset : s_instancepainting_labelInset);
    const double left = isInput ? anchor.x() + s_instancepainting_labelGap
                                : anchor.x() - s_instancepainting_labelGap - width;
    return QRectF(left + offsetX, anchor.y() - s_instancepainting_labelHeight / 2, width,
                  s_instancepainting_labelHeight);
}


void SystemViewBaseInstance::paintIOLabel(QPainter& painter, const SystemViewThemePalette& palette,
                                          const SystemViewIO* io, const QPointF& anchor, double availableWidth,
                                          bool largeInset, bool dimWhenNotRunning, double offsetX) const
{
    assert(io != nullptr && "io");
    if (io->isImplicit())
        return;
    // name() is the library IO's name while the IO shows one.
    paintIOLabelText(painter, palette, io->name(), io->type() == IOType::INPUT, io->isInRunningInstance(), anchor,
                     availableWidth, largeInset, dimWhenNotRunning, offsetX);
}


void SystemViewBaseInstance::paintIOLabelText(QPainter& painter, const SystemViewThemePalette& palette,
                                              const QString& text, bool isInput, bool inRunningInstance,
                                              const QPointF& anchor, double availableWidth, bool largeInset,
                                              bool dimWhenNotRunning, double offsetX) const
{
    if (text.isEmpty())
        return;
    const QRectF box = ioLabelRect(isInput, anchor, availableWidth, largeInset, offsetX);

    QFont font(QStringLiteral("Asap Condensed"));
    font.setPointSizeF(14);
    font.setWeight(QFont::Weight(400));
    font.setItalic(false);
    const QFontMetricsF metrics = TarnelUtils::getFontMetricsAt72Dpi(font);
    // Inputs lose the end of a long text and outputs its beginning, so the part next to the
    // connection point stays readable. The clamp keeps a negative box width out of the elision.
    const QString elided =
        metrics.elidedText(text, isInput ? Qt::ElideRight : Qt::ElideLeft, std::max(box.width(), 0.0));

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The dimmed colour needs both conditions: the caller asks for it and the instance is not
    // running.
    painter.setPen((dimWhenNotRunning && !inRunningInstance) ? palette.missingIoTextColor() : palette.ioTextColor());
    painter.setFont(font);
    painter.drawText(box, (isInput ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, elided);
    painter.restore();
}


// Sets pen and brush without saving them, relying on the save and restore in renderToPainter().
// The outline is centred on the edge, so half of its width falls outside the box.
void SystemViewBaseInstance::_paint(QPainter& painter, const SystemViewThemePalette& palette) const
{
    Q_UNUSED(palette)
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0, 0, width(), height()));
}


// Each coordinate that is NaN is replaced by 0 on its own, so x = NaN with y = 40 gives (0, 40). A
// NaN passed on to translate() would spoil the painter's transform.
QPointF SystemViewBaseInstance::_paintOrigin() const
{
    return QPointF(std::isnan(x()) ? 0.0 : x(), std::isnan(y()) ? 0.0 : y());
}
