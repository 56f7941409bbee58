/*
 * Scales a colour's alpha for QML: a factor of 0.5 turns alpha 0.8 into 0.4 and leaves red, green
 * and blue alone.
 */
#include "sketchutils.h"

#include <cmath>

SketchUtils::SketchUtils(QObject* parent)
    : QObject(parent)
{
}

SketchUtils::~SketchUtils() = default;

QObject* SketchUtils::qmlSingleton(QQmlEngine*, QJSEngine*)
{
    return new SketchUtils;
}

QColor SketchUtils::multiplyAlpha(const QColor& color, float value) const
{
    value = std::clamp(value, 0.0f, 1.0f);
    if (qFuzzyCompare(value, 1.0f))
        return color;
    QColor result = color;
    if (std::abs(value) <= 1e-5f)
        result.setAlphaF(0.0f);
    else
        result.setAlphaF(color.alphaF() * value);
    return result;
}
