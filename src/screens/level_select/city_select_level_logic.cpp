/*
 * Builds the map of cities and runs it in one of three ways, chosen by the city name given at
 * construction: none shows the plain map, `FINAL` runs the closing panel, and another name plays
 * the opening of that city. Markers stand in map space, and their clicks come back as messages
 * that carry the slot number. A city whose timer still holds an article shows a countdown until a
 * product change ends the wait. The two shows end by sending `NEW_LEVEL_UNLOCKED`, and their
 * tweens are kept in `timeline_` for `clear` to stop.
 */
#include "screens/level_select/city_select_level_logic.hpp"

#include <cmath>

#include "game/logic/dorvel_game_logic.hpp"
#include "game/screen_factory.hpp"
#include "morvo/components/call_to_shop_entity.hpp"
#include "morvo/components/my_account_entity.hpp"
#include "morvo/core/enchor_point.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/message/payload.hpp"
#include "morvo/core/messenger.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/media/sound/global_sound_manager.hpp"
#include "morvo/media/sound/morvo_sounds.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/shop/product/simple_product.hpp"
#include "morvo/net/shop/shop.hpp"
#include "morvo/net/shop/shop_message.hpp"
#include "morvo/overlay/overlay_status.hpp"
#include "screens/level_select/messages.hpp"
#include "screens/level_select/shop_popups.hpp"
#include "screens/level_select/story_table.hpp"
#include "screens/level_select/unlocked_city_entity.hpp"

namespace screens::level_select {

using morvo::core::EnchorPoint;
using morvo::core::GameStage;
using morvo::core::Sprite2DEntity;
using morvo::core::TextFieldEntity;
using morvo::lang::Lang;
using morvo::media::GlobalSoundManager;
using morvo::media::MorvoSounds;
using morvo::net::MorvoNet;
using platform::tween::tweener;

// The order counts: the slot number travels in click messages and goes to `LastPage`, and a higher
// number is taken as a later city. The names are also used to form other keys: Vienne is looked up
// as product "flyToVienne", ExtraCity1 as product "ExtraCity1" with the frame "ExtraCity1Line".
// The last field names the story city that must be open before an extra city shows at all.
const std::array<CitySelectLevelLogic::SlotInfo, CitySelectLevelLogic::SLOT_COUNT> CitySelectLevelLogic::SLOTS = {{
    {"Athenes", 1097, 647, false, ""},
    {"Stockholm", 898, 71, false, ""},
    {"Rome", 783, 651, false, ""},
    {"ExtraCity1", 531, 122, true, "Rome"},
    {"Vienne", 828, 405, false, ""},
    {"Londres", 416, 303, false, ""},
    {"ExtraCity2", 468, 666, true, "Londres"},
    {"Paris", 476, 411, false, ""},
    {"Berlin", 802, 251, false, ""},
    {"Anvers", 569, 327, false, ""},
    {"Geneve", 621, 459, false, ""},
    {"Monaco", 584, 542, false, ""},
}};

namespace {

// The final panel's lines stand 85 and 45 units apart, closer than the fonts' caps are tall: each
// is drawn smaller about its anchor so that a clear band of the panel shows between them.
constexpr double FINAL_TITLE_SCALE = 0.9;
constexpr double FINAL_LINE_SCALE = 0.62;

// The numeric property a tween drives to count the final panel's gain.
class LiveBootyTarget : public platform::tween::Tweenable {
public:
    explicit LiveBootyTarget(CitySelectLevelLogic& page) : page_(page) {}
    // An unknown property is refused and `value` is left untouched.
    bool tweenGet(std::string_view property, double& value) const override {
        if (property != "liveBooty") return false;
        value = page_.liveBooty();
        return true;
    }
    // Goes through the page's setter, so the text and the sound follow the number.
    bool tweenSet(std::string_view property, double value) override {
        if (property != "liveBooty") return false;
        page_.liveBooty(value);
        return true;
    }

private:
    // A plain reference that keeps nothing alive: the count has to stop before the page goes,
    // which `clear` sees to.
    CitySelectLevelLogic& page_;
};

// Null without a shop. The casts at the call sites pass the null on, so an extra city then shows
// neither price nor click message, and a story city has no wait.
std::shared_ptr<morvo::net::ProductBase> product(const std::string& id) {
    return MorvoNet::shop ? MorvoNet::shop->getProductByID(id) : nullptr;
}

}  // namespace

CitySelectLevelLogic::CitySelectLevelLogic(std::optional<std::string> newUnlockedCityName, bool isInteractive)
    : newUnlockedCityName_(std::move(newUnlockedCityName)), isInteractive_(isInteractive) {}

// Walks down from the slot below `i` and passes over extra cities: for 4 (Vienne), slot 3 is
// extra, so the answer is 2 (Rome). For 0 the loop body never runs and the answer is 0, so the
// first city counts as its own predecessor.
unsigned CitySelectLevelLogic::previousOrdinary(unsigned i) {
    for (unsigned s = i; s-- > 0;)
        if (!SLOTS[s].isExtra) return s;
    return 0;
}

void CitySelectLevelLogic::send(const std::string& name, const std::any& data) {
    morvo::core::GameStageBase::require().getMessenger().sendMessage(name, data);
}

void CitySelectLevelLogic::start() {
    // Loaded before the slots are built, as each of them asks it whether its city is open.
    table_ = StoryTable::load();
    const auto clip = GameStage::getClip();
    map_ = createEntity<morvo::core::Node2DEntity>();
    map_->node2D()->setPosition(650, 384);
    clip->addChild(map_->node2D());
    // Map space: the image's top left corner, so the slots' map points are positions as they stand.
    mapSpace_ = createEntity<morvo::core::Node2DEntity>();
    // Map point (730, 384) falls on the parent's origin, which stands at (650, 384) on the stage.
    // Athenes at (1097, 647) therefore appears at (1017, 647).
    mapSpace_->node2D()->setPosition(-730, -384);
    map_->node2D()->addChild(mapSpace_->node2D());
    auto image = createEntity<Sprite2DEntity>("opaqueEuropa.Europa");
    mapSpace_->node2D()->addChild(image->sprite2D());
    markers_ = createEntity<morvo::core::Sprite2dCloudEntity>("city");
    mapSpace_->node2D()->addChild(markers_->cloud());

    // Ends as the highest open story slot, or 0 if none is open. Extra cities do not count, so the
    // glow of the plain map lies on a story city.
    unsigned lastOpened = 0;
    for (unsigned i = 0; i < SLOT_COUNT; ++i) {
        buildSlot(i);
        if (!SLOTS[i].isExtra && StoryTable::isCityOpen(*table_, SLOTS[i].name)) lastOpened = i;
    }

    if (newUnlockedCityName_ && *newUnlockedCityName_ == FINAL) {
        runFinal();
        addShopAndBalance();
    } else if (newUnlockedCityName_) {
        // The opening of a city gets no shop button and no balance, unlike the other two cases.
        runNewCity(*newUnlockedCityName_);
    } else {
        glowRoutine(lastOpened, true);
        addShopAndBalance();
    }

    // Asked in all three cases once the map is up. A missing level, or one that already has a
    // score, brings no warning.
    const auto first = MorvoNet::levelManager.getLevelAt(100);
    if (first && first->score() == 0) {
        if (auto* stage = GameStage::getInstance())
            stage->setOverlayStatus(morvo::overlay::OverlayStatus::openWarning(
                Lang::file("words")->word("firstHistoryMode"), std::string("city.Plane")));
    }

    // Subscribed last, because the handlers read the slots and the timer set up above.
    requireMessage(morvo::net::ShopMessage::PRODUCT_CHANGED);
    requireMessage(LevelSelectMessage::SELECT_TIMED_CITY);
    requireMessage(morvo::components::CallToShopEntity::CALL_TO_SHOP_MESSAGE);
    requireMessage(LevelSelectMessage::BUY_EXTRA_CITY);
    requireMessage(LevelSelectMessage::SELECT_EUROPA_CITY);
}

// A story city has a marker whether open or locked. An extra city gets one only when the city it
// depends on is open; otherwise its `sprite` stays null, which the other methods check before
// using it.
void CitySelectLevelLogic::buildSlot(unsigned i) {
    const SlotInfo& info = SLOTS[i];
    Slot& slot = slots_[i];
    const auto& cloud = markers_->cloud();
    if (!info.isExtra) {
        slot.sprite = createEntity<Sprite2DEntity>();
        cloud->addChild(slot.sprite->sprite2D());
        slot.sprite->sprite2D()->setPosition(info.x, info.y);
        const bool open = StoryTable::isCityOpen(*table_, info.name);
        slot.sprite->sprite2D()->playAnimation(open ? "UnlockedCity" : "LockedCity");
        // A locked city, or a map shown only for a show, gets no touch area and sends nothing.
        if (open && isInteractive_) {
            slot.sprite->sprite2D()->hitTestBound = {-50, -50, 100, 100};
            slot.sprite->autoSendMouseClickMessage = LevelSelectMessage::SELECT_EUROPA_CITY;
            // `std::any` remembers the exact type, and `onMessage` reads a slot back as `int`, so
            // the cast from unsigned is needed.
            slot.sprite->autoSendMouseClickData = static_cast<int>(i);
            slot.sprite->requireMouse(true);
        }
        return;
    }
    if (!StoryTable::isCityOpen(*table_, info.openedBy)) return;
    // The route goes into the cloud before the marker, so the marker is drawn over the end of its
    // line.
    slot.route = createEntity<Sprite2DEntity>();
    cloud->addChild(slot.route->sprite2D());
    slot.route->sprite2D()->setPosition(info.x, info.y);
    slot.route->sprite2D()->playAnimation(std::string(info.name) + "Line");
    slot.sprite = createEntity<Sprite2DEntity>();
    cloud->addChild(slot.sprite->sprite2D());
    slot.sprite->sprite2D()->setPosition(info.x, info.y);
    slot.sprite->sprite2D()->playAnimation("UnlockedExtraCity");
    slot.sprite->autoSendMouseClickData = static_cast<int>(i);
    // Three outcomes: an article already held makes the city selectable, a product without one
    // puts it on offer with a price, and no such product leaves the marker without a message.
    const auto extra = std::dynamic_pointer_cast<morvo::net::SimpleProduct>(product(info.name));
    if (extra && extra->hasArticle()) {
        slot.sprite->autoSendMouseClickMessage = LevelSelectMessage::SELECT_EUROPA_CITY;
    } else if (extra) {
        slot.sprite->autoSendMouseClickMessage = LevelSelectMessage::BUY_EXTRA_CITY;
        slot.priceContainer = createEntity<morvo::core::Node2DEntity>();
        slot.priceContainer->node2D()->setPosition(info.x, info.y + 50);
        slot.priceText = createEntity<TextFieldEntity>("MorvoSmall", 8);
        slot.priceText->enchorPoint(EnchorPoint::CENTER);
        slot.priceText->text(Lang::score(extra->price, false));
        slot.priceText->field()->setX(-15);
        slot.priceContainer->node2D()->addChild(slot.priceText->field());
        auto icon = createEntity<Sprite2DEntity>("morvo.SmallMorvoz");
        // The icon follows the width of the price: a text 40 wide puts it at 40 / 2 + 8 = 28,
        // while the text itself is centred on -15.
        icon->sprite2D()->setX(slot.priceText->textWidth() / 2 + 8);
        slot.priceContainer->node2D()->addChild(icon->sprite2D());
        mapSpace_->node2D()->addChild(slot.priceContainer->node2D());
    }
    // Purchases happen on the map itself only: during a game's city opening or final panel nobody
    // would open the city bought.
    if (isInteractive_) {
        slot.sprite->sprite2D()->hitTestBound = {-50, -50, 100, 100};
        slot.sprite->requireMouse(true);
    }
    slot.effect = createEntity<UnlockedCityEntity>("city.Submarine", 0xFF4B8E, 0.8);
    slot.effect->node2D()->setPosition(info.x, info.y);
    mapSpace_->node2D()->addChild(slot.effect->node2D());
}

// There is a single glow, made at the first call and afterwards moved from city to city.
void CitySelectLevelLogic::placeGlow(unsigned i, bool animate) {
    if (!glow_) {
        glow_ = createEntity<UnlockedCityEntity>();
        mapSpace_->node2D()->addChild(glow_->node2D());
    }
    glow_->node2D()->setPosition(SLOTS[i].x, SLOTS[i].y);
    glow_->open(animate);
    glowSlot_ = static_cast<int>(i);
}

// Either opens city `i` at once or shows that it must be waited for. With no timer product, no
// article on it or no marker, the glow goes straight to the city. Otherwise the countdown is laid
// over the city and the glow stays on the story city before it: for Berlin, slot 8, that is Paris,
// slot 7, and for Vienne it is Rome, as the slot between is extra.
void CitySelectLevelLogic::glowRoutine(unsigned i, bool animate) {
    const SlotInfo& info = SLOTS[i];
    auto timer = std::dynamic_pointer_cast<morvo::net::TimerProduct>(product(std::string("flyTo") + info.name));
    // Refreshed first, so that the test for an article below sees the timer's present state.
    if (timer) timer->refresh();
    timerProduct_ = timer;
    if (!timer || !timer->hasArticle() || !slots_[i].sprite) {
        placeGlow(i, animate);
        return;
    }
    waitingSlot_ = static_cast<int>(i);
    timerArticle_ = timer->firstArticle();
    // Made once and reused, since the opening of a new city comes through here twice.
    if (!countdownBackground_) {
        countdownBackground_ = createEntity<Sprite2DEntity>("city.CountdownBackground");
        mapSpace_->node2D()->addChild(countdownBackground_->sprite2D());
        countdownText_ = createEntity<TextFieldEntity>("MorvoSmall", 9);
        countdownText_->enchorPoint(EnchorPoint::CENTER);
        mapSpace_->node2D()->addChild(countdownText_->field());
    }
    countdownBackground_->sprite2D()->setPosition(info.x, info.y);
    countdownBackground_->sprite2D()->setVisible(true);
    countdownText_->field()->setPosition(info.x, info.y + 35);
    countdownText_->text(timerArticle_->getHHMMSSLeft());
    // Noted along with the text just written, so the next frame does not write the same second
    // again. The time left is in milliseconds: 65500 counts as 65.
    shownSeconds_ = timerArticle_->timeLeft() / 1000;
    countdownText_->field()->setVisible(true);
    // During the wait a tap asks about the timer instead of choosing the city; `onProductChanged`
    // turns this back.
    slots_[i].sprite->autoSendMouseClickMessage = LevelSelectMessage::SELECT_TIMED_CITY;
    placeGlow(previousOrdinary(i), false);
}

void CitySelectLevelLogic::onFrame(double) {
    // A hidden countdown means that no wait is running, so the frame has nothing to do.
    if (!countdownText_ || !countdownText_->field()->visible() || !timerProduct_ || !timerProduct_->hasArticle())
        return;
    // The text changes once a second; the other frames make nothing.
    const auto& article = *timerProduct_->firstArticle();
    const std::int64_t seconds = article.timeLeft() / 1000;
    if (seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        countdownText_->text(article.getHHMMSSLeft());
    }
    // Comes last because the refresh may take the article away, and `article` must not be read
    // after that.
    timerProduct_->refresh();
}

// Handles two events: the end of the running wait, which returns at once, and the purchase of an
// extra city. A change to another product falls through both without effect.
void CitySelectLevelLogic::onProductChanged(const morvo::net::ProductChanged& changed) {
    if (!changed.product) return;
    const auto& p = changed.product;
    if (timerProduct_ && p == timerProduct_ && waitingSlot_ >= 0) {
        // The wait is over (paid or run out): the city opens, once.
        const auto slot = static_cast<unsigned>(waitingSlot_);
        // The wait is wiped before anything is sent, so another change of the same timer finds no
        // waiting slot and cannot open the city again.
        waitingSlot_ = -1;
        timerProduct_.reset();
        countdownText_->field()->setVisible(false);
        countdownBackground_->sprite2D()->setVisible(false);
        placeGlow(slot, true);
        slots_[slot].sprite->autoSendMouseClickMessage = LevelSelectMessage::SELECT_EUROPA_CITY;
        // Sends what a tap on the marker would send, with the same slot number, so the player is
        // taken on without tapping.
        send(LevelSelectMessage::SELECT_EUROPA_CITY, slots_[slot].sprite->autoSendMouseClickData);
        return;
    }
    for (unsigned i = 0; i < SLOT_COUNT; ++i) {
        Slot& slot = slots_[i];
        // Only a city still on offer has a price container. It is dropped at the purchase, so a
        // later change of the same product passes here without effect.
        if (!SLOTS[i].isExtra || !slot.sprite || !slot.priceContainer) continue;
        // Compares the product objects themselves, then makes sure an article is really held; a
        // change that leaves the product without one is no purchase.
        if (p != product(SLOTS[i].name) || !p->hasArticle()) continue;
        // Bought: the offer goes and the city opens.
        if (submarinePopup_) submarinePopup_->close();
        slot.sprite->autoSendMouseClickMessage = LevelSelectMessage::SELECT_EUROPA_CITY;
        slot.priceContainer->node2D()->setVisible(false);
        slot.priceContainer.reset();
        send(LevelSelectMessage::SELECT_EUROPA_CITY, slot.sprite->autoSendMouseClickData);
    }
}

void CitySelectLevelLogic::onMessage(const std::string& name, const std::any& data) {
    if (name == morvo::net::ShopMessage::PRODUCT_CHANGED) {
        onProductChanged(morvo::core::payload<morvo::net::ProductChanged>(name, data));
    } else if (name == LevelSelectMessage::SELECT_TIMED_CITY) {
        GlobalSoundManager::playFX(MorvoSounds::CLICK);
        // The wait may have ended by the time the tap is delivered; then only the click is heard.
        if (waitingSlot_ < 0 || !timerProduct_) return;
        // Made at the first tap, from the timer and the city waited for at that moment, and merely
        // opened again on later taps.
        if (!flyPopup_) {
            flyPopup_ = createEntity<FlyPopupEntity>(timerProduct_, SLOTS[static_cast<unsigned>(waitingSlot_)].name);
            flyPopup_->node2D()->setPosition(650, 384);
            GameStage::getClip()->addChild(flyPopup_->node2D());
        }
        flyPopup_->open();
    } else if (name == morvo::components::CallToShopEntity::CALL_TO_SHOP_MESSAGE) {
        using game::ScreenFactory;
        if (auto* stage = GameStage::getInstance())
            stage->changeGame(ScreenFactory::shop(ScreenFactory::levelSelect("europaAdventure")));
    } else if (name == LevelSelectMessage::BUY_EXTRA_CITY) {
        GlobalSoundManager::playFX(MorvoSounds::CLICK);
        const int slot = morvo::core::payload<int>(name, data);
        // The number comes from a message, so its range is checked before it indexes `SLOTS`.
        if (slot < 0 || slot >= static_cast<int>(SLOT_COUNT)) return;
        auto extra = std::dynamic_pointer_cast<morvo::net::SimpleProduct>(product(SLOTS[slot].name));
        if (!extra) return;
        // One popup serves both extra cities; the product passed to `open` tells it which one is
        // being offered.
        if (!submarinePopup_) {
            submarinePopup_ = createEntity<SubmarinePopupEntity>();
            submarinePopup_->node2D()->setPosition(650, 384);
            GameStage::getClip()->addChild(submarinePopup_->node2D());
        }
        submarinePopup_->open(extra);
    } else if (name == LevelSelectMessage::SELECT_EUROPA_CITY) {
        // This page answers with the sound alone; nothing in this class enters the city.
        GlobalSoundManager::playFX(MorvoSounds::CLICK);
    }
}

// The call holds only a weak pointer, so a message that falls due after the page has gone is
// dropped. The handle is stored as well, so `clear` can cancel a call still pending.
// `weak_from_this` works only on a page owned by a shared pointer.
void CitySelectLevelLogic::sendLater(double seconds, std::string message, std::any data) {
    std::weak_ptr<morvo::core::IMessageListener> weak = weak_from_this();
    timeline_.push_back(tweener().delayedCall(seconds, [weak, message, data] {
        if (auto self = weak.lock()) static_cast<CitySelectLevelLogic&>(*self).send(message, data);
    }));
}

// The opening runs on fixed times, in seconds from the start: the marker waits until 0.5, changes
// its picture at 1.0 and is back at rest at 1.5; the glow moves to the new city at 1.2; the end is
// reported at 6.2, which leaves 5 seconds to look at it. A change to one of these times does not
// move the others.
void CitySelectLevelLogic::runNewCity(const std::string& name) {
    // Stays -1 when no slot bears the name. Slot 0 is treated the same below: it has no earlier
    // city for the glow to come from.
    int k = -1;
    for (unsigned i = 0; i < SLOT_COUNT; ++i)
        if (name == SLOTS[i].name) {
            k = static_cast<int>(i);
            break;
        }
    // Nothing to show: the game screen still hears the end, so it never waits for good. Sent on
    // the next frame, once it listens.
    if (k <= 0) {
        sendLater(0, game::logic::DorvelGameLogic::NEW_LEVEL_UNLOCKED);
        return;
    }
    const auto slot = static_cast<unsigned>(k);
    LastPage::write(slot);
    // First shows the map as it stood before, with the glow unanimated on the preceding story
    // city; the delayed call below moves it on.
    glowRoutine(previousOrdinary(slot), false);

    // An extra city whose marker was not built skips this part, but the glow and the closing
    // message still come.
    if (const auto& marker = slots_[slot].sprite) {
        const auto& sprite = marker->sprite2D();
        // An extra city keeps its own marker art.
        const std::string open = SLOTS[slot].isExtra ? "UnlockedExtraCity" : "UnlockedCity";
        // The story table already counts the city as open and `buildSlot` drew it so; it is put
        // back to locked to have something to open.
        sprite->playAnimation("LockedCity");
        // The chain's callback must not keep the marker alive, so it holds a weak pointer and does
        // nothing if the marker has gone.
        std::weak_ptr<vexo::morvo::SpriteClip> weakSprite = sprite;
        timeline_.push_back(tweener()
                                .chain(sprite)
                                .wait(0.5)
                                .to(0.5, {{"scaleX", {2, 0.2}}, {"scaleY", {2, 0.2}}})
                                .call([weakSprite, open] {
                                    // Runs between the two scale moves, 1.0 second after the
                                    // start.
                                    if (auto s = weakSprite.lock()) s->playAnimation(open);
                                })
                                .to(0.5, {{"scaleX", {2, 1}}, {"scaleY", {2, 1}}})
                                .handle());
    }
    std::weak_ptr<morvo::core::IMessageListener> weak = weak_from_this();
    // The second visit to `glowRoutine`, this time for the new city itself: it either lights up
    // with its animation or shows its countdown.
    timeline_.push_back(tweener().delayedCall(1.2, [weak, slot] {
        if (auto self = weak.lock()) static_cast<CitySelectLevelLogic&>(*self).glowRoutine(slot, true);
    }));
    sendLater(6.2, game::logic::DorvelGameLogic::NEW_LEVEL_UNLOCKED);
}

// The panel enters from the left, counts up the gain and leaves to the right. The slide in takes 1
// second; the waits of 0.5, 3 and 5 cover a pause, the count and the time to read; the slide out
// takes 1 more, so the end is reported after 10.5 seconds.
void CitySelectLevelLogic::runFinal() {
    const auto words = Lang::file("words");
    panel_ = createEntity<morvo::core::Node2DEntity>();
    const auto& panel = panel_->node2D();
    panel->setPosition(-2000, 384);
    panel->setRotation(-6);
    GameStage::getClip()->addChild(panel);
    auto image = createEntity<Sprite2DEntity>("opaqueEuropa.Complete");
    panel->addChild(image->sprite2D());

    const std::string bravoText = words->word("bravo");
    auto bravo = createEntity<TextFieldEntity>("MorvoGradient", static_cast<unsigned>(bravoText.size()));
    bravo->enchorPoint(EnchorPoint::TOP_CENTER);
    bravo->text(bravoText);
    bravo->field()->setY(30);
    bravo->field()->setScaleX(FINAL_TITLE_SCALE);
    bravo->field()->setScaleY(FINAL_TITLE_SCALE);
    panel->addChild(bravo->field());

    const std::string subtitleText = words->word("completeSubtitle");
    auto subtitle = createEntity<TextFieldEntity>("MorvoScore", static_cast<unsigned>(subtitleText.size()));
    subtitle->enchorPoint(EnchorPoint::TOP_CENTER);
    subtitle->text(subtitleText);
    subtitle->field()->setY(160);
    subtitle->field()->setScaleX(FINAL_LINE_SCALE);
    subtitle->field()->setScaleY(FINAL_LINE_SCALE);
    panel->addChild(subtitle->field());

    gain_ = StoryTable::storyBooty();
    const std::string title = words->word("completeTitle");
    // The line with the full gain is built only for its length: the field starts with a short 0
    // but must have room for the last and longest text. The length is counted in bytes, which is
    // never less than the number of characters.
    const std::string finalText = title + " " + Lang::score(gain_, false);
    gainText_ = createEntity<TextFieldEntity>("MorvoScore", static_cast<unsigned>(finalText.size()));
    gainText_->text(title + " 0");
    // The line starts at the subtitle's left edge and grows to the right, so the title stays still
    // while digits are added. The edge is half the drawn width left of the centre: a text 800 wide
    // gives -800 * 0.62 / 2 = -248.
    gainText_->field()->setPosition(-subtitle->textWidth() * FINAL_LINE_SCALE / 2, 115);
    gainText_->field()->setScaleX(FINAL_LINE_SCALE);
    gainText_->field()->setScaleY(FINAL_LINE_SCALE);
    panel->addChild(gainText_->field());

    std::weak_ptr<morvo::core::IMessageListener> weak = weak_from_this();
    timeline_.push_back(tweener()
                            .chain(panel)
                            .to(1, {{"x", 650}})
                            .wait(0.5)
                            .wait(3)
                            .wait(5)
                            .to(1, {{"x", 2000}})
                            .call([weak] {
                                if (auto self = weak.lock())
                                    static_cast<CitySelectLevelLogic&>(*self).send(
                                        game::logic::DorvelGameLogic::NEW_LEVEL_UNLOCKED);
                            })
                            .handle());
    // Held by the page as well, so the target lasts as long as the count and is dropped in
    // `clear`.
    bootyTarget_ = std::make_shared<LiveBootyTarget>(*this);
    platform::tween::TweenOptions count;
    // The slide in and the first pause, 1 + 0.5. The count takes 3 seconds and so ends at 4.5,
    // just as the panel's last wait of 5 begins; keep this in step with the chain above.
    count.delay = 1.5;
    timeline_.push_back(tweener().to(bootyTarget_, 3, {{"liveBooty", static_cast<double>(gain_)}}, count));
}

// Called by the tween with fractions. The exact value is kept for the tween to read back, but only
// whole steps are shown: 41.2 and 41.9 both give 41, so the second one returns early. Values below
// 0 count as 0, as a negative number could not be converted to unsigned.
void CitySelectLevelLogic::liveBooty(double value) {
    liveBooty_ = value;
    if (!gainText_) return;
    const auto shown = static_cast<std::uint32_t>(std::floor(std::max(0.0, value)));
    // One text and one sound per step of the count.
    if (shown == shownBooty_) return;
    shownBooty_ = shown;
    gainText_->text(Lang::file("words")->word("completeTitle") + " " + Lang::score(shown, false));
    GlobalSoundManager::playFX(MorvoSounds::SCORE_INC, true);
}

// Placed from the screen rectangle and not from the map, so both stay at the screen's own edges
// whatever its width.
void CitySelectLevelLogic::addShopAndBalance() {
    const auto& rect = GameStage::SCREEN_RECT;
    shopButton_ = createEntity<morvo::components::CallToShopEntity>();
    shopButton_->node2D()->setPosition(rect.x + rect.width - 100, rect.y + 50);
    GameStage::getClip()->addChild(shopButton_->node2D());
    auto balance = createEntity<morvo::components::MyAccountEntity>();
    balance->node2D()->setPosition(rect.x + 190, rect.y + 20);
    GameStage::getClip()->addChild(balance->node2D());
}

void CitySelectLevelLogic::clear() {
    // Stopped before anything is taken down, since these tweens and delayed calls work on the
    // page, its markers and its panel.
    for (auto& step : timeline_) step.kill();
    timeline_.clear();
    bootyTarget_.reset();
    auto& cache = morvo::core::TextureCollector::getInstance();
    cache.disposeTexture("opaqueEuropa");
    cache.disposeTexture("city");
    LevelLogic::clear();
}

}  // namespace screens::level_select
