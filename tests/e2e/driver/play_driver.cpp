/*
 * Boots the game inside the test process, drives it frame by frame on a clock the test moves, and
 * finds and clicks what it shows. The constructor sets up the process-wide state, the clock, the
 * stores, the application and then the game; the destructor takes them down with the game first.
 * Time passes through step(), which the waiting and input methods call in turn, so a pushed event
 * has a frame to act in before control returns. The finders read the stage's entities, and the
 * points they give pass through the camera to become window pixels. Because that state is shared
 * by the process, one driver must be gone before the next is made.
 */
#include "e2e/driver/play_driver.hpp"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "game/screen_factory.hpp"
#include "morvo/context/mobile_game_context.hpp"
#include "morvo/core/delay_manager.hpp"
#include "morvo/core/entities/multi_line_text_field_entity.hpp"
#include "morvo/core/entities/sprite2d_entity.hpp"
#include "morvo/core/entities/text_field_entity.hpp"
#include "morvo/core/game_logic.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/messenger.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/lang/lang.hpp"
#include "morvo/media/sound/global_sound_manager.hpp"
#include "morvo/media/sound/sound_fx.hpp"
#include "morvo/media/sound/sound_loop.hpp"
#include "morvo/net/morvo_net.hpp"
#include "morvo/net/shop/shop.hpp"
#include "platform/app/application.hpp"
#include "platform/base/error.hpp"
#include "platform/services/rating_prompt.hpp"
#include "platform/storage/store_registry.hpp"
#include "platform/tween/tweener.hpp"
#include "support/window_events.hpp"
#include "vexo/display/scene2d.hpp"
#include "vexo/materials/shader/shader_cache.hpp"
#include "vexo/morvo/sprite_clip.hpp"

namespace e2e {

using morvo::core::GameStage;

namespace {

std::filesystem::path makeTemporaryFolder() {
    // mkdtemp writes the chosen name over the six X's in this buffer, so after the call the string
    // holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "dorvel-e2e-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw platform::Error("cannot make a temporary data folder");
    return pattern;
}

// Every node from this one down, in drawing order.
template <class F>
void walk(const std::shared_ptr<vexo::display::Node2D>& node, const F& visit) {
    visit(node);
    for (const auto& child : node->children()) walk(child, visit);
}

}  // namespace

PlayDriver::PlayDriver() : PlayDriver(Options{}) {}

PlayDriver::PlayDriver(Options options) : options_(std::move(options)) {
    // Statics outlive a driver, so they are cleared here as well as in the destructor: whatever
    // ran earlier in the process may have left some set.
    resetProcessState();
    time_ = std::make_unique<testsupport::FrameStepper>();
    if (options_.dataFolder.empty()) {
        dataFolder_ = makeTemporaryFolder();
        // Marks the folder for deletion in the destructor; one given in the options stays unmarked
        // and so survives for a second boot.
        ownFolder_ = true;
    } else {
        dataFolder_ = options_.dataFolder;
        std::filesystem::create_directories(dataFolder_);
    }
    // The stores are put in place before the game is built, so what the boot reads and writes
    // lands in this folder. The reporter holds its own share of the report list.
    stores_ = std::make_unique<platform::storage::ScopedStores>(dataFolder_);
    (*stores_)->setReporter([reports = storeReports_](const std::string& text) { reports->push_back(text); });

    application_ = std::make_unique<platform::app::Application>(
        platform::app::AppOptions{options_.width, options_.height, false, "Dorvel (test)"});
    application_->gpu().request();
    if (!application_->gpu().isReady()) throw platform::Error("the play driver needs a GPU context");
    // Programs of an earlier boot belong to a context that is gone.
    vexo::materials::shader::ShaderCache::getInstance().handleDeviceLoss();

    // The observer is process-wide, so it holds the log weakly: a message sent once the log is
    // gone is dropped. It is set before the game is made, so that messages sent during the boot
    // are recorded too.
    std::weak_ptr<std::vector<Message>> log = messages_;
    morvo::core::Messenger::setObserver([log](std::string_view name, const std::any& data) {
        if (auto l = log.lock()) l->push_back({std::string(name), data});
    });

    app::GameApp::Options game;
    game.firstScreen = options_.firstScreen;
    game.systemLanguage = options_.systemLanguage;
    game.screenWidth = options_.screenWidth;
    game.screenHeight = options_.screenHeight;
    game_ = std::make_unique<app::GameApp>(*application_, game);
}

PlayDriver::~PlayDriver() {
    // The game goes first, while the application it refers to, its stores and the clock still
    // exist. The observer is still set at this point, so messages sent during the shutdown find
    // the log alive.
    game_.reset();
    morvo::core::Messenger::setObserver(nullptr);
    resetProcessState();
    vexo::materials::shader::ShaderCache::getInstance().handleDeviceLoss();
    application_.reset();
    stores_.reset();
    time_.reset();
    if (ownFolder_) {
        // With an error code, remove_all reports a failed deletion there instead of throwing a
        // filesystem error out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder_, ignored);
    }
}

void PlayDriver::resetProcessState() {
    platform::tween::tweener().killAll();
    morvo::core::DelayManager::clearAll();
    morvo::core::TextureCollector::getInstance().clearAll();
    game::ScreenFactory::reset();
    morvo::lang::Lang::clearCache();
    morvo::media::GlobalSoundManager::reset();
    morvo::media::SoundFX::reset();
    morvo::media::SoundLoop::reset();
    morvo::net::MorvoNet::api.reset();
    morvo::net::MorvoNet::shop.reset();
    morvo::net::MorvoNet::levelManager = morvo::net::LevelManager();
    morvo::context::GameContext::api.reset();
    platform::services::removeRatingPrompt();
    morvo::core::PlatformStage::supportsTouchEvents = false;
}

// ---- Time ------------------------------------------------------------------------------------

void PlayDriver::step(int frames) {
    for (int i = 0; i < frames; ++i, ++frame_) {
        // 16 + 17 + 17 = 50 ms, exactly three frames of 1/60 s. The frame count runs on across
        // calls, so thirty calls of step() cover the same 500 ms as one step(30).
        time_->advanceMs(frame_ % 3 == 0 ? 16 : 17);
        if (!watchFrames_) {
            application_->step();
            continue;
        }
        // Real time, not the test's clock, which stands still while the frame runs. The watcher is
        // called after the measurement, so its own cost is left out.
        const auto start = std::chrono::steady_clock::now();
        application_->step();
        watchFrames_(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
}

void PlayDriver::advance(double seconds) {
    // The end is fixed once, in whole milliseconds, and the last frame may pass it: 0.02 s from
    // the first frame takes 16 + 17 = 33 ms, while 0.5 s is exactly 30 frames. Zero or less steps
    // nothing.
    const std::int64_t until = nowMs() + static_cast<std::int64_t>(std::llround(seconds * 1000));
    while (nowMs() < until) step();
}

bool PlayDriver::stepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        step();
    }
    // One more check after the last frame, so a condition which that frame fulfils still counts.
    // With maxFrames at 0 this is the sole check and no time passes.
    return done();
}

void PlayDriver::waitForStage() {
    // 600 frames are 200 threes of 50 ms, the 10 s of the message, in game time. hasStage() must
    // come first, since stage() throws while there is none.
    if (!stepUntil([this] { return hasStage() && stage().scene(); }, 600)) {
        throw platform::Error("the stage was not built within 10 s");
    }
}

std::int64_t PlayDriver::nowMs() { return time_->nowMs(); }

// ---- Finding ---------------------------------------------------------------------------------

const std::vector<std::shared_ptr<morvo::core::BaseEntity>>& PlayDriver::entities() const {
    // The method returns a reference, so the empty list needs to outlive the call.
    static const std::vector<std::shared_ptr<morvo::core::BaseEntity>> none;
    return hasStage() ? stage().getCollector().getEntities() : none;
}

// Climbs from the node to the scene. Visibility is tested before the scene check, so a hidden
// scene hides everything in it; a branch that ends without reaching a scene is detached and counts
// as not shown.
bool PlayDriver::shown(const vexo::display::Node2D& node) {
    const vexo::display::Node2D* n = &node;
    for (; n; n = n->parent()) {
        if (!n->visible()) return false;
        if (dynamic_cast<const vexo::display::Scene2D*>(n)) return true;
    }
    return false;
}

std::vector<std::shared_ptr<vexo::display::Node2D>> PlayDriver::findAll(const std::string& assetName) const {
    std::vector<std::shared_ptr<vexo::display::Node2D>> found;
    for (const auto& e : entities()) {
        const auto* sprite = dynamic_cast<const morvo::core::Sprite2DEntity*>(e.get());
        if (sprite && sprite->assetName() == assetName && shown(*sprite->sprite2D())) found.push_back(sprite->sprite2D());
    }
    return found;
}

std::shared_ptr<vexo::display::Node2D> PlayDriver::find(const std::string& assetName) const {
    const auto all = findAll(assetName);
    return all.empty() ? nullptr : all.front();
}

std::vector<std::shared_ptr<vexo::display::Node2D>> PlayDriver::findAllText(const std::string& text) const {
    std::vector<std::shared_ptr<vexo::display::Node2D>> found;
    for (const auto& e : entities()) {
        if (const auto* line = dynamic_cast<const morvo::core::TextFieldEntity*>(e.get())) {
            if (line->text() == text && shown(*line->field())) found.push_back(line->field());
        } else if (const auto* lines = dynamic_cast<const morvo::core::MultiLineTextFieldEntity*>(e.get())) {
            // The view is tested for null before it is dereferenced, so a multi-line text without
            // one is passed over.
            if (lines->text() == text && lines->view() && shown(*lines->view())) found.push_back(lines->view());
        }
    }
    return found;
}

std::shared_ptr<vexo::display::Node2D> PlayDriver::findText(const std::string& text) const {
    const auto all = findAllText(text);
    return all.empty() ? nullptr : all.front();
}

std::pair<double, double> PlayDriver::designPointOf(const vexo::display::Node2D& node) {
    vexo::geom::Point local{0, 0};
    if (const auto* clip = dynamic_cast<const vexo::morvo::SpriteClip*>(&node)) {
        const auto& b = clip->hitTestBound;
        // The centre counts from the bound's own corner: x = -20 with width 60 gives 10. An empty
        // bound leaves the node's origin.
        if (b.width > 0 && b.height > 0) local = {b.x + b.width / 2, b.y + b.height / 2};
    }
    const auto p = node.localToGlobal(local);
    return {p.x, p.y};
}

// ---- Input -----------------------------------------------------------------------------------

std::pair<int, int> PlayDriver::pixelOf(double designX, double designY) const {
    // Projects the point through the camera and divides by w, giving -1 to 1 across the view. With
    // a stage 800 wide, 0.5 becomes 1.5 / 2 * 800 = 600. Y is flipped because pixels count
    // downwards: at height 400, 0.5 becomes 0.5 / 2 * 400 = 100. The surface offset then moves the
    // result from the drawn area to the window.
    auto* world = stage().world();
    if (!world || world->stageWidth <= 0) throw platform::Error("no world to point at yet");
    const auto ndc = world->camera->getViewProjectionMatrix(true).transformPoint(designX, designY);
    auto& gpu = application_->gpu();
    const double px = (ndc.x / ndc.w + 1) / 2 * world->stageWidth + gpu.surfaceX();
    const double py = (1 - ndc.y / ndc.w) / 2 * world->stageHeight + gpu.surfaceY();
    return {static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py))};
}

void PlayDriver::tap(const std::shared_ptr<vexo::display::Node2D>& node) {
    // Lets a test pass the result of find() or findText() straight in: a missing node stops it
    // here with a message.
    if (!node) throw platform::Error("tap: no node");
    const auto [x, y] = designPointOf(*node);
    tapAt(x, y);
}

void PlayDriver::tapAt(double designX, double designY) {
    // Worked out before anything is pushed, so when there is no world yet the throw leaves no
    // click queued and the tap uncounted.
    const auto [px, py] = pixelOf(designX, designY);
    testsupport::pushClick(px, py);
    ++taps_;
    step();
}

void PlayDriver::pointAt(double designX, double designY) {
    const auto [px, py] = pixelOf(designX, designY);
    testsupport::pushMove(px, py);
    step();
}

void PlayDriver::keyDown(int keyCode) {
    // Just the press is sent; to hold a key, step between this and keyUp().
    testsupport::pushKeyDown(keyCode);
    step();
}

void PlayDriver::keyUp(int keyCode) {
    testsupport::pushKeyUp(keyCode);
    step();
}

void PlayDriver::setActive(bool active) {
    testsupport::pushFocus(active);
    step();
}

// ---- Messages and frames ---------------------------------------------------------------------

int PlayDriver::count(const std::string& name) const {
    int n = 0;
    // Names must match exactly, and the count starts from the boot or the last clearMessages().
    for (const auto& m : *messages_) n += m.name == name ? 1 : 0;
    return n;
}

platform::picture::Picture PlayDriver::frame() { return application_->gpu().readFrame(); }

std::string PlayDriver::saveFrame(const std::string& name) { return testsupport::saveFrame(frame(), name); }

// ---- The game --------------------------------------------------------------------------------

bool PlayDriver::hasStage() const { return GameStage::getInstance() != nullptr; }

GameStage& PlayDriver::stage() const {
    auto* stage = GameStage::getInstance();
    // Throws where screen() returns null, so code that may run before the stage exists asks
    // hasStage() first.
    if (!stage) throw platform::Error("no stage yet");
    return *stage;
}

std::shared_ptr<morvo::core::GameLogic> PlayDriver::screen() const {
    return hasStage() ? stage().getGameLogic() : nullptr;
}

morvo::net::Shop& PlayDriver::shop() const {
    if (!morvo::net::MorvoNet::shop) throw platform::Error("no shop yet");
    return *morvo::net::MorvoNet::shop;
}

}  // namespace e2e
