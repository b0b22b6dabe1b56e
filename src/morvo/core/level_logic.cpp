/*
 * Keeps a sub-screen's clouds and group layers under names. createCloud must come first, because
 * createCloudLayer hangs its layer on a recorded cloud. getCloudLayer then looks the layer up by
 * its own name alone.
 */
#include "morvo/core/level_logic.hpp"

#include "morvo/core/game_stage.hpp"
#include "platform/base/error.hpp"
#include "vexo/materials/blend_mode_presets.hpp"

namespace morvo::core {

std::shared_ptr<Sprite2dCloudEntity> LevelLogic::createCloud(const std::string& cloudName,
                                                             const std::string& sheetName) {
    auto cloud = createEntity<Sprite2dCloudEntity>(sheetName);
    // Without a stage clip the cloud is still made and recorded, but gets no parent here.
    if (auto clip = GameStage::getClip()) clip->addChild(cloud->cloud());
    cloud->cloud()->blendMode = &vexo::materials::BlendModePresets::NORMAL_PREMULTIPLIED_ALPHA;
    cloudDict_[cloudName] = cloud;
    return cloud;
}

std::shared_ptr<vexo::morvo::Node2DClip> LevelLogic::createCloudLayer(const std::string& cloudName,
                                                                      const std::string& layerName) {
    const auto it = cloudDict_.find(cloudName);
    if (it == cloudDict_.end()) throw platform::Error("createCloudLayer: unknown cloud " + cloudName);
    auto layer = std::make_shared<vexo::morvo::Node2DClip>();
    it->second->cloud()->addChild(layer);
    // One map serves every cloud: using a layer name again, even in another cloud, redirects the
    // lookup, while the earlier node is not detached from its cloud here.
    cloudLayerDict_[layerName] = layer;
    return layer;
}

std::shared_ptr<vexo::morvo::Node2DClip> LevelLogic::getCloudLayer(const std::string& layerName) const {
    const auto it = cloudLayerDict_.find(layerName);
    return it == cloudLayerDict_.end() ? nullptr : it->second;
}

}  // namespace morvo::core
