/*
 * Answers the game's requests from a local store named after the game id. request() picks a branch
 * by operation name, reads or changes the level list or the products, and passes an answer to
 * deliver(), which calls back some frames later. The store is opened and its level list checked
 * once, on the first request, so the hub's game id must be set by then. Writes are flushed inside
 * request(); the answer alone is delayed.
 */
#include "morvo/net/morvo_net_api_mobile.hpp"

#include <cmath>
#include <utility>

#include "morvo/core/delay_manager.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/shop/shop.hpp"
#include "platform/storage/store.hpp"
#include "platform/storage/store_registry.hpp"

namespace morvo::net {

namespace {

// A number property of the request; 0 when it is missing or not a number.
nlohmann::json numberIn(const nlohmann::json& properties, const char* key) {
    const auto it = properties.find(key);
    return (it != properties.end() && it->is_number()) ? *it : nlohmann::json(0);
}

// A stored level: a whole level number from 0 on, and a score.
bool isLevelRecord(const nlohmann::json& entry) {
    if (!entry.is_object()) return false;
    const auto level = entry.find("level");
    const auto score = entry.find("score");
    if (level == entry.end() || score == entry.end() || !level->is_number() || !score->is_number()) return false;
    const double index = level->get<double>();
    return index >= 0 && std::floor(index) == index;
}

// Searching back from position 0 tests just the start of the text:
// "shop/purchases/SimpleProduct/x/buy" matches, "shop/list" does not.
bool isPurchase(const std::string& apiName) { return apiName.rfind("shop/purchases", 0) == 0; }

}  // namespace

std::string MorvoNetAPIMobile::storeName() { return STORE_PREFIX + MorvoNet::game_id; }

// Erases the level list alone; the products and the balance under other keys of the same store
// stay.
void MorvoNetAPIMobile::clear() {
    auto& s = platform::storage::stores().open(storeName());
    s.erase(LEVELS_KEY);
    s.flush();
}

// store_ keeps the store that the game id named at the first call; a later change of the id does
// not move it.
platform::storage::Store& MorvoNetAPIMobile::store() {
    if (!store_) {
        store_ = &platform::storage::stores().open(storeName());
        const nlohmann::json levels = store_->get(LEVELS_KEY);
        if (!levels.is_null() && !levels.is_array()) {
            store_->reportBadValue(LEVELS_KEY, levels, "is not a list of levels; no level is restored",
                                   nlohmann::json::array());
        } else if (levels.is_null()) {
            store_->set(LEVELS_KEY, nlohmann::json::array());
            store_->flush();
        }
        // The next save writes the list without the entries skipped (the copy aside keeps them),
        // so they are not told again at every start.
        store_->usableEntries(LEVELS_KEY, isLevelRecord, "is not a level with a score; it is skipped");
    }
    return *store_;
}

void MorvoNetAPIMobile::request(const MorvoRequest& request, ResultCallback onResult, FaultCallback onFault) {
    (void)onFault;  // the local service never fails
    platform::storage::Store& s = store();
    const std::string& name = request.apiName;
    if (name == "game/levels-completed") {
        deliver(std::move(onResult), {{"game_id", MorvoNet::game_id}, {"levels", s.get(LEVELS_KEY)}});
    } else if (name == "game/score") {
        // The mode and challenge key that the request may carry are not stored.
        saveScore(numberIn(request.properties, "score"), numberIn(request.properties, "level"), std::move(onResult));
    } else if (name == "game/unlock-level") {
        // Score 0 adds a record for a level that has none and leaves a higher stored score as it
        // is.
        saveScore(nlohmann::json(0), numberIn(request.properties, "level"), std::move(onResult));
    } else if (name == "shop/list") {
        deliver(std::move(onResult), nlohmann::json::object());
    } else if (isPurchase(name)) {
        // The products are written before request() returns, so the caller must have changed them
        // already. No answer follows here.
        if (MorvoNet::shop) {
            s.set(PRODUCTS_KEY, MorvoNet::shop->generateJSON());
            s.flush();
        }
    }
}

// Keeps the best score of a level: with 120 stored, 90 changes nothing and 150 replaces it. The
// answer is sent in both cases.
void MorvoNetAPIMobile::saveScore(const nlohmann::json& score, const nlohmann::json& level, ResultCallback onResult) {
    platform::storage::Store& s = store();
    nlohmann::json levels = s.get(LEVELS_KEY);
    // store() prepares the list on its first call alone, so after clear() the key may hold none.
    if (!levels.is_array()) levels = nlohmann::json::array();  // told when the store was opened
    const double points = score.get<double>();
    bool found = false;
    for (auto& entry : levels) {
        if (!entry.is_object()) continue;
        const auto at = entry.find("level");
        if (at == entry.end() || !at->is_number() || *at != level) continue;
        found = true;
        const auto kept = entry.find("score");
        if (kept == entry.end() || !kept->is_number() || kept->get<double>() < points) entry["score"] = score;
    }
    if (!found) levels.push_back({{"score", score}, {"level", level}});
    s.set(LEVELS_KEY, std::move(levels));
    s.flush();
    deliver(std::move(onResult), nlohmann::json("{}"));
}

// The callback and the answer move into the delayed call, so neither depends on the caller still
// being there, and the answer shows the state at the time of the request.
void MorvoNetAPIMobile::deliver(ResultCallback onResult, nlohmann::json answer) {
    core::DelayManager::create(
        [onResult = std::move(onResult), answer = std::move(answer)] {
            if (onResult) onResult(answer);
        },
        ANSWER_DELAY_FRAMES);
}

}  // namespace morvo::net
