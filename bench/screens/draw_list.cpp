/*
 * Replays a world's scene onto a recording GPU context, books each recorded draw to the node it
 * came from and prints the result as a table. `listDraws` sets up the context and drives a
 * `Lister`, which draws a node, looks at what the recording gained since and adds one row per new
 * draw. A draw may be held open across nodes and turn up in the recording only later, so the names
 * of the held run wait in `held_` until it goes out. `printDraws` compares neighbouring rows to
 * say why they were not one draw.
 */
#include "screens/draw_list.hpp"

#include <array>
#include <cstring>
#include <span>
#include <string>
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
#include "vexo/materials/sprite2d_batch_material.hpp"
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
    // Naming `draw` through DrawSelf satisfies the protected access, while the member pointer it
    // yields belongs to Node2D and so applies to any node.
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
        // Batches and clouds draw their sprites inside `drawNode`, so the walk returns here; going
        // on to the children would draw and list them a second time.
        if (batch || dynamic_cast<vexo::display::Sprite2DCloud*>(&node)) {
            const auto* heldBefore = rec_.heldDraw();
            node.drawNode(rec_, camera, true, stats_);
            take(node, before);
            // Has to follow `take`, because it fills in the members of rows that `take` has just
            // added.
            if (batch) {
                const std::string rest = nameRuns(*batch, before);
                // A draw that was already held before this batch keeps its names; only a newly
                // opened one is named after the batch.
                if (rec_.heldDraw() && rec_.heldDraw() != heldBefore) held_ = {nodeName(node), "batch", rest};
            }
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
            // `gather` looks for a run starting at child i. A count of zero means that the child
            // is visited alone; otherwise the first `g.sprites` slots of `run` are used.
            const auto g = vexo::display::SpriteRun::gather(kids, i, &node, run);
            if (g.sprites == 0) {
                visit(*kids[i], camera);
                continue;
            }
            std::string members;
            for (std::size_t k = 0; k < g.sprites; ++k) members += (k ? ", " : "") + nodeName(*run[k]);
            const std::size_t before = rec_.draws().size();
            const auto* heldBefore = rec_.heldDraw();
            runs_.draw(rec_, camera, true, stats_, std::span<vexo::display::Sprite2D* const>(run.data(), g.sprites));
            take(*run[0], before, "lone sprites", "batch", members);
            bool released = false;
            // A draw flagged as held among the new ones means that the earlier held run went out
            // during this call, so whatever is held now began with these sprites. If none is
            // flagged, the earlier run is still open and these names are appended to it.
            for (std::size_t d = before; d < rec_.draws().size(); ++d) released = released || rec_.draws()[d].held;
            if (heldBefore && !released) {
                // It went on with the run held before it.
                held_.node += " + lone sprites";
                held_.members += ", " + members;
            } else if (rec_.heldDraw()) {
                held_ = {"lone sprites", "batch", members};
            }
            // The loop's own increment follows: with `g.end` 5, i becomes 4 here and the next pass
            // starts at child 5.
            i = g.end - 1;
        }
    }

    void takeLast(const Node2D& scene, std::size_t from) { take(scene, from); }
    std::vector<ListedDraw> result() { return std::move(listed_); }

private:
    // An unnamed sprite under a node named "door" becomes "sprite in door"; with no named
    // ancestor, or no naming function set, just its kind is left.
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

    // Matches by GPU handle. If two names share a handle, the first in key order is given; an
    // unlisted texture with id 7 reads "texture 7".
    std::string sheetOf(const platform::gpu::TextureHandle& h) const {
        if (!h) return "-";
        for (const auto& [name, texture] : names_.sheets) {
            if (texture && texture->texture == h) return name;
        }
        return "texture " + std::to_string(h.id);
    }

    std::string programOf(const Node2D& node, const platform::gpu::Context::DrawState& state, bool& tinted) const {
        const auto& p = rec_.program(state.program);
        // Tint is read off the shader text: a program counts as tinted when its fragment source
        // multiplies by one of these names. Renaming them in the shaders would turn tinted rows to
        // "plain" without any error.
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

    // The draws recorded since `from`: those of `node` (named so when a name is given), and a held
    // run going out, listed as the run it was.
    void take(const Node2D& node, std::size_t from, const std::string& name = "", const std::string& program = "",
              const std::string& members = "") {
        const auto& draws = rec_.draws();
        for (std::size_t i = from; i < draws.size(); ++i) {
            ListedDraw d;
            d.sheet = sheetOf(draws[i].state.textures[0].texture);
            // Runs for held draws too, though their program name is replaced below, since it also
            // sets `d.tinted` from the draw's own state.
            d.program = programOf(node, draws[i].state, d.tinted);
            // The node passed in is just the one being handled when the held run went out, so the
            // names must come from `held_`.
            if (draws[i].held) {
                d.node = held_.node;
                d.program = held_.program;
                d.members = held_.members;
            } else {
                d.node = name.empty() ? nodeName(node) : name;
                if (!program.empty()) {
                    d.program = program;
                    d.members = members;
                }
            }
            d.blend = blendOf(draws[i].state);
            d.sprites = draws[i].numTriangles() / 2;
            listed_.push_back(std::move(d));
        }
    }

    // The sprites a batch draws, in its walk's order, shared out over its runs.
    static void drawnSprites(const Node2D& node, std::vector<const Node2D*>& out) {
        // Parent before its children, with hidden nodes skipped along with everything under them.
        // Order and count must agree with what the batch draws, or names slide to the wrong run.
        for (const auto& child : node.children()) {
            if (!child->visible()) continue;
            if (child->asSprite2D()) out.push_back(child.get());
            drawnSprites(*child, out);
        }
    }

    // The names of `count` sprites from `at` on (moving `at` past them), repeats folded ("x3").
    std::string membersOf(const std::vector<const Node2D*>& sprites, std::size_t& at, std::size_t count) const {
        std::string members;
        std::string last;
        int repeats = 0;
        auto flush = [&] {
            if (repeats == 0) return;
            if (!members.empty()) members += ", ";
            members += last + (repeats > 1 ? " x" + std::to_string(repeats) : "");
        };
        // `at` is shared between calls: with runs of 3 and 2 sprites, the first call takes indices
        // 0 to 2 and the second 3 and 4.
        for (std::size_t k = 0; k < count && at < sprites.size(); ++k, ++at) {
            std::string name = nodeName(*sprites[at]);
            const auto& c = sprites[at]->combinedColorTransform;
            // The tint becomes part of the name, so equal sprites with different colours do not
            // fold. Untinted "star, star, moon" gives "star x2, moon".
            if (!c.isIdentity()) {
                char t[160];
                std::snprintf(t, sizeof t, " (%.4g %.4g %.4g %.4g | %g %g %g %g)", c.redMultiplier, c.greenMultiplier,
                              c.blueMultiplier, c.alphaMultiplier, c.redOffset, c.greenOffset, c.blueOffset,
                              c.alphaOffset);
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
        return members;
    }

    // Names the sprites of the batch's runs drawn since `firstDraw`; returns the names of those
    // left for its last run when it is held.
    std::string nameRuns(const vexo::display::Sprite2DBatch& batch, std::size_t firstDraw) {
        std::vector<const Node2D*> sprites;
        drawnSprites(batch, sprites);
        std::size_t at = 0;
        // One row was added per draw recorded since `firstDraw`. With 10 rows, 7 draws and
        // `firstDraw` 5, the two newest rows start at index 8.
        const std::size_t firstListed = listed_.size() - (rec_.draws().size() - firstDraw);
        for (std::size_t i = firstListed; i < listed_.size(); ++i) {
            // A run held before the batch went out as the batch began: not one of its own.
            if (rec_.draws()[firstDraw + (i - firstListed)].held) continue;
            listed_[i].members = membersOf(sprites, at, listed_[i].sprites);
        }
        // Sprites not used up by the finished runs are the ones waiting in the held draw.
        return rec_.heldDraw() ? membersOf(sprites, at, sprites.size() - at) : "";
    }

    const DrawNames& names_;
    RecordingContext& rec_;
    vexo::utils::StatsObject stats_;
    vexo::display::SpriteRun runs_;
    std::vector<ListedDraw> listed_;
    // The run held open, as it will be listed when it goes out.
    struct {
        std::string node;
        std::string program;
        std::string members;
    } held_;
};

// Why a draw could not go with the one before it.
std::string whyApart(const ListedDraw& prev, const ListedDraw& d) {
    // The first difference found is the one reported: a row that differs in both sheet and blend
    // reads "other sheet".
    if (d.sheet != prev.sheet) return "other sheet";
    if (d.program != prev.program) return "other material";
    if (d.blend != prev.blend) return "other blend";
    if (d.node == prev.node && d.tinted != prev.tinted) return "tint state changes";
    constexpr auto full = vexo::materials::Sprite2DBatchMaterial::BATCH_SIZE;
    if (d.node == prev.node && prev.sprites == full) return "run full (" + std::to_string(full) + ")";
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
    {
        // As the scene's own walk holds runs open from one node to the next.
        const platform::gpu::Context::HoldingScope holding(rec);
        lister.visitChildren(*scene, *world.camera);
        if (scene->sceneGUILayer) lister.visit(*scene->sceneGUILayer, *scene->sceneGUICamera);
        // The run still held goes out as the walk ends.
        const std::size_t before = rec.draws().size();
        rec.releaseHeldDraw();
        lister.takeLast(*scene, before);
    }
    rec.present();
    return lister.result();
}

void printDraws(const std::vector<ListedDraw>& draws, std::FILE* out) {
    // The widths here and in the row format below have to change together. Long node and sheet
    // names are cut at 34 and 22 characters. Blend has no column and shows only through the reason
    // "other blend".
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
