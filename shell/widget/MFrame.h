#pragma once
#include "classlib/dxt/DXFrame.h"

namespace morva::widget {

// The game's one window: the drawing frame with the game's icons and a black
// background. A close request from the player asks the quit question instead
// of closing at once, unless the game itself is quitting.
class MFrame : public kolt::dxt::DXFrame {
public:
    explicit MFrame(bool fullScreen);
    ~MFrame() override;

    // True when the game is quitting by itself; otherwise the close-dialog
    // manager decides: true closes now, false keeps the window while the
    // question is asked.
    bool windowClosing() override;
    void handleMessage(platform::Message message) override;

    // Set before the window is closed for a scene's quit: no question.
    void setForceClose(bool forceClose) { forceClose_ = forceClose; }
    bool isForceClose() const { return forceClose_; }

protected:
    // A signal ends the game as a scene's quit does: no question, and the
    // settings are written on the way out.
    void terminate() override;

private:
    bool forceClose_ = false;
};

}  // namespace morva::widget
