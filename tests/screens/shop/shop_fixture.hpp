#pragma once

#include "morvo/net/shop/product/simple_product.hpp"
#include "morvo/net/shop/product/simple_product_pack.hpp"
#include "morvo/net/shop/product/upgradable_product.hpp"
#include "screens/screen_fixture.hpp"
#include "screens/shop/mobile_tab.hpp"
#include "screens/shop/product_details.hpp"
#include "screens/shop/product_entities.hpp"
#include "screens/shop/shop_level_logic.hpp"

namespace screens::testing {

using shop::ShopLevelLogic;

// The shop screen opened from a screen it goes back to.
class ShopFixture : public ScreenFixture {
protected:
    void openShop() {
        back = std::make_shared<HostScreen>("back");
        level = std::make_shared<ShopLevelLogic>(back);
        first->show(level);
        step();
    }
    const std::shared_ptr<shop::ProductEntityBase>& row(std::size_t i) { return level->rows().at(i); }
    // The design point at the middle of row i as it stands now.
    double rowY(std::size_t i) const {
        return ShopLevelLogic::LIST_Y + level->listOffset() + ShopLevelLogic::ROW_SPACING * static_cast<double>(i) + 58;
    }
    // Scrolls the row into the window first when it lies beneath the footer.
    void selectRow(std::size_t i) {
        if (rowY(i) > 600) {
            host->wheel(-100);
            step();
        }
        click(ShopLevelLogic::LIST_X + 260, rowY(i));
        step();
    }
    void tapBuy() {
        click(ShopLevelLogic::DETAIL_X, ShopLevelLogic::DETAIL_Y + shop::ProductDetailEntityBase::BUTTON_Y);
        step();
    }
    // Lets the button's animation end and the sounds die away.
    void settle() {
        stepSeconds(1.6);
        finishSounds();
    }
    // The count a simple row shows with its digits (-1 when its badge is hidden).
    static int shownCount(const shop::SimpleProductEntity& row) {
        if (!row.countBackground()->sprite2D()->visible()) return -1;
        int n = 0;
        for (const auto& digit : row.digits()) {
            const auto& s = *digit->sprite2D();
            if (!s.visible()) continue;
            for (int d = 0; d < 10; ++d)
                if (shows(s, "num" + std::to_string(d))) n = n * 10 + d;
        }
        return n;
    }
    // The pane's price as drawn: the frame it shows, when it is shown.
    std::string panePrice(const std::string& id) {
        const auto& price = *level->currentDetail()->price()->sprite2D();
        if (!drawn(price)) return "hidden";
        for (const std::string& frame : {"price" + id, "priceStep0" + id, "priceStep1" + id, "priceStep2" + id})
            if (shows(price, frame)) return frame;
        return "?";
    }
    // Whether a tap can reach the pane's button.
    bool buttonTappable() {
        const auto& button = *level->currentDetail()->buyButton()->sprite2D();
        return drawn(button);
    }

    std::shared_ptr<HostScreen> back;
    std::shared_ptr<ShopLevelLogic> level;
};

}  // namespace screens::testing
