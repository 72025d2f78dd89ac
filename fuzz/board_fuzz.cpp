// Sign-board files through the stage's board reader: the low bit of the
// first byte picks the record form (".dat") or CP932 text (".txt") for the
// rest. Every page is rendered on the headless device.
#include "action/stage/data/BoardData.h"
#include "classlib/excp/Exception.h"
#include "classlib/io/FileInfo.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using morva::action::stage::data::BoardList;
    auto& world = morva::fuzz::FuzzWorld::get();
    const auto [selector, file] = morva::fuzz::select(data, size);
    const kolt::KString path = world.writeFile((selector & 1) ? "data/fuzz_board.txt" : "data/fuzz_board.dat", file);
    try {
        const BoardList boards = morva::action::stage::data::readBoardFile(world.device(), kolt::io::FileInfo(path));
        for (const auto& board : boards) {
            // Pages are asked for as the board window asks, past both ends too.
            for (int32_t page = -1; page <= board->getPageCount(); ++page) {
                (void)board->getPage(page);
            }
            if (board->canOpen() != (board->getPageCount() > 0)) {
                __builtin_trap();
            }
        }
    } catch (const kolt::excp::Exception&) {
    }
    world.endInput();
    return 0;
}
