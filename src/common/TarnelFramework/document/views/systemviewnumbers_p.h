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

/// The largest magnitude of a coordinate or a size that geometry read from a file keeps: far beyond any drawing,
/// small enough that sums, products and roundings to integers of it stay finite and in range.
constexpr double MAXIMUM_COORDINATE = 1e7;

/// @p value brought into [-MAXIMUM_COORDINATE, MAXIMUM_COORDINATE]; infinities go to the nearer bound, NaN stays.
inline double bounded(double value)
{
    if (std::isnan(value))
        return value;
    return std::fmax(-MAXIMUM_COORDINATE, std::fmin(MAXIMUM_COORDINATE, value));
}

/// The deepest nesting of instances (an instance of the view's top level is at depth 1) that edits may make: a
/// system file holding it stays within the nesting its reader accepts (MAXIMUM_JSON_DEPTH), with room for the
/// objects inside an instance.
constexpr int MAXIMUM_INSTANCE_DEPTH = 500;

/// How deep class patterns may nest (a pattern holding an instance of a class with a pattern is one level more):
/// each level copies the nested pattern into every instance of its class, so the content grows with the depth.
/// The reader refuses deeper patterns, and edits do not make them.
constexpr int MAXIMUM_PATTERN_NESTING = 16;

/// The deepest nesting of JSON objects and arrays a system file may have to be read again.
constexpr int MAXIMUM_JSON_DEPTH = 1024;

} // namespace SystemViewNumbers

#endif // SYSTEMVIEWNUMBERS_P_H
