#include "agent/serviceargs.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace orv {

namespace {

// Long texts and data of service calls (a query's reply can be several
// megabytes) are copied into buffers kept from one call to the next: fresh
// memory of that size has its pages faulted in again on every call, which
// costs far more than the copy itself. A few of the largest buffers given
// back are kept, none larger than a bound.
constexpr size_t s_spareFrom = size_t(64) << 10;
constexpr size_t s_spareUpTo = size_t(64) << 20;
constexpr size_t s_keptBlocks = 2;
constexpr size_t s_followedBlocks = 64;

struct SpareBuffers
{
    std::mutex mutex;
    // For the values of calls being sent.
    std::vector<uint8_t> bytes;
    // Malloc'd blocks for the texts and data of argument lists, and the
    // capacity of each block handed out and not given back yet.
    std::vector<std::pair<char *, size_t>> blocks;
    std::vector<std::pair<char *, size_t>> handedOut;
};

// Never destroyed: a thread may give a buffer back during the program's exit.
SpareBuffers &s_spares()
{
    static auto *spares = new SpareBuffers;
    return *spares;
}

// Malloc'd room for `size` bytes of an argument's text or data; a kept block
// when one is large enough. Freed (or kept again) by s_releaseRoom.
char *s_room(size_t size)
{
    if (size < s_spareFrom)
        return static_cast<char *>(malloc(size));
    SpareBuffers &spares = s_spares();
    {
        std::lock_guard lock(spares.mutex);
        // The smallest kept block that holds the value.
        auto best = spares.blocks.end();
        for (auto it = spares.blocks.begin(); it != spares.blocks.end(); ++it) {
            if (it->second >= size && (best == spares.blocks.end() || it->second < best->second))
                best = it;
        }
        if (best != spares.blocks.end()) {
            const auto block = *best;
            spares.blocks.erase(best);
            spares.handedOut.push_back(block);
            return block.first;
        }
    }
    // Room to grow: the next reply to the same query is often a little longer.
    const size_t capacity = size < s_spareUpTo ? std::min(size + size / 8, s_spareUpTo) : size;
    char *room = static_cast<char *>(malloc(capacity));
    if (!room)
        return nullptr;
    std::lock_guard lock(spares.mutex);
    // A block freed by other means than s_releaseRoom may come back from
    // malloc at the same address: only its latest capacity counts.
    std::erase_if(spares.handedOut, [room](const auto &block) { return block.first == room; });
    if (spares.handedOut.size() >= s_followedBlocks)
        spares.handedOut.erase(spares.handedOut.begin());
    spares.handedOut.emplace_back(room, capacity);
    return room;
}

// Frees the room of an argument of `size` bytes, or keeps it for a later one.
void s_releaseRoom(void *room, size_t size)
{
    if (!room)
        return;
    if (size < s_spareFrom) {
        free(room);
        return;
    }
    SpareBuffers &spares = s_spares();
    char *toFree = static_cast<char *>(room);
    {
        std::lock_guard lock(spares.mutex);
        const auto it = std::find_if(spares.handedOut.begin(), spares.handedOut.end(),
                                     [room](const auto &block) { return block.first == room; });
        if (it != spares.handedOut.end()) {
            const auto block = *it;
            spares.handedOut.erase(it);
            if (block.second <= s_spareUpTo) {
                spares.blocks.push_back(block);
                toFree = nullptr;
                if (spares.blocks.size() > s_keptBlocks) {
                    // The smallest goes.
                    const auto smallest =
                        std::min_element(spares.blocks.begin(), spares.blocks.end(),
                                         [](const auto &a, const auto &b) { return a.second < b.second; });
                    toFree = smallest->first;
                    spares.blocks.erase(smallest);
                }
            }
        }
    }
    free(toFree);
}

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
        arg->c = s_room(n + 1);
        if (n)
            memcpy(arg->c, text, n);
        arg->c[n] = 0;
        arg->size = n + 1;
        break;
    }
    case ORV_DATA_T:
        arg->size = value.size();
        if (arg->size) {
            arg->data = s_room(arg->size);
            memcpy(arg->data, value.data(), arg->size);
        }
        break;
    default:
        break;
    }
}

} // namespace

namespace {

// The text as a value; a long one in the kept buffer of values (see
// keepArgumentBytes).
Value s_textValue(const char *text)
{
    const size_t size = strlen(text);
    if (size < s_spareFrom)
        return Value::fromText(text, size);
    Value value;
    value.type = ORV_STRING_T;
    {
        SpareBuffers &spares = s_spares();
        std::lock_guard lock(spares.mutex);
        value.bytes.swap(spares.bytes);
    }
    const auto *bytes = reinterpret_cast<const uint8_t *>(text);
    value.bytes.assign(bytes, bytes + size + 1);
    return value;
}

} // namespace

void keepArgumentBytes(std::vector<uint8_t> &&bytes)
{
    if (bytes.capacity() < s_spareFrom || bytes.capacity() > s_spareUpTo)
        return;
    SpareBuffers &spares = s_spares();
    std::lock_guard lock(spares.mutex);
    if (bytes.capacity() > spares.bytes.capacity())
        bytes.swap(spares.bytes);
    // The smaller one is freed with `bytes`, by the caller.
}

std::vector<Value> argsToValues(const orv_service_arg_t *list)
{
    std::vector<Value> out;
    for (const orv_service_arg_t *a = list; a; a = a->next) {
        switch (a->type) {
        case ORV_INTEGER_T: out.push_back(Value::fromInt(a->i)); break;
        case ORV_DOUBLE_T: out.push_back(Value::fromDouble(a->d)); break;
        case ORV_BOOL_T: out.push_back(Value::fromBool(a->b)); break;
        case ORV_STRING_T: out.push_back(a->c ? s_textValue(a->c) : Value::fromString({})); break;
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
            arg->c = s_room(n + 1);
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
                arg->data = s_room(f.size());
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
    arg->c = s_room(size);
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
            s_releaseRoom(a->c, a->size);
        else if (a->type == ORV_DATA_T)
            s_releaseRoom(a->data, a->size);
        free(a);
        a = next;
    }
    *list = nullptr;
}

} // extern "C"
