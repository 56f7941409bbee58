#ifndef WORKSPACEPLANE_H
#define WORKSPACEPLANE_H

#include <QMetaObject>
#include <QPointF>
#include <QQuickItem>
#include <QRectF>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief The pan-and-zoom surface of the system view canvas.
 *
 * The plane owns one inner item, the content item, on which the diagram is placed:
 * a content point c is shown at plane point origin + zoom × c, origin being the
 * content item's position and zoom its scale (transform origin top-left).
 *
 * Two views of the transform are kept: the actual one (`originX`, `originY`,
 * `zoom`), which mirrors the content item at every moment, also while a QML
 * behaviour animates it; and the target one, towards which the last request moved
 * the content item. Requests start from the targets; only the point mapping of a
 * zoom about a point uses the content item's current transform. Animated requests
 * write the content item through the property system, so that behaviours declared
 * on its `x`, `y` and `scale` animate the move; immediate ones bypass them.
 *
 * `visibleArea` (content coordinates) is recomputed at most once per frame, in the
 * polish phase. A child item declared inside the plane is moved into the content item.
 * GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT WorkspacePlane : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(double zoomIncrement READ zoomIncrement NOTIFY zoomIncrementChanged)
    Q_PROPERTY(double minimumZoom READ minimumZoom WRITE setminimumZoom NOTIFY minimumZoomChanged)
    Q_PROPERTY(double maximumZoom READ maximumZoom WRITE setmaximumZoom NOTIFY maximumZoomChanged)
    Q_PROPERTY(double targetZoom READ targetZoom WRITE settargetZoom NOTIFY targetZoomChanged)
    Q_PROPERTY(double targetOriginX READ targetOriginX WRITE settargetOriginX NOTIFY targetOriginXChanged)
    Q_PROPERTY(double targetOriginY READ targetOriginY WRITE settargetOriginY NOTIFY targetOriginYChanged)
    Q_PROPERTY(double zoom READ zoom NOTIFY zoomChanged)
    Q_PROPERTY(double originX READ originX NOTIFY originXChanged)
    Q_PROPERTY(double originY READ originY NOTIFY originYChanged)
    Q_PROPERTY(QQuickItem* contentItem READ contentItem NOTIFY contentItemChanged)
    Q_PROPERTY(bool automaticallyComputeBounds READ automaticallyComputeBounds WRITE setautomaticallyComputeBounds
                   NOTIFY automaticallyComputeBoundsChanged)
    Q_PROPERTY(QRectF contentItemChildrenRect READ contentItemChildrenRect NOTIFY contentItemChildrenRectChanged)
    Q_PROPERTY(QRectF visibleArea READ visibleArea NOTIFY visibleAreaChanged)
    Q_PROPERTY(QRectF sceneBounds READ sceneBounds NOTIFY sceneBoundsChanged)
    Q_PROPERTY(bool ignoreCubicBezierCurvesInBoundingBoxCalculation READ ignoreCubicBezierCurvesInBoundingBoxCalculation
                   WRITE setignoreCubicBezierCurvesInBoundingBoxCalculation
                       NOTIFY ignoreCubicBezierCurvesInBoundingBoxCalculationChanged)
    Q_PROPERTY(bool ignoreNonVisibleItemsInBoundingBoxCalculation READ ignoreNonVisibleItemsInBoundingBoxCalculation
                   WRITE setignoreNonVisibleItemsInBoundingBoxCalculation
                       NOTIFY ignoreNonVisibleItemsInBoundingBoxCalculationChanged)
    Q_PROPERTY(double fitAreaLeftMargin READ fitAreaLeftMargin WRITE setfitAreaLeftMargin
                   NOTIFY fitAreaLeftMarginChanged)
    Q_PROPERTY(double fitAreaTopMargin READ fitAreaTopMargin WRITE setfitAreaTopMargin NOTIFY fitAreaTopMarginChanged)
    Q_PROPERTY(double fitAreaRightMargin READ fitAreaRightMargin WRITE setfitAreaRightMargin
                   NOTIFY fitAreaRightMarginChanged)
    Q_PROPERTY(double fitAreaBottomMargin READ fitAreaBottomMargin WRITE setfitAreaBottomMargin
                   NOTIFY fitAreaBottomMarginChanged)

public:
    explicit WorkspacePlane(QQuickItem* parent = nullptr);
    ~WorkspacePlane() override;

    double zoomIncrement() const { return _zoomIncrement; }
    /// Not for QML; values below 1.000001 are raised to it.
    void setzoomIncrement(double value);
    double minimumZoom() const { return _minimumZoom; }
    /// A value not below `maximumZoom` becomes `maximumZoom`, then at least 1e-6; re-clamps the target zoom.
    void setminimumZoom(double value);
    double maximumZoom() const { return _maximumZoom; }
    /// A value below `minimumZoom` becomes `minimumZoom`, then at least 1e-6; re-clamps the target zoom.
    void setmaximumZoom(double value);

    double targetZoom() const { return _targetZoom; }
    /// Clamped to the zoom limits, then applied at once (no animation).
    void settargetZoom(double value);
    double targetOriginX() const { return _targetOriginX; }
    /// Applied at once (no animation).
    void settargetOriginX(double value);
    double targetOriginY() const { return _targetOriginY; }
    /// Applied at once (no animation).
    void settargetOriginY(double value);

    double zoom() const { return _zoom; }
    /// Not for QML: the mirror of the content item's scale.
    void setzoom(double value);
    double originX() const { return _originX; }
    /// Not for QML: the mirror of the content item's x.
    void setoriginX(double value);
    double originY() const { return _originY; }
    /// Not for QML: the mirror of the content item's y.
    void setoriginY(double value);

    /// The inner item; null only once it has been destroyed.
    QQuickItem* contentItem() const { return _contentItem; }
    /// Not for QML.
    void setcontentItem(QQuickItem* item);

    bool automaticallyComputeBounds() const { return _automaticallyComputeBounds; }
    /// True: the children rectangle and the scene bounds follow the content item's children.
    void setautomaticallyComputeBounds(bool value);

    QRectF contentItemChildrenRect() const { return _contentItemChildrenRect; }
    /// Not for QML.
    void setcontentItemChildrenRect(const QRectF& value);
    QRectF visibleArea() const { return _visibleArea; }
    /// Not for QML.
    void setvisibleArea(const QRectF& value);
    QRectF sceneBounds() const { return _sceneBounds; }
    /// Not for QML.
    void setsceneBounds(const QRectF& value);

    bool ignoreCubicBezierCurvesInBoundingBoxCalculation() const { return _ignoreCubicBezierCurves; }
    void setignoreCubicBezierCurvesInBoundingBoxCalculation(bool value);
    bool ignoreNonVisibleItemsInBoundingBoxCalculation() const { return _ignoreNonVisibleItems; }
    void setignoreNonVisibleItemsInBoundingBoxCalculation(bool value);

    double fitAreaLeftMargin() const { return _fitAreaLeftMargin; }
    /// Negative values become 0 (also for the three other margins).
    void setfitAreaLeftMargin(double value);
    double fitAreaTopMargin() const { return _fitAreaTopMargin; }
    void setfitAreaTopMargin(double value);
    double fitAreaRightMargin() const { return _fitAreaRightMargin; }
    void setfitAreaRightMargin(double value);
    double fitAreaBottomMargin() const { return _fitAreaBottomMargin; }
    void setfitAreaBottomMargin(double value);

    /// A plane point in content coordinates; (0, 0) without a content item.
    Q_INVOKABLE QPointF mapToPlane(double x, double y) const;
    /// A content point in plane coordinates; (0, 0) without a content item.
    Q_INVOKABLE QPointF mapFromPlane(double x, double y) const;

    /// Moves the target origin by (@p dx, @p dy).
    Q_INVOKABLE void translate(double dx, double dy, bool animated = false);
    /// Brings the content point (@p x, @p y) to the plane's centre at the target zoom.
    Q_INVOKABLE void centerOnPosition(double x, double y, bool animated = false);
    /// Centres the plane on the centre of @p item, which must lie inside the content item.
    Q_INVOKABLE void centerOnItem(QQuickItem* item, bool animated = false);
    /// Zoom 1 about the plane's centre.
    Q_INVOKABLE void resetZoom(bool animated = false);
    /// @p zoom about the plane's centre, not clamped to the zoom limits.
    Q_INVOKABLE void zoomTo(double zoom, bool animated = false);
    Q_INVOKABLE void zoomIn(bool animated = false);
    Q_INVOKABLE void zoomOut(bool animated = false);
    /// The target zoom times @p deltaZoom, clamped, about the plane's centre.
    Q_INVOKABLE void zoomBy(double deltaZoom, bool animated = false);
    /// The target zoom times @p deltaZoom, clamped, about the plane point (@p x, @p y).
    Q_INVOKABLE void zoomOn(double deltaZoom, double x, double y, bool animated = false);
    /// Fits the children rectangle, or resets to origin (0, 0) and zoom 1 when there are no children.
    Q_INVOKABLE void fitViewportToItems(bool animated = false, double percentage = 1.0);
    /// Makes @p area (content coordinates) fill the fraction @p percentage of the plane less its margins.
    Q_INVOKABLE void fitViewportToArea(const QRectF& area, bool animated = false, double percentage = 1.0);
    /// Brings the centre of @p area to the plane's centre, at a zoom of at least @p minimumZoom.
    Q_INVOKABLE void ensureAreaIsVisible(double minimumZoom, const QRectF& area, bool animated = false);
    /// Takes the content item's current position and scale as the targets, without writing the item.
    Q_INVOKABLE void interactionFinished();

Q_SIGNALS:
    void zoomIncrementChanged(double value);
    void minimumZoomChanged(double value);
    void maximumZoomChanged(double value);
    void targetZoomChanged(double value);
    void targetOriginXChanged(double value);
    void targetOriginYChanged(double value);
    void zoomChanged(double value);
    void originXChanged(double value);
    void originYChanged(double value);
    void contentItemChanged(QQuickItem* value);
    void automaticallyComputeBoundsChanged(bool value);
    void contentItemChildrenRectChanged(QRectF value);
    void visibleAreaChanged(QRectF value);
    void sceneBoundsChanged(QRectF value);
    void ignoreCubicBezierCurvesInBoundingBoxCalculationChanged(bool value);
    void ignoreNonVisibleItemsInBoundingBoxCalculationChanged(bool value);
    void fitAreaLeftMarginChanged(double value);
    void fitAreaTopMarginChanged(double value);
    void fitAreaRightMarginChanged(double value);
    void fitAreaBottomMarginChanged(double value);

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void updatePolish() override;

protected Q_SLOTS:
    void _oncontentItemDestroyed();

private:
    Q_DISABLE_COPY_MOVE(WorkspacePlane)

    void _connectToContentItem();
    void _disconnectFromContentItem();
    void _onContentItemTransformChanged();
    void _onContentItemChildrenRectChanged();

    /// Moves the content item towards origin (@p x, @p y), and zoom @p zoom when @p withZoom.
    void _applyTarget(double x, double y, bool withZoom, double zoom, bool animated);
    /// Writes the three targets into the content item, bypassing behaviours.
    void _writeTargetsImmediately();
    /// Zoom @p zoom about the plane point (@p px, @p py).
    void _zoomAboutPoint(double zoom, double px, double py, bool animated);
    void _zoomAboutCenter(double zoom, bool animated);
    void _reclampTargetZoom();
    void _storeMargin(double& member, double value, void (WorkspacePlane::*signal)(double));

    void _computeContentItemChildrenRect();
    void _updateVisibleArea();
    void _updateVisibleAreaAndSceneBounds();
    QRectF _computedVisibleArea() const;
    bool _planeSizeIsEmpty() const;

    double _zoomIncrement = 1.2;
    double _minimumZoom = 0.12;
    double _maximumZoom = 4.0;
    double _targetZoom = 1.0;
    double _targetOriginX = 0.0;
    double _targetOriginY = 0.0;
    double _zoom = 1.0;
    double _originX = 0.0;
    double _originY = 0.0;
    QQuickItem* _contentItem = nullptr;
    bool _automaticallyComputeBounds = false;
    QRectF _contentItemChildrenRect;
    QRectF _visibleArea;
    QRectF _sceneBounds;
    bool _ignoreCubicBezierCurves = true;
    bool _ignoreNonVisibleItems = false;
    double _fitAreaLeftMargin = 0.0;
    double _fitAreaTopMargin = 0.0;
    double _fitAreaRightMargin = 0.0;
    double _fitAreaBottomMargin = 0.0;

    bool _dataNeedsUpdate = true;
    QMetaObject::Connection _contentXConnection;
    QMetaObject::Connection _contentYConnection;
    QMetaObject::Connection _contentScaleConnection;
    QMetaObject::Connection _contentDestroyedConnection;
    QMetaObject::Connection _contentChildrenRectConnection;
};

#endif // WORKSPACEPLANE_H
