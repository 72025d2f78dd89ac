/*
 * Runs a two-row icon panel whose contents follow the progress record. The constructor makes the
 * icons, create loads, places and lists them, and setOwned decides which ones show. The cursor
 * methods work on that list, so they do nothing until create has filled it. Each cursor change
 * goes through move, which finds a visible icon, and then selectAtCursor, which passes the
 * selected flag on. One index serves the table, the icon array and the list, so their orders must
 * agree.
 */
#include "player/pause/TmpItemArea.h"

#include "player/pause/ExplanationItem.h"
#include "records/data/PlayerData.h"

#include <cstdlib>

namespace morva::action::cmp::pause {

namespace {

using data::PlayerData;

// The member pointer ties an icon to its flag in the progress record, so a new item needs a table
// row and no extra branch.
struct IconEntry {
    const char16_t* picture;
    const char16_t* explanation;
    bool PlayerData::*owned;
};

// In panel order: the top row left to right, then the bottom row.
constexpr IconEntry kIcons[TmpItemArea::ITEM_COUNT] = {
    {u"image\\action\\item\\menu_makimono_renge.kte", u"image\\action\\item\\explanation_sho_renge.kte",
     &PlayerData::RuziSkillN},
    {u"image\\action\\item\\menu_makimono_kyokuge.kte", u"image\\action\\item\\explanation_sho_kyokuge.kte",
     &PlayerData::RuziSkillF},
    {u"image\\action\\item\\menu_makimono_huuge.kte", u"image\\action\\item\\explanation_sho_huuge.kte",
     &PlayerData::RuziSkillU},
    {u"image\\action\\item\\menu_makimono_souge.kte", u"image\\action\\item\\explanation_sho_souge.kte",
     &PlayerData::RuziSkillD},
    {u"image\\action\\item\\menu_makimono_tenge.kte", u"image\\action\\item\\explanation_sho_tenge.kte",
     &PlayerData::RuziSkillJN},
    {u"image\\action\\item\\menu_makimono_ange.kte", u"image\\action\\item\\explanation_sho_ange.kte",
     &PlayerData::RuziSkillJF},
    {u"image\\action\\item\\menu_makimono_gekka.kte", u"image\\action\\item\\explanation_sho_gekka.kte",
     &PlayerData::RuziSkillJU},
    {u"image\\action\\item\\menu_makimono_dange.kte", u"image\\action\\item\\explanation_sho_dange.kte",
     &PlayerData::RuziSkillJD},
    {u"image\\action\\item\\menu_amulet_wind.kte", u"image\\action\\item\\explanation_amulet_wind.kte",
     &PlayerData::WindAmulet},
    {u"image\\action\\item\\menu_amulet_water.kte", u"image\\action\\item\\explanation_amulet_water.kte",
     &PlayerData::WaterAmulet},
    {u"image\\action\\item\\menu_amulet_earth.kte", u"image\\action\\item\\explanation_amulet_earth.kte",
     &PlayerData::EarthAmulet},
    {u"image\\action\\item\\menu_amulet_fire.kte", u"image\\action\\item\\explanation_amulet_fire.kte",
     &PlayerData::FireAmulet},
    {u"image\\action\\item\\menu_amulet_angel.kte", u"image\\action\\item\\explanation_amulet_angel.kte",
     &PlayerData::AngelAmulet},
    {u"image\\action\\item\\menu_kakera1.kte", u"image\\action\\item\\explanation_kakera1.kte", &PlayerData::Kakera1},
    {u"image\\action\\item\\menu_kakera2.kte", u"image\\action\\item\\explanation_kakera2.kte", &PlayerData::Kakera2},
    {u"image\\action\\item\\menu_kakera3.kte", u"image\\action\\item\\explanation_kakera3.kte", &PlayerData::Kakera3},
};

}  // namespace

TmpItemArea::TmpItemArea() : ItemArea(CENTRE_X, CENTRE_Y)
{
    for (int i = 0; i < ITEM_COUNT; ++i) {
        icons_[i] = std::make_unique<ExplanationItem>(FIRST_ITEM_ID + i);
    }
}

TmpItemArea::~TmpItemArea() = default;

void TmpItemArea::create(platform::gfx::Device* device)
{
    for (int i = 0; i < ITEM_COUNT; ++i) {
        icons_[i]->create(device, kolt::KString(kIcons[i].picture), kolt::KString(kIcons[i].explanation));
    }
    for (int i = 0; i < ITEM_COUNT; ++i) {
        // Index 10 gives column 2 of row 1, and dx = (4 - 7) * 64 / 2 = -96. Doubling the column
        // first keeps the half-column centre of an even row in whole numbers.
        const int column = i % ROW_LENGTH;
        const int row = i / ROW_LENGTH;
        // Columns lie at -224, -160, ..., +224 about the centre.
        const int dx = (2 * column - (ROW_LENGTH - 1)) * COLUMN_SPACING / 2;
        const int dy = row == 0 ? -ROW_OFFSET : ROW_OFFSET;
        icons_[i]->setLocation(getX() + dx, getY() + dy);
        icons_[i]->setExplanationPosition(EXPLANATION_X, EXPLANATION_Y);
    }
    // A second create must not list the icons twice.
    if (getItems().empty()) {
        for (const auto& icon : icons_) {
            // The list holds plain pointers in table order; the icons stay owned by icons_.
            appendItem(icon.get());
        }
    }
}

void TmpItemArea::setOwned(const data::PlayerData* progress)
{
    bool any = false;
    for (int i = 0; i < ITEM_COUNT; ++i) {
        // A null record counts as owning nothing, so it hides the whole panel.
        const bool owned = progress != nullptr && progress->*kIcons[i].owned;
        icons_[i]->setComponentVisible(owned);
        icons_[i]->setSelected(false);
        any = any || owned;
    }
    // No icon is selected any more, so none may stay remembered as such.
    select(nullptr);
    setHasItems(any);
}

void TmpItemArea::selectFirst()
{
    if (getItems().empty()) {
        return;
    }
    setIndex(0);
    // Stepping only when the first icon is hidden matters, because move leaves its starting place
    // even if that icon shows. With nothing shown the index stays 0 and the selection becomes
    // null.
    if (!isShown(getIndex())) {
        move(+1);
    }
    selectAtCursor();
}

void TmpItemArea::selectLast()
{
    if (getItems().empty()) {
        return;
    }
    setIndex(static_cast<int>(getItems().size()) - 1);
    if (!isShown(getIndex())) {
        move(-1);
    }
    selectAtCursor();
}

int TmpItemArea::navigate(int buttons)
{
    if (getItems().empty()) {
        return STAY;
    }
    // One key is handled per call, tested in the order left, right, up, down. Left and right wrap
    // round inside the panel and so answer STAY.
    if (buttons & BUTTON_LEFT) {
        move(-1);
        selectAtCursor();
        return STAY;
    }
    if (buttons & BUTTON_RIGHT) {
        move(+1);
        selectAtCursor();
        return STAY;
    }
    if (buttons & BUTTON_UP) {
        // A failed vertical move leaves both the cursor and the selected flag where they were;
        // only the answer tells the caller that the focus should go.
        if (!move(-ROW_LENGTH)) {
            return LEAVE_UP;
        }
        selectAtCursor();
        return STAY;
    }
    if (buttons & BUTTON_DOWN) {
        if (!move(+ROW_LENGTH)) {
            return LEAVE_DOWN;
        }
        selectAtCursor();
        return STAY;
    }
    return STAY;
}

bool TmpItemArea::isShown(int index) const
{
    return getItems()[index]->isVisibleComponent();
}

bool TmpItemArea::anyShown() const
{
    for (const ExplanationItem* item : getItems()) {
        if (item->isVisibleComponent()) {
            return true;
        }
    }
    return false;
}

// Moves the cursor to a visible icon and answers whether it could; on false the index is
// unchanged. Single steps skip hidden icons and wrap at both ends, while a row step must land
// exactly on a visible icon.
bool TmpItemArea::move(int step)
{
    const int count = static_cast<int>(getItems().size());
    // With 16 icons in rows of 8, +8 from index 3 tries 11, while -8 gives -5 and fails. A target
    // that passes is shown, so the loop below stops after one round.
    if (std::abs(step) > 1) {
        const int target = getIndex() + step;
        if (target < 0 || target >= count || !isShown(target)) {
            return false;
        }
    }
    // Stepping round a panel where nothing shows would never end.
    if (!anyShown()) {
        return false;
    }
    int index = getIndex();
    // Stepping before testing leaves the current icon first. From 15, +1 wraps to 0, and from 7 it
    // goes on to 8 in the bottom row. If only the current icon shows, the loop comes back to it
    // and still answers true.
    do {
        index += step;
        if (index >= count) {
            index = 0;
        } else if (index < 0) {
            index = count - 1;
        }
    } while (!isShown(index));
    setIndex(index);
    return true;
}

void TmpItemArea::selectAtCursor()
{
    // A hidden icon under the cursor clears the selection, so its explanation is not drawn. The
    // index has to be inside the list, which the callers ensure by returning early on an empty
    // one.
    ExplanationItem* item = getItems()[getIndex()];
    select(item->isVisibleComponent() ? item : nullptr);
}

}  // namespace morva::action::cmp::pause
