/*
 * Resolves the requested element of an SVG document, publishes its geometry, paints it stretched
 * over the item and hit-tests it. Each change of file, cache, element id or display mode runs
 * _prepareUpdate(), which finds the element and publishes its bounds and transforms, and then
 * _repaint(), which schedules a paint. Both paint() and _updateMask() draw through _render(), so
 * the mask has the shapes seen on screen. contains() reads only the stored mask, so whatever
 * changes size, content, clipping or opacity has to rebuild it through _updateMask().
 */
#include "zqsvgitem.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QSvgRenderer>

#include <ZqQuick/graphics/svg/zqsvgfilecache.h>
#include <ZqQuick/zqquickgeneral.h>

ZqSvgItem::ZqSvgItem(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setFlag(QQuickItem::ItemHasContents, true);
    setAntialiasing(true);
    // Neither clip nor useAdvancedContains has a setter here that rebuilds the mask, so these two
    // connections are what creates or drops it when they change.
    connect(this, &QQuickItem::clipChanged, this, &ZqSvgItem::_mayNeedToUpdateMask);
    connect(this, &ZqSvgItem::useAdvancedContainsChanged, this, &ZqSvgItem::_mayNeedToUpdateMask);
}

ZqSvgItem::~ZqSvgItem()
{
    disconnect(this, &QQuickItem::clipChanged, this, &ZqSvgItem::_mayNeedToUpdateMask);
    disconnect(this, &ZqSvgItem::useAdvancedContainsChanged, this, &ZqSvgItem::_mayNeedToUpdateMask);
    // The cache belongs to someone else and may outlive the item, so it is only disconnected; the
    // inner renderer is owned and deleted.
    if (m_svgFileCache != nullptr) {
        disconnect(m_svgFileCache, nullptr, this, nullptr);
        m_svgFileCache = nullptr;
    }
    delete m_innerSvgRenderer;
}

void ZqSvgItem::_repaint()
{
    QQuickPaintedItem::update();
}

// Reloads the item's own document, even while a cache is serving, so that it is ready as the
// fallback. The renderer pointer and the loaded flag are reset before loading, which leaves an
// invalid URL with no renderer instead of a dangling one.
void ZqSvgItem::setsvgFile(const QUrl& value)
{
    if (m_svgFile == value)
        return;
    m_svgFile = value;
    delete m_innerSvgRenderer;
    m_innerSvgRenderer = nullptr;
    m_innerSvgFileLoaded = false;
    if (value.isValid()) {
        m_innerSvgRenderer = new QSvgRenderer();
        Q_ASSERT_X(m_innerSvgRenderer != nullptr, Q_FUNC_INFO, "_innerSvgRenderer");
        // Local files are read from their path, as the file cache reads them.
        m_innerSvgFileLoaded = ZqSvgFileCache::loadUrlIntoRenderer(m_innerSvgRenderer, value);
    }
    _prepareUpdate();
    _repaint();
    emit svgFileChanged();
}

// Null is accepted and makes the item fall back to its own file. The old cache is disconnected
// first, otherwise its later changes or destruction would still act on this item.
void ZqSvgItem::setsvgFileCache(ZqSvgFileCache* value)
{
    if (m_svgFileCache == value)
        return;
    if (m_svgFileCache != nullptr) {
        disconnect(m_svgFileCache, &QObject::destroyed, this, &ZqSvgItem::_onSVGFileCacheDestroyed);
        disconnect(m_svgFileCache, &ZqSvgFileCache::svgFileChanged, this, &ZqSvgItem::_onSVGFileCacheChanged);
    }
    m_svgFileCache = value;
    if (value != nullptr) {
        connect(value, &QObject::destroyed, this, &ZqSvgItem::_onSVGFileCacheDestroyed);
        connect(value, &ZqSvgFileCache::svgFileChanged, this, &ZqSvgItem::_onSVGFileCacheChanged);
    }
    _prepareUpdate();
    _repaint();
    emit svgFileCacheChanged();
}

void ZqSvgItem::setsvgElementId(const QString& value)
{
    if (m_requestedSvgElementId == value)
        return;
    // Only the request is stored here; _prepareUpdate() derives the effective id from it, and does
    // so again whenever the document changes.
    m_requestedSvgElementId = value;
    _prepareUpdate();
    _repaint();
    emit svgElementIdChanged();
}

void ZqSvgItem::setdisplayWholeSvgFile(bool value)
{
    if (m_displayWholeSvgFile == value)
        return;
    m_displayWholeSvgFile = value;
    _prepareUpdate();
    _repaint();
    emit displayWholeSvgFileChanged();
}

void ZqSvgItem::setopaque(bool value)
{
    if (m_opaque == value)
        return;
    m_opaque = value;
    // This has to come before _updateMask(), which reads opaquePainting() and keeps no mask for an
    // opaque item.
    setOpaquePainting(value);
    _updateMask();
    _repaint();
    emit opaqueChanged();
}

// Setters for values that affect colour alone. They repaint without rebuilding the mask, because
// _render() draws the shapes before any recolouring and the mask is made from that.
#define ZQ_SVG_ITEM_REPAINTING_SETTER(name, type)        \
    void ZqSvgItem::set##name(type value)                \
    {                                                    \
        if (m_##name == value)                           \
            return;                                      \
        m_##name = value;                                \
        _repaint();                                      \
        emit name##Changed();                            \
    }
ZQ_SVG_ITEM_REPAINTING_SETTER(useReplacementColor, bool)
ZQ_SVG_ITEM_REPAINTING_SETTER(replacementColor, const QColor&)
ZQ_SVG_ITEM_REPAINTING_SETTER(overlayColor, const QColor&)
#undef ZQ_SVG_ITEM_REPAINTING_SETTER

#define ZQ_SVG_ITEM_PLAIN_SETTER(name, type)  \
    void ZqSvgItem::set##name(type value)     \
    {                                         \
        if (m_##name == value)                \
            return;                           \
        m_##name = value;                     \
        emit name##Changed();                 \
    }
ZQ_SVG_ITEM_PLAIN_SETTER(svgElementIdExists, bool)
ZQ_SVG_ITEM_PLAIN_SETTER(useAdvancedContains, bool)
ZQ_SVG_ITEM_PLAIN_SETTER(svgTransformForElement, const QTransform&)
ZQ_SVG_ITEM_PLAIN_SETTER(qmlTransformForElement, const QTransform&)
#undef ZQ_SVG_ITEM_PLAIN_SETTER

#define ZQ_SVG_ITEM_DOUBLE_SETTER(name)       \
    void ZqSvgItem::set##name(double value)   \
    {                                         \
        if (qFuzzyCompare(m_##name, value))   \
            return;                           \
        m_##name = value;                     \
        emit name##Changed();                 \
    }
ZQ_SVG_ITEM_DOUBLE_SETTER(svgX)
ZQ_SVG_ITEM_DOUBLE_SETTER(svgY)
ZQ_SVG_ITEM_DOUBLE_SETTER(svgWidth)
ZQ_SVG_ITEM_DOUBLE_SETTER(svgHeight)
ZQ_SVG_ITEM_DOUBLE_SETTER(containsOpacityThreshold)
#undef ZQ_SVG_ITEM_DOUBLE_SETTER

void ZqSvgItem::_onSVGFileCacheDestroyed(QObject* svgFileCache)
{
    // QObject emits destroyed() from its own destructor, when the cache part of the object is
    // already gone, so the pointer is dropped without being used.
    Q_UNUSED(svgFileCache)
    m_svgFileCache = nullptr;
    emit svgFileCacheChanged();
}

// The cache has another document, in which the requested id may exist, be missing or have other
// bounds, so everything derived is computed again.
void ZqSvgItem::_onSVGFileCacheChanged()
{
    _prepareUpdate();
    _repaint();
}

void ZqSvgItem::_mayNeedToUpdateMask()
{
    _updateMask();
}

// The cache wins while it has a loaded document; otherwise the item's own file serves if it
// loaded. Null means that there is nothing to draw, and callers have to check for it.
QSvgRenderer* ZqSvgItem::_servingRenderer() const
{
    if (m_svgFileCache != nullptr && m_svgFileCache->svgRenderer() != nullptr && m_svgFileCache->svgFileLoaded())
        return m_svgFileCache->svgRenderer();
    if (m_innerSvgRenderer != nullptr && m_innerSvgFileLoaded)
        return m_innerSvgRenderer;
    return nullptr;
}

// Works out all results in locals that start as zero bounds, identity transforms and "not found",
// then publishes them together. A missing document or element thus resets the published geometry
// instead of leaving the values of the previous one.
void ZqSvgItem::_prepareUpdate()
{
    QTransform svgTransform;
    QTransform qmlTransform;
    QRectF bounds(0, 0, 0, 0);
    bool exists = false;

    QSvgRenderer* renderer = _servingRenderer();
    if (renderer == nullptr) {
        m_svgElementId = m_requestedSvgElementId;
    } else if (m_displayWholeSvgFile) {
        // The whole file counts as no element: svgElementIdExists stays false and both transforms
        // stay identity, and _updateMask() therefore tests the display mode as well.
        bounds = renderer->viewBoxF();
    } else {
        const QString requested = m_requestedSvgElementId.simplified();
        if (requested.isEmpty()) {
            m_svgElementId.clear();
        } else {
            // The search asks the renderer about candidate ids through the lambda, so the id found
            // may be spelled differently from the one requested. An empty result means that none
            // matched.
            const QString found = ZqSvgFileCache::findSvgElementId(
                [renderer](const QString& candidate) { return renderer->elementExists(candidate); }, requested, false);
            if (!found.isEmpty()) {
                m_svgElementId = found;
                exists = true;
                bounds = renderer->boundsOnElement(found);
                svgTransform = renderer->transformForElement(found);
                qmlTransform = ZqSvgFileCache::qmlTransformFromBounds(svgTransform, bounds);
            } else {
                m_svgElementId = m_requestedSvgElementId;
                // Tells which document was searched, so that the warning names the right URL.
                const bool cacheServes = m_svgFileCache != nullptr && renderer == m_svgFileCache->svgRenderer();
                qCWarning(ZqQuickGeneral) << "ZqSvgItem warning: element" << m_requestedSvgElementId
                                          << "does not exist in SVG"
                                          << (cacheServes ? m_svgFileCache->svgFile() : m_svgFile);
            }
        }
    }

    // An item without an explicit size takes the natural size of the content. This can already
    // resize it and rebuild the mask through geometryChange() while svgElementIdExists still has
    // its old value, hence the final _updateMask() after all the setters.
    setImplicitWidth(bounds.width());
    setImplicitHeight(bounds.height());
    setsvgX(bounds.x());
    setsvgY(bounds.y());
    setsvgWidth(bounds.width());
    setsvgHeight(bounds.height());
    setsvgTransformForElement(svgTransform);
    setqmlTransformForElement(qmlTransform);
    setsvgElementIdExists(exists);
    _updateMask();
}

bool ZqSvgItem::_render(QPainter* painter, const QRectF& bounds) const
{
    QSvgRenderer* renderer = _servingRenderer();
    if (renderer == nullptr)
        return false;
    if (m_displayWholeSvgFile) {
        renderer->render(painter, bounds);
        return true;
    }
    // The id is checked against the renderer serving now, as the effective id also holds requests
    // that were not found.
    if (m_svgElementId.isEmpty() || !renderer->elementExists(m_svgElementId))
        return false;
    renderer->render(painter, m_svgElementId, bounds);
    return true;
}

void ZqSvgItem::paint(QPainter* painter)
{
    if (painter == nullptr || std::abs(width()) <= 1e-12 || std::abs(height()) <= 1e-12)
        return;
    // With a fully transparent replacement nothing would remain visible, so drawing is skipped,
    // overlay included.
    if (m_useReplacementColor && m_replacementColor.alpha() == 0)
        return;
    const QRectF target(0, 0, width(), height());
    painter->save();
    if (_render(painter, target)) {
        if (m_useReplacementColor) {
            // SourceIn keeps the coverage already drawn and swaps its colour: a pixel at half
            // alpha becomes opaque red's colour at half alpha.
            painter->setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter->fillRect(target, m_replacementColor);
        }
        // SourceAtop tints without changing coverage: half-transparent white over opaque black
        // gives opaque mid-grey, and empty pixels stay empty. It runs after the replacement, which
        // would otherwise wipe out the tint.
        if (m_overlayColor.alpha() != 0) {
            painter->setCompositionMode(QPainter::CompositionMode_SourceAtop);
            painter->fillRect(target, m_overlayColor);
        }
    }
    painter->restore();
}

void ZqSvgItem::_updateMask()
{
    // A mask is kept only when contains() can use it and there is content to draw. Before the
    // component is complete the work is put off to componentComplete().
    const bool wanted = isComponentComplete() && (clip() || m_useAdvancedContains) && !opaquePainting()
        && (m_svgElementIdExists || m_displayWholeSvgFile) && std::abs(width()) > 1e-12
        && std::abs(height()) > 1e-12 && _servingRenderer() != nullptr;
    if (!wanted) {
        m_mask = QImage();
        return;
    }
    // One mask pixel stands for one item unit, so contains() can look points up directly. A width
    // of 0.3 would round to 0 and give a null image, hence the minimum of 1.
    QImage mask(std::max(1, qRound(width())), std::max(1, qRound(height())), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined content, and leftover alpha would count as hits.
    mask.fill(Qt::transparent);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing, antialiasing());
    const bool rendered = _render(&painter, QRectF(0, 0, width(), height()));
    painter.end();
    if (!rendered) {
        m_mask = QImage();
        return;
    }
    mask.setDevicePixelRatio(1);
    m_mask = mask;
}

bool ZqSvgItem::contains(const QPointF& point) const
{
    // The cheap tests come first: outside the item is a miss, and without clipping, advanced
    // testing or a mask the whole item area is a hit.
    if (!QQuickItem::contains(point))
        return false;
    if (!clip() && !m_useAdvancedContains)
        return true;
    if (m_mask.isNull() || opaquePainting())
        return true;
    const QPoint pixel(qRound(point.x()), qRound(point.y()));
    if (!m_mask.valid(pixel))
        return false;
    const QColor fill = fillColor();
    if (!fill.isValid())
        return true;
    // The threshold becomes an alpha limit, and the item's fill colour shows through where the
    // drawing is not opaque. With threshold 0.5 the limit is 127; alpha 100 over a fill of alpha
    // 51 gives 100 + 155 * 51 / 255 = 131, a hit, while over a transparent fill it stays 100, a
    // miss.
    const int limit = std::clamp(static_cast<int>(m_containsOpacityThreshold * 255), 0, 255);
    const int alpha = qAlpha(m_mask.pixel(pixel));
    const int covered = alpha + (255 - alpha) * fill.alpha() / 255;
    return covered > limit;
}

void ZqSvgItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // The mask is in item coordinates, so a mere move leaves it valid.
    if (newGeometry.size() != oldGeometry.size())
        _updateMask();
}

void ZqSvgItem::componentComplete()
{
    // The base call marks the component as complete, without which _updateMask() would keep no
    // mask.
    QQuickPaintedItem::componentComplete();
    _updateMask();
}
