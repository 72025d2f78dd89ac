/*
 * Compares a rendered frame with a stored picture and with a known hash, and saves the frame when
 * the pixels differ.
 */
#include "tests/support/GoldenFrame.h"

#include "platform/gfx/ImageDecoder.h"
#include "platform/headless/HeadlessGraphics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace morva::test {

void expectReviewedFrame(const platform::gfx::PixelBuffer& frame, const std::string& golden, uint64_t hash,
                         const std::string& savedName)
{
    std::ifstream in(golden, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<platform::gfx::Image> reviewed = platform::gfx::decodeImage(bytes);
    // A picture that does not decode counts as a difference, so the frame is saved then too. The
    // sizes are compared as well, since equal pixel lists could belong to different shapes.
    const bool same = reviewed && reviewed->width == frame.width() && reviewed->height == frame.height() &&
                      reviewed->pixels == frame.pixels();
    const std::filesystem::path saved = std::filesystem::temp_directory_path() / savedName;
    if (!same) {
        platform::headless::savePng(frame, saved.string());
    }
    EXPECT_TRUE(same) << "the frame differs from " << golden << "; it is in " << saved;
    // Checked even after a pixel mismatch, so one run shows both the saved frame and its new hash
    // in hexadecimal.
    EXPECT_EQ(frame.hash(), hash) << std::hex << "0x" << frame.hash();
}

}  // namespace morva::test
