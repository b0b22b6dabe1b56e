#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace morvo::ressources {

// An embedded file: its bytes live in the executable for the life of the process, so a reference
// to a Resource never dangles.
struct Resource {
    std::string_view catalogue;
    std::string_view member;
    std::span<const std::uint8_t> bytes;

    std::string_view view() const {
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }
};

}  // namespace morvo::ressources
