#pragma once

#include <any>
#include <memory>
#include <string>

#include "game/entities/time_entity.hpp"
#include "game/entities/transform_entity.hpp"
#include "morvo/components/hexagon_button.hpp"
#include "morvo/core/entities/multi_line_text_field_entity.hpp"
#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "platform/tween/tweener.hpp"

namespace game::entities {

// The time-up popup: a veil, a countdown from 5 to 0 over an offer of 20 more seconds, and a
// close button. Buying the offer hides it; the end of the countdown or the close button plays
// the caught animation, and "quitGame" follows 3 s later, once.
class LosePopupEntity : public morvo::core::Node2DEntity {
public:
    static constexpr const char* SKIP_MORE_TIME = "onClickSkipMoreTime";
    static constexpr double DIGIT_SECONDS = 1.8;
    static constexpr double QUIT_DELAY = 3;

    enum class State { Hidden, Fading, Counting, Caught };

    LosePopupEntity();

    // Makes the parts once; later calls do nothing.
    void build();
    void open();
    // Hides the popup in any state: the countdown, the caught animation and a pending "quitGame"
    // end, and nothing is bought.
    void close();
    void onMessage(const std::string& name, const std::any& data) override;
    void clear() override;

    State state() const { return state_; }
    // The digit on show, or -1 while none is.
    int digit() const { return digit_; }
    bool builded() const { return builded_; }

    const std::shared_ptr<morvo::core::Sprite2DEntity>& veil() const { return veil_; }
    const std::shared_ptr<TransformEntity>& chainH() const { return chainH_; }
    const std::shared_ptr<TransformEntity>& chainV() const { return chainV_; }
    const std::shared_ptr<TransformEntity>& girl() const { return girl_; }
    const std::shared_ptr<morvo::core::MultiLineTextFieldEntity>& caption() const { return caption_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& countdown() const { return countdown_; }
    const std::shared_ptr<TimeEntity>& offer() const { return offer_; }
    const std::shared_ptr<morvo::components::HexagonButton>& closeButton() const { return close_; }

private:
    void showDigit(int n);
    void cancelCountdown();
    void endCountdown();
    void playCaught();
    void killCaught();

    bool builded_ = false;
    State state_ = State::Hidden;
    int digit_ = -1;
    std::shared_ptr<morvo::core::Sprite2DEntity> veil_;
    std::shared_ptr<TransformEntity> chainH_;
    std::shared_ptr<TransformEntity> chainV_;
    std::shared_ptr<TransformEntity> girl_;
    std::shared_ptr<morvo::core::MultiLineTextFieldEntity> caption_;
    std::shared_ptr<morvo::core::Sprite2DEntity> countdown_;
    std::shared_ptr<TimeEntity> offer_;
    std::shared_ptr<morvo::components::HexagonButton> close_;
    platform::tween::TweenHandle pending_;
    platform::tween::TweenHandle quit_;
};

}  // namespace game::entities
