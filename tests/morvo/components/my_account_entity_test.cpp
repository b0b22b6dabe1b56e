/*
 * Checks a widget that shows the shop's credits as grouped digits over a shadow copy and fades to
 * a new number when the balance changes. The language and the shop are static members of
 * net::MorvoNet, so the fixture saves them, installs a shop holding 1600 credits and puts both
 * back afterwards. The tests create widgets, debit that shop and step the clock to follow the
 * fade, also through a pause and a change of screen.
 */
#include <gtest/gtest.h>

#include "component_fixture.hpp"
#include "morvo/components/my_account_entity.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/shop/shop.hpp"

namespace morvo::testing {
namespace {

using components::MyAccountEntity;

class MyAccountTest : public ComponentFixture {
protected:
    void SetUp() override {
        ComponentFixture::SetUp();
        savedLang = net::MorvoNet::lang;
        savedShop = net::MorvoNet::shop;
        net::MorvoNet::shop = std::make_shared<net::Shop>();
        net::MorvoNet::shop->setCredits(1600);
    }
    // Both statics outlive the test, so without this a later test would run with the last language
    // and the shop set here.
    void TearDown() override {
        net::MorvoNet::lang = savedLang;
        net::MorvoNet::shop = savedShop;
        ComponentFixture::TearDown();
    }
    std::shared_ptr<MyAccountEntity> widget() {
        auto w = stage->createEntity<MyAccountEntity>();
        w->node2D()->setPosition(1200, 20);
        stage->getContainerSprite()->addChild(w->node2D());
        return w;
    }
    std::string savedLang;
    std::shared_ptr<net::Shop> savedShop;
};

TEST_F(MyAccountTest, ShowsTheBalanceGroupedByTheLanguage) {
    for (auto [lang, text] : {std::pair{"fr", "1 600"}, std::pair{"en", "1,600"}}) {
        // Must come before the widget is made: its text is read straight after creation, with no
        // frame stepped in between.
        net::MorvoNet::lang = lang;
        auto w = widget();
        EXPECT_EQ(w->balanceText()->text(), text) << lang;
        EXPECT_EQ(w->shadowText()->text(), text) << lang;
    }
}

TEST_F(MyAccountTest, PacksItsPanelOnceAndPlacesItsParts) {
    // Holds only while no earlier test has left this atlas in the shared collector.
    EXPECT_FALSE(core::TextureCollector::getInstance().hasTexture(MyAccountEntity::ATLAS));
    auto w = widget();
    EXPECT_TRUE(core::TextureCollector::getInstance().hasTexture(MyAccountEntity::ATLAS));
    const auto texture = core::TextureCollector::getInstance().getTexture(MyAccountEntity::ATLAS);
    auto again = widget();
    // The same texture for a second widget shows that the panel was not packed anew.
    EXPECT_EQ(core::TextureCollector::getInstance().getTexture(MyAccountEntity::ATLAS), texture);

    const auto& view = *w->node2D();
    ASSERT_EQ(view.numChildren(), 3u);
    EXPECT_EQ(view.getChildAt(0), w->background()->sprite2D());
    // The shadow comes before the balance in child order so that it is drawn beneath it. It also
    // sits 3 lower, at 22 against 19.
    EXPECT_EQ(view.getChildAt(1), w->shadowText()->field());
    EXPECT_EQ(view.getChildAt(2), w->balanceText()->field());
    EXPECT_GT(w->background()->sprite2D()->width(), 150);
    EXPECT_EQ(w->shadowText()->field()->y(), 22);
    EXPECT_EQ(w->shadowText()->field()->tint(), MyAccountEntity::SHADOW_TINT);
    EXPECT_EQ(w->balanceText()->field()->x(), -3);
    EXPECT_EQ(w->balanceText()->field()->y(), 19);
    EXPECT_EQ(w->balanceText()->field()->tint(), 0xFFFFFFu);
    // Anchored at its right end: every glyph lies left of the text's position.
    for (const auto& glyph : w->balanceText()->field()->children()) {
        if (!glyph->visible()) continue;
        EXPECT_LE(glyph->x() + glyph->width(), 1e-6);
    }
}

TEST_F(MyAccountTest, ABalanceChangeFadesTheNumberOutAndBackIn) {
    net::MorvoNet::lang = "en";
    auto w = widget();
    const auto& field = *w->balanceText()->field();
    EXPECT_TRUE(net::MorvoNet::shop->debit(250));
    // The old number stays up while it fades out and is swapped once it is gone: at 0.15 s the
    // text is still 1,600, by 0.35 s it is 1600 - 250 = 1,350, and by 0.9 s it is fully visible
    // again.
    stepSeconds(0.15);
    EXPECT_LT(field.alpha(), 0.9);
    EXPECT_EQ(w->balanceText()->text(), "1,600");
    stepSeconds(0.2);
    EXPECT_EQ(w->balanceText()->text(), "1,350");
    EXPECT_EQ(w->shadowText()->text(), "1,350");
    EXPECT_NEAR(w->shadowText()->field()->alpha(), 1, 1e-3);  // the shadow never fades
    stepSeconds(0.55);
    EXPECT_NEAR(field.alpha(), 1, 1e-3);
}

TEST_F(MyAccountTest, FadesAreHeldByAPauseUnlessTheWidgetIsAnOverlay) {
    net::MorvoNet::lang = "en";
    auto screenWidget = widget();
    auto overlayWidget = widget();
    overlayWidget->isOverlay(true);
    // The debit must come before the pause, so that both fades are already running when it takes
    // hold.
    net::MorvoNet::shop->debit(100);
    stage->pause();  // holds the tweens that run now
    stepSeconds(1);
    EXPECT_EQ(screenWidget->balanceText()->text(), "1,600");
    EXPECT_EQ(overlayWidget->balanceText()->text(), "1,500");
    // The flag was set on the widget alone; its parts must take it over, or the pause would hold
    // their tweens.
    EXPECT_TRUE(overlayWidget->background()->isOverlay());
    EXPECT_TRUE(overlayWidget->balanceText()->isOverlay());
    stage->resume();
    stepSeconds(1);
    EXPECT_EQ(screenWidget->balanceText()->text(), "1,500");

    // The overlay widget keeps hearing the shop across a screen change.
    stage->changeGame(std::make_shared<LoggedScreen>("next", log));
    // The second debit takes 1,500 to 1,400, which the widget can show only if it is still
    // listening to the shop.
    net::MorvoNet::shop->debit(100);
    stepSeconds(1);
    EXPECT_EQ(overlayWidget->balanceText()->text(), "1,400");
}

}  // namespace
}  // namespace morvo::testing
