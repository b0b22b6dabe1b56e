/*
 * Checks how a TextureAtlas steps through named animations and turns its frames into texture
 * coordinates. makeSheet writes a descriptor from a frame list and has the parser read it back, so
 * writer, parser and atlas are exercised together. update() takes an absolute time in seconds,
 * which the atlas compares with its own last time before moving the current frame. A sheet and its
 * clones share frames, animations and cached rectangles, while position and timing belong to each
 * one.
 */
#include "vexo/materials/texture/texture_atlas.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/error.hpp"
#include "vexo/materials/texture/parser/atlas_descriptor_writer.hpp"
#include "vexo/materials/texture/parser/texture_packer_parser.hpp"

namespace vexo::materials::texture {
namespace {

using parser::DescriptorFrame;

// Four frames: walk_0..walk_2 and a still frame, in a 256 x 128 sheet.
std::shared_ptr<TextureAtlas> makeSheet(double sheetW = 256, double sheetH = 128, bool inset = false) {
    const std::vector<DescriptorFrame> frames = {
        {"walk_0", {10, 20, 30, 40}, {1, 2}, {}},
        {"walk_1", {40, 0, 20, 30}, {0, 0}, {}},
        {"walk_2", {60, 0, 75, 40}, {3, -2}, {}},
        {"still", {0, 64, 64, 64}, {0, 0}, {}},
    };
    parser::TexturePackerParser p;
    // The 20 is the frame rate, so one frame lasts 0.05 s.
    auto sheet = std::make_shared<TextureAtlas>(sheetW, sheetH, parser::AtlasDescriptorWriter::write(frames), p, 20,
                                                inset);
    // Both animations cover the same three frames, one by name and one by index; the last argument
    // decides whether they loop.
    sheet->addAnimation("walk", std::vector<std::string>{"walk_0", "walk_1", "walk_2"}, true);
    sheet->addAnimation("once", std::vector<unsigned>{0, 1, 2}, false);
    return sheet;
}

TEST(TextureAtlas, ParseShowsFrameZero) {
    auto sheet = makeSheet();
    EXPECT_EQ(sheet->totalFrames(), 4u);
    EXPECT_EQ(sheet->frame(), 0u);
    EXPECT_EQ(sheet->spriteWidth(), 30);
    EXPECT_EQ(sheet->spriteHeight(), 40);
    EXPECT_EQ(sheet->getOffsetForFrame(), (geom::Point{1, 2}));
    EXPECT_EQ(sheet->getDimensionForFrame(2), (geom::Rectangle{60, 0, 75, 40}));
}

TEST(TextureAtlas, MovesAtMostOneFrameAndDropsTheRest) {
    auto clone = makeSheet()->clone();
    clone->playAnimation("walk");
    // At 20 frames a second, 0.03125 s is 0.625 of a frame and does not advance, while 0.0625 s is
    // 1.25 frames and does. From there 0.04 s is 0.8 of a frame, which would pass 1 if the spare
    // 0.25 had been kept.
    const double steps[] = {0, 0.03125, 0.0625, 0.1025, 1.1025};
    const unsigned frames[] = {0, 0, 1, 1, 2};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        clone->update(steps[i]);
        // At 0.1025 the quarter frame beyond 0.0625 was dropped, so no second advance yet;
        // after a one-second stall the sheet moves one frame, not twenty.
        EXPECT_EQ(clone->frame(), frames[i]) << "t=" << steps[i];
    }
}

TEST(TextureAtlas, LoopsOrStopsOnTheLastFrame) {
    auto sheet = makeSheet();
    int finished = 0;
    sheet->addEventListener(SpriteSheetAnimationEvent::ANIMATION_FINISHED,
                            [&](const SpriteSheetAnimationEvent&) { ++finished; });
    sheet->playAnimation("walk", 0, false, true);
    // A whole second is far longer than a frame, so each update moves one step: 1, 2, then back to
    // 0.
    for (int i = 1; i <= 3; ++i) sheet->update(i);
    EXPECT_EQ(sheet->frame(), 0u);  // back to the start
    EXPECT_EQ(finished, 2);         // on the last frame and at the wrap

    finished = 0;
    sheet->playAnimation("once", 0, false, true);
    // Five updates but two moves, 0 to 1 to 2; the other three stay on the last frame and raise no
    // further event.
    for (int i = 4; i <= 8; ++i) sheet->update(i);
    EXPECT_EQ(sheet->frame(), 2u);
    EXPECT_EQ(finished, 1);  // once only
}

TEST(TextureAtlas, PlayAnimationRules) {
    auto sheet = makeSheet();
    sheet->playAnimation("walk", 1);
    EXPECT_EQ(sheet->frame(), 1u);
    sheet->playAnimation("nothing");
    EXPECT_EQ(sheet->activeAnimation(), sheet->animations()->at("walk"));
    EXPECT_EQ(sheet->frame(), 1u);
    sheet->playAnimation("walk", 2);  // active, no restart: keeps its place
    EXPECT_EQ(sheet->frame(), 1u);
    sheet->playAnimation("walk", 2, true);
    EXPECT_EQ(sheet->frame(), 2u);
    sheet->stopCurrentAnimation();
    sheet->update(50);
    EXPECT_EQ(sheet->frame(), 2u);
}

TEST(TextureAtlas, RefusesWhatWouldReadPastTheEnd) {
    auto sheet = makeSheet();
    sheet->frame(3);
    // Cleared by hand so that a later change to the flag can be seen.
    sheet->frameUpdated = false;
    sheet->frame(4);  // beyond the list: ignored
    EXPECT_EQ(sheet->frame(), 3u);
    EXPECT_FALSE(sheet->frameUpdated);
    sheet->frame(3);  // unchanged: flag untouched
    EXPECT_FALSE(sheet->frameUpdated);

    // The animation has positions 0 to 2, so a start at 3 raises and leaves nothing active.
    EXPECT_THROW(sheet->playAnimation("walk", 3), platform::Error);
    EXPECT_EQ(sheet->activeAnimation(), nullptr);
    EXPECT_THROW(sheet->addAnimation("empty", std::vector<unsigned>{}, true), platform::Error);

    // A sheet with no frames answers without reading any.
    TextureAtlas empty(64, 64, 20);
    EXPECT_EQ(empty.getUVRectForFrame(64, 64), geom::Rectangle{});
    EXPECT_EQ(empty.getOffsetForFrame(), geom::Point{});
}

TEST(TextureAtlas, UnknownNamesShowFrameZero) {
    auto sheet = makeSheet();
    EXPECT_EQ(sheet->getIndexForFrame("missing"), 0u);
    // The names resolve to frames 2 and 0, so position 1 shows frame 0 and position 0 shows frame
    // 2.
    sheet->addAnimation("mixed", std::vector<std::string>{"walk_2", "missing"}, true);
    sheet->setFrameByAnimationName("mixed", 1);
    EXPECT_EQ(sheet->frame(), 0u);
    sheet->setFrameByAnimationName("mixed", 0);
    EXPECT_EQ(sheet->frame(), 2u);
}

TEST(TextureAtlas, UVRectangles) {
    struct Case {
        double sheetW, sheetH;
        bool inset;
        geom::Rectangle expected;
    };
    // The inset takes half a pixel from each side: 10 becomes 10.5 and a width of 30 becomes 29. A
    // 200 x 100 sheet is shifted by (256 - 200) / 2 = 28 and (128 - 100) / 2 = 14; for 253 x 125
    // the shift of 1.5 is cut to 1.
    const Case cases[] = {
        {256, 128, true, {10.5 / 256, 20.5 / 128, 29.0 / 256, 39.0 / 128}},
        {256, 128, false, {10.0 / 256, 20.0 / 128, 30.0 / 256, 40.0 / 128}},
        {200, 100, false, {(10.0 + 28) / 256, (20.0 + 14) / 128, 30.0 / 256, 40.0 / 128}},  // sheet centred
        {253, 125, false, {(10.0 + 1) / 256, (20.0 + 1) / 128, 30.0 / 256, 40.0 / 128}},    // at whole pixels
    };
    for (const Case& c : cases) {
        auto sheet = makeSheet(c.sheetW, c.sheetH, c.inset);
        EXPECT_EQ(sheet->getUVRectForFrame(256, 128), c.expected) << c.sheetW << " inset " << c.inset;
    }
}

TEST(TextureAtlas, ClonesShareDataAndKeepTheirOwnTiming) {
    auto sheet = makeSheet();
    sheet->playAnimation("walk");
    sheet->update(1);
    auto clone = sheet->clone();
    EXPECT_EQ(clone->frame(), 1u);
    EXPECT_TRUE(clone->frameUpdated);
    EXPECT_EQ(clone->activeAnimation(), sheet->activeAnimation());

    clone->update(0);  // otime 0: no advance, shows the frame at its own position 0
    EXPECT_EQ(clone->frame(), 0u);
    clone->update(2);
    EXPECT_EQ(clone->frame(), 1u);
    EXPECT_EQ(sheet->frame(), 1u);

    // The texture-rectangle cache is shared: the clone sees the source's first answer.
    sheet->frame(3);
    const geom::Rectangle first = sheet->getUVRectForFrame(256, 128);
    clone->frame(3);
    // A size of 999 x 999 would give other fractions, so equality shows that the arguments are
    // ignored once the frame's rectangle is stored.
    EXPECT_EQ(clone->getUVRectForFrame(999, 999), first);

    // Disposing a clone must leave the shared frames and animations to the source.
    clone->dispose();
    EXPECT_EQ(sheet->totalFrames(), 4u);
    EXPECT_EQ(sheet->animations()->size(), 2u);
}

}  // namespace
}  // namespace vexo::materials::texture
