/*
 * Builds the error for a payload of the wrong type, naming both types in readable form.
 */
#include "morvo/core/message/payload.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <string>

#include "platform/base/error.hpp"

namespace morvo::core {

namespace {

std::string typeName(const std::type_info& type) {
    int status = 0;
    // With null buffers the library allocates the text itself, so it is copied into the string and
    // then freed; on failure the raw type name is used instead.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

}  // namespace

void throwWrongPayload(std::string_view what, std::string_view name, const std::type_info& wanted,
                       const std::any& given) {
    throw platform::Error("MORVO ERROR : " + std::string(what) + " \"" + std::string(name) + "\" carries " +
                          (given.has_value() ? typeName(given.type()) : std::string("nothing")) + ", not " +
                          typeName(wanted));
}

}  // namespace morvo::core
