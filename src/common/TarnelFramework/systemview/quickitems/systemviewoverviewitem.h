#ifndef SYSTEMVIEWOVERVIEWITEM_H
#define SYSTEMVIEWOVERVIEWITEM_H

#include <vector>

#include <QList>
#include <QMetaObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QElapsedTimer>
#include <QSGGeometry>
#include <QTimer>

#include <TarnelFramework/systemview/quickitems/systemviewspatialindex.h>
#include <TarnelFramework/tarnelframework_export.h>

class SystemViewBaseGroupInstance;
class SystemViewBaseInstance;
class SystemViewBaseIO;
class SystemViewBaseLink;
class SystemViewThemePalette;

/**
 * @brief One level of the canvas drawn without an item per instance ("SystemViewOverview"):
 * the bodies of the children of `groupInstance` that meet the visible area, with the shown
 * contents of those that are groups, and their links as polylines, in a few batched nodes.
 *
 * The item lies in the content item of its level (the workspace's at the root, a group's
 * content inside a group) and covers what it draws, so that panning or zooming changes
 * only the transform above it and a layer over it caches the drawing; its coordinates are
 * the group's content coordinates less its position. Nodes are made again when the
 * model changes, when the visible area leaves the area they cover (twice the visible one)
 * or when the zoom changes enough for the links' segments to need another count; the
 * geometry is computed at polish time, once per frame. Instances that hold a detail
 * request (SystemViewDetailRequests) have a full item and are left out, with their
 * contents.
 *
 * Without items the pointer is served here: the topmost instance or link under it is
 * found in a spatial index of what is drawn; hovering an instance requests its detail,
 * a tap selects it (Ctrl adds), a double tap fits the view to it, a press and move drags
 * it through the system view manager (one undo step), and taps on links select them.
 * contains() holds only over an instance or a link, so that the canvas's background
 * taps, pans and rubber band still work everywhere else. Nothing is owned. GUI thread
 * only.
 */
class TARNELFRAMEWORK_EXPORT SystemViewOverviewItem : public QQuickItem
{
    Q_OBJECT
    Q_MOC_INCLUDE("TarnelFramework/document/views/systemviewbasegroupinstance.h")
    Q_MOC_INCLUDE("TarnelFramework/document/views/systemviewbaseinstance.h")
    Q_MOC_INCLUDE("TarnelFramework/systemview/systemviewthemepalette.h")
    Q_PROPERTY(SystemViewBaseGroupInstance* groupInstance READ groupInstance WRITE setgroupInstance
                   NOTIFY groupInstanceChanged)
    Q_PROPERTY(QRectF visibleArea READ visibleArea WRITE setvisibleArea NOTIFY visibleAreaChanged)
    Q_PROPERTY(double zoom READ zoom WRITE setzoom NOTIFY zoomChanged)
    Q_PROPERTY(double contentMinimumZoom READ contentMinimumZoom WRITE setcontentMinimumZoom
                   NOTIFY contentMinimumZoomChanged)
    Q_PROPERTY(bool showLinks READ showLinks WRITE setshowLinks NOTIFY showLinksChanged)
    Q_PROPERTY(SystemViewThemePalette* palette READ palette WRITE setpalette NOTIFY paletteChanged)
    Q_PROPERTY(SystemViewBaseInstance* hoveredInstance READ hoveredInstance NOTIFY hoveredInstanceChanged)
    Q_PROPERTY(double builtZoom READ builtZoom NOTIFY builtZoomChanged)
    Q_PROPERTY(int drawnInstanceCount READ drawnInstanceCount NOTIFY drawnCountsChanged)
    Q_PROPERTY(int drawnLinkCount READ drawnLinkCount NOTIFY drawnCountsChanged)

public:
    explicit SystemViewOverviewItem(QQuickItem* parent = nullptr);
    ~SystemViewOverviewItem() override;

    SystemViewBaseGroupInstance* groupInstance() const { return _groupInstance; }
    void setgroupInstance(SystemViewBaseGroupInstance* group);
    /// The visible area in the group's content coordinates.
    QRectF visibleArea() const { return _visibleArea; }
    void setvisibleArea(const QRectF& area);
    /// Screen pixels per unit of the group's content.
    double zoom() const { return _zoom; }
    void setzoom(double zoom);
    /// A group below the first level shows its children from this zoom times its relative content scale.
    double contentMinimumZoom() const { return _contentMinimumZoom; }
    void setcontentMinimumZoom(double zoom);
    bool showLinks() const { return _showLinks; }
    void setshowLinks(bool show);
    SystemViewThemePalette* palette() const { return _palette; }
    void setpalette(SystemViewThemePalette* palette);
    SystemViewBaseInstance* hoveredInstance() const { return _hoveredInstance.data(); }
    /// The zoom the drawing was made for (0 while nothing is drawn): a layer over the item
    /// renders it at this scale.
    double builtZoom() const { return _builtZoom; }
    int drawnInstanceCount() const { return _index.instanceCount(); }
    int drawnLinkCount() const { return _index.linkCount(); }

    /**
     * @brief The pointer is at (@p sceneX, @p sceneY) of the window (@p inside false: it left
     * the canvas), told by the canvas on every hover move whatever lies under it.
     *
     * Each shown overview of the window hands the instance under the pointer to its item,
     * and keeps handing the one it handed while the pointer stays near it: on its overlays
     * and connection points, which reach beyond its rectangle.
     */
    Q_INVOKABLE void notePointer(double sceneX, double sceneY, bool inside);

    /// Whether (x, y) of this item lies on @p instance (drawn here or handed to its item) or near
    /// enough to keep it handed over: on its overlays and connection points.
    Q_INVOKABLE bool isNear(SystemViewBaseInstance* instance, double x, double y) const;

    /// The topmost drawn instance at (x, y) in this item's coordinates, or null.
    Q_INVOKABLE SystemViewBaseInstance* instanceAt(double x, double y);
    /// The drawn instances inside @p area (this item's coordinates), or meeting it.
    QList<SystemViewBaseInstance*> instancesIn(const QRectF& area, bool fullyContained);
    /// The drawn links crossing @p area (this item's coordinates).
    QList<SystemViewBaseLink*> linksIn(const QRectF& area);
    /// The polyline @p link is drawn along here, in this item's coordinates; empty when it is not.
    QPolygonF drawnPolylineOf(const SystemViewBaseLink* link);
    /// Whether @p link, when drawn here (@p drawn), lies inside @p area or crosses it.
    bool linkHit(const SystemViewBaseLink* link, const QRectF& area, bool fullyContained, bool& drawn);
    /// Where @p instance is drawn, in this item's coordinates; null when it is not.
    Q_INVOKABLE QRectF drawnRectangleOf(SystemViewBaseInstance* instance);
    QRectF drawnRectangleOf(const SystemViewBaseInstance* instance);

    /// Whether @p instance (a SystemViewBaseInstance) is drawn here.
    Q_INVOKABLE bool drawsInstance(QObject* instance);
    /// Whether @p link (a SystemViewBaseLink, a piece of a link chain) is drawn here.
    Q_INVOKABLE bool drawsLink(QObject* link);

    bool contains(const QPointF& point) const override;

    /// The shown overview that draws @p instance, or null: what the canvas's searches ask
    /// about an instance without an item.
    static SystemViewOverviewItem* overviewDrawing(const SystemViewBaseInstance* instance);
    /// The shown overviews, for searches over links without items.
    static QList<SystemViewOverviewItem*> shownOverviews();

Q_SIGNALS:
    void groupInstanceChanged();
    void visibleAreaChanged();
    void zoomChanged();
    void contentMinimumZoomChanged();
    void showLinksChanged();
    void paletteChanged();
    void hoveredInstanceChanged();
    void drawnCountsChanged();
    void builtZoomChanged();
    /// A press landed on @p instance, a child of the group (not a deeper descendant).
    void childPressed(SystemViewBaseInstance* instance);
    /// A drag of @p instance, a child of the group, begins.
    void childDragStarted(SystemViewBaseInstance* instance);

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;

private Q_SLOTS:
    void _onModelChanged();
    void _onStructureChanged();
    void _onGroupInstanceDestroyed();
    void _onPaletteDestroyed();

private:
    Q_DISABLE_COPY_MOVE(SystemViewOverviewItem)

    /// The vertices of one batched node, made at polish time and handed over at the next sync.
    struct Layer
    {
        std::vector<QSGGeometry::ColoredPoint2D> vertices;
        bool changed = false;
    };
    enum LayerIndex {
        BACK_LINKS_LAYER = 0,
        BODIES_LAYER,
        OUTLINES_LAYER,
        FRONT_LINKS_LAYER,
        MARKED_LINKS_LAYER,
        LAYER_COUNT
    };

    bool _isLive() const;
    void _markDirty();
    void _subscribe();
    void _unsubscribe();
    void _subscribeGroup(SystemViewBaseGroupInstance* group);
    void _subscribeInstance(SystemViewBaseInstance* instance);
    void _subscribeLink(SystemViewBaseLink* link);
    /// The model signals of @p object (a link's with @p link) after which the drawing is made again.
    void _subscribeSignals(QObject* object, bool link);
    void _rebuild();
    void _addGroupContent(SystemViewBaseGroupInstance* group, double zoomOfContent, bool atFirstLevel);
    void _addInstance(SystemViewBaseInstance* instance, const QRectF& rectangle, double zoomOfParentContent,
                      bool atFirstLevel);
    void _addLinks(SystemViewBaseGroupInstance* group, bool back, double zoomOfContent);
    QPointF _linkEndInLevel(SystemViewBaseGroupInstance* owner, SystemViewBaseInstance* end,
                            SystemViewBaseIO* io) const;
    QRectF _contentRectInLevel(const SystemViewBaseGroupInstance* group, const QRectF& rect) const;
    QPointF _contentPointInLevel(const SystemViewBaseGroupInstance* group, const QPointF& point) const;
    /// A point or rectangle of the item in the group's content (the item lies over what it draws).
    QPointF _toLevel(const QPointF& point) const;
    QRectF _toLevel(const QRectF& rect) const;
    /// @p levelPosition, in the group's content, in the parent content of @p instance.
    QPointF _inParentContent(const SystemViewBaseInstance* instance, const QPointF& itemPosition) const;
    void _ensureIndex();
    void _setHoveredInstance(SystemViewBaseInstance* instance);
    void _pointerAt(const QPointF& point, bool inside);
    /// Where @p instance lies in this item's coordinates, from the model.
    QRectF _modelRectInLevel(const SystemViewBaseInstance* instance) const;
    void _releasePress();
    SystemViewBaseInstance* _childOfGroup(SystemViewBaseInstance* instance) const;
    /// False when @p instance or an ancestor below the group has an item of its own.
    bool _drawnHere(const SystemViewBaseInstance* instance) const;
    double _linkMargin() const;

    SystemViewBaseGroupInstance* _groupInstance = nullptr;
    QRectF _visibleArea;
    double _zoom = 1.0;
    double _contentMinimumZoom = 0.49;
    bool _showLinks = true;
    SystemViewThemePalette* _palette = nullptr;
    QPointer<SystemViewBaseInstance> _hoveredInstance;

    bool _subscribed = false;
    bool _dirty = true;
    QRectF _coveredArea;
    /// The top-left corner of the covered area: the item's position in the group's content.
    QPointF _origin;
    double _builtZoom = 0;
    // The view moving (zoom, pan) brings instances under a still pointer: the pointer is
    // looked at again once the view has stood still for a moment, not on every frame.
    QElapsedTimer _sinceViewMoved;
    QTimer _pointerTimer;
    QPointF _pendingPointer;
    bool _pendingInside = false;
    Layer _layers[LAYER_COUNT];
    SystemViewSpatialIndex _index;

    // The gesture of the pointer, on an instance or a link.
    QPointer<SystemViewBaseInstance> _pressedInstance;
    QPointer<SystemViewBaseLink> _pressedLink;
    Qt::KeyboardModifiers _pressModifiers;
    QPointF _lastPointerInParent;
    bool _dragging = false;
    bool _doubleClicked = false;

    QMetaObject::Connection _groupDestroyedConnection;
    QMetaObject::Connection _paletteDestroyedConnection;
    QList<QMetaObject::Connection> _modelConnections;
};

#endif // SYSTEMVIEWOVERVIEWITEM_H
