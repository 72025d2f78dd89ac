/*
 * Loads a heroine through a world whose picture reader is replaced by a fake one, which records
 * each path it is asked for and can fail on a chosen path. One group of tests expects that failure
 * to come out of loadAll, for her own pictures and her partner's. The other loads two heroines in
 * one world to see which pictures are read again.
 */
#include "classlib/excp/FileNotFoundException.h"
#include "tests/player/PlayerRig.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include "player/hud/WaterGaugeDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace morva::test {
namespace {

using namespace morva::action::obj;

// A world whose pictures are all there but one.
struct MissingOne {
    ObjectManager world;
    std::vector<kolt::KString> reads;

    // The reader keeps a pointer to this object, so the object must stay where it was built. The
    // path is recorded before the throw, and a width or height of 0 gets 64.
    explicit MissingOne(const char16_t* missing)
    {
        world.pictureReader = [this, missing](const kolt::KString& path, int32_t w, int32_t h, int32_t frames) {
            reads.push_back(path);
            if (path == kolt::KString(missing)) {
                throw kolt::excp::FileNotFoundException(path);
            }
            return std::unique_ptr<IPicture>(std::make_unique<FakePicture>(w > 0 ? w : 64, h > 0 ? h : 64, frames));
        };
    }
};

struct MissingCase {
    const char* name;
    const char16_t* path;
};

class MissingPictureTest : public HeadlessTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingPictureTest, AMissingPictureFailsTheHeroinesLoading)
{
    MissingOne rig(GetParam().path);
    auto heroine = std::make_unique<TestHeroine>();
    heroine->owner = &rig.world;
    auto partner = std::make_unique<TestPartner>();
    partner->owner = &rig.world;
    // The partner is attached before loading, because loadAll has to load its pictures too; the
    // partner_help row relies on that.
    heroine->setPartner(std::move(partner));
    EXPECT_THROW(heroine->loadAll(), kolt::excp::FileNotFoundException);
}

INSTANTIATE_TEST_SUITE_P(Pictures, MissingPictureTest,
                         ::testing::Values(MissingCase{"shock_wave", Liberator::SHOCK_WAVE_IMAGE},
                                           MissingCase{"aura", Liberator::LIBERATION_AURA_IMAGE},
                                           MissingCase{"pose", TestHeroine::POSE_IMAGE},
                                           MissingCase{"skill_name", u"image/test/name_jd.kte"},
                                           MissingCase{"partner_help", u"image/test/help_u.kte"}),
                         RowName());

TEST(HeroineLoading, TheAuraIsASheetOfSixAndSharedPicturesAreReadOnce)
{
    // No picture has this path, so every read succeeds.
    MissingOne rig(u"none");
    TestHeroine first;
    first.owner = &rig.world;
    first.loadAll();
    IPicture* aura = rig.world.findTexture(kolt::KString(Liberator::LIBERATION_AURA_IMAGE));
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(aura->getCellWidth(), 128);
    EXPECT_EQ(aura->getCellHeight(), 128);
    EXPECT_EQ(aura->getFrameCount(), 6);
    ASSERT_NE(first.skillNameAnimations[Player::NAME_JU], nullptr);
    EXPECT_EQ(first.skillNameAnimations[Player::NAME_JU]->getPicture(),
              rig.world.findTexture(kolt::KString(u"image/test/name_ju.kte")));
    ASSERT_NE(first.waterGauge, nullptr);
    EXPECT_EQ(first.waterGauge->getMaximum(), Player::BREATH_FRAMES);
    // Marks where the second heroine's reads begin. The count below looks only past this point, as
    // the first one's read is expected.
    const size_t reads = rig.reads.size();
    TestHeroine second;
    second.owner = &rig.world;
    second.loadAll();
    const auto shock = std::count(rig.reads.begin() + static_cast<std::ptrdiff_t>(reads), rig.reads.end(),
                                  kolt::KString(Liberator::SHOCK_WAVE_IMAGE));
    EXPECT_EQ(shock, 0);
}

}  // namespace
}  // namespace morva::test
