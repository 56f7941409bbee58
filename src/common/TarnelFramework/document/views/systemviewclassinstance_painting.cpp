// Painting of a class instance into a QPainter (exports and previews): the box
// with its header, badges, titles and IO labels under the content, the
// triggers, connection points and simulated task's label over it.

#include "systemviewclassinstance.h"

#include <algorithm>

#include <QDebug>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QUrl>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/global/iconfontprovider.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>

namespace {

// Shared by the body, header, hatch, pattern fill and border, whose corners must coincide.
constexpr double s_classpainting_radius = 5;
constexpr double s_classpainting_glowWidth = 12;
constexpr double s_classpainting_hatchScale = 4;
// Room kept free to the right of the title and subtitle when no badge or count is shown there.
constexpr double s_classpainting_defaultReserve = 12;
// The count box starts at w - 36, so text that ends at w - 40 stops 4 short of it.
constexpr double s_classpainting_runningReserve = 40;

// The two hatches need the qrc: form because they are turned into a QUrl; the badge below is given
// as a resource path.
const QString s_classpainting_darkHatch = QStringLiteral("qrc:/resources/svg/dark-hatch-pattern.svg");
const QString s_classpainting_lightHatch = QStringLiteral("qrc:/resources/svg/light-hatch-pattern.svg");
const QString s_classpainting_conflictBadge = QStringLiteral(":/resources/svg/icon/warning-agent-1.svg");

// Read on first use and shared by every instance until the program ends.
const IconFontProvider& s_classpainting_iconFont()
{
    // A local static is initialised once even when two threads arrive together, which matters as
    // painting may run on the render thread.
    static const IconFontProvider provider(QStringLiteral(":/resources/fonts/orvsystem-icons/config.json"), 16);
    return provider;
}

QFont s_classpainting_font(const QString& family, double pointSize, int weight)
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Weight(weight));
    return font;
}

// Draws @p text aligned left and top in @p rect, elided at the right to the rectangle's width at 72 dpi.
void s_classpainting_drawElided(QPainter& painter, const QRectF& rect, const QFont& font, const QString& text)
{
    // At 72 dpi one point is one pixel, so widths are measured in the same unit as the rectangle.
    // On a very narrow box the width can be negative, as 40 - 36 - 12 = -8 for a title, hence the
    // lower limit of 0.
    const QString elided =
        TarnelUtils::getFontMetricsAt72Dpi(font).elidedText(text, Qt::ElideRight, std::max(rect.width(), 0.0));
    painter.setFont(font);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop, elided);
}

// Null entries get no row when painted, so they must not count either: the result decides which
// labels of the other column have a row to themselves.
qsizetype s_classpainting_countNonNull(const QList<SystemViewIO*>& list)
{
    qsizetype count = 0;
    for (const SystemViewIO* io : list) {
        if (io != nullptr)
            ++count;
    }
    return count;
}

} // namespace

QString SystemViewClassInstance::iconGlyphInFont(const QString& name)
{
    // Looked up in lower case, so names that differ only in case give the same glyph. An unknown
    // name gives a warning and an empty text, and the icon's place stays blank.
    const QString key = name.toLower();
    const QString glyph = s_classpainting_iconFont().getText(key);
    if (glyph.isEmpty())
        qWarning() << "Icon" << key << "not found in orvsystem-icons font";
    return glyph;
}


void SystemViewClassInstance::_paintSelfBackground(QPainter& painter, const SystemViewThemePalette& palette) const
{
    defaultPaintSelfBackground(painter, palette, true);
}


void SystemViewClassInstance::_paintSelfForeground(QPainter& painter, const SystemViewThemePalette& palette) const
{
    defaultPaintSelfForeground(painter, palette, true, true);
}


// Each step paints over the ones before it, so their order matters: glow, body, header, hatch,
// pattern fill, border, then icon, badge, count and texts. Changes made to the painter are undone
// by the restore at the end, which a return in between would skip.
void SystemViewClassInstance::defaultPaintSelfBackground(QPainter& painter, const SystemViewThemePalette& palette,
                                                         bool paintIOLabels) const
{
    const double w = width();
    const double h = height();
    const QRectF box(0, 0, w, h);
    const QRectF header(0, 0, w, HEADER_HEIGHT);
    const bool running = agentIsRunning();
    const bool patternInstance = isPatternInstance();
    const SystemDocumentColor::Value colorValue = color();
    const QColor headerColor = palette.colorWithOpacity(colorValue, palette.classDefaultHeaderOpacity());

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);

    // Glow of running descendants.
    if (!isAgent() && containsRunningAgents()) {
        // The instance's own colour would not show when it is none or, at the first level, equal
        // to the window's, so a grey chosen for the theme replaces it.
        SystemDocumentColor::Value glowValue = colorValue;
        if ((glowValue == SystemDocumentColor::NONE)
            || (isAtFirstLevel() && (palette.rawColor(glowValue) == palette.windowColor())))
            glowValue = palette.isDark() ? SystemDocumentColor::GREY : SystemDocumentColor::DARK_GREY;
        TarnelUtils::paintRoundedRectangleFuzzyContour(
            painter, box, s_classpainting_radius,
            palette.colorWithOpacity(glowValue, palette.classAgentOnShadowOpacity()), s_classpainting_glowWidth);
    }

    // Body.
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.colorWithOpacity(colorValue, isAtFirstLevel() ? palette.classFillOpacityAtFirstLevel()
                                                                           : palette.classFillOpacityAtOtherLevels()));
    painter.drawRoundedRect(box, s_classpainting_radius, s_classpainting_radius);

    // Header band, or the line under it.
    if (isAgent()) {
        painter.fillPath(TarnelUtils::roundedRectangleTopSideOnly(header, s_classpainting_radius),
                         running ? palette.classAgentOnHeaderColor() : headerColor);
    } else if (!patternInstance) {
        // A pen of width 2 centred on HEADER_HEIGHT covers one unit above it and one below. The
        // hatch makes room for the upper one.
        painter.setPen(QPen(headerColor, 2, Qt::SolidLine, Qt::FlatCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(QPointF(0, HEADER_HEIGHT), QPointF(w, HEADER_HEIGHT));
    }

    // Hatch of a running simulation.
    if (simulationActive()) {
        // An agent's header band is hatched over its whole height; otherwise the hatch ends one
        // unit higher, where the line under the header begins.
        const QRectF hatched = isAgent() ? header : header.adjusted(0, 0, 0, -1);
        const double opacity = (!palette.isDark() && !running) ? 0.7 : 0.2;
        TarnelUtils::paintRoundedRectangleWithSVGPattern(
            painter, hatched, s_classpainting_radius, s_classpainting_radius, 0, 0, opacity,
            QUrl(running ? s_classpainting_darkHatch : s_classpainting_lightHatch), s_classpainting_hatchScale);
    }

    // Fill of an instance of a pattern class.
    if (patternInstance) {
        QRectF below(0, HEADER_HEIGHT, w, h - HEADER_HEIGHT);
        // Without a header band the fill starts one unit higher, at HEADER_HEIGHT - 1, which is
        // where the hatch ends. Only the top moves; the bottom stays at h.
        if (!isAgent())
            below.adjust(0, -1, 0, 0);
        // Kept apart from the accent because the border takes the colour as it is, while the fill
        // takes it with the palette's opacity.
        const QColor raw = palette.rawColor(colorValue);
        QColor accent = raw;
        accent.setAlphaF(float(palette.patternFillGradientAccentColorOpacity()));
        TarnelUtils::paintRoundedRectangleWithTwoColorsGradientFill(painter, below, 0, 0, s_classpainting_radius,
                                                                    s_classpainting_radius, 1, accent,
                                                                    palette.patternFillGradientBaseColor(), true);
        TarnelUtils::paintRoundedRectangleWithThreeColorsGradientBorder(
            painter, below, 0, 0, s_classpainting_radius, s_classpainting_radius, palette.patternBorderOpacity(), 2,
            palette.patternBorderGradientBaseColor(), raw, palette.patternBorderGradientBaseColor(), false);
    }

    // Border.
    if (palette.classBorderVisible()) {
        painter.setPen(QPen(palette.classBorderColor(), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box, s_classpainting_radius, s_classpainting_radius);
    }

    // Icon.
    const QColor textColor = running ? palette.activeTextColor() : palette.textColor();
    const QString glyph = iconGlyphInFont(SystemDocumentIcon::nameInFont(icon()));
    painter.setPen(textColor);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(s_classpainting_font(QStringLiteral("orvsystem-icons"), 16, 400));
    painter.drawText(QRectF(14, 10, 16, 16), Qt::AlignCenter, glyph);

    // Conflict badge.
    double titleReserve = s_classpainting_defaultReserve;
    if (hasConflicts()) {
        const QRectF badge(w - 34, 11, 20, 18);
        TarnelUtils::paintSVG(painter, s_classpainting_conflictBadge, badge);
        // Gives w - (w - 34) + 4 = 38, so the title ends 4 to the left of the badge. Moving the
        // badge moves this limit with it.
        titleReserve = w - badge.x() + 4;
    }

    // Number of running agents.
    double subtitleReserve = s_classpainting_defaultReserve;
    if (running) {
        const QRectF countBox(w - 36, 30, 24, 20);
        QColor outline = textColor;
        outline.setAlpha(102);
        painter.setPen(QPen(outline, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(countBox, 3, 3);
        painter.setPen(textColor);
        painter.setFont(s_classpainting_font(QStringLiteral("Asap Condensed"), 16, 700));
        painter.drawText(countBox, Qt::AlignCenter, QString::number(numberOfRunningInstances()));
        subtitleReserve = s_classpainting_runningReserve;
    }

    // Title and subtitle.
    const QString className = (_classObject != nullptr) ? _classObject->name() : QStringLiteral("N/A");
    const QString& instanceName = name();
    // An instance "Main" of a class "Server" shows "Main" above "Server". Without a name, or when
    // named "Server" too, it shows "Server" once and no subtitle.
    const QString title = instanceName.isEmpty() ? className : instanceName;
    const QString subtitle = (!instanceName.isEmpty() && (instanceName != className)) ? className : QString();
    painter.setPen(textColor);
    if (!title.isEmpty()) {
        // Starts at 36, clear of the icon, which takes 14 to 30. The subtitle sits below the icon
        // and can start at 14.
        s_classpainting_drawElided(painter, QRectF(36, 6, w - 36 - titleReserve, 54),
                                   s_classpainting_font(QStringLiteral("Asap Condensed"), 20, 600), title);
    }
    if (!subtitle.isEmpty()) {
        s_classpainting_drawElided(painter, QRectF(14, 29, w - 14 - subtitleReserve, 31),
                                   s_classpainting_font(QStringLiteral("Asap Condensed"), 16, 600), subtitle);
    }

    // Labels of the class and agent IOs; implicit IOs have none. A class IO whose IO is not made yet is painted
    // from the class IO, as its IO would show it: painting may run on the render thread, where nothing is made.
    if (paintIOLabels) {
        const qsizetype leftCount =
            _classIOList(IOType::INPUT).count() + s_classpainting_countNonNull(_agentInputs.toList());
        const qsizetype rightCount =
            _classIOList(IOType::OUTPUT).count() + s_classpainting_countNonNull(_agentOutputs.toList());
        // The middle of the first row. The foreground uses the same formula, so labels and
        // connection points stay level only if both are changed together.
        const double firstRow = iosTopMargin() + contentTopMargin() + IO_ROW_HEIGHT / 2;
        const auto paintColumn = [&](IOType::Value type, const QList<SystemViewIO*>& agentIOs, double x,
                                     qsizetype otherCount) {
            const QList<SystemViewIO*>& classList = _classIOList(type).toList();
            // Runs parallel to the class list: where that has a null at some index, the class IO
            // at the same index here stands in for it and is used without a test.
            const QList<IO*>& pending = _pendingClassIOs[_pendingIndex(type)];
            qsizetype k = 0;
            const auto paintRow = [&](const SystemViewIO* io, const IO* classIO) {
                // A label gets the full width once the other column has no row at this height.
                // With 3 inputs and 1 output, input row 0 and the output get half the width each,
                // and input rows 1 and 2 get all of it.
                const bool alone = (k >= otherCount);
                const QPointF anchor(x, firstRow + double(k) * IO_ROW_HEIGHT);
                if (io != nullptr)
                    paintIOLabel(painter, palette, io, anchor, alone ? w : w / 2, alone, running, 0);
                else
                    paintIOLabelText(painter, palette, classIO->name(), type == IOType::INPUT,
                                     _runningAgentsHaveIO(type, classIO->name()), anchor, alone ? w : w / 2, alone,
                                     running, 0);
                // Counts rows over class and agent IOs together, so agent IOs follow directly
                // after the class's.
                ++k;
            };
            for (qsizetype index = 0; index < classList.size(); ++index)
                paintRow(classList.at(index), (classList.at(index) == nullptr) ? pending.at(index) : nullptr);
            for (const SystemViewIO* io : agentIOs) {
                if (io != nullptr)
                    paintRow(io, nullptr);
            }
        };
        // Each column is given the count of the opposite one, which is what its labels have to
        // share the width with.
        paintColumn(IOType::INPUT, _agentInputs.toList(), 0, rightCount);
        paintColumn(IOType::OUTPUT, _agentOutputs.toList(), w, leftCount);
    }

    painter.restore();
}


void SystemViewClassInstance::defaultPaintSelfForeground(QPainter& painter, const SystemViewThemePalette& palette,
                                                         bool paintTriggers, bool paintIOs) const
{
    const double w = width();

    if (paintTriggers) {
        // A trigger is painted only when something is linked to it; both sit on the line under the
        // header, at the left and right edges.
        if ((_triggerIn != nullptr) && _triggerIn->hasLinks())
            paintTrigger(painter, palette, true, QPointF(0, HEADER_HEIGHT), 1);
        if ((_triggerOut != nullptr) && _triggerOut->hasLinks())
            paintTrigger(painter, palette, true, QPointF(w, HEADER_HEIGHT), 1);
    }

    if (paintIOs) {
        // As for the labels, a class IO whose IO is not made yet is painted from the class IO (no link yet: its
        // declared value type).
        const double firstRow = iosTopMargin() + contentTopMargin() + IO_ROW_HEIGHT / 2;
        const auto paintColumn = [&](IOType::Value type, const QList<SystemViewIO*>& agentIOs,
                                     const QList<SystemViewIO*>& implicitIOs, double x) {
            const QList<SystemViewIO*>& classList = _classIOList(type).toList();
            const QList<IO*>& pending = _pendingClassIOs[_pendingIndex(type)];
            qsizetype k = 0;
            // The row advances for a null class IO as well, since its disc is painted from the
            // pending one. In the lists below a null takes no row.
            for (qsizetype index = 0; index < classList.size(); ++index, ++k) {
                const QPointF center(x, firstRow + double(k) * IO_ROW_HEIGHT);
                if (const SystemViewIO* io = classList.at(index))
                    paintIO(painter, palette, io, center, 1);
                else
                    paintIODisc(painter, palette, pending.at(index)->valueType(), center, 1);
            }
            // Implicit IOs come last because they have no label: placed earlier, they would shift
            // the agent IOs away from the label rows painted in the background.
            for (const QList<SystemViewIO*>* list : {&agentIOs, &implicitIOs}) {
                for (const SystemViewIO* io : *list) {
                    if (io == nullptr)
                        continue;
                    paintIO(painter, palette, io, QPointF(x, firstRow + double(k) * IO_ROW_HEIGHT), 1);
                    ++k;
                }
            }
        };
        paintColumn(IOType::INPUT, _agentInputs.toList(), implicitInputsList(), 0);
        paintColumn(IOType::OUTPUT, _agentOutputs.toList(), implicitOutputsList(), w);
    }

    // Label of the simulated task.
    if ((_triggerIn != nullptr) && (_triggerOut != nullptr) && _triggerIn->hasLinks()
        && (!_triggerIn->isLinkedToDescendant() || !_triggerOut->isLinkedToDescendant())) {
        // Reached only with both triggers present, a link on the incoming one, and at least one of
        // the two not linked to a descendant. When both lead to descendants there is no label.
        const bool active = simulationActive();
        // Centred across the width: with w = 300 it runs from 100 to 200.
        const QRectF label((w - 100) / 2, 49, 100, 20);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(QColor(55, 57, 64, 153), 1));
        painter.setBrush(active ? QColor(228, 228, 228) : QColor(28, 29, 38));
        painter.drawRoundedRect(label, 2, 2);
        painter.setPen(active ? QColor(55, 57, 64) : QColor(Qt::white));
        painter.setFont(s_classpainting_font(QStringLiteral("JetBrains Mono"), 12, 700));
        // Shows the countdown while the simulation is active, on a light ground with dark text,
        // and the set duration otherwise, with the colours the other way round.
        painter.drawText(label.adjusted(5, 0, -5, 0), Qt::AlignCenter,
                         active ? _simulationCountdownStr : _simulationDurationStr);
        painter.restore();
    }
}
