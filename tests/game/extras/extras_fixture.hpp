#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "morvo/components/component_fixture.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/morvo_net_api_mobile.hpp"
#include "morvo/net/shop/article/article_base.hpp"
#include "morvo/net/shop/mobile_shop.hpp"
#include "morvo/net/shop/product/simple_product.hpp"
#include "morvo/net/shop/product_table.hpp"
#include "morvo/net/shop/started_shop.hpp"
#include "morvo/ressources/embedded_symbols.hpp"
#include "platform/base/clock.hpp"
#include "platform/storage/store_registry.hpp"
#include "support/scoped_globals.hpp"
#include "vexo/morvo/movie_clip_packer/movie_clip_packer.hpp"

namespace game::testing {

using morvo::testing::Log;

// Logs bus messages by name, an unsigned payload after the name.
class Hears : public morvo::core::BaseEntity {
public:
    explicit Hears(Log log) : log(std::move(log)) {}
    void onMessage(const std::string& name, const std::any& data) override {
        std::string line = name;
        if (const auto* n = std::any_cast<unsigned>(&data)) line += " " + std::to_string(*n);
        log->push_back(line);
    }
    Log log;
};

// The component fixture with the game's real shop on a folder of its own (balance, products and
// their storage as a started game has them), the game's bitmap fonts and a message log.
class ExtrasFixture : public morvo::testing::ComponentFixture {
protected:
    void SetUp() override {
        ComponentFixture::SetUp();
        for (const char* f : {"MorvoLarge", "MorvoMedium", "MorvoScore"}) morvo::font::MorvoFont::registerFont(f, -6, -10);
        globals.set(morvo::net::MorvoNet::lang, "fr");
        morvo::lang::Lang::clearCache();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        globals.set(morvo::net::MorvoNet::game_id, "dorvel");
        startShop();
    }
    void TearDown() override {
        stopShop();
        morvo::lang::Lang::clearCache();
        ComponentFixture::TearDown();
        std::filesystem::remove_all(folder);
    }
    // What a start of the program does with the shop, on the files of the folder.
    void startShop() {
        stores = std::make_unique<platform::storage::ScopedStores>(folder);
        morvo::net::MorvoNet::api = std::make_shared<morvo::net::MorvoNetAPIMobile>();
        morvo::testing::startedShop();
    }
    void stopShop() {
        morvo::net::MorvoNet::shop.reset();
        morvo::net::MorvoNet::api.reset();
        stores.reset();
    }
    void restartShop() {
        stopShop();
        startShop();
    }
    // A first start on a new device.
    void freshShop() {
        stopShop();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        startShop();
    }
    morvo::net::Shop& shop() { return *morvo::net::MorvoNet::shop; }
    morvo::net::SimpleProduct& product(const char* id) {
        return *std::dynamic_pointer_cast<morvo::net::SimpleProduct>(shop().getProductByID(id));
    }
    void balance(std::uint32_t credits) { shop().setCredits(credits); }
    void own(const char* id, unsigned count) {
        auto& p = product(id);
        while (p.articleCount() < count) p.appendArticle(false);
    }

    std::shared_ptr<Hears> listen(std::initializer_list<const char*> names) {
        auto h = stage->createEntity<Hears>(messages);
        for (const char* n : names) h->requireMessage(n);
        return h;
    }
    void send(const std::string& name, const std::any& data = {}) { stage->getMessenger().sendMessage(name, data); }
    std::size_t count(const std::string& line) const { return std::count(messages->begin(), messages->end(), line); }
    // How many times an effect was started.
    std::size_t played(const std::string& sound) const {
        return std::count_if(audio.records().begin(), audio.records().end(),
                             [&](const auto& r) { return r.name == sound; });
    }
    // Ends every playing sound, so the next play of the same one is heard.
    void quiet() {
        for (const auto& r : audio.records()) {
            if (r.playing) audio.finish(r.id);
        }
        frames.step();
    }
    // A stand-in for the game screen's item sheet: the veil's black frame.
    void packGameItem() {
        morvo::ressources::registerEmbeddedSymbols();
        auto packer = vexo::morvo::MovieClipPacker::buildByDefinition({}, 3);
        packer->addClipByDefinitionName("asset.BlackSquare", 3, "blackPixel");
        packer->generate(0, 0, true);
        packer->sendToTextureCollector("gameItem");
    }
    void add(const std::shared_ptr<vexo::display::Node2D>& node) { stage->getContainerSprite()->addChild(node); }
    static double frameWidth(const vexo::morvo::SpriteClip& s) { return s.width() / s.scaleX(); }

    Log messages = std::make_shared<std::vector<std::string>>();
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("dorvel-extras-" + std::to_string(::getpid()));
    std::unique_ptr<platform::storage::ScopedStores> stores;
};

}  // namespace game::testing
