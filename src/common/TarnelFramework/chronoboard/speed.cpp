/*
 * Formats the label once, rounded to one decimal, so 0.26 shows as "x0.3".
 */
#include "speed.h"

#include <QJSEngine>

Speed::Speed(double value, QObject* parent)
    : QObject(parent)
    , _value(value)
    , _label(QStringLiteral("x%1").arg(value, 0, 'f', 1))
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

Speed::~Speed() = default;
