#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::services {

struct RatingTexts {
    std::string title;
    std::string message;
    std::string rateButton;
    std::string laterButton;
    std::string neverButton;

    bool operator==(const RatingTexts&) const = default;
};

// When the prompt may appear: days since the first launch, launches, significant events, and days
// to wait after "later" before asking again.
struct RatingConditions {
    double daysUntilPrompt = 0;
    int usesUntilPrompt = 0;
    int significantEventsUntilPrompt = 0;
    double daysBeforeReminding = 0;
};

// The rate-this-app prompt. It counts launches and significant events of this run on the process
// clock and decides when its conditions are met; the desktop has no application store, so a prompt
// it is asked to show is only recorded, never shown, and the player never rates nor declines.
class RatingPrompt {
public:
    RatingPrompt(std::string storeId, RatingTexts texts, RatingConditions conditions);

    bool isSupported() const { return true; }
    void appLaunched();
    void setAutoPrompt(bool on);
    void logSignificantEvent();
    bool userRatedCurrentVersion() const { return rated_; }
    bool ratingConditionsHaveBeenMet() const;
    void show(const RatingTexts& texts);
    void resetConditions();

    const std::string& storeId() const { return storeId_; }
    const RatingTexts& texts() const { return texts_; }
    const RatingConditions& conditions() const { return conditions_; }
    bool autoPrompt() const { return autoPrompt_; }
    int launches() const { return launches_; }
    int significantEvents() const { return events_; }
    // What the prompt was asked, in order ("appLaunched", "autoPrompt off", "logSignificantEvent",
    // "show", "resetConditions"), and the texts of every prompt it would have shown.
    const std::vector<std::string>& calls() const { return calls_; }
    const std::vector<RatingTexts>& shown() const { return shown_; }

private:
    void promptIfDue();

    std::string storeId_;
    RatingTexts texts_;
    RatingConditions conditions_;
    bool autoPrompt_ = true;
    bool rated_ = false;
    bool declined_ = false;
    int launches_ = 0;
    int events_ = 0;
    std::int64_t firstUseMs_;
    std::int64_t remindAtMs_;
    std::vector<std::string> calls_;
    std::vector<RatingTexts> shown_;
};

// The process-wide prompt: none until the start-up creates it.
RatingPrompt* ratingPrompt();
RatingPrompt& createRatingPrompt(std::string storeId, RatingTexts texts, RatingConditions conditions);
void removeRatingPrompt();

}  // namespace platform::services
