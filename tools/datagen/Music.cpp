#include "tools/datagen/Music.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace morva::datagen {

namespace {

constexpr double PI = 3.14159265358979323846;

uint32_t hashOf(std::string_view text)
{
    uint32_t hash = 2166136261u;
    for (char c : text) {
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    }
    return hash;
}

// A small deterministic stream of choices.
class Dice {
public:
    explicit Dice(uint32_t seed) : state_(seed | 1) {}
    uint32_t next(uint32_t n)
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_ % n;
    }

private:
    uint32_t state_;
};

constexpr std::array<int32_t, 7> MAJOR{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int32_t, 7> MINOR{0, 2, 3, 5, 7, 8, 10};

// Progressions as scale degrees (0 = the key's own chord), one chord per
// half bar.
constexpr std::array<std::array<int32_t, 4>, 4> MAJOR_CHORDS{{{0, 5, 3, 4}, {0, 3, 4, 0}, {0, 4, 5, 3}, {3, 4, 0, 0}}};
constexpr std::array<std::array<int32_t, 4>, 4> MINOR_CHORDS{{{0, 5, 2, 6}, {0, 3, 4, 0}, {0, 6, 5, 4}, {0, 5, 3, 4}}};

int32_t scaleNote(const std::array<int32_t, 7>& scale, int32_t root, int32_t degree)
{
    const int32_t octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    return root + 12 * octave + scale[static_cast<size_t>(degree - 7 * octave)];
}

// The tunes' rhythms for a half bar: lengths in steps adding up to 8. The
// last two run in sixteenths and eighths, as the bosses' tracks do.
constexpr std::array<std::array<int32_t, 4>, 5> RHYTHMS{
    {{2, 2, 2, 2}, {3, 1, 2, 2}, {2, 1, 1, 4}, {1, 1, 2, 4}, {4, 2, 1, 1}}};
constexpr std::array<size_t, 3> EVEN_RHYTHMS{0, 1, 2};
constexpr std::array<size_t, 2> HURRIED_RHYTHMS{3, 2};

// Each stage's own tune (the paths the stages' music hooks name): no two
// share a key, a tempo or a voice, so a player hears where she is.
constexpr std::array<TuneStyle, 10> STAGE_TUNES{{
    // The training field: a flute in C major over a plain beat.
    {"sound/title.mid", 60, false, 120, 73, 33, 0, 0, Groove::Steady},
    // The herb garden and the shadows' gardens: a nylon guitar in F, slow.
    {"sound/herb_stage.mid", 65, false, 96, 24, 33, 1, 1, Groove::Calm},
    // The wind forest: a pan flute in G, quick.
    {"sound/bgm_stage1.mid", 67, false, 128, 75, 33, 2, 2, Groove::Steady},
    // The water cave: a vibraphone in D minor, dripping.
    {"sound/bgm_stage2.mid", 62, true, 100, 11, 35, 0, 0, Groove::Calm},
    // The earth shrine: a koto in A minor, slow.
    {"sound/bgm_stage3.mid", 57, true, 80, 107, 33, 1, 1, Groove::Calm},
    // The fire fort: a distorted guitar in E minor, driven.
    {"sound/bgm_stage4.mid", 64, true, 150, 30, 34, 2, 3, Groove::Driving},
    // The dark tower: a church organ in B flat minor, slowest of the story.
    {"sound/bgm_stage5.mid", 58, true, 75, 19, 33, 3, 4, Groove::Calm},
    // The first castle: a trumpet's fanfare in E flat.
    {"sound/bgm_stage6.mid", 63, false, 125, 56, 33, 3, 1, Groove::Steady},
    // The last night: tremolo strings in C minor, fastest.
    {"sound/bgm_stage7.mid", 60, true, 160, 44, 38, 2, 3, Groove::Driving},
    // The memory of the shards: a music box in A flat, slowest.
    {"sound/bgm_stageEX4.mid", 68, false, 64, 10, 33, 2, 2, Groove::Calm},
}};

// Four bars of four beats.
constexpr int32_t STAGE_TUNE_BARS = 4;

// What a phrase is made of before its notes are chosen.
struct Plan {
    int32_t tonic = 60;
    bool minor = false;
    int32_t bars = 2;
    uint32_t beatsPerMinute = 120;
    uint8_t melodyProgram = 80;
    uint8_t bassProgram = 38;
    std::array<int32_t, 4> progression{};
    std::array<int32_t, 4> rhythm{};
    Groove groove = Groove::Steady;
};

// A track with no style of its own, from its name.
Plan planByName(std::string_view path, uint32_t milliseconds, Dice& dice)
{
    const bool boss = path.find("boss") != std::string_view::npos || path.find("battle") != std::string_view::npos ||
                      path.find("grachia") != std::string_view::npos;
    Plan plan;
    plan.minor = boss;
    // An even number of whole bars (16 steps each), their tempo set so that
    // they last the time asked for: two bars of four seconds are 120 beats
    // a minute.
    plan.bars = std::max(2, static_cast<int32_t>(std::lround(milliseconds / 4000.0)) * 2);
    plan.beatsPerMinute =
        static_cast<uint32_t>(std::lround(plan.bars * 4 * 60000.0 / std::max<uint32_t>(1, milliseconds)));
    // Voices that carry through the General MIDI sound font: leads, organ
    // and brass over a synthesiser bass.
    plan.melodyProgram = boss ? 81 : std::array<uint8_t, 4>{80, 16, 61, 19}[dice.next(4)];
    plan.bassProgram = 38;
    plan.tonic = 57 + static_cast<int32_t>(dice.next(7));  // A3 .. D#4
    plan.progression = (boss ? MINOR_CHORDS : MAJOR_CHORDS)[dice.next(4)];
    plan.rhythm = RHYTHMS[boss ? HURRIED_RHYTHMS[dice.next(2)] : EVEN_RHYTHMS[dice.next(3)]];
    plan.groove = boss ? Groove::Driving : Groove::Steady;
    return plan;
}

Plan planByStyle(const TuneStyle& style, uint32_t milliseconds)
{
    Plan plan;
    plan.tonic = style.tonic;
    plan.minor = style.minor;
    plan.beatsPerMinute = style.beatsPerMinute;
    // A bar of four beats lasts 240000 / tempo milliseconds.
    plan.bars = std::max(1, static_cast<int32_t>(std::lround(milliseconds * style.beatsPerMinute / 240000.0)));
    plan.melodyProgram = style.melodyProgram;
    plan.bassProgram = style.bassProgram;
    plan.progression = (style.minor ? MINOR_CHORDS : MAJOR_CHORDS)[static_cast<size_t>(style.progression)];
    plan.rhythm = RHYTHMS[static_cast<size_t>(style.rhythm)];
    plan.groove = style.groove;
    return plan;
}

// The bass of a half bar on `chord`: a held root (calm), the root on the
// beat and the fifth after it (steady), or driving eighths ending on the
// fifth.
void bassLine(Phrase& phrase, const std::array<int32_t, 7>& scale, const Plan& plan, int32_t chord, int32_t start)
{
    const int32_t root = plan.tonic - 24;
    switch (plan.groove) {
    case Groove::Calm:
        phrase.bass.push_back({scaleNote(scale, root, chord), start, 6, 127});
        phrase.bass.push_back({scaleNote(scale, root, chord + 4), start + 6, 2, 116});
        break;
    case Groove::Steady:
        phrase.bass.push_back({scaleNote(scale, root, chord), start, 4, 120});
        phrase.bass.push_back({scaleNote(scale, root, chord + 4), start + 4, 4, 112});
        break;
    case Groove::Driving:
        for (int32_t i = 0; i < 4; ++i) {
            phrase.bass.push_back({scaleNote(scale, root, chord + (i == 3 ? 4 : 0)), start + 2 * i, 2, 120});
        }
        break;
    }
}

// The beat of a half bar (General MIDI percussion: 36 bass drum, 38 snare,
// 42 closed hi-hat, 37 side stick).
void beat(Phrase& phrase, Groove groove, int32_t start)
{
    phrase.drums.push_back({36, start, 1, 127});
    switch (groove) {
    case Groove::Calm:
        phrase.drums.push_back({37, start + 4, 1, 100});
        for (int32_t i = 0; i < 4; ++i) {
            phrase.drums.push_back({42, start + 2 * i, 1, i % 2 == 0 ? 90 : 70});
        }
        break;
    case Groove::Steady:
        phrase.drums.push_back({38, start + 4, 1, 110});
        for (int32_t i = 0; i < 4; ++i) {
            phrase.drums.push_back({42, start + 2 * i, 1, i % 2 == 0 ? 100 : 80});
        }
        break;
    case Groove::Driving:
        phrase.drums.push_back({36, start + 3, 1, 110});
        phrase.drums.push_back({38, start + 4, 1, 120});
        for (int32_t i = 0; i < 8; ++i) {
            phrase.drums.push_back({42, start + i, 1, i % 2 == 0 ? 100 : 70});
        }
        break;
    }
}

Phrase compose(const Plan& plan, Dice& dice)
{
    const auto& scale = plan.minor ? MINOR : MAJOR;
    Phrase phrase;
    phrase.tonic = plan.tonic;
    phrase.minor = plan.minor;
    phrase.steps = plan.bars * 16;
    phrase.beatsPerMinute = plan.beatsPerMinute;
    phrase.melodyProgram = plan.melodyProgram;
    phrase.bassProgram = plan.bassProgram;
    // The rhythm of a half bar, repeated with its tune rising and falling on
    // the chord.
    const int32_t halfBars = phrase.steps / 8;
    int32_t previous = 4;
    for (int32_t h = 0; h < halfBars; ++h) {
        const int32_t chord = plan.progression[static_cast<size_t>(h % 4)];
        const int32_t start = h * 8;
        bassLine(phrase, scale, plan, chord, start);
        beat(phrase, plan.groove, start);
        int32_t at = start;
        for (size_t i = 0; i < plan.rhythm.size(); ++i) {
            // Steps to a chord note (0, 2 or 4 above the chord) near the last.
            const std::array<int32_t, 3> tones{chord, chord + 2, chord + 4};
            int32_t degree = tones[dice.next(3)] + 7 * static_cast<int32_t>(dice.next(2));
            while (degree - previous > 4) {
                degree -= 7;
            }
            while (previous - degree > 4) {
                degree += 7;
            }
            degree = std::clamp(degree, 0, 11);
            if (h == halfBars - 1 && i == plan.rhythm.size() - 1) {
                degree = 7;  // home, an octave up, so the loop lands where it starts
            }
            previous = degree;
            // A calm tune's notes ring out long and fade, so each is struck
            // full.
            const int32_t velocity = i == 0 || plan.groove == Groove::Calm ? 127 : 112;
            phrase.melody.push_back({scaleNote(scale, plan.tonic, degree), at, plan.rhythm[i], velocity});
            at += plan.rhythm[i];
        }
    }
    return phrase;
}

}  // namespace

const TuneStyle* tuneStyleOf(std::string_view path)
{
    for (const TuneStyle& style : STAGE_TUNES) {
        if (style.path == path) {
            return &style;
        }
    }
    return nullptr;
}

uint32_t trackMilliseconds(std::string_view path, uint32_t otherwise)
{
    const TuneStyle* style = tuneStyleOf(path);
    return style != nullptr ? STAGE_TUNE_BARS * 240000 / style->beatsPerMinute : otherwise;
}

Phrase phraseFor(std::string_view path, uint32_t milliseconds)
{
    Dice dice(hashOf(path));
    const TuneStyle* style = tuneStyleOf(path);
    const Plan plan = style != nullptr ? planByStyle(*style, milliseconds) : planByName(path, milliseconds, dice);
    return compose(plan, dice);
}

std::vector<int16_t> renderPhrase(const Phrase& phrase, uint32_t rate)
{
    const double stepSeconds = 60.0 / phrase.beatsPerMinute / 4;
    const size_t frames = static_cast<size_t>(std::lround(phrase.steps * stepSeconds * rate));
    std::vector<double> mix(frames, 0.0);
    const auto voice = [&](const Note& note, double level, bool bright) {
        const double hertz = 440.0 * std::pow(2.0, (note.pitch - 69) / 12.0);
        const size_t first = static_cast<size_t>(std::lround(note.start * stepSeconds * rate));
        const size_t count = static_cast<size_t>(std::lround(note.length * stepSeconds * rate));
        const size_t attack = rate / 200, release = rate / 40;
        for (size_t i = 0; i < count && first + i < frames; ++i) {
            double envelope = 1.0;
            if (i < attack) {
                envelope = static_cast<double>(i) / attack;
            } else if (i + release > count) {
                envelope = static_cast<double>(count - i) / release;
            }
            // The tune fades a little as the note holds; the bass stays.
            envelope *= bright ? 0.55 + 0.45 * std::exp(-3.0 * i / rate) : 1.0;
            const double phase = 2.0 * PI * hertz * static_cast<double>(i) / rate;
            const double tone = bright ? std::sin(phase) + 0.45 * std::sin(2 * phase) + 0.2 * std::sin(3 * phase)
                                       : std::sin(phase) + 0.25 * std::sin(2 * phase);
            mix[first + i] += level * envelope * note.velocity / 127.0 * tone;
        }
    };
    for (const Note& note : phrase.melody) {
        voice(note, 1.0, true);
    }
    for (const Note& note : phrase.bass) {
        voice(note, 0.8, false);
    }
    double sum = 0.0;
    for (double v : mix) {
        sum += v * v;
    }
    const double rms = std::sqrt(sum / std::max<size_t>(1, frames));
    const double gain = rms > 0 ? MUSIC_RMS / rms : 0.0;
    std::vector<int16_t> out(frames);
    for (size_t i = 0; i < frames; ++i) {
        out[i] = static_cast<int16_t>(std::clamp(std::lround(mix[i] * gain), -32767L, 32767L));
    }
    return out;
}

namespace {

void putVariable(std::vector<uint8_t>& out, uint32_t value)
{
    uint8_t bytes[5];
    int n = 0;
    do {
        bytes[n++] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (n > 0) {
        --n;
        out.push_back(static_cast<uint8_t>(bytes[n] | (n > 0 ? 0x80 : 0)));
    }
}

struct Event {
    uint32_t tick;
    int order;  // note-offs before note-ons at one tick
    std::array<uint8_t, 3> bytes;
};

}  // namespace

std::vector<uint8_t> encodePhraseMidi(const Phrase& phrase)
{
    constexpr uint32_t DIVISION = 480;
    constexpr uint32_t STEP = DIVISION / 4;
    const uint32_t microsPerQuarter = 60000000 / std::max<uint32_t>(1, phrase.beatsPerMinute);
    std::vector<Event> events;
    const auto add = [&](const std::vector<Note>& notes, uint8_t channel) {
        for (const Note& note : notes) {
            const auto pitch = static_cast<uint8_t>(std::clamp(note.pitch, 0, 127));
            const auto velocity = static_cast<uint8_t>(std::clamp(note.velocity, 1, 127));
            events.push_back({static_cast<uint32_t>(note.start) * STEP, 1, {static_cast<uint8_t>(0x90 | channel), pitch, velocity}});
            // A hair short of the next step, so a repeated pitch sounds twice.
            events.push_back(
                {static_cast<uint32_t>(note.start + note.length) * STEP - 10, 0, {static_cast<uint8_t>(0x80 | channel), pitch, 0}});
        }
    };
    add(phrase.melody, 0);
    add(phrase.bass, 1);
    add(phrase.drums, 9);
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.tick != b.tick ? a.tick < b.tick : a.order < b.order; });

    std::vector<uint8_t> track{0x00, 0xFF, 0x51, 0x03, static_cast<uint8_t>(microsPerQuarter >> 16),
                               static_cast<uint8_t>(microsPerQuarter >> 8), static_cast<uint8_t>(microsPerQuarter)};
    track.insert(track.end(), {0x00, 0xC0, phrase.melodyProgram, 0x00, 0xB0, 0x07, MIDI_MELODY_VOLUME});
    track.insert(track.end(), {0x00, 0xC1, phrase.bassProgram, 0x00, 0xB1, 0x07, MIDI_BASS_VOLUME});
    uint32_t now = 0;
    for (const Event& event : events) {
        putVariable(track, event.tick - now);
        now = event.tick;
        track.insert(track.end(), event.bytes.begin(), event.bytes.end());
    }
    putVariable(track, static_cast<uint32_t>(phrase.steps) * STEP - now);
    track.insert(track.end(), {0xFF, 0x2F, 0x00});

    std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, static_cast<uint8_t>(DIVISION >> 8),
                                static_cast<uint8_t>(DIVISION & 0xFF), 'M', 'T', 'r', 'k'};
    const auto size = static_cast<uint32_t>(track.size());
    for (int i = 3; i >= 0; --i) {
        out.push_back(static_cast<uint8_t>(size >> (8 * i)));
    }
    out.insert(out.end(), track.begin(), track.end());
    return out;
}

}  // namespace morva::datagen
