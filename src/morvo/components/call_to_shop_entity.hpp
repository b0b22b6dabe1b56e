#pragma once

#include <memory>

#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"

namespace morvo::components {

// The shop button of the home screen and the story map: a disc with a pulsing pictogram. A tap
// sends CALL_TO_SHOP_MESSAGE; whoever shows the button listens and goes to the shop. Its atlas is
// packed at the first button and kept across screens.
class CallToShopEntity : public core::Node2DEntity {
public:
    static constexpr const char* CALL_TO_SHOP_MESSAGE = "callToShopMessage";

    CallToShopEntity();

    void clear() override;

    const std::shared_ptr<core::Sprite2DEntity>& background() const { return background_; }
    const std::shared_ptr<core::Sprite2DEntity>& picto() const { return picto_; }

private:
    static constexpr const char* ATLAS = "callToShop";

    static void packAtlas();
    void pulse();

    std::shared_ptr<core::Sprite2DEntity> background_;
    std::shared_ptr<core::Sprite2DEntity> picto_;
    std::shared_ptr<CallToShopEntity*> alive_;
};

}  // namespace morvo::components
