#pragma once

// The data the front-end scenes open, written below the working folder by
// the data generator's front-end command.
namespace morva::test {

// Everything the title menu reads: image/menu/ and its two sounds.
void writeMenuData();
// Everything the config scene reads: image/config*.kte, image/config.ksf
// and its test sound.
void writeConfigData();

}  // namespace morva::test
