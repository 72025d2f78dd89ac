#include "adventure/GraphicsCanvas.h"
#include "adventure/TexturePicture.h"
#include "classlib/dxt/material/ImageContainer.h"
#include "classlib/dxt/material/PictureCache.h"
#include "classlib/dxt/DirectGraphics.h"
#include "classlib/security/DataFileKey.h"
#include "platform/gfx/Surface.h"
#include "tests/adventure/SceneFixture.h"
#include "tests/support/GoldenFrame.h"
#include "tests/support/ImageFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// The scene with its own pictures: textures read from generated containers.
class TextureScene : public morva::test::AdventureFixture {
protected:
    void writePicture(const std::string& relative, int width, int height, uint32_t argb)
    {
        writePicture(relative, platform::gfx::Image(width, height, argb));
    }
    void writePicture(const std::string& relative, const platform::gfx::Image& picture)
    {
        const std::vector<uint8_t> png = morva::test::makePng(picture);
        const std::vector<uint8_t> container = kolt::dxt::material::ImageContainer::encodePicture(
            png, kolt::security::DATA_FILE_KEY, kolt::KString::fromUtf8(relative));
        writeFile(relative, std::string(container.begin(), container.end()));
    }
    // The scene drawn and presented as the frame loop draws it.
    bool drawFrame(kolt::dxt::DirectGraphics& graphics)
    {
        device->clear(0xFF000000u);
        device->beginScene();
        current->draw(&graphics);
        device->endScene();
        return device->present();
    }
};

TEST_F(TextureScene, LoadsTheTalkAreaAndTheScriptsPicturesAsTextures)
{
    writePicture("image/talk_area.kte", 800, 150, 0xFF204060u);
    writePicture("image/face.kte", 96, 96, 0xFFFFFFFFu);
    writeDatScript("t.dat", {u"face: image\\face.kte", u"back: white", u"sentence: null, $あ$, normal, false, true",
                             u"end"});
    current = std::make_unique<kado::adv::AdventureScene>(nullptr, u"image/talk_area.kte", u"script\\t.dat", 9);
    current->setSoundManager(sounds.get());
    ASSERT_TRUE(enter());
    EXPECT_EQ(current->getTalkArea()->getPicture()->getCellHeight(), 150);
    EXPECT_EQ(current->getTalkArea()->getY(), 600 - 100 + 10);
    ASSERT_EQ(current->getCaches().faces.count(u"image\\face.kte"), 1u);
    EXPECT_EQ(current->getCaches().faces[u"image\\face.kte"]->getCellWidth(), 96);
    for (int i = 0; i < 30; ++i) {
        frame();
    }
    ASSERT_NE(current->getSentence()->getTextPicture(), nullptr);
    auto* text = dynamic_cast<kado::adv::TexturePicture*>(current->getSentence()->getTextPicture());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getCellWidth(), current->getSentence()->getTextWidth());
    EXPECT_TRUE(boxes().empty());
}

// Stripes of two colours, so that a misplaced picture shows.
platform::gfx::Image stripes(int width, int height, uint32_t a, uint32_t b, int band)
{
    platform::gfx::Image picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.at(x, y) = ((x + y) / band) % 2 == 0 ? a : b;
        }
    }
    return picture;
}

// A talk page drawn whole with the synthetic font: background, a character,
// the translucent talk area with its face, the speaker, two lines and the
// page mark. tests/adventure/golden/talk_page.png is this frame.
TEST_F(TextureScene, ATalkPageDrawsTheGoldenFrame)
{
    writePicture("image/bg.kte", stripes(800, 600, 0xFF304878u, 0xFF385080u, 40));
    writePicture("image/talk_area.kte", 800, 270, 0xFF102040u);
    writePicture("image/face.kte", stripes(96, 96, 0xFFE0C0A0u, 0xFFC0A080u, 8));
    writePicture("image/ruzi.kte", stripes(200, 400, 0xFFA03040u, 0xC0802030u, 10));
    writeDatScript("page.dat", {u"back: image\\bg.kte", u"face: image\\face.kte",
                                u"charaset: image\\ruzi.kte, right, fit, true",
                                u"sentence: ルジ, $「こんにちは、世界。+二行目です！」$, normal, false, true", u"end"});
    current = std::make_unique<kado::adv::AdventureScene>(nullptr, u"image/talk_area.kte", u"script\\page.dat", 9);
    current->setSoundManager(sounds.get());
    ASSERT_TRUE(enter());
    // Past the talk area's fade-in and into the page mark's first shown phase.
    for (int i = 0; i < 45; ++i) {
        frame();
    }
    ASSERT_TRUE(current->getSentence()->isBlink());
    kolt::dxt::DirectGraphics graphics(device.get());
    ASSERT_TRUE(drawFrame(graphics));
    const platform::gfx::PixelBuffer& shown = headless().graphicsBackend().lastFrame();
    if (const char* out = std::getenv("MORVA_SAVE_GOLDEN")) {
        headless().graphicsBackend().saveLastFrame(out);
    }
    // Set MORVA_SAVE_GOLDEN to a path to see the frame after a change.
    morva::test::expectReviewedFrame(shown, MORVA_TESTS_DIR "/adventure/golden/talk_page.png", 17901386340348037290u,
                                     "morva-talk-page.png");
    EXPECT_TRUE(boxes().empty());
}

// The transition layer's fade darkens the frame by the texture's alpha, the
// drawing context putting it in place of the colour's.
TEST_F(TextureScene, AnOutFadeDarkensTheFrameStepByStep)
{
    writePicture("image/talk_area.kte", 800, 270, 0xFF102040u);
    writeDatScript("fade.dat", {u"back: white", u"shifteffect: fade, black, false, 0", u"end"});
    current = std::make_unique<kado::adv::AdventureScene>(nullptr, u"image/talk_area.kte", u"script\\fade.dat", 9);
    current->setSoundManager(sounds.get());
    ASSERT_TRUE(enter());
    kolt::dxt::DirectGraphics graphics(device.get());
    std::vector<int> reds;
    for (int i = 0; i < 8; ++i) {
        frame();
        drawFrame(graphics);
        reds.push_back(static_cast<int>(headless().graphicsBackend().lastFrame().row(300)[400] >> 16 & 0xFF));
    }
    // Nothing before the background; white while the fade is fresh; then 25
    // darker a frame.
    EXPECT_EQ(reds, (std::vector<int>{0, 255, 230, 205, 180, 155, 130, 105}));
}

// The action stage draws its transition layer inside its own sprite pass.
TEST_F(TextureScene, ALayerDrawsAtOnceInsideASpritePass)
{
    kado::adv::TexturePictureFactory factory(device.get());
    kado::adv::ShiftLayer layer;
    layer.createTexture(factory);
    layer.setSize(800, 600);
    auto curtain = kado::adv::anz::StatementAnalyzer::parseShiftEffect(u"curtain", true, 0);
    curtain->setColor(kolt::KColor(0xFF0000FFu));
    layer.setEffect(std::move(curtain));
    kolt::dxt::DirectGraphics graphics(device.get());
    device->clear(0xFF000000u);
    device->beginScene();
    graphics.startSprite();
    kado::adv::GraphicsCanvas canvas(graphics, kado::adv::GraphicsCanvas::Mode::InSpritePass);
    layer.draw(canvas);
    graphics.endSprite();
    device->endScene();
    device->present();
    // A fresh in-curtain covers the whole screen.
    const auto& shown = headless().graphicsBackend().lastFrame();
    for (int x : {0, 399, 400, 799}) {
        EXPECT_EQ(shown.row(300)[x] & 0xFFFFFFu, 0x0000FFu) << x;
    }
}

}  // namespace

namespace {

// A background is decoded when the scene is made, with the rest of what the
// script names, and not on the frame its statement shows it: that read
// shares the decode. The pixels are the picture's all the same.
TEST_F(TextureScene, BackgroundsAreDecodedAtCreateAndNotOnTheirFrames)
{
    writePicture("image/talk_area.kte", 800, 150, 0xFF204060u);
    writePicture("image/first.kte", 800, 600, 0xFF336699u);
    writePicture("image/second.kte", 800, 600, 0xFF996633u);
    writeDatScript("bg.dat", {u"back: image\\first.kte", u"break", u"backchange: image\\second.kte, fade, true, 40",
                              u"back: white", u"break", u"back: image\\first.kte", u"break", u"end"});
    current = std::make_unique<kado::adv::AdventureScene>(nullptr, u"image/talk_area.kte", u"script\\bg.dat", 9);
    current->setSoundManager(sounds.get());
    using kolt::dxt::material::PictureCache;
    PictureCache::resetCounts();
    ASSERT_TRUE(enter());
    EXPECT_EQ(PictureCache::decodeCount(), 3);
    PictureCache::resetCounts();
    kolt::dxt::DirectGraphics graphics(device.get());
    std::vector<uint32_t> shown;
    for (int i = 0; i < 20; ++i) {
        frame();
        drawFrame(graphics);
        const uint32_t middle = headless().graphicsBackend().lastFrame().row(300)[400] | 0xFF000000u;
        if (shown.empty() || shown.back() != middle) {
            shown.push_back(middle);
        }
    }
    EXPECT_EQ(PictureCache::decodeCount(), 0);
    // Each picture in its turn (the fade's steps between them), and white.
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[1], 0xFF336699u);
    EXPECT_NE(std::find(shown.begin(), shown.end(), 0xFF996633u), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), 0xFFFFFFFFu), shown.end());
    EXPECT_EQ(shown.back(), 0xFF336699u);
    EXPECT_TRUE(boxes().empty());
}

// A background that cannot be read fails when its statement runs, in the
// scene's update box, as it did when it was read only then; the scene's
// creation shows nothing of it.
struct BadBackground {
    const char* name;
    const char* bytes;  // null: no file
};

class TextureSceneBadBackground : public TextureScene, public ::testing::WithParamInterface<BadBackground> {};

TEST_P(TextureSceneBadBackground, FailsOnTheFrameItsStatementRuns)
{
    if (GetParam().bytes != nullptr) {
        writeFile("image/bad.kte", GetParam().bytes);
    }
    writePicture("image/talk_area.kte", 800, 150, 0xFF204060u);
    writeDatScript("bad.dat", {u"back: white", u"break", u"back: image\\bad.kte", u"break", u"end"});
    current = std::make_unique<kado::adv::AdventureScene>(nullptr, u"image/talk_area.kte", u"script\\bad.dat", 9);
    current->setSoundManager(sounds.get());
    ASSERT_TRUE(enter());
    EXPECT_TRUE(boxes().empty());
    expectBox(u"AdventureScene::update()内の例外");
    // The white background's statements run on the first update, the
    // picture's once the scene is idle again, on the third.
    int boxedAt = 0;
    for (int i = 1; i <= 6 && boxedAt == 0; ++i) {
        frame();
        boxedAt = boxes().empty() ? 0 : i;
    }
    EXPECT_EQ(boxedAt, 3);
    const auto shownBoxes = boxes();
    ASSERT_EQ(shownBoxes.size(), 1u);
    EXPECT_EQ(shownBoxes[0].first, "AdventureScene::update()内の例外");
    EXPECT_NE(shownBoxes[0].second.find("bad.kte"), std::string::npos) << shownBoxes[0].second;
}

INSTANTIATE_TEST_SUITE_P(Table, TextureSceneBadBackground,
                         ::testing::Values(BadBackground{"Missing", nullptr}, BadBackground{"Garbled", "not a picture"}),
                         [](const ::testing::TestParamInfo<BadBackground>& info) { return std::string(info.param.name); });

}  // namespace
