/*
 * Reads effect pictures through the object world under two kinds of ownership. OwnedPictures keeps
 * what it reads and hands out plain pointers, while registerPicture gives the picture to the
 * world's texture map, where the last two functions look it up by path.
 */
#include "enemies/common/EffectPictures.h"

#include "action/obj/IObjectWorld.h"

namespace morva::action::obj::enemy {
namespace {

std::unique_ptr<IPicture> readFile(IObjectWorld& owner, const PictureFile& file, bool seeThrough)
{
    const kolt::KString path(file.path);
    return seeThrough ? owner.readPicture(path, file.cellWidth, file.cellHeight, file.frameCount)
                      : owner.readPlainPicture(path, file.cellWidth, file.cellHeight, file.frameCount);
}

}  // namespace

IPicture* OwnedPictures::read(IObjectWorld* owner, const PictureFile& file, bool seeThrough)
{
    if (owner == nullptr || file.path == nullptr) {
        return nullptr;
    }
    pictures_.push_back(readFile(*owner, file, seeThrough));
    // The pointer outlives growth of the vector, which moves only the owning pointers; it ends
    // with clear() or this object.
    return pictures_.back().get();
}

IPicture* registerPicture(IObjectWorld* owner, const PictureFile& file, bool seeThrough)
{
    if (owner == nullptr || file.path == nullptr) {
        return nullptr;
    }
    return owner->registerTexture(kolt::KString(file.path), readFile(*owner, file, seeThrough));
}

IPicture* registeredPicture(IObjectWorld* owner, const char16_t* path)
{
    return owner != nullptr && path != nullptr ? owner->findTexture(kolt::KString(path)) : nullptr;
}

std::unique_ptr<Animation> registeredRecord(IObjectWorld* owner, const char16_t* path)
{
    if (owner == nullptr) {
        return nullptr;
    }
    // A record is made whatever the lookup returns, so a non-null result does not prove that the
    // picture is registered.
    return std::make_unique<Animation>(owner->findTexture(kolt::KString(path)));
}

}  // namespace morva::action::obj::enemy
