/*
 * Shows a page of level cards and animates them under the pointer. start() lays out the
 * background, texts, cards and back button, and buildCard() picks a lock or a best score for each
 * card from the level's record. The hover animations travel inside the messages: buildCard()
 * stores them as payloads and onMessage() simply runs what arrives. A tap on a card sends the
 * level's index, which this page does not handle itself but leaves to the screen that listens for
 * it. clear() stops the card containers' tweens before it lets go of the cards and their textures.
 */
#include "screens/level_select/relax_select_logic.hpp"

#include <functional>

#include "game/screen_factory.hpp"
#include "morvo/components/hexagon_button.hpp"
#include "morvo/core/enchor_point.hpp"
#include "morvo/core/entities/multi_line_text_field_entity.hpp"
#include "morvo/core/entities/text_field_entity.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/message/payload.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/net/morvo_net.hpp"
#include "platform/tween/tweener.hpp"
#include "screens/level_select/messages.hpp"

namespace screens::level_select {

using morvo::components::HexagonButton;
using morvo::core::EnchorPoint;
using morvo::core::GameStage;
using morvo::lang::Lang;
using platform::tween::tweener;

namespace {

// Card centres in the clip's coordinates, indexed by level. The columns lie evenly around x = 650,
// the middle of the 1300 wide background, where the title and subtitle are centred too.
constexpr double CARD_CENTRES[RelaxSelectLogic::CARD_COUNT][2] = {{390, 330}, {910, 330}, {390, 560}, {910, 560}};
// Card space has its origin at the card's top left corner.
constexpr double CARD_LEFT = -255.5;
// Added to a card-space offset, these give a position relative to the card's centre. For card 0 at
// (390, 330) the art's corner lands at (134.5, 232.5) in the clip.
constexpr double CARD_TOP = -97.5;

// A card's hover animation, carried by its pointer messages.
using CardAnimation = std::function<void()>;

}  // namespace

void RelaxSelectLogic::start() {
    // The clip is used straight away, so the stage must already have one when the page starts.
    const auto clip = GameStage::getClip();
    auto background = createEntity<morvo::core::Sprite2DEntity>("levelSelect.Background");
    background->sprite2D()->setWidth(1300);
    background->sprite2D()->setHeight(768);
    clip->addChild(background->sprite2D());

    const auto words = Lang::file("words");
    auto title = createEntity<morvo::core::TextFieldEntity>("MorvoMedium", 32);
    title->text(words->word("trainTitle"));
    title->enchorPoint(EnchorPoint::CENTER);
    title->field()->setPosition(650, 45);
    clip->addChild(title->field());

    auto subtitle = createEntity<morvo::core::MultiLineTextFieldEntity>("MorvoSmall", 160);
    subtitle->textAlign("center");
    subtitle->text(words->word("trainSubtitle"));
    subtitle->enchorPoint(EnchorPoint::CENTER);
    subtitle->field()->setPosition(650, 135);
    clip->addChild(subtitle->field());

    for (unsigned i = 0; i < CARD_COUNT; ++i) buildCard(i);

    auto back = createEntity<HexagonButton>(HexagonButton::PICTO_PREV, HexagonButton::ANIME_LEFT);
    // Placed from the left edge of the screen rectangle, unlike the cards and texts, which have
    // fixed positions in the clip.
    back->button()->setPosition(GameStage::SCREEN_RECT.x + 60, 60);
    back->autoSendMouseClickMessage = LevelSelectMessage::CLICK_BACK;
    clip->addChild(back->button());

    // The card's tap message is not asked for here, because LevelSelectGameLogic subscribes to it
    // and starts the level.
    requireMessage(LevelSelectMessage::CLICK_BACK);
    requireMessage(LevelSelectMessage::MOUSE_OVER_LEVEL);
    requireMessage(LevelSelectMessage::MOUSE_OUT_LEVEL);
}

// The index is at once the level's number, the slot in cards_ and the suffix of the names: card 2
// uses the word "dificult2" and the picture "levelSelect.Level2".
void RelaxSelectLogic::buildCard(unsigned i) {
    const auto clip = GameStage::getClip();
    const auto record = morvo::net::MorvoNet::levelManager.getLevelAt(i);
    // A missing record counts as locked, which also guarantees that the unlocked branch below has
    // a record to read the score from.
    const bool locked = !record || record->locked();
    Card& card = cards_[i];

    card.container = createEntity<morvo::core::Node2DEntity>();
    const auto& node = card.container->node2D();
    // The container stands at the card's centre and the parts are offset from it, so scaling it on
    // hover grows the card around its middle.
    node->setPosition(CARD_CENTRES[i][0], CARD_CENTRES[i][1]);
    clip->addChild(node);

    card.art = createEntity<morvo::core::Sprite2DEntity>("levelSelect.BackgroundDificult");
    card.art->sprite2D()->setPosition(CARD_LEFT, CARD_TOP);
    // Only the card's face takes taps, not its drawer below nor its shadow.
    card.art->sprite2D()->hitTestBound = {0, 0, 500, 150};
    node->addChild(card.art->sprite2D());

    auto name = createEntity<morvo::core::TextFieldEntity>("MorvoMedium", 16);
    name->text(Lang::file("words")->word("dificult" + std::to_string(i)));
    // Left of the lock and the safe's picture: a long name ("DIFFICILE") is drawn a little smaller.
    name->fitWidth(240);
    // In card space the name starts at 45 and is at most 240 wide, so it ends by 285, short of the
    // lock at 335 and the picture at 380.
    name->field()->setPosition(CARD_LEFT + 45, CARD_TOP + 23);
    node->addChild(name->field());

    card.picture = createEntity<morvo::core::Sprite2DEntity>("levelSelect.Level" + std::to_string(i));
    card.picture->sprite2D()->setPosition(CARD_LEFT + 380, CARD_TOP + 60);
    node->addChild(card.picture->sprite2D());

    if (locked) {
        card.locker = createEntity<morvo::core::Sprite2DEntity>("levelSelect.Locker");
        const auto& locker = card.locker;
        locker->sprite2D()->setPosition(CARD_LEFT + 335, CARD_TOP + 35);
        locker->sprite2D()->setScaleX(0.9);
        locker->sprite2D()->setScaleY(0.9);
        node->addChild(locker->sprite2D());
    } else {
        auto best = createEntity<morvo::core::MultiLineTextFieldEntity>("MorvoSmall", 40);
        best->textAlign("center");
        // The text is also kept in the card. Its line break puts the label on the first line and
        // the score with its unit on the second.
        card.scoreText = Lang::file("words")->word("bestScore") + "\n" + Lang::score(record->score(), false) + " PTS";
        best->text(card.scoreText);
        best->enchorPoint(EnchorPoint::CENTER);
        best->field()->setPosition(CARD_LEFT + 160, CARD_TOP + 125);
        node->addChild(best->field());
    }

    // The animations are stored in the card's own art entity, so they hold the nodes weakly: they
    // do not prolong the card's life, and they do nothing once either node is gone.
    std::weak_ptr<vexo::display::Node2D> weakCard = node;
    std::weak_ptr<vexo::display::Node2D> weakPicture = card.picture->sprite2D();
    // Declared as CardAnimation and not auto, because the payload is looked up by its exact type;
    // a bare lambda would not match what onMessage() asks for.
    const CardAnimation over = [weakCard, weakPicture] {
        const auto c = weakCard.lock();
        const auto p = weakPicture.lock();
        if (!c || !p) return;
        tweener().to(c, 0.3, {{"scaleX", 1.1}, {"scaleY", 1.1}});
        // The picture swells to 1.3 and is back at 1 after 0.4 s, while the card itself stays at
        // 1.1 until the pointer leaves.
        tweener().chain(p).to(0.2, {{"scaleX", 1.3}, {"scaleY", 1.3}}).to(0.2, {{"scaleX", 1}, {"scaleY", 1}});
    };
    const CardAnimation out = [weakCard, weakPicture] {
        const auto c = weakCard.lock();
        const auto p = weakPicture.lock();
        if (!c || !p) return;
        // The card first swells slightly past its hover size, from 1.1 to 1.12, then drops to 1,
        // in 0.25 s altogether. The picture dips to 0.9 and returns within 0.2 s.
        tweener().chain(c).to(0.1, {{"scaleX", 1.12}, {"scaleY", 1.12}}).to(0.15, {{"scaleX", 1}, {"scaleY", 1}});
        tweener().chain(p).to(0.1, {{"scaleX", 0.9}, {"scaleY", 0.9}}).to(0.1, {{"scaleX", 1}, {"scaleY", 1}});
    };
    card.art->autoSendMouseClickMessage = LevelSelectMessage::SELECT_LEVEL;
    // Stored as unsigned, the type LevelSelectGameLogic reads from this message. Locked cards send
    // it too, so that the screen can answer with the warning.
    card.art->autoSendMouseClickData = i;
    card.art->autoSendMouseOverMessage = LevelSelectMessage::MOUSE_OVER_LEVEL;
    card.art->autoSendMouseOverData = over;
    card.art->autoSendMouseOutMessage = LevelSelectMessage::MOUSE_OUT_LEVEL;
    card.art->autoSendMouseOutData = out;
    card.art->requireMouse(true);
}

void RelaxSelectLogic::onMessage(const std::string& name, const std::any& data) {
    if (name == LevelSelectMessage::MOUSE_OVER_LEVEL || name == LevelSelectMessage::MOUSE_OUT_LEVEL) {
        // Pointer-in and pointer-out share this branch because the payload already is the right
        // animation for the card that sent it.
        morvo::core::payload<CardAnimation>(name, data)();
    } else if (name == LevelSelectMessage::CLICK_BACK) {
        if (auto* stage = GameStage::getInstance()) stage->changeGame(game::ScreenFactory::home());
    }
}

void RelaxSelectLogic::clear() {
    for (const Card& card : cards_) {
        // A card has no container if the page is cleared before start() has built it.
        if (card.container) tweener().killTweensOf(*card.container->node2D(), true);
    }
    // The page drops its own references to the cards before the textures they draw from are
    // disposed of, and the base class clears last.
    cards_ = {};
    morvo::core::TextureCollector::getInstance().disposeTexture("levelSelect");
    LevelLogic::clear();
}

}  // namespace screens::level_select
