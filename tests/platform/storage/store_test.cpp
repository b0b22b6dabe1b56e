/*
 * Drives stores against real files and checks both what a caller sees and what stands on disk. The
 * usual path is to place bytes in a store's file if the case needs them, build a registry on the
 * folder, attach a reporter that collects messages, open a store by name, change keys in memory
 * and flush. The reporter goes in before open, because open itself reads the file and tells what
 * is wrong with it. A second registry on the same folder plays the next start of the game, as it
 * shares no memory with the first. Tests that touch process-wide state put it back at their end.
 */
#include "platform/storage/store.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "platform/storage/atomic_file.hpp"
#include "platform/storage/store_registry.hpp"
#include "platform/storage/temp_folder.hpp"

namespace platform::storage {
namespace {

using testing::TempFolder;

// A file that is missing or cannot be opened gives an empty string, not an error. Comparing the
// result with non-empty bytes therefore also proves that the file exists and is readable.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces whatever the file held, and the bytes are on their way to the file system once the
// stream is destroyed on return. The parent folder must exist already: the stream does not create
// it, and a failure is silent here.
void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

TEST(Store, TwoHandlesOnOneNameSeeEachOthersKeys) {
    TempFolder folder;
    ScopedStores scoped(folder.path());
    Store& shop = stores().open("morvo/games/dorvel");
    Store& service = stores().open("morvo/games/dorvel");
    shop.set("morvoz", 1600);
    // The nested braces make an array of one object, [{"level":0,"score":0}], hence the size of 1
    // expected through the other handle.
    service.set("levels", Value::array({{{"score", 0}, {"level", 0}}}));
    // Only one handle is flushed, yet the key set through the other must be in the file too: the
    // two names lead to one set of data, not to two copies that overwrite each other.
    ASSERT_TRUE(service.flush());
    EXPECT_EQ(shop.get("levels").size(), 1u);
    EXPECT_EQ(service.get("morvoz"), 1600);

    // A fresh registry on the same folder reads both keys back from the one file.
    StoreRegistry again(folder.path());
    Store& reread = again.open("morvo/games/dorvel");
    EXPECT_EQ(reread.get("morvoz"), 1600);
    EXPECT_EQ(reread.get("levels")[0]["level"], 0);
}

TEST(Store, ValuesOfEveryKindSurviveAFlush) {
    TempFolder folder;
    {
        // This registry lives only in the inner block, so the values checked below can come from
        // nowhere but the file.
        StoreRegistry registry(folder.path());
        Store& s = registry.open("dorvel");
        s.set("allScores", Value::array({900, 12, 12}));
        s.set("showTuto", true);
        s.set("products", Value{{"products", Value::array()}});
        // A non-ASCII letter, a quote and a line break: the quote and the break need escaping in
        // JSON, and the letter must come back with the same bytes.
        s.set("name", "é\"\n");
        s.set("ratio", 0.25);
        ASSERT_TRUE(s.flush());
    }
    StoreRegistry registry(folder.path());
    Store& s = registry.open("dorvel");
    EXPECT_EQ(s.get("allScores"), Value::array({900, 12, 12}));
    EXPECT_EQ(s.get("showTuto"), true);
    EXPECT_TRUE(s.get("products")["products"].is_array());
    EXPECT_EQ(s.get("name"), "é\"\n");
    EXPECT_EQ(s.get("ratio"), 0.25);
    // Reading an absent key gives null instead of failing, so has() is what tells a caller that
    // the key is not there.
    EXPECT_TRUE(s.get("absent").is_null());
    EXPECT_FALSE(s.has("absent"));
}

TEST(Store, NothingReachesTheDiskBeforeAFlush) {
    TempFolder folder;
    StoreRegistry registry(folder.path());
    Store& s = registry.open("dorvelLastPage");
    s.set("lastPage", 3);
    EXPECT_FALSE(std::filesystem::exists(s.file()));
    s.flush();
    // The erase comes after the flush and is never flushed itself, so another registry must still
    // find the 3 on disk. Removals wait for a flush just as new values do.
    s.erase("lastPage");
    StoreRegistry other(folder.path());
    EXPECT_EQ(other.open("dorvelLastPage").get("lastPage"), 3);
}

TEST(Store, NamesNeverLeaveTheFolderNorMeetAnotherStoresFile) {
    struct Case {
        std::string name;
        std::string file;
    };
    // Slash, dot and percent sign are written as % and two hex digits. Escaping the percent sign
    // is what keeps names apart: "a/b" becomes a%2Fb.json, while a store really called "a%2Fb"
    // becomes a%252Fb.json. Escaping dots stops ".." from climbing out of the folder and leaves
    // the added .json as the one plain dot.
    const std::vector<Case> cases = {
        {"morvo/games/dorvel", "morvo%2Fgames%2Fdorvel.json"},
        {"morvo/dorvel", "morvo%2Fdorvel.json"},
        {"dorvel", "dorvel.json"},
        {"dorvelLastPage", "dorvelLastPage.json"},
        {"../../etc/passwd", "%2E%2E%2F%2E%2E%2Fetc%2Fpasswd.json"},
        {"dorvel.json", "dorvel%2Ejson.json"},
        {"a%2Fb", "a%252Fb.json"},
        {"", ".json"},
    };
    for (const auto& c : cases) EXPECT_EQ(StoreRegistry::fileNameFor(c.name), c.file) << c.name;

    TempFolder folder;
    // The test does not create "data", so the first successful flush also shows that a missing
    // data folder is made on the way.
    StoreRegistry registry(folder.path() / "data");
    Store& s = registry.open("../escape");
    s.set("k", 1);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(s.file().parent_path(), folder.path() / "data");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "escape.json"));
}

TEST(Store, UnreadableFileIsMovedAsideReportedAndTheStoreStartsEmpty) {
    // The last one parses, but nests so deep that reading or writing it back would exhaust the stack.
    const std::vector<std::string> bad = {"{\"morvoz\": 16", "[1, 2]", "\"text\"", std::string("\0\xff", 2),
                                          "{\"levels\": " + std::string(50000, '[') + std::string(50000, ']') + "}"};
    // The cases are a cut-off object, two valid JSON texts whose top level is not an object, two
    // raw bytes, and the deep nesting. The raw bytes are given with an explicit length, since the
    // first is a NUL and would otherwise end the string at once.
    for (const auto& bytes : bad) {
        TempFolder folder;
        const auto file = folder.path() / StoreRegistry::fileNameFor("morvo/games/dorvel");
        writeFile(file, bytes);
        StoreRegistry registry(folder.path());
        std::vector<std::string> reports;
        registry.setReporter([&](const std::string& t) { reports.push_back(t); });
        Store& s = registry.open("morvo/games/dorvel");
        EXPECT_TRUE(s.data().empty());
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find("morvo/games/dorvel"), std::string::npos) << reports[0];
        EXPECT_NE(reports[0].find("moved aside"), std::string::npos) << reports[0];
        // += appends to the file name itself, where / would add a path component. The result is
        // the store's file name followed by .corrupt-1, next to the file.
        auto aside = file;
        aside += ".corrupt-1";
        EXPECT_EQ(readFile(aside), bytes);
        EXPECT_FALSE(std::filesystem::exists(file));

        // The store works from empty and a second bad file does not overwrite the first one kept.
        s.set("morvoz", 5);
        ASSERT_TRUE(s.flush());
        // Overwrites the good save with bad bytes so that a second start has something to move
        // aside. Since .corrupt-1 is taken, that start must pick .corrupt-2 and leave the first
        // one untouched.
        writeFile(file, "garbage");
        StoreRegistry second(folder.path());
        second.setReporter([](const std::string&) {});
        EXPECT_TRUE(second.open("morvo/games/dorvel").data().empty());
        auto aside2 = file;
        aside2 += ".corrupt-2";
        EXPECT_EQ(readFile(aside2), "garbage");
        EXPECT_EQ(readFile(aside), bytes);
    }
}

TEST(Store, CommitWritesSeveralKeysInOneWrite) {
    TempFolder folder;
    StoreRegistry registry(folder.path());
    Store& s = registry.open("morvo/games/dorvel");
    int writes = 0;
    // The probe is a lambda without captures, so it cannot reach the local counter directly. A
    // static pointer can be named inside it without a capture.
    static int* counter = nullptr;
    counter = &writes;
    // Counts the steps of every write that reaches the disk.
    detail::writeProbe = [] { ++*counter; };
    ASSERT_TRUE(s.commit({{"morvoz", 1500}, {"products", Value{{"products", Value::array()}}}}));
    int afterCommit = writes;
    {
        // From here until the block ends, flush() answers true but writes nothing. The debit and
        // the purchase request then reach the disk together when the batch is destroyed, so a
        // crash between them cannot leave one without the other.
        Store::Batch purchase(s);
        s.set("morvoz", 1400);
        EXPECT_TRUE(s.flush());  // the debit
        s.set("products", Value{{"products", Value::array({1})}});
        EXPECT_TRUE(s.flush());  // the purchase request
        {
            // Ending an inner batch must not write either: only the end of the outermost one does.
            // Otherwise a helper with a batch of its own would split the caller's write in two.
            Store::Batch nested(s);
            s.flush();
        }
        EXPECT_EQ(writes, afterCommit);  // nothing written yet
        // Reads the disk through a registry of its own, because the first one already holds 1400
        // in memory. The file must still have the committed 1500.
        StoreRegistry peek(folder.path());
        EXPECT_EQ(peek.open("morvo/games/dorvel").get("morvoz"), 1500);
    }
    // The probe is global and counts through a pointer to a local of this test. Left in place, it
    // would write through a dangling pointer during the next test's saves.
    detail::writeProbe = nullptr;
    // The probe runs once per step, not once per file, so the test asks for more steps than before
    // and not for an exact number.
    EXPECT_GT(writes, afterCommit);
    StoreRegistry reread(folder.path());
    Store& r = reread.open("morvo/games/dorvel");
    EXPECT_EQ(r.get("morvoz"), 1400);
    EXPECT_EQ(r.get("products")["products"].size(), 1u);
}

TEST(Store, AFailedWriteIsToldOnceAndKeepsTheValuesInMemoryForTheNextWrite) {
    TempFolder folder;
    // A regular file stands where a parent folder is needed, so nothing can be created below it.
    // Unlike a folder without write permission, this also stops a run as root.
    const auto blocker = folder.path() / "blocked";
    writeFile(blocker, "a file where the folder should be");
    StoreRegistry registry(blocker / "data");
    std::vector<std::string> reports;
    registry.setReporter([&](const std::string& t) { reports.push_back(t); });
    Store& s = registry.open("dorvel");
    s.set("showTuto", true);
    EXPECT_FALSE(s.flush());
    s.set("allScores", Value::array({5}));
    // A second store of the same registry fails as well. Three failed flushes over two stores must
    // give a single report, so the once-only rule belongs to the registry and not to each store.
    EXPECT_FALSE(registry.open("morvo/dorvel").flush());
    EXPECT_FALSE(s.flush());
    ASSERT_EQ(reports.size(), 1u) << "once per run";
    EXPECT_NE(reports[0].find("progress is not being saved"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("Not a directory"), std::string::npos) << "the system's reason: " << reports[0];

    // Once the disk takes writes again, the next one saves everything held in memory.
    std::filesystem::remove(blocker);
    // No key is set again after the failures. This flush must still carry showTuto and allScores,
    // so a failed write may not mark the changes as saved.
    ASSERT_TRUE(s.flush());
    StoreRegistry reread(blocker / "data");
    EXPECT_EQ(reread.open("dorvel").get("showTuto"), true);
    EXPECT_EQ(reread.open("dorvel").get("allScores"), Value::array({5}));
}

TEST(Store, ABatchWhoseWriteFailsPutsEveryKeyBack) {
    TempFolder folder;
    const auto blocker = folder.path() / "blocked";
    writeFile(blocker, "a file where the folder should be");
    StoreRegistry registry(blocker / "data");
    registry.setReporter([](const std::string&) {});
    Store& s = registry.open("morvo/games/dorvel");
    s.set("morvoz", 1500);
    s.set("levels", Value::array({{{"level", 100}, {"score", 900}}}));  // a win not saved yet
    // Taken before the batch opens, with both keys still unsaved. This is the state a failed batch
    // must return to: going back to what is on disk instead would lose the win.
    const Value before = s.data();
    {
        Store::Batch purchase(s);
        s.set("morvoz", 1400);
        EXPECT_TRUE(s.flush());
        s.set("products", Value{{"products", Value::array({1})}});
        EXPECT_TRUE(s.flush());
        // The flushes inside the batch answered true before anything was written, so end() is the
        // only place where the caller learns of the failure. It puts back 1500 and drops the
        // products key.
        EXPECT_FALSE(purchase.end());
        EXPECT_EQ(s.data(), before) << "the win stays, the purchase is gone";
    }
    // The batch has now been destroyed after an explicit end(), and that must not change the data
    // a second time.
    EXPECT_EQ(s.data(), before);
    // A batch with nothing to write fails nothing.
    Store::Batch idle(s);
    // The folder is still blocked and the earlier values are still unsaved. The batch made no
    // change of its own, so it must not answer for them.
    EXPECT_TRUE(idle.end());
}

// A store path that is not a regular file: a pipe would block a plain open() before the first
// frame, for ever. The store is refused at once, with what the path is, and left as it stands.
TEST(Store, APathThatIsNotARegularFileIsRefusedWithoutBlockingAndLeftAlone) {
    struct Case {
        const char* what;
        // A plain function pointer, which the lambdas below convert to because they capture
        // nothing. It returns void since the ASSERT macros need a function without a result.
        void (*make)(const std::filesystem::path&);
        const char* told;
        std::filesystem::file_type type;
    } cases[] = {
        {"a pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is not a regular file",
         std::filesystem::file_type::fifo},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, "is a directory",
         std::filesystem::file_type::directory},
        {"a link to a pipe",
         [](const std::filesystem::path& p) {
             // The link is tested apart from the pipe because opening a link opens its target: a
             // check that looked at the link alone would miss that the open can block.
             const auto pipe = p.parent_path() / "elsewhere";
             ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
             std::filesystem::create_symlink(pipe, p);
         },
         "is not a regular file", std::filesystem::file_type::symlink},
    };
    ::alarm(30);  // a blocked open ends the test here instead of hanging the suite
    for (const Case& c : cases) {
        TempFolder folder;
        const auto file = folder.path() / StoreRegistry::fileNameFor("dorvel");
        c.make(file);
        StoreRegistry registry(folder.path());
        std::vector<std::string> reports;
        registry.setReporter([&](const std::string& t) { reports.push_back(t); });
        Store& s = registry.open("dorvel");
        EXPECT_TRUE(s.data().empty()) << c.what;
        ASSERT_EQ(reports.size(), 1u) << c.what;
        // The report must name the path of the store itself, also for the link, where the pipe at
        // its other end has another name.
        EXPECT_NE(reports[0].find(file.string() + " " + c.told), std::string::npos) << reports[0];
        EXPECT_NE(reports[0].find("left in place"), std::string::npos) << reports[0];

        s.set("showTuto", true);
        EXPECT_FALSE(s.flush()) << c.what << " is never written over";
        // symlink_status does not follow links, so the link case must still show a link. A save
        // that renamed a new file over the path would show up here as a regular file.
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), c.type) << c.what;
        // One report came from open, refusing the path, and the second from the failed save. Both
        // are needed, as the first alone does not say that later progress is lost.
        ASSERT_EQ(reports.size(), 2u) << c.what;
        EXPECT_NE(reports[1].find("progress is not being saved"), std::string::npos) << reports[1];
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            EXPECT_EQ(entry.path().string().find(".corrupt"), std::string::npos) << entry.path();
    }
    ::alarm(0);
}

// A file the game cannot open is not a damaged file: it stays as it is, its owner's data intact,
// and nothing this run does writes over it. Run as root the file is made unreadable by running
// the store in a child that has become another user (root reads a file of mode 000).
TEST(Store, AFileThatCannotBeOpenedIsLeftInPlaceAndNeverWrittenOver) {
    TempFolder folder;
    // Anyone may create and rename files in the folder: only the store's own rule keeps the file.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::all);
    const auto file = folder.path() / StoreRegistry::fileNameFor("morvo/games/dorvel");
    const std::string bytes = R"({"isNewPlayer":true,"morvoz":250,"levels":[{"level":100,"score":900}]})";
    writeFile(file, bytes);
    std::filesystem::permissions(file, std::filesystem::perms::none);

    // Checks that fail in a forked child are not seen by the parent's test run. The child
    // therefore only collects text and sends it through this pipe, and the parent does the
    // checking.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        // The group is dropped first, because after setuid the process no longer has the right to
        // change it. A user other than root skips both calls: mode 000 already keeps the owner
        // out.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(3);
        std::string out;
        {
            StoreRegistry registry(folder.path());
            registry.setReporter([&](const std::string& t) { out += t + "\n"; });
            Store& s = registry.open("morvo/games/dorvel");
            out += s.data().empty() ? "empty\n" : "not empty\n";
            s.set("morvoz", 1600);
            out += s.flush() ? "saved\n" : "not saved\n";
        }
        // _Exit follows, so destructors of objects copied by the fork, such as the folder, do not
        // run in the child and cannot disturb what the parent checks next.
        if (::write(fds[1], out.data(), out.size()) != static_cast<ssize_t>(out.size())) std::_Exit(4);
        std::_Exit(0);
    }
    ::close(fds[1]);
    std::string out;
    char chunk[4096];
    // read returns 0 only when no write end is left open, which is why the parent closed its own
    // above. Reading to the end before waiting also means the child cannot hang on a full pipe.
    for (ssize_t n; (n = ::read(fds[0], chunk, sizeof chunk)) > 0;) out.append(chunk, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Exit code 3 means the child could not change user and 4 that it could not send its text. In
    // both cases the text below would prove nothing.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    EXPECT_NE(out.find(file.string() + " cannot be opened (Permission denied); it is left in place"), std::string::npos)
        << out;
    // The leading line break matters: a search for "empty" alone would also match "not empty". It
    // also demands that the report came first, as open runs before the line is added.
    EXPECT_NE(out.find("\nempty\n"), std::string::npos) << "defaults for this run: " << out;
    EXPECT_NE(out.find("\nnot saved\n"), std::string::npos) << "nothing saved: " << out;
    EXPECT_NE(out.find("progress is not being saved"), std::string::npos) << out;
    // The mode was none, so the owner needs read access back before the content can be compared.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    EXPECT_EQ(readFile(file), bytes);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{file.filename().string()}) << "nothing moved aside, nothing left";
}

// Whatever stands at a name a write once used, the next save goes through.
TEST(Store, ASaveDoesNotDependOnAFixedTemporaryNameBeingFree) {
    TempFolder folder;
    const auto file = folder.path() / StoreRegistry::fileNameFor("dorvel");
    auto oldName = file;
    oldName += ".tmp";
    // A folder with something in it cannot be replaced by renaming a file over it, nor deleted by
    // a plain remove. A save that always used the name .tmp would fail here each time.
    std::filesystem::create_directories(oldName / "inside");
    auto leftover = file;
    leftover += ".tmp-Ab12Cd";
    writeFile(leftover, "{\"half");
    StoreRegistry registry(folder.path());
    std::vector<std::string> reports;
    registry.setReporter([&](const std::string& t) { reports.push_back(t); });
    Store& s = registry.open("dorvel");
    EXPECT_FALSE(std::filesystem::exists(leftover)) << "a write's leftover is removed";
    for (int i = 0; i < 3; ++i) {
        s.set("allScores", Value::array({i}));
        ASSERT_TRUE(s.flush()) << i;
    }
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(std::filesystem::is_directory(oldName / "inside")) << "what is not ours stays";
    StoreRegistry reread(folder.path());
    EXPECT_EQ(reread.open("dorvel").get("allScores"), Value::array({2}));
    // After three saves only the store's file and the foreign folder may remain, so each save has
    // to clean up or rename its own temporary file.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_TRUE(entry.path() == file || entry.path() == oldName) << entry.path();
}

TEST(Store, ABadValueIsToldByStoreAndKeyAndTheFileCopiedAsideBeforeASaveReplacesIt) {
    TempFolder folder;
    const auto file = folder.path() / StoreRegistry::fileNameFor("morvo/games/dorvel");
    const std::string bytes = R"({"morvoz":"1400","levels":{"100":900}})";
    writeFile(file, bytes);
    StoreRegistry registry(folder.path());
    std::vector<std::string> reports;
    registry.setReporter([&](const std::string& t) { reports.push_back(t); });
    Store& s = registry.open("morvo/games/dorvel");
    // Three calls but two keys: the repeated one must stay silent, because game code may read the
    // same bad value many times in a run.
    s.reportBadValue("morvoz", s.get("morvoz"), "is not a balance; the balance is 0");
    s.reportBadValue("morvoz", s.get("morvoz"), "is not a balance; the balance is 0");  // read again
    s.reportBadValue("levels", s.get("levels"), "is not a list of levels; no level is restored");
    auto aside = file;
    aside += ".corrupt-1";
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], "store \"morvo/games/dorvel\", key \"morvoz\": \"1400\" is not a balance; the balance is 0; "
                          "the file as found is copied to " + aside.string());
    // The first report made the copy and says "copied to"; later ones in the same run point to
    // that copy with "kept in". The value is shown as JSON text, so a string keeps its quotes.
    EXPECT_EQ(reports[1], "store \"morvo/games/dorvel\", key \"levels\": {\"100\":900} is not a list of levels; no level "
                          "is restored; the file as found is kept in " + aside.string());
    s.set("morvoz", 0);
    ASSERT_TRUE(s.flush());
    // The save has replaced the store's file by now, so the copy is the only place where the
    // original "1400" survives. It must match byte for byte.
    EXPECT_EQ(readFile(aside), bytes);
    auto second = file;
    second += ".corrupt-2";
    EXPECT_FALSE(std::filesystem::exists(second)) << "one copy per run";
}

// A value nothing rewrites is found again at every start: one copy of one content, however many.
TEST(Store, AFileAsFoundIsCopiedAsideOncePerContentHoweverManyStarts) {
    struct Start {
        const char* bytes;  // written before the start; null leaves the file as it is
        const char* line;   // how the report ends, before the copy's number
        int copy;
        std::set<std::string> files;
    };
    const std::string f = StoreRegistry::fileNameFor("dorvel");
    // The cases keep bare pointers into these strings, so both must stay alive and unchanged while
    // the cases are in use.
    const std::string bad = R"({"showTuto":"yes"})";
    const std::string other = R"({"showTuto":"no"})";
    const struct Case {
        const char* what;
        std::vector<Start> starts;
    } cases[] = {
        {"the same bytes three times",
         {{bad.c_str(), "copied to", 1, {f, f + ".corrupt-1"}},
          {nullptr, "kept in", 1, {f, f + ".corrupt-1"}},
          {nullptr, "kept in", 1, {f, f + ".corrupt-1"}}}},
        {"other bytes get a copy of their own, and an older content is found again",
         {{bad.c_str(), "copied to", 1, {f, f + ".corrupt-1"}},
          {other.c_str(), "copied to", 2, {f, f + ".corrupt-1", f + ".corrupt-2"}},
          {bad.c_str(), "kept in", 1, {f, f + ".corrupt-1", f + ".corrupt-2"}}}},
        {"a damaged file moved aside is no copy of another content",
         {{"garbage", nullptr, 0, {f + ".corrupt-1"}},
          {bad.c_str(), "copied to", 2, {f, f + ".corrupt-1", f + ".corrupt-2"}},
          {nullptr, "kept in", 2, {f, f + ".corrupt-1", f + ".corrupt-2"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        // The folder outlives the starts while the registry is new each time, so anything
        // remembered from one start to the next must come from the files themselves.
        for (const Start& start : c.starts) {
            if (start.bytes) writeFile(folder.path() / f, start.bytes);
            StoreRegistry registry(folder.path());
            std::vector<std::string> reports;
            registry.setReporter([&](const std::string& t) { reports.push_back(t); });
            Store& s = registry.open("dorvel");
            // A null line marks the start with garbage: open has moved the file away, so there is
            // no value to tell of and only the file names are checked.
            if (start.line) {
                s.reportBadValue("showTuto", s.get("showTuto"), "is not true or false; it counts as not seen");
                ASSERT_EQ(reports.size(), 1u);
                // For example, the second start of the first case must end in "; the file as found
                // is kept in", then the folder, then dorvel.json.corrupt-1. The number shows which
                // copy was recognised, which need not be the newest.
                const std::string end = "; the file as found is " + std::string(start.line) + " " +
                                        (folder.path() / f).string() + ".corrupt-" + std::to_string(start.copy);
                EXPECT_TRUE(reports[0].ends_with(end)) << reports[0];
            }
            std::set<std::string> names;
            for (const auto& e : std::filesystem::directory_iterator(folder.path()))
                names.insert(e.path().filename().string());
            EXPECT_EQ(names, start.files);
        }
        EXPECT_EQ(readFile(folder.path() / (f + ".corrupt-1")), c.starts[0].bytes);
    }
}

// What a value told of counts as replaces it in memory, so any later save of the store writes the
// clean value and the next start finds nothing to tell.
TEST(Store, AValueToldOfHoldsWhatItCountsAsAndTheNextSaveWritesIt) {
    const struct Case {
        const char* what;
        const char* key;
        // An empty optional means the key is to count as absent, so it is removed from memory.
        // That differs from storing a null, after which has() could not tell the two apart by
        // value alone.
        std::optional<Value> countsAs;
        const char* written;  // the file after a save of another key
    } cases[] = {
        {"a value", "allScores", Value::array(), R"({"allScores":[],"other":1,"showTuto":"yes"})"},
        {"absent", "showTuto", std::nullopt, R"({"allScores":"40","other":1})"},
    };
    const std::string bytes = R"({"allScores":"40","showTuto":"yes"})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const auto file = folder.path() / StoreRegistry::fileNameFor("dorvel");
        writeFile(file, bytes);
        {
            StoreRegistry registry(folder.path());
            std::vector<std::string> reports;
            registry.setReporter([&](const std::string& t) { reports.push_back(t); });
            Store& s = registry.open("dorvel");
            // This refers into the very data that the call below replaces or erases. The store
            // must finish with the old value before changing it, and the test does not use the
            // reference afterwards.
            const Value& found = s.data()[c.key];  // told from the store's own value, as callers may
            s.reportBadValue(c.key, found, "is wrong", c.countsAs);
            ASSERT_EQ(reports.size(), 1u);
            // Looks for the key followed by an opening quote, as in allScores": "40". The report
            // must show the string that was found: the replacement [] would not match.
            EXPECT_TRUE(reports[0].find(c.key + std::string("\": \"")) != std::string::npos) << reports[0];
            EXPECT_EQ(s.has(c.key), c.countsAs.has_value());
            EXPECT_EQ(s.get(c.key), c.countsAs.value_or(Value()));
            EXPECT_EQ(readFile(file), bytes) << "nothing is written by the telling";
            s.set("other", 1);
            ASSERT_TRUE(s.flush());
            // Saving another key writes the corrected value along with it, while a bad value
            // nobody told of stays: in the first case showTuto is still "yes". Keys come out in
            // alphabetical order without spaces.
            EXPECT_EQ(readFile(file), c.written);
        }
        StoreRegistry again(folder.path());
        EXPECT_EQ(again.open("dorvel").data(), Value::parse(c.written));
        auto aside = file;
        aside += ".corrupt-1";
        EXPECT_EQ(readFile(aside), bytes);
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path())) ++files;
        EXPECT_EQ(files, 2u);
    }
}

TEST(Store, AFileFarLargerThanTheGameWritesIsMovedAsideUnreadAndTheStoreStartsEmpty) {
    // A valid store of the given size: one key whose text fills it.
    const auto storeOf = [](std::uintmax_t size) {
        // The head is 14 bytes and the tail 2, so the text gets size - 16 characters and the whole
        // file has exactly the size asked for. Sizes under 16 would make the subtraction wrap
        // around.
        const std::string head = R"({"allScores":")", tail = "\"}";
        return head + std::string(size - head.size() - tail.size(), '7') + tail;
    };
    const std::uintmax_t limit = Store::MAX_FILE_BYTES;
    const struct Case {
        std::uintmax_t size;
        bool read;
    } cases[] = {{limit, true}, {limit + 1, false}, {3 * limit, false}};
    // The limit itself is still read and one byte more is refused, which pins the comparison down
    // on both sides.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        TempFolder folder;
        const auto file = folder.path() / StoreRegistry::fileNameFor("dorvel");
        const std::string bytes = storeOf(c.size);
        writeFile(file, bytes);
        StoreRegistry registry(folder.path());
        std::vector<std::string> reports;
        registry.setReporter([&](const std::string& t) { reports.push_back(t); });
        Store& s = registry.open("dorvel");
        auto aside = file;
        aside += ".corrupt-1";
        if (c.read) {
            EXPECT_TRUE(reports.empty());
            // The 16 bytes around the text are taken off again. A correct length shows that a file
            // of the largest size is read whole and not cut short.
            EXPECT_EQ(s.get("allScores").get_ref<const std::string&>().size(), c.size - 16);
            continue;
        }
        EXPECT_TRUE(s.data().empty());
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0], "store \"dorvel\" could not be read (it holds " + std::to_string(c.size) +
                                  " bytes, far more than the game ever stores (at most " + std::to_string(limit) +
                                  ")); moved aside to " + aside.string() + "; it starts empty");
        EXPECT_EQ(readFile(aside), bytes);
        s.set("allScores", Value::array({12}));
        ASSERT_TRUE(s.flush());
        EXPECT_EQ(readFile(file), R"({"allScores":[12]})");
    }
}

// The reader keeps the last of a key given twice; the earlier value would vanish at the next save.
TEST(Store, AKeyGivenTwiceInOneObjectIsToldAndTheFileCopiedAsideBeforeASave) {
    const struct Case {
        const char* stored;
        std::vector<std::string> told;  // what follows `store "morvo/games/dorvel", key `
        const char* pointer;
        Value used;
    } cases[] = {
        {R"({"morvoz":5,"morvoz":99999})",
         {R"("morvoz": 5 is given again further on in the file; the last one, 99999, is used)"},
         "/morvoz",
         99999},
        {R"({"products":{"products":[{"key":"Sac"},{"key":"Sac","key":"Chalumeau"}]}})",
         {R"("products": "Sac" at /products/products/1/key is given again further on in the file; the last one, "Chalumeau", is used)"},
         "/products/products/1/key",
         "Chalumeau"},
        {R"({"a":1,"a":[2],"a":3})",
         {R"("a": 1 is given again further on in the file; the last one, 3, is used)",
          R"("a": [2] is given again further on in the file; the last one, 3, is used)"},
         "/a",
         3},
        // Told once, with the whole value it was inside.
        {R"({"a":{"x":1,"x":2},"a":3})",
         {R"("a": {"x":2} is given again further on in the file; the last one, 3, is used)"},
         "/a",
         3},
        {R"({"a":[{"x":1,"x":2}],"a":{"0":{"x":5}}})",
         {R"("a": [{"x":2}] is given again further on in the file; the last one, {"0":{"x":5}}, is used)"},
         "/a/0/x",
         5},
        {R"({"a":{"x":1},"b":{"x":2},"l":[{"x":1},{"x":2}]})", {}, "/l/1/x", 2},
    };
    // A report names the top-level key and adds a path when the repetition lies deeper. Three
    // values for one key give two reports, one per lost value, both naming the last. A repetition
    // inside a value that is itself replaced gets no report of its own. The array case shares the
    // path /a/0/x with the object that replaces it, so the surviving 5 must not be taken for the
    // array's lost x. The last case repeats names only across different objects, which is no
    // repetition.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TempFolder folder;
        const auto file = folder.path() / StoreRegistry::fileNameFor("morvo/games/dorvel");
        writeFile(file, c.stored);
        StoreRegistry registry(folder.path());
        std::vector<std::string> reports;
        registry.setReporter([&](const std::string& t) { reports.push_back(t); });
        Store& s = registry.open("morvo/games/dorvel");
        EXPECT_EQ(s.data().at(Value::json_pointer(c.pointer)), c.used);
        auto aside = file;
        aside += ".corrupt-1";
        ASSERT_EQ(reports.size(), c.told.size());
        for (std::size_t i = 0; i < c.told.size(); ++i) {
            // Only the first report of a run makes the copy, so the wording changes after index 0,
            // as it does for bad values.
            EXPECT_EQ(reports[i], "store \"morvo/games/dorvel\", key " + c.told[i] + "; the file as found is " +
                                      (i == 0 ? "copied to " : "kept in ") + aside.string());
        }
        ASSERT_TRUE(s.flush());
        if (c.told.empty()) {
            EXPECT_FALSE(std::filesystem::exists(aside));
        } else {
            // The copy still has both values of the repeated key, whereas the parsed data kept
            // only the last one.
            EXPECT_EQ(readFile(aside), c.stored);
        }
    }
}

TEST(Store, MemoryOnlyRegistryNeverTouchesTheDisk) {
    // An empty folder path selects memory only: a flush then succeeds without a file, and file()
    // has no path to give.
    StoreRegistry registry({});
    Store& s = registry.open("dorvel");
    s.set("k", 1);
    EXPECT_TRUE(s.flush());
    EXPECT_TRUE(s.file().empty());
    // Opening a name again gives the same object, so references handed out earlier stay valid and
    // see the same data.
    EXPECT_EQ(&registry.open("dorvel"), &s);
}

// The data folder is under XDG_DATA_HOME only when that is an absolute path; empty or relative, it
// counts as unset, and the folder is under HOME's .local/share.
TEST(UserDataFolder, OnlyAnAbsoluteDataHomeCountsElseHomesLocalShare) {
    // A null pointer stands for an unset variable. When neither variable holds an absolute path
    // the expected folder is empty, the value that makes a registry memory-only.
    struct Case {
        const char* dataHome;
        const char* home;
        const char* folder;
    };
    const Case cases[] = {
        {"/d", "/h", "/d/morvogames/dorvel"},
        {nullptr, "/h", "/h/.local/share/morvogames/dorvel"},
        {"", "/h", "/h/.local/share/morvogames/dorvel"},
        {"relative/dir", "/h", "/h/.local/share/morvogames/dorvel"},
        {"", nullptr, ""},
        {"relative/dir", "", ""},
        {nullptr, "relative", ""},
    };
    for (const Case& c : cases) {
        // The unset cases are spelled out in the message because a null char pointer must not be
        // streamed.
        EXPECT_EQ(userDataFolderFor(c.dataHome, c.home).string(), c.folder)
            << (c.dataHome ? c.dataHome : "(unset)") << ", " << (c.home ? c.home : "(unset)");
    }
}

// The folder is made where it is reported, the player's own, and nowhere else: not in the
// working folder for a relative XDG_DATA_HOME.
TEST(UserDataFolder, IsMadeUnderHomeForAnEmptyOrRelativeDataHome) {
    TempFolder root;
    const std::filesystem::path home = root.path() / "home";
    const std::filesystem::path work = root.path() / "work";
    std::filesystem::create_directories(work);
    const std::filesystem::path before = std::filesystem::current_path();
    const char* oldHome = std::getenv("HOME");
    // getenv returns a pointer into the environment, which the setenv calls below may invalidate,
    // so the text is copied now. Later the old pointers serve only to tell whether the variable
    // was set at all.
    const std::string savedHome = oldHome ? oldHome : "";
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const std::string savedData = oldData ? oldData : "";
    // With the process standing in an empty folder, a relative path used by mistake would create
    // something there, and the is_empty check would notice.
    std::filesystem::current_path(work);
    ::setenv("HOME", home.c_str(), 1);
    for (const char* dataHome : {"", "relative/dir"}) {
        ::setenv("XDG_DATA_HOME", dataHome, 1);
        const std::filesystem::path folder = userDataFolder();
        EXPECT_EQ(folder, home / ".local/share/morvogames/dorvel") << "XDG_DATA_HOME=\"" << dataHome << '"';
        EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
        EXPECT_TRUE(std::filesystem::is_empty(work)) << "XDG_DATA_HOME=\"" << dataHome << '"';
    }
    struct stat st {};
    ASSERT_EQ(::stat((home / ".local").c_str(), &st), 0);
    // .local did not exist before, so its mode shows how new parent folders are made: for the
    // owner alone. The mask removes the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The working folder and both variables belong to the whole process, so later tests would see
    // them. A variable that was unset is removed again instead of being set to an empty text.
    std::filesystem::current_path(before);
    oldHome ? ::setenv("HOME", savedHome.c_str(), 1) : ::unsetenv("HOME");
    oldData ? ::setenv("XDG_DATA_HOME", savedData.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace platform::storage
