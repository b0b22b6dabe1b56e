#pragma once

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/net/shop/product/product_base.hpp"
#include "platform/tween/tweener.hpp"

namespace morvo::net {
class SimpleProduct;
class SimpleProductPack;
class UpgradableProduct;
}  // namespace morvo::net

namespace screens::shop {

// The pane on the right of the shop: the selected product large, its description and the button
// that buys it, with the price below. Its sprites have sheets of their own ("shop" and
// "productDesc"), so the pane is a plain node of the screen.
class ProductDetailEntityBase : public morvo::core::Node2DEntity {
public:
    using Sprite = std::shared_ptr<morvo::core::Sprite2DEntity>;

    static constexpr double DESC_Y = 70;
    static constexpr double BUTTON_Y = 400;
    static constexpr double PICTURE_SCALE = 1.6;

    virtual void build(std::shared_ptr<morvo::net::ProductBase> product);
    // Called by the screen before it drops the pane.
    virtual void clearDetail() {}
    void onMessage(const std::string& name, const std::any& data) override;
    void clear() override;

    const Sprite& buyButton() const { return buyButton_; }
    const Sprite& price() const { return price_; }
    const Sprite& morvoz() const { return morvoz_; }
    virtual const Sprite& label() const = 0;

protected:
    // A sprite of an asset ("sheet.frame") in the pane's node.
    Sprite createSprite(const std::string& asset, double x, double y);
    // The picture and the product's description (x 0), then the button, its label and the price.
    void buildCommon(const std::string& id, const std::string& picture, const std::string& label,
                     const std::string& price);
    // The kind's purchase: true when it was made.
    virtual bool purchase() = 0;
    // False once the product is at its limit: the pane then sells nothing more.
    virtual bool onSale() const = 0;
    virtual void updateDisplay() = 0;
    void animateBuyButton();
    // Shows or hides the button, its label, the price and the credit icon; hiding first ends the
    // button's animation, whose fade back would show them again.
    void showSale(bool on);

    Sprite buyButton_;
    Sprite price_;
    Sprite morvoz_;
    Sprite labelSprite_;

private:
    void onClick();

    std::vector<Sprite> sprites_;
    std::string overMessage_;
    std::string outMessage_;
    std::string clickMessage_;
};

// The two kinds that sell one thing a tap (an article, a pack): the same pane, its button shown
// while the product sells more.
template <class Product>
class OneBuyDetail : public ProductDetailEntityBase {
public:
    void build(std::shared_ptr<morvo::net::ProductBase> product) override;
    const Sprite& label() const override { return buyLabel_; }

protected:
    bool purchase() override;
    void updateDisplay() override { showSale(onSale()); }

    std::shared_ptr<Product> product_;

private:
    Sprite& buyLabel_ = labelSprite_;
};

extern template class OneBuyDetail<morvo::net::SimpleProduct>;
extern template class OneBuyDetail<morvo::net::SimpleProductPack>;

class SimpleProductDetail : public OneBuyDetail<morvo::net::SimpleProduct> {
protected:
    bool onSale() const override;
};

class SimpleProductPackDetail : public OneBuyDetail<morvo::net::SimpleProductPack> {
protected:
    bool onSale() const override;
};

// Buys the next step; a row of the steps shows the one that the button buys.
class UpgradeProductDetail : public ProductDetailEntityBase {
public:
    static constexpr double STEP_PICTURE_Y = 250;
    static constexpr double STEP_TEXT_Y = 300;
    static constexpr double STEP_SPACING = 120;

    void build(std::shared_ptr<morvo::net::ProductBase> product) override;
    const Sprite& label() const override { return buttonLabel_; }
    // Per step, its picture and its short description.
    const std::vector<std::pair<Sprite, Sprite>>& stepItems() const { return stepItems_; }

protected:
    bool purchase() override;
    bool onSale() const override;
    void updateDisplay() override;

private:
    std::shared_ptr<morvo::net::UpgradableProduct> product_;
    Sprite& buttonLabel_ = labelSprite_;
    std::vector<std::pair<Sprite, Sprite>> stepItems_;
};

}  // namespace screens::shop
