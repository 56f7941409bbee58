/*
 * Lets a QPainter draw on a device without pixels and turns each call into a record the test can
 * read. QPainter asks the device for its engine, reports state changes through updateState(), then
 * calls a draw method; each draw method builds a path in the painter's coordinates and hands it to
 * _add(), which applies the cached state and appends the result. The list keeps painting order and
 * grows over successive painters on the same device, since begin() clears nothing.
 */
#ifndef PAINTRECORDER_H
#define PAINTRECORDER_H

// A paint device that keeps what is painted on it: each primitive with its
// geometry in device coordinates and the pen and brush colours in force, so
// that painting code can be checked without looking at pixels.

#include <QBrush>
#include <QColor>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTextItem>
#include <QTransform>

struct PaintedItem
{
    enum Kind { Rect, Ellipse, Path, Polygon, Text };
    Kind kind;
    QRectF bounds;      // device coordinates
    QPainterPath path;  // device coordinates (paths, polygons, rectangles, ellipses)
    QColor pen;         // invalid for no pen
    // Stays in the pen's own units, unlike the geometry: under a scale of 2, a pen of width 1 is
    // still recorded as 1.
    double penWidth = 0;
    QColor brush;       // invalid for no brush
    QString text;
};

class PaintRecorderEngine : public QPaintEngine
{
public:
    // With every feature claimed, QPainter leaves transforms to the engine and passes
    // untransformed coordinates, which is why _add() has to map them.
    PaintRecorderEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    QList<PaintedItem> items;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // QPainter flags only what changed, so the values not flagged must survive from earlier calls
    // for the next primitive.
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyTransform)
            _transform = state.transform();
        if (state.state() & DirtyPen)
            _pen = state.pen();
        if (state.state() & DirtyBrush)
            _brush = state.brush();
    }

    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            QPainterPath path;
            path.addRect(rects[i]);
            _add(PaintedItem::Rect, path);
        }
    }
    void drawRects(const QRect* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF rect(rects[i]);
            drawRects(&rect, 1);
        }
    }
    void drawEllipse(const QRectF& rect) override
    {
        QPainterPath path;
        path.addEllipse(rect);
        _add(PaintedItem::Ellipse, path);
    }
    void drawEllipse(const QRect& rect) override { drawEllipse(QRectF(rect)); }
    void drawPath(const QPainterPath& path) override { _add(PaintedItem::Path, path); }
    // The draw mode is dropped: an open polyline and a filled polygon give the same kind, and the
    // last point is not joined to the first.
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override
    {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        _add(PaintedItem::Polygon, path);
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
    {
        QList<QPointF> converted;
        for (int i = 0; i < count; ++i)
            converted.append(points[i]);
        drawPolygon(converted.constData(), count, mode);
    }
    void drawTextItem(const QPointF& point, const QTextItem& textItem) override
    {
        QPainterPath path;
        // The text's position and advance width matter here, not its height: text of width 30 at
        // (10, 20) becomes the rectangle (10, 20, 30 x 1).
        path.addRect(QRectF(point, QSizeF(textItem.width(), 1)));
        _add(PaintedItem::Text, path, textItem.text());
    }
    // Recorded as a plain rectangle of the target area, with whatever pen and brush are current
    // although a pixmap uses neither.
    void drawPixmap(const QRectF& rect, const QPixmap&, const QRectF&) override
    {
        QPainterPath path;
        path.addRect(rect);
        _add(PaintedItem::Rect, path);
    }

    QList<PaintedItem> ofKind(PaintedItem::Kind kind) const
    {
        QList<PaintedItem> result;
        for (const PaintedItem& item : items) {
            if (item.kind == kind)
                result.append(item);
        }
        return result;
    }

private:
    void _add(PaintedItem::Kind kind, const QPainterPath& path, const QString& text = QString())
    {
        PaintedItem item;
        item.kind = kind;
        item.path = _transform.map(path);
        // Taken after the mapping, so a rotated rectangle gives its enclosing upright box; the
        // pen's width is not included.
        item.bounds = item.path.boundingRect();
        if (_pen.style() != Qt::NoPen) {
            item.pen = _pen.color();
            item.penWidth = _pen.widthF();
        }
        if (_brush.style() != Qt::NoBrush)
            item.brush = _brush.color();
        item.text = text;
        items.append(item);
    }

    QTransform _transform;
    QPen _pen;
    QBrush _brush;
};

/// 72 dpi, so that one unit is one point as in the exports.
class PaintRecorder : public QPaintDevice
{
public:
    PaintRecorderEngine engine;

    QPaintEngine* paintEngine() const override { return const_cast<PaintRecorderEngine*>(&engine); }
    const QList<PaintedItem>& items() const { return engine.items; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 100000;
        case PdmWidthMM:
        case PdmHeightMM:
            // Agrees with the width and dpi above: 100000 / 72 x 25.4 is about 35278 mm.
            return 35278;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }
};

#endif // PAINTRECORDER_H
