/*
 * Shows the stories of the level table as pages, each a tree of level icons joined by connectors,
 * under a fixed window with the city's picture. At start it reads the table, makes pools of
 * sprites and texts once, then fills them for one story; turning a page slides the container out,
 * refills the same pools and slides it in from the other side. Clicks and shop news come back as
 * messages to onMessage, which turns pages, opens popups or passes the chosen level on. The index
 * story_ counts hidden stories too, while the swapper and the page number count visible ones. The
 * click message of a page's first icon depends on the city's shop products.
 */
#include "screens/level_select/history_level_logic.hpp"

#include "game/screen_factory.hpp"
#include "morvo/components/hexagon_button.hpp"
#include "morvo/core/enchor_point.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/message/payload.hpp"
#include "morvo/core/messenger.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/shop/shop.hpp"
#include "morvo/net/shop/shop_message.hpp"
#include "screens/level_select/messages.hpp"
#include "screens/level_select/shop_popups.hpp"
#include "screens/level_select/story_table.hpp"
#include "vexo/morvo/materials/opaque_material.hpp"

namespace screens::level_select {

using morvo::components::HexagonButton;
using morvo::core::EnchorPoint;
using morvo::core::GameStage;
using morvo::core::Sprite2DEntity;
using morvo::core::TextFieldEntity;
using morvo::lang::Lang;
using morvo::net::MorvoNet;
using platform::tween::tweener;

// ---- window

WindowEntity::WindowEntity() {
    // The picture goes in first, then the frame and the name, so that the frame covers the
    // picture's edge and the name stands over both. Paris is a starting picture, replaced by the
    // first changeCity.
    auto& stage = morvo::core::GameStageBase::require();
    picture_ = stage.createEntity<Sprite2DEntity>("opaqueCities.Paris");
    frame_ = stage.createEntity<Sprite2DEntity>("levelSelect.Window");
    name_ = stage.createEntity<TextFieldEntity>("MorvoLarge", 20);
    name_->enchorPoint(EnchorPoint::CENTER);
    name_->field()->setPosition(0, 50);
    node2D()->addChild(picture_->sprite2D());
    node2D()->addChild(frame_->sprite2D());
    node2D()->addChild(name_->field());
}

// Lifts the window to RAISED_Y, swaps picture and name there, and lowers it to 0. Killing the
// earlier move first keeps two tweens from pulling at y, and drops a swap that has not run yet, so
// after two quick calls the last city is the one shown.
void WindowEntity::changeCity(const std::string& city, const std::string& name) {
    std::weak_ptr<morvo::core::IMessageListener> weak = weak_from_this();
    move_.kill();
    move_ = tweener()
                .chain(node2D())
                .to(MOVE_SECONDS, {{"y", RAISED_Y}})
                .call([weak, city, name] {
                    // The tween holds a weak pointer, so it does not keep the window alive; if the
                    // window has gone by the time the step runs, nothing happens.
                    if (auto self = weak.lock()) {
                        auto& window = static_cast<WindowEntity&>(*self);
                        window.picture_->sprite2D()->playAnimation(city);
                        window.name_->text(name);
                    }
                })
                .to(MOVE_SECONDS, {{"y", 0}})
                .handle();
}

// The move drives this window's node, so it stops before the base class clears.
void WindowEntity::clear() {
    move_.kill();
    Node2DEntity::clear();
}

// ---- pages

HistoryLevelLogic::HistoryLevelLogic(int page) : givenPage_(page) {}

// Gives null when the level has no icon on the page now shown. The pointer leads into
// iconByLevel_, so it must not be kept past the next buildPage, which empties that map.
const std::shared_ptr<Sprite2DEntity>* HistoryLevelLogic::iconOf(std::uint32_t level) const {
    const auto it = iconByLevel_.find(level);
    return it == iconByLevel_.end() ? nullptr : &it->second;
}

// The order matters: the stories are needed to choose the page and count the visible ones, the
// page container to equip the swapper, and the window and page number must exist before buildPage
// writes to them.
void HistoryLevelLogic::start() {
    const auto clip = GameStage::getClip();
    buildBackground();
    readStories();
    buildPageViews();

    const std::size_t count = stories_.size();
    // The given page is an index into all stories, hidden ones included. A negative one fails the
    // first test before the cast to unsigned can make it huge; with 5 stories, -1 and 5 both fall
    // back to the remembered page.
    story_ = givenPage_ >= 0 && static_cast<std::size_t>(givenPage_) < count ? static_cast<std::uint32_t>(givenPage_)
                                                                             : LastPage::read(count);

    // The swapper gets visible positions: with the second of three stories hidden, story 2 is
    // passed as position 1 of 2 pages.
    swapper_ = createEntity<morvo::main::PageSwapper>(LevelSelectMessage::PREV_PAGE, LevelSelectMessage::NEXT_PAGE,
                                                      visibleBefore(story_), pageCount_);
    swapper_->setPageContainer(page_->node2D());

    buildFrame();
    // A table without stories leaves the pools hidden and the frame without a city or page number.
    if (count > 0) buildPage(story_);

    auto back = createEntity<HexagonButton>(HexagonButton::PICTO_PREV, HexagonButton::ANIME_LEFT);
    back->button()->setPosition(GameStage::SCREEN_RECT.x + 60, 60);
    back->autoSendMouseClickMessage = LevelSelectMessage::CLICK_BACK;
    clip->addChild(back->button());

    // These are the messages onMessage has a branch for; a new branch there needs its name here as
    // well.
    for (const char* name :
         {LevelSelectMessage::SELECT_HISTORY, LevelSelectMessage::PREV_PAGE, LevelSelectMessage::NEXT_PAGE,
          LevelSelectMessage::CLICK_BACK, LevelSelectMessage::OPEN_FLY_SHOP, LevelSelectMessage::OPEN_SUBMARINE_SHOP,
          morvo::net::ShopMessage::PRODUCT_CHANGED})
        requireMessage(name);
}

// The blurred map behind the pages, stretched to the screen's height.
void HistoryLevelLogic::buildBackground() {
    auto background = createEntity<Sprite2DEntity>("opaqueEuropa.Blured");
    const auto& bg = background->sprite2D();
    bg->spriteSheet()->update(0);
    // One factor for both axes keeps the proportions: a picture 512 high gets 1.5. The position
    // then centres it on (650, 384).
    const double scale = 768 / bg->height();
    bg->setScaleX(scale);
    bg->setScaleY(scale);
    bg->setPosition(650 - bg->width() / 2, 384 - bg->height() / 2);
    bg->setMaterial(std::make_unique<vexo::morvo::materials::OpaqueMaterial>());
    GameStage::getClip()->addChild(bg);
}

// The stories of the level table, and which of them have a page of their own.
void HistoryLevelLogic::readStories() {
    // The stories are pugixml nodes, mere handles into the document, so table_ must be kept as
    // long as they are used.
    table_ = StoryTable::load();
    stories_ = StoryTable::stories(*table_);
    hidden_.clear();
    // hidden_ runs parallel to stories_, one flag per story under the same index; pageCount_
    // counts the unhidden ones.
    for (const auto& story : stories_) {
        hidden_.push_back(StoryTable::isHidden(story));
        if (!hidden_.back()) ++pageCount_;
    }
}

// The page that slides: its cloud with the pooled connectors and icons, and the pooled scores.
void HistoryLevelLogic::buildPageViews() {
    page_ = createEntity<morvo::core::Node2DEntity>();
    page_->node2D()->setPosition(PAGE_X, PAGE_Y);
    GameStage::getClip()->addChild(page_->node2D());
    cloud_ = createEntity<morvo::core::Sprite2dCloudEntity>("levelSelect");
    page_->node2D()->addChild(cloud_->cloud());
    // The texts have a node of their own, added after the cloud, so that scores and countdown draw
    // over all icons.
    texts_ = createEntity<morvo::core::Node2DEntity>();
    page_->node2D()->addChild(texts_->node2D());
    // Connectors first, so that every icon draws over every connector.
    for (auto* pool : {&connectors_, &icons_}) {
        for (unsigned i = 0; i < POOL_SIZE; ++i) {
            auto sprite = createEntity<Sprite2DEntity>();
            cloud_->cloud()->addChild(sprite->sprite2D());
            // Connectors keep this picture for good; icons get theirs in layOut each time they are
            // handed out.
            sprite->sprite2D()->playAnimation("HistoryLine");
            sprite->sprite2D()->setVisible(false);
            pool->push_back(sprite);
        }
    }
    for (const auto& icon : icons_) {
        // A fixed square of 160 centred on the icon takes the mouse, whatever picture the icon
        // shows.
        icon->sprite2D()->hitTestBound = {-80, -80, 160, 160};
        icon->requireMouse(true);
    }
    // Tag and score are made in pairs with the same index, the tag added first so that it lies
    // behind its score. layOut relies on that pairing.
    for (unsigned i = 0; i < POOL_SIZE; ++i) {
        // Each score on a dark tag of its own: under a vertical chain it stands on the pale
        // connector and the open icon's rim, which white text would melt into.
        auto tag = createEntity<Sprite2DEntity>("levelSelect.ScoreTag");
        tag->sprite2D()->setVisible(false);
        texts_->node2D()->addChild(tag->sprite2D());
        scoreTags_.push_back(tag);
        auto score = createEntity<TextFieldEntity>("MorvoSmall", 11);
        score->enchorPoint(EnchorPoint::CENTER);
        // A little smaller about its centre: the bottom row's scores then end well above the page number.
        score->field()->setScaleX(SCORE_SCALE);
        score->field()->setScaleY(SCORE_SCALE);
        score->field()->setVisible(false);
        texts_->node2D()->addChild(score->field());
        scores_.push_back(score);
    }
}

// What stands still over the page: the window, the story's booty and the page number.
void HistoryLevelLogic::buildFrame() {
    const auto clip = GameStage::getClip();
    window_ = createEntity<WindowEntity>();
    // Starting raised, the window has no way to go in the first half of the first changeCity, so
    // the first city comes in with the drop.
    window_->node2D()->setPosition(650, WindowEntity::RAISED_Y);
    clip->addChild(window_->node2D());

    auto headerBackground = createEntity<Sprite2DEntity>("levelSelect.HistoryScoreBackground");
    headerBackground->sprite2D()->setPosition(650, 110);
    clip->addChild(headerBackground->sprite2D());
    header_ = createEntity<TextFieldEntity>("MorvoMedium", 26);
    header_->enchorPoint(EnchorPoint::CENTER);
    header_->text(Lang::file("words")->word("historyScore") + Lang::score(StoryTable::storyBooty(), false));
    header_->field()->setPosition(650, 132);
    clip->addChild(header_->field());

    pageNumber_ = createEntity<TextFieldEntity>("MorvoMedium", 5);
    pageNumber_->enchorPoint(EnchorPoint::CENTER);
    pageNumber_->field()->setPosition(650, 730);
    clip->addChild(pageNumber_->field());
}

// Counts the visible stories ahead of the given one, which is its position among the pages from 0.
// With the flags shown, hidden, shown, story 2 gives 1.
unsigned HistoryLevelLogic::visibleBefore(std::uint32_t story) const {
    unsigned n = 0;
    for (std::uint32_t i = 0; i < story && i < hidden_.size(); ++i) n += hidden_[i] ? 0 : 1;
    return n;
}

// Steps over hidden stories in the given direction: with the flags shown, hidden, shown, going
// forward from 0 gives 2, and from 2 gives nothing. The signed counter lets a walk backward end at
// -1.
std::optional<std::uint32_t> HistoryLevelLogic::visibleNeighbour(std::uint32_t story, int direction) const {
    for (long s = static_cast<long>(story) + direction; s >= 0 && s < static_cast<long>(hidden_.size()); s += direction)
        if (!hidden_[static_cast<std::size_t>(s)]) return static_cast<std::uint32_t>(s);
    return std::nullopt;
}

// Fills the pools for story p, which must be a valid index. What belonged to the page before is
// reset first, so that a late change to its city's product no longer touches the new first icon,
// and pooled icons left over carry no click.
void HistoryLevelLogic::buildPage(std::uint32_t p) {
    travel_.reset();
    travelArticle_.reset();
    extraCity_.reset();
    for (auto* pool : {&connectors_, &icons_}) {
        for (const auto& sprite : *pool) {
            sprite->sprite2D()->setVisible(false);
            sprite->autoSendMouseClickMessage.clear();
        }
    }
    for (const auto& score : scores_) score->field()->setVisible(false);
    for (const auto& tag : scoreTags_) tag->sprite2D()->setVisible(false);
    // layOut hands out pool entries from these three counters, so they must be back at 0 before it
    // runs.
    nextConnector_ = nextIcon_ = nextScore_ = 0;
    iconByLevel_.clear();
    firstButton_.reset();

    const pugi::xml_node story = stories_[p];
    // A missing startCol or startRow reads as 0.
    layOut(story, story.attribute("startCol").as_int(), story.attribute("startRow").as_int());
    // Taken from the map's first entry; it stays empty for a story without levels, and the shop
    // parts below are then skipped.
    if (!iconByLevel_.empty()) firstButton_ = iconByLevel_.begin()->second;

    // The one city string serves as picture name, word key and shop key: for "Paris" the travel
    // product is "flyToParis" and the extra city product is "Paris" itself.
    const std::string city = story.attribute("city").value();
    window_->changeCity(city, Lang::file("words")->word(city));
    pageNumber_->text(std::to_string(visibleBefore(p) + 1) + "/" + std::to_string(pageCount_));

    const auto& shop = MorvoNet::shop;
    auto travel = shop ? std::dynamic_pointer_cast<morvo::net::TimerProduct>(shop->getProductByID("flyTo" + city))
                       : nullptr;
    // The refresh comes before the article is asked for, so that the test sees the product's
    // renewed state.
    if (travel) travel->refresh();
    if (travel && travel->hasArticle() && firstButton_) {
        travel_ = travel;
        travelArticle_ = travel->firstArticle();
        // Countdown and pill are made together on the first page that needs them and then reused;
        // the pill is added first to lie behind the digits.
        if (!countdown_) {
            // On a dark pill, as on the map: the icon beneath is a pale dial.
            countdownBackground_ = createEntity<Sprite2DEntity>("levelSelect.CountdownBackground");
            texts_->node2D()->addChild(countdownBackground_->sprite2D());
            countdown_ = createEntity<TextFieldEntity>("MorvoSmall", 9);
            countdown_->enchorPoint(EnchorPoint::CENTER);
            texts_->node2D()->addChild(countdown_->field());
        }
        // One travel popup at a time: the one of another city goes before this one's sheet is made.
        if (flyPopup_ && flyPopup_->cityName() != city) {
            destroyEntity(flyPopup_);
            flyPopup_.reset();
        }
        // Coming back to the same city finds its popup still there and uses it again.
        if (!flyPopup_) {
            flyPopup_ = createEntity<FlyPopupEntity>(travel, city);
            flyPopup_->node2D()->setPosition(650, 384);
            GameStage::getClip()->addChild(flyPopup_->node2D());
        }
        // Replaces the message layOut gave this icon, so it must come after layOut. While the
        // travel lasts, a click opens the popup instead of choosing the level.
        firstButton_->autoSendMouseClickMessage = LevelSelectMessage::OPEN_FLY_SHOP;
        countdown_->field()->setPosition(firstButton_->sprite2D()->x(), firstButton_->sprite2D()->y());
        countdownBackground_->sprite2D()->setPosition(firstButton_->sprite2D()->x(), firstButton_->sprite2D()->y());
        countdown_->text(travelArticle_->getHHMMSSLeft());
        // Set along with the text, so that onFrame does not write it again until the second
        // changes.
        shownSeconds_ = travelArticle_->timeLeft() / 1000;
        showCountdown(true);
    } else {
        showCountdown(false);
    }

    auto extra = shop ? std::dynamic_pointer_cast<morvo::net::SimpleProduct>(shop->getProductByID(city)) : nullptr;
    // The test is the reverse of the travel one: here it is the lack of an article that redirects
    // the click. Running later, this message wins if both cases apply.
    if (extra && !extra->hasArticle() && firstButton_) {
        firstButton_->autoSendMouseClickMessage = LevelSelectMessage::OPEN_SUBMARINE_SHOP;
        extraCity_ = extra;
    }
}

// Walks the level tree depth first, placing each level one cell from its parent and then its
// children from that cell. The counters are shared by the whole recursion, so a full pool ends it
// on every depth.
void HistoryLevelLogic::layOut(const pugi::xml_node& parent, int col, int row) {
    for (pugi::xml_node level : parent.children("level")) {
        // The level table keeps every story within the pools; a longer one shows its first levels.
        if (nextConnector_ >= POOL_SIZE || nextIcon_ >= POOL_SIZE) return;
        // Copies, so that each sibling starts from the parent's cell and not from where the one
        // before it went.
        int c = col, r = row;
        // A connector is used up even for a level without a link, where it stays hidden;
        // connectors and icons thus advance in step.
        auto& connector = connectors_[nextConnector_++];
        const std::string from = level.attribute("fromPrev").value();
        double rotation = 0;
        bool linked = true;
        // fromPrev tells on which side of its parent the level lies. The connector stands at the
        // level's own point and is turned back towards the parent: from column 2, row 1, "up"
        // leads to column 2, row 0, with the line turned by 90.
        if (from == "up") {
            r -= 1;
            rotation = 90;
        } else if (from == "right") {
            c += 1;
            rotation = 180;
        } else if (from == "under") {
            r += 1;
            rotation = -90;
        } else if (from == "left") {
            c -= 1;
            rotation = 0;
        } else {
            // Any other value, or none, leaves the level on the cell it was given, as for the
            // first level of a story.
            linked = false;
        }
        const double x = ITEM_WIDTH * c;
        const double y = ITEM_HEIGHT * r;
        const std::uint32_t index = level.attribute("index").as_uint();
        const bool open = StoryTable::isOpen(index);
        const auto& line = connector->sprite2D();
        line->setPosition(x, y);
        line->setRotation(rotation);
        line->setTint(open ? OPEN_LINE : LOCKED_LINE);
        line->setVisible(linked);

        auto& icon = icons_[nextIcon_++];
        const std::string type = level.attribute("type") ? level.attribute("type").value() : "Normal";
        // The animation name is put together from type and state: an open level without a type
        // plays "HistoryNormalUnlocked".
        icon->sprite2D()->playAnimation("History" + type + (open ? "Unlocked" : "Locked"));
        icon->sprite2D()->setPosition(x, y);
        icon->sprite2D()->setVisible(true);
        icon->autoSendMouseClickMessage = LevelSelectMessage::SELECT_HISTORY;
        icon->autoSendMouseClickData = HistorySelection{index, level.attribute("levelParam").value()};
        // Lets iconOf and buildPage find the icon by level; should an index occur twice, the later
        // icon takes the entry.
        iconByLevel_[index] = icon;

        // Locked levels take no score from the pool, so scores are numbered apart from icons.
        if (open && nextScore_ < POOL_SIZE) {
            auto& score = scores_[nextScore_++];
            score->text(Lang::score(MorvoNet::levelManager.getLevelAt(index)->score(), false) + " PTS");
            score->field()->setPosition(x, y + 65);
            score->field()->setVisible(true);
            // The counter has already moved on, hence the minus one to reach the tag paired with
            // this score.
            const auto& tag = scoreTags_[nextScore_ - 1]->sprite2D();
            tag->setPosition(x, y + 65);
            // The measured width is taken before scaling, so it gets the same factor as the field.
            // The text must be set first, or the tag would fit the score of an earlier page.
            tag->setWidth(score->textWidth() * SCORE_SCALE + SCORE_TAG_PADDING);
            tag->setVisible(true);
        }
        layOut(level, c, r);
    }
}

// Paging, level choice and popups all arrive here; a popup message from the first icon takes the
// place of its level choice until the product changes.
void HistoryLevelLogic::onMessage(const std::string& name, const std::any& data) {
    if (name == LevelSelectMessage::SELECT_HISTORY) {
        choose(morvo::core::payload<HistorySelection>(name, data));
    } else if (name == LevelSelectMessage::NEXT_PAGE) {
        turn(1);
    } else if (name == LevelSelectMessage::PREV_PAGE) {
        turn(-1);
    } else if (name == LevelSelectMessage::CLICK_BACK) {
        if (auto* stage = GameStage::getInstance()) stage->changeGame(game::ScreenFactory::home());
    } else if (name == LevelSelectMessage::OPEN_FLY_SHOP) {
        if (flyPopup_) flyPopup_->open();
    } else if (name == LevelSelectMessage::OPEN_SUBMARINE_SHOP) {
        // Made on first use and kept; the product is handed over at each opening, so one popup
        // serves all extra cities.
        if (!submarinePopup_) {
            submarinePopup_ = createEntity<SubmarinePopupEntity>();
            submarinePopup_->node2D()->setPosition(650, 384);
            GameStage::getClip()->addChild(submarinePopup_->node2D());
        }
        // The product is looked up afresh for the story now current, and without one the popup
        // stays closed.
        const std::string city = stories_[story_].attribute("city").value();
        const auto& shop = MorvoNet::shop;
        auto product = shop ? std::dynamic_pointer_cast<morvo::net::SimpleProduct>(shop->getProductByID(city)) : nullptr;
        if (product) submarinePopup_->open(product);
    } else if (name == morvo::net::ShopMessage::PRODUCT_CHANGED) {
        const auto& changed = morvo::core::payload<morvo::net::ProductChanged>(name, data);
        if (!changed.product || !firstButton_) return;
        // The countdown's visibility marks the wait as still on, so the first change ends it and
        // gives the icon back its level choice.
        if (travel_ && changed.product == travel_ && countdown_ && countdown_->field()->visible()) {
            firstButton_->autoSendMouseClickMessage = LevelSelectMessage::SELECT_HISTORY;
            showCountdown(false);
        } else if (extraCity_ && changed.product == extraCity_) {
            firstButton_->autoSendMouseClickMessage = LevelSelectMessage::SELECT_HISTORY;
        }
    }
}

void HistoryLevelLogic::showCountdown(bool shown) {
    // Before the first travel page there is no countdown; the pill is made with it, so one test
    // covers both.
    if (!countdown_) return;
    countdown_->field()->setVisible(shown);
    countdownBackground_->sprite2D()->setVisible(shown);
}

void HistoryLevelLogic::onFrame(double) {
    // Does work only while a countdown is on screen with a running article behind it.
    if (!countdown_ || !countdown_->field()->visible() || !travel_ || !travel_->hasArticle()) return;
    const auto& article = *travel_->firstArticle();
    const std::int64_t seconds = article.timeLeft() / 1000;
    // The text is rewritten once per second and not per frame: 61900 and 61100 left both give 61.
    if (seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        countdown_->text(article.getHHMMSSLeft());
    }
    // Comes after the last use of the article reference, so that nothing is read through it once
    // the product has been refreshed.
    travel_->refresh();
}

void HistoryLevelLogic::choose(const HistorySelection& selection) {
    // A click that arrives while the swapper is moving the page is dropped, so that a swipe does
    // not also choose a level.
    if (swapper_ && swapper_->isMoving) return;
    // The page is remembered for the next visit only when the level is open.
    if (StoryTable::isOpen(selection.selectedLevel)) LastPage::write(story_);
    const pugi::xml_node row = StoryTable::levelParam(*table_, selection.levelParam);
    // A level without its row of parameters is not offered to the game.
    if (!row) return;
    // The table travels with the row because the row is a handle into it; the receiver can go on
    // reading it after this screen is cleared.
    morvo::core::GameStageBase::require().getMessenger().sendMessage(
        LevelSelectMessage::SELECT_HISTORY_LEVEL, HistoryLevelChoice{selection.selectedLevel, row, table_});
}

// Moves to the next visible story in the direction, or springs the page back to its place when
// there is none, for instance after a drag past the last page.
void HistoryLevelLogic::turn(int direction) {
    const auto& container = page_->node2D();
    const auto target = visibleNeighbour(story_, direction);
    if (!target) {
        platform::tween::TweenOptions spring;
        spring.ease = platform::tween::ease::elasticOut;
        tweener().to(container, morvo::main::PageSwapper::SPRING_SECONDS, {{"x", PAGE_X}}, spring);
        return;
    }
    // Set before the slide starts, since the callback below reads it when it builds. A second turn
    // during the slide counts on from here, and if it kills the first before its callback, the
    // page between is never built.
    story_ = *target;
    // While the page turns, the swiper lets it be: a drag would fight the turn over the container.
    swapper_->setPageContainer(nullptr);
    // Going forward, the page leaves to -1300, is refilled there, jumps to 1300 and comes in from
    // the right; going back mirrors this.
    const double out = direction > 0 ? -1300 : 1300;
    std::weak_ptr<morvo::core::IMessageListener> weak = weak_from_this();
    platform::tween::StepOptions linear;
    linear.ease = platform::tween::ease::linear;
    turn_.kill();
    turn_ = tweener()
                .chain(container)
                .to(TURN_SECONDS, {{"x", out}}, linear)
                .call([weak] {
                    if (auto self = weak.lock()) {
                        auto& pages = static_cast<HistoryLevelLogic&>(*self);
                        // The refill waits until the page has slid out, as the old and new pages
                        // share the same sprites.
                        pages.buildPage(pages.story_);
                    }
                })
                .set({{"x", -out}})
                .to(TURN_SECONDS, {{"x", PAGE_X}}, linear)
                .call([weak] {
                    if (auto self = weak.lock()) {
                        auto& pages = static_cast<HistoryLevelLogic&>(*self);
                        // The swapper gets the container back only with the page at rest.
                        pages.swapper_->setPageContainer(pages.page_->node2D());
                    }
                })
                .handle();
}

// Ends the turn first so that its callbacks cannot rebuild a page being cleared.
void HistoryLevelLogic::clear() {
    turn_.kill();
    // Also catches the spring of turn(), for which no handle is kept. The test covers a clear
    // before start has made the page.
    if (page_) tweener().killTweensOf(*page_->node2D());
    auto& cache = morvo::core::TextureCollector::getInstance();
    cache.disposeTexture("levelSelect");
    cache.disposeTexture("opaqueCities");
    cache.disposeTexture("opaqueEuropa");
    LevelLogic::clear();
}

}  // namespace screens::level_select
