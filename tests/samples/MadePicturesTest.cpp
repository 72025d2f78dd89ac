/*
 * Decodes picture files with the platform's decoder and compares every channel with ImageMagick's
 * result. The files come from two places: ImageMagick converts a PNG of source() into various
 * forms, or functions here build TGA and JPEG bytes themselves. Both suites write into the
 * fixture's temporary folder and end in expectAsImageMagickDecodes(), which reads the file once
 * with each decoder. Each case carries its own tolerance.
 */
#include "platform/gfx/ImageDecoder.h"
#include "tests/support/ImageFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Pictures in the forms other programs write them (ImageMagick's own, and
// TGA and JPEG kinds made here byte by byte), decoded as ImageMagick decodes
// them. Needs ImageMagick (scripts/install-deps); without it the tests skip,
// except under CI, where they fail.
namespace {

namespace fs = std::filesystem;
using platform::gfx::Image;
using Bytes = std::vector<uint8_t>;

const fs::path CONVERT = "/usr/bin/convert";

bool underCi()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

// FAIL and GTEST_SKIP return from the function they stand in, so this has to be a macro used
// directly in the test's body; as a function it would let the test run on.
#define REQUIRE_IMAGEMAGICK()                                                   \
    do {                                                                        \
        if (!fs::exists(CONVERT)) {                                             \
            if (underCi()) {                                                    \
                FAIL() << "imagemagick is missing (scripts/install-deps)";     \
            }                                                                   \
            GTEST_SKIP() << "needs imagemagick (scripts/install-deps)";         \
        }                                                                       \
    } while (false)

// A folder of its own for the files of one test, removed afterwards.
class MadePictures : public ::testing::Test {
protected:
    MadePictures()
    {
        // mkdtemp creates the folder and replaces the six X characters in place, so it needs a
        // writable string, and folder_ takes the name only after it succeeds.
        std::string pattern = (fs::temp_directory_path() / "morva-pictures-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            folder_ = pattern;
        }
    }
    ~MadePictures() override
    {
        // The overload with an error code does not throw on a file system error, which matters in
        // a destructor.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    fs::path path(const std::string& name) const { return folder_ / name; }

    static void write(const fs::path& path, const Bytes& bytes)
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    static Bytes read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Returns the status from std::system, where 0 means that the command succeeded. Error text is
    // discarded.
    static int run(const std::string& command) { return std::system((command + " 2>/dev/null").c_str()); }

    // ImageMagick's RGBA bytes of the file, 8 bits a channel, its rows turned
    // the way the file's origin says.
    static Bytes referenceRgba(const fs::path& path)
    {
        const std::string command = CONVERT.string() + " '" + path.string() + "' -auto-orient -depth 8 rgba:- 2>/dev/null";
        Bytes out;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            return out;
        }
        uint8_t buffer[65536];
        size_t n = 0;
        // A pipe may deliver its data in pieces, so blocks are appended until fread returns 0. If
        // the command fails, the result is short or empty and the caller's size check catches it.
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            out.insert(out.end(), buffer, buffer + n);
        }
        pclose(pipe);
        return out;
    }

    // Decodes the file and compares every channel of every pixel with
    // ImageMagick's decode.
    static void expectAsImageMagickDecodes(const fs::path& file, int tolerance)
    {
        const std::optional<Image> image = platform::gfx::decodeImage(read(file));
        ASSERT_TRUE(image.has_value()) << file;
        const Bytes reference = referenceRgba(file);
        // The comparison below indexes the reference by our pixel count, so the sizes must match
        // first or it would read past the end.
        ASSERT_EQ(reference.size(), image->pixels.size() * 4) << image->width << "x" << image->height;
        int worst = 0;
        size_t worstAt = 0;
        for (size_t i = 0; i < image->pixels.size(); ++i) {
            const uint32_t p = image->pixels[i];
            // A pixel is 0xAARRGGBB while the reference holds the bytes R, G, B, A. For example,
            // 0x80FF4010 becomes 255, 64, 16, 128.
            const int ours[4] = {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF), int(p >> 24)};
            for (int c = 0; c < 4; ++c) {
                const int difference = std::abs(ours[c] - int(reference[i * 4 + c]));
                // Only a larger difference replaces the record, so worstAt names the first pixel
                // with the worst value.
                if (difference > worst) {
                    worst = difference;
                    worstAt = i;
                }
            }
        }
        // The index is turned back into x and y: at width 37, index 80 is pixel 6, 2.
        EXPECT_LE(worst, tolerance) << "pixel " << worstAt % image->width << ", " << worstAt / image->width;
    }

    fs::path folder_;
};

// A picture whose colours and alpha change across it.
Image source()
{
    // The odd width exercises row padding: 37 pixels at 24 bits take 111 bytes, which a BMP pads
    // to 112.
    Image image(37, 23);
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x) {
            // Red runs from 0 to 255 across the 37 columns and green does so down the 23 rows, so
            // a mirrored or flipped decode shows up as a difference.
            const auto r = static_cast<uint32_t>(x * 255 / 36);
            const auto g = static_cast<uint32_t>(y * 255 / 22);
            // Blue wraps at 256, which gives sharp jumps beside the smooth ramps of the other
            // channels.
            const auto b = static_cast<uint32_t>((x * 7 + y * 13) % 256);
            // Alpha falls from 255 at the top left to 0 at the bottom right, where x + y is 36 +
            // 22 = 58.
            const auto a = static_cast<uint32_t>(255 - (x + y) * 255 / 58);
            image.at(x, y) = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    return image;
}

struct Conversion {
    const char* name;
    const char* options;  // ImageMagick's, between the source and the output
    const char* file;
    // Largest difference allowed in one channel. The lossless forms ask for 0; the JPEG forms
    // allow 2, since decoders may round differently.
    int tolerance;
};

// MadePictures is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ImageMagickWrites : public MadePictures, public ::testing::WithParamInterface<Conversion> {};

TEST_P(ImageMagickWrites, DecodesAsImageMagickDoes)
{
    REQUIRE_IMAGEMAGICK();
    const Conversion& c = GetParam();
    write(path("source.png"), morva::test::makePng(source()));
    const fs::path out = path(c.file);
    // A failed conversion stops the test here, before a missing output file could be blamed on the
    // decoder.
    ASSERT_EQ(run(CONVERT.string() + " '" + path("source.png").string() + "' " + c.options + " '" + out.string() + "'"),
              0);
    expectAsImageMagickDecodes(out, c.tolerance);
}

// The name field becomes part of the test's name, so it must be unique in the suite and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Forms, ImageMagickWrites,
    ::testing::Values(Conversion{"bmp_v5_with_alpha", "", "BMP:out.bmp", 0},
                      Conversion{"bmp3_24bit", "-alpha off", "BMP3:out.bmp", 0},
                      Conversion{"png_interlaced", "-interlace PNG", "out.png", 0},
                      Conversion{"png_16bit", "-depth 16", "PNG64:out.png", 0},
                      Conversion{"png_palette_with_alpha", "-colors 32", "PNG8:out.png", 0},
                      Conversion{"png_grey_alpha", "-colorspace Gray -type GrayscaleAlpha", "PNG:out.png", 0},
                      Conversion{"tga_rle_32bit", "-compress RLE", "out.tga", 0},
                      Conversion{"tga_palette", "-alpha off -colors 16 -type Palette", "out.tga", 0},
                      Conversion{"tga_grey", "-alpha off -colorspace Gray -type Grayscale", "out.tga", 0},
                      Conversion{"jpeg_rgb", "-alpha off -quality 90", "out.jpg", 2},
                      Conversion{"jpeg_grey", "-alpha off -colorspace Gray", "out.jpg", 2},
                      Conversion{"jpeg_cmyk", "-alpha off -colorspace CMYK -quality 95", "out.jpg", 2}),
    [](const auto& info) { return std::string(info.param.name); });

struct MadeFile {
    const char* name;
    // Called inside the test's body after the ImageMagick check, so a skipped case builds nothing.
    Bytes (*make)();
    const char* file;
    int tolerance;
};

class MadeHere : public MadePictures, public ::testing::WithParamInterface<MadeFile> {};

TEST_P(MadeHere, DecodesAsImageMagickDoes)
{
    REQUIRE_IMAGEMAGICK();
    write(path(GetParam().file), GetParam().make());
    expectAsImageMagickDecodes(path(GetParam().file), GetParam().tolerance);
}

// The source's colours at 5 bits a channel, its alpha as the top bit.
Bytes rgb555(bool topBitAlpha)
{
    const Image picture = source();
    Bytes data;
    for (uint32_t p : picture.pixels) {
        // Keeps the top five bits of each channel. For 0xFF8040C0, red 16, green 8 and blue 24
        // give 0x4118, and the alpha bit makes it 0xC118.
        uint32_t v = ((p >> 19 & 31) << 10) | ((p >> 11 & 31) << 5) | (p >> 3 & 31);
        if (topBitAlpha && (p >> 24) >= 0x80) {
            v |= 0x8000;
        }
        // TGA stores 16-bit pixels low byte first, so 0xC118 is written as 18 C1.
        data.insert(data.end(), {uint8_t(v), uint8_t(v >> 8)});
    }
    return data;
}

// Width and height come from source(), so data must hold that picture's pixels in the given depth
// and, for run-length types, already packed.
morva::test::TgaLayout sourceLayout(uint8_t type, uint8_t depth, uint8_t descriptor, Bytes data)
{
    morva::test::TgaLayout layout;
    layout.imageType = type;
    layout.width = source().width;
    layout.height = source().height;
    layout.depth = depth;
    layout.descriptor = descriptor;
    layout.data = std::move(data);
    return layout;
}

// Type 2 is uncompressed true colour and type 10 its run-length form. In the descriptor, 0x20 says
// that the top row comes first, as rgb555() writes it, and the low bits count the alpha bits: 1 in
// 0x21, none in 0x20.
Bytes tga16WithAlphaBit() { return morva::test::makeTga(sourceLayout(2, 16, 0x21, rgb555(true))); }
Bytes tga16Opaque() { return morva::test::makeTga(sourceLayout(2, 16, 0x20, rgb555(false))); }
Bytes tga16RunLength()
{
    return morva::test::makeTga(sourceLayout(10, 16, 0x21, morva::test::tgaRunLength(rgb555(true), 2)));
}
Bytes tgaRightToLeft() { return morva::test::makeTga(source(), 32, false, true); }
Bytes tgaTopRight() { return morva::test::makeTga(source(), 24, true, true); }

// Inks that change across the picture, as a YCCK JPEG.
Bytes ycckJpeg()
{
    std::vector<morva::test::Inks> inks;
    for (uint32_t p : source().pixels) {
        // The colour channels serve directly as the first three inks and the inverted alpha as the
        // fourth, which therefore grows from 0 at the top left to 255 at the bottom right.
        inks.push_back({uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(255 - (p >> 24))});
    }
    return morva::test::makeInkJpeg(source().width, source().height, inks, true);
}

// The 16-bit cases allow a difference of 1 because there are two usual ways to widen five bits to
// eight: 3 becomes 24 when its top bits are repeated, but 25 when 3 * 255 / 31 is rounded.
INSTANTIATE_TEST_SUITE_P(Forms, MadeHere,
                         ::testing::Values(MadeFile{"tga_16bit_alpha_bit", tga16WithAlphaBit, "out.tga", 1},
                                           MadeFile{"tga_16bit_opaque", tga16Opaque, "out.tga", 1},
                                           MadeFile{"tga_16bit_rle", tga16RunLength, "out.tga", 1},
                                           MadeFile{"tga_right_to_left", tgaRightToLeft, "out.tga", 0},
                                           MadeFile{"tga_top_right", tgaTopRight, "out.tga", 0},
                                           MadeFile{"jpeg_ycck", ycckJpeg, "out.jpg", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
