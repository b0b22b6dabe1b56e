/*
 * Takes one snapshot of the live object counts, from the stage, the process-wide managers and the
 * GPU device, for callers to compare over time.
 */
#include "e2e/soak/live_counts.hpp"

#include "e2e/driver/play_driver.hpp"
#include "morvo/core/delay_manager.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/messenger.hpp"
#include "morvo/core/texture_collector.hpp"
#include "platform/app/application.hpp"
#include "platform/base/frame_source.hpp"
#include "platform/tween/tweener.hpp"
#include "vexo/display/node2d.hpp"

namespace e2e::soak {

namespace {

// Counts the node itself and then everything below it, hidden nodes included: a root with two
// leaves gives 3.
std::size_t countTree(const vexo::display::Node2D& node) {
    std::size_t n = 1;
    for (const auto& child : node.children()) n += countTree(*child);
    return n;
}

}  // namespace

std::string_view LiveCounts::name(std::size_t kind) {
    // Must keep the order of Kind, since the index is the enum value: 3 is Tweens and gives
    // "tweens".
    static constexpr std::array<std::string_view, KindCount> names{
        "scene nodes", "live nodes", "entities", "tweens", "delays", "bus subscriptions", "frame listeners",
        "sheets", "GPU objects"};
    return kind < KindCount ? names[kind] : "?";
}

LiveCounts countLive(PlayDriver& play) {
    LiveCounts c;
    // Without a stage or a scene the count stays at the 0 it was initialised with.
    if (play.hasStage() && play.stage().scene()) c.values[LiveCounts::SceneNodes] = countTree(*play.stage().scene());
    c.values[LiveCounts::LiveNodes] = vexo::display::Node2D::liveCount();
    c.values[LiveCounts::Entities] = play.entities().size();
    c.values[LiveCounts::Tweens] = platform::tween::tweener().activeCount();
    c.values[LiveCounts::Delays] = morvo::core::DelayManager::pendingCount();
    // Asking through the pointer leaves the count at 0 when there is no messenger.
    if (auto* bus = morvo::core::Messenger::getInstance()) c.values[LiveCounts::Subscriptions] = bus->subscriptionCount();
    c.values[LiveCounts::FrameListeners] = platform::frames().listenerCount();
    c.values[LiveCounts::Sheets] = morvo::core::TextureCollector::getInstance().sheetCount();
    const auto& gpu = play.application().gpu();
    // One sum for four sorts of object, so a rise here does not tell which sort grew.
    c.values[LiveCounts::GpuObjects] =
        gpu.liveVertexBuffers() + gpu.liveIndexBuffers() + gpu.livePrograms() + gpu.liveTextures();
    return c;
}

}  // namespace e2e::soak
