#pragma once
#include "platform/gfx/PixelBuffer.h"

#include <cstdint>
#include <string>

namespace morva::test {

// Pictures and targets for checking the span kernels against the per-pixel
// reference.

// Texels of every kind the pipelines tell apart: keyed (alpha 0), opaque
// and partly transparent, in colours near both ends.
platform::gfx::PixelBuffer mottled(int w, int h, uint32_t seed);

// The picture with clear patches (alpha 0, colours kept) of 5 x 4 texels in
// a chequer: magnified, whole blocks of eight pixels take only clear taps,
// and the patches' edges mix clear taps with others.
platform::gfx::PixelBuffer withClearPatches(platform::gfx::PixelBuffer picture);

// The picture with patches of 5 x 4 texels in a chequer that bring a
// blend nothing or next to nothing: black and clear, every byte 4 or less,
// colours 2 or less under an alpha of 8 or less, beside untouched ones:
// whole blocks of eight pixels take only such taps, or mix them.
platform::gfx::PixelBuffer withFaintPatches(platform::gfx::PixelBuffer picture);

// A jewel: an opaque disc of random colours, its rim fading to clear and
// clear corners (alpha 0, colours kept), and a few partly transparent
// flecks inside: magnified, whole blocks of eight pixels take only opaque
// taps, and the rim and the flecks mix them with others.
platform::gfx::PixelBuffer jewelPicture(int size, uint32_t seed);

// The picture with flat patches of 12 x 6 texels in a chequer, each one
// texel throughout (the patch's first: clear, opaque or partly
// transparent): magnified, whole blocks of eight columns take one texel.
platform::gfx::PixelBuffer withFlatPatches(platform::gfx::PixelBuffer picture);

// A picture of one colour throughout.
platform::gfx::PixelBuffer solid(int w, int h, uint32_t argb,
                                 platform::gfx::PixelFormat format = platform::gfx::PixelFormat::Argb8888);

// A target of random pixels; a texture's (ARGB) alpha bytes random too.
platform::gfx::PixelBuffer randomBackdrop(int w, int h, platform::gfx::PixelFormat format);

// Where two buffers of one size first differ, or empty when they do not.
std::string firstDifference(const platform::gfx::PixelBuffer& expected, const platform::gfx::PixelBuffer& actual);

}  // namespace morva::test
