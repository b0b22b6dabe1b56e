#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "game/model/game_history.hpp"
#include "morvo/components/component_fixture.hpp"
#include "morvo/core/animation/property_sprite_tint.hpp"
#include "morvo/core/entities/sprite2d_cloud_entity.hpp"
#include "vexo/morvo/vexo_config.hpp"

namespace game::entities::testing {

// The stage on the recording GPU layer with the game's sheets, a silent sound player and a
// message log; the game in adventure mode.
class EntityFixture : public morvo::testing::ComponentFixture {
protected:
    void SetUp() override {
        ComponentFixture::SetUp();
        morvo::core::PropertySpriteTint::registerProperty();
        morvo::font::MorvoFont::registerFont("MorvoScore", -2, -6);
        model::GameHistory::reset(std::string(model::GameHistory::MODE_ADVENTURE));
    }
    void TearDown() override {
        model::GameHistory::reset("");
        ComponentFixture::TearDown();
    }
    // A cloud of the sheet on the stage, for entities that take their frames from it.
    std::shared_ptr<morvo::core::Sprite2dCloudEntity> cloud(const std::string& sheet) {
        auto c = stage->createEntity<morvo::core::Sprite2dCloudEntity>(sheet);
        stage->getContainerSprite()->addChild(c->cloud());
        return c;
    }
    int heard(const std::string& message) const {
        return static_cast<int>(std::count(log->begin(), log->end(), "msg " + message));
    }
    int played(const std::string& sound) const {
        return static_cast<int>(std::count_if(audio.records().begin(), audio.records().end(),
                                              [&](const auto& r) { return r.name == sound; }));
    }
    // Whether the sprite's sheet stands on the named frame.
    static bool shows(const vexo::morvo::SpriteClip& s, const std::string& frame) {
        s.spriteSheet()->update(0);
        return s.spriteSheet()->frame() == s.spriteSheet()->getIndexForFrame(frame);
    }
};

}  // namespace game::entities::testing
