// Map files (one room) through the room's load: the low bit of the first
// byte picks the record form (".dat") or CP932 text (".txt") for the rest.
#include "action/stage/StageMap.h"
#include "classlib/excp/Exception.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& world = morva::fuzz::FuzzWorld::get();
    const auto [selector, file] = morva::fuzz::select(data, size);
    const kolt::KString path = world.writeFile((selector & 1) ? "data/room.txt" : "data/room.dat", file);
    try {
        morva::action::stage::StageMap room(800, 600);
        room.load(path);
        // A loaded room answers its queries anywhere, inside or not.
        for (int32_t y = -40; y < room.getMapHeight() + 40 && y < 2000; y += 37) {
            for (int32_t x = -40; x < room.getMapWidth() + 40 && x < 2000; x += 41) {
                (void)room.isWall(x, y);
                (void)room.hasMoveEvent(x, y);
                (void)room.findGround(x, x, y, y + 20, true);
            }
        }
        room.setCamera(100000, -100000);
    } catch (const kolt::excp::Exception&) {
    }
    world.endInput();
    return 0;
}
