/*
 * Answers the resource requests of text documents from embedded data and program resources, and
 * strips pictures and backgrounds of other origin from HTML. A picture request enters at
 * loadResource(), is filtered by its prefix and goes on to picture(), which consults a
 * process-wide cache before decoding. The decoders check encoded length, format and announced
 * pixel count ahead of the actual read. protect() places a gate above an existing document, while
 * safeHtml() parses text behind a temporary gate and uses its refusal count to decide whether the
 * text must be rewritten. Refusals are counted per gate; the cache is shared by all of them.
 */
#include "zqtextresourcegate.h"

#include <QBuffer>
#include <QCache>
#include <QImage>
#include <QImageReader>
#include <QLoggingCategory>
#include <QMutex>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {
Q_LOGGING_CATEGORY(zqTextResourceGateLog, "zq.textresourcegate")

// Decoded pictures answered to documents without a gate of their own, by URL.
constexpr qint64 zqTextResourceGateCacheBytes = 128 * 1024 * 1024;

// The mutex must be held for lookups too, because QCache reorders its entries on every hit.
struct ZqTextResourceGateCache
{
    QMutex mutex;
    // The cost unit is bytes of decoded pixels. Pictures of 4000 x 3000 at 32 bits cost 48,000,000
    // each, so two fit and a third evicts the least recently used.
    QCache<QUrl, QImage> images{zqTextResourceGateCacheBytes};
};

ZqTextResourceGateCache& zqTextResourceGateCache()
{
    static ZqTextResourceGateCache cache;
    return cache;
}

// The program's own resource named by @p url (qrc:/x or :/x), else empty.
QString zqTextResourceGateResourcePath(const QUrl& url)
{
    // "qrc:/icons/a.png" becomes ":/icons/a.png", the form Qt's file classes open.
    if (url.scheme().compare(QLatin1String("qrc"), Qt::CaseInsensitive) == 0)
        return QLatin1Char(':') + url.path();
    if (url.scheme().isEmpty() && url.path().startsWith(QLatin1String(":/")))
        return url.path();
    return {};
}

// Shared last step of both decoders. A null image stands for every kind of failure, and the checks
// come before read() so that a refused picture never has its pixels decoded.
QImage zqTextResourceGateRead(QImageReader& reader, bool svgAllowed, const QString& what)
{
    const QByteArray format = reader.format().toLower();
    if (format.isEmpty())
        return {};
    if (!svgAllowed && (format == "svg" || format == "svgz")) {
        qCWarning(zqTextResourceGateLog).noquote() << "Embedded SVG picture refused: it may name outside files";
        return {};
    }
    const QSize size = reader.size();
    // Widened before multiplying, since 100000 x 100000 would overflow an int. 10000 x 5000 is
    // exactly at the limit and passes; one more row is refused.
    if (qint64(size.width()) * qint64(size.height()) > ZqTextResourceGate::MaximumPicturePixels) {
        qCWarning(zqTextResourceGateLog).noquote()
            << QStringLiteral("Picture %1 refused: it has more than %2 pixels").arg(what).arg(ZqTextResourceGate::MaximumPicturePixels);
        return {};
    }
    return reader.read();
}

QImage zqTextResourceGateDecodeDataUrl(const QUrl& url)
{
    const QByteArray encoded = url.path(QUrl::FullyEncoded).toLatin1();
    // The 5 stands for "data:", which the URL's path leaves out. Testing the encoded length first
    // avoids decoding an oversized text just to reject it.
    if (ZqTextResourceGate::isDataUrlTooLong(encoded.size() + 5)) {
        qCWarning(zqTextResourceGateLog).noquote()
            << QStringLiteral("Embedded picture of %1 characters refused: pictures are limited to %2 bytes")
                   .arg(encoded.size())
                   .arg(ZqTextResourceGate::MaximumPictureBytes);
        return {};
    }
    // The first comma separates the header from the payload; without one there is no picture.
    const qsizetype comma = encoded.indexOf(',');
    if (comma < 0)
        return {};
    const QByteArray header = encoded.left(comma).toLower();
    // Percent decoding goes first, because Base64 characters such as "+" or "=" may themselves be
    // written as %2B or %3D.
    QByteArray bytes = QByteArray::fromPercentEncoding(encoded.mid(comma + 1));
    if (header.endsWith(";base64"))
        bytes = QByteArray::fromBase64(bytes);
    // The earlier length test allows for Base64 growth, so a payload without Base64 can pass it
    // and still be too large here.
    if (bytes.size() > ZqTextResourceGate::MaximumPictureBytes) {
        qCWarning(zqTextResourceGateLog).noquote()
            << QStringLiteral("Embedded picture of %1 bytes refused: pictures are limited to %2 bytes")
                   .arg(bytes.size())
                   .arg(ZqTextResourceGate::MaximumPictureBytes);
        return {};
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The reader gets no format, so the bytes decide it and the media type in the header is not
    // consulted.
    QImageReader reader(&buffer);
    return zqTextResourceGateRead(reader, false, QStringLiteral("embedded"));
}

QImage zqTextResourceGateDecode(const QUrl& url)
{
    if (url.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
        return zqTextResourceGateDecodeDataUrl(url);
    const QString path = zqTextResourceGateResourcePath(url);
    if (path.isEmpty())
        return {}; // file:, http:, https:, relative names and every other scheme
    QImageReader reader(path);
    // SVG is allowed on this path only, as the file is one of the program's own resources.
    return zqTextResourceGateRead(reader, true, path);
}
} // namespace

namespace {
// Whether the gate would show the picture named @p name.
bool zqTextResourceGateIsShownPicture(const QString& name)
{
    if (!ZqTextResourceGate::isEmbeddedPicture(name))
        return false;
    QString url = name.trimmed();
    // ":/a.png" becomes "qrc:/a.png", so that the URL has a scheme the decoder recognises.
    if (url.startsWith(QLatin1String(":/")))
        url.prepend(QLatin1String("qrc"));
    return !ZqTextResourceGate::picture(QUrl(url)).isNull();
}
} // namespace

ZqTextResourceGate::ZqTextResourceGate(QObject* parent)
    : QObject(parent)
{
}

QVariant ZqTextResourceGate::loadResource(int type, const QUrl& name)
{
    if (type == QTextDocument::ImageResource) {
        const QImage image = isEmbeddedPicture(name.toString()) ? picture(name) : QImage();
        if (!image.isNull())
            return image;
        // Counts pictures that failed to decode as well as those refused by name.
        ++_refusals;
        // Qt loads the picture's name itself when the answer is a null
        // picture: a refused one is answered by a transparent pixel.
        static const QImage refused = [] {
            QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
            pixel.fill(Qt::transparent);
            return pixel;
        }();
        return refused;
    }
    // Requests other than pictures are refused whatever their name, including style sheets among
    // the program's resources.
    ++_refusals;
    // An empty answer is still an answer: the document asks no one else.
    if (type == QTextDocument::StyleSheetResource)
        return QVariant(QString());
    return QVariant(QByteArray());
}

QImage ZqTextResourceGate::picture(const QUrl& url)
{
    ZqTextResourceGateCache& cache = zqTextResourceGateCache();
    {
        QMutexLocker locker(&cache.mutex);
        // Copied while the lock is held, because another thread may evict the entry right after.
        // The copy shares the pixels and is cheap.
        if (const QImage* image = cache.images.object(url))
            return *image;
    }
    // Decoded without the lock, so a slow picture does not hold up other threads. Two threads may
    // decode the same URL; the later insert replaces the earlier one.
    const QImage image = zqTextResourceGateDecode(url);
    {
        QMutexLocker locker(&cache.mutex);
        // The cache owns the new image and may delete it at once if it exceeds the whole budget,
        // hence the local copy is what gets returned. Failed decodes are stored as null images at
        // cost 1, which spares repeating them.
        cache.images.insert(url, new QImage(image), qMax<qint64>(1, image.sizeInBytes()));
    }
    return image;
}

bool ZqTextResourceGate::isEmbeddedPicture(const QString& source)
{
    // Looks at the prefix only: a source accepted here may still fail to decode.
    const QString trimmed = source.trimmed();
    return trimmed.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)
        || trimmed.startsWith(QLatin1String("qrc:"), Qt::CaseInsensitive) || trimmed.startsWith(QLatin1String(":/"));
}

// The limit works out as 16777216 / 3 = 5592405, times 4 = 22369620, plus 256 = 22369876
// characters.
bool ZqTextResourceGate::isDataUrlTooLong(qsizetype length)
{
    // Base64 takes 4 characters for 3 bytes; the header is short.
    return length > MaximumPictureBytes / 3 * 4 + 256;
}

ZqTextResourceGate* ZqTextResourceGate::protect(QTextDocument* document)
{
    if (!document)
        return nullptr;
    // A document already behind a gate keeps it, so repeated calls do not nest gates.
    if (auto* gate = qobject_cast<ZqTextResourceGate*>(document->parent()))
        return gate;
    // The gate takes the old parent before the document moves, so deleting that parent still
    // deletes both.
    auto* gate = new ZqTextResourceGate(document->parent());
    document->setParent(gate);
    // A document that goes away first takes its gate along.
    QObject::connect(document, &QObject::destroyed, gate, [gate] {
        if (gate->children().isEmpty())
            gate->deleteLater();
    });
    return gate;
}

QString ZqTextResourceGate::safeHtml(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    // The document is a child of this local gate: its requests during setHtml() are answered and
    // counted here, and it is destroyed when the function returns.
    ZqTextResourceGate gate;
    auto* document = new QTextDocument(&gate);
    document->setHtml(text);
    bool changed = false;
    // Works on a copy of a frame, cell, block or character format and records whether anything was
    // removed. The background brush is cleared together with the picture's name.
    auto withoutOutsidePicture = [&changed](auto format) {
        if (format.hasProperty(QTextFormat::BackgroundImageUrl)
            && !isEmbeddedPicture(format.stringProperty(QTextFormat::BackgroundImageUrl))) {
            format.clearProperty(QTextFormat::BackgroundImageUrl);
            format.clearBackground();
            changed = true;
        }
        return format;
    };
    // A list of pending frames replaces recursion, so deep nesting does not use up the call stack.
    QList<QTextFrame*> frames{document->rootFrame()};
    while (!frames.isEmpty()) {
        QTextFrame* frame = frames.takeLast();
        frame->setFrameFormat(withoutOutsidePicture(frame->frameFormat()));
        frames += frame->childFrames();
        // Cells are not frames and need their own visit. A cell spanning several positions is met
        // once for each, and later visits find the reference already gone.
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            for (int row = 0; row < table->rows(); ++row) {
                for (int column = 0; column < table->columns(); ++column) {
                    QTextTableCell cell = table->cellAt(row, column);
                    cell.setFormat(withoutOutsidePicture(cell.format()));
                }
            }
        }
    }
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QTextCursor blockCursor(block);
        blockCursor.setBlockFormat(withoutOutsidePicture(block.blockFormat()));
        // Only noted during the walk, since removing text would upset the fragment iterator.
        QList<QPair<int, int>> pictures;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat() && !zqTextResourceGateIsShownPicture(format.toImageFormat().name())) {
                pictures.append({fragment.position(), fragment.length()});
            } else if (format.hasProperty(QTextFormat::BackgroundImageUrl)) {
                QTextCursor cursor(document);
                cursor.setPosition(fragment.position());
                cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
                cursor.setCharFormat(withoutOutsidePicture(format));
            }
        }
        // Removed last to first: the positions before them stay valid.
        for (qsizetype i = pictures.size() - 1; i >= 0; --i) {
            // With pictures at 5 and 9, removing the one at 5 first would shift the other to 8.
            QTextCursor cursor(document);
            cursor.setPosition(pictures.at(i).first);
            cursor.setPosition(pictures.at(i).first + pictures.at(i).second, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            changed = true;
        }
    }
    // The refusal count catches references that leave no trace in the formats checked above, such
    // as linked style sheets. Text with nothing removed or refused is returned as it came, not in
    // Qt's rewritten form.
    return changed || gate.refusals() > 0 ? document->toHtml() : text;
}
