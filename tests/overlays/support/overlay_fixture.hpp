#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "morvo/components/component_fixture.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/net/morvo_net.hpp"
#include "platform/storage/store_registry.hpp"
#include "platform/storage/temp_folder.hpp"

namespace overlays::testing {

// The component fixture (stage on the recording GPU layer, manual clock, silent sound) with the
// game's id and language, every bitmap font, and the stores in a fresh folder.
class OverlayFixture : public morvo::testing::ComponentFixture {
protected:
    void SetUp() override {
        ComponentFixture::SetUp();
        globals.set(morvo::net::MorvoNet::game_id, "dorvel");
        globals.set(morvo::net::MorvoNet::lang, "en");
        morvo::lang::Lang::clearCache();
        for (const char* font : {"MorvoMedium", "MorvoScore", "MorvoLarge"})
            morvo::font::MorvoFont::registerFont(font, -6, -10);
        for (const char* font : {"MorvoGradient", "MorvoScoreGradient", "MorvoTitle"})
            morvo::font::MorvoFont::registerFont(font, -9, -10);
        morvo::font::MorvoFont::registerFont("MorvoSmall", -4, -10);
        stores = std::make_unique<platform::storage::ScopedStores>(folder.path());
    }
    void TearDown() override {
        stores.reset();
        ComponentFixture::TearDown();
        morvo::lang::Lang::clearCache();
    }
    static void setLanguage(const char* lang) {
        morvo::net::MorvoNet::lang = lang;
        morvo::lang::Lang::clearCache();
    }
    // A program restart as far as the stores go: a fresh registry on the same folder.
    void restartStores() {
        stores.reset();
        stores = std::make_unique<platform::storage::ScopedStores>(folder.path());
    }
    void tap(double x, double y) {
        pointer(platform::app::PointerKind::MouseDown, x, y);
        pointer(platform::app::PointerKind::MouseUp, x, y);
    }

    platform::storage::testing::TempFolder folder;
    std::unique_ptr<platform::storage::ScopedStores> stores;
};

}  // namespace overlays::testing
