#pragma once

namespace morva::action {
class ActionScene;
}
namespace morva::action::obj {
class CharaObject;
class ObjectManager;
}  // namespace morva::action::obj

namespace morva::test {

// Takes the stage up again on the ledge below the way into `room`: rows 6
// to 9 of the right edge of the room before it, where a player who has come
// that far stands.
void restartBefore(action::ActionScene& stage, int room);

// The foes near the heroine (the boss aside) go down to one hit point, so
// that her first slash still kills them as in play.
void shortenFightsNear(action::obj::ObjectManager& world, const action::obj::CharaObject& me);

}  // namespace morva::test
