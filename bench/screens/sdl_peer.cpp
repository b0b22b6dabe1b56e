/*
 * Flattens our scene into a plain list of textured quads and times SDL's 2D renderer drawing that
 * list. `captureScene` walks the node tree with `Capture` and stores each sprite's window corners,
 * texture coordinates, colour and sheet index; `runPeer` uploads the sheets, groups neighbouring
 * sprites into runs and measures repeated frames. The two halves meet only in `PeerScene`, whose
 * sprite order is the paint order and whose sheet indices must stay valid from capture to draw.
 */
#include "screens/sdl_peer.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <map>

#include "support/frames.hpp"
#include "vexo/display/sprite2d.hpp"
#include "vexo/display/sprite2d_batch.hpp"
#include "vexo/display/sprite2d_cloud.hpp"
#include "vexo/display/world2d.hpp"
#include "vexo/morvo/vexo_config.hpp"
#include "vexo/utils/vector_util.hpp"

namespace benchscreens {

namespace {

using vexo::display::Node2D;
using vexo::display::Sprite2D;
using vexo::materials::texture::Texture2D;

// The frame's corners in the order of the renderer's quads: top left, top right, bottom right,
// bottom left.
constexpr double kCorner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

class Capture {
public:
    Capture(vexo::display::World2D& world, int width, int height, double surfaceX, double surfaceY)
        : viewProjection_(world.camera->getViewProjectionMatrix(false)),
          stageWidth_(world.stageWidth),
          stageHeight_(world.stageHeight),
          surfaceX_(surfaceX),
          surfaceY_(surfaceY) {
        scene_.width = width;
        scene_.height = height;
    }

    // `batchTexture` is null outside a batch. A parent is taken before its children, and that
    // sequence is kept as the paint order.
    void walk(const Node2D& node, const std::shared_ptr<Texture2D>& batchTexture) {
        if (!node.visible()) return;
        auto& n = const_cast<Node2D&>(node);
        if (auto* cloud = dynamic_cast<vexo::display::Sprite2DCloud*>(&n)) {
            // The cloud places its direct sprites by their own transforms inside its matrix.
            for (const auto& child : cloud->children()) {
                Sprite2D* sprite = child->asSprite2D();
                if (sprite && sprite->visible()) addCloudSprite(*cloud, *sprite);
            }
            return;
        }
        std::shared_ptr<Texture2D> texture = batchTexture;
        if (auto* batch = dynamic_cast<vexo::display::Sprite2DBatch*>(&n)) texture = batch->texture();
        if (Sprite2D* sprite = n.asSprite2D()) {
            // A sprite's own texture comes before the batch's. The last argument tells `addSprite`
            // whether a batch draws this sprite, in which case it needs no material.
            addSprite(*sprite, sprite->texture() ? sprite->texture() : texture, batchTexture != nullptr);
        } else if (n.drawCalls() > 0 && !dynamic_cast<vexo::display::Sprite2DBatch*>(&n)) {
            // A node that issues draws but is neither sprite, batch nor cloud has no counterpart
            // in the peer, so it is counted instead of being dropped silently.
            ++scene_.leftOut;
        }
        for (const auto& child : node.children()) walk(*child, texture);
    }

    PeerScene take() { return std::move(scene_); }

private:
    std::size_t sheetOf(const Texture2D& texture) {
        const auto found = sheets_.find(&texture);
        if (found != sheets_.end()) return found->second;
        scene_.sheets.push_back({texture.bitmap, static_cast<int>(texture.textureWidth),
                                 static_cast<int>(texture.textureHeight)});
        sheets_[&texture] = scene_.sheets.size() - 1;
        return scene_.sheets.size() - 1;
    }

    // Window pixels of a design point, as the camera maps it.
    void place(const vexo::geom::Matrix4& model, double x, double y, float* out) const {
        const auto p = model.transformPoint(x, y);
        const auto c = viewProjection_.transformPoint(p.x, p.y, p.z);
        // After the division by w the view spans -1 to 1, which is mapped onto the stage and then
        // shifted to the surface. With a stage width of 1000 and `surfaceX_` 20, an x of 0 lands
        // at 520. The y axis is turned over, because window y grows downward.
        out[0] = static_cast<float>((c.x / c.w + 1) / 2 * stageWidth_ + surfaceX_);
        out[1] = static_cast<float>((1 - c.y / c.w) / 2 * stageHeight_ + surfaceY_);
    }

    static void uvs(const vexo::geom::Rectangle& r, PeerSprite& s) {
        for (int i = 0; i < 4; ++i) {
            // Turns the corner signs into 0 or 1: with `r.x` 0.25 and width 0.5, the left corners
            // get 0.25 and the right ones 0.75.
            s.uv[i * 2] = static_cast<float>(r.x + r.width * (kCorner[i][0] + 1) / 2);
            s.uv[i * 2 + 1] = static_cast<float>(r.y + r.height * (kCorner[i][1] + 1) / 2);
        }
    }

    static void colors(const Node2D& node, PeerSprite& s) {
        // Only the multipliers are carried over; the colour offsets are not part of the captured
        // sprite.
        const auto& c = node.combinedColorTransform;
        s.color = {static_cast<float>(c.redMultiplier), static_cast<float>(c.greenMultiplier),
                   static_cast<float>(c.blueMultiplier), static_cast<float>(c.alphaMultiplier)};
    }

    // A sprite's current frame: whole-number half sides, the offset that carries its registration
    // point, and where it lies in the texture; without a sheet, the whole texture.
    struct Frame {
        double hx, hy, ox = 0, oy = 0;
        vexo::geom::Rectangle uv{0, 0, 1, 1};
    };
    static Frame frameOf(Sprite2D& sprite, const Texture2D& texture) {
        auto* sheet = sprite.spriteSheet().get();
        if (!sheet) {
            // The shift drops the odd pixel: a width of 33 gives a half side of 16. Offset and uv
            // keep their defaults, no offset and the whole texture.
            return {static_cast<double>(static_cast<int>(texture.textureWidth) >> 1),
                    static_cast<double>(static_cast<int>(texture.textureHeight) >> 1)};
        }
        const auto o = sheet->getOffsetForFrame();
        return {static_cast<double>(static_cast<int>(sheet->spriteWidth()) >> 1),
                static_cast<double>(static_cast<int>(sheet->spriteHeight()) >> 1), o.x, o.y,
                sheet->getUVRectForFrame(texture.textureWidth, texture.textureHeight)};
    }

    // Also does the counting: each refusal adds one to `leftOut`. The bitmap is needed because the
    // peer uploads the pixels itself.
    bool usable(const std::shared_ptr<Texture2D>& texture) {
        if (texture && texture->bitmap) return true;
        ++scene_.leftOut;
        return false;
    }

    // A sprite alone or in a batch: its world matrix, then its frame's half size and offset.
    void addSprite(Sprite2D& sprite, const std::shared_ptr<Texture2D>& texture, bool inBatch) {
        if (!usable(texture)) return;
        if (!inBatch && !sprite.material()) return;  // a sprite without material draws nothing
        PeerSprite s;
        s.sheet = sheetOf(*texture);
        const double ratio = vexo::morvo::VexoConfig::ASSET_DPI_RATIO;
        const Frame f = frameOf(sprite, *texture);
        for (int i = 0; i < 4; ++i) {
            // The ratio scales size and offset alike. With half width 16, offset 4 and a ratio of
            // 0.5, the corners lie at x -6 and 10 before the world matrix is applied.
            place(sprite.worldModelMatrix, ratio * (kCorner[i][0] * f.hx + f.ox), ratio * (kCorner[i][1] * f.hy + f.oy),
                  &s.corners[i * 2]);
        }
        uvs(f.uv, s);
        colors(sprite, s);
        scene_.sprites.push_back(s);
    }

    void addCloudSprite(vexo::display::Sprite2DCloud& cloud, Sprite2D& sprite) {
        if (!usable(cloud.texture())) return;
        const auto& texture = *cloud.texture();
        PeerSprite s;
        s.sheet = sheetOf(texture);
        const double ratio = vexo::morvo::VexoConfig::ASSET_DPI_RATIO;
        const Frame f = frameOf(sprite, texture);
        const double sx = sprite.scaleX() * ratio, sy = sprite.scaleY() * ratio;
        const double theta = vexo::utils::VectorUtil::deg2rad(sprite.rotation());
        const double c = std::cos(theta), sn = std::sin(theta);
        for (int i = 0; i < 4; ++i) {
            // Scale first, then the pivot, then rotation and position; the pivot is therefore in
            // scaled units. With half width 10, no offset, `sx` 2 and a pivot x of 5, X runs from
            // -25 to 15.
            const double X = (kCorner[i][0] * f.hx + f.ox) * sx - sprite.pivot().x;
            const double Y = (kCorner[i][1] * f.hy + f.oy) * sy - sprite.pivot().y;
            place(cloud.worldModelMatrix, X * c - Y * sn + sprite.x(), X * sn + Y * c + sprite.y(), &s.corners[i * 2]);
        }
        uvs(f.uv, s);
        colors(sprite, s);
        scene_.sprites.push_back(s);
    }

    vexo::geom::Matrix4 viewProjection_;
    double stageWidth_, stageHeight_, surfaceX_, surfaceY_;
    PeerScene scene_;
    std::map<const Texture2D*, std::size_t> sheets_;
};

// Our sheets are premultiplied: one times the source, one minus its alpha times the target.
SDL_BlendMode premultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD);
}

// Clamps before rounding, because a multiplier above 1 would otherwise wrap in the cast to Uint8.
// 0.5 becomes 128.
Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// A premultiplied picture takes its alpha into its colour multipliers too.
SDL_Color vertexColor(const PeerSprite& s) {
    const float a = s.color[3];
    return {byte(s.color[0] * a), byte(s.color[1] * a), byte(s.color[2] * a), byte(a)};
}

}  // namespace

double threadCpuUs() {
    // Counts only the calling thread, so work that a driver does on threads of its own shows in
    // wall time but not here.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

PeerScene captureScene(vexo::display::World2D& world, int windowWidth, int windowHeight, double surfaceX,
                       double surfaceY) {
    Capture capture(world, windowWidth, windowHeight, surfaceX, surfaceY);
    if (world.scene()) capture.walk(*world.scene(), nullptr);
    return capture.take();
}

PeerFigures runPeer(const PeerScene& scene, int frames, const std::string& frameName) {
    PeerFigures figures;
    // SDL leaves batching off by default when a render driver is picked by hint, as happens below,
    // so it is asked for explicitly, and before the renderer is created.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // SDL counts subsystem starts, so the quit calls at the exits undo just this one and leave
    // video running for others that hold it. Early returns leave `driver` unfilled, which the
    // caller reads as no peer.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return figures;
    SDL_Window* window = SDL_CreateWindow("peer", 0, 0, scene.width, scene.height, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = nullptr;
    // The GPU driver first (the same software GPU our renderer draws on), else SDL's own rasteriser.
    for (const char* driver : {"opengles2", "software"}) {
        if (!window) break;
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
        renderer = SDL_CreateRenderer(window, -1, 0);
        if (renderer) break;
    }
    if (!renderer) {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return figures;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const std::string driver = info.name;
    // The software rasteriser knows no custom blend: there the plain blend stands in (same work).
    SDL_BlendMode blend = premultipliedBlend();
    std::vector<SDL_Texture*> textures;
    for (const auto& sheet : scene.sheets) {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           sheet.textureWidth, sheet.textureHeight);
        if (t) {
            // The picture sits centred in its power-of-two texture, at whole pixels, as ours does.
            std::vector<Uint8> zeros(static_cast<std::size_t>(sheet.textureWidth) * sheet.textureHeight * 4, 0);
            // The contents of a new static texture are undefined, so the border around the picture
            // is cleared first; filtering at the picture's edge could otherwise pick up garbage.
            SDL_UpdateTexture(t, nullptr, zeros.data(), sheet.textureWidth * 4);
            const SDL_Rect at{(sheet.textureWidth - sheet.picture->width()) / 2,
                              (sheet.textureHeight - sheet.picture->height()) / 2, sheet.picture->width(),
                              sheet.picture->height()};
            SDL_UpdateTexture(t, &at, sheet.picture->bytes().data(), sheet.picture->width() * 4);
            if (SDL_SetTextureBlendMode(t, blend) != 0) {
                blend = SDL_BLENDMODE_BLEND;
                SDL_SetTextureBlendMode(t, blend);
            }
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        }
        // Pushed even when null, so that `textures` keeps the same indices as `scene.sheets`.
        textures.push_back(t);
    }

    // The vertices of every run of one sheet, made once: the peer's frame is the draw itself.
    struct Run {
        std::size_t sheet;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Run> runs;
    for (const auto& s : scene.sprites) {
        // Only neighbours are joined: sheets 0, 0, 1, 0 give three runs. Merging the two runs of
        // sheet 0 could alter what is painted over what.
        if (runs.empty() || runs.back().sheet != s.sheet) runs.push_back({s.sheet, {}, {}});
        Run& run = runs.back();
        const int base = static_cast<int>(run.vertices.size());
        const SDL_Color color = vertexColor(s);
        for (int i = 0; i < 4; ++i) {
            run.vertices.push_back({{s.corners[i * 2], s.corners[i * 2 + 1]}, color, {s.uv[i * 2], s.uv[i * 2 + 1]}});
        }
        // Two triangles sharing the diagonal from corner 0 to corner 2. The second sprite of a run
        // has base 4 and gets 4, 5, 6, 6, 7, 4.
        for (int k : {0, 1, 2, 2, 3, 0}) run.indices.push_back(base + k);
    }
    auto draw = [&] {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Run& run : runs) {
            SDL_RenderGeometry(renderer, textures[run.sheet], run.vertices.data(), static_cast<int>(run.vertices.size()),
                               run.indices.data(), static_cast<int>(run.indices.size()));
        }
    };
    auto frame = [&] {
        draw();
        // One pixel read back: the frame is drawn, not only queued, before the clock stops.
        Uint32 pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        SDL_RenderPresent(renderer);
    };
    // Warm-up frames outside the clocks, so costs of first use do not enter the averages.
    for (int i = 0; i < 10; ++i) frame();
    const double cpu0 = threadCpuUs();
    const auto wall0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) frame();
    const std::chrono::duration<double, std::micro> wall = std::chrono::steady_clock::now() - wall0;
    figures.cpuUs = (threadCpuUs() - cpu0) / frames;
    figures.wallUs = wall.count() / frames;
    figures.driver = driver;
    figures.drawsPerFrame = static_cast<int>(runs.size());

    // The last frame kept, to be looked at beside ours.
    if (!frameName.empty()) {
        // Drawn again because the back buffer's content is undefined after a present; the read
        // comes before any further present.
        draw();
        platform::picture::Picture shot(scene.width, scene.height);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot.bytes().data(), scene.width * 4);
        testsupport::saveFrame(shot, frameName);
    }
    // Textures go before their renderer, since destroying the renderer frees its textures too and
    // these pointers would then dangle.
    for (SDL_Texture* t : textures) {
        if (t) SDL_DestroyTexture(t);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return figures;
}

}  // namespace benchscreens
