/*
 * Runs a conversation between two sides, with one portrait and one balloon each. layout() or
 * create() must come first, since start(), update(), draw() and restart() use the four parts
 * without a null check. Each update() moves the portraits, opens the balloon of a side that has
 * begun to speak, and lets showMessage() hand a message to its speaker. When the messages run out,
 * closeAll() sends both portraits away, and update() returns true once both are hidden.
 */
#include "action/cmp/TalkDisplay.h"

#include "action/stage/data/TalkData.h"

namespace morva::action::cmp {

const char16_t* const TalkDisplay::PLAYER_BALLOON_PATH = u"image\\action\\cmp\\spout_player.kte";
const char16_t* const TalkDisplay::ENEMY_BALLOON_PATH = u"image\\action\\cmp\\spout_enemy.kte";

namespace {

bool isIdle(const TalkPortrait& portrait)
{
    return portrait.getState() == TalkPortrait::STATE_HIDDEN || portrait.getState() == TalkPortrait::STATE_WAITING;
}

bool isSpeaking(const TalkPortrait& portrait) { return portrait.getState() == TalkPortrait::STATE_SPEAKING; }

}  // namespace

TalkDisplay::~TalkDisplay() = default;

void TalkDisplay::layout(int32_t width, int32_t height)
{
    // For a 1280 by 720 scene the portraits rest at (64, 120) and (724, 120), the balloon pictures
    // at (730, 410) and (30, 410), and each text 20 right of and 150 below its picture.
    playerDisplayer_ = std::make_unique<TalkPortrait>(true, width / 4 - 256, height / 6);
    enemyDisplayer_ = std::make_unique<TalkPortrait>(false, width * 3 / 4 - 236, height / 6);
    playerBalloon_ = std::make_unique<SpeechBalloon>(true, width - 550, height / 2 + 50, width - 530, height / 2 + 200);
    enemyBalloon_ = std::make_unique<SpeechBalloon>(false, 30, height / 2 + 50, 50, height / 2 + 200);
}

void TalkDisplay::create(platform::gfx::Device* device, int32_t width, int32_t height)
{
    layout(width, height);
    playerBalloon_->loadPicture(device, PLAYER_BALLOON_PATH);
    enemyBalloon_->loadPicture(device, ENEMY_BALLOON_PATH);
}

void TalkDisplay::start(stage::data::TalkData* talk)
{
    index_ = 0;
    talk_ = talk;
    // A side whose first portrait is null keeps what it had, and its second portrait is not looked
    // at.
    if (talk->getPlayerPortrait(0) != nullptr) {
        playerDisplayer_->setFaces(talk->getPlayerPortrait(0), talk->getPlayerPortrait(1));
    }
    if (talk->getEnemyPortrait(0) != nullptr) {
        enemyDisplayer_->setFaces(talk->getEnemyPortrait(0), talk->getEnemyPortrait(1));
    }
}

void TalkDisplay::closeAll()
{
    playerDisplayer_->close();
    enemyDisplayer_->close();
    if (playerBalloon_->isShown()) {
        playerBalloon_->hide();
    }
    if (enemyBalloon_->isShown()) {
        enemyBalloon_->hide();
    }
}

bool TalkDisplay::update(bool advance)
{
    // The portraits move first, so a speaker that arrives in this frame gets its balloon in the
    // same frame.
    playerDisplayer_->update(advance);
    enemyDisplayer_->update(advance);
    if (isSpeaking(*playerDisplayer_) && !playerBalloon_->isShown()) {
        playerBalloon_->show();
    }
    if (isSpeaking(*enemyDisplayer_) && !enemyBalloon_->isShown()) {
        enemyBalloon_->show();
    }
    if (playerDisplayer_->getState() == TalkPortrait::STATE_HIDDEN &&
        enemyDisplayer_->getState() == TalkPortrait::STATE_HIDDEN) {
        if (talk_ != nullptr) {
            talk_->setShown(true);
        }
        return true;
    }
    // index_ stays 0 while message 0 is up, but its speaker is then no longer idle, so the message
    // is not started twice.
    if (index_ == 0 && isIdle(*playerDisplayer_) && isIdle(*enemyDisplayer_)) {
        // A talk without messages closes at once rather than wait for one.
        if (showMessage(0)) {
            closeAll();
        }
        return false;
    }
    if (!advance) {
        return false;
    }
    if ((isSpeaking(*playerDisplayer_) && playerBalloon_->isShown()) ||
        (isSpeaking(*enemyDisplayer_) && enemyBalloon_->isShown())) {
        if (showMessage(index_ + 1)) {
            closeAll();
        }
    }
    return false;
}

// With three messages, index 3 returns true and update() closes the talk; a null entry ends it the
// same way, even with messages after it.
bool TalkDisplay::showMessage(int32_t index)
{
    index_ = index;
    if (talk_ == nullptr || index < 0 || static_cast<size_t>(index) >= talk_->getMessages().size() ||
        talk_->getMessages()[static_cast<size_t>(index)] == nullptr) {
        return true;
    }
    const stage::data::UnitTalkData& message = *talk_->getMessages()[static_cast<size_t>(index)];
    TalkPortrait& speaker = message.isPlayerSide() ? *playerDisplayer_ : *enemyDisplayer_;
    TalkPortrait& other = message.isPlayerSide() ? *enemyDisplayer_ : *playerDisplayer_;
    SpeechBalloon& speakerBalloon = message.isPlayerSide() ? *playerBalloon_ : *enemyBalloon_;
    SpeechBalloon& otherBalloon = message.isPlayerSide() ? *enemyBalloon_ : *playerBalloon_;
    if (isSpeaking(other)) {
        other.stepBack();
    }
    if (otherBalloon.isShown()) {
        otherBalloon.hide();
    }
    speaker.changeFace(message.getFaceNumber(), message.getPicture());
    // When the same side speaks again, its balloon stays open and only the text changes.
    speakerBalloon.setText(message.getText());
    return false;
}

void TalkDisplay::draw(kolt::dxt::DirectGraphics& graphics) const
{
    playerDisplayer_->draw(graphics);
    enemyDisplayer_->draw(graphics);
    playerBalloon_->draw(graphics);
    enemyBalloon_->draw(graphics);
}

void TalkDisplay::restart()
{
    // reset() also drops the faces, so start() has to supply them again.
    index_ = 0;
    playerDisplayer_->reset();
    enemyDisplayer_->reset();
}

}  // namespace morva::action::cmp
