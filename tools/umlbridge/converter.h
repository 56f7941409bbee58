#pragma once

#include "textutils.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace UmlBridge {

// Longest path, after "~" expansion, the converter accepts, in bytes.
inline constexpr std::size_t MaxPathLength = 4095;

// Converts the bytes of one CSV export into the generator's XML (UTF-8,
// well-formed whatever the bytes): text that is not UTF-8 is read as
// Windows-1252 and characters XML cannot hold are replaced, each with one
// warning on `console`, which also gets the model trace and every error.
// False, with `xml` untouched, when the bytes are not an export. `sharing`
// says how the work is shared between threads (the bytes are the same).
bool convertCsvText(std::string_view bytes, std::FILE *console, std::string &xml, const WorkSharing &sharing = {});

// Converts one CSV export into the code generator's XML written next to it,
// printing progress, the model trace and every error to `console`.
// A leading "~" stands for $HOME. Returns the process exit status: 0 once
// the XML is written, 1 on any failure (nothing is written when the input
// cannot be read or is not an export, or when the output would replace the
// input file).
int convertCsvFile(const std::string &path, std::FILE *console);

} // namespace UmlBridge
