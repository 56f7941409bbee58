/*
 * Holds typed values as a type tag plus raw bytes, and converts them between types, text,
 * hexadecimal and raw memory. The from... functions build the bytes, and the to... methods read
 * them leniently, giving zero, false or empty text where nothing fits. Strict checking is
 * separate: convert() first has normalized() verify or repair the bytes for their own type, then
 * s_convertChecked() changes the type and refuses data of the wrong size. Numbers keep the host's
 * byte order, and text carries one closing zero.
 */
#include "agent/value.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

namespace orv {

namespace {

template<typename T>
Value s_fromPod(orv_io_value_type_t type, T v)
{
    Value out;
    out.type = type;
    out.bytes.resize(sizeof(T));
    std::memcpy(out.bytes.data(), &v, sizeof(T));
    return out;
}

// Too few bytes give zero instead of a read past the end, and bytes beyond the size of T are
// ignored. Copying with memcpy spares the buffer any alignment demand.
template<typename T>
T s_toPod(const Value &v)
{
    T out{};
    if (v.bytes.size() >= sizeof(T))
        std::memcpy(&out, v.bytes.data(), sizeof(T));
    return out;
}

std::string s_textOf(const Value &v)
{
    const char *begin = reinterpret_cast<const char *>(v.bytes.data());
    // strnlen is bounded because the bytes may lack a closing zero; an empty vector may also have
    // a null data pointer.
    const size_t n = v.bytes.empty() ? 0 : strnlen(begin, v.bytes.size());
    return std::string(begin ? begin : "", n);
}

// Converting a double outside the range of int is undefined behaviour, so the limits are tested
// before the cast. 3e9 gives INT_MAX, and -2.9 is cut towards zero to -2. NaN needs its own test,
// as it fails both comparisons.
int s_clampToInt(double d)
{
    if (std::isnan(d))
        return 0;
    if (d >= double(INT_MAX))
        return INT_MAX;
    if (d <= double(INT_MIN))
        return INT_MIN;
    return int(d);
}

// Text to integer the way the C library's atoi reads it (leading blanks, an
// optional sign, digits, anything after ignored), but also reading a decimal
// number so that "2.9" gives 2.
int s_textToInt(const std::string &text)
{
    // "12abc" gives 12 and "1e3" gives 1000; text with no number at its start gives 0.
    if (auto d = parseDouble(text))
        return s_clampToInt(*d);
    return 0;
}

bool s_textToBool(const std::string &text)
{
    if (text == "true" || text == "True" || text == "TRUE")
        return true;
    if (text == "false" || text == "False" || text == "FALSE")
        return false;
    // Other words count as 0, so "yes" is false, while "2" is true. atoi stops at the decimal
    // point, so "0.5" is false as well.
    return std::atoi(text.c_str()) != 0;
}

int s_hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

Value Value::fromInt(int i) { return s_fromPod(ORV_INTEGER_T, i); }
Value Value::fromDouble(double d) { return s_fromPod(ORV_DOUBLE_T, d); }

Value Value::fromBool(bool b)
{
    Value out;
    out.type = ORV_BOOL_T;
    out.bytes.push_back(b ? 1 : 0);
    return out;
}

Value Value::fromString(const std::string &s)
{
    return fromText(s.data(), s.size());
}

// `text` may be null only when `size` is 0. For the five bytes "ab", zero, "cd" the first zero is
// at 2, so three bytes are stored: the two letters and the closing zero.
Value Value::fromText(const char *text, size_t size)
{
    Value out;
    out.type = ORV_STRING_T;
    // Text stops at an embedded zero, as it would for any C reader.
    const void *zero = size ? memchr(text, 0, size) : nullptr;
    const size_t n = zero ? size_t(static_cast<const char *>(zero) - text) : size;
    // Copied straight in: no zeroing of room the text fills anyway.
    out.bytes.reserve(n + 1);
    out.bytes.insert(out.bytes.end(), reinterpret_cast<const uint8_t *>(text),
                     reinterpret_cast<const uint8_t *>(text) + n);
    out.bytes.push_back(0);
    return out;
}

Value Value::impulsion()
{
    Value out;
    out.type = ORV_IMPULSION_T;
    return out;
}

Value Value::fromData(const void *data, size_t size)
{
    Value out;
    out.type = ORV_DATA_T;
    // Null data gives an empty value whatever the size says.
    if (data && size)
        out.bytes.assign(static_cast<const uint8_t *>(data), static_cast<const uint8_t *>(data) + size);
    return out;
}

Value Value::defaultFor(orv_io_value_type_t type)
{
    switch (type) {
    case ORV_INTEGER_T: return fromInt(0);
    case ORV_DOUBLE_T: return fromDouble(0);
    case ORV_STRING_T: return fromString("");
    case ORV_BOOL_T: return fromBool(false);
    case ORV_IMPULSION_T: return impulsion();
    case ORV_DATA_T: return fromData(nullptr, 0);
    default: return Value();
    }
}

// INTEGER and DOUBLE are read through a typed pointer, so `data` must be aligned for them;
// argsFromFrames passes an aligned copy for this reason. Too few bytes give the default, and extra
// ones are ignored.
Value Value::fromRaw(orv_io_value_type_t type, const void *data, size_t size)
{
    if (!data)
        return defaultFor(type);
    switch (type) {
    case ORV_INTEGER_T:
        return size >= sizeof(int) ? fromInt(*static_cast<const int *>(data)) : fromInt(0);
    case ORV_DOUBLE_T:
        return size >= sizeof(double) ? fromDouble(*static_cast<const double *>(data)) : fromDouble(0);
    case ORV_BOOL_T:
        // Read as a byte: a bool holding anything but 0 or 1 is undefined
        // behaviour, and the byte may come from a peer.
        return size >= 1 ? fromBool(*static_cast<const unsigned char *>(data) != 0) : fromBool(false);
    case ORV_STRING_T: {
        const char *c = static_cast<const char *>(data);
        // A size of 0 means the length is not known, so the text must then end with a zero.
        return fromText(c, size ? size : strlen(c));
    }
    case ORV_IMPULSION_T: return impulsion();
    case ORV_DATA_T: return fromData(data, size);
    default: return Value();
    }
}

// Never fails: what cannot be read as a number gives 0. Callers that must tell a bad value from a
// real 0 go through convert().
int Value::toInt() const
{
    switch (type) {
    case ORV_INTEGER_T: return s_toPod<int>(*this);
    case ORV_DOUBLE_T: return s_clampToInt(s_toPod<double>(*this));
    case ORV_BOOL_T: return s_toPod<uint8_t>(*this) ? 1 : 0;
    case ORV_STRING_T: return s_textToInt(s_textOf(*this));
    // Data counts as a number only at exactly the size of an int; longer data is not cut down to
    // one.
    case ORV_DATA_T: return bytes.size() == sizeof(int) ? s_toPod<int>(*this) : 0;
    default: return 0;
    }
}

double Value::toDouble() const
{
    switch (type) {
    case ORV_INTEGER_T: return s_toPod<int>(*this);
    case ORV_DOUBLE_T: return s_toPod<double>(*this);
    case ORV_BOOL_T: return s_toPod<uint8_t>(*this) ? 1 : 0;
    case ORV_STRING_T: return parseDouble(s_textOf(*this)).value_or(0);
    case ORV_DATA_T: return bytes.size() == sizeof(double) ? s_toPod<double>(*this) : 0;
    default: return 0;
    }
}

bool Value::toBool() const
{
    switch (type) {
    case ORV_INTEGER_T: return s_toPod<int>(*this) != 0;
    // NaN differs from 0, so it is true.
    case ORV_DOUBLE_T: return s_toPod<double>(*this) != 0;
    case ORV_BOOL_T: return s_toPod<uint8_t>(*this) != 0;
    case ORV_STRING_T: return s_textToBool(s_textOf(*this));
    case ORV_DATA_T: return bytes.size() == 1 && bytes[0] != 0;
    default: return false;
    }
}

std::string Value::toString() const
{
    switch (type) {
    case ORV_INTEGER_T: return std::to_string(s_toPod<int>(*this));
    case ORV_DOUBLE_T: return formatDouble(s_toPod<double>(*this));
    case ORV_BOOL_T: return s_toPod<uint8_t>(*this) ? "true" : "false";
    case ORV_STRING_T: return s_textOf(*this);
    // convert() reads this hexadecimal form back when a STRING becomes DATA.
    case ORV_DATA_T: return toHex(bytes.data(), bytes.size());
    default: return std::string();
    }
}

namespace {
// Declared ahead because convert() calls it before its definition further down.
std::optional<Value> s_convertChecked(const Value &value, orv_io_value_type_t target);
} // namespace

namespace {

// The bytes hold what the type promises as they are.
bool s_holdsItsType(const Value &value)
{
    switch (value.type) {
    case ORV_INTEGER_T: return value.bytes.size() == sizeof(int);
    case ORV_DOUBLE_T: return value.bytes.size() == sizeof(double);
    case ORV_STRING_T:
        // The first zero must also be the last byte, so a text with a zero in its middle does not
        // pass.
        return !value.bytes.empty() && value.bytes.back() == 0
            && std::memchr(value.bytes.data(), 0, value.bytes.size()) == &value.bytes.back();
    case ORV_DATA_T: return true;
    default: return false;
    }
}

} // namespace

// The value is moved from only when this succeeds. After a refusal it is still whole, and
// argsForDeclaration reads its type for the error message.
std::optional<Value> normalized(Value &&value)
{
    if (s_holdsItsType(value))
        return std::move(value);
    return normalized(static_cast<const Value &>(value));
}

// Checks a value against its own type without changing that type. Numbers of the wrong size are
// refused, since no correct value can be guessed from them, while text can be repaired: it is cut
// at its first zero and closed again.
std::optional<Value> normalized(const Value &value)
{
    switch (value.type) {
    case ORV_INTEGER_T:
    case ORV_DOUBLE_T:
        if (value.bytes.size() != (value.type == ORV_INTEGER_T ? sizeof(int) : sizeof(double)))
            return std::nullopt;
        return value;
    case ORV_BOOL_T:
        if (value.bytes.size() != 1)
            return std::nullopt;
        return Value::fromBool(value.bytes[0] != 0);
    case ORV_STRING_T:
        if (!value.bytes.empty() && value.bytes.back() == 0
            && std::memchr(value.bytes.data(), 0, value.bytes.size()) == &value.bytes.back())
            return value;
        return Value::fromString(s_textOf(value));
    case ORV_IMPULSION_T:
        return Value::impulsion();
    case ORV_DATA_T:
        return value;
    default:
        return std::nullopt;
    }
}

std::optional<Value> convert(const Value &value, orv_io_value_type_t target)
{
    // Handled before normalized(), which refuses UNKNOWN. A value without a type becomes the
    // default of the target, such as 0 for INTEGER.
    if (value.type == ORV_UNKNOWN_T)
        return target == ORV_UNKNOWN_T ? value : Value::defaultFor(target);
    std::optional<Value> checked = normalized(value);
    if (!checked)
        return std::nullopt;
    if (target == ORV_UNKNOWN_T || target == value.type)
        return checked;
    return s_convertChecked(*checked, target);
}

// Gives the same result as convert(), but copies a value that needs no change straight into the
// bytes of `into`, so that its room can be reused. On failure `into` is unchanged.
bool convertInto(Value &into, const Value &value, orv_io_value_type_t target)
{
    bool asIs = false;
    if (target == value.type || (target == ORV_UNKNOWN_T && value.type != ORV_UNKNOWN_T)) {
        switch (value.type) {
        case ORV_INTEGER_T: asIs = value.bytes.size() == sizeof(int); break;
        case ORV_DOUBLE_T: asIs = value.bytes.size() == sizeof(double); break;
        case ORV_DATA_T: asIs = true; break;
        case ORV_STRING_T:
            asIs = !value.bytes.empty() && value.bytes.back() == 0
                   && std::memchr(value.bytes.data(), 0, value.bytes.size()) == &value.bytes.back();
            break;
        default: break;
        }
    }
    if (asIs) {
        // A vector must not be assigned from a range of its own elements, and there is nothing to
        // copy then anyway.
        if (&into != &value) {
            into.type = value.type;
            into.bytes.assign(value.bytes.begin(), value.bytes.end());
        }
        return true;
    }
    std::optional<Value> converted = convert(value, target);
    if (!converted)
        return false;
    // The result is a separate value by now, so `into` and `value` may be the same object here
    // too.
    into = std::move(*converted);
    return true;
}

namespace {

// `value` already holds what its type promises.
std::optional<Value> s_convertChecked(const Value &value, orv_io_value_type_t target)
{
    // An impulsion carries no content, so it arrives as the default of the target: 0, false or
    // empty.
    if (value.type == ORV_IMPULSION_T)
        return Value::defaultFor(target);
    switch (target) {
    case ORV_INTEGER_T:
        // toInt() would quietly give 0 for data of another size; the test turns that into a
        // refusal. The DOUBLE and BOOL cases do likewise.
        if (value.type == ORV_DATA_T && value.bytes.size() != sizeof(int))
            return std::nullopt;
        return Value::fromInt(value.toInt());
    case ORV_DOUBLE_T:
        if (value.type == ORV_DATA_T && value.bytes.size() != sizeof(double))
            return std::nullopt;
        return Value::fromDouble(value.toDouble());
    case ORV_BOOL_T:
        if (value.type == ORV_DATA_T && value.bytes.size() != 1)
            return std::nullopt;
        return Value::fromBool(value.toBool());
    case ORV_STRING_T:
        return Value::fromString(value.toString());
    case ORV_IMPULSION_T:
        return Value::impulsion();
    case ORV_DATA_T: {
        if (value.type == ORV_STRING_T) {
            const std::string text = value.toString();
            // fromHex() refuses empty text, but empty text is valid here and means empty data.
            if (text.empty())
                return Value::fromData(nullptr, 0);
            if (auto bytes = fromHex(text))
                return Value::fromData(bytes->data(), bytes->size());
            // Not hexadecimal: not data, refused as other invalid values are.
            return std::nullopt;
        }
        // Numbers and booleans keep their bytes and only change type, so an INTEGER becomes its
        // four bytes in host order where int has four.
        Value out = value;
        out.type = ORV_DATA_T;
        return out;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

// Reads the frame as a STRING and converts that, so the rules of text apply: "2.9" for INTEGER
// gives 2, and unreadable text gives 0 instead of a refusal. For DATA the text must be hexadecimal
// or empty.
std::optional<Value> fromWireText(const std::string &frame, orv_io_value_type_t target)
{
    std::string text = frame;
    if (!text.empty() && text.back() == '\0')
        text.pop_back();
    return convert(Value::fromString(text), target);
}

std::string toHex(const uint8_t *data, size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        // High half first: the byte 175 is 10 * 16 + 15 and gives "af".
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0x0F];
    }
    return out;
}

std::optional<std::vector<uint8_t>> fromHex(const std::string &text)
{
    // Two digits make one byte, so an odd length is refused. An empty text is refused as well, and
    // callers that accept one must test for it before.
    if (text.empty() || text.size() % 2)
        return std::nullopt;
    std::vector<uint8_t> out(text.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) {
        const int hi = s_hexDigit(text[2 * i]);
        const int lo = s_hexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        // "af" gives hi 10 and lo 15, so 10 * 16 + 15 = 175. Both digits were checked first,
        // because -1 would corrupt the byte.
        out[i] = uint8_t(hi << 4 | lo);
    }
    return out;
}

const char *typeName(orv_io_value_type_t type)
{
    switch (type) {
    case ORV_INTEGER_T: return "INTEGER";
    case ORV_DOUBLE_T: return "DOUBLE";
    case ORV_STRING_T: return "STRING";
    case ORV_BOOL_T: return "BOOL";
    case ORV_IMPULSION_T: return "IMPULSION";
    case ORV_DATA_T: return "DATA";
    default: return "UNKNOWN";
    }
}

orv_io_value_type_t typeFromName(const std::string &name)
{
    // A type is found only if its number lies between these two and typeName() has a name for it.
    // The match is case-sensitive, and an unmatched name gives ORV_UNKNOWN_T.
    for (int t = ORV_INTEGER_T; t <= ORV_DATA_T; ++t) {
        if (name == typeName(orv_io_value_type_t(t)))
            return orv_io_value_type_t(t);
    }
    return ORV_UNKNOWN_T;
}

// Takes an int so that a number from outside can be tested before it is cast to the enum.
// ORV_UNKNOWN_T counts as valid.
bool isValidType(int type)
{
    return type >= ORV_UNKNOWN_T && type <= ORV_DATA_T;
}

std::string formatDouble(double d)
{
    char buf[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // whatever the locale: 0.1 gives "0.1". Such a text fits well within 64 characters. No closing
    // zero is written, so the string ends at res.ptr.
    const auto res = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, res.ptr);
}

// Reads the number at the start of the text and ignores what follows; nullopt means there was
// none. from_chars does not depend on the locale, but accepts neither leading blanks nor a plus
// sign, so both are skipped by hand first.
std::optional<double> parseDouble(const std::string &text)
{
    size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t' || text[start] == '\n'
                                   || text[start] == '\r' || text[start] == '\v' || text[start] == '\f'))
        ++start;
    if (start < text.size() && text[start] == '+')
        ++start;
    double d = 0;
    const auto res = std::from_chars(text.data() + start, text.data() + text.size(), d);
    if (res.ec == std::errc::invalid_argument)
        return std::nullopt;
    // from_chars leaves `d` untouched here and does not say whether the number was too large or
    // too small, so its text has to tell.
    if (res.ec == std::errc::result_out_of_range) {
        // Beyond what a double holds ("1e999"): the largest one of its sign,
        // so that integers clamp as other out-of-range values do; too small
        // ("1e-999", "0.000…1") is zero.
        const std::string_view number(text.data() + start, size_t(res.ptr - (text.data() + start)));
        // res.ptr ends the number, so an "e" in the text after it cannot be taken for an exponent.
        const size_t exponent = number.find_first_of("eE");
        const std::string_view mantissa = number.substr(0, exponent);
        // With an exponent its sign decides: "1e-999" is tiny, "1e999" is not. Without one, the
        // number is tiny when no digit other than 0 stands before the point.
        const bool tiny = exponent != std::string_view::npos
                              ? exponent + 1 < number.size() && number[exponent + 1] == '-'
                              : mantissa.substr(0, mantissa.find('.')).find_first_of("123456789") == std::string_view::npos;
        const bool negative = !number.empty() && number.front() == '-';
        if (tiny)
            return negative ? -0.0 : 0.0;
        // A finite limit instead of infinity: "-1e999" becomes the lowest double, which toInt()
        // then clamps to INT_MIN.
        return negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    }
    return d;
}

} // namespace orv
