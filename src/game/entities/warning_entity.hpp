#pragma once

#include <array>
#include <memory>
#include <string>

#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/core/entities/text_field_entity.hpp"

namespace game::entities {

// The police radio banner: a strip that drops from the top with a microphone and plays three radio
// lines, the police call or the answer to the scrambler bonus. It hears and sends nothing.
class WarningEntity : public morvo::core::Node2DEntity {
public:
    static constexpr const char* WARNING_FROM_POLICE = "fromPlice";
    static constexpr const char* WARNING_FROM_HACK = "fromHack";
    static constexpr double REST_Y = -300;

    using Lines = std::array<std::string, 3>;

    WarningEntity();

    // Plays the banner once for "fromPlice" or "fromHack"; a new call starts over.
    void open(const std::string& kind);
    // The three lines a kind shows, given whether the police were called before.
    static Lines linesFor(const std::string& kind, bool policeCalled);

    bool policeCalled() const { return policeCalled_; }
    void onFrame(double delta) override;
    void clear() override;

    const std::shared_ptr<morvo::core::Sprite2DEntity>& background() const { return background_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& microphone() const { return microphone_; }
    const std::shared_ptr<morvo::core::Sprite2DEntity>& waves() const { return waves_; }
    const std::shared_ptr<morvo::core::TextFieldEntity>& field() const { return field_; }

private:
    void showLines();
    void killAll();

    std::shared_ptr<morvo::core::Sprite2DEntity> background_;
    std::shared_ptr<morvo::core::Sprite2DEntity> microphone_;
    std::shared_ptr<morvo::core::TextFieldEntity> field_;
    std::shared_ptr<morvo::core::Sprite2DEntity> waves_;
    bool policeCalled_ = false;
    Lines lines_;
};

}  // namespace game::entities
