#pragma once
#include "platform/gfx/PixelBuffer.h"

#include <SDL.h>

// SDL's software renderer drawing into a surface of the back buffer's
// size, for the benchmarks that set our rasterizer beside it.
class SdlTarget {
public:
    SdlTarget(int width, int height)
    {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
        renderer_ = surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    }
    ~SdlTarget()
    {
        if (texture_ != nullptr) {
            SDL_DestroyTexture(texture_);
        }
        if (renderer_ != nullptr) {
            SDL_DestroyRenderer(renderer_);
        }
        if (surface_ != nullptr) {
            SDL_FreeSurface(surface_);
        }
    }
    SdlTarget(const SdlTarget&) = delete;
    SdlTarget& operator=(const SdlTarget&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The picture as the one texture drawn from, blended by `mode` and
    // scaled linearly.
    SDL_Texture* texture(const platform::gfx::PixelBuffer& picture, SDL_BlendMode mode)
    {
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.bits()), picture.width(),
                                                               picture.height(), 32, picture.pitch(),
                                                               SDL_PIXELFORMAT_ARGB8888);
        texture_ = SDL_CreateTextureFromSurface(renderer_, from);
        SDL_FreeSurface(from);
        SDL_SetTextureBlendMode(texture_, mode);
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
        return texture_;
    }
    void* pixels() const { return surface_->pixels; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};
