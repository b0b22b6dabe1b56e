// The travel and extra-city popups against the real shop, on a fixed date.
#include "level_lists_fixture.hpp"
#include "screens/level_select/shop_popups.hpp"

namespace screens::level_select::testing {
namespace {

using morvo::media::MorvoSounds;
using morvo::net::SimpleProduct;
using morvo::net::TimerProduct;

// Opens the two purchase popups on a bare stage and buys by sending each popup's own buy message,
// as its button would be expected to do through the messenger. Results are read from the shop's
// credits, the product's articles, the sounds and whether the popup is still open. The date is a
// manual clock, so a wait gets shorter only when a test advances it, and a frame must follow
// before the text is read again.
class Popups : public LevelListsFixture {
protected:
    // The base set-up must come first, because it creates the shop and its products.
    void SetUp() override {
        LevelListsFixture::SetUp();
        stage->getGameLogic()->start();
    }
    // Starts the city's wait if none is running, then opens its popup. The guard matters when one
    // test asks for the same city twice: the second call keeps the article of the first.
    std::shared_ptr<FlyPopupEntity> travel(const std::string& city) {
        auto timer = product<TimerProduct>("flyTo" + city);
        if (!timer->hasArticle()) timer->buy();
        auto popup = stage->createEntity<FlyPopupEntity>(timer, city);
        popup->open();
        return popup;
    }
};

// The balance set just before the purchase, and whether it covers the price.
struct Purchase {
    std::uint32_t credits;
    bool paid;
};

class TravelPurchase : public Popups, public ::testing::WithParamInterface<Purchase> {};

TEST_P(TravelPurchase, EndsTheWaitOnlyWhenPaid) {
    const auto popup = travel("Vienne");
    // Written after travel() has started the wait, so the purchase finds exactly this balance.
    MorvoNet::shop->setCredits(GetParam().credits);
    send(popup->buyMessage());
    const auto timer = product<TimerProduct>("flyToVienne");
    EXPECT_EQ(played(MorvoSounds::TRANSACTION_OK), GetParam().paid ? 1u : 0u);
    EXPECT_EQ(played(MorvoSounds::TRANSACTION_ERROR), GetParam().paid ? 0u : 1u);
    // A paid case must leave 0, which holds because its balance equals the price; a larger balance
    // would need the remainder here.
    EXPECT_EQ(MorvoNet::shop->getCredits(), GetParam().paid ? 0u : GetParam().credits);
    // For a timer, an article means the wait is still running, so paying removes it.
    EXPECT_EQ(timer->hasArticle(), !GetParam().paid);
    EXPECT_EQ(popup->isOpen(), !GetParam().paid);
    if (!GetParam().paid) return;
    // Paid once: a second tap (the popup opened again) takes nothing more.
    MorvoNet::shop->setCredits(500);
    popup->open();
    send(popup->buyMessage());
    EXPECT_EQ(MorvoNet::shop->getCredits(), 500u);
    // The paid purchase played no error, so this one comes from the second tap.
    EXPECT_EQ(played(MorvoSounds::TRANSACTION_ERROR), 1u);
}

// The two balances sit on either side of the price of 200: 199 is refused and kept, 200 is spent
// to 0.
INSTANTIATE_TEST_SUITE_P(Credits, TravelPurchase, ::testing::Values(Purchase{199, false}, Purchase{200, true}),
                         [](const auto& info) { return std::to_string(info.param.credits); });

class ExtraPurchase : public Popups, public ::testing::WithParamInterface<Purchase> {};

TEST_P(ExtraPurchase, BuysTheCityOnlyWhenPaid) {
    auto popup = stage->createEntity<SubmarinePopupEntity>();
    const auto city = product<SimpleProduct>("ExtraCity2");
    popup->open(city);
    MorvoNet::shop->setCredits(GetParam().credits);
    send(popup->buyMessage());
    EXPECT_EQ(played(MorvoSounds::TRANSACTION_OK), GetParam().paid ? 1u : 0u);
    EXPECT_EQ(played(MorvoSounds::TRANSACTION_ERROR), GetParam().paid ? 0u : 1u);
    EXPECT_EQ(MorvoNet::shop->getCredits(), GetParam().paid ? 0u : GetParam().credits);
    // Unlike the travel timer, paying here adds an article instead of removing one.
    EXPECT_EQ(city->articleCount(), GetParam().paid ? 1u : 0u);
    EXPECT_EQ(popup->isOpen(), !GetParam().paid);
    if (!GetParam().paid) return;
    // Bought once: opened again, a purchase is refused and costs nothing.
    MorvoNet::shop->setCredits(3000);
    popup->open(city);
    send(popup->buyMessage());
    EXPECT_EQ(MorvoNet::shop->getCredits(), 3000u);
    EXPECT_EQ(city->articleCount(), 1u);
    EXPECT_EQ(played(MorvoSounds::TRANSACTION_ERROR), 1u);
}

INSTANTIATE_TEST_SUITE_P(Credits, ExtraPurchase, ::testing::Values(Purchase{1499, false}, Purchase{1500, true}),
                         [](const auto& info) { return std::to_string(info.param.credits); });

TEST_F(Popups, TimeLeftTenMinutesAfterThePurchase) {
    const auto popup = travel("Londres");
    // Read before any frame is stepped, so opening the popup must already have written the time.
    EXPECT_EQ(popup->timeLeft()->text(), "01:00:00");  // never a placeholder
    date.advance(10 * 60 * 1000);
    frames.step();
    EXPECT_EQ(popup->timeLeft()->text(), "00:50:00");
    // One more millisecond leaves 2,999,999 ms of the hour; whole seconds are rounded down, giving
    // 2,999 s, or 49 min 59 s.
    date.advance(1);
    frames.step();
    EXPECT_EQ(popup->timeLeft()->text(), "00:49:59");
}

TEST_F(Popups, TheCityIsNamedInThePlayersLanguage) {
    for (auto [lang, name] : {std::pair{"en", "VIENNA"}, std::pair{"fr", "VIENNE"}}) {
        setLanguage(lang);
        const auto popup = travel("Vienne");
        const std::string text = popup->firstParagraph();
        EXPECT_EQ(text.find("{CITY}"), std::string::npos) << lang;
        std::string expected = morvo::lang::Lang::file("shop")->word("flyShopDesc1");
        // Replaces every token, 6 being the length of "{CITY}"; the loop ends because neither name
        // contains the token.
        for (auto at = expected.find("{CITY}"); at != std::string::npos; at = expected.find("{CITY}"))
            expected.replace(at, 6, name);
        EXPECT_EQ(text, expected) << lang;
        popup->clear();
    }
}

TEST_F(Popups, TheExtraCityPopupBuysTheCityItWasLastOpenedFor) {
    auto popup = stage->createEntity<SubmarinePopupEntity>();
    popup->open(product<SimpleProduct>("ExtraCity1"));
    popup->close();
    popup->open(product<SimpleProduct>("ExtraCity2"));
    EXPECT_EQ(popup->price()->text(), "1,500");
    // The 1,600 credits from beginServices cover one purchase at 1,500, so no balance is set here.
    send(popup->buyMessage());
    EXPECT_EQ(product<SimpleProduct>("ExtraCity1")->articleCount(), 0u);
    EXPECT_EQ(product<SimpleProduct>("ExtraCity2")->articleCount(), 1u);
}

TEST_F(Popups, AProductChangeOfAnotherProductLeavesThePopupOpen) {
    const auto popup = travel("Paris");
    MorvoNet::shop->setCredits(100);
    // Buys an unrelated product directly, so the shop changes while the travel wait stays as it
    // was.
    product<SimpleProduct>("Sac")->buy();
    EXPECT_TRUE(popup->isOpen());
    send(FlyPopupEntity::CLOSE_MESSAGE);
    EXPECT_FALSE(popup->isOpen());
}

}  // namespace
}  // namespace screens::level_select::testing
