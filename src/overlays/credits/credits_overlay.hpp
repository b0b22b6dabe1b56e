#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "morvo/core/entities/multi_line_text_field_entity.hpp"
#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/core/entities/text_field_entity.hpp"
#include "morvo/overlay/overlay_base.hpp"
#include "overlays/credits/credits_text.hpp"

namespace overlays::credits {

// The game's title and the people who made it, scrolling up without end over a dimmed, paused
// view, with three link icons at the left edge that open the makers' pages in the system browser.
//
// A link icon names one of the game's configured pages (a key of the platform's web pages), never
// an address: "openCreditsLink" opens only configured https pages, whatever its data says, and only
// while the credits are shown (the home screen's own link icon sends the same message and opens
// its page itself).
class CreditsOverlay : public morvo::overlay::OverlayBase {
public:
    static constexpr const char* OPEN_LINK = "openCreditsLink";
    static constexpr const char* CLOSE = "onCloseCreditsOverlay";
    static constexpr std::uint32_t HEADING_TINT = 0xED6A39;
    static constexpr double SCROLL_SPEED = 20;  // design units per second
    static constexpr double START_Y = 300;
    static constexpr double RESTART_Y = 768;

    struct Link {
        const char* sprite;
        const char* page;  // key of the platform's web pages
        double y;
    };
    static const std::vector<Link>& links();

    // Without a document the embedded "credits" is read at the first opening.
    explicit CreditsOverlay(std::shared_ptr<const pugi::xml_document> document = nullptr);

    std::string getType() const override;
    void setStatus(const morvo::overlay::OverlayStatus& status) override;
    void onMessage(const std::string& name, const std::any& data) override;

    bool built() const { return built_; }
    bool isOpen() const { return open_; }
    double contentHeight() const { return contentHeight_; }
    const CreditsText& text() const { return text_; }
    const std::shared_ptr<morvo::core::Node2DEntity>& scrollingContainer() const { return scroll_; }
    const std::shared_ptr<morvo::core::TextFieldEntity>& title() const { return title_; }
    const std::shared_ptr<morvo::core::MultiLineTextFieldEntity>& body() const { return body_; }
    const std::vector<std::shared_ptr<morvo::core::Sprite2DEntity>>& linkIcons() const { return icons_; }

private:
    void build();
    void open();
    void close();
    void scrollPass();

    std::shared_ptr<const pugi::xml_document> document_;
    bool built_ = false;
    bool open_ = false;
    double contentHeight_ = 0;
    CreditsText text_;
    std::shared_ptr<morvo::core::Node2DEntity> scroll_;
    std::shared_ptr<morvo::core::TextFieldEntity> title_;
    std::shared_ptr<morvo::core::MultiLineTextFieldEntity> body_;
    std::vector<std::shared_ptr<morvo::core::Sprite2DEntity>> icons_;
};

}  // namespace overlays::credits
