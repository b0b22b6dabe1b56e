/*
 * Looks an anchor name up by its exact text in a table of fractions and scales them by the block's
 * size. For "center", a block of 100 by 40 gives (-50, -20); "topLeft" moves nothing.
 */
#include "morvo/core/enchor_point.hpp"

namespace morvo::core {

std::optional<vexo::geom::Point> EnchorPoint::shift(std::string_view a, double w, double h) {
    struct Row {
        const char* name;
        double column, row;  // fractions of the width and height to move back
    };
    static constexpr Row rows[] = {
        {TOP_LEFT, 0, 0},      {TOP_CENTER, 0.5, 0},      {TOP_RIGHT, 1, 0},
        {CENTER_LEFT, 0, 0.5}, {CENTER, 0.5, 0.5},        {CENTER_RIGHT, 1, 0.5},
        {BOTTOM_LEFT, 0, 1},   {BOTTOM_CENTER, 0.5, 1},   {BOTTOM_RIGHT, 1, 1},
    };
    for (const Row& r : rows) {
        if (a == r.name) return vexo::geom::Point{-w * r.column, -h * r.row};
    }
    return std::nullopt;
}

}  // namespace morvo::core
