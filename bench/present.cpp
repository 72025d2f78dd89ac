// The present of one 800 x 600 frame in a real window on a private Xvfb
// display, by each way SDL offers (label: window; skipped without Xvfb):
//   PresentOpenGl:   the default renderer (OpenGL, on Mesa's llvmpipe under
//                    Xvfb): a streaming texture, scaled to the window;
//   PresentSoftware: SDL's software renderer, the same calls;
//   PresentSurface:  the window's own surface: the frame copied (or, in a
//                    window of another size, scaled with its aspect kept)
//                    into it and the surface updated.
// Each runs at the window's size (800 x 600) and in a 1024 x 768 window as
// full screen on that display would be; rss_added_mb is what the process
// grew by from before the window was made, process_cpu_us the CPU time of
// all its threads a frame (the X server's is not in it).
#include "tests/window/XServer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <algorithm>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// CPU time of every thread of the process (llvmpipe renders on threads of
// its own), in seconds.
double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double rssMegabytes()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The display and SDL's video, once for the whole run.
bool videoReady()
{
    static const bool ready = [] {
        static morva::test::XServer server;
        if (!server.running()) {
            return false;
        }
        setenv("DISPLAY", server.name().c_str(), 1);
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }();
    return ready;
}

std::vector<uint32_t> frameOf(int n)
{
    std::vector<uint32_t> frame(static_cast<size_t>(kWidth) * kHeight);
    for (size_t i = 0; i < frame.size(); ++i) {
        frame[i] = 0xFF000000u | static_cast<uint32_t>((i + static_cast<size_t>(n) * 7) * 2654435761u >> 8);
    }
    return frame;
}

enum class Way { OpenGl, Software, Surface };

// The window the frame is letterboxed into: its aspect kept, bars around.
SDL_Rect letterbox(int width, int height)
{
    const int scaledWidth = width * kHeight <= height * kWidth ? width : height * kWidth / kHeight;
    const int scaledHeight = width * kHeight <= height * kWidth ? width * kHeight / kWidth : height;
    return {(width - scaledWidth) / 2, (height - scaledHeight) / 2, scaledWidth, scaledHeight};
}

void present(benchmark::State& state, Way way)
{
    if (!videoReady()) {
        state.SkipWithError("no Xvfb display");
        return;
    }
    const int windowWidth = static_cast<int>(state.range(0));
    const int windowHeight = windowWidth * 3 / 4;
    const double before = rssMegabytes();
    SDL_Window* window = SDL_CreateWindow("present", 0, 0, windowWidth, windowHeight, SDL_WINDOW_SHOWN);
    if (window == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    if (way != Way::Surface) {
        renderer = SDL_CreateRenderer(window, -1, way == Way::Software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
        if (renderer == nullptr) {
            SDL_DestroyWindow(window);
            state.SkipWithError("no renderer of that kind");
            return;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        state.SetLabel(info.name);
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
        SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
    } else {
        state.SetLabel("window surface");
    }
    const std::vector<uint32_t> frames[2] = {frameOf(0), frameOf(1)};
    SDL_Surface* source[2];
    for (int i = 0; i < 2; ++i) {
        source[i] = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(frames[i].data()), kWidth, kHeight, 32,
                                                       kWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    }
    int n = 0;
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) {
        const std::vector<uint32_t>& frame = frames[n & 1];
        if (way == Way::Surface) {
            SDL_Surface* screen = SDL_GetWindowSurface(window);
            if (screen == nullptr) {
                state.SkipWithError("no window surface");
                break;
            }
            if (screen->w == kWidth && screen->h == kHeight && screen->format->format == SDL_PIXELFORMAT_RGB888) {
                for (int y = 0; y < kHeight; ++y) {
                    std::memcpy(static_cast<uint8_t*>(screen->pixels) + static_cast<ptrdiff_t>(y) * screen->pitch,
                                frame.data() + static_cast<size_t>(y) * kWidth, kWidth * 4);
                }
            } else {
                SDL_Rect to = letterbox(screen->w, screen->h);
                SDL_FillRect(screen, nullptr, 0);
                SDL_BlitScaled(source[n & 1], nullptr, screen, &to);
            }
            SDL_UpdateWindowSurface(window);
        } else {
            SDL_UpdateTexture(texture, nullptr, frame.data(), kWidth * 4);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
        }
        ++n;
    }
    state.counters["rss_added_mb"] = rssMegabytes() - before;
    state.counters["process_cpu_us"] = (processCpuSeconds() - cpuBefore) * 1e6 / std::max(n, 1);
    for (SDL_Surface* s : source) {
        SDL_FreeSurface(s);
    }
    if (texture != nullptr) {
        SDL_DestroyTexture(texture);
    }
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
    }
    SDL_DestroyWindow(window);
}

void PresentOpenGl(benchmark::State& state) { present(state, Way::OpenGl); }
void PresentSoftware(benchmark::State& state) { present(state, Way::Software); }
void PresentSurface(benchmark::State& state) { present(state, Way::Surface); }
BENCHMARK(PresentOpenGl)->Arg(800)->Arg(1024)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(PresentSoftware)->Arg(800)->Arg(1024)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(PresentSurface)->Arg(800)->Arg(1024)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
