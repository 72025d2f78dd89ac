/*
 * Makes the pieces the chapters are written with: a plan with its paths filled in but no rooms, a
 * talk that alternates between two sides, and a one-room arena already run through StageBuilder to
 * its finish.
 */
#include "tools/datagen/stages/PlanMakers.h"

#include "tools/datagen/stages/StageBuilder.h"

#include <utility>

namespace morva::datagen {

namespace {

const char16_t* const RUZI_FACE_1 = u"image\\talk\\ruzi1.kte";
const char16_t* const RUZI_FACE_2 = u"image\\talk\\ruzi2.kte";

}  // namespace

StagePlan stage(std::string list, std::string stem, std::string board, std::string talk)
{
    StagePlan plan;
    plan.listPath = std::move(list);
    plan.roomStem = std::move(stem);
    plan.boardPath = std::move(board);
    plan.talkPath = std::move(talk);
    return plan;
}

TalkSpec talkWith(int32_t id, int32_t room, const char16_t* face, std::vector<std::u16string> lines, bool once)
{
    TalkSpec talk;
    talk.id = id;
    talk.areaId = room;
    talk.deleteFlag = once;
    talk.playerFaces = {RUZI_FACE_1, RUZI_FACE_2};
    talk.enemyFaces = {face};
    for (size_t i = 0; i < lines.size(); ++i) {
        TalkMessageSpec message;
        message.playerSide = i % 2 == 1;
        message.faceNumber = message.playerSide && i % 4 == 3 ? 2 : 1;
        message.lines = {lines[i]};
        talk.messages.push_back(std::move(message));
    }
    return talk;
}

StagePlan arena(std::string list, std::string stem, int32_t columns, int32_t startX)
{
    StagePlan plan = stage(std::move(list), std::move(stem));
    // Set before finish(), which reads it to clear an edge wall the heroine's body would touch.
    plan.startX = startX;
    StageBuilder b(plan);
    b.add(1, columns);
    b.noEnemies({1});
    b.flat({1});
    b.bossRooms({1});
    b.finish();
    return plan;
}

}  // namespace morva::datagen
