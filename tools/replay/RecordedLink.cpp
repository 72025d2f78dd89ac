/*
 * Holds the chain of recorded links as a table and derives their file paths from it. The path
 * functions only join strings and leave it to their callers to see whether a file exists.
 */
#include "tools/replay/RecordedLink.h"

#include <stdexcept>

namespace morva::replay {

const std::vector<RecordedLink>& recordedLinks()
{
    // Static, so the references handed out by recordedLink() stay valid after it returns.
    static const std::vector<RecordedLink> links{
        {"normal", "1_new_game", nullptr},
        {"normal", "2_stage1", "1_new_game"},
        {"normal", "3_stage2", "2_stage1"},
        {"normal", "4_stage3", "3_stage2"},
        {"normal", "5_stage4", "4_stage3"},
        {"normal", "6_stage5", "5_stage4"},
        {"normal", "7_stage6", "6_stage5"},
        // The true ending's run parts from the normal one after chapter 5.
        {"true", "1_garden", "normal/6_stage5"},
        {"true", "2_ex2", "1_garden"},
        {"true", "3_ex3", "2_ex2"},
        {"true", "4_stage1", "3_ex3"},
        {"true", "5_ex4", "4_stage1"},
        {"true", "6_stage6", "5_ex4"},
        {"true", "7_stage7", "6_stage6"},
    };
    return links;
}

const RecordedLink& recordedLink(const std::string& run, const std::string& name)
{
    for (const RecordedLink& link : recordedLinks()) {
        if (run == link.run && name == link.name) {
            return link;
        }
    }
    throw std::invalid_argument("no link " + run + "/" + name + " in the chain");
}

std::string linkFiles(const std::string& chainFolder, const RecordedLink& link)
{
    return chainFolder + "/" + link.run + "/" + link.name;
}

std::string previousSave(const std::string& chainFolder, const RecordedLink& link)
{
    if (link.previous == nullptr) {
        return "";
    }
    const std::string previous = link.previous;
    // A slash means the name already carries its run: "normal/6_stage5" gives
    // <chainFolder>/normal/6_stage5.sav, while "1_garden" on a link of the run "true" gives
    // <chainFolder>/true/1_garden.sav.
    const bool otherRun = previous.find('/') != std::string::npos;
    return chainFolder + "/" + (otherRun ? previous : std::string(link.run) + "/" + previous) + ".sav";
}

}  // namespace morva::replay
