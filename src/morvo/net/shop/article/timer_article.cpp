/*
 * Works out the state of a timed article from the date clock at each call; nothing ticks or is
 * stored, so a wait ends without an event being sent.
 */
#include "morvo/net/shop/article/timer_article.hpp"

#include <algorithm>
#include <cmath>

#include "platform/base/clock.hpp"

namespace morvo::net {

namespace {

std::string twoDigits(double value) {
    const auto whole = static_cast<long long>(value);
    return (whole < 10 ? "0" : "") + std::to_string(whole);
}

}  // namespace

TimerArticle::TimerArticle(std::string articleID, std::int64_t buyTime, std::int64_t duration)
    : ArticleBase(std::move(articleID)), buyTime_(buyTime), duration_(duration) {}

// The end itself no longer counts as running: bought at 1000 for 500, it runs at 1499 and is over
// at 1500.
bool TimerArticle::isRuning() const { return platform::dateClock().epochMs() < buyTime_ + duration_; }

std::int64_t TimerArticle::timeLeft() const {
    const std::int64_t left = buyTime_ + duration_ - platform::dateClock().epochMs();
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. With
    // the same article, a clock set back to 400 gives 1100, held to 500.
    return std::clamp<std::int64_t>(left, 0, std::max<std::int64_t>(duration_, 0));
}

std::string TimerArticle::getHHMMSSLeft(const std::string& separator1, const std::string& separator2,
                                        const std::string& ending) const {
    // For 3599000 ms, s is 3599, m about 59.98 and h just under 1, which gives 00:59:59.
    const double s = static_cast<double>(timeLeft()) / 1000.0;
    const double m = s / 60.0;
    const double h = m / 60.0;
    return twoDigits(std::floor(std::fmod(h, 24.0))) + separator1 + twoDigits(std::floor(std::fmod(m, 60.0))) +
           separator2 + twoDigits(std::floor(std::fmod(s, 60.0))) + ending;
}

}  // namespace morvo::net
