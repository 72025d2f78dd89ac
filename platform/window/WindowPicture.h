#pragma once
#include "platform/gfx/PixelBuffer.h"

#include <cstdint>
#include <vector>

namespace platform {

// Rows of 32-bit pixels the window shows, written in place (the native
// window's own memory).
struct WindowPixels {
    uint8_t* bits = nullptr;
    int pitch = 0;  // bytes
    int width = 0;
    int height = 0;

    uint32_t* row(int y) const { return reinterpret_cast<uint32_t*>(bits + static_cast<ptrdiff_t>(y) * pitch); }
};

// Keeps a window's pixels showing the latest frame while writing as little
// as it can: a frame the window shows already costs one comparison and no
// write, and only the rectangles written need to reach the screen. A window
// of the frame's size shows it pixel for pixel; any other size shows it
// scaled to fit with its aspect kept, nearest pixel, centred between black
// bars, as a renderer's logical size would.
class WindowPicture {
public:
    // Brings `window` to show `frame`. `whole` when its pixels hold nothing
    // painted here before (a new or resized window): everything is written.
    // The rectangles written, in window pixels, to be put on the screen.
    const std::vector<gfx::Rect>& paint(const gfx::PixelBuffer& frame, const WindowPixels& window, bool whole);

    // The frame last painted, read back from where it lives: the window's
    // own pixels (`window`, the ones the last paint wrote) when it was
    // painted as it is, the copy kept for a scaled picture otherwise. False
    // when nothing was painted, or when the window's pixels are needed and
    // `window` has none (they were remade since).
    bool readBack(const WindowPixels& window, gfx::PixelBuffer& into) const;

    // At most this many rectangles come out of a paint; more changed bands
    // are put together as one.
    static constexpr size_t kMostRects = 16;

private:
    void paintAsItIs(const gfx::PixelBuffer& frame, const WindowPixels& window, bool whole);
    void paintScaled(const gfx::PixelBuffer& frame, const WindowPixels& window, bool whole);
    void fitTo(const gfx::PixelBuffer& frame, const WindowPixels& window);
    void addRow(int y, int left, int right);

    std::vector<gfx::Rect> written_;
    // Scaled: the frame last painted (what the window's pixels came from),
    // the placement of the picture and, for each of its columns and rows,
    // the frame's column and row it shows.
    gfx::PixelBuffer shown_;
    gfx::Rect placed_;
    std::vector<int> columns_;
    std::vector<int> rows_;
    std::vector<uint8_t> changedRows_;
    int fittedWidth_ = 0;
    int fittedHeight_ = 0;
    // The size of the frame last painted; 0 before the first.
    int paintedWidth_ = 0;
    int paintedHeight_ = 0;
};

}  // namespace platform
