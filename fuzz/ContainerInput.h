#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace morva::fuzz {

// The bytes of a picture container file from a fuzz input holding its
// 17-byte header and then, unscrambled, either the zlib body (`compress`
// false) or the image file the body inflates to (`compress` true, so that
// mutations reach the picture decoder through the container). The body is
// scrambled with the data key as the generator writes it.
std::vector<uint8_t> containerFile(std::span<const uint8_t> input, bool compress);

// A whole container file of the image file, as the generator writes one.
std::vector<uint8_t> pictureContainer(const std::string& imageFile, int32_t width, int32_t height);

}  // namespace morva::fuzz
