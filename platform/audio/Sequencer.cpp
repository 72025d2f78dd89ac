#include "platform/audio/Sequencer.h"

#include <algorithm>
#include <array>

namespace platform::audio {

namespace {
constexpr uint8_t kAllSoundOff = 120;
constexpr uint8_t kAllNotesOff = 123;
// A loop shorter than this is no music but a damaged tempo or track: such a
// song plays once rather than starting again (and silencing every channel)
// thousands of times a second.
constexpr uint64_t kShortestLoopMs = 100;
// Events sent in one render: a song's opening (every channel's controllers
// and program) fits in the burst, and the rate lies far above what any song
// holds. What a damaged file packs beyond them waits for the next render,
// so a render's work is bounded whatever the file says.
constexpr size_t kEventBurst = 1024;
constexpr uint64_t kEventsPerSecond = 20000;
}  // namespace

uint64_t Sequencer::start(std::shared_ptr<const MidiSong> song, uint32_t startTick, bool loop)
{
    if (playing_) {
        silenceAll();
    }
    song_ = std::move(song);
    loop_ = loop;
    ++serial_;
    startTick = std::min(startTick, song_->endTick());
    frame_ = song_->frameAt(startTick);
    const auto& events = song_->events();
    next_ = static_cast<size_t>(
        std::lower_bound(events.begin(), events.end(), startTick,
                         [](const MidiSong::Event& e, uint32_t t) { return e.tick < t; }) -
        events.begin());
    replayControllers(next_);
    playing_ = true;
    return serial_;
}

void Sequencer::replayControllers(size_t upTo)
{
    struct Channel {
        std::array<int, 128> controllers;
        int program = -1, bend = -1, bendHigh = 0, pressure = -1;
        Channel() { controllers.fill(-1); }
    };
    std::array<Channel, 16> channels;
    const auto& events = song_->events();
    for (size_t i = 0; i < upTo; ++i) {
        const auto& e = events[i];
        Channel& c = channels[e.status & 0x0F];
        switch (e.status & 0xF0) {
        case 0xB0:
            if (e.data1 < kAllSoundOff) {
                c.controllers[e.data1] = e.data2;
            }
            break;
        case 0xC0: c.program = e.data1; break;
        case 0xD0: c.pressure = e.data1; break;
        case 0xE0:
            c.bend = e.data1;
            c.bendHigh = e.data2;
            break;
        default: break;
        }
    }
    for (int ch = 0; ch < 16; ++ch) {
        const Channel& c = channels[ch];
        for (int cc = 0; cc < 128; ++cc) {
            if (c.controllers[cc] >= 0) {
                send(static_cast<uint8_t>(0xB0 | ch), static_cast<uint8_t>(cc), static_cast<uint8_t>(c.controllers[cc]));
            }
        }
        if (c.program >= 0) {
            send(static_cast<uint8_t>(0xC0 | ch), static_cast<uint8_t>(c.program), 0);
        }
        if (c.bend >= 0) {
            send(static_cast<uint8_t>(0xE0 | ch), static_cast<uint8_t>(c.bend), static_cast<uint8_t>(c.bendHigh));
        }
        if (c.pressure >= 0) {
            send(static_cast<uint8_t>(0xD0 | ch), static_cast<uint8_t>(c.pressure), 0);
        }
    }
}

void Sequencer::stop()
{
    playing_ = false;
    silenceAll();
}

uint32_t Sequencer::tick() const
{
    return song_ ? song_->tickAt(frame_) : 0;
}

void Sequencer::send(uint8_t status, uint8_t data1, uint8_t data2)
{
    if (recording_) {
        sent_.push_back({clock_, status, data1, data2});
    }
    if (synth_) {
        synth_->send(status, data1, data2);
    }
}

void Sequencer::silenceAll()
{
    for (uint8_t ch = 0; ch < 16; ++ch) {
        send(static_cast<uint8_t>(0xB0 | ch), kAllNotesOff, 0);
        send(static_cast<uint8_t>(0xB0 | ch), kAllSoundOff, 0);
    }
}

void Sequencer::render(float* left, float* right, size_t frames)
{
    size_t budget = playing_ ? eventBudget(frames) : 0;
    size_t done = 0;
    while (done < frames) {
        if (!playing_) {
            renderSynth(left + done, right + done, frames - done);
            return;
        }
        sendDueEvents(budget);
        const uint64_t end = song_->endFrame();
        if (frame_ >= end) {
            if (loop_ && end >= shortestLoop()) {
                silenceAll();
                frame_ = 0;
                next_ = 0;
            } else {
                stop();
            }
            continue;
        }
        // Up to the next event; to the song's end when the events due wait
        // for the next render.
        const auto& events = song_->events();
        uint64_t until = end;
        if (next_ < events.size() && events[next_].frame > frame_) {
            until = std::min(events[next_].frame, end);
        }
        const size_t run = static_cast<size_t>(std::min<uint64_t>(frames - done, until - frame_));
        renderSynth(left + done, right + done, run);
        frame_ += run;
        done += run;
    }
}

void Sequencer::sendDueEvents(size_t& budget)
{
    const auto& events = song_->events();
    while (budget > 0 && next_ < events.size() && events[next_].frame <= frame_) {
        const auto& e = events[next_++];
        send(e.status, e.data1, e.data2);
        --budget;
    }
}

void Sequencer::renderSynth(float* left, float* right, size_t frames)
{
    if (synth_) {
        synth_->render(left, right, frames);
    }
    clock_ += frames;
}

size_t Sequencer::eventBudget(size_t frames) const
{
    const uint64_t rate = std::max<uint32_t>(song_->frameRate(), 1);
    return kEventBurst + static_cast<size_t>(frames * kEventsPerSecond / rate);
}

uint64_t Sequencer::shortestLoop() const
{
    return uint64_t{song_->frameRate()} * kShortestLoopMs / 1000;
}

}  // namespace platform::audio
