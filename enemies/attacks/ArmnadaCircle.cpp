/*
 * Drives two MagicalCircle objects as one by passing each call on to both. A circle is made by
 * load or registered, or through initFor for a caster; then start, update once a frame and end
 * carry it through its life, with either draw method showing it.
 */
#include "enemies/attacks/ArmnadaCircle.h"

#include "action/obj/CharaObject.h"

namespace morva::action::obj::magic {

ArmnadaCircle::ArmnadaCircle(IObjectWorld* owner, float growStep, float shrinkStep)
    : innerCircle(std::make_unique<MagicalCircle>(growStep, shrinkStep)),
      outerCircle(std::make_unique<MagicalCircle>(growStep, shrinkStep))
{
    // The owner is set here, before load or registered touch the pictures, because those are kept
    // in the owner's texture map.
    innerCircle->owner = owner;
    outerCircle->owner = owner;
}

ArmnadaCircle::~ArmnadaCircle() = default;

std::unique_ptr<ArmnadaCircle> ArmnadaCircle::load(IObjectWorld* owner, const char16_t* innerPath,
                                                   const char16_t* outerPath)
{
    auto circle = std::make_unique<ArmnadaCircle>(owner, GROW_STEP, SHRINK_STEP);
    circle->innerCircle->setImage(kolt::KString(innerPath));
    circle->outerCircle->setImage(kolt::KString(outerPath));
    return circle;
}

std::unique_ptr<ArmnadaCircle> ArmnadaCircle::registered(IObjectWorld* owner, const char16_t* innerPath,
                                                         const char16_t* outerPath)
{
    auto circle = std::make_unique<ArmnadaCircle>(owner, GROW_STEP, SHRINK_STEP);
    // The paths must be in place before loadImage, which takes no path and works from what each
    // circle holds.
    circle->innerCircle->imagePath = kolt::KString(innerPath);
    circle->outerCircle->imagePath = kolt::KString(outerPath);
    circle->loadImage();
    return circle;
}

void ArmnadaCircle::initFor(CharaObject& caster, const char16_t* innerPath, const char16_t* outerPath)
{
    // The two paths count only when the caster has no circle yet; an existing circle keeps its own
    // pictures and just loads them again.
    if (caster.magicCircle == nullptr) {
        caster.magicCircle = registered(caster.owner, innerPath, outerPath);
    } else {
        caster.magicCircle->loadImage();
    }
}

bool ArmnadaCircle::isActive()
{
    return innerCircle->isActive() && outerCircle->isActive();
}

void ArmnadaCircle::loadImage()
{
    innerCircle->loadImage();
    outerCircle->loadImage();
}

void ArmnadaCircle::setPosition(int32_t screenX, int32_t screenY)
{
    for (MagicalCircle* circle : {innerCircle.get(), outerCircle.get()}) {
        circle->showX = screenX;
        circle->showY = screenY;
    }
}

void ArmnadaCircle::stop()
{
    innerCircle->stop();
    outerCircle->stop();
}

void ArmnadaCircle::start(int32_t screenX, int32_t screenY, int32_t spin)
{
    innerCircle->start(screenX, screenY, -spin);
    outerCircle->start(screenX, screenY, spin);
}

void ArmnadaCircle::end(int32_t linger)
{
    innerCircle->end(linger);
    outerCircle->end(linger);
}

bool ArmnadaCircle::update()
{
    // Both ticks are stored before they are combined. Writing innerCircle->tick() &&
    // outerCircle->tick() would skip the outer circle whenever the inner one is not gone, and the
    // two would drift apart.
    const bool innerGone = innerCircle->tick();
    const bool outerGone = outerCircle->tick();
    return innerGone && outerGone;
}

void ArmnadaCircle::draw(kolt::dxt::DirectGraphics* dxg)
{
    innerCircle->drawAdditive(dxg);
    outerCircle->drawAdditive(dxg);
}

void ArmnadaCircle::drawNormal(kolt::dxt::DirectGraphics* dxg)
{
    innerCircle->draw(dxg);
    outerCircle->draw(dxg);
}

}  // namespace morva::action::obj::magic
