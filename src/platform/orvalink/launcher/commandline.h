// Splitting a command line into a program and its arguments, without a
// shell: blanks separate arguments, double quotes group blanks into one
// argument, and three double quotes in a row stand for one literal quote.
// This is how editors quote the command lines they ask launchers to run.
#pragma once

#include <string>
#include <vector>

namespace orv {

std::vector<std::string> splitCommandLine(const std::string &commandLine);

} // namespace orv
