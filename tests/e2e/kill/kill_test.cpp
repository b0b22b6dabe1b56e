// The real game killed with SIGKILL at random moments, over and over, on one data folder: the
// player program plays and buys and tells what it knows is on disk; after each kill the folder is
// read back through the game's own stores and the game is started on it again. Each store file
// must hold its last saved content or the one being saved when the kill came (never a mix, never
// an older one, never a file the game cannot read), and the balance must always match what is
// owned: a purchase's price is gone if and only if its bonuses are there.
//
// KILLS (environment) sets how many kills; KILL_SEED the seed. The figures go to stdout.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <random>
#include <string>
#include <vector>

#include "e2e/kill/saved_game.hpp"
#include "e2e/prepared_progress.hpp"

namespace {

namespace fs = std::filesystem;
using e2e::kill::json;
using e2e::kill::Progress;
using Clock = std::chrono::steady_clock;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultKills = 4;  // the sanitizers make every run several times slower
#else
constexpr int kDefaultKills = 8;
#endif

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

const std::string kShopFile = platform::storage::StoreRegistry::fileNameFor(e2e::kill::kShopStore);

// One run of the player, its report descriptor read line by line.
class PlayerRun {
public:
    PlayerRun(const fs::path& folder, std::uint32_t seed, int haltAt) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], 3);  // dup2 clears close-on-exec on the copy
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            const std::string s = std::to_string(seed), h = std::to_string(haltAt);
            ::execl(KILL_PLAYER, KILL_PLAYER, folder.c_str(), s.c_str(), h.c_str(), static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        ::close(fds[1]);
        fd_ = fds[0];
    }
    ~PlayerRun() {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0) ::close(fd_);
    }
    PlayerRun(const PlayerRun&) = delete;
    PlayerRun& operator=(const PlayerRun&) = delete;

    // The next whole line, waiting until `deadline`; none at the deadline or when the player is gone.
    std::optional<std::string> line(Clock::time_point deadline) {
        for (;;) {
            if (const auto nl = buffer_.find('\n'); nl != std::string::npos) {
                std::string l = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return l;
            }
            if (closed_) return std::nullopt;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return std::nullopt;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
            char chunk[65536];
            const ssize_t n = ::read(fd_, chunk, sizeof chunk);
            if (n > 0) buffer_.append(chunk, static_cast<std::size_t>(n));
            else if (n == 0) closed_ = true;  // an unfinished last line is dropped: it was never said
        }
    }
    // The player closed its end: it ended on its own.
    bool ended() const { return closed_; }
    void kill() { ::kill(pid_, SIGKILL); }
    // The exit status once the player has ended.
    int reap() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        reaped_ = true;
        return status;
    }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    std::string buffer_;
    bool closed_ = false;
    bool reaped_ = false;
};

// One player's life on one data folder, from the first start to a fresh folder.
struct Life {
    fs::path folder;
    std::map<std::string, json> saved;                 // each file as known to be on disk
    std::map<std::string, std::vector<json>> saving;   // contents a write under way may leave
    std::map<std::string, std::vector<json>> older;    // contents since replaced
    std::vector<std::string> purchases;                // in order; the last may not have been saved
    Progress onDisk;                                   // read back after the last run
    int runs = 0;
};

class KillTest : public ::testing::Test {
protected:
    void TearDown() override {
        std::error_code ignored;
        if (!life_.folder.empty()) fs::remove_all(life_.folder, ignored);
    }

    void newLife() {
        std::error_code ignored;
        if (!life_.folder.empty()) fs::remove_all(life_.folder, ignored);
        std::string pattern = (fs::temp_directory_path() / "dorvel-kill-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        life_ = Life{};
        life_.folder = pattern;
        ++lives_;
    }

    void bad(const std::string& what) {
        ++bad_;
        ADD_FAILURE() << what << " (" << run_ << ")";
    }
    // The player did not play as planned: a fault of this test's own, no word on the saves; it
    // still fails the test, which then checked less than it says.
    void playerFailed(const std::string& what) {
        ++playerFailures_;
        ADD_FAILURE() << "the player: " << what << " (" << run_ << ")";
    }

    // The balance and the bonuses of a saved state must be those of the first k purchases, for
    // one k; returns that k.
    std::size_t agreement(const Progress& p, const std::string& where) {
        ++checked_;
        std::uint64_t spent = 0;
        std::map<std::string, std::size_t> bonuses;
        for (std::size_t k = 0;; ++k) {
            const bool matches = p.credits ? *p.credits + spent == e2e::kill::kGrant : spent == 0;
            if (matches && p.ownedOf("Brouilleur") == bonuses["Brouilleur"] &&
                p.ownedOf("Chalumeau") == bonuses["Chalumeau"])
                return k;
            if (k == life_.purchases.size()) break;
            const auto* offer = e2e::kill::offerOf(life_.purchases[k]);
            spent += offer->price;
            bonuses[offer->bonus] += offer->count;
        }
        bad(where + ": balance " + (p.credits ? std::to_string(*p.credits) : "none") + " with " +
            std::to_string(p.ownedOf("Brouilleur")) + " scramblers and " + std::to_string(p.ownedOf("Chalumeau")) +
            " blowtorches matches no run of the " + std::to_string(life_.purchases.size()) + " purchases");
        return life_.purchases.size();
    }

    void onLine(const std::string& l, PlayerRun& player, bool& halted, bool& done) {
        const auto space = l.find(' ');
        const std::string kind = l.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : l.substr(space + 1);
        if (kind == "pending" || kind == "commit") {
            const auto gap = rest.find(' ');
            const std::string file = rest.substr(0, gap);
            const json content = json::parse(rest.substr(gap + 1));
            if (kind == "pending") {
                life_.saving[file].push_back(content);
            } else {
                if (life_.saved.count(file)) life_.older[file].push_back(life_.saved[file]);
                life_.saved[file] = content;
                life_.saving[file].clear();
            }
            if (file == kShopFile) agreement(e2e::kill::progressOf(content, {}), kind + " " + file);
        } else if (kind == "intent") {
            ASSERT_TRUE(e2e::kill::offerOf(rest)) << rest;
            life_.purchases.push_back(rest);
        } else if (kind == "nobuy") {
            if (!life_.purchases.empty()) life_.purchases.pop_back();
        } else if (kind == "boot") {
            if (life_.runs > 1) ++restarts_;
            checkBoot(Progress::fromJson(json::parse(rest)));
        } else if (kind == "halt") {
            player.kill();
            halted = true;
        } else if (kind == "done") {
            done = true;
        } else if (kind == "unreadable") {
            bad("a store file the game wrote is not JSON: " + rest);
        } else {
            playerFailed(l);
        }
    }

    // What the game restored at its start against what the folder held.
    void checkBoot(const Progress& live) {
        ++checked_;
        const Progress& disk = life_.onDisk;
        const std::uint32_t credits = disk.granted ? disk.credits.value_or(0) : e2e::kill::kGrant;
        if (live.credits != credits)
            bad("the restart has " + std::to_string(live.credits.value_or(0)) + " credits, the folder " +
                std::to_string(credits));
        std::set<std::string> ids;
        for (const auto* p : {&live, &disk})
            for (const auto& [id, n] : p->owned) ids.insert(id);
        for (const auto& id : ids) {
            // Every start hands out one more costume, which nothing shows or uses.
            const std::size_t expected = disk.ownedOf(id) + (id == "Costume" ? 1 : 0);
            if (live.ownedOf(id) != expected)
                bad("the restart owns " + std::to_string(live.ownedOf(id)) + " of " + id + ", the folder " +
                    std::to_string(expected));
        }
        if (live.won != disk.won) bad("the restart's best scores per level differ from the folder's");
        for (const auto level : disk.opened)
            if (!live.opened.count(level)) bad("level " + std::to_string(level) + " was open and is locked again");
        if (live.scores != disk.scores) bad("the restart's best results differ from the folder's");
    }

    // After a run: every store file against what the player said, then the progress read back.
    void checkFolder() {
        std::map<std::string, json> disk;
        for (const auto& entry : fs::directory_iterator(life_.folder)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".corrupt-") != std::string::npos) bad("a store file was set aside: " + name);
            if (entry.path().extension() != ".json") continue;
            const auto bytes = e2e::kill::fileBytes(entry.path());
            json content = json::parse(bytes.value_or(""), nullptr, false);
            if (content.is_discarded()) {
                bad("a store file the game cannot read: " + name);
                continue;
            }
            disk[name] = std::move(content);
        }
        std::set<std::string> files;
        for (const auto* m : {&disk, &life_.saved})
            for (const auto& [name, content] : *m) files.insert(name);
        for (const auto& name : files) {
            ++checked_;
            const auto onDisk = disk.find(name);
            const auto saved = life_.saved.find(name);
            if (onDisk == disk.end()) {
                bad("the saved file " + name + " is gone");
                continue;
            }
            if (saved != life_.saved.end() && saved->second == onDisk->second) continue;
            const auto& saving = life_.saving[name];
            if (std::find(saving.begin(), saving.end(), onDisk->second) != saving.end()) continue;
            const auto& older = life_.older[name];
            const bool lost = std::find(older.begin(), older.end(), onDisk->second) != older.end();
            bad(std::string(lost ? "an older save" : "a content never saved") + " in " + name + ": " +
                onDisk->second.dump());
        }
        std::string problems;
        life_.onDisk = e2e::kill::readProgress(life_.folder, problems);
        if (!problems.empty()) bad("the stores reported: " + problems);
        // A purchase the kill cut short before its save is not one.
        life_.purchases.resize(agreement(life_.onDisk, "the folder"));
        life_.saved = disk;
        life_.saving.clear();
        life_.older.clear();
    }

    Life life_;
    std::string run_;
    int lives_ = 0, kills_ = 0, restarts_ = 0, checked_ = 0, bad_ = 0, playerFailures_ = 0;
};

TEST_F(KillTest, EveryRestartFindsTheLastSaveWithTheBalanceMatchingWhatIsOwned) {
    const int kills = envInt("KILLS", kDefaultKills);
    const auto seed = static_cast<std::uint32_t>(envInt("KILL_SEED", 20261229));
    std::mt19937 rng(seed);
    constexpr int kRunsPerLife = 8;
    std::vector<std::string> badRuns, failedRuns;

    while (kills_ < kills) {
        if (life_.folder.empty() || life_.runs == kRunsPerLife) {
            newLife();
            checkFolder();
        }
        ++life_.runs;
        const std::uint32_t runSeed = rng();
        // Half the kills land inside a store write, at one of its steps; the others at any moment.
        const bool inWrite = rng() % 2;
        const int haltAt = inWrite ? 1 + static_cast<int>(rng() % 24) : 0;
        const auto delay = std::chrono::milliseconds(inWrite ? 120000 : rng() % 4000);
        run_ = "life " + std::to_string(lives_) + ", seed " + std::to_string(runSeed) +
               (inWrite ? ", halt at write step " + std::to_string(haltAt)
                        : ", killed after " + std::to_string(delay.count()) + " ms");
        const int badBefore = bad_, failedBefore = playerFailures_;

        PlayerRun player(life_.folder, runSeed, haltAt);
        const auto start = Clock::now();
        const auto killAt = start + delay;
        bool halted = false, done = false, killed = false;
        while (!halted && !done) {
            const auto l = player.line(inWrite ? start + std::chrono::seconds(120) : killAt);
            if (!l) break;
            onLine(*l, player, halted, done);
        }
        // A player that ended on its own before its plan was done failed; it was not killed.
        const bool ended = !halted && !done && player.ended();
        if (!halted && !done && !ended) {
            player.kill();
            killed = true;
        }
        while (auto l = player.line(Clock::now() + std::chrono::seconds(5))) {
            bool ignoredHalt = false, ignoredDone = false;
            onLine(*l, player, ignoredHalt, ignoredDone);
        }
        const int status = player.reap();
        if (halted || killed) {
            if (++kills_ % 50 == 0) std::fprintf(stderr, "%d kills, %d bad so far\n", kills_, bad_);
            if (inWrite && !halted) playerFailed("never reached write step " + std::to_string(haltAt) + " in 120 s");
        } else if (bad_ == badBefore && playerFailures_ == failedBefore &&
                   (ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
            playerFailed("ended with status " + std::to_string(status) + (done ? "" : " before its plan was done"));
        }
        checkFolder();
        if (bad_ > badBefore) badRuns.push_back(run_);
        if (playerFailures_ > failedBefore) failedRuns.push_back(run_);
    }

    std::printf("seed %u: kills %d, restarts %d, lives %d, states checked %d, lost or disagreeing saves %d (in %zu runs)\n",
                seed, kills_, restarts_, lives_, checked_, bad_, badRuns.size());
    for (const auto& r : badRuns) std::printf("  in %s\n", r.c_str());
    std::printf("seed %u: player failures %d (in %zu runs)\n", seed, playerFailures_, failedRuns.size());
    for (const auto& r : failedRuns) std::printf("  in %s\n", r.c_str());
    EXPECT_EQ(bad_, 0);
    EXPECT_EQ(playerFailures_, 0);
}

// A city's first level behind its travel wait, or an extra city not bought yet, opens an offer
// over the story page in place of a game; with no credits the player can take neither. It closes
// the offer and plays on, and ends its plan as planned.
TEST(KillPlayerTest, ClosesAnOfferOverACityItCannotEnterAndEndsItsPlan) {
    e2e::PreparedProgress travel;
    travel.won(100, 108).open(109);
    travel.travelWaitTo = "Stockholm";
    travel.travelWaitStartedMsAgo = 0;
    travel.lastPageCity = "Stockholm";
    e2e::PreparedProgress extraCity;
    extraCity.won(100, 126).open(127).open(200);
    extraCity.lastPageCity = "ExtraCity1";
    for (auto* progress : {&travel, &extraCity}) {
        progress->credits = 0;
        std::string pattern = (fs::temp_directory_path() / "dorvel-kill-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        const fs::path folder = pattern;
        e2e::writeProgress(folder, *progress);
        std::vector<std::string> said;
        int status = 0;
        {
            // Either first screen: the shop's way back and the story pages' own start.
            for (const std::uint32_t seed : {1u, 2u}) {
                PlayerRun player(folder, seed, 0);
                const auto deadline = Clock::now() + std::chrono::seconds(120);
                while (auto l = player.line(deadline)) said.push_back(l->substr(0, l->find(' ')));
                if (!player.ended()) player.kill();  // stuck past the deadline
                status |= player.reap();
            }
        }
        fs::remove_all(folder);
        const std::string city = *progress->lastPageCity;
        EXPECT_EQ(std::count(said.begin(), said.end(), "fail"), 0) << city;
        EXPECT_EQ(std::count(said.begin(), said.end(), "done"), 2) << city;
        EXPECT_EQ(status, 0) << city;
    }
}

}  // namespace
