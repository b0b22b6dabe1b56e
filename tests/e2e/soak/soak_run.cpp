#include "e2e/soak/soak_run.hpp"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "e2e/driver/play_driver.hpp"
#include "e2e/prepared_progress.hpp"
#include "e2e/soak/crash_note.hpp"
#include "e2e/soak/leak_watch.hpp"
#include "e2e/soak/live_counts.hpp"
#include "e2e/soak/player.hpp"
#include "e2e/soak/watchdog.hpp"
#include "e2e/soak/where.hpp"
#include "game/dorvel_message.hpp"
#include "game/logic/dorvel_game_logic.hpp"
#include "game/model/game_history.hpp"
#include "game/screen_factory.hpp"
#include "game/tools/game_parameters.hpp"
#include "morvo/core/delay_manager.hpp"
#include "morvo/ressources/text.hpp"
#include "platform/app/application.hpp"
#include "platform/base/frame_source.hpp"
#include "platform/tween/tweener.hpp"
#include "vexo/display/node2d.hpp"
#include "vexo/utils/number_util.hpp"
#include "vexo/utils/random_source.hpp"

namespace e2e::soak {

using game::DorvelMessage;
using Clock = std::chrono::steady_clock;

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr double SANITIZER_SLOWDOWN = 5;
#else
constexpr double SANITIZER_SLOWDOWN = 1;
#endif

// Window sizes of phones and tablets, small so the software renderer keeps up.
constexpr std::array<std::pair<int, int>, 3> SIZES{{{650, 384}, {768, 384}, {576, 432}}};

// The CPU time of this thread: a frame long on the wall but short on the CPU was waiting.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Where a session's program starts: the game's own first screen, or, late in the story, the
// story pages or the last fight.
enum class Start { Intro, StoryPages, LastFight };

// The last level of the story, whose win shows the final panel.
constexpr std::uint32_t LAST_FIGHT = 190;

// The game screen of a story level with the safe of its row in the level table.
std::shared_ptr<morvo::core::GameLogic> gameOfLevel(std::uint32_t level) {
    const auto table = morvo::ressources::text::getXML("levels");
    const std::string query = "//level[@index='" + std::to_string(level) + "']";
    const auto row = table->document_element().find_child_by_attribute(
        "levelParam", "id", table->select_node(query.c_str()).node().attribute("levelParam").value());
    game::model::GameHistory::reset(std::string(game::model::GameHistory::MODE_ADVENTURE));
    return std::make_shared<game::logic::DorvelGameLogic>(level, game::tools::GameParameters::generateCodeFromXML(row));
}

// One boot of the program played to its end: the session's own checks and figures.
class Session {
public:
    Session(const SoakOptions& options, Report& report, Watchdog& watchdog, std::uint64_t& step,
            const std::filesystem::path& folder, Start start)
        : options_(options), report_(report), watchdog_(watchdog), step_(step), folder_(folder), start_(start) {}

    // Plays up to that step, or until that time (a session of the sanitizer build may take
    // longer than the whole run was given).
    void play(std::uint64_t lastStep, std::optional<Clock::time_point> until);

private:
    void boot();
    void look(const Where& w);
    void tally();

    const SoakOptions& options_;
    Report& report_;
    Watchdog& watchdog_;
    std::uint64_t& step_;
    std::filesystem::path folder_;
    Start start_;
    std::unique_ptr<PlayDriver> play_;
    LeakWatch leaks_;
    Where last_;
    bool sampleDue_ = false;
    std::int64_t arrivedMs_ = 0;
    std::int64_t changingSinceMs_ = -1;
    bool stuck_ = false;
    std::set<std::string> slowPages_;
    double cpuAtFrameEnd_ = threadCpuMs();
};

void Session::boot() {
    PlayDriver::Options o;
    const auto [w, h] = SIZES[options_.seed % SIZES.size()];
    o.width = w;
    o.height = h;
    o.dataFolder = folder_;
    // Late in the story a player goes back to the story pages, which open on the city last shown,
    // or to the fight left open; play starts there, so that even a short run spends its steps
    // among the late cities.
    if (start_ == Start::StoryPages) o.firstScreen = [] { return game::ScreenFactory::levelSelect("adventure"); };
    if (start_ == Start::LastFight) o.firstScreen = [] { return gameOfLevel(LAST_FIGHT); };
    // A new process would start with no game history either.
    game::model::GameHistory::reset("");
    play_ = std::make_unique<PlayDriver>(o);
    play_->watchFrames([this](double ms) {
        watchdog_.frameEnded();
        const double cpuMs = threadCpuMs() - cpuAtFrameEnd_;
        cpuAtFrameEnd_ += cpuMs;
        if (ms > report_.slowestFrameMs) {
            report_.slowestFrameMs = ms;
            report_.slowestFrameWhere = last_.page.empty() ? "boot" : last_.page;
        }
        // Once per page and session: play goes on, so the run still shows what else it finds.
        const std::string page = last_.page.empty() ? "boot" : last_.page;
        if (ms > options_.frameLimitMs && slowPages_.insert(page).second) {
            std::ostringstream what;
            what << "a frame on " << page << " took " << static_cast<int>(ms) << " ms, " << static_cast<int>(cpuMs)
                 << " ms of it on the CPU (" << play_->application().gpu().drawCallsLastFrame() << " draw calls, "
                 << countLive(*play_)[LiveCounts::SceneNodes] << " nodes in the scene)";
            // The frame itself shows what was drawn so long.
            what << ", frame saved as "
                 << play_->saveFrame("soak_slow_frame_seed_" + std::to_string(options_.seed) + "_step_" +
                                     std::to_string(step_));
            // Half the limit on the CPU: the program itself was busy, not only waiting.
            report_.add(cpuMs > options_.frameLimitMs / 2 ? Fault::Kind::Hang : Fault::Kind::Stall, step_, what.str());
        }
    });
    play_->waitForStage();
}

void Session::look(const Where& w) {
    const std::int64_t now = play_->nowMs();
    if (!w.changing && !w.screen.empty() && w.page != last_.page) {
        ++report_.visits[w.screen];
        // The cities reached, each by its page, and the games under the sea.
        if (w.screen == "city page") ++report_.visits[w.page];
        if (w.screen == "game" && w.extraCity) ++report_.visits["game in an extra city"];
        sampleDue_ = true;
        arrivedMs_ = now;
    }
    for (const auto& over : w.over)
        if (std::find(last_.over.begin(), last_.over.end(), over) == last_.over.end()) ++report_.visits[over];
    if (!w.changing && w.page != last_.page) last_.page = w.page, last_.screen = w.screen;
    last_.over = w.over;

    if (sampleDue_ && !w.changing && w.over.empty() && now - arrivedMs_ >= 1500) {
        sampleDue_ = false;
        if (auto leak = leaks_.visit(w.page, countLive(*play_))) report_.add(Fault::Kind::Leak, step_, leak->describe());
    }
    if (!w.changing) {
        changingSinceMs_ = -1;
    } else if (changingSinceMs_ < 0) {
        changingSinceMs_ = now;
    } else if (now - changingSinceMs_ > options_.changeLimitS * 1000) {
        report_.add(Fault::Kind::Hang, step_, "no screen change " + std::to_string(int(options_.changeLimitS)) +
                                                  " s after one was asked, from " + last_.page);
        stuck_ = true;
    }
}

void Session::tally() {
    report_.taps += play_->taps();
    report_.games += static_cast<std::uint64_t>(play_->count(DorvelMessage::GAME_START));
    report_.timeUp += static_cast<std::uint64_t>(play_->count(DorvelMessage::TIME_COMPLETE));
    for (const auto& m : play_->messages()) {
        if (m.name != DorvelMessage::GAME_COMPLETE) continue;
        if (const auto* data = std::any_cast<game::GameCompleteData>(&m.data); data && data->win) ++report_.won;
    }
}

void Session::play(std::uint64_t lastStep, std::optional<Clock::time_point> until) {
    ++report_.sessions;
    try {
        markStep(options_.seed, step_);
        watchdog_.begin(options_.seed, step_);
        boot();
        Player player(*play_, options_.seed * 7919 + report_.sessions, report_);
        for (; step_ < lastStep && !stuck_ && !(until && Clock::now() >= *until); ++step_) {
            markStep(options_.seed, step_);
            watchdog_.begin(options_.seed, step_);
            const Where w = whereIs(*play_);
            look(w);
            if (stuck_) break;
            const char* did = player.act(w);
            if (options_.trace) std::fprintf(stderr, "step %llu on %s: %s\n", static_cast<unsigned long long>(step_),
                                             w.page.c_str(), did);
            ++report_.steps;
        }
        tally();
    } catch (const std::exception& e) {
        report_.add(Fault::Kind::Crash, step_, std::string("an error escaped: ") + e.what());
        ++step_;
    }
    watchdog_.end();
    play_.reset();
}

}  // namespace

double SoakOptions::defaultFrameLimitMs() { return 1000 * SANITIZER_SLOWDOWN; }

Report runSoak(const SoakOptions& options) {
    Report report;
    report.seed = options.seed;
    vexo::utils::SeededRandomSource gameRandom(options.seed);
    vexo::utils::ScopedRandomSource scoped(gameRandom);
    Watchdog watchdog(std::chrono::milliseconds(static_cast<long long>(60000 * SANITIZER_SLOWDOWN)));
    const auto folder = std::filesystem::temp_directory_path() /
                        ("dorvel-soak-" + std::to_string(options.seed) + "-" + std::to_string(::getpid()));
    const auto until = Clock::now() + std::chrono::milliseconds(static_cast<long long>(options.minutes * 60000));
    const bool late = options.late.value_or(options.seed % 3 == 0);
    bool lastFight = false;
    std::size_t framesListened = 0;
    std::uint64_t step = 0;
    for (std::uint64_t session = 0;; ++session) {
        if (options.steps && step >= options.steps) break;
        if (options.minutes > 0 && Clock::now() >= until) break;
        if (session % options.freshEvery == 0) {
            std::filesystem::remove_all(folder);
            if (late) {
                // The two late folders in turn, each seed beginning with a different one.
                lastFight = (session / options.freshEvery + options.seed / 3) % 2 == 1;
                writeProgress(folder, lastFight ? lastFightOpen() : travelWaitRunning());
            }
        }
        const bool fresh = session % options.freshEvery == 0;
        const Start start = !late ? Start::Intro : fresh && lastFight ? Start::LastFight : Start::StoryPages;
        std::uint64_t last = step + options.sessionSteps;
        if (options.steps) last = std::min(last, options.steps);
        Session(options, report, watchdog, step, folder, start)
            .play(last, options.minutes > 0 ? std::optional(until) : std::nullopt);
        // Once the program is gone, nothing it made may be left. The process's own singletons
        // (the tweener's frame listener, ...) are made during the first session: later ones
        // are held to what the first left.
        const std::size_t listening = platform::frames().listenerCount();
        if (session == 0) framesListened = listening;
        const std::array<std::pair<const char*, std::size_t>, 4> left{{
            {"nodes", vexo::display::Node2D::liveCount()},
            {"tweens", platform::tween::tweener().activeCount()},
            {"delays", morvo::core::DelayManager::pendingCount()},
            {"frame listeners", listening > framesListened ? listening - framesListened : 0},
        }};
        for (const auto& [what, n] : left)
            if (n) report.add(Fault::Kind::Leak, step, std::to_string(n) + " " + what + " outlive the program");
        if (report.count(Fault::Kind::Crash)) break;
    }
    std::filesystem::remove_all(folder);
    markRunOver();
    return report;
}

}  // namespace e2e::soak
