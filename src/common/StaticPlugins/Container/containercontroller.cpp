/*
 * Keeps the look of a container (border, fill colour or image, opacity), paints it and converts it
 * to and from JSON. The plain setters change a field and emit its signal without touching the
 * history. Edits by the user go through the update methods, which push an undo command or call the
 * document handler, except that name and opacity can first be previewed live. A new image is read
 * on a worker thread and comes back as a data URL, so the picture itself is stored in the data and
 * not just its path.
 */
#include "containercontroller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QFutureWatcher>
#include <QImage>
#include <QImageReader>
#include <QJsonValue>
#include <QMetaEnum>
#include <QPainter>
#include <QPen>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cassert>
#include <cmath>

#include <TarnelFramework/document/library/systemdocumentcolorusage.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "undoredo/containercommands.h"

// These keys are the stored format, shared by exportData() and updateFromData(). Data written
// under a renamed key would read as missing and silently fall back to the defaults.
const QString ContainerController::JSON_KEY_BORDER_COLOR = QStringLiteral("borderColor");
const QString ContainerController::JSON_KEY_FILL_COLOR = QStringLiteral("fillColor");
const QString ContainerController::JSON_KEY_FILL_IMAGE = QStringLiteral("fillImage");
const QString ContainerController::JSON_KEY_FILL_IMAGE_PATH = QStringLiteral("fillImagePath");
const QString ContainerController::JSON_KEY_FILL_IMAGE_WIDTH = QStringLiteral("fillImageWidth");
const QString ContainerController::JSON_KEY_FILL_IMAGE_HEIGHT = QStringLiteral("fillImageHeight");
const QString ContainerController::JSON_KEY_FILL_OPACITY = QStringLiteral("fillOpacity");

namespace {

// Shared by shadow, fill and border so that their outlines coincide.
constexpr double s_containercontroller_radius = 5;
constexpr double s_containercontroller_runningAgentsBlur = 12;
constexpr double s_containercontroller_nameMargin = 8;
constexpr double s_containercontroller_namePointSize = 20;
constexpr int s_containercontroller_nameWeight = 600;

QString s_containercontroller_picturesDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

/// NaN stays NaN: the callers ignore it.
double s_containercontroller_clampOpacity(double value)
{
    return std::isnan(value) ? value : std::clamp(value, 0.0, 1.0);
}

/**
 * The colour stored under @p key, or @p fallback when the key is missing. A value
 * that is not one of the document's colours also gives @p fallback, with a
 * warning: a file must not give the container a colour the palette lacks.
 */
SystemDocumentColor::Value s_containercontroller_colorFromData(const QJsonObject& data, const QString& key,
                                                               SystemDocumentColor::Value fallback)
{
    const QJsonValue value = data.value(key);
    if (value.isUndefined())
        return fallback;
    // NaN marks a value that is not a number, so the string "3" is refused, not converted.
    const double number = value.toDouble(std::nan(""));
    const QMetaEnum colors = QMetaEnum::fromType<SystemDocumentColor::Value>();
    // The range test comes before the cast because converting a double that does not fit into an
    // int is undefined. 2.5 fails the trunc() test, 1e12 the range test, and a whole number
    // without an enum key the last one.
    if (!std::isnan(number) && (std::trunc(number) == number) && (std::abs(number) <= 1024)
        && (colors.valueToKey(static_cast<int>(number)) != nullptr))
        return static_cast<SystemDocumentColor::Value>(static_cast<int>(number));
    qWarning() << Q_FUNC_INFO << "warning:" << key << "holds" << value << "which is not a colour - using"
               << colors.valueToKey(fallback);
    return fallback;
}

} // namespace

// Starts in the same directory that setimageFilePath() returns to for an empty path.
ContainerController::ContainerController(SystemViewGroupToolInstance* instance)
    : SystemViewGroupToolInstanceController(instance)
    , _imagesDirectory(s_containercontroller_picturesDirectory())
{
}


ContainerController::~ContainerController() = default;


void ContainerController::setallowsHorizontalAndVerticalResizing(bool value)
{
    if (_allowsHorizontalAndVerticalResizing == value)
        return;
    _allowsHorizontalAndVerticalResizing = value;
    Q_EMIT allowsHorizontalAndVerticalResizingChanged();
}


void ContainerController::setimagesDirectory(const QString& value)
{
    if (_imagesDirectory == value)
        return;
    _imagesDirectory = value;
    Q_EMIT imagesDirectoryChanged();
}


void ContainerController::setfillOpacity(double value)
{
    // Clamping comes before the comparison: with the opacity at 1, a value of 1.7 becomes 1 and
    // emits nothing.
    const double clamped = s_containercontroller_clampOpacity(value);
    if (std::isnan(clamped) || qFuzzyCompare(clamped, _fillOpacity))
        return;
    _fillOpacity = clamped;
    Q_EMIT fillOpacityChanged();
}


void ContainerController::setfillColor(SystemDocumentColor::Value value)
{
    if (_fillColor == value)
        return;
    _fillColor = value;
    Q_EMIT fillColorChanged();
}


void ContainerController::setfillImage(const QString& value)
{
    if (_fillImage == value)
        return;
    // Asked before and after the assignment, since replacing one image by another changes the
    // image but not whether there is one; hasFillImageChanged is then not emitted.
    const bool hadImage = hasFillImage();
    _fillImage = value;
    const bool hasImage = hasFillImage();
    if (hadImage != hasImage) {
        // An image keeps its proportions whichever way the container is resized.
        setotherResizingPreservesAspectRatio(hasImage);
        Q_EMIT hasFillImageChanged();
    }
    // With an image, dragging a single side is switched off and dragging a corner keeps the
    // proportions; without one, both are free again. fillImageChanged comes last, so its listeners
    // find the resizing rules already updated.
    setallowsHorizontalAndVerticalResizing(!hasImage);
    setforceCornerResizingPreservesAspectRatio(hasImage);
    Q_EMIT fillImageChanged();
}


void ContainerController::setimageFilePath(const QString& value)
{
    if (_imageFilePath == value)
        return;
    _imageFilePath = value;
    // The directory follows the file: "/data/pics/a.png" gives "/data/pics", and an empty path
    // gives the user's pictures directory.
    setimagesDirectory(value.isEmpty() ? s_containercontroller_picturesDirectory() : QFileInfo(value).dir().path());
    Q_EMIT imageFilePathChanged();
}


void ContainerController::setimageSize(const QSize& value)
{
    if (_imageSize == value)
        return;
    _imageSize = value;
    Q_EMIT imageSizeChanged();
}


void ContainerController::setborderColor(SystemDocumentColor::Value value)
{
    if (_borderColor == value)
        return;
    _borderColor = value;
    Q_EMIT borderColorChanged();
}


ImageInfo ContainerController::getImageInfo() const
{
    return ImageInfo(_imageFilePath, _fillImage, _imageSize);
}


void ContainerController::updateFromImageInfo(const ImageInfo& info)
{
    // The image goes last: when fillImageChanged is emitted, path and size already belong to the
    // new image.
    setimageFilePath(info.filePath());
    setimageSize(info.size());
    setfillImage(info.dataUrl());
}


void ContainerController::resetImageInfo()
{
    updateFromImageInfo(ImageInfo());
}


void ContainerController::saveName()
{
    // Has to be called before the first live edit, because updateName() goes back to this name
    // when the edit is committed.
    _savedName = instance()->name();
}


void ContainerController::updateName(const QString& value, bool immediately)
{
    SystemViewGroupToolInstance* container = instance();
    if (immediately) {
        _nameChangedLive = true;
        container->setname(value);
        return;
    }
    // The history goes from the name before the live edits to the final one.
    if (_nameChangedLive) {
        // Example: saved "A", live "AB", committed "ABC". The name is put back to "A" first, so
        // the handler is called while the container still has its old name. Committing "A" again
        // only restores it and calls no handler. The flag keeps a commit without live edits from
        // restoring an outdated saved name.
        _nameChangedLive = false;
        container->setname(_savedName);
    }
    if (container->name() != value)
        SystemDocumentHandler::instance().updateInstanceName(container, value);
}


void ContainerController::updateFillOpacity(double value, bool immediately)
{
    if (immediately) {
        setfillOpacity(value);
        return;
    }
    const double next = s_containercontroller_clampOpacity(value);
    // The previous value is taken from the instance's data because live calls have already moved
    // _fillOpacity. With 0.4 stored and a live drag to 0.7, committing 0.7 pushes a command from
    // 0.4 to 0.7; compared with the field, it would look like no change.
    const double previous = s_containercontroller_clampOpacity(
        instanceData().value(JSON_KEY_FILL_OPACITY).toDouble(DEFAULT_FILL_OPACITY));
    if (std::isnan(next) || std::isnan(previous) || qFuzzyCompare(previous, next))
        return;
    UndoRedo::instance().push(new UpdateContainerFillOpacityCommand(this, previous, next));
}


void ContainerController::updateFillColor(SystemDocumentColor::Value value)
{
    if (value == _fillColor)
        return;
    UndoRedo::instance().push(new UpdateContainerFillColorCommand(this, value));
}


void ContainerController::updateFillImage(const QString& filePath)
{
    if (filePath.isEmpty())
        return;
    // Child of the controller: gone with it, and then its result is never used.
    auto* watcher = new QFutureWatcher<ImageInfo>(this);
    // Connected before setFuture(), so that a load that finishes quickly is not missed. The lambda
    // runs in the controller's thread, where the command can be pushed; the worker just reads the
    // file.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher]() {
        const QFuture<ImageInfo> future = watcher->future();
        // A future without a result must not be asked for one. A load that failed gives an
        // ImageInfo without data URL, which leaves the container and the history as they were.
        if (future.resultCount() > 0) {
            const ImageInfo result = future.result();
            if (!result.dataUrl().isEmpty())
                UndoRedo::instance().push(new UpdateContainerFillImageCommand(instance(), this, result));
        }
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run(&ContainerController::_getImageData, QString(filePath)));
}


void ContainerController::updateBorderColor(SystemDocumentColor::Value value)
{
    if (value == _borderColor)
        return;
    UndoRedo::instance().push(new UpdateContainerBorderColorCommand(this, value));
}


QUndoCommand* ContainerController::getUndoRedoCommandToSetColor(SystemDocumentColor::Value color)
{
    // Returned without being pushed, and without the check for an unchanged colour that
    // updateFillColor() makes: both are left to the caller.
    return new UpdateContainerFillColorCommand(this, color);
}


// Brings every field in line with the data, including those whose keys are missing, so nothing of
// the previous look remains. Image and fill colour exclude each other, and the image wins if the
// data holds both.
void ContainerController::updateFromData(const QJsonObject& data, bool initializing)
{
    Q_UNUSED(initializing)
    setborderColor(s_containercontroller_colorFromData(data, JSON_KEY_BORDER_COLOR, DEFAULT_BORDER_COLOR));
    setfillOpacity(data.value(JSON_KEY_FILL_OPACITY).toDouble(DEFAULT_FILL_OPACITY));

    const QString image = data.value(JSON_KEY_FILL_IMAGE).toString();
    if (image.isEmpty()) {
        resetImageInfo();
        setfillColor(s_containercontroller_colorFromData(data, JSON_KEY_FILL_COLOR, DEFAULT_FILL_COLOR));
        return;
    }

    // Setting the image first puts the resizing rules in place before the aspect ratio is enforced
    // at the end.
    setfillImage(image);
    setfillColor(SystemDocumentColor::NONE);
    setimageFilePath(data.value(JSON_KEY_FILL_IMAGE_PATH).toString());
    // Both dimensions or no size at all.
    if (!data.contains(JSON_KEY_FILL_IMAGE_WIDTH) || !data.contains(JSON_KEY_FILL_IMAGE_HEIGHT)) {
        setimageSize(QSize());
        return;
    }
    const int width = data.value(JSON_KEY_FILL_IMAGE_WIDTH).toInt();
    const int height = data.value(JSON_KEY_FILL_IMAGE_HEIGHT).toInt();
    setimageSize(QSize(width, height));
    // The test prevents a division by zero and skips the -1 x -1 that exportData() writes for an
    // unknown size. The cast prevents integer division: 800 x 600 gives 1.333, not 1.
    if ((width > 0) && (height > 0))
        instance()->ensureAspectRatio(static_cast<double>(width) / height);
}


// Counterpart of updateFromData(): writes either the image keys or the fill colour, never both.
// Colours are stored as their enum numbers, so renumbering the enum would change the meaning of
// stored data.
QJsonObject ContainerController::exportData() const
{
    QJsonObject data;
    data.insert(JSON_KEY_BORDER_COLOR, static_cast<int>(_borderColor));
    data.insert(JSON_KEY_FILL_OPACITY, _fillOpacity);
    if (hasFillImage()) {
        data.insert(JSON_KEY_FILL_IMAGE, _fillImage);
        data.insert(JSON_KEY_FILL_IMAGE_PATH, _imageFilePath);
        data.insert(JSON_KEY_FILL_IMAGE_WIDTH, _imageSize.width());
        data.insert(JSON_KEY_FILL_IMAGE_HEIGHT, _imageSize.height());
    } else {
        data.insert(JSON_KEY_FILL_COLOR, static_cast<int>(_fillColor));
    }
    return data;
}


// Paints from back to front: shadow, fill, border, name. The outer save() and restore() hand the
// painter back with the pen, brush, font and render hints it came with.
void ContainerController::paintInstanceBackground(QPainter& painter, const SystemViewThemePalette& palette) const
{
    const SystemViewGroupToolInstance* container = instance();
    const QRectF box = container->boundingRect();
    // Corners are rounded only where a colour fill is visible. An image, a missing colour or an
    // opacity of 0 gives square corners, and shadow and border follow suit.
    const bool rounded = (_fillOpacity > 0) && !hasFillImage() && (_fillColor != SystemDocumentColor::NONE);

    painter.save();

    if (container->containsRunningAgents()) {
        const QColor shadow = palette.instanceColorFor(container->isAtFirstLevel(), _fillColor,
                                                       SystemDocumentColorUsage::INSTANCE_AGENT_ON_SHADOW);
        TarnelUtils::paintRoundedRectangleFuzzyContour(painter, box, rounded ? s_containercontroller_radius : 0, shadow,
                                                       s_containercontroller_runningAgentsBlur);
    }

    if (_fillOpacity > 0) {
        if (hasFillImage()) {
            QImage image;
            // Takes what follows the last comma of the data URL: "data:image/png;base64,AAAA"
            // leaves "AAAA". Without a comma, lastIndexOf() returns -1 and the whole string is
            // decoded.
            const QByteArray base64 = _fillImage.mid(_fillImage.lastIndexOf(QLatin1Char(',')) + 1).toLatin1();
            if (!image.loadFromData(QByteArray::fromBase64(base64))) {
                qWarning() << Q_FUNC_INFO << "warning: Failed to load image from base64 data";
            } else {
                // The opacity is the image's own: border and name stay opaque.
                painter.save();
                // Multiplied with the painter's opacity, not put in its place, so that a caller
                // painting at 0.5 gets a fill of 0.8 drawn at 0.4.
                painter.setOpacity(painter.opacity() * _fillOpacity);
                painter.drawImage(box, image);
                painter.restore();
            }
        } else if (_fillColor != SystemDocumentColor::NONE) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QBrush(palette.colorWithOpacity(_fillColor, static_cast<float>(_fillOpacity))));
            painter.drawRoundedRect(box, s_containercontroller_radius, s_containercontroller_radius);
        }
    }

    if (_borderColor != SystemDocumentColor::NONE) {
        const QColor border = palette.colorWithOpacity(_borderColor, 1.0f);
        if (border.isValid()) {
            painter.setPen(QPen(border, 1.0));
            painter.setBrush(Qt::NoBrush);
            if (rounded)
                painter.drawRoundedRect(box, s_containercontroller_radius, s_containercontroller_radius);
            else
                painter.drawRect(box);
        }
    }

    const QString name = container->name();
    if (!name.isEmpty()) {
        QFont font(QStringLiteral("Asap Condensed"));
        font.setPointSizeF(s_containercontroller_namePointSize);
        font.setWeight(static_cast<QFont::Weight>(s_containercontroller_nameWeight));
        // The margin is taken off both sides but only at the top: at a width of 200 the text runs
        // from 8 to 192, and a longer name is elided to those 184 units.
        const QRectF textBox(s_containercontroller_nameMargin, s_containercontroller_nameMargin,
                             container->width() - 2 * s_containercontroller_nameMargin,
                             container->height() - s_containercontroller_nameMargin);
        const QString elided =
            TarnelUtils::getFontMetricsAt72Dpi(font).elidedText(name, Qt::ElideRight, textBox.width());
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setFont(font);
        painter.setPen(palette.textColor());
        painter.drawText(textBox, Qt::AlignHCenter | Qt::AlignTop, elided);
    }

    painter.restore();
}


// Runs on a worker thread, so it works on its argument alone and touches no controller. Each
// failure returns an empty ImageInfo, which updateFillImage() takes as "change nothing".
ImageInfo ContainerController::_getImageData(const QString& filePath)
{
    if (filePath.isEmpty())
        return ImageInfo();
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << Q_FUNC_INFO << "warning: Can not open file" << filePath;
        return ImageInfo();
    }
    // Nothing to show, and nothing the user must be told about.
    if (file.size() == 0)
        return ImageInfo();
    // The format is detected from the content, whatever the file is called.
    QImageReader reader(&file);
    if (!reader.canRead()) {
        qWarning() << Q_FUNC_INFO << "warning: Can not read file" << filePath;
        return ImageInfo();
    }
    const QString format = QString::fromLatin1(reader.format());
    const QSize size = reader.size();
    // The reader shares this file and may have moved its position while examining the header.
    // Without going back to the start, readAll() could return a truncated image.
    if (!file.seek(0))
        return ImageInfo();
    // Stored as it is: neither re-encoded nor scaled.
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return ImageInfo();
    // The type comes from the detected format, so a PNG named "photo.txt" still gives
    // "data:image/png;base64,...".
    const QString mimeType = format.isEmpty() ? QStringLiteral("image") : QStringLiteral("image/%1").arg(format);
    return ImageInfo(filePath, QStringLiteral("data:%1;base64,%2").arg(mimeType, QString::fromLatin1(bytes.toBase64())),
                     size);
}
