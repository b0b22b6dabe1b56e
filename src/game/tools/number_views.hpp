#pragma once

#include <string_view>

namespace game::tools {

// The cell views as the rules see them: a status per (ring, cell) and a refresh from the cell's
// data. The level's table of cell views implements it; the rules run without any view.
class NumberViews {
public:
    static constexpr std::string_view STATUS_FREE = "free";
    static constexpr std::string_view STATUS_GOOD = "good";
    static constexpr std::string_view STATUS_SUP = "sup";

    virtual ~NumberViews() = default;
    virtual std::string_view getStatus(unsigned ring, unsigned cell) const = 0;
    // Turning "good" may send messages that re-enter the level (scoring, the win).
    virtual void setStatus(unsigned ring, unsigned cell, std::string_view status) = 0;
    virtual void refresh(unsigned ring, unsigned cell) = 0;
};

}  // namespace game::tools
