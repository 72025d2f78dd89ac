/*
 * Stands in for a graphics device: it hands out planned outcomes, records draws and presented
 * frames, and counts resources. Outcomes wait in one queue per kind of call, which failNext and
 * script both append to and injected drains. Draws go both to a typed list and, as text, to the
 * shared log.
 */
#include "platform/headless/HeadlessGraphics.h"

#include <SDL.h>
#include <SDL_image.h>

namespace platform::headless {

void HeadlessGraphics::failNext(gfx::GfxCall call, int times, gfx::DeviceError error)
{
    for (int i = 0; i < times; ++i) {
        plan_[call].push_back(error);
    }
}

void HeadlessGraphics::script(gfx::GfxCall call, std::initializer_list<gfx::DeviceError> outcomes)
{
    for (auto outcome : outcomes) {
        plan_[call].push_back(outcome);
    }
}

gfx::DeviceError HeadlessGraphics::injected(gfx::GfxCall call)
{
    auto it = plan_.find(call);
    // With nothing planned for this kind, the call succeeds; the lookup adds no entry to the plan.
    if (it == plan_.end() || it->second.empty()) {
        return gfx::DeviceError::Ok;
    }
    gfx::DeviceError outcome = it->second.front();
    it->second.pop_front();
    return outcome;
}

void HeadlessGraphics::spriteDrawn(const gfx::SpriteDraw& draw)
{
    sprites_.push_back(draw);
    log_.add("device " + draw.describe());
}

void HeadlessGraphics::quadDrawn(const gfx::QuadDraw& draw)
{
    quads_.push_back(draw);
    log_.add("device " + draw.describe());
}

void HeadlessGraphics::framePresented(const gfx::PixelBuffer& backBuffer)
{
    // Counted before the early return, so frameCount can exceed the number of hashes and last_ may
    // be from an earlier frame.
    ++presented_;
    if (!keepFrames_ || !drawFrames_) {
        return;
    }
    if (hashFrames_) {
        hashes_.push_back(backBuffer.hash());
    }
    last_ = backBuffer;
    if (keepAll_) {
        frames_.push_back(backBuffer);
    }
}

int HeadlessGraphics::live(gfx::Resource kind) const
{
    auto it = live_.find(kind);
    return it == live_.end() ? 0 : it->second;
}

int HeadlessGraphics::made(gfx::Resource kind) const
{
    auto it = made_.find(kind);
    return it == made_.end() ? 0 : it->second;
}

void HeadlessGraphics::resourceCreated(gfx::Resource kind, int, int)
{
    // Only live_ falls again on release: two created and one released leave live 1 and made 2.
    ++live_[kind];
    ++made_[kind];
}

void HeadlessGraphics::resourceReleased(gfx::Resource kind, int width, int height)
{
    --live_[kind];
    // Vertex buffers come and go with every blended quad; only the pictures'
    // ends are worth a line of the log.
    if (kind != gfx::Resource::VertexBuffer) {
        record(std::string("release ") + gfx::resourceName(kind) + " " + std::to_string(width) + "x" +
               std::to_string(height));
    }
}

bool HeadlessGraphics::saveLastFrame(const std::string& path) const
{
    return savePng(last_, path);
}

bool savePng(const gfx::PixelBuffer& image, const std::string& path)
{
    // SDL's surface uses this memory without copying it, so the local copy must outlast the
    // surface. Freeing the surface leaves the pixels to the vector.
    std::vector<uint32_t> pixels = image.pixels();
    // The pitch is in bytes, four to a pixel: a 640-pixel row takes 2560.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image.width(), image.height(), 32,
                                                              image.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace platform::headless
