/*
 * Keeps the books of one level: it opens the help pages at the start, reports the score at the
 * end, then unlocks levels. The answer to the score request leads to beginUnlock or straight to
 * onZeroLevelUnlocked. beginUnlock fills the queue, after which stepUnlock and unlockHead call
 * each other through the request answers until endUnlock picks a hook by the number of targets
 * queued. The callbacks work on members of this object, so they test a weak copy of alive_ before
 * touching them.
 */
#include "game/logic/game_game_logic_base.hpp"

#include <cmath>
#include <string>

#include "morvo/context/mobile_game_context.hpp"
#include "morvo/context/track_type.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/net/i_morvo_net_api.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/request_data/morvo_request.hpp"
#include "morvo/overlay/overlay_status.hpp"
#include "platform/base/clock.hpp"
#include "platform/base/error.hpp"

namespace game::logic {

using morvo::context::GameContext;
using morvo::context::TrackType;
using morvo::net::MorvoNet;
using morvo::net::MorvoRequest;

// The clock starts at construction, so the duration reported by saveScore includes the time before
// start().
GameGameLogicBase::GameGameLogicBase(std::uint32_t level)
    : startTime_(platform::clock().nowMs()), selectedLevel_(level) {
    if (GameContext::api) {
        GameContext::api->track(TrackType::startLevel(level));
        GameContext::api->enterLevel(static_cast<std::int32_t>(level));
    }
}

void GameGameLogicBase::start() {
    const auto record = MorvoNet::levelManager.getLevelAt(selectedLevel_);
    // A game that ends on 0 points leaves the stored score at 0, so the help opens again the next
    // time.
    if (!record || record->score() != 0) return;
    const auto pages = MorvoNet::levelManager.getPageHelpAt(selectedLevel_);
    if (!pages || pages->empty()) return;
    auto* stage = morvo::core::GameStage::getInstance();
    if (!stage) return;
    // Only the first entry is compared with "all"; when it matches, the rest of the list is
    // ignored.
    if (pages->front() == "all") {
        stage->setOverlayStatus(morvo::overlay::OverlayStatus::openHelp());
        return;
    }
    std::vector<int> list;
    // Entries must begin with a number, as std::stoi throws otherwise: "2" and "5" give the list
    // 2, 5.
    for (const auto& page : *pages) list.push_back(std::stoi(page));
    stage->setOverlayStatus(morvo::overlay::OverlayStatus::openHelp(list));
}

void GameGameLogicBase::clear() {
    // Set before the base class clears, so whatever runs in there already reads cleared() as true.
    cleared_ = true;
    morvo::core::GameLogic::clear();
}

void GameGameLogicBase::saveScore(std::uint32_t score, bool unlockNext) {
    // With 300 stored, a score of 250 leaves the record alone, yet 250 is still tracked and sent
    // below.
    if (const auto record = MorvoNet::levelManager.getLevelAt(selectedLevel_); record && record->score() < score)
        record->setScore(score);
    // The answer's callback reads this member when it runs, not when the request is made.
    unlockRequested_ = unlockNext;
    const double seconds = static_cast<double>(platform::clock().nowMs() - startTime_) / 1000.0;
    if (GameContext::api) {
        GameContext::api->track(TrackType::gameDuration(selectedLevel_, seconds));
        GameContext::api->track(TrackType::score(selectedLevel_, score));
    }
    const std::weak_ptr<int> alive = alive_;
    MorvoNet::api->request(
        MorvoRequest::saveScore(static_cast<std::int32_t>(score), static_cast<std::int32_t>(selectedLevel_)),
        [this, alive](const nlohmann::json&) {
            if (alive.expired()) return;
            if (unlockRequested_)
                beginUnlock();
            else
                onZeroLevelUnlocked();
        },
        [] { throw platform::Error("Erreur lors de l'enregistrement du score"); });
    if (GameContext::api) GameContext::api->enterResult(static_cast<std::int32_t>(score));
}

void GameGameLogicBase::beginUnlock() {
    auto& levels = MorvoNet::levelManager;
    unlockQueue_.clear();
    fullList_.clear();
    // A target without a record can never be unlocked and would hold the chain for ever.
    for (const auto target : levels.getUnlockableLevelList(selectedLevel_)) {
        if (!levels.getLevelAt(target)) continue;
        unlockQueue_.push_back(target);
        fullList_.push_back(target);
    }
    // The count is taken now because the queue shrinks with each step: two targets leave it empty
    // at the end, while the total stays 2 and fullList_ still holds both.
    totalToUnlock_ = static_cast<std::uint32_t>(unlockQueue_.size());
    stepUnlock();
}

void GameGameLogicBase::stepUnlock() {
    auto& levels = MorvoNet::levelManager;
    // The chain walks the queue it took at its start; the fresh list only tells whether anything
    // it opens is still locked.
    bool stillLocked = false;
    for (const auto target : levels.getUnlockableLevelList(selectedLevel_))
        if (levels.getLevelAt(target)) stillLocked = true;
    // Either condition ends the chain. The empty test also guarantees unlockHead a front element
    // to read.
    if (!stillLocked || unlockQueue_.empty()) {
        endUnlock();
        return;
    }
    const std::weak_ptr<int> alive = alive_;
    // With 10 levels, level 9 is the last: the request names 10, and the head of the queue waits
    // for its answer.
    if (selectedLevel_ + 1 == levels.length()) {
        // The last record also asks for the one past it; the records ignore it at the next start.
        MorvoNet::api->request(
            MorvoRequest::unlockLevel(static_cast<std::int32_t>(selectedLevel_ + 1)),
            [this, alive](const nlohmann::json&) {
                if (!alive.expired()) unlockHead();
            },
            [] {});
        return;
    }
    unlockHead();
}

void GameGameLogicBase::unlockHead() {
    const auto target = unlockQueue_.front();
    unlockQueue_.pop_front();
    // beginUnlock queued only targets that have a record, which is why the result is used without
    // a test. Unlocking precedes the request, so the list stepUnlock reads afterwards already
    // reflects it.
    MorvoNet::levelManager.getLevelAt(target)->unlock();
    const std::weak_ptr<int> alive = alive_;
    // The error text is split into two literals because a hex escape swallows all hex digits after
    // it, and the "b" that follows would be taken as one.
    MorvoNet::api->request(
        MorvoRequest::unlockLevel(static_cast<std::int32_t>(target)),
        [this, alive](const nlohmann::json&) {
            if (!alive.expired()) stepUnlock();
        },
        [] { throw platform::Error("Erreur lors du d\xC3\xA9" "blocage d'un niveau"); });
}

void GameGameLogicBase::endUnlock() {
    if (totalToUnlock_ == 0)
        onZeroLevelUnlocked();
    else if (totalToUnlock_ == 1)
        onOneLevelUnlocked(fullList_.front());
    else
        onAnyLevelUnlocked(fullList_);
}

// The default hooks throw, so a game must override those it can reach; saving with unlockNext
// false needs this one.
void GameGameLogicBase::onZeroLevelUnlocked() { throw platform::Error("onZeroLevelUnlocked is not overided"); }

void GameGameLogicBase::onOneLevelUnlocked(std::uint32_t) {
    throw platform::Error("onOneLevelUnlocked is not overided");
}

void GameGameLogicBase::onAnyLevelUnlocked(const std::vector<std::uint32_t>&) {
    throw platform::Error("onAnyLevelUnlocked is not overided");
}

}  // namespace game::logic
