/*
 * Checks the camera's matrix by sending design points through it and comparing the clip-space
 * result with numbers worked out by hand. The design area is 1300 x 768 with its centre at (650,
 * 384) and y running down, while clip space has y running up.
 */
#include "vexo/display/camera2d.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vexo::display {
namespace {

// Divides by w, without which the perspective results could not be compared with clip coordinates.
geom::Vector4 project(Camera2D& cam, bool ortho, double x, double y, double z) {
    geom::Vector4 p = cam.getViewProjectionMatrix(ortho).transformPoint(x, y, z);
    return {p.x / p.w, p.y / p.w, p.z / p.w, 1};
}

TEST(Camera2D, DesignPointsToClipSpace) {
    struct Case {
        double x, y, z;
        bool ortho;
        double cx, cy;
    };
    // For (100, 200), x is (100 - 650) / 650 = -0.84615 and y is (384 - 200) / 384 = 0.47917. Both
    // projections agree at z = 0; at z = 50 perspective shrinks them by 665.1075 / 715.1075,
    // giving -0.78699.
    const Case cases[] = {
        {650, 384, 0, true, 0, 0},           {650, 384, 0, false, 0, 0},
        {100, 200, 0, true, -0.84615, 0.47917}, {100, 200, 0, false, -0.84615, 0.47917},
        {100, 200, 50, false, -0.78699, 0.44566}, {100, 200, 50, true, -0.84615, 0.47917},
        {0, 0, 0, true, -1, 1},              {1300, 768, 0, false, 1, -1},
    };
    Camera2D cam(1300, 768);
    for (const auto& c : cases) {
        const geom::Vector4 p = project(cam, c.ortho, c.x, c.y, c.z);
        EXPECT_NEAR(p.x, c.cx, 5e-6) << c.x << "," << c.y << "," << c.z << " ortho " << c.ortho;
        EXPECT_NEAR(p.y, c.cy, 5e-6) << c.x << "," << c.y << "," << c.z << " ortho " << c.ortho;
    }
}

TEST(Camera2D, PerspectiveDepthRunsFromNearToFar) {
    Camera2D cam(1300, 768);
    // The eye's distance from the z = 0 plane: there half the height, 384, spans 30 degrees.
    const double d = 384 / std::tan(30 * std::numbers::pi / 180);
    EXPECT_NEAR(d, 665.1075, 1e-4);
    EXPECT_NEAR(project(cam, false, 650, 384, 0.1 - d).z, 0, 1e-9);
    EXPECT_NEAR(project(cam, false, 650, 384, 2000 - d).z, 1, 1e-9);
}

TEST(Camera2D, ViewMovesZoomsAndTurnsLazily) {
    Camera2D cam(1300, 768);
    cam.getViewProjectionMatrix();
    EXPECT_FALSE(cam.invalidated);
    cam.setX(100);  // content moves left
    EXPECT_TRUE(cam.invalidated);
    EXPECT_NEAR(project(cam, true, 750, 384, 0).x, 0, 1e-12);
    cam.reset();
    cam.setZoom(2);  // about the centre
    // 975 is 325 right of the centre; doubled it is 650, the right edge.
    EXPECT_NEAR(project(cam, true, 975, 384, 0).x, 1, 1e-12);
    cam.setZoom(1);
    cam.setRotation(90);
    const geom::Vector4 p = project(cam, true, 650 + 384, 384, 0);  // right of centre turns to below it
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, -1, 1e-12);
}

}  // namespace
}  // namespace vexo::display
