/*
 * Stores the three values as given, without checking that they agree.
 */
#include "imageinfo.h"

ImageInfo::ImageInfo(const QString& filePath, const QString& dataUrl, const QSize& size)
    : _filePath(filePath)
    , _dataUrl(dataUrl)
    , _size(size)
{
}
