/*
 * Reads the live state of the booted program into a plain value that can be compared. The page
 * object's dynamic type gives the screen name, then a pass over the entities adds what lies on top
 * and tells whether a change is under way. City names and extra levels come from the level table,
 * parsed at first use and kept for the rest of the process.
 */
#include "e2e/soak/where.hpp"

#include <set>
#include <utility>
#include <vector>

#include "e2e/driver/play_driver.hpp"
#include "game/logic/dorvel_game_logic.hpp"
#include "game/logic/levels/dorvel_level_logic.hpp"
#include "game/logic/levels/tuto_dorvel_level_logic.hpp"
#include "game/model/game_history.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/ressources/text.hpp"
#include "morvo/overlay/overlay_base.hpp"
#include "morvo/overlay/overlay_type.hpp"
#include "overlays/toolbar/mobile_toolbar.hpp"
#include "screens/home/home_level_logic.hpp"
#include "screens/intro/intro_level_logic.hpp"
#include "screens/level_select/city_select_level_logic.hpp"
#include "screens/level_select/history_level_logic.hpp"
#include "screens/level_select/relax_select_logic.hpp"
#include "screens/score/score_level_logic.hpp"
#include "screens/shop/shop_level_logic.hpp"

namespace e2e::soak {

namespace {

template <class Kind>
const Kind* as(const morvo::core::LevelLogicBase* page) {
    return dynamic_cast<const Kind*>(page);
}

// The stories of the level table in page order: the city of each, and whether it is an extra city.
const std::vector<std::pair<std::string, bool>>& stories() {
    // Built once, at the first call; a story's place here is the index that shownStory() is looked
    // up by.
    static const auto table = [] {
        std::vector<std::pair<std::string, bool>> out;
        const auto doc = morvo::ressources::text::getXML("levels");
        for (const auto& story : doc->document_element().children("story"))
            out.emplace_back(story.attribute("city").value(), !story.attribute("isExtraCity").empty());
        return out;
    }();
    return table;
}

// Whether a level lies in an extra city's story.
bool inExtraCity(std::uint32_t level) {
    static const auto levels = [] {
        std::set<std::uint32_t> out;
        const auto doc = morvo::ressources::text::getXML("levels");
        for (const auto& story : doc->document_element().children("story")) {
            // The attribute's presence decides, not its value: empty() is true just when it is
            // missing, so isExtraCity="false" would still count as extra.
            if (story.attribute("isExtraCity").empty()) continue;
            for (const auto& found : story.select_nodes(".//level")) out.insert(found.node().attribute("index").as_uint());
        }
        return out;
    }();
    return levels.count(level) > 0;
}

void nameScreen(const PlayDriver& play, Where& w) {
    const auto screen = play.screen();
    if (!screen) return;
    const auto pagePtr = play.stage().getLevelLogic();
    const auto* page = pagePtr.get();
    using namespace screens;
    // Casts match derived types too, so in this chain a page class must be tested before any base
    // of it.
    if (as<intro::IntroLevelLogic>(page)) {
        w.screen = "intro";
    } else if (as<home::HomeLevelLogic>(page)) {
        w.screen = "home";
    } else if (const auto* map = as<level_select::CitySelectLevelLogic>(page)) {
        w.screen = "map";
        if (map->finalPanel() && PlayDriver::shown(*map->finalPanel()->node2D())) w.over.push_back("final panel");
    } else if (const auto* city = as<level_select::HistoryLevelLogic>(page)) {
        w.screen = "city page";
        const auto story = city->shownStory();
        // A story index past the end of the table is named by its number: with 5 stories, index 7
        // gives "city page 7".
        w.page = w.screen + " " + (story < stories().size() ? stories()[story].first : std::to_string(story));
    } else if (as<level_select::RelaxSelectLogic>(page)) {
        w.screen = "relax page";
    } else if (as<game::logic::levels::TutoDorvelLevelLogic>(page)) {
        w.screen = "tutorial";
    } else if (as<game::logic::levels::DorvelLevelLogic>(page)) {
        w.screen = "game";
    } else if (as<score::ScoreLevelLogic>(page)) {
        w.screen = "result";
    } else if (as<shop::ShopLevelLogic>(page)) {
        w.screen = "shop";
    } else {
        // A null page fails every cast above and ends here, named by the screen's own type.
        w.screen = morvo::core::BaseEntity::kindName(page ? typeid(*page) : typeid(*screen));
    }
    // Asked of the screen, not the page, so the level number is added whichever name was chosen
    // above: level 104 gives "game 104" or "tutorial 104".
    if (dynamic_cast<const game::logic::DorvelGameLogic*>(screen.get())) {
        w.page = w.screen + " " + std::to_string(game::model::GameHistory::SELECTED_LEVEL);
        w.extraCity = inExtraCity(game::model::GameHistory::SELECTED_LEVEL);
    }
    if (w.page.empty()) w.page = w.screen;
}

}  // namespace

Where whereIs(const PlayDriver& play) {
    Where w;
    if (!play.hasStage()) return w;
    nameScreen(play, w);
    // Set by an open toolbar or a shown overlay other than the transition; it accounts for a
    // paused stage below.
    bool overlayHolds = false;
    for (const auto& e : play.entities()) {
        if (const auto* toolbar = dynamic_cast<const overlays::toolbar::MobileToolbar*>(e.get())) {
            if (toolbar->isOpen()) w.over.push_back("overlay options");
            overlayHolds |= toolbar->isOpen();
        } else if (const auto* overlay = dynamic_cast<const morvo::overlay::OverlayBase*>(e.get())) {
            if (!PlayDriver::shown(*overlay->node2D())) continue;
            const auto type = overlay->getType();
            if (type == morvo::overlay::OverlayType::TRANSITION) {
                w.changing = true;
            } else {
                w.over.push_back("overlay " + type);
                overlayHolds = true;
            }
        } else if (const auto kind = morvo::core::BaseEntity::kindName(typeid(*e));
                   kind.find("Popup") != std::string::npos && e->view() && PlayDriver::shown(*e->view())) {
            w.over.push_back("popup " + kind);
        }
    }
    // A pause overlay on a paused stage leaves changing false; the same pause with nothing but a
    // popup over it counts as a change.
    if (!overlayHolds && play.stage().isPaused()) w.changing = true;
    return w;
}

}  // namespace e2e::soak
