#pragma once

#include <map>
#include <memory>
#include <string>

#include "morvo/core/entities/sprite2d_cloud_entity.hpp"
#include "morvo/core/level_logic_base.hpp"
#include "vexo/morvo/node2d_clip.hpp"

namespace morvo::core {

// The base of every sub-screen: named clouds (batch nodes of one sheet each on the stage's
// content layer) and named group layers inside them.
class LevelLogic : public LevelLogicBase {
public:
    // A public hook; nothing calls it.
    virtual void initRessources() {}
    // The layer recorded under that name, or null.
    std::shared_ptr<vexo::morvo::Node2DClip> getCloudLayer(const std::string& layerName) const;

protected:
    // Makes a cloud of the sheet as the last child of the content layer, drawn with premultiplied
    // alpha, and records it under the name (a later cloud of the same name replaces the record).
    std::shared_ptr<Sprite2dCloudEntity> createCloud(const std::string& cloudName, const std::string& sheetName);
    // An empty group node as the last child of the named cloud; raises for a cloud not made here.
    std::shared_ptr<vexo::morvo::Node2DClip> createCloudLayer(const std::string& cloudName,
                                                              const std::string& layerName);

private:
    std::map<std::string, std::shared_ptr<Sprite2dCloudEntity>> cloudDict_;
    std::map<std::string, std::shared_ptr<vexo::morvo::Node2DClip>> cloudLayerDict_;
};

}  // namespace morvo::core
