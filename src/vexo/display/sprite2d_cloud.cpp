/*
 * Gives each sprite child a slot of four vertices in a CPU array and draws the filled slots with
 * one indexed call. A draw drops dead GPU objects, rewrites the marked parts of the slots, uploads
 * the array if something changed, then binds and draws. Slots follow the order of the children, so
 * adding, removing or swapping must mark the slots whose sprite changes. The marks are the
 * sprites' invalidate flags, their sheets' frameUpdated, and the cloud's uvInited_ and
 * isInvalidatedColors_; fillSlots reads them all.
 */
#include "vexo/display/sprite2d_cloud.hpp"

#include <cmath>

#include "platform/base/error.hpp"
#include "platform/gpu/context.hpp"
#include "platform/gpu/sampler_options.hpp"
#include "vexo/display/camera2d.hpp"
#include "vexo/display/node_matrices.hpp"
#include "vexo/display/sprite2d.hpp"
#include "vexo/materials/shader/shader_cache.hpp"
#include "vexo/materials/shader/vertex_colour_fragment.hpp"
#include "vexo/morvo/vexo_config.hpp"
#include "vexo/materials/shader/shader2d.hpp"
#include "vexo/materials/sprite2d_material.hpp"
#include "vexo/utils/vector_util.hpp"

namespace vexo::display {

namespace {

// 4 vertices of 12 floats, 48 in all. Within a vertex, floats 0-1 are the corner, 2-3 the texture
// coordinates, 4-7 the colour multipliers and 8-11 the offsets; the writers below and the streams
// in drawSlots must agree on this.
constexpr unsigned kFloatsPerSlot = 4 * Sprite2DCloud::numFloatsPerVertex;
// Corner factors and texture coordinates, top left first, clockwise on screen.
constexpr float kCorner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

// Drops the fraction before and after halving: 33.9 becomes 33, then 16.
int half(double size) { return static_cast<int>(size) >> 1; }

}  // namespace

// The streams supply two floats for position and uv; the missing z and w read as 0 and 1, so the
// fourth column of the matrix still applies. Each vc entry is one row of the matrix.
const char* const Sprite2DCloud::VERTEX_SHADER = R"(#version 300 es
layout(location = 0) in vec4 position;
layout(location = 1) in vec4 uv;
layout(location = 2) in vec4 multipliers;
layout(location = 3) in vec4 offsets;
uniform vec4 vc[4];
out vec2 vUv;
out vec4 vMultipliers;
out vec4 vOffsets;
void main() {
    gl_Position = vec4(dot(vc[0], position), dot(vc[1], position), dot(vc[2], position), dot(vc[3], position));
    vUv = uv.xy;
    vMultipliers = multipliers;
    vOffsets = offsets;
}
)";

const char* const Sprite2DCloud::FRAGMENT_SHADER = materials::shader::VERTEX_COLOUR_FRAGMENT;

Sprite2DCloud::Sprite2DCloud(unsigned capacity, TexturePtr texture)
    : maxCapacity_(capacity), texture_(std::move(texture)) {
    if (capacity > MAX_CAPACITY) throw platform::Error("A sprite cloud holds at most 16384 sprites");
    isBatchNode = true;
    // Both arrays get their full size here and are not resized later: a capacity of 100 gives 4800
    // floats and 600 indices.
    mVertexBuffer_.assign(static_cast<std::size_t>(capacity) * kFloatsPerSlot, 0.0f);
    mIndexBuffer_.assign(static_cast<std::size_t>(capacity) * 6, 0);
}

Sprite2DCloud::~Sprite2DCloud() { releaseGpuObjects(); }

Node2D::Ptr Sprite2DCloud::addChildAt(Ptr child, std::size_t index) {
    if (!child) return nullptr;
    if (dynamic_cast<Sprite2DCloud*>(child.get())) throw platform::Error("You can't nest Sprite2DClouds");
    // fillSlots writes without a bounds check, so this limit is what keeps it inside the vertex
    // array. A child already in the cloud adds no slot and passes.
    if (numChildren() >= maxCapacity_ && child->parent() != this) return nullptr;
    Node2D::addChildAt(child, index);
    if (Sprite2D* sprite = child->asSprite2D()) {
        if (!sprite->spriteSheet() && spriteSheet_) sprite->setSpriteSheet(spriteSheet_->clone());
        if (!sprite->texture()) sprite->setTexture(texture_);
    }
    // An insertion shifts the slots behind it, so every slot is rewritten at the next draw.
    invalidateAllChildren();
    return child;
}

void Sprite2DCloud::removeChildAt(std::size_t index) {
    if (index >= numChildren()) return;
    Node2D::removeChildAt(index);
    invalidateAllChildren();  // the slots behind move up by one
}

void Sprite2DCloud::swapChildren(const Node2D* a, const Node2D* b) {
    if (getChildIndex(a) < 0 || getChildIndex(b) < 0) return;
    Node2D::swapChildren(a, b);
    for (const Node2D* n : {a, b}) {
        // Looked up again after the swap, and through children() because a and b are const. Only
        // these two slots are marked; the others keep their contents.
        Node2D& node = *children()[static_cast<std::size_t>(getChildIndex(n))];
        node.invalidateColors = true;
        node.invalidateMatrix = true;
        if (Sprite2D* sprite = node.asSprite2D(); sprite && sprite->spriteSheet()) {
            sprite->spriteSheet()->frameUpdated = true;
        }
    }
}

void Sprite2DCloud::invalidateAllChildren() {
    for (const Ptr& c : children()) {
        c->invalidateColors = true;
        c->invalidateMatrix = true;
    }
    // The sprites have no flag of their own for texture coordinates, so this one makes the next
    // fillSlots write them for every slot.
    uvInited_ = false;
}

void Sprite2DCloud::updateColors() {
    Node2D::updateColors();
    // Tells the next fillSlots to rewrite the colours of every slot, not just those of sprites
    // that are marked themselves.
    isInvalidatedColors_ = true;
}

void Sprite2DCloud::handleDeviceLoss() {
    Node2D::handleDeviceLoss();
    if (texture_) texture_->dispose();  // released on a live device, forgotten after a loss
    shaderData_.reset();
    // On a live context (a change of size) this releases them.
    releaseGpuObjects();
    invalidateAllChildren();
}

void Sprite2DCloud::releaseGpuObjects() {
    // When the context is already gone the handles are only forgotten. They are cleared either
    // way, so a second call, as from the destructor after dispose, releases nothing twice.
    if (auto context = context_.lock()) {
        // Handles of a lost device are ignored there, so this never reaches a new one.
        if (vertexBuffer_) context->disposeVertexBuffer(vertexBuffer_);
        if (indexBuffer_) context->disposeIndexBuffer(indexBuffer_);
    }
    vertexBuffer_ = {};
    indexBuffer_ = {};
}

void Sprite2DCloud::dispose() {
    shaderData_.reset();
    releaseGpuObjects();
    Node2D::dispose();
}

void Sprite2DCloud::drawNode(platform::gpu::Context& context, Camera2D& camera, bool parentMatrixChanged,
                             utils::StatsObject& stats) {
    if (!visible()) return;
    // Colours are not brought up to date here; fillSlots does that, so a cloud without children
    // skips it.
    updateMatricesForDraw(*this, parentMatrixChanged);
    draw(context, camera);
    stats.totalDrawCalls += drawCalls();
    stats.totalTris += numTris();
}

void Sprite2DCloud::draw(platform::gpu::Context& context, Camera2D& camera) {
    if (children().empty()) return;
    // Comes first because it may reset the shader and the buffers and mark every slot, which the
    // steps below then make good.
    rebuildLostObjects(context);
    clipSpaceMatrix_ = geom::Matrix4::product(worldModelMatrix, camera.getViewProjectionMatrix(false));
    if (!shaderData_) {
        const unsigned options = texture_->textureOptions();
        shaderData_ = materials::shader::ShaderCache::getInstance().getShader(
            context, *this, VERTEX_SHADER, FRAGMENT_SHADER, numFloatsPerVertex, options, 0, options);
    }
    unsigned slots = 0;
    const bool changed = fillSlots(slots);
    uploadSlots(context, changed);
    if (slots > 0) drawSlots(context, slots);
}

void Sprite2DCloud::rebuildLostObjects(platform::gpu::Context& context) {
    // Objects of a lost device or of another context are made again, every slot rewritten.
    if ((vertexBuffer_ && (contextAddress_ != &context || !context.isCurrent(vertexBuffer_.generation))) ||
        (shaderData_ && !shaderData_->isCurrentIn(context))) {
        handleDeviceLoss();
    }
    // Set only after the old objects are dropped: releaseGpuObjects needs the former context_ to
    // give the buffers back to the context that made them.
    context_ = context.weakRef();
    contextAddress_ = &context;
}

namespace {

// Texture coordinates of a slot's four corners from the rectangle of its frame.
void writeTextureCoordinates(float* v, const geom::Rectangle& r) {
    // Maps the corner factors -1 and 1 to the two edges of the frame. With r.x = 0.25 and r.width
    // = 0.5, the left corners get 0.25 and the right ones 0.75.
    for (int i = 0; i < 4; ++i) {
        v[i * Sprite2DCloud::numFloatsPerVertex + 2] = static_cast<float>(r.width * (kCorner[i][0] + 1) / 2 + r.x);
        v[i * Sprite2DCloud::numFloatsPerVertex + 3] = static_cast<float>(r.height * (kCorner[i][1] + 1) / 2 + r.y);
    }
}

// The corners of a slot in the cloud's units: half the frame (or of the whole texture), its
// offset, then the sprite's scale, pivot, turn and place.
void writeCorners(float* v, const Sprite2D& sprite, materials::texture::ASpriteSheetBase* sheet, int hw, int hh,
                  double ratio) {
    double hx, hy, ox = 0, oy = 0;
    if (sheet) {
        hx = half(sheet->spriteWidth());
        hy = half(sheet->spriteHeight());
        const geom::Point o = sheet->getOffsetForFrame();
        ox = o.x;
        oy = o.y;
    } else {
        hx = hw;
        hy = hh;
    }
    // The frame offset carries the registration point, so it is scaled and turned with the
    // sprite, as a sprite drawn alone does.
    const double sx = sprite.scaleX() * ratio;
    const double sy = sprite.scaleY() * ratio;
    const double theta = utils::VectorUtil::deg2rad(sprite.rotation());
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const geom::Point pivot = sprite.pivot();
    const double tx = sprite.x();
    const double ty = sprite.y();
    for (int i = 0; i < 4; ++i) {
        // The pivot is taken off after scaling, so it counts in scaled units, and the turn below
        // goes round it. With hx 16, ox 4, sx 2, pivot.x 10, no rotation and tx 100, the left edge
        // is (-16 + 4) * 2 - 10 + 100 = 66 and the right edge 130.
        const double X = (kCorner[i][0] * hx + ox) * sx - pivot.x;
        const double Y = (kCorner[i][1] * hy + oy) * sy - pivot.y;
        v[i * Sprite2DCloud::numFloatsPerVertex + 0] = static_cast<float>(X * c - Y * s + tx);
        v[i * Sprite2DCloud::numFloatsPerVertex + 1] = static_cast<float>(X * s + Y * c + ty);
    }
}

// The colour multipliers and offsets of a slot in its four vertices; a hidden sprite's are all 0.
void writeColors(float* v, const Sprite2D& sprite) {
    // A hidden sprite keeps its slot, so the slots behind it stay in place and showing it again
    // needs only its colours rewritten.
    float color[8] = {};
    if (sprite.visible()) materials::Sprite2DMaterial::colorConstants(sprite.combinedColorTransform, color);
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 8; ++k) v[i * Sprite2DCloud::numFloatsPerVertex + 4 + k] = color[k];
    }
}

}  // namespace

bool Sprite2DCloud::fillSlots(unsigned& slots) {
    const double tw = texture_->textureWidth;
    const double th = texture_->textureHeight;
    const int hw = half(tw);
    const int hh = half(th);
    const double ratio = morvo::VexoConfig::ASSET_DPI_RATIO;
    bool changed = false;
    // Must run before the loop: it sets isInvalidatedColors_, which the loop tests for each
    // sprite.
    if (invalidateColors) updateColors();

    std::size_t slot = 0;
    slots = 0;
    for (const Ptr& node : children()) {
        Sprite2D* sprite = node->asSprite2D();
        // A child that is not a sprite takes no slot, so a slot's number can be lower than the
        // child's index.
        if (!sprite) continue;
        float* v = mVertexBuffer_.data() + slot;
        materials::texture::ASpriteSheetBase* sheet = sprite->spriteSheet().get();
        spriteSheet_ = sprite->spriteSheet();

        bool colorChanged = false;
        if (sprite->invalidateColors && !isInvalidatedColors_) {
            sprite->updateColors();
            colorChanged = true;
        }

        // A new frame may have a new size and offset: its corners are rewritten with its
        // texture coordinates, or a glyph would be drawn at the size of the one it replaced.
        bool frameChanged = false;
        // Without a sheet the rectangle stays the whole texture, 0 to 1 both ways. frameUpdated is
        // cleared once it is taken in, so a frame that stays the same is written once.
        if (!uvInited_ || (sheet && sheet->frameUpdated)) {
            geom::Rectangle r{0, 0, 1, 1};
            if (sheet) {
                frameChanged = sheet->frameUpdated;
                sheet->frameUpdated = false;
                r = sheet->getUVRectForFrame(tw, th);
            }
            writeTextureCoordinates(v, r);
            changed = true;
        }
        // Corners use the sprite's own transform only. The cloud's world matrix is applied in the
        // shader, so moving the cloud or the camera rewrites no slot.
        if (sprite->invalidateMatrix || frameChanged) {
            writeCorners(v, *sprite, sheet, hw, hh, ratio);
            changed = true;
        }
        if (isInvalidatedColors_ || colorChanged || sprite->invalidateVisibility) {
            writeColors(v, *sprite);
            changed = true;
        }

        slot += kFloatsPerSlot;
        ++slots;
        // The slot now holds these changes; left set, the flags would cause a rewrite and an
        // upload in every frame.
        sprite->invalidateMatrix = false;
        sprite->invalidateVisibility = false;
    }
    uvInited_ = true;
    isInvalidatedColors_ = false;
    return changed;
}

void Sprite2DCloud::uploadSlots(platform::gpu::Context& context, bool changed) {
    if (!vertexBuffer_) {
        vertexBuffer_ = context.createVertexBuffer(maxCapacity_ * 4, numFloatsPerVertex,
                                                   platform::gpu::BufferUsage::Dynamic);
        // A new buffer holds nothing yet, so the array is sent even when no slot was rewritten.
        changed = true;
    }
    if (changed) context.uploadVertexBuffer(vertexBuffer_, mVertexBuffer_);
    // The indices depend only on the capacity, so they are built and sent once for each index
    // buffer.
    if (indexBuffer_) return;
    for (unsigned k = 0; k < maxCapacity_; ++k) {
        // Two triangles per slot that share a diagonal: slot 2 gives 8, 9, 10 and 10, 11, 8. At
        // the largest capacity the last slot starts at 65532 and ends at 65535, which still fits
        // 16 bits.
        const auto b = static_cast<std::uint16_t>(4 * k);
        const std::uint16_t pattern[6] = {b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 2),
                                          static_cast<std::uint16_t>(b + 2), static_cast<std::uint16_t>(b + 3), b};
        std::copy(pattern, pattern + 6, mIndexBuffer_.begin() + 6 * k);
    }
    indexBuffer_ = context.createIndexBuffer(maxCapacity_ * 6);
    context.uploadIndexBuffer(indexBuffer_, mIndexBuffer_);
}

void Sprite2DCloud::drawSlots(platform::gpu::Context& context, unsigned slots) {
    using platform::gpu::StreamFormat;
    context.setTextureAt(0, texture_->getTexture(context), shaderData_->samplerState);
    context.setProgram(shaderData_->shader);
    // The third argument is the offset in floats within the vertex: 2 + 2 + 4 + 4 makes up the 12.
    context.setVertexStream(0, vertexBuffer_, 0, StreamFormat::Float2);
    context.setVertexStream(1, vertexBuffer_, 2, StreamFormat::Float2);
    context.setVertexStream(2, vertexBuffer_, 4, StreamFormat::Float4);
    context.setVertexStream(3, vertexBuffer_, 8, StreamFormat::Float4);
    context.setBlendFactors(blendMode->src, blendMode->dst);
    // Copied by rows because the vertex shader takes the dot product of each vc entry with the
    // position.
    clipSpaceMatrix_.copyRowsTo(constants_.data());
    context.setVertexConstants(0, constants_);
    // Only the filled slots are drawn, so what removed sprites left in the array behind them does
    // not show.
    context.drawTriangles(indexBuffer_, 0, slots * 2);
    // Unbinds the texture and all four streams, so the next draw on this context does not inherit
    // them.
    context.clearTextureAt(0);
    for (unsigned s = 0; s < 4; ++s) context.clearVertexStream(s);
}

}  // namespace vexo::display
