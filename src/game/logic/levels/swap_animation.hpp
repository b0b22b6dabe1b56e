#pragma once

#include <memory>

#include "game/model/code_data.hpp"
#include "game/tools/message_sink.hpp"

namespace morvo::core {
class Sprite2DEntity;
}
namespace vexo::display {
class Node2D;
}
namespace game::entities {
class NumberEntityBrowser;
}

namespace game::logic::levels {

// The swap of two cells of one ring with its flight of numbers. The two flying numbers belong to
// the level that builds them (never to the process), so nothing of a swap outlives its level.
class SwapAnimation {
public:
    static constexpr double FLIGHT_SECONDS = 0.7;
    static constexpr double HIDE_AT = 0.1;
    static constexpr double REFRESH_AT = 0.6;
    static constexpr double SHOW_AT = 0.7;
    static constexpr double COMPLETE_AT = 0.8;

    // Makes the two flying numbers, hidden, in the code container (which lies in the cells' cloud).
    void build(vexo::display::Node2D& codeContainer);

    // Cells `first` and `second` of the ring exchange value and mark at once; the numbers fly
    // between the two views for 0.7 s, the views refresh under them, and "swapAnimationComplete"
    // follows 0.8 s after "swapAnimationStart". `mirrored`: the safe stands turned by 180 degrees.
    void swapNumbers(unsigned ring, unsigned first, unsigned second, model::CodeData& code,
                     entities::NumberEntityBrowser& views, bool mirrored, tools::MessageSink& messages);

    // Ends every flight and pending step.
    void clear();

    std::shared_ptr<morvo::core::Sprite2DEntity> flyingNumberA;
    std::shared_ptr<morvo::core::Sprite2DEntity> flyingNumberB;
};

}  // namespace game::logic::levels
