#pragma once

#include <any>
#include <memory>
#include <string>

#include "morvo/components/hexagon_button.hpp"
#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/core/entities/text_field_entity.hpp"
#include "morvo/net/shop/article/timer_article.hpp"
#include "morvo/net/shop/product/simple_product.hpp"
#include "morvo/net/shop/product/timer_product.hpp"
#include "platform/raster/art.hpp"
#include "platform/tween/tweener.hpp"

namespace screens::level_select {

// What both story popups share: the dimmer that swallows taps, the panel, the buy button with its
// label and price, the credit icon and the close button, all drawn from one run-time sheet.
class ShopPopupBase : public morvo::core::Node2DEntity {
public:
    static constexpr double FADE_SECONDS = 0.8;

    void onMessage(const std::string& name, const std::any& data) override;
    void clear() override;

    bool isOpen() const { return node2D()->visible(); }
    virtual void close();

    const std::shared_ptr<morvo::core::Sprite2DEntity>& buyButton() const { return buyButton_; }
    const std::shared_ptr<morvo::core::TextFieldEntity>& price() const { return price_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& creditIcon() const { return creditIcon_; }
    const std::shared_ptr<morvo::components::HexagonButton>& closeButton() const { return closeButton_; }
    // Its private tap message (for tests and the pointer).
    const std::string& buyMessage() const { return buyButton_->autoSendMouseClickMessage; }

protected:
    // Packs the sheet (the shared symbols and the panel with its texts) and builds the parts.
    void build(const std::string& sheet, const std::string& buyKey, const std::string& closeMessage);
    void show();
    void placePrice(std::uint32_t price, double iconGap);
    virtual void purchase() = 0;
    // The product whose change closes the popup.
    virtual const morvo::net::ProductBase* product() const = 0;
    // The panel symbol with its texts filled in.
    virtual std::shared_ptr<const platform::raster::Art> panel() = 0;

    std::string sheet_;
    std::string closeMessage_;
    std::shared_ptr<morvo::core::Sprite2DEntity> dimmer_;
    std::shared_ptr<morvo::core::Sprite2DEntity> background_;
    std::shared_ptr<morvo::core::Sprite2DEntity> buyButton_;
    std::shared_ptr<morvo::core::TextFieldEntity> buyLabel_;
    std::shared_ptr<morvo::core::TextFieldEntity> price_;
    std::shared_ptr<morvo::core::Sprite2DEntity> creditIcon_;
    std::shared_ptr<morvo::components::HexagonButton> closeButton_;
    platform::tween::TweenHandle fade_;
};

// The travel popup: the time left of a city's travel wait, and the offer to end it for credits.
class FlyPopupEntity : public ShopPopupBase {
public:
    static constexpr const char* SHEET = "flyShop";
    static constexpr const char* CLOSE_MESSAGE = "onCloseBuyFlyPopup";

    // The product holds the running wait; the city id names the city in the text (in the
    // player's language).
    FlyPopupEntity(std::shared_ptr<morvo::net::TimerProduct> timerProduct, std::string cityName);

    void open();
    void close() override;
    void onFrame(double delta) override;

    const std::string& cityName() const { return cityName_; }
    const std::shared_ptr<morvo::core::TextFieldEntity>& timeLeft() const { return timeLeft_; }
    // The first paragraph as the panel shows it.
    const std::string& firstParagraph() const { return desc1_; }

protected:
    void purchase() override;
    const morvo::net::ProductBase* product() const override { return timerProduct_.get(); }
    std::shared_ptr<const platform::raster::Art> panel() override;

private:
    void showTimeLeft();

    std::shared_ptr<morvo::net::TimerProduct> timerProduct_;
    std::shared_ptr<morvo::net::TimerArticle> article_;
    std::string cityName_;
    std::string desc1_;
    double titleHeight_ = 0;
    double desc1Height_ = 0;
    std::shared_ptr<morvo::core::TextFieldEntity> timeLeft_;
    std::int64_t shownSeconds_ = -1;
};

// The extra-city popup: the offer to buy an extra city for credits; it serves either extra city.
class SubmarinePopupEntity : public ShopPopupBase {
public:
    static constexpr const char* SHEET = "submarineShop";
    static constexpr const char* CLOSE_MESSAGE = "onCloseBuySubmarinePopup";

    SubmarinePopupEntity();

    void open(std::shared_ptr<morvo::net::SimpleProduct> product);

    const std::shared_ptr<morvo::net::SimpleProduct>& extraCity() const { return product_; }

protected:
    void purchase() override;
    const morvo::net::ProductBase* product() const override { return product_.get(); }
    std::shared_ptr<const platform::raster::Art> panel() override;

private:
    std::shared_ptr<morvo::net::SimpleProduct> product_;
};

}  // namespace screens::level_select
