#pragma once
#include "action/obj/Animation.h"
#include "action/obj/Cherry.h"
#include "action/obj/EvilSpirit.h"
#include "action/obj/IObjectWorld.h"
#include "classlib/util/KString.h"
#include "classlib/util/Random.h"
#include "enemies/common/EnemyDefinition.h"
#include "enemies/common/PicturedEnemy.h"

#include <memory>

namespace morva::action::obj::enemy {

// An enemy class whose constructor values, pictures, sheets, level set-ups
// and drops come from its definition; the class adds only its behaviour.
template <typename Base>
class DefinedEnemy : public PicturedEnemy<Base> {
public:
    DefinedEnemy(int32_t level, const EnemyDefinition& definition)
        : PicturedEnemy<Base>(level, definition.pictures, !definition.wholePicturesPlain), definition_(definition)
    {
        const EnemyBody& body = definition.body;
        this->footRect = body.footRect;
        this->hitRects.push_back(body.hitRect);
        this->bodyRect = body.hitRect;
        this->gravity = body.gravity;
        this->walkSpeed = body.walkSpeed;
        this->jumpPower = body.jumpPower;
        this->jumpHoldFrames = body.jumpHoldFrames;
        this->invincibleFrames = body.invincibleFrames;
        this->searchRangeX = body.searchRangeX;
        this->searchRangeY = body.searchRangeY;
    }

    const char16_t* getAttackImage() override { return definition_.attack.path; }
    void loadAttackTexture() override { this->loadFile(definition_.attack); }
    void loadEffectTextures() override
    {
        for (const char16_t* path : definition_.effects) {
            if (path != nullptr) {
                this->loadTexture(kolt::KString(path));
            }
        }
    }
    void selectGroundAttackAnimation() override
    {
        if (this->attackAnimation != nullptr && this->animation != this->attackAnimation.get()) {
            this->setAnimation(this->attackAnimation.get());
        }
    }

    void dropItem() override
    {
        auto cherry = std::make_unique<Cherry>();
        if (!kolt::util::randomChance(definition_.itemPercent) || this->owner == nullptr) {
            return;
        }
        cherry->life = Cherry::DROP_LIFE;
        cherry->owner = this->owner;
        cherry->x = this->x;
        cherry->y = this->y - 10;
        cherry->setupImage();
        this->owner->addHealItem(std::move(cherry));
    }
    void dropSpirit() override
    {
        if (this->owner == nullptr) {
            return;
        }
        auto spirit = std::make_unique<EvilSpirit>(definition_.spiritValue);
        spirit->x = this->x;
        spirit->y = this->y;
        spirit->owner = this->owner;
        spirit->loadImage();
        this->owner->addSpirit(std::move(spirit));
    }

    const EnemyDefinition& definition() const { return definition_; }

protected:
    // Every level's set-up is the level's row of the table.
    void applyLevel(int32_t level) override
    {
        if (const LevelValues* values = definition_.levels.find(level)) {
            this->hp = this->maxHp = values->hp;
            this->defence = 0;
            applyLevelRow(level);
        }
    }
    // What a class's own table of the level adds to its hit points; a level
    // outside the five never comes here.
    virtual void applyLevelRow(int32_t level) { (void)level; }
    // A class's own view of a shared picture; none when it is not loaded.
    std::unique_ptr<Animation> sharedAnimation(const char16_t* path)
    {
        if (path == nullptr || this->owner == nullptr) {
            return nullptr;
        }
        return std::make_unique<Animation>(this->owner->findTexture(kolt::KString(path)));
    }

private:
    const EnemyDefinition& definition_;
};

}  // namespace morva::action::obj::enemy
