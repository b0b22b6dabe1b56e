/*
 * Plays a fixed safe from a queue of six closures. buildCode sets the numbers, makes the guide
 * sprites and queues the steps, and the game start message runs the first one. From then on a tap
 * on the allowed cell moves the script on, except in step 3, which moves on by itself when its
 * bubble has faded. The steps share allowed_, which filters taps and hovers, and target_, around
 * which onFrame swings the arrow. Messages not handled here go to the base class.
 */
#include "game/logic/levels/tuto_dorvel_level_logic.hpp"

#include <array>
#include <cmath>

#include "game/dorvel_message.hpp"
#include "game/entities/number_entity.hpp"
#include "game/entities/number_entity_browser.hpp"
#include "game/entities/ring_border_creator.hpp"
#include "game/entities/score_field_entity.hpp"
#include "game/tools/code_swapper.hpp"
#include "game/tools/code_view_provider.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/message/payload.hpp"
#include "morvo/core/texture_collector.hpp"
#include "platform/tween/tweener.hpp"

namespace game::logic::levels {

using morvo::core::GameStage;
using platform::tween::tweener;

namespace {
// The inner ring holds the sums that the pairs of the outer ring must reach. As written the pairs
// give 7, 2, 3 and 4. Swapping outer cells 0 and 7, then 1 and 2, gives 1+1, 4+1, 1+2 and 3+3,
// which match 2, 5, 3 and 6. The cells named in scriptSteps depend on these numbers, so change
// them together.
constexpr std::array<std::int32_t, 4> RING0 = {2, 5, 3, 6};
constexpr std::array<std::int32_t, 8> RING1 = {3, 4, 1, 1, 1, 2, 3, 1};
}  // namespace

std::shared_ptr<model::CodeData> TutoDorvelLevelLogic::tutoCode() {
    auto code = std::make_shared<model::CodeData>();
    code->firstSubdivision = 4;
    code->setCodeType("A");
    code->minValue = 7;
    code->maxValue = 15;
    code->allowNegate = false;
    code->startMultiplicatorValue = 3;
    code->multiplicatorDuration = 3600;
    // In frames of 1/60 s this is 3,600,000 seconds, or 1000 hours, far longer than the 20 minutes
    // of gameDuration.
    code->warningDelay = 60.0 * 60 * 60 * 1000;
    code->money = 1000;
    code->gameDuration = 20 * 60;
    code->skinColor = "Standard";
    return code;
}

TutoDorvelLevelLogic::TutoDorvelLevelLogic(std::uint32_t, std::shared_ptr<model::CodeData>)
    : DorvelLevelLogic(0, tutoCode()) {}

std::shared_ptr<morvo::core::Sprite2DEntity> TutoDorvelLevelLogic::centred(const std::string& asset, double x,
                                                                          double y) {
    auto e = createEntity<morvo::core::Sprite2DEntity>(asset);
    e->sprite2D()->setPosition(x, y);
    e->sprite2D()->setVisible(false);
    GameStage::getClip()->addChild(e->sprite2D());
    return e;
}

void TutoDorvelLevelLogic::buildCode() {
    // getRingAt throws when the code has no rings, so they must have been generated by now. The
    // fixed numbers go in before the base class builds from them.
    codeData_->getRingAt(0).buildByNumbers(RING0);
    codeData_->getRingAt(1).buildByNumbers(RING1);
    DorvelLevelLogic::buildCode();
    buildGuides();
    scriptSteps();
}

void TutoDorvelLevelLogic::buildGuides() {
    const auto band = tools::CodeViewProvider::getBorderRadius(1, *codeData_);
    // The first window spans one of the 8 cells of the outer ring. The second starts further in,
    // at radius 90, and spans a quarter turn, so it takes in a pair of outer cells and the cell
    // they add up to.
    maskNames_ = {entities::RingBorderCreator::createOneNumberMask(band.inner, band.outer, 8, ONE_NUMBER_MASK),
                  entities::RingBorderCreator::createOneNumberMask(90, band.outer, 4, THREE_NUMBER_MASK)};
    oneMask_ = centred(maskNames_[0], CENTER_X, CENTER_Y);
    threeMask_ = centred(maskNames_[1], CENTER_X, CENTER_Y);
    arrow_ = centred(std::string(SHEET) + ".Arrow", 0, 0);
    for (unsigned i = 0; i < 3; ++i) bubbles_[i] = centred(std::string(SHEET) + ".Bubble" + std::to_string(i + 1), 0, 0);
    scoreFieldEntity_->updateScoreBoard = false;
}

void TutoDorvelLevelLogic::scriptSteps() {
    const auto fade = [](const std::shared_ptr<morvo::core::Sprite2DEntity>& e, double from) {
        e->sprite2D()->setAlpha(from);
        e->sprite2D()->setVisible(from > 0);
    };
    // The steps capture by value, which copies the shared pointers behind these references. They
    // stay valid after this method returns, and the queued steps keep the sprites alive until they
    // are dropped.
    const auto& mask = oneMask_->sprite2D();
    const auto& arrow = arrow_->sprite2D();

    // 1: the first cell of the outer ring.
    steps_.push_back([=, this] {
        allow(1, 0);
        mask->setRotation(0);
        fade(oneMask_, 0);
        tweener().to(mask, 1.5, {{"alpha", MASK_ALPHA}});
        target_ = {950, 510};
        arrow->setVisible(true);
        arrow->setAlpha(1);
    });
    // 2: the cell before it, to swap with.
    steps_.push_back([=, this] {
        allow(1, 7);
        // One cell of 8 is 45 degrees, so -45 is cell 7. The mask turns only after it has faded
        // out, one second in.
        tweener().chain(mask).to(1.0, {{"alpha", 0}}).set({{"rotation", -45}}).to(1.0, {{"alpha", MASK_ALPHA}});
        // 0.2 s of fading and 0.8 s of waiting make one second, so the arrow's target jumps at the
        // moment the mask turns, while the arrow is at alpha 0.
        tweener()
            .chain(arrow)
            .to(0.2, {{"alpha", 0}})
            .wait(0.8)
            .call([this] { target_ = {1000, 300}; })
            .to(1.0, {{"alpha", 1}});
    });
    // 3: the lit pair and the cell beneath it, with the first bubble.
    steps_.push_back([=, this] {
        allowed_.reset();
        // The tap that ends step 2 is accepted from its start, so its fades may still be running.
        // Unless they are killed, they would raise the alpha again and move the arrow's target
        // later.
        tweener().killTweensOf(*mask);
        mask->setAlpha(0);
        tweener().killTweensOf(*arrow);
        arrow->setAlpha(0);
        const auto& three = threeMask_->sprite2D();
        // This is the last quarter, cells 6 and 7, which the first swap has just made right: 3 + 3
        // = 6.
        three->setRotation(-90);
        fade(threeMask_, 0);
        tweener().chain(three).wait(1.5).to(0.5, {{"alpha", MASK_ALPHA}}).wait(5).to(0.2, {{"alpha", 0}});
        const auto& bubble = bubbles_[0]->sprite2D();
        bubble->setPosition(960, 250);
        fade(bubbles_[0], 0);
        // No cell is allowed in this step, so the end of this chain is what moves the script on,
        // after 1.5 + 1 + 5 + 0.2 = 7.7 s. Killing the bubble's tweens early would leave the
        // script stuck here.
        tweener()
            .chain(bubble)
            .wait(1.5)
            .to(1.0, {{"alpha", 1}, {"scaleX", {2, 1}}, {"scaleY", {2, 1}}})
            .wait(5)
            .to(0.2, {{"alpha", 0}, {"scaleX", 0.5}, {"scaleY", 0.5}})
            .call([this] { nextStep(); });
    });
    // 4: the second cell of the outer ring.
    steps_.push_back([=, this] {
        allow(1, 1);
        mask->setRotation(45);
        fade(oneMask_, 0);
        tweener().to(mask, 1.0, {{"alpha", MASK_ALPHA}});
        target_ = {800, 680};
        tweener().to(arrow, 1.0, {{"alpha", 1}});
    });
    // 5: its neighbour, to swap with; the arrow turns to point the other way.
    steps_.push_back([=, this] {
        allow(1, 2);
        tweener().chain(mask).to(1.0, {{"alpha", 0}}).set({{"rotation", 90}}).to(1.0, {{"alpha", MASK_ALPHA}});
        tweener()
            .chain(arrow)
            .to(0.2, {{"alpha", 0}})
            .set({{"scaleX", -1}})
            .wait(0.8)
            .call([this] { target_ = {460, 680}; })
            .to(1.0, {{"alpha", 1}});
    });
    // 6: every sum right; the last two bubbles.
    steps_.push_back([=, this] {
        // The script ends here: no cell is allowed any more and the queue is empty, so a further
        // nextStep does nothing.
        allowed_.reset();
        tweener().killTweensOf(*mask);
        mask->setVisible(false);
        tweener().killTweensOf(*arrow);
        arrow->setVisible(false);
        const std::array<vexo::geom::Point, 2> places = {vexo::geom::Point{300, 650}, vexo::geom::Point{1000, 650}};
        for (unsigned i = 1; i < 3; ++i) {
            const auto& bubble = bubbles_[i]->sprite2D();
            bubble->setPosition(places[i - 1].x, places[i - 1].y);
            fade(bubbles_[i], 0);
            tweener().chain(bubble).wait(0.5).to(1.0, {{"alpha", 1}}).wait(5).to(0.5, {{"alpha", 0}});
        }
    });
}

// The scripted taps name fixed cells and fit only the layout set in buildCode, so no shuffle is
// asked for here.
unsigned TutoDorvelLevelLogic::randomizeCode() {
    return tools::CodeSwapper::updateStatus(*codeData_, *numberEntityBrowser_, false, messages_);
}

// The closure is moved out and popped before it runs, so it does not depend on the queue while
// running, and step() already gives its number.
void TutoDorvelLevelLogic::nextStep() {
    if (steps_.empty()) return;
    auto run = std::move(steps_.front());
    steps_.pop_front();
    ++step_;
    run();
}

bool TutoDorvelLevelLogic::isAllowed(unsigned ring, unsigned cell) const {
    return allowed_ && allowed_->first == ring && allowed_->second == cell;
}

void TutoDorvelLevelLogic::onMessage(const std::string& name, const std::any& data) {
    if (name == DorvelMessage::MOUSE_ENTER_NUMBER || name == DorvelMessage::MOUSE_LEAVE_NUMBER) {
        const auto& cell = morvo::core::payload<NumberMessageData>(name, data);
        if (cell.ringIndex == 0 || !isAllowed(cell.ringIndex, cell.numberIndex)) return;
        DorvelLevelLogic::onMessage(name, data);
    } else if (name == DorvelMessage::CLICK_BACKGROUND) {
        if (!mouseCodeDetector_->enabled) return;
        const auto clip = GameStage::getClip();
        // The cell is looked up afresh from the mouse position, not taken from the last hover. A
        // tap elsewhere returns before anything is selected, which keeps the script in line with
        // the swaps made.
        mouseCodeDetector_->detect(clip->mouseX(), clip->mouseY(), false);
        if (!mouseCodeDetector_->isOnNumber()) return;
        const unsigned ring = mouseCodeDetector_->getRingIndex();
        const unsigned cell = mouseCodeDetector_->getNumberIndex();
        if (!isAllowed(ring, cell)) return;
        selectNumber(ring, cell);
        nextStep();
    } else if (name == DorvelMessage::TOGGLE_CODE_ROTATION) {
        // The centre button plays its own animation; the tutorial's safe never turns.
    } else if (name == DorvelMessage::GAME_START) {
        // No clock and no alarm: the tutorial has no time limit.
        nextStep();
    } else {
        DorvelLevelLogic::onMessage(name, data);
    }
}

void TutoDorvelLevelLogic::onFrame(double delta) {
    DorvelLevelLogic::onFrame(delta);
    // Frames may come before buildGuides has made the arrow. Afterwards it swings 15 to each side
    // of its target, one full swing taking about 63 units of delta.
    if (!arrow_) return;
    swingClock_ += delta;
    arrow_->sprite2D()->setPosition(target_.x + 15 * std::cos(swingClock_ / 10), target_.y);
}

// The base class's win sequence starts 3 seconds late, which leaves time for the bubbles of step 6
// to appear.
void TutoDorvelLevelLogic::winMoney() {
    delay(3, [this] { DorvelLevelLogic::winMoney(); });
}

void TutoDorvelLevelLogic::completeGame(bool) { messages_.sendMessage(DorvelMessage::TUTO_COMPLETE); }

void TutoDorvelLevelLogic::killTweens() {
    // The null checks let clear run on a level whose guides were never built.
    for (const auto* e : {&oneMask_, &threeMask_, &arrow_}) {
        if (*e) tweener().killTweensOf(*(*e)->sprite2D());
    }
    for (const auto& b : bubbles_) {
        if (b) tweener().killTweensOf(*b->sprite2D());
    }
}

// The tweens go first, because their callbacks use this level and may call nextStep. The base
// clear comes last, since killTweens still needs the guide sprites.
void TutoDorvelLevelLogic::clear() {
    killTweens();
    steps_.clear();
    auto& cache = morvo::core::TextureCollector::getInstance();
    cache.disposeTexture(ONE_NUMBER_MASK);
    cache.disposeTexture(THREE_NUMBER_MASK);
    cache.disposeTexture(SHEET);
    DorvelLevelLogic::clear();
}

}  // namespace game::logic::levels
