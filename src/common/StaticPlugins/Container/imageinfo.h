#ifndef IMAGEINFO_H
#define IMAGEINFO_H

#include <QSize>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief The image a container shows: the file it was read from, the file's
 * bytes as a data URL ("data:<MIME type>;base64,<bytes>") and its size in
 * pixels. Empty texts and an invalid size mean no image.
 */
class TARNELFRAMEWORK_EXPORT ImageInfo
{
public:
    ImageInfo() = default;
    ImageInfo(const QString& filePath, const QString& dataUrl, const QSize& size);

    const QString& filePath() const { return _filePath; }
    const QString& dataUrl() const { return _dataUrl; }
    const QSize& size() const { return _size; }

    /// Same path, same data and same size.
    friend bool operator==(const ImageInfo& left, const ImageInfo& right)
    {
        return (left._filePath == right._filePath) && (left._dataUrl == right._dataUrl) && (left._size == right._size);
    }
    friend bool operator!=(const ImageInfo& left, const ImageInfo& right) { return !(left == right); }

private:
    QString _filePath;
    QString _dataUrl;
    QSize _size;
};

#endif // IMAGEINFO_H
