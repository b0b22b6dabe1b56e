// The player of the kill test: the real game, booted through the play driver on a data folder of
// the test's, plays story levels and buys in the shop as its seed decides. On descriptor 3 it tells
// the test, one line each:
//   boot <progress>            the progress the game restored, once the stage is up
//   pending <file> <content>   a store write under way: the temporary file is whole
//   commit <file> <content>    a store file as it stands on disk once its write returned
//   intent <product> / nobuy   a purchase about to be tapped / that tap bought nothing
//   unreadable <file> <bytes>  a store file on disk once its write returned is not JSON (then it ends)
//   halt <n>                   stopped inside the n-th step of a store write, waiting to be killed
//   done                       the seed's plan played out
//   fail <why>                 the player could not play its plan (then it ends)
// Usage: kill_player <folder> <seed> <halt at write step, 0 for never>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "e2e/driver/play_driver.hpp"
#include "e2e/kill/saved_game.hpp"
#include "e2e/solve_by_taps.hpp"
#include "game/logic/dorvel_game_logic.hpp"
#include "game/logic/levels/dorvel_level_logic.hpp"
#include "game/screen_factory.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/shop/product/simple_product_pack.hpp"
#include "morvo/net/shop/product/upgradable_product.hpp"
#include "morvo/net/shop/shop.hpp"
#include "platform/base/frame_source.hpp"
#include "platform/storage/atomic_file.hpp"
#include "screens/level_select/history_level_logic.hpp"
#include "screens/level_select/shop_popups.hpp"
#include "screens/score/score_level_logic.hpp"
#include "screens/shop/product_details.hpp"
#include "screens/shop/shop_level_logic.hpp"

namespace {

namespace fs = std::filesystem;
using e2e::PlayDriver;
using e2e::kill::json;
using game::ScreenFactory;
using morvo::net::MorvoNet;

constexpr int kReport = 3;

void say(const std::string& text) {
    const std::string line = text + "\n";
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(kReport, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) std::_Exit(3);  // the test is gone
        done += static_cast<std::size_t>(n);
    }
}

[[noreturn]] void fail(const std::string& why) {
    say("fail " + why);
    std::fprintf(stderr, "kill player: %s\n", why.c_str());
    std::_Exit(2);
}

fs::path folder;
int haltAt = 0;
int writeSteps = 0;
std::map<std::string, std::string> pendingSaid, committedSaid;
// The store files this run has written, with how each stood when last looked at.
struct Seen {
    ino_t inode = 0;
    off_t size = -1;
    timespec changed{};
};
std::map<std::string, Seen> written;

// Inside a store write: a whole temporary file is the content that may be on disk next.
void onWriteStep() {
    ++writeSteps;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string file = platform::storage::fileOfTemporary(entry.path().filename().string());
        if (file.empty()) continue;
        written.emplace(file, Seen{});
        const auto bytes = e2e::kill::fileBytes(entry.path());
        if (!bytes) continue;
        const json content = json::parse(*bytes, nullptr, false);
        if (content.is_discarded() || !content.is_object()) continue;  // not yet all written
        if (pendingSaid[file] == *bytes) continue;
        pendingSaid[file] = *bytes;
        say("pending " + file + " " + content.dump());
    }
    if (writeSteps == haltAt) {
        say("halt " + std::to_string(writeSteps));
        for (;;) ::pause();
    }
}

// Once per frame: every store file this run wrote that changed since the last look, as it now
// stands. Only those: a file the game has not written (nor read yet) may be anything at all, and
// the ones it wrote are looked at only when the system says they changed.
void reportCommitted() {
    for (auto& [name, seen] : written) {
        struct stat now {};
        if (::stat((folder / name).c_str(), &now) != 0) continue;
        if (now.st_ino == seen.inode && now.st_size == seen.size && now.st_ctim.tv_sec == seen.changed.tv_sec &&
            now.st_ctim.tv_nsec == seen.changed.tv_nsec)
            continue;
        seen = {now.st_ino, now.st_size, now.st_ctim};
        const auto bytes = e2e::kill::fileBytes(folder / name);
        if (!bytes || committedSaid[name] == *bytes) continue;
        committedSaid[name] = *bytes;
        const json content = json::parse(*bytes, nullptr, false);
        if (content.is_discarded()) {
            say("unreadable " + name + " " + json(*bytes).dump());  // quoted: one line whatever it holds
            std::_Exit(2);
        }
        say("commit " + name + " " + content.dump());
    }
}

class Player {
public:
    Player(PlayDriver& play, std::uint32_t seed) : play_(play), rng_(seed) {}

    e2e::kill::Progress live() const {
        e2e::kill::Progress p;
        const auto& shop = play_.shop();
        auto& store = platform::storage::stores().open(e2e::kill::kShopStore);
        p.granted = store.get("isNewPlayer") == true;
        p.credits = shop.getCredits();
        for (const auto& product : shop.products()) {
            if (std::dynamic_pointer_cast<morvo::net::SimpleProductPack>(product)) continue;
            if (auto up = std::dynamic_pointer_cast<morvo::net::UpgradableProduct>(product)) {
                p.owned[product->productID()] = up->article ? up->article->getUpgrade() + 1 : 0;
            } else {
                p.owned[product->productID()] = product->articleCount();
            }
        }
        const auto& levels = MorvoNet::levelManager;
        for (std::uint32_t i = 0; i < levels.length(); ++i) {
            const auto level = levels.getLevelAt(i);
            if (!level->locked()) p.opened.insert(i);
            if (level->score() > 0) p.won[i] = level->score();
        }
        p.scores = game::model::AllScores::read();
        return p;
    }

    void play(int actions) {
        for (int a = 0; a < actions; ++a) {
            const auto offers = affordable();
            const bool wantBuy = !offers.empty() && rng_() % 3 != 0;
            if (wantBuy) {
                buy(*offers[rng_() % offers.size()]);
            } else if (!winALevel()) {
                if (offers.empty()) return;
                buy(*offers[rng_() % offers.size()]);
            }
        }
    }

private:
    template <class Kind>
    std::shared_ptr<Kind> page() const {
        return std::dynamic_pointer_cast<Kind>(play_.stage().getLevelLogic());
    }
    template <class Kind>
    void waitFor(const char* what, int frames = 900) {
        if (!play_.stepUntil([&] { return static_cast<bool>(page<Kind>()); }, frames)) fail(std::string("no ") + what);
    }

    std::vector<const e2e::kill::Offer*> affordable() const {
        std::vector<const e2e::kill::Offer*> list;
        for (const auto& offer : e2e::kill::kOffers)
            if (play_.shop().getCredits() >= offer.price) list.push_back(&offer);
        return list;
    }

    void toShop() {
        using screens::shop::ShopLevelLogic;
        if (page<ShopLevelLogic>()) return;
        if (page<screens::score::ScoreLevelLogic>()) {
            play_.tapAt(738, screens::score::ScoreLevelLogic::BUTTONS_Y);  // its shop button
        } else {
            play_.stage().changeGame(ScreenFactory::shop(ScreenFactory::levelSelect("adventure")));
        }
        waitFor<ShopLevelLogic>("shop");
        play_.advance(1.2);
    }

    void toStoryPage() {
        using screens::level_select::HistoryLevelLogic;
        if (page<HistoryLevelLogic>()) return;
        if (page<screens::shop::ShopLevelLogic>()) {
            play_.tapAt(morvo::core::GameStage::SCREEN_RECT.x + 60, 708);  // the way back
        } else if (page<screens::score::ScoreLevelLogic>()) {
            play_.tapAt(1068, screens::score::ScoreLevelLogic::BUTTONS_Y);  // on to the levels
        } else {
            play_.stage().changeGame(ScreenFactory::levelSelect("adventure"));
        }
        waitFor<HistoryLevelLogic>("story page");
        play_.advance(1.2);
    }

    void buy(const e2e::kill::Offer& offer) {
        using screens::shop::ShopLevelLogic;
        toShop();
        std::size_t row = 0;
        while (e2e::kill::kOffers[row].id != offer.id) ++row;
        play_.tapAt(ShopLevelLogic::LIST_X + 260, ShopLevelLogic::LIST_Y + static_cast<double>(row) * 124 + 58);
        play_.advance(0.5);
        const std::uint32_t before = play_.shop().getCredits();
        say(std::string("intent ") + offer.id);
        play_.tapAt(ShopLevelLogic::DETAIL_X, ShopLevelLogic::DETAIL_Y + screens::shop::ProductDetailEntityBase::BUTTON_Y);
        play_.advance(1);
        const std::uint32_t after = play_.shop().getCredits();
        if (after == before) {
            say("nobuy");
        } else if (before - after != offer.price) {
            fail(std::string("buying ") + offer.id + " took " + std::to_string(before - after) + " credits");
        }
    }

    // Cracks an open level of the story page shown; false when the page has none.
    bool winALevel() {
        using game::logic::levels::DorvelLevelLogic;
        using screens::level_select::HistoryLevelLogic;
        toStoryPage();
        const auto pages = page<HistoryLevelLogic>();
        std::vector<std::uint32_t> open;
        for (std::uint32_t i = 100; i < MorvoNet::levelManager.length(); ++i)
            if (pages->iconOf(i) && !MorvoNet::levelManager.getLevelAt(i)->locked()) open.push_back(i);
        const int started = play_.count("gameStart");
        const int completed = play_.count("gameComplete");
        std::uint32_t level = 0;
        for (;;) {
            if (open.empty()) return false;
            // Mostly the newest level, so the story moves on; now and then one played again.
            const auto at = rng_() % 4 ? open.end() - 1 : open.begin() + rng_() % open.size();
            level = *at;
            const auto& icon = *pages->iconOf(level);
            play_.tapAt(HistoryLevelLogic::PAGE_X + icon->sprite2D()->x(),
                        HistoryLevelLogic::PAGE_Y + icon->sprite2D()->y());
            // A city's first level opens the offer to end its travel wait, or to buy the extra
            // city, instead of the game: the player closes it and plays another level.
            const auto popup = [&]() -> const screens::level_select::ShopPopupBase* {
                if (pages->flyPopup() && pages->flyPopup()->isOpen()) return pages->flyPopup().get();
                if (pages->submarinePopup() && pages->submarinePopup()->isOpen()) return pages->submarinePopup().get();
                return nullptr;
            };
            if (!play_.stepUntil([&] { return page<DorvelLevelLogic>() || popup(); }, 900))
                fail("level " + std::to_string(level) + " opened no game screen and no popup");
            const auto* shown = popup();
            if (!shown) break;
            play_.advance(screens::level_select::ShopPopupBase::FADE_SECONDS);
            play_.tap(shown->closeButton()->button());
            if (!play_.stepUntil([&] { return !shown->isOpen(); }, 120))
                fail("the popup of level " + std::to_string(level) + " did not close");
            open.erase(at);
        }
        const auto safe = page<DorvelLevelLogic>();
        if (!play_.stepUntil([&] { return play_.count("gameStart") > started; }, 900)) fail("the game did not start");
        play_.advance(0.5);
        e2e::solveByTaps(play_, *safe);
        if (!play_.stepUntil([&] { return play_.count("gameComplete") > completed; }, 1200))
            fail("level " + std::to_string(level) + " was not won");
        waitFor<screens::score::ScoreLevelLogic>("result screen", 1200);
        const int closed = play_.count("allPopupClosed");
        play_.stepUntil([&] { return play_.count("allPopupClosed") > closed; }, 600);
        return true;
    }

    PlayDriver& play_;
    std::mt19937 rng_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <folder> <seed> <halt at write step>\n", argv[0]);
        return 64;
    }
    folder = argv[1];
    const auto seed = static_cast<std::uint32_t>(std::stoul(argv[2]));
    haltAt = std::stoi(argv[3]);
    ::signal(SIGPIPE, SIG_IGN);
    // A temporary file left by a write that an earlier kill cut short is no write of this run.
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string file = platform::storage::fileOfTemporary(entry.path().filename().string());
        if (!file.empty()) pendingSaid[file] = e2e::kill::fileBytes(entry.path()).value_or("");
    }
    platform::storage::detail::writeProbe = onWriteStep;

    std::mt19937 pick(seed ^ 0x9e3779b9u);
    PlayDriver::Options options;
    // Software GL draws every frame: a small window keeps the games quick.
    options.width = 325;
    options.height = 192;
    options.dataFolder = folder;
    if (pick() % 2) {
        options.firstScreen = [] { return ScreenFactory::shop(ScreenFactory::levelSelect("adventure")); };
    } else {
        options.firstScreen = [] { return ScreenFactory::levelSelect("adventure"); };
    }
    PlayDriver play(options);
    platform::FrameSubscription watch(platform::frames(), reportCommitted);
    play.waitForStage();
    play.game().entry().removeSplash();

    Player player(play, seed);
    say("boot " + player.live().toJson().dump());
    // The tutorial is not what this test is about.
    platform::storage::stores().open(MorvoNet::game_id).set(game::logic::DorvelGameLogic::SHOW_TUTO_KEY, true);
    play.advance(1.5);
    player.play(3 + static_cast<int>(pick() % 5));
    play.step();
    say("done");
    return 0;
}
