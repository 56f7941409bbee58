#ifndef LOZENGE_H
#define LOZENGE_H

#include <QColor>
#include <QQuickItem>
#include <QSGGeometryNode>
#include <QSGNode>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Scene-graph node of a lozenge: the shadow (vertex colours, empty until a radius
 * is set) below the diamond (a four-vertex strip in a flat colour).
 */
class TARNELFRAMEWORK_EXPORT LozengeNode : public QSGNode
{
public:
    LozengeNode();
    ~LozengeNode() override;

    QSGGeometryNode& fillNode() { return _fillNode; }
    QSGGeometryNode& shadowNode() { return _shadowNode; }

private:
    QSGGeometryNode _fillNode;
    QSGGeometryNode _shadowNode;
};

/**
 * @brief A diamond inscribed in the item (its corners at the middles of the sides) in
 * one `color`, with an optional soft shadow `fuzzyRadius` wide around it: the
 * connection points and link markers of triggers on the canvas.
 *
 * The shadow is a fixed strip built from the diamond's corners, or, with
 * `fuzzyHighRenderingQuality`, the offset band of the shapes around the diamond; a
 * zero-sized lozenge gets a small diamond of shadow around its origin. A resize
 * rewrites the diamond and its shadow, a change of the shadow's properties only the
 * shadow, a colour change only the material. The hit test is the item's rectangle.
 */
class TARNELFRAMEWORK_EXPORT Lozenge : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setcolor NOTIFY colorChanged)
    Q_PROPERTY(QColor fuzzyColor READ fuzzyColor WRITE setfuzzyColor NOTIFY fuzzyColorChanged)
    Q_PROPERTY(double fuzzyRadius READ fuzzyRadius WRITE setfuzzyRadius NOTIFY fuzzyRadiusChanged)
    Q_PROPERTY(bool fuzzyHighRenderingQuality READ fuzzyHighRenderingQuality WRITE setfuzzyHighRenderingQuality
                   NOTIFY fuzzyHighRenderingQualityChanged)

public:
    explicit Lozenge(QQuickItem* parent = nullptr);
    ~Lozenge() override;

    const QColor& color() const { return _color; }
    void setcolor(const QColor& color);
    const QColor& fuzzyColor() const { return _fuzzyColor; }
    void setfuzzyColor(const QColor& color);
    double fuzzyRadius() const { return _fuzzyRadius; }
    /// Stores 0 for a negative value (0: no shadow).
    void setfuzzyRadius(double value);
    bool fuzzyHighRenderingQuality() const { return _fuzzyHighRenderingQuality; }
    void setfuzzyHighRenderingQuality(bool value);

Q_SIGNALS:
    void colorChanged();
    void fuzzyColorChanged();
    void fuzzyRadiusChanged();
    void fuzzyHighRenderingQualityChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

    /// Each marks its part stale and repaints a complete, visible item.
    void _updateGeometryNodes();
    void _updateMaterials();
    void _updateShadow();

    QColor _color = QColor(Qt::black);
    QColor _fuzzyColor = QColor(0, 0, 0, 55);
    double _fuzzyRadius = 0.0;
    bool _fuzzyHighRenderingQuality = false;
    bool _geometryNodesDirty = true;
    bool _shadowDirty = false;
    bool _materialsDirty = true;

private:
    bool _hasShadow() const;
    void _repaint();
    void _writeShadow(LozengeNode& node);
};

#endif // LOZENGE_H
