/*
 * Keeps one function per screen in a process-wide table that the setters fill and the getters
 * call. A getter passes its slot through require, which throws for an empty one, and hands back
 * whatever the maker returns. Setting a maker again replaces the earlier one.
 */
#include "game/screen_factory.hpp"

#include "platform/base/error.hpp"

namespace game {

using morvo::core::GameLogic;
using morvo::core::LevelLogicBase;

namespace {

struct Makers {
    ScreenFactory::Make home;
    ScreenFactory::MakeInMode levelSelect;
    ScreenFactory::Make score;
    ScreenFactory::MakeReturningTo shop;
    ScreenFactory::MakeCityPage cityPage;
};

// The table is built on the first call, so a setter may run during another file's static
// initialisation without depending on the order.
Makers& makers() {
    static Makers instance;
    return instance;
}

// Returns the reference it was given, so the maker is called in place and not copied; name serves
// only the error text.
template <class F>
const F& require(const F& make, const char* name) {
    if (!make) throw platform::Error(std::string("Screen not available: ") + name);
    return make;
}

}  // namespace

void ScreenFactory::setHome(Make make) { makers().home = std::move(make); }
void ScreenFactory::setLevelSelect(MakeInMode make) { makers().levelSelect = std::move(make); }
void ScreenFactory::setScore(Make make) { makers().score = std::move(make); }
void ScreenFactory::setShop(MakeReturningTo make) { makers().shop = std::move(make); }
void ScreenFactory::setCityPage(MakeCityPage make) { makers().cityPage = std::move(make); }

// The has methods test a slot without calling its maker, so a caller can find out beforehand
// whether the getter would throw for want of one.
bool ScreenFactory::hasHome() { return static_cast<bool>(makers().home); }
bool ScreenFactory::hasLevelSelect() { return static_cast<bool>(makers().levelSelect); }
bool ScreenFactory::hasScore() { return static_cast<bool>(makers().score); }
bool ScreenFactory::hasShop() { return static_cast<bool>(makers().shop); }
bool ScreenFactory::hasCityPage() { return static_cast<bool>(makers().cityPage); }

std::shared_ptr<GameLogic> ScreenFactory::home() { return require(makers().home, "home")(); }

std::shared_ptr<GameLogic> ScreenFactory::levelSelect(const std::string& mode) {
    return require(makers().levelSelect, "levelSelect")(mode);
}

std::shared_ptr<GameLogic> ScreenFactory::score() { return require(makers().score, "score")(); }

std::shared_ptr<GameLogic> ScreenFactory::shop(std::shared_ptr<GameLogic> returnTo) {
    return require(makers().shop, "shop")(std::move(returnTo));
}

std::shared_ptr<LevelLogicBase> ScreenFactory::cityPage(const std::string& city, bool editable) {
    return require(makers().cityPage, "cityPage")(city, editable);
}

// Assigning an empty table clears all the slots at once.
void ScreenFactory::reset() { makers() = Makers{}; }

}  // namespace game
