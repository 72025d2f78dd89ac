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

}  // namespace morva::action::obj
