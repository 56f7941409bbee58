#ifndef SKETCHSHAPEPRIMITIVE_H
#define SKETCHSHAPEPRIMITIVE_H

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QQuickItem>

#include <ZqSketchQuick/shapes/sketchborderposition.h>
#include <ZqSketchQuick/zqsketchquick_export.h>

/**
 * @brief Base of the sketch vector shapes: outline, border and hit testing.
 *
 * A subclass builds the outline (the fill path, item coordinates) in
 * _updateFillPath(). The base derives the border area from it with a path
 * stroker, placed inside, centred on or outside a closed outline, keeps the
 * hit-test paths and draws the border as one triangle mesh.
 *
 * Setters never compute: they record what became stale in dirty flags and
 * schedule a polish and an update only when the item is complete and visible.
 * Paths are built in the polish step; updatePaintNode() only copies the
 * results into scene-graph nodes.
 */
class ZQSKETCHQUICK_EXPORT SketchShapePrimitive : public QQuickItem
{
    Q_OBJECT

    Q_PROPERTY(double borderTriangulationScaleFactor READ borderTriangulationScaleFactor WRITE setborderTriangulationScaleFactor NOTIFY borderTriangulationScaleFactorChanged)
    Q_PROPERTY(SketchBorderPosition::Value borderPosition READ borderPosition WRITE setborderPosition NOTIFY borderPositionChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setborderColor NOTIFY borderColorChanged)
    Q_PROPERTY(double borderOpacity READ borderOpacity WRITE setborderOpacity NOTIFY borderOpacityChanged)
    Q_PROPERTY(double borderWidth READ borderWidth WRITE setborderWidth NOTIFY borderWidthChanged)
    Q_PROPERTY(Qt::PenCapStyle borderLineCap READ borderLineCap WRITE setborderLineCap NOTIFY borderLineCapChanged)
    Q_PROPERTY(Qt::PenJoinStyle borderLineJoin READ borderLineJoin WRITE setborderLineJoin NOTIFY borderLineJoinChanged)
    Q_PROPERTY(double borderMiterLimit READ borderMiterLimit WRITE setborderMiterLimit NOTIFY borderMiterLimitChanged)
    Q_PROPERTY(QString borderDashPattern READ borderDashPattern WRITE setborderDashPattern NOTIFY borderDashPatternChanged)
    Q_PROPERTY(double borderDashOffset READ borderDashOffset WRITE setborderDashOffset NOTIFY borderDashOffsetChanged)
    Q_PROPERTY(double length READ length NOTIFY lengthChanged)
    Q_PROPERTY(bool useAdvancedContains READ useAdvancedContains WRITE setuseAdvancedContains NOTIFY useAdvancedContainsChanged)
    Q_PROPERTY(double hitTestAreaMargin READ hitTestAreaMargin WRITE sethitTestAreaMargin NOTIFY hitTestAreaMarginChanged)

public:
    static constexpr double DEFAULT_TRIANGULATION_SCALE_FACTOR = 2.0;

    explicit SketchShapePrimitive(QQuickItem* parent = nullptr);
    ~SketchShapePrimitive() override;

    double borderTriangulationScaleFactor() const { return m_borderTriangulationScaleFactor; }
    SketchBorderPosition::Value borderPosition() const { return m_borderPosition; }
    QColor borderColor() const { return m_borderColor; }
    double borderOpacity() const { return m_borderOpacity; }
    double borderWidth() const { return m_borderWidth; }
    Qt::PenCapStyle borderLineCap() const { return m_borderLineCap; }
    Qt::PenJoinStyle borderLineJoin() const { return m_borderLineJoin; }
    double borderMiterLimit() const { return m_borderMiterLimit; }
    QString borderDashPattern() const { return m_borderDashPattern; }
    double borderDashOffset() const { return m_borderDashOffset; }
    double length() const { return m_fillPath.length(); }
    bool useAdvancedContains() const { return m_useAdvancedContains; }
    double hitTestAreaMargin() const { return m_hitTestAreaMargin; }

    void setborderTriangulationScaleFactor(double value); ///< at least 0.1
    void setborderPosition(SketchBorderPosition::Value value);
    void setborderColor(const QColor& value);
    void setborderOpacity(double value); ///< clamped to [0, 1]
    void setborderWidth(double value); ///< at least 0
    void setborderLineCap(Qt::PenCapStyle value);
    void setborderLineJoin(Qt::PenJoinStyle value);
    void setborderMiterLimit(double value); ///< at least 0
    void setborderDashPattern(const QString& value);
    void setborderDashOffset(double value);
    void setuseAdvancedContains(bool value);
    void sethitTestAreaMargin(double value); ///< at least 0

    /// The outline, the border area and the border's hit-test band as built
    /// by the last polish.
    const QPainterPath& fillPath() const { return m_fillPath; }
    const QPainterPath& strokePath() const { return m_strokePath; }
    const QPainterPath& strokeHitTestPath() const { return m_strokeHitTestPath; }

    /// True when the border colour is visible and the border opacity and
    /// width are not 0.
    bool isStroked() const;

    /// Builds the outline at once when it is stale.
    void computeGeometry();

    /// Without useAdvancedContains the bounding rectangle; with it the
    /// precise test of advancedContains().
    bool contains(const QPointF& point) const override;

    /// Precise test against the hit-test paths, whatever useAdvancedContains.
    Q_INVOKABLE virtual bool advancedContains(const QPointF& point) const;

    /// Public so that the paths and meshes can be built on demand (tests,
    /// off-window use).
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

    /// SVG number-list syntax: numbers separated by white space and at most
    /// one comma; parsing stops at the first other character.
    static QList<double> parseNumbersList(const QString& text);

    /// Outline closed: first and last elements at the same point. Only a
    /// closed outline places its border inside or outside.
    static bool isClosedPath(const QPainterPath& path);

Q_SIGNALS:
    void borderTriangulationScaleFactorChanged();
    void borderPositionChanged();
    void borderColorChanged();
    void borderOpacityChanged();
    void borderWidthChanged();
    void borderLineCapChanged();
    void borderLineJoinChanged();
    void borderMiterLimitChanged();
    void borderDashPatternChanged();
    void borderDashOffsetChanged();
    void lengthChanged();
    void useAdvancedContainsChanged();
    void hitTestAreaMarginChanged();

protected:
    virtual bool _isInsideExtendedBoundingBox(const QPointF& point) const;
    virtual bool _advancedContains(const QPointF& point) const;
    virtual void _updatePolish();
    /// Builds m_fillPath from the item's properties and size.
    virtual void _updateFillPath() = 0;
    virtual void _postUpdateFillPath();

    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

    void updateFillPath();
    void updateFillHitTestPath();
    void updateStrokePath();
    void updateStrokeHitTestPath();
    void updateStrokeGeometryNodes();
    void updateStrokeMaterials();
    void updateStrokeOpacity();

    /// Complete and visible: only then are polish and update scheduled.
    bool updateIsUseful() const;

    void _rebuildStrokePath();
    void _rebuildStrokeHitTestPath();

    /// Union of @p path and a band of @p distance around it (round caps and joins).
    static QPainterPath _expandPath(const QPainterPath& path, double distance);

    QPainterPath m_fillPath;
    QPainterPath m_strokePath;
    QPainterPath m_strokeHitTestPath;

    bool m_fillPathDirty = false;
    bool m_fillHitTestPathDirty = false;
    bool m_strokePathDirty = false;
    bool m_strokeHitTestPathDirty = false;
    bool m_strokeGeometryDirty = true;
    bool m_strokeMaterialDirty = true;
    bool m_strokeOpacityDirty = true;

private:
    /// Width, cap, join, miter limit and the border's dashes (in units of @p width).
    void _applyStrokerStyle(class QPainterPathStroker& stroker, double width) const;

    double m_borderTriangulationScaleFactor = DEFAULT_TRIANGULATION_SCALE_FACTOR;
    SketchBorderPosition::Value m_borderPosition = SketchBorderPosition::Center;
    QColor m_borderColor = Qt::black;
    double m_borderOpacity = 1.0;
    double m_borderWidth = 1.0;
    Qt::PenCapStyle m_borderLineCap = Qt::FlatCap;
    Qt::PenJoinStyle m_borderLineJoin = Qt::SvgMiterJoin;
    double m_borderMiterLimit = 4.0;
    QString m_borderDashPattern;
    double m_borderDashOffset = 0.0;
    bool m_useAdvancedContains = false;
    double m_hitTestAreaMargin = 0.0;
};

#endif // SKETCHSHAPEPRIMITIVE_H
