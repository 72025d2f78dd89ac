#pragma once
#include <memory>
#include <vector>

namespace kolt::dxt {

class DirectGraphics;

namespace cmp {

class SelectComponent;

// An ordered group of menu items with one selected, moved by the direction
// buttons (up and down when vertical, else left and right) and confirmed by
// the decide button. It reads the raw button word: one step per press,
// whatever the buttons' repeat rules.
class SelectGroup {
public:
    static constexpr int DEFAULT_DECIDE_BUTTON = 0x10;

    explicit SelectGroup(bool vertical, int index = 0);
    virtual ~SelectGroup();
    SelectGroup(const SelectGroup&) = delete;
    SelectGroup& operator=(const SelectGroup&) = delete;

    // Appends; the group owns the item.
    void add(std::unique_ptr<SelectComponent> item);
    // Every item's selected flag is whether it stands at `index`.
    void setSelected(int index);
    void setIndex(int index);
    void next();
    void previous();
    // Moves on each new press of a direction; true on the frame the decide
    // button is first in the word.
    bool update(int buttonWord);
    void draw(DirectGraphics* graphics);
    void drawSprite(DirectGraphics* graphics);
    void setAlpha(int alpha);

    int getIndex() const { return index_; }
    int getDecideButton() const { return decideButton_; }
    void setDecideButton(int mask) { decideButton_ = mask; }
    bool isVertical() const { return vertical_; }
    int size() const { return static_cast<int>(items_.size()); }
    SelectComponent* get(int index) const { return items_.at(index).get(); }

private:
    int wrap(int index) const;

    bool vertical_;
    bool previousHeld_ = false;
    bool nextHeld_ = false;
    bool decideHeld_ = false;
    int index_;
    int decideButton_ = DEFAULT_DECIDE_BUTTON;
    std::vector<std::unique_ptr<SelectComponent>> items_;
};

}  // namespace cmp
}  // namespace kolt::dxt
