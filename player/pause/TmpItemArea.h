#pragma once
#include "player/pause/ItemArea.h"

#include <array>
#include <memory>

namespace morva::action::cmp::pause {

// The pause menu's panel: the eight skill scrolls in the top row, the five
// amulets and the three memory fragments in the bottom one, each icon shown
// once its item is owned. A step left or right skips what is not owned and
// runs on round the whole panel; a step up or down goes only straight onto
// an owned icon, and otherwise hands the focus back to the menu.
class TmpItemArea : public ItemArea {
public:
    static constexpr int ITEM_COUNT = 16;
    static constexpr int ROW_LENGTH = 8;
    static constexpr int FIRST_ITEM_ID = 0x23001;
    static constexpr int CENTRE_X = 400;
    static constexpr int CENTRE_Y = 205;
    static constexpr int ROW_OFFSET = 30;
    static constexpr int COLUMN_SPACING = 64;
    static constexpr int EXPLANATION_X = 120;
    static constexpr int EXPLANATION_Y = 310;

    static constexpr int BUTTON_UP = 1;
    static constexpr int BUTTON_DOWN = 2;
    static constexpr int BUTTON_LEFT = 4;
    static constexpr int BUTTON_RIGHT = 8;

    // The sixteen icons, invisible and unlisted until create.
    TmpItemArea();
    ~TmpItemArea() override;

    // No record shows nothing.
    void setOwned(const data::PlayerData* progress) override;
    // With nothing shown the cursor stays where it was and nothing is selected.
    void selectFirst() override;
    void selectLast() override;
    // FileNotFoundException with the path of a missing picture.
    void create(platform::gfx::Device* device) override;
    int navigate(int buttons) override;

    // The icon of the panel position, listed or not.
    ExplanationItem* getItem(int index) const { return icons_.at(index).get(); }

private:
    bool isShown(int index) const;
    // One step of the cursor: ±1 sideways, ±ROW_LENGTH a row change; false
    // with the cursor unmoved when there is nowhere to go.
    bool move(int step);
    bool anyShown() const;
    void selectAtCursor();

    std::array<std::unique_ptr<ExplanationItem>, ITEM_COUNT> icons_;
};

}  // namespace morva::action::cmp::pause
