// Painting helpers of the vector exports and their image caches.

#include "tarnelutils.h"

#include <QFont>
#include <QHash>
#include <QLinearGradient>
#include <QMutex>
#include <QMutexLocker>
#include <QPaintEngine>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QSvgRenderer>
#include <QtDebug>
#include <QtMath>

#include <ZqQuick/graphics/shapes/zqgraphicshelpers.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Lengths and opacities at or below this count as zero. The paint methods test against it and
// return before they divide, so a blur of 0 never reaches the r / o division of the contour, nor
// an empty text the scale of the watermark.
constexpr double s_epsilon = 1e-12;

// The eight pieces of one soft contour: four corners (top-left, top-right, bottom-left,
// bottom-right) then four strips (top, bottom, left, right).
using ContourImages = std::array<QImage, 8>;

// Exports paint on pool threads, possibly two at once: every access to the two tables
// goes through this lock. Images are implicitly shared, so copies handed out stay
// valid after a clear.
struct PaintCaches
{
    // Not recursive: code that holds this lock must not call another cache function, or the thread
    // blocks on itself. Rendering therefore happens between two short lock scopes and not inside
    // one.
    QMutex mutex;
    // One table serves gradient strips, SVG patterns and the images callers add themselves, so
    // keys must not collide. The strips carry a prefix of their own, and patterns are keyed by URL
    // and scale.
    QHash<QString, QImage> paintImages;
    QHash<QString, ContourImages> contourImages;
};

// The function-local static is built on first use, and C++ guarantees that two threads arriving
// together still get a single, fully built instance.
PaintCaches& s_caches()
{
    static PaintCaches s_instance;
    return s_instance;
}

// Looks a paint image up and, on a miss, renders it outside the lock; when another
// thread stored the same key meanwhile, its image wins (entries are never replaced).
template<typename Factory>
QImage s_paintImageFromCacheOrMake(const QString& key, Factory make)
{
    PaintCaches& caches = s_caches();
    {
        QMutexLocker locker(&caches.mutex);
        const auto it = caches.paintImages.constFind(key);
        if (it != caches.paintImages.constEnd()) {
            return it.value();
        }
    }
    // No lock is held here, so a slow render does not block other painters. The price is that two
    // threads missing on the same key may both render it; the second lookup below then makes them
    // return the same image.
    const QImage image = make();
    // A null image is handed back but not stored, so a failed render is tried again on the next
    // call.
    if (image.isNull()) {
        return image;
    }
    QMutexLocker locker(&caches.mutex);
    const auto it = caches.paintImages.constFind(key);
    if (it != caches.paintImages.constEnd()) {
        return it.value();
    }
    caches.paintImages.insert(key, image);
    return image;
}

// Six significant digits: 12.3456789 becomes "12.3457". Sizes that agree to that precision share
// one cache entry, which keeps rounding noise from filling the table.
QString s_number(double value)
{
    return QString::number(value, 'g', 6);
}

// The alpha is part of every key: two colours that differ only in alpha give different
// strips, and must not share a cached image.
QString s_colorKey(const QColor& color)
{
    return color.name(QColor::HexArgb);
}

double s_clampOpacity(double opacity)
{
    return std::clamp(opacity, 0.0, 1.0);
}

// Multiplies into the painter's current opacity instead of replacing it: 0.4 on a painter already
// at 0.5 gives 0.2. The change stays on the painter, so callers wrap it in save and restore.
void s_applyOpacity(QPainter& painter, double opacity)
{
    if (!qFuzzyCompare(opacity, 1.0)) {
        painter.setOpacity(painter.opacity() * opacity);
    }
}

// Smooth transforms matter because the cached strips are stretched a long way, and the lossless
// hint makes the PDF engine embed images without JPEG compression. There is no save here: the
// caller must have done it.
void s_setShapeRenderHints(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.setPen(Qt::NoPen);
}

// Keeps red, green and blue, so a fade from the colour to this one changes the alpha only.
QColor s_transparent(const QColor& color)
{
    QColor transparent = color;
    transparent.setAlpha(0);
    return transparent;
}

// The strip is 512 pixels long and one pixel across, whatever the size of the target. Colours,
// their positions and the direction determine it completely, so a cache key needs nothing about
// the rectangle.
QImage s_makeGradientStrip(const QGradientStops& stops, bool vertical)
{
    constexpr int length = 512;
    QImage image(vertical ? 1 : length, vertical ? length : 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QLinearGradient gradient(0, 0, vertical ? 0 : length, vertical ? length : 0);
    gradient.setStops(stops);
    QPainter imagePainter(&image);
    imagePainter.fillRect(image.rect(), gradient);
    return image;
}

// Fills @p shape with a linear gradient across @p rect, live or through a cached strip
// for the PDF engine.
void s_fillWithGradient(QPainter& painter, const QPainterPath& shape, const QRectF& rect, const QGradientStops& stops,
                        bool vertical, const QString& cacheKey)
{
    // The gradient runs over the rectangle and not over the bounds of the shape, so both branches
    // place the colours alike. The key must identify the stops and the direction, because on a
    // cache hit they are not looked at.
    if (TarnelUtils::canPaintGradients(painter)) {
        QLinearGradient gradient(rect.topLeft(), vertical ? rect.bottomLeft() : rect.topRight());
        gradient.setStops(stops);
        painter.fillPath(shape, gradient);
        return;
    }
    const QImage strip = s_paintImageFromCacheOrMake(cacheKey, [&]() { return s_makeGradientStrip(stops, vertical); });
    QBrush brush(strip);
    // Qt applies the last call first: the strip is scaled, then moved to the top-left corner of
    // the rectangle. For a vertical strip of 1 x 512 and a rectangle of 200 x 100 the factors are
    // 200 and about 0.195, so one tile covers the rectangle exactly. A shape reaching outside it
    // would show the tile repeating.
    QTransform transform;
    transform.translate(rect.left(), rect.top());
    transform.scale(rect.width() / strip.width(), rect.height() / strip.height());
    brush.setTransform(transform);
    painter.fillPath(shape, brush);
}

// Renders the pieces at four times their painted size; the painter scales them down again. With
// radius 10 and blur 6, bigRadius is 40, bigBlur 24, outer 64 and stop 0.625. Taking the blur as
// at least 1 keeps outer at 4 or more, so the division for stop cannot be by zero.
ContourImages s_makeContourImages(double radius, double blur, const QColor& color)
{
    ContourImages images;
    const double bigRadius = 4.0 * radius;
    const double bigBlur = 4.0 * std::max(blur, 1.0);
    const double outer = bigRadius + bigBlur;
    const double stop = bigRadius / outer;
    const QColor transparent = s_transparent(color);

    QRadialGradient gradientTemplate;
    QGradientStops stops;
    if (stop > 0.0) {
        const double alpha = color.alphaF();
        // Continues the slope of the outer fade inwards to the centre. With stop 0.625 and alpha
        // 0.3 this gives 0.8, and a straight fall from 0.8 at the centre to 0 at the rim passes
        // through 0.3 exactly at stop. The part inside the radius is clipped away when the corner
        // is painted.
        const double innerAlpha = alpha / (1.0 - stop);
        if (innerAlpha <= 1.0) {
            QColor inner = color;
            inner.setAlphaF(innerAlpha);
            stops.append({0.0, inner});
        } else {
            QColor inner = color;
            inner.setAlpha(255);
            stops.append({1.0 - alpha, inner});
        }
    }
    stops.append({stop, color});
    stops.append({1.0, transparent});

    const int cornerSize = static_cast<int>(outer);
    // Each image holds one quarter of the disc, so the centre lies on the image corner that faces
    // the rectangle: bottom-right for the top-left piece, top-left for the bottom-right piece. The
    // order must match the one given for ContourImages.
    const std::array<QPointF, 4> centres = {QPointF(outer, outer), QPointF(0, outer), QPointF(outer, 0), QPointF(0, 0)};
    for (int i = 0; i < 4; ++i) {
        QImage corner(cornerSize, cornerSize, QImage::Format_ARGB32_Premultiplied);
        corner.fill(Qt::transparent);
        if (color.alpha() >= 1 && cornerSize > 0) {
            QRadialGradient gradient(centres[i], outer);
            gradient.setStops(stops);
            // This painter ends with the enclosing block, before the image is copied into the
            // result; an image should not be copied while a painter is still active on it.
            QPainter cornerPainter(&corner);
            cornerPainter.setRenderHint(QPainter::Antialiasing, true);
            cornerPainter.setPen(Qt::NoPen);
            cornerPainter.setBrush(gradient);
            cornerPainter.drawEllipse(centres[i], outer, outer);
        }
        images[i] = corner;
    }

    // A side strip is one pixel across and as long as the enlarged blur, 24 for a blur of 6. It is
    // stretched along the side later, so one strip fits a side of any length.
    const int stripLength = std::max(1, static_cast<int>(std::round(bigBlur)));
    QImage top(1, stripLength, QImage::Format_ARGB32_Premultiplied);
    top.fill(Qt::transparent);
    QImage left(stripLength, 1, QImage::Format_ARGB32_Premultiplied);
    left.fill(Qt::transparent);
    if (color.alpha() > 0) {
        QLinearGradient vertical(0, 0, 0, stripLength);
        vertical.setColorAt(0, transparent);
        vertical.setColorAt(1, color);
        // The temporary painter is destroyed at the end of the statement, so the strip is finished
        // before it is stored and mirrored below.
        QPainter(&top).fillRect(top.rect(), vertical);
        QLinearGradient horizontal(0, 0, stripLength, 0);
        horizontal.setColorAt(0, transparent);
        horizontal.setColorAt(1, color);
        QPainter(&left).fillRect(left.rect(), horizontal);
    }
    // The top and left strips start transparent at the outer edge and reach the full colour at the
    // rectangle. The bottom and right ones need the opposite direction, so they are mirror images
    // and not separate renders.
    images[4] = top;
    images[5] = top.mirrored(false, true);
    images[6] = left;
    images[7] = left.mirrored(true, false);
    return images;
}

// Same scheme as s_paintImageFromCacheOrMake, with eight images under one key. The size of the
// rectangle is left out because only the sides depend on it, and those are stretched.
ContourImages s_contourImagesFromCacheOrMake(double radius, double blur, const QColor& color)
{
    const QString key = QStringLiteral("fuzzy-%1:%2:%3").arg(s_number(radius), s_number(blur), s_colorKey(color));
    PaintCaches& caches = s_caches();
    {
        QMutexLocker locker(&caches.mutex);
        const auto it = caches.contourImages.constFind(key);
        if (it != caches.contourImages.constEnd()) {
            return it.value();
        }
    }
    const ContourImages images = s_makeContourImages(radius, blur, color);
    QMutexLocker locker(&caches.mutex);
    const auto it = caches.contourImages.constFind(key);
    if (it != caches.contourImages.constEnd()) {
        return it.value();
    }
    caches.contourImages.insert(key, images);
    return images;
}

// Centres the drawn outline itself, not its text line, so the blank space around a glyph in the
// font does not shift it. If the outline's bounds are centred on (8, -7) and the target is (100,
// 50), the path moves by (92, 57).
void s_paintGlyphCentered(QPainter& painter, const QString& glyph, const QPointF& centre, const QColor& color)
{
    QFont font(QStringLiteral("orvtarnel-icons"));
    font.setPointSizeF(16);
    QPainterPath path;
    path.addText(0, 0, font, glyph);
    const QRectF bounds = path.boundingRect();
    path.translate(centre - bounds.center());
    painter.fillPath(path, color);
}

// Decides whether a value suppresses the placeholder. An empty placeholder draws nothing under
// either rule.
enum class PlaceholderRule { Always, OnlyWhenEmpty };

void s_paintCombobox(QPainter& painter, const QPointF& topLeft, double width, double height, const QString& value,
                     const QString& placeholder, const QFont& valueFont, const QColor& valueColor, double inset,
                     double insetRight, int placeholderPointSize, PlaceholderRule placeholderRule)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(46, 48, 55));
    const QRectF box(topLeft, QSizeF(width, height));
    painter.drawRoundedRect(box, 3, 3);

    // A box of 16 x 16 that ends 4 units before the right edge and starts 4 below the top, so the
    // arrow is vertically centred only when the control is 24 high.
    const QRectF arrowBox(box.right() - 20, box.top() + 4, 16, 16);
    s_paintGlyphCentered(painter, QString(QChar(0xE800)), arrowBox.center(), Qt::white);

    // With width 100, inset 4 and insetRight 24 the text gets 72 units and stops 4 before the
    // arrow box. Controls narrower than both insets together get a width of 0 instead of a
    // negative one.
    const QRectF textBox(box.left() + inset, box.top(), std::max(0.0, width - inset - insetRight), height);
    if (!value.isEmpty()) {
        painter.setFont(valueFont);
        painter.setPen(valueColor);
        painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, TarnelUtils::capitalizeFirstLetter(value));
    }
    const bool drawPlaceholder =
        !placeholder.isEmpty() && (placeholderRule == PlaceholderRule::Always || value.isEmpty());
    if (drawPlaceholder) {
        QFont placeholderFont(QStringLiteral("Asap"));
        placeholderFont.setPointSize(placeholderPointSize);
        placeholderFont.setItalic(true);
        placeholderFont.setWeight(QFont::Medium);
        painter.setFont(placeholderFont);
        painter.setPen(QColor(159, 159, 159));
        painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, placeholder);
    }
    painter.restore();
}

} // namespace

//
// Caches.
//

void TarnelUtils::addPaintImageToCache(const QString& key, const QImage& image)
{
    PaintCaches& caches = s_caches();
    QMutexLocker locker(&caches.mutex);
    // The first image stored under a key stays; a second one is dropped with a warning. The lock
    // is released before logging, because an installed message handler can run arbitrary code,
    // including code that paints.
    if (caches.paintImages.contains(key)) {
        locker.unlock();
        qWarning() << "addPaintImageToCache: key already exists in cache:" << key;
        return;
    }
    caches.paintImages.insert(key, image);
}

// A missing key gives a null image, which paintRoundedRectangleWithSVGPattern takes as a cache
// miss.
QImage TarnelUtils::getPaintImageFromCache(const QString& key)
{
    PaintCaches& caches = s_caches();
    QMutexLocker locker(&caches.mutex);
    return caches.paintImages.value(key);
}

// The answer holds only for the moment of the call: another thread may add the key or clear the
// cache right after. Code that needs the image should fetch it and test for null.
bool TarnelUtils::paintImageExistsInCache(const QString& key)
{
    PaintCaches& caches = s_caches();
    QMutexLocker locker(&caches.mutex);
    return caches.paintImages.contains(key);
}

// Empties both tables under one lock, so no thread sees one cleared and the other still filled. A
// render that is under way during the call still stores its result afterwards.
void TarnelUtils::clearPaintCache()
{
    PaintCaches& caches = s_caches();
    QMutexLocker locker(&caches.mutex);
    caches.paintImages.clear();
    caches.contourImages.clear();
}

namespace {
// The drawing being recorded on this thread for a PDF export, if any.
thread_local const QPaintDevice* s_tarnelutils_pdfRecordingDevice = nullptr;
} // namespace

// Tells the gradient painters whether to use live gradients or cached images. The recording device
// is checked first because the engine of a recording need not report the Pdf type, even though its
// content ends up in a PDF. A painter without an engine counts as able to paint gradients.
bool TarnelUtils::canPaintGradients(QPainter& painter)
{
    if ((s_tarnelutils_pdfRecordingDevice != nullptr) && (painter.device() == s_tarnelutils_pdfRecordingDevice))
        return false;
    const QPaintEngine* engine = painter.paintEngine();
    return engine == nullptr || engine->type() != QPaintEngine::Pdf;
}

// The setting belongs to the calling thread, so it must be made on the thread that paints. Only
// the address is kept and compared: pass nullptr before the device is destroyed, or a later device
// at the same address would be taken for the recording.
void TarnelUtils::setPdfRecordingDevice(const QPaintDevice* device)
{
    s_tarnelutils_pdfRecordingDevice = device;
}

//
// Shadows, gradients and patterns.
//

void TarnelUtils::paintRoundedRectangleFuzzyContour(QPainter& painter, const QRectF& rect, double radius,
                                                    const QColor& color, double blur)
{
    const double b = std::max(blur, 0.0);
    if (b <= s_epsilon || color.alpha() == 0 || !rect.isValid()) {
        return;
    }
    // The radius cannot exceed half the shorter side: 30 on a rectangle of 100 x 40 becomes 20,
    // and the left and right strips then have height 0. A negative radius becomes 0.
    const double r = std::max(0.0, std::min({radius, rect.width() / 2.0, rect.height() / 2.0}));
    const double o = b + r;
    // Fraction of the corner gradient at which the fade starts. With r = 10 and b = 6, o is 16 and
    // s is 0.625: full colour on the rounded edge, transparent 16 units from the corner centre.
    const double s = r / o;
    const QColor t = s_transparent(color);
    const double left = rect.left();
    const double top = rect.top();
    const double right = rect.right();
    const double bottom = rect.bottom();

    struct Corner
    {
        QRectF box;
        QPointF centre;
    };
    // Same order as the cached contour images.
    const std::array<Corner, 4> corners = {{
        {QRectF(left - b, top - b, o, o), QPointF(left + r, top + r)},
        {QRectF(right - r, top - b, o, o), QPointF(right - r, top + r)},
        {QRectF(left - b, bottom - r, o, o), QPointF(left + r, bottom - r)},
        {QRectF(right - r, bottom - r, o, o), QPointF(right - r, bottom - r)},
    }};
    // Corners and sides meet without overlapping, since a translucent colour would show darker
    // where two pieces cover each other. For a rectangle at (0, 0) of 100 x 50 with r = 10 and b =
    // 6, the top-left box spans -6 to 10 and the top side continues from 10 to 90.
    const QRectF topSide(left + r, top - b, rect.width() - 2 * r, b);
    const QRectF bottomSide(left + r, bottom, rect.width() - 2 * r, b);
    const QRectF leftSide(left - b, top + r, b, rect.height() - 2 * r);
    const QRectF rightSide(right, top + r, b, rect.height() - 2 * r);

    painter.save();
    s_setShapeRenderHints(painter);

    auto clipCorner = [&](const Corner& corner) {
        QPainterPath clip;
        clip.addRect(corner.box);
        // Cuts the rounded corner of the rectangle out of the box, so only the area outside it is
        // tinted. Without a radius there is nothing to cut.
        if (r > 0.0) {
            QPainterPath disc;
            disc.addEllipse(corner.centre, r, r);
            clip = clip.subtracted(disc);
        }
        painter.setClipPath(clip);
    };

    if (canPaintGradients(painter)) {
        for (const Corner& corner : corners) {
            // The inner save and restore drop this corner's clip, which would otherwise hide the
            // next corner and the sides.
            painter.save();
            clipCorner(corner);
            QRadialGradient gradient(corner.centre, o);
            gradient.setColorAt(s, color);
            gradient.setColorAt(1, t);
            painter.setBrush(gradient);
            painter.drawEllipse(corner.centre, o, o);
            painter.restore();
        }
        // Runs from full colour at the edge of the rectangle to transparent at the blur distance.
        // The calls below vary one coordinate only; the other can be 0 because it has no effect on
        // a linear gradient.
        auto fillSide = [&](const QRectF& side, QPointF from, QPointF to) {
            QLinearGradient gradient(from, to);
            gradient.setColorAt(0, color);
            gradient.setColorAt(1, t);
            painter.fillRect(side, gradient);
        };
        fillSide(topSide, QPointF(0, top), QPointF(0, top - b));
        fillSide(rightSide, QPointF(right, 0), QPointF(right + b, 0));
        fillSide(bottomSide, QPointF(0, bottom), QPointF(0, bottom + b));
        fillSide(leftSide, QPointF(left, 0), QPointF(left - b, 0));
    } else {
        // Uses the limited radius and blur, not the arguments, so the images match the boxes
        // computed above. With r = 10 and b = 6 a corner image of 64 pixels lands in a box of 16
        // units.
        const ContourImages images = s_contourImagesFromCacheOrMake(r, b, color);
        for (int i = 0; i < 4; ++i) {
            painter.save();
            clipCorner(corners[i]);
            painter.drawImage(corners[i].box, images[i]);
            painter.restore();
        }
        painter.drawImage(topSide, images[4]);
        painter.drawImage(bottomSide, images[5]);
        painter.drawImage(leftSide, images[6]);
        painter.drawImage(rightSide, images[7]);
    }
    painter.restore();
}

void TarnelUtils::paintRoundedRectangleWithTwoColorsGradientFill(QPainter& painter, const QRectF& rect,
                                                                 double topLeftRadius, double topRightRadius,
                                                                 double bottomRightRadius, double bottomLeftRadius,
                                                                 double opacity, const QColor& firstColor,
                                                                 const QColor& secondColor, bool vertical)
{
    const double o = s_clampOpacity(opacity);
    if (o <= s_epsilon || !rect.isValid()) {
        return;
    }
    painter.save();
    s_setShapeRenderHints(painter);
    s_applyOpacity(painter, o);
    const QPainterPath shape = roundedRectangle(rect, topLeftRadius, topRightRadius, bottomRightRadius, bottomLeftRadius);
    const QGradientStops stops = {{0.0, firstColor}, {1.0, secondColor}};
    const QString key = QStringLiteral("gadient2:%1:%2:%3")
                            .arg(s_colorKey(firstColor), s_colorKey(secondColor), vertical ? QStringLiteral("1")
                                                                                           : QStringLiteral("0"));
    s_fillWithGradient(painter, shape, rect, stops, vertical, key);
    painter.restore();
}

void TarnelUtils::paintRoundedRectangleWithThreeColorsGradientBorder(
    QPainter& painter, const QRectF& rect, double topLeftRadius, double topRightRadius, double bottomRightRadius,
    double bottomLeftRadius, double opacity, double borderWidth, const QColor& firstColor, const QColor& middleColor,
    const QColor& lastColor, bool vertical)
{
    const double o = s_clampOpacity(opacity);
    const double w = std::max(borderWidth, 0.0);
    if (o <= s_epsilon || w <= s_epsilon || !rect.isValid()) {
        return;
    }
    painter.save();
    s_setShapeRenderHints(painter);
    s_applyOpacity(painter, o);

    // The stroke is centred on its path, so the path is moved inwards by half the width to keep
    // the border inside the rectangle. With width 4 and radius 10 the path is inset by 2 and has
    // radius 8, and the outer edge of the stroke is back on the rectangle with radius 10.
    const double half = w / 2.0;
    const QRectF inner = rect.adjusted(half, half, -half, -half);
    const QPainterPath innerPath =
        roundedRectangle(inner, std::max(topLeftRadius - half, 0.0), std::max(topRightRadius - half, 0.0),
                         std::max(bottomRightRadius - half, 0.0), std::max(bottomLeftRadius - half, 0.0));
    QPainterPathStroker stroker;
    stroker.setWidth(w);
    // Keeps corners of radius 0 square; the stroker's default bevel join would cut them off.
    stroker.setJoinStyle(Qt::MiterJoin);
    const QPainterPath border = stroker.createStroke(innerPath);

    const QGradientStops stops = {{0.0, firstColor}, {0.5, middleColor}, {1.0, lastColor}};
    const QString key = QStringLiteral("gadient3:%1:%2:%3:%4")
                            .arg(s_colorKey(firstColor), s_colorKey(middleColor), s_colorKey(lastColor),
                                 vertical ? QStringLiteral("1") : QStringLiteral("0"));
    // Passes the full rectangle, not the inset one, so the gradient reaches the outer edge of the
    // border and the cached strip covers it without repeating.
    s_fillWithGradient(painter, border, rect, stops, vertical, key);
    painter.restore();
}

void TarnelUtils::paintRoundedRectangleWithSVGPattern(QPainter& painter, const QRectF& rect, double topLeftRadius,
                                                      double topRightRadius, double bottomRightRadius,
                                                      double bottomLeftRadius, double opacity, const QUrl& patternUrl,
                                                      double patternScale)
{
    const double o = s_clampOpacity(opacity);
    // Values below 1 count as 1. The scale only sets how finely the tile is rendered, not its size
    // on the page.
    const double scale = std::max(patternScale, 1.0);
    if (o <= s_epsilon || !rect.isValid()) {
        return;
    }

    const QString key = QStringLiteral("%1:%2").arg(patternUrl.toString(), s_number(scale));
    // This first lookup avoids parsing the SVG again when the tile is already there; the lookup
    // inside s_paintImageFromCacheOrMake comes too late for that.
    QImage pattern = getPaintImageFromCache(key);
    if (pattern.isNull()) {
        QString path;
        if (patternUrl.scheme().compare(QLatin1String("qrc"), Qt::CaseInsensitive) == 0) {
            // Drops "qrc" and keeps the colon: "qrc:/img/a.svg" becomes ":/img/a.svg", the form in
            // which Qt opens resources as files.
            path = patternUrl.toString().mid(3);
        } else if (patternUrl.isLocalFile()) {
            path = patternUrl.toLocalFile();
        } else {
            qWarning() << "paintRoundedRectangleWithSVGPattern: patternUrl is not a valid local file or qrc URL:"
                       << patternUrl;
            return;
        }
        QSvgRenderer renderer(path);
        if (!renderer.isValid()) {
            qWarning() << "paintRoundedRectangleWithSVGPattern: SVG file is not valid:" << path;
            return;
        }
        pattern = s_paintImageFromCacheOrMake(key, [&]() {
            // A default size of 40 x 30 at scale 2.5 gives an image of 100 x 75. The brush below
            // shrinks it by the same factor, so the tile still measures 40 x 30 but carries more
            // detail. An empty default size gives a null image, and nothing is painted.
            QSize size = renderer.defaultSize();
            if (scale > 1.0) {
                size = QSize(qRound(size.width() * scale), qRound(size.height() * scale));
            }
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter imagePainter(&image);
            imagePainter.setRenderHint(QPainter::Antialiasing, true);
            renderer.render(&imagePainter);
            return image;
        });
        if (pattern.isNull()) {
            return;
        }
    }

    painter.save();
    s_setShapeRenderHints(painter);
    s_applyOpacity(painter, o);
    // Tiles are laid out from the painter's origin and not from the corner of the rectangle, so
    // the pattern continues across neighbouring shapes painted under the same transform.
    QBrush brush(pattern);
    if (scale > 1.0) {
        brush.setTransform(QTransform::fromScale(1.0 / scale, 1.0 / scale));
    }
    const QPainterPath shape = roundedRectangle(rect, std::max(topLeftRadius, 0.0), std::max(topRightRadius, 0.0),
                                                std::max(bottomRightRadius, 0.0), std::max(bottomLeftRadius, 0.0));
    painter.fillPath(shape, brush);
    painter.restore();
}

// Draws the SVG directly through the painter, stretched to the rectangle, without the image cache.
// The file is read and parsed on each call, and an invalid one paints nothing and logs a warning.
void TarnelUtils::paintSVG(QPainter& painter, const QString& svgFilePath, const QRectF& rect)
{
    QSvgRenderer renderer(svgFilePath);
    if (!renderer.isValid()) {
        qWarning() << "SVG file is not valid:" << svgFilePath;
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    renderer.render(&painter, rect);
    painter.restore();
}

void TarnelUtils::paintWatermark(QPainter& painter, const QRectF& rect, const QString& text, const QColor& color,
                                 bool repeated)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(96);
    font.setWeight(QFont::Bold);
    font.setItalic(false);
    const QFontMetricsF metrics = getFontMetricsAt72Dpi(font);
    const double textWidth = metrics.horizontalAdvance(text);
    const double lineHeight = metrics.height();
    // An empty text has no width: the scale would be infinite and the repeat loop endless.
    if (text.isEmpty() || textWidth <= s_epsilon || lineHeight <= s_epsilon || !rect.isValid()) {
        return;
    }

    painter.save();
    // Intersecting keeps a clip the caller has already set; replacing it would let the text run
    // outside that area.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setPen(color);
    painter.setFont(font);
    const double diagonal = std::hypot(rect.width(), rect.height());
    painter.translate(rect.center());
    // Turns the text onto the diagonal from bottom-left to top-right: positive angles turn
    // clockwise, hence the minus sign. atan2 gives radians and rotate takes degrees. For 300 x 400
    // the angle is about -53.13 degrees and the diagonal 500.
    painter.rotate(-std::atan2(rect.height(), rect.width()) * 57.29577951308232);
    if (!repeated) {
        // The single text takes 90 percent of the diagonal: a measured width of 900 on a diagonal
        // of 500 gives factor 0.5 and a drawn width of 450.
        const double factor = diagonal * 0.9 / textWidth;
        painter.scale(factor, factor);
        painter.drawText(QRectF(-textWidth / 2.0, -lineHeight / 2.0, textWidth, lineHeight), Qt::AlignCenter, text);
    } else {
        const double factor = diagonal * 0.1 / textWidth;
        painter.scale(factor, factor);
        // The diagonal in scaled units, which is ten text widths here. Corners of the rectangle
        // lie half a diagonal from the centre, so a grid from -extent to extent covers them at any
        // angle and the clip removes the rest. Steps of 1.1 widths give 19 columns.
        const double extent = diagonal / factor;
        for (double y = -extent; y < extent; y += lineHeight * 1.1) {
            for (double x = -extent; x < extent; x += textWidth * 1.1) {
                painter.drawText(QPointF(x, y), text);
            }
        }
    }
    painter.restore();
}

//
// Controls.
//

void TarnelUtils::paintButtonTool(QPainter& painter, const QPointF& topLeft, double width, double height, bool active,
                                  const QString& glyph)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    const QRectF box(topLeft, QSizeF(width, height));
    // Alpha 102 of 255 is an opacity of 0.4; the inactive state uses it for both the box and the
    // glyph.
    painter.setBrush(active ? QColor(255, 255, 255) : QColor(255, 255, 255, 102));
    painter.drawRoundedRect(box, 3, 3);
    s_paintGlyphCentered(painter, glyph, box.center(), QColor(28, 29, 38, active ? 255 : 102));
    painter.restore();
}

void TarnelUtils::paintPlayButton(QPainter& painter, const QPointF& topLeft, double width, double height, bool active)
{
    // The code point lies in Unicode's private use area, so it shows the intended icon only if the
    // icon font named in s_paintGlyphCentered is available. The same holds for the buttons below.
    paintButtonTool(painter, topLeft, width, height, active, QString(QChar(0xE816)));
}

void TarnelUtils::paintPauseButton(QPainter& painter, const QPointF& topLeft, double width, double height, bool active)
{
    paintButtonTool(painter, topLeft, width, height, active, QString(QChar(0xE822)));
}

void TarnelUtils::paintStopButton(QPainter& painter, const QPointF& topLeft, double width, double height, bool active)
{
    paintButtonTool(painter, topLeft, width, height, active, QString(QChar(0xE823)));
}

void TarnelUtils::paintSendButton(QPainter& painter, const QPointF& topLeft, double width, double height, bool active)
{
    paintButtonTool(painter, topLeft, width, height, active, QString(QChar(0xE81B)));
}

void TarnelUtils::paintComboboxJetMiniDark(QPainter& painter, const QPointF& topLeft, double width, double height,
                                           const QString& value, const QString& placeholder)
{
    QFont font(QStringLiteral("JetBrains Mono"));
    font.setPointSize(12);
    font.setBold(true);
    s_paintCombobox(painter, topLeft, width, height, value, placeholder, font, Qt::white, 4, 24, 12,
                    PlaceholderRule::Always);
}

void TarnelUtils::paintComboboxJetSmallDark(QPainter& painter, const QPointF& topLeft, double width, double height,
                                            const QString& value, const QString& placeholder, bool highlighted)
{
    QFont font(QStringLiteral("JetBrains Mono"));
    font.setPointSize(14);
    font.setBold(true);
    s_paintCombobox(painter, topLeft, width, height, value, placeholder, font,
                    highlighted ? QColor(243, 146, 0) : QColor(Qt::white), 5, 25, 14, PlaceholderRule::OnlyWhenEmpty);
}

void TarnelUtils::paintComboboxSmallDark(QPainter& painter, const QPointF& topLeft, double width, double height,
                                         const QString& value, const QString& placeholder)
{
    QFont font(QStringLiteral("Asap"));
    font.setPointSize(14);
    font.setBold(true);
    s_paintCombobox(painter, topLeft, width, height, value, placeholder, font, Qt::white, 4, 24, 14,
                    PlaceholderRule::OnlyWhenEmpty);
}

void TarnelUtils::paintSliderDark(QPainter& painter, double x, double y, double width, double value, bool enabled)
{
    const double v = std::clamp(value, 0.0, 1.0);
    // Leaves 5 units at each end so that the handle of 8 stays within the width, which must be
    // more than 10. With x = 0, width 110 and value 0.25 the track runs from 5 to 105, the filled
    // part ends at 30 and the handle spans 26 to 34.
    const double length = width - 10.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRectF(x + 5, y - 1, length, 2), QColor(78, 81, 86, enabled ? 255 : 102));
    const QColor filled = enabled ? QColor(159, 159, 159) : QColor(78, 81, 86);
    painter.fillRect(QRectF(x + 5, y - 1, v * length, 2), filled);
    painter.setBrush(filled);
    painter.drawEllipse(QRectF(x + 5 + v * length - 4, y - 4, 8, 8));
    painter.restore();
}

void TarnelUtils::paintScrollbar(QPainter& painter, const QPointF& topLeft, double height, double position,
                                 double visibleRatio)
{
    const double q = std::clamp(visibleRatio, 0.0, 1.0);
    // The position is the top of the visible part as a fraction of the content, so it can be at
    // most 1 - q. Limiting q first keeps that bound from going negative, which std::clamp
    // requires.
    const double p = std::clamp(position, 0.0, 1.0 - q);
    const double length = height - 2.0;
    // The handle is at least 32 long, but not longer than its track. For height 202 and ratio 0.1
    // the track is 200 and the handle 32 instead of 20; at position 0.9 the offset 180 would push
    // it past the end, so it is pulled back to 168.
    const double handle = std::min(length, std::max(length * q, 32.0));
    double offset = length * p;
    if (offset + handle > length) {
        offset = std::max(length - handle, 0.0);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(120, 125, 134, 153));
    painter.drawRoundedRect(QRectF(topLeft.x() + 1, topLeft.y() + 1 + offset, 8, handle), 4, 4);
    painter.restore();
}

//
// Paths.
//

QPainterPath TarnelUtils::roundedRectangle(const QRectF& rect, double topLeft, double topRight, double bottomRight,
                                           double bottomLeft)
{
    return ZqGraphicsHelpers::roundedRectangle(rect, topLeft, topRight, bottomRight, bottomLeft);
}

// Arc angles count counterclockwise from three o'clock, so a sweep of -90 goes clockwise. The
// first arc starts at 180, the point moveTo chose, and ends on the top edge. The radius is used as
// given here and in the three methods below: it must not be negative or too large for the
// rectangle.
QPainterPath TarnelUtils::roundedRectangleTopSideOnly(const QRectF& rect, double radius)
{
    const double r = radius;
    QPainterPath path;
    path.moveTo(rect.left(), rect.top() + r);
    path.arcTo(QRectF(rect.left(), rect.top(), 2 * r, 2 * r), 180, -90);
    path.lineTo(rect.right() - r, rect.top());
    path.arcTo(QRectF(rect.right() - 2 * r, rect.top(), 2 * r, 2 * r), 90, -90);
    path.lineTo(rect.right(), rect.bottom());
    path.lineTo(rect.left(), rect.bottom());
    path.closeSubpath();
    return path;
}

QPainterPath TarnelUtils::roundedRectangleBottomSideOnly(const QRectF& rect, double radius)
{
    const double r = radius;
    QPainterPath path;
    path.moveTo(rect.left(), rect.top());
    path.lineTo(rect.right(), rect.top());
    path.lineTo(rect.right(), rect.bottom() - r);
    // From 0 to -90 the arc leads from the right edge to the bottom edge; the next one, from 270
    // to 180, leads from the bottom edge to the left one. Each lineTo ends where the following arc
    // begins, so no extra segment appears.
    path.arcTo(QRectF(rect.right() - 2 * r, rect.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
    path.lineTo(rect.left() + r, rect.bottom());
    path.arcTo(QRectF(rect.left(), rect.bottom() - 2 * r, 2 * r, 2 * r), 270, -90);
    path.closeSubpath();
    return path;
}

// Both right corners stay square. The last arc ends at the starting point on the top edge, so
// closing the path adds no visible line.
QPainterPath TarnelUtils::roundedRectangleLeftSideOnly(const QRectF& rect, double radius)
{
    const double r = radius;
    QPainterPath path;
    path.moveTo(rect.left() + r, rect.top());
    path.lineTo(rect.right(), rect.top());
    path.lineTo(rect.right(), rect.bottom());
    path.lineTo(rect.left() + r, rect.bottom());
    path.arcTo(QRectF(rect.left(), rect.bottom() - 2 * r, 2 * r, 2 * r), 270, -90);
    path.lineTo(rect.left(), rect.top() + r);
    path.arcTo(QRectF(rect.left(), rect.top(), 2 * r, 2 * r), 180, -90);
    path.closeSubpath();
    return path;
}

QPainterPath TarnelUtils::roundedRectangleRightSideOnly(const QRectF& rect, double radius)
{
    const double r = radius;
    QPainterPath path;
    path.moveTo(rect.left(), rect.top());
    path.lineTo(rect.right() - r, rect.top());
    path.arcTo(QRectF(rect.right() - 2 * r, rect.top(), 2 * r, 2 * r), 90, -90);
    path.lineTo(rect.right(), rect.bottom() - r);
    path.arcTo(QRectF(rect.right() - 2 * r, rect.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
    path.lineTo(rect.left(), rect.bottom());
    path.closeSubpath();
    return path;
}

QPainterPath TarnelUtils::roundedPolygon(const QPolygonF& polygon, double radius)
{
    QPainterPath path;
    const qsizetype count = polygon.size();
    if (count < 3) {
        qWarning() << "roundedPolygon: polygon must have at least 3 points";
        return path;
    }
    for (qsizetype i = 0; i < count; ++i) {
        // Adding count before the modulo keeps the index from going negative: for the first of
        // four points it gives 3, the last point.
        const QPointF a = polygon.at((i + count - 1) % count);
        const QPointF p = polygon.at(i);
        const QPointF c = polygon.at((i + 1) % count);
        const double lengthA = std::hypot(a.x() - p.x(), a.y() - p.y());
        const double lengthC = std::hypot(c.x() - p.x(), c.y() - p.y());
        // At most half of the shorter neighbouring edge, so the curves at both ends of an edge can
        // meet but not cross. With radius 8 and a shorter edge of 10 the cut is 5.
        const double l = std::min(radius, std::min(lengthA, lengthC) / 2.0);
        // Two equal neighbouring points give an edge of length 0; the point itself is then used
        // instead of dividing by zero.
        const QPointF start = (lengthA > 0.0) ? p + (a - p) * (l / lengthA) : p;
        const QPointF end = (lengthC > 0.0) ? p + (c - p) * (l / lengthC) : p;
        if (i == 0) {
            path.moveTo(start);
        } else {
            path.lineTo(start);
        }
        // The corner point is the control point of a quadratic curve, so the result is not a
        // circular arc: the radius is the distance cut from each edge. On a square of side 100
        // with radius 10, the corner (100, 0) is replaced by a curve from (90, 0) to (100, 10).
        path.quadTo(p, end);
    }
    // Draws the last edge, from the end of the final curve back to the start of the first one.
    path.closeSubpath();
    return path;
}
