#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace UmlBridge {

// Longest text the converter keeps in one field, name or type, in bytes.
inline constexpr std::size_t MaxTextLength = 4095;

// How a conversion shares its work between threads: the rows of the export
// are read in runs of bytes, and what the model's trace and XML hold (each
// class, line shape and shape that does not read, in file order) is made in
// runs of shapes, each run by a thread of its own; the calling thread takes
// the runs in their order. The result is the same as the calling thread
// alone gives, to the byte; a text of one run is done by it alone.
struct WorkSharing
{
    // Threads besides the calling one: when negative, as many as the
    // machine has cores to spare, at most 7; none when 0.
    int threads = -1;
    std::size_t bytesPerReadRun = std::size_t(1) << 20;
    std::size_t shapesPerTraceRun = 4096;

    // The threads besides the calling one that `threads` asks for.
    unsigned helpers() const;
};

// Bytes of a buffer the converter fills: a large one (a whole input, a
// block of output or trace) is mapped on its own and asked to be backed by
// huge pages, so that filling it costs one page fault per 2 MiB instead of
// one per 4 KiB; a page fault costs microseconds, and on virtual machines
// tens of them, which made faulting in fresh buffers the conversion's largest
// cost. Small buffers come from the heap. The bytes are not initialised.
class ByteBlock
{
public:
    ByteBlock() = default;
    explicit ByteBlock(std::size_t size);
    ~ByteBlock() { reset(); }
    ByteBlock(ByteBlock &&other) noexcept { *this = std::move(other); }
    ByteBlock &operator=(ByteBlock &&other) noexcept;
    ByteBlock(const ByteBlock &) = delete;
    ByteBlock &operator=(const ByteBlock &) = delete;

    char *data() const { return m_data; }
    std::size_t size() const { return m_size; }
    void reset();

    // Blocks of this size and more are mapped.
    static constexpr std::size_t MappedSize = std::size_t(2) << 20;

private:
    char *m_data = nullptr;
    std::size_t m_size = 0;
    void *m_mapping = nullptr; // null for a block of the heap
    std::size_t m_mappingSize = 0;
};

// Copies `size` bytes, from one to two words, as two words that may
// overlap.
template<typename Word>
[[gnu::always_inline]] inline void copyWordEnds(char *to, const char *from, std::size_t size)
{
    Word head {};
    Word tail {};
    std::memcpy(&head, from, sizeof(Word));
    std::memcpy(&tail, from + size - sizeof(Word), sizeof(Word));
    std::memcpy(to, &head, sizeof(Word));
    std::memcpy(to + size - sizeof(Word), &tail, sizeof(Word));
}

// Copies `size` bytes; short copies, the most common here, without a call.
[[gnu::always_inline]] inline void copyBytes(char *to, const char *from, std::size_t size)
{
    if (size > 16) {
        std::memcpy(to, from, size);
    } else if (size >= 8) {
        copyWordEnds<std::uint64_t>(to, from, size);
    } else if (size >= 4) {
        copyWordEnds<std::uint32_t>(to, from, size);
    } else if (size > 0) {
        to[0] = from[0];
        to[size / 2] = from[size / 2];
        to[size - 1] = from[size - 1];
    }
}

// How many bytes of the text equal `byte`.
std::size_t countByte(std::string_view text, char byte);

// Index of the first byte equal to `byte` from `from` on, the size of the
// text when there is none; eight bytes are looked at at once.
std::size_t findByte(std::string_view text, std::size_t from, char byte);

// Index of the first byte equal to `a` or `b` from `from` on, the size of
// the text when there is none; eight bytes are looked at at once.
std::size_t findEitherByte(std::string_view text, std::size_t from, char a, char b);

// Removes leading spaces and trailing spaces, carriage returns and line feeds.
// Other blanks (tabs, leading line breaks) are content.
inline std::string_view trim(std::string_view text)
{
    std::size_t begin = 0;
    while (begin < text.size() && text[begin] == ' ')
        ++begin;
    std::size_t end = text.size();
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\r' || text[end - 1] == '\n'))
        --end;
    return text.substr(begin, end - begin);
}

// The lines of a text, one after the other: split at a line feed, a carriage
// return or a CR LF pair, each counting as one break. An empty text gives no
// line; an empty line between two breaks, or after a last break, is a line.
class LineReader
{
public:
    explicit LineReader(std::string_view text)
        : m_rest(text)
        , m_done(text.empty())
    {
    }

    // The next line, as a view of the text; false once there is none.
    bool next(std::string_view &line)
    {
        if (m_done)
            return false;
        const std::size_t end = findEitherByte(m_rest, 0, '\n', '\r');
        line = m_rest.substr(0, end);
        if (end == m_rest.size()) {
            m_done = true;
            return true;
        }
        const bool crlf = m_rest[end] == '\r' && end + 1 < m_rest.size() && m_rest[end + 1] == '\n';
        m_rest.remove_prefix(end + (crlf ? 2 : 1));
        return true;
    }

private:
    std::string_view m_rest;
    bool m_done;
};

// XML escaping of & < > " and '. The result never exceeds MaxTextLength
// bytes: an escape sequence or character that no longer fits is left out
// whole, so that a cut never splits a UTF-8 sequence. Control characters
// XML cannot hold become U+FFFD.
std::string xmlEscape(std::string_view text);
// The same, appended to `out`; the bound applies to what is appended.
void appendXmlEscaped(std::string &out, std::string_view text);
// Longest text whose escaped form cannot reach the bound: each byte grows
// to six at most ("&quot;").
inline constexpr std::size_t MaxShortEscapeLength = MaxTextLength / 6;

// Zero when escaping leaves every byte of `word` as it is; else some of
// them may change: those below '(' (the controls, '"', '&' and '\'', but
// also a space and a few more), '<' and '>'.
constexpr std::uint64_t mayNeedXmlEscaping(std::uint64_t word)
{
    constexpr std::uint64_t everyByte = 0x0101010101010101ULL;
    constexpr std::uint64_t highBits = 0x8080808080808080ULL;
    const std::uint64_t belowParenthesis = (word - everyByte * '(') & ~word & highBits;
    // '<' and '>' are the bytes that become '>' with their second bit set.
    const std::uint64_t angles = (word | (everyByte * 0x02)) ^ (everyByte * '>');
    return belowParenthesis | ((angles - everyByte) & ~angles & highBits);
}

// False when escaping leaves the text as it is; true when it may not.
// Eight bytes are looked at at once, the last word overlapping the one
// before it; a text shorter than a word as two overlapping halves.
[[gnu::always_inline]] inline bool textMayNeedXmlEscaping(const char *bytes, std::size_t size)
{
    if (size >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + size - 8, 8);
        std::uint64_t found = mayNeedXmlEscaping(word);
        for (std::size_t i = 0; i + 8 < size && !found; i += 8) {
            std::memcpy(&word, bytes + i, 8);
            found = mayNeedXmlEscaping(word);
        }
        return found != 0;
    }
    if (size >= 4) {
        std::uint32_t head = 0;
        std::uint32_t tail = 0;
        std::memcpy(&head, bytes, 4);
        std::memcpy(&tail, bytes + size - 4, 4);
        return mayNeedXmlEscaping(head | (std::uint64_t(tail) << 32)) != 0;
    }
    bool found = false;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = bytes[i];
        found = found || static_cast<unsigned char>(c) < '(' || c == '<' || c == '>';
    }
    return found;
}

// Escapes a text of at most MaxShortEscapeLength bytes to `out`, which has
// room for six times its size; returns the end of what was written.
char *writeXmlEscapedBytes(char *out, std::string_view text);
// The same; most texts are names and types that escaping leaves as they
// are, which are copied whole.
[[gnu::always_inline]] inline char *writeShortXmlEscaped(char *out, std::string_view text)
{
    if (textMayNeedXmlEscaping(text.data(), text.size()))
        return writeXmlEscapedBytes(out, text);
    copyBytes(out, text.data(), text.size());
    return out + text.size();
}

// Text gathered piece by piece, each piece by its length, in a buffer that
// grows as needed.
class TextBuffer
{
public:
    explicit TextBuffer(std::size_t capacity = 1 << 16) { grow(capacity); }
    TextBuffer(TextBuffer &&) noexcept = default;
    TextBuffer &operator=(TextBuffer &&) noexcept = default;

    // Called for every piece of the output: kept inline, so that the
    // copy of a literal is a few moves.
    [[gnu::always_inline]] void put(std::string_view text)
    {
        if (std::size_t(m_end - m_next) < text.size())
            grow(text.size());
        copyBytes(m_next, text.data(), text.size());
        m_next += text.size();
    }
    // Puts the text XML-escaped (see xmlEscape()): short texts, which
    // cannot reach the escaping's bound, in place, longer ones the general
    // way.
    [[gnu::always_inline]] void putEscaped(std::string_view text)
    {
        if (text.size() > MaxShortEscapeLength) {
            putLongEscaped(text);
            return;
        }
        if (std::size_t(m_end - m_next) < text.size() * 6)
            grow(text.size() * 6);
        m_next = writeShortXmlEscaped(m_next, text);
    }
    void putNumber(int number);

    std::string_view text() const { return {m_data.data(), size()}; }
    std::size_t size() const { return std::size_t(m_next - m_data.data()); }
    void clear() { m_next = m_data.data(); }

private:
    void grow(std::size_t size);
    void putLongEscaped(std::string_view text);

    ByteBlock m_data;
    char *m_next = nullptr;
    char *m_end = nullptr;
    std::string m_scratch;
};

// What repairedText() changed in a text.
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
// Returns `bytes` itself when nothing needs a change, else a view of
// `storage`, which then holds the repaired copy.
std::string_view repairedText(std::string_view bytes, std::string &storage, TextRepair &repair);

// True when a name, type or value may be used as is: it holds no space, or it
// is wrapped in one kind of quote (" or ').
bool isSpaceFreeOrQuoted(std::string_view text);

// Integer in the manner of atoi: optional blanks and sign, then leading
// digits; 0 when there are none. Saturates instead of overflowing.
int parseLeadingInt(std::string_view text);

} // namespace UmlBridge
