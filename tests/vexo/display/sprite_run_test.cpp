#include "vexo/display/sprite_run.hpp"

#include <gtest/gtest.h>

#include <string>

#include "vexo/display/sprite2d.hpp"
#include "vexo/display/sprite2d_batch.hpp"
#include "vexo/materials/blend_mode_presets.hpp"
#include "vexo/materials/sprite2d_batch_material.hpp"
#include "vexo/morvo/materials/opaque_material.hpp"
#include "vexo/support/sprite_fixture.hpp"

namespace vexo::display {
namespace {

class SpriteRunTest : public testing::SpriteFixture {
protected:
    void SetUp() override {
        SpriteFixture::SetUp();
        atlas = sheet(256, 256, {{"a", {0, 0, 20, 30}, {10, 15}, {}}, {"b", {32, 0, 16, 16}, {0, 0}, {}}});
        sheetTexture = texture(256, 256);
        root = std::make_shared<Node2D>();
        globals.set(SpriteRun::enabled, true);
    }

    // The node drawn afresh with every sprite by its own material, runs switched back on after.
    void drawAlone(Node2D& node) {
        ::testsupport::ScopedGlobals alone;
        alone.set(SpriteRun::enabled, false);
        gpu.clearRecords();
        drawFrame(node);
    }

    // A sprite drawn by its own material, cut from the sheet.
    std::shared_ptr<Sprite2D> lone(const std::shared_ptr<materials::texture::Texture2D>& t, const char* frame = "a") {
        auto s = std::make_shared<Sprite2D>(t);
        s->setSpriteSheet(atlas->clone());
        s->setFrameByName(frame);
        root->addChild(s);
        return s;
    }

    // Children of the root from letters: p plain, t tinted, x another texture, h hidden, c with a
    // child of its own, o opaque material, a additive blend, n without a sheet, m masked.
    void build(const std::string& layout) {
        for (char k : layout) {
            auto s = lone(k == 'x' ? texture(64, 64) : sheetTexture);
            switch (k) {
                case 't': s->setTint(0xFF8000); break;
                case 'h': s->setVisible(false); break;
                case 'c': s->addChild(std::make_shared<Sprite2D>(sheetTexture)); break;
                case 'o': s->setMaterial(std::make_unique<vexo::morvo::materials::OpaqueMaterial>()); break;
                case 'a': s->blendMode = &materials::BlendModePresets::ADD_PREMULTIPLIED_ALPHA; break;
                case 'n': s->setSpriteSheet(nullptr); break;
                case 'm': {
                    auto mask = std::make_shared<Sprite2D>(texture(16, 16));
                    s->setMask(mask);
                    break;
                }
                default: break;
            }
        }
    }

    std::vector<unsigned> spritesPerDraw() const {
        std::vector<unsigned> r;
        for (const auto& d : gpu.draws()) r.push_back(d.numTriangles() / 2);
        return r;
    }

    std::shared_ptr<materials::texture::TextureAtlas> atlas;
    std::shared_ptr<materials::texture::Texture2D> sheetTexture;
    std::shared_ptr<Node2D> root;
};

TEST_F(SpriteRunTest, NeighboursOfOneSheetDrawnPlainShareADraw) {
    struct Case {
        const char* layout;
        std::vector<unsigned> draws;
    };
    const Case cases[] = {
        {"ppp", {3}},
        {"p", {1}},
        {"ptp", {1, 1, 1}},     // the tinted one draws alone, with its own colours
        {"pxp", {1, 1, 1}},     // another texture between
        {"phhp", {2}},          // hidden siblings draw nothing and do not part the run
        {"pcp", {1, 1, 1, 1}},  // a sprite with children keeps its subtree's order
        {"pop", {3}},           // the opaque material draws plain too
        {"pap", {1, 1, 1}},     // another blend
        {"pnp", {1, 1, 1}},     // no sheet: placed by the whole texture
        {"pmp", {1, 1, 1}},     // the mask material samples a second texture
        {"pppppppppppppppppppp", {18, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        root = std::make_shared<Node2D>();
        build(c.layout);
        gpu.clearRecords();
        drawFrame(*root);
        EXPECT_EQ(spritesPerDraw(), c.draws);
        EXPECT_EQ(stats.totalDrawCalls, static_cast<int>(c.draws.size()));
    }
}

// Each sprite of a run gets the matrix and texture rectangle its own material would have sent,
// with the same texture, sampling and blend, drawn by a program that samples the texel alone.
TEST_F(SpriteRunTest, ARunPlacesEachSpriteAsItsOwnDrawWould) {
    morvo::VexoConfig::ASSET_DPI_RATIO = 1.625;
    root->setPosition(30, 12);
    root->setRotation(8);
    auto a = lone(sheetTexture, "a");
    auto b = lone(sheetTexture, "b");
    auto c = lone(sheetTexture, "a");
    a->setPosition(100, 50);
    b->setPosition(400, 300);
    b->setScaleX(-1.5);
    b->setRotation(33);
    b->setPivot(geom::Point{4, -6});
    c->setPosition(700, 90);
    c->setScaleY(0.25);

    const auto compare = [&] {
        drawAlone(*root);
        ASSERT_EQ(gpu.draws().size(), 3u);
        const auto alone = gpu.draws();
        gpu.clearRecords();
        drawFrame(*root);
        ASSERT_EQ(gpu.draws().size(), 1u);
        const auto& run = gpu.draws()[0];
        EXPECT_EQ(stats.totalTris, 6);
        EXPECT_EQ(gpu.program(run.state.program).fragmentSource.find("vMultipliers +"), std::string::npos);
        EXPECT_EQ(gpu.program(run.state.program).vertexSource,
                  std::string(materials::Sprite2DBatchMaterial::VERTEX_SHADER));
        for (unsigned j = 0; j < 3; ++j) {
            SCOPED_TRACE(j);
            for (unsigned r = 0; r < 4; ++r) EXPECT_EQ(run.vc(7 * j + r), alone[j].vc(r));
            EXPECT_EQ(run.vc(7 * j + 6), alone[j].vc(4));
            EXPECT_EQ(run.state.textures[0].texture, alone[j].state.textures[0].texture);
            EXPECT_EQ(run.state.textures[0].sampler, alone[j].state.textures[0].sampler);
            EXPECT_EQ(run.state.blendSource, alone[j].state.blendSource);
            EXPECT_EQ(run.state.blendDestination, alone[j].state.blendDestination);
        }
    };
    compare();
    // What changes between frames reaches the run as it reaches the sprites' own draws.
    b->setX(410);
    a->setFrameByName("b");
    root->setY(20);
    compare();
}

// In a scene's walk the last plain run of a draw stays open: lone sprites of its sheet drawn next,
// under another parent too, join it, as long as nothing else is drawn between.
TEST_F(SpriteRunTest, LoneSpritesNextInTheWalkJoinTheRunBeforeThem) {
    struct Case {
        const char* before;  // the first parent's children (a batch of the sheet when it starts with 'B')
        const char* after;   // the next parent's
        std::vector<unsigned> draws;
    };
    const Case cases[] = {
        {"p", "pp", {3}},
        {"B17", "pp", {18, 1}},  // the run fills, then another starts
        {"Bt", "p", {1, 1}},     // a tinted run is not kept open
        {"B", "pp", {3}},
        {"p", "xp", {1, 1, 1}},  // another texture between: the held run went out first
        {"p", "tp", {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " | " + c.after);
        auto scene = std::make_shared<Node2D>();
        if (c.before[0] == 'B') {
            auto batch = std::make_shared<Sprite2DBatch>(sheetTexture);
            batch->setSpriteSheet(atlas);
            const int plain = c.before[1] == '1' ? 17 : 1;
            for (int k = 0; k < plain; ++k) batch->addChild(std::make_shared<Sprite2D>());
            if (c.before[1] == 't') batch->children().back()->setTint(0x8080FF);
            scene->addChild(batch);
        } else {
            root = std::make_shared<Node2D>();
            build(c.before);
            scene->addChild(root);
        }
        root = std::make_shared<Node2D>();
        build(c.after);
        scene->addChild(root);
        gpu.clearRecords();
        {
            const platform::gpu::Context::HoldingScope walk(gpu);
            drawFrame(*scene);
        }
        EXPECT_EQ(spritesPerDraw(), c.draws);
        EXPECT_EQ(stats.totalDrawCalls, static_cast<int>(c.draws.size()));
        if (c.draws.size() == 1) {
            // Each sprite placed as its own draw would place it.
            const auto joined = gpu.draws()[0];
            drawAlone(*scene);
            ASSERT_EQ(gpu.draws().size(), 3u);
            for (unsigned j = 1; j < 3; ++j) {
                for (unsigned r = 0; r < 4; ++r) EXPECT_EQ(joined.vc(7 * j + r), gpu.draws()[j].vc(r));
            }
        }
    }
}

TEST_F(SpriteRunTest, ARunIsMadeAgainOnANewDevice) {
    build("ppp");
    drawFrame(*root);
    loseDevice();
    root->handleDeviceLoss();
    gpu.clearRecords();
    drawFrame(*root);
    ASSERT_EQ(spritesPerDraw(), (std::vector<unsigned>{3}));
    const auto& d = gpu.draws()[0];
    EXPECT_TRUE(gpu.isCurrent(d.state.program.generation));
    EXPECT_TRUE(gpu.isCurrent(d.state.textures[0].texture.generation));
    EXPECT_TRUE(gpu.isCurrent(d.indices.generation));
    EXPECT_EQ(gpu.repeatedDisposals(), 0u);
    root->dispose();
    EXPECT_EQ(gpu.repeatedDisposals(), 0u);
}

}  // namespace
}  // namespace vexo::display
