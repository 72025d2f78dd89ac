/*
 * Finds out whether the words drawn into a generated picture can be read where they were meant to
 * stand. wordFaults draws a picture with the given lettering, takes the list of placed texts that
 * the drawing reports and tests each placement against its area and against the picture. It
 * returns the faults as texts instead of asserting, so the caller decides what to do with them.
 * pictureEntry turns a path, such as one from the fixed list here, into the manifest entry that
 * wordFaults needs.
 */
#include "tests/support/DataSetWords.h"

#include "platform/core/TextCodec.h"
#include "tools/datagen/DataSetArt.h"

#include <algorithm>
#include <stdexcept>

namespace morva::test {

using datagen::Box;
using datagen::Cut;
using datagen::PictureEntry;

// The list is built on the first call and then shared. Its views point at string literals, so they
// stay valid for the whole run. Each path has to be spelled exactly as in the manifest to be found
// by pictureEntry.
const std::vector<std::string_view>& picturesAPlayerReads()
{
    static const std::vector<std::string_view> paths{
        "image/menu/menu_start.kte",
        "image/menu/menu_load.kte",
        "image/menu/menu_config.kte",
        "image/menu/menu_end.kte",
        "image/menu/menu_logo.kte",
        "image/stage/stage_select_title_stage.kte",
        "image/stage/stage_select_pause.kte",
        "image/stage/stage_select_exp_navi.kte",
        "image/stage/stage_select_exp_sakazuno.kte",
        "image/stage/stage_select_exp_ex2.kte",
        "image/stage/stage_select_exp_ex3.kte",
        "image/stage/stage_select_exp_morva.kte",
        "image/stage/stage_select_exp_renis.kte",
        "image/stage/stage_select_exp_melmil.kte",
        "image/stage/stage_select_exp_irene.kte",
        "image/stage/stage_select_exp_blood.kte",
        "image/stage/stage_select_exp_berferm.kte",
        "image/stage/stage_select_exp_arfild.kte",
        "image/stage/stage_select_exp_karen.kte",
        "image/action/cmp/pause.kte",
        "image/save/save_background_save.ksf",
        "image/save/save_background_load.ksf",
        "image/save/save_confirm_dialog_save.kte",
        "image/save/save_confirm_dialog_load.kte",
        "image/save/chapter.kte",
        "image/save/save_max_combo.kte",
        "image/save/save_combo_num.kte",
        "image/config.ksf",
        "image/config_screen.kte",
        "image/config_window.kte",
        "image/config_full.kte",
        "image/config_level.kte",
        "image/config_level_1geki.kte",
        "image/config_level_easy.kte",
        "image/config_level_normal.kte",
        "image/config_level_hard.kte",
        "image/config_level_nightmare.kte",
        "image/config_bgm.kte",
        "image/config_se.kte",
        "image/config_key.kte",
        "image/config_default.kte",
        "image/config_return.kte",
        "image/config_key_sub.kte",
        "image/config_decision_key_label.kte",
        "image/config_key_zan.kte",
        "image/config_key_fly.kte",
        "image/config_key_skill.kte",
        "image/config_key_soak.kte",
        "image/config_key_help.kte",
        "image/config_key_liberate.kte",
        "image/config_key_pause.kte",
        "image/action/cmp/start.kte",
        "image/action/cmp/end_chapter.kte",
        "image/action/cmp/start_chapter0.kte",
        "image/action/cmp/start_chapter1.kte",
        "image/action/cmp/start_chapter2.kte",
        "image/action/cmp/start_chapter3.kte",
        "image/action/cmp/start_chapter4.kte",
        "image/action/cmp/start_chapter5.kte",
        "image/action/cmp/start_chapter6.kte",
        "image/action/cmp/start_chapter7.kte",
        "image/action/cmp/start_chapterEx1.kte",
        "image/action/cmp/start_chapterEx2.kte",
        "image/action/cmp/start_chapterEx3.kte",
        "image/action/cmp/combo_hit.kte",
    };
    return paths;
}

// Looks through the manifest from the start and returns the first entry with exactly this path. An
// unknown path throws, so a misspelt name shows up at the look-up and not as a picture without
// faults.
const PictureEntry& pictureEntry(std::string_view path)
{
    for (const PictureEntry& entry : datagen::manifestPictures()) {
        if (entry.path == path) {
            return entry;
        }
    }
    throw std::invalid_argument("no picture " + std::string(path));
}

namespace {

// Gives position and size, for example "(3, 4) 10 x 20".
std::string describe(const Box& box)
{
    return "(" + std::to_string(box.x) + ", " + std::to_string(box.y) + ") " + std::to_string(box.width) + " x " +
           std::to_string(box.height);
}

// The state of a two-state picture a box lies in (the whole picture else).
Box stateOf(const PictureEntry& entry, const Box& box)
{
    if (entry.cut == Cut::TwoStateV) {
        // The box's top edge alone decides. With a cell height of 40, a box at y = 45 belongs to
        // state 1, the area from y = 40 to 79. A box that starts at y = 30 belongs to state 0 even
        // if it runs on past 40, and so is not contained in it.
        const int32_t state = box.y >= entry.cellHeight ? 1 : 0;
        return {0, state * entry.cellHeight, entry.width, entry.cellHeight};
    }
    if (entry.cut == Cut::TwoStateH) {
        // The same choice from left to right, by the box's left edge.
        const int32_t state = box.x >= entry.cellWidth ? 1 : 0;
        return {state * entry.cellWidth, 0, entry.cellWidth, entry.height};
    }
    return {0, 0, entry.width, entry.height};
}

}  // namespace

// Draws the picture only for its placements and drops the image. One text can add several faults,
// as the tests below do not exclude each other.
std::vector<std::string> wordFaults(const PictureEntry& entry, datagen::Lettering& lettering, bool mustHaveWords)
{
    std::vector<datagen::WordPlacement> placements;
    datagen::drawPicture(entry, lettering, &placements);
    std::vector<std::string> faults;
    // Pictures may carry no text at all, so an empty list is a fault only where the caller asks
    // for words.
    if (mustHaveWords && placements.empty()) {
        faults.push_back("no words");
    }
    for (const datagen::WordPlacement& placed : placements) {
        const std::string what = "\"" + platform::toUtf8(placed.text) + "\" at " + describe(placed.letters);
        // Letters one pixel wide or less count as not written, even when the text itself is not
        // empty.
        if (placed.text.empty() || placed.letters.width <= 1) {
            faults.push_back(what + ": nothing written");
        }
        if (!placed.area.contains(placed.letters)) {
            faults.push_back(what + ": outside its area " + describe(placed.area));
        }
        // The state is taken from the area the text was given, not from where the letters ended
        // up. Letters that slipped wholly into the other state are therefore still reported: with
        // a cell height of 40, an area at y = 0 and letters at y = 45 do not fit.
        if (!stateOf(entry, placed.area).contains(placed.letters)) {
            faults.push_back(what + ": outside the picture or its state");
        }
    }
    return faults;
}

}  // namespace morva::test
