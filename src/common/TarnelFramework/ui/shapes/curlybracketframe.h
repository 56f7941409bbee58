#ifndef CURLYBRACKETFRAME_H
#define CURLYBRACKETFRAME_H

#include <QList>
#include <QPointF>

#include <TarnelFramework/tarnelframework_export.h>
#include <ZqQuick/graphics/shapes/zqrectangle.h>

/**
 * @brief A filled shape framed by a pair of curly brackets: the item's rounded rectangle
 * whose left and right sides bulge outwards into a pointed tip, `tipLength` out of the
 * item's rectangle at the height `tipOffset`. The border is drawn only along the two
 * sides, as two open strokes with flat ends that turn into short arms on the top and
 * bottom sides (`horizontalSegmentsLength`, at least one unit).
 *
 * The tip is at most half the shorter straight part of the two sides, and its point is
 * kept clear of the corner arcs. Fill, fill band and fuzzy contour follow the outline
 * with its tips; the band is always computed and drawn only with `antialiasing`. The
 * border has no antialiasing band. Colours, node tree and painting are the rectangle's.
 */
class TARNELFRAMEWORK_EXPORT CurlyBracketFrame : public ZqRectangle
{
    Q_OBJECT
    Q_PROPERTY(double tipLength READ tipLength WRITE settipLength NOTIFY tipLengthChanged)
    Q_PROPERTY(double tipOffset READ tipOffset WRITE settipOffset NOTIFY tipOffsetChanged)
    Q_PROPERTY(double horizontalSegmentsLength READ horizontalSegmentsLength WRITE sethorizontalSegmentsLength
                   NOTIFY horizontalSegmentsLengthChanged)

public:
    explicit CurlyBracketFrame(QQuickItem* parent = nullptr);
    ~CurlyBracketFrame() override;

    double tipLength() const { return _tipLength; }
    double tipOffset() const { return _tipOffset; }
    double horizontalSegmentsLength() const { return _horizontalSegmentsLength; }
    /// The setters store 0 for a value that is not positive.
    void settipLength(double value);
    void settipOffset(double value);
    void sethorizontalSegmentsLength(double value);

    /**
     * @brief Hit test: the bounding rectangle, unless the item clips or
     * `useAdvancedContains` is set; then the outline with its tips, within the item's
     * rectangle widened by `tipLength` on every side.
     */
    bool contains(const QPointF& point) const override;

Q_SIGNALS:
    void tipLengthChanged();
    void tipOffsetChanged();
    void horizontalSegmentsLengthChanged();

protected:
    void _computeVertices() override;

    double _tipLength = 5.0;
    double _tipOffset = 0.0;
    double _horizontalSegmentsLength = 0.0;

private:
    /// The tips and arms of one computation.
    struct Tips
    {
        /// Radius of the tip's arcs (how far it sticks out), its point's y, and where it
        /// leaves (up) and rejoins (down) its side.
        double radius = 0.0;
        double pointY = 0.0;
        double up = 0.0;
        double down = 0.0;
        bool on = false;
        /// Segments of each of the tip's four arcs.
        int segments = 4;
        /// Wanted arm length, at most half the width.
        double arms = 0.0;
        bool armsOn = false;
    };

    /// Point @p k of the tip arc of centre @p center that starts at @p startAngle.
    QPointF _tipArcPoint(const Tips& tips, const QPointF& center, double startAngle, int k) const;
    /// Appends points 1 .. @p last of that arc to the outline and to @p bracket.
    void _appendTipArc(const Tips& tips, QList<QPointF>& bracket, const QPointF& center, double startAngle, int last);
    /// A tip from the side down to the side: its two arcs up to their points @p last, and
    /// the stub in the bracket between them.
    void _appendRightTip(const Tips& tips, QList<QPointF>& right, int last);
    void _appendLeftTip(const Tips& tips, QList<QPointF>& left, int last);
    void _buildSharpOutline(const Tips& tips, QList<QPointF>& left, QList<QPointF>& right);
    void _buildRoundedOutline(const Tips& tips, double tl, double tr, double br, double bl, QList<QPointF>& left,
                              QList<QPointF>& right);
    bool _setLength(double& member, double value);
};

#endif // CURLYBRACKETFRAME_H
