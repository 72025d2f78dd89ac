#pragma once
#include <initializer_list>
#include <string_view>

namespace morva::fuzz {

class FuzzWorld;

// Small stand-ins for the data set's pictures and sounds whose paths start
// with one of `prefixes`, written once into the fuzz world: every picture in
// its file's form (a container for ".kte" and ".ksf"), 16 x 16 unless it is
// cut into cells, every sound a short tone. Scripts, talks and stage lists name these files, and
// stand-ins keep each input cheap while the names still resolve.
void provideStandIns(FuzzWorld& world, std::initializer_list<std::string_view> prefixes);

}  // namespace morva::fuzz
