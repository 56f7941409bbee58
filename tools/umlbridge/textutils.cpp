#include "textutils.h"

#include <climits>

namespace UmlBridge {

std::string trim(std::string_view text)
{
    std::size_t begin = 0;
    while (begin < text.size() && text[begin] == ' ')
        ++begin;
    std::size_t end = text.size();
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\r' || text[end - 1] == '\n'))
        --end;
    return std::string(text.substr(begin, end - begin));
}

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    lines.emplace_back(text.substr(start));
    return lines;
}

namespace {

constexpr std::string_view s_replacementCharacter = "\xEF\xBF\xBD";

// Characters 0x80-0x9F of Windows-1252; 0 where it defines none. 0xA0-0xFF
// are the Latin-1 characters of the same numbers.
constexpr char16_t s_windows1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

bool s_isXmlControl(unsigned char c)
{
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

// Length of the valid UTF-8 sequence at the start of `text` (shortest form,
// no surrogate, at most U+10FFFF), 0 when the first byte starts none.
std::size_t s_utf8SequenceLength(std::string_view text, char32_t &codePoint)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

void s_appendUtf8(std::string &out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

} // namespace

std::string xmlEscape(std::string_view text)
{
    std::string escaped;
    appendXmlEscaped(escaped, text);
    return escaped;
}

void appendXmlEscaped(std::string &out, std::string_view text)
{
    const std::size_t start = out.size();
    for (std::size_t i = 0; i < text.size();) {
        std::string_view piece;
        std::size_t length = 1;
        switch (text[i]) {
        case '&': piece = "&amp;"; break;
        case '<': piece = "&lt;"; break;
        case '>': piece = "&gt;"; break;
        // The double quote closes an attribute value: left as is, a diagram
        // could add attributes of its own to the generator's input.
        case '"': piece = "&quot;"; break;
        case '\'': piece = "&#39;"; break;
        default:
            if (s_isXmlControl(static_cast<unsigned char>(text[i]))) {
                piece = s_replacementCharacter;
            } else {
                // A multi-byte character is kept or left out whole.
                while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
                    ++length;
                piece = text.substr(i, length);
            }
            break;
        }
        i += length;
        // A cut sequence would leave a broken entity behind: drop it whole.
        if (out.size() - start + piece.size() > MaxTextLength)
            continue;
        out.append(piece);
    }
}

std::string repairText(std::string_view bytes, TextRepair &repair)
{
    std::string text;
    text.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Plain ASCII runs are the common case: copy them in one go.
        std::size_t run = i;
        while (run < bytes.size() && static_cast<unsigned char>(bytes[run]) >= 0x20
               && static_cast<unsigned char>(bytes[run]) < 0x80)
            ++run;
        if (run > i) {
            text.append(bytes.data() + i, run - i);
            i = run;
            continue;
        }
        char32_t codePoint = 0;
        const std::size_t length = s_utf8SequenceLength(bytes.substr(i), codePoint);
        if (length == 0) {
            repair.readAsWindows1252 = true;
            const unsigned char byte = static_cast<unsigned char>(bytes[i]);
            const char32_t converted = byte >= 0xA0 ? byte : s_windows1252High[byte - 0x80];
            if (converted == 0) {
                repair.replacedCharacters = true;
                text.append(s_replacementCharacter);
            } else {
                s_appendUtf8(text, converted);
            }
            ++i;
            continue;
        }
        if ((length == 1 && s_isXmlControl(static_cast<unsigned char>(codePoint)))
            || codePoint == 0xFFFE || codePoint == 0xFFFF) {
            repair.replacedCharacters = true;
            text.append(s_replacementCharacter);
        } else {
            text.append(bytes.data() + i, length);
        }
        i += length;
    }
    return text;
}

bool isSpaceFreeOrQuoted(std::string_view text)
{
    if (text.find(' ') == std::string_view::npos)
        return true;
    return text.size() >= 2 && (text.front() == '"' || text.front() == '\'')
        && text.back() == text.front();
}

int parseLeadingInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace UmlBridge
