/*
 * Puts cells, the centre button and the spare block on the recording stage and drives them by
 * direct calls, by messages and by pointer events. Results are read back from three places: the
 * message log, the sprites' frames, alpha and colour offsets, and the number model behind the
 * views. Looks that are tweened need stepSeconds() before they are checked, while model values and
 * messages are checked straight after the call. The spare-block tests add a code, a browser over
 * its two outer rings and a detector whose enabled flag decides whether taps count.
 */
#include "game/entities/number_entity.hpp"

#include <gtest/gtest.h>

#include "entity_fixture.hpp"
#include "game/entities/center_button_entity.hpp"
#include "game/entities/number_entity_browser.hpp"
#include "game/entities/sup_number_entity.hpp"
#include "game/dorvel_message.hpp"
#include "game/model/bonus_type.hpp"
#include "game/model/code_data.hpp"
#include "game/model/ring_data.hpp"
#include "game/tools/message_sink.hpp"

namespace game::entities {
namespace {

using game::DorvelMessage;

// Fills the sink argument of the detector's constructor and drops whatever is sent to it, so the
// messages counted in these tests come through the stage's messenger.
class NullSink : public tools::MessageSink {
public:
    void sendMessage(std::string_view, const std::any&) override {}
};

class NumberEntityTest : public testing::EntityFixture {
protected:
    // The base set-up has to run first because cloud() creates its entity on the stage. The hear()
    // call must come before a test acts, since heard() counts entries already written to the log.
    void SetUp() override {
        EntityFixture::SetUp();
        items = cloud("gameItem");
        hear({DorvelMessage::NUMBER_EXPLODE, DorvelMessage::SUP_NUMBER_SWAP_COMPLETE});
    }
    // Makes a built cell with its node inside the shared cloud. Ring, cell count and type have to
    // name an existing picture, as they go into the frame name: ring 1 of 8 cells in type A asks
    // for "...TypeALV1p8".
    std::shared_ptr<NumberEntity> view(unsigned ring, unsigned cells, const char* type = "A") {
        auto v = stage->createEntity<NumberEntity>(type, ring, cells);
        items->cloud()->addChild(v->node2D());
        v->build();
        return v;
    }
    std::shared_ptr<morvo::core::Sprite2dCloudEntity> items;
};

TEST_F(NumberEntityTest, FrameNames) {
    struct Row {
        int value;
        std::string_view bonus;
        const char* frame;
    };
    // Without a bonus the frame is a sign letter and the magnitude, so -4 gives "m4" and zero
    // counts as positive, "p0". A bonus hides the value: 7 and -3 both show "x2".
    const Row rows[] = {{-4, model::BonusType::NONE, "m4"},     {12, model::BonusType::NONE, "p12"},
                        {0, model::BonusType::NONE, "p0"},      {7, model::BonusType::X2_NUMBER, "x2"},
                        {-3, model::BonusType::X2_NUMBER, "x2"}, {5, model::BonusType::MYST_NUMBER, "myst"}};
    auto v = view(1, 8);
    for (const Row& row : rows) {
        model::NumberData data(row.value, 0);
        data.setBonus(row.bonus);
        EXPECT_EQ(NumberEntity::frameNameFor(data), row.frame);
        v->setNumberData(&data);
        EXPECT_EQ(v->getSpriteName(), row.frame);
        EXPECT_TRUE(shows(*v->number()->sprite2D(), row.frame)) << row.frame;
    }
    // The name is put together as part, "Type" and type, "LV" and ring, "p" and cell count.
    // Background and reflection share the scheme and differ in the first word.
    EXPECT_EQ(NumberEntity::cellFrameName("background", "A", 1, 8), "backgroundTypeALV1p8");
    EXPECT_TRUE(shows(*v->background()->sprite2D(), "backgroundTypeALV1p8"));
    EXPECT_TRUE(shows(*v->reflect()->sprite2D(), "reflectTypeALV1p8"));
}

// A cell scores the first time it turns right, never again; ring 0 never scores.
TEST_F(NumberEntityTest, ExplodesOncePerCell) {
    struct Row {
        unsigned ring;
        std::vector<std::string_view> statuses;
        int explodes;
    };
    const Row rows[] = {
        {1, {"good"}, 1},
        {1, {"free", "good", "free", "good"}, 1},
        {2, {"good", "good"}, 1},
        {0, {"good", "free", "good"}, 0},
        {1, {"free", "free"}, 0},
    };
    for (const Row& row : rows) {
        // The log runs on through the whole test, so without this the second row would find two
        // explosions instead of one.
        log->clear();
        // A new cell for each row, because having scored is remembered by the cell itself. Ring 0
        // is built with 4 cells and the others with 8.
        auto v = view(row.ring, row.ring == 0 ? 4 : 8, row.ring == 2 ? "B" : "A");
        for (auto s : row.statuses) v->setStatus(s);
        EXPECT_EQ(heard(DorvelMessage::NUMBER_EXPLODE), row.explodes) << "ring " << row.ring;
        EXPECT_EQ(v->getStatus(), row.statuses.back());
    }
}

TEST_F(NumberEntityTest, LooksOfTheStates) {
    auto v = view(1, 8);
    const auto& bg = *v->background()->sprite2D();
    // The look of "good" is checked with no frame stepped, so it has to be in place when
    // setStatus() returns.
    v->setStatus("good");
    EXPECT_NEAR(bg.alpha(), 1, 1e-3);
    EXPECT_NEAR(bg.colorTransform().greenOffset, 0x6C, 1);  // olive 0x506C08
    EXPECT_NEAR(v->light()->sprite2D()->alpha(), 0.5, 1e-9);

    // Selection is laid over the status look and fades in, hence the wait. The status underneath
    // is kept, and unselect() below returns to it.
    v->select();
    stepSeconds(0.3);
    EXPECT_NEAR(bg.colorTransform().redOffset, 0xA7, 1);  // lime
    EXPECT_NEAR(v->reflect()->sprite2D()->alpha(), 1, 1e-3);

    // Hover changes nothing on a selected cell, and moving off keeps the selection.
    v->rollOver();
    v->rollOut();
    stepSeconds(0.7);
    EXPECT_NEAR(bg.colorTransform().redOffset, 0xA7, 1);
    EXPECT_TRUE(v->isSelected());

    // Checked without a step: the olive of "good" is back at once, unlike the lime, which was
    // given 0.3 s to arrive.
    v->unselect();  // back to the look of its status
    EXPECT_NEAR(bg.colorTransform().greenOffset, 0x6C, 1);
    v->setStatus("free");
    stepSeconds(0.3);
    EXPECT_FALSE(bg.visible());

    // The cell is now free, so its background was hidden; hovering must make it visible again as
    // well as tint it.
    v->rollOver();
    stepSeconds(0.7);
    EXPECT_NEAR(bg.colorTransform().redOffset, 0xDA, 1);
    EXPECT_NEAR(bg.alpha(), 1, 1e-3);

    v->hide();
    EXPECT_FALSE(v->number()->sprite2D()->visible());
    // The animation starts from a hidden number and does not show it at once: still invisible
    // after 0.05 s, fully shown and untinted after 4.75 s in total. A shorter second wait could
    // catch it midway.
    v->playRandomAnimation();
    stepSeconds(0.05);
    EXPECT_FALSE(v->number()->sprite2D()->visible());
    stepSeconds(4.7);
    EXPECT_NEAR(v->number()->sprite2D()->alpha(), 1, 1e-3);
    EXPECT_NEAR(v->number()->sprite2D()->colorTransform().redOffset, 0, 1e-6);
}

TEST_F(NumberEntityTest, CentreButtonClickTurnsTheSafe) {
    hear({DorvelMessage::TOGGLE_CODE_ROTATION});
    auto centre = stage->createEntity<CenterButtonEntity>();
    items->cloud()->addChild(centre->node2D());
    centre->build();
    // A second build() must add nothing, or the child count below would exceed five.
    centre->build();  // once only
    EXPECT_EQ(centre->node2D()->numChildren(), 5u);
    EXPECT_NEAR(centre->arrows()->sprite2D()->alpha(), 2, 1e-9);  // passed on unchanged
    // Hover, press and release outside reach the button as messages too, but must not turn the
    // safe; the count stays 0 until CLICK.
    for (const char* m : {CenterButtonEntity::OVER, CenterButtonEntity::PRESS, CenterButtonEntity::OUT})
        stage->getMessenger().sendMessage(m);
    EXPECT_EQ(heard(DorvelMessage::TOGGLE_CODE_ROTATION), 0);
    stage->getMessenger().sendMessage(CenterButtonEntity::CLICK);
    EXPECT_EQ(heard(DorvelMessage::TOGGLE_CODE_ROTATION), 1);
    EXPECT_EQ(centre->button()->sprite2D()->hitTestBound.width, 100);
}

// The level's clear ends every tween a cell or the centre button started.
TEST_F(NumberEntityTest, ClearEndsTheirTweens) {
    // No frame is stepped between starting the animations and clear(), so the tweens are still
    // under way when they have to be ended.
    auto v = view(1, 8);
    v->playRandomAnimation();
    v->rollOver();
    auto centre = stage->createEntity<CenterButtonEntity>();
    items->cloud()->addChild(centre->node2D());
    centre->build();
    centre->onOver();
    v->clear();
    centre->clear();
    using platform::tween::tweener;
    // The list holds addresses of the entities' own pointers, which the accessors return by
    // reference. That is why two dereferences are needed to reach the sprite the tweener is asked
    // about.
    for (const auto* s : {&v->number(), &v->background(), &v->reflect(), &v->light(), &centre->arrows(),
                          &centre->shadow(), &centre->buttonLight()}) {
        EXPECT_FALSE(tweener().isTweening(*(*s)->sprite2D()));
    }
}

TEST_F(NumberEntityTest, BrowserCountsAndServesTheRules) {
    auto code = std::make_shared<model::CodeData>();
    code->setCodeType("B");
    code->firstSubdivision = 4;
    code->generate();
    auto browser = std::make_shared<NumberEntityBrowser>();
    for (unsigned r = 0; r < 3; ++r) {
        const auto& ring = code->getRingAt(r);
        for (unsigned i = 0; i < ring.length(); ++i) {
            auto v = view(r, ring.length(), "B");
            // The view is given the address of the number inside the code, not a value, so the
            // code has to outlive the view.
            v->setNumberData(&ring.getNumberAt(i));
            browser->addNumberEntity(r, i, v);
        }
    }
    // The three rings hold 4 + 8 + 16 = 28 numbers. Passing true leaves out the 4 of ring 0, which
    // never score, and gives 24.
    EXPECT_EQ(browser->getAllNumberCount(), 28u);
    EXPECT_EQ(browser->getAllNumberCount(true), 24u);

    // The model is changed behind the view's back; refresh(1, 3) then makes that one cell take its
    // frame from the new value, 41 giving "p41".
    code->getRingAt(1).getNumberAt(3).setValue(41);
    browser->refresh(1, 3);
    EXPECT_EQ(browser->getNumberEntity(1, 3)->getSpriteName(), "p41");
    // A status set through the browser takes the same path as one set on the cell, so the first
    // "good" sends its explosion message here too.
    browser->setStatus(2, 5, "good");
    EXPECT_EQ(browser->getStatus(2, 5), "good");
    EXPECT_EQ(heard(DorvelMessage::NUMBER_EXPLODE), 1);
    // No ring 3 was added, and asking for it yields null rather than an error, so callers can
    // probe beyond the edge.
    EXPECT_EQ(browser->getNumberEntity(3, 0), nullptr);
}

// Joins the block to a real code, so that an exchange can be followed in the model, in the cell's
// view and in the block's own number.
class SpareTest : public NumberEntityTest {
protected:
    void SetUp() override {
        NumberEntityTest::SetUp();
        code = std::make_shared<model::CodeData>();
        code->setCodeType("B");
        code->firstSubdivision = 4;
        code->generate();
        browser = std::make_shared<NumberEntityBrowser>();
        // Starts at ring 1: the centre ring gets no views here, and the tests use cells of rings 1
        // and 2.
        for (unsigned r = 1; r < 3; ++r) {
            const auto& ring = code->getRingAt(r);
            for (unsigned i = 0; i < ring.length(); ++i) {
                auto v = view(r, ring.length(), "B");
                v->setNumberData(&ring.getNumberAt(i));
                browser->addNumberEntity(r, i, v);
            }
        }
        // The block receives a raw pointer to this number. The fixture keeps the owner, which lets
        // tests read the outcome of an exchange from spare directly.
        spare = std::make_shared<model::NumberData>(42, 0);
        block = stage->createEntity<SupNumberEntity>("B", 2, 16);
        items->cloud()->addChild(block->node2D());
        block->build();
        block->numberEntityBrowser = browser;
        block->setNumberData(spare.get());
        block->setStatus(NumberEntity::STATUS_SUP);
        detector = std::make_shared<tools::MouseCodeDetector>(code, vexo::geom::Point{650, 384}, sink);
        block->mouseCodeDetector = detector;
    }
    // Sends the block's click message straight to the messenger. This passes by the hit test on
    // its rectangle, but the detector's enabled flag still applies.
    void tapBlock() { stage->getMessenger().sendMessage(block->clickMessage()); }
    int cellValue(unsigned ring, unsigned cell) { return code->getRingAt(ring).getNumberAt(cell).getValue(); }

    std::shared_ptr<model::CodeData> code;
    std::shared_ptr<NumberEntityBrowser> browser;
    std::shared_ptr<model::NumberData> spare;
    std::shared_ptr<SupNumberEntity> block;
    NullSink sink;
    std::shared_ptr<tools::MouseCodeDetector> detector;
};

TEST_F(SpareTest, ExchangesWithAnOuterCellInEitherOrder) {
    const int outer = cellValue(2, 5);
    tapBlock();
    EXPECT_TRUE(block->isBlockSelected());
    // With the block already selected, choosing an outer cell completes the exchange: the cell
    // takes 42, the spare takes the cell's old value, and the block is deselected.
    block->selectCodeNumber(2, 5);
    EXPECT_EQ(cellValue(2, 5), 42);
    EXPECT_EQ(spare->getValue(), outer);
    EXPECT_EQ(block->getSpriteName(), NumberEntity::frameNameFor(*spare));
    EXPECT_EQ(browser->getNumberEntity(2, 5)->getSpriteName(), "p42");
    EXPECT_EQ(heard(DorvelMessage::SUP_NUMBER_SWAP_COMPLETE), 1);
    EXPECT_FALSE(block->isBlockSelected());

    // Cell first, then the block.
    const int other = cellValue(2, 9);
    // The block is not selected now, so the choice is only remembered and the count stays at 1
    // until the tap. Cell 9 then receives what cell 5 held before, as the spare carried it.
    block->selectCodeNumber(2, 9);
    EXPECT_EQ(heard(DorvelMessage::SUP_NUMBER_SWAP_COMPLETE), 1);
    tapBlock();
    EXPECT_EQ(cellValue(2, 9), outer);
    EXPECT_EQ(spare->getValue(), other);
    EXPECT_EQ(heard(DorvelMessage::SUP_NUMBER_SWAP_COMPLETE), 2);
    // Moving numbers scores nothing by itself; an explosion needs a cell to be given the status
    // "good".
    EXPECT_EQ(heard(DorvelMessage::NUMBER_EXPLODE), 0);
}

TEST_F(SpareTest, MarksTravelWithTheValue) {
    spare->setBonus(model::BonusType::MYST_NUMBER);
    tapBlock();
    block->selectCodeNumber(2, 0);
    EXPECT_EQ(code->getRingAt(2).getNumberAt(0).getBonus(), model::BonusType::MYST_NUMBER);
    EXPECT_EQ(browser->getNumberEntity(2, 0)->getSpriteName(), "myst");
    EXPECT_EQ(spare->getBonus(), model::BonusType::NONE);
}

TEST_F(SpareTest, AnInnerCellOrASecondTapDeselectsTheBlock) {
    const int inner = cellValue(1, 2);
    tapBlock();
    // Ring 1 is not open to exchange: the choice ends the block's selection and leaves both values
    // as they were.
    block->selectCodeNumber(1, 2);
    EXPECT_FALSE(block->isBlockSelected());
    EXPECT_EQ(cellValue(1, 2), inner);
    EXPECT_EQ(spare->getValue(), 42);

    // Drops the cell choice made above, so that the two taps that follow are judged on their own.
    block->unselectCodeNumber();
    tapBlock();
    tapBlock();
    EXPECT_FALSE(block->isBlockSelected());
    stepSeconds(0.6);
    // The "sup" look: the button untinted at full alpha.
    const auto& button = *block->background()->sprite2D();
    EXPECT_NEAR(button.colorTransform().redOffset, 0, 1e-6);
    EXPECT_NEAR(button.alpha(), 1, 1e-3);
    EXPECT_EQ(heard(DorvelMessage::SUP_NUMBER_SWAP_COMPLETE), 0);
}

// A click reaches the block through its 160 x 60 rectangle around its position, not beyond.
TEST_F(SpareTest, TakesClicksOnItsRectangle) {
    using platform::app::PointerKind;
    block->node2D()->setPosition(1000, 184);
    frames.step();
    // Half the rectangle is 80 x 30, so an offset of (75, 25) is inside and selects. Next, 35
    // below the centre is outside and leaves the selection alone. Last, (-75, -25) is inside again
    // and counts as the second tap, which deselects.
    pointer(PointerKind::MouseDown, 1000 + 75, 184 + 25);
    pointer(PointerKind::MouseUp, 1000 + 75, 184 + 25);
    EXPECT_TRUE(block->isBlockSelected());
    pointer(PointerKind::MouseDown, 1000, 184 + 35);
    pointer(PointerKind::MouseUp, 1000, 184 + 35);
    EXPECT_TRUE(block->isBlockSelected());
    pointer(PointerKind::MouseDown, 1000 - 75, 184 - 25);
    pointer(PointerKind::MouseUp, 1000 - 75, 184 - 25);
    EXPECT_FALSE(block->isBlockSelected());
}

// With the level's input off (won, time up, blowtorch) a tap on the block changes nothing, so a
// finished safe is neither changed nor completed a second time.
TEST_F(SpareTest, IgnoresTapsWhileInputIsOff) {
    // A cell is chosen first, so that the tap would complete an exchange if input were on. The
    // choice outlasts the ignored tap: once input is back, a single tap exchanges.
    block->selectCodeNumber(2, 3);
    detector->enabled = false;
    tapBlock();
    EXPECT_FALSE(block->isBlockSelected());
    EXPECT_EQ(spare->getValue(), 42);
    EXPECT_EQ(heard(DorvelMessage::SUP_NUMBER_SWAP_COMPLETE), 0);
    detector->enabled = true;
    tapBlock();
    EXPECT_EQ(spare->getValue() == 42, false);
    EXPECT_EQ(heard(DorvelMessage::SUP_NUMBER_SWAP_COMPLETE), 1);
}

}  // namespace
}  // namespace game::entities
