// The mixer's cost per second of audio, how fast a streamed Ogg Vorbis
// piece decodes, beside oggdec on the same file, and what a streamed
// piece's stop and play cost the thread that calls them.
#include "classlib/sound/ISound.h"
#include "classlib/sound/OggFile.h"
#include "classlib/sound/SoundManager.h"
#include "classlib/util/KString.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Platform.h"
#include "platform/core/Thread.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tools/datagen/DataFiles.h"
#include "tools/datagen/Music.h"
#include "tools/datagen/SoundWriters.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <fstream>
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
    auto signal = morva::datagen::noisyTone(bytes / 2, 1);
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
        const std::vector<uint8_t> piece =
            morva::datagen::encodeOggVorbis(morva::datagen::noisyTone(44100 * kPieceSeconds, 2), 2, 44100);
        morva::datagen::writeDataFile(p, {reinterpret_cast<const char*>(piece.data()), piece.size()});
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

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The game's kinds of streamed music, as the data set writes them: a
// four-second piece of Ogg Vorbis at 22050 Hz mono, the same at 44100 Hz
// stereo, a three-second WAV at 22050 Hz stereo (the discovery's), and an
// eight-second one at 44100 Hz stereo, whose buffer holds twelve seconds.
enum StreamKind { kOggMono22k = 0, kOggStereo44k = 1, kWavStereo22k = 2, kWavStereo44k = 3 };

std::vector<uint8_t> streamFile(int kind)
{
    const std::vector<int16_t> tune = morva::datagen::renderPhrase(
        morva::datagen::phraseFor("sound/bgm_boss3.ogg", kind == kWavStereo44k ? 8000 : 4000),
        kind == kOggStereo44k || kind == kWavStereo44k ? 44100 : 22050);
    std::vector<int16_t> stereo;
    for (int16_t sample : tune) {
        stereo.insert(stereo.end(), {sample, sample});
    }
    switch (kind) {
    case kOggMono22k:
        return morva::datagen::encodeOggVorbis(tune, 1, 22050);
    case kOggStereo44k:
        return morva::datagen::encodeOggVorbis(stereo, 2, 44100);
    case kWavStereo22k:
        stereo.resize(std::min<size_t>(stereo.size(), 3 * 22050 * 2));
        return morva::datagen::encodeWav(stereo, 2, 22050, 16);
    default:
        return morva::datagen::encodeWav(stereo, 2, 44100, 16);
    }
}

// A streamed piece stopped and played again on the calling thread, as a
// stage's music is when the heroine starts over after a fall: the time is
// that thread's CPU in stop() and play() together (the stream's worker
// refills on its own thread, in the half second of play between them).
void StreamStopThenPlay(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("morva-bench-stream-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string name = kind >= kWavStereo22k ? "piece.wav" : "piece.ogg";
    {
        const std::vector<uint8_t> bytes = streamFile(kind);
        std::ofstream((folder / name).string(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    {
        platform::headless::HeadlessPlatform headless;
        platform::PlatformInstall install(headless);
        kolt::sound::SoundManager sounds;
        sounds.createAudio(nullptr);
        kolt::sound::ISound* piece = sounds.getBGM(kolt::KString::fromUtf8(name));
        if (piece == nullptr || !piece->play(true)) {
            state.SkipWithError("the piece does not play");
        } else {
            for (auto _ : state) {
                platform::sleepMs(500);
                const double start = threadCpuSeconds();
                piece->stop();
                piece->play(true);
                state.SetIterationTime(threadCpuSeconds() - start);
            }
        }
        sounds.releaseAll();
    }
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}
BENCHMARK(StreamStopThenPlay)
    ->ArgName("ogg22k_ogg44k_wav22k_wav44k")
    ->Arg(kOggMono22k)
    ->Arg(kOggStereo44k)
    ->Arg(kWavStereo22k)
    ->Arg(kWavStereo44k)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
