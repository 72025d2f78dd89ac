// Writes the seed corpus of every fuzz target, made with the data
// generator's own writers: morva-fuzz-seeds FOLDER gives FOLDER/<target>/.
#include "tools/datagen/DataSet.h"
#include "tools/datagen/DataSetManifest.h"
#include "tools/datagen/Formats.h"
#include "tools/datagen/MapFile.h"
#include "tools/datagen/Pictures.h"
#include "tools/datagen/RecordBuilder.h"
#include "tools/datagen/SoundWriters.h"
#include "tools/datagen/StageList.h"
#include "tools/datagen/StageTexts.h"
#include "tools/datagen/StoryScripts.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>
// jpeglib.h needs FILE declared before it.
#include <jpeglib.h>

namespace {

namespace gen = morva::datagen;

// Set once in main before the first seed is written; each target's folder hangs below it.
std::filesystem::path root;
// Counts the script seeds only, so that dataSetSeeds can give them the button patterns in turn.
int seedCount = 0;

// Makes the target's folder if it is not there yet and overwrites a file of the same name, so
// names must differ within one target. A folder that cannot be made throws, which main reports.
void seed(const std::string& target, const std::string& name, const std::string& bytes)
{
    const auto folder = root / target;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << bytes;
}

// Puts the selector in front as one raw byte, where select() takes it off again. Targets that read
// the whole input as their file get seeds without it.
std::string withSelector(uint8_t selector, const std::string& bytes) { return std::string(1, static_cast<char>(selector)) + bytes; }

std::string asString(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Lowest byte first: 4096 becomes 00 10 00 00. The cast to unsigned keeps the shifts free of the
// sign, so -2 becomes FE FF FF FF.
std::string littleEndian(int32_t value)
{
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
    }
    return out;
}

// The unscrambled container layout the picture targets take.
std::string containerHeader(int32_t width, int32_t height, int32_t inflated)
{
    // 4 + 1 + 4 + 4 + 4 bytes make the 17 of the header that containerFile expects before the
    // body. The last number is the size of the image file once inflated, also when the body is
    // stored as it is.
    return littleEndian(0) + std::string(1, '\0') + littleEndian(width) + littleEndian(height) + littleEndian(inflated);
}

void recordSeeds()
{
    // Selector 0 makes every step of the target a readLine, so the lines, the empty one among
    // them, are read in turn.
    seed("record", "lines", withSelector(0, gen::encodeRecordLines({u"A", u"BC", u"", u"日本語の行"})));
    gen::RecordBuilder mixed;
    mixed.addInt(17).addByte(3).addString(u"text").addInt(-2).addRest("the rest of the file");
    // From the low end, the bit pairs of 0xF9 are 1, 2, 3, 3. The target thus reads the int 17,
    // then the byte 3, and then asks for the rest, which begins at the string.
    seed("record", "mixed", withSelector(0xF9, mixed.bytes()));
}

void propertySeeds()
{
    // The same entries go out in both forms. The writer's flag and the selector must agree,
    // because the target names the file ".dat" for an even selector and ".txt" for an odd one.
    const gen::Properties entries{{u"COMBO", u"0"}, {u"LEVEL", u"12"}, {u"名前", u"値"}, {u"flag", u"true"}};
    seed("property", "records", withSelector(0, gen::encodePropertyFile(entries, false)));
    seed("property", "text", withSelector(1, gen::encodePropertyFile(entries, true)));
}

void settingSeeds()
{
    // These seeds carry no selector byte; the property file is the whole input.
    const gen::Properties defaults{
        {u"COMBO", u"0"},        {u"KEYattack", u"16"}, {u"KEYhelp", u"512"},   {u"KEYjump", u"32"},
        {u"KEYliberate", u"256"}, {u"KEYpause", u"1024"}, {u"KEYskill", u"64"},  {u"KEYsoak", u"128"},
        {u"LEVEL", u"12"},        {u"SCREEN", u"1"},      {u"VOLUMEbgm", u"50"}, {u"VOLUMEse", u"50"},
        {u"VOLUMEvoice", u"50"},
    };
    seed("setting", "defaults", gen::encodePropertyFile(defaults, false));
    // Starts from the defaults and changes three values, so the file keeps its form and all its
    // keys while those values leave their usual settings.
    gen::Properties odd = defaults;
    odd[u"VOLUMEse"] = u"250";
    odd[u"KEYjump"] = u"0";
    odd[u"SCREEN"] = u"2";
    seed("setting", "odd", gen::encodePropertyFile(odd, false));
}

void saveSeeds()
{
    gen::Properties save;
    for (const char16_t* flag :
         {u"RuziSkillN", u"RuziSkillF", u"RuziSkillU", u"RuziSkillD", u"RuziSkillJN", u"RuziSkillJF", u"RuziSkillJU",
          u"RuziSkillJD", u"FireAmulet", u"WaterAmulet", u"EarthAmulet", u"WindAmulet", u"AngelAmulet", u"Kakera1",
          u"Kakera2", u"Kakera3", u"TraningStage", u"StageEx1", u"StageEx2", u"StageEx3", u"StageEx4", u"Stage1",
          u"Stage2", u"Stage3", u"Stage4", u"Stage5", u"Stage6", u"Stage7"}) {
        // Flags are stored as the text "true", like the other values of a property file, which are
        // strings too.
        save[flag] = u"true";
    }
    save[u"NowStage"] = u"3";
    save[u"PlayerKind"] = u"1";
    // A negative number, so that the corpus holds a minus sign where the other values are plain
    // digits.
    save[u"MaxCombo"] = u"-12";
    seed("save", "full", gen::encodePropertyFile(save, false));
    // The same progress for the stage select, with a cursor on an open node
    // and on one the save itself keeps closed.
    seed("stageselect", "full", withSelector(0xE4, gen::encodePropertyFile(save, false)));
    // Stage1 is the only stage flag set while NowStage says 5, so the two disagree about how far
    // the player has come.
    gen::Properties early{{u"Stage1", u"true"}, {u"NowStage", u"5"}, {u"PlayerKind", u"0"}};
    seed("stageselect", "closed-node", withSelector(0x1B, gen::encodePropertyFile(early, false)));
}

void textSeeds()
{
    // The last line holds characters on which CP932 and plain Shift_JIS differ: their tables map
    // the first two to different code points, and the circled digit is an extension.
    seed("text", "lines", gen::encodeCp932Text({u"日本語の行", u"ascii line", u"", u"～∥①"}));
    // The same kind of text with its last line left open, for the end of file met in the middle of
    // a line.
    seed("text", "unterminated", gen::encodeCp932Text({u"最後の行"}, false));
}

void uncompressSeeds()
{
    const std::string plain = "a body that inflates to itself, again and again and again";
    // The size in front is the true one, 57 bytes for this text.
    seed("uncompress", "exact", littleEndian(static_cast<int32_t>(plain.size())) + gen::compressZlib(plain));
    // The size in front promises 4096 bytes while the body still inflates to 57, so the output
    // ends early.
    seed("uncompress", "larger", littleEndian(4096) + gen::compressZlib(plain));
}

// Highest byte first, as PNG stores its numbers: 16 becomes 00 00 00 10. The TGA and container
// headers use the other order.
std::string bigEndian(uint32_t value)
{
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
    }
    return out;
}

// The length counts the data alone, while the CRC covers type and data. An empty IEND therefore
// has length 0 and the CRC of its four letters. The type must be exactly four characters.
std::string pngChunk(const std::string& type, const std::string& data)
{
    const std::string body = type + data;
    const auto crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
    return bigEndian(static_cast<uint32_t>(data.size())) + body + bigEndian(crc);
}

// A 16 x 16 palette PNG of the logo's colours, 16 of them, some see-through,
// with a text chunk before its image data.
std::string palettePng()
{
    const gen::Canvas logo = gen::drawLogo(16, 16);
    std::string palette;
    std::string transparency;
    std::string rows;
    std::vector<uint32_t> colours;
    for (int32_t y = 0; y < logo.height; ++y) {
        // Each PNG row starts with its filter type; 0 means the bytes are stored unfiltered.
        rows.push_back('\0');
        for (int32_t x = 0; x < logo.width; ++x) {
            const uint32_t argb = logo.pixels[static_cast<size_t>(y * logo.width + x)];
            // Looks the colour up among those met so far. If it is new, index ends at
            // colours.size(), which is also the slot it gets when it is added below.
            size_t index = 0;
            while (index < colours.size() && colours[index] != argb) {
                ++index;
            }
            if (index == colours.size() && colours.size() < 16) {
                colours.push_back(argb);
            }
            // With 16 colours held, a further new one leaves index at 16. The clamp turns that
            // into 15, so every index stays inside the palette.
            rows.push_back(static_cast<char>(std::min<size_t>(index, 15)));
        }
    }
    // Writes 16 entries even if the logo has fewer colours; the spare ones are black.
    for (size_t i = 0; i < 16; ++i) {
        const uint32_t argb = i < colours.size() ? colours[i] : 0;
        palette += std::string{char(argb >> 16), char(argb >> 8), char(argb)};
        // Alpha climbs from 0 for entry 0 to 15 * 17 = 255 for entry 15, so the first colour is
        // fully clear and the last one solid.
        transparency.push_back(static_cast<char>(i * 17));
    }
    // 16 x 16 at 8 bits, colour type 3 (palette), then zeros for compression, filter method and no
    // interlacing: 13 bytes. The size must match the logo drawn above.
    const std::string header = bigEndian(16) + bigEndian(16) + std::string{8, 3, 0, 0, 0};
    // The signature and the text chunk are given with their lengths; without the 12,
    // "Comment\0seed" would end at its zero byte. PNG wants PLTE before tRNS and both before IDAT.
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("PLTE", palette) +
           pngChunk("tRNS", transparency) + pngChunk("tEXt", std::string("Comment\0seed", 12)) +
           pngChunk("IDAT", gen::compressZlib(rows)) + pngChunk("IEND", "");
}

// TGA of the logo: run-length encoded 24-bit from the bottom right, and
// 16-bit with an alpha bit from the top left.
std::string logoTga(bool runLength)
{
    const gen::Canvas logo = gen::drawLogo(12, 8);
    // TGA type 10 is run-length coded true colour, type 2 the same uncoded.
    const uint8_t type = runLength ? 10 : 2;
    const uint8_t depth = runLength ? 24 : 16;
    // Bit 5 set means rows run from the top, bit 4 that pixels run from the right, and the low
    // four bits count the alpha bits. 0x10 is thus bottom right without alpha, 0x21 top left with
    // one alpha bit.
    const uint8_t descriptor = runLength ? 0x10 : 0x21;
    // The 18-byte header, with width 12 and height 8 low byte first; both must match the logo
    // above. No identification text or colour map follows, so pixels start right after it.
    std::string out{0, 0, static_cast<char>(type), 0, 0, 0, 0, 0, 0, 0, 0, 0, 12, 0, 8, 0, static_cast<char>(depth),
                    static_cast<char>(descriptor)};
    for (int32_t i = 0; i < logo.height; ++i) {
        // The walk has to follow the corner named in the descriptor: the coded form starts at
        // pixel (11, 7), the other at (0, 0).
        const int32_t y = runLength ? logo.height - 1 - i : i;
        for (int32_t j = 0; j < logo.width; ++j) {
            const int32_t x = runLength ? logo.width - 1 - j : j;
            const uint32_t p = logo.pixels[static_cast<size_t>(y * logo.width + x)];
            if (runLength) {
                // A packet byte of 0 means raw data and a count of one, as counts are stored less
                // one. Blue comes first. No repeat packet is ever written.
                out += std::string{0, char(p), char(p >> 8), char(p >> 16)};  // one pixel a packet
            } else {
                // Keeps the top five bits of each colour under a set alpha bit. 0xFF8040 gives 31,
                // 16 and 8, so v is 0xFE08, stored as 08 FE.
                const uint32_t v = 0x8000 | ((p >> 19 & 31) << 10) | ((p >> 11 & 31) << 5) | (p >> 3 & 31);
                out += std::string{char(v), char(v >> 8)};
            }
        }
    }
    return out;
}

// A JPEG of the logo, as three components or as four inks (CMYK or YCCK,
// with Adobe's marker).
std::string logoJpeg(J_COLOR_SPACE stored)
{
    const gen::Canvas logo = gen::drawLogo(16, 16);
    const bool inks = stored == JCS_CMYK || stored == JCS_YCCK;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler must be in place before the compressor is created, since creation may
    // already report through it. The standard handler ends the process on a fatal error instead of
    // throwing.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // A null buffer and size 0 make the library allocate the output, which is then ours to free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = 16;
    info.image_height = 16;
    info.input_components = inks ? 4 : 3;
    // The input colour space has to be set before jpeg_set_defaults, which derives its settings
    // from it; the stored colour space is chosen after that, or the defaults would replace it.
    info.in_color_space = inks ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, stored);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row;
    // next_scanline is moved on by jpeg_write_scanlines, so the loop needs no counter of its own.
    while (info.next_scanline < info.image_height) {
        row.clear();
        for (int32_t x = 0; x < 16; ++x) {
            const uint32_t p = logo.pixels[info.next_scanline * 16 + static_cast<size_t>(x)];
            row.insert(row.end(), {JSAMPLE(p >> 16), JSAMPLE(p >> 8), JSAMPLE(p)});
            if (inks) {
                // The fourth ink is the same everywhere; the red, green and blue values simply
                // serve as the other three.
                row.push_back(JSAMPLE(0xC0));
            }
        }
        JSAMPROW rows = row.data();
        jpeg_write_scanlines(&info, &rows, 1);
    }
    // Finishing flushes the last bytes and sets buffer and size. The buffer may have been replaced
    // while it grew, so neither is read before this.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    // jpeg_destroy_compress does not release the memory destination's buffer; it comes from
    // malloc, hence free.
    std::free(buffer);
    return out;
}

// A PNG of the logo in one colour type (0 grey, 2 RGB, 4 grey and alpha,
// 6 RGB and alpha) and depth (8 or 16 bits a sample), unfiltered.
std::string logoPng(uint8_t colourType, uint8_t depth)
{
    const gen::Canvas logo = gen::drawLogo(12, 10);
    std::string rows;
    // A 16-bit sample is the value followed by a low byte that differs from it: 0xFF becomes FF
    // A5. A decoder that mixes up the two bytes gets another picture.
    auto sample = [&](uint8_t value) {
        rows.push_back(static_cast<char>(value));
        if (depth == 16) {
            rows.push_back(static_cast<char>(value ^ 0x5A));
        }
    };
    for (int32_t y = 0; y < logo.height; ++y) {
        rows.push_back('\0');
        for (int32_t x = 0; x < logo.width; ++x) {
            const uint32_t p = logo.pixels[static_cast<size_t>(y * logo.width + x)];
            // Alpha rises from left to right: 0 at x = 0, 115 at x = 5 and 255 at x = 11. The
            // divisor needs a logo wider than one pixel.
            const auto alpha = static_cast<uint8_t>(x * 255 / (logo.width - 1));
            if (colourType == 0 || colourType == 4) {
                // Grey is the plain mean of the three colours; the sum is at most 765, so the
                // result fits a byte.
                sample(static_cast<uint8_t>(((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3));
            } else {
                sample(static_cast<uint8_t>(p >> 16));
                sample(static_cast<uint8_t>(p >> 8));
                sample(static_cast<uint8_t>(p));
            }
            if (colourType == 4 || colourType == 6) {
                sample(alpha);
            }
        }
    }
    // Size, then depth and colour type in that order. 12 and 10 repeat the logo's size and must
    // change with it. Type 3 would also need a palette, which is not written here.
    const std::string header = bigEndian(12) + bigEndian(10) + std::string{char(depth), char(colourType), 0, 0, 0};
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", gen::compressZlib(rows)) +
           pngChunk("IEND", "");
}

// A TGA of the logo through a colour map (type 1, or 9 run-length coded)
// or in grey (type 3, or 11), one pixel a packet when coded.
std::string indexedTga(bool mapped, bool runLength)
{
    const gen::Canvas logo = gen::drawLogo(10, 6);
    // Adding 8 to a TGA type gives its run-length form: 1 becomes 9 and 3 becomes 11.
    const uint8_t type = static_cast<uint8_t>((mapped ? 1 : 3) + (runLength ? 8 : 0));
    // When mapped, the header announces 4 map entries of 24 bits. Pixels take 8 bits in both
    // forms, and 0x20 says the rows run from the top, in the order the loop below writes them.
    std::string out{static_cast<char>(0), static_cast<char>(mapped ? 1 : 0), static_cast<char>(type), 0, 0,
                    static_cast<char>(mapped ? 4 : 0), 0, static_cast<char>(mapped ? 24 : 0), 0, 0, 0, 0, 10, 0, 6, 0,
                    8, 0x20};
    if (mapped) {
        // Four entries, blue first, so red is stored as 00 00 FF. Their number must match the 4 in
        // the header.
        for (uint32_t colour : {0x000000u, 0xFF0000u, 0x00FF00u, 0xFFFFFFu}) {
            out += std::string{char(colour), char(colour >> 8), char(colour >> 16)};
        }
    }
    for (const uint32_t p : logo.pixels) {
        if (runLength) {
            // The header of a raw packet with one pixel.
            out.push_back('\0');
        }
        // The remainder by 4 is always a valid map index. It takes the low bits of the blue value,
        // so the mapped picture shares the logo's size but not its colours. Grey uses the green
        // byte.
        out.push_back(mapped ? static_cast<char>(p % 4) : static_cast<char>(p >> 8));
    }
    return out;
}

void pictureSeeds()
{
    const std::string small = gen::encodeBmp(gen::drawLogo(16, 16));
    const std::string wide = gen::encodeBmp(gen::drawLogo(48, 24));
    seed("image", "logo16.bmp", small);
    seed("image", "logo48.bmp", wide);
    // PNGs, whole and cut where a decoder that read on past the end once
    // looped for ever: inside the text chunk before the image data, and
    // inside the image data.
    const std::string png = palettePng();
    seed("image", "palette.png", png);
    // Keeps the type and the first four bytes of the chunk's data, "Comm", though its length
    // promises 12.
    seed("image", "cut-in-text.png", png.substr(0, png.find("tEXt") + 8));
    // Keeps the type and 16 bytes of the zlib stream.
    seed("image", "cut-in-image-data.png", png.substr(0, png.find("IDAT") + 20));
    seed("image", "logo-rle.tga", logoTga(true));
    seed("image", "logo16.tga", logoTga(false));
    seed("image", "logo.jpg", logoJpeg(JCS_YCbCr));
    seed("image", "logo-cmyk.jpg", logoJpeg(JCS_CMYK));
    seed("image", "logo-ycck.jpg", logoJpeg(JCS_YCCK));
    seed("image", "grey.png", logoPng(0, 8));
    seed("image", "grey16.png", logoPng(0, 16));
    seed("image", "rgb16.png", logoPng(2, 16));
    seed("image", "grey-alpha.png", logoPng(4, 8));
    seed("image", "rgba.png", logoPng(6, 8));
    seed("image", "mapped.tga", indexedTga(true, false));
    seed("image", "mapped-rle.tga", indexedTga(true, true));
    seed("image", "grey.tga", indexedTga(false, false));
    seed("image", "grey-rle.tga", indexedTga(false, true));
    for (const char* target : {"texture", "surface"}) {
        // The sizes given are those of the BMP files, which is what the zlib body inflates to.
        const std::string header16 = containerHeader(16, 16, static_cast<int32_t>(small.size()));
        const std::string header48 = containerHeader(48, 24, static_cast<int32_t>(wide.size()));
        // An even selector goes with a body that is already zlib, an odd one (1, and 0x27 below)
        // with the bare image file.
        seed(target, "zlib", withSelector(0, header16 + gen::compressZlib(small)));
        seed(target, "plain", withSelector(1, header48 + wide));
        // Cells of 8 x 8 for the texture target's sheet path.
        seed(target, "cells", withSelector(0x27, header16 + small));
    }
}

void soundSeeds()
{
    seed("wave", "mono16.wav", asString(gen::encodeWav(gen::tone(40, 8000, 1, 440), 1, 8000, 16)));
    seed("wave", "stereo8.wav", asString(gen::encodeWav(gen::tone(20, 11025, 2, 660), 2, 11025, 8)));
    seed("ogg", "mono.ogg", asString(gen::encodeOggVorbis(gen::tone(100, 8000, 1, 440), 1, 8000)));
    seed("ogg", "stereo.ogg", asString(gen::encodeOggVorbis(gen::tone(60, 11025, 2, 550), 2, 11025)));
    seed("midi", "song.mid", asString(gen::encodeMidi(1000, 120)));
    seed("midi", "fast.mid", asString(gen::encodeMidi(300, 240)));
    seed("midisynth", "song.mid", withSelector(0, asString(gen::encodeMidi(1000, 120))));
    // 129 is 64 * 2 + 1: bit 0 turns looping on, and 64 of 128 parts start the song at its middle.
    seed("midisynth", "looped-from-half.mid", withSelector(129, asString(gen::encodeMidi(300, 240))));
}

void mapSeeds()
{
    gen::MapFile room = gen::roomWithLayers(6, 4, gen::gridFromArt({"......", "......", "..--..", "######"}),
                                            gen::gridFromArt({"......", "......", "......", "......"}));
    room.background = u"image/back.png";
    // One room, encoded twice, so the record and the text reader start from the same content. The
    // selector's low bit has to match the form.
    const auto lines = gen::mapFileLines(room);
    seed("map", "room.dat", withSelector(0, gen::encodeMapFile(lines, true)));
    seed("map", "room.txt", withSelector(1, gen::encodeMapFile(lines, false)));
}

void stageListSeeds()
{
    seed("stagelist", "rooms.dat", withSelector(0, gen::encodeStageList({u"data/room/fuzz_1.dat", u"data/room/fuzz_2.txt"}, true)));
    seed("stagelist", "rooms.txt", withSelector(1, gen::encodeStageList({u"data/room/fuzz_2.txt", u"data/room/fuzz_1.dat"}, false)));
    // The list is written like the others; what differs is the paths, with fuzz_1.dat, which the
    // other lists name too, coming last.
    seed("stagelist", "damaged.dat",
         withSelector(0, gen::encodeStageList({u"data/room/fuzz_bad.dat", u"data/room/none.dat", u"data/room/fuzz_1.dat"}, true)));
}

// The data set's own boards, talks and scripts, as the generator writes them.
void dataSetSeeds()
{
    // A scratch folder beside the target folders, removed again once its files have been copied
    // into seeds.
    const std::filesystem::path folder = root / ".dataset";
    gen::DataSetOptions options;
    options.systemFont = false;
    options.threads = 2;
    // Limits the generator to boards and talks, the files read back below. Scripts are built
    // straight from their lines, and a path the manifest does not list is refused.
    options.only = [](std::string_view path) {
        for (const auto& entry : gen::manifestData()) {
            if (entry.path == path) {
                return entry.writer == gen::Writer::Board || entry.writer == gen::Writer::Talk;
            }
        }
        return false;
    };
    gen::generateDataSet(folder.string(), options);
    for (const auto& entry : gen::manifestData()) {
        // Only the file name is kept, so entries of one target need different names even if their
        // folders differ.
        const std::string name = std::filesystem::path(entry.path).filename().string();
        if (entry.writer == gen::Writer::Board || entry.writer == gen::Writer::Talk) {
            std::ifstream in(folder / entry.path, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The generated files are in record form, hence selector 0.
            seed(entry.writer == gen::Writer::Board ? "board" : "talk", name, withSelector(0, bytes));
        } else if (entry.writer == gen::Writer::Script) {
            // In the clear: the target scrambles the records itself.
            const auto lines = gen::storyScript(entry.path);
            // Gives 0, 2, 4, 6 and then 0 again: bit 0 stays clear for the record form, while bits
            // 1-2 go through the four button patterns.
            seed("script", name, withSelector(static_cast<uint8_t>(2 * (seedCount % 4)), gen::encodeRecordLines(lines)));
            ++seedCount;
        }
    }
    std::filesystem::remove_all(folder);
    // 3 sets bit 0 for the text form and leaves 1 in bits 1-2, the pattern that presses advance on
    // every other frame.
    seed("script", "text.txt", withSelector(3, gen::encodeCp932Text(gen::storyScript("script/00.prologue.dat"))));
}

void textFormSeeds()
{
    // dataSetSeeds gives boards and talks in record form only; these two hand the text form a
    // well-formed start. The board has a page of two lines and a page of one.
    gen::BoardSpec board;
    board.id = 4;
    board.areaId = 2;
    board.posi = 3;
    board.posj = 7;
    board.pages = {{u"一ページめ", u"二行め"}, {u"second page"}};
    seed("board", "board.txt", withSelector(1, gen::encodeCp932Text(gen::boardFileLines({board}))));
    gen::TalkSpec talk;
    talk.id = 5;
    talk.areaId = 1;
    talk.deleteFlag = true;
    talk.playerFaces = {u"image\\talk\\ruzi1.kte", u"image\\talk\\ruzi2.kte"};
    talk.enemyFaces = {u"image\\talk\\karen1.kte"};
    talk.messages = {{true, u"null", 1, {u"こんにちは"}}, {false, u"null", 2, {u"an answer", u"in two lines"}}};
    seed("talk", "talk.txt", withSelector(1, gen::encodeCp932Text(gen::talkFileLines({talk}))));
}

void wholeSoundSeeds()
{
    const auto wav = asString(gen::encodeWav(gen::tone(40, 8000, 1, 440), 1, 8000, 16));
    const auto ogg = asString(gen::encodeOggVorbis(gen::tone(80, 8000, 2, 440), 2, 8000));
    // The low two bits follow the file's kind: 0 for WAV, 1 for Ogg Vorbis, 2 for MIDI. The three
    // seeds named music also carry 4, so music.ogg gets 1 + 4 + 8 = 13.
    seed("sound", "effect.wav", withSelector(0, wav));
    seed("sound", "effect.ogg", withSelector(1, ogg));
    seed("sound", "music.wav", withSelector(0 | 4 | 8, wav));
    seed("sound", "music.ogg", withSelector(1 | 4 | 8, ogg));
    seed("sound", "music.mid", withSelector(2 | 4, asString(gen::encodeMidi(600, 240))));
}

}  // namespace

// Exits with 2 for wrong arguments, 1 when a writer throws and 0 when all seeds are written. A
// failure stops the groups after it; seeds already written stay.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: morva-fuzz-seeds FOLDER\n";
        return 2;
    }
    // Has to come before the first group, since seed() builds its paths from it. The groups
    // themselves do not depend on each other's order.
    root = argv[1];
    try {
        recordSeeds();
        propertySeeds();
        settingSeeds();
        saveSeeds();
        textSeeds();
        uncompressSeeds();
        pictureSeeds();
        soundSeeds();
        mapSeeds();
        stageListSeeds();
        dataSetSeeds();
        textFormSeeds();
        wholeSoundSeeds();
    } catch (const std::exception& error) {
        std::cerr << "morva-fuzz-seeds: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
