/*
 * Checks three services: web pages opened by key, usage events kept in memory and in a local file,
 * and the rating prompt's conditions and records. The tests replace the outside world with things
 * they can inspect: an opener that only notes addresses, a temporary folder, and a manual clock
 * that moves when told to. The web page list and the rating prompt also have shared instances,
 * reached through webPages() and ratingPrompt(), while other tests build objects of their own.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/clock.hpp"
#include "platform/base/error.hpp"
#include "platform/services/rating_prompt.hpp"
#include "platform/services/usage_tracker.hpp"
#include "platform/services/web_pages.hpp"

namespace platform::services {
namespace {

TEST(WebPages, OnlyConfiguredHttpsPagesOpen) {
    WebPages pages;
    std::vector<std::string> opened;
    // Records the address in place of opening it, and returns true to report success.
    pages.setOpener([&](const std::string& a) {
        opened.push_back(a);
        return true;
    });
    pages.add(pages::kMakersSite, "https://www.morvogames.com/about?lang=fr#team");
    EXPECT_TRUE(pages.open(pages::kMakersSite));
    // An address where a key belongs opens nothing.
    EXPECT_FALSE(pages.open("https://www.morvogames.com/about?lang=fr#team"));
    EXPECT_FALSE(pages.open("file:///etc/passwd"));
    // A known key still opens nothing here, because this instance was given only the one page.
    EXPECT_FALSE(pages.open(pages::kGamePage));
    // A single entry shows that the refused calls never reached the opener, besides returning
    // false.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://www.morvogames.com/about?lang=fr#team"}));
}

TEST(WebPages, AnythingButAPlainHttpsAddressIsRefused) {
    // The accepted form is narrower than a valid URL in general: a port, a user name or an
    // upper-case scheme is refused too. Other entries try a missing host, spaces, a line break,
    // quotes, backticks, a host starting with a hyphen and one with a non-ASCII letter.
    const std::vector<std::string> refused = {
        "http://www.morvogames.com",  "file:///etc/passwd",          "javascript:alert(1)",
        "https://",                   "https:///path",               "https://user@host.com",
        "https://host.com:8080/",     "https://host.com/a b",        "https://host.com/\n--x",
        "https://host.com/\"quoted\"", "https://-host.com",          "https://hôte.com",
        " https://host.com",          "HTTPS://host.com",            "https://host.com/`cmd`",
    };
    WebPages pages;
    for (const auto& a : refused) {
        EXPECT_FALSE(WebPages::isPlainHttpsAddress(a)) << a;
        EXPECT_THROW(pages.add("k", a), Error) << a;
    }
    // add must check the address before it stores anything, so no refused one remains under the
    // key.
    EXPECT_FALSE(pages.has("k"));
    for (const char* a : {"https://twitter.com/morvogames", "https://www.morvogames.com", "https://a.b/c%20d?x=1&y=2"})
        EXPECT_TRUE(WebPages::isPlainHttpsAddress(a)) << a;
}

TEST(WebPages, TheGamesOwnPagesAreConfigured) {
    for (const char* key : {pages::kGamePage, pages::kMakersAccount, pages::kMakersSite}) {
        EXPECT_TRUE(webPages().has(key)) << key;
        EXPECT_TRUE(WebPages::isPlainHttpsAddress(webPages().address(key))) << key;
    }
}

TEST(UsageTracker, EventsAreKeptInMemoryAndAppendedToTheLocalFile) {
    std::string pattern = (std::filesystem::temp_directory_path() / "dorvel-usage-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs the string's writable buffer,
    // and the path may be taken from it only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    // The folder "sub" does not exist yet; the tracker has to create it.
    const auto file = folder / "sub" / "usage-events.jsonl";
    {
        UsageTracker tracker("account-1", file);
        tracker.trackEvent("dorvel", "startLevel", "level 12", 0);
        tracker.trackEvent("dorvel", "openHelp", std::nullopt, 0);
        EXPECT_EQ(tracker.events().size(), 2u);
        EXPECT_EQ(tracker.events()[0], (UsageEvent{"dorvel", "startLevel", "level 12", 0}));
    }
    // A new tracker starts with an empty list in memory but appends to the file, so it holds one
    // event while the file ends up with three lines.
    UsageTracker again("account-1", file);
    // The line break and quotes in the label must be escaped, or the event would spread over two
    // lines and break the line-by-line parsing below. The value is the largest 32-bit unsigned
    // number, which a signed 32-bit field could not hold.
    again.trackEvent("dorvel", "readHelp", "page 3\n\"x\"", 4294967295u);
    EXPECT_EQ(again.events().size(), 1u);

    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (nlohmann::json{{"category", "dorvel"}, {"action", "startLevel"}, {"label", "level 12"}, {"value", 0}}));
    EXPECT_TRUE(lines[1]["label"].is_null());
    EXPECT_EQ(lines[2]["label"], "page 3\n\"x\"");
    EXPECT_EQ(lines[2]["value"], 4294967295u);
    std::filesystem::remove_all(folder);

    // A file that cannot be written leaves the events in memory.
    UsageTracker blocked("a", "/proc/no-such-place/usage.jsonl");
    blocked.trackEvent("dorvel", "score", "level 1", 5);
    EXPECT_EQ(blocked.events().size(), 1u);
}

const RatingTexts kSetUp{"Rate This App", "If you like this app, please rate it!", "Rate Now", "Ask Me Later",
                         "Don't ask again"};

TEST(RatingPrompt, RecordsWhatTheResultScreenAsksAndShowsNothing) {
    ScopedManualClock clock(0);
    // The limits are days, launches, significant events and reminder days. With days and events at
    // 0, the seven launches alone decide.
    RatingPrompt& prompt = createRatingPrompt("store-id", kSetUp, {0, 7, 0, 1});
    EXPECT_EQ(ratingPrompt(), &prompt);
    prompt.appLaunched();
    ASSERT_TRUE(prompt.isSupported());
    // Automatic prompting is off so that reaching the limit below does not add an entry to
    // shown().
    prompt.setAutoPrompt(false);
    prompt.logSignificantEvent();
    EXPECT_FALSE(prompt.userRatedCurrentVersion());
    EXPECT_FALSE(prompt.ratingConditionsHaveBeenMet());  // one launch of the seven
    // Six more launches make seven with the one above.
    for (int i = 0; i < 6; ++i) prompt.appLaunched();
    EXPECT_TRUE(prompt.ratingConditionsHaveBeenMet());
    const RatingTexts asked{"Rate Dorvel - Vaultrun", "Please rate this if you like it!", "Rate it Now", "Not now",
                            "Don't ask again"};
    prompt.show(asked);
    prompt.resetConditions();
    // Resetting takes the conditions back to unmet but keeps the record of what was shown.
    EXPECT_FALSE(prompt.ratingConditionsHaveBeenMet());
    EXPECT_EQ(prompt.shown(), (std::vector<RatingTexts>{asked}));
    EXPECT_EQ(prompt.calls().front(), "appLaunched");
    // The entries follow appLaunched directly, so isSupported, called in between, leaves no
    // record.
    EXPECT_EQ(std::vector<std::string>(prompt.calls().begin() + 1, prompt.calls().begin() + 3),
              (std::vector<std::string>{"autoPrompt off", "logSignificantEvent"}));
    EXPECT_EQ(prompt.calls().back(), "resetConditions");
    removeRatingPrompt();
    EXPECT_EQ(ratingPrompt(), nullptr);
}

TEST(RatingPrompt, ConditionsCountDaysLaunchesAndEvents) {
    ScopedManualClock clock(0);
    // The clock counts milliseconds, so a day is 86,400,000; the LL suffix makes the product
    // 64-bit.
    const std::int64_t day = 24LL * 60 * 60 * 1000;
    RatingPrompt prompt("id", kSetUp, {2, 1, 3, 1});
    prompt.setAutoPrompt(false);
    prompt.appLaunched();
    for (int i = 0; i < 3; ++i) prompt.logSignificantEvent();
    // One launch and three events meet their limits, so the two missing days are all that holds it
    // back.
    EXPECT_FALSE(prompt.ratingConditionsHaveBeenMet());
    clock->advance(2 * day);
    EXPECT_TRUE(prompt.ratingConditionsHaveBeenMet());

    // With automatic prompting on, it asks by itself once due, then waits the reminder days.
    prompt.setAutoPrompt(true);
    // The event triggers the prompt, which uses the texts given at construction because no others
    // were passed.
    prompt.logSignificantEvent();
    EXPECT_EQ(prompt.shown(), (std::vector<RatingTexts>{kSetUp}));
    prompt.logSignificantEvent();
    EXPECT_EQ(prompt.shown().size(), 1u);
    // The reminder limit is one day: the event above, at the same clock time, asked nothing, but a
    // launch one day later asks again.
    clock->advance(day);
    prompt.appLaunched();
    EXPECT_EQ(prompt.shown().size(), 2u);
}

}  // namespace
}  // namespace platform::services
