#pragma once

#include <functional>

#include <nlohmann/json.hpp>

#include "morvo/net/request_data/morvo_request.hpp"

namespace morvo::net {

// The request service: progress and purchases by path-like operation names. Answers come later,
// through the result callback of the request they answer.
class IMorvoNetAPI {
public:
    using ResultCallback = std::function<void(const nlohmann::json& answer)>;
    using FaultCallback = std::function<void()>;

    virtual ~IMorvoNetAPI() = default;
    virtual void request(const MorvoRequest& request, ResultCallback onResult, FaultCallback onFault) = 0;
    virtual void removeRequest(const MorvoRequest& request, ResultCallback onResult = {}, FaultCallback onFault = {}) = 0;
    virtual void simulateAnswer(const nlohmann::json& answer) = 0;
    virtual void quitGame(int code = 0) = 0;
    virtual void newGame() = 0;
};

}  // namespace morvo::net
