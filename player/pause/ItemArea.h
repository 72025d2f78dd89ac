#pragma once
#include <cstdint>
#include <vector>

namespace platform::gfx {
class Device;
}

namespace morva::action::data {
class PlayerData;
}

namespace morva::action::cmp::pause {

class ExplanationItem;

// A panel of item icons in the pause menu: which icons show follows the
// progress record, and while the menu gives it the focus a cursor moves
// between the icons that show. The icons themselves belong to the subclass;
// the panel lists them in panel order.
class ItemArea {
public:
    // What navigate answers: the panel keeps the focus, or the cursor tried
    // to leave it upwards or downwards.
    static constexpr int STAY = 0;
    static constexpr int LEAVE_UP = 1;
    static constexpr int LEAVE_DOWN = 2;

    ItemArea(int x, int y);
    virtual ~ItemArea();
    ItemArea(const ItemArea&) = delete;
    ItemArea& operator=(const ItemArea&) = delete;

    // Shows the icons of what the record says is owned, none selected.
    virtual void setOwned(const data::PlayerData* progress) = 0;
    // The cursor on the first, or the last, icon that shows.
    virtual void selectFirst() = 0;
    virtual void selectLast() = 0;
    // Reads the pictures of the icons and places them.
    virtual void create(platform::gfx::Device* device) = 0;
    // The direction keys newly pressed this frame (1 up, 2 down, 4 left,
    // 8 right); answers STAY, LEAVE_UP or LEAVE_DOWN.
    virtual int navigate(int buttons) = 0;

    // The previous icon loses its selected flag and the item (none for a
    // null one) gains it.
    void select(ExplanationItem* item);

    // Set by the pause menu while the panel has the focus.
    bool isActive() const { return active_ != 0; }
    void setActive(bool active) { active_ = active ? 1 : 0; }
    bool hasItems() const { return hasItems_ != 0; }
    int getX() const { return x_; }
    int getY() const { return y_; }
    ExplanationItem* getSelected() const { return selected_; }
    int getIndex() const { return index_; }
    const std::vector<ExplanationItem*>& getItems() const { return items_; }

protected:
    void setHasItems(bool hasItems) { hasItems_ = hasItems ? 1 : 0; }
    void setIndex(int index) { index_ = index; }
    void appendItem(ExplanationItem* item) { items_.push_back(item); }

private:
    uint8_t active_ = 0;
    uint8_t hasItems_ = 0;
    int x_;
    int y_;
    ExplanationItem* selected_ = nullptr;
    std::vector<ExplanationItem*> items_;
    int index_ = 0;
};

}  // namespace morva::action::cmp::pause
