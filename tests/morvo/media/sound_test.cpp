/*
 * Runs the effect, music and mute logic against a fake player that records playbacks, so tests
 * read volumes, options and stop marks instead of hearing sound. Calls enter through
 * GlobalSoundManager or directly through SoundFX and SoundLoop and end at the player, while time
 * is moved by stepping frames. Sounds, mute switches and the tweener are shared statics, so the
 * fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "morvo/media/sound/global_sound_manager.hpp"
#include "morvo/media/sound/morvo_sounds.hpp"
#include "morvo/media/sound/sound_fx.hpp"
#include "morvo/media/sound/sound_loop.hpp"
#include "platform/audio/fake_audio_player.hpp"
#include "platform/tween/tweener.hpp"
#include "support/frames.hpp"

namespace morvo::media {
namespace {

using platform::audio::FakeAudioPlayer;

class SoundTest : public ::testing::Test {
protected:
    // The fake is installed before the resets, and in the destructor removed after them, so the
    // resets run with the fake in place.
    SoundTest() {
        platform::audio::setPlayer(&player_);
        resetAll();
    }
    ~SoundTest() override {
        resetAll();
        platform::audio::setPlayer(nullptr);
    }
    static void resetAll() {
        SoundFX::reset();
        SoundLoop::reset();
        GlobalSoundManager::reset();
        // A test may leave the tweener held, as the cross-fade test does; the hold is lifted here
        // so it cannot freeze the next test.
        platform::tween::tweener().resumeAll();
        platform::tween::tweener().killAll();
    }
    // Steps frames of 1/60 s until `ms` have passed.
    void stepMs(int ms) { stepper_.step(ms * 60 / 1000); }

    // Needs at least one record, since back() on an empty list is undefined.
    const FakeAudioPlayer::Record& last() const { return player_.records().back(); }

    testsupport::FrameStepper stepper_;
    FakeAudioPlayer player_;
};

TEST_F(SoundTest, EveryNamedSoundIsEmbeddedAndPlays) {
    const std::vector<std::string> names = {
        MorvoSounds::WARN, MorvoSounds::LOCKED, MorvoSounds::CLICK, MorvoSounds::CLICK_PLAY,
        MorvoSounds::SCORE_INC, MorvoSounds::PAGE_SWAP, MorvoSounds::MULTIPLICATOR_TIME_DOWN,
        MorvoSounds::TRANSITION, MorvoSounds::TRANSACTION_OK, MorvoSounds::TRANSACTION_ERROR,
        "asset.sounds.loop", "asset.sounds.init_coffre", "asset.sounds.win", "asset.sounds.lose",
        "asset.sounds.turn_code", "asset.sounds.police", "asset.sounds.chrono", "asset.sounds.flying_point",
        "asset.sounds.diamant", "asset.sounds.swap_case", "asset.sounds.deselec_case",
        "asset.sounds.selec_case", "asset.sounds.chalumeau",
        "homeloop",  // found in the sound catalogue as "ressources.binary.homeloop"
    };
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        GlobalSoundManager::playFX(name);
        // ASSERT leaves the test here if nothing plays, before last() and the pointer below are
        // used.
        ASSERT_EQ(player_.playingCount(name), 1u);
        EXPECT_DOUBLE_EQ(last().volume, 1.0);
        EXPECT_EQ(last().options.loops, 0);
        EXPECT_FALSE(last().options.music);
        ASSERT_NE(SoundFX::getSound(name), nullptr);
        EXPECT_TRUE(SoundFX::getSound(name)->isPlaying());
    }
}

TEST_F(SoundTest, NameWithoutResourceIsSilentAndLookedForAgain) {
    EXPECT_EQ(SoundFX::getSound("asset.sounds.none"), nullptr);
    EXPECT_NO_THROW(GlobalSoundManager::playFX("asset.sounds.none"));
    EXPECT_TRUE(player_.records().empty());
    ASSERT_NE(SoundFX::getSound("asset.sounds.none"), nullptr);
    EXPECT_FALSE(SoundFX::getSound("asset.sounds.none")->isPlaying());
    // The next play looks again.
    player_.addSound("asset.sounds.none", {});
    GlobalSoundManager::playFX("asset.sounds.none");
    EXPECT_EQ(player_.playingCount("asset.sounds.none"), 1u);
}

TEST_F(SoundTest, RestartFalseLeavesAPlayingEffectAlone) {
    GlobalSoundManager::playFX(MorvoSounds::CLICK);
    GlobalSoundManager::playFX(MorvoSounds::CLICK);
    // The second call finds the effect playing and, with restart at its default of false, starts
    // nothing.
    EXPECT_EQ(player_.records().size(), 1u);

    // Once it has ended (reported at the next frame), the next play starts.
    player_.finish(last().id);
    stepper_.step();
    EXPECT_FALSE(SoundFX::getSound(MorvoSounds::CLICK)->isPlaying());
    GlobalSoundManager::playFX(MorvoSounds::CLICK);
    EXPECT_EQ(player_.records().size(), 2u);
    EXPECT_EQ(player_.playingCount(MorvoSounds::CLICK), 1u);
}

TEST_F(SoundTest, RestartTrueSoundsTwoPlaybacksTogether) {
    GlobalSoundManager::playFX(MorvoSounds::SCORE_INC, true);
    GlobalSoundManager::playFX(MorvoSounds::SCORE_INC, true, 3);
    EXPECT_EQ(player_.playingCount(MorvoSounds::SCORE_INC), 2u);
    EXPECT_EQ(last().options.loops, 3);

    // The flag follows the latest playback: the end of the earlier one does not clear it.
    const auto first = player_.records()[0].id;
    const auto second = player_.records()[1].id;
    player_.finish(first);
    stepper_.step();
    EXPECT_TRUE(SoundFX::getSound(MorvoSounds::SCORE_INC)->isPlaying());
    player_.finish(second);
    stepper_.step();
    EXPECT_FALSE(SoundFX::getSound(MorvoSounds::SCORE_INC)->isPlaying());
}

TEST_F(SoundTest, StopActsOnTheLatestPlaybackOnly) {
    SoundFX::play(MorvoSounds::CLICK);
    // Direct play starts a second playback over the first, without the check that playFX makes
    // when restart is false.
    SoundFX::play(MorvoSounds::CLICK);
    SoundFX::getSound(MorvoSounds::CLICK)->stop();
    EXPECT_TRUE(player_.records()[0].playing);
    EXPECT_TRUE(player_.records()[1].stopped);
    EXPECT_FALSE(SoundFX::getSound(MorvoSounds::CLICK)->isPlaying());
}

TEST_F(SoundTest, DelayedEffectWaitsThroughAPause) {
    // The start is due after 0.4 s of unheld time: 0.2 s pass before the hold, the 2 s under it
    // count for nothing, 0.15 s more make 0.35 s, and the last 0.1 s crosses the mark at 0.45 s.
    GlobalSoundManager::playFX(MorvoSounds::PAGE_SWAP, false, 0, 0.4);
    stepMs(200);
    EXPECT_TRUE(player_.records().empty());

    platform::tween::tweener().holdAll();  // the game pauses
    stepMs(2000);
    EXPECT_TRUE(player_.records().empty());
    platform::tween::tweener().resumeAll();

    stepMs(150);
    EXPECT_TRUE(player_.records().empty());
    stepMs(100);
    EXPECT_EQ(player_.playingCount(MorvoSounds::PAGE_SWAP), 1u);
}

TEST_F(SoundTest, DelayedEffectTakesTheVolumeOfItsStart) {
    GlobalSoundManager::playFX(MorvoSounds::PAGE_SWAP, false, 0, 0.1);
    // Muted after the call but before the delay ends: the volume is read when playback starts, so
    // the effect begins at 0.
    SoundFX::mute(true);
    stepMs(200);
    ASSERT_EQ(player_.records().size(), 1u);
    EXPECT_DOUBLE_EQ(last().volume, 0.0);
}

TEST_F(SoundTest, MutingSilencesAPlayingLoopWithoutStoppingIt) {
    GlobalSoundManager::playFX(MorvoSounds::WARN, false, 5);
    SoundFX::mute(true);
    EXPECT_TRUE(SoundFX::isMuted());
    EXPECT_TRUE(last().playing);
    EXPECT_DOUBLE_EQ(last().volume, 0.0);
    SoundFX::mute(false);
    EXPECT_DOUBLE_EQ(last().volume, 1.0);
    EXPECT_TRUE(last().playing);
}

TEST_F(SoundTest, EffectPlayedWhileMutedRunsSilent) {
    SoundFX::mute(true);
    // Muting does not cancel a play: the playback starts at volume 0 and becomes audible if the
    // switch goes back while it runs.
    GlobalSoundManager::playFX(MorvoSounds::CLICK);
    EXPECT_TRUE(last().playing);
    EXPECT_DOUBLE_EQ(last().volume, 0.0);
    SoundFX::mute(false);
    EXPECT_DOUBLE_EQ(last().volume, 1.0);
}

TEST_F(SoundTest, NoFreeChannelSkipsThePlayOnly) {
    player_.refuseNextPlay();
    GlobalSoundManager::playFX(MorvoSounds::CLICK);
    EXPECT_TRUE(player_.records().empty());
    // The refused play must not leave the playing flag set, or the next call without restart would
    // be ignored.
    EXPECT_FALSE(SoundFX::getSound(MorvoSounds::CLICK)->isPlaying());
    GlobalSoundManager::playFX(MorvoSounds::CLICK);
    EXPECT_EQ(player_.playingCount(MorvoSounds::CLICK), 1u);
}

TEST_F(SoundTest, FirstMusicStartsAtOnceAtFullVolume) {
    GlobalSoundManager::playLoop("asset.sounds.loop");
    ASSERT_EQ(player_.records().size(), 1u);
    // With no music before it there is nothing to fade from, so the music begins at full volume.
    EXPECT_DOUBLE_EQ(last().volume, 1.0);
    EXPECT_EQ(last().options.loops, SoundLoop::kEndless);
    EXPECT_TRUE(last().options.music);
    EXPECT_FALSE(player_.isFading(last().id));
}

TEST_F(SoundTest, FirstMusicWhileMutedIsSilentUntilUnmuted) {
    SoundLoop::mute(true);
    GlobalSoundManager::playLoop("asset.sounds.loop");
    EXPECT_DOUBLE_EQ(last().volume, 0.0);
    SoundLoop::mute(false);
    EXPECT_DOUBLE_EQ(last().volume, 1.0);
    SoundLoop::mute(true);
    EXPECT_DOUBLE_EQ(last().volume, 0.0);
}

TEST_F(SoundTest, SecondMusicCrossFadesInRealTimeWhileThePauseHoldsTweens) {
    GlobalSoundManager::playLoop("asset.sounds.loop");
    GlobalSoundManager::playLoop("asset.sounds.win");
    const auto oldId = player_.records()[0].id;
    const auto newId = player_.records()[1].id;
    EXPECT_EQ(player_.record(newId)->options.loops, SoundLoop::kEndless);
    EXPECT_DOUBLE_EQ(player_.volume(newId), 0.0);
    EXPECT_EQ(SoundLoop::active()->soundName(), "asset.sounds.win");

    platform::tween::tweener().holdAll();  // the game is paused: the fades go on
    // The default fade spans about 5 s: 150 frames put both volumes near one half, and 153 more
    // end at 5.05 s, just past it. The tolerance of 0.02 equals about six frames of such a fade.
    stepMs(2500);
    EXPECT_NEAR(player_.volume(oldId), 0.5, 0.02);
    EXPECT_NEAR(player_.volume(newId), 0.5, 0.02);
    EXPECT_TRUE(player_.isPlaying(oldId));

    stepMs(2550);
    EXPECT_FALSE(player_.isPlaying(oldId));
    EXPECT_TRUE(player_.record(oldId)->stopped);
    EXPECT_DOUBLE_EQ(player_.volume(newId), 1.0);
    EXPECT_TRUE(player_.isPlaying(newId));
}

TEST_F(SoundTest, SameMusicAgainRestartsIt) {
    GlobalSoundManager::playLoop("asset.sounds.loop", 1);
    GlobalSoundManager::playLoop("asset.sounds.loop", 1);
    EXPECT_EQ(player_.records().size(), 2u);
    // 1.1 s outlasts the 1 s fade given to playLoop; the old playback of the same name has then
    // stopped and the new one stands at full volume.
    stepMs(1100);
    EXPECT_EQ(player_.playingCount("asset.sounds.loop"), 1u);
    EXPECT_DOUBLE_EQ(last().volume, 1.0);
}

TEST_F(SoundTest, CrossFadeWhileMutedStaysSilent) {
    GlobalSoundManager::playLoop("asset.sounds.loop");
    SoundLoop::mute(true);
    GlobalSoundManager::playLoop("asset.sounds.win", 1);
    stepMs(1100);
    EXPECT_DOUBLE_EQ(last().volume, 0.0);
    EXPECT_TRUE(last().playing);
}

TEST_F(SoundTest, ManagerObjectMutesBoth) {
    GlobalSoundManager manager;
    manager.mute(true);
    EXPECT_TRUE(SoundFX::isMuted());
    EXPECT_TRUE(SoundLoop::isMuted());
    manager.mute(false);
    EXPECT_FALSE(SoundFX::muted());
    EXPECT_FALSE(SoundLoop::isMuted());
}

// One scenario: the switches set beforehand, the reports that follow, and the switches expected
// afterwards. The name becomes part of the test name, so it must be unique and hold only letters,
// digits or underscores.
struct ActivationCase {
    const char* name;
    bool fxMuted;
    bool loopMuted;
    std::vector<bool> reports;  // activation reports in order
    bool fxAfter;
    bool loopAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ActivationCase; a failure then shows the name instead of raw bytes.
void PrintTo(const ActivationCase& c, std::ostream* os) { *os << c.name; }

class ActivationTest : public SoundTest, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(ActivationTest, SwitchesComeBackAfterTheBackground) {
    const auto& c = GetParam();
    GlobalSoundManager::playLoop("asset.sounds.loop");
    SoundFX::mute(c.fxMuted);
    SoundLoop::mute(c.loopMuted);
    for (bool active : c.reports) GlobalSoundManager::onActivation(active);
    EXPECT_EQ(SoundFX::isMuted(), c.fxAfter);
    EXPECT_EQ(SoundLoop::isMuted(), c.loopAfter);
    // The first record is the loop, started before either switch is set; its volume must match the
    // switch, 0 when muted and 1 when not.
    EXPECT_DOUBLE_EQ(player_.volume(player_.records()[0].id), c.loopAfter ? 0.0 : 1.0);
}

// A background report stores both switches and forces both mutes; the next active report brings
// the stored values back. In effectsOffMusicOn true and false are stored, so effects stay muted
// while music returns. An active report with no background before it has nothing to restore and
// leaves the switches as they are.
INSTANTIATE_TEST_SUITE_P(
    Reports, ActivationTest,
    ::testing::Values(ActivationCase{"inBackground", false, false, {false}, true, true},
                      ActivationCase{"backAgain", false, false, {false, true}, false, false},
                      ActivationCase{"effectsOffMusicOn", true, false, {false, true}, true, false},
                      // A second report of the background must not remember the forced mute.
                      ActivationCase{"twiceInBackground", false, false, {false, false, true}, false, false},
                      ActivationCase{"activeWithoutBackground", true, false, {true}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvo::media
