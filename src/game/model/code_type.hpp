#pragma once

#include <string_view>

namespace game::model {

// The two shapes of safe.
struct CodeType {
    static constexpr std::string_view TYPE_A = "A";  // 2 rings
    static constexpr std::string_view TYPE_B = "B";  // 3 rings

    // 2 for "A", 3 for "B", 0 for any other text.
    static unsigned getRingCount(std::string_view type) {
        if (type == TYPE_A) return 2;
        if (type == TYPE_B) return 3;
        return 0;
    }
};

}  // namespace game::model
