#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/model/ring_data.hpp"

namespace game::model {

// One safe: its parameters and, once generated, its rings from ring 0 outward. Shared by the game
// history, the screen logic and the level, hence held through shared_ptr.
class CodeData {
public:
    CodeData() = default;
    CodeData(const CodeData&) = delete;
    CodeData& operator=(const CodeData&) = delete;

    unsigned firstSubdivision = 4;
    int minValue = 0;
    int maxValue = 5;
    bool allowNegate = false;
    unsigned startMultiplicatorValue = 1;
    double multiplicatorDuration = 3600;  // seconds
    double warningDelay = 100;            // frames of 1/60 s; 0 = no police
    double money = 100;
    unsigned gameDuration = 0;  // seconds
    std::string skinColor = "Standard";

    // The parameters, the type and a copy of the bonus list; no rings until generated.
    std::shared_ptr<CodeData> clone() const;

    void addBonus(std::string_view kind) { bonusList_.emplace_back(kind); }
    std::vector<std::string>& getBonusList() { return bonusList_; }
    const std::vector<std::string>& getBonusList() const { return bonusList_; }

    const std::string& codeType() const { return codeType_; }
    void setCodeType(std::string_view type);
    unsigned ringCount() const { return ringCount_; }

    // Builds the rings solved: every pair sums to its parent. With reuse the cells stay the same
    // objects with their marks and only the values are drawn again.
    CodeData& generate(bool reuse = false);
    RingData& getRingAt(unsigned r) const;
    bool hasRings() const { return !rings_.empty(); }

private:
    std::vector<std::unique_ptr<RingData>> rings_;
    std::string codeType_;  // empty: never written
    unsigned ringCount_ = 0;
    std::vector<std::string> bonusList_;
};

}  // namespace game::model
