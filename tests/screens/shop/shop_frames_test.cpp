// The shop drawn by the real GPU layer, kept as PNGs in the test output folder: the first visit,
// the Chance pane over a scrolled list, and the French texts.
#include "shop_fixture.hpp"

namespace screens::testing {
namespace {

using platform::picture::Picture;
using platform::picture::Rgba8;

class ShopFrames : public ShopFixture {
protected:
    bool liveGl() const override { return true; }
    static bool dark(Rgba8 p) { return p.r + p.g + p.b < 200; }
    static bool light(Rgba8 p) { return p.r + p.g + p.b > 450; }
};

TEST_F(ShopFrames, FirstVisit) {
    product<morvo::net::SimpleProduct>("Chalumeau")->appendArticle(false);
    openShop();
    leap(0.7);
    const Picture frame = capture("shop_first_visit_en");
    testsupport::SaveFrameOnFailure keep(frame);
    EXPECT_TRUE(dark(at(frame, 40, 400)));      // the backdrop beside the list
    EXPECT_TRUE(light(at(frame, 148 + 300, 60 + 124 + 100)));  // a row's steel
    EXPECT_GT(at(frame, 700, 300).r, at(frame, 700, 300).g + 20);  // the pane's plum glass
}

TEST_F(ShopFrames, ChancePaneOverAScrolledList) {
    shop().setCredits(2600);
    openShop();
    selectRow(6);
    tapBuy();
    leap(2);
    const Picture frame = capture("shop_chance_scrolled_en");
    testsupport::SaveFrameOnFailure keep(frame);
    EXPECT_LT(level->listOffset(), -200);
    // The thumb has left the top of its track.
    EXPECT_GT(level->thumbPosition(), 300);
}

TEST_F(ShopFrames, FrenchTexts) {
    setLanguage("fr");
    openShop();
    selectRow(5);
    leap(0.7);
    const Picture frame = capture("shop_pack_fr");
    testsupport::SaveFrameOnFailure keep(frame);
    EXPECT_TRUE(dark(at(frame, 40, 400)));
}

}  // namespace
}  // namespace screens::testing
