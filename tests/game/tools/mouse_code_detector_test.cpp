/*
 * Checks how a pointer position turns into a ring and cell, and which enter and leave messages
 * follow. The distance from the centre picks the ring and the angle picks the cell. The detector
 * remembers the current cell, so its messages depend on the order of the detect calls. A recording
 * sink captures what is sent, and passing false as the last argument of detect updates the cell
 * without sending. The last test fixes the radii that the distances used here rely on.
 */
#include "game/tools/mouse_code_detector.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "game/dorvel_message.hpp"
#include "game/tools/code_view_provider.hpp"
#include "platform/base/error.hpp"
#include "game/support/code_fixture.hpp"

namespace game::tools {
namespace {

using game::NumberMessageData;
using test::makeCode;
using test::RecordingSink;

constexpr vexo::geom::Point CENTRE{650, 384};

// Cells double from ring to ring: four in ring 0 give eight of 45 degrees in ring 1, and type B
// adds a ring of sixteen, each 22.5 degrees wide.
std::shared_ptr<model::CodeData> twoRings() { return makeCode("A", {{1, 1, 1, 1}}); }
std::shared_ptr<model::CodeData> threeRings() { return makeCode("B", {{1, 1, 1, 1}}); }

// Bundles the detector's three answers so one comparison covers them all; the stream operator
// makes a failed comparison readable.
struct Found {
    bool on;
    unsigned ring, cell;
    bool operator==(const Found&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Found& f) { return o << f.on << " " << f.ring << ":" << f.cell; }

// Angles start on the right and grow downwards, as y does. The point (650, 684) lies at 90
// degrees, and 90 / 45 gives cell 2. Swapping turns the result by half a circle, four cells of
// eight, so the same point gives 6.
TEST(MouseCodeDetector, PointerTable) {
    struct Case {
        double x, y;
        bool swapped;
        Found expected;
    } cases[] = {
        {950, 384, false, {true, 1, 0}}, {650, 684, false, {true, 1, 2}},
        {350, 384, false, {true, 1, 4}}, {650, 84, false, {true, 1, 6}},
        {950, 384, true, {true, 1, 4}},  {650, 684, true, {true, 1, 6}},
        {350, 384, true, {true, 1, 0}},  {650, 84, true, {true, 1, 2}},
        {850, 384, false, {false, 0, 0}},  // ring 0's band is never a cell
        {915, 384, false, {false, 0, 0}},  // exactly 265: the band edges are exclusive
        {1000, 384, false, {false, 0, 0}}, // exactly 350
        {650, 384, false, {false, 0, 0}},  // the centre
        {916, 385, false, {true, 1, 0}},
        // A hair above the 0-degree ray: the angle normalises to exactly 360.0, still the last cell.
        {950, std::nextafter(384.0, 0.0), false, {true, 1, 7}},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        // A new detector for each case, so no cell remembered from the previous point can leak
        // into the result.
        MouseCodeDetector d(twoRings(), CENTRE, sink);
        d.swapped = c.swapped;
        d.detect(c.x, c.y, false);
        EXPECT_EQ((Found{d.isOnNumber(), d.getRingIndex(), d.getNumberIndex()}), c.expected)
            << c.x << "," << c.y << (c.swapped ? " swapped" : "");
        EXPECT_TRUE(sink.sent.empty());
    }
}

TEST(MouseCodeDetector, ThreeRingBands) {
    RecordingSink sink;
    MouseCodeDetector d(threeRings(), CENTRE, sink);
    d.detect(650 + 180, 384, false);
    EXPECT_FALSE(d.isOnNumber()) << "exactly 180 is on no ring";
    d.detect(650 + 200, 384 + 1, false);
    EXPECT_EQ((Found{d.isOnNumber(), d.getRingIndex(), d.getNumberIndex()}), (Found{true, 1, 0}));
    // Straight up is 270 degrees, and 270 / 22.5 gives cell 12 of the outer ring.
    d.detect(650, 384 - 300, false);
    EXPECT_EQ((Found{d.isOnNumber(), d.getRingIndex(), d.getNumberIndex()}), (Found{true, 2, 12}));
    d.detect(650 + 100, 384, false);
    EXPECT_FALSE(d.isOnNumber()) << "ring 0 is never tested";
}

// A change of cell sends a leave for the old cell and then an enter for the new one. The counts
// add up as one leave, two messages for each of two cells and none for moving within a cell, which
// makes five.
TEST(MouseCodeDetector, EnterAndLeaveMessages) {
    RecordingSink sink;
    MouseCodeDetector d(twoRings(), CENTRE, sink);
    // Both at() and any_cast throw on a missing message or another payload type, so a wrong send
    // cannot pass unnoticed.
    auto data = [&](std::size_t i) { return std::any_cast<NumberMessageData>(sink.sent.at(i).second); };

    d.detect(850, 384);  // off every ring, nothing current yet: still a leave (0, 0)
    ASSERT_EQ(sink.sent.size(), 1u);
    EXPECT_EQ(sink.sent[0].first, "mouseLeaveNumber");
    EXPECT_EQ(data(0), (NumberMessageData{0, 0}));

    // The middles of the first two 45-degree cells; radii 300 and 290 both lie inside the band
    // from 265 to 350.
    const double r = 300, a1 = 22.5 * std::numbers::pi / 180, a2 = 67.5 * std::numbers::pi / 180;
    d.detect(650 + r * std::cos(a1), 384 + r * std::sin(a1));  // cell 0
    d.detect(650 + r * std::cos(a2), 384 + r * std::sin(a2));  // cell 1
    d.detect(650 + 290 * std::cos(a2), 384 + 290 * std::sin(a2));  // still cell 1: nothing
    ASSERT_EQ(sink.sent.size(), 5u);
    EXPECT_EQ(sink.sent[1].first, "mouseLeaveNumber");
    EXPECT_EQ(data(1), (NumberMessageData{0, 0}));
    EXPECT_EQ(sink.sent[2].first, "mouseEnterNumber");
    EXPECT_EQ(data(2), (NumberMessageData{1, 0}));
    EXPECT_EQ(sink.sent[3].first, "mouseLeaveNumber");
    EXPECT_EQ(data(3), (NumberMessageData{1, 0}));
    EXPECT_EQ(sink.sent[4].first, "mouseEnterNumber");
    EXPECT_EQ(data(4), (NumberMessageData{1, 1}));

    // The first call leaves cell (1, 1) and clears it, so the second reports (0, 0). Ring 0 is
    // never detected, so that pair cannot be confused with a real cell.
    d.detect(650, 384);
    d.detect(650, 384);
    ASSERT_EQ(sink.sent.size(), 7u);
    EXPECT_EQ(data(5), (NumberMessageData{1, 1}));
    EXPECT_EQ(data(6), (NumberMessageData{0, 0})) << "a leave on every call off the rings";
    EXPECT_FALSE(d.isOnNumber());
}

// While disabled, detect and detectNoCell neither send nor touch the remembered cell, so it stays
// at (1, 4) even though the pointer moved elsewhere and off the rings. Detection resumes with the
// next call after enabling.
TEST(MouseCodeDetector, DisabledKeepsTheLastCell) {
    RecordingSink sink;
    MouseCodeDetector d(twoRings(), CENTRE, sink);
    d.detect(350, 384, false);
    d.enabled = false;
    d.detect(650, 84);
    d.detect(650, 384);
    d.detectNoCell();
    EXPECT_TRUE(sink.sent.empty());
    EXPECT_EQ((Found{d.isOnNumber(), d.getRingIndex(), d.getNumberIndex()}), (Found{true, 1, 4}));
    d.enabled = true;
    d.detect(650, 84, false);
    EXPECT_EQ(d.getNumberIndex(), 6u);
}

// The borders are the band edges of the detector tests: 265 ends ring 0 of two, and 180 starts
// ring 1 of three. The radii depend on the number of rings, so the same index gives 270 or 190. An
// index beyond the code's rings throws.
TEST(CodeViewProvider, RadiiByRingCount) {
    auto a = twoRings();
    auto b = threeRings();
    EXPECT_EQ(CodeViewProvider::getNumberRadius(0, *a), 150);
    EXPECT_EQ(CodeViewProvider::getNumberRadius(1, *a), 270);
    EXPECT_EQ(CodeViewProvider::getNumberRadius(0, *b), 100);
    EXPECT_EQ(CodeViewProvider::getNumberRadius(1, *b), 190);
    EXPECT_EQ(CodeViewProvider::getNumberRadius(2, *b), 270);
    EXPECT_EQ(CodeViewProvider::getBorderRadius(0, *a).outer, 265);
    EXPECT_EQ(CodeViewProvider::getBorderRadius(1, *b).inner, 180);
    EXPECT_EQ(CodeViewProvider::getBorderRadius(2, *b).outer, 350);
    EXPECT_THROW(CodeViewProvider::getNumberRadius(2, *a), platform::Error);
}

}  // namespace
}  // namespace game::tools
