/*
 * Synthesises 16-bit samples and packs sound into three file formats, each returned as bytes in
 * memory. tone() and noisyTone() give interleaved samples, the layout encodeWav() and
 * encodeOggVorbis() take, while encodeMidi() needs no samples and writes note events. The WAV and
 * MIDI bytes are laid down by hand, numbers low byte first in the one and high byte first in the
 * other; Ogg Vorbis goes through libvorbis and libogg. The functions share no state and read no
 * clock or random source.
 */
#include "tools/datagen/SoundWriters.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

namespace morva::datagen {

namespace {
void put16(std::vector<uint8_t>& out, uint16_t v)
{
    // Low byte first, as RIFF wants it: 0x1234 goes out as 34 12.
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}
void putId(std::vector<uint8_t>& out, const char* id)
{
    // Exactly four characters are read, so the id must have at least that many; the terminator is
    // not written.
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(id[i]));
    }
}
void putVariable(std::vector<uint8_t>& out, uint32_t value)
{
    // A 32-bit value splits into at most five groups of 7 bits.
    uint8_t bytes[5];
    int n = 0;
    // The groups come out lowest first and are written back in reverse, with the top bit set on
    // each but the last: 480 is 3 * 128 + 96 and becomes 83 60. The do loop makes 0 one byte, not
    // none.
    do {
        bytes[n++] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (n > 0) {
        --n;
        out.push_back(static_cast<uint8_t>(bytes[n] | (n > 0 ? 0x80 : 0)));
    }
}
}  // namespace

std::vector<int16_t> tone(uint32_t milliseconds, uint32_t rate, uint16_t channels, uint32_t hertz, double amplitude)
{
    // The product is taken in 64 bits, since milliseconds times rate can pass 32 bits before the
    // division.
    const size_t frames = static_cast<size_t>(uint64_t{milliseconds} * rate / 1000);
    const size_t fade = std::min<size_t>(frames, rate / 100);
    std::vector<int16_t> out(frames * channels);
    const double step = 2.0 * 3.14159265358979323846 * hertz / rate;
    for (size_t i = 0; i < frames; ++i) {
        // The level falls from 1 to 1/fade: at 44100 Hz the fade is 441 frames and the last one
        // plays at 1/441. When fade is 0 the condition never holds within the loop, so nothing is
        // divided by zero.
        double level = i + fade >= frames ? static_cast<double>(frames - i) / static_cast<double>(fade) : 1.0;
        auto v = static_cast<int16_t>(std::lrint(amplitude * level * std::sin(step * static_cast<double>(i))));
        for (uint16_t c = 0; c < channels; ++c) {
            out[i * channels + c] = v;
        }
    }
    return out;
}

std::vector<int16_t> noisyTone(size_t frames, int channels, int seed)
{
    std::vector<int16_t> out(frames * channels);
    uint32_t state = static_cast<uint32_t>(seed) * 2654435761u + 1;
    for (size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            // The state steps once per sample, not per frame, so each channel gets its own noise.
            // Unsigned overflow wraps, which the generator relies on.
            state = state * 1664525u + 1013904223u;
            double tone = 8000.0 * std::sin(static_cast<double>(i) * (0.031 + 0.007 * c + 0.001 * seed));
            // The high half of the state is used because the low bits of such a generator repeat
            // soon. The noise spans -1000 to 1000, so the sum stays within 9000 and fits 16 bits.
            out[i * channels + c] = static_cast<int16_t>(tone + static_cast<int>((state >> 16) % 2001) - 1000);
        }
    }
    return out;
}

std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, uint16_t channels, uint32_t rate, uint16_t bits)
{
    // Bytes in one frame: 2 channels of 16 bits make 4. Pass 8 or 16 for bits, the two widths the
    // loop below writes.
    const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    std::vector<uint8_t> data;
    data.reserve(samples.size() * 2);
    for (int16_t s : samples) {
        if (bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128: -32768 becomes 0, 0 becomes 128
            // and 32767 becomes 255.
            data.push_back(static_cast<uint8_t>((s >> 8) + 128));
        } else {
            put16(data, static_cast<uint16_t>(s));
        }
    }
    std::vector<uint8_t> out;
    out.reserve(44 + data.size() + 1);
    putId(out, "RIFF");
    // 36 is the WAVE id (4), the fmt chunk (24) and the data chunk's header (8). The pad byte
    // counts here but not in the data size: 3 bytes of data give 40 here and 3 there.
    put32(out, static_cast<uint32_t>(36 + data.size() + (data.size() & 1)));
    putId(out, "WAVE");
    putId(out, "fmt ");
    put32(out, 16);
    put16(out, 1);
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * align);
    put16(out, align);
    put16(out, bits);
    putId(out, "data");
    put32(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    if (data.size() & 1) {
        out.push_back(0);
    }
    return out;
}

std::vector<uint8_t> encodeOggVorbis(const std::vector<int16_t>& samples, int channels, long rate)
{
    vorbis_info vi;
    vorbis_info_init(&vi);
    vorbis_encode_init_vbr(&vi, channels, rate, 0.3f);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The number is the stream's serial; a fixed one keeps it the same from run to run.
    ogg_stream_init(&os, 12345);
    std::vector<uint8_t> out;
    auto emit = [&out](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, comment, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    ogg_page page;
    // Flushing forces the three header packets out, so that the audio starts on a fresh page as
    // Vorbis in Ogg requires.
    while (ogg_stream_flush(&os, &page) != 0) {
        emit(page);
    }
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    size_t at = 0;
    bool ended = false;
    while (!ended) {
        // 10000 frames go in as 4096, 4096 and 1808; the next round finds n at 0.
        const size_t n = std::min<size_t>(4096, frames - at);
        if (n == 0) {
            // Zero frames tell the encoder that the input is over, so that it marks its last
            // packet as the end of the stream. Without this the end page would never come and the
            // outer loop would not stop.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) {
                for (int c = 0; c < channels; ++c) {
                    // libvorbis takes one float array per channel, so the samples are separated
                    // and scaled to the range from -1 to just under 1.
                    buffer[c][i] = samples[(at + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] / 32768.0f;
                }
            }
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            at += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    // The page points into memory the stream owns, so its bytes are copied before
                    // the next libogg call.
                    emit(page);
                    ended = ended || ogg_page_eos(&page);
                }
            }
        }
    }
    // The block and the encoder state are cleared before the info they were set up from, which
    // goes last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

std::vector<uint8_t> encodeMidi(uint32_t milliseconds, uint32_t beatsPerMinute)
{
    constexpr uint16_t kDivision = 480;
    // Keeps a tempo of 0 from dividing by zero below.
    beatsPerMinute = std::max<uint32_t>(beatsPerMinute, 1);
    const uint32_t microsPerQuarter = 60000000 / beatsPerMinute;
    // Whole quarters only: 1250 ms at 120 beats a minute, 500000 microseconds each, gives 2.
    const uint32_t quarters = static_cast<uint32_t>(uint64_t{milliseconds} * 1000 / microsPerQuarter);
    std::vector<uint8_t> track;
    track.insert(track.end(), {0x00, 0xFF, 0x51, 0x03, static_cast<uint8_t>(microsPerQuarter >> 16),
                               static_cast<uint8_t>(microsPerQuarter >> 8), static_cast<uint8_t>(microsPerQuarter)});
    track.insert(track.end(), {0x00, 0xC0, 0x00, 0x00, 0xB0, 0x07, 100});
    static const uint8_t kRun[] = {60, 62, 64, 65, 67, 65, 64, 62};
    for (uint32_t q = 0; q < quarters; ++q) {
        const uint8_t note = kRun[q % 8];
        track.insert(track.end(), {0x00, 0x90, note, 96});
        // The length is the delay before the note-off, and the next note-on follows with delay 0,
        // so the notes join without a gap.
        putVariable(track, kDivision);
        track.insert(track.end(), {0x80, note, 0x00});
    }
    // What is left after the whole quarters, in ticks: 250 ms of the 1250 at 120 beats a minute is
    // 240. It becomes the delay before the end-of-track event, so the track keeps its full length.
    const uint32_t rest = static_cast<uint32_t>(
        (uint64_t{milliseconds} * 1000 - uint64_t{quarters} * microsPerQuarter) * kDivision / microsPerQuarter);
    putVariable(track, rest);
    track.insert(track.end(), {0xFF, 0x2F, 0x00});

    std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1,
                                static_cast<uint8_t>(kDivision >> 8), static_cast<uint8_t>(kDivision & 0xFF),
                                'M', 'T', 'r', 'k'};
    const uint32_t n = static_cast<uint32_t>(track.size());
    // The track's length is only known now that its events are written, and it goes out high byte
    // first, unlike put32().
    for (int i = 3; i >= 0; --i) {
        out.push_back(static_cast<uint8_t>(n >> (8 * i)));
    }
    out.insert(out.end(), track.begin(), track.end());
    return out;
}

}  // namespace morva::datagen
