// A stored file, read by every part of the game that keeps data in it: the balance, the owned
// products, the progress, the final scores and the tutorial flag, the sound and music switches and
// the story page last shown. The same bytes stand for each store in turn, and each is saved again.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_target.hpp"
#include "game/logic/dorvel_game_logic.hpp"
#include "game/model/all_scores.hpp"
#include "morvo/core/messenger.hpp"
#include "morvo/net/level_manager/level_manager.hpp"
#include "morvo/net/level_manager/level_setup.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/morvo_net_api_mobile.hpp"
#include "morvo/net/shop/article/article_base.hpp"
#include "morvo/net/shop/mobile_shop.hpp"
#include "morvo/net/shop/product/simple_product.hpp"
#include "morvo/net/shop/product_table.hpp"
#include "overlays/toolbar/mobile_toolbar.hpp"
#include "platform/storage/store_registry.hpp"
#include "screens/level_select/story_table.hpp"

namespace {

// In memory where the system offers it: every store write syncs to disk, thousands of times here.
const std::filesystem::path& folder() {
    static const std::filesystem::path path =
        (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path()) /
        ("dorvel-fuzz-stores-" + std::to_string(getpid()));
    return path;
}

void write(const std::string& storeName, const std::uint8_t* data, std::size_t size) {
    std::filesystem::remove_all(folder());
    std::filesystem::create_directories(folder());
    std::ofstream out(folder() / platform::storage::StoreRegistry::fileNameFor(storeName), std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    morvo::net::MorvoNet::game_id = "dorvel";
    using overlays::toolbar::MobileToolbar;
    using screens::level_select::LastPage;
    const std::string stores[] = {morvo::net::MorvoNetAPIMobile::storeName(), morvo::net::MorvoNet::game_id,
                                  MobileToolbar::settingsStoreName(), LastPage::STORE};
    for (const std::string& storeName : stores) {
        write(storeName, data, size);
        platform::storage::ScopedStores stores(folder());
        stores->setReporter([](const std::string&) {});
        morvo::core::Messenger bus;
        morvo::net::ArticleBase::resetTemporaryIds();
        auto api = std::make_shared<morvo::net::MorvoNetAPIMobile>();
        morvo::net::MorvoNet::api = api;
        auto shop = std::make_shared<morvo::net::MobileShop>();
        morvo::net::MorvoNet::shop = shop;
        shop->initMorvozNewPlayer(1600);
        morvo::net::registerProductTable(*shop);
        morvo::net::restoreProducts();
        shop->generateJSON();

        morvo::net::LevelManager levels;
        levels.initLevelCount(morvo::net::LevelSetup::LEVEL_COUNT);
        morvo::net::LevelSetup::restoreProgress(levels, stores->open(api->storeName()).get("levels"));
        game::model::AllScores::read();
        game::model::AllScores::push(1234);
        auto& game = stores->open(morvo::net::MorvoNet::game_id);
        game::logic::DorvelGameLogic::tutorialSeen(game);

        auto& settings = stores->open(MobileToolbar::settingsStoreName());
        MobileToolbar::storedSwitch(settings, MobileToolbar::MUSIC_KEY);
        settings.set(MobileToolbar::SOUND_KEY, !MobileToolbar::storedSwitch(settings, MobileToolbar::SOUND_KEY));
        settings.flush();
        LastPage::write(LastPage::read(12));

        // Whatever was read, a purchase either reaches the disk with the balance or changes nothing.
        const std::uint32_t before = shop->getCredits();
        if (auto product = std::dynamic_pointer_cast<morvo::net::SimpleProduct>(shop->getProductByID("Sac"))) {
            const std::size_t owned = product->articleCount();
            const bool bought = product->buy();
            if (bought != (before >= product->price) || product->articleCount() != owned + (bought ? 1 : 0)) __builtin_trap();
        }

        morvo::net::MorvoNet::shop.reset();
        morvo::net::MorvoNet::api.reset();
    }
    std::filesystem::remove_all(folder());
    return 0;
}
