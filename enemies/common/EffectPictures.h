#pragma once
#include "action/obj/Animation.h"
#include "action/obj/CharaPictures.h"
#include "action/obj/IPicture.h"

#include <memory>
#include <vector>

namespace morva::action::obj {
class IObjectWorld;
}

namespace morva::action::obj::enemy {

// A class's effect pictures kept by the class itself rather than the
// world's texture map (the story bosses'): read when loaded, deleted with it.
class OwnedPictures {
public:
    // Reads the file (its top-left pixel see-through unless told otherwise),
    // cut as the file says; null without a world. FileNotFoundException with
    // the path when it cannot be read.
    IPicture* read(IObjectWorld* owner, const PictureFile& file, bool seeThrough = true);
    void clear() { pictures_.clear(); }

private:
    std::vector<std::unique_ptr<IPicture>> pictures_;
};

// Reads the file and registers it in the world's texture map; the picture
// registered under the path (a copy of one already there is dropped).
IPicture* registerPicture(IObjectWorld* owner, const PictureFile& file, bool seeThrough = true);
// The picture registered under the path, or null.
IPicture* registeredPicture(IObjectWorld* owner, const char16_t* path);
// A record over the picture registered under the path; null without a world.
std::unique_ptr<Animation> registeredRecord(IObjectWorld* owner, const char16_t* path);

}  // namespace morva::action::obj::enemy
