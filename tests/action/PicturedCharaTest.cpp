/*
 * Tests PicturedChara through small enemies defined here, with a FakeWorld supplying the room and
 * the pictures. One test loads a picture table and runs the shared update for 300 frames, checking
 * that the enemy stays on the floor and turns at walls. The other makes the world lack a picture
 * and checks the message of the exception that loadAll() throws.
 */
#include "action/obj/ObjectSteps.h"
#include "action/obj/PicturedChara.h"
#include "tests/action/FakeWorld.h"

#include <gtest/gtest.h>

using namespace morva::action::obj;
using morva::test::FakeWorld;
using morva::test::roomFromArt;

namespace {

// The last number of an entry is its frame count. Entries left as {} have no picture: nothing is
// read for them and their animation stays null.
const CharaPictures SLIME_PICTURES{
    {u"image/enemy/slime_stand.kte", 64, 64, 4},
    {u"image/enemy/slime_walk.kte", 64, 64, 6},
    {},
    {},
    {u"image/enemy/slime_damage.kte"},
    {u"image/enemy/slime_dead.kte", 64, 64, 8},
    {},
    nullptr,
};

// An enemy as short as the shared machinery lets it be: a table of pictures,
// its numbers, and a walk that turns at walls.
class Slime : public PicturedChara {
public:
    Slime() : PicturedChara(KIND_ENEMY, SLIME_PICTURES)
    {
        hp = maxHp = 30;
        gravity = 5;
        bodyRect = {0, 0, -12, 12, -20, 19};
        footRect = {0, 0, -12, 12, 16, 20};
    }
    void preUpdate() override
    {
        // A wallColumn of 0 or more means a wall was met. The turn comes before walk(), so the
        // enemy already moves away in the same frame.
        if (wallColumn >= 0) {
            turns += 1;
            facingRight = !facingRight;
        }
        walk(facingRight ? 2 : -2);
    }
    void die() override { setFlags(MS_DEAD); }
    bool isDead() override { return has(MS_DEAD); }
    bool updateDeath() override { return true; }
    void selectGroundAttackAnimation() override {}
    void selectGroundSkillAnimation() override {}
    void selectAirAttackAnimation() override {}
    void selectAirSkillAnimation() override {}

    int32_t turns = 0;
};

TEST(PicturedCharaTest, LoadsItsTableAndWalksBetweenWalls)
{
    FakeWorld world;
    world.map = roomFromArt({"........", "........", "........", "#......#", "#......#", "########"});
    Slime slime;
    slime.owner = &world;
    slime.loadAll();
    // The table has four filled entries: stand, walk, damage and dead.
    EXPECT_EQ(world.reads.size(), 4U);
    ASSERT_NE(slime.walkAnimation, nullptr);
    EXPECT_EQ(slime.walkAnimation->getFrameCount(), 6);
    EXPECT_EQ(slime.jumpUpAnimation, nullptr);
    slime.x = 100;
    // The floor is row 5, whose top is at 5 * 32 = 160. The foot box reaches 20 below y, so at 140
    // the enemy stands on it and gravity must not move it.
    slime.y = 140;
    slime.facingRight = true;
    for (int i = 0; i < 300; ++i) {
        ObjectSteps::updateChara(slime);
        // The walls fill columns 0 and 7, leaving x from 32 to 7 * 32 = 224, and the body reaches
        // 12 to each side. ASSERT stops at the first frame that breaks this.
        ASSERT_GE(slime.x - 12, 32);
        ASSERT_LE(slime.x + 12, 224);
        ASSERT_EQ(slime.y, 140);
    }
    // At 2 pixels a frame the first wall is about 56 frames away and the crossing to the other
    // takes about 84, so 300 frames leave room for two turns.
    EXPECT_GE(slime.turns, 2);
    EXPECT_EQ(slime.animation, slime.walkAnimation.get());
}

}  // namespace

namespace {

TEST(PicturedCharaTest, AMissingPictureNamesItsPathUnlessThePathIsTooLongToName)
{
    static const std::u16string longPath(1024, u'a');
    struct Case {
        const char16_t* path;
        kolt::KString message;
    };
    // The second path has 1024 characters, and the exception must then carry an empty name.
    // longPath is static, so the pointer from c_str() stays valid.
    for (const Case& c : {Case{u"image/enemy/none.kte", u"image/enemy/none.kte"}, Case{longPath.c_str(), u""}}) {
        // A copy, so the shared table keeps its stand picture for the other test. It is declared
        // before chara and therefore outlives it.
        CharaPictures pictures = SLIME_PICTURES;
        pictures.stand.path = c.path;
        class Nameless : public PicturedChara {
        public:
            explicit Nameless(const CharaPictures& p) : PicturedChara(KIND_ENEMY, p) {}
            void die() override {}
            bool isDead() override { return false; }
            bool updateDeath() override { return true; }
            void selectGroundAttackAnimation() override {}
            void selectGroundSkillAnimation() override {}
            void selectAirAttackAnimation() override {}
            void selectAirSkillAnimation() override {}
            void preUpdate() override {}
        } chara(pictures);
        FakeWorld world;
        // The world must know the path as missing before loadAll() asks for it.
        world.missing.insert(c.path);
        chara.owner = &world;
        try {
            chara.loadAll();
            ADD_FAILURE() << "no exception";
        } catch (const kolt::excp::FileNotFoundException& e) {
            // The expected text comes from an exception built with the same name, so the test does
            // not depend on how the class words its message.
            EXPECT_EQ(e.getMessage(), kolt::excp::FileNotFoundException(c.message).getMessage());
        }
    }
}

}  // namespace
