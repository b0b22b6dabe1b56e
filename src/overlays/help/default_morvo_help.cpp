/*
 * Shows help pages, one per step of an XML document, over a paused stage. buildByXML has to come
 * first, since open checks the wanted pages against the list it fills. The arrows, page counter
 * and text sheet are built once; displayCurrentPage then replaces the page's own entities each
 * time. turn only slides the old page out and moves the position, and the end of that slide draws
 * the new page.
 */
#include "overlays/help/default_morvo_help.hpp"

#include <algorithm>

#include "morvo/context/mobile_game_context.hpp"
#include "morvo/context/track_type.hpp"
#include "morvo/core/enchor_point.hpp"
#include "morvo/core/entities/multi_line_text_field_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/messenger.hpp"
#include "morvo/media/sound/global_sound_manager.hpp"
#include "morvo/media/sound/morvo_sounds.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/overlay/overlay_status.hpp"
#include "morvo/overlay/overlay_type.hpp"
#include "overlays/common/character_count.hpp"
#include "platform/base/clock.hpp"
#include "platform/tween/tweener.hpp"
#include "vexo/morvo/textfield_maker/textfield_maker.hpp"

namespace overlays::help {

using morvo::core::ButtonEntity;
using morvo::core::EnchorPoint;
using morvo::core::GameStage;
using morvo::overlay::OverlayStatus;
using platform::tween::tweener;

namespace {

// A topic's text in the current language, CR LF read as one line break.
std::string topicText(const pugi::xml_node& info) {
    std::string text = info.child(morvo::net::MorvoNet::lang.c_str()).text().get();
    std::string out;
    out.reserve(text.size());
    // A CR is dropped only when an LF follows it; a lone CR stays, also at the very end of the
    // text.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return out;
}

// The message must differ between the arrows, because its name is all onMessage has to tell them
// apart.
std::shared_ptr<ButtonEntity> makeArrow(const char* asset, double x, const std::string& message) {
    auto arrow = morvo::core::GameStageBase::require().createEntity<ButtonEntity>(asset);
    arrow->isOverlay(true);
    arrow->sprite2D()->setPosition(x, 384);
    arrow->autoSetBound();
    // The swing points away from the middle at 650: the left arrow at 170 moves to 162, the right
    // one at 1130 to 1138.
    const double swing = x < 650 ? -8 : 8;
    arrow->overEaze = ButtonEntity::Properties{{"x", {x + swing, x, x + swing, x}}};
    // Names the resting x outright, so the arrow returns there from any point of its swing.
    arrow->outEaze = ButtonEntity::Properties{{"x", x}};
    arrow->downEaze = ButtonEntity::Properties{{"scaleX", {1.2, 1}}, {"scaleY", {1.2, 1}}};
    arrow->autoSendMouseClickMessage = message;
    arrow->requireMouse(true);
    return arrow;
}

}  // namespace

DefaultMorvoHelp::DefaultMorvoHelp() { isOverlay(true); }

std::string DefaultMorvoHelp::getType() const { return morvo::overlay::OverlayType::HELP; }

// build stores the text frames under these names and oneTopicLayout looks them up, so both must go
// through here. Page 2, topic 0 gives "field2x0".
std::string DefaultMorvoHelp::frameName(std::size_t page, std::size_t topic) {
    return "field" + std::to_string(page) + "x" + std::to_string(topic);
}

// The position in this list is the page index used everywhere else. The nodes are handles into
// helpXML_ and are valid only as long as that document is held; without one the list is empty.
std::vector<pugi::xml_node> DefaultMorvoHelp::steps() const {
    std::vector<pugi::xml_node> all;
    if (helpXML_)
        for (const pugi::xml_node step : helpXML_->child("data").children("step")) all.push_back(step);
    return all;
}

// To be called before the first opening, since build reads the texts only once. Three steps give
// the default list 0, 1, 2.
void DefaultMorvoHelp::buildByXML(std::shared_ptr<const pugi::xml_document> document) {
    helpXML_ = std::move(document);
    defaultPageList_.clear();
    const std::size_t n = steps().size();
    for (std::size_t i = 0; i < n; ++i) defaultPageList_.push_back(static_cast<int>(i));
}

void DefaultMorvoHelp::setStatus(const OverlayStatus& status) {
    if (status.statusID == "open") {
        // Left without a value: every page.
        const auto* pages = status.optionalProperty<std::vector<int>>("pageList");
        open(pages ? *pages : defaultPageList_);
    } else if (status.statusID == "close") {
        close();
    }
}

void DefaultMorvoHelp::build() {
    auto& stage = morvo::core::GameStageBase::require();
    const auto& content = getContainer();

    previous_ = makeArrow("morvo.BigArrowLeft", 650 - 480, morvo::core::Messenger::generateUniqMessage());
    next_ = makeArrow("morvo.BigArrowRight", 650 + 480, morvo::core::Messenger::generateUniqMessage());
    content->addChild(previous_->sprite2D());
    content->addChild(next_->sprite2D());
    requireMessage(previous_->autoSendMouseClickMessage, true);
    requireMessage(next_->autoSendMouseClickMessage, true);

    pageContainer_ = stage.createEntity<morvo::core::Node2DEntity>();
    pageContainer_->isOverlay(true);
    content->addChild(pageContainer_->node2D());

    // Five glyphs are enough for page counts of two digits, such as 10/12.
    pagination_ = stage.createEntity<morvo::core::TextFieldEntity>("MorvoMedium", 5);
    pagination_->isOverlay(true);
    pagination_->enchorPoint(EnchorPoint::BOTTOM_CENTER);
    pagination_->field()->setPosition(650, 708);
    content->addChild(pagination_->field());

    // Every topic's text once, in the language of this run; pages then make only sprites.
    vexo::morvo::TextfieldMaker maker;
    const auto all = steps();
    // Goes through every step and not only the pages being opened, because a later opening may ask
    // for others and build does not run again.
    for (std::size_t page = 0; page < all.size(); ++page) {
        // Restarts at 0 on each page, matching the topic 0 that oneTopicLayout asks for.
        std::size_t topic = 0;
        for (const pugi::xml_node info : all[page].children("info")) {
            maker.textFormat() = platform::raster::whiteBold("Open Sans", 24, platform::raster::TextAlign::Center);
            auto& field = maker.textField();
            field.setEmbedFonts(true);
            field.setAdvancedAntiAlias(true);
            field.setMultiline(true);
            field.setWordWrap(true);
            field.setWidth(900);
            field.setAutoSize(platform::raster::AutoSize::Center);
            field.setText(topicText(info));
            maker.flush(frameName(page, topic), EnchorPoint::TOP_CENTER);
            ++topic;
        }
    }
    // Sent after the last flush, so that the frames of all pages end up under the one sheet name.
    maker.sendToTextureCollector(TEXT_SHEET);
    built_ = true;
}

void DefaultMorvoHelp::open(std::vector<int> pages) {
    auto* stage = GameStage::getInstance();
    if (!stage) return;
    // Indexes that name no page are dropped; with none left the help does not open at all.
    const int count = static_cast<int>(defaultPageList_.size());
    // Order and repeats are kept: with three pages, {2, 0, 9, 2} becomes {2, 0, 2}.
    std::erase_if(pages, [count](int p) { return p < 0 || p >= count; });
    if (pages.empty()) return;

    // Opened again while shown: only the pages change, the one pause it holds stays one.
    if (!open_) {
        stage->pause();
        open_ = true;
    }
    if (!built_) build();
    // Stops a slide left from the page shown before, which would otherwise go on moving the
    // container under the new page. It has to follow build, which creates that container.
    tweener().killTweensOf(*pageContainer_->node2D());
    openedPageList_ = std::move(pages);
    pageTotal_ = openedPageList_.size();
    currentPosition_ = 0;
    displayCurrentPage();
    show(true, false, true, CLOSE);
    // Kept: a screen change while the help is shown must not leave it without its close.
    requireMessage(CLOSE, true);
}

void DefaultMorvoHelp::close() {
    if (!open_) return;
    open_ = false;
    // The slide is stopped next, so its completion cannot be relied on to clear this flag.
    moving_ = false;
    tweener().killTweensOf(*pageContainer_->node2D());
    if (auto* stage = GameStage::getInstance()) stage->resume();
    hide();
}

// Both go together: a hidden arrow must not go on reacting to the mouse.
void DefaultMorvoHelp::showArrow(ButtonEntity& arrow, bool shown) {
    arrow.sprite2D()->setVisible(shown);
    arrow.requireMouse(shown);
}

// Draws the page at currentPosition_, after an opening or a finished slide. openedPageList_ must
// not be empty and the position must lie within it; open and turn see to that.
void DefaultMorvoHelp::displayCurrentPage() {
    moving_ = false;
    const int page = openedPageList_[currentPosition_];
    // turn measures the reading time of this page from here.
    readStart_ = platform::clock().nowMs();

    auto& collector = morvo::core::GameStageBase::require().getCollector();
    // The old page is destroyed only now, not in turn, because it has to stay visible while it
    // slides out.
    for (const auto& entity : pageEntities_) collector.destroyEntity(entity);
    pageEntities_.clear();

    pagination_->text(std::to_string(currentPosition_ + 1) + "/" + std::to_string(pageTotal_));
    const auto& container = pageContainer_->node2D();
    // Undoes the sideways shift of the slide; alpha starts at 0 for the fade-in at the end.
    container->setX(0);
    container->setAlpha(0);
    // At the first and last page the arrow leading nowhere disappears; with a single page both do.
    showArrow(*previous_, currentPosition_ > 0);
    showArrow(*next_, currentPosition_ + 1 < pageTotal_);

    // The index needs no check here, since open has dropped those that name no page.
    const pugi::xml_node step = steps()[static_cast<std::size_t>(page)];
    const auto infos = step.children("info");
    const auto topics = std::distance(infos.begin(), infos.end());
    // A step without topics gets neither layout and shows just the counter and the arrows.
    if (topics > 1) manyTopicLayout(step);
    else if (topics == 1) oneTopicLayout(step.child("info"), static_cast<std::size_t>(page));
    tweener().to(container, FADE_IN_SECONDS, {{"alpha", 1}});
}

void DefaultMorvoHelp::oneTopicLayout(const pugi::xml_node& info, std::size_t page) {
    auto& stage = morvo::core::GameStageBase::require();
    const auto& container = pageContainer_->node2D();
    auto picture = stage.createEntity<morvo::core::Sprite2DEntity>(info.attribute("img").value());
    const auto& sprite = picture->sprite2D();
    const double w = sprite->width();
    const double h = sprite->height();
    // Pictures lower than 232 are centred on 384, taller ones stand with their lower edge on 500,
    // clear of the text at 520. A height of 200 spans 284 to 484, one of 300 spans 200 to 500; at
    // 232 both formulas give 268, so there is no jump.
    sprite->setPosition(650 - w / 2, h < (500 - 384) * 2 ? 384 - h / 2 : 500 - h);
    container->addChild(sprite);
    auto text = stage.createEntity<morvo::core::Sprite2DEntity>(std::string(TEXT_SHEET) + "." + frameName(page, 0));
    text->sprite2D()->setPosition(650, 520);
    container->addChild(text->sprite2D());
    // Listed here so that the next displayCurrentPage destroys them.
    pageEntities_.push_back(picture);
    pageEntities_.push_back(text);
}

// Works in two passes, because the rows can be placed only once all of them have been made and
// measured. The texts are glyph fields made on the spot, not frames of the text sheet.
void DefaultMorvoHelp::manyTopicLayout(const pugi::xml_node& step) {
    auto& stage = morvo::core::GameStageBase::require();
    const auto& container = pageContainer_->node2D();
    struct Row {
        std::shared_ptr<morvo::core::Sprite2DEntity> picture;
        std::shared_ptr<morvo::core::MultiLineTextFieldEntity> text;
        double height, width;
    };
    std::vector<Row> rows;
    double sumHeight = 0, widestRow = 0, widestPicture = 0;
    for (const pugi::xml_node info : step.children("info")) {
        auto picture = stage.createEntity<morvo::core::Sprite2DEntity>(info.attribute("img").value());
        const std::string words = topicText(info);
        auto text = stage.createEntity<morvo::core::MultiLineTextFieldEntity>("MorvoSmall", characterCount(words));
        text->textAlign("left");
        text->enchorPoint(EnchorPoint::TOP_LEFT);
        text->text(words);
        container->addChild(picture->sprite2D());
        container->addChild(text->field());
        pageEntities_.push_back(picture);
        pageEntities_.push_back(text);
        const double pw = picture->sprite2D()->width();
        const double ph = picture->sprite2D()->height();
        // A row is as high as the taller of its picture and text.
        const Row row{picture, text, std::max(ph, text->getTextHeight()), pw + text->getTextWidth()};
        sumHeight += row.height;
        widestRow = std::max(widestRow, row.width);
        widestPicture = std::max(widestPicture, pw);
        rows.push_back(row);
    }
    double top = 384 - sumHeight / 2;
    const double left = 650 - widestRow / 2;
    for (const Row& row : rows) {
        const double pw = row.picture->sprite2D()->width();
        // Pictures are centred in a column as wide as the widest one, so that all texts begin at
        // the same x: with a widest of 120, a picture of 80 moves in by 20.
        row.picture->sprite2D()->setPosition(left + (widestPicture / 2 - pw / 2), top);
        // Centres the text in its row: in a row 100 high, a text of 40 starts 30 below the top.
        row.text->field()->setPosition(left + widestPicture, top + row.height / 2 - row.text->getTextHeight() / 2);
        top += row.height + 20;
    }
}

void DefaultMorvoHelp::turn(int direction) {
    // Played ahead of the checks, so a click that turns no page is heard too.
    morvo::media::GlobalSoundManager::playFX(morvo::media::MorvoSounds::PAGE_SWAP, true);
    // A second click during a slide is ignored; it would move the position twice for one visible
    // turn.
    if (moving_ || !open_) return;
    const bool forward = direction > 0;
    // The pages do not wrap around: a turn past either end does nothing.
    if (forward ? currentPosition_ + 1 >= pageTotal_ : currentPosition_ == 0) return;
    moving_ = true;

    // The time belongs to the page being left, so it is taken before the position changes; 2500 ms
    // gives 2.5.
    const double seconds = double(platform::clock().nowMs() - readStart_) / 1000.0;
    if (morvo::context::GameContext::api)
        morvo::context::GameContext::api->track(
            morvo::context::TrackType::readHelp(static_cast<std::uint32_t>(currentPage()), seconds));

    currentPosition_ = forward ? currentPosition_ + 1 : currentPosition_ - 1;
    std::weak_ptr<DefaultMorvoHelp> self = std::static_pointer_cast<DefaultMorvoHelp>(shared_from_this());
    platform::tween::TweenOptions options;
    // Draws the new page only if the help still exists and is still open when the slide ends.
    options.onComplete = [self] {
        if (auto s = self.lock(); s && s->open_) s->displayCurrentPage();
    };
    // Forward pushes the old page out to the left, back to the right, fading it on the way.
    tweener().to(pageContainer_->node2D(), SLIDE_SECONDS, {{"x", forward ? -900.0 : 1310.0}, {"alpha", 0}}, options);

    // Tests the new position: moving from index 1 to 2 of three pages makes the right arrow
    // disappear. The pointer is still over that arrow, so the hand cursor is taken away here.
    const bool arrowGoes = forward ? currentPosition_ + 1 >= pageTotal_ : currentPosition_ == 0;
    if (arrowGoes)
        if (auto* stage = GameStage::getInstance()) stage->displayHandCursor(false);
}

// The arrows do not exist before the first opening, hence the null tests. Closing goes through the
// stage's status, and setStatus does the actual work.
void DefaultMorvoHelp::onMessage(const std::string& name, const std::any&) {
    if (name == CLOSE) {
        if (auto* stage = GameStage::getInstance()) stage->setOverlayStatus(OverlayStatus::closeHelp());
    } else if (previous_ && name == previous_->autoSendMouseClickMessage) {
        turn(-1);
    } else if (next_ && name == next_->autoSendMouseClickMessage) {
        turn(1);
    }
}

}  // namespace overlays::help
