#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "morvo/net/i_morvo_net_api.hpp"

namespace platform::storage {
class Store;
}

namespace morvo::net {

// The request service of this game: it answers from local storage, three frame events after the
// request, and talks to no server. Each answer goes to the callbacks of the request it answers, so
// requests that overlap are never crossed.
class MorvoNetAPIMobile : public IMorvoNetAPI {
public:
    static constexpr std::uint32_t ANSWER_DELAY_FRAMES = 3;
    static constexpr const char* STORE_PREFIX = "morvo/games/";
    static constexpr const char* LEVELS_KEY = "levels";
    static constexpr const char* PRODUCTS_KEY = "products";

    void request(const MorvoRequest& request, ResultCallback onResult, FaultCallback onFault) override;
    void removeRequest(const MorvoRequest&, ResultCallback = {}, FaultCallback = {}) override {}
    void simulateAnswer(const nlohmann::json&) override {}
    void quitGame(int = 0) override {}
    void newGame() override {}

    // Drops the stored progress.
    static void clear();
    // The name of the game's store: "morvo/games/" followed by the game id.
    static std::string storeName();

private:
    platform::storage::Store& store();
    void saveScore(const nlohmann::json& score, const nlohmann::json& level, ResultCallback onResult);
    static void deliver(ResultCallback onResult, nlohmann::json answer);

    platform::storage::Store* store_ = nullptr;
};

}  // namespace morvo::net
