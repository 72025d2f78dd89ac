#pragma once
#include <string>

namespace morva::action::data {
class PlayerData;
}

namespace morva::test {

// Every field of a progress record, one "name=value" a line, so that two
// records compare (and differ readably) as text.
std::string progressText(const action::data::PlayerData& progress);

}  // namespace morva::test
