#ifndef ZQSVGUTILS_H
#define ZQSVGUTILS_H

#include <utility>

#include <QColor>
#include <QList>
#include <QObject>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRegularExpression>
#include <QString>
#include <QTransform>

#include <ZqQuick/zqquick_export.h>

class QJSEngine;
class QQmlEngine;

/**
 * @brief SVG operations shared by the native code and QML: the defaults of the
 * presentation attributes, basic shapes as path data, points lists, transform
 * lists, colours, path extremities and the id escaping of Adobe Illustrator.
 *
 * Process-wide singleton with native ownership ("ZqSvgUtils" in QML). Holds no
 * state: every operation may be called from any thread.
 */
class ZQQUICK_EXPORT ZqSvgUtils : public QObject
{
    Q_OBJECT

public:
    static ZqSvgUtils& instance();
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    static const double DEFAULT_OPACITY;
    static const QColor DEFAULT_FILL;
    static const double DEFAULT_FILL_OPACITY;
    static const Qt::FillRule DEFAULT_FILL_RULE;
    static const QColor DEFAULT_STROKE;
    static const double DEFAULT_STROKE_OPACITY;
    static const double DEFAULT_STROKE_WIDTH;
    static const Qt::PenCapStyle DEFAULT_STROKE_LINECAP;
    static const Qt::PenJoinStyle DEFAULT_STROKE_LINEJOIN;
    static const double DEFAULT_STROKE_MITERLIMIT;
    static const QString DEFAULT_STROKE_DASHARRAY;
    static const double DEFAULT_STROKE_DASHOFFSET;
    static const int MAXIMUM_ADOBE_ILLUSTRATOR_PROOF_ID_CHECKS;

    static const QRegularExpression REGEXP_RGB_COLOR;
    static const QRegularExpression REGEXP_ADOBE_ILLUSTRATOR_ID_STARTING_WITH_A_NUMBER;
    static const QRegularExpression REGEXP_ADOBE_ILLUSTRATOR_DUPLICATE_ID_SUFFIX;
    static const QRegularExpression REGEXP_ADOBE_ILLUSTRAOTR_SPECIAL_CHARACTERS_AS_HEXA;

public Q_SLOTS:
    QString pathForRectangle(double x, double y, double width, double height) const;
    /// Radii limited to half the size; a zero radius gives the plain rectangle.
    QString pathForRoundedRectangle(double x, double y, double width, double height, double radiusX,
                                    double radiusY) const;
    QString pathForCircle(double center, double centerY, double radius) const;
    QString pathForEllipse(double centerX, double centerY, double radiusX, double radiusY) const;
    QString pathForLine(double x1, double y1, double x2, double y2) const;
    /// "M x, yL x, y..." of an SVG points list; empty (with a warning) for an odd count.
    QString pathForPolyline(const QString& points) const;
    QString pathForPolyline(const QList<QPointF>& points) const;
    QString pathForPolygon(const QString& points) const;
    QPolygonF qpolygonForPolyline(const QString& points) const;
    QList<QPointF> pointsListForPolyline(const QString& points) const;
    QString pathForPolylinePointsList(const QList<QPointF>& pointsList) const;

    QPainterPath qpainterPathForPath(const QString& path) const;
    QPointF getFirstPointOfPath(const QString& path) const;
    /// Current position of the path: after a "Z", the start of the last sub-path.
    QPointF getLastPointOfPath(const QString& path) const;
    std::pair<QPointF, QPointF> getFirstAndLastPointsOfPath(const QString& path) const;
    std::pair<QPointF, QPointF> getFirstAndLastPointsOfPath(const QPainterPath& painterPath) const;
    QList<std::pair<QPointF, QPointF>> getSubPathsExtremitiesOfPath(const QString& path) const;
    QList<std::pair<QPointF, QPointF>> getSubPathsExtremitiesOfPath(const QPainterPath& painterPath) const;
    /// Point at the fraction @p value (clamped to [0, 1]) of the path's length.
    QPointF getPointAt(const QString& path, double value) const;
    QPointF getPointAt(const QPainterPath& painterPath, double value) const;

    /// The id Illustrator writes for @p svgId ("1st layer" gives "_x31_st_layer").
    QString convertSvgIdToAdobeIllustratorId(const QString& svgId) const;
    /// Inverse of the above; a trailing duplicate suffix ("_2_") is cut on request.
    QString convertAdobeIllustratorIdToSvgId(const QString& adobeIllustratorId,
                                             bool removeDuplicationSuffix = true) const;

    /// An SVG transform list; a later operation acts first on the coordinates.
    QTransform parseSvgTransform(const QString& svgTransform) const;
    QString convertQTransformToSvgTransform(const QTransform& transform) const;
    /// "rgb(r, g, b)" (numbers or percentages) or any form QColor reads; invalid for "" and "none".
    QColor parseColor(const QString& svgColor) const;

protected:
    explicit ZqSvgUtils(QObject* parent = nullptr);
};

#endif // ZQSVGUTILS_H
