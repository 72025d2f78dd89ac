/*
 * Holds the characters as an ordered list of slots, drawn from first to last, each with a picture
 * it borrows and an optional effect it owns. Script calls change the slots at once, except move(),
 * which queues a displacement. Each update() applies one queued move and advances the effects, and
 * reports idle when neither has work left; draw() lets an effect paint in place of its slot's
 * picture.
 */
#include "adventure/cmp/ADVCharaDisplay.h"

#include "classlib/excp/ArrayIndexOutOfBoundsException.h"
#include "classlib/excp/NullPointerException.h"
#include "classlib/util/Saturated.h"

namespace kado::adv::cmp {

void ADVCharaDisplay::checkIndex(int index) const
{
    if (index < -1 || index >= size()) {
        throw kolt::excp::ArrayIndexOutOfBoundsException(index);
    }
}

size_t ADVCharaDisplay::resolve(int index) const
{
    checkIndex(index);
    if (index == -1) {
        if (slots_.empty()) {
            throw kolt::excp::ArrayIndexOutOfBoundsException(index);
        }
        return slots_.size() - 1;
    }
    return static_cast<size_t>(index);
}

const CharaSlot& ADVCharaDisplay::slot(int index) const { return *slots_[resolve(index)]; }

void ADVCharaDisplay::set(Picture* picture, int x, int y, bool visible, int index)
{
    if (index < -1) {
        throw kolt::excp::ArrayIndexOutOfBoundsException(index);
    }
    auto added = std::make_unique<CharaSlot>();
    added->picture = picture;
    added->x = x;
    added->y = y;
    added->visible = visible;
    // An index past the end appends instead of raising, so with two slots index 5 gives a third
    // one.
    if (index == -1 || index >= size()) {
        slots_.push_back(std::move(added));
    } else {
        slots_.insert(slots_.begin() + index, std::move(added));
    }
}

void ADVCharaDisplay::setEffect(int index, std::unique_ptr<effect::DirectEffect> effect)
{
    checkIndex(index);
    if (!effect) {
        throw kolt::excp::NullPointerException(u"エフェクトが設定されていません。");
    }
    CharaSlot& target = slotAt(index);
    effect->setTexture(target.picture);
    target.effect = std::move(effect);
    target.visible = true;
    target.dropEffect = false;
}

void ADVCharaDisplay::setVisible(int index, bool visible)
{
    checkIndex(index);
    if (index == -1) {
        for (auto& each : slots_) {
            each->visible = visible;
        }
        return;
    }
    slotAt(index).visible = visible;
}

void ADVCharaDisplay::move(int index, int dx, int dy)
{
    // A move needs a slot to move, now as when it is applied.
    resolve(index);
    // The index is stored unresolved: -1 means whichever slot is last when update() applies the
    // move.
    moves_.push({index, dx, dy});
}

void ADVCharaDisplay::clear(int index)
{
    checkIndex(index);
    if (index == -1) {
        slots_.clear();
        return;
    }
    slots_.erase(slots_.begin() + index);
}

namespace {

int halfWidth(const Picture* picture) { return picture != nullptr ? picture->getCellWidth() / 2 : 0; }

}  // namespace

void ADVCharaDisplay::change(int index, Picture* picture)
{
    CharaSlot& target = slotAt(index);
    // Keeps the middle in place: x = 100 with width 200 changing to width 100 gives 100 + 100 - 50
    // = 150, and the middle stays at 200.
    target.x = kolt::util::addSaturated(target.x, halfWidth(target.picture) - halfWidth(picture));
    target.picture = picture;
    if (picture != nullptr) {
        picture->setAlpha(255);
    }
}

void ADVCharaDisplay::changeWithEffect(Picture* picture, int index, std::unique_ptr<effect::DirectEffect> out,
                                       std::unique_ptr<effect::DirectEffect> in)
{
    const size_t at = resolve(index);
    const CharaSlot& old = *slots_[at];
    const int x = old.x + halfWidth(old.picture) - halfWidth(picture);
    const int y = old.y;
    // An index of -1 must become a real one before the insertion, after which it would name the
    // new slot. With three slots, -1 gives 2, and the new picture goes to index 3, right in front
    // of the old one, which stays in the list.
    const int concrete = static_cast<int>(at);
    setEffect(concrete, std::move(out));
    set(picture, x, y, false, concrete + 1);
    // The slot was added hidden; setting its effect makes it visible, so it first appears through
    // that effect.
    setEffect(concrete + 1, std::move(in));
}

bool ADVCharaDisplay::update(bool skip)
{
    bool idle = true;
    if (!moves_.empty()) {
        const CharaMove request = moves_.pop();
        // A slot removed since the request was queued simply does not move.
        if (request.index >= -1 && request.index < size() && !slots_.empty()) {
            CharaSlot& target = slotAt(request.index);
            target.x = kolt::util::addSaturated(target.x, request.dx);
            target.y = kolt::util::addSaturated(target.y, request.dy);
        }
        // The last move does not hold idle back: it has just been taken from the queue, so nothing
        // is pending.
        if (!moves_.empty()) {
            idle = false;
        }
    }
    for (auto& each : slots_) {
        if (each->effect) {
            const bool finished = each->effect->update(skip);
            // A finished effect marked keep stays and goes on drawing, until dropFinishedEffects()
            // marks it for removal.
            if (finished && !each->effect->isKeep()) {
                each->effect.reset();
            } else if (!finished) {
                idle = false;
            }
        }
        if (each->dropEffect) {
            each->effect.reset();
            each->dropEffect = false;
        }
    }
    return idle;
}

void ADVCharaDisplay::dropFinishedEffects()
{
    for (auto& each : slots_) {
        if (each->effect && each->effect->isKeep()) {
            // This is just a mark; the next update() removes the effect, unless setEffect() puts
            // in a new one first and clears the mark.
            each->dropEffect = true;
        }
    }
}

void ADVCharaDisplay::draw(Canvas& canvas)
{
    for (auto& each : slots_) {
        if (!each->visible) {
            continue;
        }
        if (each->effect) {
            each->effect->draw(canvas, each->x, each->y);
        } else if (each->picture != nullptr) {
            canvas.drawPicture(each->picture, each->x, each->y, COLOR_WHITE);
        }
    }
}

}  // namespace kado::adv::cmp
