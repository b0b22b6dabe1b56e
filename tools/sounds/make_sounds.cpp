// Synthesises the game's sounds: soft clicks, a safe mechanism, chimes, coins, a siren, a torch,
// and a calm music loop. Everything is made from sines, noise and envelopes, so the build needs no
// recorded sound. Each sound is normalised to a peak of -3.7 dBFS and starts and ends at rest.
//
// usage: make_sounds <output folder>
// Writes one <name>.wav per sound, named after the resource (for example
// "asset.morvosounds.click.wav"), 16-bit mono.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 44100;
constexpr int kMusicRate = 22050;  // the music is soft and long: half the rate keeps it small
constexpr double kPeak = 0.65;     // about -3.7 dBFS

struct Buffer {
    int rate = kRate;
    std::vector<double> s;
    bool wrap = false;  // a loop: what runs past the end sounds again at the start

    explicit Buffer(double seconds, int r = kRate) : rate(r), s(static_cast<std::size_t>(seconds * r), 0.0) {}
    void add(long i, double v) {
        if (wrap) {
            const long n = static_cast<long>(s.size());
            s[static_cast<std::size_t>(((i % n) + n) % n)] += v;
        } else if (i >= 0 && i < static_cast<long>(s.size())) {
            s[static_cast<std::size_t>(i)] += v;
        }
    }
};

// A small deterministic noise source, so the build gives the same bytes every time.
struct Noise {
    std::uint32_t state = 0x12345678u;
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (state / 4294967295.0) * 2.0 - 1.0;
    }
};

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Attack-decay envelope: a short linear attack, then an exponential decay, and a short release at
// the end so no sound stops on a step.
double env(double t, double len, double attack, double decay) {
    if (t < 0 || t > len) return 0.0;
    double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    double d = std::exp(-t / decay);
    const double release = std::min(0.01, len * 0.2);
    double r = t > len - release ? (len - t) / release : 1.0;
    return a * d * r;
}

// A bell-like tone: a few partials, the higher ones decaying faster.
void tone(Buffer& b, double start, double len, double hz, double gain, double decay, double attack = 0.004,
          std::vector<std::pair<double, double>> partials = {{1.0, 1.0}}) {
    const long i0 = static_cast<long>(start * b.rate);
    const long n = static_cast<long>(len * b.rate);
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / b.rate;
        double v = 0;
        for (const auto& [mul, amp] : partials) v += amp * std::sin(2 * kPi * hz * mul * t) * std::exp(-t * (mul - 1) * 2.0);
        b.add(i0 + i, gain * env(t, len, attack, decay) * v);
    }
}

// Noise through a one-pole low-pass whose cut-off and level may move over time.
void noise(Buffer& b, double start, double len, const std::function<double(double)>& gain,
           const std::function<double(double)>& cutoffHz, std::uint32_t seed = 7) {
    Noise rng;
    rng.state ^= seed * 2654435761u;
    const long i0 = static_cast<long>(start * b.rate);
    const long n = static_cast<long>(len * b.rate);
    double lp = 0, lp2 = 0;
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / b.rate;
        const double k = 1.0 - std::exp(-2 * kPi * cutoffHz(t) / b.rate);
        lp += k * (rng.next() - lp);
        lp2 += k * (lp - lp2);
        const double release = std::min(0.01, len * 0.2);
        const double r = t > len - release ? (len - t) / release : 1.0;
        b.add(i0 + i, gain(t) * lp2 * r);
    }
}

// A soft mechanical click: a very short filtered noise tick with a body tone.
void click(Buffer& b, double start, double bodyHz, double gain, double cutoff = 3500) {
    noise(b, start, 0.03, [&](double t) { return gain * 2.2 * std::exp(-t / 0.004); },
          [&](double) { return cutoff; }, static_cast<std::uint32_t>(bodyHz));
    tone(b, start, 0.06, bodyHz, gain * 0.5, 0.012, 0.001);
}

// A siren sweep between two tones.
void siren(Buffer& b, double start, double len, double lowHz, double highHz, double period, double gain) {
    const long i0 = static_cast<long>(start * b.rate);
    const long n = static_cast<long>(len * b.rate);
    double phase = 0;
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / b.rate;
        const double sq = std::fmod(t, period) < period / 2 ? 0.0 : 1.0;
        const double hz = lowHz + (highHz - lowHz) * sq;
        phase += 2 * kPi * hz / b.rate;
        const double v = std::sin(phase) + 0.25 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase);
        const double a = std::min({1.0, t / 0.02, (len - t) / 0.05}) * (0.8 + 0.2 * std::sin(kPi * std::fmod(t, period) / period));
        b.add(i0 + i, gain * a * v);
    }
}

void normalise(Buffer& b) {
    double peak = 0;
    for (double v : b.s) peak = std::max(peak, std::abs(v));
    if (peak <= 0) return;
    for (double& v : b.s) v *= kPeak / peak;
    if (!b.wrap) {
        // Rise over the first 2 ms and fade over the last 5 ms, so a play or a stop never clicks.
        const std::size_t rise = std::min<std::size_t>(b.s.size(), static_cast<std::size_t>(b.rate * 0.002));
        for (std::size_t i = 0; i < rise; ++i) b.s[i] *= static_cast<double>(i) / rise;
        const std::size_t fade = std::min<std::size_t>(b.s.size(), static_cast<std::size_t>(b.rate * 0.005));
        for (std::size_t i = 0; i < fade; ++i) b.s[b.s.size() - 1 - i] *= static_cast<double>(i) / fade;
    }
}

bool writeWav(const std::filesystem::path& path, const Buffer& b) {
    std::vector<std::int16_t> pcm(b.s.size());
    for (std::size_t i = 0; i < b.s.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(b.s[i], -1.0, 1.0) * 32767.0));
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    std::vector<unsigned char> out;
    auto u32 = [&](std::uint32_t v) {
        for (int k = 0; k < 4; ++k) out.push_back(static_cast<unsigned char>(v >> (8 * k)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<unsigned char>(v));
        out.push_back(static_cast<unsigned char>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int k = 0; k < 4; ++k) out.push_back(static_cast<unsigned char>(t[k]));
    };
    tag("RIFF");
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(b.rate));
    u32(static_cast<std::uint32_t>(b.rate * 2));
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (std::int16_t v : pcm) u16(static_cast<std::uint16_t>(v));
    // Written only when different, so an unchanged sound does not make the embedder run again.
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::vector<unsigned char> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (old == out) return true;
        }
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(f);
}

const std::vector<std::pair<double, double>> kBell = {{1.0, 1.0}, {2.0, 0.35}, {3.01, 0.15}};
const std::vector<std::pair<double, double>> kCoin = {{1.0, 1.0}, {2.76, 0.5}, {5.4, 0.25}};
const std::vector<std::pair<double, double>> kMetal = {{1.0, 1.0}, {1.48, 0.6}, {2.3, 0.3}};

// The music: a calm minor groove of 16 bars at 128 beats a minute (exactly 30 s), rendered as a
// loop so the tails of the last bar ring on into the first.
Buffer music() {
    const double beat = 60.0 / 128.0;
    const int bars = 16;
    Buffer b(bars * 4 * beat, kMusicRate);
    b.wrap = true;
    // i - VI - III - VII in A minor, two bars each, twice.
    const int roots[4] = {45, 41, 48, 43};
    const int thirds[4][3] = {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}};
    for (int bar = 0; bar < bars; ++bar) {
        const int c = (bar / 2) % 4;
        const double t0 = bar * 4 * beat;
        // Bass on beats 1 and 3, a softer pick-up on the off-beat of 4.
        tone(b, t0, beat * 1.8, midiHz(roots[c] - 12), 0.55, 0.45, 0.01, {{1.0, 1.0}, {2.0, 0.3}});
        tone(b, t0 + 2 * beat, beat * 1.5, midiHz(roots[c] - 12), 0.45, 0.4, 0.01, {{1.0, 1.0}, {2.0, 0.3}});
        tone(b, t0 + 3.5 * beat, beat * 0.5, midiHz(roots[c]), 0.3, 0.15, 0.01);
        // A soft pad of the chord, one swell per bar.
        for (int k = 0; k < 3; ++k) {
            const long i0 = static_cast<long>(t0 * b.rate);
            const long n = static_cast<long>(4 * beat * b.rate);
            const double hz = midiHz(thirds[c][k]);
            for (long i = 0; i < n; ++i) {
                const double t = static_cast<double>(i) / b.rate;
                const double a = std::sin(kPi * t / (4 * beat));
                b.add(i0 + i, 0.07 * a * a * (std::sin(2 * kPi * hz * t) + 0.3 * std::sin(2 * kPi * hz * 2.003 * t)));
            }
        }
        // Brushed hats on the off-beats.
        for (int k = 0; k < 4; ++k)
            noise(b, t0 + (k + 0.5) * beat, 0.08, [](double t) { return 0.18 * std::exp(-t / 0.02); },
                  [](double) { return 6000.0; }, static_cast<std::uint32_t>(bar * 4 + k + 1));
        // A plucked arpeggio in the second half of the loop.
        if (bar >= 8) {
            static const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
            for (int k = 0; k < 8; ++k)
                tone(b, t0 + k * beat * 0.5, beat * 0.9, midiHz(thirds[c][order[k]] + 12), 0.16, 0.18, 0.003, kBell);
        }
    }
    return b;
}

struct Sound {
    const char* name;
    std::function<Buffer()> make;
    double level = 1.0;  // below 1 for sounds that are dense for their whole length
};

std::vector<Sound> sounds() {
    return {
        {"asset.morvosounds.click", [] { Buffer b(0.09); click(b, 0.0, 1800, 0.8); return b; }},
        {"asset.morvosounds.clickPlay",
         [] {
             Buffer b(0.5);
             click(b, 0.0, 1800, 0.7);
             tone(b, 0.03, 0.3, midiHz(76), 0.45, 0.12, 0.003, kBell);
             tone(b, 0.11, 0.38, midiHz(83), 0.45, 0.14, 0.003, kBell);
             return b;
         }},
        {"asset.morvosounds.locked",
         [] {
             Buffer b(0.35);
             click(b, 0.0, 220, 0.9, 1200);
             click(b, 0.11, 180, 0.8, 1000);
             tone(b, 0.11, 0.22, 140, 0.35, 0.06, 0.002, kMetal);
             return b;
         }},
        {"asset.morvosounds.scoreInc", [] { Buffer b(0.08); tone(b, 0.0, 0.08, midiHz(88), 0.6, 0.025, 0.002, kBell); return b; }},
        {"asset.morvosounds.pageSwap",
         [] {
             Buffer b(0.28);
             noise(b, 0.0, 0.28, [](double t) { return 1.2 * std::sin(kPi * t / 0.28); },
                   [](double t) { return 800 + 5000 * t / 0.28; });
             return b;
         }},
        {"asset.morvosounds.multiTimeDown",
         [] {
             Buffer b(0.32);
             tone(b, 0.0, 0.14, midiHz(79), 0.5, 0.06, 0.003, kBell);
             tone(b, 0.12, 0.2, midiHz(72), 0.5, 0.08, 0.003, kBell);
             return b;
         }},
        {"asset.morvosounds.transition",
         [] {
             Buffer b(0.9);
             noise(b, 0.0, 0.5, [](double t) { return 1.0 * std::sin(kPi * t / 0.5); },
                   [](double t) { return 500 + 4000 * t / 0.5; });
             tone(b, 0.25, 0.65, midiHz(81), 0.35, 0.2, 0.01, kBell);
             tone(b, 0.33, 0.57, midiHz(88), 0.25, 0.2, 0.01, kBell);
             return b;
         }},
        {"asset.morvosounds.transactionOk",
         [] {
             Buffer b(0.6);
             const double at[4] = {0.0, 0.07, 0.13, 0.21};
             const double hz[4] = {2100, 2600, 2350, 3100};
             for (int k = 0; k < 4; ++k) tone(b, at[k], 0.35, hz[k], 0.4, 0.08, 0.001, kCoin);
             return b;
         }},
        {"asset.morvosounds.transactionError",
         [] {
             Buffer b(0.45);
             tone(b, 0.0, 0.18, 220, 0.5, 0.2, 0.005, {{1.0, 1.0}, {3.0, 0.3}, {5.0, 0.12}});
             tone(b, 0.2, 0.25, 175, 0.5, 0.2, 0.005, {{1.0, 1.0}, {3.0, 0.3}, {5.0, 0.12}});
             return b;
         }},
        {"asset.morvosounds.alarme", [] { Buffer b(0.5); siren(b, 0.0, 0.5, 660, 880, 0.25, 0.6); return b; }, 0.6},
        {"asset.sounds.loop", [] { return music(); }, 0.8},
        {"asset.sounds.init_coffre",
         [] {
             // The safe arms itself: a run of ratchet ticks, then a heavy bolt.
             Buffer b(1.1);
             for (int k = 0; k < 8; ++k) click(b, k * 0.07, 900 + 40 * k, 0.45, 2500);
             click(b, 0.62, 120, 1.0, 900);
             tone(b, 0.62, 0.45, 90, 0.5, 0.12, 0.002, kMetal);
             return b;
         }},
        {"asset.sounds.win",
         [] {
             Buffer b(1.6);
             const int notes[5] = {72, 76, 79, 84, 88};
             for (int k = 0; k < 5; ++k) tone(b, k * 0.09, 1.6 - k * 0.09, midiHz(notes[k]), 0.4, 0.35, 0.004, kBell);
             return b;
         }},
        {"asset.sounds.lose",
         [] {
             Buffer b(1.3);
             const int notes[3] = {69, 65, 62};
             for (int k = 0; k < 3; ++k) tone(b, k * 0.22, 0.7, midiHz(notes[k]), 0.45, 0.3, 0.02, kBell);
             tone(b, 0.66, 0.64, midiHz(50), 0.3, 0.4, 0.03);
             return b;
         }},
        {"asset.sounds.turn_code",
         [] {
             Buffer b(0.4);
             for (int k = 0; k < 6; ++k) click(b, k * 0.06, 1300 - 60 * k, 0.5, 3000);
             return b;
         }},
        {"asset.sounds.police", [] { Buffer b(1.6); siren(b, 0.0, 1.6, 587, 784, 0.4, 0.6); return b; }, 0.55},
        {"asset.sounds.chrono",
         [] {
             Buffer b(0.12);
             click(b, 0.0, 2400, 0.6, 5000);
             return b;
         }},
        {"asset.sounds.flying_point",
         [] {
             Buffer b(0.35);
             const long n = static_cast<long>(0.35 * b.rate);
             double phase = 0;
             for (long i = 0; i < n; ++i) {
                 const double t = static_cast<double>(i) / b.rate;
                 phase += 2 * kPi * (900 + 2400 * t / 0.35) / b.rate;
                 b.add(i, 0.4 * env(t, 0.35, 0.02, 0.12) * std::sin(phase));
             }
             return b;
         }},
        {"asset.sounds.diamant",
         [] {
             Buffer b(0.9);
             const int notes[4] = {96, 91, 100, 103};
             for (int k = 0; k < 4; ++k) tone(b, k * 0.05, 0.8 - k * 0.05, midiHz(notes[k]), 0.3, 0.18, 0.001, kCoin);
             return b;
         }},
        {"asset.sounds.swap_case",
         [] {
             Buffer b(0.3);
             noise(b, 0.0, 0.18, [](double t) { return 0.6 * std::sin(kPi * t / 0.18); }, [](double) { return 2500.0; });
             click(b, 0.17, 700, 0.8, 2500);
             return b;
         }},
        {"asset.sounds.deselec_case", [] { Buffer b(0.1); click(b, 0.0, 600, 0.8, 2200); return b; }},
        {"asset.sounds.selec_case", [] { Buffer b(0.1); click(b, 0.0, 1100, 0.8, 3500); return b; }},
        {"asset.sounds.chalumeau",
         [] {
             Buffer b(1.5);
             noise(b, 0.0, 1.5, [](double t) { return std::min({1.0, t / 0.15, (1.5 - t) / 0.3}); },
                   [](double t) { return 1800 + 400 * std::sin(2 * kPi * 7 * t); });
             noise(b, 0.0, 1.5, [](double t) { return 0.5 * std::min({1.0, t / 0.15, (1.5 - t) / 0.3}); },
                   [](double) { return 250.0; }, 99);
             return b;
         },
         0.7},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_sounds <output folder>\n";
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    int count = 0;
    for (const Sound& s : sounds()) {
        Buffer b = s.make();
        normalise(b);
        for (double& v : b.s) v *= s.level;
        if (!writeWav(dir / (std::string(s.name) + ".wav"), b)) {
            std::cerr << "make_sounds: cannot write " << (dir / s.name).string() << ".wav\n";
            return 1;
        }
        ++count;
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    std::cout << "make_sounds: " << count << " sounds in " << ms.count() << " ms\n";
    return 0;
}
