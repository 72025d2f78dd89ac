/*
 * Supplies the loading pictures and sends a picked record through the dialog to loadSlot().
 */
#include "shell/save/LoadScene.h"

namespace morva::save {

kolt::KString LoadScene::getBackgroundImagePath() const
{
    return kolt::KString(u"image\\save\\save_background_load.ksf");
}

kolt::KString LoadScene::getConfirmImagePath() const
{
    return kolt::KString(u"image\\save\\save_confirm_dialog_load.kte");
}

void LoadScene::selectSlot(int, const action::data::PlayerData* record)
{
    // loadSlot() dereferences the record, so a slot without one must stop here.
    if (record != nullptr) {
        openDialog(record);
    }
}

void LoadScene::decideSlot(int index)
{
    loadSlot(index);
}

}  // namespace morva::save
