#pragma once

#include <cstdio>
#include <string>

namespace UmlBridge {

// Longest path, after "~" expansion, the converter accepts, in bytes.
inline constexpr std::size_t MaxPathLength = 4095;

// Converts one CSV export into the code generator's XML written next to it,
// printing progress, the model trace and every error to `console`.
// A leading "~" stands for $HOME. Returns the process exit status: 0 once
// the XML is written, 1 on any failure (nothing is written when the input
// cannot be read or is not an export).
int convertCsvFile(const std::string &path, std::FILE *console);

} // namespace UmlBridge
