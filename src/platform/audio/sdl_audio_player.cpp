/*
 * Plays registered sounds on SDL_mixer channels or, when no device opens, imitates their duration
 * on the clock. play() has load() prepare the sound, takes a channel from freeChannel() and adds a
 * row to playbacks_; volume changes and fades arrive through applyVolume(). A row stays until
 * stop() removes it without a report or pollEnds() finds it finished and runs its onEnd. open_
 * decides between the two modes, and a channel of -1 marks a silent playback.
 */
#include "platform/audio/sdl_audio_player.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/clock.hpp"
#include "platform/base/error.hpp"

namespace platform::audio {

namespace {

// Maps 0 to 1 onto the mixer's whole steps from 0 to 128, so 0.5 becomes 64.
int mixVolume(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME)); }

// The length of one play of a WAV, read without an audio device; 0 when it cannot be told.
double wavSeconds(const std::vector<std::uint8_t>& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return 0;
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw, also when loading fails.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) return 0;
    SDL_FreeWAV(buffer);
    const double frameBytes = (SDL_AUDIO_BITSIZE(spec.format) / 8.0) * spec.channels;
    if (spec.freq <= 0 || frameBytes <= 0) return 0;
    // Bytes divided by bytes per sample frame and by rate: 176400 bytes of 16-bit stereo at 44100
    // Hz are 176400 / 4 / 44100 = 1 second.
    return length / frameBytes / spec.freq;
}

// While the sound device is looked for, the system's sound libraries print their own lines for
// every back end that has no device; the game says once, in its own words, that it runs silently.
class QuietStandardError {
public:
    QuietStandardError() {
        // Flushing first sends text already buffered to the real stream. The descriptor itself is
        // redirected, because libraries may write to it without going through stderr; this affects
        // the whole process while the object lives.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int sink = open("/dev/null", O_WRONLY);
        // Without a saved copy there would be no way back, so the stream is then left as it is.
        if (saved_ >= 0 && sink >= 0) dup2(sink, STDERR_FILENO);
        if (sink >= 0) close(sink);
    }
    ~QuietStandardError() {
        // Whatever was buffered meanwhile must go to the sink before the old descriptor returns.
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

SdlAudioPlayer::SdlAudioPlayer(FrameSource& frames) : AudioPlayer(frames) {
    // Lasts until the constructor ends, by whichever return, so standard error comes back on the
    // failure paths too.
    const QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        // Copied into a string at once, since later SDL errors overwrite SDL's own buffer.
        deviceError_ = SDL_GetError();
        return;
    }
    subsystem_ = true;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        deviceError_ = Mix_GetError();
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kMusicChannels);
}

SdlAudioPlayer::~SdlAudioPlayer() {
    // Channels are halted before the chunks they read are freed, and the chunks are freed while
    // the mixer is still open. The subsystem has its own flag because it can be running although
    // the device never opened.
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [name, sound] : sounds_)
            if (sound.chunk) Mix_FreeChunk(sound.chunk);
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioPlayer::addSound(const std::string& name, std::vector<std::uint8_t> bytes) {
    Sound& sound = sounds_[name];
    if (sound.chunk) {
        // Playbacks of the old chunk stop before it is freed.
        for (auto& p : playbacks_)
            if (p.channel >= 0 && Mix_GetChunk(p.channel) == sound.chunk) Mix_HaltChannel(p.channel);
        std::erase_if(playbacks_, [](const Playback& p) { return p.channel >= 0 && !Mix_Playing(p.channel); });
        Mix_FreeChunk(sound.chunk);
        sound.chunk = nullptr;
    }
    sound.bytes = std::move(bytes);
    // Marks the length as not yet measured, so that load() reads it from the new bytes.
    sound.seconds = -1;
}

bool SdlAudioPlayer::hasSound(std::string_view name) const { return sounds_.find(name) != sounds_.end(); }

SdlAudioPlayer::Sound& SdlAudioPlayer::soundNamed(std::string_view name) {
    auto it = sounds_.find(name);
    if (it == sounds_.end()) throw Error("unknown sound \"" + std::string(name) + "\"");
    return it->second;
}

void SdlAudioPlayer::load(const std::string& name, Sound& sound) {
    if (!open_) {
        // Measured once per registration: a sound whose length cannot be told is stored as 0,
        // which is not below 0 and so is not tried again.
        if (sound.seconds < 0) sound.seconds = wavSeconds(sound.bytes);
        return;
    }
    if (sound.chunk) return;
    SDL_RWops* rw = SDL_RWFromConstMem(sound.bytes.data(), static_cast<int>(sound.bytes.size()));
    sound.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!sound.chunk) throw Error("sound \"" + name + "\" cannot be decoded: " + Mix_GetError());
}

int SdlAudioPlayer::freeChannel(bool music) {
    // Music has channels 0 and 1, effects have 2 to 31.
    const int first = music ? 0 : kMusicChannels;
    const int last = music ? kMusicChannels : kChannels;
    for (int ch = first; ch < last; ++ch) {
        // A channel that has gone quiet still belongs to its row until pollEnds() has seen it.
        // Handing it out earlier would make the old playback appear to go on with the new sound,
        // and its end report would come late.
        bool taken = std::any_of(playbacks_.begin(), playbacks_.end(), [ch](const Playback& p) { return p.channel == ch; });
        if (!taken && !Mix_Playing(ch)) return ch;
    }
    if (!music) return -1;
    // A third music while two sound: the older one, on its way out, gives way.
    for (auto& p : playbacks_) {
        if (p.music) {
            // Read before stop() erases the row that p refers to; returning right after also keeps
            // the loop from going on over the changed vector.
            int ch = p.channel;
            stop(p.id);
            return ch;
        }
    }
    return -1;
}

PlaybackId SdlAudioPlayer::play(std::string_view name, PlayOptions options) {
    auto it = sounds_.find(name);
    if (it == sounds_.end()) throw Error("unknown sound \"" + std::string(name) + "\"");
    load(it->first, it->second);
    const double volume = std::clamp(options.volume, 0.0, 1.0);
    // The id is only provisional: the early returns below leave nextId_ as it was, and 0 is never
    // given to a playback because counting starts at 1.
    Playback p{nextId_, -1, options.music, volume, 0, std::move(options.onEnd)};
    if (open_) {
        int ch = freeChannel(options.music);
        if (ch < 0) return 0;
        // Set before the start, so that the first samples do not sound at the volume the channel
        // had last.
        Mix_Volume(ch, mixVolume(volume));
        if (Mix_PlayChannel(ch, it->second.chunk, options.loops < 0 ? -1 : options.loops) < 0) return 0;
        p.channel = ch;
    } else {
        if (options.loops < 0) {
            p.endMs = std::numeric_limits<std::int64_t>::max();
        } else {
            // Loops are extra plays: 2 loops of a 1.5 second sound last (2 + 1) * 1.5 * 1000 =
            // 4500 ms.
            const double ms = (options.loops + 1.0) * it->second.seconds * 1000.0;
            const double end = static_cast<double>(platform::clock().nowMs()) + ms;
            // Converting a double beyond the 64-bit range is undefined, so a huge end time becomes
            // the same "never" value as endless looping. Rounding up keeps the end from coming
            // early.
            p.endMs = end >= 9e18 ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(std::ceil(end));
        }
    }
    ++nextId_;
    playbacks_.push_back(std::move(p));
    return playbacks_.back().id;
}

SdlAudioPlayer::Playback* SdlAudioPlayer::find(PlaybackId id) {
    for (auto& p : playbacks_)
        if (p.id == id) return &p;
    return nullptr;
}

const SdlAudioPlayer::Playback* SdlAudioPlayer::find(PlaybackId id) const {
    for (const auto& p : playbacks_)
        if (p.id == id) return &p;
    return nullptr;
}

// Having a row is what counts, so a sound that has run out is still playing here until the next
// pollEnds().
bool SdlAudioPlayer::isPlaying(PlaybackId id) const { return id != 0 && find(id) != nullptr; }

double SdlAudioPlayer::volume(PlaybackId id) const {
    const Playback* p = find(id);
    return p ? p->volume : 0.0;
}

void SdlAudioPlayer::applyVolume(PlaybackId id, double volume) {
    Playback* p = find(id);
    if (!p) return;
    // The exact value is kept beside the mixer's rounded one, so volume() and the start of a later
    // fade do not pick up rounding.
    p->volume = volume;
    if (p->channel >= 0) Mix_Volume(p->channel, mixVolume(volume));
}

void SdlAudioPlayer::stop(PlaybackId id) {
    cancelFade(id);
    auto it = std::find_if(playbacks_.begin(), playbacks_.end(), [id](const Playback& p) { return p.id == id; });
    if (it == playbacks_.end()) return;
    int ch = it->channel;
    // With the row gone, pollEnds() cannot mistake the halted channel for a natural end and report
    // it. The channel number is copied first because erasing invalidates the iterator.
    playbacks_.erase(it);
    if (ch >= 0) Mix_HaltChannel(ch);
}

void SdlAudioPlayer::pollEnds() {
    const std::int64_t now = platform::clock().nowMs();
    // Ends are seen here, on the main thread, by looking at the channels: the mixer's own
    // end callback would run on the audio thread.
    for (std::size_t i = 0; i < playbacks_.size();) {
        Playback& p = playbacks_[i];
        bool ended = p.channel >= 0 ? !Mix_Playing(p.channel) : now >= p.endMs;
        if (!ended) {
            ++i;
            continue;
        }
        // The report is taken out of the row before the row is erased; the index then stays put,
        // since the next row moves into its place.
        if (p.onEnd) ended_.push_back(std::move(p.onEnd));
        playbacks_.erase(playbacks_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Reported after the table is settled: a report may start or stop other playbacks.
    for (std::size_t i = 0; i < ended_.size(); ++i) {
        auto report = std::move(ended_[i]);
        report();
    }
    ended_.clear();
}

}  // namespace platform::audio
