#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/net/shop/product/product_base.hpp"
#include "vexo/morvo/movie_clip_packer/movie_clip_packer.hpp"

namespace morvo::net {
class SimpleProduct;
class SimpleProductPack;
class UpgradableProduct;
}  // namespace morvo::net

namespace platform::raster {
struct TextFormat;
}

namespace screens::shop {

// Packs one text as a frame of its own size: `xShare` of its width lies left of the registration
// point (0 for its left edge, 0.5 for its centre, 1 for its right edge), its top on the point; with
// a wrap width the text is wrapped at it.
void packTextFrame(vexo::morvo::MovieClipPacker& packer, const std::string& frame, const std::string& text,
                   const platform::raster::TextFormat& format, double xShare, double margin, double wrapWidth = 0);

// One row of the shop's list: picture, title, price and what the product's kind adds. Its sprites
// take their frames from the list's cloud (atlas "shop"), so the row must be added under the cloud
// before it is built. It follows its product through "productChanced".
class ProductEntityBase : public morvo::core::Node2DEntity {
public:
    using Packer = vexo::morvo::MovieClipPacker;
    using Sprite = std::shared_ptr<morvo::core::Sprite2DEntity>;

    // The row's hit area, and the selection arrow's two places.
    static constexpr double WIDTH = 521;
    static constexpr double HEIGHT = 117;
    static constexpr double ARROW_IN = 470;
    static constexpr double ARROW_OUT = 520;

    // The text renderers: each packs one styled text as a frame, its registration point where the
    // frame is meant to stand (see each).
    // Komika-Morvo 30, dark; top left.
    static void packTitle(Packer& packer, const std::string& frame, const std::string& text);
    // Open Sans 24, dark, grouped by thousands without the currency sign; top right.
    static void packPrice(Packer& packer, const std::string& frame, std::uint32_t price);
    // Open Sans 24, white, wrapped at the width, lines aligned left; top centre.
    static void packDescription(Packer& packer, const std::string& frame, const std::string& text,
                                double width = 400);
    // Komika-Morvo 20, orange; top left.
    static void packSubtitle(Packer& packer, const std::string& frame, const std::string& text);

    virtual void build(std::shared_ptr<morvo::net::ProductBase> product);
    void rollOver();
    void rollOut();
    void select();
    void unselect();
    void clear() override;

    bool selected() const { return selected_; }
    const Sprite& background() const { return background_; }
    const Sprite& selector() const { return selector_; }

    std::shared_ptr<morvo::net::ProductBase> product;

protected:
    void buildBackground();
    // A frame of the cloud's atlas as a sprite of this row.
    Sprite createSprite(const std::string& frame, double x, double y, bool visible = true);
    // Whether a message is "productChanced" for this row's product.
    bool namesOwnProduct(const std::string& name, const std::any& data) const;
    void subscribeProduct();

    Sprite background_;
    Sprite selector_;
    bool selected_ = false;

    // Where the parts of a row stand.
    static constexpr double PICTURE_X = 62, PICTURE_Y = 58;
    static constexpr double TITLE_X = 125, TITLE_Y = 14;
    static constexpr double LINE2_Y = 58;
    static constexpr double PRICE_X = 455, PRICE_Y = 66;
    static constexpr double ICON_X = 478, ICON_Y = 82;
};

// A countable product: the count on a badge over the picture, or a stamp once bought when it can
// be bought only once.
class SimpleProductEntity : public ProductEntityBase {
public:
    static void packTextures(Packer& shop, Packer& desc, const morvo::net::SimpleProduct& product);

    void build(std::shared_ptr<morvo::net::ProductBase> product) override;
    void onMessage(const std::string& name, const std::any& data) override;
    void clear() override;

    static constexpr double BADGE_X = 100, BADGE_Y = 24;

    const Sprite& title() const { return title_; }
    const Sprite& buyed() const { return buyed_; }
    const Sprite& countBackground() const { return countBackground_; }
    // Hundreds, tens, units.
    std::array<Sprite, 3> digits() const { return {cent_, dix_, unit_}; }

private:
    void updateCount(std::size_t n);

    std::shared_ptr<morvo::net::SimpleProduct> simple_;
    Sprite title_, buyed_, countBackground_, cent_, dix_, unit_;
};

// A pack: title and subtitle, dimmed once a whole pack no longer fits.
class SimpleProductPackEntity : public ProductEntityBase {
public:
    static void packTextures(Packer& shop, Packer& desc, const morvo::net::SimpleProductPack& product);

    void build(std::shared_ptr<morvo::net::ProductBase> product) override;
    void onMessage(const std::string& name, const std::any& data) override;

    const Sprite& title() const { return title_; }
    const Sprite& subtitle() const { return subtitle_; }

private:
    void updateDimming();

    std::shared_ptr<morvo::net::SimpleProductPack> pack_;
    Sprite title_, subtitle_;
};

// The upgradable product: a gauge of the steps bought and the price of the next one.
class UpgradeProductEntity : public ProductEntityBase {
public:
    static void packTextures(Packer& shop, Packer& desc, const morvo::net::UpgradableProduct& product);

    void build(std::shared_ptr<morvo::net::ProductBase> product) override;
    void onMessage(const std::string& name, const std::any& data) override;

    static constexpr double GAUGE_X = 125, GAUGE_Y = 62;

    const Sprite& title() const { return title_; }
    const Sprite& price() const { return price_; }
    const Sprite& morvoz() const { return morvoz_; }
    const Sprite& picto() const { return picto_; }
    const Sprite& gauge() const { return updrade_; }

private:
    void updateDisplay();

    std::shared_ptr<morvo::net::UpgradableProduct> upgradable_;
    Sprite title_, price_, morvoz_, picto_, updrade_;
};

}  // namespace screens::shop
