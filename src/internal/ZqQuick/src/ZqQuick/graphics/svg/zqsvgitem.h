/*
 * Declares a painted QML item that shows SVG content and reports where that content lies in its
 * document. Inputs are the file or cache, the element id, the display mode and the colours; the
 * existence flag, bounds and transforms are outputs, readable from QML but without a WRITE
 * accessor there. The inputs that select content go through _prepareUpdate(), which fills the
 * outputs and the mask. Two ids are kept, the requested one and the effective one, so that a
 * request survives a change of document.
 */
#ifndef ZQSVGITEM_H
#define ZQSVGITEM_H

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QTransform>
#include <QUrl>

#include <ZqQuick/zqquick_export.h>

class QSvgRenderer;
class ZqSvgFileCache;

/**
 * @brief Paints one element of an SVG file (or the whole file) scaled to the item,
 * optionally recoloured and tinted, with an optional hit test on the painted pixels.
 *
 * The file comes from a shared ZqSvgFileCache or, without one, from the item's own
 * svgFile. The element's bounds and transform in SVG coordinates are published so
 * that a scene can place the item where the element sits in the drawing.
 */
class ZQQUICK_EXPORT ZqSvgItem : public QQuickPaintedItem
{
    Q_OBJECT

    Q_PROPERTY(QUrl svgFile READ svgFile WRITE setsvgFile NOTIFY svgFileChanged)
    Q_PROPERTY(ZqSvgFileCache* svgFileCache READ svgFileCache WRITE setsvgFileCache NOTIFY svgFileCacheChanged)
    Q_PROPERTY(QString svgElementId READ svgElementId WRITE setsvgElementId NOTIFY svgElementIdChanged)
    Q_PROPERTY(bool svgElementIdExists READ svgElementIdExists NOTIFY svgElementIdExistsChanged)
    Q_PROPERTY(bool displayWholeSvgFile READ displayWholeSvgFile WRITE setdisplayWholeSvgFile NOTIFY
                   displayWholeSvgFileChanged)
    Q_PROPERTY(bool opaque READ opaque WRITE setopaque NOTIFY opaqueChanged)
    Q_PROPERTY(double svgX READ svgX NOTIFY svgXChanged)
    Q_PROPERTY(double svgY READ svgY NOTIFY svgYChanged)
    Q_PROPERTY(double svgWidth READ svgWidth NOTIFY svgWidthChanged)
    Q_PROPERTY(double svgHeight READ svgHeight NOTIFY svgHeightChanged)
    Q_PROPERTY(QTransform svgTransformForElement READ svgTransformForElement NOTIFY svgTransformForElementChanged)
    Q_PROPERTY(QTransform qmlTransformForElement READ qmlTransformForElement NOTIFY qmlTransformForElementChanged)
    Q_PROPERTY(double containsOpacityThreshold READ containsOpacityThreshold WRITE setcontainsOpacityThreshold NOTIFY
                   containsOpacityThresholdChanged)
    Q_PROPERTY(bool useAdvancedContains READ useAdvancedContains WRITE setuseAdvancedContains NOTIFY
                   useAdvancedContainsChanged)
    Q_PROPERTY(bool useReplacementColor READ useReplacementColor WRITE setuseReplacementColor NOTIFY
                   useReplacementColorChanged)
    Q_PROPERTY(QColor replacementColor READ replacementColor WRITE setreplacementColor NOTIFY replacementColorChanged)
    Q_PROPERTY(QColor overlayColor READ overlayColor WRITE setoverlayColor NOTIFY overlayColorChanged)

public:
    explicit ZqSvgItem(QQuickItem* parent = nullptr);
    ~ZqSvgItem() override;

    QUrl svgFile() const { return m_svgFile; }
    // Has a visible effect only while no loaded cache is set, since a cache takes precedence.
    void setsvgFile(const QUrl& value);
    ZqSvgFileCache* svgFileCache() const { return m_svgFileCache; }
    void setsvgFileCache(ZqSvgFileCache* value);
    // Returns the effective id, which can differ in spelling from the string passed to the setter.
    QString svgElementId() const { return m_svgElementId; }
    void setsvgElementId(const QString& value);
    bool svgElementIdExists() const { return m_svgElementIdExists; }
    // Public in C++, but _prepareUpdate() overwrites the value at the next change of document, id
    // or mode. The same goes for the bounds and transform setters below.
    void setsvgElementIdExists(bool value);
    bool displayWholeSvgFile() const { return m_displayWholeSvgFile; }
    void setdisplayWholeSvgFile(bool value);
    bool opaque() const { return m_opaque; }
    // An opaque item keeps no mask, so its hit test accepts the whole item area.
    void setopaque(bool value);
    double svgX() const { return m_svgX; }
    // The double setters compare with a relative tolerance of about 1e-12, so rounding noise emits
    // no signal: 100 and 100.00000000001 count as equal. Against 0 only an exact 0 is equal.
    void setsvgX(double value);
    double svgY() const { return m_svgY; }
    void setsvgY(double value);
    double svgWidth() const { return m_svgWidth; }
    void setsvgWidth(double value);
    double svgHeight() const { return m_svgHeight; }
    void setsvgHeight(double value);
    QTransform svgTransformForElement() const { return m_svgTransformForElement; }
    void setsvgTransformForElement(const QTransform& value);
    QTransform qmlTransformForElement() const { return m_qmlTransformForElement; }
    void setqmlTransformForElement(const QTransform& value);
    double containsOpacityThreshold() const { return m_containsOpacityThreshold; }
    // Fraction of full alpha that a pixel must exceed to be hit. It is applied when contains()
    // runs, so changing it needs no new mask.
    void setcontainsOpacityThreshold(double value);
    bool useAdvancedContains() const { return m_useAdvancedContains; }
    void setuseAdvancedContains(bool value);
    bool useReplacementColor() const { return m_useReplacementColor; }
    // Turns the replacement on; replacementColor alone changes nothing visible.
    void setuseReplacementColor(bool value);
    QColor replacementColor() const { return m_replacementColor; }
    void setreplacementColor(const QColor& value);
    QColor overlayColor() const { return m_overlayColor; }
    // Alpha 0, the default, switches the tint off.
    void setoverlayColor(const QColor& value);

    /// Alpha mask of the painted content used by the hit test; null when none is kept.
    QImage mask() const { return m_mask; }

    void paint(QPainter* painter) override;
    // Reads the stored mask and renders nothing, which keeps hit tests cheap during pointer
    // movement.
    bool contains(const QPointF& point) const override;

Q_SIGNALS:
    void svgFileChanged();
    void svgFileCacheChanged();
    void svgElementIdChanged();
    void svgElementIdExistsChanged();
    void displayWholeSvgFileChanged();
    void opaqueChanged();
    void svgXChanged();
    void svgYChanged();
    void svgWidthChanged();
    void svgHeightChanged();
    void svgTransformForElementChanged();
    void qmlTransformForElementChanged();
    void containsOpacityThresholdChanged();
    void useAdvancedContainsChanged();
    void useReplacementColorChanged();
    void replacementColorChanged();
    void overlayColorChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void componentComplete() override;

    void _prepareUpdate();
    // Rebuilds the mask or sets it to null; a null mask makes contains() accept the whole item
    // area.
    void _updateMask();

protected Q_SLOTS:
    void _onSVGFileCacheDestroyed(QObject* svgFileCache);
    void _onSVGFileCacheChanged();
    void _mayNeedToUpdateMask();

private:
    QSvgRenderer* _servingRenderer() const;
    // Renders the whole file or the effective element into @p bounds; false when
    // there is nothing to render.
    bool _render(QPainter* painter, const QRectF& bounds) const;
    void _repaint();

    QUrl m_svgFile;
    // Not owned. It is a plain pointer, so the destroyed() connection is what keeps it from
    // dangling.
    ZqSvgFileCache* m_svgFileCache = nullptr;
    // The effective id: the spelling found in the document, or the request itself when nothing was
    // found.
    QString m_svgElementId;
    bool m_svgElementIdExists = false;
    bool m_displayWholeSvgFile = false;
    bool m_opaque = false;
    double m_svgX = 0;
    double m_svgY = 0;
    double m_svgWidth = 0;
    double m_svgHeight = 0;
    QTransform m_svgTransformForElement;
    QTransform m_qmlTransformForElement;
    // At 0, a pixel with any alpha at all is hit.
    double m_containsOpacityThreshold = 0;
    bool m_useAdvancedContains = false;
    bool m_useReplacementColor = false;
    QColor m_replacementColor = Qt::black;
    QColor m_overlayColor = Qt::transparent;
    // Owned by the item and replaced with each new svgFile; null for an invalid URL.
    QSvgRenderer* m_innerSvgRenderer = nullptr;
    // Kept apart from the pointer because a renderer exists even when its file failed to load.
    bool m_innerSvgFileLoaded = false;
    // The id as set from outside, looked up again in each new document. The setter compares
    // against this one, not against the effective id.
    QString m_requestedSvgElementId;
    QImage m_mask;
};

#endif // ZQSVGITEM_H
