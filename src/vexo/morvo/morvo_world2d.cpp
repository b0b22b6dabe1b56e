/*
 * Fits the back buffer, the camera and the surface position to the game zone. The first successful
 * resize uses the zone's own size with the design-space camera; later ones derive both from
 * selectedAssetWidth, which must be above zero by then because it ends up as a divisor.
 */
#include "vexo/morvo/morvo_world2d.hpp"

#include "platform/gpu/context.hpp"
#include "vexo/morvo/vexo_config.hpp"

namespace vexo::morvo {

MorvoWorld2D::MorvoWorld2D(std::shared_ptr<const IGameZone> gameZone, std::string mode, unsigned rate,
                           std::optional<geom::Rectangle> rect, unsigned surface)
    : World2D(std::move(mode), rate, rect, surface, PROFILE_BASELINE_CONSTRAINED), gameZone_(std::move(gameZone)) {
    if (bounds) {
        camera->setX(bounds->x);
        camera->setY(bounds->y);
    }
}

void MorvoWorld2D::resizeStage() {
    platform::gpu::Context* ctx = context();
    // Leaves firstResizeTime set, so the first-time branch still runs once the context is ready.
    if (!ctx || !ctx->isReady() || !gameZone_) return;
    geom::Rectangle zone = gameZone_->getGameZoneRect();
    zone = {zone.x - 2, zone.y - 2, zone.width + 4, zone.height + 4};
    if (firstResizeTime) {
        ctx->setSurfacePosition(zone.x, zone.y);
        ctx->configureBackBuffer(static_cast<int>(zone.width), static_cast<int>(zone.height));
        camera->resizeCameraStage(1300, 768);
    } else {
        // Keeps the design proportions: a width of 650 gives a height of 384. With a zone height
        // of 768 the buffer is then 650 * 768 / 384 = 1300 wide.
        const double tierHeight = selectedAssetWidth * 768 / 1300;
        const double bufferWidth = selectedAssetWidth * zone.height / tierHeight;
        ctx->configureBackBuffer(static_cast<int>(bufferWidth), static_cast<int>(zone.height));
        camera->resizeCameraStage(selectedAssetWidth * VexoConfig::ASSET_DPI_RATIO,
                                  tierHeight * VexoConfig::ASSET_DPI_RATIO);
        stageWidth = bufferWidth;
        stageHeight = zone.height;
        camera->setY(0);
        ctx->setSurfacePosition(zone.width / 2 - bufferWidth / 2, zone.y);
    }
    firstResizeTime = false;
}

}  // namespace vexo::morvo
