// ".kte" containers through the texture loaders on the headless device.
// First byte: bit 0 compresses the body here (the rest is then the image
// file), bit 1 cuts the picture into cells of the sizes in bits 2-4 and 5-7
// (times 8; 0 is a bad cell size).
#include "classlib/dxt/material/Texture.h"
#include "classlib/excp/Exception.h"
#include "fuzz/ContainerInput.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& world = morva::fuzz::FuzzWorld::get();
    const auto [selector, input] = morva::fuzz::select(data, size);
    const auto file = morva::fuzz::containerFile(input, selector & 1);
    const kolt::KString path = world.writeFile("image/fuzz.kte", file);
    try {
        kolt::dxt::material::Texture texture;
        if (selector & 2) {
            const int cellWidth = ((selector >> 2) & 7) * 8;
            const int cellHeight = ((selector >> 5) & 7) * 8;
            if (texture.readAnimation(path, world.device(), cellWidth, cellHeight, 0)) {
                texture.advanceFrame(3);
                texture.updateTexCoords();
            }
        } else if (texture.readAutoSeeThrough(path, world.device())) {
            texture.setQuad(10.0f, 10.0f, 1.0f, 30.0f);
        }
    } catch (const kolt::excp::Exception&) {
    }
    world.endInput();
    return 0;
}
