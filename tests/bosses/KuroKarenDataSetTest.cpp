#include "action/obj/ObjectIds.h"
#include "action/obj/TexturePicture.h"
#include "action/obj/WorldFactories.h"
#include "classlib/security/DataFileKey.h"
#include "enemies/EnemyRegistry.h"
#include "enemies/bosses/KuroKaren.h"
#include "tests/action/FakeWorld.h"
#include "tests/support/HeadlessDevice.h"
#include "tests/support/ScratchFolder.h"
#include "tools/datagen/DataSet.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <typeinfo>

namespace morva::test {
namespace {

using namespace morva::action::obj;

// A world whose pictures are the files of the generated set, read through
// the game's own texture loader.
class KarenFileWorld : public FakeWorld {
public:
    explicit KarenFileWorld(platform::gfx::Device* device) : device_(device) {}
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

class KuroKarenDataSetTest : public ScratchFolder {
protected:
    KuroKarenDataSetTest()
    {
        kolt::security::registerDataFileKeys();
        datagen::DataSetOptions options;
        options.systemFont = false;
        options.only = [](std::string_view path) {
            return path.starts_with("image/action/karen/") || path.starts_with("image/action/common/");
        };
        datagen::generateDataSet(".", options);
    }
};

// The boss registry makes her, and over the generated set she reads every
// picture she names, cut as her sheets say.
TEST_F(KuroKarenDataSetTest, TheRegistryMakesKuroKarenWhoLoadsEveryPictureOfTheGeneratedSet)
{
    WorldFactories factories;
    enemy::registerBosses(factories);
    const auto maker = factories.bosses.find(BOSS_KURO_KAREN);
    ASSERT_NE(maker, factories.bosses.end());
    BossBuild built = maker->second(LEVEL_NORMAL);
    ASSERT_NE(built.boss, nullptr);
    ASSERT_EQ(typeid(*built.boss), typeid(KuroKaren));

    const auto device = makeDevice(headless().graphicsBackend());
    KarenFileWorld world(device.get());
    auto& karen = static_cast<KuroKaren&>(*built.boss);
    karen.owner = &world;
    ASSERT_NO_THROW(karen.loadAll());
    struct Sheet {
        const char16_t* path;
        int32_t cellWidth;
        int32_t cellHeight;
        int32_t frames;
    };
    using namespace kuro_karen_pictures;
    for (const Sheet& sheet :
         {Sheet{STAND, 128, 128, 2}, Sheet{SKILL, 128, 128, 8}, Sheet{ATTACK, 128, 128, 2}, Sheet{DEAD, 128, 128, -1},
          Sheet{PLASMA_FIRE_SPARK, 64, 64, 16}, Sheet{PLASMA_EARTH_SPARK, 64, 64, 16}, Sheet{FIRE, 32, 32, 8},
          Sheet{FIRE_WHEEL, 32, 32, 100}, Sheet{WIND, 128, 128, 3}, Sheet{RAIKOUHA, 64, 64, 32}}) {
        const std::string name = kolt::KString(sheet.path).toUtf8();
        IPicture* picture = world.findTexture(kolt::KString(sheet.path));
        ASSERT_NE(picture, nullptr) << name;
        EXPECT_EQ(picture->getCellWidth(), sheet.cellWidth) << name;
        EXPECT_EQ(picture->getCellHeight(), sheet.cellHeight) << name;
        EXPECT_EQ(picture->getFrameCount(), sheet.frames) << name;
    }
    for (const Animation* record :
         {karen.standAnimation.get(), karen.magicAnimation.get(), karen.attackAnimation.get(),
          karen.deadAnimation.get(), karen.plasmaFireSpark.get(), karen.plasmaEarthSpark.get(),
          karen.windSlashSpark.get(), karen.fireAnimation.get(), karen.fireWheelAnimation.get(),
          karen.windAnimation.get(), karen.raikouhaAnimation.get()}) {
        ASSERT_NE(record, nullptr);
        EXPECT_NE(record->getPicture(), nullptr);
    }
    EXPECT_NE(karen.flareTexture, nullptr);
    EXPECT_EQ(karen.flareTexture, world.findTexture(kolt::KString(FLARE)));
    EXPECT_NE(karen.lazerTexture, nullptr);
    EXPECT_EQ(karen.lazerTexture, world.findTexture(kolt::KString(LAZER)));
    for (const auto& box : headless().boxRecorder().records()) {
        ADD_FAILURE() << kolt::KString(box.request.caption).toUtf8() << ": " << kolt::KString(box.request.text).toUtf8();
    }
}

}  // namespace
}  // namespace morva::test
