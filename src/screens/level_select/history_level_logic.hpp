#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_cloud_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/core/entities/text_field_entity.hpp"
#include "morvo/core/level_logic.hpp"
#include "morvo/main/page_swapper.hpp"
#include "morvo/net/shop/product/simple_product.hpp"
#include "morvo/net/shop/product/timer_product.hpp"
#include "platform/tween/tweener.hpp"
#include "screens/level_select/messages.hpp"

namespace screens::level_select {

class FlyPopupEntity;
class SubmarinePopupEntity;

// The window over a story page: the city's picture in a frame, with its name.
class WindowEntity : public morvo::core::Node2DEntity {
public:
    static constexpr double RAISED_Y = -200;
    static constexpr double MOVE_SECONDS = 0.3;

    WindowEntity();
    // Lifts the window, shows the city's picture and name, and lowers it again.
    void changeCity(const std::string& city, const std::string& name);
    void clear() override;

    const std::shared_ptr<morvo::core::Sprite2DEntity>& picture() const { return picture_; }
    const std::shared_ptr<morvo::core::TextFieldEntity>& name() const { return name_; }

private:
    std::shared_ptr<morvo::core::Sprite2DEntity> picture_;
    std::shared_ptr<morvo::core::Sprite2DEntity> frame_;
    std::shared_ptr<morvo::core::TextFieldEntity> name_;
    platform::tween::TweenHandle move_;
};

// The story level pages: one city a page, its levels as a chain of icons on a grid, turned by
// swipes; a tap on an icon chooses the level. A city's first level is gated while its travel
// wait runs, and an extra city's while it is not bought.
class HistoryLevelLogic : public morvo::core::LevelLogic {
public:
    static constexpr double ITEM_WIDTH = 223;
    static constexpr double ITEM_HEIGHT = 180;
    static constexpr double PAGE_X = 310;
    static constexpr double PAGE_Y = 255;
    static constexpr unsigned POOL_SIZE = 30;
    static constexpr std::uint32_t LOCKED_LINE = 0x012720;
    static constexpr std::uint32_t OPEN_LINE = 0xA1C8C1;
    static constexpr double TURN_SECONDS = 0.3;
    static constexpr double SCORE_SCALE = 0.8;
    static constexpr double SCORE_TAG_PADDING = 24;  // the score's tag is its drawn text's width and this

    // A page of 0 or more opens that page; otherwise the stored last page.
    explicit HistoryLevelLogic(int page = -1);

    void start() override;
    void onMessage(const std::string& name, const std::any& data) override;
    void onFrame(double delta) override;
    void clear() override;

    // What the tests and the pointer look at.
    std::uint32_t shownStory() const { return story_; }
    std::uint32_t pageCount() const { return pageCount_; }
    const std::string& pageNumber() const { return pageNumber_->text(); }
    const std::shared_ptr<morvo::core::Sprite2DEntity>* iconOf(std::uint32_t level) const;
    const std::shared_ptr<morvo::core::Node2DEntity>& pageContainer() const { return page_; }
    const std::vector<std::shared_ptr<morvo::core::Sprite2DEntity>>& connectors() const { return connectors_; }
    const std::vector<std::shared_ptr<morvo::core::Sprite2DEntity>>& icons() const { return icons_; }
    const std::vector<std::shared_ptr<morvo::core::TextFieldEntity>>& scores() const { return scores_; }
    unsigned usedIcons() const { return nextIcon_; }
    unsigned usedConnectors() const { return nextConnector_; }
    unsigned usedScores() const { return nextScore_; }
    const std::shared_ptr<morvo::core::TextFieldEntity>& countdown() const { return countdown_; }
    const std::shared_ptr<FlyPopupEntity>& flyPopup() const { return flyPopup_; }
    const std::shared_ptr<SubmarinePopupEntity>& submarinePopup() const { return submarinePopup_; }
    const std::shared_ptr<WindowEntity>& window() const { return window_; }
    const std::shared_ptr<morvo::main::PageSwapper>& swapper() const { return swapper_; }
    const std::string& headerText() const { return header_->text(); }
    // The icon of the page's first level (its smallest index).
    std::shared_ptr<morvo::core::Sprite2DEntity> firstButton() const { return firstButton_; }

private:
    void showCountdown(bool shown);
    void buildBackground();
    void readStories();
    void buildPageViews();
    void buildFrame();
    void buildPage(std::uint32_t story);
    void layOut(const pugi::xml_node& parent, int col, int row);
    unsigned visibleBefore(std::uint32_t story) const;
    std::optional<std::uint32_t> visibleNeighbour(std::uint32_t story, int direction) const;
    void turn(int direction);
    void choose(const HistorySelection& selection);

    int givenPage_;
    std::shared_ptr<pugi::xml_document> table_;
    std::vector<pugi::xml_node> stories_;
    std::uint32_t story_ = 0;
    std::uint32_t pageCount_ = 0;
    std::vector<bool> hidden_;

    std::shared_ptr<morvo::core::Node2DEntity> page_;
    std::shared_ptr<morvo::core::Sprite2dCloudEntity> cloud_;
    std::shared_ptr<morvo::core::Node2DEntity> texts_;
    std::vector<std::shared_ptr<morvo::core::Sprite2DEntity>> connectors_;
    std::vector<std::shared_ptr<morvo::core::Sprite2DEntity>> icons_;
    std::vector<std::shared_ptr<morvo::core::TextFieldEntity>> scores_;
    std::vector<std::shared_ptr<morvo::core::Sprite2DEntity>> scoreTags_;  // one behind each score
    unsigned nextConnector_ = 0;
    unsigned nextIcon_ = 0;
    unsigned nextScore_ = 0;
    std::map<std::uint32_t, std::shared_ptr<morvo::core::Sprite2DEntity>> iconByLevel_;
    std::shared_ptr<morvo::core::Sprite2DEntity> firstButton_;

    std::shared_ptr<WindowEntity> window_;
    std::shared_ptr<morvo::core::TextFieldEntity> header_;
    std::shared_ptr<morvo::core::TextFieldEntity> pageNumber_;
    std::shared_ptr<morvo::main::PageSwapper> swapper_;

    std::shared_ptr<morvo::net::TimerProduct> travel_;
    std::shared_ptr<morvo::net::TimerArticle> travelArticle_;
    std::shared_ptr<morvo::net::SimpleProduct> extraCity_;
    std::shared_ptr<morvo::core::TextFieldEntity> countdown_;
    std::shared_ptr<morvo::core::Sprite2DEntity> countdownBackground_;
    std::shared_ptr<FlyPopupEntity> flyPopup_;
    std::shared_ptr<SubmarinePopupEntity> submarinePopup_;
    platform::tween::TweenHandle turn_;
    std::int64_t shownSeconds_ = -1;
};

}  // namespace screens::level_select
