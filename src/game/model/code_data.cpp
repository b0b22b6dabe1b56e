/*
 * Takes the ring count from the code type and builds the rings outward, each from the one before,
 * so setCodeType must come before generate.
 */
#include "game/model/code_data.hpp"

#include "game/model/code_type.hpp"
#include "platform/base/error.hpp"

namespace game::model {

// Copying is deleted for this class, so each field is carried over by hand; a new parameter must
// be added here too or clones get its default.
std::shared_ptr<CodeData> CodeData::clone() const {
    auto c = std::make_shared<CodeData>();
    c->firstSubdivision = firstSubdivision;
    c->minValue = minValue;
    c->maxValue = maxValue;
    c->allowNegate = allowNegate;
    c->startMultiplicatorValue = startMultiplicatorValue;
    c->multiplicatorDuration = multiplicatorDuration;
    c->warningDelay = warningDelay;
    c->money = money;
    c->gameDuration = gameDuration;
    c->skinColor = skinColor;
    c->codeType_ = codeType_;
    c->ringCount_ = ringCount_;
    c->bonusList_ = bonusList_;
    return c;
}

void CodeData::setCodeType(std::string_view type) {
    codeType_ = type;
    ringCount_ = CodeType::getRingCount(type);
}

CodeData& CodeData::generate(bool reuse) {
    if (reuse) {
        // This also catches a type set since the last generation that has a different number of
        // rings.
        if (rings_.size() != ringCount_) throw platform::Error("CodeData reuse needs an earlier generation");
    } else {
        rings_.clear();
        for (unsigned r = 0; r < ringCount_; ++r) rings_.push_back(std::make_unique<RingData>());
    }
    for (unsigned r = 0; r < ringCount_; ++r) {
        if (r == 0)
            rings_[0]->buildByRange(minValue, maxValue, firstSubdivision, reuse);
        else
            rings_[r]->buildByRing(*rings_[r - 1], allowNegate, reuse);
    }
    return *this;
}

// The method is const, yet the ring it returns can be changed, as the rings are held by pointer.
RingData& CodeData::getRingAt(unsigned r) const {
    if (r >= rings_.size()) throw platform::Error("CodeData has no ring at this index");
    return *rings_[r];
}

}  // namespace game::model
