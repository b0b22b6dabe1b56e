#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "game/dorvel_message.hpp"
#include "game/logic/levels/dorvel_level_logic.hpp"
#include "game/logic/levels/level_extras.hpp"
#include "game/entities/sup_number_entity.hpp"
#include "game/support/code_solver.hpp"
#include "game/support/game_stage_fixture.hpp"
#include "morvo/core/message/message_subscriber.hpp"
#include "morvo/media/sound/global_sound_manager.hpp"
#include "morvo/media/sound/sound_fx.hpp"
#include "morvo/media/sound/sound_loop.hpp"
#include "platform/app/input_events.hpp"
#include "platform/base/clock.hpp"
#include "platform/audio/fake_audio_player.hpp"
#include "vexo/utils/number_util.hpp"
#include "vexo/utils/random_source.hpp"

namespace game::testing {

// A stand-in for each of the level's pieces (banner, popups, rack, blowtorch) that does nothing, so
// a test sees the level's own play.
class InertPiece final : public logic::levels::WarningBanner,
                         public logic::levels::QuitConfirmation,
                         public logic::levels::BonusRack,
                         public logic::levels::BlowtorchEffect,
                         public logic::levels::LosePopup {
public:
    void open(const std::string&) override {}
    void pop() override {}
    void hide() override {}
    void show() override {}
    void startAnimation() override {}
    void open() override {}
    void close() override {}
};

inline logic::levels::LevelExtras inertPieces() {
    logic::levels::LevelExtras pieces;
    const auto piece = [](logic::levels::DorvelLevelLogic&) { return std::make_shared<InertPiece>(); };
    pieces.makeBonusRack = piece;
    pieces.makeWarningBanner = piece;
    pieces.makeLosePopup = piece;
    pieces.makeQuitConfirmation = piece;
    pieces.makeBlowtorchEffect = piece;
    return pieces;
}

// Hears the game screen's messages after the level and keeps their names and data.
class MessageLog : public morvo::core::MessageSubscriber {
public:
    void onMessage(const std::string& name, const std::any& data) override {
        names.push_back(name);
        data_.push_back(data);
        times_.push_back(platform::clock().nowMs());
    }
    // Seconds on the clock since the last message of that name.
    double secondsSince(const std::string& name) const {
        for (std::size_t i = names.size(); i-- > 0;)
            if (names[i] == name) return static_cast<double>(platform::clock().nowMs() - times_[i]) / 1000;
        return 0;
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& m : names) n += m == name;
        return n;
    }
    const std::any& last(const std::string& name) const {
        for (std::size_t i = names.size(); i-- > 0;)
            if (names[i] == name) return data_[i];
        static const std::any none;
        return none;
    }
    std::vector<std::string> names;

private:
    std::vector<std::any> data_;
    std::vector<std::int64_t> times_;
};

// A screen that shows one level as its sub-screen.
class LevelScreen : public morvo::core::GameLogic {
public:
    explicit LevelScreen(std::shared_ptr<logic::levels::DorvelLevelLogic> level) : level(std::move(level)) {}
    void start() override { changeLevel(level); }
    std::shared_ptr<logic::levels::DorvelLevelLogic> level;
};

// One safe level on the recording GPU, with a seeded draw, the sound effects recorded, the
// game's messages logged, and taps given at design-space points the way the platform gives them.
class LevelFixture : public GameStageFixture {
public:
    void SetUp() override {
        GameStageFixture::SetUp();
        // Each is emptied or put back after the stage closes, in the reverse order.
        platform::audio::setPlayer(&player);
        globals.onRestore([] { platform::audio::setPlayer(nullptr); });
        for (void (*reset)() :
             {morvo::media::SoundFX::reset, morvo::media::SoundLoop::reset, morvo::media::GlobalSoundManager::reset}) {
            reset();
            globals.onRestore(reset);
        }
        vexo::utils::NumberUtil::setSource(&random);
        globals.onRestore([] { vexo::utils::NumberUtil::setSource(nullptr); });
        globals.set(morvo::core::PlatformStage::supportsTouchEvents, false);
    }
    // The small tier: the level's rules do not depend on it, and its pictures are a third of the size.
    vexo::geom::Rectangle zone() const override { return {0, 0, 800, 480}; }

    void TearDown() override {
        if (stage) stage->changeGame(std::make_shared<NamedScreen>("after", log));
        level.reset();
        GameStageFixture::TearDown();
    }

    static std::shared_ptr<model::CodeData> codeOf(const std::string& type, unsigned cells, int min, int max) {
        return safeCode(type, cells, min, max);
    }

protected:
    void startLevel(std::shared_ptr<model::CodeData> code, std::uint32_t index = 100) {
        level = std::make_shared<logic::levels::DorvelLevelLogic>(index, std::move(code), pieces);
        stage->changeGame(std::make_shared<LevelScreen>(level));
        logMessages();
    }
    // Logs the game's messages from here on, after every subscriber the screen has made.
    void logMessages() {
        messages = std::make_shared<MessageLog>();
        for (const char* name :
             {game::DorvelMessage::GAME_START, game::DorvelMessage::CODE_COMPLETED,
              game::DorvelMessage::GAME_COMPLETE, game::DorvelMessage::NUMBER_LEFT_CHANGE,
              game::DorvelMessage::SWAP_ANIMATION_START, game::DorvelMessage::SWAP_ANIMATION_COMPLETE,
              game::DorvelMessage::QUIT_GAME, game::DorvelMessage::NUMBER_EXPLODE,
              game::DorvelMessage::TIME_COMPLETE, game::DorvelMessage::CHRONO_START})
            stage->getMessenger().requireMessage(name, messages);
        markSounds();
    }
    void markSounds() { soundMark = player.records().size(); }

    void pointer(platform::app::PointerKind kind, double x, double y) {
        auto* world = stage->world();
        platform::app::PointerEvent e;
        e.kind = kind;
        e.x = x / 1300 * world->stageWidth + gpu.surfaceX();
        e.y = y / 768 * world->stageHeight + gpu.surfaceY();
        host->pointer(e);
    }
    // A tap as a player gives it, some time after the last: the short sounds of the last taps have
    // ended, so a sound that a tap plays again is heard again.
    void tapAt(double x, double y) {
        for (const auto& r : player.records())
            if (r.playing) player.finish(r.id);
        frames.step();
        press(x, y);
        frames.step();
    }
    // The pointer's press and release alone, without a frame after them.
    void press(double x, double y) {
        pointer(platform::app::PointerKind::MouseMove, x, y);
        pointer(platform::app::PointerKind::MouseDown, x, y);
        pointer(platform::app::PointerKind::MouseUp, x, y);
    }
    void tapCell(unsigned ring, unsigned cell) {
        const auto [x, y] = level->cellScreenPosition(ring, cell);
        tapAt(x, y);
    }
    // Seconds of game time, frame by frame.
    void run(double seconds) { frames.step(static_cast<int>(seconds * 60 + 0.5)); }

    // The sounds started since the last mark, by name.
    std::vector<std::string> sounds() const {
        std::vector<std::string> out;
        const auto& records = player.records();
        for (std::size_t i = soundMark; i < records.size(); ++i) out.push_back(records[i].name);
        return out;
    }

    // Plays the solver's moves as taps: the spare first, then each swap, waiting out its flight.
    // Returns the number of moves played.
    std::size_t solve() {
        const auto& sup = level->supNumberEntity();
        const model::NumberData* spare = sup ? sup->getNumberData() : nullptr;
        const auto moves = test::planSolution(*level->codeData(), spare);
        EXPECT_TRUE(moves.has_value()) << "the safe cannot be opened";
        if (!moves) return 0;
        for (const auto& move : *moves) {
            if (move.spare) {
                tapAt(logic::levels::DorvelLevelLogic::CENTER_X + 350, logic::levels::DorvelLevelLogic::CENTER_Y - 200);
                tapCell(move.ring, move.first);
            } else {
                tapCell(move.ring, move.first);
                tapCell(move.ring, move.second);
                run(0.9);
            }
        }
        return moves->size();
    }

    platform::audio::FakeAudioPlayer player;
    std::size_t soundMark = 0;
    vexo::utils::SeededRandomSource random{7};
    // What `startLevel` builds the level's pieces with: a test sets a maker of its own, or the game's.
    logic::levels::LevelExtras pieces = inertPieces();
    std::shared_ptr<logic::levels::DorvelLevelLogic> level;
    std::shared_ptr<MessageLog> messages;
};

}  // namespace game::testing
