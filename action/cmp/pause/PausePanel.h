#pragma once
#include "action/cmp/pause/IItemArea.h"
#include "classlib/dxt/material/Texture.h"
#include "records/cmp/pause/SelectIcon.h"

#include <cstdint>
#include <memory>

namespace kolt::dxt::event {
class InputInterface;
}

namespace morva::action::cmp::pause {

// The menu an action stage shows while paused: a full-screen picture that
// slides up from the bottom, the owned-items panel and a row of two
// entries, resume and stage select, marked by the spinning cursor.
class PausePanel {
public:
    static constexpr int32_t MODE_ITEMS = 2;
    static constexpr int32_t MODE_MENU = 3;
    static constexpr int32_t SELECT_STAGE = 5;
    static constexpr int32_t SELECT_RESUME = 6;
    static constexpr int32_t PANEL_CLOSED = 16;
    static constexpr int32_t PANEL_SLIDING_IN = 17;
    static constexpr int32_t PANEL_OPEN = 18;
    static constexpr int32_t PANEL_SLIDING_OUT = 19;
    static constexpr int32_t SLIDE_STEP = 40;
    static constexpr int32_t CURSOR_Y = 551;
    static constexpr int32_t RESUME_X = 530;
    static constexpr int32_t STAGE_X = 300;
    static const char16_t* const CURSOR_PATH;
    static const char16_t* const PICTURE_PATH;

    PausePanel(int32_t width, int32_t height, data::PlayerData* playerData, std::unique_ptr<IItemArea> itemPanel);
    PausePanel(const PausePanel&) = delete;
    PausePanel& operator=(const PausePanel&) = delete;

    // The cursor's, the item panel's and the panel's pictures;
    // FileNotFoundException when one is missing.
    void create(platform::gfx::Device* device);
    void setButtons(int32_t attack, int32_t pause)
    {
        attackMask = attack;
        pauseMask = pause;
    }

    void placeCursor();
    void focusMenu();
    void focusItems(int32_t buttons);
    void open();
    // One frame; the chosen entry on the frame the sliding out ends, else 0.
    int32_t update(kolt::dxt::event::InputInterface* input);
    void draw(kolt::dxt::DirectGraphics* graphics);

    SelectIcon& getCursor() { return cursor_; }
    IItemArea* getItemPanel() const { return itemPanel_.get(); }
    kolt::dxt::material::Texture& getPicture() { return picture_; }

    int32_t mode = MODE_MENU;
    int32_t selection = SELECT_RESUME;
    int32_t state = PANEL_CLOSED;
    int32_t result = -1;
    int32_t attackMask = 0;
    int32_t pauseMask = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width;
    int32_t height;

private:
    int32_t readButtons(kolt::dxt::event::InputInterface* input, bool& attack, bool& pause) const;
    int32_t slideIn();
    int32_t slideOut();
    void runOpen(int32_t buttons, bool attack, bool pause);
    void runMenu(int32_t buttons, bool attack);
    void choose(int32_t entry);

    SelectIcon cursor_;
    std::unique_ptr<IItemArea> itemPanel_;
    kolt::dxt::material::Texture picture_;
    data::PlayerData* playerData_;
};

}  // namespace morva::action::cmp::pause
