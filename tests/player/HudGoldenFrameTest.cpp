#include "classlib/dxt/material/Texture.h"
#include "player/hud/AlphaParts.h"
#include "player/hud/BossGaugeDisplay.h"
#include "player/hud/ComboDisplay.h"
#include "player/hud/FlowerGauge.h"
#include "player/hud/GaugeDisplay.h"
#include "player/hud/LifeGauge.h"
#include "player/hud/SkillGauge.h"
#include "player/hud/SkillNameBanner.h"
#include "tests/player/HudFixture.h"

#include <gtest/gtest.h>

using namespace morva::action::cmp;
using namespace morva::action::cmp::gauge;

namespace {

// The reviewed render of the display below. To renew it after a deliberate
// change, look at the render the failure names and copy it over this file.
constexpr const char* kGolden = MORVA_TESTS_DIR "/player/golden/hud.png";
constexpr uint64_t kGoldenHash = 0x066c8fbdab84bde1ull;

class HudGoldenFrame : public morva::test::HudFixture {};

// The display as the stage builds it, some frames into a fight: the heroine
// hit from 100 to 60 (the trail shrinking), her skill points low, the
// flower past two petals and blinking, the boss bar filled and then hit, a
// combo of 123, a skill's name, the chapter banner held with the logo
// fading in.
TEST_F(HudGoldenFrame, TheDisplayAtAKnownMomentDrawsTheReviewedFrame)
{
    writeHudPictures();
    LifeGauge life(100, 100);
    life.createTexture(device.get(), 0xFFFFFF00);
    life.createTrailTexture(device.get(), 0xFFFF0000);
    life.setPosition(158, 59);
    SkillGauge skill(100, 100);
    skill.createTexture(device.get(), 0xFF00FF00);
    skill.createTrailTexture(device.get(), 0xFFFFA500);
    skill.setPosition(158, 78);
    FlowerGauge flower;
    flower.createTextures(device.get());
    GaugeDisplay display;
    display.create(device.get());
    display.setGauges(&life, &skill, &flower);

    LifeGauge boss(100, 0);
    boss.createTexture(device.get(), 0xFFFFFF00);
    boss.createTrailTexture(device.get(), 0xFFFF0000);
    boss.setMirrored(true);
    boss.setPosition(642, 59);
    BossGaugeDisplay bossDisplay;
    bossDisplay.create(device.get(), u"image\\action\\cmp\\gauge_renis.kte",
                       u"image\\action\\cmp\\gauge_boss_cover.kte");
    bossDisplay.setBossGauge(&boss);
    bossDisplay.setLocation(800 - bossDisplay.getWidth(), 0);
    bossDisplay.setComponentVisible(false);
    bossDisplay.startFilling(400);

    ComboDisplay combo;
    combo.create(device.get(), 600);
    AlphaParts chapter(600 / 2 - 80, 8, 5, 30);
    chapter.setX(400);
    chapter.create(device.get(), u"image\\action\\cmp\\start_chapter1.kte");
    AlphaParts logo(600 / 2 + 15, 8, 7, 60);
    logo.setX(400);
    logo.create(device.get(), u"image\\action\\cmp\\start.kte");
    kolt::dxt::material::Texture skillName;
    skillName.read(kolt::KString(u"image\\action\\skill_name.kte"), device.get());
    SkillNameBanner banner;

    chapter.startFadeIn();
    for (int frame = 0; frame < 80; ++frame) {
        life.setValue(frame < 20 ? 100 : 60);
        skill.setValue(frame < 10 ? 100 : 25);
        flower.setValue(std::min(frame * 10, 620));
        life.update();
        flower.update();
        if (!bossDisplay.isFilling()) {
            boss.setValue(300);
        }
        bossDisplay.update();
        if (chapter.update() && logo.getPartState() == IParts::PART_HIDDEN) {
            logo.startFadeIn();
        }
        logo.update();
        combo.setCombo(frame < 60 ? 0 : 123);
        combo.update();
        if (frame == 70) {
            banner.show(&skillName);
        }
        banner.update();
    }
    ASSERT_EQ(life.getTrailState(), LifeGauge::TRAIL_SHRINKING);
    ASSERT_GT(flower.getBlinkAlpha(), 0);
    ASSERT_EQ(logo.getPartState(), IParts::PART_FADING_IN);

    frame([&](kolt::dxt::DirectGraphics& graphics) {
        display.drawSprite(&graphics);
        bossDisplay.drawSprite(&graphics);
        combo.draw(&graphics);
        banner.draw(&graphics);
        chapter.draw(&graphics);
        logo.draw(&graphics);
    });

    expectGoldenFrame(kGolden, kGoldenHash, "morva-hud.png");
}

}  // namespace
