/*
 * Puts the two story pages on the stage as slides, starts them, and lays a full-stage tap catcher
 * and a next button above them. The end of the slides and a skip arrive as messages, and both lead
 * to goHome, which changes the game once. Clearing gives back the textures the slides used.
 */
#include "screens/intro/intro_level_logic.hpp"

#include "game/screen_factory.hpp"
#include "morvo/components/hexagon_button.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/media/sound/global_sound_manager.hpp"
#include "morvo/media/sound/morvo_sounds.hpp"
#include "screens/intro/page_animations.hpp"
#include "vexo/materials/blend_mode_presets.hpp"

namespace screens::intro {

using morvo::core::GameStage;

void IntroLevelLogic::start() {
    morvo::core::LevelLogic::start();
    morvo::media::GlobalSoundManager::playLoop(MUSIC);

    const auto clip = GameStage::getClip();
    introEntity_ = createEntity<IntroEntity>(BACKGROUND_COLOR);
    introEntity_->completeMessage = IntroEntity::COMPLETE;
    clip->addChild(introEntity_->node2D());

    auto page1 = std::make_shared<Page1Animation>();
    introEntity_->addAnimationSlide(page1);
    // Only the light pictures add their colour to what lies beneath them; the page's other
    // containers are left as they are.
    page1->getContainer("lights")->blendMode = &vexo::materials::BlendModePresets::ADD_NO_PREMULTIPLIED_ALPHA;
    auto page2 = std::make_shared<Page2Animation>();
    introEntity_->addAnimationSlide(page2);
    page2->getContainer("light")->blendMode = &vexo::materials::BlendModePresets::ADD_NO_PREMULTIPLIED_ALPHA;
    introEntity_->startIntro();

    // The whole design stage skips; the margins of a wider screen do not.
    auto catcher = createEntity<morvo::core::Sprite2DEntity>();
    clip->addChild(catcher->sprite2D());
    // The catcher is given no picture, so its touch area is written out by hand.
    catcher->sprite2D()->hitTestBound = {0, 0, 1300, 768};
    catcher->requireMouse(true);
    catcher->autoSendMouseClickMessage = SKIP;

    // Added last, so it lies above the catcher and takes the taps on it.
    using morvo::components::HexagonButton;
    auto next = createEntity<HexagonButton>(HexagonButton::PICTO_NEXT, HexagonButton::ANIME_RIGHT);
    clip->addChild(next->button());
    next->button()->setPosition(GameStage::SCREEN_RECT.x + GameStage::SCREEN_RECT.width - 60, 60);
    next->autoSendMouseClickMessage = SKIP;

    requireMessage(IntroEntity::COMPLETE);
    requireMessage(SKIP);
}

void IntroLevelLogic::onMessage(const std::string& name, const std::any&) {
    if (name == SKIP) {
        // Checked here as well as in goHome, because the click sound comes first and a repeated
        // tap must stay silent.
        if (leaving_) return;
        morvo::media::GlobalSoundManager::playFX(morvo::media::MorvoSounds::CLICK);
        goHome();
    } else if (name == IntroEntity::COMPLETE) {
        goHome();
    }
}

void IntroLevelLogic::goHome() {
    if (leaving_) return;
    // Set before the change begins, so a message delivered while it runs finds the page already
    // leaving.
    leaving_ = true;
    removeMessage(IntroEntity::COMPLETE);
    removeMessage(SKIP);
    if (auto* stage = GameStage::getInstance()) stage->changeGame(game::ScreenFactory::home());
}

// Drops both page sheets and the "intro" sheet of the film frames before the base class clears the
// entities.
void IntroLevelLogic::clear() {
    auto& cache = morvo::core::TextureCollector::getInstance();
    cache.disposeTexture("introPage1");
    cache.disposeTexture("introPage2");
    cache.disposeTexture("intro");
    introEntity_.reset();
    morvo::core::LevelLogic::clear();
}

}  // namespace screens::intro
