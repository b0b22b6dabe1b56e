/*
 * Supplies the standard banner, popups, rack and blowtorch of a level, each a stage entity behind
 * a small interface. A maker creates the entity, puts its node in the game clip, sets it up where
 * needed and returns it wrapped, so the level calls the interface and does not depend on the
 * entity's class.
 */
#include "game/logic/levels/level_extras.hpp"

#include "game/entities/chalumeau_animation_entity.hpp"
#include "game/entities/confirm_quit_entity.hpp"
#include "game/entities/lose_popup_entity.hpp"
#include "game/entities/shop/in_game_shop_entity.hpp"
#include "game/entities/warning_entity.hpp"
#include "game/logic/levels/dorvel_level_logic.hpp"
#include "morvo/core/game_stage.hpp"

namespace game::logic::levels {

namespace {

// Each piece as the level sees it; the piece itself is an entity of the stage, ended by its clear.
class Banner final : public WarningBanner {
public:
    // Shares ownership of the entity, which therefore lives at least as long as the wrapper.
    // Dropping the wrapper does not take the node out of the clip; the same holds for the wrappers
    // below.
    explicit Banner(std::shared_ptr<entities::WarningEntity> e) : e_(std::move(e)) {}
    void open(const std::string& kind) override { e_->open(kind); }

private:
    std::shared_ptr<entities::WarningEntity> e_;
};

class Quit final : public QuitConfirmation {
public:
    explicit Quit(std::shared_ptr<entities::ConfirmQuitEntity> e) : e_(std::move(e)) {}
    void pop() override { e_->pop(); }
    void hide() override { e_->hide(); }

private:
    std::shared_ptr<entities::ConfirmQuitEntity> e_;
};

class Rack final : public BonusRack {
public:
    explicit Rack(std::shared_ptr<entities::shop::InGameShopEntity> e) : e_(std::move(e)) {}
    void show() override { e_->show(); }
    void hide() override { e_->hide(); }

private:
    std::shared_ptr<entities::shop::InGameShopEntity> e_;
};

class Blowtorch final : public BlowtorchEffect {
public:
    explicit Blowtorch(std::shared_ptr<entities::ChalumeauAnimationEntity> e) : e_(std::move(e)) {}
    void startAnimation() override { e_->startAnimation(); }

private:
    std::shared_ptr<entities::ChalumeauAnimationEntity> e_;
};

class Lose final : public LosePopup {
public:
    explicit Lose(std::shared_ptr<entities::LosePopupEntity> e) : e_(std::move(e)) {}
    void open() override { e_->open(); }
    void close() override { e_->close(); }

private:
    std::shared_ptr<entities::LosePopupEntity> e_;
};

// Needs a current stage, and Kind must offer node2D(). The node is already in the clip when the
// caller gets the entity, so any further setup happens there.
template <class Kind>
std::shared_ptr<Kind> make() {
    auto e = morvo::core::GameStageBase::require().createEntity<Kind>();
    morvo::core::GameStage::getClip()->addChild(e->node2D());
    return e;
}

}  // namespace

// Nothing is created until the level calls a maker. All five are filled in, as the level's
// constructor demands, and since they capture nothing, one set can serve any level. These makers
// ignore the level they are given.
LevelExtras LevelExtras::gamePieces() {
    LevelExtras makers;
    makers.makeBonusRack = [](DorvelLevelLogic&) {
        return std::make_shared<Rack>(make<entities::shop::InGameShopEntity>());
    };
    makers.makeWarningBanner = [](DorvelLevelLogic&) {
        auto e = make<entities::WarningEntity>();
        // Keeps the banner's children from being pointer targets while it lies over the safe.
        e->node2D()->mouseChildren = false;
        return std::make_shared<Banner>(std::move(e));
    };
    makers.makeLosePopup = [](DorvelLevelLogic&) {
        auto e = make<entities::LosePopupEntity>();
        // Built up front, so that onTimeComplete only has to open it.
        e->build();
        return std::make_shared<Lose>(std::move(e));
    };
    makers.makeQuitConfirmation = [](DorvelLevelLogic&) {
        return std::make_shared<Quit>(make<entities::ConfirmQuitEntity>());
    };
    makers.makeBlowtorchEffect = [](DorvelLevelLogic&) {
        auto e = make<entities::ChalumeauAnimationEntity>();
        // The same centre that cellScreenPosition measures from, which puts the effect on the
        // middle of the safe.
        e->node2D()->setPosition(DorvelLevelLogic::CENTER_X, DorvelLevelLogic::CENTER_Y);
        return std::make_shared<Blowtorch>(std::move(e));
    };
    return makers;
}

}  // namespace game::logic::levels
