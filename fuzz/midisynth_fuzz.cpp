// Standard MIDI Files played: the song parsed, then its events sent by the
// sequencer to the General MIDI synthesiser the game plays music through,
// rendered for up to two seconds from a start tick and with looping as the
// first byte picks (bit 0: loop; the rest, the start tick in 128ths of the
// song). Without the sound font the synthesiser cannot be made and the
// target only parses.
#include "fuzz/FuzzSupport.h"
#include "platform/audio/MidiSong.h"
#include "platform/audio/Sequencer.h"
#include "platform/sdl/FluidSynthSynth.h"

#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr unsigned kSampleRate = 11025;
constexpr size_t kChunkFrames = 512;
constexpr size_t kMostFrames = 2 * kSampleRate;

platform::sdl::FluidSynthSynth* synth()
{
    static const std::unique_ptr<platform::sdl::FluidSynthSynth> made =
        platform::sdl::FluidSynthSynth::create(platform::sdl::FluidSynthSynth::kDefaultSoundFont, kSampleRate);
    return made.get();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto [selector, rest] = morva::fuzz::select(data, size);
    const std::vector<uint8_t> bytes(rest.begin(), rest.end());
    std::optional<platform::audio::MidiSong> parsed = platform::audio::MidiSong::parse(bytes, kSampleRate);
    platform::sdl::FluidSynthSynth* output = synth();
    if (!parsed || output == nullptr) {
        return 0;
    }
    auto song = std::make_shared<const platform::audio::MidiSong>(std::move(*parsed));
    platform::audio::Sequencer sequencer;
    sequencer.setSynth(output);
    const auto startTick = static_cast<uint32_t>(static_cast<uint64_t>(song->endTick()) * (selector >> 1) / 128);
    sequencer.start(song, startTick, (selector & 1) != 0);
    std::vector<float> left(kChunkFrames), right(kChunkFrames);
    for (size_t done = 0; done < kMostFrames && sequencer.playing(); done += kChunkFrames) {
        sequencer.render(left.data(), right.data(), kChunkFrames);
    }
    sequencer.stop();
    // Whatever still sounds dies away before the next input.
    sequencer.render(left.data(), right.data(), kChunkFrames);
    return 0;
}
