#pragma once
#include "tools/datagen/DataSetManifest.h"

#include <string>
#include <string_view>
#include <vector>

namespace morva::datagen {
class Lettering;
}

namespace morva::test {

// The generated pictures whose words a player reads to find their way: every
// choice of the title menu, the pause panels, the save and load scenes and
// their questions, the config scene, the map's explanations, the banners and
// the combo counter's word.
const std::vector<std::string_view>& picturesAPlayerReads();

// What is wrong with the words of one picture drawn with the lettering: a
// text outside the area it was given, outside the picture or across the two
// states of a two-state picture, or none at all where `mustHaveWords`. Empty
// when all is well.
std::vector<std::string> wordFaults(const datagen::PictureEntry& entry, datagen::Lettering& lettering,
                                    bool mustHaveWords);

const datagen::PictureEntry& pictureEntry(std::string_view path);

}  // namespace morva::test
