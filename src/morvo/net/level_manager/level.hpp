#pragma once

#include <cstdint>

namespace morvo::net {

// One level record: its index, best score (0: not won yet) and whether it is locked.
class Level {
public:
    explicit Level(std::uint32_t index, std::uint32_t score = 0, bool locked = true)
        : index_(index), score_(score), locked_(locked) {}

    std::uint32_t index() const { return index_; }
    std::uint32_t score() const { return score_; }
    void setScore(std::uint32_t score) { score_ = score; }
    bool locked() const { return locked_; }
    void unlock() { locked_ = false; }
    void lock() { locked_ = true; }

private:
    std::uint32_t index_;
    std::uint32_t score_;
    bool locked_;
};

}  // namespace morvo::net
