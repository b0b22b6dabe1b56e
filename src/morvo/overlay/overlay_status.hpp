#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "morvo/core/message/payload.hpp"

namespace morvo::core {
class GameLogic;
}

namespace morvo::overlay {

// A command for an overlay: its type, a status id and named properties. Commands are plain values.
// A property given as "none" is left without a value (`getProperty` gives an empty value).
class OverlayStatus {
public:
    // What the transition calls once it covers the view, with the screen to start.
    using TransitionCallback = std::function<void(std::shared_ptr<core::GameLogic>)>;
    using Texts = std::vector<std::string>;

    OverlayStatus(std::string overlayType, std::string statusID)
        : overlayType(std::move(overlayType)), statusID(std::move(statusID)) {}

    std::string overlayType;
    std::string statusID;

    // The value, or an empty value when there is none.
    std::any getProperty(const std::string& name) const;
    // The property as a T. One that is missing or of another type is the sender's fault and raises
    // the error of `core::payload`, naming this status and the property.
    template <class T>
    const T& property(const std::string& name) const {
        const std::any& value = find(name);
        if (const T* v = std::any_cast<T>(&value)) return *v;
        core::throwWrongPayload("overlay status " + overlayType + "/" + statusID + ", property", name, typeid(T),
                                value);
    }
    // For a property that may be left without a value ("none"): nullptr then.
    template <class T>
    const T* optionalProperty(const std::string& name) const {
        if (!find(name).has_value()) return nullptr;
        return &property<T>(name);
    }
    OverlayStatus& setProperty(const std::string& name, std::any value);
    void dispose() { properties_.clear(); }

    static OverlayStatus pause();
    static OverlayStatus resume();
    static OverlayStatus togglePause();
    // "pageList": std::vector<int> of help page indexes; none for every page.
    static OverlayStatus openHelp(std::optional<std::vector<int>> pageList = std::nullopt);
    static OverlayStatus closeHelp();
    // The options toolbar's statuses.
    static constexpr const char* IN_HOME = "inHome";
    static constexpr const char* IN_RESULT = "inResult";
    static constexpr const char* IN_GAME = "inGame";
    static OverlayStatus displayOptionsInHome();
    static OverlayStatus displayOptionsInResult();
    // "replayGameLogic" and "menuGameLogic": shared GameLogic.
    static OverlayStatus displayOptionsInGame(std::shared_ptr<core::GameLogic> replay,
                                              std::shared_ptr<core::GameLogic> menu);
    // Properties "callBack" (a TransitionCallback) and "nextGameLogic" (a shared GameLogic).
    static OverlayStatus startTransition(TransitionCallback callBack, std::shared_ptr<core::GameLogic> next);
    static OverlayStatus endTransition();
    // Properties "outerColor" and "innerColor" (0xRRGGBB, std::uint32_t).
    static OverlayStatus colorizeTransition(std::uint32_t outer, std::uint32_t inner);
    // "msg" and "img" (std::string, a text and a sprite name; none: none shown), "canQuit" (bool).
    static OverlayStatus openWarning(std::optional<std::string> msg, std::optional<std::string> img,
                                     bool canQuit = true);
    static OverlayStatus closeWarning();
    static OverlayStatus openCredits();
    static OverlayStatus closeCredits();
    // "win" (bool), "score" (std::uint32_t) and the five lists of texts (Texts).
    static OverlayStatus openScore(bool win, std::uint32_t score, Texts gameHistoryLabels, Texts gameHistoryValues,
                                   Texts nextStepPicto, Texts nextStepLabels, Texts nextStepMessage);
    static OverlayStatus closeScore();
    static OverlayStatus openAdvertising();
    static OverlayStatus closeAdvertising();
    // "msg" (std::string).
    static OverlayStatus openLoading(std::string msg = "");
    static OverlayStatus closeLoading(std::string msg = "");

private:
    const std::any& find(const std::string& name) const;

    std::map<std::string, std::any> properties_;
};

}  // namespace morvo::overlay
