/*
 * Builds the home sub-screen and turns its clicks into screen changes. start() creates the clouds
 * and their layers first, then the pictures and buttons, and then schedules the light sweep on
 * nodes that already exist. The buttons only send messages; onMessage() answers them, and its
 * screen changes go through leave(), whose leaving_ flag silences later messages. clear() stops
 * the tweens of the picture sprites and disposes the two background textures before the base class
 * cleans up.
 */
#include "screens/home/home_level_logic.hpp"

#include "game/screen_factory.hpp"
#include "morvo/context/context_name.hpp"
#include "morvo/context/mobile_game_context.hpp"
#include "morvo/core/enchor_point.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/media/sound/global_sound_manager.hpp"
#include "morvo/media/sound/morvo_sounds.hpp"
#include "platform/services/web_pages.hpp"
#include "platform/tween/tweener.hpp"
#include "screens/home/home_game_logic.hpp"
#include "vexo/materials/blend_mode_presets.hpp"

namespace screens::home {

using morvo::components::CallToShopEntity;
using morvo::core::GameStage;
using platform::tween::Properties;
using platform::tween::tweener;

namespace {

// Colour factors for a TransformEntity; the flashes below end on (1, 1, 1), so the pictures are
// left untinted.
Properties multipliers(double red, double green, double blue) {
    return {{"redValue", red}, {"greenValue", green}, {"blueValue", blue}};
}

// RAY_START holds no alpha: the first pass begins with the 0.001 set in start(), the second with
// the 0.001 that RAY_GONE leaves, so the ray fades in while it moves both times.
const Properties RAY_START = {{"x", -117}, {"y", 275}, {"rotation", 13.2}};
const Properties RAY_ACROSS = {{"x", -155}, {"y", -18}, {"rotation", -4.3}, {"alpha", 1}};
const Properties RAY_GONE = {{"x", -720}, {"y", 123}, {"rotation", -21}, {"alpha", 0.001}};
const Properties SHADOW_REST = {{"x", 488}, {"y", 424}, {"alpha", 0.001}};

}  // namespace

template <class Kind>
std::shared_ptr<Kind> HomeLevelLogic::addPicture(const std::string& layer, const std::string& frame, double x,
                                                 double y) {
    auto picture = createEntity<Kind>();
    // The layer is looked up by name, which is why start() makes both layers before the first
    // picture.
    getCloudLayer(layer)->addChild(picture->sprite2D());
    picture->sprite2D()->playAnimation(frame);
    picture->sprite2D()->setPosition(x, y);
    return picture;
}

std::shared_ptr<morvo::components::BasicButton> HomeLevelLogic::addButton(const std::string& key, const char* message,
                                                                          double x) {
    auto button = createEntity<morvo::components::BasicButton>(morvo::lang::Lang::file("words")->word(key));
    GameStage::getClip()->addChild(button->button());
    // With the anchor at the centre, x is the middle of the button: at a width of 380, relax at
    // 430 spans 240 to 620 and play at 870 spans 680 to 1060, leaving a gap of 60.
    button->enchorPoint(morvo::core::EnchorPoint::CENTER);
    button->forceBackgroundWidth(BUTTON_WIDTH);
    button->button()->setPosition(x, 671);
    button->autoSendMouseClickMessage = message;
    return button;
}

void HomeLevelLogic::start() {
    morvo::core::LevelLogic::start();
    const auto clip = GameStage::getClip();
    const auto& screen = GameStage::SCREEN_RECT;

    // The second name given to createCloud() is the one clear() disposes later; the second name
    // given to createCloudLayer() is the one addPicture() asks for.
    createCloud("opaqueBackground", "opaqueBackground");
    createCloudLayer("opaqueBackground", "opaqueBackground");
    createCloud("backgroundCloud", "homeBackground");
    createCloudLayer("backgroundCloud", "home");

    backdrop_ = addPicture("opaqueBackground", "Home", 0, 0);
    shadow_ = addPicture("home", "Butin", 489, 424);
    heroine_ = addPicture("home", "Dorvel", 588, 137);
    ring_ = addPicture<RingLogoEntity>("home", "ring", 432, 162);
    logo_ = addPicture("home", "logo", 434, 168);

    lightRay_ = createEntity<game::entities::TransformEntity>("homeBackground.raylight");
    clip->addChild(lightRay_->sprite2D());
    // Additive blending adds the ray's light to what lies beneath it, so it brightens the pictures
    // instead of covering them.
    lightRay_->sprite2D()->blendMode = &vexo::materials::BlendModePresets::ADD_PREMULTIPLIED_ALPHA;

    relax_ = addButton("relax", PLAY_RELAX, 430);
    play_ = addButton("play", PLAY_ADVENTURE, 870);

    shop_ = createEntity<CallToShopEntity>();
    clip->addChild(shop_->node2D());
    // Measured from the edges of the screen rectangle, unlike the fixed button positions: with x
    // -100 and width 1500 the shop button would stand at -100 + 1500 - 100 = 1300.
    shop_->node2D()->setPosition(screen.x + screen.width - 100, screen.y + 50);

    balance_ = createEntity<morvo::components::MyAccountEntity>();
    clip->addChild(balance_->node2D());
    balance_->node2D()->setPosition(screen.x + 190, screen.y + 20);

    requireMessage(PLAY_RELAX);
    requireMessage(PLAY_ADVENTURE);
    requireMessage(CallToShopEntity::CALL_TO_SHOP_MESSAGE);

    // The starting values: a black, practically invisible shadow; the ray waits out of sight.
    // 0.001 rather than 0 keeps both nodes shown (an alpha of 0 hides a node).
    backdrop_->sprite2D()->setAlpha(1);
    shadow_->sprite2D()->setAlpha(0.001);
    shadow_->redValue(0);
    shadow_->greenValue(0);
    shadow_->blueValue(0);
    ring_->sprite2D()->setRotation(RING_START_ROTATION);
    lightRay_->sprite2D()->setAlpha(0.001);
    startLightSweep();

    const auto& context = morvo::context::GameContext::api;
    // With no context, or one that is not mobile, link_ stays null and OPEN_LINK is not required.
    if (context && context->isContext(morvo::context::ContextName::CONTEXT_MOBILE)) {
        link_ = createEntity<morvo::core::Sprite2DEntity>("morvo.FacebookLink");
        clip->addChild(link_->sprite2D());
        link_->sprite2D()->setPosition(screen.x + 65, 694);
        link_->sprite2D()->hitTestBound = {-30, -30, 60, 60};
        link_->requireMouse(true);
        link_->autoSendMouseClickMessage = OPEN_LINK;
        // The page is named, never addressed: whoever hears the message opens only the game's own page.
        link_->autoSendMouseClickData = std::string(platform::services::pages::kGamePage);
        requireMessage(OPEN_LINK);
    }
}

void HomeLevelLogic::startLightSweep() {
    // Once per visit, 1.6 s to 2.3 s: the ray crosses the title in blue, then in red.
    const auto& ray = lightRay_->sprite2D();
    // Blue pass: in at 1.6 s, across by 1.7, gone by 1.8. After the 0.2 s pause the red pass runs
    // from 2.0 to 2.2.
    tweener()
        .chain(ray)
        .wait(1.6)
        .set(RAY_START)
        .to(0.1, RAY_ACROSS)
        .to(0.1, RAY_GONE)
        .wait(0.2)
        .set(RAY_START)
        .to(0.1, RAY_ACROSS)
        .to(0.1, RAY_GONE);
    // A separate chain because the colours belong to the entity while position and alpha belong to
    // its sprite. Its waits must add up to the starts of the two passes: blue at 1.6 s, red at 1.6
    // + 0.4 = 2.0 s.
    tweener().chain(lightRay_).wait(1.6).set(multipliers(0, 0.4, 1)).wait(0.4).set(multipliers(1, 0, 0));
    // The logo and the heroine take each pass's colour for a tenth of a second, as the ray crosses.
    const std::pair<Picture, Properties> flashes[] = {{logo_, multipliers(0, 0.2, 0.4)},
                                                      {heroine_, multipliers(0, 0, 0.2)}};
    // Both pictures keep the ray's beat: full colour at 1.7 s and 2.1 s, plain again at 1.8 s and
    // 2.2 s.
    for (const auto& [picture, blue] : flashes) {
        tweener()
            .chain(picture)
            .wait(1.6)
            .to(0.1, blue)
            .to(0.1, multipliers(1, 1, 1))
            .wait(0.2)
            .to(0.1, multipliers(1, 0, 0))
            .to(0.1, multipliers(1, 1, 1));
    }
    // The ring turns blue a tenth later than the pictures, at 1.8 s. Its shorter pause lets it
    // catch up, so it is red with them at 2.1 s, then takes until 2.3 s to fade back.
    tweener()
        .chain(ring_)
        .wait(1.7)
        .to(0.1, multipliers(0, 0.4, 0.6))
        .to(0.1, multipliers(1, 1, 1))
        .wait(0.1)
        .to(0.1, multipliers(1, 0, 0))
        .to(0.2, multipliers(1, 1, 1));
    // The shadow shows most at 1.7 s and 2.2 s; its slower first return moves its second pass a
    // tenth behind the ray's.
    tweener()
        .chain(shadow_->sprite2D())
        .wait(1.6)
        .to(0.1, {{"x", 505}, {"y", 429}, {"alpha", 0.2}})
        .to(0.2, SHADOW_REST)
        .wait(0.2)
        .to(0.1, {{"x", 481}, {"y", 430}, {"alpha", 0.3}})
        .to(0.1, SHADOW_REST);
}

void HomeLevelLogic::leave(const std::function<std::shared_ptr<morvo::core::GameLogic>()>& next) {
    if (leaving_) return;
    // The factory raises a clear error for a screen not linked in: nothing changes then.
    auto screen = next();
    // Set only after next() has returned, so an exception leaves the buttons working, and before
    // changeGame(), so messages sent during the change are ignored.
    leaving_ = true;
    if (auto* stage = GameStage::getInstance()) stage->changeGame(std::move(screen));
}

void HomeLevelLogic::onMessage(const std::string& name, const std::any&) {
    using game::ScreenFactory;
    // The flag does not go back to false; a later visit gets a new HomeLevelLogic from
    // HomeGameLogic::start().
    if (leaving_) return;
    if (name == PLAY_RELAX) {
        morvo::media::GlobalSoundManager::playFX(morvo::media::MorvoSounds::CLICK_PLAY);
        leave([] { return ScreenFactory::levelSelect("relax"); });
    } else if (name == PLAY_ADVENTURE) {
        morvo::media::GlobalSoundManager::playFX(morvo::media::MorvoSounds::CLICK_PLAY);
        leave([] { return ScreenFactory::levelSelect("europaAdventure"); });
    } else if (name == CallToShopEntity::CALL_TO_SHOP_MESSAGE) {
        // The shop receives a newly built home screen, not the one being left, and it is built
        // only when leave() calls the lambda.
        leave([] { return ScreenFactory::shop(std::make_shared<HomeGameLogic>()); });
    } else if (name == OPEN_LINK) {
        // Does not go through leave(): the home screen stays and its buttons remain usable.
        platform::services::webPages().open(platform::services::pages::kGamePage);
    }
}

void HomeLevelLogic::clear() {
    for (const auto& picture : {shadow_, heroine_, logo_, lightRay_}) {
        // The null test covers pictures that start() has not made.
        if (picture) tweener().killTweensOf(*picture->sprite2D());
    }
    auto& cache = morvo::core::TextureCollector::getInstance();
    cache.disposeTexture("opaqueBackground");
    cache.disposeTexture("homeBackground");
    morvo::core::LevelLogic::clear();
}

}  // namespace screens::home
