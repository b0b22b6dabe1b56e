/*
 * Packs the sprites of a node tree, or a flat list of lone ones, into runs that share a draw call.
 * Both entries go through beginRuns, placeSprite for each sprite and endRuns. placeSprite writes
 * 28 floats into constants_ at slot batchLen; drawCurrentBatch uploads the filled slots and
 * empties the run. The last run may stay open as the context's held draw, finished by drawHeld or
 * extended by continueRun, and until then batchLen, constants_ and the bindings carry its state.
 */
#include "vexo/materials/sprite2d_batch_material.hpp"

#include <span>
#include <string>

#include "platform/base/error.hpp"
#include "vexo/display/sprite2d.hpp"
#include "vexo/materials/batch_geometry.hpp"
#include "vexo/materials/shader/shader_cache.hpp"
#include "vexo/materials/shader/vertex_colour_fragment.hpp"
#include "vexo/materials/texture/texture_helper.hpp"
#include "vexo/morvo/vexo_config.hpp"

namespace vexo::materials {

namespace {

// The shader declares as many vertex constants as a full run sets.
std::string vertexShader() {
    // With 18 sprites of 7 registers this gives vc[126]. The indices arrive as floats, so the
    // shader adds 0.5 before truncating, lest 13.9999 become 13.
    const std::string registers = std::to_string(Sprite2DBatchMaterial::vertexRegisters);
    return R"(#version 300 es
layout(location = 0) in vec4 position;
layout(location = 1) in vec4 uv;
layout(location = 2) in vec4 registers;
uniform vec4 vc[)" + registers + R"(];
out vec2 vUv;
out vec4 vMultipliers;
out vec4 vOffsets;
void main() {
    int m = int(registers.x + 0.5);
    gl_Position = vec4(dot(vc[m], position), dot(vc[m + 1], position), dot(vc[m + 2], position),
                       dot(vc[m + 3], position));
    vec4 rect = vc[int(registers.w + 0.5)];
    vUv = vec2(uv.x * rect.z + rect.x, uv.y * rect.w + rect.y);
    vMultipliers = vc[int(registers.y + 0.5)];
    vOffsets = vc[int(registers.z + 0.5)];
}
)";
}

// Must stay above VERTEX_SHADER, which points into this string's storage: dynamic initialisation
// within a file runs from top to bottom.
const std::string kVertexShader = vertexShader();

}  // namespace

const char* const Sprite2DBatchMaterial::VERTEX_SHADER = kVertexShader.c_str();

const char* const Sprite2DBatchMaterial::FRAGMENT_SHADER = shader::VERTEX_COLOUR_FRAGMENT;

namespace {

// The batch's plain program samples the texel as the sprite material's does, but reads the
// batch's vertex outputs.
const char* const kPlainFragment = R"(#version 300 es
precision highp float;
uniform sampler2D fs0;
in vec2 vUv;
in vec4 vMultipliers;
in vec4 vOffsets;
out vec4 color;
void main() {
    color = texture(fs0, vUv TEXTURE_SAMPLING_OPTIONS);
}
)";

}  // namespace

Sprite2DBatchMaterial::~Sprite2DBatchMaterial() {
    // A run still held when its material goes would be drawn from freed state.
    if (const auto context = heldIn_.lock()) context->forgetHeldDraw(*this);
}

void Sprite2DBatchMaterial::render(platform::gpu::Context&, const std::vector<geom::Face>&, unsigned, unsigned) {
    throw platform::Error("please call renderBatch for this material");
}

void Sprite2DBatchMaterial::renderBatch(platform::gpu::Context& context, const std::vector<geom::Face>& quad,
                                        const std::vector<display::Node2D::Ptr>& nodes) {
    beginRuns(context, quad);
    processAndRenderNodes(context, nodes);
    endRuns(context);
}

void Sprite2DBatchMaterial::renderSprites(platform::gpu::Context& context,
                                          std::span<display::Sprite2D* const> sprites) {
    // Made on the first call and reused; it is read only when the shared geometry has to be built.
    static const std::vector<geom::Face> quad = texture::TextureHelper::generateQuadFromDimensions(2, 2);
    beginRuns(context, quad);
    for (display::Sprite2D* sprite : sprites) placeSprite(context, *sprite);
    endRuns(context);
}

void Sprite2DBatchMaterial::beginRuns(platform::gpu::Context& context, const std::vector<geom::Face>& quad) {
    // A run held before (this material's own included) goes out before this one starts.
    context.releaseHeldDraw();
    // Objects of a lost device (or of another context) are made again.
    if (vertexBuffer && (!geometry_ || !geometry_->liveOn(context))) handleDeviceLoss();
    for (auto& p : programs_) {
        if (p && !p->isCurrentIn(context)) p.reset();
    }
    if (!vertexBuffer) generateBufferData(context, quad);
    // Counted per frame (building the buffers counted their triangles).
    drawCalls = 0;
    // Building or adopting the buffers set this to the triangles of a full run; from here it
    // counts two per sprite placed.
    numTris = 0;
    batchLen = 0;
    runCounted_ = false;
    prepareForRender(context);
    // Makes the first sprite select its program, whatever its tint state: prepareForRender binds
    // texture and streams but no program.
    programBound_ = false;
}

void Sprite2DBatchMaterial::endRuns(platform::gpu::Context& context) {
    // A run that filled up exactly was drawn by placeSprite and left batchLen at 0, so there is
    // nothing to hold. Tinted runs are drawn at once, as canContinueWith refuses to extend them.
    if (batchLen > 0 && !currentNodeIsTinted && spriteSheet && context.holdingAllowed()) {
        // Counted now, by the node that started it, whoever ends up adding to it.
        if (!runCounted_) ++drawCalls;
        runCounted_ = true;
        heldIn_ = context.weakRef();
        context.holdDraw(*this);
        // Returns without unbinding, since continueRun adds sprites without calling
        // prepareForRender again; drawHeld does the clearing if the run goes out instead.
        return;
    }
    if (batchLen > 0) drawCurrentBatch(context);
    clearAfterRender(context);
}

void Sprite2DBatchMaterial::drawHeld(platform::gpu::Context& context) {
    drawCurrentBatch(context);
    clearAfterRender(context);
}

// The sheets may differ, because each sprite writes its own texture rectangle. The view-projection
// must be equal, because placeSprite multiplies new sprites by this material's stored matrix, not
// by the caller's.
bool Sprite2DBatchMaterial::canContinueWith(const display::Sprite2D& sprite,
                                            const geom::Matrix4& viewProjection) const {
    return spriteSheet && !currentNodeIsTinted && !sprite.nodeIsTinted && sprite.spriteSheet() &&
           sprite.texture().get() == texture && utils::NodeBlendMode::same(blendMode, sprite.blendMode) &&
           viewProjection == viewProjectionMatrix;
}

// Skips beginRuns, which would flush the run and reset the counters. With 16 sprites held and 4
// added, the run fills at 18 and is drawn without being counted again; the other 2 start a new
// run, which endRuns counts, so drawCalls ends at 2.
void Sprite2DBatchMaterial::continueRun(platform::gpu::Context& context, std::span<display::Sprite2D* const> sprites) {
    if (!context.resumeHeldDraw(*this)) throw platform::Error("a run continued that is not held");
    for (display::Sprite2D* sprite : sprites) placeSprite(context, *sprite);
    endRuns(context);
}

void Sprite2DBatchMaterial::generateBufferData(platform::gpu::Context& context, const std::vector<geom::Face>& faces) {
    if (vertexBuffer) return;
    // Every batch draws the same quads: the copy another batch made on this device serves.
    geometry_ = BatchGeometry::find(context);
    if (geometry_) {
        vertexBuffer = geometry_->vertices;
        indexBuffer = geometry_->indices;
        mVertexBuffer = geometry_->vertexData;
        mIndexBuffer = geometry_->indexData;
        numTris = static_cast<int>(mIndexBuffer.size() / 3);
        return;
    }
    // BATCH_SIZE copies of the quad, each with corners of its own and tagged with its slot.
    std::vector<geom::Face> copies;
    copies.reserve(faces.size() * BATCH_SIZE);
    // Slot by slot, because a partial run draws just the first batchLen * 2 triangles of the index
    // buffer. A quad of two faces gives 36 copies.
    for (unsigned i = 0; i < BATCH_SIZE; ++i) {
        for (const geom::Face& f : faces) {
            geom::Face c = f.clone();
            // fillBuffer turns this slot number into the register numbers stored in the vertex.
            c.idx = i;
            copies.push_back(std::move(c));
        }
    }
    Sprite2DMaterial::generateBufferData(context, copies);
    geometry_ = BatchGeometry::keep(context, vertexBuffer, indexBuffer, mVertexBuffer, mIndexBuffer);
}

// The order and widths must match the stream offsets 0, 2 and 4 in prepareForRender, and their sum
// the 8 floats per vertex given in initProgram.
void Sprite2DBatchMaterial::addVertex(platform::gpu::Context&, std::vector<float>& buffer, const geom::Vertex& vertex,
                                      const geom::UV* uv, const geom::Face& face) {
    fillBuffer(buffer, vertex, uv, face, VERTEX_POSITION, 2);
    fillBuffer(buffer, vertex, uv, face, VERTEX_UV, 2);
    fillBuffer(buffer, vertex, uv, face, VERTEX_IDX, 4);
}

void Sprite2DBatchMaterial::fillBuffer(std::vector<float>& buffer, const geom::Vertex& vertex, const geom::UV* uv,
                                       const geom::Face& face, std::string_view kind, int count) {
    if (kind != VERTEX_IDX) {
        Sprite2DMaterial::fillBuffer(buffer, vertex, uv, face, kind, count);
        return;
    }
    // Register numbers for the matrix, multipliers, offsets and texture rectangle, in the order of
    // the shader's registers.xyzw. Slot 2 gives 14, 18, 19 and 20; the last slot, 17, starts at
    // 119 and ends with its rectangle in 125, the highest register declared.
    const unsigned first = face.idx * constantsPerSprite;
    buffer.push_back(static_cast<float>(first));
    buffer.push_back(static_cast<float>(first + constantsPerMatrix));
    buffer.push_back(static_cast<float>(first + constantsPerMatrix + 1));
    buffer.push_back(static_cast<float>(first + constantsPerMatrix + 2));
}

void Sprite2DBatchMaterial::initProgram(platform::gpu::Context& context) {
    if (shaderData) return;
    std::shared_ptr<shader::Shader2D>& program = programs_[currentNodeIsTinted ? 1 : 0];
    if (!program) {
        const unsigned options = texture->textureOptions();
        // Both programs belong to the same class and option value, and the cache ignores the
        // sources once a key exists. The addend keeps the plain program from being answered with
        // the tinted one.
        program = shader::ShaderCache::getInstance().getShader(
            context, *this, VERTEX_SHADER, currentNodeIsTinted ? FRAGMENT_SHADER : kPlainFragment, 8, options,
            currentNodeIsTinted ? 0 : PLAIN_KEY_ADDEND, options);
    }
    shaderData = program;
}

void Sprite2DBatchMaterial::setupShader(platform::gpu::Context& context) {
    // Without this reset initProgram would return at once and keep the program of the previous
    // tint state.
    shaderData.reset();
    initProgram(context);
    context.setProgram(shaderData->shader);
}

void Sprite2DBatchMaterial::letGoOfQuads() {
    // The quads are the shared copy's to give back, not this material's to dispose.
    forgetBuffers();
    geometry_.reset();
}

void Sprite2DBatchMaterial::handleDeviceLoss() {
    letGoOfQuads();
    Sprite2DMaterial::handleDeviceLoss();
    for (auto& p : programs_) p.reset();
}

void Sprite2DBatchMaterial::dispose() {
    // Goes before the base class's dispose, which would otherwise find the buffers that other
    // batches may still be drawing from.
    letGoOfQuads();
    Sprite2DMaterial::dispose();
    for (auto& p : programs_) p.reset();
}

void Sprite2DBatchMaterial::prepareForRender(platform::gpu::Context& context) {
    if (!shaderData) initProgram(context);
    context.setBlendFactors(blendMode->src, blendMode->dst);
    // Needs shaderData for its sampler settings, which is why the program is fetched first even
    // though it is bound later, by setupShader.
    context.setTextureAt(0, texture->getTexture(context), shaderData->samplerState);
    context.setVertexStream(0, vertexBuffer, 0, platform::gpu::StreamFormat::Float2);
    context.setVertexStream(1, vertexBuffer, 2, platform::gpu::StreamFormat::Float2);
    context.setVertexStream(2, vertexBuffer, 4, platform::gpu::StreamFormat::Float4);
}

void Sprite2DBatchMaterial::clearAfterRender(platform::gpu::Context& context) {
    context.clearTextureAt(0);
    for (unsigned s = 0; s < 3; ++s) context.clearVertexStream(s);
}

void Sprite2DBatchMaterial::drawCurrentBatch(platform::gpu::Context& context) {
    // Uploads the filled slots alone: 5 sprites make 140 floats, or 35 registers, and 10
    // triangles.
    context.setVertexConstants(0, std::span<const float>(constants_.data(), batchLen * constantsPerSprite * 4));
    context.drawTriangles(indexBuffer, 0, batchLen * 2);
    batchLen = 0;
    if (!runCounted_) ++drawCalls;
    // The mark covers one run only; the next one in this material has to be counted again.
    runCounted_ = false;
}

void Sprite2DBatchMaterial::processAndRenderNodes(platform::gpu::Context& context,
                                                  const std::vector<display::Node2D::Ptr>& nodes) {
    for (const display::Node2D::Ptr& node : nodes) {
        // Skips the whole subtree, whose matrices and colours are then not updated either.
        if (!node->visible()) continue;
        if (display::Sprite2D* sprite = node->asSprite2D()) {
            collectSprite(context, *sprite);
        } else {
            if (node->invalidateColors) node->updateColors();
            if (node->invalidateMatrix) node->updateLocalMatrix();
            node->updateWorldMatrix();
        }
        // Children come after their parent, so they are drawn over it and find its world matrix
        // already updated.
        processAndRenderNodes(context, node->children());
    }
}

void Sprite2DBatchMaterial::collectSprite(platform::gpu::Context& context, display::Sprite2D& sprite) {
    if (sprite.invalidateColors) sprite.updateColors();
    if (sprite.invalidateMatrix) sprite.updateLocalMatrix();
    // placeSprite reads the world matrix, colour transform and tint flag as they stand, so the
    // updates must come first. Lone sprites skip this method because their caller has done it.
    sprite.updateWorldMatrix();
    placeSprite(context, sprite);
}

void Sprite2DBatchMaterial::placeSprite(platform::gpu::Context& context, display::Sprite2D& sprite) {
    const bool tinted = sprite.nodeIsTinted;
    if (!programBound_ || tinted != currentNodeIsTinted) {
        // The waiting sprites belong to the program still bound, so they go out before the flag
        // and the program change. Plain, plain, tinted, plain therefore makes three runs.
        if (batchLen > 0) drawCurrentBatch(context);
        currentNodeIsTinted = tinted;
        setupShader(context);
        programBound_ = true;
    }

    // The sprite's slot in the CPU copy, 28 floats per sprite: with 3 already placed, writing
    // starts at float 84.
    float* r = constants_.data() + static_cast<std::size_t>(batchLen) * constantsPerSprite * 4;
    const geom::Matrix4 m = geom::Matrix4::product(sprite.worldModelMatrix, viewProjectionMatrix);
    const double ratio = morvo::VexoConfig::ASSET_DPI_RATIO;
    geom::Rectangle rect{0, 0, 1, 1};
    texture::ASpriteSheetBase* sheet = sprite.spriteSheet().get();
    // Placed by its own frame when the batch has a sheet; a sprite that has none then shows the
    // whole texture rather than reading a sheet it lacks.
    if (spriteSheet && sheet) {
        const geom::Point o = sheet->getOffsetForFrame();
        // The integer shift drops the odd half pixel: a frame 33 wide is given as 16.
        spriteClipMatrix(clipSpaceMatrix, m, static_cast<int>(sheet->spriteWidth()) >> 1,
                         static_cast<int>(sheet->spriteHeight()) >> 1, o.x, o.y, ratio);
        rect = sheet->getUVRectForFrame(texture->textureWidth, texture->textureHeight);
    } else {
        spriteClipMatrix(clipSpaceMatrix, m, static_cast<int>(texture->textureWidth) >> 1,
                         static_cast<int>(texture->textureHeight) >> 1, 0, 0, ratio);
    }
    clipSpaceMatrix.copyRowsTo(r);
    // Fills floats 16 to 23, multipliers then offsets, between the matrix rows and the rectangle.
    // Plain sprites write them too, though their fragment program ignores them, so the slot layout
    // is the same for both programs.
    colorConstants(sprite.combinedColorTransform, r + 16);
    r[24] = static_cast<float>(rect.x);
    r[25] = static_cast<float>(rect.y);
    r[26] = static_cast<float>(rect.width);
    r[27] = static_cast<float>(rect.height);

    ++batchLen;
    numTris += 2;
    // Drawn as soon as it is full, so the next sprite starts at slot 0; a further one would write
    // past the 504 floats of constants_.
    if (batchLen == BATCH_SIZE) drawCurrentBatch(context);
}

}  // namespace vexo::materials
