#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace morva::test {

// Sound files the tests make themselves.

struct WavLayout {
    uint16_t formatTag = 1;
    uint16_t channels = 2;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    int blockAlign = -1;          // -1: channels x bits / 8
    const char* riffId = "RIFF";
    const char* formType = "WAVE";
    bool dataChunk = true;
    uint32_t claimExtra = 0;      // the data chunk claims this many bytes more than it has
    bool chunkBeforeData = false; // a LIST chunk between "fmt " and "data"
    uint32_t fmtSize = 16;
};

std::vector<uint8_t> makeWav(const WavLayout& layout, const std::vector<uint8_t>& pcm);
std::vector<uint8_t> toBytes(const std::vector<int16_t>& samples);
std::vector<int16_t> fromBytes(const std::vector<uint8_t>& bytes);
// Interleaved 16-bit samples of a signal with no repeats within `frames`.
std::vector<int16_t> testSignal(size_t frames, int channels, int seed = 1);
// An Ogg Vorbis encoding of interleaved 16-bit samples.
std::vector<uint8_t> encodeOgg(const std::vector<int16_t>& samples, int channels, long rate);
// Every sample the decoder gives for the file, interleaved.
std::vector<int16_t> decodeOgg(const std::string& path);

// A Standard MIDI File: tracks of raw event bytes (delta times included).
std::vector<uint8_t> makeMidi(uint16_t format, uint16_t division, const std::vector<std::vector<uint8_t>>& tracks);

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
// A short effect the sound manager loads without a box, at a path relative
// to the working folder.
void writeEffect(const std::string& path);

}  // namespace morva::test
