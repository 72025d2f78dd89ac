#pragma once
#include <cstdint>
#include <vector>

namespace morva::datagen {

// A rectangle about a character's reference point as the enemy classes give
// it facing left: its centre's offset, then its extent either side.
struct BodyRect {
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;

    bool operator==(const BodyRect&) const = default;
};

// The body of an enemy class as its room holds it: where it can be hit and
// pushed, where its feet are, and whether it falls to the ground it is
// placed over (the flyers, the turrets and the needle strips stay where
// they are put), and whether it ambushes: rises out of the ground under her
// (the mud men) or strikes from afar as soon as she is in sight (the
// flowers, the magicians, the turrets).
struct EnemyBody {
    int32_t id = 0;
    BodyRect body;
    BodyRect foot;
    bool falls = true;
    bool ambushes = false;
};

// The bodies of every enemy id a room or a stage places; null for others.
const EnemyBody* enemyBody(int32_t id);
const std::vector<EnemyBody>& enemyBodies();

// The spirit units an enemy of `id` releases when beaten, all its spirits
// together, as its class releases them (0 for an id with no class).
int32_t enemySpirit(int32_t id);

}  // namespace morva::datagen
