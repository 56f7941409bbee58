/*
 * Declares Qt Quick items for the basic SVG shapes, with their attributes as bindable properties.
 * Circle, ellipse and line can be driven by these attributes or by the item's size, as
 * useSvgGeometry selects; in the second case the attributes act as results and their signals
 * report each new fit. The rectangle has only its corner radii as attributes and takes the rest
 * from the item. A change of attribute, mode or size leads to the protected _updateFillPath(),
 * which refills the path held by the base class.
 */
#ifndef ZQSVGVECTORBASICSHAPEITEMS_H
#define ZQSVGVECTORBASICSHAPEITEMS_H

#include <ZqQuick/graphics/svg/zqsvgvectorshapeitem.h>

/**
 * @brief SVG circle. With useSvgGeometry the SVG attributes place and size the item;
 * without, the item's size drives the circle and its attributes are written back.
 */
class ZQQUICK_EXPORT ZqSvgVectorCircleItem : public ZqSvgVectorFillableShapeItem
{
    Q_OBJECT
    Q_PROPERTY(double centerX READ centerX WRITE setcenterX NOTIFY centerXChanged)
    Q_PROPERTY(double centerY READ centerY WRITE setcenterY NOTIFY centerYChanged)
    Q_PROPERTY(double radius READ radius WRITE setradius NOTIFY radiusChanged)
    Q_PROPERTY(bool useSvgGeometry READ useSvgGeometry WRITE setuseSvgGeometry NOTIFY useSvgGeometryChanged)

public:
    explicit ZqSvgVectorCircleItem(QQuickItem* parent = nullptr);

    double centerX() const { return _centerX; }
    double centerY() const { return _centerY; }
    double radius() const { return _radius; }
    bool useSvgGeometry() const { return _useSvgGeometry; }
    void setcenterX(double value);
    void setcenterY(double value);
    // Negative values are stored as 0.
    void setradius(double value);
    // The attributes keep their values at the switch to the SVG mode; at the switch back they are
    // replaced by those fitted to the item's size.
    void setuseSvgGeometry(bool value);

signals:
    // Emitted for written back values too, so a resize with the mode off can raise it without any
    // call from outside.
    void centerXChanged();
    void centerYChanged();
    void radiusChanged();
    void useSvgGeometryChanged();

protected:
    // In the SVG mode it also moves the item and sets its implicit size, so x and y should not be
    // bound elsewhere at the same time.
    void _updateFillPath() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    // In the SVG mode the centre is in the parent's coordinates; with the mode off it is in the
    // item's own, that is half its width and height.
    double _centerX = 0;
    double _centerY = 0;
    double _radius = 0;
    // Off at first, so a new item follows its size until the mode is turned on.
    bool _useSvgGeometry = false;
};

/// SVG ellipse; the two modes are those of the circle.
class ZQQUICK_EXPORT ZqSvgVectorEllipseItem : public ZqSvgVectorFillableShapeItem
{
    Q_OBJECT
    Q_PROPERTY(double centerX READ centerX WRITE setcenterX NOTIFY centerXChanged)
    Q_PROPERTY(double centerY READ centerY WRITE setcenterY NOTIFY centerYChanged)
    Q_PROPERTY(double radiusX READ radiusX WRITE setradiusX NOTIFY radiusXChanged)
    Q_PROPERTY(double radiusY READ radiusY WRITE setradiusY NOTIFY radiusYChanged)
    Q_PROPERTY(bool useSvgGeometry READ useSvgGeometry WRITE setuseSvgGeometry NOTIFY useSvgGeometryChanged)

public:
    explicit ZqSvgVectorEllipseItem(QQuickItem* parent = nullptr);

    double centerX() const { return _centerX; }
    double centerY() const { return _centerY; }
    double radiusX() const { return _radiusX; }
    double radiusY() const { return _radiusY; }
    bool useSvgGeometry() const { return _useSvgGeometry; }
    void setcenterX(double value);
    void setcenterY(double value);
    // Each radius is limited to 0 or more by itself; neither setter touches the other radius.
    void setradiusX(double value);
    void setradiusY(double value);
    void setuseSvgGeometry(bool value);

signals:
    void centerXChanged();
    void centerYChanged();
    void radiusXChanged();
    void radiusYChanged();
    void useSvgGeometryChanged();

protected:
    // Both axes are handled independently, so with the mode off the item's proportions become
    // those of the ellipse.
    void _updateFillPath() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    // Same change of reference as in the circle: parent coordinates in the SVG mode, item
    // coordinates otherwise.
    double _centerX = 0;
    double _centerY = 0;
    double _radiusX = 0;
    double _radiusY = 0;
    bool _useSvgGeometry = false;
};

/// SVG line, stroked only; the two modes are those of the circle.
class ZQQUICK_EXPORT ZqSvgVectorLineItem : public ZqSvgVectorShapeItem
{
    Q_OBJECT
    Q_PROPERTY(double x1 READ x1 WRITE setx1 NOTIFY x1Changed)
    Q_PROPERTY(double y1 READ y1 WRITE sety1 NOTIFY y1Changed)
    Q_PROPERTY(double x2 READ x2 WRITE setx2 NOTIFY x2Changed)
    Q_PROPERTY(double y2 READ y2 WRITE sety2 NOTIFY y2Changed)
    Q_PROPERTY(bool useSvgGeometry READ useSvgGeometry WRITE setuseSvgGeometry NOTIFY useSvgGeometryChanged)

public:
    explicit ZqSvgVectorLineItem(QQuickItem* parent = nullptr);

    double x1() const { return _x1; }
    double y1() const { return _y1; }
    double x2() const { return _x2; }
    double y2() const { return _y2; }
    bool useSvgGeometry() const { return _useSvgGeometry; }
    // The ends may come in any order and may be negative; nothing is clamped or swapped in the
    // stored values.
    void setx1(double value);
    void sety1(double value);
    void setx2(double value);
    void sety2(double value);
    void setuseSvgGeometry(bool value);

signals:
    void x1Changed();
    void y1Changed();
    void x2Changed();
    void y2Changed();
    void useSvgGeometryChanged();

protected:
    // With the mode off the result is a horizontal line across the item, and all four coordinates
    // are overwritten to match.
    void _updateFillPath() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    // Ends of the line, in the parent's coordinates in the SVG mode and in the item's own
    // otherwise.
    double _x1 = 0;
    double _y1 = 0;
    double _x2 = 0;
    double _y2 = 0;
    bool _useSvgGeometry = false;
};

/// SVG rectangle with rounded corners; always the item's own rectangle.
class ZQQUICK_EXPORT ZqSvgVectorRectangleItem : public ZqSvgVectorFillableShapeItem
{
    Q_OBJECT
    Q_PROPERTY(double radiusX READ radiusX WRITE setradiusX NOTIFY radiusXChanged)
    Q_PROPERTY(double radiusY READ radiusY WRITE setradiusY NOTIFY radiusYChanged)

public:
    explicit ZqSvgVectorRectangleItem(QQuickItem* parent = nullptr);

    double radiusX() const { return _radiusX; }
    double radiusY() const { return _radiusY; }
    // Limited to 0 or more, but not to the item's size, so the value read back may exceed the
    // radius drawn.
    void setradiusX(double value);
    void setradiusY(double value);

signals:
    void radiusXChanged();
    void radiusYChanged();

protected:
    void _updateFillPath() override;
    // Reacts to a new width or height only; no mode can switch this off.
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    // Never written back from the item's size, unlike the radii of the circle and the ellipse.
    double _radiusX = 0;
    double _radiusY = 0;
};

#endif // ZQSVGVECTORBASICSHAPEITEMS_H
