#pragma once
#include "shell/save/FileAccessScene.h"

namespace morva::save {

// Takes a slot's record as the progress after asking; an empty slot does
// nothing.
class LoadScene : public FileAccessScene {
public:
    using FileAccessScene::FileAccessScene;

protected:
    kolt::KString getBackgroundImagePath() const override;
    kolt::KString getConfirmImagePath() const override;
    void selectSlot(int index, const action::data::PlayerData* record) override;
    void decideSlot(int index) override;
};

}  // namespace morva::save
