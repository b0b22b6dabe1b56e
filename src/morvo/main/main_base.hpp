#pragma once

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "morvo/main/startup_platform.hpp"

namespace morvo::core {
class GameLogic;
class GameStage;
}  // namespace morvo::core

namespace morvo::main {

// The general part of the start-up: once on the stage it asks the request service for the stored
// progress, then for the shop list, waits 800 ms on a platform timer and sets up the hub's game
// mode, which builds the stage with its first screen and its fonts.
class MainBase {
public:
    static constexpr int GAME_MODE_DELAY_MS = 800;

    explicit MainBase(StartupPlatform& platform);
    virtual ~MainBase();
    MainBase(const MainBase&) = delete;
    MainBase& operator=(const MainBase&) = delete;

    // The main object joins the platform stage: the request chain starts (the first time only).
    void addToStage();
    bool isOnStage() const { return onStage_; }

    // The ready notification: the stage exists and its fonts are registered.
    std::function<void()> onReady;

    // The stage, once built; the main object owns it for the life of the process.
    core::GameStage* gameStage() const { return gameStage_.get(); }

protected:
    // The set-up of the game mode "normal"; the game gives its own.
    virtual void initModeNormal();
    // Builds the stage with `logic` as first screen, registers the fonts and announces it;
    // `andThen` runs after the announcement. All of it runs before the first screen starts.
    virtual void initGameStage(std::shared_ptr<core::GameLogic> logic) { buildGameStage(std::move(logic), {}); }
    void buildGameStage(std::shared_ptr<core::GameLogic> logic, const std::function<void()>& andThen);

    StartupPlatform& platform_;

private:
    void onAddedToStage();
    void onLevelsCompleted(const nlohmann::json& answer);
    void onShopList(const nlohmann::json& answer);
    void onTimer();

    std::unique_ptr<core::GameStage> gameStage_;
    bool onStage_ = false;
    // Answers and the timer hold it weakly, so none of them reaches a main object that is gone.
    std::shared_ptr<MainBase*> alive_;
    std::uint64_t timer_ = 0;
};

}  // namespace morvo::main
