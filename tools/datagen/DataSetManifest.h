#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace morva::datagen {

// The built-in manifest of the data set: every file the game opens by a fixed
// name, and the generator-named files those name in turn (map rooms, their
// tile sheet, the ending pictures). Paths are as they lie on disk: relative to
// the game's working folder, '/' between folders, the exact case the game
// asks for (its '\' separators map to '/').

// What a picture shows, which decides its colours and shape.
enum class Art { Logo, Character, Enemy, Item, Effect, Tile, Background, Menu, Hud };

// How the loaders cut a picture.
enum class Cut {
    Single,      // one picture, no colour key (transparency from its alpha)
    AutoSingle,  // one picture, see-through colour taken from its top-left pixel
    Sheet,       // cells cellWidth x cellHeight, `frames` of them row-major
    AutoSheet,   // a sheet whose top-left pixel is the see-through colour
    Cells,       // every cell a frame (the sheet holds exactly `frames`)
    TwoStateV,   // normal state above, selected state below
    TwoStateH,   // normal state left, selected state right
    Surface,     // a full-screen picture copied to the back buffer
};

// Whether the game can run without the file.
enum class Need { Required, Optional };

struct PictureEntry {
    std::string_view path;
    Art art;
    Cut cut;
    int32_t width;   // the whole picture
    int32_t height;
    int32_t cellWidth = 0;  // sheets and two-state pictures: one cell or one state
    int32_t cellHeight = 0;
    int32_t frames = 1;
    Need need = Need::Required;
};

enum class SoundKind {
    Effect,        // a short WAV the sound manager loads whole
    StreamedWave,  // a WAV played as music (streamed)
    OggMusic,      // Ogg Vorbis music
    Midi,          // a Standard MIDI File
};

struct SoundEntry {
    std::string_view path;
    SoundKind kind;
    uint32_t milliseconds;
};

// The writer of a non-picture, non-sound file.
enum class Writer {
    Script,     // an adventure script (record form, scrambled)
    StageList,  // the map files of a stage, one record per line
    Map,        // one room (tools/datagen MapFile)
    Board,      // sign boards
    Talk,       // talk events
};

struct DataEntry {
    std::string_view path;
    Writer writer;
    // Script: the scene it tells. Map: the stage list naming it. Others:
    // unused (stage lists, boards and talks are found by their own path).
    std::string_view detail = {};
    // Map: its place in the stage list.
    int32_t room = 0;
};

const std::vector<PictureEntry>& manifestPictures();
const std::vector<SoundEntry>& manifestSounds();
const std::vector<DataEntry>& manifestData();

// Every path of the manifest, pictures, then sounds, then data.
std::vector<std::string_view> manifestPaths();

}  // namespace morva::datagen
