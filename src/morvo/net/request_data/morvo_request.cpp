/*
 * Builds the requests the game makes: each factory pairs a fixed operation name with a method and,
 * where needed, JSON arguments, and sends nothing itself. The score and versus requests read the
 * hub when they are built, so a later change of mode or challenge does not reach them.
 */
#include "morvo/net/request_data/morvo_request.hpp"

#include "morvo/net/morvo_net.hpp"

namespace morvo::net {

// Properties that are not an object, such as null or a list, become an empty object, so a reader
// can look up keys without testing the type.
MorvoRequest::MorvoRequest(std::string apiName_, std::string method_, nlohmann::json properties_, std::string option_)
    : properties(properties_.is_object() ? std::move(properties_) : nlohmann::json::object()),
      apiName(std::move(apiName_)),
      method(std::move(method_)),
      option(std::move(option_)) {}

MorvoRequest MorvoRequest::newGame() { return {"game/uuid", "GET"}; }

MorvoRequest MorvoRequest::isAlreadyPlayed() { return {"game/is-already-played", "GET"}; }

MorvoRequest MorvoRequest::levelsCompleted() { return {"game/levels-completed", "GET"}; }

MorvoRequest MorvoRequest::unlockLevel(std::int32_t level) {
    return {"game/unlock-level", "POST", {{"level", level}}, std::to_string(level)};
}

MorvoRequest MorvoRequest::saveScore(std::int32_t score, std::int32_t level) {
    nlohmann::json properties = {{"level", level}, {"score", score}, {"mode", MorvoNet::gameMode}};
    if (MorvoNet::gameMode == GameMode::CHALLENGE && MorvoNet::challengeModeData) {
        properties["challenge_key"] = MorvoNet::challengeModeData->challengeKey;
    }
    // The option is level then score as text: level 3 with score 120 gives "3120".
    return {"game/score", "POST", std::move(properties), std::to_string(level) + std::to_string(score)};
}

MorvoRequest MorvoRequest::getGameHigh() { return {"ingame/high", "GET"}; }

MorvoRequest MorvoRequest::getLevelHigh(std::uint32_t level) { return {"ingame/score", "GET", {{"level", level}}}; }

MorvoRequest MorvoRequest::getGameVersus() {
    // Without challenge data the key is sent empty instead of following a null pointer.
    const std::string key = MorvoNet::challengeModeData ? MorvoNet::challengeModeData->challengeKey : std::string();
    return {"ingame/versus", "GET", {{"challenge_key", key}}};
}

MorvoRequest MorvoRequest::getShopList() { return {"shop/list", "GET"}; }

}  // namespace morvo::net
