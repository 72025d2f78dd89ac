#pragma once
#include "shell/save/FileAccessScene.h"

namespace morva::save {

// Writes the progress into a slot, asking first when the slot holds a record.
class SaveScene : public FileAccessScene {
public:
    using FileAccessScene::FileAccessScene;

protected:
    kolt::KString getBackgroundImagePath() const override;
    kolt::KString getConfirmImagePath() const override;
    void selectSlot(int index, const action::data::PlayerData* record) override;
    void decideSlot(int index) override;
};

}  // namespace morva::save
