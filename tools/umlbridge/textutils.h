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
// bytes: an escape sequence or character that no longer fits is left out
// whole, so that a cut never splits a UTF-8 sequence. Control characters
// XML cannot hold become U+FFFD.
std::string xmlEscape(std::string_view text);
// The same, appended to `out`; the bound applies to what is appended.
void appendXmlEscaped(std::string &out, std::string_view text);

// What repairText() changed in a text.
struct TextRepair
{
    bool readAsWindows1252 = false; // some bytes were not UTF-8
    bool replacedCharacters = false; // characters XML 1.0 cannot hold
};

// The text as UTF-8 that XML 1.0 can hold: valid UTF-8 sequences are kept,
// every other byte is read as Windows-1252 (the usual encoding of exports
// that are not UTF-8) and converted; NUL, the C0 controls other than tab,
// line feed and carriage return, U+FFFE and U+FFFF become U+FFFD, as do
// the five bytes Windows-1252 leaves undefined. `repair` tells what changed.
std::string repairText(std::string_view bytes, TextRepair &repair);

// True when a name, type or value may be used as is: it holds no space, or it
// is wrapped in one kind of quote (" or ').
bool isSpaceFreeOrQuoted(std::string_view text);

// Integer in the manner of atoi: optional blanks and sign, then leading
// digits; 0 when there are none. Saturates instead of overflowing.
int parseLeadingInt(std::string_view text);

} // namespace UmlBridge
