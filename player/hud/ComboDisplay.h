#pragma once
#include "player/hud/ComboNumber.h"

#include <array>
#include <memory>

namespace platform::gfx {
class Device;
}

namespace morva::action::cmp {

// The running combo count, up to four digits, with a "hit" label over a
// haze picture: changed digits zoom in, and when the combo ends the counter
// lingers, then fades.
class ComboDisplay {
public:
    static constexpr int COMBO_HIDDEN = 0;
    static constexpr int COMBO_COUNTING = 2;
    static constexpr int COMBO_LINGERING = 3;
    static constexpr int COMBO_FADING = 4;
    static constexpr int DIGIT_COUNT = 4;
    static constexpr int CELL_SIZE = 32;
    static constexpr int LABEL_OFFSET = 80;
    static constexpr int ZOOM_END = 10;
    static constexpr int LINGER_FRAMES = 60;
    static constexpr int FADE_STEP = 25;

    ComboDisplay();
    virtual ~ComboDisplay();
    ComboDisplay(const ComboDisplay&) = delete;
    ComboDisplay& operator=(const ComboDisplay&) = delete;

    // The number sheet, the label and the haze, and the four digits placed
    // for a screen of the height. FileNotFoundException with the path of a
    // missing picture.
    void create(platform::gfx::Device* device, int screenHeight);
    // The count of this frame; 0 while no combo runs.
    void setCombo(int combo);
    // One frame of the zoom, the linger or the fade.
    void update();
    // Hidden with every picture transparent, as a restart wants it.
    void reset();
    // The haze, the label and the digits in centre mode, which stays on.
    virtual void draw(kolt::dxt::DirectGraphics* graphics);

    int getComboCounter() const { return comboCounter_; }
    int getComboState() const { return comboState_; }
    int getShownCombo() const { return shownCombo_; }
    int getLabelX() const { return labelX_; }
    int getLabelY() const { return labelY_; }
    // 0 units, 1 tens, 2 hundreds, 3 thousands.
    const ComboNumber& digitAt(int index) const { return *digits_[static_cast<size_t>(index)]; }
    kolt::dxt::material::Texture* getHitPicture() const { return hitPicture_.get(); }
    kolt::dxt::material::Texture* getHazePicture() const { return hazePicture_.get(); }

private:
    void clearDigits(int digit, int alpha);
    void showDigit(int index, int value);
    void updateCounting();
    void updateLingering();
    void updateFading();
    void setLabelAlpha(int alpha);

    int comboCounter_ = 0;
    int comboState_ = COMBO_HIDDEN;
    int labelX_ = 0;
    int labelY_ = 0;
    int shownCombo_ = 0;
    std::array<std::unique_ptr<ComboNumber>, DIGIT_COUNT> digits_;
    std::unique_ptr<kolt::dxt::material::Texture> numberSheet_;
    std::unique_ptr<kolt::dxt::material::Texture> hitPicture_;
    std::unique_ptr<kolt::dxt::material::Texture> hazePicture_;
};

}  // namespace morva::action::cmp
