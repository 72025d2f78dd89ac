#pragma once
#include <cstdint>

namespace platform::gfx {
class Device;
}
namespace kolt::dxt {
class DirectGraphics;
}
namespace morva::action::stage::data {
class BoardData;
}

namespace morva::action::cmp::hud {

// The sign-board window: it opens on a board, shows its pages one by one
// and closes, each with its own animation.
class IBoardWindow {
public:
    static constexpr int32_t BOARD_CLOSED = 0;
    static constexpr int32_t BOARD_OPENING = 1;
    static constexpr int32_t BOARD_PAGE = 2;
    static constexpr int32_t BOARD_NEXT_PAGE = 3;
    static constexpr int32_t BOARD_CLOSING = 4;

    virtual ~IBoardWindow() = default;
    // FileNotFoundException when its picture is missing.
    virtual void create(platform::gfx::Device* device) = 0;
    // Page 0 of the board, opening.
    virtual void open(stage::data::BoardData* board) = 0;
    virtual int32_t getState() const = 0;
    virtual void setState(int32_t state) = 0;
    // The upward offset of the page being turned away.
    virtual void setSlideY(int32_t slideY) = 0;
    virtual bool hasNextPage() const = 0;
    // One frame; true on the frame its closing ends.
    virtual bool update() = 0;
    virtual void draw(kolt::dxt::DirectGraphics* graphics) = 0;
};

}  // namespace morva::action::cmp::hud
