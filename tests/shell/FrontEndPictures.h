#pragma once
#include "platform/gfx/Device.h"
#include "tests/support/ScratchFolder.h"

#include <memory>
#include <string>

namespace morva::test {

// A working folder with a headless device and the pictures of the
// stage-select map and of the save and load scenes, made by the data
// generator's picture command.
class FrontEndPictures : public ScratchFolder {
protected:
    FrontEndPictures();

    platform::gfx::Device* device() { return device_.get(); }

    // A container of a plain picture of one colour at the relative path.
    static void writePicture(const std::string& path, int width, int height, uint32_t colour);
    // Every picture SelectStageData reads.
    static void writeStageSelectPictures();
    // Every picture a save-slot panel and the confirmation dialog read.
    static void writeSavePanelPictures();
    // Every picture the save and load scenes read, the panels' included.
    static void writeSaveScenePictures();

private:
    std::unique_ptr<platform::gfx::Device> device_;
};

}  // namespace morva::test
