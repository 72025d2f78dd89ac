/*
 * Draws a save record with its player icon, chapter, scrolls, items and highest combo. loadImages
 * has to fill the textures first; setPlayerData or setComparison then keeps pointers to the
 * records and splits their combos into digits. draw takes record and digits as arguments, so one
 * set of textures can show an old and a new record in turn. setAlpha writes to those shared
 * textures, so it must be called before each pass that needs another alpha.
 */
#include "shell/widget/SaveSlotPanel.h"

#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/material/Texture.h"
#include "records/data/PlayerData.h"

#include <algorithm>

namespace morva::widget {

using action::data::PlayerData;
using kolt::KString;
using kolt::dxt::material::Texture;

namespace {

// Indexes into pictures_. The eight scrolls take 3 to 10 and the eight items 11 to 18, so a
// position in kScrolls or kItems added to FIRST_SCROLL or FIRST_ITEM gives the picture.
enum Picture : int {
    ICON_RUZI = 0,
    ICON_KAREN = 1,
    CHAPTER = 2,
    FIRST_SCROLL = 3,
    FIRST_ITEM = 11,
    MAX_COMBO = 19,
    COMBO_DIGITS = 20,
};

constexpr int kChapterCellWidth = 512;
constexpr int kChapterCellHeight = 32;
constexpr int kChapterFrames = 9;
constexpr int kDigitCell = 32;
constexpr int kDigitFrames = 10;

// In the order of the pictures after the two icons and the chapter.
constexpr const char16_t* kWholePictures[] = {
    u"image\\action\\item\\makimono_renge.kte",   u"image\\action\\item\\makimono_kyokuge.kte",
    u"image\\action\\item\\makimono_huuge.kte",   u"image\\action\\item\\makimono_souge.kte",
    u"image\\action\\item\\makimono_tenge.kte",   u"image\\action\\item\\makimono_ange.kte",
    u"image\\action\\item\\makimono_gekka.kte",   u"image\\action\\item\\makimono_dange.kte",
    u"image\\action\\item\\amulet_wind.kte",      u"image\\action\\item\\amulet_water.kte",
    u"image\\action\\item\\amulet_earth.kte",     u"image\\action\\item\\amulet_fire.kte",
    u"image\\action\\item\\amulet_angel.kte",     u"image\\action\\item\\kakera1.kte",
    u"image\\action\\item\\kakera2.kte",          u"image\\action\\item\\kakera3.kte",
    u"image\\save\\save_max_combo.kte",
};

// Must keep the order of the first eight paths in kWholePictures, or a flag would show another
// scroll's picture.
constexpr bool PlayerData::*kScrolls[] = {
    &PlayerData::RuziSkillN,  &PlayerData::RuziSkillF,  &PlayerData::RuziSkillU,  &PlayerData::RuziSkillD,
    &PlayerData::RuziSkillJN, &PlayerData::RuziSkillJF, &PlayerData::RuziSkillJU, &PlayerData::RuziSkillJD,
};

constexpr bool PlayerData::*kItems[] = {
    &PlayerData::WindAmulet,  &PlayerData::WaterAmulet, &PlayerData::EarthAmulet, &PlayerData::FireAmulet,
    &PlayerData::AngelAmulet, &PlayerData::Kakera1,     &PlayerData::Kakera2,     &PlayerData::Kakera3,
};

constexpr bool PlayerData::*kChapters[] = {
    &PlayerData::Stage1, &PlayerData::Stage2, &PlayerData::Stage3, &PlayerData::Stage4,
    &PlayerData::Stage5, &PlayerData::Stage6, &PlayerData::Stage7,
};

constexpr int kChapterX = 128;
constexpr int kChapterY = 10;
constexpr int kScrollX = 128;
constexpr int kScrollY = 45;
constexpr int kItemX = 112;
constexpr int kItemY = 65;
constexpr int kRowGap = 10;
constexpr int kMaxComboX = 480;
constexpr int kComboY = 85;
// Left edges, thousands first. They are 13 pixels apart while a cell is 32 wide, so neighbouring
// cells overlap.
constexpr int kDigitX[] = {590, 603, 616, 629};

}  // namespace

SaveSlotPanel::SaveSlotPanel() = default;

SaveSlotPanel::~SaveSlotPanel() = default;

void SaveSlotPanel::loadImages(platform::gfx::Device* device)
{
    auto read = [device](const char16_t* path) {
        auto picture = std::make_unique<Texture>();
        picture->read(KString(path), device);
        return picture;
    };
    pictures_[ICON_RUZI] = read(u"image\\save\\save_icon_ruzi.kte");
    pictures_[ICON_KAREN] = read(u"image\\save\\save_icon_karen.kte");
    pictures_[CHAPTER] = std::make_unique<Texture>();
    pictures_[CHAPTER]->readAnimation(KString(u"image\\save\\chapter.kte"), device, kChapterCellWidth,
                                      kChapterCellHeight, kChapterFrames);
    // The 17 paths fill 3 to 19 and end at MAX_COMBO; an added path would run into COMBO_DIGITS
    // unless the enum moves too.
    int index = FIRST_SCROLL;
    for (const char16_t* path : kWholePictures) {
        pictures_[index++] = read(path);
    }
    pictures_[COMBO_DIGITS] = std::make_unique<Texture>();
    pictures_[COMBO_DIGITS]->readAnimation(KString(u"image\\save\\save_combo_num.kte"), device, kDigitCell,
                                           kDigitCell, kDigitFrames);
}

void SaveSlotPanel::setAlpha(int alpha)
{
    // Clamped, so a fade may step past either end.
    alpha_ = std::clamp(alpha, 0, 255);
    for (auto& picture : pictures_) {
        if (picture) {
            picture->setAlpha(alpha_);
        }
    }
}

void SaveSlotPanel::setPlayerData(const PlayerData* record)
{
    state_ = STATE_SHOWING;
    data_ = record;
    newDigits_ = digitsOf(record);
    setAlpha(255);
}

void SaveSlotPanel::setComparison(const PlayerData* record, const PlayerData* old)
{
    data_ = record;
    oldData_ = old;
    // The new record starts invisible; a caller that gives the old one 255 - alpha, as
    // SaveConfirmDialog::draw does, begins with the old one in full.
    alpha_ = 0;
    state_ = STATE_CROSS_FADING;
    newDigits_ = digitsOf(record);
    oldDigits_ = digitsOf(old);
}

SaveSlotPanel::Digits SaveSlotPanel::digitsOf(const PlayerData* record)
{
    if (record == nullptr) {
        return {};
    }
    // Each place takes off the digits above it: 1234 gives 1, 12 - 10 = 2, 123 - 120 = 3 and 4.
    // The clamp turns a negative combo into 0.
    const int v = std::clamp(record->MaxCombo, 0, MAX_SHOWN_COMBO);
    return {v / 1000, v / 100 - 10 * (v / 1000), v / 10 - 10 * (v / 100), v % 10};
}

int SaveSlotPanel::chapterOf(const PlayerData& record)
{
    // Counts the flags instead of looking for the last one set: Stage1, Stage2 and Stage4 give 3.
    // The result runs from 0 to 7, within the nine chapter frames.
    return static_cast<int>(std::count_if(std::begin(kChapters), std::end(kChapters),
                                          [&record](bool PlayerData::*flag) { return record.*flag; }));
}

void SaveSlotPanel::draw(kolt::dxt::DirectGraphics* graphics, const PlayerData* record, const Digits& digits)
{
    // The first icon serves as the test for loaded pictures: it is null before loadImages and
    // after release.
    if (record == nullptr || !pictures_[ICON_RUZI]) {
        return;
    }
    const int offset = highlighted_ ? 0 : UNHIGHLIGHTED_OFFSET;
    const int left = x_ + offset;
    const int top = y_ + offset;
    const bool centred = graphics->getCenterMode();
    graphics->setCenterMode(false);

    if (record->PlayerKind == PlayerData::PLAYER_KIND_RUZI) {
        drawAt(graphics, ICON_RUZI, left, top);
    } else if (record->PlayerKind == PlayerData::PLAYER_KIND_KAREN) {
        drawAt(graphics, ICON_KAREN, left, top);
    }
    Texture& chapter = *pictures_[CHAPTER];
    chapter.advanceFrame(-1);
    chapter.advanceFrame(chapterOf(*record));
    drawAt(graphics, CHAPTER, left + kChapterX, top + kChapterY);

    // Both rows share the scrolls' step. With a width of 32 it is 42, so for i = 2 the scroll
    // stands at left + 212 and the item at left + 196. One not owned leaves a gap, since i alone
    // fixes the place.
    const int step = pictures_[FIRST_SCROLL]->getWidth() + kRowGap;
    for (int i = 0; i < 8; ++i) {
        if (record->*kScrolls[i]) {
            drawAt(graphics, FIRST_SCROLL + i, left + kScrollX + i * step, top + kScrollY);
        }
        if (record->*kItems[i]) {
            drawAt(graphics, FIRST_ITEM + i, left + kItemX + i * step, top + kItemY);
        }
    }
    drawAt(graphics, MAX_COMBO, left + kMaxComboX, top + kComboY);
    drawDigits(graphics, digits, left, top + kComboY);
    graphics->setCenterMode(centred);
}

// Leading zeros stay blank; a combo of 0 shows one 0.
void SaveSlotPanel::drawDigits(kolt::dxt::DirectGraphics* graphics, const Digits& digits, int left, int top) const
{
    bool shown = false;
    for (int place = 0; place < 4; ++place) {
        // Stays true from the first digit that is not 0: 57 draws only 5 and 7, while 105 keeps
        // its inner 0.
        shown = shown || digits[place] != 0 || place == 3;
        if (!shown) {
            continue;
        }
        // One texture serves the four places, so its frame is chosen again before each is drawn.
        Texture& digit = *pictures_[COMBO_DIGITS];
        digit.advanceFrame(-1);
        digit.advanceFrame(digits[place]);
        drawAt(graphics, COMBO_DIGITS, left + kDigitX[place], top);
    }
}

void SaveSlotPanel::drawAt(kolt::dxt::DirectGraphics* graphics, int index, int x, int y) const
{
    graphics->drawTextureToSprite(pictures_[index].get(), x, y);
}

void SaveSlotPanel::release()
{
    // Frees the textures only; the record pointers stay, and draw does nothing until pictures are
    // loaded again.
    for (auto& picture : pictures_) {
        picture.reset();
    }
}

}  // namespace morva::widget
