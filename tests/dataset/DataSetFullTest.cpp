#include "tests/support/DataSetCheck.h"
#include "tests/support/HeadlessDevice.h"
#include "tests/support/ScratchFolder.h"
#include "tools/datagen/Commands.h"
#include "tools/datagen/DataSetManifest.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class DataSetFull : public morva::test::ScratchFolder {};

// The whole set as the play command writes it, every file read back.
TEST_F(DataSetFull, EveryManifestFileReadsBack)
{
    std::ostringstream out, err;
    ASSERT_EQ(morva::datagen::runCommandLine({"generate", "--font", "pixel", "."}, out, err), 0) << err.str();
    const auto device = morva::test::makeDevice(headless().graphicsBackend());
    EXPECT_EQ(morva::test::checkDataSet(root(), *device), morva::datagen::manifestPaths().size());
}

}  // namespace
