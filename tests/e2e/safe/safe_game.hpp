#pragma once

// What the end-to-end games of one safe share: a program that starts on a level's game screen (the
// tutorial already seen), a story row of the level table, the level shown, and the stored scores.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "e2e/driver/play_driver.hpp"
#include "game/logic/dorvel_game_logic.hpp"
#include "game/logic/levels/dorvel_level_logic.hpp"
#include "game/model/code_data.hpp"
#include "game/model/game_history.hpp"
#include "game/tools/game_parameters.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/morvo_net_api_mobile.hpp"
#include "morvo/ressources/text.hpp"
#include "platform/storage/store_registry.hpp"

namespace e2e {

// A first screen: the game screen of that level, the tutorial already seen.
inline PlayDriver::Options gameOf(std::uint32_t level, const std::string& mode,
                                  std::function<std::shared_ptr<game::model::CodeData>()> code) {
    PlayDriver::Options o;
    // The small tier: the same game at a third of the pixels to draw.
    o.width = 800;
    o.height = 480;
    o.firstScreen = [=] {
        platform::storage::stores()
            .open(morvo::net::MorvoNet::game_id)
            .set(game::logic::DorvelGameLogic::SHOW_TUTO_KEY, true);
        game::model::GameHistory::reset(mode);
        return std::make_shared<game::logic::DorvelGameLogic>(level, code());
    };
    return o;
}

inline std::shared_ptr<game::model::CodeData> storyRow(const std::string& id) {
    const auto table = morvo::ressources::text::getXML("levels");
    const auto row = table->document_element().find_child_by_attribute("levelParam", "id", id.c_str());
    return game::tools::GameParameters::generateCodeFromXML(row);
}

inline std::shared_ptr<game::logic::levels::DorvelLevelLogic> levelOf(PlayDriver& play) {
    return std::dynamic_pointer_cast<game::logic::levels::DorvelLevelLogic>(play.screen()->getLevelLogic());
}

// The stored entry of a level, or a null one.
inline nlohmann::json storedEntry(std::uint32_t level) {
    const auto levels =
        platform::storage::stores().open(morvo::net::MorvoNetAPIMobile::storeName()).get("levels");
    for (const auto& entry : levels)
        if (entry.value("level", -1) == static_cast<int>(level)) return entry;
    return nullptr;
}

inline bool stored(std::uint32_t level) { return !storedEntry(level).is_null(); }

inline std::uint32_t storedScore(std::uint32_t level) {
    const auto entry = storedEntry(level);
    return entry.is_null() ? 0 : entry.value("score", 0u);
}

}  // namespace e2e
