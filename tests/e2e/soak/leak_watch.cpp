/*
 * Keeps each page's counts visit by visit and returns a leak once one kind has risen at each of
 * the last RISES visits.
 */
#include "e2e/soak/leak_watch.hpp"

namespace e2e::soak {

std::string LeakWatch::Leak::describe() const {
    std::string text = std::string(LiveCounts::name(kind)) + " on " + page + " grow from visit to visit:";
    // The last visits tell the story; a page seen a hundred times need not list them all.
    const std::size_t from = visits.size() > 12 ? visits.size() - 12 : 0;
    if (from) text += " ...";
    for (std::size_t i = from; i < visits.size(); ++i) text += " " + std::to_string(visits[i]);
    return text;
}

std::optional<LeakWatch::Leak> LeakWatch::visit(const std::string& name, const LiveCounts& counts) {
    Page& page = pages_[name];
    page.visits.push_back(counts);
    const auto& all = page.visits;
    for (std::size_t kind = 0; kind < LiveCounts::KindCount; ++kind) {
        if (page.reported[kind]) continue;
        // Four rises need five visits: 3 4 5 6 7 is a leak, 3 4 4 5 6 is not. With fewer visits
        // the start index below may wrap, but the loop then never runs.
        bool rising = all.size() > RISES;
        for (std::size_t i = all.size() - RISES; rising && i < all.size(); ++i)
            rising = all[i].values[kind] > all[i - 1].values[kind];
        if (!rising) continue;
        // Marked before returning, so this page and kind stay silent from now on.
        page.reported[kind] = true;
        Leak leak{name, kind, {}};
        for (const auto& v : all) leak.visits.push_back(v.values[kind]);
        return leak;
    }
    return std::nullopt;
}

}  // namespace e2e::soak
