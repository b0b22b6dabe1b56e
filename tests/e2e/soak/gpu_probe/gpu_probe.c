/* The offscreen GPU alone, with no game code: an SDL offscreen window with a GLES 3 context at a
 * given size, each frame cleared (with -v, the window and then a viewport's rectangle, as the game
 * clears), blended quads drawn (opaque ones with -o) and the frame swapped (then flushed, with -F:
 * the offscreen window's swap alone hands the driver nothing; or read back, with -r). Each frame is timed
 * on the wall and on this thread's CPU, and the whole run on the process's CPU once the last frame
 * is drawn, the software GPU's threads included: frames the driver never draws cost nothing there.
 * It tells whether a slow or stalled frame at some window size comes from the driver alone.
 *   gpu_probe [-r] [-f] [-F] [-o] [-m] [-w] [-n frames] [-q quads] [-t texture size] [-s quad scale]
 *             [-v X,Y,WxH] WIDTHxHEIGHT...
 * Run as the soak runs: SDL_VIDEODRIVER=offscreen MESA_GLES_VERSION_OVERRIDE=3.0 LP_NUM_THREADS=2. */
#include <GLES3/gl3.h>
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>

static double wallMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1000 + (double)t.tv_nsec / 1e6;
}

static double processCpuMs(void) {
    struct rusage u;
    getrusage(RUSAGE_SELF, &u);
    return (double)(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000 +
           (double)(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000;
}

static double cpuMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec * 1000 + (double)t.tv_nsec / 1e6;
}

static GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, NULL);
    glCompileShader(shader);
    return shader;
}

/* The viewport: the window's own, or (vx, vy, vw, vh) when vw > 0, e.g. wider than the window. */
static int vx, vy, vw, vh, quads = 1, textureSize = 64;
/* The quads' size, 1 for the whole viewport: larger ones reach past it, as a dimmer does. */
static float quadScale = 0.8f;
static int mipmaps = 0;
/* The quad's vertices written again each frame, as sprites that move are. */
static int rewrite = 0;
/* Each frame waited for (glFinish) after its swap: every frame drawn, none left queued. */
static int finish = 0;
/* Each frame handed to the driver (glFlush) after its swap: drawn by its threads, not waited for. */
static int flush = 0;
/* The quads drawn with blending off, as an opaque backdrop is. */
static int opaque = 0;

static int probe(int width, int height, int frames, int readBack) {
    SDL_Window* window = SDL_CreateWindow("gpu probe", 0, 0, width, height, SDL_WINDOW_OPENGL);
    if (!window) {
        fprintf(stderr, "no window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        fprintf(stderr, "no context: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        return 1;
    }
    const char* vs =
        "#version 300 es\nin vec2 p; uniform float s; out vec2 uv; void main() { uv = p * 0.5 + 0.5; gl_Position = "
        "vec4(p * s, 0, 1); }";
    const char* fs =
        "#version 300 es\nprecision mediump float; in vec2 uv; uniform sampler2D t; out vec4 c;"
        " void main() { c = texture(t, uv) * vec4(1, 1, 1, 0.7); }";
    GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, vs));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fs));
    glBindAttribLocation(program, 0, "p");
    glLinkProgram(program);
    glUseProgram(program);
    glUniform1f(glGetUniformLocation(program, "s"), quadScale);
    static const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    GLuint buffer;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, rewrite ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, 0);
    unsigned char* texels = malloc((size_t)textureSize * textureSize * 4);
    for (int i = 0; i < textureSize * textureSize * 4; ++i) texels[i] = (unsigned char)(i * 7);
    GLuint texture;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, textureSize, textureSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    free(texels);
    if (!opaque) glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    unsigned char* pixels = malloc((size_t)width * height * 4);

    glFinish();
    const double processStart = processCpuMs();
    double slowest = 0, slowestCpu = 0, total = 0, first = 0;
    int slowestAt = 0;
    for (int f = 0; f < frames; ++f) {
        const double w0 = wallMs(), c0 = cpuMs();
        glViewport(0, 0, width, height);
        glClearColor(0.1f, 0.2f, 0.3f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        if (vw > 0) {
            /* As the game clears: the window, then the viewport's rectangle in its own colour. */
            glViewport(vx, vy, vw, vh);
            glEnable(GL_SCISSOR_TEST);
            glScissor(vx, vy, vw, vh);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
        }
        for (int q = 0; q < quads; ++q) {
            if (rewrite) glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof quad, quad);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        if (readBack) glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        SDL_GL_SwapWindow(window);
        if (finish) glFinish();
        if (flush) glFlush();
        const double ms = wallMs() - w0, cpu = cpuMs() - c0;
        total += ms;
        if (f == 0) first = ms;
        if (ms > slowest) slowest = ms, slowestCpu = cpu, slowestAt = f;
    }
    glFinish();
    const double processCpu = processCpuMs() - processStart;
    printf(
        "%dx%d%s viewport %d,%d %dx%d, %d quads of %d px%s at %.1f: %d frames, %.1f ms each on average, first %.0f ms, "
        "slowest %.0f ms (frame %d, %.0f ms of it on "
        "this thread's CPU); %.0f ms of the process's CPU\n",
        width, height, readBack ? " read back" : "", vx, vy, vw > 0 ? vw : width, vw > 0 ? vh : height, quads,
        textureSize, mipmaps ? " mipmapped" : "", quadScale, frames, total / frames, first, slowest, slowestAt,
        slowestCpu, processCpu);
    fflush(stdout);
    free(pixels);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    return 0;
}

int main(int argc, char** argv) {
    int frames = 300, readBack = 0, failed = 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    for (int i = 1; i < argc; ++i) {
        int w = 0, h = 0;
        if (strcmp(argv[i], "-r") == 0) {
            readBack = 1;
        } else if (strcmp(argv[i], "-n") == 0 && i + 1 < argc) {
            frames = atoi(argv[++i]);
        } else if (strcmp(argv[i], "-f") == 0) {
            finish = 1;
        } else if (strcmp(argv[i], "-F") == 0) {
            flush = 1;
        } else if (strcmp(argv[i], "-o") == 0) {
            opaque = 1;
        } else if (strcmp(argv[i], "-w") == 0) {
            rewrite = 1;
        } else if (strcmp(argv[i], "-m") == 0) {
            mipmaps = 1;
        } else if (strcmp(argv[i], "-s") == 0 && i + 1 < argc) {
            quadScale = (float)atof(argv[++i]);
        } else if (strcmp(argv[i], "-q") == 0 && i + 1 < argc) {
            quads = atoi(argv[++i]);
        } else if (strcmp(argv[i], "-t") == 0 && i + 1 < argc) {
            textureSize = atoi(argv[++i]);
        } else if (strcmp(argv[i], "-v") == 0 && i + 1 < argc) {
            if (sscanf(argv[++i], "%d,%d,%dx%d", &vx, &vy, &vw, &vh) != 4) vw = 0;
        } else if (sscanf(argv[i], "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
            failed |= probe(w, h, frames > 0 ? frames : 1, readBack);
        } else {
            fprintf(
                stderr,
                "usage: %s [-r] [-f] [-F] [-o] [-m] [-w] [-n frames] [-q quads] [-t texture size] [-s quad scale] [-v "
                "X,Y,WxH] WIDTHxHEIGHT...\n",
                argv[0]);
            return 2;
        }
    }
    SDL_Quit();
    return failed;
}
