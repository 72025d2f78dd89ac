// ".ksf" containers through the surface loader on the headless device.
// First byte: bit 0 compresses the body here (the rest is then the image file).
#include "classlib/dxt/material/Surface.h"
#include "classlib/excp/Exception.h"
#include "fuzz/ContainerInput.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& world = morva::fuzz::FuzzWorld::get();
    const auto [selector, input] = morva::fuzz::select(data, size);
    const auto file = morva::fuzz::containerFile(input, selector & 1);
    const kolt::KString path = world.writeFile("image/fuzz.ksf", file);
    try {
        kolt::dxt::material::Surface surface;
        surface.read(path, world.device());
    } catch (const kolt::excp::Exception&) {
    }
    world.endInput();
    return 0;
}
