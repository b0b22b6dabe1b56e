#pragma once

// What the tests that look at every screen in French and in English share: the two languages as
// the device reports them, and a screen that shows a single page.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "morvo/core/game_logic.hpp"
#include "morvo/core/level_logic_base.hpp"
#include "morvo/net/morvo_net.hpp"

namespace e2e {

struct Language {
    std::string system;  // what the device reports
    std::string code;    // in the frames' names
};

inline auto bothLanguages() { return ::testing::Values(Language{"fr-FR", "fr"}, Language{"en-GB", "en"}); }

inline std::string languageCode(const ::testing::TestParamInfo<Language>& info) { return info.param.code; }

// A screen that shows one page, as the game screen shows the map's final panel or new-city page.
class PageScreen : public morvo::core::GameLogic {
public:
    explicit PageScreen(std::shared_ptr<morvo::core::LevelLogicBase> page) : page_(std::move(page)) {}
    void start() override {
        GameLogic::start();
        changeLevel(page_);
    }

private:
    std::shared_ptr<morvo::core::LevelLogicBase> page_;
};

// The story won, each level with a score of 1000, up to the first level of a city, which is open.
inline void winUpTo(std::uint32_t firstOfCity) {
    using morvo::net::MorvoNet;
    for (std::uint32_t i = 100; i < firstOfCity; ++i) {
        MorvoNet::levelManager.getLevelAt(i)->unlock();
        MorvoNet::levelManager.getLevelAt(i)->setScore(1000);
    }
    MorvoNet::levelManager.getLevelAt(firstOfCity)->unlock();
}

}  // namespace e2e
