#pragma once
#include "tools/datagen/StageLayouts.h"

#include <vector>

namespace morva::datagen {

// Each chapter's stage plans (its story stage and the arenas of its boss
// fights), one file a chapter, added in the order the game lists them.
void addTrainingPlans(std::vector<StagePlan>& plans);
// The herb garden and the three extra stages.
void addExtraPlans(std::vector<StagePlan>& plans);
void addChapter1Plans(std::vector<StagePlan>& plans);
void addChapter2Plans(std::vector<StagePlan>& plans);
void addChapter3Plans(std::vector<StagePlan>& plans);
void addChapter4Plans(std::vector<StagePlan>& plans);
void addChapter5Plans(std::vector<StagePlan>& plans);
void addChapter6Plans(std::vector<StagePlan>& plans);
void addChapter7Plans(std::vector<StagePlan>& plans);

}  // namespace morva::datagen
