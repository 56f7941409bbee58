#ifndef ZQABSTRACTRECTANGLE_H
#define ZQABSTRACTRECTANGLE_H

#include <QColor>
#include <QList>
#include <QPointF>

#include <ZqQuick/graphics/shapes/zqabstractroundedshape.h>
#include <ZqQuick/graphics/shapes/zqgraphicshelpers.h>
#include <ZqQuick/graphics/shapes/zqborder.h>
#include <ZqQuick/graphics/shapes/zqtriangulationhelpers.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief The rectangle of the vector shapes: four corner radii, a solid `border` and a
 * fuzzy contour, a soft halo outside the outline (`fuzzyRadius` > 0) or an inner
 * shadow inside it (`fuzzyRadius` < 0, at most half the shorter side deep).
 *
 * The polish computes the outline (`_contour`, clockwise, closed) and the vertex lists
 * of the fill's antialiasing band, the border, the border's bands and the fuzzy
 * contour; subclasses turn them into scene-graph geometry. Radii larger than what fits
 * are reduced to safe radii, the border width to half the shorter side. A rectangle
 * whose radii are all 0 gets no fill band (its edges are meant to sit on pixels); its
 * border keeps its bands. A zero-sized rectangle draws nothing but its halo.
 *
 * Each rounded corner gets the segments of its radius as shown
 * (numberOfSegmentsForArcOnScreen() with the item's screenScale()): while a rounded
 * rectangle is in a window, each frame checks its scale on screen, and a change of
 * scale (its own, an ancestor's, the device pixel ratio) that changes a corner's count
 * recomputes the vertices.
 * Not a QML element itself.
 */
class ZQQUICK_EXPORT ZqAbstractRectangle : public ZqAbstractRoundedShape
{
    Q_OBJECT
    Q_PROPERTY(QColor fuzzyColor READ fuzzyColor WRITE setfuzzyColor NOTIFY fuzzyColorChanged)
    Q_PROPERTY(double fuzzyRadius READ fuzzyRadius WRITE setfuzzyRadius NOTIFY fuzzyRadiusChanged)
    Q_PROPERTY(ZqBorder* border READ border CONSTANT)

public:
    explicit ZqAbstractRectangle(QQuickItem* parent = nullptr);
    ~ZqAbstractRectangle() override;

    const QColor& fuzzyColor() const { return _fuzzyColor; }
    void setfuzzyColor(const QColor& color);
    double fuzzyRadius() const { return _fuzzyRadius; }
    void setfuzzyRadius(double value);

    /// The grouped border, created (with this item as parent) on the first call.
    ZqBorder* border();

Q_SIGNALS:
    void fuzzyColorChanged();
    void fuzzyRadiusChanged();

protected:
    void _computeVertices() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

    /**
     * @brief The border band of @p borderWidth inside `_contour`, and its antialiasing
     * bands; called at the end of _computeVertices() when a border is drawn. Frames that
     * draw only part of the border replace it.
     */
    virtual void _computeBorderVertices(double borderWidth);
    /// _computeBorderVertices() for the plain rounded rectangle described by `_roundedOutline`.
    void _computeRoundedRectangleBorderVertices(double borderWidth);

    /// Corner radii of the plain rounded rectangle in `_contour`, while _computeVertices()
    /// has its border computed (then the band is built from the corners directly).
    struct RoundedOutline
    {
        bool active = false;
        double width = 0.0;
        double height = 0.0;
        ZqGraphicsHelpers::CornerRadii radii;
    };

    /**
     * @brief The points of a quarter arc of @p radius around @p center from @p startAngle
     * (radians, clockwise on screen), both ends included: n + 1 points for the n segments
     * of the arc rule.
     */
    static QList<QPointF> _quarterArcPoints(const QPointF& center, double radius, double startAngle);
    /// The same in @p segments segments.
    static QList<QPointF> _quarterArcPoints(const QPointF& center, double radius, double startAngle, int segments);

    /**
     * @brief Fills the ZqQSGFuzzyNode @p node (created when null) from the outline and
     * vertex lists, with the flat fill colour @p fillColor: what updatePaintNode() of the
     * flat-coloured rectangle shapes does.
     */
    QSGNode* _updateFlatFuzzyNode(QSGNode* node, const QColor& fillColor);

    RoundedOutline _roundedOutline;
    QColor _fuzzyColor = QColor(0, 0, 0, 55);
    double _fuzzyRadius = 0.0;
    /// Closed outline, clockwise on screen, first point repeated at the end.
    QList<QPointF> _contour;
    /// Antialiasing band outside the outline; flagged vertices are transparent.
    QList<ZqVertexPair> _fillAntialiasingVertices;
    QList<ZqVertexPair> _borderVertices;
    /// Antialiasing bands outside the outline and inside the border's inner edge (only the
    /// inner one while `_borderBandsFollowFillBand`).
    QList<ZqVertexPair> _borderAntialiasingVertices;
    /// Halo or inner shadow; flagged vertices are the faded edge.
    QList<ZqVertexPair> _fuzzyVertices;
    /// The border's bands are `_fillAntialiasingVertices` followed by `_borderAntialiasingVertices`.
    bool _borderBandsFollowFillBand = false;
    /// Centre of the item: the apex of the fill's triangle fan.
    QPointF _fillCenter;
    /// Radius and segment count of each corner as last computed, clockwise from top-right
    /// (the order of `_contour`'s walk); 0 segments for a sharp corner.
    struct CornerArc
    {
        double radius = 0.0;
        int segments = 0;
    };
    CornerArc _cornerArcs[4];
    /// The screenScale() the corners were last computed for.
    double _arcScreenScale = 1.0;

private:
    /// Recomputes the vertices when the scale on screen changes a corner's segment count.
    void _followScreenScale();

    QMetaObject::Connection _screenScaleConnection;
};

#endif // ZQABSTRACTRECTANGLE_H
