#include "adventure/AdventureScene.h"
#include "adventure/cmp/SentenceDisplay.h"
#include "classlib/util/KString.h"
#include "shell/scene/SceneTable.h"
#include "tests/e2e/common/GameRun.h"
#include "tools/datagen/StoryScriptCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using kado::adv::cmp::SentenceDisplay;
using morva::SceneKind;
using morva::SceneRow;
using morva::test::Hold;
using morva::test::Moment;

namespace {

// A scene of a few pages with its transitions, read at a player's pace.
constexpr int kFrameLimit = 6000;

std::vector<SceneRow> storyRows()
{
    std::vector<SceneRow> rows;
    for (const SceneRow& row : morva::SceneTable::rows()) {
        if (row.kind == SceneKind::Adventure) {
            rows.push_back(row);
        }
    }
    return rows;
}

// "script\00.prologue.dat" as "00_prologue".
std::string nameOf(const SceneRow& row)
{
    std::string name = kolt::KString(row.file).toUtf8();
    name = name.substr(name.find('\\') + 1);
    name = name.substr(0, name.rfind('.'));
    for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
    }
    return name;
}

class StoryScenes : public morva::test::GameRun, public ::testing::WithParamInterface<SceneRow> {
protected:
    StoryScenes()
    {
        firstLabel = GetParam().label;
        if (const char* folder = std::getenv("MORVA_SAVE_STORY_FRAMES")) {
            // Every page as the player reads it, for a person to look at.
            saveTo = folder;
            drawFrames = true;
        }
    }

    std::string saveTo;
};

// A story scene read as a player reads it: each page read to its end and
// the decide key (the attack key, Z) pressed once to turn it. The scene
// tells at least the pages the generator asks of it, every page fits the
// screen, no box opens, and the scene goes on to the label the scene table
// names.
TEST_P(StoryScenes, ReadPageByPageWithTheDecideKeyReachesTheNextLabel)
{
    const SceneRow& row = GetParam();
    morva::test::Tapper tapper;
    int pages = 0;
    int widest = 0;
    bool waiting = false;
    play(
        [&](const Moment& moment) {
            Hold hold;
            if (moment.label != row.label) {
                hold.quit = true;
                return hold;
            }
            const auto* scene = dynamic_cast<const kado::adv::AdventureScene*>(moment.scene);
            const SentenceDisplay* page = scene != nullptr ? scene->getSentence() : nullptr;
            const bool nowWaiting = page != nullptr && page->getState() == SentenceDisplay::STATE_WAITING;
            if (nowWaiting && !waiting) {
                ++pages;
                widest = std::max(widest, page->getTextWidth());
                if (!saveTo.empty()) {
                    const std::string file = nameOf(row) + "-" + std::to_string(pages) + ".png";
                    run().graphicsBackend().saveLastFrame((std::filesystem::path(saveTo) / file).string());
                }
            }
            waiting = nowWaiting;
            return nowWaiting ? tapper.tap({platform::Key::Z}) : tapper.none();
        },
        kFrameLimit);

    EXPECT_EQ(trace, (std::vector<int>{row.label, row.nextLabel}));
    EXPECT_GE(pages, morva::datagen::STORY_MIN_PAGES);
    EXPECT_LE(widest, morva::datagen::STORY_TEXT_WIDTH) << "the widest page runs off the screen";
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Scripts, StoryScenes, ::testing::ValuesIn(storyRows()),
                         [](const auto& info) { return nameOf(info.param); });

}  // namespace
