#include "overlays/warning/warning_overlay.hpp"

#include "morvo/core/game_stage.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/overlay/overlay_type.hpp"
#include "vexo/morvo/textfield_maker/textfield_maker.hpp"
#include "vexo/morvo/vexo_config.hpp"

namespace overlays::warning {

using morvo::core::GameStageBase;
using morvo::core::Sprite2DEntity;
using morvo::core::TextureCollector;
using morvo::overlay::OverlayStatus;

namespace {

constexpr double CENTER_X = 650;
constexpr double PICTURE_BOTTOM = 420;
constexpr double TEXT_TOP = 440;
constexpr double MIDDLE = 384;

// "msg" and "img" are left without a value for no text or no picture.
std::optional<std::string> textProperty(const OverlayStatus& status, const char* name) {
    const auto* text = status.optionalProperty<std::string>(name);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

// The frame offset of the sprite's current frame, in design units.
vexo::geom::Point offsetOf(const Sprite2DEntity& entity) {
    const auto& sheet = entity.sprite2D()->spriteSheet();
    if (!sheet) return {0, 0};
    const auto o = sheet->getOffsetForFrame();
    const double ratio = vexo::morvo::VexoConfig::ASSET_DPI_RATIO;
    return {o.x * ratio, o.y * ratio};
}

}  // namespace

WarningOverlay::WarningOverlay() { isOverlay(true); }

std::string WarningOverlay::getType() const { return morvo::overlay::OverlayType::WARNING; }

void WarningOverlay::setStatus(const OverlayStatus& status) {
    if (status.statusID == "open") {
        open(textProperty(status, "msg"), textProperty(status, "img"), status.property<bool>("canQuit"));
    } else if (status.statusID == "close") {
        hide();
    }
}

void WarningOverlay::open(const std::optional<std::string>& msg, const std::optional<std::string>& img, bool canQuit) {
    auto& stage = GameStageBase::require();
    // 1. What the last opening showed goes, even when a screen change already took it off the view.
    if (auto old = picture_.lock()) stage.getCollector().destroyEntity(old);
    if (auto old = text_.lock()) stage.getCollector().destroyEntity(old);
    if (textSheet_) TextureCollector::getInstance().disposeTexture(TEXT_SHEET);
    picture_.reset();
    text_.reset();
    textSheet_ = false;

    // 2. The picture, centred on x 650 with its lower edge at y 420.
    std::shared_ptr<Sprite2DEntity> picture;
    if (img && !img->empty()) {
        picture = stage.createEntity<Sprite2DEntity>(*img);
        if (const auto& atlas = picture->atlas()) atlas->update(0);
        getContainer()->addChild(picture->sprite2D());
        const auto o = offsetOf(*picture);
        picture->sprite2D()->setPosition(CENTER_X - o.x, PICTURE_BOTTOM - picture->sprite2D()->height() / 2 - o.y);
        picture_ = picture;
    }
    // 3. The text, its top centre at (650, 440).
    std::shared_ptr<Sprite2DEntity> text;
    if (msg) {
        vexo::morvo::TextfieldMaker maker;
        maker.textFormat() = platform::raster::whiteBold("Open Sans", 40, platform::raster::TextAlign::Center);
        auto& field = maker.textField();
        field.setMultiline(true);
        field.setWordWrap(false);
        field.setEmbedFonts(true);
        field.setAdvancedAntiAlias(true);
        field.setWidth(650);
        field.setAutoSize(platform::raster::AutoSize::Center);
        field.setText(*msg);
        maker.flush("msg", "topCenter");
        maker.sendToTextureCollector(TEXT_SHEET);
        textSheet_ = true;
        text = stage.createEntity<Sprite2DEntity>(std::string(TEXT_SHEET) + ".msg");
        getContainer()->addChild(text->sprite2D());
        text->sprite2D()->setPosition(CENTER_X, TEXT_TOP);
        text_ = text;
    }
    // 4. Alone, the picture stands with its lower edge on the middle line, the text with its block
    // centred on it.
    if (picture && !text) {
        const auto o = offsetOf(*picture);
        picture->sprite2D()->setY(MIDDLE - picture->sprite2D()->height() / 2 - o.y);
    } else if (text && !picture) {
        text->sprite2D()->setY(MIDDLE - text->sprite2D()->height() / 2);
    }
    // 5, 6.
    if (canQuit) {
        show(true, true, true, CLOSE_MESSAGE);
    } else {
        show(true, false, false);
    }
    requireMessage(CLOSE_MESSAGE, true);
}

void WarningOverlay::onMessage(const std::string& name, const std::any&) {
    if (name != CLOSE_MESSAGE) return;
    if (auto* stage = morvo::core::GameStage::getInstance()) stage->setOverlayStatus(OverlayStatus::closeWarning());
}

}  // namespace overlays::warning
