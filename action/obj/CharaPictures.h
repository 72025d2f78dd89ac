#pragma once
#include <cstdint>

namespace morva::action::obj {

// One picture file of a character and how it is cut.
struct PictureFile {
    const char16_t* path = nullptr;  // null: the character has no such picture
    int32_t cellWidth = 0;           // 0: the whole picture is one cell
    int32_t cellHeight = 0;
    int32_t frameCount = -1;
};

// The pictures of a character's common poses, as most character classes
// name them: a constant table per class.
struct CharaPictures {
    PictureFile stand;
    PictureFile walk;
    PictureFile jumpUp;
    PictureFile jumpDown;
    PictureFile damage;
    PictureFile dead;
    PictureFile magic;
    const char16_t* aura = nullptr;  // an aura sheet of the standard cells
};

// The poses of a character that stands, walks and jumps in one picture, is
// hurt and struck down in a second and casts in a third; no aura.
constexpr CharaPictures threePicturePoses(const PictureFile& body, const PictureFile& hurt, const PictureFile& magic)
{
    CharaPictures poses;
    poses.stand = body;
    poses.walk = body;
    poses.jumpUp = body;
    poses.jumpDown = body;
    poses.damage = hurt;
    poses.dead = hurt;
    poses.magic = magic;
    return poses;
}

}  // namespace morva::action::obj
