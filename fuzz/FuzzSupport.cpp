#include "fuzz/FuzzSupport.h"

#include "classlib/dxt/material/PictureCache.h"
#include "classlib/security/DataFileKey.h"
#include "platform/core/Clock.h"
#include "platform/core/Platform.h"
#include "platform/gfx/Device.h"
#include "platform/headless/HeadlessPlatform.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <unistd.h>
#include <zlib.h>

namespace morva::fuzz {

namespace {

// A script's "wait" blocks for as long as it says, and the headless mixer
// renders every virtual millisecond that passes; one input waiting for days
// would make the next audio call (of any later input) render them all. Long
// single sleeps are therefore shortened here: nothing a reader decides
// depends on how long a sleep took.
class ShortSleeps : public platform::Clock {
public:
    static constexpr uint32_t LONGEST_SLEEP_MS = 2000;

    explicit ShortSleeps(platform::Clock& clock) : clock_(clock) {}
    uint32_t nowMs() override { return clock_.nowMs(); }
    void sleepMs(uint32_t ms) override { clock_.sleepMs(ms < LONGEST_SLEEP_MS ? ms : LONGEST_SLEEP_MS); }

private:
    platform::Clock& clock_;
};

class FuzzPlatform : public platform::headless::HeadlessPlatform {
public:
    platform::Clock& clock() override { return shortSleeps_; }

private:
    ShortSleeps shortSleeps_{scheduler()};
};

platform::headless::HeadlessPlatform& headless()
{
    static FuzzPlatform platform;
    static platform::PlatformInstall install(platform);
    return platform;
}

std::unique_ptr<platform::gfx::Device>& deviceSlot()
{
    static std::unique_ptr<platform::gfx::Device> device;
    return device;
}

}  // namespace

FuzzWorld& FuzzWorld::get()
{
    static FuzzWorld world;
    return world;
}

FuzzWorld::FuzzWorld()
{
    // One folder per process, so parallel runs and -jobs never share files.
    std::string pattern = (std::filesystem::temp_directory_path() / "morva-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("no temporary folder for the fuzz inputs");
    }
    folder_ = pattern;
    std::filesystem::create_directories(folder_ + "/data");
    std::filesystem::current_path(folder_);
    headless();
    kolt::security::registerDataFileKeys();
    // The world lives until exit; the folder is removed after the last input.
    static std::string removeAtExit;
    removeAtExit = folder_;
    std::atexit([] {
        deviceSlot().reset();
        std::error_code ignored;
        std::filesystem::remove_all(removeAtExit, ignored);
    });
}

std::string FuzzWorld::nativePath(const std::string& name) const { return folder_ + "/" + name; }

kolt::KString FuzzWorld::writeFile(const std::string& name, std::span<const uint8_t> bytes)
{
    const std::filesystem::path path = nativePath(name);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write the fuzz input " + path.string());
    }
    return kolt::KString(std::u16string(name.begin(), name.end()));
}

platform::gfx::Device* FuzzWorld::device()
{
    auto& device = deviceSlot();
    if (!device) {
        platform::gfx::PresentParams params;
        params.backBufferWidth = 800;
        params.backBufferHeight = 600;
        params.windowed = true;
        device = std::make_unique<platform::gfx::Device>(headless().graphicsBackend(), platform::gfx::DeviceType::Hal,
                                                         platform::gfx::VertexProcessing::Hardware, nullptr, params);
    }
    return device.get();
}

void FuzzWorld::endInput()
{
    headless().boxRecorder().clear();
    headless().log().clear();
    headless().scheduler().clearSleeps();
    headless().audioRecorder().clearRecords();
    headless().graphicsBackend().clearDraws();
    // Each input writes its picture anew (another size and time: another
    // file to the cache), and the records of released pictures would go
    // only every so many inputs; libFuzzer takes memory an input leaves
    // behind for state that grows, and stops checking for leaks.
    kolt::dxt::material::PictureCache::forgetUnheld();
}

void FuzzWorld::provideFile(const std::string& name, std::span<const uint8_t> bytes)
{
    if (!std::filesystem::exists(nativePath(name))) {
        writeFile(name, bytes);
    }
}

void FuzzWorld::provideFile(const std::string& name, const std::string& bytes)
{
    provideFile(name, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

Selected select(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return {};
    }
    return {data[0], std::span<const uint8_t>(data + 1, size - 1)};
}

std::vector<uint8_t> scrambleRecords(std::span<const uint8_t> clear, int32_t stringKey)
{
    std::vector<uint8_t> file(clear.begin(), clear.end());
    const auto mask = static_cast<uint8_t>(stringKey & 0xFF);
    size_t at = 0;
    while (mask != 0 && file.size() - at >= 4) {
        const uint32_t units = static_cast<uint32_t>(file[at]) | static_cast<uint32_t>(file[at + 1]) << 8 |
                               static_cast<uint32_t>(file[at + 2]) << 16 | static_cast<uint32_t>(file[at + 3]) << 24;
        at += 4;
        const uint64_t bytes = uint64_t{units} * 2;
        if (bytes > file.size() - at) {
            break;
        }
        for (uint64_t i = 0; i < bytes; ++i) {
            file[at + i] ^= mask;
        }
        at += bytes;
    }
    return file;
}

void fixPngChecksums(std::vector<uint8_t>& file)
{
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < sizeof kSignature || !std::equal(std::begin(kSignature), std::end(kSignature), file.begin())) {
        return;
    }
    size_t at = sizeof kSignature;
    // Length (4), type (4), data, CRC (4) of type and data.
    while (file.size() - at >= 12) {
        const uint64_t length = (uint64_t{file[at]} << 24) | (uint64_t{file[at + 1]} << 16) |
                                (uint64_t{file[at + 2]} << 8) | file[at + 3];
        if (length > file.size() - at - 12) {
            return;
        }
        const size_t crcAt = at + 8 + static_cast<size_t>(length);
        const uLong crc = ::crc32(0L, file.data() + at + 4, static_cast<uInt>(length + 4));
        file[crcAt] = static_cast<uint8_t>(crc >> 24);
        file[crcAt + 1] = static_cast<uint8_t>(crc >> 16);
        file[crcAt + 2] = static_cast<uint8_t>(crc >> 8);
        file[crcAt + 3] = static_cast<uint8_t>(crc);
        at = crcAt + 4;
    }
}

}  // namespace morva::fuzz
