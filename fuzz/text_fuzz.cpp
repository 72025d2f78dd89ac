// CP932 text files line by line.
#include "classlib/excp/Exception.h"
#include "classlib/io/TextFileReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& world = morva::fuzz::FuzzWorld::get();
    const kolt::KString path = world.writeFile("data/text.txt", {data, size});
    try {
        kolt::io::TextFileReader reader(path);
        // Every line ends at a line feed or the end, so there are at most
        // size + 1 of them; more would be a reader that does not move on.
        for (size_t lines = 0; !reader.eof(); ++lines) {
            if (lines > size + 1) {
                __builtin_trap();
            }
            reader.readLine();
        }
    } catch (const kolt::excp::Exception&) {
    }
    world.endInput();
    return 0;
}
