/*
 * Runs a digital clock in stages: build draws the face and turns frames on, then onFrame first
 * uses up the police delay and, once startCount has run, lowers the time left. Digits are redrawn
 * through show, which compares with shown_ and touches only those that changed. enter chains a
 * wait, a slide and startCount behind one handle, which stop kills. flush drains the face from a
 * separate number, so getMoney still works from the real time left.
 */
#include "game/entities/chrono_entity.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/dorvel_message.hpp"
#include "game/model/game_history.hpp"
#include "morvo/core/game_stage_base.hpp"
#include "morvo/media/sound/global_sound_manager.hpp"
#include "vexo/materials/blend_mode_presets.hpp"
#include "vexo/utils/number_util.hpp"

namespace game::entities {

using platform::tween::tweener;

namespace {

constexpr double kDigitY = 80;
constexpr double kDigitX[6] = {46, 66, 94, 114, 142, 162};
constexpr double kDotX[2] = {88, 136};
constexpr int kGlowCount = 10;
constexpr double kGlowX = 120;
constexpr double kGlowY = 100;

// A plain number for the tweener, with a call at each update.
class FlushValue : public platform::tween::Tweenable {
public:
    double value = 0;
    bool tweenGet(std::string_view property, double& v) const override {
        if (property != "value") return false;
        v = value;
        return true;
    }
    bool tweenSet(std::string_view property, double v) override {
        if (property != "value") return false;
        value = v;
        return true;
    }
};

// Period 0.4, amplitude 1.
double elasticOut(double t) {
    // The formula gives 0 at t = 0 but about 1.001 at t = 1, so the ends are fixed to land exactly
    // on the target. In between it overshoots: t = 0.2 gives 1 + 0.25 * 1 = 1.25.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return 1 + std::pow(2, -10 * t) * std::sin((t - 0.1) * 2 * std::numbers::pi / 0.4);
}

std::shared_ptr<morvo::core::Sprite2DEntity> addSprite(morvo::core::Sprite2dCloudEntity& cloud, const char* frame,
                                                       double x, double y) {
    auto entity = morvo::core::GameStageBase::require().createEntity<morvo::core::Sprite2DEntity>();
    cloud.cloud()->addChild(entity->sprite2D());
    entity->sprite2D()->playAnimation(frame);
    entity->sprite2D()->setPosition(x, y);
    return entity;
}

}  // namespace

ChronoEntity::ChronoEntity(double warningDelay, double money, double gameDuration)
    : warningDelay_(warningDelay),
      startWarningDelay_(warningDelay),
      money_(money),
      currentDuration_(gameDuration * 100),
      maxDuration_(gameDuration * 100) {}

// Splits the time into minutes, seconds and a rest: 7384 gives m = 1, s = 73 - 60 = 13 and h =
// 7384 - 7300 = 84, shown as "X11384". The X fills the tens place below ten minutes, and 123
// minutes show as 12.
std::array<char, 6> ChronoEntity::displayChars(unsigned t) {
    const unsigned m = t / 6000;
    const unsigned s = t / 100 - 60 * m;
    const unsigned h = t - (100 * s + 6000 * m);
    std::array<char, 6> c{};
    if (m >= 10) {
        // Of three digits or more only the first two show.
        unsigned lead = m;
        while (lead >= 100) lead /= 10;
        c[0] = static_cast<char>('0' + lead / 10);
        c[1] = static_cast<char>('0' + lead % 10);
    } else {
        c[0] = 'X';
        c[1] = static_cast<char>('0' + m);
    }
    c[2] = static_cast<char>('0' + s / 10);
    c[3] = static_cast<char>('0' + s % 10);
    c[4] = static_cast<char>('0' + h / 10);
    c[5] = static_cast<char>('0' + h % 10);
    return c;
}

void ChronoEntity::build() {
    node2D()->mouseChildren = false;
    auto& stage = morvo::core::GameStageBase::require();
    glowCloud_ = stage.createEntity<morvo::core::Sprite2dCloudEntity>("chrono");
    chronoCloud_ = stage.createEntity<morvo::core::Sprite2dCloudEntity>("chrono");
    node2D()->addChild(glowCloud_->cloud());
    node2D()->addChild(chronoCloud_->cloud());

    glowCloud_->cloud()->blendMode = &vexo::materials::BlendModePresets::ADD_PREMULTIPLIED_ALPHA;
    glowCloud_->cloud()->setVisible(false);
    for (int i = 0; i < kGlowCount; ++i) {
        auto glow = addSprite(*glowCloud_, "glow", kGlowX, kGlowY);
        glow->sprite2D()->setAlpha(0.6);
        glow->sprite2D()->setScaleX(2);
        glow->sprite2D()->setScaleY(2);
        glow_.push_back(glow);
        glowInfo_.push_back({vexo::utils::NumberUtil::rndMinMax(-50, 50), vexo::utils::NumberUtil::rndMinMax(-50, 50)});
    }

    face_ = addSprite(*chronoCloud_, "Chrono", 0, 0);
    for (double x : kDigitX) digits_.push_back(addSprite(*chronoCloud_, "digitX", x, kDigitY));
    for (double x : kDotX) dots_.push_back(addSprite(*chronoCloud_, "digitDot", x, kDigitY));
    // The sprites were just made on digitX, so shown_ must say the same: show skips characters
    // that match it. Both steps come after digits_ is filled, because show stores the new
    // characters even when there is no sprite to draw them on.
    shown_.fill('X');
    show(getTimeLeft());
    requireFrame = true;
}

void ChronoEntity::show(unsigned hundredths) {
    const auto chars = displayChars(hundredths);
    for (std::size_t i = 0; i < chars.size() && i < digits_.size(); ++i) {
        if (chars[i] == shown_[i]) continue;
        const char name[7] = {'d', 'i', 'g', 'i', 't', chars[i], '\0'};
        digits_[i]->sprite2D()->playAnimation(name);
    }
    shown_ = chars;
}

void ChronoEntity::onFrame(double delta) {
    // The countdown also waits while this delay is above 0, even if startCount has run. The frame
    // that takes the delay to 0 or below still returns, so the warning goes out on the next one.
    if (warningDelay_ > 0) {
        warningDelay_ -= delta;
        return;
    }
    if (!warningStarted_ && !hacked) sendMessage(DorvelMessage::START_WARNING);
    // Set even when hacked, so clearing hacked later cannot bring the warning back.
    warningStarted_ = true;
    if (!countStarted_) return;
    // delta counts frames of 1/60 s, so a delta of 1 takes off about 1.67 hundredths.
    currentDuration_ -= delta / 60 * 100;
    if (currentDuration_ <= 0) {
        currentDuration_ = 0;
        show(0);
        // Frames go off before the message is sent, so a listener that adds time and calls
        // startCount during the send keeps its frames on.
        requireFrame = false;
        if (!hacked) sendMessage(DorvelMessage::TIME_COMPLETE);
        return;
    }
    show(getTimeLeft());
}

void ChronoEntity::startCount() {
    countStarted_ = true;
    requireFrame = true;
    sendMessage(DorvelMessage::CHRONO_START);
}

void ChronoEntity::stop() {
    requireFrame = false;
    entry_.kill();
}

unsigned ChronoEntity::getTimeLeft() const {
    return currentDuration_ <= 0 ? 0u : static_cast<unsigned>(std::floor(currentDuration_));
}

void ChronoEntity::setTimeLeft(double seconds) { currentDuration_ = seconds * 100; }

void ChronoEntity::percentMoney(double factor) { money_ *= factor; }

unsigned ChronoEntity::getMoney() const {
    // Time added beyond the starting length is capped at a ratio of 1, since setTimeLeft leaves
    // maxDuration_ alone. With money 1000, 30 of 60 s left and half the police delay unused,
    // adventure mode gives 500 + 400 = 900.
    const double left = std::max(0.0, currentDuration_);
    const double ratio = maxDuration_ > 0 ? std::min(left, maxDuration_) / maxDuration_ : 0;
    double m = std::floor(money_ * ratio);
    if (warningDelay_ > 0 && startWarningDelay_ > 0 && model::GameHistory::GAME_MODE == model::GameHistory::MODE_ADVENTURE) {
        m += std::floor(800 * warningDelay_ / startWarningDelay_);
    }
    if (hacked && m < money_ * 0.1) m = std::ceil(money_ * 0.1);
    return m <= 0 ? 0u : static_cast<unsigned>(m);
}

void ChronoEntity::flush(double duration) {
    glowCloud_->cloud()->setVisible(true);
    auto value = std::make_shared<FlushValue>();
    value->value = currentDuration_;
    // clear needs this reference to find the tween. The callback holds only a weak one, so the
    // tween's options do not keep their own target alive.
    flushValue_ = value;
    std::weak_ptr<FlushValue> weakValue = value;
    // onFrame draws the same digits while it counts, so the drain shows undisturbed only with
    // frames off.
    tweener().to(value, duration, {{"value", 0}},
                 {.onUpdate = [this, weakValue] {
                     const auto v = weakValue.lock();
                     if (!v) return;
                     show(v->value <= 0 ? 0u : static_cast<unsigned>(std::floor(v->value)));
                     k_ += 0.05;
                     for (std::size_t i = 0; i < glow_.size(); ++i) {
                         const double phase = k_ + 0.01 * static_cast<double>(i);
                         glow_[i]->sprite2D()->setPosition(kGlowX + glowInfo_[i][0] + 10 * std::cos(phase),
                                                           kGlowY + glowInfo_[i][1] + 10 * std::sin(phase));
                     }
                 }});
}

void ChronoEntity::enter(double delay, double duration) {
    entry_.kill();
    std::weak_ptr<vexo::display::Node2D> weakNode = node2D();
    // The handle follows the entry from the wait to the move, so `stop` cancels either.
    entry_ = tweener().delayedCall(
        delay,
        [this, weakNode, duration] {
            const auto node = weakNode.lock();
            if (!node) return;
            morvo::media::GlobalSoundManager::playFX(SOUND);
            entry_ = tweener().to(node, duration, {{"x", PLAY_X}}, {.ease = elasticOut, .onComplete = [this] { startCount(); }});
        },
        {.owner = node2D()});
}

void ChronoEntity::clear() {
    // The tween callbacks use this object directly, so they are killed before the base class
    // clears the node.
    entry_.kill();
    if (flushValue_) tweener().killTweensOf(*flushValue_);
    flushValue_.reset();
    tweener().killTweensOf(*node2D());
    morvo::core::Node2DEntity::clear();
}

}  // namespace game::entities
