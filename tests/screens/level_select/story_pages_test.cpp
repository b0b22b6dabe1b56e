// The story level pages: the chain of icons, the page count and numbers, swipes, the choice of a
// level and the stored last page.
#include "level_lists_fixture.hpp"
#include "screens/level_select/history_level_logic.hpp"
#include "screens/level_select/shop_popups.hpp"

namespace screens::level_select::testing {
namespace {

using platform::app::PointerKind;

// Shows the story pages on a logged host screen and drives them with raw pointer events, by touch
// or by mouse. choices() counts the level choices the pages have sent since the test began, so
// expected values grow from one check to the next.
class StoryPages : public LevelListsFixture {
protected:
    // The default of -1 names no page and leaves the choice to the stored last page, which the
    // StoredPages cases rely on.
    std::shared_ptr<HistoryLevelLogic> showPages(int page = -1) {
        auto screen = std::make_shared<morvo::testing::LoggedScreen>("lists", log);
        show(screen);
        screen->show(std::make_shared<HistoryLevelLogic>(page));
        hears = hear({"onSelectHistoryLevel"});
        frames.step();
        return pageAs<HistoryLevelLogic>();
    }
    // A horizontal drag of the pointer, as a swipe.
    void drag(double fromX, double toX, double y, bool touch) {
        const auto down = touch ? PointerKind::TouchBegin : PointerKind::MouseDown;
        const auto move = touch ? PointerKind::TouchMove : PointerKind::MouseMove;
        const auto up = touch ? PointerKind::TouchEnd : PointerKind::MouseUp;
        pointer(down, fromX, y);
        // Moves in four equal steps and ends exactly on the release point. From 650 to 350 the
        // pointer passes 575, 500, 425 and 350.
        for (int i = 1; i <= 4; ++i) pointer(move, fromX + (toX - fromX) * i / 4, y);
        pointer(up, toX, y);
    }
    // A positive direction drags to the left, which turns to the next page. The 0.8 s afterwards
    // let the turn finish, since a swipe during a turn is ignored.
    void swipe(int direction, bool touch = false) {
        drag(650, direction > 0 ? 350 : 950, 700, touch);
        stepSeconds(0.8);
    }
    std::size_t choices() const {
        return static_cast<std::size_t>(std::count(log->begin(), log->end(), "msg onSelectHistoryLevel"));
    }
    std::shared_ptr<morvo::testing::Hears> hears;
};

// A small story whose chain turns in every direction: 100 at (1, 1); 101 right of it; 102 under
// 101 with 103 left of 102; 104 above 100, a boss.
std::shared_ptr<pugi::xml_document> fixtureTable() {
    // Nesting gives the previous level and fromPrev the side on which a level lies from it. Level
    // 100 has two children, so the chain also branches.
    auto doc = std::make_shared<pugi::xml_document>();
    doc->load_string(R"(<stories>
      <levelParam id="P"><firstSubdivision>3</firstSubdivision><codeType>A</codeType></levelParam>
      <story city="Athenes" startCol="1" startRow="1">
        <level index="100" levelParam="P" fromPrev="none">
          <level index="101" levelParam="P" fromPrev="right">
            <level index="102" levelParam="P" fromPrev="under">
              <level index="103" levelParam="P" fromPrev="left"/>
            </level>
          </level>
          <level index="104" levelParam="P" fromPrev="up" type="Boss"/>
        </level>
      </story>
    </stories>)");
    return doc;
}

// What one level must look like on the page. The rotation is compared only when linked is true.
struct Cell {
    std::uint32_t level;
    double x, y;
    bool linked;
    double rotation;
    const char* icon;
    const char* score;  // empty when locked
};

TEST_F(StoryPages, ChainLayoutOfASmallStory) {
    // The table has to be in place before the pages are shown, because they lay out their icons
    // from it.
    useTable(fixtureTable());
    win(100, 1250);
    // A win with no points still counts as a win: the level is unlocked and gets a score line, "0
    // PTS". Level 102 stays locked, as win() records only its own level.
    win(101, 0);
    const auto pages = showPages();
    ASSERT_TRUE(pages);
    // Columns are 223 apart and rows 180, with the start cell (1, 1) at (223, 180); one step up
    // from there gives y 0. A connector sits on its own level and points back to the previous one:
    // a level to the right has 180 degrees, one underneath has -90.
    const Cell cells[] = {
        {100, 223, 180, false, 0, "HistoryNormalUnlocked", "1,250 PTS"},
        {101, 446, 180, true, 180, "HistoryNormalUnlocked", "0 PTS"},
        {102, 446, 360, true, -90, "HistoryNormalLocked", ""},
        {103, 223, 360, true, 0, "HistoryNormalLocked", ""},
        {104, 223, 0, true, 90, "HistoryBossLocked", ""},
    };
    ASSERT_EQ(pages->usedIcons(), 5u);
    // The first level takes a connector as well, though a hidden one. That keeps connector i
    // matched to cell i in the loop.
    ASSERT_EQ(pages->usedConnectors(), 5u);
    ASSERT_EQ(pages->usedScores(), 2u);
    for (unsigned i = 0; i < 5; ++i) {
        const Cell& c = cells[i];
        SCOPED_TRACE("level " + std::to_string(c.level));
        const auto* icon = pages->iconOf(c.level);
        ASSERT_TRUE(icon);
        EXPECT_EQ((*icon)->sprite2D()->x(), c.x);
        EXPECT_EQ((*icon)->sprite2D()->y(), c.y);
        EXPECT_TRUE(shows(*(*icon)->sprite2D(), c.icon));
        // Connectors are taken in document order, one per level.
        const auto& line = pages->connectors()[i]->sprite2D();
        EXPECT_EQ(line->visible(), c.linked);
        if (c.linked) {
            EXPECT_EQ(line->x(), c.x);
            EXPECT_EQ(line->y(), c.y);
            EXPECT_EQ(line->rotation(), c.rotation);
            EXPECT_EQ(line->tint(), c.level <= 101 ? HistoryLevelLogic::OPEN_LINE : HistoryLevelLogic::LOCKED_LINE);
        }
    }
    EXPECT_EQ(pages->scores()[0]->text(), "1,250 PTS");
    EXPECT_EQ(pages->scores()[0]->field()->x(), 223);
    EXPECT_EQ(pages->scores()[0]->field()->y(), 180 + 65);
    EXPECT_EQ(pages->scores()[1]->text(), "0 PTS");
    // Score lines go to won levels only, so the third one in the pool is unused and must be
    // hidden.
    EXPECT_FALSE(pages->scores()[2]->field()->visible());
    // The pooled icons past the chain stay hidden.
    EXPECT_FALSE(pages->icons()[5]->sprite2D()->visible());
    EXPECT_EQ(pages->headerText(), "MY GAIN: 1,250");
}

// Two of the twelve stories are hidden extras, which leaves ten pages. Both come before story 7,
// so that story is the sixth page.
TEST_F(StoryPages, TwelveStoriesWithHiddenExtrasCountTenPagesAndSwipesStopAtTheEnds) {
    for (std::uint32_t i = 100; i < 190; ++i) open(i);  // every ordinary city open, extras hidden
    auto pages = showPages(7);
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->pageCount(), 10u);
    EXPECT_EQ(pages->pageNumber(), "6/10");
    // Four turns lead from page 6 to page 10; the fifth swipe has nowhere to go and must leave the
    // container at its resting place. Touch and mouse alternate so that both are covered.
    for (int i = 0; i < 5; ++i) swipe(+1, i % 2 == 0);
    EXPECT_EQ(pages->shownStory(), 11u);
    EXPECT_EQ(pages->pageNumber(), "10/10");
    EXPECT_EQ(pages->pageContainer()->node2D()->x(), HistoryLevelLogic::PAGE_X);

    pages = showPages(7);
    // Five turns lead back to page 1, and the sixth swipe is the one that must be refused.
    for (int i = 0; i < 6; ++i) swipe(-1, i % 2 == 1);
    EXPECT_EQ(pages->shownStory(), 0u);
    EXPECT_EQ(pages->pageNumber(), "1/10");
    EXPECT_EQ(pages->pageContainer()->node2D()->x(), HistoryLevelLogic::PAGE_X);
}

TEST_F(StoryPages, ASwipeDuringAPageTurnIsIgnored) {
    auto pages = showPages(2);
    drag(650, 350, 700, true);
    // Stops early in the turn on purpose. With a longer step the page could have settled, and the
    // second drag would count as a swipe of its own.
    stepSeconds(0.1);
    drag(650, 350, 700, true);  // while the page slides out
    stepSeconds(1);
    EXPECT_EQ(pages->shownStory(), 4u);  // one turn: Rome to Vienne (the hidden extra city skipped)
    EXPECT_EQ(pages->pageContainer()->node2D()->x(), HistoryLevelLogic::PAGE_X);
    swipe(+1);
    EXPECT_EQ(pages->shownStory(), 5u);  // and the swiper works again after the turn
}

TEST_F(StoryPages, AHiddenCityOpenedFromTheMapRepeatsTheNextNumberAndSwipesAway) {
    playUpTo(127);
    // Asking for page 3 by number shows it although it is not among the ten counted pages. It
    // borrows the number of the next counted page, so "4/10" appears both here and on Vienne.
    auto pages = showPages(3);  // ExtraCity1, bought from the map while its first level is locked
    EXPECT_EQ(pages->pageCount(), 10u);
    EXPECT_EQ(pages->pageNumber(), "4/10");
    const auto* first = pages->iconOf(200);
    ASSERT_TRUE(first);
    EXPECT_TRUE(shows(*(*first)->sprite2D(), "HistoryNormalLocked"));
    swipe(+1);
    EXPECT_EQ(pages->shownStory(), 4u);  // Vienne
    EXPECT_EQ(pages->pageNumber(), "4/10");
    swipe(-1);
    EXPECT_EQ(pages->shownStory(), 2u);  // Rome: the hidden page is not shown again
    EXPECT_EQ(pages->pageNumber(), "3/10");
}

TEST_F(StoryPages, ATapChoosesItsLevelButATapEndingASwipeChoosesNothing) {
    auto pages = showPages(0);
    const auto& icon = *pages->iconOf(100);
    // Icon positions are relative to the page container, so its offset is added to get the point
    // on the screen.
    const double x = HistoryLevelLogic::PAGE_X + icon->sprite2D()->x();
    const double y = HistoryLevelLogic::PAGE_Y + icon->sprite2D()->y();
    // A drag of 60 units: a swipe (more than 0.3 inch) that turns no page; the release is over the icon.
    drag(x - 30, x + 30, y, false);
    EXPECT_EQ(choices(), 0u);
    // Lets the page come to rest after the short drag, so that the click below is judged as a tap
    // of its own.
    stepSeconds(0.5);
    click(x, y);
    ASSERT_EQ(choices(), 1u);
}

TEST_F(StoryPages, ChoosingSendsTheLevelsRowAndStoresTheOpenPage) {
    playUpTo(109);
    auto pages = showPages(1);
    // Takes the data from the icon itself, so the test sends what a real tap would send. The cast
    // throws if the icon carries another type.
    auto selection = [&](std::uint32_t level) {
        return std::any_cast<HistorySelection>((*pages->iconOf(level))->autoSendMouseClickData);
    };
    pages->onMessage("selectHistory", selection(110));
    EXPECT_EQ(choices(), 1u);  // a locked level goes out too; the screen refuses it
    // The choice of the locked level was sent, but it must not change the stored page.
    EXPECT_TRUE(platform::storage::stores().open(LastPage::STORE).get(LastPage::KEY).is_null());
    pages->onMessage("selectHistory", selection(109));
    EXPECT_EQ(choices(), 2u);
    EXPECT_EQ(platform::storage::stores().open(LastPage::STORE).get(LastPage::KEY), 1);
    // A level whose row the table lacks is not offered to the game.
    pages->onMessage("selectHistory", HistorySelection{109, "Nowhere_Z"});
    EXPECT_EQ(choices(), 2u);
}

TEST_F(StoryPages, TheChoiceCarriesTheRowOfTheLevel) {
    auto pages = showPages(0);
    std::optional<HistoryLevelChoice> got;
    // Keeps the message's data, which the log does not record. out must be set before a message
    // can arrive, because onMessage() writes through it.
    struct Catch : morvo::core::BaseEntity {
        std::optional<HistoryLevelChoice>* out;
        void onMessage(const std::string&, const std::any& d) override { *out = std::any_cast<HistoryLevelChoice>(d); }
    };
    auto c = stage->createEntity<Catch>();
    c->out = &got;
    c->requireMessage("onSelectHistoryLevel", true);
    const auto selection = std::any_cast<HistorySelection>((*pages->iconOf(100))->autoSendMouseClickData);
    pages->onMessage("selectHistory", selection);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->selectedLevel, 100u);
    EXPECT_EQ(std::string(got->xml.attribute("id").value()), selection.levelParam);
    EXPECT_STREQ(got->xml.name(), "levelParam");
}

TEST_F(StoryPages, ATravelWaitGatesTheCitysFirstLevelUntilItEnds) {
    // With progress up to 127, the first level of Vienne is the next one to play, and the wait
    // bought here is what holds it back.
    playUpTo(127);
    product<morvo::net::TimerProduct>("flyToVienne")->buy();
    auto pages = showPages(4);
    // Refers to the icon itself, so the later checks see the same icon change its message when the
    // wait ends.
    const auto& first = *pages->iconOf(127);
    EXPECT_EQ(first->autoSendMouseClickMessage, "openFlyShop");
    ASSERT_TRUE(pages->countdown());
    EXPECT_TRUE(pages->countdown()->field()->visible());
    EXPECT_EQ(pages->countdown()->field()->x(), first->sprite2D()->x());
    EXPECT_EQ(pages->countdown()->text(), "01:00:00");
    // The clock and the frames are separate: the text follows the new time only once a frame has
    // run.
    date.advance(1000);
    frames.step();
    EXPECT_EQ(pages->countdown()->text(), "00:59:59");
    click(HistoryLevelLogic::PAGE_X + first->sprite2D()->x(), HistoryLevelLogic::PAGE_Y + first->sprite2D()->y());
    ASSERT_TRUE(pages->flyPopup());
    EXPECT_TRUE(pages->flyPopup()->isOpen());
    EXPECT_EQ(choices(), 0u);
    // The wait runs out on this page: the popup closes and the icon chooses its level again.
    date.advance(60 * 60 * 1000);
    frames.step();
    EXPECT_FALSE(pages->countdown()->field()->visible());
    EXPECT_FALSE(pages->flyPopup()->isOpen());
    EXPECT_EQ(first->autoSendMouseClickMessage, "selectHistory");
}

TEST_F(StoryPages, AnExtraCityNotBoughtOffersItselfUntilBought) {
    playUpTo(127);
    // Opening level 200 makes the extra city a counted page, so there are 11 pages instead of 10.
    // Being opened is not the same as being bought, and the icon still leads to the offer.
    open(200);  // opened by play, not bought
    MorvoNet::shop->setCredits(1500);
    auto pages = showPages(3);
    EXPECT_EQ(pages->pageCount(), 11u);
    const auto& first = *pages->iconOf(200);
    EXPECT_EQ(first->autoSendMouseClickMessage, "openSubmarineShop");
    pages->onMessage("openSubmarineShop", {});
    ASSERT_TRUE(pages->submarinePopup());
    EXPECT_EQ(pages->submarinePopup()->extraCity()->productID(), "ExtraCity1");
    send(pages->submarinePopup()->buyMessage());
    // The price is the whole balance, 1500, so 0 shows exactly one charge. The icon then switches
    // to choosing its level without the page being shown again.
    EXPECT_EQ(MorvoNet::shop->getCredits(), 0u);
    EXPECT_EQ(first->autoSendMouseClickMessage, "selectHistory");
}

// A stored value and the story that must open from it. A null value means that nothing is written,
// which tests a store without the key.
struct StoredPage {
    const char* name;
    platform::storage::Value stored;
    std::uint32_t shown;
};

class StoredPages : public StoryPages, public ::testing::WithParamInterface<StoredPage> {};

TEST_P(StoredPages, OpenWhereTheyCanAndPageZeroOtherwise) {
    // All cases run with the same cities open, so the stored value is the only thing that differs
    // between them.
    for (std::uint32_t i = 100; i < 190; ++i) open(i);
    auto& store = platform::storage::stores().open(LastPage::STORE);
    if (!GetParam().stored.is_null()) store.set(LastPage::KEY, GetParam().stored);
    const auto pages = showPages();
    EXPECT_EQ(pages->shownStory(), GetParam().shown);
}

// Story numbers run from 0 to 11, so 11 is the last accepted value and 12 the first refused one.
// The text "7" and the fraction 2.5 must fall back to 0 and not be converted or rounded.
INSTANTIATE_TEST_SUITE_P(LastPage, StoredPages,
                         ::testing::Values(StoredPage{"missing", nullptr, 0}, StoredPage{"paris", 7, 7},
                                           StoredPage{"last", 11, 11}, StoredPage{"pastTheEnd", 12, 0},
                                           StoredPage{"negative", -1, 0}, StoredPage{"text", "7", 0},
                                           StoredPage{"fraction", 2.5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace screens::level_select::testing
