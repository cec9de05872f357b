// The floor the game is measured against: SDL2 opens a window with an OpenGL 3.3 core context,
// clears it, presents once and quits. Nothing else, so it costs what any such program costs on
// this display.
//   bare_window                                  start-up: one frame, then quit (bench_startup)
//   bare_window --seconds S --frame-log FILE     pacing: clears and presents at 60 Hz for S seconds,
//                                                paced as the game's window loop paces its frames,
//                                                and writes the game's frame log format
// Plain C and libc only: the C++ library would be one more shared library for the floor to load.
#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {
double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}
void SleepUntilMs(double ms) {
    timespec t{};
    t.tv_sec = static_cast<time_t>(ms / 1e3);
    t.tv_nsec = static_cast<long>((ms - static_cast<double>(t.tv_sec) * 1e3) * 1e6);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) != 0) {
    }
}
}  // namespace

int main(int argc, char** argv) {
    double seconds = 0.0;
    const char* frameLog = nullptr;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
        if (std::strcmp(argv[i], "--frame-log") == 0) frameLog = argv[i + 1];
    }
    const double opened = NowMs();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 1280,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window) return 1;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return 1;
    // Looked up as any GL program without a loader would; the core profile has these two.
    using ClearColor = void (*)(float, float, float, float);
    using Clear = void (*)(unsigned);
    auto clearColor = reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"));
    auto clear = reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"));
    if (!clearColor || !clear) return 1;
    if (seconds > 0.0 && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);

    // Paced as the game's window loop: vsync where there is one, a frame every 1/60 s, and a late
    // loop starts afresh rather than catching up.
    const double frame = 1000.0 / 60.0;
    const std::size_t capacity = static_cast<std::size_t>(seconds * 60.0) + 16;
    double* presents = static_cast<double*>(std::malloc(capacity * sizeof(double)));
    if (!presents) return 1;
    std::size_t count = 0;
    const double end = NowMs() + seconds * 1e3;
    double next = NowMs();
    bool open = true;
    do {
        clearColor(0.2f, 0.3f, 0.4f, 1.0f);
        clear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        if (count < capacity) presents[count++] = NowMs();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) open = false;
        }
        if (seconds <= 0.0) break;
        next += frame;
        const double after = NowMs();
        if (next < after - frame * 4) next = after;
        SleepUntilMs(next);
    } while (open && NowMs() < end);

    if (frameLog) {
        std::FILE* out = std::fopen(frameLog, "w");
        if (!out) return 1;
        std::fputs("frame,ms,interval_ms\n", out);
        for (std::size_t i = 0; i < count; ++i)
            std::fprintf(out, "%zu,%.3f,%.3f\n", i, presents[i] - opened, presents[i] - (i ? presents[i - 1] : opened));
        std::fclose(out);
    }
    std::free(presents);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
