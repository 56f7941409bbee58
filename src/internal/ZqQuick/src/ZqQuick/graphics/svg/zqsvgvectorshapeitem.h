/*
 * Declares the hit-test interface, the stroked base item and its fillable subclass. A concrete
 * shape supplies _updateFillPath() and calls updateFillPath() when its geometry changes; the base
 * classes derive the other paths and fill the scene graph node. Paths and dirty flags are shared
 * protected state: setters raise flags, the polish phase clears those of the paths and
 * updatePaintNode() clears those of the node. An override of a polish or paint hook takes over the
 * flag handling of the version it replaces.
 */
#ifndef ZQSVGVECTORSHAPEITEM_H
#define ZQSVGVECTORSHAPEITEM_H

#include <algorithm>

#include <QColor>
#include <QPainterPath>
#include <QQuickItem>
#include <QVariant>

#include <ZqQuick/zqquick_export.h>

/// Hit-test settings shared by the vector SVG shapes and their groups.
class ZQQUICK_EXPORT ZqSvgVectorInterface
{
public:
    // The interface is not a QObject, so an item is asked for it with dynamic_cast and not with
    // qobject_cast.
    virtual ~ZqSvgVectorInterface() = default;
    virtual void setuseAdvancedContains(bool value) = 0;
    virtual void sethitTestAreaMargin(double value) = 0;
};

/**
 * @brief Base of the vector SVG shapes: a subclass builds the fill path (the shape's
 * outline in item coordinates); this base derives the stroke outline with the SVG
 * stroke attributes, widened copies for hit testing, and draws the stroke.
 *
 * Paths are rebuilt in the polish phase only, nodes in updatePaintNode only; nothing is
 * recomputed while the item is hidden or incomplete.
 */
class ZQQUICK_EXPORT ZqSvgVectorShapeItem : public QQuickItem, public ZqSvgVectorInterface
{
    Q_OBJECT
    Q_PROPERTY(QColor stroke READ stroke WRITE setstroke NOTIFY strokeChanged)
    Q_PROPERTY(double strokeOpacity READ strokeOpacity WRITE setstrokeOpacity NOTIFY strokeOpacityChanged)
    Q_PROPERTY(double strokeWidth READ strokeWidth WRITE setstrokeWidth NOTIFY strokeWidthChanged)
    Q_PROPERTY(Qt::PenCapStyle strokeLineCap READ strokeLineCap WRITE setstrokeLineCap NOTIFY strokeLineCapChanged)
    Q_PROPERTY(
        Qt::PenJoinStyle strokeLineJoin READ strokeLineJoin WRITE setstrokeLineJoin NOTIFY strokeLineJoinChanged)
    Q_PROPERTY(double strokeMiterLimit READ strokeMiterLimit WRITE setstrokeMiterLimit NOTIFY strokeMiterLimitChanged)
    Q_PROPERTY(QString strokeDashArray READ strokeDashArray WRITE setstrokeDashArray NOTIFY strokeDashArrayChanged)
    Q_PROPERTY(double strokeDashOffset READ strokeDashOffset WRITE setstrokeDashOffset NOTIFY strokeDashOffsetChanged)
    Q_PROPERTY(double strokeTriangulationScaleFactor READ strokeTriangulationScaleFactor WRITE
                   setstrokeTriangulationScaleFactor NOTIFY strokeTriangulationScaleFactorChanged)
    Q_PROPERTY(double length READ length NOTIFY lengthChanged)
    Q_PROPERTY(QVariant updatePointAt READ updatePointAt NOTIFY updatePointAtChanged)
    Q_PROPERTY(bool useAdvancedContains READ useAdvancedContains WRITE setuseAdvancedContains NOTIFY
                   useAdvancedContainsChanged)
    Q_PROPERTY(
        double hitTestAreaMargin READ hitTestAreaMargin WRITE sethitTestAreaMargin NOTIFY hitTestAreaMarginChanged)

public:
    static const double VECTOR_SHAPE_MINIMUM_IMPLICIT_WIDTH;
    static const double VECTOR_SHAPE_MINIMUM_IMPLICIT_HEIGHT;
    // Start value of both the stroke and the fill triangulation factor.
    static const double VECTOR_SHAPE_DEFAULT_TRIANGULATION_SCALE_FACTOR;

    explicit ZqSvgVectorShapeItem(QQuickItem* parent = nullptr);
    ~ZqSvgVectorShapeItem() override = default;

    QColor stroke() const { return _stroke; }
    double strokeOpacity() const { return _strokeOpacity; }
    double strokeWidth() const { return _strokeWidth; }
    Qt::PenCapStyle strokeLineCap() const { return _strokeLineCap; }
    Qt::PenJoinStyle strokeLineJoin() const { return _strokeLineJoin; }
    double strokeMiterLimit() const { return _strokeMiterLimit; }
    QString strokeDashArray() const { return _strokeDashArray; }
    double strokeDashOffset() const { return _strokeDashOffset; }
    double strokeTriangulationScaleFactor() const { return _strokeTriangulationScaleFactor; }
    // This class does not write the value; what counts is its notify signal, which makes QML
    // bindings that mention the property call pointAt() again.
    QVariant updatePointAt() const { return _updatePointAt; }
    bool useAdvancedContains() const { return _useAdvancedContains; }
    double hitTestAreaMargin() const { return _hitTestAreaMargin; }
    // Measures the fill path as last built. A pending geometry change shows after the next polish
    // or a call of computeGeometry().
    double length() const;

    void setstroke(const QColor& value);
    void setstrokeOpacity(double value);
    void setstrokeWidth(double value);
    void setstrokeLineCap(Qt::PenCapStyle value);
    void setstrokeLineJoin(Qt::PenJoinStyle value);
    void setstrokeMiterLimit(double value);
    void setstrokeDashArray(const QString& value);
    void setstrokeDashOffset(double value);
    void setstrokeTriangulationScaleFactor(double value);
    void setuseAdvancedContains(bool value) override;
    void sethitTestAreaMargin(double value) override;

    // The percent is a fraction of the length from 0 to 1; an empty path gives (0, 0).
    Q_INVOKABLE QPointF pointAt(double percent, QVariant extraQmlArgumentToForceUpdates = QVariant()) const;

    bool contains(const QPointF& point) const override;
    // Tests the outline whether or not useAdvancedContains is set, in contrast to contains(),
    // which falls back to the item rectangle.
    virtual bool advancedContains(const QPointF& point) const;

    /// Builds the fill path now if it is pending, without waiting for the polish phase.
    void computeGeometry();

    bool isStroked() const;
    bool updateIsUseful() const;

    // These references point at members that the next polish may overwrite, so a caller that needs
    // a path for longer should copy it.
    const QPainterPath& fillPath() const { return _fillPath; }
    const QPainterPath& strokePath() const { return _strokePath; }
    const QPainterPath& strokeHitTestPath() const { return _strokeHitTestPath; }

signals:
    void strokeChanged();
    void strokeOpacityChanged();
    void strokeWidthChanged();
    void strokeLineCapChanged();
    void strokeLineJoinChanged();
    void strokeMiterLimitChanged();
    void strokeDashArrayChanged();
    void strokeDashOffsetChanged();
    void strokeTriangulationScaleFactorChanged();
    void useAdvancedContainsChanged();
    void hitTestAreaMarginChanged();
    void updatePointAtChanged();
    void lengthChanged();

protected slots:
    void _onClipChanged();

protected:
    // Quick rejection before the path test; the box is the item rectangle widened by half the
    // stroke and the margin.
    virtual bool _isInsideExtendedBoundingBox(const QPointF& point) const;
    virtual bool _advancedContains(const QPointF& point) const;
    // An override must build the fill path first, then the stroke path, then the hit-test paths,
    // as each raises the flags of what depends on it.
    virtual void _updatePolish();
    virtual void updateAntialiasing();
    /// Builds _fillPath, the shape's outline in item coordinates.
    virtual void _updateFillPath() = 0;
    // Runs right after _updateFillPath(). An override must lower _fillPathDirty, or the outline
    // would be rebuilt at each polish, and must raise _strokePathDirty, or the stroke would keep
    // its old shape.
    virtual void _postUpdateFillPath();
    /// The largest scale at which the item's outlines are triangulated.
    virtual double _largestTriangulationScaleFactor() const { return _strokeTriangulationScaleFactor; }

    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void updatePolish() override;

    void updateFillPath();
    void updateFillHitTestPath();
    void updateStrokePath();
    void updateStrokeHitTestPath();
    void updateStrokeGeometryNodes();
    void updateStrokeMaterials();
    void updateStrokeOpacity();

    bool _needToComputeFineGrainedHitTestPaths() const;
    // Both expect _fillPath to be up to date, which is why the polish calls computeGeometry()
    // before them.
    void _updateStrokePath();
    void _updateStrokeHitTestPath();
    /// Sets the flags, then polish and/or update when useful.
    void _request(bool polishItem, bool updateItem);

    QColor _stroke;
    double _strokeOpacity = 1;
    double _strokeWidth = 1;
    // Flat cap, miter join and a limit of 4 are the initial values SVG defines for a stroke.
    Qt::PenCapStyle _strokeLineCap = Qt::FlatCap;
    Qt::PenJoinStyle _strokeLineJoin = Qt::SvgMiterJoin;
    double _strokeMiterLimit = 4;
    // Kept as the SVG text and parsed on each stroking; the lengths are in user units, not in
    // stroke widths.
    QString _strokeDashArray;
    double _strokeDashOffset = 0;
    double _strokeTriangulationScaleFactor = VECTOR_SHAPE_DEFAULT_TRIANGULATION_SCALE_FACTOR;
    QVariant _updatePointAt;
    bool _useAdvancedContains = false;
    double _hitTestAreaMargin = 0;

    // The path flags start lowered, so nothing is built until a subclass calls updateFillPath().
    // The polish phase clears them.
    bool _fillPathDirty = false;
    bool _fillHitTestPathDirty = false;
    bool _strokePathDirty = false;
    bool _strokeHitTestPathDirty = false;
    // The render flags start raised because no node exists yet; updatePaintNode() clears them one
    // by one as it sends the values.
    bool _strokeGeometryDirty = true;
    bool _strokeMaterialDirty = true;
    bool _strokeOpacityDirty = true;

    // Serves as the fill area and as the centre line of the stroke, so it is needed even by shapes
    // without a fill.
    QPainterPath _fillPath;
    QPainterPath _strokePath;
    // Equals _strokePath unless a margin applies, in which case it is a wider stroke of the same
    // outline.
    QPainterPath _strokeHitTestPath;
    // Read when a node is created, so changing it has no effect on an existing node.
    bool _useUIntIndices = false;

private:
    void _strokeFromPath(QPainterPath& target, double width) const;
};

/// Vector SVG shape with a fill under its stroke.
class ZQQUICK_EXPORT ZqSvgVectorFillableShapeItem : public ZqSvgVectorShapeItem
{
    Q_OBJECT
    Q_PROPERTY(QColor fill READ fill WRITE setfill NOTIFY fillChanged)
    Q_PROPERTY(double fillOpacity READ fillOpacity WRITE setfillOpacity NOTIFY fillOpacityChanged)
    Q_PROPERTY(Qt::FillRule fillRule READ fillRule WRITE setfillRule NOTIFY fillRuleChanged)
    Q_PROPERTY(double fillTriangulationScaleFactor READ fillTriangulationScaleFactor WRITE
                   setfillTriangulationScaleFactor NOTIFY fillTriangulationScaleFactorChanged)

public:
    explicit ZqSvgVectorFillableShapeItem(QQuickItem* parent = nullptr);
    ~ZqSvgVectorFillableShapeItem() override = default;

    QColor fill() const { return _fill; }
    double fillOpacity() const { return _fillOpacity; }
    Qt::FillRule fillRule() const { return _fillRule; }
    double fillTriangulationScaleFactor() const { return _fillTriangulationScaleFactor; }

    void setfill(const QColor& value);
    void setfillOpacity(double value);
    void setfillRule(Qt::FillRule value);
    void setfillTriangulationScaleFactor(double value);

    bool isFilled() const;
    // The filled area used for hit testing, grown by the margin when fine-grained testing is on.
    const QPainterPath& fillHitTestPath() const { return _fillHitTestPath; }

signals:
    void fillChanged();
    void fillOpacityChanged();
    void fillRuleChanged();
    void fillTriangulationScaleFactorChanged();

protected:
    bool _advancedContains(const QPointF& point) const override;
    void _updatePolish() override;
    void updateAntialiasing() override;
    // Replaces the base version, because the fill flags must be up before lengthChanged() and
    // updatePointAtChanged() are emitted.
    void _postUpdateFillPath() override;
    double _largestTriangulationScaleFactor() const override
    {
        // Fill and stroke start from the same outline, so it has to stay in range at the larger
        // factor: with 2 and 5 the check uses 5.
        return std::max(_fillTriangulationScaleFactor, _strokeTriangulationScaleFactor);
    }
    // Works with a node type that holds fill and stroke together, so it does not call the base
    // version.
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

    void updateFillGeometryNodes();
    void updateFillMaterials();
    void updateFillOpacity();
    void updateFillRule();
    void _updateFillHitTestPath();

    QColor _fill;
    double _fillOpacity = 1;
    // Winding fill corresponds to SVG's initial nonzero rule. It differs from the default of
    // QPainterPath, so it has to be set on each built path.
    Qt::FillRule _fillRule = Qt::WindingFill;
    double _fillTriangulationScaleFactor = VECTOR_SHAPE_DEFAULT_TRIANGULATION_SCALE_FACTOR;
    // Starts lowered because there is no path to apply the rule to; the first build of the outline
    // raises it.
    bool _fillRuleDirty = false;
    bool _fillGeometryDirty = true;
    bool _fillMaterialDirty = true;
    bool _fillOpacityDirty = true;
    QPainterPath _fillHitTestPath;
};

#endif // ZQSVGVECTORSHAPEITEM_H
