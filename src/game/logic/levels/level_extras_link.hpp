#pragma once

namespace game::logic::levels {

// Fills in the safe level's makers with the police banner, the quit popup, the bonus rack, the
// blowtorch and the lose popup, and the game screen's tutorial maker. The start-up calls it once.
void linkLevelExtras();

}  // namespace game::logic::levels
