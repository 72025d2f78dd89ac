#pragma once
#include "classlib/dxt/Scene.h"
#include "classlib/util/KString.h"
#include "records/data/PlayerData.h"

#include <array>
#include <memory>

namespace kolt::dxt::material {
class Surface;
class Texture;
}  // namespace kolt::dxt::material
namespace kolt::dxt::cmp {
class SelectGroup;
}
namespace kolt::excp {
class Exception;
}

namespace morva::config {
class SettingData;
}
namespace morva::widget {
class SaveConfirmDialog;
class SaveSlotPanel;
}  // namespace morva::widget

namespace morva::save {

// The three save slots over a background: the player picks a slot or the
// return button, confirms where the slot holds a record, and the subclass
// writes the progress there or takes the slot's record as the progress.
class FileAccessScene : public kolt::dxt::Scene {
public:
    static constexpr int SLOT_COUNT = 3;

    // Bit sets: 0x10 marks the dialog; 1, 2 and 4 steer the dark overlay.
    static constexpr int MODE_FADE_IN = 1;
    static constexpr int MODE_FADE_OUT = 2;
    static constexpr int MODE_INPUT = 4;
    static constexpr int MODE_DIALOG = 0x10;
    static constexpr int MODE_DIALOG_OPENING = 0x12;
    static constexpr int MODE_DIALOG_SHOWN = 0x14;
    static constexpr int MODE_DIALOG_CLOSING = 0x11;
    static constexpr int MODE_WRITING = 0x100;

    static constexpr int FADE_STEP = 10;
    static constexpr int DIALOG_FADE_STEP = 20;
    static constexpr int DIALOG_OVERLAY = 200;
    static constexpr int WRITE_FADE_STEP = 5;
    // The group's last member, after the three slots.
    static constexpr int RETURN_INDEX = SLOT_COUNT;

    // The box that names the damaged saves as the scene opens: a line per
    // slot ("セーブ" and its number, the text, its file), then the last line.
    static constexpr const char16_t* DAMAGED_SAVE_CAPTION = u"FileAccessScene::readSaveData()";
    static constexpr const char16_t* DAMAGED_SAVE_TEXT = u"のファイルは壊れているため、ロードできません。：";
    static constexpr const char16_t* DAMAGED_SAVE_KEPT_TEXT =
        u"ここにセーブすると、壊れたファイルは名前の後に「.damaged」を付けて同じフォルダに残します。";

    FileAccessScene(kolt::dxt::SceneControl* sceneControl, config::SettingData* settings,
                    action::data::PlayerData* progress);
    ~FileAccessScene() override;

    void init() override;
    void setKeys(kolt::dxt::event::InputInterface* input) override;
    bool create(platform::Window* window, platform::gfx::Device* device) override;
    void update(kolt::dxt::event::InputInterface* input) override;
    void draw(kolt::dxt::DirectGraphics* graphics) override;
    void release() override;

    int getMode() const { return mode_; }
    int getCounter() const { return counter_; }
    // The group's index: a slot, or RETURN_INDEX.
    int getCursor() const;
    const action::data::PlayerData* getSlot(int index) const { return slots_.at(index).get(); }
    // The slot's file is there but could not be read: it shows as empty,
    // cannot be loaded, and a save there keeps it beside the new one.
    bool holdsDamagedSave(int index) const
    {
        return states_.at(index) == action::data::PlayerData::LoadResult::Damaged;
    }
    widget::SaveSlotPanel* getPanel(int index) const { return panels_.at(index).get(); }
    widget::SaveConfirmDialog* getDialog() const { return dialog_.get(); }

protected:
    virtual kolt::KString getBackgroundImagePath() const = 0;
    virtual kolt::KString getConfirmImagePath() const = 0;
    // The decide key on slot `index`, whose record may be none.
    virtual void selectSlot(int index, const action::data::PlayerData* record) = 0;
    // The dialog answered yes for slot `index`.
    virtual void decideSlot(int index) = 0;

    // Builds the slot records from the save files; a damaged file is an
    // empty slot, and one box names every damaged file.
    void readSaveData();
    // Cross-fades the slot's panel to the progress, then writes the file.
    void writeSlot(int index);
    void openDialog(const action::data::PlayerData* record);
    // Takes the slot's record as the progress and fades out to the map.
    void loadSlot(int index);

private:
    void createGroup(platform::gfx::Device* device);
    bool takeInput(kolt::dxt::event::InputInterface* input);
    void dialogStep(kolt::dxt::event::InputInterface* input);
    void writeStep();
    void showWriteFailure(int index, const kolt::excp::Exception& failure);
    // Reads the slot's file again into its record and panel.
    void rereadSlot(int index);
    void tellDamagedSaves() const;
    // Writes the progress, copied into the slot's record, to its file.
    void saveSlot(int index);
    void drawOverlay(kolt::dxt::DirectGraphics* graphics, int alpha);

    bool waitRelease_ = false;
    int counter_ = 0;
    int mode_ = MODE_FADE_IN;
    int dialogFadeStep_ = DIALOG_FADE_STEP;
    int request_ = -1;
    int decideKey_ = 0;
    int cancelKey_ = 0;
    int overlayAlpha_ = 0;
    std::unique_ptr<kolt::dxt::material::Surface> background_;
    std::unique_ptr<kolt::dxt::material::Texture> fade_;
    std::array<std::unique_ptr<widget::SaveSlotPanel>, SLOT_COUNT> panels_;
    std::unique_ptr<widget::SaveConfirmDialog> dialog_;
    std::unique_ptr<kolt::dxt::cmp::SelectGroup> group_;
    action::data::PlayerData* progress_;
    std::array<std::unique_ptr<action::data::PlayerData>, SLOT_COUNT> slots_;
    std::array<action::data::PlayerData::LoadResult, SLOT_COUNT> states_{};
    config::SettingData* settings_;
};

}  // namespace morva::save
