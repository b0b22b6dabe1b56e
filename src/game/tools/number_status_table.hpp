#pragma once

#include <string_view>
#include <vector>

#include "game/model/code_data.hpp"
#include "game/tools/number_views.hpp"

namespace game::tools {

// Statuses without views, every cell "free" at first: for preparing a safe off screen.
class NumberStatusTable final : public NumberViews {
public:
    explicit NumberStatusTable(const model::CodeData& code);

    std::string_view getStatus(unsigned ring, unsigned cell) const override;
    void setStatus(unsigned ring, unsigned cell, std::string_view status) override;
    void refresh(unsigned, unsigned) override {}

private:
    std::vector<std::vector<std::string_view>> statuses_;
};

}  // namespace game::tools
