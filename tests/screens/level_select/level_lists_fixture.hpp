#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/model/game_history.hpp"
#include "game/screen_factory.hpp"
#include "morvo/components/component_fixture.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/media/sound/morvo_sounds.hpp"
#include "morvo/net/level_manager/level_setup.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/shop/product_table.hpp"
#include "morvo/net/shop/shop.hpp"
#include "platform/base/clock.hpp"
#include "platform/storage/store_registry.hpp"
#include "screens/level_select/level_select_game_logic.hpp"
#include "screens/level_select/messages.hpp"
#include "screens/level_select/story_table.hpp"

namespace screens::level_select::testing {

using morvo::net::MorvoNet;
using morvo::testing::Log;

// A game screen stand-in that records which level and safe it was made for.
class MadeGame : public morvo::core::GameLogic {
public:
    MadeGame(std::uint32_t level, std::shared_ptr<game::model::CodeData> code) : level(level), code(std::move(code)) {}
    void start() override { started = true; }
    std::uint32_t level;
    std::shared_ptr<game::model::CodeData> code;
    bool started = false;
};

// The level lists' services around a stage: the level records of a level table, the real shop
// with its products, the stores in a temporary folder, a fixed date, a warning overlay that logs
// its commands, the screens' fonts and a game screen stand-in.
class ListsServices {
protected:
    void beginServices(morvo::core::GameStage& stage, Log log) {
        folder = std::filesystem::temp_directory_path() / ("dorvel-lists-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        stores = std::make_unique<platform::storage::ScopedStores>(folder);
        platform::setDateClock(&date);
        MorvoNet::game_id = "dorvel";
        setLanguage("en");
        for (const char* font : {"MorvoMedium", "MorvoLarge", "MorvoScore", "MorvoGradient"})
            morvo::font::MorvoFont::registerFont(font, -6, -10);
        morvo::font::MorvoFont::registerFont("MorvoSmall", -2, -6);
        warning = std::make_shared<morvo::testing::LoggedOverlay>("warning", log);
        stage.addOverlay(warning);
        MorvoNet::shop = std::make_shared<morvo::net::Shop>();
        morvo::net::registerProductTable(*MorvoNet::shop);
        MorvoNet::shop->setCredits(1600);
        useTable(nullptr);
        game::ScreenFactory::reset();
        linkLevelSelectScreens();
        game::ScreenFactory::setHome([this] { return home = std::make_shared<MadeGame>(9999, nullptr); });
        LevelSelectGameLogic::setGameMaker([this](std::uint32_t level, std::shared_ptr<game::model::CodeData> code) {
            made = std::make_shared<MadeGame>(level, std::move(code));
            return made;
        });
    }
    void endServices() {
        LevelSelectGameLogic::setGameMaker(nullptr);
        game::ScreenFactory::reset();
        StoryTable::setSource(nullptr);
        MorvoNet::shop.reset();
        MorvoNet::levelManager.initLevelCount(0);
        MorvoNet::game_id.clear();
        MorvoNet::lang = "fr";
        morvo::lang::Lang::clearCache();
        platform::setDateClock(nullptr);
        stores.reset();
        std::filesystem::remove_all(folder);
    }
    void setLanguage(const std::string& lang) {
        MorvoNet::lang = lang;
        morvo::lang::Lang::clearCache();
    }
    // The level records of a table (the authored one when null), at a first start.
    void useTable(std::shared_ptr<pugi::xml_document> table) {
        if (table)
            StoryTable::setSource([table] {
                auto copy = std::make_shared<pugi::xml_document>();
                copy->reset(*table);
                return copy;
            });
        else
            StoryTable::setSource(nullptr);
        morvo::net::LevelSetup::build(MorvoNet::levelManager, *StoryTable::load(),
                                      morvo::lang::Lang::file("words")->word("unlockPrev"));
    }
    // Opens a level with a best score.
    static void win(std::uint32_t level, std::uint32_t score = 1000) {
        auto record = MorvoNet::levelManager.getLevelAt(level);
        record->unlock();
        record->setScore(score);
    }
    static void open(std::uint32_t level) { MorvoNet::levelManager.getLevelAt(level)->unlock(); }
    // Every level of the main line won up to a city's first level, which is open.
    static void playUpTo(std::uint32_t firstOfCity) {
        for (std::uint32_t i = 100; i < firstOfCity; ++i) win(i, 1000 + i);
        open(firstOfCity);
    }
    template <class Kind>
    static std::shared_ptr<Kind> product(const std::string& id) {
        return std::dynamic_pointer_cast<Kind>(MorvoNet::shop->getProductByID(id));
    }

    std::filesystem::path folder;
    std::unique_ptr<platform::storage::ScopedStores> stores;
    platform::ManualDateClock date{1'700'000'000'000};
    std::shared_ptr<morvo::testing::LoggedOverlay> warning;
    std::shared_ptr<MadeGame> made;
    std::shared_ptr<MadeGame> home;
};

// The services on the stage of the recording GPU layer, with pointer, sound and frame helpers.
class LevelListsFixture : public morvo::testing::ComponentFixture, public ListsServices {
protected:
    // The small tier's sheets: the same design units, a third of the pixels to unpack per test.
    vexo::geom::Rectangle zone() const override { return {0, 0, 800, 473}; }
    void SetUp() override {
        ComponentFixture::SetUp();
        beginServices(*stage, log);
    }
    void TearDown() override {
        platform::tween::tweener().killAll();
        stage.reset();
        endServices();
        ComponentFixture::TearDown();
    }
    // Starts a screen as the current one, as a screen change does.
    void show(std::shared_ptr<morvo::core::GameLogic> screen) {
        stage->changeGame(std::move(screen));
        frames.step();
    }
    template <class Kind>
    std::shared_ptr<Kind> pageAs() const {
        return std::dynamic_pointer_cast<Kind>(stage->getLevelLogic());
    }
    void click(double x, double y) {
        pointer(platform::app::PointerKind::MouseMove, x, y);
        pointer(platform::app::PointerKind::MouseDown, x, y);
        pointer(platform::app::PointerKind::MouseUp, x, y);
    }
    void send(const std::string& name, const std::any& data = {}) { stage->getMessenger().sendMessage(name, data); }
    // The names of the sounds played so far, in order.
    std::vector<std::string> sounds() const {
        std::vector<std::string> out;
        for (const auto& r : audio.records()) out.push_back(r.name);
        return out;
    }
    std::size_t played(const std::string& name) const {
        const auto s = sounds();
        return static_cast<std::size_t>(std::count(s.begin(), s.end(), name));
    }
    // Whether the sprite shows that frame.
    static bool shows(const vexo::morvo::SpriteClip& sprite, const std::string& name) {
        return sprite.spriteSheet() && shownFrame(sprite) == frameOf(sprite, name);
    }
};

}  // namespace screens::level_select::testing
