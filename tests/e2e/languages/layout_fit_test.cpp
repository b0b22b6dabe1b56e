// The busy screens at the design size, in French and in English: what one part of a screen draws
// stays clear of what it must not cover (the clock and the balance, the rack's descriptions and
// the safe, a popup's words and its close button, a map route and the city it leads to), and
// the seams of our backdrops stay soft. Each check measures drawn ink, or reads pixels, of the
// real frames; the frames are kept as fit_<what>_<language>.png.

#include <gtest/gtest.h>

#include <cmath>

#include "both_languages.hpp"
#include "e2e/driver/play_driver.hpp"
#include "e2e/safe/safe_game.hpp"
#include "game/dorvel_message.hpp"
#include "game/entities/chrono_entity.hpp"
#include "game/entities/sup_number_entity.hpp"
#include "game/screen_factory.hpp"
#include "game/tools/code_view_provider.hpp"
#include "morvo/components/hexagon_button.hpp"
#include "morvo/components/my_account_entity.hpp"
#include "morvo/core/game_logic.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/messenger.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/shop/product/timer_product.hpp"
#include "morvo/net/shop/shop.hpp"
#include "screens/home/home_level_logic.hpp"
#include "screens/level_select/city_select_level_logic.hpp"
#include "screens/level_select/unlocked_city_entity.hpp"
#include "screens/shop/shop_level_logic.hpp"
#include "text_bounds.hpp"
#include "vexo/display/sprite2d.hpp"
#include "vexo/materials/texture/a_sprite_sheet_base.hpp"
#include "vexo/materials/texture/texture2d.hpp"

namespace {

using e2e::Box;
using e2e::PlayDriver;
using game::ScreenFactory;
using morvo::net::MorvoNet;
using platform::picture::Rgba8;
using screens::level_select::CitySelectLevelLogic;

// Every drawn sprite below a node, united; false when it draws nothing.
bool inkBelow(const vexo::display::Node2D& node, Box& out, bool& any) {
    if (!node.visible() || node.alpha() <= 0.01) return any;
    Box b;
    if (e2e::spriteInk(node, b)) {
        if (!any) out = b;
        out = {std::min(out.left, b.left), std::min(out.top, b.top), std::max(out.right, b.right),
               std::max(out.bottom, b.bottom)};
        any = true;
    }
    for (const auto& child : node.children()) inkBelow(*child, out, any);
    return any;
}

std::string show(const Box& b) {
    return "(" + std::to_string(b.left) + ", " + std::to_string(b.top) + ")-(" + std::to_string(b.right) + ", " +
           std::to_string(b.bottom) + ")";
}

using e2e::winUpTo;

class LayoutFit : public ::testing::TestWithParam<e2e::Language> {
protected:
    // Half the design size: the checks are in design units.
    void boot(app::FirstScreen first, int width = 650, int height = 384) {
        PlayDriver::Options o;
        o.width = width;
        o.height = height;
        o.systemLanguage = GetParam().system;
        o.firstScreen = std::move(first);
        play.reset();  // one program at a time
        play = std::make_unique<PlayDriver>(o);
        play->waitForStage();
        play->game().entry().removeSplash();
    }
    // A story safe whose clock comes in at the start: its game screen, once the clock rests.
    void storyGameInPlay(const std::string& row, std::uint32_t level, int width = 650, int height = 384) {
        auto o = e2e::gameOf(level, "adventure", [row] {
            auto code = e2e::storyRow(row);
            code->warningDelay = 0;
            return code;
        });
        boot(o.firstScreen, width, height);
        ASSERT_TRUE(play->stepUntil([&] { return play->count("gameStart") > 0; }, 900));
        play->advance(1.2);
    }
    std::string keep(const std::string& what) {
        play->step();
        return play->saveFrame("fit_" + what + "_" + GetParam().code);
    }
    template <class Kind>
    Box inkOf() {
        const auto entity = play->entity<Kind>();
        Box box;
        bool any = false;
        EXPECT_TRUE(entity && inkBelow(*entity->node2D(), box, any)) << "nothing drawn";
        return box;
    }
    Box inkOf(const std::string& asset) {
        const auto node = play->find(asset);
        Box box;
        EXPECT_TRUE(node && e2e::spriteInk(*node, box)) << asset << " is not drawn";
        return box;
    }
    std::unique_ptr<PlayDriver> play;
};

// The clock rests at x 140, y 50 turned by -4 degrees, right under the balance at (left + 190,
// top + 20): on a screen of the design's shape, a 4:3 one (the balance 138 further right) and a
// wide one (the balance 33 further left).
TEST_P(LayoutFit, TheClockLeavesTheBalanceReadable) {
    // Small windows of those shapes: the design units are the same.
    for (const auto& [width, height] : {std::pair{650, 384}, std::pair{640, 480}, std::pair{683, 384}}) {
        storyGameInPlay("Athenes_A", 100, width, height);
        const Box clock = inkOf<game::entities::ChronoEntity>();
        const Box balance = inkOf<morvo::components::MyAccountEntity>();
        EXPECT_FALSE(e2e::overlap(clock, balance))
            << width << " x " << height << ": the clock " << show(clock) << " covers the balance " << show(balance);
        keep("clock_" + std::to_string(width));
    }
}

// The relax cards' best score (two lines centred at (160, 125) of the card) ends on the card's
// face: just below its last line, the face's plum, not the drawer or the shadow beneath the face.
TEST_P(LayoutFit, TheRelaxCardsHoldTheirBestScore) {
    boot([] { return ScreenFactory::levelSelect("relax"); });
    play->advance(1);
    const auto frame = play->frame();
    keep("relax");
    const double s = frame.width() / 1300.0;
    const auto at = [&](double x, double y) { return frame.at(static_cast<int>(x * s), static_cast<int>(y * s)); };
    // Card 0, open on a first start, its centre at (390, 330): the text's centre in the design space.
    const double cx = 390 - 255.5 + 160, cy = 330 - 97.5 + 125;
    double bottom = -1;  // the lowest row of the text's white glyphs
    for (double y = cy; y < cy + 60; y += 0.5)
        for (double x = cx - 60; x <= cx + 60; x += 1) {
            const Rgba8 p = at(x, y);
            if (p.r > 200 && p.g > 200 && p.b > 200) bottom = y;
        }
    ASSERT_GT(bottom, cy) << "no best score under the card's centre";
    for (const double x : {cx - 40, cx, cx + 40}) {
        const Rgba8 p = at(x, bottom + 5);
        EXPECT_TRUE(p.r > p.g + 20 && p.b > p.g) << "below the best score (its last row at y " << bottom << "), at x " << x
                                                 << ": (" << int(p.r) << ", " << int(p.g) << ", " << int(p.b)
                                                 << ") is not the card's face";
    }
}

// The rack's descriptions, out beside their buttons, stop short of the safe's outer ring and stay
// clear of the help button above the column.
TEST_P(LayoutFit, TheRackDescriptionsStayBesideTheRack) {
    storyGameInPlay("Athenes_A", 100);
    // The bag and the scrambler in their slots (the clock started with the game).
    play->stage().getMessenger().sendMessage("onOpenInGameShopHelp");
    play->advance(0.8);
    keep("rack_help");
    const auto level = e2e::levelOf(*play);
    ASSERT_TRUE(level);
    const auto& code = *level->codeData();
    const double safeLeft = 650 - game::tools::CodeViewProvider::getBorderRadius(code.ringCount() - 1, code).outer;
    const Box help = inkOf("bonusShop.ItemHelpButton");
    int descriptions = 0;
    for (const char* key : {"InGameDescSac", "InGameDescBrouilleur"}) {
        const Box desc = inkOf(std::string("bonusShop.") + key);
        ++descriptions;
        EXPECT_LE(desc.right, safeLeft) << key << " " << show(desc) << " runs over the safe's outer ring at x " << safeLeft;
        EXPECT_FALSE(e2e::overlap(desc, help)) << key << " " << show(desc) << " covers the help button " << show(help);
    }
    EXPECT_EQ(descriptions, 2);
}

// The travel popup for the city of the longest name: its paragraphs wrap before the close button.
TEST_P(LayoutFit, TheTravelPopupKeepsItsWordsClearOfItsCloseButton) {
    boot([] {
        winUpTo(109);
        std::dynamic_pointer_cast<morvo::net::TimerProduct>(MorvoNet::shop->getProductByID("flyToStockholm"))->buy();
        return ScreenFactory::levelSelect("europaAdventure");
    });
    play->advance(1.5);
    keep("map_countdown");
    play->tapAt(CitySelectLevelLogic::designX(1), CitySelectLevelLogic::designY(1));
    play->advance(1);
    keep("popup_travel");
    // The popup's close button: the hexagon at (310, -180) of the popup.
    std::shared_ptr<morvo::components::HexagonButton> closeButton;
    for (const auto& e : play->entities())
        if (auto b = std::dynamic_pointer_cast<morvo::components::HexagonButton>(e))
            if (PlayDriver::shown(*b->button()) && b->button()->x() == 310 && b->button()->y() == -180) closeButton = b;
    ASSERT_TRUE(closeButton);
    Box button;
    bool any = false;
    ASSERT_TRUE(inkBelow(*closeButton->button(), button, any));
    int words = 0;
    for (const auto& text : e2e::placedTexts(*play)) {
        if (text.text.find(morvo::lang::Lang::file("words")->word("Stockholm")) == std::string::npos) continue;
        ++words;
        EXPECT_FALSE(e2e::overlap(text.box, button)) << "\"" << text.text << "\" " << show(text.box)
                                                     << " runs under the close button " << show(button);
    }
    EXPECT_EQ(words, 1) << "the first paragraph names the city";
    for (const auto& fault : e2e::textsOutsidePanels(*play, "popup_travel", GetParam().code)) ADD_FAILURE() << fault;
}

// A story map where Rome is open: the route to the first extra city draws nothing over Rome's
// marker, which the map draws before it (the frame with and without the route, around Rome).
TEST_P(LayoutFit, TheRouteToTheExtraCityStopsShortOfRome) {
    boot([] {
        winUpTo(127);
        return ScreenFactory::levelSelect("europaAdventure");
    });
    play->advance(1.5);
    const auto map = std::dynamic_pointer_cast<CitySelectLevelLogic>(play->stage().getLevelLogic());
    ASSERT_TRUE(map && map->slot(3).route);
    const auto with = play->frame();
    keep("map_routes");
    map->slot(3).route->sprite2D()->setVisible(false);
    play->step();
    const auto without = play->frame();
    map->slot(3).route->sprite2D()->setVisible(true);
    const double sx = with.width() / 1300.0;
    // Rome's pin: 24 either side of its point, from 40 above it to its tip.
    const double rx = CitySelectLevelLogic::designX(2), ry = CitySelectLevelLogic::designY(2);
    int changed = 0;
    for (double y = ry - 40; y <= ry + 4; ++y)
        for (double x = rx - 24; x <= rx + 24; ++x) {
            const Rgba8 a = with.at(static_cast<int>(x * sx), static_cast<int>(y * sx));
            const Rgba8 b = without.at(static_cast<int>(x * sx), static_cast<int>(y * sx));
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30) ++changed;
        }
    EXPECT_EQ(changed, 0) << "the route draws over Rome's marker";
}

// A win that opens an extra city: its page shows the plane glow on the city, over the submarine's
// own effect; the submarine, moored beside the city, stays clear of the plane.
TEST_P(LayoutFit, ThePlaneFliesOverTheSubmarine) {
    boot([] {
        winUpTo(127);
        MorvoNet::levelManager.getLevelAt(200)->unlock();
        return std::make_shared<e2e::PageScreen>(std::make_shared<CitySelectLevelLogic>("ExtraCity1", false));
    });
    play->advance(3);  // the glow opened on the city
    keep("new_extra_city");
    const auto map = std::dynamic_pointer_cast<CitySelectLevelLogic>(play->stage().getLevelLogic());
    ASSERT_TRUE(map && map->glow() && map->slot(3).effect);
    ASSERT_EQ(map->glowSlot(), 3);
    Box plane, submarine;
    ASSERT_TRUE(e2e::spriteInk(*map->glow()->marker()->sprite2D(), plane));
    ASSERT_TRUE(e2e::spriteInk(*map->slot(3).effect->marker()->sprite2D(), submarine));
    EXPECT_FALSE(e2e::overlap(plane, submarine)) << "the plane " << show(plane) << " covers the submarine " << show(submarine);
}

// Monaco's safe has the spare block at (1000, 184); the scrambler's icon, once used, comes to
// (1110, 200) and stays clear of the block's button and base.
TEST_P(LayoutFit, TheScramblersIconLeavesTheSpareBlockClear) {
    storyGameInPlay("Monaco_D", 182);
    play->stage().getMessenger().sendMessage(game::DorvelMessage::HACK_POLICE_MESSAGE);
    play->advance(1);
    keep("monaco_scrambler");
    const auto level = e2e::levelOf(*play);
    ASSERT_TRUE(level && level->supNumberEntity());
    Box spare;
    bool any = false;
    ASSERT_TRUE(inkBelow(*level->supNumberEntity()->node2D(), spare, any));
    int icons = 0;
    for (const auto& node : play->findAll("bonusShop.pictBrouilleur")) {
        Box icon;
        if (!e2e::spriteInk(*node, icon) || icon.left < 650) continue;  // the button's own picture is out left
        ++icons;
        EXPECT_FALSE(e2e::overlap(icon, spare)) << "the icon " << show(icon) << " covers the spare block " << show(spare);
    }
    EXPECT_EQ(icons, 1);
}

INSTANTIATE_TEST_SUITE_P(, LayoutFit, e2e::bothLanguages(), e2e::languageCode);

}  // namespace

namespace {

// One program on a first screen, at half the design size unless told.
std::unique_ptr<PlayDriver> bootOn(app::FirstScreen first, int width = 650, int height = 384) {
    PlayDriver::Options o;
    o.width = width;
    o.height = height;
    o.firstScreen = std::move(first);
    auto play = std::make_unique<PlayDriver>(o);
    play->waitForStage();
    play->game().entry().removeSplash();
    play->advance(1);
    return play;
}

int sum(Rgba8 p) { return p.r + p.g + p.b; }

// The home backdrop darkens towards its edges without a hard-edged frame inside it: along a row
// near the floor and down a column of the top, no step between neighbouring pixels (the police
// light's sweep hidden, which would cross them).
TEST(Seams, TheHomeBackdropFadesToItsEdges) {
    auto play = bootOn([] { return ScreenFactory::home(); }, 1300, 768);
    const auto home = std::dynamic_pointer_cast<screens::home::HomeLevelLogic>(play->stage().getLevelLogic());
    ASSERT_TRUE(home && home->lightRay());
    home->lightRay()->sprite2D()->setVisible(false);
    play->step();
    const auto frame = play->frame();
    play->saveFrame("fit_home_backdrop");
    for (int i = 1; i < 120; ++i) {
        EXPECT_LE(std::abs(sum(frame.at(i, 640)) - sum(frame.at(i - 1, 640))), 6) << "left edge, x " << i;
        EXPECT_LE(std::abs(sum(frame.at(1299 - i, 640)) - sum(frame.at(1300 - i, 640))), 6) << "right edge, x " << 1299 - i;
        EXPECT_LE(std::abs(sum(frame.at(1000, i)) - sum(frame.at(1000, i - 1))), 6) << "top edge, y " << i;
    }
}

// The shop's header: the balance pill hangs clear above the band's magenta line, and no light
// line shows across the top of the detail pane just below the band.
TEST(Seams, TheShopHeaderLeavesThePillAndThePaneClear) {
    auto play = bootOn([] { return ScreenFactory::shop(ScreenFactory::home()); });
    play->advance(1.5);
    const auto frame = play->frame();
    play->saveFrame("fit_shop_header");
    const double s = frame.width() / 1300.0;
    const auto at = [&](double x, double y) { return frame.at(static_cast<int>(x * s), static_cast<int>(y * s)); };
    // Down a column through the pill's body (left of its text): the pill, then the band's dark
    // steel, then the line.
    const auto band = [](Rgba8 p) { return p.g >= p.r && p.g < 80; };
    const auto magenta = [](Rgba8 p) { return p.r > 150 && p.g < 30; };  // the line's 0xDA0069, not the pill's rim
    double pillStart = -1, line = -1, bandBetween = 0;
    for (double y = 20; y < 90 && line < 0; y += 0.5) {
        const Rgba8 p = at(950, y);
        if (pillStart < 0) {
            if (!band(p)) pillStart = y;
        } else if (magenta(p)) {
            line = y;
        } else if (band(p)) {
            bandBetween += 0.5;
        }
    }
    ASSERT_GT(pillStart, 0) << "no pill at x 950";
    ASSERT_GT(line, 0) << "no magenta line under the pill";
    EXPECT_GE(bandBetween, 4) << "the pill sits on the header's line at y " << line;
    // The pane's plum at y 100, and nothing much lighter between the band and it.
    for (double px : {760.0, 940.0, 1120.0}) {
        const int body = sum(at(px, 100));
        for (double y = line + 4; y < 90; y += 0.5)
            EXPECT_LE(sum(at(px, y)), body + 24) << "a light line across the pane at (" << px << ", " << y << ")";
    }
}

}  // namespace
