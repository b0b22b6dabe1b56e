#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "game/entities/shop/bonus_entity_base.hpp"
#include "game/entities/shop/brouilleur_entity.hpp"
#include "game/entities/shop/chalumeau_entity.hpp"
#include "game/entities/shop/sac_entity.hpp"
#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"

namespace game::entities::shop {

// The bonus rack of a story game: the bonus buttons slide in at the left edge as they become
// available and stack from the bottom up under a help button; icons of the bonuses in force stand
// on the right. Driven by the game screen's messages and the level's show and hide.
class InGameShopEntity : public morvo::core::Node2DEntity {
public:
    static constexpr const char* SHEET = "bonusShop";
    static constexpr double startY = 650;
    static constexpr double stepY = -144;
    static constexpr double openedX = 100;
    static constexpr double closedX = -150;
    static constexpr const char* OPEN_HELP = "onOpenInGameShopHelp";

    InGameShopEntity();

    // Packs the rack's art into the sheet "bonusShop" (once per game).
    static void packAtlas();

    void show();
    void hide();
    void onFrame(double delta) override;
    void onMessage(const std::string& name, const std::any& data) override;
    void clear() override;

    const std::shared_ptr<BrouilleurEntity>& brouilleur() const { return brouilleur_; }
    const std::shared_ptr<ChalumeauEntity>& chalumeau() const { return chalumeau_; }
    const std::shared_ptr<SacEntity>& sac() const { return sac_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& btnHelp() const { return btnHelp_; }
    const std::shared_ptr<morvo::core::Node2DEntity>& container() const { return container_; }
    const std::vector<std::shared_ptr<BonusEntityBase>>& displayedBonus() const { return displayedBonus_; }
    const std::vector<std::shared_ptr<morvo::core::Sprite2DEntity>>& activeIcons() const { return activeIcons_; }

private:
    void displayBonus(const std::shared_ptr<BonusEntityBase>& bonus);
    void removeBonus(const std::shared_ptr<BonusEntityBase>& bonus);
    void addActiveBonus(const std::string& name);

    std::shared_ptr<morvo::core::Node2DEntity> container_;
    std::shared_ptr<morvo::core::Sprite2DEntity> btnHelp_;
    std::shared_ptr<BrouilleurEntity> brouilleur_;
    std::shared_ptr<ChalumeauEntity> chalumeau_;
    std::shared_ptr<SacEntity> sac_;
    double activeBonusY_ = 200;
    std::vector<std::shared_ptr<BonusEntityBase>> displayedBonus_;
    std::vector<std::shared_ptr<morvo::core::Sprite2DEntity>> activeIcons_;
};

}  // namespace game::entities::shop
