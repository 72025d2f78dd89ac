#include "action/obj/TexturePicture.h"
#include "action/obj/WorldFactories.h"
#include "action/obj/enemy/Enemy.h"
#include "classlib/security/DataFileKey.h"
#include "enemies/EnemyRegistry.h"
#include "shell/config/DifficultyLevel.h"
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
class FileWorld : public FakeWorld {
public:
    explicit FileWorld(platform::gfx::Device* device) : device_(device) {}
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

// Every class the registry makes reads every picture it names from the
// generated set, cut as its sheets say; its poses all find their pictures.
class EnemyDataSetTest : public ScratchFolder {
protected:
    EnemyDataSetTest()
    {
        kolt::security::registerDataFileKeys();
        datagen::DataSetOptions options;
        options.systemFont = false;
        options.only = [](std::string_view path) { return path.starts_with("image/action/"); };
        datagen::generateDataSet(".", options);
    }
};

TEST_F(EnemyDataSetTest, EveryRegisteredClassLoadsAllItsPictures)
{
    const auto device = makeDevice(headless().graphicsBackend());
    WorldFactories factories;
    enemy::registerEnemies(factories);
    for (const auto& [id, maker] : factories.enemies) {
        SCOPED_TRACE(id);
        FileWorld world(device.get());
        std::unique_ptr<enemy::Enemy> made = maker(LEVEL_NORMAL);
        made->owner = &world;
        ASSERT_NO_THROW(made->loadAll()) << typeid(*made).name();
        made->loadAnimations();
        for (const char16_t* path : {made->getStandImage(), made->getWalkImage(), made->getJumpUpImage(),
                                     made->getJumpDownImage(), made->getDamageImage(), made->getDeadImage(),
                                     made->getAttackImage()}) {
            if (path != nullptr) {
                EXPECT_NE(world.findTexture(kolt::KString(path)), nullptr) << kolt::KString(path).toUtf8();
            }
        }
        EXPECT_NE(made->standAnimation, nullptr);
    }
    for (const auto& box : headless().boxRecorder().records()) {
        ADD_FAILURE() << kolt::KString(box.request.caption).toUtf8() << ": " << kolt::KString(box.request.text).toUtf8();
    }
}

}  // namespace
}  // namespace morva::test
