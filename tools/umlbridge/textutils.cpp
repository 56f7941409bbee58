#include "textutils.h"

#include <thread>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <cstring>
#include <utility>

#include <sys/mman.h>

namespace UmlBridge {

namespace {

constexpr std::uint64_t s_everyByte = 0x0101010101010101ULL;
constexpr std::uint64_t s_highBits = 0x8080808080808080ULL;

// The high bit of each byte of `word` that is zero; the lowest one found is
// always exact (higher ones may be borrows).
constexpr std::uint64_t s_zeroBytes(std::uint64_t word)
{
    return (word - s_everyByte) & ~word & s_highBits;
}

std::uint64_t s_loadWord(const char *bytes)
{
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, 8);
    return word;
}

} // namespace

std::size_t countByte(std::string_view text, char byte)
{
    std::size_t count = 0;
    std::size_t i = 0;
    const std::uint64_t bytes = s_everyByte * static_cast<unsigned char>(byte);
    constexpr std::uint64_t lowBits = ~s_highBits;
    for (; i + 8 <= text.size(); i += 8) {
        // The high bit of each byte that is not zero, exactly.
        const std::uint64_t word = s_loadWord(text.data() + i) ^ bytes;
        const std::uint64_t nonZero = ((word & lowBits) + lowBits) | word;
        count += std::size_t(std::popcount(~nonZero & s_highBits));
    }
    for (; i < text.size(); ++i)
        count += text[i] == byte;
    return count;
}

std::size_t findByte(std::string_view text, std::size_t from, char byte)
{
    std::size_t i = from;
    if constexpr (std::endian::native == std::endian::little) {
        const std::uint64_t bytes = s_everyByte * static_cast<unsigned char>(byte);
        for (; i + 8 <= text.size(); i += 8) {
            const std::uint64_t found = s_zeroBytes(s_loadWord(text.data() + i) ^ bytes);
            if (found)
                return i + std::size_t(std::countr_zero(found)) / 8;
        }
    }
    while (i < text.size() && text[i] != byte)
        ++i;
    return i;
}

std::size_t findEitherByte(std::string_view text, std::size_t from, char a, char b)
{
    std::size_t i = from;
    if constexpr (std::endian::native == std::endian::little) {
        const std::uint64_t as = s_everyByte * static_cast<unsigned char>(a);
        const std::uint64_t bs = s_everyByte * static_cast<unsigned char>(b);
        for (; i + 8 <= text.size(); i += 8) {
            const std::uint64_t word = s_loadWord(text.data() + i);
            const std::uint64_t found = s_zeroBytes(word ^ as) | s_zeroBytes(word ^ bs);
            if (found)
                return i + std::size_t(std::countr_zero(found)) / 8;
        }
    }
    while (i < text.size() && text[i] != a && text[i] != b)
        ++i;
    return i;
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

constexpr bool s_isXmlControl(unsigned char c)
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

// Bytes that escaping changes: markup characters and the controls XML
// cannot hold.
constexpr std::array<bool, 256> s_escapedBytes = [] {
    std::array<bool, 256> table {};
    for (int c = 0; c < 0x20; ++c)
        table[c] = s_isXmlControl(static_cast<unsigned char>(c));
    for (const char c : {'&', '<', '>', '"', '\''})
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

constexpr std::string_view s_escapeOf(char c)
{
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    // The double quote closes an attribute value: left as is, a diagram
    // could add attributes of its own to the generator's input.
    case '"': return "&quot;";
    case '\'': return "&#39;";
    default: return s_replacementCharacter;
    }
}

// Bytes that repairing keeps as they are whatever follows them: printable
// ASCII, tab, line feed and carriage return.
constexpr std::array<bool, 256> s_plainBytes = [] {
    std::array<bool, 256> table {};
    for (int c = 0x20; c < 0x80; ++c)
        table[c] = true;
    for (const char c : {'\t', '\n', '\r'})
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

// True when the eight bytes at `bytes` are all printable ASCII.
bool s_isPrintableAsciiWord(const char *bytes)
{
    const std::uint64_t word = s_loadWord(bytes);
    const std::uint64_t belowSpace = (word - s_everyByte * 0x20) & ~word & s_highBits;
    return ((word & s_highBits) | belowSpace) == 0;
}

// Index of the first byte that repairing would change; npos when none.
std::size_t s_firstByteToRepair(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (i + 8 <= bytes.size() && s_isPrintableAsciiWord(bytes.data() + i)) {
            i += 8;
            continue;
        }
        // ASCII with line breaks, as every multi-line text area has: the
        // eight bytes are looked at one by one, but skipped together.
        if (i + 8 <= bytes.size() && (s_loadWord(bytes.data() + i) & s_highBits) == 0) {
            std::size_t plain = 0;
            while (plain < 8 && s_plainBytes[static_cast<unsigned char>(bytes[i + plain])])
                ++plain;
            if (plain < 8)
                return i + plain;
            i += 8;
            continue;
        }
        if (s_plainBytes[static_cast<unsigned char>(bytes[i])]) {
            ++i;
            continue;
        }
        char32_t codePoint = 0;
        const std::size_t length = s_utf8SequenceLength(bytes.substr(i), codePoint);
        if (length < 2 || codePoint == 0xFFFE || codePoint == 0xFFFF)
            return i;
        i += length;
    }
    return std::string_view::npos;
}

// What escaping writes for each byte, in at most six bytes: the byte
// itself, or its escape sequence.
struct EscapedByte
{
    char text[6];
    std::uint8_t size;
};

constexpr std::array<EscapedByte, 256> s_escapedByteTexts = [] {
    std::array<EscapedByte, 256> table {};
    for (int c = 0; c < 256; ++c) {
        EscapedByte &entry = table[std::size_t(c)];
        if (!s_escapedBytes[std::size_t(c)]) {
            entry.text[0] = static_cast<char>(c);
            entry.size = 1;
            continue;
        }
        const std::string_view escaped = s_escapeOf(static_cast<char>(c));
        for (std::size_t i = 0; i < escaped.size(); ++i)
            entry.text[i] = escaped[i];
        entry.size = static_cast<std::uint8_t>(escaped.size());
    }
    return table;
}();

// Escapes `size` bytes to `out`, which has room for six times as many: six
// bytes are written for each, whatever its escape's size, which always
// fits (each byte before it took at most six).
char *s_writeEscapedBytes(char *out, const char *bytes, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        const EscapedByte &escaped = s_escapedByteTexts[static_cast<unsigned char>(bytes[i])];
        std::memcpy(out, escaped.text, sizeof escaped.text);
        out += escaped.size;
    }
    return out;
}

} // namespace

std::string xmlEscape(std::string_view text)
{
    std::string escaped;
    appendXmlEscaped(escaped, text);
    return escaped;
}

char *writeXmlEscapedBytes(char *out, std::string_view text)
{
    // Most bytes are left as they are: eight of them are checked at once.
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        const std::uint64_t word = s_loadWord(text.data() + i);
        if (mayNeedXmlEscaping(word)) {
            out = s_writeEscapedBytes(out, text.data() + i, 8);
        } else {
            std::memcpy(out, &word, 8);
            out += 8;
        }
    }
    return s_writeEscapedBytes(out, text.data() + i, text.size() - i);
}

void appendXmlEscaped(std::string &out, std::string_view text)
{
    if (text.size() <= MaxShortEscapeLength) {
        const std::size_t start = out.size();
        out.resize(start + text.size() * 6);
        out.resize(std::size_t(writeShortXmlEscaped(out.data() + start, text) - out.data()));
        return;
    }

    const std::size_t start = out.size();
    for (std::size_t i = 0; i < text.size();) {
        std::string_view piece;
        std::size_t length = 1;
        if (s_escapedBytes[static_cast<unsigned char>(text[i])]) {
            piece = s_escapeOf(text[i]);
        } else {
            // A multi-byte character is kept or left out whole.
            while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
                ++length;
            piece = text.substr(i, length);
        }
        i += length;
        // A cut sequence would leave a broken entity behind: drop it whole.
        if (out.size() - start + piece.size() > MaxTextLength)
            continue;
        out.append(piece);
    }
}

void TextBuffer::putLongEscaped(std::string_view text)
{
    m_scratch.clear();
    appendXmlEscaped(m_scratch, text);
    put(m_scratch);
}

void TextBuffer::putNumber(int number)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    put(std::string_view(digits, std::size_t(end - digits)));
}

ByteBlock::ByteBlock(std::size_t size)
    : m_size(size)
{
    if (size >= MappedSize) {
        // Huge pages start at multiples of their size: the mapping is one
        // page larger, and the block starts at the first such boundary.
        const std::size_t mappingSize = (size + 2 * MappedSize - 1) & ~(MappedSize - 1);
        void *mapping = ::mmap(nullptr, mappingSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapping != MAP_FAILED) {
            const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(mapping);
            const std::uintptr_t aligned = (start + MappedSize - 1) & ~std::uintptr_t(MappedSize - 1);
            m_data = reinterpret_cast<char *>(aligned);
#ifdef MADV_HUGEPAGE
            // Only advice: without huge pages the block works the same.
            ::madvise(m_data, mappingSize - (aligned - start), MADV_HUGEPAGE);
#endif
            m_mapping = mapping;
            m_mappingSize = mappingSize;
            return;
        }
    }
    m_data = new char[size ? size : 1];
}

ByteBlock &ByteBlock::operator=(ByteBlock &&other) noexcept
{
    if (this != &other) {
        reset();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_mapping = std::exchange(other.m_mapping, nullptr);
        m_mappingSize = std::exchange(other.m_mappingSize, 0);
    }
    return *this;
}

void ByteBlock::reset()
{
    if (m_mapping)
        ::munmap(m_mapping, m_mappingSize);
    else
        delete[] m_data;
    m_data = nullptr;
    m_size = 0;
    m_mapping = nullptr;
    m_mappingSize = 0;
}

void TextBuffer::grow(std::size_t size)
{
    const std::size_t used = this->size();
    std::size_t capacity = std::max(2 * std::size_t(m_end - m_data.data()), used + size);
    // A buffer that outgrows an eighth of a mapped block takes whole ones at
    // once: growing through 512 KiB and 1 MiB of the heap costs a page fault
    // for every 4 KiB of them, and copies.
    if (capacity > ByteBlock::MappedSize / 8)
        capacity = (capacity + ByteBlock::MappedSize - 1) & ~(ByteBlock::MappedSize - 1);
    ByteBlock data(capacity);
    if (used)
        std::memcpy(data.data(), m_data.data(), used);
    m_data = std::move(data);
    m_next = m_data.data() + used;
    m_end = m_data.data() + capacity;
}

std::string_view repairedText(std::string_view bytes, std::string &text, TextRepair &repair)
{
    // Exports are mostly clean: then they are read where they are.
    std::size_t i = s_firstByteToRepair(bytes);
    if (i == std::string_view::npos)
        return bytes;
    text.clear();
    text.reserve(bytes.size() + bytes.size() / 8);
    text.append(bytes.data(), i);
    while (i < bytes.size()) {
        // Plain ASCII runs are the common case: copy them in one go.
        std::size_t run = i;
        while (run < bytes.size() && s_plainBytes[static_cast<unsigned char>(bytes[run])])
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
    // Mostly short names: a plain loop beats a library search.
    if (std::none_of(text.begin(), text.end(), [](char c) { return c == ' '; }))
        return true;
    return text.size() >= 2 && (text.front() == '"' || text.front() == '\'')
        && text.back() == text.front();
}

int parseLeadingInt(std::string_view text)
{
    // Mostly a few digits and nothing else, which cannot overflow.
    if (!text.empty() && text.size() <= 9) {
        int value = 0;
        std::size_t i = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            value = value * 10 + (text[i] - '0');
        if (i == text.size())
            return value;
    }
    if (text.empty())
        return 0;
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

unsigned WorkSharing::helpers() const
{
    if (threads >= 0)
        return unsigned(threads);
    const unsigned cores = std::thread::hardware_concurrency();
    return std::min(cores > 1 ? cores - 1 : 0u, 7u);
}

} // namespace UmlBridge
