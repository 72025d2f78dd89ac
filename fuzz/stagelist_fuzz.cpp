// Stage lists through the stage's load: the low bit of the first byte picks
// the record form (".dat") or CP932 text (".txt") for the rest. The rooms the
// seeds name (data/room/fuzz_1.dat with ID 1, data/room/fuzz_2.txt with ID 2,
// a damaged data/room/fuzz_bad.dat) and the stage's board file are there.
#include "action/stage/StageData.h"
#include "action/stage/StageMap.h"
#include "classlib/excp/Exception.h"
#include "classlib/io/FileInfo.h"
#include "fuzz/FuzzSupport.h"
#include "tools/datagen/Formats.h"
#include "tools/datagen/MapFile.h"
#include "tools/datagen/Pictures.h"
#include "tools/datagen/StageTexts.h"

namespace {

namespace gen = morva::datagen;

std::string room(int32_t id, bool recordForm)
{
    gen::MapFile map = gen::roomWithLayers(8, 5, gen::gridFromArt({"........", "........", "...--...", "........", "########"}),
                                           gen::gridFromArt({"........", "........", "........", "........", "........"}));
    map.id = id;
    return gen::encodeMapFile(gen::mapFileLines(map), recordForm);
}

}  // namespace

// At the first input, not at start-up: the world's folder becomes the
// working folder, and the corpus folders given by relative paths come first.
static bool prepare()
{
    auto& world = morva::fuzz::FuzzWorld::get();
    world.provideFile("image/tiles.png", gen::encodeBmp(gen::drawLogo(256, 32)));
    world.provideFile("data/room/fuzz_1.dat", room(1, true));
    world.provideFile("data/room/fuzz_2.txt", room(2, false));
    world.provideFile("data/room/fuzz_bad.dat", std::string("\x7f\x00\x00\x00", 4));
    gen::BoardSpec board;
    board.id = 3;
    board.areaId = 1;
    board.pages = {{u"a board"}};
    world.provideFile("data/fuzz_board.dat", gen::encodeRecordLines(gen::boardFileLines({board})));
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool prepared = prepare();
    (void)prepared;
    auto& world = morva::fuzz::FuzzWorld::get();
    const auto [selector, file] = morva::fuzz::select(data, size);
    const kolt::KString path = world.writeFile((selector & 1) ? "data/fuzz_stage.txt" : "data/fuzz_stage.dat", file);
    try {
        morva::action::stage::StageData stage(800, 600);
        stage.loadStage(world.device(), kolt::io::FileInfo(u"data/fuzz_board.dat"), kolt::io::FileInfo(path));
        // A stage that loads has its restart room and a current room.
        if (stage.findMap(1) == nullptr || stage.currentMap() == nullptr) {
            __builtin_trap();
        }
        (void)stage.getMapWidth();
        (void)stage.findBoardAt(5 * 32, 1 * 32);
    } catch (const kolt::excp::Exception&) {
    }
    world.endInput();
    return 0;
}
