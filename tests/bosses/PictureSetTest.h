#pragma once
#include "action/obj/IPicture.h"
#include "action/obj/TexturePicture.h"
#include "classlib/security/DataFileKey.h"
#include "classlib/util/KString.h"
#include "tests/action/FakeWorld.h"
#include "tests/support/ScratchFolder.h"
#include "tools/datagen/DataSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace morva::test {

// A world whose pictures are the files of the generated set, read through
// the game's own texture loader.
class FileWorld : public FakeWorld {
public:
    explicit FileWorld(platform::gfx::Device* device) : device_(device) {}
    std::unique_ptr<action::obj::IPicture> readPicture(const kolt::KString& path, int32_t w, int32_t h,
                                                       int32_t frames) override
    {
        return action::obj::TexturePicture::read(device_, path, w, h, frames);
    }
    std::unique_ptr<action::obj::IPicture> readPlainPicture(const kolt::KString& path, int32_t w, int32_t h,
                                                            int32_t frames) override
    {
        return action::obj::TexturePicture::read(device_, path, w, h, frames, action::obj::TexturePicture::PLAIN);
    }

private:
    platform::gfx::Device* device_;
};

// A picture file as its loader cuts it.
struct Sheet {
    const char16_t* path;
    int32_t cellWidth;
    int32_t cellHeight;
    int32_t frames;
};

// The pictures of the generated set that `only` picks, written into the
// test's scratch folder (the whole set takes too long under the sanitizers).
class PictureSetTest : public ScratchFolder {
protected:
    explicit PictureSetTest(std::function<bool(std::string_view)> only)
    {
        kolt::security::registerDataFileKeys();
        datagen::DataSetOptions options;
        options.systemFont = false;
        options.only = std::move(only);
        datagen::generateDataSet(".", options);
    }

    // Every sheet was read into the world, cut as it says.
    static void expectSheets(FakeWorld& world, std::initializer_list<Sheet> sheets)
    {
        for (const Sheet& sheet : sheets) {
            const std::string name = kolt::KString(sheet.path).toUtf8();
            action::obj::IPicture* picture = world.findTexture(kolt::KString(sheet.path));
            ASSERT_NE(picture, nullptr) << name;
            EXPECT_EQ(picture->getCellWidth(), sheet.cellWidth) << name;
            EXPECT_EQ(picture->getCellHeight(), sheet.cellHeight) << name;
            EXPECT_EQ(picture->getFrameCount(), sheet.frames) << name;
        }
    }

    // A box shown while loading is a failure of its own, with its text.
    void expectNoBox()
    {
        for (const auto& box : headless().boxRecorder().records()) {
            ADD_FAILURE() << kolt::KString(box.request.caption).toUtf8() << ": "
                          << kolt::KString(box.request.text).toUtf8();
        }
    }
};

}  // namespace morva::test
