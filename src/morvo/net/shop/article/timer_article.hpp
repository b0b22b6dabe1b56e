#pragma once

#include <cstdint>
#include <string>

#include "morvo/net/shop/article/article_base.hpp"

namespace morvo::net {

// A timed unit (a travel wait): it runs from `buyTime` for `duration`, both in milliseconds, the
// buy time on the date clock so that a wait goes on across restarts.
class TimerArticle : public ArticleBase {
public:
    TimerArticle(std::string articleID, std::int64_t buyTime, std::int64_t duration);

    std::int64_t buyTime() const { return buyTime_; }
    std::int64_t duration() const { return duration_; }

    bool isRuning() const;
    // What is left, never more than the duration (the date may move backwards) nor below 0.
    std::int64_t timeLeft() const;
    // The time left as hours, minutes and seconds of two digits each: "00:59:59".
    std::string getHHMMSSLeft(const std::string& separator1 = ":", const std::string& separator2 = ":",
                              const std::string& ending = "") const;

private:
    std::int64_t buyTime_;
    std::int64_t duration_;
};

}  // namespace morvo::net
