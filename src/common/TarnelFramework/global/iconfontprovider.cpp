/*
 * Turns a JSON glyph table into images on demand. The constructor fills a hash from lower-case
 * icon key to a one-character text; requestImage looks a key up there, chooses a pixel size from
 * the query or the requested size, measures the glyph and paints it centred on a transparent
 * image. getText gives out the same text without drawing. Nothing writes to the table or the font
 * family after construction, so a new method must leave them alone too or add a lock.
 */
#include "iconfontprovider.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QUrlQuery>
#include <QtDebug>

#include <algorithm>
#include <cmath>

IconFontProvider::IconFontProvider(const QString& configPath, const int& defaultSize)
    : QQuickImageProvider(QQuickImageProvider::Image)
    , _defaultSize(defaultSize)
{
    if (!QFileInfo::exists(configPath)) {
        qWarning() << Q_FUNC_INFO << "warning: file" << configPath << "does not exist";
        return;
    }

    QFile file(configPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning() << Q_FUNC_INFO << "warning: can not open file" << configPath << ":" << file.errorString();
        return;
    }

    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (document.isNull() || !document.isObject()) {
        qWarning() << Q_FUNC_INFO << "warning: invalid JSON file" << configPath;
        return;
    }

    const QJsonObject root = document.object();
    if (!root.contains(QStringLiteral("name")) || !root.contains(QStringLiteral("glyphs"))
        || !root.value(QStringLiteral("glyphs")).isArray()) {
        qWarning() << Q_FUNC_INFO << "warning: invalid config file" << configPath;
        return;
    }

    _fontFamily = root.value(QStringLiteral("name")).toString();
    const QJsonArray glyphs = root.value(QStringLiteral("glyphs")).toArray();
    // An entry that is no object is skipped silently, one without css or code with a warning;
    // neither stops the rest of the table from loading.
    for (const QJsonValue& glyphValue : glyphs) {
        if (!glyphValue.isObject()) {
            continue;
        }
        const QJsonObject glyph = glyphValue.toObject();
        if (!glyph.contains(QStringLiteral("css")) || !glyph.contains(QStringLiteral("code"))) {
            qWarning() << Q_FUNC_INFO << "warning: invalid glyph value" << glyph;
            continue;
        }
        // The css name "Create" becomes the key "iconcreate", the form that both lookups reach
        // with toLower(). A repeated name overwrites the earlier entry.
        const QString key = QStringLiteral("icon%1").arg(glyph.value(QStringLiteral("css")).toString().toLower());
        const int code = glyph.value(QStringLiteral("code")).toInt();
        _glyphs.insert(key, QString(QChar(static_cast<char16_t>(code))));
    }
}

IconFontProvider::~IconFontProvider() = default;

QString IconFontProvider::getText(const QString& name) const
{
    return _glyphs.value(name.toLower());
}

QImage IconFontProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    const QStringList pieces = id.split(QLatin1Char('?'));
    const QString key = pieces.first().toLower();

    QColor color(Qt::black);
    int pixelSize = _defaultSize;
    bool preserveAspectCrop = false;
    // Options count only when the id holds exactly one question mark; a second one makes three
    // pieces and the defaults stay.
    if (pieces.size() == 2) {
        const QUrlQuery query(pieces.at(1));
        const auto items = query.queryItems(QUrl::PrettyDecoded);
        for (const auto& [name, value] : items) {
            const QString option = name.toLower();
            if (option == QLatin1String("color")) {
                color = QColor(value);
            } else if (option == QLatin1String("pixelsize")) {
                bool ok = false;
                const int parsed = value.toInt(&ok);
                // A size of zero or less cannot be drawn: treat it as not given.
                if (ok && parsed > 0) {
                    pixelSize = parsed;
                }
            } else if (option == QLatin1String("preserveaspectcrop")) {
                preserveAspectCrop = (value.toLower() == QLatin1String("true")) || (value == QLatin1String("1"));
            }
        }
    }

    const auto glyphIt = _glyphs.constFind(key);
    if (glyphIt == _glyphs.constEnd()) {
        // The error square ignores both the pixelsize option and the requested size.
        QImage errorImage(_defaultSize, _defaultSize, QImage::Format_ARGB32_Premultiplied);
        errorImage.fill(QColor(255, 0, 0, 255));
        if (size != nullptr) {
            *size = errorImage.size();
        }
        return errorImage;
    }
    const QString& text = glyphIt.value();

    QFont font(_fontFamily);
    QSize imageSize;
    // Both requested dimensions must be positive to count. Otherwise the image is as high as the
    // pixel size and as wide as the glyph, rounded up: a measured width of 17.3 gives 18 pixels.
    if (requestedSize.width() <= 0 || requestedSize.height() <= 0) {
        font.setPixelSize(pixelSize);
        const double glyphWidth = QFontMetricsF(font).boundingRect(text).width();
        imageSize = QSize(static_cast<int>(std::ceil(glyphWidth)), pixelSize);
    } else {
        imageSize = requestedSize;
        pixelSize = std::min(requestedSize.width(), requestedSize.height());
        font.setPixelSize(pixelSize);
        // The font starts at the smaller requested side, and a glyph that is still too wide is
        // scaled down to fit. For 40 by 20 the size starts at 20; a glyph measured 50 wide then
        // gives floor(40 / 50 * 20) = 16. With preserveaspectcrop this step is left out and the
        // overhang is cut off.
        if (!preserveAspectCrop) {
            const double glyphWidth = QFontMetricsF(font).boundingRect(text).width();
            if (glyphWidth > imageSize.width()) {
                // At least 1, because QFont rejects a pixel size of zero or less.
                pixelSize = std::max(1, static_cast<int>(std::floor(imageSize.width() / glyphWidth * pixelSize)));
                font.setPixelSize(pixelSize);
            }
        }
    }

    QImage image(imageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // A glyph that measures no width makes a null image, on which a painter cannot begin.
    if (!image.isNull()) {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(image.rect(), Qt::AlignCenter, text);
    }

    if (size != nullptr) {
        *size = image.size();
    }
    return image;
}
