#pragma once

// What the kill test and its player share: the files the player's progress lives in, the
// progress read out of them, and the product table's prices as the test knows them.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/model/all_scores.hpp"
#include "platform/storage/store.hpp"
#include "platform/storage/store_registry.hpp"

namespace e2e::kill {

using nlohmann::json;

// The balance a new player is granted, the only source of credits.
constexpr std::uint32_t kGrant = 1600;

inline const char* kShopStore = "morvo/games/dorvel";  // balance, products, levels
inline const char* kGameStore = "dorvel";              // the best results list, the tutorial flag

// The four shop rows the player buys from, in the shop's order (the first four rows fit its
// window), with what each costs and what it adds: the test's own copy of the product table.
struct Offer {
    const char* id;
    std::uint32_t price;
    const char* bonus;
    std::size_t count;
};
inline constexpr Offer kOffers[] = {
    {"Brouilleur", 100, "Brouilleur", 1},
    {"PackBrouilleur", 400, "Brouilleur", 5},
    {"Chalumeau", 50, "Chalumeau", 1},
    {"PackChalumeau", 200, "Chalumeau", 5},
};
inline const Offer* offerOf(const std::string& id) {
    for (const Offer& o : kOffers)
        if (id == o.id) return &o;
    return nullptr;
}

// The player's progress: the balance, what is owned, the levels opened and won, the best results.
struct Progress {
    bool granted = false;
    std::optional<std::uint32_t> credits;
    std::map<std::string, std::size_t> owned;      // articles per product (an upgrade: steps bought)
    std::map<std::uint32_t, std::int64_t> won;     // best score of every level won
    std::set<std::uint32_t> opened;                // levels stored (or, live, unlocked)
    std::vector<std::uint32_t> scores;             // the best results, best first

    json toJson() const {
        json j = {{"granted", granted}, {"owned", owned}, {"scores", scores}, {"opened", opened}};
        if (credits) j["credits"] = *credits;
        json w = json::object();
        for (const auto& [level, score] : won) w[std::to_string(level)] = score;
        j["won"] = w;
        return j;
    }
    static Progress fromJson(const json& j) {
        Progress p;
        p.granted = j.at("granted").get<bool>();
        if (j.contains("credits")) p.credits = j["credits"].get<std::uint32_t>();
        p.owned = j.at("owned").get<std::map<std::string, std::size_t>>();
        p.scores = j.at("scores").get<std::vector<std::uint32_t>>();
        p.opened = j.at("opened").get<std::set<std::uint32_t>>();
        for (const auto& [level, score] : j.at("won").items()) p.won[std::stoul(level)] = score.get<std::int64_t>();
        return p;
    }
    std::size_t ownedOf(const std::string& id) const {
        const auto it = owned.find(id);
        return it == owned.end() ? 0 : it->second;
    }
};

// The progress held in the two stores' data (either may be an empty object).
inline Progress progressOf(const json& shop, const std::vector<std::uint32_t>& scores) {
    Progress p;
    p.granted = shop.value("isNewPlayer", false) == true;
    if (const auto m = shop.find("morvoz"); m != shop.end() && m->is_number_unsigned()) p.credits = m->get<std::uint32_t>();
    if (const auto levels = shop.find("levels"); levels != shop.end() && levels->is_array()) {
        for (const auto& entry : *levels) {
            if (!entry.is_object() || !entry.contains("level") || !entry["level"].is_number_unsigned()) continue;
            const auto level = entry["level"].get<std::uint32_t>();
            p.opened.insert(level);
            const auto score = entry.value("score", json(0));
            if (score.is_number() && score.get<double>() > 0) p.won[level] = score.get<std::int64_t>();
        }
    }
    const auto products = shop.find("products");
    if (products != shop.end() && products->is_object() && products->contains("products")) {
        for (const auto& entry : (*products)["products"]) {
            const auto& purchases = entry.at("purchases");
            if (entry.at("template") == "UpgradableProduct") {
                p.owned[entry.at("key")] = purchases.empty() ? 0 : purchases[0].at("step").get<std::size_t>() + 1;
            } else {
                p.owned[entry.at("key")] = purchases.size();
            }
        }
    }
    p.scores = scores;
    return p;
}

// The progress in a data folder, read through the game's own stores; `problems` receives what the
// stores report (a file that cannot be read is moved aside and reported).
inline Progress readProgress(const std::filesystem::path& folder, std::string& problems) {
    platform::storage::StoreRegistry registry(folder);
    registry.setReporter([&](const std::string& text) { problems += text + "\n"; });
    const auto& shop = registry.open(kShopStore);
    return progressOf(shop.data(), game::model::AllScores::read(registry.open(kGameStore)));
}

// The bytes of a file; none when it does not exist.
inline std::optional<std::string> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

}  // namespace e2e::kill
