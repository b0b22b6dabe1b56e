#pragma once

// A player's progress written into a data folder before the program starts on it, the way the
// game itself stores it: the levels opened and won, the balance, the extra cities bought and a
// travel wait that runs. The end-to-end tests and the soak start from these to reach the late game
// (the extra cities, the last fight, the final panel) without playing the whole story first.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/logic/dorvel_game_logic.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/morvo_net_api_mobile.hpp"
#include "morvo/net/shop/product/simple_product.hpp"
#include "morvo/net/shop/product/timer_product.hpp"
#include "morvo/net/shop/product_table.hpp"
#include "morvo/net/shop/shop.hpp"
#include "platform/base/clock.hpp"
#include "morvo/ressources/text.hpp"
#include "platform/storage/store_registry.hpp"
#include "screens/level_select/story_table.hpp"

namespace e2e {

struct PreparedProgress {
    const char* name = "";
    std::map<std::uint32_t, std::uint32_t> levels;  // level -> best score; 0: open, not won yet
    std::uint32_t credits = 1600;
    std::vector<std::string> bought;                 // one-article products held (the extra cities)
    std::optional<std::string> travelWaitTo;         // a city whose travel wait runs
    std::int64_t travelWaitStartedMsAgo = 10 * 60 * 1000;
    std::optional<std::string> lastPageCity;         // the city whose story page opens first

    // Levels from..to won, each with a score of its own.
    PreparedProgress& won(std::uint32_t from, std::uint32_t to) {
        for (std::uint32_t level = from; level <= to; ++level) levels[level] = 1000 + level;
        return *this;
    }
    PreparedProgress& open(std::uint32_t level) {
        levels.emplace(level, 0);
        return *this;
    }
};

// Late in the story: the main line won up to the last city's first level, whose travel wait runs;
// both extra cities bought, the first part way through, the second just begun.
inline PreparedProgress travelWaitRunning() {
    PreparedProgress p;
    p.name = "a travel wait to Monaco";
    p.won(100, 181).open(182).won(200, 203).open(204).open(210);
    p.credits = 2400;
    p.bought = {"ExtraCity1", "ExtraCity2"};
    p.travelWaitTo = "Monaco";
    p.lastPageCity = "ExtraCity1";
    return p;
}

// The last fight open: every city open, the main line won up to its last level (whose win shows
// the final panel), both extra cities bought and open.
inline PreparedProgress lastFightOpen() {
    PreparedProgress p;
    p.name = "the last fight open";
    p.won(100, 189).open(190).open(200).won(210, 214).open(215);
    p.credits = 900;
    p.bought = {"ExtraCity1", "ExtraCity2"};
    p.lastPageCity = "Monaco";
    return p;
}

// Writes the progress into the folder's stores, replacing what they held; the program must not
// be running on that folder.
inline void writeProgress(const std::filesystem::path& folder, const PreparedProgress& progress) {
    using morvo::net::MorvoNet;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    platform::storage::ScopedStores stores(folder);
    const std::string gameId = MorvoNet::game_id;
    MorvoNet::game_id = "dorvel";

    auto& shopStore = stores->open(morvo::net::MorvoNetAPIMobile::storeName());
    nlohmann::json levels = nlohmann::json::array();
    for (const auto& [level, score] : progress.levels) levels.push_back({{"score", score}, {"level", level}});

    // The products as the shop stores them: the program's own table with these articles in it.
    const auto kept = MorvoNet::shop;
    MorvoNet::shop = std::make_shared<morvo::net::Shop>();
    morvo::net::registerProductTable(*MorvoNet::shop);
    for (const auto& id : progress.bought)
        std::dynamic_pointer_cast<morvo::net::SimpleProduct>(MorvoNet::shop->getProductByID(id))->appendArticle(false);
    if (progress.travelWaitTo)
        std::dynamic_pointer_cast<morvo::net::TimerProduct>(MorvoNet::shop->getProductByID("flyTo" + *progress.travelWaitTo))
            ->appendArticle(platform::dateClock().epochMs() - progress.travelWaitStartedMsAgo);
    const nlohmann::json products = MorvoNet::shop->generateJSON();
    MorvoNet::shop = kept;

    shopStore.commit({{"isNewPlayer", true},
                      {"morvoz", progress.credits},
                      {morvo::net::MorvoNetAPIMobile::LEVELS_KEY, levels},
                      {morvo::net::MorvoNetAPIMobile::PRODUCTS_KEY, products}});
    stores->open(MorvoNet::game_id).commit({{game::logic::DorvelGameLogic::SHOW_TUTO_KEY, true}});
    if (progress.lastPageCity) {
        std::uint32_t story = 0;
        const auto table = morvo::ressources::text::getXML("levels");
        for (const auto& node : table->document_element().children("story")) {
            if (node.attribute("city").value() == *progress.lastPageCity) break;
            ++story;
        }
        using screens::level_select::LastPage;
        stores->open(LastPage::STORE).commit({{LastPage::KEY, story}});
    }
    MorvoNet::game_id = gameId;
}

}  // namespace e2e
