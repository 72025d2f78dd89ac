#pragma once
#include "action/obj/CharaObject.h"
#include "action/obj/CharaPictures.h"

namespace morva::action::obj {

// A character whose common pictures come from a table: the picture getters
// and loaders are filled from it, so a character class gives only its table,
// its parameters and its behaviour (thinking, attacks, death).
class PicturedChara : public CharaObject {
public:
    PicturedChara(int32_t kind, const CharaPictures& pictures) : CharaObject(kind), pictures_(pictures) {}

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

    const CharaPictures& pictures() const { return pictures_; }

protected:
    // Reads and registers one picture file; nothing for a table entry without a path.
    void loadFile(const PictureFile& file)
    {
        if (file.path != nullptr) {
            loadTexture(kolt::KString(file.path), file.cellWidth, file.cellHeight, file.frameCount);
        }
    }

private:
    CharaPictures pictures_;
};

}  // namespace morva::action::obj
