#pragma once
#include "classlib/util/KString.h"
#include "player/hud/IParts.h"

namespace morva::action::cmp {

// A banner that fades in by fadeInStep a frame, holds for holdFrames, waits
// at full strength for the scene, and fades out by fadeOutStep a frame.
class AlphaParts : public IParts {
public:
    // The creator places x.
    AlphaParts(int y, int fadeInStep, int fadeOutStep, int holdFrames);

    // With a null path nothing; else the picture of the file, transparent.
    // FileNotFoundException with the path when there is no file.
    void create(platform::gfx::Device* device, const char16_t* path);
    // True only once the hold is over.
    bool update() override;

    int getFadeInStep() const { return fadeInStep_; }
    int getFadeOutStep() const { return fadeOutStep_; }
    int getHoldFrames() const { return holdFrames_; }

private:
    void fadeIn();
    void hold();
    void fadeOut();
    void setPictureAlpha(int alpha);

    int fadeInStep_;
    int fadeOutStep_;
    int holdFrames_;
};

}  // namespace morva::action::cmp
