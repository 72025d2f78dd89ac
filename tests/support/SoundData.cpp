/*
 * Makes sound files in memory (WAV, Ogg Vorbis, MIDI), turns samples into bytes and back, and
 * writes the results to disk. WAV files are built from a layout whose fields can contradict the
 * data, so that readers can be given malformed headers. WAV numbers and sample bytes are
 * little-endian, while MIDI numbers are big-endian and have their own writers.
 */
#include "tests/support/SoundData.h"

#include "tools/datagen/SoundWriters.h"

#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace morva::test {

namespace {
void put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}
// Reads exactly four characters, so shorter ids must be padded with spaces, as "fmt " is.
void putId(std::vector<uint8_t>& out, const char* id)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(id[i]));
    }
}
}  // namespace

std::vector<uint8_t> makeWav(const WavLayout& layout, const std::vector<uint8_t>& pcm)
{
    // A negative blockAlign asks for the matching value, such as 2 channels * 16 bits / 8 = 4;
    // anything else is stored as given and also goes into the byte rate below.
    uint16_t align = layout.blockAlign >= 0 ? static_cast<uint16_t>(layout.blockAlign)
                                          : static_cast<uint16_t>(layout.channels * layout.bits / 8);
    std::vector<uint8_t> body;
    body.reserve(64 + layout.fmtSize + pcm.size());
    putId(body, layout.formType);
    putId(body, "fmt ");
    put32(body, layout.fmtSize);
    put16(body, layout.formatTag);
    put16(body, layout.channels);
    put32(body, layout.rate);
    put32(body, layout.rate * align);
    put16(body, align);
    put16(body, layout.bits);
    // The sixteen bytes above are written whatever fmtSize says. A larger size is filled with
    // zeros, and a smaller one only changes the declared length.
    for (uint32_t i = 16; i < layout.fmtSize; ++i) {
        body.push_back(0);
    }
    if (layout.chunkBeforeData) {
        putId(body, "LIST");
        // The declared size is 5 though 6 bytes follow: the pad byte is not counted, and a reader
        // must skip it to find the next chunk.
        put32(body, 5);
        body.insert(body.end(), {'I', 'N', 'F', 'O', 'x', 0});  // odd size, padded
    }
    if (layout.dataChunk) {
        putId(body, "data");
        // claimExtra raises only the declared size, so the chunk can promise more bytes than
        // follow.
        put32(body, static_cast<uint32_t>(pcm.size()) + layout.claimExtra);
        body.insert(body.end(), pcm.begin(), pcm.end());
    }
    std::vector<uint8_t> file;
    file.reserve(8 + body.size());
    putId(file, layout.riffId);
    // Counts the bytes really present after this field, form type included, and so ignores
    // claimExtra.
    put32(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

std::vector<uint8_t> toBytes(const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> out;
    out.reserve(samples.size() * 2);
    for (int16_t s : samples) {
        put16(out, static_cast<uint16_t>(s));
    }
    return out;
}

// The low byte comes first, so FF FF becomes -1. An odd last byte is dropped: 5 bytes give 2
// samples.
std::vector<int16_t> fromBytes(const std::vector<uint8_t>& bytes)
{
    std::vector<int16_t> out(bytes.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
    return out;
}

std::vector<int16_t> testSignal(size_t frames, int channels, int seed)
{
    return datagen::noisyTone(frames, channels, seed);
}

std::vector<uint8_t> encodeOgg(const std::vector<int16_t>& samples, int channels, long rate)
{
    return datagen::encodeOggVorbis(samples, channels, rate);
}

// Returns the samples with channels interleaved, or an empty vector when the file cannot be
// opened.
std::vector<int16_t> decodeOgg(const std::string& path)
{
    OggVorbis_File file;
    std::vector<int16_t> out;
    if (ov_fopen(path.c_str(), &file) != 0) {
        return out;
    }
    std::vector<char> piece(4096);
    int section = 0;
    long got;
    std::vector<uint8_t> bytes;
    // Asks for little-endian, 2-byte, signed samples, the form fromBytes() expects. Zero ends the
    // stream; a negative result reports an error in the data, adds nothing, and reading goes on.
    while ((got = ov_read(&file, piece.data(), static_cast<int>(piece.size()), 0, 2, 1, &section)) != 0) {
        if (got > 0) {
            bytes.insert(bytes.end(), piece.begin(), piece.begin() + got);
        }
    }
    ov_clear(&file);
    return fromBytes(bytes);
}

std::vector<uint8_t> makeMidi(uint16_t format, uint16_t division, const std::vector<std::vector<uint8_t>>& tracks)
{
    // The header's length is always 6, for the three 16-bit fields that follow.
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6};
    auto be16 = [&out](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v >> 8));
        out.push_back(static_cast<uint8_t>(v));
    };
    be16(format);
    be16(static_cast<uint16_t>(tracks.size()));
    be16(division);
    for (const auto& track : tracks) {
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        uint32_t n = static_cast<uint32_t>(track.size());
        // The length goes out high byte first: a track of 300 bytes gives 00 00 01 2C. The events
        // are stored as passed, with no end-of-track event added.
        for (int i = 3; i >= 0; --i) {
            out.push_back(static_cast<uint8_t>(n >> (8 * i)));
        }
        out.insert(out.end(), track.begin(), track.end());
    }
    return out;
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::filesystem::path p(path);
    if (p.has_parent_path()) {
        std::filesystem::create_directories(p.parent_path());
    }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement. An
    // existing file is replaced.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
}

void writeEffect(const std::string& path)
{
    // Relies on the WavLayout defaults to describe these two-channel, 16-bit samples.
    writeFile(path, makeWav({}, toBytes(testSignal(441, 2))));
}

}  // namespace morva::test
