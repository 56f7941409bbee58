/*
 * Builds a tree of Qt Quick items from one element, or the root, of a parsed SVG document and
 * shows it as the content of this item. Nothing is built before componentComplete; after it, a
 * change of cache, file, element id or whole-file switch clears the old tree and builds anew. The
 * recursive walk in _instantiateSvgItemModel carries opacity and transform down to the items and
 * the largest stroke width back up for the groups' hit tests. Items with an id are recorded in
 * m_svgElements, where getSvgElement finds them.
 */
#include "zqsvgvectoritem.h"

#include <algorithm>
#include <cmath>

#include <QQmlContext>
#include <QQmlEngine>

#include <QtQuick/private/qquickanchors_p.h>
#include <QtQuick/private/qquickimage_p.h>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuick/private/qquicktext_p.h>

#include <ZqQuick/graphics/svg/zqsimplesvgitemmodel.h>
#include <ZqQuick/graphics/svg/zqsimplesvgshapemodel.h>
#include <ZqQuick/graphics/svg/zqsvgtransform.h>
#include <ZqQuick/graphics/svg/zqsvgutils.h>
#include <ZqQuick/graphics/svg/zqsvgvectorbasicshapeitems.h>
#include <ZqQuick/graphics/svg/zqsvgvectorfilecache.h>
#include <ZqQuick/graphics/svg/zqsvgvectorgroupitem.h>
#include <ZqQuick/graphics/svg/zqsvgvectorpathitems.h>
#include <ZqQuick/zqquickgeneral.h>

// Counts the models entered, including those that leave no item. Uses can multiply a small file:
// five levels of groups, each holding ten uses of the level below, already ask for 100000 elements
// at the bottom.
const int ZqSvgVectorItem::MAXIMUM_INSTANTIATED_ELEMENTS = 10000;
// Bounds the C++ recursion and so the stack. A use costs two levels, one for itself and one for
// the element it refers to.
const int ZqSvgVectorItem::MAXIMUM_INSTANTIATION_DEPTH = 512;

namespace {

// Symbol widths and heights up to this size count as zero, so that they are not divided by.
const double ZQSVGVECTORITEM_EPSILON = 1e-12;

// A NaN would spread through each sum and matrix it enters, so it becomes 0; infinities pass
// unchanged.
double s_zqsvgvectoritemFinite(double value)
{
    return std::isnan(value) ? 0.0 : value;
}

// Keeps @p model in the set of models being instantiated while it lives.
class ZqSvgVectorItemInProgress
{
public:
    // Whether the model was already in the set is noted before the insertion. An inner guard for
    // the same model then leaves it in, and the outer guard, which put it there, takes it out.
    ZqSvgVectorItemInProgress(QSet<const ZqSimpleSvgItemModel*>& set, const ZqSimpleSvgItemModel* model)
        : m_set(set), m_model(model), m_inserted(!set.contains(model))
    {
        m_set.insert(model);
    }
    ~ZqSvgVectorItemInProgress()
    {
        if (m_inserted)
            m_set.remove(m_model);
    }
    // A copy would take the model out of the set while the first guard still needs it there.
    ZqSvgVectorItemInProgress(const ZqSvgVectorItemInProgress&) = delete;
    ZqSvgVectorItemInProgress& operator=(const ZqSvgVectorItemInProgress&) = delete;

private:
    QSet<const ZqSimpleSvgItemModel*>& m_set;
    const ZqSimpleSvgItemModel* m_model;
    bool m_inserted;
};

// Counts one more level of nesting while it lives.
class ZqSvgVectorItemDepth
{
public:
    // As a scope guard it also undoes the count on each early return of the walk.
    explicit ZqSvgVectorItemDepth(int& depth)
        : m_depth(depth)
    {
        ++m_depth;
    }
    ~ZqSvgVectorItemDepth() { --m_depth; }
    ZqSvgVectorItemDepth(const ZqSvgVectorItemDepth&) = delete;
    ZqSvgVectorItemDepth& operator=(const ZqSvgVectorItemDepth&) = delete;

private:
    int& m_depth;
};

} // namespace

ZqSvgVectorItem::ZqSvgVectorItem(QQuickItem* parent)
    : QQuickItem(parent)
{
    // The two setters only emit their signals; the rebuild hangs on these connections. Slots run
    // in the order of connection, so a handler connected from outside later already finds the new
    // content.
    connect(this, &ZqSvgVectorItem::svgElementIdChanged, this, &ZqSvgVectorItem::_buildContent);
    connect(this, &ZqSvgVectorItem::displayWholeSvgFileChanged, this, &ZqSvgVectorItem::_buildContent);
}

ZqSvgVectorItem::~ZqSvgVectorItem()
{
    // Once this destructor is done only the QQuickItem part is left, and no signal may reach the
    // slots of this class any more.
    disconnect(this, &ZqSvgVectorItem::svgElementIdChanged, this, &ZqSvgVectorItem::_buildContent);
    disconnect(this, &ZqSvgVectorItem::displayWholeSvgFileChanged, this, &ZqSvgVectorItem::_buildContent);
    if (m_svgVectorFileCache != nullptr)
        disconnect(m_svgVectorFileCache, nullptr, this, nullptr);
    // The content goes with the QObject tree; it must not be announced on the way out.
    if (m_item != nullptr)
        disconnect(m_item, &QObject::destroyed, this, &ZqSvgVectorItem::_onitemDestroyed);
}

// --- properties ---

void ZqSvgVectorItem::setsvgVectorFileCache(ZqSvgVectorFileCache* value)
{
    if (m_svgVectorFileCache == value)
        return;
    if (m_svgVectorFileCache != nullptr) {
        disconnect(m_svgVectorFileCache, &QObject::destroyed, this, &ZqSvgVectorItem::_onSvgVectorFileCacheDestroyed);
        disconnect(m_svgVectorFileCache, &ZqSvgVectorFileCache::svgFileChanged, this,
                   &ZqSvgVectorItem::_onSvgVectorFileCacheUpdated);
    }
    m_svgVectorFileCache = value;
    if (m_svgVectorFileCache != nullptr) {
        connect(m_svgVectorFileCache, &QObject::destroyed, this, &ZqSvgVectorItem::_onSvgVectorFileCacheDestroyed);
        connect(m_svgVectorFileCache, &ZqSvgVectorFileCache::svgFileChanged, this,
                &ZqSvgVectorItem::_onSvgVectorFileCacheUpdated);
    }
    // The rebuild comes before the signal, so that a handler of svgVectorFileCacheChanged sees
    // content of the new cache, or none when it is null.
    _buildContent();
    emit svgVectorFileCacheChanged();
}

void ZqSvgVectorItem::_onSvgVectorFileCacheDestroyed(QObject*)
{
    // Dropped first: the cache is already in its QObject destructor and its queries must not be
    // called again. Before completion there is no content to clear.
    m_svgVectorFileCache = nullptr;
    if (isComponentComplete())
        _clearContent();
    emit svgVectorFileCacheChanged();
}

void ZqSvgVectorItem::_onSvgVectorFileCacheUpdated()
{
    // The cache emits svgFileChanged for a failed file too. Its queries then answer null, and the
    // rebuild ends with the old content cleared and nothing in its place.
    _buildContent();
}

#define ZQ_SVG_VECTOR_ITEM_SETTER(name, type) \
    void ZqSvgVectorItem::set##name(type value) \
    {                                           \
        if (m_##name == value)                  \
            return;                             \
        m_##name = value;                       \
        emit name##Changed();                   \
    }
ZQ_SVG_VECTOR_ITEM_SETTER(svgElementId, const QString&)
ZQ_SVG_VECTOR_ITEM_SETTER(svgElementIdExists, bool)
ZQ_SVG_VECTOR_ITEM_SETTER(displayWholeSvgFile, bool)
#undef ZQ_SVG_VECTOR_ITEM_SETTER

#define ZQ_SVG_VECTOR_ITEM_DOUBLE_SETTER(name)  \
    void ZqSvgVectorItem::set##name(double value) \
    {                                             \
        if (qFuzzyCompare(m_##name, value))       \
            return;                               \
        m_##name = value;                         \
        emit name##Changed();                     \
    }
ZQ_SVG_VECTOR_ITEM_DOUBLE_SETTER(svgX)
ZQ_SVG_VECTOR_ITEM_DOUBLE_SETTER(svgY)
ZQ_SVG_VECTOR_ITEM_DOUBLE_SETTER(svgWidth)
ZQ_SVG_VECTOR_ITEM_DOUBLE_SETTER(svgHeight)
#undef ZQ_SVG_VECTOR_ITEM_DOUBLE_SETTER

void ZqSvgVectorItem::setitem(ZqSvgVectorGroupItem* value)
{
    // Only tracks the group. The former one is neither deleted nor detached here; _clearContent
    // schedules its deletion before it passes null.
    if (m_item == value)
        return;
    if (m_item != nullptr)
        disconnect(m_item, &QObject::destroyed, this, &ZqSvgVectorItem::_onitemDestroyed);
    m_item = value;
    if (m_item != nullptr)
        connect(m_item, &QObject::destroyed, this, &ZqSvgVectorItem::_onitemDestroyed);
    emit itemChanged();
}

void ZqSvgVectorItem::_onitemDestroyed()
{
    // Reached when the group is destroyed by something other than _clearContent, which cuts this
    // connection through setitem(nullptr).
    m_item = nullptr;
    // The recorded elements die with their group.
    m_svgElements.clear();
    emit itemChanged();
}

void ZqSvgVectorItem::setuseAdvancedContains(bool value)
{
    if (m_useAdvancedContains == value)
        return;
    m_useAdvancedContains = value;
    // Without content the value just waits in the member; the next build hands it to each group
    // and shape it makes.
    if (m_item != nullptr)
        m_item->setuseAdvancedContains(value);
    emit useAdvancedContainsChanged();
}

void ZqSvgVectorItem::sethitTestAreaMargin(double value)
{
    value = std::max(value, 0.0);
    if (qFuzzyCompare(m_hitTestAreaMargin, value))
        return;
    m_hitTestAreaMargin = value;
    if (m_item != nullptr)
        m_item->sethitTestAreaMargin(value);
    emit hitTestAreaMarginChanged();
}

// --- look-ups and hit test ---

QQuickItem* ZqSvgVectorItem::getSvgElement(const QString& id) const
{
    if (m_item == nullptr || m_svgElements.isEmpty())
        return nullptr;
    // Surrounding white space is dropped and inner runs shrink to one space, so " arrow " finds
    // "arrow".
    const QString key = id.simplified();
    if (key.isEmpty())
        return nullptr;
    const auto found = m_svgElements.constFind(key);
    if (found != m_svgElements.cend())
        return found.value().data();
    // Adobe Illustrator writes the duplicates of an id as "<id>_1_", "<id>_2_"...
    for (int i = 1; i <= 5; ++i) {
        // For "arrow" this tries "arrow_1_" to "arrow_5_" and takes the lowest number present. The
        // exact id has been tried before, so a duplicate never hides it.
        const auto duplicate = m_svgElements.constFind(QStringLiteral("%1_%2_").arg(key).arg(i));
        if (duplicate != m_svgElements.cend())
            return duplicate.value().data();
    }
    return nullptr;
}

bool ZqSvgVectorItem::contains(const QPointF& point) const
{
    if (!clip() && !m_useAdvancedContains)
        return QQuickItem::contains(point);
    // The root group fills this item from (0, 0): the point needs no mapping.
    return m_item != nullptr && m_item->contains(point);
}

// --- building ---

void ZqSvgVectorItem::componentComplete()
{
    // The initial QML property values arrive before this point and find _buildContent closed by
    // its isComponentComplete check, so they lead to one build here instead of one for each
    // property.
    QQuickItem::componentComplete();
    _buildContent();
}

void ZqSvgVectorItem::_buildContent()
{
    if (!isComponentComplete())
        return;
    // Cleared before the look-up, so that a missing cache, an unknown id or a failed file leaves
    // the item empty and not with its former drawing.
    _clearContent();
    if (m_svgVectorFileCache == nullptr)
        return;
    ZqSimpleSvgItemModel* model = nullptr;
    if (m_displayWholeSvgFile) {
        // The whole file takes precedence over an element id. With neither, the model stays null
        // and nothing is built.
        model = m_svgVectorFileCache->getSvgRoot();
    } else if (!m_svgElementId.isEmpty()) {
        model = m_svgVectorFileCache->getSvgElement(m_svgElementId);
        if (model == nullptr)
            qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: element" << m_svgElementId
                                      << "does not exist in SVG" << m_svgVectorFileCache->svgFile();
        // Announced before the tree exists: a handler of this signal still finds the item property
        // null.
        setsvgElementIdExists(model != nullptr);
    }
    _buildContentFromSvgItemModel(model);
}

void ZqSvgVectorItem::_clearContent()
{
    m_svgElements.clear();
    if (m_item != nullptr) {
        // Hidden at once: the old tree must not show beside the new one until it is deleted.
        m_item->setVisible(false);
        // Deletion waits for the event loop, because the rebuild may have been set off by a
        // handler running inside the old tree.
        m_item->deleteLater();
        // This also cuts the destroyed connection. Otherwise the late deletion of the old group
        // would run _onitemDestroyed and wipe the pointer and the records of the tree built in the
        // meantime.
        setitem(nullptr);
        setImplicitSize(0, 0);
        setsvgElementIdExists(false);
    }
    setsvgX(0);
    setsvgY(0);
    setsvgWidth(0);
    setsvgHeight(0);
}

void ZqSvgVectorItem::_buildContentFromSvgItemModel(ZqSimpleSvgItemModel* model)
{
    if (model == nullptr)
        return;
    // Built without a parent and attached only when complete, so the scene does not see a
    // half-built tree.
    auto* group = new ZqSvgVectorGroupItem();
    group->setAntialiasing(antialiasing());
    group->setuseAdvancedContains(m_useAdvancedContains);
    group->sethitTestAreaMargin(m_hitTestAreaMargin);

    double maximumStrokeWidth = 0;
    // The state of the walk starts afresh with each build, so each limit is reported at most once
    // per build.
    m_modelsInProgress.clear();
    m_instantiatedCount = 0;
    m_instantiationDepth = 0;
    m_countLimitReported = false;
    m_depthLimitReported = false;
    _instantiateSvgItemModel(model, group, false, 1.0, QTransform(), maximumStrokeWidth);
    // The root group stays at the SVG origin: only nested groups move onto their content.
    group->_completeInit(maximumStrokeWidth, false);

    // Both parents are needed: the QObject parent owns the group and deletes it with this item,
    // the parent item puts it into the scene.
    group->setParent(this);
    group->setParentItem(this);
    setImplicitSize(group->implicitWidth(), group->implicitHeight());

    // The anchors of an item have no public C++ interface, hence the private headers. Tying all
    // four edges makes the root group follow the size of this item, which contains() relies on
    // when it passes its point on unmapped.
    QQuickAnchors* anchors = QQuickItemPrivate::get(group)->anchors();
    const QQuickItemPrivate* self = QQuickItemPrivate::get(this);
    anchors->setTop(self->top());
    anchors->setLeft(self->left());
    anchors->setBottom(self->bottom());
    anchors->setRight(self->right());
    anchors->setMargins(0);
    anchors->setTopMargin(0);
    anchors->setLeftMargin(0);
    anchors->setBottomMargin(0);
    anchors->setRightMargin(0);

    setitem(group);

    // The box tells where the drawing lies, while the implicit size counts from the origin:
    // content from x = 10 to 40 gives svgX 10 and svgWidth 30, but an implicit width of 40.
    const QRectF box = group->contentBoundingBox();
    setsvgX(box.x());
    setsvgY(box.y());
    setsvgWidth(box.width());
    setsvgHeight(box.height());
}

QQuickItem* ZqSvgVectorItem::_instantiateSvgItemModel(ZqSimpleSvgItemModel* model, QQuickItem* parentItem, bool hide,
                                                      double opacityFactor, const QTransform& transform,
                                                      double& maximumStrokeWidth)
{
    if (model == nullptr)
        return nullptr;
    // Returns null as for an element that makes no item, so callers simply go on with the next one
    // and what has been built so far stays.
    if (m_instantiatedCount >= MAXIMUM_INSTANTIATED_ELEMENTS) {
        if (!m_countLimitReported) {
            m_countLimitReported = true;
            qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: more than" << MAXIMUM_INSTANTIATED_ELEMENTS
                                      << "elements to build from"
                                      << (m_svgVectorFileCache ? m_svgVectorFileCache->svgFile() : QUrl())
                                      << ", the rest dropped";
        }
        return nullptr;
    }
    if (m_instantiationDepth >= MAXIMUM_INSTANTIATION_DEPTH) {
        if (!m_depthLimitReported) {
            m_depthLimitReported = true;
            qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: elements nested deeper than"
                                      << MAXIMUM_INSTANTIATION_DEPTH << "levels in"
                                      << (m_svgVectorFileCache ? m_svgVectorFileCache->svgFile() : QUrl())
                                      << ", the deeper ones dropped";
        }
        return nullptr;
    }
    // The count only grows during a build, whereas the depth and the set of models in progress are
    // taken back by their guards when this call returns.
    ++m_instantiatedCount;
    const ZqSvgVectorItemDepth depth(m_instantiationDepth);
    // Registered until all descendants are built, so that _instantiateUse can recognise a
    // reference to any ancestor.
    const ZqSvgVectorItemInProgress inProgress(m_modelsInProgress, model);
    const double opacity = opacityFactor * model->opacity();
    // In a QTransform product the left factor acts first: the element's own transform, then the
    // inherited one. With an own scale of 2 and an inherited shift of 10, x = 3 ends at 3 * 2 + 10
    // = 16.
    const QTransform itemTransform = model->transform() * transform;

    QQuickItem* item = nullptr;
    switch (model->type()) {
    case ZqSimpleSvgItemType::SvgRoot:
    case ZqSimpleSvgItemType::SvgSymbol:
    case ZqSimpleSvgItemType::SvgGroup: {
        const QList<QObject*> children = model->children();
        // With no item to carry them, opacity and transform go down to the children: a shape of
        // opacity 0.5 in such a group of 0.5 is drawn with 0.25. The root is dissolved in this way
        // even when it has an id.
        if (model->type() == ZqSimpleSvgItemType::SvgRoot || model->rawUid().isEmpty()) {
            // Without an id of its own the group leaves no item: its children join the enclosing one.
            for (QObject* child : children) {
                if (auto* childModel = qobject_cast<ZqSimpleSvgItemModel*>(child))
                    _instantiateSvgItemModel(childModel, parentItem, hide, opacity, itemTransform, maximumStrokeWidth);
            }
            return nullptr;
        }
        auto* group = new ZqSvgVectorGroupItem(parentItem);
        group->setAntialiasing(antialiasing());
        group->setuseAdvancedContains(m_useAdvancedContains);
        group->sethitTestAreaMargin(m_hitTestAreaMargin);
        group->setOpacity(opacity);
        // The children start again from opacity 1 and no transform, since the group item itself
        // applies both. The group also keeps its own maximum, so that thick strokes elsewhere do
        // not widen its hit area.
        double groupMaximumStrokeWidth = 0;
        for (QObject* child : children) {
            if (auto* childModel = qobject_cast<ZqSimpleSvgItemModel*>(child))
                _instantiateSvgItemModel(childModel, group, false, 1.0, QTransform(), groupMaximumStrokeWidth);
        }
        maximumStrokeWidth = std::max(maximumStrokeWidth, groupMaximumStrokeWidth);
        // This order matters: completing moves the group onto its content, and
        // _setItemTransformation builds its matrix from that position.
        group->_completeInit(groupMaximumStrokeWidth, true);
        _setItemTransformation(group, itemTransform);
        item = group;
        break;
    }
    case ZqSimpleSvgItemType::SvgUse:
        // Takes the inherited opacityFactor and transform, not the combined values from above:
        // _instantiateUse applies those of the use itself, and they would count twice.
        item = _instantiateUse(static_cast<ZqSimpleSvgUseModel*>(model), parentItem, opacityFactor, transform,
                               maximumStrokeWidth);
        break;
    case ZqSimpleSvgItemType::SvgImage:
        item = _instantiateImage(model, parentItem, opacity, itemTransform);
        break;
    case ZqSimpleSvgItemType::SvgText:
        item = _instantiateText(model, parentItem, opacity, itemTransform);
        break;
    case ZqSimpleSvgItemType::SvgShape:
        item = _instantiateShape(model, parentItem, opacity, itemTransform, maximumStrokeWidth);
        break;
    // Definitions draw nothing where they stand; their elements are built when a use refers to
    // them.
    case ZqSimpleSvgItemType::SvgDefs:
    case ZqSimpleSvgItemType::Unknown:
        break;
    }
    if (item == nullptr)
        return nullptr;

    // For a use this part runs twice on the same item, first for the referenced element and then
    // for the use. The visibility of the use, and its object name if it has one, stand in the end,
    // and the item can be recorded under the ids of both.
    if (!model->uid().isEmpty())
        item->setObjectName(model->uid());
    item->setVisible(model->visible() && !hide);
    _addItem(model->rawUid(), model->uid(), item);
    return item;
}

QQuickItem* ZqSvgVectorItem::_instantiateUse(ZqSimpleSvgUseModel* use, QQuickItem* parentItem, double opacityFactor,
                                             const QTransform& transform, double& maximumStrokeWidth)
{
    ZqSimpleSvgItemModel* referenced = use->hrefItem();
    if (referenced == nullptr)
        return nullptr;
    // A use leading back to an element being built (itself, an ancestor, a use that comes
    // back to it) would recurse without end.
    if (m_modelsInProgress.contains(referenced)) {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: use" << use->rawUid() << "of" << use->href()
                                  << "leads back to itself, skipped";
        return nullptr;
    }

    // The offset acts before the transform of the use, as SVG defines it: with x = 10 and a scale
    // of 2, the referenced point 0 lands at (0 + 10) * 2 = 20.
    QTransform useTransform = QTransform::fromTranslate(use->x(), use->y()) * use->transform();
    if (referenced->type() == ZqSimpleSvgItemType::SvgSymbol) {
        const auto* symbol = static_cast<const ZqSimpleSvgSymbolModel*>(referenced);
        // Stretches the symbol to the size of the use: 100 over a symbol width of 50 gives 2. A
        // symbol without extent keeps the factor 1.
        const double sx = std::abs(symbol->width()) <= ZQSVGVECTORITEM_EPSILON ? 1.0 : use->width() / symbol->width();
        const double sy =
            std::abs(symbol->height()) <= ZQSVGVECTORITEM_EPSILON ? 1.0 : use->height() / symbol->height();
        // Moves the symbol's corner to the origin, scales, then places. With symbol x = 5, factor
        // 2 and use x = 10, the point 30 goes to 25, 50 and at last 60.
        useTransform = QTransform::fromTranslate(-symbol->x(), -symbol->y()) * QTransform::fromScale(sx, sy)
                       * useTransform;
    }
    QQuickItem* item = _instantiateSvgItemModel(referenced, parentItem, false, opacityFactor * use->opacity(),
                                                useTransform * transform, maximumStrokeWidth);
    // Only a shape takes over the style of the use below; a group, image or text is returned as
    // built.
    auto* shape = qobject_cast<ZqSvgVectorShapeItem*>(item);
    if (shape == nullptr)
        return item;

    // What the shape does not set itself comes from the use.
    if (shape->stroke() == ZqSvgUtils::DEFAULT_STROKE)
        shape->setstroke(use->stroke());
    // Here and below a property still at its default counts as not set: a stroke width of 1
    // becomes 3 under a use with 3, while a width of 2 stays.
    if (qFuzzyCompare(shape->strokeOpacity(), 1.0))
        shape->setstrokeOpacity(use->strokeOpacity());
    if (qFuzzyCompare(shape->strokeWidth(), 1.0))
        shape->setstrokeWidth(use->strokeWidth());
    // _instantiateShape recorded the width from before the take-over. The enclosing groups need
    // the new one for their hit area.
    maximumStrokeWidth = std::max(maximumStrokeWidth, shape->strokeWidth());
    if (shape->strokeLineCap() == Qt::FlatCap)
        shape->setstrokeLineCap(use->strokeLineCap());
    if (shape->strokeLineJoin() == Qt::SvgMiterJoin)
        shape->setstrokeLineJoin(use->strokeLineJoin());
    if (qFuzzyCompare(shape->strokeMiterLimit(), 4.0))
        shape->setstrokeMiterLimit(use->strokeMiterLimit());
    if (shape->strokeDashArray() == ZqSvgUtils::DEFAULT_STROKE_DASHARRAY)
        shape->setstrokeDashArray(use->strokeDashArray());
    if (qFuzzyIsNull(shape->strokeDashOffset()))
        shape->setstrokeDashOffset(use->strokeDashOffset());
    if (auto* fillable = qobject_cast<ZqSvgVectorFillableShapeItem*>(shape)) {
        if (fillable->fill() == ZqSvgUtils::DEFAULT_FILL)
            fillable->setfill(use->fill());
        if (qFuzzyCompare(fillable->fillOpacity(), 1.0))
            fillable->setfillOpacity(use->fillOpacity());
        if (fillable->fillRule() == Qt::WindingFill)
            fillable->setfillRule(use->fillRule());
    }
    return shape;
}

bool ZqSvgVectorItem::_isImageSourceAllowed(const QUrl& source) const
{
    // A path without scheme is read from the file system.
    if (source.isRelative())
        return true;
    const QString scheme = source.scheme().toLower();
    // An allow list: a scheme not named here is refused, so a further source type has to be added
    // in this place.
    return scheme == QLatin1String("data") || scheme == QLatin1String("qrc") || source.isLocalFile();
}

QQuickItem* ZqSvgVectorItem::_instantiateImage(ZqSimpleSvgItemModel* model, QQuickItem* parentItem, double opacity,
                                               const QTransform& transform)
{
    const auto* imageModel = static_cast<const ZqSimpleSvgImageModel*>(model);
    auto* image = new QQuickImage(parentItem);
    image->setX(imageModel->x());
    image->setY(imageModel->y());
    image->setWidth(imageModel->width());
    image->setHeight(imageModel->height());
    image->setOpacity(opacity);
    _setItemTransformation(image, transform);
    // An image made in C++ has no QML context of its own, and QQuickImage loads through the engine
    // of its context, so this has to come before setSource.
    if (QQmlContext* context = qmlContext(this))
        QQmlEngine::setContextForObject(image, context);

    // Resolving comes before the check of the scheme, so a relative reference is judged by where
    // the document lies. "img/a.png" in /d/plan.svg becomes /d/img/a.png.
    QUrl source = imageModel->source();
    // A relative reference is relative to the SVG document, as in any SVG viewer.
    if (source.isRelative() && !source.isEmpty() && m_svgVectorFileCache != nullptr)
        source = m_svgVectorFileCache->svgFile().resolved(source);
    // Opening a drawing never reaches the network.
    if (_isImageSourceAllowed(source))
        image->setSource(source);
    else
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: image source" << source
                                  << "is neither data:, qrc: nor a local file, not loaded";
    return image;
}

QQuickItem* ZqSvgVectorItem::_instantiateText(ZqSimpleSvgItemModel* model, QQuickItem* parentItem, double opacity,
                                              const QTransform& transform)
{
    const auto* textModel = static_cast<const ZqSimpleSvgTextModel*>(model);
    auto* text = new QQuickText(parentItem);
    // Text and font are set before the baseline offset is read below, since the offset depends on
    // them. With y = 100 and an offset of 12 the item's top goes to 88.
    text->setText(textModel->text());
    text->setFont(textModel->font());
    text->setColor(textModel->fill());
    // The fill opacity is folded into the opacity of the whole item, as the fill is all that is
    // drawn of a text here.
    text->setOpacity(opacity * textModel->fillOpacity());
    text->setX(textModel->x());
    // The SVG y is the baseline.
    text->setY(textModel->y() - s_zqsvgvectoritemFinite(text->baselineOffset()));
    _setItemTransformation(text, transform);
    return text;
}

QQuickItem* ZqSvgVectorItem::_instantiateShape(ZqSimpleSvgItemModel* model, QQuickItem* parentItem, double opacity,
                                               const QTransform& transform, double& maximumStrokeWidth)
{
    ZqSvgVectorShapeItem* shape = nullptr;
    switch (static_cast<const ZqSimpleSvgShapeModel*>(model)->shapeType()) {
    case ZqSimpleSvgShapeType::SvgRectangle: {
        const auto* m = static_cast<const ZqSimpleSvgRectangleModel*>(model);
        auto* rectangle = new ZqSvgVectorRectangleItem(parentItem);
        rectangle->setX(m->x());
        rectangle->setY(m->y());
        rectangle->setWidth(m->width());
        rectangle->setHeight(m->height());
        rectangle->setradiusX(m->radiusX());
        rectangle->setradiusY(m->radiusY());
        shape = rectangle;
        break;
    }
    case ZqSimpleSvgShapeType::SvgCircle: {
        const auto* m = static_cast<const ZqSimpleSvgCircleModel*>(model);
        auto* circle = new ZqSvgVectorCircleItem(parentItem);
        // With this switch the item takes its place from the centre and radius set below when
        // computeGeometry runs, so x and y are not set here, unlike for the rectangle.
        circle->setuseSvgGeometry(true);
        circle->setcenterX(m->centerX());
        circle->setcenterY(m->centerY());
        circle->setradius(m->radius());
        shape = circle;
        break;
    }
    case ZqSimpleSvgShapeType::SvgEllipse: {
        const auto* m = static_cast<const ZqSimpleSvgEllipseModel*>(model);
        auto* ellipse = new ZqSvgVectorEllipseItem(parentItem);
        ellipse->setuseSvgGeometry(true);
        ellipse->setcenterX(m->centerX());
        ellipse->setcenterY(m->centerY());
        ellipse->setradiusX(m->radiusX());
        ellipse->setradiusY(m->radiusY());
        shape = ellipse;
        break;
    }
    case ZqSimpleSvgShapeType::SvgLine: {
        const auto* m = static_cast<const ZqSimpleSvgLineModel*>(model);
        auto* line = new ZqSvgVectorLineItem(parentItem);
        line->setuseSvgGeometry(true);
        line->setx1(m->x1());
        line->sety1(m->y1());
        line->setx2(m->x2());
        line->sety2(m->y2());
        shape = line;
        break;
    }
    case ZqSimpleSvgShapeType::SvgPath: {
        auto* path = new ZqSvgVectorPathItem(parentItem);
        path->setuseSvgGeometry(true);
        path->setpath(static_cast<const ZqSimpleSvgPathModel*>(model)->path());
        shape = path;
        break;
    }
    case ZqSimpleSvgShapeType::SvgPolyline: {
        const auto* m = static_cast<const ZqSimpleSvgPolylineModel*>(model);
        auto* polyline = new ZqSvgVectorPolylineItem(parentItem);
        polyline->setuseSvgGeometry(true);
        polyline->addPoints(m->points());
        polyline->setisClosed(m->isClosed());
        shape = polyline;
        break;
    }
    // An unknown kind leaves no item, and the walk goes on with the next element.
    case ZqSimpleSvgShapeType::Unknown:
        return nullptr;
    }
    if (shape == nullptr)
        return nullptr;

    shape->setAntialiasing(antialiasing());
    shape->setuseAdvancedContains(m_useAdvancedContains);
    shape->sethitTestAreaMargin(m_hitTestAreaMargin);
    shape->setOpacity(opacity);
    if (auto* fillable = qobject_cast<ZqSvgVectorFillableShapeItem*>(shape)) {
        fillable->setfill(model->fill());
        fillable->setfillOpacity(model->fillOpacity());
        fillable->setfillRule(model->fillRule());
    }
    shape->setstroke(model->stroke());
    shape->setstrokeOpacity(model->strokeOpacity());
    shape->setstrokeWidth(model->strokeWidth());
    shape->setstrokeLineCap(model->strokeLineCap());
    shape->setstrokeLineJoin(model->strokeLineJoin());
    shape->setstrokeMiterLimit(model->strokeMiterLimit());
    shape->setstrokeDashArray(model->strokeDashArray());
    shape->setstrokeDashOffset(model->strokeDashOffset());
    // Read back from the shape, so that the value its setter kept is the one that counts.
    maximumStrokeWidth = std::max(maximumStrokeWidth, shape->strokeWidth());
    // Builds the outline now and, from the SVG geometry, places the item; the transform
    // depends on that position, so it comes last.
    shape->computeGeometry();
    _setItemTransformation(shape, transform);
    return shape;
}

void ZqSvgVectorItem::_setItemTransformation(QQuickItem* item, const QTransform& transform)
{
    // Without a transform the item's position alone is enough and no ZqSvgTransform object is
    // made.
    if (item == nullptr || transform.isIdentity())
        return;
    item->setTransformOrigin(QQuickItem::TopLeft);
    // The item is its parent, so both are deleted together.
    auto* svgTransform = new ZqSvgTransform(item);
    // The item's point p lies at p + (a, b) in SVG coordinates: the matrix works there.
    const double a = s_zqsvgvectoritemFinite(item->x());
    const double b = s_zqsvgvectoritemFinite(item->y());
    // Shifts into SVG coordinates, transforms and shifts back. For an item at x = 10 and a scale
    // of 2, its point 3 becomes 13, 26 and then 16, which shows at 10 + 16 = 26. The position goes
    // into the matrix as it is now, so x and y must be final before the call.
    svgTransform->settransform(QTransform::fromTranslate(a, b) * transform * QTransform::fromTranslate(-a, -b));
    svgTransform->appendToItem(item);
}

void ZqSvgVectorItem::_addItem(const QString& rawId, const QString& id, QQuickItem* item)
{
    if (rawId.isEmpty() || item == nullptr)
        return;
    // Under an id written as is the last element built wins; under a converted id the first.
    if (!m_svgElements.contains(rawId) || rawId == id)
        m_svgElements.insert(rawId, item);
    // A converted id fills a gap but replaces no entry. An element built later that has this very
    // id written in the file still takes the entry over.
    if (id != rawId && !m_svgElements.contains(id))
        m_svgElements.insert(id, item);
}
