/*
 * Draws one embedded picture over the whole screen with its own small shader program and a single
 * quad. `fit` computes the layout that `draw` reads, so it has to run first and again when the
 * screen size changes. `draw` creates the GPU objects on demand through `prepare`, and `release`
 * gives them back. The decoded picture stays in memory, so the objects can be rebuilt at any later
 * draw.
 */
#include "morvo/main/splash_picture.hpp"

#include "morvo/ressources/catalogue.hpp"
#include "platform/base/error.hpp"
#include "platform/gpu/context.hpp"

namespace morvo::main {

namespace {

// The version directive must open a GLSL ES 3.00 source, so the text starts right after the
// parenthesis.
constexpr const char* VERTEX = R"(#version 300 es
layout(location = 0) in vec4 va0;
out vec2 uv;
void main() {
    gl_Position = vec4(va0.xy, 0.0, 1.0);
    uv = va0.zw;
}
)";

constexpr const char* FRAGMENT = R"(#version 300 es
precision mediump float;
uniform sampler2D fs0;
in vec2 uv;
out vec4 result;
void main() { result = texture(fs0, uv); }
)";

platform::picture::Picture loadSplash() {
    const auto* resource = ressources::getDefinition("asset.SplashScreen");
    if (!resource) throw platform::Error("MORVO ERROR : no splash picture");
    return platform::picture::Picture::decodePng(resource->bytes);
}

}  // namespace

SplashPicture::Layout SplashPicture::cover(double pictureWidth, double pictureHeight, double screenWidth,
                                           double screenHeight) {
    Layout l;
    // Full width first, the height following; if that leaves the screen's height uncovered, full
    // height and the width following.
    double scale = screenWidth / pictureWidth;
    l.width = screenWidth;
    l.height = pictureHeight * scale;
    // A 1000 by 500 picture on an 800 by 600 screen first gets 800 by 400, too low, and then 1200
    // by 600.
    if (l.height < screenHeight) {
        scale = screenHeight / pictureHeight;
        l.height = screenHeight;
        l.width = pictureWidth * scale;
    }
    // The overhang is split evenly, so an offset may be negative: (800 - 1200) / 2 puts x at -200.
    l.x = (screenWidth - l.width) / 2;
    l.y = (screenHeight - l.height) / 2;
    return l;
}

SplashPicture::SplashPicture(platform::gpu::Context* gpu) : gpu_(gpu), picture_(loadSplash()) {}

SplashPicture::~SplashPicture() { release(); }

void SplashPicture::fit(double screenWidth, double screenHeight) {
    layout_ = cover(picture_.width(), picture_.height(), screenWidth, screenHeight);
}

void SplashPicture::release() {
    if (!gpu_ || !gpu_->isReady()) return;
    gpu_->disposeTexture(texture_);
    gpu_->disposeVertexBuffer(vertices_);
    gpu_->disposeIndexBuffer(indices_);
    gpu_->disposeProgram(program_);
    // Empty handles make the next `draw` build everything anew.
    texture_ = {};
    vertices_ = {};
    indices_ = {};
    program_ = {};
}

void SplashPicture::prepare() {
    // Handles belong to one generation of the context; once it has changed, all of them are
    // created again.
    if (program_ && gpu_->isCurrent(generation_)) return;
    generation_ = gpu_->generation();
    program_ = gpu_->createProgram(VERTEX, FRAGMENT);
    vertices_ = gpu_->createVertexBuffer(4, 4, platform::gpu::BufferUsage::Dynamic);
    indices_ = gpu_->createIndexBuffer(6);
    // Two triangles share the diagonal from corner 0 to corner 2; the corners run clockwise from
    // the top left, as `draw` uploads them.
    const std::uint16_t quad[] = {0, 1, 2, 0, 2, 3};
    gpu_->uploadIndexBuffer(indices_, quad);
    texture_ = gpu_->createTexture(picture_.width(), picture_.height());
    gpu_->uploadTexture(texture_, picture_);
}

void SplashPicture::draw() {
    if (!gpu_ || !gpu_->isReady()) return;
    const double w = gpu_->backBufferWidth();
    const double h = gpu_->backBufferHeight();
    // An empty back buffer would mean a division by zero below.
    if (w <= 0 || h <= 0) return;
    prepare();
    // Pixels to clip space, y up.
    const float left = static_cast<float>(layout_.x / w * 2 - 1);
    // With x -200, width 1200 and a back buffer 800 wide, the edges land at -1.5 and 1.5; what
    // lies outside -1 to 1 is clipped.
    const float right = static_cast<float>((layout_.x + layout_.width) / w * 2 - 1);
    const float top = static_cast<float>(1 - layout_.y / h * 2);
    const float bottom = static_cast<float>(1 - (layout_.y + layout_.height) / h * 2);
    // Each corner is x, y, u, v, matching the four floats of `va0`; v is 0 at the top edge.
    const float corners[] = {left, top, 0, 0, right, top, 1, 0, right, bottom, 1, 1, left, bottom, 0, 1};
    gpu_->uploadVertexBuffer(vertices_, corners);
    gpu_->setProgram(program_);
    gpu_->setBlendFactors(platform::gpu::BlendFactor::One, platform::gpu::BlendFactor::OneMinusSourceAlpha);
    gpu_->setVertexStream(0, vertices_, 0, platform::gpu::StreamFormat::Float4);
    gpu_->setTextureAt(0, texture_, {platform::gpu::MipFilter::None, platform::gpu::Filter::Linear});
    gpu_->drawTriangles(indices_, 0, 2);
    // Unbinds the buffer and texture so that later drawing does not inherit them.
    gpu_->clearVertexStream(0);
    gpu_->clearTextureAt(0);
}

}  // namespace morvo::main
