/*
 * Builds the credits scene once, at the first opening, and then shows, scrolls and hides it as
 * setStatus is told. An opening pauses the stage and starts scrollPass, which starts itself again
 * after each finished pass until close stops it. Clicks arrive in onMessage; a close click asks
 * the stage for the closing status instead of calling close directly. open_ ties each resume to
 * one pause.
 */
#include "overlays/credits/credits_overlay.hpp"

#include "morvo/core/enchor_point.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/message/payload.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/overlay/overlay_status.hpp"
#include "morvo/overlay/overlay_type.hpp"
#include "morvo/ressources/text.hpp"
#include "platform/services/web_pages.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/tweener.hpp"

namespace overlays::credits {

using morvo::core::EnchorPoint;
using morvo::core::GameStage;
using morvo::overlay::OverlayStatus;
using platform::tween::tweener;

const std::vector<CreditsOverlay::Link>& CreditsOverlay::links() {
    namespace pages = platform::services::pages;
    // Filled at the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::vector<Link> all = {
        {"morvo.FacebookLink", pages::kGamePage, 530},
        {"morvo.TwitterLink", pages::kMakersAccount, 612},
        {"morvo.MorvoLink", pages::kMakersSite, 694},
    };
    return all;
}

CreditsOverlay::CreditsOverlay(std::shared_ptr<const pugi::xml_document> document) : document_(std::move(document)) {
    isOverlay(true);
}

std::string CreditsOverlay::getType() const { return morvo::overlay::OverlayType::CREDITS; }

void CreditsOverlay::setStatus(const OverlayStatus& status) {
    if (status.statusID == "open") open();
    else if (status.statusID == "close") close();
}

// Must run only once, as it adds children and appends to icons_; built_ guards that. It needs an
// existing stage.
void CreditsOverlay::build() {
    auto& stage = morvo::core::GameStageBase::require();
    scroll_ = stage.createEntity<morvo::core::Node2DEntity>();
    scroll_->isOverlay(true);
    getContainer()->addChild(scroll_->node2D());

    if (!document_) document_ = morvo::ressources::text::getXML("credits");
    // The language is read here only, so a later change of it does not reach a scene already
    // built.
    text_ = CreditsText::build(document_->child("credits"), morvo::net::MorvoNet::lang);

    title_ = stage.createEntity<morvo::core::TextFieldEntity>("MorvoGradient", characterCount(text_.gameName));
    title_->isOverlay(true);
    title_->text(text_.gameName);
    title_->enchorPoint(EnchorPoint::TOP_CENTER);
    title_->field()->setPosition(650, 0);
    scroll_->node2D()->addChild(title_->field());

    // The count includes the line breaks, which take no glyph, so the slots more than cover the
    // body.
    body_ = stage.createEntity<morvo::core::MultiLineTextFieldEntity>("MorvoSmall", characterCount(text_.body));
    body_->isOverlay(true);
    body_->textAlign("center");
    body_->text(text_.body);
    body_->enchorPoint(EnchorPoint::TOP_CENTER);
    body_->field()->setPosition(650, 120);
    scroll_->node2D()->addChild(body_->field());
    // Tinting follows the setting of the text because the ranges are indexes into its glyphs.
    for (const auto& heading : text_.headings)
        for (unsigned i = heading.start; i < heading.start + heading.length; ++i)
            body_->charAt(i).setTint(HEADING_TINT);
    // The 120 is the body's own offset in the container: a text 600 high gives 720, and at y =
    // -720 its lower edge reaches the top of the view.
    contentHeight_ = body_->getTextHeight() + 120;

    const auto& rect = GameStage::SCREEN_RECT;
    for (const Link& link : links()) {
        // A page without a configured address gets no icon.
        if (!platform::services::webPages().has(link.page)) continue;
        auto icon = stage.createEntity<morvo::core::Sprite2DEntity>(link.sprite);
        icon->isOverlay(true);
        icon->sprite2D()->setPosition(rect.x + 65, link.y);
        icon->sprite2D()->hitTestBound = {-30, -30, 60, 60};
        icon->autoSendMouseClickMessage = OPEN_LINK;
        // Wrapped as std::string because onMessage reads the payload as that type.
        icon->autoSendMouseClickData = std::string(link.page);
        icon->requireMouse(true);
        // The icons hang on the outer container, not on scroll_, and so stay in place while the
        // text moves.
        getContainer()->addChild(icon->sprite2D());
        icons_.push_back(std::move(icon));
    }

    requireMessage(OPEN_LINK, true);
    requireMessage(CLOSE, true);
    built_ = true;
}

void CreditsOverlay::open() {
    auto* stage = GameStage::getInstance();
    // Opened twice, it would pause twice and stay paused after its one close.
    if (open_ || !stage) return;
    if (!built_) build();
    open_ = true;
    stage->pause();
    show(true, false, true, CLOSE);
    // Each opening starts over from START_Y, wherever the last one stopped; only the following
    // passes enter from RESTART_Y.
    scroll_->node2D()->setY(START_Y);
    scrollPass();
}

void CreditsOverlay::close() {
    if (!open_) return;
    // Cleared first, so that a completion callback arriving from here on finds the credits closed
    // and starts no new pass.
    open_ = false;
    if (auto* stage = GameStage::getInstance()) stage->resume();
    tweener().killTweensOf(*scroll_->node2D());
    hide();
}

void CreditsOverlay::scrollPass() {
    // An empty body would make passes of no time that restart for ever.
    if (contentHeight_ <= 0) return;
    // The tween holds only a weak reference, so a running pass does not keep the overlay alive.
    // The overlay itself must be owned by a shared_ptr.
    std::weak_ptr<CreditsOverlay> self = std::static_pointer_cast<CreditsOverlay>(shared_from_this());
    platform::tween::TweenOptions options;
    options.ease = platform::tween::ease::linear;
    options.onComplete = [self] {
        auto s = self.lock();
        if (!s || !s->open_) return;
        s->scroll_->node2D()->setY(RESTART_Y);
        s->scrollPass();
    };
    // The time depends on the content height alone: a height of 1000 takes 1000 / 20 = 50 seconds,
    // from either starting point.
    tweener().to(scroll_->node2D(), contentHeight_ / SCROLL_SPEED, {{"y", -contentHeight_}}, options);
}

void CreditsOverlay::onMessage(const std::string& name, const std::any& data) {
    if (name == CLOSE) {
        if (auto* stage = GameStage::getInstance()) stage->setOverlayStatus(OverlayStatus::closeCredits());
    } else if (name == OPEN_LINK && open_) {
        platform::services::webPages().open(morvo::core::payload<std::string>(name, data));
    }
}

}  // namespace overlays::credits
