#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "platform/storage/atomic_file.hpp"
#include "platform/storage/store_registry.hpp"
#include "platform/storage/temp_folder.hpp"

namespace platform::storage {
namespace {

using testing::TempFolder;

// A generation's content: large enough that a write takes many chunks, and checkable as a whole.
Value contentOf(int generation) {
    return Value{{"generation", generation}, {"payload", std::string(40000 + generation * 7, 'a' + generation % 26)}};
}

// Which generation the folder holds; -1 when the file is missing, unreadable or mixed.
int generationIn(const std::filesystem::path& folder) {
    StoreRegistry registry(folder);
    bool reported = false;
    registry.setReporter([&](const std::string&) { reported = true; });
    Store& s = registry.open("morvo/games/dorvel");
    if (reported || !s.has("generation")) return -1;
    int g = s.get("generation").get<int>();
    return s.get("payload") == contentOf(g)["payload"] ? g : -1;
}

int killAtStep = 0;
int stepsSeen = 0;

void killAtChosenStep() {
    if (++stepsSeen == killAtStep) ::kill(::getpid(), SIGKILL);
}

// The child replaces generation `from` by `from + 1`, and by the following ones while `more`
// is set, and never returns.
// Each finished write is announced with a byte on `done` when given.
[[noreturn]] void writeNextGeneration(const std::filesystem::path& folder, int from, int more = 0, int done = -1) {
    StoreRegistry registry(folder);
    Store& s = registry.open("morvo/games/dorvel");
    for (int g = from + 1; g <= from + 1 + more; ++g) {
        Value next = contentOf(g);
        for (auto& [k, v] : next.items()) s.set(k, v);
        s.flush();
        char byte = 1;
        if (done >= 0) (void)!::write(done, &byte, 1);
    }
    ::_exit(0);
}

bool killedBySignal(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

class StoreCrash : public ::testing::Test {
protected:
    void SetUp() override {
        StoreRegistry registry(folder.path());
        Store& s = registry.open("morvo/games/dorvel");
        const Value first = contentOf(0);
        for (auto& [k, v] : first.items()) s.set(k, v);
        ASSERT_TRUE(s.flush());
    }
    TempFolder folder;
};

TEST_F(StoreCrash, KilledAtEveryStepOfAWriteLeavesTheOldOrTheNewContent) {
    int generation = 0;
    int killed = 0;
    for (int step = 1; step <= 20; ++step) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            killAtStep = step;
            stepsSeen = 0;
            detail::writeProbe = killAtChosenStep;
            writeNextGeneration(folder.path(), generation);
        }
        if (killedBySignal(pid)) ++killed;
        int now = generationIn(folder.path());
        ASSERT_TRUE(now == generation || now == generation + 1) << "step " << step << " left generation " << now;
        generation = now;
    }
    // Every step of a write was hit, and the writes that ran to the end landed.
    EXPECT_GE(killed, 12);
    EXPECT_GT(generation, 0);
}

TEST_F(StoreCrash, KilledAtRandomMomentsLeavesTheOldOrTheNewContent) {
    std::mt19937 rng(20261226);
    int generation = 0;
    for (int round = 0; round < 60; ++round) {
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(done[0]);
            writeNextGeneration(folder.path(), generation, 1000, done[1]);
        }
        ::close(done[1]);
        // Let the child finish a random number of writes, then kill it somewhere in the next ones.
        for (unsigned k = rng() % 3; k > 0; --k) {
            char byte = 0;
            (void)!::read(done[0], &byte, 1);
        }
        // A random amount of busy work before the kill spreads it over the whole write.
        volatile unsigned spin = 0;
        for (unsigned i = 0, n = rng() % 2000000; i < n; ++i) spin = spin + i;
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(done[0]);
        int now = generationIn(folder.path());
        ASSERT_GE(now, generation) << "round " << round << " left a file that is not one whole generation";
        generation = now;
    }
    EXPECT_GT(generation, 0);
}

}  // namespace
}  // namespace platform::storage
