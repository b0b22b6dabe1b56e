#pragma once

#include <any>
#include <memory>
#include <string>

#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/core/entities/text_field_entity.hpp"
#include "morvo/net/shop/product/simple_product.hpp"

namespace game::entities::shop {

// A bonus button of the rack, bound to a countable product of the shop: it shows the owned count
// or the price, uses an owned bonus or buys one at a tap, and is then spent. Taps are off during a
// swap. Each kind adds when its bonus is available and what it announces.
class BonusEntityBase : public morvo::core::Node2DEntity {
public:
    static constexpr const char* SHEET = "bonusShop";
    static constexpr std::uint32_t DESC_TINT = 0x390B25;
    static constexpr double DESC_IN_X = -600;
    static constexpr double DESC_OUT_X = -190;

    BonusEntityBase();

    void buildProduct(std::shared_ptr<morvo::net::SimpleProduct> product);
    void toggleDesc();
    void showDesc();
    void closeDesc();
    void onMessage(const std::string& name, const std::any& data) override;
    void clear() override;

    // Whether a tap would be taken now.
    bool takesTaps() const { return takesTaps_; }
    bool used() const { return used_; }
    bool descOpened() const { return descOpned_; }
    // The private message a tap on the button sends.
    const std::string& clickMessage() const { return clickMessage_; }

    const std::shared_ptr<morvo::net::SimpleProduct>& product() const { return product_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& background() const { return background_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& picto() const { return picto_; }
    const std::shared_ptr<morvo::core::TextFieldEntity>& priceField() const { return priceField_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& morvoz() const { return morvoz_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& backgroundCount() const { return backgroundCount_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& desc() const { return desc_; }

protected:
    // The registered product of that id; raises when the shop has none of this kind.
    static std::shared_ptr<morvo::net::SimpleProduct> productOf(const std::string& id);
    void setDesc(const std::string& name);
    // Uses an owned bonus, else buys one and uses it, else plays the error sound.
    virtual void tryToBuy();
    virtual void activate();
    void updatePriceDisplay();
    // Whether the bonus can be used at the end of a swap; the base: until it is used.
    virtual bool available() const { return !used_; }
    void setTakesTaps(bool on) { takesTaps_ = on; }

    std::shared_ptr<morvo::net::SimpleProduct> product_;
    std::shared_ptr<morvo::core::Sprite2DEntity> background_;
    std::shared_ptr<morvo::core::Sprite2DEntity> picto_;
    std::shared_ptr<morvo::core::TextFieldEntity> priceField_;
    std::shared_ptr<morvo::core::Sprite2DEntity> morvoz_;
    std::shared_ptr<morvo::core::Sprite2DEntity> overActivatedEffect_;
    std::shared_ptr<morvo::core::Sprite2DEntity> backgroundCount_;
    bool used_ = false;

private:
    std::shared_ptr<morvo::core::Sprite2DEntity> desc_;
    bool descOpned_ = false;
    bool takesTaps_ = true;
    std::string overMessage_;
    std::string outMessage_;
    std::string clickMessage_;
};

}  // namespace game::entities::shop
