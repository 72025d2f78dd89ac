#pragma once
#include "classlib/awt/FontHandle.h"

#include <string_view>

namespace kolt::awt {

// Measures text set in a made font. The installed measurer is the synthetic
// one until the font service installs its own.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The extent of the whole text; false when it cannot be measured.
    virtual bool extent(const FontHandle& font, std::u16string_view text, int& width, int& height) = 0;

    static TextMeasurer& installed();
    // Null goes back to the synthetic measurer.
    static void install(TextMeasurer* measurer);
};

}  // namespace kolt::awt
