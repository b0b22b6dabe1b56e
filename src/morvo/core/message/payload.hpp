#pragma once

#include <any>
#include <string_view>
#include <typeinfo>

namespace morvo::core {

// Raises the error of a value that is not of the type its reader needs: "MORVO ERROR : <what>
// "<name>" carries <type given>, not <type wanted>" ("nothing" when there is no value).
[[noreturn]] void throwWrongPayload(std::string_view what, std::string_view name, const std::type_info& wanted,
                                    const std::any& given);

// The payload of the message `name`, which must be a T. A payload of another type, or none, is the
// sender's fault: it raises the error above rather than being read as some default.
template <class T>
const T& payload(std::string_view name, const std::any& data) {
    if (const T* value = std::any_cast<T>(&data)) return *value;
    throwWrongPayload("message", name, typeid(T), data);
}

// For a message that may come without a payload: nullptr then; a payload of another type still
// raises the error.
template <class T>
const T* optionalPayload(std::string_view name, const std::any& data) {
    if (!data.has_value()) return nullptr;
    return &payload<T>(name, data);
}

}  // namespace morvo::core
