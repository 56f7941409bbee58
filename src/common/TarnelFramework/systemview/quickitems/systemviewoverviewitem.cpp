/*
 * Draws the instances and links of one group level as coloured triangles and lines, in place of a
 * full item for each, and passes pointer input on to the model. Model signals and property setters
 * only mark the drawing dirty; the next polish, or a query that needs fresh data, runs _rebuild(),
 * which walks the group tree, fills vertex layers and a spatial index together, and leaves
 * updatePaintNode() to copy the changed layers. An instance requested in SystemViewDetailRequests
 * is left out, since its own item shows it; hovering and dragging make such requests. The index
 * works in the level's content coordinates, while vertices and callers use item coordinates.
 */
#include "systemviewoverviewitem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include <QHash>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>

#include <TarnelFramework/document/library/systemdocumentcolorusage.h>
#include <TarnelFramework/document/views/systemviewbasegroupinstance.h>
#include <TarnelFramework/document/views/systemviewbaseinstance.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewbaselink.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewpainting_p.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/global/analytics.h>
#include <TarnelFramework/systemview/cubicbezierutils.h>
#include <TarnelFramework/systemview/quickitems/systemviewdetailrequests.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>

namespace {

/// Screen pixels per segment of a link's polyline, and the most segments a link gets.
constexpr double s_overviewPixelsPerSegment = 16.0;
// Reached when a link's control polygon is longer than 512 screen pixels (32 times 16); longer
// links get longer segments instead of more of them.
constexpr int s_overviewMaximumSegments = 32;
/// The zoom may change by this factor before the links' segments are counted again.
constexpr double s_overviewZoomTolerance = 2.0;
/// A link is hit within this many screen pixels.
constexpr double s_overviewLinkHitPixels = 4.0;
/// The width of a link item's stroke: a line of one pixel is drawn with the opacity that this
/// width covers on screen, so that a dense fitted view keeps the look of its link items.
constexpr double s_overviewLinkStrokeWidth = 3.0;
// Reached below a zoom of about 0.083 (0.25 / 3), from where unmarked links fade no further.
constexpr double s_overviewLinkMinimumOpacity = 0.25;
/// A handed-over instance is kept while the pointer is this near it: its overlays reach 15 pixels
/// out and their action row 20 above; its connection points stick out by about 30 units.
constexpr double s_overviewKeepPixels = 40.0;
constexpr double s_overviewKeepUnits = 30.0;
/// While the view moves, the pointer is looked at again this long after its last move.
constexpr int s_overviewPointerSettleMs = 150;
/// Height of a class instance's header.
constexpr double s_overviewHeaderHeight = 60.0;

// Signals of the model after which the drawing is made again, looked up once per class.
const char* const s_overviewInstanceSignals[] = {
    "xChanged()",     "yChanged()",          "zChanged()",      "widthChanged()",
    "heightChanged()", "selectedChanged()",  "contentScaleChanged()", "colorChanged()",
    "agentIsRunningChanged()", "isAgentChanged()", "containsRunningAgentsChanged()",
};
// A link needs no geometry signals here: its ends are computed from the instances, whose own
// position and size signals already ask for a new drawing.
const char* const s_overviewLinkSignals[] = {"isSelectedChanged()", "isHighlightedChanged()"};

// Finds the listed signals that a class really has. The returned reference points into the hash,
// so it must not be kept across another call, which may insert a class and move the entries.
const QList<QMetaMethod>& s_overviewSignalsOf(const QMetaObject* metaObject, bool link)
{
    // One cache for instances and one for links, because the same lookup by meta object uses a
    // different list of names for each.
    static QHash<const QMetaObject*, QList<QMetaMethod>> cache[2];
    QHash<const QMetaObject*, QList<QMetaMethod>>& known = cache[link ? 1 : 0];
    auto found = known.find(metaObject);
    if (found == known.end()) {
        QList<QMetaMethod> methods;
        const auto collect = [&](const char* const* names, size_t count) {
            for (size_t index = 0; index < count; ++index) {
                const int signal = metaObject->indexOfSignal(names[index]);
                // The names cover several classes, so one that lacks a signal simply gets a
                // shorter list.
                if (signal >= 0)
                    methods.append(metaObject->method(signal));
            }
        };
        if (link)
            collect(s_overviewLinkSignals, std::size(s_overviewLinkSignals));
        else
            collect(s_overviewInstanceSignals, std::size(s_overviewInstanceSignals));
        found = known.insert(metaObject, methods);
    }
    return found.value();
}

// Rounds each colour channel after multiplying it by the opacity: red 200 with alpha 128 becomes
// 200 * 0.502, stored as 100 beside the unchanged alpha of 128.
QSGGeometry::ColoredPoint2D s_overviewVertex(const QPointF& point, const QColor& color)
{
    // The vertex colour material takes premultiplied colours.
    const double alpha = color.alphaF();
    QSGGeometry::ColoredPoint2D vertex;
    vertex.set(float(point.x()), float(point.y()), uchar(std::lround(color.red() * alpha)),
               uchar(std::lround(color.green() * alpha)), uchar(std::lround(color.blue() * alpha)),
               uchar(color.alpha()));
    return vertex;
}

// Appends two triangles, a-b-c and a-c-d, that share the diagonal from top left to bottom right.
// Six separate vertices are needed because the layer is drawn without an index buffer.
void s_overviewAddQuad(std::vector<QSGGeometry::ColoredPoint2D>& vertices, const QRectF& rect, const QColor& color)
{
    // An invalid or fully transparent colour adds no vertices, so callers may pass whatever colour
    // the palette gives for a part that should not show.
    if (!color.isValid() || (color.alpha() == 0) || rect.isEmpty())
        return;
    const QSGGeometry::ColoredPoint2D a = s_overviewVertex(rect.topLeft(), color);
    const QSGGeometry::ColoredPoint2D b = s_overviewVertex(rect.topRight(), color);
    const QSGGeometry::ColoredPoint2D c = s_overviewVertex(rect.bottomRight(), color);
    const QSGGeometry::ColoredPoint2D d = s_overviewVertex(rect.bottomLeft(), color);
    vertices.insert(vertices.end(), {a, b, c, a, c, d});
}

// Appends the four sides as separate pairs of points, eight vertices in all, because the outline
// layer is drawn as independent lines and not as a strip.
void s_overviewAddOutline(std::vector<QSGGeometry::ColoredPoint2D>& vertices, const QRectF& rect,
                          const QColor& color)
{
    if (!color.isValid() || (color.alpha() == 0) || rect.isEmpty())
        return;
    const QSGGeometry::ColoredPoint2D a = s_overviewVertex(rect.topLeft(), color);
    const QSGGeometry::ColoredPoint2D b = s_overviewVertex(rect.topRight(), color);
    const QSGGeometry::ColoredPoint2D c = s_overviewVertex(rect.bottomRight(), color);
    const QSGGeometry::ColoredPoint2D d = s_overviewVertex(rect.bottomLeft(), color);
    vertices.insert(vertices.end(), {a, b, b, c, c, d, d, a});
}

// Evaluates the Bernstein form of a cubic curve. At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8;
// at 0 and 1 the result is exactly p0 and p3, so a polyline meets its connection points.
QPointF s_overviewCubicPoint(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3, double t)
{
    const double u = 1.0 - t;
    return (u * u * u) * p0 + (3 * u * u * t) * p1 + (3 * u * t * t) * p2 + (t * t * t) * p3;
}

// Colours a link by the value type of its source. The source IO is used unchecked, so the caller
// must have ruled out null, as _addLinks() does.
QColor s_overviewLinkColor(const SystemViewThemePalette& palette, const SystemViewBaseLink* link)
{
    const bool highlighted = link->isHighlighted();
    const IOValueType::Value type = link->sourceIO()->valueType();
    if (highlighted)
        return SystemViewPainting::colorForValueType(
            type, palette.linkNumericHighlightedColor(), palette.linkStringHighlightedColor(),
            palette.linkImpulsionHighlightedColor(), palette.linkDataHighlightedColor(),
            palette.linkTriggerHighlightedColor(), palette.linkUnknownHighlightedColor());
    return SystemViewPainting::colorForValueType(type, palette.linkNumericDefaultColor(),
                                                 palette.linkStringDefaultColor(), palette.linkImpulsionDefaultColor(),
                                                 palette.linkDataDefaultColor(), palette.linkTriggerDefaultColor(),
                                                 palette.linkUnknownDefaultColor());
}

// Accepts a tap with no modifier or with Control alone. Control with Shift is refused, while
// modifiers outside these four, such as the keypad's, are masked out and do not matter.
bool s_overviewIsForwardedTap(Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers relevant =
        modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    return (relevant == Qt::NoModifier) || (relevant == Qt::ControlModifier);
}

/// Every overview alive, for the searches of the canvas.
QList<SystemViewOverviewItem*>& s_overviewItems()
{
    static QList<SystemViewOverviewItem*> items;
    return items;
}

} // namespace


// ItemHasContents is what makes the scene graph call updatePaintNode(). A change of the detail
// requests goes through the same slot as a model change, because it decides which instances are
// left out of the drawing.
SystemViewOverviewItem::SystemViewOverviewItem(QQuickItem* parent)
    : QQuickItem(parent)
{
    s_overviewItems().append(this);
    setFlag(ItemHasContents, true);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    connect(&SystemViewDetailRequests::instance(), &SystemViewDetailRequests::requestsChanged, this,
            &SystemViewOverviewItem::_onModelChanged);
    _pointerTimer.setSingleShot(true);
    _pointerTimer.setInterval(s_overviewPointerSettleMs);
    // Repeats the last postponed position. If the view moved again in the meantime, _pointerAt()
    // sees that and starts the timer once more.
    connect(&_pointerTimer, &QTimer::timeout, this, [this]() { _pointerAt(_pendingPointer, _pendingInside); });
}


// Leaves the registry first, so that a search started by the signals below cannot find an item
// being destroyed. The requests it holds are then given back; they live in a shared object and
// would outlast it.
SystemViewOverviewItem::~SystemViewOverviewItem()
{
    s_overviewItems().removeOne(this);
    _releasePress();
    _setHoveredInstance(nullptr);
    _unsubscribe();
    disconnect(_groupDestroyedConnection);
    disconnect(_paletteDestroyedConnection);
}


//
// Properties
//

void SystemViewOverviewItem::setgroupInstance(SystemViewBaseGroupInstance* group)
{
    if (_groupInstance == group)
        return;
    // The press and the hover belong to the old level, so their requests are withdrawn before the
    // pointer changes. The new group is subscribed by the next rebuild, not here.
    _releasePress();
    _setHoveredInstance(nullptr);
    _unsubscribe();
    disconnect(_groupDestroyedConnection);
    _groupInstance = group;
    if (group != nullptr)
        _groupDestroyedConnection =
            connect(group, &QObject::destroyed, this, &SystemViewOverviewItem::_onGroupInstanceDestroyed);
    _onStructureChanged();
    Q_EMIT groupInstanceChanged();
}


// Takes the part of the level on screen, in the level's content coordinates. Only an area that
// leaves the covered one costs a rebuild.
void SystemViewOverviewItem::setvisibleArea(const QRectF& area)
{
    if (_visibleArea == area)
        return;
    _visibleArea = area;
    // Restarts the clock that _pointerAt() checks, so that instances sliding under a resting
    // pointer are not handed over one after another.
    _sinceViewMoved.start();
    // Within the covered area the nodes stay as they are.
    if (!_coveredArea.contains(area))
        _markDirty();
    Q_EMIT visibleAreaChanged();
}


// Compares with the zoom of the last build and not with the previous value, so many small steps
// add up. Built at 0.1, the drawing is kept up to 0.2 and down to 0.05, and made again beyond
// either.
void SystemViewOverviewItem::setzoom(double zoom)
{
    if (qFuzzyCompare(_zoom, zoom))
        return;
    _zoom = zoom;
    _sinceViewMoved.start();
    // Zero stands for a drawing that does not exist, and is tested first because it must not reach
    // the division.
    if ((_builtZoom <= 0) || (zoom <= 0) || (std::max(zoom, _builtZoom) / std::min(zoom, _builtZoom)
                                              > s_overviewZoomTolerance))
        _markDirty();
    Q_EMIT zoomChanged();
}


void SystemViewOverviewItem::setcontentMinimumZoom(double zoom)
{
    if (qFuzzyCompare(_contentMinimumZoom, zoom))
        return;
    _contentMinimumZoom = zoom;
    _markDirty();
    Q_EMIT contentMinimumZoomChanged();
}


void SystemViewOverviewItem::setshowLinks(bool show)
{
    if (_showLinks == show)
        return;
    _showLinks = show;
    _markDirty();
    Q_EMIT showLinksChanged();
}


void SystemViewOverviewItem::setpalette(SystemViewThemePalette* palette)
{
    if (_palette == palette)
        return;
    // The old palette's destruction must no longer reach this item, or it would clear the pointer
    // to the new palette.
    disconnect(_paletteDestroyedConnection);
    _palette = palette;
    if (palette != nullptr)
        _paletteDestroyedConnection =
            connect(palette, &QObject::destroyed, this, &SystemViewOverviewItem::_onPaletteDestroyed);
    _markDirty();
    Q_EMIT paletteChanged();
}


// Runs from the group's QObject destructor, when its derived parts are already gone, so nothing
// here may call a method of the group.
void SystemViewOverviewItem::_onGroupInstanceDestroyed()
{
    _unsubscribe();
    _groupInstance = nullptr;
    _hoveredInstance = nullptr;
    _markDirty();
    Q_EMIT groupInstanceChanged();
}


// Without a palette the next rebuild produces an empty drawing, which removes the old colours from
// the screen.
void SystemViewOverviewItem::_onPaletteDestroyed()
{
    _palette = nullptr;
    _markDirty();
    Q_EMIT paletteChanged();
}


//
// Following the model
//

bool SystemViewOverviewItem::_isLive() const
{
    // Being live is needed both for drawing and for holding subscriptions: _rebuild() subscribes
    // only after this test.
    return isComponentComplete() && isVisible() && (_groupInstance != nullptr);
}


// Asks for one rebuild at the next polish, however many changes come before it. Before the
// component is complete only the flag is set; componentComplete() asks again.
void SystemViewOverviewItem::_markDirty()
{
    _dirty = true;
    if (isComponentComplete())
        polish();
}


// Slot for all followed signals. It uses sender() to tell an instance from a link, and any other
// sender, such as the detail requests, falls through to a rebuild.
void SystemViewOverviewItem::_onModelChanged()
{
    // What an item shows, not this overview: a dragged instance moving with its links, for one.
    // A group growing around it tells of its own change.
    QObject* origin = sender();
    if (auto* instance = qobject_cast<SystemViewBaseInstance*>(origin)) {
        if (!_drawnHere(instance))
            return;
    } else if (auto* link = qobject_cast<SystemViewBaseLink*>(origin)) {
        // A link with a requested end is drawn by its own item, so its change does not matter
        // here. The level's own group does not count as such an end, because links on its border
        // are still drawn by this overview.
        const SystemViewDetailRequests& requests = SystemViewDetailRequests::instance();
        if (((link->source() != nullptr) && (link->source() != _groupInstance) && requests.isRequested(link->source()))
            || ((link->destination() != nullptr) && (link->destination() != _groupInstance)
                && requests.isRequested(link->destination())))
            return;
    }
    _markDirty();
}


// Climbs from the instance towards the level's group, since a request for any group on the way
// hides everything inside it. The level's group itself is not tested, so its own changes count as
// drawn here.
bool SystemViewOverviewItem::_drawnHere(const SystemViewBaseInstance* instance) const
{
    const SystemViewDetailRequests& requests = SystemViewDetailRequests::instance();
    for (const SystemViewBaseInstance* current = instance; (current != nullptr) && (current != _groupInstance);
         current = current->parentGroup()) {
        if (requests.isRequested(current))
            return false;
    }
    return true;
}


// Used when the set of objects may have changed as a whole. Dropping the connections makes the
// next rebuild subscribe the tree anew.
void SystemViewOverviewItem::_onStructureChanged()
{
    _unsubscribe();
    _markDirty();
}


void SystemViewOverviewItem::componentComplete()
{
    QQuickItem::componentComplete();
    _markDirty();
}


void SystemViewOverviewItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change != ItemVisibleHasChanged)
        return;
    // Nothing was followed while hidden, so being shown has to draw from scratch.
    if (value.boolValue) {
        _markDirty();
    } else {
        // Hidden while the level shows its items: nothing is followed, nothing is held.
        _releasePress();
        // Gives back the hover request, so that a hidden overview does not keep a full item alive.
        _setHoveredInstance(nullptr);
        _unsubscribe();
        _index.clear();
        for (Layer& layer : _layers) {
            layer.vertices.clear();
            // clear() alone keeps the capacity; shrinking asks for the memory of a large view to
            // be returned while the overview is hidden.
            layer.vertices.shrink_to_fit();
            layer.changed = true;
        }
        // An empty covered area contains no visible area, so no later pan can take the discarded
        // drawing for a valid one.
        _coveredArea = QRectF();
        if (_builtZoom != 0.0) {
            _builtZoom = 0;
            Q_EMIT builtZoomChanged();
        }
        update();
        Q_EMIT drawnCountsChanged();
    }
}


// Called by each live rebuild. The flag keeps repeated rebuilds from connecting the same signals
// again, which would call the slot several times for one change.
void SystemViewOverviewItem::_subscribe()
{
    if (_subscribed || (_groupInstance == nullptr))
        return;
    _subscribed = true;
    _subscribeGroup(_groupInstance);
}


// Follows a group's lists and everything in them, going down through inner groups by way of
// _subscribeInstance(). Depth, zoom and covered area play no part, so an object that comes into
// sight later is already followed.
void SystemViewOverviewItem::_subscribeGroup(SystemViewBaseGroupInstance* group)
{
    // What is added is followed from then on (an agent joining costs its own connections, not
    // those of the whole view); what leaves is dropped with its connections when destroyed.
    const auto onInserted = [this](const QList<SystemViewBaseInstance*>* instances,
                                   const QList<SystemViewBaseLink*>* links) {
        // Runs after the rows were inserted, so the new objects are read from the lists at those
        // row numbers. The size test guards against a list that is shorter than the announced
        // range.
        return [this, instances, links](const QModelIndex& /*parent*/, int first, int last) {
            for (int row = first; row <= last; ++row) {
                if ((instances != nullptr) && (row < instances->size()))
                    _subscribeInstance(instances->at(row));
                if ((links != nullptr) && (row < links->size()))
                    _subscribeLink(links->at(row));
            }
            _markDirty();
        };
    };
    // Each entry pairs a model with the list it presents. Only addresses of the group's own lists
    // are kept, so the handlers read the present content and not a copy from the time of
    // subscribing.
    const struct
    {
        AbstractZqCustomItemListModel* model;
        const QList<SystemViewBaseInstance*>* instances;
        const QList<SystemViewBaseLink*>* links;
    } lists[] = {{group->instances(), &group->instancesList(), nullptr},
                 {group->backLinks(), nullptr, &group->backLinksList()},
                 {group->frontLinks(), nullptr, &group->frontLinksList()}};
    for (const auto& list : lists) {
        _modelConnections << connect(list.model, &QAbstractItemModel::rowsInserted, this,
                                     onInserted(list.instances, list.links));
        // A removal needs no work on single connections, only a drawing without the removed
        // object.
        _modelConnections << connect(list.model, &QAbstractItemModel::rowsRemoved, this,
                                     &SystemViewOverviewItem::_markDirty);
        // A reset does not tell which rows came or went, so all connections are dropped and made
        // again.
        _modelConnections << connect(list.model, &QAbstractItemModel::modelReset, this,
                                     &SystemViewOverviewItem::_onStructureChanged);
    }
    for (SystemViewBaseLink* link : group->linksList())
        _subscribeLink(link);
    for (SystemViewBaseInstance* child : group->instancesList())
        _subscribeInstance(child);
}


void SystemViewOverviewItem::_subscribeInstance(SystemViewBaseInstance* instance)
{
    _subscribeSignals(instance, false);
    if (auto* inner = qobject_cast<SystemViewBaseGroupInstance*>(instance))
        _subscribeGroup(inner);
}


void SystemViewOverviewItem::_subscribeLink(SystemViewBaseLink* link)
{
    _subscribeSignals(link, true);
}


// Connects through meta methods because the signals are found by name at run time. The slot must
// therefore stay known to the meta object system under exactly this signature.
void SystemViewOverviewItem::_subscribeSignals(QObject* object, bool link)
{
    static const QMetaMethod modelChanged =
        staticMetaObject.method(staticMetaObject.indexOfSlot("_onModelChanged()"));
    if (object == nullptr)
        return;
    for (const QMetaMethod& signal : s_overviewSignalsOf(object->metaObject(), link))
        _modelConnections << connect(object, signal, this, modelChanged);
}


// Drops all model connections at once and clears the flag, so that _subscribe() may run again. The
// connections for the destruction of the group and the palette are kept apart and stay.
void SystemViewOverviewItem::_unsubscribe()
{
    for (const QMetaObject::Connection& connection : std::as_const(_modelConnections))
        disconnect(connection);
    _modelConnections.clear();
    _subscribed = false;
}


//
// Geometry
//

QPointF SystemViewOverviewItem::_contentPointInLevel(const SystemViewBaseGroupInstance* group,
                                                     const QPointF& point) const
{
    if (group == _groupInstance)
        return point;
    return _groupInstance->mapFromSystemToContent(group->mapFromContentToSystem(point));
}


// Mapping two opposite corners is enough for upright rectangles; normalized() keeps width and
// height positive.
QRectF SystemViewOverviewItem::_contentRectInLevel(const SystemViewBaseGroupInstance* group, const QRectF& rect) const
{
    if (group == _groupInstance)
        return rect;
    return QRectF(_contentPointInLevel(group, rect.topLeft()), _contentPointInLevel(group, rect.bottomRight()))
        .normalized();
}


// Gives the position in the content of the owner, not yet in that of the level: _addLinks()
// computes the curve there first and then maps all four points with _contentPointInLevel().
QPointF SystemViewOverviewItem::_linkEndInLevel(SystemViewBaseGroupInstance* owner, SystemViewBaseInstance* end,
                                                SystemViewBaseIO* io) const
{
    QPointF inOwner;
    if (end == owner) {
        // The link starts or ends on the group's own border.
        inOwner = owner->mapToContent(owner->getPaintPositionOfTriggerOrIO(io));
    } else {
        // A coordinate that is not a number counts as 0, because it would otherwise spread to the
        // curve, its bounds and its vertices.
        const QPointF origin(std::isnan(end->x()) ? 0.0 : end->x(), std::isnan(end->y()) ? 0.0 : end->y());
        inOwner = end->mapFromParentContentToAncestorContent(owner, end->getPaintPositionOfTriggerOrIO(io) + origin);
    }
    return inOwner;
}


// Drags are measured in the content of the instance's parent, so a pointer move inside a scaled
// group gives a distance in that group's own units.
QPointF SystemViewOverviewItem::_inParentContent(const SystemViewBaseInstance* instance,
                                                 const QPointF& levelPosition) const
{
    const QPointF system = _groupInstance->mapFromContentToSystem(levelPosition);
    return instance->mapFromSystemToParentContent(system);
}


void SystemViewOverviewItem::updatePolish()
{
    QQuickItem::updatePolish();
    // _ensureIndex() may already have done the rebuild between the request and this polish.
    if (!_dirty)
        return;
    // Cleared before the work, so that a change reported during the rebuild asks for another one
    // instead of being lost.
    _dirty = false;
    _rebuild();
}


// Makes the index and the vertices anew from the model, or empties them when the item is not live
// or lacks a palette or a visible area. It then compares the result with the old vertices to
// decide what the scene graph must take over.
void SystemViewOverviewItem::_rebuild()
{
    const int instancesBefore = _index.instanceCount();
    const int linksBefore = _index.linkCount();
    _index.clear();
    std::vector<QSGGeometry::ColoredPoint2D> previous[LAYER_COUNT];
    for (int index = 0; index < LAYER_COUNT; ++index) {
        // The old vertices are kept for the comparison below, and their number is a good guess for
        // the space the new ones need.
        previous[index].swap(_layers[index].vertices);
        _layers[index].vertices.reserve(previous[index].size());
    }
    if (_isLive() && (_palette != nullptr) && _visibleArea.isValid()) {
        // Must come with the first drawing: from here on, changes to the objects read below are
        // reported.
        _subscribe();
        // Twice the visible area: pans within it leave the nodes as they are.
        _coveredArea = _visibleArea.adjusted(-_visibleArea.width() / 2, -_visibleArea.height() / 2,
                                             _visibleArea.width() / 2, _visibleArea.height() / 2);
        _addGroupContent(_groupInstance, _zoom, true);
        _index.build();
        // The item covers what it draws, so that a layer over it holds exactly that.
        _origin = _coveredArea.topLeft();
        setPosition(_origin);
        setSize(_coveredArea.size());
        for (Layer& layer : _layers) {
            // Vertices are collected in level coordinates and made relative to the item here,
            // since the scene graph applies the item's position itself. The index is not shifted,
            // which is why pointer positions go through _toLevel().
            for (QSGGeometry::ColoredPoint2D& vertex : layer.vertices) {
                vertex.x -= float(_origin.x());
                vertex.y -= float(_origin.y());
            }
        }
    } else {
        _coveredArea = QRectF();
    }
    // An unchanged drawing (the model moved what is not drawn here) is not handed over again.
    bool changed = false;
    for (int index = 0; index < LAYER_COUNT; ++index) {
        Layer& layer = _layers[index];
        // Compares sizes first, then the raw bytes. The test for an empty layer keeps memcmp()
        // away from the null pointer that an empty vector may return.
        const bool same = (layer.vertices.size() == previous[index].size())
                          && ((layer.vertices.empty())
                              || (std::memcmp(layer.vertices.data(), previous[index].data(),
                                              layer.vertices.size() * sizeof(QSGGeometry::ColoredPoint2D))
                                  == 0));
        // A change still waiting for updatePaintNode() stays marked, even if this rebuild found
        // nothing new.
        layer.changed = layer.changed || !same;
        changed = changed || !same;
    }
    // A built zoom of 0 means that nothing is drawn, and makes the next setzoom() ask for a
    // rebuild.
    if (!qFuzzyCompare(_builtZoom, _coveredArea.isNull() ? 0.0 : _zoom)) {
        _builtZoom = _coveredArea.isNull() ? 0.0 : _zoom;
        Q_EMIT builtZoomChanged();
    }
    if (changed)
        update();
    if ((instancesBefore != _index.instanceCount()) || (linksBefore != _index.linkCount()))
        Q_EMIT drawnCountsChanged();
}


// Item coordinates differ from the level's only by the origin of the last rebuild. Positions that
// are kept for later are stored converted, because a rebuild may move the item.
QPointF SystemViewOverviewItem::_toLevel(const QPointF& point) const
{
    return point + _origin;
}


QRectF SystemViewOverviewItem::_toLevel(const QRectF& rect) const
{
    return rect.translated(_origin);
}


// Adds a group's back links, then its children with their content, then its front links. Within
// the body layer later triangles cover earlier ones, so the children have to come by z order and
// each child before its own content.
void SystemViewOverviewItem::_addGroupContent(SystemViewBaseGroupInstance* group, double zoomOfContent,
                                              bool atFirstLevel)
{
    const SystemViewDetailRequests& requests = SystemViewDetailRequests::instance();
    if (_showLinks)
        _addLinks(group, true, zoomOfContent);
    for (SystemViewBaseInstance* child : group->instancesByZOrder(false)) {
        // A requested instance has its own item, which shows its content too.
        if (requests.isRequested(child))
            continue;
        // A child outside the covered area is skipped together with all it contains, which spares
        // the walk through its inner groups.
        const QRectF rectangle = _contentRectInLevel(group, child->geometry());
        if (!rectangle.intersects(_coveredArea))
            continue;
        _addInstance(child, rectangle, zoomOfContent, atFirstLevel);
        auto* inner = qobject_cast<SystemViewBaseGroupInstance*>(child);
        if ((inner == nullptr) || !inner->hasInstances())
            continue;
        // As the group's item would: the content of a group below the first level shows from its zoom on.
        const bool contentShown =
            atFirstLevel || (zoomOfContent >= _contentMinimumZoom * inner->contentScaleRelativeCoefficient());
        // Zooms multiply on the way down: at 0.5, a group with a content scale of 0.2 has its
        // content drawn at 0.1, and that value is compared with the minimum for the groups inside
        // it.
        if (contentShown)
            _addGroupContent(inner, zoomOfContent * inner->contentScale(), false);
    }
    if (_showLinks)
        _addLinks(group, false, zoomOfContent);
}


// Enters the instance in the index and adds its body and at most one outline. Quads added later
// lie over the first fill, so the header and the running feedback have to follow it.
void SystemViewOverviewItem::_addInstance(SystemViewBaseInstance* instance, const QRectF& rectangle,
                                          double zoomOfParentContent, bool atFirstLevel)
{
    _index.addInstance(instance, rectangle);
    const SystemViewThemePalette& palette = *_palette;
    std::vector<QSGGeometry::ColoredPoint2D>& bodies = _layers[BODIES_LAYER].vertices;
    std::vector<QSGGeometry::ColoredPoint2D>& outlines = _layers[OUTLINES_LAYER].vertices;
    const bool selected = instance->selected();

    if (auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance)) {
        const SystemDocumentColor::Value color = classInstance->color();
        const auto colorFor = [&](SystemDocumentColorUsage::Value usage) {
            return palette.instanceColorFor(atFirstLevel, color, usage);
        };
        s_overviewAddQuad(bodies, rectangle,
                          (selected || classInstance->isPatternRoot())
                              ? colorFor(SystemDocumentColorUsage::INSTANCE_SELECTION_FILL)
                              : colorFor(SystemDocumentColorUsage::INSTANCE_DEFAULT_FILL));
        const bool running = classInstance->agentIsRunning();
        const bool containsRunning = classInstance->containsRunningAgents();
        // The same limit as for content in _addGroupContent(): above it a class instance can show
        // its agent header, below it the whole rectangle carries the running state.
        const bool headerShown =
            atFirstLevel
            || (zoomOfParentContent >= _contentMinimumZoom * instance->contentScaleRelativeCoefficient());
        if (headerShown) {
            if (classInstance->isAgent()) {
                // Level units per unit of the instance's own geometry. An instance 200 wide that
                // is drawn 50 wide gives 0.25 and a header 15 high instead of 60, never more than
                // the rectangle's height. The lower bound avoids a division by zero.
                const double scale = rectangle.width() / std::max(1e-9, instance->geometry().width());
                const QRectF header(rectangle.topLeft(),
                                    QSizeF(rectangle.width(),
                                           std::min(rectangle.height(), s_overviewHeaderHeight * scale)));
                s_overviewAddQuad(bodies, header,
                                  running ? colorFor(SystemDocumentColorUsage::INSTANCE_AGENT_ON_HEADER)
                                          : colorFor(SystemDocumentColorUsage::INSTANCE_DEFAULT_HEADER));
            }
        } else if (running) {
            s_overviewAddQuad(bodies, rectangle, colorFor(SystemDocumentColorUsage::INSTANCE_UNZOOMED_AGENT_ON_FEEDBACK));
        } else if (containsRunning) {
            s_overviewAddQuad(bodies, rectangle,
                              colorFor(SystemDocumentColorUsage::INSTANCE_UNZOOMED_CONTAINS_ON_AGENTS_FEEDBACK));
        }
        // The first match wins: selection over running agents inside, and both over the plain
        // border, which the palette can switch off.
        if (selected)
            s_overviewAddOutline(outlines, rectangle, palette.selectionColor());
        else if (!classInstance->isAgent() && containsRunning)
            s_overviewAddOutline(outlines, rectangle, colorFor(SystemDocumentColorUsage::INSTANCE_AGENT_ON_SHADOW));
        else if (palette.classBorderVisible())
            s_overviewAddOutline(outlines, rectangle, colorFor(SystemDocumentColorUsage::INSTANCE_BORDER));
        return;
    }
    // Tools and group tools: their frame's fill, and its border while selected.
    s_overviewAddQuad(bodies, rectangle, palette.toolDefaultFillColor());
    if (selected)
        s_overviewAddOutline(outlines, rectangle, palette.toolSelectedBorderColor());
}


// Turns each link into a polyline that is used both for the index and for the vertices, so that a
// link is hit where it is drawn. Links with a missing end or IO are passed over.
void SystemViewOverviewItem::_addLinks(SystemViewBaseGroupInstance* group, bool back, double zoomOfContent)
{
    const QList<SystemViewBaseLink*>& links = back ? group->backLinksList() : group->frontLinksList();
    const SystemViewDetailRequests& requests = SystemViewDetailRequests::instance();
    for (SystemViewBaseLink* link : links) {
        SystemViewBaseInstance* source = link->source();
        SystemViewBaseInstance* destination = link->destination();
        if ((source == nullptr) || (destination == nullptr) || (link->sourceIO() == nullptr)
            || (link->destinationIO() == nullptr))
            continue;
        // Drawn by the link items of the level, which exist while either end has a full item.
        if (((source != group) && requests.isRequested(source))
            || ((destination != group) && requests.isRequested(destination)))
            continue;
        const QPointF from = _linkEndInLevel(group, source, link->sourceIO());
        const QPointF to = _linkEndInLevel(group, destination, link->destinationIO());
        // The curve is computed in the group's own coordinates and mapped afterwards, so inside a
        // scaled group it keeps its shape and only changes size.
        const CubicBezierControlPoints controls = CubicBezierUtils::computeControlPoints(from, to, true);
        const QPointF points[] = {_contentPointInLevel(group, from), _contentPointInLevel(group, controls.first()),
                                  _contentPointInLevel(group, controls.second()), _contentPointInLevel(group, to)};
        // A cubic curve stays inside the hull of its four control points, so the rectangle around
        // them is enough to sort out links beyond the covered area.
        QRectF bounds(points[0], points[3]);
        bounds = bounds.normalized().united(QRectF(points[1], points[2]).normalized());
        // The added unit gives a straight horizontal or vertical link some area;
        // QRectF::intersects() answers false for a rectangle without width or height.
        if (!bounds.adjusted(-1, -1, 1, 1).intersects(_coveredArea))
            continue;
        const double length = QLineF(points[0], points[1]).length() + QLineF(points[1], points[2]).length()
                              + QLineF(points[2], points[3]).length();
        // Uses the level's zoom because the points are already in level coordinates. A length of
        // 800 at zoom 0.2 is 160 pixels, so 10 segments; a length of 0 still gets one, which keeps
        // the division below valid.
        const int segments =
            std::clamp(int(std::ceil(length * _zoom / s_overviewPixelsPerSegment)), 1, s_overviewMaximumSegments);
        QPolygonF polyline;
        polyline.reserve(segments + 1);
        for (int index = 0; index <= segments; ++index)
            polyline.append(s_overviewCubicPoint(points[0], points[1], points[2], points[3], double(index) / segments));
        _index.addLink(link, polyline);

        const bool marked = link->isSelected() || link->isHighlighted();
        QColor color = link->isSelected() ? _palette->linkSelectionColor() : s_overviewLinkColor(*_palette, link);
        // Unmarked links fade with the zoom: 3 * 0.2 gives an opacity factor of 0.6, and from
        // about 0.33 on the full colour is used. Selected and highlighted links keep their full
        // colour at any zoom.
        if (!marked)
            color.setAlphaF(float(color.alphaF()
                                  * std::clamp(s_overviewLinkStrokeWidth * _zoom, s_overviewLinkMinimumOpacity, 1.0)));
        std::vector<QSGGeometry::ColoredPoint2D>& vertices =
            _layers[marked ? MARKED_LINKS_LAYER : (back ? BACK_LINKS_LAYER : FRONT_LINKS_LAYER)].vertices;
        // Inner points are written twice, because the layer is drawn as separate pairs: 10
        // segments make 20 vertices.
        for (int index = 1; index <= segments; ++index) {
            vertices.push_back(s_overviewVertex(polyline.at(index - 1), color));
            vertices.push_back(s_overviewVertex(polyline.at(index), color));
        }
    }
    Q_UNUSED(zoomOfContent)
}


// Called while the GUI thread is blocked, which is why it may read the layers and reset their
// flags. It copies only layers marked as changed.
QSGNode* SystemViewOverviewItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* /*data*/)
{
    QSGNode* root = oldNode;
    if (root == nullptr) {
        root = new QSGNode();
        for (int index = 0; index < LAYER_COUNT; ++index) {
            auto* node = new QSGGeometryNode();
            auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0);
            if (index == BODIES_LAYER) {
                geometry->setDrawingMode(QSGGeometry::DrawTriangles);
            } else {
                // Lines one pixel wide whatever the zoom: at these zooms a link or a border is
                // no wider than that.
                geometry->setDrawingMode(QSGGeometry::DrawLines);
                geometry->setLineWidth(1);
            }
            node->setGeometry(geometry);
            node->setMaterial(new QSGVertexColorMaterial());
            // The nodes delete their geometry and material with themselves, so nothing has to be
            // released by hand.
            node->setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
            root->appendChildNode(node);
            // A new node is empty even if its layer did not change, for instance after the scene
            // graph dropped the old nodes, so the kept vertices must be copied again.
            _layers[index].changed = true;
        }
    }
    // Back links under the bodies, front and marked links over them: the order of the layers.
    static const int order[LAYER_COUNT] = {BACK_LINKS_LAYER, BODIES_LAYER, OUTLINES_LAYER, FRONT_LINKS_LAYER,
                                           MARKED_LINKS_LAYER};
    QSGNode* child = root->firstChild();
    // Nodes were created by layer number but are matched here by position. The order must
    // therefore equal the layers' numeric order, or the bodies would land in a node set up for
    // lines.
    for (const int index : order) {
        auto* node = static_cast<QSGGeometryNode*>(child);
        child = child->nextSibling();
        Layer& layer = _layers[index];
        if (!layer.changed)
            continue;
        layer.changed = false;
        QSGGeometry* geometry = node->geometry();
        // Also run for an empty layer, where allocating 0 vertices removes what the node drew
        // before.
        geometry->allocate(static_cast<int>(layer.vertices.size()));
        if (!layer.vertices.empty())
            std::memcpy(geometry->vertexDataAsColoredPoint2D(), layer.vertices.data(),
                        layer.vertices.size() * sizeof(QSGGeometry::ColoredPoint2D));
        node->markDirty(QSGNode::DirtyGeometry);
    }
    return root;
}


//
// Pointer
//

void SystemViewOverviewItem::_ensureIndex()
{
    // Lets a query made before the next polish see the present model instead of the last drawing.
    // The flag is cleared first, as in updatePolish().
    if (_dirty && _isLive()) {
        _dirty = false;
        _rebuild();
    }
}


// Converts the hit distance to level units: 4 pixels at zoom 0.2 are 20 units. The lower bound
// keeps a zoom of 0 from dividing by zero.
double SystemViewOverviewItem::_linkMargin() const
{
    return s_overviewLinkHitPixels / std::max(_zoom, 1e-6);
}


// Qt asks this to decide whether the pointer is on the item. Empty space answers false, so events
// there go to what lies beneath, although the item spans the whole covered area. Being const, it
// uses the index of the last rebuild.
bool SystemViewOverviewItem::contains(const QPointF& point) const
{
    if (!isVisible() || _index.isEmpty())
        return false;
    const QPointF inLevel = _toLevel(point);
    return (_index.instanceAt(inLevel) != nullptr)
           || (_showLinks && (_index.linkAt(inLevel, _linkMargin()) != nullptr));
}


// Takes item coordinates and brings the index up to date first. A requested instance is not found,
// as it is not in the index.
SystemViewBaseInstance* SystemViewOverviewItem::instanceAt(double x, double y)
{
    _ensureIndex();
    return _index.instanceAt(_toLevel(QPointF(x, y)));
}


QList<SystemViewBaseInstance*> SystemViewOverviewItem::instancesIn(const QRectF& area, bool fullyContained)
{
    _ensureIndex();
    return _index.instancesIn(_toLevel(area), fullyContained);
}


QList<SystemViewBaseLink*> SystemViewOverviewItem::linksIn(const QRectF& area)
{
    _ensureIndex();
    return _showLinks ? _index.linksIn(_toLevel(area)) : QList<SystemViewBaseLink*>();
}


// Asks the index whether the link meets an area given in item coordinates. The index also reports
// through the last argument whether the link is drawn at all, which drawsLink() relies on.
bool SystemViewOverviewItem::linkHit(const SystemViewBaseLink* link, const QRectF& area, bool fullyContained,
                                     bool& drawn)
{
    _ensureIndex();
    return _index.linkMeets(link, _toLevel(area), fullyContained, drawn);
}


// Gives the stored points back in item coordinates.
QPolygonF SystemViewOverviewItem::drawnPolylineOf(const SystemViewBaseLink* link)
{
    _ensureIndex();
    return _index.polylineOf(link).translated(-_origin);
}


QRectF SystemViewOverviewItem::drawnRectangleOf(SystemViewBaseInstance* instance)
{
    // The cast selects the const overload; without it this method would call itself without end.
    return drawnRectangleOf(static_cast<const SystemViewBaseInstance*>(instance));
}


QRectF SystemViewOverviewItem::drawnRectangleOf(const SystemViewBaseInstance* instance)
{
    _ensureIndex();
    const QRectF rectangle = _index.rectangleOf(instance);
    // A null rectangle means that the instance is not drawn, and is passed on as it is for the
    // callers that test for it.
    return rectangle.isNull() ? rectangle : rectangle.translated(-_origin);
}


bool SystemViewOverviewItem::drawsInstance(QObject* instance)
{
    auto* drawn = qobject_cast<SystemViewBaseInstance*>(instance);
    return (drawn != nullptr) && !drawnRectangleOf(drawn).isNull();
}


bool SystemViewOverviewItem::drawsLink(QObject* link)
{
    auto* piece = qobject_cast<SystemViewBaseLink*>(link);
    if (piece == nullptr)
        return false;
    bool drawn = false;
    // The empty area is of no interest; only the last argument is read.
    linkHit(piece, QRectF(), false, drawn);
    return drawn;
}


// Returns a new list, so a caller can go through it while overviews are created or destroyed.
QList<SystemViewOverviewItem*> SystemViewOverviewItem::shownOverviews()
{
    QList<SystemViewOverviewItem*> shown;
    for (SystemViewOverviewItem* item : std::as_const(s_overviewItems())) {
        if (item->isVisible() && (item->window() != nullptr) && (item->_groupInstance != nullptr))
            shown.append(item);
    }
    return shown;
}


// Finds the overview that has the instance in its drawing. The ancestor test comes first because
// drawnRectangleOf() may have to rebuild an overview, which is wasted on an unrelated one.
SystemViewOverviewItem* SystemViewOverviewItem::overviewDrawing(const SystemViewBaseInstance* instance)
{
    if (instance == nullptr)
        return nullptr;
    for (SystemViewOverviewItem* item : shownOverviews()) {
        // Only an overview of one of the instance's ancestors can draw it.
        if (!instance->isDescendantOf(item->_groupInstance))
            continue;
        if (!item->drawnRectangleOf(instance).isNull())
            return item;
    }
    return nullptr;
}


// Climbs to the ancestor that is a direct child of the level's group, possibly the instance
// itself. Null means the climb ended without meeting the level.
SystemViewBaseInstance* SystemViewOverviewItem::_childOfGroup(SystemViewBaseInstance* instance) const
{
    for (SystemViewBaseInstance* current = instance; current != nullptr; current = current->parentGroup()) {
        if (current->parentGroup() == _groupInstance)
            return current;
    }
    return nullptr;
}


// Moves the hover request from one instance to the next. With the request in place the next
// rebuild leaves the new instance out and draws the previous one again, unless something else
// still requests it.
void SystemViewOverviewItem::_setHoveredInstance(SystemViewBaseInstance* instance)
{
    if (_hoveredInstance.data() == instance)
        return;
    SystemViewDetailRequests& requests = SystemViewDetailRequests::instance();
    // A destroyed instance dropped its requests with it.
    if (SystemViewBaseInstance* previous = _hoveredInstance.data())
        requests.setRequested(previous, SystemViewDetailRequests::OVERVIEW_HOVER, false);
    _hoveredInstance = instance;
    if (instance != nullptr)
        requests.setRequested(instance, SystemViewDetailRequests::OVERVIEW_HOVER, true);
    Q_EMIT hoveredInstanceChanged();
}


// Reads the geometry from the model and not from the index, because an instance that was handed
// over is no longer in the index.
QRectF SystemViewOverviewItem::_modelRectInLevel(const SystemViewBaseInstance* instance) const
{
    const SystemViewBaseGroupInstance* parent = instance->parentGroup();
    if ((parent == nullptr) || (_groupInstance == nullptr))
        return QRectF();
    if ((parent != _groupInstance) && !parent->isDescendantOf(_groupInstance))
        return QRectF();
    return _contentRectInLevel(parent, instance->geometry());
}


// Gives a scene position to the shown overviews of the same window, each of which converts it with
// its own position and origin.
void SystemViewOverviewItem::notePointer(double sceneX, double sceneY, bool inside)
{
    for (SystemViewOverviewItem* overview : shownOverviews()) {
        if (overview->window() == window())
            overview->_pointerAt(overview->_toLevel(overview->mapFromScene(QPointF(sceneX, sceneY))), inside);
    }
}


bool SystemViewOverviewItem::isNear(SystemViewBaseInstance* instance, double x, double y) const
{
    if (instance == nullptr)
        return false;
    // The fixed units scale with the view and the pixels do not: at zoom 0.2 the margin is 30 + 40
    // / 0.2 = 230 units, or 46 pixels on screen.
    const double margin = s_overviewKeepUnits + s_overviewKeepPixels / std::max(_zoom, 1e-6);
    const QRectF kept = _modelRectInLevel(instance).adjusted(-margin, -margin, margin, margin);
    return kept.contains(_toLevel(QPointF(x, y)));
}


// Decides which instance is handed over, from a point in level coordinates. The checks run in
// order: a press freezes the choice, leaving clears it, a moving view postpones it, and an
// instance still near the pointer is kept.
void SystemViewOverviewItem::_pointerAt(const QPointF& point, bool inside)
{
    // A gesture holds the instance it began on.
    if (!_pressedInstance.isNull())
        return;
    if (!inside || !isVisible()) {
        // Stops the timer too, or a position noted earlier would bring the hover back after the
        // pointer has left.
        _pointerTimer.stop();
        _setHoveredInstance(nullptr);
        return;
    }
    if (_sinceViewMoved.isValid() && (_sinceViewMoved.elapsed() < s_overviewPointerSettleMs)) {
        _pendingPointer = point;
        _pendingInside = inside;
        // Starting a running timer begins its interval again, so only the last position of a
        // series of moves is looked at.
        _pointerTimer.start();
        return;
    }
    // The current instance is missing from the index once handed over, so a plain lookup would
    // find nothing there and end the hover at once.
    if (SystemViewBaseInstance* current = _hoveredInstance.data()) {
        const QPointF inItem = point - _origin;
        if (isNear(current, inItem.x(), inItem.y()))
            return;
    }
    _ensureIndex();
    _setHoveredInstance(_index.instanceAt(point));
}


void SystemViewOverviewItem::hoverEnterEvent(QHoverEvent* event)
{
    hoverMoveEvent(event);
}


void SystemViewOverviewItem::hoverMoveEvent(QHoverEvent* event)
{
    const QPointF point = _toLevel(event->position());
    // Looked up before _pointerAt(), which may rebuild the index and hand the instance over; the
    // cursor is chosen from what lay under the pointer when the event came.
    SystemViewBaseInstance* instance = _index.instanceAt(point);
    _pointerAt(point, true);
    if ((instance != nullptr) && instance->canBeMoved())
        setCursor(Qt::SizeAllCursor);
    else if ((instance == nullptr) && (_index.linkAt(point, _linkMargin()) != nullptr))
        setCursor(Qt::PointingHandCursor);
    else
        setCursor(Qt::ArrowCursor);
    event->accept();
}


void SystemViewOverviewItem::hoverLeaveEvent(QHoverEvent* event)
{
    // The pointer may have gone onto the item of the instance handed over: the canvas tells
    // where it is (notePointer()).
    event->accept();
}


// Starts a gesture on an instance or, if there is none, on a link. Ignoring the event in all other
// cases lets the press go on to the items beneath.
void SystemViewOverviewItem::mousePressEvent(QMouseEvent* event)
{
    // Shift presses belong to the rubber band.
    if ((event->button() != Qt::LeftButton) || ((event->modifiers() & Qt::ShiftModifier) != 0)) {
        event->ignore();
        return;
    }
    _ensureIndex();
    const QPointF point = _toLevel(event->position());
    SystemViewBaseInstance* instance = _index.instanceAt(point);
    SystemViewBaseLink* link = (instance == nullptr) && _showLinks ? _index.linkAt(point, _linkMargin()) : nullptr;
    if ((instance == nullptr) && (link == nullptr)) {
        event->ignore();
        return;
    }
    // Gives back what an earlier press may still hold before its pointers are overwritten.
    _releasePress();
    _pressedInstance = instance;
    _pressedLink = link;
    _pressModifiers = event->modifiers();
    _dragging = false;
    _doubleClicked = false;
    // Keeps a parent that filters mouse events, such as a Flickable, from taking over the gesture.
    setKeepMouseGrab(true);
    event->accept();
    if (instance != nullptr) {
        _setHoveredInstance(instance);
        // Start point for the drag. The first move is measured from here, in the content of the
        // instance's parent.
        _lastPointerInParent = _inParentContent(instance, point);
        // Only a direct child of the level is announced, and only if it can be raised; an instance
        // deeper down is still pressed but causes no signal.
        if (SystemViewBaseInstance* child = _childOfGroup(instance); (child == instance) && instance->canBeRaised())
            Q_EMIT childPressed(instance);
    }
}


// Drags the pressed instance through the manager. A pressed link or an instance that cannot be
// moved takes the moves without effect.
void SystemViewOverviewItem::mouseMoveEvent(QMouseEvent* event)
{
    SystemViewBaseInstance* instance = _pressedInstance.data();
    if ((instance == nullptr) || !instance->canBeMoved()) {
        event->accept();
        return;
    }
    SystemViewManager& manager = SystemViewManager::instance();
    const QPointF pointer = _inParentContent(instance, _toLevel(event->position()));
    if (!_dragging) {
        // An event without a change of position does not start a drag, so the release still counts
        // as a tap.
        if (pointer == _lastPointerInParent) {
            event->accept();
            return;
        }
        _dragging = true;
        // The dragged instance gets its full item, which follows the model while the drag lasts.
        SystemViewDetailRequests::instance().setRequested(instance, SystemViewDetailRequests::PRESS, true);
        if (_childOfGroup(instance) == instance)
            Q_EMIT childDragStarted(instance);
        manager.startDragInstance(instance);
        // Dragging an unselected instance clears the selection, whereas a selected one leaves it
        // as it was.
        if (!instance->selected())
            manager.unselectAll(instance);
    }
    const QPointF delta = pointer - _lastPointerInParent;
    if (!delta.isNull())
        manager.dragInstance(instance, delta.x(), delta.y());
    // Where the pointer lies now in the parent's content, which may have grown and moved.
    _lastPointerInParent = _inParentContent(instance, _toLevel(event->position()));
    event->accept();
}


// Ends a drag or performs a tap. The gesture's state is copied and reset first, so that whatever
// the manager's calls set off already finds no press under way.
void SystemViewOverviewItem::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    SystemViewBaseInstance* instance = _pressedInstance.data();
    SystemViewBaseLink* link = _pressedLink.data();
    const bool dragging = _dragging;
    const bool doubleClicked = _doubleClicked;
    const Qt::KeyboardModifiers modifiers = _pressModifiers;
    _pressedInstance = nullptr;
    _pressedLink = nullptr;
    _dragging = false;
    _doubleClicked = false;
    setKeepMouseGrab(false);
    SystemViewManager& manager = SystemViewManager::instance();
    if (dragging && (instance != nullptr)) {
        // The drag is finished while the instance still holds its press request, so its full item
        // is not given up in the middle of the drag.
        manager.finishDragInstance(instance);
        SystemViewDetailRequests::instance().setRequested(instance, SystemViewDetailRequests::PRESS, false);
        return;
    }
    // The release that ends a double click must not switch the selection again. The modifiers are
    // those of the press, so letting go of Control early does not change the result.
    if (doubleClicked || !s_overviewIsForwardedTap(modifiers))
        return;
    // Text fields of instances lose the focus, as a tap on an instance's item does.
    forceActiveFocus(Qt::MouseFocusReason);
    const bool multiple = (modifiers & Qt::ControlModifier) != 0;
    if (instance != nullptr)
        manager.switchInstanceSelection(instance, multiple);
    else if (link != nullptr)
        manager.switchLinkSelection(link, multiple);
}


// Looks up the target anew at the event's position. The flag it sets makes the following release
// skip the selection; on empty space it stays unset.
void SystemViewOverviewItem::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (!s_overviewIsForwardedTap(event->modifiers()))
        return;
    _ensureIndex();
    const QPointF point = _toLevel(event->position());
    SystemViewBaseInstance* instance = _index.instanceAt(point);
    SystemViewManager& manager = SystemViewManager::instance();
    Analytics& analytics = Analytics::instance();
    if (instance != nullptr) {
        _doubleClicked = true;
        manager.fitViewportToInstance(instance);
        analytics.trackEvent(analytics.systemViewCategory(), QStringLiteral("Double tap - Fit viewport to instance"));
    } else if (SystemViewBaseLink* link = _showLinks ? _index.linkAt(point, _linkMargin()) : nullptr) {
        _doubleClicked = true;
        manager.selectLinkChain(link, (event->modifiers() & Qt::ControlModifier) != 0);
        analytics.trackEvent(analytics.systemViewCategory(), QStringLiteral("Double tap - Select link chain"));
    }
}


// After a normal release the state is already reset, so the ungrab that follows finds no drag to
// finish.
void SystemViewOverviewItem::mouseUngrabEvent()
{
    // The grab was taken away (a cancel): a drag under way still ends as one undo step.
    SystemViewBaseInstance* instance = _pressedInstance.data();
    if (_dragging && (instance != nullptr))
        SystemViewManager::instance().finishDragInstance(instance);
    // Has to come after the drag is finished, because it forgets the dragged instance.
    _releasePress();
}


// Forgets the press without acting on it and withdraws the instance's press request. It can be
// called with no press under way; a destroyed instance reads as null and is skipped.
void SystemViewOverviewItem::_releasePress()
{
    if (SystemViewBaseInstance* instance = _pressedInstance.data()) {
        SystemViewDetailRequests& requests = SystemViewDetailRequests::instance();
        if (requests.holdsReason(instance))
            requests.setRequested(instance, SystemViewDetailRequests::PRESS, false);
    }
    _pressedInstance = nullptr;
    _pressedLink = nullptr;
    _dragging = false;
    _doubleClicked = false;
    setKeepMouseGrab(false);
}
