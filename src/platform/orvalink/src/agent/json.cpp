/*
 * Reads JSON text into Json trees, lets callers query and change them, and writes them back as
 * text. Json::parse() runs a Parser over the text and hands out the tree only when all of it was
 * accepted. Scalars sit in the Json itself, while array items and object members sit in a
 * Container made on first use, so the accessors must cope with its absence. Members keep their
 * insertion order; larger objects have a hash index beside the list that refers to members by
 * position. Reading and writing recurse once per nesting level.
 */
#include "agent/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>

namespace orv {

namespace {

// Accessors that return references fall back on this and on the constants below, which live until
// the program ends, so a wrong type or a missing key still gives a valid reference.
const std::string s_emptyString;

// Filling and probing an index must hash alike, so both go through here. std::hash may give other
// values in another run, so they must not be stored or sent.
size_t s_keyHash(std::string_view key)
{
    return std::hash<std::string_view>()(key);
}
const std::vector<Json> s_emptyItems;
const std::vector<std::pair<std::string, Json>> s_emptyMembers;
const Json s_null;

// Peers send us JSON: a deeply nested document must not exhaust the stack of
// the library's thread.
constexpr int s_maxDepth = 200;
// Objects with this many members get a hashed index of their keys.
constexpr size_t s_jsonIndexFrom = 16;
// Objects that reach this many members while read look ahead for the rest.
constexpr size_t s_jsonReserveFrom = 4096;

// Length of the UTF-8 sequence at `p` (at most `left` bytes), 0 when it is
// not valid UTF-8: overlong forms, surrogates and code points past U+10FFFF
// are refused.
size_t s_utf8SequenceLength(const unsigned char *p, size_t left)
{
    // `left` must be at least 1. The lead byte fixes the length and sometimes narrows the range of
    // the second byte: E2 82 AC (U+20AC) gives 3, while E0 80 80 gives 0 because E0 needs a second
    // byte from A0 up.
    const unsigned char c = p[0];
    size_t length;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 could only start overlong forms of ASCII characters, so two-byte leads begin at
    // C2.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        // After E0, a second byte below A0 would be overlong; after ED, one above 9F would encode
        // a surrogate (U+D800 to U+DFFF).
        length = 3;
        if (c == 0xE0)
            low = 0xA0;
        else if (c == 0xED)
            high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        // After F0, a second byte below 90 would be overlong; F4 8F BF BF is U+10FFFF, the last
        // code point.
        length = 4;
        if (c == 0xF0)
            low = 0x90;
        else if (c == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // The length is tested first, so that p[1] is not read past the end of the text.
    if (left < length || p[1] < low || p[1] > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF)
            return 0;
    return length;
}

// Expects a code point up to U+10FFFF that is no surrogate, which parseString() sees to. U+20AC
// takes the third branch: E0 | 2, 80 | 2 and 80 | 2C give E2 82 AC.
void s_appendUtf8(std::string &out, unsigned long cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Recursive descent over one text, which is held by reference and must outlive the parser. A parse
// function starts with m_pos on the first character of its element and leaves it just past the
// last one. On failure it returns false with m_error set, and its output may be half filled. A
// parser serves one document, since m_pos and the look-ahead budget are not reset.
class Parser
{
public:
    explicit Parser(const std::string &text) : m_text(text) {}

    bool parseDocument(Json &out)
    {
        skipBlanks();
        if (!parseValue(out, 0))
            return false;
        skipBlanks();
        // A second value, as in "1 2", is refused here.
        if (m_pos != m_text.size())
            return fail("unexpected text after the value");
        return true;
    }

    // The offset counts bytes and tells where reading stopped, which can be just past the
    // offending byte.
    std::string error() const { return m_error + " at offset " + std::to_string(m_pos); }

private:
    bool fail(const char *what)
    {
        // The first message is kept, being the one closest to the cause.
        if (m_error.empty())
            m_error = what;
        return false;
    }

    void skipBlanks()
    {
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                break;
            ++m_pos;
        }
    }

    // Moves m_pos only on a full match, so an error points at the start of the word. What follows
    // the word is left to the caller: in "truex" the x fails there.
    bool literal(const char *word)
    {
        size_t n = 0;
        while (word[n]) {
            if (m_pos + n >= m_text.size() || m_text[m_pos + n] != word[n])
                return fail("invalid literal");
            ++n;
        }
        m_pos += n;
        return true;
    }

    bool parseValue(Json &out, int depth)
    {
        // The outermost value has depth 0, so arrays can nest 201 deep, but the innermost must
        // then be empty: its items would have depth 201.
        if (depth > s_maxDepth)
            return fail("document nested too deeply");
        if (m_pos >= m_text.size())
            return fail("unexpected end of text");
        const char c = m_text[m_pos];
        switch (c) {
        case '{': return parseObject(out, depth);
        case '[': return parseArray(out, depth);
        case '"': {
            std::string s;
            if (!parseString(s))
                return false;
            out = Json::string(std::move(s));
            return true;
        }
        case 't':
            if (!literal("true"))
                return false;
            out = Json::boolean(true);
            return true;
        case 'f':
            if (!literal("false"))
                return false;
            out = Json::boolean(false);
            return true;
        case 'n':
            if (!literal("null"))
                return false;
            out = Json();
            return true;
        default:
            if (c == '-' || (c >= '0' && c <= '9'))
                return parseNumber(out);
            return fail("unexpected character");
        }
    }

    bool parseNumber(Json &out)
    {
        const size_t start = m_pos;
        if (m_text[m_pos] == '-')
            ++m_pos;
        auto digits = [this]() {
            size_t n = 0;
            while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9') {
                ++m_pos;
                ++n;
            }
            return n;
        };
        // The shape is checked by hand because from_chars() stops quietly at the first character
        // it cannot use: "1." and "1e" would otherwise read as 1.
        if (digits() == 0)
            return fail("invalid number");
        if (m_pos < m_text.size() && m_text[m_pos] == '.') {
            ++m_pos;
            if (digits() == 0)
                return fail("invalid number");
        }
        if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
            ++m_pos;
            if (m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '-'))
                ++m_pos;
            if (digits() == 0)
                return fail("invalid number");
        }
        double d = 0;
        // from_chars() ignores the locale, so the decimal point is a dot everywhere.
        const auto res = std::from_chars(m_text.data() + start, m_text.data() + m_pos, d);
        if (res.ec != std::errc() && res.ec != std::errc::result_out_of_range)
            return fail("invalid number");
        out = Json::number(d);
        return true;
    }

    bool hex4(unsigned long &cp)
    {
        // Tested once for all four digits, so the loop can read without further bounds checks.
        if (m_pos + 4 > m_text.size())
            return fail("truncated escape");
        cp = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = m_text[m_pos++];
            // Each digit shifts the earlier ones up by four bits, so "20ac" becomes 0x20AC.
            cp <<= 4;
            if (h >= '0' && h <= '9')
                cp |= unsigned(h - '0');
            else if (h >= 'a' && h <= 'f')
                cp |= unsigned(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                cp |= unsigned(h - 'A' + 10);
            else
                return fail("invalid escape");
        }
        return true;
    }

    bool parseString(std::string &out)
    {
        // The callers have already seen the quote at m_pos. Text is appended to `out`, which they
        // pass in empty.
        ++m_pos; // opening quote
        while (true) {
            if (m_pos >= m_text.size())
                return fail("unterminated string");
            const char c = m_text[m_pos++];
            if (c == '"')
                return true;
            if (static_cast<unsigned char>(c) < 0x20)
                return fail("control character in string");
            if (static_cast<unsigned char>(c) >= 0x80) {
                // m_pos is already past the lead byte, hence the -1 for the start of the sequence
                // and the +1 for the bytes left.
                const size_t length = s_utf8SequenceLength(
                    reinterpret_cast<const unsigned char *>(m_text.data()) + m_pos - 1, m_text.size() - m_pos + 1);
                if (length == 0) {
                    // Steps back so that the error offset names the lead byte of the bad sequence.
                    --m_pos;
                    return fail("invalid UTF-8");
                }
                out.append(m_text, m_pos - 1, length);
                m_pos += length - 1;
                continue;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_pos >= m_text.size())
                return fail("unterminated string");
            const char e = m_text[m_pos++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                unsigned long cp = 0;
                if (!hex4(cp))
                    return false;
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    unsigned long low = 0;
                    if (m_pos + 2 <= m_text.size() && m_text[m_pos] == '\\' && m_text[m_pos + 1] == 'u') {
                        m_pos += 2;
                        if (!hex4(low))
                            return false;
                    }
                    if (low < 0xDC00 || low > 0xDFFF)
                        return fail("invalid surrogate pair");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    return fail("invalid surrogate pair");
                }
                s_appendUtf8(out, cp);
                break;
            }
            default:
                return fail("invalid escape");
            }
        }
    }

    bool parseArray(Json &out, int depth)
    {
        ++m_pos;
        out = Json::array();
        skipBlanks();
        // The empty array is handled before the loop, so that a ']' after a comma, as in [1,], is
        // an error in parseValue().
        if (m_pos < m_text.size() && m_text[m_pos] == ']') {
            ++m_pos;
            return true;
        }
        while (true) {
            skipBlanks();
            Json item;
            if (!parseValue(item, depth + 1))
                return false;
            out.append(std::move(item));
            skipBlanks();
            if (m_pos >= m_text.size())
                return fail("unterminated array");
            const char c = m_text[m_pos++];
            if (c == ']')
                return true;
            if (c != ',')
                return fail("expected ',' or ']'");
        }
    }

    bool parseObject(Json &out, int depth)
    {
        ++m_pos;
        out = Json::object();
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == '}') {
            ++m_pos;
            return true;
        }
        // Members are gathered first and indexed once the object is whole.
        std::vector<std::pair<std::string, Json>> members;
        while (true) {
            skipBlanks();
            // This test also runs after a comma, so {"a":1,} fails here.
            if (m_pos >= m_text.size() || m_text[m_pos] != '"')
                return fail("expected a key");
            std::string key;
            if (!parseString(key))
                return false;
            skipBlanks();
            if (m_pos >= m_text.size() || m_text[m_pos] != ':')
                return fail("expected ':'");
            ++m_pos;
            skipBlanks();
            Json value;
            if (!parseValue(value, depth + 1))
                return false;
            // m_pos is just past the value of member 4097, which is not stored yet. Testing for
            // equality makes the look-ahead run at most once per object.
            if (members.size() == s_jsonReserveFrom)
                reserveRest(members);
            members.emplace_back(std::move(key), std::move(value));
            skipBlanks();
            if (m_pos >= m_text.size())
                return fail("unterminated object");
            const char c = m_text[m_pos++];
            if (c == '}') {
                // objectOf() also settles repeated keys, so nothing is checked for them while
                // gathering.
                out = Json::objectOf(std::move(members));
                return true;
            }
            if (c != ',')
                return fail("expected ',' or '}'");
        }
    }

    // A large object gets room for the members still to come before it
    // grows further: counted from the text up to its closing brace, so that
    // its members are not moved again and again as it grows. What is looked
    // ahead in a whole document is at most the document's size, however
    // large objects nest, so reading stays linear.
    void reserveRest(std::vector<std::pair<std::string, Json>> &members)
    {
        // Starts at 1 for the member about to be stored. With ,"x":1,"y":2} ahead, two keys follow
        // a comma at depth 0, so room is made for 3 more.
        size_t rest = 1;
        int depth = 0;
        bool inString = false;
        bool afterComma = false;
        size_t at = m_pos;
        const size_t end = std::min(m_text.size(), at + m_lookAheadLeft);
        for (; at < end; ++at) {
            const char c = m_text[at];
            if (inString) {
                // Skips the escaped character, so that \" does not end the string. This can carry
                // `at` one past `end`.
                if (c == '\\')
                    ++at;
                else if (c == '"')
                    inString = false;
                continue;
            }
            // A member counts only when a key follows its comma: text that
            // is not JSON never gets more room than members could fill.
            if (afterComma && c != ' ' && c != '\t' && c != '\n' && c != '\r') {
                rest += c == '"';
                afterComma = false;
            }
            if (c == '"') {
                inString = true;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                // At depth 0 the bracket closes the object being read; deeper ones only end a
                // nested value.
                if (depth-- == 0)
                    break;
            } else if (c == ',' && depth == 0) {
                afterComma = true;
            }
        }
        // Clamped because `at` may have gone one past `end`, and the unsigned budget would then
        // wrap to a huge number.
        m_lookAheadLeft -= std::min(m_lookAheadLeft, at - m_pos);
        // If the budget ran out before the closing brace, the count is incomplete and the vector
        // is left to grow by itself.
        if (at < end)
            members.reserve(members.size() + rest);
    }

    const std::string &m_text;
    size_t m_pos = 0;
    // One budget is shared by all objects of the document. It is initialised from m_text, so it
    // must stay declared after it.
    size_t m_lookAheadLeft = m_text.size();
    std::string m_error;
};

void s_dumpString(std::string &out, const std::string &s)
{
    out += '"';
    for (const char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // The cast matters where char is signed: bytes from 0x80 up would be negative there
            // and pass for control characters. They are written unchanged instead.
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(static_cast<unsigned char>(c)));
                out += buf;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

} // namespace

Json Json::boolean(bool b)
{
    Json j;
    j.m_type = Type::Bool;
    j.m_bool = b;
    return j;
}

Json Json::number(double d)
{
    Json j;
    j.m_type = Type::Number;
    j.m_number = d;
    return j;
}

Json Json::string(std::string s)
{
    Json j;
    j.m_type = Type::String;
    j.m_string = std::move(s);
    return j;
}

// No Container is made yet; items() gives the shared empty list until the first append().
Json Json::array()
{
    Json j;
    j.m_type = Type::Array;
    return j;
}

Json Json::object()
{
    Json j;
    j.m_type = Type::Object;
    return j;
}

// Does not convert: a number or a boolean gives the empty string too.
const std::string &Json::toString() const
{
    return isString() ? m_string : s_emptyString;
}

// Arrays use `items`, objects use `members` and `index`. The index holds positions, not pointers,
// so it stays valid when `members` reallocates or the whole Container is copied.
struct Json::Container
{
    std::vector<Json> items;
    std::vector<std::pair<std::string, Json>> members;
    // Open addressing over the members: each slot holds a member's position
    // plus one (0: free) in its low half and its key's hash in its high
    // half, so that a probe touches the member only when the hashes agree.
    // Kept only once an object has many members, at most half full.
    std::vector<uint64_t> index;

    // Position + 1 is never 0, so a used slot cannot look free; it must fit in 32 bits. Hash
    // 0x2ABCDEF01 at position 4 gives the tag 2 | 1 = 3 and the slot 0x0000000300000005. Slots are
    // chosen by the low bits of the hash and tagged with the high ones, so keys that share a slot
    // mostly differ in their tags.
    static uint64_t slotOf(size_t hash, size_t position)
    {
        return uint64_t(uint32_t(hash >> 32) | 1u) << 32 | uint64_t(position + 1);
    }
    // Compares no keys, so a key that is already indexed would get a second slot. The loop ends
    // only because the index always has free slots.
    void indexMember(size_t position, size_t hash)
    {
        const size_t mask = index.size() - 1;
        for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            if (index[slot] == 0) {
                index[slot] = slotOf(hash, position);
                return;
            }
        }
    }
    // Indexes members that were gathered without one; a repeated key
    // gives its value to the first member of that key and is dropped.
    void indexGathered()
    {
        // A power of two lets a mask replace the modulo. At least half of the slots stay free, so
        // a probe meets a free one soon: 31 members fit in 64 slots, while 32 need 2 * 32 + 2 = 66
        // and get 128.
        size_t size = 64;
        while (size < members.size() * 2 + 2)
            size *= 2;
        index.assign(size, 0);
        const size_t mask = size - 1;
        size_t kept = 0;
        // `kept` never passes i, so members only move towards the front, and the slots filled so
        // far refer to positions below `kept`.
        for (size_t i = 0; i < members.size(); ++i) {
            const size_t hash = s_keyHash(members[i].first);
            const uint64_t tag = slotOf(hash, 0) >> 32;
            size_t slot = hash & mask;
            bool repeated = false;
            for (; index[slot] != 0; slot = (slot + 1) & mask) {
                if (index[slot] >> 32 != tag)
                    continue;
                // Equal tags do not prove equal keys, so the keys themselves are compared next.
                auto &first = members[uint32_t(index[slot]) - 1];
                if (first.first == members[i].first) {
                    first.second = std::move(members[i].second);
                    repeated = true;
                    break;
                }
            }
            if (repeated)
                continue;
            // A member already in place is left alone, since moving a string onto itself may leave
            // its content unspecified.
            if (kept != i)
                members[kept] = std::move(members[i]);
            // `slot` is still the free slot that ended the probe.
            index[slot] = slotOf(hash, kept);
            ++kept;
        }
        members.erase(members.begin() + std::ptrdiff_t(kept), members.end());
    }
    // Needed because slots depend on the mask: a larger index cannot take over the old ones. set()
    // comes here with the 16th member, when there is no index yet, and when a 33rd member would
    // make 64 slots more than half full. Expects keys to be distinct.
    void rebuildIndex()
    {
        size_t size = 64;
        while (size < members.size() * 2 + 2)
            size *= 2;
        index.assign(size, 0);
        for (size_t i = 0; i < members.size(); ++i)
            indexMember(i, s_keyHash(members[i].first));
    }
    // `hash` is read only when there is an index; without one the members are compared in turn.
    const Json *find(const std::string &key, size_t hash) const
    {
        if (index.empty()) {
            for (const auto &m : members) {
                if (m.first == key)
                    return &m.second;
            }
            return nullptr;
        }
        const size_t mask = index.size() - 1;
        const uint64_t tag = slotOf(hash, 0) >> 32;
        // The first free slot proves the key absent. That holds because slots are never freed one
        // by one, so a run of probes has no gaps.
        for (size_t slot = hash & mask; index[slot] != 0; slot = (slot + 1) & mask) {
            if (index[slot] >> 32 != tag)
                continue;
            const auto &m = members[uint32_t(index[slot]) - 1];
            if (m.first == key)
                return &m.second;
        }
        return nullptr;
    }
};

// A deep copy: nested values are copied as well, so the two trees share nothing.
Json::Json(const Json &other)
    : m_type(other.m_type)
    , m_bool(other.m_bool)
    , m_number(other.m_number)
    , m_string(other.m_string)
    , m_container(other.m_container ? std::make_unique<Container>(*other.m_container) : nullptr)
{
}

Json &Json::operator=(const Json &other)
{
    // The copy is complete before the old content goes, so `other` may be a value inside this one,
    // as in j = j["a"].
    if (this != &other)
        *this = Json(other);
    return *this;
}

// Defined below Container, since its destruction needs the complete type. Being noexcept, moves
// are used instead of deep copies when a vector of Json grows. A moved-from array or object keeps
// its type without a Container, which the accessors read as empty.
Json::Json(Json &&other) noexcept = default;
Json &Json::operator=(Json &&other) noexcept = default;
Json::~Json() = default;

// Does not look at the type; append(), set() and objectOf() make it an array or an object before
// calling this.
Json::Container &Json::container()
{
    if (!m_container)
        m_container = std::make_unique<Container>();
    return *m_container;
}

const std::vector<Json> &Json::items() const
{
    return isArray() && m_container ? m_container->items : s_emptyItems;
}

// A value of any other type is dropped and replaced by an array that holds just the new item.
void Json::append(Json value)
{
    if (!isArray())
        *this = array();
    container().items.push_back(std::move(value));
}

const std::vector<std::pair<std::string, Json>> &Json::members() const
{
    return isObject() && m_container ? m_container->members : s_emptyMembers;
}

// The pointer refers into the member list, so adding a member may invalidate it.
const Json *Json::findMember(const std::string &key) const
{
    if (!isObject() || !m_container)
        return nullptr;
    return m_container->find(key, m_container->index.empty() ? 0 : s_keyHash(key));
}

// A missing key and a value that is not an object both give the shared null, so look-ups can be
// chained: j["a"]["b"] is null when "a" is missing.
const Json &Json::operator[](const std::string &key) const
{
    const Json *member = findMember(key);
    return member ? *member : s_null;
}

// Tells {"a":null} from {}, which operator[] cannot.
bool Json::contains(const std::string &key) const
{
    return findMember(key) != nullptr;
}

// A value of any other type is dropped for an empty object first. A member that find() meets gets
// the new value and keeps its position; otherwise the member goes to the end.
void Json::set(const std::string &key, Json value)
{
    if (!isObject())
        *this = object();
    Container &c = container();
    // Hashed once for the look-up and the index.
    const size_t hash = c.members.size() + 1 >= s_jsonIndexFrom ? s_keyHash(key) : 0;
    if (const Json *member = c.find(key, hash)) {
        *const_cast<Json *>(member) = std::move(value);
        return;
    }
    c.members.emplace_back(key, std::move(value));
    if (!c.index.empty() && c.members.size() * 2 <= c.index.size())
        c.indexMember(c.members.size() - 1, hash);
    else if (c.members.size() >= s_jsonIndexFrom)
        c.rebuildIndex();
}

// Takes members that may repeat keys. From 16 gathered members on, indexGathered() removes the
// repeats while it builds the index; the count is the one before removal.
Json Json::objectOf(std::vector<std::pair<std::string, Json>> members)
{
    Json j = object();
    if (members.empty())
        return j;
    Container &c = j.container();
    c.members = std::move(members);
    if (c.members.size() >= s_jsonIndexFrom) {
        c.indexGathered();
        return j;
    }
    // Few members: a repeated key is looked for among those kept.
    size_t kept = 0;
    // For a=1, b=2, a=3 the third member finds the first among the two kept, gives it the value 3
    // and is not kept itself, which leaves a=3, b=2.
    for (size_t i = 0; i < c.members.size(); ++i) {
        auto first = std::find_if(c.members.begin(), c.members.begin() + std::ptrdiff_t(kept),
                                  [&](const auto &m) { return m.first == c.members[i].first; });
        if (first != c.members.begin() + std::ptrdiff_t(kept)) {
            first->second = std::move(c.members[i].second);
            continue;
        }
        if (kept != i)
            c.members[kept] = std::move(c.members[i]);
        ++kept;
    }
    // Drops the tail, which holds only moved-from or repeated members.
    c.members.erase(c.members.begin() + std::ptrdiff_t(kept), c.members.end());
    return j;
}

std::string Json::dump() const
{
    std::string out;
    dumpTo(out);
    return out;
}

// Appends to the one string passed down the recursion, so nested values need no strings of their
// own. Object members come out in stored order, without blanks.
void Json::dumpTo(std::string &out) const
{
    switch (m_type) {
    case Type::Null: out += "null"; break;
    case Type::Bool: out += m_bool ? "true" : "false"; break;
    case Type::Number: {
        if (!std::isfinite(m_number)) {
            out += "null"; // JSON has no text for these
            break;
        }
        char buf[64];
        // to_chars() picks the shortest text that reads back as the same double, so 3.0 is written
        // as 3 and 0.1 as 0.1. It adds no terminating zero, hence the append up to res.ptr.
        const auto res = std::to_chars(buf, buf + sizeof buf, m_number);
        out.append(buf, res.ptr);
        break;
    }
    case Type::String: s_dumpString(out, m_string); break;
    case Type::Array: {
        out += '[';
        bool first = true;
        for (const auto &item : items()) {
            if (!first)
                out += ',';
            first = false;
            item.dumpTo(out);
        }
        out += ']';
        break;
    }
    case Type::Object: {
        out += '{';
        bool first = true;
        for (const auto &m : members()) {
            if (!first)
                out += ',';
            first = false;
            s_dumpString(out, m.first);
            out += ':';
            m.second.dumpTo(out);
        }
        out += '}';
        break;
    }
    }
}

// `error` may be null. A failure returns a null Json, just as the text "null" does, so only
// `error` tells them apart: it is cleared on success and never empty after a failure.
Json Json::parse(const std::string &text, std::string *error)
{
    Parser parser(text);
    Json out;
    if (!parser.parseDocument(out)) {
        if (error)
            *error = parser.error();
        // Returns a fresh value, because `out` may hold the part read before the error.
        return Json();
    }
    if (error)
        error->clear();
    return out;
}

} // namespace orv
