#pragma once
#include "platform/audio/MidiSong.h"
#include "platform/audio/Synth.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::audio {

// Plays one MIDI song at a time on the output's clock: events go to the
// synthesiser at their frames, the song loops endlessly when asked, and a
// start at a later tick first replays the controllers, programs, pitch bends
// and pressures in force there. Every sent event can be recorded.
//
// Whatever a file says, a render's work is bounded: a song too short to be a
// loop (a tenth of a second) plays once even when asked to loop, and events
// beyond a render's share (far above any song's) are sent a render later.
class Sequencer {
public:
    struct Sent {
        uint64_t frame;  // output frame counted from the sequencer's creation
        uint8_t status, data1, data2;
    };

    Sequencer() = default;

    void setSynth(Synth* synth) { synth_ = synth; }
    void setRecording(bool on) { recording_ = on; }

    // Replaces whatever plays; returns the number of this start.
    uint64_t start(std::shared_ptr<const MidiSong> song, uint32_t startTick, bool loop);
    // Ends the song and silences every note on every channel.
    void stop();
    bool playing() const { return playing_; }
    bool looping() const { return loop_; }
    uint64_t serial() const { return serial_; }
    uint32_t tick() const;

    void render(float* left, float* right, size_t frames);

    std::vector<Sent> sent() const { return sent_; }
    void clearSent() { sent_.clear(); }

private:
    void send(uint8_t status, uint8_t data1, uint8_t data2);
    void silenceAll();
    void replayControllers(size_t upTo);
    // Sends the events due by now, as many as the budget has left.
    void sendDueEvents(size_t& budget);
    void renderSynth(float* left, float* right, size_t frames);
    size_t eventBudget(size_t frames) const;
    uint64_t shortestLoop() const;

    Synth* synth_ = nullptr;
    bool recording_ = false;
    std::shared_ptr<const MidiSong> song_;
    bool playing_ = false;
    bool loop_ = false;
    uint64_t serial_ = 0;
    uint64_t frame_ = 0;   // position in the song
    size_t next_ = 0;      // next event to send
    uint64_t clock_ = 0;   // frames rendered since creation
    std::vector<Sent> sent_;
};

}  // namespace platform::audio
