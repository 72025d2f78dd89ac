/*
 * Checks the picture and music paths that stage scenes report, and compares them with the looks
 * used by the data generator. The parameterised test constructs each scene from its table row and
 * compares the paths letter for letter, separators included. The second test first brings paths to
 * one on-disk form, then matches looks to scenes through their stage lists. Scenes are only
 * constructed here, not initialised or entered, so no fixture, generated data or device is
 * involved.
 */
#include "tests/stagescenes/StageSceneFixture.h"
#include "tools/datagen/StageLooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using morva::test::stageSceneRow;

namespace {

// The pictures and the music each scene names, exactly as the files are
// called (one separator of a few is a forward slash); null is none.
struct HookCase {
    // The short name from the scene table, such as "Stage5Boss". It finds the row, labels failures
    // and becomes part of the test's name.
    const char* scene;
    const char16_t* startImage;
    const char16_t* endImage;
    const char16_t* bossName;
    const char16_t* gaugeCover;
    const char16_t* stageMusic;
    // In the scenes that open straight on a boss, such as Stage6Boss, this equals the stage music.
    const char16_t* bossMusic;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const HookCase& c) { return out << c.scene; }

// Comparing as text checks the content rather than the pointer addresses, and turns null into a
// readable word. A scene that returns a path where none is expected therefore fails with both
// sides legible.
std::string text(const char16_t* path) { return path != nullptr ? kolt::KString(path).toUtf8() : "(none)"; }

class StageSceneHookTest : public ::testing::TestWithParam<HookCase> {};

TEST_P(StageSceneHookTest, NamesItsPicturesAndMusic)
{
    const HookCase& c = GetParam();
    const auto& row = stageSceneRow(c.scene);
    // Settings and progress are null because the test only asks for paths. A path getter that
    // started to read either of them would break here.
    auto scene = row.make(row.stageList, row.board, nullptr, nullptr);
    EXPECT_EQ(text(scene->getStartImage()), text(c.startImage));
    // This path is the same for every scene, so it is written here and has no field in HookCase.
    EXPECT_EQ(text(scene->getStartLogoImage()), text(uR"(image\action\cmp\start.kte)"));
    EXPECT_EQ(text(scene->getEndImage()), text(c.endImage));
    EXPECT_EQ(text(scene->getBossNameImage()), text(c.bossName));
    EXPECT_EQ(text(scene->getBossGaugeCoverImage()), text(c.gaugeCover));
    EXPECT_EQ(text(scene->getBgmPath()), text(c.stageMusic));
    EXPECT_EQ(text(scene->getBossBgmPath()), text(c.bossMusic));
}

// Raw strings keep the backslashes as they are, so the mixed separators are part of the expected
// value and must not be tidied. The name generator at the end returns the scene name, which has to
// be unique and made of letters, digits or underscores for GoogleTest to accept it. A new scene
// needs its own entry, since nothing here compares the list with the scene table.
INSTANTIATE_TEST_SUITE_P(
    Scenes, StageSceneHookTest,
    ::testing::Values(
        HookCase{"NavigateScene", uR"(image/\action\cmp\start_chapter0.kte)", uR"(image\action\cmp\end_chapter.kte)", nullptr, nullptr, uR"(sound/title.mid)", nullptr},
        HookCase{"Stage1", uR"(image\action\cmp\start_chapter1.kte)", nullptr, uR"(image\action\cmp\gauge_renis.kte)", uR"(image\action\cmp\gauge_boss_cover.kte)", uR"(sound\bgm_stage1.mid)", uR"(sound\bgm_battle.mid)"},
        HookCase{"Stage2", uR"(image\action\cmp\start_chapter2.kte)", nullptr, uR"(image\action\cmp\gauge_boss_melmil.kte)", uR"(image\action\cmp\gauge_boss_cover.kte)", uR"(sound\bgm_stage2.mid)", uR"(sound\bgm_boss2.mid)"},
        HookCase{"Stage3", uR"(image\action\cmp\start_chapter3.kte)", nullptr, uR"(image\action\cmp\gauge_boss_irene.kte)", uR"(image\action\cmp\gauge_boss_cover.kte)", uR"(sound\bgm_stage3.mid)", uR"(sound\bgm_boss3.ogg)"},
        HookCase{"Stage4", uR"(image\action\cmp\start_chapter4.kte)", nullptr, uR"(image\action\cmp\gauge_boss_blood.kte)", uR"(image\action\cmp\gauge_boss_cover.kte)", uR"(sound\bgm_stage4.mid)", uR"(sound\bgm_boss4.ogg)"},
        HookCase{"Stage5", uR"(image\action\cmp\start_chapter5.kte)", nullptr, uR"(image\action\cmp\gauge_boss_berferm.kte)", uR"(image\action\cmp\gauge_boss_cover.kte)", uR"(sound\bgm_stage5.mid)", uR"(sound\bgm_boss5.ogg)"},
        HookCase{"Stage5Boss", nullptr, nullptr, uR"(image\action\cmp\gauge_boss_berferm.kte)", uR"(image\action\cmp\gauge_boss_cover.kte)", uR"(sound\bgm_boss5.ogg)", uR"(sound\bgm_boss5.ogg)"},
        HookCase{"Stage6", uR"(image\action\cmp\start_chapter6.kte)", nullptr, uR"(image\action\cmp\gauge_boss_arfild.kte)", uR"(image\action\cmp\gauge_boss_cover.kte)", uR"(sound\bgm_stage6.mid)", uR"(sound\bgm_boss6-1.ogg)"},
        HookCase{"Stage6Boss", nullptr, nullptr, uR"(image\action\cmp\gauge_boss_arfild.kte)", uR"(image\action\cmp\gauge_boss_cover.kte)", uR"(sound\bgm_boss6-1.ogg)", uR"(sound\bgm_boss6-1.ogg)"},
        HookCase{"Stage6LastBoss", nullptr, nullptr, uR"(image\action\cmp\gauge_boss_arfildTrue.kte)", uR"(image\action\cmp\gauge_boss_cover.kte)", uR"(sound\bgm_boss6-2.ogg)", uR"(sound\bgm_boss6-2.ogg)"},
        HookCase{"Stage7", uR"(image\action\cmp\start_chapter7.kte)", nullptr, uR"(image\action\cmp\gauge_boss_karen.kte)", uR"(image\action\cmp\gauge_boss_cover.kte)", uR"(sound\bgm_stage7.mid)", uR"(sound\bgm_boss-karen.ogg)"},
        HookCase{"Stage7Boss", nullptr, nullptr, uR"(image\action\cmp\gauge_boss_karen.kte)", uR"(image\action\cmp\gauge_boss_cover.kte)", uR"(sound\bgm_boss-karen.ogg)", uR"(sound\bgm_boss-karen.ogg)"},
        HookCase{"Stage7Last", nullptr, nullptr, uR"(image\action\cmp\gauge_boss_grachia.kte)", uR"(image\action\cmp\gauge_boss_cover.kte)", uR"(sound\bgm_grachia.ogg)", uR"(sound\bgm_grachia.ogg)"},
        HookCase{"StageEX2", uR"(image\action\cmp\start_chapterEx1.kte)", nullptr, uR"(image\action\cmp\gauge_boss_ghost_white.kte)", uR"(image\action\cmp\gauge_boss_cover.kte)", uR"(sound/herb_stage.mid)", uR"(sound\bgm_boss-ex.mid)"},
        HookCase{"StageEX3", uR"(image\action\cmp\start_chapterEx2.kte)", nullptr, uR"(image\action\cmp\gauge_boss_ghost_black.kte)", uR"(image\action\cmp\gauge_boss_cover.kte)", uR"(sound/herb_stage.mid)", uR"(sound\bgm_boss-ex.mid)"},
        HookCase{"StageEX4", uR"(image\action\cmp\start_chapterEx3.kte)", nullptr, uR"(image\action\cmp\gauge_boss_morva.kte)", uR"(image\action\cmp\gauge_boss_cover.kte)", uR"(sound\bgm_stageEX4.mid)", uR"(sound\bgm_boss-morva.ogg)"},
        HookCase{"StageS1", nullptr, uR"(image\action\cmp\end_chapter.kte)", nullptr, nullptr, uR"(sound/herb_stage.mid)", uR"(sound/bgm_battle.mid)"}),
    [](const auto& info) { return std::string(info.param.scene); });

// A path as it lies on disk: the scenes write some separators as '\\', and
// one path both separators in a row.
std::string onDisk(const char16_t* path)
{
    // Null becomes an empty string here, unlike in the text function, which gives "(none)".
    std::string text = path != nullptr ? kolt::KString(path).toUtf8() : std::string();
    std::replace(text.begin(), text.end(), '\\', '/');
    // Only works after the replacement, when both separators look alike: "image/\action\cmp"
    // becomes "image//action/cmp" and then "image/action/cmp". std::unique moves the kept
    // characters forward, and erase cuts off the leftover tail.
    text.erase(std::unique(text.begin(), text.end(), [](char a, char b) { return a == '/' && b == '/'; }), text.end());
    return text;
}

// The generator's look of each stage names the music and the opening banner
// of the scene that plays the look's first stage list, and every stage
// scene's list belongs to a look.
TEST(StageLooks, NameTheMusicAndBannerTheirScenesPlay)
{
    namespace datagen = morva::datagen;
    // EXPECT lets the loop go on, so one run reports every scene whose list has no look.
    for (const auto& row : morva::test::stageSceneRows()) {
        EXPECT_NE(datagen::lookOfList(onDisk(row.stageList)), nullptr) << row.name;
    }
    for (const datagen::StageLook& look : datagen::stageLooks()) {
        const auto& rows = morva::test::stageSceneRows();
        // Only the first list of a look is searched for, so each look needs at least one. Should
        // several scenes share that list, the earliest row in label order is the one compared.
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return onDisk(r.stageList) == look.lists.front(); });
        // Has to be an ASSERT: the lines below dereference row, which would be the end iterator if
        // no scene plays the list.
        ASSERT_NE(row, rows.end()) << look.key;
        auto scene = row->make(row->stageList, row->board, nullptr, nullptr);
        // Only the scene's side goes through onDisk, so the look must already hold its paths with
        // single forward slashes.
        EXPECT_EQ(onDisk(scene->getBgmPath()), look.music) << row->name;
        // For a scene without a start image this compares an empty string with the look's banner.
        EXPECT_EQ(onDisk(scene->getStartImage()), look.banner) << row->name;
    }
}

}  // namespace
