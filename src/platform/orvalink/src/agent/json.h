// A small JSON value with its reader and writer: enough for definitions and
// mappings exchanged with peers and files, without pulling a JSON library into
// a library that must stay free of Qt.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orv {

class Json
{
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    Json() = default;
    Json(const Json &other);
    Json(Json &&other) noexcept;
    Json &operator=(const Json &other);
    Json &operator=(Json &&other) noexcept;
    ~Json();
    static Json boolean(bool b);
    static Json number(double d);
    static Json string(std::string s);
    static Json array();
    static Json object();

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    bool isBool() const { return m_type == Type::Bool; }
    bool isNumber() const { return m_type == Type::Number; }
    bool isString() const { return m_type == Type::String; }
    bool isArray() const { return m_type == Type::Array; }
    bool isObject() const { return m_type == Type::Object; }

    bool toBool(bool fallback = false) const { return isBool() ? m_bool : fallback; }
    double toNumber(double fallback = 0) const { return isNumber() ? m_number : fallback; }
    // Empty for anything that is not a string.
    const std::string &toString() const;

    // Arrays. Items of a non-array read as empty.
    const std::vector<Json> &items() const;
    void append(Json value);

    // Objects keep their members in insertion order; set() replaces a member
    // of the same key in place. Lookups in large objects go through a hashed
    // index, so that reading an object stays linear in its size. A value
    // stays small (its items and members live apart), so that an object of
    // hundreds of thousands of members costs little more than their text.
    const std::vector<std::pair<std::string, Json>> &members() const;
    // A Null value when the key is missing or this is not an object.
    const Json &operator[](const std::string &key) const;
    bool contains(const std::string &key) const;
    void set(const std::string &key, Json value);
    // An object of these members in their order, as set() one by one would
    // make it (a repeated key replaces the earlier one in place), with the
    // index of a large object built once at the end rather than grown.
    static Json objectOf(std::vector<std::pair<std::string, Json>> members);

    // Compact text, UTF-8, with the control characters and the two quote
    // characters escaped.
    std::string dump() const;

    // Parses a whole document; trailing blanks are allowed, anything else
    // after the value is an error, and so is text that is not valid UTF-8. On error returns Null and, when `error`
    // is given, a message with the byte offset.
    static Json parse(const std::string &text, std::string *error = nullptr);

private:
    struct Container;
    void dumpTo(std::string &out) const;
    const Json *findMember(const std::string &key) const;
    Container &container();

    Type m_type = Type::Null;
    bool m_bool = false;
    double m_number = 0;
    std::string m_string;
    // Items of an array, members of an object (null while there are none).
    std::unique_ptr<Container> m_container;
};

} // namespace orv
