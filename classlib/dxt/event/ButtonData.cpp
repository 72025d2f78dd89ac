/*
 * Keeps one mask per action button; both accessors check the number before touching the array.
 */
#include "classlib/dxt/event/ButtonData.h"

#include "classlib/excp/ArrayIndexOutOfBoundsException.h"

namespace kolt::dxt::event {

ButtonData::ButtonData()
{
    for (int i = 0; i < ACTION_BUTTON_COUNT; ++i) {
        masks_[i] = BUTTON_FIRST_ACTION << i;
    }
}

void ButtonData::check(int index)
{
    if (index < 1 || index > ACTION_BUTTON_COUNT) {
        throw excp::ArrayIndexOutOfBoundsException(KString(u"ButtonData::getButton()###インデックスの指定が誤っています。"));
    }
}

int ButtonData::getButton(int index) const
{
    check(index);
    // Numbers start at 1 and the array at 0, so button 10 reads masks_[9], initially 0x2000.
    return masks_[index - 1];
}

void ButtonData::setButton(int index, int mask)
{
    check(index);
    masks_[index - 1] = mask;
}

}  // namespace kolt::dxt::event
