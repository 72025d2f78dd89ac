#pragma once
#include "adventure/SceneCaches.h"
#include "adventure/anz/Analyzer.h"
#include "adventure/effect/DirectEffect.h"
#include "adventure/effect/ShiftEffect.h"

#include <cstdint>
#include <memory>

namespace kolt::sound {
class ISound;
class SoundManager;
}  // namespace kolt::sound

namespace kado::adv {
class ShiftLayer;
namespace cmp {
class ADVBackground;
class ADVTalkArea;
class ADVCharaDisplay;
class SentenceDisplay;
}  // namespace cmp
}  // namespace kado::adv

namespace kado::adv::anz {

// Runs one script statement at a time on the scene's components and sounds.
// After each, the scene reads the flags: the run goes on while seeking a
// label, else stops when stop is set; ended ends the scene.
class StatementAnalyzer : public Analyzer {
public:
    static constexpr const char16_t* SEPARATORS = u": ,";
    static constexpr int SIZE_SMALL = 15;
    static constexpr int SIZE_BIG = 36;
    static constexpr int SIZE_NORMAL = 21;

    StatementAnalyzer() = default;

    void analyze() override;

    // Forgets the flags, the statement, the label, the current sounds and the
    // components (none of them is owned).
    void reset();

    void setPictureFactory(PictureFactory* factory) { factory_ = factory; }
    void setSoundManager(kolt::sound::SoundManager* sounds) { sounds_ = sounds; }
    void setCaches(SceneCaches* caches) { caches_ = caches; }
    void setComponents(cmp::ADVBackground* background, cmp::ADVTalkArea* talkArea, cmp::SentenceDisplay* sentence,
                       ShiftLayer* shiftLayer, cmp::ADVCharaDisplay* charaDisplay);
    void setScreenSize(int width, int height)
    {
        width_ = width;
        height_ = height;
    }
    void setStatement(const kolt::KString& statement) { statement_ = statement; }

    bool isStop() const { return stop_; }
    bool isSeeking() const { return seeking_; }
    bool isEnded() const { return ended_; }
    const kolt::KString& getLinkLabel() const { return linkLabel_; }
    kolt::sound::ISound* getCurrentMusic() const { return music_; }
    kolt::sound::ISound* getCurrentSoundEffect() const { return soundEffect_; }

    static bool parseBool(const kolt::KString& token);
    static int parseInt(const kolt::KString& token);
    int parseHorizontalPosition(const kolt::KString& token, int width) const;
    int parseVerticalPosition(const kolt::KString& token, int height) const;
    static uint32_t parseColor(const kolt::KString& token);
    static int parseTextSize(const kolt::KString& token);
    static std::unique_ptr<effect::DirectEffect> parseDirectEffect(const kolt::KString& text);
    // A transition named as "shifteffect" names it; Exception for a name
    // that matches none.
    static std::unique_ptr<effect::ShiftEffect> parseShiftEffect(const kolt::KString& name, bool in, int speed);
    // Script slots count from 1; 0 and negative numbers pass unchanged.
    static int slotIndex(int slot) { return slot > 0 ? slot - 1 : slot; }
    // The longest "wait" obeys; a negative wait does not wait.
    static uint32_t waitMs(int milliseconds) { return milliseconds < 0 ? 0u : static_cast<uint32_t>(milliseconds); }

private:
    class Tokens;

    void execute(const kolt::KString& command, Tokens& tokens);
    void playMusic(const kolt::KString& name);
    void playSoundEffect(const kolt::KString& name);
    void showSentence(Tokens& tokens);
    Picture* requireChara(const kolt::KString& name) const;
    kolt::sound::ISound* requireSound(const std::map<kolt::KString, kolt::sound::ISound*>& cache,
                                      const kolt::KString& name) const;
    // The statement from the first occurrence of the effect word on.
    kolt::KString effectText(const kolt::KString& effectWord) const;
    void hideTalkArea();

    PictureFactory* factory_ = nullptr;
    kolt::sound::SoundManager* sounds_ = nullptr;
    SceneCaches* caches_ = nullptr;
    bool stop_ = false;
    bool seeking_ = false;
    bool ended_ = false;
    kolt::KString statement_;
    kolt::KString linkLabel_;
    kolt::sound::ISound* soundEffect_ = nullptr;
    kolt::sound::ISound* music_ = nullptr;
    cmp::ADVBackground* background_ = nullptr;
    cmp::ADVTalkArea* talkArea_ = nullptr;
    cmp::SentenceDisplay* sentence_ = nullptr;
    ShiftLayer* shiftLayer_ = nullptr;
    cmp::ADVCharaDisplay* charaDisplay_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace kado::adv::anz
