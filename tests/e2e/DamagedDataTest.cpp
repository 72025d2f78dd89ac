#include "classlib/util/KString.h"
#include "shell/GameMain.h"
#include "shell/ending/EndingScene.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/FrontEndPlayer.h"
#include "tests/e2e/common/GameRun.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/Fifo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <string>
#include <vector>

using morva::test::FrontEndPlayer;
using morva::test::Hold;
using morva::test::Moment;

namespace {

constexpr int kFrameLimit = 6000;

// A data folder as a failed copy or a stray file leaves one: a FIFO and a
// picture cut short among the normal ending's pictures, the epilogue's song
// cut inside its header, and a title-menu picture whose body is no zlib
// stream.
class DamagedData : public morva::test::GameRun {
protected:
    DamagedData()
    {
        const std::filesystem::path folder = root() / "image/ED/normal";
        std::filesystem::copy_file(folder / "01.ksf", folder / "01_copy.ksf");
        morva::test::damageFile(folder / "01_copy.ksf", morva::test::Damage::CutInBody);
        morva::test::damageFile(root() / "image/menu/menu_logo.kte", morva::test::Damage::BadZlib);
        morva::test::damageFile(root() / "sound/tvbn.ogg", morva::test::Damage::CutInHeader);
        morva::test::makeFifo(folder / "02_fifo.ksf");
        throughEntry = true;
        firstLabel = morva::LABEL_NORMAL_ENDING;
    }
};

// Each file that cannot be read is named in its box and the game goes on
// where each scene goes on: the ending tells its two and plays its three
// pictures, the epilogue names its song and plays on without it, the logo
// follows, and the title menu, which
// cannot be without its picture, names it and ends the game through the
// fatal box, as it does for a missing one.
TEST_F(DamagedData, EachBoxNamesItsFileAndTheGameGoesOnWhereItsSceneGoesOn)
{
    FrontEndPlayer player;
    int picturesShown = -1;
    player.other = [&](const Moment& moment) {
        Hold hold;
        if (moment.label == morva::LABEL_NORMAL_ENDING) {
            const auto* scene = dynamic_cast<const morva::ending::EndingScene*>(moment.scene);
            picturesShown = scene != nullptr ? scene->getPictureCount() : -1;
            hold.keys = {platform::Key::X};
        }
        return hold;
    };
    play(player, kFrameLimit);

    EXPECT_EQ(trace, (std::vector<int>{morva::LABEL_NORMAL_ENDING, morva::LABEL_NORMAL_EPILOGUE, morva::LABEL_LOGO}));
    EXPECT_EQ(picturesShown, 3) << "the ending's own pictures";
    EXPECT_EQ(exitStatus, morva::kFatalExitStatus);
    const std::vector<std::string> shown = boxes();
    const std::vector<std::pair<std::string, std::u16string>> told{
        {"EndingScene::create()", u"01_copy.ksf"},
        {"EndingScene::create()", u"02_fifo.ksf"},
        {"StreamingSound::read()", u"tvbn.ogg"},
        {"MenuScene::create()", u"menu_logo.kte"},
        {"致命的なエラーが発生しました。", u"SceneControl::setNowScene()###Scene作成中に問題が起こりました。"},
    };
    ASSERT_EQ(shown.size(), told.size()) << ::testing::PrintToString(shown);
    for (size_t i = 0; i < told.size(); ++i) {
        EXPECT_EQ(shown[i].substr(0, told[i].first.size() + 2), told[i].first + ": ") << shown[i];
        EXPECT_EQ(morva::test::occurrences(kolt::KString::fromUtf8(shown[i]), told[i].second), 1u) << shown[i];
    }
}

}  // namespace
