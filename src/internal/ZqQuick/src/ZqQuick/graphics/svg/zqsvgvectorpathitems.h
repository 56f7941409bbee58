/*
 * Declares two shape items whose outline QML can set as SVG text or build step by step, both
 * deriving their fill path from a source path. Text, source and frozen flag form one state: a
 * successful command updates the first two together, and the flag merely delays the fill path and
 * the change signal. A long run of commands belongs between a freeze and an unfreeze call, so that
 * the item refreshes once at the end instead of after each command. The geometry options affect
 * the fill path and leave source and text alone.
 */
#ifndef ZQSVGVECTORPATHITEMS_H
#define ZQSVGVECTORPATHITEMS_H

#include <ZqQuick/graphics/svg/zqsvgvectorshapeitem.h>

/**
 * @brief SVG path. Keeps a source path in SVG user coordinates and its text in `path`;
 * QML can also build the outline with the SVG path commands.
 *
 * With useSvgGeometry the item places itself on the path's bounds; without, the path is
 * fitted into the item. While frozen, commands change the source and the text only.
 */
class ZQQUICK_EXPORT ZqSvgVectorPathItem : public ZqSvgVectorFillableShapeItem
{
    Q_OBJECT
    Q_PROPERTY(QString path READ path WRITE setpath NOTIFY pathChanged)
    Q_PROPERTY(bool useSvgGeometry READ useSvgGeometry WRITE setuseSvgGeometry NOTIFY useSvgGeometryChanged)
    Q_PROPERTY(bool keepAspectRatio READ keepAspectRatio WRITE setkeepAspectRatio NOTIFY keepAspectRatioChanged)

public:
    explicit ZqSvgVectorPathItem(QQuickItem* parent = nullptr);

    QString path() const { return _path; }
    bool useSvgGeometry() const { return _useSvgGeometry; }
    bool keepAspectRatio() const { return _keepAspectRatio; }
    void setpath(const QString& value);
    void setuseSvgGeometry(bool value);
    void setkeepAspectRatio(bool value);

    // Neither moved nor scaled to the item, and up to date even while frozen. The reference is to
    // the member itself, so later commands change what the caller sees through it.
    const QPainterPath& sourcePath() const { return _sourcePath; }

    // Freezing is a flag and not a counter: a single unfreezePath ends several freezePath calls.
    Q_INVOKABLE void freezePath();
    Q_INVOKABLE void unfreezePath();
    Q_INVOKABLE void closePath();
    // With isAbsolute false the coordinates are offsets from the current point: at 10,20 a
    // relative lineTo(5,5) ends at 15,25.
    Q_INVOKABLE void moveTo(double x, double y, bool isAbsolute = true);
    Q_INVOKABLE void lineTo(double x, double y, bool isAbsolute = true);
    Q_INVOKABLE void horizontalLineTo(double x, bool isAbsolute = true);
    Q_INVOKABLE void verticalLineTo(double y, bool isAbsolute = true);
    Q_INVOKABLE void bezierCurveTo(double x1, double y1, double x2, double y2, double x, double y,
                                   bool isAbsolute = true);
    Q_INVOKABLE void smoothBezierCurveTo(double x2, double y2, double x, double y, bool isAbsolute = true);
    Q_INVOKABLE void quadraticCurveTo(double x1, double y1, double x, double y, bool isAbsolute = true);
    Q_INVOKABLE void smoothQuadraticCurveTo(double x, double y, bool isAbsolute = true);
    Q_INVOKABLE void arcTo(double rx, double ry, double xAxisRotation, bool largeArcFlag, bool sweepFlag, double x,
                           double y, bool isAbsolute = true);
    Q_INVOKABLE void clearPath();
    Q_INVOKABLE void addPath(const QString& svgPath);

signals:
    // Held back for commands while frozen; unfreezePath then emits it once, whether or not the
    // path changed in between.
    void pathChanged();
    void useSvgGeometryChanged();
    void keepAspectRatioChanged();

protected:
    static QString _realToString(double value);
    // Stores the text without parsing it, so the caller must have brought _sourcePath in line with
    // it beforehand.
    void _innerSetPath(const QString& value);
    void _updateFillPath() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    /// The current point (the last element), plus nothing when absolute.
    QPointF _origin(bool isAbsolute) const;
    /// Appends @p text and, unless frozen, applies the change.
    void _appendText(const QString& text);

    QString _path;
    bool _useSvgGeometry = false;
    // Has an effect only while useSvgGeometry is off, since the outline is not scaled otherwise.
    bool _keepAspectRatio = true;
    // Holds the geometry at full precision, whereas the numbers that commands add to _path are
    // rounded.
    QPainterPath _sourcePath;
    bool _frozen = false;
};

/// SVG polyline or, with isClosed, polygon; the modes are those of the path item.
class ZQQUICK_EXPORT ZqSvgVectorPolylineItem : public ZqSvgVectorFillableShapeItem
{
    Q_OBJECT
    Q_PROPERTY(QString points READ points WRITE setpoints NOTIFY pointsChanged)
    Q_PROPERTY(bool isClosed READ isClosed WRITE setisClosed NOTIFY isClosedChanged)
    Q_PROPERTY(bool useSvgGeometry READ useSvgGeometry WRITE setuseSvgGeometry NOTIFY useSvgGeometryChanged)
    Q_PROPERTY(bool keepAspectRatio READ keepAspectRatio WRITE setkeepAspectRatio NOTIFY keepAspectRatioChanged)

public:
    explicit ZqSvgVectorPolylineItem(QQuickItem* parent = nullptr);

    QString points() const { return _points; }
    bool isClosed() const { return _isClosed; }
    bool useSvgGeometry() const { return _useSvgGeometry; }
    bool keepAspectRatio() const { return _keepAspectRatio; }
    void setpoints(const QString& value);
    void setisClosed(bool value);
    void setuseSvgGeometry(bool value);
    void setkeepAspectRatio(bool value);

    const QPainterPath& sourcePath() const { return _sourcePath; }

    Q_INVOKABLE void freezePoints();
    Q_INVOKABLE void unfreezePoints();
    Q_INVOKABLE void addPoints(const QString& points);
    // Coordinates are absolute; unlike the path commands there is no relative form.
    Q_INVOKABLE void addPoint(double x, double y);
    // An index outside the existing points gives a warning and changes nothing, so this cannot
    // append.
    Q_INVOKABLE void setPointAt(int index, double x, double y);
    Q_INVOKABLE void clearPoints();

signals:
    void pointsChanged();
    void isClosedChanged();
    void useSvgGeometryChanged();
    void keepAspectRatioChanged();

protected:
    static QString _realToString(double value);
    static QString _pathToString(const QPainterPath& path);
    // Expects _sourcePath to match the new text already, as it does not parse it.
    void _innerSetPoints(const QString& value);
    void _updateFillPath() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    // Common last step of edits and of unfreezing: refreshes the fill path, then emits
    // pointsChanged, or does nothing while frozen.
    void _changed();

    QString _points;
    bool _isClosed = false;
    bool _useSvgGeometry = false;
    bool _keepAspectRatio = true;
    QPainterPath _sourcePath;
    // Looked at by the incremental edits only; setpoints and the option setters refresh the item
    // regardless.
    bool _frozen = false;
};

#endif // ZQSVGVECTORPATHITEMS_H
