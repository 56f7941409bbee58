#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace UmlBridge {

// Longest text the converter keeps in one field, name or type, in bytes.
inline constexpr std::size_t MaxTextLength = 4095;

// Removes leading spaces and trailing spaces, carriage returns and line feeds.
// Other blanks (tabs, leading line breaks) are content.
std::string trim(std::string_view text);

// Splits at a line feed, a carriage return or a CR LF pair, each counting as
// one break. An empty text gives no line; an empty line between two breaks is
// kept as an empty string.
std::vector<std::string> splitLines(std::string_view text);

// XML escaping of & < > " and '. The result never exceeds MaxTextLength
// bytes: an escape sequence or byte that no longer fits is left out.
std::string xmlEscape(std::string_view text);

// True when a name, type or value may be used as is: it holds no space, or it
// is wrapped in one kind of quote (" or ').
bool isSpaceFreeOrQuoted(std::string_view text);

// Integer in the manner of atoi: optional blanks and sign, then leading
// digits; 0 when there are none. Saturates instead of overflowing.
int parseLeadingInt(std::string_view text);

} // namespace UmlBridge
