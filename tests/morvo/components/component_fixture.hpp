#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "morvo/core/entities/base_entity.hpp"
#include "morvo/font/morvo_font.hpp"
#include "morvo/media/sound/global_sound_manager.hpp"
#include "morvo/media/sound/sound_fx.hpp"
#include "morvo/media/sound/sound_loop.hpp"
#include "morvo/stage/stage_fixture.hpp"
#include "platform/audio/fake_audio_player.hpp"
#include "vexo/morvo/sprite_clip.hpp"

namespace morvo::testing {

// Logs the bus messages it hears, with their text data when there is some.
class Hears : public core::BaseEntity {
public:
    explicit Hears(Log log) : log(std::move(log)) {}
    void onMessage(const std::string& name, const std::any& data) override {
        std::string line = "msg " + name;
        if (const auto* text = std::any_cast<std::string>(&data)) line += " " + *text;
        log->push_back(line);
    }
    Log log;
};

// The stage fixture with a silent sound player, the fonts of the components registered and a
// listener for messages.
class ComponentFixture : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        platform::audio::setPlayer(&audio);
        globals.onRestore([] { platform::audio::setPlayer(nullptr); });
        media::SoundFX::reset();
        media::SoundLoop::reset();
        globals.onRestore([] {
            media::SoundFX::reset();
            media::SoundLoop::reset();
        });
        font::MorvoFont::registerFont("MorvoGradient", -6, -10);
        font::MorvoFont::registerFont("MorvoSmall", -2, -6);
    }
    std::shared_ptr<Hears> hear(std::initializer_list<const char*> names, bool keep = false) {
        auto h = stage->createEntity<Hears>(log);
        for (const char* n : names) h->requireMessage(n, keep);
        return h;
    }
    // Steps frames of 1/60 s until about `seconds` have passed.
    void stepSeconds(double seconds) { frames.step(static_cast<int>(seconds * 60 + 0.5)); }

    // The frame index a sprite shows, and the index of a frame name in its sheet.
    static unsigned shownFrame(const vexo::morvo::SpriteClip& s) { return s.spriteSheet()->frame(); }
    static unsigned frameOf(const vexo::morvo::SpriteClip& s, const std::string& name) {
        return s.spriteSheet()->getIndexForFrame(name);
    }

    platform::audio::FakeAudioPlayer audio;
};

}  // namespace morvo::testing
