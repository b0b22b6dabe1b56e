#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_cloud_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/core/entities/text_field_entity.hpp"
#include "morvo/core/level_logic.hpp"
#include "morvo/net/shop/article/timer_article.hpp"
#include "morvo/net/shop/product/timer_product.hpp"
#include "morvo/net/shop/shop_message.hpp"
#include "platform/tween/tweenable.hpp"
#include "platform/tween/tweener.hpp"

namespace morvo::components {
class CallToShopEntity;
}

namespace screens::level_select {

class UnlockedCityEntity;
class FlyPopupEntity;
class SubmarinePopupEntity;

// The story map of Europe with its twelve city slots. Interactive, it shows which cities are open,
// the travel wait of a city just opened and the extra cities for sale, and sends
// "onSelectEuropacity" for a city to open. With a city's name it plays that city's opening; with
// "final" the closing panel of the story. Both end with "newLevelUnlocked".
class CitySelectLevelLogic : public morvo::core::LevelLogic {
public:
    static constexpr unsigned SLOT_COUNT = 12;
    static constexpr const char* FINAL = "final";

    struct SlotInfo {
        const char* name;
        double x;
        double y;
        bool isExtra;
        const char* openedBy;
    };
    // The slots in the order of the level table's stories, at their points of the map (1460 x 768).
    static const std::array<SlotInfo, SLOT_COUNT> SLOTS;

    explicit CitySelectLevelLogic(std::optional<std::string> newUnlockedCityName = std::nullopt,
                                  bool isInteractive = true);

    void start() override;
    void onFrame(double delta) override;
    void onMessage(const std::string& name, const std::any& data) override;
    void clear() override;

    double liveBooty() const { return liveBooty_; }
    void liveBooty(double value);

    // What the tests look at.
    struct Slot {
        std::shared_ptr<morvo::core::Sprite2DEntity> sprite;
        std::shared_ptr<morvo::core::Sprite2DEntity> route;
        std::shared_ptr<morvo::core::Node2DEntity> priceContainer;
        std::shared_ptr<morvo::core::TextFieldEntity> priceText;
        std::shared_ptr<UnlockedCityEntity> effect;
    };
    const Slot& slot(unsigned i) const { return slots_[i]; }
    const std::shared_ptr<UnlockedCityEntity>& glow() const { return glow_; }
    // The slot the glow stands on; -1 before it is placed.
    int glowSlot() const { return glowSlot_; }
    int waitingSlot() const { return waitingSlot_; }
    const std::shared_ptr<morvo::core::TextFieldEntity>& countdown() const { return countdownText_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& countdownBackground() const { return countdownBackground_; }
    const std::shared_ptr<FlyPopupEntity>& flyPopup() const { return flyPopup_; }
    const std::shared_ptr<SubmarinePopupEntity>& submarinePopup() const { return submarinePopup_; }
    const std::shared_ptr<morvo::core::Node2DEntity>& finalPanel() const { return panel_; }
    const std::shared_ptr<morvo::core::TextFieldEntity>& gainLine() const { return gainText_; }
    const std::shared_ptr<morvo::components::CallToShopEntity>& shopButton() const { return shopButton_; }
    // The map point of a slot in the design space.
    static double designX(unsigned slot) { return SLOTS[slot].x - 80; }
    static double designY(unsigned slot) { return SLOTS[slot].y; }

private:
    void buildSlot(unsigned i);
    void glowRoutine(unsigned i, bool animate);
    void placeGlow(unsigned i, bool animate);
    void runNewCity(const std::string& name);
    void runFinal();
    void addShopAndBalance();
    void sendLater(double seconds, std::string message, std::any data = {});
    void onProductChanged(const morvo::net::ProductChanged& changed);
    static unsigned previousOrdinary(unsigned i);
    void send(const std::string& name, const std::any& data = {});

    std::optional<std::string> newUnlockedCityName_;
    bool isInteractive_;
    std::shared_ptr<pugi::xml_document> table_;

    std::shared_ptr<morvo::core::Node2DEntity> map_;
    std::shared_ptr<morvo::core::Node2DEntity> mapSpace_;
    std::shared_ptr<morvo::core::Sprite2dCloudEntity> markers_;
    std::array<Slot, SLOT_COUNT> slots_;
    std::shared_ptr<UnlockedCityEntity> glow_;
    int glowSlot_ = -1;
    std::shared_ptr<FlyPopupEntity> flyPopup_;
    std::shared_ptr<SubmarinePopupEntity> submarinePopup_;
    int waitingSlot_ = -1;
    std::shared_ptr<morvo::net::TimerProduct> timerProduct_;
    std::shared_ptr<morvo::net::TimerArticle> timerArticle_;
    std::shared_ptr<morvo::core::TextFieldEntity> countdownText_;
    std::shared_ptr<morvo::core::Sprite2DEntity> countdownBackground_;

    std::shared_ptr<morvo::components::CallToShopEntity> shopButton_;
    std::shared_ptr<morvo::core::Node2DEntity> panel_;
    std::shared_ptr<morvo::core::TextFieldEntity> gainText_;
    std::uint32_t gain_ = 0;
    double liveBooty_ = 0;
    std::uint32_t shownBooty_ = 0;
    std::int64_t shownSeconds_ = -1;
    std::shared_ptr<platform::tween::Tweenable> bootyTarget_;

    // Every timed step of the page, killed when it clears.
    std::vector<platform::tween::TweenHandle> timeline_;
};

}  // namespace screens::level_select
