// The entry point: opens the game window and runs frames until it is closed (or for --frames N).
// Failures that leave the game unable to run (no display, no GPU) end it with a message and a
// non-zero exit code. Without an audio device the game runs silently.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <string>

#include "platform/app/application.hpp"
#include "platform/app/command_line.hpp"
#include "platform/audio/audio_player.hpp"
#include "platform/base/clock.hpp"
#include "platform/base/frame_source.hpp"
#include "platform/gpu/context.hpp"

namespace {

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec4 va0;
layout(location = 1) in vec4 va1;
uniform vec4 vc[4];
out vec4 colour;
void main() {
    gl_Position = vec4(dot(vc[0], va0), dot(vc[1], va0), dot(vc[2], va0), dot(vc[3], va0));
    colour = va1;
}
)";

constexpr const char* kFragment = R"(#version 300 es
precision highp float;
in vec4 colour;
out vec4 result;
void main() { result = colour; }
)";

int fail(const std::string& why) {
    std::fprintf(stderr, "dorvel: %s\n", why.c_str());
    return 1;
}

// Until the game's screens take over: a turning triangle on the game's plum background.
class Placeholder {
public:
    explicit Placeholder(platform::gpu::Context& gpu) : gpu_(gpu) {
        program_ = gpu.createProgram(kVertex, kFragment);
        const float vertices[] = {0.0f, 0.6f, 0.87f, 0.13f, 0.35f, 1.0f,  -0.52f, -0.3f, 0.87f, 0.29f, 0.52f, 1.0f,
                                  0.52f, -0.3f, 1.0f, 0.84f, 0.3f, 1.0f};
        vertices_ = gpu.createVertexBuffer(3, 6);
        gpu.uploadVertexBuffer(vertices_, vertices);
        const std::uint16_t indices[] = {0, 1, 2};
        indices_ = gpu.createIndexBuffer(3);
        gpu.uploadIndexBuffer(indices_, indices);
    }

    void draw() {
        const double angle = platform::clock().nowMs() * 0.001;
        const float c = static_cast<float>(std::cos(angle));
        const float s = static_cast<float>(std::sin(angle));
        const float aspect = static_cast<float>(gpu_.backBufferHeight()) / static_cast<float>(gpu_.backBufferWidth());
        const float rows[16] = {c * aspect, -s * aspect, 0, 0, s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        gpu_.clear(0x59 / 255.0f, 0x1d / 255.0f, 0x3a / 255.0f, 1.0f);
        gpu_.setProgram(program_);
        gpu_.setVertexConstants(0, rows);
        gpu_.setBlendFactors(platform::gpu::BlendFactor::One, platform::gpu::BlendFactor::OneMinusSourceAlpha);
        gpu_.setVertexStream(0, vertices_, 0, platform::gpu::StreamFormat::Float2);
        gpu_.setVertexStream(1, vertices_, 2, platform::gpu::StreamFormat::Float4);
        gpu_.drawTriangles(indices_, 0, 1);
        gpu_.present();
    }

private:
    platform::gpu::Context& gpu_;
    platform::gpu::ProgramHandle program_;
    platform::gpu::VertexBufferHandle vertices_;
    platform::gpu::IndexBufferHandle indices_;
};

}  // namespace

int main(int argc, char** argv) {
    const platform::app::CommandLine line = platform::app::parseCommandLine(argc, argv);
    if (!line.error.empty()) return fail(line.error);
    try {
        platform::app::AppOptions options;
        options.fullscreen = line.fullscreen;
        platform::app::Application app(options);

        platform::gpu::Context& gpu = app.gpu();
        std::string gpuError;
        gpu.setErrorHandler([&](const std::string& why) { gpuError = why; });
        gpu.request();
        if (!gpu.isReady()) return fail(gpuError);
        gpu.configureBackBuffer(app.windowWidth(), app.windowHeight());
        // The sound device opens now, as the game's sounds will need it; without one the player
        // stays silent and the game runs on.
        platform::audio::player();

        Placeholder placeholder(gpu);
        platform::FrameSubscription frame(platform::frames(), [&] {
            if (gpu.isReady()) placeholder.draw();
        });
        app.handlers().resized = [&](int width, int height) { gpu.configureBackBuffer(width, height); };
        app.run(line.frames);
        return 0;
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}
