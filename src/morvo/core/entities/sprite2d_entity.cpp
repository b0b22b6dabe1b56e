/*
 * Shows one sprite of a sheet and turns its pointer events into hook calls and bus messages.
 * Construction makes the sprite, then gives it a private atlas and starts the animation the name
 * asks for. `requireMouse` subscribes to either touch or mouse events, and every handler ends in
 * `react`, which sets the cursor, calls `onMouse` and sends the message, in that order.
 */
#include "morvo/core/entities/sprite2d_entity.hpp"

#include "morvo/core/entities/node2d_entity.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/message/mouse_message.hpp"
#include "morvo/core/platform_stage.hpp"
#include "morvo/core/texture_collector.hpp"

namespace morvo::core {

using vexo::events::NodeEvent;
using vexo::events::NodeEventKind;

namespace {

std::shared_ptr<vexo::morvo::SpriteClip> makeSprite(const std::string& name) {
    if (name.empty()) return std::make_shared<vexo::morvo::SpriteClip>();
    return std::make_shared<vexo::morvo::SpriteClip>(TextureCollector::getInstance().getTexture(name));
}

}  // namespace

Sprite2DEntity::Sprite2DEntity(const std::string& name) : BaseEntity(makeSprite(name)), assetName_(name) {
    // This has to come first: it fills `sprite_`, which the lines below use. A sprite left without
    // a texture gets no atlas either.
    initialize(true);
    if (name.empty() || !sprite_->texture()) return;
    // A copy of its own, so that every sprite entity animates by itself.
    atlas_ = TextureCollector::getInstance().getAtlas(name)->clone();
    sprite_->setSpriteSheet(atlas_);
    if (const auto animation = TextureCollector::getAssetName(name)) sprite_->playAnimation(*animation);
    atlas_->update(0);
}

Sprite2DEntity::~Sprite2DEntity() {
    // The sprite may outlive the entity in someone else's hands: it must not call back here.
    for (const auto id : listeners_) sprite_->removeEventListener(id);
}

void Sprite2DEntity::initialize(bool ready) {
    BaseEntity::initialize(ready);
    sprite_ = std::static_pointer_cast<vexo::morvo::SpriteClip>(view_);
    setReady(ready);
}

bool Sprite2DEntity::useStageScale() const { return sprite_->useStageScale; }

void Sprite2DEntity::useStageScale(bool value) {
    sprite_->useStageScale = value;
    // Local before world, as a world matrix is composed from the local one.
    sprite_->updateLocalMatrix();
    sprite_->updateWorldMatrix();
}

// A null `state` skips the hook but still sends the message; `hand` matters only when `cursor` is
// set.
void Sprite2DEntity::react(const char* state, bool cursor, bool hand, const std::string& message,
                           const std::any& data) {
    if (cursor) {
        if (GameStage* stage = GameStage::getInstance()) stage->displayHandCursor(hand);
    }
    if (state) onMouse(state);
    if (!message.empty()) sendMessage(message, data);
}

void Sprite2DEntity::requireMouse(bool value) {
    if (value == requireMouse_) return;
    requireMouse_ = value;
    if (!value) {
        for (const auto id : listeners_) sprite_->removeEventListener(id);
        // Forgetting the ids keeps the destructor from removing them a second time and lets a
        // later switch-on start from an empty list.
        listeners_.clear();
        sprite_->mouseEnabled = false;
        return;
    }
    sprite_->mouseEnabled = true;
    auto on = [this](NodeEventKind kind, auto handler) {
        // The handler reads the message fields when the event arrives, so they may be set or
        // changed after subscribing.
        listeners_.push_back(sprite_->addEventListener(kind, [this, handler](const NodeEvent&) { handler(this); }));
    };
    using S = Sprite2DEntity;
    // Only one family of events is subscribed, chosen at the moment of switching on; a later
    // change of the flag leaves existing listeners as they are.
    if (PlatformStage::supportsTouchEvents) {
        on(NodeEventKind::TouchOver, [](S* s) {
            s->react(MouseMessage::OVER, false, false, s->autoSendMouseOverMessage, s->autoSendMouseOverData);
        });
        on(NodeEventKind::TouchOut, [](S* s) {
            s->react(MouseMessage::OUT, false, false, s->autoSendMouseOutMessage, s->autoSendMouseOutData);
        });
        on(NodeEventKind::TouchTap, [](S* s) {
            s->react(MouseMessage::CLICK, false, false, s->autoSendMouseClickMessage, s->autoSendMouseClickData);
        });
        // A touch press sends its message without telling `onMouse`.
        on(NodeEventKind::TouchBegin, [](S* s) {
            s->react(nullptr, false, false, s->autoSendMouseDownMessage, s->autoSendMouseDownData);
        });
    } else {
        // A release over the sprite is a click wherever the press began.
        on(NodeEventKind::MouseUp, [](S* s) {
            s->react(MouseMessage::CLICK, false, false, s->autoSendMouseClickMessage, s->autoSendMouseClickData);
        });
        on(NodeEventKind::MouseDown, [](S* s) {
            s->react(MouseMessage::DOWN, false, false, s->autoSendMouseDownMessage, s->autoSendMouseDownData);
        });
        on(NodeEventKind::MouseOver, [](S* s) {
            s->react(MouseMessage::OVER, true, true, s->autoSendMouseOverMessage, s->autoSendMouseOverData);
        });
        on(NodeEventKind::MouseOut, [](S* s) {
            s->react(MouseMessage::OUT, true, false, s->autoSendMouseOutMessage, s->autoSendMouseOutData);
        });
    }
}

void Sprite2DEntity::onMouse(const std::string&) {}

// The listeners are not removed here; that is done by `requireMouse(false)` or the destructor.
void Sprite2DEntity::clear() {
    detachFromParent(*sprite_);
    BaseEntity::clear();
}

}  // namespace morvo::core
