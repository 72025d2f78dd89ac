/*
 * Supplies the saving pictures and sends a picked slot to writeSlot(), at once or after a yes in
 * the dialog.
 */
#include "shell/save/SaveScene.h"

namespace morva::save {

kolt::KString SaveScene::getBackgroundImagePath() const
{
    return kolt::KString(u"image\\save\\save_background_save.ksf");
}

kolt::KString SaveScene::getConfirmImagePath() const
{
    return kolt::KString(u"image\\save\\save_confirm_dialog_save.kte");
}

void SaveScene::selectSlot(int index, const action::data::PlayerData* record)
{
    // A damaged save also comes as null, so no dialog asks about it.
    if (record == nullptr) {
        writeSlot(index);
    } else {
        openDialog(record);
    }
}

void SaveScene::decideSlot(int index)
{
    writeSlot(index);
}

}  // namespace morva::save
