/*
 * Runs the SDL audio player against SDL's substitute drivers and a fake player against a manual
 * clock, so no sound hardware is needed. Sounds are short silent WAVs built in memory. A playback
 * is started with play and followed by its id, and its end is reported through onEnd while the
 * FrameSource dispatches a frame, so the tests move time on and then dispatch. The SDL driver is
 * chosen by environment variables, which have to be set before the player is constructed.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/fake_audio_player.hpp"
#include "platform/audio/sdl_audio_player.hpp"
#include "platform/base/clock.hpp"
#include "platform/base/error.hpp"

namespace platform::audio {
namespace {

// A mono 16-bit WAV of silence lasting `ms` at 8000 Hz.
std::vector<std::uint8_t> wavOf(int ms) {
    const std::uint32_t rate = 8000;
    // 100 ms gives 8000 x 2 x 100 / 1000 = 1600 bytes. The product is formed before the division
    // in 32 bits, which holds for lengths up to about 268 seconds.
    const std::uint32_t dataBytes = rate * 2 * static_cast<std::uint32_t>(ms) / 1000;
    std::vector<std::uint8_t> out;
    // Appends raw bytes in the machine's own order, which matches the little-endian WAV header on
    // a little-endian machine.
    auto put = [&](const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    };
    auto u32 = [&](std::uint32_t v) { put(&v, 4); };
    auto u16 = [&](std::uint16_t v) { put(&v, 2); };
    put("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36.
    u32(36 + dataBytes);
    put("WAVEfmt ", 8);
    u32(16);
    u16(1);         // PCM
    u16(1);         // mono
    u32(rate);
    u32(rate * 2);  // bytes per second
    u16(2);         // bytes per frame
    u16(16);
    put("data", 4);
    u32(dataBytes);
    out.resize(out.size() + dataBytes, 0);
    return out;
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because the setenv below may invalidate the pointer getenv
        // returned. An empty optional means the variable was not set, which differs from set to an
        // empty text.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object, as the string literals used
    // here do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SdlAudioPlayer, WithoutADeviceTheGameRunsSilentlyAndPlaybacksStillEnd) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    ScopedManualClock clock(0);
    FrameSource frames;
    SdlAudioPlayer player(frames);
    ASSERT_TRUE(player.silent());
    EXPECT_FALSE(player.deviceError().empty());

    player.addSound("asset.morvosounds.click", wavOf(100));
    int ends = 0;
    // `loops` counts the repeats after the first pass, so 1 plays the 100 ms sound twice and ends
    // at 200 ms.
    PlaybackId twice = player.play("asset.morvosounds.click", {.loops = 1, .onEnd = [&] { ++ends; }});
    PlaybackId once = player.play("asset.morvosounds.click", {.onEnd = [&] { ++ends; }});
    ASSERT_NE(twice, 0u);
    ASSERT_NE(once, twice);
    clock->advance(100);
    frames.dispatch();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player.isPlaying(once));
    EXPECT_TRUE(player.isPlaying(twice));
    clock->advance(100);
    frames.dispatch();
    // A second dispatch at the same time must not report the end again.
    frames.dispatch();
    EXPECT_EQ(ends, 2);

    // An endless loop sounds until stopped, and a stop reports no end.
    PlaybackId loop = player.play("asset.morvosounds.click", {.loops = -1, .onEnd = [&] { ++ends; }});
    // This is 10,000 times the sound's length, and the loop still counts as playing.
    clock->advance(1000000);
    frames.dispatch();
    EXPECT_TRUE(player.isPlaying(loop));
    player.stop(loop);
    frames.dispatch();
    EXPECT_FALSE(player.isPlaying(loop));
    EXPECT_EQ(ends, 2);
}

TEST(SdlAudioPlayer, UnknownSoundNameIsAClearError) {
    FakeAudioPlayer fake;
    SdlAudioPlayer player;
    // Both players are called through the base class, so the fake must fail with the same text as
    // the real one.
    for (AudioPlayer* p : {static_cast<AudioPlayer*>(&player), static_cast<AudioPlayer*>(&fake)}) {
        try {
            p->play("asset.sounds.nope");
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "unknown sound \"asset.sounds.nope\"");
        }
        EXPECT_FALSE(p->hasSound("asset.sounds.nope"));
    }
}

TEST(SdlAudioPlayer, OnTheDummyDeviceSeveralPlayAtOnceWithTheirOwnVolumes) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    FrameSource frames;
    SdlAudioPlayer player(frames);
    ASSERT_FALSE(player.silent()) << player.deviceError();
    // Five seconds is long enough for the sounds to be still playing when the checks below run.
    player.addSound("a", wavOf(5000));
    player.addSound("b", wavOf(5000));
    PlaybackId a1 = player.play("a");
    PlaybackId a2 = player.play("a", {.volume = 0.5});
    PlaybackId b = player.play("b", {.loops = -1, .volume = 2.0});
    PlaybackId music = player.play("b", {.loops = -1, .music = true});
    for (PlaybackId id : {a1, a2, b, music}) EXPECT_TRUE(player.isPlaying(id));
    EXPECT_EQ(player.volume(a2), 0.5);
    EXPECT_EQ(player.volume(b), 1.0);  // clamped into 0..1
    player.setVolume(a1, 0.25);
    EXPECT_EQ(player.volume(a1), 0.25);
    player.stop(a1);
    EXPECT_FALSE(player.isPlaying(a1));
    EXPECT_TRUE(player.isPlaying(a2));

    // Effects never take the music channels: with every effect channel busy the play is skipped.
    std::vector<PlaybackId> more;
    // a2 and b still hold effect channels, so kChannels more plays cannot all fit. A skipped play
    // returns 0, which is never the id of a running playback here.
    for (int i = 0; i < SdlAudioPlayer::kChannels; ++i) more.push_back(player.play("a"));
    EXPECT_EQ(more.back(), 0u);
    EXPECT_TRUE(player.isPlaying(music));
    // Two musics cross-fade; a third one takes the place of the oldest.
    PlaybackId next = player.play("b", {.loops = -1, .music = true});
    EXPECT_TRUE(player.isPlaying(music));
    PlaybackId third = player.play("b", {.loops = -1, .music = true});
    EXPECT_NE(third, 0u);
    EXPECT_FALSE(player.isPlaying(music));
    EXPECT_TRUE(player.isPlaying(next));
}

TEST(SdlAudioPlayer, EndReportArrivesOnceOnTheMainThread) {
    // The disk driver without delay plays as fast as the machine can, so the end comes without
    // waiting for wall time.
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    // The disk driver writes its output to a file; this one throws it away.
    ScopedEnv file("SDL_DISKAUDIOFILE", "/dev/null");
    ScopedEnv delay("SDL_DISKAUDIODELAY", "0");
    FrameSource frames;
    SdlAudioPlayer player(frames);
    ASSERT_FALSE(player.silent()) << player.deviceError();
    player.addSound("asset.sounds.win", wavOf(50));
    int ends = 0;
    std::thread::id reportedOn;
    PlaybackId id = player.play("asset.sounds.win", {.onEnd = [&] {
                                                         ++ends;
                                                         reportedOn = std::this_thread::get_id();
                                                     }});
    ASSERT_NE(id, 0u);
    // The limit on the rounds makes a missing end report fail the test instead of hanging it, and
    // the yield lets the audio thread run.
    for (int i = 0; i < 2000000 && ends == 0; ++i) {
        frames.dispatch();
        std::this_thread::yield();
    }
    ASSERT_EQ(ends, 1);
    // onEnd must run on the thread that dispatches the frames, not on SDL's audio thread, so a
    // callback can touch game state without locks.
    EXPECT_EQ(reportedOn, std::this_thread::get_id());
    EXPECT_FALSE(player.isPlaying(id));
    for (int i = 0; i < 10; ++i) frames.dispatch();
    EXPECT_EQ(ends, 1);
}

TEST(AudioPlayer, FadesRunInRealTimeAndCanStopAtTheirEnd) {
    ScopedManualClock clock(0);
    FrameSource frames;
    FakeAudioPlayer player(frames);
    player.addSound("asset.sounds.loop", {});
    int ends = 0;
    PlaybackId out = player.play("asset.sounds.loop", {.loops = -1, .onEnd = [&] { ++ends; }});
    PlaybackId in = player.play("asset.sounds.loop", {.loops = -1, .volume = 0});
    // Fade times are in seconds while the clock counts milliseconds, so 2500 ms is half of 5.0 and
    // both volumes meet at 0.5. The last argument stops the playback once the fade is done;
    // without it the playback goes on at its new volume.
    player.fadeTo(out, 0, 5.0, true);
    player.fadeTo(in, 1, 5.0);
    clock->advance(2500);
    frames.dispatch();
    EXPECT_DOUBLE_EQ(player.volume(out), 0.5);
    EXPECT_DOUBLE_EQ(player.volume(in), 0.5);
    clock->advance(2500);
    frames.dispatch();
    EXPECT_FALSE(player.isPlaying(out));
    // The fake keeps the record of a stopped playback, so it can still be looked up.
    EXPECT_TRUE(player.record(out)->stopped);
    EXPECT_EQ(player.volume(in), 1.0);
    EXPECT_FALSE(player.isFading(in));
    // A stop at the end of a fade counts as a stop, not as an end, so onEnd stays silent.
    EXPECT_EQ(ends, 0);

    // A volume set by hand ends a running fade.
    player.fadeTo(in, 0, 1.0);
    player.setVolume(in, 0.8);
    // Halfway through the one-second fade, a fade still running would have overwritten the 0.8.
    clock->advance(500);
    frames.dispatch();
    EXPECT_EQ(player.volume(in), 0.8);

    // The end of a playback is reported at the next frame, once.
    PlaybackId fx = player.play("asset.sounds.loop", {.onEnd = [&] { ++ends; }});
    player.finish(fx);
    // Finishing twice before a frame must still lead to a single report.
    player.finish(fx);
    EXPECT_EQ(ends, 0);
    frames.dispatch();
    frames.dispatch();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player.isPlaying(fx));
}

}  // namespace
}  // namespace platform::audio
