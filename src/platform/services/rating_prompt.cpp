/*
 * Counts launches and significant events, and after either one records a prompt if automatic
 * prompting is on and the conditions hold. Recording a prompt that way pushes the next one back by
 * the reminder delay. The free functions at the end manage one process-wide instance.
 */
#include "platform/services/rating_prompt.hpp"

#include "platform/base/clock.hpp"

namespace platform::services {

namespace {
constexpr double kMsPerDay = 24.0 * 60 * 60 * 1000;
}

RatingPrompt::RatingPrompt(std::string storeId, RatingTexts texts, RatingConditions conditions)
    : storeId_(std::move(storeId)),
      texts_(std::move(texts)),
      conditions_(conditions),
      firstUseMs_(platform::clock().nowMs()),
      remindAtMs_(firstUseMs_) {}

void RatingPrompt::appLaunched() {
    calls_.push_back("appLaunched");
    ++launches_;
    promptIfDue();
}

void RatingPrompt::setAutoPrompt(bool on) {
    calls_.push_back(on ? "autoPrompt on" : "autoPrompt off");
    autoPrompt_ = on;
}

void RatingPrompt::logSignificantEvent() {
    calls_.push_back("logSignificantEvent");
    ++events_;
    promptIfDue();
}

// Thresholds are inclusive and must hold together: 43,200,000 ms since first use is 0.5 days and
// meets a limit of 0.5. With limits of zero, the first launch already qualifies.
bool RatingPrompt::ratingConditionsHaveBeenMet() const {
    if (rated_ || declined_) return false;
    const double days = static_cast<double>(platform::clock().nowMs() - firstUseMs_) / kMsPerDay;
    return days >= conditions_.daysUntilPrompt && launches_ >= conditions_.usesUntilPrompt &&
           events_ >= conditions_.significantEventsUntilPrompt && platform::clock().nowMs() >= remindAtMs_;
}

// Records without checking conditions, and a direct call leaves the reminder time alone.
void RatingPrompt::show(const RatingTexts& texts) {
    calls_.push_back("show");
    shown_.push_back(texts);
}

// Also drops a pending reminder, while the automatic setting and the recorded history stay.
void RatingPrompt::resetConditions() {
    calls_.push_back("resetConditions");
    launches_ = 0;
    events_ = 0;
    firstUseMs_ = platform::clock().nowMs();
    remindAtMs_ = firstUseMs_;
}

void RatingPrompt::promptIfDue() {
    if (autoPrompt_ && ratingConditionsHaveBeenMet()) {
        show(texts_);
        // Nobody answers on the desktop: it counts as "later", and the next ask waits the reminder.
        remindAtMs_ = platform::clock().nowMs() + static_cast<std::int64_t>(conditions_.daysBeforeReminding * kMsPerDay);
    }
}

namespace {
std::unique_ptr<RatingPrompt>& slot() {
    static std::unique_ptr<RatingPrompt> prompt;
    return prompt;
}
}  // namespace

RatingPrompt* ratingPrompt() { return slot().get(); }

RatingPrompt& createRatingPrompt(std::string storeId, RatingTexts texts, RatingConditions conditions) {
    // Destroys any earlier prompt, so pointers and references to it become invalid.
    slot() = std::make_unique<RatingPrompt>(std::move(storeId), std::move(texts), conditions);
    return *slot();
}

void removeRatingPrompt() { slot().reset(); }

}  // namespace platform::services
