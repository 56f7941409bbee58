#ifndef SYSTEMVIEWBASERESIZABLEGROUPINSTANCE_H
#define SYSTEMVIEWBASERESIZABLEGROUPINSTANCE_H

#include <QRectF>
#include <QSizeF>

#include <TarnelFramework/document/views/systemviewbasegroupinstance.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief A group drawn as a box that shows its content inside margins at a
 * content scale of at most 1.
 *
 * A point p of the content space lies at p × contentScale + (left margin,
 * top margin) of the box's local space. The box stays large enough for its
 * content (measured from the content origin to the children's right and
 * bottom edges, never below the group minimum). While a child is dragged
 * beyond the left or top edge the box grows that way and the whole content
 * shifts so that it keeps its place in the parent; the growth is given back
 * when the child returns within the same drag. Resizing from the top or left
 * edge re-anchors the content; resizing from a corner zooms it.
 */
class TARNELFRAMEWORK_EXPORT SystemViewBaseResizableGroupInstance : public SystemViewBaseGroupInstance
{
    Q_OBJECT
    Q_PROPERTY(double contentTopMargin READ contentTopMargin NOTIFY contentTopMarginChanged)
    Q_PROPERTY(double contentBottomMargin READ contentBottomMargin NOTIFY contentBottomMarginChanged)
    Q_PROPERTY(double contentLeftMargin READ contentLeftMargin NOTIFY contentLeftMarginChanged)
    Q_PROPERTY(double contentRightMargin READ contentRightMargin NOTIFY contentRightMarginChanged)

public:
    static const QString JSON_KEY_CHILDREN_VIEWPORT;
    static const QString JSON_KEY_CHILDREN_VIEWPORT_WIDTH;
    static const QString JSON_KEY_CHILDREN_VIEWPORT_HEIGHT;

    /// A box of 250 × 100 at content scale 0.5, margins 5, minimum 80 × 80.
    SystemViewBaseResizableGroupInstance(const QString& uuid, QObject* parent = nullptr);
    ~SystemViewBaseResizableGroupInstance() override;

    double contentTopMargin() const { return _contentTopMargin; }
    double contentBottomMargin() const { return _contentBottomMargin; }
    double contentLeftMargin() const { return _contentLeftMargin; }
    double contentRightMargin() const { return _contentRightMargin; }
    /// Margins are at least 0.
    void setcontentTopMargin(double value);
    void setcontentBottomMargin(double value);
    void setcontentLeftMargin(double value);
    void setcontentRightMargin(double value);

    /// At most 1 (NaN becomes 1); there is no lower bound.
    void setcontentScale(double value);
    double groupMinimumWidth() const { return _groupMinimumWidth; }
    double groupMinimumHeight() const { return _groupMinimumHeight; }
    virtual double defaultGroupMinimumWidth() const { return 80; }
    virtual double defaultGroupMinimumHeight() const { return 80; }

    /// Grows the box to @p ratio (> 0).
    void ensureAspectRatio(double ratio);
    /// Grows the box so that its content area has @p ratio (> 0).
    void ensureContentAspectRatio(double ratio);
    /// The part of the content space shown inside the margins.
    QRectF getContentAreaViewport() const { return _getContentAreaViewport(); }
    /// The viewport of the children saved with the instance ("childrenViewport").
    const QRectF& childrenViewport() const { return _childrenViewport; }

    double defaultContentScale() const override { return 0.5; }
    double contentScale() const override { return _contentScale; }
    double contentScaleRelativeCoefficient() const override { return _contentScaleRelativeCoefficient; }
    bool cornerResizingPreservesAspectRatio() const override;
    bool otherResizingPreservesAspectRatio() const override { return false; }
    QJsonObject exportToJsonObject(bool includeChildren) const override;
    bool isRoot() const override { return false; }
    QRectF instancesBoundingBoxInContent() const override { return _childrenBoundingBox; }

    QRectF mapFromContent(const QRectF& rect) const override;
    QPointF mapFromContent(const QPointF& point) const override;
    /// A point of a box whose scale is 0 maps to the origin, a rectangle to a null one.
    QRectF mapToContent(const QRectF& rect) const override;
    QPointF mapToContent(const QPointF& point) const override;

    bool addInstances(const QList<SystemViewBaseInstance*>& instances) override;
    bool addInstance(SystemViewBaseInstance* instance) override;
    /// @p position is in the box's local space; the box grows as for a child drag.
    bool addInstanceAt(SystemViewBaseInstance* instance, const QPointF& position) override;
    bool addInstancesAt(const QList<SystemViewBaseInstance*>& instances, const QPointF& position) override;
    /// The last child leaving resets the content scale to its default.
    bool removeInstance(SystemViewBaseInstance* instance, bool deleteInstance) override;

Q_SIGNALS:
    void contentTopMarginChanged();
    void contentBottomMarginChanged();
    void contentLeftMarginChanged();
    void contentRightMarginChanged();

protected:
    /// Places the content inside the margins at the content scale.
    void _paintChildrenAndLinks(QPainter& painter, const SystemViewThemePalette& palette) const override;
    void _initGeometryFromJson(const QJsonObject& json, QList<JsonDocumentError>* errors,
                               const QString& jsonPath) override;
    bool _restoreSystemViewData(const QRectF& rect, double z, double contentScale) override;
    void _startResize(QQuickItem::TransformOrigin origin) override;
    void _resize(QQuickItem::TransformOrigin origin, double x, double y, double width, double height) override;
    void _finishResize(QQuickItem::TransformOrigin origin) override;
    bool _fitToContent() override;
    // A subscribed child's geometry changes: the group follows them.
    void _childGeometryChangesStarted() override;
    void _childGeometryChanged(const QRectF& newGeometry) override;
    void _childGeometryChangesFinished() override;
    /// Whether corner resizing keeps the aspect ratio depends on having children.
    void _onInstancesCountChanged() override { Q_EMIT cornerResizingPreservesAspectRatioChanged(); }

    /// Called when what the minimum height depends on changed.
    virtual void _updateMinimumHeight();

    /// Returns whether the scale changed; no geometry update.
    bool _setcontentScale(double value);
    /// The group minimum becomes at least its default; no signal, no geometry update.
    void _setGroupMinimumWidth(double value);
    void _setGroupMinimumHeight(double value);
    /// Minimum size, never below the group minimum; returns whether the size changed.
    bool _safeSetMinimumSize(double width, double height);
    bool _safeSetMinimumSize(const QSizeF& size) { return _safeSetMinimumSize(size.width(), size.height()); }
    /// (width, height) whose content area has @p ratio (> 0); unchanged when a side of that area is zero.
    QSizeF _fixSizeToPreserveContentAspectRatio(double width, double height, double ratio, bool grow) const;

    QSizeF _getContentAreaSize() const { return _getContentAreaSizeForSize(width(), height()); }
    QSizeF _getContentAreaSizeForSize(double width, double height) const;
    QRectF _getContentAreaViewport() const;
    QSizeF _getContentAreaMinimumSize() const;
    QSizeF _getSizeForContentArea(double width, double height) const;
    QSizeF _getSizeForContentArea(const QSizeF& size) const { return _getSizeForContentArea(size.width(), size.height()); }
    double _getWidthForContentAreaWidth(double width) const;
    double _getHeightForContentAreaHeight(double height) const;

    /// Recomputes the children's bounding box, then the geometry data.
    void _updateChildrenData(bool notify);
    /// Extends the bounding box with @p child (not null), then updates the geometry data.
    void _updateChildrenData(SystemViewBaseInstance* child, bool notify);
    void _updateChildrenData(const QList<SystemViewBaseInstance*>& children, bool notify);
    /**
     * @brief Applies the minimum size the content needs (growing the box) and
     * recomputes the children viewport, after any change of children, margins
     * or scale. A size change is announced with the geometry triple when
     * @p notify, else with geometryChanged() only.
     */
    void _updateGeometryData(bool notify);

    /// While set (by a subclass's constructor, which makes its rows and margins one by one), the minimum
    /// height and the geometry data are not recomputed: the constructor calls _updateMinimumHeight() once
    /// when it clears the flag.
    bool _holdsGeometryUpdates = false;

private:
    void _initGeometryData();
    void _uniteChildrenBoundingBox(const QRectF& rect);
    void _clearChildChangeState();
    void _translateChildren(double dx, double dy);
    /// Gives back growth made for a moving child, in the given directions.
    void _shrinkBackForChild(bool horizontal, bool vertical);
    QSizeF _growToRatio(double width, double height, double ratio) const;
    bool _geometryDiffers(const QRectF& before) const;

    double _contentTopMargin = 5;
    double _contentBottomMargin = 5;
    double _contentLeftMargin = 5;
    double _contentRightMargin = 5;
    double _contentScale = 0.5;
    double _contentScaleRelativeCoefficient = 1;
    double _groupMinimumWidth = 80;
    double _groupMinimumHeight = 80;
    bool _cornerResizePreservesContentRatio = false;
    double _contentRatioAtResizeStart = 0;
    QSizeF _contentAreaAtResizeStart;
    double _contentScaleAtResizeStart = 0;
    bool _grownForChild = false;
    QRectF _viewportAtChildChangeStart;
    double _contentShiftX = 0;
    double _contentShiftY = 0;
    double _aspectRatioAtChildChangeStart = 0;
    bool _movingChildren = false;
    QRectF _childrenViewport;
    QRectF _childrenBoundingBox;
};

#endif // SYSTEMVIEWBASERESIZABLEGROUPINSTANCE_H
