#pragma once
#include "classlib/dxt/DirectGraphics.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Image.h"
#include "tests/support/ScratchFolder.h"

#include <cstdint>
#include <memory>
#include <string>

namespace morva::test {

// A scratch folder holding stand-ins for every picture the stage's head-up
// display reads, and an 800 x 600 headless device to draw them on.
class HudFixture : public ScratchFolder {
protected:
    HudFixture();

    // A picture container of the image at the path (as the game names it,
    // with backslashes), scrambled with the key its extension has.
    void writePicture(const std::string& path, const platform::gfx::Image& image);
    void writeHudPictures();
    // Draws everything `paint` draws in one sprite pass over a dark ground
    // and answers the presented frame's hash.
    template <typename Paint>
    uint64_t frame(Paint paint)
    {
        device->clear(0xFF203040);
        device->beginScene();
        graphics->startSprite();
        paint(*graphics);
        graphics->endSprite();
        graphics->flushSpriteQueue();
        device->endScene();
        device->present();
        return lastFrameHash();
    }
    uint64_t lastFrameHash();
    // Compares the last presented frame with the reviewed picture at the
    // path; a differing render is saved as the temporary file of the name.
    void expectGoldenFrame(const std::string& golden, uint64_t hash, const std::string& savedName);

    std::unique_ptr<platform::gfx::Device> device;
    std::unique_ptr<kolt::dxt::DirectGraphics> graphics;
};

// The stand-in pictures, drawn so that each layer and cell shows apart.
platform::gfx::Image framePicture();
platform::gfx::Image coverPicture();
platform::gfx::Image flowerSheet();
platform::gfx::Image blinkSheet();
platform::gfx::Image numberSheet();
platform::gfx::Image block(int width, int height, uint32_t colour);
platform::gfx::Image haze(int width, int height);
// Left and right swapped, as the boss frame is drawn.
platform::gfx::Image mirrored(const platform::gfx::Image& image);

}  // namespace morva::test
