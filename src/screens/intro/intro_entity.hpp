#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "morvo/core/animation/flash_timeline_animation_base.hpp"
#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "platform/tween/tweener.hpp"
#include "screens/intro/slide_entity.hpp"

namespace screens::intro {

// The intro's backdrop and its sequence of slides: each slide drops in, plays its page and falls
// away as the next rises; after the last, `completeMessage` goes out.
class IntroEntity : public morvo::core::Node2DEntity {
public:
    static constexpr const char* SLIDE_COMPLETE = "IntroSlideComplete";
    // What `completeMessage` is unless told otherwise.
    static constexpr const char* COMPLETE = "onIntroComplete";

    explicit IntroEntity(std::uint32_t backgroundColor);

    std::string completeMessage = COMPLETE;

    void addAnimationSlide(std::shared_ptr<morvo::core::FlashTimelineAnimationBase> animation);
    void startIntro();

    void onMessage(const std::string& name, const std::any& data) override;
    void clear() override;

    const std::vector<std::shared_ptr<SlideEntity>>& slides() const { return slides_; }
    unsigned currentIndex() const { return currentIndex_; }
    const std::shared_ptr<SlideEntity>& currentSlide() const { return currentSlide_; }
    const std::shared_ptr<vexo::morvo::Node2DClip>& slideContainer() const { return slideContainer_; }

private:
    void playSlide();

    std::vector<std::shared_ptr<SlideEntity>> slides_;
    unsigned currentIndex_ = 0;
    std::shared_ptr<SlideEntity> currentSlide_;
    std::shared_ptr<SlideEntity> previousSlide_;
    std::shared_ptr<vexo::morvo::Node2DClip> slideContainer_;
    std::shared_ptr<morvo::core::Sprite2DEntity> leftShade_;
    std::shared_ptr<morvo::core::Sprite2DEntity> rightShade_;
    std::uint32_t backgroundColor_;
    platform::tween::TweenHandle ending_;
};

}  // namespace screens::intro
