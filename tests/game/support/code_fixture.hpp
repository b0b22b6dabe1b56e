/*
 * Shared helpers for tests of the game: codes with chosen values, and doubles that record what the
 * code under test sends or changes. makeCode() lets generate() build the rings and links, then
 * overwrites the numbers, and valuesOf() reads a ring back as a plain list for comparison. The
 * recording classes only append to public members, which a test inspects afterwards.
 */
#pragma once

#include <any>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/model/code_data.hpp"
#include "game/tools/message_sink.hpp"
#include "game/tools/number_views.hpp"

namespace game::test {

// A generated code whose values are then overwritten ring by ring; ring 0's size sets the shape.
inline std::shared_ptr<model::CodeData> makeCode(std::string_view type,
                                                 std::initializer_list<std::vector<std::int32_t>> rings) {
    auto code = std::make_shared<model::CodeData>();
    code->setCodeType(type);
    // The list of rings must not be empty, since its first entry is read here.
    code->firstSubdivision = static_cast<unsigned>(rings.begin()->size());
    code->generate();
    unsigned r = 0;
    for (const auto& values : rings) {
        // The sums are not checked, so unsolved codes can be built too. A list shorter than its
        // ring leaves generated numbers in the remaining cells; a longer one asks for cells that
        // do not exist.
        for (unsigned i = 0; i < values.size(); ++i) code->getRingAt(r).getNumberAt(i).setValue(values[i]);
        ++r;
    }
    return code;
}

inline std::vector<std::int32_t> valuesOf(const model::RingData& ring) {
    std::vector<std::int32_t> v;
    for (unsigned i = 0; i < ring.length(); ++i) v.push_back(ring.getNumberAt(i).getValue());
    return v;
}

class RecordingSink final : public tools::MessageSink {
public:
    // The name is copied into a string, because a view may not outlive the call.
    void sendMessage(std::string_view name, const std::any& data) override { sent.emplace_back(name, data); }
    std::vector<std::pair<std::string, std::any>> sent;
};

// Statuses of any (ring, cell), "free" until set, with every change and refresh recorded.
class RecordingViews final : public tools::NumberViews {
public:
    std::string_view getStatus(unsigned ring, unsigned cell) const override {
        auto it = status.find({ring, cell});
        // The view points into the map's own string, so it holds only until that cell's status is
        // set again.
        return it == status.end() ? STATUS_FREE : std::string_view(it->second);
    }
    void setStatus(unsigned ring, unsigned cell, std::string_view s) override {
        status[{ring, cell}] = std::string(s);
        // Setting the same status twice is recorded twice; the map above keeps only the latest.
        changes.push_back({ring, cell, std::string(s)});
    }
    void refresh(unsigned ring, unsigned cell) override { refreshed.emplace_back(ring, cell); }

    struct Change {
        unsigned ring, cell;
        std::string status;
    };
    std::map<std::pair<unsigned, unsigned>, std::string> status;
    std::vector<Change> changes;
    std::vector<std::pair<unsigned, unsigned>> refreshed;
};

}  // namespace game::test
