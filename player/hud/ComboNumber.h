#pragma once
#include "classlib/dxt/TextureState.h"

#include <memory>

namespace kolt::dxt {
class DirectGraphics;
}

namespace morva::action::cmp {

// One digit of the combo counter: its own view of the shared number sheet,
// zoomed in from zoomStart when it changes.
class ComboNumber {
public:
    static constexpr int NO_DIGIT = -1;
    static constexpr int DIGIT_HIDDEN = 0;
    static constexpr int DIGIT_ZOOMING = 2;
    static constexpr int DIGIT_SHOWN = 3;
    static constexpr int DIGIT_FADING = 4;

    ComboNumber();
    virtual ~ComboNumber();
    ComboNumber(const ComboNumber&) = delete;
    ComboNumber& operator=(const ComboNumber&) = delete;

    // The digit's cell, centred at (x, y), at once; nothing while hidden.
    virtual void draw(kolt::dxt::DirectGraphics* graphics);

    // A view of the sheet, which stays the sheet owner's.
    void setSheet(kolt::dxt::material::Texture* sheet);
    // Back to no digit, hidden, with the alpha.
    void clear(int digit, int alpha);

    int x = 0;
    int y = 0;
    int digit = NO_DIGIT;
    int digitState = DIGIT_HIDDEN;
    int zoomFrames = 10;
    int fadeStep = 25;
    float zoomScale = 1.0f;
    float zoomStep = 0.1f;
    float zoomStart = 2.0f;
    std::unique_ptr<kolt::dxt::TextureState> digitAnimation;
};

}  // namespace morva::action::cmp
