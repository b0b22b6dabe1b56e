#include "text_bounds.hpp"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "e2e/driver/play_driver.hpp"
#include "morvo/core/game_stage.hpp"
#include "morvo/core/texture_collector.hpp"
#include "morvo/core/entities/multi_line_text_field_entity.hpp"
#include "morvo/core/entities/text_field_entity.hpp"
#include "platform/picture/picture.hpp"
#include "vexo/display/scene2d.hpp"
#include "vexo/display/sprite2d.hpp"
#include "vexo/materials/texture/a_sprite_sheet_base.hpp"
#include "vexo/materials/texture/texture2d.hpp"
#include "vexo/morvo/movie_clip_packer/movie_clip_packer.hpp"
#include "vexo/morvo/vexo_config.hpp"

namespace e2e {

namespace {

using vexo::display::Node2D;
using vexo::display::Sprite2D;

// Drawn at all: itself and every parent visible and not transparent.
bool drawn(const Node2D& node) {
    for (const Node2D* n = &node; n; n = n->parent()) {
        if (!n->visible() || n->alpha() <= 0.01) return false;
        if (dynamic_cast<const vexo::display::Scene2D*>(n)) return true;
    }
    return false;
}

// The tight box of the frame's inked pixels (alpha above a quarter) in frame pixels; cached, as
// every sheet picture stays for the test's life.
struct Ink {
    double x0, y0, x1, y1;
    bool any;
    std::weak_ptr<const platform::picture::Picture> of;  // another boot may reuse the address
};
Ink inkOf(const std::shared_ptr<const platform::picture::Picture>& shared, const vexo::geom::Rectangle& r,
          unsigned frame) {
    static std::map<std::pair<const void*, unsigned>, Ink> cache;
    const auto& picture = *shared;
    const auto key = std::make_pair(static_cast<const void*>(&picture), frame);
    if (auto it = cache.find(key); it != cache.end() && it->second.of.lock() == shared) return it->second;
    Ink ink{0, 0, 0, 0, false, shared};
    const int left = static_cast<int>(r.x), top = static_cast<int>(r.y);
    const int right = std::min(picture.width(), static_cast<int>(r.x + r.width));
    const int bottom = std::min(picture.height(), static_cast<int>(r.y + r.height));
    const auto bytes = picture.bytes();
    for (int y = std::max(top, 0); y < bottom; ++y) {
        for (int x = std::max(left, 0); x < right; ++x) {
            if (bytes[(static_cast<std::size_t>(y) * picture.width() + x) * 4 + 3] < 64) continue;
            const double fx = x - r.x, fy = y - r.y;
            if (!ink.any) ink = {fx, fy, fx + 1, fy + 1, true, shared};
            ink.x0 = std::min(ink.x0, fx);
            ink.y0 = std::min(ink.y0, fy);
            ink.x1 = std::max(ink.x1, fx + 1);
            ink.y1 = std::max(ink.y1, fy + 1);
        }
    }
    cache.insert_or_assign(key, ink);
    return ink;
}

// What the sprite draws, in design units: the quad of the sprite materials (the frame's
// whole-number half sizes around its offset, in asset pixels times the density ratio, through the
// node's own matrix), narrowed to the frame's inked pixels where the picture is at hand.
Box quadPart(const Sprite2D& sprite, double hw, double hh, double ox, double oy, double u0, double v0, double u1,
             double v1, const Node2D* into = nullptr);

// `into`: in that node's coordinates rather than the design space.
bool spriteBox(const Sprite2D& sprite, Box& out, const Node2D* into = nullptr) {
    double hw = 0, hh = 0, ox = 0, oy = 0;
    double u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // the inked part of the quad, 0..1 across it
    const auto& texture = sprite.texture();
    if (const auto& sheet = sprite.spriteSheet()) {
        hw = static_cast<int>(sheet->spriteWidth()) >> 1;
        hh = static_cast<int>(sheet->spriteHeight()) >> 1;
        const auto o = sheet->getOffsetForFrame();
        ox = o.x;
        oy = o.y;
        const auto r = sheet->getDimensionForFrame();
        if (texture && texture->bitmap && r.width > 0 && r.height > 0) {
            const Ink ink = inkOf(texture->bitmap, r, sheet->frame());
            if (!ink.any) return false;
            u0 = ink.x0 / r.width;
            u1 = ink.x1 / r.width;
            v0 = ink.y0 / r.height;
            v1 = ink.y1 / r.height;
        }
    } else if (texture) {
        hw = texture->textureWidth / 2;
        hh = texture->textureHeight / 2;
    } else {
        return false;
    }
    if (hw <= 0 || hh <= 0) return false;
    out = quadPart(sprite, hw, hh, ox, oy, u0, v0, u1, v1, into);
    return true;
}

// The part (u0, v0)-(u1, v1) of a sprite's quad, 0..1 across it, in design units.
Box quadPart(const Sprite2D& sprite, double hw, double hh, double ox, double oy, double u0, double v0, double u1,
             double v1, const Node2D* into) {
    const double ratio = vexo::morvo::VexoConfig::ASSET_DPI_RATIO;
    Box out;
    bool first = true;
    for (double u : {u0, u1}) {
        for (double v : {v0, v1}) {
            auto p = sprite.localToGlobal({ratio * (ox - hw + 2 * hw * u), ratio * (oy - hh + 2 * hh * v)});
            if (into) p = into->globalToLocal(p);
            if (first) out = {p.x, p.y, p.x, p.y};
            out.left = std::min(out.left, p.x);
            out.right = std::max(out.right, p.x);
            out.top = std::min(out.top, p.y);
            out.bottom = std::max(out.bottom, p.y);
            first = false;
        }
    }
    return out;
}

void unite(Box& into, const Box& b, bool& any) {
    if (!any) {
        into = b;
        any = true;
        return;
    }
    into.left = std::min(into.left, b.left);
    into.top = std::min(into.top, b.top);
    into.right = std::max(into.right, b.right);
    into.bottom = std::max(into.bottom, b.bottom);
}

// The shown glyphs below a text's node; frame 0 is the space, which draws nothing.
void glyphBox(const Node2D& node, Box& box, bool& any, std::vector<Box>& glyphs, const Node2D* into = nullptr,
              std::vector<Box>* intoGlyphs = nullptr) {
    for (const auto& child : node.children()) {
        if (!child->visible() || child->alpha() <= 0.01) continue;
        if (auto* sprite = const_cast<Node2D&>(*child).asSprite2D()) {
            Box b;
            if (sprite->spriteSheet() && sprite->spriteSheet()->frame() != 0 && spriteBox(*sprite, b)) {
                unite(box, b, any);
                glyphs.push_back(b);
                if (into && intoGlyphs && spriteBox(*sprite, b, into)) intoGlyphs->push_back(b);
            }
        }
        glyphBox(*child, box, any, glyphs, into, intoGlyphs);
    }
}

struct PanelSearch {
    const std::set<const Node2D*>& texts;
    double x, y;
    Box found;
    bool any = false;

    // The text stands on the sprite when its centre is well inside it: a caption hung over a
    // picture's edge on purpose is not in that picture.
    bool under(const Box& b) const {
        const double mx = (b.right - b.left) / 10, my = (b.bottom - b.top) / 10;
        return x >= b.left + mx && x <= b.right - mx && y >= b.top + my && y <= b.bottom - my;
    }
    // Every drawn sprite of the subtree in drawing order; the last one under the point wins.
    void visit(const Node2D& node) {
        if (texts.count(&node) || !node.visible() || node.alpha() <= 0.01) return;
        if (auto* sprite = const_cast<Node2D&>(node).asSprite2D()) {
            Box b;
            if (spriteBox(*sprite, b) && under(b)) {
                found = b;
                any = true;
            }
        }
        for (const auto& child : node.children()) visit(*child);
    }
    // Up the tree from a text's node: what is drawn before the text's branch at each level, then
    // the level's own node; no further than the text's own entity and the group it sits in, as
    // what another layer drew below (a screen under an overlay) is no panel of the text.
    void below(const Node2D* node) {
        const Node2D* branch = node;
        int levels = 0;
        for (const Node2D* level = node->parent(); level && !any && levels < 3; level = level->parent(), ++levels) {
            for (const auto& child : level->children()) {
                if (child.get() == branch) break;
                visit(*child);
            }
            if (!any && level->parent()) {
                if (auto* sprite = const_cast<Node2D*>(level)->asSprite2D()) {
                    Box b;
                    if (spriteBox(*sprite, b) && under(b)) {
                        found = b;
                        any = true;
                    }
                }
            }
            if (dynamic_cast<const vexo::display::Scene2D*>(level)) break;
            branch = level;
        }
    }
};

// The texts packed into the pictures that the scene draws (popups, help, credits, shop rows),
// each as a placed text. Its panel is the rest of its frame's ink when the frame draws more than
// the text, else what is drawn beneath it, found as for the bitmap texts.
void addPictureTexts(const PlayDriver& play, std::vector<PlacedText>& placed, const std::set<const Node2D*>& textNodes) {
    auto& cache = morvo::core::TextureCollector::getInstance();
    std::vector<std::pair<const void*, std::string>> sheets;
    for (const auto& sheet : vexo::morvo::MovieClipPacker::sheetsWithTexts())
        if (cache.hasTexture(sheet)) sheets.emplace_back(cache.getTexture(sheet).get(), sheet);
    if (sheets.empty() || !play.hasStage() || !play.stage().scene()) return;

    std::vector<const Sprite2D*> sprites;
    const std::function<void(const Node2D&)> collect = [&](const Node2D& node) {
        if (!node.visible() || node.alpha() <= 0.01) return;
        if (auto* sprite = const_cast<Node2D&>(node).asSprite2D()) sprites.push_back(sprite);
        for (const auto& child : node.children()) collect(*child);
    };
    collect(*play.stage().scene());

    for (const Sprite2D* sprite : sprites) {
        const auto& sheet = sprite->spriteSheet();
        const auto& texture = sprite->texture();
        if (!sheet || !texture || !texture->bitmap) continue;
        const auto found = std::find_if(sheets.begin(), sheets.end(), [&](const auto& s) { return s.first == texture.get(); });
        if (found == sheets.end()) continue;
        const auto r = sheet->getDimensionForFrame();
        if (r.width <= 0 || r.height <= 0) continue;
        const double hw = static_cast<int>(sheet->spriteWidth()) >> 1, hh = static_cast<int>(sheet->spriteHeight()) >> 1;
        const auto o = sheet->getOffsetForFrame();
        const auto part = [&](double x0, double y0, double x1, double y1) {
            return quadPart(*sprite, hw, hh, o.x, o.y, x0 / r.width, y0 / r.height, x1 / r.width, y1 / r.height);
        };
        for (const auto& packed : vexo::morvo::MovieClipPacker::packedTexts(found->second)) {
            if (sheet->getIndexForFrame(packed.frame) != sheet->frame()) continue;
            const Box box = part(packed.box.x, packed.box.y, packed.box.right(), packed.box.bottom());
            PlacedText p;
            p.text = packed.text;
            p.box = box;
            p.glyphs = {box};
            // The frame's own ink, a few pixels clear of the text: the panel the text was laid on.
            const auto& picture = *texture->bitmap;
            const auto bytes = picture.bytes();
            constexpr double CLEAR = 3;
            double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            int inked = 0;
            for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(picture.height(), static_cast<int>(r.y + r.height)); ++y) {
                for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(picture.width(), static_cast<int>(r.x + r.width)); ++x) {
                    if (bytes[(static_cast<std::size_t>(y) * picture.width() + x) * 4 + 3] < 64) continue;
                    const double fx = x - r.x, fy = y - r.y;
                    if (fx > packed.box.x - CLEAR && fx < packed.box.right() + CLEAR && fy > packed.box.y - CLEAR &&
                        fy < packed.box.bottom() + CLEAR)
                        continue;
                    if (inked++ == 0) {
                        x0 = fx, y0 = fy, x1 = fx + 1, y1 = fy + 1;
                    } else {
                        x0 = std::min(x0, fx), y0 = std::min(y0, fy), x1 = std::max(x1, fx + 1), y1 = std::max(y1, fy + 1);
                    }
                }
            }
            if (inked > 50) {
                p.panel = part(x0, y0, x1, y1);
                p.hasPanel = true;
            } else {
                std::set<const Node2D*> skip = textNodes;
                skip.insert(sprite);
                PanelSearch search{skip, (p.box.left + p.box.right) / 2, (p.box.top + p.box.bottom) / 2, {}, false};
                search.below(sprite);
                p.panel = search.found;
                p.hasPanel = search.any;
            }
            placed.push_back(std::move(p));
        }
    }
}

}  // namespace

// Glyph by glyph, so that two lines of a turned panel, whose boxes overlap, are told apart.
bool glyphsOverlap(const PlacedText& a, const PlacedText& b) {
    if (!overlap(a.box, b.box)) return false;
    const bool together = a.parent && a.parent == b.parent;
    for (const auto& ga : together ? a.parentGlyphs : a.glyphs)
        for (const auto& gb : together ? b.parentGlyphs : b.glyphs)
            if (overlap(ga, gb)) return true;
    return false;
}

bool spriteInk(const Node2D& node, Box& out) {
    auto* sprite = const_cast<Node2D&>(node).asSprite2D();
    return sprite && spriteBox(*sprite, out);
}

std::vector<PlacedText> placedTexts(const PlayDriver& play) {
    std::vector<std::pair<const Node2D*, std::string>> roots;
    for (const auto& e : play.entities()) {
        if (const auto* line = dynamic_cast<const morvo::core::TextFieldEntity*>(e.get())) {
            roots.emplace_back(line->field().get(), line->text());
        } else if (const auto* lines = dynamic_cast<const morvo::core::MultiLineTextFieldEntity*>(e.get())) {
            if (lines->view()) roots.emplace_back(lines->view().get(), lines->text());
        }
    }
    std::set<const Node2D*> textNodes;
    for (const auto& [node, text] : roots) textNodes.insert(node);

    std::vector<PlacedText> placed;
    for (const auto& [node, text] : roots) {
        if (!drawn(*node) || text.find_first_not_of(" \n") == std::string::npos) continue;
        PlacedText p;
        p.text = text;
        bool any = false;
        p.parent = node->parent();
        glyphBox(*node, p.box, any, p.glyphs, p.parent, &p.parentGlyphs);
        if (!any) continue;
        PanelSearch search{textNodes, (p.box.left + p.box.right) / 2, (p.box.top + p.box.bottom) / 2, {}, false};
        search.below(node);
        p.panel = search.found;
        p.hasPanel = search.any;
        placed.push_back(std::move(p));
    }
    addPictureTexts(play, placed, textNodes);
    return placed;
}

std::vector<std::string> textsOutsidePanels(const PlayDriver& play, const std::string& screen,
                                            const std::string& language) {
    std::vector<std::string> faults;
    const auto show = [](const Box& b) {
        char text[96];
        std::snprintf(text, sizeof text, "(%.1f, %.1f)-(%.1f, %.1f)", b.left, b.top, b.right, b.bottom);
        return std::string(text);
    };
    const auto placed = placedTexts(play);
    for (const auto& p : placed) {
        // A design unit of slack: glyph cells and panels are whole pixels of the smaller density.
        if (p.hasPanel && !p.panel.contains(p.box, 1.0))
            faults.push_back(screen + " [" + language + "]: \"" + p.text + "\" at " + show(p.box) +
                             " is not inside its panel " + show(p.panel));
    }
    return faults;
}

std::vector<std::string> textsRunningIntoEachOther(const PlayDriver& play, const std::string& screen,
                                                   const std::string& language) {
    std::vector<std::string> faults;
    const auto placed = placedTexts(play);
    // A text and its own shadow say the same.
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            if (placed[i].text != placed[j].text && glyphsOverlap(placed[i], placed[j]))
                faults.push_back(screen + " [" + language + "]: \"" + placed[i].text + "\" runs into \"" +
                                 placed[j].text + "\"");
    return faults;
}

}  // namespace e2e
