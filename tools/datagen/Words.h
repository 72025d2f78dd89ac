#pragma once
#include "tools/datagen/Paint.h"

#include <string>
#include <vector>

namespace morva::datagen {

class Lettering;

// Words a picture carries: the Japanese the game shows, and the spelling the
// stand-in lettering writes when no Japanese face is installed.
struct Words {
    std::u16string japanese;
    std::u16string standIn;
};

// Where one text went: the area it had to stay in and the box its letters
// took (before any clipping), both in picture pixels.
struct WordPlacement {
    std::u16string text;
    Box area;
    Box letters;
};

enum class Align { Left, Centre };

// Writes words into a picture, each line as tall as asked or smaller when
// it would not fit the width of its area, with a dark shadow so that it reads
// on any ground. Every text written is recorded when a list is given.
class WordWriter {
public:
    WordWriter(platform::gfx::Image& image, Lettering& lettering, std::vector<WordPlacement>* placements);

    // The words in the area, vertically centred; returns the letters' box.
    Box write(const Words& words, const Box& area, int32_t height, uint32_t colour, Align align = Align::Centre);
    // Text that is the same in either lettering (digits, names in capitals).
    Box write(std::u16string_view text, const Box& area, int32_t height, uint32_t colour,
              Align align = Align::Centre);

    bool japanese() const;
    platform::gfx::Image& image() { return image_; }

private:
    platform::gfx::Image& image_;
    Lettering& lettering_;
    std::vector<WordPlacement>* placements_;
};

// The smallest text height the writer shrinks a line to.
inline constexpr int32_t SMALLEST_TEXT = 9;

}  // namespace morva::datagen
