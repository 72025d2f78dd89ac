#pragma once
#include "action/cmp/hud/IBoardWindow.h"
#include "player/hud/BoardDisplay.h"

namespace morva::player::adapt {

// The sign-board window as the action scene drives it. The window's states
// are numbered as the scene's; the scene's page request (a state of 3 or 4
// while a page shows) is the window's own request, which picks between
// turning and closing by itself and starts every turn from the page's place.
class BoardWindowPart : public action::cmp::hud::IBoardWindow {
public:
    BoardWindowPart(int32_t screenWidth, int32_t screenHeight) : window_(screenWidth, screenHeight) {}

    void create(platform::gfx::Device* device) override { window_.create(device); }
    void open(action::stage::data::BoardData* board) override;
    int32_t getState() const override { return window_.getBoardState(); }
    void setState(int32_t state) override;
    // The page request resets the offset itself.
    void setSlideY(int32_t) override {}
    bool hasNextPage() const override { return window_.hasNextPage(); }
    // A window that is not open counts as closed, so a board without pages
    // hands the stage back at once instead of holding it for good.
    bool update() override { return !window_.isOpen() || window_.update(); }
    void draw(kolt::dxt::DirectGraphics* graphics) override { window_.draw(graphics); }

    action::cmp::BoardDisplay& window() { return window_; }

private:
    action::cmp::BoardDisplay window_;
};

}  // namespace morva::player::adapt
