// Pictures of RichTextDocumentHandler: the ways in (file dialog, drops,
// clipboard), the selected picture and its resizing.
#include "richtextdocumenthandler.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QPixmap>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QtQml/qqmlinfo.h>
#include <QtQuick/private/qquicktextedit_p.h>

namespace {
// The format list is built on the first call and kept for the life of the process, so the returned
// reference stays valid. addUrlsAt matches file suffixes against it.
const QList<QByteArray>& richTextImagesSupportedFormats()
{
    static const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    return formats;
}

void richTextImagesWarn(const QObject* object, const QString& message)
{
    qmlWarning(object).noquote() << message;
}

// Both sides are widened to 64 bits before the multiplication: 50000 x 50000 is 2,500,000,000 and
// would overflow a 32-bit int. A size exactly at the limit still passes.
bool richTextImagesExceedsPixels(const QSize& size)
{
    return qint64(size.width()) * qint64(size.height()) > RichTextDocumentHandler::MaximumImagePixels;
}
} // namespace

// Embeds the encoded bytes unchanged as a data URI, so the document needs no outside file; width
// and height set only the size shown. Callers make sure that _textEdit is not null. The cursor is
// taken by reference and ends up behind the inserted text, which addUrlsAt relies on to keep
// several pictures in order.
bool RichTextDocumentHandler::_insertImageData(QTextCursor& cursor, const QByteArray& bytes, double width,
                                               double height, const QString& format)
{
    if (bytes.isEmpty())
        return false;
    // The picture may take at most 90% of the width between the paddings. With a 620 wide area and
    // paddings of 10, the limit is 540, so a 1080 x 720 picture is shown at 540 x 360.
    const double maximumWidth = 0.9 * (_textEdit->width() - _textEdit->leftPadding() - _textEdit->rightPadding());
    if (width > maximumWidth) {
        // The height has to be scaled first, while width still holds the old value; after the next
        // line the ratio would be lost.
        height = height / width * maximumWidth;
        width = maximumWidth;
    }
    const QString mimeType = format.isEmpty() ? QStringLiteral("image") : QStringLiteral("image/%1").arg(format);
    const QString html = QStringLiteral("<p>&nbsp;<img src=\"data:%1;base64,%2\" width=\"%3\" height=\"%4\" />&nbsp;</p>")
                             .arg(mimeType, QString::fromLatin1(bytes.toBase64()), QString::number(width, 'g', 6),
                                  QString::number(height, 'g', 6));
    // A selection held by the cursor is replaced by the picture.
    cursor.insertHtml(html);
    return true;
}

// Encodes a decoded picture as PNG, whatever it came from, and hands the bytes on. A null picture
// or a failed encoding returns false and leaves the document untouched.
bool RichTextDocumentHandler::_insertImage(QTextCursor& cursor, const QImage& image)
{
    if (image.isNull())
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return false;
    return _insertImageData(cursor, bytes, image.width(), image.height(), QStringLiteral("png"));
}

// The size limits are checked on the file size and on the size the header
// announces, before anything is decoded.
bool RichTextDocumentHandler::_insertImageFromFile(QTextCursor& cursor, const QString& path)
{
    // An empty path is a caller's error: addImage returns before this call when the dialog was
    // cancelled, and addUrlsAt passes only paths with a supported suffix.
    Q_ASSERT(!path.isEmpty());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (file.size() > MaximumImageFileBytes) {
        richTextImagesWarn(this, QStringLiteral("Can not add image '") + path + "', the file is larger than "
                         + QString::number(MaximumImageFileBytes) + " bytes");
        return false;
    }
    QString format;
    {
        QImageReader reader(&file);
        // The reader works on the open file, so the format comes from the content and not merely
        // from the suffix. It later becomes the MIME subtype of the data URI.
        format = QString::fromLatin1(reader.format());
        if (richTextImagesExceedsPixels(reader.size())) {
            richTextImagesWarn(this, QStringLiteral("Can not add image '") + path + "', it has more than " + QString::number(MaximumImagePixels)
                             + " pixels");
            return false;
        }
    }
    // Reading the header may have moved the file position; without the rewind readAll could miss
    // the start of the picture.
    file.seek(0);
    const QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty())
        return false;
    // Decoding proves that the bytes are a picture and gives its natural size.
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return false;
    // Shown text never decodes SVG (it may name outside files): the picture
    // the user chose is embedded as it is drawn now.
    if (format.startsWith(QLatin1String("svg"), Qt::CaseInsensitive))
        return _insertImage(cursor, image);
    // The file's own bytes are embedded, not the decoded picture, so a JPEG is not compressed
    // again and an animated GIF keeps its frames.
    return _insertImageData(cursor, bytes, image.width(), image.height(), format);
}

// Returns true only when a picture was inserted. One encoded form over the pixel limit refuses the
// whole paste, even if the clipboard offers other forms as well.
bool RichTextDocumentHandler::_pasteImageFromClipboard()
{
    if (!_textEdit)
        return false;
    const QMimeData* mimeData = QGuiApplication::clipboard()->mimeData();
    if (!mimeData || !mimeData->hasImage())
        return false;
    // Encoded picture data on the clipboard is checked on its header first.
    for (const QString& mimeType : mimeData->formats()) {
        // Qt offers a picture held in memory under its own type name, which lacks the "image/"
        // prefix and so has to be named here.
        if (!mimeType.startsWith(QLatin1String("image/")) && mimeType != QLatin1String("application/x-qt-image"))
            continue;
        QByteArray encoded = mimeData->data(mimeType);
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // Forms that Qt cannot read are passed over and do not refuse the paste.
        if (reader.canRead() && richTextImagesExceedsPixels(reader.size())) {
            richTextImagesWarn(this, QStringLiteral("Can not paste image, it has more than ") + QString::number(MaximumImagePixels) + " pixels");
            return false;
        }
    }
    const QImage image = qvariant_cast<QImage>(mimeData->imageData());
    // The decoded picture is measured again, as the clipboard may have offered no form with a
    // readable header. A null picture measures 0 x 0, passes here and is turned down by
    // _insertImage.
    if (richTextImagesExceedsPixels(image.size())) {
        richTextImagesWarn(this, QStringLiteral("Can not paste image, it has more than ") + QString::number(MaximumImagePixels) + " pixels");
        return false;
    }
    QTextCursor cursor(_cursor);
    return _insertImage(cursor, image);
}

void RichTextDocumentHandler::addImage()
{
    if (!_textEdit) {
        richTextImagesWarn(this, QStringLiteral("Can not call addImage when 'textEdit is null"));
        return;
    }
    // The position is copied before the dialog opens. The dialog runs its own event loop, in which
    // the selection may change; a QTextCursor also follows edits made to the document meanwhile.
    QTextCursor cursor(_cursor);
    setdialogOpened(true);
    const QString path = QFileDialog::getOpenFileName(
        nullptr, tr("Select image"), _lastImagesDirPathUsed,
        tr("Images (*.png *.jpg *.jpeg *.bmp *.svg *.svgz *.pbm *.xbm *.xpm *.gif *.icns *.ico *.tga *.tiff *.wbmp *.webp)"));
    setdialogOpened(false);
    // The text area may have gone while the dialog was open, so it is tested again before use.
    if (!_textEdit)
        return;
    // Focus and caret are given back even when the dialog was cancelled.
    _textEdit->forceActiveFocus();
    _textEdit->setCursorPosition(cursor.position());
    if (path.isEmpty())
        return;
    // The folder is remembered even if the picture then fails to load, so the next dialog opens
    // there.
    setlastImagesDirPathUsed(QFileInfo(path).absolutePath());
    if (!_insertImageFromFile(cursor, path))
        richTextImagesWarn(this, QStringLiteral("Failed to add image from path '") + path + "'");
}

void RichTextDocumentHandler::addUrlsAt(const QList<QUrl>& urls, double x, double y)
{
    if (!_textEdit) {
        richTextImagesWarn(this, QStringLiteral("Can not call addUrlsAt when 'textEdit is null"));
        return;
    }
    if (urls.isEmpty())
        return;
    const QList<QByteArray>& formats = richTextImagesSupportedFormats();
    QTextCursor cursor(_cursor);
    // Moving the cursor without keeping its anchor drops the selection, so dropped pictures are
    // inserted at the drop point and replace no text.
    cursor.setPosition(_textEdit->positionAt(x, y));
    // All pictures of one drop form a single undo step. The loop skips bad entries without
    // returning, so endEditBlock is always reached.
    cursor.beginEditBlock();
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        // The supported formats are listed in lower case; "photo.PNG" has to be looked up as
        // "png".
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (formats.contains(suffix.toUtf8())) {
            if (!_insertImageFromFile(cursor, path))
                richTextImagesWarn(this, QStringLiteral("Failed to add image from path '") + path + "'");
        } else {
            richTextImagesWarn(this, QStringLiteral("Can not add image '") + path + "', type '" + suffix + "' is not supported");
        }
    }
    cursor.endEditBlock();
    _textEdit->setCursorPosition(cursor.position());
}

// Gives the size set in the format if both sides are set, otherwise the natural size of the
// picture resource. Without a usable resource an unset side stays 0, and resizeImage refuses such
// a size.
QSizeF RichTextDocumentHandler::_imageSize(const QTextImageFormat& format) const
{
    QSizeF size(format.hasProperty(QTextFormat::ImageWidth) ? format.width() : 0.0,
                format.hasProperty(QTextFormat::ImageHeight) ? format.height() : 0.0);
    if (format.hasProperty(QTextFormat::ImageWidth) && format.hasProperty(QTextFormat::ImageHeight))
        return size;
    if (!_textDocument)
        return size;
    // Document resources are looked up by URL, so the file-style name ":/a.png" has to become
    // "qrc:/a.png".
    QString name = format.name();
    if (name.startsWith(QLatin1String(":/")))
        name.prepend(QLatin1String("qrc"));
    const QVariant resource = _textDocument->resource(QTextDocument::ImageResource, QUrl(name));
    if (resource.typeId() == QMetaType::QPixmap)
        return qvariant_cast<QPixmap>(resource).size();
    if (resource.typeId() == QMetaType::QImage)
        return qvariant_cast<QImage>(resource).size();
    richTextImagesWarn(this, QStringLiteral("Unsupported image type ") + QString::number(resource.typeId()) + "-" + QString::fromLatin1(resource.typeName()));
    return size;
}

// Returns the full picture behind the selection, not scaled to its shown size. It is a null image
// unless exactly one picture is selected and its resource can be turned into a QImage.
QImage RichTextDocumentHandler::selectedPicture() const
{
    if (!_textEdit || !_textDocument || !_singleImageSelected || _cursor.isNull())
        return QImage();
    QTextCursor cursor(_cursor);
    // A cursor reports the format of the character before it, so it has to stand at the end of the
    // selection to see the picture.
    cursor.setPosition(_textEdit->selectionEnd());
    const QTextCharFormat charFormat = cursor.charFormat();
    if (!charFormat.isImageFormat())
        return QImage();
    QString name = charFormat.toImageFormat().name();
    if (name.startsWith(QLatin1String(":/")))
        name.prepend(QLatin1String("qrc"));
    const QVariant resource = _textDocument->resource(QTextDocument::ImageResource, QUrl(name));
    if (resource.typeId() == QMetaType::QImage)
        return qvariant_cast<QImage>(resource);
    if (resource.typeId() == QMetaType::QPixmap)
        return qvariant_cast<QPixmap>(resource).toImage();
    if (resource.typeId() == QMetaType::QByteArray)
        return QImage::fromData(resource.toByteArray());
    return QImage();
}

void RichTextDocumentHandler::_setimageSelectionRectangle(const QRectF& value)
{
    // QRectF compares its corners fuzzily.
    if (_imageSelectionRectangle == value && _imageSelectionRectangle.isNull() == value.isNull())
        return;
    _imageSelectionRectangle = value;
    emit imageSelectionRectangleChanged();
}

// A picture takes up one character in the document, so only a selection of length 1 can be a
// single picture. For a selection from 5 to 6 the cursor is set to 6 and reads the format of the
// character at 5.
void RichTextDocumentHandler::_checkImageSelection()
{
    if (!_textEdit)
        return;
    const int start = _textEdit->selectionStart();
    const int end = _textEdit->selectionEnd();
    if (end - start != 1) {
        setsingleImageSelected(false);
        _setimageSelectionRectangle(QRectF());
        return;
    }
    QTextCursor cursor(_cursor);
    cursor.setPosition(end);
    setsingleImageSelected(cursor.charFormat().isImageFormat());
    _updateImageSelectionRectangle();
}

// Tests the selection again by itself because resizeImage calls it directly, without going through
// _checkImageSelection.
void RichTextDocumentHandler::_updateImageSelectionRectangle()
{
    if (!_textEdit || _cursor.isNull())
        return;
    const int start = _textEdit->selectionStart();
    const int end = _textEdit->selectionEnd();
    QTextCursor cursor(_cursor);
    cursor.setPosition(end);
    const QTextCharFormat charFormat = cursor.charFormat();
    if (end - start != 1 || !charFormat.isImageFormat()) {
        _setimageSelectionRectangle(QRectF());
        return;
    }
    const QSizeF size = _imageSize(charFormat.toImageFormat());
    // With a caret at x 100, 1 wide, and a picture 80 wide, the box runs from 100 to 180 if the
    // caret is before the picture, and from 21 to 101 if it is after.
    QRectF rectangle = _textEdit->cursorRectangle();
    // The caret stands before or after the picture; either way the box takes
    // the picture's width from the caret's edge on the picture's side.
    if (start == _textEdit->cursorPosition())
        rectangle.setWidth(size.width());
    else
        rectangle.setLeft(rectangle.right() - size.width());
    // The bottom edge is kept and the top moves: a caret from 40 to 60 and a height of 50 give a
    // box from 10 to 60. A zero height leaves the caret's height.
    if (qAbs(size.height()) > 1e-12)
        rectangle.setTop(rectangle.bottom() - size.height());
    // The picture stands on the baseline while the caret reaches below it by the font's descent,
    // so the box is raised by that amount.
    const qreal descent = QFontMetricsF(charFormat.font()).descent();
    if (qAbs(descent) > 1e-12)
        rectangle.translate(0, -descent);
    _setimageSelectionRectangle(rectangle);
}

// Opens an edit block that stays open until finishImageResize, so that all resizeImage calls in
// between are undone in one step. Each successful start therefore needs one finish.
void RichTextDocumentHandler::startImageResize()
{
    if (!_singleImageSelected || !_textEdit) {
        richTextImagesWarn(this, QStringLiteral("Can only call startImageResize when ONE image is selected"));
        return;
    }
    _imageResizeCursor = QTextCursor(_cursor);
    // The anchor goes to the start and the position to the end, so the cursor both reads the
    // picture's format and applies a new one to it.
    _imageResizeCursor.setPosition(_textEdit->selectionStart());
    _imageResizeCursor.setPosition(_textEdit->selectionEnd(), QTextCursor::KeepAnchor);
    _imageResizeCursor.beginEditBlock();
}

// Treats the new width and height as a box and fits the picture into it at its present ratio. It
// works on the cursor set by startImageResize, which has to be called first.
void RichTextDocumentHandler::resizeImage(double newWidth, double newHeight)
{
    if (!_singleImageSelected || !_textEdit) {
        richTextImagesWarn(this, QStringLiteral("Can only call resizeSelectedImage when ONE image is selected"));
        return;
    }
    const QTextCharFormat charFormat = _imageResizeCursor.charFormat();
    if (_imageResizeCursor.isNull() || !charFormat.isImageFormat()) {
        richTextImagesWarn(this, QStringLiteral("Invalid format: it is not a QTextImageFormat"));
        return;
    }
    QTextImageFormat format = charFormat.toImageFormat();
    const QSizeF size = _imageSize(format);
    // A zero side would leave no ratio to keep and would lead to a division by zero below.
    if (qAbs(size.width()) <= 1e-12 || qAbs(size.height()) <= 1e-12) {
        richTextImagesWarn(this, QStringLiteral("Can not resize an image with a zero width and/or height"));
        return;
    }
    const double maximumWidth = _textEdit->width() - _textEdit->leftPadding() - _textEdit->rightPadding();
    // The minimum is applied last, so it wins over the maximum in a very narrow text area. Both
    // limits act on the box, before the ratio is applied.
    const double width = qMax(qMin(newWidth, maximumWidth), _minimumImageWidth);
    const double height = qMax(newHeight, _minimumImageHeight);
    // For a 200 x 100 picture the ratio is 2. A box of 300 x 100 is wider than that, so the height
    // decides and the result is 200 x 100; a box of 300 x 200 gives 300 x 150.
    const double ratio = size.width() / size.height();
    if (width / height > ratio) {
        format.setWidth(height * ratio);
        format.setHeight(height);
    } else {
        format.setWidth(width);
        format.setHeight(width / ratio);
    }
    // This block is nested in the one from startImageResize, so ending it does not close the undo
    // step.
    _imageResizeCursor.beginEditBlock();
    _imageResizeCursor.setCharFormat(format);
    _imageResizeCursor.endEditBlock();
    // A new size does not change the selection, so the box has to be computed again here.
    _updateImageSelectionRectangle();
    _textEdit->invalidate();
}

// Does nothing without a started resize. Resetting the cursor makes a second call harmless and
// lets resizeImage refuse calls until the next start.
void RichTextDocumentHandler::finishImageResize()
{
    if (_imageResizeCursor.isNull())
        return;
    _imageResizeCursor.endEditBlock();
    _imageResizeCursor = QTextCursor();
}
