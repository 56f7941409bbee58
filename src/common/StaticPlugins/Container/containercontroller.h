#ifndef CONTAINERCONTROLLER_H
#define CONTAINERCONTROLLER_H

#include <QJsonObject>
#include <QSize>
#include <QString>

#include <TarnelFramework/document/library/systemdocumentcolor.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstancecontroller.h>
#include <TarnelFramework/tarnelframework_export.h>

#include "imageinfo.h"

/**
 * @brief Controller of a container instance: its fill (a colour of the document
 * palette, or an image) with an opacity, its border colour and its name.
 *
 * Reads and writes these in the instance's data object, paints the container's
 * background for the exports and turns the palette's choices into undo
 * commands. While an image is shown the fill colour is NONE and the container
 * keeps the image's proportions and may only be resized by its corners.
 *
 * Owned by its instance. GUI thread only; an image file is read on Qt's global
 * thread pool and its command is pushed back on the GUI thread.
 */
class TARNELFRAMEWORK_EXPORT ContainerController : public SystemViewGroupToolInstanceController
{
    Q_OBJECT
    Q_PROPERTY(bool allowsHorizontalAndVerticalResizing READ allowsHorizontalAndVerticalResizing NOTIFY
                   allowsHorizontalAndVerticalResizingChanged)
    Q_PROPERTY(QString imagesDirectory READ imagesDirectory NOTIFY imagesDirectoryChanged)
    Q_PROPERTY(double fillOpacity READ fillOpacity NOTIFY fillOpacityChanged)
    Q_PROPERTY(SystemDocumentColor::Value fillColor READ fillColor NOTIFY fillColorChanged)
    Q_PROPERTY(bool hasFillImage READ hasFillImage NOTIFY hasFillImageChanged)
    Q_PROPERTY(QString fillImage READ fillImage NOTIFY fillImageChanged)
    Q_PROPERTY(QString imageFilePath READ imageFilePath NOTIFY imageFilePathChanged)
    Q_PROPERTY(QSize imageSize READ imageSize NOTIFY imageSizeChanged)
    Q_PROPERTY(SystemDocumentColor::Value borderColor READ borderColor NOTIFY borderColorChanged)

public:
    // Keys of the instance's data object.
    static const QString JSON_KEY_BORDER_COLOR;
    static const QString JSON_KEY_FILL_COLOR;
    static const QString JSON_KEY_FILL_IMAGE;
    static const QString JSON_KEY_FILL_IMAGE_PATH;
    static const QString JSON_KEY_FILL_IMAGE_WIDTH;
    static const QString JSON_KEY_FILL_IMAGE_HEIGHT;
    static const QString JSON_KEY_FILL_OPACITY;

    static constexpr double DEFAULT_FILL_OPACITY = 0.08;
    static constexpr SystemDocumentColor::Value DEFAULT_FILL_COLOR = SystemDocumentColor::GREY;
    static constexpr SystemDocumentColor::Value DEFAULT_BORDER_COLOR = SystemDocumentColor::NONE;

    /// @p instance must not be null.
    explicit ContainerController(SystemViewGroupToolInstance* instance);
    ~ContainerController() override;

    bool allowsHorizontalAndVerticalResizing() const { return _allowsHorizontalAndVerticalResizing; }
    void setallowsHorizontalAndVerticalResizing(bool value);
    /// Where the image chooser opens: the folder of the image file, else the user's pictures folder.
    const QString& imagesDirectory() const { return _imagesDirectory; }
    void setimagesDirectory(const QString& value);
    double fillOpacity() const { return _fillOpacity; }
    /// Clamps @p value into [0, 1]; nothing when that equals the current opacity (qFuzzyCompare).
    void setfillOpacity(double value);
    SystemDocumentColor::Value fillColor() const { return _fillColor; }
    void setfillColor(SystemDocumentColor::Value value);
    bool hasFillImage() const { return !_fillImage.isEmpty(); }
    /// The image as a data URL; empty without image.
    const QString& fillImage() const { return _fillImage; }
    /// Also sets hasFillImage, the resizing rules and whether the instance keeps the image's proportions.
    void setfillImage(const QString& value);
    const QString& imageFilePath() const { return _imageFilePath; }
    /// Also moves imagesDirectory to the file's folder.
    void setimageFilePath(const QString& value);
    const QSize& imageSize() const { return _imageSize; }
    void setimageSize(const QSize& value);
    SystemDocumentColor::Value borderColor() const { return _borderColor; }
    void setborderColor(SystemDocumentColor::Value value);

    ImageInfo getImageInfo() const;
    /// Sets imageFilePath, imageSize and fillImage from @p info, in that order.
    void updateFromImageInfo(const ImageInfo& info);
    /// No image: empty path, invalid size, empty data.
    void resetImageInfo();

    /// Keeps the instance's current name, to be put back before the final rename.
    Q_INVOKABLE void saveName();
    /**
     * @brief Renames the instance: @p immediately, directly and without history
     * (while the user types); otherwise as one undoable rename from the saved
     * name, and nothing when the name does not change.
     */
    Q_INVOKABLE void updateName(const QString& value, bool immediately = false);
    /// @p immediately: changes the opacity live; otherwise records one change from the instance's data.
    Q_INVOKABLE void updateFillOpacity(double value, bool immediately = false);
    Q_INVOKABLE void updateFillColor(SystemDocumentColor::Value value);
    /// Reads @p filePath on a worker thread and records the new image once read; nothing for an empty path.
    Q_INVOKABLE void updateFillImage(const QString& filePath);
    Q_INVOKABLE void updateBorderColor(SystemDocumentColor::Value value);

    /// The palette's generic colour action applies to containers.
    bool hasColor() const override { return true; }
    SystemDocumentColor::Value color() const override { return _fillColor; }
    /// A fill-colour command, not pushed (the caller's); obsolete when the colour is already set.
    QUndoCommand* getUndoRedoCommandToSetColor(SystemDocumentColor::Value color) override;
    /// Missing keys give the defaults; a colour that is not one of the document's gives its default.
    void updateFromData(const QJsonObject& data, bool initializing) override;
    /// "borderColor" and "fillOpacity", then "fillColor" without image or the four image keys with one.
    QJsonObject exportData() const override;
    /**
     * @brief Paints the running-agents contour, the fill (colour or image) at
     * the fill opacity, the border and the name, in instance coordinates.
     * The image is decoded at every call.
     */
    void paintInstanceBackground(QPainter& painter, const SystemViewThemePalette& palette) const override;

Q_SIGNALS:
    void allowsHorizontalAndVerticalResizingChanged();
    void imagesDirectoryChanged();
    void fillOpacityChanged();
    void fillColorChanged();
    void hasFillImageChanged();
    void fillImageChanged();
    void imageFilePathChanged();
    void imageSizeChanged();
    void borderColorChanged();

private:
    /**
     * @brief The image of @p filePath: the file's bytes unchanged as a data URL
     * and the size its reader reports. An empty info, with a warning, when the
     * file can not be opened or is not an image; empty, without warning, for an
     * empty path or an empty file. Runs on a worker thread: touches no member.
     */
    static ImageInfo _getImageData(const QString& filePath);

    bool _allowsHorizontalAndVerticalResizing = true;
    QString _imagesDirectory;
    double _fillOpacity = DEFAULT_FILL_OPACITY;
    SystemDocumentColor::Value _fillColor = DEFAULT_FILL_COLOR;
    QString _fillImage;
    QString _imageFilePath;
    QSize _imageSize;
    SystemDocumentColor::Value _borderColor = DEFAULT_BORDER_COLOR;

    QString _savedName;
    bool _nameChangedLive = false;
};

#endif // CONTAINERCONTROLLER_H
