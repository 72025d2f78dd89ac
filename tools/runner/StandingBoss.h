#pragma once

namespace morva::action {
class ActionScene;
}
namespace morva::action::obj {
class Boss;
class ObjectManager;
}  // namespace morva::action::obj

namespace morva::runner {

// The boss of a running stage while it stands in the fight: in the world,
// among the active foes, and not yet beaten; null otherwise.
action::obj::Boss* standingBoss(const action::obj::ObjectManager& world);
action::obj::Boss* standingBoss(const action::ActionScene& stage);

}  // namespace morva::runner
