#ifndef SKETCHSTYLEVALUE_P_H
#define SKETCHSTYLEVALUE_P_H

#include <QtGlobal>

// Equality used by the cascading style setters: doubles by Qt's relative
// comparison, everything else exactly.
namespace ZqSketchQuickInternal {

template <typename T>
inline bool sameStyleValue(const T& a, const T& b)
{
    return a == b;
}

inline bool sameStyleValue(const double& a, const double& b)
{
    return qFuzzyCompare(a, b);
}

} // namespace ZqSketchQuickInternal

#endif // SKETCHSTYLEVALUE_P_H
