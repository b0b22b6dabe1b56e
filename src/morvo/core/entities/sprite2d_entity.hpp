#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "morvo/core/entities/base_entity.hpp"
#include "morvo/core/entities/pointer_messages.hpp"
#include "vexo/materials/texture/texture_atlas.hpp"
#include "vexo/morvo/sprite_clip.hpp"

namespace morvo::core {

// An entity whose view is one sprite of a sheet, named by an asset name ("sheet.animation"). With
// its pointer reactions on, taps, presses and the pointer entering or leaving become messages.
class Sprite2DEntity : public BaseEntity, public PointerMessages {
public:
    using AtlasPtr = std::shared_ptr<vexo::materials::texture::ASpriteSheetBase>;

    // Without a name the sprite has no texture and no sheet until it is put under a batch or cloud.
    explicit Sprite2DEntity(const std::string& name = "");
    ~Sprite2DEntity() override;

    bool useStageScale() const;
    void useStageScale(bool value);
    bool requireMouse() const { return requireMouse_; }
    // Switching on twice subscribes once.
    void requireMouse(bool value);
    // The entity's own copy of its sheet's atlas; null without a name.
    const AtlasPtr& atlas() const { return atlas_; }
    const std::shared_ptr<vexo::morvo::SpriteClip>& sprite2D() const { return sprite_; }
    // The asset name it was built with ("" without one).
    const std::string& assetName() const { return assetName_; }
    void clear() override;


protected:
    void initialize(bool ready = false) override;
    // Hook called with a `MouseMessage` state before its message goes out.
    virtual void onMouse(const std::string& state);

    std::shared_ptr<vexo::morvo::SpriteClip> sprite_;
    AtlasPtr atlas_;

private:
    void react(const char* state, bool cursor, bool hand, const std::string& message, const std::any& data);

    bool requireMouse_ = false;
    std::string assetName_;
    std::vector<vexo::display::Node2D::ListenerId> listeners_;
};

}  // namespace morvo::core
