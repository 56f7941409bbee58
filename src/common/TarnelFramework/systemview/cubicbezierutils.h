#ifndef CUBICBEZIERUTILS_H
#define CUBICBEZIERUTILS_H

#include <QMetaType>
#include <QObject>
#include <QPointF>

#include <TarnelFramework/tarnelframework_export.h>

class QJSEngine;
class QQmlEngine;

/**
 * @brief The two control points of a cubic Bezier link: `first` next to the
 * start, `second` next to the end. A value type for QML.
 */
class TARNELFRAMEWORK_EXPORT CubicBezierControlPoints
{
    Q_GADGET
    Q_PROPERTY(QPointF first READ first CONSTANT)
    Q_PROPERTY(QPointF second READ second CONSTANT)

public:
    /// (0, 0) twice.
    CubicBezierControlPoints() = default;
    CubicBezierControlPoints(const QPointF& first, const QPointF& second)
        : _first(first)
        , _second(second)
    {
    }

    QPointF first() const { return _first; }
    QPointF second() const { return _second; }

    /// Both points compared with Qt's fuzzy point equality.
    bool operator==(const CubicBezierControlPoints& other) const;
    bool operator!=(const CubicBezierControlPoints& other) const { return !(*this == other); }

private:
    QPointF _first;
    QPointF _second;
};

Q_DECLARE_METATYPE(CubicBezierControlPoints)

/**
 * @brief The one rule that turns the two ends of a link into the control
 * points of its cubic Bezier curve.
 *
 * A link leaves its start towards the right and enters its end from the left
 * (or downwards in vertical mode). A backward link (its end left of its start)
 * loops around: by 187.5 on the side of its end when the ends are at most 125
 * apart across the link, else by half that distance at each end in opposite
 * directions. A control point is never pulled by less than 25.
 *
 * Stateless; the QML singleton "CubicBezierUtils" is a new object per engine.
 */
class TARNELFRAMEWORK_EXPORT CubicBezierUtils : public QObject
{
    Q_OBJECT

public:
    explicit CubicBezierUtils(QObject* parent = nullptr);
    ~CubicBezierUtils() override;

    /// QML singleton factory: a new object without parent, owned by the engine.
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    Q_INVOKABLE CubicBezierControlPoints controlPoints(const QPointF& startPoint, const QPointF& endPoint,
                                                       bool horizontal = true) const;

    /// Horizontal mode for left-to-right links, vertical mode for top-to-bottom ones.
    static CubicBezierControlPoints computeControlPoints(const QPointF& start, const QPointF& end, bool horizontal);
    /**
     * @brief Control points for ends that sit on the given edges of their boxes.
     *
     * Two horizontal edges (left, right) or two vertical ones use the matching
     * mode, reversed when the start is on the left (top) edge and the end on the
     * other one; mixed edges push each point straight out of its edge by the
     * distance between the ends along that axis.
     */
    static CubicBezierControlPoints computeControlPoints(const QPointF& start, Qt::Edge startEdge, const QPointF& end,
                                                         Qt::Edge endEdge);
};

#endif // CUBICBEZIERUTILS_H
