#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "morvo/core/entities/button_entity.hpp"
#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/text_field_entity.hpp"
#include "morvo/overlay/overlay_base.hpp"

namespace overlays::help {

// The paged help over a dimmed, paused view: per page one picture and text per topic, two large
// arrows to leaf through, the page number at the bottom. Pages come from the "helpText" document;
// how long the player stays on a page goes to the usage tracker.
class DefaultMorvoHelp : public morvo::overlay::OverlayBase {
public:
    static constexpr const char* CLOSE = "onCloseHelpOverlay";
    static constexpr const char* TEXT_SHEET = "helpOverlayText";
    static constexpr double SLIDE_SECONDS = 0.3;
    static constexpr double FADE_IN_SECONDS = 0.2;

    DefaultMorvoHelp();

    std::string getType() const override;
    void setStatus(const morvo::overlay::OverlayStatus& status) override;
    void onMessage(const std::string& name, const std::any& data) override;

    // Keeps the parsed "helpText" and makes the list of all its pages; draws nothing yet.
    void buildByXML(std::shared_ptr<const pugi::xml_document> document);

    // "field" + page index + "x" + topic index.
    static std::string frameName(std::size_t page, std::size_t topic);

    bool built() const { return built_; }
    bool isOpen() const { return open_; }
    bool isMoving() const { return moving_; }
    std::size_t pageCount() const { return defaultPageList_.size(); }
    // The page shown (an index of the document).
    int currentPage() const { return openedPageList_.empty() ? -1 : openedPageList_[currentPosition_]; }
    const std::shared_ptr<morvo::core::ButtonEntity>& previousArrow() const { return previous_; }
    const std::shared_ptr<morvo::core::ButtonEntity>& nextArrow() const { return next_; }
    const std::shared_ptr<morvo::core::TextFieldEntity>& pagination() const { return pagination_; }
    const std::shared_ptr<morvo::core::Node2DEntity>& pageContainer() const { return pageContainer_; }
    const std::vector<std::shared_ptr<morvo::core::BaseEntity>>& pageEntities() const { return pageEntities_; }

private:
    void build();
    void open(std::vector<int> pages);
    void close();
    void displayCurrentPage();
    void oneTopicLayout(const pugi::xml_node& info, std::size_t page);
    void manyTopicLayout(const pugi::xml_node& step);
    void turn(int direction);
    void showArrow(morvo::core::ButtonEntity& arrow, bool shown);
    std::vector<pugi::xml_node> steps() const;

    std::shared_ptr<const pugi::xml_document> helpXML_;
    std::vector<int> defaultPageList_;
    std::vector<int> openedPageList_;
    std::size_t currentPosition_ = 0;
    std::size_t pageTotal_ = 0;
    std::shared_ptr<morvo::core::ButtonEntity> previous_;
    std::shared_ptr<morvo::core::ButtonEntity> next_;
    std::shared_ptr<morvo::core::TextFieldEntity> pagination_;
    std::shared_ptr<morvo::core::Node2DEntity> pageContainer_;
    std::vector<std::shared_ptr<morvo::core::BaseEntity>> pageEntities_;
    std::int64_t readStart_ = 0;
    bool moving_ = false;
    bool built_ = false;
    bool open_ = false;
};

}  // namespace overlays::help
