#pragma once

// What the tests that look at every screen in French and in English share: the two languages as
// the device reports them, and a screen that shows a single page.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "morvo/core/game_logic.hpp"
#include "morvo/core/level_logic_base.hpp"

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

}  // namespace e2e
