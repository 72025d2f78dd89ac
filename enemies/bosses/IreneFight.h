#pragma once
#include "action/obj/CharaPictures.h"
#include "enemies/common/BossFight.h"
#include "enemies/common/DefinedEnemy.h"
#include "enemies/common/LevelTable.h"
#include "enemies/common/SlashSounds.h"

#include <array>
#include <memory>
#include <utility>

namespace morva::action::obj {

// What one difficulty level sets for Irene and her shadow.
struct IreneParameters {
    int32_t hp = 0;
    int32_t lightningFrames = 0;
    int32_t thunderInterval = 0;
    int32_t lightningHitInterval = 0;
    int32_t rowHitInterval = 0;
    int32_t barrageHitInterval = 0;
    int32_t rowCount = 0;
    int32_t barrageCount = 0;
    int32_t lightningChant = 0;
    int32_t rowChant = 0;
    int32_t barrageChant = 0;
    int32_t flarePower = 0;
    int32_t lightningPower = 0;
    int32_t rowPower = 0;
    int32_t barragePower = 0;
};

// The eleven points she shows herself at, in tiles (column, row).
using TeleportTiles = std::array<std::pair<int32_t, int32_t>, 11>;

// The sorceress's whole fight, shared by Irene and ShadowIrene: she never
// walks; she fades out, hides, shows herself at one of eleven points, stands
// a moment and throws a fan of five flares or, after every fourth
// appearance, casts a spell: the great lightning while her HP is above the
// low mark, below it a row of thunder columns or a barrage around herself.
// She cannot be hit from the start of the vanish to the end of the
// appearance. The classes give the table, the points, the pictures and the
// caption of the impossible-spell box; the base gives the low-HP mark and
// the boss or shadow rules.
template <typename Base>
class IreneFight : public enemy::DefinedEnemy<BossFight<Base>> {
public:
    enum Phase : int32_t { AFTER_HIT = 0, STANDING = 1, VANISHING = 2, HIDDEN = 3, APPEARING = 4, BARRAGE_POSE = 5 };
    enum Action : int32_t { NONE = 1, FLARE_FAN = 2, LIGHTNING = 3, THUNDER_ROW = 4, BARRAGE = 5 };

    static constexpr int32_t WAIT_FRAMES = 30;
    static constexpr int32_t HIDDEN_FRAMES = 60;
    static constexpr int32_t FADE_STEP = 26;
    static constexpr int32_t STAND_FRAMES = 30;
    static constexpr int32_t LOW_STAND_FRAMES = 15;
    static constexpr int32_t APPEARANCES_BEFORE_SPELL = 3;
    static constexpr int32_t FIRE_FRAME = 3;
    static constexpr int32_t FACE_LEFT_FROM_X = 416;
    static constexpr int32_t THUNDER_Y = 380;
    static constexpr int32_t ROW_START = 100;
    static constexpr int32_t ROW_STEP = 80;
    static constexpr float LOW_RATIO_FOR_BARRAGE = 0.2F;
    static constexpr std::array<int32_t, 8> BARRAGE_OFFSETS{64, -128, 192, -64, 128, -192, 256, -256};
    // The screens' worth of memory made ready at her load for her thunder,
    // a bolt magnified four times: each of its eight pictures is a new kept
    // entry, all held at once, two screens' worth between them, and one
    // more for the rows each is filtered in.
    static constexpr int32_t THUNDER_SCREENS = 3;

    // The effect pictures both read, in the order of the records below.
    static const std::array<PictureFile, 8> EFFECT_PICTURES;

    IreneFight(int32_t level, const enemy::EnemyDefinition& definition, const enemy::LevelTable<IreneParameters>& table,
               const TeleportTiles& tiles, const char16_t* magicCaption);
    ~IreneFight() override;

    // --- the bases' hooks -----------------------------------------------------
    void applyLevel(int32_t level) override;
    void startFight() override;
    bool fightFrame() override { return true; }
    bool wait(int32_t targetX, int32_t targetY) override;
    void approach(int32_t targetX, int32_t targetY) override;
    bool attack(int32_t targetX, int32_t targetY) override;
    int32_t magic() override;
    void stopMagic() override;
    void damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun) override;
    // Her own steps set her pictures except after a hit and during a spell.
    bool selectAnimation(int32_t& flags) override
    {
        (void)flags;
        return phase != AFTER_HIT;
    }
    void onAnimationEnd() override;
    void dropItem() override {}
    void dropSpirit() override {}
    void loadSounds() override { slashSounds.load(this->owner); }

    // --- her own steps ------------------------------------------------------------
    void startVanish();
    void chooseAction();
    void fireFlares();
    void shootFlare(Animation* picture, bool persists, int32_t vx, int32_t vy, int32_t power);
    void showFlareCore(Animation* record);
    void castLightning();
    void castThunder(int32_t offset, int32_t delay, int32_t power, int32_t hitPeriod, int32_t framePeriod);
    void standPose();
    // The teleport points from the tiles of the room she is in.
    void buildTeleportPoints();
    // The point a draw of randomInt(0, 11) names; the rare 11 takes the last.
    static int32_t pointIndex(int32_t drawn);

    int32_t phase = AFTER_HIT;
    int32_t phaseCounter = 0;
    int32_t standFrames = 0;
    int32_t teleportCount = 0;
    int32_t nextAction = NONE;
    IreneParameters parameters;
    std::array<int32_t, 8> barrageOffsets{};
    std::array<std::pair<int32_t, int32_t>, 11> teleportPoints{};
    bool tablesBuilt = false;

    std::unique_ptr<Animation> earthSpark;
    std::unique_ptr<Animation> fireSpark;
    std::unique_ptr<Animation> flareAnimation;
    std::unique_ptr<Animation> blueFlareAnimation;
    std::unique_ptr<Animation> flareCore;
    std::unique_ptr<Animation> blueFlareCore;
    std::unique_ptr<Animation> lightningRecord;
    std::unique_ptr<Animation> thunderRecord;
    enemy::SlashSounds slashSounds;

protected:
    // The effect records over pictures, in EFFECT_PICTURES' order.
    void setEffectRecords(const std::array<IPicture*, 8>& pictures);

private:
    void fadeBy(int32_t step);
    void appear();
    void startSpell(int32_t chant, int32_t action);
    int32_t inFront(int32_t distance) const { return this->facingRight ? this->x + distance : this->x - distance; }

    const enemy::LevelTable<IreneParameters>& table_;
    const TeleportTiles& tiles_;
    const char16_t* magicCaption_;
};

extern template class IreneFight<Boss>;
extern template class IreneFight<ShadowEnemy>;

}  // namespace morva::action::obj
