/*
 * Declares the shape elements of the simple SVG model, which can each give their outline as path
 * text, their centre and their extent. The rectangle, circle, ellipse and line hold plain numbers
 * and keep no derived data. The path and the polyline hold text instead, and keep what is worked
 * out from it in mutable members behind stale flags, so that const queries can fill them when
 * first needed. Code that handles shapes in general needs only the base class and its shapeType.
 */
#ifndef ZQSIMPLESVGSHAPEMODEL_H
#define ZQSIMPLESVGSHAPEMODEL_H

#include <utility>

#include <QList>
#include <QPainterPath>
#include <QPolygonF>

#include <ZqQuick/graphics/svg/zqsimplesvgitemmodel.h>
#include <ZqQuick/graphics/svg/zqsimplesvgshapetype.h>

/**
 * @brief Base of the shape elements: path data that draws the shape, its centre and
 * its extent with the stroke.
 */
class ZQQUICK_EXPORT ZqSimpleSvgShapeModel : public ZqSimpleSvgItemModel
{
    Q_OBJECT

public:
    ZqSimpleSvgShapeModel(const QString& rawUid, ZqSimpleSvgShapeType::Value shapeType, QObject* parent = nullptr);

    // Has no initialiser here, unlike the values of the derived classes, because the constructor
    // is given the kind.
    ZQ_SIMPLE_SVG_VALUE(ZqSimpleSvgShapeType::Value, shapeType);

public:
    // Pure virtual, like the two queries below, so a new kind of shape has to supply all three
    // before it can be created.
    virtual QString toSVGPath() const = 0;
    virtual QPointF center() const = 0;
    virtual QRectF bounds() const = 0;
};

/// "rect"; a zero radius draws the plain rectangle.
class ZQQUICK_EXPORT ZqSimpleSvgRectangleModel : public ZqSimpleSvgShapeModel
{
    Q_OBJECT

public:
    explicit ZqSimpleSvgRectangleModel(const QString& rawUid, QObject* parent = nullptr);

    // The initialiser after the macro becomes the starting value, so a rectangle that nobody fills
    // in is empty and lies at the origin.
    ZQ_SIMPLE_SVG_VALUE(double, x) = 0;
    ZQ_SIMPLE_SVG_VALUE(double, y) = 0;
    ZQ_SIMPLE_SVG_VALUE(double, width) = 0;
    ZQ_SIMPLE_SVG_VALUE(double, height) = 0;
    ZQ_SIMPLE_SVG_VALUE(double, radiusX) = 0;
    ZQ_SIMPLE_SVG_VALUE(double, radiusY) = 0;

public:
    QString toSVGPath() const override;
    QPointF center() const override;
    QRectF bounds() const override;
};

/// "circle".
class ZQQUICK_EXPORT ZqSimpleSvgCircleModel : public ZqSimpleSvgShapeModel
{
    Q_OBJECT

public:
    explicit ZqSimpleSvgCircleModel(const QString& rawUid, QObject* parent = nullptr);

    ZQ_SIMPLE_SVG_VALUE(double, centerX) = 0;
    ZQ_SIMPLE_SVG_VALUE(double, centerY) = 0;
    ZQ_SIMPLE_SVG_VALUE(double, radius) = 0;

public:
    QString toSVGPath() const override;
    QPointF center() const override;
    QRectF bounds() const override;
};

/// "ellipse".
class ZQQUICK_EXPORT ZqSimpleSvgEllipseModel : public ZqSimpleSvgShapeModel
{
    Q_OBJECT

public:
    explicit ZqSimpleSvgEllipseModel(const QString& rawUid, QObject* parent = nullptr);

    ZQ_SIMPLE_SVG_VALUE(double, centerX) = 0;
    ZQ_SIMPLE_SVG_VALUE(double, centerY) = 0;
    ZQ_SIMPLE_SVG_VALUE(double, radiusX) = 0;
    ZQ_SIMPLE_SVG_VALUE(double, radiusY) = 0;

public:
    QString toSVGPath() const override;
    QPointF center() const override;
    QRectF bounds() const override;
};

/// "line"; with a flat cap the stroke widens the bounds only across the line.
class ZQQUICK_EXPORT ZqSimpleSvgLineModel : public ZqSimpleSvgShapeModel
{
    Q_OBJECT

public:
    explicit ZqSimpleSvgLineModel(const QString& rawUid, QObject* parent = nullptr);

    ZQ_SIMPLE_SVG_VALUE(double, x1) = 0;
    ZQ_SIMPLE_SVG_VALUE(double, y1) = 0;
    ZQ_SIMPLE_SVG_VALUE(double, x2) = 0;
    ZQ_SIMPLE_SVG_VALUE(double, y2) = 0;

public:
    QString toSVGPath() const override;
    QPointF center() const override;
    QRectF bounds() const override;
};

/// "path"; bounds, centre and end points are computed once per `path` text.
class ZQQUICK_EXPORT ZqSimpleSvgPathModel : public ZqSimpleSvgShapeModel
{
    Q_OBJECT

public:
    explicit ZqSimpleSvgPathModel(const QString& rawUid, QObject* parent = nullptr);

    QString path() const { return m_path; }
    // Written by hand rather than with the value macro because cached data hangs on this text:
    // both stale flags have to be raised again when it changes, or the queries would answer for
    // the old path.
    void setpath(const QString& value);

    QString toSVGPath() const override;
    QPointF center() const override;
    QRectF bounds() const override;
    QPointF firstPoint() const;
    QPointF lastPoint() const;
    /// (first point, last point) of every sub-path.
    QList<std::pair<QPointF, QPointF>> subPathsExtremities() const;
    QPainterPath toQPainterPath() const;

private:
    // Const because the const queries depend on it; it can therefore write only to the mutable
    // members below.
    void _computeDerivedData() const;

    QString m_path;
    // Starts true, so the first query computes the values even if no path was ever set.
    mutable bool m_derivedDataStale = true;
    mutable QRectF m_boundingRect;
    mutable QPointF m_center;
    mutable QPointF m_firstPoint;
    mutable QPointF m_lastPoint;
    // A flag of its own, so the list of sub-path ends can be brought up to date separately from
    // the bounds, centre and end points.
    mutable bool m_subPathsExtremitiesStale = true;
    mutable QList<std::pair<QPointF, QPointF>> m_subPathsExtremities;
};

/// "polyline", and "polygon" with `isClosed`; derived data computed once per `points` text.
class ZQQUICK_EXPORT ZqSimpleSvgPolylineModel : public ZqSimpleSvgShapeModel
{
    Q_OBJECT

public:
    explicit ZqSimpleSvgPolylineModel(const QString& rawUid, QObject* parent = nullptr);

    QString points() const { return m_points; }
    // Has to raise m_derivedDataStale on a change, as the parsed points and all other cached
    // values belong to one text.
    void setpoints(const QString& value);
    ZQ_SIMPLE_SVG_VALUE(bool, isClosed) = false;

public:
    QString toSVGPath() const override;
    QPointF center() const override;
    QRectF bounds() const override;
    QPointF firstPoint() const;
    QPointF lastPoint() const;
    QPolygonF toQPolygonF() const;

private:
    void _computeDerivedData() const;

    QString m_points;
    // One flag covers every mutable member below, so they must be refreshed together.
    mutable bool m_derivedDataStale = true;
    mutable QList<QPointF> m_pointsList;
    mutable QString m_pathText;
    mutable QPointF m_firstPoint;
    mutable QPointF m_lastPoint;
    mutable QRectF m_boundingRect;
    mutable QPointF m_center;
};

#endif // ZQSIMPLESVGSHAPEMODEL_H
