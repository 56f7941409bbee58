// Typed values of inputs, outputs, parameters and service arguments, and the
// conversions between the value types.
#pragma once

#include <orvalink.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orv {

// The value bytes as observers receive them: INTEGER 4 bytes and DOUBLE 8
// bytes in host order, BOOL 1 byte, STRING the UTF-8 text plus its zero,
// IMPULSION nothing, DATA the raw bytes.
struct Value
{
    orv_io_value_type_t type = ORV_UNKNOWN_T;
    std::vector<uint8_t> bytes;

    static Value fromInt(int i);
    static Value fromDouble(double d);
    static Value fromBool(bool b);
    static Value fromString(const std::string &s);
    // The text of `size` bytes, up to its first zero: the same as
    // fromString(), copying the bytes once.
    static Value fromText(const char *text, size_t size);
    static Value impulsion();
    static Value fromData(const void *data, size_t size);
    // The default value of a freshly created IO of `type`.
    static Value defaultFor(orv_io_value_type_t type);
    // From the pointer and size of the C interface, read as `type`; a NULL
    // pointer gives the default value. A STRING is read up to its first zero
    // or `size` bytes.
    static Value fromRaw(orv_io_value_type_t type, const void *data, size_t size);

    // Readings of the value as another type; they never fail and give 0,
    // false or "" for values that do not convert.
    int toInt() const;
    double toDouble() const;
    bool toBool() const;
    std::string toString() const;

    // Pointer and size for observers: NULL and 0 for an impulsion or an empty
    // value.
    void *data() const { return bytes.empty() ? nullptr : const_cast<uint8_t *>(bytes.data()); }
    size_t size() const { return bytes.size(); }

    bool operator==(const Value &other) const = default;
};

// The value as its type promises it to observers (see Value), or nullopt when
// its bytes cannot be that type: an INTEGER that is not 4 bytes, a DOUBLE not
// 8, a BOOL not 1 byte, or no type at all. A BOOL byte other than 0 reads as
// true; a STRING is cut at its first zero and gets its terminating zero.
std::optional<Value> normalized(const Value &value);
// The same, taking the bytes over when they already hold the type.
std::optional<Value> normalized(Value &&value);

// Converts to `target`. ORV_UNKNOWN_T keeps the value's type (inputs without
// a fixed type take anything). Fails (nullopt) when the value's bytes do not
// hold its own type (see normalized) or DATA of the wrong size is read as
// INTEGER, DOUBLE or BOOL.
std::optional<Value> convert(const Value &value, orv_io_value_type_t target);
// The same into `into`, whose room is reused when `value` already holds
// `target` as its type promises (a stream of values to one IO then
// allocates nothing); `into` is left as it was when the value does not
// convert (false).
bool convertInto(Value &into, const Value &value, orv_io_value_type_t target);

// A value written as text by an editor or a timeline ("SET_INPUT" and
// "SET_OUTPUT" frames): the text of the frame (a single trailing zero byte is
// dropped) converted to `target`. Both the editor's forms ("1"/"0", fixed
// decimals, lower-case hexadecimal for DATA) and the timeline's ("true",
// shortest decimals) are understood.
std::optional<Value> fromWireText(const std::string &frame, orv_io_value_type_t target);

std::string toHex(const uint8_t *data, size_t size);
// nullopt for empty text, odd length or a character that is not a
// hexadecimal digit.
std::optional<std::vector<uint8_t>> fromHex(const std::string &text);

// "INTEGER", "DOUBLE", ... as in definition files; "UNKNOWN" for 0 and any
// number out of the enumeration.
const char *typeName(orv_io_value_type_t type);
// ORV_UNKNOWN_T for a text that is not one of the six type names.
orv_io_value_type_t typeFromName(const std::string &name);
bool isValidType(int type);

// Text conversions that ignore the C locale, so that a process running with a
// comma as decimal separator still reads and writes "0.5".
std::string formatDouble(double d);
std::optional<double> parseDouble(const std::string &text);

} // namespace orv
