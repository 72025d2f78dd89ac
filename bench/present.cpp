// The present of one 800 x 600 frame in a real window on a private Xvfb
// display, by each way SDL offers and by the game's own window (label:
// window; skipped without Xvfb):
//   PresentOpenGl:    the default renderer (OpenGL, on Mesa's llvmpipe under
//                     Xvfb): a streaming texture, scaled to the window;
//   PresentSoftware:  SDL's software renderer, the same calls;
//   PresentGlSurface: the window's surface as SDL makes it by default on
//                     X11, an OpenGL texture of its own: the frame copied
//                     (or, in a window of another size, scaled with its
//                     aspect kept) into it and the whole surface updated;
//   PresentWindow:    the game's window (SdlWindow): its own pixels in the
//                     X server's shared image, only the rows that changed
//                     written and put.
// Each runs at the window's size (800 x 600) and in a 1024 x 768 window as
// full screen on that display would be, with a new picture every frame
// (every pixel changed: the worst case) and with a still one (the same
// frame again: a menu, the map). rss_added_mb is what the process grew by
// from before the window was made, process_cpu_us the CPU time of all its
// threads a frame (llvmpipe renders on threads of its own), xserver_cpu_us
// the X server's.
#include "platform/sdl/SdlWindow.h"
#include "tools/xvfb/XServer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// User and system time of another process, from /proc.
double cpuSecondsOf(int pid)
{
    double seconds = 0;
    if (FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r")) {
        unsigned long user = 0, system = 0;
        if (std::fscanf(f, "%*d %*s %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &user, &system) == 2) {
            seconds = static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
        }
        std::fclose(f);
    }
    return seconds;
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

morva::xvfb::XServer& xServer()
{
    static morva::xvfb::XServer server;
    return server;
}

// SDL's video anew for each benchmark: how SDL makes a window's surface
// is settled once for each start of its video.
class Video {
public:
    Video()
    {
        if (!xServer().running()) {
            return;
        }
        setenv("DISPLAY", xServer().name().c_str(), 1);
        ready_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    ~Video()
    {
        if (ready_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    bool ready() const { return ready_; }

private:
    bool ready_ = false;
};

platform::gfx::PixelBuffer frameOf(int n)
{
    platform::gfx::PixelBuffer frame(kWidth, kHeight, platform::gfx::PixelFormat::Xrgb8888);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const auto i = static_cast<uint32_t>(y * kWidth + x);
            frame.row(y)[x] = 0xFF000000u | ((i + static_cast<uint32_t>(n) * 7) * 2654435761u >> 8);
        }
    }
    return frame;
}

enum class Way { OpenGl, Software, GlSurface, Window };

// The window the frame is letterboxed into: its aspect kept, bars around.
SDL_Rect letterbox(int width, int height)
{
    const int scaledWidth = width * kHeight <= height * kWidth ? width : height * kWidth / kHeight;
    const int scaledHeight = width * kHeight <= height * kWidth ? width * kHeight / kWidth : height;
    return {(width - scaledWidth) / 2, (height - scaledHeight) / 2, scaledWidth, scaledHeight};
}

// One way of showing a frame in a window of its own.
class Presenter {
public:
    virtual ~Presenter() = default;
    virtual bool show(const platform::gfx::PixelBuffer& frame, int n) = 0;
};

class RendererPresenter : public Presenter {
public:
    RendererPresenter(benchmark::State& state, int width, int height, bool software)
    {
        window_ = SDL_CreateWindow("present", 0, 0, width, height, SDL_WINDOW_SHOWN);
        if (window_ == nullptr) {
            return;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
        if (renderer_ == nullptr) {
            return;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        state.SetLabel(info.name);
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
        SDL_RenderSetLogicalSize(renderer_, kWidth, kHeight);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
    }
    ~RendererPresenter() override
    {
        if (texture_ != nullptr) {
            SDL_DestroyTexture(texture_);
        }
        if (renderer_ != nullptr) {
            SDL_DestroyRenderer(renderer_);
        }
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
        }
    }
    bool show(const platform::gfx::PixelBuffer& frame, int) override
    {
        if (texture_ == nullptr) {
            return false;
        }
        SDL_UpdateTexture(texture_, nullptr, frame.bits(), frame.pitch());
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
        return true;
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};

class GlSurfacePresenter : public Presenter {
public:
    GlSurfacePresenter(benchmark::State& state, int width, int height, const platform::gfx::PixelBuffer* frames)
    {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
        window_ = SDL_CreateWindow("present", 0, 0, width, height, SDL_WINDOW_SHOWN);
        state.SetLabel("window surface through SDL's texture");
        for (int i = 0; i < 2; ++i) {
            source_[i] = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(frames[i].bits()), kWidth, kHeight,
                                                            32, frames[i].pitch(), SDL_PIXELFORMAT_RGB888);
        }
    }
    ~GlSurfacePresenter() override
    {
        for (SDL_Surface* s : source_) {
            SDL_FreeSurface(s);
        }
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
        }
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }
    bool show(const platform::gfx::PixelBuffer& frame, int n) override
    {
        SDL_Surface* screen = window_ != nullptr ? SDL_GetWindowSurface(window_) : nullptr;
        if (screen == nullptr) {
            return false;
        }
        if (screen->w == kWidth && screen->h == kHeight && screen->format->format == SDL_PIXELFORMAT_RGB888) {
            for (int y = 0; y < kHeight; ++y) {
                std::memcpy(static_cast<uint8_t*>(screen->pixels) + static_cast<ptrdiff_t>(y) * screen->pitch,
                            frame.row(y), kWidth * 4);
            }
        } else {
            SDL_Rect to = letterbox(screen->w, screen->h);
            SDL_FillRect(screen, nullptr, 0);
            SDL_BlitScaled(source_[n], nullptr, screen, &to);
        }
        SDL_UpdateWindowSurface(window_);
        return true;
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_Surface* source_[2] = {nullptr, nullptr};
};

class GameWindowPresenter : public Presenter {
public:
    GameWindowPresenter(benchmark::State& state, int width, int height) : window_(true)
    {
        platform::WindowSetup setup;
        setup.title = u"present";
        setup.clientWidth = setup.outerWidth = width;
        setup.clientHeight = setup.outerHeight = height;
        made_ = window_.registerClass(u"present") && window_.createWindow(setup);
        if (made_) {
            window_.setShown(true);
        }
        state.SetLabel("the game's window");
    }
    bool show(const platform::gfx::PixelBuffer& frame, int) override
    {
        if (!made_) {
            return false;
        }
        window_.showImage(frame);
        return true;
    }

private:
    platform::sdl::SdlWindow window_;
    bool made_ = false;
};

void present(benchmark::State& state, Way way)
{
    Video video;
    if (!video.ready()) {
        state.SkipWithError("no Xvfb display");
        return;
    }
    const int windowWidth = static_cast<int>(state.range(0));
    const int windowHeight = windowWidth * 3 / 4;
    const bool still = state.range(1) != 0;
    const platform::gfx::PixelBuffer frames[2] = {frameOf(0), frameOf(1)};
    const double before = rssMegabytes();
    std::unique_ptr<Presenter> presenter;
    switch (way) {
    case Way::OpenGl:
    case Way::Software:
        presenter = std::make_unique<RendererPresenter>(state, windowWidth, windowHeight, way == Way::Software);
        break;
    case Way::GlSurface: presenter = std::make_unique<GlSurfacePresenter>(state, windowWidth, windowHeight, frames); break;
    case Way::Window: presenter = std::make_unique<GameWindowPresenter>(state, windowWidth, windowHeight); break;
    }
    if (!presenter->show(frames[1], 1)) {
        state.SkipWithError("no window of that kind");
        return;
    }
    int n = 0;
    const double cpuBefore = processCpuSeconds();
    const double serverBefore = cpuSecondsOf(xServer().pid());
    for (auto _ : state) {
        const int which = still ? 0 : n & 1;
        presenter->show(frames[which], which);
        ++n;
    }
    state.counters["rss_added_mb"] = rssMegabytes() - before;
    state.counters["process_cpu_us"] = (processCpuSeconds() - cpuBefore) * 1e6 / std::max(n, 1);
    state.counters["xserver_cpu_us"] = (cpuSecondsOf(xServer().pid()) - serverBefore) * 1e6 / std::max(n, 1);
}

void PresentOpenGl(benchmark::State& state) { present(state, Way::OpenGl); }
void PresentSoftware(benchmark::State& state) { present(state, Way::Software); }
void PresentGlSurface(benchmark::State& state) { present(state, Way::GlSurface); }
void PresentWindow(benchmark::State& state) { present(state, Way::Window); }

void sizesAndFrames(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"window", "still"});
    for (int still : {0, 1}) {
        for (int width : {800, 1024}) {
            b->Args({width, still});
        }
    }
    b->Unit(benchmark::kMicrosecond)->UseRealTime();
}
BENCHMARK(PresentOpenGl)->Apply(sizesAndFrames);
BENCHMARK(PresentSoftware)->Apply(sizesAndFrames);
BENCHMARK(PresentGlSurface)->Apply(sizesAndFrames);
BENCHMARK(PresentWindow)->Apply(sizesAndFrames);

}  // namespace

BENCHMARK_MAIN();
