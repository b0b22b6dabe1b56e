#include "vexo/display/sprite_run.hpp"

#include <vector>

#include "platform/gpu/context.hpp"
#include "vexo/display/camera2d.hpp"
#include "vexo/display/node_matrices.hpp"
#include "vexo/display/sprite2d.hpp"
#include "vexo/materials/sprite2d_batch_material.hpp"
#include "vexo/materials/sprite2d_mask_material.hpp"
#include "vexo/materials/texture/texture_helper.hpp"

namespace vexo::display {

namespace {

bool sameCorner(const geom::Vertex* a, const geom::UV* au, const geom::Vertex* b, const geom::UV* bu) {
    return a && b && au && bu && a->x == b->x && a->y == b->y && au->u == bu->u && au->v == bu->v;
}

// The batch geometry is copies of the unit quad, corner for corner: a sprite of another mesh
// (the safe's disk) or other corners would be drawn otherwise there.
bool isUnitQuad(const std::vector<geom::Face>& faces) {
    static const std::vector<geom::Face> unit = materials::texture::TextureHelper::generateQuadFromDimensions(2, 2);
    if (faces.size() != unit.size()) return false;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const geom::Face& f = faces[i];
        const geom::Face& u = unit[i];
        if (!sameCorner(f.v1.get(), f.uv1.get(), u.v1.get(), u.uv1.get()) ||
            !sameCorner(f.v2.get(), f.uv2.get(), u.v2.get(), u.uv2.get()) ||
            !sameCorner(f.v3.get(), f.uv3.get(), u.v3.get(), u.uv3.get())) {
            return false;
        }
    }
    return true;
}

// A sprite that draws itself plain from a sheet, with nothing below it and nothing of its
// material that a batch would not do the same.
Sprite2D* loneSprite(Node2D& node) {
    Sprite2D* sprite = node.asSprite2D();
    if (!sprite || !sprite->children().empty() || !sprite->texture() || !sprite->spriteSheet() || sprite->mask()) {
        return nullptr;
    }
    const materials::Sprite2DMaterial* m = sprite->material();
    if (!m || dynamic_cast<const materials::Sprite2DMaskMaterial*>(m)) return nullptr;
    if (m->uvOffsetX != 0 || m->uvOffsetY != 0 || m->uvScaleX != 1 || m->uvScaleY != 1) return nullptr;
    // Its own draw would bring the colours up to date first; the tint state decides the program.
    if (sprite->invalidateColors) sprite->updateColors();
    if (sprite->nodeIsTinted || !isUnitQuad(sprite->faceList())) return nullptr;
    return sprite;
}

}  // namespace

SpriteRun::Gathered SpriteRun::gather(std::span<const Node2D::Ptr> kids, std::size_t from, const Node2D* parent,
                                      std::array<Sprite2D*, kMaxSprites>& run) {
    Gathered g{0, from + 1};
    if (!enabled) return g;
    Sprite2D* first = kids[from]->visible() ? loneSprite(*kids[from]) : nullptr;
    if (!first) return g;
    run[g.sprites++] = first;
    for (std::size_t j = from + 1; j < kids.size() && g.sprites < kMaxSprites; ++j) {
        Node2D& next = *kids[j];
        // Removed meanwhile, or hidden: it draws nothing, so the run goes on past it.
        if (next.parent() != parent || !next.visible()) {
            g.end = j + 1;
            continue;
        }
        Sprite2D* sprite = loneSprite(next);
        if (!sprite || sprite->texture() != first->texture() ||
            !utils::NodeBlendMode::same(sprite->blendMode, first->blendMode)) {
            break;
        }
        run[g.sprites++] = sprite;
        g.end = j + 1;
    }
    return g;
}

SpriteRun::SpriteRun() : material_(std::make_unique<materials::Sprite2DBatchMaterial>()) {}

SpriteRun::~SpriteRun() { material_->dispose(); }

void SpriteRun::draw(platform::gpu::Context& context, Camera2D& camera, bool parentMatrixChanged,
                     utils::StatsObject& stats, std::span<Sprite2D* const> sprites) {
    // The batch material knows a lost device by its generation; another context is the same.
    if (contextAddress_ && contextAddress_ != &context) material_->handleDeviceLoss();
    contextAddress_ = &context;
    for (Sprite2D* sprite : sprites) updateMatricesForDraw(*sprite, parentMatrixChanged);
    Sprite2D& first = *sprites.front();
    const geom::Matrix4& viewProjection = camera.getViewProjectionMatrix(false);
    // The run drawn just before, of this sheet, held open: these sprites go on with it.
    if (auto* held = dynamic_cast<materials::Sprite2DBatchMaterial*>(context.heldDraw());
        held && held->canContinueWith(first, viewProjection)) {
        const int draws = held->drawCalls;
        const int tris = held->numTris;
        held->continueRun(context, sprites);
        stats.totalDrawCalls += held->drawCalls - draws;
        stats.totalTris += held->numTris - tris;
        return;
    }
    material_->blendMode = first.blendMode;
    material_->viewProjectionMatrix = viewProjection;
    material_->texture = first.texture().get();
    material_->spriteSheet = first.spriteSheet().get();
    material_->renderSprites(context, sprites);
    stats.totalDrawCalls += material_->drawCalls;
    stats.totalTris += material_->numTris;
}

void SpriteRun::handleDeviceLoss() { material_->handleDeviceLoss(); }

}  // namespace vexo::display
