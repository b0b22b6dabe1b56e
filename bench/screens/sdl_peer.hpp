#pragma once

// The peer of the game screen: the sprites our renderer draws in one frame (their sheets, window
// corners, texture coordinates, tints and alphas, taken from the live scene), drawn again through
// SDL's own 2D renderer with its command batching on.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/picture/picture.hpp"

namespace vexo::display {
class World2D;
}

namespace benchscreens {

// The calling thread's CPU time, in microseconds.
double threadCpuUs();

struct PeerSprite {
    std::size_t sheet = 0;  // index into PeerScene::sheets
    // Window pixels and texture coordinates of the corners (top left, top right, bottom right,
    // bottom left of the frame).
    std::array<float, 8> corners{};
    std::array<float, 8> uv{};
    // Colour multipliers 0..1 (red, green, blue, alpha).
    std::array<float, 4> color{};
};

struct PeerScene {
    struct Sheet {
        std::shared_ptr<const platform::picture::Picture> picture;
        int textureWidth = 0;  // the power-of-two texture the picture sits centred in
        int textureHeight = 0;
    };
    int width = 0;
    int height = 0;
    std::vector<Sheet> sheets;
    std::vector<PeerSprite> sprites;
    // Drawn nodes that are not sprites of a sheet (coloured quads, particles), left out.
    int leftOut = 0;
};

// Every sprite the world's scene draws, in drawing order, placed in a window of that size whose
// drawing surface starts at (surfaceX, surfaceY).
PeerScene captureScene(vexo::display::World2D& world, int windowWidth, int windowHeight, double surfaceX,
                       double surfaceY);

struct PeerFigures {
    std::string driver;  // the SDL render driver that drew
    double cpuUs = 0;    // main-thread CPU time per frame
    double wallUs = 0;   // wall time per frame, the frame finished
    int drawsPerFrame = 0;  // SDL_RenderGeometry calls per frame: one per run of sprites of one sheet
};

// Draws the scene `frames` times, one SDL_RenderGeometry per run of sprites of one sheet (colours
// per vertex), after a few unmeasured frames, each frame finished by a read-back
// of one pixel before the clock stops. Saves the last frame as <test-output>/<frameName>.png.
// Returns an empty driver when SDL's renderer cannot be had here.
PeerFigures runPeer(const PeerScene& scene, int frames, const std::string& frameName);

}  // namespace benchscreens
