/*
 * Plays one random action per call of act and then lets a few frames pass. The state of play picks
 * one of two weight tables, and the drawn action goes to the driver as taps, keys, focus changes
 * or waiting. Every draw comes from the one seeded generator, so adding, removing or reordering a
 * draw changes all the play that follows for a given seed. Cracking the safe and running out its
 * clock also wait for the game's own messages, within a limit.
 */
#include "e2e/soak/player.hpp"

#include <array>

#include "e2e/driver/play_driver.hpp"
#include "e2e/soak/report.hpp"
#include "e2e/solve_by_taps.hpp"
#include "game/entities/chrono_entity.hpp"
#include "game/dorvel_message.hpp"
#include "game/logic/levels/dorvel_level_logic.hpp"
#include "game/tools/mouse_code_detector.hpp"
#include "morvo/core/game_stage.hpp"
#include "platform/app/input_events.hpp"
#include "vexo/display/scene2d.hpp"
#include "vexo/morvo/sprite_clip.hpp"

namespace e2e::soak {

using game::DorvelMessage;
using game::logic::levels::DorvelLevelLogic;
using morvo::core::GameStage;

namespace {

// Null when the current level logic is of another type, so callers outside a game have to check
// it.
std::shared_ptr<DorvelLevelLogic> safeOf(const PlayDriver& play) {
    return std::dynamic_pointer_cast<DorvelLevelLogic>(play.stage().getLevelLogic());
}

// The weights of the actions, in the order of Player::Action.
using Weights = std::array<double, 9>;
// The zeros are needed: the actions on cells, the spare, the solver and the clock assume a safe,
// and a zero weight keeps them from being drawn without one. The weights are relative and need not
// add up to 100: here they sum to 83, so a shown node is tapped 55 times in 83.
constexpr Weights ON_A_SCREEN{55, 12, 0, 0, 0, 0, 3, 3, 10};
constexpr Weights IN_A_GAME{20, 6, 45, 4, 3, 1, 2, 2, 6};

void collect(const std::shared_ptr<vexo::display::Node2D>& node, std::vector<std::shared_ptr<vexo::display::Node2D>>& out) {
    // A hidden or fully transparent node hides its whole subtree, so its children are not searched
    // either.
    if (!node->visible() || node->alpha() <= 0) return;
    if (node->mouseEnabled) {
        const auto* clip = dynamic_cast<const vexo::morvo::SpriteClip*>(node.get());
        // A clip with an empty hit area cannot be tapped itself, but its children are still
        // searched below.
        const bool hittable = clip ? clip->hitTestBound.width > 0 && clip->hitTestBound.height > 0 : true;
        const auto [x, y] = PlayDriver::designPointOf(*node);
        const auto& screen = GameStage::SCREEN_RECT;
        if (hittable && x >= screen.x && x < screen.x + screen.width && y >= 0 && y < 768) out.push_back(node);
    }
    // Tested after the node itself was considered: a node may take the pointer while shutting its
    // children off from it.
    if (!node->mouseChildren) return;
    for (const auto& child : node->children()) collect(child, out);
}

}  // namespace

Player::Player(PlayDriver& play, std::uint64_t seed, Report& report) : play_(play), random_(seed), report_(report) {}

// Both ends are included.
int Player::frames(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

double Player::uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }

std::vector<std::shared_ptr<vexo::display::Node2D>> Player::tappable(const PlayDriver& play) {
    std::vector<std::shared_ptr<vexo::display::Node2D>> found;
    if (play.hasStage() && play.stage().scene()) collect(play.stage().scene(), found);
    return found;
}

const char* Player::act(const Where& where) {
    static constexpr std::array<const char*, ActionCount> names{
        "tap a shown node", "tap anywhere", "tap a cell", "tap the spare", "crack", "let the clock run out",
        "space", "focus out and in", "wait"};
    // During a change no action is drawn; play only moves on by 5 to 20 frames.
    if (where.changing || !play_.stage().world()) {
        play_.step(frames(5, 20));
        return "wait for the change";
    }
    const auto safe = safeOf(play_);
    // An overlay or popup over the safe counts as a screen, so that its buttons get the taps
    // instead of the cells beneath.
    const bool inGame = safe && safe->builded() && where.over.empty();
    const Weights& w = inGame ? IN_A_GAME : ON_A_SCREEN;
    // Both tables hold one weight per action, so the index drawn is 0 to 8 and never ActionCount.
    const auto action = static_cast<Action>(std::discrete_distribution<int>(w.begin(), w.end())(random_));
    switch (action) {
        case TapShown: tapShown(); break;
        case TapAnywhere: tapAnywhere(); break;
        case TapCell: {
            const auto& code = *safe->codeData();
            // The ring is drawn first because rings may differ in length; the cell is then drawn
            // within that ring. Both upper bounds are inclusive, hence the - 1.
            const unsigned ring = std::uniform_int_distribution<unsigned>(0, code.ringCount() - 1)(random_);
            const unsigned n = code.getRingAt(ring).length();
            const auto [x, y] = safe->cellScreenPosition(ring, std::uniform_int_distribution<unsigned>(0, n - 1)(random_));
            play_.tapAt(x, y);
            break;
        }
        case TapSpare: tapSpare(play_); break;
        case Crack: crack(); break;
        case RunClockOut: runClockOut(); break;
        case Space:
            play_.keyDown(platform::app::kKeySpace);
            // May be 0 frames, so that the key goes down and up with no frame between.
            play_.step(frames(0, 8));
            play_.keyUp(platform::app::kKeySpace);
            break;
        case Focus:
            play_.setActive(false);
            play_.step(frames(2, 90));
            play_.setActive(true);
            break;
        case Wait: play_.advance(uniform(0.2, 3)); break;
        case ActionCount: break;
    }
    play_.step(frames(2, 20));
    return names[action];
}

void Player::tapShown() {
    const auto nodes = tappable(play_);
    // With nothing to tap the step is still used, on a blind tap.
    if (nodes.empty()) return tapAnywhere();
    play_.tap(nodes[std::uniform_int_distribution<std::size_t>(0, nodes.size() - 1)(random_)]);
}

void Player::tapAnywhere() {
    const auto& screen = GameStage::SCREEN_RECT;
    play_.tapAt(uniform(screen.x, screen.x + screen.width), uniform(0, 768));
}

void Player::crack() {
    auto safe = safeOf(play_);
    if (!safe->mouseCodeDetector() || !safe->mouseCodeDetector()->enabled) return;
    // Swaps in flight land first, and a cell left selected would take the plan's first tap.
    play_.advance(1);
    // The second just played may have ended the game or changed the level, so the safe is looked
    // up again before it is used.
    safe = safeOf(play_);
    if (!safe || !safe->builded()) return;
    if (safe->hasSelectedNumber()) {
        // Tapping the selected cell again is meant to clear the selection.
        const auto [x, y] = safe->cellScreenPosition(safe->selectedRingIndex(), safe->selectedNumberIndex());
        play_.tapAt(x, y);
    }
    const int opened = play_.count(DorvelMessage::CODE_COMPLETED);
    if (!tapSolution(play_, *safe)) return;
    // Counted when tapSolution succeeds, even if no CODE_COMPLETED follows.
    ++report_.cracks;
    if (play_.count(DorvelMessage::CODE_COMPLETED) == opened) return;
    // The game is won once the money is counted, a coin every 0.3 s: near a minute for the
    // richest safes, the story's last fight among them. A player who has just opened the safe
    // watches the count rather than leave, so the win comes, and with it the final panel.
    const int ended = play_.count(DorvelMessage::GAME_COMPLETE);
    // Leaving the page ends the wait too, which would otherwise run to its limit for a win that
    // cannot come.
    const auto page = whereIs(play_).page;
    play_.stepUntil([&] { return play_.count(DorvelMessage::GAME_COMPLETE) > ended || whereIs(play_).page != page; },
                    120 * 60);
}

void Player::runClockOut() {
    const auto safe = safeOf(play_);
    // Only a clock that counts runs out (the relax mode and the tutorial's first steps have none).
    const auto clock = safe->chronoEntity();
    if (!clock || !clock->isCounting()) return;
    const int before = play_.count(DorvelMessage::TIME_COMPLETE);
    // With 6000 left this is (60 + 30) * 60 = 5400 frames: the clock's own minute and 30 s to
    // spare, at 60 frames a second.
    const int limit = static_cast<int>(clock->getTimeLeft() / 100 + 30) * 60;  // hundredths
    const auto page = whereIs(play_).page;
    play_.stepUntil([&] { return play_.count(DorvelMessage::TIME_COMPLETE) > before || whereIs(play_).page != page; },
                    limit);
}

}  // namespace e2e::soak
