#ifndef ZQABSTRACTSHAPE_H
#define ZQABSTRACTSHAPE_H

#include <QColor>
#include <QMetaObject>
#include <QPainterPath>
#include <QPointF>
#include <QQuickItem>

#include <ZqQuick/graphics/shapes/zqtriangulationhelpers.h>
#include <ZqQuick/zqquick_export.h>

class QSGGeometryNode;
class ZqBorder;

/**
 * @brief Base of the vector shapes: items that compute their own outline and
 * antialiasing bands as scene-graph triangles.
 *
 * Life cycle shared by every shape:
 * - setters only mark what is stale: the vertices (needToComputeVertices()), the
 *   geometries (updateGeometryNodes()), the materials (updateMaterials()) or both
 *   (updateMaterialsAndGeometryNodes(), for a colour passing between fully
 *   transparent and not);
 * - the polish recomputes the vertex lists with _computeVertices(), at most once
 *   however many properties changed, and only for a complete and visible item
 *   (marks made before wait: completion polishes once, showing the item again
 *   recomputes);
 * - the concrete shape's updatePaintNode() copies only what is stale into its nodes
 *   and clears _geometryNodesDirty and _materialsDirty.
 *
 * A resize recomputes, a pure move does not; so does a change of `antialiasing`
 * (on by default). Not a QML element itself.
 */
class ZQQUICK_EXPORT ZqAbstractShape : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool useAdvancedContains READ useAdvancedContains WRITE setuseAdvancedContains
                   NOTIFY useAdvancedContainsChanged)
    Q_PROPERTY(bool isCompleted READ isCompleted NOTIFY isCompletedChanged)

public:
    /// Width of the antialiasing band along an antialiased contour, in item units.
    static const double ANTIALIASING_RADIUS;
    /// Arc length covered by one segment of a tessellated arc.
    static const int NUMBER_OF_PIXELS_PER_SEGMENT_FOR_ARC;
    /// Least number of segments of a tessellated arc.
    static const int MINIMUM_NUMBER_OF_SEGMENTS_FOR_ARC;
    /// Most segments numberOfSegmentsForArcOnScreen() gives an arc, however large it is shown.
    static const int MAXIMUM_NUMBER_OF_SEGMENTS_FOR_ARC_ON_SCREEN;

    explicit ZqAbstractShape(QQuickItem* parent = nullptr);
    ~ZqAbstractShape() override;

    bool useAdvancedContains() const { return _useAdvancedContains; }
    void setuseAdvancedContains(bool value);

    bool isCompleted() const { return isComponentComplete(); }

    /**
     * @brief Hit test: the bounding rectangle, unless the item clips or
     * `useAdvancedContains` is set; then only points inside the outline (none while
     * there is no outline yet).
     */
    bool contains(const QPointF& point) const override;

    /// Number of chords of a circular arc of @p radius over @p arcAngle radians.
    static int numberOfSegmentsForArc(double radius, double arcAngle);
    /**
     * @brief The arc rule of numberOfSegmentsForArc() applied to the arc as shown: its
     * radius times @p screenScale (device pixels per item unit, see screenScale()), so a
     * small arc on screen gets few chords and an enlarged one keeps them
     * `NUMBER_OF_PIXELS_PER_SEGMENT_FOR_ARC` device pixels long. At most
     * `MAXIMUM_NUMBER_OF_SEGMENTS_FOR_ARC_ON_SCREEN`; a scale of 1 gives numberOfSegmentsForArc().
     */
    static int numberOfSegmentsForArcOnScreen(double radius, double arcAngle, double screenScale);
    /**
     * @brief Device pixels per item unit of @p item as shown: the longer of its two unit
     * axes mapped to the scene (scales and rotations of the item and its ancestors), times
     * the window's device pixel ratio. 1 when the transform gives no finite value.
     */
    static double screenScale(const QQuickItem& item);

Q_SIGNALS:
    void useAdvancedContainsChanged(bool value);
    void isCompletedChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void updatePolish() override;

    /// Recomputes the shape's vertex lists and _shapePath from its size and properties.
    virtual void _computeVertices() = 0;
    /// Marks the geometries stale and repaints a complete, visible item.
    virtual void updateGeometryNodes();
    /// Marks the materials stale and repaints a complete, visible item.
    virtual void updateMaterials();
    /// Both.
    virtual void updateMaterialsAndGeometryNodes();

    /// Marks the vertices stale; a complete, visible item is polished and repainted.
    void needToComputeVertices();

    /**
     * @brief Stores @p value into the colour @p member when it differs and marks the
     * materials stale, with the geometries when the colour passes between fully
     * transparent and not (a part starts or stops being drawn). True when it changed.
     */
    bool _setColor(QColor& member, const QColor& value);

    /**
     * @brief Refills the flat-colour geometry of @p node with @p points (three per
     * triangle), reallocating only when the count changes, and marks it dirty.
     */
    static void _setFlatGeometry(QSGGeometryNode& node, const QList<QPointF>& points);
    /**
     * @brief Refills the vertex-colour geometry of @p node with @p vertices followed by
     * @p moreVertices (when given): unflagged vertices take @p color premultiplied by its
     * alpha, flagged ones are fully transparent. Reallocates only when the count changes;
     * a geometry that was empty also gets its material marked dirty.
     */
    static void _setColoredGeometry(QSGGeometryNode& node, const QList<ZqVertexPair>& vertices, const QColor& color,
                                    const QList<ZqVertexPair>* moreVertices = nullptr);
    /**
     * @brief The same triangles as _setColoredGeometry(), stored indexed: a vertex that
     * repeats one of the latest distinct vertices (as fans, bands and rings do) is stored
     * once. A list of more than 65 536 distinct vertices is stored as it is.
     */
    static void _setIndexedColoredGeometry(QSGGeometryNode& node, const QList<ZqVertexPair>& vertices,
                                           const QColor& color, const QList<ZqVertexPair>* moreVertices = nullptr);

    /**
     * @brief What a flat-coloured outline shape draws in a ZqQSGFuzzyNode: the fill as a
     * fan from @c fillCenter over the closed @c contour, the fill's band, a border (none
     * when @c borderColor is null) with its bands, and the fuzzy contour. The lists are
     * borrowed for the call; every geometry is stored as indexed triangles.
     */
    struct FlatFuzzyOutline
    {
        const QList<QPointF>* contour = nullptr;
        QPointF fillCenter;
        QColor fillColor;
        const QList<ZqVertexPair>* fillAntialiasingVertices = nullptr;
        const QColor* borderColor = nullptr;
        const QList<ZqVertexPair>* borderVertices = nullptr;
        const QList<ZqVertexPair>* borderAntialiasingVertices = nullptr;
        /// The border's bands are the fill's band followed by @c borderAntialiasingVertices
        /// (then an opaque border draws the fill's band in its colour and the fill leaves it out).
        bool borderBandsFollowFillBand = false;
        QColor fuzzyColor;
        double fuzzyRadius = 0.0;
        const QList<ZqVertexPair>* fuzzyVertices = nullptr;
        /// The fill as triangles (three points each) that stop at the border's inner edge,
        /// sharing its vertices, when the shape gives them: an opaque fill and an opaque
        /// border are then drawn together, without blending, in the opaque node.
        const QList<QPointF>* fillInsideBorder = nullptr;
    };
    /**
     * @brief Fills the ZqQSGFuzzyNode @p node (created when null) with @p outline, only
     * what is stale; the bands are drawn only with `antialiasing`, a fully transparent
     * part not at all. The halo goes below the fill, an inner shadow above everything.
     */
    QSGNode* _updateFlatFuzzyOutlineNode(QSGNode* node, const FlatFuzzyOutline& outline);

    /**
     * @brief The grouped `border` of the shapes that draw one, created on the first call
     * with this item as parent: a change of its width recomputes the vertices, its two
     * update signals refresh materials and geometries through the overrides.
     */
    ZqBorder* _groupedBorder();
    /// The border object when one was created, without creating it.
    ZqBorder* _existingBorder() const { return _border; }

    bool _verticesDirty = false;
    bool _geometryNodesDirty = true;
    bool _materialsDirty = true;
    /// The outline in item coordinates, refilled by _computeVertices() (hit testing).
    QPainterPath _shapePath;

private:
    bool _isCompleteAndVisible() const;

    bool _useAdvancedContains = false;
    ZqBorder* _border = nullptr;
    QMetaObject::Connection _borderWidthConnection;
    QMetaObject::Connection _borderMaterialsConnection;
    QMetaObject::Connection _borderMaterialsAndGeometryConnection;
};

#endif // ZQABSTRACTSHAPE_H
