#pragma once
#include "action/obj/CharaPictures.h"
#include "classlib/util/KString.h"

#include <cstdint>

namespace morva::action::obj {

// A character class whose common poses come from a table: the picture
// getters and loaders are filled from it, so the class gives the table and
// loads only what it has besides (its attack poses, its effects). A sheet
// takes its top-left pixel as see-through as the character's sheets do; a
// single picture as the class says. `Base` is the character class built on
// (a plain character, an enemy or a boss base), made from one number (its
// kind or its level), or a partner, made from nothing.
template <typename Base>
class PicturedPoses : public Base {
public:
    PicturedPoses(int32_t baseArgument, const CharaPictures& pictures, bool wholePicturesSeeThrough)
        : Base(baseArgument), pictures_(pictures), wholePicturesSeeThrough_(wholePicturesSeeThrough)
    {
    }
    // Over a base made from nothing (a partner).
    PicturedPoses(const CharaPictures& pictures, bool wholePicturesSeeThrough)
        : pictures_(pictures), wholePicturesSeeThrough_(wholePicturesSeeThrough)
    {
    }

    const char16_t* getStandImage() override { return pictures_.stand.path; }
    const char16_t* getWalkImage() override { return pictures_.walk.path; }
    const char16_t* getJumpUpImage() override { return pictures_.jumpUp.path; }
    const char16_t* getJumpDownImage() override { return pictures_.jumpDown.path; }
    const char16_t* getDamageImage() override { return pictures_.damage.path; }
    const char16_t* getDeadImage() override { return pictures_.dead.path; }
    const char16_t* getMagicImage() override { return pictures_.magic.path; }
    const char16_t* getAuraImage() override { return pictures_.aura; }
    void loadStandTexture() override { loadFile(pictures_.stand); }
    void loadWalkTexture() override { loadFile(pictures_.walk); }
    void loadJumpUpTexture() override { loadFile(pictures_.jumpUp); }
    void loadJumpDownTexture() override { loadFile(pictures_.jumpDown); }
    void loadDamageTexture() override { loadFile(pictures_.damage); }
    void loadDeadTexture() override { loadFile(pictures_.dead); }
    void loadMagicTexture() override { loadFile(pictures_.magic); }

protected:
    const CharaPictures& pictures() const { return pictures_; }
    // Reads and registers one picture file; nothing for an entry without a path.
    virtual void loadFile(const PictureFile& file)
    {
        if (file.path == nullptr) {
            return;
        }
        const bool sheet = file.cellWidth > 0 && file.cellHeight > 0;
        const bool keyed = sheet ? this->sheetsSeeThrough() : wholePicturesSeeThrough_;
        this->loadTexture(kolt::KString(file.path), file.cellWidth, file.cellHeight, file.frameCount, keyed);
    }

private:
    // A copy, so that a class may build its table from its profile as it is
    // made.
    CharaPictures pictures_;
    bool wholePicturesSeeThrough_;
};

}  // namespace morva::action::obj
