#ifndef ZQLINE_H
#define ZQLINE_H

#include <QColor>
#include <QQuickItem>

#include <ZqQuick/zqquick_export.h>

/**
 * @brief QML element "ZqLine": one straight segment from (x1, y1) to (x2, y2), in item
 * coordinates, drawn as a single flat-colour triangle strip.
 *
 * The lightest shape: no antialiasing band, no fuzzy contour, no hit test of its own
 * (contains() is the item's rectangle), and the item's size does not follow the
 * segment. The strip is rebuilt in updatePaintNode() when a geometric property changed;
 * a colour change only refreshes the material. Changes made while hidden are drawn
 * as soon as the item is shown again.
 */
class ZQQUICK_EXPORT ZqLine : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QColor stroke READ stroke WRITE setstroke NOTIFY strokeChanged)
    Q_PROPERTY(double strokeWidth READ strokeWidth WRITE setstrokeWidth NOTIFY strokeWidthChanged)
    Q_PROPERTY(Qt::PenCapStyle strokeLineCap READ strokeLineCap WRITE setstrokeLineCap NOTIFY strokeLineCapChanged)
    Q_PROPERTY(double x1 READ x1 WRITE setx1 NOTIFY x1Changed)
    Q_PROPERTY(double y1 READ y1 WRITE sety1 NOTIFY y1Changed)
    Q_PROPERTY(double x2 READ x2 WRITE setx2 NOTIFY x2Changed)
    Q_PROPERTY(double y2 READ y2 WRITE sety2 NOTIFY y2Changed)

public:
    explicit ZqLine(QQuickItem* parent = nullptr);

    const QColor& stroke() const { return _stroke; }
    double strokeWidth() const { return _strokeWidth; }
    Qt::PenCapStyle strokeLineCap() const { return _strokeLineCap; }
    double x1() const { return _x1; }
    double y1() const { return _y1; }
    double x2() const { return _x2; }
    double y2() const { return _y2; }

    void setstroke(const QColor& stroke);
    void setstrokeWidth(double strokeWidth);
    void setstrokeLineCap(Qt::PenCapStyle strokeLineCap);
    void setx1(double x1);
    void sety1(double y1);
    void setx2(double x2);
    void sety2(double y2);

Q_SIGNALS:
    void strokeChanged();
    void strokeWidthChanged();
    void strokeLineCapChanged();
    void x1Changed();
    void y1Changed();
    void x2Changed();
    void y2Changed();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

    /// Marks the strip for rebuilding and repaints when visible.
    void updateGeometryNodes();
    /// Marks the colour for reapplying and repaints when visible.
    void updateMaterials();

private:
    bool _setCoordinate(double& member, double value);

    QColor _stroke = Qt::black;
    double _strokeWidth = 2.0;
    Qt::PenCapStyle _strokeLineCap = Qt::FlatCap;
    double _x1 = 0.0;
    double _y1 = 0.0;
    double _x2 = 0.0;
    double _y2 = 0.0;
    bool _geometryNodesDirty = true;
    bool _materialsDirty = true;
};

#endif // ZQLINE_H
