// The late game and the story pages as a player sees them in a 1300 x 768 window, in French and in
// English: each check reads the pixels of the real frame (what a part adds to it, found by drawing
// the frame once more without that part), not the boxes the nodes declare. The frames are kept as
// late_<what>_<language>.png.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "both_languages.hpp"
#include "drawn_ink.hpp"
#include "e2e/driver/play_driver.hpp"
#include "e2e/safe/safe_game.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/messenger.hpp"
#include "game/screen_factory.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/shop/product/timer_product.hpp"
#include "morvo/net/shop/shop.hpp"
#include "morvo/overlay/overlay_status.hpp"
#include "screens/level_select/city_select_level_logic.hpp"
#include "screens/level_select/history_level_logic.hpp"
#include "screens/level_select/story_table.hpp"
#include "screens/level_select/unlocked_city_entity.hpp"
#include "screens/shop/product_entities.hpp"
#include "screens/shop/shop_level_logic.hpp"
#include "text_bounds.hpp"
#include "vexo/display/node2d.hpp"

namespace {

using e2e::InkMask;
using e2e::PlayDriver;
using game::ScreenFactory;
using morvo::net::MorvoNet;
using platform::picture::Picture;
using screens::level_select::CitySelectLevelLogic;
using screens::level_select::HistoryLevelLogic;

using e2e::winUpTo;

// The luma below which nine tenths of what a part is seen against stay.
int brightTenth(std::vector<platform::picture::Rgba8> pixels) {
    if (pixels.empty()) return 0;
    std::vector<int> l;
    for (const auto& p : pixels) l.push_back(e2e::luma(p));
    std::sort(l.begin(), l.end());
    return l[l.size() * 9 / 10];
}

class LateGame : public ::testing::TestWithParam<e2e::Language> {
protected:
    void boot(app::FirstScreen first) {
        PlayDriver::Options o;
        o.width = 1300;
        o.height = 768;
        o.systemLanguage = GetParam().system;
        o.firstScreen = std::move(first);
        play = std::make_unique<PlayDriver>(o);
        play->waitForStage();
        play->game().entry().removeSplash();
    }
    void keep(const std::string& what) { play->saveFrame("late_" + what + "_" + GetParam().code); }
    template <class Kind>
    std::shared_ptr<Kind> page() const {
        return std::dynamic_pointer_cast<Kind>(play->stage().getLevelLogic());
    }
    std::unique_ptr<PlayDriver> play;
};

// The final panel: "bravo", the gain line and the subtitle drawn apart, and the three lines
// standing on the middle of the panel's picture rather than crowded into its top half.
TEST_P(LateGame, TheFinalPanelsLinesStandApartOnThePanel) {
    boot([] {
        winUpTo(191);
        return std::make_shared<e2e::PageScreen>(std::make_shared<CitySelectLevelLogic>("final", false));
    });
    ASSERT_TRUE(play->stepUntil(
        [&] { return page<CitySelectLevelLogic>() && page<CitySelectLevelLogic>()->finalPanel(); }, 300));
    play->advance(5);  // counted up, the panel at rest
    keep("final_panel");
    const auto& panel = *page<CitySelectLevelLogic>()->finalPanel()->node2D();
    ASSERT_EQ(panel.children().size(), 4u);  // the picture, "bravo", the subtitle, the gain line
    const auto node = [&](std::size_t i) { return panel.children()[i].get(); };
    const InkMask picture = e2e::drawnBy(*play, {node(0)});
    const InkMask bravo = e2e::drawnBy(*play, {node(1)});
    const InkMask subtitle = e2e::drawnBy(*play, {node(2)});
    const InkMask gain = e2e::drawnBy(*play, {node(3)});
    ASSERT_GT(bravo.count(), 0);
    ASSERT_GT(subtitle.count(), 0);
    ASSERT_GT(gain.count(), 0);
    EXPECT_FALSE(e2e::within(bravo, gain, 8)) << "\"bravo\" touches the gain line";
    EXPECT_FALSE(e2e::within(gain, subtitle, 8)) << "the gain line touches the subtitle";
    EXPECT_FALSE(e2e::within(bravo, subtitle, 8)) << "\"bravo\" touches the subtitle";

    // Rows along the panel's own axis: the panel is turned, so its pixels are turned back about
    // its origin first (the turn that makes the picture the flattest).
    const auto span = [&](const InkMask& m, double radians, double& lo, double& hi) {
        lo = 1e9;
        hi = -1e9;
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x)
                if (m.at(x, y)) {
                    const double v = -(x - 650) * std::sin(radians) + (y - 384) * std::cos(radians);
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
    };
    double turn = panel.rotation() * M_PI / 180, top = 0, bottom = 0, lo = 0, hi = 0;
    span(picture, turn, top, bottom);
    span(picture, -turn, lo, hi);
    if (hi - lo < bottom - top) turn = -turn, top = lo, bottom = hi;
    double textTop = 1e9, textBottom = -1e9;
    for (const auto* line : {&bravo, &subtitle, &gain}) {
        span(*line, turn, lo, hi);
        textTop = std::min(textTop, lo);
        textBottom = std::max(textBottom, hi);
    }
    // The room left above the lines and below them, on the picture: about even.
    const double above = textTop - top, below = bottom - textBottom;
    EXPECT_LE(std::abs(above - below), (bottom - top) / 20)
        << "the lines (" << textTop << " to " << textBottom << " down the panel) are not centred on the panel (" << top
        << " to " << bottom << ")";
}

// A city page while the travel wait runs: the time left over the first level's icon reads against
// a dark backing, whatever the icon draws beneath.
TEST_P(LateGame, TheTravelCountdownOnAPageReads) {
    boot([] {
        winUpTo(109);
        std::dynamic_pointer_cast<morvo::net::TimerProduct>(MorvoNet::shop->getProductByID("flyToStockholm"))->buy();
        screens::level_select::LastPage::write(1);
        return ScreenFactory::levelSelect("adventure");
    });
    ASSERT_TRUE(play->stepUntil([&] { return page<HistoryLevelLogic>() != nullptr; }, 600));
    play->advance(1.5);
    const auto pages = page<HistoryLevelLogic>();
    ASSERT_TRUE(pages->countdown() && pages->countdown()->field()->visible()) << "no countdown on Stockholm's page";
    keep("page_countdown");
    Picture frame;
    const InkMask text = e2e::drawnBy(*play, {pages->countdown()->field().get()}, 40, &frame);
    ASSERT_GT(text.count(), 50);
    EXPECT_LE(brightTenth(e2e::around(text, frame, 3)), 100) << "the countdown's white digits stand on a pale ground";
}

// The scores under the icons of a city page stand on a dark ground, not on the pale connector of
// a chain that goes down nor on the open icon's rim; on Monaco's page the bottom row's scores
// stay well clear of the page number.
TEST_P(LateGame, ThePagesScoresReadAndLeaveThePageNumberClear) {
    for (const auto& [story, upTo, name] : {std::tuple{0u, 109u, "athenes"}, std::tuple{11u, 191u, "monaco"}}) {
        const unsigned shownStory = story;
        const std::uint32_t last = upTo;
        play.reset();
        boot([shownStory, last] {
            winUpTo(last);
            for (std::uint32_t i = 182; i < last && i <= 190; ++i)
                MorvoNet::levelManager.getLevelAt(i)->setScore(i == 190 ? 0 : 1111);
            screens::level_select::LastPage::write(shownStory);
            return ScreenFactory::levelSelect("adventure");
        });
        ASSERT_TRUE(play->stepUntil([&] { return page<HistoryLevelLogic>() != nullptr; }, 600));
        play->advance(1.5);
        keep(std::string("page_scores_") + name);
        const auto pages = page<HistoryLevelLogic>();
        std::vector<vexo::display::Node2D*> shown;
        for (const auto& score : pages->scores())
            if (score->field()->visible()) shown.push_back(score->field().get());
        ASSERT_GT(shown.size(), 3u) << name;
        Picture frame;
        const InkMask scores = e2e::drawnBy(*play, shown, 40, &frame);
        const auto ground = e2e::around(scores, frame, 3);
        const auto pale = std::count_if(ground.begin(), ground.end(), [](auto p) { return e2e::luma(p) > 120; });
        EXPECT_LE(pale, static_cast<long>(ground.size() / 50))
            << name << ": " << pale << " pale pixels of " << ground.size() << " around the scores";
        if (story == 11u) {
            const auto number = play->findText(pages->pageNumber());
            ASSERT_TRUE(number);
            const InkMask pageNumber = e2e::drawnBy(*play, {number.get()});
            int top = 0, bottom = 0, t = 0, b = 0;
            ASSERT_TRUE(pageNumber.rows(top, b));
            ASSERT_TRUE(scores.rows(t, bottom));
            EXPECT_GE(top - bottom, 22) << "the bottom row's scores end at row " << bottom
                                        << ", the page number starts at " << top;
        }
    }
}

// The glow's plane bobs 5 to 25 units above the city it stands on: on Stockholm, by the top of
// the map, it is on screen; on Monaco it leaves Geneva's marker above it uncovered.
TEST_P(LateGame, TheGlowsPlaneFliesOverItsOwnCity) {
    struct Case {
        std::uint32_t firstLevel;
        unsigned slot;
        const char* name;
    };
    for (const Case c : {Case{109, 1, "stockholm"}, Case{182, 11, "monaco"}}) {
        play.reset();
        const std::uint32_t first = c.firstLevel;
        boot([first] {
            winUpTo(first);
            return ScreenFactory::levelSelect("europaAdventure");
        });
        ASSERT_TRUE(play->stepUntil([&] { return page<CitySelectLevelLogic>() != nullptr; }, 600));
        play->advance(2.5);
        const auto map = page<CitySelectLevelLogic>();
        ASSERT_TRUE(map->glow());
        ASSERT_EQ(map->glowSlot(), static_cast<int>(c.slot)) << c.name;
        keep(std::string("glow_") + c.name);
        const InkMask plane = e2e::drawnBy(*play, {map->glow()->marker()->sprite2D().get()});
        ASSERT_GT(plane.count(), 400) << c.name << ": the plane is not drawn";
        double x = 0, y = 0;
        plane.centre(x, y);
        const double cityY = CitySelectLevelLogic::designY(c.slot);
        EXPECT_GE(y, cityY - 28) << c.name << ": the plane's middle stands " << cityY - y << " above the city";
        EXPECT_LE(y, cityY - 2) << c.name << ": the plane's middle stands " << cityY - y << " above the city";
        if (c.slot == 11) {
            const InkMask geneva = e2e::drawnBy(*play, {map->slot(10).sprite->sprite2D().get()});
            map->glow()->marker()->sprite2D()->setVisible(false);
            const InkMask genevaBare = e2e::drawnBy(*play, {map->slot(10).sprite->sprite2D().get()});
            map->glow()->marker()->sprite2D()->setVisible(true);
            EXPECT_GE(geneva.count(), genevaBare.count() * 98 / 100) << "the plane covers Geneva's marker";
        }
    }
}

// The route to Neptoria leaves its price tag and coin alone.
TEST_P(LateGame, TheRouteToNeptoriaLeavesItsPriceClear) {
    boot([] {
        winUpTo(127);
        return ScreenFactory::levelSelect("europaAdventure");
    });
    ASSERT_TRUE(play->stepUntil([&] { return page<CitySelectLevelLogic>() != nullptr; }, 600));
    play->advance(2);
    keep("neptoria_price");
    const auto map = page<CitySelectLevelLogic>();
    const auto& slot = map->slot(3);
    ASSERT_TRUE(slot.route && slot.priceContainer);
    auto* price = slot.priceContainer->node2D().get();
    price->setVisible(false);
    const InkMask route = e2e::drawnBy(*play, {slot.route->sprite2D().get()});
    price->setVisible(true);
    const InkMask tag = e2e::drawnBy(*play, {price});
    ASSERT_GT(route.count(), 0);
    ASSERT_GT(tag.count(), 0);
    EXPECT_FALSE(e2e::within(route, tag, 6)) << "the route runs under the price tag";
}

// The shop at rest: the header band leaves the first row whole, its top border and corners
// included, and the price's plate under the button ends above the footer's line.
TEST_P(LateGame, TheShopAtRestShowsItsFirstRowAndPriceWhole) {
    boot([] { return ScreenFactory::shop(ScreenFactory::home()); });
    ASSERT_TRUE(play->stepUntil([&] { return page<screens::shop::ShopLevelLogic>() != nullptr; }, 600));
    play->advance(1.5);
    keep("shop");
    const auto shop = page<screens::shop::ShopLevelLogic>();
    ASSERT_FALSE(shop->rows().empty());
    const auto header = play->find("shop.HeaderBackground");
    ASSERT_TRUE(header);
    auto* row = shop->rows().front()->node2D().get();
    header->setVisible(false);
    const InkMask whole = e2e::drawnBy(*play, {row});
    header->setVisible(true);
    const InkMask shown = e2e::drawnBy(*play, {row});
    ASSERT_GT(whole.count(), 1000);
    // Below the list's top edge (the band's smoothed last row of pixels), nothing of the row hidden.
    int hidden = 0;
    for (int y = static_cast<int>(screens::shop::ShopLevelLogic::LIST_Y) + 2; y < whole.height; ++y)
        for (int x = 0; x < whole.width; ++x) hidden += whole.at(x, y) && !shown.at(x, y);
    EXPECT_EQ(hidden, 0) << "the header band hides part of the first row";

    // Down a column left of the price: the plate's light steel, then the footer's magenta line.
    const auto frame = play->frame();
    const int x = 880;
    int plateEnd = -1, line = -1;
    for (int y = 592; y < 700 && line < 0; ++y) {
        const auto p = frame.at(x, y);
        if (e2e::luma(p) > 170)
            plateEnd = y;
        else if (p.r > 150 && p.g < 40)
            line = y;
    }
    ASSERT_GT(plateEnd, 0) << "no price plate at x " << x;
    ASSERT_GT(line, 0) << "no footer line at x " << x;
    EXPECT_GE(line - plateEnd, 8) << "the price's plate ends at row " << plateEnd << ", on the footer's line at "
                                  << line;
}

// The rack's descriptions out beside their buttons: each line ends short of the strip's right
// border, in both languages.
TEST_P(LateGame, TheRacksDescriptionsEndInsideTheirStrip) {
    auto o = e2e::gameOf(100, "adventure", [] {
        auto code = e2e::storyRow("Athenes_A");
        code->warningDelay = 0;
        return code;
    });
    boot(o.firstScreen);
    ASSERT_TRUE(play->stepUntil([&] { return play->count("gameStart") > 0; }, 900));
    play->advance(1.2);
    play->stage().getMessenger().sendMessage("onOpenInGameShopHelp");
    play->advance(0.8);
    keep("rack_help");
    const auto frame = play->frame();
    int strips = 0;
    for (const char* key : {"InGameDescSac", "InGameDescBrouilleur"}) {
        const auto node = play->find(std::string("bonusShop.") + key);
        e2e::Box box;
        ASSERT_TRUE(node && e2e::spriteInk(*node, box)) << key;
        ++strips;
        // The right border: the last column of the strip's magenta down its middle row.
        const int mid = static_cast<int>((box.top + box.bottom) / 2);
        int border = -1, text = -1;
        for (int x = static_cast<int>(box.right) + 2; x > 172 && border < 0; --x) {
            const auto p = frame.at(x, mid);
            if (p.r > 150 && p.g < 110 && p.b > 80) border = x;
        }
        for (int y = static_cast<int>(box.top) + 8; y < static_cast<int>(box.bottom) - 8; ++y)
            for (int x = 172; x < border - 4; ++x) {
                const auto p = frame.at(x, y);
                if (p.r > 200 && p.g > 200 && p.b > 200) text = std::max(text, x);
            }
        ASSERT_GT(border, 0) << key << ": no right border";
        ASSERT_GT(text, 0) << key << ": no text";
        EXPECT_GE(border - text, 8) << key << ": its text ends at x " << text << ", the border stands at " << border;
    }
    EXPECT_EQ(strips, 2);
}

// The credits over the shop, the brightest screen under an overlay: the first time they open,
// their dim is as dark as it is every later time (an overlay's dim turns black once it has been
// closed), so the shop's rows and texts sink as far as under any other overlay.
TEST_P(LateGame, TheCreditsDimTheShopAsDarkTheFirstTime) {
    using morvo::overlay::OverlayStatus;
    boot([] { return ScreenFactory::shop(ScreenFactory::home()); });
    ASSERT_TRUE(play->stepUntil([&] { return page<screens::shop::ShopLevelLogic>() != nullptr; }, 600));
    play->advance(1.5);
    std::vector<int> dims;
    for (int time = 0; time < 2; ++time) {
        play->stage().setOverlayStatus(OverlayStatus::openCredits());
        play->advance(1.1);
        if (time == 0) keep("credits_over_shop");
        // The dim alone, over the shop's dark backdrop: the shop's own drawing hidden.
        const auto& container = play->stage().getContainerSprite();
        container->setVisible(false);
        play->step();
        dims.push_back(e2e::luma(play->frame().at(2, 2)));
        container->setVisible(true);
        play->stage().setOverlayStatus(OverlayStatus::closeCredits());
        play->advance(1.2);
    }
    EXPECT_LE(std::abs(dims[0] - dims[1]), 2)
        << "the credits' first dim (luma " << dims[0] << ") is lighter than every later one (" << dims[1] << ")";
}

INSTANTIATE_TEST_SUITE_P(, LateGame, e2e::bothLanguages(), e2e::languageCode);

}  // namespace
