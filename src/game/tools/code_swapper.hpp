#pragma once

#include <cstdint>

#include "game/model/code_data.hpp"
#include "game/tools/message_sink.hpp"
#include "game/tools/number_views.hpp"

namespace game::tools {

// The rules that act on a code and its cell views: the sum check and the scramble pass.
class CodeSwapper {
public:
    // Judges every pair of rings 1 and up against its parent's current value. Right pairs' views
    // turn "good" (only with `show`), wrong pairs' views turn "free" (always). With `show` and no
    // wrong pair, "codeCompleted" goes out. Returns the number of cells in right pairs.
    static unsigned updateStatus(const model::CodeData& code, NumberViews& views, bool show, MessageSink& messages);

    // The doubling rule: a cell marked "x2Number" ignores its own value and its pair is right when
    // the partner doubled is the parent; a plain pair is right when it sums to the parent.
    static bool isRightPair(const model::NumberData& first, const model::NumberData& second, std::int32_t parent);

    // One scramble pass: every value of rings 1 and up, in turn, is carried 2 to 7 places one way
    // around its ring, with its mark. Ring 0 never moves.
    static void randomize(model::CodeData& code);
};

}  // namespace game::tools
