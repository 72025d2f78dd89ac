#include "platform/audio/MidiSong.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SoundData.h"
#include "tools/datagen/DataSet.h"
#include "tools/datagen/DataSetManifest.h"
#include "tools/datagen/Music.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

namespace {

using namespace morva::datagen;

constexpr uint32_t kRate = 22050;

double rmsOf(const std::vector<int16_t>& samples)
{
    double sum = 0;
    for (int16_t s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// The MIDI note whose frequency is strongest in the window (Goertzel over
// the notes a tune and its bass use).
int dominantNote(const std::vector<int16_t>& samples, size_t first, size_t count)
{
    int best = -1;
    double strongest = 0;
    for (int note = 28; note <= 96; ++note) {
        const double hertz = 440.0 * std::pow(2.0, (note - 69) / 12.0);
        const double k = 2.0 * std::cos(2.0 * M_PI * hertz / kRate);
        double s1 = 0, s2 = 0;
        for (size_t i = first; i < first + count && i < samples.size(); ++i) {
            const double s0 = samples[i] + k * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double power = s1 * s1 + s2 * s2 - k * s1 * s2;
        if (power > strongest) {
            strongest = power;
            best = note;
        }
    }
    return best;
}

std::vector<uint8_t> readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The samples of a 16-bit PCM WAV the generator wrote (its data chunk follows
// a 16-byte format chunk).
std::vector<int16_t> wavSamples(const std::filesystem::path& path)
{
    const std::vector<uint8_t> bytes = readFile(path);
    return bytes.size() > 44 ? morva::test::fromBytes({bytes.begin() + 44, bytes.end()}) : std::vector<int16_t>{};
}

class GeneratedMusic : public morva::test::ScratchFolder {
protected:
    void SetUp() override
    {
        DataSetOptions options;
        options.systemFont = false;
        options.threads = 4;
        options.only = [](std::string_view path) { return path.starts_with("sound/"); };
        ASSERT_EQ(generateDataSet(".", options), manifestSounds().size());
    }
};

// Every Ogg track and the streamed jingle: a phrase of several notes, not a
// steady tone, as loud as the tones of the effects give or take a third,
// never clipped, and silent at both ends so that its loop does not click.
TEST_F(GeneratedMusic, EveryStreamedTrackIsAPhraseAtTheEffectsLevel)
{
    const double effects = rmsOf(wavSamples(root() / "sound/start.wav"));
    ASSERT_GT(effects, 1000);
    for (const SoundEntry& entry : manifestSounds()) {
        if (entry.kind != SoundKind::OggMusic && entry.kind != SoundKind::StreamedWave) {
            continue;
        }
        SCOPED_TRACE(std::string(entry.path));
        std::vector<int16_t> samples;
        if (entry.kind == SoundKind::OggMusic) {
            samples = morva::test::decodeOgg((root() / entry.path).string());
        } else {
            // The streamed WAV is stereo, both sides alike: one of them.
            const std::vector<int16_t> both = wavSamples(root() / entry.path);
            for (size_t i = 0; i < both.size(); i += 2) {
                samples.push_back(both[i]);
            }
        }
        ASSERT_GT(samples.size(), kRate);
        const double level = rmsOf(samples);
        EXPECT_GT(level, effects * 0.7);
        EXPECT_LT(level, effects * 1.3);
        int16_t peak = 0;
        for (int16_t s : samples) {
            peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
        }
        EXPECT_LT(peak, 32000) << "clipped";
        // Eighth-note windows: the strongest note moves.
        std::set<int> notes;
        const size_t window = kRate / 8;
        for (size_t first = 0; first + window <= samples.size(); first += window) {
            notes.insert(dominantNote(samples, first, window));
        }
        EXPECT_GE(notes.size(), 3u) << "a tone, not a phrase";
        EXPECT_LT(std::abs(samples.front()), 800);
        EXPECT_LT(std::abs(samples.back()), 800);
    }
}

// Every MIDI track read back by the game's reader: a tune of several
// pitches on one channel over a lower bass line on another, each channel
// with its program and the generator's volume, a beat on the percussion
// channel, ending on a whole bar.
TEST_F(GeneratedMusic, EveryMidiTrackIsATuneOverABassLine)
{
    for (const SoundEntry& entry : manifestSounds()) {
        if (entry.kind != SoundKind::Midi) {
            continue;
        }
        SCOPED_TRACE(std::string(entry.path));
        const auto song = platform::audio::MidiSong::parse(readFile(root() / entry.path), 44100);
        ASSERT_TRUE(song.has_value());
        std::set<int> tune, bass;
        std::set<int> programs;
        std::vector<int> volumes(16, -1);
        bool beat = false;
        for (const auto& event : song->events()) {
            const int channel = event.status & 0x0F;
            beat = beat || ((event.status & 0xF0) == 0x90 && channel == 9);
            if ((event.status & 0xF0) == 0x90 && event.data2 > 0 && channel != 9) {
                (channel == 0 ? tune : bass).insert(event.data1);
                EXPECT_LE(channel, 1);
            }
            if ((event.status & 0xF0) == 0xC0) {
                programs.insert(channel);
            }
            if ((event.status & 0xF0) == 0xB0 && event.data1 == 7) {
                volumes[static_cast<size_t>(channel)] = event.data2;
            }
        }
        EXPECT_GE(tune.size(), 3u);
        EXPECT_GE(bass.size(), 2u);
        ASSERT_FALSE(tune.empty());
        ASSERT_FALSE(bass.empty());
        EXPECT_LT(*bass.rbegin(), *tune.begin()) << "the bass lies under the tune";
        EXPECT_EQ(programs, (std::set<int>{0, 1}));
        EXPECT_TRUE(beat) << "no beat on the percussion channel";
        EXPECT_EQ(volumes[0], MIDI_MELODY_VOLUME);
        EXPECT_EQ(volumes[1], MIDI_BASS_VOLUME);
        EXPECT_EQ(song->endTick() % (4 * 480), 0u) << "the loop ends on a bar line";
    }
}

// A phrase fills whole bars in the length asked for, and its notes lie
// inside it.
TEST(MusicPhrase, FillsWholeBarsWithItsNotes)
{
    for (const SoundEntry& entry : manifestSounds()) {
        if (entry.kind == SoundKind::Effect) {
            continue;
        }
        SCOPED_TRACE(std::string(entry.path));
        const Phrase phrase = phraseFor(entry.path, entry.milliseconds);
        EXPECT_EQ(phrase.steps % 16, 0);
        EXPECT_EQ(phrase.milliseconds(), entry.milliseconds);
        for (const auto* notes : {&phrase.melody, &phrase.bass}) {
            ASSERT_FALSE(notes->empty());
            for (const Note& note : *notes) {
                EXPECT_GE(note.start, 0);
                EXPECT_LE(note.start + note.length, phrase.steps);
            }
        }
    }
}

// The tracks are not one tune over and over.
TEST(MusicPhrase, TracksHaveTunesOfTheirOwn)
{
    std::set<std::vector<int32_t>> tunes;
    size_t tracks = 0;
    for (const SoundEntry& entry : manifestSounds()) {
        if (entry.kind == SoundKind::Effect) {
            continue;
        }
        std::vector<int32_t> pitches;
        for (const Note& note : phraseFor(entry.path, entry.milliseconds).melody) {
            pitches.push_back(note.pitch);
        }
        tunes.insert(pitches);
        ++tracks;
    }
    EXPECT_GE(tunes.size() * 10, tracks * 8);
}

// Each stage's tune sounds like no other: its own key (home note and
// mode), its own tempo and its own voice for the tune.
TEST(MusicPhrase, EveryStageTuneHasItsOwnKeyTempoAndVoice)
{
    std::vector<std::pair<std::string_view, Phrase>> tunes;
    for (const SoundEntry& entry : manifestSounds()) {
        if (tuneStyleOf(entry.path) != nullptr) {
            tunes.emplace_back(entry.path, phraseFor(entry.path, entry.milliseconds));
        }
    }
    ASSERT_EQ(tunes.size(), 10u) << "the training, the story's seven chapters, the gardens and the shards";
    for (size_t a = 0; a < tunes.size(); ++a) {
        for (size_t b = a + 1; b < tunes.size(); ++b) {
            SCOPED_TRACE(std::string(tunes[a].first) + " and " + std::string(tunes[b].first));
            const Phrase &one = tunes[a].second, &other = tunes[b].second;
            EXPECT_FALSE(one.tonic % 12 == other.tonic % 12 && one.minor == other.minor) << "the same key";
            EXPECT_NE(one.beatsPerMinute, other.beatsPerMinute);
            EXPECT_NE(one.melodyProgram, other.melodyProgram);
        }
    }
}

}  // namespace
