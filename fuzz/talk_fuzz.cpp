// Talk files through the stage's talk reader: the low bit of the first byte
// picks the record form (".dat") or CP932 text (".txt") for the rest. The
// faces the data set's talks name are there as small stand-ins.
#include "action/stage/data/TalkData.h"
#include "classlib/excp/Exception.h"
#include "classlib/io/FileInfo.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/StandIns.h"

// At the first input, not at start-up: the world's folder becomes the
// working folder, and the corpus folders given by relative paths come first.
static bool prepare()
{
    morva::fuzz::provideStandIns(morva::fuzz::FuzzWorld::get(), {"image/talk/"});
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool prepared = prepare();
    (void)prepared;
    using morva::action::stage::data::TalkData;
    using morva::action::stage::data::TalkList;
    auto& world = morva::fuzz::FuzzWorld::get();
    const auto [selector, file] = morva::fuzz::select(data, size);
    const kolt::KString path = world.writeFile((selector & 1) ? "data/fuzz_talk.txt" : "data/fuzz_talk.dat", file);
    try {
        const TalkList talks = morva::action::stage::data::readTalkFile(world.device(), kolt::io::FileInfo(path));
        for (const auto& talk : talks) {
            (void)talk->toString();
            for (const auto& message : talk->getMessages()) {
                if (message->getTextString().size() >= TalkData::MAX_TEXT_LENGTH) {
                    __builtin_trap();
                }
            }
        }
    } catch (const kolt::excp::Exception&) {
    }
    world.endInput();
    return 0;
}
