#include "action/obj/ObjectIds.h"
#include "action/obj/TexturePicture.h"
#include "action/obj/WorldFactories.h"
#include "classlib/security/DataFileKey.h"
#include "enemies/EnemyRegistry.h"
#include "enemies/bosses/Grachia.h"
#include "tests/action/FakeWorld.h"
#include "tests/support/HeadlessDevice.h"
#include "tests/support/ScratchFolder.h"
#include "tools/datagen/DataSet.h"

#include <gtest/gtest.h>

#include <string_view>
#include <typeinfo>

namespace morva::test {
namespace {

using namespace morva::action::obj;

// A world whose pictures are the files of the generated set, read through
// the game's own texture loader.
class GrachiaFileWorld : public FakeWorld {
public:
    explicit GrachiaFileWorld(platform::gfx::Device* device) : device_(device) {}
    std::unique_ptr<IPicture> readPicture(const kolt::KString& path, int32_t w, int32_t h, int32_t frames) override
    {
        return TexturePicture::read(device_, path, w, h, frames);
    }
    std::unique_ptr<IPicture> readPlainPicture(const kolt::KString& path, int32_t w, int32_t h,
                                               int32_t frames) override
    {
        return TexturePicture::read(device_, path, w, h, frames, TexturePicture::PLAIN);
    }

private:
    platform::gfx::Device* device_;
};

class GrachiaDataSetTest : public ScratchFolder {
protected:
    GrachiaDataSetTest()
    {
        kolt::security::registerDataFileKeys();
        datagen::DataSetOptions options;
        options.systemFont = false;
        options.only = [](std::string_view path) {
            return path.starts_with("image/action/grachia/") || path.starts_with("image/action/arfild/") ||
                   path.starts_with("image/action/common/");
        };
        datagen::generateDataSet(".", options);
    }
};

// The boss registry makes her, and over the generated set she reads every
// picture she names, cut as her sheets say.
TEST_F(GrachiaDataSetTest, TheRegistryMakesGrachiaWhoLoadsEveryPictureOfTheGeneratedSet)
{
    WorldFactories factories;
    enemy::registerBosses(factories);
    const auto maker = factories.bosses.find(BOSS_GRACHIA);
    ASSERT_NE(maker, factories.bosses.end());
    BossBuild built = maker->second(LEVEL_HARD);
    ASSERT_NE(built.boss, nullptr);
    EXPECT_EQ(built.group, nullptr);
    ASSERT_EQ(typeid(*built.boss), typeid(Grachia));
    EXPECT_EQ(built.boss->level, LEVEL_HARD);

    const auto device = makeDevice(headless().graphicsBackend());
    GrachiaFileWorld world(device.get());
    auto& grachia = static_cast<Grachia&>(*built.boss);
    grachia.owner = &world;
    ASSERT_NO_THROW(grachia.loadAll());
    struct Sheet {
        const char16_t* path;
        int32_t cellWidth;
        int32_t cellHeight;
        int32_t frames;
    };
    using namespace grachia_pictures;
    for (const Sheet& sheet : {Sheet{STAND, 128, 128, 2}, Sheet{JUMP, 128, 128, 2}, Sheet{ATTACK, 128, 128, 2},
                               Sheet{MAGIC, 128, 128, 2}, Sheet{DAMAGE, 128, 128, -1},
                               Sheet{PLASMA_DARK_SPARK, 64, 64, 16}, Sheet{BAT, 32, 32, 6}}) {
        const std::string name = kolt::KString(sheet.path).toUtf8();
        IPicture* picture = world.findTexture(kolt::KString(sheet.path));
        ASSERT_NE(picture, nullptr) << name;
        EXPECT_EQ(picture->getCellWidth(), sheet.cellWidth) << name;
        EXPECT_EQ(picture->getCellHeight(), sheet.cellHeight) << name;
        EXPECT_EQ(picture->getFrameCount(), sheet.frames) << name;
    }
    for (const char16_t* single : {SLASH_DARK_SPARK, JEWEL_DEATH, SCYTHE, ALBTRAUM}) {
        IPicture* picture = world.findTexture(kolt::KString(single));
        ASSERT_NE(picture, nullptr) << kolt::KString(single).toUtf8();
        EXPECT_EQ(picture->getFrameCount(), -1) << kolt::KString(single).toUtf8();
    }
    for (const Animation* record : {grachia.standAnimation.get(), grachia.jumpUpAnimation.get(),
                                    grachia.attackAnimation.get(), grachia.magicAnimation.get(),
                                    grachia.damageAnimation.get(), grachia.slashDarkSpark.get(),
                                    grachia.plasmaDarkSpark.get(), grachia.albtraumAnimation.get()}) {
        ASSERT_NE(record, nullptr);
        EXPECT_NE(record->getPicture(), nullptr);
    }
    EXPECT_EQ(grachia.batTexture, world.findTexture(kolt::KString(BAT)));
    EXPECT_EQ(grachia.scytheTexture, world.findTexture(kolt::KString(SCYTHE)));
    EXPECT_EQ(grachia.jewelDeathTexture, world.findTexture(kolt::KString(JEWEL_DEATH)));
    for (const auto& box : headless().boxRecorder().records()) {
        ADD_FAILURE() << kolt::KString(box.request.caption).toUtf8() << ": " << kolt::KString(box.request.text).toUtf8();
    }
}

}  // namespace
}  // namespace morva::test
