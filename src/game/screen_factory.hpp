#pragma once

#include <functional>
#include <memory>
#include <string>

namespace morvo::core {
class GameLogic;
class LevelLogicBase;
}  // namespace morvo::core

namespace game {

// Screens that lead to one another without including one another: the game screen leads to the
// result screen and the level lists, which start games; the home screen leads to screens built
// later. Each screen fills in its own maker where the program is put together; asking for a
// screen whose maker nothing filled in raises "Screen not available: <name>", so a missing link
// is a clear error and never a silent no-op.
class ScreenFactory {
public:
    using Make = std::function<std::shared_ptr<morvo::core::GameLogic>()>;
    using MakeInMode = std::function<std::shared_ptr<morvo::core::GameLogic>(const std::string& mode)>;
    using MakeReturningTo =
        std::function<std::shared_ptr<morvo::core::GameLogic>(std::shared_ptr<morvo::core::GameLogic> returnTo)>;
    // The story map's page as a sub-screen of another screen: a city's opening, or "final".
    using MakeCityPage =
        std::function<std::shared_ptr<morvo::core::LevelLogicBase>(const std::string& city, bool editable)>;

    static void setHome(Make make);
    static void setLevelSelect(MakeInMode make);
    static void setScore(Make make);
    static void setShop(MakeReturningTo make);
    static void setCityPage(MakeCityPage make);

    static bool hasHome();
    static bool hasLevelSelect();
    static bool hasScore();
    static bool hasShop();
    static bool hasCityPage();

    static std::shared_ptr<morvo::core::GameLogic> home();
    // "adventure", "europaAdventure" or "relax".
    static std::shared_ptr<morvo::core::GameLogic> levelSelect(const std::string& mode);
    static std::shared_ptr<morvo::core::GameLogic> score();
    static std::shared_ptr<morvo::core::GameLogic> shop(std::shared_ptr<morvo::core::GameLogic> returnTo);
    static std::shared_ptr<morvo::core::LevelLogicBase> cityPage(const std::string& city, bool editable);

    // Forgets every maker (tests).
    static void reset();
};

}  // namespace game
