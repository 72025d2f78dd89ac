#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform::audio {

// A Standard MIDI File (format 0 or 1) as one time-ordered list of channel
// events with their output frames, worked out from the tempo map.
class MidiSong {
public:
    struct Event {
        uint32_t tick = 0;
        uint64_t frame = 0;
        uint8_t status = 0;
        uint8_t data1 = 0;
        uint8_t data2 = 0;
    };

    // Nullopt when the bytes are not a Standard MIDI File. Events and tracks
    // that run past the end of the data are cut there.
    static std::optional<MidiSong> parse(const std::vector<uint8_t>& bytes, uint32_t frameRate);

    const std::vector<Event>& events() const { return events_; }
    // The end of the longest track.
    uint32_t endTick() const { return endTick_; }
    uint64_t endFrame() const { return frameAt(endTick_); }
    // Output frames per second the frames above are counted in.
    uint32_t frameRate() const { return frameRate_; }
    uint64_t frameAt(uint32_t tick) const;
    uint32_t tickAt(uint64_t frame) const;

private:
    struct Tempo {
        uint32_t tick;
        uint32_t microsPerQuarter;
        double frame;  // output frame where this tempo begins
    };

    void buildTempoMap(std::vector<std::pair<uint32_t, uint32_t>> changes);

    uint32_t frameRate_ = 44100;
    double ticksPerQuarter_ = 480;
    double smpteTicksPerSecond_ = 0;  // non-zero for a time-code division
    std::vector<Tempo> tempo_;
    std::vector<Event> events_;
    uint32_t endTick_ = 0;
};

}  // namespace platform::audio
