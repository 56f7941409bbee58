#include "commandline.h"

namespace orv {

std::vector<std::string> splitCommandLine(const std::string &commandLine)
{
    std::vector<std::string> args;
    std::string current;
    int quotes = 0;
    bool inQuote = false;
    for (const char c : commandLine) {
        if (c == '"') {
            if (++quotes == 3) {
                quotes = 0;
                current += c;
            }
            continue;
        }
        if (quotes) {
            // One quote opens or closes a group; two in a row are an empty
            // group and change nothing.
            if (quotes == 1)
                inQuote = !inQuote;
            quotes = 0;
        }
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
        if (!inQuote && blank) {
            if (!current.empty()) {
                args.push_back(current);
                current.clear();
            }
        } else {
            current += c;
        }
    }
    if (!current.empty())
        args.push_back(current);
    return args;
}

} // namespace orv
