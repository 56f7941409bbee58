// Argument lists of service calls: the C lists that callers build and that
// service callbacks receive, and their frames on the wire (one frame per
// argument: INTEGER 4 bytes and DOUBLE 8 bytes in host order, BOOL 1 byte,
// STRING the text with its zero, DATA the raw bytes).
#pragma once

#include "agent/definition.h"
#include "agent/value.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// The values of a C list. A long text is copied into a buffer kept between
// calls: give it back with keepArgumentBytes once the call is sent.
std::vector<Value> argsToValues(const orv_service_arg_t *list);
// Keeps the buffer of a long value for the next call's values (the largest
// one given back, within a bound); `bytes` may be left holding another buffer,
// freed with it.
void keepArgumentBytes(std::vector<uint8_t> &&bytes);

// The values converted to the declared argument types, or nullopt (with the
// reason in `error`) when the count differs or a value does not convert.
std::optional<std::vector<Value>> argsForDeclaration(const std::vector<Value> &values,
                                                     const std::vector<ArgumentDeclaration> &declared,
                                                     std::string *error);
// The same, taking over the bytes of each value that already has its
// declared type (a reply can be a large text).
std::optional<std::vector<Value>> argsForDeclaration(std::vector<Value> &&values,
                                                     const std::vector<ArgumentDeclaration> &declared,
                                                     std::string *error);

// A list for a service callback, decoded from frames by the declared types;
// nullptr for no argument. The names are the declared ones. Frames too short
// for their type read as 0. Free with orv_service_args_destroy.
orv_service_arg_t *argsFromFrames(const std::vector<std::string> &frames,
                                  const std::vector<ArgumentDeclaration> &declared);
// The same from the frames as they were read: a STRING or DATA argument is
// copied once, into the list.
orv_service_arg_t *argsFromFrames(std::span<const std::string_view> frames,
                                  const std::vector<ArgumentDeclaration> &declared);

} // namespace orv
