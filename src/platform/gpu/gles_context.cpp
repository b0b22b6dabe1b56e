/*
 * Carries out the drawing work of the Context base with OpenGL ES 3 calls on an SDL window.
 * doCreateDevice has to succeed before the GL work starts: it makes the context, reads the GPU's
 * limits and resets the cached bindings. Resources are then created, filled and disposed of under
 * ids, which maps translate to GL names. doDraw compares the wanted state with what GL was last
 * given and sends the differences, so code that changes a tracked binding must also update its
 * cached value. doCreateDevice reports failure as a returned message; failed compiles, links and
 * GL checks throw Error.
 */
#include "platform/gpu/gles_context.hpp"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/error.hpp"
#include "platform/picture/picture.hpp"

namespace platform::gpu {

namespace {

GLenum glFactor(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return GL_ZERO;
        case BlendFactor::One: return GL_ONE;
        case BlendFactor::SourceColor: return GL_SRC_COLOR;
        case BlendFactor::OneMinusSourceColor: return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SourceAlpha: return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSourceAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DestinationColor: return GL_DST_COLOR;
        case BlendFactor::OneMinusDestinationColor: return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::DestinationAlpha: return GL_DST_ALPHA;
        case BlendFactor::OneMinusDestinationAlpha: return GL_ONE_MINUS_DST_ALPHA;
    }
    // Reached only by a value outside the enumerators, since the switch returns for the listed
    // ones.
    return GL_ONE;
}

GLenum glCompressedFormat(TextureFormat format) {
    return format == TextureFormat::CompressedAlpha ? GL_COMPRESSED_RGBA8_ETC2_EAC : GL_COMPRESSED_RGB8_ETC2;
}

// Halves go upward for negative values too: 2.5 gives 3 and -1.5 gives -1, where a plain cast
// would cut towards zero.
int roundPixel(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// The info log of a shader or program, read with the matching pair of GL getters.
template <class GetIv, class GetLog>
std::string infoLog(GLuint object, GetIv getIv, GetLog getLog) {
    GLint length = 0;
    getIv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one byte is kept, so an object without a log (length 0) still leaves a terminated
    // buffer for strlen.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    getLog(object, length, nullptr, log.data());
    // The length GL reports counts the terminating null, which would otherwise stay inside the
    // string.
    log.resize(std::strlen(log.c_str()));
    return log;
}

std::string shaderLog(GLuint shader) { return infoLog(shader, glGetShaderiv, glGetShaderInfoLog); }
std::string programLog(GLuint program) { return infoLog(program, glGetProgramiv, glGetProgramInfoLog); }

// Returns a shader name the caller owns and must delete. On failure the shader is deleted here,
// after its log has been read, and Error carries the log.
GLuint compile(GLenum kind, std::string_view source) {
    const GLuint shader = glCreateShader(kind);
    const GLchar* text = source.data();
    // A string_view need not end in a null, so GL is given the length explicitly.
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = shaderLog(shader);
        glDeleteShader(shader);
        throw Error(std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                    " program does not compile: " + log);
    }
    return shader;
}

}  // namespace

// SDL reads these attributes when it creates the window and the context, so this must run before
// the window is made. The sizes are minimums: 0 asks for no alpha, depth or stencil bits, which
// the drawing here does not use.
void GlesContext::prepareWindowAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// Only stores the window; the GL context comes later, in doCreateDevice. The window must outlive
// this object, and the destructor leaves it in place.
GlesContext::GlesContext(SDL_Window* window) : Context(0), window_(window) {
    if (!window_) throw Error("no window for the GPU context");
}

GlesContext::~GlesContext() {
    // A null glContext_ means no device was created or doDestroyDevice has already run, so there
    // is nothing to delete.
    if (glContext_) {
        forgetObjects();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
    }
}

// Width in pixels, not window points. Once doCreateDevice has found the GPU's limit the result is
// capped to it, so viewports and frame reads never ask for more, even while the window itself is
// larger.
int GlesContext::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return maxDrawableSize_ > 0 ? std::min(w, maxDrawableSize_) : w;
}

int GlesContext::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return maxDrawableSize_ > 0 ? std::min(h, maxDrawableSize_) : h;
}

// Turns the pixel limit into window points and applies it as the window's maximum size. Does
// nothing until the limit is known or while the window reports an empty size, which also keeps the
// divisions below from dividing by zero.
void GlesContext::limitWindow() {
    if (maxDrawableSize_ <= 0) return;
    int windowW = 0, windowH = 0, pixelsW = 0, pixelsH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GL_GetDrawableSize(window_, &pixelsW, &pixelsH);
    if (windowW <= 0 || windowH <= 0 || pixelsW <= 0 || pixelsH <= 0) return;
    // The window counts in points, the GPU in pixels (more of them on a high-density display).
    const int maxW = std::max(1, static_cast<int>(static_cast<long long>(maxDrawableSize_) * windowW / pixelsW));
    // With a limit of 8192 pixels and a window 1000 points high that has 2000 pixels, the maximum
    // is 8192 * 1000 / 2000 = 4096 points. The product is taken in 64 bits because it can pass the
    // range of int.
    const int maxH = std::max(1, static_cast<int>(static_cast<long long>(maxDrawableSize_) * windowH / pixelsH));
    SDL_SetWindowMaximumSize(window_, maxW, maxH);
    // A window system may pay no heed to the maximum (X11 without a window manager): the window
    // is put back within it.
    if (windowW > maxW || windowH > maxH) SDL_SetWindowSize(window_, std::min(windowW, maxW), std::min(windowH, maxH));
}

// Returns an empty string on success and a message for the user on failure. glContext_ is set only
// after the checks have passed; each earlier exit deletes the new context itself, so a failed
// attempt leaves nothing for doDestroyDevice to free.
std::string GlesContext::doCreateDevice() {
    SDL_GLContext context = SDL_GL_CreateContext(window_);
    if (!context) {
        return std::string("cannot create the GPU context (OpenGL ES 3.0): ") + SDL_GetError() +
               ". The game needs direct GPU rendering; check the graphics driver.";
    }
    if (SDL_GL_MakeCurrent(window_, context) != 0) {
        // The text is copied before the context is deleted, as a later SDL call may overwrite
        // SDL's error message.
        const std::string why = SDL_GetError();
        SDL_GL_DeleteContext(context);
        return "cannot use the GPU context: " + why;
    }
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Eleven characters are compared, so 3.0, 3.1 and 3.2 all pass while an ES 2 or desktop GL
    // context is refused.
    if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0) {
        SDL_GL_DeleteContext(context);
        return std::string("the GPU context is not OpenGL ES 3 (") + (version ? version : "no version") + ")";
    }
    GLint vertexVectors = 0;
    glGetIntegerv(GL_MAX_VERTEX_UNIFORM_VECTORS, &vertexVectors);
    // Programs address their vertex constants as an array of up to kVertexRegisters vec4 values,
    // one uniform vector each, so a GPU with fewer could not hold a full set.
    if (vertexVectors < static_cast<GLint>(kVertexRegisters)) {
        SDL_GL_DeleteContext(context);
        return "the GPU offers " + std::to_string(vertexVectors) + " vertex constant registers, fewer than " +
               std::to_string(kVertexRegisters);
    }
    glContext_ = context;
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    renderer_ = renderer ? renderer : "";

    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    setMaxTextureSize(maxSize);
    // A window larger than the GPU can draw brings the driver down (a software one in its own
    // threads): the window grows no larger than the least of its limits.
    GLint viewport[2] = {0, 0};
    GLint renderbuffer = 0;
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    // The tightest limit wins: a texture limit of 16384, a viewport of 16384 by 16384 and a
    // renderbuffer limit of 8192 give 8192.
    maxDrawableSize_ = std::min({maxSize, viewport[0], viewport[1], renderbuffer});
    limitWindow();
    GLint formatCount = 0;
    glGetIntegerv(GL_NUM_COMPRESSED_TEXTURE_FORMATS, &formatCount);
    // GL writes as many entries as it has just counted, so the vector is sized from that count
    // first; a count of zero skips the second query.
    std::vector<GLint> formats(static_cast<std::size_t>(std::max(formatCount, 0)));
    if (formatCount > 0) glGetIntegerv(GL_COMPRESSED_TEXTURE_FORMATS, formats.data());
    etc2Rgb_ = etc2Rgba_ = false;
    for (GLint f : formats) {
        if (f == GL_COMPRESSED_RGB8_ETC2) etc2Rgb_ = true;
        if (f == GL_COMPRESSED_RGBA8_ETC2_EAC) etc2Rgba_ = true;
    }

    // Vsync paces the frames where the display offers it; the app runtime sleeps otherwise.
    SDL_GL_SetSwapInterval(1);
    // No culling and no depth: there is no depth buffer, and 2D faces may wind either way.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // A new context has nothing bound, so the cached state starts over with it. Values left from
    // an earlier context would make doDraw skip calls that the new one needs. The -1 marks the
    // blend factors as unset, so the first draw sends them.
    boundProgram_ = 0;
    enabledStreams_ = 0;
    streamPointers_.fill({});
    boundIndices_ = 0;
    blendSource_ = blendDestination_ = -1;
    samplers_.fill(0);
    boundTextures_.fill(0);
    boundSamplers_.fill(0);
    return {};
}

// Drops the bookkeeping without any GL call. The names mean nothing once their context is gone;
// the zeroed sampler slots make samplerFor create new samplers in the next context.
void GlesContext::forgetObjects() {
    buffers_.clear();
    programs_.clear();
    textures_.clear();
    samplers_.fill(0);
}

void GlesContext::doDestroyDevice() {
    // The objects die with the context; GL names are never deleted one by one afterwards.
    forgetObjects();
    // The context is released from the thread before it is deleted, since deletion of a current
    // context may be put off.
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
    glContext_ = nullptr;
}

// Throws if GL has an error pending, but only while error checking is on, as glGetError can force
// a wait for the driver. GL keeps an error until it is read, so it may stem from an earlier call
// than the one `what` names.
void GlesContext::check(const char* what) const {
    if (!errorChecking()) return;
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%04X", error);
        throw Error(std::string("GPU error ") + code + " in " + what);
    }
}

void GlesContext::applyViewport() {
    // GL counts from the bottom-left; the surface position counts from the window's top-left.
    const int x = roundPixel(surfaceX());
    // In a drawable 600 pixels high, a surface at y 100 with height 400 ends at 500 from the top,
    // so its lower edge lies 600 - 500 = 100 above the bottom.
    const int y = drawableHeight() - (roundPixel(surfaceY()) + backBufferHeight());
    // A back buffer size of zero, as before it is configured, falls back to the whole drawable; in
    // that case y is 0 as well.
    const int w = backBufferWidth() > 0 ? backBufferWidth() : drawableWidth();
    const int h = backBufferHeight() > 0 ? backBufferHeight() : drawableHeight();
    glViewport(x, backBufferHeight() > 0 ? y : 0, w, h);
}

// The arguments go unused because applyViewport reads the size through the base's getters, which
// must already give the new values.
void GlesContext::doConfigureBackBuffer(int, int) { applyViewport(); }

void GlesContext::doSetSurfacePosition(double, double) { applyViewport(); }

// Clears twice: the whole window to the stage colour, then the surface's rectangle to the given
// colour. glClear ignores the viewport, so the scissor box has to confine the second clear.
void GlesContext::doClear(float r, float g, float b, float a) {
    // The window may change size between frames; the surface keeps its place from the top.
    applyViewport();
    const std::uint32_t stage = stageColor();
    glDisable(GL_SCISSOR_TEST);
    // The stage colour is packed as 0xRRGGBB: 0x336699 becomes 0.2, 0.4, 0.6. Bits above the lower
    // 24 are ignored and alpha is fixed at 1.
    glClearColor(((stage >> 16) & 0xFF) / 255.0f, ((stage >> 8) & 0xFF) / 255.0f, (stage & 0xFF) / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    GLint viewport[4];
    // The viewport is read back from GL instead of computed again, so the scissor box matches what
    // GL really holds, including any clamping of its size.
    glGetIntegerv(GL_VIEWPORT, viewport);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport[0], viewport[1], viewport[2], viewport[3]);
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
    // Draws set no scissor of their own, so the test must not stay on after the clear.
    glDisable(GL_SCISSOR_TEST);
    check("clear");
}

void GlesContext::doPresent() { SDL_GL_SwapWindow(window_); }

// Blocks until the GPU has completed the work issued so far.
void GlesContext::doFinish() { glFinish(); }

// Copies the window's back buffer into a picture. It has to run before doPresent, since a swap
// leaves the back buffer's content undefined.
picture::Picture GlesContext::doReadFrame() {
    const int w = drawableWidth();
    const int h = drawableHeight();
    picture::Picture frame(w, h, 0xFF000000, false);
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    check("readFrame");
    // GL rows run bottom-up; pictures run top-down.
    std::span<std::uint8_t> out = frame.bytes();
    // Four bytes per pixel make each row a multiple of the pack alignment of 4, so GL adds no
    // padding and both sides share this stride. With a height of 3, output row 0 comes from GL row
    // 2.
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        std::memcpy(out.data() + static_cast<std::size_t>(y) * stride,
                    rows.data() + static_cast<std::size_t>(h - 1 - y) * stride, stride);
    }
    // The window is opaque whatever alpha the blending left behind, so the fourth byte of each
    // pixel is set to full.
    for (std::size_t i = 3; i < out.size(); i += 4) out[i] = 255;
    return frame;
}

void GlesContext::doCreateVertexBuffer(std::uint32_t id, const VertexBufferInfo& info) {
    GLuint name = 0;
    glGenBuffers(1, &name);
    // The GL_ARRAY_BUFFER binding is not cached: glVertexAttribPointer takes it over at call time
    // and doDraw binds the buffer right before, so changing it here disturbs no draw.
    glBindBuffer(GL_ARRAY_BUFFER, name);
    // Null data reserves the storage without filling it. 100 vertices of 5 floats take 100 * 5 * 4
    // = 2000 bytes; their content is undefined until doUploadVertexBuffer writes it.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(info.numVertices) * info.floatsPerVertex * sizeof(float), nullptr,
                 info.usage == BufferUsage::Dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    check("createVertexBuffer");
    // Vertex and index buffers share this map, so an id may not be in use by both kinds at once;
    // emplace would keep the older entry.
    buffers_.emplace(id, name);
}

void GlesContext::doUploadVertexBuffer(std::uint32_t id, std::span<const float> data, unsigned startVertex) {
    const VertexBufferInfo& info = vertexBufferInfo(VertexBufferHandle{id, generation()});
    glBindBuffer(GL_ARRAY_BUFFER, buffers_.at(id));
    // The start is given in vertices and GL wants bytes: vertex 10 at 5 floats each begins at byte
    // 200. The range must lie inside the storage reserved at creation, because glBufferSubData
    // cannot grow it.
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(startVertex) * info.floatsPerVertex * sizeof(float),
                    static_cast<GLsizeiptr>(data.size_bytes()), data.data());
    check("uploadVertexBuffer");
}

// Also serves index buffers. An unknown id is ignored, so a second disposal does no harm.
void GlesContext::doDisposeVertexBuffer(std::uint32_t id) {
    auto it = buffers_.find(id);
    if (it == buffers_.end()) return;
    // Deleting a buffer detaches it from the attributes and the index binding; a new buffer may
    // get its name.
    for (StreamPointer& p : streamPointers_) {
        // If the entry stayed, a later buffer with the reused name could compare equal in doDraw,
        // and the attribute would never be pointed at it.
        if (p.buffer == it->second) p = {};
    }
    if (boundIndices_ == it->second) boundIndices_ = 0;
    glDeleteBuffers(1, &it->second);
    buffers_.erase(it);
}

void GlesContext::doCreateIndexBuffer(std::uint32_t id, const IndexBufferInfo& info) {
    GLuint name = 0;
    glGenBuffers(1, &name);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
    // Unlike the array binding, this one is what glDrawElements reads from, so the cache must
    // follow each bind.
    boundIndices_ = name;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(info.numIndices) * sizeof(std::uint16_t), nullptr,
                 GL_STATIC_DRAW);
    check("createIndexBuffer");
    buffers_.emplace(id, name);
}

void GlesContext::doUploadIndexBuffer(std::uint32_t id, std::span<const std::uint16_t> data, unsigned startIndex) {
    boundIndices_ = buffers_.at(id);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, boundIndices_);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(startIndex) * sizeof(std::uint16_t),
                    static_cast<GLsizeiptr>(data.size_bytes()), data.data());
    check("uploadIndexBuffer");
}

// Works for both kinds because they live in one map, and the shared code also clears a matching
// index binding.
void GlesContext::doDisposeIndexBuffer(std::uint32_t id) { doDisposeVertexBuffer(id); }

// Compiles and links the pair, finds where its vc and fc registers live, and ties the samplers
// fs0, fs1 and so on to their texture units. The program enters the map only when all of this has
// succeeded.
void GlesContext::doCreateProgram(std::uint32_t id, std::string_view vertexSource, std::string_view fragmentSource) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // Without this the vertex shader would leak when the fragment shader fails to compile.
        glDeleteShader(vertex);
        throw;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here and goes when the program does, so
    // deleting both now covers the success and the failure path alike.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = programLog(program);
        glDeleteProgram(program);
        throw Error("GPU program does not link: " + log);
    }

    ProgramObject object;
    object.program = program;
    // The sizes of the vc and fc arrays the program declares (and the compiler kept).
    GLint uniforms = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniforms);
    for (GLint i = 0; i < uniforms; ++i) {
        char name[64];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        if (type != GL_FLOAT_VEC4) continue;
        // GL reports an array under the name of its first element, with a size that runs to the
        // highest element in use. A shader that uses up to vc[9] gives 10 here; the clamp keeps
        // later indices inside the register arrays.
        if (std::strcmp(name, "vc[0]") == 0 || std::strcmp(name, "vc") == 0) {
            object.vcCount = std::min<unsigned>(static_cast<unsigned>(size), kVertexRegisters);
        } else if (std::strcmp(name, "fc[0]") == 0 || std::strcmp(name, "fc") == 0) {
            object.fcCount = std::min<unsigned>(static_cast<unsigned>(size), kFragmentRegisters);
        }
    }
    for (unsigned r = 0; r < object.vcCount; ++r) {
        // An element the compiler dropped has location -1. It is stored all the same, so that the
        // position in the list stays equal to the register number.
        object.vcLocations.push_back(glGetUniformLocation(program, ("vc[" + std::to_string(r) + "]").c_str()));
    }
    for (unsigned r = 0; r < object.fcCount; ++r) {
        object.fcLocations.push_back(glGetUniformLocation(program, ("fc[" + std::to_string(r) + "]").c_str()));
    }
    // glUniform1i writes to the program in use, so it must be current while the units are set. The
    // assignment is kept by the program and need not be repeated per draw.
    glUseProgram(program);
    for (unsigned unit = 0; unit < kTextureUnits; ++unit) {
        const std::string sampler = "fs" + std::to_string(unit);
        const GLint location = glGetUniformLocation(program, sampler.c_str());
        if (location >= 0) glUniform1i(location, static_cast<GLint>(unit));
    }
    glUseProgram(0);
    // The cache holds the context's id, not the GL name. Clearing it makes the next draw bind its
    // program again after the switch above.
    boundProgram_ = 0;
    check("createProgram");
    programs_.emplace(id, object);
}

void GlesContext::doDisposeProgram(std::uint32_t id) {
    auto it = programs_.find(id);
    if (it == programs_.end()) return;
    if (boundProgram_ == id) {
        // GL puts off deleting a program that is still in use, so it is taken out of use first.
        glUseProgram(0);
        boundProgram_ = 0;
    }
    glDeleteProgram(it->second.program);
    programs_.erase(it);
}

// Creates the name without storage; the uploads bring size and pixels level by level. With the
// maximum level at 0, the texture is complete as soon as level 0 arrives.
void GlesContext::doCreateTexture(std::uint32_t id, const TextureInfo&) {
    GLuint name = 0;
    glGenTextures(1, &name);
    bindForUpload(name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    check("createTexture");
    textures_.emplace(id, TextureObject{name, 0});
}

namespace {

// Sampling stops at the last level of the unbroken run from level 0, so a texture whose chain was
// not (or not yet fully) uploaded is still complete.
GLint lastContiguousLevel(std::uint32_t levels) {
    // Bit n stands for level n. Levels 0, 1 and 3 (binary 1011) give 1 because level 2 is missing;
    // without level 0 the run is empty and the -1 is raised to 0. The bound of 31 stops the shift
    // from reaching the width of the mask.
    GLint last = -1;
    while (last < 31 && (levels >> (last + 1)) & 1u) ++last;
    return std::max(last, 0);
}

}  // namespace

void GlesContext::doUploadTexture(std::uint32_t id, const picture::Picture& picture, unsigned level, int levelWidth,
                                  int levelHeight) {
    TextureObject& object = textures_.at(id);
    bindForUpload(object.texture);
    // Rows are stepped by the picture's width, so a level narrower than the picture takes its
    // top-left part. The setting is global to the context and is put back to 0 below, or later
    // uploads would inherit it.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, picture.width());
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, levelWidth, levelHeight, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, picture.bytes().data());
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // The mask has one bit per level, so level must stay below 32. Uploading a level again leaves
    // the mask as it was.
    object.levelsUploaded |= 1u << level;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, lastContiguousLevel(object.levelsUploaded));
    check("uploadTexture");
}

// The flags come from the format list read in doCreateDevice, so the answer holds for the current
// device.
bool GlesContext::doSupportsCompressedFormat(TextureFormat format) const {
    return format == TextureFormat::CompressedAlpha ? etc2Rgba_ : etc2Rgb_;
}

void GlesContext::doUploadCompressedTexture(std::uint32_t id, unsigned level, int levelWidth, int levelHeight,
                                            std::span<const std::uint8_t> blocks) {
    const TextureInfo& info = textureInfo(TextureHandle{id, generation()});
    TextureObject& object = textures_.at(id);
    bindForUpload(object.texture);
    // The format is that of the texture's info, not a property of the blocks, so the blocks must
    // be encoded to match it and their byte count must fit the level's size.
    glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), glCompressedFormat(info.format), levelWidth,
                           levelHeight, 0, static_cast<GLsizei>(blocks.size()), blocks.data());
    object.levelsUploaded |= 1u << level;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, lastContiguousLevel(object.levelsUploaded));
    check("uploadCompressedTexture");
}

void GlesContext::doDisposeTexture(std::uint32_t id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    for (unsigned unit = 0; unit < kTextureUnits; ++unit) {
        // The value ~0u stands for an unknown binding and forces a fresh bind. A new texture may
        // receive the deleted name, and a stale entry would then make doDraw skip binding it.
        if (boundTextures_[unit] == it->second.texture) boundTextures_[unit] = ~0u;  // GL unbinds it
    }
    glDeleteTextures(1, &it->second.texture);
    textures_.erase(it);
}

// Leaves the last unit active with the texture bound, as the glTex calls that follow act on the
// active unit. doDraw selects its unit before it binds, so it does not depend on the one left
// here.
void GlesContext::bindForUpload(unsigned texture) {
    // Uploads go through the last unit, which draws use least; its binding is then unknown.
    const unsigned unit = kTextureUnits - 1;
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    boundTextures_[unit] = ~0u;
}

// Returns the sampler object for a combination of settings, creating it at first use and sharing
// it afterwards. Samplers override the filter and wrap settings of the texture itself, so one
// texture can be drawn with different settings.
unsigned GlesContext::samplerFor(SamplerState state) {
    // Filter and wrap take one binary digit each below the mip value: mip 2, filter 1 and wrap 0
    // give slot 2 * 4 + 1 * 2 + 0 = 10. A further filter or wrap value would collide with another
    // slot.
    const std::size_t slot = static_cast<std::size_t>(state.mip) * 4 + static_cast<std::size_t>(state.filter) * 2 +
                             static_cast<std::size_t>(state.wrap);
    if (samplers_[slot] != 0) return samplers_[slot];
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    const bool linear = state.filter == Filter::Linear;
    // Without a mip filter the plain choice stands and just the base level is sampled; the two mip
    // cases replace it. Magnification never uses mip levels, so its filter depends on `linear`
    // alone.
    GLenum minFilter = linear ? GL_LINEAR : GL_NEAREST;
    if (state.mip == MipFilter::Nearest) minFilter = linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    if (state.mip == MipFilter::Linear) minFilter = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = state.wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
    samplers_[slot] = sampler;
    return sampler;
}

namespace {

// Sends the registers the program declares that were written after it last took version `held`,
// each run of neighbours in one call; returns how many registers went.
unsigned uploadChangedRegisters(const std::vector<int>& locations, const std::uint64_t* stamps, const float* values,
                                std::uint64_t held) {
    // With held 5, stamps 6, 7, 3, 9 and locations 10 to 13, one call sends registers 0 and 1,
    // register 2 is skipped, another call sends register 3, and the result is 3.
    unsigned sent = 0;
    const unsigned count = static_cast<unsigned>(locations.size());
    for (unsigned r = 0; r < count;) {
        if (stamps[r] <= held || locations[r] < 0) {
            ++r;
            continue;
        }
        unsigned end = r + 1;
        while (end < count && stamps[end] > held && locations[end] == locations[end - 1] + 1) ++end;
        // Each register is four floats, so register r starts at values + r * 4.
        glUniform4fv(locations[r], static_cast<GLsizei>(end - r), values + r * 4);
        sent += end - r;
        r = end;
    }
    return sent;
}

}  // namespace

// Brings GL in line with the draw state, then draws indexed triangles. Disposed ids make the map
// lookups throw before the draw is issued.
void GlesContext::doDraw(std::uint32_t indexBufferId, unsigned firstIndex, unsigned indexCount) {
    const DrawState& s = state();
    ProgramObject& program = programs_.at(s.program.id);
    if (boundProgram_ != s.program.id) {
        glUseProgram(program.program);
        boundProgram_ = s.program.id;
    }
    // Uniform values belong to the program in GL, so each program remembers the version it last
    // received. One that returns after others were used gets just the registers written in
    // between.
    if (program.vcUploaded != s.vcVersion) {
        countRegistersUploaded(uploadChangedRegisters(program.vcLocations, s.vcStamps.data(), s.vc.data(),
                                                      program.vcUploaded));
        program.vcUploaded = s.vcVersion;
    }
    if (program.fcUploaded != s.fcVersion) {
        countRegistersUploaded(uploadChangedRegisters(program.fcLocations, s.fcStamps.data(), s.fc.data(),
                                                      program.fcUploaded));
        program.fcUploaded = s.fcVersion;
    }

    std::uint32_t enabled = 0;
    for (unsigned i = 0; i < kStreams; ++i) {
        const StreamState& stream = s.streams[i];
        if (!stream.buffer) continue;
        const VertexBufferInfo& info = vertexBufferInfo(stream.buffer);
        // The numeric value of the stream's format serves as the component count for GL, so it
        // must be from 1 to 4. Stride and offset are turned from floats into bytes: 5 floats make
        // a stride of 20.
        const StreamPointer p{buffers_.at(stream.buffer.id), static_cast<int>(stream.format),
                              static_cast<int>(info.floatsPerVertex * sizeof(float)),
                              static_cast<std::uintptr_t>(stream.floatOffset) * sizeof(float)};
        if (!(streamPointers_[i] == p)) {
            // glVertexAttribPointer records the buffer bound at that moment, so the bind has to
            // come first.
            glBindBuffer(GL_ARRAY_BUFFER, p.buffer);
            glVertexAttribPointer(i, p.size, GL_FLOAT, GL_FALSE, p.stride, reinterpret_cast<const void*>(p.offset));
            streamPointers_[i] = p;
        }
        enabled |= 1u << i;
    }
    // Only the attributes whose state differs from the last draw are switched. One left enabled
    // without a stream would go on reading from its old buffer.
    for (unsigned i = 0; i < kStreams; ++i) {
        const std::uint32_t bit = 1u << i;
        if ((enabled & bit) && !(enabledStreams_ & bit)) glEnableVertexAttribArray(i);
        if (!(enabled & bit) && (enabledStreams_ & bit)) glDisableVertexAttribArray(i);
    }
    enabledStreams_ = enabled;

    for (unsigned unit = 0; unit < kTextureUnits; ++unit) {
        const TextureUnitState& t = s.textures[unit];
        // A unit without a texture is bound to 0 for both texture and sampler, so nothing lingers
        // from an earlier draw.
        const GLuint texture = t.texture ? textures_.at(t.texture.id).texture : 0;
        const GLuint sampler = t.texture ? samplerFor(t.sampler) : 0;
        if (texture == boundTextures_[unit] && sampler == boundSamplers_[unit]) continue;
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, texture);
        glBindSampler(unit, sampler);
        boundTextures_[unit] = texture;
        boundSamplers_[unit] = sampler;
    }

    const int src = static_cast<int>(s.blendSource);
    const int dst = static_cast<int>(s.blendDestination);
    if (src != blendSource_ || dst != blendDestination_) {
        glBlendFunc(glFactor(s.blendSource), glFactor(s.blendDestination));
        blendSource_ = src;
        blendDestination_ = dst;
    }

    const unsigned indices = buffers_.at(indexBufferId);
    if (indices != boundIndices_) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
        boundIndices_ = indices;
    }
    // With a buffer bound, the pointer argument is a byte offset into it: firstIndex 6 starts at
    // byte 12. Indices are 16 bits wide, so a draw can reach vertices 0 to 65535.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(firstIndex) * sizeof(std::uint16_t)));
    check("drawTriangles");
}

}  // namespace platform::gpu
