#pragma once

#include <functional>
#include <memory>
#include <string>

namespace game::logic::levels {

class DorvelLevelLogic;

// The pieces of the safe level that are entities of their own: the police banner, the quit
// confirmation, the bonus rack, the blowtorch effect and the lose popup. The level reaches them only
// through these interfaces, at the moments its play names, so that a test can hand it stand-ins.

// The police radio banner.
class WarningBanner {
public:
    virtual ~WarningBanner() = default;
    // Runs the banner for a police call or for the scrambler (`WarningEntity::WARNING_FROM_*`).
    virtual void open(const std::string& kind) = 0;
};

// The escape confirmation. Its confirm button sends "quitGame"; its close button hides it.
class QuitConfirmation {
public:
    virtual ~QuitConfirmation() = default;
    virtual void pop() = 0;
    // Called by the level when the safe opens, so a confirmation left open cannot end a won game.
    virtual void hide() = 0;
};

// The bonus rack of a story game.
class BonusRack {
public:
    virtual ~BonusRack() = default;
    virtual void show() = 0;
    virtual void hide() = 0;
};

// The blowtorch effect; it sends "codeCompleted" when it ends.
class BlowtorchEffect {
public:
    virtual ~BlowtorchEffect() = default;
    virtual void startAnimation() = 0;
};

// The time-up popup; it ends in "playMoreTime" or "quitGame".
class LosePopup {
public:
    virtual ~LosePopup() = default;
    virtual void open() = 0;
    // Takes the popup away at once, charging nothing and sending nothing: a swap tapped before the
    // clock ran out opened the safe after all.
    virtual void close() = 0;
};

// The makers of the pieces, called by the level's build in the level's drawing order. A maker makes
// its piece through the stage (`createEntity`, so the level's clear ends it), adds it to the stage
// clip, builds it and returns it. The level holds what it gets until its clear. The level is given
// the game's own (`gamePieces`) unless a test gives it others, and refuses a set with a maker
// missing.
struct LevelExtras {
    std::function<std::shared_ptr<BonusRack>(DorvelLevelLogic& level)> makeBonusRack;
    std::function<std::shared_ptr<WarningBanner>(DorvelLevelLogic& level)> makeWarningBanner;
    std::function<std::shared_ptr<LosePopup>(DorvelLevelLogic& level)> makeLosePopup;
    std::function<std::shared_ptr<QuitConfirmation>(DorvelLevelLogic& level)> makeQuitConfirmation;
    std::function<std::shared_ptr<BlowtorchEffect>(DorvelLevelLogic& level)> makeBlowtorchEffect;

    // The game's pieces: the entities of game/entities.
    static LevelExtras gamePieces();
};

}  // namespace game::logic::levels
