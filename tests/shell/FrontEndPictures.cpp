/*
 * Fills the working folder with plain one-colour pictures under the names the front-end scenes
 * load, so those scenes can run on generated art. Each picture is made as a PNG, turned into its
 * container by the data generator's command, and the PNG is then removed. The save scenes' set
 * takes in the save panels' set; the stage-select set stands alone. All paths are relative, so the
 * working folder must be in place before the first picture is written.
 */
#include "tests/shell/FrontEndPictures.h"

#include "classlib/security/DataFileKey.h"
#include "platform/gfx/Image.h"
#include "tests/support/HeadlessDevice.h"
#include "tests/support/ImageFiles.h"
#include "tools/datagen/Commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace morva::test {

FrontEndPictures::FrontEndPictures()
{
    device_ = makeDevice(headless().graphicsBackend());
    // Done in the constructor, so the keys are registered before a test body writes or loads its
    // first picture.
    kolt::security::registerDataFileKeys();
}

void FrontEndPictures::writePicture(const std::string& path, int width, int height, uint32_t colour)
{
    platform::gfx::Image image(width, height);
    for (uint32_t& pixel : image.pixels) {
        pixel = colour;
    }
    // The suffix is added to the whole name, image/map.ksf.png for image/map.ksf, so the source
    // never has the name of its result.
    const std::string png = path + ".png";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const std::vector<uint8_t> bytes = makePng(image);
    writeBytes(png, std::string(bytes.begin(), bytes.end()));
    std::ostringstream log;
    // A failed ASSERT leaves only this function: the PNG stays in the folder and the caller goes
    // on with its next picture. Both streams are the same log, so the failure message holds
    // everything the command printed.
    ASSERT_EQ(datagen::runCommandLine({"picture", png, path}, log, log), 0) << log.str();
    std::filesystem::remove(png);
}

void FrontEndPictures::writeStageSelectPictures()
{
    writePicture("image/map.ksf", 40, 30, 0xFF204060u);
    writePicture("image/icon_ruzi.kte", 16, 16, 0xFFFF4040u);
    writePicture("image/icon_karen.kte", 16, 16, 0xFF4040FFu);
    writePicture("image/icon_stage.kte", 12, 12, 0xFFFFFF00u);
    writePicture("image/stage/stage_select_title_stage.kte", 200, 40, 0xFFFFFFFFu);
    writePicture("image/stage/stage_select_pause.kte", 300, 200, 0xFF303030u);
    writePicture("image/icon_pause.kte", 16, 16, 0xFFFFFFFFu);
    for (const char* name : {"navi", "sakazuno", "ex2", "ex3", "morva", "renis", "melmil", "irene", "blood",
                             "berferm", "arfild", "karen"}) {
        writePicture(std::string("image/stage/stage_select_exp_") + name + ".kte", 100, 60, 0xFF808080u);
    }
    // The spelling is mixed, EX1 beside Ex2, and has to stay as it is: where file names are
    // case-sensitive, a picture is found only under its exact name.
    for (const char* name : {"locus_Tr-EX1", "locus_Tr-Ex2", "locus_Stg3-EX3", "locus_Stg1-EX4", "locus_Tr-Stg1",
                             "locus_Stg1-Stg2", "locus_Stg2-Stg3", "locus_Stg3-Stg4", "locus_Stg4-Stg5",
                             "locus_Stg5-Stg6", "locus_Stg6-Stg7"}) {
        writePicture(std::string("image/stage/") + name + ".kte", 20, 20, 0xFFC0C0C0u);
    }
}

void FrontEndPictures::writeSavePanelPictures()
{
    // The stage-select set writes this name too, with the same size and colour, so a test that
    // uses both sets gets the same picture in either order.
    writePicture("image/icon_pause.kte", 16, 16, 0xFFFFFFFFu);
    writePicture("image/save/save_icon_ruzi.kte", 96, 96, 0xFFFF8080u);
    writePicture("image/save/save_icon_karen.kte", 96, 96, 0xFF8080FFu);
    writePicture("image/save/chapter.kte", 512, 32 * 9, 0xFF40A040u);
    writePicture("image/save/save_max_combo.kte", 96, 24, 0xFFA0A0A0u);
    writePicture("image/save/save_combo_num.kte", 32 * 10, 32, 0xFFE0E0E0u);
    writePicture("image/save/save_confirm_dialog_save.kte", 400, 200, 0xFF303030u);
    writePicture("image/save/save_confirm_dialog_load.kte", 400, 200, 0xFF303030u);
    for (const char* name : {"makimono_renge", "makimono_kyokuge", "makimono_huuge", "makimono_souge",
                             "makimono_tenge", "makimono_ange", "makimono_gekka", "makimono_dange", "amulet_wind",
                             "amulet_water", "amulet_earth", "amulet_fire", "amulet_angel", "kakera1", "kakera2",
                             "kakera3"}) {
        writePicture(std::string("image/action/item/") + name + ".kte", 16, 16, 0xFFC08040u);
    }
}

void FrontEndPictures::writeSaveScenePictures()
{
    writeSavePanelPictures();
    writePicture("image/save/save_background_save.ksf", 40, 30, 0xFF102030u);
    writePicture("image/save/save_background_load.ksf", 40, 30, 0xFF302010u);
    writePicture("image/save/save_area.kte", 400, 2 * 100, 0xFF406080u);
    writePicture("image/config_return.kte", 80, 2 * 30, 0xFF806040u);
}

}  // namespace morva::test
