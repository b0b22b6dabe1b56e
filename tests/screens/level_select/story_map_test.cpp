// The story map: markers, taps and glow by progress, the extra cities' offers, a travel wait that
// runs out while shown, the new-city and final timelines, and the marker effect.
#include "level_lists_fixture.hpp"
#include "morvo/components/call_to_shop_entity.hpp"
#include "screens/level_select/city_select_level_logic.hpp"
#include "screens/level_select/history_level_logic.hpp"
#include "screens/level_select/shop_popups.hpp"
#include "screens/level_select/unlocked_city_entity.hpp"

namespace screens::level_select::testing {
namespace {

using morvo::media::MorvoSounds;
using Map = CitySelectLevelLogic;

// Hosts the map on a logged screen and reads its behaviour back from one shared log: showMap()
// adds a listener for four messages, messages() filters the log down to message names, and count()
// tallies one of them. showMap() does not empty the log, so counts add up over several maps in one
// test unless the test clears it.
class StoryMap : public LevelListsFixture {
protected:
    // The map as its own page of a plain screen (as the game screen runs it), or on the
    // level-select screen when `onScreen`.
    std::shared_ptr<Map> showMap(std::optional<std::string> name = std::nullopt, bool interactive = true) {
        auto screen = std::make_shared<morvo::testing::LoggedScreen>("host", log);
        show(screen);
        screen->show(std::make_shared<Map>(std::move(name), interactive));
        // The listener joins before the first frame step, so a message the map sends during that
        // step is already counted. Tests that put the map on the level-select screen bypass this
        // method and have to call hear() themselves.
        heard = hear({"onSelectEuropacity", "buyExtraCity", "onSelectTimedCity", "newLevelUnlocked"});
        frames.step();
        return pageAs<Map>();
    }
    // Clicks at the slot's design position, so the tap has to reach the marker through the pointer
    // path. Tests that call onMessage() directly skip that path and check the reaction alone.
    void tapSlot(unsigned slot) { click(Map::designX(slot), Map::designY(slot)); }
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        // rfind() with position 0 is a prefix test: "msg buyExtraCity" yields "buyExtraCity", and
        // log entries of other kinds are dropped.
        for (const auto& line : *log)
            if (line.rfind("msg ", 0) == 0) out.push_back(line.substr(4));
        return out;
    }
    std::size_t count(const std::string& message) const {
        const auto m = messages();
        return static_cast<std::size_t>(std::count(m.begin(), m.end(), message));
    }
    std::shared_ptr<morvo::testing::Hears> heard;
};

// The tap data of a slot's marker as the map set it up: message and slot.
std::string tapOf(const Map::Slot& slot) {
    // A marker that takes no mouse input counts as having no tap, even if a message is still set
    // on it. That lets the tables use "" for both hidden and locked slots.
    if (!slot.sprite || !slot.sprite->requireMouse()) return "";
    return slot.sprite->autoSendMouseClickMessage;
}

// One row of the progress table. Both lists are indexed by slot without a bounds check, so each
// needs Map::SLOT_COUNT entries. An empty frame demands that the slot has no sprite; an empty tap
// beside a frame name demands a visible marker that cannot be tapped.
struct Progress {
    const char* name;
    std::uint32_t upTo;            // main-line levels won below this one, which is open
    const char* waitingCity;       // a travel wait bought for this city, or none
    bool extra1Bought;
    int glow;                      // the slot of the glow
    std::vector<const char*> open;  // frames of slots 0..11 ("" when not shown)
    std::vector<const char*> taps;  // tap messages of slots 0..11
};

class MapProgress : public StoryMap, public ::testing::WithParamInterface<Progress> {};

TEST_P(MapProgress, MarkersTapsAndGlow) {
    const Progress& p = GetParam();
    // Level 100 is the first one, so a row with 100 has no earlier level to win and keeps the
    // fixture's starting progress.
    if (p.upTo > 100) playUpTo(p.upTo);
    if (p.waitingCity) product<morvo::net::TimerProduct>(std::string("flyTo") + p.waitingCity)->buy();
    if (p.extra1Bought) {
        // Sets the balance to the exact price, 1,500, so the purchase does not depend on the
        // credits the fixture starts with.
        MorvoNet::shop->setCredits(1500);
        product<morvo::net::SimpleProduct>("ExtraCity1")->buy();
    }
    const auto map = showMap();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->glowSlot(), p.glow);
    for (unsigned i = 0; i < Map::SLOT_COUNT; ++i) {
        SCOPED_TRACE(Map::SLOTS[i].name);
        const auto& slot = map->slot(i);
        // Hidden slots must leave the loop here, because the checks below dereference the sprite.
        if (std::string(p.open[i]).empty()) {
            EXPECT_FALSE(slot.sprite);
            continue;
        }
        ASSERT_TRUE(slot.sprite);
        EXPECT_TRUE(shows(*slot.sprite->sprite2D(), p.open[i]));
        EXPECT_EQ(tapOf(slot), p.taps[i]);
    }
}

// Short names keep the twelve columns of the rows below readable by slot. The first three are
// sprite frames, the last is the tap message of a city that can be entered.
const char* U = "UnlockedCity";
const char* L = "LockedCity";
const char* X = "UnlockedExtraCity";
const char* S = "onSelectEuropacity";

// The last two rows share level 127 and differ in what was bought. With a wait running for Vienne,
// slot 4 looks open but sends onSelectTimedCity and the glow stays on slot 2. Without the wait the
// glow moves to slot 4, which sends the normal city message. Buying ExtraCity1 changes the tap of
// slot 3 from buyExtraCity to that same message, while its frame stays the same.
INSTANTIATE_TEST_SUITE_P(
    ByProgress, MapProgress,
    ::testing::Values(
        Progress{"OnlyAthens", 100, nullptr, false, 0, {U, L, L, "", L, L, "", L, L, L, L, L},
                 {S, "", "", "", "", "", "", "", "", "", "", ""}},
        Progress{"RomeOpenOffersExtraCity1", 118, nullptr, false, 2, {U, U, U, X, L, L, "", L, L, L, L, L},
                 {S, S, S, "buyExtraCity", "", "", "", "", "", "", "", ""}},
        Progress{"VienneWaiting", 127, "Vienne", false, 2, {U, U, U, X, U, L, "", L, L, L, L, L},
                 {S, S, S, "buyExtraCity", "onSelectTimedCity", "", "", "", "", "", "", ""}},
        Progress{"ExtraCity1Bought", 127, nullptr, true, 4, {U, U, U, X, U, L, "", L, L, L, L, L},
                 {S, S, S, S, S, "", "", "", "", "", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoryMap, ANewPlayerIsWarnedInEveryMode) {
    for (auto name : {std::optional<std::string>(), std::optional<std::string>("Stockholm"),
                      std::optional<std::string>("final")}) {
        // Forgets the warning of the previous pass; otherwise a mode that shows none would still
        // find the old one. Only the pass without a name is interactive, through !name.
        warning->last.reset();
        showMap(name, !name);
        ASSERT_TRUE(warning->last);
        EXPECT_EQ(std::any_cast<std::string>(warning->last->getProperty("msg")),
                  morvo::lang::Lang::file("words")->word("firstHistoryMode"));
        EXPECT_EQ(std::any_cast<std::string>(warning->last->getProperty("img")), "city.Plane");
    }
    // A single won level is enough to end the warning.
    win(100, 10);
    warning->last.reset();
    showMap();
    EXPECT_FALSE(warning->last);
}

TEST_F(StoryMap, ExtraCityTagIsGroupedByLanguageAndItsTapOffersThePurchase) {
    playUpTo(118);
    // The map is shown again after each language change, so the tag is checked as built for that
    // language. The price is the same 1500 both times and only the separator differs.
    for (auto [lang, tag] : {std::pair{"en", "1,500"}, std::pair{"fr", "1 500"}}) {
        setLanguage(lang);
        const auto map = showMap();
        ASSERT_TRUE(map->slot(3).priceText);
        EXPECT_EQ(map->slot(3).priceText->text(), tag);
        EXPECT_TRUE(map->slot(3).route);
        ASSERT_TRUE(map->slot(3).effect);
        EXPECT_EQ(map->slot(3).effect->effectLayer()->cloud()->tint(), 0xFF4B8Eu);
    }
    // The loop's map is out of scope here, so the page is fetched again: it is the one shown last,
    // in French.
    const auto map = pageAs<Map>();
    tapSlot(3);
    EXPECT_EQ(count("buyExtraCity"), 1u);
    EXPECT_GE(played(MorvoSounds::CLICK), 1u);
    ASSERT_TRUE(map->submarinePopup());
    EXPECT_TRUE(map->submarinePopup()->isOpen());
    EXPECT_EQ(map->submarinePopup()->extraCity()->productID(), "ExtraCity1");
}

TEST_F(StoryMap, AWaitingCityCountsDownAndItsTapOpensTheTravelPopup) {
    playUpTo(127);
    product<morvo::net::TimerProduct>("flyToVienne")->buy();
    // The wait lasts one hour. Moving the clock by 1000 ms before the map is built makes the very
    // first countdown text 00:59:59.
    date.advance(1000);
    const auto map = showMap();
    EXPECT_EQ(map->waitingSlot(), 4);
    EXPECT_EQ(map->glowSlot(), 2);  // the glow waits on Rome
    ASSERT_TRUE(map->countdown());
    EXPECT_EQ(map->countdown()->text(), "00:59:59");
    EXPECT_EQ(map->countdown()->field()->y(), 440.0);  // 35 below Vienne, at y 405
    tapSlot(4);
    EXPECT_EQ(count("onSelectTimedCity"), 1u);
    ASSERT_TRUE(map->flyPopup());
    EXPECT_TRUE(map->flyPopup()->isOpen());
    EXPECT_EQ(map->flyPopup()->cityName(), "Vienne");
    // Closes the popup so that the next tap is aimed at the map alone. The count of one after it
    // also proves that tapping the waiting city had not sent the normal city message.
    map->flyPopup()->close();
    tapSlot(2);
    ASSERT_EQ(count("onSelectEuropacity"), 1u);
}

TEST_F(StoryMap, AWaitRunningOutWhileShownOpensTheCityPagesOnce) {
    playUpTo(127);
    product<morvo::net::TimerProduct>("flyToVienne")->buy();
    // Uses the real level-select screen instead of the logged host, because the test follows the
    // message through to the page switch that this screen performs.
    show(std::make_shared<LevelSelectGameLogic>("europaAdventure"));
    const auto map = pageAs<Map>();
    ASSERT_TRUE(map);
    map->onMessage("onSelectTimedCity", {});
    ASSERT_TRUE(map->flyPopup()->isOpen());
    heard = hear({"onSelectEuropacity"});
    // Moves the clock by the full hour, then runs a single frame. The checks that follow therefore
    // fail if any part of the reaction is put off to a later frame.
    date.advance(60 * 60 * 1000);
    frames.step();
    // The same frame: countdown gone, popup closed, glow on the city, one page switch asked for.
    EXPECT_FALSE(map->countdown()->field()->visible());
    EXPECT_FALSE(map->flyPopup()->isOpen());
    EXPECT_EQ(map->glowSlot(), 4);
    EXPECT_EQ(count("onSelectEuropacity"), 1u);
    EXPECT_FALSE(product<morvo::net::TimerProduct>("flyToVienne")->hasArticle());
    // The page switch takes time: the map is still the current page after 0.45 s, and the city
    // pages have replaced it by 1.15 s.
    stepSeconds(0.45);
    EXPECT_EQ(pageAs<Map>(), map);
    stepSeconds(0.7);
    const auto pages = pageAs<HistoryLevelLogic>();
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->shownStory(), 4u);
    EXPECT_EQ(MorvoNet::shop->getCredits(), 1600u);  // running out costs nothing
}

TEST_F(StoryMap, PayingToSkipTheWaitOpensTheCityPagesOnce) {
    playUpTo(127);
    product<morvo::net::TimerProduct>("flyToVienne")->buy();
    // 200 credits is exactly the cost of skipping, so the balance must end at 0. A second charge
    // or a wrong price would show up here.
    MorvoNet::shop->setCredits(200);
    show(std::make_shared<LevelSelectGameLogic>("europaAdventure"));
    const auto map = pageAs<Map>();
    tapSlot(4);
    ASSERT_TRUE(map->flyPopup() && map->flyPopup()->isOpen());
    // Starts listening after the tap on the marker, so the count covers only what the purchase
    // itself sends.
    heard = hear({"onSelectEuropacity"});
    send(map->flyPopup()->buyMessage());
    EXPECT_EQ(MorvoNet::shop->getCredits(), 0u);
    EXPECT_FALSE(map->flyPopup()->isOpen());
    EXPECT_EQ(count("onSelectEuropacity"), 1u);
    EXPECT_EQ(played(MorvoSounds::TRANSACTION_OK), 1u);
    stepSeconds(1.2);
    const auto pages = pageAs<HistoryLevelLogic>();
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->shownStory(), 4u);
    // While a wait is running, the icon of level 127 sends openFlyShop instead, so this message
    // proves that the purchase really ended the wait.
    EXPECT_EQ((*pages->iconOf(127))->autoSendMouseClickMessage, "selectHistory");  // no gate left
}

// The steps add up to one timeline, with the moments checked at 1.0, 1.3, 1.6, 6.1 and 6.3 s.
// Changing one step shifts all later checks. Paris has a wait running, so the glow stays on slot 5
// even after its marker opens.
TEST_F(StoryMap, NewCityTimelineForParis) {
    playUpTo(145);
    product<morvo::net::TimerProduct>("flyToParis")->buy();
    const auto map = showMap("Paris", false);
    EXPECT_EQ(map->glowSlot(), 5);  // Londres
    // The page of the new city is stored as soon as the map appears, before any of the timeline
    // has run.
    EXPECT_EQ(platform::storage::stores().open(LastPage::STORE).get(LastPage::KEY), 7);
    const auto& paris = map->slot(7).sprite;
    EXPECT_TRUE(shows(*paris->sprite2D(), L));
    EXPECT_FALSE(paris->requireMouse());
    stepSeconds(1.0);
    EXPECT_LT(paris->sprite2D()->scaleX(), 1.0);
    // Accepts both a countdown that does not exist yet and one that exists but is hidden.
    EXPECT_FALSE(map->countdown() && map->countdown()->field()->visible());
    stepSeconds(0.3);  // 1.3 s
    ASSERT_TRUE(map->countdown());
    EXPECT_TRUE(map->countdown()->field()->visible());
    EXPECT_EQ(map->glowSlot(), 5);
    stepSeconds(0.3);  // 1.6 s: back to full size, open
    EXPECT_TRUE(shows(*paris->sprite2D(), U));
    EXPECT_DOUBLE_EQ(paris->sprite2D()->scaleX(), 1.0);
    stepSeconds(4.5);  // 6.1 s
    EXPECT_EQ(count("newLevelUnlocked"), 0u);
    stepSeconds(0.2);
    EXPECT_EQ(count("newLevelUnlocked"), 1u);
    // Runs on well past the end to show that the closing message is not repeated.
    stepSeconds(3);
    EXPECT_EQ(count("newLevelUnlocked"), 1u);
}

// With no city to open there is no timeline to wait for, so the message has to arrive within the
// first frames instead of after more than six seconds. Without it, whoever waits for the opening
// to end would be stuck.
TEST_F(StoryMap, ANewCityModeWithoutACityToShowEndsAtOnce) {
    for (const char* name : {"Atlantis", "Athenes"}) {
        showMap(name, false);
        frames.step();
        EXPECT_EQ(count("newLevelUnlocked"), 1u) << name;
        // Empties the log so that the next name starts from a count of zero.
        log->clear();
    }
}

// The two wins add up to 1200 + 800 = 2000. The line still reads 0 at 1.4 s, has reached the total
// by 4.6 s, and the closing message falls between 10.4 and 10.6 s.
TEST_F(StoryMap, FinalPanelCountsTheStoryGain) {
    win(120, 1200);
    win(150, 800);
    const auto map = showMap("final", false);
    const std::string title = morvo::lang::Lang::file("words")->word("completeTitle");
    EXPECT_EQ(map->gainLine()->text(), title + " 0");
    stepSeconds(1.4);
    EXPECT_EQ(map->gainLine()->text(), title + " 0");
    stepSeconds(3.2);  // 4.6 s
    EXPECT_EQ(map->gainLine()->text(), title + " 2,000");
    EXPECT_GT(played(MorvoSounds::SCORE_INC), 10u);
    stepSeconds(5.8);  // 10.4 s
    EXPECT_EQ(count("newLevelUnlocked"), 0u);
    stepSeconds(0.2);
    EXPECT_EQ(count("newLevelUnlocked"), 1u);
}

TEST_F(StoryMap, ClearingThePageEndsItsTimeline) {
    playUpTo(145);
    product<morvo::net::TimerProduct>("flyToParis")->buy();
    showMap("Paris", false);
    stepSeconds(0.6);
    // The cast succeeds because showMap() hosts the map on a LoggedScreen. Showing an empty page
    // on the same screen clears the map in the middle of its timeline.
    auto screen = std::dynamic_pointer_cast<morvo::testing::LoggedScreen>(stage->getGameLogic());
    screen->show(std::make_shared<morvo::core::LevelLogic>());
    heard = hear({"newLevelUnlocked"});
    // The timeline would have ended between 6.1 and 6.3 s. With 0.6 s already run, seven more
    // seconds go well past that point, so a surviving timer would be caught.
    stepSeconds(7);
    EXPECT_EQ(count("newLevelUnlocked"), 0u);
    EXPECT_EQ(platform::tween::tweener().activeCount(), 0u);
}

TEST_F(StoryMap, ExtraMarkersTakeNoTapsWhenTheMapIsNotInteractive) {
    playUpTo(145);
    const auto map = showMap("Paris", false);
    // The marker must be there; otherwise the tap below would hit nothing and the test would pass
    // without proving anything.
    ASSERT_TRUE(map->slot(3).sprite);
    tapSlot(3);
    EXPECT_EQ(count("buyExtraCity"), 0u);
}

TEST_F(StoryMap, BuyingAnExtraCityOpensItsPageOnce) {
    playUpTo(118);
    MorvoNet::shop->setCredits(1500);
    show(std::make_shared<LevelSelectGameLogic>("europaAdventure"));
    const auto map = pageAs<Map>();
    // The message carries the slot number as its data: 3 is the slot of ExtraCity1.
    map->onMessage("buyExtraCity", 3);
    const auto popup = map->submarinePopup();
    send(popup->buyMessage());
    EXPECT_EQ(MorvoNet::shop->getCredits(), 0u);
    EXPECT_FALSE(popup->isOpen());
    // The map updates its own marker at once, before the page changes: the price tag goes and the
    // tap becomes that of an owned city.
    EXPECT_FALSE(map->slot(3).priceContainer);
    EXPECT_EQ(tapOf(map->slot(3)), S);
    stepSeconds(1.2);
    const auto pages = pageAs<HistoryLevelLogic>();
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->shownStory(), 3u);
}

TEST_F(StoryMap, TheShopButtonLeadsToTheShopThatReturnsToTheMap) {
    std::shared_ptr<morvo::core::GameLogic> returnTo;
    // Replaces the shop with a plain game and keeps the screen it was told to return to, which is
    // what the test is about.
    game::ScreenFactory::setShop([&](std::shared_ptr<morvo::core::GameLogic> back) {
        returnTo = back;
        return std::make_shared<MadeGame>(8888, nullptr);
    });
    const auto map = showMap();
    ASSERT_TRUE(map->shopButton());
    EXPECT_FALSE(showMap("Paris", false)->shopButton());  // none during a city's opening
    const auto shown = showMap("final", false);
    ASSERT_TRUE(shown->shopButton());
    // The message is sent with the final panel showing, yet the return screen must be in the
    // normal story mode and not replay the panel.
    send("callToShopMessage");
    frames.step();
    const auto lists = std::dynamic_pointer_cast<LevelSelectGameLogic>(returnTo);
    ASSERT_TRUE(lists);
    EXPECT_EQ(lists->mode(), "europaAdventure");
}

// ---- the marker effect

TEST_F(StoryMap, EffectPulsesByTheSummedFrameDelta) {
    auto effect = stage->createEntity<UnlockedCityEntity>();
    // Tops the frame sum up to exactly 60, whatever has been added since creation. The expected
    // values follow from that: 60 × 0.8 = 48 and 60 × -1.5 = -90 for the rays, and 60 / 30, 60 /
    // 40 and 60 / 60 inside the cosines.
    effect->onFrame(60 - effect->k());
    EXPECT_NEAR(effect->ray(0)->sprite2D()->rotation(), 48, 1e-9);
    EXPECT_NEAR(effect->ray(1)->sprite2D()->rotation(), -90, 1e-9);
    EXPECT_NEAR(effect->light()->sprite2D()->scaleX(), 2.5 + 0.4 * std::cos(2.0), 1e-9);
    EXPECT_NEAR(effect->ray(1)->sprite2D()->alpha(), 0.8 + 0.2 * std::cos(1.5), 1e-9);
    EXPECT_NEAR(effect->marker()->sprite2D()->y(), 10 * std::cos(1.0) - 15, 1e-9);
    // Stars fly out along their fixed angles, 0.21 rad apart.
    stepSeconds(7);
    int out = 0;
    for (unsigned i = 0; i < UnlockedCityEntity::STAR_COUNT; ++i) {
        const auto& s = effect->stars()[i]->sprite2D();
        const double r = std::hypot(s->x(), s->y());
        // A star still at the centre has no meaningful direction, so its angle is not compared.
        if (r < 1) continue;
        ++out;
        // atan2() returns angles between -π and π, so the expected one is folded into the same
        // range. Star 20 has 20 / 30 × 6.3 = 4.2 rad, which becomes about -2.08.
        EXPECT_NEAR(std::atan2(s->y(), s->x()), std::remainder(i / 30.0 * 6.3, 2 * M_PI), 1e-6) << i;
        EXPECT_LE(r, 90.0001);
    }
    // Makes sure that the loop did not skip nearly all stars and pass on empty ground.
    EXPECT_GT(out, 10);
}

TEST_F(StoryMap, EffectOpensFromAlmostNothingAndItsClearLeavesNoTween) {
    auto effect = stage->createEntity<UnlockedCityEntity>("city.Submarine", 0xFF4B8E, 0.8);
    effect->open(true);
    EXPECT_DOUBLE_EQ(effect->effectLayer()->cloud()->scaleX(), 0.01);
    // The cloud and the marker do not grow together: the marker is still at its starting size
    // after 0.4 s, and both are full size by 1.1 s.
    stepSeconds(0.4);
    EXPECT_DOUBLE_EQ(effect->marker()->sprite2D()->scaleX(), 0.01);
    stepSeconds(0.7);
    EXPECT_DOUBLE_EQ(effect->effectLayer()->cloud()->scaleX(), 1);
    EXPECT_DOUBLE_EQ(effect->marker()->sprite2D()->scaleX(), 1);
    effect->close();
    stepSeconds(1.1);
    EXPECT_DOUBLE_EQ(effect->effectLayer()->cloud()->scaleX(), 0.01);
    effect->clear();
    EXPECT_EQ(platform::tween::tweener().activeCount(), 0u);
}

}  // namespace
}  // namespace screens::level_select::testing
