#ifndef ZQSIMPLESVGGRADIENTMODEL_H
#define ZQSIMPLESVGGRADIENTMODEL_H

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

#include <ZqQuick/graphics/svg/zqsimplesvggradienttype.h>
#include <ZqQuick/zqquick_export.h>

/// One "stop" of a gradient.
class ZQQUICK_EXPORT ZqSimpleSvgGradientStopModel : public QObject
{
    Q_OBJECT

public:
    ZqSimpleSvgGradientStopModel(double offset, const QColor& color, double opacity, QObject* parent = nullptr);

    double offset() const { return m_offset; }
    QColor color() const { return m_color; }
    double opacity() const { return m_opacity; }
    /// The colour with its alpha multiplied by `opacity`.
    QColor colorWithOpacity() const;

protected:
    void setoffset(double value) { m_offset = value; }
    void setcolor(const QColor& value) { m_color = value; }
    void setopacity(double value) { m_opacity = value; }

private:
    double m_offset;
    QColor m_color;
    double m_opacity;
};

/// A gradient read only to be flattened to one colour; owns its stops, in document order.
class ZQQUICK_EXPORT ZqSimpleSvgGradientModel : public QObject
{
    Q_OBJECT

public:
    ZqSimpleSvgGradientModel(const QString& uid, ZqSimpleSvgGradientType::Value gradientType,
                             QObject* parent = nullptr);
    ~ZqSimpleSvgGradientModel() override;

    QString uid() const { return m_uid; }
    ZqSimpleSvgGradientType::Value type() const { return m_type; }

    /// Offset and opacity clamped to [0, 1].
    void addStop(double offset, const QColor& color, double opacity);
    int numberOfStops() const;
    /// Null outside [0, numberOfStops()).
    ZqSimpleSvgGradientStopModel* stopAt(int index) const;

protected:
    void setuid(const QString& value) { m_uid = value; }
    void settype(ZqSimpleSvgGradientType::Value value) { m_type = value; }

private:
    QString m_uid;
    ZqSimpleSvgGradientType::Value m_type;
    QList<ZqSimpleSvgGradientStopModel*> m_stops;
};

/// "linearGradient": only the end points are kept (left to right by default).
class ZQQUICK_EXPORT ZqSimpleSvgLinearGradientModel : public ZqSimpleSvgGradientModel
{
    Q_OBJECT

public:
    explicit ZqSimpleSvgLinearGradientModel(const QString& uid, QObject* parent = nullptr);

    double x1() const { return m_x1; }
    void setx1(double value) { m_x1 = value; }
    double y1() const { return m_y1; }
    void sety1(double value) { m_y1 = value; }
    double x2() const { return m_x2; }
    void setx2(double value) { m_x2 = value; }
    double y2() const { return m_y2; }
    void sety2(double value) { m_y2 = value; }

private:
    double m_x1 = 0;
    double m_y1 = 0;
    double m_x2 = 1;
    double m_y2 = 0;
};

/// "radialGradient": flattened to its first stop, so nothing of its geometry is kept.
class ZQQUICK_EXPORT ZqSimpleSvgRadialGradientModel : public ZqSimpleSvgGradientModel
{
    Q_OBJECT

public:
    explicit ZqSimpleSvgRadialGradientModel(const QString& uid, QObject* parent = nullptr);
};

#endif // ZQSIMPLESVGGRADIENTMODEL_H
