#pragma once

// Counts of live things taken each time play has settled on a page again. What a page makes is
// gone once it has cleared, so a count that rises at each of several visits in a row is a leak;
// the ups and downs of play (a popup more, a page first seen before all of it was shown, a level
// won) are not.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "e2e/soak/live_counts.hpp"

namespace e2e::soak {

class LeakWatch {
public:
    // Rises in a row that make a leak.
    static constexpr std::size_t RISES = 4;

    struct Leak {
        std::string page;
        std::size_t kind = 0;
        std::vector<std::size_t> visits;  // the count at each visit so far
        std::string describe() const;
    };

    // A visit of that page with those counts; the leak it shows, once per page and kind.
    std::optional<Leak> visit(const std::string& page, const LiveCounts& counts);

private:
    struct Page {
        std::vector<LiveCounts> visits;
        std::vector<bool> reported = std::vector<bool>(LiveCounts::KindCount, false);
    };
    std::map<std::string, Page> pages_;
};

}  // namespace e2e::soak
