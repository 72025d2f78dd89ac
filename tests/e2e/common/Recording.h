#pragma once
#include "tools/replay/Recording.h"

#include <string>

namespace morva::test {

using replay::Recording;
using replay::TraceLine;

// Where the chain's files lie in the source tree: tests/e2e/chain, and
// tests/e2e/chain/<name>.
std::string chainFolder();
std::string chainPath(const std::string& name);
// Whether the run records (MORVA_RECORD set): it writes its files instead of
// comparing with them.
bool recording();

}  // namespace morva::test
