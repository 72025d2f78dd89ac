/*
 * Keeps one table that ties each stage's map node, list files, texts, music and colours together,
 * and finds a row again from a list path, a picture path or a node. The table is built on the
 * first call of stageLooks and then shared read-only by the three lookups, which scan it from the
 * front and return the first match. Their results point into that table, so callers neither own
 * nor free them. A list path, key or node has to stay unique, because a second row with the same
 * value would never be found by it.
 */
#include "tools/datagen/StageLooks.h"

namespace morva::datagen {

namespace {

// Completes one row: the caller gives short names and the paths are put together here. With key
// "navi" and banner "start_chapter0.kte" the row gets "image/action/cmp/start_chapter0.kte",
// "image/map/back_navi.kte" and "image/map/tiles_navi.kte".
StageLook look(std::string key, int32_t node, std::string explanation, std::vector<std::string> lists, Words name,
               Words line, std::string banner, std::string music, Scenery scenery, TilePalette tiles)
{
    // The initialisers follow the field order of StageLook, so a field added or moved there must
    // be matched here. The key is copied, not moved, because the two picture paths at the end
    // still read it and a braced list is evaluated from left to right. An empty banner stays empty
    // instead of turning into the bare folder path.
    StageLook made{key,    node,    std::move(explanation), std::move(lists), std::move(name), std::move(line),
                   banner.empty() ? std::string() : "image/action/cmp/" + banner,
                   std::move(music), scenery, tiles, "image/map/back_" + key + ".kte",
                   "image/map/tiles_" + key + ".kte"};
    return made;
}

// The rows run node 0, then 101 to 104, then 1 to 7, and callers of stageLooks see them in that
// order. The five palette colours before the drift are body, light, joint, top and plank; all are
// plain uint32_t, so a swapped pair still compiles.
std::vector<StageLook> buildLooks()
{
    std::vector<StageLook> looks;
    looks.push_back(look("navi", 0, "navi", {"data/stage_navi.dat"}, {u"序章　訓練場", u"PROLOGUE: TRAINING"},
                         {u"操作を　おぼえよう。", u"LEARN THE CONTROLS"}, "start_chapter0.kte", "sound/title.mid",
                         Scenery::TrainingField,
                         {Masonry::Earth, 0xFF8C6A48u, 0xFFB08A60u, 0xFF5E442Cu, 0xFF6CB848u, 0xFF9A6A34u, Drift::Seed,
                          0xFFEEF6F8u}));
    // The one row with an empty banner. The next two rows play the same music file, so a music
    // path does not identify a stage.
    looks.push_back(look("herb", 101, "sakazuno", {"data/stageS1.dat"}, {u"外伝　薬草の庭", u"SIDE: HERB GARDEN"},
                         {u"敵を　すべて　たおせ。", u"BEAT EVERY ENEMY"}, "", "sound/herb_stage.mid",
                         Scenery::HerbGarden,
                         {Masonry::Bricks, 0xFFC05A3Cu, 0xFFDC8466u, 0xFF74301Eu, 0xFF8CC850u, 0xFF9A6A34u, Drift::Petal,
                          0xFFF49AC0u}));
    looks.push_back(look("white", 102, "ex2", {"data/stageEX1.dat"}, {u"外伝一　白き影", u"SIDE 1: WHITE SHADOW"},
                         {u"庭の外れに　眠る影。", u"A SHADOW SLEEPS"}, "start_chapterEx1.kte", "sound/herb_stage.mid",
                         Scenery::WhiteMist,
                         {Masonry::Rock, 0xFFC4CAD6u, 0xFFE4E8F0u, 0xFF8A92A4u, 0xFFEAF6FFu, 0xFFB8A890u,
                          Drift::Snowflake, 0xFFFFFFFFu}));
    // The numbers in these names do not run in step: explanation and list say 3 here while the
    // banner says 2, so none can be derived from another.
    looks.push_back(look("black", 103, "ex3", {"data/stageEX3.dat"}, {u"外伝二　黒き影", u"SIDE 2: BLACK SHADOW"},
                         {u"ほこらの奥の　もう一つの影。", u"ANOTHER SHADOW"}, "start_chapterEx2.kte",
                         "sound/herb_stage.mid", Scenery::BlackShrine,
                         {Masonry::Bricks, 0xFF34343Eu, 0xFF4C4C5Cu, 0xFF18181Eu, 0xFF5868E8u, 0xFF4A3A30u, Drift::Wisp,
                          0xFF4A5CB0u}));
    looks.push_back(look("morva", 104, "morva", {"data/stageEX4.dat"}, {u"外伝三　モルヴァ", u"SIDE 3: MORVA"},
                         {u"かけらが　導く　少女。", u"THE GIRL OF THE SHARDS"}, "start_chapterEx3.kte",
                         "sound/bgm_stageEX4.mid", Scenery::ShardDream,
                         {Masonry::Rock, 0xFFC48AAEu, 0xFFE8B4D0u, 0xFF8A5276u, 0xFFFFE0F0u, 0xFFB08A70u, Drift::Shard,
                          0xFFD0ECF8u}));
    looks.push_back(look("stage1", 1, "renis", {"data/stage1.dat"}, {u"第一章　風の森", u"CHAPTER 1: WIND FOREST"},
                         {u"森の奥に　レニスが　待つ。", u"RENIS WAITS"}, "start_chapter1.kte", "sound/bgm_stage1.mid",
                         Scenery::WindForest,
                         {Masonry::Earth, 0xFF5A4632u, 0xFF7A6446u, 0xFF3A2C1Eu, 0xFF3E9A3Au, 0xFF8A5E30u, Drift::Leaf,
                          0xFF9AD060u}));
    looks.push_back(look("stage2", 2, "melmil", {"data/stage2.dat"}, {u"第二章　水の洞くつ", u"CHAPTER 2: WATER CAVE"},
                         {u"ふたごの　魔法使い。", u"THE TWIN MAGES"}, "start_chapter2.kte", "sound/bgm_stage2.mid",
                         Scenery::WaterCave,
                         {Masonry::Rock, 0xFF4A5C74u, 0xFF6E84A0u, 0xFF2A3648u, 0xFF5CC4CCu, 0xFF7A6A5Au, Drift::Bubble,
                          0xFF4A8AAAu}));
    looks.push_back(look("stage3", 3, "irene", {"data/stage3.dat"}, {u"第三章　大地のほこら", u"CHAPTER 3: EARTH SHRINE"},
                         {u"大地の声を　聞け。", u"HEAR THE EARTH"}, "start_chapter3.kte", "sound/bgm_stage3.mid",
                         Scenery::EarthShrine,
                         {Masonry::Bricks, 0xFFC29C5Eu, 0xFFDCBC80u, 0xFF7A5A30u, 0xFF8AA040u, 0xFF9A6A34u, Drift::Mote,
                          0xFFF0C890u}));
    // The only palette whose joints are brighter than the body, so the seams stand out as red
    // lines in dark blocks.
    looks.push_back(look("stage4", 4, "blood", {"data/stage4.dat"}, {u"第四章　炎のとりで", u"CHAPTER 4: FIRE FORT"},
                         {u"ブラッドの　闘技場。", u"BLOOD'S ARENA"}, "start_chapter4.kte", "sound/bgm_stage4.mid",
                         Scenery::FireFort,
                         {Masonry::Bricks, 0xFF3C3034u, 0xFF5A4648u, 0xFFB03A14u, 0xFFF07828u, 0xFF6A4A3Au, Drift::Ember,
                          0xFFFFA040u}));
    // A stage may own several lists; both of these lead lookOfList to this same row.
    looks.push_back(look("stage5", 5, "berferm", {"data/stage5.dat", "data/stage5_boss.dat"},
                         {u"第五章　闇の塔", u"CHAPTER 5: DARK TOWER"}, {u"塔の上の　ベルファーム。", u"BERFERM ON TOP"},
                         "start_chapter5.kte", "sound/bgm_stage5.mid", Scenery::DarkTower,
                         {Masonry::Bricks, 0xFF5A4A74u, 0xFF7A68A0u, 0xFF2C2240u, 0xFFA07ADCu, 0xFF6A5040u, Drift::Star,
                          0xFF7078B0u}));
    looks.push_back(look("stage6", 6, "arfild", {"data/stage6.dat", "data/stage6_boss.dat", "data/stage6_last.dat"},
                         {u"第六章　はじまりの城", u"CHAPTER 6: FIRST CASTLE"},
                         {u"五つの影が　待っている。", u"FIVE SHADOWS WAIT"}, "start_chapter6.kte", "sound/bgm_stage6.mid",
                         Scenery::FirstCastle,
                         {Masonry::Bricks, 0xFFAEACB8u, 0xFFD0CED8u, 0xFF6A6878u, 0xFFD8B040u, 0xFF9A6A34u, Drift::Mote,
                          0xFFE8DCB0u}));
    looks.push_back(look("stage7", 7, "karen", {"data/stage7.dat", "data/stage7_boss.dat"},
                         {u"第七章　カレン", u"CHAPTER 7: KAREN"}, {u"まことの　旅の　おわり。", u"THE TRUE JOURNEY'S END"},
                         "start_chapter7.kte", "sound/bgm_stage7.mid", Scenery::LastNight,
                         {Masonry::Rock, 0xFF2E2440u, 0xFF4A3A60u, 0xFF140E20u, 0xFFD03A5Au, 0xFF4A3040u, Drift::Star,
                          0xFF9A4466u}));
    return looks;
}

}  // namespace

// The function-local static is built once, on first use, and is not changed afterwards, so
// references and pointers into it stay valid until the program ends.
const std::vector<StageLook>& stageLooks()
{
    static const std::vector<StageLook> looks = buildLooks();
    return looks;
}

// Compares the whole path, folder and case included: "data/stage5_boss.dat" finds the stage5 row,
// "stage5_boss.dat" gives null.
const StageLook* lookOfList(std::string_view listPath)
{
    // The row must be taken by reference, since its address is returned; a copy would be gone
    // after the loop.
    for (const StageLook& look : stageLooks()) {
        for (const std::string& list : look.lists) {
            if (list == listPath) {
                return &look;
            }
        }
    }
    return nullptr;
}

// Either picture of a stage leads to the same row, so a caller that must tell backdrop from tile
// sheet compares the path with the row's fields. Banner paths are not searched.
const StageLook* lookOfPicture(std::string_view picturePath)
{
    for (const StageLook& look : stageLooks()) {
        if (look.backdrop == picturePath || look.tilePicture == picturePath) {
            return &look;
        }
    }
    return nullptr;
}

// Node numbers are not positions in the table: node 1 stands at index 5, behind the training and
// the four side stages. Hence the search instead of indexing.
const StageLook* lookOfNode(int32_t node)
{
    for (const StageLook& look : stageLooks()) {
        if (look.node == node) {
            return &look;
        }
    }
    return nullptr;
}

}  // namespace morva::datagen
