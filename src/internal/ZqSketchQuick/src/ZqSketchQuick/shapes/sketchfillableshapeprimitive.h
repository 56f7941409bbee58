#ifndef SKETCHFILLABLESHAPEPRIMITIVE_H
#define SKETCHFILLABLESHAPEPRIMITIVE_H

#include <ZqSketchQuick/shapes/sketchshapeprimitive.h>

/**
 * @brief A sketch shape with an interior: fill colour, opacity and rule, a
 * fill mesh drawn below the border mesh and a fill hit-test path.
 *
 * Subclasses build a closed outline in _updateFillPath().
 */
class ZQSKETCHQUICK_EXPORT SketchFillableShapePrimitive : public SketchShapePrimitive
{
    Q_OBJECT

    Q_PROPERTY(double fillTriangulationScaleFactor READ fillTriangulationScaleFactor WRITE setfillTriangulationScaleFactor NOTIFY fillTriangulationScaleFactorChanged)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setfillColor NOTIFY fillColorChanged)
    Q_PROPERTY(double fillOpacity READ fillOpacity WRITE setfillOpacity NOTIFY fillOpacityChanged)
    Q_PROPERTY(Qt::FillRule fillRule READ fillRule WRITE setfillRule NOTIFY fillRuleChanged)

public:
    explicit SketchFillableShapePrimitive(QQuickItem* parent = nullptr);
    ~SketchFillableShapePrimitive() override;

    double fillTriangulationScaleFactor() const { return m_fillTriangulationScaleFactor; }
    QColor fillColor() const { return m_fillColor; }
    double fillOpacity() const { return m_fillOpacity; }
    Qt::FillRule fillRule() const { return m_fillRule; }

    void setfillTriangulationScaleFactor(double value); ///< at least 0.1
    void setfillColor(const QColor& value);
    void setfillOpacity(double value); ///< clamped to [0, 1]
    void setfillRule(Qt::FillRule value);

    /// The outline, widened by hitTestAreaMargin when useAdvancedContains is set.
    const QPainterPath& fillHitTestPath() const { return m_fillHitTestPath; }

    /// True when the fill colour is visible and the fill opacity is not 0.
    bool isFilled() const;

    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

Q_SIGNALS:
    void fillTriangulationScaleFactorChanged();
    void fillColorChanged();
    void fillOpacityChanged();
    void fillRuleChanged();

protected:
    bool _advancedContains(const QPointF& point) const override;
    void _updatePolish() override;
    void _postUpdateFillPath() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

    void updateFillGeometryNodes();
    void updateFillMaterials();
    void updateFillOpacity();
    void updateFillRule();

private:
    void _rebuildFillHitTestPath();

    double m_fillTriangulationScaleFactor = DEFAULT_TRIANGULATION_SCALE_FACTOR;
    QColor m_fillColor = Qt::white;
    double m_fillOpacity = 1.0;
    Qt::FillRule m_fillRule = Qt::OddEvenFill;

    QPainterPath m_fillHitTestPath;
    bool m_fillRuleDirty = false;
    bool m_fillGeometryDirty = true;
    bool m_fillMaterialDirty = true;
    bool m_fillOpacityDirty = true;
};

#endif // SKETCHFILLABLESHAPEPRIMITIVE_H
