/*
 * Checks that a screen with no maker is refused with an error naming it, and that a maker which
 * was set receives the caller's arguments.
 */
#include "game/screen_factory.hpp"

#include <gtest/gtest.h>

#include "morvo/core/game_logic.hpp"
#include "platform/base/error.hpp"

namespace {

using morvo::core::GameLogic;
using game::ScreenFactory;

TEST(ScreenFactory, AScreenNothingFilledInIsRefusedByName) {
    // Makers are static, so one left by an earlier test would hide the refusal.
    ScreenFactory::reset();
    EXPECT_FALSE(ScreenFactory::hasShop());
    try {
        ScreenFactory::shop(nullptr);
        FAIL() << "no maker, no screen";
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "Screen not available: shop");
    }
}

TEST(ScreenFactory, AFilledInMakerGetsItsArguments) {
    ScreenFactory::reset();
    std::string askedMode;
    auto made = std::make_shared<GameLogic>();
    ScreenFactory::setLevelSelect([&](const std::string& mode) {
        askedMode = mode;
        return made;
    });
    EXPECT_EQ(ScreenFactory::levelSelect("relax"), made);
    EXPECT_EQ(askedMode, "relax");
    // The maker captures locals by reference and must be dropped before they go out of scope.
    ScreenFactory::reset();
}

}  // namespace
