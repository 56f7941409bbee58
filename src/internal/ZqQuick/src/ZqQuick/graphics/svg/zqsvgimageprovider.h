#ifndef ZQSVGIMAGEPROVIDER_H
#define ZQSVGIMAGEPROVIDER_H

#include <utility>

#include <QHash>
#include <QImage>
#include <QObject>
#include <QQuickImageProvider>
#include <QSize>
#include <QString>

#include <ZqQuick/zqquick_export.h>

class QJSEngine;
class QQmlEngine;
class QSvgRenderer;

/**
 * @brief Image provider "zqsvg": rasterises an SVG file, or one element of it, for
 * QML images.
 *
 * Image ids: ["/"] file ["#" element] ["?" query], where file is "~file/" and a local
 * path, or a path in the application's resources; the query takes "width", "height",
 * "scale", "fillcolor", "replacementcolor", "overlaycolor" and "opaque" (keys in any
 * case). Parsed files are kept in a renderer cache shared by the whole process;
 * requests may come from several threads and are serialised on it.
 */
class ZQQUICK_EXPORT ZqSVGImageProvider : public QQuickImageProvider
{
public:
    ZqSVGImageProvider();
    ~ZqSVGImageProvider() override;

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;

    static QImage requestQImage(const QString& id, QSize* size, const QSize& requestedSize);
    /// The size requestQImage() gives without a requested size, or (-1, -1).
    static QSize requestImageSize(const QString& id);
    static void clearSvgFilesCache();

    static bool useSvgFilesCache;
    static bool showErrorsAsImage;

protected:
    static QSize _static_debugImageSize;
    static QHash<QString, QSvgRenderer*> _static_svgFilesCache;

private:
    static QImage _buildEmptyImage(const QSize& size);
    static QImage _buildErrorImage(const QString& message, const QSize& size);
    static std::pair<QSize, bool> _computeImageSize(const QSize& naturalSize, const QSize& requestedSize, int width,
                                                    int height, double scale);
    static QSvgRenderer* _getSvgRenderer(const QString& file);
};

/// QML singleton giving the size that a "zqsvg" URL would produce, without rendering.
class ZQQUICK_EXPORT ZqSvgImageProviderHelper : public QObject
{
    Q_OBJECT

public:
    explicit ZqSvgImageProviderHelper(QObject* parent = nullptr);

    /// A new helper for each asking engine, owned by it.
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    Q_INVOKABLE QSize requestImageSize(const QString& id) const;
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) const;

private:
    static QString _withoutProviderPrefix(const QString& id);
};

#endif // ZQSVGIMAGEPROVIDER_H
