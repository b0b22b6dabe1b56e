/*
 * Replaces the faces of a sprite with a flat disc of radius 1, built once in the constructor. The
 * texture coordinates run from 0 to 1 across each sector, so each one shows the whole frame.
 */
#include "game/entities/sprite_disk.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "vexo/geom/face.hpp"
#include "vexo/geom/uv.hpp"
#include "vexo/geom/vertex.hpp"

namespace game::entities {

SpriteDisk::SpriteDisk(TexturePtr texture, unsigned sectors, unsigned columns, unsigned rows)
    : vexo::morvo::SpriteClip(std::move(texture)), sectors_(sectors), columns_(columns), rows_(rows) {
    faceList_.clear();
    // With 8 sectors, 5 columns and 3 rows this reserves 2 * 8 * 3 * 5 = 240 triangles.
    faceList_.reserve(2u * sectors * rows * columns);
    // Each sector has its own grid of corners: the seam between two sectors carries u = 1 on one
    // side and u = 0 on the other.
    std::vector<vexo::geom::VertexPtr> vertices((columns + 1) * (rows + 1));
    std::vector<vexo::geom::UVPtr> uvs(vertices.size());
    for (unsigned s = 0; s < sectors; ++s) {
        for (unsigned j = 0; j <= rows; ++j) {
            for (unsigned i = 0; i <= columns; ++i) {
                const double u = static_cast<double>(i) / columns;
                const double v = static_cast<double>(j) / rows;
                // Halfway through sector 1 of 8, the angle is 360 * 1.5 / 8 = 67.5 degrees.
                const double angle = 2 * std::numbers::pi * (s + u) / sectors;
                const std::size_t k = j * (columns + 1) + i;
                // New objects are made for each sector because the slots of the grid are reused.
                vertices[k] = std::make_shared<vexo::geom::Vertex>(std::cos(angle) * v, std::sin(angle) * v, 0);
                uvs[k] = std::make_shared<vexo::geom::UV>(u, v);
            }
        }
        for (unsigned j = 0; j < rows; ++j) {
            for (unsigned i = 0; i < columns; ++i) {
                // With 5 columns a grid row holds 6 corners, so j = 1, i = 2 gives corners 8, 9,
                // 14 and 15.
                const std::size_t tl = j * (columns + 1) + i;
                const std::size_t tr = tl + 1;
                const std::size_t bl = tl + columns + 1;
                const std::size_t br = bl + 1;
                faceList_.emplace_back(vertices[tl], vertices[tr], vertices[bl], uvs[tl], uvs[tr], uvs[bl]);
                faceList_.emplace_back(vertices[tr], vertices[br], vertices[bl], uvs[tr], uvs[br], uvs[bl]);
            }
        }
    }
}

// Rounds up in integers: 8 sectors give 43 / 8 = 5. Zero is caught before the division.
unsigned SpriteDisk::columnsFor(unsigned sectors) { return sectors == 0 ? 0 : (36 + sectors - 1) / sectors; }

}  // namespace game::entities
