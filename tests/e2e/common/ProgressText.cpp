#include "tests/e2e/common/ProgressText.h"

#include "records/data/PlayerData.h"

#include <sstream>

namespace morva::test {

std::string progressText(const action::data::PlayerData& p)
{
    std::ostringstream out;
    const auto line = [&out](const char* name, auto value) { out << name << '=' << value << '\n'; };
    line("RuziSkillN", p.RuziSkillN);
    line("RuziSkillF", p.RuziSkillF);
    line("RuziSkillU", p.RuziSkillU);
    line("RuziSkillD", p.RuziSkillD);
    line("RuziSkillJN", p.RuziSkillJN);
    line("RuziSkillJF", p.RuziSkillJF);
    line("RuziSkillJU", p.RuziSkillJU);
    line("RuziSkillJD", p.RuziSkillJD);
    line("TraningStage", p.TraningStage);
    line("StageEx1", p.StageEx1);
    line("StageEx2", p.StageEx2);
    line("StageEx3", p.StageEx3);
    line("StageEx4", p.StageEx4);
    line("Stage1", p.Stage1);
    line("Stage2", p.Stage2);
    line("Stage3", p.Stage3);
    line("Stage4", p.Stage4);
    line("Stage5", p.Stage5);
    line("Stage6", p.Stage6);
    line("Stage7", p.Stage7);
    line("NowStage", p.NowStage);
    line("FireAmulet", p.FireAmulet);
    line("WaterAmulet", p.WaterAmulet);
    line("EarthAmulet", p.EarthAmulet);
    line("WindAmulet", p.WindAmulet);
    line("AngelAmulet", p.AngelAmulet);
    line("Kakera1", p.Kakera1);
    line("Kakera2", p.Kakera2);
    line("Kakera3", p.Kakera3);
    line("PlayerKind", p.PlayerKind);
    line("Spare", p.Spare);
    line("MaxCombo", p.MaxCombo);
    out << "otherItemCodes=";
    for (int32_t code : p.otherItemCodes) {
        out << code << ' ';
    }
    out << '\n';
    return out.str();
}

}  // namespace morva::test
