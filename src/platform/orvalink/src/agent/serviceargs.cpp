#include "agent/serviceargs.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace orv {

namespace {

orv_service_arg_t *s_append(orv_service_arg_t **list)
{
    auto *arg = static_cast<orv_service_arg_t *>(calloc(1, sizeof(orv_service_arg_t)));
    orv_service_arg_t **tail = list;
    while (*tail)
        tail = &(*tail)->next;
    *tail = arg;
    return arg;
}

void s_fill(orv_service_arg_t *arg, const Value &value)
{
    arg->type = value.type;
    switch (value.type) {
    case ORV_INTEGER_T: arg->i = value.toInt(); arg->size = sizeof(int); break;
    case ORV_DOUBLE_T: arg->d = value.toDouble(); arg->size = sizeof(double); break;
    case ORV_BOOL_T: arg->b = value.toBool(); arg->size = sizeof(bool); break;
    case ORV_STRING_T: {
        // Copied once: replies can be large texts.
        const char *text = reinterpret_cast<const char *>(value.bytes.data());
        const size_t n = text ? strnlen(text, value.bytes.size()) : 0;
        arg->c = static_cast<char *>(malloc(n + 1));
        if (n)
            memcpy(arg->c, text, n);
        arg->c[n] = 0;
        arg->size = n + 1;
        break;
    }
    case ORV_DATA_T:
        arg->size = value.size();
        if (arg->size) {
            arg->data = malloc(arg->size);
            memcpy(arg->data, value.data(), arg->size);
        }
        break;
    default:
        break;
    }
}

} // namespace

std::vector<Value> argsToValues(const orv_service_arg_t *list)
{
    std::vector<Value> out;
    for (const orv_service_arg_t *a = list; a; a = a->next) {
        switch (a->type) {
        case ORV_INTEGER_T: out.push_back(Value::fromInt(a->i)); break;
        case ORV_DOUBLE_T: out.push_back(Value::fromDouble(a->d)); break;
        case ORV_BOOL_T: out.push_back(Value::fromBool(a->b)); break;
        case ORV_STRING_T: out.push_back(a->c ? Value::fromText(a->c, strlen(a->c)) : Value::fromString({})); break;
        case ORV_DATA_T: out.push_back(Value::fromData(a->data, a->size)); break;
        default: out.push_back(Value::defaultFor(a->type)); break;
        }
    }
    return out;
}

namespace {

std::string s_countError(size_t given, size_t expected)
{
    return std::to_string(given) + " argument(s) given, " + std::to_string(expected) + " expected";
}

std::string s_conversionError(const Value &value, const ArgumentDeclaration &declared)
{
    return std::string("argument '") + declared.name + "' cannot be converted from " + typeName(value.type) + " to "
           + typeName(declared.type);
}

} // namespace

std::optional<std::vector<Value>> argsForDeclaration(const std::vector<Value> &values,
                                                     const std::vector<ArgumentDeclaration> &declared,
                                                     std::string *error)
{
    // Each value is copied once either way: here as a whole, or by convert().
    return argsForDeclaration(std::vector<Value>(values), declared, error);
}

std::optional<std::vector<Value>> argsForDeclaration(std::vector<Value> &&values,
                                                     const std::vector<ArgumentDeclaration> &declared,
                                                     std::string *error)
{
    if (values.size() != declared.size()) {
        if (error)
            *error = s_countError(values.size(), declared.size());
        return std::nullopt;
    }
    std::vector<Value> out;
    out.reserve(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        Value &value = values[i];
        const orv_io_value_type_t target = declared[i].type;
        // As convert() does: a value keeps its type when it is the declared
        // one or none is declared, and is only checked (normalized).
        const bool keepsType =
            value.type != ORV_UNKNOWN_T && (target == value.type || target == ORV_UNKNOWN_T);
        auto converted = keepsType ? normalized(std::move(value)) : convert(value, target);
        if (!converted) {
            if (error)
                *error = s_conversionError(value, declared[i]);
            return std::nullopt;
        }
        out.push_back(std::move(*converted));
    }
    return out;
}

orv_service_arg_t *argsFromFrames(const std::vector<std::string> &frames,
                                  const std::vector<ArgumentDeclaration> &declared)
{
    const std::vector<std::string_view> views(frames.begin(), frames.end());
    return argsFromFrames(std::span<const std::string_view>(views), declared);
}

orv_service_arg_t *argsFromFrames(std::span<const std::string_view> frames,
                                  const std::vector<ArgumentDeclaration> &declared)
{
    orv_service_arg_t *list = nullptr;
    for (size_t i = 0; i < frames.size() && i < declared.size(); ++i) {
        const std::string_view f = frames[i];
        const orv_io_value_type_t type = declared[i].type;
        orv_service_arg_t *arg = s_append(&list);
        arg->name = strdup(declared[i].name.c_str());
        switch (type) {
        case ORV_STRING_T: {
            // The text up to its first zero, with its zero.
            const void *zero = f.empty() ? nullptr : memchr(f.data(), 0, f.size());
            const size_t n = zero ? size_t(static_cast<const char *>(zero) - f.data()) : f.size();
            arg->type = ORV_STRING_T;
            arg->c = static_cast<char *>(malloc(n + 1));
            if (n)
                memcpy(arg->c, f.data(), n);
            arg->c[n] = 0;
            arg->size = n + 1;
            break;
        }
        case ORV_DATA_T:
            arg->type = ORV_DATA_T;
            arg->size = f.size();
            if (!f.empty()) {
                arg->data = malloc(f.size());
                memcpy(arg->data, f.data(), f.size());
            }
            break;
        default: {
            // INTEGER, DOUBLE and BOOL arrive as their bytes; a short frame
            // reads as 0 rather than past its end. They are read from an
            // aligned copy: a frame may lie anywhere in what was received.
            alignas(double) unsigned char raw[sizeof(double)] = {};
            const size_t needed = type == ORV_DOUBLE_T ? sizeof(double) : type == ORV_INTEGER_T ? sizeof(int) : 1u;
            const size_t size = std::min(f.size(), sizeof raw);
            if (size)
                memcpy(raw, f.data(), size);
            s_fill(arg, Value::fromRaw(type, f.size() >= needed ? raw : nullptr, size));
            break;
        }
        }
    }
    return list;
}

} // namespace orv

using namespace orv;

extern "C" {

void orv_service_args_add_int(orv_service_arg_t **list, int value)
{
    if (list)
        s_fill(s_append(list), Value::fromInt(value));
}

void orv_service_args_add_bool(orv_service_arg_t **list, bool value)
{
    if (list)
        s_fill(s_append(list), Value::fromBool(value));
}

void orv_service_args_add_double(orv_service_arg_t **list, double value)
{
    if (list)
        s_fill(s_append(list), Value::fromDouble(value));
}

void orv_service_args_add_string(orv_service_arg_t **list, const char *value)
{
    if (!list)
        return;
    // Copied once: replies can be large texts.
    const char *text = value ? value : "";
    const size_t size = strlen(text) + 1;
    orv_service_arg_t *arg = s_append(list);
    arg->type = ORV_STRING_T;
    arg->c = static_cast<char *>(malloc(size));
    memcpy(arg->c, text, size);
    arg->size = size;
}

void orv_service_args_add_data(orv_service_arg_t **list, const void *value, size_t size)
{
    if (list)
        s_fill(s_append(list), Value::fromData(value, size));
}

void orv_service_args_destroy(orv_service_arg_t **list)
{
    if (!list)
        return;
    orv_service_arg_t *a = *list;
    while (a) {
        orv_service_arg_t *next = a->next;
        free(a->name);
        if (a->type == ORV_STRING_T)
            free(a->c);
        else if (a->type == ORV_DATA_T)
            free(a->data);
        free(a);
        a = next;
    }
    *list = nullptr;
}

} // extern "C"
