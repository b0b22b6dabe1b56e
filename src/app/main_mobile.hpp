#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/main.hpp"
#include "morvo/main/main_mobile_base.hpp"
#include "morvo/main/splash_picture.hpp"
#include "platform/base/frame_source.hpp"
#include "platform/tween/tweener.hpp"

namespace app {

// The application's entry: shows the splash for two seconds, picks the language, starts the game
// and its request chain, creates the rating prompt, grants the first credits, registers the
// products, and opens the pause overlay when the application leaves the foreground.
class MainMobile : public morvo::main::MainMobileBase {
public:
    static constexpr const char* GAME_ID = "dorvel";
    static constexpr const char* APP_ID = "com.morvogames.dorvel";
    static constexpr double SPLASH_SECONDS = 2;
    static constexpr std::uint32_t NEW_PLAYER_CREDITS = 1600;

    MainMobile(morvo::main::StartupPlatform& platform, FirstScreen firstScreen);
    ~MainMobile() override;

    // "fr" for a system language code holding "fr", else "en".
    static std::string languageOf(const std::string& systemLanguage);

    void removeSplash();
    // The splash while it shows; null once removed.
    const morvo::main::SplashPicture* splash() const { return splash_.get(); }
    // The platform reports that the application left the foreground.
    void onDeactivate();
    // The screen's size changed (pixels): the splash follows it.
    void onResize(int width, int height);

protected:
    std::vector<OverlayMaker> overlayTable() const override;

private:
    std::unique_ptr<morvo::main::SplashPicture> splash_;
    platform::tween::TweenHandle splashDelay_;
    platform::FrameSubscription splashFrames_;
    std::shared_ptr<MainMobile*> alive_;
};

}  // namespace app
