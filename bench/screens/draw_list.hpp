#pragma once

// What one frame of a screen draws, draw by draw: the scene drawn once more onto the recording
// GPU fake, node by node in the renderer's own order, so each draw call is known with the node
// that issued it, its sheet, its program and the sprites it covers. A look for the one who counts
// draws; the measured frames never pass through it.
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vexo::display {
class World2D;
class Node2D;
}  // namespace vexo::display
namespace vexo::materials::texture {
class Texture2D;
}

namespace benchscreens {

struct ListedDraw {
    std::string node;      // the node that issued it
    std::string sheet;     // the sheet or font its texture belongs to
    std::string program;   // batch, cloud, sprite, opaque, mask, quad, particles
    bool tinted = false;   // the program reads colour multipliers and offsets
    std::string blend;     // the blend factors
    unsigned sprites = 0;  // quads covered
    std::string members;   // for a batch run: the sprites it covers
};

struct DrawNames {
    // An entity's asset name or text for its node (empty when none is known).
    std::function<std::string(const vexo::display::Node2D&)> node;
    // The sheets and fonts by name.
    std::map<std::string, std::shared_ptr<vexo::materials::texture::Texture2D>, std::less<>> sheets;
};

// Draws the world's scene and GUI layer, as the last frame left them, onto a recording context
// made at a device generation the real one does not have, so every GPU object is made there
// afresh, and lists its draws. The real context's objects are made again at its next frame.
std::vector<ListedDraw> listDraws(vexo::display::World2D& world, unsigned realGeneration, const DrawNames& names);

void printDraws(const std::vector<ListedDraw>& draws, std::FILE* out);

}  // namespace benchscreens
