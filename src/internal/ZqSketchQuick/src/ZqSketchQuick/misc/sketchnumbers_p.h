#ifndef SKETCHNUMBERS_P_H
#define SKETCHNUMBERS_P_H

#include <QtGlobal>

#include <algorithm>
#include <cmath>

// Comparisons shared by the sketch items: values equal by Qt's relative
// comparison, and magnitudes so small that they count as 0.
namespace ZqSketchQuickInternal {

inline bool isNegligible(double value)
{
    return std::abs(value) <= 1e-12;
}

inline bool sameValue(double a, double b)
{
    return qFuzzyCompare(a, b) || (isNegligible(a) && isNegligible(b));
}

inline double clampUnit(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

} // namespace ZqSketchQuickInternal

#endif // SKETCHNUMBERS_P_H
