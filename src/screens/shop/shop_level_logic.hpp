#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_cloud_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/core/game_logic.hpp"
#include "morvo/core/level_logic.hpp"
#include "morvo/core/platform_stage.hpp"
#include "morvo/net/shop/product/product_base.hpp"

namespace vexo::display {
class Quad2D;
}
namespace vexo::morvo {
class MovieClipPacker;
}
namespace morvo::components {
class MyAccountEntity;
}

namespace screens::shop {

class MobileTab;
class ProductEntityBase;
class ProductDetailEntityBase;

// The shop screen's one sub-screen: the scrolling list of products on the left, the selected
// product's pane on the right, the balance, the way back and the tab bar.
class ShopLevelLogic : public morvo::core::LevelLogic {
public:
    enum class ScrollType { SCROLL_BY_CURSOR, SCROLL_BY_LIST };

    static inline const std::array<const char*, 7> PRODUCTS = {
        "Brouilleur", "PackBrouilleur", "Chalumeau", "PackChalumeau", "Sac", "PackSac", "Chance"};

    static constexpr double LIST_X = 148, LIST_Y = 60;
    static constexpr double ROW_SPACING = 124;
    static constexpr double TRACK = 400;  // T
    static constexpr double THUMB_X = -12;
    static constexpr double DETAIL_X = 940, DETAIL_Y = 150;
    static constexpr double WHEEL_STEP = 10;

    explicit ShopLevelLogic(std::shared_ptr<morvo::core::GameLogic> redirectTo);

    void start() override;
    void onMessage(const std::string& name, const std::any& data) override;
    void onFrame(double delta) override;
    void clear() override;

    // The rows' offset L and the thumb's position B in the list's cloud.
    double listOffset() const;
    double thumbPosition() const;
    // V = T + H, H the thumb's current height; C = 124 x the rows shown.
    double windowHeight() const;
    double scrollContentHeight() const { return scrollContentHeight_; }
    bool scrollPressed() const { return scrollPressed_; }

    const std::vector<std::shared_ptr<ProductEntityBase>>& rows() const { return bonusListItems_; }
    const std::shared_ptr<ProductEntityBase>& selectedRow() const { return selectedProductEntity_; }
    const std::shared_ptr<ProductDetailEntityBase>& currentDetail() const { return currentDetail_; }
    const std::shared_ptr<morvo::core::Sprite2dCloudEntity>& itemList() const { return itemList_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& scrollBar() const { return scrollBar_; }
    const std::shared_ptr<MobileTab>& mobileTab() const { return mobileTab_; }

private:
    void initMaterials();
    void createProductList();
    void createNumbers(vexo::morvo::MovieClipPacker& shop);
    void createOtherLabels(vexo::morvo::MovieClipPacker& shop);
    void showDetail(const std::shared_ptr<morvo::net::ProductBase>& product);
    void displayList(const std::vector<std::shared_ptr<ProductEntityBase>>& rows);
    void hideAllItemList();
    void showOnlyBonus();
    void onMouseWheel(double delta);
    void _onMouseUp(const platform::app::PointerEvent& event);
    // A sprite of the "shop" atlas on the screen's container.
    std::shared_ptr<morvo::core::Sprite2DEntity> addShopSprite(const std::string& frame, double x, double y);
    // The pointer's vertical position in the list's coordinates (p).
    double pointerY() const;
    void startDrag(ScrollType type);
    void endDrag();
    void setListOffset(double l);
    void setThumbPosition(double b);
    // The offset's lowest value, V - C; 0 when the rows fit in the window.
    double lowestOffset() const;

    std::shared_ptr<morvo::core::GameLogic> redirectTo_;
    std::shared_ptr<morvo::core::Sprite2dCloudEntity> itemList_;
    std::shared_ptr<morvo::core::Node2DEntity> contentItemList_;
    std::vector<std::shared_ptr<ProductEntityBase>> bonusListItems_;
    std::shared_ptr<morvo::core::Sprite2DEntity> scrollBar_;
    double scrollContentHeight_ = 0;
    bool scrollPressed_ = false;
    ScrollType scrollType_ = ScrollType::SCROLL_BY_LIST;
    double scrollPressY_ = 0;
    double startPressListY_ = 0;
    std::shared_ptr<ProductEntityBase> selectedProductEntity_;
    std::shared_ptr<ProductDetailEntityBase> currentDetail_;
    std::shared_ptr<morvo::components::MyAccountEntity> myAccountEntity_;
    std::shared_ptr<MobileTab> mobileTab_;
    std::shared_ptr<vexo::display::Quad2D> backdrop_;
    morvo::core::PlatformStage::Id wheelListener_ = 0;
    morvo::core::PlatformStage::Id releaseListener_ = 0;
};

// The shop screen, which goes back to the screen it was given.
class ShopGameLogic : public morvo::core::GameLogic {
public:
    explicit ShopGameLogic(std::shared_ptr<morvo::core::GameLogic> redirectTo);
    void start() override;

private:
    std::shared_ptr<morvo::core::GameLogic> redirectTo_;
};

// Fills in the screen factory's maker of the shop.
void linkShopScreen();

}  // namespace screens::shop
