#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "morvo/context/context_name.hpp"
#include "morvo/context/i_game_context_api.hpp"
#include "morvo/context/usage_tracker.hpp"

namespace morvo::context {

// The context of phones, tablets and the desktop: it keeps the game zone, the selected level and
// the context flags, and hands usage events to the tracker; every other notice does nothing.
class MobileGameContext : public IGameContextAPI {
public:
    // `category` is the text every usage event is filed under (start-up gives the game id,
    // `MorvoNet::game_id`); it is read at each event, so it may be filled in after this is built.
    explicit MobileGameContext(std::shared_ptr<IUsageTracker> tracker = std::make_shared<NullUsageTracker>(),
                               const std::string& category = noCategory());

    void setScore(std::int32_t) override {}
    std::int32_t getScore() override { return 0; }
    void enterLevel(std::int32_t level) override { selectedLevel_ = level; }
    std::int32_t getSelectedLevel() override { return selectedLevel_; }
    void enterResult(std::int32_t) override {}
    void enterMenu() override {}
    bool isContext(std::int32_t flags) override { return (context_ & flags) != 0; }
    void addContext(std::int32_t flags) override { context_ |= flags; }
    void goFullScreen() override {}
    void quitFullScreen() override {}
    void setGameZoneRect(std::shared_ptr<Rect> rect) override { gameRect_ = std::move(rect); }
    std::shared_ptr<Rect> getGameZoneRect() override { return gameRect_; }
    void openScorePopup(std::function<void()>) override {}
    void completeScorePopup() override {}
    // Records the event under the category.
    void track(const TrackType& event) override;
    bool isForcedPause(bool = false) override { return false; }
    void showFatalError(const std::string&) override {}
    void addEventListener(const std::string& type, Listener listener) override;
    // Calls the listeners of a notice; the mobile context itself sends none.
    void dispatchEvent(const std::string& type);

private:
    static const std::string& noCategory();

    std::shared_ptr<Rect> gameRect_;
    std::int32_t selectedLevel_ = 0;
    std::shared_ptr<IUsageTracker> tracker_;
    const std::string* category_;
    std::int32_t context_ = ContextName::CONTEXT_MOBILE;
    std::vector<std::pair<std::string, Listener>> listeners_;
};

// The process-wide platform context, set once at start-up.
struct GameContext {
    static std::shared_ptr<IGameContextAPI> api;
};

}  // namespace morvo::context
