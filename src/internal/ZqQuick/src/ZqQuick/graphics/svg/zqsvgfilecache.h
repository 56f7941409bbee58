#ifndef ZQSVGFILECACHE_H
#define ZQSVGFILECACHE_H

#include <functional>
#include <utility>

#include <QList>
#include <QQuickItem>
#include <QRectF>
#include <QTransform>
#include <QUrl>

#include <ZqQuick/zqquick_export.h>

class QSvgRenderer;
template <typename T>
class QFutureWatcher;

/**
 * @brief One SVG file loaded into a Qt SVG renderer and shared by the items that
 * show its elements, with element queries that find ids rewritten by Adobe
 * Illustrator ("logo" exported as "logo_2_", escaped characters).
 *
 * GUI thread; an asynchronous load parses on Qt's global thread pool and reports
 * back through the event loop. A renderer is never released while its load runs.
 */
class ZQQUICK_EXPORT ZqSvgFileCache : public QQuickItem
{
    Q_OBJECT

    Q_PROPERTY(QUrl svgFile READ svgFile WRITE setsvgFile NOTIFY svgFileChanged)
    Q_PROPERTY(int viewboxX READ viewboxX NOTIFY viewboxXChanged)
    Q_PROPERTY(int viewboxY READ viewboxY NOTIFY viewboxYChanged)
    Q_PROPERTY(int viewboxWidth READ viewboxWidth NOTIFY viewboxWidthChanged)
    Q_PROPERTY(int viewboxHeight READ viewboxHeight NOTIFY viewboxHeightChanged)
    Q_PROPERTY(bool svgFileLoaded READ svgFileLoaded NOTIFY svgFileLoadedChanged)

public:
    explicit ZqSvgFileCache(QQuickItem* parent = nullptr);
    ~ZqSvgFileCache() override;

    QUrl svgFile() const { return m_svgFile; }
    /// Loads in the calling thread.
    void setsvgFile(const QUrl& value);
    int viewboxX() const { return m_viewboxX; }
    void setviewboxX(int value);
    int viewboxY() const { return m_viewboxY; }
    void setviewboxY(int value);
    int viewboxWidth() const { return m_viewboxWidth; }
    void setviewboxWidth(int value);
    int viewboxHeight() const { return m_viewboxHeight; }
    void setviewboxHeight(int value);
    bool svgFileLoaded() const { return m_svgFileLoaded; }
    void setsvgFileLoaded(bool value);

    void asyncSetSvgFile(const QUrl& url);
    void blockingSetSvgFile(const QUrl& url);

    /// Exists during an asynchronous load too: draw only when svgFileLoaded().
    QSvgRenderer* svgRenderer() const;

    /// The id under which @p id really exists according to @p exists: itself, one of
    /// Illustrator's duplicate forms "<id>_1_" to "<id>_5_", or its escaped form (with
    /// or without a duplicate suffix); empty when none exists. @p warnAboutEscapedId
    /// reports an id found only through the escaped form.
    static QString findSvgElementId(const std::function<bool(const QString&)>& exists, const QString& id,
                                    bool warnAboutEscapedId);
    /// The first of "<id>_1_" to "<id>_5_" that exists, or empty.
    static QString findDuplicatedSvgElementId(const std::function<bool(const QString&)>& exists, const QString& id);
    /// @p transform (an element's transform in its file) re-expressed about the
    /// top-left corner of the element's @p bounds.
    static QTransform qmlTransformFromBounds(const QTransform& transform, const QRectF& bounds);
    /// Loads @p url into @p renderer: "qrc:" URLs from the resources, local-file URLs
    /// from their path, anything else as its text.
    static bool loadUrlIntoRenderer(QSvgRenderer* renderer, const QUrl& url);

public Q_SLOTS:
    // The second argument only makes a QML binding depend on another property.
    bool elementExists(const QString& svgElementID, bool extraQMLargumentsForUpdates = false);
    QRectF boundsOnElement(const QString& svgElementID, bool extraQMLargumentsForUpdates = false);
    QTransform transformForElement(const QString& svgElementID, bool extraQMLargumentsForUpdates = false);
    /// The element's transform for an item placed at the element's bounds.
    QTransform qmlTransformForElement(const QString& svgElementID, bool extraQMLargumentsForUpdates = false);

Q_SIGNALS:
    void svgFileChanged();
    void viewboxXChanged();
    void viewboxYChanged();
    void viewboxWidthChanged();
    void viewboxHeightChanged();
    void svgFileLoadedChanged();

protected:
    void _setSvgFile(const QUrl& url, bool async);
    bool _loadSvgFile(const QUrl& url);
    void _postLoadSvgFile(bool success);
    QString _tryToFindElement(const QString& id);

private:
    void _releaseRenderer();
    void _setViewbox(int x, int y, int width, int height);

    QUrl m_svgFile;
    int m_viewboxX = 0;
    int m_viewboxY = 0;
    int m_viewboxWidth = 1;
    int m_viewboxHeight = 1;
    bool m_svgFileLoaded = false;
    QSvgRenderer* m_renderer = nullptr;
    // Loads still running on the pool, each with the renderer it loads into; the
    // current one (if any) loads into m_renderer.
    QList<std::pair<QFutureWatcher<bool>*, QSvgRenderer*>> m_runningLoads;
    QFutureWatcher<bool>* m_currentLoad = nullptr;
};

#endif // ZQSVGFILECACHE_H
