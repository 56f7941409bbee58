#ifndef ZQSVGVECTORITEM_H
#define ZQSVGVECTORITEM_H

#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QString>
#include <QTransform>

#include <ZqQuick/zqquick_export.h>

class ZqSimpleSvgItemModel;
class ZqSimpleSvgUseModel;
class ZqSvgVectorFileCache;
class ZqSvgVectorGroupItem;

/**
 * @brief Shows an SVG document held by a ZqSvgVectorFileCache, or one element of it,
 * as a tree of live items: group items, vector shapes, images and texts, each recorded
 * under its SVG id so that QML can find, restyle and hit-test it (getSvgElement,
 * ZqSvgVectorSubItemAlias).
 *
 * The content is laid out in SVG user coordinates at scale 1; the implicit size is its
 * extent from the SVG origin. Every rebuild replaces the whole tree (the old one is
 * deleted later), so item pointers are good until the next itemChanged.
 */
class ZQQUICK_EXPORT ZqSvgVectorItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(ZqSvgVectorFileCache* svgVectorFileCache READ svgVectorFileCache WRITE setsvgVectorFileCache NOTIFY
                   svgVectorFileCacheChanged)
    Q_PROPERTY(QString svgElementId READ svgElementId WRITE setsvgElementId NOTIFY svgElementIdChanged)
    Q_PROPERTY(bool svgElementIdExists READ svgElementIdExists NOTIFY svgElementIdExistsChanged)
    Q_PROPERTY(bool displayWholeSvgFile READ displayWholeSvgFile WRITE setdisplayWholeSvgFile NOTIFY
                   displayWholeSvgFileChanged)
    Q_PROPERTY(ZqSvgVectorGroupItem* item READ item NOTIFY itemChanged)
    Q_PROPERTY(bool useAdvancedContains READ useAdvancedContains WRITE setuseAdvancedContains NOTIFY
                   useAdvancedContainsChanged)
    Q_PROPERTY(
        double hitTestAreaMargin READ hitTestAreaMargin WRITE sethitTestAreaMargin NOTIFY hitTestAreaMarginChanged)
    Q_PROPERTY(double svgX READ svgX NOTIFY svgXChanged)
    Q_PROPERTY(double svgY READ svgY NOTIFY svgYChanged)
    Q_PROPERTY(double svgWidth READ svgWidth NOTIFY svgWidthChanged)
    Q_PROPERTY(double svgHeight READ svgHeight NOTIFY svgHeightChanged)

public:
    /// Elements one build instantiates at most (uses repeat what they reference: a small
    /// file can ask for billions); the rest is dropped with a warning.
    static const int MAXIMUM_INSTANTIATED_ELEMENTS;
    /// Depth of nested elements one build follows at most (uses nest what they reference).
    static const int MAXIMUM_INSTANTIATION_DEPTH;

    explicit ZqSvgVectorItem(QQuickItem* parent = nullptr);
    ~ZqSvgVectorItem() override;

    ZqSvgVectorFileCache* svgVectorFileCache() const { return m_svgVectorFileCache; }
    void setsvgVectorFileCache(ZqSvgVectorFileCache* value);
    QString svgElementId() const { return m_svgElementId; }
    void setsvgElementId(const QString& value);
    bool svgElementIdExists() const { return m_svgElementIdExists; }
    void setsvgElementIdExists(bool value);
    bool displayWholeSvgFile() const { return m_displayWholeSvgFile; }
    void setdisplayWholeSvgFile(bool value);
    ZqSvgVectorGroupItem* item() const { return m_item; }
    void setitem(ZqSvgVectorGroupItem* value);
    bool useAdvancedContains() const { return m_useAdvancedContains; }
    void setuseAdvancedContains(bool value);
    double hitTestAreaMargin() const { return m_hitTestAreaMargin; }
    void sethitTestAreaMargin(double value);
    double svgX() const { return m_svgX; }
    void setsvgX(double value);
    double svgY() const { return m_svgY; }
    void setsvgY(double value);
    double svgWidth() const { return m_svgWidth; }
    void setsvgWidth(double value);
    double svgHeight() const { return m_svgHeight; }
    void setsvgHeight(double value);

    /// The item created for the element @p id (trimmed), or for one of its duplicates
    /// "<id>_1_" to "<id>_5_"; null when none was built.
    QQuickItem* getSvgElement(const QString& id) const;

    bool contains(const QPointF& point) const override;

Q_SIGNALS:
    void svgVectorFileCacheChanged();
    void svgElementIdChanged();
    void svgElementIdExistsChanged();
    void displayWholeSvgFileChanged();
    void itemChanged();
    void useAdvancedContainsChanged();
    void hitTestAreaMarginChanged();
    void svgXChanged();
    void svgYChanged();
    void svgWidthChanged();
    void svgHeightChanged();

protected Q_SLOTS:
    void _onSvgVectorFileCacheDestroyed(QObject* sender);
    void _onSvgVectorFileCacheUpdated();
    void _buildContent();

protected:
    void componentComplete() override;

    QQuickItem* _instantiateSvgItemModel(ZqSimpleSvgItemModel* model, QQuickItem* parentItem, bool hide,
                                         double opacityFactor, const QTransform& transform,
                                         double& maximumStrokeWidth);
    void _buildContentFromSvgItemModel(ZqSimpleSvgItemModel* model);
    void _clearContent();
    void _addItem(const QString& rawId, const QString& id, QQuickItem* item);
    void _setItemTransformation(QQuickItem* item, const QTransform& transform);

private Q_SLOTS:
    void _onitemDestroyed();

private:
    QQuickItem* _instantiateUse(ZqSimpleSvgUseModel* use, QQuickItem* parentItem, double opacityFactor,
                                const QTransform& transform, double& maximumStrokeWidth);
    QQuickItem* _instantiateImage(ZqSimpleSvgItemModel* model, QQuickItem* parentItem, double opacity,
                                  const QTransform& transform);
    QQuickItem* _instantiateText(ZqSimpleSvgItemModel* model, QQuickItem* parentItem, double opacity,
                                 const QTransform& transform);
    QQuickItem* _instantiateShape(ZqSimpleSvgItemModel* model, QQuickItem* parentItem, double opacity,
                                  const QTransform& transform, double& maximumStrokeWidth);
    // Whether an image may load @p source: data:, qrc: and local files only.
    bool _isImageSourceAllowed(const QUrl& source) const;

    ZqSvgVectorFileCache* m_svgVectorFileCache = nullptr;
    QString m_svgElementId;
    bool m_svgElementIdExists = false;
    bool m_displayWholeSvgFile = false;
    ZqSvgVectorGroupItem* m_item = nullptr;
    bool m_useAdvancedContains = false;
    double m_hitTestAreaMargin = 0;
    double m_svgX = 0;
    double m_svgY = 0;
    double m_svgWidth = 0;
    double m_svgHeight = 0;
    // Guarded: an element deleted apart from a rebuild is never handed out.
    QHash<QString, QPointer<QQuickItem>> m_svgElements;
    // Models being instantiated, outermost first: a use reaching one of them again is a cycle.
    QSet<const ZqSimpleSvgItemModel*> m_modelsInProgress;
    // Of the build under way: elements visited, current depth, limits already reported.
    int m_instantiatedCount = 0;
    int m_instantiationDepth = 0;
    bool m_countLimitReported = false;
    bool m_depthLimitReported = false;
};

#endif // ZQSVGVECTORITEM_H
