/*
 * Checks that a data set written by the generator can be loaded by three partners through the real
 * texture and sound classes. The fixture's constructor writes the files before the test body
 * starts. The body builds a fresh rig per partner, hooks the drawing device and one shared sound
 * manager into its world, and loads. Exceptions, empty records and message boxes noted by the
 * headless device all become test failures.
 */
#include "action/obj/ObjectIds.h"
#include "action/obj/TexturePicture.h"
#include "classlib/security/DataFileKey.h"
#include "classlib/sound/SoundManager.h"
#include "player/PlayerRegistry.h"
#include "player/partners/Partner.h"
#include "tests/player/PlayerRig.h"
#include "tests/support/HeadlessDevice.h"
#include "tests/support/ScratchFolder.h"
#include "tools/datagen/DataSet.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace morva::test {
namespace {

using namespace morva::action::obj;

// The pictures and sounds of the action stages, as the data generator
// writes them, read by each partner of the program through the game's own
// texture loader and sound cache: nothing is missing, no box comes up.
class PartnerDataSetTest : public ScratchFolder {
protected:
    PartnerDataSetTest()
    {
        kolt::security::registerDataFileKeys();
        datagen::DataSetOptions options;
        options.systemFont = false;
        // The folders the partners read from, and their hit sounds.
        options.only = [](std::string_view path) {
            for (std::string_view folder : {"ruzi/", "karen/", "common/", "berferm/", "renis/", "blood/", "irene/",
                                            "melmil/"}) {
                // "image/action/" is 13 characters long, so substr(13) leaves the part from the
                // folder name on. The prefix test has to come first: substr throws when the path
                // is shorter than 13.
                if (path.starts_with("image/action/") && path.substr(13).starts_with(folder)) {
                    return true;
                }
            }
            return path == "sound/zan4.wav" || path == "sound/dageki.wav";
        };
        datagen::generateDataSet(".", options);
    }
};

TEST_F(PartnerDataSetTest, EachPartnerLoadsEveryPictureAndSoundOfTheGeneratedSet)
{
    const auto device = makeDevice(headless().graphicsBackend());
    kolt::sound::SoundManager sounds;
    ASSERT_TRUE(sounds.createAudio(nullptr));
    platform::gfx::Device* drawing = device.get();
    for (int32_t code : {PARTNER_RUZI, PARTNER_KAREN, PARTNER_ARMNADA}) {
        SCOPED_TRACE(code);
        PlayerRig rig(false);
        registerPartners(rig.factories);
        rig.world.soundManager = &sounds;
        // The reader holds the device as a plain pointer, which works because the device is
        // declared outside the loop and outlives the rigs.
        rig.world.pictureReader = [drawing](const kolt::KString& path, int32_t w, int32_t h, int32_t frames) {
            return std::unique_ptr<IPicture>(TexturePicture::read(drawing, path, w, h, frames));
        };
        rig.world.getPartner(code);
        auto* partner = dynamic_cast<help::Partner*>(rig.heroine->getPartner());
        ASSERT_NE(partner, nullptr);
        EXPECT_NO_THROW(partner->loadAll());
        EXPECT_NO_THROW(partner->loadSounds());
        for (const Animation* help : {partner->helpNeutralAnimation.get(), partner->helpForwardAnimation.get(),
                                      partner->helpUpAnimation.get(), partner->helpDownAnimation.get()}) {
            ASSERT_NE(help, nullptr);
            EXPECT_GT(help->getFrameCount(), 1);
        }
        EXPECT_NE(partner->pose(CharaObject::POSE_STAND), nullptr);
    }
    // A load problem reported by a message box throws nothing, so the recorded boxes are turned
    // into failures that quote their caption and text.
    for (const auto& box : headless().boxRecorder().records()) {
        ADD_FAILURE() << kolt::KString(box.request.caption).toUtf8() << ": " << kolt::KString(box.request.text).toUtf8();
    }
}

}  // namespace
}  // namespace morva::test
