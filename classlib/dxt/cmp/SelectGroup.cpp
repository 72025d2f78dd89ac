/*
 * Runs a menu from raw button words: update turns presses into moves of the index, and setIndex
 * passes the choice on to the items' selected flags. A held flag for each button allows one action
 * per press and clears once the button is up. Drawing and alpha go to every item in the order
 * added.
 */
#include "classlib/dxt/cmp/SelectGroup.h"

#include "classlib/dxt/cmp/SelectComponent.h"
#include "classlib/dxt/event/InputInterface.h"

namespace kolt::dxt::cmp {

SelectGroup::SelectGroup(bool vertical, int index) : vertical_(vertical), index_(index)
{
    setSelected(index_);
}

SelectGroup::~SelectGroup() = default;

void SelectGroup::add(std::unique_ptr<SelectComponent> item)
{
    // The new item's flag is not touched here; the next setIndex or setSelected brings it into
    // line with the index.
    items_.push_back(std::move(item));
}

void SelectGroup::setSelected(int index)
{
    for (size_t i = 0; i < items_.size(); ++i) {
        items_[i]->setSelected(static_cast<int>(i) == index);
    }
}

void SelectGroup::setIndex(int index)
{
    // Not wrapped, unlike next and previous: an index outside the list leaves no item selected.
    index_ = index;
    setSelected(index_);
}

void SelectGroup::next()
{
    setIndex(wrap(index_ + 1));
}

void SelectGroup::previous()
{
    setIndex(wrap(index_ - 1));
}

bool SelectGroup::update(int buttonWord)
{
    const int previousButton = vertical_ ? event::BUTTON_UP : event::BUTTON_LEFT;
    const int nextButton = vertical_ ? event::BUTTON_DOWN : event::BUTTON_RIGHT;
    if ((buttonWord & previousButton) == 0) {
        previousHeld_ = false;
    } else if (!previousHeld_) {
        // Directions are handled before the decide button, so a move and a decision in the same
        // word confirm the new item.
        previous();
        previousHeld_ = true;
    }
    if ((buttonWord & nextButton) == 0) {
        nextHeld_ = false;
    } else if (!nextHeld_) {
        next();
        nextHeld_ = true;
    }
    if ((buttonWord & decideButton_) == 0) {
        decideHeld_ = false;
    } else if (!decideHeld_) {
        decideHeld_ = true;
        return true;
    }
    return false;
}

void SelectGroup::draw(DirectGraphics* graphics)
{
    for (auto& item : items_) {
        item->draw(graphics);
    }
}

void SelectGroup::drawSprite(DirectGraphics* graphics)
{
    for (auto& item : items_) {
        item->drawSprite(graphics);
    }
}

void SelectGroup::setAlpha(int alpha)
{
    for (auto& item : items_) {
        item->setAlpha(alpha);
    }
}

int SelectGroup::wrap(int index) const
{
    const int count = size();
    if (count == 0) {
        return 0;
    }
    // Adding count makes a negative remainder positive: with 3 items, -1 becomes 2, and 3 becomes
    // 0.
    return ((index % count) + count) % count;
}

}  // namespace kolt::dxt::cmp
