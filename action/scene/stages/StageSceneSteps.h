#pragma once
#include <cstdint>

namespace morva::action {
class ActionScene;
}

// What the stage scenes' clear rules and boss events read and do, so each
// scene's rule reads as one line.
namespace morva::action::stages {

// The room the player is in.
int32_t currentRoom(const ActionScene& scene);
bool isInRoom(const ActionScene& scene, int32_t room);
// The world holds neither a boss nor a boss group: the boss has been beaten.
bool hasNoBoss(const ActionScene& scene);
// No enemy is left in the world's enemy lists.
bool hasNoEnemy(const ActionScene& scene);
int32_t playerX(const ActionScene& scene);
// The player's state word is exactly standing: walking, jumping or being
// hit does not count.
bool isPlayerStanding(const ActionScene& scene);
// Shuts the left side of a boss room for rows firstRow..9 of column 0: the
// graphic grid gets a wall, the collision grid solid ground, both logged so
// a restart opens the room again.
void closeLeftSide(ActionScene& scene, int32_t room, int32_t firstRow, int32_t graphicKind, int32_t graphicValue);
// Places the registered boss and starts its battle; without a boss (its
// class still to come) the world's box says so and no battle starts.
void startBoss(ActionScene& scene, int32_t x, int32_t y);

}  // namespace morva::action::stages
