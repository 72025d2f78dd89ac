// The mixer's cost per second of audio, and how fast a streamed Ogg Vorbis
// piece decodes, beside oggdec on the same file.
#include "classlib/sound/OggFile.h"
#include "classlib/util/KString.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Platform.h"
#include "platform/core/Thread.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/SoundData.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace pa = platform::audio;

constexpr int kPieceSeconds = 30;

std::unique_ptr<pa::SoundBuffer> filled(pa::SoundDevice& device, const pa::WaveFormat& format, uint32_t bytes,
                                        uint32_t flags)
{
    pa::BufferDesc desc;
    desc.flags = flags;
    desc.bytes = bytes;
    desc.hasFormat = true;
    desc.format = format;
    std::unique_ptr<pa::SoundBuffer> b;
    device.createBuffer(desc, b);
    pa::LockSpan first, second;
    b->lock(0, 0, first, second, true);
    auto signal = morva::test::testSignal(bytes / 2, 1);
    std::memcpy(first.data, signal.data(), first.bytes);
    b->unlock(first, second);
    return b;
}

// 16 looping effects (half of them at 22050 Hz mono, so half resample) and
// one 12-second stream with its 16 notifications.
void MixerSixteenVoicesAndAStream(benchmark::State& state)
{
    platform::headless::HeadlessPlatform headless;
    platform::PlatformInstall install(headless);
    pa::AudioEngine engine;
    std::unique_ptr<pa::SoundDevice> device;
    engine.createDevice(device);
    std::vector<std::unique_ptr<pa::SoundBuffer>> voices;
    for (int i = 0; i < 16; ++i) {
        pa::WaveFormat f = i % 2 ? pa::WaveFormat{1, 1, 22050, 44100, 2, 16} : pa::WaveFormat{1, 2, 44100, 176400, 4, 16};
        voices.push_back(filled(*device, f, f.avgBytesPerSec, 0));
        voices.back()->setVolume(-600);
        voices.back()->play(true);
    }
    platform::WakeEvent event;
    pa::WaveFormat stereo{1, 2, 44100, 176400, 4, 16};
    uint32_t segment = 132300;
    auto stream = filled(*device, stereo, 16 * segment, pa::kCtrlPositionNotify);
    std::vector<pa::NotifyPosition> positions;
    for (uint32_t k = 0; k < 16; ++k) {
        positions.push_back({(k + 1) * segment - 1, &event});
    }
    stream->setNotificationPositions(positions);
    stream->play(true);
    std::vector<int16_t> out(1024 * 2);
    for (auto _ : state) {
        for (uint32_t done = 0; done < 44100; done += 1024) {
            engine.render(out.data(), std::min<uint32_t>(1024, 44100 - done));
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["audio_seconds_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(MixerSixteenVoicesAndAStream)->Unit(benchmark::kMillisecond);

std::string pieceFile()
{
    static std::string path = [] {
        std::string p = (std::filesystem::temp_directory_path() / ("morva-bench-" + std::to_string(::getpid()) + ".ogg")).string();
        auto samples = morva::test::testSignal(44100 * kPieceSeconds, 2);
        morva::test::writeFile(p, morva::test::encodeOgg(samples, 2, 44100));
        std::atexit([] { std::filesystem::remove(pieceFile()); });
        return p;
    }();
    return path;
}

// Decoding as the stream's worker does: one half of the 3-second buffer at a
// time. Timed on the wall clock, as oggdec beside it must be (its work is
// another process's), so that x_realtime reads alike in both.
void StreamedOggDecode(benchmark::State& state)
{
    platform::headless::HeadlessPlatform headless;
    platform::PlatformInstall install(headless);
    std::string path = pieceFile();
    kolt::sound::OggFile file;
    kolt::KString name = kolt::KString::fromUtf8(path);
    if (!file.open(name.c_str())) {
        state.SkipWithError("the piece does not open");
        return;
    }
    std::vector<uint8_t> half(264600);
    for (auto _ : state) {
        file.rewind();
        uint32_t got = 0;
        do {
            file.read(half.data(), static_cast<uint32_t>(half.size()), &got);
        } while (got == half.size());
        benchmark::DoNotOptimize(half.data());
    }
    state.counters["x_realtime"] = benchmark::Counter(static_cast<double>(state.iterations()) * kPieceSeconds,
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(StreamedOggDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same file through oggdec (vorbis-tools) in the same run, for comparison.
void OggdecSameFile(benchmark::State& state)
{
    if (std::system("command -v oggdec >/dev/null 2>&1") != 0) {
        state.SkipWithError("oggdec (vorbis-tools) is not installed");
        return;
    }
    std::string command = "oggdec -Q -o /dev/null '" + pieceFile() + "'";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("oggdec failed");
            return;
        }
    }
    state.counters["x_realtime"] = benchmark::Counter(static_cast<double>(state.iterations()) * kPieceSeconds,
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(OggdecSameFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
