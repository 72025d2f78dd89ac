#include "tools/datagen/StageList.h"

#include "tools/datagen/MapFile.h"

namespace morva::datagen {

// A stage list is a line file like a map file, so it shares the encoding.
std::string encodeStageList(const std::vector<std::u16string>& mapPaths, bool recordForm)
{
    return encodeMapFile(mapPaths, recordForm);
}

}  // namespace morva::datagen
