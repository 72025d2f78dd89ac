#pragma once

namespace morva::action::stage::data {
class BoardData;
class TalkData;
}  // namespace morva::action::stage::data

namespace morva::action::obj {
class IPicture;
}

namespace morva::action {

// What the object manager and the stage data may do to the action scene
// that owns them: open the talk and sign-board windows (each sets its state
// bit), reset the chapter banners when the player changes rooms, feed the
// skill-name banner and hear the end of a scripted walk. The action scene
// implements it.
class SceneLink {
public:
    virtual ~SceneLink() = default;

    // The talk window takes the event (state 0, its faces) and the scene's
    // state gets ACTION_TALK.
    virtual void startTalk(stage::data::TalkData* talk) = 0;
    // The sign-board window opens the board at its first page and the
    // scene's state gets ACTION_BOARD.
    virtual void openBoard(stage::data::BoardData* board) = 0;
    // Whether the chapter start banner has a picture.
    virtual bool hasStartBanner() const = 0;
    // Hides the chapter start banner and the start logo.
    virtual void resetStartBanners() = 0;
    // The skill-name banner shows the picture (state 1, alpha 255); null
    // hides it (state 0).
    virtual void showSkillName(obj::IPicture* picture) = 0;
    virtual void onEventEnd() = 0;
};

}  // namespace morva::action
