// Record files: every read of the record reader, in an order the first
// byte picks, over the rest as a file (keys 0, as every unscrambled record
// file is read).
#include "classlib/excp/Exception.h"
#include "classlib/io/ByteFileReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& world = morva::fuzz::FuzzWorld::get();
    const auto [selector, file] = morva::fuzz::select(data, size);
    const kolt::KString path = world.writeFile("data/record.dat", file);
    try {
        kolt::io::ByteFileReader reader(path);
        // Two bits of the selector per step; a run of readLine when they are 0.
        for (int step = 0; step < 64 && !reader.eof(); ++step) {
            switch ((selector >> ((step % 4) * 2)) & 3) {
            case 0:
                if (!reader.readLine()) {
                    step = 64;
                }
                break;
            case 1:
                reader.readInt();
                break;
            case 2:
                reader.readByte();
                break;
            default: {
                kolt::Bytes rest;
                reader.read(rest);
                break;
            }
            }
        }
    } catch (const kolt::excp::Exception&) {
    }
    world.endInput();
    return 0;
}
