#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace morva::datagen {

// One note of a phrase, in sixteenth-note steps from the phrase's start.
struct Note {
    int32_t pitch = 60;  // MIDI note number
    int32_t start = 0;
    int32_t length = 1;
    int32_t velocity = 96;
};

// A short looping piece: a tune over a bass line, whole bars of four beats.
struct Phrase {
    int32_t tonic = 60;  // the key's home note (MIDI)
    bool minor = false;
    uint32_t beatsPerMinute = 120;
    int32_t steps = 32;
    uint8_t melodyProgram = 0;  // General MIDI programs
    uint8_t bassProgram = 32;
    std::vector<Note> melody;
    std::vector<Note> bass;
    std::vector<Note> drums;  // General MIDI percussion notes (the MIDI file only)

    uint32_t milliseconds() const { return static_cast<uint32_t>(uint64_t{60000} * steps / 4 / beatsPerMinute); }
};

// How the beat goes under a tune: a kick, a side stick and soft hi-hats over
// a held bass, a backbeat with eighth-note hats over a walking bass, or kicks
// on the off-beats and sixteenth-note hats over a bass in eighths.
enum class Groove { Calm, Steady, Driving };

// The make of a stage's own tune, chosen so that no two stages sound alike:
// each has its own key, tempo and voice.
struct TuneStyle {
    std::string_view path;
    int32_t tonic;  // MIDI note of the key's home, the lowest note of the tune
    bool minor;
    uint32_t beatsPerMinute;
    uint8_t melodyProgram;  // General MIDI programs
    uint8_t bassProgram;
    int32_t progression;  // one of the mode's chord progressions (0 .. 3)
    int32_t rhythm;       // one of the tunes' rhythms (0 .. 4)
    Groove groove;
};

// The style of a stage's tune; null for any other track, which is made from
// its name.
const TuneStyle* tuneStyleOf(std::string_view path);

// How long a track is made: a stage's tune four bars at its own tempo, any
// other `otherwise`.
uint32_t trackMilliseconds(std::string_view path, uint32_t otherwise);

// The phrase of a music file. A stage's tune follows its style; any other is
// made from its name: a key, a mode (minor for the bosses' tracks, major
// otherwise), a chord progression the bass walks and a tune on the chords'
// notes, so that every track differs. It lasts `milliseconds`: an even
// number of bars at the tempo that fits them in, or for a stage's tune as
// many whole bars at its own tempo as come nearest.
Phrase phraseFor(std::string_view path, uint32_t milliseconds);

// The phrase played by a small synthesiser as mono 16-bit samples: a bright
// voice for the tune, a round one for the bass, each note with a short
// attack and release, so that the end joins the start without a click.
std::vector<int16_t> renderPhrase(const Phrase& phrase, uint32_t rate);

// A Standard MIDI File (format 0) of the phrase: the tune on channel 1, the
// bass on channel 2, each with its program and volume, a beat on the
// percussion channel (10), ending exactly at the loop point.
std::vector<uint8_t> encodePhraseMidi(const Phrase& phrase);

// The level the generated music is made to: its root-mean-square amplitude
// over a whole phrase, about that of the generated sound effects.
inline constexpr double MUSIC_RMS = 4000.0;
// The MIDI channel volume (controller 7) of the tune and of the bass: the
// General MIDI default, at which the synthesiser's calibrated gain puts a
// piece at the music's level.
inline constexpr uint8_t MIDI_MELODY_VOLUME = 100;
inline constexpr uint8_t MIDI_BASS_VOLUME = 100;

}  // namespace morva::datagen
