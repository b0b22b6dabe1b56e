#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "morvo/core/messenger.hpp"
#include "morvo/core/recording_listener.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/morvo_net_api_mobile.hpp"
#include "morvo/net/shop/article/article_base.hpp"
#include "morvo/net/shop/mobile_shop.hpp"
#include "morvo/net/shop/product/product_base.hpp"
#include "morvo/net/shop/product_table.hpp"
#include "morvo/net/shop/shop_message.hpp"
#include "morvo/net/shop/started_shop.hpp"
#include "platform/base/clock.hpp"
#include "platform/storage/store_registry.hpp"

namespace morvo::test {

// The real request service, with every request written to the shared log as it is sent.
class LoggingApi : public net::IMorvoNetAPI {
public:
    explicit LoggingApi(std::shared_ptr<std::vector<std::string>> log) : log_(std::move(log)) {}
    void request(const net::MorvoRequest& r, ResultCallback onResult, FaultCallback onFault) override {
        std::string line = "request:" + r.apiName + " " + r.method;
        if (!r.properties.empty()) line += " " + r.properties.dump();
        log_->push_back(line);
        real_.request(r, std::move(onResult), std::move(onFault));
    }
    void removeRequest(const net::MorvoRequest&, ResultCallback, FaultCallback) override {}
    void simulateAnswer(const nlohmann::json&) override {}
    void quitGame(int) override {}
    void newGame() override {}

private:
    std::shared_ptr<std::vector<std::string>> log_;
    net::MorvoNetAPIMobile real_;
};

// A started game's shop on a folder of its own: the product table registered and restored, the
// bus logging "creditsChanged" and "productChanced" (with the product's id) beside the requests.
class ShopFixture : public ::testing::Test {
protected:
    static constexpr std::int64_t START_DATE = 1'700'000'000'000;

    ShopFixture() {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        net::MorvoNet::game_id = "dorvel";
        start();
    }
    ~ShopFixture() override {
        stop();
        net::MorvoNet::game_id.clear();
        std::filesystem::remove_all(folder);
    }

    // What a start of the game does with the shop; `restart` is a new process on the same files.
    void start() {
        stores = std::make_unique<platform::storage::ScopedStores>(folder);
        (*stores)->setReporter([this](const std::string& text) { reports.push_back(text); });
        net::MorvoNet::api = std::make_shared<LoggingApi>(log);
        morvo::testing::startedShop();
        bus = std::make_unique<core::Messenger>();
        listener = std::make_shared<RecordingListener>("bus", log);
        listener->handler = [this](const std::string& name, const std::any& data) {
            if (name == net::ShopMessage::PRODUCT_CHANGED) {
                log->back() += " " + std::any_cast<net::ProductChanged>(data).product->productID();
            }
        };
        bus->requireMessage(net::ShopMessage::CREDITS_CHANGED, listener);
        bus->requireMessage(net::ShopMessage::PRODUCT_CHANGED, listener);
        log->clear();
    }
    void stop() {
        listener.reset();
        bus.reset();
        net::MorvoNet::shop.reset();
        net::MorvoNet::api.reset();
        stores.reset();
    }
    void restart() {
        stop();
        start();
    }

    net::MobileShop& shop() { return static_cast<net::MobileShop&>(*net::MorvoNet::shop); }
    template <class Product>
    Product& product(const char* id) {
        auto p = std::dynamic_pointer_cast<Product>(shop().getProductByID(id));
        EXPECT_TRUE(p) << id;
        return *p;
    }
    // What the disk holds now, read as a new process would.
    nlohmann::json onDisk() {
        platform::storage::StoreRegistry fresh(folder);
        return fresh.open("morvo/games/dorvel").data();
    }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("dorvel-shop-" + std::to_string(::getpid()));
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    platform::ManualDateClock date{START_DATE};
    std::unique_ptr<platform::storage::ScopedStores> stores;
    std::vector<std::string> reports;  // what the stores told, over every start
    std::unique_ptr<core::Messenger> bus;
    std::shared_ptr<RecordingListener> listener;

private:
    struct DateScope {
        explicit DateScope(platform::DateClock& c) { platform::setDateClock(&c); }
        ~DateScope() { platform::setDateClock(nullptr); }
    } dateScope_{date};
};

}  // namespace morvo::test
