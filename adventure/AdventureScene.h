#pragma once
#include "adventure/Picture.h"
#include "adventure/SceneCaches.h"
#include "adventure/ShiftLayer.h"
#include "adventure/anz/ScriptAnalyzer.h"
#include "adventure/anz/StatementAnalyzer.h"
#include "adventure/cmp/ADVBackground.h"
#include "adventure/cmp/ADVCharaDisplay.h"
#include "adventure/cmp/ADVTalkArea.h"
#include "adventure/cmp/SentenceDisplay.h"
#include "classlib/dxt/Scene.h"
#include "classlib/io/FileInfo.h"
#include "classlib/util/Queue.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace kolt::sound {
class SoundManager;
}

namespace kado::adv {

// The scene that plays one talk script and then hands over to the label
// that follows it. Statements run only in a frame after every component has
// reported idle, until one of them stops the run.
class AdventureScene : public kolt::dxt::Scene {
public:
    // What the scene draws with: pictures made on the device and the drawing
    // context as a canvas (textures and its sprite queue unless told otherwise).
    using PictureFactoryMaker = std::function<std::unique_ptr<PictureFactory>(platform::gfx::Device*)>;
    using CanvasMaker = std::function<std::unique_ptr<Canvas>(kolt::dxt::DirectGraphics*)>;

    AdventureScene(kolt::dxt::SceneControl* sceneControl, const char16_t* talkAreaPath, const char16_t* scriptPath,
                   int nextLabel);
    ~AdventureScene() override;

    void init() override;
    void setKeys(kolt::dxt::event::InputInterface*) override {}
    bool create(platform::Window* window, platform::gfx::Device* device) override;
    void update(kolt::dxt::event::InputInterface* input) override;
    void draw(kolt::dxt::DirectGraphics* graphics) override;
    void release() override;

    // Runs one statement; true when this frame's run must stop.
    bool analyzeStatement(const kolt::KString& statement);
    void drawOn(Canvas& canvas);

    // The scene control's sound manager unless one is given here.
    void setSoundManager(kolt::sound::SoundManager* sounds) { sounds_ = sounds; }
    void setPictureFactoryMaker(PictureFactoryMaker maker) { makePictures_ = std::move(maker); }
    void setCanvasMaker(CanvasMaker maker) { makeCanvas_ = std::move(maker); }

    int getNextSceneCode() const { return nextLabel_; }
    bool isEnded() const { return ended_; }
    kolt::util::Queue<kolt::KString>& getQueue() { return queue_; }
    SceneCaches& getCaches() { return caches_; }
    const anz::StatementAnalyzer& getInterpreter() const { return statements_; }
    cmp::ADVBackground* getBackground() const { return background_.get(); }
    cmp::ADVTalkArea* getTalkArea() const { return talkArea_.get(); }
    cmp::SentenceDisplay* getSentence() const { return sentence_.get(); }
    ShiftLayer* getShiftLayer() const { return shiftLayer_.get(); }
    cmp::ADVCharaDisplay* getCharaDisplay() const { return charaDisplay_.get(); }

private:
    void runStatements();
    void updateComponents(int buttons, bool advance);
    bool allIdle() const;
    void clearIdle();
    void requestNext();
    // A failure of the same text shows once in each visit of the scene;
    // repeats go to standard error.
    void showUpdateError(const kolt::KString& message);

    bool ended_ = false;
    bool shiftIdle_ = false;
    bool backgroundIdle_ = false;
    bool talkAreaIdle_ = false;
    bool sentenceIdle_ = false;
    bool charaIdle_ = false;
    int nextLabel_;
    std::optional<kolt::KString> talkAreaPath_;
    kolt::io::FileInfo scriptFile_;
    anz::ScriptAnalyzer script_;
    anz::StatementAnalyzer statements_;
    std::unique_ptr<PictureFactory> pictures_;
    std::unique_ptr<cmp::ADVBackground> background_;
    std::unique_ptr<cmp::ADVTalkArea> talkArea_;
    std::unique_ptr<cmp::SentenceDisplay> sentence_;
    std::unique_ptr<ShiftLayer> shiftLayer_;
    std::unique_ptr<cmp::ADVCharaDisplay> charaDisplay_;
    kolt::util::Queue<kolt::KString> queue_{-1};
    SceneCaches caches_;
    kolt::sound::SoundManager* sounds_ = nullptr;
    PictureFactoryMaker makePictures_;
    CanvasMaker makeCanvas_;
};

}  // namespace kado::adv
