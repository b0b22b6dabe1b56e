#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "morvo/core/message/message_subscriber.hpp"

namespace morvo::core {

class LevelLogicBase;

// A screen: what the stage shows as a whole. It shows one sub-screen at a time.
class GameLogic : public MessageSubscriber {
public:
    using Observer = std::function<void(const std::string& event)>;

    ~GameLogic() override;

    // Run when the stage makes the screen current; a screen starts its first sub-screen here.
    virtual void start();
    virtual void gameComplete();
    virtual void gameReset();
    // Run by the stage when the screen is dropped.
    virtual void clear();
    // Called by the stage every frame while frame calls are on.
    virtual void onFrame(double delta);
    virtual std::shared_ptr<LevelLogicBase> getLevelLogic() const;

    // Observers hear "complete" and "reset" (`GameEvent`).
    void addObserver(Observer observer);

protected:
    // Clears the current sub-screen (see `clearLevel`), then starts `next`.
    virtual void changeLevel(std::shared_ptr<LevelLogicBase> next);
    // The sub-screen's `clear`, then every entity not flagged overlay, then every unkept
    // subscription, the screen's own included.
    virtual void clearLevel();

    std::shared_ptr<LevelLogicBase> levelLogic_;

private:
    void notify(const std::string& event);
    std::vector<Observer> observers_;
};

}  // namespace morvo::core
