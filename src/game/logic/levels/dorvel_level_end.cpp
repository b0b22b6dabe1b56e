/*
 * Runs the level's ending as a chain of timed steps. onCodeCompleted stops input and clock,
 * winMoney brings the clock to the middle, and countMoney splits its money into pieces that add
 * their amounts to score_ on landing. completeGame reads score_ when it is called, so its delay
 * must outlast the last landing. The phase is the guard that lets this chain start once.
 */
#include "game/logic/levels/dorvel_level_logic.hpp"

#include <cmath>
#include <numbers>
#include <optional>

#include "game/dorvel_message.hpp"
#include "game/entities/chrono_entity.hpp"
#include "game/entities/score_field_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/core/entities/text_field_entity.hpp"
#include "morvo/media/sound/global_sound_manager.hpp"
#include "morvo/media/sound/morvo_sounds.hpp"
#include "morvo/media/sound/sound_fx.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/shop/product/upgradable_product.hpp"
#include "morvo/net/shop/shop.hpp"
#include "platform/tween/tweener.hpp"
#include "vexo/utils/number_util.hpp"

// The end of the level: the win with its money counted into the score and "gameComplete", and
// the escape confirmation.

namespace game::logic::levels {

using morvo::media::GlobalSoundManager;
using platform::tween::tweener;
using vexo::utils::NumberUtil;

void DorvelLevelLogic::onCodeCompleted() {
    // Once per game: two swaps landing less than 0.8 s apart, or the blowtorch's own end, would
    // otherwise run the win twice.
    if (phase_ == Phase::Won) return;
    if (phase_ == Phase::TimeUp) {
        // Input is off from the time-out on, so this is a swap tapped before the clock ran out that
        // has just landed: the safe was open in time, and it wins.
        looseLayer_->close();
        // The sound is looked up by name and can be absent, so it is stopped only when found.
        if (const auto lose = morvo::media::SoundFX::getSound(LOSE_SOUND)) lose->stop();
    }
    // Set before the effects below, so that a second completion arriving during them returns at
    // the top.
    phase_ = Phase::Won;
    GlobalSoundManager::playFX("asset.sounds.win");
    mouseCodeDetector_->enabled = false;
    chronoEntity_->stop();
    playCodeCompleteAnimation();
    stopWarn();
    showEscape(false);
    // The player may have the quit question open when the last swap lands.
    if (confirmQuitPopup_) confirmQuitPopup_->hide();
    winMoney();
}

void DorvelLevelLogic::playCodeCompleteAnimation() {
    // Border r lights up 0.4 * r seconds after the win and is done 0.8 seconds later. The money
    // starts at 2.5 seconds, when borders up to r = 4 have finished.
    for (std::size_t r = 0; r < borders_.size(); ++r)
        tweener()
            .chain(borders_[r]->sprite2D())
            .wait(0.4 * static_cast<double>(r))
            .to(0.5, {{"spriteTint", {0xFFFFFF, 1}}})
            .to(0.3, {{"spriteTint", platform::tween::PropertyValue()}});
}

void DorvelLevelLogic::winMoney() {
    delay(2.5, [this] {
        platform::tween::TweenOptions options;
        options.onComplete = [this] { countMoney(); };
        tweener().to(chronoEntity_->node2D(), 0.5, {{"x", 520}, {"y", 260}, {"scaleX", 1.2}, {"scaleY", 1.2}},
                     std::move(options));
    });
}

void DorvelLevelLogic::countMoney() {
    stopWarn();
    // Read before flush() is called on the clock below.
    const std::uint32_t money = chronoEntity_->getMoney();
    // Stays empty outside adventure mode, or when the shop, the product or its article is not
    // there.
    std::optional<std::uint32_t> chance;
    if (isAdventure() && morvo::net::MorvoNet::shop)
        if (auto product = std::dynamic_pointer_cast<morvo::net::UpgradableProduct>(
                morvo::net::MorvoNet::shop->getProductByID("Chance"));
            product && product->article)
            chance = product->article->getUpgrade();
    const auto items = planMoneyItems(money, useSacBonus_, chance);
    const double n = static_cast<double>(items.size());
    chronoEntity_->flush(n * 0.3);
    for (unsigned i = 0; i < items.size(); ++i) flyMoneyItem(items[i], i);
    // Piece i lands 0.9 + 0.3 * i seconds after its launch and has faded 0.8 seconds later. With
    // 10 pieces the last one lands at 3.6 and is gone at 4.4, and the game completes at 4.5.
    // Change the tween times in flyMoneyItem and this delay together.
    delay(n * 0.3 + 1.5, [this] { completeGame(true); });
}

void DorvelLevelLogic::flyMoneyItem(const MoneyItem& item, unsigned index) {
    auto piece = createEntity<morvo::core::Sprite2DEntity>();
    getCloudLayer(LAYER_MONEY)->addChild(piece->sprite2D());
    moneyItems_.push_back(piece);
    const auto& sprite = piece->sprite2D();
    sprite->playAnimation(item.animation);
    sprite->setPosition(CENTER_X, CENTER_Y);
    sprite->setScaleX(0.3);
    sprite->setScaleY(0.3);
    const double angle = NumberUtil::rndMinMax(0, 2 * std::numbers::pi);
    const double distance = NumberUtil::rndMinMax(200, 350);
    const double i = index;
    // Copied because item refers to a list local to countMoney, which no longer exists when the
    // tween calls back.
    const std::uint32_t amount = item.amount;
    tweener()
        .chain(sprite)
        .to(0.1 + 0.1 * i,
            {{"x", CENTER_X + distance * std::cos(angle)},
             {"y", CENTER_Y + distance * std::sin(angle)},
             {"scaleX", {2, 1}},
             {"scaleY", {2, 1}},
             {"rotation", NumberUtil::rndMinMax(-500, 500)}})
        .wait(0.2 * i)
        .call([] { GlobalSoundManager::playFX("asset.sounds.diamant", true); })
        .to(0.8, {{"x", SCORE_X - 50}, {"y", {400, SCORE_Y + 20}}, {"scaleX", {0.3, 2, 0.8}}, {"scaleY", {0.3, 2, 0.8}}})
        .call([this, amount] {
            // Added on landing, so the displayed score climbs piece by piece.
            score_ += amount;
            scoreFieldEntity_->setScore(score_);
        })
        .to(0.8, {{"scaleX", 0.01}, {"scaleY", 0.01}, {"alpha", 0}});
}

void DorvelLevelLogic::completeGame(bool win) {
    messages_.sendMessage(DorvelMessage::GAME_COMPLETE, GameCompleteData{score_, win});
}

void DorvelLevelLogic::showEscape(bool on) {
    // Both parts are tested because this may be called before buildEscapeButton has made them.
    if (btnQuit_) btnQuit_->sprite2D()->setVisible(on);
    if (labelQuit_) labelQuit_->field()->setVisible(on);
}

void DorvelLevelLogic::onOpenEscapePopup() {
    GlobalSoundManager::playFX(morvo::media::MorvoSounds::CLICK);
    if (confirmQuitPopup_) confirmQuitPopup_->pop();
}

}  // namespace game::logic::levels
