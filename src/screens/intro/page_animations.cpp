/*
 * Holds the two intro pages as constant key tables and gives each to the keyframe player through
 * its page class. A row names a container, an item, its asset, its first key and its steps, with
 * times counted in frames at 60 per second. Rows know nothing of each other: things that must
 * happen together do so because the frames before them add up to the same number. The last row of
 * a table has to fill the whole page, since the player reports the end from it.
 */
#include "screens/intro/page_animations.hpp"

namespace screens::intro {

using platform::tween::Properties;
using platform::tween::PropertyValue;
using Step = KeyStep;

namespace {

// Starts slowly and gathers speed. The police lights use it for their first move, which then runs
// on into a linear sweep.
constexpr double EASE_IN = -1;
constexpr double LINEAR = 0;
// Starts fast and settles, as in the drop from the roof and the descent on the rope.
constexpr double EASE_OUT = 1;

// A fill of the picture with a colour, keeping its alpha.
PropertyValue fill(double colour) { return {colour, 1}; }
// The first keys name the tint too, so that a replay does not begin with a fill left by an earlier
// step.
const PropertyValue NO_TINT{};

// Page 1 ------------------------------------------------------------------------------------------

const double SIDE_SCALE = 1.07696533203125;

// Serves twice: as the first key, and as the row's last step, which hides the light again and puts
// it back. Both scales are negative, which equals half a turn, so 174.99 degrees looks like about
// -5 on an unflipped picture. The later keys keep the minus signs; losing one in a single key
// would make the beam flip over on its way.
const Properties LIGHT_RED_START = {{"alpha", 0},       {"x", 1077.65},   {"y", 96.7},
                                    {"scaleX", -0.9962005615234375},    {"scaleY", -0.9962005615234375},
                                    {"rotation", 174.99}, {"spriteTint", NO_TINT}};
// Also the row's last step, like the red one. Blue is switched on in one go at frame 123, with its
// alpha and fill set together, while red fades in over the 10 frames after 141.
const Properties LIGHT_BLUE_START = {{"alpha", 0},       {"spriteTint", {0, 0}}, {"x", 1106.15},
                                     {"y", 128.15},      {"scaleX", -0.998382568359375},
                                     {"scaleY", -0.998382568359375}, {"rotation", 176.75}};

// The foreground corner of the street, registered at its foot on the right.
const Properties BUILDING_START = {{"alpha", 1}, {"x", 884}, {"y", 652}, {"scaleX", 1}, {"scaleY", 1},
                                   {"rotation", 0}};
// The crouching pose and its shadow, registered at her feet.
const Properties WOMEN2_START = {{"alpha", 0}, {"x", 248}, {"y", 604}, {"scaleX", 1}, {"scaleY", 1},
                                 {"rotation", 0}};
// The resting place, which the row leaves and returns to: at frame 110 the shadow is set small and
// flat, and 15 frames later it is back at these values. They are written again as that tween's
// target, so change both together. Frame 110 is also when the crouching woman is fully visible,
// after 99 + 11 frames.
const Properties SHADOW_START = {{"alpha", 0}, {"x", 262}, {"y", 606}, {"scaleX", 1}, {"scaleY", 1},
                                 {"rotation", 0}};
// Above the top edge, as y is negative. The drop runs from frame 15 to 22 and ends squashed to a
// scaleY of 0.617; by frame 26 she stands at full height, and the spring away starts at 63 and has
// faded out at 79.
const Properties WOMEN_START = {{"alpha", 0}, {"x", 87}, {"y", -102.2}, {"scaleX", 1}, {"scaleY", 1},
                                {"rotation", 0}};
// A little smaller than the picture's own size and without rotation; the pan at frame 108 brings
// in the 1.18 degrees that the side pictures have from the start.
const Properties BACKGROUND_START = {{"alpha", 1},          {"x", 7.95},
                                     {"y", 14.5},          {"scaleX", 0.96942138671875},
                                     {"scaleY", 0.9752655029296875}, {"rotation", 0},
                                     {"spriteTint", NO_TINT}};

// The side rows have no steps and stay at their first key, which has the scale and angle the
// centre background reaches in its final zoom. That zoom starts at frame 186 in four rows:
// building and background get there as 108 + 19 + 59, women2 as 99 + 11 + 9 + 67, shadow as 110 +
// 15 + 61. With its 10 frames each comes to 196, so a wait changed in one row must be made good in
// that row and matched in the others. The start keys must stay defined above this table, which
// copies them when it is initialised.
const KeyTable PAGE1 = {
    {"backgroundsSide", "backgroundLeft", "introPage1.Background",
     {{"alpha", 1}, {"x", -971.5}, {"y", -40}, {"scaleX", SIDE_SCALE}, {"scaleY", SIDE_SCALE}, {"rotation", 1.18}},
     {}},
    {"backgroundsSide", "backgroundRight", "introPage1.Background",
     {{"alpha", 1}, {"x", 894.85}, {"y", -40}, {"scaleX", SIDE_SCALE}, {"scaleY", SIDE_SCALE}, {"rotation", 1.18}},
     {}},
    {"lights", "lightRed", "introPage1.Light", LIGHT_RED_START,
     {Step::wait(141),
      Step::tween(10,
                  {{"alpha", 1},
                   {"scaleX", -0.7880706787109375},
                   {"scaleY", -0.7880706787109375},
                   {"x", 1255.3},
                   {"y", 346.1},
                   {"spriteTint", fill(0xFF0000)},
                   {"rotation", 142.01}},
                  EASE_IN),
      Step::tween(16,
                  {{"scaleX", -0.388916015625}, {"scaleY", -0.388916015625}, {"x", 1676.1}, {"y", 252.6},
                   {"rotation", 112.89}},
                  LINEAR),
      Step::wait(1), Step::set(LIGHT_RED_START)}},
    {"lights", "lightBlue", "introPage1.Light", LIGHT_BLUE_START,
     {Step::wait(123), Step::set({{"alpha", 1}, {"spriteTint", fill(0x0066FF)}}),
      Step::tween(11,
                  {{"scaleX", -0.7880706787109375},
                   {"scaleY", -0.7880706787109375},
                   {"x", 1252.05},
                   {"y", 325.75},
                   {"rotation", 142.01}},
                  EASE_IN),
      Step::tween(13,
                  {{"scaleX", -0.41937255859375}, {"scaleY", -0.41937255859375}, {"x", 1704.95}, {"y", 189.95},
                   {"rotation", 114.8}},
                  LINEAR),
      Step::wait(1), Step::set(LIGHT_BLUE_START)}},
    {"elements", "building", "introPage1.Building", BUILDING_START,
     {Step::wait(108), Step::tween(19, {{"scaleX", 1.18}, {"scaleY", 1.18}, {"x", 904}, {"y", 676}}, LINEAR),
      Step::wait(59), Step::tween(10, {{"scaleX", 1.27}, {"scaleY", 1.27}, {"x", 918}, {"y", 700}}, LINEAR)}},
    {"elements", "women2", "introPage1.Women2", WOMEN2_START,
     {Step::wait(99),
      Step::set({{"x", 300}, {"y", 560}, {"scaleX", 0.55}, {"scaleY", 0.55}, {"rotation", -14}}),
      Step::tween(11, {{"alpha", 1}}, EASE_OUT),
      Step::tween(9, {{"x", 248}, {"y", 604}, {"scaleX", 1}, {"scaleY", 1}, {"rotation", 0}}, LINEAR),
      Step::wait(67), Step::tween(10, {{"scaleX", 0.93}, {"scaleY", 0.93}, {"x", 252}, {"y", 580}}, LINEAR)}},
    {"elements", "shadow", "introPage1.Shadow", SHADOW_START,
     {Step::wait(110),
      Step::set({{"x", 300}, {"y", 590}, {"scaleX", 0.5}, {"scaleY", 0.2}, {"rotation", 8}}),
      Step::tween(15, {{"alpha", 1}, {"x", 262}, {"y", 606}, {"scaleX", 1}, {"scaleY", 1}, {"rotation", 0}},
                  LINEAR),
      Step::wait(61), Step::tween(10, {{"scaleX", 0.93}, {"scaleY", 0.93}, {"x", 264}, {"y", 582}}, LINEAR)}},
    {"elements", "women", "introPage1.Women", WOMEN_START,
     {Step::wait(15), Step::set({{"x", 87}, {"y", -102.2}}),
      Step::tween(7, {{"alpha", 1}, {"x", 105.3}, {"y", 211.55}, {"scaleY", 0.617}}, EASE_OUT),
      Step::tween(4, {{"scaleY", 1}, {"y", 160.95}}, LINEAR), Step::wait(37),
      Step::tween(6, {{"scaleY", 1.196}}, EASE_OUT),
      Step::tween(10, {{"alpha", 0}, {"x", 20.25}, {"y", 313}}, LINEAR)}},
    {"elements", "background", "introPage1.Background", BACKGROUND_START,
     {Step::wait(108),
      Step::tween(19,
                  {{"scaleX", 0.999786376953125},
                   {"scaleY", 0.999786376953125},
                   {"x", -14.15},
                   {"y", -10},
                   {"rotation", 1.18}},
                  LINEAR),
      Step::wait(59),
      Step::tween(10, {{"scaleX", 1.07696533203125}, {"scaleY", 1.07696533203125}, {"x", 6.1}, {"y", -62.05}},
                  LINEAR)}},
};

// Page 2 ------------------------------------------------------------------------------------------

Properties lightStart(double x, double y, double rotation, double scale) {
    // The fill is there from the start and alpha is 0, so the steps of a flash need only raise and
    // lower alpha. The three flashes overlap: light1 peaks at frame 172 (167 + 5), light2 at 175
    // and light3 at 182, and the last has gone by 198.
    return {{"alpha", 0},        {"spriteTint", fill(0x8D3065)}, {"x", x}, {"y", y}, {"scaleX", scale},
            {"scaleY", scale}, {"rotation", rotation}};
}

// Frame 122 is where the view moves on. The rope row reaches it as 9 + 30 + 20 + 63, and
// background1 simply waits for it; both then slide out to the left in 35 frames. At the same frame
// background2 and womanBack are made visible, far to the right, and slide in. She covers about
// 1798 units in 44 frames against the wall's 929 in 36, so she moves faster than what lies behind
// her. The closing waits of 102 fill the page: 122 + 35 + 1 + 102 = 260.
const KeyTable PAGE2 = {
    {"mainCloud", "backgroundRight", "introPage2.Background1", {{"alpha", 1}, {"x", 889.35}, {"y", -4}},
     {Step::wait(260)}},
    {"mainCloud", "backgroundLeft", "introPage2.Background1", {{"alpha", 1}, {"x", -913.1}, {"y", -6}},
     {Step::wait(260)}},
    {"light", "light3", "introPage2.Light", lightStart(640, 300, 35, 1.15),
     {Step::wait(177), Step::tween(5, {{"alpha", 1}}, LINEAR), Step::tween(16, {{"alpha", 0}}, LINEAR)}},
    {"light", "light2", "introPage2.Light", lightStart(250, 190, -20, 0.9),
     {Step::wait(171), Step::tween(4, {{"alpha", 1}}, LINEAR), Step::tween(12, {{"alpha", 0}}, LINEAR)}},
    {"light", "light1", "introPage2.Light", lightStart(470, 470, 10, 0.75),
     {Step::wait(167), Step::tween(5, {{"alpha", 0.75}}, LINEAR), Step::tween(9, {{"alpha", 0}}, LINEAR)}},
    {"mainCloud2", "womanBack", "introPage2.WomenBack", {{"alpha", 0}, {"x", 2122.4}, {"y", 96}},
     {Step::wait(122), Step::set({{"alpha", 1}, {"x", 2122.4}}), Step::tween(44, {{"x", 324.2}}, LINEAR)}},
    {"mainCloud2", "background2", "introPage2.Background2", {{"alpha", 0}, {"x", 912.2}, {"y", -4}},
     {Step::wait(122), Step::set({{"alpha", 1}}), Step::tween(36, {{"x", -16.5}}, LINEAR)}},
    {"mainCloud2", "womanRope", "introPage2.WomenRope",
     {{"alpha", 0}, {"x", 332.85}, {"y", -7.5}, {"scaleX", 1}, {"scaleY", 1}, {"rotation", 0}, {"spriteTint", NO_TINT}},
     {Step::wait(9),
      Step::set({{"alpha", 0.7},
                 {"rotation", 17.22},
                 {"scaleX", 1.4831390380859375},
                 {"scaleY", 1.4831390380859375},
                 {"x", 567.1},
                 {"y", -1071.8}}),
      Step::tween(30,
                  {{"alpha", 1},
                   {"scaleX", 1.0103302001953125},
                   {"scaleY", 1.0561981201171875},
                   {"x", 351.1},
                   {"y", -14.8},
                   {"rotation", -5.44}},
                  EASE_OUT),
      Step::tween(20, {{"scaleX", 1}, {"scaleY", 1}, {"y", -19.85}, {"rotation", -5.48}}, EASE_IN),
      Step::tween(63, {{"x", 297.45}, {"y", -18}, {"rotation", 8.17}}, EASE_OUT),
      Step::tween(35, {{"x", -261.5}}, LINEAR), Step::wait(1), Step::set({{"alpha", 0}, {"x", -1090.05}}),
      Step::wait(102)}},
    {"mainCloud2", "background1", "introPage2.Background1", {{"alpha", 1}, {"x", -13.15}, {"y", -5.35}},
     {Step::wait(122), Step::tween(35, {{"x", -887.15}, {"y", -10.3}}, LINEAR), Step::wait(1),
      Step::set({{"alpha", 0}, {"x", -941.45}}), Step::wait(102)}},
};

}  // namespace

// The base keeps a reference to the table and copies nothing, so the table must outlive the page;
// a constant of this file does.
Page1Animation::Page1Animation() : KeyframeAnimation(PAGE1) {}

// Static, so the table can be measured without building a page. Its longest row adds up to 196,
// and `LENGTH` must be changed along with it.
const KeyTable& Page1Animation::keys() { return PAGE1; }

Page2Animation::Page2Animation() : KeyframeAnimation(PAGE2) {}

// The longest rows here add up to 260, the value `LENGTH` has to keep.
const KeyTable& Page2Animation::keys() { return PAGE2; }

}  // namespace screens::intro
