#include "game/entities/sprite_disk.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "vexo/geom/face.hpp"

namespace game::entities {
namespace {

TEST(SpriteDisk, TriangleCountsBySectors) {
    struct Row {
        unsigned sectors, columns, triangles;
    };
    for (const Row row : {Row{3, 12, 216}, Row{4, 9, 216}, Row{5, 8, 240}, Row{6, 6, 216}}) {
        EXPECT_EQ(SpriteDisk::columnsFor(row.sectors), row.columns);
        const SpriteDisk disk(nullptr, row.sectors, row.columns, 3);
        EXPECT_EQ(disk.numTris(), static_cast<int>(row.triangles)) << row.sectors << " sectors";
        EXPECT_EQ(disk.faceList().size(), row.triangles);
    }
}

// Each sector carries the whole frame: u across it clockwise, v from the centre to the rim.
TEST(SpriteDisk, VerticesAndTextureCoordinates) {
    const SpriteDisk disk(nullptr, 4, 9, 3);
    const auto& faces = disk.faceList();
    const auto faceAt = [&](unsigned s, unsigned j, unsigned i) -> const vexo::geom::Face& {
        return faces[2 * ((s * 3 + j) * 9 + i)];
    };
    // Sector 1, row 2, column 4: its first triangle's top-left corner is (u, v) = (4/9, 2/3).
    const auto& f = faceAt(1, 2, 4);
    const double angle = 2 * std::numbers::pi * (1 + 4.0 / 9) / 4;
    EXPECT_NEAR(f.v1->x, std::cos(angle) * 2 / 3, 1e-9);
    EXPECT_NEAR(f.v1->y, std::sin(angle) * 2 / 3, 1e-9);
    EXPECT_NEAR(f.uv1->u, 4.0 / 9, 1e-9);
    EXPECT_NEAR(f.uv1->v, 2.0 / 3, 1e-9);
    // (top-right, bottom-left) of the first triangle.
    EXPECT_NEAR(f.uv2->u, 5.0 / 9, 1e-9);
    EXPECT_NEAR(f.uv3->v, 1.0, 1e-9);
    // The rim of the last column of sector 3 closes the circle at angle 2 pi.
    const auto& last = faces[2 * ((3 * 3 + 2) * 9 + 8) + 1];
    EXPECT_NEAR(last.v2->x, 1, 1e-9);
    EXPECT_NEAR(last.v2->y, 0, 1e-9);
    EXPECT_NEAR(last.uv2->u, 1, 1e-9);
    // The centre row starts at radius 0.
    EXPECT_NEAR(faceAt(2, 0, 0).v1->x, 0, 1e-12);
}

}  // namespace
}  // namespace game::entities
