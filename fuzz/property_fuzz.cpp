// Property files in both forms: the low bit of the first byte picks the
// record form (".dat") or the text form (".txt") for the rest.
#include "classlib/excp/Exception.h"
#include "classlib/io/PropertyFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& world = morva::fuzz::FuzzWorld::get();
    const auto [selector, file] = morva::fuzz::select(data, size);
    const kolt::KString path = world.writeFile((selector & 1) ? "data/props.txt" : "data/props.dat", file);
    try {
        kolt::io::PropertyFile properties;
        properties.open(path);
        for (const auto& [key, value] : properties.entries()) {
            (void)properties.get(key);
        }
    } catch (const kolt::excp::Exception&) {
    }
    world.endInput();
    return 0;
}
