#ifndef ZQABSTRACTRECTANGLE_H
#define ZQABSTRACTRECTANGLE_H

#include <vector>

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
 * contour (for a plain rounded rectangle only the outline's corners and widths, its
 * bands being built when drawn); subclasses turn them into scene-graph geometry. Radii larger than what fits
 * are reduced to safe radii, the border width to half the shorter side. A rectangle
 * whose radii are all 0 gets no fill band (its edges are meant to sit on pixels); its
 * border keeps its bands. A zero-sized rectangle draws nothing but its halo.
 *
 * Each rounded corner gets the segments of its radius as shown
 * (numberOfSegmentsForArcOnScreen() with the item's screenScale()): while a rounded
 * rectangle is in a window, each frame checks its scale on screen, and a change of
 * scale (its own, an ancestor's, the device pixel ratio) that changes a corner's count
 * recomputes the vertices. A zoom announced with ZqScreenScaleNotifier is followed at once,
 * so that the frame that shows it is polished with the new corners.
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
     * draw only part of the border replace it. For the plain rounded rectangle of
     * _computeVertices() nothing is kept: the band is built from `_roundedOutline` when drawn.
     */
    virtual void _computeBorderVertices(double borderWidth);

    /**
     * @brief The plain rounded rectangle of the last _computeVertices(), whose fill band,
     * border and border bands are not kept as triangle lists (about 9 KB per item) but built
     * from it when drawn; a colour change builds them again.
     */
    struct RoundedOutline
    {
        /// While _computeVertices() has its border computed.
        bool active = false;
        double width = 0.0;
        double height = 0.0;
        ZqGraphicsHelpers::CornerRadii radii;
        bool antialiased = false;
        /// The fill's band is built from the outline, not `_fillAntialiasingVertices`.
        bool fillBand = false;
        /// Not 0: the border and its inner band are built from the outline, not the lists.
        double borderWidth = 0.0;
    };

    /**
     * @brief The triangles of the fill's band: built from `_roundedOutline` into
     * @p scratch (cleared first) for a plain rounded rectangle, else the kept list.
     */
    const QList<ZqVertexPair>& _fillBandTriangles(QList<ZqVertexPair>& scratch) const;
    /// The same for the border (`_borderVertices`).
    const QList<ZqVertexPair>& _borderTriangles(QList<ZqVertexPair>& scratch) const;
    /// The same for the border's bands (`_borderAntialiasingVertices`).
    const QList<ZqVertexPair>& _borderBandTriangles(QList<ZqVertexPair>& scratch) const;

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
    /// Antialiasing band outside the outline; flagged vertices are transparent. Empty when
    /// built from `_roundedOutline`, as are the two border lists: read them through
    /// _fillBandTriangles(), _borderTriangles() and _borderBandTriangles().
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
    /// The points of `_roundedOutline` inset by @p depth, corner by corner, into @p ring.
    void _roundedRing(double depth, std::vector<QPointF>& ring) const;
    /// Writes into @p vertices the border band of `_roundedOutline`, or its inner antialiasing band.
    void _appendRoundedBorder(QList<ZqVertexPair>& vertices, bool innerBand) const;
    /// Writes into @p triangles the fill of `_roundedOutline` up to its border's inner edge.
    void _appendRoundedFillInsideBorder(QList<QPointF>& triangles) const;
    /// Recomputes the vertices when the scale on screen changes a corner's segment count.
    void _followScreenScale();
    void _stopFollowingScreenScale();

    QMetaObject::Connection _screenScaleConnection;
    QMetaObject::Connection _screenScaleNoticeConnection;
};

#endif // ZQABSTRACTRECTANGLE_H
