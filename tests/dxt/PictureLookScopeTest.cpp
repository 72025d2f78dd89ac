// Within a stage's load one look at a picture file serves every read of it;
// outside it every read looks afresh, so a file changed on disk is read anew.
#include "classlib/dxt/material/PictureCache.h"
#include "classlib/dxt/material/PictureLookScope.h"
#include "classlib/dxt/material/Surface.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/excp/FileNotFoundException.h"
#include "tests/dxt/TextureFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>

using kolt::KString;
using kolt::dxt::material::PictureCache;
using kolt::dxt::material::PictureLookScope;
using kolt::dxt::material::Surface;
using kolt::dxt::material::Texture;
using platform::gfx::Image;

namespace {

using morva::test::gradient;

// A look that counts how often it was taken.
int looksTaken = 0;
platform::files::FoundFile countedLook(std::u16string_view path)
{
    ++looksTaken;
    return platform::files::findFile(path);
}

class PictureLookScopeTest : public morva::test::TextureFixture {
protected:
    PictureLookScopeTest()
    {
        PictureCache::resetCounts();
        looksTaken = 0;
    }

    // The file rewritten with another picture, at another time (the size
    // alone may not tell).
    void rewrite(const std::string& name, const Image& picture)
    {
        const auto before = std::filesystem::last_write_time(root() / name);
        writePicture(name, picture);
        std::filesystem::last_write_time(root() / name, before + std::chrono::seconds(2));
    }

    // What a read of the path raises, by its message; nothing when it reads.
    std::optional<std::string> failureOf(const char16_t* path)
    {
        Texture texture;
        try {
            texture.read(KString(path), device());
        } catch (const kolt::excp::FileNotFoundException& missing) {
            EXPECT_FALSE(texture.getTexture()) << "a failed read leaves the texture empty";
            return missing.getMessage().toUtf8();
        }
        return std::nullopt;
    }
};

// Scopes nest: the looks last until the outermost one closes, and a look
// outside any scope is taken every time.
TEST_F(PictureLookScopeTest, AScopeLooksAtAPathOnceUntilItsOutermostCloses)
{
    writePicture("image/a.kte", gradient(4, 4));
    {
        const PictureLookScope outer;
        EXPECT_TRUE(PictureLookScope::isOpen());
        const platform::files::FoundFile first = PictureLookScope::find(u"image/a.kte", &countedLook);
        {
            const PictureLookScope inner;
            PictureLookScope::find(u"image/a.kte", &countedLook);
        }
        const platform::files::FoundFile again = PictureLookScope::find(u"image/a.kte", &countedLook);
        EXPECT_EQ(looksTaken, 1);
        ASSERT_TRUE(first.attributes && again.attributes);
        EXPECT_EQ(again.native, first.native);
        EXPECT_EQ(again.attributes->inode, first.attributes->inode);
        // Another spelling of the file is a path of its own.
        PictureLookScope::find(u"image\\A.kte", &countedLook);
        EXPECT_EQ(looksTaken, 2);
    }
    EXPECT_FALSE(PictureLookScope::isOpen());
    PictureLookScope::find(u"image/a.kte", &countedLook);
    PictureLookScope::find(u"image/a.kte", &countedLook);
    EXPECT_EQ(looksTaken, 4);
    const PictureLookScope reopened;
    PictureLookScope::find(u"image/a.kte", &countedLook);
    EXPECT_EQ(looksTaken, 5) << "a new scope takes its own looks";
}

// A scope is the calling thread's: another thread's finds look afresh.
TEST_F(PictureLookScopeTest, AScopeServesOnlyItsOwnThread)
{
    writePicture("image/a.kte", gradient(4, 4));
    const PictureLookScope looks;
    PictureLookScope::find(u"image/a.kte", &countedLook);
    bool openThere = true;
    std::thread other([&] {
        openThere = PictureLookScope::isOpen();
        PictureLookScope::find(u"image/a.kte", &countedLook);
    });
    other.join();
    EXPECT_FALSE(openThere);
    EXPECT_EQ(looksTaken, 2);
}

// A file changed on disk within the scope: textures and surfaces read in
// it keep the pixels of the file as first looked at (one decode, one
// buffer); once the scope has closed the next read sees the new file.
TEST_F(PictureLookScopeTest, WithinAScopeReadsShareTheFirstLookAfterItAChangeIsReadAnew)
{
    writePicture("image/tiles.kte", gradient(8, 6));
    writePicture("image/back.ksf", gradient(12, 9));
    Texture first, second, afterwards;
    Surface back, backAgain, backAfterwards;
    {
        const PictureLookScope looks;
        ASSERT_TRUE(first.read(KString(u"image/tiles.kte"), device()));
        ASSERT_TRUE(back.read(KString(u"image/back.ksf"), device()));
        rewrite("image/tiles.kte", gradient(5, 7));
        rewrite("image/back.ksf", gradient(3, 3));
        ASSERT_TRUE(second.readCells(KString(u"image/tiles.kte"), device(), 4, 3));
        ASSERT_TRUE(backAgain.read(KString(u"image/back.ksf"), device()));
        EXPECT_EQ(PictureCache::decodeCount(), 2);
        EXPECT_EQ(&std::as_const(*second.getTexture()).pixels(), &std::as_const(*first.getTexture()).pixels());
        EXPECT_EQ(pixelsOf(*second.getTexture()), gradient(8, 6));
        EXPECT_EQ(&std::as_const(*backAgain.getSurface()).pixels(), &std::as_const(*back.getSurface()).pixels());
    }
    ASSERT_TRUE(afterwards.read(KString(u"image/tiles.kte"), device()));
    ASSERT_TRUE(backAfterwards.read(KString(u"image/back.ksf"), device()));
    EXPECT_EQ(PictureCache::decodeCount(), 4);
    EXPECT_EQ(pixelsOf(*afterwards.getTexture()), gradient(5, 7));
    EXPECT_EQ(backAfterwards.getWidth(), 3);
    EXPECT_EQ(pixelsOf(*first.getTexture()), gradient(8, 6));
}

// A file that goes within the scope: while its pixels are held a read
// still shares them; once nothing holds them the read that must decode it
// fails as the read of a file gone since its look always has, with the
// file not found, and leaves the texture empty. A file that was missing is
// looked for again at every read.
TEST_F(PictureLookScopeTest, AFileThatGoesWithinAScopeFailsWhenItIsActuallyRead)
{
    writePicture("image/gone.kte", gradient(6, 4));
    writePicture("image/other.kte", gradient(3, 3));
    const PictureLookScope looks;
    {
        Texture held;
        ASSERT_TRUE(held.read(KString(u"image/gone.kte"), device()));
        std::filesystem::remove(root() / "image/gone.kte");
        Texture shared;
        ASSERT_TRUE(shared.read(KString(u"image/gone.kte"), device()));
        EXPECT_EQ(pixelsOf(*shared.getTexture()), gradient(6, 4));
    }
    // Another file decoded since, so no decode of the one gone is kept.
    Texture other;
    ASSERT_TRUE(other.read(KString(u"image/other.kte"), device()));
    for (int read = 0; read < 2; ++read) {
        const std::optional<std::string> failure = failureOf(u"image/gone.kte");
        ASSERT_TRUE(failure);
        EXPECT_TRUE(failure->ends_with("image/gone.kte")) << *failure;
    }
    EXPECT_EQ(PictureCache::decodeCount(), 2);

    EXPECT_TRUE(failureOf(u"image/late.kte"));
    writePicture("image/late.kte", gradient(2, 2));
    EXPECT_EQ(failureOf(u"image/late.kte"), std::nullopt) << "a file that came is found";
}

}  // namespace
