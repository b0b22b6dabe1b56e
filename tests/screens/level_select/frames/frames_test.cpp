// Headless frames of the level lists and the story map, drawn by the real GPU layer and kept as
// PNGs in the test output folder, with a few pixel checks on each.
#include "screens/level_select/level_lists_fixture.hpp"
#include "screens/level_select/city_select_level_logic.hpp"
#include "screens/level_select/history_level_logic.hpp"
#include "screens/level_select/shop_popups.hpp"
#include "screens/level_select/story_table.hpp"
#include "morvo/stage/stage_host.hpp"
#include "support/headless_gl.hpp"

namespace screens::level_select::testing {
namespace {

using platform::picture::Rgba8;

class ListFrames : public ::testing::Test, public ListsServices, protected morvo::testing::StageHost {
protected:
    void SetUp() override {
        gl = std::make_unique<testsupport::HeadlessGl>(1300, 768);
        openHost(gl->gpu(), {0, 0, 1300, 768});
        stage = std::make_unique<morvo::core::GameStage>(*host, std::make_shared<morvo::testing::LoggedScreen>("first", log));
        platform::audio::setPlayer(&audio);
        morvo::media::SoundFX::reset();
        beginServices(*stage, log);
    }
    void TearDown() override {
        closeStage();
        endServices();
        morvo::media::SoundFX::reset();
        platform::audio::setPlayer(nullptr);
        gl.reset();
    }
    void show(std::shared_ptr<morvo::core::GameLogic> screen) {
        stage->changeGame(std::move(screen));
        frames.step();
    }
    template <class Kind>
    std::shared_ptr<Kind> pageAs() const {
        return std::dynamic_pointer_cast<Kind>(stage->getLevelLogic());
    }
    void stepSeconds(double seconds) { frames.step(static_cast<int>(seconds * 60 + 0.5)); }
    platform::picture::Picture capture(const std::string& name) {
        frames.step();
        auto frame = gl->gpu().readFrame();
        testsupport::saveFrame(frame, name);
        return frame;
    }
    static Rgba8 at(const platform::picture::Picture& f, double x, double y) {
        return f.at(static_cast<int>(x), static_cast<int>(y));
    }
    static bool plum(Rgba8 p) { return p.r > p.g + 30 && p.b > p.g; }
    static bool teal(Rgba8 p) { return p.g > p.r + 10; }

    std::unique_ptr<testsupport::HeadlessGl> gl;
    testsupport::FrameStepper frames;
    Log log = std::make_shared<std::vector<std::string>>();
    platform::audio::FakeAudioPlayer audio;
};

TEST_F(ListFrames, RelaxPageInBothLanguages) {
    for (const char* lang : {"en", "fr"}) {
        setLanguage(lang);
        win(0, 1234);
        open(1);
        show(std::make_shared<LevelSelectGameLogic>("relax"));
        stepSeconds(0.5);
        const auto frame = capture(std::string("relax_page_") + lang);
        // The cards' plum glass against the darker room, the steel of a card's picture.
        EXPECT_TRUE(plum(at(frame, 420, 365))) << lang;
        EXPECT_TRUE(teal(at(frame, 910 - 255.5 + 380 - 40, 330 - 97.5 + 60)) || at(frame, 910 - 255.5 + 380, 330 - 97.5 + 60).g > 120) << lang;
    }
}

TEST_F(ListFrames, MapAtAFirstStartAndLateInTheStory) {
    show(std::make_shared<LevelSelectGameLogic>("europaAdventure"));
    stepSeconds(1.2);
    auto first = capture("map_first_start_en");
    // The sea at the top left corner, the land under Paris.
    EXPECT_TRUE(teal(at(first, 40, 130)));
    EXPECT_TRUE(plum(at(first, 300, 470)));

    setLanguage("fr");
    playUpTo(172);  // Geneve is the last city open; its wait runs
    product<morvo::net::TimerProduct>("flyToGeneve")->buy();
    show(std::make_shared<LevelSelectGameLogic>("europaAdventure"));
    stepSeconds(1.2);
    capture("map_late_fr");
    const auto map = pageAs<CitySelectLevelLogic>();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->glowSlot(), 9);  // on Anvers while Geneve waits
}

TEST_F(ListFrames, CityPageWithScoresAndTheTravelCountdown) {
    playUpTo(127);
    product<morvo::net::TimerProduct>("flyToVienne")->buy();
    // Rome's page with its open levels and scores, then Vienne's with its wait.
    LastPage::write(2);
    show(std::make_shared<LevelSelectGameLogic>("adventure"));
    ASSERT_TRUE(pageAs<HistoryLevelLogic>());
    stepSeconds(1);
    const auto rome = capture("city_page_rome_en");
    // The softened map reaches the bottom edge: no band of the white stage below it.
    for (const double x : {20.0, 650.0, 1280.0}) {
        const auto p = at(rome, x, 767);
        EXPECT_LT(p.r + p.g + p.b, 3 * 200) << x;
    }
    setLanguage("fr");
    LastPage::write(4);
    show(std::make_shared<LevelSelectGameLogic>("adventure"));
    stepSeconds(1);
    capture("city_page_vienne_fr");
    const auto pages = pageAs<HistoryLevelLogic>();
    ASSERT_TRUE(pages && pages->countdown());
    EXPECT_TRUE(pages->countdown()->field()->visible());
}

TEST_F(ListFrames, EachPopupInBothLanguages) {
    playUpTo(127);
    win(118, 900);
    open(200);
    product<morvo::net::TimerProduct>("flyToVienne")->buy();
    for (const char* lang : {"en", "fr"}) {
        setLanguage(lang);
        LastPage::write(4);
        show(std::make_shared<LevelSelectGameLogic>("adventure"));
        auto pages = pageAs<HistoryLevelLogic>();
        ASSERT_TRUE(pages && pages->flyPopup());
        pages->onMessage("openFlyShop", {});
        stepSeconds(1);
        auto fly = capture(std::string("popup_travel_") + lang);
        // The dimmer darkens the page around the panel.
        EXPECT_LT(at(fly, 40, 700).r + at(fly, 40, 700).g, 120) << lang;
        show(std::make_shared<LevelSelectGameLogic>("europaAdventure"));
        stepSeconds(0.2);
        stage->getMessenger().sendMessage("buyExtraCity", 3);
        stepSeconds(1);
        capture(std::string("popup_extra_city_") + lang);
    }
}

TEST_F(ListFrames, FinalPanelAndNewCity) {
    for (std::uint32_t i = 100; i <= 190; ++i) win(i, 1000);
    open(191);
    setLanguage("fr");
    show(std::make_shared<morvo::testing::LoggedScreen>("game", log));
    auto screen = std::dynamic_pointer_cast<morvo::testing::LoggedScreen>(stage->getGameLogic());
    screen->show(std::make_shared<CitySelectLevelLogic>("final", false));
    stepSeconds(5);
    const auto panel = capture("map_final_panel_fr");
    auto ending = pageAs<CitySelectLevelLogic>();
    ASSERT_TRUE(ending && ending->finalPanel());
    EXPECT_DOUBLE_EQ(ending->finalPanel()->node2D()->x(), 650);
    EXPECT_EQ(ending->gainLine()->text(), morvo::lang::Lang::file("words")->word("completeTitle") + " " +
                                              morvo::lang::Lang::score(StoryTable::storyBooty(), false));
    // The panel covers the middle of the map until it slides away, 10.5 s after the start.
    stepSeconds(6);
    frames.step();
    const auto bare = gl->gpu().readFrame();
    for (const auto& [x, y] : {std::pair{600.0, 600.0}, {180.0, 480.0}}) {
        EXPECT_TRUE(teal(at(bare, x, y))) << "the sea at " << x << ", " << y;
        EXPECT_FALSE(teal(at(panel, x, y))) << "the panel at " << x << ", " << y;
    }

    setLanguage("en");
    playUpTo(145);
    product<morvo::net::TimerProduct>("flyToParis")->buy();
    screen->show(std::make_shared<CitySelectLevelLogic>("Paris", false));
    stepSeconds(2);
    const auto paris = capture("map_new_city_paris_en");
    auto map = pageAs<CitySelectLevelLogic>();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->glowSlot(), 5);  // on Londres while the travel to Paris waits
    ASSERT_TRUE(map->countdown());
    EXPECT_TRUE(map->countdown()->field()->visible());
    // The glow's light over Londres, the countdown's dark tag under Paris.
    const auto glow = at(paris, 336, 303), tag = at(paris, 330, 447);
    EXPECT_GT(glow.r + glow.g + glow.b, 3 * 230);
    EXPECT_LT(tag.r + tag.g + tag.b, 150);
}

}  // namespace
}  // namespace screens::level_select::testing
