#pragma once
#include "platform/gfx/PixelBuffer.h"

#include <cstdint>
#include <string>

namespace morva::test {

// The frame is the reviewed picture `golden` (a PNG) pixel for pixel and
// gives `hash`, so the picture and the hash cannot drift apart. A frame that
// differs is written to the temporary folder as `savedName` to look at.
void expectReviewedFrame(const platform::gfx::PixelBuffer& frame, const std::string& golden, uint64_t hash,
                         const std::string& savedName);

}  // namespace morva::test
