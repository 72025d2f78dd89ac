#include "platform/gfx/ImageDecoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Pictures that nobody here made (wxWidgets' examples, installed by
// scripts/install-deps) must decode to what ImageMagick makes of them.
namespace {

namespace fs = std::filesystem;
using platform::gfx::Image;

const fs::path SAMPLES = "/usr/share/doc/wx3.2-examples/examples/samples/image";
const fs::path CONVERT = "/usr/bin/convert";

struct Sample {
    const char* file;
    int tolerance;  // largest difference allowed in one channel
};

std::vector<uint8_t> readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ImageMagick's RGBA bytes of the file, 8 bits a channel. The picture loaders
// ignore a PNG's gamma chunk; ImageMagick would apply it unless told the
// samples are sRGB already.
std::vector<uint8_t> referenceRgba(const fs::path& path)
{
    std::string command =
        CONVERT.string() + " '" + path.string() + "' -set colorspace sRGB -depth 8 rgba:- 2>/dev/null";
    std::vector<uint8_t> out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return out;
    }
    uint8_t buffer[65536];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        out.insert(out.end(), buffer, buffer + n);
    }
    pclose(pipe);
    return out;
}

class SampleImages : public ::testing::TestWithParam<Sample> {};

TEST_P(SampleImages, DecodeAsImageMagickDoes)
{
    const fs::path path = SAMPLES / GetParam().file;
    if (!fs::exists(path) || !fs::exists(CONVERT)) {
        GTEST_SKIP() << "needs wx3.2-examples and imagemagick (scripts/install-deps)";
    }
    std::optional<Image> image = platform::gfx::decodeImage(readFile(path));
    ASSERT_TRUE(image.has_value());
    std::vector<uint8_t> reference = referenceRgba(path);
    ASSERT_EQ(reference.size(), image->pixels.size() * 4);
    int worst = 0;
    for (size_t i = 0; i < image->pixels.size(); ++i) {
        const uint32_t p = image->pixels[i];
        const int ours[4] = {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF), int(p >> 24)};
        for (int c = 0; c < 4; ++c) {
            worst = std::max(worst, std::abs(ours[c] - int(reference[i * 4 + c])));
        }
    }
    EXPECT_LE(worst, GetParam().tolerance) << image->width << "x" << image->height;
}

INSTANTIATE_TEST_SUITE_P(Wx, SampleImages,
                         ::testing::Values(Sample{"horse.png", 0}, Sample{"toucan.png", 0}, Sample{"horse.bmp", 0},
                                           Sample{"horse.jpg", 2}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             name[name.find('.')] = '_';
                             return name;
                         });

}  // namespace
