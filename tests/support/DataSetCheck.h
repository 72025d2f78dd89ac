#pragma once
#include "platform/gfx/Device.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// Reads a generated data set back through the game's own readers.
namespace morva::test {

// Checks, with gtest assertions, that every manifest path `only` accepts lies
// below `root` with its exact case (each folder's listing holds the name),
// that pictures decode at their size and cut into their cells, and that
// sounds, scripts and stage lists open through the game's readers. `root`
// must be the working folder, as the game reads relative paths. Returns how
// many paths it checked.
size_t checkDataSet(const std::filesystem::path& root, platform::gfx::Device& device,
                    const std::function<bool(std::string_view)>& only = {});

}  // namespace morva::test
