#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/entities/safe_scene.hpp"
#include "game/model/game_history.hpp"
#include "morvo/components/component_fixture.hpp"
#include "morvo/core/animation/property_sprite_tint.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/stage/stage_host.hpp"
#include "support/headless_gl.hpp"
#include "support/scoped_globals.hpp"
#include "vexo/utils/number_util.hpp"
#include "vexo/utils/random_source.hpp"

namespace game::entities::testing {

// The headless GPU, stage and globals the safe's frame tests draw with: English, the adventure
// mode, the tint property and the score font, a fake audio player and a seeded random source.
// Open it in SetUp, close it in TearDown; the safe scene is cleared first.
class SafeStage : protected morvo::testing::StageHost {
protected:
    explicit SafeStage(std::uint64_t seed) : random(seed) {}

    void openSafeStage(int width, int height) {
        gl = std::make_unique<testsupport::HeadlessGl>(width, height);
        openHost(gl->gpu(), {0, 0, double(width), double(height)});
        stage = std::make_unique<morvo::core::GameStage>(*host,
                                                         std::make_shared<morvo::testing::LoggedScreen>("safe", log));
        platform::audio::setPlayer(&audio);
        globals.onRestore([] { platform::audio::setPlayer(nullptr); });
        morvo::media::SoundFX::reset();
        globals.onRestore(morvo::media::SoundFX::reset);
        morvo::core::PropertySpriteTint::registerProperty();
        morvo::font::MorvoFont::registerFont("MorvoScore", -2, -6);
        globals.set(morvo::net::MorvoNet::lang, "en");
        model::GameHistory::reset(std::string(model::GameHistory::MODE_ADVENTURE));
        vexo::utils::NumberUtil::setSource(&random);
        globals.onRestore([] { vexo::utils::NumberUtil::setSource(nullptr); });
    }
    void closeSafeStage() {
        scene.clear();
        closeStage();
        globals.restore();
        gl.reset();
    }

    std::unique_ptr<testsupport::HeadlessGl> gl;
    testsupport::FrameStepper frames;
    morvo::testing::Log log = std::make_shared<std::vector<std::string>>();
    platform::audio::FakeAudioPlayer audio;
    testsupport::ScopedGlobals globals;
    vexo::utils::SeededRandomSource random;
    SafeScene scene;
};

}  // namespace game::entities::testing
