#pragma once

#include "vexo/morvo/sprite_clip.hpp"

namespace game::entities {

// A sprite whose mesh is a disc of `sectors` sectors, each cut into `rows` rings and `columns`
// slices, so that the current frame is wrapped once around every sector: u runs clockwise across
// a sector, v from the centre (0) to the rim (1). The radius reaches the frame's half width.
// Sheet, material, animation and scale are the caller's, as for any sprite.
class SpriteDisk : public vexo::morvo::SpriteClip {
public:
    SpriteDisk(TexturePtr texture, unsigned sectors, unsigned columns, unsigned rows);

    // The columns per sector the safe uses: ceil(36 / sectors).
    static unsigned columnsFor(unsigned sectors);

    unsigned sectors() const { return sectors_; }
    unsigned columns() const { return columns_; }
    unsigned rows() const { return rows_; }
    // 2 x sectors x rows x columns.
    int numTris() const override { return static_cast<int>(faceList_.size()); }

private:
    unsigned sectors_;
    unsigned columns_;
    unsigned rows_;
};

}  // namespace game::entities
