#ifndef SYSTEMVIEWNUMBERS_P_H
#define SYSTEMVIEWNUMBERS_P_H

#include <cmath>

// Number rules of the system-view geometry: coordinates agree when they match
// to 12 significant digits, a magnitude up to 1e-12 is zero, NaN means "not
// set" and equals nothing (so storing NaN over NaN counts as a change).
namespace SystemViewNumbers {

constexpr double EPSILON = 1e-12;

inline bool isZero(double value)
{
    return std::abs(value) <= EPSILON;
}

inline bool areEqual(double a, double b)
{
    return std::abs(a - b) * 1e12 <= std::fmin(std::abs(a), std::abs(b));
}

inline bool isSet(double value)
{
    return !std::isnan(value);
}

} // namespace SystemViewNumbers

#endif // SYSTEMVIEWNUMBERS_P_H
