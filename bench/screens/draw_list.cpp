#include "screens/draw_list.hpp"

#include <array>
#include <cstring>
#include <span>
#include <typeinfo>

#include "platform/gpu/recording_context.hpp"
#include "vexo/display/camera2d.hpp"
#include "vexo/display/particle_system_2d.hpp"
#include "vexo/display/quad2d.hpp"
#include "vexo/display/scene2d.hpp"
#include "vexo/display/sprite2d.hpp"
#include "vexo/display/sprite2d_batch.hpp"
#include "vexo/display/sprite2d_cloud.hpp"
#include "vexo/display/sprite_run.hpp"
#include "vexo/display/world2d.hpp"
#include "vexo/materials/sprite2d_mask_material.hpp"
#include "vexo/materials/texture/texture2d.hpp"
#include "vexo/morvo/materials/opaque_material.hpp"
#include "vexo/utils/stats_object.hpp"

namespace benchscreens {

namespace {

using vexo::display::Node2D;
using platform::gpu::RecordingContext;

// Node2D's own draw (the node alone, without its children) is protected; reached from here to
// draw one node at a time.
struct DrawSelf : Node2D {
    static void of(Node2D& node, platform::gpu::Context& context, vexo::display::Camera2D& camera) {
        (node.*(&DrawSelf::draw))(context, camera);
    }
};

class Lister {
public:
    Lister(const DrawNames& names, RecordingContext& rec) : names_(names), rec_(rec) {}

    void visit(Node2D& node, vexo::display::Camera2D& camera) {
        if (!node.visible()) return;
        if (node.invalidateColors) node.updateColors();
        const std::size_t before = rec_.draws().size();
        auto* batch = dynamic_cast<vexo::display::Sprite2DBatch*>(&node);
        if (batch || dynamic_cast<vexo::display::Sprite2DCloud*>(&node)) {
            node.drawNode(rec_, camera, true, stats_);
            take(node, before);
            if (batch) nameRuns(*batch, before);
            return;
        }
        DrawSelf::of(node, rec_, camera);
        take(node, before);
        visitChildren(node, camera);
    }

    // As a parent draws its children: lone sprites side by side in runs, the rest one by one.
    void visitChildren(Node2D& node, vexo::display::Camera2D& camera) {
        const std::vector<Node2D::Ptr> kids(node.children());
        std::array<vexo::display::Sprite2D*, vexo::display::SpriteRun::kMaxSprites> run;
        for (std::size_t i = 0; i < kids.size(); ++i) {
            const auto g = vexo::display::SpriteRun::gather(kids, i, &node, run);
            if (g.sprites < 2) {
                visit(*kids[i], camera);
                continue;
            }
            const std::size_t before = rec_.draws().size();
            runs_.draw(rec_, camera, true, stats_, std::span<vexo::display::Sprite2D* const>(run.data(), g.sprites));
            take(*run[0], before);
            std::string members;
            for (std::size_t k = 0; k < g.sprites; ++k) members += (k ? ", " : "") + nodeName(*run[k]);
            for (std::size_t d = before; d < listed_.size(); ++d) {
                listed_[d].node = "lone sprites";
                listed_[d].program = "batch";
                listed_[d].members = members;
            }
            i = g.end - 1;
        }
    }

    std::vector<ListedDraw> result() { return std::move(listed_); }

private:
    std::string nodeName(const Node2D& node) const {
        std::string name = names_.node ? names_.node(node) : "";
        if (!name.empty()) return name;
        // The nearest named ancestor tells whose it is.
        for (const Node2D* n = node.parent(); n; n = n->parent()) {
            name = names_.node ? names_.node(*n) : "";
            if (!name.empty()) return std::string(kind(node)) + " in " + name;
        }
        return kind(node);
    }

    static const char* kind(const Node2D& node) {
        if (dynamic_cast<const vexo::display::Sprite2DBatch*>(&node)) return "batch";
        if (dynamic_cast<const vexo::display::Sprite2DCloud*>(&node)) return "cloud";
        if (dynamic_cast<const vexo::display::Quad2D*>(&node)) return "quad";
        if (dynamic_cast<const vexo::display::ParticleSystem2D*>(&node)) return "particles";
        if (dynamic_cast<const vexo::display::Sprite2D*>(&node)) return "sprite";
        return "node";
    }

    std::string sheetOf(const platform::gpu::TextureHandle& h) const {
        if (!h) return "-";
        for (const auto& [name, texture] : names_.sheets) {
            if (texture && texture->texture == h) return name;
        }
        return "texture " + std::to_string(h.id);
    }

    std::string programOf(const Node2D& node, const platform::gpu::Context::DrawState& state, bool& tinted) const {
        const auto& p = rec_.program(state.program);
        tinted = p.fragmentSource.find("* fc[0]") != std::string::npos ||
                 p.fragmentSource.find("* vMultipliers") != std::string::npos;
        if (const auto* sprite = dynamic_cast<const vexo::display::Sprite2D*>(&node); sprite && sprite->material()) {
            if (dynamic_cast<const vexo::morvo::materials::OpaqueMaterial*>(sprite->material())) return "opaque";
            if (dynamic_cast<const vexo::materials::Sprite2DMaskMaterial*>(sprite->material())) return "mask";
            return "sprite";
        }
        return kind(node);
    }

    static std::string blendOf(const platform::gpu::Context::DrawState& s) {
        using F = platform::gpu::BlendFactor;
        if (s.blendSource == F::One && s.blendDestination == F::OneMinusSourceAlpha) return "premultiplied";
        if (s.blendSource == F::SourceAlpha && s.blendDestination == F::OneMinusSourceAlpha) return "straight";
        if (s.blendSource == F::One && s.blendDestination == F::One) return "add premultiplied";
        if (s.blendSource == F::SourceAlpha && s.blendDestination == F::One) return "add";
        return "other";
    }

    void take(const Node2D& node, std::size_t from) {
        const auto& draws = rec_.draws();
        for (std::size_t i = from; i < draws.size(); ++i) {
            ListedDraw d;
            d.node = nodeName(node);
            d.sheet = sheetOf(draws[i].state.textures[0].texture);
            d.program = programOf(node, draws[i].state, d.tinted);
            d.blend = blendOf(draws[i].state);
            d.sprites = draws[i].numTriangles() / 2;
            listed_.push_back(std::move(d));
        }
    }

    // The sprites a batch draws, in its walk's order, shared out over its runs.
    static void drawnSprites(const Node2D& node, std::vector<const Node2D*>& out) {
        for (const auto& child : node.children()) {
            if (!child->visible()) continue;
            if (child->asSprite2D()) out.push_back(child.get());
            drawnSprites(*child, out);
        }
    }

    void nameRuns(const vexo::display::Sprite2DBatch& batch, std::size_t firstDraw) {
        std::vector<const Node2D*> sprites;
        drawnSprites(batch, sprites);
        std::size_t at = 0;
        for (std::size_t i = listed_.size() - (rec_.draws().size() - firstDraw); i < listed_.size(); ++i) {
            std::string members;
            std::string last;
            int repeats = 0;
            auto flush = [&] {
                if (repeats == 0) return;
                if (!members.empty()) members += ", ";
                members += last + (repeats > 1 ? " x" + std::to_string(repeats) : "");
            };
            for (unsigned k = 0; k < listed_[i].sprites && at < sprites.size(); ++k, ++at) {
                std::string name = nodeName(*sprites[at]);
                const auto& c = sprites[at]->combinedColorTransform;
                if (!c.isIdentity()) {
                    char t[96];
                    std::snprintf(t, sizeof t, " (%.4g %.4g %.4g %.4g | %g %g %g %g)", c.redMultiplier,
                                  c.greenMultiplier, c.blueMultiplier, c.alphaMultiplier, c.redOffset, c.greenOffset,
                                  c.blueOffset, c.alphaOffset);
                    name += t;
                }
                if (name == last) {
                    ++repeats;
                } else {
                    flush();
                    last = name;
                    repeats = 1;
                }
            }
            flush();
            listed_[i].members = members;
        }
    }

    const DrawNames& names_;
    RecordingContext& rec_;
    vexo::utils::StatsObject stats_;
    vexo::display::SpriteRun runs_;
    std::vector<ListedDraw> listed_;
};

// Why a draw could not go with the one before it.
std::string whyApart(const ListedDraw& prev, const ListedDraw& d) {
    if (d.sheet != prev.sheet) return "other sheet";
    if (d.program != prev.program) return "other material";
    if (d.blend != prev.blend) return "other blend";
    if (d.node == prev.node && d.tinted != prev.tinted) return "tint state changes";
    if (d.node == prev.node && prev.sprites == 18) return "run full (18)";
    if (d.tinted != prev.tinted) return "another node, other tint state";
    return "another node";
}

}  // namespace

std::vector<ListedDraw> listDraws(vexo::display::World2D& world, unsigned realGeneration, const DrawNames& names) {
    RecordingContext rec(4096, 1300, 768);
    rec.request();
    while (rec.generation() <= realGeneration) {
        rec.simulateLoss();
        rec.restore();
    }
    auto scene = world.scene();
    if (!scene) return {};
    Lister lister(names, rec);
    lister.visitChildren(*scene, *world.camera);
    if (scene->sceneGUILayer) lister.visit(*scene->sceneGUILayer, *scene->sceneGUICamera);
    rec.present();
    return lister.result();
}

void printDraws(const std::vector<ListedDraw>& draws, std::FILE* out) {
    std::fprintf(out, "%3s  %-34s %-22s %-9s %-6s %7s  %-30s %s\n", "#", "node", "sheet", "material", "tint",
                 "sprites", "why apart from the one before", "sprites of the run");
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const ListedDraw& d = draws[i];
        const std::string why = i == 0 ? "first" : whyApart(draws[i - 1], d);
        std::fprintf(out, "%3zu  %-34.34s %-22.22s %-9s %-6s %7u  %-30s %s\n", i + 1, d.node.c_str(), d.sheet.c_str(),
                     d.program.c_str(), d.tinted ? "tinted" : "plain", d.sprites, why.c_str(), d.members.c_str());
    }
}

}  // namespace benchscreens
