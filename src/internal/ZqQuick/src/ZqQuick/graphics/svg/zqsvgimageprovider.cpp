/*
 * Turns image ids such as "icons/a.svg#logo?width=32" into rendered images, or just their sizes. A
 * request is parsed into its parts, gets a renderer for the file, resolves the element, works out
 * the size with _computeImageSize and then paints. The provider's entry points and the QML helper
 * meet in requestQImage, while requestImageSize takes the same steps without painting. The
 * renderer cache is static and so shared by all providers; the mutex must be held from fetching a
 * renderer until its last use.
 */
#include "zqsvgimageprovider.h"

#include <algorithm>
#include <memory>

#include <QDebug>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPixmap>
#include <QQmlEngine>
#include <QSvgRenderer>
#include <QUrlQuery>

#include <ZqQuick/graphics/svg/zqsvgfilecache.h>

// Read only when a new renderer would be stored: after switching it off, files already in the
// cache are still served from there until clearSvgFilesCache.
bool ZqSVGImageProvider::useSvgFilesCache = true;
// Chooses between a picture of the error text and a transparent image; the warning is logged
// either way.
bool ZqSVGImageProvider::showErrorsAsImage = false;
QSize ZqSVGImageProvider::_static_debugImageSize(100, 100);
// Owns its renderers. The key is the path and not the whole id, so all elements and sizes of one
// file share a single parsed renderer.
QHash<QString, QSvgRenderer*> ZqSVGImageProvider::_static_svgFilesCache;

namespace {

// Guards the renderer cache and every use of a renderer in it: Qt Quick requests
// images from its loader thread while the GUI thread asks for sizes.
QMutex s_svgImageProviderMutex;

const QString s_svgImageProviderLocalFilePrefix = QStringLiteral("~file/");

// An image id taken apart.
struct SvgImageProviderRequest
{
    QString file;
    // Kept apart from the name because "a.svg#" asks for an element with an empty name, which is
    // an error, while "a.svg" asks for the whole file.
    bool hasElement = false;
    QString element;
    QString fillColor;
    QString replacementColor;
    QString overlayColor;
    bool hasFillColor = false;
    bool hasReplacementColor = false;
    bool opaque = false;
    double scale = 1;
    // Stands for "not given". Zero and negative numbers from the query have the same effect, since
    // _computeImageSize only uses positive ones.
    int width = -1;
    int height = -1;
};

// The path handed to the renderer for an id's file part.
QString s_svgImageProviderPath(const QString& file)
{
    // "~file//home/a.svg" gives "/home/a.svg", and "icons/a.svg" gives the resource path
    // "://icons/a.svg".
    return file.startsWith(s_svgImageProviderLocalFilePrefix) ? file.mid(s_svgImageProviderLocalFilePrefix.size())
                                                              : QStringLiteral("://%1").arg(file);
}

SvgImageProviderRequest s_parseSvgImageProviderId(const QString& id)
{
    SvgImageProviderRequest request;
    // Drops one leading slash. "/icons/a.svg#logo?width=32&opaque=1" then yields the file
    // "icons/a.svg", the element "logo", a width of 32 and an opaque image.
    const QString text = id.startsWith(QLatin1Char('/')) ? id.mid(1) : id;
    const QStringList pathAndQuery = text.split(QLatin1Char('?'));
    const QStringList fileAndElement = pathAndQuery.first().split(QLatin1Char('#'));
    request.file = fileAndElement.first();
    if (fileAndElement.size() == 2) {
        request.hasElement = true;
        request.element = fileAndElement.at(1);
    }
    // No query, or more than one "?", leaves all options at their defaults.
    if (pathAndQuery.size() != 2)
        return request;

    // Fully decoded: a colour's "#" reaches the provider escaped as "%23".
    const auto items = QUrlQuery(pathAndQuery.at(1)).queryItems(QUrl::FullyDecoded);
    for (const auto& [rawKey, value] : items) {
        // Keys match in any case and unknown ones are skipped. If a key is repeated, the last
        // usable value wins; a number that cannot be read leaves the earlier value in place.
        const QString key = rawKey.toLower();
        bool ok = false;
        if (key == QLatin1String("fillcolor")) {
            request.fillColor = value;
            request.hasFillColor = true;
        } else if (key == QLatin1String("replacementcolor")) {
            request.replacementColor = value;
            request.hasReplacementColor = true;
        } else if (key == QLatin1String("overlaycolor")) {
            request.overlayColor = value;
        } else if (key == QLatin1String("opaque")) {
            request.opaque = value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || value == QLatin1String("1");
        } else if (key == QLatin1String("scale")) {
            const double number = value.toDouble(&ok);
            if (ok)
                request.scale = number;
        } else if (key == QLatin1String("width")) {
            const int number = value.toInt(&ok, 10);
            if (ok)
                request.width = number;
        } else if (key == QLatin1String("height")) {
            const int number = value.toInt(&ok, 10);
            if (ok)
                request.height = number;
        }
    }
    return request;
}

// The element's id in @p renderer: itself or one of Illustrator's duplicate forms.
QString s_findSvgImageProviderElement(QSvgRenderer* renderer, const QString& element)
{
    // Tries the exact id and the numbered duplicates, but not the escaped form that
    // ZqSvgFileCache::findSvgElementId also tries. The caller must hold the mutex.
    const auto exists = [renderer](const QString& candidate) { return renderer->elementExists(candidate); };
    if (exists(element))
        return element;
    return ZqSvgFileCache::findDuplicatedSvgElementId(exists, element);
}

} // namespace

// The Image type makes the engine call requestImage, which may happen outside the GUI thread;
// pixmaps would not allow that.
ZqSVGImageProvider::ZqSVGImageProvider()
    : QQuickImageProvider(QQmlImageProviderBase::Image)
{
}

ZqSVGImageProvider::~ZqSVGImageProvider()
{
    // Empties the cache for other providers too, as it is static; their next requests load the
    // files again.
    clearSvgFilesCache();
}

QImage ZqSVGImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    return requestQImage(id, size, requestedSize);
}

QPixmap ZqSVGImageProvider::requestPixmap(const QString& id, QSize* size, const QSize& requestedSize)
{
    // The rvalue conversion converts in place.
    return QPixmap::fromImage(requestImage(id, size, requestedSize));
}

void ZqSVGImageProvider::clearSvgFilesCache()
{
    // Without the lock a renderer could be deleted while another thread is painting with it.
    const QMutexLocker locker(&s_svgImageProviderMutex);
    qDeleteAll(_static_svgFilesCache);
    _static_svgFilesCache.clear();
}

// The caller must already hold the mutex, which is not recursive and so cannot be locked again
// here. A renderer that is not stored in the cache belongs to the caller.
QSvgRenderer* ZqSVGImageProvider::_getSvgRenderer(const QString& file)
{
    if (file.isEmpty())
        return nullptr;
    const QString path = s_svgImageProviderPath(file);
    const auto cached = _static_svgFilesCache.constFind(path);
    if (cached != _static_svgFilesCache.constEnd())
        return cached.value();
    auto* renderer = new QSvgRenderer(path);
    // Stored even when the file could not be parsed, so an invalid file stays invalid until the
    // cache is cleared.
    if (useSvgFilesCache)
        _static_svgFilesCache.insert(path, renderer);
    return renderer;
}

std::pair<QSize, bool> ZqSVGImageProvider::_computeImageSize(const QSize& naturalSize, const QSize& requestedSize,
                                                             int width, int height, double scale)
{
    // A usable requested size wins outright, and the query's width, height and scale are ignored.
    // A size with either side at zero or below counts as empty and falls through.
    if (!requestedSize.isEmpty())
        return {requestedSize, false};
    if (naturalSize.isEmpty())
        return {QSize(1, 1), false};
    const int w = naturalSize.width();
    const int h = naturalSize.height();
    // With one side given, the other follows the natural proportions: 40x20 with width 100 gives
    // 100 / 40 * 20 = 50, so 100x50, and a scale of 2 makes that 200x100. Converting to double
    // first matters, as integer division would turn 100 / 40 into 2.
    QSize size = naturalSize;
    if (width > 0 && height > 0)
        size = QSize(width, height);
    else if (width > 0)
        size = QSize(width, qRound(double(width) / w * h));
    else if (height > 0)
        size = QSize(qRound(double(height) / h * w), height);
    // Keeps at least one pixel per side: 3x3 at a scale of 0.1 rounds to 0 and is raised to 1.
    size = QSize(std::max(1, qRound(size.width() * scale)), std::max(1, qRound(size.height() * scale)));
    return {size, true};
}

QImage ZqSVGImageProvider::_buildEmptyImage(const QSize& size)
{
    QImage image(size.isEmpty() ? _static_debugImageSize : size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage ZqSVGImageProvider::_buildErrorImage(const QString& message, const QSize& size)
{
    QImage image(size.isEmpty() ? _static_debugImageSize : size, QImage::Format_RGB32);
    image.fill(Qt::white);

    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    QStringList lines = message.split(QLatin1Char('\n'));
    // Sorts a copy to bring the line with the most characters to the end, where it is measured;
    // the message is drawn in its own order.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const QString& a, const QString& b) { return a.size() < b.size(); });
    const qreal advance = QFontMetricsF(font).horizontalAdvance(lines.last());
    // Makes the longest line fill 90% of the width: in an image 100 wide, a line of 60 gives 90 /
    // 60 = 1.5, so a 10 point font becomes 15 points.
    const qreal factor = advance > 0 ? image.width() * 0.9 / advance : 1;
    // A font sized in pixels reports a point size of -1 and is left as it is.
    if (!qFuzzyCompare(factor, 1.0) && font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);

    QPainter painter(&image);
    const qreal penWidth = image.width() * 0.03;
    painter.setPen(QPen(Qt::black, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // The pen is centred on the outline, so the rectangle is inset by half its width. For an image
    // 100 wide the pen is 3, and the frame runs from 1.5 to 98.5 with its outer edge on the
    // border.
    painter.drawRect(QRectF(penWidth / 2, penWidth / 2, image.width() - penWidth, image.height() - penWidth));
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, message);
    return image;
}

QImage ZqSVGImageProvider::requestQImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    QImage image;
    const auto failed = [&](const char* errorText, const QSize& failedSize) {
        image = showErrorsAsImage ? _buildErrorImage(QString::fromLatin1(errorText), failedSize)
                                  : _buildEmptyImage(failedSize);
    };

    if (id.isEmpty()) {
        failed("Invalid\nrequest", _computeImageSize(_static_debugImageSize, requestedSize, -1, -1, 1).first);
        qWarning() << "ZqSVGImageProvider warning: empty string is not a valid ID in requestImage";
    } else {
        const SvgImageProviderRequest request = s_parseSvgImageProviderId(id);
        const QImage::Format format =
            request.opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
        // Failed requests are sized like successful ones, with the debug size as the natural size:
        // "width=50" gives a 50x50 placeholder.
        const QSize failedSize =
            _computeImageSize(_static_debugImageSize, requestedSize, request.width, request.height, request.scale)
                .first;

        // Held to the end of this block, so it covers the painting as well as the lookup.
        const QMutexLocker locker(&s_svgImageProviderMutex);
        // The lookup below tells who owns the renderer: if the cache holds this same pointer, the
        // unique_ptr stays empty; otherwise it takes the renderer and deletes it before the lock
        // is released.
        QSvgRenderer* renderer = _getSvgRenderer(request.file);
        // Without the cache, the renderer serves this request only.
        std::unique_ptr<QSvgRenderer> uncached(
            _static_svgFilesCache.value(s_svgImageProviderPath(request.file)) != renderer ? renderer : nullptr);
        // Filled in by the third test below, so the drawing code uses the id that was really
        // found, such as "logo_2_" for "logo".
        QString element;
        if (renderer == nullptr || !renderer->isValid()) {
            failed("Invalid\nSVG file", failedSize);
            qWarning().noquote().nospace() << "ZqSVGImageProvider warning: invalid SVG file :/" << request.file;
        } else if (request.hasElement && request.element.isEmpty()) {
            failed("Empty\nSVG ID", failedSize);
            qWarning().noquote() << "ZqSVGImageProvider warning: empty SVG element ID is not allowed" + id;
        } else if (request.hasElement
                   && (element = s_findSvgImageProviderElement(renderer, request.element)).isEmpty()) {
            failed("SVG item\nnot found", failedSize);
            qWarning().noquote() << "ZqSVGImageProvider warning: element '" + request.element
                    + "' does not exist in SVG file " + request.file;
        } else {
            const QSize natural =
                request.hasElement ? renderer->boundsOnElement(element).size().toSize() : renderer->defaultSize();
            image = QImage(
                _computeImageSize(natural, requestedSize, request.width, request.height, request.scale).first, format);
            // Needed even without a fill colour, because a new QImage has uninitialised pixels.
            image.fill(request.hasFillColor ? QColor(request.fillColor) : QColor(Qt::transparent));
            const QColor replacement(request.replacementColor);
            // A fully transparent replacement would wipe out whatever was drawn, so painting is
            // skipped and the image keeps just its fill.
            if (!request.hasReplacementColor || replacement.alpha() != 0) {
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing, true);
                if (request.hasElement)
                    renderer->render(&painter, element);
                else
                    renderer->render(&painter);
                if (request.hasReplacementColor) {
                    // SourceIn keeps the alpha already in the image and swaps the colour. The fill
                    // counts too: over an opaque fill colour the whole image takes the replacement
                    // colour.
                    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
                    painter.fillRect(image.rect(), replacement);
                }
                const QColor overlay(request.overlayColor);
                if (overlay.isValid() && overlay.alpha() != 0) {
                    // SourceAtop blends the overlay onto the pixels present and leaves transparent
                    // ones transparent. It comes after the replacement, so it tints the replaced
                    // colour.
                    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
                    painter.fillRect(image.rect(), overlay);
                }
            }
            image.setDevicePixelRatio(1);
        }
    }
    // Reports the size of the image really returned, placeholders included.
    if (size != nullptr)
        *size = image.size();
    return image;
}

QSize ZqSVGImageProvider::requestImageSize(const QString& id)
{
    // Failures give (-1, -1), an invalid QSize, and no warning, whereas requestQImage returns a
    // placeholder image.
    if (id.isEmpty())
        return QSize(-1, -1);
    const SvgImageProviderRequest request = s_parseSvgImageProviderId(id);
    const QMutexLocker locker(&s_svgImageProviderMutex);
    QSvgRenderer* renderer = _getSvgRenderer(request.file);
    // Same ownership test as in requestQImage: only a renderer that the cache does not hold is
    // deleted here.
    std::unique_ptr<QSvgRenderer> uncached(
        _static_svgFilesCache.value(s_svgImageProviderPath(request.file)) != renderer ? renderer : nullptr);
    if (renderer == nullptr || !renderer->isValid())
        return QSize(-1, -1);
    QSize natural;
    if (request.hasElement) {
        const QString element =
            request.element.isEmpty() ? QString() : s_findSvgImageProviderElement(renderer, request.element);
        if (element.isEmpty())
            return QSize(-1, -1);
        natural = renderer->boundsOnElement(element).size().toSize();
    } else {
        natural = renderer->defaultSize();
    }
    // Passing an empty requested size leaves the decision to the query, so the result matches the
    // image requestQImage makes without a requested size.
    return _computeImageSize(natural, QSize(), request.width, request.height, request.scale).first;
}

ZqSvgImageProviderHelper::ZqSvgImageProviderHelper(QObject* parent)
    : QObject(parent)
{
}

// Creates a new object without a parent on each call, so whoever calls it, such as the QML engine
// for a singleton, has to own it.
QObject* ZqSvgImageProviderHelper::qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(engine)
    Q_UNUSED(scriptEngine)
    return new ZqSvgImageProviderHelper();
}

QString ZqSvgImageProviderHelper::_withoutProviderPrefix(const QString& id)
{
    static const QString longPrefix = QStringLiteral("image://zqsvg/");
    static const QString shortPrefix = QStringLiteral("image:/zqsvg/");
    if (id.startsWith(longPrefix, Qt::CaseInsensitive))
        return id.mid(id.startsWith(longPrefix) ? longPrefix.size() : longPrefix.size() - 1);
    if (id.startsWith(shortPrefix, Qt::CaseInsensitive))
        return id.mid(shortPrefix.size());
    return id;
}

QSize ZqSvgImageProviderHelper::requestImageSize(const QString& id) const
{
    return ZqSVGImageProvider::requestImageSize(_withoutProviderPrefix(id));
}

QImage ZqSvgImageProviderHelper::requestImage(const QString& id, QSize* size, const QSize& requestedSize) const
{
    return ZqSVGImageProvider::requestQImage(_withoutProviderPrefix(id), size, requestedSize);
}
