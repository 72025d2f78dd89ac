/*
 * Plays one talk script from loading to hand-over. create() has the script preloaded into a
 * statement queue and the caches, then builds five components and lends them to the interpreter.
 * update() steps the components every frame and lets new statements run only when all five idle
 * flags are up; with the script ended or the queue empty it asks for the next scene instead.
 * drawOn() paints from back to front, and release() drops what create() built.
 */
#include "adventure/AdventureScene.h"

#include "adventure/GraphicsCanvas.h"
#include "adventure/TexturePicture.h"
#include "classlib/dxt/event/ButtonData.h"
#include "classlib/dxt/event/InputInterface.h"
#include "classlib/excp/Exception.h"
#include "classlib/dxt/SceneControl.h"
#include "classlib/util/KMessageBox.h"
#include "classlib/util/RepeatedBoxGuard.h"

namespace kado::adv {

using kolt::KString;
using kolt::dxt::event::ButtonData;

namespace {

// Button numbers; ButtonData maps each one to the bits that update() tests in the polled word.
constexpr int ADVANCE_BUTTON = 1;
constexpr int FAST_FORWARD_BUTTON = 2;
constexpr int SKIP_BUTTON = 3;

// Turns a null path into no value, which create() takes as a talk area without a picture to load.
std::optional<KString> copyPath(const char16_t* path)
{
    if (path == nullptr) {
        return std::nullopt;
    }
    return KString(path);
}

}  // namespace

AdventureScene::AdventureScene(kolt::dxt::SceneControl* sceneControl, const char16_t* talkAreaPath,
                               const char16_t* scriptPath, int nextLabel)
    : Scene(sceneControl), nextLabel_(nextLabel), talkAreaPath_(copyPath(talkAreaPath)), scriptFile_(scriptPath)
{
    setState(kolt::dxt::SCENE_STAY);
    // The real target waits in nextLabel_ until requestNext() passes it on.
    setNextLabel(0);
}

AdventureScene::~AdventureScene() { release(); }

void AdventureScene::init()
{
    ended_ = false;
    // With the flags down, the first update steps the components before any statement can run.
    clearIdle();
    // The components are released before init; only the pointers are left.
    statements_.reset();
}

void AdventureScene::clearIdle()
{
    shiftIdle_ = false;
    backgroundIdle_ = false;
    talkAreaIdle_ = false;
    sentenceIdle_ = false;
    charaIdle_ = false;
}

bool AdventureScene::allIdle() const
{
    return shiftIdle_ && backgroundIdle_ && talkAreaIdle_ && sentenceIdle_ && charaIdle_;
}

bool AdventureScene::create(platform::Window*, platform::gfx::Device* device)
{
    ButtonData* buttons = ButtonData::getInstance();
    SetSize(device);
    // Nothing of an earlier visit may run in this one.
    queue_.clear();
    // A manager given through setSoundManager() wins, and one taken from the scene control is kept
    // for later visits.
    if (sounds_ == nullptr && getSceneControl() != nullptr) {
        sounds_ = getSceneControl()->getSoundManager();
    }
    pictures_ = makePictures_ ? makePictures_(device) : std::make_unique<TexturePictureFactory>(device);

    // The analyzer borrows these pointers; they are set again on each visit because pictures_ is
    // new each time.
    script_.setPictureFactory(pictures_.get());
    script_.setSoundManager(sounds_);
    script_.setCaches(&caches_);
    script_.setQueue(&queue_);
    script_.setScriptFile(kolt::io::FileInfo(scriptFile_.getPath()));
    try {
        script_.analyze();
    } catch (const kolt::excp::Exception& failure) {
        // Whatever a missing, damaged or cut script or picture raises (an
        // end of file in the middle of a record is no IOException).
        kolt::util::KMessageBox::getInstance()->showError(u"AdventureScene::create()", failure.getMessage());
        return false;
    }

    background_ = std::make_unique<cmp::ADVBackground>();
    talkArea_ = std::make_unique<cmp::ADVTalkArea>();
    if (talkAreaPath_) {
        talkArea_->load(*pictures_, *talkAreaPath_);
    }
    const int talkHeight = talkArea_->getPicture() != nullptr ? talkArea_->getPicture()->getCellHeight() : 0;
    // With a cell height of 150 on a screen 480 high, y is 480 - 100 + 10 = 390. Without a picture
    // it is 490, below the screen.
    talkArea_->setPosition(0, getHeight() - (2 * talkHeight) / 3 + 10);
    sentence_ = std::make_unique<cmp::SentenceDisplay>(*pictures_, talkArea_.get());
    shiftLayer_ = std::make_unique<ShiftLayer>();
    // Needed before the first statement runs, since setEffect() hands this texture to the effect.
    shiftLayer_->createTexture(*pictures_);
    charaDisplay_ = std::make_unique<cmp::ADVCharaDisplay>();

    background_->setScreenSize(getWidth(), getHeight());
    talkArea_->setScreenSize(getWidth(), getHeight());
    sentence_->setScreenSize(getWidth(), getHeight());
    charaDisplay_->setScreenSize(getWidth(), getHeight());
    shiftLayer_->setSize(getWidth(), getHeight());
    sentence_->setAdvanceButton(buttons->getButton(ADVANCE_BUTTON));
    sentence_->setFastForwardButton(buttons->getButton(FAST_FORWARD_BUTTON));

    statements_.setPictureFactory(pictures_.get());
    statements_.setSoundManager(sounds_);
    statements_.setCaches(&caches_);
    statements_.setScreenSize(getWidth(), getHeight());
    statements_.setComponents(background_.get(), talkArea_.get(), sentence_.get(), shiftLayer_.get(),
                              charaDisplay_.get());
    return true;
}

bool AdventureScene::analyzeStatement(const KString& statement)
{
    statements_.setStatement(statement);
    statements_.analyze();
    // Refreshed by each statement; if it is true when update() looks, the rest of the queue stays
    // unplayed.
    ended_ = statements_.isEnded();
    // While seeking, false keeps runStatements() popping, whatever isStop() would say.
    if (statements_.isSeeking()) {
        return false;
    }
    return statements_.isStop();
}

void AdventureScene::update(kolt::dxt::event::InputInterface* input)
{
    ButtonData* buttons = ButtonData::getInstance();
    const int word = input != nullptr ? input->poll() : 0;
    const int advanceButton = buttons->getButton(ADVANCE_BUTTON);
    const int fastForwardButton = buttons->getButton(FAST_FORWARD_BUTTON);
    const int skipButton = buttons->getButton(SKIP_BUTTON);
    // Ignored keys count again once no button is down. Fast-forward held alone also lifts the
    // block, but together with another button it does not, as the whole word is compared.
    if ((word == 0 || word == fastForwardButton) && shiftLayer_) {
        shiftLayer_->setIgnoreKeys(false);
    }
    const bool advance = (word & (advanceButton | fastForwardButton | skipButton)) != 0;
    try {
        // Emptying the queue makes the test below fail, so a skip reaches requestNext() in this
        // same update.
        if ((word & skipButton) != 0) {
            queue_.clear();
        }
        if (!ended_ && !queue_.empty()) {
            if (allIdle()) {
                runStatements();
            }
            updateComponents(word, advance);
            return;
        }
    } catch (const kolt::excp::Exception& failure) {
        // A statement that throws has already left the queue and lowered the idle flags, so later
        // updates step the components and then go on with the statement after it.
        showUpdateError(failure.getMessage());
        return;
    }
    requestNext();
}

void AdventureScene::runStatements()
{
    // A script whose last statements do not stop the run simply runs out;
    // the next update finds the queue empty and hands over.
    while (!queue_.empty()) {
        const KString statement = queue_.pop();
        // Cleared before the statement runs, because it may set a component going and the old idle
        // reports would no longer hold.
        clearIdle();
        if (analyzeStatement(statement)) {
            break;
        }
    }
}

void AdventureScene::updateComponents(int buttons, bool advance)
{
    backgroundIdle_ = background_->update(advance);
    talkAreaIdle_ = talkArea_->update();
    charaIdle_ = charaDisplay_->update(advance);
    shiftIdle_ = shiftLayer_->update(advance);
    // Text waits for the talk area, characters and shift to settle. Until then sentenceIdle_ keeps
    // its value, which is false after a statement, so allIdle() stays false too.
    if (talkAreaIdle_ && charaIdle_ && shiftIdle_) {
        sentenceIdle_ = sentence_->update(buttons);
    }
    if (shiftIdle_) {
        // The talk area is made visible only while the sentence still has work to do and nothing
        // else checked here is moving.
        if (charaIdle_ && talkAreaIdle_ && !sentenceIdle_ &&
            talkArea_->getState() == cmp::ADVTalkArea::STATE_SHOWN) {
            talkArea_->setVisible(true);
        }
        // The next update may run statements from here, so finished effects are dropped first.
        if (allIdle()) {
            charaDisplay_->dropFinishedEffects();
        }
    }
}

void AdventureScene::requestNext() { setNextScene(nextLabel_); }

void AdventureScene::showUpdateError(const KString& message)
{
    kolt::util::RepeatedBoxGuard::getInstance()->showError(u"AdventureScene::update()内の例外", message);
}

void AdventureScene::drawOn(Canvas& canvas)
{
    if (background_ && background_->isVisible()) {
        background_->draw(canvas);
    }
    // The characters start with centre mode off, whatever mode the background was drawn in.
    canvas.setCenterMode(false);
    if (charaDisplay_ && charaDisplay_->isVisible()) {
        charaDisplay_->draw(canvas);
    }
    if (talkArea_ && talkArea_->isVisible()) {
        talkArea_->draw(canvas);
    }
    if (sentence_ && sentence_->isVisible()) {
        sentence_->draw(canvas);
    }
    // Drawn last so that a transition covers everything else; without an effect it draws nothing.
    if (shiftLayer_) {
        shiftLayer_->draw(canvas);
    }
    canvas.flushSpriteQueue();
}

void AdventureScene::draw(kolt::dxt::DirectGraphics* graphics)
{
    if (makeCanvas_) {
        // A canvas maker replaces the default canvas altogether: if it returns null, nothing is
        // drawn.
        if (std::unique_ptr<Canvas> canvas = makeCanvas_(graphics)) {
            drawOn(*canvas);
        }
        return;
    }
    if (graphics != nullptr) {
        GraphicsCanvas canvas(*graphics);
        drawOn(canvas);
    }
}

// Components go before the caches and the factory, whose pictures they may still point to. A
// second call, as from the destructor, finds everything empty. The queue is left for the next
// create() to clear.
void AdventureScene::release()
{
    background_.reset();
    talkArea_.reset();
    sentence_.reset();
    shiftLayer_.reset();
    charaDisplay_.reset();
    caches_.clear();
    pictures_.reset();
}

}  // namespace kado::adv
