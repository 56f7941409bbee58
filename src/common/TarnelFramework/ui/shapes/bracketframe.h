#ifndef BRACKETFRAME_H
#define BRACKETFRAME_H

#include <TarnelFramework/tarnelframework_export.h>
#include <ZqQuick/graphics/shapes/zqrectangle.h>

/**
 * @brief A filled rounded rectangle whose border is drawn as a pair of square brackets:
 * the left and right sides, the rounded corners and, at each end of the top and bottom
 * sides, an arm `horizontalSegmentsLength` long. The middle of the top and bottom sides
 * carries no border. The body of a tool instance on the system-view canvas.
 *
 * Everything but the border is the rectangle's (fill, fill band, fuzzy contour, hit
 * outline, colours, node tree). The border has no antialiasing band; an arm never runs
 * past the middle of its side's straight part. Without a `border` object nothing of the
 * border is drawn, arms included.
 */
class TARNELFRAMEWORK_EXPORT BracketFrame : public ZqRectangle
{
    Q_OBJECT
    Q_PROPERTY(double horizontalSegmentsLength READ horizontalSegmentsLength WRITE sethorizontalSegmentsLength
                   NOTIFY horizontalSegmentsLengthChanged)

public:
    explicit BracketFrame(QQuickItem* parent = nullptr);
    ~BracketFrame() override;

    double horizontalSegmentsLength() const { return _horizontalSegmentsLength; }
    /// Stores the value, 0 when it is not positive.
    void sethorizontalSegmentsLength(double value);

Q_SIGNALS:
    void horizontalSegmentsLengthChanged();

protected:
    /// The bracket-shaped border, in the order of the outline's clockwise walk.
    void _computeBorderVertices(double borderWidth) override;

    double _horizontalSegmentsLength = 0.0;
};

#endif // BRACKETFRAME_H
