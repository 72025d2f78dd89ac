#include "adventure/TexturePicture.h"
#include "classlib/dxt/material/ImageContainer.h"
#include "classlib/security/DataFileKey.h"
#include "tests/adventure/SceneFixture.h"
#include "tests/support/ImageFiles.h"

#include <gtest/gtest.h>

namespace {

// The scene with its own pictures: textures read from generated containers.
class TextureScene : public morva::test::AdventureFixture {
protected:
    void writePicture(const std::string& relative, int width, int height, uint32_t argb)
    {
        const std::vector<uint8_t> png = morva::test::makePng(platform::gfx::Image(width, height, argb));
        const std::vector<uint8_t> container = kolt::dxt::material::ImageContainer::encodePicture(
            png, kolt::security::DATA_FILE_KEY, kolt::KString::fromUtf8(relative));
        writeFile(relative, std::string(container.begin(), container.end()));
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

}  // namespace
