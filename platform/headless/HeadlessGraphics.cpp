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
    hashes_.push_back(backBuffer.hash());
    last_ = backBuffer;
    if (keepAll_) {
        frames_.push_back(backBuffer);
    }
}

bool HeadlessGraphics::saveLastFrame(const std::string& path) const
{
    return savePng(last_, path);
}

bool savePng(const gfx::PixelBuffer& image, const std::string& path)
{
    std::vector<uint32_t> pixels = image.pixels();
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
