#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/event/InputInterface.h"
#include "classlib/security/DataFileKey.h"
#include "platform/headless/HeadlessGraphics.h"
#include "records/data/PlayerData.h"
#include "shell/widget/SaveConfirmDialog.h"
#include "shell/widget/SaveSlotPanel.h"
#include "tests/support/HeadlessDevice.h"
#include "tests/support/ScratchFolder.h"
#include "tools/datagen/DataSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace {

using morva::action::data::PlayerData;
using morva::widget::SaveConfirmDialog;

constexpr uint32_t kGround = 0xFF000000u;
// The colour of the generated question's border.
constexpr uint32_t kBorder = 0xFFE8C878u;

// A record that fills every place of the preview: all chapters, scrolls,
// amulets and fragments, and the highest combo of each digit in all four
// places (a combo above 9999 shows as 9999).
void fillWidest(PlayerData& record, int playerKind, int combo)
{
    record.PlayerKind = playerKind;
    for (bool PlayerData::*flag :
         {&PlayerData::Stage1, &PlayerData::Stage2, &PlayerData::Stage3, &PlayerData::Stage4, &PlayerData::Stage5,
          &PlayerData::Stage6, &PlayerData::Stage7, &PlayerData::RuziSkillN, &PlayerData::RuziSkillF,
          &PlayerData::RuziSkillU, &PlayerData::RuziSkillD, &PlayerData::RuziSkillJN, &PlayerData::RuziSkillJF,
          &PlayerData::RuziSkillJU, &PlayerData::RuziSkillJD, &PlayerData::WindAmulet, &PlayerData::WaterAmulet,
          &PlayerData::EarthAmulet, &PlayerData::FireAmulet, &PlayerData::AngelAmulet, &PlayerData::Kakera1,
          &PlayerData::Kakera2, &PlayerData::Kakera3}) {
        record.*flag = true;
    }
    record.MaxCombo = combo;
}

// The generated question, opened over a black screen with a record.
class GeneratedSaveDialog : public morva::test::ScratchFolder {
protected:
    GeneratedSaveDialog()
    {
        kolt::security::registerDataFileKeys();
        morva::datagen::DataSetOptions options;
        options.systemFont = false;
        options.only = [](std::string_view path) {
            return (path.starts_with("image/save/") && path.ends_with(".kte")) ||
                   path.starts_with("image/action/item/") || path == "image/icon_pause.kte";
        };
        morva::datagen::generateDataSet(root().string(), options);
        device = morva::test::makeDevice(headless().graphicsBackend());
        graphics = std::make_unique<kolt::dxt::DirectGraphics>(device.get());
    }

    void open(SaveConfirmDialog& dialog, const std::u16string& picture, const PlayerData& record)
    {
        dialog.create(device.get(), kolt::KString(picture.c_str()));
        dialog.open(&record);
        for (int i = 0; i <= SaveConfirmDialog::SLIDE_FRAMES; ++i) {
            dialog.update(&input);
        }
        ASSERT_EQ(dialog.getState(), SaveConfirmDialog::STATE_CHOOSING);
    }

    const platform::gfx::PixelBuffer& drawn(SaveConfirmDialog& dialog)
    {
        device->clear(kGround);
        device->beginScene();
        graphics->startSprite();
        dialog.draw(graphics.get());
        graphics->endSprite();
        graphics->flushSpriteQueue();
        device->endScene();
        device->present();
        return headless().graphicsBackend().lastFrame();
    }

    // No key is held while the dialog opens.
    class NoKeys : public kolt::dxt::event::InputInterface {
    public:
        void setRepeat(int, int, int, int, int) override {}
        bool setup(platform::InputDevices*, platform::Window*) override { return true; }
        int poll() override { return 0; }
        kolt::dxt::event::ButtonState getState(int) override { return kolt::dxt::event::BUTTON_NONE; }
        void update() override {}
    } input;

    std::unique_ptr<platform::gfx::Device> device;
    std::unique_ptr<kolt::dxt::DirectGraphics> graphics;
};

struct Inside {
    int left, top, right, bottom;  // the first and last pixels inside the border
};

// The step from the screen's middle, going by (dx, dy), at which the
// question's border is met; -1 where none is.
int stepsToBorder(const platform::gfx::PixelBuffer& frame, int dx, int dy)
{
    const int cx = frame.width() / 2, cy = frame.height() / 2;
    for (int step = 0;; ++step) {
        const int x = cx + dx * step, y = cy + dy * step;
        if (x < 0 || y < 0 || x >= frame.width() || y >= frame.height()) {
            return -1;
        }
        if (frame.at(x, y) == kBorder) {
            return step;
        }
    }
}

// The part of the screen within the question's border: between the border
// pixels met going out from the screen's middle along its middle row and
// column.
Inside insideBorder(const platform::gfx::PixelBuffer& frame)
{
    const int cx = frame.width() / 2, cy = frame.height() / 2;
    return {cx - stepsToBorder(frame, -1, 0) + 1, cy - stepsToBorder(frame, 0, -1) + 1,
            cx + stepsToBorder(frame, 1, 0) - 1, cy + stepsToBorder(frame, 0, 1) - 1};
}

// Every pixel the slot's preview draws, the icon, the chapter, the rows of
// scrolls and keepsakes, the word and the four digits of the highest combo,
// lies inside the question's border, for either question, either heroine
// and every digit.
TEST_F(GeneratedSaveDialog, ThePreviewLiesInsideTheBorderWithItsWidestValues)
{
    for (const std::u16string picture : {std::u16string(u"image\\save\\save_confirm_dialog_load.kte"),
                                         std::u16string(u"image\\save\\save_confirm_dialog_save.kte")}) {
        PlayerData first;
        SaveConfirmDialog dialog{800, 600};
        open(dialog, picture, first);
        for (int kind : {PlayerData::PLAYER_KIND_RUZI, PlayerData::PLAYER_KIND_KAREN}) {
            for (int combo : {1111, 2222, 3333, 4444, 5555, 6666, 7777, 8888, 9999, 12345}) {
                SCOPED_TRACE(testing::Message() << (picture.find(u"load") != std::u16string::npos ? "load" : "save")
                                                << ", player kind " << kind << ", combo " << combo);
                PlayerData record;
                fillWidest(record, kind, combo);
                dialog.getPreview()->setPlayerData(&record);
                const platform::gfx::PixelBuffer withPreview = drawn(dialog);
                dialog.getPreview()->setAlpha(0);
                const platform::gfx::PixelBuffer& without = drawn(dialog);
                const Inside inside = insideBorder(without);
                ASSERT_LT(inside.left, inside.right) << "a border on the middle row";
                ASSERT_LT(inside.top, inside.bottom) << "a border on the middle column";
                int shown = 0, outside = 0, firstX = -1, firstY = -1;
                for (int y = 0; y < without.height(); ++y) {
                    for (int x = 0; x < without.width(); ++x) {
                        if (withPreview.at(x, y) == without.at(x, y)) {
                            continue;
                        }
                        ++shown;
                        if ((x < inside.left || x > inside.right || y < inside.top || y > inside.bottom) &&
                            outside++ == 0) {
                            firstX = x, firstY = y;
                        }
                    }
                }
                EXPECT_GT(shown, 1000) << "the preview is drawn";
                EXPECT_EQ(outside, 0) << "first at (" << firstX << ", " << firstY << "), inside is x " << inside.left
                                      << ".." << inside.right << ", y " << inside.top << ".." << inside.bottom;
            }
        }
    }
}

}  // namespace
