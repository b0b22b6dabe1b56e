#include "text_bounds.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>

#include "e2e/driver/play_driver.hpp"
#include "morvo/core/entities/multi_line_text_field_entity.hpp"
#include "morvo/core/entities/text_field_entity.hpp"
#include "platform/picture/picture.hpp"
#include "vexo/display/scene2d.hpp"
#include "vexo/display/sprite2d.hpp"
#include "vexo/materials/texture/a_sprite_sheet_base.hpp"
#include "vexo/materials/texture/texture2d.hpp"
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
bool spriteBox(const Sprite2D& sprite, Box& out) {
    const double ratio = vexo::morvo::VexoConfig::ASSET_DPI_RATIO;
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
    bool first = true;
    for (double u : {u0, u1}) {
        for (double v : {v0, v1}) {
            const auto p = sprite.localToGlobal({ratio * (ox - hw + 2 * hw * u), ratio * (oy - hh + 2 * hh * v)});
            if (first) out = {p.x, p.y, p.x, p.y};
            out.left = std::min(out.left, p.x);
            out.right = std::max(out.right, p.x);
            out.top = std::min(out.top, p.y);
            out.bottom = std::max(out.bottom, p.y);
            first = false;
        }
    }
    return true;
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
void glyphBox(const Node2D& node, Box& box, bool& any) {
    for (const auto& child : node.children()) {
        if (!child->visible() || child->alpha() <= 0.01) continue;
        if (auto* sprite = const_cast<Node2D&>(*child).asSprite2D()) {
            Box b;
            if (sprite->spriteSheet() && sprite->spriteSheet()->frame() != 0 && spriteBox(*sprite, b)) unite(box, b, any);
        }
        glyphBox(*child, box, any);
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
};

}  // namespace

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
        PlacedText p{text, {}, {}, false};
        bool any = false;
        glyphBox(*node, p.box, any);
        if (!any) continue;
        PanelSearch search{textNodes, (p.box.left + p.box.right) / 2, (p.box.top + p.box.bottom) / 2, {}, false};
        // Up the tree: what is drawn before the text's branch at each level, then the level's own node.
        // Up the tree, no further than the text's own entity and the group it sits in: what
        // another layer drew below (a screen under an overlay) is no panel of the text.
        const Node2D* branch = node;
        int levels = 0;
        for (const Node2D* level = node->parent(); level && !search.any && levels < 3; level = level->parent(), ++levels) {
            for (const auto& child : level->children()) {
                if (child.get() == branch) break;
                search.visit(*child);
            }
            if (!search.any && level->parent()) {
                if (auto* sprite = const_cast<Node2D*>(level)->asSprite2D()) {
                    Box b;
                    if (spriteBox(*sprite, b) && search.under(b)) {
                        search.found = b;
                        search.any = true;
                    }
                }
            }
            if (dynamic_cast<const vexo::display::Scene2D*>(level)) break;
            branch = level;
        }
        p.panel = search.found;
        p.hasPanel = search.any;
        placed.push_back(std::move(p));
    }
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
    for (const auto& p : placedTexts(play)) {
        // A design unit of slack: glyph cells and panels are whole pixels of the smaller density.
        if (p.hasPanel && !p.panel.contains(p.box, 1.0))
            faults.push_back(screen + " [" + language + "]: \"" + p.text + "\" at " + show(p.box) +
                             " is not inside its panel " + show(p.panel));
    }
    return faults;
}

}  // namespace e2e
