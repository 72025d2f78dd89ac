#pragma once
#include "adventure/Picture.h"
#include "classlib/util/KString.h"

#include <map>
#include <memory>

namespace kolt::sound {
class ISound;
}

namespace kado::adv {

// The pictures and sounds a script names, loaded before it plays, by the
// file name as the script writes it (lower case).
struct SceneCaches {
    std::map<kolt::KString, std::unique_ptr<Picture>> faces;
    std::map<kolt::KString, std::unique_ptr<Picture>> charas;
    // The sound manager owns the sounds.
    std::map<kolt::KString, kolt::sound::ISound*> soundEffects;
    std::map<kolt::KString, kolt::sound::ISound*> music;

    // Sounds are forgotten, pictures deleted.
    void clear()
    {
        faces.clear();
        charas.clear();
        soundEffects.clear();
        music.clear();
    }
};

}  // namespace kado::adv
