/*
 * Copies a frame into the window's memory and gathers the areas written in written_, for the
 * caller to put on the screen. A frame of the window's size is compared with the window's own
 * pixels; any other is compared with the copy in shown_ and drawn through the column and row maps
 * made by fitTo. readBack rests on the same split: a shown_ of the painted size means the last
 * paint was scaled.
 */
#include "platform/window/WindowPicture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

const std::vector<gfx::Rect>& WindowPicture::paint(const gfx::PixelBuffer& frame, const WindowPixels& window,
                                                   bool whole)
{
    written_.clear();
    if (frame.width() <= 0 || frame.height() <= 0 || window.bits == nullptr || window.width <= 0 ||
        window.height <= 0) {
        // The painted size is left alone, so readBack still answers for the frame before. The list
        // returned is refilled by the next paint.
        return written_;
    }
    paintedWidth_ = frame.width();
    paintedHeight_ = frame.height();
    if (window.width == frame.width() && window.height == frame.height()) {
        // The window's own pixels are the last frame shown: nothing else
        // need be kept.
        shown_ = {};
        paintAsItIs(frame, window, whole);
    } else {
        paintScaled(frame, window, whole);
    }
    // With 17 or more bands the result is one rectangle around them all. It may take in pixels
    // that were not written, which already show the right picture.
    if (written_.size() > kMostRects) {
        gfx::Rect all = written_.front();
        for (const gfx::Rect& r : written_) {
            all = {std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
                   std::max(all.bottom, r.bottom)};
        }
        written_.assign(1, all);
    }
    return written_;
}

bool WindowPicture::readBack(const WindowPixels& window, gfx::PixelBuffer& into) const
{
    const int width = paintedWidth_, height = paintedHeight_;
    if (width <= 0 || height <= 0) {
        return false;
    }
    const bool scaled = shown_.width() == width && shown_.height() == height;
    if (!scaled && (window.bits == nullptr || window.width != width || window.height != height)) {
        return false;
    }
    // A buffer that already fits is reused. A new one needs no starting content, as every row is
    // copied in full below.
    if (into.width() != width || into.height() != height || into.format() != gfx::PixelFormat::Xrgb8888) {
        into = gfx::PixelBuffer(width, height, gfx::PixelFormat::Xrgb8888, 0, gfx::PixelBuffer::ForOverwrite{});
    }
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::memcpy(into.row(y), scaled ? shown_.row(y) : window.row(y), rowBytes);
    }
    return true;
}

void WindowPicture::paintAsItIs(const gfx::PixelBuffer& frame, const WindowPixels& window, bool whole)
{
    const int width = frame.width();
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int y = 0; y < frame.height(); ++y) {
        const uint32_t* from = frame.row(y);
        uint32_t* to = window.row(y);
        if (whole) {
            std::memcpy(to, from, rowBytes);
            addRow(y, 0, width);
            continue;
        }
        if (std::memcmp(to, from, rowBytes) == 0) {
            continue;
        }
        // The rows are known to differ, so both scans stop inside the row without a bounds check.
        // If only pixels 2 and 5 differ, left is 2 and right is 6, and pixels 2 to 5 are copied.
        int left = 0;
        while (from[left] == to[left]) {
            ++left;
        }
        int right = width;
        while (from[right - 1] == to[right - 1]) {
            --right;
        }
        std::memcpy(to + left, from + left, static_cast<size_t>(right - left) * 4);
        addRow(y, left, right);
    }
}

void WindowPicture::fitTo(const gfx::PixelBuffer& frame, const WindowPixels& window)
{
    const int fw = frame.width(), fh = frame.height(), ww = window.width, wh = window.height;
    const double want = static_cast<double>(fw) / fh;
    const double real = static_cast<double>(ww) / wh;
    int width = ww;
    int height = wh;
    // Nearly equal aspects fill the window. Otherwise the tighter side sets the scale: an 800 x
    // 600 frame in a 1920 x 1080 window becomes 1440 x 1080, with left at 240 and right at 1680.
    if (std::fabs(want - real) >= 0.0001) {
        if (want > real) {
            height = std::max(1, static_cast<int>(std::floor(fh * (static_cast<double>(ww) / fw))));
        } else {
            width = std::max(1, static_cast<int>(std::floor(fw * (static_cast<double>(wh) / fh))));
        }
    }
    placed_.left = (ww - width) / 2;
    placed_.top = (wh - height) / 2;
    placed_.right = placed_.left + width;
    placed_.bottom = placed_.top + height;
    // Each pixel shows the frame's pixel under its centre.
    columns_.resize(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        // Four frame columns over six window columns give 0, 1, 1, 2, 3, 3.
        columns_[static_cast<size_t>(x)] = std::min(fw - 1, static_cast<int>((x + 0.5) * fw / width));
    }
    rows_.resize(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        rows_[static_cast<size_t>(y)] = std::min(fh - 1, static_cast<int>((y + 0.5) * fh / height));
    }
    fittedWidth_ = ww;
    fittedHeight_ = wh;
}

void WindowPicture::paintScaled(const gfx::PixelBuffer& frame, const WindowPixels& window, bool whole)
{
    const int fw = frame.width(), fh = frame.height();
    // The maps hold for one pair of window and frame sizes. A change in either makes them anew and
    // forces a full write, as the new shown_ holds no earlier frame.
    if (fittedWidth_ != window.width || fittedHeight_ != window.height || shown_.width() != fw ||
        shown_.height() != fh) {
        fitTo(frame, window);
        shown_ = gfx::PixelBuffer(fw, fh, gfx::PixelFormat::Xrgb8888);
        whole = true;
    }
    // The bars are written only here, since later changes stay inside placed_.
    if (whole) {
        for (int y = 0; y < window.height; ++y) {
            uint32_t* row = window.row(y);
            if (y < placed_.top || y >= placed_.bottom) {
                std::fill(row, row + window.width, 0u);
            } else {
                std::fill(row, row + placed_.left, 0u);
                std::fill(row + placed_.right, row + window.width, 0u);
            }
        }
    }
    // Which of the frame's rows differ from the ones the window shows.
    const size_t rowBytes = static_cast<size_t>(fw) * 4;
    changedRows_.assign(static_cast<size_t>(fh), 0);
    for (int y = 0; y < fh; ++y) {
        if (whole || std::memcmp(shown_.row(y), frame.row(y), rowBytes) != 0) {
            std::memcpy(shown_.row(y), frame.row(y), rowBytes);
            changedRows_[static_cast<size_t>(y)] = 1;
        }
    }
    const int width = placed_.width();
    for (int y = 0; y < placed_.height(); ++y) {
        const int source = rows_[static_cast<size_t>(y)];
        if (changedRows_[static_cast<size_t>(source)] == 0) {
            continue;
        }
        uint32_t* to = window.row(placed_.top + y) + placed_.left;
        if (y > 0 && rows_[static_cast<size_t>(y) - 1] == source) {
            // The row above shows the same frame row, and was painted.
            std::memcpy(to, window.row(placed_.top + y - 1) + placed_.left, static_cast<size_t>(width) * 4);
        } else {
            const uint32_t* from = frame.row(source);
            for (int x = 0; x < width; ++x) {
                to[x] = from[columns_[static_cast<size_t>(x)]];
            }
        }
        addRow(placed_.top + y, placed_.left, placed_.right);
    }
    // The bands cover only the picture, so the bars are added by reporting the whole window.
    if (whole) {
        written_.assign(1, gfx::Rect{0, 0, window.width, window.height});
    }
}

// Rows must come from top to bottom. A row touching the last band widens it, and a gap starts a
// new one: row 10 from 5 to 9, then row 11 from 2 to 7, make one band with left 2, top 10, right
// 9, bottom 12.
void WindowPicture::addRow(int y, int left, int right)
{
    if (!written_.empty() && written_.back().bottom == y) {
        gfx::Rect& band = written_.back();
        band.bottom = y + 1;
        band.left = std::min(band.left, left);
        band.right = std::max(band.right, right);
        return;
    }
    written_.push_back({left, y, right, y + 1});
}

}  // namespace platform
