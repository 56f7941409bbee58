/*
 * Keeps the data of a gradient as a list of stops that callers read by index. addStop limits
 * offset and opacity to [0, 1] before it creates a stop, so colorWithOpacity scales the alpha by a
 * factor that cannot raise it. The linear and radial subclasses add only their type tag here.
 */
#include "zqsimplesvggradientmodel.h"

ZqSimpleSvgGradientStopModel::ZqSimpleSvgGradientStopModel(double offset, const QColor& color, double opacity,
                                                           QObject* parent)
    : QObject(parent)
    , m_offset(offset)
    , m_color(color)
    , m_opacity(opacity)
{
}

QColor ZqSimpleSvgGradientStopModel::colorWithOpacity() const
{
    if (qFuzzyCompare(m_opacity, 1.0))
        return m_color;
    QColor color = m_color;
    // An alpha of 0.5 with an opacity of 0.5 gives 0.25; the stored colour stays as it was.
    color.setAlphaF(float(m_opacity * m_color.alphaF()));
    return color;
}

ZqSimpleSvgGradientModel::ZqSimpleSvgGradientModel(const QString& uid, ZqSimpleSvgGradientType::Value gradientType,
                                                   QObject* parent)
    : QObject(parent)
    , m_uid(uid)
    , m_type(gradientType)
{
}

ZqSimpleSvgGradientModel::~ZqSimpleSvgGradientModel()
{
    // The stops are created without a QObject parent, so this list is their only owner.
    qDeleteAll(m_stops);
}

void ZqSimpleSvgGradientModel::addStop(double offset, const QColor& color, double opacity)
{
    m_stops.append(new ZqSimpleSvgGradientStopModel(qBound(0.0, offset, 1.0), color, qBound(0.0, opacity, 1.0)));
}

int ZqSimpleSvgGradientModel::numberOfStops() const
{
    return int(m_stops.size());
}

ZqSimpleSvgGradientStopModel* ZqSimpleSvgGradientModel::stopAt(int index) const
{
    return (index >= 0 && index < m_stops.size()) ? m_stops.at(index) : nullptr;
}

ZqSimpleSvgLinearGradientModel::ZqSimpleSvgLinearGradientModel(const QString& uid, QObject* parent)
    : ZqSimpleSvgGradientModel(uid, ZqSimpleSvgGradientType::SvgLinearGradient, parent)
{
}

ZqSimpleSvgRadialGradientModel::ZqSimpleSvgRadialGradientModel(const QString& uid, QObject* parent)
    : ZqSimpleSvgGradientModel(uid, ZqSimpleSvgGradientType::SvgRadialGradient, parent)
{
}
