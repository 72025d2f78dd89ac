// The frames an action stage draws most, through our rasterizer and through
// SDL's software renderer side by side (SDL restricted to what it can do:
// plain alpha blending, colour modulation, clockwise degrees).
//   tiles:   four layers of 32 x 32 keyed tiles (1,900) plus 40 characters
//   sprites: 300 turned, scaled and tinted 64 x 64 sprites
//   fades:   20 full-screen half-transparent fades, against one memset
#include "platform/gfx/Rasterizer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

using platform::gfx::PixelBuffer;
using platform::gfx::PixelFormat;
using platform::gfx::Rasterizer;
using platform::gfx::SpriteTransform;

namespace {

// Times the same tile, sprite and fade workloads through Rasterizer and through SDL's software
// renderer, with a plain memset of the buffer as a yardstick. Pictures and placement lists come
// from fixed formulas before the timed loops, so both sides work from the same input on every run.
// The paired benchmarks must stay in step: a position, size or tint changed on one side needs its
// counterpart on the other. SdlTarget owns the SDL objects, and its ok() has to be checked before
// drawing.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kTiles = 1900;
constexpr int kCharacters = 40;
constexpr int kSprites = 300;
constexpr int kFades = 20;
constexpr float kNoTurn = 6.2831852f;  // what angle 0 reaches the sprite as

// A sheet of 8 x 8 tiles of 32 pixels: a quarter of each tile keyed out.
PixelBuffer tileSheet()
{
    PixelBuffer sheet(256, 256, PixelFormat::Argb8888, 1024);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            // The hole is the left 8 columns of the upper 16 rows, 128 of a tile's 1,024 pixels.
            const bool keyed = (x % 32) < 8 && (y % 32) < 16;
            // x and y stay below 256, so each fills one colour byte without spilling into the
            // next: pixel (40, 3) becomes 0xFF28032B.
            sheet.row(y)[x] = keyed ? 0u : 0xFF000000u | static_cast<uint32_t>(x << 16 | y << 8 | (x ^ y));
        }
    }
    return sheet;
}

// A 64 x 64 figure: an opaque disc with a soft edge on a transparent field.
PixelBuffer figure()
{
    PixelBuffer picture(64, 64, PixelFormat::Argb8888);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const double d = std::hypot(x - 31.5, y - 31.5);
            // The ramp meets both neighbours: 255 at d = 28, 85 at d = 30 and 0 at d = 31.
            const int a = d < 28 ? 255 : d < 31 ? static_cast<int>((31 - d) * 85) : 0;
            picture.row(y)[x] = static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(x * 4) << 16 | 0x8000u | 0x40u;
        }
    }
    return picture;
}

struct TilePlace {
    int sx, sy, x, y;
};

std::vector<TilePlace> tilePlaces()
{
    std::vector<TilePlace> places;
    // One pass over the 26 x 20 grid is 520 tiles, so 1,900 make three full layers and 340 tiles
    // of a fourth. The source repeats every 8 tiles and 520 is a multiple of 8, so a later layer
    // puts the same tile on the same cell.
    for (int i = 0; static_cast<int>(places.size()) < kTiles; ++i) {
        const int cell = i % (26 * 20);
        // The shift by 8 makes the left and top tiles cross the target's edge. Tile 547 is cell
        // 27: source (160, 32), drawn at (24, 24).
        places.push_back({(i * 7 % 8) * 32, (i * 3 % 8) * 32, (cell % 26) * 32 - 8, (cell / 26) * 32 - 8});
    }
    return places;
}

// x and y are the sprite's centre; both sprite benchmarks subtract half the scaled size to get the
// corner.
struct SpritePlace {
    float x, y, scale, degrees;
    uint32_t tint;
};

std::vector<SpritePlace> spritePlaces()
{
    std::vector<SpritePlace> places;
    for (int i = 0; i < kSprites; ++i) {
        // Sprite 3 gets centre (311, 179), scale 1.5, 111 degrees and tint 0xFFFC83C8. The tint's
        // alpha stays 255, because the SDL side passes on just its red, green and blue.
        places.push_back({static_cast<float>((i * 97) % 760 + 20), static_cast<float>((i * 53) % 560 + 20),
                          0.75f + (i % 5) * 0.25f, static_cast<float>((i * 37) % 360),
                          0xFF000000u | static_cast<uint32_t>((255 - i % 128) << 16 | (128 + i % 128) << 8 | 200)});
    }
    return places;
}

// ---- ours

void drawTilesOurs(PixelBuffer& target, const PixelBuffer& sheet, const PixelBuffer& character,
                   const std::vector<TilePlace>& places)
{
    SpriteTransform t;
    t.rotation = kNoTurn;
    for (const TilePlace& p : places) {
        t.translateX = static_cast<float>(p.x);
        t.translateY = static_cast<float>(p.y);
        // The source is given by its edges, right and bottom being start plus 32, where SDL_Rect
        // takes a width and a height.
        Rasterizer::drawSprite(sheet, {p.sx, p.sy, p.sx + 32, p.sy + 32}, target, t, 0xFFFFFFFFu);
    }
    for (int i = 0; i < kCharacters; ++i) {
        // 736 and 536 are the target's size less the 64-pixel figure, so an unmirrored character
        // fits inside.
        t.translateX = static_cast<float>((i * 131) % 736);
        t.translateY = static_cast<float>((i * 71) % 536);
        // Set for each character because t is reused; otherwise one mirrored draw would mirror
        // those after it.
        t.scaleX = i % 2 == 0 ? 1.0f : -1.0f;
        Rasterizer::drawSprite(character, {0, 0, 64, 64}, target, t, 0xFFFFFFFFu);
    }
}

void TilesOurs(benchmark::State& state)
{
    PixelBuffer target(kWidth, kHeight, PixelFormat::Xrgb8888);
    const PixelBuffer sheet = tileSheet();
    const PixelBuffer character = figure();
    const auto places = tilePlaces();
    for (auto _ : state) {
        drawTilesOurs(target, sheet, character, places);
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(TilesOurs)->Unit(benchmark::kMicrosecond);

void SpritesOurs(benchmark::State& state)
{
    PixelBuffer target(kWidth, kHeight, PixelFormat::Xrgb8888);
    const PixelBuffer character = figure();
    const auto places = spritePlaces();
    for (auto _ : state) {
        for (const SpritePlace& p : places) {
            SpriteTransform t;
            t.scaleX = t.scaleY = p.scale;
            // The centre is in scaled pixels: at scale 1.5 it is 48, so a sprite centred on x =
            // 311 gets translateX 263.
            t.centreX = t.centreY = 32 * p.scale;
            t.translateX = p.x - t.centreX;
            t.translateY = p.y - t.centreY;
            t.rotation = p.degrees * 0.017453292f;
            Rasterizer::drawSprite(character, {0, 0, 64, 64}, target, t, p.tint);
        }
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(SpritesOurs)->Unit(benchmark::kMicrosecond);

void FadesOurs(benchmark::State& state)
{
    PixelBuffer target(kWidth, kHeight, PixelFormat::Xrgb8888);
    PixelBuffer dot(1, 1, PixelFormat::Argb8888);
    dot.row(0)[0] = 0xFF000000u;
    SpriteTransform t;
    t.rotation = kNoTurn;
    // The single black pixel is stretched over the whole target, and the tint's alpha of 0x80
    // makes it about half transparent.
    t.scaleX = kWidth;
    t.scaleY = kHeight;
    for (auto _ : state) {
        for (int i = 0; i < kFades; ++i) {
            Rasterizer::drawSprite(dot, {0, 0, 1, 1}, target, t, 0x80FFFFFFu);
        }
        benchmark::DoNotOptimize(target.bits());
    }
    // Rate plus invert turns fades per second into seconds per fade: 20 fades in 2 ms give 0.0001,
    // or 100 microseconds.
    state.counters["per_fade_us"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFades,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FadesOurs)->Unit(benchmark::kMicrosecond);

void MemsetBackBuffer(benchmark::State& state)
{
    PixelBuffer target(kWidth, kHeight, PixelFormat::Xrgb8888);
    for (auto _ : state) {
        std::memset(target.bits(), 0x40, static_cast<size_t>(target.pitch()) * kHeight);
        benchmark::DoNotOptimize(target.bits());
        // Makes the compiler treat the buffer as read, so the memset cannot be dropped as a dead
        // store.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(MemsetBackBuffer)->Unit(benchmark::kMicrosecond);

// ---- SDL's software renderer on a surface

class SdlTarget {
public:
    // A failed surface leaves the renderer null too, so ok() needs to test the renderer alone.
    SdlTarget()
    {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
        renderer_ = surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    }
    // Textures go before the renderer, which would otherwise free them itself and leave these
    // pointers dangling. The surface goes last because the renderer draws into it.
    ~SdlTarget()
    {
        for (SDL_Texture* t : textures_) {
            SDL_DestroyTexture(t);
        }
        if (renderer_ != nullptr) {
            SDL_DestroyRenderer(renderer_);
        }
        if (surface_ != nullptr) {
            SDL_FreeSurface(surface_);
        }
    }
    bool ok() const { return renderer_ != nullptr; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The surface only borrows the picture's pixels, but the texture takes a copy, so callers may
    // pass a temporary. The texture belongs to this object and must not be destroyed by the
    // caller.
    SDL_Texture* texture(const PixelBuffer& picture, bool smooth)
    {
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.bits()), picture.width(),
                                                               picture.height(), 32, picture.pitch(),
                                                               SDL_PIXELFORMAT_ARGB8888);
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, from);
        SDL_FreeSurface(from);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        textures_.push_back(t);
        return t;
    }
    // Dereferences the surface, so call it only after ok() has returned true.
    void* pixels() const { return surface_->pixels; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<SDL_Texture*> textures_;
};

void TilesSdl(benchmark::State& state)
{
    SdlTarget target;
    if (!target.ok()) {
        state.SkipWithError("no SDL software renderer");
        return;
    }
    SDL_Texture* sheet = target.texture(tileSheet(), false);
    SDL_Texture* character = target.texture(figure(), false);
    const auto places = tilePlaces();
    for (auto _ : state) {
        for (const TilePlace& p : places) {
            const SDL_Rect from{p.sx, p.sy, 32, 32}, to{p.x, p.y, 32, 32};
            SDL_RenderCopy(target.renderer(), sheet, &from, &to);
        }
        for (int i = 0; i < kCharacters; ++i) {
            // A mirrored character moves left by its own width, the counterpart of scaleX = -1 in
            // drawTilesOurs: character 1 lands at 131 - 64 = 67.
            const SDL_Rect to{(i * 131) % 736 - (i % 2 == 0 ? 0 : 64), (i * 71) % 536, 64, 64};
            SDL_RenderCopyEx(target.renderer(), character, nullptr, &to, 0.0, nullptr,
                             i % 2 == 0 ? SDL_FLIP_NONE : SDL_FLIP_HORIZONTAL);
        }
        // SDL may queue draw calls; flushing inside the loop keeps their cost in the iteration
        // that made them.
        SDL_RenderFlush(target.renderer());
        benchmark::DoNotOptimize(target.pixels());
    }
}
BENCHMARK(TilesSdl)->Unit(benchmark::kMicrosecond);

void SpritesSdl(benchmark::State& state)
{
    SdlTarget target;
    if (!target.ok()) {
        state.SkipWithError("no SDL software renderer");
        return;
    }
    SDL_Texture* character = target.texture(figure(), true);
    const auto places = spritePlaces();
    for (auto _ : state) {
        for (const SpritePlace& p : places) {
            const float size = 64 * p.scale;
            // Scale 1.5 gives size 96 and a left edge of 311 - 48 = 263 for sprite 3, the same
            // corner as in SpritesOurs.
            const SDL_FRect to{p.x - size / 2, p.y - size / 2, size, size};
            // The modulation is state of the one shared texture, so it has to be set before each
            // copy.
            SDL_SetTextureColorMod(character, (p.tint >> 16) & 0xFF, (p.tint >> 8) & 0xFF, p.tint & 0xFF);
            SDL_RenderCopyExF(target.renderer(), character, nullptr, &to, p.degrees, nullptr,
                              SDL_FLIP_NONE);
        }
        SDL_RenderFlush(target.renderer());
        benchmark::DoNotOptimize(target.pixels());
    }
}
BENCHMARK(SpritesSdl)->Unit(benchmark::kMicrosecond);

void FadesSdl(benchmark::State& state)
{
    SdlTarget target;
    if (!target.ok()) {
        state.SkipWithError("no SDL software renderer");
        return;
    }
    // Blend mode and colour are renderer state, so setting them once covers the loop. Without
    // blending the fill would overwrite the target instead of fading it.
    SDL_SetRenderDrawBlendMode(target.renderer(), SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(target.renderer(), 0, 0, 0, 0x80);
    for (auto _ : state) {
        for (int i = 0; i < kFades; ++i) {
            // A null rectangle fills the whole target.
            SDL_RenderFillRect(target.renderer(), nullptr);
        }
        SDL_RenderFlush(target.renderer());
        benchmark::DoNotOptimize(target.pixels());
    }
}
BENCHMARK(FadesSdl)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
