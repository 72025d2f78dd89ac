#pragma once
#include <array>
#include <memory>

namespace platform::gfx {
class Device;
}

namespace kolt::dxt {
class DirectGraphics;
namespace material {
class Texture;
}
}  // namespace kolt::dxt

namespace morva::action::data {
class PlayerData;
}

namespace morva::widget {

// The summary of one progress record on a save slot: the character, the
// chapter reached, the skills learned, the amulets and fragments found and
// the highest combo. While a save is written it cross-fades from the record
// it replaces to the new one.
class SaveSlotPanel {
public:
    static constexpr int STATE_EMPTY = 0;
    static constexpr int STATE_CROSS_FADING = 1;
    static constexpr int STATE_SHOWING = 2;

    static constexpr int PICTURE_COUNT = 21;
    // The largest combo the four digits can show; higher ones show it.
    static constexpr int MAX_SHOWN_COMBO = 9999;
    // A panel off the cursor is drawn this far up and to the left.
    static constexpr int UNHIGHLIGHTED_OFFSET = -3;

    using Digits = std::array<int, 4>;

    SaveSlotPanel();
    ~SaveSlotPanel();
    SaveSlotPanel(const SaveSlotPanel&) = delete;
    SaveSlotPanel& operator=(const SaveSlotPanel&) = delete;

    // FileNotFoundException for a missing picture.
    void loadImages(platform::gfx::Device* device);
    // Clamped to 0..255, given to every picture.
    void setAlpha(int alpha);
    // Shows the record at full alpha (none: an empty slot).
    void setPlayerData(const action::data::PlayerData* record);
    // Starts the cross-fade from the old record (or none) to the new one.
    void setComparison(const action::data::PlayerData* record, const action::data::PlayerData* old);
    // One record at the panel's position; nothing for none.
    void draw(kolt::dxt::DirectGraphics* graphics, const action::data::PlayerData* record, const Digits& digits);
    void release();

    // Thousands, hundreds, tens and units of the combo as shown.
    static Digits digitsOf(const action::data::PlayerData* record);
    // The chapter picture's frame: how many of Stage1 .. Stage7 are set.
    static int chapterOf(const action::data::PlayerData& record);

    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    int getAlpha() const { return alpha_; }
    int getState() const { return state_; }
    void setState(int state) { state_ = state; }
    int getX() const { return x_; }
    int getY() const { return y_; }
    void setPosition(int x, int y)
    {
        x_ = x;
        y_ = y;
    }
    const Digits& getOldDigits() const { return oldDigits_; }
    const Digits& getNewDigits() const { return newDigits_; }
    const action::data::PlayerData* getData() const { return data_; }
    const action::data::PlayerData* getOldData() const { return oldData_; }
    kolt::dxt::material::Texture* picture(int index) const { return pictures_.at(index).get(); }

private:
    void drawAt(kolt::dxt::DirectGraphics* graphics, int index, int x, int y) const;
    void drawDigits(kolt::dxt::DirectGraphics* graphics, const Digits& digits, int left, int top) const;

    bool highlighted_ = false;
    int alpha_ = 0;
    int state_ = STATE_EMPTY;
    int x_ = 0;
    int y_ = 0;
    Digits oldDigits_{};
    Digits newDigits_{};
    const action::data::PlayerData* data_ = nullptr;
    const action::data::PlayerData* oldData_ = nullptr;
    std::array<std::unique_ptr<kolt::dxt::material::Texture>, PICTURE_COUNT> pictures_;
};

}  // namespace morva::widget
