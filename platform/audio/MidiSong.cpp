/*
 * Turns the bytes of a Standard MIDI File into one list of channel events sorted by tick, each
 * stamped with its output frame. Parsing gathers events and tempo changes track by track, sorts
 * both, builds the tempo map and only then asks it for the frames, so that order must hold.
 * Afterwards the song converts between ticks and frames through that map or, for a time-code
 * division, by a fixed rate. A bad header rejects the file, while a broken track just ends early
 * and keeps what was read.
 */
#include "platform/audio/MidiSong.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::audio {

namespace {

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    // `byte` and `peek` do not check bounds, so callers ask `has` first; `at_` then stays within
    // `size_` and the subtraction cannot wrap.
    bool has(size_t n) const { return size_ - at_ >= n; }
    bool atEnd() const { return at_ >= size_; }
    uint8_t byte() { return data_[at_++]; }
    uint8_t peek() const { return data_[at_]; }
    uint32_t be32()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            v = (v << 8) | byte();
        }
        return v;
    }
    uint16_t be16()
    {
        uint16_t v = static_cast<uint16_t>(byte() << 8);
        return static_cast<uint16_t>(v | byte());
    }
    // A variable-length quantity; false when the data ends inside it.
    bool vlq(uint32_t& out)
    {
        out = 0;
        // Four bytes of seven bits are the limit: 0x81 0x48 gives (1 << 7) | 0x48 = 200, and a
        // fourth byte with its top bit still set fails.
        for (int i = 0; i < 4; ++i) {
            if (!has(1)) {
                return false;
            }
            uint8_t b = byte();
            out = (out << 7) | (b & 0x7F);
            if ((b & 0x80) == 0) {
                return true;
            }
        }
        return false;
    }
    bool skip(size_t n)
    {
        if (!has(n)) {
            at_ = size_;
            return false;
        }
        at_ += n;
        return true;
    }
    size_t at() const { return at_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

int dataBytesOf(uint8_t status)
{
    switch (status & 0xF0) {
    case 0xC0:
    case 0xD0: return 1;
    default: return 2;
    }
}

}  // namespace

std::optional<MidiSong> MidiSong::parse(const std::vector<uint8_t>& bytes, uint32_t frameRate)
{
    Reader file(bytes.data(), bytes.size());
    if (!file.has(14) || std::memcmp(bytes.data(), "MThd", 4) != 0) {
        return std::nullopt;
    }
    file.skip(4);
    uint32_t headerSize = file.be32();
    if (headerSize < 6) {
        return std::nullopt;
    }
    uint16_t format = file.be16();
    uint16_t trackCount = file.be16();
    uint16_t division = file.be16();
    if (format > 2 || division == 0 || !file.skip(headerSize - 6)) {
        return std::nullopt;
    }

    MidiSong song;
    song.frameRate_ = frameRate;
    if (division & 0x8000) {
        // The high byte is a negative frame rate: in 0xE728, 0xE7 is -25, so 25 frames of 0x28 =
        // 40 ticks make 1000 ticks a second.
        int fps = -static_cast<int8_t>(division >> 8);
        int sub = division & 0xFF;
        if (fps <= 0 || sub == 0) {
            return std::nullopt;
        }
        song.smpteTicksPerSecond_ = static_cast<double>(fps) * sub;
    } else {
        song.ticksPerQuarter_ = division;
    }

    std::vector<std::pair<uint32_t, uint32_t>> tempos;
    struct Pending {
        Event event;
        uint32_t order;
    };
    std::vector<Pending> pending;
    uint32_t order = 0;
    for (uint16_t t = 0; t < trackCount && file.has(8); ++t) {
        char id[4];
        for (char& c : id) {
            c = static_cast<char>(file.byte());
        }
        uint32_t length = file.be32();
        size_t begin = file.at();
        size_t available = bytes.size() - begin;
        // A length past the end is cut to what is there. The file reader moves on before the track
        // is parsed, so a broken track cannot misplace the next chunk.
        size_t trackSize = std::min<size_t>(length, available);
        file.skip(trackSize);
        if (std::memcmp(id, "MTrk", 4) != 0) {
            continue;  // unknown chunks are skipped, as the format allows
        }
        Reader track(bytes.data() + begin, trackSize);
        uint32_t tick = 0;
        uint8_t running = 0;
        while (!track.atEnd()) {
            uint32_t delta = 0;
            if (!track.vlq(delta) || !track.has(1)) {
                break;
            }
            tick = delta > UINT32_MAX - tick ? UINT32_MAX : tick + delta;
            // Only peeked: below 0x80 it is already the first data byte and must stay unread while
            // the last channel status is reused. In 90 3C 40 00 3E 40 the second event starts at
            // 3E and is again a 0x90.
            uint8_t status = track.peek();
            if (status & 0x80) {
                track.byte();
            } else if (running != 0) {
                status = running;
            } else {
                break;  // data byte with no status to run on: the track is broken here
            }
            if (status == 0xFF) {
                if (!track.has(1)) {
                    break;
                }
                uint8_t type = track.byte();
                uint32_t len = 0;
                if (!track.vlq(len) || !track.has(len)) {
                    break;
                }
                if (type == 0x51 && len == 3) {
                    uint32_t us = static_cast<uint32_t>(track.byte()) << 16;
                    us |= static_cast<uint32_t>(track.byte()) << 8;
                    us |= track.byte();
                    // A zero tempo is ignored because `tickAt` divides by it.
                    if (us > 0) {
                        tempos.emplace_back(tick, us);
                    }
                } else {
                    track.skip(len);
                }
                if (type == 0x2F) {
                    break;
                }
                continue;
            }
            if (status == 0xF0 || status == 0xF7) {
                uint32_t len = 0;
                if (!track.vlq(len) || !track.skip(len)) {
                    break;
                }
                continue;  // system exclusive data is not sent to the synthesiser
            }
            if (status >= 0xF0) {
                break;
            }
            running = status;
            int n = dataBytesOf(status);
            if (!track.has(n)) {
                break;
            }
            Event event;
            event.tick = tick;
            event.status = status;
            event.data1 = track.byte() & 0x7F;
            event.data2 = n == 2 ? (track.byte() & 0x7F) : 0;
            pending.push_back({event, order++});
        }
        // Includes any silence before the end-of-track event, since its delta was added to the
        // tick.
        song.endTick_ = std::max(song.endTick_, tick);
    }

    // Stable, so events on the same tick keep the order of their tracks.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const Pending& a, const Pending& b) { return a.event.tick < b.event.tick; });
    // Of several tempos on one tick the last must stay last, because it overwrites the others in
    // `buildTempoMap`.
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    song.buildTempoMap(std::move(tempos));
    song.events_.reserve(pending.size());
    for (auto& p : pending) {
        p.event.frame = song.frameAt(p.event.tick);
        song.events_.push_back(p.event);
    }
    return song;
}

void MidiSong::buildTempoMap(std::vector<std::pair<uint32_t, uint32_t>> changes)
{
    tempo_.clear();
    // Half a second per quarter until a change says otherwise; one at tick 0 overwrites it. This
    // entry also ensures that the lookups below always have a tempo to step back to.
    tempo_.push_back({0, 500000, 0.0});
    for (auto [tick, us] : changes) {
        Tempo& last = tempo_.back();
        // Kept fractional so that rounding does not add up across changes. With 480 ticks per
        // quarter at 44100 Hz, a first change at tick 480 lands on frame 22050.
        double frame = last.frame + (tick - last.tick) * (last.microsPerQuarter / 1e6) / ticksPerQuarter_ * frameRate_;
        if (tick == last.tick) {
            last.microsPerQuarter = us;
        } else {
            tempo_.push_back({tick, us, frame});
        }
    }
}

uint64_t MidiSong::frameAt(uint32_t tick) const
{
    if (smpteTicksPerSecond_ > 0) {
        return static_cast<uint64_t>(std::llround(tick / smpteTicksPerSecond_ * frameRate_));
    }
    auto it = std::upper_bound(tempo_.begin(), tempo_.end(), tick,
                               [](uint32_t t, const Tempo& tempo) { return t < tempo.tick; });
    // The last tempo starting at or before the tick governs. If 250000 applies from tick 480 in
    // the example above, tick 960 is 22050 + 11025 = 33075.
    const Tempo& tempo = *(it - 1);
    double frame = tempo.frame + (tick - tempo.tick) * (tempo.microsPerQuarter / 1e6) / ticksPerQuarter_ * frameRate_;
    return static_cast<uint64_t>(std::llround(frame));
}

uint32_t MidiSong::tickAt(uint64_t frame) const
{
    if (smpteTicksPerSecond_ > 0) {
        return static_cast<uint32_t>(frame * smpteTicksPerSecond_ / frameRate_);
    }
    auto it = std::upper_bound(tempo_.begin(), tempo_.end(), static_cast<double>(frame),
                               [](double f, const Tempo& tempo) { return f < tempo.frame; });
    const Tempo& tempo = *(it - 1);
    double ticks = (frame - tempo.frame) / frameRate_ * 1e6 / tempo.microsPerQuarter * ticksPerQuarter_;
    // Floor gives the tick already reached: at 45.9375 frames a tick, frame 45 is tick 0 and frame
    // 46 is tick 1. The tiny addend keeps a rounding error from pulling an exact tick down by one.
    double result = tempo.tick + std::floor(ticks + 1e-9);
    return result >= UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(result);
}

}  // namespace platform::audio
