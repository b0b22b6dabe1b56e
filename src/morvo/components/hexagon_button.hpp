#pragma once

#include <any>
#include <memory>
#include <string>

#include "morvo/core/entities/sprite2d_cloud_entity.hpp"
#include "morvo/core/entities/pointer_messages.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "platform/tween/property_value.hpp"

namespace morvo::components {

// The pictogram button: a hexagon frame with a pictogram on top, drawn as one batch. The pointer
// makes the hexagon pulse and the pictogram nod; a click plays the click sound. Each pointer event
// is relayed as the message its owner names. Made through the stage's createEntity.
class HexagonButton : public core::Sprite2dCloudEntity, public core::PointerMessages {
public:
    using Animation = platform::tween::Properties;

    static constexpr const char* PICTO_ZOOM_MORE = "PictoZoomMore";
    static constexpr const char* PICTO_ZOOM_LESS = "PictoZoomLess";
    static constexpr const char* PICTO_WARNING = "PictoWarning";
    static constexpr const char* PICTO_WAIT = "PictoWait";
    static constexpr const char* PICTO_UNLOCKED = "PictoUnlocked";
    static constexpr const char* PICTO_TWITTER = "PictoTwitter";
    static constexpr const char* PICTO_TURN_RIGHT = "PictoTurnRight";
    static constexpr const char* PICTO_TURN_LEFT = "PictoTurnLeft";
    static constexpr const char* PICTO_STOP = "PictoStop";
    static constexpr const char* PICTO_SOUND = "PictoSound";
    static constexpr const char* PICTO_SETTINGS = "PictoSettings";
    static constexpr const char* PICTO_SCORE = "PictoScore";
    static constexpr const char* PICTO_RELOAD = "PictoReload";
    static constexpr const char* PICTO_PREV = "PictoPrev";
    static constexpr const char* PICTO_PLAY = "PictoPlay";
    static constexpr const char* PICTO_PAUSE = "PictoPause";
    static constexpr const char* PICTO_NEXT = "PictoNext";
    static constexpr const char* PICTO_NETWORK = "PictoNetwork";
    static constexpr const char* PICTO_MUSIC = "PictoMusic";
    static constexpr const char* PICTO_MESSAGE = "PictoMessage";
    static constexpr const char* PICTO_MENU = "PictoMenu";
    static constexpr const char* PICTO_LOCKED = "PictoLocked";
    static constexpr const char* PICTO_HOME = "PictoHome";
    static constexpr const char* PICTO_HELP = "PictoHelp";
    static constexpr const char* PICTO_FULLSCREEN = "PictoFullscreen";
    static constexpr const char* PICTO_FRIENDS = "PictoFriends";
    static constexpr const char* PICTO_FLAG = "PictoFlag";
    static constexpr const char* PICTO_FAVORITE = "PictoFavorite";
    static constexpr const char* PICTO_FACEBOOK = "PictoFacebook";
    static constexpr const char* PICTO_DUEL = "PictoDuel";
    static constexpr const char* PICTO_CLOSE = "PictoClose";
    static constexpr const char* PICTO_CHAT = "PictoChat";
    static constexpr const char* PICTO_AVATAR = "PictoAvatar";
    static constexpr const char* PICTO_MUSIC_CLOSED = "PictoMusicClosed";
    static constexpr const char* PICTO_SOUND_CLOSED = "PictoSoundClosed";
    static constexpr const char* PICTO_CREDITS = "PictoCredits";
    static constexpr const char* PICTO_VALID = "PictoValid";
    static constexpr const char* PICTO_PLAY_NEXT = "PictoPlayNext";
    static constexpr const char* PICTO_SHOP = "PictoShop";

    // The press animations: one property along a path of six values, ending at rest.
    static inline const Animation ANIME_LEFT = {{"x", {-10, 0, -10, 0, -10, 0}}};
    static inline const Animation ANIME_RIGHT = {{"x", {10, 0, 10, 0, 10, 0}}};
    static inline const Animation ANIME_TOP = {{"y", {-10, 0, -10, 0, -10, 0}}};
    static inline const Animation ANIME_CLOCKWISE = {{"rotation", {20, 0, 20, 0, 20, 0}}};
    static inline const Animation ANIME_COUNTERCLOCKWISE = {{"rotation", {-20, 0, -20, 0, -20, 0}}};

    static constexpr double OVER_SECONDS = 1;
    static constexpr double PRESS_SECONDS = 0.6;

    HexagonButton(const std::string& picto, Animation animation, const std::string& background = "Hexagon",
                  const std::string& atlas = "morvo");

    // The batch node: the owner places it (at the hexagon's centre) and adds it to a layer.
    const std::shared_ptr<vexo::morvo::BatchClip>& button() const { return cloud(); }
    // Another pictogram at once, without a tween.
    void setPicto(const std::string& name);
    void setAnimation(Animation animation) { animation_ = std::move(animation); }

    bool isOverlay() const override { return core::Sprite2dCloudEntity::isOverlay(); }
    // Also flags the two sprites, and keeps the button's own channels across level clears when set.
    void isOverlay(bool value) override;

    void onMessage(const std::string& name, const std::any& data) override;

    const std::shared_ptr<core::Sprite2DEntity>& background() const { return background_; }
    const std::shared_ptr<core::Sprite2DEntity>& pictogram() const { return pictogram_; }


private:
    void relay(const std::string& message, const std::any& data);

    std::shared_ptr<core::Sprite2DEntity> background_;
    std::shared_ptr<core::Sprite2DEntity> pictogram_;
    Animation animation_;
};

}  // namespace morvo::components
