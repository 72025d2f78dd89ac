#pragma once
#include "action/obj/CharaPictures.h"
#include "action/obj/PicturedPoses.h"
#include "player/partners/Partner.h"

namespace morva::action::obj::help {

// The help sheets of a partner, one for each direction of the help key.
struct HelpPictures {
    PictureFile neutral;
    PictureFile forward;
    PictureFile up;
    PictureFile down;
};

// A partner's pictures: the poses she comes and goes in and her help
// sheets; a constant table per partner.
struct PartnerPictures {
    CharaPictures poses;
    HelpPictures helps;
};

// The poses of a partner, who has no dead, magic or aura picture.
constexpr CharaPictures partnerPoses(const PictureFile& stand, const PictureFile& walk, const PictureFile& jumpUp,
                                     const PictureFile& jumpDown, const PictureFile& damage)
{
    CharaPictures poses;
    poses.stand = stand;
    poses.walk = walk;
    poses.jumpUp = jumpUp;
    poses.jumpDown = jumpDown;
    poses.damage = damage;
    return poses;
}

// A partner whose poses and help sheets come from a table, so a partner
// class gives only its table, its effects, its sounds and its helps. Every
// picture takes its top-left pixel as see-through and is read once: poses
// share a sheet, and the world may hold it from an earlier call.
class PicturedPartner : public PicturedPoses<Partner> {
public:
    explicit PicturedPartner(const PartnerPictures& pictures)
        : PicturedPoses<Partner>(pictures.poses, true), helps_(pictures.helps)
    {
    }

    const char16_t* getHelpNeutralImage() override { return helps_.neutral.path; }
    const char16_t* getHelpForwardImage() override { return helps_.forward.path; }
    const char16_t* getHelpUpImage() override { return helps_.up.path; }
    const char16_t* getHelpDownImage() override { return helps_.down.path; }
    void loadHelpNeutralTexture() override { loadFile(helps_.neutral); }
    void loadHelpForwardTexture() override { loadFile(helps_.forward); }
    void loadHelpUpTexture() override { loadFile(helps_.up); }
    void loadHelpDownTexture() override { loadFile(helps_.down); }

protected:
    void loadFile(const PictureFile& file) override
    {
        loadHelpSheet(file.path, file.cellWidth, file.cellHeight, file.frameCount);
    }

private:
    HelpPictures helps_;
};

}  // namespace morva::action::obj::help
